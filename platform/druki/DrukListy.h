#pragma once
// A list window printed as it shows: its title, its columns and its rows
// (the lists whose printout is the framework's own, the equipment register).
#include <string>
#include <vector>

#include "platform/Runtime.h"

class PrzegladarkaBazowa;

void DrukujListe(const Wartosc& okno);
// A browser of a window printed as it shows, under the window's title.
void DrukujPrzegladarke(const std::string& tytul, PrzegladarkaBazowa& p);
// A table printed as a list under `formularz` (a list form: DrukujListe,
// DRUKUJKGW, DRUKUJEWIDENCJENAJMU): its captions, the kind of each column
// ('Z' an amount summed, 'z' an amount, 'N' a number, else text) and its
// rows, one array each.
void DrukujTabele(const std::string& tytul, const std::vector<std::string>& naglowki, const std::string& rodzaje, const Tablica& wiersze,
                  const std::string& formularz = "DrukujListe");

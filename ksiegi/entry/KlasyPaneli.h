#pragma once
// The class functions of the entry editor's panels and rows: each answers its
// class object, through which the host and text code blocks create them.
#include <functional>
#include <string>

#include "platform/Runtime.h"

// Asks the entry editor to run `krok` while its record is selected (its
// "zRekordem" message); nothing happens when `edytor` is not such an editor.
void ZRekordemEdytora(const Wartosc& edytor, const std::string& rodzaj, std::function<void()> krok);

Wartosc POLESTAWEKVAT(Argumenty args = {});
Wartosc POZYCJASTAWKIVAT(Argumenty args = {});
Wartosc POZYCJASTAWKIVATBEZODLICZEN(Argumenty args = {});
Wartosc POZYCJASTAWKIVATBRAKKODUKRAJU(Argumenty args = {});
Wartosc POZYCJASTAWKIVATKURS(Argumenty args = {});
Wartosc POLEUSTAWIENVAT(Argumenty args = {});
Wartosc STRUKTURAREJESTRU(Argumenty args = {});
Wartosc POLEKOLUMNPKPIR(Argumenty args = {});
Wartosc POZYCJAKOLUMNYPKPIR(Argumenty args = {});
Wartosc POLEKOLUMNRYCZALTU(Argumenty args = {});
Wartosc POZYCJAKOLUMNYRYCZALTU(Argumenty args = {});
Wartosc POLESKALIPODATKOWEJ(Argumenty args = {});

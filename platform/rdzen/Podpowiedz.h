#pragma once
// SHOWHELP: a short hint shown at a widget (a balloon that needs no answer).
// The last hint is kept with the widget's name so that the driver, the dump
// and tests can read what the user was told; a desktop view shows it too.
#include <optional>
#include <string>

#include "Kontrolka.h"

struct Podpowiedz {
  std::string przy;  // the widget's name, caption or label
  std::string tekst;
};

void SHOWHELP(Kontrolka& przy, const std::string& tekst);
std::optional<Podpowiedz> OstatniaPodpowiedz();
void WyczyscPodpowiedz();

#pragma once
// A modal choice from a list: the window behind a card-file field's choice
// button, and the choice of a register or a year.
#include <string>
#include <utility>
#include <vector>

#include "platform/Rdzen.h"

// A modal list of {text, value}: the value chosen, NIL when cancelled or
// when there is nothing to choose. `co` names what the list holds (its
// prompt and its name to the accessibility tools); the title when none.
Wartosc WybierzZListy(Kontrolka* wlasciciel, const std::string& tytul, const std::vector<std::pair<std::string, Wartosc>>& lista,
                      const Wartosc& biezaca, const std::string& co = "");

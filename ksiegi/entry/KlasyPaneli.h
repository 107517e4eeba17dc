#pragma once
// The class functions of the entry editor's panels and rows: each answers its
// class object, through which the host and text code blocks create them.
#include <functional>
#include <string>

#include "platform/Runtime.h"

// Asks the entry editor to run `krok` while its record is selected (its
// "zRekordem" message); nothing happens when `edytor` is not such an editor.
void ZRekordemEdytora(const Wartosc& edytor, const std::string& rodzaj, std::function<void()> krok);

#pragma once
// What the tests of the fixed-asset document windows share: a field found by
// its caption, the fields a window is filled with, an amount as they compare it.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/Rdzen.h"

namespace wsparcie {
using Pola = std::vector<std::pair<std::string, std::string>>;

inline ::Pole& pole(Kontrolka& okno, const std::string& etykieta) {
  ::Pole* w = nullptr;
  DlaKazdej(okno, [&](Kontrolka& k) {
    if (auto* p = dynamic_cast<::Pole*>(&k); !w && p && p->etykieta == etykieta) w = p;
  });
  if (!w) throw std::runtime_error("brak pola " + etykieta);
  return *w;
}

inline std::string kwota(const Wartosc& w) { return w.liczbaLub(Liczba(-1)).format(2, false, '.'); }
}  // namespace wsparcie

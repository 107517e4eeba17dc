// The values the schema fixtures' maker put in every field
// (tests/data/schemat/README.md), and a field's value read back, as text.
#pragma once

#include <string>

#include "platform/Funkcje.h"
#include "platform/funkcje/dane/Katalog.h"

namespace wsparcie {

inline std::string wartoscWzorca(const PoleTabeli& p) {
  int s = 0;
  for (unsigned char c : p.nazwa) s += c;
  switch (p.typ) {
    case 'C': return p.nazwa.substr(0, size_t(p.dlugosc));
    case 'L': return "T";
    case 'D': return Data(2024, 3, s % 28 + 1).iso();
    default: return Liczba::z(std::to_string(s % 9 + 1) + (p.miejsca >= 2 ? ".25" : p.miejsca == 1 ? ".5" : "")).format(2);
  }
}

// The field of the selected area's record.
inline std::string wartoscPola(const PoleTabeli& p) {
  Wartosc w = FieldGet(p.nazwa);
  switch (p.typ) {
    case 'C': return AllTrim(w.tekstLub("?"));
    case 'L': return w.logicznaLub(false) ? "T" : "N";
    case 'D': return w.dataLub().iso();
    default: return w.liczbaLub(Liczba(-1)).format(2);
  }
}

}  // namespace wsparcie

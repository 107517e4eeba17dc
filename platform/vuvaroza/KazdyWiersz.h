#pragma once
// Runs a query and calls `f` on each of its rows (the row is the current
// record meanwhile) until `f` answers false, when it answers at all; the
// caller's work area and record come back afterwards, also when `f` throws.
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/funkcje/dane/Dane.h"

template <class F>
void KazdyWiersz(std::string_view zapytanie, std::vector<Wartosc> wartosci, F f) {
  KontekstZbioru k;
  struct Kursor {
    bool jest;
    ~Kursor() { XQLCLOSE(); }
  } kursor{XQL(zapytanie, std::move(wartosci))};
  for (bool b = kursor.jest; b; b = XQLNEXT()) {
    if constexpr (std::is_same_v<decltype(f()), bool>) {
      if (!f()) break;
    } else {
      f();
    }
  }
}

#pragma once
// Runs a query and calls `f` on each of its rows (the row is the current
// record meanwhile) until `f` answers false, when it answers at all; the
// caller's work area and record come back afterwards, also when `f` throws.
// An `f` that takes a ZrodloPol& is given the query's row, which it reads
// whatever area is selected meanwhile.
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
  if (!kursor.jest) return;
  ZrodloPol* wiersz = nullptr;
  if constexpr (std::is_invocable_v<F, ZrodloPol&>) wiersz = &RekordObszaru(WybranyObszar());
  auto wywolaj = [&f, wiersz] {
    if constexpr (std::is_invocable_v<F, ZrodloPol&>) return f(*wiersz);
    else return (void)wiersz, f();
  };
  for (bool b = true; b; b = XQLNEXT()) {
    if constexpr (std::is_same_v<decltype(wywolaj()), bool>) {
      if (!wywolaj()) break;
    } else {
      wywolaj();
    }
  }
}

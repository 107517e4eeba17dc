#pragma once
// Whether the method and rate a fixed asset's card gives are ones the act
// allows (ustawa o PIT): land is not depreciated (art. 22c pkt 1); the
// degressive method only for groups 3-6 and 8 and means of transport other
// than passenger cars, at the list's rate raised by at most 2.0 (art. 22k
// ust. 1); the straight-line method at the list's rate or one lower, raised
// by a coefficient art. 22i ust. 2 allows the group (a coefficient above the
// group's highest is refused whatever the rate), or an individual rate of a
// used or improved asset, given unraised, no higher than the shortest period
// of art. 22j ust. 1 allows. A symbol neither the list nor art. 22j gives a rate for
// has no rate to allow. The rule alone: the card gathers the values.
#include <string>

#include "platform/runtime/Liczba.h"

struct StawkaKarty {
  std::string kst;           // the classification symbol
  Liczba wykaz;              // the list's highest rate for it (annex 1); 0 when the list gives none
  Liczba wartoscPoczatkowa;
  int metoda = 1;            // 0 none, 1 straight-line, 2 degressive, 3 one-off
  Liczba stawka;
  Liczba wspolczynnik{1};
};

// The field a refusal puts the user back in.
enum class PoleStawki { Metoda, Stawka, Wspolczynnik };

struct OcenaStawki {
  std::string blad;  // empty: allowed
  PoleStawki pole = PoleStawki::Stawka;
  bool dozwolona() const { return blad.empty(); }
};

// The one-off method is weighed here only for land; its own grounds are the card's.
OcenaStawki ocenStawkeAmortyzacji(const StawkaKarty& s);

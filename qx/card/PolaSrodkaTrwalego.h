#pragma once
// Drop-downs of the asset card and its documents: the reason an asset leaves
// the register (with the codes and texts of the JPK files) and the way it
// was acquired; and the picker of an asset card by inventory number.
#include <string>

#include "platform/Rdzen.h"

// Both drop-downs take the closed field's place and size; the open list
// hangs 160 below the edit line.
class PolePrzyczynyWykreslenia : public PoleZwijane {
 public:
  PolePrzyczynyWykreslenia(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  Kontrolka& create(const Wartosc& pomoc = Wartosc()) override;
  // An empty value selects the default, "L" (liquidation).
  Wartosc UstawDana(const Wartosc& v, bool flaga = false) override;
  // The JPK code of a reason ("I" for anything else).
  static std::string naPotrzebyJPK(const Wartosc& kod);
  // The text of a JPK code (empty for anything else).
  static std::string opisWgJpk(const Wartosc& kodJpk);
};

class PoleSposobuNabycia : public PoleZwijane {
 public:
  PoleSposobuNabycia(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  Kontrolka& create(const Wartosc& pomoc = Wartosc()) override;
  // An empty value selects the default, "F" (VAT invoice).
  Wartosc UstawDana(const Wartosc& v, bool flaga = false) override;
};

// The asset cards (SRODKI) by inventory number and name.
class PoleSrodkaTrwalego : public PolePrzegladarki {
 public:
  PoleSrodkaTrwalego(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
};

#pragma once
// The fixed-asset module object and the asset lookup that record filters use.
//
// The module object publishes, by name, the names of the depreciation
// methods (element code + 1 names the method code of AMORTYZ) and the
// captions of the six asset document kinds; the asset windows, their columns
// and filter texts read them as MEMVAR->aMetodaAmortyzacji and
// MEMVAR->TypDokumentu.
#include <string>
#include <string_view>

#include "platform/Rdzen.h"

class SrodkiTrwale : public Modul {
 public:
  SrodkiTrwale() : Modul("SrodkiTrwale") {}
  void init() override;
  // Publishes the names unless a module object already did (a window opened
  // before the host made the module object still finds them).
  static void zapewnij();
  // The method's name; a code outside 0 to 3 takes the nearest one.
  static std::string nazwaMetody(int kod);
};

// The type (TYP) of the accounting year's card with the inventory number,
// "" when there is none. A filter calls it once for each row it tests.
class SrodekTrwaly : public Obiekt {
 public:
  explicit SrodekTrwaly(std::string_view nrInwen);
  static std::string typ(std::string_view nrInwen);
  std::string cTyp;
};

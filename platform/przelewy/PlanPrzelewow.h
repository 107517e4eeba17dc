#pragma once
// The transfer orders kept in PRZELEWY: the list in which the user finds one
// again, and the window in which one is checked, corrected and printed (the
// printout is a file the user keeps or prints, "DrukujPrzelew").
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Rdzen.h"

class OknoPrzelewu : public OknoEdycji {
 public:
  static constexpr const char* kTytul = "Przelew";
  OknoPrzelewu();
  // The text fields first, in the order of the stored fields they show.
  enum Slot {
    Zleceniodawca = 1,
    AdresZleceniodawcy = 2,
    NipLubPesel = 3,
    RachunekZleceniodawcy = 4,
    Odbiorca = 5,
    AdresOdbiorcy = 6,
    RachunekOdbiorcy = 7,
    Tytul = 8,
    Kwota = 9,
    DataPrzelewu = 10,
  };
  void TworzPola() override;
  void WypelnijPola() override;
  bool SaZmiany() override;
  bool PolaWypelnione() override;
  bool ZapiszZmiany() override;
  // The order as the window shows it, saved first when changed, then printed.
  void drukuj();

 private:
  std::string tekst(Slot slot) const;
};

class PlanPrzelewow : public Plan {
 public:
  static constexpr const char* kTytul = "Przelewy";
  // Opens PRZELEWY of the accounting year and builds the window; false when it cannot.
  bool init();
  std::shared_ptr<OknoEdycji> utworzOknoEdycji() override;
  // The current order printed.
  void drukujPrzelew();
  // The list (a new one when none is open) on the order of that id, with
  // the order's window open: a transfer just prepared, for the user to check.
  static std::shared_ptr<OknoEdycji> pokaz(int64_t id);
};

// Prints the order of the current row of the selected work area.
void DrukujPrzelew();

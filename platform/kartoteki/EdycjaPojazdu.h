#pragma once
// The vehicle card (POJAZD): registration number, make and model, the kind
// that picks the per-kilometre rate of its trips, and the usual driver.
// Saved through the card file, which keeps its rules (a kind of 1-4, one
// card per number). By name: EDYCJAPOJAZDU():new(title[, work area, record]).
#include <memory>
#include <string>

#include "Pojazdy.h"
#include "platform/rdzen/OknoEdycji.h"
#include "platform/rdzen/Pola.h"

class EdycjaPojazdu : public OknoEdycji {
 public:
  static constexpr const char* kTytul = "Pojazd";
  EdycjaPojazdu();
  enum Slot { NumerRejestracyjny = 1, MarkaIModel = 2, RodzajPojazdu = 3, Kierowca = 4, KosztyNieStanowiaceKup = 5 };

  void TworzPola() override;
  void WypelnijPola() override;
  bool SaZmiany() override;
  bool PolaWypelnione() override;
  bool ZapiszZmiany() override;
  // The card file appends a new card itself.
  void recAppend() override { Rekord = -1; }

  // The card as the form holds it.
  Pojazd karta() const;

 private:
  std::string numerWejscia_;  // the number the card had when the form opened ("" for a new card)
  Pojazd wejscie_;
};

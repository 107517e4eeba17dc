#pragma once
// "Stawki i współczynniki środków trwałych": the yearly values of the
// fixed-asset register (WSQX), one row per tax year, with the limit of the
// one-off write-off of 50 000 euro in złoty (art. 22k ust. 7 and 12), and
// the edit window of one row. The engine reads the limit from here; a row's
// number format of asset documents is kept as it is.
#include <string>

#include "platform/Rdzen.h"

class EdycjaWspolczynnikowSrodkowTrwalych : public OknoEdycji {
 public:
  explicit EdycjaWspolczynnikowSrodkowTrwalych(Kontrolka* wlasciciel = nullptr);
  static constexpr const char* kRok = "Rok";
  static constexpr const char* kLimit = "Limit 50 000 EUR w dniu przekazania art.22k u.7";
  enum Slot { Rok = 1, Limit = 2 };
  void TworzPola() override;
  void WypelnijPola() override;
  bool SaZmiany() override;
  bool PolaWypelnione() override;
  bool ZapiszZmiany() override;
  // The limit a new row of the year starts with: the statutory one, 0 when the year has none.
  static Liczba limitDomyslny(int rok);
};

class PlanWspolczynnikowSrodkowTrwalych : public Plan {
 public:
  explicit PlanWspolczynnikowSrodkowTrwalych(Kontrolka* wlasciciel = nullptr);
  static constexpr const char* kTytul = "Stawki i współczynniki środków trwałych";
  static constexpr const char* kTytulNowy = "Nowe stawki i współczynniki środków trwałych";
  static constexpr const char* kTytulEdycji = "Edycja stawek i współczynników środków trwałych";
  static constexpr const char* kTytulKlonu = "Klonowanie stawek i współczynników środków trwałych";
  bool init(bool pokaz = true);
  void usun();
  // A new row of the accounting year with the limit of the current row.
  void klonuj();
  void Drukuj();
};

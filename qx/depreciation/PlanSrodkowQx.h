#pragma once
// The base of the depreciation list windows (the monthly statement, the plan
// and the annual table): while one is open the workstation holds the network
// critical section "Środki trwałe", as every fixed-asset list does.
#include <string>

#include "platform/Rdzen.h"

class PlanSrodkowQx : public Plan {
 public:
  explicit PlanSrodkowQx(Kontrolka* wlasciciel = nullptr) : Plan(wlasciciel) {}
  static constexpr const char* kSekcja = "Środki trwałe";
  // False, with nothing built, when the section is taken or the window fails;
  // `gora` is the height kept free above the browser.
  bool init(Rozmiar rozmiar, const std::string& tytul, const std::string& tabela, int gora = 0);
  void destroy() override;
  // The browser below the height kept free above it.
  void drawingAreaResize(Rozmiar r) override;

  // A column that reads a field of the list's own row; NIL past the last row.
  BlokPtr pole(const std::string& nazwa, bool tekst = false);
  // The row's place in the list's order; "" past the last row.
  BlokPtr liczbaPorzadkowa(int szerokosc);

 protected:
  void tworzPrzegladarke() override;

 private:
  bool wSekcji_ = false;
  int gora_ = 0;
};

// The red of liquidated or sold assets' rows.
Wartosc KolorZlikwidowanego();
// The month's name from the host's MiesiacE, as it stands there.
std::string NazwaMiesiaca(int miesiac);

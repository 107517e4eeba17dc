#pragma once
// The card-file fields of mileage records: the vehicle (a card of POJAZD by
// its registration number), the purpose of a trip and its route. A purpose
// or a route may also be typed; a route chosen from its card brings the
// kilometres it takes.
#include <optional>
#include <string>

#include "platform/Rdzen.h"

// The value is the registration number; a number typed in any letter case
// chooses the vehicle, one not on the card file is refused.
class PolePojazdu : public PoleZwijane {
 public:
  PolePojazdu(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  bool wpisz(const std::string& tekst) override;
  std::string PobierzZawartosc() const override;

 protected:
  std::optional<Wartosc> normalizuj(const Wartosc& v) const override;
};

// The purposes of the card file are offered; another may be typed.
class PoleCeluWyjazdu : public PoleZwijane {
 public:
  PoleCeluWyjazdu(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  bool wpisz(const std::string& tekst) override;
  // Any text is typed too; the list only offers.
  bool edytowalne() const override { return true; }
  std::string PobierzZawartosc() const override;

 protected:
  std::optional<Wartosc> normalizuj(const Wartosc& v) const override;
};

// The routes of the card file are offered; another may be typed.
class PoleOpisuTrasy : public PoleZwijane {
 public:
  PoleOpisuTrasy(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  bool wpisz(const std::string& tekst) override;
  // Any text is typed too; the list only offers.
  bool edytowalne() const override { return true; }
  std::string PobierzZawartosc() const override;
  // The kilometres of the route card the field holds; 0 for a typed route.
  Liczba nOdleglosc() const;

 protected:
  std::optional<Wartosc> normalizuj(const Wartosc& v) const override;
};

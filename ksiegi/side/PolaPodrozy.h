#pragma once
// The fields of the trip window that the card files do not supply here: the
// travelling person (a partner of the business, or a name typed), the
// country (any country of the program's list, by its Polish name), the
// purpose of the trip and an hour of the day.
#include <string>

#include "platform/Rdzen.h"

// Items "SURNAME FIRSTNAME" of the partners of the business (WSPOLNIK); any
// other name may be typed. The first word is the surname.
class PoleOsobyPodrozy : public PoleZwijane {
 public:
  PoleOsobyPodrozy(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  bool wpisz(const std::string& tekst) override;
  // Any text is typed too; the list only offers.
  bool edytowalne() const override { return true; }
  std::string PobierzZawartosc() const override;
  std::string cNazwisko() const;
  std::string cImie() const;

 protected:
  std::optional<Wartosc> normalizuj(const Wartosc& v) const override;
};

// The value is the country's Polish name; a code or any known name typed in
// any letter case chooses it. A text that names no country is refused.
class PoleKrajuPodrozy : public PoleZwijane {
 public:
  PoleKrajuPodrozy(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  bool wpisz(const std::string& tekst) override;
  std::string PobierzZawartosc() const override;
  // The ISO code of the country; empty for none.
  std::string cKod() const;

 protected:
  std::optional<Wartosc> normalizuj(const Wartosc& v) const override;
};

// The purposes of the trips already entered are offered; another may be typed.
class PoleCeluPodrozy : public PoleZwijane {
 public:
  PoleCeluPodrozy(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  bool wpisz(const std::string& tekst) override;
  // Any text is typed too; the list only offers.
  bool edytowalne() const override { return true; }
  std::string PobierzZawartosc() const override;

 protected:
  std::optional<Wartosc> normalizuj(const Wartosc& v) const override;
};

// An hour "GG:MM"; "8", "8:5" and "0805" are read as 08:00, 08:05, 08:05.
class PoleGodziny : public PoleTekstowe {
 public:
  PoleGodziny(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);

 protected:
  std::optional<Wartosc> normalizuj(const Wartosc& v) const override;
};

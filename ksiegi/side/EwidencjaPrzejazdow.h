#pragma once
// Mileage records (PRZEJAZEW): the header under which the trips of one
// vehicle are kept, its editor and the field that chooses one. A record is
// of the general kind (0: trips valued at the per-kilometre rate) or kept
// for VAT (1: an odometer log). Its number names it in its year and ties its
// trips (PRZEJAZ.NR_EW) to it: two records never share one, and the number
// cannot change once trips name it.
#include <functional>
#include <memory>
#include <string>

#include "platform/Rdzen.h"

class EdycjaEwidencjiPrzejazdow : public OknoEdycji {
 public:
  // The form's numbered fields.
  enum Slot : int {
    NumerEwidencji = 1,
    RodzajEwidencji = 2,
    Pojazd = 3,
    DataRozpoczecia = 4,
    StanLicznika = 5,
    EwidencjaZakonczona = 6,
    DataZakonczenia = 7,
  };

  EdycjaEwidencjiPrzejazdow();
  // Opens PRZEJAZEW of the accounting year when no work area is given.
  bool Init(const std::string& tytul, ZrodloWierszyPtr obszar = nullptr, long rekord = 0, PrzegladarkaBazowa* p = nullptr) override;
  void destroy() override;

  void TworzPola() override;
  void WypelnijPola() override;
  bool SaZmiany() override;
  bool PolaWypelnione() override;
  bool ZapiszZmiany() override;
  void recAppend() override;

  void zmianaRodzajuEwidencji();
  void zmianaEwidencjaZakonczona();
  // The new record of a vehicle whose trips belong to no record: the general
  // kind, that vehicle and the first day of the accounting year, fixed.
  void wymus(const std::string& cNumerRejestracyjny);
  // "Ewidencja przebiegu pojazdu ogólna", "… dla potrzeb VAT", else "Nieokreślony".
  static std::string Rodzaj(int nRodzaj);

  // Run after a save with the record's number.
  std::function<void(const std::string&)> naOk;

 private:
  ::Pole* P(int slot) const { return PoleJako<::Pole>(slot); }
  std::string numer() const;
  // Another record of the year with that number (the one edited aside).
  bool numerZajety(const std::string& numer);
  ZrodloWierszyPtr wlasnyObszar_;
  bool dopisany_ = false;  // the row was appended for this save
};

// The record chooser: its value is the chosen record's number; a number
// typed chooses that record, one not on file is refused. `Rekord` holds the
// record's NR_EW, NUMER_REJ, RODZAJ, DATA_S, DATA_K, ZAKONCZ and LICZNIK_S.
class PoleEwidencjiPrzejazdow : public PolePrzegladarki {
 public:
  PoleEwidencjiPrzejazdow(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  Wartosc UstawDana(const Wartosc& v, bool flaga = false) override;
  // Chooses the record with the lowest number ("" when none).
  void ustawPierwszy();

  std::string cNumerEwidencji() const;
  std::string cNumerRejestracyjny() const;
  int nRodzaj() const;
  std::string cRodzaj() const;
  Data dDataRozpoczecia() const;
  Data dDataZakonczenia() const;  // empty while the record is open
  bool lZakonczono() const;
  Liczba nStanLicznika() const;

  // Deletes the chosen record: refused while it has trips, asked first.
  // True when it went.
  bool UsunRekord();
  // Run after the chosen record was deleted.
  std::function<void()> bPoUsunieciu;

  static bool IstniejeEwidencja();
  static bool MoznaUsunac(const std::string& cNumerEwidencji);
  // The vehicle of a trip that belongs to no record, "" when none.
  static std::string PojazdBezEwidencji();

 protected:
  std::optional<Wartosc> normalizuj(const Wartosc& v) const override;
  void uruchomZmiane(const Wartosc& stara) override;

 private:
  void wczytaj(const std::string& numer);
};

#pragma once
// The edit windows of one trip (PRZEJAZ) of a mileage record, chosen by the
// record's kind (Rodzaj): the general entry, whose trip is valued at the
// per-kilometre rate of the vehicle's kind on the trip's day, and the VAT
// log, an odometer log whose end readings are chained over the record's
// trips in date order (przelicz). The window is created with `Init` (record
// number 0 new, positive edit, negative preview) and then bound to its
// mileage record with NumerEwidencji.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Rdzen.h"

class EdycjaPrzejazdu : public OknoEdycji {
 public:
  explicit EdycjaPrzejazdu(Rozmiar r);
  // The editor of a record of that kind (1 the VAT log, any other the general entry), not yet built.
  static std::shared_ptr<EdycjaPrzejazdu> Rodzaj(int nRodzaj);
  // A negative record is previewed: its row is made current before the form is filled.
  bool Init(const std::string& tytul, ZrodloWierszyPtr obszar = nullptr, long rekord = 0, PrzegladarkaBazowa* p = nullptr) override;

  const std::string& NumerEwidencji() const { return cNumerEwidencji; }
  // Binds the window to the record of that number (nothing for an empty one).
  const std::string& NumerEwidencji(const std::string& x);
  virtual void zmienionoNumerEwidencji() {}
  // Fills the form from the current row of the selected area (a clone when true).
  virtual void WstawDane(bool klon = false) = 0;
  void recAppend() override;

  std::string cNumerEwidencji, cNumerRejestracyjny, cKierowca;
  int nRodzajPojazdu = 1;

 protected:
  // Created on a negative record; a new record is also negative until written.
  bool podglad() const { return lPodglad_; }
  bool lPodglad_ = false;
  ::Pole* P(int slot) const { return PoleJako<::Pole>(slot); }
  // A row appended for this save goes again when the save is refused.
  bool odmowaZapisu(const std::string& komunikat);
  // The trip's row (the selected area's) locked for a save: a row appended
  // for it is locked already; an existing one must be as the form read it.
  // The refusal names the trip by the date in the field `slotDaty`.
  bool zablokujPrzejazd(int slotDaty);
  bool dopisany_ = false;
};

class EdycjaPrzejazduDlaPotrzebVAT : public EdycjaPrzejazdu {
 public:
  // The form's numbered fields.
  enum Slot : int {
    DataWyjazdu = 1,
    CelWyjazdu = 4,
    OpisTrasy = 5,
    StanLicznikaPoczatkowy = 6,
    Odleglosc = 7,
    StanLicznikaKoncowy = 8,
    Kierowca = 9,
    Uwagi = 10,
  };

  EdycjaPrzejazduDlaPotrzebVAT();
  void TworzPola() override;
  void WypelnijPola() override;
  bool SaZmiany() override;
  bool PolaWypelnione() override;
  bool ZapiszZmiany() override;
  void WstawDane(bool klon = false) override;
  void zmienionoNumerEwidencji() override;
  // The reading a new trip starts at: the end of the record's last trip, or its start reading.
  Liczba LicznikPoczatkowy() const;
  void ZmianaOpisuTrasy();
  void ZmianaOdleglosci();
  void ZmianaLicznikaKoncowego();
  // Chains the end readings of the record's trips in date order from its
  // start reading; false (the user told) when a trip could not be locked.
  static bool przelicz(const std::string& cNumerEwidencji);
  // The end reading follows the other trips (przelicz): another trip's save moves it.
  std::vector<std::string> polaNiePorownywane() const override { return {"LICZNIK_K"}; }

  Data dData;
};

class EdycjaPrzejazduOgolnego : public EdycjaPrzejazdu {
 public:
  // The form's numbered fields.
  enum Slot : int {
    DataWyjazdu = 1,
    CelWyjazdu = 4,
    OpisTrasy = 5,
    Odleglosc = 6,
    WartoscPrzejazdu = 7,
    Uwagi = 8,
  };

  // Help topics of the window's buttons and fields.
  static constexpr int kPomocOblicz = 205;

  EdycjaPrzejazduOgolnego();
  void TworzPola() override;
  void WypelnijPola() override;
  bool SaZmiany() override;
  bool PolaWypelnione() override;
  bool ZapiszZmiany() override;
  void WstawDane(bool klon = false) override;
  // The rates of the kinds 1-4 on the day; false (the user told) when none apply.
  bool PobierzStawki(const Data& dzien, std::array<Liczba, 4>& stawki);
  // The value from the date, the distance and the vehicle's kind.
  void Oblicz(bool zglosBrakStawek = true);
  // Places of a trip's value.
  static int miejsca();
};

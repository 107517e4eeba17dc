#pragma once
// The edit window of one business trip (PODROZ with its expense lines in
// PODROZT): the person, country, dates and hours, meals provided, the daily
// rate and its currency, the expense grid, and the per diem and the total in
// złoty recomputed as the user types. The form's 23 fields sit in the
// numbered slots of Pole (`Slot`).
#include <array>
#include <memory>
#include <set>
#include <string>

#include "platform/Rdzen.h"

class PrzegladarkaPodrozySluzbowej;

class EdycjaPodrozySluzbowej : public OknoEdycji {
 public:
  // The form's numbered fields; PodrozSluzbowa reads them too.
  enum Slot : int {
    Numer = 1,
    DataRozliczenia = 2,
    Osoba = 3,
    Kraj = 4,
    Waluta = 5,
    Kurs = 6,
    DietaNaDobe = 7,
    DataRozpoczecia = 8,
    GodzinaRozpoczecia = 9,
    DataZakonczenia = 10,
    GodzinaZakonczenia = 11,
    CzasPodrozy = 12,
    Sniadania = 13,
    Obiady = 14,
    Kolacje = 15,
    Dieta = 16,  // the daily rates due, in percent
    KwotaDiety = 17,
    Razem = 18,
    Uwagi = 19,
    MiejscowoscDocelowa = 20,
    CelPodrozy = 21,
    MiejsceWyjazdu = 22,
    SrodekTransportu = 23,
  };

  // Help topics of the window's buttons and fields.
  static constexpr int kPomocNumer = 1771;
  static constexpr int kPomocDataRozliczenia = 1772;
  static constexpr int kPomocOsoba = 1773;
  static constexpr int kPomocKraj = 1774;
  static constexpr int kPomocWaluta = 1775;
  static constexpr int kPomocDietaNaDobe = 1776;
  static constexpr int kPomocKurs = 1777;
  static constexpr int kPomocUwagi = 1778;
  static constexpr int kPomocDataRozpoczecia = 1779;
  static constexpr int kPomocGodzinaRozpoczecia = 1780;
  static constexpr int kPomocDataZakonczenia = 1781;
  static constexpr int kPomocGodzinaZakonczenia = 1782;
  static constexpr int kPomocSniadania = 1783;
  static constexpr int kPomocObiady = 1784;
  static constexpr int kPomocKolacje = 1785;
  static constexpr int kPomocTrasa = 1835;
  static constexpr int kPomocCelPodrozy = 1836;

  static constexpr const char* kTytul = "Podróż służbowa";
  explicit EdycjaPodrozySluzbowej(bool podglad = false);
  // Opens PODROZ of the accounting year when no work area is given.
  bool Init(const std::string& tytul, ZrodloWierszyPtr obszar = nullptr, long rekord = 0, PrzegladarkaBazowa* p = nullptr) override;
  void destroy() override;

  void TworzPola() override;
  void WypelnijPola() override;
  bool SaZmiany() override { return !lPodglad; }
  bool PolaWypelnione() override;
  bool ZapiszZmiany() override;

  // Everything but the number and the settlement date from the current
  // record of the selected work area and its lines (a stored trip, a clone).
  bool wstawDane();
  // Proposes the number after the last trip's.
  bool kolejnyWolny();

  // The handlers the fields run.
  void zmianaDaty();
  void zmianaKraju();
  // What the user is told when the table of per diems has no rate for the
  // foreign country on the trip's start date; empty when it has one.
  std::string brakStawkiDiety() const;
  void zmianaWaluty(bool zListy);
  void zmianaDatyRozpoczecia();
  void zmianaDatyZakonczenia() { przeliczDiete(); }

  // {days of 24 hours, hours, minutes} from the start to the end.
  std::array<int, 3> czasPodrozy() const;
  void przeliczDiete();
  void przeliczRazem();
  void drukuj();

  bool lPodglad;
  std::shared_ptr<PrzegladarkaPodrozySluzbowej> oPrzegladarka;

 private:
  // The field in a slot of Pole.
  ::Pole* P(int slot) const { return PoleJako<::Pole>(slot); }
  // The currency (5), exchange rate (6) and daily rate (7) the user typed or
  // chose, or the trip was stored with: no recomputation replaces them; a
  // value put there by the program is a default the next one replaces.
  std::set<int> wpisane_;
  void wpisano(int slot);
  // The day the per-diem rate is looked up for: the trip's start, or the
  // settlement date while there is no start yet.
  Data dzienDiety() const;
  // The country's daily rate and its currency on that day, unless the user
  // typed them; with `powiadom` a rate the table lacks is said.
  void stawkaZTabeli(bool powiadom);
  Data dzienStawki_;  // the day of the last look-up
  bool numerWolny(long numer, int64_t id, std::string& blad);
  ZrodloWierszyPtr wlasnyObszar_;
};

#pragma once
// "Ewidencja przychodów": the lump-sum revenue register of a month, of a
// quarter the company settles quarterly, or of a range the user chooses,
// with one amount column per lump-sum rate of the company's structure.
#include <array>
#include <optional>
#include <vector>

#include "PlanDokumentuZaksiegowanego.h"

// A period of the register: a month (a quarter settled quarterly stands as
// its first month) or a range of dates.
struct OkresEwidencjiPrzychodow {
  Wartosc okres;  // the month number, or {first date, last date}
  Data od, doDnia;
  int kwartal = 0;  // the quarter when settled quarterly
  // The month's period in the accounting year, by Ryczalt_KW.
  static OkresEwidencjiPrzychodow miesiac(int m);
  static OkresEwidencjiPrzychodow zakres(const Data& od, const Data& doDnia);
  // "Ewidencja przychodów na miesiąc marzec" and the like, with the register's number where titles show it.
  std::string tytul(int numerEwidencji) const;
};

class PlanRyczaltu : public PlanDokumentuZaksiegowanego {
 public:
  // Help topics of the window's buttons and fields.
  static constexpr int kPomocOkres = 277;
  static constexpr int kPomocPodglad = 278;
  static constexpr int kPomocDrukuj = 241;
  static constexpr int kPomocSumaIRyczalt = 280;
  static constexpr int kPomocInwentaryzacja = 208;
  static constexpr int kPomocEwidencja = 1536;

  explicit PlanRyczaltu(Kontrolka* wlasciciel = nullptr);
  // Builds the window; with `pokaz` shows it and the register of the accounting month.
  bool init(bool pokaz = true);

  // A month number, a pair of dates, a period button, or nothing (the period shown).
  void Filtruj(const Wartosc& okres = {});
  void przebuduj() override { Filtruj(); }
  void NiestandardowyZakres();
  void OdswiezInwentaryzacje(const Wartosc& okres = {});
  // Prints the register (DRUKUJRYCZALT); the list's text as Plan gives it.
  std::string drukuj() override;
  void Jpk();
  void Sumy();
  void Inne(Kontrolka* przycisk);
  void drawingAreaResize(Rozmiar r) override;

  Wartosc UstawionyFiltr;
  std::array<Liczba, 2> Inwentaryzacja{};
  std::array<bool, 2> Brak{true, true};
  std::shared_ptr<Ramka> Pasek;
  std::array<std::shared_ptr<ProstyPrzycisk>, 12> aPrzyciskMiesiac{};
  std::shared_ptr<PanelSkalowalny> oInfo;
  std::shared_ptr<OknoModalne> oknoZakresu;  // the range dialog while it is open
  // The register's revenue per rate position of the rows listed
  // (PrzychodyStawekWierszy), which the footer shows; worked once while the
  // rows stay the same.
  std::vector<Liczba> sumyListy();

 protected:
  void tworzPrzegladarke() override;

 private:
  void dodajKolumny();
  void dodajPasek();
  void dodajPrzyciski();
  int odleglosc_ = 0;  // grows by 30 while the rental-limit notice shows
  std::optional<std::pair<uint64_t, std::vector<Liczba>>> sumy_;
};

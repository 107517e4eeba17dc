#pragma once
// "Podatkowa Księga Przychodów i Rozchodów": the book of a month or of a
// range the user chooses, rebuilt for every choice, in the columns of the
// book's kind of the year, with the opening and closing stock-taking of the
// period above and below it.
#include <array>
#include <optional>
#include <memory>

#include "PasekMiesiecy.h"
#include "PlanDokumentuZaksiegowanego.h"
#include "ksiegi/registers/SumyKsiegi.h"

class PlanKsiazki : public PlanDokumentuZaksiegowanego {
 public:
  // Help topics of the window's buttons and fields.
  static constexpr int kPomocPodglad = 196;
  static constexpr int kPomocDrukuj = 600;
  static constexpr int kPomocSumy = 198;
  static constexpr int kPomocInwentaryzacja = 208;
  static constexpr int kPomocEwidencja = 1536;

  static constexpr const char* kTytul = "Podatkowa Księga Przychodów i Rozchodów";

  explicit PlanKsiazki(Kontrolka* wlasciciel = nullptr);
  // Builds the window; with `pokaz` shows it with the accounting month.
  bool init(bool pokaz = true);

  // A month number, a pair of dates, a month button, or nothing (the period shown).
  void Filtruj(const Wartosc& filtr = {});
  void przebuduj() override { Filtruj(); }
  void niestandardowyZakres();
  // The stock-taking panels for a period (none: the period shown).
  void odswiezInwentaryzacje(const Wartosc& filtr = {});
  void sumy(Kontrolka* przycisk);
  void inne(Kontrolka* przycisk);
  void jpk();
  // Prints the book of the period shown (DRUKUJKPIR); the list's text as Plan gives it.
  std::string drukuj() override;
  void drukujCalosc();
  // Prints the attachments of the documents listed; false when there are none.
  bool drukujZalaczniki();
  void drawingAreaResize(Rozmiar r) override;

  // The first month of the bar: July for a company that returned to the book in the year.
  static int pierwszyMiesiac();
  // The kind of book the company keeps in the accounting year (1 to 4).
  static int rodzajKsiegi();
  // The book's printed totals from 1 January to the day before `od` (of the
  // register; none for all), which its printout adds up as "Razem od początku
  // roku"; zeros for a period from 1 January. The window and the command
  // line print with the same.
  static Wartosc odPoczatkuRoku(const Data& od, std::optional<int> numerEwidencji = std::nullopt);

  Wartosc UstawionyFiltr;
  std::array<std::shared_ptr<PoleZlotowki>, 2> PoleInwentaryzacji{};
  std::array<std::shared_ptr<PanelSkalowalny>, 2> Inwentaryzacja{};
  std::array<bool, 2> Brak{true, true};
  PasekMiesiecy Pasek;
  std::shared_ptr<PrzyciskZIkona> oDochodRoczny;
  std::shared_ptr<OknoModalne> oknoZakresu;  // the range dialog while it is open
  ObiektPtr oknoPodrzedne;                    // the sums, income or stock-taking window opened last
  // The kind of book the columns were built for.
  int rodzaj = 1;
  // The book's sums of the rows listed (SumyTabeliKsiegi), which the footer
  // and the printout show; worked once while the rows stay the same.
  SumyKolumnKsiegi sumyListy();

 protected:
  void tworzPrzegladarke() override;

 private:
  void dodajPrzyciski();
  void pokazBrak(int i);
  void otworzOkno(const std::string& klasa, const std::string& napis, const Wartosc& a1, const Wartosc& a2);
  void numeracja();
  std::optional<std::pair<uint64_t, SumyKolumnKsiegi>> sumy_;
};

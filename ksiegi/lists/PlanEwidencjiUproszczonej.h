#pragma once
// "Ewidencja uproszczona dla celów podatku VAT": the sales of a business
// exempt from VAT while its year's sales stay under the limit (art. 113
// ustawy o VAT), each with the total running from the year's start. The
// list keeps its own work table EWIDENC, filled from the posted journal when
// it opens and again after documents were changed elsewhere; its rows lead
// to no document.
#include <array>
#include <optional>

#include "PlanDokumentuZaksiegowanego.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"

class PlanEwidencjiUproszczonej : public PlanDokumentuZaksiegowanego {
 public:
  // Help topics of the window's buttons and fields.
  static constexpr int kPomocDrukuj = 138;
  static constexpr int kPomocEwidencja = 1536;

  using PlanDokumentuZaksiegowanego::PlanDokumentuZaksiegowanego;

  bool init(bool pokaz = true);
  // Empties and fills EWIDENC from the year's journal, totals it and shows the accounting month.
  void przygotuj();
  // The counting rule for the selected journal record (book column 8 counts
  // when the year's settings say so).
  static bool uwzglednij(const UstawieniaFirmyRoku& ustawienia);
  // A month (a quarter named by any of its months); none: the last asked for.
  void filtruj(std::optional<int> miesiac, std::optional<bool> kwartal = std::nullopt);
  void filtruj() override { PlanDokumentuZaksiegowanego::filtruj(); }
  void przebuduj() override { filtruj(std::nullopt); }
  void drukuj_();
  std::string drukuj() override;
  void drawingAreaResize(Rozmiar r) override;
  void setInputFocus() override;
  bool potrzebnyWiekszyPasek() const;
  // The limit of the accounting year.
  static Liczba limit(int rok);

  std::shared_ptr<PanelSkalowalny> oInfo;
  std::optional<bool> lFiltrKwartaly;
  std::shared_ptr<Ramka> Pasek;
  std::array<std::shared_ptr<ProstyPrzycisk>, 12> aPrzyciskKwartal{}, aPrzyciskMiesiac{};
  // The period shown, by its index in Filtr and Zaznacznik: a month or a quarter.
  enum Kryterium : int { Miesiac = 0, Kwartal = 1 };
  std::array<Wartosc, 2> Filtr;
  std::array<bool, 2> Zaznacznik{};
  bool lPrzekroczono = false;

 protected:
  void tworzPrzegladarke() override;
  void utworzPasek();
  int yPrzegladarki_ = 55;
};

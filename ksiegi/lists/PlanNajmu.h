#pragma once
// "Ewidencja najmu, podnajmu, dzierżawy": the rental revenue and costs of
// one month, rebuilt for every month chosen; the sums window totals the
// year up to it.
#include "PasekMiesiecy.h"
#include "PlanDokumentuZaksiegowanego.h"

class PlanNajmu : public PlanDokumentuZaksiegowanego {
 public:
  // Help topics of the window's buttons and fields.
  static constexpr int kPomocPodglad = 196;
  static constexpr int kPomocDrukuj = 601;
  static constexpr int kPomocSumy = 602;
  static constexpr int kPomocEwidencja = 1536;

  static constexpr const char* kTytul = "Ewidencja najmu, podnajmu, dzierżawy";

  explicit PlanNajmu(Kontrolka* wlasciciel = nullptr);
  bool init(bool pokaz = true);

  // A month (none: the month shown).
  void Filtruj(int miesiac = 0);
  void przebuduj() override { Filtruj(); }
  void Sumy();
  std::string drukuj() override;
  void drawingAreaResize(Rozmiar r) override;

  int nMiesiac = 1;
  PasekMiesiecy oPasek;
  ObiektPtr oknoSum;  // the sums window opened last

 protected:
  void tworzPrzegladarke() override;
};

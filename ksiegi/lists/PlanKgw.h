#pragma once
// "Zestawienie przychodów i kosztów koła gospodyń wiejskich": the book of a
// month or of a range, rebuilt for every choice, in the circle's categories.
#include <array>
#include <memory>

#include "PasekMiesiecy.h"
#include "PlanDokumentuZaksiegowanego.h"

class PlanKgw : public PlanDokumentuZaksiegowanego {
 public:
  // Help topics of the window's buttons and fields.
  static constexpr int kPomocPodglad = 196;
  static constexpr int kPomocDrukuj = 600;
  static constexpr int kPomocEwidencja = 1536;

  static constexpr const char* kTytul = "Zestawienie przychodów i kosztów koła gospodyń wiejskich";

  explicit PlanKgw(Kontrolka* wlasciciel = nullptr);
  bool init(bool pokaz = true);

  // A month number, a pair of dates, a month button, or nothing (the period shown).
  void Filtruj(const Wartosc& filtr = {});
  void przebuduj() override { Filtruj(); }
  std::string drukuj() override;
  // Prints January to December, then shows the period shown before.
  void drukujCalosc();
  void drawingAreaResize(Rozmiar r) override;

  Wartosc UstawionyFiltr;
  std::array<bool, 2> Brak{};
  PasekMiesiecy Pasek;

 protected:
  void tworzPrzegladarke() override;
};

#pragma once
// "Ewidencja kosztów pojazdów": the costs booked for one vehicle in one month
// of the accounting year, rebuilt from the ledger for every month chosen.
// The vehicle is chosen below the list; "Rozlicz" settles the vehicle's year.
// Without any vehicle the vehicle card opens first, and the list after it.
#include <memory>
#include <string>

#include "ksiegi/lists/PasekMiesiecy.h"
#include "ksiegi/lists/PlanDokumentuZaksiegowanego.h"

class PolePojazdu;
class RozliczKosztyPojazdow;

class PlanKosztowPojazdow : public PlanDokumentuZaksiegowanego {
 public:
  // Help topics of the window's buttons and fields.
  static constexpr int kPomocPodglad = 98;
  static constexpr int kPomocDrukuj = 99;
  static constexpr int kPomocRozlicz = 218;

  static constexpr const char* kTytul = "Ewidencja kosztów pojazdów";

  explicit PlanKosztowPojazdow(Kontrolka* wlasciciel = nullptr);
  // False when the list was not built (no vehicle: the card opened instead, `oEdycjaPojazdu`).
  bool init();

  // A month (0: the month shown) for the vehicle in cNumerRejestracyjny.
  void Filtruj(int miesiac = 0);
  void przebuduj() override { Filtruj(); }
  // Takes the vehicle the field shows, rebuilding the month when it changed.
  void setInputFocus() override;
  void drawingAreaResize(Rozmiar r) override;
  std::string drukuj() override;
  // The settlement of the vehicle shown.
  std::shared_ptr<RozliczKosztyPojazdow> rozlicz();

  std::string cNumerRejestracyjny, cPojazd;
  int UstawionyFiltr = 1;
  std::shared_ptr<PolePojazdu> oPolePojazdu;
  std::shared_ptr<Ramka> oZbiornik;
  PasekMiesiecy oPasek;
  std::shared_ptr<OknoEdycji> oEdycjaPojazdu;        // the card opened when there was no vehicle
  std::shared_ptr<PlanKosztowPojazdow> oNastepna;     // the list opened after that card was saved
  std::shared_ptr<RozliczKosztyPojazdow> oRozliczenie;  // the settlement opened last

 protected:
  void tworzPrzegladarke() override;
};

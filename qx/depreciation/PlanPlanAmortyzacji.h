#pragma once
// The two windows over the work table TABELA, one row per asset card of the
// accounting year (cards liquidated in an earlier year left out):
// - "Plan amortyzacji środków trwałych": the twelve write-offs of the year,
//   booked months as the monthly run stored them, the others forecast by the
//   depreciation engine up to the month of liquidation;
// - "Ewidencja środków trwałych oraz roczna tabela amortyzacyjna": the
//   register with the booked months, the year's write-off with the months
//   after the last booked one forecast, and the year's improvements.
// Both narrow the cards with the same filter and rebuild the table from it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PlanSrodkowQx.h"
#include "qx/lists/FiltrySrodkowTrwalych.h"

class PlanTabeliAmortyzacji : public PlanSrodkowQx {
 public:
  explicit PlanTabeliAmortyzacji(Kontrolka* wlasciciel = nullptr) : PlanSrodkowQx(wlasciciel) {}
  void UstawFiltr();
  void AktualizujFiltr(std::vector<bool> zaznaczone, std::vector<Wartosc> pola);
  // Empties and fills TABELA; false after a failure, the window then closed.
  virtual bool przebuduj() = 0;

  std::vector<Wartosc> Filtr = FiltrKartAmortyzacji::domyslne();
  std::vector<bool> ZaznaczonyFiltr = std::vector<bool>(7, false);
  FiltrKartAmortyzacji cFiltr;
  std::shared_ptr<OknoModalne> oknoFiltru;  // while the dialog is open

 protected:
  // The window with its browser, columns added by `kolumny`; false when none opens.
  bool otworz(const std::string& tytul, bool pokaz);
  virtual void kolumny() = 0;
  virtual void przyciski() = 0;
  // Walks the cards that pass the filter, the card's area selected for `wiersz`,
  // which fills the row's fields; the row is appended to TABELA after it.
  bool zbuduj(const std::function<bool()>& pomin,
              const std::function<void(std::vector<std::pair<std::string, Wartosc>>&)>& wiersz, const std::string& blad,
              bool diagnostyka);
  void drukuj(const char* funkcja, const char* opis);
};

class PlanPlanAmortyzacji : public PlanTabeliAmortyzacji {
 public:
  explicit PlanPlanAmortyzacji(Kontrolka* wlasciciel = nullptr) : PlanTabeliAmortyzacji(wlasciciel) {}
  static constexpr const char* kBlad = "Plan amortyzacji nie może zostać utworzony.";
  bool init(bool pokaz = true);
  bool TabelaP();
  bool przebuduj() override { return TabelaP(); }

 protected:
  void kolumny() override;
  void przyciski() override;
};

class PlanTabelaAmortyzacyjna : public PlanTabeliAmortyzacji {
 public:
  explicit PlanTabelaAmortyzacyjna(Kontrolka* wlasciciel = nullptr) : PlanTabeliAmortyzacji(wlasciciel) {}
  static constexpr const char* kTytul = "Ewidencja środków trwałych oraz roczna tabela amortyzacyjna";
  static constexpr const char* kBlad = "Roczna tabela amortyzacyjna nie mogła zostać utworzona.";
  bool init(bool pokaz = true);
  bool Tabela();
  bool przebuduj() override { return Tabela(); }
  // One line per ticked criterion of the last accepted filter, for the printouts.
  std::vector<std::string> kryterium() const;
  std::string cOpcje;

 protected:
  void kolumny() override;
  void przyciski() override;
};

#pragma once
// "Historia środka trwałego": what happened to one asset in every accounting
// year up to the current one, built into the work table HISTORQX: its
// documents (only the opening balance that opens its history, not the ones
// that carried it into later years), every month's write-off, and on request
// the forecast of the coming months' write-offs from the depreciation engine.
// Above the list the summary of the asset's card of the current year.
//
// The forecast always ends: when the value is written off, after fourteen
// months in a row without a write-off, or at a write-off below zero, which
// would only make the value to write off grow.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "PlanEwidencjiQx.h"

class PlanHistoriiSrodkaTrwalego : public PlanEwidencjiQx {
 public:
  explicit PlanHistoriiSrodkaTrwalego(Kontrolka* wlasciciel = nullptr);
  static constexpr const char* kTytul = "Historia środka trwałego";

  // Builds the window, with the asset's history when a number is given (an
  // open history window then goes); false when the asset section is held
  // elsewhere.
  bool init(const std::string& nrInwen = "", bool pokaz = true);

  // Rebuilds the history: absent values are the number shown and the
  // forecast box. An empty number changes nothing.
  void przygotuj(std::optional<std::string> nrInwen = std::nullopt, std::optional<bool> prognoza = std::nullopt);
  // The chooser of the year's assets; the history of the one chosen.
  void wybierzQx();
  void wybierzSrodekTrwaly(std::function<void(const std::string&)> bWybierz);
  // The summary from the asset's card of the current year.
  void uaktualnijZbiornik(const std::string& nrInwen);
  // Getting the focus leaves the summary as it is: it shows the card, never a row.
  void UaktualnijZbiornik() override {}
  void Drukuj();
  void drawingAreaResize(Rozmiar r) override;

  std::shared_ptr<PoleZaznaczenia> oPrognoza;
  std::string cNrInwen;
  std::shared_ptr<OknoModalne> oknoWyboru;  // while the chooser is open
};

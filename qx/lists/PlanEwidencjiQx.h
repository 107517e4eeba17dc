#pragma once
// The base of the asset lists that show, above the list, a read-only summary
// of the asset in the current row (the card file and an asset's history).
// While a window of this kind is open the workstation holds the network
// critical section "Środki trwałe", so that the fixed-asset work of several
// workstations sharing one data folder does not overlap.
#include <array>
#include <memory>

#include "platform/Rdzen.h"

class PlanEwidencjiQx : public Plan {
 public:
  explicit PlanEwidencjiQx(Kontrolka* wlasciciel = nullptr);
  static constexpr const char* kSekcja = "Środki trwałe";
  // False, with nothing built, when the section is taken or the window fails.
  bool init(Rozmiar rozmiar, const std::string& tytul, ZrodloWierszyPtr obszar, int odstep = 10);
  void destroy() override;
  void drawingAreaResize(Rozmiar r) override;
  void setInputFocus() override;
  // The summary from the current row of the list's table.
  virtual void UaktualnijZbiornik();

  // Slots 1 to 11 (index 0 unused): number, KŚT, name, purchase document and
  // date, inventory value, method, monthly write-off, dates put into use and
  // liquidated, accumulated depreciation.
  std::array<std::shared_ptr<Pole>, 12> PoleZbiornika{};
  std::shared_ptr<Ramka> Zbiornik;

 protected:
  // The summary from the current row of whatever work area is selected.
  void UaktualnijZbiornikZObecnegoWorkspace();
  void tworzPrzegladarke() override;
  // The height above the list that the summary and the gap take.
  int gora() const { return 185 + odstep_; }

 private:
  int odstep_ = 10;
  bool wSekcji_ = false;
};

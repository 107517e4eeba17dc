#pragma once
// "Ewidencja wyposażenia": every item of the low-value equipment table
// WYPOSAZ, liquidated ones on a red background; items are entered, cloned
// and edited in EdycjaWyposazenia and liquidated in EdycjaWyposazeniaLikwiduj.
#include <memory>

#include "platform/Rdzen.h"

class EdycjaWyposazeniaLikwiduj;

class PlanWyposazenia : public Plan {
 public:
  // Help topics of the window's buttons and fields.
  static constexpr int kPomocNowy = 105;
  static constexpr int kPomocEdytuj = 106;
  static constexpr int kPomocDrukuj = 114;
  static constexpr int kPomocLikwiduj = 107;
  static constexpr int kPomocUsun = 426;

  // The list keeps its margins as the window changes size.
  void drawingAreaResize(Rozmiar r) override;
  static constexpr const char* kTytul = "Ewidencja wyposażenia";

  explicit PlanWyposazenia(Kontrolka* wlasciciel = nullptr);
  bool init();
  // Asks and deletes the current item.
  void usun();
  // Opens the liquidation window for the current item in use.
  void likwiduj();
  std::string drukuj() override;

  std::shared_ptr<EdycjaWyposazeniaLikwiduj> oknoLikwidacji;  // the liquidation window opened last

 protected:
  void tworzPrzegladarke() override;
};

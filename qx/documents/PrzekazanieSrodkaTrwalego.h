#pragma once
// PT: the asset moves to another place of use from a date after the last
// month depreciated. The card takes the new place; the row keeps the old one
// too, so that deleting the document can put it back.
#include <string>

#include "KorektaWartosciSrodkaTrwalego.h"

class PrzekazanieSrodkaTrwalego : public DokumentZmianySrodkaTrwalego {
 public:
  PrzekazanieSrodkaTrwalego();
  static constexpr const char* kTytul = "PT - przeniesienie środka trwałego";
  void TworzPola() override;
  void WypelnijPola() override;
  bool PolaWypelnione() override;

  std::shared_ptr<PoleDaty> pDataZmiany;
  std::shared_ptr<PoleTekstowe> pPodstawa, pNoweMiejsce;

 protected:
  void ZapiszRekord(bool) override;
  void wpiszDoDokumentu() override;

 private:
  std::string poprzednieMiejsce_;
};

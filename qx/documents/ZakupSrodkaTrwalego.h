#pragma once
// The window in which an asset enters the register: OT, the acceptance for
// use of an asset bought or made now, or BO, the opening balance of an asset
// already in use before the register took it over. It creates or edits the
// card (SRODKI) together with its acceptance document (DOKUMENT): the
// document header, the purchase data, the data group and the depreciation
// groups. Saving an OT offers to post the purchase through the entry editor.
//
// A clone (klonuj) is a new OT filled from another card: the same values but
// no write-down so far and the next free document number; the number shown
// is the source's, refused until the user gives one no card bears.
#include <memory>

#include "NowyDokumentSrodkowTrwalych.h"

class PoleNumeruDokumentuSrodkaTrwalego;
class PoleSposobuNabycia;
class PoleDanychSrodkaTrwalego;
class PoleWartosciSrodkaTrwalego;
class PoleWDniuPrzekazania;
class PoleSamochoduOsobowego20kEur;
class PoleKup;
class EdycjaWpisu;

class ZakupSrodkaTrwalego : public NowyDokumentSrodkowTrwalych {
 public:
  explicit ZakupSrodkaTrwalego(std::string symbol = "OT");
  static constexpr const char* kTytulOT = "OT - zakup środka trwałego";
  static constexpr const char* kTytulBO = "BO - zakup środka trwałego";
  static constexpr const char* kTytulEdycji = "Edycja środka trwałego";
  static constexpr const char* kPytanieKsiegowania = "Czy chcesz teraz zaksięgować zakup środka trwałego?";

  void TworzPola() override;
  void WypelnijPola() override;
  bool SaZmiany() override;
  bool PolaWypelnione() override;
  bool ZapiszZmiany() override;
  // A copy of the card at Rekord, to be saved as a new asset.
  void klonuj();
  // "1/" and the accounting year, then the next free number of the kind.
  void UstawKolejnyWolny();

  std::shared_ptr<PoleTekstowe> pSymbol, pNumerZakupu;
  std::shared_ptr<PoleNumeruDokumentuSrodkaTrwalego> pNumer;
  std::shared_ptr<PoleDaty> pData, pDataNabycia, pDataPrzyjecia;
  std::shared_ptr<PoleSposobuNabycia> pSposob;
  std::shared_ptr<PoleDanychSrodkaTrwalego> pDane;
  std::shared_ptr<PoleWartosciSrodkaTrwalego> pWartosc;
  std::shared_ptr<PoleWDniuPrzekazania> pWDniu;
  std::shared_ptr<PoleSamochoduOsobowego20kEur> pSamochod;
  std::shared_ptr<PoleKup> pKup;
  // The entry editor the last save opened for the purchase (while it is open).
  std::weak_ptr<EdycjaWpisu> ksiegowanie;

 protected:
  void ZapiszRekord(bool przenumeruj = true) override;

 private:
  bool nowa() const;
  // The card's stored number and document number, as the window was filled.
  std::string nrZBazy_, numerDokZBazy_;
};

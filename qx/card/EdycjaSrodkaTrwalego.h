#pragma once
// The asset card windows: the edit window, in which one card of SRODKI of the
// accounting year is corrected (or, until the acceptance document exists, a
// new card is entered), and its read-only preview. Both hold the acquisition
// fields, the data group and the four depreciation groups in the slots every
// asset window shares (and the date of liquidation in the preview).
//
// Once write-offs of the year exist, the rate, the seasonality and the
// conversion coefficient change only as the law allows: from the next tax
// year (art. 22h ust. 5, art. 22i ust. 5, art. 22k PIT).
#include <functional>
#include <memory>
#include <string>

#include "platform/Rdzen.h"
#include "SlotySrodkaTrwalego.h"

class PoleDanychSrodkaTrwalego;
class PoleSposobuNabycia;
class PoleWartosciSrodkaTrwalego;
class PoleWDniuPrzekazania;
class PoleSamochoduOsobowego20kEur;
class PoleKup;

class KartaSrodkaTrwalego : public OknoEdycji, public OknoZZalacznikami, public SlotySrodkaTrwalego {
 public:
  explicit KartaSrodkaTrwalego(bool podglad);
  // Opens SRODKI of the accounting year when no work area is given.
  bool Init(const std::string& tytul, ZrodloWierszyPtr obszar = nullptr, long rekord = 0, PrzegladarkaBazowa* p = nullptr) override;
  void TworzPola() override;
  void WypelnijPola() override;
  void destroy() override;

  std::string numerInwentarzowy() const;
  // The effective monthly write-off: the car's cap when it is lower.
  Liczba miesiecznyOdpis() const;
  // Runs `f` while a one-record copy of the card (SRODKIT) is selected: the
  // stored card with the values on screen (the preview: the stored card).
  // Nothing outside that copy changes.
  bool zRekordem(const std::function<void()>& f);

  std::shared_ptr<PoleSposobuNabycia> pSposob;
  std::shared_ptr<PoleTekstowe> pNumerZakupu;
  std::shared_ptr<PoleDaty> pDataNabycia, pDataPrzyjecia, pDataLikwidacji;
  std::shared_ptr<PoleDanychSrodkaTrwalego> pDane;
  std::shared_ptr<PoleWartosciSrodkaTrwalego> pWartosc;
  std::shared_ptr<PoleWDniuPrzekazania> pWDniu;
  std::shared_ptr<PoleSamochoduOsobowego20kEur> pSamochod;
  std::shared_ptr<PoleKup> pKup;

 protected:
  // The window's values into the current record; `przenumeruj` as for the data group.
  virtual void ZapiszRekord(bool przenumeruj);
  // Opened for a card not yet stored (Rekord becomes the appended one on saving).
  bool nowa() const { return nowa_; }
  bool nowa_ = false;
  const bool podglad_;
  ZrodloWierszyPtr wlasnyObszar_;
};

class EdycjaSrodkaTrwalego : public KartaSrodkaTrwalego {
 public:
  EdycjaSrodkaTrwalego() : KartaSrodkaTrwalego(false) {}
  static constexpr const char* kTytul = "Edycja środka trwałego";
  static constexpr const char* kTytulNowego = "Nowy środek trwały";
  bool SaZmiany() override;
  bool PolaWypelnione() override;
  bool ZapiszZmiany() override;
  void WypelnijPola() override;

  // The number the attachments are filed under.
  std::string cNrInwen;

 private:
  // The save proper, with the card's record locked.
  bool zapiszKarte();
};

class PodgladSrodkaTrwalego : public KartaSrodkaTrwalego {
 public:
  PodgladSrodkaTrwalego() : KartaSrodkaTrwalego(true) {}
  static constexpr const char* kTytul = "Podgląd danych środka trwałego";
  bool SaZmiany() override { return false; }
  bool PolaWypelnione() override { return true; }
  bool ZapiszZmiany() override { return true; }
};

#pragma once
// The documents that change an asset already in the register: PK, the
// correction of its inventory value, write-down and depreciation; MT, a
// modernisation (or, negative, a part taken off); PT, a transfer to another
// place of use. Each shows the asset read-only, takes its own values and on
// OK appends one DOKUMENT row carrying the card's data as of then; only PT
// writes the card too (the new place). The depreciation engine reads the
// rows: an improvement counts from the month after its document.
//
// The card is locked while the row is written; a card held on another
// workstation is reported and nothing is written.
#include <memory>
#include <string>

#include "NowyDokumentSrodkowTrwalych.h"

class PoleNumeruDokumentuSrodkaTrwalego;
class PoleDanychSrodkaTrwalego;
class PoleWartosciSrodkaTrwalego;

// The frame the three share: the header (symbol, number, date), the data
// group, the value group (PK, MT), and the save of one document row.
class DokumentZmianySrodkaTrwalego : public NowyDokumentSrodkowTrwalych {
 public:
  using NowyDokumentSrodkowTrwalych::NowyDokumentSrodkowTrwalych;
  void WypelnijPola() override;
  bool SaZmiany() override { return true; }
  bool ZapiszZmiany() override;

  std::shared_ptr<PoleTekstowe> pSymbol;
  std::shared_ptr<PoleNumeruDokumentuSrodkaTrwalego> pNumer;
  std::shared_ptr<PoleDaty> pData;
  std::shared_ptr<PoleDanychSrodkaTrwalego> pDane;
  std::shared_ptr<PoleWartosciSrodkaTrwalego> pWartosc;

 protected:
  // The header at height y, the data group at yDanych, the value group at yWartosci (none when 0).
  void tworzNaglowek(int y, int yDanych, int yWartosci, bool dataWymagana);
  // The number field's check and the document date in the accounting year.
  bool sprawdzNaglowek();
  // The document's own fields, into the new row (the card's copy and the header are in).
  virtual void wpiszDoDokumentu() = 0;
  void ZapiszRekord(bool) override {}
  // PK and MT keep the row's inventory value at zero or above.
  bool wartoscNieujemna_ = true;
  // PK renumbers and refreshes the list it was opened from.
  bool odswiezListe_ = false;
};

class KorektaWartosciSrodkaTrwalego : public DokumentZmianySrodkaTrwalego {
 public:
  KorektaWartosciSrodkaTrwalego();
  static constexpr const char* kTytul = "PK - korekta wartości";
  void TworzPola() override;
  bool PolaWypelnione() override;

  std::shared_ptr<PoleZlotowki> pKorektaWartosci, pKorektaUmorzenia, pKorektaAmortyzacji;

 protected:
  void wpiszDoDokumentu() override;
};

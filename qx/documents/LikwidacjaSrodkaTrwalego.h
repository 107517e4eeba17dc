#pragma once
// LT: the liquidation or disposal of one fixed asset (sale, shortage, theft,
// gift, contribution in kind). The window shows the asset's data and values
// read-only and takes the document number and date, the date of liquidation,
// the reason, the document the liquidation rests on and, from 2026, the
// e-invoice type and number.
//
// Saving marks the card and appends the LT row. A liquidation in a month the
// depreciation runs have passed (or dated in an earlier year) is retroactive:
// the document goes into the liquidation year's tables, the asset's later
// write-offs of that year go, and the asset leaves every later year. The
// whole save is one change, the runs' restore points corrected with it: a
// row held on another workstation stops it and nothing stays half-written.
//
// "Księguj" opens the entry editor with the undepreciated value (with or
// without an internal document), from the window or from a stored LT row.
#include <memory>
#include <string>
#include <vector>

#include "NowyDokumentSrodkowTrwalych.h"

class PoleNumeruDokumentuSrodkaTrwalego;
class PoleDanychSrodkaTrwalego;
class PoleWartosciSrodkaTrwalego;
class PolePrzyczynyWykreslenia;
class PoleTypuDokumentuWefo;
class EdycjaWpisu;

class LikwidacjaSrodkaTrwalego : public NowyDokumentSrodkowTrwalych {
 public:
  LikwidacjaSrodkaTrwalego();
  static constexpr const char* kTytul = "LT - likwidacja lub zbycie środka trwałego";
  static constexpr const char* kTytulKsiegowania = "Księgowanie niezamortyzowanej wartości środka trwałego";
  static constexpr const char* kOpisKsiegowania = "Niezamortyzowana wartość Qx";

  void TworzPola() override;
  void WypelnijPola() override;
  bool SaZmiany() override { return true; }
  bool PolaWypelnione() override;
  bool ZapiszZmiany() override;
  // The e-invoice number follows the e-invoice type chosen.
  void zmianaTypuDokumentuWefo();

  // The popup of the "Księguj" button: without or with an internal document.
  static void KsiegujMenu(Kontrolka* przycisk, LikwidacjaSrodkaTrwalego* okno = nullptr);
  // Opens the entry editor with the undepreciated value: from the window, or
  // (no window) from the LT row current in the selected work area. False only
  // when the month is settled by the lump-sum register.
  static bool Ksieguj(bool zDw, LikwidacjaSrodkaTrwalego* okno = nullptr);
  // The undepreciated value that is a tax cost: for a passenger car over its
  // limit the cost of its sale as PrzepisyAmortyzacji::kosztZbyciaSamochodu
  // makes it on the document's day, of the write-offs `odpisyWKosztach` of
  // the write-down `umorzenie` counted as costs; never below zero.
  static Liczba wartoscDoKosztow(const Liczba& niezamortyzowana, const Liczba& umorzenie, bool samochod, const Liczba& limit,
                                 const Liczba& odpis, const Liczba& odpisMax, const Liczba& odpisyWKosztach, const Data& dzien);
  // The editors the postings opened that are still open, the last one last.
  static std::vector<std::shared_ptr<EdycjaWpisu>> otwarteEdytory();

  std::shared_ptr<PoleTekstowe> pSymbol, pPodstawa, pNumerWefo;
  std::shared_ptr<PoleNumeruDokumentuSrodkaTrwalego> pNumer;
  std::shared_ptr<PoleDaty> pData, pDataLikwidacji;
  std::shared_ptr<PoleDanychSrodkaTrwalego> pDane;
  std::shared_ptr<PoleWartosciSrodkaTrwalego> pWartosc;
  std::shared_ptr<PolePrzyczynyWykreslenia> pPrzyczyna;
  std::shared_ptr<PoleTypuDokumentuWefo> pTypWefo;
  Data dDataPrzekazaniaDoUzytkowania;

 protected:
  // The card's four liquidation fields, into the current record.
  void ZapiszRekord(bool przenumeruj = true) override;
};

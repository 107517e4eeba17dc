#pragma once
// The common base of the asset document windows (BO, OT, MT, LT, PK, PT):
// an edit window over one card of SRODKI that keeps the document's symbol and
// offers what every document needs: the default document date, the print
// button and the printout of the window's values, the copy of the card's data
// into a document row, the monthly write-off capped for a passenger car, the
// write-off of a liquidation month, and a one-record copy of the card carrying
// the values being edited, on which the depreciation engine computes.
//
// Slots of Pole mean the same in every asset window (SlotySrodkaTrwalego).
#include <functional>
#include <string>

#include "platform/Rdzen.h"
#include "qx/card/SlotySrodkaTrwalego.h"

class PoleNumeruDokumentuSrodkaTrwalego;

class NowyDokumentSrodkowTrwalych : public OknoEdycji, public SlotySrodkaTrwalego {
 public:
  explicit NowyDokumentSrodkowTrwalych(std::string symbol = "", Rozmiar rozmiar = {740, 660});

  // Opens SRODKI of the accounting year when no work area is given.
  bool Init(const std::string& tytul, ZrodloWierszyPtr obszar = nullptr, long rekord = 0, PrzegladarkaBazowa* p = nullptr) override;
  // new(title, work area, record, browser) by name: the window on the card
  // at the record, titled `tytul` when no title is given.
  template <class T>
  static std::shared_ptr<T> nowy(Argumenty a) {
    auto o = std::make_shared<T>();
    o->initZArgumentow(a, T::kTytul);
    return o;
  }
  void initZArgumentow(Argumenty a, const std::string& tytul);
  void destroy() override;

  const std::string& symbol() const { return cSymbol; }
  // The inventory number in the data group.
  std::string numerInwentarzowy() const;
  // The printout of what the window holds now, saved or not.
  void drukuj();
  // The 42 entries the printout of the document gets.
  Tablica daneWydruku();
  // The write-off of the liquidation month (LT only; 0 otherwise).
  Liczba wartoscAmortyzacjiLikwidacji();
  // Months from the month put into use to December, both counted.
  int iloscMiesiecyOdPrzekazaniaDoEksloatacjiDoKoncaRoku() const;
  // The twelve fields every document row copies from its card, of the current record.
  static Tablica pobierzDaneDoDokumentu();
  static void wstawDaneDoDokumentu(const Tablica& dane);
  // The value group's monthly write-off, the car's cap when that is lower.
  Liczba miesiecznyOdpis() const;
  // Runs `f` with a one-record copy of the card (SRODKIT) selected, carrying
  // the window's values; the stored tables never change.
  bool zRekordem(const std::function<void()>& f);

  // The card by its inventory number, changed or deleted elsewhere meanwhile.
  std::string komunikatZmianyNaInnymStanowisku(StanRekordu s) override;

  // The earlier of the accounting month's last day and today.
  static Data domyslnaDataDokumentu();

 protected:
  void dodajPrzyciskDrukowania();
  // The document's symbol (shown, not typed) under its caption and its
  // number beside it, on the line `y` of the drawing area; in the slots
  // Dokument and NumerDokumentu.
  void polaDokumentu(int y, std::shared_ptr<PoleTekstowe>& symbol, std::shared_ptr<PoleNumeruDokumentuSrodkaTrwalego>& numer);
  void ustawDateDokumentu();
  // The value group filled from the card, with the inventory value
  // as the card file shows it: the initial value with the documents' changes
  // less the write-down.
  void wypelnijWartosc();
  // The window's values into the current record of the selected area (the
  // card on saving, or the copy of zRekordem, which never renames).
  virtual void ZapiszRekord(bool przenumeruj = true) = 0;

  std::string cSymbol;

 private:
  ZrodloWierszyPtr wlasnyObszar_;
};

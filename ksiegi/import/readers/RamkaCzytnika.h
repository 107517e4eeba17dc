#pragma once
// What every reader of an import format does alike. A reader is a method of
// the import window; it makes one frame per call, which reads the import
// options anew from "Ustawienia.ini" and selects the window's work area, and
// stages each document of its source through the frame's row cycle:
//   recAppend(number, partner) -> the reader's fields (fieldPut) ->
//   uzupelnijBrakujaceDaty -> the reader's amounts -> uzupelnijBrakujaceKonto
//   -> uzupelnijLubPoprawWefo -> rozbijNIP -> recUnlock(options).
// The count the reader answers is the number of rows the cycle stored; a row
// the writer refuses is not counted, and a row a failure interrupts is
// dropped whole, never left locked or half-written.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ksiegi/import/PlanImportowania.h"
#include "platform/funkcje/dane/ZachowaneOdczyty.h"

class RamkaCzytnika {
 public:
  explicit RamkaCzytnika(PlanImportowania& okno);
  // Drops a row a failure left open.
  ~RamkaCzytnika();
  RamkaCzytnika(const RamkaCzytnika&) = delete;
  RamkaCzytnika& operator=(const RamkaCzytnika&) = delete;

  PlanImportowania& okno() { return okno_; }
  // The reader's own import options, read at the start of the call.
  const OpcjeWpisu& opcje() const { return *opcje_; }
  const OpcjeWpisu* opcjeWsk() const { return opcje_.get(); }

  struct Kroki {
    bool rozbijNIP = true;                // the EDI++ reader leaves it out
    std::function<void()> kwoty;          // between the dates and the account; may drop the row (porzucWiersz)
    bool osobnyWiersz = false;            // never the completion of a row staged before
  };
  // One document through the row cycle; `pola` writes its fields. True when
  // the row was stored (and counted). An exception thrown inside drops the
  // row and goes on to the caller.
  bool wiersz(const std::string& cNumerDok, const std::string& cNazwaSkr, const std::function<void()>& pola, const Kroki& kroki);
  bool wiersz(const std::string& cNumerDok, const std::string& cNazwaSkr, const std::function<void()>& pola) {
    return wiersz(cNumerDok, cNazwaSkr, pola, Kroki{});
  }

  // Places the amounts of a rate given in percent: the slot the rate table
  // gives for the rate on the date (NETTO0 alone for the zero slot); exempt
  // amounts into NETTOZWOL and those not subject to VAT into NETTO_NP. False
  // when the table knows no slot for the rate: nothing is placed then.
  enum class RodzajStawki { Zwykla, Zwolniona, NiePodlega };
  bool kwotyStawki(const Liczba& stawka, const Data& data, const Liczba& netto, const Liczba& vat,
                   RodzajStawki rodzaj = RodzajStawki::Zwykla, std::string_view kraj = {}, bool stawkiKraju = false);

  // The rate of a document in a foreign currency: that of the last working
  // day before `data` on file, into KURS, TABELA and TABELA_D. Without one
  // the row is staged without a rate, saying which is missing in its notes
  // (NOTATKI, before `notatki`) and under the import's count; entering it is
  // refused until the rate is there. The notes are written in any case; a
  // document in złoty gets nothing else.
  void kursDnia(const std::string& waluta, const Data& data, const std::string& notatki = "");

  // Each document of a reader (held or shared) through the row cycle:
  // `pola` writes its fields and `kwoty` places its amounts. Answers the
  // rows stored.
  template <class Lista, class Kwoty, class Pola>
  long dokumenty(const Lista& lista, const Kwoty& kwoty, const Pola& pola) {
    for (const auto& e : lista) {
      const auto& d = [&]() -> decltype(auto) {
        if constexpr (requires { *e; }) return *e;
        else return e;
      }();
      Kroki k;
      k.kwoty = [&] { kwoty(d); };
      // A part split off the document before it carries that document's
      // number and partner: it must not complete the row the first part made.
      if constexpr (requires { d.lCzescRozbitego; }) k.osobnyWiersz = d.lCzescRozbitego;
      wiersz(d.cNumerDok, d.cNazwaSkr, [&] { pola(d); }, k);
    }
    return ile_;
  }

  long ile() const { return ile_; }
  // Rows another step staged for this call (OCR, e-invoices).
  void dodaj(long n) { ile_ += n; }

 private:
  // A call's partner, account and setting look-ups repeat from document to
  // document: the card files' services keep what they read for the call.
  ZachowaneOdczyty zachowane_;
  // The call's rows are committed a batch at a time, each row taken back
  // alone when it fails: a commit a row wrote the table's index pages again
  // for every row. The batch ends after the destructor has let the open row go.
  static constexpr long kWierszyPartii = 200;
  PartiaZmian partia_{kWierszyPartii};
  PlanImportowania& okno_;
  std::shared_ptr<OpcjeWpisu> opcje_;
  long ile_ = 0;
};

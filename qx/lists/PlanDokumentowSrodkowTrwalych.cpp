/*
 * Shows the year's asset documents as a list that can be filtered, printed, posted and, for some
 * kinds, deleted. init() builds the columns and buttons over WorkSpace, the area whose current row
 * each action works on. Actions read that row with FieldGet, which depends on the selected area,
 * so they select WorkSpace first and again after work elsewhere. Deletion is the one action here
 * that writes: it undoes the document's effect on the card, removes the row and corrects the
 * restore points in one transaction. Printing and posting gather data from the row and hand it on.
 */
#include "PlanDokumentowSrodkowTrwalych.h"

#include <algorithm>

#include "FiltrySrodkowTrwalych.h"
#include "PlanEwidencjiSrodkowTrwalych.h"
#include "platform/Funkcje.h"
#include "platform/druki/DaneDokumentuSrodka.h"
#include "platform/Host.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/runtime/Adaptery.h"
#include "platform/vuvaroza/FunkcjeAmortyzacji.h"
#include "platform/vuvaroza/FunkcjeSrodkowTrwalych.h"
#include "qx/depreciation/PunktyPrzywracania.h"
#include "qx/documents/KsiegowanieSrodkowTrwalych.h"
#include "qx/documents/LikwidacjaSrodkaTrwalego.h"
#include "ksiegi/Skroty.h"

namespace {
// Help topics.
constexpr int kPomocFiltrowDokumentow = 549;
constexpr int kPomocDrukowaniaListy = 556;
constexpr int kPomocDrukowaniaDokumentu = 557;
constexpr int kPomocUsuwaniaDokumentu = 558;
constexpr int kPomocKsiegowaniaDokumentow = 1683;

using skroty::T;
// Puts year and month into one comparable number: any day of March 2024 gives 202403. An empty
// date gives 0 and so comes before every real month.
int klucz(const Data& d) { return d.pusta() ? 0 : d.rok() * 100 + d.miesiac(); }
std::string zajety(const std::string& nr) {
  return "Nie można usunąć dokumentu środka trwałego " + nr + " – rekord jest używany na innym stanowisku. Spróbuj ponownie za chwilę.";
}
// A deletion stopped part way: the user's message, nothing kept.
struct Przerwanie {
  std::string komunikat;
};

// The row of a table with this ID, locked, in the selected area; false when held elsewhere.
bool zablokujWiersz(const char* tabela, long long id) {
  // The table is left open whether or not the lock succeeds, so the caller has to close it with
  // ZamknijZbior on both paths. A row that no longer exists also gives false, without a lock being
  // tried.
  OTWORZZBIOR(tabela);
  UstawFiltrSQL("ID={1}", {Wartosc(id)});
  DbGoTop();
  return !Eof() && FORCERECLOCK();
}
}  // namespace

PlanDokumentowSrodkowTrwalych::PlanDokumentowSrodkowTrwalych(Kontrolka* wlasciciel) : PlanSrodkowQx(wlasciciel) {}

// Once the base window stands, the filter state is set before the columns and buttons, whose
// handlers use it. A false result means the base window could not be set up and nothing here was
// done.
bool PlanDokumentowSrodkowTrwalych::init(bool pokaz) {
  if (!PlanSrodkowQx::init({795, 500}, kTytul, "DOKUMENT")) return false;
  Filtr = FiltrDokumentowSrodkow::domyslne();
  // One tick for each of the three criteria in FiltrDokumentowSrodkow::uklad(), all clear, so the
  // default values restrict nothing at first.
  ZaznaczonyFiltr.assign(3, false);
  WybranyRok = RokKsiegowy();
  auto& p = *Przegladarka_;
  p.Wiersze = 2;
  // Separates the two parts of each column heading.
  const std::string cr = "\r";
  // The column blocks take their own copy of this pointer, so they read the area without going
  // through the window.
  auto zr = WorkSpace;
  // PODSTAWA serves both liquidations and transfers, so two columns show it, each only when its
  // own date is filled. A row with DATA_ZMIAN alone has its text under the change of place and an
  // empty cell under the liquidation. The names are kept as bare pointers, so they must be
  // literals or live as long as the block.
  auto tekstGdy = [zr](const char* warunek, const char* pole) {
    return UtworzBlok([zr, warunek, pole](Argumenty) {
      // Past the last row the result is nil; a row whose date is empty gives an empty text
      // instead.
      if (zr->eof() || zr->wartoscPola(warunek).dataLub().pusta()) return Wartosc(zr->eof() ? Wartosc() : Wartosc(""));
      return Wartosc(RTrim(zr->wartoscPola(pole).tekstLub("")));
    });
  };
  p.addColumn(UtworzBlok([zr](Argumenty) {
                // Joins the kind and the number into one cell, so kind "OT" with number "1/2024/5"
                // reads "OT 1/2024/5".
                if (zr->eof()) return Wartosc();
                return Wartosc(T(zr->wartoscPola("DOKUMENT")) + " " + T(zr->wartoscPola("NUMER_DOK")));
              }),
              20, "Numer" + cr + "dokumentu", "C");
  p.addColumn(pole("DATA_DOK"), 10, "Data" + cr + "dokumentu", "D");
  p.addColumn(pole("WARTOSC"), 15, "Wartość" + cr + "z dokumentu", "Z");
  p.addColumn(pole("NR_INWEN", true), 20, "Numer" + cr + "inwentarzowy", "C");
  p.addColumn(pole("GR_RODZ", true), 10, "Symbol klasyfikacji" + cr + "środków trwałych", "C");
  p.addColumn(pole("NUMER_ZAK", true), 30, "Numer dokumentu" + cr + "nabycia", "C");
  p.addColumn(pole("DATA_ZAK"), 10, "Data" + cr + "nabycia", "D");
  p.addColumn(pole("NAZWA", true), 50, "Nazwa środka trwałego lub" + cr + "wartości niematerialnej i prawnej", "C");
  p.addColumn(pole("DATA_PRZ"), 10, "Data przyjęcia" + cr + "do użytkowania", "D");
  p.addColumn(pole("DATA_LIK"), 10, "Data likwidacji" + cr + "lub zbycia", "D");
  p.addColumn(tekstGdy("DATA_LIK", "PODSTAWA"), 25, "Podstawa likwidacji" + cr + "lub zbycia", "C");
  p.addColumn(pole("DATA_ZMIAN"), 10, "Data zmiany" + cr + "miejsca użytkowania", "D");
  p.addColumn(pole("MIEJSCE_QX", true), 30, "Poprzednie miejsce" + cr + "użytkowania", "C");
  p.addColumn(pole("MIEJSCE_NW", true), 30, "Nowe miejsce" + cr + "użytkowania", "C");
  p.addColumn(tekstGdy("DATA_ZMIAN", "PODSTAWA"), 25, "Podstawa zmiany" + cr + "miejsca użytkowania", "C");
  p.addColumn(pole("ZM_WINWEN"), 13, "Zmiana wartości" + cr + "inwentarzowej", "Z");
  p.addColumn(pole("ZM_WUMORZ"), 13, "Zmiana wartości" + cr + "umorzenia", "Z");
  p.addColumn(pole("ZM_WAMORT"), 13, "Zmiana wartości" + cr + "amortyzacji", "Z");

  auto& r = *Ramka_;
  r.dlugoscPrzycisku = 140;
  r.dodaj("Drukuj dokument", Wartosc(ikony::Drukuj), Wartosc(kPomocDrukowaniaDokumentu), zdarzenie("Dokumenty środków trwałych: Drukuj dokument", [this] { DrukujDokument(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(4));
  r.dodaj("Drukuj listę", Wartosc(ikony::Drukuj), Wartosc(kPomocDrukowaniaListy), zdarzenie("Dokumenty środków trwałych: Drukuj listę", [this] { DrukujListe(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(5));
  r.dodaj("Filtry", Wartosc(ikony::Filtry), Wartosc(kPomocFiltrowDokumentow), zdarzenie("Dokumenty środków trwałych: Filtry", [this] { UstawFiltr(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(6));
  // The posting's menu opens at the button pressed.
  auto ks = r.dodaj("Księguj", Wartosc(ikony::Ksieguj), Wartosc(kPomocKsiegowaniaDokumentow), nullptr);
  // The handler needs the button it belongs to, which exists only after dodaj, so the button is
  // added with none and gets it here. It keeps a bare pointer, since a shared one would make the
  // button hold itself.
  Kontrolka* przycisk = ks.get();
  ks->ustawSlot("activate", zdarzenie("Dokumenty środków trwałych: Księguj", [this, przycisk] { Ksieguj(przycisk); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(7));
  r.dodaj("Usuń", Wartosc(ikony::Usun), Wartosc(kPomocUsuwaniaDokumentu), zdarzenie("Dokumenty środków trwałych: Usuń", [this] { Usun(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(8));
  r.rozmiesc();

  if (pokaz) show();
  // Opens at the end of the list, also when the window is built without being shown.
  p.skoczNaKoniec();
  return true;
}

// ---------------------------------------------------------------- the filter

void PlanDokumentowSrodkowTrwalych::UstawFiltr() {
  // Lets the closing handler find out whether this list still exists; the dialog can outlast it.
  std::weak_ptr<Obiekt> slabe = self();
  oknoFiltru = PokazFiltr(
      FiltrDokumentowSrodkow::uklad(), ZaznaczonyFiltr, Filtr,
      [this](std::vector<bool> z, std::vector<Wartosc> p) { AktualizujFiltr(std::move(z), std::move(p)); },
      [this, slabe] {
        // Runs after the dialog has been destroyed, for OK and "Anuluj" alike. It releases the
        // pointer and returns the focus to the table, but only if the list is still there.
        if (slabe.lock()) {
          oknoFiltru.reset();
          if (Przegladarka_) Przegladarka_->setInputFocus();
        }
      });
}

void PlanDokumentowSrodkowTrwalych::AktualizujFiltr(std::vector<bool> zaznaczone, std::vector<Wartosc> pola) {
  // The dialog opens again with the values as typed.
  Filtr = pola;
  ZaznaczonyFiltr = zaznaczone;
  const WarunekZWartosciami w = FiltrDokumentowSrodkow::warunek(zaznaczone, pola);
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    // The condition and its values go in together, because the text refers to the values by
    // number. Both are empty when no box is ticked.
    UstawFiltrSQL(w.tekst, w.wartosci);
  }
  // The area is read again before the table is redrawn, otherwise the table would show rows of the
  // former filter. The jump to the end comes last, as the former position may not be among the new
  // rows.
  WorkSpace->odswiez();
  Przegladarka_->refreshAll();
  Przegladarka_->skoczNaKoniec();
}

// ---------------------------------------------------------------- deletion

bool PlanDokumentowSrodkowTrwalych::Usun() {
  // Every refusal comes first, then the question, and only then the writing, so a refused or
  // declined deletion leaves the data untouched. True is returned only when everything has been
  // committed.
  KontekstZbioru kontekst;
  if (FunkcjeSrodkowTrwalych::istniejaSrodkiTrwaleWNastepnychLatach()) {
    // The later year's cards were made from this year's: a change here would not reach them.
    Niepowodzenie(PlanEwidencjiSrodkowTrwalych::kPozniejszeLata);
    return false;
  }
  WorkSpace->wybierz();
  if (WorkSpace->eof()) return false;
  const std::string symbol = T(FieldGet("DOKUMENT")), nr = T(FieldGet("NR_INWEN"));
  // Tested before the kind, so a row with ROZLICZ set gets this message whatever its symbol.
  if (FieldGet("ROZLICZ").logicznaLub(false)) {
    Niepowodzenie(kRozliczony);
    return false;
  }
  // Of the kinds the filter offers, OT and BO are turned away here: they brought the asset into
  // the register and are not removed from this list.
  if (symbol != "MT" && symbol != "LT" && symbol != "PK" && symbol != "PT") {
    Niepowodzenie(kNieMozna);
    return false;
  }
  // Everything needed later is copied now. The queries below change the selected area, and the
  // restore points are still searched by number and date after the row itself has been deleted.
  const long long id = FieldGet("ID").liczbaLub(Liczba(0)).calkowita();
  const Wartosc numer = FieldGet("NUMER_DOK"), data = FieldGet("DATA_DOK"), miejsceQx = FieldGet("MIEJSCE_QX"),
                dataZmiany = FieldGet("DATA_ZMIAN");
  const Data likwidacja = FieldGet("DATA_LIK").dataLub();
  const int rok = RokKsiegowy();
  if (symbol == "LT") {
    // Once a run has passed the liquidation month (a run after it, or a
    // liquidation dated back), the asset's later write-offs and card count it
    // as gone: only the reversal of those runs can give it back. The run of
    // the month itself wrote the month off as for an asset in use.
    const int ostatni = FunkcjeAmortyzacji::OstatniMiesiacAmortyzacji();
    // With the last run in May 2024 the limit is 202405: a liquidation in March (202403) is
    // refused, one in May (202405) may be deleted. Without any run ostatni is 0 and the test is
    // passed over.
    if (ostatni > 0 && klucz(likwidacja) < rok * 100 + ostatni) {
      // The month to go back before is the first one counted without the asset. A liquidation of
      // an earlier year gives January; one in March gives April. Within the year the liquidation
      // month is below ostatni here, so adding 1 cannot go past the last run.
      const int nastepny = likwidacja.rok() < rok ? 1 : likwidacja.miesiac() + 1;
      Niepowodzenie("Nie można usunąć dokumentu LT środka trwałego " + nr + ", ponieważ naliczono już amortyzację za miesiące po miesiącu "
                    "likwidacji lub zbycia (" +
                    FunkcjeAmortyzacji::SlownyMiesiacAmortyzacji(FunkcjeAmortyzacji::NumerycznyMiesiacAmortyzacji(likwidacja)) +
                    "). Wycofaj najpierw amortyzację do punktu sprzed naliczenia za " +
                    FunkcjeAmortyzacji::SlownyMiesiacAmortyzacji(FunkcjeAmortyzacji::NumerycznyMiesiacAmortyzacji(nastepny, rok)) + ".");
      return false;
    }
  }
  if (symbol == "PT") {
    // The former place is the place before this transfer only while no later transfer moved the asset again.
    bool pozniejszy = false;
    {
      KontekstZbioru k;
      // Looks through the asset's PT documents of the year and stops at the first later one.
      for (bool j = XQL("FROM DOKUMENT WHERE ROK={1} AND NR_INWEN={2} AND DOKUMENT={3}", Wartosc(rok), Wartosc(nr), Wartosc("PT")); j && !pozniejszy;
           j = XQLNEXT()) {
        const Data d = FieldGet("DATA_ZMIAN").dataLub();
        const long long i = FieldGet("ID").liczbaLub(Liczba(0)).calkowita();
        // On the same day the higher ID counts as later: of two transfers with IDs 12 and 15, the
        // one with 15 has to go first. The document itself has an equal date and an equal ID, so
        // it does not block its own deletion.
        pozniejszy = d > dataZmiany.dataLub() || (d == dataZmiany.dataLub() && i > id);
      }
      XQLCLOSE();
    }
    if (pozniejszy) {
      Niepowodzenie("Nie można usunąć dokumentu PT środka trwałego " + nr +
                    ", ponieważ po nim środek trwały został jeszcze przeniesiony. Usuń najpierw późniejszy dokument PT.");
      return false;
    }
  }
  if (!Pytanie(kPytanie)) return false;

  // What the document had changed on the card.
  PunktyPrzywracania::ZmianaPunktow::Pola karta;
  // An LT gives back empty liquidation fields, a PT the former place stored in the document. For
  // MT and PK the list stays empty, and the step on the card is skipped.
  if (symbol == "LT")
    karta = {{"DATA_LIK", Wartosc(Data())}, {"PODSTAWA", Wartosc("")}, {"SPRZEDAZ", Wartosc(false)}, {"WYKRESL", Wartosc("")}};
  else if (symbol == "PT")
    karta = {{"MIEJSCE", Wartosc(T(miejsceQx))}};
  try {
    // The card, the row and the restore points that hold the document: all or none.
    PunktyPrzywracania::ZmianaPunktow punkty;
    // Declared after punkty, so when an exception leaves the block the transaction ends before the
    // restore point object goes.
    TransakcjaDanych t;
    if (!karta.empty()) {
      // Stays 0 when the year has no such card; the document is then deleted without a change to
      // any card.
      long long idKarty = 0;
      {
        KontekstZbioru k;
        // The query only finds the card. The write needs the row opened and locked in its own
        // area, which zablokujWiersz does by ID.
        if (XQL("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", Wartosc(rok), Wartosc(nr))) idKarty = XqlRecNo();
        XQLCLOSE();
      }
      if (idKarty) {
        KontekstZbioru k;
        if (!zablokujWiersz("SRODKI", idKarty)) {
          // Closes what zablokujWiersz left open before leaving. The exception skips zatwierdz,
          // which is what keeps a half-done deletion from being stored.
          ZamknijZbior();
          throw Przerwanie{zajety(nr)};
        }
        for (const auto& [n, v] : karta) FieldPut(n, v);
        RECUNLOCK();
        ZamknijZbior();
      }
    }
    {
      KontekstZbioru k;
      // If this lock fails the card has already been written, but within the same uncommitted
      // transaction.
      if (!zablokujWiersz("DOKUMENT", id)) {
        ZamknijZbior();
        throw Przerwanie{zajety(nr)};
      }
      USUNREKORD();
      ZamknijZbior();
    }
    // Each saved month of the year gets the same correction: the document, known by kind, number
    // and date, is taken out and the card's fields are set as above. Otherwise going back to such
    // a point would bring the deleted document back.
    for (int m : PunktyPrzywracania::miesiace(rok))
      punkty.usunDokument(rok, m, nr, {{"DOKUMENT", Wartosc(symbol)}, {"NUMER_DOK", numer}, {"DATA_DOK", data}}, karta);
    // wykonaj and wstaw come before the commit, so an exception from them still prevents it.
    // zakoncz waits until the data has been committed.
    punkty.wykonaj();
    punkty.wstaw();
    WorkSpace->wybierz();
    t.zatwierdz();
    punkty.zakoncz();
  } catch (const Przerwanie& p) {
    // By now the block has been left and its transaction ended, so nothing is held while the user
    // reads the message. Other exceptions are not caught here and go on to the caller.
    WorkSpace->wybierz();
    Niepowodzenie(p.komunikat);
    return false;
  }
  WorkSpace->wybierz();
  // The deleted row is still in the list's area until it is read again, so this precedes the
  // redraw.
  WorkSpace->odswiez();
  Przegladarka_->refreshAll();
  return true;
}

// ---------------------------------------------------------------- posting

void PlanDokumentowSrodkowTrwalych::Ksieguj(Kontrolka* przycisk) {
  WorkSpace->wybierz();
  // An empty list gives an empty symbol, which falls through to the message for kinds that cannot
  // be posted.
  const std::string symbol = WorkSpace->eof() ? "" : T(FieldGet("DOKUMENT"));
  if (symbol == "LT") {
    // An LT offers a menu placed at the button, while an OT goes straight to posting by its
    // inventory number.
    LikwidacjaSrodkaTrwalego::KsiegujMenu(przycisk);
  } else if (symbol == "OT") {
    KsiegowanieSrodkowTrwalych::ksieguj(T(FieldGet("NR_INWEN")));
  } else {
    Niepowodzenie(kTylkoOTiLT);
  }
  // Posting may leave another area selected, and the list's next action expects its own.
  WorkSpace->wybierz();
}

// ---------------------------------------------------------------- printing

Tablica PlanDokumentowSrodkowTrwalych::daneWydruku() {
  using D = DaneDokumentuSrodka;
  // Fills the array in two passes: first every position from the document or with an empty value,
  // then those that come from the card. If the year has no card for the asset, the empty values
  // remain and the document can still be printed.
  KontekstZbioru k;
  Tablica a(D::Ile);
  auto ustaw = [&a](D::Pozycja p, Wartosc w) { D::w(a, p) = std::move(w); };
  WorkSpace->wybierz();
  // With no current row the array goes back unfilled; DrukujDokument then finds no known symbol in
  // it and stops.
  if (WorkSpace->eof()) return a;
  // Taken before the card is queried, since from then on FieldGet reads the card.
  const std::string nr = T(FieldGet("NR_INWEN")), symbol = T(FieldGet("DOKUMENT"));
  ustaw(D::Symbol, Wartosc(symbol));
  ustaw(D::Numer, FieldGet("NUMER_DOK"));
  ustaw(D::DataDokumentu, FieldGet("DATA_DOK"));
  // Positions owned by the card start as an empty value of their own kind: a text, a date, a
  // number or false.
  ustaw(D::NumerNabycia, Wartosc(""));
  ustaw(D::DataNabycia, Wartosc(Data()));
  ustaw(D::DataPrzyjecia, Wartosc(Data()));
  ustaw(D::NumerInwentarzowy, Wartosc(""));
  ustaw(D::Kst, Wartosc(""));
  ustaw(D::Nazwa, Wartosc(""));
  // The initial value and the write-off so far come from the document row, not from the card, and
  // the second pass leaves them alone.
  ustaw(D::WartoscPoczatkowa, FieldGet("WART_POCZ"));
  ustaw(D::Umorzenie, FieldGet("UMORZENIE"));
  ustaw(D::Metoda, Wartosc(0));
  ustaw(D::Stawka, Wartosc(Liczba(0)));
  ustaw(D::Wspolczynnik, Wartosc(Liczba(0)));
  ustaw(D::WartoscInwentarzowa, FieldGet("WART_INWEN"));
  ustaw(D::DataLikwidacji, Wartosc(Data()));
  ustaw(D::NumerLikwidacji, Wartosc(""));
  ustaw(D::WartoscModernizacji, FieldGet("WARTOSC"));
  ustaw(D::KorektaWartosci, FieldGet("ZM_WINWEN"));
  ustaw(D::KorektaUmorzenia, FieldGet("ZM_WUMORZ"));
  ustaw(D::KorektaAmortyzacji, FieldGet("ZM_WAMORT"));
  ustaw(D::Charakterystyka, Wartosc(""));
  ustaw(D::Dostawca, Wartosc(""));
  // For a PT this is the place the asset left, kept in the document. The card already bears a
  // newer place, so the second pass must not replace it.
  ustaw(D::Miejsce, symbol == "PT" ? FieldGet("MIEJSCE_QX") : Wartosc(""));
  ustaw(D::DataZmiany, FieldGet("DATA_ZMIAN"));
  ustaw(D::Podstawa, FieldGet("PODSTAWA"));
  ustaw(D::NoweMiejsce, FieldGet("MIEJSCE_NW"));
  ustaw(D::Odpis50TysEuro, Wartosc(false));
  ustaw(D::Odpis50TysEuroWartosc, Wartosc(Liczba(0)));
  ustaw(D::Uwagi, Wartosc(""));
  ustaw(D::SposobNabycia, Wartosc(" "));
  ustaw(D::Odpis100TysZl, Wartosc(false));
  ustaw(D::Odpis100TysZlWartosc, Wartosc(Liczba(0)));
  ustaw(D::TypWefo, FieldGet("WEFO_TYP"));
  ustaw(D::NumerWefo, FieldGet("WEFO_REF"));
  // An inventory number appears once more in each year's cards, so the accounting year is needed
  // to pick one.
  if (XQL("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", Wartosc(RokKsiegowy()), Wartosc(nr))) {
    for (auto [p, n] : {std::pair<D::Pozycja, const char*>{D::NumerNabycia, "NUMER_ZAK"}, {D::DataNabycia, "DATA_ZAK"},
                        {D::NumerInwentarzowy, "NR_INWEN"}, {D::Kst, "GR_RODZ"}, {D::Nazwa, "NAZWA"}, {D::Metoda, "AMORTYZ"},
                        {D::Stawka, "QX_AMORT"}, {D::Wspolczynnik, "WSKAZNIK"}, {D::DataLikwidacji, "DATA_LIK"},
                        {D::NumerLikwidacji, "PODSTAWA"}, {D::Charakterystyka, "OPIS"}, {D::Dostawca, "NAZWA_SKR"}, {D::Uwagi, "UWAGI"},
                        {D::SposobNabycia, "SP_NABYCIA"}})
      ustaw(p, FieldGet(n));
    // The date of acceptance and the two one-off write-offs are filled for an OT alone; other
    // kinds keep the empty date, false and zero.
    if (symbol == "OT")
      for (auto [p, n] : {std::pair<D::Pozycja, const char*>{D::DataPrzyjecia, "DATA_PRZ"}, {D::Odpis50TysEuro, "PIECDZIES"},
                          {D::Odpis50TysEuroWartosc, "WART_50"}, {D::Odpis100TysZl, "STO"}, {D::Odpis100TysZlWartosc, "WART_100"}})
        ustaw(p, FieldGet(n));
    // Other kinds show the card's present place; a PT keeps the former one set above.
    if (symbol != "PT") ustaw(D::Miejsce, FieldGet("MIEJSCE"));
  }
  XQLCLOSE();
  return a;
}

void PlanDokumentowSrodkowTrwalych::DrukujDokument() {
  Tablica a = daneWydruku();
  // The symbol is copied out now, because the array is moved into the argument further down.
  const std::string symbol = DaneDokumentuSrodka::w(a, DaneDokumentuSrodka::Symbol).tekstLub("");
  static const char* const kSymbole[] = {"BO", "OT", "MT", "PT", "LT", "PK"};
  // A row of another kind, or an empty list, ends here without a message.
  if (std::find(std::begin(kSymbole), std::end(kSymbole), symbol) == std::end(kSymbole)) return;
  // The printing function is found by name, "DrukujLT" for an LT. It may be absent from the
  // registry, so it is looked up before the call and the user is told if it is not there.
  const std::string funkcja = "Drukuj" + symbol;
  if (!Rejestr::instancja().funkcja(funkcja)) {
    Niepowodzenie("Wydruk dokumentu " + symbol + " nie jest dostępny w tym programie.");
    return;
  }
  const Wartosc arg[] = {Wartosc(std::move(a))};
  WywolajFunkcje(funkcja, arg);
  WorkSpace->wybierz();
}

void PlanDokumentowSrodkowTrwalych::DrukujListe() {
  WorkSpace->wybierz();
  if (!Rejestr::instancja().funkcja("DrukujDokumentyQx")) {
    Niepowodzenie("Wydruk listy dokumentów środków trwałych nie jest dostępny w tym programie.");
    return;
  }
  // The function receives the list window itself rather than prepared data, unlike the printing of
  // a single document.
  const Wartosc a[] = {Wartosc(self())};
  WywolajFunkcje("DrukujDokumentyQx", a);
  WorkSpace->wybierz();
}

// ---------------------------------------------------------------- by name

namespace {
// Makes the window available by name, with its actions as methods. Usun answers with the window
// when the deletion went through and with nil otherwise, so a caller can tell the two apart.
Rejestracja<PlanDokumentowSrodkowTrwalych> gDokumenty("PlanDokumentowSrodkowTrwalych", "Plan", "Qx",
                                                      [](Definicja<PlanDokumentowSrodkowTrwalych>& d) {
  using P = PlanDokumentowSrodkowTrwalych;
  d.konstruktor([](Argumenty) -> std::shared_ptr<P> {
     auto p = std::make_shared<P>();
     // A window whose init() failed is not handed out; the caller gets null.
     if (!p->init()) return nullptr;
     return p;
   })
      .metoda("UstawFiltr", &P::UstawFiltr, odpowiadaSoba)
      .metoda("Usun", [](P& p, Argumenty) { return p.Usun() ? Wartosc(p.self()) : Wartosc(); })
      // By name the posting menu opens under the list's own button.
      .metoda("Ksieguj", [](P& p, Argumenty) {
        // The button is found by its caption, which must stay the same as the one given in init().
        // Without a button frame the menu gets a null button.
        p.Ksieguj(p.Ramka_ ? p.Ramka_->przycisk("Księguj").get() : nullptr);
        return Wartosc();
      })
      .metoda("DrukujDokument", &P::DrukujDokument, odpowiadaSoba);
});
}  // namespace

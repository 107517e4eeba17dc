// The tables of accounting and correction notes, the note line grids and the
// edit window of one accounting note.
#include "NotyKsiegowe.h"
#include "platform/firma/StronyDokumentu.h"
#include "DokumentZPozycjami.h"
#include "NumeracjaDokumentow.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/funkcje/dane/PolaTabel.h"
#include "platform/magazyn/PolaMagazynu.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/Kursy.h"
#include "ksiegi/Skroty.h"

namespace {
using namespace PolaTabel;
// Headers of accounting notes. NOTA holds the type: true for "Nota uznaniowa", false for "Nota
// obciążeniowa". TERMIN_P and KONTO carry data only for the latter, as ZapiszZmiany empties them
// for the former.
RejestracjaTabeli nks({"NKS", ZakresTabeli::Rok,
                       zKluczem({N("MIESIAC", 2), N("NUMER", 6), L("NOTA"), D("DATA"), D("TERMIN_P"), C("NAZWA_SKR", 30), C("KONTO", 34),
                                 C("WALUTA", 3), N("KURS", 10, 4), C("TABELA", 20), D("TABELA_D"), C("UWAGI", 250), Kwota("RAZEM"), N("STAN", 1)}),
                       {{1, {"ROK", "MIESIAC", "NUMER"}}}});
// Lines belong to a header only through year, month and number, with no reference to its record.
// Renumbering a note therefore means rewriting its lines. CENA holds the amount of the line.
RejestracjaTabeli nkst({"NKST", ZakresTabeli::Rok, zKluczem({N("MIESIAC", 2), N("NUMER", 6), C("NAZWA", 200), C("OPIS", 250), Kwota("CENA")}),
                        {{1, {"ROK", "MIESIAC", "NUMER"}}}});
// Unlike the two tables above, this one is indexed by year and number without a month, and its
// MIESIAC is a logical field, not a month number.
RejestracjaTabeli noty({"NOTY", ZakresTabeli::Rok,
                        zKluczem({N("NUMER", 6), D("DATA"), C("ODBIORCA", 30), C("NAZWA_SKR", 30), C("NABYWCA", 30), L("KOREKTA"), C("FAKTURA", 45),
                                  D("DATA_F"), D("DATA_SP"), C("TRESC_KOR", 250), C("TRESC_PR", 250), L("MIESIAC")}),
                        {{1, {"ROK", "NUMER"}}}});

// Columns count from 1. In this file's rows 1 is the text, 2 the amount and 3 the description, and
// a missing column gives an empty value.
Wartosc el(const Wartosc& w, size_t i) { return w.jestTablica() && w.tablica().size() >= i ? w[i] : Wartosc(); }
using skroty::T;
using skroty::L;
// Shared by reading and deleting, so that a save removes the same rows a load would show. The
// parameters go in the order year, month, number.
const char* const kLinie = "FROM NKST WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}";
}  // namespace

// ---------------------------------------------------------------- read-only grid

Wartosc PasywnaPrzegladarkaNotKsiegowych::pustyWiersz() {
  // This order of text, amount, description is kept by the rows of both grids. The printout uses
  // another one, so indexes cannot be carried over between them.
  return Wartosc::tablica({Wartosc(std::string()), Wartosc(Liczba(0)), Wartosc(std::string())});
}
// Only the text decides. A row with an amount or a description but no text counts as blank and is
// dropped by ObliczRazem.
bool PasywnaPrzegladarkaNotKsiegowych::pusty(const Wartosc& w) { return T(el(w, 1)).empty(); }

PasywnaPrzegladarkaNotKsiegowych::PasywnaPrzegladarkaNotKsiegowych(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : Przegladarka(rodzic, poz, rozm) {
  cursorMode = 3;
  aArray = Wartosc::tablica({pustyWiersz()});
  // The position is taken from nPos and not stored in the row. Grid columns therefore run one
  // ahead of the row's values: column 2 shows value 1, and column 4 shows value 3.
  addColumn(UtworzBlok([this](Argumenty) { return Wartosc(PadL(std::to_string(nPos), 3)); }), 3, "Lp", "N");
  addColumn(UtworzBlok([this](Argumenty) { return Wartosc(T(el(wiersz(), 1))); }), 20, "Treść", "C");
  addColumn(UtworzBlok([this](Argumenty) { return Wartosc(L(el(wiersz(), 2))); }), 12, "Kwota", "Z");
  addColumn(UtworzBlok([this](Argumenty) { return Wartosc(T(el(wiersz(), 3))); }), 20, "Opis", "C");
}

Kontrolka& PasywnaPrzegladarkaNotKsiegowych::create(const Wartosc& pomoc) {
  Przegladarka::create(pomoc);
  refreshAll();
  return *this;
}

// Returns just the stored lines, or an empty array when there are none. Adding a blank row is left
// to the callers, because the two grids need it under different conditions.
Wartosc PasywnaPrzegladarkaNotKsiegowych::odczytaj(int rok, int miesiac, int numer) {
  KontekstZbioru k;
  Wartosc a = Wartosc::nowaTablica();
  // XQL and XQLNEXT both tell whether a row is there to be read, so a note without lines skips the
  // loop and goes straight to closing the query.
  for (bool b = XQL(kLinie, {Wartosc(rok), Wartosc(miesiac), Wartosc(numer)}); b; b = XQLNEXT())
    a.tablica().push_back(
        Wartosc::tablica({Wartosc(T(FieldGet("NAZWA"))), Wartosc(L(FieldGet("CENA"))), Wartosc(T(FieldGet("OPIS")))}));
  XQLCLOSE();
  return a;
}

void PasywnaPrzegladarkaNotKsiegowych::aktualizuj(int rok, int miesiac, int numer) {
  aArray = odczytaj(rok, miesiac, numer);
  // The read-only grid gets a blank row only when there is nothing to show, so that it is never
  // without a row.
  if (aArray.tablica().empty()) aArray.tablica().push_back(pustyWiersz());
  // The new array may be shorter than the old one, so the position returns to the first row before
  // the redraw.
  nPos = 1;
  refreshAll();
}

// ---------------------------------------------------------------- editable grid

PrzegladarkaNotKsiegowych::PrzegladarkaNotKsiegowych(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : Przegladarka(rodzic, poz, rozm) {
  cursorMode = 2;
  aArray = Wartosc::tablica({PasywnaPrzegladarkaNotKsiegowych::pustyWiersz()});
  // Wraps each column so that a blank row shows empty cells, not a position number and a zero
  // amount. The function is moved into the block because the block outlives this constructor.
  auto kol = [this](std::function<Wartosc(const Wartosc&)> f) {
    return UtworzBlok([this, f = std::move(f)](Argumenty) {
      Wartosc w = wiersz();
      return PasywnaPrzegladarkaNotKsiegowych::pusty(w) ? Wartosc("") : f(w);
    });
  };
  addColumn(kol([this](const Wartosc&) { return Wartosc(std::to_string(nPos)); }), 3, "Lp", "N");
  addColumn(kol([](const Wartosc& w) { return Wartosc(T(el(w, 1))); }), 49, "Treść", "C");
  addColumn(kol([](const Wartosc& w) { return Wartosc(L(el(w, 2))); }), 12, "Kwota", "Z");
  // The line's description (OPIS), typed in its cell as the text and the amount are.
  addColumn(kol([](const Wartosc& w) { return Wartosc(T(el(w, 3))); }), 30, "Opis", "C");
}

Kontrolka& PrzegladarkaNotKsiegowych::create(const Wartosc& pomoc) {
  Przegladarka::create(pomoc);
  przeskalujProporcjonalnie(2);
  refreshAll();
  return *this;
}

// Lines are read from the accounting year and a blank row for typing always follows: three stored
// lines give four rows. PolaWypelnione relies on that extra row when it counts.
void PrzegladarkaNotKsiegowych::aktualizuj(int miesiac, int numer) {
  aArray = PasywnaPrzegladarkaNotKsiegowych::odczytaj(RokKsiegowy(), miesiac, numer);
  aArray.tablica().push_back(PasywnaPrzegladarkaNotKsiegowych::pustyWiersz());
  nPos = 1;
  refreshAll();
}

// Taking the focus opens the cell at the current position, so typing can start at once.
void PrzegladarkaNotKsiegowych::setInputFocus() {
  Przegladarka::setInputFocus();
  otworzKomorke();
}

void PrzegladarkaNotKsiegowych::itemMarked(const Wartosc& komorka) {
  otworzKomorke(komorka);
  Przegladarka::itemMarked(komorka);
}

// Closes the cell being edited and opens one at the given row and column, or at the current
// position when none is given. A column outside 1 to 4 returns false. A row outside the array
// returns true, though no new cell is opened, and by then the old one is already gone.
bool PrzegladarkaNotKsiegowych::otworzKomorke(const Wartosc& komorka) {
  lMark = true;
  // The previous cell is dropped before the target is checked, so two cells are never held at
  // once. It is destroyed only in status 1, but the reference is released either way.
  if (oKomorka) {
    if (oKomorka->status() == 1) oKomorka->destroy();
    oKomorka.reset();
  }
  // A missing or non-numeric part of the pair falls back to the current row or column.
  const long wiersz = komorka.jestTablica() ? el(komorka, 1).calkowitaLub(nPos) : nPos;
  const int kolumna = komorka.jestTablica() ? el(komorka, 2).calkowitaLub(colPos) : colPos;
  if (kolumna < 1 || kolumna > 4) return false;
  const long n = static_cast<long>(aArray.tablica().size());
  if (wiersz < 1 || wiersz > n) return true;
  nPos = wiersz;
  colPos = kolumna;
  const Wartosc w = aArray[static_cast<size_t>(wiersz)];
  // Decides below whether the amount and the description may be typed, since a row without text
  // would be discarded together with them.
  const bool bezTresci = PasywnaPrzegladarkaNotKsiegowych::pusty(w);
  const Wartosc k = Wartosc::tablica({Wartosc(wiersz), Wartosc(kolumna)});
  if (kolumna == 2) {
    auto c = Nowy<KomorkaTekstowa>(this, k, 100);
    c->create();
    c->UstawDana(Wartosc(T(el(w, 1))));
    // The return address is the row and the index within it, not the grid column: column 2 writes
    // to value 1, column 3 to value 2 and column 4 to value 3.
    c->ustawZwrot(wiersz, 1);
    oKomorka = c;
  } else if (kolumna == 4) {
    // No description before the text, as no amount.
    auto c = Nowy<KomorkaTekstowa>(this, k, 250);
    c->create();
    c->UstawDana(Wartosc(T(el(w, 3))));
    // Without text the cell is shown but closed, and it gets no return address, so nothing can be
    // written into the blank row through it.
    if (bezTresci) {
      c->editable = false;
      c->disable();
    } else {
      c->ustawZwrot(wiersz, 3);
    }
    oKomorka = c;
  } else {
    auto c = Nowy<KomorkaLiczby>(this, k);
    // One cell type serves both numeric columns: the position is set up with 3 and 0, the amount
    // with 10 and 2.
    c->Ustaw(kolumna == 1 ? 3 : 10, kolumna == 1 ? 0 : 2, kolumna != 1);
    c->create();
    if (kolumna == 3 && !bezTresci) {
      c->UstawDana(el(w, 2));
      c->ustawZwrot(wiersz, 2);
    } else {
      // No amount before the text; the position is never typed.
      if (kolumna == 1) c->UstawDana(Wartosc(static_cast<int>(wiersz)));
      c->editable = false;
      c->disable();
    }
    oKomorka = c;
  }
  oKomorka->nazwa = "Komórka";
  refreshAll();
  return true;
}

bool PrzegladarkaNotKsiegowych::klawisz(int kod) {
  // KlawiszPozycji has the first say, and is given otworzKomorke as its way of moving to another
  // cell. The base grid sees the key only if it was not handled there.
  return KlawiszPozycji(*this, kod, [this](const Wartosc& k) { otworzKomorke(k); }) || Przegladarka::klawisz(kod);
}

// ---------------------------------------------------------------- edit window

EdycjaNotyKsiegowej::EdycjaNotyKsiegowej() : OknoEdycji(nullptr, {720, 560}) {}

bool EdycjaNotyKsiegowej::Init(const std::string& tytul, ZrodloWierszyPtr obszar, long rekord, PrzegladarkaBazowa* p) {
  // The table name is set before the base Init, which is handed the null source.
  if (!obszar) cWewnetrznyZbior = "NKS";
  return OknoEdycji::Init(tytul, std::move(obszar), rekord, p);
}

void EdycjaNotyKsiegowej::TworzPola() {
  // Ten matches the ustawPole calls below and has to grow with them.
  rozmiarPol(10);
  Kontrolka* d = drawingArea();
  // Labels after the fields, so that a field is found by its label's text.
  std::vector<std::pair<Punkt, const char*>> napisy;
  // Labels are only collected here and created in one loop near the end of the method.
  auto napis = [&napisy](Punkt p, const char* t) { napisy.emplace_back(p, t); };
  auto nazwij = [](::Pole& p, const char* t) { p.nazwa = p.etykieta = t; };

  napis({10, 500}, "Numer");
  pNumer = Nowy<PoleNumeruNotyKsiegowej>(d, Punkt{100, 500}, Rozmiar{130, 20});
  pNumer->create(Wartosc(kPomocNumer));
  ustawPole(Numer, pNumer);

  napis({10, 470}, "Typ noty");
  pTyp = Nowy<PoleZwijane>(d, Punkt{100, 290}, Rozmiar{200, 200});
  nazwij(*pTyp, "Typ noty");
  pTyp->create(Wartosc("Wybierz typ noty księgowej"));
  pTyp->addItem("Nota uznaniowa", Wartosc(1));
  pTyp->addItem("Nota obciążeniowa", Wartosc(2));
  pTyp->UstawDana(Wartosc(1));
  // A type picked by the user also clears the due date, even when the new type allows one.
  // zmianaTypu alone would keep it for a "Nota obciążeniowa".
  pTyp->ustawSlot("itemSelected", zdarzenie("Nota księgowa: typ", [this] {
                    zmianaTypu();
                    pTermin->UstawDana(Wartosc(Data()));
                  }));
  ustawPole(TypNoty, pTyp);

  napis({10, 440}, "Data");
  pData = Nowy<PoleDaty>(d, Punkt{100, 440});
  nazwij(*pData, "Data");
  pData->create(Wartosc(kPomocDataNoty));
  pData->ustawSlot("dataZmieniona", zdarzenie("Nota księgowa: data", [this] { zmianaWaluty(true); }));
  ustawPole(DataNoty, pData);

  napis({10, 410}, "Termin płatności");
  pTermin = Nowy<PoleDaty>(d, Punkt{100, 410});
  nazwij(*pTermin, "Termin płatności");
  pTermin->create(Wartosc(kPomocTerminPlatnosci));
  pTermin->UstawDana(Wartosc(Data()));
  ustawPole(TerminPlatnosci, pTermin);
  auto wyczysc = Nowy<PrzyciskZIkona>(d, Punkt{215, 410}, Rozmiar{20, 20}, "", Wartosc(ikony::Anuluj));
  wyczysc->nazwa = "Wyczyść termin płatności";
  wyczysc->tabStop = true;
  wyczysc->helpLink = Wartosc("Naciśnij jeśli chcesz wyczyścić termin płatności");
  wyczysc->ustawSlot("activate", zdarzenie("Nota księgowa: termin", [this] { pTermin->UstawDana(Wartosc(Data())); }));
  wyczysc->create();

  napis({10, 380}, "Kontrahent");
  pKontrahent = Nowy<PoleKlienta>(d, Punkt{100, 380}, Rozmiar{180, 20});
  nazwij(*pKontrahent, "Kontrahent");
  pKontrahent->create(Wartosc(kPomocKontrahent));
  pKontrahent->wizytowka = true;
  pKontrahent->dlugaNazwa = PoleKlienta::DlugaNazwa::Pytaj;
  ustawPole(Kontrahent, pKontrahent);

  napis({10, 350}, "Konto");
  pKonto = Nowy<PoleKontaBankowego>(d, Punkt{100, 350}, Rozmiar{180, 20});
  nazwij(*pKonto, "Konto");
  pKonto->create();
  ustawPole(Konto, pKonto);

  napis({310, 500}, "Waluta");
  pWaluta = Nowy<PoleWaluty>(d, Punkt{350, 500}, Rozmiar{40, 20});
  nazwij(*pWaluta, "Waluta");
  pWaluta->create();
  // Selecting a currency fetches its rate; leaving the field only refreshes the state, so a rate
  // typed by hand is kept.
  pWaluta->ustawSlot("itemSelected", zdarzenie("Nota księgowa: waluta", [this] { zmianaWaluty(true); }));
  pWaluta->ustawSlot("killInputFocus", zdarzenie("Nota księgowa: waluta", [this] { zmianaWaluty(false); }));
  ustawPole(Waluta, pWaluta);

  napis({310, 470}, "Kurs");
  // Built after the currency and date fields because it is given both of them.
  pKurs = Nowy<PoleKursu>(d, Punkt{350, 470}, Rozmiar{60, 20}, Wartosc(ObiektPtr(pWaluta)), Wartosc(ObiektPtr(pData)));
  nazwij(*pKurs, "Kurs");
  pKurs->create();
  pKurs->disable();
  ustawPole(Kurs, pKurs);

  napis({420, 500}, "Uwagi");
  pUwagi = Nowy<PoleOpisu>(d, Punkt{460, 350}, Rozmiar{240, 170}, XDLLENGTH("NKS", "UWAGI"));
  nazwij(*pUwagi, "Uwagi");
  pUwagi->create(Wartosc(kPomocUwagi));
  ustawPole(Uwagi, pUwagi);

  oPrzegladarka = Nowy<PrzegladarkaNotKsiegowych>(d, Punkt{10, 75}, Rozmiar{700, 260});
  oPrzegladarka->nazwa = "Pozycje";
  oPrzegladarka->create();
  oPrzegladarka->ustawSlot("update", zdarzenie("Nota księgowa: pozycje", [this] { ObliczRazem(); }));

  napis({530, 45}, "Razem");
  pRazem = Nowy<PoleZlotowki>(d, Punkt{580, 45}, Rozmiar{100, 20});
  nazwij(*pRazem, "Razem");
  pRazem->create();
  pRazem->setSymbol("zł      ");
  pRazem->disable();
  ustawPole(Razem, pRazem);
  for (const auto& [p, t] : napisy) Nowy<Napis>(d, p, t)->create();
  // Applies the default type set earlier. It must wait until here, since it works on the account
  // and due date fields, which did not exist at that point.
  zmianaTypu();
}

void EdycjaNotyKsiegowej::WypelnijPola() {
  if (Rekord != 0 && WorkSpace) {
    KontekstZbioru k;
    WorkSpace->wybierz();
    wstawDane();
  } else {
    // A new note gets a proposed date and the next free number. A stored one takes its values from
    // the record instead.
    pData->UstawDana(Wartosc(DataNowejNoty()));
    kolejnyWolny();
  }
}

// Anything other than 2, a missing value included, counts as type 1, so callers need to handle
// just two cases.
int EdycjaNotyKsiegowej::typ() const { return pTyp->PobierzDana().calkowitaLub(1) == 2 ? 2 : 1; }

// Złoty is returned as an empty string, which the rest of the class uses as its test for the
// domestic currency.
std::string EdycjaNotyKsiegowej::waluta() const {
  std::string w = T(pWaluta->PobierzDana());
  return Waluta::krajowa(w) ? std::string() : w;
}

// Fills the window from the current record. A numeric argument changes only the month shown in the
// number, as a copy needs: a record of month 3 copied with 5 shows 5. The year shown is the
// accounting year.
bool EdycjaNotyKsiegowej::wstawDane(const Wartosc& miesiac) {
  KontekstZbioru k;
  const int numer = FieldGet("NUMER").calkowitaLub(0);
  const int m = miesiac.jestLiczba() ? miesiac.calkowitaLub(0) : FieldGet("MIESIAC").calkowitaLub(0);
  pNumer->ustawDana(Wartosc::tablica({Wartosc(RokKsiegowy()), Wartosc(m), Wartosc(numer)}));
  pData->UstawDana(FieldGet("DATA"));
  pUwagi->UstawDana(Wartosc(FieldGet("UWAGI").tekstLub("")));
  pKontrahent->UstawDana(Wartosc(T(FieldGet("NAZWA_SKR"))));
  pWaluta->UstawDana(Wartosc(T(FieldGet("WALUTA"))));
  pKurs->UstawDana(Wartosc(L(FieldGet("KURS"))));
  pKurs->ustawTabele(T(FieldGet("TABELA")));
  pKurs->ustawDateTabeli(FieldGet("TABELA_D").dataLub());
  // A record without a readable NOTA is taken as a "Nota uznaniowa", and so loses its account and
  // due date in zmianaTypu below.
  const bool uznaniowa = FieldGet("NOTA").logicznaLub(true);
  pTyp->UstawDana(Wartosc(uznaniowa ? 1 : 2));
  if (!uznaniowa) pTermin->UstawDana(Wartosc(FieldGet("TERMIN_P").dataLub()));
  pKonto->UstawDana(Wartosc(T(FieldGet("KONTO"))));
  const Liczba razem = L(FieldGet("RAZEM"));
  // The lines are the record's own, whatever month the copy takes.
  oPrzegladarka->aktualizuj(FieldGet("MIESIAC").calkowitaLub(0), numer);
  // Runs after the account was loaded, so the default account is proposed only when the record has
  // none.
  zmianaTypu();
  // Set once more after zmianaTypu, so that the record's own date is what remains in the field.
  if (!uznaniowa) pTermin->UstawDana(Wartosc(FieldGet("TERMIN_P").dataLub()));
  zmianaWaluty(false);
  // The stored total goes in last, so whatever the calls above did to the field, the window shows
  // the record's value.
  pRazem->UstawDana(Wartosc(razem));
  return true;
}

// A "Nota uznaniowa" has neither an account nor a due date, so both are emptied as well as closed.
// Closing alone would leave old values to be printed.
void EdycjaNotyKsiegowej::zmianaTypu() {
  if (typ() == 1) {
    pKonto->UstawDana(Wartosc(""));
    pKonto->disable();
    pTermin->UstawDana(Wartosc(Data()));
    pTermin->disable();
  } else {
    pKonto->enable();
    // The default is proposed only for an empty account, so one already chosen or loaded is not
    // replaced.
    if (pKonto->cKonto().empty()) pKonto->ustawDomyslne();
    pTermin->enable();
  }
}

// Sets the rate field and the symbol of the total to match the currency. The total is not
// recalculated, because the amounts are in the note's currency and only their symbol changes.
void EdycjaNotyKsiegowej::zmianaWaluty(bool pobierz) {
  const std::string w = waluta();
  if (pobierz) {
    if (!w.empty()) pKurs->pobierzZDniaPoprzedzajacego();
  } else if (w.empty()) {
    pKurs->UstawDana(Wartosc(Liczba(0)));
  }
  if (!w.empty()) {
    // A disabled currency field keeps the rate closed too. In złoty the rate is both closed and
    // set to zero.
    if (pWaluta->isEnabled()) pKurs->enable();
  } else {
    pKurs->disable();
    pKurs->UstawDana(Wartosc(Liczba(0)));
  }
  pRazem->setSymbol(w.empty() ? "zł" : w);
}

void EdycjaNotyKsiegowej::kolejnyWolny() { pNumer->kolejnyWolny(); }

// Leaves the filled rows followed by a single blank one, then totals them. The row count in
// PolaWypelnione depends on this having run after the last edit.
bool EdycjaNotyKsiegowej::ObliczRazem() {
  auto& a = oPrzegladarka->aArray.tablica();
  if (a.empty() || !PasywnaPrzegladarkaNotKsiegowych::pusty(a.back())) a.push_back(PasywnaPrzegladarkaNotKsiegowych::pustyWiersz());
  // Starts just before the last row and goes down, so the blank typing row is kept and erasing
  // does not disturb rows yet to be visited. With only one row the loop does not run.
  for (size_t i = a.size() - 1; i-- > 0;)
    if (PasywnaPrzegladarkaNotKsiegowych::pusty(a[i])) a.erase(a.begin() + static_cast<long>(i));
  // In the note's own currency: the rate plays no part in the total.
  Liczba suma(0);
  // Each amount is rounded before adding, just as it is rounded when saved, so the total equals
  // the sum of the stored lines. Two amounts of 10.004 give 10.00 + 10.00 = 20.00, where rounding
  // only the sum would give 20.01.
  for (const auto& w : a)
    if (!PasywnaPrzegladarkaNotKsiegowych::pusty(w)) suma = suma + Zaokraglij(L(el(w, 2)), 2);
  pRazem->UstawDana(Wartosc(suma));
  oPrzegladarka->refreshAll();
  return true;
}

// Stops at the first failure, reports it and points the user to the number or the grid. It changes
// no data, so it can be repeated after each correction.
bool EdycjaNotyKsiegowej::PolaWypelnione() {
  KontekstZbioru k;
  if (WorkSpace) WorkSpace->wybierz();
  const bool nowa = Rekord == 0;
  const int mZap = nowa ? 0 : FieldGet("MIESIAC").calkowitaLub(0), nZap = nowa ? 0 : FieldGet("NUMER").calkowitaLub(0);
  const int rok = pNumer->rok(), miesiac = pNumer->miesiac(), numer = pNumer->numer();
  if (numer < 1 || numer > 99999) {
    NieprawidlowePole("Numer noty księgowej musi być liczbą całkowitą od 1 do 99999", Numer);
    return false;
  }
  // The month is checked only when the number has a month part.
  if (pNumer->oMiesiac && (miesiac < 1 || miesiac > 12)) {
    NieprawidlowePole("Miesiąc w numerze noty księgowej musi być liczbą od 1 do 12", Numer);
    return false;
  }
  // An unchanged number is not tested, because the note's own record would make it look taken.
  // Number 7 of month 3 moved to month 4 is tested as 7 in month 4.
  const bool inny = nowa || rok != RokKsiegowy() || miesiac != mZap || numer != nZap;
  if (inny && !NumeracjaNotKsiegowych().wolny(rok, miesiac, numer)) {
    NieprawidlowePole("Dokument z takim numerem już istnieje", Numer);
    return false;
  }
  // The last row is the blank one for typing, so a single row means there are no lines.
  if (oPrzegladarka->aArray.tablica().size() <= 1) {
    Niepowodzenie("Proszę wprowadzić przynajmniej jedną pozycję");
    oPrzegladarka->setInputFocus();
    return false;
  }
  if (L(pRazem->PobierzDana()).zero()) {
    Niepowodzenie("Wartość noty księgowej nie może być zerowa");
    oPrzegladarka->setInputFocus();
    return false;
  }
  return true;
}

// The header and its lines are saved whole or not at all.
bool EdycjaNotyKsiegowej::ZapiszZmiany() {
  if (!WorkSpace) return false;
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (Rekord > 0) WorkSpace->idzDoRekordu(Rekord);
  // Kept before the header is overwritten, because the old lines can be found only under the old
  // month and number.
  const int mStary = FieldGet("MIESIAC").calkowitaLub(0), nStary = FieldGet("NUMER").calkowitaLub(0);
  const int rok = RokKsiegowy(), miesiac = pNumer->miesiac(), numer = pNumer->numer();
  const bool uznaniowa = typ() == 1;
  // Collects what ZapiszNaglowekZPozycjami needs to run the save. The callbacks refer to local
  // variables, so they must not be kept beyond this call.
  ZapisNaglowkaZPozycjami z;
  z.dokumentu = "noty księgowej";
  z.numerZapisany = FunkcjeKsiegowe::pelenNumerNotyKsiegowej(rok, mStary, nStary);
  z.numerZmieniony = miesiac != mStary || numer != nStary;
  z.numerWolny = [&] { return NumeracjaNotKsiegowych().wolny(rok, miesiac, numer); };
  z.naglowek = [&] {
    FieldPut("NUMER", Wartosc(numer));
    FieldPut("MIESIAC", Wartosc(miesiac));
    FieldPut("DATA", pData->PobierzDana());
    // The type decides what is stored: for a "Nota uznaniowa" the due date, and below it the
    // account, are written empty whatever the fields contain.
    FieldPut("TERMIN_P", Wartosc(uznaniowa ? Data() : pTermin->PobierzDana().dataLub()));
    FieldPut("NAZWA_SKR", Wartosc(T(pKontrahent->PobierzDana())));
    FieldPut("UWAGI", Wartosc(T(pUwagi->PobierzDana())));
    FieldPut("RAZEM", Wartosc(L(pRazem->PobierzDana())));
    FieldPut("WALUTA", Wartosc(waluta()));
    FieldPut("KURS", Wartosc(waluta().empty() ? Liczba(0) : L(pKurs->PobierzDana())));
    FieldPut("TABELA", Wartosc(waluta().empty() ? std::string() : AllTrim(pKurs->pobierzTabele())));
    FieldPut("TABELA_D", Wartosc(waluta().empty() ? Data() : pKurs->pobierzDateTabeli()));
    FieldPut("KONTO", Wartosc(uznaniowa ? std::string() : pKonto->cKonto()));
    FieldPut("NOTA", Wartosc(uznaniowa));
  };
  z.pozycje = [&] {
    // The old lines are removed under the old number and the whole grid is written under the new
    // one, so edited, deleted and renumbered lines need no separate handling. A fresh record, with
    // old number zero, has none to remove.
    if (nStary != 0) XQLDELETE(kLinie, {Wartosc(rok), Wartosc(mStary), Wartosc(nStary)});
    KontekstZbioru l;
    OTWORZZBIOR("NKST");
    for (const auto& w : oPrzegladarka->aArray.tablica()) {
      if (PasywnaPrzegladarkaNotKsiegowych::pusty(w)) continue;
      // Throwing is the callback's only way to report failure, as it returns nothing.
      if (!RECAPPEND()) throw BladWykonania("nie można dopisać pozycji noty księgowej.");
      FieldPut("NUMER", Wartosc(numer));
      FieldPut("MIESIAC", Wartosc(miesiac));
      FieldPut("NAZWA", Wartosc(T(el(w, 1))));
      FieldPut("OPIS", Wartosc(T(el(w, 3))));
      // The same rounding as in ObliczRazem, which keeps RAZEM equal to the sum of these values.
      FieldPut("CENA", Wartosc(Zaokraglij(L(el(w, 2)), 2)));
      RECUNLOCK();
    }
    DbCommit();
    ZamknijZbior();
  };
  // A record appended by this save has no number yet.
  return ZapiszNaglowekZPozycjami(*this, nStary == 0, z);
}

// Eleven values in a fixed order that the reader depends on: number, type name, date, due date,
// customer, account, currency, rate, remarks, total and, as a nested pair, the descriptions of the
// two parties.
Wartosc EdycjaNotyKsiegowej::naglowekWydruku() const {
  return Wartosc::tablica({Wartosc(FunkcjeKsiegowe::pelenNumerNotyKsiegowej(pNumer->rok(), pNumer->miesiac(), pNumer->numer())),
                           Wartosc(typ() == 1 ? "Nota uznaniowa" : "Nota obciążeniowa"), pData->PobierzDana(), pTermin->PobierzDana(),
                           Wartosc(T(pKontrahent->PobierzDana())), Wartosc(pKonto->cKonto()), Wartosc(waluta()), Wartosc(L(pKurs->PobierzDana())),
                           Wartosc(T(pUwagi->PobierzDana())), Wartosc(L(pRazem->PobierzDana())), StronyNotyKsiegowej(T(pKontrahent->PobierzDana()))});
}

Wartosc StronyNotyKsiegowej(const std::string& kontrahent) {
  // The company comes first and the customer second.
  return Wartosc::tablica({Wartosc(StronaFirmy().opis()), Wartosc(StronaKontrahenta(kontrahent).opis())});
}

// Gives text, description and amount for each line, so the last two are swapped compared with the
// grid's rows. The blank typing row is skipped.
Wartosc EdycjaNotyKsiegowej::pozycjeWydruku() const {
  Wartosc p = Wartosc::nowaTablica();
  for (const auto& w : oPrzegladarka->aArray.tablica())
    if (!PasywnaPrzegladarkaNotKsiegowych::pusty(w)) p.tablica().push_back(Wartosc::tablica({Wartosc(T(el(w, 1))), Wartosc(T(el(w, 3))), el(w, 2)}));
  return p;
}

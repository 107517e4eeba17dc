// The edit window of one internal document, its view and its print variant.
#include "DowodyWewnetrzne.h"
#include "DokumentZPozycjami.h"
#include "NumeracjaDokumentow.h"
#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/Kursy.h"
#include "ksiegi/Skroty.h"

namespace {
// Columns count from 1, so a row of four values accepts 1 to 4. Something that is not an array, or
// a row too short for the column, gives an empty value instead of an out-of-range read.
Wartosc el(const Wartosc& w, size_t i) { return w.jestTablica() && w.tablica().size() >= i ? w[i] : Wartosc(); }
// The name alone decides whether a row counts as a line. A row with a quantity and a price but
// only spaces for a name is treated as blank: it is left out of the total, the save and the
// printout.
bool bezNazwy(const Wartosc& w) { return AllTrim(el(w, 1).tekstLub("")).empty(); }
using skroty::T;
using skroty::L;
}  // namespace

std::string NumerDowodu(int rok, int miesiac, int numer) {
  return FunkcjeKsiegowe::pelenNumerDowoduWewnetrznego(rok, miesiac, numer, false);
}

// nRok starts as the accounting year and may be changed by ustawRok. It chooses the year whose
// lines are compared, deleted and written, so it has to be right before the document is loaded or
// saved.
EdycjaDowoduWewnetrznego::EdycjaDowoduWewnetrznego() : OknoEdycji(nullptr, {720, 430}), nRok(RokKsiegowy()) {}

bool EdycjaDowoduWewnetrznego::Init(const std::string& tytul, ZrodloWierszyPtr obszar, long rekord, PrzegladarkaBazowa* p) {
  // With no row source handed in, the window names its own table. This comes before the base Init,
  // which then receives the null source.
  if (!obszar) cWewnetrznyZbior = "DW";
  return OknoEdycji::Init(tytul, std::move(obszar), rekord, p);
}

void EdycjaDowoduWewnetrznego::ustawRok(int rok) {
  nRok = rok;
  // The number field exists only once TworzPola has run. Before that the year is just kept in nRok
  // and TworzPola copies it into the field, so this method may be called on either side of the
  // building.
  if (pNumer) pNumer->ustawRok(rok);
}

void EdycjaDowoduWewnetrznego::TworzPola() {
  // Six is the number of ustawPole calls below. Another registered field needs a larger size here.
  rozmiarPol(6);
  Kontrolka* d = drawingArea();
  auto napis = [d](Punkt p, const char* t) { Nowy<Napis>(d, p, t)->create(); };
  pNumer = Nowy<PoleNumeruDowoduWewnetrznego>(d, Punkt{80, 370}, Rozmiar{130, 20});
  // The year is handed over before create, so the number field is built for the document's year
  // even when that is not the accounting year.
  pNumer->nRok = nRok;
  pNumer->create(Wartosc(kPomocNumer));
  napis({10, 370}, "Numer");
  ustawPole(Numer, pNumer);

  pData = Nowy<PoleDaty>(d, Punkt{80, 340});
  pData->nazwa = pData->etykieta = "Data";
  pData->create(Wartosc(kPomocDataDowodu));
  napis({10, 340}, "Data");
  // A different date calls for a different rate, hence the fetch. For a document in złoty the same
  // call only keeps the rate at zero.
  pData->ustawSlot("dataZmieniona", zdarzenie("Dowód wewnętrzny: data", [this] { zmianaWaluty(true); }));
  // A new document starts inside the accounting month.
  const Data od = PIERWSZYDZIENMIESIACA(RokKsiegowy(), MiesiacKsiegowy()), doDnia = OSTATNIDZIENMIESIACA(RokKsiegowy(), MiesiacKsiegowy());
  Data dzien = pData->PobierzDana().dataLub();
  // With March as the accounting month, an empty date or 10 February becomes 1 March, 5 April
  // becomes 31 March, and 12 March stays. For a saved record WstawDane later replaces the result
  // with the stored date.
  pData->UstawDana(Wartosc(dzien.pusta() || dzien < od ? od : dzien > doDnia ? doDnia : dzien));
  ustawPole(DataDowodu, pData);

  pWaluta = Nowy<PoleWaluty>(d, Punkt{280, 370}, Rozmiar{40, 20});
  pWaluta->nazwa = pWaluta->etykieta = "Waluta";
  pWaluta->create();
  napis({240, 370}, "Waluta");
  // Choosing a currency fetches its rate, while merely leaving the field does not. Otherwise a
  // rate typed by hand would be overwritten each time the focus passed through.
  pWaluta->ustawSlot("itemSelected", zdarzenie("Dowód wewnętrzny: waluta", [this] { zmianaWaluty(true); }));
  pWaluta->ustawSlot("killInputFocus", zdarzenie("Dowód wewnętrzny: waluta", [this] { zmianaWaluty(false); }));
  ustawPole(Waluta, pWaluta);

  // The rate field is given the currency and date fields themselves, so both must be created
  // before it. It starts disabled, and zmianaWaluty opens it for a foreign currency.
  pKurs = Nowy<PoleKursu>(d, Punkt{280, 340}, Rozmiar{60, 20}, Wartosc(ObiektPtr(pWaluta)), Wartosc(ObiektPtr(pData)));
  pKurs->nazwa = pKurs->etykieta = "Kurs";
  pKurs->create();
  napis({240, 340}, "Kurs");
  pKurs->disable();
  pKurs->ustawSlot("bZmiana", zdarzenie("Dowód wewnętrzny: kurs", [this] { zmianaKursu(); }));
  ustawPole(Kurs, pKurs);

  pUwagi = Nowy<PoleOpisu>(d, Punkt{390, 340}, Rozmiar{310, 50}, XDLLENGTH("DW", "UWAGI"));
  pUwagi->nazwa = pUwagi->etykieta = "Uwagi";
  pUwagi->create(Wartosc(kPomocUwagi));
  napis({350, 370}, "Uwagi");
  ustawPole(Uwagi, pUwagi);

  // lPodglad is read once, here, so a derived window must set it before calling this method. The
  // passive grid serves viewing, the other one editing.
  if (lPodglad)
    oPrzegladarka = Nowy<PasywnaPrzegladarkaDowodowWewnetrznych>(d, Punkt{10, 75}, Rozmiar{700, 250});
  else
    oPrzegladarka = Nowy<PrzegladarkaDowodowWewnetrznych>(d, Punkt{10, 75}, Rozmiar{700, 250});
  oPrzegladarka->nazwa = "Pozycje";
  oPrzegladarka->create();
  // A change in the grid leads to ObliczRazem, which both tidies the rows and renews the total.
  oPrzegladarka->ustawSlot("update", zdarzenie("Dowód wewnętrzny: pozycje", [this] { ObliczRazem(); }));

  pRazem = Nowy<PoleZlotowki>(d, Punkt{580, 45}, Rozmiar{100, 20});
  pRazem->nazwa = pRazem->etykieta = "Razem";
  pRazem->create();
  // The total is worked out from the lines and is never typed.
  pRazem->disable();
  napis({530, 45}, "Razem");
  ustawPole(Razem, pRazem);

  pDrukuj = Nowy<PrzyciskZIkona>(d, Punkt{}, Rozmiar{100, 25}, "Drukuj", Wartosc(ikony::Drukuj));
  pDrukuj->helpLink = Wartosc(kPomocDrukuj);
  pDrukuj->skrotKlawiszowy = klawisz::F(5);
  pDrukuj->ustawSlot("activate", zdarzenie("Dowód wewnętrzny: Drukuj", [this] { drukuj(); }));
  pDrukuj->create();
  Przyciski.push_back(pDrukuj);
  organizujPrzyciski();
}

void EdycjaDowoduWewnetrznego::WypelnijPola() {
  // A new document gets nothing here: it keeps the values that TworzPola and the fields themselves
  // started with.
  if (Rekord != 0 && WorkSpace) {
    KontekstZbioru k;
    WorkSpace->wybierz();
    WstawDane();
  }
}

// Fills the window from the current record of the selected table. A numeric argument replaces only
// the month shown in the number, as a copy into another month needs. With a record of month 3 and
// an argument of 5 the field shows 5, while the lines are still read under month 3.
void EdycjaDowoduWewnetrznego::WstawDane(const Wartosc& miesiac) {
  const int mRekordu = FieldGet("MIESIAC").calkowitaLub(0), nRekordu = FieldGet("NUMER").calkowitaLub(0);
  // The lines are the record's own: of its year, also when a clone goes into another one.
  const int rRekordu = PoleIstnieje("ROK") && FieldGet("ROK").calkowitaLub(0) > 0 ? FieldGet("ROK").calkowitaLub(0) : nRok;
  pNumer->ustawNumer(nRekordu);
  pNumer->ustawMiesiac(miesiac.jestLiczba() ? miesiac.calkowitaLub(0) : mRekordu);
  pData->UstawDana(FieldGet("DATA"));
  pUwagi->UstawDana(Wartosc(FieldGet("UWAGI").tekstLub("")));
  pRazem->UstawDana(Wartosc(L(FieldGet("RAZEM"))));
  pWaluta->UstawDana(Wartosc(T(FieldGet("WALUTA"))));
  pKurs->UstawDana(Wartosc(L(FieldGet("KURS"))));
  pKurs->ustawTabele(FieldGet("TABELA").tekstLub(""));
  pKurs->ustawDateTabeli(FieldGet("TABELA_D").dataLub());
  oPrzegladarka->aktualizuj(rRekordu, Wartosc(mRekordu), Wartosc(nRekordu), !lPodglad);
  // False keeps the stored rate: the currency is passed to the grid and the rate field opened or
  // closed, but no new rate is fetched.
  zmianaWaluty(false);
  zmianaKursu();
  // When the number is not open for editing, the stored RAZEM set above stays in place and the
  // grid gets no extra blank row, both of which ObliczRazem would change.
  if (pNumer->numerWlaczony()) ObliczRazem();
}

// An empty result means the domestic currency, whether the field is blank or holds its code. The
// rest of the class tests for złoty by this emptiness alone.
std::string EdycjaDowoduWewnetrznego::waluta() const {
  std::string w = T(pWaluta->PobierzDana());
  return Waluta::krajowa(w) ? std::string() : w;
}
Liczba EdycjaDowoduWewnetrznego::kurs() const { return L(pKurs->PobierzDana()); }

// Brings the grid to its normal shape, filled rows followed by exactly one blank row for typing,
// and then totals it in złoty. PolaWypelnione and SaZmiany count rows on the strength of that
// shape.
bool EdycjaDowoduWewnetrznego::ObliczRazem() {
  auto& a = oPrzegladarka->aArray.tablica();
  if (a.empty() || !bezNazwy(a.back())) a.push_back(PasywnaPrzegladarkaDowodowWewnetrznych::pustyWiersz());
  // The scan starts at the last row but one, so the closing blank row survives: with four rows the
  // indexes visited are 2, 1 and 0. Going backwards, an erase does not shift rows still to be
  // checked. The line above ensures at least one row, without which size() - 1 would wrap around.
  for (size_t i = a.size() - 1; i-- > 0;)
    if (bezNazwy(a[i])) a.erase(a.begin() + static_cast<long>(i));
  // wartoscPLN is asked of the grid, which was given the currency and rate by zmianaWaluty and
  // zmianaKursu. Those must have run before the sum is taken.
  Liczba suma(0);
  for (const auto& w : a)
    if (!bezNazwy(w)) suma = suma + oPrzegladarka->wartoscPLN(w);
  pRazem->UstawDana(Wartosc(suma));
  oPrzegladarka->refreshAll();
  return true;
}

// Brings the grid, the rate field and the total into line with the currency now chosen. The grid
// learns the currency first, since zmianaKursu at the end recalculates with it. For złoty the rate
// ends as zero and closed, whatever the argument.
void EdycjaDowoduWewnetrznego::zmianaWaluty(bool pobierz) {
  oPrzegladarka->waluta(Wartosc(waluta()));
  if (pobierz) {
    if (!waluta().empty()) pKurs->pobierzZDniaPoprzedzajacego();
  } else if (waluta().empty()) {
    pKurs->UstawDana(Wartosc(Liczba(0)));
  }
  if (!waluta().empty()) {
    // The rate is opened only if the currency itself can be edited, so a window whose fields were
    // disabled for viewing does not get an editable rate when its record is loaded.
    if (pWaluta->isEnabled()) pKurs->enable();
  } else {
    pKurs->disable();
    pKurs->UstawDana(Wartosc(Liczba(0)));
  }
  zmianaKursu();
}

void EdycjaDowoduWewnetrznego::zmianaKursu() {
  oPrzegladarka->kurs(Wartosc(kurs()));
  if (pNumer->numerWlaczony()) ObliczRazem();
  oPrzegladarka->refreshAll();
}

void EdycjaDowoduWewnetrznego::kolejnyWolny() { pNumer->kolejnyWolny(); }

// Compares the window with the stored record, cheapest checks first: the header fields, then the
// lines read from the table. Any single difference is enough.
bool EdycjaDowoduWewnetrznego::SaZmiany() {
  KontekstZbioru k;
  auto& a = oPrzegladarka->aArray.tablica();
  // A new document counts as changed once it has a line besides the blank row, some remarks or a
  // foreign currency. The date and the number do not count, as they may be filled in without the
  // user.
  if (Rekord == 0 || !WorkSpace)
    return a.size() > 1 || !T(pUwagi->PobierzDana()).empty() || !waluta().empty();
  WorkSpace->wybierz();
  if (pNumer->numer() != FieldGet("NUMER").calkowitaLub(0)) return true;
  if (pNumer->miesiac() != FieldGet("MIESIAC").calkowitaLub(0)) return true;
  if (pData->PobierzDana().dataLub() != FieldGet("DATA").dataLub()) return true;
  if (T(pUwagi->PobierzDana()) != T(FieldGet("UWAGI"))) return true;
  if (AllTrim(pKurs->pobierzTabele()) != T(FieldGet("TABELA"))) return true;
  if (pKurs->pobierzDateTabeli() != FieldGet("TABELA_D").dataLub()) return true;
  if (L(pRazem->PobierzDana()) != L(FieldGet("RAZEM"))) return true;
  if (waluta() != T(FieldGet("WALUTA"))) return true;
  if (kurs() != L(FieldGet("KURS"))) return true;
  Wartosc zapisane = PasywnaPrzegladarkaDowodowWewnetrznych::odczytajTabele(nRok, FieldGet("MIESIAC").calkowitaLub(0), FieldGet("NUMER").calkowitaLub(0), true);
  const auto& z = zapisane.tablica();
  // The grid's array includes its closing blank row, so the sizes agree only if the table read
  // above carries one too.
  if (z.size() != a.size()) return true;
  // Rows are compared by position on name, quantity, unit and price, so swapping two lines also
  // counts as a change.
  for (size_t i = 0; i < a.size(); ++i)
    if (T(el(a[i], 1)) != T(el(z[i], 1)) || L(el(a[i], 2)) != L(el(z[i], 2)) || T(el(a[i], 3)) != T(el(z[i], 3)) ||
        L(el(a[i], 4)) != L(el(z[i], 4)))
      return true;
  return false;
}

// The checks run in order and the first failure reports itself, points to its field or the grid,
// and ends the test. The later ones rely on the total and the rows as ObliczRazem left them.
bool EdycjaDowoduWewnetrznego::PolaWypelnione() {
  KontekstZbioru k;
  if (WorkSpace) WorkSpace->wybierz();
  const bool nowy = Rekord == 0;
  // A new document has no stored number, so zeros are used instead of whatever the current record
  // holds.
  const int mZap = nowy ? 0 : FieldGet("MIESIAC").calkowitaLub(0), nZap = nowy ? 0 : FieldGet("NUMER").calkowitaLub(0);
  const int rok = pNumer->rok(), miesiac = pNumer->miesiac(), numer = pNumer->numer();
  if (numer < 1 || numer > 99999) {
    NieprawidlowePole("Numer dowodu wewnętrznego musi być liczbą całkowitą od 1 do 99999", Numer);
    return false;
  }
  if (pNumer->oMiesiac && (miesiac < 1 || miesiac > 12)) {
    NieprawidlowePole("Miesiąc w numerze dowodu wewnętrznego musi być liczbą od 1 do 12", Numer);
    return false;
  }
  // A saved document that keeps its number must skip the test for a free one, since its own record
  // already occupies that number.
  const bool inny = nowy || rok != nRok || miesiac != mZap || numer != nZap;
  if (inny && !NumeracjaDowodowWewnetrznych().wolny(rok, miesiac, numer)) {
    NieprawidlowePole("Dokument z takim numerem już istnieje", Numer);
    return false;
  }
  if (pData->PobierzDana().dataLub().pusta()) {
    NieprawidlowePole("Data dowodu wewnętrznego nie została wypełniona", DataDowodu);
    return false;
  }
  // One row is just the blank row for typing, so a document needs at least two rows here to have a
  // line.
  if (oPrzegladarka->aArray.tablica().size() <= 1) {
    Niepowodzenie("Proszę wprowadzić przynajmniej jedną pozycję");
    oPrzegladarka->setInputFocus();
    return false;
  }
  // Amounts in a currency are never taken for złoty.
  if (!waluta().empty() && kurs() <= Liczba(0)) {
    NieprawidlowePole("Podaj kurs waluty " + waluta() + " – bez kursu wartości dowodu nie można przeliczyć na złote", Kurs);
    return false;
  }
  // Lines may exist and still add up to nothing, so counting rows is not enough.
  if (L(pRazem->PobierzDana()).zero()) {
    Niepowodzenie("Wartość dowodu wewnętrznego nie może być zerowa");
    oPrzegladarka->setInputFocus();
    return false;
  }
  return true;
}

void EdycjaDowoduWewnetrznego::recAppend() {
  OknoEdycji::recAppend();
  // The framework stamps the accounting year; the document is of its own.
  if (Rekord != 0 && WorkSpace) {
    const int i = WorkSpace->indeksPola("ROK");
    if (i >= 0) WorkSpace->ustawPole(i, Wartosc(nRok));
  }
}

// The header and its lines are saved whole or not at all.
bool EdycjaDowoduWewnetrznego::ZapiszZmiany() {
  if (!WorkSpace) return false;
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (Rekord > 0) WorkSpace->idzDoRekordu(Rekord);
  // The old month and number are read before the header is written. Afterwards the record holds
  // the new ones, and the old lines could no longer be found for deletion.
  const int mStary = FieldGet("MIESIAC").calkowitaLub(0), nStary = FieldGet("NUMER").calkowitaLub(0);
  const int miesiac = pNumer->miesiac(), numer = pNumer->numer();
  // The save is described as callbacks and run by ZapiszNaglowekZPozycjami. They capture local
  // variables by reference, so they may be used only until this method returns.
  ZapisNaglowkaZPozycjami z;
  z.dokumentu = "dowodu wewnętrznego";
  z.numerZapisany = NumerDowodu(nRok, mStary, nStary);
  z.numerZmieniony = miesiac != mStary || numer != nStary;
  // Passed as a call and not as a result, so the answer reflects the table at the moment it is
  // asked.
  z.numerWolny = [&] { return NumeracjaDowodowWewnetrznych().wolny(nRok, miesiac, numer); };
  z.naglowek = [&] {
    FieldPut("NUMER", Wartosc(numer));
    FieldPut("MIESIAC", Wartosc(miesiac));
    FieldPut("DATA", pData->PobierzDana());
    FieldPut("UWAGI", Wartosc(T(pUwagi->PobierzDana())));
    FieldPut("RAZEM", Wartosc(L(pRazem->PobierzDana())));
    FieldPut("WALUTA", Wartosc(waluta()));
    // For złoty the rate, its table and the table's date are stored empty, whatever the rate field
    // still remembers from an earlier currency.
    FieldPut("KURS", Wartosc(waluta().empty() ? Liczba(0) : kurs()));
    FieldPut("TABELA", Wartosc(waluta().empty() ? std::string() : AllTrim(pKurs->pobierzTabele())));
    FieldPut("TABELA_D", Wartosc(waluta().empty() ? Data() : pKurs->pobierzDateTabeli()));
  };
  z.pozycje = [&] {
    // Lines are replaced, not updated. When number 12 of month 3 becomes 15 of month 4, the rows
    // under 3 and 12 are deleted and all the grid's rows are added under 4 and 15. An old number
    // of zero marks a fresh record, which has no lines to remove.
    if (nStary != 0) XQLDELETE("FROM DWT WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}", {Wartosc(nRok), Wartosc(mStary), Wartosc(nStary)});
    KontekstZbioru l;
    // The accounting year's table opens by its bare name, another year's by its path in that
    // year's directory.
    OTWORZZBIOR(nRok == RokKsiegowy() ? std::string("DWT") : (Host().katalogRoku(nRok) / "DWT").string());
    for (const auto& w : oPrzegladarka->aArray.tablica()) {
      if (bezNazwy(w)) continue;
      // The callback returns nothing, so a failed append is reported by throwing. Carrying on
      // would leave a header whose total does not match its lines.
      if (!RECAPPEND()) throw BladWykonania("nie można dopisać pozycji dowodu wewnętrznego.");
      if (PoleIstnieje("ROK")) FieldPut("ROK", Wartosc(nRok));
      FieldPut("NUMER", Wartosc(numer));
      FieldPut("MIESIAC", Wartosc(miesiac));
      FieldPut("NAZWA", Wartosc(T(el(w, 1))));
      FieldPut("ILOSC", Wartosc(L(el(w, 2))));
      FieldPut("JM", Wartosc(T(el(w, 3))));
      FieldPut("CENA", Wartosc(L(el(w, 4))));
      RECUNLOCK();
    }
    DbCommit();
    ZamknijZbior();
  };
  // A record appended by this save has no number yet.
  if (!ZapiszNaglowekZPozycjami(*this, nStary == 0, z)) return false;
  // Posting is offered only for a document of the accounting year. One saved into another year
  // just gets a notice naming that year.
  if (nRok == RokKsiegowy()) {
    if (Pytanie("Czy chcesz teraz zaksięgować dowód wewnętrzny?")) KsiegowanieDowoduWewnetrznego(WorkSpace);
  } else {
    Powiadomienie("Dowód wewnętrzny został utworzony w " + std::to_string(nRok) + " roku");
  }
  // These questions come after a successful save, so answering no does not undo it and the method
  // still returns true.
  if (Pytanie("Czy chcesz teraz wydrukować dowód wewnętrzny?")) drukuj();
  return true;
}

// Eight values whose order is the contract with the reader: number, date, remarks, currency, rate,
// rate table, table date and total. They come from the fields, not from the stored record.
Wartosc EdycjaDowoduWewnetrznego::naglowekWydruku() const {
  return Wartosc::tablica({Wartosc(NumerDowodu(pNumer->rok(), pNumer->miesiac(), pNumer->numer())), pData->PobierzDana(),
                           Wartosc(T(pUwagi->PobierzDana())), Wartosc(waluta()), Wartosc(kurs()), Wartosc(AllTrim(pKurs->pobierzTabele())),
                           Wartosc(pKurs->pobierzDateTabeli()), Wartosc(L(pRazem->PobierzDana()))});
}

// Each printed line holds name, quantity, unit, price, the value worked out from the row alone,
// and the value in złoty. The blank typing row is left out.
Wartosc EdycjaDowoduWewnetrznego::pozycjeWydruku() const {
  Wartosc p = Wartosc::nowaTablica();
  for (const auto& w : oPrzegladarka->aArray.tablica())
    if (!bezNazwy(w))
      p.tablica().push_back(Wartosc::tablica({Wartosc(T(el(w, 1))), Wartosc(L(el(w, 2))), Wartosc(T(el(w, 3))), Wartosc(L(el(w, 4))),
                                              Wartosc(PasywnaPrzegladarkaDowodowWewnetrznych::wartosc(w)), Wartosc(oPrzegladarka->wartoscPLN(w))}));
  return p;
}

void EdycjaDowoduWewnetrznego::drukuj() { DRUKUJDOWODWEWNETRZNY(Wartosc(self())); }

// ---------------------------------------------------------------- view and print

void PodgladDowoduWewnetrznego::TworzPola() {
  // The flag has to be set first, because the base method chooses the grid by it.
  lPodglad = true;
  EdycjaDowoduWewnetrznego::TworzPola();
  // The fields are closed by their range of indexes, Numer to Kurs. A field added outside that
  // range would stay open, and an index with no control is skipped.
  for (int i = Numer; i <= Kurs; ++i)
    if (Kontrolka* p = Pole(i)) p->disable();
}

void WydrukDowoduWewnetrznego::TworzPola() {
  lUkryj = true;
  PodgladDowoduWewnetrznego::TworzPola();
}

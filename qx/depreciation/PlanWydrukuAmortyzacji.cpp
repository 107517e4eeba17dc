/*
 * Builds a browser window over the stored monthly write-offs and keeps its shown month, title,
 * marked button and SQL filter in step. Filtruj is the one place where the month and the user's
 * conditions meet: the month buttons, otworz and the filter dialog lead there, and it leaves the
 * month in WybranyMiesiac for the tax-cost and posting methods. KUP works out the tax-cost part of
 * one write-off, sumaKUP adds it over the rows the filter left, and Ksieguj turns that sum into an
 * entry editor the user still has to accept. The registration at the end makes the window callable
 * by name.
 */
#include "PlanWydrukuAmortyzacji.h"

#include <algorithm>

#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "qx/documents/KsiegowanieSrodkowTrwalych.h"
#include "ksiegi/lists/PasekMiesiecy.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/FunkcjeAmortyzacji.h"
#include "platform/firma/OpcjeProgramu.h"
#include "qx/SrodkiTrwale.h"
#include "ProtokolPlanow.h"

namespace {
// Help topics.
constexpr int kPomocMiesiacaZestawienia = 195;
constexpr int kPomocFiltrowZestawienia = 559;
constexpr int kPomocDrukowaniaZestawienia = 564;
constexpr int kPomocKsiegowaniaZestawienia = 565;

}  // namespace

PlanWydrukuAmortyzacji::PlanWydrukuAmortyzacji(Kontrolka* wlasciciel) : PlanSrodkowQx(wlasciciel) {}

// Columns, month bar and buttons are built first and the month is set last, because ustawMiesiac
// filters the rows, colours the buttons and refreshes the browser. A false from the base class
// stops the work before anything is added.
bool PlanWydrukuAmortyzacji::init(bool pokaz) {
  // The month bar takes the 52 points above the browser.
  if (!PlanSrodkowQx::init({795, 500}, kTytul, "AMORTYZ", 52)) return false;
  // The filter state must be clean before ustawMiesiac runs below, since Filtruj copies
  // UstawionyFiltr into its first query.
  Filtr = FiltrZestawieniaAmortyzacji::domyslne();
  ZaznaczonyFiltr.assign(4, false);
  UstawionyFiltr = {};
  auto& p = *Przegladarka_;
  p.Wiersze = 3;
  const std::string cr = "\r";
  auto zr = WorkSpace;
  p.addColumn(liczbaPorzadkowa(4), 4, "Lp", "N");
  p.addColumn(pole("NR_INWEN", true), 20, "Numer" + cr + "inwentarzowy", "C");
  p.addColumn(pole("GR_RODZ", true), 10, "Symbol" + cr + "klasyfikacji", "C");
  p.addColumn(pole("NAZWA", true), 50, "Nazwa środka trwałego lub" + cr + "wartości niematerialnej i prawnej", "C");
  p.addColumn(pole("WART_INWEN"), 13, "Wartość" + cr + "początkowa", "Z")->kolumnaSumowana = true;
  p.addColumn(pole("UMORZENIE"), 13, "Dotychczasowe" + cr + "umorzenie", "Z")->kolumnaSumowana = true;
  p.addColumn(pole("WARTOSC"), 13, "Odpis" + cr + "amortyzacyjny", "Z")->kolumnaSumowana = true;
  // Under the lump sum depreciation is no tax cost (art. 8 ust. 1 ustawy o
  // zryczałtowanym podatku dochodowym taxes revenue): no column of it.
  if (!UstawieniaFirmyRoku::wczytaj().ryczalt) {
    // The value is computed per row, not read from a column, so it follows the card as it stands
    // now. At the end of the set the block gives an empty value instead of asking KUP about a row
    // that isn't there.
    p.addColumn(UtworzBlok([this, zr](Argumenty) {
                  if (zr->eof()) return Wartosc();
                  const Liczba v = KUP(AllTrim(zr->wartoscPola("NR_INWEN").tekstLub("")), zr->wartoscPola("WARTOSC").liczbaLub(Liczba(0)),
                                       zr->wartoscPola("MSC_AMO").calkowitaLub(0));
                  // The option blanks a zero only in this column; sumaKUP calls KUP itself and
                  // isn't affected by it.
                  if (v.zero() && OpcjaLogiczna("ukryjWartoscZero")) return Wartosc(" ");
                  return Wartosc(v);
                }),
                13, "Odpis" + cr + "zaliczany" + cr + "do KUP", "Z")
        ->kolumnaSumowana = true;
  }
  p.addColumn(UtworzBlok([this, zr](Argumenty) { return zr->eof() ? Wartosc() : Wartosc(metodaAmortyzacji()); }), 12,
              "Metoda" + cr + "amortyzacji", "C");
  p.setLeftFrozen(1);

  // The month bar: one button per month, the month shown marked.
  oPasek = Nowy<Ramka>(drawingArea(), Punkt{0, 0}, Rozmiar{12 * kSzerokoscMiesiaca + 14, 40});
  oPasek->create();
  for (int i = 1; i <= 12; ++i) {
    auto b = Nowy<ProstyPrzycisk>(oPasek.get(), Punkt{7 + kSzerokoscMiesiaca * (i - 1), 10}, Rozmiar{kSzerokoscMiesiaca, 25}, NazwaMiesiaca(i));
    b->helpLink = Wartosc(kPomocMiesiacaZestawienia);
    // The lambda captures i by value, so the button keeps its own month after the loop has ended.
    b->ustawSlot("activate", zdarzenie("Zestawienie amortyzacji: miesiąc", [this, i] { Filtruj(i); }));
    b->create();
    aPrzyciskMiesiac[static_cast<size_t>(i - 1)] = b;
  }
  Rozmiar a = drawingArea()->currentSize();
  // The y coordinate grows upwards here: 40 is the height of the bar and 5 its gap from the top
  // edge. drawingAreaResize repeats the same sum, so the two must change together.
  oPasek->setPos(Punkt{a.szer / 2 - oPasek->currentSize().szer / 2, a.wys - 40 - 5});
  poszerz(oPasek->currentSize().szer + 20);
  p.toggleFooter(true);

  auto& r = *Ramka_;
  // The button is added without an action because its menu opens at the button itself, and that
  // pointer exists only once dodaj has returned.
  auto ks = r.dodaj("Księguj", Wartosc(ikony::Ksieguj), Wartosc(kPomocKsiegowaniaZestawienia), nullptr);
  Kontrolka* przycisk = ks.get();
  ks->ustawSlot("activate", zdarzenie("Zestawienie amortyzacji: Księguj", [this, przycisk] { KsiegujMenu(przycisk); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(4));
  r.dodaj("Drukuj", Wartosc(ikony::Drukuj), Wartosc(kPomocDrukowaniaZestawienia), zdarzenie("Zestawienie amortyzacji: Drukuj", [this] { Drukuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(5));
  r.dodaj("Filtry", Wartosc(ikony::Filtry), Wartosc(kPomocFiltrowZestawienia), zdarzenie("Zestawienie amortyzacji: Filtry", [this] { UstawFiltr(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(6));
  r.rozmiesc();

  ustawMiesiac();
  if (pokaz) show();
  return true;
}

void PlanWydrukuAmortyzacji::drawingAreaResize(Rozmiar r) {
  PlanSrodkowQx::drawingAreaResize(r);
  // The bar is tested because a resize may come before init has built it. In an area narrower than
  // the bar the left edge stays at 0 rather than going negative.
  if (oPasek) oPasek->setPos(Punkt{std::max(0, r.szer / 2 - oPasek->currentSize().szer / 2), r.wys - 40 - 5});
}

std::shared_ptr<PlanWydrukuAmortyzacji> PlanWydrukuAmortyzacji::otworz(int miesiac) {
  std::shared_ptr<PlanWydrukuAmortyzacji> z;
  // Scans the open windows for one of this type whose status is 1; if several are open, the last
  // one found is used. A new window is made only when none was found.
  for (Okno* o : Okno::otwarte())
    if (auto* p = dynamic_cast<PlanWydrukuAmortyzacji*>(o); p && p->status() == 1)
      z = std::static_pointer_cast<PlanWydrukuAmortyzacji>(p->self());
  if (!z) {
    z = std::make_shared<PlanWydrukuAmortyzacji>();
    if (!z->init()) return nullptr;
  }
  z->ustawMiesiac(miesiac);
  return z;
}

// A month outside 1 to 12, such as the default 0, means the accounting month. In Filtruj the same
// 0 means the month already shown, so the two calls aren't interchangeable.
void PlanWydrukuAmortyzacji::ustawMiesiac(int miesiac) {
  WybranyMiesiac = miesiac >= 1 && miesiac <= 12 ? miesiac : MiesiacKsiegowy();
  Filtruj(WybranyMiesiac);
}

// Rebuilds the query from the stored user filter and the month, then brings title, button colours
// and browser into line. WybranyMiesiac is updated here, and KUP, Ksieguj and a later Filtruj()
// rely on it.
void PlanWydrukuAmortyzacji::Filtruj(int miesiac) {
  if (miesiac < 1 || miesiac > 12) miesiac = WybranyMiesiac;
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    OrdSetFocus(1);
    // The user's part and the month, every value bound.
    WarunekZWartosciami w = UstawionyFiltr;
    // The month is added to the copy w, never to UstawionyFiltr. Going from March to April
    // therefore gives the single condition MSC_AMO=4 and not both months at once, which would
    // match no row.
    w.dodaj("MSC_AMO={}", {Wartosc(miesiac)});
    UstawFiltrSQL(w.tekst, w.wartosci);
  }
  WorkSpace->odswiez();
  setTitle("Zestawienie amortyzacji na " + Lower(NazwaMiesiaca(miesiac)));
  for (int i = 1; i <= 12; ++i)
    if (auto& b = aPrzyciskMiesiac[static_cast<size_t>(i - 1)]) b->UstawKolorRamki(i == miesiac ? Wartosc(PasekMiesiecy::kKolorWybranego) : Wartosc());
  WybranyMiesiac = miesiac;
  // The browser may not exist yet; the filter and the title are set all the same.
  if (Przegladarka_) {
    Przegladarka_->refreshAll();
    Przegladarka_->skoczNaKoniec();
  }
}

// Turns the numeric code of the current row into a name from the host's list. The code counts from
// 0 and the list from 1, so code 2 reads entry 3.
std::string PlanWydrukuAmortyzacji::metodaAmortyzacji() {
  if (WorkSpace->eof()) return "";
  const int c = WorkSpace->wartoscPola("AMORTYZ").calkowitaLub(0);
  // Called before the host variable is read, so that the module has its list of methods in place.
  SrodkiTrwale::zapewnij();
  const Wartosc& m = Host().zmienna("aMetodaAmortyzacji");
  if (c < 0 || static_cast<size_t>(c) >= m.tablica().size()) return "Nieznany";
  return m[static_cast<size_t>(c) + 1].tekstLub("");
}

// Looks the asset's card up by accounting year and number and lets the engine work on it. A month
// outside 1 to 12 stands for the month shown.
Liczba PlanWydrukuAmortyzacji::KUP(const std::string& nrInwen, const Liczba& odpis, int miesiac) {
  if (miesiac < 1 || miesiac > 12) miesiac = WybranyMiesiac;
  KontekstZbioru k;
  // One owner of the rule: the engine takes the car's limit, then the card's
  // share, both from the write-off (art. 23 ust. 1 pkt 4, art. 22f ust. 4).
  // A row whose card is gone counts in full.
  Liczba w = odpis;
  // odpisWKoszty is given no asset number: it works on the card this query has just found. The
  // call has to stay between XQL and XQLCLOSE.
  if (XQL("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", Wartosc(RokKsiegowy()), Wartosc(AllTrim(nrInwen))))
    w = FunkcjeAmortyzacji::odpisWKoszty(RokKsiegowy(), miesiac, odpis);
  XQLCLOSE();
  return w;
}

// Walks the filtered rows by position, so a user filter narrows the sum and therefore the posted
// amount too. KUP runs one query per row.
Liczba PlanWydrukuAmortyzacji::sumaKUP() {
  Liczba s;
  KontekstZbioru k;
  WorkSpace->wybierz();
  // The count is taken once before the loop; the body moves the position in the set but doesn't
  // change its rows.
  const long n = WorkSpace->ileWierszy();
  for (long i = 1; i <= n; ++i) {
    WorkSpace->idzDoPozycji(i);
    s += KUP(AllTrim(WorkSpace->wartoscPola("NR_INWEN").tekstLub("")), WorkSpace->wartoscPola("WARTOSC").liczbaLub(Liczba(0)),
             WorkSpace->wartoscPola("MSC_AMO").calkowitaLub(0));
  }
  return s;
}

// ---------------------------------------------------------------- filter

void PlanWydrukuAmortyzacji::UstawFiltr() {
  // The closing callback holds a weak pointer and tests it first, because the window may be gone
  // by the time the dialog closes. Only then is oknoFiltru touched.
  std::weak_ptr<Obiekt> slabe = self();
  oknoFiltru = PokazFiltr(
      FiltrZestawieniaAmortyzacji::uklad(), ZaznaczonyFiltr, Filtr,
      [this](std::vector<bool> z, std::vector<Wartosc> p) { AktualizujFiltr(std::move(z), std::move(p)); },
      [this, slabe] {
        if (slabe.lock()) oknoFiltru.reset();
      });
}

void PlanWydrukuAmortyzacji::AktualizujFiltr(std::vector<bool> zaznaczone, std::vector<Wartosc> pola) {
  // The dialog opens again with the values as given.
  Filtr = pola;
  // The raw choices are kept for the next opening of the dialog, while UstawionyFiltr holds the
  // condition made from them. Filtruj() without a month then applies it to the month on screen.
  ZaznaczonyFiltr = zaznaczone;
  UstawionyFiltr = FiltrZestawieniaAmortyzacji::warunek(zaznaczone, pola);
  Filtruj();
}

// ---------------------------------------------------------------- posting

void PlanWydrukuAmortyzacji::KsiegujMenu(Kontrolka* przycisk) {
  // Refused before the menu: a lump-sum company has no tax costs to post.
  if (UstawieniaFirmyRoku::wczytaj().ryczaltW(WybranyMiesiac)) {
    Niepowodzenie(kRyczalt);
    return;
  }
  auto m = Nowy<MenuPodreczne>(przycisk);
  m->addItem("Księguj &bez DW", zdarzenie("Księguj bez DW", [this] { Ksieguj(1); }));
  m->addItem("Księguj &z DW", zdarzenie("Księguj z DW", [this] { Ksieguj(2); }));
  m->popUp(przycisk, Punkt{0, 0});
}

// Looks for the entry by exact year, description and date, in DZIENNIK first and then in WPISY.
// The first hit ends the search, so a document present in both is reported as posted.
std::string PlanWydrukuAmortyzacji::wczesniejszeKsiegowanie(const std::string& opis, const Data& d) {
  KontekstZbioru k;
  std::string w;
  for (const char* tabela : {"DZIENNIK", "WPISY"}) {
    if (XQL(std::string("FROM ") + tabela + " WHERE ROK={1} AND OPIS={2} AND DATA={3}", Wartosc(RokKsiegowy()), Wartosc(opis), Wartosc(d)))
      w = "„" + AllTrim(FieldGet("NUMER_DOK").tekstLub("")) + "” z dnia " + FieldGet("DATA").dataLub().dtoc() +
          (std::string(tabela) == "DZIENNIK" ? " (zaksięgowany)" : " (wprowadzony)");
    // Runs whether or not a row was found, so that the second table starts with the first query
    // closed.
    XQLCLOSE();
    if (!w.empty()) break;
  }
  return w;
}

// The checks run from the firm refusals to the question: lump sum, zero total, earlier posting.
// The editor is created only after all three, so a refusal leaves nothing behind.
std::shared_ptr<EdycjaWpisu> PlanWydrukuAmortyzacji::Ksieguj(int tryb) {
  KontekstZbioru k;
  // Repeated from KsiegujMenu because this method is also registered by name and can be called
  // without the menu.
  if (UstawieniaFirmyRoku::wczytaj().ryczaltW(WybranyMiesiac)) {
    Niepowodzenie(kRyczalt);
    return nullptr;
  }
  // Rounded once, after adding. Two parts of 10.004 give 20.008 and so 20.01, whereas rounding
  // them one by one would give 20.00.
  const Liczba suma = Zaokraglij(sumaKUP(), 2);
  const Data d = Data::ostatniDzienMiesiaca(RokKsiegowy(), WybranyMiesiac);
  if (suma.zero()) {
    Niepowodzenie(kZero);
    return nullptr;
  }
  const std::string miesiac = Lower(NazwaMiesiaca(WybranyMiesiac));
  // This text is both the description of the new entry and the key by which
  // wczesniejszeKsiegowanie finds it later. A change of wording would hide the entries made before
  // it.
  const std::string opis = "Amortyzacja miesiąca " + miesiac;
  // A month's write-offs go into the costs once; a second posting is the user's informed choice.
  const std::string byl = wczesniejszeKsiegowanie(opis, d);
  if (!byl.empty() && !Pytanie("Odpisy amortyzacyjne za " + miesiac + " " + std::to_string(RokKsiegowy()) +
                               " są już w księgach: dokument " + byl + ".\r\n\r\nCzy zaksięgować je ponownie?"))
    return nullptr;
  auto e = KsiegowanieSrodkowTrwalych::edytorWewnetrzny(kTytulKsiegowania, opis, d);
  e->ustawNumerDokumentu("Zestawienie amortyzacji " + miesiac + " " + std::to_string(RokKsiegowy()));
  if (tryb == 2) e->automatycznieWprowadzDowodWewnetrzny(Wartosc());
  e->ustawKwote(suma);
  e->show();
  // Closed editors are dropped before the new one is added, so the list doesn't grow with each
  // posting while the window stays open.
  std::erase_if(edytory_, [](const std::shared_ptr<EdycjaWpisu>& o) { return o->status() != 1; });
  edytory_.push_back(e);
  return e;
}

std::vector<std::shared_ptr<EdycjaWpisu>> PlanWydrukuAmortyzacji::otwarteEdytory() {
  std::erase_if(edytory_, [](const std::shared_ptr<EdycjaWpisu>& o) { return o->status() != 1; });
  return edytory_;
}

void PlanWydrukuAmortyzacji::Drukuj() {
  WorkSpace->wybierz();
  // The printout is found by name at run time, so a program that doesn't register it gets a
  // message here instead of a failed call.
  if (!Rejestr::instancja().funkcja("DrukujAM")) {
    Niepowodzenie("Wydruk zestawienia amortyzacji nie jest dostępny w tym programie.");
    return;
  }
  const Wartosc a[] = {Wartosc(self())};
  WywolajFunkcje("DrukujAM", a);
}

namespace {
// The names given here are what callers by name use, so they must survive a renaming of the
// methods. Ksieguj called without an argument takes mode 1, without the internal document.
Rejestracja<PlanWydrukuAmortyzacji> rZestawienie("PlanWydrukuAmortyzacji", "Plan", "Qx", [](Definicja<PlanWydrukuAmortyzacji>& d) {
  using P = PlanWydrukuAmortyzacji;
  ProtokolPlanu(d);
  ProtokolFiltru(d);
  d.metodaKlasy("otworz", &P::otworz)
      .metoda("ustawMiesiac", &P::ustawMiesiac, odpowiadaSoba)
      .metoda("Filtruj", &P::Filtruj, odpowiadaSoba)
      .metoda("metodaAmortyzacji", &P::metodaAmortyzacji)
      .metoda("KUP", &P::KUP)
      .metoda("KsiegujMenu", &P::KsiegujMenu)
      .metoda("Ksieguj", &P::Ksieguj, domyslnie(1))
      .odczyt("WybranyMiesiac", &P::WybranyMiesiac);
});
}  // namespace

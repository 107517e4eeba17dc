/*
 * Builds the two modal windows that show the sums of the revenue and expense book: a detailed one
 * with a tab per table, and a compact one with a single list of months. Both init() methods first
 * let a calculation object gather the figures and return false before creating the window when the
 * result is unusable. The detailed lists hold ready tables, while the compact list holds only
 * record numbers, which rekordWiersza() turns into a record and a choice between its own and its
 * cumulative amounts. Two check boxes shape those rows, so a change rebuilds the array and
 * refreshes the list. Printing reuses the figures computed for the window.
 */
#include "OknaSumKsiegi.h"

#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/KolumnyKsiazki.h"

namespace {
namespace K = KolumnaKsiazki;

// The register number joins the title only when the caller gave a register and Ewidencje wants
// that number shown; nil leaves plain "Sumy".
std::string tytulSum(const Wartosc& nNumerEwidencji) {
  std::string t = "Sumy";
  const int n = static_cast<int>(nNumerEwidencji.calkowitaLub(Ewidencje::Wszystkie));
  if (!nNumerEwidencji.nil() && Ewidencje::CzyPowinienPokazacNumer(n)) t += " - " + Ewidencje::pelenNumer(n);
  return t;
}
// The period is either an array, whose second element is a date that gives the month, or a month
// number. The number is clamped because it later picks a month's name: 0 becomes 1 and 13 becomes
// 12.
int miesiacOkresu(const Wartosc& x) {
  if (x.jestTablica() && x.tablica().size() >= 2) return x[2].dataLub().miesiac();
  return static_cast<int>(std::clamp<int64_t>(x.calkowitaLub(MiesiacKsiegowy()), 1, 12));
}
// If the host's table holds no text for the month, its number is shown instead, such as "5".
std::string nazwaMiesiaca(int m) { return Host().zmienna("MiesiacE")[static_cast<size_t>(m)].tekstLub(std::to_string(m)); }
// Joins the pieces with a carriage return, the line break of the column captions: "Razem" and
// "przychód" give "Razem\rprzychód". The test on w keeps a break from standing before the first
// piece.
std::string linie(std::initializer_list<const char*> l) {
  std::string w;
  for (const char* s : l) w += (w.empty() ? "" : "\r") + std::string(s);
  return w;
}
Wartosc okresDomyslny(const Wartosc& x) { return x.nil() ? Wartosc(MiesiacKsiegowy()) : x; }
// A register given by the caller wins. Without one, the choice is the register now shown if
// registers are active, otherwise all of them together.
Wartosc ewidencjaDomyslna(const Wartosc& n) {
  if (!n.nil()) return n;
  return Wartosc(Ewidencje::EwidencjeAktywne() ? Ewidencje::pokazNumerEwidencji() : Ewidencje::Wszystkie);
}
}  // namespace

// ---------------------------------------------------------------- detailed

// Wide enough for its seven tabs' captions in one row.
PodatkowaKsiegaPrzychodowIRozchodowSumy::PodatkowaKsiegaPrzychodowIRozchodowSumy() : OknoModalne(nullptr, {900, 520}) {}

// Returns false, with no window created, unless the calculation gives exactly seven tables and the
// kind of book is known. The code below relies on this, as it indexes the tables 1 to 7 and
// dereferences the kind. With pokaz false the window is built but not shown.
bool PodatkowaKsiegaPrzychodowIRozchodowSumy::init(const Wartosc& x, const Wartosc& n, bool pokaz) {
  xMiesiac = x;
  nNumerEwidencji = n;
  PodatkowaKsiegaPrzychodowIRozchodowSumyObliczenia obliczenia;
  aArray = obliczenia.przygotuj(xMiesiac, nNumerEwidencji);
  if (aArray.tablica().size() != 7) return false;
  auto rodzaj = RodzajKsiegiSum(xMiesiac);
  if (!rodzaj) return false;
  const int m = miesiacOkresu(xMiesiac);
  setTitle(tytulSum(nNumerEwidencji));
  create();
  // The tabs fill the window but for 5 pixels at the sides and the top and the buttons' 40 below.
  const Rozmiar obszar = drawingAreaCurrentSize();
  // Points count from the bottom edge, so y = 40 leaves the strip for the buttons. A drawing area
  // of 900 by 520 would give tabs of 890 by 475.
  zakladki = Nowy<GrupaZakladek>(drawingArea(), Punkt{5, 40}, Rozmiar{obszar.szer - 10, obszar.wys - 45});
  // The captions must be added in the same order as the entries of t below, because pages and
  // entries are paired by position alone. The extra tab for kind 1 therefore has the same
  // condition and the same place in both.
  for (const char* t : {"Suma miesiąca", "Sumy bieżąco", "Sumy narastająco"}) zakladki->dodajZakladke(t);
  if (*rodzaj == 1) zakladki->dodajZakladke("Koszty reprezentacji i reklamy");
  for (const char* t : {"Dochód bieżąco", "Dochód narastająco", "Dochód roczny"}) zakladki->dodajZakladke(t);
  zakladki->create();

  // One list column: which element of the row it shows (counted from 1), its caption and width,
  // its type ("C" for texts, "Z" for amounts), and whether the footer adds it up.
  struct Kolumna {
    int element;
    std::string tytul;
    int szer;
    const char* typ;
    bool suma;
  };
  // The columns of the monthly and the cumulative table. Element numbers are fixed positions in
  // the row, so a column left out does not shift the others: kind 2 has neither 7 nor 12 and goes
  // from 6 straight to 8. The cumulative table passes false for suma, since adding running totals
  // counts earlier months again: months of 100 and 150 run as 100 and 250, which would add up to
  // 350.
  auto kolumnyKsiegi = [&](bool suma) {
    std::vector<Kolumna> k = {{1, "Miesiąc", 13, "C", false},
                              {2, linie({"Sprzedaż", "towarów", "i usług"}), 13, "Z", suma},
                              {3, linie({"Pozostałe", "przychody"}), 13, "Z", suma},
                              {4, linie({"Razem", "przychód"}), 13, "Z", suma},
                              {5, *rodzaj == 4 ? linie({"Zakup", "materiałów", "(surowców) i", "towarów", "handlowych"})
                                               : linie({"Zakup", "towarów", "handlowych", "i materiałów"}),
                               13, "Z", suma},
                              {6, linie({"Koszty", "uboczne", "zakupu"}), 13, "Z", suma}};
    if (*rodzaj == 1) k.push_back({7, linie({"Koszty", "reprezentacji", "i reklamy"}), 13, "Z", suma});
    k.push_back({8, linie({"Wynagrodzenia", "w gotówce", "i naturze"}), 13, "Z", suma});
    k.push_back({9, linie({"Pozostałe", "wydatki"}), 13, "Z", suma});
    k.push_back({10, linie({"Razem", "wydatki"}), 13, "Z", suma});
    k.push_back({11, "Inne", 13, "Z", suma});
    if (*rodzaj >= 3) k.push_back({12, linie({"Koszty", "działalności", "badawczo-", "rozwojowej"}), 13, "Z", suma});
    return k;
  };
  auto dochodu = [](bool suma) {
    return std::vector<Kolumna>{{1, "Miesiąc", 20, "C", false}, {2, "Przychód", 15, "Z", suma}, {3, "Koszty", 15, "Z", suma}, {4, "Dochód", 15, "Z", suma}};
  };
  // What one tab shows: tablica is the number of its table in aArray, counted from 1, which is not
  // the same as the tab's position.
  struct Zakladka {
    int tablica;
    std::vector<Kolumna> kolumny;
    bool stopka;
    int skala;  // przeskaluj, 0 for none
  };
  std::vector<Zakladka> t = {{1, {{1, "Opis", 40, "C", false}, {2, nazwaMiesiaca(m), 15, "Z", false}}, false, 1},
                             {2, kolumnyKsiegi(true), true, 0},
                             {3, kolumnyKsiegi(false), false, 0}};
  // Only kind 1 has this table on a tab. For the other kinds table 5 follows table 3 directly, so
  // it stands on the fourth page.
  if (*rodzaj == 1) t.push_back({4, {{1, "Opis", 40, "C", false}, {2, "Kwota", 15, "Z", true}}, true, 1});
  // The amounts keep their own width: stretched over the page, one of them
  // would stand far off at its right edge.
  t.push_back({5, dochodu(true), true, 0});
  t.push_back({6, dochodu(false), false, 0});
  t.push_back({7, {{1, "Wyliczenia dla " + MiesiacWPrzypadku(m, Przypadek::Dopelniacz), 75, "C", false}, {2, "Kwota", 15, "Z", false}}, false, 0});

  // Slots go by table number, not by tab, so table 5 is in slot index 4 for any kind of book.
  // Without the fourth tab, index 3 stays null, and code that walks the lists has to test for it.
  przegladarki.assign(7, nullptr);
  size_t strona = 0;
  for (const auto& z : t) {
    // Each list fills its page but for a 10-pixel margin.
    Kontrolka& z0 = *zakladki->zakladki()[strona++];
    auto p = Nowy<Przegladarka>(&z0, Punkt{10, 10}, Rozmiar{z0.currentSize().szer - 20, z0.currentSize().wys - 20});
    p->aArray = aArray[static_cast<size_t>(z.tablica)];
    // The blocks go into this list's own columns, so they capture a plain pointer; an owning one
    // would make the list hold on to itself.
    Przegladarka* pp = p.get();
    for (const auto& k : z.kolumny) {
      const size_t e = static_cast<size_t>(k.element);
      // The element number is captured by value because the blocks run long after this loop has
      // ended. Each reads its cell from whatever row the list is on at that moment.
      auto c = p->addColumn(UtworzBlok([pp, e](Argumenty) { return pp->wiersz()[e]; }), k.szer, k.tytul, k.typ);
      c->kolumnaSumowana = k.suma;
    }
    p->create();
    if (z.stopka) p->toggleFooter();
    // The first column stays in place while the amounts scroll sideways; the two-column list of
    // table 4 does without it.
    if (z.tablica != 4) p->setLeftFrozen(1);
    if (z.skala) p->przeskaluj(z.skala);
    przegladarki[static_cast<size_t>(z.tablica - 1)] = p;
  }
  for (auto& p : przegladarki)
    if (p) p->refreshAll();
  PrzyciskiOknaSum(*this, kPomocOk, kPomocDrukuj, [this] { drukuj(); });
  if (pokaz) show();
  return true;
}

void PodatkowaKsiegaPrzychodowIRozchodowSumy::drukuj() { DRUKUJSUMY(xMiesiac, aArray, nNumerEwidencji); }

// ---------------------------------------------------------------- compact

PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe::PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe() : OknoModalne(nullptr, {1295, 570}) {
  maxButton = true;
}

// Returns false before creating anything when there are no records, so the code after that may
// take the first record freely. That record decides for the whole list which of the 20 columns
// appear and under what captions.
bool PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe::init(const Wartosc& x, const Wartosc& n, bool pokaz) {
  oObliczenia = std::make_shared<PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktoweObliczenia>();
  aSumy = oObliczenia->przygotuj(x, n);
  nNumerEwidencji = n;
  if (aSumy.empty()) return false;
  setTitle(tytulSum(nNumerEwidencji));
  create();
  Kontrolka* obszar = drawingArea();

  const Miesiac& pierwszy = *aSumy.front();
  const Rozmiar r = drawingAreaCurrentSize();
  // The list starts at y = 45, just where the check box panel ends (10 + 35).
  oPrzegladarka = Nowy<Przegladarka>(obszar, Punkt{10, 45}, Rozmiar{r.szer - 20, 360});
  // The check boxes do not exist yet, so array() gives one row per record here. That matches the
  // choice set below, with only the single months ticked.
  oPrzegladarka->aArray = array();
  Przegladarka* p = oPrzegladarka.get();
  p->addColumn(UtworzBlok([this](Argumenty) {
                 auto [rekord, narastajaco] = rekordWiersza();
                 if (!rekord) return Wartosc();
                 return narastajaco ? Wartosc("- narastająco") : Wartosc(nazwaMiesiaca(rekord->nMiesiac));
               }),
               13, "Miesiąc", "C");
  for (int k = 1; k <= 20; ++k) {
    if (!pierwszy.pokazKolumne(k)) continue;
    auto c = p->addColumn(UtworzBlok([this, k](Argumenty) { return kolumna(k); }), 13, pierwszy.kolumna(k), "Z");
    c->kolumnaSumowana = true;
  }
  // Stock-taking belongs to a single month, so cumulative rows leave the cell empty, as do months
  // without one. The column has no footer sum.
  p->addColumn(UtworzBlok([this](Argumenty) {
                 auto [rekord, narastajaco] = rekordWiersza();
                 if (!rekord || narastajaco || !rekord->nInwentaryzacja) return Wartosc();
                 return Wartosc(*rekord->nInwentaryzacja);
               }),
               13, "Inwentaryzacja\rkońcowa", "Z");
  auto d = p->addColumn(UtworzBlok([this](Argumenty) { return dochod(); }), 13, "Dochód", "Z");
  d->kolumnaSumowana = true;
  // Below the list, and after it in the Tab order as the eye reads them; made
  // before the list reads its rows, which the choice shapes.
  auto panel = Nowy<PanelSkalowalny>(obszar, nullptr, Punkt{10, 10}, Rozmiar{300, 35});
  panel->create();
  oPoszczegolnychMiesiecy = Nowy<PoleZaznaczenia>(panel.get(), Punkt{10, 10}, "Poszczególnych miesięcy");
  oPoszczegolnychMiesiecy->create();
  oNarastajaco = Nowy<PoleZaznaczenia>(panel.get(), Punkt{200, 10}, "Narastająco");
  oNarastajaco->create();
  oPoszczegolnychMiesiecy->UstawDana(Wartosc(true));
  // Both boxes share one handler, which is told which box changed so that it can tick the other
  // one when needed.
  for (auto* pole : {oPoszczegolnychMiesiecy.get(), oNarastajaco.get()})
    pole->ustawSlot("selected", akcja([this, pole] { WykonajZdarzenie("pole " + pole->PobierzZawartosc(), [&] { zmiana(pole); }); }));
  p->create();
  p->toggleFooter();
  p->setLeftFrozen(1);
  p->refreshAll();
  PrzyciskiOknaSum(*this, PodatkowaKsiegaPrzychodowIRozchodowSumy::kPomocOk, PodatkowaKsiegaPrzychodowIRozchodowSumy::kPomocDrukuj,
                   [this] { drukuj(); });
  if (pokaz) show();
  return true;
}

// Gives the list its rows as record numbers from 1. With both boxes ticked, a nil follows each
// number and stands for that record's cumulative row: three records give 1, nil, 2, nil, 3, nil,
// otherwise 1, 2, 3. rekordWiersza() depends on this pairing.
Wartosc PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe::array() const {
  const bool oba = oPoszczegolnychMiesiecy && oNarastajaco && oPoszczegolnychMiesiecy->PobierzDana().logicznaLub(false) &&
                   oNarastajaco->PobierzDana().logicznaLub(false);
  Tablica t;
  for (size_t i = 0; i < aSumy.size(); ++i) {
    t.push_back(Wartosc(static_cast<int>(i + 1)));
    if (oba) t.push_back(Wartosc());
  }
  return Wartosc(std::move(t));
}

std::pair<const PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe::Miesiac*, bool>
PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe::rekordWiersza() const {
  // Columns may ask before the list is assigned; past this point both check boxes must exist
  // already.
  if (!oPrzegladarka) return {nullptr, false};
  const Wartosc w = oPrzegladarka->wiersz();
  const bool oba = oPoszczegolnychMiesiecy->PobierzDana().logicznaLub(false) && oNarastajaco->PobierzDana().logicznaLub(false);
  if (w.nil()) {
    // A cumulative row shows the record of the row above it.
    const long poz = oPrzegladarka->nPos - 1;
    // With both boxes ticked, row 4 is nil, so row 3 is read; it holds 2, which leads to aSumy[1].
    // The lower limit of 1 keeps the index inside an array counted from 1.
    const Wartosc gora = oPrzegladarka->aArray[static_cast<size_t>(std::max(poz, 1L))];
    const int i = static_cast<int>(gora.calkowitaLub(0));
    return {i >= 1 && static_cast<size_t>(i) <= aSumy.size() ? aSumy[static_cast<size_t>(i - 1)].get() : nullptr, true};
  }
  const int i = static_cast<int>(w.calkowitaLub(0));
  // A number outside the records gives a null record, which the callers turn into an empty cell.
  const Miesiac* m = i >= 1 && static_cast<size_t>(i) <= aSumy.size() ? aSumy[static_cast<size_t>(i - 1)].get() : nullptr;
  // Only "Narastająco": every row is cumulative.
  return {m, !oba && oNarastajaco->PobierzDana().logicznaLub(false)};
}

Wartosc PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe::kolumna(int k) const {
  auto [m, narastajaco] = rekordWiersza();
  // k counts from 1 while the vectors count from 0. The limit is taken from aKolumny and serves
  // the cumulative amounts too, so both vectors need the same length.
  if (!m || k < 1 || static_cast<size_t>(k) > m->aKolumny.size()) return Wartosc();
  const Liczba v = (narastajaco ? m->aKolumnyNarastajaco : m->aKolumny)[static_cast<size_t>(k - 1)];
  // Zero is shown as an empty cell, not as 0.
  return v.zero() ? Wartosc() : Wartosc(v);
}

Wartosc PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe::dochod() const {
  auto [m, narastajaco] = rekordWiersza();
  if (!m) return Wartosc();
  const Liczba v = narastajaco ? m->nDochodNarastajaco : m->nDochod;
  return v.zero() ? Wartosc() : Wartosc(v);
}

// Keeps at least one box ticked, as the list would otherwise have no kind of row to show: clearing
// the only ticked box ticks the other. The rows are rebuilt before the refresh because their
// number may have changed, for example from 12 to 24.
void PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe::zmiana(PoleZaznaczenia* pole) {
  if (!oPoszczegolnychMiesiecy->PobierzDana().logicznaLub(false) && !oNarastajaco->PobierzDana().logicznaLub(false))
    (pole == oPoszczegolnychMiesiecy.get() ? oNarastajaco : oPoszczegolnychMiesiecy)->UstawDana(Wartosc(true));
  oPrzegladarka->aArray = array();
  oPrzegladarka->refreshAll();
}

void PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe::drukuj() {
  // The printout gets the table as the window shows it: captions, then one row per shown row.
  const Miesiac& pierwszy = *aSumy.front();
  // The captions and the rows below must add their cells in the same order and under the same
  // pokazKolumne() test of the first record, or amounts would land under the wrong caption.
  Tablica naglowek{Wartosc("Miesiąc")};
  for (int k = 1; k <= 20; ++k)
    if (pierwszy.pokazKolumne(k)) naglowek.push_back(Wartosc(pierwszy.kolumna(k)));
  naglowek.push_back(Wartosc("Inwentaryzacja\rkońcowa"));
  naglowek.push_back(Wartosc("Dochód"));
  Tablica wiersze{Wartosc(std::move(naglowek))};
  const bool pm = oPoszczegolnychMiesiecy->PobierzDana().logicznaLub(false), nar = oNarastajaco->PobierzDana().logicznaLub(false);
  for (const auto& m : aSumy)
    for (bool narastajaco : {false, true}) {
      // Each record gives its month row first and its cumulative row second, the order array()
      // uses, and a kind of row not ticked is skipped.
      if ((narastajaco && !nar) || (!narastajaco && !pm)) continue;
      // "- narastająco" refers to the month row above it. When cumulative rows are printed alone
      // there is no such row, so they carry the month's name.
      Tablica r{Wartosc(narastajaco && pm ? "- narastająco" : nazwaMiesiaca(m->nMiesiac))};
      for (int k = 1; k <= 20; ++k)
        if (pierwszy.pokazKolumne(k)) r.push_back(Wartosc((narastajaco ? m->aKolumnyNarastajaco : m->aKolumny)[static_cast<size_t>(k - 1)]));
      r.push_back(!narastajaco && m->nInwentaryzacja ? Wartosc(*m->nInwentaryzacja) : Wartosc());
      r.push_back(Wartosc(narastajaco ? m->nDochodNarastajaco : m->nDochod));
      wiersze.push_back(Wartosc(std::move(r)));
    }
  // Besides the table, the printout is told which kinds of rows it holds, the opening stock-taking
  // if there is one, the register, and whether the list shows its footer.
  DRUKUJSUMYKOMPAKTOWE(Wartosc(std::move(wiersze)), Wartosc(pm), Wartosc(nar),
                       oObliczenia->nInwentaryzacjaPoczatkowa ? Wartosc(*oObliczenia->nInwentaryzacjaPoczatkowa) : Wartosc(), nNumerEwidencji,
                       Wartosc(oPrzegladarka->hasFooting()));
}

// ---------------------------------------------------------------- opening and by name

std::shared_ptr<PodatkowaKsiegaPrzychodowIRozchodowSumy> OtworzSumyKsiegi(const Wartosc& x, const Wartosc& n) {
  // A null result tells the caller that init() found nothing to show and no window was opened.
  auto o = std::make_shared<PodatkowaKsiegaPrzychodowIRozchodowSumy>();
  if (!o->init(okresDomyslny(x), ewidencjaDomyslna(n))) return nullptr;
  return o;
}

std::shared_ptr<PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe> OtworzSumyKompaktoweKsiegi(const Wartosc& x, const Wartosc& n) {
  auto o = std::make_shared<PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe>();
  if (!o->init(okresDomyslny(x), ewidencjaDomyslna(n))) return nullptr;
  return o;
}

namespace {
using S = PodatkowaKsiegaPrzychodowIRozchodowSumy;
using SK = PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe;

Rejestracja<S> gSumy("PodatkowaKsiegaPrzychodowIRozchodowSumy", "OknoModalne", "Ksiegi", [](Definicja<S>& d) {
  // Arguments by position: the period, the register, and whether to show the window (yes if left
  // out). The object is returned whatever init() answers; aArray is filled before its checks, so
  // it can be read either way.
  d.konstruktor([](Argumenty a) {
     auto o = std::make_shared<S>();
     o->init(okresDomyslny(arg(a, 0)), ewidencjaDomyslna(arg(a, 1)), arg(a, 2).logicznaLub(true));
     return o;
   })
      .odczyt("aArray", &S::aArray)
      .metoda("drukuj", &S::drukuj, odpowiadaSoba);
});

Rejestracja<SK> gKompaktowe("PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe", "OknoModalne", "Ksiegi", [](Definicja<SK>& d) {
  // Takes the same three arguments, with the same defaults, as the detailed window.
  d.konstruktor([](Argumenty a) {
     auto o = std::make_shared<SK>();
     o->init(okresDomyslny(arg(a, 0)), ewidencjaDomyslna(arg(a, 1)), arg(a, 2).logicznaLub(true));
     return o;
   })
      .metoda("array", &SK::array)
      .metoda("drukuj", &SK::drukuj, odpowiadaSoba);
});
}  // namespace

// Puts the OK and print buttons at the bottom of either window; the window must be created first,
// since its drawing area is used here.
void PrzyciskiOknaSum(OknoModalne& o, int pomocOk, int pomocDrukuj, std::function<void()> drukuj) {
  Kontrolka* obszar = o.drawingArea();
  // Centres the pair, which is 100 + 10 + 100 = 210 wide: in an area of 900 the buttons start at
  // 345 and 455, leaving 345 on both sides.
  const int x = (o.drawingAreaCurrentSize().szer - 210) / 2;
  auto ok = Nowy<PrzyciskZIkona>(obszar, Punkt{x, 10}, Rozmiar{100, 25}, "OK", Wartosc(ikony::Zatwierdz));
  ok->ustawSkrotKlawiszowy(27);
  ok->helpLink = pomocOk;
  // The action refers to the window itself, so the button must not outlive it.
  ok->ustawSlot("activate", akcja([&o] { o.destroy(); }));
  ok->create();
  auto druk = Nowy<PrzyciskZIkona>(obszar, Punkt{x + 110, 10}, Rozmiar{100, 25}, "Drukuj", Wartosc(ikony::Drukuj));
  druk->ustawSkrotKlawiszowy(klawisz::F(5));
  druk->helpLink = pomocDrukuj;
  // The callback is moved into the action because the parameter is gone once this function
  // returns.
  druk->ustawSlot("activate", akcja([d = std::move(drukuj)] { WykonajZdarzenie("przycisk Drukuj", d); }));
  druk->create();
}

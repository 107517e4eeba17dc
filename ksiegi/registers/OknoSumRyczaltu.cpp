// The lump-sum sums window: its tabs and browsers, the partner selector, the
// all-businesses switch, printing, the tax transfer and the totals it gives
// to callers outside.
#include <algorithm>

#include "EwidencjaPrzychodowSumy.h"
#include "EwidencjaPrzychodow.h"
#include "MikrorachunekPodatkowy.h"
#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Przelewy.h"
#include "platform/przelewy/PlanPrzelewow.h"
#include "platform/firma/StronyDokumentu.h"
#include "platform/funkcje/dane/Dane.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/PoszerzanieOkna.h"
#include "platform/rdzen/Uslugi.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/NIP.h"
#include "platform/vuvaroza/StawkiRyczaltu.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "platform/firma/OpcjeProgramu.h"

namespace {
// The amount answered whenever a row, a rate or a table cell has no figure to give.
const Liczba kZero(0);
// Asked before reading a host variable where its absence must differ from false: without the
// variable, `przygotuj` leaves the choice of businesses open instead of forcing "no".
bool hostMa(const char* n) { return ZmiennePubliczne::instancja().istnieje(n); }
using PoleBiezacegoRekordu::pole;
using PoleBiezacegoRekordu::tekst;

// The highlight of the total row and of the tax to pay.
Wartosc kolorWyrozniony() {
  // The components are packed with red in the lowest byte, then green, then blue: 32 + 82 * 256 +
  // 149 * 65536 = 9785888.
  const bool ciemny = OpcjaLogiczna("darkMode");
  // RGB (32, 82, 149) in the dark mode, else RGB (91, 192, 222) = 31375451.
  const long long kolor = ciemny ? 32 + 82 * 256 + 149 * 65536 : 31375451;
  return Wartosc::tablica({Wartosc(), Wartosc(kolor)});
}
std::string etykietaStawki(const Liczba& s) { return StawkiRyczaltu::STAWKARYCZALTUFORMATUJ(StawkiRyczaltu::kodStawki(s), {s}); }
// `przelew` compares the period name of a row with these texts to recognise a quarter, so they
// must stay identical to the quarter names held in `aNazwyOkresow`.
const char* const kKwartaly[] = {"Kwartał I", "Kwartał II", "Kwartał III", "Kwartał IV"};
const char* const kLiczebniki[] = {"pierwszy", "drugi", "trzeci", "czwarty"};
// The same after "dla": "Sumy dla drugiego kwartału".
const char* const kLiczebnikiDopelniacz[] = {"pierwszego", "drugiego", "trzeciego", "czwartego"};
}  // namespace

// Construction computes nothing and builds no controls; the window has no figures until `init` has
// run.
EwidencjaPrzychodowSumy::EwidencjaPrzychodowSumy() : OknoModalne(nullptr, {895, 560}, "Sumy") { maxButton = true; }
EwidencjaPrzychodowSumy::~EwidencjaPrzychodowSumy() = default;

// ---------------------------------------------------------------- tables as the browsers hold them

Wartosc EwidencjaPrzychodowSumy::tabelaPodatku() const {
  // Turns the computed tax rows into the browser's table. Element 0 of each computed row is
  // unused, so copying starts at 1 and w[e] becomes element e of the browser's 1-based row: the
  // same number serves on both sides.
  Tablica t;
  for (const auto& w : wynik.podatek) {
    Tablica r;
    for (size_t e = 1; e < w.size(); ++e) r.emplace_back(w[e]);
    t.emplace_back(std::move(r));
  }
  return Wartosc(std::move(t));
}

// Builds a revenue row in two parts: first the figures from element 1 on, which the columns show,
// then one {firma, najem} pair for each entry of `pary`. The pairs stand last so that they don't
// shift the element numbers the columns rely on.
Wartosc EwidencjaPrzychodowSumy::tabelaPrzychodow() const {
  Tablica t;
  for (const auto& w : wynik.przychody) {
    Tablica r;
    for (size_t e = 1; e < w.k.size(); ++e) r.emplace_back(w.k[e]);
    for (const auto& p : w.pary) r.push_back(Wartosc::tablica({Wartosc(p.firma), Wartosc(p.najem)}));
    t.emplace_back(std::move(r));
  }
  return Wartosc(std::move(t));
}

// Each row holds the description, the amount and the code. The browser shows the first two; the
// code travels as the third element without a column.
Wartosc EwidencjaPrzychodowSumy::tabelaOdliczen() const {
  Tablica t;
  for (const auto& o : wynik.odliczenia) t.push_back(Wartosc::tablica({Wartosc(o.opis), Wartosc(o.kwota), Wartosc(o.kod)}));
  return Wartosc(std::move(t));
}

// ---------------------------------------------------------------- init

bool EwidencjaPrzychodowSumy::init(std::optional<int> miesiac, std::optional<int> numerEwidencji, bool pokaz, std::optional<long> wspolnikRekord) {
  // Order matters here: the rates come first, then the partner list, then the computation, which
  // needs both, and the controls last, because they are filled from the results. With `pokaz`
  // false the controls are still built, but nothing is shown and notices are held back.
  lSilent = !pokaz;
  aStawka = StawkiRyczaltu::PobierzStawki();
  nLiczbaStawek = static_cast<int>(aStawka.size());
  // A month outside the year is brought to its nearest end, 0 to 1 and 13 to 12, so the quarter
  // arithmetic (nMiesiac - 1) / 3 stays within 0..3. No month given means the accounting month.
  nMiesiac = std::clamp(miesiac.value_or(MiesiacKsiegowy()), 1, 12);
  nNumerEwidencji = numerEwidencji.value_or(Ewidencje::Wszystkie);
  // The columns and the row layout are derived from the number of rates, so a year without rates
  // is refused before any control is created.
  if (nLiczbaStawek <= 0) {
    Niepowodzenie("Brak stawek ryczałtu w roku " + std::to_string(RokKsiegowy()) + ".");
    return false;
  }
  // Partners: cooperating persons and partners without any share are not listed.
  aWspolnik.clear();
  for (const auto& w : wierszeWspolnikow()) {
    // One non-zero share in the year is enough to keep a partner on the list.
    if (w.wspolpracujaca || std::all_of(w.udzialy.begin(), w.udzialy.end(), [](const Liczba& u) { return u.zero(); })) continue;
    // The position in this list, counted from 1, is the partner's number in `nWspolnik` and in the
    // selector; 0 is kept for the whole business.
    aWspolnik.push_back({AllTrim(w.nazwisko) + " " + AllTrim(w.imie), w.rekord, w.zusMiesiecznie});
  }
  // Three cases are told apart: no record given leaves this empty and `przygotuj` picks the first
  // listed partner, a listed record gives its position, and an unlisted one gives 0.
  std::optional<int> wspolnik;
  if (wspolnikRekord) {
    // A record that is no listed partner means the whole business.
    wspolnik = 0;
    for (size_t i = 0; i < aWspolnik.size(); ++i)
      if (aWspolnik[i].rekord == *wspolnikRekord) wspolnik = static_cast<int>(i + 1);
  }
  // The business switch is passed as empty, so `przygotuj` takes it from the host's variable when
  // there is one.
  wynik = przygotuj(wspolnik, std::nullopt, lSilent);
  pokazTylkoNiektoreMiesiace(wynik);
  if (!lSilent)
    if (const std::string u = uwagaOUdzialach(); !u.empty()) Powiadomienie(u);

  create();
  Kontrolka* obszar = drawingArea();
  // Vertical positions grow upwards from the bottom edge, so the control rows start at the height
  // less 30 and go down by 30 each. `gora` adds up the height they take: 5 + 30 = 35 with one row,
  // 95 with all three.
  int y = drawingAreaCurrentSize().wys - 30, gora = 5;
  // The box is disabled because it merely reports the chosen partner's setting, which
  // `refreshTitle` puts into it.
  if (RokKsiegowy() <= 2021) {
    oZUSmiesiecznie = Nowy<PoleZaznaczenia>(obszar, Punkt{10, y}, "ZUS rozliczany miesięcznie/kwartalnie");
    oZUSmiesiecznie->helpLink = Wartosc(kPomocZusMiesiecznie);
    oZUSmiesiecznie->create();
    oZUSmiesiecznie->disable();
    oInfo = Nowy<PrzyciskInfo>(obszar, LayoutManager::flowPos(*oZUSmiesiecznie));
    oInfo->helpLink = Wartosc("Ustawienie to można zmienić w danych właściciela/wspólnika.");
    oInfo->create();
    gora = 35;
    y -= 30;
  }
  if (UstawieniaFirmyRoku::iloscWspolnikow() > 1 && !aWspolnik.empty()) {
    oPoleWspolnikaNapis = Nowy<Napis>(obszar, Punkt{10, y}, "Wspólnik");
    oPoleWspolnikaNapis->create();
    // The height of 200 includes the drop-down list. Starting 180 below the row puts the top edge
    // at y + 20, level with the label beside it.
    oPoleWspolnika = Nowy<PoleZwijane>(obszar, Punkt{100, y - 180}, Rozmiar{230, 200});
    oPoleWspolnika->create();
    oPoleWspolnika->addItem("wszyscy", Wartosc(0));
    for (size_t i = 0; i < aWspolnik.size(); ++i) oPoleWspolnika->addItem(aWspolnik[i].nazwa, Wartosc(static_cast<int>(i + 1)));
    // The value is set before the slot is attached, so the initial choice cannot start a second
    // computation while the window is still being built.
    oPoleWspolnika->UstawDana(Wartosc(std::max(nWspolnik, 0)));
    oPoleWspolnika->ustawSlot("itemSelected", akcja([this] { WykonajZdarzenie("pole Wspólnik", [this] { ustawWspolnika(); }); }));
    gora += 30;
    y -= 30;
  }
  oAktualizacjaWszystkichDzialalnosci = Nowy<PoleZaznaczenia>(obszar, Punkt{10, y}, "Aktualizacja wszystkich działalności");
  oAktualizacjaWszystkichDzialalnosci->helpLink =
      Wartosc("Zaznacz tę opcję, jeśli chcesz obliczyć podatek na podstawie wszystkich działalności wprowadzonych przy pomocy "
              "tego programu i modułu biura rachunkowego. UWAGA! Nie dotyczy przypadku, gdy program jest zainstalowany w kilku "
              "katalogach!");
  oAktualizacjaWszystkichDzialalnosci->create();
  if (hostMa("FormAktualizujWszystkieDzialalnosci"))
    oAktualizacjaWszystkichDzialalnosci->UstawDana(Wartosc(Host().zmienna("FormAktualizujWszystkieDzialalnosci").logicznaLub(false)));
  oAktualizacjaWszystkichDzialalnosci->ustawSlot(
      "selected", akcja([this] { WykonajZdarzenie("pole Aktualizacja wszystkich działalności", [this] { zmianaAktualizacjiWszystkichDzialalnosci(); }); }));
  // In these two set-ups the choice is not offered: the box is cleared and locked, and `drukuj`
  // then reads it as false.
  if (XDLISSQLTABLE("DZIENNIK") || Host().zmienna("BiuroKopiaLokalna").logicznaLub(false)) {
    oAktualizacjaWszystkichDzialalnosci->UstawDana(Wartosc(false));
    oAktualizacjaWszystkichDzialalnosci->disable();
  }
  gora += 30;
  // Besides the title this fills the ZUS box, so it has to follow the creation of that box and the
  // choice of the partner.
  refreshTitle();
  budujPrzegladarki(gora);

  struct P {
    const char* napis;
    int ikona, pomoc, klawisz;
    std::function<void()> akcja;
  };
  // Key 27 is Esc. A help number of 0 means that the button gets no help link.
  const P przyciski[] = {{"OK", ikony::Zatwierdz, kPomocOk, 27, [this] { destroy(); }},
                         {"Drukuj", ikony::Drukuj, kPomocDrukuj, klawisz::F(5), [this] { drukuj(); }},
                         {"Przelew", ikony::Wyslij, 0, klawisz::F(6), [this] { przelew(); }}};
  for (const auto& p : przyciski) {
    // The buttons are all created at the same point; the call of `drawingAreaResize` after the
    // loop spreads them out.
    auto b = Nowy<PrzyciskZIkona>(obszar, Punkt{310, 10}, Rozmiar{100, 25}, p.napis, Wartosc(p.ikona));
    b->ustawSkrotKlawiszowy(p.klawisz);
    if (p.pomoc) b->helpLink = Wartosc(p.pomoc);
    std::string gdzie = std::string("przycisk ") + p.napis;
    // The place name and the action are captured by value, because the slot outlives both the loop
    // and the local table of buttons.
    b->ustawSlot("activate", akcja([gdzie, f = p.akcja] { WykonajZdarzenie(gdzie, f); }));
    b->create();
    aPrzycisk.push_back(b);
  }
  drawingAreaResize(drawingAreaCurrentSize());
  // This covers the tax and the revenue browsers, slots 0 and 1.
  for (size_t i = 0; i < 2 && i < aPrzegladarka.size(); ++i)
    if (aPrzegladarka[i]) aPrzegladarka[i]->refreshAll();
  if (pokaz) {
    automatycznieUkryjKolumny();
    UstawieniaOkna::odczytaj(*this, "EwidencjaPrzychodowSumy");
    // The window opens on the tab with the tax, whatever order the browsers are stored in.
    oGrupaZakladek->wybierz(2);
    // The tax browser stands on the chosen month's period.
    if (aPrzegladarka[0]) aPrzegladarka[0]->ustawBiezacy(std::min<long>(nPos, aPrzegladarka[0]->ileWierszy()));
    for (auto& p : aPrzegladarka)
      if (p) p->przeskalujProporcjonalnie(2);
    show();
    // The window lives while it is open, whoever opened it.
    otwarte().push_back(std::static_pointer_cast<EwidencjaPrzychodowSumy>(self()));
  }
  // True means the figures are ready; it is answered for a window that was not shown as well. Such
  // a window is not in `otwarte()`, so its caller has to hold it.
  return true;
}

// Builds the tabs and browsers from `wynik`, `aStawka` and `aNazwyOkresow`, so it must run after
// the computation. With the private rental register the deduction columns and the third tab are
// left out, and slot 2 of `aPrzegladarka` stays null.
void EwidencjaPrzychodowSumy::budujPrzegladarki(int gora) {
  const bool najemPrywatny = UstawieniaFirmyRoku::wczytaj().ewidencjaNajmuPrywatnego;
  const int n = nLiczbaStawek;
  // The tabs fill the window between the buttons' 45 pixels below and the control rows above.
  const Rozmiar obszar = drawingAreaCurrentSize();
  // With a drawing area 500 high and `gora` 35, the tabs get 500 - 45 - 35 = 420.
  oGrupaZakladek = Nowy<GrupaZakladek>(drawingArea(), Punkt{5, 45}, Rozmiar{obszar.szer - 10, obszar.wys - 45 - gora});
  oGrupaZakladek->create();  // pages added to a created group are created with it
  oGrupaZakladek->dodajZakladke("Przychody w poszczególnych miesiącach");
  oGrupaZakladek->dodajZakladke("Podstawa obliczenia ryczałtu i obliczony ryczałt");
  if (!najemPrywatny) oGrupaZakladek->dodajZakladke("Odliczenia od przychodu i zwolnienia");
  aAutomatycznieUkryjKolumny.clear();
  // Slot and tab numbers differ: slot 0 is the tax browser on tab 2, slot 1 the revenue browser on
  // tab 1, slot 2 the deductions on tab 3. The auto-hide entries count browsers by slot plus one,
  // so 1 there means the tax browser.
  aPrzegladarka.assign(3, nullptr);
  auto linie = [](const std::string& a, const std::string& b) { return a + "\r" + b; };
  // The browser is returned before its `create()`, so that the caller can add the columns first.
  // `strona` counts tabs from 1.
  auto nowa = [&](int strona, const Wartosc& tablica) {
    Kontrolka* s = oGrupaZakladek->zakladki()[static_cast<size_t>(strona - 1)].get();
    // As wide as its page: the window widens to the columns, the table with it.
    auto p = Nowy<Przegladarka>(s, Punkt{10, 10}, Rozmiar{s->currentSize().szer - 20, 360});
    p->aArray = tablica;
    return p;
  };
  auto wyrozniony = UtworzBlok([](Argumenty) { return kolorWyrozniony(); });

  // Tax browser, tab 2.
  auto pp = nowa(2, tabelaPodatku());
  // The blocks capture this raw pointer rather than `pp`: a browser whose own columns held a
  // shared pointer to it would never be released.
  Przegladarka* p = pp.get();
  // The period name is not part of the table row. It is looked up by row position, so
  // `aNazwyOkresow` must stay parallel to the rows; a position outside it gives an empty cell.
  auto okres = [this, p](Argumenty) {
    const long i = p->nPos;
    return i >= 1 && static_cast<size_t>(i) <= aNazwyOkresow.size() ? Wartosc(aNazwyOkresow[static_cast<size_t>(i - 1)]) : Wartosc();
  };
  // The block keeps the element number, not a value, so replacing `aArray` and refreshing is
  // enough to show new figures.
  auto kol = [&](Przegladarka* b, size_t e, const std::string& tytul) {
    return b->addColumn(UtworzBlok([b, e](Argumenty) { return b->wiersz()[e]; }), 12, tytul, "Z");
  };
  auto tab1 = tabelaPodatku();
  p->addColumn(UtworzBlok(okres), 12, "Okres", "C");
  // In a tax row, rate i takes elements 2(i - 1) + 1 for the base and 2(i - 1) + 2 for the tax;
  // the totals follow from 2N + 1. With 3 rates, rate 2 is at 3 and 4, the total base at 7 and the
  // tax to pay at 9. The columns are added in reading order, which is not the order of storage.
  const size_t N = static_cast<size_t>(n);
  kol(p, 2 * N + 6, linie("Razem", "przychód"));
  if (!najemPrywatny) {
    kol(p, 2 * N + 7, linie("Przychód", "zwolniony"));
    kol(p, 2 * N + 4, linie("Odliczenia", "od przychodu"));
    // This column and the next are registered for hiding whatever they hold now, so they come and
    // go as the chosen partner changes.
    aAutomatycznieUkryjKolumny.push_back({1, 2 * N + 8, kol(p, 2 * N + 8, linie("Zwiększenia", "przychodu"))});
    aAutomatycznieUkryjKolumny.push_back({1, 2 * N + 9, kol(p, 2 * N + 9, linie("Zmniejszenia", "przychodu"))});
  }
  kol(p, 2 * N + 1, linie("Razem", "podstawa"));
  // A missing, empty or non-numeric cell counts as zero, and a table without rows counts as empty.
  auto pusta = [](const Wartosc& t, size_t e) {
    for (const auto& r : t.tablica())
      if (r.jestTablica() && e <= r.tablica().size() && !r[e].pusta() && !r[e].liczbaLub(kZero).zero()) return false;
    return true;
  };
  for (size_t i = 1; i <= N; ++i) {
    auto a = kol(p, 2 * (i - 1) + 1, linie("Podstawa", etykietaStawki(aStawka[i - 1])));
    auto b = kol(p, 2 * (i - 1) + 2, linie("Ryczałt", etykietaStawki(aStawka[i - 1])));
    // The two columns of a rate are registered only when both are empty at this moment. A rate
    // that has figures now is never touched by the automatic hiding, even if another partner has
    // none.
    if (pusta(tab1, 2 * (i - 1) + 1) && pusta(tab1, 2 * (i - 1) + 2)) {
      aAutomatycznieUkryjKolumny.push_back({1, 2 * (i - 1) + 1, a});
      aAutomatycznieUkryjKolumny.push_back({1, 2 * (i - 1) + 2, b});
    }
  }
  // These two columns belong to the years in which something was still deducted from the tax
  // itself; for later years the tax to pay stands alone.
  if (RokKsiegowy() <= 2021) {
    kol(p, 2 * N + 2, linie("Razem", "ryczałt"));
    kol(p, 2 * N + 5, linie("Odliczenia", "od ryczałtu"));
  }
  kol(p, 2 * N + 3, linie("Ryczałt", "do zapłaty"));
  // This takes the last column, so it must directly follow the addition of the tax to pay.
  p->getColumn(p->colCount())->colorBlock = wyrozniony;
  p->create();
  p->setLeftFrozen(1);
  // The last row is the total row, and it is recognised by position alone.
  p->colorBlock = UtworzBlok([p](Argumenty) { return p->nPos == p->ileWierszy() ? kolorWyrozniony() : Wartosc(); });
  aPrzegladarka[0] = pp;

  // Revenue browser, tab 1.
  auto pr = nowa(1, tabelaPrzychodow());
  // Reusing `p` is harmless to the tax browser: its blocks captured the earlier pointer by value.
  // For the same reason `okres` cannot serve here, and the period block is written again for this
  // browser.
  p = pr.get();
  auto tab2 = tabelaPrzychodow();
  p->addColumn(UtworzBlok([this, p](Argumenty) {
                 const long i = p->nPos;
                 return i >= 1 && static_cast<size_t>(i) <= aNazwyOkresow.size() ? Wartosc(aNazwyOkresow[static_cast<size_t>(i - 1)]) : Wartosc();
               }),
               12, "Okres");
  p->colorBlock = UtworzBlok([p](Argumenty) { return p->nPos == p->ileWierszy() ? kolorWyrozniony() : Wartosc(); });
  // A revenue row has one element for each rate, so rate i is at element i and the totals start at
  // N + 1. With 3 rates the total revenue is at 4 and the decreases at 8.
  for (size_t i = 1; i <= N; ++i) {
    auto c = kol(p, i, linie("Przychód", etykietaStawki(aStawka[i - 1])));
    if (pusta(tab2, i)) aAutomatycznieUkryjKolumny.push_back({2, i, c});
  }
  kol(p, N + 1, linie("Razem", "przychód"));
  if (!najemPrywatny) {
    kol(p, N + 2, linie("Ub. społeczne", "do odliczenia"));
    kol(p, N + 3, linie("Ub. zdrowotne", "do odliczenia"));
    aAutomatycznieUkryjKolumny.push_back({2, N + 4, kol(p, N + 4, linie("Zwiększenia", "przychodu"))});
    aAutomatycznieUkryjKolumny.push_back({2, N + 5, kol(p, N + 5, linie("Zmniejszenia", "przychodu"))});
  }
  p->create();
  p->setLeftFrozen(1);
  aPrzegladarka[1] = pr;

  if (!najemPrywatny) {
    auto po = nowa(3, tabelaOdliczen());
    p = po.get();
    p->addColumn(UtworzBlok([p](Argumenty) { return p->wiersz()[1]; }), 40, "Odliczenia od przychodu");
    p->addColumn(UtworzBlok([p](Argumenty) { return p->wiersz()[2]; }), 12, "Wartość", "Z");
    p->create();
    p->setLeftFrozen(1);
    aPrzegladarka[2] = po;
  }
}

// Does nothing until the tabs exist. The tabs, their pages and the browsers are stretched
// together, and the other controls are laid out anew only when the width really changed.
void EwidencjaPrzychodowSumy::poszerz(int szerokosc) {
  if (!oGrupaZakladek) return;
  std::vector<Kontrolka*> rozciagane{oGrupaZakladek.get()};
  for (auto& s : oGrupaZakladek->zakladki()) rozciagane.push_back(s.get());
  for (auto& p : aPrzegladarka) rozciagane.push_back(p.get());
  if (PoszerzOkno(*this, szerokosc, rozciagane)) drawingAreaResize(drawingAreaCurrentSize());
}

// Repeats the row arithmetic of `init`, so a change of the spacing or order of the rows has to be
// made in both. A row moves the next one down only if its control was created, which depends on
// the year and on the number of partners.
void EwidencjaPrzychodowSumy::drawingAreaResize(Rozmiar r) {
  int y = r.wys - 30;
  if (oZUSmiesiecznie) {
    oZUSmiesiecznie->setPos({10, r.wys - 30});
    if (oInfo) oInfo->setPos(LayoutManager::flowPos(*oZUSmiesiecznie));
    y -= 30;
  }
  if (oPoleWspolnika) {
    oPoleWspolnikaNapis->setPos({10, y});
    oPoleWspolnika->setPos({100, y - 180});
    y -= 30;
  }
  if (oAktualizacjaWszystkichDzialalnosci) oAktualizacjaWszystkichDzialalnosci->setPos({10, y});
  const int n = static_cast<int>(aPrzycisk.size());
  // Centres the row of buttons, each 100 wide with gaps of 10. Three take 320, so in an area 895
  // wide they start at (895 - 320) / 2 = 287 and stand at 287, 397 and 507.
  for (int i = 0; i < n; ++i) aPrzycisk[static_cast<size_t>(i)]->setPos({(r.szer - (n * 100 + (n - 1) * 10)) / 2 + i * 110, 10});
}

// ---------------------------------------------------------------- actions

std::string EwidencjaPrzychodowSumy::uwagaOUdzialach() const {
  // The shares are read afresh from the partners' file and not from `aWspolnik`, which has already
  // dropped the partners without shares. Entries with record 0 do not come from that file and are
  // passed over.
  std::vector<std::array<Liczba, 12>> udzialy;
  for (const auto& w : EwidencjaPrzychodow::przeczytajWspolnikow())
    if (w.rekord != 0) udzialy.push_back(w.udzialyKartoteki);
  const int q = (nMiesiac - 1) / 3 + 1;
  // A quarter settled as a whole is checked to its last month: for May, q = 2 and the check runs
  // to June. Settled monthly, it stops at May.
  const int doMiesiaca = kwartaly()[static_cast<size_t>(q - 1)] ? 3 * q : nMiesiac;
  return EwidencjaPrzychodow::uwagaOUdzialach(udzialy, RokKsiegowy(), doMiesiaca);
}

SumyRyczaltu EwidencjaPrzychodowSumy::przygotuj(std::optional<int> wspolnik, std::optional<bool> wszystkie, bool silent) {
  nPos = 1;
  // A value given by the caller wins over the host's variable. With neither, the switch goes on to
  // `obliczenia` empty.
  if (hostMa("FormAktualizujWszystkieDzialalnosci") && !wszystkie)
    wszystkie = Host().zmienna("FormAktualizujWszystkieDzialalnosci").logicznaLub(false);
  // An explicit 0 is kept as the whole business; only a missing number falls back to the first
  // listed partner.
  nWspolnik = wspolnik ? *wspolnik : (aWspolnik.empty() ? 0 : 1);
  return obliczenia(nWspolnik, wszystkie, silent);
}

SumyRyczaltu EwidencjaPrzychodowSumy::ustawWspolnika(std::optional<int> wspolnik, std::optional<bool> wszystkie) {
  // Called by the selector without arguments, it takes the choice from the controls; without a
  // selector the current partner stays. Arguments that are given take precedence over the
  // controls.
  if (!wspolnik && oPoleWspolnika) wspolnik = oPoleWspolnika->PobierzDana().calkowitaLub(nWspolnik);
  if (!wspolnik) wspolnik = nWspolnik;
  if (!wszystkie && oAktualizacjaWszystkichDzialalnosci) wszystkie = oAktualizacjaWszystkichDzialalnosci->PobierzDana().logicznaLub(false);
  nWspolnik = *wspolnik;
  SumyRyczaltu s = obliczenia(nWspolnik, wszystkie);
  pokazTylkoNiektoreMiesiace(s);
  // The table builders below read `wynik`, so the new result has to be stored, already narrowed to
  // the periods shown, before they are called.
  wynik = s;
  // The order must match the slots of `aPrzegladarka`: tax, revenue, deductions.
  const Wartosc tablice[] = {tabelaPodatku(), tabelaPrzychodow(), tabelaOdliczen()};
  for (size_t i = 0; i < aPrzegladarka.size() && i < 3; ++i) {
    auto& p = aPrzegladarka[i];
    if (!p) continue;
    p->aArray = tablice[i];
    // The new table may be shorter: a cursor on row 13 goes to row 5 when 5 rows remain, instead
    // of pointing past the end.
    p->nPos = std::min<long>(p->nPos, static_cast<long>(tablice[i].tablica().size()));
    p->refreshAll();
  }
  // Emptiness is judged from each browser's `aArray`, so this has to come after the tables are
  // replaced.
  automatycznieUkryjKolumny();
  refreshTitle();
  return s;
}

void EwidencjaPrzychodowSumy::refreshTitle() {
  std::string t = "Sumy dla ";
  // Months 1 to 3 give quarter 1 and month 12 gives (12 - 1) / 3 + 1 = 4.
  const int q = (nMiesiac - 1) / 3 + 1;
  if (kwartaly()[static_cast<size_t>(q - 1)]) {
    t += std::string(kLiczebnikiDopelniacz[q - 1]) + " kwartału";
  } else {
    t += MiesiacWPrzypadku(nMiesiac, Przypadek::Dopelniacz);
  }
  // The name is added only when there are several listed partners to tell apart and one of them is
  // chosen.
  if (nWspolnik != 0 && aWspolnik.size() > 1 && static_cast<size_t>(nWspolnik) <= aWspolnik.size())
    t += " - " + aWspolnik[static_cast<size_t>(nWspolnik - 1)].nazwa;
  setTitle(t);
  if (oZUSmiesiecznie && nWspolnik >= 1 && static_cast<size_t>(nWspolnik) <= aWspolnik.size())
    oZUSmiesiecznie->UstawDana(Wartosc(aWspolnik[static_cast<size_t>(nWspolnik - 1)].epMies));
}

// Hides the registered columns that hold nothing but zeros and restores the others. It runs again
// after each change of partner, so a column hidden for one can return for the next.
void EwidencjaPrzychodowSumy::automatycznieUkryjKolumny() {
  std::vector<int> doOdswiezenia;
  for (const auto& d : aAutomatycznieUkryjKolumny) {
    auto& p = aPrzegladarka[static_cast<size_t>(d.przegladarka - 1)];
    if (!p) continue;
    bool pusta = true;
    for (const auto& r : p->aArray.tablica())
      if (r.jestTablica() && d.element <= r.tablica().size() && !r[d.element].liczbaLub(kZero).zero()) pusta = false;
    int nr = 0;
    // The column is found by identity, since its number in the browser is not its element number
    // in the row. One that is not found is left alone.
    for (int i = 1; i <= p->colCount(); ++i)
      if (p->getColumn(i) == d.kolumna) nr = i;
    if (nr == 0) continue;
    if (pusta) {
      p->ukryjKolumne(nr);
    } else {
      p->przywrocKolumne(nr);
      // A browser is noted once, however many of its columns came back, and so is refreshed once
      // after the loop.
      if (std::find(doOdswiezenia.begin(), doOdswiezenia.end(), d.przegladarka) == doOdswiezenia.end()) doOdswiezenia.push_back(d.przegladarka);
    }
  }
  for (int b : doOdswiezenia) aPrzegladarka[static_cast<size_t>(b - 1)]->refreshAll();
}

// Hands the printout this window itself along with the period names, the partners and the current
// choices, so it prints the figures already computed.
void EwidencjaPrzychodowSumy::drukuj() {
  Tablica nazwy;
  for (const auto& n : aNazwyOkresow) nazwy.emplace_back(n);
  Tablica wsp;
  for (const auto& w : aWspolnik) wsp.push_back(Wartosc::tablica({Wartosc(w.nazwa), Wartosc(static_cast<long long>(w.rekord)), Wartosc(w.epMies)}));
  const bool wszystkie = oAktualizacjaWszystkichDzialalnosci && oAktualizacjaWszystkichDzialalnosci->PobierzDana().logicznaLub(false);
  DRUKUJRYCZALTSUMY(Wartosc(std::move(nazwy)), Wartosc(ObiektPtr(self())), Wartosc::tablica({Wartosc(std::move(wsp)), Wartosc(nWspolnik)}),
                    Wartosc(nMiesiac), Wartosc(nNumerEwidencji), Wartosc(wszystkie));
}

void EwidencjaPrzychodowSumy::przelew() {
  auto& p = aPrzegladarka[0];
  // The period of the row the cursor is on (the total row, the last, without a browser).
  const long poz = p ? std::max(1L, p->nPos) : static_cast<long>(wynik.okresy.size());
  // The position is held to the rows that exist. With no periods it becomes 0, the amount below is
  // then zero and the transfer is refused.
  const size_t wiersz = static_cast<size_t>(std::min<long>(poz, static_cast<long>(wynik.okresy.size())));
  const Liczba kwota = wiersz >= 1 ? wynik.okresy[wiersz - 1].doZaplaty : kZero;
  // A negative amount is refused just like zero.
  if (kwota.znak() <= 0) {
    Niepowodzenie("Nie można wprowadzić przelewu gdyż kwota podatku jest równa zero.");
    return;
  }
  // These stay empty when the whole business is chosen; further down an empty `nazwa` is what
  // tells that case from a partner's own transfer.
  std::string zleceniodawca, urzad, nip, konto, pesel, nazwa, adres;
  if (nWspolnik >= 1 && static_cast<size_t>(nWspolnik) <= aWspolnik.size()) {
    KontekstZbioru k;
    OTWORZZBIOR("WSPOLNIK");
    // `tekst` reads fields of the current record, so the partner's data must be collected between
    // this jump and `ZamknijZbior`.
    DbGoto(aWspolnik[static_cast<size_t>(nWspolnik - 1)].rekord);
    const std::string ulica = tekst("ULICA"), dom = tekst("NRDOMU"), lokal = tekst("NRLOKALU");
    std::string numer;
    if (!dom.empty() || !lokal.empty()) numer = " " + dom + (lokal.empty() ? "" : "/" + lokal);
    nazwa = tekst("NAZWISKO") + " " + tekst("IMIE");
    // A place without streets is named with its number, the post office after the code.
    const std::string miejscowosc = tekst("MIEJSCOWOS"), poczta = tekst("POCZTA");
    adres = !ulica.empty() ? AdresPocztowy(ulica, dom, lokal, tekst("KOD"), miejscowosc)
                           : AdresPocztowy(miejscowosc, dom, lokal, tekst("KOD"), poczta.empty() ? miejscowosc : poczta);
    // The host's tax-transfer editor takes the two lines apart.
    if (const size_t p = adres.find(", "); p != std::string::npos) adres.replace(p, 2, "|");
    zleceniodawca = nazwa + "|" + adres;
    urzad = tekst("URZADSKARB");
    nip = tekst("NIP");
    konto = tekst("KONTO");
    pesel = tekst("PESEL");
    ZamknijZbior();
  }
  const std::string okres = wiersz >= 1 && wiersz <= aNazwyOkresow.size() ? aNazwyOkresow[wiersz - 1] : "";
  // The kind and number of the period are recovered from its displayed name: "Kwartał II" gives K
  // and 2, the name of March gives M and 3. A name that is neither leaves `rodzaj` empty, and no
  // period is then put on the transfer.
  std::string rodzaj;
  int numerOkresu = 0;
  for (int q = 1; q <= 4; ++q)
    if (okres == kKwartaly[q - 1]) rodzaj = "K", numerOkresu = q;
  if (rodzaj.empty())
    for (int m = 1; m <= 12; ++m)
      if (okres == Host().zmienna("MiesiacE")[static_cast<size_t>(m)].tekstLub("")) rodzaj = "M", numerOkresu = m;

  // The editor is looked up by its registered name at run time. When it is present it takes over
  // the whole order and the method ends there.
  if (Klasa* k = Rejestr::instancja().klasa("EdycjaPrzelewuPodatki")) {
    const Wartosc a[] = {Wartosc("Przelew do urzędu skarbowego (PPE)"), Wartosc(), Wartosc(), Wartosc(), Wartosc(), Wartosc("PRZELEWP")};
    ObiektPtr e = k->nowy(a);
    auto wyslij = [&](const char* m, const Wartosc& w) {
      const Wartosc x[] = {w};
      e->wyslij(m, x);
    };
    wyslij("ustawNazweOrganuPodatkowego", Wartosc(urzad));
    wyslij("ustawKwote", Wartosc(kwota));
    wyslij("ustawNazweZleceniodawcy", Wartosc(zleceniodawca));
    wyslij("ustawNIP", Wartosc(nip));
    wyslij("ustawSymbol", Wartosc("PPE"));
    wyslij("ustawNumerRachunkuZleceniodawcy", Wartosc(konto));
    // The PESEL is sent only for a payer without a NIP, so the editor never receives both
    // identifiers as filled in.
    if (nip.empty()) wyslij("UstawPesel", Wartosc(pesel));
    if (!rodzaj.empty()) {
      const Wartosc x[] = {Wartosc(RokKsiegowy()), Wartosc(rodzaj), Wartosc(numerOkresu)};
      e->wyslij("ustawOkres", x);
    }
    return;
  }
  // Without the tax-transfer editor the transfer goes to the suite's transfer
  // list with the form symbol and the period (as "24M03" or "24K02") in its title.
  auto przelew = std::make_shared<EdycjaPrzelewu>("Przelew do urzędu skarbowego (PPE)");
  EdycjaPrzelewu& e = *przelew;
  e.ustawKwote(kwota);
  std::string tytul = "PPE";
  if (!rodzaj.empty()) {
    // Both numbers are padded to two digits: 2024 and March give "24" and "03", hence 24M03.
    const std::string r = std::to_string(RokKsiegowy() % 100), nr = std::to_string(numerOkresu);
    tytul += " " + std::string(r.size() < 2 ? "0" : "") + r + rodzaj + (nr.size() < 2 ? "0" : "") + nr;
  }
  tytul += " ryczałt od przychodów ewidencjonowanych";
  e.ustawTytulem(tytul);
  e.odbiorca.nazwa = urzad.empty() ? "Urząd skarbowy" : urzad;
  // This comes before the partner's details, so that those replace the payer set here and not the
  // other way round.
  e.ustawZleceniodawce();
  if (!nazwa.empty()) {
    e.zleceniodawca.nazwa = nazwa;
    // The separator put in for the editor is turned back into the ordinary comma.
    e.zleceniodawca.adres = StrTran(adres, "|", ", ");
    e.zleceniodawca.nip = nip.empty() ? pesel : nip;
    e.zleceniodawca.rachunek = konto;
  }
  e.uzupelnijOdbiorceZPoprzedniego();
  // An account the user gave on an earlier transfer stands; else the payer's
  // tax micro-account from its NIP, the identifier of one who carries on a
  // business: a partner's own from the partners' file, the company's only
  // when nobody shares in it (partners pay their tax each on their own).
  // Without a valid NIP it is left to the user: a PESEL is not such a
  // payer's identifier.
  const bool bezWspolnikow = std::all_of(aWspolnik.begin(), aWspolnik.end(), [](const auto& w) { return w.rekord == 0; });
  // A partner's own NIP is used even when it is empty: the PESEL that may have gone into the
  // payer's details above is not used for the account.
  const std::string nipPlatnika = !nazwa.empty() ? nip : bezWspolnikow ? e.zleceniodawca.nip : std::string();
  std::string wyliczony;
  // `wyliczony` stays empty when an account was already there, so the closing message speaks of a
  // calculated account only if this line produced one.
  if (e.odbiorca.rachunek.empty()) e.odbiorca.rachunek = wyliczony = MikrorachunekPodatkowy::zNIP(nipPlatnika);
  // Asked after the account has been filled in, so that a calculated account is no longer listed
  // as missing.
  const std::string braki = e.brakiOdbiorcy();
  if (!e.zapisz()) return;
  // What is still missing is the user's to give: said now, the window open for them.
  std::string tekst = "Przelew do urzędu skarbowego na kwotę " + kwota.format(2, true, ',') + " zł zapisano w przelewach (" + tytul + ").";
  if (!braki.empty())
    tekst += " Uzupełnij w nim " + braki + " urzędu skarbowego" +
             (e.odbiorca.rachunek.empty() ? " (rachunek to indywidualny rachunek podatkowy płatnika)." : ".");
  if (!wyliczony.empty()) tekst += " Rachunek odbiorcy to indywidualny rachunek podatkowy płatnika wyliczony z NIP " + NIP::normalizuj(nipPlatnika) + ".";
  Powiadomienie(tekst);
  // The order prepared is shown for the user to check, print or correct.
  auto okno = PlanPrzelewow::pokaz(e.id);
  // The focus goes to the first thing to complete: the account if it is still empty, otherwise the
  // address.
  if (okno && !braki.empty())
    if (auto* p = okno->Pole(e.odbiorca.rachunek.empty() ? OknoPrzelewu::RachunekOdbiorcy : OknoPrzelewu::AdresOdbiorcy)) p->setInputFocus();
}

// The switch changes the whole computation, so the window is closed and a new one opened for the
// same month, register and partner instead of being refreshed.
void EwidencjaPrzychodowSumy::zmianaAktualizacjiWszystkichDzialalnosci() {
  if (hostMa("FormAktualizujWszystkieDzialalnosci"))
    Host().ustawZmienna("FormAktualizujWszystkieDzialalnosci", oAktualizacjaWszystkichDzialalnosci->PobierzDana());
  // Everything the new window needs is copied out before `destroy()`, which also drops this window
  // from the list that keeps it alive.
  const int miesiac = nMiesiac, numer = nNumerEwidencji;
  // The partner is passed on by record and not by position, because the new window builds its own
  // list.
  std::optional<long> rekord;
  if (nWspolnik >= 1 && static_cast<size_t>(nWspolnik) <= aWspolnik.size()) rekord = aWspolnik[static_cast<size_t>(nWspolnik - 1)].rekord;
  else rekord = 0;
  const bool wszystkie = oAktualizacjaWszystkichDzialalnosci->PobierzDana().logicznaLub(false);
  destroy();
  // Without the host's variable the new window still computes as the box was set.
  auto o = std::make_shared<EwidencjaPrzychodowSumy>();
  // The variable is created just for the time of `init`, which reads it through `przygotuj`, and
  // then removed, so the host is left without it as before.
  if (!hostMa("FormAktualizujWszystkieDzialalnosci")) {
    Host().ustawZmienna("FormAktualizujWszystkieDzialalnosci", Wartosc(wszystkie));
    o->init(miesiac, numer, true, rekord);
    ZmiennePubliczne::instancja().usun("FormAktualizujWszystkieDzialalnosci");
  } else {
    o->init(miesiac, numer, true, rekord);
  }
}

// Settings are saved while the window still exists, and only at status 1. The base class is called
// last, after the window has left the list of open ones.
void EwidencjaPrzychodowSumy::destroy() {
  if (status() == 1) UstawieniaOkna::zapisz(*this, "EwidencjaPrzychodowSumy");
  // Kept alive to the end of destroy, then let go.
  auto ja = std::static_pointer_cast<EwidencjaPrzychodowSumy>(weak_from_this().lock());
  auto& o = otwarte();
  o.erase(std::remove(o.begin(), o.end(), ja), o.end());
  OknoModalne::destroy();
}

// One list serves all windows of this class. It is created on first use, so it does not depend on
// the order in which global objects are initialised.
std::vector<std::shared_ptr<EwidencjaPrzychodowSumy>>& EwidencjaPrzychodowSumy::otwarte() {
  static std::vector<std::shared_ptr<EwidencjaPrzychodowSumy>> o;
  return o;
}

// ---------------------------------------------------------------- totals for callers outside

namespace {
// A row argument is a position among the rows kept; none is the total row;
// a position outside the table reads nothing.
template <class T>
const T* wierszTabeli(const std::vector<T>& t, std::optional<int> w) {
  // Without an argument the position is the table's size, that is the last row. For an empty table
  // that is 0, which fails the range check and gives no row.
  const long i = w.value_or(static_cast<int>(t.size()));
  return i >= 1 && static_cast<size_t>(i) <= t.size() ? &t[static_cast<size_t>(i - 1)] : nullptr;
}
}  // namespace

// The tax to pay for the window's own month. `okresKsiegowy` translates the month into a position
// counted from 1 among the periods; a position outside them answers zero.
Liczba EwidencjaPrzychodowSumy::kwota() const {
  const int K = okresKsiegowy(nMiesiac);
  return K >= 1 && static_cast<size_t>(K) <= wynik.okresy.size() ? wynik.okresy[static_cast<size_t>(K - 1)].doZaplaty : kZero;
}

// Rates are compared after rounding to two places, so 8.5 and 8.50 are the same rate. The position
// found in `aStawka` also indexes `pary`, so the two must keep the same order. An unknown rate or
// row gives zero.
Liczba EwidencjaPrzychodowSumy::razemPrzychod(const Liczba& stawka, std::optional<int> w, bool najem) const {
  const auto* r = wierszTabeli(wynik.okresy, w);
  if (!r) return kZero;
  for (size_t i = 0; i < aStawka.size() && i < r->pary.size(); ++i)
    if (stawka.zaokraglij(2) == aStawka[i].zaokraglij(2)) return najem ? r->pary[i].najem : r->pary[i].firma;
  return kZero;
}

// Unlike `razemPrzychod` this adds up all the rows of `wynik.roczny`, so it does not depend on
// which periods are displayed. A row too short to hold the rate adds nothing.
Liczba EwidencjaPrzychodowSumy::razemPrzychodDoRozliczeniaRocznego(const Liczba& stawka, bool najem) const {
  Liczba s;
  for (size_t i = 0; i < aStawka.size(); ++i)
    if (stawka.zaokraglij(2) == aStawka[i].zaokraglij(2))
      for (const auto& r : wynik.roczny)
        if (i < r.size()) s += najem ? r[i].najem : r[i].firma;
  return s;
}

Liczba EwidencjaPrzychodowSumy::razemRyczalt(std::optional<int> w) const {
  const auto* r = wierszTabeli(wynik.okresy, w);
  return r ? r->doZaplaty : kZero;
}

Liczba EwidencjaPrzychodowSumy::razemUbezpieczenieSpoleczneDoOdliczenia(std::optional<int> w) const {
  const auto* r = wierszTabeli(wynik.okresy, w);
  return r ? r->spoleczne : kZero;
}

Liczba EwidencjaPrzychodowSumy::razemUbezpieczenieZdrowotneDoOdliczeniaOdPrzychodu(std::optional<int> w) const {
  const auto* r = wierszTabeli(wynik.okresy, w);
  return r ? r->zdrowotne : kZero;
}

// Answers from the deductions tab's data: without that tab, as with the private rental register or
// before `init` has built the browsers, the result is zero. Otherwise the first entry with the
// code counts.
Liczba EwidencjaPrzychodowSumy::zwolnieniaZPrzychodu(int kod) const {
  if (aPrzegladarka.size() < 3 || !aPrzegladarka[2]) return kZero;
  for (const auto& o : wynik.odliczenia)
    if (o.kod == kod) return o.kwota;
  return kZero;
}

// ---------------------------------------------------------------- opening and by name

namespace {
using S = EwidencjaPrzychodowSumy;
// Anything that is not a number becomes "not given", so that `init` applies its own default
// instead of receiving 0.
std::optional<int> calkowita(const Wartosc& w) { return w.jestLiczba() ? std::optional<int>(w.calkowitaLub(0)) : std::nullopt; }

// This global object registers the class under its name when the program starts, so that it can be
// created and called by name. The arguments are the month, the register, whether to show the
// window (yes by default) and the partner's record.
Rejestracja<S> gSumy("EwidencjaPrzychodowSumy", "OknoModalne", "Ksiegi", [](Definicja<S>& d) {
  d.konstruktor([](Argumenty a) {
     auto o = std::make_shared<S>();
     std::optional<long> rekord;
     // A record of 0 is passed on as given; only a missing one lets `init` choose the first listed
     // partner.
     if (arg(a, 3).jestLiczba()) rekord = arg(a, 3).calkowitaLub(0);
     o->init(calkowita(arg(a, 0)), calkowita(arg(a, 1)), arg(a, 2).logicznaLub(true), rekord);
     return o;
   })
      .metoda("kwota", &S::kwota)
      .metoda("okresKsiegowy", &S::okresKsiegowy)
      .metoda("razemPrzychod", &S::razemPrzychod)
      .metoda("razemPrzychodDoRozliczeniaRocznego", &S::razemPrzychodDoRozliczeniaRocznego)
      .metoda("razemRyczalt", &S::razemRyczalt)
      .metoda("razemUbezpieczenieSpoleczneDoOdliczenia", &S::razemUbezpieczenieSpoleczneDoOdliczenia)
      .metoda("razemUbezpieczenieZdrowotneDoOdliczeniaOdPrzychodu", &S::razemUbezpieczenieZdrowotneDoOdliczeniaOdPrzychodu)
      .metoda("zwolnieniaZPrzychodu", &S::zwolnieniaZPrzychodu)
      .metoda("drukuj", &S::drukuj, odpowiadaSoba)
      .metoda("przelew", &S::przelew, odpowiadaSoba)
      .metoda("tabelaPodatku", &S::tabelaPodatku)
      .metoda("tabelaPrzychodow", &S::tabelaPrzychodow)
      .metoda("tabelaOdliczen", &S::tabelaOdliczen)
      .odczyt("aNazwyOkresow", &S::aNazwyOkresow)
      .odczyt("aStawka", &S::aStawka)
      .metoda("destroy", &S::destroy);
});
}  // namespace

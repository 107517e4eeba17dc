/*
 * Lists a year's sales with a running total and warns when that total passes the yearly exemption
 * limit. init builds the window, browser and buttons on the EWIDENC table; przygotuj refills that
 * table from the journal through uwzglednij, writes the running total and ends in filtruj. filtruj
 * narrows the rows to a month or quarter, reads the total off the last visible row and shows or
 * hides the notice. The browser's height depends on the shared yPrzegladarki_, so a change to it
 * has to be followed by drawingAreaResize.
 */
#include "PlanEwidencjiUproszczonej.h"

#include <algorithm>

#include "PasekMiesiecy.h"
#include "PolaListy.h"
#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/Vuvaroza.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"

namespace {
using PolaListy::liczba;

const int kKolorOkresu = PasekMiesiecy::kKolorWybranego;
const std::string cr = "\r";
const char* const kTytul = "Ewidencja uproszczona dla celów podatku VAT";

// The runtime's own 1-based index: NIL for no array or a position outside it.
Wartosc element(const Wartosc& t, int i) { return i < 1 ? Wartosc() : t[static_cast<size_t>(i)]; }
}  // namespace

Liczba PlanEwidencjiUproszczonej::limit(int rok) {
  // Art. 113 ust. 1 ustawy o VAT: 200 000 zł, 240 000 zł from 2026.
  return Liczba(rok >= 2026 ? 240000 : 200000);
}

bool PlanEwidencjiUproszczonej::potrzebnyWiekszyPasek() const {
  for (int q = 1; q <= 4; ++q)
    if (VatRozliczanyKwartalnie(q)) return true;
  return false;
}

void PlanEwidencjiUproszczonej::tworzPrzegladarke() {
  const Rozmiar r = drawingArea()->currentSize();
  Przegladarka_ = Nowy<ProstaPrzegladarka>(drawingArea(), Punkt{5, 40}, Rozmiar{r.szer - 10, std::max(0, r.wys - 40 - yPrzegladarki_)},
                                           WorkSpace);
  Przegladarka_->create();
}

bool PlanEwidencjiUproszczonej::init(bool pokaz) {
  Filtr = {Wartosc(std::clamp(MiesiacKsiegowy(), 1, 12)), Wartosc(1)};
  Zaznacznik = {true, false};
  // Set before Init, because tworzPrzegladarke sizes the browser by it and Przegladarka_ is in use
  // right after Init. The result is 85 with the bigger bar and 55 without.
  yPrzegladarki_ = (potrzebnyWiekszyPasek() ? 75 : 45) + 10;
  if (!PlanDokumentuZaksiegowanego::Init({795, 500}, kTytul, ZrodloObszaru::otworz("EWIDENC"))) return false;
  Przegladarka_->Wiersze = 3;
  const std::string napis = "Przekroczono limit podmiotowego zwolnienia z VAT";
  oInfo = Nowy<PanelSkalowalny>(drawingArea(), this, Punkt{5, 57}, Rozmiar{400, 20});
  oInfo->create();
  // Disabled as well as hidden, because filtruj takes isEnabled() as the record of whether the
  // notice is up and its 30 points are reserved.
  oInfo->disable();
  oInfo->hide();
  auto n = Nowy<Napis>(oInfo.get(), Punkt{0, 0}, napis);
  n->create();
  auto i = Nowy<PrzyciskInfo>(oInfo.get(), LayoutManager::flowPos(*n));
  i->helpLink = Wartosc(napis);
  i->create();
  auto& p = *Przegladarka_;
  p.addColumn(kolumna([this] { return Wartosc(static_cast<long long>(WorkSpace->pozycja())); }), 8, "Lp", "N");
  p.addColumn(kolumna([] { return Wartosc(FunkcjeKsiegowe::dataZdarzeniaGospodarczego()); }), 10, "Data" + cr + "zdarzenia" + cr + "gospodarczego", "D");
  p.addColumn(kolumnaTekstu("NAZWA_SKR"), 25, "Kontrahent", "C");
  p.addColumn(kolumnaTekstu("NUMER_DOK"), 25, "Numer" + cr + "dokumentu", "C");
  p.addColumn(kolumnaPola("DATA"), 10, "Data" + cr + "dokumentu", "D");
  p.addColumn(kolumnaPola("BRUTTO"), 13, "Kwota", "Z");
  p.addColumn(kolumnaPola("NARAST"), 13, "Narastająco" + cr + "od początku" + cr + "roku", "Z");
  p.setLeftFrozen(1);
  utworzPasek();
  auto& r = *Ramka_;
  r.dodaj("Drukuj", Wartosc(ikony::Drukuj), Wartosc(kPomocDrukuj), zdarzenie("Drukuj", [this] { drukuj_(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(5));
  if (Ewidencje::EwidencjeAktywne()) {
    r.dodaj("Ewidencja", Wartosc(ikony::Ewidencja), Wartosc(kPomocEwidencja), zdarzenie("Ewidencja", [this] {
              Ewidencje::zmienPokazywana();
              setInputFocus();
            }));
    r.skrotKlawiszowyOstatniego(klawisz::F(11));
  }
  r.rozmiesc(4);
  if (pokaz) {
    show();
    przygotuj();
  }
  return true;
}

void PlanEwidencjiUproszczonej::utworzPasek() {
  auto p = UtworzPasekOkresow(
      drawingArea(), potrzebnyWiekszyPasek(), VatRozliczanyKwartalnie,
      [this](int m, bool kwartal) {
        filtruj(m, kwartal);
        setInputFocus();
      });
  Pasek = p.ramka;
  aPrzyciskKwartal = p.kwartaly;
  aPrzyciskMiesiac = p.miesiace;
}

// Reads the current record of the selected work area, so przygotuj must have the journal selected
// when it calls.
bool PlanEwidencjiUproszczonej::uwzglednij(const UstawieniaFirmyRoku& ustawienia) {
  const int t = liczba("TYP_FAKT");
  // Intra-Community supplies, distance sales and supplies outside the
  // country do not count towards the limit (art. 113 ust. 2 ustawy o VAT).
  for (int n : PoleTypuTransakcji::pozaLimitemZwolnienia())
    if (t == n) return false;
  // Where ryczaltW holds for the record's month, a positive KSIEGA other than 5 counts; elsewhere
  // 7 counts, and 8 if the settings allow it. KSIEGA 3 thus counts in the first case and not in
  // the second, and 0 in neither.
  const int ksiega = liczba("KSIEGA");
  if (ustawienia.ryczaltW(liczba("MIES_KS"))) return ksiega != 5 && ksiega > 0;
  return ksiega == 7 || (ksiega == 8 && ustawienia.ewidencjaUproszczonaZKolumna8);
}

void PlanEwidencjiUproszczonej::przygotuj() {
  const int rok = RokKsiegowy();
  const auto ustawienia = UstawieniaFirmyRoku::wczytaj(rok);
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    // The filter left by the last filtruj has to go first: the totalling loop below walks the
    // table with DbSkip, and under a filter it would miss the rows outside the shown period.
    UstawFiltr("");
    Zap();
    DbGoTop();
    auto e = std::make_shared<EnumeratorRekordow>("DZIENNIK", 10, std::filesystem::path());
    e->OdRoku = rok;
    e->DoRoku = rok;
    e->sql = XQLPARSE("SELECT * FROM DZIENNIK WHERE ROK={1} ORDER BY [ROK], [MIES_KS], [DZIEN]", {Wartosc(rok)});
    e->Otworz();
    OknoPostepu postep(nullptr, static_cast<int>(RecCount()), kTytul);
    const int obszar = std::dynamic_pointer_cast<ZrodloObszaru>(WorkSpace)->obszar();
    while (e->Nastepny()) {
      if (uwzglednij(ustawienia)) {
        // FieldGet works on the selected area, so the values are taken before switching to
        // EWIDENC. They pair with pola by position: a field added to one array needs the same
        // place in the other, and the loop's 8 raised.
        const Wartosc w[] = {Wartosc(FunkcjeKsiegowe::dataZdarzeniaGospodarczego()), FieldGet("NAZWA_SKR"), FieldGet("NUMER_DOK"),
                             FieldGet("DATA"), FieldGet("BRUTTO"), FieldGet("MIES_KS"), FieldGet("DZIEN"), FieldGet("NR_EWID")};
        const int zrodlo = WybranyObszar();
        WybierzObszar(obszar);
        RECAPPEND();
        const char* pola[] = {"DATA_ZDAR", "NAZWA_SKR", "NUMER_DOK", "DATA", "BRUTTO", "MIES_KS", "DZIEN", "NR_EWID"};
        for (size_t i = 0; i < 8; ++i) FieldPut(pola[i], w[i]);
        RECUNLOCK();
        WybierzObszar(zrodlo);
      }
      postep.zrob();
    }
    e->Zamknij();
    // The running total follows the table's order, every register's rows included.
    WybierzObszar(obszar);
    // Amounts of 100, 250 and -50 leave 100, 350 and 300 in NARAST. A BRUTTO that holds no number
    // adds 0.
    Liczba suma;
    for (DbGoTop(); !Eof(); DbSkip()) {
      suma += FieldGet("BRUTTO").liczbaLub(Liczba(0));
      RECLOCK();
      FieldPut("NARAST", suma);
      RECUNLOCK();
    }
    DbCommit();
    postep.destroy();
  }
  filtruj(MiesiacKsiegowy());
  if (Przegladarka_) Przegladarka_->skoczNaKoniec();
}

void PlanEwidencjiUproszczonej::filtruj(std::optional<int> miesiac, std::optional<bool> kwartal) {
  // A missing month means the one in Filtr, a missing flag the last one used, or quarters if there
  // was none. In a quarter view m moves to the quarter's first month (8 gives q 3 and m 7), so a
  // later call without a month stays in that quarter.
  int m = std::clamp(miesiac ? *miesiac : Filtr[Miesiac].calkowitaLub(MiesiacKsiegowy()), 1, 12);
  const bool kw = kwartal ? *kwartal : lFiltrKwartaly.value_or(true);
  lFiltrKwartaly = kw;
  std::string ewidencja;
  if (!Ewidencje::CzyWszystkieEwidencje(numerEwidencji))
    ewidencja = Ewidencje::CzyBrakEwidencji(numerEwidencji) ? ".AND.(FIELD->NR_EWID==0)"
                                                            : ".AND.(FIELD->NR_EWID==" + std::to_string(numerEwidencji) + ")";
  const int q = RozliczenieKwartalne::kwartal(m), rok = RokKsiegowy();
  // A quarter is shown only where it is settled quarterly; otherwise the request falls back to the
  // single month, while lFiltrKwartaly keeps the wish for the next call.
  const bool widokKwartalu = kw && VatRozliczanyKwartalnie(q);
  if (widokKwartalu) m = 3 * q - 2;
  for (size_t i = 0; i < 12; ++i) {
    const int s = static_cast<int>(i) + 1;
    if (auto& b = aPrzyciskKwartal[i]) b->UstawKolorRamki(kw && s == m ? Wartosc(kKolorOkresu) : Wartosc());
    if (auto& b = aPrzyciskMiesiac[i]) b->UstawKolorRamki(!kw && s == m ? Wartosc(kKolorOkresu) : Wartosc());
  }
  std::string tytul = std::string(kTytul) + " na ";
  Data od, doDnia;
  Filtr[Miesiac] = Wartosc(m);
  if (widokKwartalu) {
    Filtr[Kwartal] = Wartosc(q);
    Zaznacznik = {false, true};
    tytul += element(Host().zmienna("Kwartaly"), q).tekstLub("");
    od = PIERWSZYDZIENMIESIACA(rok, 3 * q - 2);
    doDnia = OSTATNIDZIENMIESIACA(rok, 3 * q);
  } else {
    Zaznacznik = {true, false};
    tytul += Lower(element(Host().zmienna("MiesiacE"), m).tekstLub(""));
    od = PIERWSZYDZIENMIESIACA(rok, m);
    doDnia = OSTATNIDZIENMIESIACA(rok, m);
  }
  if (Ewidencje::CzyPowinienPokazacNumer(numerEwidencji)) tytul += " [" + Ewidencje::pelenNumer(numerEwidencji) + "]";
  setTitle(tytul);
  Liczba narastajaco;
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    // ewidencja is empty or begins with .AND., so it can be joined straight on. The last row let
    // through carries the total since the year's start, which is why one record is enough for the
    // limit check.
    UstawFiltr("DATA_ZDAR >= SToD(\"" + od.dtos() + "\") .AND. DATA_ZDAR <= SToD(\"" + doDnia.dtos() + "\")" + ewidencja);
    DbGoBottom();
    // Past the last row (an empty period) the total reads as nothing.
    if (!Eof()) narastajaco = FieldGet("NARAST").liczbaLub(Liczba(0));
    DbGoTop();
  }
  // Strictly above: in 2025 a total of exactly 200 000 does not raise the notice, 200 000.01 does.
  lPrzekroczono = narastajaco > limit(rok);
  Przegladarka_->refreshAll();
  // Acts on a change alone, otherwise repeated filtering would move yPrzegladarki_ by another 30
  // each time. From 85 it goes to 115 and back, and drawingAreaResize applies it.
  if (lPrzekroczono != oInfo->isEnabled()) {
    if (lPrzekroczono) {
      oInfo->enable();
      oInfo->show();
    } else {
      oInfo->disable();
      oInfo->hide();
    }
    yPrzegladarki_ += lPrzekroczono ? 30 : -30;
    drawingAreaResize(drawingArea()->currentSize());
  }
  PlanDokumentuZaksiegowanego::filtruj();
}

void PlanEwidencjiUproszczonej::drukuj_() {
  KontekstZbioru k;
  WorkSpace->wybierz();
  DRUKUJEWIDENCJEUPROSZCZONA(Wartosc(self()));
}

std::string PlanEwidencjiUproszczonej::drukuj() {
  drukuj_();
  return Plan::drukuj();
}

void PlanEwidencjiUproszczonej::setInputFocus() {
  // Documents changed elsewhere: the register is filled again.
  if (lOdswiezPrzyZmianieDokumentowKsiegowych && FunkcjeKsiegowe::dataOstatniejModyfikacji() != cDataOdswiezenia) przygotuj();
  PlanDokumentuZaksiegowanego::setInputFocus();
}

void PlanEwidencjiUproszczonej::drawingAreaResize(Rozmiar r) {
  Plan::drawingAreaResize(r);
  if (Przegladarka_) {
    Przegladarka_->setPos({5, 40});
    Przegladarka_->setSize({r.szer - 10, std::max(0, r.wys - 40 - yPrzegladarki_)});
  }
  // Browser, bar and notice are made one after another, hence the separate checks. The notice
  // starts 30 above the bar and was made 20 high, so 10 stays free between them.
  if (!Pasek) return;
  const Rozmiar p = Pasek->currentSize();
  Pasek->setPos(Punkt{r.szer / 2 - p.szer / 2, r.wys - p.wys - 5});
  if (oInfo) oInfo->setPos(Punkt{r.szer / 2 - oInfo->currentSize().szer / 2, r.wys - p.wys - 5 - 30});
}

namespace {
Rejestracja<PlanEwidencjiUproszczonej> gUproszczona("PlanEwidencjiUproszczonej", "Plan", "Ksiegi", [](Definicja<PlanEwidencjiUproszczonej>& d) {
  using P = PlanEwidencjiUproszczonej;
  // filtruj also has an overload without parameters, so the cast picks the one taking month and
  // flag. The runtime's "drukuj" leads to drukuj_, not to the virtual drukuj with its base call.
  d.konstruktor(NowyPoInit<P>)
      .metoda("przygotuj", &P::przygotuj)
      .metoda("filtruj", static_cast<void (P::*)(std::optional<int>, std::optional<bool>)>(&P::filtruj), odpowiadaSoba)
      .metoda("drukuj", &P::drukuj_, odpowiadaSoba)
      .metodaKlasy("INITCLASS", [](Klasa& k, Argumenty) { return Wartosc(k.self()); });
});
}  // namespace

/*
 * Shows the life of one fixed asset as rows of a work table, HISTORQX, refilled for each asset
 * chosen. The window's init opens that table and binds the columns to it, and the other methods
 * rely on both. The refill empties the table, gathers documents, monthly write-offs and, if
 * ticked, forecast months in memory, and then appends them in one pass. The number of the asset on
 * show is kept in the window, so that ticking the forecast box can repeat the refill without
 * asking again. The choice window only hands a number back to that same refill.
 */
#include "PlanHistoriiSrodkaTrwalego.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/rdzen/Oczekiwanie.h"
#include "platform/rdzen/OknoSzukania.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/runtime/Adaptery.h"
#include "platform/vuvaroza/FunkcjeAmortyzacji.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"
#include "qx/depreciation/PlanSrodkowQx.h"
#include "ksiegi/Skroty.h"

namespace {
// Help topics.
constexpr int kPomocWyboru = 309;
constexpr int kPomocDrukowaniaHistorii = 310;
constexpr int kPomocOkWyboru = 609;
constexpr int kPomocWyszukiwaniaSrodka = 610;
constexpr int kPomocAnulujWyboru = 611;

using skroty::T;
using skroty::L;
using Wiersz = std::vector<std::pair<const char*, Wartosc>>;

// The document fields each kind carries into its row.
Wiersz wierszDokumentu() {
  // Reads the current record, so the caller must have its DOKUMENT query standing on the row
  // wanted.
  const std::string s = T(FieldGet("DOKUMENT"));
  // An opening balance shows what it opened with: its value, not the value after it.
  Wiersz w = {{"DATA_DOK", FieldGet("DATA_DOK")},
              {"DOKUMENT", Wartosc(s)},
              {"NUMER_DOK", FieldGet("NUMER_DOK")},
              {"WART_INWEN", s == "BO" ? FieldGet("WARTOSC") : FieldGet("WART_INWEN")},
              {"UMORZENIE", FieldGet("UMORZENIE")},
              {"WARTOSC", Wartosc(Liczba(0))}};
  auto dodaj = [&w](std::initializer_list<const char*> pola) {
    for (const char* p : pola) w.push_back({p, FieldGet(p)});
  };
  // WARTOSC stays 0 in document rows and a modernisation goes to WARTOSC_M instead. An MT of 5000
  // therefore adds to the modernisation total and not to the total of write-offs.
  if (s == "MT") w.push_back({"WARTOSC_M", FieldGet("WARTOSC")});
  else if (s == "PK") dodaj({"ZM_WINWEN", "ZM_WAMORT", "ZM_WUMORZ"});
  else if (s == "LT") dodaj({"DATA_LIK", "PODSTAWA"});
  else if (s == "PT") dodaj({"DATA_ZMIAN", "PODSTAWA", "MIEJSCE_QX", "MIEJSCE_NW"});
  return w;
}
}  // namespace

PlanHistoriiSrodkaTrwalego::PlanHistoriiSrodkaTrwalego(Kontrolka* wlasciciel) : PlanEwidencjiQx(wlasciciel) {}

// With a blank number the table is not refilled and the list opens on what it already holds. False
// means the base window could not be built, and nothing after it is set up.
bool PlanHistoriiSrodkaTrwalego::init(const std::string& nrInwen, bool pokaz) {
  if (!AllTrim(nrInwen).empty()) {
    // A history opened for an asset replaces the one open.
    const auto otwarte = Okno::otwarte();
    // The loop walks its own copy of the list, because destroying a window may change the register
    // of open ones. This window may already be in it, hence the test against this.
    for (Okno* o : otwarte)
      if (auto* h = dynamic_cast<PlanHistoriiSrodkaTrwalego*>(o); h && h != this && h->status() == 1) h->destroy();
  }
  cNrInwen = nrInwen;
  // 40 above the list instead of 10: the forecast box stands there.
  if (!PlanEwidencjiQx::init({795, 500}, kTytul, ZrodloObszaru::otworz("HISTORQX"), 40)) return false;
  oPrognoza = Nowy<PoleZaznaczenia>(drawingArea(), Punkt{}, "Uwzględnij prognozę");
  oPrognoza->etykieta = "Uwzględnij prognozę";
  oPrognoza->create();
  auto& p = *Przegladarka_;
  p.Wiersze = 2;
  auto zr = WorkSpace;
  {
    KontekstZbioru k;
    zr->wybierz();
    // Rows are appended by kind (documents, write-offs, forecast), not by date, so the sequence on
    // screen comes from the table's first order.
    OrdSetFocus(1);
  }
  // Wraps a column's reader so that it selects the history table first: a cell may be drawn while
  // another area is current. Past the last record it gives an empty value instead of reading
  // fields.
  auto blok = [zr](std::function<Wartosc()> f) {
    return UtworzBlok([zr, f = std::move(f)](Argumenty) {
      KontekstZbioru k;
      zr->wybierz();
      if (zr->eof()) return Wartosc();
      return f();
    });
  };
  auto pole = [&](const char* n, bool tekst = false) {
    return blok([n, tekst] { return tekst ? Wartosc(RTrim(FieldGet(n).tekstLub(""))) : FieldGet(n); });
  };
  const std::string cr = "\r";
  p.addColumn(pole("DATA_DOK"), 10, "Data" + cr + "dokumentu", "D");
  p.addColumn(pole("DOKUMENT", true), 2, "Typ" + cr + "dokumentu", "C");
  p.addColumn(pole("NUMER_DOK", true), 20, "Numer" + cr + "dokumentu", "C");
  // After the month's write-off, or at the opening balance: the value less
  // the write-down. A month's row carries the write-down with its own
  // write-off already in it, as the run stored it.
  p.addColumn(blok([] {
                const std::string s = T(FieldGet("DOKUMENT"));
                // Only these two kinds store the gross value. An opening balance of 12000 with a
                // write-down of 3000 shows 9000. A forecast row already stores the net value, so
                // it falls through and is shown as stored; subtracting again would count the
                // write-down twice.
                if (s == "AM" || s == "BO") return Wartosc(L(FieldGet("WART_INWEN")) - L(FieldGet("UMORZENIE")));
                return FieldGet("WART_INWEN");
              }),
              13, "Wartość" + cr + "inwentarzowa", "N");
  p.addColumn(pole("UMORZENIE"), 13, "Dotychczasowe" + cr + "umorzenie", "Z");
  // Document rows carry 0 here, so the footer sums the months written off plus the forecast months
  // when those are included.
  p.addColumn(pole("WARTOSC"), 13, "Odpis" + cr + "amortyzacyjny", "Z")->kolumnaSumowana = true;
  p.addColumn(pole("WARTOSC_M"), 13, "Wartość modernizacji" + cr + "ulepszenia", "Z")->kolumnaSumowana = true;
  p.addColumn(pole("ZM_WINWEN"), 13, "Korekta" + cr + "wartości", "Z");
  p.addColumn(pole("ZM_WAMORT"), 13, "Korekta" + cr + "amortyzacji", "Z");
  p.addColumn(pole("ZM_WUMORZ"), 13, "Korekta" + cr + "umorzenia", "Z");
  // One column serves two dates, the transfer date of a PT and the liquidation date of an LT.
  // Other kinds leave it empty.
  p.addColumn(blok([] {
                const std::string s = T(FieldGet("DOKUMENT"));
                if (s == "PT") return FieldGet("DATA_ZMIAN");
                if (s == "LT") return FieldGet("DATA_LIK");
                return Wartosc();
              }),
              10, "Data likwidacji lub zbycia" + cr + "przeniesienia", "D");
  p.addColumn(pole("PODSTAWA", true), 25, "Podstawa", "C");
  p.addColumn(pole("MIEJSCE_QX", true), 30, "Poprzednie" + cr + "miejsce użytkowania", "C");
  p.addColumn(pole("MIEJSCE_NW", true), 30, "Nowe" + cr + "miejsce użytkowania", "C");
  p.toggleFooter(true);
  // Forecast rows in dark grey.
  p.colorBlock = UtworzBlok([zr](Argumenty) {
    KontekstZbioru k;
    zr->wybierz();
    // A forecast row is recognised by its blank document kind, which the refill writes as two
    // spaces. Giving forecasts a kind of their own would lose the colour.
    if (zr->eof() || !T(FieldGet("DOKUMENT")).empty()) return Wartosc();
    return Wartosc::tablica({Wartosc(8), Wartosc()});
  });

  auto& r = *Ramka_;
  r.dodaj("Wybierz", Wartosc(ikony::Historia), Wartosc(kPomocWyboru), zdarzenie("Historia środka trwałego: Wybierz", [this] { wybierzQx(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(2));
  r.dodaj("Drukuj", Wartosc(ikony::Drukuj), Wartosc(kPomocDrukowaniaHistorii), zdarzenie("Historia środka trwałego: Drukuj", [this] { Drukuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(5));
  r.rozmiesc();
  // Called without arguments, the refill keeps the current asset and reads the box afresh. It
  // leaves the list on the first row, so the jump to the end is needed to bring the latest rows
  // into view.
  oPrognoza->ustawSlot("selected", zdarzenie("Historia środka trwałego: Uwzględnij prognozę", [this] {
                         przygotuj();
                         Przegladarka_->skoczNaKoniec();
                       }));
  // The box was created after the base window was laid out, so the layout is run once more to
  // place it.
  drawingAreaResize(drawingAreaCurrentSize());
  if (!AllTrim(cNrInwen).empty()) przygotuj(cNrInwen);
  if (pokaz) show();
  p.skoczNaKoniec();
  return true;
}

void PlanHistoriiSrodkaTrwalego::drawingAreaResize(Rozmiar r) {
  // A resize can arrive while the base init is still running, before the box exists.
  if (oPrognoza) {
    // Its size as shown (it has none of its own): below the pane, not over it.
    const Rozmiar w = LayoutManager::recommendedSize(*oPrognoza);
    oPrognoza->setPos({(r.szer - w.szer) / 2, r.wys - w.wys - 5 - 195});
  }
  PlanEwidencjiQx::drawingAreaResize(r);
}

// Missing arguments fall back to the asset on show and to the state of the box. A blank number
// returns before anything is erased. A number with no card in the accounting year still empties
// the list and becomes the current one.
void PlanHistoriiSrodkaTrwalego::przygotuj(std::optional<std::string> nrInwen, std::optional<bool> prognoza) {
  const std::string nr = AllTrim(nrInwen.value_or(cNrInwen));
  const bool zPrognoza = prognoza.value_or(oPrognoza && oPrognoza->PobierzDana().logicznaLub(false));
  if (nr.empty()) return;
  KontekstZbioru kontekst;
  {
    Oczekiwanie czekaj("Trwa odtwarzanie historii środka trwałego \"" + nr + "\"");
    WorkSpace->wybierz();
    Zap();
    // Rows wait in memory because the queries below change the current area; the history table is
    // selected again only for writing.
    std::vector<Wiersz> wiersze;
    bool jest = false, brakAmortyzacji = false;
    Data poczatek;
    Liczba wartoscPoczatkowa, umorzenie;
    {
      KontekstZbioru k;
      if ((jest = XQL("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", Wartosc(RokKsiegowy()), Wartosc(nr)))) {
        brakAmortyzacji = FieldGet("BRAK_AMO").logicznaLub(false);
        poczatek = FieldGet("DATA_OAM").dataLub();
        // Without a depreciation start the acceptance date DATA_PRZ stands in. If both are empty
        // there is no forecast.
        if (poczatek.pusta()) poczatek = FieldGet("DATA_PRZ").dataLub();
        wartoscPoczatkowa = L(FieldGet("WART_POCZ"));
        umorzenie = L(FieldGet("UMORZENIE"));
      }
      XQLCLOSE();
    }
    if (jest) {
      std::vector<int> lata;
      for (int r : DaneRoczne::DostepneLata())
        if (r <= RokKsiegowy()) lata.push_back(r);
      // The opening balance rule below depends on the years running upwards.
      std::sort(lata.begin(), lata.end());
      // Documents year by year; an opening balance counts only as the first one.
      bool dokument = false;
      for (int r : lata) {
        KontekstZbioru k;
        for (bool j = XQL("FROM DOKUMENT WHERE ROK={1} AND NR_INWEN={2} ORDER BY DATA_DOK, ID", Wartosc(r), Wartosc(nr)); j; j = XQLNEXT()) {
          // The flag lives across years. With an OT in 2021, the BO of 2022 is skipped; with no
          // earlier document, the BO of 2022 is kept and that of 2023 skipped.
          if (T(FieldGet("DOKUMENT")) == "BO" && dokument) continue;
          wiersze.push_back(wierszDokumentu());
          dokument = true;
        }
        XQLCLOSE();
      }
      // The months written off; a month without a write-off gives no row.
      for (int r : lata) {
        KontekstZbioru k;
        for (bool j = XQL("FROM AMORTYZ WHERE ROK={1} AND NR_INWEN={2} ORDER BY MSC_AMO, ID", Wartosc(r), Wartosc(nr)); j; j = XQLNEXT()) {
          const int m = FieldGet("MSC_AMO").calkowitaLub(0);
          // The month must be checked before it is used to build a date and a month name.
          if (L(FieldGet("WARTOSC")).zero() || m < 1 || m > 12) continue;
          wiersze.push_back({{"DATA_DOK", Wartosc(Data::ostatniDzienMiesiaca(r, m))},
                             {"DOKUMENT", Wartosc("AM")},
                             {"NUMER_DOK", Wartosc(NazwaMiesiaca(m))},
                             {"WART_INWEN", FieldGet("WART_INWEN")},
                             {"UMORZENIE", FieldGet("UMORZENIE")},
                             {"WARTOSC", FieldGet("WARTOSC")}});
        }
        XQLCLOSE();
      }
      if (zPrognoza && !poczatek.pusta() && !brakAmortyzacji) {
        // v is the value still to be written off and u the write-down so far; each forecast month
        // moves its write-off from one to the other.
        Liczba v = FunkcjeAmortyzacji::wartoscInwentarzowa(nr, wartoscPoczatkowa, umorzenie), u = umorzenie;
        int y = poczatek.rok(), m = poczatek.miesiac();
        auto dalej = [&] {
          if (++m > 12) m = 1, ++y;
        };
        // The forecast begins in the month after the start date: December 2022 steps to month 13,
        // which becomes January 2023. If the accounting year is 2024, the next test then moves it
        // to January 2024.
        dalej();
        // The engine writes nothing off before the accounting year: the forecast starts there at the earliest.
        if (y * 100 + m < RokKsiegowy() * 100 + 1) y = RokKsiegowy(), m = 1;
        KontekstZbioru k;
        // The card is made current again because the calculation is given a month and a value but
        // no asset number.
        if (XQL("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", Wartosc(RokKsiegowy()), Wartosc(nr))) {
          // Carries the calculation's state from one month to the next, so the months must be run
          // in sequence without gaps.
          Wartosc stan;
          // Ends when the value rounds to 0.00, or after 14 months in a row without a write-off,
          // which keeps an asset that is never written off from looping forever. Shorter pauses
          // are bridged, since a month with a write-off resets the count.
          for (int bez = 0; Zaokraglij(v, 2).znak() > 0 && bez <= 13; dalej()) {
            const WynikPrzeliczenia w = FunkcjeAmortyzacji::przelicz(y, m, false, v, stan);
            stan = w.stan;
            // Below zero the value to write off would only grow: nothing sensible follows.
            if (w.odpis.znak() < 0) break;
            if (Zaokraglij(w.odpis, 2).zero()) {
              ++bez;
              continue;
            }
            bez = 0;
            // With v = 1000, u = 200 and a write-off of 100, the row shows 900, 300 and 100, and
            // the next month starts from 900 and 300.
            wiersze.push_back({{"DATA_DOK", Wartosc(Data::ostatniDzienMiesiaca(y, m))},
                               {"DOKUMENT", Wartosc("  ")},
                               {"NUMER_DOK", Wartosc(NazwaMiesiaca(m))},
                               {"WART_INWEN", Wartosc(v - w.odpis)},
                               // As the months written off carry it: with the month's write-off.
                               {"UMORZENIE", Wartosc(u + w.odpis)},
                               {"WARTOSC", Wartosc(w.odpis)}});
            // Rounding to two places each month stops tiny remainders from piling up and keeping
            // the loop alive.
            v = Zaokraglij(v - w.odpis, 2);
            u = Zaokraglij(u + w.odpis, 2);
          }
        }
        XQLCLOSE();
      }
    }
    WorkSpace->wybierz();
    for (const auto& w : wiersze) {
      // A failed append stops the refill with an exception, before the title and the current
      // number are changed.
      if (!RECAPPEND()) throw BladWykonania("Nie dopisano wiersza historii środka trwałego.");
      for (const auto& [n, v] : w) FieldPut(n, v);
      RECUNLOCK();
    }
  }
  // The source must be reread before it is positioned and painted, as the rows were appended
  // behind the list's back.
  WorkSpace->odswiez();
  WorkSpace->idzDoPozycji(1);
  Przegladarka_->refreshAll();
  uaktualnijZbiornik(nr);
  setTitle(std::string(kTytul) + " [" + nr + "]");
  cNrInwen = nr;
}

// Passes on the data of the asset's card for the accounting year; when there is no such card,
// nothing is updated.
void PlanHistoriiSrodkaTrwalego::uaktualnijZbiornik(const std::string& nrInwen) {
  KontekstZbioru k;
  if (XQL("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", Wartosc(RokKsiegowy()), Wartosc(nrInwen))) UaktualnijZbiornikZObecnegoWorkspace();
  XQLCLOSE();
}

void PlanHistoriiSrodkaTrwalego::wybierzQx() {
  // If the choice yields an empty number, the refill returns at once and the rows stay as they
  // were.
  wybierzSrodekTrwaly([this](const std::string& nr) {
    przygotuj(nr);
    Przegladarka_->skoczNaKoniec();
  });
}

// Opens its own view of SRODKI, separate from the history table, and returns while the window is
// still up. The result comes only through the callback, which is not called on cancel.
void PlanHistoriiSrodkaTrwalego::wybierzSrodekTrwaly(std::function<void(const std::string&)> bWybierz) {
  auto o = std::make_shared<OknoModalne>(nullptr, Rozmiar{700, 480}, "Wybierz środek trwały");
  o->create();
  Kontrolka* d = o->drawingArea();
  const Rozmiar r = d->currentSize();
  auto karty = ZrodloObszaru::otworz("SRODKI");
  auto lista = Nowy<ProstaPrzegladarka>(d, Punkt{10, 45}, Rozmiar{r.szer - 20, r.wys - 55}, karty);
  lista->create();
  lista->Wiersze = 2;
  auto pole = [karty](const char* n) {
    return UtworzBlok([karty, n](Argumenty) { return karty->eof() ? Wartosc() : Wartosc(RTrim(karty->wartoscPola(n).tekstLub(""))); });
  };
  const std::string cr = "\r";
  lista->addColumn(pole("NR_INWEN"), 20, "Numer" + cr + "inwentarzowy", "C");
  lista->addColumn(pole("NAZWA"), 50, "Nazwa środka trwałego lub" + cr + "wartości niematerialnej i prawnej", "C");
  lista->addColumn(pole("GR_RODZ"), 10, "Symbol klasyfikacji" + cr + "środków trwałych", "C");
  lista->addColumn(pole("OPIS"), 50, "Charakterystyka", "C");
  if (karty->ileWierszy() > 0) karty->idzDoPozycji(1);
  // The buttons' actions are held by the window itself; a strong pointer in them would keep the
  // window alive in a circle.
  std::weak_ptr<OknoModalne> slabe = o;
  ProstaPrzegladarka* l = lista.get();
  auto zamknij = [this, slabe, karty] {
    if (auto x = slabe.lock()) x->destroy();
    karty->zamknij();
    oknoWyboru.reset();
  };
  auto ok = [zamknij, karty, bWybierz] {
    // The number is read before closing, because closing also closes the table it comes from.
    const std::string nr = karty->eof() ? std::string() : AllTrim(karty->wartoscPola("NR_INWEN").tekstLub(""));
    zamknij();
    bWybierz(nr);
  };
  // Three buttons of 100 at steps of 110 take 320. In an area 700 wide they start at 190, 300 and
  // 410.
  const int x = (r.szer - 320) / 2;
  struct Przycisk {
    const char* napis;
    ikony::Ikona ikona;
    int pomoc;
    std::function<void()> akcja;
  };
  const Przycisk przyciski[] = {
      {"OK", ikony::Zatwierdz, kPomocOkWyboru, ok},
      {"Wyszukaj", ikony::Wyszukaj, kPomocWyszukiwaniaSrodka,
       [d, karty, l] {
         auto s = std::make_shared<OknoSzukania>(d, std::vector<std::string>{"NR_INWEN", "NAZWA", "GR_RODZ", "OPIS"},
                                                 std::vector<std::string>{"Numer inwentarzowy", "Nazwa środka trwałego lub wartości niematerialnej i prawnej",
                                                                          "Symbol klasyfikacji", "Charakterystyka"},
                                                 karty, l);
         s->create();
         s->show();
       }},
      {"Anuluj", ikony::Anuluj, kPomocAnulujWyboru, zamknij},
  };
  for (size_t i = 0; i < std::size(przyciski); ++i) {
    auto b = Nowy<PrzyciskZIkona>(d, Punkt{x + 110 * static_cast<int>(i), 10}, Rozmiar{100, 25}, przyciski[i].napis, Wartosc(przyciski[i].ikona));
    b->helpLink = Wartosc(przyciski[i].pomoc);
    b->ustawSlot("activate", zdarzenie(std::string("Wybierz środek trwały: ") + przyciski[i].napis, przyciski[i].akcja));
    b->create();
  }
  // A double click on a card chooses it.
  lista->ustawSlot("itemSelected", zdarzenie("Wybierz środek trwały: OK", ok));
  // Keeps the window alive after this method returns, until closing releases it.
  oknoWyboru = o;
  o->show();
  o->setInputFocus();
}

void PlanHistoriiSrodkaTrwalego::Drukuj() {
  WorkSpace->wybierz();
  // The printout is looked up by name at run time, so a program without it gets a message instead
  // of a failed call.
  if (!Rejestr::instancja().funkcja("DrukujHistorieQx")) {
    Niepowodzenie("Wydruk historii środka trwałego nie jest dostępny w tym programie.");
    return;
  }
  const Wartosc a[] = {Wartosc(self())};
  WywolajFunkcje("DrukujHistorieQx", a);
}

// ---------------------------------------------------------------- by name

namespace {
Rejestracja<PlanHistoriiSrodkaTrwalego> gHistoria("PlanHistoriiSrodkaTrwalego", "Plan", "Qx", [](Definicja<PlanHistoriiSrodkaTrwalego>& d) {
  using P = PlanHistoriiSrodkaTrwalego;
  // (parent, inventory number), both optional.
  d.konstruktor([](Argumenty a) -> std::shared_ptr<P> {
     auto p = std::make_shared<P>();
     // The number is the second argument, as the first is the parent. A failed init gives the
     // caller a null object rather than a half-built window.
     if (!p->init(AllTrim(arg(a, 1).tekstLub("")))) return nullptr;
     return p;
   })
      .metoda("przygotuj", &P::przygotuj)
      .metoda("wybierzQx", &P::wybierzQx)
      // Without a number the list stays as it is.
      .metoda("uaktualnijZbiornik", [](P& p, Argumenty a) {
        if (arg(a, 0).jestTekst()) p.uaktualnijZbiornik(arg(a, 0).tekst());
        return Wartosc(p.self());
      })
      .metoda("drukuj", &P::Drukuj, odpowiadaSoba);
});
}  // namespace

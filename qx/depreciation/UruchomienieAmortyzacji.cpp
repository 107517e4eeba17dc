/*
 * Runs depreciation for one month of the accounting year and reads the written rows back. init
 * works out which months can still be run and shows the window, whose OK button calls
 * WykonajAmortyzacje. That holds the network section, refuses a month already covered, asks the
 * user and then, in one transaction, walks the cards, adds a marker row if the month got none,
 * settles the LT documents and inserts the restore point. A step that cannot lock or append throws
 * Przerwanie, which undoes the run and becomes the message shown. OdpisyAmortyzacji returns the
 * rows without the markers.
 */
#include "UruchomienieAmortyzacji.h"

#include <algorithm>

#include "PlanWydrukuAmortyzacji.h"
#include "PunktyPrzywracania.h"
#include "platform/Funkcje.h"
#include "platform/funkcje/Konwersje.h"
#include "platform/Host.h"
#include "platform/rdzen/Oczekiwanie.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/FunkcjeAmortyzacji.h"
#include "ksiegi/Skroty.h"

namespace {
// Help topics.
constexpr int kPomocMiesiacaNaliczania = 500;
constexpr int kPomocOkNaliczania = 501;
constexpr int kPomocAnulujNaliczania = 502;

const std::string kCrLf = "\r\n";
using skroty::T;
using skroty::L;

// The month's name as the host holds it (not trimmed).
std::string nazwaMiesiaca(int m) {
  const Wartosc& nazwy = Host().zmienna("MiesiacE");
  // The month number is the index as it stands. If the variable holds no array, the number itself
  // serves as the name, so April reads "4".
  return nazwy.jestTablica() ? nazwy[static_cast<size_t>(m)].tekstLub("") : std::to_string(m);
}
std::string rok4() { return StrZero(Liczba(RokKsiegowy()), 4); }

// A step that cannot go on: the user's message; the run's change is rolled back.
struct Przerwanie {
  std::string komunikat;
};

// The tables the run opens. One left open by a failure is closed after the
// rollback has dropped what its area still held, so nothing of it is written.
std::vector<int> gOtwarte;
// Opens a table for the run and notes its number for ZamknijOtwarte. A number stays noted after
// the step has closed its table normally, so the guard tries that one again at the end.
int otworz(const char* tabela) {
  const int n = OTWORZZBIOR(tabela);
  gOtwarte.push_back(n);
  return n;
}
// Must be declared before the transaction: locals are destroyed in reverse order, so the tables
// are then closed after the rollback. The constructor drops numbers left by an earlier run.
struct ZamknijOtwarte {
  ZamknijOtwarte() { gOtwarte.clear(); }
  ~ZamknijOtwarte() {
    KontekstZbioru k;
    for (int n : gOtwarte) {
      // An exception leaving a destructor while another is being handled would end the program, so
      // a failed close is swallowed and the next table is still tried.
      try {
        ZamknijZbior(n);
      } catch (...) {
      }
    }
    gOtwarte.clear();
  }
};

// The month is computed: a row carries it or a later month (the rows' months
// never decrease in the order written, so the last row carries the latest).
bool naliczony(int m) {
  KontekstZbioru k;
  // The test is on the month and not on an asset, so a marker row counts too: with one in May, a
  // run for March is refused as well as one for May.
  const bool jest = XQL("FROM AMORTYZ WHERE ROK={1} AND MSC_AMO>={2}", Wartosc(RokKsiegowy()), Wartosc(m));
  XQLCLOSE();
  return jest;
}

// Appends one AMORTYZ row for a card. The card's values come in as arguments because AMORTYZ is
// the table being written once it is opened here, and FieldGet would no longer read the card.
void dodajAmortyzacje(const std::string& nr, const Wartosc& grRodz, const Wartosc& nazwa, int m, const Liczba& wartosc, const Liczba& umorzenie,
                      int metoda, const Liczba& odpis) {
  KontekstZbioru k;
  otworz("AMORTYZ");
  // A failed append gives up the whole run, not just this card: the exception leaves the
  // transaction uncommitted, and the rows of earlier cards go with it.
  if (!RECAPPEND()) {
    ZamknijZbior();
    throw Przerwanie{"Nie można naliczyć amortyzacji – tabela odpisów amortyzacyjnych jest używana na innym stanowisku."};
  }
  FieldPut("NR_INWEN", Wartosc(nr));
  FieldPut("GR_RODZ", grRodz);
  FieldPut("NAZWA", nazwa);
  FieldPut("MSC_AMO", Wartosc(m));
  FieldPut("WART_INWEN", Wartosc(wartosc));
  FieldPut("UMORZENIE", Wartosc(umorzenie));
  // The field AMORTYZ holds the number of the method, not an amount; the write-off itself goes to
  // WARTOSC.
  FieldPut("AMORTYZ", Wartosc(metoda));
  FieldPut("WARTOSC", Wartosc(odpis));
  RECUNLOCK();
  ZamknijZbior();
}

// Every card of the year goes to the engine; one liquidated before the month
// only loses its inventory value.
void przejdzKarty(int m) {
  const int rok = RokKsiegowy();
  const std::string klucz = FunkcjeAmortyzacji::NumerycznyMiesiacAmortyzacji(m, rok);
  KontekstZbioru k;
  otworz("SRODKI");
  for (DbGoTop(); !Eof(); DbSkip()) {
    // Read before the lock is tried, because the message about a busy card names it.
    const std::string nr = T(FieldGet("NR_INWEN"));
    if (!FORCERECLOCK()) {
      ZamknijZbior();
      throw Przerwanie{"Nie można naliczyć amortyzacji – karta środka trwałego " + nr + " jest używana na innym stanowisku."};
    }
    const Data likwidacja = FieldGet("DATA_LIK").dataLub();
    // The keys are compared as texts, and the month of liquidation still counts: in a run for May
    // a card liquidated in May goes to the engine, one liquidated in April does not.
    if (likwidacja.pusta() || FunkcjeAmortyzacji::NumerycznyMiesiacAmortyzacji(likwidacja) >= klucz) {
      // The call names no card, so the record the loop stands on is what ties it to one; do not
      // move the record before it. DATA_OAM is read after the call and then decides whether the
      // month gets a row.
      const WynikPrzeliczenia w = FunkcjeAmortyzacji::przelicz(rok, m, true);
      const Liczba poczatkowa =
          FunkcjeAmortyzacji::wartoscPoczatkowaRozliczona(nr, L(FieldGet("WART_POCZ")));
      // A card the engine wrote nothing off for gets no row of the month; its
      // rows of earlier months stay, they are the year's write-offs.
      if (!FieldGet("DATA_OAM").dataLub().pusta())
        dodajAmortyzacje(nr, FieldGet("GR_RODZ"), FieldGet("NAZWA"), m, poczatkowa, w.umorzenie, w.metoda, w.odpis);
    } else {
      FieldPut("WART_INWEN", Wartosc(Liczba(0).zeSkala(2)));
    }
    RECUNLOCK();
  }
  ZamknijZbior();
}

// Has to run after przejdzKarty. If no card got a row, it writes one with the month and no
// inventory number; without it the month would look as if it had never been run and would be
// offered again. wiersze skips such rows.
void znacznikMiesiaca(int m) {
  KontekstZbioru k;
  const bool jest = XQL("FROM AMORTYZ WHERE ROK={1} AND MSC_AMO={2}", Wartosc(RokKsiegowy()), Wartosc(m));
  XQLCLOSE();
  if (jest) return;
  otworz("AMORTYZ");
  if (!RECAPPEND()) {
    ZamknijZbior();
    throw Przerwanie{"Nie można naliczyć amortyzacji – tabela odpisów amortyzacyjnych jest używana na innym stanowisku."};
  }
  FieldPut("MSC_AMO", Wartosc(m));
  RECUNLOCK();
  ZamknijZbior();
}

// The liquidations dated up to the month are settled; one dated later can
// still be corrected or deleted.
void rozliczLikwidacje(int m) {
  const int rok = RokKsiegowy();
  const std::string klucz = FunkcjeAmortyzacji::NumerycznyMiesiacAmortyzacji(m, rok);
  // The record numbers are gathered and the query closed before DOKUMENT is opened for writing, so
  // no row is changed while the query is still being walked.
  std::vector<long> id;
  {
    KontekstZbioru k;
    for (bool j = XQL("FROM DOKUMENT WHERE ROK={1} AND DOKUMENT={2}", Wartosc(rok), Wartosc("LT")); j; j = XQLNEXT())
      if (FunkcjeAmortyzacji::NumerycznyMiesiacAmortyzacji(FieldGet("DATA_DOK").dataLub()) <= klucz) id.push_back(XqlRecNo());
    XQLCLOSE();
  }
  if (id.empty()) return;
  KontekstZbioru k;
  otworz("DOKUMENT");
  for (long i : id) {
    DbGoto(i);
    // A record that can no longer be reached leaves the table at its end, and there is nothing to
    // settle.
    if (Eof()) continue;
    if (!FORCERECLOCK()) {
      ZamknijZbior();
      throw Przerwanie{"Nie można naliczyć amortyzacji – dokument LT środka trwałego " + T(FieldGet("NR_INWEN")) +
                       " jest używany na innym stanowisku."};
    }
    FieldPut("ROZLICZ", Wartosc(true));
    RECUNLOCK();
  }
  ZamknijZbior();
}

void otworzZestawienie(int m) { PlanWydrukuAmortyzacji::otworz(m); }
}  // namespace

// The last month the window may offer. After a run for April it is May; after December it stays
// 12, and init then finds no month left, since its first candidate is 13.
int NaliczanieAmortyzacji::ostatniMiesiacOferowany() {
  const int rok = RokKsiegowy();
  int ostatni = std::min(FunkcjeAmortyzacji::OstatniMiesiacAmortyzacji(), 12);
  if (ostatni != 0) return ostatni == 12 ? 12 : ostatni + 1;
  // Nothing computed yet: up to the opening balance's month, else up to the
  // first month in which a card's depreciation starts.
  KontekstZbioru k;
  OTWORZZBIOR("DOKUMENT");
  DbGoTop();
  // Only the first record of DOKUMENT is looked at, and it decides only if it is a BO with a date.
  if (!Eof() && T(FieldGet("DOKUMENT")) == "BO" && !FieldGet("DATA_DOK").dataLub().pusta()) {
    ostatni = FieldGet("DATA_DOK").dataLub().miesiac();
    ZamknijZbior();
    return ostatni;
  }
  ZamknijZbior();
  // 13 lies above any real month, so the first start found replaces it; if no card gives one, the
  // final min turns it into 12.
  ostatni = 13;
  OTWORZZBIOR("SRODKI");
  for (DbGoTop(); !Eof(); DbSkip()) {
    const std::string start = T(FieldGet("MIES_NAMOR"));
    // The text is four digits of the year and then the month: "202604" gives 4 from the fifth
    // character on. A month that reads as 0 is raised to 1, and starts in other years are passed
    // over.
    if (start.size() >= 5 && start.substr(0, 4) == std::to_string(rok)) ostatni = std::min(ostatni, std::max(1, std::atoi(start.c_str() + 4)));
    const Data p = FieldGet("DATA_PRZ").dataLub();
    // A card with one of these three flags counts from the month of DATA_PRZ itself, if that date
    // falls in the accounting year.
    if ((FieldGet("TRZY").logicznaLub(false) || FieldGet("PIECDZIES").logicznaLub(false) || FieldGet("STO").logicznaLub(false)) && !p.pusta() &&
        p.rok() == rok)
      ostatni = std::min(ostatni, p.miesiac());
  }
  ZamknijZbior();
  return std::min(ostatni, 12);
}

// A month has many rows but is listed once; comparing with the last entry is enough because the
// query sorts by month. Marker rows count as well. init takes the last element as the latest month
// run, so the order must be kept.
std::vector<int> NaliczanieAmortyzacji::miesiaceNaliczone() {
  std::vector<int> m;
  KontekstZbioru k;
  for (bool j = XQL("FROM AMORTYZ WHERE ROK={1} ORDER BY MSC_AMO", Wartosc(RokKsiegowy())); j; j = XQLNEXT()) {
    const int n = FieldGet("MSC_AMO").calkowitaLub(0);
    if (n >= 1 && n <= 12 && (m.empty() || m.back() != n)) m.push_back(n);
  }
  XQLCLOSE();
  return m;
}

// More than three months in a row read as their range ("styczeń – listopad"),
// so that a long year stands whole in the chooser's one line.
std::string NaliczanieAmortyzacji::opisNaliczonych(const std::vector<int>& miesiace) {
  auto nazwa = [](int m) { return Lower(AllTrim(nazwaMiesiaca(m))); };
  std::string w;
  // Each pass takes the longest run of consecutive months from i to j. For 1, 2, 3, 4, 6, 7 the
  // first has j - i = 3 and becomes a range from January to April; June and July are then named
  // one by one.
  for (size_t i = 0; i < miesiace.size();) {
    size_t j = i;
    while (j + 1 < miesiace.size() && miesiace[j + 1] == miesiace[j] + 1) ++j;
    if (j - i >= 3) {
      w += (w.empty() ? "" : ", ") + nazwa(miesiace[i]) + " – " + nazwa(miesiace[j]);
    } else {
      for (size_t k = i; k <= j; ++k) w += (w.empty() ? "" : ", ") + nazwa(miesiace[k]);
    }
    i = j + 1;
  }
  return w + " " + std::to_string(RokKsiegowy()) + " r.";
}

// Ends with a message and no window if there are no cards or no month is left to run. The window
// itself changes no data; that happens when OK calls WykonajAmortyzacje.
void NaliczanieAmortyzacji::init() {
  const int ostatni = ostatniMiesiacOferowany();
  {
    KontekstZbioru k;
    OTWORZZBIOR("SRODKI");
    DbGoTop();
    const bool puste = Eof();
    ZamknijZbior();
    if (puste) {
      Niepowodzenie("Nie ma żadnego środka trwałego, dla którego można by naliczyć amortyzację");
      return;
    }
  }
  // A month up to the last one run is refused by the run (a later month's
  // rows are there), so only the months after it are offered.
  const std::vector<int> naliczone = miesiaceNaliczone();
  const int pierwszy = naliczone.empty() ? 1 : naliczone.back() + 1;
  if (pierwszy > ostatni) {
    Niepowodzenie("Amortyzacja jest już naliczona za " + opisNaliczonych(naliczone) + " Nie ma miesiąca, za który można ją naliczyć.");
    return;
  }
  // Wide enough for its title to stand whole in the title bar.
  oDialog = std::make_shared<OknoModalne>(nullptr, Rozmiar{400, 140}, "Wybierz miesiąc naliczania amortyzacji");
  oDialog->create();
  Kontrolka* d = oDialog->drawingArea();
  utworz<Napis>(d, Punkt{10, 110}, "Wybierz miesiąc naliczania amortyzacji");
  pMiesiac = Nowy<PoleZwijane>(d, Punkt{70, -140}, Rozmiar{260, 240});
  pMiesiac->nazwa = pMiesiac->etykieta = "Miesiąc";
  pMiesiac->create(Wartosc(kPomocMiesiacaNaliczania));
  // Each entry carries its month number as the value, which the OK button reads back.
  for (int m = pierwszy; m <= ostatni; ++m) pMiesiac->addItem(nazwaMiesiaca(m) + " " + std::to_string(RokKsiegowy()), Wartosc(m));
  pMiesiac->wybierz(pMiesiac->ileElementow());
  oNaliczone = utworz<Napis>(d, Punkt{10, 45},
                             naliczone.empty() ? "W roku " + std::to_string(RokKsiegowy()) + " amortyzacja nie była jeszcze naliczana."
                                               : "Naliczono już za " + opisNaliczonych(naliczone),
                             Rozmiar{380, 20});
  // The buttons act on this object, which lives while its dialog does.
  auto ja = std::static_pointer_cast<NaliczanieAmortyzacji>(self());
  auto ok = utworz<PrzyciskZIkona>(d, Punkt{95, 10}, Rozmiar{100, 25}, "OK", Wartosc(ikony::Zatwierdz));
  ok->helpLink = Wartosc(kPomocOkNaliczania);
  ok->ustawSlot("activate", zdarzenie("Naliczanie amortyzacji: OK", [ja] {
                  const int m = ja->pMiesiac->PobierzDana().calkowitaLub(0);
                  // The window closes only on true, so after a refusal or a failure the user can
                  // choose again or cancel.
                  if (ja->WykonajAmortyzacje(std::max(1, m)) && ja->oDialog) ja->oDialog->zatwierdz();
                }));
  auto anuluj = utworz<PrzyciskZIkona>(d, Punkt{205, 10}, Rozmiar{100, 25}, "Anuluj", Wartosc(ikony::Anuluj));
  anuluj->helpLink = Wartosc(kPomocAnulujNaliczania);
  anuluj->ustawSlot("activate", zdarzenie("Naliczanie amortyzacji: Anuluj", [ja] { ja->oDialog->anuluj(); }));
  oDialog->show();
}

bool NaliczanieAmortyzacji::WykonajAmortyzacje(int nMiesiac) {
  // The method is also registered under its name at the end, so it checks the range itself and
  // does not rely on the window.
  if (nMiesiac < 1 || nMiesiac > 12) throw BladUzytkownika("Nieprawidłowy miesiąc naliczania amortyzacji: " + std::to_string(nMiesiac) + ".");
  if (!SekcjaSieciowa::wejdz(kSekcja, false)) return false;
  bool wSekcji = true;
  // Can be called more than once: the flag lets only the first call leave the section. The failure
  // paths call it before their message, so other workstations need not wait for the user to close
  // it; wyjscie covers the remaining exits, exceptions included.
  auto opusc = [&] {
    if (wSekcji) SekcjaSieciowa::opusc(kSekcja);
    wSekcji = false;
  };
  struct Wyjscie {
    std::function<void()> f;
    ~Wyjscie() { f(); }
  } wyjscie{opusc};
  // Checked inside the section, so another workstation using the same section cannot run the month
  // between this test and the writing.
  if (naliczony(nMiesiac)) {
    opusc();
    Niepowodzenie("Amortyzacja za " + MiesiacWPrzypadku(nMiesiac) + " " + rok4() + " r. została już naliczona.");
    return false;
  }
  // Declining returns true, which closes the window; the section is left by wyjscie.
  if (!Pytanie("Amortyzacja będzie naliczana za " + MiesiacWPrzypadku(nMiesiac) + " " + rok4() + " r." + kCrLf +
               "Jeśli będziesz chciał przywrócić stan środków trwałych sprzed naliczenia amortyzacji skorzystaj z opcji:" + kCrLf +
               "Środki trwałe → Wycofywanie amortyzacji…" + kCrLf + kCrLf + "Czy naliczać amortyzację?"))
    return true;
  try {
    Oczekiwanie czekaj("Trwa naliczanie amortyzacji");
    ZamknijOtwarte zamknij;
    TransakcjaDanych t;
    // Created before the first card is touched, so the point belongs to the state before the run.
    // It is inserted before the commit, to land or fail together with the rows, and finished only
    // after it.
    PunktyPrzywracania::NowyPunkt punkt(RokKsiegowy(), nMiesiac);
    przejdzKarty(nMiesiac);
    znacznikMiesiaca(nMiesiac);
    rozliczLikwidacje(nMiesiac);
    punkt.wstaw();
    t.zatwierdz();
    punkt.zakoncz();
  } catch (const Przerwanie& p) {
    // By now the locals of the try block are gone, so the rollback is over before the message says
    // that nothing was changed.
    opusc();
    Niepowodzenie(p.komunikat + kCrLf + kCrLf + "Amortyzacja nie została naliczona; nic nie zostało zmienione.");
    return false;
  } catch (const BladWykonania& b) {
    opusc();
    // Unlike Przerwanie, which stands for a table or record in use, this error is also reported to
    // the diagnostics.
    Diagnostyka::raportujBlad(b);
    Niepowodzenie(std::string("Nie można naliczyć amortyzacji: ") + b.what() + kCrLf + kCrLf +
                  "Amortyzacja nie została naliczona; nic nie zostało zmienione.");
    return false;
  }
  // Left before the question, so the section is not held while the user decides or the statement
  // opens.
  opusc();
  if (PytanieZMozliwosciaZapamietania("Naliczono amortyzację" + kCrLf + kCrLf + "Czy chcesz teraz przejść do zestawienia amortyzacji?"))
    otworzZestawienie(nMiesiac);
  return true;
}

// ---------------------------------------------------------------- reading the rows

namespace {
// Shared reader for both queries below. It keeps the order of the query, so each caller has to
// sort in its own text.
std::vector<OdpisAmortyzacji> wiersze(const std::string& zapytanie, std::vector<Wartosc> w) {
  std::vector<OdpisAmortyzacji> l;
  KontekstZbioru k;
  for (bool j = XQL(zapytanie, std::move(w)); j; j = XQLNEXT()) {
    OdpisAmortyzacji o;
    o.nrInwen = T(FieldGet("NR_INWEN"));
    // A row without an inventory number is the marker of znacznikMiesiaca and no asset's
    // write-off.
    if (o.nrInwen.empty()) continue;
    o.grRodz = T(FieldGet("GR_RODZ"));
    o.nazwa = T(FieldGet("NAZWA"));
    o.miesiac = FieldGet("MSC_AMO").calkowitaLub(0);
    o.wartoscPoczatkowa = L(FieldGet("WART_INWEN"));
    o.umorzenie = L(FieldGet("UMORZENIE"));
    o.metoda = FieldGet("AMORTYZ").calkowitaLub(0);
    o.odpis = L(FieldGet("WARTOSC"));
    l.push_back(std::move(o));
  }
  XQLCLOSE();
  return l;
}
}  // namespace

std::vector<OdpisAmortyzacji> OdpisyAmortyzacji::miesiaca(int rok, int miesiac) {
  return wiersze("FROM AMORTYZ WHERE ROK={1} AND MSC_AMO={2} ORDER BY ID", {Wartosc(rok), Wartosc(miesiac)});
}

std::vector<OdpisAmortyzacji> OdpisyAmortyzacji::srodka(int rok, const std::string& nrInwen) {
  // The number is trimmed, so one taken from a padded field still finds its rows.
  return wiersze("FROM AMORTYZ WHERE ROK={1} AND NR_INWEN={2} ORDER BY MSC_AMO", {Wartosc(rok), Wartosc(AllTrim(nrInwen))});
}

namespace {
Rejestracja<NaliczanieAmortyzacji> gNaliczanie("NaliczanieAmortyzacji", "", "Qx", [](Definicja<NaliczanieAmortyzacji>& d) {
  d.konstruktor([](Argumenty) {
     auto o = std::make_shared<NaliczanieAmortyzacji>();
     // Called after make_shared and not from the constructor, because init asks for self(), which
     // needs an object already held by a shared pointer.
     o->init();
     return o;
   }).metoda("WykonajAmortyzacje", &NaliczanieAmortyzacji::WykonajAmortyzacje);
});
}  // namespace

/*
 * Builds a work table of the rental entries of a period and adds it up by month for a sums window
 * and its printout. The register class walks the entry tables it is given, copies the matching
 * entries into the work table through the base class, and hands the open area to its caller. The
 * window class builds that register for the whole accounting year, reduces it to monthly and
 * running totals, closes the area and from then on works only from the totals in memory. The
 * registrations at the end make both classes available by name.
 */
#include "EwidencjaNajmu.h"

#include "OknaSumKsiegi.h"
#include "WartoscKsiegowa.h"

#include "platform/Druki.h"
#include "platform/Host.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/funkcje/dane/PolaRekordu.h"

namespace {
using PoleBiezacegoRekordu::pole;
}  // namespace

// ---------------------------------------------------------------- the register

EwidencjaNajmu::EwidencjaNajmu(int obszar) : EwidencjaKsiegowa(obszar) {}

// Run once per entry table on the same builder, so nNumer_ carries on from the posted entries into
// the entered ones instead of starting again.
void EwidencjaNajmu::przegladajDokumenty(std::string_view tabela) {
  auto e = std::make_shared<EnumeratorRekordow>(std::string(tabela), 10, katalogDanych);
  // The enumerator is bounded by whole years only: for a period from November to February it is
  // given both years in full, and the date test in the loop cuts them to the period.
  e->OdRoku = dataOd.rok();
  e->DoRoku = dataDo.rok();
  e->Otworz();
  const Wartosc enumerator{ObiektPtr(e)};
  while (e->Nastepny()) {
    // Counted before the filters, so the progress and the message of a stopped build speak of
    // documents looked through, not of rows copied.
    krok();
    if (pole("NAJEM_TYP").calkowitaLub(0) == 0) continue;
    if (!Ewidencje::CzyZgadzaSieEwidencja(numerEwidencji, pole("NR_EWID").calkowitaLub(0))) continue;
    // The whole booking date: a period across a year end takes both years' months.
    const Data dataKs = FunkcjeKsiegowe::dataKsiegowania(e->Rok);
    // Both ends of the period are included.
    if (dataKs < dataOd || dataDo < dataKs) continue;
    // KUP is read here, while the source entry is still current; an entry with it set is copied
    // without working out the VAT not deducted. The block runs later, on the new row, and gives it
    // the enumerator's year.
    kopiuj(Wartosc(static_cast<long long>(nNumer_)), !pole("KUP").logicznaLub(false), [&] { uzupelnijRokKsiegowy(enumerator); });
    // Raised only after a copy, so skipped entries leave no gaps in the numbers.
    ++nNumer_;
  }
  e->Zamknij();
}

int EwidencjaNajmu::otworz(const Data& od, const Data& doDnia, std::optional<int> numer, std::optional<bool> zWpisami, const std::string& katalog,
              bool bezOkna) {
  const int obszar = OTWORZZBIOR("PKPiR");
  EwidencjaNajmu e(obszar);
  e.przygotujWOknie("Trwa przygotowywanie Ewidencji najmu, podnajmu, dzierżawy...", od, doDnia, numer, zWpisami, katalog, bezOkna);
  return obszar;
}

// ---------------------------------------------------------------- the sums window

EwidencjaNajmuSumy::EwidencjaNajmuSumy() : OknoModalne(nullptr, {450, 420}, "Sumy") {}

// Gives two tables, [0] by month and [1] running from January, with the columns revenue, cost and
// income. Months after M are not filled in either.
std::array<SumyNajmuMiesiecy, 2> EwidencjaNajmuSumy::przygotuj(int M, int nNumerEwidencji, bool bezOkna) {
  std::array<SumyNajmuMiesiecy, 2> s{};
  M = std::clamp(M, 1, 12);
  {
    KontekstZbioru kontekst;
    const int rok = RokKsiegowy();
    const int obszar = EwidencjaNajmu::otworz(Data::pierwszyDzienMiesiaca(rok, 1), Data::ostatniDzienMiesiaca(rok, 12), nNumerEwidencji,
                                              std::nullopt, "", bezOkna);
    std::shared_ptr<OknoPostepu> postep;
    if (!bezOkna) {
      postep = std::make_shared<OknoPostepu>(nullptr, static_cast<int>(RecCount()));
      postep->create();
    }
    ZrodloPol& wpis = RekordObszaru(obszar);
    for (DbGoTop(); !Eof(); DbSkip()) {
      // The test below also guards the indexes: month and kind are stored one lower, so a row
      // without a posting month must not get through.
      const int m = pole("MIES_KS").calkowitaLub(0), typ = pole("NAJEM_TYP").calkowitaLub(0);
      // Rental entries carry 1 or 2; any other kind has no column to count in.
      if (m > 0 && m <= M && (typ == 1 || typ == 2))
        s[0][static_cast<size_t>(m - 1)][static_cast<size_t>(typ - 1)] += wartoscKsiegowa(WpisKsiegowy::zRekordu(wpis));
      if (postep) postep->zrob();
    }
    ZamknijZbior(obszar);
    if (postep) postep->destroy();
  }
  // Income can only be taken once all rows are added. With 1000 and 300 in January, 500 and 600 in
  // February, the incomes are 700 and -100, and February's running row is 1500, 900, 600.
  for (size_t m = 0; m < static_cast<size_t>(M); ++m) {
    auto& r = s[0][m];
    r[2] = r[0] - r[1];
    for (size_t k = 0; k < 3; ++k) s[1][m][k] = (m ? s[1][m - 1][k] : Liczba(0)) + r[k];
  }
  return s;
}

void EwidencjaNajmuSumy::init(int miesiac, int numerEwidencji, bool pokaz) {
  nMiesiac = std::clamp(miesiac, 1, 12);
  nNumerEwidencji = numerEwidencji;
  // Worked out before the window is created, so a build that is stopped or fails leaves no window
  // behind.
  aSumy = przygotuj(nMiesiac, nNumerEwidencji);
  create();
  zakladki = Nowy<GrupaZakladek>(drawingArea(), Punkt{5, 40}, Rozmiar{430, 360});
  zakladki->dodajZakladke("Sumy poszczególnych miesięcy");
  zakladki->dodajZakladke("Sumy narastająco miesięcy");
  zakladki->create();
  for (size_t t = 0; t < 2; ++t) {
    auto p = Nowy<Przegladarka>(zakladki->zakladki()[t].get(), Punkt{10, 10}, Rozmiar{410, 316});
    Tablica wiersze;
    for (const auto& r : aSumy[t]) wiersze.push_back(Wartosc::tablica({Wartosc(r[0]), Wartosc(r[1]), Wartosc(r[2])}));
    p->aArray = Wartosc(std::move(wiersze));
    // The column blocks hold a plain pointer: holding the shared one, the browser would own itself
    // through its columns and never be freed.
    Przegladarka* pp = p.get();
    p->addColumn(UtworzBlok([pp](Argumenty) { return Host().zmienna("MiesiacE")[static_cast<size_t>(pp->nPos)]; }), 11, "Miesiąc", "N");
    const char* const tytuly[] = {"Przychód", "Koszt", "Dochód"};
    for (size_t k = 0; k < 3; ++k)
      p->addColumn(UtworzBlok([pp, k](Argumenty) { return pp->wiersz()[k + 1]; }), 13, tytuly[k], "N");
    p->create();
    p->przeskaluj(1);
    p->setLeftFrozen(1);
    p->refreshAll();
    aPrzegladarka[t] = p;
  }
  PrzyciskiOknaSum(*this, kPomocOk, kPomocDrukuj, [this] { drukuj(); });
  if (pokaz) show();
}

// Prints the totals kept since init; the register is not built again.
void EwidencjaNajmuSumy::drukuj() {
  auto tabela = [](const SumyNajmuMiesiecy& s) {
    Tablica t;
    for (const auto& r : s) t.push_back(Wartosc::tablica({Wartosc(r[0]), Wartosc(r[1]), Wartosc(r[2])}));
    return Wartosc(std::move(t));
  };
  DrukujSumyNajmu(Wartosc(nMiesiac), tabela(aSumy[0]), tabela(aSumy[1]), Wartosc(nNumerEwidencji));
}

namespace {
Rejestracja<EwidencjaNajmu> gNajem("EwidencjaNajmu", "EwidencjaKsiegowa", "Ksiegi", [](Definicja<EwidencjaNajmu>& d) {
  d.konstruktor<int>().metodaKlasy("otworz", &EwidencjaNajmu::otworz);
});

Rejestracja<EwidencjaNajmuSumy> gNajemSumy("EwidencjaNajmuSumy", "OknoModalne", "Ksiegi", [](Definicja<EwidencjaNajmuSumy>& d) {
  d.konstruktor([](Argumenty a) {
     auto o = std::make_shared<EwidencjaNajmuSumy>();
     // From the menu: the accounting month and the register the lists show.
     const int m = static_cast<int>(arg(a, 0).calkowitaLub(std::max(1, MiesiacKsiegowy())));
     // With no register given, the one the lists show is taken if registers are in use, otherwise
     // all of them.
     const int n = arg(a, 1).nil() ? (Ewidencje::EwidencjeAktywne() ? Ewidencje::pokazNumerEwidencji() : Ewidencje::Wszystkie)
                                   : static_cast<int>(arg(a, 1).calkowitaLub(Ewidencje::Wszystkie));
     o->init(m, n, arg(a, 2).logicznaLub(true));
     return o;
   }).metoda("drukuj", &EwidencjaNajmuSumy::drukuj, odpowiadaSoba);
});
}  // namespace

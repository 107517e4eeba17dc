// The lump-sum tax of a year worked out by hand: a sole trader at four
// rates with insurance and a loss from an earlier year, monthly and
// quarterly; a two-partner company with a relief and a bad-debt decrease;
// the periods of the year; the window and the command-line host.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <tuple>

#include "ksiegi/registers/EwidencjaPrzychodow.h"
#include "ksiegi/registers/EwidencjaPrzychodowSumy.h"
#include "ksiegi/registers/KasowyPIT.h"
#include "ksiegi/registers/UlgaNaZleDlugiRyczaltu.h"
#include "ksiegi/zus/EdycjaSkladekZUS.h"
#include "ksiegi/zus/SkladkiZUS.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/StawkiRyczaltu.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"
#include "platform/Druki.h"
#include "platform/druki/Formularze.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/funkcje/dbf/PlikDBF.h"
#include "platform/funkcje/dane/Magazyn.h"
#include "platform/rdzen/SterownikOkien.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/PoNazwie.h"
#include "support/UruchomienieHosta.h"
#include "support/Skroty.h"

namespace fs = std::filesystem;

namespace {
using wsparcie::L;

// The codes of the rates 15, 12, 8.5 and 3 % (the rate times ten).
constexpr int kStawka15 = 150, kStawka12 = 120, kStawka85 = 85, kStawka3 = 30;

class SumyRyczaltu : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    rokFirmy(2024, {{"RYCZALT", true}});
    Host().ustawZmienna("TypNumeracji", Wartosc());
    kwartalnie(false);
  }

  void kwartalnie(bool tak) { Host().ustawZmienna("Ryczalt_KW", Wartosc::tablica({tak, tak, tak, tak})); }

  void dokument(const char* numer, const Data& d, int kod, const char* brutto, std::initializer_list<std::pair<const char*, Wartosc>> inne = {}) {
    std::vector<std::pair<const char*, Wartosc>> p = {{"UID", std::string("U-") + numer}, {"NAZWA_SKR", "ODBIORCA"}, {"NUMER_DOK", numer},
                                                      {"DATA", d}, {"MIES_KS", d.miesiac()}, {"DZIEN", d.dzien()}, {"KSIEGA", kod},
                                                      {"BRUTTO", L(brutto)}};
    p.insert(p.end(), inne.begin(), inne.end());
    KontekstZbioru k;
    OTWORZZBIOR("DZIENNIK");
    ASSERT_TRUE(RECAPPEND());
    for (auto& [n, w] : p) FieldPut(n, w);
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }

  long wspolnik(const char* nazwisko, const char* pesel, const char* udzial, std::initializer_list<std::pair<const char*, Wartosc>> inne = {}) {
    KontekstZbioru k;
    OTWORZZBIOR("WSPOLNIK");
    EXPECT_TRUE(RECAPPEND());
    FieldPut("NAZWISKO", nazwisko);
    FieldPut("IMIE", "Jan");
    FieldPut("PESEL", pesel);
    for (int m = 1; m <= 12; ++m) FieldPut((m < 10 ? "UDZIAL0" : "UDZIAL") + std::to_string(m), L(udzial));
    for (auto& [n, w] : inne) FieldPut(n, w);
    // A fresh table: the new partner is its last record.
    long r = RecCount();
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
    return r;
  }

  // The sole trader's year: four rates over three months, 1000 zł of social
  // and 600 zł of health insurance paid each month, a loss of 2000 zł.
  void jednoosobowa() {
    wspolnik("Kowalski", "80010112345", "100", {{"STRATA_LU", L("2000")}});
    dokument("FV 1", Data(2024, 1, 10), kStawka85, "10000.00");
    dokument("FV 2", Data(2024, 1, 20), kStawka3, "5000.00");
    dokument("FV 3", Data(2024, 2, 10), kStawka12, "8000.00");
    dokument("FV 4", Data(2024, 3, 10), kStawka15, "2000.00");
    for (int m = 1; m <= 3; ++m) ASSERT_TRUE(SkladkiZUS::zapisz(2024, "80010112345", m, L("1000"), L("600")));
  }

  std::shared_ptr<EwidencjaPrzychodowSumy> sumy(int miesiac, std::optional<long> wspolnik = {}) {
    auto o = std::make_shared<EwidencjaPrzychodowSumy>();
    EXPECT_TRUE(o->init(miesiac, std::nullopt, false, wspolnik));
    return o;
  }
  // Row r (1-based) of the result, and a rate's place among the rates.
  static const OkresRyczaltu& okres(const EwidencjaPrzychodowSumy& o, size_t r) { return o.wynik.okresy.at(r - 1); }
  static size_t nr(const EwidencjaPrzychodowSumy& o, const char* stawka) {
    const auto it = std::find(o.aStawka.begin(), o.aStawka.end(), L(stawka));
    EXPECT_NE(it, o.aStawka.end()) << stawka;
    return static_cast<size_t>(it - o.aStawka.begin());
  }

  // Another business in the office folder: its partner and one sale at 8.5 %.
  fs::path dzialalnosc(const char* nazwa, const char* nazwisko, const char* pesel, const char* brutto, const char* nip = "5260001246") {
    const fs::path k = f_ / nazwa;
    utworzFirme(k);
    auto dopisz = [&](const fs::path& t, std::initializer_list<std::pair<const char*, Wartosc>> pola) {
      KontekstZbioru kz;
      OTWORZZBIOR(t.string());
      ASSERT_TRUE(RECAPPEND());
      for (auto& [n, w] : pola) FieldPut(n, w);
      RECUNLOCK();
      DbCommit();
      ZamknijZbior();
    };
    dopisz(k / "FIRMA", {{"ROK", 2024}, {"NAZWA", std::string("Firma ") + nazwa}, {"RYCZALT", true}});
    dopisz(k / "2024" / "WSPOLNIK", {{"NAZWISKO", nazwisko}, {"IMIE", "JAN"}, {"PESEL", pesel}, {"NIP", nip}, {"UDZIAL01", L("100")}});
    dopisz(k / "2024" / "DZIENNIK", {{"UID", "U-X"}, {"NAZWA_SKR", "ODBIORCA"}, {"NUMER_DOK", "FV 9"}, {"DATA", Data(2024, 1, 5)},
                                     {"MIES_KS", 1}, {"DZIEN", 5}, {"KSIEGA", kStawka85}, {"BRUTTO", L(brutto)}});
    return k;
  }
};

// Monthly: January spreads its health insurance (half of 600 zł) over its
// two rates by their business revenue, then the social insurance with the
// loss by the rates' shares (2/3 and 1/3); February and March take their own.
//   January: 8.5 %: 10000 − 200 − 2000 = 7800 → 663.00; 3 %: 5000 − 100 − 1000 = 3900 → 117.00
//   February: 12 %: 8000 − 300 − 1000 = 6700 → 804.00
//   March: 15 %: 2000 − 300 − 1000 = 700 → 105.00
TEST_P(SumyRyczaltu, RokJednoosobowejFirmyMiesiecznie) {
  jednoosobowa();
  auto o = sumy(3);
  ASSERT_EQ(o->nLiczbaStawek, 10);
  EXPECT_EQ(o->aNazwyOkresow, (std::vector<std::string>{"Styczeń", "Luty", "Marzec", "Razem"}));
  EXPECT_EQ(okres(*o, 1).podstawa[nr(*o, "8.5")], L("7800"));
  EXPECT_EQ(okres(*o, 1).ryczalt[nr(*o, "8.5")], L("663"));
  EXPECT_EQ(okres(*o, 1).podstawa[nr(*o, "3")], L("3900"));
  EXPECT_EQ(okres(*o, 1).ryczalt[nr(*o, "3")], L("117"));
  EXPECT_EQ(okres(*o, 1).doZaplaty, L("780"));
  EXPECT_EQ(okres(*o, 1).odliczenia, L("3300"));  // health 300, social 1000, loss 2000
  EXPECT_EQ(okres(*o, 1).przychodPrzedOdliczeniami, L("15000"));
  EXPECT_EQ(okres(*o, 2).ryczalt[nr(*o, "12")], L("804"));
  EXPECT_EQ(okres(*o, 3).ryczalt[nr(*o, "15")], L("105"));
  EXPECT_EQ(o->kwota(), L("105"));
  EXPECT_EQ(o->razemRyczalt(), L("1689"));
  EXPECT_EQ(o->razemRyczalt(2), L("804"));
  EXPECT_EQ(o->razemUbezpieczenieSpoleczneDoOdliczenia(), L("3000"));
  EXPECT_EQ(o->razemUbezpieczenieZdrowotneDoOdliczeniaOdPrzychodu(), L("900"));
  EXPECT_EQ(o->razemPrzychod(L("8.5")), L("10000"));
  EXPECT_EQ(o->razemPrzychod(L("8.501")), L("10000"));
  EXPECT_EQ(o->razemPrzychod(L("8.49")), L("0"));
  EXPECT_EQ(o->razemPrzychodDoRozliczeniaRocznego(L("12")), L("8000"));
  // The loss is deducted once, in full, and listed once.
  std::vector<std::string> opisy;
  for (const auto& d : o->wynik.odliczenia) opisy.push_back(d.opis + "=" + d.kwota.zaokraglij(2).format(2, false, '.'));
  EXPECT_EQ(opisy, (std::vector<std::string>{"Strata z lat ubiegłych=2000.00", "Ubezpieczenie społeczne=3000.00", "Ubezpieczenie zdrowotne=900.00"}));
  o->destroy();

  // February: March is left out, its insurance too.
  o = sumy(2);
  EXPECT_EQ(o->aNazwyOkresow, (std::vector<std::string>{"Styczeń", "Luty", "Razem"}));
  EXPECT_EQ(o->razemRyczalt(), L("1584"));
  EXPECT_EQ(o->razemUbezpieczenieSpoleczneDoOdliczenia(), L("2000"));
  EXPECT_EQ(o->razemPrzychodDoRozliczeniaRocznego(L("15")), L("2000"));
  o->destroy();
}

// Quarterly: the quarter is one period. 25000 zł of revenue bears 900 zł of
// health insurance and 5000 zł of social insurance with the loss, each rate
// by its share (0.4, 0.2, 0.32, 0.08):
//   8.5 %: 10000 − 360 − 2000 = 7640 → 649.40;  3 %: 5000 − 180 − 1000 = 3820 → 114.60
//   12 %: 8000 − 288 − 1600 = 6112 → 733.44;    15 %: 2000 − 72 − 400 = 1528 → 229.20
// together 1726.64 zł; the tax is paid in whole złoty: 1727 zł.
TEST_P(SumyRyczaltu, RokJednoosobowejFirmyKwartalnie) {
  jednoosobowa();
  kwartalnie(true);
  auto o = sumy(2);
  EXPECT_EQ(o->aNazwyOkresow, (std::vector<std::string>{"Kwartał I", "Razem"}));
  EXPECT_EQ(okres(*o, 1).ryczalt[nr(*o, "8.5")], L("649.40"));
  EXPECT_EQ(okres(*o, 1).ryczalt[nr(*o, "3")], L("114.60"));
  EXPECT_EQ(okres(*o, 1).ryczalt[nr(*o, "12")], L("733.44"));
  EXPECT_EQ(okres(*o, 1).ryczalt[nr(*o, "15")], L("229.20"));
  EXPECT_EQ(okres(*o, 1).ryczaltRazem, L("1726.64"));
  EXPECT_EQ(okres(*o, 1).doZaplaty, L("1727"));
  // Every month of the quarter gives the quarter's tax.
  for (int m : {1, 2, 3}) {
    o->nMiesiac = m;
    EXPECT_EQ(o->kwota(), L("1727")) << m;
  }
  o->destroy();
}

// A quarter's base is whole złoty whatever the company's old rounding
// setting (ordynacja podatkowa, art. 63 § 1: from 50 groszy up), and half
// of the health insurance (art. 11 ust. 1a of the lump-sum act) is of what
// the quarter paid: 3 × 461.67 = 1385.01 → 692.505, so 10000.01 − 692.505 =
// 9307.505 is a base of 9308 zł (halves rounded month by month, 3 × 230.84,
// would leave 9307.49 → 9307) → 791.18, paid as 791 zł.
TEST_P(SumyRyczaltu, KwartalPodstawaWZlotychIPolowaZdrowotnejZSumy) {
  wspolnik("Kowalski", "80010112345", "100");
  kwartalnie(true);
  dokument("FV 1", Data(2024, 1, 10), kStawka85, "10000.01");
  for (int m = 1; m <= 3; ++m) ASSERT_TRUE(SkladkiZUS::zapisz(2024, "80010112345", m, L("0"), L("461.67")));
  auto o = sumy(3);
  EXPECT_EQ(okres(*o, 1).podstawa[nr(*o, "8.5")], L("9308"));
  EXPECT_EQ(okres(*o, 1).ryczalt[nr(*o, "8.5")], L("791.18"));
  EXPECT_EQ(okres(*o, 1).doZaplaty, L("791"));
  o->destroy();
}

// Two partners, 60 and 40 %. Nowak has the return relief: its 85 528 zł
// take his whole revenue. Kowalski pays insurance, and a bad debt of
// 1000 zł booked in February decreases his revenue by his 600 zł:
//   January: 12000 − 200 − 800 = 11000 → 935.00
//   February: 3000 − 200 − 600 − 800 = 1400 → 119.00
TEST_P(SumyRyczaltu, SpolkaDwochWspolnikow) {
  const long kowalski = wspolnik("Kowalski", "80010112345", "60");
  const long nowak = wspolnik("Nowak", "80020212345", "40", {{"ULGA_POW", true}});
  dokument("FV 10", Data(2024, 1, 15), kStawka85, "20000.00");
  dokument("FV 11", Data(2024, 2, 15), kStawka85, "5000.00");
  dokument("ZD 1", Data(2024, 2, 20), kStawka85, "-1000.00", {{"ZLY_DLUG", true}});
  for (int m = 1; m <= 2; ++m) ASSERT_TRUE(SkladkiZUS::zapisz(2024, "80010112345", m, L("800"), L("400")));

  auto o = sumy(2, kowalski);
  EXPECT_EQ(o->aWspolnik.size(), 2u);
  EXPECT_EQ(okres(*o, 1).podstawa[nr(*o, "8.5")], L("11000"));
  EXPECT_EQ(okres(*o, 1).ryczalt[nr(*o, "8.5")], L("935"));
  EXPECT_EQ(okres(*o, 2).podstawa[nr(*o, "8.5")], L("1400"));
  EXPECT_EQ(okres(*o, 2).zmniejszenia, L("600"));
  EXPECT_EQ(o->razemRyczalt(), L("1054"));
  EXPECT_EQ(o->title(), "Sumy dla lutego - Kowalski Jan");
  EXPECT_EQ(o->zwolnieniaZPrzychodu(152), L("0"));
  o->destroy();

  o = sumy(2, nowak);
  EXPECT_EQ(o->razemRyczalt(), L("0"));
  EXPECT_EQ(okres(*o, 1).zwolniony, L("8000"));
  EXPECT_EQ(okres(*o, 2).zwolniony, L("2000"));
  EXPECT_EQ(o->zwolnieniaZPrzychodu(152), L("85528"));
  o->destroy();
}

// A negative month carries into the next one: the next base is lower and
// the row shows its own revenue again.
TEST_P(SumyRyczaltu, UjemnyPrzychodPrzechodziNaNastepnyMiesiac) {
  dokument("FV 1", Data(2024, 1, 10), kStawka85, "-200.00");
  dokument("FV 2", Data(2024, 2, 10), kStawka85, "1000.00");
  auto o = sumy(2);
  EXPECT_EQ(okres(*o, 1).podstawa[nr(*o, "8.5")], L("0"));
  EXPECT_EQ(okres(*o, 2).podstawa[nr(*o, "8.5")], L("800"));
  EXPECT_EQ(okres(*o, 2).ryczalt[nr(*o, "8.5")], L("68"));
  EXPECT_EQ(okres(*o, 1).przychod[nr(*o, "8.5")], L("-200"));
  EXPECT_EQ(okres(*o, 2).przychod[nr(*o, "8.5")], L("1000"));
  // The total row's pair adds only what is above zero: January's −200 is
  // not added, February's pair is its revenue less what January carried.
  EXPECT_EQ(o->razemPrzychod(L("8.5")), L("800"));
  EXPECT_EQ(o->razemPrzychod(L("8.5"), 1), L("-200"));
  o->destroy();
}

// A company that takes the revenue date from the sale: a document of 10
// February for a sale of 31 January is January's revenue in the sums, as it
// is in the register; one of 30 January for a sale of 2 February is
// January's too, as the revenue arises no later than the invoice is issued
// (art. 14 ust. 1c ustawy o PIT, art. 6 ust. 1a ustawy o zryczałtowanym
// podatku dochodowym); a correction issued on 5 February is February's
// (art. 14 ust. 1m), whatever sale it corrects.
TEST_P(SumyRyczaltu, PrzychodWedlugDatySprzedazy) {
  rokFirmy(2024, {{"DATA_UP", 1}});
  dokument("FV 1", Data(2024, 1, 30), kStawka85, "1000.00", {{"DATA_SPRZ", Data(2024, 2, 2)}});
  dokument("FV 2", Data(2024, 1, 10), kStawka85, "200.00");
  dokument("FV 3", Data(2024, 2, 10), kStawka85, "300.00", {{"DATA_SPRZ", Data(2024, 1, 31)}});
  dokument("FV 4", Data(2024, 2, 12), kStawka85, "500.00");
  dokument("KFV 1", Data(2024, 2, 5), kStawka85, "-100.00", {{"DATA_SPRZ", Data(2024, 1, 10)}, {"KOREKTA", true}});
  auto o = sumy(2);
  EXPECT_EQ(okres(*o, 1).przychod[nr(*o, "8.5")], L("1500"));
  EXPECT_EQ(okres(*o, 2).przychod[nr(*o, "8.5")], L("400"));
  o->destroy();
}

// Which period row holds a month, and where the rows taken into account end.
TEST_P(SumyRyczaltu, OkresyRoku) {
  struct Przypadek {
    std::array<bool, 4> kw;
    std::vector<std::pair<int, int>> okres;  // month → row
    int miesiac, max;
  };
  const Przypadek p[] = {
      {{true, true, true, true}, {{1, 1}, {3, 1}, {4, 2}, {9, 3}, {12, 4}, {0, 0}, {13, 0}}, 5, 3},
      {{false, false, false, false}, {{1, 1}, {7, 7}, {12, 12}, {0, 0}, {-1, 0}}, 12, 13},
      {{true, false, false, false}, {{2, 1}, {4, 2}, {12, 10}}, 3, 2},
      {{false, true, false, true}, {{5, 4}, {9, 7}, {11, 8}}, 2, 3},
  };
  auto o = std::make_shared<EwidencjaPrzychodowSumy>();
  for (const auto& x : p) {
    Host().ustawZmienna("Ryczalt_KW", Wartosc::tablica({x.kw[0], x.kw[1], x.kw[2], x.kw[3]}));
    o->nIloscOkresow = 0;
    for (bool q : x.kw) o->nIloscOkresow += q ? 1 : 3;
    for (auto [m, r] : x.okres) EXPECT_EQ(o->okresKsiegowy(m), r) << m;
    o->nMiesiac = x.miesiac;
    EXPECT_EQ(o->maxUwzglednianyOkres(), x.max);
  }
}

// The periods of the year without a company: a quarter settled quarterly is
// one period (ustawa o zryczałtowanym podatku dochodowym, art. 21 ust. 1a),
// every other month is its own; settling month m takes in the periods before
// the first that starts after it.
TEST(OkresyRyczaltu, MiesiacIKwartal) {
  struct Przypadek {
    std::array<bool, 4> kw;
    int miesiac, okres, po;
  } const przypadki[] = {
      {{false, false, false, false}, 1, 1, 2},   {{false, false, false, false}, 12, 12, 13},
      {{true, true, true, true}, 2, 1, 2},       {{true, true, true, true}, 12, 4, 5},
      {{true, false, false, false}, 3, 1, 2},    {{true, false, false, false}, 4, 2, 3},
      {{true, false, false, false}, 12, 10, 11}, {{false, true, false, true}, 5, 4, 5},
      {{false, true, false, true}, 10, 8, 9},    {{false, true, false, true}, 9, 7, 8},
      // A month outside the year: no period holds it; before January nothing is taken in, after December everything.
      {{true, true, true, true}, 0, 0, 1},       {{false, false, false, false}, 13, 0, 13},
      {{true, true, true, true}, 13, 0, 5},
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(okresRyczaltu(p.kw, p.miesiac), p.okres) << p.miesiac;
    EXPECT_EQ(okresPoMiesiacu(p.kw, p.miesiac), p.po) << p.miesiac;
  }
}

// The register's rows summed into the periods of the year, per rate, business
// and private rental apart (ustawa o zryczałtowanym podatku dochodowym,
// art. 12 ust. 1: the tax is on the revenue at each rate); a row of another
// year or without a date counts nowhere.
TEST(OkresyRyczaltu, PrzychodyOkresow) {
  auto wiersz = [](Data d, bool najem, std::vector<const char*> stawki) {
    WierszPrzychoduRyczaltu w;
    w.dataPrzychodu = d;
    w.najemPrywatny = najem;
    for (const char* x : stawki) w.stawki.push_back(L(x));
    return w;
  };
  const std::vector<WierszPrzychoduRyczaltu> wiersze = {
      wiersz(Data(2024, 1, 31), false, {"100.00", "0"}),   wiersz(Data(2024, 2, 1), false, {"0", "50.50"}),
      wiersz(Data(2024, 2, 29), true, {"30.00", "0"}),     wiersz(Data(2024, 2, 3), false, {"-20.00", "0"}),
      wiersz(Data(2023, 12, 31), false, {"999.00", "0"}),  wiersz(Data(), false, {"777.00", "0"}),
      wiersz(Data(2024, 12, 31), false, {"0", "1.01"}),
  };
  struct Przypadek {
    const char* opis;
    std::array<bool, 4> kw;
    size_t okresy, okres;  // the periods of the year, the period looked at (from 1)
    const char *firma1, *firma2, *najem1;
  } const przypadki[] = {
      {"styczeń", {false, false, false, false}, 12, 1, "100.00", "0", "0"},
      {"luty z najmem i korektą", {false, false, false, false}, 12, 2, "-20.00", "50.50", "30.00"},
      {"grudzień", {false, false, false, false}, 12, 12, "0", "1.01", "0"},
      {"marzec pusty", {false, false, false, false}, 12, 3, "0", "0", "0"},
      {"pierwszy kwartał", {true, true, true, true}, 4, 1, "80.00", "50.50", "30.00"},
      {"czwarty kwartał", {true, true, true, true}, 4, 4, "0", "1.01", "0"},
      {"kwartał po miesiącach", {false, false, false, true}, 10, 10, "0", "1.01", "0"},
  };
  for (const auto& p : przypadki) {
    const auto w = przychodyOkresow(wiersze, 2024, p.kw);
    ASSERT_EQ(w.size(), p.okresy) << p.opis;
    const auto& o = w[p.okres - 1];
    EXPECT_EQ(o[0].firma, L(p.firma1)) << p.opis;
    EXPECT_EQ(o[1].firma, L(p.firma2)) << p.opis;
    EXPECT_EQ(o[0].najem, L(p.najem1)) << p.opis;
    EXPECT_EQ(o[1].najem, L("0")) << p.opis;
  }
  Liczba razem;
  for (const auto& o : przychodyOkresow(wiersze, 2024, {false, false, false, false}))
    for (const auto& para : o) razem += para.firma + para.najem;
  EXPECT_EQ(razem, L("161.51"));  // 100 + 50.50 + 30 − 20 + 1.01: the other year's and the undated rows left out
}

// A partner found in another business's card file by who they are: NIP
// without separators, PESEL and name without diacritics in capitals; an empty
// NIP and PESEL on either side find nobody.
TEST(WspolnicyRyczaltu, TenSamWspolnikWInnejDzialalnosci) {
  auto osoba = [](long rekord, const char* nazwisko, const char* imie, const char* nip, const char* pesel) {
    WierszWspolnikaRyczaltu w;
    w.rekord = rekord;
    w.nazwisko = nazwisko;
    w.imie = imie;
    w.nip = nip;
    w.pesel = pesel;
    return w;
  };
  const std::vector<WierszWspolnikaRyczaltu> inni = {osoba(1, "Nowak", "Anna", "5260001246", "90010112345"),
                                                     osoba(2, "", "", "", ""),
                                                     osoba(3, "ŻÓŁĆ  ", "Łucja", "526 000 12 46", "80010112345"),
                                                     osoba(4, "Kowalski", "Jan", "", "80010112345")};
  struct Przypadek {
    const char* opis;
    WierszWspolnikaRyczaltu szukany;
    long rekord;
  } const przypadki[] = {
      {"NIP z kreskami, nazwisko bez ogonków", osoba(9, "Zolc", "lucja", "526-000-12-46", "80010112345  "), 3},
      {"sam PESEL i nazwisko", osoba(9, "KOWALSKI", " Jan", "", "80010112345"), 4},
      {"inne nazwisko", osoba(9, "Kowalska", "Jan", "", "80010112345"), 0},
      {"bez NIP i PESEL", osoba(9, "", "", "", "           "), 0},
      {"PESEL krótszy niż 11 znaków nie liczy się", osoba(9, "Nowak", "Anna", "5260001246", "9001011234"), 0},
  };
  for (const auto& p : przypadki) EXPECT_EQ(tenSamWspolnik(inni, p.szukany), p.rekord) << p.opis;
}

// The one rule of the lump sum's bad-debt relief (ustawa o zryczałtowanym
// podatku dochodowym, art. 11 ust. 1a): each relief row of the year moves its
// booking month's revenue by its value, down while the receivable is
// unpaid, up once it is paid; other rows, other years' and undated ones
// move nothing. February: −1 000.00 and +200.00 paid later; March: −300.00
// at two rates, 200.00 and 100.00; March's sale is no relief.
TEST(UlgaRyczaltu, ZmianyPrzychoduWMiesiacach) {
  auto wiersz = [](Data d, bool ulga, const char* brutto, std::initializer_list<std::pair<int, const char*>> stawki = {}) {
    WierszUlgiRyczaltu w;
    w.dataKsiegowania = d;
    w.wpis.ksiega = kStawka85;
    w.wpis.zlyDlug = ulga;
    w.wpis.brutto = L(brutto);
    w.wpis.kodyStawek = {kStawka15, kStawka85};
    for (const auto& [k, x] : stawki) w.wpis.rozbicie[static_cast<size_t>(k - 7)] = L(x);
    return w;
  };
  const std::vector<WierszUlgiRyczaltu> wiersze = {
      wiersz(Data(2024, 2, 20), true, "-1000.00"),
      wiersz(Data(2024, 2, 25), true, "200.00"),
      wiersz(Data(2024, 3, 5), false, "500.00"),
      wiersz(Data(2024, 3, 10), true, "-300.00", {{7, "-200.00"}, {8, "-100.00"}}),
      wiersz(Data(2023, 12, 28), true, "-50.00"),
      wiersz(Data(), true, "-70.00"),
  };
  const auto w = UlgaRyczaltuWMiesiacach(wiersze, 2024);
  for (int m = 1; m <= 12; ++m) {
    const ZmianaUlgi oczekiwana = m == 2 ? ZmianaUlgi{L("200.00"), L("1000.00")} : m == 3 ? ZmianaUlgi{L("0"), L("300.00")} : ZmianaUlgi{};
    EXPECT_EQ(w[static_cast<size_t>(m - 1)], oczekiwana) << m;
  }
}

// The contributions deducted, read as typed rows: a partner's own, half the
// health contribution from 2022 (art. 11 ust. 1a), and those of the persons
// cooperating with that partner (DOLICZ_DO), not of another partner's nor
// of a person who does not cooperate.
TEST_P(SumyRyczaltu, SkladkiDoOdliczeniaWspolnikaIOsobWspolpracujacych) {
  wspolnik("Kowalski", "80010112345", "100");
  wspolnik("Kowalska", "85020212345", "0", {{"KOD_T_UB", "051100"}, {"DOLICZ_DO", "80010112345"}});
  wspolnik("Nowak", "90030312345", "0", {{"KOD_T_UB", "051100"}, {"DOLICZ_DO", "70010112345"}});
  wspolnik("Zięba", "91040412345", "0", {{"KOD_T_UB", "057000"}, {"DOLICZ_DO", "80010112345"}});
  ASSERT_TRUE(SkladkiZUS::zapisz(2024, "80010112345", 1, L("1000.00"), L("600.00")));
  ASSERT_TRUE(SkladkiZUS::zapisz(2024, "85020212345", 1, L("400.00"), L("300.00")));
  ASSERT_TRUE(SkladkiZUS::zapisz(2024, "85020212345", 2, L("400.00"), L("301.00")));
  ASSERT_TRUE(SkladkiZUS::zapisz(2024, "90030312345", 1, L("900.00"), L("900.00")));
  ASSERT_TRUE(SkladkiZUS::zapisz(2024, "91040412345", 1, L("800.00"), L("800.00")));

  std::vector<SkladkiDoOdliczenia> wlasne(12), wspolpracujacych(12);
  wlasne[0] = {L("1000.00"), L("300.00")};
  wspolpracujacych[0] = {L("400.00"), L("150.00")};
  wspolpracujacych[1] = {L("400.00"), L("150.50")};
  EXPECT_EQ(SkladkiZUS::doOdliczenia(2024, "80010112345"), wlasne);
  EXPECT_EQ(SkladkiZUS::doOdliczeniaWspolpracujacych(2024, "80010112345"), wspolpracujacych);
  EXPECT_EQ(SkladkiZUS::doOdliczenia(2024, "75050512345"), std::vector<SkladkiDoOdliczenia>(12));
}

TEST_P(SumyRyczaltu, BezStawekOknoSieNieOtwiera) {
  struct Bez : ZrodloStawekRyczaltu {
    std::vector<Liczba> stawki(int) override { return {}; }
  };
  StawkiRyczaltu::ustawZrodlo(std::make_shared<Bez>());
  DialogiSkryptowe d;
  auto o = std::make_shared<EwidencjaPrzychodowSumy>();
  EXPECT_FALSE(o->init(3, std::nullopt, false));
  StawkiRyczaltu::ustawZrodlo(nullptr);
  EXPECT_EQ(d.teksty(), std::vector<std::string>{
                            "Brak stawek ryczałtu w roku 2024."});
}

// The window as a bookkeeper uses it: the partner chosen, the transfer
// refused on a row without tax and stored on the tax row, the printout.
TEST_P(SumyRyczaltu, OknoWspolnikPrzelewWydruk) {
  wspolnik("Kowalski", "80010112345", "60", {{"URZADSKARB", "Urząd Skarbowy Kraków"}, {"NIP", "5260001246"}});
  wspolnik("Nowak", "80020212345", "40");
  dokument("FV 10", Data(2024, 1, 15), kStawka85, "20000.00");
  auto druki = std::make_shared<RejestrDrukow>();
  Druki::ustawSerwis(druki);
  DialogiSkryptowe d;
  SterownikOkien s;
  auto o = std::dynamic_pointer_cast<EwidencjaPrzychodowSumy>(NowyPoNazwie("EwidencjaPrzychodowSumy", {Wartosc(2), Wartosc(), Wartosc(true), Wartosc(0)}));
  ASSERT_TRUE(o);
  EXPECT_EQ(o->status(), 1);
  EXPECT_EQ(o->title(), "Sumy dla lutego");
  EXPECT_EQ(o->oGrupaZakladek->aktywna(), 2);
  EXPECT_EQ(o->aPrzegladarka[0]->nPos, 2);  // the chosen month's period
  EXPECT_EQ(o->razemRyczalt(), L("1700"));  // the whole business: 20000 × 8.5 %
  ASSERT_TRUE(o->oPoleWspolnika);
  s.wybierz(*o->oPoleWspolnika, 2);  // "wszyscy" is the first choice
  EXPECT_EQ(o->nWspolnik, 1);
  EXPECT_EQ(o->title(), "Sumy dla lutego - Kowalski Jan");
  EXPECT_EQ(o->razemRyczalt(), L("1020"));
  // February has no tax: the transfer is refused.
  s.wiersz(*o->aPrzegladarka[0], 2);
  s.nacisnij(s.znajdz(*o, "Przelew"));
  EXPECT_EQ(d.ostatni(), "Nie można wprowadzić przelewu gdyż kwota podatku jest równa zero.");
  s.wiersz(*o->aPrzegladarka[0], 1);
  s.nacisnij(s.znajdz(*o, "Przelew"));
  EXPECT_EQ(d.ostatni(),
            "Przelew do urzędu skarbowego na kwotę 1 020,00 zł zapisano w przelewach (PPE 24M01 ryczałt od przychodów ewidencjonowanych). "
            "Uzupełnij w nim adres urzędu skarbowego. "
            "Rachunek odbiorcy to indywidualny rachunek podatkowy płatnika wyliczony z NIP 5260001246.");
  s.nacisnij(s.znajdz(*o, "Drukuj"));
  s.nacisnij(s.znajdz(*o, "OK"));
  EXPECT_NE(o->status(), 1);
  {
    KontekstZbioru k;
    ASSERT_TRUE(XQL("FROM PRZELEWY"));
    EXPECT_EQ(FieldGet("KWOTA").liczba(), L("1020"));
    EXPECT_EQ(AllTrim(FieldGet("ODB_NAZWA").tekst()), "Urząd Skarbowy Kraków");
    EXPECT_EQ(AllTrim(FieldGet("ZLE_NIP").tekst()), "5260001246");
    EXPECT_EQ(AllTrim(FieldGet("ODB_RACH").tekst()), "70101000712222526000124600");
    XQLCLOSE();
  }
  ASSERT_EQ(druki->zadania.size(), 1u);
  EXPECT_EQ(druki->zadania[0].formularz, "DRUKUJRYCZALTSUMY");
  // The printout lays the window's tables out.
  const Formularz* f = Formularze::znajdz("DRUKUJRYCZALTSUMY");
  ASSERT_TRUE(f);
  EXPECT_GE((*f)(druki->zadania[0], f_ / "sumy.pdf"), 1);
  Druki::ustawSerwis(nullptr);
}

// The tax office's account of a transfer from the sums window: the payer's
// tax micro-account from its NIP; the company's only when nobody shares in
// the business, and none from a NIP with a wrong check digit. Each case's
// company has its own NIP, so no case finds another's transfer to copy.
TEST_P(SumyRyczaltu, PrzelewNaMikrorachunekPlatnika) {
  const std::string zapisano = "Przelew do urzędu skarbowego na kwotę 1 700,00 zł zapisano w przelewach "
                               "(PPE 24M01 ryczałt od przychodów ewidencjonowanych). ";
  const std::string bezRachunku = zapisano + "Uzupełnij w nim rachunek i adres urzędu skarbowego (rachunek to indywidualny rachunek "
                                             "podatkowy płatnika).";
  struct Przypadek {
    const char* opis;
    const char* nipFirmy;
    bool wspolnicy;  // two partners, the transfer of "wszyscy"
    std::string komunikat, rachunek;
  } przypadki[] = {
      {"sole trader", "526-025-02-74", false,
       zapisano + "Uzupełnij w nim adres urzędu skarbowego. Rachunek odbiorcy to indywidualny rachunek podatkowy płatnika wyliczony z NIP "
                  "5260250274.",
       "49101000712222526025027400"},
      {"NIP with a wrong check digit", "5260250275", false, bezRachunku, ""},
      {"partners' business as a whole", "7343570539", true, bezRachunku, ""},
  };
  dokument("FV 10", Data(2024, 1, 15), kStawka85, "20000.00");
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    rokFirmy(2024, {{"RYCZALT", true}, {"NIP", p.nipFirmy}});
    OdswiezZmienneFirmy();
    if (p.wspolnicy) {
      wspolnik("Kowalski", "44051401359", "60", {{"NIP", "5260001246"}});
      wspolnik("Nowak", "02070803628", "40");
    }
    DialogiSkryptowe d;
    SterownikOkien s;
    auto o = std::dynamic_pointer_cast<EwidencjaPrzychodowSumy>(NowyPoNazwie("EwidencjaPrzychodowSumy", {Wartosc(1), Wartosc(), Wartosc(true), Wartosc(0)}));
    ASSERT_TRUE(o);
    EXPECT_EQ(o->nWspolnik, 0);
    s.wiersz(*o->aPrzegladarka[0], 1);
    s.nacisnij(s.znajdz(*o, "Przelew"));
    EXPECT_EQ(d.ostatni(), p.komunikat);
    o->destroy();
    KontekstZbioru k;
    std::string rachunek = "?";
    for (bool b = XQL("FROM PRZELEWY WHERE ZLE_NIP={1}", {Wartosc(p.nipFirmy)}); b; b = XQLNEXT()) rachunek = AllTrim(FieldGet("ODB_RACH").tekst());
    XQLCLOSE();
    EXPECT_EQ(rachunek, p.rachunek);
  }
}

// Shares adding up to 90 % leave 10 % of the revenue with no partner (art. 8
// ust. 2 of the lump-sum act): the window says so when it opens, and the
// business's tax is the partners' 1 020 + 510 zł of 20 000 zł.
TEST_P(SumyRyczaltu, OknoMowiOUdzialachPonizejCalosci) {
  wspolnik("Kowalski", "80010112345", "60");
  wspolnik("Nowak", "80020212345", "30");
  dokument("FV 10", Data(2024, 1, 15), kStawka85, "20000.00");
  DialogiSkryptowe d;
  auto o = std::dynamic_pointer_cast<EwidencjaPrzychodowSumy>(NowyPoNazwie("EwidencjaPrzychodowSumy", {Wartosc(3), Wartosc(), Wartosc(true), Wartosc(0)}));
  ASSERT_TRUE(o);
  EXPECT_EQ(d.ostatni(), "Udziały wspólników w kartotece wspólników (Kartoteki → Wspólnicy) sumują się w miesiącach 01.2024–03.2024 do 90%: "
                         "10% przychodu firmy nie jest przypisane żadnemu wspólnikowi (art. 8 ust. 2 ustawy o zryczałtowanym podatku "
                         "dochodowym).");
  EXPECT_EQ(o->razemRyczalt(), L("1530"));
  o->destroy();
}

// What the shares of the card file leave with no partner, month by month up
// to the period's last: nothing when they add up to 100 % or nobody has one.
TEST(UdzialyWspolnikow, CzescPrzychoduBezWspolnika) {
  auto rok = [](const char* procent) {
    std::array<Liczba, 12> u;
    u.fill(L(procent));
    return u;
  };
  std::array<Liczba, 12> odMarca = rok("40"), ponad = rok("50");
  odMarca[0] = odMarca[1] = ponad[0] = ponad[1] = L("30");
  const std::string ustawa = " (art. 8 ust. 2 ustawy o zryczałtowanym podatku dochodowym).";
  const std::string poczatek = "Udziały wspólników w kartotece wspólników (Kartoteki → Wspólnicy) sumują się ";
  struct Przypadek {
    const char* opis;
    std::vector<std::array<Liczba, 12>> udzialy;
    int doMiesiaca;
    std::string uwaga;
  } const przypadki[] = {
      {"nikt", {}, 12, ""},
      {"jeden w całości", {rok("100")}, 12, ""},
      {"jeden z 60 %", {rok("60")}, 3,
       poczatek + "w miesiącach 01.2026–03.2026 do 60%: 40% przychodu firmy nie jest przypisane żadnemu wspólnikowi" + ustawa +
           " Ryczałt policzono tak, jakby jedyny wspólnik miał cały udział."},
      {"drugi od marca z 40 %", {rok("60"), odMarca}, 6,
       poczatek + "w miesiącach 01.2026–02.2026 do 90%: 10% przychodu firmy nie jest przypisane żadnemu wspólnikowi" + ustawa},
      {"ponad całość w jednym miesiącu", {rok("70"), rok("50")}, 1,
       poczatek + "w miesiącu 01.2026 do 120%: 20% przychodu firmy przypisano ponad całość" + ustawa},
      {"dwa okresy", {rok("60"), ponad}, 12,
       poczatek + "w miesiącach 01.2026–02.2026 do 90%: 10% przychodu firmy nie jest przypisane żadnemu wspólnikowi; w miesiącach "
                  "03.2026–12.2026 do 110%: 10% przychodu firmy przypisano ponad całość" + ustawa},
  };
  for (const auto& p : przypadki) EXPECT_EQ(EwidencjaPrzychodow::uwagaOUdzialach(p.udzialy, 2026, p.doMiesiaca), p.uwaga) << p.opis;
}

TEST_P(SumyRyczaltu, PolecenieHosta) {
  jednoosobowa();
  const std::string katalog = (f_ / "firma").string();
  ZamknijWszystkieDane();
  auto w = wsparcie::uruchom({"ryczalt-sumy", "--katalog", katalog, "--rok", "2024", "--miesiac", "3"});
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("Ryczałt do zapłaty za okres Marzec: 105,00 zł"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("Strata z lat ubiegłych"), std::string::npos) << w.out;

  struct Blad {
    std::vector<std::string> a;
    std::string err;
  };
  const Blad b[] = {
      {{"ryczalt-sumy", "--katalog", katalog, "--kwartal", "5"}, "Kwartał musi być liczbą od 1 do 4 (podano „5”).\n"},
      {{"ryczalt-sumy", "--katalog", katalog, "--rok", "2024", "--kwartal", "1"},
       "Kwartał 1 nie jest rozliczany kwartalnie – podaj miesiąc (--miesiac).\n"},
      {{"ryczalt-sumy", "--katalog", katalog, "--miesiac", "1", "--kwartal", "1"}, "Podaj miesiąc (--miesiac) albo kwartał (--kwartal), nie oba.\n"},
      {{"ryczalt-sumy", "--katalog", katalog, "--wspolnik", "Zieliński"}, "Nie ma wspólnika „Zieliński”.\n"},
      {{"ryczalt-skladki", "--katalog", katalog, "--pesel", "123"}, "PESEL musi mieć 11 cyfr (podano „123”).\n"},
      {{"ryczalt-skladki", "--katalog", katalog, "--pesel", "80010112345", "--miesiac", "2", "--spoleczne", "-5"},
       "Kwota --spoleczne musi być liczbą nie mniejszą od zera (podano „-5”).\n"},
  };
  for (const auto& x : b) {
    auto r = wsparcie::uruchom(x.a);
    EXPECT_EQ(r.kod, 1) << x.a[3];
    EXPECT_EQ(r.err, x.err);
  }
  w = wsparcie::uruchom({"ryczalt-skladki", "--katalog", katalog, "--rok", "2024", "--pesel", "80010112345", "--miesiac", "4", "--spoleczne",
                         "1500,50"});
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("Kwiecień            1 500,50          0,00"), std::string::npos) << w.out;
}

// The cash method (2025): a document counts as it is paid. 300 zł split
// 100/100/100 over 12, 8.5 and 3 % is paid 100 zł in February and 200 zł in
// March; each payment takes its share of every rate, the rounding carried
// from rate to rate, and the two shares of a rate add up to its 100 zł. A
// payment made before its document counts on the document's date.
TEST_P(SumyRyczaltu, MetodaKasowaZaplatyCzesciowe) {
  DaneRoczne::utworz(2025);
  Host().ustawOkres(2025, 3);
  rokFirmy(2025, {{"RYCZALT", true}, {"KAS_PIT", true}});
  const auto stawki = StawkiRyczaltu::PobierzStawki();
  auto kolumna = [&](const char* st) {
    for (size_t i = 0; i < stawki.size(); ++i)
      if (stawki[i] == L(st)) return "K_" + std::to_string(7 + i);
    ADD_FAILURE() << st;
    return std::string();
  };
  const std::string kStawka12 = kolumna("12"), k85s = kolumna("8.5"), k3s = kolumna("3");
  dokument("FV 1/01", Data(2025, 1, 10), kStawka85, "300.00",
           {{"KAS_PIT", true}, {kStawka12.c_str(), L("100")}, {k85s.c_str(), L("100")}, {k3s.c_str(), L("100")}});
  dokument("FV 2/01", Data(2025, 1, 20), kStawka85, "50.00", {{"KAS_PIT", true}});
  auto zaplata = [&](const char* numer, const Data& dok, const Data& d, const char* kwota) {
    wpis("ZAPLATK", {{"NAZWA_SKR", "ODBIORCA"}, {"NUMER_DOK", numer}, {"DATA_DOK", dok}, {"DATA", d}, {"KWOTA", L(kwota)}});
  };
  zaplata("FV 1/01", Data(2025, 1, 10), Data(2025, 2, 5), "100.00");
  zaplata("FV 1/01", Data(2025, 1, 10), Data(2025, 3, 5), "200.00");
  zaplata("FV 2/01", Data(2025, 1, 20), Data(2025, 1, 15), "50.00");  // an advance

  struct Wiersz {
    std::string numer;
    Data data;
    Liczba a, b, c, brutto;
  };
  auto rejestr = [&](int m) {
    std::vector<Wiersz> w;
    const int o = EwidencjaPrzychodow::otworz(Data(2025, m, 1), Data::ostatniDzienMiesiaca(2025, m), std::nullopt, std::nullopt, std::nullopt, 0, true);
    WybierzObszar(o);
    for (DbGoTop(); !Eof(); DbSkip())
      w.push_back({AllTrim(FieldGet("NUMER_DOK").tekst()), FunkcjeKsiegowe::dataUzyskaniaPrzychodu(), FieldGet(kStawka12 + "_WSP").liczbaLub(Liczba(0)),
                   FieldGet(k85s + "_WSP").liczbaLub(Liczba(0)), FieldGet(k3s + "_WSP").liczbaLub(Liczba(0)), FieldGet("BRUTTO").liczbaLub(Liczba(0))});
    ZamknijZbior(o);
    return w;
  };
  auto sty = rejestr(1);
  ASSERT_EQ(sty.size(), 1u);
  EXPECT_EQ(sty[0].numer, "FV 2/01");
  EXPECT_EQ(sty[0].data, Data(2025, 1, 20));
  EXPECT_EQ(sty[0].b, L("50"));
  auto lut = rejestr(2);
  ASSERT_EQ(lut.size(), 1u);
  EXPECT_EQ(lut[0].data, Data(2025, 2, 5));
  EXPECT_EQ(lut[0].a, L("33.33"));
  EXPECT_EQ(lut[0].b, L("33.34"));
  EXPECT_EQ(lut[0].c, L("33.33"));
  EXPECT_EQ(lut[0].brutto, L("100"));
  auto mar = rejestr(3);
  ASSERT_EQ(mar.size(), 1u);
  EXPECT_EQ(mar[0].a, L("66.67"));
  EXPECT_EQ(mar[0].b, L("66.66"));
  EXPECT_EQ(mar[0].c, L("66.67"));
  EXPECT_EQ(mar[0].brutto, L("200"));

  auto o = sumy(3);
  EXPECT_EQ(o->razemPrzychod(L("8.5")), L("150"));
  EXPECT_EQ(o->razemPrzychod(L("12")), L("100"));
  EXPECT_EQ(o->razemPrzychod(L("3")), L("100"));
  o->destroy();
}

// Revenue left unpaid 730 days after its document becomes revenue on that
// day (ustawa o PIT, art. 14aa ust. 3), at what was unpaid then; a payment
// on that day or later makes no row of its own. All at 8.5 %:
//   FV A of 10.01.2025: 300 zł paid on day 729 (9.01.2027), 700 zł on day 730;
//   FV B of 5.01.2025: nothing paid by day 730 (5.01.2027): all 1000 zł then,
//     and the 400 zł paid on 20.01.2027 adds nothing.
TEST_P(SumyRyczaltu, MetodaKasowaPrzychodPo730Dniach) {
  for (int r : {2025, 2026, 2027}) {
    DaneRoczne::utworz(r);
    rokFirmy(r, {{"RYCZALT", true}, {"KAS_PIT", true}});
  }
  Host().ustawOkres(2027, 1);
  OtworzObiektyFirmy();
  auto dok = [&](const char* numer, const Data& d) {
    wpis("DZIENNIK", {{"UID", std::string("U-") + numer}, {"NAZWA_SKR", "ODBIORCA"}, {"NUMER_DOK", numer}, {"DATA", d}, {"MIES_KS", d.miesiac()},
                      {"DZIEN", d.dzien()}, {"KSIEGA", kStawka85}, {"BRUTTO", L("1000.00")}, {"KAS_PIT", true}},
         d.rok());
  };
  auto zaplata = [&](const char* numer, const Data& dok, const Data& d, const char* kwota) {
    wpis("ZAPLATK", {{"UID", std::string("U-") + numer}, {"NAZWA_SKR", "ODBIORCA"}, {"NUMER_DOK", numer}, {"DATA_DOK", dok}, {"DATA", d},
                     {"KWOTA", L(kwota)}},
         dok.rok());
  };
  dok("FV A", Data(2025, 1, 10));
  dok("FV B", Data(2025, 1, 5));
  zaplata("FV A", Data(2025, 1, 10), Data(2027, 1, 9), "300.00");
  zaplata("FV B", Data(2025, 1, 5), Data(2027, 1, 20), "400.00");
  std::vector<std::tuple<std::string, Data, std::string>> w;
  const int o = EwidencjaPrzychodow::otworz(Data(2027, 1, 1), Data(2027, 1, 31), std::nullopt, std::nullopt, std::nullopt, 0, true);
  WybierzObszar(o);
  for (DbGoTop(); !Eof(); DbSkip())
    w.emplace_back(AllTrim(FieldGet("NUMER_DOK").tekst()), FunkcjeKsiegowe::dataUzyskaniaPrzychodu(), FieldGet("BRUTTO").liczba().zeSkala(2).tekst());
  ZamknijZbior(o);
  std::sort(w.begin(), w.end(), [](const auto& a, const auto& b) { return std::get<1>(a) < std::get<1>(b); });
  EXPECT_EQ(w, (std::vector<std::tuple<std::string, Data, std::string>>{
                   {"FV B", Data(2027, 1, 5), "1000.00"}, {"FV A", Data(2027, 1, 9), "300.00"}, {"FV A", Data(2027, 1, 10), "700.00"}}));
}

// A payment in a foreign currency other than the document's cannot be
// converted: the bookkeeper is told, the payment makes no row, the rest of
// the register is built.
TEST_P(SumyRyczaltu, MetodaKasowaZaplataWInnejWalucieObcej) {
  DaneRoczne::utworz(2025);
  Host().ustawOkres(2025, 2);
  rokFirmy(2025, {{"RYCZALT", true}, {"KAS_PIT", true}});
  DialogiSkryptowe dialogi;
  dokument("FV 1/02", Data(2025, 2, 1), kStawka85, "400.00", {{"KAS_PIT", true}, {"WALUTA", "EUR"}, {"KURS", L("4.0000")}, {"WARTOSC_Z", L("100.00")}});
  dokument("FV 2/02", Data(2025, 2, 2), kStawka85, "50.00", {{"KAS_PIT", true}});
  auto zaplata = [&](const char* numer, const Data& dok, const char* kwota, const char* waluta) {
    wpis("ZAPLATK", {{"NAZWA_SKR", "ODBIORCA"}, {"NUMER_DOK", numer}, {"DATA_DOK", dok}, {"DATA", Data(2025, 2, 10)}, {"KWOTA", L(kwota)},
                     {"WALUTA", waluta}});
  };
  zaplata("FV 1/02", Data(2025, 2, 1), "100.00", "USD");
  zaplata("FV 2/02", Data(2025, 2, 2), "50.00", "");
  const int o = EwidencjaPrzychodow::otworz(Data(2025, 2, 1), Data(2025, 2, 28), std::nullopt, std::nullopt, std::nullopt, 0, true);
  WybierzObszar(o);
  std::vector<std::string> numery;
  for (DbGoTop(); !Eof(); DbSkip()) numery.push_back(AllTrim(FieldGet("NUMER_DOK").tekst()));
  ZamknijZbior(o);
  EXPECT_EQ(numery, std::vector<std::string>{"FV 2/02"});
  EXPECT_EQ(dialogi.teksty(),
            std::vector<std::string>{"W metodzie kasowej PIT dla dokumentu FV 1/02 waluta zapłaty USD jest obca i inna niż waluta dokumentu EUR"});
}

// A partner's register takes the partner's share of a paid document too.
TEST_P(SumyRyczaltu, MetodaKasowaUdzialWspolnika) {
  DaneRoczne::utworz(2025);
  Host().ustawOkres(2025, 2);
  rokFirmy(2025, {{"RYCZALT", true}, {"KAS_PIT", true}});
  const long kowalski = wspolnik("Kowalski", "80010112345", "60");
  wspolnik("Nowak", "80020212345", "40");
  dokument("FV 1/01", Data(2025, 1, 10), kStawka85, "100.00", {{"KAS_PIT", true}});
  wpis("ZAPLATK", {{"NAZWA_SKR", "ODBIORCA"}, {"NUMER_DOK", "FV 1/01"}, {"DATA_DOK", Data(2025, 1, 10)}, {"DATA", Data(2025, 2, 5)}, {"KWOTA", L("100")}});
  auto o = sumy(2, kowalski);
  EXPECT_EQ(o->razemPrzychod(L("8.5")), L("60"));
  o->destroy();
  o = sumy(2, 0);
  EXPECT_EQ(o->razemPrzychod(L("8.5")), L("100"));
  o->destroy();
}

// All businesses of one person: the office folder holds this business, a
// second one of the same person (name in capitals, NIP with hyphens), one of
// another person and a folder without data. The revenue of the two adds up;
// the host names this business again afterwards.
TEST_P(SumyRyczaltu, WszystkieDzialalnosci) {
  wspolnik("Kowalski", "80010112345", "100", {{"NIP", "526-000-12-46"}});
  dokument("FV 1", Data(2024, 1, 10), kStawka85, "1000.00");
  dzialalnosc("druga", "KOWALSKI", "80010112345", "2000.00");
  dzialalnosc("obca", "Nowak", "90010112345", "5000.00");
  fs::create_directories(f_ / "pusty" / "2024");
  Host().ustawZmienna("KatalogBiura", Wartosc(f_.sciezka().string()));
  Host().ustawZmienna("FormAktualizujWszystkieDzialalnosci", Wartosc(true));
  const fs::path korzen = Host().KatalogKorzenia();

  auto o = sumy(1);
  EXPECT_EQ(o->nLiczbaKatalogowZKtorychOdczytano, 2);
  EXPECT_EQ(o->razemPrzychod(L("8.5")), L("3000"));
  EXPECT_EQ(o->razemRyczalt(), L("255"));
  EXPECT_EQ(Host().KatalogKorzenia(), korzen);
  EXPECT_EQ(Host().obiekt("oFirma")->wyslij("nazwa").tekst(), "Firma testowa");
  o->destroy();

  // The switch off: this business alone.
  Host().ustawZmienna("FormAktualizujWszystkieDzialalnosci", Wartosc(false));
  o = sumy(1);
  EXPECT_EQ(o->nLiczbaKatalogowZKtorychOdczytano, 1);
  EXPECT_EQ(o->razemRyczalt(), L("85"));
  o->destroy();
  ZmiennePubliczne::instancja().usun("FormAktualizujWszystkieDzialalnosci");
  ZmiennePubliczne::instancja().usun("KatalogBiura");
}

// The other business was kept by an older program: its partner table lacks
// a field of today's. Reading it for the sums changes none of its files, so
// its structure stays as its own program left it; the field reads as blank.
TEST_P(SumyRyczaltu, InnaDzialalnoscCzytanaBezZmian) {
  wspolnik("Kowalski", "80010112345", "100", {{"NIP", "526-000-12-46"}});
  dokument("FV 1", Data(2024, 1, 10), kStawka85, "1000.00");
  const fs::path druga = dzialalnosc("druga", "Kowalski", "80010112345", "2000.00");
  ZamknijWszystkieDane();
  const bool pg = GetParam() == RodzajDanych::PostgreSQL;
  if (sql()) {
    auto db = bazaFirmy(druga);
    db->wykonaj("ALTER TABLE WSPOLNIK DROP COLUMN NAUDZ12E");
    // An older program kept no digest of the catalog its tables were made from.
    db->wykonaj("DROP TABLE STRUKTURA");
  } else {
    auto plik = PlikDBF::otworz(druga / "WSPOLNIK.dbf");
    std::vector<PoleDBF> pola = plik->pola();
    const auto stare = std::erase_if(pola, [](const PoleDBF& p) { return p.nazwa == "NAUDZ12E"; });
    ASSERT_EQ(stare, 1u);
    plik->przebuduj(pola, {});
  }
  OtworzObiektyFirmy();
  // The company's files as stored, and its database's structure as any
  // connection sees it (a change may still sit in the write-ahead file).
  auto pliki = [&] {
    std::map<std::string, std::string> w;
    if (sql() && !pg) {
      auto db = OtworzSQLiteDoWgladu(druga / "firma.db");
      auto r = db->zapytanie("SELECT name, sql FROM sqlite_master ORDER BY name");
      while (r->nastepny()) w["schemat " + r->kolumna(0).tekstLub("")] = r->kolumna(1).tekstLub("");
    }
    // On a server the database is not in the folder: its tables' columns, indexes and rows.
    if (pg) {
      auto db = bazaFirmy(druga);
      auto r = db->zapytanie(
          "SELECT table_name, string_agg(column_name || ' ' || data_type, ', ' ORDER BY ordinal_position) FROM information_schema.columns "
          "WHERE table_schema = current_schema() GROUP BY table_name");
      std::vector<std::string> tabele;
      while (r->nastepny()) {
        tabele.push_back(r->kolumna(0).tekst());
        w["schemat " + tabele.back()] = r->kolumna(1).tekst();
      }
      r = db->zapytanie("SELECT indexname, indexdef FROM pg_indexes WHERE schemaname = current_schema()");
      while (r->nastepny()) w["indeks " + r->kolumna(0).tekst()] = r->kolumna(1).tekst();
      for (const auto& t : tabele)
        w["wiersze " + t] = db->skalar("SELECT string_agg(t::text, '\n' ORDER BY t::text) FROM \"" + t + "\" t").tekstLub("");
    }
    for (const auto& e : fs::recursive_directory_iterator(druga)) {
      const std::string n = e.path().filename().string();
      if (!e.is_regular_file() || n.ends_with("-wal") || n.ends_with("-shm")) continue;
      std::ifstream f(e.path(), std::ios::binary);
      w[fs::relative(e.path(), druga).string()] = std::string(std::istreambuf_iterator<char>(f), {});
    }
    return w;
  };
  const auto przed = pliki();
  Host().ustawZmienna("KatalogBiura", Wartosc(f_.sciezka().string()));
  Host().ustawZmienna("FormAktualizujWszystkieDzialalnosci", Wartosc(true));
  auto o = sumy(1, 1);
  EXPECT_EQ(o->nLiczbaKatalogowZKtorychOdczytano, 2);
  EXPECT_EQ(o->razemPrzychod(L("8.5")), L("3000"));
  o->destroy();
  // The names of the files (or tables) that differ.
  std::vector<std::string> zmienione;
  const auto po = pliki();
  for (const auto& [n, t] : po)
    if (!przed.count(n) || przed.at(n) != t) zmienione.push_back(n);
  for (const auto& [n, t] : przed)
    if (!po.count(n)) zmienione.push_back(n);
  EXPECT_EQ(zmienione, std::vector<std::string>{});
  ZmiennePubliczne::instancja().usun("FormAktualizujWszystkieDzialalnosci");
  ZmiennePubliczne::instancja().usun("KatalogBiura");
}

// The contributions window as a bookkeeper uses it: a partner and a month
// chosen, the amounts typed and saved, shown again when the month is chosen
// later; a negative amount and a record in use are refused with the window
// left open; and the tax deducts what was saved.
TEST_P(SumyRyczaltu, OknoSkladekZUS) {
  wspolnik("Kowalski", "80010112345", "100");
  wspolnik("Bez Numeru", "", "0");
  dokument("FV 1", Data(2024, 2, 10), kStawka85, "10000.00");
  DialogiSkryptowe dialogi;
  SterownikOkien s;
  auto o = std::make_shared<EdycjaSkladekZUS>();
  // Only a person with a PESEL can have contributions.
  ASSERT_EQ(o->poleOsoby->ileElementow(), 1);
  EXPECT_EQ(o->poleOsoby->PobierzZawartosc(), "Kowalski Jan (80010112345)");
  s.wybierz(s.znajdz(*o, "Miesiąc"), "Luty");
  s.wpisz(s.znajdz(*o, "Składki społeczne"), "-1");
  s.nacisnij(s.znajdz(*o, "OK"));
  EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{"Kwota składek nie może być mniejsza od zera."});
  EXPECT_EQ(o->status(), 1);  // still open
  s.wpisz(s.znajdz(*o, "Składki społeczne"), "1000,50");
  s.wpisz(s.znajdz(*o, "Składka zdrowotna"), "600");
  {
    auto inne = InneStanowisko::blokadaTabeli("SKLADKI");
    s.nacisnij(s.znajdz(*o, "OK"));
  }
  EXPECT_EQ(dialogi.teksty().back(), "Nie można zapisać składek – rekord jest używany na innym stanowisku.");
  EXPECT_EQ(o->status(), 1);  // still open
  s.nacisnij(s.znajdz(*o, "OK"));
  EXPECT_EQ(o->status(), 0);
  const auto luty = SkladkiZUS::odczytaj(2024, "80010112345")[1];
  EXPECT_EQ(luty.spoleczne, L("1000.50"));
  EXPECT_EQ(luty.zdrowotne, L("600"));

  o = std::make_shared<EdycjaSkladekZUS>();
  EXPECT_EQ(o->poleSpoleczne->PobierzDana().liczbaLub(Liczba(-1)), L("0"));  // March, the accounting month
  s.wybierz(s.znajdz(*o, "Miesiąc"), "Luty");
  EXPECT_EQ(o->poleSpoleczne->PobierzDana().liczbaLub(Liczba(-1)), L("1000.50"));
  s.anuluj(*o);
  EXPECT_EQ(dialogi.teksty().size(), 2u);
  EXPECT_TRUE(s.wszystkoWykonane());

  // February: 10000 − 300 − 1000.50 = 8699.50, a base of 8700 zł (ordynacja
  // podatkowa, art. 63 § 1) → 739.50; the tax in whole złoty.
  auto sum = sumy(2);
  EXPECT_EQ(sum->razemRyczalt(), L("740"));
  sum->destroy();
}

// The same name alone does not make two partners one person: without a NIP
// or a PESEL on either side the other business is not read.
TEST_P(SumyRyczaltu, WszystkieDzialalnosciBezNipIPeselu) {
  wspolnik("Kowalski", "", "100");
  dokument("FV 1", Data(2024, 1, 10), kStawka85, "1000.00");
  dzialalnosc("druga", "Kowalski", "", "2000.00", "");
  Host().ustawZmienna("KatalogBiura", Wartosc(f_.sciezka().string()));
  Host().ustawZmienna("FormAktualizujWszystkieDzialalnosci", Wartosc(true));
  auto o = sumy(1, 1);
  EXPECT_EQ(o->nLiczbaKatalogowZKtorychOdczytano, 1);
  EXPECT_EQ(o->razemPrzychod(L("8.5")), L("1000"));
  o->destroy();
  ZmiennePubliczne::instancja().usun("FormAktualizujWszystkieDzialalnosci");
  ZmiennePubliczne::instancja().usun("KatalogBiura");
}

// A damaged journal file is a case of DBF storage alone.
class SumyRyczaltuNaDBF : public SumyRyczaltu {};
INSTANTIATE_TEST_SUITE_P(Magazyn, SumyRyczaltuNaDBF, ::testing::Values(RodzajDanych::DBF), [](const auto&) { return "DBF"; });

// A business whose journal cannot be read stops the sums, and the host names
// this business again all the same.
TEST_P(SumyRyczaltuNaDBF, WszystkieDzialalnosciBladWracaDoTejFirmy) {
  wspolnik("Kowalski", "80010112345", "100", {{"NIP", "5260001246"}});
  dokument("FV 1", Data(2024, 1, 10), kStawka85, "1000.00");
  const fs::path druga = dzialalnosc("druga", "Kowalski", "80010112345", "2000.00");
  ZamknijWszystkieDane();
  std::ofstream(druga / "2024" / "DZIENNIK.dbf", std::ios::binary | std::ios::trunc) << "to nie jest tabela";
  OtworzObiektyFirmy();
  Host().ustawZmienna("KatalogBiura", Wartosc(f_.sciezka().string()));
  Host().ustawZmienna("FormAktualizujWszystkieDzialalnosci", Wartosc(true));
  const fs::path korzen = Host().KatalogKorzenia();
  auto o = std::make_shared<EwidencjaPrzychodowSumy>();
  bool gotowe = false;
  try {
    gotowe = o->init(1, std::nullopt, false, 1);
  } catch (const std::exception&) {
  }
  EXPECT_FALSE(gotowe);
  EXPECT_EQ(Host().KatalogKorzenia(), korzen);
  EXPECT_EQ(Host().obiekt("oFirma")->wyslij("nazwa").tekst(), "Firma testowa");
  ZmiennePubliczne::instancja().usun("FormAktualizujWszystkieDzialalnosci");
  ZmiennePubliczne::instancja().usun("KatalogBiura");
}

// Paid in euro: the earlier payment counts in złoty at the document's rate,
// so the second payment completes the document and takes what is left of
// each rate. 75 EUR at 4.00 = 300 zł over 12, 8.5 and 3 %; 25 EUR in
// February (100 zł: 33.33, 33.34, 33.33), 50 EUR in March (66.67, 66.66, 66.67).
TEST_P(SumyRyczaltu, MetodaKasowaZaplatyWEuro) {
  DaneRoczne::utworz(2025);
  Host().ustawOkres(2025, 3);
  rokFirmy(2025, {{"RYCZALT", true}, {"KAS_PIT", true}});
  const auto stawki = StawkiRyczaltu::PobierzStawki();
  auto kolumna = [&](const char* st) {
    for (size_t i = 0; i < stawki.size(); ++i)
      if (stawki[i] == L(st)) return "K_" + std::to_string(7 + i);
    ADD_FAILURE() << st;
    return std::string();
  };
  const std::string kStawka12 = kolumna("12"), k85s = kolumna("8.5"), k3s = kolumna("3");
  dokument("FV 1/01", Data(2025, 1, 10), kStawka85, "300.00",
           {{"KAS_PIT", true}, {"WALUTA", "EUR"}, {"KURS", L("4.0000")}, {"WARTOSC_Z", L("75.00")}, {kStawka12.c_str(), L("100")},
            {k85s.c_str(), L("100")}, {k3s.c_str(), L("100")}});
  auto zaplata = [&](const Data& d, const char* kwota) {
    wpis("ZAPLATK", {{"UID", "U-FV 1/01"}, {"NAZWA_SKR", "ODBIORCA"}, {"NUMER_DOK", "FV 1/01"}, {"DATA_DOK", Data(2025, 1, 10)}, {"DATA", d},
                     {"KWOTA", L(kwota)}, {"WALUTA", "EUR"}});
  };
  zaplata(Data(2025, 2, 5), "25.00");
  zaplata(Data(2025, 3, 5), "50.00");
  auto wiersz = [&](int m) {
    std::vector<std::string> w;
    const int o = EwidencjaPrzychodow::otworz(Data(2025, m, 1), Data::ostatniDzienMiesiaca(2025, m), std::nullopt, std::nullopt, std::nullopt, 0, true);
    WybierzObszar(o);
    for (DbGoTop(); !Eof(); DbSkip())
      for (const auto& k : {kStawka12, k85s, k3s, std::string("BRUTTO")}) w.push_back(FieldGet(k == "BRUTTO" ? k : k + "_WSP").liczba().zeSkala(2).tekst());
    ZamknijZbior(o);
    return w;
  };
  EXPECT_EQ(wiersz(2), (std::vector<std::string>{"33.33", "33.34", "33.33", "100.00"}));
  EXPECT_EQ(wiersz(3), (std::vector<std::string>{"66.67", "66.66", "66.67", "200.00"}));
}

// Up to 2021 the health insurance reduced the tax, by 7.75 of its 9 %: 350 zł
// of it against January's 300 zł of tax leaves nothing to pay, and the
// other 50 zł reduce February's tax.
TEST_P(SumyRyczaltu, Rok2021ZdrowotnaOdPodatku) {
  DaneRoczne::utworz(2021);
  Host().ustawOkres(2021, 2);
  rokFirmy(2021, {{"RYCZALT", true}});
  wspolnik("Kowalski", "80010112345", "100");
  dokument("FV 1", Data(2021, 1, 10), kStawka85, "3529.41");
  dokument("FV 2", Data(2021, 2, 10), kStawka85, "1000.00");
  ASSERT_TRUE(SkladkiZUS::zapisz(2021, "80010112345", 1, L("0"), L("406.45")));
  auto o = sumy(2);
  // January's base 3529.41 is 3529 zł (ordynacja podatkowa, art. 63 § 1): 299.97 of tax, 50.03 left over.
  EXPECT_EQ(okres(*o, 1).ryczaltRazem, L("299.97"));
  EXPECT_EQ(okres(*o, 1).zdrowotneOdRyczaltu, L("299.97"));
  EXPECT_EQ(okres(*o, 1).doZaplaty, L("0"));
  EXPECT_EQ(okres(*o, 2).zdrowotneOdRyczaltu, L("50.03"));
  EXPECT_EQ(okres(*o, 2).doZaplaty, L("35"));
  EXPECT_EQ(o->razemRyczalt(), L("35"));
  EXPECT_TRUE(o->oZUSmiesiecznie);
  // The health insurance is not a deduction from revenue in those years.
  for (const auto& d : o->wynik.odliczenia) EXPECT_NE(d.opis, "Ubezpieczenie zdrowotne");
  o->destroy();
}

NA_TRZECH_MAGAZYNACH(SumyRyczaltu);

// The paid share of each rate column: a rounding carry from column to column,
// the earlier payments folded in.
TEST(UdzialRyczaltu, ZaplatyCzescioweRozkladajaSieNaKolumny) {
  const std::vector<Liczba> w = {L("100"), L("100"), L("100")};
  const std::vector<Liczba> jedna = {L("100")}, dwie = {L("100"), L("200")};
  const char* pierwsza[] = {"33.33", "33.34", "33.33"};
  const char* druga[] = {"66.67", "66.66", "66.67"};
  for (size_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(EwidencjaPrzychodow::obliczUdzialRyczalt(i, w, jedna, 1, L("300")), L(pierwsza[i - 1])) << i;
    EXPECT_EQ(EwidencjaPrzychodow::obliczUdzialRyczalt(i, w, dwie, 2, L("300")), L(druga[i - 1])) << i;
  }
  // A zero total shares nothing out.
  EXPECT_EQ(EwidencjaPrzychodow::obliczUdzialRyczalt(1, w, jedna, 1, L("0")), L("0"));
  // A column without an amount has no share and leaves the others' carry alone.
  EXPECT_EQ(EwidencjaPrzychodow::obliczUdzialRyczalt(2, {L("100"), L("0"), L("100")}, jedna, 1, L("200")), L("0"));
}

// A payment's row under the cash method, without a company (ustawa o
// zryczałtowanym podatku dochodowym, art. 6 ust. 1g with the PIT act's art.
// 14aa: revenue as far as it is paid; art. 8 ust. 2: a partner's share).
// Three rate positions. A receipt of 300 zł at 100 zł a rate paid 100, then
// 200 completing it: 33,33 / 33,34 / 33,33 (the rounding carried), then the
// rest 66,67 / 66,66 / 66,67. 200 + 100 at the first and third rates, 150
// paid: 100 and 50, the empty column left as the document has it. A sale of
// 100 net + 23 VAT at the second rate, 61,50 paid: 50 net + 11,50 VAT, the
// column takes the net 50; the completing second half the rest, again 50.
// 13 380 zł (10 000 + 2 300 VAT at 23 %, 1 000 + 80 at 8 %) paid 4 100,
// 3 333,33 and 5 946,67: each payment's slots split by gross, rounded, at
// the rate (23 %: 3 769,06 → 3 064,28 + 704,78; to 7 433,33 in all
// 6 833,33 → 5 555,55 + 1 277,78, so 2 491,27 + 573,00; the rest 4 444,45 +
// 1 022,22; 8 % likewise 306,43, 249,13, 444,44), the column the net: 3 370,71
// + 2 740,40 + 4 888,89 = 11 000,00, the document's net (revenue is net of
// VAT, ustawa o PIT art. 14 ust. 1); the completing payment takes what the
// earlier rows left, not a rest worked from its own proportion (4 888,90).
// A partner of 50 %: the twins half of each part (16,665 / 16,67 / 16,665),
// BRUTTO 50,00. A purchase is no revenue: nothing of it changes.
TEST(WierszZaplatyRyczaltu, CzesciKolumnIStawekVat) {
  using EP = EwidencjaPrzychodow;
  auto paragon = [](std::vector<Liczba> wartosci, const char* brutto) {
    EP::DokumentZaplaty d;
    d.rejestr = 0;
    d.wartosci = std::move(wartosci);
    d.brutto = L(brutto);
    return d;
  };
  EP::DokumentZaplaty sprzedaz;
  sprzedaz.rejestr = 1;
  sprzedaz.wartosci = {L("0"), L("100"), L("0")};
  sprzedaz.brutto = L("123");
  sprzedaz.netto = L("100");
  sprzedaz.sloty.kody = {22, 7};  // 23 % and 8 %
  sprzedaz.sloty.netto = {L("100"), L("0")};
  sprzedaz.sloty.vat = {L("23"), L("0")};
  sprzedaz.sloty.brutto = L("123");
  // 10 000 net + 2 300 VAT at 23 % and 1 000 + 80 at 8 %, all at the first rate.
  EP::DokumentZaplaty dwieStawki;
  dwieStawki.rejestr = 1;
  dwieStawki.wartosci = {L("11000"), L("0"), L("0")};
  dwieStawki.brutto = L("13380");
  dwieStawki.netto = L("11000");
  dwieStawki.sloty.kody = {22, 7};
  dwieStawki.sloty.netto = {L("10000"), L("1000")};
  dwieStawki.sloty.vat = {L("2300"), L("80")};
  dwieStawki.sloty.brutto = L("13380");
  EP::DokumentZaplaty zakup = paragon({L("100"), L("0"), L("0")}, "123");
  zakup.rejestr = 2;
  const auto rowne = paragon({L("100"), L("100"), L("100")}, "300");
  auto kwoty = [](std::initializer_list<const char*> k) {
    std::vector<Liczba> w;
    for (const char* x : k) w.push_back(L(x));
    return w;
  };

  struct Przypadek {
    const char* opis;
    EP::DokumentZaplaty d;
    std::vector<Liczba> zaplaty;
    bool konczy;
    int wspolnik;
    const char* udzial;
    std::array<const char*, 3> kolumny, bliznieta;  // nullptr: the document's as copied
    std::vector<std::tuple<int, const char*, const char*>> vat;
    const char* brutto;
  };
  const Przypadek przypadki[] = {
      {"paragon, pierwsza zapłata", rowne, kwoty({"100"}), false, 0, "100", {"33.33", "33.34", "33.33"}, {"33.33", "33.34", "33.33"}, {}, "100"},
      {"paragon, zapłata kończąca", rowne, kwoty({"100", "200"}), true, 0, "100", {"66.67", "66.66", "66.67"}, {"66.67", "66.66", "66.67"}, {},
       "200"},
      {"kolumna pusta", paragon({L("200"), L("0"), L("100")}, "300"), kwoty({"150"}), false, 0, "100", {"100", nullptr, "50"},
       {"100", nullptr, "50"}, {}, "150"},
      {"sprzedaż, połowa", sprzedaz, kwoty({"61.50"}), false, 0, "100", {nullptr, "50", nullptr}, {nullptr, "50", nullptr}, {{22, "50", "11.50"}},
       "61.50"},
      {"sprzedaż, druga połowa kończy", sprzedaz, kwoty({"61.50", "61.50"}), true, 0, "100", {nullptr, "50", nullptr}, {nullptr, "50", nullptr},
       {{22, "50", "11.50"}}, "61.50"},
      {"dwie stawki VAT, pierwsza zapłata", dwieStawki, kwoty({"4100"}), false, 0, "100", {"3370.71", nullptr, nullptr},
       {"3370.71", nullptr, nullptr}, {{22, "3064.28", "704.78"}, {7, "306.43", "24.51"}}, "4100"},
      {"dwie stawki VAT, druga zapłata", dwieStawki, kwoty({"4100", "3333.33"}), false, 0, "100", {"2740.40", nullptr, nullptr},
       {"2740.40", nullptr, nullptr}, {{22, "2491.27", "573.00"}, {7, "249.13", "19.93"}}, "3333.33"},
      {"dwie stawki VAT, reszta kończącej", dwieStawki, kwoty({"4100", "3333.33", "5946.67"}), true, 0, "100", {"4888.89", nullptr, nullptr},
       {"4888.89", nullptr, nullptr}, {{22, "4444.45", "1022.22"}, {7, "444.44", "35.56"}}, "5946.67"},
      {"wspólnik połowy", rowne, kwoty({"100"}), false, 2, "50", {"33.33", "33.34", "33.33"}, {"16.665", "16.67", "16.665"}, {}, "50"},
      {"zakup", zakup, kwoty({"123"}), true, 0, "100", {nullptr, nullptr, nullptr}, {nullptr, nullptr, nullptr}, {}, "0"},
  };
  // As text, so that a failure shows the figures: "-" where the column is the document's as copied.
  auto tekst = [](const std::optional<Liczba>& x) { return x ? x->znormalizowana().tekst() : std::string("-"); };
  auto opisz = [&](const std::vector<std::optional<Liczba>>& v) {
    std::vector<std::string> w;
    for (const auto& x : v) w.push_back(tekst(x));
    return w;
  };
  auto oczekiwane = [&](const std::array<const char*, 3>& v) {
    std::vector<std::string> w;
    for (const char* x : v) w.push_back(x ? tekst(L(x)) : std::string("-"));
    return w;
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    KasowyPIT::ZaplatyDokumentu zaplaty;
    for (const Liczba& k : p.zaplaty) zaplaty.lista.emplace_back(Data(2025, 3, 5), k);
    const auto w = EP::wierszZaplaty(p.d, zaplaty, p.konczy, Data(2025, 3, 5), p.wspolnik, L(p.udzial));
    EXPECT_EQ(w.przychod, p.d.rejestr <= 1);
    EXPECT_EQ(opisz(w.kolumny), oczekiwane(p.kolumny));
    EXPECT_EQ(opisz(w.bliznieta), oczekiwane(p.bliznieta));
    std::vector<std::pair<int, std::array<Liczba, 2>>> vat;
    for (const auto& [kod, netto, podatek] : p.vat) vat.push_back({kod, {L(netto), L(podatek)}});
    EXPECT_EQ(w.vat, vat);
    EXPECT_EQ(w.brutto, L(p.brutto));
    EXPECT_EQ(w.wspolnik, p.wspolnik);
  }
}
}  // namespace

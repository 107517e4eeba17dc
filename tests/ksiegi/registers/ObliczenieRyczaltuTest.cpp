// The lump-sum tax from gathered figures, each case worked by hand from the
// act (ustawa z dnia 20 listopada 1998 r. o zryczałtowanym podatku
// dochodowym): art. 11 ust. 1 (social insurance and the loss deducted from
// revenue), art. 11 ust. 1a (half of the health insurance from revenue,
// from 2022), art. 11 ust. 1 in the wording up to 2021 (health insurance
// from the tax), art. 12 ust. 1 (base times rate); ordynacja podatkowa,
// art. 63 § 1 (bases and the tax to pay in whole złoty); ustawa o PIT,
// art. 21 ust. 1 pkt 152 (the return relief, up to 85 528 zł a year).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ksiegi/registers/ObliczenieRyczaltu.h"
#include "ksiegi/zus/SkladkiZUS.h"
#include "support/Skroty.h"

// A namespace of its own: the test sources compile in batches, where
// file-local helpers of the same name would clash.
namespace {
namespace obliczenie_ryczaltu_test {
using wsparcie::L;

// A period as gathered: business revenue per rate, the person's social and
// health insurance to deduct.
OkresDanychRyczaltu okres(std::initializer_list<const char*> firma, const char* spoleczne = "0", const char* zdrowotne = "0") {
  OkresDanychRyczaltu o;
  for (const char* f : firma) o.przychody.push_back({L(f), L("0")});
  o.spoleczne = L(spoleczne);
  o.zdrowotne = L(zdrowotne);
  return o;
}

DaneRyczaltu dane(int rok, std::initializer_list<const char*> stawki, std::vector<OkresDanychRyczaltu> okresy, int biezacy = 0) {
  DaneRyczaltu d;
  d.rok = rok;
  for (const char* s : stawki) d.stawki.push_back(L(s));
  d.okresy = std::move(okresy);
  d.okres = biezacy ? biezacy : static_cast<int>(d.okresy.size());
  return d;
}

template <class F>
DaneRyczaltu zmien(DaneRyczaltu d, F f) {
  f(d);
  return d;
}

// Expected figures of one row; a field left out is not checked.
struct Wiersz {
  std::vector<const char*> podstawa = {}, ryczalt = {};
  const char* doZaplaty = nullptr;
  const char* odliczenia = nullptr;
  const char* zwolniony = nullptr;
  const char* zdrowotneOdRyczaltu = nullptr;
  const char* przychodRazem = nullptr;
};

struct Przypadek {
  const char* nazwa;
  DaneRyczaltu dane;
  std::vector<Wiersz> wiersze;  // the periods, then the total row
  std::vector<std::string> odliczenia;
};

std::string kwota(const Liczba& l) { return l.zaokraglij(2).format(2, false, '.'); }

const char* const kBezWspolnikow =
    "Brak odliczeń: nikt w kartotece wspólników nie ma udziału w firmie, także właściciel firmy jednoosobowej (Kartoteki → Wspólnicy)";

TEST(ObliczenieRyczaltu, Przypadki) {
  const std::vector<Przypadek> przypadki = {
      // 10000 − 1000 − 300 = 8700 → 8.5 % = 739.50, paid as 740.
      {"jedna stawka, składki",
       dane(2024, {"8.5"}, {okres({"10000"}, "1000", "300")}),
       {{.podstawa = {"8700"}, .ryczalt = {"739.50"}, .doZaplaty = "740", .odliczenia = "1300", .przychodRazem = "10000"},
        {.podstawa = {"8700"}, .ryczalt = {"739.50"}, .doZaplaty = "740", .odliczenia = "1300", .przychodRazem = "10000"}},
       {"Ubezpieczenie społeczne=1000.00", "Ubezpieczenie zdrowotne=300.00"}},
      // Health insurance by business revenue (200 and 100), then the social
      // insurance with the loss by the rates' shares (2/3 and 1/3 of 3000):
      // 10000 − 200 − 2000 = 7800 → 663; 5000 − 100 − 1000 = 3900 → 117.
      {"dwie stawki, strata z lat ubiegłych",
       zmien(dane(2024, {"8.5", "3"}, {okres({"10000", "5000"}, "1000", "300")}), [](auto& d) { d.strata = L("2000"); }),
       {{.podstawa = {"7800", "3900"}, .ryczalt = {"663", "117"}, .doZaplaty = "780", .odliczenia = "3300"},
        {.podstawa = {"7800", "3900"}, .ryczalt = {"663", "117"}, .doZaplaty = "780", .odliczenia = "3300"}},
       {"Strata z lat ubiegłych=2000.00", "Ubezpieczenie społeczne=1000.00", "Ubezpieczenie zdrowotne=300.00"}},
      // Below 50 groszy dropped, from 50 up: 1234.49 → 1234 → 104.89;
      // 1234.50 → 1235 → 104.975 → 104.98; each paid as 105.
      {"podstawa w pełnych złotych",
       zmien(dane(2024, {"8.5"}, {okres({"1234.49"}), okres({"1234.50"})}), [](auto& d) { d.bezWspolnikow = true; }),
       {{.podstawa = {"1234"}, .ryczalt = {"104.89"}, .doZaplaty = "105"},
        {.podstawa = {"1235"}, .ryczalt = {"104.98"}, .doZaplaty = "105"},
        {.podstawa = {"2469"}, .ryczalt = {"209.87"}, .doZaplaty = "210"}},
       {std::string(kBezWspolnikow) + "=0.00"}},
      // January's −200 lowers February's base: 1000 − 200 = 800 → 68; each
      // row still shows its own revenue.
      {"ujemny przychód przechodzi na następny miesiąc",
       dane(2024, {"8.5"}, {okres({"-200"}), okres({"1000"})}),
       {{.podstawa = {"0"}, .ryczalt = {"0"}, .doZaplaty = "0", .przychodRazem = "-200"},
        {.podstawa = {"800"}, .ryczalt = {"68"}, .doZaplaty = "68", .przychodRazem = "1000"},
        {.podstawa = {"800"}, .ryczalt = {"68"}, .doZaplaty = "68", .przychodRazem = "800"}},
       {"Brak odliczeń=0.00"}},
      {"ujemny przychód bez przenoszenia",
       zmien(dane(2024, {"8.5"}, {okres({"-200"}), okres({"1000"})}), [](auto& d) { d.bezPrzenoszenia = true; }),
       {{.podstawa = {"0"}, .ryczalt = {"0"}, .doZaplaty = "0"},
        {.podstawa = {"1000"}, .ryczalt = {"85"}, .doZaplaty = "85"},
        {.podstawa = {"1000"}, .ryczalt = {"85"}, .doZaplaty = "85"}},
       {"Brak odliczeń=0.00"}},
      // The relief's 85 528 zł: January's 50000 whole, February's 35528 of
      // 50000, leaving 14472 → 1230.12, paid as 1230.
      {"ulga na powrót",
       zmien(dane(2024, {"8.5"}, {okres({"50000"}), okres({"50000"})}), [](auto& d) { d.ulgaPowrot = true; }),
       {{.podstawa = {"0"}, .doZaplaty = "0", .zwolniony = "50000"},
        {.podstawa = {"14472"}, .ryczalt = {"1230.12"}, .doZaplaty = "1230", .zwolniony = "35528"},
        {.podstawa = {"14472"}, .doZaplaty = "1230", .zwolniony = "85528"}},
       {"Ulga na powrót=85528.00"}},
      // The relief counts from 2022: in 2021 each month pays 8.5 % of 50000.
      {"ulga przed 2022",
       zmien(dane(2021, {"8.5"}, {okres({"50000"}), okres({"50000"})}), [](auto& d) { d.ulgaPowrot = true; }),
       {{.podstawa = {"50000"}, .doZaplaty = "4250", .zwolniony = "0"}, {.podstawa = {"50000"}, .doZaplaty = "4250"}, {.doZaplaty = "8500"}},
       {"Brak odliczeń=0.00"}},
      // Up to 2021 the health insurance reduced the tax: January's 299.97
      // (3529 → 299.965) all of it, the other 50.03 of 350 February's 85.
      {"2021: zdrowotna od podatku",
       dane(2021, {"8.5"}, {okres({"3529.41"}, "0", "350"), okres({"1000"})}),
       {{.podstawa = {"3529"}, .ryczalt = {"299.97"}, .doZaplaty = "0", .odliczenia = "0", .zdrowotneOdRyczaltu = "299.97"},
        {.podstawa = {"1000"}, .ryczalt = {"85"}, .doZaplaty = "35", .zdrowotneOdRyczaltu = "50.03"},
        {.doZaplaty = "35", .zdrowotneOdRyczaltu = "350"}},
       {"Brak odliczeń=0.00"}},
      // Up to 2021 a person could deduct each month only that month's social
      // insurance: January's unused 500 is lost, February deducts its 1000.
      {"2021: składki miesiąc po miesiącu",
       zmien(dane(2021, {"8.5"}, {okres({"500"}, "1000"), okres({"3000"}, "1000")}), [](auto& d) { d.zusMiesiecznie = true; }),
       {{.podstawa = {"0"}, .doZaplaty = "0", .odliczenia = "500"}, {.podstawa = {"2000"}, .ryczalt = {"170"}, .doZaplaty = "170"}, {}},
       {"Ubezpieczenie społeczne=2000.00"}},
      // Otherwise the unused 500 goes on: 3000 − 1500 = 1500 → 127.50, paid as 128.
      {"2021: składki narastająco",
       dane(2021, {"8.5"}, {okres({"500"}, "1000"), okres({"3000"}, "1000")}),
       {{.podstawa = {"0"}, .doZaplaty = "0"}, {.podstawa = {"1500"}, .ryczalt = {"127.50"}, .doZaplaty = "128", .odliczenia = "1500"}, {}},
       {"Ubezpieczenie społeczne=2000.00"}},
      {"od 2022 bez wyboru co miesiąc",
       zmien(dane(2024, {"8.5"}, {okres({"500"}, "1000"), okres({"3000"}, "1000")}), [](auto& d) { d.zusMiesiecznie = true; }),
       {{.podstawa = {"0"}}, {.podstawa = {"1500"}, .doZaplaty = "128"}, {}},
       {"Ubezpieczenie społeczne=2000.00"}},
      // February settled: March holds nothing and its insurance is not
      // counted; 1000 − 100 = 900 → 76.50, paid as 77, twice.
      {"okresy po rozliczanym",
       dane(2024, {"8.5"}, {okres({"1000"}, "100"), okres({"1000"}, "100"), okres({"1000"}, "100")}, 2),
       {{.podstawa = {"900"}, .doZaplaty = "77"},
        {.podstawa = {"900"}, .doZaplaty = "77"},
        {.podstawa = {"0"}, .ryczalt = {"0"}, .doZaplaty = "0", .odliczenia = "0", .przychodRazem = "0"},
        {.podstawa = {"1800"}, .ryczalt = {"153"}, .doZaplaty = "154", .odliczenia = "200", .przychodRazem = "2000"}},
       {"Ubezpieczenie społeczne=200.00"}},
      // A register of private rental deducts nothing: 10000 → 850.
      {"najem prywatny",
       zmien(dane(2024, {"8.5"}, {okres({"0"}, "1000", "300")}),
             [](auto& d) {
               d.okresy[0].przychody[0].najem = L("10000");
               d.strata = L("500");
               d.najemPrywatny = d.bezWspolnikow = d.ulgaSeniorzy = true;
             }),
       {{.podstawa = {"10000"}, .ryczalt = {"850"}, .doZaplaty = "850", .odliczenia = "0", .zwolniony = "0"}, {}},
       {"Brak odliczeń=0.00"}},
      // February has no revenue: its bad-debt increase of 400 goes to the
      // rates by January's shares (3/4, 1/4): 300 → 25.50 and 100 → 3,
      // 28.50 paid as 29.
      {"okres bez przychodu bierze udziały poprzedniego",
       zmien(dane(2024, {"8.5", "3"}, {okres({"3000", "1000"}), okres({"0", "0"})}), [](auto& d) { d.okresy[1].zwiekszenia = L("400"); }),
       {{.podstawa = {"3000", "1000"}, .doZaplaty = "285"}, {.podstawa = {"300", "100"}, .ryczalt = {"25.50", "3"}, .doZaplaty = "29"}, {}},
       {"Brak odliczeń=0.00"}},
      // A bad-debt decrease comes off before the social insurance: 10000 −
      // 600 − 1000 = 8400 → 714.
      {"zmniejszenie przychodu ze złych długów",
       zmien(dane(2024, {"8.5"}, {okres({"10000"}, "1000")}), [](auto& d) { d.okresy[0].zmniejszenia = L("600"); }),
       {{.podstawa = {"8400"}, .ryczalt = {"714"}, .doZaplaty = "714", .odliczenia = "1000"}, {}},
       {"Ubezpieczenie społeczne=1000.00"}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    const WynikRyczaltu w = obliczRyczalt(p.dane);
    ASSERT_EQ(w.okresy.size(), p.wiersze.size());
    for (size_t r = 0; r < p.wiersze.size(); ++r) {
      SCOPED_TRACE("wiersz " + std::to_string(r + 1));
      const Wiersz& e = p.wiersze[r];
      const OkresRyczaltu& o = w.okresy[r];
      for (size_t i = 0; i < e.podstawa.size(); ++i) EXPECT_EQ(o.podstawa[i], L(e.podstawa[i])) << "podstawa " << i << ": " << o.podstawa[i].tekst();
      for (size_t i = 0; i < e.ryczalt.size(); ++i) EXPECT_EQ(o.ryczalt[i], L(e.ryczalt[i])) << "ryczalt " << i << ": " << o.ryczalt[i].tekst();
      auto sprawdz = [](const Liczba& jest, const char* ma, const char* pole) {
        if (ma) {
          EXPECT_EQ(jest, L(ma)) << pole << ": " << jest.tekst();
        }
      };
      sprawdz(o.doZaplaty, e.doZaplaty, "doZaplaty");
      sprawdz(o.odliczenia, e.odliczenia, "odliczenia");
      sprawdz(o.zwolniony, e.zwolniony, "zwolniony");
      sprawdz(o.zdrowotneOdRyczaltu, e.zdrowotneOdRyczaltu, "zdrowotneOdRyczaltu");
      sprawdz(o.przychodRazem, e.przychodRazem, "przychodRazem");
    }
    std::vector<std::string> odliczenia;
    for (const auto& d : w.odliczenia) odliczenia.push_back(d.opis + "=" + kwota(d.kwota));
    EXPECT_EQ(odliczenia, p.odliczenia);
  }
}

// The figures that hold whatever the case: each period's bases and taxes add
// up to its totals, and the total row is the sum of the periods settled.
TEST(ObliczenieRyczaltu, SumyWierszyZgadzajaSie) {
  auto d = dane(2024, {"8.5", "3", "12"}, {okres({"10000", "5000", "-300"}, "1000", "300"), okres({"-500", "2000", "7000"}, "1000", "300"),
                                            okres({"4000", "0", "1000.49"}, "1000", "300")});
  d.strata = L("2500");
  d.ulgaRodziny = true;
  const WynikRyczaltu w = obliczRyczalt(d);
  ASSERT_EQ(w.okresy.size(), 4u);
  Liczba podstawa, ryczalt, doZaplaty;
  for (size_t r = 0; r < 3; ++r) {
    const auto& o = w.okresy[r];
    Liczba p, t;
    for (size_t i = 0; i < 3; ++i) {
      p += o.podstawa[i];
      t += o.ryczalt[i];
      EXPECT_GE(o.podstawa[i], L("0"));
    }
    EXPECT_EQ(o.podstawaRazem, p) << r;
    EXPECT_EQ(o.ryczaltRazem, t) << r;
    podstawa += p;
    ryczalt += t;
    doZaplaty += o.doZaplaty;
  }
  EXPECT_EQ(w.okresy[3].podstawaRazem, podstawa);
  EXPECT_EQ(w.okresy[3].ryczaltRazem, ryczalt);
  EXPECT_EQ(w.okresy[3].doZaplaty, doZaplaty);
  // The relief of families 4+ is listed with its code.
  ASSERT_FALSE(w.odliczenia.empty());
  bool ulga = false;
  for (const auto& o : w.odliczenia)
    if (o.opis == "Ulga dla rodzin 4+") ulga = o.kod == 153 && o.kwota == L("85528");
  EXPECT_TRUE(ulga);
}

// Partners' results add up row by row; deductions of the same label join,
// the list stays sorted.
TEST(ObliczenieRyczaltu, WynikiWspolnikowSieSumuja) {
  const WynikRyczaltu a = obliczRyczalt(dane(2024, {"8.5"}, {okres({"6000"}, "1000"), okres({"-100"})}));
  auto db = dane(2024, {"8.5"}, {okres({"4000"}, "500", "200"), okres({"1000"})});
  db.strata = L("300");
  const WynikRyczaltu b = obliczRyczalt(db);
  WynikRyczaltu razem;
  dodajWynik(razem, a);
  dodajWynik(razem, b);
  ASSERT_EQ(razem.okresy.size(), 3u);
  // 6000 − 1000 = 5000 → 425; 4000 − 200 − 800 = 3000 → 255.
  EXPECT_EQ(razem.okresy[0].podstawa[0], L("8000"));
  EXPECT_EQ(razem.okresy[0].doZaplaty, L("680"));
  // Pairs add in full, the negative one too.
  EXPECT_EQ(razem.okresy[1].pary[0].firma, L("900"));
  EXPECT_EQ(razem.okresy[2].doZaplaty, a.okresy[2].doZaplaty + b.okresy[2].doZaplaty);
  std::vector<std::string> odliczenia;
  for (const auto& d : razem.odliczenia) odliczenia.push_back(d.opis + "=" + kwota(d.kwota));
  EXPECT_EQ(odliczenia, (std::vector<std::string>{"Strata z lat ubiegłych=300.00", "Ubezpieczenie społeczne=1500.00", "Ubezpieczenie zdrowotne=200.00"}));
}

// What a month's contributions deduct: social insurance in full (art. 11
// ust. 1); health insurance from 2022 half of what was paid, left unrounded
// for the period's sum to round its base once (art. 11 ust. 1a); up to 2021
// 7,75 of its 9 % base, to the grosz (art. 11 ust. 1 in that wording).
TEST(SkladkiRyczaltu, ZdrowotneISpoleczneDoOdliczenia) {
  const struct {
    int rok;
    const char *spoleczne, *zdrowotne, *spoleczneOdliczone, *zdrowotneOdliczone;
  } przypadki[] = {
      {2024, "1600.32", "461.67", "1600.32", "230.835"},
      {2022, "0", "0.01", "0", "0.005"},
      {2022, "1000", "-50.00", "1000", "-25"},
      {2021, "1000", "381.81", "1000", "328.78"},
      {2021, "1000", "0.09", "1000", "0.08"},
      {2020, "0", "0", "0", "0"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::to_string(p.rok) + " " + p.zdrowotne);
    SkladkiMiesiaca s;
    s.spoleczne = L(p.spoleczne);
    s.zdrowotne = L(p.zdrowotne);
    EXPECT_EQ(SkladkiZUS::spoleczneDoOdliczenia(s), L(p.spoleczneOdliczone));
    EXPECT_EQ(SkladkiZUS::zdrowotneDoOdliczenia(p.rok, s), L(p.zdrowotneOdliczone));
  }
}
}  // namespace obliczenie_ryczaltu_test
}  // namespace

// The depreciation schedule on cases worked out by hand from the act (ustawa
// o PIT): each write-off to the grosz, a year's write-offs adding up to its
// annual amount, the last one taking the rest in the month the annual amounts
// reach the value, the write-offs adding up to the initial value.
#include <gtest/gtest.h>

#include <map>

#include "platform/vuvaroza/HarmonogramAmortyzacji.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;

ParametryAmortyzacji liniowa(const char* wartosc, const char* stawka, int pierwszy) {
  ParametryAmortyzacji p;
  p.wartoscPoczatkowa = L(wartosc);
  p.stawka = L(stawka);
  p.pierwszyMiesiac = pierwszy;
  return p;
}

struct PrzypadekHarmonogramu {
  const char* nazwa;
  ParametryAmortyzacji p;
  int start;
  std::map<int, const char*> odpisy;  // months whose write-off is checked ("0.00": none)
  std::map<int, const char*> lata;    // sums of years
  int ostatni;                        // the month of the last write-off (0: never written off)
  const char* ostatniOdpis;
};

struct Wynik {
  std::map<int, Liczba> odpisy, lata;
  int ostatni = 0;
  Liczba ostatniOdpis, razem;
};

Wynik przebieg(const ParametryAmortyzacji& p, int start, int miesiecy = 1200) {
  HarmonogramAmortyzacji h(p, start);
  Wynik w;
  for (int i = 0; i < miesiecy; ++i) {
    OdpisMiesiaca m = h.nastepny();
    w.odpisy[m.klucz] = m.odpis;
    w.lata[RokKlucza(m.klucz)] += m.odpis;
    w.razem += m.odpis;
    if (m.odpis.znak() > 0) {
      w.ostatni = m.klucz;
      w.ostatniOdpis = m.odpis;
    }
  }
  return w;
}

std::vector<PrzypadekHarmonogramu> przypadki() {
  std::vector<PrzypadekHarmonogramu> w;
  // Art. 22i ust. 1: 14 % of 10 000 zł is 1 400 zł a year; from April (art. 22h
  // ust. 1 pkt 1) nine months of it, 1 050 zł, December taking the difference
  // of the eight instalments of 116,67; 550 zł left for 2032 are four
  // instalments and 83,32 in May.
  w.push_back({"10 000 zł at 14 % entered on 15 March 2025", liniowa("10000", "14", 202504), 202501,
               {{202503, "0.00"}, {202504, "116.67"}, {202511, "116.67"}, {202512, "116.64"}, {202612, "116.63"}},
               {{2025, "1050.00"}, {2026, "1400.00"}, {2032, "550.00"}},
               203205, "83.32"});
  // Art. 22i ust. 1 and art. 22h ust. 4: 40 % of 50 000 zł is 20 000 zł a year
  // in twelve instalments; eleven of 1 666,67 leave 1 666,63 for December.
  // The third year has 10 000 zł left: half a year, June taking what is left.
  w.push_back({"50 000 zł at 40 %: the year's write-offs are its annual amount", liniowa("50000", "40", 202501), 202501,
               {{202501, "1666.67"}, {202511, "1666.67"}, {202512, "1666.63"}, {202705, "1666.67"}},
               {{2025, "20000.00"}, {2026, "20000.00"}, {2027, "10000.00"}},
               202706, "1666.65"});
  // An individual rate of 50 % (art. 22j ust. 1 pkt 1 lit. a: 24 months) from
  // April 2025: 10 000 zł a year, 7 500 zł for its last nine months of 2025;
  // the 24th write-off, March 2027, takes the remainder, none is left over.
  w.push_back({"20 000 zł at 50 % from April: 24 write-offs, the last the remainder", liniowa("20000", "50", 202504), 202501,
               {{202504, "833.33"}, {202512, "833.36"}, {202612, "833.37"}, {202702, "833.33"}, {202704, "0.00"}},
               {{2025, "7500.00"}, {2026, "10000.00"}, {2027, "2500.00"}},
               202703, "833.34"});
  w.push_back({"20 000 zł at 50 % from January: 24 write-offs", liniowa("20000", "50", 202501), 202501,
               {{202501, "833.33"}, {202512, "833.37"}, {202701, "0.00"}},
               {{2025, "10000.00"}, {2026, "10000.00"}},
               202612, "833.37"});
  // The published example: 540 000 zł at 14 % from June 2023 ends in July 2030 with 4 500 zł.
  w.push_back({"540 000 zł at 14 % from June 2023", liniowa("540000", "14", 202306), 202301,
               {{202306, "6300.00"}}, {{2023, "44100.00"}}, 203007, "4500.00"});
  {
    ParametryAmortyzacji p = liniowa("60000", "20", 202407);
    p.metoda = MetodaDegresywna;
    p.wspolczynnik = L("2.0");
    w.push_back({"60 000 zł degressive at 20 % × 2.0 from July 2024, straight-line when it gives more", p, 202401,
                 {{202407, "2000.00"}, {202501, "1600.00"}, {202601, "1000.00"}},
                 {{2024, "12000.00"}, {2025, "19200.00"}, {2026, "12000.00"}, {2027, "12000.00"}, {2028, "4800.00"}},
                 202805, "800.00"});
  }
  {
    ParametryAmortyzacji p = liniowa("12000", "10", 202502);
    p.czestotliwosc = 'K';
    w.push_back({"quarterly: a quarter's months booked in its last month", p, 202501,
                 {{202502, "0.00"}, {202503, "200.00"}, {202505, "0.00"}, {202506, "300.00"}, {202512, "300.00"}},
                 {{2025, "1100.00"}}, 203503, "100.00"});
  }
  {
    ParametryAmortyzacji p = liniowa("12000", "10", 202502);
    p.czestotliwosc = 'R';
    w.push_back({"yearly: the year's months booked in December", p, 202501,
                 {{202511, "0.00"}, {202512, "1100.00"}, {202612, "1200.00"}},
                 {{2025, "1100.00"}}, 203512, "100.00"});
  }
  {
    ParametryAmortyzacji p = liniowa("12000", "10", 202501);
    p.sezon = "NNNNNTTTNNNN";
    w.push_back({"seasonal June to August, the annual amount over the season", p, 202501,
                 {{202505, "0.00"}, {202506, "400.00"}, {202508, "400.00"}, {202509, "0.00"}},
                 {{2025, "1200.00"}}, 203408, "400.00"});
  }
  {
    ParametryAmortyzacji p = liniowa("12000", "10", 202501);
    p.sezon = "NNNNNTTTNNNN";
    p.sezonWSkaliRoku = true;
    w.push_back({"seasonal on the year's scale: a twelfth a month of the season", p, 202501,
                 {{202506, "100.00"}, {202509, "0.00"}},
                 {{2025, "300.00"}}, 206408, "100.00"});
  }
  {
    // Art. 22h ust. 1 pkt 3: a seasonal asset is written off in the period of
    // its use, the annual amount divided by the months of the season or by
    // twelve; in both only the months of the season get a write-off. 20 % of
    // 24 000 zł is 4 800 zł a year: 960 zł in each of five months, or 400 zł
    // in each of them, 2 000 zł a year: five years or twelve.
    ParametryAmortyzacji p = liniowa("24000", "20", 202501);
    p.sezon = "NNNNTTTTTNNN";
    w.push_back({"seasonal May to September: 960 zł a month of the season", p, 202501,
                 {{202504, "0.00"}, {202505, "960.00"}, {202509, "960.00"}, {202510, "0.00"}}, {{2025, "4800.00"}}, 202909, "960.00"});
    p.sezonWSkaliRoku = true;
    w.push_back({"seasonal May to September on the year's scale: 400 zł a month of the season", p, 202501,
                 {{202504, "0.00"}, {202505, "400.00"}, {202509, "400.00"}, {202510, "0.00"}}, {{2025, "2000.00"}}, 203609, "400.00"});
  }
  {
    ParametryAmortyzacji p = liniowa("12000", "20", 202501);
    p.miesiacLikwidacji = 202505;
    w.push_back({"sold in May: written off up to May, that month included", p, 202501,
                 {{202505, "200.00"}, {202506, "0.00"}}, {{2025, "1000.00"}, {2026, "0.00"}}, 202505, "200.00"});
  }
  {
    ParametryAmortyzacji p = liniowa("12000", "20", 202501);
    p.miesiacLikwidacji = 202505;
    p.czestotliwosc = 'K';
    w.push_back({"quarterly and sold in May: the quarter's months so far booked in May", p, 202501,
                 {{202503, "600.00"}, {202504, "0.00"}, {202505, "400.00"}}, {{2025, "1000.00"}}, 202505, "400.00"});
  }
  {
    ParametryAmortyzacji p = liniowa("12000", "10", 202501);
    p.zmiany.push_back({202504, L("6000"), Liczba(0)});
    w.push_back({"an improvement in March raises the write-off from April", p, 202501,
                 {{202503, "100.00"}, {202504, "150.00"}}, {{2025, "1650.00"}}, 203501, "150.00"});
  }
  {
    // The one-off within the year's limit in the month of putting into use;
    // the rest straight-line on the initial value from January.
    ParametryAmortyzacji p = liniowa("300000", "20", 202501);
    p.miesiacJednorazowego = 202405;
    p.odpisJednorazowy = L("230000");
    w.push_back({"one-off of 230 000 zł in May 2024, the rest from January 2025", p, 202401,
                 {{202405, "230000.00"}, {202412, "0.00"}, {202501, "5000.00"}},
                 {{2024, "230000.00"}, {2025, "60000.00"}, {2026, "10000.00"}}, 202602, "5000.00"});
  }
  {
    ParametryAmortyzacji p = liniowa("5000", "100", 202503);
    p.metoda = MetodaJednorazowa;
    w.push_back({"one-off method: the whole value in the first month", p, 202501,
                 {{202502, "0.00"}, {202503, "5000.00"}, {202504, "0.00"}}, {{2025, "5000.00"}}, 202503, "5000.00"});
  }
  {
    ParametryAmortyzacji p = liniowa("12000", "10", 202501);
    p.bezOdpisu = [](int k) { return k == 202503 || k == 202504; };
    w.push_back({"no write-off in the months of a suspended business", p, 202501,
                 {{202503, "0.00"}, {202505, "100.00"}}, {{2025, "1000.00"}}, 203502, "100.00"});
  }
  {
    ParametryAmortyzacji p = liniowa("10000", "20", 202501);
    p.metoda = MetodaDegresywna;
    p.wspolczynnik = L("2");
    p.odpisMiesiecznyPierwszegoRoku = L("250.00");
    w.push_back({"a degressive year's amount fixed on the card", p, 202501,
                 {{202501, "250.00"}, {202601, "233.33"}, {202612, "233.37"}, {202701, "166.67"}},
                 {{2025, "3000.00"}, {2026, "2800.00"}, {2027, "2000.00"}}, 202902, "33.33"});
  }
  {
    // The card's monthly amount of a degressive year is its rate on the value
    // (art. 22k ust. 1): 10 000 zł × 14 % × 2 is 2 800 zł a year, eleven
    // instalments of 233,33 and 233,37 in December; then 28 % of 7 200 and of
    // 5 184, and from 2028, when 28 % of 3 732,48 falls below 14 % of 10 000,
    // the straight line's 1 400 zł.
    ParametryAmortyzacji p = liniowa("10000", "14", 202501);
    p.metoda = MetodaDegresywna;
    p.wspolczynnik = L("2");
    p.odpisMiesiecznyPierwszegoRoku = L("233.33");
    w.push_back({"a degressive year of the card's instalments adds up to its amount", p, 202501,
                 {{202501, "233.33"}, {202512, "233.37"}}, {{2025, "2800.00"}, {2026, "2016.00"}, {2027, "1451.52"}, {2028, "1400.00"}}, 203008, "115.79"});
  }
  return w;
}

TEST(HarmonogramAmortyzacji, PrzypadkiLiczoneRecznie) {
  for (const auto& c : przypadki()) {
    SCOPED_TRACE(c.nazwa);
    Wynik w = przebieg(c.p, c.start);
    for (auto [k, v] : c.odpisy) EXPECT_EQ(w.odpisy[k], L(v)) << k;
    for (auto [r, v] : c.lata) EXPECT_EQ(w.lata[r], L(v)) << r;
    EXPECT_EQ(w.ostatni, c.ostatni);
    EXPECT_EQ(w.ostatniOdpis, L(c.ostatniOdpis));
    if (c.p.miesiacLikwidacji == 0) {
      // Written off to the grosz, never beyond.
      Liczba pelna = c.p.wartoscPoczatkowa;
      for (const auto& z : c.p.zmiany) pelna += z.wartoscPoczatkowa;
      EXPECT_EQ(w.razem, pelna);
    }
    HarmonogramAmortyzacji h(c.p, c.start);
    EXPECT_EQ(h.miesiacZakonczenia(), c.ostatni);
  }
}

TEST(HarmonogramAmortyzacji, BezWartosciLubStawkiNicSieNieKonczy) {
  struct {
    const char* nazwa;
    const char* wartosc;
    const char* stawka;
    int metoda;
  } przypadki[] = {
      {"zero value", "0", "10", MetodaLiniowa},
      {"negative value", "-500", "10", MetodaLiniowa},
      {"no rate", "1000", "0", MetodaLiniowa},
      {"negative rate", "1000", "-10", MetodaLiniowa},
      {"no rate, degressive", "1000", "0", MetodaDegresywna},
      {"no method", "1000", "10", MetodaBrak},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.nazwa);
    ParametryAmortyzacji p = liniowa(c.wartosc, c.stawka, 202501);
    p.metoda = c.metoda;
    HarmonogramAmortyzacji h(p, 202501);
    EXPECT_EQ(h.miesiacZakonczenia(), 0);
    Wynik w = przebieg(p, 202501, 36);
    EXPECT_EQ(w.razem, Liczba(0));
  }
}

TEST(HarmonogramAmortyzacji, ZaksiegowaneOdpisyZastepujaWyliczone) {
  // The run booked 90.00 in January and nothing in February (a month not
  // run for the asset): the schedule goes on from what was booked.
  HarmonogramAmortyzacji h(liniowa("1200", "10", 202501), 202501);
  h.zaksiegowane({{202501, L("90.00")}}, 202502);
  EXPECT_EQ(h.nastepny().odpis, L("90.00"));
  EXPECT_EQ(h.nastepny().odpis, L("0.00"));
  OdpisMiesiaca marzec = h.nastepny();
  EXPECT_EQ(marzec.odpis, L("10.00"));
  EXPECT_EQ(marzec.umorzenie, L("100.00"));
  EXPECT_EQ(h.miesiacZakonczenia(), 203405);
}

TEST(HarmonogramAmortyzacji, KluczeMiesiecy) {
  EXPECT_EQ(KluczMiesiaca(2024, 13), 202501);
  EXPECT_EQ(KluczMiesiaca(2024, 12), 202412);
  EXPECT_EQ(KluczMiesiaca(2024, 25), 202601);
  EXPECT_EQ(KluczMiesiaca(2024, 0), 0);
  EXPECT_EQ(NastepnyMiesiac(202412), 202501);
  EXPECT_EQ(HarmonogramAmortyzacji::liczbaMiesiecy("NNNNNTTTNNNN", false), 3);
  EXPECT_EQ(HarmonogramAmortyzacji::liczbaMiesiecy("NNNNNTTTNNNN", true), 12);
  EXPECT_EQ(HarmonogramAmortyzacji::liczbaMiesiecy("            ", false), 12);
}
}  // namespace

// The statutory figures by date, from the data file the program ships.
#include <gtest/gtest.h>

#include "platform/runtime/Blad.h"
#include "platform/vuvaroza/PrzepisyAmortyzacji.h"
#include "support/FolderTymczasowy.h"

#include <fstream>
#include "support/Skroty.h"

namespace {
using wsparcie::L;
using P = PrzepisyAmortyzacji;
using R = RodzajSamochodu;

TEST(PrzepisyAmortyzacji, ProgiILimityWedlugDat) {
  EXPECT_EQ(P::progNiskocennych(Data(2017, 12, 31)), L("3500"));
  EXPECT_EQ(P::progNiskocennych(Data(2018, 1, 1)), L("10000"));
  EXPECT_EQ(P::progNiskocennych(Data(2025, 6, 30)), L("10000"));

  // 50 000 euro at the rate of the first working day of October, to 1 000 zł.
  EXPECT_FALSE(P::limitJednorazowyStatutowy(2022).has_value());
  EXPECT_EQ(P::limitJednorazowyStatutowy(2023), L("241000"));
  EXPECT_EQ(P::limitJednorazowyStatutowy(2024), L("230000"));
  EXPECT_EQ(P::limitJednorazowyStatutowy(2025), L("214000"));
  EXPECT_EQ(P::limitJednorazowyStatutowy(2026), L("213000"));
  EXPECT_FALSE(P::limitJednorazowyStatutowy(2027).has_value());

  EXPECT_TRUE(P::jednorazowyNoweDozwolony("491", Data(2017, 1, 1)));
  EXPECT_FALSE(P::jednorazowyNoweDozwolony("491", Data(2016, 12, 31)));
  EXPECT_FALSE(P::jednorazowyNoweDozwolony("742", Data(2020, 5, 1)));
  EXPECT_EQ(P::limitJednorazowyNowe(Data(2024, 3, 1)), L("100000"));
  EXPECT_TRUE(P::jednorazowyDeMinimisDozwolony("742"));
  EXPECT_FALSE(P::jednorazowyDeMinimisDozwolony("741"));
  EXPECT_FALSE(P::jednorazowyDeMinimisDozwolony("105"));
}

TEST(PrzepisyAmortyzacji, LimitSamochoduOsobowego) {
  struct {
    Data wprowadzenie, odpis;
    R rodzaj;
    const char* limit;
  } przypadki[] = {
      // 20 000 euro at the rate of the day of putting into use, 30 000 for an electric car from 22 Feb 2018.
      {Data(2018, 5, 10), Data(2018, 6, 30), R::Spalinowy, "84000.00"},
      {Data(2018, 5, 10), Data(2018, 6, 30), R::Elektryczny, "126000.00"},
      {Data(2018, 1, 10), Data(2018, 1, 31), R::Elektryczny, "84000.00"},
      // From 2019 in złoty, also for a car put into use before.
      {Data(2018, 5, 10), Data(2019, 1, 31), R::Spalinowy, "150000"},
      {Data(2020, 3, 1), Data(2020, 3, 31), R::Elektryczny, "225000"},
      // From 2026 by the emission, for cars entered from then on.
      {Data(2025, 12, 31), Data(2026, 1, 31), R::Spalinowy, "150000"},
      {Data(2026, 1, 2), Data(2026, 2, 28), R::Spalinowy, "100000"},
      {Data(2026, 1, 2), Data(2026, 2, 28), R::Niskoemisyjny, "150000"},
      {Data(2026, 1, 2), Data(2026, 2, 28), R::Elektryczny, "225000"},
      {Data(2026, 1, 2), Data(2026, 2, 28), R::Wodorowy, "225000"},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.wprowadzenie.dtoc() + " " + c.odpis.dtoc());
    EXPECT_EQ(P::limitSamochodu(c.wprowadzenie, c.odpis, c.rodzaj, L("4.2000")), L(c.limit));
  }
  EXPECT_EQ(RodzajSamochoduZKodu("e"), R::Elektryczny);
  EXPECT_EQ(RodzajSamochoduZKodu(""), R::Spalinowy);

  // The part of a write-off that is a tax cost, in the proportion of the limit to the value.
  EXPECT_EQ(P::odpisSamochoduWKoszty(L("1000.00"), L("300000"), L("150000")), L("500.00"));
  EXPECT_EQ(P::odpisSamochoduWKoszty(L("1000.00"), L("120000"), L("150000")), L("1000.00"));
  EXPECT_EQ(P::odpisSamochoduWKoszty(L("1000.00"), L("0"), L("150000")), L("0"));
  // A sale: from 2019 the value up to the limit less the write-offs counted as costs.
  EXPECT_EQ(P::kosztZbyciaSamochodu(Data(2025, 5, 10), L("300000"), L("150000"), L("30000"), L("60000")), L("120000"));
  EXPECT_EQ(P::kosztZbyciaSamochodu(Data(2018, 5, 10), L("300000"), L("84000"), L("10000"), L("60000")), L("240000"));
}

TEST(PrzepisyAmortyzacji, StawkiIndywidualneDegresywnaIMieszkalne) {
  struct {
    const char* kst;
    const char* wartosc;
    int miesiecy;
    const char* stawka;
  } indywidualne[] = {
      {"491", "25000", 24, "50.00"}, {"491", "25000.01", 36, "33.33"}, {"491", "50000.01", 60, "20.00"},
      {"741", "80000", 30, "40.00"}, {"105", "900000", 120, "10.00"},  {"103", "400000", 36, "33.33"},
      {"", "1000", 0, "0"},
  };
  for (const auto& c : indywidualne) {
    SCOPED_TRACE(c.kst);
    EXPECT_EQ(P::najkrotszyOkresIndywidualny(c.kst, L(c.wartosc)), c.miesiecy);
    EXPECT_EQ(P::najwyzszaStawkaIndywidualna(c.kst, L(c.wartosc)), L(c.stawka));
  }
  // Degressive (art. 22k ust. 1): groups 3-6 and 8 and the means of transport
  // (group 7) other than passenger cars (kind 741): a lorry (742) and a bus
  // (743) may, a building (105) and a car may not.
  struct {
    const char* kst;
    bool dozwolona;
  } degresywne[] = {{"491", true}, {"803", true}, {"742", true}, {"743", true}, {"741", false}, {"105", false}, {"9", false}, {"", false}};
  for (const auto& c : degresywne) EXPECT_EQ(P::degresywnaDozwolona(c.kst), c.dozwolona) << c.kst;
  EXPECT_EQ(P::najwyzszyWspolczynnikDegresywny(), L("2.0"));
  // Improvement (art. 22g ust. 17): the asset counts as improved when the tax
  // year's expenses on it exceed 10 000 zł (from 2018; 3 500 zł before);
  // exactly the figure is still a cost.
  struct {
    const char* wydatki;
    int rok;
    bool zwieksza;
  } ulepszenia[] = {{"5000", 2026, false}, {"10000", 2025, false}, {"10000.01", 2025, true}, {"15000", 2018, true},
                    {"3500", 2017, false}, {"3500.01", 2017, true}};
  for (const auto& c : ulepszenia) EXPECT_EQ(P::ulepszenieZwiekszaWartosc(L(c.wydatki), c.rok), c.zwieksza) << c.wydatki << " " << c.rok;
  // A passenger car above its limit (art. 23 ust. 1 pkt 4) must say so on its
  // card: 250 000 zł over 100 000 zł is, 90 000 zł is not, a lorry never is,
  // and without a limit (a rate not on file) nothing is decided.
  struct {
    const char* kst;
    const char* wartosc;
    const char* limit;
    bool ponad;
  } samochody[] = {{"741", "250000", "100000", true}, {"741", "90000", "100000", false}, {"741", "150000", "150000", false},
                   {"742", "250000", "100000", false}, {"741", "250000", "0", false}};
  for (const auto& c : samochody) EXPECT_EQ(P::samochodPonadLimitem(c.kst, L(c.wartosc), L(c.limit)), c.ponad) << c.kst << " " << c.wartosc;
  // Straight-line rates of the list raised (art. 22i ust. 2): buildings and
  // structures 1.4 (pkt 1 lit. b), machines and means of transport 1.4
  // (pkt 2) but marine vessels (kinds 770-772), machines of groups 4 and 6
  // and kinds 801 and 803 2.0 (pkt 3), group 5's and the rest of group 8's
  // 1.4; land and livestock none.
  struct {
    const char* kst;
    const char* wspolczynnik;
  } liniowe[] = {{"101", "1.4"}, {"211", "1.4"}, {"310", "1.4"}, {"491", "2.0"}, {"500", "1.4"}, {"626", "2.0"},
                 {"741", "1.4"}, {"803", "2.0"}, {"801", "2.0"}, {"800", "1.4"}, {"806", "1.4"}, {"809", "1.4"}, {"010", "1"},   {"9", "1"},     {"", "1"},
                 {"770", "1"},   {"772", "1"},   {"773", "1.4"}, {"779", "1.4"}};
  for (const auto& c : liniowe) EXPECT_EQ(P::najwyzszyWspolczynnikLiniowy(c.kst), L(c.wspolczynnik)) << c.kst;

  // Residential buildings and flats are not depreciated (art. 22c pkt 2):
  // in the classification (KŚT 2016, group 1) subgroup 11 and its kind 110 are
  // residential buildings, kind 122 flats; kind 121 is non-residential
  // premises, subgroup 10 non-residential buildings.
  struct {
    const char* kst;
    bool mieszkalny;
  } mieszkalne[] = {{"11", true},  {"110", true},  {" 122 ", true}, {"122", true}, {"121", false},
                    {"10", false}, {"105", false}, {"2", false},     {"", false}};
  for (const auto& c : mieszkalne) EXPECT_EQ(P::mieszkalny(c.kst), c.mieszkalny) << "„" << c.kst << "”";
  EXPECT_TRUE(P::mieszkalnyAmortyzowany(Data(2021, 6, 1), 2022, 12));
  EXPECT_FALSE(P::mieszkalnyAmortyzowany(Data(2021, 6, 1), 2023, 1));
  EXPECT_FALSE(P::mieszkalnyAmortyzowany(Data(2022, 2, 1), 2022, 5));
}

TEST(PrzepisyAmortyzacji, BlednyPlikNazywaWierszIPrzyczyne) {
  FolderTymczasowy f;
  struct {
    const char* tresc;
    const char* komunikat;
  } przypadki[] = {
      {"niskocenne;2018-01-01;10000\n", "Błąd w pliku przepisów amortyzacji zle.csv, wiersz 1: za mało pól (klucz;od;wartosc;podstawa)"},
      {"# opis\nniskocenne;2018-13-01;10000;art. 22d\n", "Błąd w pliku przepisów amortyzacji zle.csv, wiersz 2: niepoprawna data „2018-13-01”"},
      {"niskocenne;2018-01-01;dziesięć;art. 22d\n", "Błąd w pliku przepisów amortyzacji zle.csv, wiersz 1: niepoprawna wartość „dziesięć”"},
      {"niskocenne;2018-01-01;10000; \n", "Błąd w pliku przepisów amortyzacji zle.csv, wiersz 1: brak podstawy prawnej"},
      {"niskocenne;2018-01-01;10000;a\nniskocenne;2017-01-01;3500;a\n", "Błąd w pliku przepisów amortyzacji zle.csv, wiersz 2: daty klucza nie rosną"},
  };
  for (const auto& c : przypadki) {
    std::ofstream(f / "zle.csv") << c.tresc;
    try {
      P::wczytaj(f / "zle.csv");
      ADD_FAILURE() << c.tresc;
    } catch (const BladWykonania& e) {
      EXPECT_EQ(std::string(e.what()), c.komunikat);
    }
  }
  // The shipped file is still the one in use.
  EXPECT_EQ(P::progNiskocennych(Data(2018, 1, 1)), L("10000"));
}
}  // namespace

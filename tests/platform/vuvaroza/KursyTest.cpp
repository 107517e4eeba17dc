#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/Vuvaroza.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;

TEST(DniWolne, WielkanocISwieta) {
  EXPECT_EQ(DniWolne::wielkanoc(2011), Data(2011, 4, 24));
  EXPECT_EQ(DniWolne::wielkanoc(2024), Data(2024, 3, 31));
  EXPECT_EQ(DniWolne::wielkanoc(2025), Data(2025, 4, 20));
  EXPECT_EQ(DniWolne::wielkanoc(2038), Data(2038, 4, 25));
  EXPECT_EQ(DniWolne::swieto(Data(2024, 4, 1)), "Poniedziałek Wielkanocny");
  EXPECT_EQ(DniWolne::swieto(Data(2024, 5, 19)), "Zielone Świątki");
  EXPECT_EQ(DniWolne::swieto(Data(2024, 5, 30)), "Boże Ciało");
  EXPECT_EQ(DniWolne::swieto(Data(2010, 1, 6)), "");  // a day off only since 2011
  EXPECT_EQ(DniWolne::swieto(Data(2011, 1, 6)), "Święto Trzech Króli");
  EXPECT_EQ(DniWolne::swieto(Data(2024, 12, 24)), "");  // a day off only since 2025
  EXPECT_EQ(DniWolne::swieto(Data(2025, 12, 24)), "Wigilia Bożego Narodzenia");
  EXPECT_EQ(DniWolne::swieto(Data(2024, 6, 3)), "");
}

TEST(DniWolne, OstatniDzienRoboczyPrzedData) {
  const std::pair<Data, Data> przypadki[] = {
      {Data(2024, 3, 4), Data(2024, 3, 1)},      // Monday: back over the weekend
      {Data(2024, 3, 3), Data(2024, 3, 1)},      // Sunday
      {Data(2024, 4, 2), Data(2024, 3, 29)},     // after Easter Monday and Easter
      {Data(2024, 11, 12), Data(2024, 11, 8)},   // after 11 November on a Monday
      {Data(2024, 1, 2), Data(2023, 12, 29)},    // after New Year and a weekend
      {Data(2025, 12, 29), Data(2025, 12, 23)},  // Christmas Eve, Christmas and a weekend
      {Data(2024, 5, 31), Data(2024, 5, 29)},    // after Corpus Christi
      {Data(2018, 11, 13), Data(2018, 11, 9)},   // the one-off 12 November 2018
      {Data(2024, 6, 5), Data(2024, 6, 4)},
  };
  for (const auto& [d, oczekiwany] : przypadki) EXPECT_EQ(DniWolne::ostatniDzienRoboczyPrzed(d), oczekiwany) << d.dtoc();
}

class KursyWalut : public ::testing::Test {
 protected:
  void SetUp() override {
    magazyn = std::make_shared<MagazynKursowWPamieci>();
    magazyn->zapisz({
        {ZrodloNBP, "EUR", Data(2023, 12, 28), "250/A/NBP/2023", L("4.3434")},
        {ZrodloNBP, "EUR", Data(2023, 12, 29), "251/A/NBP/2023", L("4.3480")},
        {ZrodloNBP, "EUR", Data(2024, 1, 2), "001/A/NBP/2024", L("4.3434")},
        {ZrodloNBP, "USD", Data(2023, 12, 28), "250/A/NBP/2023", L("3.9177")},
        {ZrodloEBC, "PLN", Data(2024, 1, 2), "", L("4.3483")},
    });
    Kursy::ustawMagazyn(magazyn);
  }
  void TearDown() override { Kursy::ustawMagazyn(nullptr); }
  std::shared_ptr<MagazynKursowWPamieci> magazyn;
};

TEST_F(KursyWalut, KursZOstatniegoDniaRoboczego) {
  // 2 January: New Year's Day and the weekend before it lead to 29 December.
  auto k = Kursy::zDniaPoprzedzajacego("EUR", Data(2024, 1, 2));
  ASSERT_TRUE(k);
  EXPECT_EQ(k->kurs, L("4.3480"));
  EXPECT_EQ(k->numer, "251/A/NBP/2023");
  EXPECT_EQ(k->data, Data(2023, 12, 29));
  // No table stored for the working day itself: no rate, never an older
  // table (art. 31a ust. 1 ustawy o VAT, art. 11a ust. 1 ustawy o PIT name the
  // one day); the ECB keeps its last publication before the day.
  EXPECT_FALSE(Kursy::zDniaPoprzedzajacego("usd", Data(2024, 1, 2)));
  EXPECT_EQ(Kursy::brakKursu("usd", Data(2024, 1, 2)),
            "brak kursu średniego USD z tabeli A NBP z dnia 29.12.2023 (ostatniego dnia roboczego przed 02.01.2024)");
  EXPECT_EQ(Kursy::brakKursuZRada("USD", Data(2024, 1, 2)),
            "Brak kursu średniego USD z tabeli A NBP z dnia 29.12.2023 (ostatniego dnia roboczego przed 02.01.2024). Wczytaj tę tabelę "
            "albo wpisz kurs w Kursy walut → Kursy walut (kursy-import, kurs-popraw).");
  EXPECT_EQ(Kursy::zDniaPoprzedzajacego("PLN", Data(2024, 1, 4), ZrodloEBC)->data, Data(2024, 1, 2));
  EXPECT_FALSE(Kursy::zDniaPoprzedzajacego("CHF", Data(2024, 1, 2)));
  EXPECT_FALSE(Kursy::zDniaPoprzedzajacego("EUR", Data(2023, 12, 28)));
  EXPECT_EQ(Kursy::zDniaPoprzedzajacego("PLN", Data(2024, 1, 2))->kurs, L("1"));

  // A day's own rate, or the last one published before it (a Saturday here).
  EXPECT_EQ(Kursy::pobierz("EUR", Data(2024, 1, 2))->numer, "001/A/NBP/2024");
  EXPECT_EQ(Kursy::pobierz("EUR", Data(2023, 12, 30))->numer, "251/A/NBP/2023");
  // The ECB rate of a day without publication is the next one published.
  auto e = Kursy::pobierz("PLN", Data(2024, 1, 1), ZrodloEBC);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->data, Data(2024, 1, 2));
  EXPECT_EQ(Kursy::pobierz("EUR", Data(2024, 1, 1), ZrodloEBC)->kurs, L("1"));
}

TEST_F(KursyWalut, PrzeliczeniaWObieStronyZZaokragleniem) {
  struct P {
    const char* kwota;
    const char* kurs;
    const char* waluta;
    const char* naZlote;
    const char* zZlotych;
  } przypadki[] = {
      {"100.00", "4.3480", "EUR", "434.80", "23.00"},
      {"1.15", "4.35", "EUR", "5.00", "0.26"},     // 5.0025; 0.2644
      {"1.17", "4.35", "EUR", "5.09", "0.27"},     // 5.0895; 0.2690
      {"0.50", "0.01", "HUF", "0.01", "50.00"},    // 0.005 half away from zero
      {"-0.50", "0.01", "HUF", "-0.01", "-50.00"},
      {"200.00", "3", "USD", "600.00", "66.67"},
      {"-100.00", "3", "USD", "-300.00", "-33.33"},
      {"100.00", "0", "USD", "0.00", "0.00"},      // no rate: nothing to divide by
      {"100.00", "0", "PLN", "100.00", "100.00"},  // the złoty ignores the rate
      {"12.345", "4.5", "", "12.35", "12.35"},     // a blank code is the złoty
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.kwota) + " " + p.waluta);
    EXPECT_EQ(Kursy::przelicz(L(p.kwota), L(p.kurs), p.waluta).tekst(), p.naZlote);
    EXPECT_EQ(Kursy::przeliczOdwrotnie(L(p.kwota), L(p.kurs), p.waluta).tekst(), p.zZlotych);
  }
  EXPECT_TRUE(Waluta::krajowa("PLN"));
  EXPECT_TRUE(Waluta::krajowa("   "));
  EXPECT_TRUE(Waluta::obca("eur"));
}

TEST_F(KursyWalut, WywolaniaPoNazwie) {
  EXPECT_EQ(ObliczTekst("Kursy():przelicz(100, 4.348, 'EUR')").liczba(), L("434.80"));
  EXPECT_EQ(ObliczTekst("Kursy():przeliczOdwrotnie(434.8, 4.348, 'EUR')").liczba(), L("100.00"));
  Wartosc k = ObliczTekst("Kursy():pobierz('EUR', STOD('20231230'))");
  EXPECT_EQ(k[1].liczba(), L("4.3480"));
  EXPECT_EQ(k[2].tekst(), "251/A/NBP/2023");
  EXPECT_EQ(k[3].data(), Data(2023, 12, 29));
  Wartosc e = ObliczTekst("Kursy():pobierz('PLN', STOD('20240101'), NIL, 1, KursyEBC():new())");
  EXPECT_EQ(e[1].liczba(), L("4.3483"));
  // No rate: a zero rate the caller can see.
  EXPECT_EQ(ObliczTekst("Kursy():pobierz('CHF', STOD('20240102'))[1]").liczba(), L("0"));
  EXPECT_TRUE(ObliczTekst("Waluta():krajowa('   ')").logiczna());
}

}  // namespace

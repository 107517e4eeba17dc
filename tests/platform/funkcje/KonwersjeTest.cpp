// Numbers, dates and durations read from other programs' texts.
#include "platform/funkcje/Konwersje.h"

#include <gtest/gtest.h>

#include "platform/Funkcje.h"
#include "platform/funkcje/Narzedzia.h"
#include "support/PoNazwie.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;
Wartosc PoNazwie(std::string_view nazwa, std::initializer_list<Wartosc> a) {
  std::vector<Wartosc> v(a);
  return WywolajFunkcje(nazwa, v);
}
}  // namespace

TEST(Konwersje, LiczbyZTekstu) {
  struct {
    const char* tekst;
    const char* wynik;  // nullptr: no number
  } przypadki[] = {
      {"", "0"},
      {"   ", "0"},
      {"12", "12"},
      {"12,50", "12.50"},
      {"12.50", "12.50"},
      {"-12,5", "-12.5"},
      {"+0,5", "0.5"},
      {"- 7", "-7"},
      {",5", "0.5"},
      {"1 234,56", "1234.56"},
      {"1\xC2\xA0" "234,56", "1234.56"},        // non-breaking blank of a spreadsheet
      {"1\xE2\x80\xAF" "234\xE2\x80\xAF" "567", "1234567"},
      {"1.234,56", "1234.56"},
      {"1,234.56", "1234.56"},
      {"1'234.56", "1234.56"},
      {"1.234.567", "1234567"},
      {"1,234", "1.234"},                       // one separator alone is the decimal one
      {"12 34", nullptr},                       // not a group of three
      {"1.23.456", nullptr},
      {"1.234,56,7", nullptr},
      {"12,", nullptr},
      {"12a", nullptr},
      {"abc", nullptr},
      {"-", nullptr},
      {"--5", nullptr},
      {"123456789012345678", "123456789012345678"},
      {"1234567890123456789", nullptr},         // wider than the exact type: refused, not cut
      {"0,1234567890123456789", nullptr},
      {"1,00000000000000000000", "1"},          // trailing zeros lose nothing
      {"000000000000000000001", "1"},
  };
  for (auto& p : przypadki) {
    auto w = ParsujLiczbe(p.tekst);
    if (p.wynik) {
      ASSERT_TRUE(w.has_value()) << p.tekst;
      EXPECT_EQ(*w, L(p.wynik)) << p.tekst;
    } else {
      EXPECT_FALSE(w.has_value()) << p.tekst;
    }
  }
  EXPECT_EQ(PoNazwie("ParsujLiczbe", {Wartosc("1 234,50")}), Wartosc(L("1234.50")));
  EXPECT_TRUE(PoNazwie("ParsujLiczbe", {Wartosc("12a")}).nil());
  EXPECT_EQ(PoNazwie("ParsujLiczbe", {Wartosc(L("3.5"))}), Wartosc(L("3.5")));
}

TEST(Konwersje, LiczbaNaPoczatkuTekstu) {
  struct {
    const char* tekst;
    const char* wynik;
  } przypadki[] = {
      {"", "0"},          {"bez liczby", "0"}, {"23", "23"},        {"08", "8"},          {"23%", "23"},
      {"1 234,50 zł", "1234.50"}, {"12 szt.", "12"}, {"-5,5 PLN", "-5.5"}, {"100,00.", "100"}, {"7.", "7"},
      {"3,5,", "3.5"},    {"1.234,56 EUR", "1234.56"},
  };
  for (auto& p : przypadki) EXPECT_EQ(VALEX(p.tekst), L(p.wynik)) << p.tekst;
  EXPECT_THROW(VALEX("99999999999999999999 zł"), BladWykonania);
  EXPECT_EQ(PoNazwie("VALEX", {Wartosc("05")}), Wartosc(L("5")));
  EXPECT_EQ(PoNazwie("VALEX", {Wartosc()}), Wartosc(L("0")));
}

TEST(Konwersje, ZeraZPrzodu) {
  struct {
    const char* liczba;
    int szerokosc, miejsca;
    const char* wynik;
  } przypadki[] = {{"8", 2, 0, "08"}, {"23", 2, 0, "23"}, {"8", 1, 0, "8"},   {"0", 2, 0, "00"},
                   {"123", 2, 0, "123"},  // wider: every digit kept
                   {"-5", 3, 0, "-05"}, {"8.5", 5, 1, "008.5"}, {"7.25", 4, 1, "07.3"}};
  for (auto& p : przypadki) EXPECT_EQ(StrZero(L(p.liczba), p.szerokosc, p.miejsca), p.wynik) << p.liczba;
  EXPECT_EQ(PoNazwie("StrZero", {Wartosc(L("5")), Wartosc(2)}), Wartosc("05"));
}

TEST(Konwersje, DatyPolskieIIso) {
  struct {
    const char* tekst;
    const char* uklad;
    Data data;
  } przypadki[] = {
      {"5.3.2025", "", Data(2025, 3, 5)},        {"05.03.2025 14:30", "", Data(2025, 3, 5)},
      {"2025/03/05", "", Data(2025, 3, 5)},      {"2025-3-5", "", Data(2025, 3, 5)},
      {"05.03.25", "", Data()},                  {"2025-03-05 ", "", Data(2025, 3, 5)},
      {"31.04.2025", "", Data()},                {"05.03.2025 ", "", Data(2025, 3, 5)},
      {"25/03/05", "RR/MM/DD", Data(2025, 3, 5)}, {"99/12/31", "RR/MM/DD", Data(2099, 12, 31)},
      {"25/02/30", "RR/MM/DD", Data()},          {"25-03-05", "RR/MM/DD", Data()},
      {"2025/3/5", "RR/MM/DD", Data()},          {"05032025", "DDMMYYYY", Data(2025, 3, 5)},
      {"", "RR/MM/DD", Data()},
  };
  for (auto& p : przypadki) EXPECT_EQ(ParsujDate(p.tekst, p.uklad), p.data) << p.tekst << " " << p.uklad;
  EXPECT_EQ(PoNazwie("ParsujDate", {Wartosc("25/03/05"), Wartosc("RR/MM/DD")}), Wartosc(Data(2025, 3, 5)));
}

TEST(Konwersje, CzasPodrozy) {
  struct {
    Data od;
    const char* godzOd;
    Data do_;
    const char* godzDo;
    std::array<int, 3> czas;
    const char* slownie;
  } przypadki[] = {
      {Data(2025, 3, 3), "08:00", Data(2025, 3, 5), "11:15", {2, 3, 15}, "2 doby 3 godziny 15 minut"},
      {Data(2025, 3, 3), "08:00", Data(2025, 3, 4), "08:00", {1, 0, 0}, "1 doba"},
      {Data(2025, 3, 3), "22:30", Data(2025, 3, 4), "06:31", {0, 8, 1}, "8 godzin 1 minuta"},
      {Data(2025, 3, 1), "0:00", Data(2025, 3, 6), "24:00", {6, 0, 0}, "6 dób"},
      {Data(2025, 3, 3), "8.00", Data(2025, 3, 3), "1022", {0, 2, 22}, "2 godziny 22 minuty"},
      {Data(2025, 3, 1), "", Data(2025, 3, 23), "", {22, 0, 0}, "22 doby"},
      {Data(2025, 3, 1), "", Data(2025, 3, 13), "", {12, 0, 0}, "12 dób"},
      {Data(2025, 3, 5), "10:00", Data(2025, 3, 4), "10:00", {0, 0, 0}, "0 minut"},  // end before start
      {Data(), "10:00", Data(2025, 3, 4), "10:00", {0, 0, 0}, "0 minut"},
      {Data(2025, 3, 4), "25:00", Data(2025, 3, 5), "10:00", {0, 0, 0}, "0 minut"},
      {Data(2025, 3, 4), "10:60", Data(2025, 3, 5), "10:00", {0, 0, 0}, "0 minut"},
  };
  for (auto& p : przypadki) {
    auto c = ROZNICACZASU(p.od, p.godzOd, p.do_, p.godzDo);
    EXPECT_EQ(c, p.czas) << p.slownie;
    EXPECT_EQ(ROZNICACZASUSLOWNIE(c), p.slownie);
  }
  Wartosc c = PoNazwie("ROZNICACZASU", {Wartosc(Data(2025, 3, 3)), Wartosc("08:00"), Wartosc(Data(2025, 3, 5)), Wartosc("11:15")});
  EXPECT_EQ(c.opis(), "{2, 3, 15}");
  EXPECT_EQ(PoNazwie("ROZNICACZASUSLOWNIE", {c}), Wartosc("2 doby 3 godziny 15 minut"));
}

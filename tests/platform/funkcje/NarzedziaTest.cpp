#include "platform/funkcje/Narzedzia.h"

#include <gtest/gtest.h>

#include "platform/Funkcje.h"
#include "support/PoNazwie.h"

TEST(Narzedzia, ZnakiITeksty) {
  for (const char* z : {"0", "9", "A", "F", "a", "f"}) EXPECT_TRUE(ISHEXDIGIT(z)) << z;
  for (const char* z : {"G", "g", "-", " ", ""}) EXPECT_FALSE(ISHEXDIGIT(z)) << z;
  EXPECT_TRUE(ISALLDIGIT("1234563218"));
  for (const char* t : {"", "12 3", "12a", "-1", "1.5"}) EXPECT_FALSE(ISALLDIGIT(t)) << t;
  // What a fixed-width buffer of the e-invoice library leaves around a text.
  EXPECT_EQ(TRIMEX(std::string("  KSeF\0\0\0 \r\n", 13)), "KSeF");
  EXPECT_EQ(ALLTRIMEX("\t Firma \n"), "Firma");
  EXPECT_EQ(TRIMEX(std::string("\0\0", 2)), "");
  EXPECT_EQ(FILL("FV", 5), "FV   ");
  EXPECT_EQ(FILL("Zażółć", 3), "Zaż");
  EXPECT_EQ(FILL("ABC", 3), "ABC");
  EXPECT_TRUE(STARTSWITH("Faktura zaliczkowa 1/2026", "Faktura zaliczkowa"));
  EXPECT_FALSE(STARTSWITH("Faktura", "Faktura zaliczkowa"));
  EXPECT_EQ(ADISTINCT(Tablica{Wartosc("FA (2)"), Wartosc("FA (3)"), Wartosc("FA (2)"), Wartosc(1), Wartosc(1)}),
            (Tablica{Wartosc("FA (2)"), Wartosc("FA (3)"), Wartosc(1)}));
  try {
    WywolajFunkcje("RAISEERROR", std::vector<Wartosc>{Wartosc("Nieprawidłowa stawka 9")});
    FAIL();
  } catch (const BladWykonania& e) {
    EXPECT_STREQ(e.what(), "Nieprawidłowa stawka 9");
  }
}

// A reader's document: an array of {field, value} pairs.
TEST(Narzedzia, PorownaniaKolumnyIKwoty) {
  EXPECT_TRUE(ISEQUAL(Wartosc::tablica({Wartosc(1), Wartosc("a")}), Wartosc::tablica({Wartosc(1), Wartosc("a")})));
  EXPECT_FALSE(ISEQUAL(Wartosc(1), Wartosc("1")));
  Tablica w = {Wartosc::tablica({Wartosc("x"), Wartosc()}), Wartosc::tablica({Wartosc("y"), Wartosc("")})};
  EXPECT_TRUE(AEMPTYCOLUMN(w, 2));
  EXPECT_FALSE(AEMPTYCOLUMN(w, 1));
  EXPECT_EQ(ZLOTY(Liczba::z("-1234.5")), "-1 234,50 zł");
}

TEST(Narzedzia, SlownikJakoTablicaPar) {
  Tablica d;
  EXPECT_TRUE(ADICTVALUE(d, "NETTO_NP").nil());
  ADICTADDVALUE(d, "K_7", Liczba::z("10.10"));
  ADICTADDVALUE(d, "k_7", Liczba::z("0.90"));
  ADICTVALUE(d, "NUMER_DOK", Wartosc("FV 1"));
  ADICTVALUE(d, "numer_dok", Wartosc("FV 2"));
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(ADICTVALUE(d, "K_7").liczba(), Liczba::z("11.00"));
  EXPECT_EQ(ADICTVALUE(d, "NUMER_DOK"), Wartosc("FV 2"));
  Wartosc przezNazwe = Wartosc(Tablica{});
  WywolajFunkcje("ADICTADDVALUE", std::vector<Wartosc>{przezNazwe, Wartosc("K_8"), Wartosc(Liczba::z("1.5"))});
  EXPECT_EQ(WywolajFunkcje("ADICTVALUE", std::vector<Wartosc>{przezNazwe, Wartosc("K_8")}).liczba(), Liczba::z("1.5"));
}

TEST(Narzedzia, DatyZTekstu) {
  struct {
    const char* tekst;
    Data data;
  } przypadki[] = {
      {"2026-02-01", Data(2026, 2, 1)},          {"2026-02-01T10:15:00Z", Data(2026, 2, 1)},
      {"20260201", Data(2026, 2, 1)},            {"01.02.2026", Data(2026, 2, 1)},
      {"01-02-2026", Data(2026, 2, 1)},          {"01/02/2026", Data(2026, 2, 1)},
      {"2026.02.01", Data(2026, 2, 1)},          {" 2024-02-29 ", Data(2024, 2, 29)},
      {"2025-02-29", Data()},                    {"2026-13-01", Data()},
      {"", Data()},                              {"jutro", Data()},
      {"2026-02-01x", Data()},                   {"01.02-2026", Data()},
  };
  for (auto& p : przypadki) EXPECT_EQ(ParsujDate(p.tekst), p.data) << p.tekst;
}

TEST(Narzedzia, AdresStronyOtwieraTylkoPrzegladarka) {
  struct Pulpit : UslugiSystemu {
    std::vector<std::string> otwarte;
    int zdarzenia = 0;
    void otworzAdres(const std::string& a) override { otwarte.push_back(a); }
    void obsluzZdarzenia() override { ++zdarzenia; }
  } pulpit;
  UstawUslugiSystemu(&pulpit);
  EXPECT_TRUE(OPENWEB(" https://ksef.podatki.gov.pl/ "));
  EXPECT_TRUE(OPENWEB("http://example.com/a?b=1"));
  for (const char* zly : {"file:///etc/passwd", "javascript:alert(1)", "C:\\Windows\\calc.exe", "https://a b", "", "ftp://x"})
    EXPECT_FALSE(OPENWEB(zly)) << zly;
  WywolajFunkcje("STABLEEVENTS");
  UstawUslugiSystemu(nullptr);
  STABLEEVENTS();
  EXPECT_EQ(pulpit.otwarte, (std::vector<std::string>{"https://ksef.podatki.gov.pl/", "http://example.com/a?b=1"}));
  EXPECT_EQ(pulpit.zdarzenia, 1);
  EXPECT_EQ(Wyslij(KlasaONazwie("NETFRAMEWORK"), "IsNETFramework481Supported"), Wartosc(true));
  EXPECT_EQ(WywolajFunkcje("ISWINDOWSXP"), Wartosc(false));
}

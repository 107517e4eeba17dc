/*
 * Checks the text, array and code page helpers against fixed results. Polish letters take two
 * bytes in UTF-8, so they expose a byte count used in place of a character count. Positions start
 * at 1 in texts and arrays alike.
 */
#include <gtest/gtest.h>

#include "platform/Funkcje.h"

namespace {
TEST(Tekst, FunkcjeTekstoweLiczaZnakiNieBajty) {
  EXPECT_EQ(AllTrim("  Żółć  "), "Żółć");
  EXPECT_EQ(Upper("zażółć gęślą jaźń"), "ZAŻÓŁĆ GĘŚLĄ JAŹŃ");
  EXPECT_EQ(Lower("ŁÓDŹ"), "łódź");
  // The text is 7 bytes long but has 4 characters.
  EXPECT_EQ(Len("łódź"), 4u);
  EXPECT_EQ(Left("łódź", 2), "łó");
  EXPECT_EQ(Right("łódź", 2), "dź");
  EXPECT_EQ(SubStr("Kraków", 4, 2), "kó");
  EXPECT_EQ(SubStr("Kraków", 4), "ków");
  // A negative start counts from the end, so -3 begins at the third character from the right.
  EXPECT_EQ(SubStr("Kraków", -3), "ków");
  EXPECT_EQ(SubStr("abc", 10), "");
  EXPECT_EQ(PadR("żó", 4, '.'), "żó..");
  EXPECT_EQ(PadL("12", 5), "   12");
  EXPECT_EQ(At("ó", "Kraków"), 5u);
  EXPECT_EQ(StrTran("a-b-c", "-", "+"), "a+b+c");
  EXPECT_EQ(Str(Liczba::z("12.5"), 8, 2), "   12.50");
  // Six digits do not fit in a width of 3, so the field is filled with asterisks instead of a
  // shortened number.
  EXPECT_EQ(Str(Liczba(123456), 3), "***");
  EXPECT_EQ(Val(" 12.50zł"), Liczba::z("12.5"));
  EXPECT_EQ(Val("abc"), Liczba());
  EXPECT_EQ(StrTrim(Wartosc(Liczba::z("7.50"))), "7.50");
}

TEST(Tekst, TabliceFunkcjiPomocniczych) {
  Wartosc t = ASPLIT("a;b;;c", ";");
  ASSERT_EQ(t.tablica().size(), 4u);
  // Two separators in a row keep an empty element between them, which is the third.
  EXPECT_EQ(t[3].tekst(), "");
  EXPECT_EQ(AJOIN(t.tablica(), ","), "a,b,,c");
  EXPECT_TRUE(ACONTAINS(t.tablica(), Wartosc("c")));
  EXPECT_FALSE(ACONTAINS(t.tablica(), Wartosc("d")));
  EXPECT_EQ(ALAST(t.tablica()).tekst(), "c");
  AERASE(t.tablica(), 3);
  EXPECT_EQ(AJOIN(t.tablica(), ""), "abc");
  AERASE(t.tablica(), 99);  // out of range: nothing happens
  EXPECT_EQ(t.tablica().size(), 3u);
  Tablica f(3);
  AFILL(f, Wartosc(0));
  EXPECT_TRUE(ACOMPARE(f, Wartosc::tablica({0, 0, 0}).tablica()));
  EXPECT_FALSE(ACOMPARE(f, Wartosc::tablica({0, 0}).tablica()));
  Wartosc zag1 = Wartosc::tablica({1, Wartosc::tablica({"x", Data(2026, 1, 1)})});
  Wartosc zag2 = Wartosc::tablica({1, Wartosc::tablica({"x", Data(2026, 1, 1)})});
  EXPECT_TRUE(ACOMPARE(zag1.tablica(), zag2.tablica()));
  EXPECT_TRUE(ALAST(Tablica{}).nil());
  EXPECT_EQ(Nvl(Wartosc(), Wartosc("x")).tekst(), "x");
  EXPECT_EQ(Nvl(Wartosc(""), Wartosc("x")).tekst(), "x");
  EXPECT_EQ(Nvl(Wartosc("a"), Wartosc("x")).tekst(), "a");
}

TEST(Tekst, PustaWartoscRozniSieOdNil) {
  EXPECT_TRUE(Wartosc().nil());
  // These values all count as empty, yet the checks below show that an empty text, a zero or an
  // empty date does not equal NIL.
  for (const Wartosc& w : {Wartosc(), Wartosc(""), Wartosc("   "), Wartosc(0), Wartosc(false), Wartosc(Data()), Wartosc(Tablica{})}) {
    EXPECT_TRUE(w.pusta()) << w.opis();
  }
  EXPECT_FALSE(Wartosc("").nil());
  EXPECT_FALSE(Wartosc(0) == Wartosc());
  EXPECT_FALSE(Wartosc("") == Wartosc());
  EXPECT_FALSE(Wartosc(Data()) == Wartosc(""));
}

TEST(Tekst, StronyKodowe) {
  const std::string polskie = "Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ";
  for (auto s : {StronaKodowa::CP852, StronaKodowa::CP1250}) {
    std::string b = ZUtf8(polskie, s);
    // Both code pages use one byte for a character, so the byte count must equal Len().
    EXPECT_EQ(b.size(), Len(polskie));
    EXPECT_EQ(DoUtf8(b, s), polskie);
  }
  EXPECT_EQ(static_cast<unsigned char>(ZUtf8("ą", StronaKodowa::CP852)[0]), 0xA5);
  EXPECT_EQ(static_cast<unsigned char>(ZUtf8("ą", StronaKodowa::CP1250)[0]), 0xB9);
  // CP852 has no euro sign, so a question mark takes its place.
  EXPECT_EQ(ZUtf8("a€b", StronaKodowa::CP852), "a?b");
}
}  // namespace

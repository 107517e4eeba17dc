#include <gtest/gtest.h>

#include "platform/runtime/Kodowanie.h"


// Every page we read keeps the eighteen Polish letters through a round trip,
// and each writes them as its own bytes.
TEST(Kodowanie, PolskieLiteryPrzechodzaTamIZPowrotem) {
  struct {
    StronaKodowa strona;
    std::string ag;  // "ąĄłŁ" in the page
  } przypadki[] = {
      {StronaKodowa::CP1250, "\xB9\xA5\xB3\xA3"},
      {StronaKodowa::CP852, "\xA5\xA4\x88\x9D"},
      {StronaKodowa::ISO8859_2, "\xB1\xA1\xB3\xA3"},
      {StronaKodowa::Mazovia, "\x86\x8F\x92\x9C"},
      {StronaKodowa::UTF8, "ąĄłŁ"},
  };
  const std::string bezPauzy = "Zażółć gęślą jaźń ZAŻÓŁĆ GĘŚLĄ JAŹŃ";
  for (auto& p : przypadki) {
    SCOPED_TRACE(static_cast<int>(p.strona));
    EXPECT_EQ(DoUtf8(ZUtf8(bezPauzy, p.strona), p.strona), bezPauzy);
    EXPECT_EQ(ZUtf8("ąĄłŁ", p.strona), p.ag);
    EXPECT_EQ(DoUtf8(p.ag, p.strona), "ąĄłŁ");
  }
  // Every Mazovia byte reads as a character and writes back as itself.
  std::string wszystkie;
  for (int b = 0; b < 256; ++b) wszystkie += static_cast<char>(b);
  EXPECT_EQ(ZUtf8(DoUtf8(wszystkie, StronaKodowa::Mazovia), StronaKodowa::Mazovia), wszystkie);
  EXPECT_EQ(ZUtf8("€ ż", StronaKodowa::Mazovia), "? \xA7") << "a character Mazovia lacks";
}

TEST(Kodowanie, NazwyStronITekstPliku) {
  struct {
    const char* nazwa;
    std::optional<StronaKodowa> strona;
  } nazwy[] = {
      {"Windows-1250", StronaKodowa::CP1250}, {"cp1250", StronaKodowa::CP1250},   {"1250", StronaKodowa::CP1250},
      {"OEM 852", StronaKodowa::CP852},       {"852", StronaKodowa::CP852},       {"ISO-8859-2", StronaKodowa::ISO8859_2},
      {"UTF-8", StronaKodowa::UTF8},          {"utf8", StronaKodowa::UTF8},       {"Mazovia", StronaKodowa::Mazovia},
      {"EBCDIC", std::nullopt},               {"", std::nullopt},
  };
  for (auto& n : nazwy) EXPECT_EQ(StronaKodowaONazwie(n.nazwa), n.strona) << n.nazwa;

  EXPECT_EQ(TekstZPliku("\xEF\xBB\xBFżółw", StronaKodowa::CP1250), "żółw") << "a byte order mark means UTF-8 whatever was said";
  EXPECT_EQ(TekstZPliku("a\xFF" "b", StronaKodowa::UTF8), "a?b");
  EXPECT_EQ(WykryjStroneKodowa("\xEF\xBB\xBF" "abc"), StronaKodowa::UTF8);
  EXPECT_EQ(WykryjStroneKodowa("żółw"), StronaKodowa::UTF8);
  EXPECT_EQ(WykryjStroneKodowa("\xBF\xF3\xB3w"), StronaKodowa::CP1250);
  EXPECT_EQ(WykryjStroneKodowa("abc"), StronaKodowa::CP1250);
}

TEST(Kodowanie, MazoviaRozpoznanaPoLiterach) {
  struct {
    std::string tekst;
    bool mazovia;
  } przypadki[] = {
      {ZUtf8("Sprzedaż towarów, Łódź, ul. Gęsia", StronaKodowa::Mazovia), true},
      {ZUtf8("Sprzedaż towarów, Łódź, ul. Gęsia", StronaKodowa::CP1250), false},
      {ZUtf8("Zażółć gęślą jaźń", StronaKodowa::Mazovia), true},
      {ZUtf8("Zażółć gęślą jaźń", StronaKodowa::CP1250), false},
      {"Sprzedaż towarów", false},  // UTF-8
      {"FV 1/2024,100.00", false},
      // Bytes that are Polish letters in both pages (Mazovia Ą Ł Ó Ń) decide nothing.
      {"\x8F\x9C\xA3\xA5", false},
  };
  for (auto& p : przypadki) EXPECT_EQ(CzyZawieraMazoviaAleNieWindows1250(p.tekst), p.mazovia) << DoUtf8(p.tekst, StronaKodowa::CP1250);
}

// The program's own punctuation takes its plain form where a page lacks the
// mark, and only there; any other missing character is named, not replaced.
TEST(Kodowanie, InterpunkcjaWStronieBezNiej) {
  const std::string t = "Okres dostawy: 01.03 – 31.03 „A” … ‘b’";
  EXPECT_EQ(DoUtf8(ZUtf8(t, StronaKodowa::CP852), StronaKodowa::CP852), "Okres dostawy: 01.03 - 31.03 \"A\" ... 'b'");
  EXPECT_EQ(DoUtf8(ZUtf8(t, StronaKodowa::CP1250), StronaKodowa::CP1250), t);
  EXPECT_EQ(ZnakPozaStrona(t, StronaKodowa::CP852), "");
  EXPECT_EQ(ZnakPozaStrona("Zażółć 😀 – ±x", StronaKodowa::CP852), "😀");
}

// Text is UTF-8 only as the standard has it: the longest letters, the edges of
// the code space and the surrogate block told apart, byte by byte.
TEST(Kodowanie, PoprawnyUtf8WedlugStandardu) {
  const struct {
    std::string tekst;
    bool poprawny;
  } przypadki[] = {
      {"Zażółć gęślą jaźń", true},   {"\xC2\x80", true},         {"\xDF\xBF", true},          {"\xE0\xA0\x80", true},
      {"\xED\x9F\xBF", true},        {"\xEE\x80\x80", true},     {"\xEF\xBF\xBD", true},      {"\xF0\x90\x80\x80", true},
      {"\xF4\x8F\xBF\xBF", true},    {"\xC0\xAF", false},        {"\xC1\xBF", false},         {"\xE0\x9F\xBF", false},
      {"\xF0\x8F\xBF\xBF", false},   {"ab\xED\xA0\x80" "c", false}, {"\xED\xBF\xBF", false},    {"\xF4\x90\x80\x80", false},
      {"\xF5\x80\x80\x80", false},   {"\xFF\xFE", false},        {"\xE2\x82", false},         {"\x80", false},
  };
  for (const auto& p : przypadki) EXPECT_EQ(PoprawnyUtf8(p.tekst), p.poprawny) << ::testing::PrintToString(p.tekst);
}

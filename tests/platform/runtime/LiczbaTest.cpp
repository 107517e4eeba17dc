/*
 * Checks the exact decimal number: rounding, arithmetic, parsing, formatting and the limits of its
 * range. Most inputs are written as text and read through L, so no binary fraction gets in before
 * the operation under test. Results are often compared as text, because that also shows the number
 * of places kept, which equality ignores. The last tests work at the edge of the 64-bit mantissa,
 * where a result is either shortened in its last places or refused with an error.
 */
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;

// One input with its three expected results: half away from zero, upward, and cut off.
struct Zaokr {
  const char* wej;
  int miejsca;
  const char* polowaOdZera;
  const char* wGore;
  const char* obciete;
};

TEST(Liczba, ZaokraglanieTabela) {
  // The negative rows tell the modes apart: -100.005 goes to -100.01 away from zero, but upward
  // means towards plus infinity and gives -100.00. Negative places round to the left of the point,
  // so 1250 at -2 becomes 1300, or 1200 when cut. Missing places are filled with zeros, and a
  // result of zero has no minus.
  const Zaokr przypadki[] = {
      {"100.005", 2, "100.01", "100.01", "100.00"},
      {"-100.005", 2, "-100.01", "-100.00", "-100.00"},
      {"0.004999", 2, "0.00", "0.01", "0.00"},
      {"2.5", 0, "3", "3", "2"},
      {"-2.5", 0, "-3", "-2", "-2"},
      {"-0.5", 0, "-1", "0", "0"},
      {"1234.5678", 3, "1234.568", "1234.568", "1234.567"},
      {"7", 2, "7.00", "7.00", "7.00"},
      {"1250", -2, "1300", "1300", "1200"},
      {"99.999", 2, "100.00", "100.00", "99.99"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.wej);
    EXPECT_EQ(Zaokraglij(L(p.wej), p.miejsca).tekst(), p.polowaOdZera);
    EXPECT_EQ(ZAOKRAGLIJWGORE(L(p.wej), p.miejsca).tekst(), p.wGore);
    EXPECT_EQ(L(p.wej).obetnij(p.miejsca).tekst(), p.obciete);
  }
  EXPECT_EQ(ObetnijDoZlotych(L("-1234.99")).tekst(), "-1234");
}

TEST(Liczba, DzialaniaSaDokladne) {
  EXPECT_EQ((L("0.1") + L("0.2")).tekst(), "0.3");
  // Equality goes by value and not by places, so 0.3 equals 0.30.
  EXPECT_EQ(L("0.1") + L("0.2"), L("0.30"));
  EXPECT_EQ((L("19.99") * L("3")).tekst(), "59.97");
  EXPECT_EQ((L("1.5") * L("-1.5")).tekst(), "-2.25");
  EXPECT_EQ((L("10") - L("0.01")).tekst(), "9.99");
  EXPECT_EQ((L("10") / L("4")).tekst(), "2.5");
  EXPECT_EQ((L("1") / L("3")).tekst(), "0.3333333333333333");
  EXPECT_EQ(L("100").podziel(L("3"), 2).tekst(), "33.33");
  // podziel rounds to the given places: -66.666... becomes -66.67, away from zero.
  EXPECT_EQ(L("-200").podziel(L("3"), 2).tekst(), "-66.67");
  EXPECT_EQ((L("7") % L("3")).tekst(), "1");
  // The remainder takes the sign of the dividend, as with C++ integers.
  EXPECT_EQ((L("-7") % L("3")).tekst(), "-1");
  EXPECT_LT(L("-0.01"), L("0"));
  EXPECT_GT(L("10.10"), L("10.09"));
}

TEST(Liczba, VatOdNettoPrzykladyZaokraglen) {
  // VAT = net * rate / 100 rounded to the grosz, half away from zero.
  struct P {
    const char* netto;
    int stawka;
    const char* vat;
  } przypadki[] = {{"81.33", 23, "18.71"}, {"0.02", 23, "0.00"}, {"0.03", 23, "0.01"}, {"-0.03", 23, "-0.01"},
                   {"100.50", 8, "8.04"},  {"12.50", 5, "0.63"}, {"1000000.00", 23, "230000.00"}};
  // Multiplies before dividing, and rounds once at the end: 12.50 * 5 = 62.50, divided by 100 is
  // 0.625, which rounds to 0.63.
  for (const auto& p : przypadki) EXPECT_EQ(Zaokraglij(L(p.netto) * Liczba(p.stawka) / Liczba(100), 2).tekst(), p.vat) << p.netto;
}

TEST(Liczba, SumaWieluKwotNieDryfuje) {
  Liczba s;
  // 0.01 has no exact binary form, so the same loop over doubles would gather an error; here
  // 100000 steps give exactly 1000.
  for (int i = 0; i < 100000; ++i) s += L("0.01");
  EXPECT_EQ(s, Liczba(1000));
  Liczba t;
  for (int i = 0; i < 12 * 3000; ++i) t += L("1234.57");
  EXPECT_EQ(t.tekst(), "44444520.00");
}

TEST(Liczba, ParsowanieIFormat) {
  EXPECT_EQ(L(" 1 ").tekst(), "1");
  EXPECT_EQ(L("12,50").tekst(), "12.50");
  EXPECT_EQ(L("-.5").tekst(), "-0.5");
  EXPECT_EQ(L("+3.10").tekst(), "3.10");
  // No exponent, second point, doubled sign or inner space is accepted, and empty text is not read
  // as zero.
  for (const char* zle : {"", "abc", "1.2.3", "1e5", "--1", "12 34"}) EXPECT_FALSE(Liczba::parsuj(zle).has_value()) << zle;
  EXPECT_THROW(L("x1"), BladWykonania);
  EXPECT_EQ(L("1234567.8").format(2, true), "1 234 567,80");
  // The sign is decided after rounding, so a small negative amount doesn't print as minus zero.
  EXPECT_EQ(L("-0.004").format(2), "0,00");
  EXPECT_EQ(L("-1234.5").format(2, true, '.'), "-1 234.50");
}

TEST(Liczba, BledyZakresuIDzielenia) {
  EXPECT_THROW(L("1") / Liczba(0), BladWykonania);
  EXPECT_THROW(L("1").podziel(Liczba(0), 2), BladWykonania);
  // The largest 64-bit mantissa with no decimal places, so there is nothing to drop and adding 1
  // has to fail.
  Liczba duza = Liczba::zMantysy(INT64_MAX, 0);
  EXPECT_THROW(duza + Liczba(1), BladWykonania);
  // A fraction that needs more room loses places, not the whole part.
  Liczba ulamek = L("123456789.123456789") * L("1000");
  // With nine places the product would need a mantissa of 21 digits, more than 64 bits hold, so
  // places have to go while the whole part stays.
  EXPECT_EQ(ulamek.zaokraglij(6).tekst(), "123456789123.456789");
}

// A sum or difference keeps its places up to the tenth exactly or is refused;
// only the places a quotient or product brings beyond them may be rounded.
TEST(Liczba, SumaKtoraNieMiesciSieDokladnieJestOdrzucona) {
  // 92233720368547758.07 is the largest 64-bit integer counted in hundredths, and
  // -92233720368547758.08 the smallest. One more hundredth is refused, and so is 0.001, which
  // would need a third place. With sixteen places 1000.1234567890123456 does not fit, so it is
  // rounded to fifteen and ends in 346.
  struct P {
    const char *a, *b;
    char dzialanie;
    const char* wynik;  // null: refused
  } przypadki[] = {
      {"92233720368547758.07", "0.01", '+', nullptr},
      {"92233720368547758.07", "-0.01", '-', nullptr},
      {"-92233720368547758.08", "0.01", '-', nullptr},
      {"92233720368547758.07", "0.001", '+', nullptr},
      {"92233720368547758.06", "0.01", '+', "92233720368547758.07"},
      {"-92233720368547758.07", "0.01", '-', "-92233720368547758.08"},
      // Only zeros are dropped: the value is the same.
      {"92233720368547758.00", "0.10", '+', "92233720368547758.1"},
      {"0.1234567890123456", "1000", '+', "1000.123456789012346"},
      {"1000", "0.1234567890123456", '-', "999.876543210987654"},
  };
  for (const auto& p : przypadki) {
    // Kept in a lambda so that the calculation runs inside the try block for the refused rows.
    auto licz = [&] { return p.dzialanie == '+' ? L(p.a) + L(p.b) : L(p.a) - L(p.b); };
    if (!p.wynik) {
      try {
        licz();
        ADD_FAILURE() << p.a << p.dzialanie << p.b;
      } catch (const BladWykonania& e) {
        EXPECT_EQ(e.what(), "Wynik działania " + std::string(p.a) + " " + p.dzialanie + " " + p.b +
                                " nie mieści się w zakresie liczby dokładnej.");
      }
    } else {
      EXPECT_EQ(licz().tekst(), p.wynik) << p.a << p.dzialanie << p.b;
    }
  }
  // A quotient added to a large amount loses only its last places.
  EXPECT_EQ((Liczba(1000) + Liczba(1) / Liczba(3)).tekst(), "1000.333333333333333");
  Liczba s;
  EXPECT_THROW(s = L("92233720368547758.07"); s += L("0.01"), BladWykonania);
  // A refused += must leave the old value in place, not a half-made sum.
  EXPECT_EQ(s.tekst(), "92233720368547758.07");
}
}  // namespace

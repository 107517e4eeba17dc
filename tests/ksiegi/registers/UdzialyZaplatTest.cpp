// The paid parts of a document's VAT-rate slots and book columns.
#include <gtest/gtest.h>

#include "ksiegi/registers/CzesciZaplat.h"
#include "ksiegi/registers/UdzialyZaplat.h"
#include "support/FirmaTestowa.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;
std::vector<Liczba> Lista(std::initializer_list<const char*> k) {
  std::vector<Liczba> w;
  for (auto* t : k) w.push_back(L(t));
  return w;
}

class Udzialy : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    obszar_ = OTWORZZBIOR("WPISYT");
    ASSERT_TRUE(RECAPPEND());
  }
  int obszar_ = 0;
  UdzialyZaplat u_{{22, 7, 12, 0, -1, -2}, {7, 8, 10, 11, 12, 13, 14, 15}};
  const Data d_{2024, 3, 1};
};

using Para = std::array<Liczba, 2>;

TEST_P(Udzialy, StawkaDzielonaNaDwieRowneZaplaty) {
  FieldPut("BRUTTO", L("123"));
  FieldPut("NETTO22", L("100"));
  FieldPut("VAT22", L("23"));
  auto k = Lista({"61.50", "61.50"});
  EXPECT_EQ(u_.obliczUdzial(22, k, 1, d_), (Para{L("50"), L("11.50")}));
  EXPECT_EQ(u_.obliczUdzial(22, k, 2, d_), (Para{L("50"), L("11.50")}));
  // A code outside the list, and the not-subject slot left out, share nothing.
  EXPECT_EQ(u_.obliczUdzial(81, k, 1, d_), (Para{L("0"), L("0")}));
  EXPECT_EQ(u_.obliczUdzial(-2, k, 1, d_, true), (Para{L("0"), L("0")}));
}

// Each payment's part folds in the part of the payment before it, so with
// equal payments the parts alternate; forty payments of a document with two
// slots are worked out at once.
TEST_P(Udzialy, PoprzedniaZaplataWchodziDoZaokraglenia) {
  FieldPut("BRUTTO", L("100"));
  FieldPut("NETTO22", L("40.65"));
  FieldPut("VAT22", L("9.35"));
  FieldPut("NETTO07", L("46.30"));
  FieldPut("VAT07", L("3.70"));
  std::vector<Liczba> k(40, L("2.50"));
  EXPECT_EQ(u_.obliczUdzial(22, k, 1, d_), (Para{L("1.02"), L("0.23")}));
  EXPECT_EQ(u_.obliczUdzial(22, k, 40, d_), (Para{L("1.01"), L("0.24")}));
  EXPECT_EQ(u_.obliczUdzial(7, k, 39, d_), (Para{L("1.16"), L("0.09")}));
  EXPECT_EQ(u_.obliczUdzial(7, k, 40, d_), (Para{L("1.15"), L("0.10")}));
  EXPECT_EQ(u_.obliczUdzial(7, {L("2.50")}, 1, d_), u_.obliczUdzial(7, k, 1, d_));
}

TEST_P(Udzialy, KolumnyKsiegiZPrzeniesieniemZaokraglenia) {
  FieldPut("BRUTTO", L("300"));
  FieldPut("KSIEGA", 10);
  FieldPut("K_10", L("100"));
  FieldPut("K_13", L("200"));
  auto k = Lista({"100"});
  EXPECT_EQ(u_.obliczUdzialPKPiR(10, k, 1), L("33.33"));
  EXPECT_EQ(u_.obliczUdzialPKPiR(13, k, 1), L("66.67"));
  EXPECT_EQ(u_.obliczUdzialPKPiR(11, k, 1), L("0"));
  EXPECT_EQ(u_.obliczUdzialPKPiR(9, k, 1), L("0"));
}

// A zero total leaves no share: a zero-gross document or zero book value
// gives zero parts, never a division error.
TEST_P(Udzialy, ZerowaCaloscDajeZeroweCzesci) {
  FieldPut("NETTO22", L("100"));
  FieldPut("VAT22", L("-100"));
  FieldPut("KSIEGA", 10);
  FieldPut("K_10", L("100"));
  FieldPut("K_13", L("-100"));
  auto k = Lista({"10", "5"});
  EXPECT_EQ(u_.obliczUdzial(22, k, 2, d_), (Para{L("0"), L("0")}));
  EXPECT_EQ(u_.obliczUdzialPKPiR(13, k, 2), L("0"));
}

NA_TRZECH_MAGAZYNACH(Udzialy);

// One payment share for every register, without a company: each slot's part
// of a payment, with the rounding carried from slot to slot and the payment
// before folded in.
TEST(CzesciZaplat, PodzialZPrzeniesieniemZaokraglenia) {
  struct Przypadek {
    const char* opis;
    std::vector<Liczba> wartosci;
    const char* calosc;
    std::vector<Liczba> zaplaty;
    size_t pozycja;
    bool pomijajPuste;
    std::vector<Liczba> czesci;
  };
  const Przypadek przypadki[] = {
      {"a third each, the carry to the middle", Lista({"100", "100", "100"}), "300", Lista({"100"}), 1, true,
       Lista({"33.33", "33.34", "33.33"})},
      {"the second payment folds in the first", Lista({"100", "100", "100"}), "300", Lista({"100", "200"}), 2, true,
       Lista({"66.67", "66.66", "66.67"})},
      {"a zero whole shares nothing", Lista({"100", "100"}), "0", Lista({"50"}), 1, true, Lista({"0", "0"})},
      // 1 of 8 is 0,125: rounded up, the half grosz carried on.
      {"an empty column is passed by", Lista({"1", "0", "3"}), "8", Lista({"1"}), 1, true, Lista({"0.13", "0", "0.37"})},
      // An empty VAT slot takes the carry as any other (the registers' figures
      // have always been worked so).
      {"an empty VAT slot takes the carry", Lista({"1", "0", "3"}), "8", Lista({"1"}), 1, false, Lista({"0.13", "-0.01", "0.38"})},
  };
  for (const auto& p : przypadki) {
    const auto pusta = [&](size_t i) { return p.pomijajPuste && p.wartosci[i].zero(); };
    EXPECT_EQ(czesciZaplaty(p.wartosci, L(p.calosc), p.zaplaty, p.pozycja, pusta), p.czesci) << p.opis;
  }
}

// The rounded sums of each payment, from which the VAT slots are split into
// net and tax: the second of two equal payments sums both.
TEST(CzesciZaplat, SumyKazdejZaplaty) {
  std::vector<std::vector<Liczba>> sumy;
  EXPECT_EQ(czesciZaplaty(Lista({"123"}), L("123"), Lista({"61.50", "61.50"}), 2, nullptr, &sumy), Lista({"61.50"}));
  EXPECT_EQ(sumy, (std::vector<std::vector<Liczba>>{Lista({"61.50"}), Lista({"123"})}));
}
}  // namespace

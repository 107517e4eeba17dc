// The paid parts of a document's VAT-rate slots and book columns.
#include <gtest/gtest.h>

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
}  // namespace

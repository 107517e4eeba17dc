// The detailed sums of a VAT register list over typed rows, worked by hand:
// the rows by register and kind of supply (VAT_SUM), the input VAT by its
// link to taxed and exempt sales and the VAT not deducted to be posted
// (VAT_ZWOL, art. 90 ustawy o VAT).
#include <gtest/gtest.h>

#include <algorithm>

#include "ksiegi/registers/SumyRejestruVat.h"
#include "platform/Kartoteki.h"
#include "support/Skroty.h"

namespace {
namespace sumy_rejestru_vat_test {
using wsparcie::L;

// Columns 5 to 25 of the table: NETTO22, VAT22, … as the rows carry them.
WierszSumRejestruVat wiersz(int rejestr, int typ, const char* brutto, const char* netto, const char* vat, const char* nieodliczony = "0",
                            size_t przejsciowa = 0) {
  WierszSumRejestruVat w;
  w.rejestr = rejestr;
  w.typTransakcji = typ;
  w.brutto = L(brutto);
  w.netto = L(netto);
  w.vat = L(vat);
  w.kwoty.assign(21, Liczba(0));
  w.kwoty[przejsciowa ? przejsciowa : 0] = L(netto);
  w.kwoty[przejsciowa ? przejsciowa + 1 : 1] = L(vat);
  w.vatNieodliczony = L(nieodliczony);
  w.vatNieodliczonyReczny = L(nieodliczony);
  return w;
}

std::vector<Wartosc> wiersz(const SumyRejestruVat& s, const std::string& etykieta) {
  for (const auto& w : s.aTabela)
    if (w[0].tekstLub("") == etykieta) return w;
  ADD_FAILURE() << "brak wiersza " << etykieta;
  return std::vector<Wartosc>(25);
}

// A domestic sale 1000 + 230 and an intra-Community one of 500; purchases:
// 200 + 46 tied to taxed sales, 100 + 23 tied to both of which 4,60 is not
// deducted (18,40 in the rate), a fixed asset 1000 + 230 and one tied to
// both, 50 + 11,50 of which 2,30 is not deducted.
TEST(SumyRejestruVat, RejestryIVatNieodliczony) {
  const std::vector<WierszSumRejestruVat> wiersze = {
      wiersz(1, 0, "1230.00", "1000.00", "230.00"),    wiersz(1, 2, "500.00", "500.00", "0"),
      wiersz(5, 0, "246.00", "200.00", "46.00"),       wiersz(6, 0, "123.00", "100.00", "18.40", "4.60"),
      wiersz(2, 0, "1230.00", "1000.00", "230.00"),    wiersz(3, 0, "61.50", "50.00", "9.20", "2.30"),
  };
  const SumyRejestruVat s = SumyRejestruVat::policz(wiersze);
  EXPECT_FALSE(s.stawkiPrzejsciowe);
  ASSERT_FALSE(s.aTabela.empty());
  EXPECT_EQ(s.aTabela[0].size(), 17u);
  const struct {
    std::string etykieta;
    const char *brutto, *netto, *vat;
  } przypadki[] = {
      {PoleRejestru::opis(1), "1730.00", "1500.00", "230.00"},
      {"- Krajowa dostawa towarów i usług", "1230.00", "1000.00", "230.00"},
      {"- Wewnątrzwspólnotowa dostawa towarów", "500.00", "500.00", "0"},
      {PoleRejestru::opis(7).size() < 3 ? "2-5 - Opodatkowane nabycie" : "2-7 - Opodatkowane nabycie", "1660.50", "1350.00", "303.60"},
      {"- Krajowe nabycie towarów i usług", "1660.50", "1350.00", "303.60"},
      {PoleRejestru::opis(6), "123.00", "100.00", "18.40"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.etykieta);
    const auto w = wiersz(s, p.etykieta);
    EXPECT_EQ(w[1], Wartosc(L(p.brutto)));
    EXPECT_EQ(w[2], Wartosc(L(p.netto)));
    EXPECT_EQ(w[3], Wartosc(L(p.vat)));
  }
  // Fixed assets, then the other purchases: {taxed only, tied to both in whole, not deducted}.
  EXPECT_EQ(s.aVat[0][1], Wartosc(L("230.00")));
  EXPECT_EQ(s.aVat[0][2], Wartosc(L("11.50")));
  EXPECT_EQ(s.aVat[0][3], Wartosc(L("2.30")));
  EXPECT_EQ(s.aVat[1][1], Wartosc(L("46.00")));
  EXPECT_EQ(s.aVat[1][2], Wartosc(L("23.00")));
  EXPECT_EQ(s.aVat[1][3], Wartosc(L("4.60")));
  EXPECT_EQ(s.nWartosc, L("6.90"));

  // An amount at a transitional rate keeps their eight columns.
  EXPECT_EQ(SumyRejestruVat::policz(std::vector<WierszSumRejestruVat>{wiersz(1, 0, "122.00", "100.00", "22.00", "0", 13)}).aTabela[0].size(), 25u);
  EXPECT_EQ(SumyRejestruVat::policz(std::vector<WierszSumRejestruVat>{}).nWartosc, Liczba(0));
}

}  // namespace sumy_rejestru_vat_test
}  // namespace

// What the book and the lump-sum register share of the cash method: the
// part the last payment takes and the payments turned into net amounts.
#include <gtest/gtest.h>

#include "ksiegi/registers/KasowyPIT.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;

struct PrzypadekCzesci {
  const char* opis;
  bool konczy;
  std::vector<const char*> udzialy;  // the shares of payments 1 … n
  const char* calosc;
  const char* oczekiwana;
};

class CzescOstatniej : public ::testing::TestWithParam<PrzypadekCzesci> {};

// A share is rounded to the grosz, so only the completing payment's taking
// the rest makes the parts add up to the whole.
TEST_P(CzescOstatniej, DopelniaCaloscTylkoZaplataKonczaca) {
  const auto& p = GetParam();
  auto udzial = [&](size_t j) { return L(p.udzialy.at(j - 1)); };
  EXPECT_EQ(KasowyPIT::czescOstatniej(p.konczy, L(p.calosc), p.udzialy.size(), udzial), L(p.oczekiwana)) << p.opis;
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, CzescOstatniej,
    ::testing::Values(PrzypadekCzesci{"trzecia z trzech równych rat", true, {"33.33", "33.33", "33.33"}, "100.00", "33.34"},
                      PrzypadekCzesci{"trzecia rata, rozrachunek otwarty", false, {"33.33", "33.33", "33.33"}, "100.00", "33.33"},
                      PrzypadekCzesci{"jedyna zapłata całości", true, {"99.99"}, "100.00", "100.00"},
                      PrzypadekCzesci{"zwrot: kwoty ujemne", true, {"-33.33", "-33.33", "-33.33"}, "-100.00", "-33.34"}));

TEST(ZaplatyDokumentu, NaNettoWProporcjiOstatniej) {
  KasowyPIT::ZaplatyDokumentu z;
  z.lista = {{Data(2025, 3, 1), L("123.00")}, {Data(2025, 4, 1), L("61.50")}, {Data(2025, 5, 1), L("246.00")}};
  // The booked payment of 246.00 gross is 200.00 net: every payment keeps its proportion to it.
  z.naNetto(L("200.00"));
  EXPECT_EQ(z.kwoty(), (std::vector<Liczba>{L("100.00"), L("50.00"), L("200.00")}));
}

TEST(ZaplatyDokumentu, NaNettoBezKwotyZaplatyNieDzieliPrzezZero) {
  KasowyPIT::ZaplatyDokumentu z;
  z.lista = {{Data(2025, 3, 1), L("123.00")}, {Data(2025, 4, 1), L("0")}};
  z.naNetto(L("0"));
  EXPECT_EQ(z.kwoty(), (std::vector<Liczba>{L("0"), L("0")}));
}

TEST(DataKsiegowania, ZaplataPrzedDokumentemWDniuDokumentu) {
  EXPECT_EQ(KasowyPIT::dataKsiegowania(Data(2025, 3, 1), Data(2025, 3, 10)), Data(2025, 3, 10));
  EXPECT_EQ(KasowyPIT::dataKsiegowania(Data(2025, 3, 12), Data(2025, 3, 10)), Data(2025, 3, 12));
  EXPECT_EQ(KasowyPIT::dataKsiegowania(Data(2025, 3, 1), Data()), Data(2025, 3, 1));
}
}  // namespace

// The tables of internal documents (DW, DWT) and of the stock-takings
// (INWENT), defined by this library: a company made while the data layer
// still defined them, with a value in every field (as
// tests/data/schemat/README.md tells), opens with every value in its field.
#include <gtest/gtest.h>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/funkcje/dane/Katalog.h"
#include "support/FolderTymczasowy.h"
#include "support/WartosciWzorca.h"

namespace fs = std::filesystem;

namespace {
const char* const kTabele[] = {"DW", "DWT", "INWENT"};


class TabeleKsiag : public ::testing::TestWithParam<RodzajDanych> {
 protected:
  void TearDown() override { ZamknijWszystkieDane(); }
  FolderTymczasowy f_;
};

TEST_P(TabeleKsiag, FirmaZTabelamiDowodowIInwentaryzacji) {
  const fs::path wzor = fs::path(KS_DANE_TESTOW) / "schemat" / "tabele-ksiag" / (GetParam() == RodzajDanych::SQL ? "sql" : "dbf");
  fs::path k = f_ / "firma";
  fs::copy(wzor, k, fs::copy_options::recursive);
  Host().ustawKatalogKorzenia(k);
  Host().ustawOkres(2024, 1);
  OtworzDaneFirmy(k, 2024);
  EXPECT_EQ(KatalogTabel::instancja().definicja("DW").wersja, 2);
  EXPECT_EQ(KatalogTabel::instancja().definicja("DWT").wersja, 1);
  EXPECT_EQ(KatalogTabel::instancja().definicja("INWENT").wersja, 2);
  wsparcie::sprawdzTabeleWzorca(wzor, {std::begin(kTabele), std::end(kTabele)}, GetParam() == RodzajDanych::DBF);
}

// Companies made before were kept only as files.
INSTANTIATE_TEST_SUITE_P(Magazyny, TabeleKsiag, ::testing::Values(RodzajDanych::SQL, RodzajDanych::DBF));
}  // namespace

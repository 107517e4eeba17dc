// The end of an import: the rows it staged are tidied, those left empty go
// and are not counted, rows staged before are untouched, and the notice
// says the count in good Polish.
#include <gtest/gtest.h>

#include "ksiegi/import/PlanImportowania.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"

namespace {

TEST(PowiadomienieImportu, LiczbaDokumentowPoPolsku) {
  const std::pair<long, const char*> przypadki[] = {
      {0, "Nie zaimportowano żadnego dokumentu"}, {1, "Zaimportowano 1 dokument"},       {2, "Zaimportowano 2 dokumenty"},
      {4, "Zaimportowano 4 dokumenty"},           {5, "Zaimportowano 5 dokumentów"},     {12, "Zaimportowano 12 dokumentów"},
      {14, "Zaimportowano 14 dokumentów"},        {22, "Zaimportowano 22 dokumenty"},    {25, "Zaimportowano 25 dokumentów"},
      {104, "Zaimportowano 104 dokumenty"},       {112, "Zaimportowano 112 dokumentów"},
  };
  for (auto [n, t] : przypadki) EXPECT_EQ(PlanImportowania::tekstPowiadomienia(n), t);
}

class KoniecImportu : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    plan_ = std::make_unique<PlanImportowania>();
    ASSERT_TRUE(plan_->otworzTabele());
  }
  void TearDown() override {
    plan_.reset();
    FirmaTestowa::TearDown();
  }
  void stage(std::initializer_list<std::pair<const char*, Wartosc>> pola) {
    ASSERT_TRUE(plan_->recAppend("", ""));
    for (auto& [n, w] : pola) plan_->fieldPut(n, w);
    ASSERT_TRUE(plan_->recUnlock(nullptr));
  }
  DialogiSkryptowe dialogi_;
  std::unique_ptr<PlanImportowania> plan_;
};

TEST_P(KoniecImportu, PorzadkujeTylkoWierszeTegoImportu) {
  // Staged before this import: an empty row and a "brak" stay as they are.
  wpis("IMPORT", {{"NIP", Wartosc("brak")}});
  wpis("IMPORT", {{"KOLUMNA", Wartosc(7)}});

  stage({{"NUMER_DOK", Wartosc("FV/1")}, {"NAZWA_SKR", Wartosc("Alfa\r\nBeta")}, {"NAZWA_PEL", Wartosc("Alfa\nHandel\rSpółka")},
         {"NIP", Wartosc(" BRAK ")}, {"DATA", Wartosc(Data(2024, 3, 5))}, {"KWOTA", Wartosc(Liczba(100))}});
  stage({{"KOLUMNA", Wartosc(13)}});
  stage({});
  plan_->zakonczImportowanie(3);
  EXPECT_EQ(dialogi_.ostatni(), "Zaimportowano 1 dokument");
  EXPECT_EQ(ile("FROM IMPORT"), 3);
  EXPECT_EQ(ile("FROM IMPORT WHERE NAZWA_SKR={1} AND NAZWA_PEL={2} AND NIP={3}",
                {Wartosc("Alfa Beta"), Wartosc("Alfa Handel Spółka"), Wartosc("")}),
            1);
  EXPECT_EQ(ile("FROM IMPORT WHERE NIP={1}", {Wartosc("brak")}), 1);

  // Nothing counted: nothing tidied, and the notice says so.
  stage({});
  plan_->zakonczImportowanie(0);
  EXPECT_EQ(dialogi_.ostatni(), "Nie zaimportowano żadnego dokumentu");
}

NA_TRZECH_MAGAZYNACH(KoniecImportu);

}  // namespace

// The frame every import reader stands on: the row cycle and its count, a
// failure inside a row, and rates in percent placed by the rate table.
#include <gtest/gtest.h>

#include "ksiegi/import/readers/RamkaCzytnika.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;

class RamkaCzytnika_ : public FirmaTestowa {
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
  Wartosc pole(const char* n, const std::string& numer) {
    KontekstZbioru k;
    Wartosc w;
    if (XQL("FROM IMPORT WHERE NUMER_DOK={1}", {Wartosc(numer)})) w = FieldGet(n);
    XQLCLOSE();
    return w;
  }
  DialogiSkryptowe dialogi_;
  std::unique_ptr<PlanImportowania> plan_;
};

TEST_P(RamkaCzytnika_, CyklWierszaILicznik) {
  RamkaCzytnika r(*plan_);
  EXPECT_TRUE(r.wiersz("A/1", "Alfa", [&] { plan_->fieldPut("NUMER_DOK", Wartosc("A/1")); }));
  // A value the writer refuses: the row is not stored and not counted.
  EXPECT_FALSE(r.wiersz("A/2", "", [&] {
    plan_->fieldPut("NUMER_DOK", Wartosc("A/2"));
    plan_->fieldPut("KUP_P", Wartosc("dużo"));
  }));
  // A failure inside the row drops it whole and reaches the reader.
  EXPECT_THROW(r.wiersz("A/3", "", [&] {
    plan_->fieldPut("NUMER_DOK", Wartosc("A/3"));
    throw BladWykonania("zepsuty plik");
  }),
               BladWykonania);
  EXPECT_FALSE(plan_->wierszOtwarty());
  EXPECT_EQ(r.ile(), 1);
  EXPECT_EQ(ile("FROM IMPORT"), 1);
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Nie zaimportowano dokumentu A/2:\nWartość \"dużo\" pola KUP_P nie jest liczbą."});
}

TEST_P(RamkaCzytnika_, StawkaWProcentachWedlugTabeliStawek) {
  RamkaCzytnika r(*plan_);
  using R = RamkaCzytnika::RodzajStawki;
  const Data marzec(2024, 3, 5), grudzien2010(2010, 12, 1);
  bool nieznana = true;
  ASSERT_TRUE(r.wiersz("S/1", "", [&] {
    plan_->fieldPut("NUMER_DOK", Wartosc("S/1"));
    EXPECT_TRUE(r.kwotyStawki(L("23"), marzec, L("100"), L("23")));
    EXPECT_TRUE(r.kwotyStawki(L("23"), marzec, L("10"), L("2.30")));  // two lines of one rate add up
    EXPECT_TRUE(r.kwotyStawki(L("8"), marzec, L("50"), L("4")));
    EXPECT_TRUE(r.kwotyStawki(L("0"), marzec, L("7"), L("0")));
    EXPECT_TRUE(r.kwotyStawki(L("0"), marzec, L("5"), L("0"), R::Zwolniona));
    EXPECT_TRUE(r.kwotyStawki(L("0"), marzec, L("3"), L("0"), R::NiePodlega));
    nieznana = r.kwotyStawki(L("17"), marzec, L("999"), L("1"));
  }));
  EXPECT_FALSE(nieznana);
  const std::pair<const char*, const char*> oczekiwane[] = {{"NETTO22", "110"}, {"VAT22", "25.30"}, {"NETTO07", "50"}, {"VAT07", "4"},
                                                           {"NETTO0", "7"},     {"NETTOZWOL", "5"}, {"NETTO_NP", "3"}};
  for (auto [p, w] : oczekiwane) EXPECT_EQ(pole(p, "S/1").liczbaLub(Liczba(-1)), L(w)) << p;
  // The slot of a rate is the one it had on the document's date.
  ASSERT_TRUE(r.wiersz("S/2", "", [&] {
    plan_->fieldPut("NUMER_DOK", Wartosc("S/2"));
    EXPECT_TRUE(r.kwotyStawki(L("22"), grudzien2010, L("100"), L("22")));
  }));
  EXPECT_EQ(pole("NETTO22", "S/2").liczbaLub(Liczba(-1)), L("100"));
  EXPECT_EQ(r.ile(), 2);
}

NA_TRZECH_MAGAZYNACH(RamkaCzytnika_);
}  // namespace

// The filter of the staged documents' list: each criterion selects the same
// rows on both storages, typed values are values, and the stored criteria
// stay as the user chose them.
#include <gtest/gtest.h>

#include "ksiegi/import/PlanImportowania.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"

namespace {

// Stages three documents through the import plan, switches filter criteria on and compares the
// rows left in the plan's work area with the expected ones. SetUp opens the tables and fills them
// through stage(), so each test starts from the same three rows. widoczne() applies one criterion
// and walks the filtered list, while the second test calls the filter directly to check what it
// keeps in Filtr.
class FiltrImportu : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    plan_ = std::make_unique<PlanImportowania>();
    ASSERT_TRUE(plan_->otworzTabele());
    // The notes "100% zaliczki" here and "1000 zaliczki" in the next row differ so that a percent
    // sign taken as a wildcard would select both rows instead of one.
    stage("FV/1/2024", {{"MIES_KS", Wartosc(3)}, {"KOLUMNA", Wartosc(13)}, {"REJESTR", Wartosc(5)}, {"KONTO", Wartosc("401")},
                        {"NAZWA_SKR", Wartosc("Alfa")}, {"OPIS", Wartosc("ZAKUP paliwa")}, {"UWAGI", Wartosc("100% zaliczki")},
                        {"FORMA_P", Wartosc("przelew")}, {"DATA", Wartosc(Data(2024, 3, 5))}, {"TYP_FAKT", Wartosc(0)},
                        {"ZLY_DLUG", Wartosc(true)}, {"ROZL_TYP", Wartosc(2)}, {"OZN_VAT", Wartosc("WEW")}, {"GTU_02", Wartosc(true)}});
    stage("fv/2/2024", {{"MIES_KS", Wartosc(4)}, {"KOLUMNA", Wartosc(7)}, {"REJESTR", Wartosc(1)}, {"KONTO", Wartosc("700")},
                        {"NAZWA_SKR", Wartosc("Beta")}, {"OPIS", Wartosc("Sprzedaż usług")}, {"UWAGI", Wartosc("1000 zaliczki")},
                        {"FORMA_P", Wartosc("gotówka")}, {"DATA", Wartosc(Data(2024, 4, 1))}, {"TYP_FAKT", Wartosc(2)},
                        {"ROZL_TYP", Wartosc(1)}, {"OZN_VAT", Wartosc("FP")}, {"TP", Wartosc(true)}});
    // Many columns are left out on purpose: criterion 14 with false must also find a row where the
    // flag was never set. The date 31 March is the limit given to criteria 10 and 11, and both
    // must include it.
    stage("RK 3", {{"KONTO", Wartosc("411")}, {"REJESTR", Wartosc(0)}, {"DATA", Wartosc(Data(2024, 3, 31))}, {"NAZWA_SKR", Wartosc("Alfa")}});
  }
  void TearDown() override {
    // The plan goes before the base class tears down the company it works on; left to the member's
    // destructor, it would outlive that.
    plan_.reset();
    FirmaTestowa::TearDown();
  }
  void stage(const std::string& numer, std::initializer_list<std::pair<const char*, Wartosc>> pola) {
    ASSERT_TRUE(plan_->recAppend(numer, ""));
    plan_->fieldPut("NUMER_DOK", Wartosc(numer));
    for (auto& [n, w] : pola) plan_->fieldPut(n, w);
    ASSERT_TRUE(plan_->recUnlock(nullptr));
  }
  // The numbers of the rows the list shows under one criterion.
  std::string widoczne(int n, const Wartosc& w) {
    PlanImportowania::Flagi f{};
    // Starting from the stored values means those of earlier calls remain, but only the flag set
    // below makes one count.
    PlanImportowania::Wartosci v = plan_->Filtr;
    // Criteria are numbered from 1 and the arrays from 0, so criterion 7 is element 6.
    f[size_t(n - 1)] = true;
    v[size_t(n - 1)] = w;
    plan_->aktualizujFiltr(f, v);
    std::string numery;
    KontekstZbioru k;
    // The navigation calls below name no table, so the plan's work area must be selected first.
    plan_->WorkSpace->wybierz();
    for (DbGoTop(); !Eof(); DbSkip()) numery += (numery.empty() ? "" : ",") + RTrim(FieldGet("NUMER_DOK").tekst());
    return numery;
  }
  DialogiSkryptowe dialogi_;
  std::unique_ptr<PlanImportowania> plan_;
};

TEST_P(FiltrImportu, KazdeKryteriumWybieraSwojeWiersze) {
  struct {
    int n;
    Wartosc w;
    const char* wiersze;
  } przypadki[] = {
      {1, Wartosc(3), "FV/1/2024"},
      {2, Wartosc(7), "fv/2/2024"},
      {3, Wartosc(PoleRejestru::WszystkieZakupy), "FV/1/2024"},
      {3, Wartosc(PoleRejestru::Wszystkie), "FV/1/2024,fv/2/2024"},
      {4, Wartosc("700"), "fv/2/2024"},
      {4, Wartosc(0), "FV/1/2024,fv/2/2024,RK 3"},
      {5, Wartosc("4?1"), "FV/1/2024,RK 3"},
      {5, Wartosc("??0"), "fv/2/2024"},
      {5, Wartosc("???"), "FV/1/2024,fv/2/2024,RK 3"},
      {6, Wartosc(" Alfa "), "FV/1/2024,RK 3"},
      {7, Wartosc("zakup"), "FV/1/2024"},
      {8, Wartosc("100%"), "FV/1/2024"},
      {9, Wartosc("gotówka"), "fv/2/2024"},
      {10, Wartosc(Data(2024, 3, 31)), "fv/2/2024,RK 3"},
      {11, Wartosc(Data(2024, 3, 31)), "FV/1/2024,RK 3"},
      {12, Wartosc(2), "fv/2/2024"},
      {13, Wartosc("/2024"), "FV/1/2024,fv/2/2024"},
      {14, Wartosc(true), "FV/1/2024"},
      {14, Wartosc(false), "fv/2/2024,RK 3"},
      {15, Wartosc(2), "fv/2/2024"},
      {16, Wartosc("WEW"), "FV/1/2024"},
      {17, Wartosc("TP, NIEZNANE"), "fv/2/2024"},
      // A typed text is a value, never a part of the condition.
      {6, Wartosc("x' OR '1'='1"), ""},
      {13, Wartosc("%"), ""},
  };
  for (auto& p : przypadki) EXPECT_EQ(widoczne(p.n, p.w), p.wiersze) << "kryterium " << p.n << " " << p.w.opis();
}

TEST_P(FiltrImportu, BezKryteriowWszystkoAZapamietaneWartosciZostajaJakPodane) {
  PlanImportowania::Flagi f{};
  f[6] = true;  // criterion 7, the description
  // A copy of the stored set, not an empty one, so the default dates checked at the end pass
  // through unchanged.
  PlanImportowania::Wartosci v = plan_->Filtr;
  v[6] = Wartosc("  paliwa ");
  plan_->aktualizujFiltr(f, v);
  // Only "ZAKUP paliwa" matches, and only if the outer spaces are ignored in the search.
  EXPECT_EQ(plan_->WorkSpace->ileWierszy(), 1);
  EXPECT_EQ(plan_->Filtr[6], Wartosc("  paliwa "));
  // Applied again from what is stored, the same rows.
  plan_->aktualizujFiltr();
  EXPECT_EQ(plan_->WorkSpace->ileWierszy(), 1);
  EXPECT_EQ(plan_->Filtr[6], Wartosc("  paliwa "));
  plan_->aktualizujFiltr(PlanImportowania::Flagi{}, std::nullopt);
  EXPECT_EQ(plan_->WorkSpace->ileWierszy(), 3);
  // The dates default to the accounting month the window was made in.
  EXPECT_EQ(plan_->Filtr[9], Wartosc(Data(2024, 3, 1)));
  EXPECT_EQ(plan_->Filtr[10], Wartosc(Data(2024, 3, 31)));
}

NA_TRZECH_MAGAZYNACH(FiltrImportu);

}  // namespace

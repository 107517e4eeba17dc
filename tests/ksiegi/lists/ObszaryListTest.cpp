// The work areas of the list windows: a list that builds its register for a
// period, or opens its table itself, closes that area when it builds the next
// period and when it closes; an area it was handed stays open.
#include <gtest/gtest.h>

#include <set>

#include "platform/Rdzen.h"
#include "platform/kartoteki/Pojazdy.h"
#include "platform/rdzen/ZrodloObszaru.h"
#include "support/Bledy.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"

namespace {

class ObszaryList : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    rokFirmy(2024, {{"PKPIR", true}, {"VAT", true}});
    Pojazdy::zapisz({"WX 1", "Skoda Octavia", 3, ""});
  }
  // The numbers of the areas open now (the data layer numbers them from 1, the lowest free first).
  static std::set<int> otwarte() {
    std::set<int> w;
    for (int n = 1; n <= 256; ++n)
      if (KomunikatBledu([n] { AliasObszaru(n); }) == "(bez błędu)") w.insert(n);
    return w;
  }
  DialogiSkryptowe dialogi_;
};

TEST_P(ObszaryList, OknoZamykaSwojeObszary) {
  const Wartosc kwiecien[] = {Wartosc(4)}, maj[] = {Wartosc(5)};
  const struct {
    const char* klasa;
    const char* okres;  // the message that builds another period; empty: the list has one table
  } przypadki[] = {
      {"PlanKsiazki", "Filtruj"},
      {"PlanKgw", "filtruj"},
      {"PlanNajmu", "filtruj"},
      {"PlanRyczaltu", "Filtruj"},
      {"PlanUlgiNaZleDlugi", "Filtruj"},
      {"PlanKasowyPIT", "Filtruj"},
      {"PlanEwidencjiVATSprzedazy", "filtruj"},
      {"PlanEwidencjiVatZakupow", "filtruj"},
      {"PlanEwidencjiVatOss", "filtruj"},
      {"PlanRejestru", "filtruj"},
      {"PlanKosztowPojazdow", "Filtruj"},
      {"PlanWyposazenia", ""},
      {"PlanDziennika", ""},
      {"PlanWpisow", ""},
      {"PlanDuplikatow", ""},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.klasa);
    const std::set<int> przed = otwarte();
    auto p = std::dynamic_pointer_cast<Plan>(KlasaONazwie(c.klasa).nowy());
    ASSERT_TRUE(p);
    const std::set<int> poOtwarciu = otwarte();
    EXPECT_GT(poOtwarciu.size(), przed.size());
    if (*c.okres) {
      // The year's register of the VAT list is built again without a month.
      const bool rok = std::string_view(c.klasa) == "PlanRejestru";
      p->wyslij(c.okres, rok ? Argumenty() : Argumenty(kwiecien));
      const size_t jeden = otwarte().size();
      p->wyslij(c.okres, rok ? Argumenty() : Argumenty(maj));
      EXPECT_EQ(otwarte().size(), jeden);
    }
    p->destroy();
    EXPECT_EQ(otwarte(), przed);
    // Closed twice (as the desktop may): nothing else is closed.
    p->destroy();
    EXPECT_EQ(otwarte(), przed);
  }
}

// An area the caller opened and handed to a list is the caller's: the list leaves it open.
TEST_P(ObszaryList, ObszarWywolujacegoZostaje) {
  const int obszar = OTWORZZBIOR("WYPOSAZ");
  auto p = std::make_shared<Plan>();
  ASSERT_TRUE(p->Init({400, 300}, "Wyposażenie", std::make_shared<ZrodloObszaru>(obszar)));
  p->destroy();
  EXPECT_EQ(KomunikatBledu([&] { AliasObszaru(obszar); }), "(bez błędu)");
  ZamknijZbior(obszar);
}

NA_TRZECH_MAGAZYNACH(ObszaryList);

}  // namespace

// The bad-debt relief's rules without a company.
#include <gtest/gtest.h>

#include "ksiegi/registers/UlgaNaZleDlugi.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;

// A lump-sum relief entry shared out among the partners by their shares of
// the booking month (ustawa o zryczałtowanym podatku dochodowym, art. 8
// ust. 2), rate by rate, each part to ten places: 60 % and 40 % of 1000 are
// 600 and 400; 12,3456789 % of 0,07 is 0,00864197523, so 0,0086419752, and
// 87,6543211 % of it 0,06135802477, so 0,0613580248; shares adding up to
// 99,99 % leave 0,000001 of 0,01 unallotted; one partner counted takes their
// share alone.
TEST(PrzydzialUlgiRyczaltu, CzesciWspolnikowZTablicy) {
  struct Przypadek {
    const char* opis;
    std::vector<const char*> wartosci, udzialy, stawki;
    const char* razem;
  };
  const Przypadek przypadki[] = {
      {"dwaj wspólnicy", {"1000.00", "0", "0"}, {"60", "40"}, {"1000", "0", "0"}, "1000"},
      {"dziesięć miejsc", {"0", "0.07"}, {"12.3456789", "87.6543211"}, {"0", "0.0700000000"}, "0.07"},
      {"udziały poniżej całości", {"0.01"}, {"33.33", "33.33", "33.33"}, {"0.009999"}, "0.009999"},
      {"jeden wspólnik z dwóch stawek", {"1000.00", "0", "250.50"}, {"40"}, {"400", "0", "100.20"}, "500.20"},
      {"korekta na minus", {"-1230.00"}, {"50", "50"}, {"-1230"}, "-1230"},
      {"bez wspólników", {"100.00", "23.00"}, {}, {"0", "0"}, "0"},
  };
  auto liczby = [](const std::vector<const char*>& t) {
    std::vector<Liczba> w;
    for (const char* x : t) w.push_back(L(x));
    return w;
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    const PrzydzialUlgiRyczaltu w = przydzialUlgiRyczaltu(liczby(p.wartosci), liczby(p.udzialy));
    EXPECT_EQ(w.stawki, liczby(p.stawki));
    EXPECT_EQ(w.razem, L(p.razem));
  }
}

}  // namespace

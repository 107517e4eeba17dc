#include <gtest/gtest.h>

#include "platform/runtime/ZapisKwot.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;

// The three forms of one amount: each rounds to the grosz half away from
// zero first, and a sum that rounds to zero carries no minus sign.
struct Forma {
  const char* wej;
  const char* kwota;
  const char* czytelna;
  const char* zPrzecinkiem;
};

TEST(ZapisKwot, FormyTabela) {
  const Forma przypadki[] = {
      {"0", "0.00", "0,00", "0,00"},
      {"230000", "230000.00", "230 000,00", "230000,00"},
      {"1234567.8", "1234567.80", "1 234 567,80", "1234567,80"},
      {"100.005", "100.01", "100,01", "100,01"},
      {"-100.005", "-100.01", "-100,01", "-100,01"},
      {"-1234.5", "-1234.50", "-1 234,50", "-1234,50"},
      {"-0.004", "0.00", "0,00", "0,00"},
      {"999.995", "1000.00", "1 000,00", "1000,00"},
      {"12.3449", "12.34", "12,34", "12,34"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.wej);
    EXPECT_EQ(ZapisKwot::kwota(L(p.wej)), p.kwota);
    EXPECT_EQ(ZapisKwot::kwotaCzytelna(L(p.wej)), p.czytelna);
    EXPECT_EQ(ZapisKwot::kwotaZPrzecinkiem(L(p.wej)), p.zPrzecinkiem);
  }
}
}  // namespace

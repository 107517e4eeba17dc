// The three forms of a Polish noun after a count, the teens and the
// twenties being where a plain "2 to 4" rule goes wrong.
#include <gtest/gtest.h>

#include "platform/funkcje/Odmiana.h"

TEST(Odmiana, FormaRzeczownikaPoLiczbie) {
  const struct {
    long long n;
    const char* forma;
  } przypadki[] = {
      {0, "faktur"},   {1, "fakturę"},  {2, "faktury"},  {4, "faktury"},  {5, "faktur"},   {11, "faktur"},
      {12, "faktur"},  {14, "faktur"},  {21, "faktur"},  {22, "faktury"}, {24, "faktury"}, {25, "faktur"},
      {101, "faktur"}, {102, "faktury"}, {112, "faktur"}, {1000, "faktur"}, {-3, "faktury"},
  };
  for (const auto& p : przypadki) EXPECT_EQ(OdmianaLiczebnika(p.n, "fakturę", "faktury", "faktur"), p.forma) << p.n;
}

// The three forms of a Polish noun after a count, the teens and the
// twenties being where a plain "2 to 4" rule goes wrong.
#include <gtest/gtest.h>

#include "platform/funkcje/Odmiana.h"
#include "platform/host/KontekstHosta.h"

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

// A month's name in the case a sentence puts it in: "za kwiecień",
// "z kwietnia", "w kwietniu"; one owner for every window and printout.
TEST(Odmiana, MiesiacWPrzypadku) {
  const struct {
    int m;
    const char *mianownik, *dopelniacz, *miejscownik;
  } przypadki[] = {
      {1, "styczeń", "stycznia", "styczniu"},         {2, "luty", "lutego", "lutym"},
      {4, "kwiecień", "kwietnia", "kwietniu"},        {6, "czerwiec", "czerwca", "czerwcu"},
      {9, "wrzesień", "września", "wrześniu"},        {10, "październik", "października", "październiku"},
      {11, "listopad", "listopada", "listopadzie"},   {12, "grudzień", "grudnia", "grudniu"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.m);
    EXPECT_EQ(MiesiacWPrzypadku(p.m), p.mianownik);
    EXPECT_EQ(MiesiacWPrzypadku(p.m, Przypadek::Dopelniacz), p.dopelniacz);
    EXPECT_EQ(MiesiacWPrzypadku(p.m, Przypadek::Miejscownik), p.miejscownik);
  }
  EXPECT_EQ(MiesiacWPrzypadku(0), "");
  EXPECT_EQ(MiesiacWPrzypadku(13, Przypadek::Dopelniacz), "");
}

/*
 * Checks the date type and its helper functions against fixed calendar values: month, quarter and
 * year ends, arithmetic, text forms and the program's clock. The empty date runs through the cases
 * as a value of its own, given back by helpers for an impossible month and by parsers for
 * unreadable text, whereas the constructor throws. The last test replaces the shared clock and has
 * to put it back.
 */
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "support/ZegarTestowy.h"

namespace {
TEST(Data, KonceMiesiecyILataPrzestepne) {
  // The February rows cover the leap year rule: 2024 divides by 4, 1900 divides by 100 but not by
  // 400, and 2000 divides by 400.
  struct P {
    int rok, mies;
    const char* pierwszy;
    const char* ostatni;
  } przypadki[] = {{2024, 2, "20240201", "20240229"}, {2023, 2, "20230201", "20230228"}, {1900, 2, "19000201", "19000228"},
                   {2000, 2, "20000201", "20000229"}, {2026, 12, "20261201", "20261231"}, {2026, 4, "20260401", "20260430"}};
  for (const auto& p : przypadki) {
    EXPECT_EQ(PIERWSZYDZIENMIESIACA(p.rok, p.mies).dtos(), p.pierwszy);
    EXPECT_EQ(OSTATNIDZIENMIESIACA(p.rok, p.mies).dtos(), p.ostatni);
  }
  EXPECT_EQ(PIERWSZYDZIENROKU(2026).dtos(), "20260101");
  EXPECT_EQ(OSTATNIDZIENROKU(2026).dtos(), "20261231");
}

TEST(Data, Kwartaly) {
  // The leading 0 fills index 0 so that the month number can be used as the index.
  const int oczekiwane[] = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(KwartalMiesiaca(m), oczekiwane[m]);
  EXPECT_EQ(Data(2026, 11, 30).kwartal(), 4);
  EXPECT_EQ(KwartalMiesiaca(13), 0);
}

TEST(Data, KwartalyIDatyZCzesci) {
  struct {
    int miesiac;
    Data pierwszy, ostatni;
  } p[] = {{1, Data(2024, 1, 1), Data(2024, 3, 31)}, {5, Data(2024, 4, 1), Data(2024, 6, 30)}, {12, Data(2024, 10, 1), Data(2024, 12, 31)},
           {0, Data(), Data()}};
  for (auto& c : p) {
    EXPECT_EQ(PIERWSZYDZIENKWARTALU(2024, c.miesiac), c.pierwszy) << c.miesiac;
    EXPECT_EQ(OSTATNIDZIENKWARTALU(2024, c.miesiac), c.ostatni) << c.miesiac;
  }
  // A day past the end of the month is cut to its last day, but a month out of range gives the
  // empty date.
  EXPECT_EQ(GOTOWADATA(2024, 2, 31), Data(2024, 2, 29));
  EXPECT_EQ(GOTOWADATA(2024, 13, 1), Data());
}

TEST(Data, ArytmetykaIPorownania) {
  Data d(2024, 2, 28);
  EXPECT_EQ((d + 1).dtos(), "20240229");
  EXPECT_EQ((d + 2).dtos(), "20240301");
  EXPECT_EQ(Data(2027, 1, 1) - Data(2026, 12, 31), 1);
  EXPECT_EQ((Data(2026, 1, 1) - 1).dtos(), "20251231");
  EXPECT_EQ(Data(2026, 1, 31).dodajMiesiace(1).dtos(), "20260228");
  // The day is limited to the target month's length, so 31 March goes back to 29 February and not
  // into March again.
  EXPECT_EQ(Data(2024, 3, 31).dodajMiesiace(-1).dtos(), "20240229");
  EXPECT_EQ(Data(2026, 12, 12).dzienTygodniaIso(), 6);  // Saturday
  EXPECT_LT(Data(), Data(1900, 1, 1));
  EXPECT_TRUE(Data().pusta());
  // Adding days to the empty date keeps it empty; it doesn't count from some hidden starting day.
  EXPECT_TRUE((Data() + 5).pusta());
}

TEST(Data, FormyTekstowe) {
  Data d(2026, 3, 9);
  EXPECT_EQ(d.dtos(), "20260309");
  EXPECT_EQ(d.dtoc(), "09.03.2026");
  EXPECT_EQ(d.iso(), "2026-03-09");
  EXPECT_EQ(Data::stod("20260309"), d);
  EXPECT_EQ(Data::ctod("09.03.2026"), d);
  EXPECT_EQ(Data::zIso("2026-03-09T10:00:00"), d);
  EXPECT_EQ(Data().dtos(), "        ");
  EXPECT_EQ(Data().dtoc(), "  .  .    ");
  // In turn: a day February lacks, seven digits, letters, the blank form that dtos itself writes,
  // and no text.
  for (const char* zle : {"20260230", "2026030", "abcdefgh", "        ", ""}) EXPECT_TRUE(Data::stod(zle).pusta()) << zle;
  EXPECT_TRUE(Data::ctod("31.04.2026").pusta());
  EXPECT_THROW(Data(2026, 2, 29), BladWykonania);
}

// The program's clock is the one the host context was given; without one, the system's.
TEST(Data, ZegarPodanyKontekstowiHosta) {
  UstawZegar(Data(2026, 5, 15), "08:30:00");
  EXPECT_EQ(Zegar::dzis(), Data(2026, 5, 15));
  EXPECT_EQ(Zegar::czas(), "08:30:00");
  PrzywrocZegar();
  // Only a lower bound can be checked, since the system's date changes from run to run.
  EXPECT_GE(Zegar::dzis().rok(), 2024);
}
}  // namespace

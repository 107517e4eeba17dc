// The bad-debt relief's rules without a company.
#include <gtest/gtest.h>

#include "ksiegi/registers/UlgaNaZleDlugi.h"
#include "ksiegi/registers/UlgaNaZleDlugiTermin.h"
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

// A debt is deemed unrecoverable when not paid within 90 days from the day its
// due date passed (art. 89a ust. 1a ustawy o VAT): the days run from the day
// after it, so a debt due on 10.01.2024 has its 90th day on 09.04.2024 (21
// days of January, 29 of February, 31 of March, 9 of April). The correction
// goes to the settlement for the period of that day, not an earlier one, and
// in it from that day on (art. 89a ust. 3). The creditor's relief lapses 3
// years from the end of the invoice's year in VAT (art. 89a ust. 2 pkt 5),
// 2 in income tax (art. 26i ustawy o PIT); the debtor's does not.
TEST(TerminUlgiNaZleDlugi, DziewiecdziesiatyDzienOkresIPrzedawnienie) {
  using O = OdmowaUlgiNaZleDlugi;
  struct Przypadek {
    const char* opis;
    WnioskowanaUlgaNaZleDlugi w;
    O odmowa;
    Data pierwszyDzien, koniec;
  };
  const Data t(2024, 1, 10), p(2024, 4, 9);
  const Przypadek przypadki[] = {
      {"bez terminu płatności", {.rokOkresu = 2024, .miesiacOkresu = 4, .korekta = Data(2024, 4, 30)}, O::BezTerminu, Data(), Data()},
      {"miesiąc przed 90. dniem", {.termin = t, .rokOkresu = 2024, .miesiacOkresu = 3, .korekta = Data(2024, 3, 31)}, O::ZaWczesnyOkres, p,
       Data()},
      {"miesiąc 90. dnia, dzień przed nim", {.termin = t, .rokOkresu = 2024, .miesiacOkresu = 4, .korekta = Data(2024, 4, 8)},
       O::ZaWczesnyDzien, p, Data()},
      {"90. dzień", {.termin = t, .rokOkresu = 2024, .miesiacOkresu = 4, .korekta = p}, O::Brak, p, Data()},
      {"sam okres 90. dnia", {.termin = t, .rokOkresu = 2024, .miesiacOkresu = 4}, O::Brak, p, Data()},
      {"sam okres przed nim", {.termin = t, .rokOkresu = 2024, .miesiacOkresu = 3}, O::ZaWczesnyOkres, p, Data()},
      {"przez koniec roku", {.termin = Data(2024, 11, 15), .rokOkresu = 2025, .miesiacOkresu = 1}, O::ZaWczesnyOkres, Data(2025, 2, 13),
       Data()},
      {"w roku przestępnym 29 lutego", {.termin = Data(2023, 12, 1), .rokOkresu = 2024, .miesiacOkresu = 2, .korekta = Data(2024, 2, 29)},
       O::Brak, Data(2024, 2, 29), Data()},
      {"VAT: ostatni dzień trzech lat",
       {.termin = Data(2021, 5, 19), .rokOkresu = 2024, .miesiacOkresu = 12, .korekta = Data(2024, 12, 31), .wystawienie = Data(2021, 5, 5),
        .lataPrzedawnienia = 3},
       O::Brak, Data(2021, 8, 17), Data(2024, 12, 31)},
      {"VAT: po trzech latach",
       {.termin = Data(2021, 5, 19), .rokOkresu = 2025, .miesiacOkresu = 1, .korekta = Data(2025, 1, 2), .wystawienie = Data(2021, 5, 5),
        .lataPrzedawnienia = 3},
       O::Przedawniona, Data(2021, 8, 17), Data(2024, 12, 31)},
      {"PIT: po dwóch latach",
       {.termin = Data(2022, 6, 15), .rokOkresu = 2025, .miesiacOkresu = 1, .korekta = Data(2025, 1, 10), .wystawienie = Data(2022, 6, 1),
        .lataPrzedawnienia = 2},
       O::Przedawniona, Data(2022, 9, 13), Data(2024, 12, 31)},
      {"dłużnik: bez przedawnienia",
       {.termin = Data(2022, 6, 15), .rokOkresu = 2030, .miesiacOkresu = 1, .korekta = Data(2030, 1, 10), .wystawienie = Data(2022, 6, 1)},
       O::Brak, Data(2022, 9, 13), Data()},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.opis);
    const TerminUlgiNaZleDlugi r = terminUlgiNaZleDlugi(c.w);
    EXPECT_EQ(r.odmowa, c.odmowa);
    EXPECT_EQ(r.dozwolona(), c.odmowa == O::Brak);
    EXPECT_EQ(r.pierwszyDzien, c.pierwszyDzien);
    EXPECT_EQ(r.koniec, c.koniec);
  }
  EXPECT_EQ(pierwszaDataUlgiNaZleDlugi(t), p);
  EXPECT_EQ(pierwszaDataUlgiNaZleDlugi(Data()), Data());
}

}  // namespace

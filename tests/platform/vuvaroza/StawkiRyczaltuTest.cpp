/*
 * Checks the flat-rate tax rates listed for a year and the conversions between a rate's position
 * in that list and its integer code, first by direct calls and then by name through the expression
 * evaluator. The second test installs a rate source of its own, which later calls share, so it
 * clears that source at the end.
 */
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/Vuvaroza.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;

std::vector<std::string> tekstyStawek(const std::vector<Liczba>& l) {
  std::vector<std::string> w;
  for (const auto& x : l) w.push_back(x.tekst());
  return w;
}

TEST(StawkiRyczaltu, ListaUstawowaPozycjeIKody) {
  EXPECT_EQ(tekstyStawek(StawkiRyczaltu::PobierzStawki(2024)),
            (std::vector<std::string>{"17", "15", "14", "12.5", "12", "10", "8.5", "5.5", "3", "2"}));
  // Art. 12 ust. 1 of each year: 20 % until 2020, then 17 % and 15 % (act of
  // 28 November 2020), 2 % throughout.
  struct Rok {
    int rok;
    std::vector<std::string> stawki;
  } lata[] = {{2019, {"20", "17", "10", "8.5", "5.5", "3", "2"}},
              {2020, {"20", "17", "10", "8.5", "5.5", "3", "2"}},
              {2021, {"17", "15", "10", "8.5", "5.5", "3", "2"}},
              {2022, {"17", "15", "14", "12.5", "12", "10", "8.5", "5.5", "3", "2"}}};
  for (const auto& r : lata) EXPECT_EQ(tekstyStawek(StawkiRyczaltu::ustawowe(r.rok)), r.stawki) << r.rok;

  // Position and code convert into each other over the whole list.
  for (int p = 1; p <= 10; ++p) {
    int kod = StawkiRyczaltu::STAWKARYCZALTUCOMBODOBAZA(p, 2024);
    // A code is the rate times ten, so the lowest rate here, 2 %, gives 20 and stays above 16.
    EXPECT_GT(kod, 16) << p;  // never a book column
    EXPECT_EQ(StawkiRyczaltu::STAWKARYCZALTUBAZADOCOMBO(kod, 2024), p);
  }
  EXPECT_EQ(StawkiRyczaltu::STAWKARYCZALTUCOMBODOBAZA(7, 2024), 85);
  // Positions count from 1; those just outside the ten entries give 0 instead of an error.
  EXPECT_EQ(StawkiRyczaltu::STAWKARYCZALTUCOMBODOBAZA(0, 2024), 0);
  EXPECT_EQ(StawkiRyczaltu::STAWKARYCZALTUCOMBODOBAZA(11, 2024), 0);
  EXPECT_EQ(StawkiRyczaltu::STAWKARYCZALTUBAZADOCOMBO(85, 2021), 4);  // a code keeps its rate across years
  EXPECT_EQ(StawkiRyczaltu::STAWKARYCZALTUBAZADOCOMBO(125, 2021), 0);
  // Code 20 means 2 %, the seventh entry of 2020; the 20 % rate would be code 200.
  EXPECT_EQ(StawkiRyczaltu::STAWKARYCZALTUBAZADOCOMBO(20, 2020), 7);
  EXPECT_EQ(StawkiRyczaltu::STAWKARYCZALTUBAZADOCOMBO(8, 2024), 0);

  auto lista = StawkiRyczaltu::PobierzStawki(2024);
  EXPECT_EQ(StawkiRyczaltu::STAWKARYCZALTUFORMATUJ(85, lista), "8,5%");
  EXPECT_EQ(StawkiRyczaltu::STAWKARYCZALTUFORMATUJ(170, lista), "17%");
  EXPECT_EQ(StawkiRyczaltu::STAWKARYCZALTUFORMATUJ(200, lista), "");

  auto s = StawkiRyczaltu::POBIERZSTRUKTURERYCZALTU(2024);
  ASSERT_EQ(s.size(), 9u);
  EXPECT_EQ(s.front(), (std::pair<std::string, int>{"STAWKAR1", 1}));
  EXPECT_EQ(s.back(), (std::pair<std::string, int>{"STAWKAR9", 1}));
}

class StawkiFirmy : public ZrodloStawekRyczaltu {
 public:
  // The rates are not in descending order, so the checks below show that positions follow the
  // source: 12.5 is second, 3 is third.
  std::vector<Liczba> stawki(int) override { return {L("8.5"), L("12.5"), L("3")}; }
};

TEST(StawkiRyczaltu, StawkiFirmyPoNazwieIPrzezReferencje) {
  StawkiRyczaltu::ustawZrodlo(std::make_shared<StawkiFirmy>());
  Wartosc tablica = Wartosc::nowaTablica();
  // The array is filled through this copy and read back through tablica; the call itself returns
  // the count.
  const Wartosc args[] = {tablica};
  EXPECT_EQ(WywolajFunkcje("PobierzStawki", args).liczba(), L("3"));
  ASSERT_EQ(tablica.tablica().size(), 3u);
  EXPECT_EQ(tablica[2].liczba(), L("12.5"));
  EXPECT_EQ(ObliczTekst("STAWKARYCZALTUBAZADOCOMBO(125)").liczba(), L("2"));
  EXPECT_EQ(ObliczTekst("STAWKARYCZALTUCOMBODOBAZA(3)").liczba(), L("30"));
  EXPECT_EQ(ObliczTekst("LEN(POBIERZSTRUKTURERYCZALTU())").liczba(), L("3"));
  EXPECT_EQ(ObliczTekst("STAWKARYCZALTUFORMATUJ(125)").tekst(), "12,5%");
  StawkiRyczaltu::ustawZrodlo(nullptr);
}

}  // namespace

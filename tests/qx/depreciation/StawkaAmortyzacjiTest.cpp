// The method and rate a card may give, group by group of the classification,
// each case worked from ustawa o PIT: land not depreciated (art. 22c pkt 1),
// the list's rate raised as art. 22i ust. 2 allows the group (buildings and
// structures 1.2 or 1.4, machines, devices and means of transport 1.4 but
// not marine vessels, machines and devices of groups 4 and 6 and kinds 801
// and 803 2.0), an
// individual rate unraised within art. 22j ust. 1 (groups 3-6 and 8: 24, 36
// or 60 months by the value of 25 000 / 50 000 zł; means of transport 30
// months; buildings 10 years, kiosks and kinds 103 and 109 3 years), the
// degressive method (art. 22k ust. 1).
#include <gtest/gtest.h>

#include "qx/depreciation/StawkaAmortyzacji.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;

const std::string kGrunty =
    "Grunty i prawo wieczystego użytkowania gruntów (grupa 0 Klasyfikacji) nie podlegają amortyzacji (art. 22c pkt 1 ustawy o PIT): środka "
    "trwałego o symbolu KŚT ";
const std::string kBudynki =
    "1,2 dla budynków i budowli używanych w warunkach pogorszonych (art. 22i ust. 2 pkt 1 lit. a ustawy o PIT); 1,4 dla budynków i budowli "
    "używanych w złych warunkach (art. 22i ust. 2 pkt 1 lit. b ustawy o PIT).";
const std::string kMaszyny =
    "1,4 dla maszyn, urządzeń i środków transportu używanych bardziej intensywnie niż przeciętnie lub wymagających szczególnej sprawności "
    "technicznej (art. 22i ust. 2 pkt 2 ustawy o PIT)";
const std::string kPostep = "2 dla maszyn i urządzeń poddanych szybkiemu postępowi technicznemu (art. 22i ust. 2 pkt 3 ustawy o PIT)";

TEST(StawkaAmortyzacji, KazdaGrupaKlasyfikacji) {
  struct Przypadek {
    const char* kst;
    const char* wykaz;
    const char* wartosc;
    int metoda;  // 0 none, 1 straight-line, 2 degressive, 3 one-off
    const char* stawka;
    const char* wspolczynnik;
    std::string blad;  // empty: allowed
    PoleStawki pole = PoleStawki::Stawka;
  };
  const Przypadek przypadki[] = {
      // Group 0: land, and the perpetual usufruct classified with it, by no method.
      {"031", "0", "100000", 1, "2.5", "1", kGrunty + "031 nie amortyzuje się. Wybierz metodę amortyzacji „Brak”.", PoleStawki::Metoda},
      {"031", "0", "100000", 0, "0", "0", ""},
      {"031", "0", "5000", 3, "100", "1", kGrunty + "031 nie amortyzuje się. Wybierz metodę amortyzacji „Brak”.", PoleStawki::Metoda},
      {"020", "0", "50000", 2, "2.5", "2", kGrunty + "020 nie amortyzuje się. Wybierz metodę amortyzacji „Brak”.", PoleStawki::Metoda},
      // Wicker plantations (kind 010) have the list's 10 %, not raised.
      {"010", "10", "20000", 1, "10", "1", ""},
      {"010", "10", "20000", 1, "10", "1.4",
       "Stawka amortyzacji 10% ze współczynnikiem 1,4 (14%) przekracza stawkę z Wykazu (10%) dla symbolu KŚT 010, jedyną w grupie 0, a grunty i "
       "prawo wieczystego użytkowania gruntów (grupa 0 Klasyfikacji) nie podlegają amortyzacji (art. 22c pkt 1 ustawy o PIT)."},
      // Group 1: 2.5 % × 1.2 = 3 %, × 1.4 = 3.5 %; 1.5 is no coefficient of the act; individually 10 years, 10 %.
      {"101", "2.5", "500000", 1, "2.5", "1.2", ""},
      {"101", "2.5", "500000", 1, "2.5", "1.4", ""},
      {"101", "2.5", "500000", 1, "2.5", "1.5",
       "Współczynnik 1,5 przekracza najwyższy, o jaki wolno podwyższyć stawkę z Wykazu środka trwałego o symbolu KŚT 101: " + kBudynki,
       PoleStawki::Wspolczynnik},
      {"101", "2.5", "500000", 1, "10", "1", ""},
      {"101", "2.5", "500000", 1, "12", "1",
       "Stawka amortyzacji 12% przekracza stawkę z Wykazu (2,5%) podwyższoną współczynnikiem do 1,4 dla budynków i budowli używanych w złych "
       "warunkach, czyli 3,5% (art. 22i ust. 2 pkt 1 lit. b ustawy o PIT) oraz najwyższą stawkę indywidualną 10% środka trwałego o symbolu KŚT "
       "101 i wartości początkowej 500 000,00 zł: okres amortyzacji nie może być krótszy niż 120 miesięcy (art. 22j ust. 1 ustawy o PIT)."},
      // Kind 103 (trade and service buildings): 3 years, 1200/36 = 33.33 %.
      {"103", "10", "40000", 1, "33.33", "1", ""},
      {"103", "10", "40000", 1, "34", "1",
       "Stawka amortyzacji 34% przekracza stawkę z Wykazu (10%) podwyższoną współczynnikiem do 1,4 dla budynków i budowli używanych w złych "
       "warunkach, czyli 14% (art. 22i ust. 2 pkt 1 lit. b ustawy o PIT) oraz najwyższą stawkę indywidualną 33,33% środka trwałego o symbolu "
       "KŚT 103 i wartości początkowej 40 000,00 zł: okres amortyzacji nie może być krótszy niż 36 miesięcy (art. 22j ust. 1 ustawy o PIT)."},
      // Group 2: structures as buildings, 4.5 % × 1.4 = 6.3 %.
      {"2", "4.5", "200000", 1, "4.5", "1.4", ""},
      {"2", "4.5", "200000", 1, "4.5", "2",
       "Współczynnik 2 przekracza najwyższy, o jaki wolno podwyższyć stawkę z Wykazu środka trwałego o symbolu KŚT 2: " + kBudynki,
       PoleStawki::Wspolczynnik},
      // Group 3: machines, 1.4 only; above 50 000 zł 60 months, 20 %.
      {"3", "7", "100000", 1, "7", "1.4", ""},
      {"3", "7", "100000", 1, "7", "2",
       "Współczynnik 2 przekracza najwyższy, o jaki wolno podwyższyć stawkę z Wykazu środka trwałego o symbolu KŚT 3: " + kMaszyny + ".",
       PoleStawki::Wspolczynnik},
      {"3", "7", "100000", 1, "20", "1", ""},
      {"3", "7", "100000", 1, "21", "1",
       "Stawka amortyzacji 21% przekracza stawkę z Wykazu (7%) podwyższoną współczynnikiem do 1,4 dla maszyn, urządzeń i środków transportu "
       "używanych bardziej intensywnie niż przeciętnie lub wymagających szczególnej sprawności technicznej, czyli 9,8% (art. 22i ust. 2 pkt 2 "
       "ustawy o PIT) oraz najwyższą stawkę indywidualną 20% środka trwałego o symbolu KŚT 3 i wartości początkowej 100 000,00 zł: okres "
       "amortyzacji nie może być krótszy niż 60 miesięcy (art. 22j ust. 1 ustawy o PIT)."},
      // Group 4: 30 % × 2.0 = 60 %.
      {"491", "30", "6000", 1, "30", "2", ""},
      {"491", "30", "6000", 1, "30", "2.1",
       "Współczynnik 2,1 przekracza najwyższy, o jaki wolno podwyższyć stawkę z Wykazu środka trwałego o symbolu KŚT 491: " + kMaszyny + "; " +
           kPostep + ".",
       PoleStawki::Wspolczynnik},
      // Group 5 is not among those of art. 22i ust. 2 pkt 3 ("grupy 4 i 6 oraz rodzaju 801 i 803"): 14 % × 1.4 = 19.6 %; the individual
      // rate of 80 000 zł (60 months) is 20 %, so 25 % is refused and 2.0 too.
      {"500", "14", "80000", 1, "14", "1.4", ""},
      {"500", "14", "80000", 1, "20", "1", ""},
      {"500", "14", "80000", 1, "14", "2",
       "Współczynnik 2 przekracza najwyższy, o jaki wolno podwyższyć stawkę z Wykazu środka trwałego o symbolu KŚT 500: " + kMaszyny + ".",
       PoleStawki::Wspolczynnik},
      {"500", "14", "80000", 1, "25", "1",
       "Stawka amortyzacji 25% przekracza stawkę z Wykazu (14%) podwyższoną współczynnikiem do 1,4 dla maszyn, urządzeń i środków transportu "
       "używanych bardziej intensywnie niż przeciętnie lub wymagających szczególnej sprawności technicznej, czyli 19,6% (art. 22i ust. 2 pkt 2 "
       "ustawy o PIT) oraz najwyższą stawkę indywidualną 20% środka trwałego o symbolu KŚT 500 i wartości początkowej 80 000,00 zł: okres "
       "amortyzacji nie może być krótszy niż 60 miesięcy (art. 22j ust. 1 ustawy o PIT)."},
      // Group 6: up to 25 000 zł 24 months, 50 %.
      {"6", "10", "20000", 1, "50", "1", ""},
      {"6", "10", "20000", 1, "51", "1",
       "Stawka amortyzacji 51% przekracza stawkę z Wykazu (10%) podwyższoną współczynnikiem do 2 dla maszyn i urządzeń poddanych szybkiemu "
       "postępowi technicznemu, czyli 20% (art. 22i ust. 2 pkt 3 ustawy o PIT) oraz najwyższą stawkę indywidualną 50% środka trwałego o "
       "symbolu KŚT 6 i wartości początkowej 20 000,00 zł: okres amortyzacji nie może być krótszy niż 24 miesiące (art. 22j ust. 1 ustawy o "
       "PIT)."},
      // Group 7: 1.4; 30 months, 40 %; marine vessels are not raised.
      {"741", "20", "80000", 1, "20", "1.4", ""},
      {"741", "20", "80000", 1, "20", "2",
       "Współczynnik 2 przekracza najwyższy, o jaki wolno podwyższyć stawkę z Wykazu środka trwałego o symbolu KŚT 741: " + kMaszyny + ".",
       PoleStawki::Wspolczynnik},
      {"741", "20", "80000", 1, "40", "1", ""},
      {"770", "7", "900000", 1, "7", "1.4",
       "Stawki z Wykazu dla środka trwałego o symbolu KŚT 770 nie podwyższa się współczynnikiem (art. 22i ust. 2 ustawy o PIT), podano 1,4.",
       PoleStawki::Wspolczynnik},
      // Group 8: kinds 801 and 803 14 % × 2.0; the rest of the group, kiosks and huts among it, × 1.4.
      {"801", "14", "10000", 1, "14", "2", ""},
      {"803", "14", "10000", 1, "14", "2.5",
       "Współczynnik 2,5 przekracza najwyższy, o jaki wolno podwyższyć stawkę z Wykazu środka trwałego o symbolu KŚT 803: " + kMaszyny + "; " +
           kPostep + ".",
       PoleStawki::Wspolczynnik},
      {"806", "14", "10000", 1, "14", "2",
       "Współczynnik 2 przekracza najwyższy, o jaki wolno podwyższyć stawkę z Wykazu środka trwałego o symbolu KŚT 806: " + kMaszyny + ".",
       PoleStawki::Wspolczynnik},
      // Group 9: livestock, the list's 20 % alone.
      {"9", "20", "5000", 1, "20", "1", ""},
      {"9", "20", "5000", 1, "20", "1.2",
       "Stawki z Wykazu dla środka trwałego o symbolu KŚT 9 nie podwyższa się współczynnikiem (art. 22i ust. 2 ustawy o PIT), podano 1,2.",
       PoleStawki::Wspolczynnik},
      {"9", "20", "5000", 1, "30", "1",
       "Stawka amortyzacji 30% przekracza stawkę z Wykazu (20%), a stawki indywidualnej dla środka trwałego o symbolu KŚT 9 ustawa nie "
       "przewiduje (art. 22j ust. 1 ustawy o PIT)."},
      // Neither the list nor art. 22j: nothing to allow a rate by.
      {"95", "0", "5000", 1, "20", "1",
       "Wykaz stawek amortyzacyjnych zapisany w programie nie podaje stawki dla symbolu KŚT 95, a stawki indywidualnej ustawa dla niego nie "
       "przewiduje (art. 22j ust. 1 ustawy o PIT): nie ma stawki, do której można porównać podaną. Wybierz symbol KŚT, dla którego Wykaz "
       "podaje stawkę."},
      // Degressive: groups 3-6 and 8 and transport but passenger cars, at most × 2.0.
      {"741", "20", "80000", 2, "20", "2",
       "Metody degresywnej nie stosuje się do środka trwałego o symbolu KŚT 741: dotyczy ona tylko grup 3–6 i 8 Klasyfikacji oraz środków "
       "transportu, z wyjątkiem samochodów osobowych (art. 22k ust. 1 ustawy o PIT). Wybierz metodę liniową.",
       PoleStawki::Metoda},
      {"742", "20", "120000", 2, "20", "2", ""},
      {"491", "30", "6000", 2, "30", "3", "Współczynnik metody degresywnej nie może być wyższy niż 2,0 (art. 22k ust. 1 ustawy o PIT), podano 3.",
       PoleStawki::Wspolczynnik},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.kst) + " " + p.stawka + " × " + p.wspolczynnik);
    const OcenaStawki o = ocenStawkeAmortyzacji(
        {.kst = p.kst, .wykaz = L(p.wykaz), .wartoscPoczatkowa = L(p.wartosc), .metoda = p.metoda, .stawka = L(p.stawka), .wspolczynnik = L(p.wspolczynnik)});
    EXPECT_EQ(o.blad, p.blad);
    if (!p.blad.empty()) EXPECT_EQ(o.pole, p.pole);
  }
}
}  // namespace

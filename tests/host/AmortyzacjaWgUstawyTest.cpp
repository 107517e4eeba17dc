// A year of depreciation through the command line, as a bookkeeper runs it,
// each figure worked by hand from the act (ustawa o PIT; the articles quoted
// by the rows): the write-offs of each method, frequency and kind of asset,
// their tax-cost part, a liquidation in the month, the year's sums, the
// second run refused, the reversal and the run again giving the same tables,
// and the next year's opening balance going on from them.
#include <gtest/gtest.h>

#include <cctype>

#include <map>
#include <sstream>

#include "platform/Runtime.h"
#include "platform/runtime/Zegar.h"
#include "support/DialogiSkryptowe.h"
#include "support/FolderTymczasowy.h"
#include "support/UruchomienieHosta.h"
#include "support/ZegarTestowy.h"

namespace {
using wsparcie::Wynik;
using wsparcie::uruchom;

struct Srodek {
  std::string nr;
  bool bo;  // an opening balance of 1 January 2026 for an asset put into use in December 2025
  std::vector<std::string> pola;
};

// The assets and what the act makes of them. BO: put into use on 15 December
// 2025, written off from January; OT: put into use in 2026.
std::vector<Srodek> srodki() {
  auto karta = [](const std::string& nr, const std::string& kst, const std::string& wp, const std::string& stawka) {
    return std::vector<std::string>{"Numer inwentarzowy=" + nr, "Symbol klasyfikacji=" + kst, "Nazwa=Środek " + nr, "Dostawca=ABC",
                                    "Nr dokumentu nabycia=FV " + nr, "Wartość początkowa=" + wp, "Stawka amortyzacji=" + stawka};
  };
  auto bo = [&](const std::string& nr, const std::string& kst, const std::string& wp, const std::string& stawka,
                std::vector<std::string> dalej = {}) {
    std::vector<std::string> p = {"Data dokumentu=01.01.2026", "Data nabycia=10.12.2025", "Data przyjęcia do użytkowania=15.12.2025"};
    for (auto& x : karta(nr, kst, wp, stawka)) p.push_back(x);
    for (auto& x : dalej) p.push_back(x);
    return Srodek{nr, true, p};
  };
  auto ot = [&](const std::string& nr, const std::string& kst, const std::string& wp, const std::string& stawka, const std::string& dzien,
                std::vector<std::string> dalej = {}) {
    std::vector<std::string> p = {"Data dokumentu=" + dzien, "Data nabycia=" + dzien, "Data przyjęcia do użytkowania=" + dzien};
    for (auto& x : karta(nr, kst, wp, stawka)) p.push_back(x);
    for (auto& x : dalej) p.push_back(x);
    return Srodek{nr, false, p};
  };
  return {
      ot("L/1", "491", "12000", "10", "12.03.2026"),
      bo("L/2", "491", "50000", "40"),
      bo("L/3", "491", "10000", "14"),
      bo("D/1", "491", "12000", "20", {"Współczynnik przeliczeniowy=2", "Metoda amortyzacji=Degresywna"}),
      bo("K/1", "491", "12000", "10", {"Częstotliwość odpisu=kwartalna"}),
      bo("R/1", "491", "12000", "10", {"Częstotliwość odpisu=roczna"}),
      bo("S/1", "741", "200000", "20", {"Sam. osobowy > 20 000 EUR=tak"}),
      ot("S/2", "741", "200000", "20", "10.02.2026", {"Sam. osobowy > 20 000 EUR=tak"}),
      ot("S/3", "741", "200000", "20", "10.02.2026", {"Sam. osobowy > 20 000 EUR=tak", "Rodzaj samochodu=spalinowy poniżej 50 g CO2/km"}),
      ot("S/4", "741", "300000", "20", "10.02.2026", {"Sam. osobowy > 20 000 EUR=tak", "Rodzaj samochodu=elektryczny"}),
      bo("P/1", "803", "24000", "20", {"Niepełny odpis do KUP=tak", "% do KUP=75"}),
      bo("Z/1", "803", "12000", "20"),
      bo("Z/2", "803", "24000", "20", {"Amortyzacja sezonowa=tak", "Miesiące sezonu=5,6,7,8,9"}),
      bo("Z/3", "803", "24000", "20", {"Amortyzacja sezonowa=tak", "Miesiące sezonu=5,6,7,8,9", "Odpis sezonowy=w skali roku"}),
      ot("J/1", "491", "10000", "10", "12.03.2026", {"Metoda amortyzacji=Jednorazowa"}),
  };
}

struct Odpis {
  const char* nr;
  int miesiac;
  const char* odpis;   // as the run lists it
  const char* koszty;  // the statement's tax-cost part; nullptr: not checked
};

// Each row worked from the article its comment quotes.
const Odpis kOdpisy[] = {
    // Art. 22h ust. 1 pkt 1: "odpisów amortyzacyjnych dokonuje się ... począwszy od pierwszego miesiąca następującego
    // po miesiącu, w którym ten środek ... wprowadzono do ewidencji"; art. 22i ust. 1: 10 % a year of 12 000 zł.
    {"L/1", 3, "0,00", nullptr},
    {"L/1", 4, "100,00", "100,00"},
    {"L/1", 12, "100,00", nullptr},
    // Art. 22i ust. 1 and art. 22h ust. 4 ("w równych ratach co miesiąc"): 40 % of 50 000 zł is 20 000 zł a year;
    // eleven instalments of 1 666,67 leave 1 666,63 for December. 14 % of 10 000 zł: 1 400 zł, December 116,63.
    {"L/2", 1, "1 666,67", nullptr},
    {"L/2", 11, "1 666,67", nullptr},
    {"L/2", 12, "1 666,63", nullptr},
    {"L/3", 1, "116,67", nullptr},
    {"L/3", 12, "116,63", nullptr},
    // Art. 22k ust. 1: the rate raised by a coefficient not above 2,0 on the value less the write-offs, 12 000 × 40 %.
    {"D/1", 1, "400,00", nullptr},
    {"D/1", 12, "400,00", nullptr},
    // Art. 22h ust. 4: "w równych ratach co kwartał albo jednorazowo na koniec roku podatkowego".
    {"K/1", 1, "0,00", nullptr},
    {"K/1", 3, "300,00", nullptr},
    {"K/1", 12, "300,00", nullptr},
    {"R/1", 11, "0,00", nullptr},
    {"R/1", 12, "1 200,00", nullptr},
    // Art. 23 ust. 1 pkt 4: write-offs are no cost "w części ustalonej od wartości samochodu przewyższającej" the limit:
    // 150 000 zł for a car entered before 2026 (lit. b in that wording); for one entered from 2026 100 000 zł from
    // 50 g CO2/km (lit. c), 150 000 zł below (lit. b), 225 000 zł electric (lit. a). 20 % of 200 000 zł a month is
    // 3 333,33: 2 500,00 of it (150/200), 1 666,67 (100/200); 5 000,00 of an electric car of 300 000 zł, 3 750,00.
    {"S/1", 1, "3 333,33", "2 500,00"},
    {"S/2", 3, "3 333,33", "1 666,67"},
    {"S/3", 3, "3 333,33", "2 500,00"},
    {"S/4", 3, "5 000,00", "3 750,00"},
    // The share of the write-off kept on the card for the part of the asset used for the business: 75 % of 400,00.
    {"P/1", 1, "400,00", "300,00"},
    // Art. 22h ust. 1 pkt 1: up to the month "w którym ... zbyto", that month included; sold on 20 May.
    {"Z/1", 5, "200,00", nullptr},
    {"Z/1", 6, "0,00", nullptr},
    // Art. 22h ust. 1 pkt 3: "od używanych sezonowo środków trwałych ... odpisów amortyzacyjnych dokonuje się w okresie
    // ich wykorzystywania; w tym przypadku wysokość odpisu miesięcznego ustala się przez podzielenie rocznej kwoty
    // odpisów amortyzacyjnych przez liczbę miesięcy w sezonie albo przez 12 miesięcy w roku": 4 800 zł a year over
    // five months, 960,00, or over twelve, 400,00, both only in May to September.
    {"Z/2", 4, "0,00", nullptr},
    {"Z/2", 5, "960,00", nullptr},
    {"Z/2", 9, "960,00", nullptr},
    {"Z/2", 10, "0,00", nullptr},
    {"Z/3", 5, "400,00", nullptr},
    {"Z/3", 9, "400,00", nullptr},
    {"Z/3", 10, "0,00", nullptr},
    // Art. 22f ust. 3 with art. 22d ust. 1: a value not above 10 000 zł written off at once "w miesiącu oddania do
    // używania lub w miesiącu następnym".
    {"J/1", 3, "10 000,00", nullptr},
    {"J/1", 4, "0,00", nullptr},
};

// The write-off of an asset as the run lists it ("0,00" when it lists none).
std::string zListy(const std::string& lista, const std::string& nr) {
  std::istringstream in(lista);
  for (std::string l; std::getline(in, l);)
    if (l.size() > 62 && AllTrim(l.substr(0, 20)) == nr) return AllTrim(l.substr(62));
  return "0,00";
}

// The tax-cost part of an asset in the month's statement: its column ends
// where its caption, right-aligned, ends in the heading.
std::string kosztyZZestawienia(const std::string& zestawienie, const std::string& nr) {
  std::istringstream in(zestawienie);
  const std::string kolumna = "Odpis do KUP";
  size_t koniec = std::string::npos;
  for (std::string l; std::getline(in, l);) {
    if (size_t n = l.find(kolumna); n != std::string::npos) koniec = n + kolumna.size();
    if (koniec != std::string::npos && l.size() >= koniec && AllTrim(l.substr(0, 12)) == nr)
      return AllTrim(l.substr(koniec - kolumna.size(), kolumna.size()));
  }
  return "";
}

// The method's rate as the act allows it, on every way an asset comes in:
// the card ("srodek dodaj"), the acceptance document OT and the opening
// balance BO ("srodek przyjmij"). Degressive (art. 22k ust. 1): groups 3-6
// and 8 and the means of transport, not passenger cars (741), the list's rate
// raised by at most 2.0, so a building (101, 2.5 % × 3.0, 37 500 zł a year of
// 500 000 zł) is refused, a computer (491, 30 % × 2.0 of 6 000 zł) takes
// 3 600 zł a year, 300.00 a month, and a lorry (742, 20 % × 2.0 of
// 120 000 zł) 48 000 zł a year, 4 000.00 a month. Straight-line: the list's rate raised by at most
// 1.4 for buildings and means of transport, 2.0 for machines of groups 4, 6
// and 8 (art. 22i ust. 2), or an individual rate of a used asset within the
// shortest period of art. 22j ust. 1: a computer of 6 000 zł 24 months (50 %),
// one of 30 000 zł 36 months (33.33 %), a car 30 months (40 %), a building
// 10 years (10 %). Group 5 is not among the machines of pkt 3 (groups 4, 6
// and 8): KŚT 500 of 80 000 zł has 14 % × 1.4 = 19.6 % or individually 20 %,
// 80 000 zł × 20 % / 12 = 1 333,33 a month, and 25 % is refused. Land (KŚT 031) is not depreciated (art. 22c pkt 1).
// About 5 s: twenty-three commands.
TEST(HostAmortyzacja, MetodaIStawkaWGranicachUstawy) {
  FolderTymczasowy f;
  const std::string k = (f / "firma").string();
  ASSERT_EQ(uruchom({"nowa-firma", "--katalog", k, "--nazwa", "Test", "--opodatkowanie", "ksiega", "--vat", "miesiecznie", "--rok", "2025",
                     "--miesiac", "3"})
                .kod,
            0);
  struct Przypadek {
    const char* kst;
    const char* metoda;
    const char* stawka;
    const char* wspolczynnik;
    const char* wartosc;
    const char* wynik;  // the monthly write-off, or the message
  };
  const std::string karta = "Nie zapisano karty środka trwałego. ";
  const Przypadek przypadki[] = {
      {"101", "Degresywna", "2.5", "3", "500000",
       "Metody degresywnej nie stosuje się do środka trwałego o symbolu KŚT 101: dotyczy ona tylko grup 3–6 i 8 Klasyfikacji oraz środków "
       "transportu, z wyjątkiem samochodów osobowych (art. 22k ust. 1 ustawy o PIT). Wybierz metodę liniową (pole „Metoda amortyzacji”)."},
      {"741", "Degresywna", "20", "2", "80000",
       "Metody degresywnej nie stosuje się do środka trwałego o symbolu KŚT 741: dotyczy ona tylko grup 3–6 i 8 Klasyfikacji oraz środków "
       "transportu, z wyjątkiem samochodów osobowych (art. 22k ust. 1 ustawy o PIT). Wybierz metodę liniową (pole „Metoda amortyzacji”)."},
      {"742", "Degresywna", "20", "2", "120000", "4 000,00"},
      {"491", "Degresywna", "30", "3", "6000", "Współczynnik metody degresywnej nie może być wyższy niż 2,0 (art. 22k ust. 1 ustawy o PIT), podano 3 (pole „Współczynnik przeliczeniowy”)."},
      {"491", "Degresywna", "40", "2", "6000",
       "Stawka amortyzacji 40% ze współczynnikiem 2 (80%) przekracza stawkę z Wykazu (30% dla symbolu KŚT 491) podwyższoną współczynnikiem "
       "2,0, czyli 60% (art. 22k ust. 1 ustawy o PIT) (pole „Stawka amortyzacji”)."},
      {"491", "Degresywna", "30", "2", "6000", "300,00"},
      {"491", "Liniowa", "70", "1", "6000",
       "Stawka amortyzacji 70% przekracza stawkę z Wykazu (30%) podwyższoną współczynnikiem do 2 dla maszyn i urządzeń poddanych szybkiemu postępowi technicznemu, czyli 60% "
       "(art. 22i ust. 2 pkt 3 ustawy o PIT) "
       "oraz najwyższą stawkę indywidualną 50% środka trwałego o symbolu KŚT 491 i wartości początkowej 6 000,00 zł: okres amortyzacji nie "
       "może być krótszy niż 24 miesiące (art. 22j ust. 1 ustawy o PIT) (pole „Stawka amortyzacji”)."},
      {"491", "Liniowa", "60", "1", "6000", "300,00"},
      {"491", "Liniowa", "30", "2", "6000", "300,00"},
      {"491", "Liniowa", "33.33", "2", "30000",
       "Stawka amortyzacji 33,33% ze współczynnikiem 2 (66,66%) przekracza stawkę z Wykazu (30%) podwyższoną współczynnikiem do 2 dla maszyn "
       "i urządzeń poddanych szybkiemu postępowi technicznemu, czyli 60% (art. 22i ust. 2 pkt 3 ustawy o PIT) oraz najwyższą stawkę indywidualną 33,33% środka trwałego o symbolu KŚT 491 i wartości "
       "początkowej 30 000,00 zł: okres amortyzacji nie może być krótszy niż 36 miesięcy (art. 22j ust. 1 ustawy o PIT) (pole „Stawka amortyzacji”)."},
      {"741", "Liniowa", "40", "1", "80000", "2 666,67"},
      {"741", "Liniowa", "45", "1", "80000",
       "Stawka amortyzacji 45% przekracza stawkę z Wykazu (20%) podwyższoną współczynnikiem do 1,4 dla maszyn, urządzeń i środków transportu używanych "
       "bardziej intensywnie niż przeciętnie lub wymagających szczególnej sprawności technicznej, czyli 28% (art. 22i ust. 2 pkt 2 ustawy o PIT) "
       "oraz najwyższą stawkę indywidualną 40% środka trwałego o symbolu KŚT 741 i wartości początkowej 80 000,00 zł: okres amortyzacji nie "
       "może być krótszy niż 30 miesięcy (art. 22j ust. 1 ustawy o PIT) (pole „Stawka amortyzacji”)."},
      {"101", "Liniowa", "2.5", "1.4", "500000", "1 458,33"},
      {"101", "Liniowa", "10", "1", "500000", "4 166,67"},
      {"101", "Liniowa", "12", "1", "500000",
       "Stawka amortyzacji 12% przekracza stawkę z Wykazu (2,5%) podwyższoną współczynnikiem do 1,4 dla budynków i budowli używanych w złych warunkach, "
       "czyli 3,5% (art. 22i ust. 2 pkt 1 lit. b ustawy o PIT) "
       "oraz najwyższą stawkę indywidualną 10% środka trwałego o symbolu KŚT 101 i wartości początkowej 500 000,00 zł: okres amortyzacji nie "
       "może być krótszy niż 120 miesięcy (art. 22j ust. 1 ustawy o PIT) (pole „Stawka amortyzacji”)."},
      {"031", "Liniowa", "2.5", "1", "100000",
       "Grunty i prawo wieczystego użytkowania gruntów (grupa 0 Klasyfikacji) nie podlegają amortyzacji (art. 22c pkt 1 ustawy o PIT): środka "
       "trwałego o symbolu KŚT 031 nie amortyzuje się. Wybierz metodę amortyzacji „Brak” (pole „Metoda amortyzacji”)."},
      {"500", "Liniowa", "20", "1", "80000", "1 333,33"},
      {"500", "Liniowa", "25", "1", "80000",
       "Stawka amortyzacji 25% przekracza stawkę z Wykazu (14%) podwyższoną współczynnikiem do 1,4 dla maszyn, urządzeń i środków transportu używanych "
       "bardziej intensywnie niż przeciętnie lub wymagających szczególnej sprawności technicznej, czyli 19,6% (art. 22i ust. 2 pkt 2 ustawy o PIT) "
       "oraz najwyższą stawkę indywidualną 20% środka trwałego o symbolu KŚT 500 i wartości początkowej 80 000,00 zł: okres amortyzacji nie "
       "może być krótszy niż 60 miesięcy (art. 22j ust. 1 ustawy o PIT) (pole „Stawka amortyzacji”)."},
      {"9", "Liniowa", "30", "1", "5000",
       "Stawka amortyzacji 30% przekracza stawkę z Wykazu (20%), a stawki indywidualnej dla środka trwałego o symbolu KŚT 9 ustawa nie "
       "przewiduje (art. 22j ust. 1 ustawy o PIT) (pole „Stawka amortyzacji”)."},
  };
  int n = 0;
  for (const auto& p : przypadki) {
    const std::string nr = "S/" + std::to_string(++n);
    SCOPED_TRACE(nr);
    Wynik w = uruchom({"srodek", "dodaj", "--katalog", k, "Numer inwentarzowy=" + nr, std::string("Symbol klasyfikacji=") + p.kst, "Nazwa=Środek",
                       "Nr dokumentu nabycia=FV " + nr, "Data przyjęcia do użytkowania=12.03.2025", std::string("Wartość początkowa=") + p.wartosc,
                       std::string("Metoda amortyzacji=") + p.metoda, std::string("Stawka amortyzacji=") + p.stawka,
                       std::string("Współczynnik przeliczeniowy=") + p.wspolczynnik});
    // A write-off is an amount ("2 666,67"); anything else the message.
    if (std::isdigit(static_cast<unsigned char>(p.wynik[0])) && std::string(p.wynik).find(',') != std::string::npos) {
      ASSERT_EQ(w.kod, 0) << w.err;
      EXPECT_TRUE(w.out.ends_with(std::string(", miesięczny odpis ") + p.wynik + ".\n")) << w.out;
    } else {
      EXPECT_EQ(w.kod, 1);
      EXPECT_EQ(w.err, karta + p.wynik + "\n");
      EXPECT_EQ(uruchom({"srodek", "pokaz", "--katalog", k, nr}).kod, 1);
    }
  }
  // The acceptance document and the opening balance check the same.
  const std::vector<std::string> budynek = {"Symbol klasyfikacji=101", "Nazwa=Hala", "Dostawca=ABC", "Nr dokumentu nabycia=FV 9",
                                            "Wartość początkowa=500000", "Stawka amortyzacji=2.5", "Współczynnik przeliczeniowy=3",
                                            "Metoda amortyzacji=Degresywna"};
  const std::string degresywna = "Metody degresywnej nie stosuje się do środka trwałego o symbolu KŚT 101: dotyczy ona tylko grup 3–6 i 8 "
                                 "Klasyfikacji oraz środków transportu, z wyjątkiem samochodów osobowych (art. 22k ust. 1 ustawy o PIT). "
                                 "Wybierz metodę liniową (pole „Metoda amortyzacji”).\n";
  std::vector<std::string> a = {"srodek", "przyjmij", "--katalog", k, "Numer inwentarzowy=B/1", "Data nabycia=10.03.2025",
                                "Data przyjęcia do użytkowania=12.03.2025"};
  a.insert(a.end(), budynek.begin(), budynek.end());
  Wynik w = uruchom(a);
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Nie zapisano dokumentu OT. " + degresywna);
  a = {"srodek", "przyjmij", "--katalog", k, "--bo", "Numer inwentarzowy=B/2", "Data dokumentu=01.01.2025", "Data nabycia=10.12.2024",
       "Data przyjęcia do użytkowania=15.12.2024"};
  a.insert(a.end(), budynek.begin(), budynek.end());
  w = uruchom(a);
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Nie zapisano dokumentu BO. " + degresywna);
  // Land is taken over with no depreciation, and refused with a rate.
  for (const char* stawka : {"2.5", "0"}) {
    SCOPED_TRACE(stawka);
    std::vector<std::string> a = {"srodek", "przyjmij", "--katalog", k, std::string("Numer inwentarzowy=G/") + stawka, "Data nabycia=10.03.2025",
                                  "Data przyjęcia do użytkowania=12.03.2025", "Symbol klasyfikacji=031", "Nazwa=Działka", "Dostawca=ABC",
                                  "Nr dokumentu nabycia=AN 1", "Wartość początkowa=100000"};
    if (stawka[0] == '0') a.push_back("Metoda amortyzacji=Brak");
    else a.insert(a.end(), {"Metoda amortyzacji=Liniowa", std::string("Stawka amortyzacji=") + stawka});
    w = uruchom(a);
    if (stawka[0] == '0') {
      EXPECT_EQ(w.kod, 0) << w.err;
    } else {
      EXPECT_EQ(w.kod, 1);
      EXPECT_EQ(w.err, "Nie zapisano dokumentu OT. Grunty i prawo wieczystego użytkowania gruntów (grupa 0 Klasyfikacji) nie podlegają amortyzacji "
                       "(art. 22c pkt 1 ustawy o PIT): środka trwałego o symbolu KŚT 031 nie amortyzuje się. Wybierz metodę amortyzacji „Brak” "
                       "(pole „Metoda amortyzacji”).\n");
    }
  }
}

// A passenger car's card takes its limit (art. 23 ust. 1 pkt 4 ustawy o PIT):
// one of 250 000 zł put into use in 2026 is above the 100 000 zł of a
// combustion car from 50 g CO2/km, so without the box it is refused rather
// than written off in full as a cost; with the box it is taken, and so is an
// electric one within its 225 000 zł or a car of 90 000 zł. "Niepełny odpis
// do KUP" promises a part below the whole (art. 22f ust. 4): ticked with its
// default 100 % it is refused, with 75 % taken.
TEST(HostAmortyzacja, SamochodBezLimituINiepelnyOdpisBezProcentu) {
  FolderTymczasowy f;
  const std::string k = (f / "firma").string();
  ASSERT_EQ(uruchom({"nowa-firma", "--katalog", k, "--nazwa", "Test", "--opodatkowanie", "ksiega", "--vat", "miesiecznie", "--rok", "2026",
                     "--miesiac", "3"})
                .kod,
            0);
  const std::string karta = "Nie zapisano karty środka trwałego. ";
  const std::string limit =
      "Samochód osobowy (symbol KŚT 741) o wartości początkowej 250 000,00 zł przekracza limit 100 000,00 zł, do którego jego odpisy "
      "amortyzacyjne są kosztem uzyskania przychodu (art. 23 ust. 1 pkt 4 ustawy o PIT). Zaznacz „Sam. osobowy > 20 000 EUR” i wybierz "
      "rodzaj samochodu: jego limit ustali część odpisu zaliczaną do kosztów.";
  const std::string kup =
      "Przy niepełnym odpisie do KUP podaj część odpisu zaliczaną do kosztów uzyskania przychodu, mniejszą niż 100% (pole „% do KUP”, "
      "art. 22f ust. 4 ustawy o PIT), albo usuń zaznaczenie „Niepełny odpis do KUP”.";
  struct Przypadek {
    const char* kst;
    const char* wartosc;
    std::vector<std::string> pola;
    std::string blad;  // empty: saved
  } const przypadki[] = {
      {"741", "250000", {}, limit},
      {"741", "250000", {"Sam. osobowy > 20 000 EUR=tak"}, ""},
      {"741", "200000", {"Sam. osobowy > 20 000 EUR=tak", "Rodzaj samochodu=elektryczny"}, ""},
      {"741", "90000", {}, ""},
      {"491", "6000", {"Niepełny odpis do KUP=tak"}, kup},
      {"491", "6000", {"Niepełny odpis do KUP=tak", "% do KUP=75"}, ""},
  };
  int n = 0;
  for (const auto& p : przypadki) {
    const std::string nr = "C/" + std::to_string(++n);
    SCOPED_TRACE(nr);
    std::vector<std::string> a = {"srodek", "dodaj", "--katalog", k, "Numer inwentarzowy=" + nr, std::string("Symbol klasyfikacji=") + p.kst,
                                  "Nazwa=Środek", "Nr dokumentu nabycia=FV " + nr, "Data przyjęcia do użytkowania=12.03.2026",
                                  std::string("Wartość początkowa=") + p.wartosc, "Stawka amortyzacji=20"};
    a.insert(a.end(), p.pola.begin(), p.pola.end());
    Wynik w = uruchom(a);
    if (p.blad.empty()) {
      EXPECT_EQ(w.kod, 0) << w.err;
    } else {
      EXPECT_EQ(w.kod, 1);
      EXPECT_EQ(w.err, karta + p.blad + "\n");
      EXPECT_EQ(uruchom({"srodek", "pokaz", "--katalog", k, nr}).kod, 1);
    }
  }
}

// About 7 s: twelve runs of fifteen assets with their statements, a reversal and the next year.
TEST(HostAmortyzacja, RokWedlugUstawy) {
  FolderTymczasowy f;
  const std::string k = (f / "firma").string();
  // A book's company: its write-offs are tax costs, some of them in part.
  ASSERT_EQ(uruchom({"nowa-firma", "--katalog", k, "--nazwa", "Test", "--rok", "2026", "--miesiac", "1", "--opodatkowanie", "ksiega", "--vat",
                     "miesiecznie"})
                .kod,
            0);
  auto polecenie = [&](std::vector<std::string> a) {
    a.insert(a.begin() + (a[0] == "okres" ? 1 : 2), {"--katalog", k, "--rok", "2026"});
    return uruchom(a);
  };
  std::map<std::string, std::string> przyjecia;
  for (const auto& s : srodki()) {
    std::vector<std::string> a = {"srodek", "przyjmij"};
    if (s.bo) a.push_back("--bo");
    a.insert(a.end(), s.pola.begin(), s.pola.end());
    Wynik w = polecenie(a);
    ASSERT_EQ(w.kod, 0) << s.nr << ": " << w.err;
    przyjecia[s.nr] = w.out;
  }
  // The acceptance tells the card's monthly write-off and, apart, the part of it that is a cost.
  const std::map<std::string, std::string> potwierdzenia = {
      {"L/1", ", miesięczny odpis 100,00.\n"},
      {"S/1", ", miesięczny odpis 3 333,33, miesięczny odpis w koszty 2 500,00.\n"},
      {"S/2", ", miesięczny odpis 3 333,33, miesięczny odpis w koszty 1 666,67.\n"},
      {"P/1", ", miesięczny odpis 400,00, miesięczny odpis w koszty 300,00.\n"},
  };
  for (const auto& [nr, koniec] : potwierdzenia) EXPECT_TRUE(przyjecia[nr].ends_with(koniec)) << przyjecia[nr];
  // The card as accepted: its whole value still to be written off.
  EXPECT_NE(polecenie({"srodek", "pokaz", "L/1"}).out.find("Wartość inw.:                     12000,00\n"), std::string::npos);

  std::map<int, std::string> listy, zestawienia;
  for (int m = 1; m <= 12; ++m) {
    if (m == 5) {
      Wynik w = polecenie({"srodki", "likwiduj", "Z/1", "--tak", "Data dokumentu=20.05.2026", "Przyczyna=zbycie",
                           "Numer dokumentu likwidacji=FV 7/05"});
      ASSERT_EQ(w.kod, 0) << w.err;
    }
    Wynik w = polecenie({"amortyzacja", "nalicz", "--miesiac", std::to_string(m)});
    ASSERT_EQ(w.kod, 0) << m << ": " << w.err;
    listy[m] = w.out;
    if (m != 4) continue;
    // January to April run: the annual table tells the run months from the forecast, which the year's sum holds.
    const std::string t = polecenie({"srodki", "tabela-roczna"}).out;
    EXPECT_NE(t.find("\nNaliczono amortyzację za styczeń–kwiecień; odpis w roku obejmuje prognozę na maj–grudzień.\n"), std::string::npos) << t;
    EXPECT_NE(t.find("116,67       0,00       0,00       0,00       0,00       0,00       0,00       0,00       0,00       466,68       933,32     1 400,00\n"),
              std::string::npos)
        << t;
  }
  for (const auto& o : kOdpisy) {
    EXPECT_EQ(zListy(listy[o.miesiac], o.nr), o.odpis) << o.nr << " " << o.miesiac;
    if (!o.koszty) continue;
    if (!zestawienia.count(o.miesiac)) zestawienia[o.miesiac] = polecenie({"srodki", "zestawienie", "--miesiac", std::to_string(o.miesiac)}).out;
    EXPECT_EQ(kosztyZZestawienia(zestawienia[o.miesiac], o.nr), o.koszty) << o.nr << " " << o.miesiac;
  }
  // A year's write-offs are its annual amount (art. 22i ust. 1), two fifths of a seasonal one on the year's scale.
  const std::map<std::string, std::string> roczne = {{"L/2", "20000.00"}, {"L/3", "1400.00"}, {"Z/2", "4800.00"}, {"Z/3", "2000.00"}};
  for (const auto& [nr, suma] : roczne) {
    Liczba s;
    for (auto& [m, l] : listy) s += Liczba::z(StrTran(StrTran(zListy(l, nr), " ", ""), ",", "."));
    EXPECT_EQ(s.format(2, false, '.'), suma) << nr;
  }

  // December again is refused; back to before November and on again: the same lists and table.
  Wynik w = polecenie({"amortyzacja", "nalicz", "--miesiac", "12"});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Amortyzacja za grudzień 2026 r. została już naliczona.\n");
  const std::string tabela = polecenie({"srodki", "tabela-roczna"}).out;
  ASSERT_EQ(polecenie({"amortyzacja", "cofnij", "--miesiac", "11"}).kod, 0);
  for (int m : {11, 12}) EXPECT_EQ(polecenie({"amortyzacja", "nalicz", "--miesiac", std::to_string(m)}).out, listy[m]) << m;
  EXPECT_EQ(polecenie({"srodki", "tabela-roczna"}).out, tabela);

  // The next year goes on from the year's sums: 2027's opening balance, January's run.
  UstawZegar(Data(2026, 12, 3));
  DialogiSkryptowe d;
  d.odpowiedz(true).odpowiedz(false);
  w = uruchom({"okres", "--katalog", k, "--rok", "2026"}, "nacisnij \"Załóż nowy rok\"\n");
  PrzywrocZegar();
  ASSERT_EQ(w.kod, 0) << w.err;
  w = polecenie({"srodki", "bilans-otwarcia", "--tak"});
  ASSERT_EQ(w.kod, 0) << w.err;
  w = uruchom({"amortyzacja", "nalicz", "--katalog", k, "--rok", "2027", "--miesiac", "1"});
  ASSERT_EQ(w.kod, 0) << w.err;
  // 50 000 − 20 000 left: still 1 666,67 a month. Degressive: (12 000 − 4 800) × 40 % = 2 880 zł a year is above
  // the straight line's 2 400 zł (art. 22k ust. 1), so 240,00 a month. Sold in 2026: not carried over.
  EXPECT_EQ(zListy(w.out, "L/2"), "1 666,67");
  EXPECT_EQ(zListy(w.out, "D/1"), "240,00");
  EXPECT_EQ(zListy(w.out, "Z/1"), "0,00");
}

// A passenger car of 200 000 zł, above the 150 000 zł limit (art. 23 ust. 1
// pkt 4 ustawy o PIT), put into use on 10.01.2025 at 20 % and sold on
// 20.11.2025: nine write-offs of 3 333,33 from February (2 500,00 a cost each,
// 150/200), and November's, the last, balancing the year's schedule to
// 3 333,36 (2 500,02 a cost); 25 000,02 in all. The LT leaves 166 666,67 after
// that write-off, as the history shows; the cost of the sale is the limit's
// share of it (art. 23 ust. 5c), 125 000,0025, held to what the limit leaves
// after the write-offs counted as costs: 150 000 − 25 000,02 = 124 999,98, so
// that the two together are the limit, not 150 000,05.
TEST(HostAmortyzacja, SamochodPowyzejLimituSprzedanyDoGrosza) {
  FolderTymczasowy f;
  const std::string k = (f / "firma").string();
  ASSERT_EQ(uruchom({"nowa-firma", "--katalog", k, "--nazwa", "Test", "--opodatkowanie", "ksiega", "--vat", "nie", "--rok", "2025",
                     "--miesiac", "1"})
                .kod,
            0);
  auto polecenie = [&](std::vector<std::string> a) {
    a.insert(a.begin() + (a[0] == "okres" ? 1 : 2), {"--katalog", k, "--rok", "2025"});
    return uruchom(a);
  };
  ASSERT_EQ(uruchom({"dodaj-kontrahenta", "--katalog", k, "--nazwa", "ABC", "--nip", "7010001453"}).kod, 0);
  Wynik w = polecenie({"srodek", "przyjmij", "Numer inwentarzowy=S/1", "Symbol klasyfikacji=741", "Nazwa=Samochód", "Dostawca=ABC",
                       "Nr dokumentu nabycia=FV 1", "Data dokumentu=10.01.2025", "Data nabycia=10.01.2025",
                       "Data przyjęcia do użytkowania=10.01.2025", "Wartość początkowa=200000", "Stawka amortyzacji=20",
                       "Sam. osobowy > 20 000 EUR=tak"});
  ASSERT_EQ(w.kod, 0) << w.err;
  for (int m = 1; m <= 10; ++m) ASSERT_EQ(polecenie({"amortyzacja", "nalicz", "--miesiac", std::to_string(m)}).kod, 0) << m;
  ASSERT_EQ(uruchom({"okres", "--katalog", k, "2025", "11"}).kod, 0);
  w = polecenie({"srodki", "likwiduj", "S/1", "--tak", "Data dokumentu=20.11.2025", "Przyczyna=zbycie", "Numer dokumentu likwidacji=FV 7/11"});
  ASSERT_EQ(w.kod, 0) << w.err;
  w = polecenie({"amortyzacja", "nalicz", "--miesiac", "11"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(zListy(w.out, "S/1"), "3 333,36");
  EXPECT_EQ(kosztyZZestawienia(polecenie({"srodki", "zestawienie", "--miesiac", "11"}).out, "S/1"), "2 500,02");
  w = polecenie({"srodek", "historia", "S/1"});
  EXPECT_NE(w.out.find("  10 31.10.2025 AM  Październik       170 000,03    29 999,97   3 333,33         0,00\n"
                       "  11 20.11.2025 LT  1/2025            166 666,67    33 333,33       0,00         0,00 20.11.2025   FV 7/11\n"
                       "  12 30.11.2025 AM  Listopad          166 666,67    33 333,33   3 333,36         0,00\n"),
            std::string::npos)
      << w.out;
  w = polecenie({"srodki", "ksieguj-likwidacje", "S/1", "--konto", "401", "--kontrahent", "ABC"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano dokument księgowy „LT 1/2025” na 124 999,98 zł: niezamortyzowana wartość środka trwałego S/1.\n");
}
}  // namespace

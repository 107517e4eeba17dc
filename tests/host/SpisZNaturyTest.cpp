// The commands "spis-z-natury" and "ewidencja-sprzedazy": a bookkeeper's
// stock-takings and sales entered, listed and posted, and the refusals told
// with the windows' own words.
#include <gtest/gtest.h>

#include "support/FolderTymczasowy.h"
#include "support/UruchomienieHosta.h"

namespace {
using wsparcie::Wynik;
using wsparcie::uruchom;

// The steps share one company folder and build on each other: two counts are added, the second is
// changed, and then a run of refusals must leave both as they stand. Position numbers and the
// expected lists depend on this order.
TEST(HostSpisZNatury, DodajZmienUsunIBledy) {
  FolderTymczasowy f;
  const std::string k = (f / "firma").string();
  // ASSERT stops the test here, because no later command can work without the company. The company
  // starts in month 3, yet an opening count of 01.01.2024 is accepted below.
  ASSERT_EQ(uruchom({"nowa-firma", "--katalog", k, "--nazwa", "Test", "--rok", "2024", "--miesiac", "3"}).kod, 0);
  // Puts the command's name before the given words and the folder and year after them. The year is
  // fixed at 2024, so a date from 2023 contradicts it and is refused with a hint about --rok.
  auto spis = [&](std::vector<std::string> a) {
    std::vector<std::string> v = {"spis-z-natury"};
    v.insert(v.end(), a.begin(), a.end());
    v.insert(v.end(), {"--katalog", k, "--rok", "2024"});
    return uruchom(v);
  };
  // A year without counts prints a sentence of its own rather than empty output.
  EXPECT_EQ(spis({"lista"}).out, "Brak inwentaryzacji w roku 2024.\n");
  Wynik w = spis({"dodaj", "--data", "01.01.2024", "--wartosc", "1000"});
  ASSERT_EQ(w.kod, 0) << w.err;
  w = spis({"dodaj", "--data", "15.03.2024", "--wartosc", "1250,50"});
  ASSERT_EQ(w.kod, 0) << w.err;
  // A successful write answers with the year's whole list, not just the new line. The number at
  // the start of a line is what "zmien" and "usun" take to choose a position.
  EXPECT_EQ(w.out,
            "Zapisano inwentaryzacje roku 2024:\n"
            "  1  01.01.2024        1 000,00 zł  podlega\n"
            "  2  15.03.2024        1 250,50 zł  podlega\n");
  // Only the options given are changed: the value stays 1 250,50. The new date matters to the
  // flag, since 31.03 is the last day of its month and may be "nie podlega", while 15.03 with the
  // same flag is refused below.
  w = spis({"zmien", "2", "--data", "31.03.2024", "--podlega", "nie"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("  2  31.03.2024        1 250,50 zł  nie podlega\n"), std::string::npos);
  // These cases run on the two positions saved above, and the answer to "usun 7" quotes that
  // count, so an earlier refusal that stored something would break it. Comma and point are both
  // read as the decimal sign: 100.005 is refused for its three decimal places, not taken as a
  // hundred thousand and five.
  struct {
    std::vector<std::string> a;
    const char* blad;
  } const bledy[] = {
      {{"dodaj", "--data", "15.03.2023", "--wartosc", "5"},
       "Inwentaryzację wprowadza się w roku księgowym 2024; podano datę 15.03.2023. Wybierz rok opcją --rok.\n"},
      {{"dodaj", "--data", "15.03.2024", "--wartosc", "5", "--podlega", "nie"},
       "Tylko inwentaryzacja z pierwszego albo ostatniego dnia miesiąca może nie podlegać ewidencji.\n"},
      {{"usun", "7"}, "Nie ma pozycji \"7\" na liście inwentaryzacji (pozycji: 2).\n"},
      {{"dodaj", "--data", "15.03.2024", "--wartosc", "100,005"}, "Pole „Wartość” przyjmuje najwyżej 2 miejsca po przecinku, podano „100,005”.\n"},
      {{"dodaj", "--data", "15.03.2024", "--wartosc", "100.005"}, "Pole „Wartość” przyjmuje najwyżej 2 miejsca po przecinku, podano „100.005”.\n"},
      {{"dodaj", "--wartosc", "5"}, "Podaj datę i wartość: spis-z-natury dodaj --katalog FOLDER --data DD.MM.RRRR --wartosc KWOTA.\n"},
      {{"dodaj", "--data", "30.04.2024", "--wartosc", "-500"},
       "Nie zapisano inwentaryzacji. Wartość inwentaryzacji z dnia 30.04.2024 nie może być ujemna (podano -500,00 zł). Podaj wartość "
       "spisanych towarów, materiałów i wyrobów.\n"},
  };
  for (const auto& b : bledy) {
    w = spis(b.a);
    EXPECT_EQ(w.kod, 1);
    // The message is searched for within the error output, so other text around it does not fail
    // the case.
    EXPECT_NE(w.err.find(b.blad), std::string::npos) << w.err;
  }
  // Without the opening stock-taking the closing one of 31.03 would become
  // the year's first, and so an opening one of 01.03: the opening one stays.
  w = spis({"usun", "1"});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Nie usunięto inwentaryzacji. Inwentaryzacja z dnia 31.03.2024 byłaby pierwszą w roku 2024, a pierwsza inwentaryzacja "
                   "roku jest inwentaryzacją początkową, na pierwszy dzień miesiąca, od którego prowadzi się księgę (1 stycznia albo miesiąc "
                   "rozpoczęcia działalności). Wprowadź najpierw inwentaryzację początkową, np. z dnia 01.03.2024.\n");
  // Both positions are still there with the values and flags from before the refusals, which shows
  // that neither the refused entries nor the refused deletion changed the stored list.
  EXPECT_EQ(spis({"lista"}).out, "  1  01.01.2024        1 000,00 zł  podlega\n  2  31.03.2024        1 250,50 zł  nie podlega\n");
}

// A business started in March: its first stock-taking is the opening one of
// 01.03 (§ 27 ust. 1 of the regulation on the book), so a closing count of
// 31.03 typed first is refused rather than kept as an opening one of 01.03;
// after the opening one it is March's closing stock.
TEST(HostSpisZNatury, PierwszaInwentaryzacjaJestPoczatkowa) {
  FolderTymczasowy f;
  const std::string k = (f / "firma").string();
  ASSERT_EQ(uruchom({"nowa-firma", "--katalog", k, "--nazwa", "Test", "--opodatkowanie", "ksiega", "--vat", "nie", "--rok", "2026",
                     "--miesiac", "3"})
                .kod,
            0);
  // The words arrive by value, so the insertions touch only this copy. No --rok is passed here:
  // the messages show that the command works in 2026, the year the company was created with.
  auto spis = [&](std::vector<std::string> a) {
    a.insert(a.begin(), "spis-z-natury");
    a.insert(a.end(), {"--katalog", k});
    return uruchom(a);
  };
  Wynik w = spis({"dodaj", "--data", "31.03.2026", "--wartosc", "1000"});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Nie zapisano inwentaryzacji. Inwentaryzacja z dnia 31.03.2026 byłaby pierwszą w roku 2026, a pierwsza inwentaryzacja "
                   "roku jest inwentaryzacją początkową, na pierwszy dzień miesiąca, od którego prowadzi się księgę (1 stycznia albo miesiąc "
                   "rozpoczęcia działalności). Wprowadź najpierw inwentaryzację początkową, np. z dnia 01.03.2026.\n");
  // The refused count must not have been stored, or the next one would no longer be the year's
  // first.
  EXPECT_EQ(spis({"lista"}).out, "Brak inwentaryzacji w roku 2026.\n");
  ASSERT_EQ(spis({"dodaj", "--data", "01.03.2026", "--wartosc", "800"}).kod, 0);
  // The same command that was refused above now passes, because the year already has its opening
  // count of 01.03.
  w = spis({"dodaj", "--data", "31.03.2026", "--wartosc", "1000"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano inwentaryzacje roku 2026:\n  1  01.03.2026          800,00 zł  podlega\n  2  31.03.2026        1 000,00 zł  podlega\n");
}

// Follows sales from entry to posting: two entries are saved, one is refused, the saved ones are
// posted as a single document, and a second posting is turned away.
TEST(HostEwidencjaSprzedazy, DodajListaKsieguj) {
  FolderTymczasowy f;
  const std::string k = (f / "firma").string();
  ASSERT_EQ(uruchom({"nowa-firma", "--katalog", k, "--nazwa", "Test", "--rok", "2024", "--miesiac", "3", "--dbf"}).kod, 0);
  ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k, "--rok", "2024", "--konto", "700", "--nazwa", "Sprzedaż", "--ksiega", "7"}).kod, 0);
  ASSERT_EQ(uruchom({"dodaj-kontrahenta", "--katalog", k, "--nazwa", "DETAL", "--pelna", "Sprzedaż detaliczna"}).kod, 0);
  // DETAL has to be in the card index before it can be assigned to this purpose. The posting below
  // names an account but no contractor, so this is set up first.
  ASSERT_EQ(uruchom({"kontrahent-specjalny", "--katalog", k, "--cel", "Księgowanie sprzedaży", "--nazwa", "DETAL"}).kod, 0);
  auto es = [&](std::vector<std::string> a) {
    std::vector<std::string> v = {"ewidencja-sprzedazy"};
    v.insert(v.end(), a.begin(), a.end());
    v.insert(v.end(), {"--katalog", k, "--rok", "2024"});
    return uruchom(v);
  };
  Wynik w = es({"dodaj", "Data=05.03.2024", "Kwota przychodu nie udokumentowanego=100", "Kwota przychodu udokumentowanego=200", "Uwagi=Targ"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano sprzedaż.\n");
  w = es({"dodaj", "Data=05.03.2023", "Kwota przychodu udokumentowanego=1"});
  EXPECT_EQ(w.kod, 1);
  EXPECT_NE(w.err.find("Nie zapisano sprzedaży. Sprzedaż można wprowadzić jedynie w obecnym roku księgowym"), std::string::npos) << w.err;
  // Only one of the two amounts is given; the missing one is listed as 0,00 at the end.
  ASSERT_EQ(es({"dodaj", "Data=20.03.2024", "Kwota przychodu udokumentowanego=50"}).kod, 0);
  w = es({"ksieguj", "--okres", "3", "--konto", "700", "--numer", "SP/03"});
  ASSERT_EQ(w.kod, 0) << w.err;
  // One document covers both March entries: 100 + 200 from the first and 50 from the second give
  // 350,00.
  EXPECT_EQ(w.out, "Zapisano dokument „SP/03” na 350,00 zł; pokazane wpisy ewidencji sprzedaży są zaksięgowane.\n");
  // Repeating the posting for the same period must fail, or the same sales would enter the books
  // twice.
  w = es({"ksieguj", "--okres", "3", "--konto", "700"});
  EXPECT_EQ(w.kod, 1);
  EXPECT_NE(w.err.find("Pokazane wpisy ewidencji sprzedaży zostały już zaksięgowane."), std::string::npos) << w.err;
  // The fifth column is the sum of the two amounts before it, 100,00 + 200,00 = 300,00. An entry
  // without remarks keeps its empty column, and "tak" closes both lines after the posting. The
  // refused entry from 2023 does not appear.
  EXPECT_EQ(es({"lista"}).out,
            "Ewidencja sprzedaży\n"
            "1 | 05.03.2024 | 100,00 | 200,00 | 300,00 | Targ | tak\n"
            "2 | 20.03.2024 | 0,00 | 50,00 | 50,00 |  | tak\n");
}
}  // namespace

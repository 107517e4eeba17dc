// The command "podroz": a trip entered as the window is filled, listed, and
// the bookkeeper's mistakes answered with the window's own messages.
#include <gtest/gtest.h>

#include "support/FolderTymczasowy.h"
#include "support/NaKazdymMagazynie.h"
#include "support/SerwerPostgreSQL.h"
#include "support/UruchomienieHosta.h"

namespace {
using wsparcie::Wynik;
using wsparcie::uruchom;

// An empty fixture of its own name, so that the test below forms a separate suite. The storage is
// the test's parameter, and the suite is instantiated by the macro that follows the test body.
class HostPodrozeNaMagazynie : public NaKazdymMagazynie<> {};

// About 1,5 s: the host runs a dozen times.
TEST_P(HostPodrozeNaMagazynie, DodajListaIBledy) {
  const RodzajDanych r = GetParam();
  // Declared in the test's own scope, so that a database put into it by OpcjeMagazynu outlives the
  // last command of the test.
  std::optional<BazaTestowaPostgreSQL> pg;
  FolderTymczasowy f;
  const std::string k = (f / "firma").string();
  std::vector<std::string> nowa = {"nowa-firma", "--katalog", k, "--nazwa", "Test", "--rok", "2024", "--miesiac", "3"};
  // The storage is named once, when the company is founded. The later commands give just the
  // folder and must find the storage from it.
  for (auto& o : OpcjeMagazynu(r, pg)) nowa.push_back(o);
  ASSERT_EQ(uruchom(nowa).kod, 0);
  // The rate is dated the day before the settlement date of the first trip, 15.03.2024, and is the
  // one its euro amounts are converted at.
  ASSERT_EQ(uruchom({"kurs-popraw", "--katalog", k, "--waluta", "EUR", "--data", "14.03.2024", "--kurs", "4.3"}).kod, 0);
  const std::vector<std::string> wspolne = {"Miejsce wyjazdu=Kraków", "Środek transportu=samochód", "Cel podróży=Targi"};
  // The case's own fields come first and the shared ones last, so a case decides the order in
  // which its fields are entered. The refused cases below get the shared fields too.
  auto podroz = [&](std::vector<std::string> pola) {
    std::vector<std::string> a = {"podroz", "dodaj", "--katalog", k, "--rok", "2024"};
    a.insert(a.end(), pola.begin(), pola.end());
    a.insert(a.end(), wspolne.begin(), wspolne.end());
    return uruchom(a);
  };
  // The country before the settlement date on the line: the date is entered first, as in the form.
  Wynik w = podroz({"Osoba=Nowak Jan", "Kraj=Niemcy", "Data rozliczenia=15.03.2024", "Data rozpoczęcia=10.03.2024",
                    "Godzina rozpoczęcia=6:00", "Data zakończenia=12.03.2024", "Godzina zakończenia=18:30", "śniadań=1",
                    "Miejscowość docelowa=Berlin", "Wydatek=Hotel;120;EUR", "Wydatek=Taksówka;80;PLN;;25"});
  // From 10.03 6:00 to 12.03 18:30 is two days and 12,5 hours, counted as three days at 49 EUR:
  // 147,00, less 15% of a day for the breakfast, 7,35, gives 139,65. At 4,3 that is 600,50 zł; the
  // hotel adds 120 × 4,3 = 516,00 and the taxi 25% of 80, 20,00: 1 136,50 zł together.
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano podróż służbową nr 1: Nowak Jan, Niemcy, dieta 139,65 EUR, razem 1 136,50 zł.\n");
  // The country in lower case and an hour without minutes are accepted. 8:00 to 20:01 is one
  // minute over twelve hours, which earns the full 45,00 zł; the dinner provided takes half of it,
  // leaving 22,50.
  w = podroz({"Osoba=Kowalski Adam", "Kraj=polska", "Data rozliczenia=11.03.2024", "Data rozpoczęcia=10.03.2024",
              "Godzina rozpoczęcia=8", "Data zakończenia=10.03.2024", "Godzina zakończenia=20:01", "obiadów=1",
              "Miejscowość docelowa=Warszawa"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano podróż służbową nr 2: Kowalski Adam, Polska, dieta 22,50 PLN, razem 22,50 zł.\n");
  // Kept in a variable because the same text is expected again after the refusals.
  const std::string lista =
            "    1  15.03.2024  Nowak Jan                       Niemcy                    139,65 EUR      1 136,50 zł  niezaksięgowana\n"
            "    2  11.03.2024  Kowalski Adam                   Polska                     22,50 PLN         22,50 zł  niezaksięgowana\n";
  EXPECT_EQ(uruchom({"podroz", "lista", "--katalog", k, "--rok", "2024"}).out, lista);

  // Messages that open with the field or expense refuse a value as it is entered; those that open
  // with "Nie zapisano" refuse the finished trip. Number 2 is taken because the two trips above
  // were numbered 1 and 2 without being asked to.
  struct {
    std::vector<std::string> pola;
    const char* komunikat;
  } const bledy[] = {
      {{"Osoba=Nowak Jan", "Kraj=Narnia"}, "Pole \"Kraj\" nie przyjmuje \"Narnia\"."},
      {{"Osoba=Nowak Jan", "Kraj=Polska", "Miejscowość docelowa=Gdańsk"},
       "Nie zapisano podróży służbowej. Pole czasu trwania podróży nie zostało prawidłowo wypełnione"},
      {{"Numer=2", "Osoba=Nowak Jan", "Kraj=Polska", "Miejscowość docelowa=Gdańsk", "Data rozpoczęcia=10.03.2024",
        "Data zakończenia=11.03.2024"},
       "Nie zapisano podróży służbowej. Podróż służbowa o numerze 2 już istnieje. Podaj inny numer (pole „Numer”)."},
      {{"Godzina zakończenia=25:00"}, "Pole \"Godzina zakończenia\" nie przyjmuje \"25:00\"."},
      {{"Dieta=100"}, "Pole „Dieta” jest wyliczane i nie można go wpisać."},
      {{"Wydatek=Hotel"}, "Wydatek podaj jako \"Wydatek=opis;kwota;waluta[;kurs[;KUP %]]\", podano: \"Hotel\"."},
  };
  // The whole error output is compared, so a second message or a stray line would fail the case as
  // well.
  for (const auto& b : bledy) {
    w = podroz(b.pola);
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, std::string(b.komunikat) + "\n");
  }
  // Trip 9 was not entered; the year is part of the answer.
  w = uruchom({"podroz", "pokaz", "--katalog", k, "--rok", "2024", "9"});
  EXPECT_EQ(w.err, "Nie ma podróży służbowej nr 9 w roku 2024.\n");
  // The refused trips left nothing behind.
  EXPECT_EQ(uruchom({"podroz", "lista", "--katalog", k, "--rok", "2024"}).out, lista);
}
// A trip posted from the command line as from the list, refused a second time, and printed.
NA_TRZECH_MAGAZYNACH(HostPodrozeNaMagazynie);

// About 2 s: the host runs nine times.
TEST(HostPodroze, KsiegujIDrukuj) {
  FolderTymczasowy f;
  const std::string k = (f / "firma").string();
  ASSERT_EQ(uruchom({"nowa-firma", "--katalog", k, "--nazwa", "Test", "--rok", "2024", "--miesiac", "3"}).kod, 0);
  // Posting needs a contractor set for business trips and an account. DELEG is added first,
  // because the next command refers to it by name.
  ASSERT_EQ(uruchom({"dodaj-kontrahenta", "--katalog", k, "--nazwa", "DELEG"}).kod, 0);
  ASSERT_EQ(uruchom({"kontrahent-specjalny", "--katalog", k, "--cel", "Księgowanie podróży służbowych", "--nazwa", "DELEG"}).kod, 0);
  ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k, "--rok", "2024", "--konto", "402", "--nazwa", "Podróże", "--ksiega", "13"}).kod, 0);
  // Fourteen hours in Poland with no meals provided and no expenses: one full allowance of 45,00
  // zł, the amount the posted document must show.
  ASSERT_EQ(uruchom({"podroz", "dodaj", "--katalog", k, "--rok", "2024", "Data rozliczenia=15.03.2024", "Osoba=Nowak Jan", "Kraj=Polska",
                     "Data rozpoczęcia=10.03.2024", "Godzina rozpoczęcia=6:00", "Data zakończenia=10.03.2024", "Godzina zakończenia=20:00",
                     "Miejsce wyjazdu=Kraków", "Miejscowość docelowa=Gdańsk", "Środek transportu=pociąg", "Cel podróży=Targi"})
                .kod,
            0);
  // The account is left out on purpose. The refusal must leave the trip unposted, or the second
  // attempt with the account would fail.
  const std::vector<std::string> ksieguj = {"podroz", "ksieguj", "--katalog", k, "--rok", "2024", "1"};
  Wynik w = uruchom(ksieguj);
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Nie zaksięgowano podróży służbowej. Pole numeru konta księgowego nie zostało wypełnione\n");
  std::vector<std::string> zKontem = ksieguj;
  zKontem.insert(zKontem.end(), {"--konto", "402"});
  w = uruchom(zKontem);
  EXPECT_EQ(w.kod, 0) << w.err;
  // Looked for inside the output, so other lines may stand around it.
  EXPECT_NE(w.out.find("Zapisano dokument „Podróż służbowa nr 1/2024” na 45,00 zł; podróż służbowa nr 1 jest zaksięgowana.\n"), std::string::npos)
      << w.out;
  // The very same command again: now the trip's state alone is the reason for the refusal.
  w = uruchom(zKontem);
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Nie można zaksięgować podróży służbowej, która jest już zaksięgowana\n");
  const std::string pdf = (f / "podroz.pdf").string();
  w = uruchom({"podroz", "drukuj", "--katalog", k, "--rok", "2024", "--pdf", pdf, "1"});
  EXPECT_EQ(w.out, "Zapisano wydruk: " + pdf + " (stron: 1).\n");
  // The file from the previous printout still exists; the missing trip must be reported all the
  // same.
  w = uruchom({"podroz", "drukuj", "--katalog", k, "--rok", "2024", "--pdf", pdf, "2"});
  EXPECT_EQ(w.err, "Nie ma podróży służbowej nr 2 w roku 2024.\n");
}
}  // namespace

// The commands "pojazd" and "przebieg": vehicles on the card, a general
// record and a VAT log entered as their windows are filled, trips valued
// across the 2023 rate change, a storno, and the mistakes answered with the
// windows' own messages.
#include <gtest/gtest.h>

#include "support/FolderTymczasowy.h"
#include "support/UruchomienieHosta.h"

namespace {
using wsparcie::Wynik;
using wsparcie::uruchom;

// About 3 s: the host runs some twenty times.
TEST(HostPrzebieg, PojazdyEwidencjePrzejazdyIBledy) {
  FolderTymczasowy f;
  const std::string k = (f / "firma").string();
  // The VAT log (art. 86a ust. 4 ustawy o VAT) is a VAT payer's.
  ASSERT_EQ(uruchom({"nowa-firma", "--katalog", k, "--nazwa", "Test", "--rok", "2023", "--miesiac", "1", "--opodatkowanie", "ksiega", "--vat",
                     "miesiecznie"})
                .kod,
            0);
  // Puts the folder and the year after the two words of the command, so the list passed in must
  // have at least two elements; the fields and the other options follow them.
  auto polecenie = [&](std::vector<std::string> a, const std::string& wejscie = "") {
    a.insert(a.begin() + 2, {"--katalog", k, "--rok", "2023"});
    return uruchom(a, wejscie);
  };
  // The number is typed in lower case and stored as KR 100, the form the later commands use. The
  // kind is given by its number here and by its name for the next vehicle; the list shows both as
  // number and name.
  Wynik w = polecenie({"pojazd", "dodaj", "Numer rejestracyjny=kr 100", "Rodzaj pojazdu=3", "Marka i model=Skoda Octavia", "Kierowca=Jan Nowak"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano pojazd KR 100: samochód osobowy o pojemności skokowej silnika powyżej 900 cm³.\n");
  ASSERT_EQ(polecenie({"pojazd", "dodaj", "Numer rejestracyjny=KR 200", "Rodzaj pojazdu=motocykl"}).kod, 0);
  // The motorcycle has neither model nor driver, yet its row is padded to the full width, so the
  // trailing blanks belong to the expected text.
  EXPECT_EQ(polecenie({"pojazd", "lista"}).out,
            "KR 100           3  samochód osobowy o pojemności skokowej silnika powyżej 900 cm³  Skoda Octavia              Jan Nowak\n"
            "KR 200           2  motocykl                                                                                   \n");

  // Until a record is made the trips have nowhere to go.
  w = polecenie({"przebieg", "lista", "--numer", "1"});
  // With no record in the year the answer says how to make one. Once records exist, an unknown
  // number gets the shorter message checked in the table below.
  EXPECT_EQ(w.err, "Nie ma jeszcze ewidencji przebiegu pojazdu w roku 2023 (albo są przejazdy bez ewidencji); załóż ją: przebieg ewidencja "
                   "--katalog FOLDER \"Numer ewidencji=…\" ….\n");
  w = polecenie({"przebieg", "ewidencja", "Numer ewidencji=1", "Rodzaj ewidencji=ogólna", "Pojazd=KR 100", "Data rozpoczęcia=01.01.2023"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano ewidencję przebiegu nr 1.\n");
  // The odometer reading at the start is what the first trip of a VAT log is measured from.
  ASSERT_EQ(polecenie({"przebieg", "ewidencja", "Numer ewidencji=2", "Rodzaj ewidencji=VAT", "Pojazd=KR 200", "Data rozpoczęcia=01.01.2023",
                       "Stan licznika=12300"})
                .kod,
            0);
  // The two days lie on either side of the rate change: 12,50 km at 0,8358 zł is 10,45 zł on the
  // 16th, and at 1,1500 zł it is 14,38 zł on the 17th.
  for (const char* d : {"16.01.2023", "17.01.2023"}) {
    w = polecenie({"przebieg", "dodaj", "--numer", "1", std::string("Data wyjazdu=") + d, "Cel wyjazdu=Klient", "Opis trasy=Kraków - Tarnów",
                   "Odległość=12.5"});
    ASSERT_EQ(w.kod, 0) << w.err;
  }
  // The result is still that of the loop's last pass, the trip of the 17th; the value of the 16th
  // is checked in the list at the end.
  EXPECT_EQ(w.out, "Zapisano przejazd z dnia 17.01.2023 w ewidencji 1: 12,50 km po 1,1500 zł, wartość 14,38 zł.\n");
  // No distance is given: it follows from the odometer, 12 345 − 12 300 = 45 km.
  w = polecenie({"przebieg", "dodaj", "--numer", "2", "Data wyjazdu=10.01.2023", "Cel wyjazdu=Klient", "Opis trasy=Kraków - Tarnów",
                 "Stan licznika na koniec przejazdu=12345", "Kierowca=Ala Kot"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano przejazd z dnia 10.01.2023 w ewidencji 2: 45,00 km, stan licznika 12 345,00 km.\n");

  // Each refused command leaves or spoils one thing that the successful ones above had right. The
  // numbers KR 300 and 3 can be repeated from case to case because no refusal stores them.
  struct {
    std::vector<std::string> a;
    const char* komunikat;
  } const bledy[] = {
      {{"pojazd", "dodaj", "Numer rejestracyjny=KR 300"}, "Nie zapisano pojazdu. Pole rodzaju pojazdu nie zostało wypełnione (pole „Rodzaj pojazdu”)."},
      {{"pojazd", "dodaj", "Numer rejestracyjny=KR 300", "Rodzaj pojazdu=5"}, "Pole \"Rodzaj pojazdu\" nie przyjmuje \"5\"."},
      {{"przebieg", "ewidencja", "Numer ewidencji=1", "Pojazd=KR 200"},
       "Nie zapisano ewidencji przejazdów. Ewidencja przejazdów o numerze 1 już istnieje. Podaj inny numer (pole „Numer ewidencji”)."},
      {{"przebieg", "ewidencja", "Numer ewidencji=3", "Rodzaj ewidencji=VAT", "Pojazd=KR 200"},
       "Nie zapisano ewidencji przejazdów. Pole stanu licznika na dzień rozpoczęcia ewidencji nie zostało wypełnione (pole „Stan licznika”)."},
      {{"przebieg", "ewidencja", "Numer ewidencji=3", "Pojazd=KR 999"}, "Pole \"Pojazd\" nie przyjmuje \"KR 999\"."},
      {{"przebieg", "dodaj", "--numer", "9", "Cel wyjazdu=Klient"}, "Nie ma ewidencji przebiegu nr 9 w roku 2023."},
      {{"przebieg", "dodaj", "--numer", "1", "Data wyjazdu=17.01.2024", "Cel wyjazdu=Klient", "Opis trasy=A - B"},
       "Nie zapisano przejazdu. Datę wyjazdu można wprowadzić jedynie w obecnym roku księgowym"},
      {{"przebieg", "dodaj", "--numer", "2", "Data wyjazdu=20.01.2023", "Cel wyjazdu=Klient", "Opis trasy=A - B", "Odległość=5", "Kierowca="},
       "Nie zapisano przejazdu. Pole kierowcy nie zostało wypełnione (pole „Kierowca”)."},
      // A trip is never negative: a mistaken one is reversed by its storno, not by a trip of -10 km worth -8,90 zł.
      {{"przebieg", "dodaj", "--numer", "1", "Data wyjazdu=18.01.2023", "Cel wyjazdu=Klient", "Opis trasy=A - B", "Odległość=-10"},
       "Nie zapisano przejazdu. Odległość przejazdu nie może być ujemna (podano -10,00 km). Błędnie wprowadzony przejazd cofa się "
       "przyciskiem „Storno” na liście przejazdów (pole „Odległość”)."},
  };
  // The refusals run before the lists are compared, so a trip wrongly saved by one of them would
  // show there as an extra row. The trace names the failing case by its message.
  for (const auto& b : bledy) {
    SCOPED_TRACE(b.komunikat);
    w = polecenie(b.a);
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, std::string(b.komunikat) + "\n");
  }

  // The storno of the second trip; a VAT log has none.
  w = polecenie({"przebieg", "storno", "--numer", "1", "--miesiac", "1", "2"});
  // The last argument is the trip's position in the list of January, given by --miesiac.
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Pozycja została poddana operacji storno.\n");
  // The trip exists in log 2, so it is the kind of record that refuses the storno and not a
  // missing row.
  w = polecenie({"przebieg", "storno", "--numer", "2", "--miesiac", "1", "1"});
  EXPECT_EQ(w.err, "Wykonanie operacji storno nie jest dostępne dla tego rodzaju ewidencji.\n");
  // The storno keeps the reversed trip and adds a third row with the same date and rate and with
  // distance and value negated. The sums thus return to the first trip alone: 12,50 + 12,50 −
  // 12,50 = 12,50 km and 10,45 + 14,38 − 14,38 = 10,45 zł.
  EXPECT_EQ(polecenie({"przebieg", "lista", "--numer", "1"}).out,
            "Ewidencja 1: KR 100, Ewidencja przebiegu pojazdu ogólna, od 01.01.2023\n"
            "  1  16.01.2023  Kraków - Tarnów                 Klient                    12,50 km   0,8358 zł/km       10,45 zł\n"
            "  2  17.01.2023  Kraków - Tarnów                 Klient                    12,50 km   1,1500 zł/km       14,38 zł\n"
            "  3  17.01.2023  Kraków - Tarnów                 Klient                   -12,50 km   1,1500 zł/km      -14,38 zł\n"
            "Razem: 12,50 km, wartość 10,45 zł\n");
  // A VAT log shows the odometer and the driver in place of the rate and the value, and its sum
  // has kilometres alone.
  EXPECT_EQ(polecenie({"przebieg", "lista", "--numer", "2", "--miesiac", "1"}).out,
            "Ewidencja 2: KR 200, Ewidencja przebiegu pojazdu dla potrzeb VAT, od 01.01.2023, stan licznika 12 300,00 km\n"
            "  1  10.01.2023  Kraków - Tarnów                 Klient                    45,00 km  licznik  12 345,00  Ala Kot\n"
            "Razem: 45,00 km\n");
}
// A company that is no VAT payer keeps the general record only: the VAT kind is not offered.
TEST(HostPrzebieg, FirmaBezVatBezEwidencjiDlaVat) {
  FolderTymczasowy f;
  const std::string k = (f / "firma").string();
  // The same year as above, but with a lump-sum tax and no VAT; the VAT setting is what the
  // refusal below depends on.
  ASSERT_EQ(uruchom({"nowa-firma", "--katalog", k, "--nazwa", "Test", "--rok", "2023", "--miesiac", "1", "--opodatkowanie", "ryczalt", "--vat",
                     "nie"})
                .kod,
            0);
  ASSERT_EQ(uruchom({"pojazd", "dodaj", "--katalog", k, "Numer rejestracyjny=KR 100", "Rodzaj pojazdu=3"}).kod, 0);
  // The odometer reading and the other fields of a VAT log are all given, so nothing but the kind
  // can be refused.
  Wynik w = uruchom({"przebieg", "ewidencja", "--katalog", k, "Numer ewidencji=1", "Rodzaj ewidencji=VAT", "Pojazd=KR 100",
                     "Data rozpoczęcia=01.01.2023", "Stan licznika=12300"});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Pole \"Rodzaj ewidencji\" nie przyjmuje \"VAT\".\n");
  // Number 1 is free again, since the refused record was not stored; the general kind needs no
  // odometer reading.
  w = uruchom({"przebieg", "ewidencja", "--katalog", k, "Numer ewidencji=1", "Rodzaj ewidencji=ogólna", "Pojazd=KR 100",
               "Data rozpoczęcia=01.01.2023"});
  EXPECT_EQ(w.kod, 0) << w.err;
}
}  // namespace

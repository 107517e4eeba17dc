#include <gtest/gtest.h>

#include <sstream>

#include "host/WejsciePolecen.h"
#include "platform/Funkcje.h"
#include "support/FolderTymczasowy.h"
#include "support/UruchomienieHosta.h"
#include "support/ZegarTestowy.h"

// What every command reads and writes the same way: a date in either form,
// --maszynowo in tables and in the command's own messages, and a field named
// as the command takes it, the nearest names offered for one it does not know.
namespace {
using wsparcie::Wynik;

class WejsciePolecen : public ::testing::Test {
 protected:
  void SetUp() override {
    UstawZegar(Data(2025, 3, 14));
    k_ = (f_ / "firma").string();
    for (const auto& a : std::vector<std::vector<std::string>>{
             {"nowa-firma", "--nazwa", "Test", "--nip", "5260250995", "--rok", "2025", "--miesiac", "3", "--opodatkowanie", "ksiega",
              "--vat", "miesiecznie"},
             {"dodaj-kontrahenta", "--nazwa", "MEBLEX", "--nip", "7010001453", "--pelna", "Meblex sp. z o.o."},
             {"dodaj-konto", "--konto", "401", "--nazwa", "Materiały", "--rejestr", "5"}}) {
      Wynik w = uruchom(a);
      ASSERT_EQ(w.kod, 0) << w.err;
    }
  }
  void TearDown() override {
    PrzywrocZegar();
    ZamknijWszystkieDane();
  }
  Wynik uruchom(std::vector<std::string> a) {
    a.insert(a.end(), {"--katalog", k_});
    return wsparcie::uruchom(a);
  }
  struct Przypadek {
    std::vector<std::string> a;
    int kod;
    std::string wyjscie;  // the output when it ends well, else the error
  };
  void sprawdz(const std::vector<Przypadek>& przypadki) {
    for (const auto& p : przypadki) {
      SCOPED_TRACE(p.a[0] + " " + (p.a.size() > 1 ? p.a[1] : "") + " " + (p.a.size() > 2 ? p.a[2] : ""));
      const Wynik w = uruchom(p.a);
      EXPECT_EQ(w.kod, p.kod) << w.out << w.err;
      EXPECT_EQ(p.kod == 0 ? w.out : w.err, p.wyjscie);
    }
  }
  FolderTymczasowy f_;
  std::string k_;
};

// DD.MM.RRRR as the README prints dates, and RRRR-MM-DD as files and
// scripts write them, in every option and field that takes a date.
TEST_F(WejsciePolecen, DataWObuPostaciachWKazdymPoleceniu) {
  sprawdz({
      {{"dokument", "dodaj", "NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 1", "DATA=05.03.2025", "KONTO=401", "REJESTR=0", "BRUTTO=1230"}, 0,
       "Zapisano dokument FZ 1: MEBLEX, razem 1 230,00.\n"},
      {{"dokument", "dodaj", "NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 2", "DATA=2025-03-05", "DATA_KS=06.03.2025", "KONTO=401", "REJESTR=0",
        "BRUTTO=100"},
       0, "Zapisano dokument FZ 2: MEBLEX, razem 100,00.\n"},
      {{"dokument", "dodaj", "NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 3", "DATA=5 marca"}, 1,
       "DATA wymaga daty DD.MM.RRRR albo RRRR-MM-DD, podano: \"5 marca\".\n"},
      {{"dokument", "dodaj", "NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 3", "DATA=31.04.2025"}, 1,
       "DATA: „31.04.2025” nie jest prawidłową datą – taki dzień nie istnieje.\n"},
      {{"dowod-wewnetrzny", "dodaj", "--data", "05.03.2025", "Papier;1;szt.;10"}, 0,
       "Zapisano dowód wewnętrzny 1/2025: pozycji 1, razem 10,00 zł.\n"},
      {{"spis-z-natury", "dodaj", "--data", "2025-03-01", "--wartosc", "100"}, 0,
       "Zapisano inwentaryzacje roku 2025:\n  1  01.03.2025          100,00 zł  podlega\n"},
      {{"kurs-popraw", "--waluta", "EUR", "--data", "2025-03-05", "--kurs", "4.1"}, 0, "Zapisano kurs NBP EUR z dnia 05.03.2025: 4,1000.\n"},
      {{"kurs-popraw", "--waluta", "EUR", "--data", "2025-03-05T10", "--kurs", "4.1"}, 1,
       "Opcja --data wymaga daty DD.MM.RRRR albo RRRR-MM-DD, podano: \"2025-03-05T10\".\n"},
      {{"kurs-popraw", "--waluta", "EUR", "--data", "31.02.2025", "--kurs", "4.1"}, 1,
       "Opcja --data: „31.02.2025” nie jest prawidłową datą – taki dzień nie istnieje.\n"},
      {{"dziennik", "OD=01.03.2025", "DO=2025-03-31"}, 0,
       "Ewidencja dokumentów zaksięgowanych\n  Data dokumentu od 01.03.2025\n  Data dokumentu do 31.03.2025\nDokumentów: 0, razem brutto 0,00.\n"},
  });
}

// --maszynowo holds in the command's tables and its own messages: the rates,
// the shares of the annual correction and of the partners, the percentages
// of the classification and the dates of its lines.
TEST_F(WejsciePolecen, MaszynowoWTabelachIKomunikatach) {
  struct P {
    std::vector<std::string> a;
    std::string osoba, skrypt;
  };
  const P przypadki[] = {
      {{"kurs-popraw", "--waluta", "EUR", "--data", "05.03.2025", "--kurs", "4.1"}, "Zapisano kurs NBP EUR z dnia 05.03.2025: 4,1000.\n",
       "Zapisano kurs NBP EUR z dnia 2025-03-05: 4.1000.\n"},
      {{"kursy"}, "NBP  EUR  05.03.2025  4,1000\n", "NBP  EUR  2025-03-05  4.1000\n"},
      {{"kst", "11"}, "Symbol KŚT:         11 Budynki mieszkalne\nStawka amortyzacji: 1,5%\n",
       "Symbol KŚT:         11 Budynki mieszkalne\nStawka amortyzacji: 1.5%\n"},
      {{"korekta-roczna-vat", "2025"}, "  Rzeczywisty udział sprzedaży opodatkowanej w sprzedaży ogółem   100,00%\n",
       "  Rzeczywisty udział sprzedaży opodatkowanej w sprzedaży ogółem   100.00%\n"},
      {{"wspolnik", "lista"}, "Nowak Anna  PESEL 44051401359  udział 62,50%\n", "Nowak Anna  PESEL 44051401359  udział 62.50%\n"},
  };
  const Wynik wspolnik = uruchom({"wspolnik", "dodaj", "NAZWISKO=Nowak", "IMIE=Anna", "PESEL=44051401359", "UDZIAL=62.5"});
  ASSERT_EQ(wspolnik.kod, 0) << wspolnik.err;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.a[0]);
    // The classification is no company's: it takes no folder.
    auto uruchom = [&](const std::vector<std::string>& a) { return a[0] == "kst" ? wsparcie::uruchom(a) : this->uruchom(a); };
    Wynik w = uruchom(p.a);
    EXPECT_EQ(w.kod, 0) << w.err;
    EXPECT_NE(w.out.find(p.osoba), std::string::npos) << w.out;
    auto m = p.a;
    m.push_back("--maszynowo");
    w = uruchom(m);
    EXPECT_EQ(w.kod, 0) << w.err;
    EXPECT_NE(w.out.find(p.skrypt), std::string::npos) << w.out;
  }
  // A lump-sum company's rates: the account's name is its text, the rate a number.
  FolderTymczasowy r;
  const std::string kr = (r / "ryczalt").string();
  ASSERT_EQ(wsparcie::uruchom({"nowa-firma", "--katalog", kr, "--nazwa", "R", "--opodatkowanie", "ryczalt", "--vat", "nie", "--rok", "2025"}).kod, 0);
  ZamknijWszystkieDane();
  for (const auto& [maszynowo, wiersz] : std::vector<std::pair<bool, std::string>>{{false, "  Przychody ryczałt 8,5%  stawka 8,5%\n"},
                                                                                   {true, "  Przychody ryczałt 8,5%  stawka 8.5%\n"}}) {
    std::vector<std::string> a = {"konta", "--katalog", kr};
    if (maszynowo) a.push_back("--maszynowo");
    const Wynik w = wsparcie::uruchom(a);
    EXPECT_NE(w.out.find(wiersz), std::string::npos) << w.out;
  }
}

// The demonstration passes --maszynowo to each of its steps: the invoices,
// the register, the stock, the mileage and the depreciation history all
// print for a script (the whole demonstration runs, so about 3 s).
TEST(WejsciePolecenDemo, MaszynowoWKazdymKroku) {
  FolderTymczasowy f;
  const Wynik w = wsparcie::uruchom({"demo", "--katalog", (f / "firma").string(), "--rok", "2026", "--miesiac", "3", "--maszynowo"});
  ZamknijWszystkieDane();
  ASSERT_EQ(w.kod, 0) << w.err;
  for (const char* wiersz : {"Zapisano fakturę FA 1/03/2026: netto 2680.00, VAT 589.40, brutto 3269.40 PLN.\n",
                             "FA 2/03/2026  2026-03-09  KOWALSKI  netto 1399.96  brutto 1721.95 PLN  nie wysłana\n",
                             "  Faktury do Wefo od dnia (WEFO_DATA): 2026-01-01\n", "  1  2026-01-01        15000.00 zł  podlega\n",
                             "Zapisano przejazd z dnia 2026-03-14 w ewidencji 1: 42.00 km po 1.1500 zł, wartość 48.30 zł.\n",
                             "   4 2026-03-31 AM  Marzec"})
    EXPECT_NE(w.out.find(wiersz), std::string::npos) << wiersz << w.out;
  // No step's own output keeps the readable form (the steps' own lines, "$ ksiegowosc …", give their dates as typed).
  std::istringstream wiersze(w.out);
  for (std::string l; std::getline(wiersze, l);) {
    if (l.starts_with("$ ")) continue;
    for (const char* osoba : {"2 680,00", "01.01.2026", "05.03.2026", "14.03.2026"}) EXPECT_EQ(l.find(osoba), std::string::npos) << l;
  }
}

// A field a command does not know is refused with the names nearest to it;
// a window's refusal names the field as the command takes it (a dozen runs
// of the host over every kind of field name, so about 2 s).
TEST_F(WejsciePolecen, PolaNazwaneJakWPoleceniu) {
  const std::vector<std::string> srodek = {"srodek", "przyjmij", "Numer inwentarzowy=H/1", "Symbol klasyfikacji=491", "Nazwa=Laptop",
                                           "Dostawca=MEBLEX", "Data nabycia=10.03.2025", "Data przyjęcia do użytkowania=12.03.2025",
                                           "Wartość początkowa=6000", "Stawka amortyzacji=30"};
  auto z = [&](std::vector<std::string> dalej) {
    auto a = srodek;
    a.insert(a.end(), dalej.begin(), dalej.end());
    return a;
  };
  sprawdz({
      {srodek, 1, "Nie zapisano dokumentu OT. Pole numeru dokumentu nabycia nie zostało wypełnione (pole „Nr dokumentu nabycia”).\n"},
      {z({"Numer dokumentu nabycia=FZ 1"}), 1,
       "Karta środka trwałego nie ma pola „Numer dokumentu nabycia”. Najbliższe: „Nr dokumentu nabycia”.\n"},
      // A question answered "no" points at no field: none is named.
      {z({"Nr dokumentu nabycia=FZ 1", "Wartość początkowa=0"}), 1,
       "Nie zapisano dokumentu OT. Odpowiedź „nie” na pytanie: Pole wartości początkowej środka trwałego nie zostało wypełnione. "
       "Czy mimo to wprowadzić środek trwały?\n"},
      {{"pojazd", "dodaj", "Numer rejestracji=KR 1"}, 1, "Okno pojazdu nie ma pola „Numer rejestracji”. Najbliższe: „Numer rejestracyjny”.\n"},
      {{"nota", "dodaj", "Kontrachent=MEBLEX"}, 1, "Okno noty księgowej nie ma pola „Kontrachent”. Najbliższe: „Kontrahent”.\n"},
      {{"firma", "zmien", "REGNO=123456785"}, 1,
       "Okno „Dane firmy” nie ma pola REGNO. Najbliższe: REGON. Pola okna: ksiegowosc firma pokaz --katalog FOLDER.\n"},
      {{"ustawienia", "zmien", "OpcjeNumeracji", "Bzdura=1"}, 1, "Strona opcji nie ma pola „Bzdura”.\n"},
  });
  // The tables' own names, listed in full after the nearest.
  for (const auto& [a, poczatek] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"dokument", "dodaj", "NAZWA_SKR=MEBLEX", "DATAKS=05.03.2025"},
            "Nieznane pole dokumentu DATAKS. Najbliższe: DATA_KS, DATA. Pola: NAZWA_SKR, NUMER_DOK, DATA, "},
           {{"wspolnik", "dodaj", "NAZWSKO=Kowalski"}, "Karta wspólnika nie ma pola NAZWSKO. Najbliższe: NAZWISKO. Pola: NAZWISKO, IMIE, "},
           {{"dziennik", "NUMERDOK=FZ 1"}, "Nieznane kryterium NUMERDOK. Najbliższe: NUMER_DOK. Kryteria: MIES_KS, "}}) {
    const Wynik w = uruchom(a);
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err.rfind(poczatek, 0), 0u) << w.err;
  }
}

TEST(NajblizszeNazwy, BliskieZPolskimiLiteramiIBezWielkosciLiter) {
  const std::vector<std::string> nazwy = {"Nr dokumentu nabycia", "Data nabycia", "Numer inwentarzowy", "Wartość początkowa", "Nazwa"};
  struct P {
    const char* nazwa;
    std::vector<std::string> najblizsze;
  } przypadki[] = {
      {"Numer dokumentu nabycia", {"Nr dokumentu nabycia"}},
      {"wartosc poczatkowa", {"Wartość początkowa"}},
      {"NAZWA", {"Nazwa"}},
      {"Kolor", {}},
      {"nabycia", {"Data nabycia", "Nr dokumentu nabycia"}},
  };
  for (const auto& p : przypadki) EXPECT_EQ(NajblizszeNazwy(p.nazwa, nazwy), p.najblizsze) << p.nazwa;
  EXPECT_EQ(PodpowiedzNazw("Numer dokumentu nabycia", nazwy), " Najbliższe: „Nr dokumentu nabycia”.");
  EXPECT_EQ(PodpowiedzNazw("Kolor", nazwy), "");
}
}  // namespace

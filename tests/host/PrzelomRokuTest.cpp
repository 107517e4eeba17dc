// The turn of the year through the commands a bookkeeper has: the closing
// stock-taking opens the next year whichever comes first, a period closed and
// opened again from the command line, and a December purchase booked in
// January with its own month of receipt, asked about a closed period only
// where it touches one.
#include <gtest/gtest.h>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "support/DialogiSkryptowe.h"
#include "support/FolderTymczasowy.h"
#include "support/UruchomienieHosta.h"
#include "support/ZegarTestowy.h"

namespace {
using wsparcie::Wynik;
using wsparcie::uruchom;

bool ma(const std::string& tekst, const std::string& czego) { return tekst.find(czego) != std::string::npos; }

// Each case makes a company and most found 2026 through the period dialog,
// a dozen commands or so: 2 to 4 s (the stock-taking case two companies).
class PrzelomRoku : public ::testing::Test {
 protected:
  void SetUp() override {
    UstawZegar(Data(2025, 12, 3));
    firma("firma");
  }
  void TearDown() override {
    PrzywrocZegar();
    ZamknijWszystkieDane();
  }
  // A book-keeping VAT payer of 2025 in December, in its own folder.
  void firma(const std::string& folder) {
    k_ = (f_ / folder).string();
    for (const auto& a : std::vector<std::vector<std::string>>{
             {"nowa-firma", "--katalog", k_, "--nazwa", "Test", "--nip", "5260250995", "--opodatkowanie", "ksiega", "--vat", "miesiecznie",
              "--rok", "2025", "--miesiac", "12"},
             {"dodaj-kontrahenta", "--katalog", k_, "--nazwa", "MEBLEX", "--nip", "7010001453"},
             {"dodaj-konto", "--katalog", k_, "--konto", "401", "--nazwa", "Materiały", "--ksiega", "10", "--rejestr", "5"}}) {
      Wynik w = uruchom(a);
      ASSERT_EQ(w.kod, 0) << w.err;
    }
    ZamknijWszystkieDane();
  }
  // The command with the company's folder after its subcommand.
  Wynik polecenie(std::vector<std::string> a, const std::string& wejscie = "") {
    const bool pod = a.size() > 1 && a[1].rfind("--", 0) != 0 && a[1].find('=') == std::string::npos;
    a.insert(a.begin() + (pod ? 2 : 1), {"--katalog", k_});
    Wynik w = uruchom(a, wejscie);
    ZamknijWszystkieDane();
    return w;
  }
  // "Załóż nowy rok" in the period dialog, moving to 2026.
  void nowyRok() {
    dialogi_.odpowiedz(true).odpowiedz(true);
    Wynik w = polecenie({"okres"}, "nacisnij \"Załóż nowy rok\"\n");
    ASSERT_EQ(w.kod, 0) << w.err;
    ASSERT_TRUE(ma(w.out, "Okres księgowy: Styczeń 2026\n")) << w.out;
    EXPECT_EQ(dialogi_.nieuzyteOdpowiedzi(), 0u);
    dialogi_.wyczysc();
  }
  // A stock-taking command of the year: spis-z-natury CO --rok ROK ….
  Wynik spis(const std::string& rok, std::vector<std::string> a) {
    a.insert(a.begin() + 1, {"--rok", rok});
    a.insert(a.begin(), "spis-z-natury");
    return polecenie(a);
  }
  FolderTymczasowy f_;
  std::string k_;
  DialogiSkryptowe dialogi_;
};

// The closing stock-taking of 2025 is the opening one of 2026 (art. 24 ust. 2
// ustawy o PIT counts the change between the two), whether it is entered
// before the year is founded or after, and a later change of it follows; the
// 2026 income counts it at the start of the year.
TEST_F(PrzelomRoku, InwentaryzacjaKoncowaOtwieraNastepnyRok) {
  const std::string grudzien = "Inwentaryzacja początkowa roku 2026 przyjęła wartość inwentaryzacji końcowej roku 2025: ";
  for (const bool najpierwSpis : {true, false}) {
    SCOPED_TRACE(najpierwSpis ? "spis, potem nowy rok" : "nowy rok, potem spis");
    if (!najpierwSpis) {
      firma("druga");
      nowyRok();
    }
    Wynik w = spis("2025", {"dodaj", "--data", "31.12.2025", "--wartosc", "5000", "--podlega", "tak", "--grudzien", "tak"});
    ASSERT_EQ(w.kod, 0) << w.err;
    // Carried at once when 2026 exists, and said so; no question either way.
    EXPECT_EQ(ma(w.out, grudzien + "5 000,00 zł.\n"), !najpierwSpis) << w.out;
    if (najpierwSpis) nowyRok();
    EXPECT_EQ(dialogi_.nieuzyteOdpowiedzi(), 0u);
    EXPECT_EQ(spis("2026", {"lista"}).out, "  1  01.01.2026         5000.00 zł  podlega\n");
    w = polecenie({"dochod-roczny", "--rok", "2026", "--miesiac", "1"});
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_TRUE(ma(w.out, "2. Wartość spisu z natury na początek roku podatkowego")) << w.out;
    EXPECT_TRUE(ma(w.out, "5 000,00")) << w.out;

    // A later change follows; saving the same again changes nothing more.
    w = spis("2025", {"zmien", "1", "--wartosc", "6000"});
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_TRUE(ma(w.out, grudzien + "6 000,00 zł.\n")) << w.out;
    EXPECT_EQ(spis("2026", {"lista"}).out, "  1  01.01.2026         6000.00 zł  podlega\n");
    w = spis("2025", {"zmien", "1", "--wartosc", "6000"});
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_FALSE(ma(w.out, grudzien)) << w.out;
  }
}

// 2025 closed from the command line, as the period dialog closes it, and
// shown by "firma pokaz"; opened again the same way.
TEST_F(PrzelomRoku, ZamkniecieIOtwarcieOkresuZWierszaPolecen) {
  Wynik w = polecenie({"firma", "pokaz"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_TRUE(ma(w.out, "Dane firmy, rok 2025\nŻaden okres księgowy nie jest zamknięty\n\n")) << w.out;

  w = polecenie({"okres", "zamknij", "2025"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Okres księgowy został zamknięty do końca grudnia 2025 r.\n");
  w = polecenie({"firma", "pokaz"});
  EXPECT_TRUE(ma(w.out, "Dane firmy, rok 2025\nOkres zamknięty do końca grudnia 2025 r.\n\n")) << w.out;
  EXPECT_TRUE(ma(polecenie({"firma"}).out, "Okres zamknięty:  do 31.12.2025\n"));

  w = polecenie({"okres", "otworz"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Wszystkie okresy księgowe są otwarte.\n");
  EXPECT_TRUE(ma(polecenie({"firma", "pokaz"}).out, "Żaden okres księgowy nie jest zamknięty\n")) << w.out;
  EXPECT_FALSE(ma(polecenie({"firma"}).out, "Okres zamknięty"));

  // The period dialog's "Zamknij" opens the closing window over it, worked
  // from the same input; its question is the user's to answer.
  dialogi_.odpowiedz(true);
  w = polecenie({"okres"}, "nacisnij Zamknij\nwybierz \"Miesiąc księgowy\" Listopad\nnacisnij OK\nanuluj\n");
  ASSERT_EQ(w.kod, 0) << w.err << w.out;
  EXPECT_EQ(dialogi_.teksty(), (std::vector<std::string>{"Czy zamknąć okres księgowy do końca listopada 2025 r.?",
                                                          "Okres księgowy został zamknięty do końca listopada 2025 r."}));
  EXPECT_TRUE(ma(polecenie({"firma", "pokaz"}).out, "Okres zamknięty do końca listopada 2025 r.\n"));
  // The closing window on its own, from the input; then the month given on the line.
  dialogi_.wyczysc();
  dialogi_.odpowiedz(true);
  w = polecenie({"okres", "zamknij"}, "wybierz \"Miesiąc księgowy\" Październik\nnacisnij OK\n");
  ASSERT_EQ(w.kod, 0) << w.err << w.out;
  EXPECT_EQ(w.out, "Okres zamknięty do końca października 2025 r.\n");
  w = polecenie({"okres", "zamknij", "2025", "5"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Okres księgowy został zamknięty do końca maja 2025 r.\n");

  struct {
    std::vector<std::string> a;
    const char* blad;
  } const bledy[] = {
      {{"okres", "zamknij", "2019"}, "Okres księgowy zamyka się w latach firmy i w roku przed pierwszym z nich: 2024, 2025.\n"},
      {{"okres", "zamknij", "2025", "13"}, "Miesiąc musi być liczbą od 1 do 12, podano: \"13\".\n"},
      {{"okres", "zamknij", "2025", "12", "1"}, "Podaj okres jako ROK [MIESIĄC], np. okres zamknij --katalog FOLDER 2025 12.\n"},
      {{"okres", "otworz", "2025"}, "Polecenie okres otworz nie przyjmuje argumentów.\n"},
  };
  for (const auto& b : bledy) {
    SCOPED_TRACE(b.a[2]);
    w = polecenie(b.a);
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, b.blad);
  }
  EXPECT_TRUE(ma(polecenie({"firma", "pokaz"}).out, "Okres zamknięty do końca maja 2025 r.\n"));
}

// With 2025 closed, a December invoice received and booked in January is
// January's alone: saved and posted without the closed-period question. One
// whose input VAT is December's, or whose buyer owes December's output VAT,
// still asks.
TEST_F(PrzelomRoku, ZakupZGrudniaKsiegowanyWStyczniu) {
  nowyRok();
  ASSERT_EQ(polecenie({"dodaj-konto", "--rok", "2026", "--konto", "402", "--nazwa", "Usługi z zagranicy", "--ksiega", "15", "--rejestr", "5"})
                .kod,
            0);
  ASSERT_EQ(polecenie({"okres", "zamknij", "2025"}).kod, 0);
  auto dodaj = [&](std::vector<std::string> pola) {
    std::vector<std::string> a = {"dokument", "dodaj", "--rok", "2026", "--miesiac", "1", "NAZWA_SKR=MEBLEX", "KONTO=401", "DATA=2025-12-28",
                                  "DATA_KS=2026-01-05", "WEFO_TYP=BFK", "STAWKA=23;100.00;23.00"};
    a.insert(a.end(), pola.begin(), pola.end());
    return polecenie(a);
  };
  Wynik w = dodaj({"NUMER_DOK=FZ 1", "DATA_OTRZ=2026-01-05"});
  ASSERT_EQ(w.kod, 0) << w.err;
  w = polecenie({"dokument", "pokaz", "--rok", "2026", "FZ 1"});
  EXPECT_TRUE(ma(w.out, "Data wpływu:          05.01.2026\n")) << w.out;
  w = polecenie({"dokument", "ksieguj", "--rok", "2026", "FZ 1"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zaksięgowano dokument FZ 1: MEBLEX.\n");
  EXPECT_TRUE(dialogi_.teksty().empty()) << dialogi_.ostatni();

  struct {
    std::vector<std::string> pola;
    const char* numer;
  } const wZamknietym[] = {
      {{"NUMER_DOK=FZ 2", "DATA_OTRZ=2025-12-30"}, "FZ 2"},
      {{"NUMER_DOK=FZ 3", "DATA_OTRZ=2026-01-05", "KONTO=402", "TYP_FAKT=5"}, "FZ 3"},
  };
  for (const auto& p : wZamknietym) {
    SCOPED_TRACE(p.numer);
    dialogi_.wyczysc();
    dialogi_.odpowiedz(false);
    w = dodaj(p.pola);
    EXPECT_EQ(w.kod, 1);
    EXPECT_TRUE(ma(w.err, "Nie zapisano dokumentu. Odpowiedź „nie” na pytanie: Zmiana którą zamierzasz wprowadzić dotyczy okresu "
                          "zamkniętego.")) << w.err;
  }
}

// Without its receipt date, a purchase booked in a later month takes the
// booking date, and the command says so; given, the date is kept as given.
TEST_F(PrzelomRoku, DataWplywuZakupuKsiegowanegoPozniej) {
  nowyRok();
  auto dodaj = [&](std::vector<std::string> pola) {
    std::vector<std::string> a = {"dokument", "dodaj", "--rok", "2026", "--miesiac", "1", "NAZWA_SKR=MEBLEX", "KONTO=401", "DATA=2025-12-28",
                                  "WEFO_TYP=BFK", "STAWKA=23;100.00;23.00"};
    a.insert(a.end(), pola.begin(), pola.end());
    return polecenie(a);
  };
  struct {
    std::vector<std::string> pola;
    const char* numer;
    const char* uwaga;
    const char* wplyw;
  } const przypadki[] = {
      {{"NUMER_DOK=FZ 1", "DATA_KS=2026-01-05"}, "FZ 1",
       "Data wpływu: 05.01.2026, data księgowania, bo dokument z dnia 28.12.2025 jest księgowany w późniejszym miesiącu. Inną datę "
       "wpływu podaj w polu DATA_OTRZ.\n",
       "05.01.2026"},
      {{"NUMER_DOK=FZ 2", "DATA_KS=2026-01-05", "DATA_OTRZ=2025-12-28"}, "FZ 2", "", "28.12.2025"},
      {{"NUMER_DOK=FZ 3", "DATA_KS=2026-01-05", "DATA_OTRZ=2026-01-02"}, "FZ 3", "", "02.01.2026"},
      {{"NUMER_DOK=FZ 4", "DATA=2026-01-02", "DATA_KS=2026-01-05"}, "FZ 4", "", "02.01.2026"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.numer);
    Wynik w = dodaj(p.pola);
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_EQ(w.out, std::string("Zapisano dokument ") + p.numer + ": MEBLEX, razem 123.00.\n" + p.uwaga);
    w = polecenie({"dokument", "pokaz", "--rok", "2026", p.numer});
    EXPECT_TRUE(ma(w.out, std::string("Data wpływu:          ") + p.wplyw + "\n")) << w.out;
  }
  EXPECT_TRUE(dialogi_.teksty().empty()) << dialogi_.ostatni();
}
}  // namespace

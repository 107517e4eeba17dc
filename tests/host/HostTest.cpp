#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>

#include "host/Firma.h"
#include "host/Polecenia.h"
#include "platform/firma/ObiektyFirmy.h"
#include "support/UruchomienieHosta.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/Rdzen.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/xml/XmlDocument.h"
#include "platform/Vuvaroza.h"
#include "support/DialogiSkryptowe.h"
#include "support/FolderTymczasowy.h"
#include "support/NaKazdymMagazynie.h"
#include "support/SerwerPostgreSQL.h"
#include "support/ZegarTestowy.h"

namespace {
using wsparcie::Wynik;
using wsparcie::uruchom;

class HostNaMagazynie : public NaKazdymMagazynie<> {
 protected:
  // The company "Test" of that year made in k, on the case's storage.
  // A VAT payer (vat) where its invoices charge the tax.
  void nowaFirma(int rok, bool vat = false) {
    std::vector<std::string> nowa = {"nowa-firma", "--katalog", k, "--nazwa", "Test", "--rok", std::to_string(rok)};
    if (vat) nowa.insert(nowa.end(), {"--vat", "miesiecznie"});
    for (auto& o : OpcjeMagazynu(GetParam(), pg)) nowa.push_back(o);
    ASSERT_EQ(uruchom(nowa).kod, 0);
  }
  std::optional<BazaTestowaPostgreSQL> pg;
  FolderTymczasowy f;
  const std::string k = (f / "firma").string();
};
NA_TRZECH_MAGAZYNACH(HostNaMagazynie);

TEST(Host, WczytujeTrzyBibliotekiIZnajdujeKlasyPoNazwie) {
  for (const char* m : {"Wefo", "Ksiegi", "Qx"}) EXPECT_TRUE(ModulBiblioteki::zaladowany(m)) << m;
  for (const char* k : {"EDYCJAWPISU", "Wefo", "srodkitrwale"}) {
    Wynik w = uruchom({"klasa", k});
    EXPECT_EQ(w.kod, 0) << w.err;
  }
  Wartosc o = ObliczTekst("EdycjaWpisu():new()");
  EXPECT_EQ(o.obiekt()->nazwaKlasy(), "EdycjaWpisu");
}

// A path the user names for a command to read that is no regular file (a
// folder, a pipe, a device) is said to be so by every command that reads
// one, the same words; a pipe is never opened, so nothing waits for a writer.
TEST(Host, PlikDoOdczytuNieBedacyZwyklymPlikiemOdrzucany) {
  FolderTymczasowy f;
  const std::string k = (f / "firma").string(), potok = (f / "potok").string();
  ASSERT_EQ(uruchom({"nowa-firma", "--katalog", k, "--nazwa", "Test", "--rok", "2025"}).kod, 0);
  ASSERT_EQ(::mkfifo(potok.c_str(), 0600), 0);
  for (const std::string& p : {f.sciezka().string(), potok, std::string("/dev/zero")}) {
    const std::string nieZwykly = "„" + p + "” nie jest zwykłym plikiem.";
    const struct {
      std::vector<std::string> polecenie;
      std::string blad;
    } przypadki[] = {
        {{"dokument", "dodaj", "--katalog", k, "--plik", p}, nieZwykly + "\n"},
        {{"kursy-import", "--katalog", k, p}, nieZwykly + "\n"},
        {{"wefo", "czytaj", p, "--katalog", k}, nieZwykly + "\n"},
    };
    for (const auto& c : przypadki) {
      SCOPED_TRACE(c.polecenie[0] + " " + p);
      Wynik w = uruchom(c.polecenie);
      EXPECT_EQ(w.kod, 1);
      EXPECT_EQ(w.err, c.blad);
    }
  }
  ZamknijWszystkieDane();
}

TEST(Host, DemoTworzyFirmeIUstawiaOkres) {
  FolderTymczasowy f;
  Wynik w = uruchom({"demo", "--katalog", (f / "firma").string(), "--rok", "2026", "--miesiac", "3"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("Firma:            Przykładowa Firma Handlowa Józef Żółć"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("Okres księgowy:   Marzec 2026"), std::string::npos) << w.out;
  // A month of sales invoices, a correction and an advance settled by its final invoice.
  for (const char* wiersz : {"Zapisano fakturę FA 1/03/2026: netto 2 680,00, VAT 589,40, brutto 3 269,40 PLN.\n",
                             "Zapisano fakturę KFA 1/03/2026: netto -1 250,00, VAT -287,50, brutto -1 537,50 PLN.\n",
                             "FA 2/03/2026  09.03.2026  KOWALSKI  netto 1 399,96  brutto 1 721,95 PLN  nie wysłana\n",
                             "FA 3/03/2026  27.03.2026  MEBLEX  netto 4 000,00  brutto 4 920,00 PLN  nie wysłana\n",
                             // The month's documents posted, with the book and both VAT registers;
                             // the final invoice's advance revenue is a part of its own.
                             "Zaksięgowano dokumentów: 8 z 8.\n",
                             // The book as its list shows it: the totals of its amount columns, in
                             // the form of 2026 (no representation costs, research and development last).
                             // The sales as the invoices give them (art. 106e ust. 1 pkt 12-14 ustawy o VAT, VAT once per
                             // rate's sum): FA 1 2 500 + 180 net, 575 + 14,40 VAT; FA 2 4 × 349,99 = 1 399,96, 321,99;
                             // the advance FZ 1 2 460 gross, 460 VAT from the hundred (art. 106f ust. 1 pkt 3); the
                             // correction -1 250 / -287,50; the final FA 3 6 000 less the advance's 2 000 and its 460
                             // (art. 106f ust. 3): 4 000 / 920. In all 8 829,96 net and 2 003,89 VAT.
                             "    8 829,96           0,00       8 829,96       6 000,00           0,00           0,00       2 500,00       2 500,00"
                             "           0,00                0,00\n",
                             "  Razem  netto      8 829,96  VAT      2 003,89  brutto     10 833,85\n",
                             "  Razem  netto      8 500,00  VAT      1 955,00  brutto     10 455,00\n",
                             // The side records: opening stock, a note, the car's mileage at the rate of the day.
                             "  1  01.01.2026       15 000,00 zł  podlega\n",
                             "Zapisano notę obciążeniową 1/2026: pozycji 1, razem 45,00 zł.\n",
                             "Zapisano przejazd z dnia 14.03.2026 w ewidencji 1: 42,00 km po 1,1500 zł, wartość 48,30 zł.\n",
                             // A computer from last December, taken over on the first day of the
                             // year and depreciated month by month from January up to March.
                             "Zapisano dokument BO 1/2026: środek trwały KS/1 „Komputer stacjonarny”, wartość początkowa 9 600,00, "
                             "miesięczny odpis 240,00.\n",
                             "Naliczono amortyzację za Styczeń 2026.\n",
                             "Naliczono amortyzację za Marzec 2026.\n",
                             "Zestawienie amortyzacji na marzec 2026\n",
                             // Its history: the opening balance of 1 January and three months
                             // written off, 720.00 by the end of March.
                             "Historia środka trwałego [KS/1]\n",
                             "   1 01.01.2026 BO  1/2026",
                             "   4 31.03.2026 AM  Marzec              8 880,00       720,00     240,00         0,00\n"})
    EXPECT_NE(w.out.find(wiersz), std::string::npos) << wiersz << w.out;
  // Each invoice issued stands in the sales register with its own net and VAT.
  const std::pair<const char*, const char*> faktury[] = {
      {"Zapisano fakturę FA 1/03/2026: netto 2 680,00, VAT 589,40, brutto 3 269,40 PLN.\n",
       "  05.03.2026  FA 1/03/2026         MEBLEX           7010001453    netto      2 680,00  VAT        589,40  JPK sprzedaż\n"},
      {"Zapisano fakturę FA 2/03/2026: netto 1 399,96, VAT 321,99, brutto 1 721,95 PLN.\n",
       "  09.03.2026  FA 2/03/2026         KOWALSKI                       netto      1 399,96  VAT        321,99  JPK sprzedaż\n"},
      {"Zapisano fakturę FZ 1/03/2026: netto 2 000,00, VAT 460,00, brutto 2 460,00 PLN.\n",
       "  12.03.2026  FZ 1/03/2026         MEBLEX           7010001453    netto      2 000,00  VAT        460,00  JPK sprzedaż\n"},
      {"Zapisano fakturę KFA 1/03/2026: netto -1 250,00, VAT -287,50, brutto -1 537,50 PLN.\n",
       "  20.03.2026  KFA 1/03/2026        MEBLEX           7010001453    netto     -1 250,00  VAT       -287,50  JPK sprzedaż\n"},
      {"Zapisano fakturę FA 3/03/2026: netto 4 000,00, VAT 920,00, brutto 4 920,00 PLN.\n",
       "  27.03.2026  FA 3/03/2026         MEBLEX           7010001453    netto      4 000,00  VAT        920,00  JPK sprzedaż\n"}};
  for (const auto& [faktura, rejestr] : faktury) {
    EXPECT_NE(w.out.find(faktura), std::string::npos) << faktura << w.out;
    EXPECT_NE(w.out.find(rejestr), std::string::npos) << rejestr << w.out;
  }
  // The invoices go to the simulator, and the state after the sign-in names it with the address really used.
  const std::string symulator = "\nSymulator Wefo: ";
  const size_t s = w.out.find(symulator);
  ASSERT_NE(s, std::string::npos) << w.out;
  const size_t a = s + symulator.size();
  const std::string adres = w.out.substr(a, w.out.find(' ', a) - a);
  EXPECT_NE(w.out.find("Środowisko:    Symulator Wefo (zamiast środowiska Produkcja)\nAdres:         " + adres + "/v2\n"), std::string::npos)
      << w.out;
  EXPECT_EQ(w.out.find("api.ksef.mf.gov.pl"), std::string::npos) << w.out;
  for (const char* wydruk : {"ksiega.pdf", "rejestr-sprzedazy.pdf", "rejestr-zakupow.pdf", "amortyzacja.pdf"})
    EXPECT_GT(std::filesystem::file_size(f / "firma" / wydruk), 1000u) << wydruk;
  EXPECT_EQ(RokKsiegowy(), 2026);
  EXPECT_EQ(MiesiacKsiegowy(), 3);
  EXPECT_EQ(Host().KatalogDanych(), f / "firma" / "2026");
  EXPECT_EQ(ObliczTekst("MEMVAR->MiesiacKsiegowy").opis(), "3");
  // The company opens again with its data.
  Wynik w2 = uruchom({"firma", "--katalog", (f / "firma").string(), "--miesiac", "12"});
  ASSERT_EQ(w2.kod, 0) << w2.err;
  EXPECT_NE(w2.out.find("Grudzień 2026"), std::string::npos) << w2.out;
  // A folder that is not empty is refused, nothing overwritten.
  Wynik w3 = uruchom({"demo", "--katalog", (f / "firma").string()});
  EXPECT_EQ(w3.kod, 1);
  EXPECT_NE(w3.err.find("nie jest pusty"), std::string::npos) << w3.err;
}

TEST_P(HostNaMagazynie, NowaFirmaNaKazdymRodzajuDanych) {
  const RodzajDanych r = GetParam();
  const std::string folder = NazwaMagazynu(r);
  const std::vector<std::string> opcje = OpcjeMagazynu(r, pg);
  const std::string dane = r == RodzajDanych::SQL ? "Dane:             SQLite, " + (f / folder / "firma.db").string() + "\n"
                           : r == RodzajDanych::DBF ? "Dane:             pliki DBF, " + (f / folder).string() + "\n"
                                                    : "Dane:             PostgreSQL, ";
  std::vector<std::string> a = {"nowa-firma", "--katalog", (f / folder).string(), "--nazwa", "Usługi \"Ćma\" s.c.", "--nip", "1234563218",
                                "--rok", "2025"};
  a.insert(a.end(), opcje.begin(), opcje.end());
  Wynik w = uruchom(a);
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find(dane), std::string::npos) << w.out;
  // The server's string is shown as the company keeps it (its own order of keys, no password).
  if (r == RodzajDanych::PostgreSQL) { EXPECT_NE(w.out.find(" dbname=testy "), std::string::npos) << w.out; }
  EXPECT_TRUE(std::filesystem::exists(f / folder / (r == RodzajDanych::SQL ? "firma.db" : r == RodzajDanych::DBF ? "2025/WPISY.dbf" : "postgresql.ini")));
  Wynik w2 = uruchom({"firma", "--katalog", (f / folder).string()});
  ASSERT_EQ(w2.kod, 0) << w2.err;
  EXPECT_NE(w2.out.find("Firma:            Usługi \"Ćma\" s.c."), std::string::npos) << w2.out;
  EXPECT_NE(w2.out.find("Lata w firmie:    2025"), std::string::npos) << w2.out;
  Wynik w3 = uruchom(a);
  EXPECT_EQ(w3.kod, 1);
  EXPECT_NE(w3.err.find("jest już firma"), std::string::npos) << w3.err;
  ZamknijWszystkieDane();
}

// The company's own NIP is checked as a partner's is, before anything is made.
TEST(Host, NowaFirmaZBlednymNIP) {
  FolderTymczasowy f;
  struct P {
    const char* nip;
    const char* komunikat;
  } przypadki[] = {
      {"1234567890", "Numer NIP 1234567890 jest błędny: nie zgadza się cyfra kontrolna.\n"},
      {"abc", "Numer ABC nie jest polskim numerem NIP (prefiks AB).\n"},
      {"PL 123-456-32-19", "Numer NIP 1234563219 jest błędny: nie zgadza się cyfra kontrolna.\n"},
  };
  for (const auto& p : przypadki) {
    Wynik w = uruchom({"nowa-firma", "--katalog", (f / "firma").string(), "--nazwa", "Test", "--nip", p.nip});
    EXPECT_EQ(w.kod, 1) << p.nip;
    EXPECT_EQ(w.err, p.komunikat);
    EXPECT_FALSE(SaDaneFirmy(f / "firma")) << p.nip;
  }
  // A right one is taken as typed, prefix and hyphens included.
  EXPECT_EQ(uruchom({"nowa-firma", "--katalog", (f / "firma").string(), "--nazwa", "Test", "--nip", "PL 123-456-32-18"}).kod, 0);
  ZamknijWszystkieDane();
}

TEST(Host, BledneWywolaniaDajaKomunikatIKodRoznyOdZera) {
  struct P {
    std::vector<std::string> a;
    int kod;
    const char* komunikat;
  } przypadki[] = {
      {{"nieznane"}, 2, "Nieznane polecenie: nieznane. Lista poleceń: ksiegowosc --help"},
      {{}, 2, ""},
      {{"firma"}, 1, "Podaj folder firmy: --katalog FOLDER."},
      {{"firma", "--katalog", "/nie/ma/takiego"}, 1, "W folderze /nie/ma/takiego nie ma danych firmy."},
      {{"demo", "--rok", "dwa"}, 1, "Opcja --rok wymaga liczby całkowitej, podano: \"dwa\"."},
      {{"demo", "--rok"}, 1, "Opcja --rok wymaga wartości."},
      {{"demo", "--rok", "4294969320"}, 1, "Opcja --rok ma wartość spoza zakresu: \"4294969320\"."},
      {{"klasa", "NieMa"}, 1, "Nie ma klasy o nazwie NieMa."},
  };
  for (const auto& p : przypadki) {
    Wynik w = uruchom(p.a);
    EXPECT_EQ(w.kod, p.kod);
    EXPECT_NE(w.err.find(p.komunikat), std::string::npos) << w.err;
  }
}

// Another workstation holds the company's SQLite database whole: a command
// waits for it as long as the program option "CzasOczekiwaniaNaBlokade" of
// Opcje.ini says, read before the company is opened (not the storage's own
// 10 s), and then refuses saying why. About 6 s: SQLite waits at least 5 s
// whatever the option, so the option shown is just past that.
TEST(Host, OtwarcieFirmyCzekaNaInneStanowiskoTyleIleMowiaOpcje) {
  FolderTymczasowy f;
  const std::string k = (f / "firma").string();
  Host().ustawKatalogProgramu(f.sciezka());
  Host().ustawZmienna("Opcje", Wartosc());
  ASSERT_EQ(uruchom({"nowa-firma", "--katalog", k, "--nazwa", "Test", "--opodatkowanie", "ksiega", "--vat", "nie"}).kod, 0);
  ZamknijWszystkieDane();
  // Written as the options page writes it; the program reads the file afresh.
  Opcje(f / "Opcje.ini").ustaw("CzasOczekiwaniaNaBlokade", Wartosc(Liczba::z("5.6")));
  Host().ustawZmienna("Opcje", Wartosc());
  auto inna = OtworzSQLite(f / "firma" / "firma.db");
  inna->wykonaj("PRAGMA locking_mode=EXCLUSIVE");
  inna->wykonaj("BEGIN EXCLUSIVE");
  const auto od = std::chrono::steady_clock::now();
  Wynik w = uruchom({"kontrahenci", "--katalog", k});
  const auto czekano = std::chrono::steady_clock::now() - od;
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Nie można otworzyć bazy danych " + (f / "firma" / "firma.db").string() +
                       ": baza danych jest zajęta przez inne stanowisko; spróbuj ponownie za chwilę.\n");
  EXPECT_GE(czekano, std::chrono::milliseconds(5600));
  EXPECT_LT(czekano, std::chrono::milliseconds(9000));
  inna->wykonaj("COMMIT");
  inna.reset();
  EXPECT_EQ(uruchom({"kontrahenci", "--katalog", k}).kod, 0);
  Host().ustawZmienna("Opcje", Wartosc());
  ZamknijWszystkieDane();
}

TEST(Host, NieznaneOpcjeIPrzecinekWWyrazeniuOdrzucone) {
  struct P {
    std::vector<std::string> a;
    int kod;
    const char* komunikat;
  } przypadki[] = {
      {{"kontrahenci", "--katalog", "/nie/ma", "--bzdura", "1"}, 2,
       "Polecenie kontrahenci nie ma opcji --bzdura. Składnia: ksiegowosc kontrahenci --katalog FOLDER\n"},
      {{"kst", "--rok", "2024"}, 2, "Polecenie kst nie ma opcji --rok. Składnia: ksiegowosc kst [SYMBOL] [--szukaj TEKST]\n"},
      {{"--version"}, 2, "Nieznana opcja --version. Lista poleceń i opcji: ksiegowosc --help\n"},
      {{"oblicz", "100,5+1"}, 1,
       "Wyrażenie \"100,5+1\" zawiera przecinek poza nawiasami: część dziesiętną liczby oddziel kropką (100.5).\n"},
      {{"oblicz", "92233720368547758.07 + 0.01"}, 1,
       "Podczas obliczania wyrażenia \"92233720368547758.07 + 0.01\":\nWynik działania 92233720368547758.07 + 0.01 nie mieści się "
       "w zakresie liczby dokładnej.\n"},
  };
  for (const auto& p : przypadki) {
    Wynik w = uruchom(p.a);
    EXPECT_EQ(w.kod, p.kod) << p.a[0];
    EXPECT_EQ(w.err, p.komunikat);
    EXPECT_EQ(w.out, "");
  }
  // Commas inside brackets and quotes are the expression's own.
  Wynik w = uruchom({"oblicz", "Zaokraglij(100.005, 2)"});
  EXPECT_EQ(w.out, "100.01\n");
  w = uruchom({"oblicz", "\"a,b\""});
  EXPECT_EQ(w.out, "a,b\n");
}

// The book and its sums of a company with a few posted documents.
TEST(Host, KsiegaISumyZPolecenia) {
  FolderTymczasowy f;
  const std::string k = (f / "firma").string();
  ASSERT_EQ(uruchom({"nowa-firma", "--katalog", k, "--nazwa", "Księga", "--rok", "2024", "--miesiac", "3"}).kod, 0);
  ASSERT_TRUE(BiezacaFirma()->zapisz("PKPIR", Wartosc(true)));
  auto dok = [](const char* numer, Data d, int ksiega, const char* brutto) {
    KontekstZbioru kz;
    OTWORZZBIOR("DZIENNIK");
    ASSERT_TRUE(RECAPPEND());
    for (auto& [n, v] : std::initializer_list<std::pair<const char*, Wartosc>>{
             {"UID", Wartosc(std::string("U-") + numer)}, {"NUMER_DOK", Wartosc(numer)}, {"DATA", Wartosc(d)}, {"MIES_KS", Wartosc(d.miesiac())},
             {"DZIEN", Wartosc(d.dzien())}, {"KSIEGA", Wartosc(ksiega)}, {"BRUTTO", Wartosc(Liczba::z(brutto))}, {"OPIS", Wartosc("Opis")}})
      FieldPut(n, v);
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  };
  dok("S 1", Data(2024, 1, 10), 7, "1000.00");
  dok("W 1", Data(2024, 3, 5), 13, "400.00");
  dok("R 1", Data(2024, 3, 6), 14, "150.00");
  Wynik w = uruchom({"ksiega", "--katalog", k, "--miesiac", "3"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("W 1"), std::string::npos) << w.out;
  EXPECT_EQ(w.out.find("S 1"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("Razem (2)"), std::string::npos) << w.out;
  w = uruchom({"ksiega", "--katalog", k, "--od", "2024-01-01", "--do", "2024-03-31", "--sumy"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("Dochód roczny"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("   DOCHÓD"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("450,00"), std::string::npos) << w.out;  // 1000 - 400 - 150
  w = uruchom({"ksiega", "--katalog", k, "--miesiac", "3", "--kompaktowe"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("- narastająco"), std::string::npos) << w.out;

  struct P {
    std::vector<std::string> a;
    const char* komunikat;
  } bledy[] = {
      {{"ksiega", "--katalog", k, "--od", "2024-01-01"}, "Okres księgi podaje się obiema opcjami: --od DD.MM.RRRR --do DD.MM.RRRR.\n"},
      {{"ksiega", "--katalog", k, "--od", "2024-02-01", "--do", "2024-01-01"}, "Data --do jest wcześniejsza niż --od.\n"},
      {{"ksiega", "--katalog", k, "--od", "2023-12-01", "--do", "2024-01-31"}, "Okres księgi musi leżeć w roku obrachunkowym 2024.\n"},
      {{"ksiega", "--katalog", k, "--sumy", "--kompaktowe"}, "Podaj --sumy albo --kompaktowe, nie obie opcje naraz.\n"},
  };
  for (const auto& p : bledy) {
    Wynik b = uruchom(p.a);
    EXPECT_EQ(b.kod, 1);
    EXPECT_EQ(b.err, p.komunikat);
  }
}

TEST_P(HostNaMagazynie, KursyKontrahenciIKontaFirmy) {
  ASSERT_NO_FATAL_FAILURE(nowaFirma(2024));
  {
    std::ofstream(f / "a.xml") << R"(<?xml version="1.0" encoding="utf-8"?>
<ArrayOfExchangeRatesTable><ExchangeRatesTable><Table>A</Table><No>085/A/NBP/2024</No><EffectiveDate>2024-05-02</EffectiveDate>
<Rates><Rate><Currency>euro</Currency><Code>EUR</Code><Mid>4.3198</Mid></Rate></Rates></ExchangeRatesTable></ArrayOfExchangeRatesTable>)";
  }
  Wynik w = uruchom({"kursy-import", "--katalog", k, (f / "a.xml").string()});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zaimportowano kursy (NBP): tabel 1, kursów 1, od 02.05.2024 do 02.05.2024.\n");
  // The rate stays with the company: the next run finds it for a day after the holiday.
  ASSERT_EQ(uruchom({"firma", "--katalog", k}).kod, 0);
  auto kurs = Kursy::zDniaPoprzedzajacego("EUR", Data(2024, 5, 6));
  ASSERT_TRUE(kurs);
  EXPECT_EQ(kurs->kurs, Liczba::z("4.3198"));
  // The rates on file are listed and one is corrected by hand, its table number kept.
  EXPECT_EQ(uruchom({"kursy", "--katalog", k}).out, "NBP  EUR  02.05.2024  4,3198  085/A/NBP/2024\n");
  w = uruchom({"kurs-popraw", "--katalog", k, "--waluta", "eur", "--data", "02.05.2024", "--kurs", "4,3201"});
  EXPECT_EQ(w.out, "Zapisano kurs NBP EUR z dnia 02.05.2024: 4,3201.\n") << w.err;
  w = uruchom({"kurs-popraw", "--katalog", k, "--waluta", "EUR", "--data", "06.05.2024", "--kurs", "0"});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Kurs musi być liczbą większą od zera, podano: \"0\".\n");
  EXPECT_EQ(uruchom({"kursy", "--katalog", k, "--waluta", "EUR"}).out, "NBP  EUR  02.05.2024  4,3201  085/A/NBP/2024\n");
  EXPECT_EQ(uruchom({"kursy", "--katalog", k, "--waluta", "USD"}).out, "Brak kursów walut w firmie.\n");

  EXPECT_EQ(uruchom({"dodaj-kontrahenta", "--katalog", k, "--nazwa", "ABC", "--nip", "526-025-09-95", "--miasto", "Płock"}).kod, 0);
  w = uruchom({"dodaj-kontrahenta", "--katalog", k, "--nazwa", "Zły", "--nip", "5260250996"});
  EXPECT_EQ(w.kod, 1);
  EXPECT_NE(w.err.find("5260250996"), std::string::npos) << w.err;
  w = uruchom({"kontrahenci", "--katalog", k});
  EXPECT_EQ(w.out, "ABC  NIP 5260250995, Płock\n");
  EXPECT_EQ(uruchom({"dodaj-konto", "--katalog", k, "--konto", "401", "--nazwa", "Materiały", "--ksiega", "10"}).kod, 0);
  w = uruchom({"konta", "--katalog", k});
  EXPECT_EQ(w.out, "401  Materiały  kolumna 10\n");

  // The partner kept for a purpose, set, shown, listed and forgotten.
  const std::string cel = "Kontrahent incydentalny";
  w = uruchom({"kontrahent-specjalny", "--katalog", k, "--cel", cel, "--nazwa", "ABC"});
  EXPECT_EQ(w.out, "Zapamiętano kontrahenta ABC dla celu \"Kontrahent incydentalny\".\n") << w.err;
  EXPECT_EQ(uruchom({"kontrahent-specjalny", "--katalog", k, "--cel", cel}).out, "Kontrahent incydentalny: ABC\n");
  EXPECT_EQ(uruchom({"kontrahent-specjalny", "--katalog", k}).out, "Kontrahent incydentalny: ABC\n");
  w = uruchom({"kontrahent-specjalny", "--katalog", k, "--cel", cel, "--nazwa", "XYZ"});
  EXPECT_EQ(w.kod, 1);
  EXPECT_NE(w.err.find("Nie ma kontrahenta XYZ w kartotece."), std::string::npos) << w.err;
  EXPECT_EQ(uruchom({"kontrahent-specjalny", "--katalog", k, "--cel", cel, "--nazwa", ""}).out,
            "Usunięto kontrahenta dla celu \"Kontrahent incydentalny\".\n");
  EXPECT_EQ(uruchom({"kontrahent-specjalny", "--katalog", k}).out, "Nie zapamiętano kontrahentów specjalnych.\n");
  ZamknijWszystkieDane();
}

// A card documents use is not deleted, a second partner of one NIP is warned
// of, and an account keeps only a column the book has.
TEST(Host, UsuwanieKartINIPPowtorzony) {
  FolderTymczasowy f;
  std::string k = (f / "firma").string();
  ASSERT_EQ(uruchom({"nowa-firma", "--katalog", k, "--nazwa", "Test", "--rok", "2025"}).kod, 0);
  ASSERT_EQ(uruchom({"dodaj-kontrahenta", "--katalog", k, "--nazwa", "ABC", "--nip", "5260250995"}).kod, 0);
  Wynik w = uruchom({"dodaj-kontrahenta", "--katalog", k, "--nazwa", "ABC2", "--nip", "526-025-09-95"});
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano kontrahenta ABC2.\nUwaga: kontrahent ABC ma ten sam NIP 526-025-09-95.\n");
  // A company outside VAT: its sale is exempt.
  ASSERT_EQ(uruchom({"faktura", "dodaj", "--katalog", k, "--kontrahent", "ABC", "--data", "05.03.2025", "Biurko;1;szt.;100;zw"}).kod, 0);
  ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k, "--konto", "401", "--nazwa", "Materiały", "--ksiega", "10"}).kod, 0);
  ASSERT_EQ(uruchom({"dodaj-kontrahenta", "--katalog", k, "--nazwa", "ABC2", "--konto", "401"}).kod, 0);
  struct P {
    std::vector<std::string> argv;
    int kod;
    std::string out, err;
  } przypadki[] = {
      {{"usun-kontrahenta", "--nazwa", "ABC"}, 1, "", "Nie można usunąć kontrahenta ABC: występuje w fakturach sprzedaży (1).\n"},
      {{"usun-konto", "--konto", "401"}, 1, "", "Nie można usunąć konta 401: występuje w kartach kontrahentów (1).\n"},
      {{"dodaj-kontrahenta", "--nazwa", "ABC2", "--konto", ""}, 0, "Zapisano kontrahenta ABC2.\n", ""},
      {{"dodaj-kontrahenta", "--nazwa", "ABC2", "--czynny-vat", "może"}, 1, "",
       "Opcja --czynny-vat przyjmuje wartość tak albo nie, podano: \"może\".\n"},
      {{"dodaj-kontrahenta", "--nazwa", "ABC2", "--czynny-vat", "nie"}, 0, "Zapisano kontrahenta ABC2.\n", ""},
      {{"usun-konto", "--konto", "401"}, 0, "Usunięto konto 401 z planu kont roku 2025.\n", ""},
      {{"usun-kontrahenta", "--nazwa", "ABC2"}, 0, "Usunięto kontrahenta ABC2.\n", ""},
      {{"usun-kontrahenta", "--nazwa", "ABC2"}, 1, "", "Nie ma kontrahenta ABC2 w kartotece.\n"},
      {{"dodaj-konto", "--konto", "402", "--nazwa", "Usługi", "--ksiega", "99"}, 1, "",
       "Opcja --ksiega: we wzorze księgi roku 2025 nie księguje się kwot w kolumnie 99. Kwoty księguje się w kolumnach 7, 8, 10, 11, 12, 13 "
       "i 16.\n"},
      {{"dodaj-konto", "--konto", "402", "--nazwa", "Usługi", "--ksiega", "13", "--rejestr", "9"}, 1, "",
       "Rodzaj rejestru VAT 9 nie istnieje: podaj od 0 do 7.\n"},
  };
  for (auto& p : przypadki) {
    SCOPED_TRACE(p.argv[0] + " " + p.argv[2]);
    p.argv.insert(p.argv.begin() + 1, {"--katalog", k});
    w = uruchom(p.argv);
    EXPECT_EQ(w.kod, p.kod);
    EXPECT_EQ(w.out, p.out);
    EXPECT_EQ(w.err, p.err);
    // The card keeps a buyer who is no active VAT payer, for the cash method's 180-day rule.
    if (p.argv.size() > 5 && p.argv[5] == "--czynny-vat" && p.kod == 0) {
      Host().ustawKatalogKorzenia(k);
      EXPECT_TRUE(KartotekaKlientow::znajdz("ABC2")->vatNieczynny);
      ZamknijWszystkieDane();
    }
  }
  EXPECT_EQ(uruchom({"kontrahenci", "--katalog", k}).out, "ABC  NIP 5260250995\n");
  EXPECT_EQ(uruchom({"konta", "--katalog", k}).out, "Plan kont roku 2025 jest pusty.\n");
}

// "Załóż nowy rok" in the period dialog makes the next year on either storage
// and moves there, the chart of accounts carried over.
TEST_P(HostNaMagazynie, NowyRokZOknaZmianyOkresu) {
  ASSERT_NO_FATAL_FAILURE(nowaFirma(2025));
  ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k, "--konto", "401", "--nazwa", "Materiały", "--ksiega", "10"}).kod, 0);
  UstawZegar(Data(2025, 12, 3));
  DialogiSkryptowe d;
  d.odpowiedz(true).odpowiedz(true);
  Wynik w = uruchom({"okres", "--katalog", k}, "nacisnij \"Załóż nowy rok\"\n");
  PrzywrocZegar();
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.err, "");
  EXPECT_NE(w.out.find("Okres księgowy: Styczeń 2026\n"), std::string::npos) << w.out;
  EXPECT_EQ(d.nieuzyteOdpowiedzi(), 0u);
  w = uruchom({"firma", "--katalog", k});
  EXPECT_NE(w.out.find("Okres księgowy:   Styczeń 2026\n"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("Lata w firmie:    2025 2026\n"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("Firma:            Test\n"), std::string::npos) << w.out;
  EXPECT_EQ(uruchom({"konta", "--katalog", k, "--rok", "2026"}).out, "401  Materiały  kolumna 12\n");
  ZamknijWszystkieDane();
}

// Correcting a card from the command line changes only the options given.
TEST_P(HostNaMagazynie, PoprawkaKartyZmieniaTylkoPodanePola) {
  ASSERT_NO_FATAL_FAILURE(nowaFirma(2024));
  ASSERT_EQ(uruchom({"dodaj-kontrahenta", "--katalog", k, "--nazwa", "ŻABKA", "--nip", "5260250995", "--pelna", "Żabka Polska sp. z o.o.",
                     "--adres", "ul. Stanisława Matyi 8"})
                .kod,
            0);
  Wynik w = uruchom({"dodaj-kontrahenta", "--katalog", k, "--nazwa", "ŻABKA", "--miasto", "Kraków"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano kontrahenta ŻABKA.\n");
  EXPECT_EQ(uruchom({"kontrahenci", "--katalog", k}).out,
            "ŻABKA  NIP 5260250995  Żabka Polska sp. z o.o., ul. Stanisława Matyi 8  Kraków\n");
  // A NIP given brings its own country.
  ASSERT_EQ(uruchom({"dodaj-kontrahenta", "--katalog", k, "--nazwa", "ŻABKA", "--nip", "DE123456789"}).kod, 0);
  EXPECT_EQ(KartotekaKlientow::KodKraju("ŻABKA"), "DE");
  ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k, "--konto", "401", "--nazwa", "Materiały", "--ksiega", "10", "--rejestr", "2"}).kod, 0);
  ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k, "--konto", "401", "--nazwa", "Materiały podstawowe"}).kod, 0);
  EXPECT_EQ(uruchom({"konta", "--katalog", k}).out, "401  Materiały podstawowe  kolumna 10  rejestr 2\n");
  ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k, "--konto", "401", "--ksiega", "13"}).kod, 0);
  EXPECT_EQ(uruchom({"konta", "--katalog", k}).out, "401  Materiały podstawowe  kolumna 13  rejestr 2\n");
  ZamknijWszystkieDane();
}

// The journal narrowed by the VAT register finds the posted document on
// every storage; the entered documents' list, whose filter is a text,
// refuses a criterion given to it instead of finding nothing without a word.
TEST_P(HostNaMagazynie, KryteriumRejestruWDziennikuNieWFiltrzeTekstu) {
  ASSERT_NO_FATAL_FAILURE(nowaFirma(2024, true));
  ASSERT_EQ(uruchom({"dodaj-kontrahenta", "--katalog", k, "--nazwa", "ABC", "--miasto", "Płock"}).kod, 0);
  ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k, "--konto", "401", "--nazwa", "Materiały", "--rejestr", "5"}).kod, 0);
  for (const char* numer : {"NUMER_DOK=FZ 1", "NUMER_DOK=FZ 2"}) {
    Wynik w = uruchom({"dokument", "dodaj", "--katalog", k, "NAZWA_SKR=ABC", numer, "KONTO=401", "DATA=2024-01-05", "REJESTR=5",
                       "STAWKA=23;100.00;23.00"});
    ASSERT_EQ(w.kod, 0) << w.err;
  }
  ASSERT_EQ(uruchom({"dokument", "ksieguj", "--katalog", k, "FZ 2"}).kod, 0);
  const struct {
    std::string filtr;
    bool jest;
  } przypadki[] = {{"REJESTR=5", true}, {"rejestr=5", true}, {"REJESTR=4", false}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.filtr);
    Wynik w = uruchom({"dziennik", "--katalog", k, "--filtr", p.filtr});
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_EQ(w.out.find(" FZ 2 ") != std::string::npos, p.jest) << w.out;
    EXPECT_EQ(w.out.find(" FZ 1 "), std::string::npos) << w.out;
    w = uruchom({"dokumenty", "lista", "--katalog", k, "--filtr", p.filtr});
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, "Filtr dokumentów wprowadzonych to tekst szukany w numerze, kontrahencie i opisie; kryterium " + p.filtr +
                         " przyjmuje polecenie dziennik (dokumenty zaksięgowane).\n");
  }
  Wynik w = uruchom({"dokumenty", "lista", "--katalog", k, "--filtr", "FZ 1"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find(" FZ 1 "), std::string::npos) << w.out;
  ZamknijWszystkieDane();
}

// A card the table cannot hold is refused whole, with what to do.
TEST_P(HostNaMagazynie, ZaDlugiSkrotKontrahentaNieZostawiaPustejKarty) {
  ASSERT_NO_FATAL_FAILURE(nowaFirma(2024));
  struct P {
    std::vector<std::string> opcje;
    const char* komunikat;
  } przypadki[] = {
      {{"--nazwa", std::string(31, 'A')}, "Skrót nazwy może mieć najwyżej 30 znaków.\n"},
      {{"--nazwa", "ABC", "--miasto", std::string(61, 'M')}, "Miejscowość może mieć najwyżej 60 znaków.\n"},
  };
  for (const auto& p : przypadki) {
    std::vector<std::string> a = {"dodaj-kontrahenta", "--katalog", k};
    a.insert(a.end(), p.opcje.begin(), p.opcje.end());
    Wynik w = uruchom(a);
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, p.komunikat);
  }
  EXPECT_EQ(uruchom({"kontrahenci", "--katalog", k}).out, "Kartoteka kontrahentów jest pusta.\n");
  ZamknijWszystkieDane();
}

TEST(Host, PomocWymieniaPolecenia) {
  Wynik w = uruchom({"--help"});
  EXPECT_EQ(w.kod, 0);
  for (const auto& p : Polecenia()) EXPECT_NE(w.out.find(p.skladnia), std::string::npos) << p.nazwa;
}
}  // namespace

namespace {
TEST(Host, OknoWykonujePoleceniaZeStandardowegoWejscia) {
  Wynik w = uruchom({"okno", "OknoModalne", "", "Próba"}, "zrzut\nnacisnij \"Nie ma\"\nanuluj\nzrzut\n");
  EXPECT_EQ(w.kod, 1) << w.err;
  EXPECT_EQ(w.out,
            "OknoModalne \"Próba\" 0x0 status 1\n"
            "  drawingArea 0x0\n"
            "Błąd: W oknie nie ma kontrolki \"Nie ma\".\n"
            "Okno zamknięte bez zatwierdzenia.\n");
  EXPECT_NE(uruchom({"okno", "Cache"}).kod, 0);
}
}  // namespace

namespace {
TEST(Host, BladHandleraWOknieToKomunikatAOknoDzialaDalej) {
  DialogiSkryptowe dialogi;
  auto okno = std::make_shared<OknoModalne>(nullptr, Rozmiar{300, 100}, "Próba");
  okno->create();
  auto zepsuty = Nowy<Przycisk>(okno->drawingArea(), Punkt{10, 10}, Rozmiar{80, 25}, "Zepsuty");
  auto dobry = Nowy<Przycisk>(okno->drawingArea(), Punkt{100, 10}, Rozmiar{80, 25}, "Dobry");
  for (auto& p : {zepsuty, dobry}) p->create();
  zepsuty->ustawSlot("activate", UtworzBlok([](Argumenty) -> Wartosc { throw BladKlasy("Nieznana klasa: SprzedazMieszana."); }));
  int nacisniec = 0;
  dobry->ustawSlot("activate", UtworzBlok([&](Argumenty) { return Wartosc(++nacisniec); }));
  std::istringstream wejscie("nacisnij Zepsuty\nnacisnij Brak\nnacisnij Dobry\n");
  std::ostringstream out;
  ProwadzOkno(*okno, wejscie, out);
  EXPECT_EQ(out.str(), "Błąd: W oknie nie ma kontrolki \"Brak\".\n");
  EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{"Nieznana klasa: SprzedazMieszana.\n\nOperacja została przerwana z powodu "
                                                       "błędu programu. Szczegóły zapisano w dzienniku."});
  EXPECT_EQ(nacisniec, 1);
  // The input ran out: the window is cancelled.
  EXPECT_NE(okno->status(), 1);
}

// The classification of the program's data file, listed, searched and asked
// for the rate of a symbol.
TEST(Host, KlasyfikacjaSrodkowTrwalych) {
  struct Przypadek {
    std::vector<std::string> argumenty;
    int kod;
    std::string out, err;
  };
  for (auto& [a, kod, out, err] : std::vector<Przypadek>{
           {{"kst", "--szukaj", "samochody osob"}, 0, "741          Samochody osobowe  20%\n", ""},
           {{"kst", "--szukaj", "49"}, 0, "49       POZOSTAŁE MASZYNY, URZĄDZENIA I APARATY OGÓLNEGO ZASTOSOWANIA  10%\n"
                                           "491          Zespoły komputerowe  30%\n", ""},
           {{"kst", "103"}, 0,
            "Symbol KŚT:         103 Budynki handlowo-usługowe\n"
            "Stawka amortyzacji: 2,5%\n"
            "Doprecyzowanie:\n"
            "  Kioski towarowe o kubaturze poniżej 500 m3 - trwale związane z gruntem  10%\n"
            "  Inne  2,5%\n",
            ""},
           {{"kst", "11"}, 0, "Symbol KŚT:         11 Budynki mieszkalne\nStawka amortyzacji: 1,5%\n", ""},
           // Kinds of group 3 with the rate of their own position in the act's list.
           {{"kst", "323"}, 0, "Symbol KŚT:         323 Silniki spalinowe na paliwo lekkie\nStawka amortyzacji: 14%\n", ""},
           {{"kst", "343"}, 0,
            "Symbol KŚT:         343 Zespoły elektroenergetyczne z silnikami spalinowymi na paliwo lekkie\n"
            "Stawka amortyzacji: 7%\n"
            "Doprecyzowanie:\n"
            "  Zespoły elektroenergetyczne przenośne z silnikami spalinowymi na paliwo lekkie  14%\n"
            "  Inne  7%\n",
            ""},
           // A kind the classification on file lacks: the user learns it is incomplete and where the rate comes from.
           {{"kst", "487"}, 1, "",
            "Symbol KŚT „487” nie występuje w klasyfikacji zapisanej w programie, która nie jest kompletna. Sprawdź symbol w "
            "Klasyfikacji Środków Trwałych, a stawkę amortyzacji wpisz na karcie środka według załącznika nr 1 „Wykaz rocznych "
            "stawek amortyzacyjnych” do ustawy o podatku dochodowym od osób fizycznych.\n"},
       }) {
    Wynik w = uruchom(a);
    EXPECT_EQ(w.kod, kod) << a.back();
    EXPECT_EQ(w.out, out) << a.back();
    EXPECT_EQ(w.err, err) << a.back();
  }
}
// Sales invoices from the command line: an invoice, its correction, an
// advance and its final invoice, listed and shown, on both storages.
TEST_P(HostNaMagazynie, FakturySprzedazyDodajListaPokaz) {
  ASSERT_NO_FATAL_FAILURE(nowaFirma(2024, true));
  ASSERT_EQ(uruchom({"dodaj-kontrahenta", "--katalog", k, "--nazwa", "ABC", "--nip", "5260250995"}).kod, 0);
  EXPECT_EQ(uruchom({"faktura", "lista", "--katalog", k}).out, "Brak faktur sprzedaży w roku 2024.\n");

  Wynik w = uruchom({"faktura", "dodaj", "--katalog", k, "--kontrahent", "ABC", "--data", "2024-03-05", "--forma", "przelew",
                     "--termin", "2024-03-19", "Biurko;2;szt.;500.00;23", "Montaż;1;usł.;99.99;8"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano fakturę FA 1/03/2024: netto 1 099,99, VAT 238,00, brutto 1 337,99 PLN.\n");
  w = uruchom({"faktura", "dodaj", "--katalog", k, "--koryguje", "FA 1/03/2024", "--data", "20.03.2024", "--powod", "Zwrot",
               "1;1;500.00"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano fakturę KFA 1/03/2024: netto -500,00, VAT -115,00, brutto -615,00 PLN.\n");
  w = uruchom({"faktura", "dodaj", "--katalog", k, "--symbol", "FZ", "--kontrahent", "ABC", "--data", "2024-03-06", "--brutto",
               "--zamowienie", "Regał;2;szt.;1230.00;23", "--data-zamowienia", "2024-03-04", "Zaliczka;1;szt.;1230.00;23"});
  ASSERT_EQ(w.kod, 0) << w.err;
  w = uruchom({"faktura", "dodaj", "--katalog", k, "--kontrahent", "ABC", "--data", "2024-03-28", "--zaliczka", "FZ 1/03/2024",
               "Regał;2;szt.;1000.00;23"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano fakturę FA 2/03/2024: netto 1 000,00, VAT 230,00, brutto 1 230,00 PLN.\n");

  w = uruchom({"faktura", "lista", "--katalog", k});
  EXPECT_EQ(w.out,
            "FA 1/03/2024  05.03.2024  ABC  netto 1 099,99  brutto 1 337,99 PLN  nie wysłana\n"
            "FZ 1/03/2024  06.03.2024  ABC  netto 1 000,00  brutto 1 230,00 PLN  nie wysłana\n"
            "KFA 1/03/2024  20.03.2024  ABC  netto -500,00  brutto -615,00 PLN  nie wysłana\n"
            "FA 2/03/2024  28.03.2024  ABC  netto 1 000,00  brutto 1 230,00 PLN  nie wysłana\n");
  w = uruchom({"faktura", "pokaz", "--katalog", k, "KFA 1/03/2024"});
  EXPECT_EQ(w.out,
            "Faktura:          KFA 1/03/2024\n"
            "Data wystawienia: 20.03.2024\n"
            "Kontrahent:       ABC\n"
            "Koryguje:         FA 1/03/2024\n"
            "Przyczyna:        Zwrot\n"
            "Ceny:             netto, waluta PLN\n"
            "1. Biurko  było 2 szt. × 500,00, jest 1 szt. × 500,00  23%  -500,00\n"
            "2. Montaż  było 1 usł. × 99,99, jest 1 usł. × 99,99  8%  0,00\n"
            "Stawka 8%: netto 0,00, VAT 0,00, brutto 0,00\n"
            "Stawka 23%: netto -500,00, VAT -115,00, brutto -615,00\n"
            "Razem: netto -500,00, VAT -115,00, brutto -615,00 PLN\n"
            "Płatność:         przelew\n");
  ZamknijWszystkieDane();
}

// A correction's type chosen on the command line, kept and shown; a type
// outside 1 to 3, or given for no correction, refused with the reason.
TEST(Host, FakturaKorygujacaZTypemKorekty) {
  FolderTymczasowy f;
  std::string k = (f / "firma").string();
  ASSERT_EQ(uruchom({"nowa-firma", "--katalog", k, "--nazwa", "Test", "--rok", "2024", "--vat", "miesiecznie"}).kod, 0);
  ASSERT_EQ(uruchom({"dodaj-kontrahenta", "--katalog", k, "--nazwa", "ABC", "--nip", "5260250995"}).kod, 0);
  ASSERT_EQ(uruchom({"faktura", "dodaj", "--katalog", k, "--kontrahent", "ABC", "--data", "2024-03-05", "Biurko;1;szt.;500.00;23"}).kod, 0);
  struct Przypadek {
    std::vector<std::string> opcje;
    int kod;
    std::string err;
  };
  const std::vector<Przypadek> p = {
      {{"--koryguje", "FA 1/03/2024", "--typ-korekty", "4"}, 1, "Typ korekty może być 1, 2 albo 3 (0: według rodzaju korekty).\n"},
      {{"--koryguje", "FA 1/03/2024", "--typ-korekty", "dwa"}, 1, "Opcja --typ-korekty wymaga liczby, podano: \"dwa\".\n"},
      {{"--kontrahent", "ABC", "--typ-korekty", "2"}, 1, "Typ korekty podaje się przy fakturze korygującej (--koryguje).\n"},
      {{"--koryguje", "FA 1/03/2024", "--typ-korekty", "3"}, 0, ""},
  };
  for (const auto& c : p) {
    std::vector<std::string> a = {"faktura", "dodaj", "--katalog", k, "--data", "20.03.2024", "--powod", "Rabat"};
    a.insert(a.end(), c.opcje.begin(), c.opcje.end());
    a.push_back(c.opcje[0] == "--koryguje" ? "1;1;450.00" : "Biurko;1;szt.;1;23");
    Wynik w = uruchom(a);
    EXPECT_EQ(w.kod, c.kod) << c.opcje.back();
    EXPECT_EQ(w.err, c.err) << c.opcje.back();
  }
  Wynik w = uruchom({"faktura", "pokaz", "--katalog", k, "KFA 1/03/2024"});
  EXPECT_NE(w.out.find("Przyczyna:        Rabat\nTyp korekty:      3 – w dacie innej\n"), std::string::npos) << w.out;
  ZamknijWszystkieDane();
}

// The order an advance invoice is paid on is the buyer's, of the day the
// buyer gave: without that day it is refused, never dated by the invoice;
// an advance invoice without an order is refused, naming what is missing;
// the second advance on one order names the record the first one kept.
// Paid in part, an advance is saved and the user told (art. 106b ust. 1 pkt 4).
TEST(Host, ZamowienieFakturyZaliczkowejTylkoPodane) {
  FolderTymczasowy f;
  std::string k = (f / "firma").string();
  ASSERT_EQ(uruchom({"nowa-firma", "--katalog", k, "--nazwa", "Test", "--nip", "5260250995", "--opodatkowanie", "ksiega", "--vat",
                     "miesiecznie", "--ulica", "Długa", "--nrdomu", "5", "--kod", "00-950", "--miasto", "Warszawa", "--rok", "2026",
                     "--miesiac", "3"})
                .kod,
            0);
  ASSERT_EQ(uruchom({"dodaj-kontrahenta", "--katalog", k, "--nazwa", "ABC", "--nip", "1234563218", "--pelna", "ABC sp. z o.o.", "--adres",
                     "ul. Polna 1", "--kod", "31-000", "--miasto", "Kraków"})
                .kod,
            0);
  struct Przypadek {
    std::vector<std::string> opcje;
    int kod;
    std::string err;
    std::string uwaga = {};
  };
  const std::string zaliczka = "Zaliczka na regały;1;szt.;1000.00;23", regaly = "Regał;4;szt.;1500.00;23";
  const std::vector<Przypadek> p = {
      {{"--symbol", "FZ", "--zamowienie", regaly}, 1, "Podaj datę zamówienia, na które płacona jest zaliczka: --data-zamowienia DD.MM.RRRR.\n"},
      {{"--symbol", "FZ", "--data-zamowienia", "02.03.2026"}, 1,
       "Datę zamówienia podaje się z jego pozycjami: --zamowienie \"nazwa;ilość;j.m.;cena;stawka|…\".\n"},
      {{"--symbol", "FZ", "--zamowienie", regaly, "--data-zamowienia", "13.03.2026"}, 1,
       "Data zamówienia 13.03.2026 jest późniejsza niż data faktury zaliczkowej 12.03.2026.\n"},
      {{"--symbol", "FZ", "--zamowienie", regaly, "--data-zamowienia", "02.03.2026", "--nr-zamowienia", "ZK/7/2026"}, 0, ""},
      // Art. 106f ust. 1 pkt 4: no order, no advance invoice; the order is never the advance itself.
      {{"--symbol", "FZ"}, 1,
       "Podaj zamówienie, na które płacona jest zaliczka (art. 106f ust. 1 pkt 4 ustawy o VAT): jego pozycje (--zamowienie "
       "\"nazwa;ilość;j.m.;cena;stawka|…\") i datę (--data-zamowienia DD.MM.RRRR), albo numer zamówienia nabywcy zapisanego już z "
       "poprzednią zaliczką (--nr-zamowienia).\n"},
      {{"--symbol", "FZ", "--nr-zamowienia", "ZK/8/2026"}, 1,
       "Nabywca ABC nie ma zapisanego zamówienia ZK/8/2026: podaj jego pozycje (--zamowienie \"nazwa;ilość;j.m.;cena;stawka|…\") i datę "
       "(--data-zamowienia DD.MM.RRRR).\n"},
      {{"--zamowienie", regaly, "--data-zamowienia", "02.03.2026"}, 1, "Zamówienie podaje się przy fakturze zaliczkowej (--symbol FZ).\n"},
      // The second advance on the buyer's ZK/7/2026: named by its number, the order kept with the first.
      {{"--symbol", "FZ", "--nr-zamowienia", "ZK/7/2026", "--zaplacono", "500.00"}, 0, "",
       "Zapisano fakturę FZ 2/03/2026: netto 1 000,00, VAT 230,00, brutto 1 230,00 PLN.\nUwaga: Faktura zaliczkowa dokumentuje otrzymaną "
       "zapłatę (art. 106b ust. 1 pkt 4 ustawy o VAT), a zapłacono 500,00 z 1 230,00 PLN: wystaw ją na kwotę otrzymaną, a na resztę – "
       "kolejną fakturę zaliczkową, gdy wpłynie.\n"},
  };
  for (const auto& c : p) {
    std::vector<std::string> a = {"faktura", "dodaj", "--katalog", k, "--kontrahent", "ABC", "--data", "12.03.2026"};
    a.insert(a.end(), c.opcje.begin(), c.opcje.end());
    a.push_back(zaliczka);
    Wynik w = uruchom(a);
    EXPECT_EQ(w.kod, c.kod) << c.opcje.back();
    EXPECT_EQ(w.err, c.err) << c.opcje.back();
    if (!c.uwaga.empty()) {
      EXPECT_EQ(w.out, c.uwaga);
    }
  }
  // The order given: its day and number in the register of orders, and the buyer's own number.
  auto xml = [&](const std::string& numer) {
    const std::string plik = (f / "fz.xml").string();
    std::filesystem::remove(plik);  // the command line writes over no file that is there
    Wynik w = uruchom({"faktura", "xml", "--katalog", k, numer, "--plik", plik});
    EXPECT_EQ(w.kod, 0) << w.err;
    XmlDocument d;
    d.load(plik);
    return d;
  };
  XmlDocument z = xml("FZ 1/03/2026");
  // Named once: the buyer's order by the buyer's number, with its day.
  const auto zamowienia = z.select("/Faktura/Fa/WarunkiTransakcji/Zamowienia");
  ASSERT_EQ(zamowienia.size(), 1u);
  EXPECT_EQ(zamowienia[0]->selectTextValue("/DataZamowienia"), "2026-03-02");
  EXPECT_EQ(zamowienia[0]->selectTextValue("/NrZamowienia"), "ZK/7/2026");
  EXPECT_EQ(z.selectTextValue("/Faktura/Fa/Zamowienie/WartoscZamowienia"), "7380.00");
  // Each order line with its value and tax (art. 106f ust. 1 pkt 4).
  EXPECT_EQ(z.selectTextValue("/Faktura/Fa/Zamowienie/ZamowienieWiersz/P_11NettoZ"), "6000.00");
  EXPECT_EQ(z.selectTextValue("/Faktura/Fa/Zamowienie/ZamowienieWiersz/P_11VatZ"), "1380.00");
  // The second advance names the same order record.
  XmlDocument druga = xml("FZ 2/03/2026");
  EXPECT_EQ(druga.select("/Faktura/Fa/WarunkiTransakcji/Zamowienia")[0]->selectTextValue("/NrZamowienia"), "ZK/7/2026");
  EXPECT_EQ(druga.select("/Faktura/Fa/WarunkiTransakcji/Zamowienia")[0]->selectTextValue("/DataZamowienia"), "2026-03-02");
  EXPECT_EQ(druga.selectTextValue("/Faktura/Fa/Zamowienie/WartoscZamowienia"), "7380.00");
  EXPECT_EQ(uruchom({"faktura", "pokaz", "--katalog", k, "FZ 2/03/2026"}).out.find("Zamówienie:       ZAM 1/03/2026 (ZK/7/2026) z dnia "
                                                                                  "02.03.2026, wartość 7 380,00 (netto 6 000,00, VAT 1 380,00)\n") !=
                std::string::npos,
            true);
  ZamknijWszystkieDane();
}

// A seller outside VAT (zwolniony podmiotowo, art. 113 ustawy o VAT) issues
// its invoice without the tax: a line at a rate with tax is refused, naming
// the line and the rate; a line with no rate is exempt, and the invoice
// names the exemption's basis, which its e-invoice file carries valid.
TEST(Host, FakturaSprzedawcyZwolnionegoZVat) {
  FolderTymczasowy f;
  std::string k = (f / "firma").string();
  ASSERT_EQ(uruchom({"nowa-firma", "--katalog", k, "--nazwa", "Test", "--nip", "5260250995", "--opodatkowanie", "ryczalt", "--vat", "nie",
                     "--ulica", "Długa", "--nrdomu", "5", "--kod", "00-950", "--miasto", "Warszawa", "--rok", "2026", "--miesiac", "3"})
                .kod,
            0);
  ASSERT_EQ(uruchom({"dodaj-kontrahenta", "--katalog", k, "--nazwa", "ABC", "--nip", "1234563218", "--pelna", "ABC sp. z o.o.", "--adres",
                     "ul. Polna 1", "--kod", "31-000", "--miasto", "Kraków"})
                .kod,
            0);
  auto odmowa = [](const std::string& pozycja, const std::string& stawka) {
    return "Pozycja " + pozycja + " ma stawkę VAT " + stawka + ", a firma nie jest podatnikiem VAT (zwolnienie podmiotowe, art. 113 ustawy o "
           "VAT): sprzedaż wystawia się bez podatku, ze stawką zw (albo np, gdy dostawa jest poza krajem).\n";
  };
  struct Przypadek {
    std::vector<std::string> pozycje;
    int kod;
    std::string out, err;
  } przypadki[] = {
      {{"Biurko;1;szt.;100;23"}, 1, "", odmowa("1 (Biurko)", "23%")},
      {{"Biurko;1;szt.;100;zw", "Montaż;1;usł.;50;8"}, 1, "", odmowa("2 (Montaż)", "8%")},
      {{"Biurko;1;szt.;100;0"}, 1, "", odmowa("1 (Biurko)", "0%")},
      // A basis given empty is refused, not replaced by the default.
      {{"--zwolnienie", " ", "Biurko;1;szt.;100"}, 1, "",
       "Faktura ma pozycje ze stawką zw, więc musi podawać podstawę prawną zwolnienia z VAT (art. 106e ust. 1 pkt 19 ustawy o VAT). "
       "Uzupełnij pole „Podstawa zwolnienia” (w poleceniu: --zwolnienie), np. art. 113 ust. 1 ustawy o VAT.\n"},
      {{"Biurko;1;szt.;100", "Montaż;1;usł.;50;zw"}, 0, "Zapisano fakturę FA 1/03/2026: netto 150,00, VAT 0,00, brutto 150,00 PLN.\n", ""},
  };
  for (const auto& c : przypadki) {
    std::vector<std::string> a = {"faktura", "dodaj", "--katalog", k, "--kontrahent", "ABC", "--data", "12.03.2026"};
    a.insert(a.end(), c.pozycje.begin(), c.pozycje.end());
    Wynik w = uruchom(a);
    EXPECT_EQ(w.kod, c.kod) << c.pozycje.back();
    EXPECT_EQ(w.out, c.out) << c.pozycje.back();
    EXPECT_EQ(w.err, c.err) << c.pozycje.back();
  }
  const std::string plik = (f / "fa.xml").string();
  Wynik w = uruchom({"faktura", "xml", "--katalog", k, "FA 1/03/2026", "--plik", plik});
  ASSERT_EQ(w.kod, 0) << w.err;
  XmlDocument d;
  d.load(plik);
  d.ignoreNamespace(true);
  d.getRootElement()->ignoreNamespace(true);
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_13_7"), "150.00");
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_15"), "150.00");
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/Adnotacje/Zwolnienie/P_19"), "1");
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/Adnotacje/Zwolnienie/P_19A"), "art. 113 ust. 1 ustawy o VAT");
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/FaWiersz/P_12"), "zw");
  ZamknijWszystkieDane();
}

// From the command line as from the desktop: the final invoice deducts each
// advance as it stands after all its corrections (art. 106f ust. 3 ustawy o
// VAT), a correction named standing for its advance; a margin-scheme sale
// states no tax (art. 120 ust. 4); the company's e-invoice obligation is
// shown as its data gives it, never guessed from the sending date.
TEST(Host, RozliczenieZaliczkiPoKorekcieIMarzaZWierszaPolecen) {
  FolderTymczasowy f;
  std::string k = (f / "firma").string();
  ASSERT_EQ(uruchom({"nowa-firma", "--katalog", k, "--nazwa", "Test", "--nip", "5260250995", "--opodatkowanie", "ksiega", "--vat",
                     "miesiecznie", "--ulica", "Długa", "--nrdomu", "5", "--kod", "00-950", "--miasto", "Warszawa", "--rok", "2026",
                     "--miesiac", "3"})
                .kod,
            0);
  ASSERT_EQ(uruchom({"dodaj-kontrahenta", "--katalog", k, "--nazwa", "ABC", "--nip", "1234563218", "--pelna", "ABC sp. z o.o.", "--adres",
                     "ul. Polna 1", "--kod", "31-000", "--miasto", "Kraków"})
                .kod,
            0);
  for (const char* kwota : {"10000.00", "20000.00"}) {
    Wynik w = uruchom({"faktura", "dodaj", "--katalog", k, "--symbol", "FZ", "--kontrahent", "ABC", "--data", "05.03.2026", "--nr-zamowienia",
                       "ZAM/7", "--zamowienie", "Meble biurowe;1;kpl.;50000.00;23", "--data-zamowienia", "02.03.2026",
                       std::string("Zaliczka na meble biurowe;1;szt.;") + kwota + ";23"});
    ASSERT_EQ(w.kod, 0) << w.err;
  }
  Wynik w = uruchom({"faktura", "dodaj", "--katalog", k, "--koryguje", "FZ 1/03/2026", "--data", "10.03.2026", "--powod", "Zwrot części zaliczki",
                     "1;1;8000.00"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano fakturę KFZ 1/03/2026: netto -2 000,00, VAT -460,00, brutto -2 460,00 PLN.\n");
  w = uruchom({"faktura", "dodaj", "--katalog", k, "--kontrahent", "ABC", "--data", "25.03.2026", "--zaliczka", "KFZ 1/03/2026,FZ 2/03/2026",
               "Meble biurowe;1;kpl.;50000.00;23"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano fakturę FA 1/03/2026: netto 22 000,00, VAT 5 060,00, brutto 27 060,00 PLN.\n");
  const std::string plik = (f / "fa.xml").string();
  ASSERT_EQ(uruchom({"faktura", "xml", "--katalog", k, "FA 1/03/2026", "--plik", plik}).kod, 0);
  XmlDocument d;
  d.load(plik);
  d.ignoreNamespace(true);
  d.getRootElement()->ignoreNamespace(true);
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_13_1"), "22000.00");
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_14_1"), "5060.00");
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_15"), "27060.00");

  w = uruchom({"faktura", "dodaj", "--katalog", k, "--kontrahent", "ABC", "--data", "26.03.2026", "--marza", "MU",
               "Samochód używany;1;szt.;30000.00;23;20000.00"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano fakturę FA 2/03/2026: 30 000,00 PLN w procedurze marży, bez VAT na fakturze; VAT od marży 1 869,92.\n");
  w = uruchom({"faktura", "pokaz", "--katalog", k, "FA 2/03/2026"});
  EXPECT_NE(w.out.find("Razem: 30 000,00 PLN (procedura marży: faktura nie wykazuje VAT)\nMarża:            10 000,00, w tym VAT 1 869,92 "
                       "(podstawa 8 130,08)\n"),
            std::string::npos)
      << w.out;
  EXPECT_EQ(uruchom({"faktura", "dodaj", "--katalog", k, "--kontrahent", "ABC", "--data", "26.03.2026", "--marza", "XX", "Zegar;1;szt.;10;23"}).err,
            "Procedura marży: MB (biura podróży), MU (towary używane), MD (dzieła sztuki) albo MK (przedmioty kolekcjonerskie i antyki), "
            "podano: \"XX\".\n");

  ASSERT_EQ(uruchom({"firma", "zmien", "--katalog", k, "WEFO=tak", "WEFO_DATA=01.02.2026"}).kod, 0);
  w = uruchom({"firma", "pokaz", "--katalog", k});
  EXPECT_NE(w.out.find("  Obowiązek e-faktur (WEFO_OBOW): -\n  Faktury do Wefo od dnia (WEFO_DATA): 01.02.2026\n"), std::string::npos) << w.out;
  ZamknijWszystkieDane();
}

// An invoice paid by transfer that names no account the buyer could pay
// to goes, and the user is told: in złoty without the company's account,
// in euro without an account in euro (the złoty one is no account for it).
TEST(Host, FakturaPrzelewemBezRachunkuWJejWalucie) {
  FolderTymczasowy f;
  std::string k = (f / "firma").string();
  ASSERT_EQ(uruchom({"nowa-firma", "--katalog", k, "--nazwa", "Test", "--nip", "5260250995", "--opodatkowanie", "ksiega", "--vat",
                     "miesiecznie", "--ulica", "Długa", "--nrdomu", "5", "--kod", "00-950", "--miasto", "Warszawa", "--rok", "2026",
                     "--miesiac", "3"})
                .kod,
            0);
  ASSERT_EQ(uruchom({"dodaj-kontrahenta", "--katalog", k, "--nazwa", "ABC", "--nip", "1234563218", "--pelna", "ABC sp. z o.o.", "--adres",
                     "ul. Polna 1", "--kod", "31-000", "--miasto", "Kraków"})
                .kod,
            0);
  const std::string zlote = "Uwaga: Faktura płatna przelewem nie podaje rachunku bankowego, na który nabywca ma zapłacić: podaj rachunek w "
                            "danych firmy albo na fakturze.\n";
  const std::string euro = "Uwaga: Faktura płatna przelewem nie podaje rachunku bankowego, na który nabywca ma zapłacić w EUR (rachunku w "
                           "złotych z danych firmy nie podaje się na fakturze w EUR): podaj na fakturze rachunek w EUR albo ustaw domyślny "
                           "rachunek bankowy w EUR.\n";
  struct Przypadek {
    const char* opis;
    std::vector<std::string> opcje;
    bool rachunekFirmy;
    std::string uwaga;
  };
  const std::vector<Przypadek> p = {
      {"złote bez rachunku firmy", {"--forma", "przelew"}, false, zlote},
      {"euro bez rachunku firmy", {"--forma", "przelew", "--waluta", "EUR", "--kurs", "4.3000"}, false, euro},
      {"złote z rachunkiem firmy", {"--forma", "przelew"}, true, ""},
      {"euro z rachunkiem firmy w złotych", {"--forma", "przelew", "--waluta", "EUR", "--kurs", "4.3000"}, true, euro},
      {"euro z rachunkiem na fakturze",
       {"--forma", "przelew", "--waluta", "EUR", "--kurs", "4.3000", "--konto", "DE89370400440532013000"}, true, ""},
      {"gotówka", {"--forma", "gotówka"}, false, ""},
  };
  int n = 0;
  for (const auto& c : p) {
    SCOPED_TRACE(c.opis);
    ASSERT_EQ(uruchom({"firma", "zmien", "--katalog", k, std::string("RACHUNEK=") + (c.rachunekFirmy ? "PL61 1090 1014 0000 0712 1981 2874" : "")})
                  .kod,
              0);
    std::vector<std::string> a = {"faktura", "dodaj", "--katalog", k, "--kontrahent", "ABC", "--data", "12.03.2026", "--termin", "26.03.2026"};
    a.insert(a.end(), c.opcje.begin(), c.opcje.end());
    a.push_back("Biurko;1;szt.;1000.00;23");
    ASSERT_EQ(uruchom(a).kod, 0);
    const std::string numer = "FA " + std::to_string(++n) + "/03/2026";
    std::filesystem::remove(f / "fa.xml");  // the command line writes over no file that is there
    Wynik w = uruchom({"faktura", "xml", "--katalog", k, numer, "--plik", (f / "fa.xml").string()});
    EXPECT_EQ(w.kod, 0) << w.err;
    const std::string zapisano = "Zapisano plik faktury " + numer + " (FA (3)): " + (f / "fa.xml").string() + "\n";
    EXPECT_EQ(w.out.substr(0, zapisano.size()), zapisano);
    const size_t uwaga = w.out.find("Uwaga: ");
    EXPECT_EQ(uwaga == std::string::npos ? std::string() : w.out.substr(uwaga), c.uwaga);
  }
  ZamknijWszystkieDane();
}

// An invoice in euro without a rate given takes the average rate on file of
// the last working day before the tax point (art. 31a ust. 1 ustawy o VAT):
// delivered on 2 May 2025, after the holiday of 1 May, the table of 30 April;
// issued before the delivery, the day before the invoice (ust. 2). With no
// rate on file the invoice is refused, naming the rate missing.
TEST(Host, FakturaWWalucieBierzeKursZDniaPrzedObowiazkiemPodatkowym) {
  FolderTymczasowy f;
  std::string k = (f / "firma").string();
  ASSERT_EQ(uruchom({"nowa-firma", "--katalog", k, "--nazwa", "Test", "--rok", "2025", "--miesiac", "5", "--vat", "miesiecznie"}).kod, 0);
  ASSERT_EQ(uruchom({"dodaj-kontrahenta", "--katalog", k, "--nazwa", "ABC", "--nip", "5260250995"}).kod, 0);
  for (const auto& [dzien, kurs] : {std::pair{"30.04.2025", "4.2700"}, {"05.05.2025", "4.2600"}})
    ASSERT_EQ(uruchom({"kurs-popraw", "--katalog", k, "--waluta", "EUR", "--data", dzien, "--kurs", kurs}).kod, 0);
  struct Przypadek {
    std::vector<std::string> daty;
    const char *numer, *kurs, *zlote;
  } przypadki[] = {
      {{"--data", "06.05.2025", "--dostawa", "02.05.2025"}, "FA 1/05/2025", "4,2700", "W złotych: netto 4 270,00, brutto 5 252,10\n"},
      {{"--data", "06.05.2025"}, "FA 2/05/2025", "4,2600", "W złotych: netto 4 260,00, brutto 5 239,80\n"},
      {{"--data", "06.05.2025", "--dostawa", "12.05.2025"}, "FA 3/05/2025", "4,2600", "W złotych: netto 4 260,00, brutto 5 239,80\n"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.numer);
    std::vector<std::string> a = {"faktura", "dodaj", "--katalog", k, "--kontrahent", "ABC", "--waluta", "EUR"};
    a.insert(a.end(), p.daty.begin(), p.daty.end());
    a.push_back("Usługa;1;usł.;1000.00;23");
    Wynik w = uruchom(a);
    ASSERT_EQ(w.kod, 0) << w.err;
    w = uruchom({"faktura", "pokaz", "--katalog", k, p.numer});
    EXPECT_NE(w.out.find(std::string("waluta EUR po kursie ") + p.kurs + "\n"), std::string::npos) << w.out;
    EXPECT_NE(w.out.find(p.zlote), std::string::npos) << w.out;
  }
  // A rate given is the user's.
  Wynik w = uruchom({"faktura", "dodaj", "--katalog", k, "--kontrahent", "ABC", "--waluta", "EUR", "--kurs", "4.3", "--data", "06.05.2025",
                     "Usługa;1;usł.;1000.00;23"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(uruchom({"faktura", "pokaz", "--katalog", k, "FA 4/05/2025"}).out.find("po kursie 4,3000\n"), std::string::npos);
  w = uruchom({"faktura", "dodaj", "--katalog", k, "--kontrahent", "ABC", "--waluta", "USD", "--data", "06.05.2025", "Usługa;1;usł.;1000.00;23"});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err,
            "Faktura w walucie USD nie ma kursu. Brak kursu średniego USD z tabeli A NBP z dnia 05.05.2025 (ostatniego dnia roboczego przed "
            "06.05.2025). Wczytaj tę tabelę albo wpisz kurs w Kursy walut → Kursy walut (kursy-import, kurs-popraw).\n");
  ZamknijWszystkieDane();
}

TEST(Host, FakturaBledneWywolania) {
  FolderTymczasowy f;
  std::string k = (f / "firma").string();
  ASSERT_EQ(uruchom({"nowa-firma", "--katalog", k, "--nazwa", "Test", "--rok", "2024", "--vat", "miesiecznie"}).kod, 0);
  ASSERT_EQ(uruchom({"dodaj-kontrahenta", "--katalog", k, "--nazwa", "ABC"}).kod, 0);
  struct P {
    std::vector<std::string> a;
    const char* komunikat;
  } przypadki[] = {
      {{"faktura", "--katalog", k}, "Użyj: faktura dodaj|lista|pokaz|xml|wizualizacja|wprowadz|wyslij|upo --katalog FOLDER …"},
      {{"faktura", "dodaj", "--katalog", k, "--kontrahent", "ABC"}, "Podaj datę wystawienia faktury: --data DD.MM.RRRR."},
      {{"faktura", "dodaj", "--katalog", k, "--kontrahent", "ABC", "--data", "5.03.2024"},
       "Opcja --data wymaga daty DD.MM.RRRR albo RRRR-MM-DD, podano: \"5.03.2024\"."},
      {{"faktura", "dodaj", "--katalog", k, "--kontrahent", "ABC", "--data", "2024-03-05", "Biurko;2;500"},
       "Pozycję podaj jako \"nazwa;ilość;j.m.;cena;stawka\", podano: \"Biurko;2;500\"."},
      {{"faktura", "dodaj", "--katalog", k, "--kontrahent", "ABC", "--data", "2024-03-05", "Biurko;2;szt.;500;17"},
       "Stawka VAT 17% nie obowiązuje w dniu 05.03.2024."},
      {{"faktura", "dodaj", "--katalog", k, "--kontrahent", "XYZ", "--data", "2024-03-05", "Biurko;2;szt.;500;23"},
       "Nie ma kontrahenta XYZ w kartotece."},
      {{"faktura", "pokaz", "--katalog", k, "FA 7/03/2024"}, "Nie ma faktury FA 7/03/2024."},
      {{"faktura", "pokaz", "--katalog", k, "siódma"}, "\"siódma\" nie jest numerem dokumentu (np. FA 1/03/2024)."},
      // Nothing to send is refused before the e-invoice client is asked anything.
      {{"faktura", "wyslij", "--katalog", k},
       "Podaj numer faktury: faktura wyslij --katalog FOLDER \"FA 1/03/2026\" albo faktura wyslij --katalog FOLDER --zaznaczone "
       "[\"FA 1/03/2026\" …] [--interaktywnie]."},
      {{"faktura", "wyslij", "--katalog", k, "FA 7/03/2024"}, "Nie ma faktury FA 7/03/2024."},
      {{"faktura", "wyslij", "--katalog", k, "--zaznaczone"}, "Brak faktur sprzedaży roku 2024 do wysłania do Wefo."},
      {{"faktura", "upo", "--katalog", k, "FA 7/03/2024"}, "Nie ma faktury FA 7/03/2024."},
  };
  for (const auto& p : przypadki) {
    Wynik w = uruchom(p.a);
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, std::string(p.komunikat) + "\n");
  }
  ZamknijWszystkieDane();
}
}  // namespace

namespace {
// Every command that prints writes its printout with --pdf PLIK.
TEST(Host, WydrukDoPlikuPdf) {
  FolderTymczasowy f;
  const std::string wyrazenie = "DrukujDziennikZestawienie(\"Dziennik\", {1230, 1000, 230}, {0, 0, 0}, {0, 0, 0}, {1230, 1000, 230})";
  auto plik = (f / "zestawienie.pdf").string();
  Wynik w = uruchom({"oblicz", wyrazenie, "--pdf", plik});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out.substr(0, w.out.find('\n') + 1), "Zapisano wydruk: " + plik + " (stron: 1).\n");
  ASSERT_TRUE(std::filesystem::exists(plik));
  Wynik bez = uruchom({"oblicz", wyrazenie});
  EXPECT_EQ(bez.out.substr(0, bez.out.find('\n') + 1), "Wydruk DrukujDziennikZestawienie nie został zapisany: podaj --pdf PLIK.\n");
  EXPECT_EQ(uruchom({"oblicz", "1", "--pdf"}).err, "Opcja --pdf wymaga wartości.\n");
}
}  // namespace

namespace {
// The system's own errors reach the user in Polish, saying what to act on.
TEST(Host, BledySystemuPoPolsku) {
  FolderTymczasowy f;
  std::ofstream(f / "plik") << "tekst";
  std::ofstream(f / "zla.db") << "to nie jest baza";
  std::filesystem::create_directories(f / "zla");
  std::filesystem::copy_file(f / "zla.db", f / "zla" / "firma.db");
  struct P {
    std::vector<std::string> a;
    std::string komunikat;
  } przypadki[] = {
      {{"nowa-firma", "--katalog", (f / "plik" / "firma").string(), "--nazwa", "A"},
       "Nie można utworzyć folderu " + (f / "plik" / "firma").string() + ": ścieżka prowadzi przez plik, a nie przez folder.\n"},
      {{"firma", "--katalog", (f / "zla").string()},
       "Nie można otworzyć bazy danych " + (f / "zla" / "firma.db").string() +
           ": plik bazy danych jest uszkodzony albo nie jest bazą danych firmy.\n"},
  };
  for (const auto& p : przypadki) {
    Wynik w = uruchom(p.a);
    EXPECT_EQ(w.kod, 1) << p.a[0];
    EXPECT_EQ(w.err, p.komunikat);
    ZamknijWszystkieDane();
  }
  // A setting is named by its caption, a key by its code.
  std::string k = (f / "firma").string();
  ASSERT_EQ(uruchom({"nowa-firma", "--katalog", k, "--nazwa", "Test", "--rok", "2024"}).kod, 0);
  Wynik w = uruchom({"ustawienia", "zmien", "OpcjeUdzialuSprzedazyOpodatkowanej", "oWspSpVat=abc", "--katalog", k});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Ustawienie \"Udział sprzedaży opodatkowanej w sprzedaży ogółem\" (oWspSpVat) nie przyjmuje wartości \"abc\".\n");
  w = uruchom({"okno", "OknoModalne", "", "Próba"}, "klawisz abc\nanuluj\n");
  EXPECT_NE(w.out.find("Błąd: Klawisz podaj kodem liczbowym (np. klawisz 13), podano: \"abc\".\n"), std::string::npos) << w.out;
  ZamknijWszystkieDane();
}

// Runs as a user without rights to the folders root made (root may write anywhere).
class BezPrawZapisu {
 public:
  BezPrawZapisu() {
    if (geteuid() == 0) zmieniony_ = seteuid(65534) == 0;
  }
  ~BezPrawZapisu() {
    if (zmieniony_) (void)seteuid(0);
  }

 private:
  bool zmieniony_ = false;
};

// A company folder this user may not write to opens read-only, and every write
// is refused with that reason; one it may not even read is named itself. On
// PostgreSQL the data is on the server, so the folder's rights do not make it read-only.
TEST(Host, FolderFirmyBezPrawaZapisuOtwartyTylkoDoOdczytu) {
  namespace fs = std::filesystem;
  for (RodzajDanych r : {RodzajDanych::SQL, RodzajDanych::DBF}) {
    SCOPED_TRACE(NazwaMagazynu(r));
    std::optional<BazaTestowaPostgreSQL> pg;
    FolderTymczasowy f;
    std::string k = (f / "firma").string();
    std::vector<std::string> nowa = {"nowa-firma", "--katalog", k, "--nazwa", "Test", "--rok", "2024"};
    for (auto& o : OpcjeMagazynu(r, pg)) nowa.push_back(o);
    ASSERT_EQ(uruchom(nowa).kod, 0);
    ASSERT_EQ(uruchom({"dodaj-kontrahenta", "--katalog", k, "--nazwa", "ABC", "--miasto", "Płock"}).kod, 0);
    ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k, "--konto", "401", "--nazwa", "Materiały"}).kod, 0);
    for (const char* numer : {"NUMER_DOK=FZ 1", "NUMER_DOK=FZ 2"})
      ASSERT_EQ(uruchom({"dokument", "dodaj", "--katalog", k, "NAZWA_SKR=ABC", numer, "KONTO=401", "DATA=2024-01-05", "BRUTTO=10"}).kod, 0);
    ASSERT_EQ(uruchom({"dokument", "ksieguj", "--katalog", k, "FZ 2"}).kod, 0);
    ZamknijWszystkieDane();
    fs::permissions(f.sciezka(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
    for (auto& e : fs::recursive_directory_iterator(k))
      fs::permissions(e.path(), e.is_directory() ? fs::perms::all & ~(fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)
                                                 : fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(k, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec);
    Wynik w, lista, zapis;
    // Posting and un-posting take the section of posting first: refused for the same reason as any write.
    const std::vector<std::vector<std::string>> przeniesienia = {{"dokument", "ksieguj", "--katalog", k, "FZ 1"},
                                                                 {"dokumenty", "odksieguj", "--katalog", k, "FZ 2"}};
    std::vector<Wynik> przeniesione;
    {
      BezPrawZapisu jako;
      w = uruchom({"firma", "--katalog", k});
      lista = uruchom({"kontrahenci", "--katalog", k});
      zapis = uruchom({"dodaj-kontrahenta", "--katalog", k, "--nazwa", "XYZ"});
      DialogiSkryptowe d;
      d.odpowiedz(true);
      for (const auto& a : przeniesienia) przeniesione.push_back(uruchom(a));
      ZamknijWszystkieDane();
    }
    fs::permissions(k, fs::perms::owner_all);
    EXPECT_EQ(w.kod, 0) << w.err;
    EXPECT_NE(w.out.find(" (tylko do odczytu)\n"), std::string::npos) << w.out;
    EXPECT_NE(w.out.find("Uwaga:            nie masz prawa zapisu do folderu firmy, więc jest otwarta tylko do odczytu: dane można "
                         "przeglądać, zmian nie można zapisać.\n"),
              std::string::npos)
        << w.out;
    EXPECT_EQ(lista.out, "ABC, Płock\n") << lista.err;
    const std::string odmowa =
        "Firma w folderze " + k + " jest otwarta tylko do odczytu: zmian nie można zapisać. Aby w niej pracować, uzyskaj prawo zapisu do tego folderu.\n";
    EXPECT_EQ(zapis.kod, 1);
    EXPECT_EQ(zapis.err, odmowa);
    for (size_t i = 0; i < przeniesione.size(); ++i) {
      EXPECT_EQ(przeniesione[i].kod, 1) << przeniesienia[i][0];
      EXPECT_EQ(przeniesione[i].err, odmowa) << przeniesienia[i][0];
    }
    // Nothing moved: FZ 1 is still entered, FZ 2 still posted.
    const std::string wprowadzone = uruchom({"dokumenty", "lista", "--katalog", k, "--rok", "2024", "--miesiac", "1"}).out;
    EXPECT_NE(wprowadzone.find(" FZ 1 "), std::string::npos) << wprowadzone;
    EXPECT_EQ(wprowadzone.find(" FZ 2 "), std::string::npos) << wprowadzone;
    // A folder this user may not even look into is named itself, not a file of one storage or another looked for in it.
    fs::permissions(k, fs::perms::none);
    Wynik nieczytelny;
    {
      BezPrawZapisu jako;
      nieczytelny = uruchom({"firma", "--katalog", k});
      ZamknijWszystkieDane();
    }
    fs::permissions(k, fs::perms::owner_all);
    EXPECT_EQ(nieczytelny.kod, 1);
    EXPECT_EQ(nieczytelny.err, "Nie można otworzyć folderu firmy " + k +
                                   ": brak uprawnień (plik lub folder jest tylko do odczytu albo dostęp ma tylko inny użytkownik).\n");
  }
}
}  // namespace

namespace {
// Without --katalog the demonstration keeps one folder per user, says where,
// and opens it again on the next run instead of leaving a copy each time.
TEST(Host, DemoBezFolderuMaJedenFolderIGoPonownieOtwiera) {
  FolderTymczasowy f;
  const char* bylo = std::getenv("TMPDIR");
  std::string poprzedni = bylo ? bylo : "";
  setenv("TMPDIR", f.sciezka().c_str(), 1);
  Wynik w1 = uruchom({"demo", "--rok", "2026", "--miesiac", "3"});
  ZamknijWszystkieDane();
  Wynik w2 = uruchom({"demo", "--rok", "2026", "--miesiac", "3"});
  ZamknijWszystkieDane();
  if (bylo) setenv("TMPDIR", poprzedni.c_str(), 1);
  else unsetenv("TMPDIR");
  std::string k = (f / ("ksiegi-demo-" + FolderFirmy::uzytkownik())).string();
  ASSERT_EQ(w1.kod, 0) << w1.err;
  EXPECT_NE(w1.out.find("Utworzono firmę demonstracyjną w folderze " + k + "\n"), std::string::npos) << w1.out;
  ASSERT_EQ(w2.kod, 0) << w2.err;
  EXPECT_EQ(w2.out.rfind("Firma demonstracyjna jest już w folderze " + k +
                             "; otwarto ją ponownie (aby zacząć od nowa, usuń ten folder).\n\nFirma:            Przykładowa Firma Handlowa Józef Żółć\n",
                         0),
            0u)
      << w2.out;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.sciezka()), std::filesystem::directory_iterator()), 1);
}
}  // namespace

namespace {
// A company made from the command line can issue an e-invoice at once: its full name starts as the name given.
TEST(Host, NowaFirmaWystawiaPoprawnyPlikFaktury) {
  FolderTymczasowy f;
  std::string k = (f / "firma").string(), plik = (f / "fa.xml").string();
  ASSERT_EQ(uruchom({"nowa-firma", "--katalog", k, "--nazwa", "Meble Nowak", "--nip", "5260250995", "--rok", "2026", "--vat", "miesiecznie"}).kod, 0);
  ASSERT_EQ(uruchom({"dodaj-kontrahenta", "--katalog", k, "--nazwa", "ABC", "--nip", "1234563218", "--pelna", "ABC sp. z o.o.",
                     "--adres", "ul. Polna 1", "--kod", "00-001", "--miasto", "Warszawa"})
                .kod,
            0);
  Wynik w = uruchom({"faktura", "dodaj", "--katalog", k, "--rok", "2026", "--miesiac", "3", "--kontrahent", "ABC", "--data", "2026-03-05",
                     "Biurko;2;szt.;500.00;23"});
  ASSERT_EQ(w.kod, 0) << w.err;
  // Every invoice states the seller's address: without it no file is written, and the user is told where to give it.
  w = uruchom({"faktura", "xml", "FA 1/03/2026", "--katalog", k, "--rok", "2026", "--miesiac", "3", "--plik", plik});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Nie zapisano pliku faktury FA 1/03/2026. W danych firmy brakuje adresu sprzedawcy: ulica i numer domu (ULICA, NRDOMU), "
                   "miejscowość (MIEJSCOWOS), kod pocztowy (KOD). Uzupełnij je w oknie Firma → Dane firmy… (w wierszu poleceń: ksiegowosc "
                   "firma zmien POLE=wartość).\n");
  EXPECT_FALSE(std::filesystem::exists(plik));
  {
    Host().ustawOkres(2026, 3);
    auto firma = FolderFirmy::otworz(k);
    for (const auto& [pole, wartosc] : {std::pair{"ULICA", "ul. Długa"}, std::pair{"NRDOMU", "5"}, std::pair{"MIEJSCOWOS", "Warszawa"},
                                       std::pair{"KOD", "00-950"}})
      ASSERT_TRUE(BiezacaFirma()->zapisz(pole, Wartosc(std::string(wartosc)), 2026));
    ZamknijWszystkieDane();
  }
  w = uruchom({"faktura", "xml", "FA 1/03/2026", "--katalog", k, "--rok", "2026", "--miesiac", "3", "--plik", plik});
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_TRUE(std::filesystem::exists(plik));
}
}  // namespace

namespace {
// Transfer orders of a company that has saved none: the list says so, and
// a number is asked for and looked up before anything is shown or printed.
TEST_P(HostNaMagazynie, PrzelewyBezZapisanych) {
  nowaFirma(2025);
  Wynik w = uruchom({"przelewy", "lista", "--katalog", k, "--rok", "2025"});
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Nie ma zapisanych przelewów roku 2025.\n");
  struct {
    std::vector<std::string> a;
    const char* err;
  } const przypadki[] = {
      {{"przelewy", "pokaz"}, "Podaj numer przelewu z listy: przelewy pokaz NUMER.\n"},
      {{"przelewy", "drukuj", "zero"}, "Podaj numer przelewu z listy: przelewy drukuj NUMER.\n"},
      {{"przelewy", "pokaz", "1"}, "Nie ma przelewu numer 1 roku 2025.\n"},
      {{"przelewy", "usun", "1"}, "Nieznane polecenie przelewy usun. Dostępne: lista, pokaz NUMER, drukuj NUMER.\n"},
  };
  for (const auto& p : przypadki) {
    auto a = p.a;
    a.insert(a.end(), {"--katalog", k, "--rok", "2025"});
    Wynik r = uruchom(a);
    EXPECT_EQ(r.kod, 1) << p.err;
    EXPECT_EQ(r.err, p.err);
    EXPECT_EQ(r.out, "");
  }
}
}  // namespace

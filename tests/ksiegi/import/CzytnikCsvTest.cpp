// CSV files into the staging table, on both storages: the generic mapping of
// columns (code page, quoting, rate columns, the gross from the rates), the
// recognition of the platforms' sales reports and each report read from our
// own sample with its totals added up by hand, and a JPK file written as CSV
// while the JPK module is absent.
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "ksiegi/import/PlanImportowania.h"
#include "platform/rdzen/DsvFile.h"
#include "platform/runtime/Obiekt.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/vuvaroza/TypyTransakcji.h"
#include "ImportTestowy.h"
#include "support/Skroty.h"
#include "ImportWspolne.h"

namespace fs = std::filesystem;

namespace {
using wsparcie::L;
using wsparcie::N;
using wsparcie::kDane;

using wsparcie::Oczekiwane;

class CzytnikCsv : public ImportTestowy {
 protected:
  void sprawdz(const std::string& numer, const Oczekiwane& o) {
    for (const auto& [n, w] : o) EXPECT_EQ(pole(n, numer), w) << numer << " " << n << ": " << pole(n, numer).opis() << " zamiast " << w.opis();
  }
  Liczba suma(const char* n) {
    KontekstZbioru k;
    Liczba s;
    for (bool b = XQL("FROM IMPORT"); b; b = XQLNEXT()) s += FieldGet(n).liczbaLub(Liczba(0));
    XQLCLOSE();
    return s;
  }
  void kursEuro() {
    Kursy::magazyn()->zapisz({{ZrodloNBP, "EUR", Data(2024, 3, 4), "045/A/NBP/2024", L("4.3000")},
                              {ZrodloNBP, "EUR", Data(2024, 3, 5), "046/A/NBP/2024", L("4.3100")}});
  }
};

TEST_P(CzytnikCsv, OgolnyPlikWStronieKodowej1250) {
  // ogolny.csv: FV 1/2024 gives no gross: 100 + 23 + 50 + 4 + 10 exempt = 187.00.
  EXPECT_EQ(plan_->importujCsv((kDane / "ogolny.csv").string()), 2);
  sprawdz("FV 1/2024", {{"NAZWA_SKR", Wartosc("Żuraw; spółka")},
                        {"DATA", Wartosc(Data(2024, 3, 5))},
                        {"NIP_KOD", Wartosc("PL")},
                        {"NIP", Wartosc("5831234567")},
                        {"NETTO22", N("100")},
                        {"VAT22", N("23")},
                        {"NETTO07", N("50")},
                        {"VAT07", N("4")},
                        {"NETTOZWOL", N("10")},
                        {"KWOTA", N("187")},
                        {"UWAGI", Wartosc("Uwaga \"pierwsza\"\r\ndruga linia")},
                        {"UID", Wartosc("")},
                        {"TYP", N("0")},
                        {"DATA_SPRZ", Wartosc(Data(2024, 3, 5))}});
  // A gross given stays; the book's column 12 is K_13.
  sprawdz("FV 2/2024", {{"NAZWA_SKR", Wartosc("Łódź-Metal")}, {"KWOTA", N("300")}, {"K_13", N("250.50")}, {"K_12", N("0")},
                        {"DATA", Wartosc(Data(2024, 3, 6))}});
  EXPECT_TRUE(dialogi_.teksty().empty());
}

TEST_P(CzytnikCsv, KolumnyStawekIPolaNieustalone) {
  // Uber's columns without "trip_date": not the report, the generic mapping.
  const fs::path p = plik("bez_trip.csv",
                          "invoice_number,issue_date,biz_name,net_value,vat_value,gross_value,NETTO_23,VAT_23,NETTO0,UID,NETTO81\n"
                          "U-7,2024-03-05,Alfa,100,23,123,5,1,7,Z,9\n");
  EXPECT_EQ(plan_->importujCsv(p.string()), 1);
  // NETTO_23 is one more name of NETTO22 (besides NET_VALUE, taken first); VAT_23 is no name of VAT22.
  sprawdz("U-7", {{"NAZWA_SKR", Wartosc("Alfa")}, {"NAZWA_PEL", Wartosc("Alfa")}, {"DATA", Wartosc(Data(2024, 3, 5))},
                  {"DATA_OTRZ", Wartosc(Data(2024, 3, 5))}, {"TERMIN_P", Wartosc(Data(2024, 3, 5))}, {"DATA_DOST", Wartosc(Data(2024, 3, 5))},
                  {"NETTO22", N("5")}, {"VAT22", N("23")}, {"NETTO0", N("7")}, {"KWOTA", N("123")}, {"UID", Wartosc("")},
                  {"NETTO81", N("0")}, {"KUP_P", N("-1")}});
}

// A value of the generic mapping that does not read as its field (a net
// amount typed "1o0", a date of 31 February) is never dropped unseen: its row
// is left out whole, with the value named, and the other rows come in.
TEST_P(CzytnikCsv, NieczytelnaWartoscOdrzucaWiersz) {
  const fs::path p = plik("nieczytelne.csv",
                          "NUMER_DOK,NAZWA_SKR,DATA,NETTO_23,VAT23\n"
                          "F-1,Alfa,2024-03-05,100,23\n"
                          "F-2,Beta,2024-03-05,1o0,23\n"
                          ",Gamma,31.02.2024,10,2.30\n");
  EXPECT_EQ(plan_->importujCsv(p.string()), 1);
  EXPECT_EQ(dialogi_.teksty(),
            (std::vector<std::string>{"Nie zaimportowano dokumentu F-2 (wiersz 2 pliku) – tych wartości nie można odczytać jako wartości "
                                      "ich pól: NETTO_23: „1o0”.",
                                      "Nie zaimportowano wiersza 3 pliku – tych wartości nie można odczytać jako wartości ich pól: DATA: "
                                      "„31.02.2024”."}));
  sprawdz("F-1", {{"NETTO22", N("100")}, {"VAT22", N("23")}});
  EXPECT_TRUE(pole("NUMER_DOK", "F-2").nil());
  EXPECT_EQ(ile("FROM IMPORT"), 1);
}

// An amount with more places than the grosz, or a byte that is no character
// of the file's code page (0x81 is none in Windows-1250), is refused with the
// file's own column, line and byte named: never rounded, never staged as "?".
TEST_P(CzytnikCsv, KwotaIBajtSpozaStronyOdrzucone) {
  const fs::path p = plik("grosze.csv",
                          "NUMER_DOK,NAZWA_SKR,DATA,NETTO_23,VAT23\n"
                          "F-1,Alfa,2024-03-05,100,23\n"
                          "F-2,Beta,2024-03-05,100.005,23\n");
  EXPECT_EQ(plan_->importujCsv(p.string()), 1);
  EXPECT_EQ(dialogi_.teksty(), (std::vector<std::string>{"Nie zaimportowano dokumentu F-2 (wiersz 2 pliku): Kolumna „NETTO_23” przyjmuje "
                                                         "najwyżej 2 miejsca po przecinku, podano „100.005”."}));
  EXPECT_TRUE(pole("NUMER_DOK", "F-2").nil());
  dialogi_.wyczysc();
  const fs::path q = plik("bajt.csv",
                          "NUMER_DOK,NAZWA_SKR,DATA,NETTO_23,VAT23\n"
                          "F-3,\xa3\xf3" "d\xbf,2024-03-05,100,23\n"
                          "F-4,Zak\x81" "ad,2024-03-05,100,23\n");
  EXPECT_EQ(plan_->importujCsv(q.string()), 0);
  EXPECT_EQ(dialogi_.teksty(), (std::vector<std::string>{"Nie zaimportowano pliku " + q.string() + ".\n\nPlik „" + q.string() +
                                                         "” ma w wierszu 3 bajt 0x81, który w stronie kodowej Windows-1250 nie oznacza "
                                                         "żadnego znaku. Niczego z tego pliku nie wczytano: zapisz go w stronie kodowej "
                                                         "Windows-1250 albo wskaż jego właściwą stronę kodową i wczytaj go ponownie."}));
  EXPECT_TRUE(pole("NUMER_DOK", "F-3").nil());
  EXPECT_EQ(ile("FROM IMPORT"), 1);
}

// A text longer than its field is never cut: its row is left out, the field
// and its length named, so two numbers sharing their first 45 characters
// never become one document.
TEST_P(CzytnikCsv, ZaDlugiTekstOdrzucaWiersz) {
  const std::string numer46 = std::string(45, '9') + "1";
  const fs::path p = plik("dlugie.csv",
                          "NUMER_DOK,NAZWA_SKR,DATA,NETTO_23,VAT23,OPIS\n"
                          "F-1,Alfa,2024-03-05,100,23," + std::string(120, 'o') + "\n" +
                          numer46 + ",Beta,2024-03-05,100,23,Towar\n"
                          "F-3,Gamma,2024-03-05,10,2.30," + std::string(121, 'o') + "\n");
  EXPECT_EQ(plan_->importujCsv(p.string()), 1);
  EXPECT_EQ(dialogi_.teksty(),
            (std::vector<std::string>{"Nie zaimportowano wiersza 2 pliku: Kolumna „NUMER_DOK” może mieć najwyżej 45 znaków.",
                                      "Nie zaimportowano dokumentu F-3 (wiersz 3 pliku): Kolumna „OPIS” może mieć najwyżej 120 znaków."}));
  sprawdz("F-1", {{"OPIS", Wartosc(std::string(120, 'o'))}});
  EXPECT_EQ(ile("FROM IMPORT"), 1);
}

TEST_P(CzytnikCsv, WartosciRaportuUber) {
  const std::pair<Wartosc, Wartosc> przypadki[] = {
      {Wartosc("abc\x03" "def\x02" "Kowalski"), Wartosc("Kowalski")},
      {Wartosc("\x02" "x\x03" "y"), Wartosc("y")},
      {Wartosc("\\N"), Wartosc("")},
      {Wartosc(" \\N"), Wartosc(" \\N")},
      {Wartosc("zwykły"), Wartosc("zwykły")},
      {N("12.5"), N("12.5")},
      {Wartosc(), Wartosc()},
  };
  for (const auto& [we, wy] : przypadki) EXPECT_EQ(PlanImportowania::uberInspector(we), wy) << we.opis();
}

TEST_P(CzytnikCsv, RaportUber) {
  // uber.csv: 108.00 - 10.80 + 50.00 + 23.40 = 170.60; at 8 %: 100 - 10 net, 8 - 0.80 VAT.
  EXPECT_EQ(plan_->importujCsv((kDane / "uber.csv").string()), 4);
  EXPECT_EQ(suma("KWOTA"), L("170.60"));
  EXPECT_EQ(suma("NETTO07"), L("90"));
  EXPECT_EQ(suma("VAT07"), L("7.20"));
  sprawdz("UBER-1", {{"NAZWA_SKR", Wartosc("Firma Przewozowa")}, {"ADRES", Wartosc("ul. Prosta 1 lok. 2")}, {"KRAJ", Wartosc("Polska")},
                     {"KOD", Wartosc("00950")}, {"MIASTO", Wartosc("Warszawa")}, {"NIP", Wartosc("5831234567")},
                     {"OPIS", Wartosc("Usługa przewozu")}, {"KWOTA", N("108")}, {"WARTOSC_Z", N("108")}, {"NETTO07", N("100")},
                     {"VAT07", N("8")}, {"DATA", Wartosc(Data(2024, 3, 5))}, {"TERMIN_P", Wartosc(Data(2024, 3, 5))},
                     {"REJESTR", N("1")}, {"KOLUMNA", N("7")}, {"WALUTA", Wartosc("")}});
  sprawdz("UBER-2", {{"NAZWA_SKR", Wartosc("Kowalska Anna")}, {"OPIS", Wartosc("Korekta opłaty")}, {"KWOTA", N("-10.80")}});
  sprawdz("UBER-3", {{"NETTOZWOL", N("50")}, {"NETTO22", N("0")}, {"NETTO07", N("0")}});
  // A rate of no slot: the row keeps its gross, without net and VAT.
  sprawdz("UBER-4", {{"KWOTA", N("23.40")}, {"NETTO22", N("0")}, {"VAT22", N("0")}, {"KRAJ", Wartosc("Niemcy")}});
}

TEST_P(CzytnikCsv, RaportZamowien) {
  kursEuro();
  // zamowienia.csv: 120.30 + 200.00 + 50.00; ZAM/1's VAT 8.00 + 2.30 all in VAT22.
  EXPECT_EQ(plan_->importujCsv((kDane / "zamowienia.csv").string()), 3);
  EXPECT_EQ(suma("KWOTA"), L("370.30"));
  sprawdz("ZAM/1", {{"NAZWA_SKR", Wartosc("Nowak, Jan")}, {"ADRES", Wartosc("ul. Polna 3, Kraków")}, {"NIP", Wartosc("6762222222")},
                    {"DATA", Wartosc(Data(2024, 3, 5))}, {"NETTO22", N("110")}, {"VAT22", N("10.30")}, {"WALUTA", Wartosc("PLN")},
                    {"KURS", N("0")}, {"KRAJ", Wartosc("Polska")}});
  // A credit note in the invoice's place; a supply within the Union at 0 %, kept in euro with the rate of the day before.
  sprawdz("NK/1", {{"NAZWA_SKR", Wartosc("Müller")}, {"NAZWA_PEL", Wartosc("Müller GmbH")}, {"DATA", Wartosc(Data(2024, 3, 6))}, {"NETTO0", N("200")},
                   {"NETTO22", N("0")}, {"TYP_FAKT", Wartosc(Liczba(TTWdt))}, {"KRAJ", Wartosc("Niemcy")}, {"WALUTA", Wartosc("EUR")},
                   {"KURS", N("4.31")}, {"TABELA", Wartosc("046/A/NBP/2024")}, {"TABELA_D", Wartosc(Data(2024, 3, 5))},
                   {"NIP_KOD", Wartosc("DE")}, {"NIP", Wartosc("811111111")}});
  // A buyer outside the Union is an export, never a distance sale within it.
  sprawdz("ZAM/3", {{"TYP_FAKT", Wartosc(Liczba(TTEksport))}, {"NETTO0", N("50")}, {"VAT22", N("0")}});
}

TEST_P(CzytnikCsv, RaportAllegro) {
  // allegro.csv: A-1 123.00, A-2 119.00, A-6 50.00; the cancelled, the fee,
  // the unpaid and the order after the empty line are not staged.
  EXPECT_EQ(plan_->importujCsv((kDane / "allegro.csv").string()), 3);
  EXPECT_EQ(suma("KWOTA"), L("292"));
  for (const char* n : {"A-3", "A-4", "A-5", "A-9"}) EXPECT_TRUE(pole("NUMER_DOK", n).nil()) << n;
  sprawdz("A-1", {{"NAZWA_SKR", Wartosc("Jan Nowak")}, {"ADRES", Wartosc("ul. Długa 1")}, {"KOD", Wartosc("00-001")},
                  {"DATA", Wartosc(Data(2024, 3, 5))}, {"NETTO22", N("100")}, {"VAT22", N("23")}});
  // The VAT of a sale taxed in Germany is at the German rate, 19 %.
  sprawdz("A-2", {{"NAZWA_SKR", Wartosc("Käufer")}, {"TYP_FAKT", Wartosc(Liczba(TTOss))}, {"NETTO22", N("100")},
                  {"VAT22", N("19")}, {"MIASTO", Wartosc("Berlin")}});
  sprawdz("A-6", {{"TYP_FAKT", Wartosc(Liczba(TTEksport))}, {"NETTO0", N("50")}, {"VAT22", N("0")}});
}

TEST_P(CzytnikCsv, RaportAmazon) {
  kursEuro();
  // amazon.csv: the amounts in euro with the rate of 4 March (4.3000), as
  // every staged row holds them; entering a row turns them into złoty once
  // (AM-1: 430.00/98.90), never a staged złoty amount a second time.
  EXPECT_EQ(plan_->importujCsv((kDane / "amazon.csv").string()), 3);
  sprawdz("AM-1", {{"NAZWA_SKR", Wartosc("Anna Wiśniewska")}, {"NETTO22", N("100")}, {"VAT22", N("23")}, {"KWOTA", N("123")},
                   {"WARTOSC_Z", N("123")}, {"WALUTA", Wartosc("EUR")}, {"KURS", N("4.3")}, {"TABELA", Wartosc("045/A/NBP/2024")},
                   {"NOTATKI", Wartosc("https://example.invalid/AM-1")}, {"KOD", Wartosc("00-001")}});
  sprawdz("AM-2", {{"NAZWA_SKR", Wartosc("amazon")}, {"TYP_FAKT", Wartosc(Liczba(TTOss))}, {"NETTO22", N("100")}, {"VAT22", N("19")},
                   {"KWOTA", N("119")}, {"KURS", N("4.3")}});
  sprawdz("AM-3", {{"TYP_FAKT", Wartosc(Liczba(TTWdt))}, {"NETTO0", N("100")}, {"KWOTA", N("100")}, {"NIP_KOD", Wartosc("FR")}});
}

// amazon_transakcje_vat.csv, the report in its full layout: transfers, goods
// sent in and goods given back are no documents and are counted under the
// count; a sale and the refund of it are staged, the refund as a
// correction; a sale on a day whose euro rate is not on file comes in
// without a rate and says which one it lacks.
TEST_P(CzytnikCsv, RaportAmazonPomijaPrzesunieciaIMowiOBrakuKursu) {
  kursEuro();
  EXPECT_EQ(plan_->importujCsv((kDane / "amazon_transakcje_vat.csv").string()), 4);
  // Sent from Poland to a buyer with a German VAT number at 0 %: a supply within
  // the Union, at the report's own rate into złoty (not the 4,30 on file), which the notes name.
  sprawdz("INV-PL-3001", {{"NAZWA_SKR", Wartosc("Alfa Handel")}, {"TYP_FAKT", Wartosc(Liczba(TTWdt))}, {"NETTO0", N("1000")},
                          {"NETTO22", N("0")}, {"VAT22", N("0")}, {"KWOTA", N("1000")}, {"WALUTA", Wartosc("EUR")}, {"KURS", N("4.295")},
                          {"NIP_KOD", Wartosc("DE")}, {"NIP", Wartosc("811569869")},
                          {"NOTATKI", Wartosc("Kurs EUR z raportu: 4,2950 z dnia 04.03.2024")}});
  sprawdz("INV-DE-1001", {{"NAZWA_SKR", Wartosc("amazon.de")}, {"DATA", Wartosc(Data(2024, 3, 5))}, {"TYP_FAKT", Wartosc(Liczba(TTOss))},
                          {"NETTO22", N("50")}, {"VAT22", N("9.50")}, {"KWOTA", N("59.50")}, {"WALUTA", Wartosc("EUR")}, {"KURS", N("4.3")},
                          {"KOREKTA", Wartosc(false)}, {"KOD", Wartosc("10115")}});
  sprawdz("CN-DE-1001", {{"KOREKTA", Wartosc(true)}, {"KWOTA", N("-59.50")}, {"VAT22", N("-9.50")}, {"KURS", N("4.31")}});
  sprawdz("INV-PL-2001", {{"NAZWA_SKR", Wartosc("Jan Kowalski")}, {"KWOTA", N("123")}, {"NETTO22", N("100")}, {"WALUTA", Wartosc("EUR")},
                          {"NOTATKI",
                           Wartosc("Brak kursu średniego EUR z tabeli A NBP z dnia 01.03.2024 (ostatniego dnia roboczego przed 04.03.2024)")}});
  EXPECT_TRUE(kwota("KURS", "INV-PL-2001").zero());
  EXPECT_EQ(plan_->uwagiImportu(),
            (std::vector<std::string>{"Brak kursu średniego EUR z tabeli A NBP z dnia 01.03.2024 (ostatniego dnia roboczego przed "
                                      "04.03.2024): dokumenty w tej walucie zaimportowano bez kursu; wprowadź kurs w Kursy walut → Kursy walut przed ich wprowadzeniem.",
                                      "Pominięto wiersze raportu, które nie są sprzedażą ani zwrotem: 4 (FC_TRANSFER: 2, INBOUND: 1, RETURN: 1)."}));
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{});
}

// A sale of the report by where its goods went, to whom and at what rate:
// the report names the country it taxed a supply within the Union in as the
// seller's (here Poland), so that country alone does not tell it from a
// domestic sale. The report's rate into złoty is taken when it gives one.
TEST_P(CzytnikCsv, RaportAmazonWedlugKrajowNabywcyIStawki) {
  kursEuro();
  std::ifstream f(kDane / "amazon_transakcje_vat.csv");
  std::string naglowek;
  std::getline(f, naglowek);
  std::vector<std::string> kolumny;
  for (size_t p = 0, k; p <= naglowek.size(); p = k + 1) {
    k = naglowek.find(';', p);
    if (k == std::string::npos) k = naglowek.size();
    kolumny.push_back(naglowek.substr(p, k - p));
  }
  struct Przypadek {
    const char* numer;
    const char* wysylka;
    const char* przybycie;
    const char* numerNabywcy;
    const char* stawka;
    const char* vat;
    const char* krajPodatku;
    const char* walutaKursu;  // VAT_INV_CURRENCY_CODE
    int typ;                  // -1: none written by the reader
    const char* netto0;
    const char* netto22;
    const char* kurs;
  };
  const Przypadek kPrzypadki[] = {
      {"WDT-1", "PL", "DE", "DE811569869", "0.00", "0.00", "PL", "PLN", TTWdt, "100", "0", "4.2950"},
      {"WDT-2", "PL", "FR", "FR40303265045", "0", "0", "FR", "", TTWdt, "100", "0", "4.3"},
      {"EKS-1", "PL", "CH", "", "0.00", "0.00", "PL", "PLN", TTEksport, "100", "0", "4.2950"},
      {"OSS-1", "PL", "DE", "", "0.19", "19.00", "DE", "EUR", TTOss, "0", "100", "4.3"},
      {"KRA-1", "PL", "PL", "PL5260250274", "0.23", "23.00", "PL", "", -1, "0", "100", "4.3"},
  };
  std::string tresc = naglowek + "\n";
  for (const auto& c : kPrzypadki) {
    std::map<std::string, std::string> w = {
        {"TRANSACTION_TYPE", "SALE"}, {"MARKETPLACE", "amazon.de"}, {"TRANSACTION_COMPLETE_DATE", "05-03-2024"}, {"VAT_INV_NUMBER", c.numer},
        {"TOTAL_ACTIVITY_VALUE_AMT_VAT_EXCL", "100.00"}, {"TOTAL_ACTIVITY_VALUE_VAT_AMT", c.vat},
        {"TOTAL_ACTIVITY_VALUE_AMT_VAT_INCL", (Liczba::z("100") + Liczba::z(c.vat)).format(2, false, '.')},
        {"PRICE_OF_ITEMS_VAT_RATE_PERCENT", c.stawka}, {"TRANSACTION_CURRENCY_CODE", "EUR"}, {"SALE_DEPART_COUNTRY", c.wysylka},
        {"SALE_ARRIVAL_COUNTRY", c.przybycie}, {"BUYER_VAT_NUMBER", c.numerNabywcy},
        {"BUYER_VAT_NUMBER_COUNTRY", std::string(c.numerNabywcy).substr(0, std::string(c.numerNabywcy).empty() ? 0 : 2)},
        {"VAT_CALCULATION_IMPUTATION_COUNTRY", c.krajPodatku}, {"VAT_INV_CURRENCY_CODE", c.walutaKursu},
        {"VAT_INV_EXCHANGE_RATE", *c.walutaKursu ? "4.2950" : ""}, {"VAT_INV_EXCHANGE_RATE_DATE", *c.walutaKursu ? "04-03-2024" : ""}};
    std::string wiersz;
    for (size_t i = 0; i < kolumny.size(); ++i) wiersz += (i ? ";" : "") + w[kolumny[i]];
    tresc += wiersz + "\n";
  }
  EXPECT_EQ(plan_->importujCsv(plik("amazon_kraje.csv", tresc).string()), static_cast<long>(std::size(kPrzypadki)));
  for (const auto& c : kPrzypadki) {
    SCOPED_TRACE(c.numer);
    if (c.typ >= 0) EXPECT_EQ(pole("TYP_FAKT", c.numer), Wartosc(Liczba(c.typ)));
    else EXPECT_NE(pole("TYP_FAKT", c.numer), Wartosc(Liczba(TTWdt)));
    EXPECT_EQ(pole("NETTO0", c.numer), N(c.netto0));
    EXPECT_EQ(pole("NETTO22", c.numer), N(c.netto22));
    EXPECT_EQ(pole("KURS", c.numer), N(c.kurs));
  }
}

// A file of one line of megabytes is refused at once, the line named; its
// cost is the limit's, not the line's.
TEST_P(CzytnikCsv, JednaLiniaMegabajtow) {
  std::string linia;
  while (linia.size() < 3 * DsvFile::kNajdluzszyWiersz) linia += "NUMER_DOK" + std::string(1014, ' ') + ";";
  const fs::path p = plik("jedna_linia.csv", linia + "\n");
  EXPECT_EQ(plan_->importujCsv(p.string()), 0);
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Nie zaimportowano pliku " + p.string() + ".\n\nW pliku „" + p.string() +
                                                        "” wiersz 1 ma ponad 1 MB – tak długich wierszy program nie czyta."});
  EXPECT_EQ(ile("FROM IMPORT"), 0);
}

// A file of the generic mapping read twice (saved under two names): each
// of its documents is said to be on the list already, as any reader's are.
TEST_P(CzytnikCsv, TenSamPlikDrugiRaz) {
  const std::string tresc = "NUMER_DOK;NAZWA_SKR;NIP;DATA;NETTO_23;VAT23\nF-1;Alfa;5260250274;2024-03-05;100;23\nF-2;Beta;;2024-03-05;10;2.30\n";
  EXPECT_EQ(plan_->importujCsv(plik("luty.csv", tresc).string()), 2);
  EXPECT_EQ(plan_->uwagiImportu(), std::vector<std::string>{});
  EXPECT_EQ(plan_->importujCsv(plik("luty (kopia).csv", tresc).string()), 2);
  EXPECT_EQ(plan_->uwagiImportu(),
            (std::vector<std::string>{
                "Dokument F-1 kontrahenta Alfa jest już na liście dokumentów do importu – sprawdź, czy nie zaimportowano go dwa razy.",
                "Dokument F-2 kontrahenta Beta jest już na liście dokumentów do importu – sprawdź, czy nie zaimportowano go dwa razy."}));
  EXPECT_EQ(ile("FROM IMPORT"), 4);
}

TEST_P(CzytnikCsv, ZlaKwotaIPustyRaport) {
  // A gross that is no number: the row is refused with the writer's reason, the others come in.
  const fs::path p = plik("amazon_zly.csv",
                          "VAT_INV_NUMBER,BUYER_NAME,MARKETPLACE,TRANSACTION_COMPLETE_DATE,TOTAL_ACTIVITY_VALUE_AMT_VAT_INCL,"
                          "TOTAL_ACTIVITY_VALUE_AMT_VAT_EXCL,TOTAL_ACTIVITY_VALUE_VAT_AMT,VAT_CALCULATION_IMPUTATION_COUNTRY,"
                          "BUYER_VAT_NUMBER_COUNTRY,TRANSACTION_CURRENCY_CODE,ARRIVAL_POST_CODE,ARRIVAL_CITY,BUYER_VAT_NUMBER,INVOICE_URL\n"
                          "Z-1,A,,2024-03-05,dużo,1,0,PL,,PLN,,,,\n"
                          "Z-2,B,,2024-03-05,2,2,0,PL,,PLN,,,,\n");
  EXPECT_EQ(plan_->importujCsv(p.string()), 1);
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Nie zaimportowano dokumentu Z-1:\nWartość \"dużo\" pola KWOTA nie jest liczbą."});
  // A report with its header alone: nothing, and no message.
  const fs::path q = plik("uber_pusty.csv",
                          "invoice_number;issue_date;trip_date;driver_uuid;v_firstname;v_lastname;vendor;v_nip;vat_exempted;address;"
                          "v_postal_code;v_country;firstname;lastname;c_role;biz_name;c_nip;address1;address2;postal_code;city;country;"
                          "service;net_value;vat_rate;vat_value;gross_value;sale_confirmation_document\n");
  EXPECT_EQ(plan_->importujCsv(q.string()), 0);
  EXPECT_EQ(dialogi_.teksty().size(), 1u);
}

// A file that is no import format is refused, naming the file and why, and
// stages nothing: random bytes or a binary saved as CSV or text, a text in
// UTF-16, an empty file, a header that names no field of a document, a file
// of a PDF's or an image's name that is none. A sales report without a
// column it can do without is read; one without a column its documents are
// made of is refused, naming it.
TEST_P(CzytnikCsv, PlikBezZnanegoFormatu) {
  std::string losowe, binarne(10 * 1024, '\0');
  uint32_t x = 120;
  for (int i = 0; i < 3000; ++i) losowe += static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
  for (size_t i = 0; i < binarne.size(); i += 7) binarne[i] = static_cast<char>(i);
  const std::string binarny = ": to nie jest plik tekstowy (zawiera dane binarne).";
  const std::pair<fs::path, std::string> kPliki[] = {
      {plik("losowe.csv", losowe), binarny},
      {plik("program.csv", binarne), binarny},
      {plik("losowe.txt", losowe), binarny},
      {plik("losowe.ini", losowe), binarny},
      {plik("unicode.csv", std::string("\xFF\xFEN\0U\0M\0E\0R\0_\0D\0O\0K\0\n\0", 22)),
       ": plik zapisano w kodowaniu UTF-16 – zapisz go jako UTF-8 albo Windows-1250 i zaimportuj ponownie."},
      {plik("pusty.csv", ""), ": plik jest pusty."},
      {plik("obcy.csv", "Lp;Towar;Ilość;Magazyn;Półka;Dostawca\n1;Kubek;3;A;2;X\n"),
       ": jego nagłówek nie odpowiada żadnemu znanemu formatowi CSV (kolumny: Lp, Towar, Ilość, Magazyn, Półka, …)."},
      {plik("uwagi.csv", "UWAGI;ADRES\nPilne;ul. Polna 3\n"),
       ": jego nagłówek nie odpowiada żadnemu znanemu formatowi CSV (kolumny: UWAGI, ADRES)."},
      {plik("faktura.pdf", losowe), ": jego zawartość nie jest dokumentem PDF."},
      {plik("skan.png", "%PDF-1.4 to nie obraz"), ": jego zawartość nie jest obrazem PNG."},
      {plik("zdjecie.jpeg", "GIF89a"), ": jego zawartość nie jest obrazem JPG."},
  };
  for (const auto& [p, powod] : kPliki) {
    SCOPED_TRACE(p.filename().string());
    dialogi_.wyczysc();
    EXPECT_EQ(plan_->importujPlik(p.string()), 0);
    EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Nie zaimportowano pliku " + p.string() + powod});
  }
  EXPECT_EQ(ile("FROM IMPORT"), 0);

  // Amazon's report without INVOICE_URL, which only the notes take: read as the whole report.
  kursEuro();
  std::ifstream f(kDane / "amazon_transakcje_vat.csv", std::ios::binary);
  std::vector<std::vector<std::string>> wiersze;
  for (std::string l; std::getline(f, l);) {
    wiersze.emplace_back();
    for (size_t q = 0, k; q <= l.size(); q = k + 1) {
      k = l.find(';', q);
      if (k == std::string::npos) k = l.size();
      wiersze.back().push_back(l.substr(q, k - q));
    }
  }
  auto bez = [&](const std::string& kolumna) {
    const size_t i = static_cast<size_t>(std::find(wiersze[0].begin(), wiersze[0].end(), kolumna) - wiersze[0].begin());
    std::string t;
    for (auto w : wiersze) {
      if (i < w.size()) w.erase(w.begin() + static_cast<std::ptrdiff_t>(i));
      for (size_t k = 0; k < w.size(); ++k) t += (k ? ";" : "") + w[k];
      t += "\n";
    }
    return t;
  };
  dialogi_.wyczysc();
  EXPECT_EQ(plan_->importujPlik(plik("amazon_bez_adresu.csv", bez("INVOICE_URL")).string()), 4);
  sprawdz("INV-DE-1001", {{"NETTO22", N("50")}, {"VAT22", N("9.50")}, {"KWOTA", N("59.50")}, {"TYP_FAKT", Wartosc(Liczba(TTOss))}});
  const fs::path bezVat = plik("amazon_bez_vat.csv", bez("TOTAL_ACTIVITY_VALUE_VAT_AMT"));
  dialogi_.wyczysc();
  EXPECT_EQ(plan_->importujPlik(bezVat.string()), 0);
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Nie zaimportowano pliku " + bezVat.string() +
                                                        ": w raporcie transakcji VAT Amazon brakuje kolumny TOTAL_ACTIVITY_VALUE_VAT_AMT."});
  EXPECT_EQ(ile("FROM IMPORT"), 4);
}

// A file's book column is numbered as the form of its document's year
// numbers it; the row keeps the book's own column: 13 in a 2024 form is
// other expenses (14), 15 in the 2026 form too, 12 in 2024 the wages (13).
// A number the form has not is named and left out.
TEST_P(CzytnikCsv, KolumnaKsiegiWedlugWzoruRokuDokumentu) {
  const fs::path p = plik("kolumny.csv", "NUMER_DOK;DATA;NAZWA_SKR;KWOTA;KOLUMNA\nK-1;2024-03-05;Alfa;10;13\nK-2;2026-01-05;Alfa;10;15\n"
                                         "K-3;2024-03-05;Alfa;10;12\nK-4;2024-03-05;Alfa;10;19\n");
  EXPECT_EQ(plan_->importujCsv(p.string()), 4);
  for (auto [numer, kolumna] : std::initializer_list<std::pair<const char*, int>>{{"K-1", 14}, {"K-2", 14}, {"K-3", 13}, {"K-4", -1}})
    EXPECT_EQ(pole("KOLUMNA", numer), Wartosc(kolumna)) << numer;
  EXPECT_EQ(plan_->uwagiImportu(),
            (std::vector<std::string>{"Dokument K-2 z 05.01.2026 należy do roku 2026, którego ta firma nie prowadzi w programie, więc w roku "
                                      "2024 nie można go zaksięgować z jego datami.",
                                      "Kolumny 19 nie ma we wzorze księgi roku 2024 – dokument K-4 zaimportowano bez kolumny księgi."}));
}

TEST_P(CzytnikCsv, PlikJpkBezModuluJpk) {
  const fs::path p = plik("jpk.csv", "KodFormularza;kodSystemowy;wersjaSchemy\nJPK_VAT;JPK_VAT (3);1-1\n");
  EXPECT_EQ(plan_->importujCsv(p.string()), 0);
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Moduł JPK nie jest dostępny w tym programie. Plik JPK zapisany jako CSV nie "
                                                        "może być zaimportowany.\n\n" + p.string()});
  EXPECT_EQ(ile("FROM IMPORT"), 0);
}

// The host's JPK module, as the test plays it: a file whose name begins with
// "jpk" is converted into an XML file beside it; any other is no JPK file.
class KonwersjaTestowa : public Obiekt {};

TEST_P(CzytnikCsv, PlikJpkPrzezModulJpk) {
  std::vector<std::string> xml;
  RejestracjaKlasy<KonwersjaTestowa> modul("KonwersjaJPK", "", "Testy", [&](DefinicjaKlasy<KonwersjaTestowa>& d) {
    d.metodaKlasy("CSVNaXML", [&](Klasa&, Argumenty a) {
      const fs::path csv = a[0].tekst();
      if (csv.filename().string().rfind("jpk", 0) != 0) return Wartosc("");
      xml.push_back((csv.parent_path() / "jpk_z_csv.xml").string());
      std::ofstream(xml.back()) << "<JPK/>";
      return Wartosc(xml.back());
    });
  });
  // A JPK file goes through its XML form, which does not stay behind; nothing else is tried.
  const fs::path p = plik("jpk.csv", "KodFormularza;NUMER_DOK\nJPK_VAT;J-1\n");
  plan_->importujCsv(p.string());
  ASSERT_EQ(xml.size(), 1u);
  EXPECT_FALSE(fs::exists(xml[0]));
  EXPECT_EQ(ile("FROM IMPORT"), 0);
  // Any other file is read as the module had not been there.
  const fs::path q = plik("inny.csv", "NUMER_DOK;KWOTA\nI-1;10\n");
  EXPECT_EQ(plan_->importujCsv(q.string()), 1);
  EXPECT_EQ(xml.size(), 1u);
}

NA_TRZECH_MAGAZYNACH(CzytnikCsv);
}  // namespace

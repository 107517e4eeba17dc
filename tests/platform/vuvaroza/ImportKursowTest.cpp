/*
 * Checks that exchange-rate files in three XML layouts are read into an in-memory store, and that
 * bad ones are refused with an exact message and leave that store empty. The sample documents
 * below are shared: tests import them whole, cut them short or feed them to a conversion, while
 * refused input goes through blad(), which turns the exception into its text. Most tests make
 * their own store and look rates up by source, currency and date. The last one also installs its
 * store in Kursy, uses it there and then takes it out again.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/FolderTymczasowy.h"
#include "platform/Runtime.h"
#include "platform/Vuvaroza.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;

// Two tables with three rates and one, hence the four rates the tests count. HUF stands only in
// the December table and EUR in both, so a lookup on 2 January must go back for the first and take
// the newer rate for the second.
const char* kNBP = R"(<?xml version="1.0" encoding="utf-8"?>
<ArrayOfExchangeRatesTable xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <ExchangeRatesTable>
    <Table>A</Table><No>251/A/NBP/2023</No><EffectiveDate>2023-12-29</EffectiveDate>
    <Rates>
      <Rate><Currency>dolar amerykański</Currency><Code>USD</Code><Mid>3.9350</Mid></Rate>
      <Rate><Currency>euro</Currency><Code>EUR</Code><Mid>4.3480</Mid></Rate>
      <Rate><Currency>forint (Węgry)</Currency><Code>HUF</Code><Mid>0.011359</Mid></Rate>
    </Rates>
  </ExchangeRatesTable>
  <ExchangeRatesTable>
    <Table>A</Table><No>001/A/NBP/2024</No><EffectiveDate>2024-01-02</EffectiveDate>
    <Rates>
      <Rate><Currency>euro</Currency><Code>EUR</Code><Mid>4.3434</Mid></Rate>
    </Rates>
  </ExchangeRatesTable>
</ArrayOfExchangeRatesTable>)";

// The older layout writes decimal commas and quotes a rate for a number of units: 1,1359 for 100
// forints is 0.011359 for one.
const char* kTabelaKursow = R"(<?xml version="1.0" encoding="ISO-8859-2"?>
<tabela_kursow typ="A" uid="23a251">
  <numer_tabeli>251/A/NBP/2023</numer_tabeli>
  <data_publikacji>2023-12-29</data_publikacji>
  <pozycja><nazwa_waluty>euro</nazwa_waluty><przelicznik>1</przelicznik><kod_waluty>EUR</kod_waluty><kurs_sredni>4,3480</kurs_sredni></pozycja>
  <pozycja><nazwa_waluty>forint</nazwa_waluty><przelicznik>100</przelicznik><kod_waluty>HUF</kod_waluty><kurs_sredni>1,1359</kurs_sredni></pozycja>
</tabela_kursow>)";

// The days run newest first, so a lookup by date cannot lean on the order of the file.
const char* kEBC = R"(<?xml version="1.0" encoding="UTF-8"?>
<gesmes:Envelope xmlns:gesmes="http://www.gesmes.org/xml/2002-08-01" xmlns="http://www.ecb.int/vocabulary/2002-08-01/eurofxref">
  <gesmes:subject>Reference rates</gesmes:subject>
  <gesmes:Sender><gesmes:name>European Central Bank</gesmes:name></gesmes:Sender>
  <Cube>
    <Cube time='2024-01-03'><Cube currency='USD' rate='1.0919'/><Cube currency='PLN' rate='4.3648'/></Cube>
    <Cube time='2024-01-02'><Cube currency='USD' rate='1.0956'/><Cube currency='PLN' rate='4.3483'/></Cube>
  </Cube>
</gesmes:Envelope>)";

// Returns the refusal's message, or an empty string when the import succeeds, so a file wrongly
// accepted fails the comparison with the expected text. Exceptions of other types are not caught
// and fail the calling test.
std::string blad(const char* xml, const std::string& nazwa = "kursy.xml") {
  MagazynKursowWPamieci m;
  try {
    ImportKursow::importuj(xml, nazwa, m);
  } catch (const BladWykonania& e) {
    // The store is new for each call, so any rate found here was written before the import failed.
    EXPECT_EQ(m.ile(), 0u) << "nothing is stored from a file that fails";
    return e.what();
  }
  return "";
}

TEST(ImportKursow, TabelaANBP) {
  MagazynKursowWPamieci m;
  auto w = ImportKursow::importuj(kNBP, "a.xml", m);
  EXPECT_EQ(w.format, "NBP");
  EXPECT_EQ(w.tabel, 2);
  EXPECT_EQ(w.kursow, 4);
  EXPECT_EQ(w.od, Data(2023, 12, 29));
  EXPECT_EQ(w.do_, Data(2024, 1, 2));
  auto k = m.ostatniDo(ZrodloNBP, "HUF", Data(2024, 1, 2));
  // Stops the test on an empty result, as the next lines dereference it.
  ASSERT_TRUE(k);
  EXPECT_EQ(k->kurs, L("0.011359"));
  EXPECT_EQ(k->numer, "251/A/NBP/2023");
  EXPECT_EQ(m.ostatniDo(ZrodloNBP, "EUR", Data(2024, 1, 2))->kurs, L("4.3434"));
  // Importing the same file again replaces, it does not duplicate.
  ImportKursow::importuj(kNBP, "a.xml", m);
  // Four pairs of currency and day: USD, EUR and HUF on 29 December, EUR on 2 January. Duplicates
  // would make eight.
  EXPECT_EQ(m.ile(), 4u);
}

TEST(ImportKursow, StarszaTabelaKursowZPrzecinkiemIPrzelicznikiem) {
  MagazynKursowWPamieci m;
  FolderTymczasowy f;
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before importujPlik opens it. Binary mode keeps line ends as written.
  std::ofstream(f / "LastA.xml", std::ios::binary) << kTabelaKursow;
  auto w = ImportKursow::importujPlik(f / "LastA.xml", m);
  EXPECT_EQ(w.format, "NBP (tabela_kursow)");
  EXPECT_EQ(w.kursow, 2);
  EXPECT_EQ(m.ostatniDo(ZrodloNBP, "EUR", Data(2023, 12, 29))->kurs, L("4.3480"));
  // Quoted for 100 forints, kept per forint as the current format gives it.
  EXPECT_EQ(m.ostatniDo(ZrodloNBP, "HUF", Data(2023, 12, 29))->kurs, L("0.011359"));
}

TEST(ImportKursow, KursyReferencyjneEBC) {
  MagazynKursowWPamieci m;
  auto w = ImportKursow::importuj(kEBC, "eurofxref.xml", m);
  EXPECT_EQ(w.format, "EBC");
  EXPECT_EQ(w.tabel, 2);
  EXPECT_EQ(w.kursow, 4);
  // The earliest day from 1 January on is 2 January, listed second in the file; the USD lookup
  // below takes 3 January, listed first.
  EXPECT_EQ(m.pierwszyOd(ZrodloEBC, "PLN", Data(2024, 1, 1))->kurs, L("4.3483"));
  EXPECT_EQ(m.ostatniDo(ZrodloEBC, "USD", Data(2024, 1, 31))->kurs, L("1.0919"));
}

// The central bank's rates read by their namespaces, whatever prefixes the
// file writes; a table in a namespace no format has is refused naming it.
TEST(ImportKursow, PrzestrzenieNazwBezWzgleduNaPrzedrostki) {
  MagazynKursowWPamieci m;
  // The prefixes are the reverse of kEBC's: the envelope has the default namespace and the cubes
  // carry a prefix.
  const std::string inne = R"(<?xml version="1.0" encoding="UTF-8"?>
<Envelope xmlns="http://www.gesmes.org/xml/2002-08-01" xmlns:r="http://www.ecb.int/vocabulary/2002-08-01/eurofxref">
  <subject>Reference rates</subject>
  <r:Cube><r:Cube time='2024-01-03'><r:Cube currency='USD' rate='1.0919'/><r:Cube currency='PLN' rate='4.3648'/></r:Cube></r:Cube>
</Envelope>)";
  auto w = ImportKursow::importuj(inne, "eurofxref.xml", m);
  EXPECT_EQ(w.format, "EBC");
  EXPECT_EQ(w.kursow, 2);
  EXPECT_EQ(m.pierwszyOd(ZrodloEBC, "PLN", Data(2024, 1, 1))->kurs, L("4.3648"));
  // Cubes of another namespace than the reference rates' are none of them.
  EXPECT_EQ(blad(R"(<g:Envelope xmlns:g="http://www.gesmes.org/xml/2002-08-01"><Cube><Cube time='2024-01-02'>
      <Cube currency='USD' rate='1.09'/></Cube></Cube></g:Envelope>)"),
            "Nie można wczytać pliku kursów walut „kursy.xml”: brak elementu Cube z kursami EBC.");
  // The message gives the element's name without its prefix, and the namespace it is bound to.
  EXPECT_EQ(blad(R"(<k:tabela_kursow xmlns:k="urn:inne"><k:numer_tabeli>1/A/NBP/2024</k:numer_tabeli></k:tabela_kursow>)"),
            "Nie można wczytać pliku kursów walut „kursy.xml”: nieznany format (element główny „tabela_kursow” w przestrzeni nazw „urn:inne”).");
}

TEST(ImportKursow, BledneIObcePlikiSaOdrzucane) {
  EXPECT_EQ(blad("<ArrayOfExchangeRatesTable><ExchangeRatesTable>", "a.xml"),
            "Nie można wczytać pliku kursów walut „a.xml”: to nie jest poprawny plik XML (wiersz 1).");
  EXPECT_EQ(blad("<kursy/>"), "Nie można wczytać pliku kursów walut „kursy.xml”: nieznany format (element główny „kursy”).");
  EXPECT_EQ(blad("<ArrayOfExchangeRatesTable/>"), "Nie można wczytać pliku kursów walut „kursy.xml”: plik nie zawiera żadnego kursu.");
  EXPECT_EQ(blad(R"(<ExchangeRatesTable><Table>A</Table><No>1/A/NBP/2024</No><EffectiveDate>2024-01-02</EffectiveDate>
      <Rates><Rate><Code>USD</Code><Mid>3,93.5</Mid></Rate></Rates></ExchangeRatesTable>)"),
            "Nie można wczytać pliku kursów walut „kursy.xml”: niepoprawny kurs w polu Mid waluty USD: „3,93.5”.");
  // The table also has no rates, yet the message expected is the one about its letter.
  EXPECT_EQ(blad(R"(<ExchangeRatesTable><Table>C</Table><No>1/C/NBP/2024</No><EffectiveDate>2024-01-02</EffectiveDate>
      <Rates/></ExchangeRatesTable>)"),
            "Nie można wczytać pliku kursów walut „kursy.xml”: to tabela C; kursy średnie są w tabeli A.");
  // The date has the right shape, but February 2024 had 29 days.
  EXPECT_EQ(blad(R"(<tabela_kursow><numer_tabeli>1/A/NBP/2024</numer_tabeli><data_publikacji>2024-02-30</data_publikacji></tabela_kursow>)"),
            "Nie można wczytać pliku kursów walut „kursy.xml”: niepoprawna data w polu data_publikacji: „2024-02-30”.");
  // The rate is a well-formed positive number, so its size alone is the ground for refusal.
  EXPECT_EQ(blad(R"(<ExchangeRatesTable><Table>A</Table><No>1/A/NBP/2024</No><EffectiveDate>2024-01-02</EffectiveDate>
      <Rates><Rate><Code>USD</Code><Mid>0.0000004</Mid></Rate></Rates></ExchangeRatesTable>)"),
            "Nie można wczytać pliku kursów walut „kursy.xml”: kurs waluty USD z dnia 02.01.2024 jest za mały: „0.0000004”.");
  // One bad rate among good ones stores none of them.
  EXPECT_NE(blad(R"(<gesmes:Envelope xmlns:gesmes="g"><Cube><Cube time='2024-01-02'><Cube currency='USD' rate='1.09'/>
      <Cube currency='PL' rate='4.34'/></Cube></Cube></gesmes:Envelope>)"),
            "");
}

TEST(ImportKursow, EncjeZewnetrzneNieSaRozwijane) {
  FolderTymczasowy f;
  // The text is a valid rate: were the entity expanded, the import could succeed and blad() would
  // return an empty string.
  std::ofstream(f / "tajne.txt") << "9.9999";
  std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE ExchangeRatesTable [<!ENTITY x SYSTEM \"file://" +
                    (f / "tajne.txt").string() +
                    "\">]>\n<ExchangeRatesTable><Table>A</Table><No>1/A/NBP/2024</No><EffectiveDate>2024-01-02</EffectiveDate>"
                    "<Rates><Rate><Code>USD</Code><Mid>&x;</Mid></Rate></Rates></ExchangeRatesTable>";
  EXPECT_EQ(blad(xml.c_str()),
            "Nie można wczytać pliku kursów walut „kursy.xml”: plik zawiera deklarację DOCTYPE, a pliki kursów jej nie "
            "mają; nie został wczytany.");
  // Nor an internal one that would multiply itself.
  EXPECT_NE(blad("<!DOCTYPE a [<!ENTITY a \"1\"><!ENTITY b \"&a;&a;&a;&a;\">]><ExchangeRatesTable/>").find("DOCTYPE"),
            std::string::npos);
}

}  // namespace

namespace {

// Every cut of a good file either reads or fails with a clear error; nothing else.
TEST(ImportKursow, UcietePlikiDajaBladNieAwarie) {
  // Cuts are taken every three bytes from the empty text on, so they fall inside tags, values and
  // declarations. A cut that reads without an exception passes too.
  for (const char* wzor : {kNBP, kTabelaKursow, kEBC}) {
    std::string_view t(wzor);
    for (size_t n = 0; n < t.size(); n += 3) {
      try {
        ImportKursow::czytaj(t.substr(0, n), "x.xml");
      } catch (const BladWykonania& e) {
        // Searching backwards from position 0 can match only at the start, so this tests the
        // message's prefix.
        EXPECT_EQ(std::string(e.what()).rfind("Nie można wczytać pliku kursów walut „x.xml”: ", 0), 0u) << e.what();
      }
    }
  }
}

TEST(ImportKursow, ZaimportowaneKursySluzaPrzeliczeniom) {
  auto m = std::make_shared<MagazynKursowWPamieci>();
  // Kursy is called without an object, so this store is shared state until it is replaced at the
  // end.
  Kursy::ustawMagazyn(m);
  ImportKursow::importuj(kNBP, "a.xml", *m);
  // A tax obligation on 2 January 2024 takes the table of 29 December 2023.
  auto k = Kursy::zDniaPoprzedzajacego("EUR", Data(2024, 1, 2));
  ASSERT_TRUE(k);
  EXPECT_EQ(k->numer, "251/A/NBP/2023");
  // 1000.00 × 4.3480 is 4348.00; the rate of 2 January itself, 4.3434, would give 4343.40.
  EXPECT_EQ(Kursy::przelicz(Liczba::z("1000.00"), k->kurs, "EUR").tekst(), "4348.00");
  Kursy::ustawMagazyn(nullptr);
}

}  // namespace

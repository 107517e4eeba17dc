#include <gtest/gtest.h>

#include <fstream>

#include "platform/Rdzen.h"
#include "platform/runtime/Kodowanie.h"
#include "support/FirmaTestowa.h"
#include "support/PoNazwie.h"

namespace {
class ImportDsv : public FirmaTestowa {
 protected:
  // A file as a spreadsheet saves it: Windows-1250, ";" between fields.
  std::filesystem::path plik(const std::string& tekst) {
    auto p = f_ / "import.csv";
    std::ofstream(p, std::ios::binary) << ZUtf8(tekst, StronaKodowa::CP1250);
    return p;
  }
  // The records of IMPORT, fields as "|"-separated texts (numbers without
  // trailing zeros, dates as YYYYMMDD, logical values T or F).
  std::vector<std::string> wiersze(std::initializer_list<const char*> pola) {
    KontekstZbioru k;
    OTWORZZBIOR("IMPORT");
    std::vector<std::string> w;
    for (DbGoTop(); !Eof(); DbSkip()) {
      std::string r;
      for (const char* p : pola) {
        Wartosc v = FieldGet(p);
        r += r.empty() ? "" : "|";
        r += v.jestLiczba() ? v.liczba().znormalizowana().tekst() : v.jestData() ? v.data().dtos() : v.jestLogiczna() ? (v.logiczna() ? "T" : "F") : RTrim(v.tekst());
      }
      w.push_back(r);
    }
    ZamknijZbior();
    return w;
  }
};

const char* kPlik =
    "Numer faktury;Kontrahent;RAZEM BRUTTO;DATA WYSTAWIENIA;REJESTR_VAT;KOREKTA;UID;MIES_KS;KOLUMNA 12;NETTO23;NIP;opis;KURS\r\n"
    "FV 1/2024;Żuraw;1 230,00;15.01.2024;1;tak;X-1;7;10,5;1000;PL5831234567;\"Usługa \"\"A\"\"; montaż\";4,3211\r\n"
    "FV 2/2024;Opis\x03" "Kowalski;;2024-01-16;123;nie;;;;abc;\\N;;1,23456\r\n";
}  // namespace

// Aliases, the ignore list, columns named as fields, the value block and the
// two hooks around each appended record, on the work area the caller gave.
TEST_P(ImportDsv, WierszePlikuStajaSieRekordami) {
  std::vector<std::string> kolejnosc;
  DSVIMPORT imp;
  int obszar = OTWORZZBIOR("IMPORT");
  imp.toWorkspace(obszar);
  imp.toTable("IMPORT");
  imp.addDefault("NUMER_DOK", {"NUMER_DOK", "NUMER FAKTURY"});
  imp.addDefault("NAZWA_SKR", {"NAZWA_SKR", "KONTRAHENT"});
  imp.addDefault("BRUTTO", {"KWOTA", "RAZEM BRUTTO"});
  imp.addDefault("DATA", {"DATA", "DATA WYSTAWIENIA"});
  imp.addDefault("REJESTR", {"REJESTR", "REJESTR_VAT"});
  imp.addDefault("K_13", {"KOLUMNA 12"});
  imp.addDefault("NETTO22", {"NETTO_23", "NETTO23"});
  imp.addDefault("MIES_KS", {"MIES_KS"});
  imp.addDefault("NIE_MA_TAKIEGO", {"OPIS"});
  imp.addIgnore("UID");
  imp.addIgnore("MIES_KS");
  imp.beforeAppend(Wartosc(UtworzBlok([&](Argumenty) {
    kolejnosc.push_back("przed:" + RTrim(FieldGet("NUMER_DOK").tekst()));
    FieldPut("REJESTR", -1);
    return Wartosc();
  })));
  imp.afterAppend(Wartosc(UtworzBlok([&](Argumenty) {
    kolejnosc.push_back("po:" + RTrim(FieldGet("NUMER_DOK").tekst()));
    for (const std::string& z : imp.zaDlugie) kolejnosc.push_back(z);
    if (FieldGet("BRUTTO").liczba().zero()) FieldPut("BRUTTO", 99);
    return Wartosc();
  })));
  // As the platform reports need it: only what follows the last control
  // character is kept, and "\N" is no value.
  imp.bValueInspector = Wartosc(UtworzBlok([](Argumenty a) {
    if (!arg(a, 0).jestTekst()) return arg(a, 0);
    std::string t = arg(a, 0).tekst();
    if (size_t i = t.find_last_of("\x02\x03"); i != std::string::npos) t = t.substr(i + 1);
    return Wartosc(t == "\\N" ? std::string() : t);
  }));
  ASSERT_TRUE(imp.import(plik(kPlik))) << imp.error;
  EXPECT_EQ(imp.count, 2);
  EXPECT_EQ(WybranyObszar(), obszar);
  ZamknijZbior();
  // A rate with more places than its field keeps is said to the hook, never rounded.
  EXPECT_EQ(kolejnosc, (std::vector<std::string>{"przed:", "po:FV 1/2024", "przed:", "po:FV 2/2024",
                                                 "Kolumna „KURS” przyjmuje najwyżej 4 miejsca po przecinku, podano „1,23456”."}));

  // In the second row an empty cell, a number too wide for its field and a
  // text that is no number leave the field as the hooks left it.
  EXPECT_EQ(wiersze({"NUMER_DOK", "NAZWA_SKR", "BRUTTO", "DATA", "REJESTR", "KOREKTA", "UID", "MIES_KS", "K_13", "NETTO22", "NIP", "OPIS",
                     "KURS"}),
            (std::vector<std::string>{"FV 1/2024|Żuraw|1230|20240115|1|T||0|10.5|1000|PL5831234567|Usługa \"A\"; montaż|4.3211",
                                      "FV 2/2024|Kowalski|99|20240116|-1|F||0|0|0|||0"}));
}

TEST_P(ImportDsv, NaglowekISeparator) {
  auto p = plik(kPlik);
  std::string separator = ",";
  auto h = DSVIMPORT::loadHeaderDSVFile(p, separator);
  ASSERT_TRUE(h);
  EXPECT_EQ(separator, ";");
  EXPECT_TRUE(h->hasColumns({"numer faktury", "KONTRAHENT", "Razem Brutto"}));
  EXPECT_FALSE(h->hasColumns({"numer faktury", "trip_date"}));

  std::ofstream(f_ / "pusty.csv") << "\r\n\r\n";
  EXPECT_FALSE(DSVIMPORT::loadHeaderDSVFile(f_ / "pusty.csv", separator));
  EXPECT_FALSE(DSVIMPORT::loadHeaderDSVFile(f_ / "brak.csv", separator));

  // By name, as the CSV reader asks it.
  Wartosc n = Wyslij(KlasaONazwie("DSVIMPORT"), "loadHeaderDSVFile", {p.string(), ","});
  ASSERT_TRUE(n.jestObiekt());
  EXPECT_EQ(Wyslij(n.obiekt(), "separator"), Wartosc(";"));
  EXPECT_EQ(Wyslij(n.obiekt(), "hasColumns", {Wartosc::tablica({"REJESTR_VAT", "kurs"})}), Wartosc(true));
  EXPECT_EQ(Wyslij(n.obiekt(), "hasColumns", {Wartosc::tablica({"REJESTR_VAT", "VAT_RATE"})}), Wartosc(false));
  EXPECT_TRUE(Wyslij(KlasaONazwie("DSVIMPORT"), "loadHeaderDSVFile", {(f_ / "brak.csv").string(), ","}).nil());
}

TEST_P(ImportDsv, NieudanyImportMowiDlaczego) {
  ObiektPtr imp = NowyPoNazwie("DSVIMPORT");
  Wyslij(imp, "toTable", {"IMPORT"});
  EXPECT_EQ(Wyslij(imp, "import", {(f_ / "brak.csv").string()}), Wartosc(false));
  EXPECT_EQ(Wyslij(imp, "error"), Wartosc("Nie można odczytać pliku „" + (f_ / "brak.csv").string() + "”."));
  EXPECT_EQ(Wyslij(imp, "count"), Wartosc(0));

  {
    auto inne = InneStanowisko::blokadaTabeli("IMPORT");
    EXPECT_EQ(Wyslij(imp, "import", {plik(kPlik).string()}), Wartosc(false));
    EXPECT_EQ(Wyslij(imp, "error"), Wartosc("Nie można dopisać rekordu do tabeli „IMPORT” – jest używana na innym stanowisku."));
  }

  Wyslij(imp, "toTable", {"NIE_MA"});
  EXPECT_EQ(Wyslij(imp, "import", {plik(kPlik).string()}), Wartosc(false));
  EXPECT_EQ(Wyslij(imp, "error"), Wartosc("Nie ma tabeli „NIE_MA”, do której miał trafić import."));

  // A table opened by the import itself is closed again.
  Wyslij(imp, "toTable", {"IMPORT"});
  Wyslij(imp, "addDefault", {"NUMER_DOK", Wartosc::tablica({"NUMER FAKTURY"})});
  int przed = WybranyObszar();
  EXPECT_EQ(Wyslij(imp, "import", {plik(kPlik).string()}), Wartosc(true));
  EXPECT_EQ(Wyslij(imp, "count"), Wartosc(2));
  EXPECT_EQ(WybranyObszar(), przed);
}

NA_TRZECH_MAGAZYNACH(ImportDsv);

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/Rdzen.h"
#include "platform/runtime/Kodowanie.h"
#include "support/FolderTymczasowy.h"
#include "support/PoNazwie.h"

namespace {
// The file as rows of texts, "|" between fields, as getData gives them.
std::vector<std::string> tabela(const DsvFile& d) {
  std::vector<std::string> w;
  for (long r = 1; r <= d.rowCount(); ++r) {
    std::string s;
    for (long k = 1; k <= d.colCount(); ++k) s += (k > 1 ? "|" : "") + *d.getData(r, k);
    w.push_back(s);
  }
  return w;
}

DsvFile plik(std::string_view bajty, std::function<void(DsvFile&)> ustaw = {}) {
  DsvFile d;
  if (ustaw) ustaw(d);
  EXPECT_TRUE(d.loadBytes(bajty, "test.csv")) << d.error();
  return d;
}
}  // namespace

TEST(DsvFile, CudzyslowySeparatoryIPusteLinie) {
  using W = std::vector<std::string>;
  struct {
    const char* opis;
    std::string bajty;
    W wiersze;
  } przypadki[] = {
      {"quotes in quotes", "a,b\r\n\"Usługi \"\"Żuraw\"\"\",2\r\n", W{"Usługi \"Żuraw\"|2"}},
      {"separator and line break in a field", "a,b\n\"Gdańsk, ul. Długa\",\"wiersz 1\nwiersz 2\"\n", W{"Gdańsk, ul. Długa|wiersz 1\nwiersz 2"}},
      {"empty lines passed over", "a,b\n\n1,2\r\n\r\n3,4\n", W{"1|2", "3|4"}},
      {"empty fields and a short row", "a,b,c\n,,\n1\n", W{"||", "1||"}},
      {"a quote inside a bare field is text", "a,b\n12\"x,3\n", W{"12\"x|3"}},
      {"no line end after the last row", "a;b\n1;2", W{"1|2"}},
      {"a byte order mark is not part of the first name", "\xEF\xBB\xBFnazwa,kwota\nŻuraw,1.50\n", W{"Żuraw|1.50"}},
      {"an empty quoted field is not an empty line", "a\n\"\"\n", W{""}},
  };
  for (auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    DsvFile d = plik(p.bajty, [&](DsvFile& f) { f.separator = p.bajty.find(';') != std::string::npos ? ";" : ","; });
    EXPECT_EQ(tabela(d), p.wiersze);
  }
  DsvFile d = plik("\xEF\xBB\xBFNazwa,Kupujący\nA,B\n");
  EXPECT_EQ(d.getData(1, "NAZWA"), "A");
  EXPECT_EQ(d.getData(1, "kupujący"), "B") << "names match case aside, Polish letters too";
  EXPECT_EQ(d.getData(1, "KUPUJĄCY"), "B");
  EXPECT_EQ(d.getData(1, "Brak"), std::nullopt);
  EXPECT_EQ(d.getData(2, 1), std::nullopt);
  EXPECT_EQ(d.getData(1, 3), std::nullopt);

  DsvFile stop = plik("a,b\n1,2\n\n3,4\n", [](DsvFile& f) { f.breakOnEmptyLine = true; });
  EXPECT_EQ(tabela(stop), W{"1|2"}) << "an empty line ends the data";
}

TEST(DsvFile, TrybyPodzialuBezNaglowka) {
  const std::string linia = "\"FV 1/2024\",\"Kowalski, Jan\",12,50,\"a \"\"b\"\"\"\n";
  auto bez = [](std::function<void(DsvFile&)> u) {
    return [u](DsvFile& f) {
      f.hasHeader = false;
      u(f);
    };
  };
  using W = std::vector<std::string>;
  EXPECT_EQ(tabela(plik(linia, bez([](DsvFile&) {}))), W{"FV 1/2024|Kowalski, Jan|12|50|a \"b\""});
  EXPECT_EQ(tabela(plik(linia, bez([](DsvFile& f) { f.smartSplit = false; }))),
            W{"\"FV 1/2024\"|\"Kowalski| Jan\"|12|50|\"a \"\"b\"\"\""});
  EXPECT_EQ(tabela(plik(linia, bez([](DsvFile& f) {
              f.smartSplit = false;
              f.forceQualifier = true;
            }))),
            W{"\"FV 1/2024\"|\"Kowalski, Jan\"|12|50|\"a \"\"b\"\"\""});
  EXPECT_EQ(tabela(plik(linia, bez([](DsvFile& f) { f.ignoreNumeralSeparator = ","; }))), W{"FV 1/2024|Kowalski, Jan|12,50|a \"b\""});

  // trimQuota takes the quotes off when the values are read, also after load.
  DsvFile d = plik(linia, bez([](DsvFile& f) {
                     f.smartSplit = false;
                     f.forceQualifier = true;
                   }));
  d.trimQuota = true;
  EXPECT_EQ(tabela(d), W{"FV 1/2024|Kowalski, Jan|12|50|a \"b\""});

  // A CR before the LF that ends a row is not part of its last field.
  EXPECT_EQ(tabela(plik("1,2\r\n3,4\r\n", bez([](DsvFile& f) { f.rowSeparator = "\n"; }))), (W{"1|2", "3|4"}));
  // Ragged rows: the widest row gives the column count.
  DsvFile r = plik("1,2\n1,2,3\n", bez([](DsvFile&) {}));
  EXPECT_EQ(r.colCount(), 3);
  EXPECT_EQ(tabela(r), (W{"1|2|", "1|2|3"}));
  // A spreadsheet's "sep=" line names the separator when settings are read.
  EXPECT_EQ(tabela(plik("sep=;\na;b\n1,5;2\n", [](DsvFile& f) { f.settings = true; })), W{"1,5|2"});
}

TEST(DsvFile, StronyKodowe) {
  const std::string tekst = "nazwa\nŻółta Gęś\n";
  struct {
    const char* encoding;
    std::string bajty;
  } przypadki[] = {
      {"Windows-1250", ZUtf8(tekst, StronaKodowa::CP1250)},
      {"Mazovia", ZUtf8(tekst, StronaKodowa::Mazovia)},
      {"OEM 852", ZUtf8(tekst, StronaKodowa::CP852)},
      {"ISO-8859-2", ZUtf8(tekst, StronaKodowa::ISO8859_2)},
      {"UTF-8", tekst},
      {"UTF-8", "\xEF\xBB\xBF" + tekst},
      {"", tekst},
      {"", ZUtf8(tekst, StronaKodowa::CP1250)},
      // Said to be UTF-8 but saved by a spreadsheet in the system's page.
      {"UTF-8", ZUtf8(tekst, StronaKodowa::CP1250)},
  };
  for (auto& p : przypadki) {
    SCOPED_TRACE(p.encoding);
    DsvFile d = plik(p.bajty, [&](DsvFile& f) { f.encoding = p.encoding; });
    EXPECT_EQ(d.getData(1, "nazwa"), "Żółta Gęś");
  }
}

TEST(DsvFile, BledyWczytaniaMajaKomunikat) {
  FolderTymczasowy f;
  DsvFile d;
  EXPECT_FALSE(d.load(f / "brak.csv"));
  EXPECT_EQ(d.error(), "Nie można odczytać pliku „" + (f / "brak.csv").string() + "”.");
  // A folder is named as no regular file, as every reader of a user's file names it.
  EXPECT_FALSE(d.load(f.sciezka()));
  EXPECT_EQ(d.error(), "„" + f.sciezka().string() + "” nie jest zwykłym plikiem.");

  std::ofstream(f / "otwarty.csv") << "a,b\n1,\"bez końca\n2,3\n";
  EXPECT_FALSE(d.load(f / "otwarty.csv"));
  EXPECT_EQ(d.error(), "W pliku „" + (f / "otwarty.csv").string() + "” cudzysłów otwarty w wierszu 2 nie został zamknięty.");
  EXPECT_EQ(d.rowCount(), 0);

  d.encoding = "EBCDIC";
  std::ofstream(f / "a.csv") << "a\n1\n";
  EXPECT_FALSE(d.load(f / "a.csv"));
  EXPECT_EQ(d.error(), "Nieznana strona kodowa „EBCDIC” pliku „" + (f / "a.csv").string() + "”.");

  // An empty file and a header alone are read: they hold no rows.
  std::ofstream(f / "pusty.csv") << "";
  std::ofstream(f / "naglowek.csv") << "a,b\r\n";
  for (const char* n : {"pusty.csv", "naglowek.csv"}) {
    DsvFile e;
    EXPECT_TRUE(e.load(f / n)) << n;
    EXPECT_EQ(e.rowCount(), 0) << n;
  }
}

// A row longer than any export writes (one line of megabytes, or a quote
// that runs on) refuses the file, naming the line it begins on, once the
// limit is passed: its cost is its first megabyte, whatever its length. A
// row of exactly the limit is read, and its many columns found by name.
TEST(DsvFile, WierszDluzszyNizLimit) {
  FolderTymczasowy f;
  // Cells of a kilobyte: three megabytes in one row.
  const std::string komorki = [] {
    std::string w;
    while (w.size() < 3 * DsvFile::kNajdluzszyWiersz) w += std::string(1023, 'x') + ";";
    return w;
  }();
  struct {
    const char* nazwa;
    std::string tresc;
    long linia;
  } przypadki[] = {
      {"jedna_linia.csv", komorki + "\n", 1},
      {"dlugi_wiersz.csv", "NUMER_DOK;UWAGI\nF-1;krótko\nF-2;" + komorki + "\n", 3},
      {"cudzyslow.csv", "NUMER_DOK;UWAGI\r\nF-1;\"" + std::string(2 * DsvFile::kNajdluzszyWiersz, 'u') + "\"\r\n", 2},
  };
  for (const auto& c : przypadki) {
    std::ofstream(f / c.nazwa, std::ios::binary) << c.tresc;
    DsvFile d;
    d.separator = ";";
    EXPECT_FALSE(d.load(f / c.nazwa)) << c.nazwa;
    EXPECT_EQ(d.error(), "W pliku „" + (f / c.nazwa).string() + "” wiersz " + std::to_string(c.linia) +
                             " ma ponad 1 MB – tak długich wierszy program nie czyta.");
    EXPECT_EQ(d.rowCount(), 0);
  }
  std::string naglowek;
  const std::string kolumna = "KOLUMNA_" + std::string(90, 'X');
  for (long i = 1; naglowek.size() + 120 < DsvFile::kNajdluzszyWiersz; ++i) naglowek += kolumna + std::to_string(i) + ";";
  naglowek += "NUMER_DOK";
  std::ofstream(f / "szeroki.csv", std::ios::binary) << naglowek << "\n" << std::string(std::count(naglowek.begin(), naglowek.end(), ';'), ';')
                                                   << "F-9\n";
  DsvFile d;
  d.separator = ";";
  ASSERT_TRUE(d.load(f / "szeroki.csv")) << d.error();
  EXPECT_EQ(d.getData(1, "numer_dok"), "F-9");
  EXPECT_EQ(d.getData(1, kolumna + "7"), "");
  EXPECT_EQ(d.getData(1, "BRAK"), std::nullopt);
}

// As the readers drive it by name: settings as members, load, getData by
// column number and by name, an absent value for a column the file lacks.
TEST(DsvFile, PoNazwie) {
  FolderTymczasowy f;
  std::ofstream(f / "raport.csv") << "OrderId;Kwota\n\"A-1\";12,50\n";
  ObiektPtr d = NowyPoNazwie("DsvFile");
  Wyslij(d, "_separator", {";"});
  Wyslij(d, "_encoding", {"UTF-8"});
  Wyslij(d, "_smartSplit", {true});
  EXPECT_EQ(Wyslij(d, "load", {(f / "raport.csv").string()}), Wartosc(true));
  EXPECT_EQ(Wyslij(d, "rowCount"), Wartosc(1));
  EXPECT_EQ(Wyslij(d, "colCount"), Wartosc(2));
  EXPECT_EQ(Wyslij(d, "getData", {1, "orderid"}), Wartosc("A-1"));
  EXPECT_EQ(Wyslij(d, "getData", {1, 2}), Wartosc("12,50"));
  EXPECT_TRUE(Wyslij(d, "getData", {1, "Brak"}).nil());
  EXPECT_EQ(Wyslij(d, "load", {(f / "brak.csv").string()}), Wartosc(false));
  EXPECT_EQ(Wyslij(d, "error"), Wartosc("Nie można odczytać pliku „" + (f / "brak.csv").string() + "”."));

  std::string mazovia = ZUtf8("Faktura za usługę", StronaKodowa::Mazovia);
  EXPECT_EQ(Wyslij(KlasaONazwie("KodowanieZnakow"), "CzyZawieraMazoviaAleNieWindows1250", {mazovia}), Wartosc(true));
  EXPECT_EQ(Wyslij(KlasaONazwie("KodowanieZnakow"), "CzyZawieraMazoviaAleNieWindows1250", {ZUtf8("usługę", StronaKodowa::CP1250)}),
            Wartosc(false));
}

// The way a text export of unknown code page is read: its bytes tested for
// Mazovia letters, then read in the page found, with no header line, LF
// ends and the quotes taken off.
TEST(DsvFile, PlikWMazoviiRozpoznanyIWczytany) {
  FolderTymczasowy f;
  std::vector<std::string> k(61);
  k[2] = "24/01/15";
  k[5] = "\"FV 1/2024\"";
  k[7] = "2";
  k[12] = "\"Żuraw\"";
  k[13] = "\"Przedsiębiorstwo \"\"Gęś\"\"\"";
  k[17] = "\"Łódź\"";
  k[24] = "\"Sprzedaż towarów, różne\"";
  k[60] = "GTU_01 FP";
  std::string linia;
  for (size_t i = 0; i < k.size(); ++i) linia += (i ? "," : "") + k[i];
  std::ofstream(f / "rejestr.txt", std::ios::binary) << ZUtf8(linia + "\r\n" + linia + "\r\n", StronaKodowa::Mazovia);

  Wartosc bajty = Wyslij(KlasaONazwie("Plik"), "wczytaj", {(f / "rejestr.txt").string()});
  ASSERT_EQ(Wyslij(KlasaONazwie("KodowanieZnakow"), "CzyZawieraMazoviaAleNieWindows1250", {bajty}), Wartosc(true));
  ObiektPtr d = NowyPoNazwie("DsvFile");
  Wyslij(d, "_settings", {false});
  Wyslij(d, "_parseDefinitions", {false});
  Wyslij(d, "_hasHeader", {false});
  Wyslij(d, "_smartSplit", {true});
  Wyslij(d, "_separator", {","});
  Wyslij(d, "_rowSeparator", {"\n"});
  Wyslij(d, "_encoding", {"Mazovia"});
  ASSERT_EQ(Wyslij(d, "load", {(f / "rejestr.txt").string()}), Wartosc(true));
  Wyslij(d, "_trimQuota", {true});
  EXPECT_EQ(Wyslij(d, "rowCount"), Wartosc(2));
  EXPECT_EQ(Wyslij(d, "colCount"), Wartosc(61));
  EXPECT_EQ(Wyslij(d, "getData", {2, 13}), Wartosc("Żuraw"));
  EXPECT_EQ(Wyslij(d, "getData", {1, 14}), Wartosc("Przedsiębiorstwo \"Gęś\""));
  EXPECT_EQ(Wyslij(d, "getData", {1, 25}), Wartosc("Sprzedaż towarów, różne"));
  EXPECT_EQ(Wyslij(d, "getData", {1, 61}), Wartosc("GTU_01 FP")) << "no CR left on the last column";
}

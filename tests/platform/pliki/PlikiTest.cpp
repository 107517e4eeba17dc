#include "platform/pliki/Pliki.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <set>

#include "platform/Runtime.h"
#include "platform/funkcje/sql/PolaczenieSQL.h"
#include "platform/runtime/PlikiBazy.h"
#include "platform/xml/XmlDocument.h"
#include "support/Bledy.h"
#include "support/FolderTymczasowy.h"
#include "support/PoNazwie.h"

namespace fs = std::filesystem;

namespace {
void zapisz(const fs::path& p, const std::string& t) { std::ofstream(p, std::ios::binary) << t; }
}  // namespace

TEST(Pliki, NazwyIRozszerzenia) {
  struct {
    const char* sciezka;
    const char* nazwa;
    const char* bezRozszerzenia;
    const char* rozszerzenie;
  } przypadki[] = {
      {"C:\\Dane\\2026\\Wefo\\1234563218-20251110-010020DAFA50-C7.xml", "1234563218-20251110-010020DAFA50-C7.xml",
       "1234563218-20251110-010020DAFA50-C7", "XML"},
      {"/dane/faktura.tar.gz", "faktura.tar.gz", "faktura.tar", "GZ"},
      {"zdjecie.Heic", "zdjecie.Heic", "zdjecie", "HEIC"},
      {"/dane/bez_rozszerzenia", "bez_rozszerzenia", "bez_rozszerzenia", ""},
      {"/dane/.ukryty", ".ukryty", ".ukryty", ""},
      {"/dane/folder/", "", "", ""},
  };
  for (auto& p : przypadki) {
    EXPECT_EQ(FILENAME(p.sciezka), p.nazwa) << p.sciezka;
    EXPECT_EQ(FILENAMEWITHOUTEXTENSION(p.sciezka), p.bezRozszerzenia) << p.sciezka;
    EXPECT_EQ(EXTENSION(p.sciezka), p.rozszerzenie) << p.sciezka;
  }
  EXPECT_EQ(NORMALIZEDIR("/dane//2026\\"), "/dane/2026");
  EXPECT_EQ(SAFEPATH("/korzen//Certyfikaty\\./Offline.crt"), "/korzen/Certyfikaty/Offline.crt");
  EXPECT_EQ(SAFEPATH("/korzen//Certyfikaty\\./Offline.crt"), SAFEPATH("/korzen/Certyfikaty/Offline.crt"));
}

// Names from outside never become paths that leave their folder.
TEST(Pliki, NazwaZZewnatrzZostajeWSwoimFolderze) {
  struct {
    std::string tekst, nazwa;
  } przypadki[] = {
      {"FV/1/02/2026", "FV_1_02_2026"},
      {"..", "_"},
      {"../../etc/passwd", "_.._etc_passwd"},
      {"..\\..\\Windows", "_.._Windows"},
      {"C:faktura", "C_faktura"},
      {"a\nb\tc", "a_b_c"},
      {"  .ukryty. ", "ukryty"},
      {"", "_"},
      {"1234563218-20251110-010020DAFA50-C7", "1234563218-20251110-010020DAFA50-C7"},
      {"Faktura <pilna>|\"?*", "Faktura _pilna_____"},
  };
  for (auto& p : przypadki) {
    EXPECT_EQ(NORMALIZUJNAZWEPLIKU(p.tekst), p.nazwa) << p.tekst;
    EXPECT_EQ(PlikWFolderze("/dane/Wefo", p.tekst), fs::path("/dane/Wefo") / p.nazwa) << p.tekst;
  }
  std::string dlugi = std::string(199, 'a') + "ż";  // the letter would be cut in half at 200 bytes
  EXPECT_EQ(NORMALIZUJNAZWEPLIKU(dlugi), std::string(199, 'a'));
}

TEST(Pliki, FolderTymczasowyJestPrywatnyANazwyNowe) {
  std::string f = GETTEMPFOLDER();
  EXPECT_EQ(GETTEMPFOLDER(), f);
  struct stat st{};
  ASSERT_EQ(::stat(f.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_NE(fs::path(f).filename().string(), "ksiegowosc-XXXXXX");
  std::set<std::string> nazwy;
  for (int i = 0; i < 20; ++i) {
    std::string n = GETTEMPFILENAME();
    EXPECT_EQ(fs::path(n).parent_path(), fs::path(f));
    EXPECT_FALSE(fs::exists(n));
    nazwy.insert(n);
  }
  EXPECT_EQ(nazwy.size(), 20u);
  std::string b = GETTEMPFILENAME("", "batch");
  EXPECT_TRUE(fs::path(b).filename().string().starts_with("batch"));
  EXPECT_EQ(fs::path(b).filename().string().size(), 5u + 16u);
}

TEST(Pliki, KopiowanieUsuwanieIPrzygotowanieDoZapisu) {
  FolderTymczasowy f;
  zapisz(f / "a.xml", "nowa");
  zapisz(f / "b.xml", "stara");
  EXPECT_TRUE(COPYFILE(f / "a.xml", f / "b.xml"));
  EXPECT_EQ(WczytajPlikBinarnie(f / "b.xml"), "nowa");
  EXPECT_FALSE(COPYFILE(f / "brak.xml", f / "c.xml"));
  EXPECT_FALSE(fs::exists(f / "c.xml"));
  EXPECT_FALSE(COPYFILE(f / "a.xml", f / "brak_folderu" / "c.xml"));
  EXPECT_TRUE(COPYFILE(f / "a.xml", f / "a.xml"));

  for (const char* n : {"SRODKI.dbf", "SRODKI.cdx", "SRODKI", "SRODKIX.dbf", "DOKUMENT.dbf"}) zapisz(f / n, "x");
  fs::create_directory(f / "SRODKI.d");
  EXPECT_TRUE(DELETEFILE(f / "SRODKI*.*"));
  std::set<std::string> zostaly;
  for (auto& e : fs::directory_iterator(f.sciezka())) zostaly.insert(e.path().filename().string());
  EXPECT_EQ(zostaly, (std::set<std::string>{"a.xml", "b.xml", "DOKUMENT.dbf", "SRODKI.d"}));
  EXPECT_TRUE(DELETEFILE(f / "a.xml"));
  EXPECT_TRUE(DELETEFILE(f / "a.xml")) << "nothing left to delete";
  EXPECT_FALSE(DELETEFILE(f / "SRODKI.d")) << "a folder is not a file";

  fs::create_directories(f / "pakiet" / "pod");
  zapisz(f / "pakiet" / "pod" / "x.xml", "x");
  fs::create_directory_symlink(f / "SRODKI.d", f / "pakiet" / "dowiazanie");
  EXPECT_TRUE(REMOVEDIR(f / "pakiet"));
  EXPECT_FALSE(fs::exists(f / "pakiet"));
  EXPECT_TRUE(fs::exists(f / "SRODKI.d")) << "a link is removed, not followed";
  EXPECT_FALSE(REMOVEDIR("/"));
  EXPECT_FALSE(REMOVEDIR(""));

  EXPECT_TRUE(PREPAREFILEFORWRITING(f / "nowy.xml"));
  EXPECT_TRUE(PREPAREFILEFORWRITING(f / "b.xml"));
  EXPECT_FALSE(PREPAREFILEFORWRITING(f / "SRODKI.d"));
  EXPECT_FALSE(PREPAREFILEFORWRITING(f / "brak" / "x.xml"));
  EXPECT_FALSE(PREPAREFILEFORWRITING(""));
}

TEST(Pliki, KlasaPlik) {
  FolderTymczasowy f;
  EXPECT_TRUE(Plik::zapiszPlik(f / "strona.html", "<html>ą</html>"));
  EXPECT_EQ(Plik::wczytaj(f / "strona.html"), "<html>ą</html>");
  EXPECT_TRUE(Plik::zapiszPlik(f / "strona.html", "krótszy"));
  EXPECT_EQ(Plik::wczytaj(f / "strona.html"), "krótszy");
  EXPECT_EQ(Plik::wczytaj(f / "brak.txt"), std::nullopt);
  EXPECT_FALSE(Plik::zapiszPlik(f / "brak" / "x.txt", "x"));
  EXPECT_EQ(Wyslij(KlasaONazwie("Plik"), "wczytaj", {Wartosc((f / "strona.html").string())}), Wartosc("krótszy"));
  EXPECT_TRUE(Wyslij(KlasaONazwie("Plik"), "wczytaj", {Wartosc((f / "brak.txt").string())}).nil());
  EXPECT_EQ(KomunikatBledu([&] { ZapiszPlikAtomowo(f / "brak" / "x.txt", "x"); }), "Nie można zapisać pliku „" + (f / "brak" / "x.txt").string() + "”.");
}

// A process loses every POSIX lock it holds on a file when it closes any
// descriptor of it, so a file of an open database is opened by nothing but
// the database's connection: named any way, each function that opens a file
// it is given refuses it and leaves it as it was.
TEST(Pliki, PlikiOtwartejBazyNieSaOtwierane) {
  FolderTymczasowy f;
  auto db = OtworzSQLite(f / "firma.db");
  db->wykonaj("CREATE TABLE T (A)");
  db->wykonaj("INSERT INTO T VALUES (1)");
  const fs::path wal = f / "firma.db-wal";
  ASSERT_TRUE(fs::exists(wal));
  fs::create_symlink(f / "firma.db", f / "dowiazanie.db");
  fs::create_hard_link(f / "firma.db-shm", f / "twarde");
  zapisz(f / "firma.db-walx", "x");
  zapisz(f / "inny.txt", "tekst");
  struct {
    fs::path p;
    bool bazy;
  } nazwy[] = {{f / "firma.db", true},       {wal, true},
               {f / "firma.db-shm", true},   {f / "firma.db-journal", true},
               {f / "." / "firma.db", true}, {f / "dowiazanie.db", true},
               {f / "twarde", true},         {f / "firma.db-walx", false},
               {f / "inny.txt", false},      {f / "firma", false}};
  for (const auto& n : nazwy) EXPECT_EQ(JestPlikiemOtwartejBazy(n.p), n.bazy) << n.p;

  struct stat przed {};
  ASSERT_EQ(::stat(wal.c_str(), &przed), 0);
  const std::string komunikat = "Plik „" + wal.string() + "” jest plikiem bazy danych otwartej firmy i nie może być tu użyty. Wybierz inny plik.";
  EXPECT_EQ(KomunikatBledu([&] { WczytajPlikBinarnie(wal); }), komunikat);
  EXPECT_EQ(KomunikatBledu([&] { ZapiszPlikAtomowo(wal, "x"); }), komunikat);
  EXPECT_EQ(Plik::wczytaj(wal), std::nullopt);
  EXPECT_FALSE(COPYFILE(wal, f / "kopia"));
  EXPECT_FALSE(COPYFILE(f / "inny.txt", f / "firma.db"));
  EXPECT_FALSE(PREPAREFILEFORWRITING(f / "firma.db"));
  EXPECT_FALSE(DELETEFILE(wal));
  // A mask deletes what else it matches, never the database's files.
  EXPECT_FALSE(DELETEFILE(f / "firma.db*"));
  EXPECT_FALSE(fs::exists(f / "firma.db-walx"));
  EXPECT_EQ(KomunikatBledu([&] { Rozpakuj(f / "firma.db", f / "cel"); }),
            "Archiwum „firma.db” nie zostało rozpakowane: to plik bazy danych otwartej firmy.");
  EXPECT_EQ(ZIP(f / "firma.db", (f / "*.txt").string()), 0u);
  XmlDocument x;
  EXPECT_EQ(KomunikatBledu([&] { x.load(wal); }), komunikat);

  struct stat po {};
  ASSERT_EQ(::stat(wal.c_str(), &po), 0);
  EXPECT_EQ(po.st_ino, przed.st_ino);
  EXPECT_EQ(db->skalar("SELECT COUNT(*) FROM T").calkowitaLub(0), 1);
  EXPECT_TRUE(fs::exists(f / "firma.db"));
  EXPECT_FALSE(fs::exists(f / "kopia"));

  db.reset();
  EXPECT_FALSE(JestPlikiemOtwartejBazy(f / "firma.db"));
}

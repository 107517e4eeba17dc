#include "platform/pliki/Pliki.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <set>

#include "platform/Runtime.h"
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

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/Rdzen.h"
#include "support/FolderTymczasowy.h"

namespace {
std::string plik(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(IniFile, ZapisIOdczytZPolskimiLiterami) {
  FolderTymczasowy f;
  IniFile ini(f / "Ustawienia.ini");
  EXPECT_FALSE(ini.load());
  ini.update("ImportowanieDokumentow", "OpisDomyslny", "Zakup towarów – hurtownia Łódź");
  ini.update("ImportowanieDokumentow", "ImportujVAT", "nie");
  ini.update("Inne", "Klucz", "");
  ini.save();
  // On disk in code page 1250, as other programs of the suite read it.
  std::string surowe = plik(f / "Ustawienia.ini");
  EXPECT_NE(surowe.find("\xA3\xF3" "d\x9F"), std::string::npos);  // "łódź" in CP1250
  IniFile drugi;
  ASSERT_TRUE(drugi.load(f / "Ustawienia.ini"));
  EXPECT_EQ(drugi.get("importowaniedokumentow", "OPISDOMYSLNY"), "Zakup towarów – hurtownia Łódź");
  EXPECT_EQ(drugi.get("ImportowanieDokumentow", "ImportujVAT"), "nie");
  EXPECT_EQ(drugi.get("ImportowanieDokumentow", "Brak"), "");
  EXPECT_EQ(drugi.get("BrakSekcji", "ImportujVAT"), "");
  EXPECT_TRUE(drugi.has("Inne", "Klucz"));
  EXPECT_EQ(drugi.sections(), (std::vector<std::string>{"ImportowanieDokumentow", "Inne"}));
}

TEST(IniFile, PrzezNazwe) {
  FolderTymczasowy f;
  std::string p = (f / "Ustawienia.ini").string();
  EXPECT_EQ(ObliczTekst("IniFile():new():load(\"" + p + "\")"), Wartosc(false));  // no file yet: empty
  ObliczTekst("IniFile():new():update(\"Sekcja\", \"Liczba\", 12):update(\"Sekcja\", \"Opis\", \"Łódź\"):save(\"" + p + "\")");
  IniFile ini;
  ASSERT_TRUE(ini.load(f / "Ustawienia.ini"));
  EXPECT_EQ(ini.get("Sekcja", "Liczba"), "12");
  ObiektPtr o = KlasaONazwie("IniFile").nowy();
  EXPECT_EQ(o->wyslij("load", std::vector<Wartosc>{Wartosc(p)}), Wartosc(true));
  EXPECT_EQ(o->wyslij("get", std::vector<Wartosc>{Wartosc("sekcja"), Wartosc("opis")}), Wartosc("Łódź"));
}

TEST(IniFile, KomentarzeIKolejnoscPrzetrwajaZmiany) {
  FolderTymczasowy f;
  {
    std::ofstream o(f / "a.ini", std::ios::binary);
    o << "; ustawienia\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny = 2\r\n";
  }
  IniFile ini(f / "a.ini");
  ini.load();
  ini.update("A", "z", "3");
  ini.update("B", "y", "20");
  ini.deleteKey("A", "x");
  ini.save();
  EXPECT_EQ(plik(f / "a.ini"), "; ustawienia\r\n[A]\r\nz=3\r\n\r\n[B]\r\ny=20\r\n");
  ini.deleteSection("A");
  EXPECT_EQ(ini.text(), "; ustawienia\r\n[B]\r\ny=20\r\n");
}

TEST(IniFile, PlikUtf8ZostajeUtf8) {
  FolderTymczasowy f;
  {
    std::ofstream o(f / "u.ini", std::ios::binary);
    o << "\xEF\xBB\xBF[S]\nk=żółw\n";
  }
  IniFile ini(f / "u.ini");
  ini.load();
  EXPECT_EQ(ini.get("S", "k"), "żółw");
  ini.update("S", "k2", "ćma");
  ini.save();
  EXPECT_EQ(plik(f / "u.ini"), "\xEF\xBB\xBF[S]\r\nk=żółw\r\nk2=ćma\r\n");
}

TEST(IniFile, NiedozwoloneZnakiWKluczuIWartosci) {
  IniFile ini;
  EXPECT_THROW(ini.update("S", "a=b", "1"), BladWykonania);
  EXPECT_THROW(ini.update("S", "a", "1\n[X]"), BladWykonania);
  EXPECT_THROW(ini.save(), BladWykonania);
}
}  // namespace

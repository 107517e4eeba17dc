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
  struct {
    const char *sekcja, *klucz, *komunikat;
  } odrzucone[] = {
      {"S]\r\n[T", "a", "Nieprawidłowa nazwa sekcji w pliku INI: S]\r\n[T."},
      {"S", ";a", "Nieprawidłowy klucz lub wartość w pliku INI: ;a."},
      {"S", "#a", "Nieprawidłowy klucz lub wartość w pliku INI: #a."},
  };
  for (const auto& o : odrzucone) {
    try {
      ini.update(o.sekcja, o.klucz, "1");
      ADD_FAILURE() << o.klucz;
    } catch (const BladWykonania& e) {
      EXPECT_STREQ(e.what(), o.komunikat);
    }
  }
  EXPECT_TRUE(ini.sections().empty());
}

TEST(IniFile, ZachowujeToCoMoznaZapisac) {
  FolderTymczasowy f;
  // Letters code page 1250 lacks: the file becomes UTF-8 rather than "?".
  {
    std::ofstream(f / "a.ini", std::ios::binary) << "[S]\r\nk=zolw\r\n";
    IniFile ini(f / "a.ini");
    ini.load();
    ini.update("S", "k", "€ i ☺");
    ini.save();
    IniFile znow(f / "a.ini");
    znow.load();
    EXPECT_EQ(znow.get("S", "k"), "€ i ☺");
  }
  // UTF-16 and lines ending with CR alone are read as written.
  struct {
    std::string bajty;
    const char* wartosc;
  } pliki[] = {
      {std::string("\xFF\xFE[\0S\0]\0\n\0k\0=\0\x7C\x01\xF3\0\x42\x01w\0\n\0", 22), "żółw"},
      {std::string("\xFE\xFF\0[\0S\0]\0\n\0k\0=\0a", 16), "a"},
      {"[S]\rk=abc\rinny=1\r", "abc"},
  };
  for (const auto& p : pliki) {
    std::ofstream(f / "b.ini", std::ios::binary | std::ios::trunc) << p.bajty;
    IniFile ini(f / "b.ini");
    ini.load();
    EXPECT_EQ(ini.get("S", "k"), p.wartosc);
    ini.save();
    IniFile znow(f / "b.ini");
    znow.load();
    EXPECT_EQ(znow.get("S", "k"), p.wartosc);
  }
  // Spaces at either end and quotes of the value's own survive a save; a
  // value quoted by hand is read without its quotes.
  for (const char* w : {"  wcięcie", "spacja ", " obie ", "\"w cudzysłowie\"", "zwykła wartość", ""}) {
    IniFile ini(f / "c.ini");
    ini.update("S", "k", w);
    ini.save();
    IniFile znow(f / "c.ini");
    znow.load();
    EXPECT_EQ(znow.get("S", "k"), w);
  }
  // A name with blanks around it is the name without them, as a file line gives it back.
  {
    IniFile ini(f / "e.ini");
    ini.update("  S  ", "  K  ", "1");
    ini.update("S", "K", "2");
    ini.save();
    IniFile znow(f / "e.ini");
    znow.load();
    EXPECT_EQ(znow.get("  S  ", "  K  "), "2");
    EXPECT_TRUE(znow.has(" S", "K "));
    EXPECT_EQ(znow.keys("S"), std::vector<std::string>{"K"});
    EXPECT_EQ(znow.text(), "[S]\r\nK=2\r\n");
    znow.deleteKey("S", "  K  ");
    EXPECT_FALSE(znow.has("S", "K"));
  }
  std::ofstream(f / "d.ini", std::ios::binary | std::ios::trunc) << "[S]\r\nk = \" a \"\r\n";
  IniFile r(f / "d.ini");
  r.load();
  EXPECT_EQ(r.get("S", "k"), " a ");
}
}  // namespace

namespace {
Wartosc wyslij(const ObiektPtr& o, const char* m, std::vector<Wartosc> a = {}) { return o->wyslij(m, a); }
}  // namespace

// What a portal's document and its defaults look like: two documents and the
// values every document shares in section "*".
TEST(IniFile, TekstZDomyslnymiIPrzegladanieSekcji) {
  ObiektPtr dok = KlasaONazwie("IniFile").nowy();
  EXPECT_EQ(wyslij(dok, "load", {Wartosc(), Wartosc("[FV 1/2025]\nTYP=Dokument księgowy\nKWOTA=10,00\n[FV 2/2025]\nKWOTA=20,00\n")}),
            Wartosc(true));
  ObiektPtr dom = KlasaONazwie("IniFile").nowy();
  wyslij(dom, "load", {Wartosc(""), Wartosc("[*]\nTYP=Dokument magazynowy\nWALUTA=PLN\n[FV 2/2025]\nWALUTA=EUR\n")});
  EXPECT_EQ(wyslij(dok, "withDefault", {Wartosc(dom)}), Wartosc(true));
  struct {
    const char* sekcja;
    const char* klucz;
    const char* wartosc;
  } przypadki[] = {
      {"FV 1/2025", "TYP", "Dokument księgowy"},   // its own value wins
      {"FV 2/2025", "TYP", "Dokument magazynowy"}, // from "*"
      {"FV 1/2025", "WALUTA", "PLN"},
      {"FV 2/2025", "WALUTA", "EUR"},              // the defaults' own section before "*"
      {"FV 2/2025", "KWOTA", "20,00"},
      {"FV 2/2025", "BRAK", ""},
  };
  for (auto& p : przypadki)
    EXPECT_EQ(wyslij(dok, "get", {Wartosc(p.sekcja), Wartosc(p.klucz)}), Wartosc(p.wartosc)) << p.sekcja << " " << p.klucz;
  // Only the document's own sections are browsed.
  EXPECT_EQ(wyslij(dok, "browse").opis(), "{\"FV 1/2025\", \"FV 2/2025\"}");
  // Defaults that lead back to the document are refused.
  EXPECT_EQ(wyslij(dom, "withDefault", {Wartosc(dok)}), Wartosc(false));
  EXPECT_THROW(wyslij(dok, "withDefault", {Wartosc("[*]")}), BladWykonania);
  wyslij(dok, "delete", {Wartosc("FV 1/2025"), Wartosc("TYP")});
  EXPECT_EQ(wyslij(dok, "get", {Wartosc("FV 1/2025"), Wartosc("TYP")}), Wartosc("Dokument magazynowy"));
  wyslij(dok, "delete", {Wartosc("FV 2/2025")});
  EXPECT_EQ(wyslij(dok, "browse").opis(), "{\"FV 1/2025\"}");
  // The defaults are never written with the file.
  auto ini = std::dynamic_pointer_cast<IniFile>(dok);
  EXPECT_EQ(ini->text().find("WALUTA"), std::string::npos);
}

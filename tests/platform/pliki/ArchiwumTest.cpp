#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <set>

#include "platform/Runtime.h"
#include "platform/pliki/Pliki.h"
#include "support/Bledy.h"
#include "support/FolderTymczasowy.h"

namespace fs = std::filesystem;

namespace {

struct Pozycja {
  std::string nazwa, tresc;
  bool dowiazanie = false;
};

// An archive made as an attacker would: any name, any content.
void archiwum(const fs::path& p, const std::vector<Pozycja>& pozycje) {
  int kod = 0;
  zip_t* z = zip_open(p.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &kod);
  ASSERT_TRUE(z);
  for (auto& e : pozycje) {
    char* kopia = e.tresc.empty() ? nullptr : static_cast<char*>(malloc(e.tresc.size()));
    if (kopia) memcpy(kopia, e.tresc.data(), e.tresc.size());
    zip_source_t* s = zip_source_buffer(z, kopia, e.tresc.size(), kopia != nullptr);
    zip_int64_t i = zip_file_add(z, e.nazwa.c_str(), s, ZIP_FL_ENC_RAW);
    ASSERT_GE(i, 0) << e.nazwa;
    if (e.dowiazanie) zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
  }
  ASSERT_EQ(zip_close(z), 0);
}

std::set<std::string> zawartosc(const fs::path& f) {
  std::set<std::string> w;
  std::error_code e;
  for (auto it = fs::recursive_directory_iterator(f, e); !e && it != fs::recursive_directory_iterator(); ++it)
    w.insert(fs::relative(it->path(), f).string());
  return w;
}
}  // namespace

TEST(Archiwum, PakowanieIRozpakowanie) {
  FolderTymczasowy f;
  fs::create_directory(f / "wysylka");
  for (const char* n : {"FV1.xml", "FV2.xml"}) std::ofstream(f / "wysylka" / n) << "<Faktura/>";
  std::ofstream(f / "wysylka" / "notatka.txt") << "x";
  EXPECT_EQ(ZIP(f / "batch.zip", (f / "wysylka").string() + "\\*.xml"), 2u);
  EXPECT_EQ(Rozpakuj(f / "batch.zip", f / "cel"), 2u);
  EXPECT_EQ(zawartosc(f / "cel"), (std::set<std::string>{"FV1.xml", "FV2.xml"}));
  EXPECT_EQ(WczytajPlikBinarnie(f / "cel" / "FV1.xml"), "<Faktura/>");
  EXPECT_EQ(ZIP(f / "pusty.zip", (f / "wysylka" / "*.pdf").string()), 0u);
  EXPECT_FALSE(fs::exists(f / "pusty.zip"));

  archiwum(f / "foldery.zip", {{"dokumenty/", ""}, {"dokumenty/a.csv", "1;2"}, {"b.xml", "<b/>"}});
  EXPECT_EQ(UNZIP(f / "foldery.zip", f / "cel2"), 2u);
  EXPECT_EQ(zawartosc(f / "cel2"), (std::set<std::string>{"dokumenty", "dokumenty/a.csv", "b.xml"}));
}

// Zip slips, links and bombs are refused whole: not one file is left.
TEST(Archiwum, WrogieArchiwaSaOdrzucaneINicNieZostaje) {
  FolderTymczasowy f;
  std::string zera(3u << 20, '\0');
  struct {
    std::vector<Pozycja> pozycje;
    std::string powod;
  } przypadki[] = {
      {{{"ok.xml", "1"}, {"../../wyjscie.xml", "x"}}, "pozycja „../../wyjscie.xml” wychodzi poza folder („..”)."},
      {{{"ok.xml", "1"}, {"a/../../wyjscie.xml", "x"}}, "pozycja „a/../../wyjscie.xml” wychodzi poza folder („..”)."},
      {{{"/etc/cron.d/zly", "x"}}, "pozycja „/etc/cron.d/zly” ma ścieżkę bezwzględną."},
      {{{"..\\wyjscie.xml", "x"}}, "pozycja „..\\wyjscie.xml” ma w nazwie znak „\\”."},
      {{{"C:wyjscie.xml", "x"}}, "pozycja „C:wyjscie.xml” wskazuje dysk lub strumień („:”)."},
      {{{"ok.xml", "1"}, {"link", "/etc/passwd", true}}, "pozycja „link” jest dowiązaniem."},
      {{{"bomba.xml", zera}}, "pozycja „bomba.xml” rozpakowuje się z "},
  };
  int i = 0;
  for (auto& p : przypadki) {
    fs::path a = f / ("zly" + std::to_string(++i) + ".zip");
    archiwum(a, p.pozycje);
    fs::path cel = f / ("cel" + std::to_string(i)) / "wnetrze";
    std::string b = KomunikatBledu([&] { Rozpakuj(a, cel); });
    EXPECT_EQ(b.substr(0, std::min(b.size(), ("Archiwum „" + a.filename().string() + "” nie zostało rozpakowane: " + p.powod).size())),
              "Archiwum „" + a.filename().string() + "” nie zostało rozpakowane: " + p.powod);
    EXPECT_FALSE(fs::exists(cel)) << b;
    EXPECT_EQ(UNZIP(a, cel), 0u);
    EXPECT_FALSE(fs::exists(cel));
  }
  EXPECT_FALSE(fs::exists(f.sciezka().parent_path() / "wyjscie.xml"));
  EXPECT_EQ(KomunikatBledu([&] { Rozpakuj(f / "brak.zip", f / "x"); }), "Archiwum „brak.zip” nie zostało rozpakowane: to nie jest poprawne archiwum ZIP.");
  std::ofstream(f / "nie.zip") << "to nie jest zip";
  EXPECT_EQ(UNZIP(f / "nie.zip", f / "x"), 0u);
}

TEST(Archiwum, LimityRozmiaruLiczbyPozycjiIZagniezdzenia) {
  FolderTymczasowy f;
  archiwum(f / "trzy.zip", {{"a", "12345"}, {"b", "12345"}, {"c", "12345"}});
  LimityArchiwum l;
  l.plikow = 2;
  EXPECT_EQ(KomunikatBledu([&] { Rozpakuj(f / "trzy.zip", f / "c1", l); }),
            "Archiwum „trzy.zip” nie zostało rozpakowane: ma 3 pozycji, a przyjmujemy najwyżej 2.");
  l = {};
  l.razem = 12;
  EXPECT_EQ(KomunikatBledu([&] { Rozpakuj(f / "trzy.zip", f / "c2", l); }),
            "Archiwum „trzy.zip” nie zostało rozpakowane: po rozpakowaniu zajęłoby ponad 1 MB.");
  l = {};
  l.naPlik = 4;
  EXPECT_EQ(KomunikatBledu([&] { Rozpakuj(f / "trzy.zip", f / "c3", l); }),
            "Archiwum „trzy.zip” nie zostało rozpakowane: pozycja „a” ma po rozpakowaniu 1 MB, a przyjmujemy najwyżej 1 MB.");
  for (const char* c : {"c1", "c2", "c3"}) EXPECT_FALSE(fs::exists(f / c));

  // An archive in an archive in an archive: each level unpacks into a
  // folder of its own, and past the limit the next one is refused.
  archiwum(f / "poziom3.zip", {{"faktura.xml", "<a/>"}});
  archiwum(f / "poziom2.zip", {{"poziom3.zip", WczytajPlikBinarnie(f / "poziom3.zip")}});
  archiwum(f / "poziom1.zip", {{"poziom2.zip", WczytajPlikBinarnie(f / "poziom2.zip")}});
  l = {};
  l.zagniezdzen = 2;
  EXPECT_EQ(Rozpakuj(f / "poziom1.zip", f / "n1", l), 1u);
  EXPECT_EQ(Rozpakuj(f / "n1" / "poziom2.zip", f / "n2", l), 1u);
  EXPECT_EQ(KomunikatBledu([&] { Rozpakuj(f / "n2" / "poziom3.zip", f / "n3", l); }),
            "Archiwum „poziom3.zip” nie zostało rozpakowane: jest zagnieżdżone w innych archiwach więcej niż 2 razy.");
  EXPECT_FALSE(fs::exists(f / "n3"));
}

// An entry already in the target (or a link planted there) is never written through.
TEST(Archiwum, IstniejacyPlikWCeluNieJestNadpisywany) {
  FolderTymczasowy f;
  archiwum(f / "a.zip", {{"nowy.xml", "n"}, {"stary.xml", "zly"}});
  fs::create_directory(f / "cel");
  std::ofstream(f / "ofiara.txt") << "ważne";
  fs::create_symlink(f / "ofiara.txt", f / "cel" / "stary.xml");
  EXPECT_EQ(KomunikatBledu([&] { Rozpakuj(f / "a.zip", f / "cel"); }),
            "Archiwum „a.zip” nie zostało rozpakowane: nie można utworzyć pliku „" + (f / "cel" / "stary.xml").string() +
                "” (już istnieje albo brak dostępu).");
  EXPECT_EQ(WczytajPlikBinarnie(f / "ofiara.txt"), "ważne");
  EXPECT_FALSE(fs::exists(f / "cel" / "nowy.xml"));
  EXPECT_TRUE(fs::exists(f / "cel")) << "a folder that was there stays";
}

// As the import unpacks by name: an archive, then an archive found in it into
// a folder of its own; a zip slip in the inner one is refused with nothing left.
TEST(Archiwum, UnzipPoNazwieIArchiwumWArchiwum) {
  FolderTymczasowy f;
  archiwum(f / "wewnetrzne.zip", {{"ok.xml", "<a/>"}, {"../../ucieczka.xml", "x"}});
  archiwum(f / "paczka.zip", {{"faktura.xml", "<b/>"}, {"wewnetrzne.zip", WczytajPlikBinarnie(f / "wewnetrzne.zip")}});
  auto unzip = [](const fs::path& a, const fs::path& cel) {
    std::vector<Wartosc> args{Wartosc(a.string()), Wartosc(cel.string())};
    return WywolajFunkcje("UNZIP", args);
  };
  EXPECT_EQ(unzip(f / "paczka.zip", f / "t1"), Wartosc(2));
  EXPECT_EQ(zawartosc(f / "t1"), (std::set<std::string>{"faktura.xml", "wewnetrzne.zip"}));
  EXPECT_EQ(unzip(f / "t1" / "wewnetrzne.zip", f / "t1" / "t2"), Wartosc(0));
  EXPECT_FALSE(fs::exists(f / "t1" / "t2"));
  EXPECT_FALSE(fs::exists(f / "ucieczka.xml"));
  EXPECT_FALSE(fs::exists(f.sciezka().parent_path() / "ucieczka.xml"));
}

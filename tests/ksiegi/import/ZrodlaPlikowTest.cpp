// Files as the import's sources: a folder of files of several kinds, files
// dropped on the list, archives (nested, damaged, hostile) and a reader that
// fails halfway. The readers here are small stand-ins staging one document
// per line, so that what is tested is the dispatch around them.
#include <zip.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "ksiegi/import/PlanImportowania.h"
#include "platform/pliki/Pliki.h"
#include "platform/rdzen/SterownikOkien.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "ImportWspolne.h"

namespace fs = std::filesystem;

namespace {

// Stages a document for each line of an INI or XML file; a line "BŁĄD"
// fails halfway through its document, as a faulty reader would, and a line
// "BIBLIOTEKA" as a reader whose library cannot be loaded.
class ImportZCzytnikami : public PlanImportowania {
 public:
  long importujIni(const std::string& p) override { return czytaj(p); }
  long importujXml(const std::string& p) override { return czytaj(p); }

 private:
  long czytaj(const std::string& p) {
    std::ifstream f(p);
    long n = 0;
    for (std::string l; std::getline(f, l);) {
      if (!recAppend(l, "")) continue;
      // A whole document: its number, date, partner and amount.
      fieldPut("NUMER_DOK", Wartosc(l));
      fieldPut("DATA", Wartosc(Data(2024, 3, 5)));
      fieldPut("NAZWA_SKR", Wartosc("ALFA"));
      fieldPut("KWOTA", Wartosc(Liczba(100)));
      if (l == "BŁĄD") throw BladWykonania("Nieoczekiwany koniec pliku.");
      if (l == "BIBLIOTEKA") throw BladWykonania("Nie można wczytać biblioteki libxml2.so.2: nie ma takiego pliku.");
      if (recUnlock(nullptr)) ++n;
    }
    return n;
  }
};

void archiwum(const fs::path& p, const std::vector<std::pair<std::string, std::string>>& pozycje) {
  int kod = 0;
  zip_t* z = zip_open(p.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &kod);
  ASSERT_TRUE(z);
  for (auto& [nazwa, tresc] : pozycje) {
    if (nazwa.ends_with('/')) {
      ASSERT_GE(zip_dir_add(z, nazwa.c_str(), ZIP_FL_ENC_RAW), 0) << nazwa;
      continue;
    }
    char* kopia = static_cast<char*>(malloc(tresc.size() + 1));
    memcpy(kopia, tresc.data(), tresc.size());
    zip_source_t* s = zip_source_buffer(z, kopia, tresc.size(), 1);
    ASSERT_GE(zip_file_add(z, nazwa.c_str(), s, ZIP_FL_ENC_RAW), 0) << nazwa;
  }
  ASSERT_EQ(zip_close(z), 0);
}

using wsparcie::wczytaj;

class ZrodlaPlikow : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    plan_ = std::make_unique<ImportZCzytnikami>();
    ASSERT_TRUE(plan_->otworzTabele());
    pliki_ = f_ / "pliki";
    fs::create_directories(pliki_);
    tmp_ = f_ / "tmp";
    fs::create_directories(tmp_);
    if (const char* t = getenv("TMPDIR")) staryTmp_ = t;
    setenv("TMPDIR", tmp_.c_str(), 1);
  }
  void TearDown() override {
    // The run's own TMPDIR, if it had one, back for the cases after this one.
    if (staryTmp_) setenv("TMPDIR", staryTmp_->c_str(), 1);
    else unsetenv("TMPDIR");
    plan_.reset();
    FirmaTestowa::TearDown();
  }
  fs::path plik(const std::string& nazwa, const std::string& tresc) {
    std::ofstream(pliki_ / nazwa) << tresc;
    return pliki_ / nazwa;
  }
  // No unpacked archive is left in the temporary folders (the program's own folder of the process aside).
  bool pustyTmp() {
    std::string w;
    for (auto& e : fs::recursive_directory_iterator(tmp_))
      if (e.path().parent_path() != tmp_) w += e.path().filename().string() + " ";
    EXPECT_EQ(w, "");
    return w.empty();
  }
  DialogiSkryptowe dialogi_;
  std::unique_ptr<ImportZCzytnikami> plan_;
  std::optional<std::string> staryTmp_;
  fs::path pliki_, tmp_;
};

TEST_P(ZrodlaPlikow, KatalogPlikowRoznychRodzajow) {
  plik("a.ini", "FV/1\nFV/2\n");
  plik("b.docx", "nie dokument");
  plik("c.XML", "FV/3\n");
  dialogi_.plik(pliki_.string());
  plan_->importujZKatalogu();
  // What each file gave, in the one message that ends the run.
  EXPECT_EQ(dialogi_.teksty(), (std::vector<std::string>{"Zaimportowano 3 dokumenty\n\nPliki:\na.ini: zaimportowano 2 dokumenty.\n"
                                                         "b.docx: nie zaimportowano żadnego dokumentu.\n   Nierozpoznany typ importowanego "
                                                         "pliku. " + (pliki_ / "b.docx").string() + "\nc.XML: zaimportowano 1 dokument."}));
  EXPECT_EQ(ile("FROM IMPORT"), 3);

  // Adding to a list that holds rows asks first; No changes nothing.
  dialogi_.wyczysc();
  dialogi_.odpowiedz(false);
  plan_->importujZPlikow({(pliki_ / "a.ini").string()});
  EXPECT_EQ(ile("FROM IMPORT"), 3);
  EXPECT_EQ(dialogi_.teksty().front(),
            "W zestawieniu importowanych plików znajdują się już dokumenty.\r\n\r\nJeżeli kontynuujesz dokumenty z katalogu zostaną "
            "dodane do listy.\r\n\r\nMożesz usunąć wszystkie dokumenty korzystając z funkcji \"Wyczyść\".\r\n\r\nCzy chcesz kontynuować?");
}

// A folder's run ends with its per-file summary even for one file; the open
// company's own folder gives none of its files to a reader (its settings'
// INI files are no documents) and the summary names them as left out.
TEST_P(ZrodlaPlikow, KatalogJednegoPlikuIKatalogFirmy) {
  plik("a.ini", "FV/1\n");
  dialogi_.plik(pliki_.string());
  plan_->importujZKatalogu();
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Zaimportowano 1 dokument\n\nPliki:\na.ini: zaimportowano 1 dokument."});

  std::ofstream(f_ / "firma" / "okres.ini") << "FV/9\n";
  std::ofstream(f_ / "firma" / "uzytkownik.ini") << "FV/8\n";
  dialogi_.wyczysc();
  dialogi_.odpowiedz(true);
  dialogi_.plik((f_ / "firma").string());
  plan_->importujZKatalogu();
  EXPECT_EQ(ile("FROM IMPORT"), 1);
  const std::string koniec = dialogi_.ostatni();
  EXPECT_EQ(koniec.substr(0, koniec.find("\nPominięto")), "Nie zaimportowano żadnego dokumentu\n\nPliki:") << koniec;
  EXPECT_NE(koniec.find("okres.ini"), std::string::npos) << koniec;
  EXPECT_NE(koniec.find("uzytkownik.ini"), std::string::npos) << koniec;
}

// "Przerwij" between files: the files read are staged whole, the others
// not at all, and the user learns how far it got.
TEST_P(ZrodlaPlikow, PrzerwanieMiedzyPlikami) {
  const auto a = plik("a.ini", "FV/1\nFV/2\n"), b = plik("b.ini", "FV/3\n"), c = plik("c.ini", "FV/4\n");
  SterownikOkien s;
  s.wPostepie(1, [&s](Okno& o) { s.nacisnij(s.znajdz(o, "Przerwij")); });
  plan_->importujZPlikow({a.string(), b.string(), c.string()});
  EXPECT_TRUE(s.wszystkoWykonane());
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Importowanie przerwano. Wczytano plików: 1 z 3. Zaimportowano 2 dokumenty\n\n"
                                                        "Pliki:\na.ini: zaimportowano 2 dokumenty.\nNie wczytano plików: b.ini, c.ini."});
  EXPECT_EQ(ile("FROM IMPORT"), 2);
}

TEST_P(ZrodlaPlikow, PojedynczyPlikZBrakujacymCzytnikiemIBlednaSciezka) {
  // A file of a photo's name that holds no photo is refused: it would come in as a blank document.
  const auto x = plik("x.heic", "a;b");
  EXPECT_EQ(plan_->importuj(Wartosc(x.string())), 0);
  EXPECT_EQ(dialogi_.teksty(), (std::vector<std::string>{"Nie zaimportowano pliku " + x.string() + ": jego zawartość nie jest obrazem HEIC.",
                                                         "Nie zaimportowano żadnego dokumentu"}));
  dialogi_.wyczysc();
  EXPECT_EQ(plan_->importuj(Wartosc((pliki_ / "brak.ini").string())), 0);
  EXPECT_EQ(dialogi_.ostatni(), "Nie mogę odnaleźć pliku danych\n\n" + (pliki_ / "brak.ini").string() + "\n\ndo importowania.");
}

TEST_P(ZrodlaPlikow, CzytnikPrzerwanyWPolowieNieZostawiaNiedokonczonegoWiersza) {
  const auto p = plik("d.xml", "FV/1\nBŁĄD\nFV/2\n");
  EXPECT_EQ(plan_->importuj(Wartosc(p.string())), 1);
  EXPECT_EQ(dialogi_.ostatni(), "Wystąpił nieoczekiwany problem w trakcie wczytywania pliku.\n\n" + p.string() +
                                    "\n\nPlik może być nieprawidłowy.\n\nNieoczekiwany koniec pliku.");
  EXPECT_EQ(ile("FROM IMPORT"), 1);
  EXPECT_FALSE(plan_->wierszOtwarty());
}

// Files chosen together, one of which fails to be read (its reader's library
// cannot be loaded) and one that is not there: each of the others is staged
// all the same, and the run ends with one summary of what each file gave
// and why one gave nothing.
TEST_P(ZrodlaPlikow, KazdyZWieluPlikowMaSwojWynik) {
  const auto a = plik("a.ini", "FV/1\nFV/2\n"), b = plik("b.xml", "FV/7\nBIBLIOTEKA\n"), c = plik("c.ini", "FV/3\n");
  const auto brak = pliki_ / "brak.ini";
  plan_->importujZPlikow({a.string(), b.string(), c.string(), brak.string()});
  EXPECT_EQ(dialogi_.teksty(),
            std::vector<std::string>{"Zaimportowano 4 dokumenty\n\nPliki:\na.ini: zaimportowano 2 dokumenty.\n"
                                     "b.xml: zaimportowano 1 dokument.\n   Wystąpił nieoczekiwany problem w trakcie wczytywania pliku. " +
                                     b.string() +
                                     " Plik może być nieprawidłowy. Nie można wczytać biblioteki libxml2.so.2: nie ma takiego pliku.\n"
                                     "c.ini: zaimportowano 1 dokument.\nbrak.ini: nie zaimportowano żadnego dokumentu.\n   Nie mogę odnaleźć "
                                     "pliku danych " + brak.string() + " do importowania."});
  EXPECT_EQ(ile("FROM IMPORT"), 4);
  EXPECT_FALSE(plan_->wierszOtwarty());
}

TEST_P(ZrodlaPlikow, ArchiwaZagniezdzoneUszkodzoneIWrogie) {
  archiwum(pliki_ / "w.zip", {{"b.ini", "FV/5\n"}});
  archiwum(pliki_ / "a.zip", {{"a.ini", "FV/3\nFV/4\n"}, {"x.docx", "cokolwiek"}, {"w.zip", wczytaj(pliki_ / "w.zip")}});
  EXPECT_EQ(plan_->importuj(Wartosc((pliki_ / "a.zip").string())), 3);
  EXPECT_EQ(dialogi_.ostatni(), "Zaimportowano 3 dokumenty");
  EXPECT_TRUE(pustyTmp());

  // A refused archive says which entry and why; an empty one has nothing to say but the count.
  dialogi_.wyczysc();
  plik("zly.zip", "to nie jest archiwum");
  archiwum(pliki_ / "wrogie.zip", {{"dobry.ini", "FV/8\n"}, {"../../poza.ini", "FV/9\n"}});
  archiwum(pliki_ / "bezwzgledne.zip", {{"/tmp/poza.ini", "FV/9\n"}});
  archiwum(pliki_ / "puste.zip", {{"pusty/", ""}});
  const std::string kNieRozpakowane = "Archiwum nie może być rozpakowane lub brak plików w archiwum";
  for (auto [n, powod] : std::initializer_list<std::pair<const char*, std::string>>{
           {"zly.zip", "\n\nArchiwum „zly.zip” nie zostało rozpakowane: to nie jest poprawne archiwum ZIP."},
           {"wrogie.zip", "\n\nArchiwum „wrogie.zip” nie zostało rozpakowane: pozycja „../../poza.ini” wychodzi poza folder („..”)."},
           {"bezwzgledne.zip", "\n\nArchiwum „bezwzgledne.zip” nie zostało rozpakowane: pozycja „/tmp/poza.ini” ma ścieżkę bezwzględną."},
           {"puste.zip", ""}}) {
    EXPECT_EQ(plan_->importujZip((pliki_ / n).string()), 0) << n;
    EXPECT_EQ(dialogi_.ostatni(), kNieRozpakowane + powod) << n;
  }
  EXPECT_FALSE(fs::exists(f_ / "poza.ini"));
  EXPECT_FALSE(fs::exists(tmp_ / ".." / "poza.ini"));
  EXPECT_TRUE(pustyTmp());
  EXPECT_EQ(ile("FROM IMPORT"), 3);
}

// An archive made of a folder: the files in its folders are read as those
// at its top, in the order of their paths, an archive inside one too.
TEST_P(ZrodlaPlikow, PlikiWFolderachArchiwum) {
  archiwum(pliki_ / "w.zip", {{"b.ini", "FV/5\n"}});
  archiwum(pliki_ / "foldery.zip", {{"faktury/", ""},
                                    {"faktury/marzec/m.ini", "FV/3\n"},
                                    {"faktury/luty.ini", "FV/2\n"},
                                    {"faktury/kwiecien/w.zip", wczytaj(pliki_ / "w.zip")},
                                    {"a.ini", "FV/1\n"}});
  EXPECT_EQ(plan_->importuj(Wartosc((pliki_ / "foldery.zip").string())), 4);
  EXPECT_EQ(dialogi_.ostatni(), "Zaimportowano 4 dokumenty");
  KontekstZbioru k;
  std::string numery;
  for (bool b = XQL("FROM IMPORT ORDER BY ID"); b; b = XQLNEXT()) numery += AllTrim(FieldGet("NUMER_DOK").tekstLub("")) + " ";
  XQLCLOSE();
  EXPECT_EQ(numery, "FV/1 FV/5 FV/2 FV/3 ");
  EXPECT_TRUE(pustyTmp());
}

TEST_P(ZrodlaPlikow, OknoWyboruPlikuZapamietujeKatalog) {
  const auto a = plik("a.ini", "FV/1\n");
  dialogi_.plik(a.string());
  plan_->importujZPliku();
  EXPECT_EQ(dialogi_.ostatni(), "Zaimportowano 1 dokument");
  ASSERT_EQ(dialogi_.dialogiPlikow().size(), 1u);
  EXPECT_EQ(dialogi_.dialogiPlikow()[0].tytul, "Importuj dane z pliku...");

  // The next dialog starts in the folder of the file chosen before; adding asks first.
  dialogi_.odpowiedz(true).plik(a.string());
  plan_->importujZPliku();
  ASSERT_EQ(dialogi_.dialogiPlikow().size(), 2u);
  EXPECT_EQ(fs::path(dialogi_.dialogiPlikow()[1].katalog), pliki_);
  EXPECT_EQ(ile("FROM IMPORT"), 2);

  // Remembering switched off: no start folder.
  Host().obiekt("Opcje")->wyslij("_KsiegowoscZapamietujKatalogImportowaniaZPliku", std::vector<Wartosc>{Wartosc("U")});
  dialogi_.odpowiedz(false);
  plan_->importujZPliku();
  dialogi_.odpowiedz(true).plik(std::nullopt);
  plan_->importujZPliku();
  ASSERT_EQ(dialogi_.dialogiPlikow().size(), 3u);
  EXPECT_EQ(dialogi_.dialogiPlikow()[2].katalog, "");
  EXPECT_EQ(ile("FROM IMPORT"), 2);
}

NA_TRZECH_MAGAZYNACH(ZrodlaPlikow);

}  // namespace

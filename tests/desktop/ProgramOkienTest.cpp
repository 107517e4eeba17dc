// The desktop program as a process: its usage on request, and the leak
// checker of the checked build quiet about outside libraries only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "support/Polecenie.h"

namespace fs = std::filesystem;

namespace {
TEST(ProgramOkien, HelpWypisujeUzycieINieOtwieraOkna) {
  // No display is given: a program that started its windows would fail here.
  for (const char* opcja : {"--help", "-h"}) {
    SCOPED_TRACE(opcja);
    auto w = wsparcie::wykonaj({KS_PROGRAM_OKIEN, opcja});
    EXPECT_EQ(w.kod, 0);
    EXPECT_EQ(w.out,
              "Użycie: ksiegowosc-okna [--katalog FOLDER] [--rok R] [--biblioteki]\n"
              "  Program okienkowy księgowości: firmy, dokumenty, księgi, rejestry VAT i środki trwałe.\n"
              "  --katalog FOLDER  otwiera firmę z tego folderu (bez niego: Firma → Otwórz firmę…)\n"
              "  --rok R           rok obrachunkowy otwieranej firmy (domyślnie ostatni, w którym pracowano)\n"
              "  --biblioteki      pokazuje okno główne, wypisuje wczytane biblioteki i kończy\n"
              "  --help            wypisuje ten opis\n");
    EXPECT_EQ(w.err, "");
  }
}

// The program's main window comes up without Qt's print support and PDF
// view, poppler and cairo: the printing library brings them at the first
// print or preview. Nor does it load what the other plug-ins bring (the
// OCR, printouts, SQLite, PostgreSQL, ZIP archives, OpenSSL, the e-invoice
// client's requests and signatures) before their first use. The program
// itself says what it has loaded once its window is painted.
TEST(ProgramOkien, OknoGlowneBezBibliotekDrukuIPodgladu) {
  auto w = wsparcie::wykonaj({"env", "QT_QPA_PLATFORM=offscreen", KS_PROGRAM_OKIEN, "--biblioteki"});
  ASSERT_EQ(w.kod, 0) << w.err;
  ASSERT_NE(w.out.find("/libQt6Widgets.so"), std::string::npos) << w.out;
  ASSERT_NE(w.out.find("/libPlatforma.so"), std::string::npos) << w.out;
  for (const char* b : {"/libQt6PrintSupport.so", "/libQt6Pdf", "/libpoppler", "/libcairo", "/libPulpitDruk.so", "/libPlatformaDrukiPdf.so",
                        "/libPlatformaOcrSilnik.so", "/libtesseract", "/libzbar", "/libheif", "/libpango", "/libqrencode",
                        "/libPlatformaPostgreSQL.so", "/libpq.so", "/libWefo2ApiSilnik.so", "/libcurl", "/libxmlsec",
                        "/libPlatformaSQLite.so", "/libsqlite3", "/libPlatformaArchiwa.so", "/libzip", "/libPlatformaKrypto.so", "/libcrypto"})
    EXPECT_EQ(w.out.find(b), std::string::npos) << b << " wczytana przy starcie\n" << w.out;
}

// The programs and the tests run with the suppressions of outside libraries
// (D-Bus among them, which every exit on a desktop would otherwise report),
// and that file names outside libraries only: none of the project's own.
TEST(ProgramOkien, TlumienieWyciekowTylkoBibliotekZewnetrznych) {
  const char* opcje = std::getenv("LSAN_OPTIONS");
  ASSERT_TRUE(opcje);
  std::smatch m;
  const std::string o = opcje;
  ASSERT_TRUE(std::regex_search(o, m, std::regex("(?:^|:)suppressions=([^:]+)"))) << o;
  const fs::path plik = m[1].str();
  EXPECT_EQ(plik.filename(), "lsan-zewnetrzne.supp");
  std::ifstream f(plik);
  ASSERT_TRUE(f) << plik;
  std::vector<std::string> wzorce;
  for (std::string l; std::getline(f, l);)
    if (!l.empty() && l[0] != '#') wzorce.push_back(l);
  EXPECT_NE(std::find(wzorce.begin(), wzorce.end(), "leak:libdbus-1.so"), wzorce.end());
  for (const auto& w : wzorce) {
    SCOPED_TRACE(w);
    // Whole libraries, by their file name.
    EXPECT_TRUE(std::regex_match(w, std::regex("leak:lib[A-Za-z0-9_+-]+\\.so(\\.[0-9]+)*")));
    for (const auto& e : fs::directory_iterator(KS_KATALOG_BIBLIOTEK))
      EXPECT_EQ(e.path().filename().string().find(w.substr(5)), std::string::npos) << e.path();
  }
}
}  // namespace

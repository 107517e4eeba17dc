// The host starts without the libraries that read scans and render printouts
// (poppler, tesseract, pango and what they bring): they are loaded the first
// time a command prints or reads a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/druki/Wydruk.h"
#include "platform/ocr/Ocr.h"
#include "support/FolderTymczasowy.h"
#include "support/Polecenie.h"

namespace {
namespace fs = std::filesystem;

std::string zaladowane() {
  std::ifstream f("/proc/self/maps");
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(StartHosta, BezBibliotekOcrIWydrukow) {
  // This program links what the host links; the loader lists what it maps before main.
  const std::string program = fs::read_symlink("/proc/self/exe").string();
  auto w = wsparcie::wykonaj({"env", "LD_TRACE_LOADED_OBJECTS=1", program});
  ASSERT_EQ(w.kod, 0) << w.err;
  ASSERT_NE(w.out.find("libKsiegi.so"), std::string::npos) << w.out;
  for (const char* b : {"libpoppler", "libtesseract", "liblept", "libzbar", "libheif", "libpango", "libcairo", "libharfbuzz",
                        "libqrencode", "libhyphen", "libPlatformaOcrSilnik", "libPlatformaDrukiPdf"})
    EXPECT_EQ(w.out.find(b), std::string::npos) << b << " wczytana przy starcie";
}

TEST(StartHosta, WydrukIOdczytWczytujaSwojeBiblioteki) {
  FolderTymczasowy f;
  OpisWydruku o;
  o.tytul = "Zestawienie próbne";
  SekcjaWydruku s;
  s.linie = {{"Wiersz pierwszy"}};
  o.sekcje.push_back(s);
  EXPECT_EQ(Wydruk::doPdf(o, f / "proba.pdf", NaglowekFirmy{"Firma Próbna", "1234563218"}), 1);
  EXPECT_NE(zaladowane().find("libPlatformaDrukiPdf.so"), std::string::npos);
  const auto strony = ocr::TekstPdf(f / "proba.pdf");
  ASSERT_EQ(strony.size(), 1u);
  EXPECT_NE(strony[0].find("Zestawienie próbne"), std::string::npos) << strony[0];
  EXPECT_NE(zaladowane().find("libPlatformaOcrSilnik.so"), std::string::npos);
}
}  // namespace

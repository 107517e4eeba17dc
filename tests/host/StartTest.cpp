// The host starts without the libraries that read scans and render printouts
// (poppler, tesseract, pango and what they bring), talk to servers (libpq,
// libcurl, xmlsec) or sign, parse XML and pack archives (OpenSSL, libxml2,
// libzip): they are loaded the first time a command needs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/druki/Wydruk.h"
#include "platform/funkcje/sql/PolaczenieSQL.h"
#include "platform/krypto/Krypto.h"
#include "platform/pliki/Pliki.h"
#include "platform/xml/XmlDocument.h"
#include "platform/ocr/Ocr.h"
#include "support/FolderTymczasowy.h"
#include "support/Polecenie.h"
#include "support/UruchomienieHosta.h"
#include "wefo/api/HttpWefo.h"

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

// The PostgreSQL client and the e-invoice system's HTTPS and signing (libpq,
// libcurl, xmlsec, and what they bring: TLS, Kerberos, LDAP) are loaded by the
// command that needs them, neither at start nor by a listing of a company on
// its own files.
// So are OpenSSL, libxml2 and libzip (with ICU, lzma and bz2): by the first
// call of one of their functions.
const char* const kBibliotekiSerwerow[] = {"libpq.so", "libcurl", "libxmlsec1", "libxslt", "libgnutls", "libldap", "libkrb5",
                                           "libgssapi", "libPlatformaPostgreSQL", "libWefo2ApiSilnik",
                                           "libcrypto", "libxml2", "libzip", "libicuuc", "liblzma", "libbz2"};

TEST(StartHosta, BezKlientowSerwerowPrzyStarcie) {
  const std::string program = fs::read_symlink("/proc/self/exe").string();
  auto w = wsparcie::wykonaj({"env", "LD_TRACE_LOADED_OBJECTS=1", program});
  ASSERT_EQ(w.kod, 0) << w.err;
  ASSERT_NE(w.out.find("libWefo2Api.so"), std::string::npos) << w.out;
  for (const char* b : kBibliotekiSerwerow) EXPECT_EQ(w.out.find(b), std::string::npos) << b << " wczytana przy starcie";
}

TEST(StartHosta, ListaBezKlientowSerwerow) {
  FolderTymczasowy f;
  const std::string k = (f / "firma").string();
  ASSERT_EQ(wsparcie::uruchom({"nowa-firma", "--katalog", k, "--nazwa", "Start"}).kod, 0);
  // The host program itself, beside this one: the loader names what it maps at start, as for --help, and
  // what the program loads later, opening the company and listing.
  const std::string host = (fs::read_symlink("/proc/self/exe").parent_path() / "ksiegowosc").string();
  auto w = wsparcie::wykonaj({"env", "LD_DEBUG=libs", host, "kontrahenci", "--katalog", k});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Kartoteka kontrahentów jest pusta.\n");
  ASSERT_NE(w.err.find("libKsiegi.so"), std::string::npos) << w.err;
  for (const char* b : kBibliotekiSerwerow) EXPECT_EQ(w.err.find(b), std::string::npos) << b << " wczytana przez listę";
}

TEST(StartHosta, KryptografiaXmlIZipWczytanePrzyPierwszymUzyciu) {
  EXPECT_EQ(krypto::Hex(krypto::Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_NE(zaladowane().find("libcrypto.so"), std::string::npos);
  XmlDocument d;
  d.loadText("<a><b>zażółć</b></a>");
  EXPECT_NE(d.save().find("<a><b>zażółć</b></a>"), std::string::npos) << d.save();
  EXPECT_NE(zaladowane().find("libxml2.so"), std::string::npos);
  FolderTymczasowy f;
  std::ofstream(f / "a.xml") << "<a/>";
  ASSERT_EQ(ZIP(f / "a.zip", (f / "*.xml").string()), 1u);
  EXPECT_EQ(Rozpakuj(f / "a.zip", f / "cel"), 1u);
  EXPECT_NE(zaladowane().find("libzip.so"), std::string::npos);
}

TEST(StartHosta, KlientSerweraWczytanyPrzyPierwszymUzyciu) {
  // A connection text is read by the client's library, loaded then.
  EXPECT_TRUE(PolaczenieZHaslem("host=serwer dbname=firma password=tajne"));
  EXPECT_NE(zaladowane().find("libPlatformaPostgreSQL.so"), std::string::npos);
  EXPECT_FALSE(wefo2::DozwolonyAdres("http://example.com/"));
  EXPECT_NE(zaladowane().find("libWefo2ApiSilnik.so"), std::string::npos);
}
}  // namespace

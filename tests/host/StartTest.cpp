// The host starts without the libraries that read scans and render printouts
// (poppler, tesseract, pango and what they bring), talk to servers (libpq,
// libcurl, xmlsec), call OpenSSL or open SQLite and ZIP files: they are loaded
// the first time a command needs them. libxml2 is linked as any library is.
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
#include "platform/runtime/Blad.h"
#include "platform/runtime/Wtyczka.h"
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
                        "libqrencode", "libhyphen", "libPlatformaOcrSilnik", "libPlatformaDrukiPdf", "libPlatformaKrypto"})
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
const char* const kBibliotekiSerwerow[] = {"libpq.so", "libcurl", "libxmlsec1", "libxslt", "libgnutls", "libldap", "libkrb5",
                                           "libgssapi", "libPlatformaPostgreSQL", "libWefo2ApiSilnik"};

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

// SQLite and libzip (and through it OpenSSL) come with their plug-ins, at the
// first company file opened and the first archive; libxml2 with the program,
// before main.
TEST(StartHosta, SQLiteIZipPrzyPierwszymUzyciu) {
  const std::string program = fs::read_symlink("/proc/self/exe").string();
  auto w = wsparcie::wykonaj({"env", "LD_TRACE_LOADED_OBJECTS=1", program});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("libxml2.so"), std::string::npos) << w.out;
  for (const char* b : {"libsqlite3.so", "libzip.so", "libcrypto.so", "libPlatformaSQLite.so", "libPlatformaArchiwa.so"})
    EXPECT_EQ(w.out.find(b), std::string::npos) << b << " wczytana przy starcie";
  XmlDocument d;
  d.loadText("<a><b>zażółć</b></a>");
  EXPECT_NE(d.save().find("<a><b>zażółć</b></a>"), std::string::npos) << d.save();
  FolderTymczasowy f;
  std::ofstream(f / "a.xml") << "<a/>";
  ASSERT_EQ(ZIP(f / "a.zip", (f / "*.xml").string()), 1u);
  EXPECT_EQ(Rozpakuj(f / "a.zip", f / "cel"), 1u);
  EXPECT_NE(zaladowane().find("libPlatformaArchiwa.so"), std::string::npos);
  auto baza = OtworzSQLite(f / "proba.db");
  baza->wykonaj("CREATE TABLE t(x)", {});
  EXPECT_EQ(baza->skalar("SELECT count(*) FROM t").calkowitaLub(-1), 0);
  EXPECT_NE(zaladowane().find("libPlatformaSQLite.so"), std::string::npos);
}

// A digest is the OpenSSL library's: loaded by the first one, the answer OpenSSL's.
TEST(StartHosta, KryptografiaWczytanaPrzyPierwszymUzyciu) {
  EXPECT_EQ(krypto::Hex(krypto::Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_NE(zaladowane().find("libPlatformaKrypto.so"), std::string::npos);
}

TEST(StartHosta, KlientSerweraWczytanyPrzyPierwszymUzyciu) {
  // A connection text is read by the client's library, loaded then.
  EXPECT_TRUE(PolaczenieZHaslem("host=serwer dbname=firma password=tajne"));
  EXPECT_NE(zaladowane().find("libPlatformaPostgreSQL.so"), std::string::npos);
  EXPECT_FALSE(wefo2::DozwolonyAdres("http://example.com/"));
  EXPECT_NE(zaladowane().find("libWefo2ApiSilnik.so"), std::string::npos);
}

// A library loaded on first use that cannot be had is the command's error, in
// Polish, and the program goes on.
TEST(StartHosta, BrakBibliotekiToKomunikat) {
  const auto blad = [](const char* biblioteka, const char* symbol) -> std::string {
    try {
      FunkcjaWtyczki(biblioteka, symbol, nullptr);
    } catch (const BladWykonania& e) {
      return e.what();
    }
    return "(bez błędu)";
  };
  EXPECT_EQ(blad("libPlatformaNieMaTakiej.so", "f"),
            "Nie można wczytać biblioteki libPlatformaNieMaTakiej.so: libPlatformaNieMaTakiej.so: cannot open shared object file: "
            "No such file or directory.");
  EXPECT_EQ(blad("libc.so.6", "nie_ma_takiej_funkcji"), "Biblioteka libc.so.6 nie ma funkcji nie_ma_takiej_funkcji.");
  EXPECT_TRUE(PolaczenieZHaslem("host=serwer dbname=firma password=tajne"));
}
}  // namespace

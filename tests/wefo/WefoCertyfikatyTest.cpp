// The certificate store: names and folders, replacement that never loses
// the old file, private keys sealed with mode 0600, and the search order.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>

#include "FirmaWefo.h"
#include "platform/funkcje/dbf/DostepDoPlikow.h"
#include "platform/pliki/Pliki.h"
#include "platform/runtime/Bledy.h"
#include "wefo/WefoCertyfikaty.h"

namespace fs = std::filesystem;

namespace {
// Two certificates and a key, as a user's files hold them.
std::string daneTestowe(const char* nazwa) { return WczytajPlikBinarnie(std::string(KS_DANE_TESTOW) + "/krypto/" + nazwa); }
// All three strings are read while the program's globals are initialised, before gtest runs a
// test, so every test compares stored files with the same bytes.
const std::string kStary = daneTestowe("certyfikat.pem"), kNowy = daneTestowe("certyfikat_ec.pem"), kKlucz = daneTestowe("klucz.pem");

// Fixture with two certificate folders: the company's under the host's root, returned by firmy(),
// and the office's under f_ / "biuro". The bool passed to the store's calls picks between them,
// true meaning the office.
class Certyfikaty : public FirmaWefo {
 protected:
  void SetUp() override {
    FirmaWefo::SetUp();
    Host().ustawZmienna("KatalogBiura", Wartosc((f_ / "biuro").string()));
  }
  void TearDown() override {
    // The file access object, the office folder and the company's source are shared by the whole
    // process, not held by the fixture. Without this reset the refusing disk of one test would
    // still serve the next one.
    WefoCertyfikaty::ustawPliki(nullptr);
    Host().ustawZmienna("KatalogBiura", Wartosc());
    Host().ustawZmienna("gFirmaZrodlo", Wartosc());
    FirmaWefo::TearDown();
  }
  // Writes in binary so the bytes match the constants exactly. The temporary stream is closed at
  // the end of its statement, so the file is complete before its path is returned.
  std::string plik(const std::string& nazwa, const std::string& tresc) {
    std::ofstream(f_ / nazwa, std::ios::binary) << tresc;
    return (f_ / nazwa).string();
  }
  static std::string czytaj(const fs::path& p) { return WczytajPlikBinarnie(p); }
  fs::path firmy() const { return Host().KatalogKorzenia() / "Certyfikaty"; }
};

// Table of purpose, kind, user and office flag against the expected path. The kind works with or
// without its dot, and the user is trimmed before it becomes a prefix: "  X  " gives
// X-Offline.key, while three spaces give no prefix at all.
TEST_P(Certyfikaty, SciezkiPlikow) {
  struct Przypadek {
    const char *cel, *rodzaj, *uzytkownik;
    bool biuro;
    fs::path oczekiwana;
  };
  const std::vector<Przypadek> p = {
      {"Uwierzytelnienie", "crt", "", false, firmy() / "Uwierzytelnienie.crt"},
      {"Offline", ".key", "", false, firmy() / "Offline.key"},
      {"Offline", "key", "  X  ", false, firmy() / "X-Offline.key"},
      {"Offline", "key", "   ", false, firmy() / "Offline.key"},
      {"Uwierzytelnienie", "crt", "", true, f_ / "biuro" / "Certyfikaty" / "Uwierzytelnienie.crt"},
      // A name from outside stays one file name in the folder.
      {"Uwierzytelnienie", "crt", "../../x", false, firmy() / "_.._x-Uwierzytelnienie.crt"},
  };
  for (const auto& c : p) EXPECT_EQ(WefoCertyfikaty::sciezkaCertyfikatu(c.cel, c.rodzaj, c.uzytkownik, c.biuro), c.oczekiwana) << c.uzytkownik;
  // Called by name with no arguments, the method falls back to Uwierzytelnienie and crt in the
  // company's folder, and returns the path as text.
  EXPECT_EQ(KlasaONazwie("WefoCertyfikaty").wyslij("sciezkaCertyfikatu"), Wartosc((firmy() / "Uwierzytelnienie.crt").string()));
}

// Follows one slot through its life: first save, save onto itself, replacement, removal, and
// removal when nothing is stored. The steps depend on each other, so their order matters.
TEST_P(Certyfikaty, ZapisZamianaIUsuniecie) {
  std::string stary = plik("stary.crt", kStary), nowy = plik("nowy.crt", kNowy);
  ASSERT_TRUE(WefoCertyfikaty::zapisz("Uwierzytelnienie", "crt", "", false, stary));
  std::string zapisany = WefoCertyfikaty::wczytaj("Uwierzytelnienie", "crt");
  EXPECT_EQ(zapisany, (firmy() / "Uwierzytelnienie.crt").string());
  EXPECT_EQ(czytaj(zapisany), kStary);
  // The stored file saved onto itself stays as it is.
  EXPECT_TRUE(WefoCertyfikaty::zapisz("Uwierzytelnienie", "crt", "", false, zapisany));
  EXPECT_EQ(czytaj(zapisany), kStary);
  ASSERT_TRUE(WefoCertyfikaty::zapisz("Uwierzytelnienie", "crt", "", false, nowy));
  EXPECT_EQ(czytaj(zapisany), kNowy);
  // Only the stored file is in the folder: no copy is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(firmy()), fs::directory_iterator()), 1);
  // An empty source path means removal. The call succeeds, wczytaj then answers with an empty
  // string, and repeating it on the empty slot succeeds too, with no dialog shown.
  EXPECT_TRUE(WefoCertyfikaty::zapisz("Uwierzytelnienie", "crt", "", false, ""));
  EXPECT_EQ(WefoCertyfikaty::wczytaj("Uwierzytelnienie", "crt"), "");
  EXPECT_TRUE(WefoCertyfikaty::zapisz("Uwierzytelnienie", "crt", "", false, ""));
  EXPECT_TRUE(dialogi_.teksty().empty());
}

TEST_P(Certyfikaty, PrzerwanaZamianaZostawiaStaryCertyfikat) {
  ASSERT_TRUE(WefoCertyfikaty::zapisz("Uwierzytelnienie", "crt", "", false, plik("stary.crt", kStary)));
  // The new copy is written whole, then the disk refuses the rename.
  struct PelnyDysk : DostepDoPlikow {
    // The path and content of the copy are noted during the rename, because the store deletes that
    // file before zapisz returns.
    fs::path kopia;
    std::string tresc;
    // Fails the way the system's rename does, with -1 and the reason in errno. Only this step is
    // replaced, so the copy before it is really written to disk.
    int zmienNazwe(const fs::path& z, const fs::path&) override {
      kopia = z;
      tresc = WczytajPlikBinarnie(z);
      errno = ENOSPC;
      return -1;
    }
  };
  auto dysk = std::make_shared<PelnyDysk>();
  // Installed after the first save, which needs a working rename to put the old certificate in
  // place.
  WefoCertyfikaty::ustawPliki(dysk);
  // A reference, not a copy: it is still empty here and gets its value when zapisz below reaches
  // the rename.
  const fs::path& kopia = dysk->kopia;
  EXPECT_FALSE(WefoCertyfikaty::zapisz("Uwierzytelnienie", "crt", "", false, plik("nowy.crt", kNowy)));
  fs::path cel = firmy() / "Uwierzytelnienie.crt";
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Nie udało się skopiować certyfikatu do " + cel.string()});
  EXPECT_EQ(WefoCertyfikaty::wczytaj("Uwierzytelnienie", "crt"), cel.string());
  EXPECT_EQ(czytaj(cel), kStary);
  EXPECT_EQ(dysk->tresc, kNowy);
  // A non-empty path proves that the rename was attempted; without this check the next one would
  // also pass if no copy had ever been made.
  EXPECT_FALSE(kopia.empty());
  EXPECT_FALSE(fs::exists(kopia));
}

TEST_P(Certyfikaty, KluczPrywatnyZapieczetowanyZPrawami0600) {
  ASSERT_TRUE(WefoCertyfikaty::zapisz("Offline", "key", "", true, plik("klucz.pem", kKlucz)));
  fs::path p = WefoCertyfikaty::wczytaj("Offline", "key", "", true);
  ASSERT_FALSE(p.empty());
  struct stat st {};
  ASSERT_EQ(stat(p.c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also carries and leaves the nine permission
  // bits to compare.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::string zapisany = czytaj(p);
  // Looks in the stored file for 64 characters from the middle of the key text, so a key kept in
  // plain form would be found. Reading it back through tresc must still give the exact original.
  EXPECT_EQ(zapisany.find(kKlucz.substr(28, 64)), std::string::npos);
  EXPECT_EQ(WefoCertyfikaty::tresc(p), kKlucz);
  // Another user's key does not open it.
  ustawUzytkownika("inny");
  // A key sealed for someone else gives an empty optional, not an exception or damaged text, so
  // callers must check the result before using it.
  EXPECT_EQ(WefoCertyfikaty::tresc(p), std::nullopt);
}

// Two failures, each giving false and one message. In the second the source file exists, so only
// the folder can be the cause. The dialog texts pile up across calls, hence one comparison at the
// end with both in order.
TEST_P(Certyfikaty, BledyZapisu) {
  fs::path brak = f_ / "brak.crt";
  EXPECT_FALSE(WefoCertyfikaty::zapisz("Uwierzytelnienie", "crt", "", false, brak.string()));
  // A file where the folder should be: the folder cannot be made.
  Host().ustawZmienna("KatalogBiura", Wartosc(plik("biuro-plik", "x")));
  EXPECT_FALSE(WefoCertyfikaty::zapisz("Uwierzytelnienie", "crt", "", true, plik("a.crt", kStary)));
  EXPECT_EQ(dialogi_.teksty(), (std::vector<std::string>{
                                   "Nie można zapisać certyfikatu - plik źródłowy nie istnieje: " + brak.string(),
                                   "Nie można utworzyć folderu: " + (f_ / "biuro-plik" / "Certyfikaty").string(),
                               }));
}

// Searches with the office file alone, then with both files. The office copy counts only while
// gFirmaZrodlo is BIURO, and the company's own file wins over it as soon as one is saved.
TEST_P(Certyfikaty, KolejnoscWyszukiwania) {
  EXPECT_EQ(WefoCertyfikaty::pobierz("Uwierzytelnienie", "crt"), "");
  ASSERT_TRUE(WefoCertyfikaty::zapisz("Uwierzytelnienie", "crt", "", true, plik("b.crt", kStary)));
  // Office files only for a company kept by the office.
  EXPECT_EQ(WefoCertyfikaty::pobierz("Uwierzytelnienie", "crt"), "");
  Host().ustawZmienna("gFirmaZrodlo", Wartosc("BIURO"));
  EXPECT_EQ(WefoCertyfikaty::pobierz("Uwierzytelnienie", "crt"), WefoCertyfikaty::wczytaj("Uwierzytelnienie", "crt", "", true));
  ASSERT_TRUE(WefoCertyfikaty::zapisz("Uwierzytelnienie", "crt", "", false, plik("f.crt", kNowy)));
  EXPECT_EQ(WefoCertyfikaty::pobierz("Uwierzytelnienie", "crt"), WefoCertyfikaty::wczytaj("Uwierzytelnienie", "crt"));
}
// By name the purpose and the kind default to the sign-in certificate; an
// argument of another type is refused with the method named.
TEST_P(Certyfikaty, PoNazwieZDomyslnymiIKontrolaTypow) {
  Klasa& k = KlasaONazwie("WefoCertyfikaty");
  const std::string stary = plik("stary.crt", kStary);
  // The arguments are purpose, kind, user, office flag and source path. An empty value in any of
  // the first four selects that argument's default.
  EXPECT_EQ(k.wyslij("zapisz", std::vector<Wartosc>{Wartosc(), Wartosc(), Wartosc(), Wartosc(), Wartosc(stary)}), Wartosc(true));
  EXPECT_EQ(k.wyslij("wczytaj"), Wartosc((firmy() / "Uwierzytelnienie.crt").string()));
  EXPECT_EQ(k.wyslij("pobierz"), Wartosc((firmy() / "Uwierzytelnienie.crt").string()));
  EXPECT_EQ(k.wyslij("wczytaj", std::vector<Wartosc>{Wartosc("Offline"), Wartosc("key")}), Wartosc(std::string()));
  // Caught by hand because the message text is checked as well as the type; ADD_FAILURE covers the
  // case where nothing is thrown.
  try {
    k.wyslij("usun", std::vector<Wartosc>{Wartosc(1)});
    ADD_FAILURE() << "a number accepted as the purpose";
  } catch (const BladProgramu& e) {
    EXPECT_STREQ(e.what(), "Metoda WefoCertyfikaty:usun, argument 1: oczekiwano typu tekst, otrzymano liczba.");
  }
  EXPECT_EQ(k.wyslij("usun"), Wartosc(true));
  EXPECT_EQ(k.wyslij("wczytaj"), Wartosc(std::string()));
}

NA_MAGAZYNIE_SQL(Certyfikaty);
}  // namespace

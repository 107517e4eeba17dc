// The command-line host's e-invoice commands, end to end.
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <iostream>
#include <sstream>

#include "FirmaWefo.h"
#include "host/Polecenia.h"
#include "platform/krypto/Krypto.h"
#include "platform/pliki/Pliki.h"
#include "support/SerwerPostgreSQL.h"
#include "support/UruchomienieHosta.h"
#include "wefo/Wefo.h"
#include "wefo/WefoCertyfikaty.h"

namespace {
using wsparcie::Wynik;
using wsparcie::uruchom;

class PoleceniaWefo : public FirmaWefo {
 protected:
  std::string katalog() const { return Host().KatalogKorzenia().string(); }
};

TEST_P(PoleceniaWefo, SprawdzenieNumeru) {
  struct Przypadek {
    std::vector<std::string> argumenty;
    int kod;
    std::string out;
  };
  const std::string dobry = "1234563218-20251110-010020DAFA50-44";
  const std::vector<Przypadek> p = {
      {{"wefo", "numer-sprawdz", dobry}, 0, "Numer Wefo jest poprawny.\n"},
      {{"wefo", "numer-sprawdz", "5260250995-20251110-010020DAFA50-C7"}, 1,
       "Suma kontrolna numeru Wefo jest nieprawidłowa: jest C7, powinna być 21.\n"},
      {{"wefo", "numer-sprawdz", dobry, "--katalog", katalog()}, 0, "Numer Wefo jest poprawny.\nFaktura zakupu firmy.\n"},
      {{"wefo", "numer-sprawdz", "5260250995-20251110-010020DAFA50-" + Wefo::sumaKontrolna("5260250995-20251110-010020DAFA50"),
        "--katalog", katalog()},
       0, "Numer Wefo jest poprawny.\nFaktura sprzedaży firmy.\n"},
  };
  for (const auto& c : p) {
    SCOPED_TRACE(c.argumenty[2]);
    auto w = uruchom(c.argumenty);
    EXPECT_EQ(w.kod, c.kod);
    EXPECT_EQ(w.out, c.out);
  }
}

TEST_P(PoleceniaWefo, TokenZeStandardowegoWejscia) {
  const std::string token = std::string(116, 'K');
  auto w = uruchom({"wefo", "token", "ustaw", "--katalog", katalog()}, token + "\n");
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano token autoryzacyjny.\n");
  EXPECT_EQ(Wefo::token(), token);
  w = uruchom({"wefo", "token", "ustaw", "--katalog", katalog()}, "krotki\n");
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Token powinien mieć długość 116 znaków\n");
  w = uruchom({"wefo", "token", "usun", "--katalog", katalog()});
  EXPECT_EQ(w.out, "Usunięto zapamiętany token autoryzacyjny.\n");
  EXPECT_EQ(Wefo::token(), "");
}

TEST_P(PoleceniaWefo, CertyfikatyDodajILista) {
  std::ofstream(f_ / "moj.crt") << WczytajPlikBinarnie(std::string(KS_DANE_TESTOW) + "/krypto/certyfikat.pem");
  auto w = uruchom({"wefo", "certyfikat", "dodaj", "uwierzytelnienie", "crt", (f_ / "moj.crt").string(), "--katalog", katalog()});
  std::string sciezka = (Host().KatalogKorzenia() / "Certyfikaty" / "Uwierzytelnienie.crt").string();
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano " + sciezka + "\n");
  w = uruchom({"wefo", "certyfikat", "lista", "--katalog", katalog()});
  EXPECT_EQ(w.out, "Uwierzytelnienie.crt: " + sciezka + "\nUwierzytelnienie.key: brak\nOffline.crt: brak\nOffline.key: brak\n");
  w = uruchom({"wefo", "certyfikat", "dodaj", "podpis", "crt", "x", "--katalog", katalog()});
  EXPECT_EQ(w.err, "Podaj cel certyfikatu: uwierzytelnienie albo offline, podano: \"podpis\".\n");
  w = uruchom({"wefo", "certyfikat", "dodaj", "offline", "pem", "x", "--katalog", katalog()});
  EXPECT_EQ(w.err, "Podaj rodzaj pliku: crt albo key, podano: \"pem\".\n");
  w = uruchom({"wefo", "cos"});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err.rfind("Użycie: wefo token ustaw|usun", 0), 0u);
}
// A certificate or a key is read as one before anything is saved: another
// company's database or table (also through a link), a certificate given as
// the key and the other way round, and a key that is not the stored
// certificate's are refused naming the file, and no folder is made; a
// certificate as DER and its own key are taken.
TEST_P(PoleceniaWefo, CertyfikatIKluczCzytaneZanimCokolwiekZapisano) {
  namespace fs = std::filesystem;
  std::optional<BazaTestowaPostgreSQL> brak;
  UtworzDaneFirmyZWzoru(f_ / "B", RodzajDanych::SQL, 2024, brak);
  UtworzDaneFirmyZWzoru(f_ / "D", RodzajDanych::DBF, 2024, brak);
  ZamknijWszystkieDane();
  fs::create_symlink(f_ / "B" / "firma.db", f_ / "moj.crt");
  const std::string dane = std::string(KS_DANE_TESTOW) + "/krypto/", b = (f_ / "B" / "firma.db").string(),
                    d = (f_ / "D" / "KLIENT.dbf").string(), link = (f_ / "moj.crt").string();
  auto nieCertyfikat = [](const std::string& p) { return "Plik „" + p + "” nie zawiera certyfikatu X.509 (PEM ani DER), więc go nie zapisano."; };
  auto nieKlucz = [](const std::string& p) { return "Plik „" + p + "” nie zawiera klucza prywatnego (PEM ani DER), więc go nie zapisano."; };
  const fs::path certyfikaty = Host().KatalogKorzenia() / "Certyfikaty";
  struct Przypadek {
    const char *cel, *rodzaj;
    std::string plik, komunikat;
  } odrzucone[] = {
      {"uwierzytelnienie", "crt", b, nieCertyfikat(b)},
      {"uwierzytelnienie", "crt", d, nieCertyfikat(d)},
      {"offline", "crt", link, nieCertyfikat(link)},
      {"offline", "key", link, nieKlucz(link)},
      {"uwierzytelnienie", "key", d, nieKlucz(d)},
      {"offline", "key", dane + "certyfikat.pem", nieKlucz(dane + "certyfikat.pem")},
      {"uwierzytelnienie", "crt", dane + "klucz.pem", nieCertyfikat(dane + "klucz.pem")},
  };
  for (const auto& p : odrzucone) {
    SCOPED_TRACE(p.plik);
    dialogi_.wyczysc();
    auto w = uruchom({"wefo", "certyfikat", "dodaj", p.cel, p.rodzaj, p.plik, "--katalog", katalog()});
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{p.komunikat});
    EXPECT_FALSE(fs::exists(certyfikaty));
  }
  // The certificate as DER: the PEM block's content decoded.
  std::string pem = WczytajPlikBinarnie(dane + "certyfikat.pem"), b64;
  for (char c : pem.substr(pem.find('\n'), pem.find("-----END") - pem.find('\n')))
    if (c != '\n') b64 += c;
  std::ofstream(f_ / "certyfikat.der", std::ios::binary) << krypto::ZBase64(b64).value();
  const std::string crt = (certyfikaty / "Uwierzytelnienie.crt").string(), key = (certyfikaty / "Uwierzytelnienie.key").string();
  dialogi_.wyczysc();
  auto w = uruchom({"wefo", "certyfikat", "dodaj", "uwierzytelnienie", "crt", (f_ / "certyfikat.der").string(), "--katalog", katalog()});
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano " + crt + "\n");
  w = uruchom({"wefo", "certyfikat", "dodaj", "uwierzytelnienie", "key", dane + "klucz_ec.pem", "--katalog", katalog()});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Klucz prywatny z pliku „" + dane + "klucz_ec.pem” nie pasuje do zapisanego certyfikatu " +
                                                        crt + ", więc go nie zapisano. Zapisz najpierw certyfikat tego klucza."});
  EXPECT_FALSE(fs::exists(key));
  w = uruchom({"wefo", "certyfikat", "dodaj", "uwierzytelnienie", "key", dane + "klucz.pem", "--katalog", katalog()});
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano " + key + "\n");
  EXPECT_EQ(dialogi_.teksty().size(), 1u);
  // A certificate whose key is not the one stored is refused, the stored
  // pair kept; the key removed first, the new pair is saved.
  w = uruchom({"wefo", "certyfikat", "dodaj", "offline", "key", dane + "klucz.pem", "--katalog", katalog()});
  ASSERT_EQ(w.kod, 0) << w.err;
  const fs::path offlineKey = certyfikaty / "Offline.key";
  const std::string zapisany = WczytajPlikBinarnie(offlineKey);
  dialogi_.wyczysc();
  w = uruchom({"wefo", "certyfikat", "dodaj", "offline", "crt", dane + "certyfikat_ec.pem", "--katalog", katalog()});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Certyfikat z pliku „" + dane + "certyfikat_ec.pem” nie pasuje do zapisanego klucza prywatnego " +
                                                        offlineKey.string() + ", więc go nie zapisano. Usuń najpierw zapisany klucz, a potem zapisz certyfikat i jego klucz."});
  EXPECT_FALSE(fs::exists(certyfikaty / "Offline.crt"));
  EXPECT_EQ(WczytajPlikBinarnie(offlineKey), zapisany);
  w = uruchom({"wefo", "certyfikat", "usun", "offline", "key", "--katalog", katalog()});
  EXPECT_EQ(w.out, "Usunięto " + offlineKey.string() + "\n");
  for (const char* plik : {"certyfikat_ec.pem", "klucz_ec.pem"}) {
    w = uruchom({"wefo", "certyfikat", "dodaj", "offline", std::string(plik).rfind("klucz", 0) == 0 ? "key" : "crt", dane + plik, "--katalog", katalog()});
    EXPECT_EQ(w.kod, 0) << plik << w.err;
  }
}

// The certificate store's folder is the program's own: given as the office's
// folder, another company's folder or a DBF company's year folder is refused
// as the print dialog refuses it, nothing made there; a source that is no
// regular file (a folder, a pipe) is said to be so.
TEST_P(PoleceniaWefo, MagazynCertyfikatowPozaDanymiInnejFirmy) {
  namespace fs = std::filesystem;
  std::optional<BazaTestowaPostgreSQL> brak;
  UtworzDaneFirmyZWzoru(f_ / "B", RodzajDanych::SQL, 2024, brak);
  UtworzDaneFirmyZWzoru(f_ / "D", RodzajDanych::DBF, 2024, brak);
  ZamknijWszystkieDane();
  ASSERT_EQ(::mkfifo((f_ / "potok").c_str(), 0600), 0);
  const std::string pem = std::string(KS_DANE_TESTOW) + "/krypto/certyfikat.pem";
  auto wFolderze = [](const fs::path& plik, const fs::path& firma) {
    return "Plik „" + plik.string() + "” leży w folderze danych firmy " + firma.string() + " i nie może być tu zapisany. Wybierz inny folder.";
  };
  const struct {
    fs::path biuro;
    std::string plik, komunikat;
  } przypadki[] = {
      {f_ / "B", pem, wFolderze(f_ / "B" / "Certyfikaty" / "Uwierzytelnienie.crt", f_ / "B")},
      {f_ / "D" / "2024", pem, wFolderze(f_ / "D" / "2024" / "Certyfikaty" / "Uwierzytelnienie.crt", f_ / "D")},
      {f_ / "biuro", f_.sciezka().string(), "Nie można zapisać certyfikatu - „" + f_.sciezka().string() + "” nie jest zwykłym plikiem."},
      {f_ / "biuro", (f_ / "potok").string(), "Nie można zapisać certyfikatu - „" + (f_ / "potok").string() + "” nie jest zwykłym plikiem."},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.biuro.string() + " " + p.plik);
    dialogi_.wyczysc();
    auto w = uruchom({"wefo", "certyfikat", "dodaj", "uwierzytelnienie", "crt", p.plik, "--katalog", katalog(), "--biuro", p.biuro.string()});
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{p.komunikat});
    EXPECT_FALSE(fs::exists(p.biuro / "Certyfikaty"));
  }
  dialogi_.wyczysc();
  auto w = uruchom({"wefo", "certyfikat", "dodaj", "uwierzytelnienie", "crt", pem, "--katalog", katalog(), "--biuro", (f_ / "biuro").string()});
  EXPECT_EQ(w.kod, 0) << w.err << ::testing::PrintToString(dialogi_.teksty());
  EXPECT_TRUE(fs::exists(f_ / "biuro" / "Certyfikaty" / "Uwierzytelnienie.crt"));
}

// Only what was read as one certificate or one key is saved: a file with
// more after it (a whole database behind a certificate), a certificate with
// its private key, two keys, a key sealed with a password (it cannot be
// checked without one) or one that only looks sealed are refused naming the
// file, and nothing is saved. A certificate and a key in the same file are
// never stored whole, so a private key never lies unsealed.
TEST_P(PoleceniaWefo, CertyfikatIKluczTylkoTakJakJePrzeczytano) {
  namespace fs = std::filesystem;
  const std::string dane = std::string(KS_DANE_TESTOW) + "/krypto/";
  const std::string pem = WczytajPlikBinarnie(dane + "certyfikat.pem"), klucz = WczytajPlikBinarnie(dane + "klucz.pem");
  std::string b64;
  for (char c : pem.substr(pem.find('\n'), pem.find("-----END") - pem.find('\n')))
    if (c != '\n') b64 += c;
  const std::string der = krypto::ZBase64(b64).value();
  auto plik = [&](const std::string& nazwa, const std::string& tresc) {
    std::ofstream(f_ / nazwa, std::ios::binary) << tresc;
    return (f_ / nazwa).string();
  };
  const std::string baza = std::string("SQLite format 3\0", 16) + std::string(4096, 'x');
  auto inneDane = [](const std::string& p) { return "Plik „" + p + "” zawiera oprócz certyfikatu inne dane, więc go nie zapisano. Podaj plik z samym certyfikatem."; };
  auto zKluczem = [](const std::string& p) {
    return "Plik „" + p + "” zawiera oprócz certyfikatu klucz prywatny, więc go nie zapisano. Zapisz certyfikat i klucz osobno.";
  };
  auto zlyKlucz = [](const std::string& p) {
    return "Plik „" + p + "” nie zawiera poprawnego klucza prywatnego albo zawiera oprócz niego inne dane, więc go nie zapisano.";
  };
  auto zHaslem = [](const std::string& p) {
    return "Klucz prywatny z pliku „" + p +
           "” jest zaszyfrowany hasłem, więc nie można go sprawdzić i go nie zapisano. Zapisz klucz bez hasła: program przechowuje go zaszyfrowany.";
  };
  const std::string pozorny = "-----BEGIN RSA PRIVATE KEY-----\nProc-Type: 4,ENCRYPTED\nDEK-Info: AES-256-CBC,00\n\nto nie jest klucz\n-----END RSA PRIVATE KEY-----\n";
  struct Przypadek {
    const char* rodzaj;
    std::string plik, komunikat;
  };
  std::vector<Przypadek> odrzucone;
  for (const auto& [nazwa, tresc] : std::vector<std::pair<std::string, std::string>>{
           {"der_i_baza.crt", der + baza}, {"pem_i_baza.crt", pem + baza}, {"dwa.crt", pem + pem}, {"przed.crt", "notatka\n" + pem}})
    odrzucone.push_back({"crt", plik(nazwa, tresc), inneDane((f_ / nazwa).string())});
  odrzucone.push_back({"crt", plik("razem.pem", pem + klucz), zKluczem((f_ / "razem.pem").string())});
  for (const auto& [nazwa, tresc] : std::vector<std::pair<std::string, std::string>>{
           {"klucz_i_baza.key", klucz + baza}, {"dwa.key", klucz + klucz}, {"pozorny.key", pozorny}})
    odrzucone.push_back({"key", plik(nazwa, tresc), zlyKlucz((f_ / nazwa).string())});
  odrzucone.push_back({"key", dane + "klucz_haslo.pem", zHaslem(dane + "klucz_haslo.pem")});
  const fs::path certyfikaty = Host().KatalogKorzenia() / "Certyfikaty";
  for (const auto& p : odrzucone) {
    SCOPED_TRACE(p.plik);
    dialogi_.wyczysc();
    auto w = uruchom({"wefo", "certyfikat", "dodaj", "offline", p.rodzaj, p.plik, "--katalog", katalog()});
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{p.komunikat});
    EXPECT_FALSE(fs::exists(certyfikaty));
  }
  // The certificate saved is the one read, written anew: DER comes as its PEM.
  auto w = uruchom({"wefo", "certyfikat", "dodaj", "offline", "crt", plik("sam.der", der), "--katalog", katalog()});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(WczytajPlikBinarnie(certyfikaty / "Offline.crt"), pem);
}
NA_MAGAZYNIE_SQL(PoleceniaWefo);
}  // namespace

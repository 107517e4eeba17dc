// The command-line host's e-invoice commands, end to end.
#include <gtest/gtest.h>

#include <fstream>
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
// certificate as DER, its own key and a key sealed with a password are taken.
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
  for (const char* plik : {"klucz.pem", "klucz_haslo.pem"}) {
    w = uruchom({"wefo", "certyfikat", "dodaj", "uwierzytelnienie", "key", dane + plik, "--katalog", katalog()});
    EXPECT_EQ(w.kod, 0) << plik << w.err;
    EXPECT_EQ(w.out, "Zapisano " + key + "\n");
  }
  EXPECT_EQ(dialogi_.teksty().size(), 1u);
  // A certificate whose key is not the one stored is saved, and the user told so.
  w = uruchom({"wefo", "certyfikat", "dodaj", "offline", "key", dane + "klucz.pem", "--katalog", katalog()});
  ASSERT_EQ(w.kod, 0) << w.err;
  dialogi_.wyczysc();
  w = uruchom({"wefo", "certyfikat", "dodaj", "offline", "crt", dane + "certyfikat_ec.pem", "--katalog", katalog()});
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Zapisany klucz prywatny nie pasuje do tego certyfikatu: zapisz też klucz tego certyfikatu."});
}
NA_MAGAZYNIE_SQL(PoleceniaWefo);
}  // namespace

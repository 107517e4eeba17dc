// The command-line host's e-invoice commands, end to end.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "FirmaWefo.h"
#include "host/Polecenia.h"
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
  std::ofstream(f_ / "moj.crt") << "CRT";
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
NA_MAGAZYNIE_SQL(PoleceniaWefo);
}  // namespace

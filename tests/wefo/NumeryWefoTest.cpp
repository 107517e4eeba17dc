// E-invoice numbers: the published form with its CRC-8 check digits, the
// sale or purchase side, and the names of downloaded invoice files.
#include <gtest/gtest.h>

#include "FirmaWefo.h"
#include "wefo/DaneFirmyWefo.h"
#include "wefo/Wefo.h"

namespace {
// A number made by the published rule from its first 32 characters.
std::string numer(const std::string& dane) { return dane + "-" + Wefo::sumaKontrolna(dane); }

const std::string kDobry = numer("1234563218-20251110-010020DAFA50");

TEST(NumerWefo, SumaKontrolnaWedlugOpublikowanegoPrzykladu) {
  EXPECT_EQ(Wefo::sumaKontrolna("5265877635-20250826-0100001AF629"), "AF");
  EXPECT_EQ(kDobry, "1234563218-20251110-010020DAFA50-44");
}

TEST(NumerWefo, FormaDataISumaKontrolna) {
  struct Przypadek {
    std::string numer;
    const char* blad;  // "" for a good number
  };
  const std::vector<Przypadek> p = {
      {"5265877635-20250826-0100001AF629-AF", ""},
      {kDobry, ""},
      {kDobry + "  ", ""},
      {"  " + kDobry, ""},
      {numer("1234563218-20240229-010020DAFA50"), ""},
      {"", "Numer Wefo jest pusty."},
      {"   ", "Numer Wefo jest pusty."},
      {kDobry.substr(0, 32), "Numer Wefo powinien mieć 35 znaków, ma 32."},
      {kDobry + "0", "Numer Wefo powinien mieć 35 znaków, ma 36."},
      // Right in form, but its check digits do not match its data.
      {"1234563218-20251110-010020DAFA50-C7", "Suma kontrolna numeru Wefo jest nieprawidłowa: jest C7, powinna być 44."},
      {numer("1234563218-20258810-010020DAFA50"), "Data w numerze Wefo jest nieprawidłowa: 20258810."},
      {numer("1234563218-20250229-010020DAFA50"), "Data w numerze Wefo jest nieprawidłowa: 20250229."},
      {numer("123456321-820251110-010020DAFA50"), "Znak 10 numeru Wefo jest nieprawidłowy."},
      {numer("1234563218-20251110-010020DAFA5G"), "Znak 32 numeru Wefo jest nieprawidłowy."},
      // The system writes hexadecimal digits in capitals only.
      {numer("1234563218-20251110-010020dafa50"), "Znak 27 numeru Wefo jest nieprawidłowy."},
      {numer("12345632I8-20251110-010020DAFA50"), "Znak 9 numeru Wefo jest nieprawidłowy."},
      {kDobry.substr(0, 33) + "4G", "Znak 35 numeru Wefo jest nieprawidłowy."},
      {numer("1234563218_20251110-010020DAFA50"), "Znak 11 numeru Wefo jest nieprawidłowy."},
  };
  for (const auto& c : p) {
    SCOPED_TRACE(c.numer);
    EXPECT_EQ(Wefo::bladNumeru(c.numer), c.blad);
    EXPECT_EQ(Wefo::poprawnyNumerWefo(c.numer), std::string(c.blad).empty());
    EXPECT_EQ(WywolajFunkcje("WEFO").obiekt()->wyslij("poprawnyNumerWefo", std::vector<Wartosc>{Wartosc(c.numer)}),
              Wartosc(std::string(c.blad).empty()));
  }
}

TEST(NumerWefo, SamotestKlasyTestowej) {
  ObiektPtr t = KlasaONazwie("WefoXUnit").nowy();
  EXPECT_EQ(t->wyslij("poprawnyNumerWefo"), Wartosc(true));
}

TEST(NumerWefo, SprzedazIZakupWedlugNipuWystawcy) {
  struct Przypadek {
    std::string numer, nip;
    bool sprzedaz, zakup;
  };
  const std::vector<Przypadek> p = {
      {kDobry, "1234563218", true, false},
      {kDobry, " 123-456-32-18 ", true, false},
      {kDobry, "PL1234563218", true, false},
      {"  " + kDobry, "1234563218", true, false},
      {kDobry, "5260250995", false, true},
      {"1234563218-20251110-010020DAFA50-C7", "1234563218", false, false},
      {"", "1234563218", false, false},
  };
  for (const auto& c : p) {
    SCOPED_TRACE(c.numer + " / " + c.nip);
    EXPECT_EQ(Wefo::naPodstawieNumeruStwierdzamZeJestToSprzedaz(c.numer, c.nip), c.sprzedaz);
    EXPECT_EQ(Wefo::naPodstawieNumeruStwierdzamZeJestToZakup(c.numer, c.nip), c.zakup);
  }
}

TEST(NumerWefo, NazwaPlikuPobranejFaktury) {
  struct Przypadek {
    std::string sciezka;
    bool wynik;
    const char *nazwa, *data;
  };
  const std::vector<Przypadek> p = {
      {"/dane/2025/Wefo/1234563218-20251110-010020DAFA50-44.xml", true, "1234563218-20251110-010020DAFA50-44", "20251110"},
      {"C:\\Pobrane\\1234563218-20251110-010020DAFA50-44.XML", true, "1234563218-20251110-010020DAFA50-44", "20251110"},
      // Looser than the number check: the rest is any eight token characters.
      {"1234563218-20251110-ABCDEFGH.xml", true, "1234563218-20251110-ABCDEFGH", "20251110"},
      {"1234563218-20251110-010020DAFA50-44.xml.zip", false, "", ""},
      {"1234563218-20251310-010020DAFA50-44.xml", false, "", ""},
      {"1234563218-20251110-ABCDEFG.xml", false, "", ""},
      {"1234563218-20251110-ABCD_EFGH.xml", false, "", ""},
      {"123456321-20251110-ABCDEFGH.xml", false, "", ""},
      {"1234563218-20251110.xml", false, "", ""},
      {"1234563218-20251110-ABCDEFGH", false, "", ""},
      {"", false, "", ""},
  };
  for (const auto& c : p) {
    SCOPED_TRACE(c.sciezka);
    std::string nazwa = "x", data = "x";
    EXPECT_EQ(Wefo::parsujNazwePliku(c.sciezka, nazwa, data), c.wynik);
    EXPECT_EQ(nazwa, c.nazwa);
    EXPECT_EQ(data, c.data);
  }
  EXPECT_TRUE(Wefo::IsWefoToken(""));
  EXPECT_FALSE(Wefo::IsWefoToken("AB CD"));
  EXPECT_FALSE(Wefo::IsWefoToken("AB_CD"));
}

class PlikNumeru : public FirmaWefo {};

TEST_P(PlikNumeru, NazwaZNumeruZostajeWFolderzeWefo) {
  EXPECT_EQ(Wefo::plikNumeru(" " + kDobry), Host().KatalogDanych() / "Wefo" / (kDobry + ".xml"));
  EXPECT_EQ(KomunikatBledu([] { Wefo::plikNumeru("../../etc/passwd"); }), "Nieprawidłowy numer Wefo: \"../../etc/passwd\".");
}

// The module knows the company as the year's settings have it, again after
// its row is saved: the sale side of a number follows the NIP stored now.
TEST_P(PlikNumeru, FirmaWedlugUstawienRoku) {
  const struct {
    const char* nip;
    bool ryczalt, vat, sprzedaz;
  } przypadki[] = {{"5260250995", false, true, false}, {"123-456-32-18", true, false, true}, {"", false, false, false}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nip);
    rokFirmy(2024, {{"NIP", Wartosc(p.nip)}, {"RYCZALT", Wartosc(p.ryczalt)}, {"VAT", Wartosc(p.vat)}});
    const DaneFirmyWefo d = DaneFirmyDlaWefo();
    EXPECT_EQ(AllTrim(d.nip), p.nip);
    EXPECT_EQ(d.ryczalt, p.ryczalt);
    EXPECT_EQ(d.podatnikVat, p.vat);
    EXPECT_EQ(Wefo::naPodstawieNumeruStwierdzamZeJestToSprzedaz(kDobry), p.sprzedaz);
  }
}
NA_MAGAZYNIE_SQL(PlikNumeru);
}  // namespace

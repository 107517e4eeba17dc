// The form registry: the schema by date, system code or namespace, the
// system codes of a year, reading invoice documents, and the files named by
// an invoice hash.
#include <gtest/gtest.h>

#include <fstream>

#include "FirmaWefo.h"
#include "wefo/Wefo.h"

namespace {
std::string klasa(const SchematWefo* s) { return s ? s->klasa : "(brak)"; }

class Formularze : public FirmaWefo {};

TEST_P(Formularze, SchematWedlugDatyKoduINamespace) {
  struct Przypadek {
    const char* kod;
    const char* kodSystemowy;
    Data data;
    const char* ns;
    const char* wynik;
  };
  const std::vector<Przypadek> p = {
      {"FA", "", Data(2026, 1, 31), "", "FA_VAT_2"},
      {"FA", "", Data(2026, 2, 1), "", "FA_VAT_3"},
      {"FA", "", Data(2023, 9, 1), "", "FA_VAT_2"},
      {"FA", "", Data(2023, 8, 31), "", "(brak)"},
      {"e-Faktura", "", Data(2026, 2, 1), "", "FA_VAT_3"},
      {"  FA ", "", Data(2026, 1, 31), "", "FA_VAT_2"},
      {"FA", "FA (1)", Data(2030, 1, 1), "", "FA_VAT_1"},
      {"FA", "FA (2)", Data(2030, 1, 1), "", "FA_VAT_2"},
      {"FA", "FA (9)", Data(2026, 2, 1), "", "(brak)"},
      {"FA", "", Data(2020, 1, 1), "http://crd.gov.pl/wzor/2023/06/29/12648/", "FA_VAT_2"},
      {"JPK", "", Data(2026, 2, 1), "", "(brak)"},
      {"", "", Data(2026, 2, 1), "", "(brak)"},
  };
  for (const auto& c : p) {
    SCOPED_TRACE(std::string(c.kod) + "|" + c.kodSystemowy + "|" + c.data.iso());
    EXPECT_EQ(klasa(Wefo::formularz(c.kod, c.kodSystemowy, c.data, c.ns)), c.wynik);
  }
  EXPECT_TRUE(dialogi_.teksty().empty());
  // Diagnostics do not change the schema of a date.
  Diagnostyka::wlacz(true);
  EXPECT_EQ(klasa(Wefo::formularz("FA", "", Data(2020, 1, 1))), "(brak)");
  EXPECT_EQ(klasa(Wefo::formularz("FA", "", Data(2026, 1, 31))), "FA_VAT_2");
  Diagnostyka::wlacz(false);
}

TEST_P(Formularze, RodzinyIKodySystemoweRoku) {
  EXPECT_EQ(Wefo::kod("e-Faktura"), "FA");
  EXPECT_EQ(Wefo::kod("FA"), "");
  EXPECT_EQ(Wefo::listaFormularzy(), std::vector<std::string>{"e-Faktura"});
  EXPECT_TRUE(Wefo::kodySystemowe("FA").empty());
  struct Przypadek {
    int rok;
    std::vector<std::string> kody;
  };
  const std::vector<Przypadek> p = {
      {2022, {"FA (3)"}}, {2023, {"FA (2)"}}, {2025, {"FA (2)"}}, {2026, {"FA (2)", "FA (3)"}}, {2027, {"FA (3)"}}};
  for (const auto& c : p) {
    Host().ustawOkres(c.rok, 1);
    EXPECT_EQ(Wefo::kodySystemowe("e-Faktura"), c.kody) << c.rok;
  }
}

TEST_P(Formularze, WczytanieFakturyIZlegoPliku) {
  auto f = Wefo::wczytajZPliku(std::filesystem::path(KS_DANE_TESTOW) / "wefo" / "faktura_fa3.xml");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->schemat->klasa, "FA_VAT_3");
  EXPECT_EQ(f->kodSystemowy, "FA (3)");
  EXPECT_EQ(f->wariantFormularza, 3);
  // Not an invoice: nothing, and nothing shown.
  EXPECT_FALSE(Wefo::wczytaj("<Inny><Naglowek/></Inny>"));
  EXPECT_TRUE(dialogi_.teksty().empty());
  std::ofstream(f_ / "zly.xml") << "<Faktura><Naglowek>";
  EXPECT_FALSE(Wefo::wczytajZPliku(f_ / "zly.xml"));
  EXPECT_EQ(dialogi_.teksty(),
            std::vector<std::string>{"Wystąpił nieoczekiwany problem w trakcie wczytywania pliku. Plik może być nieprawidłowy."});
}

TEST_P(Formularze, PlikiNazwaneSkrotemFaktury) {
  const std::string skrot = "ab+/cdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNO=";
  auto folder = Host().KatalogDanych() / "Wefo";
  EXPECT_EQ(Wefo::plikHash(skrot), folder / "ab-_cdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNO.xml");
  EXPECT_EQ(Wefo::plikPodpisuOffline(skrot), folder / "ab-_cdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNO.txt");
  // Anything but the hash of a SHA-256 names no file.
  for (std::string zly : {"../../../../etc/passwd", "", "abc", "ab..cdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNO="})
    EXPECT_EQ(KomunikatBledu([&] { Wefo::plikHash(zly); }), "Nieprawidłowy skrót faktury: \"" + zly + "\".");
}
NA_MAGAZYNIE_SQL(Formularze);
}  // namespace

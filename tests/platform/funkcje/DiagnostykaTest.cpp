#include <gtest/gtest.h>

#include <fstream>

#include "platform/Rdzen.h"
#include "support/FolderTymczasowy.h"

namespace {
struct Zbieracz {
  std::vector<std::string> linie;
  Zbieracz() {
    Diagnostyka::ustawUjscie([this](const std::string& l) { linie.push_back(l); });
  }
  ~Zbieracz() {
    Diagnostyka::ustawUjscie({});
    Diagnostyka::wlacz(false);
  }
};

void metoda() { SladMetody s("EdycjaWpisu", "ZapiszZmiany"); }

TEST(Diagnostyka, SladWejsciaIWyjsciaTylkoGdyWlaczona) {
  Zbieracz z;
  metoda();
  EXPECT_TRUE(z.linie.empty());
  Diagnostyka::wlacz(true);
  metoda();
  EXPECT_EQ(z.linie, (std::vector<std::string>{"+EdycjaWpisu:ZapiszZmiany", "-EdycjaWpisu:ZapiszZmiany"}));
}

TEST(Diagnostyka, NigdyPelnyPeselAniSekret) {
  Zbieracz z;
  Diagnostyka::wlacz(true);
  Diagnostyka::zarejestrujSekret("tajny-token-123");
  Diagnostyka::trace(Wartosc("PESEL 44051401359, token tajny-token-123, NIP 5260250995"));
  Diagnostyka::raportujBlad(BladWykonania("Błąd dla 44051401359"));
  ASSERT_EQ(z.linie.size(), 2u);
  EXPECT_EQ(z.linie[0], "PESEL 440514*****, token ***, NIP 5260250995");
  EXPECT_EQ(z.linie[1], "Błąd: Błąd dla 440514*****");
  struct {
    const char* linia;
    const char* zamaskowana;
  } przypadki[] = {
      {"PESEL 440514-01359.", "PESEL 440514-*****."},
      {"PESEL 44 05 14 01359", "PESEL 44 05 14 *****"},
      {"PESEL 440 514 013 59", "PESEL 440 514 *** **"},
      {"NIP 526-025-09-95, kwota 1 234,56", "NIP 526-025-09-95, kwota 1 234,56"},
      {"numer 123456789012", "numer 123456789012"},
      {"sesja 20261214-SO-A272386894-94DA825ED3-DD", "sesja 20261214-SO-A272386894-94DA825ED3-DD"},
      {"PESEL:44051401359", "PESEL:440514*****"},
      // Wherever a PESEL stands its digits give it away by the check digit:
      // against letters, inside a longer run of digits, in full-width digits.
      {"x44051401359y", "x440514*****y"},
      {"konto 123456789044051401359", "konto 1234567890440514*****"},
      {"ref 44051401359A", "ref 440514*****A"},
      {"PESEL ４４０５１４０１３５９.", "PESEL ４４０５１４*****."},
      {"x４４０５１４０１３５９", "x４４０５１４*****"},
      // Eleven digits glued to letters without a right check digit are an identifier.
      {"x44051401358y", "x44051401358y"},
  };
  for (const auto& p : przypadki) EXPECT_EQ(Diagnostyka::zamaskuj(p.linia), p.zamaskowana);
  // A secret the mask itself contains still ends.
  Diagnostyka::zarejestrujSekret("*");
  EXPECT_EQ(Diagnostyka::zamaskuj("a*b"), "a***b");
}

TEST(Diagnostyka, PlikLoguDopisujeLinie) {
  FolderTymczasowy f;
  PlikLogu log(f / "Raporty" / "Wefo.log");
  log.zapisz("Ksiegi : 1.0");
  log.zapisz("Function : status(44051401359)");
  IniFile dummy;  // the log is plain text, not INI: read it back raw
  std::ifstream in(f / "Raporty" / "Wefo.log");
  std::string l1, l2;
  std::getline(in, l1);
  std::getline(in, l2);
  EXPECT_EQ(l1, "Ksiegi : 1.0");
  EXPECT_EQ(l2, "Function : status(440514*****)");
}
}  // namespace

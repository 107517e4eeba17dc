// The command-line host's settings and period commands.
#include <sstream>

#include "Firma.h"
#include "host/Polecenia.h"

namespace {
struct Wynik {
  int kod;
  std::string out, err;
};
Wynik uruchom(std::vector<std::string> a) {
  std::vector<const char*> argv = {"ksiegowosc"};
  for (auto& s : a) argv.push_back(s.c_str());
  std::ostringstream out, err;
  int kod = UruchomHosta(static_cast<int>(argv.size()), argv.data(), out, err);
  return {kod, out.str(), err.str()};
}

class Polecenia : public ::testing::Test {
 protected:
  void SetUp() override {
    katalog_ = (f_ / "firma").string();
    ASSERT_EQ(uruchom({"nowa-firma", "--katalog", katalog_, "--nazwa", "Firma Żółć", "--rok", "2024"}).kod, 0);
  }
  void TearDown() override {
    ZamknijWszystkieDane();
    Zegar::przywroc();
    Host().ustawZmienna("oFirma", Wartosc());
    Host().ustawZmienna("oUstawieniaFirmy", Wartosc());
  }
  FolderTymczasowy f_;
  std::string katalog_;
  DialogiSkryptowe dialogi_;
};

TEST_F(Polecenia, UdzialSprzedazyPokazIZmien) {
  Wynik w = uruchom({"ustawienia", "zmien", "OpcjeUdzialuSprzedazyOpodatkowanej", "oWspSpVat=87", "oTyp=automatycznie",
                     "--katalog", katalog_});
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("Zapisano."), std::string::npos);
  w = uruchom({"ustawienia", "pokaz", "OpcjeUdzialuSprzedazyOpodatkowanej", "--katalog", katalog_});
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("= 87"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("= \"automatycznie\""), std::string::npos) << w.out;
  w = uruchom({"ustawienia", "zmien", "OpcjeUdzialuSprzedazyOpodatkowanej", "oWspSpVat=101", "--katalog", katalog_});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(dialogi_.ostatni(), "Udział sprzedaży opodatkowanej w sprzedaży ogółem nie może być większy niż 100%");
  EXPECT_NE(w.out.find("Nie zapisano zmian."), std::string::npos);
}

TEST_F(Polecenia, OpcjeWpisuWPliku) {
  Wynik w = uruchom({"ustawienia", "zmien", "OpcjeWpisu", "KsięgujWiele=nie", "KosztOpisZdarzeniaGospodarczego=Zakup usług",
                     "--katalog", katalog_});
  EXPECT_EQ(w.kod, 0) << w.err;
  IniFile ini(f_ / "firma" / "Ustawienia.ini");
  ini.load();
  EXPECT_EQ(ini.get("ImportowanieDokumentow", "KsięgujWiele"), "nie");
  EXPECT_EQ(ini.get("ImportowanieDokumentow", "KosztOpisZdarzeniaGospodarczego"), "Zakup usług");
  EXPECT_EQ(ini.get("ImportowanieDokumentow", "PrzychodDomyslnaKolumna"), "7");
  w = uruchom({"ustawienia", "pokaz", "OpcjeWpisu", "--katalog", katalog_});
  EXPECT_NE(w.out.find("KsięgujWiele=nie\n"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("KosztDomyslnyRejestr=5\n"), std::string::npos) << w.out;
}

TEST_F(Polecenia, NumeracjaIOkres) {
  Wynik w = uruchom({"ustawienia", "zmien", "OpcjeNumeracji", "oWlasna=tak", "Luty=5", "--katalog", katalog_});
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(Host().zmienna("TypNumeracji"), Wartosc(2));
  EXPECT_EQ(Host().zmienna("NumeracjaMiesiaca")[2], Wartosc(5));
  w = uruchom({"okres", "2024", "7", "--katalog", katalog_, "--rok", "2024"});
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Okres księgowy: Lipiec 2024\n");
  EXPECT_EQ(MiesiacKsiegowy(), 7);
  w = uruchom({"ustawienia", "pokaz", "Nieznana", "--katalog", katalog_});
  EXPECT_EQ(w.kod, 1);
  EXPECT_NE(w.err.find("Nie ma strony opcji Nieznana."), std::string::npos) << w.err;
}
}  // namespace

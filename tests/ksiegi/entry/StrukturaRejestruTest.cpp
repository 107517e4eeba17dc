// The VAT register structure: acquisitions give each month's shares, and the
// supplies (or a typed gross amount) are spread by them.
#include "Panele.h"
#include "ksiegi/entry/StrukturaRejestru.h"
#include "platform/Druki.h"
#include "platform/funkcje/dane/Katalog.h"

namespace {
// A posted document as the register builder takes it: VAT month, register,
// amounts, and whether it counts in total sales (NSP_OGOL leaves it out).
struct WierszRejestru {
  int miesiac, rejestr;
  std::vector<std::pair<const char*, const char*>> kwoty;
  bool wStrukturze = true;
};

class Struktura : public TestPaneli {
 protected:
  void SetUp() override {
    TestPaneli::SetUp();
    Host().ustawStale();
    Druki::ustawSerwis(druki_);
    // Each build of the register leaves its trace line.
    Diagnostyka::ustawUjscie([this](const std::string& l) {
      if (l.find("+EwidencjaVat:otworz") != std::string::npos) ++budowy_;
    });
    Diagnostyka::wlacz(true);
  }
  void TearDown() override {
    if (okno_s_) okno_s_->destroy();
    Diagnostyka::wlacz(false);
    Diagnostyka::ustawUjscie({});
    Druki::ustawSerwis(std::make_shared<RejestrDrukow>());
    Host().ustawZmienna("Vat_KW", Wartosc());
    TestPaneli::TearDown();
  }
  StrukturaRejestru& otworz() {
    KontekstZbioru k;
    OTWORZZBIOR("DZIENNIK");
    int n = 0;
    for (const auto& w : wiersze_) {
      RECAPPEND();
      FieldPut("NUMER_DOK", "D " + std::to_string(++n));
      FieldPut("DATA", Data(2024, w.miesiac, 10));
      FieldPut("MIES_KS", w.miesiac);
      FieldPut("MIES_VAT", w.miesiac);
      FieldPut("ROK_VAT", 2024);
      FieldPut("REJESTR", w.rejestr);
      FieldPut("NSP_OGOL", !w.wStrukturze);
      for (auto& [pole, kwota] : w.kwoty) FieldPut(pole, L(kwota));
      RECUNLOCK();
    }
    DbCommit();
    ZamknijZbior();
    okno_s_ = StrukturaRejestru::nowa();
    return *okno_s_;
  }
  Liczba komorka(int m, int r, int k) { return okno_s_->Tabela[m][r][k].liczbaLub(-1); }
  std::string suma(int m, int i) { return okno_s_->Wartosc_[m][i].liczbaLub(-1).zaokraglij(2).format(2); }

  std::vector<WierszRejestru> wiersze_;
  std::shared_ptr<StrukturaRejestru> okno_s_;
  std::shared_ptr<RejestrDrukow> druki_ = std::make_shared<RejestrDrukow>();
  int budowy_ = 0;
};

TEST_F(Struktura, DostawyRozkladaneWgUdzialowNabyc) {
  wiersze_ = {{3, 2, {{"NETTO22", "81.30"}, {"VAT22", "18.70"}}},
              {3, 5, {{"NETTO07", "277.78"}, {"VAT07", "22.22"}}},
              {3, 1, {{"NETTO22", "813.01"}, {"VAT22", "186.99"}}},
              {4, 1, {{"NETTO22", "500"}, {"VAT22", "115"}}}};
  auto& s = otworz();
  EXPECT_EQ(komorka(3, 1, 3), L("100"));
  EXPECT_EQ(komorka(3, 2, 5), L("277.78"));
  EXPECT_EQ(komorka(3, 3, 3), L("18.70"));
  EXPECT_EQ(komorka(3, 4, 3), L("25"));
  EXPECT_EQ(komorka(3, 4, 5), L("75"));
  EXPECT_EQ(komorka(3, 5, 3), L("250"));
  EXPECT_EQ(komorka(3, 5, 5), L("750"));
  // VAT from the gross by the rate, the net as the rest: 250 x 23 / 123, 750 x 8 / 108.
  EXPECT_EQ(komorka(3, 7, 3).zaokraglij(2), L("46.75"));
  EXPECT_EQ(komorka(3, 6, 5).zaokraglij(2), L("694.44"));
  EXPECT_EQ(suma(3, 1), "1000,00");
  EXPECT_EQ(suma(3, 3), "102,30");
  EXPECT_EQ(suma(3, 2), "897,70");
  // April had sales but no acquisitions: nothing to spread by.
  EXPECT_EQ(komorka(4, 4, 3), L("0"));
  EXPECT_EQ(suma(4, 1), "0,00");
  // Columns without VAT show blank VAT cells.
  EXPECT_EQ(s.Tabela[3][3][7].tekstLub("x"), "");
  EXPECT_EQ(s.Tabela[3][7][8].tekstLub("x"), "");
  EXPECT_EQ(s.Tabela[3][1][1].tekstLub(""), "            Brutto");
  // It opens on the month of the accounting period.
  EXPECT_EQ(s.Miesiac, 3);
  EXPECT_EQ(s.title(), "Struktura rejestru na miesiąc marzec");
}

TEST_F(Struktura, LiczaSieTylkoWierszeStrukturyIZnaneRejestry) {
  wiersze_ = {{2, 3, {{"NETTO0", "100"}}},
              {2, 0, {{"NETTO0", "500"}}},
              {2, 8, {{"NETTO0", "500"}}},
              {2, 2, {{"NETTOZWOL", "500"}}, false},
              {2, 1, {{"NETTO22", "-100"}, {"VAT22", "-23"}}}};
  otworz();
  EXPECT_EQ(komorka(2, 1, 7), L("100"));
  EXPECT_EQ(komorka(2, 1, 8), L("0"));
  EXPECT_EQ(komorka(2, 4, 7), L("100"));
  EXPECT_EQ(komorka(2, 5, 7), L("-123"));  // a correction reduces the supplies
  EXPECT_EQ(komorka(2, 6, 7), L("-123"));  // no VAT in the 0 % column
}

TEST_F(Struktura, KwartalyRozliczaneKwartalnieLiczaSieWPierwszymMiesiacu) {
  Host().ustawZmienna("Vat_KW", Wartosc::tablica({true, true, false, false}));
  wiersze_ = {{4, 2, {{"NETTO0", "10"}}}, {5, 2, {{"NETTO0", "20"}}}, {6, 2, {{"NETTOZWOL", "30"}}}};
  auto& s = otworz();
  EXPECT_EQ(komorka(4, 1, 7), L("30"));
  EXPECT_EQ(komorka(4, 1, 8), L("30"));
  EXPECT_EQ(komorka(5, 1, 7), L("0"));
  EXPECT_EQ(komorka(6, 1, 8), L("0"));
  // The bar: two quarters, then July to December.
  std::vector<std::string> napisy;
  for (auto& b : s.Ramka_->childList()) napisy.push_back(b->napis());
  EXPECT_EQ(napisy, (std::vector<std::string>{"Kwartał I", "Kwartał II", "Lipiec", "Sierpień", "Wrzesień", "Październik",
                                              "Listopad", "Grudzień"}));
  // Eight buttons wide enough for "Październik", centred in the window.
  EXPECT_EQ(s.Ramka_->currentSize().szer, 574);
  EXPECT_EQ(s.Ramka_->pozycja().x, (870 - 574) / 2);
  EXPECT_EQ(s.title(), "Struktura rejestru na pierwszy kwartał");
  s_.nacisnij(*s.Przycisk_[4]);
  EXPECT_EQ(s.Miesiac, 4);
  EXPECT_EQ(s.title(), "Struktura rejestru na drugi kwartał");
  EXPECT_EQ(s.Przegladarka_->komorka(1, 6), Wartosc(L("30")));
  s_.nacisnij(*s.Przycisk_[8]);
  EXPECT_EQ(s.title(), "Struktura rejestru na miesiąc sierpień");
}

TEST_F(Struktura, WpisanaKwotaBruttoRozkladanaWKazdymMiesiacuZNabyciami) {
  wiersze_ = {{3, 2, {{"NETTO22", "81.30"}, {"VAT22", "18.70"}}}, {3, 2, {{"NETTO0", "300"}}}, {3, 1, {{"NETTO22", "50"}}}};
  auto& s = otworz();
  s_.nacisnij(*s.Przycisk_[15]);
  ASSERT_TRUE(s.oknoBrutto);
  s_.wpisz(*s.poleBrutto, "2000");
  s_.nacisnij(*ZnajdzKontrolke(*s.oknoBrutto, "OK"));
  EXPECT_EQ(budowy_, 2);
  EXPECT_EQ(suma(3, 1), "2000,00");
  EXPECT_EQ(suma(5, 1), "0,00");
  EXPECT_EQ(komorka(3, 5, 3), L("500"));
  // Net by the gross multiplier, VAT as the rest.
  EXPECT_EQ(komorka(3, 6, 3).zaokraglij(2), L("406.50"));
  EXPECT_EQ(komorka(3, 6, 7), L("1500"));
  EXPECT_EQ(s.Tabela[3][7][7].tekstLub("x"), "");
  // Cancel leaves the figures; zero is the same as spreading the registers.
  s.wedlugbrutto();
  s_.nacisnij(*ZnajdzKontrolke(*s.oknoBrutto, "Anuluj"));
  EXPECT_EQ(suma(3, 1), "2000,00");
  s.obliczenia(L("0"));
  EXPECT_EQ(suma(3, 1), "50,00");
  s.wybierz(3);
  s_.nacisnij(*s.Przycisk_[14]);
  ASSERT_EQ(druki_->zadania.size(), 1u);
  const auto& z = druki_->zadania[0];
  EXPECT_EQ(z.formularz, "DrukujStrukture");
  EXPECT_EQ(z.dane[0], Wartosc(3));
  EXPECT_EQ(z.dane[2][3][1].liczbaLub(-1).zaokraglij(2).format(2), "50,00");
}

TEST_F(Struktura, ObszarIRekordWywolujacegoZostajaBezZmian) {
  RECAPPEND();
  RECUNLOCK();
  DbGoto(1);
  int obszar = WybranyObszar();
  wiersze_ = {{1, 2, {{"NETTO0", "1"}}}};
  otworz();
  EXPECT_EQ(WybranyObszar(), obszar);
  EXPECT_EQ(RecNo(), 1);
  EXPECT_EQ(AliasObszaru(), "WPISYT");
}
}  // namespace

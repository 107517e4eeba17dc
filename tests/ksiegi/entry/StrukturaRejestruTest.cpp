// The VAT register structure: acquisitions give each month's shares, and the
// supplies (or a typed gross amount) are spread by them.
#include "Panele.h"
#include "ksiegi/entry/StrukturaRejestru.h"
#include "platform/funkcje/dane/Katalog.h"

namespace {
// A VAT register row as the builder leaves it: VAT month, register, amounts,
// and whether the row's account counts in the structure.
struct WierszRejestru {
  int miesiac, rejestr;
  std::vector<std::pair<const char*, const char*>> kwoty;
  bool wStrukturze = true;
};

std::vector<PoleTabeli> polaRejestru() {
  std::vector<PoleTabeli> p = {{"MIES_VAT", 'N', 2, 0}, {"REJESTR", 'N', 2, 0}, {"STRUKT", 'L', 1, 0}};
  for (const char* n : {"NETTO22", "VAT22", "NETTO12", "VAT12", "NETTO07", "VAT07", "NETTO03", "VAT03", "NETTO0", "NETTOZWOL",
                        "NETTO81", "VAT81", "NETTO82", "VAT82", "NETTO83", "VAT83", "NETTO84", "VAT84"})
    p.push_back({n, 'N', 15, 2});
  return p;
}

class Struktura : public TestPaneli {
 protected:
  void SetUp() override {
    TestPaneli::SetUp();
    Host().ustawStale();
    UslugiStruktury::otworzRejestr = [this] {
      OTWORZZBIOR("EWIDVAT");
      for (const auto& w : wiersze_) {
        RECAPPEND();
        FieldPut("MIES_VAT", w.miesiac);
        FieldPut("REJESTR", w.rejestr);
        FieldPut("STRUKT", w.wStrukturze);
        for (auto& [pole, kwota] : w.kwoty) FieldPut(pole, L(kwota));
        RECUNLOCK();
      }
      DbGoTop();
      ++budowy_;
      return WybranyObszar();
    };
    UslugiStruktury::wStrukturze = [] { return FieldGet("STRUKT").logicznaLub(false); };
    UslugiStruktury::drukujStrukture = [this](int m, const Wartosc&, const Wartosc& w) {
      wydruk_ = std::to_string(m) + ": " + w[static_cast<size_t>(m)][1].liczbaLub(0).format(2);
    };
  }
  void TearDown() override {
    if (okno_s_) okno_s_->destroy();
    UslugiStruktury::przywrocDomyslne();
    Host().ustawZmienna("Vat_KW", Wartosc());
    TestPaneli::TearDown();
  }
  StrukturaRejestru& otworz() {
    okno_s_ = StrukturaRejestru::nowa();
    return *okno_s_;
  }
  Liczba komorka(int m, int r, int k) { return okno_s_->Tabela[m][r][k].liczbaLub(-1); }
  std::string suma(int m, int i) { return okno_s_->Wartosc_[m][i].liczbaLub(-1).zaokraglij(2).format(2); }

  RejestracjaTabeli tabela_{{"EWIDVAT", ZakresTabeli::Robocza, polaRejestru(), {}}};
  std::vector<WierszRejestru> wiersze_;
  std::shared_ptr<StrukturaRejestru> okno_s_;
  int budowy_ = 0;
  std::string wydruk_;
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
  EXPECT_EQ(s.Miesiac, 1);
  EXPECT_EQ(s.title(), "Struktura rejestru na miesiąc styczeń");
}

TEST_F(Struktura, LiczaSieTylkoWierszeStrukturyIZnaneRejestry) {
  wiersze_ = {{2, 3, {{"NETTO0", "100"}}},
              {2, 0, {{"NETTO0", "500"}}},
              {2, 8, {{"NETTO0", "500"}}},
              {2, 2, {{"NETTOZWOL", "500"}}, false},
              {0, 2, {{"NETTO0", "40"}}},
              {13, 4, {{"NETTOZWOL", "60"}}},
              {2, 1, {{"NETTO22", "-100"}, {"VAT22", "-23"}}}};
  otworz();
  EXPECT_EQ(komorka(2, 1, 7), L("100"));
  EXPECT_EQ(komorka(2, 1, 8), L("0"));
  EXPECT_EQ(komorka(2, 4, 7), L("100"));
  EXPECT_EQ(komorka(2, 5, 7), L("-123"));  // a correction reduces the supplies
  EXPECT_EQ(komorka(2, 6, 7), L("-123"));  // no VAT in the 0 % column
  EXPECT_EQ(komorka(1, 1, 7), L("40"));
  EXPECT_EQ(komorka(12, 1, 8), L("60"));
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
  EXPECT_EQ(s.Ramka_->currentSize().szer, 510);
  EXPECT_EQ(s.Ramka_->pozycja().x, (790 - 510) / 2);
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
  EXPECT_EQ(wydruk_, "3: 50,00");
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

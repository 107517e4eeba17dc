// The VAT settings panel: which fields show for the document's sides, the
// date rules between its fields, its getters and its one question.
#include "Panele.h"
#include "ksiegi/entry/PoleStawekVAT.h"
#include "ksiegi/entry/PoleUstawienVat.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/vuvaroza/TypyTransakcji.h"

namespace {
class Ustawienia : public TestPaneli {
 protected:
  void TearDown() override {
    Host().ustawZmienna("oFirma", Wartosc());
    Host().ustawZmienna("oUstawieniaFirmy", Wartosc());
    TestPaneli::TearDown();
  }
  PoleUstawienVat& panel() {
    p_ = Nowy<PoleUstawienVat>(obszar(), Punkt{395, 90}, Rozmiar{390, 112});
    p_->bMiesiacKsiegowy = UtworzBlok([](Argumenty) { return Wartosc(3); });
    p_->bRodzajRejestru = UtworzBlok([this](Argumenty) { return Wartosc(rodzaj_); });
    p_->bZlyDlug = UtworzBlok([this](Argumenty) { return Wartosc(zlyDlug_); });
    p_->create();
    return *p_;
  }
  void strony(bool s, bool z) {
    p_->lSprzedaz = s;
    p_->lZakup = z;
    p_->ustawWidocznosc();
  }
  // "w" shown and enabled, "p" shown but disabled, "-" hidden.
  static char stan(const Kontrolka& k) { return !k.isVisible() ? '-' : k.isEnabled() ? 'w' : 'p'; }
  std::string stany() {
    auto& p = *p_;
    std::string s;
    for (Kontrolka* k : std::initializer_list<Kontrolka*>{
             p.oDataSprzedazy.get(), p.oDataObowiazkuPodatkowego.get(), p.oMiesiacZaliczeniaDoVatDostawy.get(),
             p.oDataZlyDlug.get(), p.oDataOtrzymania.get(), p.oMiesiacZaliczeniaDoVatOtrzymania.get(), p.oOdliczenieVAT.get(),
             p.oNieZaliczajDoKup.get()})
      s += stan(*k);
    s += ' ';
    s += p.oOdliczenieWspolczynnikVATNapis->isVisible() ? 'T' : '-';
    s += p.oBrakOdliczeniaWspolcznnikVATNapis->isVisible() ? 'Z' : '-';
    return s;
  }
  std::shared_ptr<PoleUstawienVat> p_;
  int rodzaj_ = 1;
  bool zlyDlug_ = false;
};

struct PrzypadekWidocznosci {
  bool sprzedaz, zakup, zly;
  int rodzaj;
  const char* stany;
};

TEST_F(Ustawienia, StronyDecydujaCoWidacIDostepne) {
  // sale, tax point, sales month, bad debt, receipt, purchase month, deduction, no-KUP; notes
  const PrzypadekWidocznosci przypadki[] = {
      {true, true, false, 2, "www-wwww --"},   {true, false, false, 1, "www----- --"}, {true, false, true, 1, "wwww---- --"},
      {false, true, false, 3, "----wwww T-"},  {false, true, false, 4, "----wwww -Z"}, {false, false, true, 1, "-------- --"},
      {true, true, true, 2, "wwwwwwww --"},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.stany);
    panel();
    rodzaj_ = c.rodzaj;
    zlyDlug_ = c.zly;
    strony(c.sprzedaz, c.zakup);
    EXPECT_EQ(stany(), c.stany);
    p_->destroy();
  }
}

TEST_F(Ustawienia, UkladJestPrzebudowanyTylkoGdyZmieniajaSieStrony) {
  auto& p = panel();
  strony(true, false);
  EXPECT_EQ(p.oOdliczenieVAT->pozycja().y, 0);
  p.oDataSprzedazy->setPos({1, 1});
  strony(true, false);
  EXPECT_EQ(p.oDataSprzedazy->pozycja(), (Punkt{1, 1}));
  strony(false, true);
  EXPECT_EQ(p.oDataOtrzymania->pozycja(), (Punkt{95, 90}));
  EXPECT_EQ(p.oMiesiacZaliczeniaDoVatOtrzymania->pozycja(), (Punkt{110, 60}));
  EXPECT_EQ(p.oOdliczenieVAT->pozycja(), (Punkt{95, 30}));
}

TEST_F(Ustawienia, WylaczenieStronyZakupuZerujeOdliczenie) {
  auto& p = panel();
  strony(true, true);
  s_.wpisz(*p.oOdliczenieVAT, "60");
  s_.zaznacz(*p.oNieZaliczajDoKup);
  strony(true, false);
  EXPECT_EQ(p.oOdliczenieVAT->PobierzDana().liczbaLub(0), L("100"));
  EXPECT_FALSE(p.oNieZaliczajDoKup->PobierzDana().logicznaLub(true));
}

TEST_F(Ustawienia, OdczytyOdpowiadajaTylkoDlaStronWMocy) {
  auto& p = panel();
  EXPECT_EQ(p.pobierzDateZaliczeniaDoVatSprzedazy(), Data(2024, 3, 1));
  p.ustawDana(Wartosc(Data(2024, 5, 17)));
  strony(false, true);
  EXPECT_TRUE(p.pobierzDateSprzedazy().pusta());
  EXPECT_EQ(p.pobierzMiesiacDostawy(), 0);
  EXPECT_EQ(p.pobierzDateZaliczeniaDoVatSprzedazy(), Data(2024, 5, 1));
  EXPECT_EQ(p.pobierzDateOtrzymania(), Data(2024, 5, 17));
  strony(true, true);
  p.ustawDateZaliczeniaDoVatZakupow(Data(2024, 6, 1));
  EXPECT_EQ(p.pobierzMiesiac(), 6);
  p.ustawDateZaliczeniaDoVatZakupow(Data());
  EXPECT_EQ(p.pobierzMiesiac(), 5);
  EXPECT_EQ(p.pobierzRok(), 2024);
  // The bad-debt date belongs to the sales register with the bad-debt marking only.
  rodzaj_ = 2;
  zlyDlug_ = true;
  p.ustawDateDoZlegoDlugu(Data(2024, 1, 31));
  EXPECT_TRUE(p.pobierzDateDoZlegoDlugu().pusta());
  rodzaj_ = 1;
  EXPECT_TRUE(p.pobierzDateDoZlegoDlugu().pusta());
  p.ustawDateDoZlegoDlugu(Data(2024, 1, 31));
  EXPECT_EQ(p.pobierzDateDoZlegoDlugu(), Data(2024, 1, 31));
}

TEST_F(Ustawienia, DatyPrzechodzaJednaWDrugaAWierszeStawekZaNimi) {
  auto& p = panel();
  auto stawki = Nowy<PoleStawekVAT>(obszar(), Punkt{0, 0}, Rozmiar{400, 400},
                                    UtworzBlok([&p](Argumenty) { return Wartosc(p.pobierzDateZaliczeniaDoVatSprzedazy()); }),
                                    UtworzBlok([](Argumenty) { return Wartosc("PLN"); }));
  p.oPoleStawekVAT = stawki.get();
  strony(true, true);
  s_.wpisz(*p.oDataSprzedazy, "14.02.2010");
  EXPECT_EQ(p.pobierzDateObowiazkuPodatkowego(), Data(2010, 2, 14));
  // The receipt date never follows the sale date: an invoice comes in no
  // earlier than it is issued (art. 86 ust. 10b pkt 1 ustawy o VAT).
  EXPECT_EQ(p.pobierzDateOtrzymania(), Data());
  EXPECT_EQ(p.pobierzDateZaliczeniaDoVatSprzedazy(), Data(2010, 2, 1));
  EXPECT_EQ(p.pobierzDateZaliczeniaDoVatZakupow(), Data(2010, 2, 1));
  EXPECT_EQ(stawki->PozycjaStawkiVAT().front()->Opis(), "Stawka 22%");  // the rates of 2010
  s_.wpisz(*p.oMiesiacZaliczeniaDoVatDostawy, "04.2024");
  EXPECT_EQ(p.pobierzDateZaliczeniaDoVatZakupow(), Data(2024, 4, 1));
  EXPECT_EQ(stawki->PozycjaStawkiVAT().front()->Opis(), "Stawka 23%");
  s_.wpisz(*p.oMiesiacZaliczeniaDoVatOtrzymania, "05.2024");
  EXPECT_EQ(p.pobierzDateZaliczeniaDoVatSprzedazy(), Data(2024, 4, 1));
  // A side switched off is not carried into.
  s_.wpisz(*p.oDataOtrzymania, "20.05.2024");
  strony(true, false);
  s_.wpisz(*p.oDataSprzedazy, "10.07.2024");
  EXPECT_EQ(p.oDataOtrzymania->PobierzDana().dataLub(), Data(2024, 5, 20));
  EXPECT_EQ(p.pobierzDateZaliczeniaDoVatSprzedazy(), Data(2024, 7, 1));
}

// The input VAT month by the rule of the document's kind (art. 86 ust. 10
// and 10b ustawy o VAT), as the receipt date or the output tax's month is
// typed. An invoice: never before the month it came in, the later of the two.
// An intra-Community acquisition of February: February while the invoice
// comes by 31.05 (three months from the end of the tax point's month, pkt 2
// lit. a), the month it came in after that. Imported services: February,
// whenever the invoice came (pkt 3).
TEST_F(Ustawienia, MiesiacOdliczeniaWedlugRodzajuNabycia) {
  struct Przypadek {
    const char* opis;
    int typ;
    const char *wplyw, *miesiacNaleznego;
    Data okres;
  };
  const Przypadek przypadki[] = {
      {"faktura otrzymana w marcu", TTKrajowa, "05.03.2026", "02.2026", Data(2026, 3, 1)},
      {"faktura otrzymana w lutym", TTKrajowa, "25.02.2026", "02.2026", Data(2026, 2, 1)},
      {"WNT, faktura w trzech miesiącach", TTWnt, "31.05.2026", "02.2026", Data(2026, 2, 1)},
      {"WNT, faktura po trzech miesiącach", TTWnt, "01.06.2026", "02.2026", Data(2026, 6, 1)},
      {"import usług, faktura po pół roku", TTImportUslug, "01.09.2026", "02.2026", Data(2026, 2, 1)},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.opis);
    rodzaj_ = 5;
    auto& p = panel();
    const int typ = c.typ;
    p.bTypTransakcji = UtworzBlok([typ](Argumenty) { return Wartosc(typ); });
    strony(true, true);
    // In either order: the receipt date, then the output tax's month; and the receipt date typed again.
    s_.wpisz(*p.oDataOtrzymania, c.wplyw);
    s_.wpisz(*p.oMiesiacZaliczeniaDoVatDostawy, c.miesiacNaleznego);
    EXPECT_EQ(p.pobierzDateZaliczeniaDoVatZakupow(), c.okres);
    s_.wpisz(*p.oMiesiacZaliczeniaDoVatOtrzymania, "12.2026");
    s_.wpisz(*p.oDataOtrzymania, "01.01.2027");
    s_.wpisz(*p.oDataOtrzymania, c.wplyw);
    EXPECT_EQ(p.pobierzDateZaliczeniaDoVatZakupow(), c.okres);
    p.destroy();
  }
}

struct PrzypadekWalidacji {
  Data sprzedaz, zakup;
  bool pyta;
};

TEST_F(Ustawienia, RozneMiesiaceVatPrzed2017SaKwestionowane) {
  const char* pytanie =
      "Ustawienie różnych dat miesiąca zaliczenia do VAT do ewidencji VAT zakupów oraz sprzedaży jest możliwe jedynie od "
      "stycznia 2017. Dla wcześniejszych dat należy wprowadzić oddzielne dokumenty.\r\n\r\nCzy na pewno chcesz kontynuować?";
  const PrzypadekWalidacji przypadki[] = {{Data(2017, 1, 1), Data(2016, 12, 1), true},
                                          {Data(2016, 12, 1), Data(2016, 12, 1), false},
                                          {Data(2017, 1, 1), Data(2017, 2, 1), false},
                                          // A month left empty is not one from 2017 on.
                                          {Data(), Data(2024, 3, 1), true},
                                          {Data(2024, 3, 1), Data(), true},
                                          {Data(), Data(), false}};
  auto& p = panel();
  strony(true, true);
  for (const auto& c : przypadki) {
    DialogiSkryptowe d;
    p.ustawDateZaliczeniaDoVatSprzedazy(c.sprzedaz);
    p.ustawDateZaliczeniaDoVatZakupow(c.zakup);
    if (c.pyta) d.odpowiedz(false);
    EXPECT_EQ(p.waliduj(), !c.pyta);
    EXPECT_EQ(d.teksty(), c.pyta ? std::vector<std::string>{pytanie} : std::vector<std::string>{});
  }
  DialogiSkryptowe d;
  d.odpowiedz(true);
  p.ustawDateZaliczeniaDoVatZakupow(Data(2016, 12, 1));
  EXPECT_TRUE(p.waliduj());
  strony(true, false);
  EXPECT_TRUE(p.waliduj());
}

TEST_F(Ustawienia, WylaczonyPanelZostajeWylaczonyPozaDataUlgiNaZleDlugi) {
  auto& p = panel();
  strony(true, false);
  p.disable();
  zlyDlug_ = true;
  strony(true, true);
  EXPECT_EQ(stany(), "pppwpppp --");
  p.enable();
  EXPECT_FALSE(p.oDataSprzedazy->isEnabled());
}

TEST_F(Ustawienia, UwagiOUdzialeIPoleOpodatkowanejICalkowitej) {
  // The company's share of the year and its exempt sales, as stored.
  OtworzObiektyFirmy();
  auto zapisz = [](const char* pole, const Wartosc& w) {
    const Wartosc a[] = {Wartosc(pole), w};
    return Host().obiekt("oFirma")->wyslij("zapisz", a).logicznaLub(false);
  };
  ASSERT_TRUE(zapisz("WSP_SPVAT", L("73.5")));
  ASSERT_TRUE(zapisz("SP_ZWOL", Wartosc("T")));
  auto& p = panel();
  EXPECT_EQ(p.oOdliczenieWspolczynnikVATNapis->napis(), "Odliczenie VAT związane z czynnościami opodatkowanymi 73.50 %");
  EXPECT_EQ(p.oBrakOdliczeniaWspolcznnikVATNapis->napis(), "Odliczenie VAT związane z czynnościami zwolnionymi 0.00 %");
  ASSERT_TRUE(p.oUwzgledniajWSprzedazyOgolem);
  EXPECT_TRUE(p.oUwzgledniajWSprzedazyOgolem->PobierzDana().logicznaLub(false));
  strony(true, false);
  EXPECT_TRUE(p.oUwzgledniajWSprzedazyOgolem->isVisible());
  strony(true, true);
  EXPECT_FALSE(p.oUwzgledniajWSprzedazyOgolem->isVisible());
  ASSERT_TRUE(zapisz("SP_ZWOL", Wartosc("")));
  EXPECT_FALSE(panel().oUwzgledniajWSprzedazyOgolem);
}
}  // namespace

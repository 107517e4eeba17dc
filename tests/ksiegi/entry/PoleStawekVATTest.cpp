// The VAT amounts panel and its rows, driven as the entry editor and the user drive them.
#include <fstream>

#include "Panele.h"
#include "ksiegi/entry/PoleStawekVAT.h"
#include "platform/magazyn/FunkcjeMagazynu.h"
#include "platform/runtime/Bledy.h"

namespace {
constexpr int TypOSS = TTOss;  // distance sales in the one-stop shop, kept in euro

// The panel asks its blocks for the date, type, country and currency, and these blocks read the
// fixture's fields when called. A test can therefore change typ_, kraj_ or data_ and call
// UtworzStawkiVAT() again to turn the same panel into another kind of document.
class PanelVAT : public TestPaneli {
 protected:
  void TearDown() override {
    // The panel stands in obszar() and its blocks point into this fixture, so it is let go before
    // the base class clears up.
    panel_.reset();
    TestPaneli::TearDown();
  }
  // A panel as the editor makes it: date and currency blocks, then the type and country blocks.
  PoleStawekVAT& panel(Data data = Data(2024, 3, 1), int typ = 0, std::string kraj = "", std::string waluta = "PLN",
                       Rozmiar rozm = {400, 400}) {
    data_ = data;
    typ_ = typ;
    kraj_ = std::move(kraj);
    waluta_ = std::move(waluta);
    panel_ = Nowy<PoleStawekVAT>(obszar(), Punkt{0, 0}, rozm, UtworzBlok([this](Argumenty) { return Wartosc(data_); }),
                                 UtworzBlok([this](Argumenty) { return Wartosc(waluta_); }));
    panel_->bTypTransakcji = UtworzBlok([this](Argumenty) { return Wartosc(typ_); });
    panel_->bKraj = UtworzBlok([this](Argumenty) { return Wartosc(kraj_); });
    // The block changes nothing but a counter, which lets a test tell a real rebuild from a call
    // that found nothing to do.
    panel_->bSumuj = UtworzBlok([this](Argumenty) {
      ++sumowania_;
      return Wartosc();
    });
    // The rows depend on the type and the country, so those blocks must be set before this first
    // build.
    panel_->UtworzStawkiVAT();
    // The next panel() call puts another panel into panel_, so a test has to go on with the newest
    // reference.
    return *panel_;
  }
  // Finds a row by its rate code. A missing row throws with the code in the message, so the test
  // fails there and not on a null pointer.
  PozycjaStawki& wiersz(int kod) {
    for (auto& w : panel_->PozycjaStawkiVAT())
      if (w->StawkaVAT() == kod) return *w;
    throw std::runtime_error("brak wiersza " + std::to_string(kod));
  }
  // The cast to a reference throws std::bad_cast when the row under this code is not a rate row.
  PozycjaStawkiVAT& stawka(int kod) { return dynamic_cast<PozycjaStawkiVAT&>(wiersz(kod)); }
  std::vector<std::string> opisy() {
    std::vector<std::string> w;
    for (auto& r : panel_->PozycjaStawkiVAT()) w.push_back(r->Opis());
    return w;
  }
  std::string sumy() {
    return panel_->RazemNetto().format(2) + " + " + panel_->RazemVat().format(2) + " = " + panel_->RazemBrutto().format(2);
  }

  std::shared_ptr<PoleStawekVAT> panel_;
  Data data_;
  int typ_ = 0;
  std::string kraj_, waluta_;
  int sumowania_ = 0;
};

TEST_F(PanelVAT, WierszeKrajoweToCzteryStawkiPotemKwotySpecjalne) {
  auto& p = panel();
  EXPECT_EQ(opisy(), (std::vector<std::string>{"Stawka 23%", "Stawka 8%", "Stawka 5%", "Stawka 4%", "Stawka 0%", "Zwolnione",
                                              "Bez odliczeń", "Nie podlega"}));
  std::vector<int> skroty;
  // The row with code -99 is of another type and has oBezOdliczen in place of oNetto, so its
  // shortcut has to be read through a different cast.
  for (auto& w : p.PozycjaStawkiVAT()) skroty.push_back(w->StawkaVAT() == -99
                                                           ? dynamic_cast<PozycjaStawkiVATBezOdliczen&>(*w).oBezOdliczen->skrotKlawiszowy
                                                           : dynamic_cast<PozycjaStawkiVAT&>(*w).oNetto->skrotKlawiszowy);
  EXPECT_EQ(skroty, (std::vector<int>{17, 23, 5, 589876, 589877, 589878, 589879, 589880}));
  EXPECT_EQ(p.oScrollArea->currentSize().wys, 321);
  EXPECT_FALSE(p.oPrzycisk);
  // The first build leaves every row disabled until the register kind is known.
  EXPECT_FALSE(p.wlaczony());
  // Register kind 2 also opens the row without deduction, which kind 1 keeps closed.
  p.WlaczeniePol(2);
  EXPECT_TRUE(p.wlaczony());
}

// Rate row arithmetic as the user drives it: typing into a field and leaving it, or pressing Enter.
struct PrzypadekWiersza {
  const char* pole;  // "netto", "brutto", "vat"
  const char* wpis;
  const char* netto;
  const char* vat;
  const char* brutto;
  bool ostrzezenie;
};

TEST_F(PanelVAT, WierszStawkiWyliczaPozostaleKwotyWgStawkiDokumentu) {
  // Going back from a gross, 100.03 / 1.23 = 81.3252, so the net is 81.33 and the VAT 18.70. The
  // two add up to the typed gross even where the rate applied to the rounded net would give a
  // grosz more; the warning reports that difference.
  const PrzypadekWiersza przypadki[] = {
      {"netto", "100", "100.00", "23.00", "123.00", false},
      {"brutto", "100.03", "81.33", "18.70", "100.03", true},  // 81.33 x 0.23 rounds to 18.71
      {"netto", "-100", "-100.00", "-23.00", "-123.00", false},
      {"brutto", "-123", "-100.00", "-23.00", "-123.00", false},
      {"netto", "0.05", "0.05", "0.01", "0.06", false},  // 0.0115 rounds half away from zero
      {"netto", "-0.05", "-0.05", "-0.01", "-0.06", false},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(std::string(c.pole) + " " + c.wpis);
    // A new panel for each case, so that no amount or warning is left over from the one before.
    auto& p = panel();
    p.WlaczeniePol(1);
    // The code names a slot, not a percentage: on 1 March 2024 slot 22 carries 23%, hence 23.00 on
    // a net of 100.
    auto& w = stawka(22);
    PoleLiczby& f = std::string(c.pole) == "netto" ? *w.oNetto : std::string(c.pole) == "brutto" ? *w.oBrutto : *w.oVAT;
    s_.wpisz(f, c.wpis);
    EXPECT_EQ(w.Netto(), L(c.netto));
    EXPECT_EQ(w.Vat(), L(c.vat));
    EXPECT_EQ(w.Brutto(), L(c.brutto));
    EXPECT_EQ(w.Ostrzezenie(), c.ostrzezenie);
    panel_->destroy();
  }
}

// Leaving the net field derives the VAT only when the net has changed, while Enter derives it even
// from the same net. A VAT corrected by hand to match a printed invoice thus survives tabbing
// through the row.
TEST_F(PanelVAT, RecznieWpisanyVatZostajePoTabaleEnterGoPrzelicza) {
  auto& p = panel();
  p.WlaczeniePol(1);
  auto& w = stawka(22);
  s_.wpisz(*w.oNetto, "100");
  // A typed VAT leaves the net alone and moves the gross: 100 + 22.99 = 122.99. The warning comes
  // on because 100 x 0.23 is 23.00.
  s_.wpisz(*w.oVAT, "22.99");
  EXPECT_TRUE(w.Ostrzezenie());
  EXPECT_EQ(w.Brutto(), L("122.99"));
  s_.wpisz(*w.oNetto, "100");  // unchanged: nothing derived
  EXPECT_EQ(w.Vat(), L("22.99"));
  w.oNetto->setInputFocus();
  w.oNetto->klawisz(klawisz::Enter);
  EXPECT_EQ(w.Vat(), L("23.00"));
  EXPECT_FALSE(w.Ostrzezenie());
  EXPECT_EQ(sumy(), "100,00 + 23,00 = 123,00");
}

TEST_F(PanelVAT, SumyDodajaNettoITylkoVatWierszyStawek) {
  auto& p = panel();
  p.WlaczeniePol(2);
  // Each entry is the rate code, the net and the VAT. The nets give 100 + 50 + 10 = 160, the VAT
  // 23 + 4 + 0.50 = 27.50.
  p.WpiszKwoty(std::vector<std::vector<Wartosc>>{{22, L("100"), L("23")}, {7, L("50"), L("4")}, {12, L("10"), L("0.5")}});
  EXPECT_EQ(sumy(), "160,00 + 27,50 = 187,50");
  // A second call leaves the rows it does not name as they were. The 123 joins the net total, 160
  // + 123 = 283, but its 23 of VAT is already part of that amount and stays out of the VAT total,
  // which remains 27.50.
  p.WpiszKwoty(std::vector<std::vector<Wartosc>>{{-99, L("123"), L("23")}});
  EXPECT_EQ(sumy(), "283,00 + 27,50 = 310,50");
  EXPECT_EQ(p.PobierzNetto(), L("283"));
  EXPECT_EQ(p.PobierzNetto(22), L("100"));
  // Nothing was entered under this code, and the answer is a zero amount.
  EXPECT_EQ(p.PobierzNetto(84), L("0"));
  // Zeruj() clears the totals alone; the rows keep their amounts, as the last check shows.
  p.Zeruj();
  EXPECT_EQ(sumy(), "0,00 + 0,00 = 0,00");
  EXPECT_EQ(stawka(22).Netto(), L("100"));
}

TEST_F(PanelVAT, UstawienieJednejStawkiCzysciPozostale) {
  auto& p = panel();
  p.WlaczeniePol(1);
  p.WpiszKwoty(std::vector<std::vector<Wartosc>>{{22, L("100"), L("23")}, {7, L("50"), L("4")}, {0, L("10"), Wartosc()}});
  // Setting one code clears the other rows and derives the VAT from that row's own rate, 100 x
  // 0.08 = 8.00, so the totals hold this row alone.
  p.UstawNetto(7, L("100"));
  EXPECT_EQ(stawka(7).Vat(), L("8"));
  EXPECT_EQ(stawka(22).Netto(), L("0"));
  EXPECT_EQ(stawka(22).Vat(), L("0"));
  EXPECT_EQ(sumy(), "100,00 + 8,00 = 108,00");
  // The same from the gross: 123 / 1.23 = 100, and row 7 is emptied in its turn.
  p.UstawBrutto(22, L("123"));
  EXPECT_EQ(stawka(22).Netto(), L("100"));
  EXPECT_EQ(stawka(22).Vat(), L("23"));
  EXPECT_EQ(stawka(7).Netto(), L("0"));
  EXPECT_EQ(p.PobierzBrutto(22), L("123"));
}

TEST_F(PanelVAT, WprowadzoneKwotyZachowujaVatIPomijajaWylaczoneWiersze) {
  auto& p = panel();
  p.WlaczeniePol(1);
  // Amounts handed in this way are taken as given: 22.99 is not corrected to 23.00, unlike the VAT
  // that follows a typed net.
  EXPECT_TRUE(p.WpiszKwoty(std::vector<std::vector<Wartosc>>{{22, L("100"), L("22.99")}}));
  EXPECT_EQ(stawka(22).Vat(), L("22.99"));
  EXPECT_EQ(sumy(), "100,00 + 22,99 = 122,99");
  // The sales register has no amount without deduction.
  p.WpiszKwoty(std::vector<std::vector<Wartosc>>{{-99, L("50"), L("5")}});
  EXPECT_EQ(wiersz(-99).Netto(), L("0"));
  // No register: the rows keep their amounts, and a register kind again brings them back.
  p.WlaczeniePol(0);
  EXPECT_FALSE(p.wlaczony());
  EXPECT_EQ(stawka(22).Netto(), L("100"));
  p.WlaczeniePol(3);
  EXPECT_EQ(stawka(22).Vat(), L("22.99"));
}

TEST_F(PanelVAT, RekordJestCzytanyPorownywanyIZapisywany) {
  pole("NETTO22", L("100"));
  pole("VAT22", L("22.99"));
  pole("NETTO0", L("7"));
  pole("BEZODL", L("50"));
  pole("VAT_BEZODL", L("9"));
  auto& p = panel();
  // panel() has already built these rows, so this second call must be harmless before the record
  // is read into them.
  p.UtworzStawkiVAT();
  p.WypelnijPola();
  p.Sumuj();
  p.WlaczeniePol(2);
  EXPECT_FALSE(p.SaZmiany());
  EXPECT_FALSE(stawka(22).Ostrzezenie());  // a stored VAT is shown as it is
  EXPECT_EQ(stawka(22).Brutto(), L("122.99"));
  // The setter writes the gross alone. If it derived the net or the VAT, the next check would see
  // a change.
  stawka(22).ustawBrutto(L("1"));
  EXPECT_FALSE(p.SaZmiany());  // the gross is never compared
  s_.wpisz(*stawka(0).oNetto, "8");
  EXPECT_TRUE(p.SaZmiany());
  p.ZapiszZmiany();
  EXPECT_EQ(rekord("NETTO0"), L("8"));
  EXPECT_EQ(rekord("VAT22"), L("22.99"));
  EXPECT_EQ(rekord("BEZODL"), L("50"));
  // A domestic document has no exchange rate row, so the rate is stored as zero.
  EXPECT_EQ(rekord("KURS_EUR"), L("0"));
  EXPECT_FALSE(p.SaZmiany());
}

// An amount whose row is not shown is not stored: the user cannot see or change it.
TEST_F(PanelVAT, ZapisCzysciKwotyNiepokazanychWierszy) {
  pole("NETTO81", L("40"));
  pole("VAT81", L("8.80"));
  pole("BEZODL", L("50"));
  pole("VAT_BEZODL", L("9"));
  pole("KURS_EUR", L("4.3"));
  // A French document has no row for code 81 and none without deduction, and being in euro already
  // it has no exchange rate row either. All five fields must therefore be written as zero.
  auto& p = panel(Data(2024, 3, 1), TypOSS, "FR", "EUR");
  p.WypelnijPola();
  p.ZapiszZmiany();
  for (const char* f : {"NETTO81", "VAT81", "BEZODL", "VAT_BEZODL", "KURS_EUR"}) EXPECT_EQ(rekord(f), L("0")) << f;
}

TEST_F(PanelVAT, WierszBezOdliczenOstrzegaTylkoGdyVatJestWiekszyCoDoWartosci) {
  // The sizes are compared without their signs: -100.01 against -100 warns although it is the
  // lower number, while equal amounts do not.
  struct {
    const char *kwota, *vat;
    bool ostrzezenie;
  } przypadki[] = {{"100", "100", false}, {"100", "100.01", true}, {"-100", "-23", false}, {"-100", "-100.01", true}, {"0", "5", true}};
  auto& p = panel();
  p.WlaczeniePol(2);
  auto& w = dynamic_cast<PozycjaStawkiVATBezOdliczen&>(wiersz(-99));
  for (const auto& c : przypadki) {
    SCOPED_TRACE(std::string(c.kwota) + " / " + c.vat);
    s_.wpisz(*w.oBezOdliczen, c.kwota);
    s_.wpisz(*w.oWTymVAT, c.vat);
    EXPECT_EQ(w.Ostrzezenie(), c.ostrzezenie);
    EXPECT_TRUE(w.Wypelnione());
  }
  EXPECT_EQ(w.FieldNetto(), "BEZODL");
  // The row names no VAT field, although the VAT_BEZODL field of the record belongs to it.
  EXPECT_EQ(w.FieldVat(), "");
  // This holds the last case, 0 and 5, and must bring it back after the row has been overwritten
  // with other amounts.
  Wartosc d = w.PobierzDana();
  w.UstawDana(Wartosc::tablica({L("1"), L("2"), L("1")}));
  w.UstawDana(d);
  EXPECT_EQ(w.Netto(), L("0"));
  EXPECT_EQ(w.Vat(), L("5"));
}

// A register that takes no amount without deduction neither adds it up nor stores it.
TEST_F(PanelVAT, KwotaBezOdliczenLiczySieTylkoWRejestrachZakupu) {
  auto& p = panel();
  p.WlaczeniePol(2);
  p.WpiszKwoty(std::vector<std::vector<Wartosc>>{{-99, L("123"), L("23")}, {22, L("100"), L("23")}});
  EXPECT_EQ(sumy(), "223,00 + 23,00 = 246,00");
  for (int rodzaj : {1, 0}) {
    SCOPED_TRACE(rodzaj);
    p.WlaczeniePol(rodzaj);
    p.Sumuj();
    EXPECT_FALSE(wiersz(-99).wlaczona());
    EXPECT_EQ(sumy(), "100,00 + 23,00 = 123,00");
    p.ZapiszZmiany();
    EXPECT_EQ(rekord("BEZODL"), L("0"));
    EXPECT_EQ(rekord("VAT_BEZODL"), L("0"));
    // Clearing the amount without deduction must not touch the ordinary rate rows.
    EXPECT_EQ(rekord("NETTO22"), L("100"));
  }
  // The row kept its 123 while it was switched off; only the totals and the record were without
  // it. Kind 4 counts it again, and WlaczeniePol() refreshes the totals without a separate
  // Sumuj().
  p.WlaczeniePol(4);
  EXPECT_EQ(sumy(), "223,00 + 23,00 = 246,00");
  p.ZapiszZmiany();
  EXPECT_EQ(rekord("BEZODL"), L("123"));
}

struct PrzypadekZagraniczny {
  const char* kraj;
  const char* waluta;
  std::vector<std::string> opisy;
};

TEST_F(PanelVAT, DokumentyWWalucieDajaStawkiPanstwaKontrahenta) {
  // The exchange rate row depends on the currency alone: it is there for PLN and USD, even with no
  // country, and absent for EUR. A missing or unknown country gives one message row in place of
  // the rates, and the blank after XX is trimmed.
  const PrzypadekZagraniczny przypadki[] = {
      {"FR", "PLN", {"Stawka 20%", "Stawka 10%", "Stawka 5,5%", "Stawka 2,1%", "Stawka 0%", "Zwolnione", "Kurs EUR/PLN"}},
      {"FR", "EUR", {"Stawka 20%", "Stawka 10%", "Stawka 5,5%", "Stawka 2,1%", "Stawka 0%", "Zwolnione"}},
      {"DE", "PLN", {"Stawka 19%", "Stawka 7%", "Stawka 0%", "Zwolnione", "Kurs EUR/PLN"}},
      {"DE", "USD", {"Stawka 19%", "Stawka 7%", "Stawka 0%", "Zwolnione", "Kurs EUR/USD"}},
      {"", "PLN", {"Brak kraju w danych kontrahenta", "Kurs EUR/PLN"}},
      {"XX ", "EUR", {"Nierozpoznany kraj dla wybranej transakcji XX"}},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(std::string(c.kraj) + " " + c.waluta);
    panel(Data(2024, 3, 1), TypOSS, c.kraj, c.waluta);
    EXPECT_EQ(opisy(), c.opisy);
    panel_->destroy();
  }
  // The country's rates go to slots 22, 7, 12, 3 in turn, with the country's rate fixed.
  panel(Data(2024, 3, 1), TypOSS, "FR", "EUR");
  // Slot 7 holds the second French rate, 10%. Its field name is padded to two digits, unlike
  // NETTO0 of the zero rate.
  EXPECT_EQ(stawka(7).FieldNetto(), "NETTO07");
  EXPECT_EQ(stawka(7).stawka(), L("0.1"));
  EXPECT_EQ(stawka(12).FieldVat(), "VAT12");
  auto& brak = wiersz(0);
  EXPECT_EQ(brak.Opis(), "Stawka 0%");
}

TEST_F(PanelVAT, WierszBrakuKrajuJestBierny) {
  panel(Data(2024, 3, 1), TypOSS, "", "EUR");
  auto& w = *panel_->PozycjaStawkiVAT().front();
  w.ustawNetto(L("250"));
  w.UstawDana(Wartosc::tablica({L("1"), L("2"), L("3")}));
  EXPECT_EQ(w.Netto(), L("0"));
  EXPECT_FALSE(w.SaZmiany(RekordObszaru(WybranyObszar())));
  EXPECT_TRUE(w.Wypelnione());
  EXPECT_TRUE(panel_->Wypelnione());
  pole("NETTO0", L("5"));
  // The row's own save writes nothing, so the stored 5 stays.
  w.ZapiszZmiany(RekordObszaru(WybranyObszar()));
  EXPECT_EQ(rekord("NETTO0"), L("5"));
}

// A state listing more rates than there are slots: the extra rates have no row.
TEST_F(PanelVAT, PiataStawkaPanstwaNieMaWiersza) {
  auto plik = f_ / "stawki.csv";
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // loaded. Five rates meet four slots, and the 1% is the one left out.
  std::ofstream(plik) << "XA;Testowo;2020-01-01;25;12;6;3;1\n";
  StawkiVAT::wczytajStawkiUE(plik);
  panel(Data(2024, 3, 1), TypOSS, "XA", "EUR");
  auto o = opisy();
  // The loaded table is shared by the whole program, so the usual one is put back as soon as the
  // descriptions are taken.
  StawkiVAT::wczytajStawkiUE(StawkiVAT::plikStawekUE());
  EXPECT_EQ(o, (std::vector<std::string>{"Stawka 25%", "Stawka 12%", "Stawka 6%", "Stawka 3%", "Stawka 0%", "Zwolnione"}));
}

TEST_F(PanelVAT, PrzebudowaPrzenosiKwotyWgKodu) {
  auto& p = panel(Data(2011, 3, 1));
  ASSERT_TRUE(p.oPrzycisk);
  EXPECT_EQ(p.PozycjaStawkiVAT().size(), 12u);  // the transitional rates are shown
  p.WlaczeniePol(1);
  s_.wpisz(*stawka(22).oNetto, "100");
  int przed = sumowania_;
  p.UtworzStawkiVAT();  // nothing changed: rows, amounts and state stay
  EXPECT_EQ(sumowania_, przed);
  // The button hides the transitional rates, leaving 8 rows of 12. The rows are made anew, and the
  // amounts and the enabled state are carried over by code.
  s_.nacisnij(*p.oPrzycisk);
  EXPECT_EQ(p.PozycjaStawkiVAT().size(), 8u);
  EXPECT_EQ(stawka(22).Netto(), L("100"));
  EXPECT_EQ(stawka(22).Vat(), L("23"));
  EXPECT_TRUE(stawka(22).wlaczona());
  EXPECT_GT(sumowania_, przed);
  // Into a foreign document: the country's first rate takes the amounts as they were.
  stawka(22).ustawVat(L("22.50"));
  typ_ = TypOSS;
  kraj_ = "DE";
  data_ = Data(2024, 3, 1);
  p.UtworzStawkiVAT();
  EXPECT_FALSE(p.oPrzycisk);
  EXPECT_EQ(stawka(22).Opis(), "Stawka 19%");
  EXPECT_EQ(stawka(22).Netto(), L("100"));
  EXPECT_EQ(stawka(22).Vat(), L("22.50"));
}

TEST_F(PanelVAT, PrzebudowaWylaczonegoPaneluZostawiaNoweWierszeWylaczone) {
  auto& p = panel();
  typ_ = TypOSS;
  kraj_ = "DE";
  p.UtworzStawkiVAT();
  for (auto& w : p.PozycjaStawkiVAT()) EXPECT_FALSE(w->wlaczona()) << w->Opis();
}

TEST_F(PanelVAT, WierszKursu) {
  pole("KURS_EUR", L("4.3125"));
  auto& p = panel(Data(2024, 3, 1), TypOSS, "DE", "PLN");
  auto& k = dynamic_cast<PozycjaStawkiVATKurs&>(*p.PozycjaStawkiVAT().back());
  // A new row takes no rate from whatever record is current; the filling brings the stored one.
  EXPECT_EQ(k.Kurs(), L("0"));
  p.WypelnijPola();
  EXPECT_EQ(p.pobierz("KURS_EUR").liczbaLub(0), L("4.3125"));
  // Field names are matched with their case, and an unknown one gives nil, not zero.
  EXPECT_TRUE(p.pobierz("kurs_eur").nil());
  EXPECT_FALSE(k.SaZmiany(RekordObszaru(WybranyObszar())));
  // The rate row ignores a net and answers 0, so an exchange rate cannot slip into the totals.
  k.ustawNetto(L("25"));
  EXPECT_EQ(k.Netto(), L("0"));
  k.Enable();
  p.WlaczeniePol(1);  // the snapshot passes over the rate
  EXPECT_EQ(k.Kurs(), L("4.3125"));
  p.WlaczeniePol(0);
  EXPECT_TRUE(k.wlaczona());  // the register kind does not switch it
  // A difference in the fourth decimal place counts as a change; the rate is not compared as money
  // with two places.
  k.ustawKurs(L("4.3126"));
  EXPECT_TRUE(k.SaZmiany(RekordObszaru(WybranyObszar())));
  p.ZapiszZmiany();
  EXPECT_EQ(rekord("KURS_EUR"), L("4.3126"));
  // The rate alone makes the panel filled.
  EXPECT_TRUE(p.Wypelnione());
}

TEST_F(PanelVAT, KursJestSzukanyNaKoniecMiesiacaRozliczenia) {
  auto m = std::make_shared<MagazynKursowWPamieci>();
  // For a document of 5 March the rate of 1 March would be the latest one known on that day. Only
  // a search for the end of the month, 31 March, gives 4.3.
  m->zapisz({{ZrodloEBC, "PLN", Data(2024, 3, 31), "", L("4.3")}, {ZrodloEBC, "PLN", Data(2024, 3, 1), "", L("4.1")}});
  Kursy::ustawMagazyn(m);
  auto& p = panel(Data(2024, 3, 5), TypOSS, "DE", "PLN");
  auto& k = dynamic_cast<PozycjaStawkiVATKurs&>(*p.PozycjaStawkiVAT().back());
  // No editor window answers the currency here, so the field stays empty.
  EXPECT_EQ(k.Kurs(), L("0"));
  // This field gets its own currency block, so it can find a rate without an editor window.
  auto pk = Nowy<PoleKursu>(obszar(), Punkt{0, 0}, Rozmiar{90, 20}, Wartosc(UtworzBlok([](Argumenty) { return Wartosc("PLN"); })),
                            Wartosc(UtworzBlok([](Argumenty) { return Wartosc(Data(2024, 3, 5)); })), Wartosc(), ZrodloEBC);
  pk->pobierzKursZOstatniegoDniaOkresuRozliczeniowego(true);
  Kursy::ustawMagazyn(nullptr);
  EXPECT_EQ(pk->PobierzDana().liczbaLub(0), L("4.3"));
}

// The editor's window answers the document's currency and date.
struct OknoEdytora : Okno {
  OknoEdytora() : Okno(nullptr, {0, 0}, {800, 600}) {}
  std::string waluta = "USD";
};
// The class is registered by a static object before the tests run, so that its methods can be
// called by name. Its February date differs from the March block handed over later, which shows
// which of the two the row used.
RejestracjaKlasy<OknoEdytora> rOkno("OknoEdytoraTestowe", "Okno", "Testy", [](auto& d) {
  d.metoda("waluta", [](OknoEdytora& o, Argumenty) { return Wartosc(o.waluta); })
      .metoda("dataDokumentu", [](OknoEdytora&, Argumenty) { return Wartosc(Data(2024, 2, 10)); });
});

TEST_F(PanelVAT, NowyWierszKursuBierzeKursWalutyEdytora) {
  auto m = std::make_shared<MagazynKursowWPamieci>();
  m->zapisz({{ZrodloEBC, "USD", Data(2024, 2, 29), "", L("1.0813")}, {ZrodloEBC, "USD", Data(2024, 4, 2), "", L("1.0811")}});
  Kursy::ustawMagazyn(m);
  auto okno = std::make_shared<OknoEdytora>();
  okno->create();
  auto wiersz = Nowy<PozycjaStawkiVATKurs>(okno->drawingArea(), Punkt{5, 0}, Rozmiar{375, 20}, "Kurs EUR/USD");
  // Until the panel hands its date block over, the document date governs: February's last day.
  EXPECT_EQ(wiersz->Kurs(), L("1.0813"));
  // Handing over the block is enough to make the row look up its rate again.
  wiersz->ustawBData(UtworzBlok([](Argumenty) { return Wartosc(Data(2024, 3, 1)); }));
  EXPECT_EQ(wiersz->Kurs(), L("1.0811"));  // 31 March had no publication: the next one
  Kursy::ustawMagazyn(nullptr);
  okno->destroy();
}

TEST_F(PanelVAT, PrzewijanieTrzymaAktywnePoleWWidoku) {
  auto& p = panel(Data(2024, 3, 1), 0, "", "PLN", {400, 300});
  EXPECT_EQ(p.oStatic->currentSize().wys, 210);
  EXPECT_TRUE(p.oScroll->isVisible());
  EXPECT_EQ(p.oScroll->getData(), 1);
  // The area is 321 high in a panel of 300, so it starts at -20. Focus on the eighth row moves it
  // by 20 to 0, and the scroll value goes the same way from 1 to 21.
  EXPECT_EQ(p.oScrollArea->pozycja().y, 300 - 321 + 1);
  p.WlaczeniePol(1);
  p.PozycjaStawkiVAT()[7]->ustawFokus(nullptr);
  EXPECT_EQ(p.oScroll->getData(), 21);
  EXPECT_EQ(p.oScrollArea->pozycja().y, 0);
  // Eight rows fit into a panel 320 high: no scroll bar.
  auto& q = panel(Data(2024, 3, 1), 0, "", "PLN", {400, 320});
  EXPECT_FALSE(q.oScroll->isVisible());
}

TEST_F(PanelVAT, WidokOdliczenPrzywracaWpisaneKwoty) {
  auto& p = panel();
  p.WlaczeniePol(2);
  s_.wpisz(*stawka(22).oNetto, "100");
  s_.wpisz(*stawka(22).oVAT, "22.99");
  // The record is changed after the typing, so the two sets of amounts differ. The deductions view
  // shows the record's amounts with the rows closed, and leaving it must bring back the typed
  // ones, including the VAT of 22.99.
  pole("NETTO22", L("50"));
  pole("VAT22", L("11.50"));
  p.pokazOdliczeniaWlacz();
  EXPECT_EQ(stawka(22).Netto(), L("50"));
  EXPECT_FALSE(stawka(22).wlaczona());
  EXPECT_EQ(sumy(), "50,00 + 11,50 = 61,50");
  p.pokazOdliczenia(false, Wartosc());
  EXPECT_EQ(stawka(22).Netto(), L("100"));
  EXPECT_EQ(stawka(22).Vat(), L("22.99"));
  EXPECT_TRUE(stawka(22).wlaczona());
  EXPECT_EQ(sumy(), "100,00 + 22,99 = 122,99");
}

TEST_F(PanelVAT, WierszStawkiIdzieZaRodzajemRejestruIWyroznieniem) {
  auto& p = panel();
  p.WlaczeniePol(1);
  auto& w = stawka(22);
  // The net is still zero, so any VAT other than zero disagrees with the rate.
  s_.wpisz(*w.oVAT, "5");
  EXPECT_TRUE(w.Ostrzezenie());
  w.ustawRodzajRejestru(0);
  EXPECT_FALSE(w.wlaczona());
  EXPECT_FALSE(w.Ostrzezenie());
  // The field name is matched with its case: "netto" lights nothing, "Netto" does.
  w.lighten("netto", "x");
  EXPECT_TRUE(w.oNetto->kolorFg().nil());
  w.lighten("Netto", "powód");
  EXPECT_EQ(w.oNetto->helpLink.tekstLub(""), "powód");
  EXPECT_EQ(w.oNetto->kolorFg().calkowitaLub(0), 1);
  w.darken("Netto");
  EXPECT_TRUE(w.oNetto->helpLink.nil());
  EXPECT_EQ(w.oNetto->kolorFg().calkowitaLub(0), 8);
  // A row without a VAT field: the gross is the net.
  auto& zero = stawka(0);
  zero.UstawDana(Wartosc::tablica({L("100"), L("0"), L("120")}));
  EXPECT_EQ(zero.Netto(), L("120"));
  EXPECT_EQ(zero.Vat(), L("0"));
  EXPECT_EQ(zero.FieldVat(), "");
}

TEST_F(PanelVAT, PlikTablicyDecyzyjnejIdzieZaRokiem) {
  // The years stand on both sides of each change of table: 2019 and 2020, 2021 and 2022, 2025 and
  // 2026.
  const std::pair<int, const char*> lata[] = {{2019, "JPK_VAT_3.text"},  {2020, "JPK_V7M_1.text"}, {2021, "JPK_V7M_1.text"},
                                              {2022, "JPK_V7M_2.text"}, {2025, "JPK_V7M_2.text"}, {2026, "JPK_V7M_3.text"}};
  for (auto [rok, plik] : lata) EXPECT_EQ(PoleStawekVAT::plikTablicyJPK(rok), plik) << rok;
  for (auto [rok, plik] : lata) {
    DecisionMatrix dm;
    EXPECT_TRUE(dm.load(PoleStawekVAT::katalogRdzenia() / "Jpk" / plik, true)) << plik << ": " << dm.blad();
  }
}

TEST_F(PanelVAT, WyroznienieZaznaczaCzegoPotrzebujeCzescZakupu) {
  auto& p = panel();
  p.WlaczeniePol(2);
  // The facts are pairs of a name and a value. Register kind 2 makes this a purchase only, so the
  // sales side goes off.
  Wartosc fakty = Wartosc::tablica({Wartosc::tablica({"TYP_FAKT", 0}), Wartosc::tablica({"REJESTR", 2}),
                                    Wartosc::tablica({"DATA_OTRZ", Data(2024, 3, 1)})});
  EXPECT_TRUE(p.podswietlIstotnePola(fakty));
  EXPECT_FALSE(p.lSprzedaz);
  EXPECT_TRUE(p.lZakup);
  auto& w = stawka(22);
  EXPECT_EQ(w.oNetto->helpLink.tekstLub(""), "K_42 - wartość netto nabycia pozostałych towarów i usług");
  // The gross is needed for both parts, so its hint joins the net's and the VAT's descriptions
  // with a plus.
  EXPECT_EQ(w.oBrutto->helpLink.tekstLub(""),
            "K_42 - wartość netto nabycia pozostałych towarów i usług\r\n + \r\nK_43 - podatek naliczony od nabycia pozostałych "
            "towarów i usług");
  EXPECT_EQ(stawka(0).oNetto->kolorFg().calkowitaLub(0), 8);
  EXPECT_TRUE(stawka(-2).oNetto->kolorFg().nil());  // the not-subject row is left alone
  // Another accounting year brings its own table.
  Host().ustawOkres(2019, 3);
  p.podswietlIstotnePola(fakty);
  Host().ustawOkres(2024, 3);
  EXPECT_EQ(w.oNetto->helpLink.tekstLub(""), "K_45 - wartość netto nabycia pozostałych towarów i usług");
}

TEST_F(PanelVAT, WyroznienieBezTablicyLubDlaDokumentowWWalucie) {
  auto& p = panel();
  // Set to false beforehand, so that the later check proves a failed load switches both sides back
  // on.
  p.lSprzedaz = false;
  Host().ustawZmienna("KatalogRdzenia", (f_ / "brak").string());
  EXPECT_FALSE(p.podswietlIstotnePola(Wartosc::tablica({Wartosc::tablica({"REJESTR", 2})})));
  Host().ustawZmienna("KatalogRdzenia", Wartosc());
  EXPECT_TRUE(p.lSprzedaz);
  EXPECT_TRUE(p.lZakup);
  EXPECT_TRUE(stawka(22).oNetto->kolorFg().nil());
  typ_ = TypOSS;
  kraj_ = "DE";
  p.UtworzStawkiVAT();
  // A foreign document needs no facts: it counts as a sale only, and its gross is highlighted.
  EXPECT_TRUE(p.podswietlIstotnePola(Wartosc::tablica({})));
  EXPECT_TRUE(p.lSprzedaz);
  EXPECT_FALSE(p.lZakup);
  EXPECT_EQ(stawka(22).oBrutto->kolorFg().calkowitaLub(0), 1);
}
}  // namespace

namespace {
TEST_F(PanelVAT, PoleKtoregoNieMaWRekordzieToBladANieZero) {
  pole("NETTO22", L("100"));
  PozycjaStawkiVAT::Ustawienia u;
  // The name given here replaces the one that follows from code 22, so the row points at a field
  // the record does not have.
  u.poleNetto = "NETTO99";
  auto w = Nowy<PozycjaStawkiVAT>(obszar(), Punkt{0, 0}, 22, Data(2024, 3, 1), u);
  w->create();
  for (auto krok : {std::function<void()>([&] { w->WypelnijPola(RekordObszaru(WybranyObszar())); }), std::function<void()>([&] { w->ZapiszZmiany(RekordObszaru(WybranyObszar())); })}) {
    // A try block and not EXPECT_THROW, because the message has to name the missing field.
    try {
      krok();
      ADD_FAILURE();
    } catch (const BladProgramu& e) {
      EXPECT_STREQ(e.what(), "W rekordzie dokumentu nie ma pola NETTO99.");
    }
  }
  // Neither step may fall back on the field of code 22, so its stored amount is untouched.
  EXPECT_EQ(rekord("NETTO22"), L("100"));
}
}  // namespace

// The book-column and lump-sum-column panels: rows by chosen column, the
// chosen column taking the rest, and what a save stores.
#include <functional>

#include "Panele.h"
#include "ksiegi/entry/PoleKolumn.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/funkcje/dane/Katalog.h"
#include "platform/funkcje/dane/PolaTabel.h"
#include "platform/runtime/Bledy.h"

namespace {
class Kolumny : public TestPaneli {
 protected:
  void TearDown() override {
    Host().ustawZmienna("oFirma", Wartosc());
    Host().ustawZmienna("oUstawieniaFirmy", Wartosc());
    StawkiRyczaltu::ustawZrodlo(nullptr);
    TestPaneli::TearDown();
  }
  template <class P>
  P& panel(int rejestr, const char* razem) {
    auto p = Nowy<P>(obszar(), Punkt{2, 2}, Rozmiar{405, 300});
    p->nRejestr = rejestr;
    razem_ = L(razem);
    p->bRazem = UtworzBlok([this](Argumenty) { return Wartosc(razem_); });
    p->bSumuj = UtworzBlok([this](Argumenty a) {
      suma_ = arg(a, 0).liczbaLub(-1);
      return Wartosc();
    });
    trzymaj_ = p;
    return *p;
  }
  static std::vector<std::pair<int, std::string>> wiersze(const PoleKolumnBazowe& p) {
    std::vector<std::pair<int, std::string>> w;
    for (auto& r : p.pozycjaKolumny()) w.emplace_back(r->Ksiega(), r->Opis());
    return w;
  }
  static PozycjaKolumny& wiersz(const PoleKolumnBazowe& p, int kol) {
    for (auto& r : p.pozycjaKolumny())
      if (r->Ksiega() == kol) return *r;
    throw std::runtime_error("brak kolumny " + std::to_string(kol));
  }
  std::string pola(std::initializer_list<int> k) {
    std::string s;
    for (int n : k) {
      if (!s.empty()) s += ' ';
      s += rekord(("K_" + std::to_string(n)).c_str()).format(2);
    }
    return s;
  }
  // Partners of the business, as the card file keeps them and the company tells.
  static void wspolnicy(std::initializer_list<const char*> pesele) {
    OtworzObiektyFirmy();
    KontekstZbioru k;
    OTWORZZBIOR("WSPOLNIK");
    for (const char* p : pesele) {
      ASSERT_TRUE(RECAPPEND());
      FieldPut("NAZWISKO", "Nowak");
      FieldPut("PESEL", p);
      RECUNLOCK();
    }
    ZamknijZbior();
  }
  Liczba razem_, suma_ = Liczba(-1);
  std::shared_ptr<Kontrolka> trzymaj_;
};

using Wiersze = std::vector<std::pair<int, std::string>>;

TEST_F(Kolumny, WierszePaneluKsiegiIdaZaWybranaKolumna) {
  auto& p = panel<PoleKolumnPKPiR>(0, "0");
  EXPECT_EQ(wiersze(p), (Wiersze{{0, "Wybierz kolumnę PKPiR"}}));
  EXPECT_FALSE(p.CzyJestCoSumowac());
  EXPECT_EQ(p.pozycjaKolumny()[0]->oWartosc, nullptr);
  p.Sumuj();
  EXPECT_EQ(suma_, L("0"));
  p.zmienKsiege(17);
  p.UtworzKolumny(2024);
  EXPECT_EQ(wiersze(p), (Wiersze{{0, "Brak rozbicia dla tej kolumny PKPiR"}}));
  p.bInformacja = UtworzBlok([](Argumenty) { return Wartosc(true); });
  p.zmienKsiege(7);
  p.UtworzKolumny(2024);
  EXPECT_EQ(wiersze(p), (Wiersze{{7, "Wartość sprzedanych towarów i usług"},
                                 {8, "Pozostałe przychody"},
                                 {8, "Razem przychód"},
                                 {0, "Wartości nie uwzględniają odliczeń VAT i %KUP"}}));
  EXPECT_TRUE(p.pozycjaKolumnyJestSuma(3));
  EXPECT_EQ(p.cPESEL(), "");
  wspolnicy({"44051401359", "02070803628"});
  // Research and development (17) takes whole documents: no cost row of its
  // own, so no split lands in K_16, the column "Inne".
  p.zmienKsiege(13);
  p.UtworzKolumny(2024);
  EXPECT_EQ(wiersze(p), (Wiersze{{10, "Zakup towarów handlowych i materiałów"},
                                 {11, "Koszty uboczne zakupu"},
                                 {13, "Wynagrodzenia w gotówce i w naturze"},
                                 {14, "Pozostałe wydatki"},
                                 {14, "Razem koszty"},
                                 {0, "Wspólnik"},
                                 {0, "Wartości nie uwzględniają odliczeń VAT i %KUP"}}));
  ASSERT_TRUE(p.oWspolnik);
  EXPECT_EQ(p.cPESEL("80010112345"), "80010112345");
  p.ZapiszZmiany();
  EXPECT_EQ(FieldGet("PESEL").tekstLub(""), "80010112345");
  EXPECT_FALSE(p.SaZmiany());
  pole("PESEL", " 80010112");
  p.cPESEL("80010112 ");  // differs only by blanks
  EXPECT_FALSE(p.SaZmiany());
  p.cPESEL("80010113");
  EXPECT_TRUE(p.SaZmiany());
}

// A document of a partnership read back untouched keeps its partner.
TEST_F(Kolumny, NieruszonyDokumentWspolnikaZachowujePESEL) {
  pole("PESEL", "80010112345");
  auto& p = panel<PoleKolumnPKPiR>(0, "0");
  wspolnicy({"44051401359", "02070803628"});
  p.zmienKsiege(7);
  p.UtworzKolumny(2024);
  p.WypelnijPola();
  ASSERT_TRUE(p.oWspolnik);
  EXPECT_EQ(p.cPESEL(), "80010112345");
  EXPECT_FALSE(p.SaZmiany());
  p.ZapiszZmiany();
  EXPECT_EQ(FieldGet("PESEL").tekstLub(""), "80010112345");
  // A disabled panel leaves nothing to type in.
  p.Disable();
  EXPECT_FALSE(p.oWspolnik->isEnabled());
  for (auto& w : p.pozycjaKolumny()) EXPECT_FALSE(w->wlaczona()) << w->Opis();
}

TEST_F(Kolumny, WybranaKolumnaBierzeReszteSumyZRejestrem) {
  auto& p = panel<PoleKolumnPKPiR>(1, "100");
  p.zmienKsiege(10);
  p.UtworzKolumny(2024);
  EXPECT_FALSE(wiersz(p, 10).wlaczona());
  EXPECT_TRUE(wiersz(p, 11).wlaczona());
  p.Sumuj();
  EXPECT_EQ(wiersz(p, 10).PobierzDana(), L("100"));
  SterownikOkien s;
  s.wpisz(*wiersz(p, 11).oWartosc, "30");
  EXPECT_EQ(wiersz(p, 10).PobierzDana(), L("70"));
  EXPECT_EQ(p.pozycjaKolumny()[4]->PobierzDana(), L("100"));  // the group's total
  EXPECT_EQ(suma_, L("100"));
  p.ZapiszZmiany();
  EXPECT_EQ(pola({7, 8, 10, 11, 13, 14, 16}), "0,00 0,00 70,00 30,00 0,00 0,00 0,00");
  // Only an explicit split is stored: the chosen column's amount alone is not.
  s.wpisz(*wiersz(p, 11).oWartosc, "0");
  p.ZapiszZmiany();
  EXPECT_EQ(pola({7, 8, 10, 11, 13, 14, 16}), "0,00 0,00 0,00 0,00 0,00 0,00 0,00");
  p.lWymusZapis = true;
  p.ZapiszZmiany();
  EXPECT_EQ(pola({10, 11}), "100,00 0,00");
}

TEST_F(Kolumny, ZmianaKolumnyPrzenosiJejKwote) {
  auto& p = panel<PoleKolumnPKPiR>(0, "0");
  p.zmienKsiege(7);
  p.UtworzKolumny(2024);
  p.ustawRazem(L("250"));
  EXPECT_EQ(wiersz(p, 7).PobierzDana(), L("250"));
  p.zmienKsiege(8);
  p.UtworzKolumny(2024);
  EXPECT_EQ(wiersz(p, 7).PobierzDana(), L("0"));
  EXPECT_EQ(wiersz(p, 8).PobierzDana(), L("250"));
  // Same list, one amount typed in another column: the column typed wins,
  // the amount stays there (the chosen column does not take it over).
  wiersz(p, 8).UstawDana(L("0"));
  wiersz(p, 7).UstawDana(L("40"));
  p.UtworzKolumny(2024);
  EXPECT_EQ(wiersz(p, 7).PobierzDana(), L("40"));
  EXPECT_EQ(wiersz(p, 8).PobierzDana(), L("0"));
  // Two amounts stay where they are.
  wiersz(p, 8).UstawDana(L("40"));
  wiersz(p, 7).UstawDana(L("10"));
  p.UtworzKolumny(2024);
  EXPECT_EQ(wiersz(p, 7).PobierzDana(), L("10"));
  EXPECT_EQ(wiersz(p, 8).PobierzDana(), L("40"));
  // Programmatic amounts skip the read-only chosen column of a register document.
  p.nRejestr = 1;
  p.WlaczeniePol();
  razem_ = L("100");
  p.WpiszKwoty(std::vector<std::pair<int, Liczba>>{{7, L("25")}, {8, L("99")}});
  EXPECT_EQ(wiersz(p, 7).PobierzDana(), L("25"));
  EXPECT_EQ(wiersz(p, 8).PobierzDana(), L("75"));
  EXPECT_EQ(p.PobierzDana(16), L("0"));
}

// An entry that stores no split shows computed values; left untouched it has no changes.
TEST_F(Kolumny, NieruszonyWpisBezPodzialuNieMaZmian) {
  pole("KSIEGA", 10);
  pole("BRUTTO", L("120"));
  auto& p = panel<PoleKolumnPKPiR>(0, "120");
  p.zmienKsiege(10);
  p.UtworzKolumny(2024);
  p.WypelnijPola();
  EXPECT_EQ(wiersz(p, 10).PobierzDana(), L("120"));
  EXPECT_FALSE(p.SaZmiany());
  SterownikOkien s;
  s.wpisz(*wiersz(p, 11).oWartosc, "20");
  EXPECT_TRUE(p.SaZmiany());
  // A stored split that the rows would clear is a change.
  pole("K_11", L("20"));
  pole("K_10", L("100"));
  p.WypelnijPola();
  EXPECT_FALSE(p.SaZmiany());
  for (auto& w : p.pozycjaKolumny()) w->UstawDana(L("0"));
  EXPECT_TRUE(p.SaZmiany());
}

TEST_F(Kolumny, WidokOdliczenPokazujeWartosciKsiegiIOddajeWpisane) {
  // A purchase booked in column 10 whose VAT is deducted in full: the book
  // takes its net amount.
  pole("KSIEGA", 10);
  pole("REJESTR", 2);
  pole("BRUTTO", L("100"));
  pole("NETTO22", L("81.30"));
  pole("VAT22", L("18.70"));
  auto& p = panel<PoleKolumnPKPiR>(2, "0");
  p.bInformacja = UtworzBlok([](Argumenty) { return Wartosc(true); });
  p.zmienKsiege(10);
  p.UtworzKolumny(2024);
  wiersz(p, 10).UstawDana(L("100"));
  p.pokazOdliczeniaWlacz();
  EXPECT_EQ(wiersz(p, 10).PobierzDana(), L("81.30"));
  EXPECT_FALSE(wiersz(p, 11).wlaczona());
  EXPECT_FALSE(p.pozycjaKolumny().back()->isVisible());
  p.pokazOdliczenia(false, Wartosc());
  EXPECT_EQ(wiersz(p, 10).PobierzDana(), L("100"));
  EXPECT_TRUE(wiersz(p, 11).wlaczona());
  EXPECT_TRUE(p.pozycjaKolumny().back()->isVisible());
}

// The view shows the book value of the accounting basics: the cost with the
// VAT that is not deducted, net of the deducted VAT (art. 23 ust. 1 pkt 43
// ustawy o PIT: VAT is a cost only where it may not be deducted). The panel
// splits the book's net: 60.00 in column 13 is the whole net of 60.00, plus
// none, half (6.90) or all (13.80) of the VAT.
TEST_F(Kolumny, WidokOdliczenPokazujeWartoscKsiegowaPodstawy) {
  struct {
    const char* bezOdliczenP;
    const char* wartosc;
  } przypadki[] = {{"0", "60.00"}, {"50", "66.90"}, {"100", "73.80"}};
  for (auto& c : przypadki) {
    SCOPED_TRACE(c.bezOdliczenP);
    pole("KSIEGA", 13);
    pole("REJESTR", 2);
    pole("BRUTTO", L("73.80"));
    pole("NETTO22", L("60"));
    pole("VAT22", L("13.80"));
    pole("K_13", L("60"));
    pole("BEZODL_P", L(c.bezOdliczenP));
    auto& p = panel<PoleKolumnPKPiR>(2, "0");
    p.zmienKsiege(13);
    p.UtworzKolumny(2024);
    p.WypelnijPola();
    EXPECT_EQ(wiersz(p, 13).PobierzDana(), L("60"));
    p.pokazOdliczeniaWlacz();
    EXPECT_EQ(wiersz(p, 13).PobierzDana(), L(c.wartosc));
  }
}

// The editor's side of the deductions view: it runs the block with its
// computed record current, or refuses when its percentages are wrong.
struct EdytorTestowy : Obiekt {
  std::string rodzaj;
  bool odmowa = false;
};
RejestracjaKlasy<EdytorTestowy> rEdytor("EdytorTestowy", "", "Testy", [](auto& d) {
  d.metoda("zRekordem", [](EdytorTestowy& e, Argumenty a) {
    e.rodzaj = arg(a, 0).tekstLub("");
    if (e.odmowa) return Wartosc(false);
    EvalWartosc(arg(a, 1));
    return Wartosc(true);
  });
});

TEST_F(Kolumny, WidokOdliczenIdziePrzezWyliczonyRekordEdytora) {
  pole("KSIEGA", 7);
  pole("BRUTTO", L("12.34"));
  auto& p = panel<PoleKolumnPKPiR>(0, "0");
  p.zmienKsiege(7);
  p.UtworzKolumny(2024);
  wiersz(p, 7).UstawDana(L("20"));
  auto e = std::make_shared<EdytorTestowy>();
  e->odmowa = true;
  p.pokazOdliczenia(true, Wartosc(ObiektPtr(e)));
  EXPECT_EQ(e->rodzaj, "PKPiR");
  EXPECT_FALSE(p.pokazujeOdliczenia());
  e->odmowa = false;
  p.pokazOdliczenia(true, Wartosc(ObiektPtr(e)));
  EXPECT_TRUE(p.pokazujeOdliczenia());
  EXPECT_EQ(wiersz(p, 7).PobierzDana(), L("12.34"));
  p.pokazOdliczenia(std::nullopt, Wartosc());  // the current state: nothing happens
  EXPECT_TRUE(p.pokazujeOdliczenia());
  p.pokazOdliczenia(false, Wartosc());
  EXPECT_EQ(wiersz(p, 7).PobierzDana(), L("20"));
}

class StawkiTestowe : public ZrodloStawekRyczaltu {
 public:
  std::vector<Liczba> stawki(int) override { return {L("17"), L("15"), L("0"), L("8.5"), L("3")}; }
};

TEST_F(Kolumny, PanelRyczaltuDzieliNaStawki) {
  StawkiRyczaltu::ustawZrodlo(std::make_shared<StawkiTestowe>());
  auto& p = panel<PoleKolumnRyczaltu>(1, "1000");
  EXPECT_EQ(wiersze(p), (Wiersze{{0, "Wybierz stawkę ryczałtu"}}));
  EXPECT_FALSE(p.CzyJestCoSumowac());
  pole("K_9", L("5"));
  p.ZapiszZmiany();
  EXPECT_EQ(rekord("K_9"), L("0"));
  p.zmienKsiege(85);
  p.UtworzKolumny();
  // The empty third rate has no row; the later rates keep their own fields.
  EXPECT_EQ(wiersze(p), (Wiersze{{170, "Stawka 17%"}, {150, "Stawka 15%"}, {85, "Stawka 8,5%"}, {30, "Stawka 3%"}}));
  EXPECT_EQ(wiersz(p, 85).pole(), "K_10");
  EXPECT_EQ(wiersz(p, 85).PobierzDana(), L("1000"));
  EXPECT_FALSE(wiersz(p, 85).wlaczona());
  SterownikOkien s;
  s.wpisz(*wiersz(p, 170).oWartosc, "300");
  EXPECT_EQ(wiersz(p, 85).PobierzDana(), L("700"));
  EXPECT_EQ(suma_, L("1000"));
  p.ZapiszZmiany();
  EXPECT_EQ(pola({7, 8, 9, 10, 11, 12, 13, 14, 15, 16}), "300,00 0,00 0,00 700,00 0,00 0,00 0,00 0,00 0,00 0,00");
  // The whole amount at the chosen rate: nothing is stored, KSIEGA says where it belongs.
  s.wpisz(*wiersz(p, 170).oWartosc, "0");
  p.ZapiszZmiany();
  EXPECT_EQ(pola({7, 10}), "0,00 0,00");
  // Reopened, the entry shows the whole amount at its rate and has no changes.
  pole("KSIEGA", 85);
  pole("REJESTR", 1);
  pole("NETTO22", L("1000"));
  p.WypelnijPola();
  p.Sumuj();
  EXPECT_EQ(wiersz(p, 85).PobierzDana(), L("1000"));
  EXPECT_FALSE(p.SaZmiany());
  EXPECT_EQ(p.cPESEL(), "");
}

TEST_F(Kolumny, ZmianaStawkiRyczaltuIKwotyUstawianeZProgramu) {
  StawkiRyczaltu::ustawZrodlo(std::make_shared<StawkiTestowe>());
  auto& p = panel<PoleKolumnRyczaltu>(0, "0");
  p.zmienKsiege(170);
  p.UtworzKolumny();
  p.ustawRazem(L("500"));
  wiersz(p, 30).UstawDana(L("20"));
  p.zmienKsiege(150);
  EXPECT_EQ(wiersz(p, 150).PobierzDana(), L("500"));
  EXPECT_EQ(wiersz(p, 30).PobierzDana(), L("20"));
  p.zmienKsiege(85);  // no row held the amount at... 150 holds it: it moves
  EXPECT_EQ(wiersz(p, 85).PobierzDana(), L("500"));
  p.nRejestr = 2;
  p.WlaczeniePol();
  razem_ = L("600");
  p.WpiszKwoty(std::vector<std::pair<int, Liczba>>{{85, L("1")}, {30, L("50")}, {30, L("60")}});
  EXPECT_EQ(wiersz(p, 30).PobierzDana(), L("60"));
  EXPECT_EQ(wiersz(p, 85).PobierzDana(), L("540"));
}

TEST_F(Kolumny, WierszeTekstoweNieMajaKwoty) {
  auto r = Nowy<PozycjaKolumnyPKPiR>(obszar(), Punkt{0, 0}, Rozmiar{}, 0, "Wspólnik", false);
  r->UstawDana(L("5"));
  EXPECT_EQ(r->PobierzDana(), L("0"));
  EXPECT_FALSE(r->Enable());
  EXPECT_FALSE(r->SaZmiany(RekordObszaru(WybranyObszar())));
  pole("K_10", L("3"));
  r->ZapiszZmiany(RekordObszaru(WybranyObszar()));
  EXPECT_EQ(rekord("K_10"), L("3"));
  auto k = Nowy<PozycjaKolumnyPKPiR>(obszar(), Punkt{0, 0}, Rozmiar{}, 10);
  EXPECT_EQ(k->Opis(), "Kolumna 10");
  EXPECT_EQ(k->pole(), "K_10");
  int ile = 0;
  k->bOblicz = UtworzBlok([&](Argumenty) {
    ++ile;
    return Wartosc();
  });
  k->oWartosc->klawisz('a');
  k->oWartosc->klawisz(klawisz::Enter);
  EXPECT_EQ(ile, 1);
}
}  // namespace

namespace {
// A record lacking a field the panel names (here a work table without K_8
// and PESEL) is a fault of the program: never read as zero, never skipped on save.
TEST_F(Kolumny, PoleKtoregoNieMaWRekordzieToBladANieZero) {
  RejestracjaTabeli t({"BEZKOLUMN", ZakresTabeli::Robocza, {PolaTabel::C("NAZWA_SKR", 30), PolaTabel::Kwota("K_7")}, {}});
  auto& p = panel<PoleKolumnPKPiR>(0, "100");
  p.zmienKsiege(7);
  p.UtworzKolumny(2024);
  KontekstZbioru k;
  OTWORZZBIOR("BEZKOLUMN");
  ASSERT_TRUE(RECAPPEND());
  FieldPut("K_7", L("100"));
  auto blad = [](const std::function<void()>& krok) {
    try {
      krok();
    } catch (const BladProgramu& e) {
      return std::string(e.what());
    }
    return std::string("bez błędu");
  };
  EXPECT_EQ(blad([&] { p.WypelnijPola(); }), "W rekordzie dokumentu nie ma pola K_8.");
  EXPECT_EQ(blad([&] { p.ZapiszZmiany(); }), "W rekordzie dokumentu nie ma pola K_8.");
  EXPECT_EQ(blad([&] { p.SaZmiany(); }), "W rekordzie dokumentu nie ma pola PESEL.");
  EXPECT_EQ(blad([&] { wiersz(p, 8).ZapiszZmiany(RekordObszaru(WybranyObszar())); }), "W rekordzie dokumentu nie ma pola K_8.");
  EXPECT_EQ(rekord("K_7"), L("100"));
  ZamknijZbior();
}
}  // namespace

// The KŚT symbol field in a small form, linked to a rate field as the asset
// data group links it, driven through its button and keys.
#include "Klasyfikacja.h"
#include "qx/card/PoleKst.h"
#include "support/DialogiSkryptowe.h"

namespace {

constexpr int kGora = 65574, kDol = 65576;

class PoleKstWOknie : public Klasyfikacja {
 protected:
  void SetUp() override {
    Klasyfikacja::SetUp();
    okno = std::make_shared<OknoModalne>(nullptr, Rozmiar{600, 300}, "Środek trwały");
    okno->create();
    kst = Nowy<PoleKst>(okno->drawingArea(), Punkt{10, 200}, Rozmiar{170, 20});
    kst->create(Wartosc(1));
    stawka = Nowy<PoleZlotowki>(okno->drawingArea(), Punkt{10, 150}, Rozmiar{80, 20}, "%");
    stawka->nazwa = "Stawka amortyzacji";
    stawka->create();
    stawka->UstawDana(Wartosc(Liczba(7)));
    stawka->ustawSlot("bZmiana", UtworzBlok([this](Argumenty a) {
      zmiany.push_back(a.size());
      return Wartosc();
    }));
    kst->oPoleStawkiAmortyzacji = stawka;
  }
  void TearDown() override {
    if (okno->status() == 1) okno->destroy();
    Klasyfikacja::TearDown();
  }
  // The chooser's step: the row of the symbol is chosen.
  void wybierzWChooserze(const std::string& symbol) {
    s.wPetli([this, symbol](Okno& o) {
      auto& p = lista(s, o);
      auto w = wiersze(p);
      auto it = std::find(w.begin(), w.end(), symbol);
      ASSERT_NE(it, w.end()) << symbol;
      s.wiersz(p, it - w.begin() + 1, true);
    });
  }
  std::string podpowiedz() const {
    auto p = OstatniaPodpowiedz();
    return p ? p->przy + ": " + p->tekst : "";
  }

  SterownikOkien s;
  DialogiSkryptowe d;
  std::shared_ptr<OknoModalne> okno;
  std::shared_ptr<PoleKst> kst;
  std::shared_ptr<PoleZlotowki> stawka;
  std::vector<size_t> zmiany;  // the change block's calls, by their argument count
};

TEST_F(PoleKstWOknie, WyborRodzajuUstawiaSymbolStawkeIPodpowiedz) {
  struct Przypadek {
    std::string symbol;
    std::string stawka;
  };
  for (auto& [symbol, oczekiwana] : std::vector<Przypadek>{{"109", "4.50"}, {"101", "2.50"}, {"2", "4.50"}, {"11", "1.50"}}) {
    zmiany.clear();
    wybierzWChooserze(symbol);
    s.nacisnij(*kst->przycisk());
    EXPECT_TRUE(s.wszystkoWykonane());
    EXPECT_EQ(kst->PobierzDana(), Wartosc(symbol));
    EXPECT_EQ(stawka->PobierzDana(), Wartosc(Liczba::z(oczekiwana))) << symbol;
    EXPECT_EQ(zmiany, std::vector<size_t>{0}) << symbol;
    EXPECT_EQ(podpowiedz(), "Stawka amortyzacji: Zmieniono stawkę amortyzacji na " + oczekiwana + "% na podstawie wybranego KŚT");
    EXPECT_EQ(okno->fokus(), &kst->inner());
  }
}

TEST_F(PoleKstWOknie, RodzajZDoprecyzowaniemPytaOPozycjeWykazu) {
  wybierzWChooserze("103");
  s.wPetli([&](Okno& o) {
    s.wiersz(lista(s, o), 1);
    s.nacisnij(s.znajdz(o, "OK"));
  });
  s.nacisnij(*kst->przycisk());
  EXPECT_EQ(stawka->PobierzDana(), Wartosc(Liczba(10)));
  // "Inne": the kind's own rate, inherited from its subgroup.
  wybierzWChooserze("103");
  s.wPetli([&](Okno& o) { s.wiersz(lista(s, o), 3, true); });
  s.nacisnij(*kst->przycisk());
  EXPECT_EQ(stawka->PobierzDana(), Wartosc(Liczba::z("2.5")));
  EXPECT_EQ(zmiany.size(), 2u);
}

// Closing the refinement dialog without a choice is no rate at all: the
// field keeps the rate it had and tells nothing.
TEST_F(PoleKstWOknie, AnulowanieDoprecyzowaniaZostawiaStawke) {
  wybierzWChooserze("103");
  s.wPetli([&](Okno& o) { s.nacisnij(s.znajdz(o, "Anuluj")); });
  s.nacisnij(*kst->przycisk());
  EXPECT_EQ(kst->PobierzDana(), Wartosc("103"));
  EXPECT_EQ(stawka->PobierzDana(), Wartosc(Liczba(7)));
  EXPECT_TRUE(zmiany.empty());
  EXPECT_EQ(podpowiedz(), "");
  EXPECT_TRUE(d.pokazane().empty());
}

TEST_F(PoleKstWOknie, AnulowanieWyboruNicNieZmienia) {
  kst->UstawDana(Wartosc("101"));
  s.wPetli([&](Okno& o) { s.anuluj(o); });
  s.nacisnij(*kst->przycisk());
  EXPECT_EQ(kst->PobierzDana(), Wartosc("101"));
  EXPECT_EQ(stawka->PobierzDana(), Wartosc(Liczba(7)));
  EXPECT_TRUE(zmiany.empty());
}

TEST_F(PoleKstWOknie, PoleBezPowiazaniaUstawiaTylkoSymbol) {
  kst->oPoleStawkiAmortyzacji.reset();
  wybierzWChooserze("103");  // a kind with refinements: no second dialog
  s.nacisnij(*kst->przycisk());
  EXPECT_TRUE(s.wszystkoWykonane());
  EXPECT_EQ(kst->PobierzDana(), Wartosc("103"));
  EXPECT_EQ(stawka->PobierzDana(), Wartosc(Liczba(7)));
  EXPECT_EQ(podpowiedz(), "");
}

TEST_F(PoleKstWOknie, StrzalkiOtwierajaWyborNaSymbolu) {
  for (int k : {kGora, kDol}) {
    kst->UstawDana(Wartosc(" 103 "));
    s.wPetli([&](Okno& o) {
      EXPECT_EQ(lista(s, o).nPos, 4);
      s.anuluj(o);
    });
    s.klawisz(kst->inner(), k);
    EXPECT_TRUE(s.wszystkoWykonane());
  }
  // Enter is any field's Enter: the focus moves on, no chooser opens.
  s.klawisz(kst->inner(), klawisz::Enter);
  EXPECT_NE(okno->fokus(), &kst->inner());
  // Typing edits the symbol and changes no rate; the owner hears the change on the field.
  std::vector<std::string> zmianySymbolu;
  kst->ustawSlot("bZmiana", UtworzBlok([&](Argumenty a) {
    zmianySymbolu.push_back(StrTrim(arg(a, 1)) + "->" + StrTrim(arg(a, 0)) + (arg(a, 2) == Wartosc(kst->self()) ? "" : "?"));
    return Wartosc();
  }));
  s.wpisz(*kst, "491");
  EXPECT_EQ(zmianySymbolu, std::vector<std::string>{"103->491"});
  EXPECT_EQ(kst->PobierzDana(), Wartosc("491"));
  EXPECT_EQ(stawka->PobierzDana(), Wartosc(Liczba(7)));
}

TEST_F(PoleKstWOknie, UkladCzesciPoZmianieRozmiaru) {
  // The text part stops short of the choice button at the right.
  EXPECT_EQ(kst->inner().pozycja(), (Punkt{0, 0}));
  EXPECT_EQ(kst->inner().currentSize(), (Rozmiar{148, 20}));
  EXPECT_EQ(kst->przycisk()->pozycja(), (Punkt{150, 0}));
  EXPECT_EQ(kst->przycisk()->helpLink, Wartosc("Wybierz symbol klasyfikacji środków trwałych z listy"));
  // The chooser's button is reached by Tab as well, as every button of a form.
  EXPECT_TRUE(kst->przycisk()->tabStop);
  kst->ustawRozmiar(Rozmiar{200, 24});
  EXPECT_EQ(kst->inner().currentSize(), (Rozmiar{178, 24}));
  EXPECT_EQ(kst->przycisk()->pozycja(), (Punkt{180, 0}));
  kst->ustawRozmiar(Rozmiar{170, 20});
  EXPECT_EQ(kst->inner().currentSize(), (Rozmiar{148, 20}));
  EXPECT_EQ(kst->przycisk()->pozycja(), (Punkt{150, 0}));
  kst->ustawRozmiar();
  EXPECT_EQ(kst->inner().currentSize(), (Rozmiar{148, 20}));
  kst->disable();
  EXPECT_FALSE(kst->inner().isEnabled());
  EXPECT_FALSE(kst->przycisk()->isEnabled());
}

// By name, as forms built from text and the other libraries reach it.
TEST_F(PoleKstWOknie, PrzezNazweKlasy) {
  Wartosc p = WywolajFunkcje("POLEKST").obiekt()->wyslij("new", std::vector<Wartosc>{Wartosc(okno->drawingArea()->self()),
                                                                                     Wartosc::tablica({10, 50}),
                                                                                     Wartosc::tablica({170, 20})});
  auto& o = *p.obiekt();
  o.wyslij("create", std::vector<Wartosc>{Wartosc(1)});
  o.wyslij("_oPoleStawkiAmortyzacji", std::vector<Wartosc>{Wartosc(ObiektPtr(stawka))});
  o.wyslij("ustawDana", std::vector<Wartosc>{Wartosc("200")});
  EXPECT_EQ(o.wyslij("pobierzDana"), Wartosc("200"));
  wybierzWChooserze("109");
  o.wyslij("wybierz");
  EXPECT_EQ(stawka->PobierzDana(), Wartosc(Liczba::z("4.5")));
  EXPECT_EQ(WywolajFunkcje("KST").obiekt()->wyslij("stawkaAmortyzacji", std::vector<Wartosc>{Wartosc("11")}),
            Wartosc(Liczba::z("1.5")));
}

}  // namespace

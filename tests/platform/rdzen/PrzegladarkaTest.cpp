#include <gtest/gtest.h>

#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "support/DialogiSkryptowe.h"

namespace {
std::shared_ptr<TabelaWPamieci> podroze() {
  auto t = std::make_shared<TabelaWPamieci>("PODROZ", std::vector<std::string>{"ROK", "NUMER", "CEL", "RAZEM", "STAN"});
  t->dodaj({Wartosc(2026), Wartosc(1), Wartosc("Kraków"), Wartosc(Liczba::z("120.50")), Wartosc(0)});
  t->dodaj({Wartosc(2026), Wartosc(2), Wartosc("Gdańsk"), Wartosc(Liczba::z("300.00")), Wartosc(1)});
  t->dodaj({Wartosc(2026), Wartosc(3), Wartosc("Poznań"), Wartosc(Liczba::z("45.25")), Wartosc(0)});
  return t;
}

BlokPtr pole(std::shared_ptr<TabelaWPamieci> t, std::string n) {
  return UtworzBlok([t, n](Argumenty) { return (*t)[n]; });
}

class EdycjaPodrozy : public OknoEdycji {
 public:
  enum Slot : int { Cel = 1 };
  void TworzPola() override {
    rozmiarPol(1);
    auto p = Nowy<PoleTekstowe>(drawingArea(), Punkt{140, 340}, Rozmiar{200, 20});
    p->etykieta = "Cel";
    ustawPole(Cel, p);
    p->create();
  }
  void WypelnijPola() override {
    if (Rekord) PoleJako<::Pole>(Cel)->UstawDana(WorkSpace->wartoscPola("CEL"));
  }
  bool ZapiszZmiany() override {
    WorkSpace->ustawWartoscPola("CEL", PoleJako<::Pole>(Cel)->PobierzDana());
    return true;
  }
};

using ListaPodrozy = PlanZaznaczanie;

struct Lista {
  std::shared_ptr<TabelaWPamieci> t = podroze();
  std::shared_ptr<ListaPodrozy> plan = std::make_shared<ListaPodrozy>();
  KolumnaPtr razem;
  Lista() {
    Host().ustawOkres(2026, 3);
    EXPECT_TRUE(plan->Init({500, 160}, "Podróże służbowe", t));
    plan->oOknoEdycji = [] { return std::make_shared<EdycjaPodrozy>(); };
    auto& p = *plan->Przegladarka_;
    p.addColumn(pole(t, "NUMER"), 4, "Numer", "N");
    p.addColumn(pole(t, "CEL"), 20, "Cel");
    razem = p.addColumn(pole(t, "RAZEM"), 10, "Razem", "N");
    razem->kolumnaSumowana = true;
    p.addColumn(UtworzBlok([t = t](Argumenty) { return Wartosc((*t)["STAN"] == Wartosc(1) ? "Tak" : "Nie"); }), 4,
                "Zaksięgowana");
    p.colorBlock = UtworzBlok([t = t](Argumenty) {
      return (*t)["STAN"] == Wartosc(1) ? Wartosc::tablica({Wartosc(2), Wartosc()}) : Wartosc();
    });
  }
};

TEST(Plan, ListaNadObszaremZeStopkaIZaznaczeniami) {
  Lista l;
  SterownikOkien s;
  auto& p = *l.plan->Przegladarka_;
  EXPECT_EQ(l.plan->cTabela, "PODROZ");
  EXPECT_EQ(p.sumaKolumny(l.razem), Liczba::z("465.75"));
  s.zaznaczWiersz(p, 1);
  s.zaznaczWiersz(p, 3);
  s.wiersz(p, 2);
  EXPECT_EQ(l.plan->iloscZaznaczonych(), 2);
  EXPECT_TRUE(l.plan->przynajmniejJedenZaznaczony());
  EXPECT_FALSE(l.plan->zaznaczony());
  EXPECT_EQ(ZrzutOkna(p),
            "ProstaPrzegladarka @(0,36) 500x124 wierszy 3 {fokus}\n"
            "      | Numer | Cel | Razem | Zaksięgowana |\n"
            "    * | 1 | Kraków | 120.50 | Nie |\n"
            "  >   | 2 | Gdańsk | 300.00 | Tak | kolor {2, NIL}\n"
            "    * | 3 | Poznań | 45.25 | Nie |\n"
            "      |  |  | 465.75 |  | (razem)\n");

  // Each marked row is current while its action runs; the current row comes back.
  std::vector<std::string> kolejnosc;
  l.plan->dlaKazdegoZaznaczonegoRekordu(
      UtworzBlok([&](Argumenty) { kolejnosc.push_back("potwierdz"); return Wartosc(true); }),
      UtworzBlok([&](Argumenty) { kolejnosc.push_back("przed"); return Wartosc(); }),
      UtworzBlok([&](Argumenty) { kolejnosc.push_back((*l.t)["CEL"].tekst()); return Wartosc(); }),
      UtworzBlok([&](Argumenty) { kolejnosc.push_back("po"); return Wartosc(); }));
  EXPECT_EQ(kolejnosc, (std::vector<std::string>{"potwierdz", "przed", "Kraków", "Poznań", "po"}));
  EXPECT_EQ((*l.t)["CEL"], Wartosc("Gdańsk"));

  // A refused confirmation stops everything.
  kolejnosc.clear();
  l.plan->dlaKazdegoZaznaczonegoRekordu(UtworzBlok([](Argumenty) { return Wartosc(false); }), nullptr,
                                        UtworzBlok([&](Argumenty) { kolejnosc.push_back("x"); return Wartosc(); }), nullptr);
  EXPECT_TRUE(kolejnosc.empty());

  // The marked-rows button of the frame goes the same way.
  int ile = 0;
  auto b = l.plan->Ramka_->dodajDlaZaznaczonych("     Zmień stan ks", Wartosc(), Wartosc(), nullptr, nullptr,
                                                UtworzBlok([&](Argumenty) { ++ile; return Wartosc(); }), nullptr);
  s.nacisnij(*b);
  EXPECT_EQ(ile, 2);

  // Built by name as the lists do: dodaj, then skrotKlawiszowy on the frame for that button.
  int edycji = 0;
  Wartosc ramka = l.plan->wyslij("Ramka");
  ramka.obiekt()->wyslij("_dlugoscPrzycisku", std::vector<Wartosc>{Wartosc(90)});
  ramka.obiekt()->wyslij("dodaj", std::vector<Wartosc>{Wartosc("Edytuj"), Wartosc(8), Wartosc(295),
                                                       Wartosc(UtworzBlok([&](Argumenty) { ++edycji; return Wartosc(); }))});
  ramka.obiekt()->wyslij("skrotKlawiszowy", std::vector<Wartosc>{Wartosc(65651)});
  ramka.obiekt()->wyslij("rozmiesc", std::vector<Wartosc>{Wartosc(8)});
  s.klawisz(*l.plan, klawisz::F(4));
  EXPECT_EQ(edycji, 1);
  // The first button is as wide as its caption, at least the 90 asked for.
  EXPECT_GE(b->currentSize().szer, 90);
  EXPECT_EQ(l.plan->Ramka_->przycisk("Edytuj")->pozycja(), (Punkt{8 + b->currentSize().szer + 5, 8}));
  l.plan->destroy();
}

TEST(Plan, NowyIEdytujOtwierajaOknoEdycjiNaRekordzie) {
  Lista l;
  SterownikOkien s;
  s.wiersz(*l.plan->Przegladarka_, 3);
  l.plan->Edytuj("Podróż");
  ASSERT_TRUE(l.plan->oknoEdycji);
  auto& e = *l.plan->oknoEdycji;
  EXPECT_EQ(e.Rekord, 3);
  EXPECT_EQ(e.PoleJako<Pole>(EdycjaPodrozy::Cel)->PobierzDana(), Wartosc("Poznań"));
  s.wpisz(*e.Pole(EdycjaPodrozy::Cel), "Poznań i Łódź");
  s.zatwierdz(e);
  EXPECT_EQ(l.t->wartosc(3, "CEL"), Wartosc("Poznań i Łódź"));

  l.plan->nowy("Nowa podróż");
  auto& n = *l.plan->oknoEdycji;
  EXPECT_EQ(n.Rekord, 0);
  s.wpisz(*n.Pole(EdycjaPodrozy::Cel), "Lublin");
  s.zatwierdz(n);
  EXPECT_EQ(l.t->ileWierszy(), 4);
  EXPECT_EQ(l.t->wartosc(4, "CEL"), Wartosc("Lublin"));
  EXPECT_EQ(l.t->wartosc(4, "ROK"), Wartosc(2026));
  EXPECT_NE(l.plan->drukuj().find("\n | Lublin |  | Nie\n"), std::string::npos) << l.plan->drukuj();

  // A clone is filled from the current row and saved as a new one.
  s.wiersz(*l.plan->Przegladarka_, 1);
  l.plan->klonuj("Klonowanie podróży");
  auto& k = *l.plan->oknoEdycji;
  EXPECT_TRUE(k.lKlonowanie);
  EXPECT_EQ(k.Rekord, 0);
  EXPECT_EQ(k.PoleJako<Pole>(EdycjaPodrozy::Cel)->PobierzDana(), Wartosc("Kraków"));
  s.zatwierdz(k);
  EXPECT_EQ(l.t->ileWierszy(), 5);
  EXPECT_EQ(l.t->wartosc(5, "CEL"), Wartosc("Kraków"));
  EXPECT_EQ(l.t->wartosc(1, "CEL"), Wartosc("Kraków"));
  l.plan->destroy();
}

// A record has one edit window in a list, and the windows go with the list:
// a window left open would report to a list that is no more.
TEST(Plan, JednoOknoNaRekordIZamknieteZLista) {
  Lista l;
  SterownikOkien s;
  s.wiersz(*l.plan->Przegladarka_, 2);
  l.plan->Edytuj("Podróż");
  auto pierwsze = l.plan->oknoEdycji;
  ASSERT_TRUE(pierwsze);
  s.wpisz(*pierwsze->Pole(EdycjaPodrozy::Cel), "Gdańsk i Sopot");
  Kontrolka* gdzie = pierwsze->fokus();
  l.plan->Edytuj("Podróż");
  EXPECT_EQ(l.plan->oknoEdycji, pierwsze);
  // The open window gets the focus where it had it.
  ASSERT_NE(gdzie, nullptr);
  EXPECT_EQ(pierwsze->fokus(), gdzie);
  // Another record, and a copy of the same one, get windows of their own.
  l.plan->klonuj("Klonowanie podróży");
  auto klon = l.plan->oknoEdycji;
  EXPECT_NE(klon, pierwsze);
  s.wiersz(*l.plan->Przegladarka_, 3);
  l.plan->Edytuj("Podróż");
  auto drugie = l.plan->oknoEdycji;
  EXPECT_NE(drugie, pierwsze);
  l.plan->destroy();
  for (auto& o : {pierwsze, klon, drugie}) EXPECT_EQ(o->status(), 0);
  EXPECT_EQ(l.t->wartosc(2, "CEL"), Wartosc("Gdańsk"));  // cancelled, not saved
  // A window of a list that is gone is never reported to it.
  {
    auto lista = std::make_shared<ListaPodrozy>();
    ASSERT_TRUE(lista->Init({500, 160}, "Podróże służbowe", l.t));
    lista->oOknoEdycji = [] { return std::make_shared<EdycjaPodrozy>(); };
    s.wiersz(*lista->Przegladarka_, 1);
    lista->Edytuj("Podróż");
    auto e = lista->oknoEdycji;
    lista.reset();
    EXPECT_EQ(e->status(), 0);
  }
}

TEST(Plan, NumeracjaIPrzegladarkaDodatkowa) {
  auto t = podroze();
  auto plan = std::make_shared<PlanNumeracja>();
  ASSERT_TRUE(plan->Init({400, 300}, "Lista", t));
  EXPECT_EQ(plan->Przegladarka_->kolumny().front()->tytul, "Lp");
  EXPECT_EQ(plan->Przegladarka_->komorka(2, 1), Wartosc(2));
  EXPECT_FALSE(std::make_shared<Plan>()->Init({400, 300}, "Bez obszaru", nullptr));
  plan->destroy();

  auto podw = std::make_shared<PlanPodwojny>();
  ASSERT_TRUE(podw->Init({400, 300}, "Podróże", t));
  auto pozycje = Nowy<Przegladarka>(nullptr, Punkt{}, Rozmiar{});
  pozycje->addColumn(UtworzBlok([t](Argumenty) { return Wartosc("pozycja podróży " + StrTrim((*t)["NUMER"])); }), 20, "Opis");
  pozycje->aArray = Wartosc::tablica({Wartosc::tablica({Wartosc(1)})});
  podw->utworzZakladke(podw->drawingArea(), pozycje);
  SterownikOkien s;
  s.wiersz(*podw->Przegladarka_, 2);
  EXPECT_EQ(pozycje->komorka(1, 1), Wartosc("pozycja podróży 2"));
  EXPECT_EQ(pozycje->rodzic(), podw->drawingArea());  // made before, now shown in the client area
  EXPECT_EQ(podw->drawingArea()->childList().back(), pozycje);
  podw->destroy();
}

// The grid of trip expenses: an array browser with cell editors.
TEST(Przegladarka, TablicaKolumnyKomorkiIStronicowanie) {
  auto okno = std::make_shared<OknoModalne>(nullptr, Rozmiar{500, 300}, "Wydatki");
  okno->create();
  auto p = Nowy<Przegladarka>(okno->drawingArea(), Punkt{0, 40}, Rozmiar{500, 100});  // 3 rows fit
  p->create();
  Tablica wiersze;
  for (int i = 1; i <= 5; ++i)
    wiersze.push_back(Wartosc::tablica({Wartosc("Wydatek " + std::to_string(i)), Wartosc(Liczba(i * 10))}));
  p->aArray = Wartosc(std::move(wiersze));
  Przegladarka* pp = p.get();
  p->addColumn(UtworzBlok([pp](Argumenty) { return Wartosc(StrTrim(Wartosc(pp->nPos))); }), 3, "Lp", "N");
  p->addColumn(UtworzBlok([pp](Argumenty) { return pp->wiersz()[1]; }), 40, "Opis wydatku");
  auto kw = p->addColumn(UtworzBlok([pp](Argumenty) { return pp->wiersz()[2]; }), 15, "Wartość", "N");
  kw->kolumnaSumowana = true;
  p->setLeftFrozen(1);
  kw->colorBlock = UtworzBlok([pp](Argumenty) {
    return pp->wiersz()[2].liczba() >= Liczba(50) ? Wartosc::tablica({Wartosc(1), Wartosc()}) : Wartosc();
  });
  p->skoczNaKoniec();
  EXPECT_EQ(p->nPos, 5);
  std::string z = ZrzutOkna(*p);
  EXPECT_EQ(z,
            "Przegladarka @(0,40) 500x100 wierszy 5 zamrożone 1\n"
            "    | Lp | Opis wydatku | Wartość |\n"
            "    | 3 | Wydatek 3 | 30 |\n"
            "    | 4 | Wydatek 4 | 40 |\n"
            "  > | 5 | Wydatek 5 | 50 | kolor[Wartość] {1, NIL}\n"
            "    |  |  | 150.00 | (razem)\n");
  p->wylaczPaging();
  EXPECT_NE(ZrzutOkna(*p).find("| 1 | Wydatek 1 | 10 |"), std::string::npos);

  // A cell edit: written back into the row, then bZmiana, then the browser's update.
  std::vector<std::string> kroki;
  p->ustawSlot("update", UtworzBlok([&](Argumenty) {
                 kroki.push_back("update:" + StrTrim(p->aArray[2][2]));
                 return Wartosc();
               }));
  auto kom = Nowy<KomorkaLiczby>(p.get(), Wartosc::tablica({Wartosc(2), Wartosc(3)}));
  kom->create();
  kom->Ustaw(10, 2);
  kom->UstawDana(p->aArray[2][2]);
  kom->ustawZwrot(2, 2);
  kom->ustawSlot("bZmiana", UtworzBlok([&](Argumenty a) {
                   kroki.push_back("bZmiana:" + StrTrim(arg(a, 0)));
                   return Wartosc();
                 }));
  SterownikOkien s;
  s.wpisz(*kom, "25,5");
  EXPECT_EQ(kroki, (std::vector<std::string>{"bZmiana:25.50", "update:25.50"}));
  EXPECT_EQ(p->aArray[2][2], Wartosc(Liczba::z("25.50")));
  EXPECT_EQ(p->suma(3), Liczba::z("155.50"));
  // A closed editor leaves the browser: one editor per marked cell does not pile up.
  kom->destroy();
  EXPECT_EQ(kom->status(), 0);
  EXPECT_TRUE(p->childList().empty());
  // A display-only cell takes nothing from the user.
  auto tylkoDoOdczytu = Nowy<KomorkaTekstowa>(p.get(), Wartosc::tablica({Wartosc(1), Wartosc(2)}), 100);
  tylkoDoOdczytu->create();
  tylkoDoOdczytu->editable = false;
  EXPECT_THROW(s.wpisz(*tylkoDoOdczytu, "x"), BladWykonania);

  // Keys move the current row and raise itemMarked / itemSelected.
  std::vector<std::string> zdarzenia;
  p->ustawSlot("itemMarked", UtworzBlok([&](Argumenty a) { zdarzenia.push_back("marked " + arg(a, 0).opis()); return Wartosc(); }));
  p->ustawSlot("itemSelected", UtworzBlok([&](Argumenty a) { zdarzenia.push_back("selected " + arg(a, 0).opis()); return Wartosc(); }));
  s.klawisz(*p, klawisz::VK(0x24));  // Home
  s.klawisz(*p, klawisz::VK(0x28));  // Down
  s.klawisz(*p, klawisz::Enter);
  EXPECT_EQ(zdarzenia, (std::vector<std::string>{"marked {1, 1}", "marked {2, 1}", "selected {2, 1}"}));
  okno->destroy();
}
}  // namespace

namespace {
// The order in which a grid opens a cell editor by name: new, editable,
// create, ustaw, ustawDana, ustawZwrot; then the user edits the cell.
TEST(Przegladarka, EdytorKomorkiPoNazwie) {
  auto okno = std::make_shared<OknoModalne>(nullptr, Rozmiar{500, 300}, "Wydatki");
  okno->create();
  ObiektPtr siatka = KlasaONazwie("Przegladarka").nowy(std::vector<Wartosc>{
      Wartosc(okno->drawingArea()->self()), Wartosc2(0, 40), Wartosc2(500, 200)});
  siatka->wyslij("create");
  Wartosc wiersz = Wartosc::tablica({Wartosc(Space(100)), Wartosc(Liczba::z("0.0")), Wartosc("EUR"), Wartosc(Liczba(0)),
                                     Wartosc(Liczba(100))});
  siatka->wyslij("_aArray", std::vector<Wartosc>{Wartosc::tablica({wiersz})});
  std::vector<Wartosc> komorka = {Wartosc(siatka), Wartosc::tablica({Wartosc(1), Wartosc(3)})};
  ObiektPtr ed = KlasaONazwie("KomorkaLiczby").nowy(komorka);
  ed->wyslij("_editable", std::vector<Wartosc>{Wartosc(true)});
  ed->wyslij("create");
  ed->wyslij("ustaw", std::vector<Wartosc>{Wartosc(10), Wartosc(2), Wartosc(false)});
  ed->wyslij("ustawDana", std::vector<Wartosc>{wiersz[2]});
  ed->wyslij("ustawZwrot", std::vector<Wartosc>{Wartosc(1), Wartosc(2)});
  Wartosc nowa;
  ed->wyslij("_bZmiana", std::vector<Wartosc>{Wartosc(UtworzBlok([&](Argumenty a) { nowa = arg(a, 0); return Wartosc(); }))});
  EXPECT_EQ(ed->wyslij("status"), Wartosc(1));
  SterownikOkien s;
  // More places than the cell keeps are refused, never rounded.
  try {
    s.wpisz(dynamic_cast<Kontrolka&>(*ed), "12,345");
    ADD_FAILURE() << "12,345 przyjęte";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "To pole przyjmuje najwyżej 2 miejsca po przecinku, podano „12,345”.");
  }
  s.wpisz(dynamic_cast<Kontrolka&>(*ed), "12,35");
  EXPECT_EQ(nowa, Wartosc(Liczba::z("12.35")));
  EXPECT_EQ(wiersz[2], Wartosc(Liczba::z("12.35")));  // written back into the row
  ed->wyslij("destroy");
  EXPECT_EQ(ed->wyslij("status"), Wartosc(0));
  okno->destroy();
}
}  // namespace

namespace {
TEST(Przegladarka, StopkaIKolumnyPoNazwie) {
  // 756 pixels hold two columns of 100 characters: 7 pixels a character and 8
  // a column, as the view draws them, and 40 for the frames.
  auto p = Nowy<Przegladarka>(nullptr, Punkt{}, Rozmiar{756, 200});
  ObiektPtr o = p;
  auto blok = UtworzBlok([](Argumenty) { return Wartosc(); });
  for (int szer : {10, 20, 30}) p->addColumn(blok, szer, "K" + std::to_string(szer));
  auto szerokosci = [&] {
    std::vector<int> w;
    for (auto& k : p->kolumny()) w.push_back(k->szerokosc);
    return w;
  };
  EXPECT_FALSE(o->wyslij("hasFooting").logiczna());
  o->wyslij("toggleFooter");
  EXPECT_TRUE(o->wyslij("hasFooting").logiczna());
  EXPECT_EQ(o->wyslij("colCount").calkowitaLub(0), 3);
  EXPECT_EQ(p->lastColumn()->tytul, "K30");
  const Wartosc druga[] = {Wartosc(2)};
  o->wyslij("ukryjKolumne", druga);
  EXPECT_TRUE(p->getColumn(2)->ukryta);
  // The hidden column's width is free: column 1 takes 100 - 30.
  o->wyslij("przeskaluj", std::vector<Wartosc>{Wartosc(1)});
  EXPECT_EQ(szerokosci(), (std::vector<int>{70, 20, 30}));
  o->wyslij("przywrocKolumne", druga);
  o->wyslij("delColumn", std::vector<Wartosc>{Wartosc(1)});
  // 50 free characters over 20 and 30 in proportion.
  o->wyslij("przeskalujProporcjonalnie", std::vector<Wartosc>{Wartosc(1)});
  EXPECT_EQ(szerokosci(), (std::vector<int>{40, 60}));
  EXPECT_EQ(p->getColumn(3), nullptr);
}

// Totals over many rows are read with a progress window the user may stop;
// stopped, the list shows no totals (never a part's) and reads none again
// until its rows change.
TEST(Przegladarka, DlugieSumyMoznaPrzerwac) {
  constexpr long kWierszy = 6000;
  auto t = std::make_shared<TabelaWPamieci>("KWOTY", std::vector<std::string>{"KWOTA"});
  for (long i = 0; i < kWierszy; ++i) t->dodaj({Wartosc(Liczba(1))});
  auto p = Nowy<ProstaPrzegladarka>(nullptr, Punkt{}, Rozmiar{300, 200}, t);
  ObiektPtr trzymaj = p;
  auto kwota = p->addColumn(pole(t, "KWOTA"), 10, "Kwota", "N");
  kwota->kolumnaSumowana = true;
  SterownikOkien s;
  std::string okno;
  s.wPostepie(1000, [&](Okno& o) {
    okno = ZrzutOkna(o);
    s.nacisnij(s.znajdz(o, "Przerwij"));
  });
  EXPECT_EQ(p->suma(1), Liczba(0));
  EXPECT_TRUE(s.wszystkoWykonane());
  EXPECT_NE(okno.find("\"Trwa liczenie sum listy...\""), std::string::npos) << okno;
  EXPECT_TRUE(p->sumyPrzerwane());
  EXPECT_NE(ZrzutOkna(*p).find("\n    |  | (razem)\n"), std::string::npos) << ZrzutOkna(*p);
  // Asked again over the same rows: no walk, no progress window.
  s.wPostepie(0, [&](Okno&) { okno = "znowu"; });
  EXPECT_EQ(p->sumaKolumny(kwota), Liczba(0));
  EXPECT_FALSE(s.wszystkoWykonane());
  KolejkaKrokowPostepu().clear();
  // The rows changed: the totals are read whole.
  t->dodaj({Wartosc(Liczba(1))});
  EXPECT_EQ(p->suma(1), Liczba(kWierszy + 1));
  EXPECT_FALSE(p->sumyPrzerwane());
}
}  // namespace

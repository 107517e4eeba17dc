#include <gtest/gtest.h>

#include "platform/Rdzen.h"
#include "support/DialogiSkryptowe.h"

namespace {
// Records every handler run, in order, as "name:value".
struct DziennikObslugi {
  std::vector<std::string> wpisy;
  BlokPtr blok(const std::string& n) {
    return UtworzBlok([this, n](Argumenty a) {
      wpisy.push_back(n + (arg(a, 0).nil() ? "" : ":" + StrTrim(arg(a, 0))));
      return Wartosc();
    });
  }
};

struct FormularzOkna {
  std::shared_ptr<OknoModalne> okno = std::make_shared<OknoModalne>(nullptr, Rozmiar{400, 200}, "Test");
  std::shared_ptr<PoleTekstowe> nazwa;
  std::shared_ptr<PoleZlotowki> kwota;
  std::shared_ptr<PoleDaty> data;
  std::shared_ptr<PoleZaznaczenia> znacznik;
  std::shared_ptr<PoleZwijane> lista;
  DziennikObslugi d;
  FormularzOkna() {
    okno->create();
    auto* da = okno->drawingArea();
    Nowy<Napis>(da, Punkt{10, 160}, "Nazwa:");
    nazwa = Nowy<PoleTekstowe>(da, Punkt{120, 160}, Rozmiar{200, 20}, 10);
    nazwa->etykieta = "Nazwa";
    nazwa->create(Wartosc(101));
    Nowy<Napis>(da, Punkt{10, 130}, "Kwota:");
    kwota = Nowy<PoleZlotowki>(da, Punkt{120, 130}, Rozmiar{100, 20});
    kwota->etykieta = "Kwota";
    kwota->create();
    data = Nowy<PoleDaty>(da, Punkt{120, 100});
    data->etykieta = "Data";
    data->create();
    znacznik = Nowy<PoleZaznaczenia>(da, Punkt{120, 70}, "Zapłacono");
    znacznik->create();
    lista = Nowy<PoleZwijane>(da, Punkt{120, 40}, Rozmiar{150, 100});
    lista->etykieta = "Rodzaj";
    lista->create();
    lista->addItem("Zwykły dokument", Wartosc(false));
    lista->addItem("Korekta VAT związana z nieterminową płatnością", Wartosc(true));
    lista->UstawDana(Wartosc(false));
    for (auto* p : std::initializer_list<Kontrolka*>{nazwa.get(), kwota.get(), data.get(), znacznik.get(), lista.get()}) {
      std::string n = p == nazwa.get() ? "nazwa" : p == kwota.get() ? "kwota" : p == data.get() ? "data" : p == znacznik.get() ? "znacznik" : "lista";
      p->ustawSlot("bZmiana", d.blok(n + ".bZmiana"));
      p->ustawSlot("killInputFocus", d.blok(n + ".killInputFocus"));
    }
    data->ustawSlot("dataZmieniona", d.blok("data.dataZmieniona"));
    znacznik->ustawSlot("selected", d.blok("znacznik.selected"));
    lista->ustawSlot("itemSelected", d.blok("lista.itemSelected"));
  }
  ~FormularzOkna() { okno->destroy(); }
};

TEST(ModelOkien, ZmianaUzytkownikaUruchamiaObslugeWKolejnosciZestawuNarzedzi) {
  FormularzOkna f;
  SterownikOkien s;
  // More places than the field keeps are refused, never rounded.
  try {
    s.wpisz(*f.kwota, "1 234,565");
    ADD_FAILURE() << "1 234,565 przyjęte";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Pole „Kwota” przyjmuje najwyżej 2 miejsca po przecinku, podano „1 234,565”.");
  }
  f.d.wpisy.clear();
  s.wpisz(*f.kwota, "1 234,57");
  EXPECT_EQ(f.kwota->PobierzDana(), Wartosc(Liczba::z("1234.57")));
  EXPECT_EQ(f.d.wpisy, (std::vector<std::string>{"kwota.bZmiana:1234.57", "kwota.killInputFocus"}));

  // Leaving a field whose value did not change runs only killInputFocus
  // (the Tab had put the focus in the date, which is left first).
  f.d.wpisy.clear();
  s.wpisz(*f.kwota, "1234,57");
  EXPECT_EQ(f.d.wpisy, (std::vector<std::string>{"data.killInputFocus", "kwota.killInputFocus"}));

  // A date typed as a whole: its handlers run once, when the date is left.
  f.d.wpisy.clear();
  s.wpisz(*f.data, "15.03.2026");
  EXPECT_EQ(f.data->PobierzDana(), Wartosc(Data(2026, 3, 15)));
  EXPECT_EQ(f.data->pole(PoleDaty::Dzien).PobierzDana(), Wartosc(15));
  EXPECT_EQ(f.data->pole(PoleDaty::Rok).PobierzDana(), Wartosc(2026));
  EXPECT_EQ(f.d.wpisy, (std::vector<std::string>{"data.bZmiana:" + StrTrim(Wartosc(Data(2026, 3, 15))),
                                                 "data.dataZmieniona:" + StrTrim(Wartosc(Data(2026, 3, 15))),
                                                 "data.killInputFocus"}));

  // Ticks and choices act at once, through their own event only.
  f.d.wpisy.clear();
  s.zaznacz(*f.znacznik);
  s.wybierz(*f.lista, "Korekta VAT związana z nieterminową płatnością");
  EXPECT_EQ(f.d.wpisy, (std::vector<std::string>{"znacznik.selected:.T.", "znacznik.killInputFocus",
                                                 "lista.itemSelected:.T."}));
  EXPECT_EQ(f.lista->PobierzDana(), Wartosc(true));
  // The change event gets the old value second.
  BlokPtr zapis = UtworzBlok([&](Argumenty a) {
    f.d.wpisy.push_back(StrTrim(arg(a, 0)) + " <- " + StrTrim(arg(a, 1)));
    return Wartosc();
  });
  f.lista->ustawSlot("itemSelected", zapis);
  f.kwota->ustawSlot("bZmiana", zapis);
  f.d.wpisy.clear();
  s.wybierz(*f.lista, 1);
  s.wpisz(*f.kwota, "2");
  EXPECT_EQ(f.d.wpisy, (std::vector<std::string>{".F. <- .T.", "lista.killInputFocus", "2.00 <- 1234.57",
                                                 "kwota.killInputFocus"}));
}

TEST(ModelOkien, UstawDanaUruchamiaObslugeTylkoZFlagaIGdyWartoscSieZmienia) {
  FormularzOkna f;
  struct Przypadek {
    Wartosc wartosc;
    bool flaga;
    std::vector<std::string> oczekiwane;
  };
  const Data d1(2026, 1, 31), d2(2026, 2, 1);
  std::vector<Przypadek> przypadki = {
      {Wartosc(d1), false, {}},
      {Wartosc(d2), true, {"data.bZmiana:" + StrTrim(Wartosc(d2)), "data.dataZmieniona:" + StrTrim(Wartosc(d2))}},
      {Wartosc(d2), true, {}},  // unchanged: a chain of dependent dates stops here
      {Wartosc("nie data"), true, {}},
  };
  for (auto& p : przypadki) {
    f.d.wpisy.clear();
    f.data->UstawDana(p.wartosc, p.flaga);
    EXPECT_EQ(f.d.wpisy, p.oczekiwane) << p.wartosc.opis() << " " << p.flaga;
  }
  EXPECT_EQ(f.data->PobierzDana(), Wartosc(d2));
  // A sub-field set by program moves the date; with the flag the date's handlers run.
  f.d.wpisy.clear();
  f.data->pole(PoleDaty::Dzien).UstawDana(Wartosc(5), true);
  EXPECT_EQ(f.data->PobierzDana(), Wartosc(Data(2026, 2, 5)));
  EXPECT_EQ(f.d.wpisy.size(), 2u);
  // A value set by program while the user is in the field is not a user's change.
  f.d.wpisy.clear();
  f.nazwa->setInputFocus();
  f.nazwa->UstawDana(Wartosc("ABC"));
  f.okno->nastepnePole();
  EXPECT_EQ(f.d.wpisy, (std::vector<std::string>{"nazwa.killInputFocus"}));
  // A text longer than the field is kept whole, never cut, and the field says
  // so (its window's save stops there); typed, it is refused. A drop-down
  // refuses a value it has no item for.
  EXPECT_EQ(f.nazwa->zaDlugi(), "");
  EXPECT_EQ(f.nazwa->UstawDana(Wartosc("Bardzo długa nazwa")), Wartosc("Bardzo długa nazwa"));
  EXPECT_EQ(f.nazwa->zaDlugi(), "Pole „Nazwa” może mieć najwyżej 10 znaków.");
  EXPECT_FALSE(f.nazwa->wpisz("Długa nazwa"));
  EXPECT_TRUE(f.nazwa->wpisz("Dziesięć z"));
  EXPECT_EQ(f.nazwa->zaDlugi(), "");
  EXPECT_EQ(f.lista->UstawDana(Wartosc(7)), Wartosc(false));
}

TEST(ModelOkien, SterownikNieRobiTegoCzegoUzytkownikNieMozeZrobic) {
  FormularzOkna f;
  SterownikOkien s;
  f.kwota->disable();
  EXPECT_THROW(s.wpisz(*f.kwota, "5"), BladWykonania);
  EXPECT_THROW(s.wpisz(*f.nazwa->okno()->drawingArea(), "x"), BladWykonania);
  EXPECT_THROW(s.wybierz(*f.lista, "Nie ma takiej"), BladWykonania);
  f.kwota->enable();
  EXPECT_THROW(s.wpisz(*f.kwota, "abc"), BladWykonania);
  EXPECT_EQ(f.kwota->PobierzDana(), Wartosc(Liczba::z("0.00")));
  // A hidden container hides its fields from the tab order too.
  f.okno->drawingArea()->hide();
  EXPECT_TRUE(f.okno->kolejnoscTab().empty());
}

TEST(ModelOkien, KlawiszeSkrotuEnterIEsc) {
  FormularzOkna f;
  SterownikOkien s;
  DziennikObslugi d;
  auto przycisk = Nowy<PrzyciskZIkona>(f.okno->drawingArea(), Punkt{300, 10}, Rozmiar{80, 24}, "Wypełnij");
  przycisk->create();
  przycisk->ustawSlot("activate", d.blok("wypelnij"));
  przycisk->ustawSkrotKlawiszowy(klawisz::F(6));
  f.kwota->skrotKlawiszowy = klawisz::CtrlQ;
  s.klawisz(*f.okno, klawisz::F(6));
  EXPECT_EQ(d.wpisy, (std::vector<std::string>{"wypelnij"}));
  EXPECT_EQ(klawisz::F(6), 65536 + 0x75);
  EXPECT_EQ(klawisz::Alt('4'), 589876);
  s.klawisz(*f.okno, klawisz::CtrlQ);
  EXPECT_EQ(f.okno->fokus(), f.kwota.get());
  s.klawisz(*f.okno, klawisz::Enter);  // Enter moves on
  EXPECT_EQ(f.okno->fokus(), &f.data->pole(PoleDaty::Dzien));
  s.klawisz(*f.okno, klawisz::VK(0x1B));  // Esc cancels
  EXPECT_EQ(f.okno->status(), 0);
  EXPECT_FALSE(f.okno->rezultat());
}

TEST(ModelOkien, ZrzutPokazujeOknoJakCzytaCzlowiek) {
  auto okno = std::make_shared<OknoModalne>(nullptr, Rozmiar{300, 120}, "Kontrahent");
  okno->create();
  auto* da = okno->drawingArea();
  Nowy<Napis>(da, Punkt{10, 70}, "NIP:");
  auto nip = Nowy<PoleTekstowe>(da, Punkt{80, 70}, Rozmiar{120, 20}, 13);
  nip->create();
  nip->UstawDana(Wartosc("5261040828"));
  nip->wymagane();
  auto kwota = Nowy<PoleZlotowki>(da, Punkt{80, 40}, Rozmiar{100, 20}, "zł");
  kwota->create();
  kwota->UstawDana(Wartosc(Liczba::z("12.5")));
  kwota->disable();
  auto ok = Nowy<PrzyciskZIkona>(da, Punkt{190, 5}, Rozmiar{100, 26}, "OK");
  ok->create();
  nip->setInputFocus();
  EXPECT_EQ(ZrzutOkna(*okno),
            "OknoModalne \"Kontrahent\" 300x120 status 1\n"
            "  drawingArea 300x120\n"
            "    Napis \"NIP:\" @(10,70)\n"
            "    PoleTekstowe @(80,70) 120x20 = \"5261040828\" {wymagane} {fokus}\n"
            "    PoleZlotowki @(80,40) 100x20 = 12,50 zł {wyłączone}\n"
            "    PrzyciskZIkona \"OK\" @(190,5) 100x26\n");
  okno->destroy();
}

TEST(ModelOkien, OknoModalneWPetliZagniezdzonej) {
  SterownikOkien s;
  auto okno = std::make_shared<OknoModalne>(nullptr, Rozmiar{300, 100}, "Pytanie o VAT");
  okno->create();
  auto zgoda = Nowy<PoleZaznaczenia>(okno->drawingArea(), Punkt{10, 50}, "Obniżony VAT");
  zgoda->create();
  auto ok = Nowy<PrzyciskZIkona>(okno->drawingArea(), Punkt{10, 10}, Rozmiar{80, 24}, "OK");
  ok->create();
  ok->ustawSlot("activate", UtworzBlok([&](Argumenty) {
                  okno->zatwierdz();
                  return Wartosc();
                }));
  // A second modal window opened from inside the first one's loop.
  bool wewnetrzneZamkniete = false;
  s.wPetli([&](Okno& o) {
    EXPECT_EQ(&o, okno.get());
    s.zaznacz(*zgoda);
    auto drugie = std::make_shared<OknoModalne>(nullptr, Rozmiar{100, 50}, "Wewnętrzne");
    s.wPetli([&](Okno& w) {
      EXPECT_EQ(w.title(), "Wewnętrzne");
      s.anuluj(w);
    });
    EXPECT_FALSE(drugie->showModal());
    wewnetrzneZamkniete = drugie->status() == 0;
  });
  s.wPetli([&](Okno&) { s.nacisnij(*ok); });
  EXPECT_TRUE(okno->showModal());
  EXPECT_TRUE(wewnetrzneZamkniete);
  EXPECT_EQ(zgoda->PobierzDana(), Wartosc(true));
  EXPECT_TRUE(KolejkaKrokow().empty());

  // With no step left, the loop does not wait for a user who is not there.
  auto trzecie = std::make_shared<OknoModalne>(nullptr, Rozmiar{100, 50}, "Bez kroków");
  EXPECT_FALSE(trzecie->showModal());
  EXPECT_EQ(trzecie->status(), 0);
}

TEST(ModelOkien, MenuPodreczneWybieraZKolejkiIOmijaWylaczone) {
  SterownikOkien s;
  auto okno = std::make_shared<OknoModalne>(nullptr, Rozmiar{100, 50}, "Lista");
  okno->create();
  auto przycisk = Nowy<PrzyciskZIkona>(okno->drawingArea(), Punkt{}, Rozmiar{80, 24}, "Drukuj");
  DziennikObslugi d;
  auto menu = Nowy<MenuPodreczne>(przycisk.get());
  menu->create();
  menu->addItem("&Listę", d.blok("lista"));
  menu->addItem("&Zaznaczone pozycje", d.blok("zaznaczone"), MenuPodreczne::Wylaczona);
  s.wybierzZMenu("Zaznaczone pozycje");
  EXPECT_EQ(menu->popUp(przycisk.get()), 0);
  s.wybierzZMenu("Listę");
  EXPECT_EQ(menu->popUp(przycisk.get()), 1);
  EXPECT_EQ(d.wpisy, (std::vector<std::string>{"lista:1"}));
  EXPECT_EQ(menu->popUp(przycisk.get()), 0);  // nothing queued: closed without a choice
  EXPECT_TRUE(s.wszystkoWykonane());
  {
    SterownikOkien inny;
    inny.wybierzZMenu("Listę");
    EXPECT_FALSE(inny.wszystkoWykonane());
  }
  EXPECT_TRUE(MenuPodreczne::wybory().empty());  // an unused choice does not outlive its script
  okno->destroy();
}

TEST(ModelOkien, KlasyOsiagalneZBlokowTekstowych) {
  auto okno = std::make_shared<OknoModalne>(nullptr, Rozmiar{200, 100}, "Z bloku");
  okno->create();
  Wartosc da(okno->drawingArea()->self());
  Wartosc pole = KlasaONazwie("PoleLiczby").wyslij("new", std::vector<Wartosc>{da, Wartosc2(10, 40), Wartosc2(80, 20)});
  pole.obiekt()->wyslij("Ustaw", std::vector<Wartosc>{Wartosc(10), Wartosc(2), Wartosc(false)});
  pole.obiekt()->wyslij("create");
  int ile = 0;
  pole.obiekt()->wyslij("_bZmiana", std::vector<Wartosc>{Wartosc(UtworzBlok([&](Argumenty) {
                                        ++ile;
                                        return Wartosc();
                                      }))});
  pole.obiekt()->wyslij("ustawDana", std::vector<Wartosc>{Wartosc(Liczba::z("3.14159")), Wartosc(true)});
  EXPECT_EQ(pole.obiekt()->wyslij("PobierzDana"), Wartosc(Liczba::z("3.14")));
  EXPECT_EQ(ile, 1);
  EXPECT_EQ(okno->drawingArea()->childList().size(), 1u);
  // A C++ subclass answers the messages of its framework class.
  struct MojePole : PoleTekstowe {
    using PoleTekstowe::PoleTekstowe;
  };
  auto moje = Nowy<MojePole>(okno->drawingArea(), Punkt{}, Rozmiar{}, 0);
  EXPECT_EQ(moje->wyslij("PobierzDana"), Wartosc(""));
  // Diagnostyka():wlaczona / :trace, as the libraries send them.
  std::vector<std::string> linie;
  Diagnostyka::ustawUjscie([&](const std::string& l) { linie.push_back(l); });
  Diagnostyka::wlacz(true);
  Wartosc diag = WywolajFunkcje("Diagnostyka");
  EXPECT_EQ(diag.obiekt()->wyslij("wlaczona"), Wartosc(true));
  diag.obiekt()->wyslij("trace", std::vector<Wartosc>{Wartosc("krok 1")});
  Diagnostyka::wlacz(false);
  Diagnostyka::ustawUjscie(nullptr);
  ASSERT_EQ(linie.size(), 1u);
  EXPECT_NE(linie[0].find("krok 1"), std::string::npos);
  okno->destroy();
}
}  // namespace

namespace {
// A view that writes down what the model tells it, and runs nested loops itself.
struct WidokZapisujacy : WidokOkien {
  std::vector<std::string> zdarzenia;
  std::function<void(Okno&)> petla;
  static std::string n(Kontrolka& k) { return k.nazwa.empty() ? k.rodzajKlasy() : k.nazwa; }
  void utworzono(Kontrolka& k) override { zdarzenia.push_back("utworzono " + n(k)); }
  void zniszczono(Kontrolka& k) override { zdarzenia.push_back("zniszczono " + n(k)); }
  void zmienionoStan(Kontrolka& k, Atrybut a) override {
    zdarzenia.push_back("stan " + n(k) + " " + std::to_string(static_cast<int>(a)));
  }
  void zmienionoWartosc(Kontrolka& k) override { zdarzenia.push_back("wartosc " + n(k)); }
  void fokus(Kontrolka* k) override { zdarzenia.push_back("fokus " + (k ? n(*k) : std::string("-"))); }
  void zmienionoWiersze(PrzegladarkaBazowa& p) override { zdarzenia.push_back("wiersze " + n(p)); }
  bool uruchomPetle(Okno& o) override {
    if (!petla) return false;
    petla(o);
    return true;
  }
};

TEST(ModelOkien, WidokDowiadujeSieOKazdejZmianie) {
  WidokZapisujacy w;
  UstawWidokOkien(&w);
  auto okno = std::make_shared<OknoModalne>(nullptr, Rozmiar{200, 100}, "Widok");
  okno->nazwa = "okno";
  okno->create();
  auto pole = Nowy<PoleTekstowe>(okno->drawingArea(), Punkt{10, 50}, Rozmiar{100, 20});
  pole->nazwa = "pole";
  pole->create();
  auto lista = Nowy<Przegladarka>(okno->drawingArea(), Punkt{10, 10}, Rozmiar{100, 40});
  lista->nazwa = "lista";
  lista->create();
  lista->aArray = Wartosc::tablica({Wartosc::tablica({Wartosc(1)})});
  w.zdarzenia.clear();
  SterownikOkien s;
  s.wpisz(*pole, "abc", true);
  pole->disable();
  lista->refreshAll();
  // The view runs the loop: the model does not take scripted steps then.
  w.petla = [](Okno& o) { o.zatwierdz(); };
  EXPECT_TRUE(okno->showModal());
  UstawWidokOkien(nullptr);
  EXPECT_EQ(w.zdarzenia, (std::vector<std::string>{"fokus pole", "wartosc pole", "stan pole 0", "wiersze lista",
                                                   "fokus -", "zniszczono pole", "zniszczono lista", "zniszczono drawingArea",
                                                   "zniszczono okno"}));
}
}  // namespace

namespace {
TEST(ModelOkien, PoleObrotoweKrokUruchamiaZdarzenieAWpisanieNie) {
  auto okno = std::make_shared<OknoModalne>(nullptr, Rozmiar{200, 100}, "Stawki");
  okno->create();
  auto ile = Nowy<PoleObrotowe>(okno->drawingArea(), Punkt{140, 50}, Rozmiar{50, 20});
  ile->UstawZakres(1, 4).create();
  DziennikObslugi d;
  ile->ustawSlot("up", d.blok("up"));
  ile->ustawSlot("down", d.blok("down"));
  Nowy<PoleTekstowe>(okno->drawingArea(), Punkt{140, 20}, Rozmiar{50, 20})->create();
  SterownikOkien s;
  EXPECT_EQ(ile->PobierzDana(), Wartosc(1));
  s.krok(*ile);
  s.krok(*ile, false);
  s.krok(*ile, false);  // already at the lowest: nothing happens
  s.wpisz(*ile, "9");   // typed: kept within the range, no step event
  EXPECT_EQ(d.wpisy, (std::vector<std::string>{"up:2", "down:1"}));  // with the old value second
  EXPECT_EQ(ile->PobierzDana(), Wartosc(4));
  okno->destroy();
}
}  // namespace

namespace {
// The choice button's chooser only answers a value: the field takes it through
// its own setting, reports the choice once and not again on leaving.
TEST(ModelOkien, WyborPrzyciskiemPrzechodziPrzezUstawieniePola) {
  struct PoleLiczaceUstawienia : PoleWybiorcze {
    using PoleWybiorcze::PoleWybiorcze;
    int ustawien = 0;
    Wartosc UstawDana(const Wartosc& v, bool flaga) override {
      ++ustawien;
      return PoleWybiorcze::UstawDana(v, flaga);
    }
  };
  auto okno = std::make_shared<OknoModalne>(nullptr, Rozmiar{300, 100}, "Wybór");
  okno->create();
  auto p = Nowy<PoleLiczaceUstawienia>(okno->drawingArea(), Punkt{100, 50}, Rozmiar{120, 20}, 10);
  p->create();
  auto inne = Nowy<PoleTekstowe>(okno->drawingArea(), Punkt{100, 20}, Rozmiar{120, 20});
  inne->create();
  DziennikObslugi d;
  p->ustawSlot("bZmiana", d.blok("bZmiana"));
  p->ustawSlot("itemSelected", d.blok("itemSelected"));
  std::vector<Wartosc> odpowiedzi = {Wartosc("ABC"), Wartosc("ABC"), Wartosc()};
  size_t i = 0;
  p->ustawSlot("bWybierz", UtworzBlok([&](Argumenty) { return odpowiedzi[i++]; }));
  SterownikOkien s;
  for (size_t n = 0; n < odpowiedzi.size(); ++n) s.nacisnij(*p);
  EXPECT_EQ(p->PobierzDana().tekst(), "ABC");
  EXPECT_EQ(p->ustawien, 2);  // a cancelled choice sets nothing
  s.wpisz(*inne, "x");
  EXPECT_EQ(d.wpisy, std::vector<std::string>{"itemSelected:ABC"});
  okno->destroy();
}

TEST(ModelOkien, PoleMiesiacaIWyborMiesiaca) {
  auto okno = std::make_shared<OknoModalne>(nullptr, Rozmiar{200, 100}, "Okres");
  okno->create();
  auto m = Nowy<PoleMiesiaca>(okno->drawingArea(), Punkt{10, 50});
  m->create();
  DziennikObslugi d;
  m->ustawSlot("dataZmieniona", d.blok("zmiana"));
  SterownikOkien s;
  const Data marzec(2026, 3, 1);
  for (const char* t : {"03/2026", "2026-03", "3.2026", "15.03.2026"}) {
    s.wpisz(*m, t);
    EXPECT_EQ(m->PobierzDana(), Wartosc(marzec)) << t;
  }
  EXPECT_EQ(d.wpisy.size(), 1u);  // only the first one changed the month
  EXPECT_THROW(s.wpisz(*m, "13/2026"), BladWykonania);
  EXPECT_EQ(m->UstawDana(Wartosc(Data(2026, 4, 30))), Wartosc(Data(2026, 4, 1)));
  EXPECT_EQ(m->PobierzZawartosc(), "04.2026");

  auto w = Nowy<PoleWyboruMiesiaca>(okno->drawingArea(), Punkt{10, 20});
  w->create();
  s.wybierz(*w, "Październik");
  EXPECT_EQ(w->PobierzDana(), Wartosc(10));
  okno->destroy();
}
}  // namespace

namespace {
TEST(ModelOkien, ZakladkiPanelePasekIUklad) {
  auto okno = std::make_shared<OknoModalne>(nullptr, Rozmiar{400, 300}, "Zakładki");
  okno->create();
  auto grupa = Nowy<GrupaZakladek>(okno->drawingArea(), Punkt{0, 40}, Rozmiar{400, 250});
  grupa->create();
  auto vat = grupa->dodajZakladke("VAT");
  auto pkpir = grupa->dodajZakladke("PKPiR");
  auto netto = Nowy<PoleZlotowki>(vat.get(), Punkt{10, 10}, Rozmiar{80, 20});
  netto->create();
  auto kolumna = Nowy<PoleZlotowki>(pkpir.get(), Punkt{10, 10}, Rozmiar{80, 20});
  kolumna->create();
  // Only the active page's fields can be reached.
  EXPECT_EQ(okno->kolejnoscTab(), (std::vector<Kontrolka*>{netto.get()}));
  DziennikObslugi d;
  grupa->ustawSlot("tabActivate", d.blok("zakladka"));
  grupa->wybierz(2);
  EXPECT_EQ(okno->kolejnoscTab(), (std::vector<Kontrolka*>{kolumna.get()}));
  EXPECT_EQ(d.wpisy, (std::vector<std::string>{"zakladka:2"}));
  SterownikOkien s;
  EXPECT_THROW(s.wpisz(*netto, "1"), BladWykonania);
  // Focus given by program (an invalid-field report) brings the field's tab forward.
  netto->setInputFocus();
  EXPECT_EQ(grupa->aktywna(), 1);
  EXPECT_TRUE(vat->isVisible());
  EXPECT_EQ(okno->fokus(), netto.get());
  d.wpisy.clear();

  auto pasek = Nowy<PasekPrzewijaniaSkalowalny>(vat.get(), Punkt{380, 0}, Rozmiar{16, 200});
  pasek->create();
  pasek->setRange(0, 10);
  pasek->ustawSlot("scroll", d.blok("scroll"));
  pasek->setData(15);  // past the end: the last position
  pasek->setData(10);  // no move, no event
  EXPECT_EQ(pasek->getData(), 10);
  EXPECT_EQ(d.wpisy, (std::vector<std::string>{"scroll:10"}));

  auto napis = Nowy<Napis>(okno->drawingArea(), Punkt{10, 10}, "Kwota netto:");
  EXPECT_EQ(LayoutManager::flowPos(*napis), (Punkt{10 + 12 * 7 + 4 + 10, 10}));
  EXPECT_EQ(LayoutManager::flowPos(*netto), (Punkt{10 + 80 + 10, 10}));
  okno->destroy();
}
}  // namespace

namespace {
// A leaving handler that sends the focus elsewhere: the field the user was
// going to never enters, so it does not leave either.
TEST(ModelOkien, ObslugaWyjsciaPrzenoszacaFokus) {
  FormularzOkna f;
  SterownikOkien s;
  f.kwota->ustawSlot("killInputFocus", UtworzBlok([&](Argumenty) {
                       f.d.wpisy.push_back("kwota.killInputFocus");
                       f.znacznik->setInputFocus();
                       return Wartosc();
                     }));
  s.wpisz(*f.kwota, "5");
  EXPECT_EQ(f.okno->fokus(), f.znacznik.get());
  EXPECT_EQ(f.d.wpisy, (std::vector<std::string>{"kwota.bZmiana:5.00", "kwota.killInputFocus"}));
  f.d.wpisy.clear();
  s.wpisz(*f.nazwa, "X");
  EXPECT_EQ(f.d.wpisy, (std::vector<std::string>{"znacznik.killInputFocus", "nazwa.bZmiana:X", "nazwa.killInputFocus"}));
}
}  // namespace

namespace {
TEST(ModelOkien, OknaOczekiwaniaIPostepuOrazPrzyciskInfo) {
  auto czekaj = std::make_shared<OknoOczekiwania>(nullptr, "Trwa wczytywanie pliku...");
  EXPECT_EQ(czekaj->status(), 1);
  czekaj->ustawTekst("Trwa zapisywanie...");
  EXPECT_NE(ZrzutOkna(*czekaj).find("Napis \"Trwa zapisywanie...\""), std::string::npos);
  czekaj->destroy();

  auto postep = std::make_shared<OknoPostepu>(nullptr, 3, "Import");
  postep->zrob();
  postep->zrob(5);  // never past the end
  EXPECT_EQ(postep->wykonane(), 3);
  EXPECT_NE(ZrzutOkna(*postep).find("postęp 3/3"), std::string::npos);
  EXPECT_FALSE(postep->przerwane());  // a run that cannot stop has no "Przerwij"
  EXPECT_THROW(SterownikOkien().znajdz(*postep, "Przerwij"), BladWykonania);
  postep->destroy();

  // A run that can stop: "Przerwij" pressed once two steps are done is
  // taken at the run's next question, and not before.
  {
    SterownikOkien s;
    auto p = std::make_shared<OknoPostepu>(nullptr, 0, "Import", true);
    s.wPostepie(2, [&s](Okno& o) { s.nacisnij(s.znajdz(o, "Przerwij")); });
    p->zrob();
    EXPECT_FALSE(p->przerwane());
    p->zrob();
    EXPECT_TRUE(p->przerwane());
    EXPECT_TRUE(s.wszystkoWykonane());
    EXPECT_EQ(p->wykonane(), 2);  // without a count known ahead the steps are still counted
    p->destroy();
  }

  DialogiSkryptowe dialogi;
  auto okno = std::make_shared<OknoModalne>(nullptr, Rozmiar{200, 100}, "Opcje");
  okno->create();
  auto info = Nowy<PrzyciskInfo>(okno->drawingArea(), Punkt{180, 70});
  info->create(Wartosc("Dotyczy tylko faktur wystawionych po 1 lutego 2026 r."));
  SterownikOkien s;
  s.nacisnij(*info);
  EXPECT_EQ(dialogi.teksty(), (std::vector<std::string>{"Dotyczy tylko faktur wystawionych po 1 lutego 2026 r."}));
  info->disable();
  EXPECT_THROW(s.nacisnij(*info), BladWykonania);
  okno->destroy();
}
}  // namespace

namespace {
TEST(ModelOkien, DataWpisanaWKazdejPostaciAlboOdrzucona) {
  auto okno = std::make_shared<OknoModalne>(nullptr, Rozmiar{200, 100}, "Data");
  okno->create();
  auto p = Nowy<PoleDaty>(okno->drawingArea(), Punkt{10, 50});
  p->create();
  const Data marzec(2026, 3, 1);
  for (const char* t : {"01.03.2026", "1.3.2026", "1-3-2026", "1/3/2026", "2026-03-01", "2026-3-1", "20260301"}) {
    ASSERT_TRUE(p->wpisz(t)) << t;
    EXPECT_EQ(p->PobierzDana(), Wartosc(marzec)) << t;
  }
  // Not dates: nothing changes and nothing throws.
  for (const char* t : {"1.3.26", "32.01.2026", "29.02.2026", "1..2026", "99999999999.1.2026", "2026-003-01", "2026031"}) {
    EXPECT_FALSE(p->wpisz(t)) << t;
    EXPECT_EQ(p->PobierzDana(), Wartosc(marzec)) << t;
  }
  okno->destroy();
}
}  // namespace

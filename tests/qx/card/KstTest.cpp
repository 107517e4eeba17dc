// The classification tree, its file, the chooser and the refinement of a
// kind's rate, driven as a user drives them.
#include <map>

#include "Klasyfikacja.h"
#include "support/DialogiSkryptowe.h"

namespace {

const KstWezel& wezel(const ObiektPtr& o) { return dynamic_cast<const KstWezel&>(*o); }

std::vector<std::string> kody(Kst& k) {
  std::vector<std::string> w;
  for (auto& o : k.toList()) w.push_back(wezel(o).cKod);
  return w;
}

TEST_F(Klasyfikacja, DrzewoZachowujeKolejnoscPlikuBezDoprecyzowan) {
  Kst k;
  EXPECT_EQ(k.cBlad, "");
  EXPECT_EQ(kody(k), (std::vector<std::string>{"1", "10", "101", "103", "109", "11", "110", "2", "20", "200"}));
  ASSERT_EQ(k.aGrupa.size(), 2u);
  auto& g = *k.aGrupa[0];
  auto& p = *g.aPodgrupa[0];
  auto& w = *p.aWyszczegolnienie[1];
  EXPECT_EQ(p.oGrupa, &g);
  EXPECT_EQ(w.oPodgrupa, &p);
  EXPECT_EQ(w.aDoprecyzowanie[0]->oWyszczegolnienie, &w);
  // Display names: groups and subgroups in upper case, kinds as written.
  EXPECT_EQ(g.cNazwaPokazywana, "BUDYNKI I LOKALE");
  EXPECT_EQ(p.cNazwaPokazywana, "    BUDYNKI NIEMIESZKALNE");
  EXPECT_EQ(w.cNazwaPokazywana, "        Budynki handlowo-usługowe");
  // Only kinds carry their references.
  EXPECT_EQ(g.cPKWiU, "");
  EXPECT_EQ(p.cPKWiU, "");
  EXPECT_EQ(p.aWyszczegolnienie[0]->cPKWiU, "41.00");
  EXPECT_EQ(p.aWyszczegolnienie[0]->cPKOB, "1251");
}

TEST_F(Klasyfikacja, StawkaZeraPustaLubNieliczbowaPrzechodziZGory) {
  Kst k;
  struct Przypadek {
    const char* kod;
    const char* stawka;
  };
  for (auto [kod, stawka] : {Przypadek{"1", "2.5"},    // the group's own
                             Przypadek{"10", "2.5"},   // "" : the group's
                             Przypadek{"101", "2.5"},  // "" under an inherited subgroup
                             Przypadek{"103", "2.5"},  // "0"
                             Przypadek{"109", "4.5"},  // its own
                             Przypadek{"11", "1.5"},
                             Przypadek{"110", "1.5"},  // "abc"
                             Przypadek{"20", "4.5"},   // "0"
                             Przypadek{"200", "4.5"}}) {  // no attribute
    auto o = k.znajdz(kod);
    ASSERT_TRUE(o) << kod;
    EXPECT_EQ(wezel(o).nStawka, Liczba::z(stawka)) << kod;
  }
  // A refinement keeps its own rate, an empty one too.
  auto& w = dynamic_cast<KstWyszczegolnienie&>(*k.znajdz("103"));
  ASSERT_EQ(w.aDoprecyzowanie.size(), 2u);
  EXPECT_EQ(w.aDoprecyzowanie[0]->nStawka, Liczba(10));
  EXPECT_EQ(w.aDoprecyzowanie[1]->nStawka, Liczba(0));
}

TEST_F(Klasyfikacja, PustyWezelNieMaNazwyStawkiAniRodzica) {
  KstWyszczegolnienie w;
  EXPECT_EQ(w.cNazwa + w.cNazwaPokazywana + w.cKod + w.cPKWiU + w.cPKOB, "");
  EXPECT_EQ(w.nStawka, Liczba(0));
  EXPECT_TRUE(w.aDoprecyzowanie.empty());
  EXPECT_EQ(w.oPodgrupa, nullptr);
  KstDoprecyzowanie d;
  EXPECT_EQ(d.cNazwa, "");
  EXPECT_EQ(d.nStawka, Liczba(0));
}

// A file that is no classification we accept gives an empty tree with the
// reason; nothing of it is fetched or expanded, and the chooser says why.
TEST_F(Klasyfikacja, WrogiLubUszkodzonyPlikDajePustaKlasyfikacjeZPowodem) {
  const std::string p = sciezka().string();
  const std::string doctype = "Plik „" + p + "” zawiera deklarację DOCTYPE. Ze względów bezpieczeństwa dokumenty XML z DTD ani "
                              "encjami nie są wczytywane.";
  struct Przypadek {
    std::string tresc, powod;
  };
  for (auto& [tresc, powod] : std::vector<Przypadek>{
           {R"(<?xml version="1.0"?><!DOCTYPE kst [<!ENTITY x SYSTEM "file:///etc/passwd">]>)"
            R"(<kst><grupa kod="1" nazwa="&x;" stawka="1"/></kst>)",
            doctype},
           {R"(<?xml version="1.0"?><!DOCTYPE kst [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">)"
            R"(<!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">]><kst><grupa kod="1" nazwa="&c;"/></kst>)",
            doctype},
           {R"(<?xml version="1.0"?><!DOCTYPE kst SYSTEM "http://example.invalid/kst.dtd"><kst/>)", doctype},
           {R"(<kst><grupa kod="1" nazwa="Budynki")", ""},
           {R"(<klasyfikacja><grupa kod="1" nazwa="Budynki"/></klasyfikacja>)",
            "Plik " + p + " nie zawiera klasyfikacji (brak elementu kst)."},
       }) {
    plik(tresc);
    Kst k;
    EXPECT_TRUE(k.aGrupa.empty()) << tresc;
    EXPECT_TRUE(k.toList().empty()) << tresc;
    if (!powod.empty()) EXPECT_EQ(k.cBlad, powod) << tresc;
    else EXPECT_TRUE(ZaczynaSieOd(k.cBlad, "Plik „" + p + "” nie jest poprawnym dokumentem XML")) << k.cBlad;
    EXPECT_EQ(Kst::stawkaAmortyzacji("1"), Wartosc(Liczba(0)));
  }
  std::filesystem::remove(sciezka());
  DialogiSkryptowe d;
  SterownikOkien s;
  EXPECT_EQ(Kst::wybierz("101"), "");
  EXPECT_EQ(d.teksty(), std::vector<std::string>{"Nie można odczytać klasyfikacji środków trwałych. Brak pliku " + p + "."});
}

// The program's own file: every group, and the rates of the published list
// reached through the tree, inherited where the list names only a group or
// a subgroup.
TEST_F(Klasyfikacja, PlikProgramuDajeStawkiWykazu) {
  plikProgramu();
  Kst k;
  ASSERT_EQ(k.cBlad, "");
  std::vector<std::string> grupy;
  for (auto& g : k.aGrupa) grupy.push_back(g->cKod + " " + g->cNazwa);
  EXPECT_EQ(grupy, (std::vector<std::string>{
                       "0 Grunty",
                       "1 Budynki i lokale oraz spółdzielcze prawo do lokalu użytkowego i spółdzielcze własnościowe prawo do "
                       "lokalu mieszkalnego",
                       "2 Obiekty inżynierii lądowej i wodnej", "3 Kotły i maszyny energetyczne",
                       "4 Maszyny, urządzenia i aparaty ogólnego zastosowania", "5 Maszyny, urządzenia i aparaty specjalistyczne",
                       "6 Urządzenia techniczne", "7 Środki transportu",
                       "8 Narzędzia, przyrządy, ruchomości i wyposażenie, gdzie indziej niesklasyfikowane",
                       "9 Inwentarz żywy"}));
  struct Przypadek {
    const char* kod;
    const char* stawka;
  };
  // A sample of every group, as the published list gives them: land is not
  // depreciated; a symbol the list names keeps its own rate, the rest take
  // their subgroup's or group's. Groups 6 and 9 have no kinds in the file yet.
  for (auto [kod, stawka] : {Przypadek{"010", "0"},   Przypadek{"043", "0"},                             // 0
                             Przypadek{"110", "1.5"}, Przypadek{"122", "1.5"}, Przypadek{"105", "2.5"},  // 1
                             Przypadek{"121", "2.5"}, Przypadek{"101", "2.5"},                           // 1
                             Przypadek{"220", "4.5"}, Przypadek{"225", "2.5"}, Przypadek{"226", "2.5"},  // 2
                             Przypadek{"291", "4.5"},                                                    // 2
                             Przypadek{"310", "7"},   Przypadek{"311", "7"},                             // 3
                             Przypadek{"410", "10"},  Przypadek{"422", "10"},  Przypadek{"491", "30"},   // 4
                             Przypadek{"500", "14"},  Przypadek{"525", "14"},                            // 5
                             Przypadek{"60", "10"},   Przypadek{"68", "10"},                             // 6
                             Przypadek{"700", "14"},  Przypadek{"740", "20"},  Przypadek{"741", "20"},   // 7
                             Przypadek{"742", "20"},  Przypadek{"743", "14"},  Przypadek{"746", "14"},   // 7
                             Przypadek{"771", "7"},   Przypadek{"773", "7"},                             // 7
                             Przypadek{"800", "14"},  Przypadek{"806", "14"},  Przypadek{"809", "14"},   // 8
                             Przypadek{"9", "20"}}) {                                                     // 9
    auto o = k.znajdz(kod);
    ASSERT_TRUE(o) << kod;
    EXPECT_EQ(wezel(o).nStawka, Liczba::z(stawka)) << kod;
  }
  // The cases the list singles out of a kind keep their own rates; "Inne"
  // gives the kind's.
  struct Doprecyzowanie {
    const char* kod;
    std::vector<std::string> pozycje;
  };
  auto pozycje = [&](const char* kod) {
    std::vector<std::string> w;
    for (auto& d : dynamic_cast<KstWyszczegolnienie&>(*k.znajdz(kod)).aDoprecyzowanie)
      w.push_back(d->cNazwa + " " + StrTrim(Wartosc(d->nStawka)));
    return w;
  };
  for (auto& [kod, oczekiwane] : std::vector<Doprecyzowanie>{
           {"010", {"Plantacje wikliny 10"}},
           {"102", {"Podziemne garaże i zadaszone parkingi oraz budynki kontroli ruchu powietrznego (wieże) 4.5"}},
           {"103", {"Kioski towarowe o kubaturze poniżej 500 m3 - trwale związane z gruntem 10"}},
           {"110", {"Placówki opiekuńczo-wychowawcze, domy opieki społecznej bez opieki medycznej 2.5"}},
           {"211",
            {"Budowle sklasyfikowane jako budowle do uzdatniania wód, z wyjątkiem studni wierconych 2.5",
             "Przewody sieci technologicznych wewnątrzzakładowych 10"}},
           {"200", {"Wieże wiertnicze, wieżomaszty 20"}},
           {"770", {"Kontenerowce 14"}},
           {"741", {}},
       })
    EXPECT_EQ(pozycje(kod), oczekiwane) << kod;
}

// The file the build writes holds every group, and each group the
// subgroups the published classification gives it (groups 4, 5 and 9 are
// not complete yet, see the data folder's notes).
TEST_F(Klasyfikacja, PlikProgramuMaWszystkieGrupyIPodgrupy) {
  plikProgramu();
  Kst k;
  ASSERT_EQ(k.cBlad, "");
  std::map<std::string, std::vector<std::string>> podgrupy;
  for (auto& g : k.aGrupa) {
    auto& p = podgrupy[g->cKod];
    for (auto& s : g->aPodgrupa) p.push_back(s->cKod);
  }
  std::vector<std::string> grupy;
  for (auto& [g, p] : podgrupy) grupy.push_back(g);
  EXPECT_EQ(grupy, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  using V = std::vector<std::string>;
  EXPECT_EQ(podgrupy["0"], (V{"01", "02", "03", "04", "05", "06", "07"}));
  EXPECT_EQ(podgrupy["1"], (V{"10", "11", "12"}));
  EXPECT_EQ(podgrupy["2"], (V{"20", "21", "22", "29"}));
  EXPECT_EQ(podgrupy["3"], (V{"31", "32", "33", "34"}));
  EXPECT_EQ(podgrupy["6"], (V{"60", "61", "62", "63", "64", "65", "66", "68"}));
  EXPECT_EQ(podgrupy["7"], (V{"70", "71", "72", "73", "74", "75", "76", "77", "78", "79"}));
  EXPECT_EQ(podgrupy["8"], (V{"80"}));
  // The kinds of subgroups 31, 77 and 80 as published.
  auto rodzaje = [&](const std::string& kod) {
    V w;
    for (auto& r : dynamic_cast<KstPodgrupa&>(*k.znajdz(kod)).aWyszczegolnienie) w.push_back(r->cKod + " " + r->cNazwa);
    return w;
  };
  EXPECT_EQ(rodzaje("31"), (V{"310 Kotły grzewcze", "311 Kotły parowe"}));
  EXPECT_EQ(rodzaje("77"), (V{"770 Tabor transportu morskiego", "771 Tabor rybołówstwa morskiego",
                              "772 Tabor techniczny i ratowniczy morski", "773 Tabor transportu śródlądowego",
                              "774 Tabor techniczny i ratowniczy śródlądowy", "779 Pozostały tabor pływający"}));
  EXPECT_EQ(rodzaje("80"), (V{"800 Narzędzia, przyrządy, sprawdziany", "801 Wyposażenie, aparaty i sprzęt laboratoryjny",
                              "802 Wyposażenie, aparaty i sprzęt medyczny", "803 Wyposażenie techniczne dla prac biurowych",
                              "804 Urządzenia do rozrywki na wolnym powietrzu oraz sprzęt cyrkowy",
                              "805 Wyposażenie i sprzęt kin, teatrów i innych placówek kulturalno-oświatowych",
                              "806 Kioski, budki, baraki, domki kampingowe",
                              "809 Pozostałe narzędzia, przyrządy, ruchomości i wyposażenie, gdzie indziej niesklasyfikowane"}));
}

TEST_F(Klasyfikacja, WyszukiwanieWgSymboluISlowNazwy) {
  plikProgramu();
  Kst k;
  auto l = k.toList();
  auto znalezione = [&](const std::string& t) {
    std::vector<std::string> w;
    for (auto& o : Kst::filtruj(l, t)) w.push_back(wezel(o).cKod);
    return w;
  };
  EXPECT_EQ(znalezione("74"), (std::vector<std::string>{"74", "740", "741", "742", "743", "744", "746"}));
  EXPECT_EQ(znalezione("  samochody OSOB "), std::vector<std::string>{"741"});
  EXPECT_EQ(znalezione("komputerowe zespoły"), std::vector<std::string>{"491"});
  EXPECT_EQ(znalezione("łąki"), std::vector<std::string>{"012"});
  EXPECT_TRUE(znalezione("nic takiego").empty());
  EXPECT_EQ(znalezione("").size(), l.size());
}

// ---- the chooser

TEST_F(Klasyfikacja, WyborStartujeNaWierszuSymboluIZwracaWybrany) {
  struct Przypadek {
    std::string symbol;
    long start;
  };
  for (auto& [symbol, start] : std::vector<Przypadek>{{"103", 4}, {"999", 1}, {"", 1}}) {
    SterownikOkien s;
    s.wPetli([&, &symbol = symbol, &start = start](Okno& o) {
      EXPECT_EQ(o.title(), "Wybierz symbol klasyfikacji środków trwałych");
      auto& p = lista(s, o);
      EXPECT_EQ(p.nPos, start) << symbol;
      EXPECT_EQ(p.leftFrozen(), 1);
      ASSERT_EQ(p.kolumny().size(), 4u);
      EXPECT_EQ(p.kolumny()[3]->tytul, "Stawka\ramortyzacji");
      EXPECT_EQ(StrTrim(p.komorka(2, 2)), "BUDYNKI NIEMIESZKALNE");
      EXPECT_EQ(p.komorka(3, 3), Wartosc("41.00"));
      EXPECT_EQ(p.komorka(4, 4), Wartosc("2.5%"));
      s.wiersz(p, 7, true);
    });
    EXPECT_EQ(Kst::wybierz(symbol), "110") << symbol;
  }
}

TEST_F(Klasyfikacja, WyborPrzyciskiemOkLubAnulujOrazSzukaniem) {
  SterownikOkien s;
  s.wPetli([&](Okno& o) {
    s.wpisz(s.znajdz(o, "Szukaj"), "handlowo");
    EXPECT_EQ(wiersze(lista(s, o)), std::vector<std::string>{"103"});
    s.nacisnij(s.znajdz(o, "OK"));
  });
  EXPECT_EQ(Kst::wybierz(""), "103");
  s.wPetli([&](Okno& o) {
    s.wpisz(s.znajdz(o, "Szukaj"), "20");
    EXPECT_EQ(wiersze(lista(s, o)), (std::vector<std::string>{"20", "200"}));
    s.nacisnij(s.znajdz(o, "Anuluj"));
  });
  EXPECT_EQ(Kst::wybierz("101"), "");
}

// ---- the rate of a symbol

TEST_F(Klasyfikacja, StawkaBezDialoguGdyNieMaDoprecyzowan) {
  SterownikOkien s;  // no step queued: a dialog would be cancelled and give NIL
  struct Przypadek {
    const char* kod;
    const char* stawka;
  };
  for (auto [kod, stawka] : {Przypadek{"1", "2.5"}, Przypadek{"10", "2.5"}, Przypadek{"101", "2.5"}, Przypadek{"200", "4.5"},
                             Przypadek{"999", "0"}, Przypadek{" 101", "0"}})
    EXPECT_EQ(Kst::stawkaAmortyzacji(kod), Wartosc(Liczba::z(stawka))) << kod;
  EXPECT_TRUE(s.wszystkoWykonane());
}

// The highest rate of a symbol, for the checks of a card: its own or a
// refinement's (103: 2.5 % or 10 % for a kiosk), asked with no dialog.
TEST_F(Klasyfikacja, NajwyzszaStawkaBezDialogu) {
  SterownikOkien s;
  struct Przypadek {
    const char* kod;
    const char* stawka;
  };
  for (auto [kod, stawka] : {Przypadek{"103", "10"}, Przypadek{"101", "2.5"}, Przypadek{" 101 ", "2.5"}, Przypadek{"1", "2.5"},
                             Przypadek{"999", "0"}, Przypadek{"", "0"}})
    EXPECT_EQ(Kst::najwyzszaStawka(kod), Liczba::z(stawka)) << kod;
  EXPECT_TRUE(s.wszystkoWykonane());
}

TEST_F(Klasyfikacja, DoprecyzowanieZInneIAnulowaniem) {
  struct Przypadek {
    long wiersz;  // 0: "Anuluj"
    Wartosc wynik;
  };
  for (auto& [wiersz, wynik] : std::vector<Przypadek>{{1, Wartosc(Liczba(10))},
                                                       {2, Wartosc(Liczba(0))},
                                                       {3, Wartosc(Liczba::z("2.5"))},
                                                       {0, Wartosc()}}) {
    SterownikOkien s;
    s.wPetli([&, &wiersz = wiersz](Okno& o) {
      EXPECT_EQ(o.title(), "Doprecyzuj klasyfikacje środka trwałego w celu określenia stawki amortyzacyjnej");
      auto& p = lista(s, o);
      EXPECT_EQ(wiersze(p), (std::vector<std::string>{"Kioski towarowe o kubaturze poniżej 500 m3", "Wiaty bez ścian", "Inne"}));
      EXPECT_EQ(wiersze(p, 2), (std::vector<std::string>{"10%", "0%", "2.5%"}));
      EXPECT_EQ(p.kolumny()[1]->tytul, "Stawka amortyzacyjna");
      if (wiersz) {
        s.wiersz(p, wiersz);
        s.nacisnij(s.znajdz(o, "OK"));
      } else {
        s.nacisnij(s.znajdz(o, "Anuluj"));
      }
    });
    EXPECT_EQ(Kst::stawkaAmortyzacji("103"), wynik) << wiersz;
  }
}

}  // namespace

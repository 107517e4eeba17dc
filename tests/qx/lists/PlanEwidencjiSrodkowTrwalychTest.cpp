// The asset card file as a bookkeeper uses it, on both storages: the year's
// assets with their values and totals, the summary of the current asset,
// liquidated assets in red, the filter by classification and by liquidation,
// the card opened from the list, the section another workstation holds, the
// module's names and the command "srodki lista".
#include <gtest/gtest.h>

#include <array>
#include <regex>

#include "platform/Rdzen.h"
#include "platform/rdzen/Zdarzenie.h"
#include "qx/SrodkiTrwale.h"
#include "qx/card/EdycjaSrodkaTrwalego.h"
#include "qx/lists/PlanEwidencjiSrodkowTrwalych.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/Polecenie.h"
#include "support/UruchomienieHosta.h"

namespace {
class Kartoteka : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    karta("K/1", "491", "Komputer", "12000.00", "2000.00", "100.00", 1, Data(), "laptop");
    karta("K/2", "803", "Regał", "3000.00", "3000.00", "0.00", 3, Data(), "");
    karta("K/3", "4910", "Drukarka", "1500.50", "500.25", "12.50", 2, Data(2024, 2, 20), "");
  }
  void karta(const char* nr, const char* kst, const char* nazwa, const char* wp, const char* umorzenie, const char* odpis, int metoda,
             Data likwidacja, const char* typ) {
    wpis("SRODKI", {{"NR_INWEN", Wartosc(nr)},
                    {"GR_RODZ", Wartosc(kst)},
                    {"NAZWA", Wartosc(nazwa)},
                    {"TYP", Wartosc(typ)},
                    {"NUMER_ZAK", Wartosc(std::string("FV ") + nr)},
                    {"DATA_ZAK", Wartosc(Data(2024, 1, 10))},
                    {"DATA_PRZ", Wartosc(Data(2024, 1, 15))},
                    {"DATA_LIK", Wartosc(likwidacja)},
                    {"WART_POCZ", Wartosc(Liczba::z(wp))},
                    {"UMORZENIE", Wartosc(Liczba::z(umorzenie))},
                    {"MIES_OA", Wartosc(Liczba::z(odpis))},
                    {"AMORTYZ", Wartosc(metoda)},
                    {"CZEST_O", Wartosc("M")}});
  }
  std::shared_ptr<PlanEwidencjiSrodkowTrwalych> otworz() {
    k_ = std::make_shared<PlanEwidencjiSrodkowTrwalych>();
    EXPECT_TRUE(k_->init(false));
    return k_;
  }
  void TearDown() override {
    if (k_) k_->destroy();
    FirmaTestowa::TearDown();
  }
  // The column's values row by row, as the list shows them.
  std::vector<std::string> kolumna(int k) {
    std::vector<std::string> w;
    auto& p = *k_->Przegladarka_;
    for (long n = 1; n <= p.ileWierszy(); ++n) w.push_back(AllTrim(StrTrim(p.komorka(n, k))));
    return w;
  }
  std::string suma(int k) { return k_->Przegladarka_->suma(k).format(2, false, '.'); }
  Pole& polePanelu(int slot) { return *k_->PoleZbiornika[static_cast<size_t>(slot)]; }

  std::shared_ptr<PlanEwidencjiSrodkowTrwalych> k_;
  DialogiSkryptowe d_;
  SterownikOkien s_;
};

TEST_P(Kartoteka, WartosciUmorzenieISumy) {
  auto k = otworz();
  auto& p = *k->Przegladarka_;
  ASSERT_EQ(p.ileWierszy(), 3);
  EXPECT_EQ(kolumna(5), (std::vector<std::string>{"K/1", "K/2", "K/3"}));
  EXPECT_EQ(kolumna(15), (std::vector<std::string>{"Liniowa", "Jednorazowa", "Degresywna"}));
  EXPECT_EQ(kolumna(16), (std::vector<std::string>{"miesięczna", "miesięczna", "miesięczna"}));
  EXPECT_EQ(suma(14), "16500.50");  // initial values
  EXPECT_EQ(suma(21), "5500.25");   // accumulated depreciation
  EXPECT_EQ(suma(20), "11000.25");  // what is left: initial less depreciation
  EXPECT_EQ(suma(19), "112.50");
  EXPECT_TRUE(p.hasFooting());
  // The list opens on its last row, and the summary follows the row chosen.
  EXPECT_EQ(p.biezacy(), 3);
  s_.wiersz(p, 1);
  EXPECT_EQ(AllTrim(polePanelu(1).PobierzZawartosc()), "K/1");
  EXPECT_EQ(AllTrim(polePanelu(3).PobierzZawartosc()), "Komputer");
  EXPECT_EQ(polePanelu(6).PobierzZawartosc(), "10000,00");
  EXPECT_EQ(polePanelu(7).PobierzZawartosc(), "Liniowa");
  EXPECT_EQ(polePanelu(11).PobierzZawartosc(), "2000,00");
  EXPECT_FALSE(polePanelu(1).isEnabled());
  // Only the liquidated asset is red.
  std::string zrzut = ZrzutOkna(p);
  EXPECT_EQ(zrzut.find("K/1 ") != std::string::npos && zrzut.find("kolor") != std::string::npos, true);
  EXPECT_EQ(std::count(zrzut.begin(), zrzut.end(), '\n') > 0, true);
  EXPECT_NE(zrzut.find("kolor {NIL, 21976025}"), std::string::npos) << zrzut;
  size_t kolorow = 0;
  for (size_t i = zrzut.find("kolor"); i != std::string::npos; i = zrzut.find("kolor", i + 1)) ++kolorow;
  EXPECT_EQ(kolorow, 1u) << zrzut;
}

TEST_P(Kartoteka, FiltrGrupyIStanu) {
  auto k = otworz();
  // The dialog as a user fills it: the classification from 491, in use only.
  s_.nacisnij(*k->Ramka_->przycisk("Filtry"));
  ASSERT_TRUE(k->oknoFiltru);
  auto& f = *k->oknoFiltru;
  s_.zaznacz(s_.znajdz(f, "Symbol klasyfikacji"));
  s_.wpisz(s_.znajdz(f, "Symbol klasyfikacji – wartość"), "491");
  s_.nacisnij(s_.znajdz(f, "OK"));
  EXPECT_FALSE(k->oknoFiltru);
  EXPECT_EQ(kolumna(5), (std::vector<std::string>{"K/1", "K/3"}));
  EXPECT_EQ(suma(14), "13500.50");

  s_.nacisnij(*k->Ramka_->przycisk("Filtry"));
  auto& g = *k->oknoFiltru;
  // The dialog shows the choice accepted before.
  EXPECT_TRUE(dynamic_cast<Pole&>(s_.znajdz(g, "Symbol klasyfikacji")).PobierzDana().logicznaLub(false));
  s_.zaznacz(s_.znajdz(g, "Zlikwidowane lub zbyte środki trwałe"));
  s_.nacisnij(s_.znajdz(g, "OK"));
  EXPECT_EQ(kolumna(5), (std::vector<std::string>{"K/1"}));

  // Liquidated ones only, of every group; a name typed with blanks and capitals.
  std::array<bool, 8> z{};
  auto pola = k->Filtr;
  z[2] = true;
  pola[2] = Wartosc(true);
  k->AktualizujFiltr(z, pola);
  EXPECT_EQ(kolumna(5), (std::vector<std::string>{"K/3"}));
  z = {};
  z[3] = true;
  pola[3] = Wartosc("  KOMPUT ");
  k->AktualizujFiltr(z, pola);
  EXPECT_EQ(kolumna(5), (std::vector<std::string>{"K/1"}));
  EXPECT_EQ(k->Filtr[3].tekstLub(""), "  KOMPUT ");
  // A quote typed into a text stays a text of the filter.
  pola[3] = Wartosc("\") .OR. .T. .OR. (\"");
  k->AktualizujFiltr(z, pola);
  EXPECT_EQ(k->Przegladarka_->ileWierszy(), 0);
  // Nothing passes: the summary shows the empty values.
  EXPECT_EQ(AllTrim(polePanelu(1).PobierzZawartosc()), "");
  EXPECT_EQ(polePanelu(7).PobierzZawartosc(), "Brak");
  k->AktualizujFiltr({}, pola);
  EXPECT_EQ(k->Przegladarka_->ileWierszy(), 3);
  EXPECT_TRUE(d_.teksty().empty());
}

TEST_P(Kartoteka, PodgladIEdycjaKarty) {
  auto k = otworz();
  s_.wiersz(*k->Przegladarka_, 2);
  s_.nacisnij(*k->Ramka_->przycisk("Podgląd"));
  auto* p = dynamic_cast<PodgladSrodkaTrwalego*>(k->oknoEdycji.get());
  ASSERT_TRUE(p);
  EXPECT_EQ(p->title(), "Podgląd danych środka trwałego");
  EXPECT_EQ(AllTrim(p->numerInwentarzowy()), "K/2");
  p->anuluj();
  // A card no document of the year made opens in the card window.
  s_.wybierzZMenu("&Edycja środka trwałego");
  s_.nacisnij(*k->Ramka_->przycisk("Zmień"));
  auto* e = dynamic_cast<EdycjaSrodkaTrwalego*>(k->oknoEdycji.get());
  ASSERT_TRUE(e);
  EXPECT_EQ(e->title(), "Edycja środka trwałego");
  EXPECT_EQ(AllTrim(e->numerInwentarzowy()), "K/2");
  e->anuluj();
}

// Another workstation holds the fixed-asset section: no window, and the user is told why.
TEST_P(Kartoteka, SekcjaZajetaNaInnymStanowisku) {
  auto k = std::make_shared<PlanEwidencjiSrodkowTrwalych>();
  {
    auto inne = InneStanowisko::wSekcji("Środki trwałe");
    EXPECT_FALSE(k->init(false));
  }
  EXPECT_EQ(d_.ostatni(), "Środki trwałe są teraz otwarte na innym stanowisku. Okno „Kartoteka środków trwałych” można otworzyć, gdy tam "
                          "zostaną zamknięte.");
  EXPECT_FALSE(k->Przegladarka_);
  EXPECT_TRUE(otworz());
}

TEST_P(Kartoteka, NazwyModuluITypSrodka) {
  Klasa& m = KlasaONazwie("SrodkiTrwale");
  m.nowy();
  EXPECT_EQ(ObliczTekst("Len(MEMVAR->aMetodaAmortyzacji)").calkowitaLub(0), 4);
  EXPECT_EQ(ObliczTekst("MEMVAR->aMetodaAmortyzacji[1]").tekstLub(""), "Brak");
  EXPECT_EQ(ObliczTekst("MEMVAR->aMetodaAmortyzacji[4]").tekstLub(""), "Jednorazowa");
  EXPECT_EQ(ObliczTekst("MEMVAR->TypDokumentu[6]").tekstLub(""), "PT - Zmiana miejsca użytkowania i przeznaczenia");
  EXPECT_EQ(SrodkiTrwale::nazwaMetody(7), "Jednorazowa");
  EXPECT_EQ(SrodkiTrwale::nazwaMetody(-1), "Brak");
  EXPECT_EQ(AllTrim(ObliczTekst("SrodekTrwaly():typ(\"K/1\")").tekstLub("")), "laptop");
  EXPECT_EQ(SrodekTrwaly::typ("K/9"), "");
  wpis("SRODKI", {{"NR_INWEN", Wartosc("P/1")}, {"TYP", Wartosc("maszyna")}}, 2023);
  EXPECT_EQ(SrodekTrwaly::typ("P/1"), "");
}

TEST_P(Kartoteka, PolecenieSrodkiLista) {
  const std::string katalog = (f_ / "firma").string();
  auto w = wsparcie::uruchom({"srodki", "lista", "--katalog", katalog, "--rok", "2024", "--grupa", "49"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out,
            "Kartoteka środków trwałych 2024, grupa KŚT 49\n"
            "Lp   Numer inw.   Nazwa                        KŚT     Wart. początkowa      Umorzenie  Wart. inwent.  Odpis mies. Likwidacja\n"
            "1    K/1          Komputer                     491            12 000,00       2 000,00      10 000,00       100,00\n"
            "2    K/3          Drukarka                     4910            1 500,50         500,25       1 000,25        12,50 20.02.2024\n"
            "Razem                                                         13 500,50       2 500,25      11 000,25       112,50\n");
  // Printed as the window prints it: the chosen group in the heading, the register's columns and totals.
  const auto plik = f_ / "kartoteka.pdf";
  w = wsparcie::uruchom({"srodki", "lista", "--katalog", katalog, "--rok", "2024", "--grupa", "49", "--pdf", plik.string()});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("Zapisano wydruk: " + plik.string() + " (stron: 1).\n"), std::string::npos) << w.out;
  const std::string t = wsparcie::tekstPdf(plik);
  for (const char* x : {"Kartoteka środków trwałych 2024", "Symbol klasyfikacji: 49", "Dostawca", "Komputer", "FV K/3", "Drukarka"})
    EXPECT_NE(t.find(x), std::string::npos) << x << "\n" << t;
  EXPECT_EQ(t.find("Regał"), std::string::npos) << t;
  std::smatch razem;
  ASSERT_TRUE(std::regex_search(t, razem, std::regex("Razem[^\n]*"))) << t;
  EXPECT_EQ(std::regex_replace(razem.str(), std::regex(" {2,}"), "|"), "Razem|13 500,50|112,50|11 000,25|2 500,25");
  w = wsparcie::uruchom({"srodki", "lista", "--katalog", katalog, "--rok", "2024", "--grupa", "1"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("Brak środków trwałych w tej grupie.\n"), std::string::npos) << w.out;
  struct Przypadek {
    std::vector<std::string> argumenty;
    const char* blad;
  } przypadki[] = {
      {{"srodki", "pokaz", "--katalog", katalog}, "Użyj: srodki lista|likwiduj|modernizuj|koryguj|przenies|ksieguj-likwidacje|dokumenty|usun-dokument --katalog FOLDER [--rok R] …."},
      {{"srodki", "lista", "--katalog", katalog, "--grupa", " "}, "Podaj symbol grupy KŚT: --grupa 4 (lub 49, 491)."},
  };
  for (auto& p : przypadki) {
    auto x = wsparcie::uruchom(p.argumenty);
    EXPECT_EQ(x.kod, 1);
    EXPECT_EQ(x.err, std::string(p.blad) + "\n");
  }
}

NA_TRZECH_MAGAZYNACH(Kartoteka);
}  // namespace

// The asset card windows driven as a bookkeeper fills them: the card of each
// method, seasonal use, one-off write-offs, a passenger car's limit by year
// and kind, the tax-cost share, renaming the inventory number, the rules that
// bind a card with write-offs, a refused lock, the preview and the host's
// command.
#include <gtest/gtest.h>

#include "platform/Rdzen.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/FunkcjeAmortyzacji.h"
#include "qx/card/EdycjaSrodkaTrwalego.h"
#include "qx/card/PoleDanychSrodkaTrwalego.h"
#include "qx/depreciation/PolaAmortyzacji.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/UruchomienieHosta.h"

namespace {
using Pola = std::vector<std::pair<std::string, std::string>>;

Pole& pole(Kontrolka& okno, const std::string& etykieta) {
  Pole* w = nullptr;
  DlaKazdej(okno, [&](Kontrolka& k) {
    if (auto* p = dynamic_cast<Pole*>(&k); !w && p && p->etykieta == etykieta) w = p;
  });
  if (!w) throw std::runtime_error("brak pola " + etykieta);
  return *w;
}

class KartaSrodka : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    rok(2025);
  }
  void rok(int r) {
    if (!DaneRoczne::istnieje(r)) DaneRoczne::utworz(r);
    Host().ustawOkres(r, 3);
  }

  // A user fills the fields in order (a box "tak", a drop-down by its text).
  void wypelnij(KartaSrodkaTrwalego& e, const Pola& pola) {
    for (auto& [n, v] : pola) {
      Pole& p = pole(e, n);
      if (dynamic_cast<PoleZaznaczenia*>(&p)) s_.zaznacz(p, v == "tak");
      else if (dynamic_cast<PoleZwijane*>(&p)) s_.wybierz(p, v);
      else s_.wpisz(p, v);
    }
  }
  static Pola karta(const std::string& nr, const std::string& kst, const std::string& wp, const std::string& stawka) {
    return {{"Numer inwentarzowy", nr}, {"Symbol klasyfikacji", kst}, {"Nazwa", "Środek " + nr}, {"Nr dokumentu nabycia", "FV 1"},
            {"Data nabycia", "10.03.2025"}, {"Data przyjęcia do użytkowania", "12.03.2025"}, {"Wartość początkowa", wp},
            {"Stawka amortyzacji", stawka}};
  }
  std::shared_ptr<EdycjaSrodkaTrwalego> nowa(const Pola& pola) {
    auto e = std::make_shared<EdycjaSrodkaTrwalego>();
    e->Init(EdycjaSrodkaTrwalego::kTytulNowego);
    wypelnij(*e, pola);
    return e;
  }
  void zapisz(const Pola& pola) {
    auto e = nowa(pola);
    ASSERT_TRUE(e->Ok()) << d_.ostatni();
  }
  std::shared_ptr<EdycjaSrodkaTrwalego> edycja(const std::string& nr) {
    auto o = ZrodloObszaru::otworz("SRODKI");
    long r = 0;
    {
      KontekstZbioru k;
      o->wybierz();
      UstawFiltrSQL("ROK={1} AND NR_INWEN={2}", {Wartosc(RokKsiegowy()), Wartosc(nr)});
      DbGoTop();
      r = Eof() ? 0 : RecNo();
      UstawFiltrSQL("");
    }
    EXPECT_NE(r, 0) << nr;
    auto e = std::make_shared<EdycjaSrodkaTrwalego>();
    e->Init(EdycjaSrodkaTrwalego::kTytul, o, r);
    obszary_.push_back(o);
    return e;
  }
  void TearDown() override {
    for (auto& o : obszary_) o->zamknij();
    FirmaTestowa::TearDown();
  }
  // A field of the card of the accounting year.
  Wartosc karty(const std::string& nr, const char* pole, int r = 0) {
    KontekstZbioru k;
    Wartosc w;
    if (XQL("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", Wartosc(r ? r : RokKsiegowy()), Wartosc(nr))) w = FieldGet(pole);
    XQLCLOSE();
    return w;
  }
  static std::string kwota(const Wartosc& w) { return w.liczbaLub(Liczba(-1)).format(2, false, '.'); }

  DialogiSkryptowe d_;
  SterownikOkien s_;
  std::vector<ZrodloWierszyPtr> obszary_;
};

// The stored monthly write-off, annual write-off shown and first month, per method.
TEST_P(KartaSrodka, KartaKazdejMetodyZapisujeOdpis) {
  struct Przypadek {
    const char* metoda;
    const char* wp;
    const char* stawka;
    const char* miesiecznie;
    const char* stawkaZapisana;
    const char* pierwszyMiesiac;
  } przypadki[] = {
      {"Liniowa", "12000", "10", "100.00", "10.00", "202504"},
      {"Degresywna", "12000", "20", "200.00", "20.00", "202504"},  // coefficient 1 on the card
      {"Jednorazowa", "3000", "10", "3000.00", "100.00", "202503"},
      {"Brak", "12000", "10", "0.00", "0.00", "202502"},  // no start month to choose
  };
  int i = 0;
  for (auto& p : przypadki) {
    std::string nr = "M/" + std::to_string(++i);
    auto pola = karta(nr, "491", p.wp, p.stawka);
    pola.push_back({"Metoda amortyzacji", p.metoda});
    zapisz(pola);
    EXPECT_EQ(kwota(karty(nr, "MIES_OA")), p.miesiecznie) << p.metoda;
    EXPECT_EQ(kwota(karty(nr, "QX_AMORT")), p.stawkaZapisana) << p.metoda;
    EXPECT_EQ(AllTrim(karty(nr, "MIES_NAMOR").tekstLub("")), p.pierwszyMiesiac) << p.metoda;
    EXPECT_EQ(karty(nr, "AMORTYZ").liczbaLub(Liczba(-1)).calkowita(), i == 4 ? 0 : i) << p.metoda;
  }
  EXPECT_TRUE(d_.teksty().empty());
}

TEST_P(KartaSrodka, DegresywnaZeWspolczynnikiemIRocznyOdpis) {
  auto e = nowa(karta("D/1", "491", "12000", "20"));
  wypelnij(*e, {{"Metoda amortyzacji", "Degresywna"}, {"Współczynnik przeliczeniowy", "2"}});
  EXPECT_EQ(pole(*e, "Miesięczny odpis").PobierzZawartosc(), "400,00");
  EXPECT_EQ(pole(*e, "Roczny odpis").PobierzZawartosc(), "4800,00");
  // The engine gives the end month from the copy of the values on screen.
  EXPECT_FALSE(AllTrim(e->pWartosc->oMiesiacZakonczeniaAmortyzacji->PobierzDana().tekstLub("")).empty());
  e->anuluj();
}

TEST_P(KartaSrodka, SezonowaDzieliPrzezMiesiaceSezonuLubDwanascie) {
  auto pola = karta("S/1", "491", "12000", "10");
  pola.push_back({"Amortyzacja sezonowa", "tak"});
  pola.push_back({"Miesiące sezonu", "7,8,9"});
  zapisz(pola);
  EXPECT_EQ(kwota(karty("S/1", "MIES_OA")), "400.00");
  EXPECT_EQ(AllTrim(karty("S/1", "SEZON").tekstLub("")), "NNNNNNTTTNNN");
  pola = karta("S/2", "491", "12000", "10");
  pola.push_back({"Amortyzacja sezonowa", "tak"});
  pola.push_back({"Miesiące sezonu", "7,8,9"});
  pola.push_back({"Odpis sezonowy", "w skali roku"});
  zapisz(pola);
  EXPECT_EQ(kwota(karty("S/2", "MIES_OA")), "100.00");
  EXPECT_TRUE(karty("S/2", "SEZONR").logicznaLub(false));
}

// A season ticked with no month marked (as a program can leave it) divides by
// nothing: no write-off and no cap, never a failure.
TEST_P(KartaSrodka, SezonBezMiesiecyNieDzieliPrzezZero) {
  auto pola = karta("S/0", "741", "200000", "20");
  pola.push_back({"Sam. osobowy > 20 000 EUR", "tak"});
  auto e = nowa(pola);
  e->pWartosc->oSezonowosc->oSezon->UstawDana(Wartosc(true));
  e->pWartosc->oSezonowosc->oMiesiace->UstawDana(Wartosc(false));
  ASSERT_EQ(e->pWartosc->oSezonowosc->liczbaMiesiecy(), 0);
  EXPECT_NO_THROW(e->pWartosc->Oblicz());
  EXPECT_EQ(e->pWartosc->miesiecznyOdpis(), Liczba(0));
  EXPECT_EQ(e->pSamochod->miesiecznyOdpisMax(), Liczba(0));
  e->anuluj();
}

// The cap follows the car's entry date and kind: 150 000 zł (225 000 zł
// electric) for a car entered in 2025; from 2026 100 000 zł from 50 g CO2/km
// and 150 000 zł below (art. 23 ust. 1 pkt 4 PIT).
TEST_P(KartaSrodka, LimitSamochoduWgRokuWprowadzeniaIRodzaju) {
  struct Przypadek {
    int rok;
    const char* rodzaj;
    const char* wartosc;
    const char* cap;
  } przypadki[] = {
      {2025, "spalinowy od 50 g CO2/km", "150000.00", "2500.00"}, {2025, "elektryczny", "225000.00", "3750.00"},
      {2026, "spalinowy od 50 g CO2/km", "100000.00", "1666.67"}, {2026, "spalinowy poniżej 50 g CO2/km", "150000.00", "2500.00"},
      {2026, "wodorowy", "225000.00", "3750.00"},
  };
  int i = 0;
  for (auto& p : przypadki) {
    rok(p.rok);
    std::string nr = "C/" + std::to_string(++i), r = std::to_string(p.rok);
    zapisz({{"Numer inwentarzowy", nr}, {"Symbol klasyfikacji", "741"}, {"Nazwa", "Samochód"}, {"Nr dokumentu nabycia", "FV 9"},
            {"Data nabycia", "02.03." + r}, {"Data przyjęcia do użytkowania", "05.03." + r}, {"Wartość początkowa", "200000"},
            {"Stawka amortyzacji", "20"}, {"Sam. osobowy > 20 000 EUR", "tak"}, {"Rodzaj samochodu", p.rodzaj}});
    EXPECT_EQ(kwota(karty(nr, "WARTOSC")), p.wartosc) << p.rok << " " << p.rodzaj;
    EXPECT_EQ(kwota(karty(nr, "MIES_OAS")), p.cap) << p.rok << " " << p.rodzaj;
    EXPECT_EQ(kwota(karty(nr, "MIES_OA")), "3333.33");
  }
}

// The share of a car's write-off counted as a cost is taken from the capped
// write-off; the total from the initial value.
TEST_P(KartaSrodka, NiepelnyOdpisDoKupOdOdpisuPoLimicie) {
  auto pola = karta("K/1", "741", "200000", "20");
  pola.push_back({"Sam. osobowy > 20 000 EUR", "tak"});
  pola.push_back({"Niepełny odpis do KUP", "tak"});
  pola.push_back({"% do KUP", "50"});
  zapisz(pola);
  EXPECT_EQ(kwota(karty("K/1", "KUP_KWOTA")), "1250.00");
  EXPECT_EQ(kwota(karty("K/1", "KUP_CALK")), "100000.00");
  EXPECT_EQ(kwota(karty("K/1", "KUP_PROC")), "50.00");
  auto e = nowa(karta("K/2", "491", "90000", "20"));
  wypelnij(*e, {{"Niepełny odpis do KUP", "tak"}, {"Miesięcznie", "2000"}});
  EXPECT_EQ(pole(*e, "Miesięcznie").PobierzZawartosc(), "1500,00");
  EXPECT_EQ(e->pKup->procent(), Liczba(100));
  e->anuluj();
}

// One-off write-offs are checked against the law: the asset's group, the
// initial value and what is left of the year's limit after the other cards.
TEST_P(KartaSrodka, JednorazowyOdpisSprawdzanyZLimitemIPrawem) {
  // A building (KŚT 101) at its list rate, so that only the one-off write-off is at fault.
  auto z50 = [&](const std::string& nr, const std::string& kst, const std::string& wp, const std::string& odpis) {
    auto p = karta(nr, kst, wp, kst == "101" ? "2,5" : "20");
    p.push_back({"do 50 000 EUR w roku w dniu przekazania art.22k ust.7", "tak"});
    p.push_back({"Wartość odpisu do 50 000 EUR", odpis});
    return p;
  };
  struct Przypadek {
    Pola pola;
    const char* komunikat;
  } przypadki[] = {
      {z50("J/1", "101", "50000", "50000"),
       "Jednorazowy odpis do 50 000 EUR przysługuje tylko środkom trwałym grup 3-8 KŚT z wyjątkiem samochodów osobowych (art. 22k "
       "ust. 7 ustawy o PIT)."},
      {z50("J/2", "491", "50000", "60000"), "Jednorazowy odpis nie może być większy niż wartość początkowa środka trwałego (50 000,00 zł)."},
      {z50("J/3", "491", "300000", "250000"),
       "Jednorazowy odpis przekracza limit 50 000 EUR na rok 2025 (214 000,00 zł); do wykorzystania pozostało 214 000,00 zł."},
  };
  for (auto& p : przypadki) {
    d_.wyczysc();
    auto e = nowa(p.pola);
    EXPECT_FALSE(e->Ok());
    EXPECT_EQ(d_.ostatni(), p.komunikat);
    e->anuluj();
  }
  {
    auto e = nowa(z50("J/4", "491", "150000", "150000"));
    // The list offers January next; the stored first month stays the month after putting into use.
    EXPECT_EQ(pole(*e, "Msc rozpoczęcia amortyzacji").PobierzZawartosc(), "Styczeń 2026");
    ASSERT_TRUE(e->Ok()) << d_.ostatni();
  }
  EXPECT_EQ(AllTrim(karty("J/4", "MIES_NAMOR").tekstLub("")), "202504");
  EXPECT_EQ(kwota(karty("J/4", "WART_50")), "150000.00");
  d_.wyczysc();
  auto e = nowa(z50("J/5", "491", "100000", "70000"));
  EXPECT_FALSE(e->Ok());
  EXPECT_EQ(d_.ostatni(), "Jednorazowy odpis przekracza limit 50 000 EUR na rok 2025 (214 000,00 zł); do wykorzystania pozostało 64 000,00 zł.");
  e->anuluj();
  auto p = karta("J/6", "491", "80000", "20");
  p.push_back({"do 100 000 zł w roku w dniu przekazania art.22k ust.14", "tak"});
  p.push_back({"Wartość odpisu do 100 000 zł", "80000"});
  zapisz(p);
  EXPECT_TRUE(karty("J/6", "STO").logicznaLub(false));
}

// The one-off method writes the whole value off at once, which needs its
// ground in the act: art. 22d ust. 1 ("wartość początkowa nie przekracza
// 10 000 zł", for assets put into use from 2018; 3 500 zł before), or a
// one-off write-off of the whole value under art. 22k ust. 7 (up to 50 000
// euro a year) or art. 22k ust. 14 (up to 100 000 zł a year), within its limit.
TEST_P(KartaSrodka, JednorazowaTylkoZPodstawyPrawnej) {
  auto jednorazowa = [&](const std::string& nr, const std::string& wp, const std::string& ulga = "", const std::string& odpis = "") {
    auto p = karta(nr, "491", wp, "20");
    p.push_back({"Metoda amortyzacji", "Jednorazowa"});
    if (ulga == "50") p.push_back({"do 50 000 EUR w roku w dniu przekazania art.22k ust.7", "tak"}), p.push_back({"Wartość odpisu do 50 000 EUR", odpis});
    if (ulga == "100") p.push_back({"do 100 000 zł w roku w dniu przekazania art.22k ust.14", "tak"}), p.push_back({"Wartość odpisu do 100 000 zł", odpis});
    return p;
  };
  auto przed2018 = jednorazowa("O/3", "5000");
  for (auto& [n, v] : przed2018)
    if (n == "Data nabycia" || n == "Data przyjęcia do użytkowania") v = n == "Data nabycia" ? "01.12.2017" : "05.12.2017";
  auto bezPodstawy = [](const std::string& wp, const std::string& prog) {
    return "Amortyzacji jednorazowej nie można zastosować do środka trwałego o wartości początkowej " + wp +
           " zł: jednorazowo odpisuje się środek o wartości początkowej do " + prog +
           " zł (art. 22d ust. 1 ustawy o PIT), a wyższą tylko w ramach jednorazowego odpisu do 50 000 EUR (art. 22k ust. 7) lub do "
           "100 000 zł (art. 22k ust. 14) w roku przyjęcia. Zaznacz taki odpis albo wybierz inną metodę amortyzacji.";
  };
  struct Przypadek {
    Pola pola;
    std::string komunikat;  // empty: saved
  } przypadki[] = {
      {jednorazowa("O/1", "10000"), ""},
      {jednorazowa("O/2", "10000.01"), bezPodstawy("10 000,01", "10 000,00")},
      {przed2018, bezPodstawy("5 000,00", "3 500,00")},
      {jednorazowa("O/4", "250000"), bezPodstawy("250 000,00", "10 000,00")},
      {jednorazowa("O/5", "250000", "50", "250000"),
       "Jednorazowy odpis przekracza limit 50 000 EUR na rok 2025 (214 000,00 zł); do wykorzystania pozostało 214 000,00 zł."},
      {jednorazowa("O/6", "150000", "50", "100000"),
       "Jednorazowy odpis 100 000,00 zł nie obejmuje całej wartości początkowej 150 000,00 zł: pozostałą część odpisuje się metodą "
       "liniową lub degresywną – wybierz ją jako metodę amortyzacji."},
      {jednorazowa("O/7", "150000", "50", "150000"), ""},
      {jednorazowa("O/8", "80000", "100", "80000"), ""},
  };
  for (auto& p : przypadki) {
    const std::string nr = p.pola[0].second;
    d_.wyczysc();
    auto e = nowa(p.pola);
    if (p.komunikat.empty()) {
      EXPECT_TRUE(e->Ok()) << nr << ": " << d_.ostatni();
      EXPECT_EQ(karty(nr, "AMORTYZ").liczbaLub(Liczba(-1)).calkowita(), 3) << nr;
      continue;
    }
    EXPECT_FALSE(e->Ok()) << nr;
    EXPECT_EQ(d_.ostatni(), p.komunikat) << nr;
    EXPECT_TRUE(karty(nr, "NR_INWEN").nil()) << nr;
    e->anuluj();
  }
}

// The 100 000 zł relief is offered only from the year it took effect.
TEST_P(KartaSrodka, UlgaStuTysiecyOdRokuWejsciaWZycie) {
  for (auto [r, jest50, jest100] : {std::tuple{2006, false, false}, {2016, true, false}, {2017, true, true}}) {
    Host().ustawOkres(r, 1);
    auto g = Nowy<PoleWDniuPrzekazania>(nullptr, Punkt{0, 0}, Rozmiar{720, 50});
    g->create();
    EXPECT_EQ(g->oPiecdziesiatTysiecy != nullptr, jest50) << r;
    EXPECT_EQ(g->oStoTysiecy != nullptr, jest100) << r;
    EXPECT_EQ(g->oTrzydziesciProcent != nullptr, r <= 2006) << r;
  }
}

// Renaming a card's number carries it to the asset's rows of every year and
// ends whatever the storage counts as equal; a recalculation alone renames nothing.
TEST_P(KartaSrodka, ZmianaNumeruInwentarzowego) {
  zapisz(karta("ST/1", "491", "6000", "30"));
  wpis("AMORTYZ", {{"NR_INWEN", "ST/1"}, {"MSC_AMO", 4}}, 2024);
  wpis("DOKUMENT", {{"NR_INWEN", "ST/1"}, {"DOKUMENT", "OT"}}, 2024);
  wpis("SRODKI", {{"NR_INWEN", "ST/1"}, {"NAZWA", "Środek ST/1"}}, 2024);
  wpis("DOKUMENT", {{"NR_INWEN", "ST/1"}, {"DOKUMENT", "OT"}});
  {
    auto e = edycja("ST/1");
    wypelnij(*e, {{"Numer inwentarzowy", "ST/2"}, {"Metoda amortyzacji", "Degresywna"}});
    e->anuluj();
  }
  EXPECT_EQ(ile("FROM DOKUMENT WHERE ROK={1} AND NR_INWEN={2}", {Wartosc(2025), Wartosc("ST/1")}), 1);
  EXPECT_EQ(ile("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", {Wartosc(2024), Wartosc("ST/1")}), 1);
  for (const char* nowy : {"st/1", "ST/2"}) {
    const std::string stary = karty("st/1", "NR_INWEN").nil() ? "ST/1" : "st/1";
    auto e = edycja(stary);
    wypelnij(*e, {{"Numer inwentarzowy", nowy}});
    ASSERT_TRUE(e->Ok()) << d_.ostatni();
    EXPECT_EQ(e->cNrInwen, nowy);
    for (int r : {2024, 2025}) {
      EXPECT_EQ(ile("FROM DOKUMENT WHERE ROK={1} AND NR_INWEN={2}", {Wartosc(r), Wartosc(nowy)}), 1) << r << nowy;
      EXPECT_EQ(ile("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", {Wartosc(r), Wartosc(nowy)}), 1) << r << nowy;
    }
    EXPECT_EQ(ile("FROM AMORTYZ WHERE ROK={1} AND NR_INWEN={2}", {Wartosc(2024), Wartosc(nowy)}), 1) << nowy;
  }
  // A changed name and purchase number reach the asset's write-offs and documents.
  auto e = edycja("ST/2");
  wypelnij(*e, {{"Nazwa", "Serwer"}, {"Nr dokumentu nabycia", "FV 2"}});
  ASSERT_TRUE(e->Ok()) << d_.ostatni();
  for (int r : {2024, 2025})
    EXPECT_EQ(ile("FROM DOKUMENT WHERE ROK={1} AND NR_INWEN={2} AND NAZWA={3} AND NUMER_ZAK={4}",
                  {Wartosc(r), Wartosc("ST/2"), Wartosc("Serwer"), Wartosc("FV 2")}),
              1)
        << r;
  EXPECT_EQ(ile("FROM AMORTYZ WHERE ROK={1} AND NR_INWEN={2} AND NAZWA={3}", {Wartosc(2024), Wartosc("ST/2"), Wartosc("Serwer")}), 1);
}

TEST_P(KartaSrodka, NumerZajetyWInnymRokuLubTymSamym) {
  wpis("SRODKI", {{"NR_INWEN", "ST/9"}, {"NAZWA", "Inny"}}, 2026);
  zapisz(karta("ST/3", "491", "6000", "30"));
  struct Przypadek {
    const char* nr;
    const char* komunikat;
  } przypadki[] = {{"ST/9", "Środek trwały o podanym numerze inwentarzowym już istnieje w roku 2026"},
                   {"ST/3", "Środek trwały o podanym numerze inwentarzowym już istnieje"},
                   {"  ", "Pole numeru inwentarzowego środka trwałego nie zostało wypełnione"}};
  for (auto& p : przypadki) {
    d_.wyczysc();
    auto e = nowa(karta(p.nr, "491", "6000", "30"));
    EXPECT_FALSE(e->Ok());
    EXPECT_EQ(d_.ostatni(), p.komunikat);
    e->anuluj();
  }
}

// Write-offs of the year bind the rate and the degressive coefficient until
// the next tax year; those of an earlier year do not.
TEST_P(KartaSrodka, ParametryPoOdpisachWRoku) {
  auto pola = karta("P/1", "491", "12000", "20");
  pola.push_back({"Metoda amortyzacji", "Degresywna"});
  pola.push_back({"Współczynnik przeliczeniowy", "2"});
  zapisz(pola);
  wpis("AMORTYZ", {{"NR_INWEN", "P/1"}, {"MSC_AMO", 12}}, 2024);
  auto e = edycja("P/1");
  wypelnij(*e, {{"Współczynnik przeliczeniowy", "1,5"}});
  ASSERT_TRUE(e->Ok()) << d_.ostatni();
  wpis("AMORTYZ", {{"NR_INWEN", "P/1"}, {"MSC_AMO", 1}});
  struct Przypadek {
    const char* pole;
    const char* wartosc;
    const char* komunikat;
  } przypadki[] = {
      {"Współczynnik przeliczeniowy", "2",
       "Dla tego środka trwałego była już naliczana amortyzacja. Korektę współczynnika przeliczeniowego można dokonać na początku roku "
       "podatkowego"},
      {"Stawka amortyzacji", "10", "Naliczono już amortyzację. Korektę stawki amortyzacyjnej można dokonać na początku przyszłego roku podatkowego"},
  };
  for (auto& p : przypadki) {
    d_.wyczysc();
    auto e2 = edycja("P/1");
    wypelnij(*e2, {{p.pole, p.wartosc}});
    EXPECT_FALSE(e2->Ok());
    EXPECT_EQ(d_.ostatni(), p.komunikat);
    e2->anuluj();
  }
}

TEST_P(KartaSrodka, OdmowaBlokadyZglaszanaIOknoZostaje) {
  zapisz(karta("B/1", "491", "6000", "30"));
  auto e = edycja("B/1");
  wypelnij(*e, {{"Nazwa", "Nowa nazwa"}});
  {
    auto inne = InneStanowisko::blokadaRekordu("SRODKI", "NR_INWEN", Wartosc("B/1"));
    EXPECT_FALSE(e->Ok());
  }
  EXPECT_EQ(d_.ostatni(), "Nie można zapisać karty środka trwałego B/1 – rekord jest używany na innym stanowisku. Spróbuj ponownie za chwilę.");
  EXPECT_EQ(e->status(), 1);
  EXPECT_EQ(AllTrim(karty("B/1", "NAZWA").tekstLub("")), "Środek B/1");
  ASSERT_TRUE(e->Ok());
  EXPECT_EQ(AllTrim(karty("B/1", "NAZWA").tekstLub("")), "Nowa nazwa");
}

// A new card whose save fails after the card was appended (a write that
// fails midway, as a full disk would) leaves no blank card behind; the
// window stays, and the next OK appends the card anew.
TEST_P(KartaSrodka, NieudanyZapisNowejKartyNieZostawiaPustej) {
  struct Zawodna : EdycjaSrodkaTrwalego {
    bool zawiedz = true;
    void ZapiszRekord(bool przenumeruj) override {
      EdycjaSrodkaTrwalego::ZapiszRekord(przenumeruj);
      // The card itself (not the copy the checks compute on) fails.
      if (zawiedz && przenumeruj) throw BladWykonania("Nie można zapisać pliku: brak miejsca na dysku.");
    }
  };
  auto e = std::make_shared<Zawodna>();
  e->Init(EdycjaSrodkaTrwalego::kTytulNowego);
  wypelnij(*e, karta("P/1", "491", "6000", "30"));
  EXPECT_THROW(e->Ok(), BladWykonania);
  EXPECT_EQ(ile("FROM SRODKI WHERE ROK={1}", {Wartosc(RokKsiegowy())}), 0);
  e->zawiedz = false;
  ASSERT_TRUE(e->Ok()) << d_.ostatni();
  EXPECT_EQ(ile("FROM SRODKI WHERE ROK={1}", {Wartosc(RokKsiegowy())}), 1);
  EXPECT_EQ(AllTrim(karty("P/1", "NAZWA").tekstLub("")), "Środek P/1");
}

TEST_P(KartaSrodka, PolecenieHostaDodajIPokaz) {
  const std::string katalog = (f_ / "firma").string();
  auto w = wsparcie::uruchom({"srodek", "dodaj", "--katalog", katalog, "--rok", "2025", "Numer inwentarzowy=ST/7", "Symbol klasyfikacji=491",
                              "Nazwa=Laptop", "Nr dokumentu nabycia=FV 7", "Data nabycia=10.03.2025", "Data przyjęcia do użytkowania=12.03.2025",
                              "Wartość początkowa=6000", "Stawka amortyzacji=30"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano środek trwały ST/7: Laptop, wartość początkowa 6 000,00, miesięczny odpis 150,00.\n");
  w = wsparcie::uruchom({"srodek", "pokaz", "--katalog", katalog, "--rok", "2025", "ST/7"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("Numer inwentarzowy:               ST/7\n"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("Miesięczny odpis:                 150,00\n"), std::string::npos) << w.out;
  // The preview recalculates nothing, yet shows the inventory value the card holds.
  EXPECT_NE(w.out.find("Wartość inw.:                     6000,00\n"), std::string::npos) << w.out;
  struct Przypadek {
    std::vector<std::string> argumenty;
    const char* blad;
  } przypadki[] = {
      {{"srodek", "pokaz", "--katalog", katalog, "--rok", "2025", "ST/8"}, "Nie ma środka trwałego o numerze inwentarzowym ST/8 w roku 2025."},
      {{"srodek", "dodaj", "--katalog", katalog, "--rok", "2025", "Kolor=zielony"}, "Karta środka trwałego nie ma pola „Kolor”."},
      {{"srodek", "dodaj", "--katalog", katalog, "--rok", "2025", "Wartość początkowa=abc"},
       "Pole \"Wartość początkowa\" nie przyjmuje \"abc\".\n"},
      {{"srodek", "dodaj", "--katalog", katalog, "--rok", "2025", "Numer inwentarzowy=ST/7", "Symbol klasyfikacji=491", "Nazwa=X",
        "Nr dokumentu nabycia=FV 8", "Wartość początkowa=100", "Stawka amortyzacji=30"},
       "Nie zapisano karty środka trwałego. Środek trwały o podanym numerze inwentarzowym już istnieje"},
  };
  for (auto& p : przypadki) {
    auto x = wsparcie::uruchom(p.argumenty);
    EXPECT_EQ(x.kod, 1);
    EXPECT_NE(x.err.find(p.blad), std::string::npos) << x.err;
  }
}

TEST_P(KartaSrodka, PodgladNiczegoNieZmienia) {
  zapisz(karta("V/1", "491", "6000", "30"));
  auto o = ZrodloObszaru::otworz("SRODKI");
  obszary_.push_back(o);
  long r = 0;
  {
    KontekstZbioru k;
    o->wybierz();
    DbGoTop();
    r = RecNo();
  }
  auto p = std::make_shared<PodgladSrodkaTrwalego>();
  p->Init(PodgladSrodkaTrwalego::kTytul, o, r);
  EXPECT_THROW(s_.wpisz(pole(*p, "Nazwa"), "Inna"), BladSterownika);
  EXPECT_THROW(s_.wpisz(pole(*p, "Data przyjęcia do użytkowania"), "01.01.2025"), BladSterownika);
  EXPECT_EQ(pole(*p, "Miesięczny odpis").PobierzZawartosc(), "150,00");
  EXPECT_EQ(pole(*p, "Wartość inw.").PobierzZawartosc(), "6000,00");
  EXPECT_FALSE(p->SaZmiany());
  p->anuluj();
}

NA_TRZECH_MAGAZYNACH(KartaSrodka);
}  // namespace

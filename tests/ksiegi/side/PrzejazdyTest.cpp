// Mileage records: trips of every vehicle kind valued at the rate of their
// day across the 2023 change, the VAT odometer log and its chained readings,
// record numbers that name one record, storno, and refused locks reported.
#include <gtest/gtest.h>

#include "ksiegi/side/EdycjaPrzejazdu.h"
#include "ksiegi/side/EwidencjaPrzejazdow.h"
#include "ksiegi/side/PlanPrzejazdow.h"
#include "platform/Druki.h"
#include "platform/Rdzen.h"
#include "platform/runtime/Bledy.h"
#include "platform/kartoteki/Pojazdy.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/Skroty.h"

namespace {

using wsparcie::L;
using wsparcie::T;

class Przejazdy : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    // The rates changed on 17 January 2023: the trips are kept in that year.
    if (!DaneRoczne::istnieje(2023)) DaneRoczne::utworz(2023);
    Host().ustawOkres(2023, 1);
  }
  void TearDown() override {
    for (auto& o : okna_)
      if (o->status() == 1) o->anuluj();
    if (plan_) plan_->destroy();
    FirmaTestowa::TearDown();
  }

  void pojazd(const char* numer, int rodzaj, const char* kierowca = "") { Pojazdy::zapisz({numer, "", rodzaj, kierowca}); }
  // A record header written as its editor writes it.
  void ewidencja(const char* nr, int rodzaj, const char* pojazd, const char* licznik = "0", bool zakonczona = false) {
    wpis("PRZEJAZEW", {{"NR_EW", Wartosc(nr)},
                       {"RODZAJ", Wartosc(rodzaj)},
                       {"NUMER_REJ", Wartosc(pojazd)},
                       {"DATA_S", Wartosc(Data(2023, 1, 1))},
                       {"LICZNIK_S", Wartosc(L(licznik))},
                       {"ZAKONCZ", Wartosc(zakonczona)}});
  }
  PlanPrzejazdow& lista(const char* nr) {
    if (plan_) plan_->destroy();
    plan_ = std::make_shared<PlanPrzejazdow>();
    EXPECT_TRUE(plan_->init());
    s_.wpisz(*plan_->oEwidencja, nr);
    EXPECT_EQ(plan_->cNumerEwidencji, nr);
    return *plan_;
  }
  // A new trip of the list's record, its fields typed by caption.
  std::shared_ptr<EdycjaPrzejazdu> nowy(std::initializer_list<std::pair<const char*, const char*>> pola) {
    auto e = plan_->Nowy();
    EXPECT_TRUE(e);
    if (!e) return e;
    okna_.push_back(e);
    for (auto& [n, w] : pola) s_.wpisz(*pole(*e, n), w);
    return e;
  }
  static Pole* pole(Okno& o, const std::string& etykieta) {
    Pole* p = nullptr;
    DlaKazdej(o, [&](Kontrolka& k) {
      if (auto* f = dynamic_cast<Pole*>(&k); !p && f && f->etykieta == etykieta) p = f;
    });
    EXPECT_TRUE(p) << etykieta;
    return p;
  }
  // "date | km | rate | value | end reading" of a record's trips in date order.
  std::vector<std::string> przejazdy(const char* nr) {
    KontekstZbioru k;
    std::vector<std::string> w;
    for (bool b = XQL("FROM PRZEJAZ WHERE NR_EW={1} ORDER BY DATA_PRZ, ID", Wartosc(nr)); b; b = XQLNEXT())
      w.push_back(FieldGet("DATA_PRZ").dataLub().dtoc() + " | " + FieldGet("ODLEGLOSC").liczbaLub(0).format(2, false, '.') + " | " +
                  FieldGet("STAWKA").liczbaLub(0).format(4, false, '.') + " | " + FieldGet("WARTOSC").liczbaLub(0).format(2, false, '.') +
                  " | " + FieldGet("LICZNIK_K").liczbaLub(0).format(2, false, '.'));
    XQLCLOSE();
    return w;
  }

  DialogiSkryptowe d_;
  SterownikOkien s_;
  std::shared_ptr<PlanPrzejazdow> plan_;
  std::vector<std::shared_ptr<OknoEdycji>> okna_;
};
NA_TRZECH_MAGAZYNACH(Przejazdy);

// Each kind takes its own column of the rates in force on the trip's day.
TEST_P(Przejazdy, KazdyRodzajPojazduPrzedIPoZmianieStawek) {
  struct Przypadek {
    int rodzaj;
    const char* data;
    const char* stawka;
    const char* wartosc;  // of 12.5 km
  } const przypadki[] = {
      {1, "16.01.2023", "0.5214", "6.52"}, {1, "17.01.2023", "0.8900", "11.13"},
      {2, "16.01.2023", "0.2302", "2.88"}, {2, "17.01.2023", "0.6900", "8.63"},
      {3, "16.01.2023", "0.8358", "10.45"}, {3, "17.01.2023", "1.1500", "14.38"},
      {4, "16.01.2023", "0.1382", "1.73"}, {4, "17.01.2023", "0.4200", "5.25"},
  };
  for (int r = 1; r <= 4; ++r) {
    const std::string nr = std::to_string(r), rej = "KR " + nr;
    pojazd(rej.c_str(), r);
    ewidencja(nr.c_str(), 0, rej.c_str());
  }
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::to_string(p.rodzaj) + " " + p.data);
    const std::string nr = std::to_string(p.rodzaj);
    lista(nr.c_str());
    auto e = nowy({{"Data wyjazdu", p.data}, {"Cel wyjazdu", "Klient"}, {"Opis trasy", "Kraków - Tarnów"}, {"Odległość", "12.5"}});
    // The distance typed values the trip at once.
    EXPECT_EQ(e->PoleJako<Pole>(EdycjaPrzejazduOgolnego::WartoscPrzejazdu)->PobierzDana(), Wartosc(L(p.wartosc)));
    ASSERT_TRUE(e->Ok()) << d_.ostatni();
  }
  for (int r = 1; r <= 4; ++r) {
    const auto& a = przypadki[(r - 1) * 2];
    const auto& b = przypadki[(r - 1) * 2 + 1];
    EXPECT_EQ(przejazdy(std::to_string(r).c_str()),
              (std::vector<std::string>{std::string("16.01.2023 | 12.50 | ") + a.stawka + " | " + a.wartosc + " | 0.00",
                                        std::string("17.01.2023 | 12.50 | ") + b.stawka + " | " + b.wartosc + " | 0.00"}));
  }
  EXPECT_TRUE(d_.teksty().empty());
}

// The value follows the distance; saved with no value, a typed distance stays and is valued;
// a value typed over is kept, while the rate stored is always the day's.
TEST_P(Przejazdy, WartoscOdleglosciITrasy) {
  pojazd("KR 3", 3);
  ewidencja("1", 0, "KR 3");
  TrasyPrzejazdow::zapisz({"Kraków - Wieliczka", L("15")});
  lista("1");
  auto e = nowy({{"Data wyjazdu", "20.01.2023"}, {"Cel wyjazdu", "Bank"}, {"Opis trasy", "Kraków - Bochnia"}, {"Odległość", "10"}});
  EXPECT_EQ(e->PoleJako<Pole>(EdycjaPrzejazduOgolnego::WartoscPrzejazdu)->PobierzDana(), Wartosc(L("11.50")));
  s_.wpisz(*pole(*e, "Odległość"), "20");
  EXPECT_EQ(e->PoleJako<Pole>(EdycjaPrzejazduOgolnego::WartoscPrzejazdu)->PobierzDana(), Wartosc(L("23.00")));
  s_.wpisz(*pole(*e, "Wartość"), "0");
  ASSERT_TRUE(e->Ok()) << d_.ostatni();
  // A route from the card brings its kilometres; a value typed over them stays.
  e = nowy({{"Data wyjazdu", "21.01.2023"}, {"Cel wyjazdu", "Bank"}, {"Opis trasy", "Kraków - Wieliczka"}});
  EXPECT_EQ(e->PoleJako<Pole>(EdycjaPrzejazduOgolnego::Odleglosc)->PobierzDana(), Wartosc(L("15")));
  s_.wpisz(*pole(*e, "Wartość"), "12");
  ASSERT_TRUE(e->Ok()) << d_.ostatni();
  EXPECT_EQ(przejazdy("1"), (std::vector<std::string>{"20.01.2023 | 20.00 | 1.1500 | 23.00 | 0.00", "21.01.2023 | 15.00 | 1.1500 | 12.00 | 0.00"}));
  EXPECT_TRUE(d_.teksty().empty());
}

// A kind outside 1-4 names no rate: the card refuses it, and a trip of a vehicle carrying one is not saved.
TEST_P(Przejazdy, RodzajPojazduSpoza1Do4Odrzucony) {
  try {
    Pojazdy::zapisz({"KR 5", "", 5, ""});
    ADD_FAILURE() << "zapisano rodzaj 5";
  } catch (const BladUzytkownika& b) {
    EXPECT_EQ(b.pelnyOpis(), "Rodzaj pojazdu KR 5 musi być jednym z rodzajów 1–4 (podano 5).");
  }
  wpis("POJAZD", {{"NUMER_REJ", Wartosc("KR 5")}, {"RODZAJ", Wartosc(5)}});
  ewidencja("1", 0, "KR 5");
  lista("1");
  auto e = nowy({{"Data wyjazdu", "20.01.2023"}, {"Cel wyjazdu", "Bank"}, {"Opis trasy", "Kraków - Bochnia"}, {"Odległość", "10"}});
  const std::string blad = "Pojazd KR 5 ma w kartotece pojazdów nieprawidłowy rodzaj (5). Popraw kartę pojazdu (rodzaje 1–4), aby wycenić przejazd.";
  EXPECT_EQ(d_.ostatni(), blad);
  d_.wyczysc();
  EXPECT_FALSE(e->Ok());
  EXPECT_EQ(d_.teksty(), std::vector<std::string>{blad});
  EXPECT_TRUE(przejazdy("1").empty());
}

// The trips of a VAT log are chained from the record's start reading in date order, whatever order they are entered in.
TEST_P(Przejazdy, EwidencjaDlaPotrzebVAT) {
  pojazd("KR 2", 2, "Jan Nowak");
  ewidencja("V1", 1, "KR 2", "12300");
  lista("V1");
  auto e = nowy({{"Data wyjazdu", "10.01.2023"}, {"Cel wyjazdu", "Klient"}, {"Opis trasy", "Kraków - Tarnów"}});
  // A new trip starts where the record does, with the vehicle's driver.
  EXPECT_EQ(e->PoleJako<Pole>(EdycjaPrzejazduDlaPotrzebVAT::StanLicznikaPoczatkowy)->PobierzDana(), Wartosc(L("12300")));
  EXPECT_EQ(e->PoleJako<Pole>(EdycjaPrzejazduDlaPotrzebVAT::Kierowca)->PobierzDana(), Wartosc("Jan Nowak"));
  s_.wpisz(*pole(*e, "Stan licznika na koniec przejazdu"), "12345");
  EXPECT_EQ(e->PoleJako<Pole>(EdycjaPrzejazduDlaPotrzebVAT::Odleglosc)->PobierzDana(), Wartosc(L("45")));
  ASSERT_TRUE(e->Ok()) << d_.ostatni();
  e = nowy({{"Data wyjazdu", "12.01.2023"}, {"Cel wyjazdu", "Klient"}, {"Opis trasy", "Tarnów - Kraków"}, {"Odległość", "55"}});
  EXPECT_EQ(e->PoleJako<Pole>(EdycjaPrzejazduDlaPotrzebVAT::StanLicznikaKoncowy)->PobierzDana(), Wartosc(L("12400")));
  ASSERT_TRUE(e->Ok());
  // An earlier day is asked about; "no" keeps it and the readings follow the dates.
  e = nowy({{"Data wyjazdu", "05.01.2023"}, {"Cel wyjazdu", "Bank"}, {"Opis trasy", "Kraków - Bochnia"}, {"Odległość", "10"}});
  d_.odpowiedz(false);
  ASSERT_TRUE(e->Ok());
  EXPECT_EQ(d_.ostatni(),
            "Wpisy do ewidencji przebiegów należy wprowadzać chronologicznie.\r\n\r\nZalecane jest wprowadzenie zapisu w dacie nie wcześniejszej "
            "niż 12.01.2023\r\n\r\nCzy chcesz poprawić datę?");
  EXPECT_EQ(przejazdy("V1"), (std::vector<std::string>{"05.01.2023 | 10.00 | 0.0000 | 0.00 | 12310.00", "10.01.2023 | 45.00 | 0.0000 | 0.00 | 12355.00",
                                                       "12.01.2023 | 55.00 | 0.0000 | 0.00 | 12410.00"}));
  // "Yes" puts the latest day in and keeps the window open.
  e = nowy({{"Data wyjazdu", "02.01.2023"}, {"Cel wyjazdu", "Bank"}, {"Opis trasy", "Kraków - Bochnia"}, {"Odległość", "10"}});
  d_.odpowiedz(true);
  EXPECT_FALSE(e->Ok());
  EXPECT_EQ(e->PoleJako<Pole>(EdycjaPrzejazduDlaPotrzebVAT::DataWyjazdu)->PobierzDana(), Wartosc(Data(2023, 1, 12)));
  e->anuluj();
  // Deleting a trip closes the chain up.
  plan_->Filtruj(1);
  plan_->WorkSpace->idzDoPozycji(1);
  d_.odpowiedz(true);
  ASSERT_TRUE(plan_->Usun());
  EXPECT_EQ(przejazdy("V1"), (std::vector<std::string>{"10.01.2023 | 45.00 | 0.0000 | 0.00 | 12345.00", "12.01.2023 | 55.00 | 0.0000 | 0.00 | 12400.00"}));

  // "Drukuj" prints the VAT log of the month with the record's header and the reading at the month's end.
  auto druki = std::make_shared<RejestrDrukow>();
  Druki::ustawSerwis(druki);
  s_.nacisnij(s_.znajdz(*plan_, "Drukuj"));
  Druki::ustawSerwis(nullptr);
  ASSERT_EQ(druki->zadania.size(), 1u);
  const ZadanieDruku& z = druki->zadania[0];
  EXPECT_EQ(z.formularz, "DRUKUJPRZEJAZDYDLAPOTRZEBVAT");
  EXPECT_EQ(z.wiersze.size(), 2u);
  ASSERT_EQ(z.dane.size(), 1u);
  EXPECT_EQ(T(z.dane[0][1]), "V1");
  EXPECT_EQ(T(z.dane[0][2]), "KR 2");
  EXPECT_EQ(T(z.dane[0][6]), "Jan Nowak");
  EXPECT_EQ(z.dane[0][8].liczbaLub(Liczba(0)), L("12300"));
  EXPECT_EQ(z.dane[0][11].calkowitaLub(0), 1);
  EXPECT_EQ(z.dane[0][12].liczbaLub(Liczba(0)), L("12400"));

  struct Blad {
    std::initializer_list<std::pair<const char*, const char*>> pola;
    const char* komunikat;
  } const bledy[] = {
      {{{"Data wyjazdu", "20.01.2024"}}, "Datę wyjazdu można wprowadzić jedynie w obecnym roku księgowym"},
      {{{"Data wyjazdu", "20.01.2023"}, {"Opis trasy", "A - B"}, {"Odległość", "5"}}, "Pole celu podróży nie zostało wypełnione"},
      {{{"Data wyjazdu", "20.01.2023"}, {"Cel wyjazdu", "Bank"}, {"Odległość", "5"}}, "Pole trasy nie zostało wypełnione"},
      {{{"Data wyjazdu", "20.01.2023"}, {"Cel wyjazdu", "Bank"}, {"Opis trasy", "A - B"}}, "Pole odległości nie zostało wypełnione"},
  };
  for (const auto& b : bledy) {
    d_.wyczysc();
    e = plan_->Nowy();
    okna_.push_back(e);
    for (auto& [n, w] : b.pola) s_.wpisz(*pole(*e, n), w);
    EXPECT_FALSE(e->Ok());
    EXPECT_EQ(d_.ostatni(), b.komunikat);
    e->anuluj();
  }
  EXPECT_EQ(przejazdy("V1").size(), 2u);
}

// An edited trip held on another workstation is not written and the window stays open; a preview never writes.
TEST_P(Przejazdy, ZapisPrzejazduZBlokada) {
  pojazd("KR 3", 3);
  ewidencja("1", 0, "KR 3");
  wpis("PRZEJAZ", {{"NR_EW", Wartosc("1")}, {"DATA_PRZ", Wartosc(Data(2023, 1, 20))}, {"CEL", Wartosc("Bank")}, {"TRASA", Wartosc("A - B")},
                   {"ODLEGLOSC", Wartosc(L("10"))}, {"STAWKA", Wartosc(L("1.15"))}, {"WARTOSC", Wartosc(L("11.50"))}});
  lista("1");
  plan_->WorkSpace->idzDoPozycji(1);
  auto e = plan_->Edycja();
  ASSERT_TRUE(e);
  okna_.push_back(e);
  s_.wpisz(*pole(*e, "Odległość"), "20");
  {
    auto inne = InneStanowisko::blokadaRekordu("PRZEJAZ", "NR_EW", Wartosc("1"));
    EXPECT_FALSE(e->Ok());
  }
  EXPECT_EQ(d_.ostatni(), "Nie można zapisać przejazdu z dnia 20.01.2023 – rekord jest używany na innym stanowisku. Spróbuj ponownie za chwilę.");
  EXPECT_EQ(e->status(), 1);
  EXPECT_EQ(przejazdy("1"), std::vector<std::string>{"20.01.2023 | 10.00 | 1.1500 | 11.50 | 0.00"});
  e->anuluj();
  plan_->WorkSpace->idzDoPozycji(1);
  auto p = plan_->Podglad();
  ASSERT_TRUE(p);
  okna_.push_back(p);
  EXPECT_FALSE(pole(*p, "Cel wyjazdu")->isEnabled());
  EXPECT_EQ(pole(*p, "Cel wyjazdu")->PobierzDana(), Wartosc("Bank"));
  EXPECT_TRUE(p->Ok());
  EXPECT_EQ(przejazdy("1"), std::vector<std::string>{"20.01.2023 | 10.00 | 1.1500 | 11.50 | 0.00"});
}

// A reading held on another workstation is named, not waited for without end.
TEST_P(Przejazdy, PrzeliczenieZBlokadaZgloszone) {
  ewidencja("V1", 1, "KR 2", "100");
  wpis("PRZEJAZ", {{"NR_EW", Wartosc("V1")}, {"DATA_PRZ", Wartosc(Data(2023, 1, 3))}, {"ODLEGLOSC", Wartosc(L("10"))}, {"LICZNIK_K", Wartosc(L("1"))}});
  UstawOpcjeCzasuOczekiwania("0.01");
  {
    auto inne = InneStanowisko::blokadaRekordu("PRZEJAZ", "NR_EW", Wartosc("V1"));
    EXPECT_FALSE(EdycjaPrzejazduDlaPotrzebVAT::przelicz("V1"));
  }
  EXPECT_EQ(d_.ostatni(), "Nie przeliczono stanów licznika ewidencji przebiegu nr V1: przejazd z dnia 03.01.2023 jest używany na innym stanowisku. "
                          "Zapisz ponownie nagłówek ewidencji, gdy stanowisko go zwolni.");
  EXPECT_TRUE(EdycjaPrzejazduDlaPotrzebVAT::przelicz("V1"));
  EXPECT_EQ(przejazdy("V1"), std::vector<std::string>{"03.01.2023 | 10.00 | 0.0000 | 0.00 | 110.00"});
}

// Storno adds a negated copy of any trip of the general kind; other kinds and closed records refuse it.
TEST_P(Przejazdy, Storno) {
  pojazd("KR 3", 3);
  ewidencja("1", 0, "KR 3");
  ewidencja("2", 1, "KR 3", "100");
  ewidencja("3", 0, "KR 3", "0", true);
  for (const char* nr : {"1", "2", "3"})
    wpis("PRZEJAZ", {{"NR_EW", Wartosc(nr)}, {"DATA_PRZ", Wartosc(Data(2023, 1, 20))}, {"CEL", Wartosc("Targi")}, {"TRASA", Wartosc("Kraków - Poznań")},
                     {"ODLEGLOSC", Wartosc(L("12"))}, {"STAWKA", Wartosc(L("0.5"))}, {"WARTOSC", Wartosc(L("999999.50"))}, {"UWAGI", Wartosc("x")}});
  lista("1");
  plan_->WorkSpace->idzDoPozycji(1);
  d_.odpowiedz(true);
  ASSERT_TRUE(plan_->Storno());
  EXPECT_EQ(d_.ostatni(), "Pozycja została poddana operacji storno.");
  EXPECT_EQ(przejazdy("1"), (std::vector<std::string>{"20.01.2023 | 12.00 | 0.5000 | 999999.50 | 0.00", "20.01.2023 | -12.00 | 0.5000 | -999999.50 | 0.00"}));
  {
    KontekstZbioru k;
    ASSERT_TRUE(XQL("FROM PRZEJAZ WHERE NR_EW={1} AND ODLEGLOSC<0", Wartosc("1")));
    EXPECT_EQ(T(FieldGet("TRASA")), "Kraków - Poznań");
    EXPECT_EQ(T(FieldGet("CEL")), "Targi");
    EXPECT_EQ(T(FieldGet("UWAGI")), "");
    XQLCLOSE();
  }
  // A refused append is told and writes nothing.
  plan_->WorkSpace->idzDoPozycji(1);
  d_.odpowiedz(true);
  {
    auto inne = InneStanowisko::blokadaTabeli("PRZEJAZ");
    EXPECT_FALSE(plan_->Storno());
  }
  EXPECT_EQ(d_.ostatni(), "Nie można dopisać storna przejazdu – tabela jest używana na innym stanowisku. Spróbuj ponownie za chwilę.");
  EXPECT_EQ(przejazdy("1").size(), 2u);
  lista("2");
  EXPECT_FALSE(plan_->Storno());
  EXPECT_EQ(d_.ostatni(), "Wykonanie operacji storno nie jest dostępne dla tego rodzaju ewidencji.");
  lista("3");
  EXPECT_FALSE(plan_->Storno());
  EXPECT_EQ(d_.ostatni(), "Nie można wykonać operacji storno zapisu ponieważ ewidencja została zakończona");
  EXPECT_FALSE(plan_->Nowy());
  EXPECT_EQ(d_.ostatni(), "Nie można dodać zapisu ponieważ ewidencja została zakończona");
}

// A number names one record of the year; once trips carry it, it stays.
TEST_P(Przejazdy, NumerEwidencjiJednoznaczny) {
  pojazd("KR 3", 3);
  ewidencja("1", 0, "KR 3");
  auto e = std::make_shared<EdycjaEwidencjiPrzejazdow>();
  okna_.push_back(e);
  e->Init("Nowa ewidencja przejazdów");
  s_.wpisz(*pole(*e, "Numer ewidencji"), "1");
  s_.wpisz(*pole(*e, "Pojazd"), "kr 3");
  EXPECT_FALSE(e->Ok());
  EXPECT_EQ(d_.ostatni(), "Ewidencja przejazdów o numerze 1 już istnieje. Podaj inny numer.");
  // A refused lock is told, and the row appended for the save goes again.
  s_.wpisz(*pole(*e, "Numer ewidencji"), "2");
  {
    auto inne = InneStanowisko::blokadaTabeli("PRZEJAZEW");
    EXPECT_FALSE(e->Ok());
  }
  EXPECT_EQ(e->status(), 1);
  EXPECT_EQ(ile("FROM PRZEJAZEW"), 1);
  EXPECT_TRUE(e->Ok()) << d_.ostatni();
  EXPECT_EQ(ile("FROM PRZEJAZEW WHERE NR_EW={1} AND NUMER_REJ={2}", {Wartosc("2"), Wartosc("KR 3")}), 1);
  // With a trip, the number, the kind and the start are fixed.
  wpis("PRZEJAZ", {{"NR_EW", Wartosc("2")}, {"DATA_PRZ", Wartosc(Data(2023, 1, 20))}});
  lista("2");
  plan_->edytujEwidencje(false);
  auto h = plan_->oEdycjaEwidencji;
  for (const char* p : {"Numer ewidencji", "Rodzaj ewidencji", "Data rozpoczęcia"}) EXPECT_FALSE(pole(*h, p)->isEnabled()) << p;
  EXPECT_TRUE(pole(*h, "Pojazd")->isEnabled());
  h->anuluj();
  // The record with trips is not deleted.
  EXPECT_FALSE(plan_->oEwidencja->UsunRekord());
  EXPECT_EQ(d_.ostatni(), "Nie można usunąć ewidencji 2 ponieważ posiada ona zapisy przejazdów.");
}

// Trips kept before records are moved into the record made for their vehicle; a trip held elsewhere ends the move.
TEST_P(Przejazdy, PrzejazdyBezEwidencji) {
  pojazd("KR 3", 3);
  for (int d : {3, 4})
    wpis("PRZEJAZ", {{"NR_EW", Wartosc("")}, {"NUMER_REJ", Wartosc("KR 3")}, {"DATA_PRZ", Wartosc(Data(2023, 1, d))}, {"ODLEGLOSC", Wartosc(L("5"))}});
  auto p = std::make_shared<PlanPrzejazdow>();
  EXPECT_FALSE(p->init());
  auto e = std::dynamic_pointer_cast<EdycjaEwidencjiPrzejazdow>(p->oEdycjaEwidencji);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->title(), "Nowa ewidencja przejazdów dla pojazdu KR 3");
  for (const char* n : {"Rodzaj ewidencji", "Pojazd", "Data rozpoczęcia"}) EXPECT_FALSE(pole(*e, n)->isEnabled()) << n;
  EXPECT_EQ(pole(*e, "Data rozpoczęcia")->PobierzDana(), Wartosc(Data(2023, 1, 1)));
  s_.wpisz(*pole(*e, "Numer ewidencji"), "7");
  ASSERT_TRUE(e->Ok()) << d_.ostatni();
  EXPECT_EQ(ile("FROM PRZEJAZ WHERE NR_EW={1}", {Wartosc("7")}), 2);
  EXPECT_EQ(ile("FROM PRZEJAZ WHERE NUMER_REJ={1}", {Wartosc("KR 3")}), 0);
  ASSERT_TRUE(p->oNastepna);
  EXPECT_EQ(p->oNastepna->cNumerEwidencji, "7");
  p->oNastepna->destroy();

  wpis("PRZEJAZ", {{"NR_EW", Wartosc("")}, {"NUMER_REJ", Wartosc("KR 3")}, {"DATA_PRZ", Wartosc(Data(2023, 1, 5))}});
  UstawOpcjeCzasuOczekiwania("0.01");
  {
    auto inne = InneStanowisko::blokadaRekordu("PRZEJAZ", "NUMER_REJ", Wartosc("KR 3"));
    EXPECT_FALSE(PlanPrzejazdow::AktualizujEwidencje("7"));
  }
  EXPECT_EQ(d_.ostatni(), "Nie przeniesiono wszystkich przejazdów pojazdu KR 3 do ewidencji 7 – przejazd jest używany na innym stanowisku. "
                          "Otwórz ewidencję przebiegu ponownie, gdy stanowisko go zwolni.");
}
}  // namespace

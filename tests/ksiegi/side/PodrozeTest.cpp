// Business trips: the per diem against hand figures, the rates of the
// regulation by day, and the trip window driven as a user drives it, with
// what it stores in PODROZ and PODROZT.
#include <gtest/gtest.h>

#include "ksiegi/side/DietaPodrozy.h"
#include "ksiegi/side/Diety.h"
#include "ksiegi/side/EdycjaPodrozySluzbowej.h"
#include "ksiegi/side/PrzegladarkaPodrozySluzbowej.h"
#include "platform/Druki.h"
#include "platform/Rdzen.h"
#include "platform/funkcje/Konwersje.h"
#include "platform/vuvaroza/Kursy.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"

namespace {

// ---------------------------------------------------------------- per diem

struct Przypadek {
  const char* opis;
  Data od;
  const char* godzinaOd;
  Data do_;
  const char* godzinaDo;
  bool krajowa;
  int sniadania, obiady, kolacje;
  const char* stawka;
  const char* procent;  // daily rates due × 100
  const char* kwota;    // at the daily rate, to the grosz
};

// Domestic at 45 zł, abroad at 49 EUR (Germany); figures worked out by hand.
const Przypadek kPrzypadki[] = {
    {"kraj 7 h 59 min", Data(2024, 3, 10), "08:00", Data(2024, 3, 10), "15:59", true, 0, 0, 0, "45", "0.00", "0.00"},
    {"kraj 8 h", Data(2024, 3, 10), "08:00", Data(2024, 3, 10), "16:00", true, 0, 0, 0, "45", "50.00", "22.50"},
    {"kraj 12 h", Data(2024, 3, 10), "08:00", Data(2024, 3, 10), "20:00", true, 0, 0, 0, "45", "50.00", "22.50"},
    {"kraj 12 h 1 min", Data(2024, 3, 10), "08:00", Data(2024, 3, 10), "20:01", true, 0, 0, 0, "45", "100.00", "45.00"},
    {"kraj przez północ 10 h 30 min", Data(2024, 3, 10), "20:00", Data(2024, 3, 11), "06:30", true, 0, 0, 0, "45", "50.00", "22.50"},
    {"kraj przez koniec lutego 2 doby 2 h", Data(2024, 2, 28), "10:00", Data(2024, 3, 1), "12:00", true, 0, 0, 0, "45", "250.00", "112.50"},
    {"kraj 2 doby 8 h", Data(2024, 3, 1), "06:00", Data(2024, 3, 3), "14:00", true, 0, 0, 0, "45", "250.00", "112.50"},
    {"kraj 2 doby 8 h 1 min", Data(2024, 3, 1), "06:00", Data(2024, 3, 3), "14:01", true, 0, 0, 0, "45", "300.00", "135.00"},
    {"kraj równo 2 doby", Data(2024, 3, 1), "06:00", Data(2024, 3, 3), "06:00", true, 0, 0, 0, "45", "200.00", "90.00"},
    {"kraj 10 h, śniadanie i obiad", Data(2024, 3, 10), "08:00", Data(2024, 3, 10), "18:00", true, 1, 1, 0, "45", "0.00", "0.00"},
    {"kraj 3 doby, 2 śniadania, obiad, kolacja", Data(2024, 3, 1), "06:00", Data(2024, 3, 4), "06:00", true, 2, 1, 1, "45", "175.00", "78.75"},
    {"za granicą 5 h", Data(2024, 3, 10), "08:00", Data(2024, 3, 10), "13:00", false, 0, 0, 0, "49", "33.33", "16.33"},
    {"za granicą 8 h", Data(2024, 3, 10), "08:00", Data(2024, 3, 10), "16:00", false, 0, 0, 0, "49", "33.33", "16.33"},
    {"za granicą 10 h", Data(2024, 3, 10), "08:00", Data(2024, 3, 10), "18:00", false, 0, 0, 0, "49", "50.00", "24.50"},
    {"za granicą 12 h", Data(2024, 3, 10), "08:00", Data(2024, 3, 10), "20:00", false, 0, 0, 0, "49", "50.00", "24.50"},
    {"za granicą 12 h 1 min", Data(2024, 3, 10), "08:00", Data(2024, 3, 10), "20:01", false, 0, 0, 0, "49", "100.00", "49.00"},
    {"za granicą 1 doba 4 h", Data(2024, 3, 10), "08:00", Data(2024, 3, 11), "12:00", false, 0, 0, 0, "49", "133.33", "65.33"},
    {"za granicą 1 doba 4 h, kolacja", Data(2024, 3, 10), "08:00", Data(2024, 3, 11), "12:00", false, 0, 0, 1, "49", "103.33", "50.63"},
    {"za granicą przez koniec roku 1 doba 13 h", Data(2024, 12, 31), "18:00", Data(2025, 1, 2), "07:00", false, 0, 0, 0, "49", "200.00", "98.00"},
    {"za granicą wszystkie posiłki doby", Data(2024, 3, 10), "08:00", Data(2024, 3, 11), "08:00", false, 1, 1, 1, "49", "25.00", "12.25"},
    {"za granicą posiłków więcej niż diet", Data(2024, 3, 10), "08:00", Data(2024, 3, 10), "13:00", false, 1, 1, 0, "49", "0.00", "0.00"},
};

TEST(DietaPodrozy, LiczbaDietIKwotaWedlugRozporzadzenia) {
  for (const auto& p : kPrzypadki) {
    SCOPED_TRACE(p.opis);
    auto d = ObliczDiete(ROZNICACZASU(p.od, p.godzinaOd, p.do_, p.godzinaDo), p.krajowa, p.sniadania, p.obiady, p.kolacje);
    EXPECT_EQ(d.procent(), Liczba::z(p.procent));
    EXPECT_EQ(d.kwota(Liczba::z(p.stawka)), Liczba::z(p.kwota));
  }
}

// ---------------------------------------------------------------- rates

class Podroze : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    auto k = std::make_shared<MagazynKursowWPamieci>();
    k->zapisz({{ZrodloNBP, "EUR", Data(2024, 3, 14), "052/A/NBP/2024", Liczba::z("4.3000")}});
    Kursy::ustawMagazyn(k);
    wpis("WSPOLNIK", {{"NAZWISKO", Wartosc("Nowak")}, {"IMIE", Wartosc("Jan")}});
  }

  std::shared_ptr<EdycjaPodrozySluzbowej> otworz(long rekord = 0, bool podglad = false) {
    auto e = std::make_shared<EdycjaPodrozySluzbowej>(podglad);
    e->delayDestroy();
    e->Init(EdycjaPodrozySluzbowej::kTytul, nullptr, rekord);
    okna_.push_back(e);
    return e;
  }
  void TearDown() override {
    for (auto& e : okna_) e->destroy();
    FirmaTestowa::TearDown();
  }

  ::Pole& pole(EdycjaPodrozySluzbowej& e, int slot) { return *e.PoleJako<::Pole>(slot); }
  // A cell of the expense grid, typed into as a user does.
  void komorka(EdycjaPodrozySluzbowej& e, long wiersz, int kolumna, const std::string& tekst) {
    e.oPrzegladarka->przejdzDo(wiersz, kolumna);
    ASSERT_TRUE(e.oPrzegladarka->edytor());
    s_.wpisz(*e.oPrzegladarka->edytor(), tekst);
  }
  // The worked example: Germany, two days and a half, one breakfast, two expenses.
  void wypelnij(EdycjaPodrozySluzbowej& e) {
    s_.wpisz(pole(e, 2), "15.03.2024");
    s_.wybierz(pole(e, 3), "Nowak Jan");
    s_.wpisz(pole(e, 4), "niemcy");
    s_.wpisz(pole(e, 8), "10.03.2024");
    s_.wpisz(pole(e, 9), "6:00");
    s_.wpisz(pole(e, 10), "12.03.2024");
    s_.wpisz(pole(e, 11), "18:30");
    s_.wpisz(pole(e, 13), "1");
    s_.wpisz(pole(e, 22), "Kraków");
    s_.wpisz(pole(e, 20), "Berlin");
    s_.wpisz(pole(e, 23), "samochód");
    s_.wpisz(pole(e, 21), "Targi");
    komorka(e, 1, 2, "Hotel");
    komorka(e, 1, 3, "120");
    komorka(e, 1, 4, "EUR");
    komorka(e, 2, 2, "Taksówka");
    komorka(e, 2, 3, "80");
    komorka(e, 2, 4, "PLN");
    komorka(e, 2, 7, "25");
  }
  long rekord(long numer) {
    auto o = ZrodloObszaru::otworz("PODROZ");
    o->wybierz();
    UstawFiltrSQL("NUMER={1}", {Wartosc(numer)});
    DbGoTop();
    long r = Eof() ? 0 : RecNo();
    o->zamknij();
    return r;
  }
  Wartosc naglowek(long numer, const char* pole) {
    KontekstZbioru k;
    Wartosc w;
    if (XQL("FROM PODROZ WHERE NUMER={1}", Wartosc(numer))) w = FieldGet(pole);
    XQLCLOSE();
    return w;
  }
  // "NAZWA WARTOSC BEZKUP_P" of each line of the trip.
  std::vector<std::string> pozycje(long numer) {
    KontekstZbioru k;
    std::vector<std::string> w;
    for (bool b = XQL("FROM PODROZT WHERE NUMER={1}", Wartosc(numer)); b; b = XQLNEXT())
      w.push_back(AllTrim(FieldGet("NAZWA").tekstLub("")) + " " + FieldGet("WARTOSC").liczbaLub(Liczba(0)).format(2, false, '.') + " " +
                  FieldGet("BEZKUP_P").liczbaLub(Liczba(0)).format(2, false, '.'));
    XQLCLOSE();
    return w;
  }

  DialogiSkryptowe d_;
  SterownikOkien s_;
  std::vector<std::shared_ptr<EdycjaPodrozySluzbowej>> okna_;
};
NA_TRZECH_MAGAZYNACH(Podroze);

// A rate applies from its first day on; a country without rows asks the "**" rows.
TEST_P(Podroze, StawkaDietyObowiazujeOdPierwszegoDnia) {
  struct {
    const char* kraj;
    Data dzien;
    const char* waluta;
    const char* dieta;
    const char* limit;
  } const przypadki[] = {
      {"PL", Data(2013, 2, 28), "", "0", "0"},        {"PL", Data(2013, 3, 1), "PLN", "30", "0"},
      {"PL", Data(2022, 7, 27), "PLN", "30", "0"},    {"PL", Data(2022, 7, 28), "PLN", "38", "0"},
      {"", Data(2022, 12, 31), "PLN", "38", "0"},     {"pl", Data(2023, 1, 1), "PLN", "45", "0"},
      {"DE", Data(2022, 11, 28), "EUR", "49", "150"}, {"DE", Data(2022, 11, 29), "EUR", "49", "170"},
      {"AT", Data(2024, 3, 15), "EUR", "57", "150"},  {"BO", Data(2024, 3, 15), "", "0", "0"},
      {"PL", Data(), "", "0", "0"},
      // The 2013 annex's rates, then the 2022 annex's from 29 November 2022.
      {"GB", Data(2020, 6, 1), "GBP", "35", "200"},   {"GB", Data(2022, 11, 29), "GBP", "45", "220"},
      {"IT", Data(2022, 11, 28), "EUR", "48", "174"}, {"IT", Data(2024, 3, 15), "EUR", "53", "192"},
      {"SE", Data(2014, 1, 2), "SEK", "459", "1800"}, {"SE", Data(2026, 12, 1), "SEK", "510", "2000"},
      {"CH", Data(2022, 11, 28), "CHF", "88", "200"}, {"CH", Data(2022, 11, 29), "CHF", "88", "220"},
      {"SK", Data(2018, 5, 5), "EUR", "43", "120"},   {"SK", Data(2024, 3, 15), "EUR", "47", "132"},
      {"HU", Data(2022, 11, 28), "EUR", "44", "130"}, {"HU", Data(2023, 2, 1), "EUR", "44", "143"},
      {"NO", Data(2020, 1, 1), "NOK", "451", "1500"}, {"RO", Data(2022, 11, 28), "EUR", "38", "100"},
      // Unchanged by the 2022 annex.
      {"US", Data(2013, 3, 1), "USD", "59", "200"},   {"US", Data(2025, 7, 1), "USD", "59", "200"},
      {"IE", Data(2024, 3, 15), "EUR", "52", "160"},  {"CZ", Data(2024, 3, 15), "EUR", "41", "120"},
      {"UA", Data(2013, 3, 1), "EUR", "41", "180"},   {"CN", Data(2025, 1, 1), "EUR", "55", "170"},
      {"JP", Data(2024, 3, 15), "JPY", "7532", "22000"}, {"JP", Data(2013, 2, 28), "", "0", "0"},
      {"CA", Data(2024, 3, 15), "CAD", "71", "190"},  {"SI", Data(2022, 11, 29), "EUR", "45", "143"},
      {"TR", Data(2015, 6, 1), "USD", "53", "173"},   {"PS", Data(2020, 1, 1), "EUR", "50", "150"},
      // Serbia's own rate is on file from the 2022 annex only.
      {"RS", Data(2021, 5, 1), "", "0", "0"},         {"RS", Data(2024, 3, 15), "EUR", "40", "110"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.kraj) + " " + p.dzien.iso());
    StawkaDiety s = Diety::pobierz(p.kraj, p.dzien);
    EXPECT_EQ(s.waluta, p.waluta);
    EXPECT_EQ(s.dieta, Liczba::z(p.dieta));
    EXPECT_EQ(s.limit, Liczba::z(p.limit));
  }
  // The company's own rows stay, the shipped ones are not written twice.
  wpis("DIETY", {{"KRAJ", Wartosc("**")}, {"DATA_OD", Wartosc(Data(2020, 1, 1))}, {"WALUTA", Wartosc("USD")}, {"DIETA", Wartosc(Liczba(50))}});
  Diety::uzupelnij();
  EXPECT_EQ(Diety::pobierz("BO", Data(2024, 3, 15)).waluta, "USD");
  EXPECT_EQ(ile("FROM DIETY WHERE KRAJ={1}", {Wartosc("PL")}), 3);
}

// A company set up while a country's 2022 rate was not on file keeps that
// row without a rate; the shipped rate fills it, a rate the company typed stays.
TEST_P(Podroze, WierszBezStawkiBierzeStawkeZTabeliProgramu) {
  const Data od(2022, 11, 29);
  wpis("DIETY", {{"KRAJ", Wartosc("GB")}, {"DATA_OD", Wartosc(od)}, {"WALUTA", Wartosc("")}, {"DIETA", Wartosc(Liczba(0))},
                 {"ZRODLO", Wartosc("Dz.U. 2022 poz. 2302, załącznik (stawki nie ma w programie)")}});
  wpis("DIETY", {{"KRAJ", Wartosc("IT")}, {"DATA_OD", Wartosc(od)}, {"WALUTA", Wartosc("EUR")}, {"DIETA", Wartosc(Liczba(60))}});
  StawkaDiety gb = Diety::pobierz("GB", Data(2024, 3, 15));
  EXPECT_EQ(gb.waluta, "GBP");
  EXPECT_EQ(gb.dieta, Liczba(45));
  EXPECT_EQ(gb.limit, Liczba(220));
  EXPECT_EQ(Diety::pobierz("IT", Data(2024, 3, 15)).dieta, Liczba(60));
  EXPECT_EQ(ile("FROM DIETY WHERE KRAJ={1}", {Wartosc("GB")}), 2);
  EXPECT_EQ(ile("FROM DIETY WHERE KRAJ={1}", {Wartosc("IT")}), 2);
}

// ---------------------------------------------------------------- the window

// The country sets the daily rate and its currency, the settlement date the
// exchange rate; the per diem, the expenses and the total follow as typed,
// and the save stores the header and the lines with their cost shares.
TEST_P(Podroze, NowaPodrozZagranicznaZWydatkami) {
  auto e = otworz();
  EXPECT_EQ(pole(*e, 1).PobierzDana(), Wartosc(1));
  wypelnij(*e);
  EXPECT_EQ(pole(*e, 4).PobierzDana(), Wartosc("Niemcy"));
  EXPECT_EQ(pole(*e, 5).PobierzDana(), Wartosc("EUR"));
  EXPECT_EQ(pole(*e, 6).PobierzDana().liczbaLub(Liczba(0)), Liczba::z("4.3"));
  EXPECT_EQ(pole(*e, 7).PobierzDana().liczbaLub(Liczba(0)), Liczba(49));
  EXPECT_EQ(pole(*e, 12).PobierzDana(), Wartosc(ROZNICACZASUSLOWNIE({2, 12, 30})));
  // 2 days 12 h 30 min abroad: 3 rates, less 15 % for the breakfast.
  EXPECT_EQ(pole(*e, 16).PobierzDana().liczbaLub(Liczba(0)), Liczba::z("285"));
  EXPECT_EQ(pole(*e, 17).PobierzDana().liczbaLub(Liczba(0)), Liczba::z("139.65"));
  // The hotel takes the trip's rate: 120 EUR × 4.30 = 516.00; the taxi counts 25 % of 80 zł.
  EXPECT_EQ(e->oPrzegladarka->wartoscWPln(1), Liczba::z("516.00"));
  EXPECT_EQ(e->oPrzegladarka->wartoscWPlnKup(2), Liczba::z("20.00"));
  // 139.65 EUR × 4.30 = 600.495, to the grosz 600.50; with the costs 1136.50.
  EXPECT_EQ(pole(*e, 18).PobierzDana().liczbaLub(Liczba(0)), Liczba::z("1136.50"));
  EXPECT_EQ(e->oPrzegladarka->aArray.tablica().size(), 3u);

  ASSERT_TRUE(e->Ok()) << d_.ostatni();
  EXPECT_EQ(AllTrim(naglowek(1, "NAZWISKO").tekstLub("")), "Nowak");
  EXPECT_EQ(AllTrim(naglowek(1, "IMIE").tekstLub("")), "Jan");
  EXPECT_EQ(AllTrim(naglowek(1, "KRAJ").tekstLub("")), "Niemcy");
  EXPECT_EQ(AllTrim(naglowek(1, "TABELA").tekstLub("")), "052/A/NBP/2024");
  EXPECT_EQ(AllTrim(naglowek(1, "CZAS_OD").tekstLub("")), "06:00");
  EXPECT_EQ(naglowek(1, "DIETA").liczbaLub(Liczba(0)), Liczba::z("139.65"));
  EXPECT_EQ(naglowek(1, "RAZEM").liczbaLub(Liczba(0)), Liczba::z("1136.50"));
  EXPECT_EQ(naglowek(1, "STAN").liczbaLub(Liczba(0)), Liczba(0));
  EXPECT_EQ(pozycje(1), (std::vector<std::string>{"Hotel 516.00 0.00", "Taksówka 80.00 75.00"}));

  // The next trip proposes the next number; a stored trip loads with a blank row wholly a cost.
  auto f = otworz();
  EXPECT_EQ(pole(*f, 1).PobierzDana(), Wartosc(2));
  auto g = otworz(rekord(1));
  const auto& w = g->oPrzegladarka->aArray.tablica();
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[1][5].liczbaLub(Liczba(0)), Liczba(25));
  EXPECT_EQ(w[2][5].liczbaLub(Liczba(0)), Liczba(100));
  EXPECT_EQ(pole(*g, 18).PobierzDana().liczbaLub(Liczba(0)), Liczba::z("1136.50"));
}

// Trips typed into the window, their totals in złoty against hand figures
// (the euro at 4.30, the table of the day before the settlement date).
TEST_P(Podroze, SumyPodrozyWedlugTabeli) {
  struct {
    const char* kraj;
    const char *od, *godzOd, *do_, *godzDo;
    const char *sniadania, *obiady, *kolacje;
    const char* razem;
  } const podroze[] = {
      // 8 h at home: half of 45 zł.
      {"Polska", "15.03.2024", "08:00", "15.03.2024", "16:00", "0", "0", "0", "22.50"},
      // 3 days, 2 breakfasts, a lunch and a dinner: 3 − 0.5 − 0.5 − 0.25 = 1.75 × 45 zł.
      {"Polska", "01.03.2024", "06:00", "04.03.2024", "06:00", "2", "1", "1", "78.75"},
      // Across midnight, 10 h 30 min in Germany: half of 49 EUR = 24.50 EUR × 4.30.
      {"Niemcy", "10.03.2024", "20:00", "11.03.2024", "06:30", "0", "0", "0", "105.35"},
      // Across the end of February (2024 has the 29th), 1 day 3 h: 1⅓ × 49 EUR = 65.33 EUR × 4.30 = 280.919.
      {"Niemcy", "29.02.2024", "22:00", "02.03.2024", "01:00", "0", "0", "0", "280.92"},
      // 1 day 4 h in Austria with a dinner: (1⅓ − 0.3) × 57 EUR = 58.90 EUR × 4.30.
      {"Austria", "10.03.2024", "08:00", "11.03.2024", "12:00", "0", "0", "1", "253.27"},
  };
  for (const auto& p : podroze) {
    SCOPED_TRACE(std::string(p.kraj) + " " + p.od);
    auto e = otworz();
    s_.wpisz(pole(*e, 2), "15.03.2024");
    s_.wpisz(pole(*e, 4), p.kraj);
    s_.wpisz(pole(*e, 8), p.od);
    s_.wpisz(pole(*e, 9), p.godzOd);
    s_.wpisz(pole(*e, 10), p.do_);
    s_.wpisz(pole(*e, 11), p.godzDo);
    s_.wpisz(pole(*e, 13), p.sniadania);
    s_.wpisz(pole(*e, 14), p.obiady);
    s_.wpisz(pole(*e, 15), p.kolacje);
    EXPECT_EQ(pole(*e, 18).PobierzDana().liczbaLub(Liczba(0)), Liczba::z(p.razem));
  }
}

// The checks stop at the first empty field, in the window's order.
TEST_P(Podroze, BrakujacePolaIZerowyCzas) {
  auto e = otworz();
  EXPECT_FALSE(e->Ok());
  EXPECT_EQ(d_.ostatni(), "Pole osoby nie zostało wypełnione");
  s_.wybierz(pole(*e, 3), "Nowak Jan");
  s_.wpisz(pole(*e, 4), "PL");
  s_.wpisz(pole(*e, 22), "Kraków");
  s_.wpisz(pole(*e, 20), "Gdańsk");
  EXPECT_FALSE(e->Ok());
  EXPECT_EQ(d_.ostatni(), "Pole środka transportu nie zostało wypełnione");
  s_.wpisz(pole(*e, 23), "pociąg");
  s_.wpisz(pole(*e, 21), "Szkolenie");
  EXPECT_FALSE(e->Ok());
  EXPECT_EQ(d_.ostatni(), "Pole czasu trwania podróży nie zostało prawidłowo wypełnione");
  EXPECT_EQ(ile("FROM PODROZ"), 0);
}

// A country the table has no rate for on the trip's first day: the trip says
// so when the country is chosen and is not saved until the rate is typed.
TEST_P(Podroze, BrakStawkiKrajuTrzebaWpisac) {
  auto e = otworz();
  wypelnij(*e);
  d_.wyczysc();
  s_.wpisz(pole(*e, 4), "Boliwia");
  const std::string brak = "W tabeli diet programu nie ma stawki diety dla kraju Boliwia na dzień rozpoczęcia podróży " + Data(2024, 3, 10).dtoc() +
                           ". Wpisz walutę i stawkę diety za dobę z załącznika do rozporządzenia w sprawie należności z tytułu "
                           "podróży służbowej (Dz.U. 2013 poz. 167 ze zm.).";
  EXPECT_EQ(d_.teksty(), std::vector<std::string>{brak});
  EXPECT_EQ(pole(*e, 7).PobierzDana().liczbaLub(Liczba(1)), Liczba(0));
  EXPECT_FALSE(e->Ok());
  EXPECT_EQ(d_.ostatni(), brak);
  EXPECT_EQ(ile("FROM PODROZ"), 0);
  s_.wpisz(pole(*e, 5), "EUR");
  s_.wpisz(pole(*e, 7), "48");
  EXPECT_TRUE(e->Ok()) << d_.ostatni();
  EXPECT_EQ(ile("FROM PODROZ"), 1);
}

// A foreign per diem or expense without an exchange rate is not settled as 0 zł.
TEST_P(Podroze, KwotaWWalucieBezKursuTrzebaWpisac) {
  Kursy::ustawMagazyn(std::make_shared<MagazynKursowWPamieci>());
  auto e = otworz();
  wypelnij(*e);
  d_.wyczysc();
  const std::string brak = "brak kursu średniego EUR z tabeli A NBP z dnia 14.03.2024 (ostatniego dnia roboczego przed 15.03.2024). "
                           "Wpisz kurs albo wprowadź go w Kursy walut → Kursy walut.";
  EXPECT_FALSE(e->Ok());
  EXPECT_EQ(d_.ostatni(), "Pole kursu nie zostało wypełnione: " + brak);
  s_.wpisz(pole(*e, 6), "4,3");
  EXPECT_FALSE(e->Ok());
  EXPECT_EQ(d_.ostatni(), "Wydatek 1 „Hotel” nie ma kursu: " + brak);
  EXPECT_EQ(ile("FROM PODROZ"), 0);
  komorka(*e, 1, 5, "4,3");
  EXPECT_TRUE(e->Ok()) << d_.ostatni();
  EXPECT_EQ(ile("FROM PODROZ"), 1);
}

// Domestic whatever the letter case of "Polska"; 10 h earns half the rate.
TEST_P(Podroze, KrajWDowolnejWielkosciLiter) {
  auto e = otworz();
  s_.wpisz(pole(*e, 2), "15.03.2024");
  s_.wpisz(pole(*e, 4), "POLSKA");
  EXPECT_EQ(pole(*e, 4).PobierzDana(), Wartosc("Polska"));
  EXPECT_EQ(pole(*e, 7).PobierzDana().liczbaLub(Liczba(0)), Liczba(45));
  s_.wpisz(pole(*e, 8), "15.03.2024");
  s_.wpisz(pole(*e, 9), "07:00");
  s_.wpisz(pole(*e, 10), "15.03.2024");
  s_.wpisz(pole(*e, 11), "17:00");
  EXPECT_EQ(pole(*e, 17).PobierzDana().liczbaLub(Liczba(0)), Liczba::z("22.50"));
  EXPECT_EQ(pole(*e, 18).PobierzDana().liczbaLub(Liczba(0)), Liczba::z("22.50"));
}

// Two trips never share a number, so never share lines; a trip renumbered takes its lines along.
TEST_P(Podroze, NumerJestJedenINiesieWydatki) {
  auto e = otworz();
  wypelnij(*e);
  ASSERT_TRUE(e->Ok()) << d_.ostatni();
  auto f = otworz();
  wypelnij(*f);
  s_.wpisz(pole(*f, 1), "1");
  EXPECT_FALSE(f->Ok());
  EXPECT_EQ(d_.ostatni(), "Podróż służbowa o numerze 1 już istnieje. Podaj inny numer.");
  EXPECT_EQ(ile("FROM PODROZ"), 1);

  auto g = otworz(rekord(1));
  s_.wpisz(pole(*g, 1), "7");
  ASSERT_TRUE(g->Ok()) << d_.ostatni();
  EXPECT_TRUE(pozycje(1).empty());
  EXPECT_EQ(pozycje(7).size(), 2u);
  EXPECT_EQ(ile("FROM PODROZ"), 1);
}

// A trip in use elsewhere is not saved, and the user is told; the window stays open.
TEST_P(Podroze, OdmowaBlokadyNieJestZapisem) {
  auto e = otworz();
  wypelnij(*e);
  ASSERT_TRUE(e->Ok()) << d_.ostatni();
  auto g = otworz(rekord(1));
  s_.wpisz(pole(*g, 20), "Monachium");
  {
    auto inne = InneStanowisko::blokadaRekordu("PODROZ", "NUMER", Wartosc(1));
    EXPECT_FALSE(g->Ok());
  }
  EXPECT_EQ(d_.ostatni(), "Nie można zapisać podróży służbowej nr 1 – rekord jest używany na innym stanowisku. Spróbuj ponownie za chwilę.");
  EXPECT_EQ(g->status(), 1);
  EXPECT_EQ(AllTrim(naglowek(1, "MIEJSCOWOS").tekstLub("")), "Berlin");
  EXPECT_EQ(pozycje(1).size(), 2u);
}

// A preview shows the stored trip and writes nothing.
TEST_P(Podroze, PodgladNiczegoNieZapisuje) {
  auto e = otworz();
  wypelnij(*e);
  ASSERT_TRUE(e->Ok()) << d_.ostatni();
  auto p = otworz(rekord(1), true);
  EXPECT_FALSE(pole(*p, 20).isEnabled());
  EXPECT_FALSE(p->SaZmiany());
  EXPECT_EQ(pole(*p, 18).PobierzDana().liczbaLub(Liczba(0)), Liczba::z("1136.50"));
  // Printing is offered in a preview too: the trip's form with the stored values.
  auto druki = std::make_shared<RejestrDrukow>();
  Druki::ustawSerwis(druki);
  s_.nacisnij(s_.znajdz(*p, "Drukuj"));
  Druki::ustawSerwis(nullptr);
  ASSERT_EQ(druki->zadania.size(), 1u);
  EXPECT_EQ(druki->zadania[0].formularz, "DrukujPodrozSluzbowa");
  EXPECT_EQ(druki->zadania[0].dane[0].tablica()[0].tablica()[17].liczbaLub(Liczba(0)), Liczba::z("1136.50"));
}

// The grid: Delete spares the last row; the trip's currency in a row without a rate takes the trip's rate.
TEST_P(Podroze, SiatkaWydatkow) {
  auto e = otworz();
  s_.wpisz(pole(*e, 2), "15.03.2024");
  s_.wpisz(pole(*e, 4), "DE");
  auto& g = *e->oPrzegladarka;
  komorka(*e, 1, 2, "Parking");
  komorka(*e, 1, 3, "10");
  komorka(*e, 1, 4, "EUR");
  EXPECT_EQ(g.aArray.tablica()[0][4].liczbaLub(Liczba(0)), Liczba::z("4.3"));
  komorka(*e, 1, 7, "0");
  EXPECT_EQ(g.wartoscWPlnKup(1), Liczba(0));
  EXPECT_EQ(g.aArray.tablica().size(), 2u);
  g.przejdzDo(2, 2);
  s_.klawisz(g, klawisz::VK(0x2E));
  EXPECT_EQ(g.aArray.tablica().size(), 2u);
  g.przejdzDo(1, 2);
  s_.klawisz(g, klawisz::VK(0x2E));
  EXPECT_EQ(g.aArray.tablica().size(), 1u);
  EXPECT_EQ(g.komorka(1, 1), Wartosc(""));
}

}  // namespace

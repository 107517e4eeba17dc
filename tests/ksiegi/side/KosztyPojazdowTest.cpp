// Vehicle costs: the register gathered from the ledger, a year settled
// against the deductible share (from 2019) and against the mileage allowance
// (before), the list of one vehicle's month, and a month posted once.
#include <gtest/gtest.h>

#include <regex>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/side/EwidencjaKosztowPojazdow.h"
#include "ksiegi/side/PlanKosztowPojazdow.h"
#include "ksiegi/side/RozliczKosztyPojazdow.h"
#include "platform/Druki.h"
#include "platform/Kartoteki.h"
#include "platform/Rdzen.h"
#include "platform/kartoteki/Pojazdy.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/kartoteki/pola/PolaPojazdow.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/Polecenie.h"
#include "support/UruchomienieHosta.h"
#include "support/Skroty.h"

namespace {

using wsparcie::L;
using wsparcie::T;

class KosztyPojazdow : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    rokFirmy(2024, {{"PKPIR", true}});
    Pojazdy::zapisz({"WX 1", "Skoda Octavia", 3, ""});
    Pojazdy::zapisz({"WX 2", "Fiat Doblo", 3, ""});
    Kontrahent k;
    k.nazwaSkr = "POJAZDY";
    k.nazwaPel = "Rozliczenie pojazdów";
    KartotekaKlientow::zapisz(k);
    KartotekaKontrahentowSpecjalnych::ustaw("Księgowanie kosztów pojazdów", "POJAZDY");
    KontoKsiegowe z;
    z.konto = "490";
    z.nazwa = "Koszty pojazdów";
    z.ksiega = 13;
    PlanKont::zapisz(z);
  }
  void TearDown() override {
    for (auto* o : Okno::otwarte())
      if (o->status() == 1) o->destroy();
    FirmaTestowa::TearDown();
  }
  // A cost of the vehicle booked on that day (in that day's year), on a
  // vehicle account that keeps it out of the book, or in its column `ksiega`.
  void koszt(const char* numer, const Data& d, const char* kwota, const char* pojazd = "WX 1", const char* tabela = "DZIENNIK", int ksiega = 0) {
    wpis(tabela,
         {{"UID", std::string("U-") + numer},
          {"NUMER_DOK", numer},
          {"NAZWA_SKR", "ORLEN"},
          {"KONTO", "402"},
          {"DATA", d},
          {"MIES_KS", d.miesiac()},
          {"DZIEN", d.dzien()},
          {"KSIEGA", ksiega},
          {"BRUTTO", L(kwota)},
          {"KUP", true},
          {"NUMER_REJ", pojazd}},
         d.rok());
  }
  // A trip of a mileage record worth `wartosc`, kept in the table of year `rok`.
  void przejazd(const char* nr, const Data& d, const char* wartosc, int rok) {
    wpis("PRZEJAZ", {{"NR_EW", nr}, {"DATA_PRZ", d}, {"CEL", "Klient"}, {"WARTOSC", L(wartosc)}}, rok);
  }
  // "NR | document" of a built register.
  static std::vector<std::string> wiersze(int obszar) {
    std::vector<std::string> w;
    WybierzObszar(obszar);
    for (DbGoTop(); !Eof(); DbSkip()) w.push_back(std::to_string(FieldGet("NR").calkowitaLub(0)) + " | " + T(FieldGet("NUMER_DOK")));
    ZamknijZbior(obszar);
    return w;
  }
  // Columns 2 up to the posted one of each month, as "a b c".
  static std::vector<std::string> tabela(const TabelaRozliczenia& t) {
    std::vector<std::string> w;
    for (const auto& r : t) {
      std::string s;
      for (size_t c = 2; c <= RozliczKosztyPojazdow::kolumnaKsiegowana(); ++c) s += (c > 2 ? " " : "") + Zaokraglij(r[c], 2).format(2, false, '.');
      w.push_back(s);
    }
    return w;
  }
  std::shared_ptr<RozliczKosztyPojazdow> rozlicz(const std::string& rej, const std::string& nr = "") {
    auto r = std::make_shared<RozliczKosztyPojazdow>();
    r->init(rej, nr);
    return r;
  }
  // Presses "Księguj" on the row of the month, choosing the menu item.
  std::shared_ptr<EdycjaWpisu> ksieguj(RozliczKosztyPojazdow& r, int miesiac, const char* pozycja = "Księguj bez DW") {
    r.oKsiegowanie.reset();
    s_.wiersz(*r.oPrzegladarka, miesiac);
    s_.wybierzZMenu(pozycja);
    s_.nacisnij(*r.oKsieguj);
    return r.oKsiegowanie;
  }

  DialogiSkryptowe d_;
  SterownikOkien s_;
};
NA_TRZECH_MAGAZYNACH(KosztyPojazdow);

// Entries without a vehicle stay out; the range takes whole booking dates; the
// journal's rows are numbered first, the entered documents' again from 1.
TEST_P(KosztyPojazdow, RejestrZKsiegi) {
  koszt("M1", Data(2024, 3, 1), "100");
  koszt("M31", Data(2024, 3, 31), "200", "WX 2");
  koszt("K1", Data(2024, 4, 1), "300");
  koszt("BEZ", Data(2024, 3, 10), "400", "");
  koszt("W1", Data(2024, 3, 20), "50", "WX 1", "WPISY");
  EXPECT_EQ(wiersze(EwidencjaKosztowPojazdow::otworz(Data(2024, 3, 1), Data(2024, 3, 31), std::nullopt, false, "", true)),
            (std::vector<std::string>{"1 | M1", "2 | M31"}));
  EXPECT_EQ(wiersze(EwidencjaKosztowPojazdow::otworz(Data(2024, 3, 1), Data(2024, 3, 31), std::nullopt, true, "", true)),
            (std::vector<std::string>{"1 | M1", "2 | M31", "1 | W1"}));
  // Across the year end: December's cost and January's both count.
  koszt("G", Data(2023, 12, 15), "70");
  EXPECT_EQ(wiersze(EwidencjaKosztowPojazdow::otworz(Data(2023, 12, 1), Data(2024, 3, 1), std::nullopt, false, "", true)),
            (std::vector<std::string>{"1 | G", "2 | M1"}));
}

// From 2019: the month's costs times the share; months after the accounting
// month blank unless all are asked for; surrounding blanks still match the
// vehicle, another letter case does not.
TEST_P(KosztyPojazdow, RokKosztowZUdzialem) {
  koszt("S", Data(2024, 1, 10), "500");
  koszt("M1", Data(2024, 3, 5), "600", " WX 1 ");
  koszt("M2", Data(2024, 3, 25), "400.01");
  koszt("MALE", Data(2024, 3, 26), "999", "wx 1");
  koszt("L", Data(2024, 7, 1), "100");
  koszt("INNY", Data(2024, 3, 1), "5000", "WX 2");
  // The card's 25 % not deductible opens the settlement at 75 %.
  Pojazdy::zapisz({"WX 2", "Fiat Doblo", 3, "", L("25")});
  EXPECT_EQ(rozlicz("WX 2")->title(), "Rozliczenie WX 2 [Marzec KUP 75%]");
  auto r = rozlicz("WX 1");
  EXPECT_EQ(r->title(), "Rozliczenie WX 1 [Marzec]");
  std::vector<std::string> kup;
  for (const auto& e : r->oKUP->elementy()) kup.push_back(e.tekst);
  EXPECT_EQ(kup, (std::vector<std::string>{"20%", "75%", "100%"}));
  EXPECT_FALSE(r->oDrukuj->isEnabled());
  s_.wybierz(*r->oKUP, "75%");
  EXPECT_EQ(r->title(), "Rozliczenie WX 1 [Marzec KUP 75%]");
  EXPECT_EQ(tabela(r->aTabela), (std::vector<std::string>{"500.00 500.00 375.00", "0.00 500.00 0.00", "1000.01 1500.01 750.01",
                                                         "0.00 0.00 0.00", "0.00 0.00 0.00", "0.00 0.00 0.00", "0.00 0.00 0.00",
                                                         "0.00 0.00 0.00", "0.00 0.00 0.00", "0.00 0.00 0.00", "0.00 0.00 0.00",
                                                         "0.00 0.00 0.00"}));
  // Shown blank for zero, with two decimals and thousands apart.
  EXPECT_EQ(r->oPrzegladarka->komorka(3, 2), Wartosc(Liczba::z("1000.01").format(2, true, ',')));
  EXPECT_EQ(r->oPrzegladarka->komorka(2, 2), Wartosc(std::string()));
  s_.zaznacz(*r->oWszystkieMiesiace, true);
  s_.wybierz(*r->oKUP, "100%");
  EXPECT_EQ(r->title(), "Rozliczenie WX 1");
  EXPECT_EQ(tabela(r->aTabela)[6], "100.00 1600.01 100.00");
}

// Before 2019 the costs count up to the mileage allowance of the settled
// year's trips: a month books the growth of the smaller cumulative total.
TEST_P(KosztyPojazdow, RokPrzed2019ZLimitemPrzebiegu) {
  if (!DaneRoczne::istnieje(2018)) DaneRoczne::utworz(2018);
  Host().ustawOkres(2018, 12);
  struct Przypadek {
    const char* opis;
    std::vector<std::pair<Data, const char*>> przejazdy, koszty;
    std::vector<std::string> przypis;  // January, February
  } const przypadki[] = {
      {"limit 300+200, koszty 500", {{Data(2018, 1, 9), "300"}, {Data(2018, 2, 9), "200"}}, {{Data(2018, 1, 20), "500"}}, {"300.00", "200.00"}},
      {"limit 800, koszty 100+400", {{Data(2018, 1, 9), "800"}}, {{Data(2018, 1, 20), "100"}, {Data(2018, 2, 20), "400"}}, {"100.00", "400.00"}},
  };
  int n = 0;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    const std::string nr = std::to_string(++n), rej = "KR " + nr;
    Pojazdy::zapisz({rej, "", 3, ""});
    for (const auto& [d, w] : p.przejazdy) przejazd(nr.c_str(), d, w, 2018);
    int k = 0;
    for (const auto& [d, w] : p.koszty) koszt((rej + "/" + std::to_string(++k)).c_str(), d, w, rej.c_str());
    auto r = rozlicz(rej, nr);
    const auto t = tabela(r->aTabela);
    EXPECT_EQ(t[0].substr(t[0].rfind(' ') + 1), p.przypis[0]);
    EXPECT_EQ(t[1].substr(t[1].rfind(' ') + 1), p.przypis[1]);
  }
  // Only the settled year's dated trips make the allowance; without a record
  // number the vehicle's records of the general kind are settled.
  Pojazdy::zapisz({"KR 9", "", 3, ""});
  wpis("PRZEJAZEW", {{"NR_EW", "9"}, {"RODZAJ", 0}, {"NUMER_REJ", "KR 9"}, {"DATA_S", Data(2018, 1, 1)}}, 2018);
  wpis("PRZEJAZEW", {{"NR_EW", "8"}, {"RODZAJ", 1}, {"NUMER_REJ", "KR 9"}, {"DATA_S", Data(2018, 1, 1)}}, 2018);
  przejazd("9", Data(2018, 3, 1), "120", 2018);
  przejazd("9", Data(2017, 3, 1), "1000", 2018);
  przejazd("9", Data(), "1000", 2018);
  przejazd("8", Data(2018, 3, 1), "1000", 2018);
  przejazd("9", Data(2019, 3, 1), "1000", 2019);
  koszt("KR9", Data(2018, 3, 20), "500", "KR 9");
  auto r = rozlicz("KR 9");
  EXPECT_EQ(tabela(r->aTabela)[2], "120.00 500.00 120.00 500.00 120.00");
  std::vector<std::string> kup;
  for (const auto& e : r->oKUP->elementy()) kup.push_back(e.tekst);
  EXPECT_EQ(kup, (std::vector<std::string>{"100%"}));
  EXPECT_TRUE(r->oDrukuj->isEnabled());
}

// The settlement before 2019 prints from its window, January to the
// accounting month, and from the command line for the whole year; the
// allowance and the expenses of a month are added up, running totals not.
TEST_P(KosztyPojazdow, WydrukRozliczeniaPrzed2019) {
  if (!DaneRoczne::istnieje(2018)) DaneRoczne::utworz(2018);
  Host().ustawOkres(2018, 2);
  Pojazdy::zapisz({"KR 1", "Skoda Felicia", 3, ""});
  wpis("PRZEJAZEW", {{"NR_EW", "1"}, {"RODZAJ", 0}, {"NUMER_REJ", "KR 1"}, {"DATA_S", Data(2018, 1, 1)}}, 2018);
  przejazd("1", Data(2018, 1, 9), "300", 2018);
  przejazd("1", Data(2018, 2, 9), "200", 2018);
  przejazd("1", Data(2018, 3, 9), "100", 2018);
  koszt("K1", Data(2018, 1, 20), "450", "KR 1");
  koszt("K2", Data(2018, 2, 20), "150", "KR 1");
  koszt("K3", Data(2018, 3, 20), "1000", "KR 1");
  const auto plik = f_ / "rozliczenie.pdf";
  Druki::ustawSerwis(std::make_shared<SerwisPdf>(plik));
  auto r = rozlicz("KR 1", "1");
  s_.nacisnij(*r->oDrukuj);
  Druki::ustawSerwis(nullptr);
  EXPECT_EQ(d_.teksty(), std::vector<std::string>{});
  std::string t = wsparcie::tekstPdf(plik);
  for (const char* x : {"Rozliczenie wydatków na pojazd do wysokości limitu z ewidencji przebiegu", "styczeń – luty 2018",
                        "Numer rejestracyjny pojazdu: KR 1, Skoda Felicia", "Limit: wartość przejazdów z ewidencji przebiegu pojazdu nr 1",
                        "Limit bieżący", "Limit narastająco", "Przypis"})
    EXPECT_NE(t.find(x), std::string::npos) << x << "\n" << t;
  auto linia = [&t](const std::string& poczatek) {
    std::smatch m;
    return std::regex_search(t, m, std::regex(poczatek + "[^\n]*")) ? std::regex_replace(m.str(), std::regex(" +"), " ") : std::string();
  };
  EXPECT_EQ(linia("Styczeń"), "Styczeń 300,00 450,00 300,00 450,00 300,00");
  EXPECT_EQ(linia("Luty"), "Luty 200,00 150,00 500,00 600,00 200,00");
  EXPECT_EQ(linia("Marzec"), "");
  EXPECT_EQ(linia("Razem"), "Razem 500,00 600,00 500,00");
  r->destroy();

  // The whole year from the command line, as the window prints it with all months ticked.
  ZamknijWszystkieDane();
  const auto rok = f_ / "rozliczenie-roku.pdf";
  auto w = wsparcie::uruchom({"koszty-pojazdow", "rozlicz", "KR 1", "--wszystkie", "--pdf", rok.string(), "--katalog", (f_ / "firma").string(),
                              "--rok", "2018", "--miesiac", "2"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("Zapisano wydruk: " + rok.string() + " (stron: 1).\n"), std::string::npos) << w.out;
  t = wsparcie::tekstPdf(rok);
  EXPECT_NE(t.find("rok 2018"), std::string::npos) << t;
  EXPECT_EQ(linia("Marzec"), "Marzec 100,00 1 000,00 600,00 1 600,00 100,00");
  EXPECT_EQ(linia("Razem"), "Razem 600,00 1 600,00 600,00");
}

// A month is posted on its own last day, once: a second posting asks and names the first.
TEST_P(KosztyPojazdow, KsiegowanieMiesiacaRazWDniuMiesiaca) {
  Host().ustawOkres(2024, 5);
  koszt("M", Data(2024, 3, 5), "1000");
  auto r = rozlicz("WX 1");
  s_.wybierz(*r->oKUP, "75%");
  auto e = ksieguj(*r, 3);
  ASSERT_TRUE(e) << d_.ostatni();
  EXPECT_EQ(e->title(), "Księgowanie kosztów pojazdu");
  EXPECT_EQ(e->numerDokumentu(), "Ewidencja kosztów pojazdów marzec 2024");
  EXPECT_EQ(e->razem(), L("750"));
  EXPECT_EQ(e->dataDokumentu(), Data(2024, 3, 31));
  // The same month again while its editor is open is not started twice.
  EXPECT_FALSE(ksieguj(*r, 3));
  EXPECT_EQ(d_.ostatni(), "Koszty pojazdu WX 1 za marzec 2024 są już księgowane w otwartym oknie. Zapisz lub anuluj tamten dokument.");
  r->oKsiegowanie = e;
  e->ustawKonto(Wartosc("490"));
  e->ZmianaKonta();
  d_.odpowiedz(false);  // not posted into the journal at once
  ASSERT_TRUE(e->Ok()) << d_.ostatni();
  EXPECT_EQ(ile("FROM ROZLPOJ WHERE NUMER_REJ={1} AND MIESIAC={2}", {Wartosc("WX 1"), Wartosc(3)}), 1);

  const std::string pytanie =
      "Koszty pojazdu WX 1 za marzec 2024 zostały już zaksięgowane dokumentem „Ewidencja kosztów pojazdów marzec 2024” z dnia 31.03.2024 "
      "na kwotę 750,00 zł. Czy zaksięgować je ponownie?";
  d_.wyczysc();
  d_.odpowiedz(false);
  EXPECT_FALSE(ksieguj(*r, 3));
  EXPECT_EQ(d_.teksty(), std::vector<std::string>{pytanie});
  d_.odpowiedz(true);
  auto drugi = ksieguj(*r, 3, "Księguj z DW");
  ASSERT_TRUE(drugi);
  EXPECT_NE(drugi->numerDokumentu(), "Ewidencja kosztów pojazdów marzec 2024");
  drugi->anuluj();

  // Refusals: an empty month, and a month of the lump-sum register.
  d_.wyczysc();
  EXPECT_FALSE(ksieguj(*r, 2));
  EXPECT_EQ(d_.ostatni(), "Wybierz miesiąc który ma niezerową stawkę przypisu");
  rokFirmy(2024, {{"RYCZALT", true}});
  EXPECT_FALSE(ksieguj(*r, 3));
  EXPECT_EQ(d_.ostatni(), "Nie można zaksięgować tej pozycji prowadząc Ewidencję Przychodów");
}

// A vehicle's cost its account put into the book is not settled into it
// again: 1 115,00 zł of fuel in column 13 and 75 % settled would make
// 1 951,25 zł of a cost of 836,25 zł. The month with a cost outside the book
// is settled, June's with one in the book refused, naming it.
TEST_P(KosztyPojazdow, KosztWKsiedzeNieRozliczanyDrugiRaz) {
  Host().ustawOkres(2024, 6);
  koszt("P5", Data(2024, 5, 10), "1115");
  koszt("P6", Data(2024, 6, 10), "1115", "WX 1", "DZIENNIK", 13);
  koszt("P6B", Data(2024, 6, 11), "100");
  auto r = rozlicz("WX 1");
  s_.wybierz(*r->oKUP, "75%");
  auto e = ksieguj(*r, 5);
  ASSERT_TRUE(e) << d_.ostatni();
  EXPECT_EQ(e->razem(), L("836.25"));
  e->anuluj();
  d_.wyczysc();
  EXPECT_FALSE(ksieguj(*r, 6));
  EXPECT_EQ(d_.ostatni(),
            "Koszty pojazdu WX 1 za czerwiec 2024 są już w księdze w kwocie 1 115,00 zł, bo konta pojazdu mają kolumnę księgi. Rozliczenie "
            "zaksięgowałoby je drugi raz: koszty pojazdu księguje się na kontach pojazdu bez kolumny księgi, a do księgi trafia tylko kwota "
            "z rozliczenia. Popraw konta i dokumenty pojazdu albo nie księguj rozliczenia.");
  r->destroy();
  // The command refuses the same, in the same words.
  ZamknijWszystkieDane();
  auto w = wsparcie::uruchom({"koszty-pojazdow", "ksieguj", "WX 1", "6", "--udzial", "75", "--konto", "490", "--katalog",
                              (f_ / "firma").string(), "--rok", "2024", "--miesiac", "6"});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err,
            "Koszty pojazdu WX 1 za czerwiec 2024 są już w księdze w kwocie 1 115,00 zł, bo konta pojazdu mają kolumnę księgi. Rozliczenie "
            "zaksięgowałoby je drugi raz: koszty pojazdu księguje się na kontach pojazdu bez kolumny księgi, a do księgi trafia tylko kwota "
            "z rozliczenia. Popraw konta i dokumenty pojazdu albo nie księguj rozliczenia.\n");
}

// The list shows one vehicle's month, prints it, and settles the vehicle.
TEST_P(KosztyPojazdow, ListaPojazduWMiesiacu) {
  koszt("A", Data(2024, 3, 5), "100");
  koszt("B", Data(2024, 3, 6), "200", "WX 2");
  koszt("C", Data(2024, 2, 6), "300");
  auto p = std::make_shared<PlanKosztowPojazdow>();
  ASSERT_TRUE(p->init());
  EXPECT_EQ(p->title(), "Ewidencja kosztów pojazdów [Skoda Octavia WX 1 marzec]");
  EXPECT_EQ(p->Przegladarka_->ileWierszy(), 1);
  s_.wybierz(*p->oPolePojazdu, "WX 2");
  EXPECT_EQ(p->title(), "Ewidencja kosztów pojazdów [Fiat Doblo WX 2 marzec]");
  EXPECT_EQ(p->Przegladarka_->ileWierszy(), 1);
  EXPECT_EQ(p->Przegladarka_->komorka(1, 5), Wartosc("B"));
  s_.wybierz(*p->oPolePojazdu, "WX 1");
  s_.nacisnij(*p->oPasek.przyciski[1]);
  EXPECT_EQ(p->title(), "Ewidencja kosztów pojazdów [Skoda Octavia WX 1 luty]");
  EXPECT_EQ(p->Przegladarka_->komorka(1, 5), Wartosc("C"));

  auto druki = std::make_shared<RejestrDrukow>();
  Druki::ustawSerwis(druki);
  s_.nacisnij(s_.znajdz(*p, "Drukuj"));
  Druki::ustawSerwis(nullptr);
  ASSERT_EQ(druki->zadania.size(), 1u);
  EXPECT_EQ(druki->zadania[0].formularz, "DrukujKosztyPojazdow");
  EXPECT_EQ(druki->zadania[0].dane[0][2].tablica().size(), 8u);

  // The settlement starts from its own month, not the list's.
  s_.nacisnij(s_.znajdz(*p, "Rozlicz"));
  ASSERT_TRUE(p->oRozliczenie);
  EXPECT_EQ(p->oRozliczenie->title(), "Rozliczenie WX 1 [Marzec]");
  p->destroy();
}

// The same from the command line: the month listed, settled, posted once, and bad input told plainly.
TEST_P(KosztyPojazdow, PolecenieHosta) {
  koszt("A", Data(2024, 3, 5), "1000");
  const std::string katalog = (f_ / "firma").string();
  ZamknijWszystkieDane();
  const std::vector<std::string> okres = {"--katalog", katalog, "--rok", "2024", "--miesiac", "3"};
  auto uruchom = [&](std::vector<std::string> a) {
    a.insert(a.end(), okres.begin(), okres.end());
    return wsparcie::uruchom(a);
  };
  auto w = uruchom({"koszty-pojazdow", "lista", "wx 1"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Ewidencja kosztów pojazdów [Skoda Octavia WX 1 marzec]\n1 | 05.03.2024 | 402 | ORLEN | A | 05.03.2024 | 1 000,00 | \n");
  w = uruchom({"koszty-pojazdow", "rozlicz", "WX 1", "--udzial", "20"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("Rozliczenie WX 1 [Marzec KUP 20%]\nMiesiąc | Koszty bieżące | Koszty narastająco | Koszt uzyskania przychodu\n"),
            std::string::npos)
      << w.out;
  EXPECT_NE(w.out.find("Marzec | 1 000,00 | 1 000,00 | 200,00\n"), std::string::npos) << w.out;
  d_.odpowiedz(false);  // not posted into the journal at once
  w = uruchom({"koszty-pojazdow", "ksieguj", "WX 1", "3", "--udzial", "20", "--konto", "490"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("Zapisano dokument „Ewidencja kosztów pojazdów marzec 2024” na 200,00 zł: koszty pojazdu WX 1 za marzec 2024.\n"),
            std::string::npos)
      << w.out;

  struct Blad {
    std::vector<std::string> a;
    std::string komunikat;
  };
  for (const Blad& b : std::vector<Blad>{
           {{"koszty-pojazdow", "ksieguj", "WX 1", "3", "--konto", "490"},
            "Odpowiedź „nie” na pytanie: Koszty pojazdu WX 1 za marzec 2024 zostały już zaksięgowane dokumentem „Ewidencja kosztów "
            "pojazdów marzec 2024” z dnia 31.03.2024 na kwotę 200,00 zł. Czy zaksięgować je ponownie?\n"},
           {{"koszty-pojazdow", "ksieguj", "WX 1", "4", "--konto", "490"}, "Wybierz miesiąc który ma niezerową stawkę przypisu\n"},
           {{"koszty-pojazdow", "ksieguj", "WX 1", "13"}, "Podaj miesiąc do zaksięgowania (1–12) po numerze rejestracyjnym, podano: \"13\".\n"},
           {{"koszty-pojazdow", "rozlicz", "WX 1", "--udzial", "50"},
            "Udział kosztów uzyskania przychodu podaj jako 20, 75 lub 100 (procent), podano: \"50\".\n"},
           {{"koszty-pojazdow", "lista", "XX 9"}, "Nie ma pojazdu „XX 9” w kartotece pojazdów (dodaj go poleceniem pojazd dodaj).\n"},
           {{"koszty-pojazdow", "rozlicz", "WX 1", "--pdf", (f_ / "rozliczenie.pdf").string()},
            "Rozliczenie kosztów pojazdu drukuje się tylko za lata przed 2019 (rozliczenie do limitu z ewidencji przebiegu).\n"},
       }) {
    if (b.komunikat.rfind("Odpowiedź", 0) == 0) d_.odpowiedz(false);
    auto r = uruchom(b.a);
    EXPECT_EQ(r.kod, 1) << b.komunikat;
    EXPECT_EQ(r.err, b.komunikat);
  }
}

}  // namespace

// The depreciation windows as a bookkeeper uses them, on both storages: a
// year of five assets whose monthly write-offs are stored month by month as
// the run stores them (the engine's own write-offs), the monthly statement
// with its tax-cost part (a car over the limit with a 75 % share, a 75 %
// share alone), its filter and the posting of the month, the plan against
// the write-offs the runs then make, the register and annual table, the
// yearly limits, the opening balance of the next year and the commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "platform/Kartoteki.h"
#include "platform/Rdzen.h"
#include "platform/druki/Druki.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/vuvaroza/FunkcjeAmortyzacji.h"
#include "qx/depreciation/BilansOtwarciaSrodkowTrwalych.h"
#include "qx/depreciation/PlanPlanAmortyzacji.h"
#include "qx/depreciation/PlanWspolczynnikowSrodkowTrwalych.h"
#include "qx/depreciation/PlanWydrukuAmortyzacji.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/Polecenie.h"
#include "support/UruchomienieHosta.h"
#include "support/Skroty.h"

namespace {
std::string tekstWartosci(const Wartosc& w) { return AllTrim(w.jestTekst() ? w.tekst() : StrTrim(w)); }
std::string kwota(const Liczba& x) { return Zaokraglij(x, 2).format(2, false, '.'); }
std::string kwota(const Wartosc& w) { return kwota(w.liczbaLub(Liczba(0))); }
using wsparcie::L;

class Zestawienia : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    // Put into use in December 2023: written off from January.
    karta("ST/1", "491", "Komputer", "12000", 1, "30", "1", "300", {});
    // A passenger car above the limit of 150 000 zł, three quarters of it for the business.
    karta("ST/2", "741", "Samochód osobowy", "200000", 1, "20", "1", "3333.33",
          {{"SAMOCHOD", Wartosc(true)}, {"KUP", Wartosc(true)}, {"KUP_PROC", Wartosc(L("75"))}, {"TYP", Wartosc("osobowy")}});
    karta("ST/3", "803", "Meble biurowe", "24000", 1, "20", "1", "400", {{"KUP", Wartosc(true)}, {"KUP_PROC", Wartosc(L("75"))}});
    karta("ST/4", "491", "Ploter", "10000", 2, "30", "2", "500", {{"TYP", Wartosc("drukujący")}});
    // Sold in June: written off up to June.
    karta("ST/5", "803", "Regał", "6000", 1, "20", "1", "100", {{"DATA_LIK", Wartosc(Data(2024, 6, 15))}, {"PODSTAWA", Wartosc("sprzedaż")}});
  }
  void TearDown() override {
    for (auto& o : Okno::otwarte())
      if (o->status() == 1) o->destroy();
    FirmaTestowa::TearDown();
  }
  void karta(const char* nr, const char* kst, const char* nazwa, const char* wp, int metoda, const char* stawka, const char* wsp,
             const char* odpis, std::initializer_list<std::pair<const char*, Wartosc>> inne) {
    wpis("SRODKI", {{"NR_INWEN", Wartosc(nr)},
                    {"GR_RODZ", Wartosc(kst)},
                    {"NAZWA", Wartosc(nazwa)},
                    {"NUMER_ZAK", Wartosc(std::string("FV ") + nr)},
                    {"DATA_DOK", Wartosc(Data(2023, 12, 1))},
                    {"DATA_ZAK", Wartosc(Data(2023, 12, 1))},
                    {"DATA_PRZ", Wartosc(Data(2023, 12, 5))},
                    {"WART_POCZ", Wartosc(L(wp))},
                    {"UMORZENIE", Wartosc(Liczba(0))},
                    {"WART_INWEN", Wartosc(L(wp))},
                    {"AMORTYZ", Wartosc(metoda)},
                    {"QX_AMORT", Wartosc(L(stawka))},
                    {"WSKAZNIK", Wartosc(L(wsp))},
                    {"MIES_OA", Wartosc(L(odpis))},
                    {"CZEST_O", Wartosc("M")},
                    {"MIES_NAMOR", Wartosc("202401")}});
    KontekstZbioru k;
    OTWORZZBIOR("SRODKI");
    UstawFiltrSQL("NR_INWEN={1}", {Wartosc(nr)});
    DbGoTop();
    ASSERT_TRUE(RECLOCK());
    for (auto& [n, v] : inne) FieldPut(n, v);
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  // The month's write-offs as the run stores them: the engine's write-off of
  // each card (written into it), one AMORTYZ row per asset.
  void naliczMiesiac(int m) {
    const int rok = RokKsiegowy();
    KontekstZbioru k;
    const int s = OTWORZZBIOR("SRODKI");
    for (DbGoTop(); !Eof(); DbSkip()) {
      const Data lik = FieldGet("DATA_LIK").dataLub();
      if (!lik.pusta() && lik.rok() * 100 + lik.miesiac() < rok * 100 + m) continue;
      ASSERT_TRUE(FORCERECLOCK());
      WynikPrzeliczenia r = FunkcjeAmortyzacji::przelicz(rok, m, true);
      const std::string nr = tekstWartosci(FieldGet("NR_INWEN"));
      const Wartosc kst = FieldGet("GR_RODZ"), nazwa = FieldGet("NAZWA");
      const Liczba wp = FunkcjeAmortyzacji::wartoscPoczatkowaRozliczona(nr, FieldGet("WART_POCZ").liczbaLub(Liczba(0)));
      RECUNLOCK();
      DbCommit();
      wpis("AMORTYZ", {{"NR_INWEN", Wartosc(nr)},
                       {"GR_RODZ", kst},
                       {"NAZWA", nazwa},
                       {"MSC_AMO", Wartosc(m)},
                       {"WART_INWEN", Wartosc(wp)},
                       {"UMORZENIE", Wartosc(r.umorzenie)},
                       {"AMORTYZ", Wartosc(r.metoda)},
                       {"WARTOSC", Wartosc(r.odpis)}});
      WybierzObszar(s);
    }
    ZamknijZbior(s);
  }
  void naliczDo(int m, int od = 1) {
    for (int i = od; i <= m; ++i) naliczMiesiac(i);
  }
  std::string odpis(const std::string& nr, int m, int rok = 2024) {
    KontekstZbioru k;
    std::string w;
    if (XQL("FROM AMORTYZ WHERE ROK={1} AND NR_INWEN={2} AND MSC_AMO={3}", Wartosc(rok), Wartosc(nr), Wartosc(m))) w = kwota(FieldGet("WARTOSC"));
    XQLCLOSE();
    return w;
  }
  // A column of a window's browser, row by row.
  static std::vector<std::string> kolumna(Plan& p, int k) {
    std::vector<std::string> w;
    for (long n = 1; n <= p.Przegladarka_->ileWierszy(); ++n) {
      Wartosc v = p.Przegladarka_->komorka(n, k);
      w.push_back(v.jestLiczba() ? kwota(v) : tekstWartosci(v));
    }
    return w;
  }
  static std::string suma(Plan& p, int k) { return kwota(p.Przegladarka_->suma(k)); }
  void kontaIKontrahent(bool specjalny = true) {
    KontoKsiegowe z;
    z.konto = "402";
    z.nazwa = "Amortyzacja";
    z.ksiega = 13;
    PlanKont::zapisz(z, 2024);
    Kontrahent b;
    b.nazwaSkr = "AMORT";
    b.nazwaPel = "Amortyzacja środków trwałych";
    KartotekaKlientow::zapisz(b);
    if (specjalny) KartotekaKontrahentowSpecjalnych::ustaw(PlanWydrukuAmortyzacji::kTytulKsiegowania, "AMORT");
  }
  std::shared_ptr<PlanWydrukuAmortyzacji> zestawienie() {
    auto z = std::make_shared<PlanWydrukuAmortyzacji>();
    EXPECT_TRUE(z->init(false));
    return z;
  }

  DialogiSkryptowe d_;
  SterownikOkien s_;
};

// March: every asset's write-off, and the part of it that is a tax cost: the
// car's in the proportion of the limit to its value, then three quarters of
// that; the furniture's three quarters; the others whole.
TEST_P(Zestawienia, ZestawienieMiesiacaZKosztami) {
  naliczDo(3);
  auto z = zestawienie();
  z->ustawMiesiac(3);
  EXPECT_EQ(z->title(), "Zestawienie amortyzacji na marzec");
  EXPECT_EQ(kolumna(*z, 2), (std::vector<std::string>{"ST/1", "ST/2", "ST/3", "ST/4", "ST/5"}));
  EXPECT_EQ(kolumna(*z, 7), (std::vector<std::string>{"300.00", "3333.33", "400.00", "500.00", "100.00"}));
  // 3 333,33 × 150 000 / 200 000 = 2 500,00, of which 75 % is 1 875,00: the
  // share applies to the write-off, not to the limit.
  EXPECT_EQ(kolumna(*z, 8), (std::vector<std::string>{"300.00", "1875.00", "300.00", "500.00", "100.00"}));
  EXPECT_EQ(kolumna(*z, 9), (std::vector<std::string>{"Liniowa", "Liniowa", "Liniowa", "Degresywna", "Liniowa"}));
  EXPECT_EQ(suma(*z, 7), "4633.33");
  EXPECT_EQ(suma(*z, 8), "3075.00");
  EXPECT_EQ(suma(*z, 6), kwota(L("3") * L("4633.33")));
  // A month without rows: empty, zero totals; the button of the month shown is marked.
  z->Filtruj(4);
  EXPECT_EQ(z->Przegladarka_->ileWierszy(), 0);
  EXPECT_EQ(suma(*z, 8), "0.00");
  EXPECT_EQ(z->aPrzyciskMiesiac[3]->kolorRamki.calkowitaLub(0), 28801587);
  EXPECT_TRUE(z->aPrzyciskMiesiac[2]->kolorRamki.nil());
  // The statement opened for a month again is the same window, on that month.
  z->show();
  auto drugie = PlanWydrukuAmortyzacji::otworz(2);
  EXPECT_EQ(drugie, z);
  EXPECT_EQ(z->WybranyMiesiac, 2);
  EXPECT_EQ(z->Przegladarka_->ileWierszy(), 5);
}

// The filter's values are compared as values: the method, the write-off's
// sign, a symbol prefix and the card's type, and a typed text with quotes and
// LIKE's characters selects nothing instead of everything.
TEST_P(Zestawienia, FiltrZestawienia) {
  naliczDo(1);
  auto z = zestawienie();
  z->ustawMiesiac(1);
  s_.nacisnij(*z->Ramka_->przycisk("Filtry"));
  ASSERT_TRUE(z->oknoFiltru);
  auto& f = *z->oknoFiltru;
  // As opened first: nothing ticked, the first method, "różny od zera".
  EXPECT_EQ(dynamic_cast<Pole&>(s_.znajdz(f, "Metoda amortyzacji – wartość")).PobierzZawartosc(), "Brak");
  EXPECT_EQ(dynamic_cast<Pole&>(s_.znajdz(f, "Odpis amortyzacyjny – wartość")).PobierzZawartosc(), "różny od zera");
  s_.zaznacz(s_.znajdz(f, "Metoda amortyzacji"));
  s_.wybierz(s_.znajdz(f, "Metoda amortyzacji – wartość"), "Degresywna");
  s_.nacisnij(s_.znajdz(f, "OK"));
  EXPECT_FALSE(z->oknoFiltru);
  EXPECT_EQ(kolumna(*z, 2), (std::vector<std::string>{"ST/4"}));
  // The filter stays with the month shown.
  z->Filtruj(1);
  EXPECT_EQ(kolumna(*z, 2), (std::vector<std::string>{"ST/4"}));
  struct Przypadek {
    std::vector<bool> z;
    std::vector<Wartosc> p;
    std::vector<std::string> numery;
  } przypadki[] = {
      {{true, false, false, false}, {Wartosc(" 80 "), Wartosc(0), Wartosc(1), Wartosc("")}, {"ST/3", "ST/5"}},
      {{false, false, false, true}, {Wartosc(""), Wartosc(0), Wartosc(1), Wartosc(" druk ")}, {"ST/4"}},
      {{false, false, false, true}, {Wartosc(""), Wartosc(0), Wartosc(1), Wartosc("Osobowy")}, {}},
      {{false, false, true, false}, {Wartosc(""), Wartosc(0), Wartosc(2), Wartosc("")}, {}},
      {{false, true, true, false}, {Wartosc(""), Wartosc(1), Wartosc(1), Wartosc("")}, {"ST/1", "ST/2", "ST/3", "ST/5"}},
      {{true, false, false, false}, {Wartosc("%"), Wartosc(0), Wartosc(1), Wartosc("")}, {}},
      {{true, false, false, true}, {Wartosc("4' OR '1'='1"), Wartosc(0), Wartosc(1), Wartosc("\") .OR. .T. .OR. (\"")}, {}},
      {{false, false, false, false}, {Wartosc(""), Wartosc(0), Wartosc(1), Wartosc("")}, {"ST/1", "ST/2", "ST/3", "ST/4", "ST/5"}},
  };
  for (auto& p : przypadki) {
    z->AktualizujFiltr(p.z, p.p);
    EXPECT_EQ(kolumna(*z, 2), p.numery) << tekstWartosci(p.p[0]) << "|" << tekstWartosci(p.p[3]);
  }
  // The typed text comes back as typed.
  EXPECT_EQ(z->Filtr[3].tekstLub(""), "");
  z->AktualizujFiltr({false, false, false, true}, {Wartosc(""), Wartosc(0), Wartosc(1), Wartosc(" druk ")});
  s_.nacisnij(*z->Ramka_->przycisk("Filtry"));
  EXPECT_EQ(dynamic_cast<Pole&>(s_.znajdz(*z->oknoFiltru, "Typ – wartość")).PobierzDana().tekstLub(""), " druk ");
  s_.nacisnij(s_.znajdz(*z->oknoFiltru, "Anuluj"));
  EXPECT_EQ(kolumna(*z, 2), (std::vector<std::string>{"ST/4"}));
  EXPECT_TRUE(d_.teksty().empty()) << d_.ostatni();
}

// "Księguj" opens the entry editor with the month's tax costs; the refusals
// say why; a month in the books is posted again only when the user agrees.
TEST_P(Zestawienia, KsiegowanieMiesiaca) {
  kontaIKontrahent();
  naliczDo(3);
  auto z = zestawienie();
  z->ustawMiesiac(4);
  EXPECT_FALSE(z->Ksieguj(1));
  EXPECT_EQ(d_.ostatni(), PlanWydrukuAmortyzacji::kZero);
  z->ustawMiesiac(3);
  s_.wybierzZMenu("Księguj &bez DW");
  s_.nacisnij(*z->Ramka_->przycisk("Księguj"));
  auto l = z->otwarteEdytory();
  ASSERT_EQ(l.size(), 1u);
  auto e = l.back();
  EXPECT_EQ(e->title(), PlanWydrukuAmortyzacji::kTytulKsiegowania);
  EXPECT_EQ(e->opis(), "Amortyzacja miesiąca marzec");
  EXPECT_EQ(e->kontrahent(), "AMORT");
  EXPECT_EQ(e->numerDokumentu(), "Zestawienie amortyzacji marzec 2024");
  EXPECT_EQ(e->rodzajRejestru(), 0);
  EXPECT_EQ(e->dataDokumentu(), Data(2024, 3, 31));
  EXPECT_EQ(kwota(e->razem()), "3075.00");
  e->ustawKonto(Wartosc("402"));
  e->ZmianaKonta();
  d_.odpowiedz(false);  // not posted at once: it stays among the entered documents
  ASSERT_TRUE(e->Ok()) << d_.ostatni();
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1} AND OPIS={2}", {Wartosc(2024), Wartosc("Amortyzacja miesiąca marzec")}), 1);
  // Again: the user is told of the entry in the books and says no.
  d_.odpowiedz(false);
  EXPECT_FALSE(z->Ksieguj(1));
  EXPECT_EQ(d_.ostatni(),
            "Odpisy amortyzacyjne za marzec 2024 są już w księgach: dokument „Zestawienie amortyzacji marzec 2024” z dnia 31.03.2024 "
            "(wprowadzony).\r\n\r\nCzy zaksięgować je ponownie?");
  // Narrowed by the filter, only the rows shown count; with an internal document.
  z->AktualizujFiltr({false, true, false, false}, {Wartosc(""), Wartosc(2), Wartosc(1), Wartosc("")});
  d_.odpowiedz(true);
  auto dw = z->Ksieguj(2);
  ASSERT_TRUE(dw);
  EXPECT_EQ(kwota(dw->razem()), "500.00");
  EXPECT_NE(dw->numerDokumentu(), "Zestawienie amortyzacji marzec 2024");
  dw->anuluj();
  // A month the company settles by the lump-sum register is not posted.
  rokFirmy(2024, {{"RYCZALT", Wartosc(true)}});
  EXPECT_FALSE(z->Ksieguj(1));
  EXPECT_EQ(d_.ostatni(), PlanWydrukuAmortyzacji::kRyczalt);
}

// The plan with three months computed: those as stored, the rest forecast;
// the forecast of the sold asset stops with June; the later runs book what
// the plan forecast.
TEST_P(Zestawienia, PlanWobecOdpisow) {
  naliczDo(3);
  auto p = std::make_shared<PlanPlanAmortyzacji>();
  ASSERT_TRUE(p->init(false));
  EXPECT_EQ(p->title(), "Plan amortyzacji środków trwałych\r na rok 2024");
  EXPECT_EQ(kolumna(*p, 2), (std::vector<std::string>{"ST/1", "ST/2", "ST/3", "ST/4", "ST/5"}));
  std::vector<std::vector<std::string>> plan;
  for (int m = 1; m <= 12; ++m) plan.push_back(kolumna(*p, 12 + m));
  // The sold asset: up to June, nothing after.
  EXPECT_EQ(plan[5][4], "100.00");
  EXPECT_EQ(plan[6][4], "0.00");
  EXPECT_EQ(plan[11][4], "0.00");
  // The year's forecast: each card's inventory value less its forecast months.
  EXPECT_EQ(kolumna(*p, 10)[0], "8400.00");  // 12 000 less 900 written down and nine months of 300 forecast
  p->destroy();
  naliczDo(12, 4);
  for (int m = 1; m <= 12; ++m) {
    const char* nr[] = {"ST/1", "ST/2", "ST/3", "ST/4", "ST/5"};
    for (size_t i = 0; i < 5; ++i) {
      const std::string b = odpis(nr[i], m);
      EXPECT_EQ(plan[static_cast<size_t>(m - 1)][i], b.empty() ? "0.00" : b) << nr[i] << " " << m;
    }
  }
  // All computed: the plan shows what is booked; a filter of liquidated assets keeps the sold one, red.
  auto q = std::make_shared<PlanPlanAmortyzacji>();
  ASSERT_TRUE(q->init(false));
  // December: the car's year is 20 % of 200 000 (art. 22i ust. 1), 40 000 less eleven instalments of 3 333,33.
  EXPECT_EQ(suma(*q, 13 + 11), kwota(L("300") + L("3333.37") + L("400") + L("500")));
  q->AktualizujFiltr({false, true, false, false, false, false, false}, FiltrKartAmortyzacji::domyslne());
  std::vector<Wartosc> f = FiltrKartAmortyzacji::domyslne();
  f[1] = Wartosc(true);
  q->AktualizujFiltr({false, true, false, false, false, false, false}, f);
  EXPECT_EQ(kolumna(*q, 2), (std::vector<std::string>{"ST/5"}));
  EXPECT_NE(ZrzutOkna(*q->Przegladarka_).find("kolor {NIL, 21976025}"), std::string::npos);
  // Letter case counts in the plan's texts: "komputer" is not "Komputer".
  f = FiltrKartAmortyzacji::domyslne();
  f[2] = Wartosc(" omputer ");
  q->AktualizujFiltr({false, false, true, false, false, false, false}, f);
  EXPECT_EQ(kolumna(*q, 2), (std::vector<std::string>{"ST/1"}));
  f[2] = Wartosc("komputer");
  q->AktualizujFiltr({false, false, true, false, false, false, false}, f);
  EXPECT_EQ(q->Przegladarka_->ileWierszy(), 0);
}

// A flat (kind 122 of the classification) and non-residential premises
// (kind 121), both bought in December 2023. Flats are not depreciated from
// 2023, whenever bought (art. 22c pkt 2; those bought from 2022 never were);
// premises are, at the list's 2,5 % a year (annex 1, item 01): 240 000 zł ×
// 2,5 % = 6 000 zł a year, 500 zł a month; the flat's 1,5 % (450 zł a month)
// is not written off.
TEST_P(Zestawienia, PlanLokaluMieszkalnegoIUzytkowego) {
  karta("ST/6", "122", "Lokal mieszkalny", "360000", 1, "1.5", "1", "450", {});
  karta("ST/7", "121", "Lokal użytkowy", "240000", 1, "2.5", "1", "500", {});
  naliczMiesiac(1);
  EXPECT_EQ(odpis("ST/6", 1), "0.00");
  EXPECT_EQ(odpis("ST/7", 1), "500.00");
  auto p = std::make_shared<PlanPlanAmortyzacji>();
  ASSERT_TRUE(p->init(false));
  std::vector<Wartosc> f = FiltrKartAmortyzacji::domyslne();
  f[0] = Wartosc("12");
  p->AktualizujFiltr({true, false, false, false, false, false, false}, f);
  EXPECT_EQ(kolumna(*p, 2), (std::vector<std::string>{"ST/6", "ST/7"}));
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(kolumna(*p, 12 + m), (std::vector<std::string>{"0.00", "500.00"})) << m;
  // Left at the end of the year: the flat whole, the premises 240 000 less 6 000.
  EXPECT_EQ(kolumna(*p, 10), (std::vector<std::string>{"360000.00", "234000.00"}));
  p->destroy();
}

// The register and annual table: booked months, the year's write-off with
// the forecast of the months after the last booked one, the improvements.
TEST_P(Zestawienia, EwidencjaITabelaRoczna) {
  naliczDo(3);
  wpis("DOKUMENT", {{"DOKUMENT", Wartosc("MT")}, {"NR_INWEN", Wartosc("ST/3")}, {"DATA_DOK", Wartosc(Data(2024, 2, 10))},
                    {"WARTOSC", Wartosc(L("1200"))}, {"ROZLICZ", Wartosc(true)}});
  wpis("DOKUMENT", {{"DOKUMENT", Wartosc("OT")}, {"NR_INWEN", Wartosc("ST/3")}, {"DATA_DOK", Wartosc(Data(2024, 1, 10))},
                    {"WARTOSC", Wartosc(L("99"))}});
  auto t = std::make_shared<PlanTabelaAmortyzacyjna>();
  ASSERT_TRUE(t->init(false));
  EXPECT_EQ(kolumna(*t, 5), (std::vector<std::string>{"ST/1", "ST/2", "ST/3", "ST/4", "ST/5"}));
  EXPECT_EQ(kolumna(*t, 19), (std::vector<std::string>{"0.00", "0.00", "1200.00", "0.00", "0.00"}));
  // Months after March are not shown, only counted into the year.
  EXPECT_EQ(kolumna(*t, 22 + 3)[0], "0.00");
  EXPECT_EQ(kolumna(*t, 17)[0], "3600.00");
  // The sold asset: no forecast, only what is booked.
  EXPECT_EQ(kolumna(*t, 17)[4], "300.00");
  EXPECT_EQ(kolumna(*t, 21)[4], "sprzedaż");
  EXPECT_TRUE(t->kryterium().empty());
  std::vector<Wartosc> f = FiltrKartAmortyzacji::domyslne();
  f[4] = Wartosc("  SN 1 ");
  t->AktualizujFiltr({false, true, false, false, true, false, false}, f);
  EXPECT_EQ(t->kryterium(), (std::vector<std::string>{"Środki Trwałe Aktualne", "Numer fabryczny środka trwałego  - SN 1"}));
  EXPECT_EQ(t->Przegladarka_->ileWierszy(), 0);
  // Both printouts hand over the rows shown.
  auto rej = std::make_shared<RejestrDrukow>();
  Druki::ustawSerwis(rej);
  t->AktualizujFiltr(std::vector<bool>(7, false), FiltrKartAmortyzacji::domyslne());
  s_.nacisnij(*t->Ramka_->przycisk("Drukuj ewidencję"));
  s_.nacisnij(*t->Ramka_->przycisk("Drukuj tabelę"));
  ASSERT_EQ(rej->zadania.size(), 2u);
  EXPECT_EQ(rej->zadania[0].formularz, "DrukujTabeleA1");
  EXPECT_EQ(rej->zadania[1].formularz, "DrukujTabeleA2");
  EXPECT_EQ(rej->zadania[1].dane[0][5].tablica().size(), 5u);
  Druki::ustawSerwis(nullptr);
}

// The annual table leaves out an asset not being depreciated unless the
// installation's Opcje.ini asks for it, in any form the file writes a yes.
TEST_P(Zestawienia, TabelaRocznaZNieamortyzowanymiWedlugOpcji) {
  karta("ST/6", "803", "Szafa", "3000", 1, "20", "1", "50", {{"BRAK_AMO", Wartosc(true)}});
  const struct {
    const char* zapis;  // the line of [Opcje], empty: none
    bool jest;
  } przypadki[] = {{"", false}, {"lEwidencjaSrodkowTrwalychZawieraNieamortyzowane=0", false},
                   {"lEwidencjaSrodkowTrwalychZawieraNieamortyzowane=1", true}, {"lEwidencjaSrodkowTrwalychZawieraNieamortyzowane=T", true},
                   {"LEWIDENCJASRODKOWTRWALYCHZAWIERANIEAMORTYZOWANE=tak", true}};
  const auto plik = Host().KatalogProgramu() / "Opcje.ini";
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.zapis);
    std::ofstream(plik) << "[Opcje]\n" << c.zapis << "\n";
    Host().ustawZmienna("Opcje", Wartosc(ObiektPtr(std::make_shared<Opcje>(plik))));
    auto t = std::make_shared<PlanTabelaAmortyzacyjna>();
    ASSERT_TRUE(t->init(false));
    const std::vector<std::string> numery = kolumna(*t, 5);
    EXPECT_EQ(std::count(numery.begin(), numery.end(), "ST/6"), c.jest ? 1 : 0);
    EXPECT_EQ(numery.size(), c.jest ? 6u : 5u);
    t->destroy();
  }
}

// A write-off of which no part is a tax cost: its zero in that column is
// blanked when Opcje.ini asks for it, and shown otherwise, alike in the
// window, the command's listing and the printout.
TEST_P(Zestawienia, ZeroUkryteWKazdymWidokuZestawienia) {
  karta("ST/6", "803", "Obraz", "6000", 1, "20", "1", "100", {{"KUP", Wartosc(true)}, {"KUP_PROC", Wartosc(L("0"))}});
  naliczDo(3);
  ZamknijWszystkieDane();
  const auto plik = Host().KatalogProgramu() / "Opcje.ini";
  const std::string pdf = (f_ / "zestawienie.pdf").string();
  for (const bool ukryj : {false, true}) {
    SCOPED_TRACE(ukryj);
    std::ofstream(plik) << "[Opcje]\nukryjWartoscZero=" << (ukryj ? "1" : "0") << "\n";
    Host().ustawZmienna("Opcje", Wartosc());
    auto w = wsparcie::uruchom({"srodki", "zestawienie", "--katalog", (f_ / "firma").string(), "--rok", "2024", "--miesiac", "3", "--pdf", pdf});
    ASSERT_EQ(w.kod, 0) << w.err;
    const size_t od = w.out.find("ST/6");
    ASSERT_NE(od, std::string::npos) << w.out;
    const std::string wiersz = w.out.substr(od, w.out.find('\n', od) - od);
    // The amount before the method: the tax-cost part, or the write-off when that is blank.
    auto przedMetoda = [](const std::string& l) {
      std::istringstream s(l);
      std::vector<std::string> t;
      for (std::string x; s >> x;) t.push_back(x);
      return t.size() < 2 ? std::string() : t[t.size() - 2];
    };
    EXPECT_EQ(przedMetoda(wiersz), ukryj ? "100,00" : "0,00") << wiersz;
    const std::string wydruk = wsparcie::tekstPdf(pdf, wsparcie::UkladPdf::JakNaStronie);
    const size_t p = wydruk.find("Obraz");
    ASSERT_NE(p, std::string::npos) << wydruk;
    const std::string linia = wydruk.substr(p, wydruk.find('\n', p) - p);
    EXPECT_EQ(przedMetoda(linia), ukryj ? "100,00" : "0,00") << linia;
    OtworzDaneFirmy(f_ / "firma", 2024);
    Host().ustawZmienna("Opcje", Wartosc(ObiektPtr(std::make_shared<Opcje>(plik))));
    auto z = zestawienie();
    z->ustawMiesiac(3);
    EXPECT_EQ(kolumna(*z, 8).back(), ukryj ? "" : "0.00");
    z->destroy();
    ZamknijWszystkieDane();
  }
}

// The yearly limits: one row per year, a new one with the statutory limit,
// a clone of the accounting year, a refused lock said plainly.
TEST_P(Zestawienia, LimityRoczne) {
  auto l = std::make_shared<PlanWspolczynnikowSrodkowTrwalych>();
  ASSERT_TRUE(l->init(false));
  s_.nacisnij(*l->Ramka_->przycisk("Nowy"));
  auto e = l->oknoEdycji;
  ASSERT_TRUE(e);
  auto& rok = dynamic_cast<Pole&>(s_.znajdz(*e, EdycjaWspolczynnikowSrodkowTrwalych::kRok));
  auto& limit = dynamic_cast<Pole&>(s_.znajdz(*e, EdycjaWspolczynnikowSrodkowTrwalych::kLimit));
  EXPECT_EQ(rok.PobierzDana().calkowitaLub(0), 2024);
  // 50 000 EUR at the NBP rate of the first working day of October 2023, 4,6091, rounded to
  // 1 000 zł (art. 22k ust. 7 and 12 PIT): 230 455 -> 230 000.
  EXPECT_EQ(kwota(limit.PobierzDana()), "230000.00");
  s_.wpisz(rok, "2023");
  s_.wpisz(limit, "229000");
  ASSERT_TRUE(e->Ok()) << d_.ostatni();
  // A second row of 2023 is refused; 0 is no year.
  s_.nacisnij(*l->Ramka_->przycisk("Nowy"));
  e = l->oknoEdycji;
  s_.wpisz(s_.znajdz(*e, EdycjaWspolczynnikowSrodkowTrwalych::kRok), "2023");
  EXPECT_FALSE(e->Ok());
  EXPECT_EQ(d_.ostatni(), "Stawki i współczynniki roku 2023 są już zapisane – popraw tamten wiersz.");
  s_.wpisz(s_.znajdz(*e, EdycjaWspolczynnikowSrodkowTrwalych::kRok), "0");
  EXPECT_FALSE(e->Ok());
  EXPECT_EQ(d_.ostatni(), "Proszę wprowadzić rok");
  e->anuluj();
  // The clone is of the accounting year, with the limit of the row cloned.
  s_.wiersz(*l->Przegladarka_, 1);
  l->klonuj();
  e = l->oknoEdycji;
  EXPECT_FALSE(s_.znajdz(*e, EdycjaWspolczynnikowSrodkowTrwalych::kRok).isEnabled());
  EXPECT_EQ(dynamic_cast<Pole&>(s_.znajdz(*e, EdycjaWspolczynnikowSrodkowTrwalych::kRok)).PobierzDana().calkowitaLub(0), 2024);
  ASSERT_TRUE(e->Ok()) << d_.ostatni();
  EXPECT_EQ(kwota(FunkcjeAmortyzacji::limitJednorazowy(2024).value_or(Liczba(0))), "229000.00");
  // Editing keeps the year; a refused lock is no silent success.
  s_.wiersz(*l->Przegladarka_, 2);
  l->Edytuj(PlanWspolczynnikowSrodkowTrwalych::kTytulEdycji);
  e = l->oknoEdycji;
  EXPECT_FALSE(s_.znajdz(*e, EdycjaWspolczynnikowSrodkowTrwalych::kRok).isEnabled());
  s_.wpisz(s_.znajdz(*e, EdycjaWspolczynnikowSrodkowTrwalych::kLimit), "230000");
  {
    auto inne = InneStanowisko::blokadaRekordu("WSQX", "ROK", Wartosc(2024));
    EXPECT_FALSE(e->Ok());
  }
  EXPECT_EQ(d_.ostatni(), "Nie można zapisać stawek i współczynników roku 2024 – rekord jest używany na innym stanowisku.");
  EXPECT_EQ(e->status(), 1);
  e->anuluj();
  d_.odpowiedz(true);
  l->usun();
  EXPECT_EQ(d_.ostatni(), "Czy jesteś pewien, że chcesz usunąć zapis z 2024?");
  EXPECT_EQ(ile("FROM WSQX WHERE ROK>{1}", {Wartosc(0)}), 1);
}

// The opening balance of 2025: the cards in use carried with January's month
// and their write-off, the degressive one switched when the straight line
// gives as much, a BO document each, the year's modernisations settled; the
// sold asset stays behind; 2025's earlier contents are gone.
TEST_P(Zestawienia, BilansOtwarciaNastepnegoRoku) {
  naliczDo(11);
  EXPECT_FALSE(BilansOtwarciaSrodkowTrwalych(false));
  EXPECT_EQ(d_.ostatni(), "Nie ma jeszcze amortyzacji za Grudzień 2024. Nie można utworzyć BO na nowy rok. Nalicz amortyzację za grudzień i "
                          "ponownie wykonaj operację \"Bilans otwarcia\".");
  naliczMiesiac(12);
  EXPECT_FALSE(BilansOtwarciaSrodkowTrwalych(false));
  EXPECT_EQ(d_.ostatni(), "Nie został założony 2025 rok.");
  DaneRoczne::utworz(2025);
  wpis("SRODKI", {{"NR_INWEN", Wartosc("STARY")}}, 2025);
  wpis("DOKUMENT", {{"DOKUMENT", Wartosc("MT")}, {"NR_INWEN", Wartosc("ST/1")}, {"DATA_DOK", Wartosc(Data(2024, 12, 10))},
                    {"WARTOSC", Wartosc(L("0"))}});
  // No: nothing changes.
  d_.odpowiedz(false);
  EXPECT_TRUE(BilansOtwarciaSrodkowTrwalych());
  EXPECT_EQ(ile("FROM SRODKI WHERE ROK={1}", {Wartosc(2025)}), 1);
  d_.odpowiedz(true);
  EXPECT_TRUE(BilansOtwarciaSrodkowTrwalych());
  EXPECT_EQ(d_.ostatni(), "Bilans otwarcia środków trwałych został utworzony.");
  EXPECT_EQ(ile("FROM SRODKI WHERE ROK={1}", {Wartosc(2025)}), 4);
  EXPECT_EQ(ile("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", {Wartosc(2025), Wartosc("ST/5")}), 0);
  EXPECT_EQ(ile("FROM DOKUMENT WHERE ROK={1} AND DOKUMENT={2} AND NUMER_DOK={3}", {Wartosc(2025), Wartosc("BO"), Wartosc("1/2025")}), 4);
  EXPECT_EQ(ile("FROM DOKUMENT WHERE ROK={1} AND DOKUMENT={2} AND ROZLICZ={3}", {Wartosc(2024), Wartosc("MT"), Wartosc(true)}), 1);
  auto karta = [](const char* nr, const char* pole) {
    KontekstZbioru k;
    Wartosc w;
    if (XQL("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", Wartosc(2025), Wartosc(nr))) w = FieldGet(pole);
    XQLCLOSE();
    return w;
  };
  EXPECT_EQ(tekstWartosci(karta("ST/1", "MIES_NAMOR")), "202501");
  EXPECT_EQ(kwota(karta("ST/1", "MIES_OA")), "300.00");
  EXPECT_EQ(kwota(karta("ST/1", "UMORZENIE")), "3600.00");
  // 10 000 at 30 % × 2 less 6 000 written down gives 2 400 a year, the
  // straight line 3 000: from 2025 the straight line, 250.00 a month.
  EXPECT_EQ(kwota(karta("ST/1", "WART_POCZ")), "12000.00");
  EXPECT_EQ(karta("ST/4", "AMORTYZ").calkowitaLub(0), 1);
  EXPECT_EQ(kwota(karta("ST/4", "WSKAZNIK")), "1.00");
  EXPECT_EQ(kwota(karta("ST/4", "MIES_OA")), "250.00");
  KontekstZbioru k;
  ASSERT_TRUE(XQL("FROM DOKUMENT WHERE ROK={1} AND NR_INWEN={2}", Wartosc(2025), Wartosc("ST/1")));
  EXPECT_EQ(kwota(FieldGet("WART_INWEN")), "8400.00");
  EXPECT_EQ(kwota(FieldGet("WARTOSC")), "8400.00");
  EXPECT_EQ(kwota(FieldGet("WART_POCZ")), "12000.00");
  EXPECT_EQ(FieldGet("DATA_DOK").dataLub(), Data(2025, 1, 1));
  EXPECT_EQ(FieldGet("DATA_ZAK").dataLub(), Data(2023, 12, 1));
  XQLCLOSE();
  // Open windows refuse it.
  auto z = zestawienie();
  EXPECT_FALSE(BilansOtwarciaSrodkowTrwalych(false));
  EXPECT_EQ(d_.ostatni(), "Należy zamknąć wszystkie okna, aby wykonać Bilans Otwarcia Środków Trwałych na następny rok.");
}

// The commands: the statement, the plan, the register, the limits, the
// posting of a month once, and the opening balance, with their texts.
TEST_P(Zestawienia, Polecenia) {
  kontaIKontrahent();
  naliczDo(12);
  ZamknijWszystkieDane();
  const std::string katalog = (f_ / "firma").string();
  auto uruchom = [&](std::vector<std::string> a) {
    a.insert(a.begin() + 2, {"--katalog", katalog, "--rok", "2024"});
    return wsparcie::uruchom(a);
  };
  auto w = uruchom({"srodki", "zestawienie", "--miesiac", "3"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("Zestawienie amortyzacji na marzec 2024\n"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("3 075,00"), std::string::npos) << w.out;
  w = uruchom({"srodki", "zestawienie", "--miesiac", "13"});
  EXPECT_EQ(w.kod, 1);
  w = uruchom({"srodki", "plan"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("Plan amortyzacji środków trwałych na rok 2024\n"), std::string::npos);
  w = uruchom({"srodki", "tabela-roczna"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("Roczna tabela amortyzacyjna 2024\n"), std::string::npos);
  w = uruchom({"srodki", "ewidencja"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("ST/5"), std::string::npos);
  w = uruchom({"srodki", "limity", "dodaj", "2025", "--wartosc", "221000"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano stawki i współczynniki roku 2025: limit 50 000 EUR 221 000,00 zł.\n");
  w = uruchom({"srodki", "limity", "dodaj", "2025"});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Nie zapisano stawek i współczynników roku 2025. Stawki i współczynniki roku 2025 są już zapisane – popraw tamten wiersz.\n");
  struct Przypadek {
    std::vector<std::string> a;
    std::string wynik;
    int kod;
  } ksiegowania[] = {
      {{"amortyzacja", "ksieguj"}, "Podaj miesiąc odpisów amortyzacyjnych: --miesiac M.\n", 1},
      {{"amortyzacja", "ksieguj", "--miesiac", "3", "--konto", "402"},
       "Zapisano dokument księgowy „Zestawienie amortyzacji marzec 2024” na 3 075,00 zł: odpisy amortyzacyjne zaliczane do kosztów za marzec "
       "2024.\n",
       0},
      {{"amortyzacja", "ksieguj", "--miesiac", "3", "--konto", "402"},
       "Odpowiedź „nie” na pytanie: Odpisy amortyzacyjne za marzec 2024 są już w księgach: dokument „Zestawienie amortyzacji marzec 2024” z "
       "dnia 31.03.2024 (wprowadzony).  Czy zaksięgować je ponownie?\n",
       1},
  };
  // The second posting of March is asked about; the user says no.
  d_.odpowiedz(false);
  for (auto& p : ksiegowania) {
    w = uruchom(p.a);
    EXPECT_EQ(w.kod, p.kod) << w.err;
    EXPECT_EQ(p.kod ? w.err : w.out, p.wynik);
  }
  w = uruchom({"srodki", "bilans-otwarcia", "--tak"});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Nie został założony 2025 rok.\n");
}

// An improvement raises the initial value from the month after it, at the
// same rate, and the next year goes on from the raised value (art. 22g
// ust. 17, art. 22i ust. 1, art. 22k ust. 1). By hand:
// - ST/1, straight-line 30 % on 12 000.00, improved by 2 400.00 on 15 March:
//   January to March 12 000 × 30 % / 12 = 300.00, from April
//   14 400 × 30 % / 12 = 360.00; 2024: 3 × 300 + 9 × 360 = 4 140.00;
//   2025 still 360.00 a month.
// - ST/4, degressive 30 % × 2 on 10 000.00 (500.00 a month), improved by
//   2 000.00 on 15 March: from April 500 + 2 000 × 60 % / 12 = 600.00;
//   2024: 3 × 500 + 9 × 600 = 6 900.00. In 2025 (12 000 − 6 900) × 60 %
//   = 3 060.00 a year is below the straight line's 12 000 × 30 % = 3 600.00:
//   straight-line from January, 300.00 a month.
TEST_P(Zestawienia, UlepszenieWKolejnymRoku) {
  for (const char* nr : {"ST/1", "ST/4"})
    wpis("DOKUMENT", {{"DOKUMENT", Wartosc("MT")}, {"NR_INWEN", Wartosc(nr)}, {"DATA_DOK", Wartosc(Data(2024, 3, 15))},
                      {"WARTOSC", Wartosc(L(nr == std::string("ST/1") ? "2400" : "2000"))}});
  naliczDo(12);
  struct Odpis {
    const char* nr;
    int m;
    const char* w;
  } odpisy[] = {{"ST/1", 3, "300.00"}, {"ST/1", 4, "360.00"}, {"ST/1", 12, "360.00"},
                {"ST/4", 3, "500.00"}, {"ST/4", 4, "600.00"}, {"ST/4", 12, "600.00"}};
  for (const auto& o : odpisy) EXPECT_EQ(odpis(o.nr, o.m), o.w) << o.nr << " " << o.m;
  DaneRoczne::utworz(2025);
  rokFirmy(2025);
  ASSERT_TRUE(BilansOtwarciaSrodkowTrwalych(false)) << d_.ostatni();
  Host().ustawOkres(2025, 1);
  naliczDo(2);
  for (int m : {1, 2}) {
    EXPECT_EQ(odpis("ST/1", m, 2025), "360.00") << m;
    EXPECT_EQ(odpis("ST/4", m, 2025), "300.00") << m;
  }
  KontekstZbioru k;
  ASSERT_TRUE(XQL("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", Wartosc(2025), Wartosc("ST/1")));
  EXPECT_EQ(kwota(FieldGet("MIES_OA")), "360.00");
  EXPECT_EQ(kwota(FieldGet("UMORZENIE")), "4860.00");
  XQLCLOSE();
  ASSERT_TRUE(XQL("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", Wartosc(2025), Wartosc("ST/4")));
  EXPECT_EQ(FieldGet("AMORTYZ").calkowitaLub(0), 1);
  EXPECT_EQ(kwota(FieldGet("MIES_OA")), "300.00");
  EXPECT_EQ(kwota(FieldGet("UMORZENIE")), "7500.00");
  XQLCLOSE();
}

// The partner of the posting kept from the command line: without it the
// posting is refused with the command to use; with it the entry carries it.
TEST_P(Zestawienia, KontrahentKsiegowaniaZPolecenia) {
  kontaIKontrahent(false);
  naliczDo(3);
  ZamknijWszystkieDane();
  const std::string katalog = (f_ / "firma").string();
  auto uruchom = [&](std::vector<std::string> a) {
    a.insert(a.begin() + (a[0] == "amortyzacja" ? 2 : 1), {"--katalog", katalog, "--rok", "2024"});
    return wsparcie::uruchom(a);
  };
  const std::string cel = PlanWydrukuAmortyzacji::kTytulKsiegowania;
  auto w = uruchom({"amortyzacja", "ksieguj", "--miesiac", "3", "--konto", "402"});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Nie zapisano dokumentu odpisów amortyzacyjnych. Pole nazwy skróconej kontrahenta nie zostało wypełnione\n"
                   "Kontrahenta odpisów amortyzacyjnych wskaż poleceniem: kontrahent-specjalny --katalog FOLDER --cel \"" + cel +
                   "\" --nazwa SKRÓT\n");
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1}", {Wartosc(2024)}), 0);
  w = uruchom({"kontrahent-specjalny", "--cel", cel, "--nazwa", "AMORT"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapamiętano kontrahenta AMORT dla celu \"" + cel + "\".\n");
  w = uruchom({"amortyzacja", "ksieguj", "--miesiac", "3", "--konto", "402"});
  ASSERT_EQ(w.kod, 0) << w.err;
  KontekstZbioru k;
  ASSERT_TRUE(XQL("FROM WPISY WHERE ROK={1} AND OPIS={2}", Wartosc(2024), Wartosc("Amortyzacja miesiąca marzec")));
  EXPECT_EQ(tekstWartosci(FieldGet("NAZWA_SKR")), "AMORT");
  XQLCLOSE();
}

NA_TRZECH_MAGAZYNACH(Zestawienia);
}  // namespace

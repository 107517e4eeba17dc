// The asset document list and an asset's history as a bookkeeper uses them,
// on each storage: the documents of two years with the filter, deleting each
// kind of document (the card put back, the refusals with their reasons, the
// restore points that held a liquidation), and the history of an asset with
// a modernisation and a liquidation, with the forecast of another one.
//
// Each case takes a few seconds: the assets go through the real monthly runs
// (a restore point each) and the year-end, command by command as a
// bookkeeper enters them, since deleting a document must agree with them.
#include <gtest/gtest.h>

#include "platform/Rdzen.h"
#include "platform/vuvaroza/FunkcjeAmortyzacji.h"
#include "qx/depreciation/PunktyPrzywracania.h"
#include "qx/lists/PlanDokumentowSrodkowTrwalych.h"
#include "qx/lists/PlanEwidencjiSrodkowTrwalych.h"
#include "qx/lists/PlanHistoriiSrodkaTrwalego.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/UruchomienieHosta.h"

namespace {
std::string T(const Wartosc& w) { return AllTrim(w.jestTekst() ? w.tekst() : w.nil() ? std::string() : StrTrim(w)); }
std::string kwota(const Wartosc& w) { return w.nil() ? "" : Zaokraglij(w.liczbaLub(Liczba(0)), 2).format(2, false, '.'); }

class DokumentySrodkow : public FirmaTestowa {
 protected:
  void TearDown() override {
    for (auto* o : Okno::otwarte())
      if (o->status() == 1) o->destroy();
    FirmaTestowa::TearDown();
  }
  // A command of the host in the year and accounting month given; the exit code must be 0.
  std::string host(std::vector<std::string> a, int rok = 2024, int miesiac = 3) {
    ZamknijWszystkieDane();
    std::vector<std::string> okres = {"--katalog", (f_ / "firma").string(), "--rok", std::to_string(rok), "--miesiac", std::to_string(miesiac)};
    a.insert(a.begin() + std::min<size_t>(2, a.size()), okres.begin(), okres.end());
    auto w = wsparcie::uruchom(a);
    EXPECT_EQ(w.kod, 0) << a[0] << " " << a[1] << ": " << w.err;
    Host().ustawOkres(rok, miesiac);
    return w.out;
  }
  std::string blad(std::vector<std::string> a, int rok = 2024, int miesiac = 3) {
    ZamknijWszystkieDane();
    std::vector<std::string> okres = {"--katalog", (f_ / "firma").string(), "--rok", std::to_string(rok), "--miesiac", std::to_string(miesiac)};
    a.insert(a.begin() + std::min<size_t>(2, a.size()), okres.begin(), okres.end());
    auto w = wsparcie::uruchom(a);
    EXPECT_EQ(w.kod, 1) << w.out;
    Host().ustawOkres(rok, miesiac);
    return w.err;
  }
  // A computer of 9 600.00 at 30 % (240.00 a month), put into use in December 2023, by an opening balance.
  void komputer(const std::string& nr = "ST/1", const char* miejsce = "Biuro") {
    host({"srodek", "przyjmij", "--bo", "Numer inwentarzowy=" + nr, "Symbol klasyfikacji=491", "Nazwa=Komputer " + nr,
          "Nr dokumentu nabycia=FV 12/" + nr, "Data nabycia=10.12.2023", "Data przyjęcia do użytkowania=15.12.2023", "Wartość początkowa=9600", "Stawka amortyzacji=30",
          std::string("Miejsce użytkowania=") + miejsce},
         2024, 1);
  }
  void nalicz(int od, int doM, int rok = 2024) {
    for (int m = od; m <= doM; ++m) host({"amortyzacja", "nalicz", "--miesiac", std::to_string(m)}, rok, m);
  }
  Wartosc pole(const char* tabela, const std::string& nr, const char* p, int rok = 2024, const std::string& dokument = "") {
    KontekstZbioru k;
    Wartosc w;
    const bool jest = dokument.empty() ? XQL(std::string("FROM ") + tabela + " WHERE ROK={1} AND NR_INWEN={2}", Wartosc(rok), Wartosc(nr))
                                       : XQL(std::string("FROM ") + tabela + " WHERE ROK={1} AND NR_INWEN={2} AND DOKUMENT={3}", Wartosc(rok),
                                             Wartosc(nr), Wartosc(dokument));
    if (jest) w = FieldGet(p);
    XQLCLOSE();
    return w;
  }
  std::shared_ptr<PlanDokumentowSrodkowTrwalych> lista() {
    auto l = std::make_shared<PlanDokumentowSrodkowTrwalych>();
    EXPECT_TRUE(l->init(false));
    return l;
  }
  static std::vector<std::string> kolumna(Plan& p, int k) {
    std::vector<std::string> w;
    for (long n = 1; n <= p.Przegladarka_->ileWierszy(); ++n) {
      Wartosc v = p.Przegladarka_->komorka(n, k);
      w.push_back(v.jestLiczba() ? kwota(v) : v.jestData() ? (v.dataLub().pusta() ? "" : v.dataLub().dtoc()) : T(v));
    }
    return w;
  }
  static std::vector<std::string> kolumna2(ProstaPrzegladarka& p, int k) {
    std::vector<std::string> w;
    for (long n = 1; n <= p.ileWierszy(); ++n) w.push_back(T(p.komorka(n, k)));
    return w;
  }
  // The row of the list whose document number column shows `numer`.
  void wiersz(Plan& p, const std::string& numer) {
    for (long n = 1; n <= p.Przegladarka_->ileWierszy(); ++n)
      if (T(p.Przegladarka_->komorka(n, 1)) == numer) return s_.wiersz(*p.Przegladarka_, n);
    ADD_FAILURE() << "brak dokumentu " << numer;
  }

  DialogiSkryptowe d_;
  SterownikOkien s_;
};
NA_TRZECH_MAGAZYNACH(DokumentySrodkow);

// Two assets through a year of documents and the opening balance of the
// next: each year's list shows its own documents with the asset's data, the
// filter narrows them by kind, number and classification, and the command
// lists them as the window does.
TEST_P(DokumentySrodkow, ListaDokumentowDwochLat) {
  komputer("ST/1");
  host({"srodek", "przyjmij", "Numer inwentarzowy=ST/2", "Symbol klasyfikacji=803", "Nazwa=Regał", "Nr dokumentu nabycia=FV 1/24", "Data nabycia=10.01.2024",
        "Data przyjęcia do użytkowania=12.01.2024", "Wartość początkowa=3000", "Stawka amortyzacji=20", "Miejsce użytkowania=Magazyn"},
       2024, 1);
  nalicz(1, 2);
  host({"srodki", "modernizuj", "ST/1", "Wartość modernizacji=12000", "Data dokumentu=15.03.2024"});
  host({"srodki", "przenies", "ST/2", "Data zmiany=01.03.2024", "Podstawa=Decyzja 1", "Nowe miejsce użytkowania=Sklep"});
  nalicz(3, 12);
  if (!DaneRoczne::istnieje(2025)) DaneRoczne::utworz(2025);
  rokFirmy(2025);
  host({"srodki", "bilans-otwarcia", "--tak"}, 2024, 12);

  auto l = lista();
  EXPECT_EQ(l->title(), "Dokumenty środków trwałych");
  EXPECT_EQ(kolumna(*l, 1), (std::vector<std::string>{"BO 1/2024", "OT 1/2024", "MT 1/2024", "PT 1/2024"}));
  EXPECT_EQ(kolumna(*l, 4), (std::vector<std::string>{"ST/1", "ST/2", "ST/1", "ST/2"}));
  EXPECT_EQ(kolumna(*l, 3)[2], "12000.00");
  EXPECT_EQ(kolumna(*l, 14)[3], "Sklep");
  EXPECT_EQ(kolumna(*l, 13)[3], "Magazyn");
  EXPECT_EQ(kolumna(*l, 15)[3], "Decyzja 1");
  // The list opens on its last row, no filter on, the dialog's kind "BO".
  EXPECT_EQ(l->Przegladarka_->biezacy(), 4);
  EXPECT_EQ(l->Filtr[0].tekstLub(""), "BO");
  s_.nacisnij(*l->Ramka_->przycisk("Filtry"));
  ASSERT_TRUE(l->oknoFiltru);
  auto& f = *l->oknoFiltru;
  s_.zaznacz(s_.znajdz(f, "Typ dokumentu"));
  s_.wybierz(s_.znajdz(f, "Typ dokumentu – wartość"), "MT");
  s_.nacisnij(s_.znajdz(f, "OK"));
  EXPECT_FALSE(l->oknoFiltru);
  EXPECT_EQ(kolumna(*l, 1), (std::vector<std::string>{"MT 1/2024"}));
  // Prefixes: "ST/" keeps both assets, "T/" neither; "80" the shelf.
  l->AktualizujFiltr({false, true, false}, {Wartosc("BO"), Wartosc(" ST/ "), Wartosc("")});
  EXPECT_EQ(l->Przegladarka_->ileWierszy(), 4);
  l->AktualizujFiltr({false, true, false}, {Wartosc("BO"), Wartosc("T/"), Wartosc("")});
  EXPECT_EQ(l->Przegladarka_->ileWierszy(), 0);
  l->AktualizujFiltr({false, false, true}, {Wartosc("BO"), Wartosc(""), Wartosc("80")});
  EXPECT_EQ(kolumna(*l, 1), (std::vector<std::string>{"OT 1/2024", "PT 1/2024"}));
  // "Księguj" posts only an OT or an LT.
  l->AktualizujFiltr({}, l->Filtr);
  wiersz(*l, "MT 1/2024");
  s_.nacisnij(*l->Ramka_->przycisk("Księguj"));
  EXPECT_EQ(d_.ostatni(), PlanDokumentowSrodkowTrwalych::kTylkoOTiLT);
  l->destroy();

  // The next year: the opening balances the year-end carried the assets with,
  // 21 600.00 less 3 × 240.00 and 9 × 540.00 (the modernisation counted from
  // April), and 3 000.00 less 11 × 50.00.
  EXPECT_EQ(host({"srodki", "dokumenty", "--typ", "bo"}, 2025, 1),
            "Dokumenty środków trwałych 2025\n"
            "  Lp Numer dokumentu  Data            Wartość Numer inw.   Nazwa                    Likwidacja Nowe miejsce   Zm. wart. inw.\n"
            "   1 BO 1/2025        01.01.2025    16 020,00 ST/1         Komputer ST/1                                                0,00\n"
            "   2 BO 1/2025        01.01.2025     2 450,00 ST/2         Regał                                                        0,00\n");
  EXPECT_EQ(blad({"srodki", "dokumenty", "--typ", "XX"}), "Nieznany typ dokumentu „XX”: podaj BO, OT, MT, LT, PK albo PT.\n");
  // Documents of 2024 are kept while the assets live on in 2025: nothing is deleted there.
  EXPECT_EQ(blad({"srodki", "usun-dokument", "--typ", "MT", "1"}, 2024, 12),
            "Nie usunięto dokumentu MT 1/2024. " + std::string(PlanEwidencjiSrodkowTrwalych::kPozniejszeLata) + "\n");
  EXPECT_EQ(T(pole("DOKUMENT", "ST/1", "NUMER_DOK", 2024, "MT")), "1/2024");
}

// Each kind of document deleted from the list of one year: BO and OT never,
// a settled one never, MT and PK with the card as it was, PT with the place
// before it (the latest transfer first), LT with the asset back in use.
TEST_P(DokumentySrodkow, UsuwanieKazdegoRodzajuDokumentu) {
  komputer("ST/1", "Biuro");
  nalicz(1, 1);
  host({"srodki", "modernizuj", "ST/1", "Wartość modernizacji=12000", "Data dokumentu=10.02.2024"}, 2024, 2);
  host({"srodki", "koryguj", "ST/1", "Korekta amortyzacji=10", "Data dokumentu=11.02.2024"}, 2024, 2);
  host({"srodki", "przenies", "ST/1", "Data zmiany=12.02.2024", "Podstawa=Decyzja 1", "Nowe miejsce użytkowania=Hala"}, 2024, 2);
  host({"srodki", "przenies", "ST/1", "Data zmiany=13.02.2024", "Podstawa=Decyzja 2", "Nowe miejsce użytkowania=Sklep"}, 2024, 2);
  host({"srodki", "likwiduj", "ST/1", "Data dokumentu=20.04.2024", "Przyczyna=zbycie", "Numer dokumentu likwidacji=FV 4/24"}, 2024, 2);
  ASSERT_EQ(pole("SRODKI", "ST/1", "DATA_LIK").dataLub(), Data(2024, 4, 20));
  const std::string umorzenie = kwota(pole("SRODKI", "ST/1", "UMORZENIE"));

  auto l = lista();
  ASSERT_EQ(kolumna(*l, 1), (std::vector<std::string>{"BO 1/2024", "MT 1/2024", "PK 1/2024", "PT 1/2024", "PT 2/2024", "LT 1/2024"}));
  struct Przypadek {
    std::string numer;
    bool tak;
    std::string komunikat;  // "" when it goes
  } przypadki[] = {
      {"BO 1/2024", true, PlanDokumentowSrodkowTrwalych::kNieMozna},
      {"PT 1/2024", true,
       "Nie można usunąć dokumentu PT środka trwałego ST/1, ponieważ po nim środek trwały został jeszcze przeniesiony. Usuń najpierw "
       "późniejszy dokument PT."},
      {"PK 1/2024", false, ""},
      {"LT 1/2024", true, ""},
      {"PT 2/2024", true, ""},
      {"PT 1/2024", true, ""},
      {"MT 1/2024", true, ""},
      {"PK 1/2024", true, ""},
  };
  for (const auto& p : przypadki) {
    const long przed = l->Przegladarka_->ileWierszy();
    wiersz(*l, p.numer);
    d_.wyczysc();
    if (p.komunikat.empty()) d_.odpowiedz(p.tak);
    s_.nacisnij(*l->Ramka_->przycisk("Usuń"));
    if (!p.komunikat.empty()) {
      EXPECT_EQ(d_.ostatni(), p.komunikat) << p.numer;
      EXPECT_EQ(l->Przegladarka_->ileWierszy(), przed) << p.numer;
    } else {
      EXPECT_EQ(d_.teksty().back(), PlanDokumentowSrodkowTrwalych::kPytanie) << p.numer;
      EXPECT_EQ(l->Przegladarka_->ileWierszy(), p.tak ? przed - 1 : przed) << p.numer;
    }
    if (p.numer == "LT 1/2024") {
      // Back in use: no liquidation date, basis, sale or reason of removal.
      EXPECT_TRUE(pole("SRODKI", "ST/1", "DATA_LIK").dataLub().pusta());
      EXPECT_EQ(T(pole("SRODKI", "ST/1", "PODSTAWA")), "");
      EXPECT_FALSE(pole("SRODKI", "ST/1", "SPRZEDAZ").logicznaLub(true));
      EXPECT_EQ(T(pole("SRODKI", "ST/1", "WYKRESL")), "");
    }
    if (p.numer == "PT 2/2024" && p.tak) { EXPECT_EQ(T(pole("SRODKI", "ST/1", "MIEJSCE")), "Hala"); }
    if (p.numer == "PT 1/2024" && p.komunikat.empty()) { EXPECT_EQ(T(pole("SRODKI", "ST/1", "MIEJSCE")), "Biuro"); }
  }
  EXPECT_EQ(kolumna(*l, 1), (std::vector<std::string>{"BO 1/2024"}));
  // MT and PK changed only their own rows: the card is as before them.
  EXPECT_EQ(kwota(pole("SRODKI", "ST/1", "UMORZENIE")), umorzenie);
  EXPECT_EQ(kwota(pole("SRODKI", "ST/1", "WART_POCZ")), "9600.00");

  // A modernisation the next run settled stays; so does a liquidation whose month is computed.
  l->destroy();
  host({"srodki", "modernizuj", "ST/1", "Wartość modernizacji=10600", "Data dokumentu=15.02.2024"}, 2024, 2);
  host({"srodki", "likwiduj", "ST/1", "Data dokumentu=28.02.2024", "Przyczyna=zbycie", "Numer dokumentu likwidacji=FV 2/24"}, 2024, 2);
  nalicz(2, 2);
  EXPECT_EQ(blad({"srodki", "usun-dokument", "--typ", "MT", "1"}, 2024, 3),
            "Nie usunięto dokumentu MT 1/2024. " + std::string(PlanDokumentowSrodkowTrwalych::kRozliczony) + "\n");
  // Settled by the run too: its document is dated in the month computed.
  EXPECT_EQ(blad({"srodki", "usun-dokument", "--typ", "LT", "1"}, 2024, 3),
            "Nie usunięto dokumentu LT 1/2024. " + std::string(PlanDokumentowSrodkowTrwalych::kRozliczony) + "\n");
  EXPECT_EQ(blad({"srodki", "usun-dokument", "9"}, 2024, 3), "Na liście dokumentów środków trwałych roku 2024 nie ma pozycji 9.\n");
}

// A liquidation dated in a month no run has reached can go even after runs
// whose restore points hold it: the points lose it too, so going back to them
// does not bring it back. Once its month is computed (a liquidation dated
// back), only the reversal of that month gives the asset back.
TEST_P(DokumentySrodkow, UsuniecieLikwidacjiZPunktowPrzywracania) {
  komputer("ST/1");
  komputer("ST/2");
  host({"srodki", "likwiduj", "ST/1", "Data dokumentu=20.05.2024", "Przyczyna=zbycie", "Numer dokumentu likwidacji=FV 5/24", "--tak"}, 2024, 1);
  nalicz(1, 2);
  ASSERT_EQ(PunktyPrzywracania::miesiace(2024), (std::vector<int>{1, 2}));
  EXPECT_EQ(host({"srodki", "usun-dokument", "--typ", "LT", "1"}), "Usunięto dokument LT 1/2024 środka trwałego ST/1.\n");
  EXPECT_TRUE(pole("SRODKI", "ST/1", "DATA_LIK").dataLub().pusta());
  EXPECT_EQ(ile("FROM DOKUMENT WHERE ROK={1} AND DOKUMENT={2}", {Wartosc(2024), Wartosc("LT")}), 0);
  host({"amortyzacja", "cofnij", "--miesiac", "1"});
  EXPECT_TRUE(pole("SRODKI", "ST/1", "DATA_LIK").dataLub().pusta());
  EXPECT_EQ(T(pole("SRODKI", "ST/1", "PODSTAWA")), "");
  EXPECT_EQ(ile("FROM DOKUMENT WHERE ROK={1} AND DOKUMENT={2}", {Wartosc(2024), Wartosc("LT")}), 0);
  EXPECT_EQ(ile("FROM DOKUMENT WHERE ROK={1} AND NR_INWEN={2}", {Wartosc(2024), Wartosc("ST/2")}), 1);

  // Liquidated in February with the document of April: the runs of February
  // and March leave it unsettled, but March's already counts the asset as gone.
  host({"srodki", "likwiduj", "ST/2", "Data dokumentu=10.04.2024", "Data likwidacji lub zbycia=10.02.2024", "Przyczyna=zbycie",
        "Numer dokumentu likwidacji=FV 2/24", "--tak"},
       2024, 1);
  nalicz(1, 3);
  ASSERT_FALSE(pole("DOKUMENT", "ST/2", "ROZLICZ", 2024, "LT").logicznaLub(true));
  EXPECT_EQ(blad({"srodki", "usun-dokument", "--typ", "LT", "1"}),
            "Nie usunięto dokumentu LT 1/2024. Nie można usunąć dokumentu LT środka trwałego ST/2, ponieważ naliczono już amortyzację za "
            "miesiące po miesiącu likwidacji lub zbycia (Luty 2024). Wycofaj najpierw amortyzację do punktu sprzed naliczenia za Marzec "
            "2024.\n");
  EXPECT_EQ(pole("SRODKI", "ST/2", "DATA_LIK").dataLub(), Data(2024, 2, 10));
  // Back before March's run the liquidation can be deleted, and nothing of it stays.
  host({"amortyzacja", "cofnij", "--miesiac", "3"});
  EXPECT_EQ(host({"srodki", "usun-dokument", "--typ", "LT", "1"}), "Usunięto dokument LT 1/2024 środka trwałego ST/2.\n");
  EXPECT_TRUE(pole("SRODKI", "ST/2", "DATA_LIK").dataLub().pusta());
  host({"amortyzacja", "cofnij", "--miesiac", "2"});
  EXPECT_TRUE(pole("SRODKI", "ST/2", "DATA_LIK").dataLub().pusta());
  nalicz(2, 3);
  EXPECT_EQ(ile("FROM AMORTYZ WHERE ROK={1} AND NR_INWEN={2}", {Wartosc(2024), Wartosc("ST/2")}), 3);
  EXPECT_EQ(kwota(pole("SRODKI", "ST/2", "WART_INWEN")), "8880.00");
}

// An asset through two years with a modernisation and then a liquidation:
// its documents (the opening balance of the first year only), every month
// written off, the totals, and the command; another asset's forecast runs to
// the end of its value and goes again when the box is cleared.
TEST_P(DokumentySrodkow, HistoriaZModernizacjaILikwidacja) {
  komputer("ST/1", "Biuro");
  komputer("ST/2", "Biuro");
  nalicz(1, 3);
  host({"srodki", "modernizuj", "ST/1", "Wartość modernizacji=12000", "Data dokumentu=15.04.2024"}, 2024, 4);
  nalicz(4, 12);
  if (!DaneRoczne::istnieje(2025)) DaneRoczne::utworz(2025);
  rokFirmy(2025);
  // The year-end as the host's menu calls it, by name, without asking.
  Host().ustawOkres(2024, 12);
  const Wartosc bezPytania[] = {Wartosc(false)};
  EXPECT_TRUE(WywolajFunkcje("BILANSOTWARCIASRODKOWTRWALYCH", bezPytania).logicznaLub(false)) << d_.ostatni();
  nalicz(1, 2, 2025);
  host({"srodki", "likwiduj", "ST/1", "Data dokumentu=20.03.2025", "Przyczyna=zbycie", "Numer dokumentu likwidacji=FV 3/25"}, 2025, 3);

  Host().ustawOkres(2025, 3);
  auto h = std::make_shared<PlanHistoriiSrodkaTrwalego>();
  ASSERT_TRUE(h->init("ST/1", false));
  EXPECT_EQ(h->title(), "Historia środka trwałego [ST/1]");
  const auto typy = kolumna(*h, 2);
  ASSERT_EQ(typy.size(), 17u) << ::testing::PrintToString(typy);
  // 2024: BO, three months, MT, nine months; 2025: two months and the LT; the BO of 2025 is not there.
  EXPECT_EQ(std::count(typy.begin(), typy.end(), "AM"), 14);
  EXPECT_EQ(typy.front(), "BO");
  EXPECT_EQ(typy[4], "MT");
  EXPECT_EQ(typy.back(), "LT");
  EXPECT_EQ(kolumna(*h, 3)[1], "Styczeń");
  EXPECT_EQ(kolumna(*h, 4)[0], "9600.00");
  EXPECT_EQ(kolumna(*h, 4)[1], "9360.00");  // after January's 240.00
  EXPECT_EQ(kolumna(*h, 7)[4], "12000.00");
  EXPECT_EQ(kolumna(*h, 11).back(), "20.03.2025");
  EXPECT_EQ(kolumna(*h, 12).back(), "FV 3/25");
  EXPECT_EQ(kwota(Wartosc(h->Przegladarka_->suma(7))), "12000.00");
  // The summary shows the card of the year, whatever row is current.
  EXPECT_EQ(AllTrim(h->PoleZbiornika[1]->PobierzZawartosc()), "ST/1");
  EXPECT_EQ(h->Przegladarka_->biezacy(), 17);
  // Every write-off of both years, as the runs stored them.
  Liczba odpisy;
  for (int rok : {2024, 2025}) {
    KontekstZbioru k;
    for (bool j = XQL("FROM AMORTYZ WHERE ROK={1} AND NR_INWEN={2}", Wartosc(rok), Wartosc("ST/1")); j; j = XQLNEXT())
      odpisy += FieldGet("WARTOSC").liczbaLub(Liczba(0));
    XQLCLOSE();
  }
  EXPECT_EQ(kwota(Wartosc(h->Przegladarka_->suma(6))), kwota(Wartosc(odpisy)));
  EXPECT_EQ(kolumna(*h, 6)[1], "240.00");

  // With the forecast: no rows for a liquidated asset's value... ST/2 written off to the end instead.
  h->przygotuj("ST/2");
  const long bezPrognozy = h->Przegladarka_->ileWierszy();
  s_.zaznacz(*h->oPrognoza, true);
  const long zPrognoza = h->Przegladarka_->ileWierszy();
  EXPECT_GT(zPrognoza, bezPrognozy);
  // The last forecast month leaves nothing, in dark grey, named by its month.
  EXPECT_EQ(kolumna(*h, 4).back(), "0.00");
  EXPECT_EQ(kolumna(*h, 2).back(), "");
  EXPECT_NE(ZrzutOkna(*h->Przegladarka_).find("kolor {8, NIL}"), std::string::npos);
  // Everything written off and forecast makes the whole value.
  EXPECT_EQ(kwota(Wartosc(h->Przegladarka_->suma(6))), "9600.00");
  s_.zaznacz(*h->oPrognoza, false);
  EXPECT_EQ(h->Przegladarka_->ileWierszy(), bezPrognozy);
  h->destroy();

  // From the menu: empty, the box alone builds nothing; "Wybierz" picks the year's card.
  auto pusta = std::make_shared<PlanHistoriiSrodkaTrwalego>();
  ASSERT_TRUE(pusta->init("", false));
  EXPECT_EQ(pusta->title(), "Historia środka trwałego");
  s_.zaznacz(*pusta->oPrognoza, true);
  EXPECT_EQ(pusta->Przegladarka_->ileWierszy(), 0);
  s_.nacisnij(*pusta->Ramka_->przycisk("Wybierz"));
  ASSERT_TRUE(pusta->oknoWyboru);
  ProstaPrzegladarka* karty = nullptr;
  DlaKazdej(*pusta->oknoWyboru, [&](Kontrolka& k) {
    if (auto* p = dynamic_cast<ProstaPrzegladarka*>(&k)) karty = p;
  });
  ASSERT_TRUE(karty);
  ASSERT_EQ(kolumna2(*karty, 1), (std::vector<std::string>{"ST/1", "ST/2"}));
  s_.wiersz(*karty, 2);
  s_.nacisnij(s_.znajdz(*pusta->oknoWyboru, "OK"));
  EXPECT_FALSE(pusta->oknoWyboru);
  EXPECT_EQ(pusta->title(), "Historia środka trwałego [ST/2]");
  EXPECT_EQ(pusta->Przegladarka_->ileWierszy(), zPrognoza);
  pusta->destroy();

  const std::string out = host({"srodek", "historia", "ST/1"}, 2025, 3);
  EXPECT_EQ(out.substr(0, out.find('\n')), "Historia środka trwałego [ST/1]");
  EXPECT_NE(out.find("  17 20.03.2025 LT  1/2025"), std::string::npos) << out;
  EXPECT_EQ(blad({"srodek", "historia", "ST/9"}, 2025, 3), "Nie ma środka trwałego o numerze inwentarzowym ST/9 w roku 2025.\n");
}
}  // namespace

// The book's side registers on a small year, on both storages: bad-debt
// relief of the book and of the lump-sum register (a debt unpaid past 90
// days and its later payment), the invoices settled by the cash method
// (paid in parts across a year end), rental income of two partners, and the
// annual income statement.
#include <gtest/gtest.h>

#include "ksiegi/registers/DochodRoczny.h"
#include "ksiegi/registers/EwidencjaFakturKasowych.h"
#include "ksiegi/registers/EwidencjaNajmu.h"
#include "ksiegi/registers/UlgaNaZleDlugi.h"
#include "ksiegi/registers/WartoscKsiegowa.h"
#include "platform/Druki.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/StawkiRyczaltu.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;
std::string T(const Liczba& l) { return l.zeSkala(2).tekst(); }

struct WierszRejestru {
  long nr;
  std::string numer, plus, minus;
  bool operator==(const WierszRejestru&) const = default;
};
std::ostream& operator<<(std::ostream& o, const WierszRejestru& w) { return o << "{" << w.nr << ", " << w.numer << ", " << w.plus << ", " << w.minus << "}"; }

class RejestryRoczne : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    Host().ustawZmienna("TypNumeracji", Wartosc(0));
  }
  // A posted (or entered) entry booked on `d`.
  void dok(const char* numer, Data d, int ksiega, const char* brutto, std::initializer_list<std::pair<const char*, Wartosc>> inne = {},
           const char* tabela = "DZIENNIK") {
    wpis(tabela, {{"UID", std::string("U-") + numer}, {"NUMER_DOK", numer}, {"NAZWA_SKR", "ALFA"}, {"DATA", d}, {"MIES_KS", d.miesiac()},
                  {"DZIEN", d.dzien()}, {"KSIEGA", ksiega}, {"BRUTTO", L(brutto)}},
         d.rok());
    if (inne.size() == 0) return;
    KontekstZbioru k;
    OTWORZZBIOR(d.rok() == RokKsiegowy() ? std::string(tabela) : (Host().katalogRoku(d.rok()) / tabela).string());
    UstawFiltrSQL("NUMER_DOK={1}", {Wartosc(numer)});
    DbGoTop();
    ASSERT_TRUE(RECLOCK());
    for (auto& [n, w] : inne) FieldPut(n, w);
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  // The rows of a built register, with the two relief values of each.
  std::vector<WierszRejestru> wiersze(int obszar, bool ryczalt) {
    std::vector<WierszRejestru> w;
    WybierzObszar(obszar);
    for (DbGoTop(); !Eof(); DbSkip()) {
      const WpisKsiegowy wpis = WpisKsiegowy::zRekordu(RekordObszaru(obszar));
      const ZmianaUlgi u = ryczalt ? ulgaWPrzychodzieRyczaltu(wpis) : ulgaWPodstawieKsiegi(wpis);
      w.push_back({FieldGet("NR").calkowitaLub(0), AllTrim(FieldGet("NUMER_DOK").tekstLub("")), T(u.zwieksza), T(u.zmniejsza)});
    }
    ZamknijZbior(obszar);
    return w;
  }
  std::vector<WierszRejestru> ulga(Data od, Data doDnia, bool zWpisami = false) {
    ParametryKsiegi p;
    p.od = od;
    p.doDnia = doDnia;
    p.zNiezaksiegowanymi = zWpisami;
    p.cicho = true;
    return wiersze(UlgaNaZleDlugi::otworz(p), false);
  }
  long wspolnik(const char* nazwisko, const char* udzial, const char* kodTytulu = "0510") {
    KontekstZbioru k;
    OTWORZZBIOR("WSPOLNIK");
    EXPECT_TRUE(RECAPPEND());
    FieldPut("NAZWISKO", nazwisko);
    FieldPut("IMIE", "Jan");
    FieldPut("KOD_T_UB", kodTytulu);
    for (int m = 1; m <= 12; ++m) FieldPut((m < 10 ? "UDZIAL0" : "UDZIAL") + std::to_string(m), L(udzial));
    RECUNLOCK();
    DbCommit();
    const long r = RecNo();
    ZamknijZbior();
    return r;
  }
  DialogiSkryptowe dialogi_;
};

TEST_P(RejestryRoczne, UlgaWKsiedzeDlugPo90DniachIPozniejszaZaplata) {
  rokFirmy(2024, {{"PKPIR", true}});
  dok("FV 1/01", Data(2024, 1, 10), 7, "1000.00");
  // The creditor lowers the base by the sale unpaid 90 days after its due
  // date, and raises it when paid; the debtor raises it by a purchase unpaid.
  dok("ZD 1", Data(2024, 5, 20), 7, "-1000.00", {{"ZLY_DLUG", true}, {"NIP", "5260250274"}});
  dok("ZD 2", Data(2024, 5, 20), 10, "-400.00", {{"ZLY_DLUG", true}});
  dok("ZD 3", Data(2024, 8, 15), 7, "1000.00", {{"ZLY_DLUG", true}});
  dok("ZD 4", Data(2024, 5, 25), 7, "-100.00", {{"ZLY_DLUG", true}}, "WPISY");

  EXPECT_EQ(ulga(Data(2024, 5, 1), Data(2024, 5, 31)),
            (std::vector<WierszRejestru>{{1, "ZD 1", "0.00", "1000.00"}, {2, "ZD 2", "400.00", "0.00"}}));
  // Entered documents follow the posted ones.
  EXPECT_EQ(ulga(Data(2024, 5, 1), Data(2024, 5, 31), true),
            (std::vector<WierszRejestru>{{1, "ZD 1", "0.00", "1000.00"}, {2, "ZD 2", "400.00", "0.00"}, {3, "ZD 4", "0.00", "100.00"}}));
  // Whole dates: a range inside May takes only its days.
  EXPECT_TRUE(ulga(Data(2024, 5, 21), Data(2024, 5, 31)).empty());
  // Numbered on its own: August follows May's two rows, not the book's.
  Host().ustawZmienna("TypNumeracji", Wartosc(1));
  EXPECT_EQ(ulga(Data(2024, 8, 1), Data(2024, 8, 31)), (std::vector<WierszRejestru>{{3, "ZD 3", "1000.00", "0.00"}}));
  // The book leaves the relief entries out.
  ParametryKsiegi p;
  p.od = Data(2024, 5, 1);
  p.doDnia = Data(2024, 5, 31);
  p.cicho = true;
  const int k = PodatkowaKsiegaPrzychodowIRozchodow::otworz(p);
  EXPECT_EQ(RecCount(), 0);
  ZamknijZbior(k);
  EXPECT_TRUE(dialogi_.pokazane().empty());
}

TEST_P(RejestryRoczne, UlgaWKsiedzeFakturyDoParagonowIPowrotNaKsiege) {
  rokFirmy(2024, {{"PKPIR", true}});
  dok("ZD FP", Data(2024, 6, 3), 7, "-50.00", {{"ZLY_DLUG", true}, {"OZN_VAT", "FP"}});
  dok("ZD 5", Data(2024, 6, 4), 7, "-60.00", {{"ZLY_DLUG", true}});
  EXPECT_EQ(ulga(Data(2024, 6, 1), Data(2024, 6, 30)), (std::vector<WierszRejestru>{{1, "ZD 5", "0.00", "60.00"}}));
  ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("PKPIRFP", Wartosc(true)));
  EXPECT_EQ(ulga(Data(2024, 6, 1), Data(2024, 6, 30)).size(), 2u);
}

TEST_P(RejestryRoczne, UlgaWRyczalcieRozdzielonaNaWspolnikow) {
  rokFirmy(2024, {{"RYCZALT", true}});
  const int k85 = StawkiRyczaltu::kodStawki(L("8.5"));
  const long kowalski = wspolnik("Kowalski", "50");
  wspolnik("Nowak", "50");
  // A co-working person is no partner: the two share the business half and half.
  wspolnik("Kowalska", "30", "0511");
  dok("FV 1/01", Data(2024, 1, 10), k85, "2000.00");
  dok("ZD 1", Data(2024, 4, 15), k85, "-2000.00", {{"ZLY_DLUG", true}});
  dok("ZD 2", Data(2024, 7, 10), k85, "2000.00", {{"ZLY_DLUG", true}});

  EXPECT_EQ(wiersze(UlgaNaZleDlugiRyczalt::otworz(Data(2024, 4, 1), Data(2024, 4, 30), std::nullopt, std::nullopt, std::nullopt, 0, true), true),
            (std::vector<WierszRejestru>{{1, "ZD 1", "0.00", "2000.00"}}));
  // One partner: half of it, at ten places, and the row keeps no VAT of its own.
  int o = UlgaNaZleDlugiRyczalt::otworz(Data(2024, 7, 1), Data(2024, 7, 31), std::nullopt, std::nullopt, std::nullopt, kowalski, true);
  EXPECT_EQ(FieldGet("BRUTTO").liczbaLub(Liczba(0)), L("1000.00"));
  EXPECT_EQ(FieldGet("REJESTR").calkowitaLub(-1), 0);
  EXPECT_EQ(wiersze(o, true), (std::vector<WierszRejestru>{{1, "ZD 2", "1000.00", "0.00"}}));
  // Continuous numbering: July follows April's row.
  Host().ustawZmienna("TypNumeracji", Wartosc(1));
  EXPECT_EQ(wiersze(UlgaNaZleDlugiRyczalt::otworz(Data(2024, 7, 1), Data(2024, 7, 31), std::nullopt, std::nullopt, std::nullopt, 0, true), true),
            (std::vector<WierszRejestru>{{2, "ZD 2", "2000.00", "0.00"}}));
  // Whole dates across the year end: a range from December to the next
  // February still takes this year's December.
  dok("ZD 3", Data(2024, 12, 20), k85, "-300.00", {{"ZLY_DLUG", true}});
  Host().ustawZmienna("TypNumeracji", Wartosc(0));
  EXPECT_EQ(wiersze(UlgaNaZleDlugiRyczalt::otworz(Data(2024, 12, 1), Data(2025, 2, 28), std::nullopt, std::nullopt, std::nullopt, 0, true), true),
            (std::vector<WierszRejestru>{{1, "ZD 3", "0.00", "300.00"}}));
  EXPECT_TRUE(dialogi_.pokazane().empty());
}

struct Faktura {
  long nr;
  std::string numer;
  Data uregulowanie;
  bool operator==(const Faktura&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Faktura& f) { return o << "{" << f.nr << ", " << f.numer << ", " << f.uregulowanie.dtoc() << "}"; }

TEST_P(RejestryRoczne, FakturyMetodyKasowejZaplaconeWCzesciachPrzezKoniecRoku) {
  for (int rok : {2025, 2026}) {
    DaneRoczne::utworz(rok);
    rokFirmy(rok, {{"PKPIR", true}, {"KAS_PIT", true}});
  }
  Host().ustawOkres(2025, 12);
  OtworzObiektyFirmy();
  auto zaplata = [&](const char* numer, Data dataDok, Data d, const char* kwota, const char* skrot = "ALFA") {
    wpis("ZAPLATK", {{"NAZWA_SKR", skrot}, {"NUMER_DOK", numer}, {"DATA_DOK", dataDok}, {"DATA", d}, {"KWOTA", L(kwota)}}, dataDok.rok());
  };
  dok("F 1", Data(2025, 12, 5), 7, "1000.00", {{"KAS_PIT", true}});
  zaplata("F 1", Data(2025, 12, 5), Data(2025, 12, 20), "300.00");
  zaplata("F 1", Data(2025, 12, 5), Data(2026, 1, 15), "500.00");
  zaplata("F 1", Data(2025, 12, 5), Data(2026, 1, 2), "200.00");
  // A payment of another partner's document of that number does not count.
  zaplata("F 1", Data(2025, 12, 5), Data(2026, 3, 1), "1.00", "BETA");
  dok("F 2", Data(2025, 12, 10), 7, "500.00", {{"KAS_PIT", true}});
  dok("F 3", Data(2026, 1, 8), 8, "200.00", {{"KAS_PIT", true}}, "DZIENNIK");
  dok("F 4", Data(2025, 12, 11), 7, "90.00");                           // not by the cash method
  dok("Z 1", Data(2025, 12, 12), 10, "80.00", {{"KAS_PIT", true}});     // a purchase
  dok("ZD 1", Data(2025, 12, 13), 7, "-10.00", {{"KAS_PIT", true}, {"ZLY_DLUG", true}});
  dok("F 5", Data(2025, 12, 14), 7, "70.00", {{"KAS_PIT", true}}, "WPISY");

  auto rejestr = [&](Data od, Data doDnia, bool zWpisami) {
    const int o = EwidencjaFakturDokumentujacychPrzychodyRozliczaneMetodaKasowa::otworz(od, doDnia, std::nullopt, zWpisami, "", true);
    std::vector<Faktura> w;
    for (DbGoTop(); !Eof(); DbSkip())
      w.push_back({FieldGet("NR").calkowitaLub(0), AllTrim(FieldGet("NUMER_DOK").tekstLub("")), FieldGet("DATA_UN").dataLub()});
    ZamknijZbior(o);
    return w;
  };
  // Settled by its latest payment, in the next year; entered documents last.
  EXPECT_EQ(rejestr(Data(2025, 12, 1), Data(2026, 1, 31), true),
            (std::vector<Faktura>{{1, "F 1", Data(2026, 1, 15)}, {2, "F 2", Data()}, {3, "F 3", Data()}, {4, "F 5", Data()}}));
  EXPECT_EQ(rejestr(Data(2025, 12, 1), Data(2025, 12, 31), false), (std::vector<Faktura>{{1, "F 1", Data(2026, 1, 15)}, {2, "F 2", Data()}}));
  // A company keeping the lump-sum register lists its rates' revenue; one keeping neither, nothing.
  rokFirmy(2025, {{"PKPIR", false}, {"RYCZALT", true}});
  OtworzObiektyFirmy();
  // Any code but 0 and 5 is revenue there, and only a lump-sum rate's relief entry is left out.
  EXPECT_EQ(rejestr(Data(2025, 12, 1), Data(2025, 12, 31), false).size(), 4u);
  rokFirmy(2025, {{"RYCZALT", false}});
  OtworzObiektyFirmy();
  EXPECT_TRUE(rejestr(Data(2025, 12, 1), Data(2025, 12, 31), false).empty());
}

TEST_P(RejestryRoczne, NajemDwochWspolnikowISumy) {
  rokFirmy(2024, {{"PKPIR", true}});
  // Each partner's rental documents carry the partner's PESEL; the register takes them all.
  auto najem = [&](const char* numer, Data d, int typ, const char* brutto, const char* pesel, std::initializer_list<std::pair<const char*, Wartosc>> inne = {}) {
    dok(numer, d, typ == 1 ? 8 : 14, brutto, {{"NAJEM_TYP", typ}, {"PESEL", pesel}});
    if (inne.size()) {
      KontekstZbioru k;
      OTWORZZBIOR("DZIENNIK");
      UstawFiltrSQL("NUMER_DOK={1}", {Wartosc(numer)});
      DbGoTop();
      ASSERT_TRUE(RECLOCK());
      for (auto& [n, w] : inne) FieldPut(n, w);
      RECUNLOCK();
      DbCommit();
      ZamknijZbior();
    }
  };
  najem("N 1", Data(2024, 1, 10), 1, "3000.00", "80010100001");
  najem("N 2", Data(2024, 1, 12), 1, "2000.00", "80010100002");
  najem("K 1", Data(2024, 2, 5), 2, "500.00", "80010100001");
  najem("N 3", Data(2024, 3, 10), 1, "3000.00", "80010100001");
  najem("K 2", Data(2024, 3, 20), 2, "4000.00", "80010100002");
  dok("FV 9", Data(2024, 3, 21), 7, "999.00");  // no rental document
  najem("N 4", Data(2024, 5, 10), 1, "100.00", "80010100002");

  const int o = EwidencjaNajmu::otworz(Data(2024, 1, 1), Data(2024, 3, 31), std::nullopt, false, "", true);
  std::vector<std::string> numery;
  for (DbGoTop(); !Eof(); DbSkip()) numery.push_back(std::to_string(FieldGet("NR").calkowitaLub(0)) + " " + AllTrim(FieldGet("NUMER_DOK").tekstLub("")));
  ZamknijZbior(o);
  EXPECT_EQ(numery, (std::vector<std::string>{"1 N 1", "2 N 2", "3 K 1", "4 N 3", "5 K 2"}));

  auto s = EwidencjaNajmuSumy::przygotuj(3, -1, true);
  auto r = [](const std::array<Liczba, 3>& x) { return std::vector<std::string>{T(x[0]), T(x[1]), T(x[2])}; };
  EXPECT_EQ(r(s[0][0]), (std::vector<std::string>{"5000.00", "0.00", "5000.00"}));
  EXPECT_EQ(r(s[0][2]), (std::vector<std::string>{"3000.00", "4000.00", "-1000.00"}));
  EXPECT_EQ(r(s[1][2]), (std::vector<std::string>{"8000.00", "4500.00", "3500.00"}));
  // May lies after the month asked for.
  EXPECT_EQ(r(s[0][4]), (std::vector<std::string>{"0.00", "0.00", "0.00"}));

  // The window prints the tables it shows, all twelve rows.
  auto druki = std::make_shared<RejestrDrukow>();
  Druki::ustawSerwis(druki);
  auto okno = std::make_shared<EwidencjaNajmuSumy>();
  okno->init(3, -1, false);
  EXPECT_EQ(okno->aPrzegladarka[1]->aArray[3][3], Wartosc(L("3500.00")));
  okno->drukuj();
  ASSERT_EQ(druki->zadania.size(), 1u);
  EXPECT_EQ(druki->zadania[0].formularz, "DrukujSumyNajmu");
  EXPECT_EQ(druki->zadania[0].dane[2].tablica().size(), 12u);
  okno->destroy();
  Druki::ustawSerwis(nullptr);
}

TEST_P(RejestryRoczne, DochodRocznyZeSpisemZNatury) {
  rokFirmy(2024, {{"PKPIR", true}});
  dok("S 1", Data(2024, 1, 10), 7, "10000.00");
  dok("Z 1", Data(2024, 2, 3), 10, "3000.00");
  dok("U 1", Data(2024, 2, 5), 11, "200.00");
  dok("R 1", Data(2024, 3, 1), 14, "1500.00");
  dok("S 2", Data(2024, 5, 1), 7, "999.00");  // after April
  // Opening stock-taking 800, March's 1000, June's 1300 (records 1, 4 and 7).
  for (int r = 1; r <= 13; ++r) {
    const bool jest = r == 1 || r == 4 || r == 7;
    wpis("INWENT", {{"MIESIAC", r == 1 ? 1 : r - 1}, {"PIERWSZA", r == 1}, {"PODLEGA", jest},
                    {"WARTOSC", L(r == 1 ? "800.00" : r == 4 ? "1000.00" : r == 7 ? "1300.00" : "5.00")}});
  }
  DochodRocznyObliczenia o;
  const Wartosc t = o.przygotuj(Wartosc(4), Wartosc());
  ASSERT_EQ(t.tablica().size(), 11u);
  std::vector<std::string> kwoty;
  for (const auto& w : t.tablica()) kwoty.push_back(T(w[2].liczbaLub(Liczba(-1))));
  EXPECT_EQ(kwoty, (std::vector<std::string>{"10000.00", "800.00", "3000.00", "200.00", "1000.00", "1500.00", "0.00", "4500.00", "10000.00",
                                             "4500.00", "5500.00"}));
  EXPECT_EQ(t[6][1].tekstLub(""), "    plus kwota wydatków (kol.14)");
  EXPECT_EQ(t[11][1].tekstLub(""), "   DOCHÓD");
  EXPECT_EQ(o.nDochodOsiagniety, L("5500.00"));

  // Start and end of the tax year by the months read.
  struct {
    int miesiac;
    const char *start, *koniec;
  } przypadki[] = {{4, "800.00", "1000.00"}, {12, "800.00", "1300.00"}, {1, "800.00", "800.00"}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.miesiac);
    auto s = DochodRocznyObliczenia::inwentaryzacja(Host().katalogRoku(2024), p.miesiac);
    EXPECT_EQ(T(s[0]), p.start);
    EXPECT_EQ(T(s[1]), p.koniec);
  }
  // No counted stock-taking: the first row's value at both ends.
  {
    KontekstZbioru k;
    OTWORZZBIOR("INWENT");
    for (DbGoTop(); !Eof(); DbSkip()) {
      ASSERT_TRUE(RECLOCK());
      FieldPut("PODLEGA", false);
      RECUNLOCK();
    }
    DbCommit();
    ZamknijZbior();
  }
  auto s = DochodRocznyObliczenia::inwentaryzacja(Host().katalogRoku(2024), 12);
  EXPECT_EQ(T(s[0]), "800.00");
  EXPECT_EQ(T(s[1]), "800.00");

  // The window shows and prints the same eleven rows.
  auto druki = std::make_shared<RejestrDrukow>();
  Druki::ustawSerwis(druki);
  auto okno = std::make_shared<DochodRoczny>();
  ASSERT_TRUE(okno->init(4, Wartosc(), false));
  EXPECT_EQ(okno->oPrzegladarka->kolumny()[0]->tytul, "Wyliczenia dla kwietnia");
  okno->drukuj();
  ASSERT_EQ(druki->zadania.size(), 1u);
  EXPECT_EQ(druki->zadania[0].formularz, "DrukujDochodRoczny");
  ASSERT_EQ(druki->zadania[0].dane[1].tablica().size(), 11u);
  // Without counted stock-takings now: 10000 - (800 + 3000 + 200 - 800 + 1500).
  EXPECT_EQ(druki->zadania[0].dane[1][11][2].liczbaLub(Liczba(0)), L("5300.00"));
  okno->destroy();
  Druki::ustawSerwis(nullptr);
}

TEST_P(RejestryRoczne, DochodRocznyInnegoRokuWracaDoRokuKsiegowego) {
  rokFirmy(2024, {{"PKPIR", true}});
  DaneRoczne::utworz(2023);
  rokFirmy(2023, {{"PKPIR", true}});
  dok("S 23", Data(2023, 6, 1), 7, "700.00");
  dok("S 24", Data(2024, 2, 1), 7, "100.00");
  std::vector<int> lata;
  RejestracjaFunkcji f("WybierzTaFirme", "Test", [&](Argumenty) {
    lata.push_back(RokKsiegowy());
    OtworzObiektyFirmy();
    return Wartosc(true);
  });
  DochodRocznyObliczenia o(2023);
  o.przygotuj();
  EXPECT_EQ(o.nPrzychod, L("700.00"));
  EXPECT_EQ(lata, (std::vector<int>{2023, 2024}));
  EXPECT_EQ(RokKsiegowy(), 2024);
  EXPECT_EQ(Host().KatalogDanych(), Host().katalogRoku(2024));
  // The accounting year computes without switching.
  DochodRocznyObliczenia biezacy;
  biezacy.przygotuj(Wartosc(12), Wartosc());
  EXPECT_EQ(biezacy.nPrzychod, L("100.00"));
  EXPECT_EQ(lata.size(), 2u);
}

NA_TRZECH_MAGAZYNACH(RejestryRoczne);
}  // namespace

// The lump-sum revenue register built from the journal on both storages: a
// year at the rates of 2024 added up by hand, the partners' shares of rental
// revenue, the rental limit crossed in the middle of a month and the rows of
// one document merged again.
#include <gtest/gtest.h>

#include "ksiegi/registers/EwidencjaPrzychodow.h"
#include "ksiegi/registers/RegulyEwidencjiPrzychodow.h"
#include "platform/kartoteki/Kartoteki.h"
#include "platform/runtime/Bledy.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/StawkiRyczaltu.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;

// The codes of the 2024 rates (17, 15, 14, 12.5, 12, 10, 8.5, 5.5, 3, 2 %).
constexpr int k85 = 85, k3 = 30, k2 = 20, k55 = 55, k15 = 150, k125 = 125;

// One row of EP: its number, document, partner and the amounts asked for.
struct WierszEwidencjiPrzychodow {
  int nr;
  std::string numer;
  int wsp;
  std::map<std::string, Liczba> kwoty;
};

std::vector<WierszEwidencjiPrzychodow> wierszePrzychodow(int obszar, std::initializer_list<const char*> pola) {
  KontekstZbioru k;
  WybierzObszar(obszar);
  std::vector<WierszEwidencjiPrzychodow> w;
  for (DbGoTop(); !Eof(); DbSkip()) {
    WierszEwidencjiPrzychodow r{FieldGet("NR").calkowitaLub(0), AllTrim(FieldGet("NUMER_DOK").tekstLub("")), FieldGet("WSP_IDX").calkowitaLub(0), {}};
    for (const char* p : pola) r.kwoty[p] = FieldGet(p).liczbaLub(Liczba(0));
    w.push_back(std::move(r));
  }
  return w;
}

// The sum of a column over the register.
Liczba suma(int obszar, const char* pole) {
  KontekstZbioru k;
  WybierzObszar(obszar);
  Liczba s;
  for (DbGoTop(); !Eof(); DbSkip()) s += FieldGet(pole).liczbaLub(Liczba(0));
  return s;
}

class Ryczalt : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    rokFirmy(2024, {{"RYCZALT", true}});
    Host().ustawZmienna("TypNumeracji", Wartosc());
  }
  void TearDown() override {
    StawkiRyczaltu::ustawZrodlo(nullptr);
    FirmaTestowa::TearDown();
  }

  // A posted document of 2024 booked on its date.
  void dokument(const char* numer, const Data& d, int kod, const char* brutto,
                std::initializer_list<std::pair<const char*, Wartosc>> inne = {}, const char* tabela = "DZIENNIK") {
    std::vector<std::pair<const char*, Wartosc>> p = {{"UID", std::string("U-") + numer}, {"NUMER_DOK", numer},  {"DATA", d},
                                                      {"MIES_KS", d.miesiac()},          {"DZIEN", d.dzien()}, {"KSIEGA", kod},
                                                      {"BRUTTO", L(brutto)}};
    p.insert(p.end(), inne.begin(), inne.end());
    KontekstZbioru k;
    OTWORZZBIOR(tabela);
    ASSERT_TRUE(RECAPPEND());
    for (auto& [n, w] : p) FieldPut(n, w);
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }

  // A partner with the same share every month; gives the row's record number.
  long wspolnik(const char* nazwisko, const char* udzial, std::initializer_list<std::pair<const char*, Wartosc>> inne = {}) {
    KontekstZbioru k;
    OTWORZZBIOR("WSPOLNIK");
    EXPECT_TRUE(RECAPPEND());
    FieldPut("NAZWISKO", nazwisko);
    FieldPut("IMIE", "Jan");
    FieldPut("PESEL", std::string("8001010") + std::to_string(RecCount()));
    for (int m = 1; m <= 12; ++m) FieldPut((m < 10 ? "UDZIAL0" : "UDZIAL") + std::to_string(m), L(udzial));
    for (auto& [n, w] : inne) FieldPut(n, w);
    long r = RecNo();
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
    return r;
  }

  void kontoNajmu() {
    KontoKsiegowe k;
    k.konto = "NAJEM";
    k.nazwa = "Najem lokalu";
    k.ksiega = k85;
    k.najemTyp = 1;
    PlanKont::zapisz(k);
  }

  // The register's work area; `limit_` whether its build went above a rental limit.
  int otworz(const Data& od, const Data& d, long wspolnik = 0) {
    return EwidencjaPrzychodow::otworz(od, d, std::nullopt, std::nullopt, std::nullopt, wspolnik, true, nullptr, &limit_);
  }
  bool limit_ = false;
};

// A year at several rates; every amount below is worked out by hand from the documents.
TEST_P(Ryczalt, RokWieluStawekSumujeSieJakNaPapierze) {
  dokument("FV 1", Data(2024, 1, 10), k85, "1000.00");
  dokument("FV 2", Data(2024, 2, 5), k3, "2500.50", {{"ZDROW", L("50")}});
  dokument("FV 3", Data(2024, 3, 31), k2, "400.00");  // the tenth rate of the list
  // One document split over two rates.
  dokument("FV 4", Data(2024, 6, 1), k55, "500.00", {{"K_14", L("300")}, {"K_15", L("200")}});
  // A VAT sale: its revenue is the net amount.
  dokument("FV 5", Data(2024, 12, 30), k15, "1230.00", {{"REJESTR", 1}, {"NETTO22", L("1000")}, {"VAT22", L("230")}});
  dokument("FV 6", Data(2024, 3, 15), k85, "100.00");
  // Never revenue of the register: no rate, the excluded code, a bad-debt relief entry.
  dokument("KP 1", Data(2024, 4, 1), 0, "999.00");
  dokument("KP 2", Data(2024, 4, 2), 5, "999.00");
  dokument("ZD 1", Data(2024, 4, 3), k85, "-999.00", {{"ZLY_DLUG", true}});
  // An entered document counts only when asked for.
  dokument("FV 7", Data(2024, 5, 5), k85, "70.00", {}, "WPISY");

  int o = otworz(Data(), Data());
  auto w = wierszePrzychodow(o, {"K_13", "K_15", "K_16", "K_14", "K_8", "ZDROW_WSP", "BRUTTO"});
  ASSERT_EQ(w.size(), 6u);
  std::vector<std::string> numery;
  for (auto& r : w) numery.push_back(r.numer + "=" + std::to_string(r.nr));
  EXPECT_EQ(numery, (std::vector<std::string>{"FV 1=1", "FV 2=2", "FV 6=3", "FV 3=4", "FV 4=5", "FV 5=6"}));
  EXPECT_EQ(w[3].kwoty["K_16"], L("400"));
  EXPECT_EQ(w[3].kwoty["ZDROW_WSP"], L("0"));
  EXPECT_EQ(w[1].kwoty["ZDROW_WSP"], L("50"));
  EXPECT_EQ(w[4].kwoty["K_14"], L("300"));
  EXPECT_EQ(w[4].kwoty["K_15"], L("200"));
  EXPECT_EQ(suma(o, "K_13_WSP"), L("1100"));
  EXPECT_EQ(suma(o, "K_15_WSP"), L("2700.50"));
  EXPECT_EQ(suma(o, "K_16_WSP"), L("400"));
  EXPECT_EQ(suma(o, "K_14_WSP"), L("300"));
  EXPECT_EQ(suma(o, "K_8_WSP"), L("1000"));
  EXPECT_EQ(suma(o, "BRUTTO"), L("5500.50"));
  ZamknijZbior(o);
  EXPECT_EQ(EwidencjaPrzychodow::przychodZaOkres(Data(2024, 1, 1), Data(2024, 12, 31), 0, true, true, true), L("5500.50"));

  // Ten to twenty March holds one document, not the whole month.
  o = otworz(Data(2024, 3, 10), Data(2024, 3, 20));
  w = wierszePrzychodow(o, {"K_13"});
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0].numer, "FV 6");
  ZamknijZbior(o);

  o = EwidencjaPrzychodow::otworz(Data(2024, 5, 1), Data(2024, 5, 31), std::nullopt, true, std::nullopt, 0, true);
  w = wierszePrzychodow(o, {"K_13"});
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0].numer, "FV 7");
  ZamknijZbior(o);
}

// A range across the year end takes December and January, each from its own year's journal.
TEST_P(Ryczalt, ZakresPrzezKoniecRoku) {
  wpis("DZIENNIK", {{"UID", "U-GR"}, {"NUMER_DOK", "FV 12/2023"}, {"MIES_KS", 12}, {"DZIEN", 20}, {"DATA", Data(2023, 12, 20)},
                    {"KSIEGA", k85}, {"BRUTTO", L("10")}}, 2023);
  wpis("DZIENNIK", {{"UID", "U-LI"}, {"NUMER_DOK", "FV 11/2023"}, {"MIES_KS", 11}, {"DZIEN", 20}, {"DATA", Data(2023, 11, 20)},
                    {"KSIEGA", k85}, {"BRUTTO", L("10")}}, 2023);
  dokument("FV 1/2024", Data(2024, 1, 3), k85, "20.00");
  dokument("FV 2/2024", Data(2024, 2, 3), k85, "20.00");
  int o = otworz(Data(2023, 12, 1), Data(2024, 1, 31));
  auto w = wierszePrzychodow(o, {});
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0].numer, "FV 12/2023");
  EXPECT_EQ(w[1].numer, "FV 1/2024");
  ZamknijZbior(o);
}

TEST_P(Ryczalt, NumeracjaCiaglaZaczynaPoWczesniejszychMiesiacach) {
  dokument("FV 1", Data(2024, 1, 10), k85, "1.00");
  dokument("FV 2", Data(2024, 2, 10), k85, "1.00");
  dokument("FV 3", Data(2024, 3, 10), k85, "1.00");
  Host().ustawZmienna("TypNumeracji", 1);
  int o = otworz(Data(2024, 3, 1), Data(2024, 3, 31));
  EXPECT_EQ(wierszePrzychodow(o, {})[0].nr, 3);
  ZamknijZbior(o);
  Host().ustawZmienna("TypNumeracji", 2);
  Host().ustawZmienna("NumeracjaMiesiaca", Wartosc::tablica({0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  o = otworz(Data(2024, 3, 1), Data(2024, 3, 31));
  EXPECT_EQ(wierszePrzychodow(o, {})[0].nr, 40);
  ZamknijZbior(o);
}

// Rental revenue goes to the partners by their shares; a cooperating person
// is no partner. The rows of the document are merged again in the whole
// register, and stay one per partner in a partner's own.
TEST_P(Ryczalt, UdzialyWspolnikowWNajmie) {
  kontoNajmu();
  wspolnik("Kowalski", "60");
  const long nowak = wspolnik("Nowak", "40");
  wspolnik("Kowalska", "100", {{"KOD_T_UB", "051100"}});
  dokument("NAJ 1", Data(2024, 3, 5), k85, "1000.00", {{"KONTO", "NAJEM"}, {"ZDROW", L("10")}});

  int o = otworz(Data(2024, 3, 1), Data(2024, 3, 31));
  EXPECT_EQ(EwidencjaPrzychodow::przeczytajWspolnikow().size(), 2u);
  auto w = wierszePrzychodow(o, {"K_13", "K_13_WSP", "BRUTTO", "ZDROW", "ZDROW_WSP"});
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0].wsp, 1);
  EXPECT_EQ(w[0].kwoty["K_13"], L("1000"));
  EXPECT_EQ(w[0].kwoty["K_13_WSP"], L("1000"));
  EXPECT_EQ(w[0].kwoty["BRUTTO"], L("1000"));
  EXPECT_EQ(w[0].kwoty["ZDROW"], L("10"));
  EXPECT_EQ(w[0].kwoty["ZDROW_WSP"], L("10"));
  ZamknijZbior(o);

  o = otworz(Data(2024, 3, 1), Data(2024, 3, 31), nowak);
  w = wierszePrzychodow(o, {"K_13", "K_13_WSP", "BRUTTO", "ZDROW", "ZDROW_WSP", "REJESTR"});
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0].wsp, 2);
  // A part of the document keeps only its share.
  EXPECT_EQ(w[0].kwoty["K_13"], L("0"));
  EXPECT_EQ(w[0].kwoty["K_13_WSP"], L("400"));
  EXPECT_EQ(w[0].kwoty["BRUTTO"], L("400"));
  EXPECT_EQ(w[0].kwoty["ZDROW"], L("0"));
  EXPECT_EQ(w[0].kwoty["ZDROW_WSP"], L("4"));
  ZamknijZbior(o);
  EXPECT_EQ(EwidencjaPrzychodow::przychodZaOkres(Data(2024, 3, 1), Data(2024, 3, 31), nowak, true, true, true), L("400"));
}

class LimitNajmu : public Ryczalt {
 protected:
  void SetUp() override {
    Ryczalt::SetUp();
    rokFirmy(2024, {{"RYCZALT", true}});
    kontoNajmu();
    // A sole partner carries the whole business whatever the table's share.
    wspolnik("Kowalski", "60");
    dokument("NAJ 1", Data(2024, 1, 15), k85, "60000.00", {{"KONTO", "NAJEM"}});
    dokument("NAJ 2", Data(2024, 2, 15), k85, "30000.00", {{"KONTO", "NAJEM"}});
    dokument("NAJ 3", Data(2024, 3, 15), k85, "20000.00", {{"KONTO", "NAJEM"}});
    dokument("NAJ 4", Data(2024, 3, 25), k85, "5000.00", {{"KONTO", "NAJEM"}});
  }
};

// 90 000 zł before March: the document of 15 March crosses the 100 000 zł
// limit halfway and is split, the one of 25 March lies wholly above it.
TEST_P(LimitNajmu, PrzekroczenieWPolowieMiesiaca) {
  int o = otworz(Data(2024, 3, 1), Data(2024, 3, 31));
  EXPECT_TRUE(limit_);
  auto w = wierszePrzychodow(o, {"K_13", "K_13_WSP", "K_10", "K_10_WSP", "BRUTTO", "KSIEGA"});
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0].numer, "NAJ 3");
  EXPECT_EQ(w[0].nr, 1);
  EXPECT_EQ(w[0].kwoty["K_13"], L("10000"));
  EXPECT_EQ(w[0].kwoty["K_13_WSP"], L("10000"));
  EXPECT_EQ(w[0].kwoty["K_10"], L("10000"));
  EXPECT_EQ(w[0].kwoty["K_10_WSP"], L("10000"));
  EXPECT_EQ(w[0].kwoty["BRUTTO"], L("20000"));
  EXPECT_EQ(w[0].kwoty["KSIEGA"], L("85"));
  EXPECT_EQ(w[1].numer, "NAJ 4");
  EXPECT_EQ(w[1].kwoty["K_13_WSP"], L("0"));
  EXPECT_EQ(w[1].kwoty["K_10_WSP"], L("5000"));
  EXPECT_EQ(w[1].kwoty["KSIEGA"], L("125"));
  ZamknijZbior(o);

  // February alone stays within the limit; the flag goes back.
  o = otworz(Data(2024, 2, 1), Data(2024, 2, 29));
  EXPECT_FALSE(limit_);
  EXPECT_EQ(suma(o, "K_13_WSP"), L("30000"));
  ZamknijZbior(o);
}

// The old switch of the limit, still stored off in a company's file, no
// longer keeps rental above the limit at 8.5 %: the act gives no choice.
TEST_P(LimitNajmu, LimitBezWzgleduNaDawneUstawienie) {
  rokFirmy(2024, {{"EP_LIMNAJ", false}});
  int o = otworz(Data(2024, 3, 1), Data(2024, 3, 31));
  EXPECT_TRUE(limit_);
  EXPECT_EQ(suma(o, "K_13_WSP"), L("10000"));
  EXPECT_EQ(suma(o, "K_10_WSP"), L("15000"));
  ZamknijZbior(o);
}

// Without 12.5 % in the year's list the limit cannot move revenue: the
// user is told once per build, and the rows keep their rate.
TEST_P(LimitNajmu, BrakStawkiPonadLimitZglaszanyRaz) {
  struct Bez125 : ZrodloStawekRyczaltu {
    std::vector<Liczba> stawki(int) override { return {L("17"), L("15"), L("8.5")}; }
  };
  StawkiRyczaltu::ustawZrodlo(std::make_shared<Bez125>());
  DialogiSkryptowe d;
  int o = otworz(Data(2024, 3, 1), Data(2024, 3, 31));
  EXPECT_EQ(d.teksty(), std::vector<std::string>{
                            "Przekroczony został limit opodatkowania stawką ryczałtu 8.5%.\r\n\r\nNie odnaleziono stawki ryczałtu 12.5% wśród "
                            "stawek ryczałtu roku 2024.\r\n\r\nPrzychód z najmu ponad limit pozostaje w stawce 8,5%, choć ustawa opodatkowuje "
                            "go stawką 12,5% (art. 12 ust. 1 pkt 3 lit. a ustawy o zryczałtowanym podatku dochodowym). Uzupełnij stawki "
                            "ryczałtu roku w pliku stawki_ryczaltu.csv programu."});
  EXPECT_TRUE(limit_);
  // 8.5 % is the third position of that list: K_9.
  EXPECT_EQ(suma(o, "K_9_WSP"), L("25000"));
  ZamknijZbior(o);
}

// Two partners of one rental document, one of whom passes the own limit:
// the merged row carries both rates, each the total of its partners' shares.
TEST_P(Ryczalt, ScalenieWierszyJednegoDokumentuPoLimicie) {
  rokFirmy(2024, {{"RYCZALT", true}});
  kontoNajmu();
  wspolnik("Kowalski", "50", {{"LIMIT_N", L("10000")}});
  wspolnik("Nowak", "50");
  dokument("NAJ 1", Data(2024, 3, 5), k85, "30000.00", {{"KONTO", "NAJEM"}});
  dokument("FV 1", Data(2024, 3, 6), k85, "100.00");
  int o = otworz(Data(2024, 3, 1), Data(2024, 3, 31));
  auto w = wierszePrzychodow(o, {"K_13", "K_13_WSP", "K_10", "K_10_WSP", "BRUTTO", "KSIEGA"});
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0].numer, "NAJ 1");
  EXPECT_EQ(w[0].kwoty["K_13_WSP"], L("25000"));
  EXPECT_EQ(w[0].kwoty["K_13"], L("25000"));
  EXPECT_EQ(w[0].kwoty["K_10_WSP"], L("5000"));
  EXPECT_EQ(w[0].kwoty["K_10"], L("5000"));
  EXPECT_EQ(w[0].kwoty["BRUTTO"], L("30000"));
  EXPECT_EQ(w[0].kwoty["KSIEGA"], L("85"));
  EXPECT_EQ(w[1].numer, "FV 1");
  EXPECT_EQ(w[1].nr, 2);
  EXPECT_EQ(w[1].kwoty["K_13"], L("100"));
  ZamknijZbior(o);
}

// Revenue above the limit changes its rate, not what the health insurance
// counts: the split row and the moved row keep their share of ZDROW, and the
// period's health-insurance revenue is those shares, not the rate columns.
TEST_P(Ryczalt, LimitNajmuZachowujeUdzialZdrowotny) {
  rokFirmy(2024, {{"RYCZALT", true}});
  kontoNajmu();
  wspolnik("Kowalski", "100", {{"LIMIT_N", L("10000")}});
  dokument("NAJ 1", Data(2024, 3, 5), k85, "30000.00", {{"KONTO", "NAJEM"}, {"ZDROW", L("300")}});
  dokument("NAJ 2", Data(2024, 3, 6), k85, "2000.00", {{"KONTO", "NAJEM"}, {"ZDROW", L("40")}});
  int o = otworz(Data(2024, 3, 1), Data(2024, 3, 31));
  EXPECT_TRUE(limit_);
  auto w = wierszePrzychodow(o, {"K_13_WSP", "K_10_WSP", "ZDROW_WSP", "KSIEGA"});
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0].numer, "NAJ 1");
  EXPECT_EQ(w[0].kwoty["K_13_WSP"], L("10000"));
  EXPECT_EQ(w[0].kwoty["K_10_WSP"], L("20000"));
  EXPECT_EQ(w[0].kwoty["ZDROW_WSP"], L("300"));
  EXPECT_EQ(w[1].numer, "NAJ 2");
  EXPECT_EQ(w[1].kwoty["KSIEGA"], L("125"));
  EXPECT_EQ(w[1].kwoty["K_10_WSP"], L("2000"));
  EXPECT_EQ(w[1].kwoty["ZDROW_WSP"], L("40"));
  ZamknijZbior(o);
  EXPECT_EQ(EwidencjaPrzychodow::przychodZaOkres(Data(2024, 3, 1), Data(2024, 3, 31), 0, true, false, true), L("340"));
}

// Rental revenue above the limit goes to 12.5 % (art. 12 ust. 1 pkt 3 lit. a
// ustawy o zryczałtowanym podatku dochodowym); revenue of the same document at
// another rate is no rental revenue at 8.5 % and stays. Kowalski's own limit
// is 10 000 zł:
//   NAJ 1 (code 8.5 %): 25 000 at 8.5 % and 5 000 at 15 %: 10 000 within the
//     limit, 15 000 above it at 12.5 %, the 5 000 at 15 % stays; BRUTTO 30 000;
//   NAJ 2 (code 15 %): its 4 000 at 8.5 % lies wholly above and goes to
//     12.5 %, its 1 000 at 15 % stays.
// Revenue of March 35 000: 10 000 at 8.5 %, 19 000 at 12.5 %, 6 000 at 15 %.
TEST_P(Ryczalt, LimitNajmuPrzenosiTylkoPrzychodZNajmu) {
  rokFirmy(2024, {{"RYCZALT", true}});
  kontoNajmu();
  wspolnik("Kowalski", "100", {{"LIMIT_N", L("10000")}});
  dokument("NAJ 1", Data(2024, 3, 5), k85, "30000.00", {{"KONTO", "NAJEM"}, {"K_13", L("25000")}, {"K_8", L("5000")}});
  dokument("NAJ 2", Data(2024, 3, 6), k15, "5000.00", {{"KONTO", "NAJEM"}, {"K_13", L("4000")}, {"K_8", L("1000")}});
  int o = otworz(Data(2024, 3, 1), Data(2024, 3, 31));
  EXPECT_TRUE(limit_);
  const auto w = wierszePrzychodow(o, {"KSIEGA", "K_13", "K_13_WSP", "K_10", "K_10_WSP", "K_8", "K_8_WSP", "BRUTTO"});
  struct Oczekiwany {
    const char* numer;
    int ksiega;
    const char *s85, *s125, *s15, *brutto;
  };
  const Oczekiwany oczekiwane[] = {{"NAJ 1", k85, "10000", "15000", "5000", "30000"}, {"NAJ 2", k125, "0", "4000", "1000", "5000"}};
  ASSERT_EQ(w.size(), std::size(oczekiwane));
  for (size_t i = 0; i < w.size(); ++i) {
    const Oczekiwany& x = oczekiwane[i];
    auto k = w[i].kwoty;
    EXPECT_EQ(w[i].numer, x.numer);
    EXPECT_EQ(k["KSIEGA"], Liczba(x.ksiega)) << x.numer;
    for (const auto& [pole, kwota] : {std::pair{"K_13", x.s85}, {"K_10", x.s125}, {"K_8", x.s15}}) {
      EXPECT_EQ(k[pole], L(kwota)) << x.numer << " " << pole;
      EXPECT_EQ(k[std::string(pole) + "_WSP"], L(kwota)) << x.numer << " " << pole << "_WSP";
    }
    EXPECT_EQ(k["BRUTTO"], L(x.brutto)) << x.numer;
  }
  ZamknijZbior(o);
  EXPECT_EQ(EwidencjaPrzychodow::przychodZaOkres(Data(2024, 3, 1), Data(2024, 3, 31), 0, true, true, true), L("35000"));
}

// Under the cash method a rental document's payment makes one row of the
// whole business; each partner's revenue is the share of it (art. 8 ust. 2),
// counted against the partner's own limit (art. 12 ust. 1 pkt 3 lit. a).
// Two partners of 50 %, each with a limit of 10 000 zł, a rental document
// of 40 000 zł paid 30 000 on 5 February and 10 000 on 5 March 2025:
//   February: each 15 000: 10 000 within, 5 000 above → the row 20 000 at
//     8.5 % and 10 000 at 12.5 %, BRUTTO 30 000;
//   March: each 5 000, wholly above → the row 10 000 at 12.5 %, BRUTTO 10 000.
TEST_P(Ryczalt, MetodaKasowaNajemCalejFirmyWedlugUdzialow) {
  DaneRoczne::utworz(2025);
  Host().ustawOkres(2025, 3);
  rokFirmy(2025, {{"RYCZALT", true}, {"KAS_PIT", true}});
  kontoNajmu();
  wspolnik("Kowalski", "50", {{"LIMIT_N", L("10000")}});
  wspolnik("Nowak", "50", {{"LIMIT_N", L("10000")}});
  dokument("NAJ 1", Data(2025, 1, 10), k85, "40000.00", {{"KONTO", "NAJEM"}, {"KAS_PIT", true}, {"NAZWA_SKR", "NAJEMCA"}});
  for (const auto& [d, kwota] : {std::pair{Data(2025, 2, 5), "30000"}, {Data(2025, 3, 5), "10000"}})
    wpis("ZAPLATK", {{"NAZWA_SKR", "NAJEMCA"}, {"NUMER_DOK", "NAJ 1"}, {"DATA_DOK", Data(2025, 1, 10)}, {"DATA", d}, {"KWOTA", L(kwota)}});
  struct Przypadek {
    int miesiac;
    int ksiega;
    const char *s85, *s125, *brutto;
  };
  const Przypadek przypadki[] = {{2, k85, "20000", "10000", "30000"}, {3, k125, "0", "10000", "10000"}};
  for (const auto& p : przypadki) {
    int o = otworz(Data(2025, p.miesiac, 1), Data::ostatniDzienMiesiaca(2025, p.miesiac));
    EXPECT_TRUE(limit_) << p.miesiac;
    auto w = wierszePrzychodow(o, {"KSIEGA", "K_13", "K_13_WSP", "K_10", "K_10_WSP", "BRUTTO"});
    ASSERT_EQ(w.size(), 1u) << p.miesiac;
    auto& k = w[0].kwoty;
    EXPECT_EQ(w[0].wsp, 0) << p.miesiac;
    EXPECT_EQ(k["KSIEGA"], Liczba(p.ksiega)) << p.miesiac;
    EXPECT_EQ(k["K_13_WSP"], L(p.s85)) << p.miesiac;
    EXPECT_EQ(k["K_10_WSP"], L(p.s125)) << p.miesiac;
    EXPECT_EQ(k["K_13"], L(p.s85)) << p.miesiac;
    EXPECT_EQ(k["K_10"], L(p.s125)) << p.miesiac;
    EXPECT_EQ(k["BRUTTO"], L(p.brutto)) << p.miesiac;
    ZamknijZbior(o);
  }
}

// A sale with part of its VAT not deducted and a cap on the deduction: the
// row's deduction is worked out from what the document holds, the cap and
// the VAT period among it, though a row keeps neither. 50 % of 230 would
// be 115; the cap of 50 leaves 180 undeducted.
TEST_P(Ryczalt, OdliczenieVatWierszaZLimitemZDokumentu) {
  dokument("FV 1", Data(2024, 4, 10), k85, "1230.00",
           {{"REJESTR", 1}, {"NETTO22", L("1000")}, {"VAT22", L("230")}, {"BEZODL_P", L("50")}, {"MAXODL", L("50")}, {"MIES_VAT", 4}});
  int o = otworz(Data(2024, 4, 1), Data(2024, 4, 30));
  auto w = wierszePrzychodow(o, {"NETTO22", "VAT22", "BEZODL", "VAT_BEZODL", "K_13_WSP", "BRUTTO"});
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0].kwoty["NETTO22"], L("1000"));
  EXPECT_EQ(w[0].kwoty["VAT22"], L("50"));
  EXPECT_EQ(w[0].kwoty["BEZODL"], L("180"));
  EXPECT_EQ(w[0].kwoty["VAT_BEZODL"], L("180"));
  EXPECT_EQ(w[0].kwoty["K_13_WSP"], L("1000"));
  EXPECT_EQ(w[0].kwoty["BRUTTO"], L("1000"));
  ZamknijZbior(o);
}

// Values of more rates than EP has columns are refused before the row
// changes: no rate goes into another's column or into the health insurance,
// whether the values come from code or by name.
TEST_P(Ryczalt, WiecejStawekNizKolumnOdmowaBezZapisu) {
  dokument("FV 1", Data(2024, 1, 10), k85, "1000.00", {{"ZDROW", L("20")}});
  int o = otworz(Data(), Data());
  WybierzObszar(o);
  DbGoTop();
  const std::string komunikat =
      "Lista stawek ryczałtu ma 11 pozycji, a ewidencja przychodów ma kolumny tylko dla 10 stawek.";
  auto bezZmian = [&] {
    EXPECT_EQ(FieldGet("K_13_WSP").liczbaLub(Liczba(0)), L("1000"));
    EXPECT_EQ(FieldGet("K_16_WSP").liczbaLub(Liczba(0)), L("0"));
    EXPECT_EQ(FieldGet("ZDROW_WSP").liczbaLub(Liczba(0)), L("20"));
    EXPECT_EQ(FieldGet("BRUTTO").liczbaLub(Liczba(0)), L("1000"));
  };
  Przydzial a(11);
  for (auto& x : a.stawki) x = L("1");
  a.zdrowotna = L("7");
  try {
    EwidencjaPrzychodow::wartoscKsiegowa(a, L("11"), L("11"));
    ADD_FAILURE() << "jedenaście stawek przyjęte";
  } catch (const BladUzytkownika& b) {
    EXPECT_EQ(b.what(), komunikat);
  }
  bezZmian();
  // By name the last value is the health insurance: twelve values are eleven rates.
  try {
    ObliczTekst("EwidencjaPrzychodow():wartoscKsiegowa({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 7}, 11, 11)");
    ADD_FAILURE() << "jedenaście stawek przyjęte";
  } catch (const BladWykonania& b) {
    EXPECT_NE(std::string(b.what()).find(komunikat), std::string::npos) << b.what();
  }
  bezZmian();
  // Ten rates fit: the tenth goes to K_16 and the last value to ZDROW_WSP.
  ObliczTekst("EwidencjaPrzychodow():wartoscKsiegowa({0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 7}, 3, 3)");
  EXPECT_EQ(FieldGet("K_16_WSP").liczbaLub(Liczba(0)), L("3"));
  EXPECT_EQ(FieldGet("K_13_WSP").liczbaLub(Liczba(0)), L("0"));
  EXPECT_EQ(FieldGet("ZDROW_WSP").liczbaLub(Liczba(0)), L("7"));
  ZamknijZbior(o);
}

// The build's rules over typed values, with no company: figures worked by
// hand from the act (ustawa z dnia 20 listopada 1998 r. o zryczałtowanym
// podatku dochodowym): art. 12 ust. 1 (revenue at its own rate), art. 12
// ust. 1 pkt 3 lit. a (rental revenue at 8.5 % up to 100 000 zł a year and
// 12.5 % above it).
namespace reguly_ewidencji_przychodow_test {
namespace R = RegulyEwidencjiPrzychodow;

// The rates of 17, 15, 12.5, 8.5, 5.5, 3 and 2 % with their codes.
const std::vector<int> kKody = {170, 150, 125, 85, 55, 30, 20};
std::vector<Liczba> stawki() { return {L("17"), L("15"), L("12.5"), L("8.5"), L("5.5"), L("3"), L("2")}; }
constexpr int kPozycjaNajmu = 4, kPozycjaPonad = 3;

TEST(RegulyEwidencjiPrzychodow, StawkaPrzychoduDokumentu) {
  struct Przypadek {
    const char* opis;
    int kod;
    bool ryczalt, najemPrywatny;
    int pozycjaNajmu;
    bool przychod;
    int pozycja;
  };
  const Przypadek przypadki[] = {
      {"8,5 % w kolumnie swojej stawki", 85, true, false, kPozycjaNajmu, true, 4},
      {"17 % w pierwszej", 170, true, false, kPozycjaNajmu, true, 1},
      {"kod pomijany", 5, true, false, kPozycjaNajmu, false, 0},
      {"bez stawki", 0, true, false, kPozycjaNajmu, false, 0},
      {"kod spoza listy firmy: przychód bez kolumny", 140, true, false, kPozycjaNajmu, true, 0},
      {"najem prywatny: każdy wpis po 8,5 %", 0, false, true, kPozycjaNajmu, true, 4},
      {"najem prywatny bez 8,5 % na liście", 170, false, true, 0, true, 0},
      {"ani ryczałt, ani najem prywatny", 85, false, false, kPozycjaNajmu, false, 0},
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(R::przychodEwidencji(p.kod, p.ryczalt, p.najemPrywatny), p.przychod) << p.opis;
    if (p.przychod) {
      EXPECT_EQ(R::pozycjaPrzychodu(p.kod, p.najemPrywatny, kKody, p.pozycjaNajmu), p.pozycja) << p.opis;
    }
  }
}

TEST(RegulyEwidencjiPrzychodow, WpisEwidencji) {
  struct Przypadek {
    const char* opis;
    R::WpisDziennika wpis;
    R::ZasadyWpisow zasady;
    bool wpisEwidencji;
  };
  const R::ZasadyWpisow ryczalt{.ryczalt = true, .numerEwidencji = Ewidencje::Wszystkie};
  const R::ZasadyWpisow drugaEwidencja{.ryczalt = true, .numerEwidencji = 2};
  const R::ZasadyWpisow zFakturamiDoParagonow{.ryczalt = true, .fakturyDoParagonow = true, .numerEwidencji = Ewidencje::Wszystkie};
  const R::ZasadyWpisow najemPrywatny{.najemPrywatny = true, .numerEwidencji = Ewidencje::Wszystkie};
  const Przypadek przypadki[] = {
      {"przychód po 8,5 %", {85, 1, "", Data(2024, 3, 1), false}, ryczalt, true},
      {"bez stawki", {0, 1, "", Data(2024, 3, 1), false}, ryczalt, false},
      {"kod pomijany", {5, 1, "", Data(2024, 3, 1), false}, ryczalt, false},
      {"wpis ulgi na złe długi", {85, 1, "", Data(2024, 3, 1), true}, ryczalt, false},
      {"innej ewidencji", {85, 1, "", Data(2024, 3, 1), false}, drugaEwidencja, false},
      {"ewidencji wybranej", {85, 2, "", Data(2024, 3, 1), false}, drugaEwidencja, true},
      // an invoice to a receipt repeats the receipt's revenue from 1 October 2020
      {"FP z 1.10.2020", {85, 1, "FP", Data(2020, 10, 1), false}, ryczalt, false},
      {"FP z 30.09.2020", {85, 1, "FP", Data(2020, 9, 30), false}, ryczalt, true},
      {"FP, gdy firma je księguje", {85, 1, "FP", Data(2024, 3, 1), false}, zFakturamiDoParagonow, true},
      {"inne oznaczenie", {85, 1, "SP", Data(2024, 3, 1), false}, ryczalt, true},
      {"najem prywatny bez stawki", {0, 1, "", Data(2024, 3, 1), false}, najemPrywatny, true},
  };
  for (const auto& p : przypadki) EXPECT_EQ(R::wpisEwidencji(p.wpis, p.zasady), p.wpisEwidencji) << p.opis;
}

// The rows of one entry: rental revenue and a partner's register by the
// partners' shares on the document's day (art. 8 ust. 2); A 60 % and B 40 %
// in March, both 50 % from 15 March.
TEST(RegulyEwidencjiPrzychodow, UdzialyWierszy) {
  std::vector<WspolnikEwidencji> wspolnicy(2);
  wspolnicy[0].rekord = 3;
  wspolnicy[0].udzialy.fill(L("60"));
  wspolnicy[1].rekord = 5;
  wspolnicy[1].udzialy.fill(L("40"));
  for (auto& w : wspolnicy) w.zmiany[2] = "15:50";
  using U = std::vector<std::pair<int, Liczba>>;
  struct Przypadek {
    const char* opis;
    bool najem;
    long rekord;
    Data dzien;
    U wiersze;
  };
  const Przypadek przypadki[] = {
      {"przychód całej firmy", false, 0, Data(2024, 3, 10), {{0, L("100")}}},
      {"najem całej firmy", true, 0, Data(2024, 3, 10), {{1, L("60")}, {2, L("40")}}},
      {"najem od dnia zmiany udziałów", true, 0, Data(2024, 3, 15), {{1, L("50")}, {2, L("50")}}},
      {"ewidencja wspólnika B", false, 5, Data(2024, 3, 10), {{2, L("40")}}},
      {"najem w ewidencji wspólnika B", true, 5, Data(2024, 3, 20), {{2, L("50")}}},
      {"wspólnika spoza kartoteki", false, 9, Data(2024, 3, 10), {}},
  };
  std::vector<R::UdzialWiersza> wynik = {{7, L("1")}};
  for (const auto& p : przypadki) {
    R::udzialyWierszy(p.najem, p.rekord, wspolnicy, p.dzien, p.dzien.miesiac(), wynik);
    U w;
    for (const auto& u : wynik) w.emplace_back(u.wspolnik, u.udzial);
    EXPECT_EQ(w, p.wiersze) << p.opis;
  }
}

// Each partner's revenue is their share of the business's (art. 8 ust. 2).
TEST(RegulyEwidencjiPrzychodow, UdzialWspolnikaWDokumencie) {
  struct Przypadek {
    const char* udzial;
    std::vector<const char*> kwoty;
    const char* zdrowotna;
    std::vector<const char*> stawki;
    const char *zdrowotnaUdzialu, *razem;
  };
  const Przypadek przypadki[] = {
      {"100", {"1000", "0", "250.55"}, "20", {"1000", "0", "250.55"}, "20", "1250.55"},
      {"60", {"1000", "0", "250.55"}, "20", {"600", "0", "150.33"}, "12", "750.33"},
      // a third at ten places: the grosz is rounded only where the register shows it
      {"33.33", {"100"}, "0", {"33.33"}, "0", "33.33"},
      {"33.333", {"100.01"}, "1", {"33.3363333"}, "0.33333", "33.3363333"},
      {"0", {"500"}, "5", {"0"}, "0", "0"},
  };
  for (const auto& p : przypadki) {
    std::vector<Liczba> kwoty;
    for (const char* k : p.kwoty) kwoty.push_back(L(k));
    Przydzial a(7);
    const Liczba razem = R::udzialWDokumencie(kwoty, L(p.zdrowotna), L(p.udzial), a);
    ASSERT_EQ(a.stawki.size(), p.stawki.size()) << p.udzial;
    for (size_t i = 0; i < p.stawki.size(); ++i) EXPECT_EQ(a.stawki[i], L(p.stawki[i])) << p.udzial << " % pozycji " << i + 1;
    EXPECT_EQ(a.zdrowotna, L(p.zdrowotnaUdzialu)) << p.udzial;
    EXPECT_EQ(razem, L(p.razem)) << p.udzial;
  }
}

TEST(RegulyEwidencjiPrzychodow, OkresDatyPrzychodu) {
  using O = R::Okres;
  struct Przypadek {
    Data przychod, od, doDnia;
    bool najem;
    O okres;
  };
  const Data od(2024, 3, 10), doDnia(2024, 3, 20);
  const Przypadek przypadki[] = {
      {Data(2024, 3, 10), od, doDnia, false, O::WZakresie},
      {Data(2024, 3, 20), od, doDnia, false, O::WZakresie},
      // days of the range's month outside it are not the range's
      {Data(2024, 3, 9), od, doDnia, false, O::Poza},
      {Data(2024, 3, 21), od, doDnia, true, O::Poza},
      // rental revenue earlier in the year counts towards the year's limit
      {Data(2024, 1, 5), od, doDnia, true, O::DoLimitu},
      {Data(2023, 12, 31), od, doDnia, true, O::Poza},
      {Data(), od, doDnia, true, O::Poza},
      // a range across the year end takes both years' months
      {Data(2023, 12, 15), Data(2023, 12, 1), Data(2024, 1, 31), false, O::WZakresie},
      {Data(2024, 1, 31), Data(2023, 12, 1), Data(2024, 1, 31), false, O::WZakresie},
      {Data(2023, 11, 30), Data(2023, 12, 1), Data(2024, 1, 31), true, O::DoLimitu},
  };
  for (const auto& p : przypadki)
    EXPECT_EQ(R::okresPrzychodu(p.przychod, p.od, p.doDnia, p.najem), p.okres) << p.przychod.iso() << " w " << p.od.iso();
}

WspolnikEwidencji wspolnik(const char* pesel, const char* limit = "100000", const char* limitPrywatny = "100000", bool dwaLimity = true) {
  WspolnikEwidencji w;
  w.pesel = pesel;
  w.limity = {L(limit), L(limitPrywatny)};
  w.dwaLimity = dwaLimity;
  return w;
}

TEST(RegulyEwidencjiPrzychodow, LimitNajmuRoku) {
  struct Przypadek {
    int rok, miesiac;
    bool prywatny, dwaLimity;
    const char* limit;
  };
  const Przypadek przypadki[] = {
      {2022, 12, false, true, "100000"},  {2023, 6, true, true, "100000"},
      // from July 2023 the partner's own limits of the card file
      {2023, 7, false, true, "60000"},    {2023, 7, true, true, "40000"},
      {2024, 1, true, false, "60000"},
  };
  for (const auto& p : przypadki)
    EXPECT_EQ(R::limitNajmu(p.rok, p.miesiac, wspolnik("1", "60000", "40000", p.dwaLimity), p.prywatny), L(p.limit))
        << p.rok << "-" << p.miesiac << (p.prywatny ? " prywatny" : "");
}

TEST(RegulyEwidencjiPrzychodow, PodzialNaLimit) {
  struct Przypadek {
    const char *dotychczas, *kwota, *wLimicie, *ponad;
  };
  const Przypadek przypadki[] = {
      {"0", "60000", "60000", "0"},
      {"90000", "10000", "10000", "0"},       // exactly to the limit
      {"90000", "20000", "10000", "10000"},   // crossed on this amount
      {"100000", "5000", "0", "5000"},
      {"120000", "0.01", "0", "0.01"},
      {"95000", "-2000", "-2000", "0"},       // a correction within the limit
      {"99999.99", "0.02", "0.01", "0.01"},
  };
  for (const auto& p : przypadki) {
    const auto c = R::podzielNaLimit(L(p.dotychczas), L("100000"), L(p.kwota));
    EXPECT_EQ(c.wLimicie, L(p.wLimicie)) << p.dotychczas << " + " << p.kwota;
    EXPECT_EQ(c.ponad, L(p.ponad)) << p.dotychczas << " + " << p.kwota;
  }
}

R::WierszNajmu wiersz(int miesiac, std::vector<Liczba> kwoty, int wsp = 1, bool prywatny = false) {
  return {2024, miesiac, wsp, prywatny, std::move(kwoty), Data()};
}
std::vector<Liczba> poOsiemIPol(const char* x) {
  std::vector<Liczba> k(7);
  k[kPozycjaNajmu - 1] = L(x);
  return k;
}

// A sole partner's rental year: 60 000 + 30 000 within the limit, the
// 20 000 of March crosses it halfway, the 5 000 after lies wholly above.
TEST(RegulyEwidencjiPrzychodow, LimitNajmuWKolejnychWierszach) {
  struct Przypadek {
    const char *kwota, *wLimicie, *ponad;
  };
  const Przypadek przypadki[] = {
      {"60000", "60000", "0"}, {"30000", "30000", "0"}, {"20000", "10000", "10000"}, {"5000", "0", "5000"}};
  const std::vector<WspolnikEwidencji> wspolnicy = {wspolnik("80010112345")};
  SumyNajmu sumy;
  int m = 1;
  for (const auto& p : przypadki) {
    const auto l = R::policzLimitNajmu(wiersz(m++, poOsiemIPol(p.kwota)), stawki(), wspolnicy, true, sumy);
    EXPECT_EQ(l.suma, L(p.kwota));
    EXPECT_EQ(l.stawki[kPozycjaNajmu - 1], L(p.kwota));
    EXPECT_EQ(l.wLimicie, L(p.wLimicie)) << p.kwota;
    EXPECT_EQ(l.ponad, L(p.ponad)) << p.kwota;
  }
  ASSERT_EQ(sumy.size(), 1u);
  EXPECT_EQ(sumy[0].pesel, "80010112345");
  EXPECT_EQ(sumy[0].sumy, (std::array<Liczba, 5>{L("115000"), L("100000"), L("15000"), L("0"), L("0")}));
}

TEST(RegulyEwidencjiPrzychodow, LimitNajmuOsobnoWspolnikomIStawkom) {
  const std::vector<WspolnikEwidencji> wspolnicy = {wspolnik("1", "60000", "40000"), wspolnik("2", "60000", "40000", false)};
  SumyNajmu sumy;
  // The first partner's business rental fills the first limit; private rental counts against the second.
  auto l = R::policzLimitNajmu(wiersz(8, poOsiemIPol("70000"), 1), stawki(), wspolnicy, true, sumy);
  EXPECT_EQ(l.wLimicie, L("60000"));
  EXPECT_EQ(l.ponad, L("10000"));
  l = R::policzLimitNajmu(wiersz(9, poOsiemIPol("30000"), 1, true), stawki(), wspolnicy, true, sumy);
  EXPECT_EQ(l.wLimicie, L("30000"));
  EXPECT_EQ(l.ponad, L("0"));
  // The second partner counts private rental against the one limit, apart from the first partner.
  l = R::policzLimitNajmu(wiersz(9, poOsiemIPol("70000"), 2, true), stawki(), wspolnicy, true, sumy);
  EXPECT_EQ(l.wLimicie, L("60000"));
  EXPECT_EQ(l.ponad, L("10000"));
  // Revenue at another rate is no rental revenue at 8.5 %: counted, never above.
  std::vector<Liczba> inna(7);
  inna[0] = L("500");
  l = R::policzLimitNajmu(wiersz(10, inna, 1), stawki(), wspolnicy, true, sumy);
  EXPECT_EQ(l.suma, L("500"));
  EXPECT_EQ(l.stawki[0], L("500"));
  EXPECT_EQ(l.ponad, L("0"));
  // Without the control nothing is above, and the sums stay.
  const SumyNajmu przed = sumy;
  l = R::policzLimitNajmu(wiersz(11, poOsiemIPol("5000"), 1), stawki(), wspolnicy, false, sumy);
  EXPECT_EQ(l.suma, L("5000"));
  EXPECT_EQ(l.ponad, L("0"));
  ASSERT_EQ(sumy.size(), przed.size());
  for (size_t i = 0; i < sumy.size(); ++i) EXPECT_EQ(sumy[i].sumy, przed[i].sumy);
}

// A row of the whole business (a payment under the cash method): each
// partner counts the share of it on its day against the own limit (art. 8
// ust. 2), the row keeps its amount. Limits: A 20 000, B 30 000 zł.
//   5.02, 30 000 at 50/50: A 15 000, B 15 000, both within;
//   10.04, 20 000 at 70/30: A 14 000 (5 000 within, 9 000 above), B 6 000 within;
//   25.04, 20 000 at 50/50 from the 20th: A 10 000 above, B 10 000 (9 000 within, 1 000 above);
//   5.05, 10 000 at 40/40: 4 000 of each above; the 2 000 no partner holds is above no limit.
TEST(RegulyEwidencjiPrzychodow, LimitNajmuWierszaCalejFirmy) {
  std::vector<WspolnikEwidencji> wspolnicy = {wspolnik("A", "20000"), wspolnik("B", "30000")};
  for (auto* w : {&wspolnicy[0], &wspolnicy[1]}) {
    w->udzialy.fill(L("50"));
    w->udzialy[4] = L("40");
    w->zmiany[3] = "20:50";
  }
  wspolnicy[0].udzialy[3] = L("70");
  wspolnicy[1].udzialy[3] = L("30");
  struct Przypadek {
    Data dzien;
    const char *kwota, *wLimicie, *ponad;
  };
  const Przypadek przypadki[] = {{Data(2024, 2, 5), "30000", "30000", "0"},
                                 {Data(2024, 4, 10), "20000", "11000", "9000"},
                                 {Data(2024, 4, 25), "20000", "9000", "11000"},
                                 {Data(2024, 5, 5), "10000", "2000", "8000"}};
  SumyNajmu sumy;
  for (const auto& p : przypadki) {
    R::WierszNajmu w = wiersz(p.dzien.miesiac(), poOsiemIPol(p.kwota), 0);
    w.dzien = p.dzien;
    const auto l = R::policzLimitNajmu(w, stawki(), wspolnicy, true, sumy);
    EXPECT_EQ(l.suma, L(p.kwota)) << p.dzien.iso();
    EXPECT_EQ(l.stawki[kPozycjaNajmu - 1], L(p.kwota)) << p.dzien.iso();
    EXPECT_EQ(l.wLimicie, L(p.wLimicie)) << p.dzien.iso();
    EXPECT_EQ(l.ponad, L(p.ponad)) << p.dzien.iso();
  }
  ASSERT_EQ(sumy.size(), 2u);
  EXPECT_EQ(sumy[0].sumy, (std::array<Liczba, 5>{L("43000"), L("20000"), L("23000"), L("0"), L("0")}));
  EXPECT_EQ(sumy[1].sumy, (std::array<Liczba, 5>{L("35000"), L("30000"), L("5000"), L("0"), L("0")}));
}

TEST(RegulyEwidencjiPrzychodow, WierszPoLimicie) {
  auto limit = [](const char* suma, const char* wLimicie, const char* ponad) {
    R::LimitWiersza l;
    l.stawki = poOsiemIPol(suma);
    l.suma = L(suma);
    l.wLimicie = L(wLimicie);
    l.ponad = L(ponad);
    return l;
  };
  const size_t k85 = kPozycjaNajmu - 1, k125 = kPozycjaPonad - 1;

  // Within the limit the row stays as it is.
  EXPECT_FALSE(R::wierszPoLimicie(limit("20000", "20000", "0"), kPozycjaNajmu, kPozycjaPonad, 125, L("20000"), L("4")));

  // Crossed on the row: 10 000 at 8.5 %, 10 000 at 12.5 %, the rate code stays.
  auto w = R::wierszPoLimicie(limit("20000", "10000", "10000"), kPozycjaNajmu, kPozycjaPonad, 125, L("20000"), L("4"));
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->kod);
  EXPECT_EQ(w->kolumny[k85], L("10000"));
  EXPECT_EQ(w->bliznieta[k85], L("10000"));
  EXPECT_EQ(w->kolumny[k125], L("10000"));
  EXPECT_EQ(w->bliznieta[k125], L("10000"));
  EXPECT_EQ(w->brutto, L("20000"));
  EXPECT_EQ(w->zdrowotnaWspolnika, L("4"));
  EXPECT_TRUE(w->bezKwotDokumentu);
  EXPECT_FALSE(w->bezZdrowotnej);
  ASSERT_EQ(w->kolumny.size(), EwidencjaPrzychodow::kKolumnyStawek);
  // Without 12.5 % on the list a crossed row cannot be split.
  EXPECT_FALSE(R::wierszPoLimicie(limit("20000", "10000", "10000"), kPozycjaNajmu, 0, 0, L("20000"), L("4")));

  // Wholly above: the row moves to 12.5 %.
  w = R::wierszPoLimicie(limit("5000", "0", "5000"), kPozycjaNajmu, kPozycjaPonad, 125, L("5000"), L("1"));
  ASSERT_TRUE(w);
  EXPECT_EQ(w->kod, 125);
  EXPECT_EQ(w->kolumny[k85], L("0"));
  EXPECT_EQ(w->kolumny[k125], L("5000"));
  EXPECT_EQ(w->bliznieta[k125], L("5000"));
  EXPECT_EQ(w->brutto, L("5000"));
  EXPECT_EQ(w->zdrowotnaWspolnika, L("1"));
  EXPECT_FALSE(w->bezKwotDokumentu);
  EXPECT_FALSE(w->bezZdrowotnej);

  // A partner's half of a 10 000 document: the row is no longer the document's.
  w = R::wierszPoLimicie(limit("5000", "0", "5000"), kPozycjaNajmu, kPozycjaPonad, 125, L("10000"), L("1"));
  ASSERT_TRUE(w);
  EXPECT_EQ(w->kolumny[k125], L("0"));
  EXPECT_EQ(w->bliznieta[k125], L("5000"));
  EXPECT_EQ(w->brutto, L("5000"));
  EXPECT_TRUE(w->bezKwotDokumentu);
  EXPECT_TRUE(w->bezZdrowotnej);

  // A row with revenue at another rate too (15 %, the second position):
  // only its rental part moves, the other stays and counts in BRUTTO.
  const size_t k15 = 1;
  auto mieszany = [&](const char* najem, const char* inny, const char* wLimicie, const char* ponad) {
    R::LimitWiersza l = limit(najem, wLimicie, ponad);
    l.stawki[k15] = L(inny);
    l.suma = L(najem) + L(inny);
    return l;
  };
  w = R::wierszPoLimicie(mieszany("25000", "5000", "10000", "15000"), kPozycjaNajmu, kPozycjaPonad, 125, L("30000"), L("0"));
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->kod);
  EXPECT_EQ(w->bliznieta[k85], L("10000"));
  EXPECT_EQ(w->bliznieta[k125], L("15000"));
  EXPECT_EQ(w->bliznieta[k15], L("5000"));
  EXPECT_EQ(w->kolumny[k15], L("5000"));
  EXPECT_EQ(w->brutto, L("30000"));
  w = R::wierszPoLimicie(mieszany("4000", "1000", "0", "4000"), kPozycjaNajmu, kPozycjaPonad, 125, L("5000"), L("0"));
  ASSERT_TRUE(w);
  EXPECT_EQ(w->kod, 125);
  EXPECT_EQ(w->kolumny[k85], L("0"));
  EXPECT_EQ(w->kolumny[k125], L("4000"));
  EXPECT_EQ(w->kolumny[k15], L("1000"));
  EXPECT_EQ(w->brutto, L("5000"));
  EXPECT_FALSE(w->bezKwotDokumentu);

  // Without 12.5 % the row keeps its rate.
  w = R::wierszPoLimicie(limit("5000", "0", "5000"), kPozycjaNajmu, 0, 0, L("5000"), L("1"));
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->kod);
  EXPECT_EQ(w->bliznieta[k85], L("5000"));
  EXPECT_EQ(w->bliznieta[k125], L("0"));
}

TEST(RegulyEwidencjiPrzychodow, GrupyJednegoNumeru) {
  using G = std::vector<std::pair<size_t, size_t>>;
  struct Przypadek {
    std::vector<long> numery;
    G grupy;
  };
  const Przypadek przypadki[] = {
      {{}, {}},
      {{1, 2, 3}, {}},
      // two partners' rows of document 1, three of document 3
      {{1, 1, 2, 3, 3, 3, 4}, {{0, 2}, {3, 6}}},
      // one number apart is two documents, not one
      {{1, 2, 1}, {}},
      {{5, 5}, {{0, 2}}},
  };
  for (const auto& p : przypadki) EXPECT_EQ(R::grupyJednegoNumeru(p.numery), p.grupy) << testing::PrintToString(p.numery);
}

}  // namespace reguly_ewidencji_przychodow_test

NA_TRZECH_MAGAZYNACH(Ryczalt);
NA_TRZECH_MAGAZYNACH(LimitNajmu);
}  // namespace

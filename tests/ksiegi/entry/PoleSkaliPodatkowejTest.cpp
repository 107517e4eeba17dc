// The tax-scale field group: brackets shown by their number, the formula
// texts, what is stored, the suspicious tax-free amount and the yearly scales.
#include "Panele.h"
#include "ksiegi/entry/PoleSkaliPodatkowej.h"
#include "platform/funkcje/dane/Katalog.h"

namespace {
// Both work tables come from this one list. The flag adds KW_ZM_POD, so the second table differs
// from the first in that field alone.
std::vector<PoleTabeli> polaSkali(bool zKwota) {
  std::vector<PoleTabeli> p;
  for (const char* n : {"PROG_POD1", "STAWKA1", "PROG_RUP1", "ULGA_POD", "PROG_POD2", "STAWKA2", "PROG_RUP2", "STAWKA3", "PROG_RUP3",
                        "PROG_POD3", "STAWKA4", "PROG_RUP4", "ILOSC_PR"})
    p.push_back({n, 'N', 12, 2});
  if (zKwota) p.push_back({"KW_ZM_POD", 'N', 12, 2});
  return p;
}

class Skala : public TestPaneli {
 protected:
  // The base SetUp leaves a WPISYT record selected. Opening SKALA afterwards makes the new SKALA
  // record current, and pole(), rekord() and the group then work on it.
  void SetUp() override {
    TestPaneli::SetUp();
    OTWORZZBIOR("SKALA");
    RECAPPEND();
  }
  PoleSkaliPodatkowej& grupa() {
    g_ = Nowy<PoleSkaliPodatkowej>(obszar(), Punkt{0, 0}, Rozmiar{600, 200});
    g_->create();
    return *g_;
  }
  // Fills the record and the group: L1, r1, L2, r2, boxes, number of brackets less 3, reducing amount.
  PoleSkaliPodatkowej& wypelniona(const char* l1, const char* r1, const char* r2, int rup1, int rup2, int ilosc = -1,
                                  const char* kw = "50") {
    // The record has to be complete before WypelnijPola() reads it below. The boxes of brackets 3
    // and 4 are stored as 1, which reads as not ticked, so a test sets only the first two.
    pole("PROG_POD1", L(l1));
    pole("STAWKA1", L(r1));
    pole("STAWKA2", L(r2));
    pole("PROG_RUP1", rup1);
    pole("PROG_RUP2", rup2);
    pole("PROG_RUP3", 1);
    pole("PROG_RUP4", 1);
    pole("ILOSC_PR", ilosc);
    pole("KW_ZM_POD", L(kw));
    auto& g = grupa();
    g.WypelnijPola();
    return g;
  }
  // Index 6 holds the formula text of bracket 1 and index 11 that of bracket 2.
  std::string tekst(int i) { return g_->Pole_[i]->PobierzDana().tekstLub(""); }
  std::string widoczne() {
    std::string s;
    // Character k of the result stands for control k + 2, which lets the expected strings be read
    // in blocks of five, one per bracket.
    for (int i = 2; i <= 21; ++i) s += g_->Pole_[i]->isVisible() ? '+' : '.';
    return s;
  }

  RejestracjaTabeli tabela_{{"SKALA", ZakresTabeli::Robocza, polaSkali(true), {}}};
  RejestracjaTabeli bezKwoty_{{"SKALA2", ZakresTabeli::Robocza, polaSkali(false), {}}};
  std::shared_ptr<PoleSkaliPodatkowej> g_;
};

// In each case the last bracket shown hides its second control. With ILOSC_PR = 0 there are three
// brackets: index 13 is hidden and so is everything from 17 on.
TEST_F(Skala, ProgiPokazywaneWgLiczby) {
  const std::pair<int, const char*> przypadki[] = {
      // indices 2..21: bracket 1 (2-6), 2 (7-11), 3 (12-16), 4 (17-21)
      {0, "+++++++++++.+++....."},
      {-2, "+.+++..............."},
      {1, "++++++++++++++++.+++"},
  };
  for (auto [ilosc, stan] : przypadki) {
    SCOPED_TRACE(ilosc);
    wypelniona("1000", "10", "20", 0, 0, ilosc);
    EXPECT_EQ(widoczne(), stan);
    g_->destroy();
  }
  auto& g = wypelniona("1000", "10", "20", 0, 0, 1);
  // Two steps down take four brackets to two, and the save stores 2 - 3 = -1.
  s_.krok(*g.Pole_[PoleSkaliPodatkowej::LiczbaProgow], false);
  s_.krok(*g.Pole_[PoleSkaliPodatkowej::LiczbaProgow], false);
  EXPECT_EQ(g.iloscStawek(), 2);
  g.ZapiszZmiany();
  EXPECT_EQ(rekord("ILOSC_PR"), L("-1"));
}

TEST_F(Skala, TekstyWzorowIdaZaKwotaZmniejszajacaIPolami) {
  auto& g = wypelniona("1000", "10", "20", 0, 0);
  // Bracket 2 starts from the tax on the whole of bracket 1: 1000 * 10% = 100, less the reducing
  // amount of 50 while its own box is ticked. Unticking that box gives 100 and leaves the text of
  // bracket 1 alone.
  EXPECT_EQ(tekst(6), "10 % - 50,00 zł");
  EXPECT_EQ(tekst(11), "50,00 zł + 20% ponad 1 000,00 zł");
  EXPECT_EQ(g.Pole_[PoleSkaliPodatkowej::Od2]->PobierzDana().liczbaLub(0), L("1000"));
  s_.zaznacz(*g.Pole_[PoleSkaliPodatkowej::KwotaWolna2], false);
  EXPECT_EQ(tekst(11), "100,00 zł + 20% ponad 1 000,00 zł");
  EXPECT_EQ(tekst(6), "10 % - 50,00 zł");
  s_.zaznacz(*g.Pole_[PoleSkaliPodatkowej::KwotaWolna1], false);
  EXPECT_EQ(tekst(6), "10 %");
  // The lower limit of bracket 2 follows L1 after leaving it.
  s_.wpisz(*g.Pole_[PoleSkaliPodatkowej::Do1], "3600");
  EXPECT_EQ(g.Pole_[PoleSkaliPodatkowej::Od2]->PobierzDana().liczbaLub(0), L("3600"));
  // Both boxes are off by now, so 3600 * 10% = 360 appears unreduced.
  EXPECT_EQ(tekst(11), "360,00 zł + 20% ponad 3 600,00 zł");
}

// Ticked boxes always run without a gap from bracket 1. Ticking one ticks those before it, and
// unticking one clears those after it.
TEST_F(Skala, PolaZostajaCiagiemOdPierwszegoProgu) {
  auto& g = wypelniona("1000", "10", "20", 0, 0, 1);
  auto pola = [&] {
    std::string s;
    for (int i : {5, 10, 15, 20}) s += g.Pole_[i]->PobierzDana().logicznaLub(false) ? 'x' : '.';
    return s;
  };
  EXPECT_EQ(pola(), "xx..");
  s_.zaznacz(*g.Pole_[PoleSkaliPodatkowej::KwotaWolna4]);
  EXPECT_EQ(pola(), "xxxx");
  s_.zaznacz(*g.Pole_[PoleSkaliPodatkowej::KwotaWolna2], false);
  EXPECT_EQ(pola(), "x...");
  // All four are ticked again so that unticking the first has later boxes to clear.
  s_.zaznacz(*g.Pole_[PoleSkaliPodatkowej::KwotaWolna4]);
  s_.zaznacz(*g.Pole_[PoleSkaliPodatkowej::KwotaWolna1], false);
  EXPECT_EQ(pola(), "....");
}

TEST_F(Skala, WyczyszczonaKwotaZmniejszajacaJestLiczonaPonownie) {
  pole("ULGA_POD", L("30000"));
  // A reducing amount of 0 is worked out from the tax-free amount: 30000 * 12% = 3600. Bracket 2
  // then starts at 120000 * 12% - 3600 = 10800.
  auto& g = wypelniona("120000", "12", "32", 0, 0, -1, "0");
  EXPECT_EQ(g.Pole_[PoleSkaliPodatkowej::KwotaZmniejszajacaPodatek]->PobierzDana().liczbaLub(0), L("3600"));
  s_.wpisz(*g.Pole_[PoleSkaliPodatkowej::KwotaZmniejszajacaPodatek], "0");
  EXPECT_EQ(g.Pole_[PoleSkaliPodatkowej::KwotaZmniejszajacaPodatek]->PobierzDana().liczbaLub(0), L("3600"));
  EXPECT_EQ(tekst(11), "10 800,00 zł + 32% ponad 120 000,00 zł");
}

TEST_F(Skala, ZapisaneWartosciIZmiany) {
  auto& g = wypelniona("1000", "10", "20", 2, 1);
  // Any value other than 0 reads as not ticked; an unchanged save writes 1.
  EXPECT_FALSE(g.Pole_[PoleSkaliPodatkowej::KwotaWolna1]->PobierzDana().logicznaLub(true));
  // The stored 2 differs from the 1 a save would write, so the group reports a change before
  // anything is typed.
  EXPECT_TRUE(g.SaZmiany());
  g.ZapiszZmiany();
  EXPECT_EQ(rekord("PROG_RUP1"), L("1"));
  EXPECT_EQ(rekord("PROG_RUP2"), L("1"));
  EXPECT_EQ(rekord("ILOSC_PR"), L("-1"));
  EXPECT_FALSE(g.SaZmiany());
  s_.wpisz(*g.Pole_[PoleSkaliPodatkowej::KwotaZmniejszajacaPodatek], "60");
  EXPECT_TRUE(g.SaZmiany());
  // A table without the reducing amount neither reads nor compares it.
  ZamknijZbior();
  // The same group, still holding the typed 60, now meets a record without KW_ZM_POD.
  OTWORZZBIOR("SKALA2");
  RECAPPEND();
  g.ZapiszZmiany();
  EXPECT_FALSE(g.SaZmiany());
}

TEST_F(Skala, PodejrzanaKwotaWolnaJestKwestionowana) {
  const char* pytanie =
      "Wprowadzona kwota wolna od podatku jest prawdopodobnie wprowadzona błędnie. Proszę sprawdzić czy wprowadzona kwota "
      "nie jest kwota podatku zwolnionego. Kwota podatku zwolnionego stanowi 18% kwoty wolnej od podatku.\r\n\r\nCzy kwota "
      "jest wprowadzona prawidłowo?";
  auto& g = grupa();
  DialogiSkryptowe d;
  g.Pole_[PoleSkaliPodatkowej::KwotaWolnaOdPodatku]->UstawDana(L("999.99"));
  // The answer is queued before the call that asks. A "no" makes PolaWypelnione() fail, a "yes"
  // lets the same amount through.
  d.odpowiedz(false);
  EXPECT_FALSE(g.PolaWypelnione());
  d.odpowiedz(true);
  EXPECT_TRUE(g.PolaWypelnione());
  EXPECT_EQ(d.teksty(), (std::vector<std::string>{pytanie, pytanie}));
  for (const char* k : {"1000", "0"}) {
    g.Pole_[PoleSkaliPodatkowej::KwotaWolnaOdPodatku]->UstawDana(L(k));
    EXPECT_TRUE(g.PolaWypelnione());
  }
  // The count is still two, so neither 1000 nor 0 raised the question.
  EXPECT_EQ(d.teksty().size(), 2u);
}

TEST_F(Skala, SkalaUstawowaKazdegoRokuOd2019) {
  auto& g = grupa();
  int rok = 0;
  // The block captures rok by reference, so assigning rok is enough to change the year the next
  // pobierz() loads.
  g.bRok = UtworzBlok([&rok](Argumenty) { return Wartosc(rok); });
  const std::pair<int, const char*> lata[] = {{2019, "17.75 % - 548,30 zł"}, {2020, "17 % - 525,12 zł"},
                                              {2021, "17 % - 525,12 zł"},    {2022, "12 % - 3 600,00 zł"},
                                              {2023, "12 % - 3 600,00 zł"},  {2024, "12 % - 3 600,00 zł"},
                                              {2025, "12 % - 3 600,00 zł"},  {2026, "12 % - 3 600,00 zł"}};
  for (auto [r, wzor] : lata) {
    SCOPED_TRACE(r);
    rok = r;
    g.pobierz();
    EXPECT_EQ(tekst(6), wzor);
    EXPECT_EQ(g.iloscStawek(), 2);
  }
  EXPECT_EQ(tekst(11), "10 800,00 zł + 32% ponad 120 000,00 zł");
  rok = 2019;
  g.pobierz();
  // Here bracket 2 carries no reduction: 85528 * 17.75% = 15181.22, with the 548.30 of bracket 1
  // not taken off.
  EXPECT_EQ(tekst(11), "15 181,22 zł + 32% ponad 85 528,00 zł");
  DialogiSkryptowe d;
  rok = 2018;
  g.pobierz();
  EXPECT_EQ(d.teksty(), (std::vector<std::string>{"Nie można było odnaleźć danych roku 2018. Spróbuj uaktualnić program."}));
  // A year without data gives the message and leaves the 2019 values loaded just before in place.
  EXPECT_EQ(tekst(6), "17.75 % - 548,30 zł");
}
}  // namespace

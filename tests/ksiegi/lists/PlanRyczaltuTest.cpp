// "Ewidencja przychodów" driven as a bookkeeper drives it, and the same
// register from the command-line host.
#include <gtest/gtest.h>

#include "ksiegi/lists/PlanRyczaltu.h"
#include "ksiegi/registers/EwidencjaPrzychodow.h"
#include "platform/Druki.h"
#include "platform/kartoteki/Kartoteki.h"
#include "platform/rdzen/SterownikOkien.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/UruchomienieHosta.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;

// Sets up a lump-sum company for 2024 with four documents, two booked in March, one in April and
// one in June. Tests that need a special case add their own record before they open the window, so
// row counts below start from these four.
class ListaRyczaltu : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    // The year's settings come before the documents and before any window is opened, so every test
    // starts from a lump-sum year.
    rokFirmy(2024, {{"RYCZALT", true}});
    Host().ustawZmienna("TypNumeracji", Wartosc());
    // One flag per quarter, in order. Only the second is true, so April, May and June share one
    // button while the other quarters keep their months.
    Host().ustawZmienna("Ryczalt_KW", Wartosc::tablica({false, true, false, false}));
    // The test keeps its own pointer to the recording print service, which lets it read the jobs
    // that "Drukuj" leaves there.
    druki_ = std::make_shared<RejestrDrukow>();
    Druki::ustawSerwis(druki_);
    // Entered on 28 February, booked on 2 March: its revenue counts in March.
    dokument("FV 1/03", Data(2024, 2, 28), 3, 2, 85, "1000.00");
    // KSIEGA carries the rate in tenths of a percent: 20 ends up in the 2 % column, as 85 does in
    // the 8,5 % one.
    dokument("FV 2/03", Data(2024, 3, 15), 3, 15, 20, "250.50");
    dokument("FV 1/04", Data(2024, 4, 10), 4, 10, 85, "300.00");
    // Shares the quarter with FV 1/04, so the quarterly view must have two rows, and it is the
    // only document for the June range given to the command.
    dokument("FV 1/06", Data(2024, 6, 10), 6, 10, 30, "40.00");
  }
  // The global print service is detached before the company is taken down, so it does not carry
  // over into the next test.
  void TearDown() override {
    Druki::ustawSerwis(nullptr);
    FirmaTestowa::TearDown();
  }

  // The date d is the date of entry, while mies and dzien give the day the revenue counts on, so
  // the two may fall in different months. The UID is "U-" plus the number, which the deletion test
  // relies on to find the record, so numbers must differ.
  void dokument(const char* numer, const Data& d, int mies, int dzien, int kod, const char* brutto) {
    wpis("DZIENNIK", {{"UID", std::string("U-") + numer}, {"NUMER_DOK", numer}, {"DATA", d}, {"MIES_KS", mies}, {"DZIEN", dzien},
                      {"KSIEGA", kod}, {"BRUTTO", L(brutto)}});
  }

  // Creates the window by its class name, as a lookup at run time, and not by its constructor. A
  // wrong class yields null together with a recorded failure.
  std::shared_ptr<PlanRyczaltu> otworz() {
    auto p = std::dynamic_pointer_cast<PlanRyczaltu>(KlasaONazwie("PlanRyczaltu").nowy());
    EXPECT_TRUE(p);
    return p;
  }

  // The column whose caption is that, 1-based.
  int kolumna(PlanRyczaltu& p, const std::string& tytul) {
    // Captions are compared whole, including the \r line breaks, so a caption that is only wrapped
    // differently is not found.
    const auto& k = p.Przegladarka_->kolumny();
    for (size_t i = 0; i < k.size(); ++i)
      if (k[i]->tytul == tytul) return static_cast<int>(i) + 1;
    ADD_FAILURE() << "brak kolumny " << tytul;
    // Columns count from 1, so 0 can't be mistaken for a real one; the failure is recorded but the
    // test goes on.
    return 0;
  }

  std::shared_ptr<RejestrDrukow> druki_;
  DialogiSkryptowe dialogi_;
  SterownikOkien s_;
};

TEST_P(ListaRyczaltu, MiesiacKsiegowyZDatamiWpisuIPrzychoduOrazKolumnamiStawek) {
  auto p = otworz();
  EXPECT_EQ(p->title(), "Ewidencja przychodów na miesiąc marzec");
  // The month is taken from MIES_KS and not from DATA, otherwise FV 1/03, dated in February, would
  // be left out.
  ASSERT_EQ(p->Przegladarka_->ileWierszy(), 2);
  auto& b = *p->Przegladarka_;
  const int wpisu = kolumna(*p, "Data\rwpisu"), przychodu = kolumna(*p, "Data\ruzyskania\rprzychodu");
  EXPECT_EQ(b.komorka(1, wpisu), Wartosc(Data(2024, 2, 28)));
  // Built from MIES_KS 3 and DZIEN 2 within the year 2024.
  EXPECT_EQ(b.komorka(1, przychodu), Wartosc(Data(2024, 3, 2)));
  EXPECT_EQ(b.komorka(1, kolumna(*p, "Przychody objęte\rryczałtem wg\rstawki 8,5 %")), Wartosc(L("1000")));
  // The tenth rate of the 2024 list has its own column.
  EXPECT_EQ(b.komorka(2, kolumna(*p, "Przychody objęte\rryczałtem wg\rstawki 2 %")), Wartosc(L("250.50")));
  EXPECT_EQ(b.komorka(2, kolumna(*p, "Numer\rdokumentu")), Wartosc("FV 2/03"));
  // The list stands on its last row.
  EXPECT_EQ(b.biezacy(), 2);
  // The frame colour marks the button of the period shown. The array counts from 0, so index 2 is
  // March; it must go back to an empty value once another period is chosen.
  EXPECT_EQ(p->aPrzyciskMiesiac[2]->kolorRamki, Wartosc(28801587));
  // Every total under the list is the register's sum of its rows; none adds the cells up.
  for (const auto& k : b.kolumny())
    if (k->kolumnaSumowana) EXPECT_TRUE(k->suma) << k->tytul;
  EXPECT_EQ(b.suma(kolumna(*p, "Przychody objęte\rryczałtem wg\rstawki 8,5 %")), L("1000"));

  // The second quarter is settled quarterly: its button stands for April to June.
  EXPECT_FALSE(p->aPrzyciskMiesiac[4]);
  s_.nacisnij(*p->aPrzyciskMiesiac[3]);
  EXPECT_EQ(p->title(), "Ewidencja przychodów na kwartał drugi");
  // A quarter is identified by its first month, so the second one is 4, the same value April would
  // have if it were settled monthly.
  EXPECT_EQ(p->UstawionyFiltr, Wartosc(4));
  EXPECT_EQ(p->Przegladarka_->ileWierszy(), 2);
  EXPECT_EQ(p->aPrzyciskMiesiac[2]->kolorRamki, Wartosc());
  p->destroy();
}

// A sale whose VAT deduction the register works out (half of it not
// deducted, under a cap): its revenue at its rate is its net amount, 1000, in
// the list as in the row's share that the printout and the sums add; the
// 180 of VAT the deduction moves to BEZODL is no revenue.
TEST_P(ListaRyczaltu, KolumnaStawkiWierszaZOdliczeniemVatPokazujeUdzial) {
  // Half of the 230 VAT would be 115, but MAXODL caps the deduction at 50, which leaves 230 - 50 =
  // 180 not deducted. The rate column must still show 1000, neither 1230 nor 1180.
  wpis("DZIENNIK", {{"UID", std::string("U-FV 3/03")}, {"NUMER_DOK", "FV 3/03"}, {"DATA", Data(2024, 3, 20)}, {"MIES_KS", 3}, {"DZIEN", 20},
                    {"KSIEGA", 85}, {"BRUTTO", L("1230.00")}, {"REJESTR", 1}, {"NETTO22", L("1000")}, {"VAT22", L("230")},
                    {"BEZODL_P", L("50")}, {"MAXODL", L("50")}, {"MIES_VAT", 3}});
  auto p = otworz();
  auto& b = *p->Przegladarka_;
  ASSERT_EQ(b.ileWierszy(), 3);
  EXPECT_EQ(b.komorka(3, kolumna(*p, "Numer\rdokumentu")), Wartosc("FV 3/03"));
  EXPECT_EQ(b.komorka(3, kolumna(*p, "Przychody objęte\rryczałtem wg\rstawki 8,5 %")), Wartosc(L("1000")));
  p->destroy();
}

TEST_P(ListaRyczaltu, NiestandardowyZakresISumyIJpkKtoreGoOdmawiaja) {
  auto p = otworz();
  // The menu choice is prepared first, because the menu opens during the press of "Inne" on the
  // next line.
  s_.wybierzZMenu("Niestandardowy ~zakres");
  s_.nacisnij(s_.znajdz(*p, "Inne"));
  ASSERT_TRUE(p->oknoZakresu);
  auto& o = *p->oknoZakresu;
  // The tab order lists inner controls, so a date field is recognised by the parent and may turn
  // up more than once. Its stops are neighbours, which is what std::unique needs to reduce them to
  // one entry per field: first the start, then the end.
  std::vector<PoleDaty*> daty;
  for (auto* k : o.kolejnoscTab())
    if (auto* d = dynamic_cast<PoleDaty*>(k->rodzic())) daty.push_back(d);
  daty.erase(std::unique(daty.begin(), daty.end()), daty.end());
  ASSERT_EQ(daty.size(), 2u);
  daty[0]->UstawDana(Wartosc(Data(2024, 3, 10)));
  daty[1]->UstawDana(Wartosc(Data(2024, 3, 20)));
  s_.nacisnij(s_.znajdz(o, "OK"));
  EXPECT_EQ(p->title(), "Ewidencja przychodów na " + Data(2024, 3, 10).dtoc() + " - " + Data(2024, 3, 20).dtoc());
  // The range is matched against the revenue date: 15 March lies within 10 to 20 March, 2 March
  // does not.
  EXPECT_EQ(p->Przegladarka_->ileWierszy(), 1);
  EXPECT_TRUE(p->Brak[0] && p->Brak[1]);
  s_.nacisnij(s_.znajdz(*p, "Suma i ryczałt"));
  EXPECT_EQ(dialogi_.ostatni(), "Nie można wykonać sum dla tego okresu");
  s_.nacisnij(s_.znajdz(*p, "JPK"));
  EXPECT_EQ(dialogi_.ostatni(), "Nie można utworzyć JPK dla tego okresu");

  // For a month the window hands over to what the program has.
  p->Filtruj(Wartosc(3));
  s_.nacisnij(s_.znajdz(*p, "JPK"));
  EXPECT_EQ(dialogi_.ostatni(), "Moduł JPK nie jest dostępny w tym programie.");
  s_.nacisnij(s_.znajdz(*p, "Drukuj"));
  ASSERT_EQ(druki_->zadania.size(), 1u);
  EXPECT_EQ(druki_->zadania[0].formularz, "DRUKUJRYCZALT");
  // The job carries the filter value of the window, here month 3, along with the two rows of
  // March.
  EXPECT_EQ(druki_->zadania[0].dane[0], Wartosc(3));
  EXPECT_EQ(druki_->zadania[0].wiersze.size(), 2u);
  p->destroy();
}

// The extended register shows what identifies the document, and its
// remarks, as the document holds them; the printout has the remarks too.
TEST_P(ListaRyczaltu, RozszerzonaEwidencjaPokazujeNumerWefoIdentyfikatorIUwagi) {
  // Set before the window is opened, so that the list is built with the additional columns looked
  // up below.
  rokFirmy(2024, {{"R_EWPRZ", 2}});
  wpis("DZIENNIK", {{"UID", std::string("U-FV 3/03")}, {"NUMER_DOK", "FV 3/03"}, {"DATA", Data(2024, 3, 20)}, {"MIES_KS", 3}, {"DZIEN", 20},
                    {"KSIEGA", 85}, {"BRUTTO", L("80.00")}, {"WEFO_REF", "5260001246-20240320-0A1B2C3D4E5F-0A"}, {"NIP_KOD", "PL"},
                    {"NIP", "5260001246"}, {"UWAGI", "Zaliczka"}});
  auto p = otworz();
  p->Filtruj(Wartosc(3));
  auto& b = *p->Przegladarka_;
  ASSERT_EQ(b.ileWierszy(), 3);
  const int numer = kolumna(*p, "Numer\rdokumentu");
  // The row is searched for by document number, so the test does not depend on sorting. Rows count
  // from 1, and a 0 left here stops the test before any cell is read.
  int wiersz = 0;
  for (int r = 1; r <= 3; ++r)
    if (b.komorka(r, numer) == Wartosc("FV 3/03")) wiersz = r;
  ASSERT_GT(wiersz, 0);
  EXPECT_EQ(b.komorka(wiersz, kolumna(*p, "Numer identyfikujący\rfakturę wystawioną\rprzy użyciu\rWefo")),
            Wartosc("5260001246-20240320-0A1B2C3D4E5F-0A"));
  // The country code and the number are stored in two fields and shown joined.
  EXPECT_EQ(b.komorka(wiersz, kolumna(*p, "Identyfikator\rpodatkowy")), Wartosc("PL5260001246"));
  EXPECT_EQ(b.komorka(wiersz, kolumna(*p, "Uwagi")), Wartosc("Zaliczka"));
  s_.nacisnij(s_.znajdz(*p, "Drukuj"));
  ASSERT_EQ(druki_->zadania.size(), 1u);
  std::vector<std::string> uwagi;
  // Each printed row is handed over as a function from field name to value; trimming makes padded
  // and empty remarks compare equal.
  druki_->zadania[0].dlaWierszy([&](const ZadanieDruku::Pola& f) { uwagi.push_back(AllTrim(f("UWAGI").tekstLub(""))); });
  EXPECT_EQ(uwagi, (std::vector<std::string>{"", "", "Zaliczka"}));
  p->destroy();
}

TEST_P(ListaRyczaltu, UsuniecieDokumentuZnikaZListy) {
  auto p = otworz();
  s_.wiersz(*p->Przegladarka_, 1);
  // The answer must be waiting before "Usuń" is pressed, since the question is asked during the
  // press.
  dialogi_.odpowiedz(true);
  s_.nacisnij(s_.znajdz(*p, "Usuń"));
  // The question quotes the date of entry, 28 February, not the revenue date of 2 March.
  EXPECT_EQ(dialogi_.teksty().front(), "Czy jesteś pewien, że chcesz usunąć zaznaczony dokument FV 1/03 z dnia " + Data(2024, 2, 28).dtoc() +
                                           ". Dane o tym dokumencie zostaną utracone bezpowrotnie?");
  EXPECT_EQ(ile("FROM DZIENNIK WHERE UID={1}", {Wartosc("U-FV 1/03")}), 0);
  // No filter call precedes this: the list has to drop the row by itself after the deletion.
  EXPECT_EQ(p->Przegladarka_->ileWierszy(), 1);
  p->destroy();
}

// The remark depends on the period shown: with 150000 of rent booked in March it is available for
// March, and going back to January turns it off.
TEST_P(ListaRyczaltu, PrzekroczonyLimitNajmuPokazujeUwage) {
  KontoKsiegowe k;
  k.konto = "NAJEM";
  k.najemTyp = 1;
  PlanKont::zapisz(k);
  wpis("DZIENNIK", {{"UID", "U-N"}, {"NUMER_DOK", "NAJ 1"}, {"DATA", Data(2024, 3, 1)}, {"MIES_KS", 3}, {"DZIEN", 1}, {"KSIEGA", 85},
                    {"KONTO", "NAJEM"}, {"BRUTTO", L("150000")}});
  auto p = otworz();
  EXPECT_TRUE(p->oInfo->isEnabled());
  p->Filtruj(Wartosc(1));
  EXPECT_FALSE(p->oInfo->isEnabled());
  p->destroy();
}

TEST_P(ListaRyczaltu, PolecenieHostaWypisujeEwidencjeZSumamiStawek) {
  const std::string katalog = (f_ / "firma").string();
  // The test closes its data first, so that the command opens the company's files itself and reads
  // what was stored.
  ZamknijWszystkieDane();
  auto w = wsparcie::uruchom({"ewidencja-przychodow", "--katalog", katalog, "--rok", "2024", "--miesiac", "3"});
  ASSERT_EQ(w.kod, 0) << w.err;
  // Only rates that occur in the month get a column, so 3 % from June is absent. The total is
  // 1000.00 + 250.50 = 1250.50.
  EXPECT_EQ(w.out,
            "Ewidencja przychodów na miesiąc marzec 2024\n"
            "   Lp  Data wpisu  Data przych.  Numer dokumentu               8,5%            2%        Ogółem  Uwagi\n"
            "    1  28.02.2024  02.03.2024    FV 1/03                   1 000,00                    1 000,00\n"
            "    2  15.03.2024  15.03.2024    FV 2/03                                   250,50        250,50\n"
            "Razem według stawek:\n"
            "    8,5%        1 000,00\n"
            "      2%          250,50\n"
            "Ogółem przychód: 1 250,50\n");
  w = wsparcie::uruchom({"ewidencja-przychodow", "--katalog", katalog, "--rok", "2024", "--od", "2024-06-01", "--do", "2024-06-30"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("Ewidencja przychodów na " + Data(2024, 6, 1).dtoc() + " - " + Data(2024, 6, 30).dtoc()), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("Ogółem przychód: 40,00"), std::string::npos) << w.out;

  struct Blad {
    std::vector<std::string> a;
    std::string komunikat;
  };
  // Each case must end with code 1 and exactly this text on the error output. The impossible 31
  // June is reported as such, ahead of any comparison of the two dates.
  for (const Blad& b : std::vector<Blad>{
           {{"--od", "2024-06-01"}, "Zakres wymaga obu dat: --od DD.MM.RRRR --do DD.MM.RRRR.\n"},
           {{"--od", "2024-06-31", "--do", "2024-07-01"}, "Opcja --od: „2024-06-31” nie jest prawidłową datą – taki dzień nie istnieje.\n"},
           {{"--od", "2024-07-01", "--do", "2024-06-01"}, "Data --od jest późniejsza niż data --do.\n"},
           {{"--miesiac", "3", "--od", "2024-07-01", "--do", "2024-07-02"}, "Podaj miesiąc (--miesiac) albo zakres dat (--od, --do), nie oba.\n"}}) {
    std::vector<std::string> a = {"ewidencja-przychodow", "--katalog", katalog};
    a.insert(a.end(), b.a.begin(), b.a.end());
    auto r = wsparcie::uruchom(a);
    EXPECT_EQ(r.kod, 1);
    EXPECT_EQ(r.err, b.komunikat);
  }
}

// The footer's totals are the register's sums that `ewidencja-przychodow`
// prints for March (1 000,00 at 8,5 %, 250,50 at 2 %, 1 250,50 in all),
// whatever area is selected when they are asked, and they are read once: the
// window becoming active again and its footer painted anew read nothing.
TEST_P(ListaRyczaltu, SumyStopkiJakPolecenieCzytaneRaz) {
  auto p = otworz();
  auto& b = *p->Przegladarka_;
  KontekstZbioru k;
  // Makes another area current on purpose: the sums must find the register's data without relying
  // on the selection, and must leave KLIENT selected afterwards.
  OTWORZZBIOR("KLIENT");
  int ogolem = 0;
  // The total's caption is matched by its beginning only, then turned into a 1-based column
  // number.
  for (const auto& c : b.kolumny())
    if (c->tytul.starts_with("Ogółem przychody")) ogolem = kolumna(*p, c->tytul);
  ASSERT_NE(ogolem, 0);
  struct Suma {
    int kolumna;
    const char* kwota;
  };
  const Suma sumy[] = {{kolumna(*p, "Przychody objęte\rryczałtem wg\rstawki 8,5 %"), "1000.00"},
                       {kolumna(*p, "Przychody objęte\rryczałtem wg\rstawki 2 %"), "250.50"},
                       {ogolem, "1250.50"}};
  for (const Suma& s : sumy) EXPECT_EQ(b.suma(s.kolumna), L(s.kwota)) << b.kolumny()[static_cast<size_t>(s.kolumna - 1)]->tytul;
  EXPECT_EQ(AliasObszaru(), "KLIENT");

  p->setInputFocus();
  b.refreshAll();
  b.refreshFooter();
  const auto przed = OdczytyDanych();
  // The second round must be answered from sums already held: neither queries, rows nor records
  // read may increase while it runs.
  for (const Suma& s : sumy) EXPECT_EQ(b.suma(s.kolumna), L(s.kwota));
  EXPECT_EQ(OdczytyDanych().zapytania, przed.zapytania);
  EXPECT_EQ(OdczytyDanych().wiersze, przed.wiersze);
  EXPECT_EQ(OdczytyDanych().rekordy, przed.rekordy);
  // Closes the current area, which is still KLIENT because the sums did not change the selection.
  ZamknijZbior();
  p->destroy();
}

// googletest runs TEST_P cases only through an instantiation, so without this line none of the
// tests above would be executed.
NA_TRZECH_MAGAZYNACH(ListaRyczaltu);
}  // namespace

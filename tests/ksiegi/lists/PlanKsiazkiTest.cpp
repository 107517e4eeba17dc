// The book's list, the circle statement and the rental list driven as a
// bookkeeper drives them, and the same rows from the command-line host.
#include <gtest/gtest.h>

#include "ksiegi/lists/PlanKgw.h"
#include "ksiegi/lists/PlanKsiazki.h"
#include "ksiegi/lists/PlanNajmu.h"
#include "ksiegi/registers/DochodRoczny.h"
#include "ksiegi/registers/EwidencjaNajmu.h"
#include "ksiegi/registers/OknaSumKsiegi.h"
#include "platform/Druki.h"
#include "platform/rdzen/SterownikOkien.h"
#include "platform/rdzen/ZrodloObszaru.h"
#include "support/Bledy.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/UruchomienieHosta.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;

// Searches the list of open windows from its end, so if several windows of type T are open, the
// one listed last is returned. Windows whose status is not 1 are passed over even if the type
// fits. Null means none was found; the caller only borrows the pointer and ends the window with
// destroy().
template <class T>
T* otwarte() {
  auto o = Okno::otwarte();
  for (auto it = o.rbegin(); it != o.rend(); ++it)
    if (auto* t = dynamic_cast<T*>(*it); t && t->status() == 1) return t;
  return nullptr;
}

// The fixture gives each test the same small book: one sale in January, six documents in March,
// one sale in April. The expected figures below follow from these eight rows, so a change to one
// amount or date moves totals in several tests.
class ListyKsiazki : public FirmaTestowa {
 protected:
  // The base fixture comes first because the year, the host variables and the journal rows are
  // written into the company it sets up. The amounts differ from one another, so a figure landing
  // in the wrong column shows in the totals. March holds one document for each of the columns 7,
  // 8, 10, 12, 13 and 16.
  void SetUp() override {
    FirmaTestowa::SetUp();
    rokFirmy(2024, {{"PKPIR", true}, {"R_PKPIR", 2}});
    Host().ustawZmienna("TypNumeracji", Wartosc());
    druki_ = std::make_shared<RejestrDrukow>();
    // The registry is shared with the print service, so a test can read from druki_ the jobs that
    // pressing a print button has left there.
    Druki::ustawSerwis(druki_);
    dokument("S 1/01", Data(2024, 1, 10), 7, "1000.00");
    dokument("S 1/03", Data(2024, 3, 4), 7, "2000.00");
    dokument("P 1/03", Data(2024, 3, 5), 8, "150.00");
    dokument("Z 1/03", Data(2024, 3, 6), 10, "800.00");
    dokument("R 1/03", Data(2024, 3, 7), 12, "120.00");
    dokument("W 1/03", Data(2024, 3, 8), 13, "400.00");
    dokument("I 1/03", Data(2024, 3, 9), 16, "90.00");
    dokument("S 1/04", Data(2024, 4, 2), 7, "300.00");
  }
  // An ASSERT that fails leaves the test before its own destroy(), so windows still open are ended
  // here, before the base fixture takes the company down. The print service is also unset, so that
  // it does not carry over into the next test.
  void TearDown() override {
    for (auto* o : Okno::otwarte())
      if (o->status() == 1) o->destroy();
    Druki::ustawSerwis(nullptr);
    FirmaTestowa::TearDown();
  }

  // Writes one journal row. The month and day are taken from the date, so the three cannot
  // disagree, and the UID is built from the number, so each document in a test needs a number of
  // its own. With `najem` left at 0 the row stays off the rental list.
  void dokument(const char* numer, const Data& d, int kolumna, const char* brutto, int najem = 0, const char* kontrahent = "") {
    wpis("DZIENNIK", {{"UID", std::string("U-") + numer}, {"NUMER_DOK", numer}, {"DATA", d}, {"MIES_KS", d.miesiac()}, {"DZIEN", d.dzien()},
                      {"KSIEGA", kolumna}, {"BRUTTO", L(brutto)}, {"NAJEM_TYP", najem}, {"NAZWA_SKR", kontrahent}, {"OPIS", "Opis"}});
  }

  // The year's stock-takings: the opening one of `otwarcie`, and the ones at the end of the months given.
  void inwentaryzacje(int otwarcie, const char* wartosc, std::map<int, const char*> koncowe) {
    // The opening row goes in first and shares its month number with a month-end row. For
    // inwentaryzacje(3, "1000.00", {{3, "1500.00"}}) thirteen rows are written, two of them with
    // MIESIAC 3: 1000.00 as the opening and 1500.00 as the closing.
    wpis("INWENT", {{"MIESIAC", otwarcie}, {"PODLEGA", true}, {"WARTOSC", L(wartosc)}});
    for (int m = 1; m <= 12; ++m) {
      auto it = koncowe.find(m);
      // A month not in the map still gets its row, but with PODLEGA false and a value of 0. That
      // is the case the tests expect the list to report as lacking a stock-taking.
      wpis("INWENT", {{"MIESIAC", m}, {"PODLEGA", it != koncowe.end()}, {"WARTOSC", L(it != koncowe.end() ? it->second : "0")}});
    }
  }

  // The window is created from its class name at run time and then cast, so T and `klasa` must
  // name the same class. A mismatch gives a null pointer and a recorded failure.
  template <class T>
  std::shared_ptr<T> otworz(const char* klasa) {
    auto p = std::dynamic_pointer_cast<T>(KlasaONazwie(klasa).nowy());
    EXPECT_TRUE(p);
    return p;
  }

  // Returns the column's number counted from 1, as komorka() and suma() take it, while kolumny()
  // is indexed from 0. The title must match exactly, its \r line breaks included. ADD_FAILURE does
  // not stop the test, so 0 is returned for a title that is not there.
  static int kolumna(PrzegladarkaBazowa& b, const std::string& tytul) {
    for (size_t i = 0; i < b.kolumny().size(); ++i)
      if (b.kolumny()[i]->tytul == tytul) return static_cast<int>(i) + 1;
    ADD_FAILURE() << "brak kolumny " << tytul;
    return 0;
  }
  static std::vector<std::string> numery(PrzegladarkaBazowa& b, int k) {
    std::vector<std::string> w;
    for (long n = 1; n <= b.ileWierszy(); ++n) w.push_back(b.komorka(n, k).tekstLub(""));
    return w;
  }

  std::shared_ptr<RejestrDrukow> druki_;
  DialogiSkryptowe dialogi_;
  SterownikOkien s_;
};

// Each kind of book has its own columns and its own total of expenses.
TEST_P(ListyKsiazki, KolumnyISumyKazdegoRodzajuKsiegi) {
  // One line of expectations for each kind of book. The expenses differ by the 120.00 in column
  // 12: the first kind counts it, 120 + 400 = 520.00, and the other three leave it out, giving
  // 400.00.
  struct Rodzaj {
    int rodzaj;
    size_t kolumn;
    bool reprezentacja, badawcze, wefo;
    const char* wydatki;  // RAZEM WYDATKI of March
  };
  for (const Rodzaj& r : {Rodzaj{1, 17, true, false, false, "520.00"}, Rodzaj{2, 16, false, false, false, "400.00"},
                          Rodzaj{3, 17, false, true, false, "400.00"}, Rodzaj{4, 19, false, true, true, "400.00"}}) {
    SCOPED_TRACE(r.rodzaj);
    // The kind is written before the window is opened, so each pass gets a new window built for
    // its own kind.
    rokFirmy(2024, {{"R_PKPIR", r.rodzaj}});
    auto p = otworz<PlanKsiazki>("PlanKsiazki");
    auto& b = *p->Przegladarka_;
    EXPECT_EQ(b.kolumny().size(), r.kolumn);
    // A plain yes or no is needed here, because some columns are meant to be absent; kolumna()
    // would record a failure for those.
    auto ma = [&](const std::string& t) {
      for (auto& k : b.kolumny())
        if (k->tytul == t) return true;
      return false;
    };
    EXPECT_EQ(ma("Koszty\rreprezentacji\ri reklamy"), r.reprezentacja);
    EXPECT_EQ(ma("Koszty\rdziałalności\rbadawczo-rozwojowej"), r.badawcze);
    // Index 3 is the fourth column. In the fourth kind the Wefo number stands there, so the
    // document number has another place, and the check of the numbers below finds it by title.
    EXPECT_EQ(b.kolumny()[3]->tytul, r.wefo ? "Numer identyfikujący\rfakturę wystawioną\rprzy użyciu\rWefo" : "Numer\rdowodu księgowego");
    EXPECT_EQ(ma(r.rodzaj >= 4 ? "Zakup towarów\rhandlowych i\rmateriałów wg\rcen zakupu" : "Zakup materiałów\r(surowców) i\rtowarów handlowych wg\rcen zakupu"),
              true);
    EXPECT_EQ(b.kolumny().back()->tytul, "Uwagi");
    EXPECT_EQ(numery(b, kolumna(b, "Numer\rdowodu księgowego")),
              (std::vector<std::string>{"S 1/03", "P 1/03", "Z 1/03", "R 1/03", "W 1/03", "I 1/03"}));
    // The footer's totals of March.
    EXPECT_TRUE(b.hasFooting());
    // 2000.00 from column 7 and 150.00 from column 8. The sales of January and April must not
    // enter March's footer.
    EXPECT_EQ(b.suma(kolumna(b, "RAZEM\rPRZYCHÓD")), L("2150.00"));
    EXPECT_EQ(b.suma(kolumna(b, "RAZEM\rWYDATKI")), L(r.wydatki));
    EXPECT_EQ(b.suma(kolumna(b, "Inne")), L("90.00"));
    EXPECT_TRUE(b.kolumny()[kolumna(b, "Inne") - 1]->kolumnaSumowana);
    EXPECT_FALSE(b.kolumny()[kolumna(b, "Opis\rzdarzenia gospodarczego") - 1]->kolumnaSumowana);
    // Every total under the list is the book's sum of its rows; none adds the cells up.
    for (const auto& k : b.kolumny())
      if (k->kolumnaSumowana) EXPECT_TRUE(k->suma) << k->tytul;
    EXPECT_EQ(b.suma(kolumna(b, "RAZEM\rWYDATKI")), p->sumyListy().razemWydatki);
    // The frame: ten buttons, "Numeracja" without numbered registers.
    EXPECT_NO_THROW(s_.znajdz(*p, "Numeracja"));
    p->destroy();
  }
}

// Takes one window through a month, another month, the whole year and a range of one month,
// checking after each step that the title, rows, marked button and stock-taking panels moved
// together.
TEST_P(ListyKsiazki, MiesiacZPaskaZakresIInwentaryzacje) {
  inwentaryzacje(3, "1000.00", {{3, "1500.00"}});
  auto p = otworz<PlanKsiazki>("PlanKsiazki");
  EXPECT_EQ(p->title(), "Podatkowa Księga Przychodów i Rozchodów na marzec");
  // The buttons are indexed from 0, so 2 is March. The month shown is the one with a frame colour;
  // a button not chosen has an empty value.
  EXPECT_EQ(p->Pasek.przyciski[2]->kolorRamki, Wartosc(28801587));
  EXPECT_EQ(p->Pasek.przyciski[3]->kolorRamki, Wartosc());
  EXPECT_TRUE(p->oDochodRoczny->isEnabled());
  // The first flag is for the opening stock-taking and the second for the closing one; true means
  // there is none to show.
  EXPECT_EQ(p->Brak, (std::array<bool, 2>{false, false}));
  EXPECT_EQ(p->PoleInwentaryzacji[0]->PobierzDana(), Wartosc(L("1000.00")));
  EXPECT_EQ(p->PoleInwentaryzacji[1]->PobierzDana(), Wartosc(L("1500.00")));
  // The list stands on its last row.
  EXPECT_EQ(p->Przegladarka_->biezacy(), 6);

  s_.nacisnij(*p->Pasek.przyciski[3]);
  EXPECT_EQ(p->title(), "Podatkowa Księga Przychodów i Rozchodów na kwiecień");
  EXPECT_EQ(p->UstawionyFiltr, Wartosc(4));
  EXPECT_EQ(p->Przegladarka_->ileWierszy(), 1);
  EXPECT_EQ(p->Pasek.przyciski[2]->kolorRamki, Wartosc());
  // March's closing 1500.00 is not taken over as April's opening. April has no opening row, and
  // its month-end row has PODLEGA false, so both are missing.
  EXPECT_EQ(p->Brak, (std::array<bool, 2>{true, true}));
  EXPECT_EQ(p->PoleInwentaryzacji[0]->PobierzZawartosc(), "Brak");

  // The menu choice is set before the button is pressed, so that it is ready when the press brings
  // the menu up.
  s_.wybierzZMenu("Niestandardowy ~zakres");
  s_.nacisnij(s_.znajdz(*p, "Inne"));
  ASSERT_TRUE(p->oknoZakresu);
  s_.nacisnij(s_.znajdz(*p->oknoZakresu, "OK"));
  // The window is confirmed with the dates it proposes, the whole year. The expected text is built
  // with dtoc(), so it follows whatever date format is in force.
  const std::string rok = Data(2024, 1, 1).dtoc() + " - " + Data(2024, 12, 31).dtoc();
  EXPECT_EQ(p->title(), "Podatkowa Księga Przychodów i Rozchodów na " + rok);
  EXPECT_EQ(p->Przegladarka_->ileWierszy(), 8);
  // A range belongs to no single month, so no button stays marked and the annual income button is
  // disabled.
  for (auto& b : p->Pasek.przyciski) EXPECT_EQ(b->kolorRamki, Wartosc());
  EXPECT_FALSE(p->oDochodRoczny->isEnabled());
  // A range from January reads the opening stock-taking as January's, and closes with December's.
  EXPECT_EQ(p->Brak, (std::array<bool, 2>{true, true}));
  // The filter is either a month number or an array of two dates. This range covers just March, so
  // it finds both March stock-takings that the whole year could not use.
  p->Filtruj(Wartosc::tablica({Wartosc(Data(2024, 3, 1)), Wartosc(Data(2024, 3, 31))}));
  EXPECT_EQ(p->Brak, (std::array<bool, 2>{false, false}));

  // A stock-taking window closing asks the list for its panels again.
  p->Filtruj(Wartosc(4));
  Obiekt& o = *p;
  o.wyslij("odswiezInwentaryzacje");
  EXPECT_EQ(p->Brak, (std::array<bool, 2>{true, true}));
  p->destroy();
}

// The book of the month shown is built in a work area of its own, which
// goes with the window: left open, each opening of the window would keep its
// month's rows until the company is closed.
TEST_P(ListyKsiazki, ZamkniecieOknaZamykaKsiegeMiesiaca) {
  auto p = otworz<PlanKsiazki>("PlanKsiazki");
  // Moving to April first means that the area checked below was built by a change of month and not
  // by the opening of the window.
  s_.nacisnij(*p->Pasek.przyciski[3]);
  auto z = std::dynamic_pointer_cast<ZrodloObszaru>(p->WorkSpace);
  ASSERT_TRUE(z);
  // The number is copied out while the window lives, since it is needed after destroy(). The first
  // AliasObszaru call shows that the area was open; without it the error expected at the end could
  // come from an area that never existed.
  const int kwiecien = z->obszar();
  ASSERT_GT(kwiecien, 0);
  EXPECT_EQ(KomunikatBledu([&] { AliasObszaru(kwiecien); }), "(bez błędu)");
  p->destroy();
  EXPECT_EQ(KomunikatBledu([&] { AliasObszaru(kwiecien); }), "Nie ma otwartej tabeli w obszarze " + std::to_string(kwiecien) + ".");
}

TEST_P(ListyKsiazki, PoczatekWMiesiacuKsiegowymIPowrotNaKsiegeWRoku) {
  Host().ustawOkres(2024, 5);
  auto p = otworz<PlanKsiazki>("PlanKsiazki");
  EXPECT_EQ(p->UstawionyFiltr, Wartosc(5));
  p->destroy();
  Host().ustawOkres(2024, 3);
  // With a return to the book on 1 July, the bar begins at July: button 0 carries the name at
  // index 7 of MiesiacE, and index 6 is empty because July to December fill 0 to 5. The accounting
  // month, March, lies before the return, so the list opens on July instead.
  rokFirmy(2024, {{"POWROT_PK", true}, {"POWROT_D", Data(2024, 7, 1)}});
  p = otworz<PlanKsiazki>("PlanKsiazki");
  EXPECT_EQ(p->Pasek.przyciski[0]->napis(), Host().zmienna("MiesiacE")[7].tekstLub(""));
  EXPECT_FALSE(p->Pasek.przyciski[6]);
  EXPECT_EQ(p->Pasek.ramka->currentSize().szer, 6 * kSzerokoscMiesiaca + 14);  // July to December
  EXPECT_EQ(p->UstawionyFiltr, Wartosc(7));
  p->destroy();
}

TEST_P(ListyKsiazki, SumyDochodJpkIWydrukiZListy) {
  inwentaryzacje(3, "1000.00", {{3, "1500.00"}});
  auto p = otworz<PlanKsiazki>("PlanKsiazki");
  s_.wybierzZMenu("Sumy w jednej tabeli");
  s_.nacisnij(s_.znajdz(*p, "Sumy"));
  auto* k = otwarte<PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe>();
  ASSERT_TRUE(k);
  EXPECT_EQ(k->title(), "Sumy");
  k->destroy();
  s_.wybierzZMenu("Sumy szczegółowe");
  s_.nacisnij(s_.znajdz(*p, "Sumy"));
  auto* sz = otwarte<PodatkowaKsiegaPrzychodowIRozchodowSumy>();
  ASSERT_TRUE(sz);
  EXPECT_EQ(sz->xMiesiac, Wartosc(3));
  sz->destroy();
  s_.nacisnij(s_.znajdz(*p, "   Dochód roczny"));
  auto* d = otwarte<DochodRoczny>();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->title(), "Dochód roczny");
  d->destroy();

  s_.nacisnij(s_.znajdz(*p, "JPK"));
  EXPECT_EQ(dialogi_.ostatni(), "Moduł JPK nie jest dostępny w tym programie.");

  s_.nacisnij(s_.znajdz(*p, "Drukuj"));
  ASSERT_EQ(druki_->zadania.size(), 1u);
  EXPECT_EQ(druki_->zadania[0].formularz, "DRUKUJKPIR");
  EXPECT_EQ(druki_->zadania[0].wiersze.size(), 6u);
  EXPECT_EQ(druki_->zadania[0].dane[0], Wartosc("marzec 2024"));
  EXPECT_EQ(druki_->zadania[0].dane[2].liczbaLub(Liczba(0)), L("1000.00"));
  EXPECT_EQ(druki_->zadania[0].dane[3].liczbaLub(Liczba(0)), L("1500.00"));
  // January's sale, before the month printed, is what "Razem od początku roku" adds (columns 7, 8, their total, …).
  auto kwoty = [](const Wartosc& w) {
    std::vector<std::string> t;
    if (w.jestTablica())
      for (const auto& x : w.tablica()) t.push_back(x.liczbaLub(Liczba(-1)).format(2, false, '.'));
    return t;
  };
  // By the book's columns 7 to 17.
  std::vector<std::string> zera(11, "0.00"), styczen = zera;
  styczen[0] = styczen[2] = "1000.00";
  EXPECT_EQ(kwoty(druki_->zadania[0].dane[1]), styczen);
  // The month's total is the book's sums of its rows: representation (12)
  // counts in no total of a book of the second kind.
  EXPECT_EQ(kwoty(druki_->zadania[0].dane[4]), (std::vector<std::string>{"2000.00", "150.00", "2150.00", "800.00", "0.00", "120.00", "400.00",
                                                                          "0.00", "400.00", "90.00", "0.00"}));
  // The whole year is printed; the list keeps its month.
  s_.wybierzZMenu("~Drukuj całość");
  s_.nacisnij(s_.znajdz(*p, "Inne"));
  ASSERT_EQ(druki_->zadania.size(), 2u);
  EXPECT_EQ(druki_->zadania[1].wiersze.size(), 8u);
  EXPECT_EQ(druki_->zadania[1].dane[0], Wartosc(Data(2024, 1, 1).dtoc() + " - " + Data(2024, 12, 31).dtoc()));
  // The only opening stock-taking is March's, and a year begins with January, so there is no
  // opening value to print. Nothing comes before January either, hence the zeros carried forward.
  EXPECT_TRUE(druki_->zadania[1].dane[2].nil());
  EXPECT_EQ(kwoty(druki_->zadania[1].dane[1]), zera);
  // Sales are 1000 + 2000 + 300 = 3300.00, and with the 150.00 of column 8 the income is 3450.00.
  // The cost figures equal March's, as the other two months hold only sales.
  EXPECT_EQ(kwoty(druki_->zadania[1].dane[4]), (std::vector<std::string>{"3300.00", "150.00", "3450.00", "800.00", "0.00", "120.00", "400.00",
                                                                          "0.00", "400.00", "90.00", "0.00"}));
  // Printing the year must leave the window as it was: March's panels, filter, six rows and title.
  EXPECT_EQ(p->Brak, (std::array<bool, 2>{false, false}));
  EXPECT_EQ(p->UstawionyFiltr, Wartosc(3));
  EXPECT_EQ(p->Przegladarka_->ileWierszy(), 6);
  EXPECT_EQ(p->title(), "Podatkowa Księga Przychodów i Rozchodów na marzec");
  EXPECT_FALSE(p->drukujZalaczniki());
  p->destroy();
}

TEST_P(ListyKsiazki, ZestawienieKolaGospodynWiejskich) {
  auto p = otworz<PlanKgw>("PlanKgw");
  EXPECT_EQ(p->title(), "Zestawienie przychodów i kosztów koła gospodyń wiejskich na marzec");
  auto& b = *p->Przegladarka_;
  ASSERT_EQ(b.kolumny().size(), 12u);
  EXPECT_EQ(b.suma(kolumna(b, "Przychody\rart. 24 ust. 1\rpkt 1 lit. a.")), L("2150.00"));
  EXPECT_EQ(b.suma(kolumna(b, "Przychody\rart. 24 ust. 1\rpkt 1 lit. b.")), L("0"));
  EXPECT_EQ(b.suma(kolumna(b, "RAZEM\rPRZYCHODY")), L("2150.00"));
  // 800 + 120 + 400 = 1320.00. The 120.00 of column 12 counts as a cost here, though the book of
  // the second kind leaves it out of its expenses; the 90.00 of column 16 goes to the costs that
  // are not deductible.
  EXPECT_EQ(b.suma(kolumna(b, "Koszty uzyskania\rprzychodów")), L("1320.00"));
  EXPECT_EQ(b.suma(kolumna(b, "Koszty\rniestanowiące\rkosztów uzyskania\rprzychodów")), L("90.00"));

  s_.nacisnij(s_.znajdz(*p, "Drukuj całość"));
  ASSERT_EQ(druki_->zadania.size(), 1u);
  EXPECT_EQ(druki_->zadania[0].formularz, "DRUKUJKGW");
  // The year as shown: its title and its eight rows.
  const Wartosc& t = druki_->zadania[0].dane[0];
  EXPECT_EQ(t[1], Wartosc("Zestawienie przychodów i kosztów koła gospodyń wiejskich na " + Data(2024, 1, 1).dtoc() + " - " +
                          Data(2024, 12, 31).dtoc()));
  EXPECT_EQ(t[5].tablica().size(), 8u);
  // Then the month shown before, rebuilt.
  EXPECT_EQ(p->UstawionyFiltr, Wartosc(3));
  // `b` still refers to the browser taken before printing, so this also requires that the window
  // kept the same browser while its rows were changed and restored.
  EXPECT_EQ(b.ileWierszy(), 6);
  EXPECT_EQ(p->Pasek.przyciski[2]->kolorRamki, Wartosc(28801587));
  p->destroy();

  // An accounting month of 0 opens on January.
  Host().ustawZmienna("MiesiacKsiegowy", Wartosc(0));
  p = otworz<PlanKgw>("PlanKgw");
  EXPECT_EQ(p->UstawionyFiltr, Wartosc(1));
  EXPECT_EQ(p->Przegladarka_->ileWierszy(), 1);
  p->destroy();
}

// The two rental documents join the six others of March, and only these two may appear, because
// the rest carry NAJEM_TYP 0. Type 1 is expected under income and type 2 under cost, with a zero
// in the opposite column.
TEST_P(ListyKsiazki, NajemDwochKontrahentowWMiesiacu) {
  dokument("N 1/03", Data(2024, 3, 11), 8, "2000.00", 1, "ALFA");
  dokument("N 2/03", Data(2024, 3, 12), 13, "300.00", 2, "BETA");
  auto p = otworz<PlanNajmu>("PlanNajmu");
  EXPECT_EQ(p->title(), "Ewidencja najmu, podnajmu, dzierżawy na marzec");
  auto& b = *p->Przegladarka_;
  ASSERT_EQ(b.ileWierszy(), 2);
  EXPECT_EQ(b.kolumny().size(), 9u);
  const int przychod = kolumna(b, "Przychód"), koszt = kolumna(b, "Koszt"), kontrahent = kolumna(b, "Kontrahent");
  EXPECT_EQ(b.komorka(1, kontrahent), Wartosc("ALFA"));
  EXPECT_EQ(b.komorka(1, przychod), Wartosc(L("2000.00")));
  EXPECT_EQ(b.komorka(1, koszt), Wartosc(L("0")));
  EXPECT_EQ(b.komorka(2, kontrahent), Wartosc("BETA"));
  EXPECT_EQ(b.komorka(2, przychod), Wartosc(L("0")));
  EXPECT_EQ(b.komorka(2, koszt), Wartosc(L("300.00")));
  EXPECT_FALSE(b.kolumny()[przychod - 1]->kolumnaSumowana);

  // April has a sale in the book but no rental document, so the list must be empty there.
  s_.nacisnij(*p->oPasek.przyciski[3]);
  EXPECT_EQ(b.ileWierszy(), 0);
  EXPECT_EQ(p->nMiesiac, 4);
  // The sums run from January to the month shown.
  s_.nacisnij(s_.znajdz(*p, "Sumy"));
  auto* sumy = otwarte<EwidencjaNajmuSumy>();
  ASSERT_TRUE(sumy);
  EXPECT_EQ(sumy->nMiesiac, 4);
  sumy->destroy();
  // Back to March before printing, so that the job has the two rows to carry; April would give
  // none.
  s_.nacisnij(*p->oPasek.przyciski[2]);
  s_.nacisnij(s_.znajdz(*p, "Drukuj"));
  ASSERT_EQ(druki_->zadania.size(), 1u);
  EXPECT_EQ(druki_->zadania[0].formularz, "DRUKUJEWIDENCJENAJMU");
  EXPECT_EQ(druki_->zadania[0].dane[0][5].tablica().size(), 2u);
  p->destroy();

  // There is no month 0: such an accounting month opens on January.
  Host().ustawZmienna("MiesiacKsiegowy", Wartosc(0));
  p = otworz<PlanNajmu>("PlanNajmu");
  EXPECT_EQ(p->nMiesiac, 1);
  EXPECT_EQ(p->title(), "Ewidencja najmu, podnajmu, dzierżawy na styczeń");
  p->destroy();
}

// The command-line host shows the rows the list shows, in its columns.
TEST_P(ListyKsiazki, PolecenieKsiegaPokazujeWierszeListy) {
  // The fourth kind has the most columns, 19, and its document number is not in the usual fourth
  // place.
  rokFirmy(2024, {{"R_PKPIR", 4}});
  auto p = otworz<PlanKsiazki>("PlanKsiazki");
  auto& b = *p->Przegladarka_;
  const auto wLiscie = numery(b, kolumna(b, "Numer\rdowodu księgowego"));
  p->destroy();
  const std::string katalog = (f_ / "firma").string();
  // The numbers have been read and the window is gone, so the test's own tables are closed before
  // the command opens the same company folder.
  ZamknijWszystkieDane();
  auto w = wsparcie::uruchom({"ksiega", "--katalog", katalog, "--rok", "2024", "--miesiac", "3"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out.substr(0, w.out.find('\n')), "Podatkowa Księga Przychodów i Rozchodów na marzec");
  EXPECT_NE(w.out.find("Identyfikator"), std::string::npos) << w.out;
  size_t poz = 0;
  // Each search starts where the last number was found, so the numbers must come in the list's
  // order and not merely be present. The spaces around the number keep it from matching inside a
  // longer text.
  for (const auto& n : wLiscie) {
    size_t z = w.out.find(" " + n + " ", poz);
    ASSERT_NE(z, std::string::npos) << n << "\n" << w.out;
    poz = z;
  }
  EXPECT_NE(w.out.find("Razem (6)"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("2 150,00"), std::string::npos) << w.out;

  w = wsparcie::uruchom({"ksiega", "--katalog", katalog, "--rok", "2024", "--miesiac", "3", "--kgw"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out.substr(0, w.out.find('\n')), "Zestawienie przychodów i kosztów koła gospodyń wiejskich na marzec");
  EXPECT_NE(w.out.find("1 320,00"), std::string::npos) << w.out;
  // The circle statement has no totals view, so the two options together are refused with exit
  // code 1 and a message on the error output.
  w = wsparcie::uruchom({"ksiega", "--katalog", katalog, "--kgw", "--sumy"});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Zestawienie koła gospodyń wiejskich nie ma sum: pomiń --sumy i --kompaktowe.\n");
}

// The footer's totals are the book's sums of March, whatever area is
// selected when they are asked, read once: the window becoming active again
// and its footer painted anew read nothing.
TEST_P(ListyKsiazki, SumyStopkiCzytaneRazNaZmianeDanych) {
  auto p = otworz<PlanKsiazki>("PlanKsiazki");
  auto& b = *p->Przegladarka_;
  KontekstZbioru k;
  // KLIENT is selected on purpose: the sums must still come from the book, and the check of
  // AliasObszaru() below shows that asking for them left the selection alone.
  OTWORZZBIOR("KLIENT");
  const int przychod = kolumna(b, "RAZEM\rPRZYCHÓD"), inne = kolumna(b, "Inne");
  EXPECT_EQ(b.suma(przychod), L("2150.00"));
  EXPECT_EQ(b.suma(inne), L("90.00"));
  EXPECT_EQ(AliasObszaru(), "KLIENT");
  p->setInputFocus();
  b.refreshAll();
  b.refreshFooter();
  // The counters are copied just before the same two sums are asked again. Equal counts of
  // queries, rows and records afterwards mean that the figures came from what was already kept.
  const auto przed = OdczytyDanych();
  EXPECT_EQ(b.suma(przychod), L("2150.00"));
  EXPECT_EQ(b.suma(inne), L("90.00"));
  EXPECT_EQ(OdczytyDanych().zapytania, przed.zapytania);
  EXPECT_EQ(OdczytyDanych().wiersze, przed.wiersze);
  EXPECT_EQ(OdczytyDanych().rekordy, przed.rekordy);
  ZamknijZbior();
  p->destroy();
}

// TEST_P bodies run only once their fixture is instantiated with parameters, which this macro does
// for all the tests above.
NA_TRZECH_MAGAZYNACH(ListyKsiazki);
}  // namespace

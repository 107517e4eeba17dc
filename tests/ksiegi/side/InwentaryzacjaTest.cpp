// The stock-taking window and its storage in INWENT: the year's end and the
// next year's start as the book's sums read them, change lists kept whole
// with their "Podlega" flags, and what storage refuses.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "ksiegi/registers/SumyKsiegi.h"
#include "ksiegi/side/Inwentaryzacja.h"
#include "ksiegi/side/InwentaryzacjaWidokUproszczony.h"
#include "platform/Druki.h"
#include "platform/Rdzen.h"
#include "platform/funkcje/dane/PolaTabel.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/Skroty.h"

namespace {

using wsparcie::L;
using wsparcie::D;
Wartosc W(const char* d, const char* v, bool podlega = true) { return Wartosc::tablica({Wartosc(D(d)), Wartosc(L(v)), Wartosc(podlega)}); }

using Spis = std::tuple<std::string, Liczba, bool>;
std::vector<Spis> spisy(const Wartosc& w) {
  std::vector<Spis> s;
  for (const Wartosc& x : w.tablica()) s.emplace_back(x[1].dataLub().dtoc(), x[2].liczbaLub(Liczba(0)), x[3].logicznaLub(false));
  return s;
}

struct Rekord {
  int miesiac;
  bool pierwsza, podlega;
  Liczba wartosc;
  std::string zmiana;
  friend bool operator==(const Rekord&, const Rekord&) = default;
  friend std::ostream& operator<<(std::ostream& o, const Rekord& r) {
    return o << r.miesiac << "/" << r.pierwsza << "/" << r.podlega << "/" << r.wartosc.format(2, false, '.') << "/" << r.zmiana;
  }
};

class Spisy : public FirmaTestowa {
 protected:
  void TearDown() override {
    if (okno_ && okno_->status() == 1) okno_->destroy();
    FirmaTestowa::TearDown();
  }
  // Record n of a year's INWENT.
  Rekord rekord(int n, int rok = 2024) {
    KontekstZbioru k;
    OTWORZZBIOR(rok == RokKsiegowy() ? std::string("INWENT") : (Host().katalogRoku(rok) / "INWENT").string());
    DbGoTop();
    if (n > 1) DbSkip(n - 1);
    Rekord r{};
    if (!Eof())
      r = {static_cast<int>(FieldGet("MIESIAC").calkowitaLub(-1)), FieldGet("PIERWSZA").logicznaLub(false), FieldGet("PODLEGA").logicznaLub(false),
           FieldGet("WARTOSC").liczbaLub(Liczba(0)), AllTrim(FieldGet("ZMIANA").tekstLub(""))};
    ZamknijZbior();
    return r;
  }
  Inwentaryzacja& otworz() {
    if (okno_ && okno_->status() == 1) okno_->destroy();
    okno_ = std::make_shared<Inwentaryzacja>();
    EXPECT_TRUE(okno_->init());
    return *okno_;
  }
  // A new stock-taking typed into the window's edit window and confirmed.
  void dodaj(const char* data, const char* wartosc, std::optional<bool> podlega = std::nullopt) {
    auto& o = *okno_;
    if (o.lWidokUproszczony) o.przelaczTrybWidoku();
    o.nowy();
    ASSERT_TRUE(o.oOknoEdycji);
    SterownikOkien s;
    s.wpisz(*o.aPole[0], data);
    s.wpisz(*o.aPole[1], wartosc);
    if (podlega) s.zaznacz(*o.aPole[2], *podlega);
    dialogi_.odpowiedz(true);  // "Czy chcesz zapisać zmiany?"
    s.nacisnij(s.znajdz(*o.oOknoEdycji, "OK"));
  }
  // The book's stock figures: the opening one and each month's closing one.
  std::pair<std::optional<Liczba>, std::vector<std::optional<Liczba>>> ksiega(int miesiac) {
    PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktoweObliczenia k;
    auto m = k.przygotuj(Wartosc(miesiac), Wartosc());
    std::vector<std::optional<Liczba>> w;
    for (auto& x : m) w.push_back(x->nInwentaryzacja);
    return {k.nInwentaryzacjaPoczatkowa, w};
  }
  DialogiSkryptowe dialogi_;
  std::shared_ptr<Inwentaryzacja> okno_;
};

TEST_P(Spisy, KoniecRokuIPoczatekNastepnegoWKsiedze) {
  DaneRoczne::utworz(2025);
  otworz();
  // No stock-takings: the simplified view, empty.
  EXPECT_TRUE(okno_->lWidokUproszczony);
  dodaj("01.01.2024", "10000");
  dodaj("31.03.2024", "12500.50");
  // December's closing stock-taking opens 2025 unasked (art. 24 ust. 2 ustawy o PIT), and the user is told.
  dodaj("31.12.2024", "15000");
  EXPECT_EQ(dialogi_.teksty(), (std::vector<std::string>{"Czy chcesz zapisać zmiany?", "Czy chcesz zapisać zmiany?", "Czy chcesz zapisać zmiany?",
                                                         "Inwentaryzacja początkowa roku 2025 przyjęła wartość inwentaryzacji końcowej "
                                                         "roku 2024: 15 000,00 zł."}));
  EXPECT_EQ(rekord(1), (Rekord{1, true, true, L("10000"), ""}));
  EXPECT_EQ(rekord(4), (Rekord{3, false, true, L("12500.50"), ""}));
  EXPECT_EQ(rekord(13), (Rekord{12, false, true, L("15000"), ""}));
  auto [poczatek, miesiace] = ksiega(12);
  EXPECT_EQ(poczatek, L("10000"));
  ASSERT_EQ(miesiace.size(), 12u);
  EXPECT_EQ(miesiace[2], L("12500.50"));
  EXPECT_FALSE(miesiace[5]);
  EXPECT_EQ(miesiace[11], L("15000"));
  // The next year opens on December's closing stock, as its opening one.
  EXPECT_EQ(rekord(1, 2025), (Rekord{1, true, true, L("15000"), ""}));
  okno_->destroy();
  okno_.reset();
  Host().ustawOkres(2025, 1);
  EXPECT_EQ(spisy(Inwentaryzacja::wczytajZDbf()), (std::vector<Spis>{{"01.01.2025", L("15000"), true}}));
  EXPECT_EQ(ksiega(1).first, L("15000"));

  // Changed at the start of 2025, it is offered back to December 2024.
  otworz();
  okno_->przelaczTrybWidoku();
  SterownikOkien s;
  s.wiersz(*okno_->oPrzegladarka, 1);
  okno_->edytuj();
  s.wpisz(*okno_->aPole[1], "14800");
  dialogi_.wyczysc();
  dialogi_.odpowiedz(true).odpowiedz(true);
  s.nacisnij(s.znajdz(*okno_->oOknoEdycji, "OK"));
  EXPECT_EQ(dialogi_.teksty(),
            (std::vector<std::string>{"Czy chcesz zapisać zmiany?", "Czy chcesz zaktualizować także inwentaryzację końcową w roku poprzednim?"}));
  EXPECT_EQ(rekord(13, 2024), (Rekord{12, false, true, L("14800"), ""}));
  // Saving the same rows again asks nothing.
  dialogi_.wyczysc();
  EXPECT_TRUE(okno_->zapiszDoDbf());
  EXPECT_TRUE(dialogi_.teksty().empty());
}

TEST_P(Spisy, RokNastepnyBezRekordowOtrzymujeInwentaryzacjePoczatkowa) {
  DaneRoczne::utworz(2025);
  // Next year's record 1 held a change list and no opening mark.
  {
    KontekstZbioru k;
    OTWORZZBIOR((Host().katalogRoku(2025) / "INWENT").string());
    for (int r = 1; r <= 13; ++r) {
      ASSERT_TRUE(RECAPPEND());
      FieldPut("ROK", 2025);
      FieldPut("MIESIAC", r == 1 ? 0 : r - 1);
      if (r == 1) FieldPut("ZMIANA", "15=100.00");
      RECUNLOCK();
    }
    DbCommit();
    ZamknijZbior();
  }
  ASSERT_TRUE(Inwentaryzacja::zapiszWiersze(Wartosc::tablica({W("01.01.2024", "500"), W("31.12.2024", "700")})));
  EXPECT_EQ(rekord(1, 2025), (Rekord{1, true, true, L("700"), ""}));
  // This year's rows stay this year's: the other year was opened for itself only.
  EXPECT_EQ(spisy(Inwentaryzacja::wczytajZDbf()),
            (std::vector<Spis>{{"01.01.2024", L("500"), true}, {"31.12.2024", L("700"), true}}));
}

// The next year's opening stock-taking follows December's closing one when
// that changes, or when the next year has none yet, whichever was entered
// first; a save that leaves December as it was keeps an opening the user set
// in the next year. A stock-taking of 31 December alone is the year's closing
// one, not an opening one.
TEST_P(Spisy, PoczatekNastepnegoRokuIdzieZaGrudniem) {
  DaneRoczne::utworz(2025);
  const std::string uwaga = "Inwentaryzacja początkowa roku 2025 przyjęła wartość inwentaryzacji końcowej roku 2024: ";
  struct {
    const char* opis;
    std::function<void()> przed;
    Tablica wiersze;
    Rekord poczatek2025;
    std::string komunikat;
  } const kroki[] = {
      {"sam spis z 31 grudnia", nullptr, {W("31.12.2024", "700")}, Rekord{1, true, true, L("700"), ""}, uwaga + "700,00 zł."},
      {"początek 2025 zmieniony w 2025, grudzień bez zmian", [] { Inwentaryzacja::zapiszInwentaryzacje(2025, 1, L("650"), true); },
       {W("01.01.2024", "500"), W("31.12.2024", "700")}, Rekord{1, true, true, L("650"), ""}, ""},
      {"grudzień zmieniony", nullptr, {W("01.01.2024", "500"), W("31.12.2024", "800")}, Rekord{1, true, true, L("800"), ""},
       uwaga + "800,00 zł."},
      {"grudzień usunięty", nullptr, {W("01.01.2024", "500")}, Rekord{1, false, false, L("0"), ""}, uwaga + "0,00 zł."},
      {"2025 bez początku, grudzień bez zmian",
       [] {
         ASSERT_TRUE(Inwentaryzacja::zapiszWiersze(Wartosc::tablica({W("01.01.2024", "500"), W("31.12.2024", "900")})));
         ASSERT_TRUE(Inwentaryzacja::zapiszInwentaryzacje(2025, 1, L("0"), false));
       },
       {W("01.01.2024", "500"), W("31.12.2024", "900")}, Rekord{1, true, true, L("900"), ""}, uwaga + "900,00 zł."},
  };
  for (const auto& k : kroki) {
    SCOPED_TRACE(k.opis);
    if (k.przed) k.przed();
    dialogi_.wyczysc();
    ASSERT_TRUE(Inwentaryzacja::zapiszWiersze(Wartosc(Tablica(k.wiersze))));
    EXPECT_EQ(rekord(1, 2025), k.poczatek2025);
    EXPECT_EQ(dialogi_.teksty(), k.komunikat.empty() ? std::vector<std::string>{} : std::vector<std::string>{k.komunikat});
  }
  // The lone 31 December row is read back as that day's, December's.
  ASSERT_TRUE(Inwentaryzacja::zapiszWiersze(Wartosc::tablica({W("31.12.2024", "700")})));
  EXPECT_EQ(rekord(1), (Rekord{0, false, false, L("0"), ""}));
  EXPECT_EQ(rekord(13), (Rekord{12, false, true, L("700"), ""}));
  EXPECT_EQ(spisy(Inwentaryzacja::wczytajZDbf()), (std::vector<Spis>{{"31.12.2024", L("700"), true}}));
}

// Each count is "DD=amount" (N when not counted): five of March's with its uncounted closing one fit in 80
// characters, six do not.
struct ListaZmian {
  int ile;
  bool zmiesci;
};
const ListaZmian kListy[] = {{1, true}, {3, true}, {5, true}, {6, false}};

TEST_P(Spisy, DlugieListyZmianZapisywaneWCalosciAlboWcale) {
  for (const auto& p : kListy) {
    SCOPED_TRACE(p.ile);
    dialogi_.wyczysc();
    Tablica t = {W("01.01.2024", "1000")};
    for (int i = 0; i < p.ile; ++i)
      t.push_back(Wartosc::tablica({Wartosc(Data(2024, 3, 2 + i)), Wartosc(L("123456.78")), Wartosc(true)}));
    // The month's last count is not counted: its flag is kept.
    t.push_back(W("31.03.2024", "2000.55", false));
    const bool ok = Inwentaryzacja::zapiszWiersze(Wartosc(Tablica(t)));
    EXPECT_EQ(ok, p.zmiesci);
    if (!p.zmiesci) {
      EXPECT_EQ(dialogi_.ostatni(),
                "Inwentaryzacji z miesiąca 03.2024 jest zbyt wiele, by zapisać je wszystkie (lista zmian może mieć najwyżej 80 znaków). "
                "Usuń jedną z nich albo połącz je.");
      continue;
    }
    Wartosc w = Inwentaryzacja::wczytajZDbf();
    EXPECT_EQ(spisy(w), spisy(Wartosc(Tablica(t))));
    const std::string z = rekord(4).zmiana;
    EXPECT_LE(z.size(), 80u);
    EXPECT_EQ(z.substr(z.size() - 11), "31=2000.55N");
  }
}

TEST_P(Spisy, ZamkniecieMiesiacaZInnymiSpisamiZostajeWartosciaRekordu) {
  ASSERT_TRUE(Inwentaryzacja::zapiszWiersze(Wartosc::tablica({W("01.02.2024", "100"), W("15.02.2024", "150"), W("29.02.2024", "180")})));
  EXPECT_EQ(rekord(1), (Rekord{2, true, true, L("100"), ""}));
  EXPECT_EQ(rekord(3), (Rekord{2, false, true, L("180"), "15=150.00"}));
  EXPECT_EQ(ksiega(2).second[1], L("180"));
  EXPECT_EQ(spisy(Inwentaryzacja::wczytajZDbf()),
            (std::vector<Spis>{{"01.02.2024", L("100"), true}, {"15.02.2024", L("150"), true}, {"29.02.2024", L("180"), true}}));
  // The empty list clears every record.
  ASSERT_TRUE(Inwentaryzacja::zapiszWiersze(Wartosc::nowaTablica()));
  EXPECT_EQ(rekord(1), (Rekord{0, false, false, L("0"), ""}));
  EXPECT_EQ(rekord(3), (Rekord{2, false, false, L("0"), ""}));
}

TEST_P(Spisy, DataInnegoRokuIZajetyRekordOdmawiane) {
  ASSERT_TRUE(Inwentaryzacja::zapiszWiersze(Wartosc::tablica({W("01.01.2024", "100")})));
  EXPECT_FALSE(Inwentaryzacja::zapiszWiersze(Wartosc::tablica({W("01.01.2024", "100"), W("30.06.2023", "900")})));
  EXPECT_EQ(dialogi_.ostatni(), "Inwentaryzacji z dnia 30.06.2023 nie można zapisać w roku księgowym 2024. Podaj datę z roku 2024.");
  EXPECT_EQ(rekord(7), (Rekord{6, false, false, L("0"), ""}));
  {
    auto inne = InneStanowisko::blokadaTabeli("INWENT");
    EXPECT_FALSE(Inwentaryzacja::zapiszWiersze(Wartosc::tablica({W("01.01.2024", "200")})));
  }
  EXPECT_EQ(dialogi_.ostatni(),
            "Nie zapisano inwentaryzacji początkowej, z miesiąca 01, z miesiąca 02, z miesiąca 03, z miesiąca 04, z miesiąca 05, z miesiąca 06, "
            "z miesiąca 07, z miesiąca 08, z miesiąca 09, z miesiąca 10, z miesiąca 11, z miesiąca 12 – rekord jest używany na innym "
            "stanowisku. Spróbuj ponownie za chwilę.");
  EXPECT_EQ(rekord(1).wartosc, L("100"));
}

TEST_P(Spisy, OknoEdycjiInwentaryzacji) {
  ASSERT_TRUE(Inwentaryzacja::zapiszWiersze(Wartosc::tablica({W("01.01.2024", "100"), W("15.05.2024", "300"), W("31.12.2024", "5")})));
  auto& o = otworz();
  // Three counts: the full list.
  EXPECT_FALSE(o.lWidokUproszczony);
  SterownikOkien s;
  // Only the first or last day of a month may stay out of the records.
  s.wiersz(*o.oPrzegladarka, 2);
  o.edytuj();
  EXPECT_FALSE(o.aPole[2]->isEnabled());
  EXPECT_FALSE(o.aPole[3]->isEnabled());
  s.wpisz(*o.aPole[0], "31.05.2024");
  EXPECT_TRUE(o.aPole[2]->isEnabled());
  s.zaznacz(*o.aPole[2], false);
  // A value without "Podlega": the warning; "no" keeps the window open.
  dialogi_.odpowiedz(false);
  s.nacisnij(s.znajdz(*o.oOknoEdycji, "OK"));
  EXPECT_EQ(o.oOknoEdycji->status(), 1);
  EXPECT_EQ(dialogi_.ostatni(),
            "Podana została wartość inwentaryzacji bez zaznaczenia opcji \"Podlega\". Jeżeli zdecydujesz się kontynuować - podana kwota "
            "inwentaryzacji nie będzie uwzględniana w Podatkowej Księdze Przychodów i Rozchodów, dochodzie rocznym oraz deklaracjach PIT."
            "\r\n\r\nCzy jesteś pewien, że chcesz kontynuować?");
  dialogi_.odpowiedz(true).odpowiedz(true);
  s.nacisnij(s.znajdz(*o.oOknoEdycji, "OK"));
  EXPECT_NE(o.oOknoEdycji->status(), 1);
  EXPECT_EQ(rekord(6), (Rekord{5, false, false, L("300"), ""}));
  // December: the option may be set; unchanged rows write nothing new.
  s.wiersz(*o.oPrzegladarka, 3);
  o.edytuj();
  EXPECT_TRUE(o.aPole[3]->isEnabled());
  s.zaznacz(*o.aPole[3], true);
  dialogi_.odpowiedz(true);
  s.nacisnij(s.znajdz(*o.oOknoEdycji, "OK"));
  EXPECT_TRUE(Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia());
  // "Drukuj" prints the rows as the window holds them.
  auto druki = std::make_shared<RejestrDrukow>();
  Druki::ustawSerwis(druki);
  s.nacisnij(s.znajdz(o, "Drukuj"));
  Druki::ustawSerwis(nullptr);
  ASSERT_EQ(druki->zadania.size(), 1u);
  EXPECT_EQ(druki->zadania[0].formularz, "DrukujInwentaryzacje");
  ASSERT_EQ(druki->zadania[0].dane.size(), 1u);
  ASSERT_EQ(druki->zadania[0].dane[0].tablica().size(), 3u);
  EXPECT_EQ(druki->zadania[0].dane[0][2][1].dataLub(), Data(2024, 5, 31));
  EXPECT_EQ(druki->zadania[0].dane[0][2][2].liczbaLub(Liczba(0)), L("300"));
  // Deleting the last row moves to the new last one.
  dialogi_.odpowiedz(true);
  EXPECT_TRUE(o.usun());
  EXPECT_EQ(dialogi_.ostatni(), "Czy na pewno chcesz usunąć wpis z dnia 31.12.2024?");
  EXPECT_EQ(o.nIndex(), 2);
  // Three counts cannot be shown in the simplified view.
  ASSERT_TRUE(Inwentaryzacja::zapiszWiersze(Wartosc::tablica({W("01.01.2024", "100"), W("15.05.2024", "300"), W("31.12.2024", "5")})));
  auto& p = otworz();
  p.przelaczTrybWidoku();
  EXPECT_EQ(dialogi_.ostatni(),
            "Nie można przełączyć do widoku uproszczonego. Widok uproszczony jest dostępny tylko jeżeli występują dwie inwentaryzacje, "
            "inwentaryzacja początkowa występuje pierwszego dnia miesiąca, a inwentaryzacja końcowa w ostatnim dniu miesiąca.");
  EXPECT_FALSE(p.lWidokUproszczony);
}

TEST_P(Spisy, WidokUproszczony) {
  ASSERT_TRUE(Inwentaryzacja::zapiszWiersze(Wartosc::tablica({W("01.01.2024", "100"), W("30.06.2024", "250")})));
  auto& o = otworz();
  ASSERT_TRUE(o.lWidokUproszczony);
  auto& v = *o.oWidokUproszczony;
  SterownikOkien s;
  EXPECT_EQ(dynamic_cast<Pole&>(*v.aPole[5]).PobierzDana().calkowitaLub(0), 6);
  s.wybierz(*v.aPole[5], "Wrzesień");
  s.wpisz(*v.aPole[4], "300");
  s.nacisnij(*o.aWidokUproszczonyPrzycisk[0]);
  EXPECT_EQ(spisy(Inwentaryzacja::wczytajZDbf()), (std::vector<Spis>{{"01.01.2024", L("100"), true}, {"30.09.2024", L("300"), true}}));
  EXPECT_FALSE(InwentaryzacjaWidokUproszczony::czyMoznaPokazacWidokUproszczony(Wartosc::tablica({W("31.01.2024", "1")})));
  EXPECT_TRUE(InwentaryzacjaWidokUproszczony::czyMoznaPokazacWidokUproszczony(Wartosc::tablica({W("01.03.2024", "1")})));
}

NA_TRZECH_MAGAZYNACH(Spisy);

// A company made when the change list was a number opens with it as text.
class SpisyWczesniejszejWersji : public ::testing::TestWithParam<RodzajDanych> {
 protected:
  SpisyWczesniejszejWersji() { pominBezSerwera(); }
  void pominBezSerwera() {
    if (GetParam() == RodzajDanych::PostgreSQL) POMIN_BEZ_SERWERA_PG();
  }
  void TearDown() override {
    ZamknijWszystkieDane();
    KatalogTabel::instancja().dodaj(teraz_);
  }
  DefinicjaTabeli teraz_ = KatalogTabel::instancja().definicja("INWENT");
  std::optional<BazaTestowaPostgreSQL> pg_;
  FolderTymczasowy f_;
};

TEST_P(SpisyWczesniejszejWersji, ZmianaLiczbowaStajeSieTekstem) {
  namespace P = PolaTabel;
  Host().ustawKatalogKorzenia(f_ / "firma");
  Host().ustawOkres(2024, 1);
  KatalogTabel::instancja().dodaj({"INWENT", ZakresTabeli::Rok, P::zKluczem({P::N("MIESIAC", 2), P::L("PIERWSZA"), P::L("PODLEGA"), P::Kwota("WARTOSC"), P::Kwota("ZMIANA")}), {}});
  UtworzDaneFirmy(f_ / "firma", GetParam(), 2024, PolaczenieTestowe(GetParam(), pg_));
  {
    KontekstZbioru k;
    OTWORZZBIOR("INWENT");
    for (int r = 1; r <= 13; ++r) {
      ASSERT_TRUE(RECAPPEND());
      FieldPut("MIESIAC", r - 1);
      FieldPut("WARTOSC", r == 1 ? Liczba(700) : Liczba(0));
      FieldPut("PIERWSZA", r == 1);
      FieldPut("PODLEGA", r == 1);
      RECUNLOCK();
    }
    DbCommit();
    ZamknijZbior();
  }
  ZamknijWszystkieDane();
  KatalogTabel::instancja().dodaj(teraz_);
  OtworzDaneFirmy(f_ / "firma", 2024);
  DialogiSkryptowe d;
  ASSERT_TRUE(Inwentaryzacja::zapiszWiersze(Wartosc::tablica({W("01.01.2024", "700"), W("10.04.2024", "300"), W("30.04.2024", "350", false)})));
  EXPECT_EQ(spisy(Inwentaryzacja::wczytajZDbf()),
            (std::vector<Spis>{{"01.01.2024", L("700"), true}, {"10.04.2024", L("300"), true}, {"30.04.2024", L("350"), false}}));
}

NA_TRZECH_MAGAZYNACH(SpisyWczesniejszejWersji);

}  // namespace

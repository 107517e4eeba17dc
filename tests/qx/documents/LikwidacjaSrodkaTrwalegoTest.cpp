// The liquidation (LT) window driven as a bookkeeper fills it, on both
// storages: a sale and a liquidation in the middle of the year with the
// write-off of their month, the checks in order, a retroactive liquidation
// dated in the year before, a refused lock, and the undepreciated value
// posted through the entry editor, a passenger car within its limit.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "platform/Kartoteki.h"
#include "platform/Rdzen.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/vuvaroza/FunkcjeAmortyzacji.h"
#include "qx/card/PolaSrodkaTrwalego.h"
#include "qx/depreciation/PolaAmortyzacji.h"
#include "qx/documents/LikwidacjaSrodkaTrwalego.h"
#include "qx/documents/PoleNumeruDokumentuSrodkaTrwalego.h"
#include "qx/lists/PlanEwidencjiSrodkowTrwalych.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/UruchomienieHosta.h"
#include "support/Skroty.h"
#include "OknaDokumentow.h"

namespace {
using wsparcie::Pola;
using wsparcie::T;
using wsparcie::kwota;
std::string kwotaLiczby(const Liczba& l) { return l.format(2, false, '.'); }

using wsparcie::pole;

class Likwidacja : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    if (!DaneRoczne::istnieje(2025)) DaneRoczne::utworz(2025);
    rokFirmy(2025);
    Host().ustawOkres(2025, 6);
  }
  void TearDown() override {
    for (auto& e : LikwidacjaSrodkaTrwalego::otwarteEdytory()) e->destroy();
    if (k_) k_->destroy();
    FirmaTestowa::TearDown();
  }
  // A straight-line asset of 12 000.00 at 10 % (100.00 a month), put into use
  // in 2023, written down by 3 000.00 with the runs of January to `miesiace`.
  void srodek(const std::string& nr, int miesiace = 5, int rok = 2025) {
    wpis("SRODKI",
         {{"NR_INWEN", Wartosc(nr)}, {"GR_RODZ", Wartosc("491")}, {"NAZWA", Wartosc("Maszyna " + nr)}, {"MIEJSCE", Wartosc("Hala A")},
          {"DATA_ZAK", Wartosc(Data(2023, 1, 10))}, {"DATA_PRZ", Wartosc(Data(2023, 1, 12))}, {"WART_POCZ", Wartosc(Liczba(12000))},
          {"UMORZENIE", Wartosc(Liczba(3000))}, {"WART_INWEN", Wartosc(Liczba(9000))}, {"AMORTYZ", Wartosc(1)},
          {"QX_AMORT", Wartosc(Liczba(10))}, {"WSKAZNIK", Wartosc(Liczba(1))}, {"CZEST_O", Wartosc("M")}, {"MIES_OA", Wartosc(Liczba(100))},
          {"MIES_NAMOR", Wartosc("202302")}},
         rok);
    for (int m = 1; m <= miesiace; ++m)
      wpis("AMORTYZ", {{"NR_INWEN", Wartosc(nr)}, {"MSC_AMO", Wartosc(m)}, {"WARTOSC", Wartosc(Liczba(100))}}, rok);
  }
  std::shared_ptr<PlanEwidencjiSrodkowTrwalych> kartoteka() {
    if (k_) k_->destroy();
    k_ = std::make_shared<PlanEwidencjiSrodkowTrwalych>();
    EXPECT_TRUE(k_->init(false));
    return k_;
  }
  // The LT window of the asset, opened from the card file's row.
  std::shared_ptr<LikwidacjaSrodkaTrwalego> lt(const std::string& nr) {
    kartoteka();
    auto& p = *k_->Przegladarka_;
    for (long i = 1; i <= p.ileWierszy(); ++i)
      if (T(p.komorka(i, 5)) == nr) s_.wiersz(p, i);
    s_.wybierzZMenu("&Likwidacja środka trwałego (wprowadź dokument LT)");
    s_.nacisnij(*k_->Ramka_->przycisk("Usuń"));
    auto o = std::dynamic_pointer_cast<LikwidacjaSrodkaTrwalego>(k_->oknoEdycji);
    EXPECT_TRUE(o);
    return o;
  }
  void wypelnij(Kontrolka& okno, const Pola& pola) {
    for (auto& [n, v] : pola) {
      ::Pole& p = pole(okno, n);
      if (dynamic_cast<PoleZwijane*>(&p)) s_.wybierz(p, v);
      else s_.wpisz(p, v);
    }
  }
  Wartosc karty(const std::string& nr, const char* p, int rok = 0) {
    KontekstZbioru k;
    Wartosc w;
    if (XQL("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", Wartosc(rok ? rok : RokKsiegowy()), Wartosc(nr))) w = FieldGet(p);
    XQLCLOSE();
    return w;
  }
  Wartosc lt(const std::string& nr, const char* p, int rok) {
    KontekstZbioru k;
    Wartosc w;
    if (XQL("FROM DOKUMENT WHERE ROK={1} AND NR_INWEN={2} AND DOKUMENT='LT'", Wartosc(rok), Wartosc(nr))) w = FieldGet(p);
    XQLCLOSE();
    return w;
  }
  std::shared_ptr<EdycjaWpisu> edytor() {
    auto l = LikwidacjaSrodkaTrwalego::otwarteEdytory();
    return l.empty() ? nullptr : l.back();
  }

  DialogiSkryptowe d_;
  SterownikOkien s_;
  std::shared_ptr<PlanEwidencjiSrodkowTrwalych> k_;
};
NA_TRZECH_MAGAZYNACH(Likwidacja);

// Runs made up to May, the asset sold in June: June's write-off goes with the
// document, the card is marked sold and keeps its values.
TEST_P(Likwidacja, SprzedazWPolowieRoku) {
  srodek("S/1");
  auto o = lt("S/1");
  ASSERT_TRUE(o);
  EXPECT_EQ(o->title(), LikwidacjaSrodkaTrwalego::kTytul);
  EXPECT_EQ(kwota(o->pWartosc->oWartoscInwentarzowa->PobierzDana()), "9000.00");
  wypelnij(*o, {{"Data dokumentu", "20.06.2025"}, {"Przyczyna", "zbycie"}, {"Numer dokumentu likwidacji", "FV 7/06"}});
  EXPECT_EQ(o->pDataLikwidacji->PobierzDana().dataLub(), Data(2025, 6, 20));
  EXPECT_EQ(kwotaLiczby(o->wartoscAmortyzacjiLikwidacji()), "100.00");
  const std::string numer = o->pNumer->pobierzDana();
  ASSERT_TRUE(o->Ok()) << d_.ostatni();
  EXPECT_EQ(karty("S/1", "DATA_LIK").dataLub(), Data(2025, 6, 20));
  EXPECT_TRUE(karty("S/1", "SPRZEDAZ").logicznaLub(false));
  EXPECT_EQ(T(karty("S/1", "WYKRESL")), "Z");
  EXPECT_EQ(T(karty("S/1", "PODSTAWA")), "FV 7/06");
  EXPECT_EQ(kwota(karty("S/1", "UMORZENIE")), "3000.00");
  EXPECT_EQ(T(lt("S/1", "NUMER_DOK", 2025)), numer);
  EXPECT_TRUE(lt("S/1", "SPRZEDAZ", 2025).logicznaLub(false));
  EXPECT_EQ(kwota(lt("S/1", "WARTOSC", 2025)), "8900.00");
  EXPECT_EQ(kwota(lt("S/1", "WART_INWEN", 2025)), "8900.00");
  EXPECT_EQ(kwota(lt("S/1", "UMORZENIE", 2025)), "3100.00");
  EXPECT_EQ(T(lt("S/1", "NAZWA", 2025)), "Maszyna S/1");
  // Nothing of the runs is touched by a liquidation after them.
  EXPECT_EQ(ile("FROM AMORTYZ WHERE NR_INWEN={1}", {Wartosc("S/1")}), 5);
}

// Runs made up to April, the asset liquidated in June: May and June go with the
// document; posted from the window, the value is the inventory value less them.
TEST_P(Likwidacja, LikwidacjaWPolowieRokuIKsiegowanie) {
  srodek("L/1", 4);
  KartotekaKlientow::zapisz([] {
    Kontrahent k;
    k.nazwaSkr = "LIKWIDACJA";
    k.nazwaPel = "Likwidacja środków trwałych";
    return k;
  }());
  KartotekaKontrahentowSpecjalnych::ustaw(LikwidacjaSrodkaTrwalego::kTytulKsiegowania, "LIKWIDACJA");
  auto o = lt("L/1");
  ASSERT_TRUE(o);
  wypelnij(*o, {{"Data dokumentu", "30.06.2025"}, {"Data likwidacji lub zbycia", "30.06.2025"}, {"Numer dokumentu likwidacji", "PL 1/2025"}});
  EXPECT_EQ(kwotaLiczby(o->wartoscAmortyzacjiLikwidacji()), "200.00");
  // "Księguj", then the menu's row without an internal document.
  s_.wybierzZMenu("Księguj &bez DW");
  s_.nacisnij(*o->Przyciski.back());
  auto e = edytor();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->title(), LikwidacjaSrodkaTrwalego::kTytulKsiegowania);
  EXPECT_EQ(e->opis(), "Niezamortyzowana wartość Qx");
  EXPECT_EQ(e->kontrahent(), "LIKWIDACJA");
  EXPECT_EQ(e->numerDokumentu(), "LT " + o->pNumer->pobierzDana());
  EXPECT_EQ(e->rodzajRejestru(), 0);
  EXPECT_EQ(e->dataDokumentu(), Data(2025, 6, 30));
  EXPECT_EQ(kwotaLiczby(e->razem()), "8800.00");
  e->anuluj();
  // With an internal document the editor shows its number instead.
  LikwidacjaSrodkaTrwalego::Ksieguj(true, o.get());
  ASSERT_TRUE(edytor());
  EXPECT_NE(edytor()->numerDokumentu(), "LT " + o->pNumer->pobierzDana());
  edytor()->anuluj();
  ASSERT_TRUE(o->Ok()) << d_.ostatni();
  EXPECT_FALSE(karty("L/1", "SPRZEDAZ").logicznaLub(true));
  EXPECT_EQ(T(karty("L/1", "WYKRESL")), "L");
  EXPECT_EQ(kwota(lt("L/1", "UMORZENIE", 2025)), "3200.00");
}

// Each check on its field, in order; the window stays open and nothing is written.
TEST_P(Likwidacja, KontroleDokumentu) {
  srodek("K/1");
  struct Przypadek {
    Pola zmiany;
    std::string komunikat;
  } przypadki[] = {
      {{{"Data dokumentu", "20.06.2025"}, {"Data likwidacji lub zbycia", "11.01.2023"}},
       "Data likwidacji lub zbycia nie może być wcześniejsza niż data przyjęcia do użytkowania"},
      {{{"Data dokumentu", "20.06.2024"}}, "Rok dokumentu musi odpowiadać dacie dokumentu"},
      {{{"Data dokumentu", "20.06.2025"}, {"Data likwidacji lub zbycia", "20.06.2024"}}, "Rok dokumentu musi odpowiadać dacie likwidacji"},
      {{{"Data dokumentu", "20.06.2025"}, {"Numer dokumentu likwidacji", ""}},
       "Pole numeru dokumentu likwidacji środka trwałego nie zostało wypełnione"},
      // May is depreciated and the asset is not written off by then.
      {{{"Data dokumentu", "20.05.2025"}},
       "Wartość inwentarzowa środka trwałego w miesiącu Maj 2025 wynosi 9000.00 zł.\r\n\r\nW przypadku wstecznej likwidacji środka "
       "trwałego, środek trwały może być zlikwidowany dopiero po zakończeniu amortyzacji."},
  };
  for (auto& p : przypadki) {
    auto o = lt("K/1");
    ASSERT_TRUE(o);
    wypelnij(*o, {{"Numer dokumentu likwidacji", "P 1"}});
    wypelnij(*o, p.zmiany);
    d_.wyczysc();
    EXPECT_FALSE(o->Ok()) << p.komunikat;
    EXPECT_EQ(d_.ostatni(), p.komunikat);
    EXPECT_EQ(o->status(), 1);
    o->anuluj();
  }
  // The month of the liquidation differs from the document's: asked, and "no" keeps the window.
  auto o = lt("K/1");
  wypelnij(*o, {{"Data dokumentu", "20.06.2025"}, {"Data likwidacji lub zbycia", "01.07.2025"}, {"Numer dokumentu likwidacji", "P 1"}});
  d_.odpowiedz(false);
  EXPECT_FALSE(o->Ok());
  EXPECT_EQ(d_.ostatni(), "Miesiąc likwidacji lub zbycia nie odpowiada miesiącowi dokumentu.\r\n\r\nCzy mimo to chcesz kontynuować?");
  EXPECT_EQ(ile("FROM DOKUMENT"), 0);
  EXPECT_TRUE(karty("K/1", "DATA_LIK").dataLub().pusta());
  d_.odpowiedz(true);
  ASSERT_TRUE(o->Ok()) << d_.ostatni();
  EXPECT_EQ(lt("K/1", "DATA_LIK", 2025).dataLub(), Data(2025, 7, 1));
}

// A fully written-off asset liquidated back in November of the year before:
// that year's card and documents take it, and it leaves this year with its
// write-offs; another asset, "1" beside "10", keeps everything. The month's
// write-off is that year's own, not this year's.
TEST_P(Likwidacja, WstecznaLikwidacjaWPoprzednimRoku) {
  for (int rok : {2024, 2025})
    wpis("SRODKI", {{"NR_INWEN", Wartosc("1")}, {"NAZWA", Wartosc("Wiertarka")}, {"DATA_PRZ", Wartosc(Data(2020, 3, 1))},
                    {"WART_POCZ", Wartosc(Liczba(5000))}, {"UMORZENIE", Wartosc(Liczba(5000))}, {"AMORTYZ", Wartosc(1)},
                    {"QX_AMORT", Wartosc(Liczba(20))}, {"WSKAZNIK", Wartosc(Liczba(1))}, {"MIES_OA", Wartosc(Liczba::z("83.33"))}},
         rok);
  wpis("DOKUMENT", {{"DOKUMENT", Wartosc("BO")}, {"NR_INWEN", Wartosc("1")}, {"DATA_DOK", Wartosc(Data(2025, 1, 1))}});
  srodek("10", 3);
  wpis("AMORTYZ", {{"NR_INWEN", Wartosc("1")}, {"MSC_AMO", Wartosc(1)}, {"WARTOSC", Wartosc(Liczba(0))}});
  auto o = lt("1");
  ASSERT_TRUE(o);
  o->pNumer->rok(2024);
  wypelnij(*o, {{"Data dokumentu", "15.11.2024"}, {"Numer dokumentu likwidacji", "PL 9"}});
  EXPECT_EQ(kwotaLiczby(o->wartoscAmortyzacjiLikwidacji()), "0.00");
  d_.odpowiedz(true);
  ASSERT_TRUE(o->Ok()) << d_.ostatni();
  EXPECT_EQ(d_.ostatni(), "Ostatnia amortyzacja środków trwałych była w miesiącu Marzec 2025.\r\n\r\nŚrodek trwały będzie zlikwidowany "
                          "retrospektywnie z datą przeszłą. Wykonanie tej operacji wpłynie na wydruki dotyczące przeszłości. Po "
                          "zlikwidowaniu środka trwałego może nie być możliwe jego przywrócenie.\r\n\r\nCzy mimo to chcesz kontynuować?");
  EXPECT_EQ(karty("1", "DATA_LIK", 2024).dataLub(), Data(2024, 11, 15));
  EXPECT_EQ(lt("1", "DATA_DOK", 2024).dataLub(), Data(2024, 11, 15));
  EXPECT_EQ(lt("1", "ROK", 2024).calkowitaLub(0), 2024);
  for (const char* t : {"SRODKI", "DOKUMENT", "AMORTYZ"})
    EXPECT_EQ(ile(std::string("FROM ") + t + " WHERE ROK={1} AND NR_INWEN={2}", {Wartosc(2025), Wartosc("1")}), 0) << t;
  EXPECT_EQ(ile("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", {Wartosc(2025), Wartosc("10")}), 1);
  EXPECT_EQ(ile("FROM AMORTYZ WHERE NR_INWEN={1}", {Wartosc("10")}), 3);
}

// The card held on another workstation: told, the window stays, nothing is written.
TEST_P(Likwidacja, OdmowaBlokadyZglaszana) {
  srodek("B/1");
  auto o = lt("B/1");
  ASSERT_TRUE(o);
  wypelnij(*o, {{"Data dokumentu", "20.06.2025"}, {"Numer dokumentu likwidacji", "PL 2"}});
  {
    auto inne = InneStanowisko::blokadaRekordu("SRODKI", "NR_INWEN", Wartosc("B/1"));
    EXPECT_FALSE(o->Ok());
  }
  EXPECT_EQ(d_.ostatni(), "Nie można zapisać dokumentu LT środka trwałego B/1 – rekord jest używany na innym stanowisku. Spróbuj ponownie za "
                          "chwilę.");
  EXPECT_EQ(o->status(), 1);
  EXPECT_EQ(ile("FROM DOKUMENT"), 0);
  EXPECT_TRUE(karty("B/1", "DATA_LIK").dataLub().pusta());
  ASSERT_TRUE(o->Ok()) << d_.ostatni();
  EXPECT_EQ(ile("FROM DOKUMENT"), 1);
}

// The part of the undepreciated value that is a tax cost.
TEST(WartoscDoKosztow, SamochodWGranicachLimitu) {
  struct Przypadek {
    const char *v, *u;
    bool samochod;
    const char *limit, *odpis, *odpisMax, *wKosztach;
    Data dzien;
    const char* wynik;
  } przypadki[] = {
      // Sold or liquidated alike (art. 23 ust. 5c): the limit's share of the value left,
      // 150 000 × 240 000 / 300 000; the write-offs deducted were 30 000 of 60 000.
      {"240000", "60000", true, "150000", "2500", "1250", "30000", Data(2025, 6, 10), "120000.00"},
      {"150000", "50000", true, "86000", "2000", "860", "21500", Data(2025, 6, 10), "64500.00"},
      // A car of 200 000 zł written off at 3 333,33 a month, the tenth month balanced to
      // 3 333,36: 166 666,67 left, whose share is 125 000,00 (125 000,0025), but the
      // write-offs deducted, nine of 2 500,00 and 2 500,02, leave 124 999,98 of the
      // 150 000 zł limit (art. 23 ust. 1 pkt 4): together never above it.
      {"166666.67", "33333.33", true, "150000", "3333.33", "2500.00", "25000.02", Data(2025, 11, 20), "124999.98"},
      // Rounding the other way the share is the lower: 150 000 × 166 666,66 / 200 000 = 124 999,995.
      {"166666.66", "33333.34", true, "150000", "3333.33", "2500.00", "25000.00", Data(2025, 11, 20), "125000.00"},
      {"166666.66", "33333.34", true, "150000", "3333.33", "2500.00", "25000.01", Data(2025, 11, 20), "124999.99"},
      // Before 2019 the sale of a car was not limited: the value less all write-offs.
      {"240000", "60000", true, "150000", "2500", "1250", "30000", Data(2018, 6, 10), "240000.00"},
      // Within its limit, or not a passenger car: the value as it is.
      {"150000", "50000", true, "86000", "2000", "2000", "50000", Data(2025, 6, 10), "150000.00"},
      {"150000", "50000", false, "86000", "2000", "860", "21500", Data(2025, 6, 10), "150000.00"},
      // A limit above the value itself takes the value.
      {"8000", "2000", true, "150000", "200", "100", "2000", Data(2025, 6, 10), "8000.00"},
      {"0", "0", true, "150000", "200", "100", "0", Data(2025, 6, 10), "0.00"},
      {"-300", "5300", false, "0", "0", "0", "0", Data(2025, 6, 10), "0.00"},
  };
  for (auto& p : przypadki)
    EXPECT_EQ(kwotaLiczby(Zaokraglij(LikwidacjaSrodkaTrwalego::wartoscDoKosztow(Liczba::z(p.v), Liczba::z(p.u), p.samochod,
                                                                            Liczba::z(p.limit), Liczba::z(p.odpis), Liczba::z(p.odpisMax),
                                                                            Liczba::z(p.wKosztach), p.dzien),
                                      2)),
              p.wynik)
        << p.v << " " << p.u << " " << p.wKosztach;
}

// A passenger car sold above its limit, posted from the stored LT row: the
// cost is the limited value less the write-offs deducted; a zero or negative
// value and a lump-sum month open nothing.
TEST_P(Likwidacja, SamochodSprzedanyPowyzejLimitu) {
  wpis("SRODKI", {{"NR_INWEN", Wartosc("AUTO")}, {"NAZWA", Wartosc("Samochód")}, {"SAMOCHOD", Wartosc(true)},
                  {"WARTOSC", Wartosc(Liczba(150000))}, {"MIES_OA", Wartosc(Liczba(2500))}, {"MIES_OAS", Wartosc(Liczba(1250))},
                  {"WYKRESL", Wartosc("Z")}});
  auto wiersz = [this](const char* nr, const char* wartosc, const char* umorzenie) {
    wpis("DOKUMENT", {{"DOKUMENT", Wartosc("LT")}, {"NUMER_DOK", Wartosc("1/06/2025")}, {"NR_INWEN", Wartosc(nr)},
                      {"DATA_DOK", Wartosc(Data(2025, 6, 10))}, {"WART_INWEN", Wartosc(Liczba::z(wartosc))},
                      {"UMORZENIE", Wartosc(Liczba::z(umorzenie))}, {"WYKRESL", Wartosc("Z")}});
  };
  wiersz("AUTO", "240000", "60000");
  wiersz("ZERO", "0", "5000");
  auto ksieguj = [](const char* nr) {
    KontekstZbioru k;
    OTWORZZBIOR("DOKUMENT");
    UstawFiltrSQL("NR_INWEN={1}", {Wartosc(nr)});
    DbGoTop();
    const bool w = LikwidacjaSrodkaTrwalego::Ksieguj(false);
    ZamknijZbior();
    return w;
  };
  EXPECT_TRUE(ksieguj("AUTO"));
  auto e = edytor();
  ASSERT_TRUE(e);
  EXPECT_EQ(kwotaLiczby(e->razem()), "120000.00");
  EXPECT_EQ(e->numerDokumentu(), "LT 1/06/2025");
  EXPECT_EQ(e->dataDokumentu(), Data(2025, 6, 10));
  e->anuluj();

  EXPECT_TRUE(ksieguj("ZERO"));
  EXPECT_EQ(d_.ostatni(), "Nie można zaksięgować niezamortyzowanej wartości Qx, gdyż wartość ta jest równa zeru.");
  EXPECT_FALSE(edytor());

  rokFirmy(2025, {{"RYCZALT", Wartosc(true)}});
  EXPECT_FALSE(ksieguj("AUTO"));
  EXPECT_EQ(d_.ostatni(), "Nie można zaksięgować niezamortyzowanej wartości Qx rozliczając się według ewidencji przychodów");
  EXPECT_FALSE(edytor());
}

// From the window a forecast write-off above what is left never posts a negative value.
TEST_P(Likwidacja, UjemnaWartoscNieJestKsiegowana) {
  srodek("N/1", 4);
  {
    KontekstZbioru k;
    OTWORZZBIOR("SRODKI");
    DbGoTop();
    ASSERT_TRUE(RECLOCK());
    FieldPut("UMORZENIE", Wartosc(Liczba(11900)));
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  auto o = lt("N/1");
  ASSERT_TRUE(o);
  wypelnij(*o, {{"Data dokumentu", "30.06.2025"}, {"Data likwidacji lub zbycia", "30.06.2025"}});
  EXPECT_EQ(kwota(o->pWartosc->oWartoscInwentarzowa->PobierzDana()), "100.00");
  EXPECT_TRUE(LikwidacjaSrodkaTrwalego::Ksieguj(false, o.get()));
  EXPECT_EQ(d_.ostatni(), "Nie można zaksięgować niezamortyzowanej wartości Qx, gdyż wartość ta jest równa zeru.");
  EXPECT_FALSE(edytor());
}
}  // namespace

namespace {
// A later year's write-off held on another workstation stops the retroactive
// save at its end: the user is told and nothing of it stays, in any year.
TEST_P(Likwidacja, WstecznaLikwidacjaZatrzymanaBlokadaWiersza) {
  for (int rok : {2024, 2025})
    wpis("SRODKI", {{"NR_INWEN", Wartosc("W/1")}, {"NAZWA", Wartosc("Wiertarka")}, {"DATA_PRZ", Wartosc(Data(2020, 3, 1))},
                    {"WART_POCZ", Wartosc(Liczba(5000))}, {"UMORZENIE", Wartosc(Liczba(5000))}},
         rok);
  wpis("AMORTYZ", {{"NR_INWEN", Wartosc("W/1")}, {"MSC_AMO", Wartosc(1)}, {"WARTOSC", Wartosc(Liczba(0))}});
  auto o = lt("W/1");
  ASSERT_TRUE(o);
  o->pNumer->rok(2024);
  wypelnij(*o, {{"Data dokumentu", "15.11.2024"}, {"Numer dokumentu likwidacji", "PL 9"}});
  UstawOpcjeCzasuOczekiwania("0.05");
  // Another workstation holds the row until it is stopped.
  StanowiskoWProcesie inne(
      [](const StanowiskoWProcesie::Zatrzymaj& zatrzymaj) {
        OTWORZZBIOR("AMORTYZ");
        DbGoTop();
        zatrzymaj(RECLOCK() ? 'x' : '-');
      },
      true);
  d_.odpowiedz(true);
  const bool zapisano = o->Ok();
  inne.zakoncz();
  ASSERT_EQ(inne.znak(), 'x');
  EXPECT_FALSE(zapisano);
  EXPECT_EQ(d_.ostatni(), "Nie można zlikwidować środka trwałego W/1: wiersz tabeli AMORTYZ roku 2025 – rekord jest używany na innym "
                          "stanowisku. Spróbuj ponownie za chwilę.");
  EXPECT_EQ(o->status(), 1);
  EXPECT_TRUE(karty("W/1", "DATA_LIK", 2024).dataLub().pusta());
  EXPECT_TRUE(karty("W/1", "DATA_LIK", 2025).dataLub().pusta());
  for (int rok : {2024, 2025}) {
    EXPECT_EQ(ile("FROM DOKUMENT WHERE ROK={1} AND NR_INWEN={2}", {Wartosc(rok), Wartosc("W/1")}), 0) << rok;
    EXPECT_EQ(ile("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", {Wartosc(rok), Wartosc("W/1")}), 1) << rok;
  }
  EXPECT_EQ(ile("FROM AMORTYZ WHERE ROK={1} AND NR_INWEN={2}", {Wartosc(2025), Wartosc("W/1")}), 1);
}
}  // namespace

namespace {
// The documents entered and posted from the command line as from the card
// file's windows, and what each refuses, with its exact text.
TEST_P(Likwidacja, PolecenieSrodkiDokumenty) {
  srodek("C/1");
  KontoKsiegowe z;
  z.konto = "402";
  z.nazwa = "Pozostałe koszty";
  z.ksiega = 13;
  PlanKont::zapisz(z, 2025);
  Kontrahent b;
  b.nazwaSkr = "BRAK";
  b.nazwaPel = "Brak kontrahenta";
  KartotekaKlientow::zapisz(b);
  ZamknijWszystkieDane();
  const std::string katalog = (f_ / "firma").string();
  auto srodki = [&](std::vector<std::string> a) {
    std::vector<std::string> v = {"srodki", a[0], "--katalog", katalog, "--rok", "2025", "--miesiac", "6"};
    v.insert(v.end(), a.begin() + 1, a.end());
    return wsparcie::uruchom(v);
  };
  struct Przypadek {
    std::vector<std::string> argumenty;
    std::string wynik;
    int kod;
  } przypadki[] = {
      {{"modernizuj", "C/1"}, "Nie zapisano dokumentu MT środka trwałego C/1. Pole wartości modernizacji środka trwałego nie zostało wypełnione (pole „Wartość modernizacji”).\n", 1},
      {{"modernizuj", "C/9", "Wartość modernizacji=1"}, "Nie ma środka trwałego o numerze inwentarzowym C/9 w roku 2025.\n", 1},
      {{"modernizuj", "Wartość modernizacji=1"}, "Podaj numer inwentarzowy: srodki modernizuj --katalog FOLDER NUMER \"POLE=WARTOŚĆ\" ….\n", 1},
      {{"koryguj", "C/1", "Zła nazwa=1"}, "Dokument PK nie ma pola „Zła nazwa”.\n", 1},
      // Art. 22g ust. 17: the year's improvements up to 10 000 zł are costs of their month, not a higher value.
      {{"modernizuj", "C/1", "Wartość modernizacji=5000", "Data dokumentu=15.06.2025"},
       "Nie zapisano dokumentu MT środka trwałego C/1. Wydatki roku 2025 na ulepszenie środka trwałego C/1 wynoszą 5 000,00 zł i nie "
       "przekraczają 10 000,00 zł, więc nie zwiększają jego wartości początkowej: są kosztem uzyskania przychodu miesiąca, w którym je "
       "poniesiono, i księguje się je w księdze (art. 22g ust. 17 ustawy o PIT). Dokument MT wprowadza się, gdy wydatki roku na "
       "ulepszenie tego środka razem przekroczą 10 000,00 zł (pole „Wartość modernizacji”).\n",
       1},
      {{"modernizuj", "C/1", "Wartość modernizacji=12000", "Data dokumentu=15.06.2025"},
       "Zapisano dokument MT 1/2025: środek trwały C/1, wartość modernizacji 12000,00.\n", 0},
      {{"koryguj", "C/1", "Korekta amortyzacji=10"},
       "Zapisano dokument PK 1/2025: środek trwały C/1, korekta wartości inwentarzowej 0,00, umorzenia 0,00, amortyzacji 10,00.\n", 0},
      {{"przenies", "C/1", "Data zmiany=01.06.2025"},
       "Nie zapisano dokumentu PT środka trwałego C/1. Pole podstawy przeniesienia środka trwałego nie zostało wypełnione (pole „Podstawa”).\n", 1},
      {{"przenies", "C/1", "Data zmiany=01.06.2025", "Podstawa=Decyzja 1", "Nowe miejsce użytkowania=Biuro"},
       "Zapisano dokument PT 1/2025: środek trwały C/1, nowe miejsce użytkowania: Biuro od 01.06.2025.\n", 0},
      {{"ksieguj-likwidacje", "C/1"}, "Środek trwały C/1 nie ma dokumentu LT w roku 2025.\n", 1},
      {{"likwiduj", "C/1", "Data dokumentu=20.06.2025", "Data likwidacji lub zbycia=01.07.2025", "Numer dokumentu likwidacji=FV 7/06"},
       "Nie zapisano dokumentu LT środka trwałego C/1. Odpowiedź „nie” na pytanie: Miesiąc likwidacji lub zbycia nie odpowiada miesiącowi "
       "dokumentu.  Czy mimo to chcesz kontynuować?\n",
       1},
      {{"likwiduj", "C/1", "Data dokumentu=20.06.2025", "Przyczyna=zbycie", "Numer dokumentu likwidacji=FV 7/06"},
       "Zapisano dokument LT 1/2025: środek trwały C/1, data likwidacji lub zbycia 20.06.2025, przyczyna: zbycie.\n", 0},
      {{"likwiduj", "C/1", "Numer dokumentu likwidacji=FV 8/06"},
       "Nie otwarto dokumentu LT środka trwałego C/1. Środek trwały został już zlikwidowany\n", 1},
      {{"ksieguj-likwidacje", "C/1", "--konto", "402"},
       "Nie zaksięgowano niezamortyzowanej wartości środka trwałego C/1. Pole nazwy skróconej kontrahenta nie zostało wypełnione\n", 1},
      // 12 000 + 12 000 less 3 000 written down and June's 100.00.
      {{"ksieguj-likwidacje", "C/1", "--konto", "402", "--kontrahent", "BRAK"},
       "Zapisano dokument księgowy „LT 1/2025” na 20 900,00 zł: niezamortyzowana wartość środka trwałego C/1.\n", 0},
  };
  for (auto& p : przypadki) {
    auto w = srodki(p.argumenty);
    EXPECT_EQ(w.kod, p.kod) << p.argumenty[0] << " " << w.err;
    EXPECT_EQ(p.kod ? w.err : w.out, p.wynik) << p.argumenty[0];
  }
}
}  // namespace

namespace {
// From 2026 the window has the e-invoice row: a type without a number shows
// its description in the number's place, no type frees it, another type
// empties it; the save keeps both.
TEST_P(Likwidacja, TypDokumentuWefoOd2026) {
  auto w2025 = [this] {
    srodek("E/0");
    auto o = lt("E/0");
    EXPECT_FALSE(o->pTypWefo);
    EXPECT_EQ(o->currentSize().wys, 540);
    o->anuluj();
  };
  w2025();
  if (!DaneRoczne::istnieje(2026)) DaneRoczne::utworz(2026);
  rokFirmy(2026);
  Host().ustawOkres(2026, 2);
  srodek("E/1", 0, 2026);
  auto o = lt("E/1");
  ASSERT_TRUE(o);
  ASSERT_TRUE(o->pTypWefo);
  EXPECT_EQ(o->currentSize().wys, 570);
  auto& numer = pole(*o, "Numer Wefo");
  s_.wybierz(pole(*o, "Typ dokumentu Wefo"), "OFF");
  EXPECT_EQ(T(numer.PobierzDana()), "faktura wystawiona w trybie offline");
  EXPECT_FALSE(numer.isEnabled());
  s_.wybierz(pole(*o, "Typ dokumentu Wefo"), "");
  EXPECT_EQ(T(numer.PobierzDana()), "");
  EXPECT_TRUE(numer.isEnabled());
  s_.wpisz(numer, "1234567890-20260210-ABCDEF-12");
  s_.wybierz(pole(*o, "Typ dokumentu Wefo"), "VAT");
  EXPECT_EQ(T(numer.PobierzDana()), "");
  EXPECT_FALSE(numer.isEnabled());
  s_.wybierz(pole(*o, "Typ dokumentu Wefo"), "BFK");
  wypelnij(*o, {{"Data dokumentu", "10.02.2026"}, {"Data likwidacji lub zbycia", "10.02.2026"}, {"Numer dokumentu likwidacji", "FV 1"}});
  ASSERT_TRUE(o->Ok()) << d_.ostatni();
  EXPECT_EQ(T(lt("E/1", "WEFO_TYP", 2026)), "BFK");
  EXPECT_EQ(T(lt("E/1", "WEFO_REF", 2026)), "faktura wystawiona poza systemem Wefo");
}
}  // namespace

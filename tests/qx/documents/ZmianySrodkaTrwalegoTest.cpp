// The documents that change an asset in the register, driven from the card
// file on both storages: a modernisation above 10 000 zł raising the value
// from the next month, the value correction's bounds, a transfer after the
// last depreciated month, and a card held elsewhere reported by each.
#include <gtest/gtest.h>

#include "platform/Rdzen.h"
#include "platform/vuvaroza/FunkcjeAmortyzacji.h"
#include "qx/depreciation/PolaAmortyzacji.h"
#include "qx/documents/KorektaWartosciSrodkaTrwalego.h"
#include "qx/documents/ModernizacjaSrodkaTrwalego.h"
#include "qx/documents/PoleNumeruDokumentuSrodkaTrwalego.h"
#include "qx/documents/PrzekazanieSrodkaTrwalego.h"
#include "qx/lists/PlanEwidencjiSrodkowTrwalych.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/Skroty.h"
#include "OknaDokumentow.h"

namespace {
using wsparcie::Pola;
using wsparcie::T;
using wsparcie::kwota;

using wsparcie::pole;

class ZmianySrodka : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    if (!DaneRoczne::istnieje(2025)) DaneRoczne::utworz(2025);
    rokFirmy(2025);
    Host().ustawOkres(2025, 4);
  }
  void TearDown() override {
    if (k_) k_->destroy();
    FirmaTestowa::TearDown();
  }
  // A straight-line card at 10 %, depreciated by the runs of January to March.
  void srodek(const std::string& nr, const char* wartosc, const char* umorzenie) {
    const Liczba wp = Liczba::z(wartosc), um = Liczba::z(umorzenie);
    wpis("SRODKI", {{"NR_INWEN", Wartosc(nr)}, {"GR_RODZ", Wartosc("491")}, {"NAZWA", Wartosc("Urządzenie " + nr)},
                    {"MIEJSCE", Wartosc("Magazyn")}, {"DATA_PRZ", Wartosc(Data(2024, 6, 3))}, {"WART_POCZ", Wartosc(wp)},
                    {"UMORZENIE", Wartosc(um)}, {"WART_INWEN", Wartosc(wp - um)}, {"AMORTYZ", Wartosc(1)}, {"QX_AMORT", Wartosc(Liczba(10))},
                    {"WSKAZNIK", Wartosc(Liczba(1))}, {"CZEST_O", Wartosc("M")}, {"MIES_NAMOR", Wartosc("202407")}});
    for (int m = 1; m <= 3; ++m) wpis("AMORTYZ", {{"NR_INWEN", Wartosc(nr)}, {"MSC_AMO", Wartosc(m)}});
  }
  // The document window of the kind over the asset's row of the card file.
  template <class O>
  std::shared_ptr<O> otworz(const std::string& symbol, const std::string& nr) {
    if (k_) k_->destroy();
    k_ = std::make_shared<PlanEwidencjiSrodkowTrwalych>();
    EXPECT_TRUE(k_->init(false));
    auto& p = *k_->Przegladarka_;
    for (long i = 1; i <= p.ileWierszy(); ++i)
      if (T(p.komorka(i, 5)) == nr) s_.wiersz(p, i);
    // The value correction first recalls the statute and asks.
    if (symbol == "PK") d_.odpowiedz(true);
    auto o = std::dynamic_pointer_cast<O>(k_->Nowy(symbol));
    EXPECT_TRUE(o) << d_.ostatni();
    return o;
  }
  void wypelnij(Kontrolka& okno, const Pola& pola) {
    for (auto& [n, v] : pola) s_.wpisz(pole(okno, n), v);
  }
  Wartosc karty(const std::string& nr, const char* p) {
    KontekstZbioru k;
    Wartosc w;
    if (XQL("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", Wartosc(RokKsiegowy()), Wartosc(nr))) w = FieldGet(p);
    XQLCLOSE();
    return w;
  }
  Wartosc dokumentu(const std::string& nr, const char* symbol, const char* p) {
    KontekstZbioru k;
    Wartosc w;
    if (XQL("FROM DOKUMENT WHERE ROK={1} AND NR_INWEN={2} AND DOKUMENT={3}", Wartosc(RokKsiegowy()), Wartosc(nr), Wartosc(symbol)))
      w = FieldGet(p);
    XQLCLOSE();
    return w;
  }
  // The engine's write-off of a month for the card.
  std::string odpis(const std::string& nr, int miesiac) {
    KontekstZbioru k;
    OTWORZZBIOR("SRODKI");
    UstawFiltrSQL("NR_INWEN={1}", {Wartosc(nr)});
    DbGoTop();
    Liczba w = FunkcjeAmortyzacji::przelicz(2025, miesiac, false, Liczba(1000000)).odpis;
    ZamknijZbior();
    return w.format(2, false, '.');
  }

  DialogiSkryptowe d_;
  SterownikOkien s_;
  std::shared_ptr<PlanEwidencjiSrodkowTrwalych> k_;
};
NA_TRZECH_MAGAZYNACH(ZmianySrodka);

// A modernisation of 24 000.00 in April: the row keeps it, the card does not
// change, and the write-off grows from May (art. 22g ust. 17).
TEST_P(ZmianySrodka, ModernizacjaPodnosiWartoscOdNastepnegoMiesiaca) {
  srodek("M/1", "120000", "20000");
  EXPECT_EQ(odpis("M/1", 5), "1000.00");
  auto o = otworz<ModernizacjaSrodkaTrwalego>("MT", "M/1");
  ASSERT_TRUE(o);
  EXPECT_EQ(o->title(), ModernizacjaSrodkaTrwalego::kTytul);
  EXPECT_EQ(kwota(o->pWartosc->oWartoscInwentarzowa->PobierzDana()), "100000.00");
  EXPECT_FALSE(o->Ok());
  EXPECT_EQ(d_.ostatni(), "Pole wartości modernizacji środka trwałego nie zostało wypełnione");
  wypelnij(*o, {{"Wartość modernizacji", "24000"}, {"Data dokumentu", "15.04.2025"}});
  const std::string numer = o->pNumer->pobierzDana();
  ASSERT_TRUE(o->Ok()) << d_.ostatni();
  EXPECT_EQ(kwota(dokumentu("M/1", "MT", "WARTOSC")), "24000.00");
  EXPECT_EQ(T(dokumentu("M/1", "MT", "NUMER_DOK")), numer);
  EXPECT_EQ(dokumentu("M/1", "MT", "DATA_DOK").dataLub(), Data(2025, 4, 15));
  EXPECT_EQ(kwota(dokumentu("M/1", "MT", "WART_POCZ")), "120000.00");
  EXPECT_EQ(kwota(dokumentu("M/1", "MT", "UMORZENIE")), "20000.00");
  EXPECT_EQ(kwota(karty("M/1", "WART_POCZ")), "120000.00");
  EXPECT_EQ(odpis("M/1", 4), "1000.00");
  EXPECT_EQ(odpis("M/1", 5), "1200.00");
}

// The year's improvements are counted together against the 10 000 zł of art.
// 22g ust. 17 ustawy o PIT: 6 000 zł alone is a cost of its month and is
// refused; 12 000 zł raises the value; a later 3 000 zł of the same year, with
// it 15 000 zł, raises it too. A part taken off is no improvement.
TEST_P(ZmianySrodka, UlepszeniaRokuLiczoneRazem) {
  srodek("U/1", "120000", "20000");
  struct Przypadek {
    const char* wartosc;
    const char* data;
    const char* komunikat;  // nullptr: saved
  } const przypadki[] = {
      {"6000", "15.04.2025",
       "Wydatki roku 2025 na ulepszenie środka trwałego U/1 wynoszą 6 000,00 zł i nie przekraczają 10 000,00 zł, więc nie zwiększają jego "
       "wartości początkowej: są kosztem uzyskania przychodu miesiąca, w którym je poniesiono, i księguje się je w księdze (art. 22g ust. 17 "
       "ustawy o PIT). Dokument MT wprowadza się, gdy wydatki roku na ulepszenie tego środka razem przekroczą 10 000,00 zł."},
      {"10000", "15.04.2025",
       "Wydatki roku 2025 na ulepszenie środka trwałego U/1 wynoszą 10 000,00 zł i nie przekraczają 10 000,00 zł, więc nie zwiększają jego "
       "wartości początkowej: są kosztem uzyskania przychodu miesiąca, w którym je poniesiono, i księguje się je w księdze (art. 22g ust. 17 "
       "ustawy o PIT). Dokument MT wprowadza się, gdy wydatki roku na ulepszenie tego środka razem przekroczą 10 000,00 zł."},
      {"12000", "15.04.2025", nullptr},
      {"3000", "20.05.2025", nullptr},
      {"-500", "25.05.2025", nullptr},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.wartosc);
    d_.wyczysc();
    auto o = otworz<ModernizacjaSrodkaTrwalego>("MT", "U/1");
    ASSERT_TRUE(o);
    wypelnij(*o, {{"Wartość modernizacji", p.wartosc}, {"Data dokumentu", p.data}});
    if (p.komunikat) {
      EXPECT_FALSE(o->Ok());
      EXPECT_EQ(d_.ostatni(), p.komunikat);
      o->anuluj();
    } else {
      ASSERT_TRUE(o->Ok()) << d_.ostatni();
    }
  }
  EXPECT_EQ(ile("FROM DOKUMENT WHERE DOKUMENT={1}", {Wartosc("MT")}), 3);
}

// A part taken off below the inventory value is asked about; down to zero it is not.
TEST_P(ZmianySrodka, OdlaczenieCzesci) {
  srodek("O/1", "1000", "0");
  auto o = otworz<ModernizacjaSrodkaTrwalego>("MT", "O/1");
  ASSERT_TRUE(o);
  wypelnij(*o, {{"Data dokumentu", "15.04.2024"}, {"Wartość modernizacji", "-1000.01"}});
  EXPECT_FALSE(o->Ok());
  EXPECT_EQ(d_.ostatni(), "Dokument może dotyczyć tylko obecnego roku księgowego 2025");
  wypelnij(*o, {{"Data dokumentu", "15.04.2025"}});
  d_.odpowiedz(false);
  EXPECT_FALSE(o->Ok());
  EXPECT_EQ(d_.ostatni(), ModernizacjaSrodkaTrwalego::kPytanieUjemnej);
  EXPECT_EQ(ile("FROM DOKUMENT"), 0);
  d_.wyczysc();
  wypelnij(*o, {{"Wartość modernizacji", "-1000"}});
  ASSERT_TRUE(o->Ok()) << d_.ostatni();
  EXPECT_TRUE(d_.teksty().empty());
  EXPECT_EQ(kwota(dokumentu("O/1", "MT", "WARTOSC")), "-1000.00");
}

// The value correction's bounds, each on its field; a saved one keeps the three amounts.
TEST_P(ZmianySrodka, KorektaWartosci) {
  srodek("P/1", "1000", "500");
  struct Przypadek {
    Pola kwoty;
    const char* komunikat;
  } przypadki[] = {
      {{}, "Przynajmniej jedno z pól wartości korekty musi zostać wypełnione"},
      {{{"Korekta wartości inwentarzowej", "-500.01"}}, "Korekta wartości inwentarzowej nie może powodować zmiany wartości inwentarzowej na ujemną"},
      {{{"Korekta umorzenia", "500.01"}}, "Korekta wartości inwentarzowej nie może powodować zmiany wartości inwentarzowej na ujemną"},
      {{{"Korekta umorzenia", "-500.01"}}, "Korekta wartości umorzenia nie może powodować zmiany wartości umorzenia na ujemną"},
  };
  for (auto& p : przypadki) {
    auto o = otworz<KorektaWartosciSrodkaTrwalego>("PK", "P/1");
    ASSERT_TRUE(o);
    wypelnij(*o, p.kwoty);
    d_.wyczysc();
    EXPECT_FALSE(o->Ok()) << p.komunikat;
    EXPECT_EQ(d_.ostatni(), p.komunikat);
    o->anuluj();
  }
  auto o = otworz<KorektaWartosciSrodkaTrwalego>("PK", "P/1");
  ASSERT_TRUE(o);
  wypelnij(*o, {{"Korekta wartości inwentarzowej", "100"}, {"Korekta umorzenia", "-100"}, {"Korekta amortyzacji", "-0.5"}});
  ASSERT_TRUE(o->Ok()) << d_.ostatni();
  EXPECT_EQ(kwota(dokumentu("P/1", "PK", "ZM_WINWEN")), "100.00");
  EXPECT_EQ(kwota(dokumentu("P/1", "PK", "ZM_WUMORZ")), "-100.00");
  EXPECT_EQ(kwota(dokumentu("P/1", "PK", "ZM_WAMORT")), "-0.50");
  EXPECT_EQ(kwota(dokumentu("P/1", "PK", "WART_INWEN")), "500.00");
  EXPECT_EQ(kwota(karty("P/1", "UMORZENIE")), "500.00");
}

// Every document kind extends the common base by name and answers the
// common members through it.
TEST_P(ZmianySrodka, RodzajeDokumentowNaWspolnejKlasie) {
  for (const char* k : {"ZakupSrodkaTrwalego", "KorektaWartosciSrodkaTrwalego", "ModernizacjaSrodkaTrwalego", "PrzekazanieSrodkaTrwalego",
                        "LikwidacjaSrodkaTrwalego"})
    EXPECT_TRUE(KlasaONazwie(k).dziedziczyZ("NowyDokumentSrodkowTrwalych")) << k;
  srodek("P/1", "1000", "500");
  auto mt = otworz<ModernizacjaSrodkaTrwalego>("MT", "P/1");
  ASSERT_TRUE(mt);
  EXPECT_EQ(mt->wyslij("cSymbol"), Wartosc("MT"));
  EXPECT_EQ(AllTrim(mt->wyslij("numerInwentarzowy").tekstLub("")), "P/1");
  mt->anuluj();
}

// With no month of the year written off, a transfer dated in the year before is refused by the year, not by a month 0.
TEST_P(ZmianySrodka, PrzeniesienieZRokuPoprzedniegoBezAmortyzacji) {
  srodek("T/2", "1000", "0");
  XQLDELETE("FROM AMORTYZ");
  auto o = otworz<PrzekazanieSrodkaTrwalego>("PT", "T/2");
  ASSERT_TRUE(o);
  wypelnij(*o, {{"Data zmiany", "31.12.2024"}, {"Podstawa", "Decyzja 1/2025"}, {"Nowe miejsce użytkowania", "Biuro"}});
  EXPECT_FALSE(o->Ok());
  EXPECT_EQ(d_.ostatni(), "Data zmiany miejsca użytkowania " + Data(2024, 12, 31).dtoc() +
                              " jest wcześniejsza niż rok księgowy 2025. Podaj datę z roku 2025.");
  wypelnij(*o, {{"Data zmiany", "02.01.2025"}});
  ASSERT_TRUE(o->Ok()) << d_.ostatni();
  EXPECT_EQ(T(karty("T/2", "MIEJSCE")), "Biuro");
}

// A transfer dated in a depreciated month is refused; the next month moves the asset.
TEST_P(ZmianySrodka, PrzeniesienieSrodka) {
  srodek("T/1", "1000", "0");
  auto o = otworz<PrzekazanieSrodkaTrwalego>("PT", "T/1");
  ASSERT_TRUE(o);
  EXPECT_EQ(T(pole(*o, "Nowe miejsce użytkowania").PobierzDana()), "Magazyn");
  wypelnij(*o, {{"Data zmiany", "31.03.2025"}, {"Nowe miejsce użytkowania", ""}});
  EXPECT_FALSE(o->Ok());
  EXPECT_EQ(d_.ostatni(), "Ostatnia amortyzacja środków trwałych była w miesiącu Marzec 2025. Środek trwały może zostać przeniesiony dopiero w "
                          "następnym miesiącu.");
  wypelnij(*o, {{"Data zmiany", "01.04.2025"}});
  EXPECT_FALSE(o->Ok());
  EXPECT_EQ(d_.ostatni(), "Pole podstawy przeniesienia środka trwałego nie zostało wypełnione");
  wypelnij(*o, {{"Podstawa", "Decyzja 4/2025"}});
  EXPECT_FALSE(o->Ok());
  EXPECT_EQ(d_.ostatni(), "Pole nowego miejsca użytkowania środka trwałego nie zostało wypełnione");
  wypelnij(*o, {{"Nowe miejsce użytkowania", "Biuro"}});
  ASSERT_TRUE(o->Ok()) << d_.ostatni();
  EXPECT_EQ(T(karty("T/1", "MIEJSCE")), "Biuro");
  EXPECT_EQ(T(dokumentu("T/1", "PT", "MIEJSCE_QX")), "Magazyn");
  EXPECT_EQ(T(dokumentu("T/1", "PT", "MIEJSCE_NW")), "Biuro");
  EXPECT_EQ(T(dokumentu("T/1", "PT", "PODSTAWA")), "Decyzja 4/2025");
  EXPECT_EQ(dokumentu("T/1", "PT", "DATA_ZMIAN").dataLub(), Data(2025, 4, 1));
}

// The card held on another workstation: each document says so, stays open and writes nothing.
TEST_P(ZmianySrodka, OdmowaBlokadyZglaszana) {
  srodek("Z/1", "1000", "0");
  struct Przypadek {
    const char* symbol;
    Pola pola;
  } przypadki[] = {
      {"MT", {{"Wartość modernizacji", "12000"}}},
      {"PK", {{"Korekta amortyzacji", "10"}}},
      {"PT", {{"Data zmiany", "01.04.2025"}, {"Podstawa", "Decyzja"}, {"Nowe miejsce użytkowania", "Biuro"}}},
  };
  for (auto& p : przypadki) {
    std::shared_ptr<OknoEdycji> o;
    if (std::string(p.symbol) == "MT") o = otworz<ModernizacjaSrodkaTrwalego>(p.symbol, "Z/1");
    else if (std::string(p.symbol) == "PK") o = otworz<KorektaWartosciSrodkaTrwalego>(p.symbol, "Z/1");
    else o = otworz<PrzekazanieSrodkaTrwalego>(p.symbol, "Z/1");
    ASSERT_TRUE(o);
    wypelnij(*o, p.pola);
    {
      auto inne = InneStanowisko::blokadaRekordu("SRODKI", "NR_INWEN", Wartosc("Z/1"));
      EXPECT_FALSE(o->Ok()) << p.symbol;
    }
    EXPECT_EQ(d_.ostatni(), std::string("Nie można zapisać dokumentu ") + p.symbol +
                                " środka trwałego Z/1 – rekord jest używany na innym stanowisku. Spróbuj ponownie za chwilę.");
    EXPECT_EQ(o->status(), 1);
    o->anuluj();
  }
  EXPECT_EQ(ile("FROM DOKUMENT"), 0);
  EXPECT_EQ(T(karty("Z/1", "MIEJSCE")), "Magazyn");
}
}  // namespace

namespace {
// The card changed on another workstation while a document was open on it
// (another transfer moved it): the document's save would write the card as
// it was read, so it is refused naming the card, and writes nothing.
TEST_P(ZmianySrodka, KartaZmienionaNaInnymStanowiskuNieCofnieta) {
  srodek("Z/1", "1000", "0");
  const char* const komunikat =
      "Karta środka trwałego Z/1 została zmieniona na innym stanowisku, gdy była otwarta w tym oknie. Zapisanie zmian z tego okna "
      "cofnęłoby tamte, dlatego nie zostały zapisane.\r\n\r\nCzy wczytać zapisane dane ponownie? Zmiany wprowadzone w tym oknie "
      "trzeba będzie wtedy wprowadzić jeszcze raz.";
  struct Przypadek {
    const char* symbol;
    Pola pola;
  } przypadki[] = {
      {"MT", {{"Wartość modernizacji", "12000"}}},
      {"PK", {{"Korekta amortyzacji", "10"}}},
      {"PT", {{"Data zmiany", "01.04.2025"}, {"Podstawa", "Decyzja"}, {"Nowe miejsce użytkowania", "Biuro"}}},
  };
  int n = 0;
  for (auto& p : przypadki) {
    SCOPED_TRACE(p.symbol);
    std::shared_ptr<OknoEdycji> o;
    if (std::string(p.symbol) == "MT") o = otworz<ModernizacjaSrodkaTrwalego>(p.symbol, "Z/1");
    else if (std::string(p.symbol) == "PK") o = otworz<KorektaWartosciSrodkaTrwalego>(p.symbol, "Z/1");
    else o = otworz<PrzekazanieSrodkaTrwalego>(p.symbol, "Z/1");
    ASSERT_TRUE(o);
    wypelnij(*o, p.pola);
    const std::string miejsce = "Hala " + std::to_string(++n);
    InneStanowisko::wykonaj([miejsce] {
      OTWORZZBIOR("SRODKI");
      UstawFiltrSQL("ROK={1} AND NR_INWEN={2}", {Wartosc(2025), Wartosc("Z/1")});
      DbGoTop();
      if (Eof() || !RECLOCK()) throw BladWykonania("nie zmieniono karty Z/1");
      FieldPut("MIEJSCE", Wartosc(miejsce));
      RECUNLOCK();
      DbCommit();
    });
    d_.wyczysc();
    d_.odpowiedz(false);
    EXPECT_FALSE(o->Ok());
    EXPECT_EQ(d_.teksty(), std::vector<std::string>{komunikat});
    EXPECT_EQ(o->status(), 1);
    EXPECT_EQ(T(karty("Z/1", "MIEJSCE")), miejsce);
    o->anuluj();
  }
  EXPECT_EQ(ile("FROM DOKUMENT"), 0);
}
}  // namespace

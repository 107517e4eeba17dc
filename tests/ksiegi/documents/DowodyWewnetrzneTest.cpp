// Internal documents as a bookkeeper works them: entered in their edit
// window with item lines, numbered per year and per month, in a currency,
// listed, posted through the entry editor, cloned into another year and
// refused where a record is in use.
#include <gtest/gtest.h>

#include "ksiegi/documents/DowodyWewnetrzne.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "platform/Druki.h"
#include "platform/Kartoteki.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/runtime/Bledy.h"
#include "platform/vuvaroza/Kursy.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/ZegarTestowy.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;

struct Linia {
  std::string nazwa;
  Liczba ilosc, cena;
  bool operator==(const Linia&) const = default;
};

class DowodyWewnetrzne : public FirmaTestowa {
 public:
  void SetUp() override {
    FirmaTestowa::SetUp();
    UstawZegar(Data(2024, 3, 14));
    rokFirmy(2024, {{"NUM_DW", 0}});
    OtworzObiektyFirmy();
    Kontrahent k;
    k.nazwaSkr = "WEWNETRZNY";
    k.nazwaPel = "Dowody wewnętrzne";
    KartotekaKlientow::zapisz(k);
    KartotekaKontrahentowSpecjalnych::ustaw("Księgowanie dowodów wewnętrznych", "WEWNETRZNY");
    druki_ = std::make_shared<RejestrDrukow>();
    Druki::ustawSerwis(druki_);
  }
  void TearDown() override {
    for (auto& o : okna_)
      if (o->status() == 1) o->destroy();
    if (lista_ && lista_->status() == 1) lista_->destroy();
    Druki::ustawSerwis(nullptr);
    PrzywrocZegar();
    FirmaTestowa::TearDown();
  }
  void numeracjaMiesieczna(bool tak) { rokFirmy(2024, {{"NUM_DW", tak ? 1 : 0}}); }

  // A stored document with its lines {name, quantity, price}.
  void dowod(int miesiac, int numer, std::vector<Linia> linie = {}, int stan = 0, int rok = 0, const char* waluta = "", const char* kurs = "0") {
    Liczba razem(0);
    for (const auto& l : linie) razem = razem + Zaokraglij(l.ilosc * l.cena, 2);
    if (*waluta) razem = Kursy::przelicz(razem, L(kurs), waluta);
    wpis("DW", {{"MIESIAC", Wartosc(miesiac)}, {"NUMER", Wartosc(numer)}, {"DATA", Wartosc(Data(rok ? rok : 2024, 3, 10))},
                {"RAZEM", Wartosc(razem)}, {"STAN", Wartosc(stan)}, {"WALUTA", Wartosc(std::string(waluta))}, {"KURS", Wartosc(L(kurs))},
                {"UWAGI", Wartosc("dowód " + std::to_string(numer))}},
         rok);
    for (const auto& l : linie)
      wpis("DWT", {{"MIESIAC", Wartosc(miesiac)}, {"NUMER", Wartosc(numer)}, {"NAZWA", Wartosc(l.nazwa)}, {"ILOSC", Wartosc(l.ilosc)},
                   {"JM", Wartosc("szt.")}, {"CENA", Wartosc(l.cena)}},
           rok);
  }
  std::vector<Linia> linie(int miesiac, int numer, int rok = 2024) {
    KontekstZbioru k;
    std::vector<Linia> w;
    for (bool b = XQL("FROM DWT WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}", {Wartosc(rok), Wartosc(miesiac), Wartosc(numer)}); b; b = XQLNEXT())
      w.push_back({AllTrim(FieldGet("NAZWA").tekstLub("")), FieldGet("ILOSC").liczbaLub(0), FieldGet("CENA").liczbaLub(0)});
    XQLCLOSE();
    return w;
  }
  Wartosc naglowek(int miesiac, int numer, const char* pole, int rok = 2024) {
    KontekstZbioru k;
    Wartosc w;
    if (XQL("FROM DW WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}", {Wartosc(rok), Wartosc(miesiac), Wartosc(numer)})) w = FieldGet(pole);
    XQLCLOSE();
    return w;
  }
  int stan(int miesiac, int numer) { return naglowek(miesiac, numer, "STAN").calkowitaLub(-1); }

  std::shared_ptr<PlanDowodowWewnetrznych> lista() {
    lista_ = std::make_shared<PlanDowodowWewnetrznych>();
    EXPECT_TRUE(lista_->init());
    return lista_;
  }
  std::shared_ptr<EdycjaDowoduWewnetrznego> nowy() {
    lista();
    lista_->nowy();
    auto o = std::dynamic_pointer_cast<EdycjaDowoduWewnetrznego>(lista_->okno);
    okna_.push_back(o);
    return o;
  }
  // The user clicks a cell of the lines and types into it.
  void wpiszKomorke(EdycjaDowoduWewnetrznego& o, long wiersz, int kolumna, const std::string& tekst) {
    auto& p = *o.oPrzegladarka;
    p.colPos = kolumna;
    s_.wiersz(p, wiersz);
    auto* g = dynamic_cast<PrzegladarkaDowodowWewnetrznych*>(&p);
    ASSERT_TRUE(g && g->oKomorka);
    s_.wpisz(*g->oKomorka, tekst);
  }
  void pozycja(EdycjaDowoduWewnetrznego& o, const std::string& nazwa, const std::string& ilosc, const std::string& cena) {
    const long w = static_cast<long>(o.oPrzegladarka->aArray.tablica().size());
    wpiszKomorke(o, w, 2, nazwa);
    wpiszKomorke(o, w, 3, ilosc);
    wpiszKomorke(o, w, 4, "szt.");
    wpiszKomorke(o, w, 5, cena);
  }
  // Saves, answering "no" to posting and printing.
  bool zapisz(EdycjaDowoduWewnetrznego& o, bool pytania = true) {
    if (pytania) dialogi_.odpowiedz(false).odpowiedz(false);
    return o.Ok();
  }

  std::shared_ptr<PlanDowodowWewnetrznych> lista_;
  std::vector<std::shared_ptr<OknoEdycji>> okna_;
  std::shared_ptr<RejestrDrukow> druki_;
  DialogiSkryptowe dialogi_;
  SterownikOkien s_;
};

// Lines typed into the grid are valued and summed line by line (each rounded
// first); the empty input row follows the last line and a cleared name
// removes its row; the header and its lines are stored under the next free number.
TEST_P(DowodyWewnetrzne, NowyDowodZPozycji) {
  dowod(0, 1, {{"Papier", L("1"), L("10")}});
  auto o = nowy();
  EXPECT_EQ(o->pData->PobierzDana().dataLub(), Data(2024, 3, 1));
  EXPECT_EQ(o->pNumer->numer(), 2);
  EXPECT_FALSE(o->pNumer->oMiesiac);
  pozycja(*o, "Zszywki", "3", "12,50");
  pozycja(*o, "Koperty", "2", "0,25");
  pozycja(*o, "Do usunięcia", "1", "5");
  EXPECT_EQ(o->oPrzegladarka->aArray.tablica().size(), 4u);
  wpiszKomorke(*o, 3, 2, "");
  EXPECT_EQ(o->oPrzegladarka->aArray.tablica().size(), 3u);
  EXPECT_EQ(o->pRazem->PobierzDana(), Wartosc(L("38.00")));
  s_.wpisz(s_.znajdz(*o, "Uwagi"), "materiały biurowe");
  ASSERT_TRUE(zapisz(*o)) << dialogi_.ostatni();
  EXPECT_EQ(dialogi_.teksty(), (std::vector<std::string>{"Czy chcesz teraz zaksięgować dowód wewnętrzny?",
                                                         "Czy chcesz teraz wydrukować dowód wewnętrzny?"}));
  EXPECT_EQ(naglowek(0, 2, "RAZEM"), Wartosc(L("38.00")));
  EXPECT_EQ(naglowek(0, 2, "STAN").calkowitaLub(-1), 0);
  EXPECT_EQ(AllTrim(naglowek(0, 2, "UWAGI").tekstLub("")), "materiały biurowe");
  EXPECT_EQ(linie(0, 2), (std::vector<Linia>{{"Zszywki", L("3"), L("12.50")}, {"Koperty", L("2"), L("0.25")}}));
  // Edited: the lines are stored anew under the changed number, none stays under the old one.
  auto l = lista();
  s_.wiersz(*l->Przegladarka_, 2);
  l->edytuj();
  auto e = std::dynamic_pointer_cast<EdycjaDowoduWewnetrznego>(l->okno);
  okna_.push_back(e);
  EXPECT_EQ(e->oPrzegladarka->aArray.tablica().size(), 3u);
  EXPECT_FALSE(e->SaZmiany());
  s_.wpisz(s_.znajdz(*e, "Numer"), "7");
  EXPECT_TRUE(e->SaZmiany());
  ASSERT_TRUE(zapisz(*e)) << dialogi_.ostatni();
  EXPECT_TRUE(linie(0, 2).empty());
  EXPECT_EQ(linie(0, 7).size(), 2u);
  EXPECT_EQ(linie(0, 1), (std::vector<Linia>{{"Papier", L("1"), L("10")}}));
}

// The grid's keys: Delete takes a line (never the input row) and the total
// follows at once, Insert goes to the input row's name, Tab and Shift+Tab
// walk the cells across rows; the input row takes only a name.
TEST_P(DowodyWewnetrzne, KlawiszePozycji) {
  auto o = nowy();
  pozycja(*o, "A", "1", "1");
  pozycja(*o, "B", "1", "2");
  pozycja(*o, "C", "1", "4");
  auto& g = dynamic_cast<PrzegladarkaDowodowWewnetrznych&>(*o->oPrzegladarka);
  EXPECT_EQ(o->pRazem->PobierzDana(), Wartosc(L("7.00")));
  g.colPos = 3;
  s_.wiersz(g, 4);
  EXPECT_FALSE(g.oKomorka->isEnabled());  // no quantity before a name
  s_.klawisz(g, klawisz::VK(0x2E));
  EXPECT_EQ(g.aArray.tablica().size(), 4u);
  s_.wiersz(g, 2);
  s_.klawisz(g, klawisz::VK(0x2E));
  EXPECT_EQ(g.aArray.tablica().size(), 3u);
  EXPECT_EQ(AllTrim(g.aArray[2][1].tekstLub("")), "C");
  EXPECT_EQ(o->pRazem->PobierzDana(), Wartosc(L("5.00")));
  s_.klawisz(g, klawisz::VK(0x2D));
  EXPECT_EQ(g.nPos, 3);
  EXPECT_EQ(g.colPos, 2);
  g.colPos = 6;
  s_.wiersz(g, 1);
  s_.klawisz(g, klawisz::Tab);
  EXPECT_EQ(g.nPos, 2);
  EXPECT_EQ(g.colPos, 1);
  s_.klawisz(g, 131081);
  EXPECT_EQ(g.nPos, 1);
  EXPECT_EQ(g.colPos, 6);
}

// Numbers per year and per month, with gaps: the window offers the next free
// number, the menu also the first free one, and another month brings its own.
TEST_P(DowodyWewnetrzne, NumeracjaRocznaIMiesiecznaZLukami) {
  dowod(0, 1);
  dowod(0, 2);
  dowod(0, 5);
  auto o = nowy();
  EXPECT_EQ(o->pNumer->numer(), 6);
  s_.wybierzZMenu("~Pierwszy wolny");
  s_.nacisnij(*o->pNumer->oPrzyciskNumeracji);
  EXPECT_EQ(o->pNumer->numer(), 3);
  o->destroy();

  numeracjaMiesieczna(true);
  dowod(3, 1);
  dowod(3, 2);
  dowod(4, 1);
  auto m = nowy();
  ASSERT_TRUE(m->pNumer->oMiesiac);
  EXPECT_EQ(m->pNumer->miesiac(), 3);
  EXPECT_EQ(m->pNumer->numer(), 3);
  s_.wpisz(*m->pNumer->oMiesiac, "4");
  EXPECT_EQ(m->pNumer->numer(), 2);
  s_.wpisz(*m->pNumer->oMiesiac, "5");
  EXPECT_EQ(m->pNumer->numer(), 1);
  pozycja(*m, "Usługa", "1", "100");
  ASSERT_TRUE(zapisz(*m)) << dialogi_.ostatni();
  EXPECT_EQ(naglowek(5, 1, "RAZEM"), Wartosc(L("100.00")));
}

// What the window refuses, each with the window left open and nothing stored.
TEST_P(DowodyWewnetrzne, OdmowyZapisu) {
  dowod(0, 4, {{"Stary", L("1"), L("1")}});
  struct Przypadek {
    std::function<void(DowodyWewnetrzne&, EdycjaDowoduWewnetrznego&)> wypelnij;
    std::string komunikat;
  };
  const std::vector<Przypadek> przypadki = {
      {[](DowodyWewnetrzne&, EdycjaDowoduWewnetrznego&) {}, "Proszę wprowadzić przynajmniej jedną pozycję"},
      {[](DowodyWewnetrzne& t, EdycjaDowoduWewnetrznego& o) { t.pozycja(o, "Gratis", "2", "0"); }, "Wartość dowodu wewnętrznego nie może być zerowa"},
      {[](DowodyWewnetrzne& t, EdycjaDowoduWewnetrznego& o) {
         t.pozycja(o, "Usługa", "1", "10");
         t.s_.wpisz(t.s_.znajdz(o, "Numer"), "4");
       },
       "Dokument z takim numerem już istnieje"},
      {[](DowodyWewnetrzne& t, EdycjaDowoduWewnetrznego& o) {
         t.pozycja(o, "Usługa", "1", "10");
         t.s_.wpisz(t.s_.znajdz(o, "Numer"), "1a");
       },
       "Numer dowodu wewnętrznego musi być liczbą całkowitą od 1 do 99999"},
      {[](DowodyWewnetrzne& t, EdycjaDowoduWewnetrznego& o) {
         t.s_.wpisz(t.s_.znajdz(o, "Waluta"), "EUR");
         t.s_.wpisz(t.s_.znajdz(o, "Kurs"), "0");
         t.pozycja(o, "Usługa", "1", "10");
       },
       "Podaj kurs waluty EUR – bez kursu wartości dowodu nie można przeliczyć na złote"},
  };
  for (const auto& p : przypadki) {
    auto o = nowy();
    p.wypelnij(*this, *o);
    dialogi_.wyczysc();
    EXPECT_FALSE(o->Ok());
    EXPECT_EQ(dialogi_.ostatni(), p.komunikat);
    EXPECT_EQ(o->status(), 1);
    o->destroy();
  }
  EXPECT_EQ(ile("FROM DW WHERE ROK={1}", {Wartosc(2024)}), 1);
  EXPECT_EQ(ile("FROM DWT WHERE ROK={1}", {Wartosc(2024)}), 1);
}

// A document in euro: the lines keep euro prices, the grid adds their value
// in złoty and the total is in złoty; the view shows it all disabled and prints it.
TEST_P(DowodyWewnetrzne, DowodWEuro) {
  auto o = nowy();
  s_.wpisz(s_.znajdz(*o, "Waluta"), "EUR");
  EXPECT_TRUE(o->pKurs->isEnabled()) << o->pWaluta->PobierzDana().opis() << " " << dialogi_.ostatni();
  s_.wpisz(s_.znajdz(*o, "Kurs"), "4,30");
  pozycja(*o, "Szkolenie", "2", "10");
  EXPECT_EQ(o->oPrzegladarka->colCount(), 7);
  EXPECT_EQ(o->oPrzegladarka->komorka(1, 7), Wartosc(L("86.00")));
  EXPECT_EQ(o->pRazem->PobierzDana(), Wartosc(L("86.00")));
  ASSERT_TRUE(zapisz(*o)) << dialogi_.ostatni();
  EXPECT_EQ(AllTrim(naglowek(0, 1, "WALUTA").tekstLub("")), "EUR");
  EXPECT_EQ(naglowek(0, 1, "KURS"), Wartosc(L("4.30")));
  EXPECT_EQ(linie(0, 1), (std::vector<Linia>{{"Szkolenie", L("2"), L("10")}}));

  auto l = lista();
  l->podglad();
  auto v = std::dynamic_pointer_cast<PodgladDowoduWewnetrznego>(l->okno);
  okna_.push_back(v);
  ASSERT_TRUE(v);
  EXPECT_FALSE(v->pKurs->isEnabled());
  EXPECT_FALSE(v->pNumer->numerWlaczony());
  EXPECT_EQ(v->oPrzegladarka->aArray.tablica().size(), 1u);
  EXPECT_EQ(v->oPrzegladarka->colCount(), 7);
  s_.nacisnij(*v->pDrukuj);
  ASSERT_EQ(druki_->zadania.size(), 1u);
  const auto& z = druki_->zadania[0];
  EXPECT_EQ(z.formularz, "DRUKUJDOWODWEWNETRZNY");
  EXPECT_EQ(z.dane[0][1], Wartosc("1/2024"));
  EXPECT_EQ(z.dane[0][8], Wartosc(L("86.00")));
  EXPECT_EQ(z.dane[1][1][6], Wartosc(L("86.00")));
  EXPECT_TRUE(v->Ok());
  EXPECT_EQ(ile("FROM DW WHERE ROK={1}", {Wartosc(2024)}), 1);
  // The print variant, as the entry editor uses it, prints without a window appearing.
  const std::vector<Wartosc> a = {Wartosc("Wydruk dowodu wewnętrznego"), Wartosc(std::dynamic_pointer_cast<ZrodloObszaru>(l->WorkSpace)->obszar()),
                                  Wartosc(static_cast<long>(l->WorkSpace->recNo()))};
  auto w = std::dynamic_pointer_cast<OknoEdycji>(KlasaONazwie("WydrukDowoduWewnetrznego").nowy(a));
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->isVisible());
  w->wyslij("drukuj");
  w->destroy();
  ASSERT_EQ(druki_->zadania.size(), 2u);
  EXPECT_EQ(druki_->zadania[1].dane[0][1], Wartosc("1/2024"));
}

// Posting opens the entry editor filled from the document; cancelled, the
// document stays unposted; saved, the document it was started for is marked
// posted even when the list has moved to another row meanwhile.
TEST_P(DowodyWewnetrzne, KsiegowanieZaznaczaSwojDowod) {
  dowod(0, 1, {{"Zużycie materiałów", L("1"), L("123.456")}});
  dowod(0, 2, {{"Inny", L("1"), L("5")}});
  auto l = lista();
  s_.wiersz(*l->Przegladarka_, 1);
  s_.wPetli([](Okno& o) { o.anuluj(); });
  l->ksieguj();
  EXPECT_EQ(stan(0, 1), 0);
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1}", {Wartosc(2024)}), 0);

  std::string opis, numer;
  Liczba kwota;
  s_.wPetli([&](Okno& o) {
    auto& e = dynamic_cast<EdycjaWpisu&>(o);
    opis = e.opis();
    numer = e.numerDokumentu();
    kwota = e.razem();
    EXPECT_EQ(e.rodzajRejestru(), 0);
    EXPECT_EQ(e.kontrahent(), "WEWNETRZNY");
    EXPECT_EQ(e.dataDokumentu(), Data(2024, 3, 10));
    // The list moves on while the editor is open.
    l->Przegladarka_->przejdzDo(2);
    e.ustawKonto(Wartosc("402"));
    // The entry stays among the entered documents.
    dialogi_.odpowiedz(false);
    EXPECT_TRUE(e.Ok()) << dialogi_.ostatni();
  });
  s_.wiersz(*l->Przegladarka_, 1);
  l->ksieguj();
  EXPECT_EQ(opis, "Zużycie materiałów");
  EXPECT_EQ(numer, "DW 00001/2024");
  EXPECT_EQ(kwota, L("123.46"));
  EXPECT_EQ(stan(0, 1), 1);
  EXPECT_EQ(stan(0, 2), 0);
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1} AND NUMER_DOK={2}", {Wartosc(2024), Wartosc("DW 00001/2024")}), 1);
  // Posted once, it is not posted again.
  s_.wiersz(*l->Przegladarka_, 1);
  dialogi_.wyczysc();
  EXPECT_FALSE(KsiegowanieDowoduWewnetrznego(l->WorkSpace));
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Dowód wewnętrzny jest już zaksięgowany"});
}

// The entry's description is the name of a single line; a document in a
// currency with its rate carries the rate table in the remarks.
TEST_P(DowodyWewnetrzne, OpisIUwagiWpisu) {
  wpis("DW", {{"MIESIAC", Wartosc(0)}, {"NUMER", Wartosc(1)}, {"DATA", Wartosc(Data(2024, 3, 12))}, {"RAZEM", Wartosc(L("86"))},
              {"STAN", Wartosc(0)}, {"WALUTA", Wartosc("EUR")}, {"KURS", Wartosc(L("4.3"))}, {"TABELA", Wartosc(" 050/A/NBP/2024 ")},
              {"TABELA_D", Wartosc(Data(2024, 3, 11))}});
  for (const char* n : {"A", "B", "C"})
    wpis("DWT", {{"MIESIAC", Wartosc(0)}, {"NUMER", Wartosc(1)}, {"NAZWA", Wartosc(n)}, {"ILOSC", Wartosc(L("1"))}, {"CENA", Wartosc(L("1"))}});
  auto l = lista();
  std::string opis, uwagi;
  s_.wPetli([&](Okno& o) {
    auto& e = dynamic_cast<EdycjaWpisu&>(o);
    opis = e.opis();
    uwagi = e.wartosc(EdycjaWpisu::Uwagi).tekstLub("");
    o.anuluj();
  });
  EXPECT_TRUE(KsiegowanieDowoduWewnetrznego(l->WorkSpace));
  EXPECT_EQ(opis, "");
  EXPECT_EQ(uwagi, "Tabela 050/A/NBP/2024 z dnia 11.03.2024");
  EXPECT_EQ(stan(0, 1), 0);
}

// An entry that writes its internal document offers to print it, and the
// printout is the document's, through its print variant.
TEST_P(DowodyWewnetrzne, WydrukDowoduZapisanegoZWpisem) {
  KontoKsiegowe z;
  z.konto = "402";
  z.nazwa = "Zużycie materiałów";
  z.ksiega = 13;
  PlanKont::zapisz(z);
  auto e = std::make_shared<EdycjaWpisu>();
  okna_.push_back(e);
  e->init("Księgowanie kosztu");
  e->ustawKontrahenta(Wartosc("WEWNETRZNY"));
  e->ustawKonto(Wartosc("402"));
  e->ZmianaKonta();
  e->ustawDate(Data(2024, 3, 12));
  e->ustawOpis("Zużycie");
  e->ustawKwote(L("30"));
  e->automatycznieWprowadzDowodWewnetrzny(Wartosc::tablica({Wartosc::tablica({Wartosc("Farba"), Wartosc(L("2")), Wartosc("l"), Wartosc(L("15"))})}));
  dialogi_.odpowiedz(true).odpowiedz(false);
  ASSERT_TRUE(e->Ok()) << dialogi_.ostatni();
  EXPECT_EQ(dialogi_.teksty().front(), "Czy chcesz teraz wydrukować dowód wewnętrzny?");
  ASSERT_EQ(druki_->zadania.size(), 1u);
  const auto& d = druki_->zadania[0].dane;
  EXPECT_EQ(d[0][1], Wartosc("1/2024"));
  EXPECT_EQ(d[0][8], Wartosc(L("30.00")));
  EXPECT_EQ(d[1][1][1], Wartosc("Farba"));
  EXPECT_EQ(stan(0, 1), 1);
}

// A document in a currency without a rate is not posted as if it were in złoty.
TEST_P(DowodyWewnetrzne, KsiegowanieWalutyBezKursu) {
  wpis("DW", {{"MIESIAC", Wartosc(0)}, {"NUMER", Wartosc(3)}, {"DATA", Wartosc(Data(2024, 3, 10))}, {"RAZEM", Wartosc(L("20"))},
              {"STAN", Wartosc(0)}, {"WALUTA", Wartosc("EUR")}, {"KURS", Wartosc(L("0"))}});
  auto l = lista();
  EXPECT_FALSE(KsiegowanieDowoduWewnetrznego(l->WorkSpace));
  EXPECT_EQ(dialogi_.ostatni(),
            "Dowód wewnętrzny 3/2024 jest w walucie EUR bez kursu – jego wartości nie można przeliczyć na złote. Wpisz kurs w dowodzie i "
            "zaksięguj go ponownie.");
  EXPECT_EQ(stan(0, 3), 0);
}

// A record in use on another workstation: the user is told, the window stays
// open with the document as it was, and a later save goes through.
TEST_P(DowodyWewnetrzne, OdmowaBlokady) {
  dowod(0, 1, {{"Papier", L("1"), L("10")}});
  auto l = lista();
  l->edytuj();
  auto e = std::dynamic_pointer_cast<EdycjaDowoduWewnetrznego>(l->okno);
  okna_.push_back(e);
  pozycja(*e, "Toner", "1", "90");
  {
    auto inne = InneStanowisko::blokadaTabeli("DW");
    EXPECT_FALSE(e->Ok());
  }
  EXPECT_EQ(dialogi_.ostatni(), "Nie można zapisać dowodu wewnętrznego 1/2024 – rekord jest używany na innym stanowisku. Spróbuj ponownie za chwilę.");
  EXPECT_EQ(e->status(), 1);
  EXPECT_EQ(linie(0, 1).size(), 1u);
  EXPECT_EQ(naglowek(0, 1, "RAZEM"), Wartosc(L("10.00")));
  ASSERT_TRUE(zapisz(*e)) << dialogi_.ostatni();
  EXPECT_EQ(linie(0, 1).size(), 2u);
  EXPECT_EQ(naglowek(0, 1, "RAZEM"), Wartosc(L("100.00")));

  // A new document whose record cannot be appended leaves nothing behind.
  auto n = nowy();
  pozycja(*n, "Usługa", "1", "10");
  {
    auto inne = InneStanowisko::blokadaTabeli("DW");
    EXPECT_FALSE(n->Ok());
  }
  EXPECT_EQ(n->status(), 1);
  EXPECT_EQ(ile("FROM DW WHERE ROK={1}", {Wartosc(2024)}), 1);
}

// The list: posted rows say "Tak" and open the view, unposted ones the
// editor; the state changes after a question; deleting takes the lines of
// that document only; the details follow the cursor.
TEST_P(DowodyWewnetrzne, Lista) {
  dowod(0, 1, {{"A", L("1"), L("1")}, {"B", L("1"), L("2")}, {"C", L("1"), L("3")}});
  dowod(0, 2, {{"D", L("1"), L("4")}}, 1);
  auto l = lista();
  auto& p = *l->Przegladarka_;
  EXPECT_EQ(p.komorka(2, 5), Wartosc("Tak"));
  EXPECT_EQ(p.komorka(1, 5), Wartosc("Nie"));
  EXPECT_EQ(p.komorka(1, 1), Wartosc("1/2024"));
  EXPECT_EQ(l->oPozycje->aArray.tablica().size(), 1u);  // the last row is current
  s_.wiersz(p, 1);
  EXPECT_EQ(l->oPozycje->aArray.tablica().size(), 3u);

  s_.wiersz(p, 2);
  l->edytuj();
  EXPECT_EQ(dialogi_.ostatni(), "Nie można edytować zaksięgowanego dowodu wewnętrznego");
  s_.wiersz(p, 2, true);
  EXPECT_TRUE(std::dynamic_pointer_cast<PodgladDowoduWewnetrznego>(l->okno));
  l->okno->destroy();
  dialogi_.odpowiedz(true);
  l->zmienStanKsiegowania();
  EXPECT_EQ(stan(0, 2), 0);
  EXPECT_EQ(p.komorka(2, 5), Wartosc("Nie"));
  s_.wiersz(p, 2, true);
  EXPECT_FALSE(std::dynamic_pointer_cast<PodgladDowoduWewnetrznego>(l->okno));
  ASSERT_TRUE(std::dynamic_pointer_cast<EdycjaDowoduWewnetrznego>(l->okno));
  l->okno->destroy();

  s_.wiersz(p, 1);
  dialogi_.wyczysc();
  dialogi_.odpowiedz(true);
  l->usun();
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Czy jesteś pewien, że chcesz usunąć dowód wewnętrzny numer 1/2024?"});
  EXPECT_EQ(ile("FROM DW WHERE ROK={1}", {Wartosc(2024)}), 1);
  EXPECT_TRUE(linie(0, 1).empty());
  EXPECT_EQ(linie(0, 2).size(), 1u);
}

// A clone into the year before takes the source's lines, the next free number
// of that year and is stored in that year's tables; the grid of a document
// reads its own year's lines.
TEST_P(DowodyWewnetrzne, KlonDoInnegoRoku) {
  dowod(0, 1, {{"Czynsz", L("1"), L("500")}});
  dowod(0, 1, {{"Stary rok", L("1"), L("7")}}, 0, 2023);
  dowod(0, 2, {{"Stary rok 2", L("1"), L("8")}}, 0, 2023);
  PasywnaPrzegladarkaDowodowWewnetrznych p(nullptr, {0, 0});
  p.aktualizuj(2023, Wartosc(0), Wartosc(1));
  EXPECT_EQ(AllTrim(p.aArray[1][1].tekstLub("")), "Stary rok");

  auto l = lista();
  s_.wiersz(*l->Przegladarka_, 1);
  l->klonuj(2023);
  auto k = std::dynamic_pointer_cast<EdycjaDowoduWewnetrznego>(l->okno);
  okna_.push_back(k);
  ASSERT_TRUE(k);
  EXPECT_EQ(k->title(), "Klonowanie dowodu wewnętrznego");
  EXPECT_EQ(k->pNumer->rok(), 2023);
  EXPECT_EQ(k->pNumer->numer(), 3);
  EXPECT_EQ(AllTrim(k->oPrzegladarka->aArray[1][1].tekstLub("")), "Czynsz");
  dialogi_.odpowiedz(false);
  ASSERT_TRUE(k->Ok()) << dialogi_.ostatni();
  EXPECT_EQ(dialogi_.teksty(), (std::vector<std::string>{"Dowód wewnętrzny został utworzony w 2023 roku",
                                                         "Czy chcesz teraz wydrukować dowód wewnętrzny?"}));
  EXPECT_EQ(linie(0, 3, 2023), (std::vector<Linia>{{"Czynsz", L("1"), L("500")}}));
  EXPECT_EQ(naglowek(0, 3, "RAZEM", 2023), Wartosc(L("500.00")));
  EXPECT_EQ(ile("FROM DW WHERE ROK={1}", {Wartosc(2024)}), 1);
}

NA_TRZECH_MAGAZYNACH(DowodyWewnetrzne);
}  // namespace

// By name the list and its edit window answer as their C++ members do: the
// edit window opens from (title, area, record, list), the state switched
// without the question answers the list itself, and an argument of another
// type is refused naming the class, the method and the argument.
TEST_P(DowodyWewnetrzne, KlasyPoNazwie) {
  dowod(0, 1, {{"Papier", L("1"), L("10")}});
  ObiektPtr o = KlasaONazwie("PlanDowodowWewnetrznych").nowy();
  lista_ = std::dynamic_pointer_cast<PlanDowodowWewnetrznych>(o);
  ASSERT_TRUE(lista_);
  dialogi_.wyczysc();
  EXPECT_EQ(o->wyslij("zmienStanKsiegowania", std::vector<Wartosc>{Wartosc(false)}), Wartosc(o));
  EXPECT_EQ(stan(0, 1), 1);
  EXPECT_TRUE(dialogi_.teksty().empty());
  try {
    o->wyslij("zmienStanKsiegowania", std::vector<Wartosc>{Wartosc("nie")});
    ADD_FAILURE();
  } catch (const BladProgramu& e) {
    EXPECT_STREQ(e.what(), "Metoda PlanDowodowWewnetrznych:zmienStanKsiegowania, argument 1: oczekiwano typu logiczna, otrzymano tekst.");
  }
  EXPECT_EQ(stan(0, 1), 1);

  const Wartosc argumenty[] = {Wartosc("Edycja po nazwie"), Wartosc(), Wartosc(0), Wartosc()};
  auto e = std::dynamic_pointer_cast<EdycjaDowoduWewnetrznego>(KlasaONazwie("EdycjaDowoduWewnetrznego").nowy(argumenty));
  ASSERT_TRUE(e);
  okna_.push_back(e);
  EXPECT_EQ(e->title(), "Edycja po nazwie");
  EXPECT_EQ(e->wyslij("nRok"), Wartosc(2024));
}

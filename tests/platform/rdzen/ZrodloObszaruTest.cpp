#include <gtest/gtest.h>

#include <map>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/funkcje/dane/Dane.h"
#include "platform/funkcje/dane/Magazyn.h"
#include "platform/funkcje/dbf/PlikDBF.h"
#include "platform/funkcje/sql/PolaczenieSQL.h"
#include "support/FirmaZWzoru.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/FolderTymczasowy.h"
#include "support/InneStanowisko.h"

namespace {
class EdycjaWpisuTestowa : public OknoEdycji {
 public:
  enum Slot : int { Kontrahent = 1, Brutto = 2 };
  void TworzPola() override {
    rozmiarPol(2);
    auto k = Nowy<PoleTekstowe>(drawingArea(), Punkt{140, 340}, Rozmiar{200, 20}, 40);
    k->etykieta = "Kontrahent";
    ustawPole(Kontrahent, k);
    auto b = Nowy<PoleZlotowki>(drawingArea(), Punkt{140, 310}, Rozmiar{100, 20});
    b->etykieta = "Brutto";
    ustawPole(Brutto, b);
    k->create();
    b->create();
  }
  void WypelnijPola() override {
    if (!Rekord) return;
    PoleJako<::Pole>(Kontrahent)->UstawDana(Wartosc(AllTrim(WorkSpace->wartoscPola("NAZWA_SKR").tekst())));
    PoleJako<::Pole>(Brutto)->UstawDana(WorkSpace->wartoscPola("BRUTTO"));
  }
  bool ZapiszZmiany() override {
    WorkSpace->ustawWartoscPola("NAZWA_SKR", PoleJako<::Pole>(Kontrahent)->PobierzDana());
    WorkSpace->ustawWartoscPola("BRUTTO", PoleJako<::Pole>(Brutto)->PobierzDana());
    return true;
  }
};

class ListaWpisow : public PlanZaznaczanie {
 public:
  std::shared_ptr<OknoEdycji> utworzOknoEdycji() override { return std::make_shared<EdycjaWpisuTestowa>(); }
};

class ObszarDanych : public ::testing::TestWithParam<RodzajDanych> {
 protected:
  ObszarDanych() { pominBezSerwera(); }
  void pominBezSerwera() {
    if (GetParam() == RodzajDanych::PostgreSQL) POMIN_BEZ_SERWERA_PG();
  }
  void SetUp() override {
    Host().ustawKatalogKorzenia(f_ / "firma");
    Host().ustawOkres(2024, 3);
    UtworzDaneFirmyZWzoru(f_ / "firma", GetParam(), 2024, pg_);
  }
  void TearDown() override { ZamknijWszystkieDane(); }
  std::optional<BazaTestowaPostgreSQL> pg_;
  FolderTymczasowy f_;
};

TEST_P(ObszarDanych, ListaIOknoEdycjiNadObszaremRoboczym) {
  SterownikOkien s;
  auto zr = ZrodloObszaru::otworz("WPISY");
  auto lista = std::make_shared<ListaWpisow>();
  ASSERT_TRUE(lista->Init({500, 200}, "Dokumenty", zr));
  EXPECT_EQ(lista->cTabela, "WPISY");
  auto& p = *lista->Przegladarka_;
  // Column blocks as text, reading the selected area's fields.
  p.addColumn(KompilujBlok("{|| AllTrim(FIELD->NAZWA_SKR)}"), 20, "Kontrahent");
  auto brutto = p.addColumn(KompilujBlok("{|| FIELD->BRUTTO}"), 12, "Brutto", "N");
  brutto->kolumnaSumowana = true;
  EXPECT_EQ(p.ileWierszy(), 0);

  for (auto [kto, ile] : {std::pair{"Kowalski", "100,00"}, std::pair{"Nowak", "250,50"}}) {
    lista->nowy("Nowy dokument");
    auto& e = *lista->oknoEdycji;
    s.wpisz(*e.Pole(EdycjaWpisuTestowa::Kontrahent), kto);
    s.wpisz(*e.Pole(EdycjaWpisuTestowa::Brutto), ile);
    s.zatwierdz(e);
    EXPECT_TRUE(e.zapisano());
  }
  ASSERT_EQ(p.ileWierszy(), 2);
  EXPECT_EQ(p.suma(2), Liczba::z("350.50"));
  s.zaznaczWiersz(p, 2);
  EXPECT_EQ(lista->iloscZaznaczonych(), 1);
  std::vector<std::string> zaznaczone;
  lista->dlaKazdegoZaznaczonegoRekordu(nullptr, nullptr, UtworzBlok([&](Argumenty) {
                                         zaznaczone.push_back(AllTrim(zr->wartoscPola("NAZWA_SKR").tekst()));
                                         return Wartosc();
                                       }),
                                       nullptr);
  EXPECT_EQ(zaznaczone, (std::vector<std::string>{"Nowak"}));

  s.wiersz(p, 1);
  lista->Edytuj("Dokument");
  auto& e = *lista->oknoEdycji;
  EXPECT_EQ(e.PoleJako<Pole>(EdycjaWpisuTestowa::Kontrahent)->PobierzDana(), Wartosc("Kowalski"));
  s.wpisz(*e.Pole(EdycjaWpisuTestowa::Brutto), "120");
  s.zatwierdz(e);
  EXPECT_EQ(p.suma(2), Liczba::z("370.50"));

  // What was saved is in the table, stamped with the year.
  int obszar = OTWORZZBIOR("WPISY");
  DbGoTop();
  EXPECT_EQ(FieldGet("ROK"), Wartosc(2024));
  EXPECT_EQ(FieldGet("BRUTTO"), Wartosc(Liczba::z("120.00")));
  ZamknijZbior(obszar);
  lista->destroy();
}

// A register rebuilt under a progress window closes its list's area; the window's events still
// paint the list and total its footer meanwhile. Read so, the list is empty, without an error.
TEST_P(ObszarDanych, ListaObszaruZamknietegoPodNiaJestPusta) {
  SterownikOkien s;
  const int obszar = OTWORZZBIOR("WPISY");
  for (const char* kwota : {"100.00", "250.50"}) {
    RECAPPEND();
    FieldPut("BRUTTO", Liczba::z(kwota));
    RECUNLOCK();
  }
  DbCommit();
  auto zr = ZrodloObszaru::przejmij(obszar);
  auto lista = std::make_shared<ListaWpisow>();
  ASSERT_TRUE(lista->Init({500, 200}, "Dokumenty", zr));
  auto& p = *lista->Przegladarka_;
  auto brutto = p.addColumn(KompilujBlok("{|| FIELD->BRUTTO}"), 12, "Brutto", "N");
  brutto->kolumnaSumowana = true;
  ASSERT_EQ(p.ileWierszy(), 2);
  EXPECT_EQ(p.sumaKolumny(brutto), Liczba::z("350.50"));

  const int inny = OTWORZZBIOR("DZIENNIK");
  ZamknijZbior(obszar);
  EXPECT_EQ(WybranyObszar(), inny);
  p.refreshAll();
  EXPECT_EQ(p.ileWierszy(), 0);
  EXPECT_EQ(p.sumaKolumny(brutto), Liczba(0));
  long wierszy = 0;
  p.kazdyWiersz([&](long) { return ++wierszy, true; });
  EXPECT_EQ(wierszy, 0);
  EXPECT_TRUE(zr->eof());
  EXPECT_EQ(zr->wartoscPola("BRUTTO"), Wartosc());
  // What the work around the list had selected stays selected.
  EXPECT_EQ(WybranyObszar(), inny);
  // A write has nowhere to go: it fails rather than vanish.
  EXPECT_THROW(zr->dopisz(), BladWykonania);
  lista->destroy();
}

TEST_P(ObszarDanych, ZbiorWewnetrznyOtwieranyIZamykanyZOknem) {
  SterownikOkien s;
  int wybrany = WybranyObszar();
  auto e = std::make_shared<EdycjaWpisuTestowa>();
  e->cWewnetrznyZbior = "WPISYT";
  e->Init("Wpis bez obszaru");
  ASSERT_TRUE(e->WewnetrznyZbior);
  EXPECT_EQ(e->WorkSpace->nazwa(), "WPISYT");
  EXPECT_EQ(WybranyObszar(), wybrany);  // opening it does not change the caller's selection
  s.wpisz(*e->Pole(EdycjaWpisuTestowa::Kontrahent), "Kowalski");
  s.wpisz(*e->Pole(EdycjaWpisuTestowa::Brutto), "5");
  s.zatwierdz(*e);
  EXPECT_TRUE(e->zapisano());
  EXPECT_EQ(static_cast<ZrodloObszaru&>(*e->WewnetrznyZbior).obszar(), 0);  // closed with the window
}

TEST_P(ObszarDanych, PrzegladarkaTabeliPoNazwie) {
  {
    KontekstZbioru k;
    OTWORZZBIOR("WPISY");
    for (const char* kwota : {"10.00", "2.50"}) {
      ASSERT_TRUE(RECAPPEND());
      FieldPut("BRUTTO", Liczba::z(kwota));
      RECUNLOCK();
    }
    ZamknijZbior();
  }
  auto okno = std::make_shared<OknoModalne>(nullptr, Rozmiar{400, 300}, "Lista");
  okno->create();
  std::vector<Wartosc> a = {Wartosc(okno->drawingArea()->self()), Wartosc(okno->self()), Wartosc2(5, 57), Wartosc2(0, 0),
                            Wartosc("WPISY"), Wartosc(false)};
  ObiektPtr p = KlasaONazwie("ProstaPrzegladarka").nowy(a);
  p->wyslij("create");
  EXPECT_EQ(p->wyslij("WorkSpace"), Wartosc(WybranyObszar()));  // its area is the selected one
  Wartosc kol = p->wyslij("addColumn", std::vector<Wartosc>{Wartosc(KompilujBlok("FIELD->BRUTTO")), Wartosc(12),
                                                            Wartosc("Brutto"), Wartosc("N")});
  kol.obiekt()->wyslij("_kolumnaSumowana", std::vector<Wartosc>{Wartosc(true)});
  auto& b = dynamic_cast<ProstaPrzegladarka&>(*p);
  EXPECT_EQ(b.ileWierszy(), 2);
  EXPECT_EQ(b.suma(1), Liczba::z("12.50"));
  EXPECT_NE(ZrzutOkna(b).find("| 12.50 | (razem)"), std::string::npos) << ZrzutOkna(b);
  b.zrodlo()->zamknij();
  okno->destroy();
}

// A list's cells, totals and colours are read whenever its view paints, in
// the middle of other work (a register built under a progress window): the
// area that work has selected, and its record, are as they were afterwards.
TEST_P(ObszarDanych, KomorkiListyZostawiajaWybranyObszarIRekord) {
  for (const char* tabela : {"WPISY", "DZIENNIK"}) {
    KontekstZbioru k;
    OTWORZZBIOR(tabela);
    for (const char* kwota : {"10.00", "2.50"}) {
      ASSERT_TRUE(RECAPPEND());
      FieldPut("BRUTTO", Liczba::z(kwota));
      RECUNLOCK();
    }
    ZamknijZbior();
  }
  auto lista = std::make_shared<ListaWpisow>();
  ASSERT_TRUE(lista->Init({500, 200}, "Dokumenty", ZrodloObszaru::otworz("WPISY")));
  auto& p = *lista->Przegladarka_;
  auto brutto = p.addColumn(KompilujBlok("{|| FIELD->BRUTTO}"), 12, "Brutto", "N");
  brutto->kolumnaSumowana = true;
  p.colorBlock = KompilujBlok("{|| IIF(FIELD->BRUTTO > 5, {2, NIL}, NIL)}");
  lista->WorkSpace->idzDoPozycji(2);

  const int praca = OTWORZZBIOR("DZIENNIK");
  DbGoTop();
  DbSkip();
  const long rekord = RecNo();
  EXPECT_EQ(p.komorka(1, 1), Wartosc(Liczba::z("10.00")));
  EXPECT_EQ(p.suma(1), Liczba::z("12.50"));
  EXPECT_NE(ZrzutOkna(p).find("kolor {2, NIL}"), std::string::npos) << ZrzutOkna(p);
  EXPECT_EQ(WybranyObszar(), praca);
  EXPECT_EQ(RecNo(), rekord);
  EXPECT_EQ(FieldGet("BRUTTO"), Wartosc(Liczba::z("2.50")));
  // The list's own current row stays too.
  EXPECT_EQ(lista->WorkSpace->pozycja(), 2);
  ZamknijZbior(praca);
}

// A list over hundreds of rows opens (its count, its first screen and
// its totals), goes to the end and back, and is read through as a listing,
// asking the storage for each row a bounded number of times: no row is
// reached by a walk from the top, and the totals are read once, not once for
// each column added or each time they are shown.
TEST_P(ObszarDanych, ListaCzytaKazdyWierszOgraniczonaLiczbeRazy) {
  constexpr long kWierszy = 500;
  {
    KontekstZbioru k;
    TransakcjaDanych t;
    OTWORZZBIOR("WPISY");
    for (long i = 1; i <= kWierszy; ++i) {
      ASSERT_TRUE(RECAPPEND());
      FieldPut("NAZWA_SKR", "Kontrahent " + std::to_string(i));
      FieldPut("BRUTTO", Liczba(i));
      RECUNLOCK();
    }
    DbCommit();
    t.zatwierdz();
    ZamknijZbior();
  }
  const OdczytyObszarow przed = OdczytyDanych();
  auto lista = std::make_shared<ListaWpisow>();
  ASSERT_TRUE(lista->Init({500, 400}, "Dokumenty", ZrodloObszaru::otworz("WPISY")));
  auto& p = *lista->Przegladarka_;
  p.addColumn(KompilujBlok("{|| AllTrim(FIELD->NAZWA_SKR)}"), 20, "Kontrahent");
  auto brutto = p.addColumn(KompilujBlok("{|| FIELD->BRUTTO}"), 12, "Brutto", "N");
  brutto->kolumnaSumowana = true;
  auto podwojnie = p.addColumn(KompilujBlok("{|| FIELD->BRUTTO * 2}"), 12, "Dwa razy", "N");
  podwojnie->kolumnaSumowana = true;
  p.toggleFooter(true);

  ASSERT_EQ(p.ileWierszy(), kWierszy);
  const std::string ekran = ZrzutOkna(p);
  EXPECT_NE(ekran.find("| Kontrahent 1 |"), std::string::npos) << ekran;
  EXPECT_NE(ekran.find("| 125250.00 | 250500.00 | (razem)"), std::string::npos) << ekran;
  ZrzutOkna(p);  // shown again: the totals are kept
  EXPECT_TRUE(p.klawisz(klawisz::VK(0x23)));  // End
  EXPECT_EQ(p.biezacy(), kWierszy);
  EXPECT_EQ(AllTrim(lista->WorkSpace->wartoscPola("NAZWA_SKR").tekstLub("")), "Kontrahent 500");
  EXPECT_TRUE(p.klawisz(klawisz::VK(0x26)));  // up
  EXPECT_EQ(AllTrim(lista->WorkSpace->wartoscPola("NAZWA_SKR").tekstLub("")), "Kontrahent 499");
  EXPECT_TRUE(p.klawisz(klawisz::VK(0x24)));  // Home
  EXPECT_EQ(p.biezacy(), 1);
  long czytane = 0;
  Liczba razem = 0;
  p.kazdyWiersz([&](long n) {
    ++czytane;
    razem += p.komorka(n, 2).liczbaLub(0);
    return true;
  });
  EXPECT_EQ(czytane, kWierszy);
  EXPECT_EQ(razem.format(2, false, '.'), "125250.00");
  EXPECT_EQ(p.biezacy(), 1);

  const OdczytyObszarow po = OdczytyDanych();
  // A few reads a row (pages, a list read afresh after a count); a walk from the top for each row reads hundreds.
  EXPECT_LE(po.wiersze - przed.wiersze, static_cast<uint64_t>(8 * kWierszy)) << "rows of pages and lists";
  EXPECT_LE(po.rekordy - przed.rekordy, static_cast<uint64_t>(8 * kWierszy)) << "records loaded";
  lista->destroy();
}

// A list narrowed to a partner or a month reads the rows it holds and a page,
// not the year: the condition is the storage's to apply (an index range),
// and the place of the row it opens on is counted, not walked to.
TEST_P(ObszarDanych, ListaZawezonaCzytaSwojeWierszeNieRok) {
  // More than a DBF table keeps an index file for; 500 entries a month, 60 a partner.
  constexpr long kWpisow = 6000;
  // Appending is not what this case checks: the rows go in by one statement on a database
  // and straight into the file on DBF (the layer's appends, one by one, took half a minute).
  if (PolaczenieSQL* sql = BiezaceDane().polaczenie()) {
    sql->wykonaj("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kWpisow - 1) +
                 ") INSERT INTO DZIENNIK (ROK, MIES_KS, DZIEN, NAZWA_SKR, NUMER_DOK) "
                 "SELECT 2024, i / 500 + 1, i % 28 + 1, 'KONTRAHENT ' || (i % 100), 'FV ' || i FROM n");
  } else {
    ZamknijWszystkieDane();
    auto p = PlikDBF::otworz(f_ / "firma" / "2024" / "DZIENNIK.dbf");
    std::vector<Wartosc> w(p->pola().size());
    auto pole = [&](const char* nazwa) -> Wartosc& { return w[size_t(p->indeksPola(nazwa))]; };
    pole("ROK") = Wartosc(2024);
    for (long i = 0; i < kWpisow; ++i) {
      pole("MIES_KS") = Wartosc(static_cast<int>(i / 500) + 1);
      pole("DZIEN") = Wartosc(static_cast<int>(i % 28) + 1);
      pole("NAZWA_SKR") = Wartosc("KONTRAHENT " + std::to_string(i % 100));
      pole("NUMER_DOK") = Wartosc("FV " + std::to_string(i));
      p->dopisz(w, p->indeksPola("ID"));
    }
  }
  struct Przypadek {
    const char* co;
    int porzadek;
    std::string warunek;
    Wartosc wartosc;
    long wierszy;
    const char* ostatni;
  };
  const Przypadek przypadki[] = {
      {"kontrahent", 0, "ROK={1} AND NAZWA_SKR={2}", Wartosc("KONTRAHENT 7"), 60, "FV 5907"},
      {"miesiąc", 0, "ROK={1} AND MIES_KS={2}", Wartosc(3), 500, "FV 1499"},
      {"miesiąc w porządku dni", 10, "ROK={1} AND MIES_KS={2}", Wartosc(3), 500, "FV 1483"},
  };
  // What the engine reads for a walk of the year filtered (a condition no index serves, nothing passing).
  PolaczenieSQL* sql = BiezaceDane().polaczenie();
  int64_t rokSilnika = -1;
  if (sql && sql->odczytySilnika() >= 0) {
    auto z = ZrodloObszaru::otworz("DZIENNIK");
    KontekstZbioru k;
    z->wybierz();
    UstawFiltrSQL("ROK={1} AND NUMER_DOK LIKE {2}", {Wartosc(2024), Wartosc("%X")});
    const int64_t a = sql->odczytySilnika();
    DbGoTop();
    ASSERT_TRUE(Eof());
    rokSilnika = sql->odczytySilnika() - a;
    z->zamknij();
  }
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.co);
    auto z = ZrodloObszaru::otworz("DZIENNIK");
    {
      KontekstZbioru k;
      z->wybierz();
      if (c.porzadek) OrdSetFocus(c.porzadek);
      UstawFiltrSQL(c.warunek, {Wartosc(2024), c.wartosc});
      DbGoTop();
    }
    auto p = Nowy<ProstaPrzegladarka>(nullptr, Punkt{}, Rozmiar{500, 440}, z);
    ObiektPtr trzymaj = p;
    p->addColumn(KompilujBlok("{|| AllTrim(FIELD->NUMER_DOK)}"), 12, "Numer");
    const int64_t silnikPrzed = rokSilnika >= 0 ? sql->odczytySilnika() : -1;
    const OdczytyObszarow przed = OdczytyDanych();
    ASSERT_EQ(p->ileWierszy(), c.wierszy);
    // As a journal opens: on its last row, its first screen read.
    p->skoczNaKoniec();
    EXPECT_EQ(p->biezacy(), c.wierszy);
    EXPECT_EQ(p->komorka(c.wierszy, 1).tekstLub(""), c.ostatni);
    for (long w = p->pierwszyWidoczny(); w <= c.wierszy; ++w) (void)p->komorka(w, 1);
    const OdczytyObszarow po = OdczytyDanych();
    // The rows it holds and a page of them (the largest a window reads, 1000), against the year's 6000.
    EXPECT_LE(po.wiersze - przed.wiersze + po.rekordy - przed.rekordy, static_cast<uint64_t>(c.wierszy + 1000)) << "rows of pages, lists and records";
    // The engine's own reads, past what the layer sees: an index range, not a walk of the year
    // filtered (SQLite counts pages, about three a row; PostgreSQL rows, once for each query that reads them).
    if (silnikPrzed >= 0) EXPECT_LT(sql->odczytySilnika() - silnikPrzed, rokSilnika / 2) << "the engine's reads, against a walk of the year";
    z->zamknij();
  }
}

// A list counted and stood on; another workstation adds a row to it and
// deletes one: read again, as a list is on coming back to it, the rows it
// counts and the rows it walks are the storage's, whether it is read a
// window at a time, as an index's range or as a whole.
TEST_P(ObszarDanych, ListaOdswiezonaWidziZmianyInnegoStanowiska) {
  struct Przypadek {
    const char* co;
    int miesiac;
    int porzadek;
    std::vector<std::string> pola;  // an order of fields, where no porzadek
  };
  const Przypadek przypadki[] = {
      {"miesiąc", 4, 0, {}},
      {"miesiąc w porządku dni", 5, 10, {}},
      {"miesiąc w porządku numerów", 6, 0, {"NUMER_DOK"}},
  };
  auto dopisz = [](int miesiac, const std::string& numer, int dzien) {
    OTWORZZBIOR("DZIENNIK");
    if (!RECAPPEND()) throw BladWykonania("nie dopisano " + numer);
    FieldPut("ROK", 2024);
    FieldPut("MIES_KS", miesiac);
    FieldPut("DZIEN", dzien);
    FieldPut("NUMER_DOK", numer);
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.co);
    const std::string m = std::to_string(c.miesiac) + "/";
    {
      KontekstZbioru k;
      for (int i = 1; i <= 3; ++i) dopisz(c.miesiac, m + std::to_string(i), i);
    }
    auto z = ZrodloObszaru::otworz("DZIENNIK");
    auto numery = [&] {
      std::vector<std::string> w;
      const int pole = z->indeksPola("NUMER_DOK");
      for (long n = 1, ile = z->ileWierszy(); n <= ile; ++n)
        w.push_back(z->idzDoPozycji(n) ? AllTrim(z->pole(pole).tekstLub("")) : std::string("(brak)"));
      return w;
    };
    {
      KontekstZbioru k;
      z->wybierz();
      if (c.porzadek) OrdSetFocus(c.porzadek);
      if (!c.pola.empty()) UstawPorzadekPol(c.pola);
      UstawFiltrSQL("ROK={1} AND MIES_KS={2}", {Wartosc(2024), Wartosc(c.miesiac)});
      DbGoTop();
    }
    ASSERT_EQ(numery(), (std::vector<std::string>{m + "1", m + "2", m + "3"}));
    ASSERT_TRUE(z->idzDoPozycji(3));
    EXPECT_EQ(z->pozycja(), 3);
    InneStanowisko::wykonaj([&] {
      dopisz(c.miesiac, m + "4", 4);
      XQLDELETE("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2}", {Wartosc(2024), Wartosc(m + "1")});
    });
    z->odswiez();
    EXPECT_EQ(z->ileWierszy(), 3);
    EXPECT_EQ(z->pozycja(), 2) << "the row stood on, after the one deleted";
    EXPECT_EQ(numery(), (std::vector<std::string>{m + "2", m + "3", m + "4"}));
    z->zamknij();
  }
}

// A list counted and stood on; a card service of this program adds a row
// to its table through an area of its own: the list, asked again, counts
// the row, keeps its place and walks to the new row, in a window, an
// index's range or as a whole.
TEST_P(ObszarDanych, ListaWidziWierszDopisanyPrzezInnyObszar) {
  struct Przypadek {
    const char* co;
    int miesiac;
    int porzadek;
    std::vector<std::string> pola;  // an order of fields, where no porzadek
  };
  const Przypadek przypadki[] = {
      {"miesiąc", 4, 0, {}},
      {"miesiąc w porządku dni", 5, 10, {}},
      {"miesiąc w porządku numerów", 6, 0, {"NUMER_DOK"}},
      {"cały rok w porządku numerów", 0, 0, {"NUMER_DOK"}},
  };
  auto dopisz = [](int miesiac, const std::string& numer, int dzien) {
    KontekstZbioru k;
    OTWORZZBIOR("DZIENNIK");
    if (!RECAPPEND()) throw BladWykonania("nie dopisano " + numer);
    FieldPut("ROK", 2024);
    FieldPut("MIES_KS", miesiac);
    FieldPut("DZIEN", dzien);
    FieldPut("NUMER_DOK", numer);
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.co);
    const std::string m = c.miesiac ? std::to_string(c.miesiac) + "/" : "R";
    for (int i = 1; i <= 3; ++i) dopisz(c.miesiac ? c.miesiac : 7, m + std::to_string(i), i);
    auto z = ZrodloObszaru::otworz("DZIENNIK");
    auto numery = [&] {
      std::vector<std::string> w;
      const int pole = z->indeksPola("NUMER_DOK");
      for (long n = 1, ile = z->ileWierszy(); n <= ile; ++n)
        if (const std::string t = z->idzDoPozycji(n) ? AllTrim(z->pole(pole).tekstLub("")) : std::string("(brak)"); t.rfind(m, 0) == 0) w.push_back(t);
      return w;
    };
    {
      KontekstZbioru k;
      z->wybierz();
      if (c.porzadek) OrdSetFocus(c.porzadek);
      if (!c.pola.empty()) UstawPorzadekPol(c.pola);
      if (c.miesiac) UstawFiltrSQL("ROK={1} AND MIES_KS={2}", {Wartosc(2024), Wartosc(c.miesiac)});
      DbGoTop();
    }
    ASSERT_EQ(numery(), (std::vector<std::string>{m + "1", m + "2", m + "3"}));
    const long ile = z->ileWierszy();
    long trzeci = 0;
    for (long n = 1; n <= ile && !trzeci; ++n)
      if (z->idzDoPozycji(n) && AllTrim(z->pole(z->indeksPola("NUMER_DOK")).tekstLub("")) == m + "3") trzeci = n;
    ASSERT_GT(trzeci, 0);
    EXPECT_EQ(z->pozycja(), trzeci);
    dopisz(c.miesiac ? c.miesiac : 7, m + "4", 4);
    EXPECT_EQ(z->ileWierszy(), ile + 1);
    EXPECT_EQ(z->pozycja(), trzeci);
    EXPECT_EQ(numery(), (std::vector<std::string>{m + "1", m + "2", m + "3", m + "4"}));
    z->zamknij();
  }
}

// The sums of a list's amounts counted by the storage (a query of its
// condition, or its index range read for those fields) are those of a walk
// of the list, per register; a filter read record by record is left to the walk.
TEST_P(ObszarDanych, SumyListyLiczoneWMagazynieJakPrzejscie) {
  {
    KontekstZbioru k;
    OTWORZZBIOR("DZIENNIK");
    TransakcjaDanych t;
    for (int i = 0; i < 90; ++i) {
      ASSERT_TRUE(RECAPPEND());
      FieldPut("ROK", 2024);
      FieldPut("MIES_KS", i % 3 + 2);
      FieldPut("DZIEN", i % 28 + 1);
      FieldPut("NAZWA_SKR", "KONTRAHENT " + std::to_string(i % 4));
      FieldPut("NUMER_DOK", "S " + std::to_string(i));
      FieldPut("REJESTR", i % 5 == 0 ? 0 : i % 2 + 1);
      FieldPut("NETTO22", Liczba::z(std::to_string(100 + i) + "." + std::to_string(i % 100)));
      FieldPut("VAT22", Liczba::z(std::to_string(23 + i % 7) + ".0" + std::to_string(i % 10)));
      FieldPut("BRUTTO", Liczba::z(std::to_string(7 * i) + ".35"));
      RECUNLOCK();
    }
    DbCommit();
    t.zatwierdz();
    ZamknijZbior();
  }
  struct Przypadek {
    const char* co;
    int porzadek;
    std::string warunek;
    std::vector<Wartosc> wartosci;
    std::string filtr;
    bool wMagazynie;
  };
  const Przypadek przypadki[] = {
      {"cały rok", 0, "", {}, "", true},
      {"miesiąc", 0, "ROK={1} AND MIES_KS={2}", {Wartosc(2024), Wartosc(3)}, "", true},
      {"miesiąc w porządku dni", 10, "ROK={1} AND MIES_KS={2}", {Wartosc(2024), Wartosc(4)}, "", true},
      {"kontrahent", 0, "ROK={1} AND NAZWA_SKR={2}", {Wartosc(2024), Wartosc("KONTRAHENT 1")}, "", true},
      {"filtr wyrażeniem", 0, "", {}, "MIES_KS = 2", false},
  };
  const std::vector<std::string> pola = {"NETTO22", "VAT22", "BRUTTO"};
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.co);
    auto z = ZrodloObszaru::otworz("DZIENNIK");
    KontekstZbioru k;
    z->wybierz();
    if (c.porzadek) OrdSetFocus(c.porzadek);
    if (!c.warunek.empty()) UstawFiltrSQL(c.warunek, c.wartosci);
    if (!c.filtr.empty()) UstawFiltr(c.filtr);
    DbGoTop();
    // The walk, per register.
    std::map<long long, std::vector<Liczba>> spacer;
    for (DbGoTop(); !Eof(); DbSkip()) {
      auto& s = spacer.try_emplace(FieldGet("REJESTR").liczbaLub(0).calkowita(), pola.size(), Liczba(0)).first->second;
      for (size_t i = 0; i < pola.size(); ++i) s[i] += FieldGet(pola[i]).liczbaLub(0);
    }
    ASSERT_FALSE(spacer.empty());
    DbGoTop();
    DbSkip(2);
    const long stal = RecNo();
    SumyWGrupach g;
    ASSERT_EQ(SumyPolObszaru("REJESTR", pola, g), c.wMagazynie);
    EXPECT_EQ(RecNo(), stal) << "the area stays where it stood";
    if (!c.wMagazynie) continue;
    std::map<long long, std::vector<Liczba>> zMagazynu;
    for (const auto& [w, s] : g) {
      auto& m = zMagazynu.try_emplace(w.liczbaLub(0).calkowita(), pola.size(), Liczba(0)).first->second;
      for (size_t i = 0; i < pola.size(); ++i) m[i] += s[i];
    }
    EXPECT_EQ(zMagazynu, spacer);
    // One set for the list as a whole.
    ASSERT_TRUE(SumyPolObszaru("", pola, g));
    ASSERT_EQ(g.size(), 1u);
    std::vector<Liczba> razem(pola.size(), Liczba(0));
    for (const auto& [r, s] : spacer)
      for (size_t i = 0; i < pola.size(); ++i) razem[i] += s[i];
    EXPECT_EQ(g[0].second, razem);
    z->zamknij();
  }
}

NA_TRZECH_MAGAZYNACH(ObszarDanych);
}  // namespace

// The data layer's behaviour, run alike on both storages.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <tuple>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/funkcje/dane/Magazyn.h"
#include "platform/runtime/Bledy.h"
#include "platform/funkcje/dane/OdczytBezZmian.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "platform/funkcje/dane/PolaTabel.h"
#include "platform/funkcje/dane/ZachowaneOdczyty.h"
#include "platform/funkcje/dbf/PlikDBF.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "support/FirmaZWzoru.h"
#include "support/FolderTymczasowy.h"
#include "support/InneStanowisko.h"
#include "support/SerwerPostgreSQL.h"
#include "support/ZegarTestowy.h"
#include "support/Skroty.h"

namespace fs = std::filesystem;

namespace {
using wsparcie::L;

// Entries with that document number in the table of the current year.
int ileDokumentow(const char* tabela, const char* numer) {
  XQL(std::string("FROM ") + tabela + " WHERE NUMER_DOK={1}", {numer});
  int n = 0;
  for (bool b = !Eof(); b; b = XQLNEXT()) ++n;
  XQLCLOSE();
  return n;
}

// The journals left in the folder by other processes: this one keeps its
// own while the company is open, for its next transactions.
int dziennikiTransakcji(const fs::path& k) {
  int n = 0;
  const std::string wlasny = "transakcja-" + std::to_string(getpid()) + "-";
  for (auto& e : fs::directory_iterator(k)) {
    std::string nazwa = e.path().filename().string();
    n += nazwa.starts_with("transakcja-") && nazwa.ends_with(".jnl") && !nazwa.starts_with(wlasny);
  }
  return n;
}

// The entries' numbers and gross amounts, in the table's order.
std::vector<std::string> numeryIKwoty() {
  OTWORZZBIOR("WPISY");
  std::vector<std::string> w;
  for (DbGoTop(); !Eof(); DbSkip()) w.push_back(AllTrim(FieldGet("NUMER_DOK").tekst()) + " " + FieldGet("BRUTTO").liczba().tekst());
  ZamknijZbior();
  return w;
}

// Another workstation that runs `f` in a transaction (committed or not) and
// stops there until it is killed; returns once `f` has run.
template <class F>
StanowiskoWProcesie transakcjaWDziecku(F f, bool zatwierdz = false) {
  return StanowiskoWProcesie(
      [f, zatwierdz](const StanowiskoWProcesie::Zatrzymaj& zatrzymaj) {
        TransakcjaDanych t;
        f();
        if (zatwierdz) t.zatwierdz();
        zatrzymaj('x');
      },
      true);
}

class Dane : public ::testing::TestWithParam<RodzajDanych> {
 protected:
  Dane() { pominBezSerwera(); }
  void pominBezSerwera() {
    if (GetParam() == RodzajDanych::PostgreSQL) POMIN_BEZ_SERWERA_PG();
  }
  void SetUp() override {
    Host().ustawKatalogProgramu(f_.sciezka());
    Host().ustawKatalogKorzenia(f_ / "firma");
    Host().ustawOkres(2024, 3);
    UtworzDaneFirmyZWzoru(f_ / "firma", GetParam(), 2024, pg_);
  }
  void TearDown() override {
    Host().ustawZmienna("Opcje", Wartosc());
    ZamknijWszystkieDane();
  }
  bool sql() const { return GetParam() != RodzajDanych::DBF; }
  std::optional<BazaTestowaPostgreSQL> pg_;

  // An entry of WPISY (or another entry table), written and unlocked.
  long wpis(const char* tabela, const char* kontrahent, const char* numer, Data data, int mies, int dzien, const char* brutto) {
    KontekstZbioru k;
    OTWORZZBIOR(tabela);
    EXPECT_TRUE(RECAPPEND());
    FieldPut("NAZWA_SKR", kontrahent);
    FieldPut("NUMER_DOK", numer);
    FieldPut("DATA", data);
    FieldPut("MIES_KS", mies);
    FieldPut("DZIEN", dzien);
    FieldPut("BRUTTO", L(brutto));
    FieldPut("UID", std::string(numer) + "/" + kontrahent);
    RECUNLOCK();
    long r = RecNo();
    ZamknijZbior();
    return r;
  }
  void kilkaWpisow() {
    wpis("WPISY", "Kowalski", "FV 1/03", Data(2024, 3, 5), 3, 5, "100.00");
    wpis("WPISY", "O'Brien \"Sp\"", "FV 2/03", Data(2024, 3, 2), 3, 2, "250.50");
    wpis("WPISY", "Żółć 100%", "FV 3/02", Data(2024, 2, 20), 2, 20, "99.99");
    wpis("WPISY", "Kowalska", "FV 4/03", Data(2024, 3, 2), 3, 2, "10.01");
  }
  // n entries of WPISY spread over months and days (OPIS "opis <i>"), sorted
  // as order 10 gives them: MIES_KS, DZIEN, record, number.
  std::vector<std::tuple<int, int, long, std::string>> dlugaLista(int n) {
    std::vector<std::tuple<int, int, long, std::string>> w;
    KontekstZbioru k;
    OTWORZZBIOR("WPISY");
    std::optional<TransakcjaDanych> t;
    if (sql()) t.emplace();  // one commit for all the rows: the tests are about reading them
    for (int i = 0; i < n; ++i) {
      EXPECT_TRUE(RECAPPEND());
      std::string numer = "N" + std::to_string(i);
      int mies = (i * 7) % 12 + 1, dzien = (i * 13) % 28 + 1;
      FieldPut("NUMER_DOK", numer);
      FieldPut("MIES_KS", mies);
      FieldPut("DZIEN", dzien);
      FieldPut("OPIS", "opis " + std::to_string(i));
      RECUNLOCK();
      w.emplace_back(mies, dzien, RecNo(), numer);
    }
    if (t) t->zatwierdz();
    ZamknijZbior();
    std::sort(w.begin(), w.end());
    return w;
  }
  std::vector<std::string> kolumna(const char* pole) {
    std::vector<std::string> w;
    for (DbGoTop(); !Eof(); DbSkip()) w.push_back(AllTrim(StrTrim(FieldGet(pole))));
    return w;
  }
  // Each filter passes the records its expression, evaluated record by
  // record in the current area, says pass.
  template <size_t N>
  void filtrJakWyrazenie(const char* const (&filtry)[N]) {
    for (const char* f : filtry) {
      UstawFiltr("");
      const Wyrazenie w = Wyrazenie::kompiluj(f);
      std::vector<std::string> oczekiwane;
      for (DbGoTop(); !Eof(); DbSkip())
        if (w.oblicz().logiczna()) oczekiwane.push_back(AllTrim(FieldGet("NUMER_DOK").tekst()));
      UstawFiltr(f);
      EXPECT_EQ(kolumna("NUMER_DOK"), oczekiwane) << f;
    }
  }

  FolderTymczasowy f_;
};

// A child process: forgets the parent's handles, runs `f`, exits with its answer.
template <class F>
int wDziecku(F f) {
  pid_t p = fork();
  if (p == 0) {
    int kod = 99;
    try {
      ZapomnijDanePoFork();
      kod = f();
    } catch (...) {
      kod = 98;
    }
    _exit(kod);
  }
  int st = 0;
  waitpid(p, &st, 0);
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

TEST_P(Dane, DopisanieOdczytZapisIUsuniecie) {
  long r = wpis("WPISY", "Żółć 'i' \"spółka\"", "FV/1", Data(2024, 3, 31), 3, 31, "1234.56");
  int obszar = OTWORZZBIOR("WPISY");
  EXPECT_EQ(WybranyObszar(), obszar);
  ASSERT_FALSE(Eof());
  EXPECT_EQ(RecNo(), r);
  EXPECT_EQ(IdRekordu(), r);
  EXPECT_EQ(FieldGet("ROK").liczba(), Liczba(2024));  // stamped from RokKsiegowy
  EXPECT_EQ(FieldGet("ID").liczba(), Liczba(r));
  EXPECT_EQ(RTrim(FieldGet("NAZWA_SKR").tekst()), "Żółć 'i' \"spółka\"");
  EXPECT_EQ(Len(FieldGet("NAZWA_SKR").tekst()), 30u);  // texts read padded to the field's width
  EXPECT_EQ(FieldGet("BRUTTO").liczba().tekst(), "1234.56");
  EXPECT_EQ(FieldGet("DATA").data(), Data(2024, 3, 31));
  EXPECT_EQ(FieldGet("KOREKTA").logiczna(), false);
  EXPECT_TRUE(FieldGet("DATA_OTRZ").data().pusta());
  EXPECT_TRUE(PoleIstnieje("nip_kod"));
  EXPECT_FALSE(PoleIstnieje("NIEMA"));
  EXPECT_EQ(XDLLENGTH("WPISY", "NUMER_DOK"), 45);
  EXPECT_EQ(XDLISSQLTABLE("WPISY"), sql());
  EXPECT_EQ(XDLISSQLTABLE(), sql());

  ASSERT_TRUE(RECLOCK());
  FieldPut("BRUTTO", L("0.005"));  // rounded to the field's places, half away from zero
  FieldPut("KOREKTA", true);
  FieldPut("NOTATKI", std::string(300, 'x') + " ąę");
  RECUNLOCK();
  ZamknijZbior();
  EXPECT_EQ(WybranyObszar(), 0);

  OTWORZZBIOR("WPISY");
  EXPECT_EQ(FieldGet("BRUTTO").liczba().tekst(), "0.01");
  EXPECT_TRUE(FieldGet("KOREKTA").logiczna());
  EXPECT_EQ(FieldGet("NOTATKI").tekst(), std::string(300, 'x') + " ąę");
  // The runtime's expressions read the selected area.
  EXPECT_EQ(ObliczTekst("RecNo()").liczba(), Liczba(r));
  EXPECT_EQ(ObliczTekst("FIELD->BRUTTO * 100").liczba(), Liczba(1));
  EXPECT_FALSE(ObliczTekst("Eof()").logiczna());
  USUNREKORD();
  DbSkip();
  EXPECT_TRUE(Eof());
  EXPECT_TRUE(ObliczTekst("Eof()").logiczna());
  ZamknijZbior();
  OTWORZZBIOR("WPISY");
  EXPECT_TRUE(Eof());
}

// Appends one after another in the same area each start from a blank record
// stamped with the year current at the append, whatever the one before held.
TEST_P(Dane, KolejneDopisaniaZaczynajaOdPustegoRekordu) {
  OTWORZZBIOR("WPISY");
  ASSERT_TRUE(RECAPPEND());
  FieldPut("NAZWA_SKR", "Kowalski");
  FieldPut("BRUTTO", L("12.34"));
  FieldPut("NOTATKI", "pierwszy");
  FieldPut("KOREKTA", true);
  RECUNLOCK();
  const long pierwszy = RecNo();
  ASSERT_TRUE(RECAPPEND());
  EXPECT_EQ(FieldGet("NAZWA_SKR").tekst(), std::string(30, ' '));
  EXPECT_TRUE(FieldGet("BRUTTO").liczba().zero());
  EXPECT_EQ(FieldGet("NOTATKI").tekst(), "");
  EXPECT_FALSE(FieldGet("KOREKTA").logiczna());
  EXPECT_EQ(FieldGet("ROK").liczba(), Liczba(2024));
  FieldPut("NUMER_DOK", "drugi");
  RECUNLOCK();
  const long drugi = RecNo();
  Host().ustawOkres(2025, 1);
  ASSERT_TRUE(RECAPPEND());
  EXPECT_EQ(RTrim(FieldGet("NUMER_DOK").tekst()), "");
  // A DBF table is the file of its year; an SQL table takes the year set now.
  EXPECT_EQ(FieldGet("ROK").liczba(), Liczba(sql() ? 2025 : 2024));
  USUNREKORD();
  Host().ustawOkres(2024, 3);
  DbGoto(drugi);
  EXPECT_EQ(RTrim(FieldGet("NAZWA_SKR").tekst()), "");
  EXPECT_EQ(FieldGet("NOTATKI").tekst(), "");
  EXPECT_TRUE(FieldGet("BRUTTO").liczba().zero());
  DbGoto(pierwszy);
  EXPECT_EQ(FieldGet("NOTATKI").tekst(), "pierwszy");
  ZamknijZbior();
}

// The stamp a service keeps its reads under: none outside a run; within one
// it moves with each write of its own table (append, change, delete, delete
// by query) and with a rollback, and stays put for reads and other tables'
// writes. The stamp past appends moves with the same writes but appending.
TEST_P(Dane, StanZachowanychOdczytowRuszaZZapisemTabeliIWycofaniem) {
  EXPECT_EQ(StanZachowanychOdczytow("WPISY"), 0u);
  EXPECT_EQ(StanZachowanychOdczytowPozaDopisaniem("WPISY"), 0u);
  {
    ZachowaneOdczyty przebieg;
    uint64_t s = StanZachowanychOdczytow("WPISY"), z = StanZachowanychOdczytowPozaDopisaniem("WPISY");
    EXPECT_NE(s, 0u);
    EXPECT_NE(z, 0u);
    auto ruszyl = [&](const char* co, bool dopisanie = false) {
      const uint64_t n = StanZachowanychOdczytow("wpisy"), m = StanZachowanychOdczytowPozaDopisaniem("wpisy");
      EXPECT_NE(n, s) << co;
      if (dopisanie) EXPECT_EQ(m, z) << co;
      else EXPECT_NE(m, z) << co;
      s = n;
      z = m;
    };
    auto stoi = [&](const char* co) {
      EXPECT_EQ(StanZachowanychOdczytow("WPISY"), s) << co;
      EXPECT_EQ(StanZachowanychOdczytowPozaDopisaniem("WPISY"), z) << co;
    };
    const long r = wpis("WPISY", "Kowalski", "FV 1/03", Data(2024, 3, 5), 3, 5, "100.00");
    ruszyl("dopisanie", true);
    EXPECT_EQ(ileDokumentow("WPISY", "FV 1/03"), 1);
    wpis("DZIENNIK", "Kowalski", "FV 2/03", Data(2024, 3, 5), 3, 5, "10.00");
    stoi("odczyt i zapis innej tabeli");
    {
      ZachowaneOdczyty zagniezdzony;
      stoi("zagnieżdżony przebieg");
    }
    stoi("koniec zagnieżdżonego przebiegu");
    {
      KontekstZbioru k;
      OTWORZZBIOR("WPISY");
      DbGoto(r);
      ASSERT_TRUE(RECLOCK());
      FieldPut("OPIS", Wartosc("zmiana"));
      RECUNLOCK();
      DbCommit();
      ruszyl("zmiana");
      ASSERT_TRUE(RECLOCK());
      USUNREKORD();
      RECUNLOCK();
      DbCommit();
      ruszyl("usunięcie");
      ZamknijZbior();
    }
    wpis("WPISY", "Nowak", "FV 3/03", Data(2024, 3, 5), 3, 5, "1.00");
    ruszyl("dopisanie", true);
    XQLDELETE("FROM WPISY WHERE NUMER_DOK={1}", {Wartosc("FV 3/03")});
    ruszyl("usunięcie zapytaniem");
    {
      TransakcjaDanych t;
      wpis("DZIENNIK", "Nowak", "FV 4/03", Data(2024, 3, 5), 3, 5, "1.00");
    }
    ruszyl("wycofanie");
  }
  EXPECT_EQ(StanZachowanychOdczytow("WPISY"), 0u);
  EXPECT_EQ(StanZachowanychOdczytowPozaDopisaniem("WPISY"), 0u);
}

TEST_P(Dane, PorzadkiISzukanie) {
  kilkaWpisow();
  OTWORZZBIOR("WPISY");
  EXPECT_EQ(kolumna("NUMER_DOK"), (std::vector<std::string>{"FV 1/03", "FV 2/03", "FV 3/02", "FV 4/03"}));
  OrdSetFocus(10);  // ROK, MIES_KS, DZIEN, ID
  EXPECT_EQ(OrdNumber(), 10);
  EXPECT_EQ(kolumna("NUMER_DOK"), (std::vector<std::string>{"FV 3/02", "FV 2/03", "FV 4/03", "FV 1/03"}));
  OrdSetFocus(4);  // DATA, ID
  EXPECT_EQ(kolumna("NUMER_DOK"), (std::vector<std::string>{"FV 3/02", "FV 2/03", "FV 4/03", "FV 1/03"}));
  DbGoBottom();
  EXPECT_EQ(AllTrim(FieldGet("NUMER_DOK").tekst()), "FV 1/03");
  DbSkip(-1);
  EXPECT_EQ(AllTrim(FieldGet("NUMER_DOK").tekst()), "FV 4/03");

  OrdSetFocus(10);
  EXPECT_TRUE(DbSeek(Wartosc::tablica({2024, 3, 2})));
  EXPECT_EQ(AllTrim(FieldGet("NUMER_DOK").tekst()), "FV 2/03");
  EXPECT_FALSE(DbSeek(Wartosc::tablica({2024, 3, 3})));
  EXPECT_TRUE(Eof());
  EXPECT_FALSE(DbSeek(Wartosc::tablica({2024, 3, 3}), true));  // soft: the next key
  EXPECT_FALSE(Eof());
  EXPECT_EQ(AllTrim(FieldGet("NUMER_DOK").tekst()), "FV 1/03");
  OrdSetFocus(2);  // NAZWA_SKR: a text key matches the start of the field
  EXPECT_TRUE(DbSeek(Wartosc("Kowalsk")));
  EXPECT_EQ(AllTrim(FieldGet("NAZWA_SKR").tekst()), "Kowalska");
  EXPECT_FALSE(DbSeek(Wartosc("Nowak")));

  // A write to a key field moves the record in the order.
  OrdSetFocus(10);
  DbGoTop();
  ASSERT_TRUE(RECLOCK());
  FieldPut("MIES_KS", 4);
  RECUNLOCK();
  EXPECT_EQ(kolumna("NUMER_DOK"), (std::vector<std::string>{"FV 2/03", "FV 4/03", "FV 1/03", "FV 3/02"}));
  EXPECT_THROW(OrdSetFocus(7), BladWykonania);
}

// Orders by fields of every kind agree on both storages and on a work table
// kept in memory: signs and places of amounts, texts that begin one another
// or differ in trailing blanks and Polish letters, empty dates, logicals.
TEST_P(Dane, PorzadekPolKazdegoRodzaju) {
  struct Wiersz {
    const char *numer, *brutto, *nazwa;
    Data data;
    bool korekta;
  };
  const Wiersz wiersze[] = {{"A", "-5.00", "Ala", Data(2024, 3, 1), false},   {"B", "10.00", "Al", Data(), true},
                            {"C", "-100.50", "Ąbc", Data(2023, 12, 31), false}, {"D", "0.00", "Ala  ", Data(2024, 3, 1), true},
                            {"E", "9.99", "", Data(2024, 2, 29), false}};
  struct Porzadek {
    std::vector<std::string> pola;
    std::vector<std::string> numery;
  };
  const Porzadek porzadki[] = {{{"BRUTTO"}, {"C", "A", "D", "E", "B"}},
                               {{"NAZWA_SKR"}, {"E", "B", "A", "D", "C"}},
                               {{"DATA", "NAZWA_SKR"}, {"B", "C", "E", "A", "D"}},
                               {{"KOREKTA", "BRUTTO"}, {"C", "A", "E", "D", "B"}}};
  for (const char* tabela : {"WPISY", "WPISYT"}) {
    SCOPED_TRACE(tabela);
    OTWORZZBIOR(tabela);
    for (const Wiersz& w : wiersze) {
      ASSERT_TRUE(RECAPPEND());
      FieldPut("NUMER_DOK", w.numer), FieldPut("BRUTTO", L(w.brutto)), FieldPut("NAZWA_SKR", w.nazwa);
      FieldPut("DATA", w.data), FieldPut("KOREKTA", w.korekta);
      RECUNLOCK();
    }
    for (const Porzadek& p : porzadki) {
      UstawPorzadekPol(p.pola);
      EXPECT_EQ(kolumna("NUMER_DOK"), p.numery) << p.pola[0];
    }
    ZamknijZbior();
  }
}

TEST_P(Dane, NawigacjaNaKrancachIDopisaniaInnegoProcesu) {
  kilkaWpisow();
  OTWORZZBIOR("WPISY");
  OrdSetFocus(10);
  UstawFiltr("MIES_KS == 3");
  DbGoTop();
  EXPECT_EQ(AllTrim(FieldGet("NUMER_DOK").tekst()), "FV 2/03");
  DbSkip(-1);
  EXPECT_TRUE(Bof());
  EXPECT_FALSE(Eof());
  EXPECT_EQ(AllTrim(FieldGet("NUMER_DOK").tekst()), "FV 2/03");
  DbGoBottom();
  DbSkip();
  EXPECT_TRUE(Eof());
  EXPECT_EQ(RecNo(), 0);
  EXPECT_TRUE(AllTrim(FieldGet("NUMER_DOK").tekst()).empty());  // blank values past the end
  DbSkip(-1);
  EXPECT_EQ(AllTrim(FieldGet("NUMER_DOK").tekst()), "FV 1/03");
  DbSkip(-2);
  EXPECT_EQ(AllTrim(FieldGet("NUMER_DOK").tekst()), "FV 2/03");
  EXPECT_EQ(RecCount(), 4);
  // Another process appends: the next walk from the top sees its record.
  EXPECT_EQ(wDziecku([&] {
              wpis("WPISY", "Nowak", "FV 5/03", Data(2024, 3, 1), 3, 1, "5.00");
              return 0;
            }),
            0);
  EXPECT_EQ(kolumna("NUMER_DOK"), (std::vector<std::string>{"FV 5/03", "FV 2/03", "FV 4/03", "FV 1/03"}));
  EXPECT_EQ(RecCount(), 5);
}

TEST_P(Dane, DwaObszaryTejSamejTabeliWidzaSwojeZapisy) {
  kilkaWpisow();
  int a = OTWORZZBIOR("WPISY");
  EXPECT_EQ(AllTrim(FieldGet("NUMER_DOK").tekst()), "FV 1/03");
  int b = OTWORZZBIOR("WPISY");
  DbGoto(3);
  ASSERT_TRUE(RECLOCK());
  FieldPut("OPIS", "z obszaru b");  // not yet written out: the other area still sees it
  WybierzObszar(a);
  DbSkip(2);
  EXPECT_EQ(AllTrim(FieldGet("OPIS").tekst()), "z obszaru b");
  WybierzObszar(b);
  RECUNLOCK();
}

// The guard puts back the area selected when it was made; by default its
// record too, with SamObszar the record stays where the scope left it.
TEST_P(Dane, KontekstZbioruPrzywracaObszarAlboTakzeRekord) {
  kilkaWpisow();
  const int wpisy = OTWORZZBIOR("WPISY");
  const int dziennik = OTWORZZBIOR("DZIENNIK");
  struct Przypadek {
    const char* opis;
    bool samObszar;
    bool wybierzDziennik;
    long rekordPo;
  };
  for (const Przypadek& p : {Przypadek{"obszar i rekord", false, false, 1}, Przypadek{"sam obszar", true, false, 4},
                             Przypadek{"sam obszar, dziennik wybrany w zakresie", true, true, 4}}) {
    SCOPED_TRACE(p.opis);
    WybierzObszar(wpisy);
    DbGoto(1);
    {
      std::optional<KontekstZbioru> k;
      if (!p.samObszar) k.emplace();
      else k.emplace(KontekstZbioru::SamObszar, p.wybierzDziennik ? dziennik : 0);
      if (p.wybierzDziennik) {
        EXPECT_EQ(WybranyObszar(), dziennik);
      }
      WybierzObszar(wpisy);
      DbGoto(4);
      WybierzObszar(dziennik);
    }
    EXPECT_EQ(WybranyObszar(), wpisy);
    EXPECT_EQ(RecNo(), p.rekordPo);
  }

  // No area selected before: SamObszar selects none after; the default leaves the scope's own.
  WybierzObszar(0);
  { const KontekstZbioru k(KontekstZbioru::SamObszar, dziennik); }
  EXPECT_EQ(WybranyObszar(), 0);
  { const KontekstZbioru k; WybierzObszar(dziennik); }
  EXPECT_EQ(WybranyObszar(), dziennik);

  // An area closed meanwhile: the end of the scope stays silent and leaves the
  // selection where the scope left it; SamObszar's przywroc() reports it.
  const int chwilowy = OTWORZZBIOR("WPISY");
  EXPECT_NO_THROW({
    const KontekstZbioru k(KontekstZbioru::SamObszar, wpisy);
    ZamknijZbior(chwilowy);
  });
  EXPECT_EQ(WybranyObszar(), wpisy);
  const int drugi = OTWORZZBIOR("WPISY");
  std::string zgloszony;
  try {
    KontekstZbioru k(KontekstZbioru::SamObszar, wpisy);
    ZamknijZbior(drugi);
    k.przywroc();
  } catch (const std::exception& e) {
    zgloszony = e.what();
  }
  EXPECT_EQ(zgloszony, "Nie ma otwartej tabeli w obszarze " + std::to_string(drugi) + ".");
  EXPECT_EQ(WybranyObszar(), wpisy);
  try {
    const KontekstZbioru k(KontekstZbioru::SamObszar, wpisy);
    throw BladUzytkownika("pierwszy błąd");
  } catch (const std::exception& e) {
    zgloszony = e.what();
  }
  EXPECT_EQ(zgloszony, "pierwszy błąd");
  const int trzeci = OTWORZZBIOR("WPISY");
  EXPECT_NO_THROW({
    const KontekstZbioru k;
    ZamknijZbior(trzeci);
  });
}

TEST_P(Dane, ZapCzysciTylkoTabeleSwojegoRoku) {
  Host().ustawOkres(2023, 1);
  OtworzDaneFirmy(f_ / "firma", 2023);
  wpis("WPISY", "A", "2023/1", Data(2023, 1, 1), 1, 1, "1.00");
  Host().ustawOkres(2024, 1);
  wpis("WPISY", "B", "2024/1", Data(2024, 1, 1), 1, 1, "1.00");
  OTWORZZBIOR("WPISY");
  EXPECT_EQ(RecCount(), 1);
  Zap();
  EXPECT_TRUE(Eof());
  ZamknijZbior();
  OTWORZZBIOR((f_ / "firma" / "2023" / "WPISY").string());
  EXPECT_EQ(kolumna("NUMER_DOK"), (std::vector<std::string>{"2023/1"}));
}

TEST_P(Dane, Filtry) {
  kilkaWpisow();
  OTWORZZBIOR("WPISY");
  OrdSetFocus(10);
  UstawFiltr("MIES_KS == 3 .AND. BRUTTO > 50");
  EXPECT_EQ(kolumna("NUMER_DOK"), (std::vector<std::string>{"FV 2/03", "FV 1/03"}));
  UstawFiltr("");
  UstawFiltrSQL("NAZWA_SKR LIKE {1} AND MIES_KS = {2}", {Wartosc("Kowal%"), Wartosc(3)});
  EXPECT_EQ(kolumna("NUMER_DOK"), (std::vector<std::string>{"FV 4/03", "FV 1/03"}));
  // The same condition as a record filter written by the expression language.
  UstawFiltrSQL("");
  UstawFiltr(XQLDBFPARSE("NAZWA_SKR = {1} OR NAZWA_SKR = {2}", {Wartosc("O'Brien \"Sp\""), Wartosc("Żółć 100%")}));
  EXPECT_EQ(kolumna("NUMER_DOK"), (std::vector<std::string>{"FV 3/02", "FV 2/03"}));
  EXPECT_THROW(UstawFiltrSQL("NIEMA = 1"), BladWykonania);
}

// A filter reads fields as the table holds them where it can (the bytes of a
// DBF record) and as values otherwise: on every storage it passes the records
// the expression itself, evaluated record by record, says pass.
TEST_P(Dane, FiltrCzytaPolaJakZapisaneZTymSamymWynikiem) {
  kilkaWpisow();
  const long r5 = wpis("WPISY", "Łódź  Sp", "FV 5/03", Data(), 3, 0, "0");
  OTWORZZBIOR("WPISY");
  for (long r : {1L, r5}) {
    DbGoto(r);
    ASSERT_TRUE(RECLOCK());
    FieldPut("DATA_ZDAR", Data(2024, 3, 3));
    FieldPut("KOREKTA", true);
    RECUNLOCK();
  }
  const char* filtry[] = {
      "BRUTTO > 99.99", "BRUTTO >= 99.99 .AND. BRUTTO < 250.5", "BRUTTO == 10.01 .OR. BRUTTO = 0", "100 > BRUTTO",
      "\"ółć\" $ NAZWA_SKR", "\"Łódź\" $ NAZWA_SKR", "NAZWA_SKR = \"Kowalsk\"", "NAZWA_SKR == \"Kowalski\"",
      "NAZWA_SKR = \"Kowalski \"", "NAZWA_SKR < \"L\"", "NAZWA_SKR > \"Ż\"", "NAZWA_SKR == \"\"", "NAZWA_SKR >= NUMER_DOK",
      "DATA_ZDAR < DATA", "DATA_ZDAR == DATA", "DATA != DATA_ZDAR", "KOREKTA", ".NOT. KOREKTA .AND. MIES_KS == 3",
      "KOREKTA == .T.", "ID > 2", "MIES_KS # 3 .OR. DZIEN >= 5",
      "MIES_KS >= 3 .AND. MIES_KS <= 3", "BRUTTO >= 10.01 .AND. BRUTTO <= 100", "DZIEN > 2 .AND. DZIEN < 20 .AND. \"Kowal\" $ NAZWA_SKR",
      "ID >= 2 .AND. ID <= 3", "DATA_ZDAR == DATA .OR. KOREKTA", "BRUTTO < 0 .OR. BRUTTO > 100",
  };
  filtrJakWyrazenie(filtry);
  // The table above holds real answers, not the same fault on both sides.
  UstawFiltr("\"ółć\" $ NAZWA_SKR .OR. \"Łódź\" $ NAZWA_SKR .AND. KOREKTA");
  EXPECT_EQ(kolumna("NUMER_DOK"), (std::vector<std::string>{"FV 3/02", "FV 5/03"}));
  UstawFiltr("BRUTTO == 100 .AND. NAZWA_SKR = \"Kowalski   \"");
  EXPECT_EQ(kolumna("NUMER_DOK"), (std::vector<std::string>{"FV 1/03"}));
  ZamknijZbior();
}

// A filter that only compares number fields with constants goes into the
// window's query where that is exact (SQLite): on every storage, in the
// natural order and in an order of fields, it passes the records the
// expression itself, evaluated record by record, says pass, for amounts at the
// edges (zero, a grosz either side of it, negatives, a constant with more
// places than the field, a constant on the left, a field named in lower case
// or through FIELD->), and on SQLite for columns holding what the layer never
// writes (a fraction, a text), which the query leaves to the filter.
TEST_P(Dane, FiltrLiczbowyWZapytaniuJakWyrazenie) {
  kilkaWpisow();
  wpis("WPISY", "Zero", "FV 5/03", Data(2024, 3, 1), 3, 1, "0");
  wpis("WPISY", "Minus", "FV 6/03", Data(2024, 3, 1), 3, 1, "-0.01");
  wpis("WPISY", "Grosz", "FV 7/01", Data(2024, 1, 9), 1, 9, "0.01");
  wpis("WPISY", "Ujemna", "FV 8/12", Data(2024, 12, 28), 12, 28, "-250.50");
  wpis("WPISY", "Ułamek", "FV 9/12", Data(2024, 12, 28), 12, 28, "7.00");
  wpis("WPISY", "Tekst", "FV 10/12", Data(2024, 12, 28), 12, 28, "8.00");
  if (GetParam() == RodzajDanych::SQL) {
    auto db = OtworzSQLite(f_ / "firma" / "firma.db");
    db->wykonaj("UPDATE WPISY SET BRUTTO=12.5, MIES_KS=2.5 WHERE NUMER_DOK='FV 9/12'");
    db->wykonaj("UPDATE WPISY SET BRUTTO='abc', DZIEN='x' WHERE NUMER_DOK='FV 10/12'");
  }
  const char* filtry[] = {
      "BRUTTO == 0", "BRUTTO = 0", "BRUTTO != 0", "BRUTTO <> 100", "BRUTTO # 0.01", "BRUTTO < 0", "BRUTTO <= -0.01", "BRUTTO > -0.01",
      "BRUTTO >= 0.01", "BRUTTO >= 99.99 .AND. BRUTTO <= 100", "0 < BRUTTO", "-250.5 == BRUTTO", "-0.01 >= BRUTTO", "BRUTTO == 100.000",
      "BRUTTO == 99.995", "BRUTTO < 99.995", "BRUTTO > 99.985", "BRUTTO == 12.5", "BRUTTO == 0.125", "brutto > 50", "FIELD->BRUTTO > 50",
      "MIES_KS == 3 .AND. DZIEN >= 2", "MIES_KS == 3 .AND. DZIEN == 1 .AND. BRUTTO < 0", "MIES_KS > 2", "MIES_KS == 2.5", "MIES_KS < 3",
      "DZIEN == 0", "DZIEN > 0", "ID > 2", "ID <= 3 .AND. ID # 2", "KURS == 0", "KURS > 0.0001", "K_13 == 0",
  };
  OTWORZZBIOR("WPISY");
  for (int porzadek : {0, 10}) {
    SCOPED_TRACE(porzadek);
    OrdSetFocus(porzadek);
    filtrJakWyrazenie(filtry);
  }
  // The table above holds real answers, not the same fault on both sides.
  OrdSetFocus(0);
  const bool sqlite = GetParam() == RodzajDanych::SQL;
  using Numery = std::vector<std::string>;
  UstawFiltr("BRUTTO > -0.01 .AND. BRUTTO < 10.01 .AND. MIES_KS >= 3");
  EXPECT_EQ(kolumna("NUMER_DOK"), (sqlite ? Numery{"FV 5/03", "FV 10/12"} : Numery{"FV 5/03", "FV 9/12", "FV 10/12"}));
  UstawFiltr("BRUTTO == 12.5");
  EXPECT_EQ(kolumna("NUMER_DOK"), (sqlite ? Numery{"FV 9/12"} : Numery{}));
  // On SQLite the rows the filter rejects are not read, but for the two
  // whose amounts are a fraction and a text, left to the filter.
  UstawFiltr("BRUTTO <= -0.01");
  const OdczytyObszarow przed = OdczytyDanych();
  EXPECT_EQ(kolumna("NUMER_DOK"), (Numery{"FV 6/03", "FV 8/12"}));
  if (sqlite) {
    EXPECT_EQ(OdczytyDanych().wiersze - przed.wiersze, 4u);
  }
  UstawFiltr("");
  ZamknijZbior();
}

// Another area's change to a record not written yet counts for a filter in
// the window's query as it does for one read record by record: the change is
// written before the window picks its records.
TEST_P(Dane, FiltrWZapytaniuWidziZmianyInnegoObszaru) {
  kilkaWpisow();
  const long r = wpis("WPISY", "Nowak", "FV 5/03", Data(2024, 3, 1), 3, 1, "1.00");
  OTWORZZBIOR("WPISY");
  const int lista = WybranyObszar();
  OrdSetFocus(10);
  UstawFiltr("BRUTTO == 5");
  OTWORZZBIOR("WPISY");
  DbGoto(r);
  ASSERT_TRUE(RECLOCK());
  FieldPut("BRUTTO", L("5"));
  WybierzObszar(lista);
  DbGoTop();
  EXPECT_EQ(RecNo(), r);
  EXPECT_EQ(kolumna("NUMER_DOK"), (std::vector<std::string>{"FV 5/03"}));
  ZamknijZbior();
}

// A work table hands a filter the numbers, dates and logicals of its rows
// where it holds them, and its texts as they read padded: the filter passes
// the rows the expression itself, evaluated row by row, says pass.
TEST_P(Dane, FiltrTabeliRoboczejCzytaPolaJakZapisane) {
  kilkaWpisow();
  const int wpisy = OTWORZZBIOR("WPISY");
  const int ep = OTWORZZBIOR("WPISYT");
  WybierzObszar(wpisy);
  for (DbGoTop(); !Eof(); DbSkip())
    ASSERT_TRUE(COPYRECORDFAST(ep, {"NUMER_DOK", "NAZWA_SKR", "BRUTTO", "DATA"},
                               {{"KUP", Wartosc(RecNo() % 2 == 1)}, {"K_13", Wartosc(RecNo() == 2 ? L("-3.25") : L("0"))}}));
  WybierzObszar(ep);
  const char* filtry[] = {
      "BRUTTO > 99.99", "BRUTTO >= 10.01 .AND. BRUTTO <= 100", "BRUTTO == 0 .OR. KUP", "KUP", ".NOT. KUP .AND. BRUTTO < 100",
      "K_13 < 0", "K_13 == 0 .AND. BRUTTO > 50", "\"Kowal\" $ NAZWA_SKR", "NAZWA_SKR = \"Kowalsk\"", "NAZWA_SKR == \"Kowalski\"",
      "\" \" $ NAZWA_SKR", "UWAGI == \"\"", "NUMER_DOK >= \"FV 2\"", "DATA == DATA .AND. K_13 >= -3.25 .AND. K_13 <= -3.25",
  };
  filtrJakWyrazenie(filtry);
  // The table above holds real answers, not the same fault on both sides.
  UstawFiltr("BRUTTO >= 10.01 .AND. BRUTTO <= 100 .AND. KUP");
  EXPECT_EQ(kolumna("NUMER_DOK"), (std::vector<std::string>{"FV 1/03", "FV 3/02"}));
  UstawFiltr("K_13 < 0 .OR. NAZWA_SKR = \"Kowalska\"");
  EXPECT_EQ(kolumna("NUMER_DOK"), (std::vector<std::string>{"FV 2/03", "FV 4/03"}));
  ZamknijZbior();
  WybierzObszar(wpisy);
  ZamknijZbior();
}

// The typed reads of a record's fields answer what its values do, for every
// kind of stored value (an amount, a rate of four places, an integer, a
// negative amount, an empty field, a date and an empty one, a logical, a text
// with Polish letters and blanks, a full-width text, a memo, a field of
// another type, a field the table lacks), whether a field is read as stored
// during a walk or after it became a value, in a table and in a work table.
TEST_P(Dane, OdczytyTypowaneJakWartosci) {
  const char* const nazwy[] = {"BRUTTO", "KURS", "MIES_KS", "ZDROW", "DATA", "DATA_ZDAR", "KOREKTA", "KUP", "NAZWA_SKR", "OPIS", "UID", "NOTATKI", "BRAK"};
  {
    KontekstZbioru k;
    OTWORZZBIOR("WPISY");
    auto dopisz = [](const char* numer, const std::vector<std::pair<std::string, Wartosc>>& w) {
      ASSERT_TRUE(RECAPPEND());
      FieldPut("NUMER_DOK", numer);
      for (const auto& [n, v] : w) FieldPut(n, v);
      RECUNLOCK();
    };
    dopisz("N1", {{"BRUTTO", Wartosc(L("1234.56"))}, {"KURS", Wartosc(L("4.3198"))}, {"MIES_KS", Wartosc(3)}, {"ZDROW", Wartosc(L("-0.01"))},
                  {"DATA", Wartosc(Data(2024, 3, 5))}, {"KOREKTA", Wartosc(true)}, {"NAZWA_SKR", Wartosc("  Żółć gęś  ")},
                  {"UID", Wartosc(std::string(36, 'A'))}, {"NOTATKI", Wartosc(" Zażalenie\nłąka ")}});
    dopisz("N2", {{"BRUTTO", Wartosc(L("-99.9"))}, {"KURS", Wartosc(L("0.5"))}, {"MIES_KS", Wartosc(12)}, {"DATA", Wartosc(Data(2023, 12, 31))},
                  {"NAZWA_SKR", Wartosc("Łódź")}});
    dopisz("N3", {});
  }
  if (GetParam() == RodzajDanych::SQL)
    OtworzSQLite(f_ / "firma" / "firma.db")->wykonaj("UPDATE WPISY SET BRUTTO=12.5, KURS=0.125 WHERE NUMER_DOK='N3'");
  PolaRekordu pola(std::vector<std::string>(std::begin(nazwy), std::end(nazwy)));
  auto typowane = [&] {
    std::string w;
    for (size_t k = 0; k < std::size(nazwy); ++k)
      w += pola.liczba(k).tekst() + " " + std::to_string(pola.calk(k)) + " " + pola.data(k).dtos() + " " + (pola.logiczna(k) ? "T" : "N") + " [" +
           std::string(pola.tekst(k)) + "]|";
    return w;
  };
  auto wartosci = [&] {
    std::string w;
    for (size_t k = 0; k < std::size(nazwy); ++k) {
      const Wartosc& v = pola[k];
      w += v.liczbaLub(Liczba(0)).tekst() + " " + std::to_string(v.calkowitaLub(0)) + " " + v.dataLub().dtos() + " " +
           (v.logicznaLub(false) ? "T" : "N") + " [" + AllTrim(v.tekstLub("")) + "]|";
    }
    return w;
  };
  // Each record's reads by its number.
  auto przejdz = [&] {
    std::map<std::string, std::string> w;
    for (DbGoTop(); !Eof(); DbSkip()) {
      const std::string surowe = typowane(), zWartosci = wartosci();
      EXPECT_EQ(surowe, zWartosci) << RecNo();
      EXPECT_EQ(typowane(), zWartosci) << RecNo();
      w[AllTrim(FieldGet("NUMER_DOK").tekstLub(""))] = zWartosci;
    }
    return w;
  };
  const int wpisy = OTWORZZBIOR("WPISY");
  const int ep = OTWORZZBIOR("WPISYT");
  for (int porzadek : {0, 10}) {
    SCOPED_TRACE(porzadek);
    WybierzObszar(wpisy);
    OrdSetFocus(porzadek);
    auto w = przejdz();
    ASSERT_EQ(w.size(), 3u);
    // The table above holds real answers, not the same fault on both sides.
    EXPECT_EQ(w["N1"],
              "1234.56 1234          N []|4.3198 4          N []|3 3          N []|-0.01 0          N []|0 0 20240305 N []|0 0          N []|"
              "0 0          T []|0 0          N []|0 0          N [Żółć gęś]|0 0          N []|0 0          N [" +
                  std::string(36, 'A') + "]|0 0          N [Zażalenie\nłąka]|0 0          N []|");
    EXPECT_TRUE(w["N2"].starts_with("-99.90 -99          N []|0.5000 0          N []|12 12          N []|")) << w["N2"];
    if (GetParam() == RodzajDanych::SQL) {
      EXPECT_TRUE(w["N3"].starts_with("12.50 12          N []|0.1250 0          N []|")) << w["N3"];
    }
  }
  WybierzObszar(wpisy);
  for (DbGoTop(); !Eof(); DbSkip()) ASSERT_TRUE(COPYRECORDFAST(ep, {"NUMER_DOK", "BRUTTO", "KURS", "MIES_KS", "DATA", "KOREKTA", "NAZWA_SKR", "UID"}, {}));
  WybierzObszar(ep);
  EXPECT_EQ(przejdz().size(), 3u);
  ZamknijZbior();
  WybierzObszar(wpisy);
  ZamknijZbior();
}

// After the condition changes, the record stood on may be outside the new
// list: a skip goes on from where it would stand in the order, not from its
// old place in the old list.
TEST_P(Dane, SkokPoZmianieWarunkuOdMiejscaRekordu) {
  for (int d = 1; d <= 3; ++d) wpis("WPISY", "A", ("FV " + std::to_string(d) + "/02").c_str(), Data(2024, 2, d), 2, d, "1.00");
  for (int d = 1; d <= 3; ++d) wpis("WPISY", "B", ("FV " + std::to_string(d) + "/03").c_str(), Data(2024, 3, d), 3, d, "1.00");
  for (int d = 1; d <= 4; ++d) wpis("WPISY", "C", ("FV " + std::to_string(d) + "/04").c_str(), Data(2024, 4, d), 4, d, "1.00");
  OTWORZZBIOR("WPISY");
  OrdSetFocus(10);
  auto naDrugimMarca = [&] {
    UstawFiltrSQL("ROK={1} AND MIES_KS={2}", {2024, 3});
    DbGoTop();
    DbSkip();
    ASSERT_EQ(AllTrim(FieldGet("NUMER_DOK").tekst()), "FV 2/03");
  };
  struct Przypadek {
    int miesiac, skok;
    const char* numer;  // "(koniec)" past the end
  };
  for (const Przypadek& p : {Przypadek{4, 1, "FV 1/04"}, Przypadek{4, 2, "FV 2/04"}, Przypadek{2, 1, "(koniec)"}, Przypadek{2, -1, "FV 3/02"},
                             Przypadek{4, -1, "FV 1/04"}}) {
    SCOPED_TRACE(std::to_string(p.miesiac) + " " + std::to_string(p.skok));
    naDrugimMarca();
    UstawFiltrSQL("ROK={1} AND MIES_KS={2}", {2024, p.miesiac});
    DbSkip(p.skok);
    EXPECT_EQ(Eof() ? std::string("(koniec)") : AllTrim(FieldGet("NUMER_DOK").tekst()), p.numer);
  }
  ZamknijZbior();
}

// The first move of a table just opened: where the area stands and where a
// walk goes on from there are the same whether or not it read anything on
// opening (a filter or order set at once, a record gone to, a record
// appended or copied in).
TEST_P(Dane, PierwszyRuchPoOtwarciuTabeli) {
  wpis("WPISY", "Kowalski", "FV 1/03", Data(2024, 3, 5), 3, 5, "100.00");
  const long r2 = wpis("WPISY", "Nowak", "FV 2/03", Data(2024, 3, 2), 3, 2, "250.50");
  wpis("WPISY", "Żółć", "FV 3/02", Data(2024, 2, 20), 2, 20, "99.99");
  const long r4 = wpis("WPISY", "Kowalska", "FV 4/03", Data(2024, 3, 2), 3, 2, "10.01");
  struct Przypadek {
    const char* opis;
    std::function<void()> ruch;
    std::vector<std::string> numery;  // the record stood on, then the walk on to the end
  };
  const Przypadek przypadki[] = {
      {"bez ruchu", [] {}, {"FV 1/03", "FV 2/03", "FV 3/02", "FV 4/03"}},
      // It stands where opening put it, filtered out or not; the walk goes on in the new order and filter.
      {"filtr", [] { UstawFiltrSQL("MIES_KS={1}", {Wartosc(2)}); }, {"FV 1/03", "FV 3/02"}},
      {"porządek",
       [] {
         OrdSetFocus(10);
         UstawFiltr("MIES_KS == 3");
       },
       {"FV 1/03"}},
      {"porządek i góra",
       [] {
         OrdSetFocus(10);
         DbGoTop();
       },
       {"FV 3/02", "FV 2/03", "FV 4/03", "FV 1/03"}},
      {"rekord w porządku", [&] { OrdSetFocus(10), DbGoto(r4); }, {"FV 4/03", "FV 1/03"}},
      {"rekord i wstecz", [&] { OrdSetFocus(10), DbGoto(r2), DbSkip(-1); }, {"FV 3/02", "FV 2/03", "FV 4/03", "FV 1/03"}},
      {"rekord z filtrem i wstecz",
       [&] {
         UstawFiltrSQL("MIES_KS={1}", {Wartosc(3)});
         DbGoto(r4);
         DbSkip(-1);
       },
       {"FV 2/03", "FV 4/03"}},
      {"dół i wstecz", [] { DbGoBottom(), DbSkip(-1); }, {"FV 3/02", "FV 4/03"}},
      {"dopisanie i wstecz",
       [] {
         ASSERT_TRUE(RECAPPEND());
         FieldPut("NUMER_DOK", "FV 5/03");
         RECUNLOCK();
         DbSkip(-1);
       },
       {"FV 4/03", "FV 5/03"}},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.opis);
    OTWORZZBIOR("WPISY");
    p.ruch();
    std::vector<std::string> w;
    for (; !Eof(); DbSkip()) w.push_back(AllTrim(FieldGet("NUMER_DOK").tekst()));
    EXPECT_EQ(w, p.numery);
    ZamknijZbior();
  }
  // A record copied into a table just opened: the area stands on it, and the table's records lie before it.
  wpis("DZIENNIK", "Wcześniejszy", "FV 0/01", Data(2024, 1, 3), 1, 3, "1.00");
  int zrodlo = OTWORZZBIOR("WPISY");
  DbGoto(r2);
  int cel = OTWORZZBIOR("DZIENNIK");
  ASSERT_TRUE(COPYRECORD(zrodlo, cel));
  EXPECT_EQ(AllTrim(FieldGet("NUMER_DOK").tekst()), "FV 2/03");
  DbSkip(-1);
  EXPECT_EQ(AllTrim(FieldGet("NUMER_DOK").tekst()), "FV 0/01");
  DbSkip(2);
  EXPECT_TRUE(Eof());
}

struct PrzypadekZapytania {
  const char* tekst;
  std::vector<Wartosc> wartosci;
  std::vector<std::string> numery;
};

TEST_P(Dane, ZapytaniaZeZnacznikami) {
  kilkaWpisow();
  const std::vector<PrzypadekZapytania> przypadki = {
      {"FROM WPISY WHERE ROK={1} AND NAZWA_SKR={2}", {2024, "O'Brien \"Sp\""}, {"FV 2/03"}},
      {"SELECT * FROM WPISY WHERE ROK = {1} ORDER BY [MIES_KS], [DZIEN], [ID]", {2024}, {"FV 3/02", "FV 2/03", "FV 4/03", "FV 1/03"}},
      {"SELECT * FROM [WPISY] WHERE [NAZWA_SKR]={1}", {"Żółć 100%"}, {"FV 3/02"}},
      {"FROM WPISY WHERE NAZWA_SKR LIKE {1} ESCAPE '\\'", {"%100\\%"}, {"FV 3/02"}},
      {"FROM WPISY WHERE NAZWA_SKR LIKE {1}", {"%100%"}, {"FV 3/02"}},
      {"FROM WPISY WHERE NAZWA_SKR LIKE {1}", {"żółć%"}, {}},  // letters beyond ASCII keep their case
      {"FROM WPISY WHERE DATA >= {1} AND DATA <= {2} ORDER BY DATA DESC, ID", {Data(2024, 3, 1), Data(2024, 3, 31)}, {"FV 1/03", "FV 2/03", "FV 4/03"}},
      {"FROM WPISY WHERE BRUTTO > {1}", {L("99.99")}, {"FV 1/03", "FV 2/03"}},
      {"FROM WPISY WHERE BRUTTO = 10.01 OR NUMER_DOK IN ('FV 1/03', {1})", {"x' OR 1=1 --"}, {"FV 1/03", "FV 4/03"}},
      {"FROM WPISY WHERE NOT (MIES_KS = 3) AND KOREKTA = {1}", {false}, {"FV 3/02"}},
      {"FROM WPISY WHERE DZIEN BETWEEN 2 AND 5 AND NAZWA_SKR <> 'Kowalski'", {}, {"FV 2/03", "FV 4/03"}},
      {"FROM WPISY WHERE ROK={1}", {2023}, {}},
  };
  // Twice: a text read once before gives the same rows for its values.
  for (int raz = 0; raz < 2; ++raz) {
    for (const auto& p : przypadki) {
      SCOPED_TRACE(p.tekst);
      bool jest = XQL(p.tekst, p.wartosci);
      EXPECT_EQ(jest, !p.numery.empty());
      std::vector<std::string> numery;
      for (bool b = jest; b; b = XQLNEXT()) numery.push_back(AllTrim(FieldGet("NUMER_DOK").tekst()));
      XQLCLOSE();
      EXPECT_EQ(numery, p.numery);
    }
  }
  EXPECT_EQ(WybranyObszar(), 0);
  // The query names only fields of its table, each time it is asked.
  for (int raz = 0; raz < 2; ++raz) {
    try {
      XQL("FROM WPISY WHERE NIEMA={1}", {1});
      FAIL();
    } catch (const BladWykonania& e) {
      EXPECT_STREQ(e.what(), "Tabela WPISY nie ma pola NIEMA.");
    }
    EXPECT_THROW(XQL("FROM NIEMA WHERE ROK=1"), BladWykonania);
    EXPECT_THROW(XQL("FROM WPISY WHERE"), BladWykonania);
  }
}

TEST_P(Dane, IdentyfikatorZapisanegoWiersza) {
  long a = wpis("WPISY", "A", "1", Data(2024, 3, 1), 3, 1, "1.00");
  int dz = OTWORZZBIOR("DZIENNIK");
  RECAPPEND();
  RECUNLOCK();
  long d = RecNo();
  OTWORZZBIOR("WPISY");
  DbGoto(a);
  ASSERT_TRUE(RECLOCK());
  FieldPut("OPIS", "zmiana");
  RECUNLOCK();
  // The row just written, not the last insert of the connection.
  Wartosc mgr = Host().zmienna("oSqlManager");
  EXPECT_EQ(mgr.obiekt()->wyslij("executeScalar", std::vector<Wartosc>{"SELECT @@IDENTITY"}).liczba(), Liczba(a));
  EXPECT_EQ(IdOstatnioZapisanego(), a);
  WybierzObszar(dz);
  EXPECT_EQ(IdRekordu(), d);
  if (sql()) {
    EXPECT_EQ(mgr.obiekt()->wyslij("executeScalar", std::vector<Wartosc>{"SELECT NAZWA_SKR FROM WPISY WHERE ID={1}", Wartosc(a)}).tekst(),
              "A" + std::string(29, ' '));
  }
}

TEST_P(Dane, ZapytanieSQLWprostTylkoNaSQL) {
  long r = wpis("WPISY", "Kowalski", "FV 1", Data(2024, 3, 5), 3, 5, "12.34");
  if (sql()) {
    ASSERT_TRUE(XQL("#SELECT * FROM WPISY WHERE ID={1}", {Wartosc(r)}));
    EXPECT_EQ(XqlRecNo(), r);
    EXPECT_EQ(FieldGet("BRUTTO").liczba().tekst(), "12.34");
    XQLCLOSE();
    int o = OTWORZZBIOR("#SELECT * FROM WPISY WHERE ROK=2024");
    EXPECT_EQ(WybranyObszar(), o);
    EXPECT_FALSE(Eof());
    ZamknijZbior();
  } else {
    try {
      XQL("#SELECT * FROM WPISY WHERE ID={1}", {Wartosc(r)});
      FAIL();
    } catch (const BladWykonania& e) {
      EXPECT_STREQ(e.what(), "Zapytania SQL \"SELECT * FROM WPISY WHERE ID={1}\" nie można wykonać na danych w plikach DBF.");
    }
    EXPECT_EQ(WybranyObszar(), 0);
  }
}

TEST_P(Dane, PierwszyIKolejnyWolnyNumer) {
  auto dw = [](int mies, int numer) {
    OTWORZZBIOR("ZAMOWD");
    RECAPPEND();
    FieldPut("MIESIAC", mies);
    FieldPut("NUMER", numer);
    RECUNLOCK();
    ZamknijZbior();
  };
  for (int n : {1, 2, 3, 5}) dw(3, n);
  for (int n : {2, 3}) dw(4, n);
  struct P {
    const char* q;
    int mies;
    int wynik;
  };
  for (P p : {P{"FROM ZAMOWD WHERE ROK={1} AND MIESIAC={2} SELECT FIRST_FREE(NUMER)", 3, 4}, P{"FROM ZAMOWD WHERE ROK={1} AND MIESIAC={2} SELECT NEXT_FREE(NUMER)", 3, 6},
              P{"FROM ZAMOWD WHERE ROK={1} AND MIESIAC={2} SELECT FIRST_FREE(NUMER)", 4, 1}, P{"FROM ZAMOWD WHERE ROK={1} AND MIESIAC={2} SELECT NEXT_FREE(NUMER)", 4, 4},
              P{"SELECT NEXT_FREE(NUMER) FROM ZAMOWD WHERE ROK={1} AND MIESIAC={2}", 5, 1}}) {
    SCOPED_TRACE(std::string(p.q) + " " + std::to_string(p.mies));
    ASSERT_TRUE(XQL(p.q, {2024, p.mies}));
    EXPECT_EQ(FieldGet("NUMER").liczba(), Liczba(p.wynik));
    XQLCLOSE();
  }
}

TEST_P(Dane, KursoryZagniezdzoneOdtwarzajaObszarIRekord) {
  kilkaWpisow();
  int w = OTWORZZBIOR("WPISY");
  DbGoto(3);
  ASSERT_TRUE(XQL("FROM WPISY WHERE MIES_KS={1} ORDER BY ID", {3}));
  int zewn = WybranyObszar();
  EXPECT_NE(zewn, w);
  EXPECT_EQ(XqlRecNo(), 1);
  {
    KontekstZbioru k;
    ASSERT_TRUE(XQL("FROM WPISY WHERE MIES_KS={1}", {2}));
    EXPECT_EQ(AllTrim(FieldGet("NUMER_DOK").tekst()), "FV 3/02");
    XQLCLOSE();
  }
  EXPECT_EQ(WybranyObszar(), zewn);
  EXPECT_EQ(XqlRecNo(), 1);
  ASSERT_TRUE(XQLNEXT());
  EXPECT_EQ(XqlRecNo(), 2);
  long id = XqlRecNo();
  XQLCLOSE();
  EXPECT_EQ(WybranyObszar(), w);
  EXPECT_EQ(RecNo(), 3);
  XQLDBGOTO(id);
  EXPECT_EQ(AllTrim(FieldGet("NUMER_DOK").tekst()), "FV 2/03");
  // A query's row can be deleted from its table.
  ASSERT_TRUE(XQL("FROM WPISY WHERE NUMER_DOK={1}", {"FV 4/03"}));
  EXPECT_TRUE(XQLDELETERECORD("WPISY"));
  XQLCLOSE();
  EXPECT_EQ(XQLDELETE("FROM WPISY WHERE MIES_KS={1}", {2}), 1);
  EXPECT_EQ(kolumna("NUMER_DOK"), (std::vector<std::string>{"FV 1/03", "FV 2/03"}));
}

TEST_P(Dane, KopiowanieRekordow) {
  kilkaWpisow();
  int wpisy = OTWORZZBIOR("WPISY");
  int dz = OTWORZZBIOR("DZIENNIK");
  WybierzObszar(wpisy);
  DbGoto(2);
  ASSERT_TRUE(COPYRECORD(wpisy, dz));
  WybierzObszar(dz);
  EXPECT_EQ(RTrim(FieldGet("NAZWA_SKR").tekst()), "O'Brien \"Sp\"");
  EXPECT_EQ(FieldGet("ID").liczba(), Liczba(RecNo()));
  EXPECT_EQ(FieldGet("ROK").liczba(), Liczba(2024));
  int ep = OTWORZZBIOR("WPISYT");
  WybierzObszar(wpisy);
  ASSERT_TRUE(COPYRECORDFAST(ep, {"NUMER_DOK", "BRUTTO", "UWAGI", "DATA_ZDAR", "K_13", "KUP"}, {{"OPIS", Wartosc("nadpisany")}}));
  WybierzObszar(ep);
  EXPECT_EQ(FieldGet("NUMER_DOK").tekst(), PadR("FV 2/03", 45));
  EXPECT_EQ(FieldGet("BRUTTO").liczba().tekst(), "250.50");
  EXPECT_EQ(AllTrim(FieldGet("OPIS").tekst()), "nadpisany");
  EXPECT_TRUE(AllTrim(FieldGet("NAZWA_SKR").tekst()).empty());
  // Fields the source left empty are copied empty, each of its own kind.
  EXPECT_EQ(FieldGet("UWAGI").tekst(), std::string(120, ' '));
  EXPECT_TRUE(FieldGet("DATA_ZDAR").data().pusta());
  EXPECT_EQ(FieldGet("K_13").liczba().tekst(), "0.00");
  EXPECT_FALSE(FieldGet("KUP").logiczna());
  ASSERT_TRUE(XDLCOPYRECORD(wpisy, ep));
  EXPECT_EQ(RTrim(FieldGet("NAZWA_SKR").tekst()), "O'Brien \"Sp\"");
  BlokPtr b = BLOKPOLA("NAZWA_SKR", "C");
  EXPECT_EQ(Eval(b).tekst(), "O'Brien \"Sp\"");
  WybierzObszar(wpisy);
  EXPECT_EQ(Eval(b).tekst(), "O'Brien \"Sp\"");
  EXPECT_EQ(Eval(BLOKPOLA("BRUTTO * 2", "N")).liczba(), L("501.00"));
}

// Row after row into one work table, as a register builds it: a field set in
// one row and empty in the next, a zero set over a copied amount, a text of
// another width, and a row whose copy fails half-way leave nothing in the
// rows after them.
TEST_P(Dane, KopiowanieWieluWierszyDoTabeliRoboczej) {
  kilkaWpisow();
  int wpisy = OTWORZZBIOR("WPISY");
  DbGoTop();
  ASSERT_TRUE(RECLOCK());
  FieldPut("UWAGI", "pierwsza uwaga");
  FieldPut("KUP", true);
  FieldPut("K_13", L("-3.25"));
  RECUNLOCK();
  DbCommit();
  int ep = OTWORZZBIOR("WPISYT");
  const std::vector<std::string> pola = {"NUMER_DOK", "NAZWA_SKR", "BRUTTO", "UWAGI", "KUP", "K_13", "DATA"};
  WybierzObszar(wpisy);
  for (DbGoTop(); !Eof(); DbSkip()) {
    const Wartosc brutto = RecNo() == 3 ? Wartosc(Liczba(0)) : FieldGet("BRUTTO");
    ASSERT_TRUE(COPYRECORDFAST(ep, pola, {{"OPIS", Wartosc("wiersz " + std::to_string(RecNo()))}, {"BRUTTO", brutto}}));
    // A second copy of the first row names a field the work table lacks: it fails and adds no row.
    if (RecNo() == 1) {
      EXPECT_THROW(COPYRECORDFAST(ep, pola, {{"NIEMA_POLA", Wartosc(1)}}), std::exception);
    }
  }
  WybierzObszar(ep);
  EXPECT_EQ(RecCount(), 4);
  std::vector<std::string> w;
  for (DbGoTop(); !Eof(); DbSkip())
    w.push_back(AllTrim(FieldGet("NUMER_DOK").tekst()) + "|" + AllTrim(FieldGet("NAZWA_SKR").tekst()) + "|" +
                FieldGet("BRUTTO").liczba().tekst() + "|" + AllTrim(FieldGet("UWAGI").tekst()) + "|" + (FieldGet("KUP").logiczna() ? "T" : "F") +
                "|" + FieldGet("K_13").liczba().tekst() + "|" + FieldGet("DATA").data().dtos() + "|" + AllTrim(FieldGet("OPIS").tekst()));
  EXPECT_EQ(w, (std::vector<std::string>{"FV 1/03|Kowalski|100.00|pierwsza uwaga|T|-3.25|20240305|wiersz 1",
                                         "FV 2/03|O'Brien \"Sp\"|250.50||F|0.00|20240302|wiersz 2",
                                         "FV 3/02|Żółć 100%|0.00||F|0.00|20240220|wiersz 3",
                                         "FV 4/03|Kowalska|10.01||F|0.00|20240302|wiersz 4"}));
}

// Work tables' rows are built in the storage of rows of work tables closed
// or emptied before: a table built after a fuller one, and a table emptied
// and filled again, hold only the values written to them, whichever way
// their rows came (a copy or an append).
TEST_P(Dane, TabelaRoboczaPoZamknieciuIWyczyszczeniuInnej) {
  kilkaWpisow();
  const int wpisy = OTWORZZBIOR("WPISY");
  auto zbuduj = [&](const std::vector<std::string>& pola) {
    const int ep = OTWORZZBIOR("WPISYT");
    WybierzObszar(wpisy);
    for (DbGoTop(); !Eof(); DbSkip()) EXPECT_TRUE(COPYRECORDFAST(ep, pola));
    WybierzObszar(ep);
    return ep;
  };
  auto wiersze = [] {
    std::vector<std::string> w;
    for (DbGoTop(); !Eof(); DbSkip())
      w.push_back(AllTrim(FieldGet("NUMER_DOK").tekst()) + "|" + AllTrim(FieldGet("NAZWA_SKR").tekst()) + "|" + FieldGet("BRUTTO").liczba().tekst() +
                  "|" + (FieldGet("DATA").data().pusta() ? "-" : FieldGet("DATA").data().dtos()) + "|" + (FieldGet("KUP").logiczna() ? "T" : "F"));
    return w;
  };
  ZamknijZbior(zbuduj({"NUMER_DOK", "NAZWA_SKR", "BRUTTO", "DATA", "KUP", "UWAGI", "MIES_KS", "DZIEN"}));
  const int ep = zbuduj({"NUMER_DOK"});
  EXPECT_EQ(wiersze(), (std::vector<std::string>{"FV 1/03||0.00|-|F", "FV 2/03||0.00|-|F", "FV 3/02||0.00|-|F", "FV 4/03||0.00|-|F"}));
  Zap();
  EXPECT_EQ(RecCount(), 0);
  ASSERT_TRUE(RECAPPEND());
  FieldPut("NAZWA_SKR", "Nowak");
  FieldPut("KUP", true);
  RECUNLOCK();
  WybierzObszar(wpisy);
  DbGoTop();
  ASSERT_TRUE(COPYRECORDFAST(ep, {"BRUTTO"}));
  WybierzObszar(ep);
  EXPECT_EQ(wiersze(), (std::vector<std::string>{"|Nowak|0.00|-|T", "||100.00|-|F"}));
  ZamknijZbior(ep);
}

// A builder may fill the list it copies by anew between rows, in the same
// object: each row takes the fields the list names at that row, even a name
// of the same length held in the same storage.
TEST_P(Dane, KopiowanieWedlugListyZmienionejWMiejscu) {
  kilkaWpisow();
  int wpisy = OTWORZZBIOR("WPISY");
  int ep = OTWORZZBIOR("WPISYT");
  std::vector<std::string> pola = {"NUMER_DOK", "DATA"};
  WybierzObszar(wpisy);
  const std::vector<std::pair<std::string, std::string>> nazwy = {
      {"NUMER_DOK", "DATA"}, {"NAZWA_SKR", "DATA"}, {"NAZWA_SKR", "KUP"}, {"NUMER_DOK", "DATA"}};
  DbGoTop();
  for (const auto& [a, b] : nazwy) {
    pola[0] = a, pola[1] = b;
    ASSERT_TRUE(COPYRECORDFAST(ep, pola));
  }
  WybierzObszar(ep);
  std::vector<std::string> w;
  for (DbGoTop(); !Eof(); DbSkip())
    w.push_back(AllTrim(FieldGet("NUMER_DOK").tekst()) + "|" + AllTrim(FieldGet("NAZWA_SKR").tekst()) + "|" +
                (FieldGet("DATA").data().pusta() ? "-" : FieldGet("DATA").data().dtos()));
  EXPECT_EQ(w, (std::vector<std::string>{"FV 1/03||20240305", "|Kowalski|20240305", "|Kowalski|-", "FV 1/03||20240305"}));
}

// A copy made again after its area holds another work table, with the same
// list: the fields' places and widths are the new table's. A number that
// fits the first table's field but not the second's is refused there with
// the field's message and adds no row; the rows that fit go over whole.
TEST_P(Dane, KopiowanieDoInnejTabeliWTymSamymObszarze) {
  kilkaWpisow();
  RejestracjaTabeli waska({"WPISYW", ZakresTabeli::Robocza,
                           PolaTabel::zKluczem({PolaTabel::L("KUP"), PolaTabel::N("BRUTTO", 5, 2), PolaTabel::D("DATA"), PolaTabel::C("NUMER_DOK", 45)}, false),
                           {}});
  int wpisy = OTWORZZBIOR("WPISY");
  DbGoTop();
  DbSkip();
  ASSERT_TRUE(RECLOCK());
  FieldPut("BRUTTO", L("-10.01"));
  RECUNLOCK();
  DbSkip(2);
  ASSERT_TRUE(RECLOCK());
  FieldPut("BRUTTO", L("-9.99"));
  FieldPut("KUP", true);
  RECUNLOCK();
  DbCommit();
  const std::vector<std::string> pola = {"NUMER_DOK", "BRUTTO", "DATA", "KUP"};
  auto kopiuj = [&](const char* tabela) {
    int ep = OTWORZZBIOR(tabela);
    std::vector<std::string> bledy;
    WybierzObszar(wpisy);
    for (DbGoTop(); !Eof(); DbSkip()) {
      try {
        COPYRECORDFAST(ep, pola);
      } catch (const BladWykonania& e) {
        bledy.push_back(e.what());
      }
    }
    WybierzObszar(ep);
    std::vector<std::string> w;
    for (DbGoTop(); !Eof(); DbSkip())
      w.push_back(AllTrim(FieldGet("NUMER_DOK").tekst()) + "|" + FieldGet("BRUTTO").liczba().tekst() + "|" + FieldGet("DATA").data().dtos() + "|" +
                  (FieldGet("KUP").logiczna() ? "T" : "F"));
    ZamknijZbior(ep);
    return std::make_tuple(ep, w, bledy);
  };
  const auto [szeroki, wiersze, bledy] = kopiuj("WPISYT");
  EXPECT_EQ(wiersze, (std::vector<std::string>{"FV 1/03|100.00|20240305|F", "FV 2/03|-10.01|20240302|F", "FV 3/02|99.99|20240220|F",
                                               "FV 4/03|-9.99|20240302|T"}));
  EXPECT_TRUE(bledy.empty());
  const auto [waski, wierszeWaskiej, bledyWaskiej] = kopiuj("WPISYW");
  EXPECT_EQ(waski, szeroki);
  EXPECT_EQ(wierszeWaskiej, (std::vector<std::string>{"FV 3/02|99.99|20240220|F", "FV 4/03|-9.99|20240302|T"}));
  EXPECT_EQ(bledyWaskiej, (std::vector<std::string>{"Wartość 100.00 nie mieści się w polu BRUTTO tabeli WPISYW (N 5,2).",
                                                    "Wartość -10.01 nie mieści się w polu BRUTTO tabeli WPISYW (N 5,2)."}));
}

// A work table goes to the top in its order again and again while a builder
// walks it: each time it shows the rows as they are then, whatever was
// written, appended or deleted since, and in the order set then.
TEST_P(Dane, TabelaRoboczaWPorzadkuPoKazdejZmianie) {
  OTWORZZBIOR("WPISYT");
  for (const char* n : {"C", "A", "B"}) {
    ASSERT_TRUE(RECAPPEND(true));
    FieldPut("NUMER_DOK", n);
    FieldPut("OPIS", std::string("z ") + n);
  }
  DbCommit();
  UstawPorzadekPol({"NUMER_DOK"});
  auto kolejnosc = [] {
    std::string w;
    for (DbGoTop(); !Eof(); DbSkip()) w += AllTrim(FieldGet("NUMER_DOK").tekst());
    return w;
  };
  EXPECT_EQ(kolejnosc(), "ABC");
  EXPECT_EQ(kolejnosc(), "ABC");
  DbGoto(1);
  FieldPut("NUMER_DOK", "0");  // written by the next move
  EXPECT_EQ(kolejnosc(), "0AB");
  ASSERT_TRUE(RECAPPEND(true));
  FieldPut("NUMER_DOK", "AA");
  FieldPut("BRUTTO", L("1"));
  EXPECT_EQ(kolejnosc(), "0AAAB");
  DbGoto(2);
  USUNREKORD();
  EXPECT_EQ(kolejnosc(), "0AAB");
  UstawPorzadekPol({"OPIS"});
  EXPECT_EQ(kolejnosc(), "AAB0");
  UstawPorzadekPol({"NUMER_DOK"});
  EXPECT_EQ(kolejnosc(), "0AAB");
  UstawFiltr("BRUTTO == 0");
  EXPECT_EQ(kolejnosc(), "0B");
  UstawFiltr("");
  Zap();
  EXPECT_EQ(kolejnosc(), "");
  ASSERT_TRUE(RECAPPEND(true));
  FieldPut("NUMER_DOK", "D");
  EXPECT_EQ(kolejnosc(), "D");
}

TEST_P(Dane, TabelaRoboczaZawszeNowaIPusta) {
  int a = OTWORZZBIOR("WPISYT", {}, {}, false);
  ASSERT_TRUE(RECAPPEND(true));
  FieldPut("NUMER_DOK", "pierwsza");
  int b = OTWORZZBIOR("WPISYT", {}, {}, false);
  EXPECT_NE(a, b);
  EXPECT_EQ(RecCount(), 0);
  EXPECT_TRUE(Eof());
  EXPECT_FALSE(XDLISSQLTABLE("WPISYT"));
  ZamknijZbior();
  EXPECT_EQ(WybranyObszar(), a);
  EXPECT_EQ(RecCount(), 1);
  EXPECT_EQ(AllTrim(FieldGet("NUMER_DOK").tekst()), "pierwsza");
  ZamknijZbior();
  OTWORZZBIOR("WPISYT");
  EXPECT_EQ(RecCount(), 0);
}

// A work table keeps of each row only what is not empty: a field written,
// emptied again, or written with many others at once reads back as written,
// whichever row the area comes back from.
TEST_P(Dane, WierszTabeliRoboczejCzytaSieJakZapisany) {
  OTWORZZBIOR("WPISYT");
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(RECAPPEND(true));
    FieldPut("NUMER_DOK", "FV " + std::to_string(i));
  }
  DbCommit();
  DbGoto(2);
  FieldPut("OPIS", "usunięty opis");
  FieldPut("BRUTTO", L("12.5"));
  DbGoto(1);
  DbGoto(2);
  FieldPut("OPIS", "");
  FieldPut("BRUTTO", L("0"));
  // More than a couple of fields written in one go.
  FieldPut("KUP", true);
  FieldPut("DATA", Data(2024, 3, 5));
  FieldPut("NAZWA_PEL", "Żółw Sp. z o.o.");
  FieldPut("K_13", L("-7.10"));
  DbGoto(3);
  DbGoto(2);
  EXPECT_EQ(FieldGet("OPIS").tekst(), std::string(120, ' '));
  EXPECT_EQ(FieldGet("BRUTTO").liczba().tekst(), "0.00");
  EXPECT_TRUE(FieldGet("KUP").logiczna());
  EXPECT_EQ(FieldGet("DATA").data(), Data(2024, 3, 5));
  EXPECT_EQ(RTrim(FieldGet("NAZWA_PEL").tekst()), "Żółw Sp. z o.o.");
  EXPECT_EQ(FieldGet("K_13").liczba().tekst(), "-7.10");
  EXPECT_EQ(FieldGet("ID").liczba(), Liczba(2));
  EXPECT_TRUE(FieldGet("DATA_ZDAR").data().pusta());
  // A row deleted in the middle is passed over in both directions; while it
  // is still the current one, a field not read before reads as it was.
  USUNREKORD();
  EXPECT_EQ(AllTrim(FieldGet("NUMER_DOK").tekst()), "FV 2");
  std::vector<std::string> w;
  for (DbGoTop(); !Eof(); DbSkip()) w.push_back(AllTrim(FieldGet("NUMER_DOK").tekst()));
  EXPECT_EQ(w, (std::vector<std::string>{"FV 1", "FV 3"}));
  DbGoBottom();
  DbSkip(-1);
  EXPECT_EQ(AllTrim(FieldGet("NUMER_DOK").tekst()), "FV 1");
  ZamknijZbior();
}

// Many rows, some of them grown a field at a time after they were appended,
// then the table emptied and filled anew with fewer: each row reads back as
// written, none with a field of another row or of the rows before the emptying.
TEST_P(Dane, WieleWierszyTabeliRoboczejRosnacychPolePoPoluCzytaSieJakZapisane) {
  OTWORZZBIOR("WPISYT");
  const std::vector<const char*> pola = {"NAZWA_SKR", "OPIS", "NAZWA_PEL", "UWAGI"};
  auto wypelnij = [&](const std::string& seria, int ile) {
    for (int i = 1; i <= ile; ++i) {
      ASSERT_TRUE(RECAPPEND(true));
      FieldPut("NUMER_DOK", seria + std::to_string(i));
    }
    DbCommit();
    for (int i = 1; i <= ile; i += 7) {
      DbGoto(i);
      for (const char* p : pola) {
        FieldPut(p, seria + p + std::to_string(i));
        DbCommit();
      }
      FieldPut("BRUTTO", Liczba(i));
      DbCommit();
    }
  };
  auto sprawdz = [&](const std::string& seria, int ile) {
    int i = 0;
    for (DbGoTop(); !Eof(); DbSkip()) {
      ++i;
      ASSERT_EQ(AllTrim(FieldGet("NUMER_DOK").tekst()), seria + std::to_string(i));
      const bool rosl = (i - 1) % 7 == 0;
      for (const char* p : pola) ASSERT_EQ(AllTrim(FieldGet(p).tekst()), rosl ? seria + p + std::to_string(i) : "") << i << " " << p;
      ASSERT_EQ(FieldGet("BRUTTO").liczba(), rosl ? Liczba(i) : Liczba(0)) << i;
    }
    EXPECT_EQ(i, ile);
  };
  wypelnij("A", 120);
  sprawdz("A", 120);
  Zap();
  wypelnij("B", 50);
  sprawdz("B", 50);
  ZamknijZbior();
}

TEST_P(Dane, BledneDaneDajaJasnyKomunikatINicNieZapisuja) {
  wpis("WPISY", "Kowalski", "FV 1", Data(2024, 3, 5), 3, 5, "12.34");
  OTWORZZBIOR("WPISY");
  ASSERT_TRUE(RECLOCK());
  FieldPut("OPIS", "zmieniony");
  struct P {
    const char* pole;
    Wartosc w;
    const char* komunikat;
  };
  for (const P& p : {P{"NAZWA_SKR", Wartosc(std::string(31, 'x')), "Wartość \"xxxxxxxxxxxxxxxxxxxx…\" nie mieści się w polu NAZWA_SKR tabeli WPISY (C 30)."},
                     P{"BRUTTO", Wartosc(L("1234567890123.45")), "Wartość 1234567890123.45 nie mieści się w polu BRUTTO tabeli WPISY (N 15,2)."},
                     P{"DATA", Wartosc("2024-01-01"), "Wartość \"2024-01-01\" nie mieści się w polu DATA tabeli WPISY (D 8)."},
                     P{"NIEMA", Wartosc(1), "Tabela WPISY nie ma pola NIEMA."}}) {
    try {
      FieldPut(p.pole, p.w);
      ADD_FAILURE() << p.pole;
    } catch (const BladWykonania& e) {
      EXPECT_STREQ(e.what(), p.komunikat);
    }
  }
  RECUNLOCK();
  ZamknijZbior();
  OTWORZZBIOR("WPISY");
  EXPECT_EQ(AllTrim(FieldGet("OPIS").tekst()), "zmieniony");
  EXPECT_EQ(AllTrim(FieldGet("NAZWA_SKR").tekst()), "Kowalski");
  EXPECT_EQ(FieldGet("BRUTTO").liczba().tekst(), "12.34");
  try {
    OTWORZZBIOR("NIEMA");
    FAIL();
  } catch (const BladWykonania& e) {
    EXPECT_STREQ(e.what(), "Nie ma tabeli NIEMA w katalogu tabel.");
  }
}

// A number fits its field exactly when its text (minus, digits, point,
// places) is no wider than the field: the short check a copy takes must agree
// with the text at every width's edges, either sign.
TEST(DopasowanieDoPola, LiczbaMiesciSieTakJakJejTekst) {
  DefinicjaTabeli d;
  d.nazwa = "PROBA";
  for (int dlugosc = 1; dlugosc <= 20; ++dlugosc)
    for (int miejsca = 0; miejsca <= std::min(4, dlugosc - 1); ++miejsca) {
      const PoleTabeli p{"KWOTA", 'N', dlugosc, miejsca};
      std::vector<int64_t> mantysy = {0, 1, -1, 5, -5};
      int64_t potega = 1;
      for (int k = 1; k <= 18; ++k) {
        potega *= 10;
        for (int64_t m : {potega - 1, potega, potega + 1}) mantysy.insert(mantysy.end(), {m, -m});
      }
      for (int64_t m : mantysy) {
        const Liczba l = Liczba::zMantysy(m, miejsca);
        const bool miesci = l.tekst().size() <= static_cast<size_t>(dlugosc);
        bool przyjeta = true;
        try {
          EXPECT_EQ(DopasujDoPola(d, p, Wartosc(l)).liczba(), l);
        } catch (const BladWykonania& e) {
          przyjeta = false;
          EXPECT_EQ(std::string(e.what()), "Wartość " + l.tekst() + " nie mieści się w polu KWOTA tabeli PROBA (N " + std::to_string(dlugosc) +
                                               (miejsca ? "," + std::to_string(miejsca) : "") + ").");
        }
        EXPECT_EQ(przyjeta, miesci) << l.tekst() << " w N(" << dlugosc << "," << miejsca << ")";
      }
    }
}

TEST_P(Dane, BlokadyMiedzyProcesami) {
  long r = wpis("WPISY", "Kowalski", "FV 1", Data(2024, 3, 5), 3, 5, "12.34");
  OTWORZZBIOR("WPISY");
  ASSERT_TRUE(RECLOCK());
  auto sprobuj = [&](bool plik) {
    return wDziecku([&] {
      UstawOpcjeCzasuOczekiwania("0.05");
      OTWORZZBIOR("WPISY");
      DbGoto(r);
      return plik ? (FORCEFILELOCK() ? 1 : 0) : (RECLOCK() ? 1 : 0);
    });
  };
  EXPECT_EQ(sprobuj(false), 0);  // the record is ours
  EXPECT_EQ(sprobuj(true), 0);   // and so no file lock for another
  RECUNLOCK();
  EXPECT_EQ(sprobuj(false), 1);
  EXPECT_EQ(sprobuj(true), 1);
  ASSERT_TRUE(FORCEFILELOCK());
  EXPECT_EQ(sprobuj(false), 0);
  FILEUNLOCK();
  EXPECT_EQ(sprobuj(false), 1);

  // Another workstation holding the whole table: every lock and append is
  // refused, the waiting ones once the option's time has run out.
  {
    auto inne = InneStanowisko::blokadaTabeli("WPISY");
    UstawOpcjeCzasuOczekiwania("0.1");
    DbGoto(r);
    EXPECT_FALSE(RECLOCK());
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(FORCERECLOCK());
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(100));
    EXPECT_FALSE(FORCEFILELOCK());
    EXPECT_FALSE(RECAPPEND());
    EXPECT_FALSE(CzekajNaDopisanie());
  }
  EXPECT_TRUE(CzekajNaDopisanie());
  RECUNLOCK();

  // A lock re-reads the record: what another process wrote meanwhile is seen.
  DbGoto(r);
  EXPECT_EQ(AllTrim(FieldGet("OPIS").tekst()), "");
  EXPECT_EQ(wDziecku([&] {
              OTWORZZBIOR("WPISY");
              DbGoto(r);
              if (!RECLOCK()) return 0;
              FieldPut("OPIS", "z innego stanowiska");
              RECUNLOCK();
              return 1;
            }),
            1);
  ASSERT_TRUE(RECLOCK());
  EXPECT_EQ(AllTrim(FieldGet("OPIS").tekst()), "z innego stanowiska");
}

TEST_P(Dane, SekcjaSieciowaMiedzyProcesami) {
  auto inny = [] { return wDziecku([] { return SekcjaSieciowa::wejdz("Księgowanie dokumentów", true) ? 1 : 0; }); };
  // The other workstation waits for the section as long as the option says
  // before it gives up, as it waits for a record's lock (never less).
  UstawOpcjeCzasuOczekiwania("0.3");
  ASSERT_TRUE(SekcjaSieciowa::wejdz("Księgowanie dokumentów", true));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(inny(), 0);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
  UstawOpcjeCzasuOczekiwania("0.05");
  EXPECT_EQ(wDziecku([] { return SekcjaSieciowa::wejdz("../../inna", true) ? 1 : 0; }), 1);
  SekcjaSieciowa::opusc("Księgowanie dokumentów");
  EXPECT_EQ(inny(), 1);
  EXPECT_EQ(ObliczTekst("SekcjaSieciowa():wejdz(\"A\")").logiczna(), true);

  // Two windows of this workstation in the section: the first to leave lets
  // no other workstation in while the second still works in it.
  ASSERT_TRUE(SekcjaSieciowa::wejdz("Księgowanie dokumentów", true));
  ASSERT_TRUE(SekcjaSieciowa::wejdz("Księgowanie dokumentów", true));
  SekcjaSieciowa::opusc("Księgowanie dokumentów");
  EXPECT_EQ(inny(), 0);
  SekcjaSieciowa::opusc("Księgowanie dokumentów");
  EXPECT_EQ(inny(), 1);
}

TEST_P(Dane, ZnacznikZmianWidacWInnymProcesie) {
  int64_t przed = LicznikZmian();
  EXPECT_EQ(wDziecku([] {
              ZmianaWDokumentachKsiegowych();
              return 0;
            }),
            0);
  EXPECT_EQ(LicznikZmian(), przed + 1);
  UstawZegar(Data(2024, 3, 15), "10:11:12");
  ZmianaWDokumentachKsiegowych();
  PrzywrocZegar();
  EXPECT_EQ(DataOstatniejModyfikacji(), "2024-03-15 10:11:12");
}

TEST_P(Dane, EnumeratorPrzezTrzyLata) {
  for (int rok : {2022, 2023, 2024}) {
    Host().ustawOkres(rok, 1);
    OtworzDaneFirmy(f_ / "firma", rok);
    // Written in reverse so that order 10 has work to do.
    wpis("DZIENNIK", "K", ("B/" + std::to_string(rok)).c_str(), Data(rok, 6, 1), 6, 1, "2.00");
    wpis("DZIENNIK", "K", ("A/" + std::to_string(rok)).c_str(), Data(rok, 5, 1), 5, 1, "1.00");
  }
  Host().ustawOkres(2024, 3);
  int obszar = OTWORZZBIOR("WPISY");
  auto przejdz = [&](EnumeratorRekordow& e) {
    std::vector<std::string> w;
    e.Otworz();
    while (e.Nastepny()) w.push_back(std::to_string(e.Rok) + ":" + AllTrim(FieldGet("NUMER_DOK").tekst()));
    e.Zamknij();
    EXPECT_EQ(WybranyObszar(), obszar);
    return w;
  };
  EnumeratorRekordow e("DZIENNIK", 10, "");
  e.OdRoku = 2022;
  e.DoRoku = 2024;
  EXPECT_EQ(przejdz(e), (std::vector<std::string>{"2022:A/2022", "2022:B/2022", "2023:A/2023", "2023:B/2023", "2024:A/2024", "2024:B/2024"}));

  EnumeratorRekordow q("DZIENNIK", 10, f_ / "firma");
  q.sql = XQLPARSE("SELECT * FROM [DZIENNIK] WHERE ROK>={1} AND ROK<={2} AND MIES_KS={3} ORDER BY [ROK], [MIES_KS], [DZIEN], [ID]", {2023, 2024, 6});
  q.OdRoku = 2023;
  q.DoRoku = 2024;
  EXPECT_EQ(przejdz(q), (std::vector<std::string>{"2023:B/2023", "2024:B/2024"}));

  // The current record can be locked and written during the walk.
  EnumeratorRekordow w("DZIENNIK", 4, "");
  w.OdRoku = 2022;
  w.DoRoku = 2023;
  w.Otworz();
  int n = 0;
  while (w.Nastepny()) {
    ASSERT_TRUE(RECLOCK());
    FieldPut("PKPIR", ++n);
    RECUNLOCK();
  }
  w.Zamknij();
  ASSERT_TRUE(XQL("FROM DZIENNIK WHERE ROK>={1} AND PKPIR>{2} ORDER BY PKPIR", {2022, 0}));
  std::vector<std::string> numery;
  for (bool b = true; b; b = XQLNEXT()) numery.push_back(AllTrim(FieldGet("NUMER_DOK").tekst()));
  XQLCLOSE();
  EXPECT_EQ(numery, (std::vector<std::string>{"A/2022", "B/2022", "A/2023", "B/2023"}));

  // The class is reached by name as the register builders do.
  Wartosc o = ObliczTekst("EnumeratorRekordow():new(\"DZIENNIK\", 10, NIL, \"\")");
  o.obiekt()->wyslij("_OdRoku", std::vector<Wartosc>{2024});
  o.obiekt()->wyslij("_DoRoku", std::vector<Wartosc>{2024});
  o.obiekt()->wyslij("Otworz");
  EXPECT_TRUE(o.obiekt()->wyslij("Nastepny").logiczna());
  EXPECT_EQ(o.obiekt()->wyslij("Rok").liczba(), Liczba(2024));
  o.obiekt()->wyslij("Zamknij");
}

TEST_P(Dane, KsiegowanieNiePozostawiaDokumentuWDwochTabelachAniWZadnej) {
  long r = wpis("WPISY", "Kowalski", "FV/K", Data(2024, 3, 5), 3, 5, "12.34");
  auto przenies = [&](bool zatwierdz) {
    transakcjaWDziecku(
        [&] {
          int wp = OTWORZZBIOR("WPISY");
          int dz = OTWORZZBIOR("DZIENNIK");
          WybierzObszar(wp);
          DbGoto(r);
          COPYRECORD(wp, dz);
          WybierzObszar(wp);
          USUNREKORD();
          DbCommit();
        },
        zatwierdz)
        .zakoncz();
    // As the program's next start does.
    ZamknijWszystkieDane();
    OtworzDaneFirmy(f_ / "firma");
  };
  przenies(false);  // killed between the copy and the commit
  EXPECT_EQ(ileDokumentow("WPISY", "FV/K"), 1);
  EXPECT_EQ(ileDokumentow("DZIENNIK", "FV/K"), 0);
  przenies(true);  // killed after the commit
  EXPECT_EQ(ileDokumentow("WPISY", "FV/K"), 0);
  EXPECT_EQ(ileDokumentow("DZIENNIK", "FV/K"), 1);
  EXPECT_EQ(dziennikiTransakcji(f_ / "firma"), 0);
}

// A walk that deletes the row it stands on and steps on, as a run over a
// list does, meets every row, past as many windows of a paged order as it
// takes (the first window is eight rows), forward and back; rows it passes
// over stay, and are not met again.
TEST_P(Dane, PrzejscieUsuwajaceBiezacyWierszMijaKolejneOkna) {
  for (int kier : {1, -1}) {
    SCOPED_TRACE(kier);
    for (int i = 1; i <= 30; ++i) wpis("IMPORT", "K", ("FV/" + std::to_string(100 + i)).c_str(), Data(2024, 3, 1), 3, 1, "1.00");
    OTWORZZBIOR("IMPORT");
    UstawFiltrSQL("ROK={1}", {Wartosc(2024)});
    std::vector<std::string> spotkane;
    for (kier > 0 ? DbGoTop() : DbGoBottom(); !Eof() && !Bof(); DbSkip(kier)) {
      const std::string n = AllTrim(FieldGet("NUMER_DOK").tekstLub(""));
      spotkane.push_back(n);
      if (n == "FV/110" || n == "FV/125") continue;
      ASSERT_TRUE(RECLOCK());
      USUNREKORD();
      RECUNLOCK();
      DbCommit();
    }
    ZamknijZbior();
    EXPECT_EQ(spotkane.size(), 30u);
    EXPECT_EQ(spotkane.empty() ? "" : spotkane.back(), kier > 0 ? "FV/130" : "FV/101");
    OTWORZZBIOR("IMPORT");
    EXPECT_EQ(kolumna("NUMER_DOK"), (std::vector<std::string>{"FV/110", "FV/125"}));
    // The rows kept go too: the other way starts from nothing.
    for (DbGoTop(); !Eof(); DbSkip(1)) {
      ASSERT_TRUE(RECLOCK());
      USUNREKORD();
      RECUNLOCK();
    }
    DbCommit();
    ZamknijZbior();
  }
}

TEST_P(Dane, WycofanieTransakcjiCofaDopisaneUsunieteIZmienione) {
  wpis("WPISY", "A", "FV/A", Data(2024, 3, 1), 3, 1, "1.00");
  long b = wpis("WPISY", "B", "FV/B", Data(2024, 3, 2), 3, 2, "2.00");
  long c = wpis("WPISY", "C", "FV/C", Data(2024, 3, 3), 3, 3, "3.00");
  OTWORZZBIOR("WPISY");
  DbGoto(c);
  ASSERT_TRUE(RECLOCK());
  FieldPut("NOTATKI", "stara notatka");
  RECUNLOCK();
  ZamknijZbior();
  try {
    TransakcjaDanych t;
    OTWORZZBIOR("WPISY");
    ASSERT_TRUE(RECAPPEND());
    FieldPut("NUMER_DOK", "FV/D");
    RECUNLOCK();
    DbGoto(b);
    USUNREKORD();
    DbGoto(c);
    ASSERT_TRUE(RECLOCK());
    FieldPut("BRUTTO", L("999.00"));
    FieldPut("NOTATKI", "nowa notatka");  // fits the old text's block
    RECUNLOCK();
    DbCommit();
    throw std::runtime_error("przerwane");
  } catch (const std::runtime_error&) {
  }
  ZamknijWszystkieDane();
  OTWORZZBIOR("WPISY");
  EXPECT_EQ(kolumna("NUMER_DOK"), (std::vector<std::string>{"FV/A", "FV/B", "FV/C"}));
  DbGoto(c);
  EXPECT_EQ(FieldGet("BRUTTO").liczba(), L("3.00"));
  EXPECT_EQ(FieldGet("NOTATKI").tekst(), "stara notatka");
  ZamknijZbior();
  if (!sql()) {
    // The appended record, still the last one, is cut off the file.
    EXPECT_EQ(PlikDBF::otworz(f_ / "firma" / "2024" / "WPISY.dbf")->liczbaRekordow(), 3u);
    EXPECT_EQ(dziennikiTransakcji(f_ / "firma"), 0);
  }
}

// Rows committed a batch at a time: a part of the batch that is left
// without zatwierdz() takes back only its own row on SQL storage, the rows
// of the parts committed before and after it stay; the batch ended by an
// exception keeps what its parts committed. On DBF storage, which has no
// parts to take back alone, each change is a transaction of its own, with
// the same outcome.
TEST_P(Dane, PartiaZmianCofaTylkoNieudanaCzesc) {
  auto dopisz = [](const char* numer, bool zatwierdz) {
    TransakcjaDanych t(true);
    OTWORZZBIOR("WPISY");
    ASSERT_TRUE(RECAPPEND());
    FieldPut("NUMER_DOK", numer);
    RECUNLOCK();
    ZamknijZbior();
    if (zatwierdz) t.zatwierdz();
  };
  try {
    PartiaZmian partia(2);
    for (auto [numer, zatwierdz] : {std::pair{"FV/1", true}, {"FV/2", false}, {"FV/3", true}, {"FV/4", true}, {"FV/5", false}, {"FV/6", true}}) {
      dopisz(numer, zatwierdz);
      if (zatwierdz) partia.po();
    }
    throw std::runtime_error("przerwane");
  } catch (const std::runtime_error&) {
  }
  ZamknijWszystkieDane();
  OTWORZZBIOR("WPISY");
  EXPECT_EQ(kolumna("NUMER_DOK"), (std::vector<std::string>{"FV/1", "FV/3", "FV/4", "FV/6"}));
  ZamknijZbior();
}

TEST_P(Dane, FirmaStoiNaWierszuRokuIZnaLataFirmy) {
  for (int rok : {2023, 2024}) {
    Host().ustawOkres(rok, 1);
    OTWORZZBIOR("FIRMA");
    RECAPPEND();
    FieldPut("NAZWA", "Firma " + std::to_string(rok));
    RECUNLOCK();
    ZamknijZbior();
  }
  Host().ustawOkres(2023, 1);
  OTWORZZBIOR("FIRMA");
  EXPECT_EQ(AllTrim(FieldGet("NAZWA").tekst()), "Firma 2023");
  ZamknijZbior();
  EXPECT_EQ(LataFirmy().back(), 2024);
}

// A list longer than the pages it is fetched in (SQL storage reads an
// ordered list a page at a time around the position): walks both ways, jumps
// into the middle, filters and deletes see the order the whole table has
// (it writes several pages of rows one by one, so it takes a few seconds).
TEST_P(Dane, DlugaListaWKolejnychStronach) {
  auto oczekiwane = dlugaLista(300);
  OTWORZZBIOR("WPISY");
  std::vector<std::string> numery;
  for (auto& o : oczekiwane) numery.push_back(std::get<3>(o));

  OrdSetFocus(10);
  EXPECT_EQ(kolumna("NUMER_DOK"), numery);
  std::vector<std::string> wstecz;
  for (DbGoBottom(); !Bof(); DbSkip(-1)) wstecz.push_back(AllTrim(FieldGet("NUMER_DOK").tekst()));
  EXPECT_EQ(wstecz, std::vector<std::string>(numery.rbegin(), numery.rend()));

  DbGoTop();
  DbGoto(std::get<2>(oczekiwane[250]));
  DbSkip();
  EXPECT_EQ(AllTrim(FieldGet("NUMER_DOK").tekst()), numery[251]);
  DbSkip(-2);
  EXPECT_EQ(AllTrim(FieldGet("NUMER_DOK").tekst()), numery[249]);
  DbSkip(-200);
  EXPECT_EQ(AllTrim(FieldGet("NUMER_DOK").tekst()), numery[49]);

  // After a delete the walk goes on to the deleted record's neighbour, either way.
  for (int kier : {-1, 1}) {
    size_t i = kier < 0 ? 150 : 151;
    DbGoto(std::get<2>(oczekiwane[i]));
    ASSERT_TRUE(RECLOCK());
    USUNREKORD();
    RECUNLOCK();
    DbSkip(kier);
    EXPECT_EQ(AllTrim(FieldGet("NUMER_DOK").tekst()), numery[i + static_cast<size_t>(kier)]);
    oczekiwane.erase(oczekiwane.begin() + static_cast<long>(i));
    numery.erase(numery.begin() + static_cast<long>(i));
  }

  UstawFiltrSQL("DZIEN={1}", {Wartosc(5)});
  std::vector<std::string> piate;
  for (auto& o : oczekiwane)
    if (std::get<1>(o) == 5) piate.push_back(std::get<3>(o));
  EXPECT_EQ(kolumna("NUMER_DOK"), piate);
  ZamknijZbior();
}

// A seek in a long list stands on the first record of the key and the walk
// goes on from there either way, as far as the list's ends, with and
// without a filter; a key no record has ends the list, or (soft) stands on
// the next record.
TEST_P(Dane, SzukanieWDlugiejLiscieIPrzejscieOdZnalezionego) {
  const auto lista = dlugaLista(300);
  OTWORZZBIOR("WPISY");
  OrdSetFocus(10);
  auto numer = [] { return Eof() ? std::string("(koniec)") : AllTrim(FieldGet("NUMER_DOK").tekst()); };
  auto pierwszy = [&](auto warunek) -> long {
    for (size_t i = 0; i < lista.size(); ++i)
      if (warunek(lista[i])) return static_cast<long>(i);
    return -1;
  };
  struct Przypadek {
    int mies, dzien;
    bool miekko;
  };
  for (const auto& p : {Przypadek{6, 14, false}, Przypadek{1, 1, false}, Przypadek{12, 28, true}, Przypadek{7, 0, true}, Przypadek{6, 0, false}}) {
    SCOPED_TRACE(std::to_string(p.mies) + "/" + std::to_string(p.dzien));
    Wartosc klucz = p.dzien ? Wartosc::tablica({2024, p.mies, p.dzien}) : Wartosc::tablica({2024, p.mies});
    long i = pierwszy([&](const auto& w) { return std::get<0>(w) > p.mies || (std::get<0>(w) == p.mies && std::get<1>(w) >= p.dzien); });
    const bool jest = i >= 0 && std::get<0>(lista[size_t(i)]) == p.mies && (p.dzien == 0 || std::get<1>(lista[size_t(i)]) == p.dzien);
    EXPECT_EQ(DbSeek(klucz, p.miekko), jest);
    if ((!jest && !p.miekko) || i < 0) {
      EXPECT_TRUE(Eof());
      continue;
    }
    EXPECT_EQ(numer(), std::get<3>(lista[size_t(i)]));
    // Back over the window's start page by page, then forward past it.
    for (long krok : {-1L, -20L, -100L, 150L, 1L}) {
      DbSkip(krok);
      i = std::clamp(i + krok, 0L, static_cast<long>(lista.size()));
      EXPECT_EQ(numer(), i < static_cast<long>(lista.size()) ? std::get<3>(lista[size_t(i)]) : "(koniec)") << krok;
    }
  }
  // With a filter the seek passes over the records it hides.
  UstawFiltrSQL("DZIEN>{1}", {20});
  const long i = pierwszy([](const auto& w) { return std::get<0>(w) >= 6 && std::get<1>(w) > 20; });
  EXPECT_FALSE(DbSeek(Wartosc::tablica({2024, 6, 3}), true));
  EXPECT_EQ(numer(), std::get<3>(lista[size_t(i)]));
  DbSkip(-1);
  const long j = [&] {
    for (long k = i - 1; k >= 0; --k)
      if (std::get<1>(lista[size_t(k)]) > 20) return k;
    return -1L;
  }();
  EXPECT_EQ(numer(), std::get<3>(lista[size_t(j)]));
  ZamknijZbior();
}

// A query's rows come a page at a time, in its order either way, whether an
// index gives the order or not, with the fields it selects.
TEST_P(Dane, ZapytanieCzytaWynikStronamiWKazdymPorzadku) {
  auto lista = dlugaLista(300);
  struct Wiersz {
    int mies, dzien;
    long id;
    std::string numer;
  };
  std::vector<Wiersz> w;
  for (auto& [m, d, id, n] : lista) w.push_back({m, d, id, n});
  using Przed = std::function<bool(const Wiersz&, const Wiersz&)>;
  struct P {
    const char* q;
    std::vector<Wartosc> wartosci;
    std::function<bool(const Wiersz&)> jest;
    Przed przed;
  };
  auto kazdy = [](const Wiersz&) { return true; };
  for (const P& p : {P{"FROM WPISY WHERE ROK={1} ORDER BY MIES_KS, DZIEN", {2024}, kazdy,
                       [](auto& a, auto& b) { return std::tie(a.mies, a.dzien, a.id) < std::tie(b.mies, b.dzien, b.id); }},
                     P{"SELECT NUMER_DOK, DZIEN FROM WPISY WHERE ROK={1} AND MIES_KS={2} ORDER BY DZIEN", {2024, 5},
                       [](auto& a) { return a.mies == 5; }, [](auto& a, auto& b) { return std::tie(a.dzien, a.id) < std::tie(b.dzien, b.id); }},
                     P{"FROM WPISY WHERE ROK={1} ORDER BY MIES_KS DESC, DZIEN", {2024}, kazdy,
                       [](auto& a, auto& b) { return std::tie(b.mies, a.dzien, a.id) < std::tie(a.mies, b.dzien, b.id); }},
                     P{"FROM WPISY WHERE DZIEN>{1}", {20}, [](auto& a) { return a.dzien > 20; }, [](auto& a, auto& b) { return a.id < b.id; }}}) {
    SCOPED_TRACE(p.q);
    std::vector<Wiersz> oczekiwane;
    std::copy_if(w.begin(), w.end(), std::back_inserter(oczekiwane), p.jest);
    std::stable_sort(oczekiwane.begin(), oczekiwane.end(), p.przed);
    std::vector<std::string> numery, odczytane, wstecz;
    std::vector<long> id, idOdczytane;
    for (auto& o : oczekiwane) numery.push_back(o.numer), id.push_back(o.id);
    for (bool b = XQL(p.q, p.wartosci); b; b = XQLNEXT()) {
      odczytane.push_back(AllTrim(FieldGet("NUMER_DOK").tekst()));
      idOdczytane.push_back(XqlRecNo());
    }
    EXPECT_EQ(odczytane, numery);
    EXPECT_EQ(idOdczytane, id);
    EXPECT_EQ(RecCount(), static_cast<long>(numery.size()));
    for (DbGoBottom(); !Bof(); DbSkip(-1)) wstecz.push_back(AllTrim(FieldGet("NUMER_DOK").tekst()));
    EXPECT_EQ(wstecz, std::vector<std::string>(numery.rbegin(), numery.rend()));
    XQLCLOSE();
  }
  // Only the fields the query selects.
  ASSERT_TRUE(XQL("SELECT NUMER_DOK FROM WPISY WHERE ROK={1} ORDER BY DZIEN", {2024}));
  EXPECT_EQ(PolaObszaru(), std::vector<std::string>{"NUMER_DOK"});
  XQLCLOSE();
}

// A walk reads ahead only the fields it has asked for: one asked for the
// first time late in the walk still has each record's own value, and a
// record written meanwhile is read afresh.
TEST_P(Dane, PoleCzytaneDopieroWDalszejCzesciPrzejscia) {
  auto lista = dlugaLista(300);
  std::map<std::string, std::string> opisy;
  for (auto& [m, d, id, n] : lista) opisy[n] = "opis " + n.substr(1);
  auto sprawdz = [&](auto dalej) {
    int i = 0;
    for (bool b = !Eof(); b; b = dalej(), ++i) {
      std::string n = AllTrim(FieldGet("NUMER_DOK").tekst());
      if (i >= 200) {
        ASSERT_EQ(AllTrim(FieldGet("OPIS").tekst()), opisy[n]) << i;
      }
    }
    EXPECT_EQ(i, 300);
  };
  OTWORZZBIOR("WPISY");
  OrdSetFocus(10);
  DbGoTop();
  sprawdz([] {
    DbSkip();
    return !Eof();
  });
  // A record written by another area between the page's read and its turn.
  DbGoTop();
  for (int i = 0; i < 100; ++i) DbSkip();
  std::string numer = AllTrim(FieldGet("NUMER_DOK").tekst());
  DbSkip();
  long nastepny = RecNo();
  DbSkip(-1);
  int inny = OTWORZZBIOR("WPISY");
  DbGoto(nastepny);
  ASSERT_TRUE(RECLOCK());
  FieldPut("OPIS", "zmieniony");
  RECUNLOCK();
  ZamknijZbior(inny);
  EXPECT_EQ(AllTrim(FieldGet("NUMER_DOK").tekst()), numer);
  DbSkip();
  EXPECT_EQ(AllTrim(FieldGet("OPIS").tekst()), "zmieniony");
  ZamknijZbior();
  XQL("FROM WPISY WHERE ROK={1} ORDER BY MIES_KS, DZIEN", {2024});
  opisy[std::get<3>(*std::find_if(lista.begin(), lista.end(), [&](auto& x) { return std::get<2>(x) == nastepny; }))] = "zmieniony";
  sprawdz(XQLNEXT);
  XQLCLOSE();
}

// Documents posted one by one in a query's loop: each posting is its own
// transaction on the connection the query reads through.
TEST_P(Dane, KsiegowanieWPetliZapytania) {
  for (int i = 0; i < 60; ++i) wpis("WPISY", "Kowalski", ("FV " + std::to_string(i)).c_str(), Data(2024, 3, 5), 3, 5, "100.00");
  int n = 0;
  for (bool b = XQL("FROM WPISY WHERE ROK={1} ORDER BY MIES_KS, DZIEN", {2024}); b; b = XQLNEXT()) n += FunkcjeKsiegowe::moveRecord("WPISY", "DZIENNIK");
  XQLCLOSE();
  EXPECT_EQ(n, 60);
  OTWORZZBIOR("WPISY");
  EXPECT_EQ(kolumna("NUMER_DOK"), std::vector<std::string>{});
  ZamknijZbior();
  OTWORZZBIOR("DZIENNIK");
  EXPECT_EQ(kolumna("NUMER_DOK").size(), 60u);
  ZamknijZbior();
}

// Rows read ahead of the walk are not served once another process has changed them.
TEST_P(Dane, PrzejscieWidziZmianeInnegoProcesu) {
  kilkaWpisow();
  OTWORZZBIOR("WPISY");
  DbGoTop();
  EXPECT_EQ(AllTrim(FieldGet("NUMER_DOK").tekst()), "FV 1/03");
  EXPECT_EQ(wDziecku([&] {
              OTWORZZBIOR("WPISY");
              DbGoTop();
              DbSkip();
              if (!RECLOCK()) return 1;
              FieldPut("OPIS", "zmieniony");
              RECUNLOCK();
              return 0;
            }),
            0);
  DbSkip();
  EXPECT_EQ(AllTrim(FieldGet("OPIS").tekst()), "zmieniony");
  ZamknijZbior();
}

// An ordered list opened after another process changed a key, deleted a
// record, appended one or changed a field outside the keys shows the table as
// it is now, also when it opens from the keys kept before (DBF: the index
// file beside the table, which the next opening reads).
TEST_P(Dane, ListaWPorzadkuPoZmianachInnegoProcesu) {
  kilkaWpisow();
  auto lista = [&] {
    OTWORZZBIOR("WPISY");
    OrdSetFocus(10);
    auto w = kolumna("NUMER_DOK");
    DbGoBottom();
    w.push_back("koniec: " + AllTrim(FieldGet("NUMER_DOK").tekst()));
    ZamknijZbior();
    return w;
  };
  // In the child: stands locked on the document of that number.
  auto na = [](const char* numer) {
    OTWORZZBIOR("WPISY");
    for (DbGoTop(); !Eof(); DbSkip())
      if (AllTrim(FieldGet("NUMER_DOK").tekst()) == numer) return RECLOCK();
    return false;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(lista(), (V{"FV 3/02", "FV 2/03", "FV 4/03", "FV 1/03", "koniec: FV 1/03"}));
  struct Krok {
    const char* co;
    std::function<bool()> zmiana;
    V potem;
  };
  const std::vector<Krok> kroki = {
      {"klucz", [&] { return na("FV 3/02") && (FieldPut("MIES_KS", 4), RECUNLOCK(), true); },
       {"FV 2/03", "FV 4/03", "FV 1/03", "FV 3/02", "koniec: FV 3/02"}},
      {"usunięcie", [&] { return na("FV 4/03") && (USUNREKORD(), RECUNLOCK(), true); }, {"FV 2/03", "FV 1/03", "FV 3/02", "koniec: FV 3/02"}},
      {"dopisanie", [&] { return wpis("WPISY", "Nowak", "FV 5/01", Data(2024, 1, 9), 1, 9, "5.00") > 0; },
       {"FV 5/01", "FV 2/03", "FV 1/03", "FV 3/02", "koniec: FV 3/02"}},
      {"pole spoza klucza", [&] { return na("FV 1/03") && (FieldPut("OPIS", "inny"), RECUNLOCK(), true); },
       {"FV 5/01", "FV 2/03", "FV 1/03", "FV 3/02", "koniec: FV 3/02"}},
  };
  for (const auto& k : kroki) {
    EXPECT_EQ(wDziecku([&] { return k.zmiana() ? 0 : 1; }), 0) << k.co;
    EXPECT_EQ(lista(), k.potem) << k.co;
    ZamknijWszystkieDane();
    EXPECT_EQ(lista(), k.potem) << k.co << " (po ponownym otwarciu)";
  }
}

// Seeking in an order and a condition fixing an order's leading fields give
// the same records on every storage (DBF: through the order's index, a
// binary search and the range of its keys), before and after writes of this
// area and of another process.
TEST_P(Dane, SzukanieIFiltrSQLPoZapisach) {
  kilkaWpisow();
  OTWORZZBIOR("WPISY");
  auto numer = [] { return Eof() ? std::string("(koniec)") : AllTrim(FieldGet("NUMER_DOK").tekst()); };
  struct Szukanie {
    int porzadek;
    Wartosc klucz;
    bool miekko, jest;
    std::string potem;
  };
  auto szukaj = [&](const std::vector<Szukanie>& przypadki) {
    for (const auto& p : przypadki) {
      OrdSetFocus(p.porzadek);
      EXPECT_EQ(DbSeek(p.klucz, p.miekko), p.jest) << p.klucz.opis() << (p.miekko ? " miękko" : "");
      EXPECT_EQ(numer(), p.potem) << p.klucz.opis() << (p.miekko ? " miękko" : "");
    }
  };
  auto T = [](std::initializer_list<Wartosc> w) { return Wartosc(Tablica(w)); };
  szukaj({
      {10, T({2024, 3, 2}), false, true, "FV 2/03"},
      {10, T({2024, 3}), false, true, "FV 2/03"},
      {10, T({2024, 2, 20}), false, true, "FV 3/02"},
      {10, T({2024, 3, 3}), false, false, "(koniec)"},
      {10, T({2024, 3, 3}), true, false, "FV 1/03"},
      {10, T({2024, 3, 6}), true, false, "(koniec)"},
      {10, T({2024, L("3.5")}), false, false, "(koniec)"},
      {10, T({2024, L("2.5")}), true, false, "FV 2/03"},
      {10, T({2025}), true, false, "(koniec)"},
      {4, Wartosc(Data(2024, 3, 2)), false, true, "FV 2/03"},
      {4, Wartosc(Data(2024, 3, 1)), true, false, "FV 2/03"},
      {2, Wartosc("Kowalsk"), false, true, "FV 4/03"},
      {2, Wartosc("Kowalski"), false, true, "FV 1/03"},
      {2, Wartosc("Żół"), false, true, "FV 3/02"},
      {2, Wartosc("Nowak"), false, false, "(koniec)"},
      {2, Wartosc("Nowak"), true, false, "FV 2/03"},
      {2, Wartosc("Zz"), true, false, "FV 3/02"},
  });
  // A record the filter hides is passed over to the next of the same key.
  UstawFiltr("BRUTTO < 50");
  szukaj({{10, T({2024, 3, 2}), false, true, "FV 4/03"}, {10, T({2024, 3, 5}), false, false, "(koniec)"}});
  UstawFiltr("");

  // Own write to a key, then another process's key change, deletion and append.
  szukaj({{10, T({2024, 3, 5}), false, true, "FV 1/03"}});
  ASSERT_TRUE(RECLOCK());
  FieldPut("MIES_KS", 2);
  RECUNLOCK();
  szukaj({{10, T({2024, 2}), false, true, "FV 1/03"}, {10, T({2024, 3, 5}), true, false, "(koniec)"}});
  EXPECT_EQ(wDziecku([&] {
              OTWORZZBIOR("WPISY");
              OrdSetFocus(10);
              if (!DbSeek(Wartosc::tablica({2024, 2, 20})) || !RECLOCK()) return 1;
              FieldPut("DZIEN", 1);
              RECUNLOCK();
              if (!DbSeek(Wartosc::tablica({2024, 3, 2})) || !RECLOCK()) return 2;
              USUNREKORD();
              RECUNLOCK();
              return wpis("WPISY", "Nowak", "FV 5/03", Data(2024, 3, 9), 3, 9, "5.00") > 0 ? 0 : 3;
            }),
            0);
  szukaj({
      {10, T({2024, 2}), false, true, "FV 3/02"},
      {10, T({2024, 3, 2}), false, true, "FV 4/03"},
      {10, T({2024, 3, 3}), true, false, "FV 5/03"},
      {2, Wartosc("Now"), false, true, "FV 5/03"},
      {2, Wartosc("O'B"), false, false, "(koniec)"},
  });

  struct Filtr {
    const char* warunek;
    std::vector<Wartosc> wartosci;
    int porzadek;
    std::vector<std::string> numery;
  };
  const std::vector<Filtr> filtry = {
      {"ROK={1} AND MIES_KS={2}", {2024, 3}, 0, {"FV 4/03", "FV 5/03"}},
      {"ROK={1} AND MIES_KS={2}", {2024, 2}, 10, {"FV 3/02", "FV 1/03"}},
      {"MIES_KS={2} AND ROK={1}", {2024, 2}, 2, {"FV 1/03", "FV 3/02"}},
      {"ROK={1} AND MIES_KS={2} AND BRUTTO>{3}", {2024, 2, L("99.99")}, 10, {"FV 1/03"}},
      {"ROK={1} AND MIES_KS={2}", {2024, 7}, 10, {}},
      {"ROK={1} AND MIES_KS={2} AND DZIEN={3}", {2024, 3, 9}, 4, {"FV 5/03"}},
      {"ROK={1}", {2024}, 0, {"FV 1/03", "FV 3/02", "FV 4/03", "FV 5/03"}},
      {"NAZWA_SKR={1}", {"Kowalski"}, 10, {"FV 1/03"}},
      // Texts equal as a whole field, trailing blanks aside, whichever order is current.
      {"ROK={1} AND UID={2}", {2024, "FV 4/03/Kowalska"}, 0, {"FV 4/03"}},
      {"UID={2} AND ROK={1}", {2024, "FV 1/03/Kowalski"}, 10, {"FV 1/03"}},
      {"ROK={1} AND UID={2}", {2024, "FV 4/03/Kowalsk"}, 0, {}},
      {"ROK={1} AND UID={2}", {2023, "FV 4/03/Kowalska"}, 0, {}},
      {"NAZWA_SKR={1} AND NUMER_DOK={2}", {"Żółć 100%", "FV 3/02  "}, 10, {"FV 3/02"}},
      {"NAZWA_SKR={1}", {"Kowalsk"}, 2, {}},
      {"NAZWA_SKR={1}", {"Kowalski \t"}, 0, {"FV 1/03"}},
      {"NAZWA_SKR={1}", {std::string(31, 'K')}, 2, {}},
      {"NAZWA_SKR={1}", {""}, 2, {}},
      {"NAZWA_SKR={1}", {"Kowalski €"}, 2, {}},
      {"NAZWA_SKR={1} AND BRUTTO>{2}", {"Kowalska", L("50")}, 0, {}},
  };
  for (const auto& f : filtry) {
    OrdSetFocus(f.porzadek);
    UstawFiltrSQL(f.warunek, f.wartosci);
    EXPECT_EQ(kolumna("NUMER_DOK"), f.numery) << f.warunek << " " << f.porzadek;
    DbGoBottom();
    EXPECT_EQ(numer(), f.numery.empty() ? "(koniec)" : f.numery.back()) << f.warunek << " " << f.porzadek;
  }
  // The range is read again after a write moves a record into it.
  OrdSetFocus(10);
  UstawFiltrSQL("ROK={1} AND MIES_KS={2}", {2024, 2});
  DbGoTop();
  ASSERT_TRUE(RECLOCK());
  FieldPut("MIES_KS", 3);
  RECUNLOCK();
  EXPECT_EQ(kolumna("NUMER_DOK"), (std::vector<std::string>{"FV 1/03"}));
  UstawFiltrSQL("ROK={1} AND MIES_KS={2}", {2024, 3});
  EXPECT_EQ(kolumna("NUMER_DOK"), (std::vector<std::string>{"FV 3/02", "FV 4/03", "FV 5/03"}));
  ZamknijZbior();
}

// A list whose only record is deleted by another area stands on no record:
// the list read again ends at once, and going back to the record by its
// number finds the end too, whichever way the list is read (an order's index
// range fixed by the filter, that range in record order, pages of an order,
// a filter expression read record by record).
TEST_P(Dane, ListaOproznionaGdzieIndziejNieStoiNaRekordzie) {
  kilkaWpisow();
  struct Przypadek {
    const char* warunek;
    const char* wyrazenie;
    int porzadek;
  };
  const Przypadek przypadki[] = {
      {"ROK={1} AND MIES_KS={2}", "", 10},
      {"ROK={1} AND MIES_KS={2}", "", 0},
      {"", "MIES_KS == 5", 10},
      {"", "MIES_KS == 5", 0},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.warunek) + p.wyrazenie + " " + std::to_string(p.porzadek));
    const long r = wpis("WPISY", "Nowak", "FV 1/05", Data(2024, 5, 3), 5, 3, "1.00");
    OTWORZZBIOR("WPISY");
    const int lista = WybranyObszar();
    OrdSetFocus(p.porzadek);
    if (*p.warunek) UstawFiltrSQL(p.warunek, {2024, 5});
    else UstawFiltr(p.wyrazenie);
    DbGoTop();
    ASSERT_EQ(RecNo(), r);
    OTWORZZBIOR("WPISY");
    DbGoto(r);
    ASSERT_TRUE(RECLOCK());
    USUNREKORD();
    RECUNLOCK();
    ZamknijZbior();
    WybierzObszar(lista);
    // Standing on it still, the list read again lets it go.
    if (*p.warunek) UstawFiltrSQL(p.warunek, {2024, 5});
    else UstawFiltr(p.wyrazenie);
    DbSkip(0);
    EXPECT_TRUE(Eof());
    DbGoTop();
    EXPECT_TRUE(Eof());
    DbGoto(r);
    EXPECT_TRUE(Eof());
    EXPECT_EQ(RecNo(), 0);
    DbSkip(0);
    EXPECT_TRUE(Eof());
    ZamknijZbior();
  }
}

// A bound number finer than its field is compared as it is, never rounded to
// the field's places: 2.5 is no month, and 99.985 lies below 99.99.
TEST_P(Dane, WartoscDrobniejszaNizPoleNieJestZaokraglana) {
  kilkaWpisow();
  struct Przypadek {
    const char* warunek;
    std::vector<Wartosc> wartosci;
    std::vector<std::string> numery;
  };
  const std::vector<std::string> wszystkie = {"FV 1/03", "FV 2/03", "FV 3/02", "FV 4/03"};
  const std::vector<std::string> marcowe = {"FV 1/03", "FV 2/03", "FV 4/03"};
  const std::vector<Przypadek> przypadki = {
      {"MIES_KS={1}", {L("2.5")}, {}},
      {"ROK={1} AND MIES_KS={2}", {2024, L("2.5")}, {}},
      {"MIES_KS<>{1}", {L("2.5")}, wszystkie},
      {"MIES_KS<{1}", {L("2.5")}, {"FV 3/02"}},
      {"MIES_KS<={1}", {L("2.5")}, {"FV 3/02"}},
      {"MIES_KS>{1}", {L("2.5")}, marcowe},
      {"MIES_KS>={1}", {L("2.5")}, marcowe},
      {"{1}<MIES_KS", {L("2.5")}, marcowe},
      {"{1}>=MIES_KS", {L("2.5")}, {"FV 3/02"}},
      {"MIES_KS>{1}", {L("-0.5")}, wszystkie},
      {"MIES_KS IN ({1})", {L("2.5")}, {}},
      {"MIES_KS IN ({1}, {2})", {L("2.5"), 2}, {"FV 3/02"}},
      {"MIES_KS NOT IN ({1})", {L("2.5")}, wszystkie},
      {"MIES_KS BETWEEN {1} AND {2}", {L("1.5"), L("2.5")}, {"FV 3/02"}},
      {"MIES_KS NOT BETWEEN {1} AND {2}", {L("2.5"), L("3.5")}, {"FV 3/02"}},
      {"BRUTTO={1}", {L("100.004")}, {}},
      {"BRUTTO>{1}", {L("99.985")}, {"FV 1/03", "FV 2/03", "FV 3/02"}},
      {"MIES_KS={1}", {L("3.00")}, marcowe},
  };
  OTWORZZBIOR("WPISY");
  for (const auto& p : przypadki) {
    UstawFiltrSQL(p.warunek, p.wartosci);
    EXPECT_EQ(kolumna("NUMER_DOK"), p.numery) << p.warunek << " " << p.wartosci[0].opis();
  }
  ZamknijZbior();
  for (const auto& p : przypadki) {
    std::vector<std::string> w;
    for (bool b = XQL(std::string("FROM WPISY WHERE ") + p.warunek + " ORDER BY [ID]", p.wartosci); b; b = XQLNEXT())
      w.push_back(AllTrim(FieldGet("NUMER_DOK").tekst()));
    XQLCLOSE();
    EXPECT_EQ(w, p.numery) << "XQL " << p.warunek << " " << p.wartosci[0].opis();
  }
}

// A query fixing the leading fields of one of the table's orders by equality
// gives the rows the condition selects, in the query's order, whatever the
// values (a month no entry has, a number finer than its field, one month
// with another condition, ties of the order broken by ID).
TEST_P(Dane, ZapytanieORownychPolachPorzadku) {
  kilkaWpisow();
  wpis("WPISY", "Nowak", "FV 5/03", Data(2024, 3, 2), 3, 2, "1.00");
  struct Przypadek {
    const char* zapytanie;
    std::vector<Wartosc> wartosci;
    std::vector<std::string> numery;
  };
  const std::vector<Przypadek> przypadki = {
      {"FROM WPISY WHERE ROK={1} AND MIES_KS={2} ORDER BY [DZIEN], [ID]", {2024, 3}, {"FV 2/03", "FV 4/03", "FV 5/03", "FV 1/03"}},
      {"FROM WPISY WHERE MIES_KS={2} AND ROK={1} ORDER BY [DZIEN] DESC", {2024, 3}, {"FV 1/03", "FV 2/03", "FV 4/03", "FV 5/03"}},
      {"FROM WPISY WHERE ROK={1} AND MIES_KS={2}", {2024, 3}, {"FV 1/03", "FV 2/03", "FV 4/03", "FV 5/03"}},
      {"FROM WPISY WHERE ROK={1} AND MIES_KS={2} AND DZIEN={3} ORDER BY [NAZWA_SKR]", {2024, 3, 2}, {"FV 4/03", "FV 5/03", "FV 2/03"}},
      {"FROM WPISY WHERE ROK={1} AND MIES_KS={2} AND BRUTTO>{3} ORDER BY [DZIEN], [ID]", {2024, 3, L("50")}, {"FV 2/03", "FV 1/03"}},
      {"FROM WPISY WHERE ROK={1} AND MIES_KS={2}", {2024, 7}, {}},
      {"FROM WPISY WHERE ROK={1} AND MIES_KS={2}", {2024, L("3.5")}, {}},
      {"FROM WPISY WHERE ROK={1} AND MIES_KS={2} ORDER BY [DZIEN], [ID]", {2024, L("3.00")}, {"FV 2/03", "FV 4/03", "FV 5/03", "FV 1/03"}},
      {"FROM WPISY WHERE ROK={1} AND UID={2}", {2024, "FV 5/03/Nowak"}, {"FV 5/03"}},
      {"FROM WPISY WHERE ROK={1} AND UID={2}", {2024, "FV 5/03/Nowa"}, {}},
      {"FROM WPISY WHERE NAZWA_SKR={1} ORDER BY [NUMER_DOK]", {"Kowalski  "}, {"FV 1/03"}},
      {"FROM WPISY WHERE NAZWA_SKR={1} AND NUMER_DOK={2}", {"Kowalsk", "FV 1/03"}, {}},
      {"FROM WPISY WHERE NAZWA_SKR={1} AND NUMER_DOK={2}", {"Żółć 100%", "FV 3/02"}, {"FV 3/02"}},
  };
  for (const auto& p : przypadki) {
    std::vector<std::string> w;
    for (bool b = XQL(p.zapytanie, p.wartosci); b; b = XQLNEXT()) w.push_back(AllTrim(FieldGet("NUMER_DOK").tekst()));
    XQLCLOSE();
    EXPECT_EQ(w, p.numery) << p.zapytanie;
  }
  // A row's fields read as the table's.
  ASSERT_TRUE(XQL("FROM WPISY WHERE ROK={1} AND MIES_KS={2} ORDER BY [DZIEN], [ID]", 2024, 3));
  XQLNEXT();
  EXPECT_EQ(AllTrim(FieldGet("NAZWA_SKR").tekst()), "Kowalska");
  EXPECT_EQ(FieldGet("BRUTTO").liczba().tekst(), "10.01");
  EXPECT_EQ(FieldGet("DATA").data(), Data(2024, 3, 2));
  XQLCLOSE();
}

// Another company kept by an older program, read while a guard names it:
// a field it lacks reads as blank, a table it lacks as empty, nothing can be
// written, and none of its files changes; opened as usual afterwards it gets
// the missing field as any company does.
TEST_P(Dane, FirmaCzytanaBezZmian) {
  const fs::path inna = f_ / "inna";
  std::optional<BazaTestowaPostgreSQL> pgInnej;
  UtworzDaneFirmy(inna, GetParam(), 2024, PolaczenieTestowe(GetParam(), pgInnej));
  ZamknijWszystkieDane();
  auto polacz = [&] { return pgInnej ? OtworzPostgreSQL(pgInnej->polaczenie()) : OtworzSQLiteDoWgladu(inna / "firma.db"); };
  if (sql()) {
    auto db = pgInnej ? polacz() : OtworzSQLite(inna / "firma.db");
    db->wykonaj("DROP INDEX KLIENT_2");
    db->wykonaj("ALTER TABLE KLIENT DROP COLUMN NIP");
    db->wykonaj("INSERT INTO KLIENT (NAZWA_SKR) VALUES ('Stary')");
    db->wykonaj("DROP TABLE ZAPLATK");
    // An older program kept no digest of the catalog its tables were made from.
    db->wykonaj("DROP TABLE STRUKTURA");
  } else {
    fs::remove(inna / "KLIENT.dbf");
    PlikDBF::utworz(inna / "KLIENT.dbf", {{"NAZWA_SKR", 'C', 30, 0}})->dopisz({Wartosc("Stary")});
    fs::remove(inna / "2024" / "ZAPLATK.dbf");
  }
  // Each file's bytes, and the database's structure as any connection
  // sees it (a change may sit in the write-ahead file, which SQLite keeps
  // beside an open database together with its shared memory).
  auto pliki = [&] {
    std::map<std::string, std::string> w;
    for (const auto& e : fs::recursive_directory_iterator(inna)) {
      const std::string n = e.path().filename().string();
      if (!e.is_regular_file() || n.ends_with("-wal") || n.ends_with("-shm")) continue;
      std::ifstream f(e.path(), std::ios::binary);
      w[fs::relative(e.path(), inna).string()] = std::string(std::istreambuf_iterator<char>(f), {});
    }
    if (sql()) {
      auto db = polacz();
      auto r = db->zapytanie(pgInnej ? "SELECT table_name || '.' || column_name, data_type FROM information_schema.columns "
                                       "WHERE table_schema = current_schema() ORDER BY 1"
                                     : "SELECT name, sql FROM sqlite_master ORDER BY name");
      while (r->nastepny()) w["schemat " + r->kolumna(0).tekstLub("")] = r->kolumna(1).tekstLub("");
      w["KLIENT"] = db->skalar("SELECT COUNT(*) FROM KLIENT").opis();
    }
    return w;
  };
  const auto przed = pliki();
  {
    OdczytBezZmian bezZmian(inna);
    KontekstZbioru k;
    OTWORZZBIOR((inna / "KLIENT").string());
    EXPECT_EQ(AllTrim(FieldGet("NAZWA_SKR").tekst()), "Stary");
    EXPECT_EQ(AllTrim(FieldGet("NIP").tekst()), "");
    try {
      RECLOCK();
      ADD_FAILURE() << "zapis przyjęty";
    } catch (const BladUzytkownika& e) {
      EXPECT_EQ(std::string(e.what()), OdmowaZapisuFirmy(inna));
    }
    ZamknijZbior();
    OTWORZZBIOR((inna / "2024" / "ZAPLATK").string());
    EXPECT_EQ(RecCount(), 0);
    ZamknijZbior();
  }
  // The names of the files (or tables) that differ.
  std::vector<std::string> zmienione;
  const auto po = pliki();
  for (const auto& [n, t] : po)
    if (!przed.count(n) || przed.at(n) != t) zmienione.push_back(n);
  for (const auto& [n, t] : przed)
    if (!po.count(n)) zmienione.push_back(n);
  EXPECT_EQ(zmienione, std::vector<std::string>{});
  // The guard gone, the company is opened to work in.
  OTWORZZBIOR((inna / "KLIENT").string());
  EXPECT_TRUE(PoleIstnieje("NIP"));
  EXPECT_TRUE(RECLOCK());
  RECUNLOCK();
  ZamknijZbior();
}

// The entry tables' key kept only by SQL storages (UID, checked across the
// years): a company made before it gets it when opened, and SQLite answers
// the UID check from it. A DBF company gets no index file for it.
TEST_P(Dane, KluczeMagazynowSQLDochodzaPrzyOtwarciuFirmy) {
  wpis("DZIENNIK", "Kowalski", "FV 1/03", Data(2024, 3, 5), 3, 5, "100.00");
  const std::vector<std::string> klucze = {"DZIENNIK_UID", "WPISY_UID"};
  ZamknijWszystkieDane();
  auto polacz = [&] { return pg_ ? OtworzPostgreSQL(pg_->polaczenie()) : OtworzSQLite(f_ / "firma" / "firma.db"); };
  auto kluczeWBazie = [&] {
    auto db = polacz();
    auto r = db->zapytanie(pg_ ? "SELECT upper(indexname), indexdef FROM pg_indexes WHERE schemaname = current_schema() "
                                 "AND upper(indexname) IN ('DZIENNIK_UID', 'WPISY_UID') ORDER BY 1"
                               : "SELECT name, sql FROM sqlite_master WHERE name IN ('DZIENNIK_UID', 'WPISY_UID') ORDER BY 1");
    std::vector<std::string> w;
    while (r->nastepny()) {
      const std::string def = r->kolumna(1).tekst();
      w.push_back(r->kolumna(0).tekst() + def.substr(def.rfind(" (")));
    }
    return w;
  };
  if (sql()) {
    const std::string uid = pg_ ? " (uid)" : " (UID)";
    const std::vector<std::string> oczekiwane = {"DZIENNIK_UID" + uid, "WPISY_UID" + uid};
    EXPECT_EQ(kluczeWBazie(), oczekiwane);
    {
      // A company made before the key also lacks the digest of today's catalog.
      auto db = polacz();
      for (const auto& k : klucze) db->wykonaj("DROP INDEX " + k);
      db->wykonaj("DROP TABLE STRUKTURA");
    }
    EXPECT_EQ(kluczeWBazie(), std::vector<std::string>{});
    OTWORZZBIOR("WPISY");
    ZamknijZbior();
    EXPECT_EQ(kluczeWBazie(), oczekiwane);
    if (!pg_) {
      auto db = polacz();
      auto r = db->zapytanie("EXPLAIN QUERY PLAN SELECT COUNT(*) FROM DZIENNIK WHERE UID = ?1", {Wartosc("FV 1/03/Kowalski")});
      ASSERT_TRUE(r->nastepny());
      EXPECT_EQ(r->kolumna(3).tekst(), "SEARCH DZIENNIK USING COVERING INDEX DZIENNIK_UID (UID=?)");
    }
    return;
  }
  {
    KontekstZbioru k;
    ASSERT_TRUE(XQL("SELECT COUNT(*) FROM DZIENNIK WHERE UID={1}", {Wartosc("FV 1/03/Kowalski")}));
    EXPECT_EQ(FieldGet("LICZBA").calkowitaLub(0), 1);
    XQLCLOSE();
  }
  for (const auto& e : fs::directory_iterator(f_ / "firma" / "2024")) {
    const std::string n = e.path().filename().string();
    EXPECT_FALSE(n.ends_with(".UID.idx")) << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Magazyny, Dane, ::testing::Values(RodzajDanych::SQL, RodzajDanych::DBF, RodzajDanych::PostgreSQL),
                         [](const auto& i) { return NazwaMagazynu(i.param); });

// ---- faults of DBF files

class PlikiDBF : public ::testing::Test {
 protected:
  void SetUp() override {
    Host().ustawKatalogKorzenia(f_ / "firma");
    Host().ustawOkres(2024, 3);
    UtworzDaneFirmy(f_ / "firma", RodzajDanych::DBF, 2024);
    ZamknijWszystkieDane();
  }
  void TearDown() override { ZamknijWszystkieDane(); }
  FolderTymczasowy f_;
};

TEST_F(PlikiDBF, UszkodzonyLubBrakujacyPlikNazywaTabele) {
  fs::path wpisy = f_ / "firma" / "2024" / "WPISY.dbf";
  fs::resize_file(wpisy, 20);
  try {
    OTWORZZBIOR("WPISY");
    FAIL();
  } catch (const BladWykonania& e) {
    EXPECT_NE(std::string(e.what()).find("WPISY"), std::string::npos) << e.what();
  }
  // Other tables are untouched.
  OTWORZZBIOR("ZAMOWD");
  EXPECT_TRUE(Eof());
  ZamknijZbior();
  fs::remove(f_ / "firma" / "2024" / "KONTA.dbf");
  ZamknijWszystkieDane();
  Host().ustawOkres(2025, 1);
  try {
    OTWORZZBIOR(((f_ / "firma" / "2023" / "KONTA").string()));
    FAIL();
  } catch (const BladWykonania& e) {
    EXPECT_NE(std::string(e.what()).find("Nie ma tabeli KONTA roku 2023"), std::string::npos) << e.what();
  }
}

// A record of WPISY as the fixture's company holds them.
long dopiszWpis(const char* numer, const char* brutto) {
  KontekstZbioru k;
  OTWORZZBIOR("WPISY");
  EXPECT_TRUE(RECAPPEND());
  FieldPut("NUMER_DOK", numer);
  FieldPut("BRUTTO", Liczba::z(brutto));
  RECUNLOCK();
  long r = RecNo();
  ZamknijZbior();
  return r;
}

TEST_F(PlikiDBF, DziennikZywejTransakcjiNieruszanyAMartwejWycofany) {
  fs::path k = f_ / "firma";
  auto inne = transakcjaWDziecku([] { dopiszWpis("FV/Z", "1.00"); });
  EXPECT_EQ(dziennikiTransakcji(k), 1);
  // Another process opening the company leaves the live transaction alone.
  OtworzDaneFirmy(k);
  EXPECT_EQ(dziennikiTransakcji(k), 1);
  EXPECT_EQ(ileDokumentow("WPISY", "FV/Z"), 1);
  inne.zakoncz();
  // A transaction begun here rolls back the dead one's journal first.
  {
    TransakcjaDanych t;
    EXPECT_EQ(ileDokumentow("WPISY", "FV/Z"), 0);
    t.zatwierdz();
  }
  EXPECT_EQ(dziennikiTransakcji(k), 0);
  EXPECT_EQ(PlikDBF::otworz(k / "2024" / "WPISY.dbf")->liczbaRekordow(), 0u);
}

// A process killed in a transaction shorter than the one it committed
// before, in the same journal: only the open transaction is undone, the
// committed changes stay.
TEST_F(PlikiDBF, ZabityWKrotszejTransakcjiNieCofaPoprzedniej) {
  fs::path k = f_ / "firma";
  long a = dopiszWpis("FV/A", "1.00");
  long b = dopiszWpis("FV/B", "2.00");
  long c = dopiszWpis("FV/C", "3.00");
  ZamknijWszystkieDane();
  auto zmien = [](long r, const char* kwota) {
    KontekstZbioru kz;
    OTWORZZBIOR("WPISY");
    DbGoto(r);
    EXPECT_TRUE(RECLOCK());
    FieldPut("BRUTTO", Liczba::z(kwota));
    RECUNLOCK();
    ZamknijZbior();
  };
  StanowiskoWProcesie inne(
      [&](const StanowiskoWProcesie::Zatrzymaj& zatrzymaj) {
        {
          TransakcjaDanych t;
          for (long r : {a, b, c}) zmien(r, "7.00");
          t.zatwierdz();
        }
        TransakcjaDanych t;
        zmien(a, "8.00");
        zatrzymaj('x');
      },
      true);
  ASSERT_EQ(inne.znak(), 'x');
  inne.zakoncz();
  OtworzDaneFirmy(k);
  EXPECT_EQ(dziennikiTransakcji(k), 0);
  EXPECT_EQ(numeryIKwoty(), (std::vector<std::string>{"FV/A 7.00", "FV/B 7.00", "FV/C 7.00"}));
}

TEST_F(PlikiDBF, PonowneWycofanieTegoSamegoDziennikaNieSzkodzi) {
  fs::path k = f_ / "firma";
  long a = dopiszWpis("FV/A", "1.00");
  long b = dopiszWpis("FV/B", "2.00");
  dopiszWpis("FV/C", "3.00");
  ZamknijWszystkieDane();
  transakcjaWDziecku([&] {
    OTWORZZBIOR("WPISY");
    DbGoto(a);
    EXPECT_TRUE(RECLOCK());
    FieldPut("BRUTTO", Liczba::z("5.00"));
    RECUNLOCK();
    DbGoto(b);
    USUNREKORD();
    ZamknijZbior();
    dopiszWpis("FV/D", "4.00");
  }).zakoncz();
  fs::path dziennik;
  for (auto& e : fs::directory_iterator(k))
    if (e.path().extension() == ".jnl") dziennik = e.path();
  ASSERT_FALSE(dziennik.empty());
  fs::copy_file(dziennik, f_ / "kopia.jnl");
  auto sprawdz = [&] {
    ZamknijWszystkieDane();
    OtworzDaneFirmy(k);
    EXPECT_EQ(dziennikiTransakcji(k), 0);
    EXPECT_EQ(numeryIKwoty(), (std::vector<std::string>{"FV/A 1.00", "FV/B 2.00", "FV/C 3.00"}));
    EXPECT_EQ(PlikDBF::otworz(k / "2024" / "WPISY.dbf")->liczbaRekordow(), 3u);
  };
  sprawdz();
  // A crash during the rollback leaves the journal behind: it is applied again.
  fs::copy_file(f_ / "kopia.jnl", dziennik);
  sprawdz();
}

TEST_F(PlikiDBF, NumerZajetyPrzezInnyProcesNieJestCofany) {
  fs::path k = f_ / "firma", wpisy = k / "2024" / "WPISY.dbf";
  transakcjaWDziecku([] { dopiszWpis("FV/M", "1.00"); }).zakoncz();
  fs::path dziennik;
  for (auto& e : fs::directory_iterator(k))
    if (e.path().extension() == ".jnl") dziennik = e.path();
  ASSERT_FALSE(dziennik.empty());
  ASSERT_NE(PlikDBF::otworz(wpisy)->znacznikDopisywania(), 0u);
  // As if the appender died right after journaling the count, before its
  // record: the journal is left, and another process has since appended
  // under the same number (taking off the mark, whose journal it did not find).
  std::string zapis;
  {
    std::ifstream j(dziennik, std::ios::binary);
    zapis.assign(std::istreambuf_iterator<char>(j), {});
  }
  fs::remove(dziennik);
  PlikDBF::otworz(wpisy)->zap();
  EXPECT_EQ(dopiszWpis("FV/B", "2.00"), 1);
  EXPECT_EQ(PlikDBF::otworz(wpisy)->znacznikDopisywania(), 0u);
  std::ofstream(dziennik, std::ios::binary) << zapis;
  ZamknijWszystkieDane();
  OtworzDaneFirmy(k);
  EXPECT_EQ(dziennikiTransakcji(k), 0);
  EXPECT_EQ(ileDokumentow("WPISY", "FV/B"), 1);
}

// Killed after several appends (and changes) in one transaction while
// another process has the company open: that process's next append rolls
// the dead transaction back first and takes the number after the records
// that were there before it.
TEST_F(PlikiDBF, KolejnyDopisujacyCofaDopisaniaPrzerwanejTransakcji) {
  fs::path k = f_ / "firma", wpisy = k / "2024" / "WPISY.dbf";
  long a = dopiszWpis("FV/1", "1.00");
  ZamknijWszystkieDane();
  auto inne = transakcjaWDziecku([&] {
    for (const char* n : {"FV/T1", "FV/T2", "FV/T3"}) dopiszWpis(n, "2.00");
    KontekstZbioru kz;
    OTWORZZBIOR("WPISY");
    for (long r : {a, a + 2}) {
      DbGoto(r);
      EXPECT_TRUE(RECLOCK());
      FieldPut("BRUTTO", Liczba::z("9.00"));
      RECUNLOCK();
    }
    ZamknijZbior();
  });
  OtworzDaneFirmy(k);
  EXPECT_EQ(ileDokumentow("WPISY", "FV/T3"), 1);
  inne.zakoncz();
  EXPECT_EQ(dopiszWpis("FV/2", "3.00"), a + 1);
  EXPECT_EQ(dziennikiTransakcji(k), 0);
  OTWORZZBIOR("WPISY");
  std::vector<std::string> w;
  for (DbGoTop(); !Eof(); DbSkip()) w.push_back(AllTrim(FieldGet("NUMER_DOK").tekst()) + " " + FieldGet("BRUTTO").liczba().tekst());
  ZamknijZbior();
  EXPECT_EQ(w, (std::vector<std::string>{"FV/1 1.00", "FV/2 3.00"}));
  auto f = PlikDBF::otworz(wpisy);
  EXPECT_EQ(f->liczbaRekordow(), 2u);
  EXPECT_EQ(f->znacznikDopisywania(), 0u);
}

// The keys kept beside a table belong to the file they were made from: a
// table put back from an older copy and appended to up to the same count
// under the same stamp is not read through them. (A table this large keeps
// its keys in a file; a small one only in memory.)
TEST_F(PlikiDBF, KluczeStarszejKopiiTabeliNieSaBrane) {
  auto dopisz = [](const std::string& numer, int mies) {
    OTWORZZBIOR("WPISY");
    EXPECT_TRUE(RECAPPEND());
    FieldPut("NUMER_DOK", numer);
    FieldPut("MIES_KS", mies);
    RECUNLOCK();
    ZamknijZbior();
  };
  // The first and the last of order 10.
  auto krance = [] {
    OTWORZZBIOR("WPISY");
    OrdSetFocus(10);
    DbGoTop();
    std::string a = AllTrim(FieldGet("NUMER_DOK").tekst());
    DbGoBottom();
    std::string b = AllTrim(FieldGet("NUMER_DOK").tekst());
    ZamknijZbior();
    return a + " " + b;
  };
  const fs::path rok = f_ / "firma" / "2024", wpisy = rok / "WPISY.dbf", kopia = f_ / "WPISY.kopia";
  {
    // Straight into the file: the layer's appends are not what is tested here.
    auto p = PlikDBF::otworz(wpisy);
    std::vector<Wartosc> w(p->pola().size());
    w[size_t(p->indeksPola("ROK"))] = Wartosc(2024);
    w[size_t(p->indeksPola("MIES_KS"))] = Wartosc(6);
    for (int i = 0; i < 5000; ++i) {
      w[size_t(p->indeksPola("NUMER_DOK"))] = Wartosc("N" + std::to_string(i));
      p->dopisz(w, p->indeksPola("ID"));
    }
  }
  dopisz("A", 5);
  ZamknijWszystkieDane();
  fs::copy_file(wpisy, kopia);
  dopisz("B", 3);
  EXPECT_EQ(krance(), "B N4999");
  EXPECT_TRUE(fs::exists(rok / "WPISY.dbf.ROK+MIES_KS+DZIEN+ID.idx"));
  ZamknijWszystkieDane();
  fs::copy_file(kopia, wpisy, fs::copy_options::overwrite_existing);
  dopisz("C", 7);
  EXPECT_EQ(krance(), "A C");
}

// A closed SQLite company of 2024 (period March) and its file open beside
// the data layer, to write rows as another program would.
static std::unique_ptr<PolaczenieSQL> firmaSQLite(const fs::path& f) {
  Host().ustawKatalogKorzenia(f / "firma");
  Host().ustawOkres(2024, 3);
  UtworzDaneFirmy(f / "firma", RodzajDanych::SQL, 2024);
  ZamknijWszystkieDane();
  return OtworzSQLite(f / "firma" / "firma.db");
}

// A row read ahead keeps the engine's values and makes a field of one only
// when the walk asks for it: each kind of stored value (an integer of the
// amount's scale, a binary fraction another program wrote, a text with
// Polish letters, an empty text, a date) reads as the record read on its
// own, in the table's order and in an order read a page at a time.
TEST(DaneSQL, WierszCzytanyNaprzodJakCzytanyOsobno) {
  FolderTymczasowy f;
  {
    auto db = firmaSQLite(f.sciezka());
    for (int i = 1; i <= 30; ++i)
      db->wykonaj("INSERT INTO WPISY (ROK, MIES_KS, DZIEN, NUMER_DOK, OPIS, BRUTTO, DATA) VALUES (2024, 3, ?1, ?2, ?3, ?4, '20240305')",
                  {Wartosc(31 - i), Wartosc("N" + std::to_string(i)), Wartosc(i % 3 ? "Żółć " + std::to_string(i) : std::string()),
                   Wartosc(static_cast<long long>(i) * 101)});
    db->wykonaj("UPDATE WPISY SET BRUTTO=12.5 WHERE NUMER_DOK='N7'");
  }
  // NUMER_DOK|OPIS|BRUTTO|DATA|DZIEN
  auto wiersz = [] {
    return AllTrim(FieldGet("NUMER_DOK").tekst()) + "|" + AllTrim(FieldGet("OPIS").tekst()) + "|" + FieldGet("BRUTTO").liczba().tekst() + "|" +
           FieldGet("DATA").data().dtos() + "|" + std::to_string(FieldGet("DZIEN").calkowitaLub(-1));
  };
  for (int porzadek : {0, 10}) {
    SCOPED_TRACE(porzadek);
    OTWORZZBIOR("WPISY");
    OrdSetFocus(porzadek);
    std::vector<std::pair<long, std::string>> przejscie;
    for (DbGoTop(); !Eof(); DbSkip()) przejscie.push_back({RecNo(), wiersz()});
    ASSERT_EQ(przejscie.size(), 30u);
    for (auto& [rec, w] : przejscie) {
      DbGoto(rec);
      EXPECT_EQ(wiersz(), w);
    }
    auto jest = [&](const std::string& w) { return std::any_of(przejscie.begin(), przejscie.end(), [&](auto& x) { return x.second == w; }); };
    EXPECT_TRUE(jest("N7|Żółć 7|12.50|20240305|24"));
    EXPECT_TRUE(jest("N9||9.09|20240305|22"));
    if (porzadek == 10) {
      EXPECT_EQ(przejscie.front().second, "N30||30.30|20240305|1");
    }
    ZamknijZbior();
  }
  ZamknijWszystkieDane();
}

TEST(DaneSQL, BrakujacePolaDodawaneGdyFirmaJestOtwierana) {
  FolderTymczasowy f;
  {
    auto db = firmaSQLite(f.sciezka());
    db->wykonaj("DROP INDEX KLIENT_2");
    db->wykonaj("ALTER TABLE KLIENT DROP COLUMN NIP");
    // An older program kept no digest of the catalog its tables were made from.
    db->wykonaj("DROP TABLE STRUKTURA");
    db->wykonaj("INSERT INTO KLIENT (NAZWA_SKR) VALUES ('Stary')");
  }
  OTWORZZBIOR("KLIENT");
  EXPECT_EQ(AllTrim(FieldGet("NAZWA_SKR").tekst()), "Stary");
  EXPECT_EQ(AllTrim(FieldGet("NIP").tekst()), "");
  ZamknijWszystkieDane();
}

// Another workstation holds the database whole: opening the company waits
// for it as long as the program option says a lock waits, also beyond the
// 5 s that were its own limit, and then refuses saying why. About 6 s: the
// wait shown is the one past those 5 s.
TEST(DaneSQL, OtwarcieCzekaNaBazeTakDlugoJakNaBlokade) {
  FolderTymczasowy f;
  Host().ustawKatalogProgramu(f.sciezka());
  auto inna = firmaSQLite(f.sciezka());
  UstawOpcjeCzasuOczekiwania("5.5");
  inna->wykonaj("PRAGMA locking_mode=EXCLUSIVE");
  inna->wykonaj("BEGIN EXCLUSIVE");
  const auto od = std::chrono::steady_clock::now();
  try {
    OtworzDaneFirmy(f / "firma");
    ADD_FAILURE() << "otwarto bazę zajętą przez inne stanowisko";
  } catch (const BladWykonania& e) {
    EXPECT_EQ(std::string(e.what()), "Nie można otworzyć bazy danych " + (f / "firma" / "firma.db").string() +
                                         ": baza danych jest zajęta przez inne stanowisko; spróbuj ponownie za chwilę.");
  }
  const auto czekano = std::chrono::steady_clock::now() - od;
  EXPECT_GE(czekano, std::chrono::milliseconds(5500));
  inna->wykonaj("COMMIT");
  inna.reset();
  EXPECT_NO_THROW(OtworzDaneFirmy(f / "firma"));
  Host().ustawZmienna("Opcje", Wartosc());
  ZamknijWszystkieDane();
}

// SQLite's own file layer on a full disk: the shared memory of the journal
// cannot grow, and the system says why (as it does on a disk with no room).
class PelnyDyskSQLite {
 public:
  PelnyDyskSQLite() : zwykly_(sqlite3_vfs_find(nullptr)), vfs_(*zwykly_) {
    vfs_.zName = "pelny-dysk";
    vfs_.xOpen = otworz;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~PelnyDyskSQLite() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(zwykly_, 1);
  }

 private:
  static int otworz(sqlite3_vfs*, const char* nazwa, sqlite3_file* f, int flagi, int* wynik) {
    sqlite3_vfs* z = sqlite3_vfs_find("unix");
    const int rc = z->xOpen(z, nazwa, f, flagi, wynik);
    if (rc != SQLITE_OK || !f->pMethods || !(flagi & SQLITE_OPEN_MAIN_DB)) return rc;
    static sqlite3_io_methods metody;
    static const sqlite3_io_methods* wlasne;
    wlasne = f->pMethods;
    metody = *wlasne;
    metody.xShmMap = [](sqlite3_file* p, int strona, int rozmiar, int powieksz, void volatile** m) {
      if (!powieksz) return wlasne->xShmMap(p, strona, rozmiar, powieksz, m);
      errno = ENOSPC;
      return SQLITE_IOERR_SHMSIZE;
    };
    f->pMethods = &metody;
    return rc;
  }
  sqlite3_vfs* zwykly_;
  sqlite3_vfs vfs_;
};

TEST(DaneSQL, PelnyDyskPrzyOtwarciuNazywaBrakMiejsca) {
  FolderTymczasowy f;
  firmaSQLite(f.sciezka()).reset();
  PelnyDyskSQLite dysk;
  try {
    OtworzDaneFirmy(f / "firma");
    ADD_FAILURE() << "otwarto bazę na pełnym dysku";
  } catch (const BladWykonania& e) {
    EXPECT_EQ(std::string(e.what()), "Nie można otworzyć bazy danych " + (f / "firma" / "firma.db").string() + ": brak miejsca na dysku.");
  }
  ZamknijWszystkieDane();
}

TEST_F(PlikiDBF, BrakujacePolaDodawaneGdyFirmaJestOtwierana) {
  // An older catalog had fewer fields: the new ones are added and the data kept.
  fs::path plik = f_ / "firma" / "KLIENT.dbf";
  fs::remove(plik);
  PlikDBF::utworz(plik, {{"NAZWA_SKR", 'C', 30, 0}})->dopisz({Wartosc("Stary")});
  OtworzDaneFirmy(f_ / "firma");
  OTWORZZBIOR("KLIENT");
  EXPECT_EQ(AllTrim(FieldGet("NAZWA_SKR").tekst()), "Stary");
  EXPECT_TRUE(PoleIstnieje("NIP"));
  EXPECT_EQ(AllTrim(FieldGet("NIP").tekst()), "");
}
}  // namespace

namespace {
// A walk and a query read a record's fields from its bytes as stored: the
// same values as the file's own reading of the whole record, for numbers
// another program wrote in its own way (fewer or more places, a sign
// apart, blank), texts with Polish letters, empty dates and logicals.
TEST_F(PlikiDBF, PrzejscieCzytaPolaJakCalyRekord) {
  const char* brutto[] = {"12.5", "1.235", "-0", "  -3", "", "1234.56", "-0.001", "7"};
  OtworzDaneFirmy(f_ / "firma");
  OTWORZZBIOR("WPISY");
  for (size_t i = 0; i < std::size(brutto); ++i) {
    ASSERT_TRUE(RECAPPEND());
    FieldPut("NUMER_DOK", "N" + std::to_string(i + 1));
    if (i % 2 == 0) {
      FieldPut("NAZWA_SKR", Wartosc("  Żółć gęś  "));
      FieldPut("DATA", Wartosc(Data(2024, 3, static_cast<int>(i) + 1)));
      FieldPut("KOREKTA", Wartosc(true));
      FieldPut("KURS", Wartosc(L("4.3198")));
    }
    RECUNLOCK();
  }
  ZamknijWszystkieDane();
  const fs::path plik = f_ / "firma" / "2024" / "WPISY.dbf";
  auto p = PlikDBF::otworz(plik);
  const int b = p->indeksPola("BRUTTO");
  ASSERT_GE(b, 0);
  const size_t dl = static_cast<size_t>(p->pola()[static_cast<size_t>(b)].dlugosc);
  for (uint32_t nr = 1; nr <= std::size(brutto); ++nr) {
    std::string r = p->rekordSurowy(nr);
    std::string t = brutto[nr - 1];
    r.replace(static_cast<size_t>(p->przesuniecie(b)), dl, std::string(dl - t.size(), ' ') + t);
    p->zapiszRekordSurowy(nr, r);
  }
  auto jakPlik = [&](uint32_t nr, const std::string& nazwa) {
    const int k = p->indeksPola(nazwa);
    return k < 0 ? std::string("brak") : p->czytaj(nr)[static_cast<size_t>(k)].opis();
  };
  Host().ustawKatalogKorzenia(f_ / "firma");
  OtworzDaneFirmy(f_ / "firma");
  const std::vector<std::string> nazwy = {"ID", "NUMER_DOK", "BRUTTO", "KURS", "NAZWA_SKR", "DATA", "KOREKTA", "NOTATKI"};
  std::vector<std::string> wPrzejsciu, wZapytaniu, zPliku;
  OTWORZZBIOR("WPISY");
  for (DbGoTop(); !Eof(); DbSkip())
    for (const auto& n : nazwy) {
      wPrzejsciu.push_back(FieldGet(n).opis());
      zPliku.push_back(n == "ID" ? Wartosc(static_cast<long long>(RecNo())).opis() : jakPlik(static_cast<uint32_t>(RecNo()), n));
    }
  ZamknijZbior();
  for (bool j = XQL("FROM WPISY WHERE BRUTTO <> {1} ORDER BY [ID]", Wartosc(L("-1000"))); j; j = XQLNEXT())
    for (const auto& n : nazwy) wZapytaniu.push_back(FieldGet(n).opis());
  XQLCLOSE();
  EXPECT_EQ(wPrzejsciu, zPliku);
  EXPECT_EQ(wZapytaniu, zPliku);
  // The list above holds real answers, not the same fault on both sides.
  ASSERT_EQ(zPliku.size(), nazwy.size() * std::size(brutto));
  EXPECT_EQ(zPliku[2], Wartosc(L("12.50")).opis());
  EXPECT_EQ(zPliku[nazwy.size() * 4 + 2], Wartosc(L("0.00")).opis());
  EXPECT_NE(zPliku[4].find("Żółć gęś"), std::string::npos) << zPliku[4];
}

// A field another program padded with NULs has the key of the text before
// them, but is not equal to it: a filter or a query by that text, read
// through the order's keys, gives what a pass over the table gives.
TEST_F(PlikiDBF, RownoscTekstuPrzezKluczeJakPrzejscie) {
  OtworzDaneFirmy(f_ / "firma");
  OTWORZZBIOR("WPISY");
  for (const char* n : {"N1", "N2", "N3", "N4"}) {
    ASSERT_TRUE(RECAPPEND());
    FieldPut("NUMER_DOK", n);
    FieldPut("NAZWA_SKR", "Kowalski");
    FieldPut("UID", std::string("U-") + n);
    RECUNLOCK();
  }
  ZamknijWszystkieDane();
  {
    auto p = PlikDBF::otworz(f_ / "firma" / "2024" / "WPISY.dbf");
    for (const char* pole : {"NAZWA_SKR", "UID"}) {
      const int k = p->indeksPola(pole);
      ASSERT_GE(k, 0);
      const size_t od = static_cast<size_t>(p->przesuniecie(k)), dl = static_cast<size_t>(p->pola()[static_cast<size_t>(k)].dlugosc);
      std::string r = p->rekordSurowy(2);
      std::string t = r.substr(od, dl);
      t.replace(t.find_last_not_of(' ') + 1, 2, std::string(2, '\0'));
      r.replace(od, dl, t);
      p->zapiszRekordSurowy(2, r);
    }
  }
  Host().ustawKatalogKorzenia(f_ / "firma");
  OtworzDaneFirmy(f_ / "firma");
  // Each query in the order of the keys it is read by.
  struct Przypadek {
    const char* warunek;
    const char* porzadek;
    std::vector<Wartosc> wartosci;
    std::vector<std::string> numery;
  };
  const std::vector<Przypadek> przypadki = {
      {"NAZWA_SKR={1}", " ORDER BY [NUMER_DOK]", {"Kowalski"}, {"N1", "N3", "N4"}},
      {"ROK={1} AND UID={2}", "", {2024, "U-N2"}, {}},
      {"ROK={1} AND UID={2}", "", {2024, "U-N3"}, {"N3"}},
  };
  for (const auto& p : przypadki) {
    std::vector<std::string> wZapytaniu, wFiltrze;
    for (bool j = XQL(std::string("FROM WPISY WHERE ") + p.warunek + p.porzadek, p.wartosci); j; j = XQLNEXT())
      wZapytaniu.push_back(AllTrim(FieldGet("NUMER_DOK").tekst()));
    XQLCLOSE();
    OTWORZZBIOR("WPISY");
    UstawFiltrSQL(p.warunek, p.wartosci);
    for (DbGoTop(); !Eof(); DbSkip()) wFiltrze.push_back(AllTrim(FieldGet("NUMER_DOK").tekst()));
    ZamknijZbior();
    EXPECT_EQ(wZapytaniu, p.numery) << p.warunek;
    EXPECT_EQ(wFiltrze, p.numery) << p.warunek;
  }
}
}  // namespace

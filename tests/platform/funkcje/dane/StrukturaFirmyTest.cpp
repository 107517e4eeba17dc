// Opening a company on SQL storage looks at every table's columns and keys
// only when the catalog they were made from has changed (or a table is gone):
// otherwise nothing is written, also while another workstation writes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <thread>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/funkcje/dane/Katalog.h"
#include "platform/funkcje/dane/Magazyn.h"
#include "platform/funkcje/dane/OdczytBezZmian.h"
#include "platform/funkcje/dane/PolaTabel.h"
#include "platform/runtime/Bledy.h"
#include "support/FolderTymczasowy.h"
#include "support/InneStanowisko.h"
#include "support/SerwerPostgreSQL.h"

namespace fs = std::filesystem;

namespace {
using PolaTabel::C;

// A table of the company's own, as the program defined it when the company was made.
DefinicjaTabeli probnaPierwsza() {
  return {"PROBNA", ZakresTabeli::Firma, PolaTabel::zKluczem({C("NAZWA", 20), PolaTabel::N("ILE", 7, 2)}, false), {{1, {"NAZWA"}}}};
}

class StrukturaFirmy : public ::testing::TestWithParam<RodzajDanych> {
 protected:
  StrukturaFirmy() { pominBezSerwera(); }
  void pominBezSerwera() {
    if (GetParam() == RodzajDanych::PostgreSQL) POMIN_BEZ_SERWERA_PG();
  }
  void SetUp() override {
    Host().ustawKatalogProgramu(f_.sciezka());
    Host().ustawKatalogKorzenia(firma());
    Host().ustawOkres(2024, 3);
    probna_ = std::make_unique<RejestracjaTabeli>(probnaPierwsza());
    UtworzDaneFirmy(firma(), GetParam(), 2024, PolaczenieTestowe(GetParam(), pg_));
    ZamknijWszystkieDane();
    bazaFirmy()->wykonaj("INSERT INTO KLIENT (NAZWA_SKR) VALUES ('Kowalski')");
  }
  void TearDown() override {
    Host().ustawZmienna("Opcje", Wartosc());
    ZamknijWszystkieDane();
    probna_.reset();
  }
  fs::path firma() const { return f_ / "firma"; }
  bool pg() const { return GetParam() == RodzajDanych::PostgreSQL; }

  // The test table as the program defines it now; the old definition goes first, so
  // that its removal does not take the new one with it.
  void zmienProbna(const DefinicjaTabeli& d) {
    probna_.reset();
    probna_ = std::make_unique<RejestracjaTabeli>(d);
  }
  void otworzPonownie() {
    ZamknijWszystkieDane();
    OtworzDaneFirmy(firma());
  }

  // A connection of its own to the company's database, as another program opens it.
  std::unique_ptr<PolaczenieSQL> bazaFirmy() const {
    return pg() ? OtworzPostgreSQL(pg_->polaczenie()) : OtworzSQLite(firma() / "firma.db");
  }
  std::set<std::string> kolumny(const std::string& tabela) const {
    std::set<std::string> w;
    for (const auto& k : bazaFirmy()->kolumnyTabeli(tabela)) w.insert(WielkieAscii(k));
    return w;
  }
  bool maIndeks(const std::string& nazwa) const {
    return !bazaFirmy()
                ->skalar(pg() ? "SELECT indexname FROM pg_indexes WHERE schemaname = current_schema() AND upper(indexname) = ?1"
                              : "SELECT name FROM sqlite_master WHERE type = 'index' AND name = ?1",
                         {Wartosc(nazwa)})
                .nil();
  }
  // The digest the company keeps, one row; "" when it keeps none.
  std::string skrot() const {
    auto db = bazaFirmy();
    if (!db->tabelaIstnieje("STRUKTURA")) return "";
    std::string w;
    auto r = db->zapytanie("SELECT SKROT FROM STRUKTURA");
    while (r->nastepny()) w += (w.empty() ? "" : "|") + r->kolumna(0).tekst();
    return w;
  }
  std::vector<std::string> klienci() {
    std::vector<std::string> w;
    KontekstZbioru k;
    OTWORZZBIOR("KLIENT");
    for (DbGoTop(); !Eof(); DbSkip()) w.push_back(AllTrim(FieldGet("NAZWA_SKR").tekst()));
    ZamknijZbior();
    return w;
  }

  std::unique_ptr<RejestracjaTabeli> probna_;
  std::optional<BazaTestowaPostgreSQL> pg_;
  FolderTymczasowy f_;
};

// Each later definition of a table (a field, an order, a key of SQL storage,
// a field that comes with a new version) reaches a company made before it the
// next time it is opened; the opening after that finds the digest it wrote.
TEST_P(StrukturaFirmy, ZmienionaDefinicjaTabeliDochodziPrzyOtwarciu) {
  const std::string pierwszy = skrot();
  ASSERT_EQ(pierwszy.size(), 16u);
  struct Zmiana {
    const char* co;
    std::function<void(DefinicjaTabeli&)> zmien;
    const char* kolumna;  // the column it adds (or none)
    const char* indeks;   // the index it adds, when it adds no column
  };
  const std::vector<Zmiana> zmiany = {
      {"pole", [](DefinicjaTabeli& d) { d.pola.push_back(C("UWAGI", 40)); }, "UWAGI", nullptr},
      {"porządek", [](DefinicjaTabeli& d) { d.porzadki[2] = {"ILE", "NAZWA"}; }, nullptr, "PROBNA_2"},
      {"klucz SQL", [](DefinicjaTabeli& d) { d.kluczeSQL["UWAGI"] = {"UWAGI"}; }, nullptr, "PROBNA_UWAGI"},
      {"wersja z nowym polem",
       [](DefinicjaTabeli& d) {
         d.pola.push_back(PolaTabel::L("ZNAK"));
         d.wersja = 2;
         d.kroki = {{2, KrokSchematu::Dodaj, "ZNAK"}};
       },
       "ZNAK", nullptr},
  };
  DefinicjaTabeli d = probnaPierwsza();
  std::set<std::string> skroty = {pierwszy};
  for (const auto& z : zmiany) {
    SCOPED_TRACE(z.co);
    z.zmien(d);
    zmienProbna(d);
    if (z.kolumna) {
      EXPECT_FALSE(kolumny("PROBNA").count(z.kolumna));
    } else {
      EXPECT_FALSE(maIndeks(z.indeks));
    }
    otworzPonownie();
    if (z.kolumna) {
      EXPECT_TRUE(kolumny("PROBNA").count(z.kolumna));
    } else {
      EXPECT_TRUE(maIndeks(z.indeks));
    }
    const std::string nowy = skrot();
    EXPECT_TRUE(skroty.insert(nowy).second) << nowy;
    otworzPonownie();
    EXPECT_EQ(skrot(), nowy);
  }
  EXPECT_EQ(klienci(), std::vector<std::string>{"Kowalski"});
}

// A company an earlier program kept (no digest, another one, or a row too
// many) lacking a field and a key gets both when opened, and the digest
// a company made now has, once.
TEST_P(StrukturaFirmy, FirmaBezAktualnegoSkrotuJestSprawdzanaCala) {
  const std::string aktualny = skrot();
  const std::vector<std::pair<const char*, const char*>> przypadki = {
      {"bez tabeli", "DROP TABLE STRUKTURA"},
      {"pusta", "DELETE FROM STRUKTURA"},
      {"inny skrót", "UPDATE STRUKTURA SET SKROT = '0123456789abcdef'"},
      {"dwa wiersze", "INSERT INTO STRUKTURA (SKROT) SELECT SKROT FROM STRUKTURA"},
  };
  for (const auto& [co, zmiana] : przypadki) {
    SCOPED_TRACE(co);
    ZamknijWszystkieDane();
    {
      auto db = bazaFirmy();
      db->wykonaj(zmiana);
      db->wykonaj("DROP INDEX KLIENT_2");
      db->wykonaj("ALTER TABLE KLIENT DROP COLUMN NIP");
    }
    otworzPonownie();
    EXPECT_TRUE(kolumny("KLIENT").count("NIP"));
    EXPECT_TRUE(maIndeks("KLIENT_2"));
    EXPECT_EQ(skrot(), aktualny);
  }
  EXPECT_EQ(klienci(), std::vector<std::string>{"Kowalski"});
}

// A table of the catalog dropped while the digest still matches is made
// again: a company-wide one and one of the years' rows.
TEST_P(StrukturaFirmy, BrakujacaTabelaJestTworzonaMimoZgodnegoSkrotu) {
  const std::string aktualny = skrot();
  for (const char* tabela : {"PROBNA", "ZAPLATK"}) {
    SCOPED_TRACE(tabela);
    ZamknijWszystkieDane();
    bazaFirmy()->wykonaj(std::string("DROP TABLE ") + tabela);
    otworzPonownie();
    EXPECT_TRUE(bazaFirmy()->tabelaIstnieje(tabela));
    EXPECT_TRUE(kolumny(tabela).count("ID"));
    EXPECT_EQ(skrot(), aktualny);
  }
  EXPECT_TRUE(maIndeks("PROBNA_1"));
  KontekstZbioru k;
  OTWORZZBIOR("PROBNA");
  ASSERT_TRUE(RECAPPEND());
  FieldPut("NAZWA", "Ołówek");
  RECUNLOCK();
  DbCommit();
  EXPECT_EQ(RecCount(), 1);
  ZamknijZbior();
}

// An unchanged company is opened without writing: its digest row stays the
// one written when the company was made (SQLite: no other connection sees
// its data change; PostgreSQL: the row's transaction stays). A change of the
// catalog is seen the same way.
TEST_P(StrukturaFirmy, NiezmienionaFirmaOtwieranaBezZapisu) {
  auto obserwator = bazaFirmy();
  auto stan = [&] {
    return pg() ? obserwator->skalar("SELECT xmin::text FROM STRUKTURA").tekst() : std::to_string(obserwator->wersjaDanych());
  };
  const std::string przed = stan();
  otworzPonownie();
  EXPECT_EQ(klienci(), std::vector<std::string>{"Kowalski"});
  otworzPonownie();
  EXPECT_EQ(stan(), przed);

  DefinicjaTabeli d = probnaPierwsza();
  d.pola.push_back(C("UWAGI", 40));
  zmienProbna(d);
  otworzPonownie();
  EXPECT_NE(stan(), przed);
}

// Read only (another company read for its sums) with the digest matching, the
// company's rows are listed as they are and every write is refused; with the
// catalog changed since, a field the table lacks still reads as blank.
TEST_P(StrukturaFirmy, FirmaCzytanaBezZmianZeZgodnymSkrotem) {
  const fs::path inna = f_ / "inna";
  std::optional<BazaTestowaPostgreSQL> pgInnej;
  UtworzDaneFirmy(inna, GetParam(), 2024, PolaczenieTestowe(GetParam(), pgInnej));
  ZamknijWszystkieDane();
  {
    auto db = pgInnej ? OtworzPostgreSQL(pgInnej->polaczenie()) : OtworzSQLite(inna / "firma.db");
    db->wykonaj("INSERT INTO PROBNA (NAZWA) VALUES ('Ołówek'), ('Gumka')");
  }
  for (const bool zmieniona : {false, true}) {
    SCOPED_TRACE(zmieniona ? "katalog zmieniony" : "katalog ten sam");
    if (zmieniona) {
      DefinicjaTabeli d = probnaPierwsza();
      d.pola.push_back(C("UWAGI", 40));
      zmienProbna(d);
    }
    OdczytBezZmian bezZmian(inna);
    KontekstZbioru k;
    OTWORZZBIOR((inna / "PROBNA").string());
    std::vector<std::string> w;
    for (DbGoTop(); !Eof(); DbSkip()) {
      w.push_back(AllTrim(FieldGet("NAZWA").tekst()) + (zmieniona ? "[" + AllTrim(FieldGet("UWAGI").tekst()) + "]" : ""));
    }
    const std::vector<std::string> oczekiwane = zmieniona ? std::vector<std::string>{"Ołówek[]", "Gumka[]"} : std::vector<std::string>{"Ołówek", "Gumka"};
    EXPECT_EQ(w, oczekiwane);
    DbGoTop();
    try {
      RECLOCK();
      ADD_FAILURE() << "zapis przyjęty";
    } catch (const BladUzytkownika& e) {
      EXPECT_EQ(std::string(e.what()), "Firma w folderze " + inna.string() +
                                           " jest otwarta tylko do odczytu: zmian nie można zapisać. Aby w niej pracować, "
                                           "uzyskaj prawo zapisu do tego folderu.");
    }
    ZamknijZbior();
  }
}

// A column or a table lost while the digest stayed (a table restored from an
// older copy, or changed by hand), before the company was opened or while it
// is open: the first statement that meets the gap (a list read) has the
// tables checked in full, which mends it, and goes on; the digest stays the
// catalog's.
TEST_P(StrukturaFirmy, UtraconaKolumnaLubTabelaUzupelnianaPrzyPierwszymZapytaniu) {
  const std::string aktualny = skrot();
  struct Przypadek {
    const char* co;
    std::vector<const char*> zmiany;
    bool wCzasiePracy;
  };
  const std::vector<Przypadek> przypadki = {
      {"kolumna przed otwarciem", {"DROP INDEX KLIENT_2", "ALTER TABLE KLIENT DROP COLUMN NIP"}, false},
      {"kolumna w czasie pracy", {"DROP INDEX KLIENT_2", "ALTER TABLE KLIENT DROP COLUMN NIP"}, true},
      {"tabela w czasie pracy", {"DROP TABLE PROBNA"}, true},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.co);
    ZamknijWszystkieDane();
    if (p.wCzasiePracy) {
      OtworzDaneFirmy(firma());
      EXPECT_EQ(klienci(), std::vector<std::string>{"Kowalski"});
    }
    for (const char* z : p.zmiany) bazaFirmy()->wykonaj(z);
    EXPECT_EQ(klienci(), std::vector<std::string>{"Kowalski"});
    KontekstZbioru k;
    OTWORZZBIOR("PROBNA");
    DbGoTop();
    EXPECT_TRUE(Eof());
    ASSERT_TRUE(RECAPPEND());
    FieldPut("NAZWA", "Ołówek");
    RECUNLOCK();
    DbCommit();
    EXPECT_EQ(RecCount(), 1);
    ZamknijZbior();
    bazaFirmy()->wykonaj("DELETE FROM PROBNA");
    EXPECT_TRUE(kolumny("KLIENT").count("NIP"));
    EXPECT_TRUE(maIndeks("KLIENT_2"));
    EXPECT_EQ(skrot(), aktualny);
  }
}

// The gap met first by a write, inside its transaction: the write fails
// naming the table, the check runs when the transaction has ended, and the
// same write made again is saved.
TEST_P(StrukturaFirmy, UtraconaTabelaSpotkanaWTransakcjiUzupelnianaPoJejKoncu) {
  OtworzDaneFirmy(firma());
  EXPECT_EQ(klienci(), std::vector<std::string>{"Kowalski"});
  bazaFirmy()->wykonaj("DROP TABLE PROBNA");
  auto dopisz = [] {
    KontekstZbioru k;
    OTWORZZBIOR("PROBNA");
    if (!RECAPPEND()) throw BladWykonania("nie dopisano");
    FieldPut("NAZWA", "Ołówek");
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  };
  try {
    dopisz();
    ADD_FAILURE() << "dopisano do tabeli, której nie ma";
  } catch (const BladWykonania& e) {
    EXPECT_EQ(std::string(e.what()), "Błąd zapytania do bazy danych: brakuje tabeli PROBNA.");
  }
  EXPECT_TRUE(bazaFirmy()->tabelaIstnieje("PROBNA"));
  EXPECT_NO_THROW(dopisz());
  EXPECT_EQ(bazaFirmy()->skalar("SELECT COUNT(*) FROM PROBNA").calkowitaLub(-1), 1);
}

// A statement naming a column no table of the company has, which the full
// check cannot add: the message names the column and its table, and the
// check runs once, not at every such statement (the digest row is written
// by the check and then left alone).
TEST_P(StrukturaFirmy, KolumnyNiedajacejSieUzupelnicNazwanaWKomunikacie) {
  OtworzDaneFirmy(firma());
  auto obserwator = bazaFirmy();
  auto stan = [&] {
    return pg() ? obserwator->skalar("SELECT xmin::text FROM STRUKTURA").tekst() : std::to_string(obserwator->wersjaDanych());
  };
  std::vector<std::string> stany = {stan()};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    try {
      KontekstZbioru k;
      XQL("#SELECT COUNT(*) AS ILE FROM KLIENT WHERE NIEZNANA = {1}", {Wartosc(1)});
      ADD_FAILURE() << "zapytanie przyjęte";
    } catch (const BladWykonania& e) {
      EXPECT_EQ(std::string(e.what()), "Błąd zapytania do bazy danych: w tabeli KLIENT brakuje kolumny NIEZNANA.");
    }
    stany.push_back(stan());
  }
  EXPECT_NE(stany[1], stany[0]);
  EXPECT_EQ(stany[2], stany[1]);
  EXPECT_EQ(stany[3], stany[1]);
  EXPECT_EQ(klienci(), std::vector<std::string>{"Kowalski"});
}

INSTANTIATE_TEST_SUITE_P(Magazyny, StrukturaFirmy, ::testing::Values(RodzajDanych::SQL, RodzajDanych::PostgreSQL),
                         [](const auto& i) { return NazwaMagazynu(i.param); });

// Waits, without sleeping, until another server process is blocked by the
// process `pid` (holding a lock it asks for); gives its process, or 0 when
// none is within 30 s or `skonczone` says the awaited work ended meanwhile.
int64_t ZablokowanyPrzez(PolaczenieSQL& obserwator, int64_t pid, const std::atomic<bool>& skonczone) {
  const auto koniec = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < koniec && !skonczone) {
    const Wartosc w = obserwator.skalar("SELECT pid FROM pg_stat_activity WHERE ?1 = ANY(pg_blocking_pids(pid)) LIMIT 1",
                                        {Wartosc(static_cast<long long>(pid))});
    if (!w.nil()) return w.calkowitaLub(0);
  }
  return 0;
}

using StrukturaFirmyNaSerwerze = StrukturaFirmy;

// The first morning after an update: two workstations open at once a company
// whose tables lack a field and a table the program now has. The first
// changes the tables (held up here by a third one reading the changed table);
// the second waits for it, then opens the company it left without changing a
// thing, where it used to fail on a column or table made twice.
TEST_P(StrukturaFirmyNaSerwerze, DrugieStanowiskoCzekaNaZmianeTabelPierwszego) {
  DefinicjaTabeli d = probnaPierwsza();
  d.pola.push_back(C("UWAGI", 40));
  zmienProbna(d);
  RejestracjaTabeli nowa({"PROBNA2", ZakresTabeli::Firma, PolaTabel::zKluczem({C("OPIS", 20)}, false), {}});
  auto czytajaca = bazaFirmy();
  czytajaca->poczatekTransakcji();
  czytajaca->skalar("SELECT COUNT(*) FROM PROBNA");
  const int64_t pidCzytajacej = czytajaca->skalar("SELECT pg_backend_pid()").calkowitaLub(0);
  auto obserwator = bazaFirmy();

  struct Stanowisko {
    std::thread watek;
    std::string blad, klienci;
    std::atomic<bool> skonczone{false};
  } a, b;
  auto otworz = [this](Stanowisko& s) {
    s.watek = std::thread([this, &s] {
      try {
        OtworzDaneFirmy(firma());
        for (const auto& n : klienci()) s.klienci += n;
      } catch (const std::exception& e) {
        s.blad = e.what();
      }
      ZamknijWszystkieDane();
      s.skonczone = true;
    });
  };
  otworz(a);
  const int64_t pidA = ZablokowanyPrzez(*obserwator, pidCzytajacej, a.skonczone);
  EXPECT_NE(pidA, 0) << "pierwsze stanowisko nie czeka na czytające";
  otworz(b);
  EXPECT_NE(ZablokowanyPrzez(*obserwator, pidA, b.skonczone), 0) << "drugie stanowisko nie czeka na pierwsze";
  czytajaca->wycofaj();
  a.watek.join();
  b.watek.join();
  EXPECT_EQ(a.blad, "");
  EXPECT_EQ(b.blad, "");
  EXPECT_EQ(a.klienci, "Kowalski");
  EXPECT_EQ(b.klienci, "Kowalski");
  EXPECT_TRUE(kolumny("PROBNA").count("UWAGI"));
  EXPECT_TRUE(kolumny("PROBNA2").count("OPIS"));
  EXPECT_EQ(skrot().size(), 16u);
}

INSTANTIATE_TEST_SUITE_P(Magazyny, StrukturaFirmyNaSerwerze, ::testing::Values(RodzajDanych::PostgreSQL),
                         [](const auto& i) { return NazwaMagazynu(i.param); });

// Another workstation is writing (it holds SQLite's write lock): a company
// whose tables need nothing opens at once and lists what was committed, where
// a full check would wait for the lock and then refuse.
TEST(StrukturaFirmySQLite, NiezmienionaFirmaOtwieraSieGdyInneStanowiskoPisze) {
  FolderTymczasowy f;
  Host().ustawKatalogProgramu(f.sciezka());
  Host().ustawKatalogKorzenia(f / "firma");
  Host().ustawOkres(2024, 3);
  UtworzDaneFirmy(f / "firma", RodzajDanych::SQL, 2024);
  ZamknijWszystkieDane();
  auto inna = OtworzSQLite(f / "firma" / "firma.db");
  inna->wykonaj("INSERT INTO KLIENT (NAZWA_SKR) VALUES ('Kowalski')");
  inna->wykonaj("BEGIN IMMEDIATE");
  inna->wykonaj("INSERT INTO KLIENT (NAZWA_SKR) VALUES ('Niezatwierdzony')");
  UstawOpcjeCzasuOczekiwania("0.1");
  EXPECT_NO_THROW(OtworzDaneFirmy(f / "firma"));
  {
    KontekstZbioru k;
    OTWORZZBIOR("KLIENT");
    std::vector<std::string> w;
    for (DbGoTop(); !Eof(); DbSkip()) w.push_back(AllTrim(FieldGet("NAZWA_SKR").tekst()));
    EXPECT_EQ(w, std::vector<std::string>{"Kowalski"});
    ZamknijZbior();
  }
  inna->wykonaj("ROLLBACK");
  Host().ustawZmienna("Opcje", Wartosc());
  ZamknijWszystkieDane();
}

}  // namespace

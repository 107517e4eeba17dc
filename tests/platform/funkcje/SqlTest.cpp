#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <set>

#include "platform/Funkcje.h"
#include "support/FolderTymczasowy.h"
#include "support/SerwerPostgreSQL.h"

namespace fs = std::filesystem;

namespace {

// The same connection behaviour on each SQL engine.
class Sql : public ::testing::TestWithParam<RodzajDanych> {
 protected:
  Sql() { pominBezSerwera(); }
  void pominBezSerwera() {
    if (GetParam() == RodzajDanych::PostgreSQL) POMIN_BEZ_SERWERA_PG();
  }
  std::unique_ptr<PolaczenieSQL> polacz() {
    if (GetParam() == RodzajDanych::SQL) return OtworzSQLite(f_ / "t.db");
    if (!pg_) pg_.emplace();
    return OtworzPostgreSQL(pg_->polaczenie());
  }
  std::optional<BazaTestowaPostgreSQL> pg_;
  FolderTymczasowy f_;
};

TEST_P(Sql, ParametryNigdyNieSaTekstemZapytania) {
  auto db = polacz();
  db->wykonaj("CREATE TABLE K (ID " + db->typIdentyfikatora() + ", NAZWA TEXT, KWOTA INTEGER)");
  const char* zlosliwe = "x'); DROP TABLE K; --";
  db->wykonaj("INSERT INTO K (NAZWA, KWOTA) VALUES (?1, ?2)", {Wartosc(zlosliwe), Wartosc(12345)});
  EXPECT_EQ(db->ostatnieId(), 1);
  EXPECT_TRUE(db->tabelaIstnieje("k"));
  EXPECT_EQ(db->skalar("SELECT NAZWA FROM K WHERE ID=?1", {Wartosc(1)}).tekst(), zlosliwe);
  std::vector<std::string> kol;
  for (auto& k : db->kolumnyTabeli("K")) kol.push_back(WielkieAscii(k));
  EXPECT_EQ(kol, (std::vector<std::string>{"ID", "NAZWA", "KWOTA"}));
}

TEST_P(Sql, TransakcjaWycofanaPrzyWyjatku) {
  auto db = polacz();
  db->wykonaj("CREATE TABLE K (ID " + db->typIdentyfikatora() + ", NAZWA TEXT)");
  try {
    Transakcja t(*db);
    db->wykonaj("INSERT INTO K (NAZWA) VALUES ('a')");
    throw BladWykonania("przerwano");
  } catch (const BladWykonania&) {
  }
  EXPECT_EQ(db->skalar("SELECT COUNT(*) FROM K").opis(), "0");
  {
    Transakcja t(*db);
    db->wykonaj("INSERT INTO K (NAZWA) VALUES ('b')");
    t.zatwierdz();
  }
  EXPECT_EQ(db->skalar("SELECT COUNT(*) FROM K").opis(), "1");
  if (GetParam() == RodzajDanych::SQL) { EXPECT_EQ(db->skalar("PRAGMA journal_mode").tekst(), "wal"); }
}

// LIKE as the data layer means it on both engines: ASCII letters without
// regard to case, Polish letters as written, no escape character unless named.
TEST_P(Sql, LikeJakWSQLite) {
  auto db = polacz();
  db->wykonaj("CREATE TABLE K (ID " + db->typIdentyfikatora() + ", NAZWA TEXT)");
  for (const char* n : {"Kowalski", "ŁÓDŹ", "C:\\dane", "100% zysku", "Nowak"}) db->wykonaj("INSERT INTO K (NAZWA) VALUES (?1)", {Wartosc(n)});
  struct Przypadek {
    const char* warunek;
    std::vector<Wartosc> p;
    long ile;
  };
  for (const auto& c : std::vector<Przypadek>{{"NAZWA LIKE ?1", {Wartosc("kowal%")}, 1},
                                              {"NAZWA LIKE ?1", {Wartosc("łódź")}, 0},
                                              {"NAZWA LIKE ?1", {Wartosc("ŁÓDŹ")}, 1},
                                              {"NAZWA LIKE ?1", {Wartosc("C:\\dane")}, 1},
                                              {"NAZWA LIKE 'c:\\d%'", {}, 1},
                                              {"NAZWA LIKE ?1 ESCAPE ?2", {Wartosc("100!%%"), Wartosc("!")}, 1},
                                              {"NAZWA NOT LIKE ?1", {Wartosc("%a%")}, 2},
                                              {"NAZWA = ?1 OR NAZWA LIKE ?2", {Wartosc("Nowak"), Wartosc("k%")}, 2}}) {
    EXPECT_EQ(db->skalar(std::string("SELECT COUNT(*) FROM K WHERE ") + c.warunek, c.p).calkowitaLub(-1), c.ile) << c.warunek;
  }
}

// A marker used twice where the columns' types differ (a year as an INTEGER
// in one table and a BIGINT in another), with whole and decimal values.
TEST_P(Sql, ZnacznikUzytyDwaRazy) {
  auto db = polacz();
  db->wykonaj("CREATE TABLE A (ID " + db->typIdentyfikatora() + ", ROK INTEGER, KWOTA NUMERIC(15, 2))");
  db->wykonaj("CREATE TABLE B (ID " + db->typIdentyfikatora() + ", ROK BIGINT, N INTEGER, KWOTA NUMERIC(20, 4))");
  db->wykonaj("INSERT INTO A (ROK, KWOTA) VALUES (?1, ?2)", {Wartosc(2024), Wartosc(Liczba::z("12.50"))});
  db->wykonaj("INSERT INTO B (ROK, N, KWOTA) VALUES (?1, (SELECT COUNT(*) FROM A WHERE ROK=?1 AND KWOTA=?2), ?2)",
              {Wartosc(2024), Wartosc(Liczba::z("12.50"))});
  EXPECT_EQ(db->skalar("SELECT N FROM B WHERE ROK=?1 AND KWOTA=?2 AND ?2 > 0", {Wartosc(2024), Wartosc(Liczba::z("12.5"))}).calkowitaLub(-1), 1);
}

// Tables made one after another are known at once with their columns; one
// whose making failed or was rolled back is not.
TEST_P(Sql, TabeleTworzoneKolejno) {
  auto db = polacz();
  auto kolumny = [&](const char* t) {
    std::vector<std::string> w;
    for (auto& k : db->kolumnyTabeli(t)) w.push_back(WielkieAscii(k));
    return w;
  };
  // SQLite's own table of the rows' numbers left aside.
  auto tabele = [&] {
    std::set<std::string> w = db->tabele();
    w.erase("SQLITE_SEQUENCE");
    return w;
  };
  EXPECT_FALSE(db->tabelaIstnieje("T1"));
  db->wykonaj("CREATE TABLE T1 (ID " + db->typIdentyfikatora() + ", A INTEGER)");
  EXPECT_TRUE(db->tabelaIstnieje("T1"));
  EXPECT_FALSE(db->tabelaIstnieje("T2"));
  db->wykonaj("CREATE TABLE T2 (ID " + db->typIdentyfikatora() + ", B TEXT, C TEXT)");
  EXPECT_TRUE(db->tabelaIstnieje("t2"));
  EXPECT_EQ(kolumny("T2"), (std::vector<std::string>{"ID", "B", "C"}));
  db->wykonaj("ALTER TABLE T2 ADD COLUMN D TEXT");
  EXPECT_EQ(kolumny("T2"), (std::vector<std::string>{"ID", "B", "C", "D"}));
  EXPECT_EQ(tabele(), (std::set<std::string>{"T1", "T2"}));
  EXPECT_THROW(db->wykonaj("CREATE TABLE T3 (ID INTEGER,"), BladWykonania);
  EXPECT_FALSE(db->tabelaIstnieje("T3"));
  db->poczatekTransakcji();
  db->wykonaj("CREATE TABLE T4 (ID " + db->typIdentyfikatora() + ")");
  EXPECT_TRUE(db->tabelaIstnieje("T4"));
  EXPECT_EQ(tabele(), (std::set<std::string>{"T1", "T2", "T4"}));
  db->wycofaj();
  EXPECT_FALSE(db->tabelaIstnieje("T4"));
  EXPECT_TRUE(db->tabelaIstnieje("T1"));
  // Named in upper case, as they are looked up.
  db->wykonaj("CREATE TABLE mala (ID " + db->typIdentyfikatora() + ")");
  EXPECT_EQ(tabele(), (std::set<std::string>{"MALA", "T1", "T2"}));
}

// A savepoint outside a transaction is one of its own, ended by its release.
TEST_P(Sql, PunktZapisuPozaTransakcja) {
  auto db = polacz();
  db->wykonaj("CREATE TABLE K (ID " + db->typIdentyfikatora() + ", NAZWA TEXT)");
  db->wykonaj("SAVEPOINT s");
  db->wykonaj("INSERT INTO K (NAZWA) VALUES ('a')");
  db->wykonaj("ROLLBACK TO s");
  db->wykonaj("RELEASE s");
  db->wykonaj("SAVEPOINT s");
  db->wykonaj("INSERT INTO K (NAZWA) VALUES ('b')");
  db->wykonaj("RELEASE s");
  EXPECT_FALSE(db->wTransakcji());
  auto inne = GetParam() == RodzajDanych::SQL ? OtworzSQLite(f_ / "t.db") : OtworzPostgreSQL(pg_->polaczenie());
  EXPECT_EQ(inne->skalar("SELECT NAZWA FROM K").tekst(), "b");
}

INSTANTIATE_TEST_SUITE_P(Silniki, Sql, ::testing::Values(RodzajDanych::SQL, RodzajDanych::PostgreSQL),
                         [](const auto& i) { return NazwaMagazynu(i.param); });

TEST(PostgreSQL, KwotyDokladnieJakoNUMERIC) {
  POMIN_BEZ_SERWERA_PG();
  BazaTestowaPostgreSQL b;
  auto db = OtworzPostgreSQL(b.polaczenie());
  db->wykonaj("CREATE TABLE K (ID " + db->typIdentyfikatora() + ", KWOTA NUMERIC(38, 2))");
  for (const char* k : {"9999999999999999.99", "-0.01", "0.10", "12345678.05"})
    db->wykonaj("INSERT INTO K (KWOTA) VALUES (?1)", {Wartosc(Liczba::z(k))});
  Wartosc suma = db->skalar("SELECT SUM(KWOTA) FROM K WHERE KWOTA < ?1", {Wartosc(Liczba::z("99999999.99"))});
  ASSERT_TRUE(suma.jestLiczba());
  EXPECT_EQ(suma.liczba().tekst(), "12345678.14");
  EXPECT_EQ(db->skalar("SELECT MAX(KWOTA) FROM K").liczba().tekst(), "9999999999999999.99");
}

// Locks between workstations live in the server: a second connection is
// refused what the first holds, and gets it once the first is gone, even
// when it never let go (a workstation that died).
TEST(PostgreSQL, BlokadySerweraZwalniaKoniecPolaczenia) {
  POMIN_BEZ_SERWERA_PG();
  BazaTestowaPostgreSQL b;
  auto a = OtworzPostgreSQL(b.polaczenie());
  auto c = OtworzPostgreSQL(b.polaczenie());
  ASSERT_TRUE(a->zablokujNaSerwerze(7, 1, false));
  EXPECT_TRUE(a->zablokujNaSerwerze(7, 1, false));
  EXPECT_FALSE(c->zablokujNaSerwerze(7, 1, false));
  EXPECT_FALSE(c->zablokujNaSerwerze(7, 1, true));
  EXPECT_TRUE(a->zablokujNaSerwerze(7, 0, true));
  EXPECT_TRUE(c->zablokujNaSerwerze(7, 0, true));
  // The first workstation's session ends without a word (the server waits for it to go).
  Wartosc pid = a->skalar("SELECT pg_backend_pid()");
  EXPECT_EQ(c->skalar("SELECT pg_terminate_backend(?1::int, 10000)", {pid}).calkowitaLub(0), 1);
  EXPECT_TRUE(c->zablokujNaSerwerze(7, 1, false));
}

TEST(PostgreSQL, TlumaczenieDialektu) {
  struct Przypadek {
    const char* z;
    const char* na;
  };
  for (const auto& c : std::vector<Przypadek>{
           {"SELECT ID FROM K WHERE ID=?1 AND NAZWA=?12", "SELECT ID FROM K WHERE ID=$1 AND NAZWA=$12"},
           {"SELECT '?1', \"?2\" FROM K WHERE A=?", "SELECT '?1', \"?2\" FROM K WHERE A=$1"},
           {"A LIKE ?1 AND B NOT LIKE 'x''%'", "A ILIKE $1 ESCAPE '' AND B NOT ILIKE 'x''%' ESCAPE ''"},
           {"A LIKE ?1 ESCAPE ?2", "A ILIKE $1 ESCAPE $2"},
           {"SELECT LIKED, UNLIKE FROM K", "SELECT LIKED, UNLIKE FROM K"},
       })
    EXPECT_EQ(TlumaczNaPostgreSQL(c.z), c.na) << c.z;
}

// A password given with the connection goes only to the user's pgpass file,
// readable by that user alone; the text kept has none.
TEST(PostgreSQL, HasloTylkoWPlikuHasel) {
  FolderTymczasowy f;
  fs::path plik = f / "klucze" / "pgpass";
  std::string t = ZachowajHasloPostgreSQL("host=serwer.biuro port=5433 dbname=firma user=anna password='ta:jne\\'x'", plik);
  EXPECT_EQ(t, "user=anna dbname=firma host=serwer.biuro port=5433");
  std::string t2 = ZachowajHasloPostgreSQL("host=serwer.biuro port=5433 dbname=firma user=anna password=nowe", plik);
  EXPECT_EQ(t2, t);
  ZachowajHasloPostgreSQL("dbname=inna password=drugie", plik);
  std::ifstream in(plik);
  std::string tresc((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(tresc, "serwer.biuro:5433:firma:anna:nowe\n*:*:inna:*:drugie\n");
  struct stat st{};
  ASSERT_EQ(stat(plik.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(ZachowajHasloPostgreSQL("host=a dbname='moja firma'", plik), "dbname='moja firma' host=a");
  try {
    ZachowajHasloPostgreSQL("host=a password='niedomknięte", plik);
    FAIL();
  } catch (const BladWykonania& e) {
    EXPECT_STREQ(e.what(),
                 "Nie można odczytać opisu połączenia z bazą PostgreSQL; podaj go jako pary nazwa=wartość, np. \"host=serwer dbname=firma user=ksiegowa\".");
  }
}

// Only folders made for the file are closed to others; a folder that was
// there (the user's home, say) keeps its rights. The file is the owner's alone.
TEST(PostgreSQL, PlikHaselZamykaTylkoFolderyKtoreUtworzyl) {
  FolderTymczasowy f;
  auto tryb = [](const fs::path& p) {
    struct stat st{};
    EXPECT_EQ(stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 0777;
  };
  fs::create_directory(f / "dom");
  fs::permissions(f / "dom", fs::perms(0755));
  ZachowajHasloPostgreSQL("dbname=firma password=tajne", f / "dom" / "pgpass");
  EXPECT_EQ(tryb(f / "dom"), 0755u);
  EXPECT_EQ(tryb(f / "dom" / "pgpass"), 0600u);
  ZachowajHasloPostgreSQL("dbname=firma password=tajne", f / "dom" / ".config" / "Ksiegowosc" / "pgpass");
  EXPECT_EQ(tryb(f / "dom"), 0755u);
  EXPECT_EQ(tryb(f / "dom" / ".config"), 0700u);
  EXPECT_EQ(tryb(f / "dom" / ".config" / "Ksiegowosc"), 0700u);
  EXPECT_EQ(tryb(f / "dom" / ".config" / "Ksiegowosc" / "pgpass"), 0600u);
  // A file that others could read is written anew for its owner alone.
  fs::permissions(f / "dom" / "pgpass", fs::perms(0644));
  ZachowajHasloPostgreSQL("dbname=inna password=drugie", f / "dom" / "pgpass");
  EXPECT_EQ(tryb(f / "dom" / "pgpass"), 0600u);
  EXPECT_EQ(tryb(f / "dom"), 0755u);
}

TEST(PostgreSQL, BrakSerweraMowiCoSieStalo) {
  FolderTymczasowy f;
  try {
    OtworzPostgreSQL("host=" + (f / "brak").string() + " dbname=firma password=tajne");
    FAIL();
  } catch (const BladWykonania& e) {
    EXPECT_EQ(std::string(e.what()), "Nie można połączyć się z bazą danych PostgreSQL (serwer " + (f / "brak").string() +
                                         ", baza firma): serwer nie odpowiada albo odmówił połączenia.");
  }
}
}  // namespace

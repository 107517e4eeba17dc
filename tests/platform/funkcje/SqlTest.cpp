#include <gtest/gtest.h>

#include "platform/Funkcje.h"
#include "support/FolderTymczasowy.h"

namespace {
TEST(Sql, ParametryNigdyNieSaTekstemZapytania) {
  FolderTymczasowy f;
  auto db = OtworzSQLite(f / "t.db");
  db->wykonaj("CREATE TABLE K (ID INTEGER PRIMARY KEY, NAZWA TEXT, KWOTA INTEGER)");
  const char* zlosliwe = "x'); DROP TABLE K; --";
  db->wykonaj("INSERT INTO K (NAZWA, KWOTA) VALUES (?1, ?2)", {Wartosc(zlosliwe), Wartosc(12345)});
  EXPECT_EQ(db->ostatnieId(), 1);
  EXPECT_TRUE(db->tabelaIstnieje("k"));
  EXPECT_EQ(db->skalar("SELECT NAZWA FROM K WHERE ID=?1", {Wartosc(1)}).tekst(), zlosliwe);
  EXPECT_EQ(db->kolumnyTabeli("K"), (std::vector<std::string>{"ID", "NAZWA", "KWOTA"}));
}

TEST(Sql, TransakcjaWycofanaPrzyWyjatku) {
  FolderTymczasowy f;
  auto db = OtworzSQLite(f / "t.db");
  db->wykonaj("CREATE TABLE K (ID INTEGER PRIMARY KEY, NAZWA TEXT)");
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
  EXPECT_EQ(db->skalar("PRAGMA journal_mode").tekst(), "wal");
}
}  // namespace

#include <gtest/gtest.h>

#include <set>

#include "platform/Funkcje.h"
#include "support/SerwerPostgreSQL.h"

namespace {

std::vector<std::string> wielkie(const std::vector<std::string>& kolumny) {
  std::vector<std::string> w;
  for (auto& k : kolumny) w.push_back(WielkieAscii(k));
  return w;
}

// A connection sees the tables of its own schema only, another schema's of the
// same name never; its temporary tables shadow the schema's; a dropped column
// is gone; a view and a table without columns are tables too.
TEST(KatalogPostgreSQL, TabeleWlasnegoSchematuITymczasowe) {
  POMIN_BEZ_SERWERA_PG();
  BazaTestowaPostgreSQL wlasna, obca;
  auto inna = OtworzPostgreSQL(obca.polaczenie());
  inna->wykonaj("CREATE TABLE T1 (ID INTEGER, X TEXT, Y TEXT)");
  inna->wykonaj("CREATE TABLE OBCA (ID INTEGER)");
  auto db = OtworzPostgreSQL(wlasna.polaczenie());
  db->wykonaj("CREATE TABLE T1 (ID INTEGER, A INTEGER, B TEXT)");
  db->wykonaj("ALTER TABLE T1 DROP COLUMN A");
  db->wykonaj("CREATE TABLE T2 (ID INTEGER, C TEXT)");
  db->wykonaj("CREATE TABLE PUSTA ()");
  db->wykonaj("CREATE VIEW W1 AS SELECT ID, B FROM T1");
  EXPECT_EQ(wielkie(db->kolumnyTabeli("T1")), (std::vector<std::string>{"ID", "B"}));
  EXPECT_FALSE(db->tabelaIstnieje("OBCA"));
  EXPECT_TRUE(db->tabelaIstnieje("PUSTA"));
  EXPECT_TRUE(db->kolumnyTabeli("PUSTA").empty());
  EXPECT_EQ(wielkie(db->kolumnyTabeli("W1")), (std::vector<std::string>{"ID", "B"}));
  db->wykonaj("CREATE TEMPORARY TABLE T2 (D TEXT)");
  db->wykonaj("CREATE TEMPORARY TABLE TYMCZASOWA (E TEXT, F TEXT)");
  EXPECT_EQ(wielkie(db->kolumnyTabeli("T2")), (std::vector<std::string>{"D"}));
  EXPECT_EQ(wielkie(db->kolumnyTabeli("TYMCZASOWA")), (std::vector<std::string>{"E", "F"}));
  EXPECT_EQ(wielkie(db->kolumnyTabeli("T1")), (std::vector<std::string>{"ID", "B"}));
  EXPECT_FALSE(db->tabelaIstnieje("OBCA"));
  EXPECT_EQ(db->tabele(), (std::set<std::string>{"PUSTA", "T1", "T2", "TYMCZASOWA", "W1"}));
}

}  // namespace

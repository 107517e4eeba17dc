// A field that became text on a server whose columns are typed: opening the
// company turns its number column into text and keeps the values.
#include <gtest/gtest.h>

#include <optional>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/funkcje/dane/Katalog.h"
#include "platform/funkcje/dane/PolaTabel.h"
#include "support/FolderTymczasowy.h"
#include "support/SerwerPostgreSQL.h"

namespace {
using namespace PolaTabel;

// Registers a yearly table, writes one record through the record functions and closes the company,
// then swaps the registered definition and reopens the same folder. The outcome is checked twice:
// in the server's own column catalogue and by reading the record back.
TEST(PoleLiczboweTekstem, KolumnaLiczbowaStajeSieTekstem) {
  POMIN_BEZ_SERWERA_PG();
  FolderTymczasowy f;
  std::optional<BazaTestowaPostgreSQL> pg;
  Host().ustawKatalogKorzenia(f / "firma");
  Host().ustawOkres(2024, 1);
  auto tabela = std::make_unique<RejestracjaTabeli>(DefinicjaTabeli{"PROBA", ZakresTabeli::Rok, zKluczem({C("NAZWA", 10), N("KOD", 5, 0), N("ILE", 7, 2)}), {}});
  UtworzDaneFirmy(f / "firma", RodzajDanych::PostgreSQL, 2024, PolaczenieTestowe(RodzajDanych::PostgreSQL, pg));
  {
    KontekstZbioru k;
    OTWORZZBIOR("PROBA");
    ASSERT_TRUE(RECAPPEND());
    FieldPut("NAZWA", "Ołówek");
    FieldPut("KOD", Liczba::z("123"));
    FieldPut("ILE", Liczba::z("12.50"));
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  ZamknijWszystkieDane();

  // Assignment alone would build the new registration before destroying the old one, leaving two
  // for PROBA at once.
  tabela.reset();
  // Only KOD changes, from N(5,0) to C(5), with no version or step set; ILE stays numeric as the
  // control.
  tabela = std::make_unique<RejestracjaTabeli>(DefinicjaTabeli{"PROBA", ZakresTabeli::Rok, zKluczem({C("NAZWA", 10), C("KOD", 5), N("ILE", 7, 2)}), {}});
  OtworzDaneFirmy(f / "firma", 2024);
  auto db = OtworzPostgreSQL(pg->polaczenie());
  // Sorting by name fixes the row order, so ile precedes kod in the expected list.
  auto r = db->zapytanie("SELECT column_name || ' ' || data_type FROM information_schema.columns WHERE table_schema = current_schema() "
                         "AND table_name = 'proba' AND column_name IN ('kod', 'ile') ORDER BY column_name");
  std::vector<std::string> typy;
  while (r->nastepny()) typy.push_back(r->kolumna(0).tekst());
  EXPECT_EQ(typy, (std::vector<std::string>{"ile numeric", "kod text"}));
  {
    KontekstZbioru k;
    OTWORZZBIOR("PROBA");
    DbGoTop();
    ASSERT_FALSE(Eof());
    // Trimming drops any field padding, so 123 must come back without decimals.
    EXPECT_EQ(AllTrim(FieldGet("KOD").tekstLub("")), "123");
    EXPECT_EQ(FieldGet("ILE").liczbaLub(0), Liczba::z("12.50"));
    ZamknijZbior();
  }
  ZamknijWszystkieDane();
}

}  // namespace

#pragma once
// A small company for tests on one of the storages: created in a fresh
// folder (on PostgreSQL with a fresh database) for 2024, with its row of
// FIRMA and the host's company objects.
#include <gtest/gtest.h>

#include <list>
#include <optional>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Vuvaroza.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"
#include "support/FirmaZWzoru.h"
#include "support/FolderTymczasowy.h"
#include "support/InneStanowisko.h"
#include "support/SerwerPostgreSQL.h"

class FirmaTestowa : public ::testing::TestWithParam<RodzajDanych> {
 protected:
  FirmaTestowa() { pominBezSerwera(); }
  void pominBezSerwera() {
    if (GetParam() == RodzajDanych::PostgreSQL) POMIN_BEZ_SERWERA_PG();
  }
  void SetUp() override {
    Host().ustawKatalogProgramu(f_.sciezka());
    Host().ustawKatalogKorzenia(f_ / "firma");
    Host().ustawOkres(2024, 3);
    UtworzDaneFirmyZWzoru(f_ / "firma", GetParam(), 2024, pg_);
    rokFirmy(2024);
    OtworzObiektyFirmy();
  }
  void TearDown() override {
    Host().ustawZmienna("Opcje", Wartosc());
    Kursy::ustawMagazyn(std::make_shared<MagazynKursowWPamieci>());
    ZamknijWszystkieDane();
  }
  // SQL storage, on SQLite or on PostgreSQL.
  bool sql() const { return GetParam() != RodzajDanych::DBF; }

  // The company's row of a year.
  void rokFirmy(int rok, std::initializer_list<std::pair<const char*, Wartosc>> pola = {}) {
    KontekstZbioru k;
    OTWORZZBIOR("FIRMA");
    UstawFiltrSQL("ROK={1}", {Wartosc(rok)});
    DbGoTop();
    if (Eof()) {
      ASSERT_TRUE(RECAPPEND());
      FieldPut("ROK", rok);
      FieldPut("NAZWA", "Firma testowa");
    } else {
      ASSERT_TRUE(RECLOCK());
    }
    for (auto& [n, w] : pola) FieldPut(n, w);
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
    if (auto f = BiezacaFirma()) f->odswiez();
  }

  // An entry of an entry table, written and unlocked; gives its ID. With a
  // year other than the accounting year: a row of that year's table (the year
  // set up when missing).
  int64_t wpis(const char* tabela, std::initializer_list<std::pair<const char*, Wartosc>> pola, int rok = 0) {
    KontekstZbioru k;
    const bool innyRok = rok != 0 && rok != RokKsiegowy();
    if (innyRok && !DaneRoczne::istnieje(rok)) DaneRoczne::utworz(rok);
    OTWORZZBIOR(innyRok ? (Host().katalogRoku(rok) / tabela).string() : std::string(tabela));
    EXPECT_TRUE(RECAPPEND());
    // SQL storage keys every year's rows by ROK; an append stamps the accounting year.
    if (innyRok && KatalogTabel::instancja().definicja(tabela).zakres == ZakresTabeli::Rok) FieldPut("ROK", rok);
    for (auto& [n, w] : pola) FieldPut(n, w);
    RECUNLOCK();
    DbCommit();
    int64_t id = IdRekordu();
    ZamknijZbior();
    return id;
  }

  // Another company on the case's storage (on PostgreSQL with a database of its own).
  void utworzFirme(const std::filesystem::path& katalog, int rok = 2024) {
    inne_.emplace_back();
    UtworzDaneFirmy(katalog, GetParam(), rok, PolaczenieTestowe(GetParam(), inne_.back()));
  }

  // A connection of its own to a company's database on SQL storage, as another program opens it.
  std::unique_ptr<PolaczenieSQL> bazaFirmy(const std::filesystem::path& katalog) const {
    return GetParam() == RodzajDanych::PostgreSQL ? OtworzPostgreSQL(PolaczenieFirmyPostgreSQL(katalog)) : OtworzSQLite(katalog / "firma.db");
  }

  long ile(const std::string& zapytanie, std::vector<Wartosc> w = {}) {
    KontekstZbioru k;
    long n = 0;
    for (bool b = XQL(zapytanie, std::move(w)); b; b = XQLNEXT()) ++n;
    XQLCLOSE();
    return n;
  }

  std::optional<BazaTestowaPostgreSQL> pg_;
  std::list<std::optional<BazaTestowaPostgreSQL>> inne_;
  FolderTymczasowy f_;
};

#define NA_OBU_MAGAZYNACH(Klasa) \
  INSTANTIATE_TEST_SUITE_P(Magazyny, Klasa, ::testing::Values(RodzajDanych::SQL, RodzajDanych::DBF), \
                           [](const auto& i) { return NazwaMagazynu(i.param); })
// A suite that also runs on a PostgreSQL server (the tests' own, see SerwerPostgreSQL.h).
#define NA_TRZECH_MAGAZYNACH(Klasa) \
  INSTANTIATE_TEST_SUITE_P(Magazyny, Klasa, ::testing::Values(RodzajDanych::SQL, RodzajDanych::DBF, RodzajDanych::PostgreSQL), \
                           [](const auto& i) { return NazwaMagazynu(i.param); })

#pragma once
// The tests' PostgreSQL server: one throw-away server in the build folder,
// started by the test run (or by the first case that needs it, when a
// program runs alone), and a new empty database for each company a case makes.
#include <optional>
#include <string>
#include <vector>

#include "platform/funkcje/dane/Dane.h"

// A new empty database on the tests' server (a schema of the tests'
// database, which the connection sees alone), dropped when the object goes
// (by the process that made it, not by a forked child).
class BazaTestowaPostgreSQL {
 public:
  BazaTestowaPostgreSQL();
  // A database of its own on the server, a copy of the database `wzor` (one no
  // session is connected to); "template0" gives an empty one.
  explicit BazaTestowaPostgreSQL(const std::string& wzor);
  ~BazaTestowaPostgreSQL();
  BazaTestowaPostgreSQL(const BazaTestowaPostgreSQL&) = delete;
  BazaTestowaPostgreSQL& operator=(const BazaTestowaPostgreSQL&) = delete;
  // "host=… user=… dbname=…" for UtworzDaneFirmy.
  const std::string& polaczenie() const { return polaczenie_; }
  const std::string& nazwa() const { return nazwa_; }

 private:
  std::string nazwa_, polaczenie_, baza_;
  bool osobna_ = false;
  int wlasciciel_ = 0;
};

// The server's connection text without a database (started when it is not running).
std::string SerwerTestowyPostgreSQL();
// Why the server cannot be had (its programs are not installed, it would not
// start); empty when it runs.
std::string BrakSerweraPostgreSQL();
// A case on PostgreSQL is skipped, with the reason, where there is no server;
// in a fixture it goes in a function its constructor calls, so that no SetUp runs.
#define POMIN_BEZ_SERWERA_PG()                                              \
  if (const std::string powodBrakuPg = BrakSerweraPostgreSQL(); !powodBrakuPg.empty()) \
  GTEST_SKIP() << powodBrakuPg

// The connection for UtworzDaneFirmy in a case on storage `r`: on PostgreSQL
// a new database in `baza` (kept by the case), empty for the other storages.
std::string PolaczenieTestowe(RodzajDanych r, std::optional<BazaTestowaPostgreSQL>& baza);
// The storage's name in a case's name.
std::string NazwaMagazynu(RodzajDanych r);

// The storages a test of the command-line host loops over: SQLite, DBF and,
// where the tests' server runs, PostgreSQL.
std::vector<RodzajDanych> MagazynyHosta();
// The options that put "nowa-firma" on storage `r`: on PostgreSQL with a new
// database in `baza` (kept by the case).
std::vector<std::string> OpcjeMagazynu(RodzajDanych r, std::optional<BazaTestowaPostgreSQL>& baza);

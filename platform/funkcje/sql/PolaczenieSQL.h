#pragma once
// A connection to an SQL engine. The system's code talks only to this
// interface, so another engine (a server for offices with several
// workstations) can be added beside SQLite without touching it.
// Values are always bound as parameters, never pasted into the SQL text.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "../../runtime/Blad.h"
#include "../../runtime/Wartosc.h"

class WynikSQL {
 public:
  virtual ~WynikSQL() = default;
  // Moves to the next row; false after the last.
  virtual bool nastepny() = 0;
  virtual int liczbaKolumn() const = 0;
  virtual std::string nazwaKolumny(int i) const = 0;
  // NULL reads as NIL; integers as numbers; texts as texts.
  virtual Wartosc kolumna(int i) const = 0;
};

class PolaczenieSQL {
 public:
  virtual ~PolaczenieSQL() = default;
  virtual std::string silnik() const = 0;
  // The column type of a row identity the engine fills on insert.
  virtual std::string typIdentyfikatora() const = 0;
  virtual void wykonaj(std::string_view sql, const std::vector<Wartosc>& parametry = {}) = 0;
  virtual std::unique_ptr<WynikSQL> zapytanie(std::string_view sql, const std::vector<Wartosc>& parametry = {}) = 0;
  // The first column of the first row, NIL when there is none.
  virtual Wartosc skalar(std::string_view sql, const std::vector<Wartosc>& parametry = {});
  // The row identity given by the last insert on this connection.
  virtual int64_t ostatnieId() = 0;
  virtual bool tabelaIstnieje(std::string_view nazwa) = 0;
  // The names of all its tables in upper case: one look instead of one a table.
  virtual std::set<std::string> tabele() = 0;
  virtual std::vector<std::string> kolumnyTabeli(std::string_view nazwa) = 0;
  virtual void poczatekTransakcji() = 0;
  virtual void zatwierdz() = 0;
  virtual void wycofaj() = 0;
  virtual bool wTransakcji() const = 0;
  // Moves when another connection commits a change to the database, so that
  // rows read before are known to be possibly stale; an engine that cannot
  // tell gives a new number every time.
  virtual int64_t wersjaDanych() = 0;
  // The engine reads the query's rows in its order from an index, without
  // sorting them all first, so that a page of them costs a page. An engine
  // that cannot tell answers false.
  virtual bool porzadekZIndeksu(std::string_view sql, const std::vector<Wartosc>& parametry) {
    (void)sql, (void)parametry;
    return false;
  }
  // What the engine has read for this connection so far, in its own unit
  // (SQLite: pages asked of its cache; PostgreSQL: rows its scans of the
  // database's tables gave, as its statistics count them), to compare the
  // work of two reads; -1 where the engine does not say.
  virtual int64_t odczytySilnika() { return -1; }
  // Amounts are kept as NUMERIC of the field's places rather than as
  // integers of its scale (see DoSQL).
  virtual bool liczbyDziesietne() const { return false; }
  // Locks between workstations that the server holds for this connection and
  // drops when it ends, also when the client dies; an engine without them
  // answers false to maBlokadySerwera() and the caller uses lock files. A lock
  // is named by two numbers; `wspolna` takes it shared.
  virtual bool maBlokadySerwera() const { return false; }
  virtual bool zablokujNaSerwerze(int32_t a, int32_t b, bool wspolna) {
    (void)a, (void)b, (void)wspolna;
    return false;
  }
  virtual void odblokujNaSerwerze(int32_t a, int32_t b, bool wspolna) { (void)a, (void)b, (void)wspolna; }
  // Inside a transaction: waits for the lock of the two numbers as long as
  // another connection holds it, and keeps it until the transaction ends;
  // what the connection knew of the tables is read anew after the wait. An
  // engine whose write transactions exclude each other anyway does nothing.
  virtual void czekajNaBlokadeTransakcji(int32_t a, int32_t b) { (void)a, (void)b; }
};

// A statement names a column or a table the database does not have: its
// name in upper case, whether it is a column (and its table, when known),
// and the statement.
class BladBrakuWBazie : public BladWykonania {
 public:
  BladBrakuWBazie(std::string nazwa, bool kolumna, std::string tabela, std::string sql)
      : BladWykonania(opis(nazwa, kolumna, tabela)), nazwa(std::move(nazwa)), kolumna(kolumna), tabela(std::move(tabela)), sql(std::move(sql)) {}
  static std::string opis(const std::string& nazwa, bool kolumna, const std::string& tabela) {
    if (nazwa.empty()) return std::string("Błąd zapytania do bazy danych: w bazie danych firmy brakuje ") + (kolumna ? "kolumny." : "tabeli.");
    if (!kolumna) return "Błąd zapytania do bazy danych: brakuje tabeli " + nazwa + ".";
    return "Błąd zapytania do bazy danych: " + (tabela.empty() ? std::string() : "w tabeli " + tabela + " ") + "brakuje kolumny " + nazwa + ".";
  }
  std::string nazwa;
  bool kolumna;
  std::string tabela;
  std::string sql;
};

// Opens (and creates when missing) an SQLite database file in WAL mode.
std::unique_ptr<PolaczenieSQL> OtworzSQLite(const std::filesystem::path& plik);
// Connects to a PostgreSQL server ("host=… dbname=…"; a password is read from
// `plikHasel`, a pgpass file, when given). `tylkoDoOdczytu`: every
// transaction of the connection is read-only.
std::unique_ptr<PolaczenieSQL> OtworzPostgreSQL(const std::string& polaczenie, const std::filesystem::path& plikHasel = {},
                                                bool tylkoDoOdczytu = false);

// The server asks for a password the connection did not have (none given,
// none in the pgpass file) or that it refused.
class BladHaslaPostgreSQL : public BladWykonania {
 public:
  using BladWykonania::BladWykonania;
};

// The connection text names a password (password=…).
bool PolaczenieZHaslem(const std::string& polaczenie);
// The text with the password added as libpq reads it (quoted when needed).
std::string PolaczenieZHaslem(const std::string& polaczenie, const std::string& haslo);

// A PostgreSQL connection text as kept in the company's settings: without its
// password, which goes into the pgpass file `plikHasel` (mode 0600) for the
// server, port, database and user the text names. Throws on a text libpq
// cannot read.
std::string ZachowajHasloPostgreSQL(const std::string& polaczenie, const std::filesystem::path& plikHasel);

// An SQL text of the data layer (SQLite's dialect) as PostgreSQL takes it.
std::string TlumaczNaPostgreSQL(std::string_view sql);

// Commits on success, rolls back when left by an exception. Nested scopes
// join the outer transaction.
class Transakcja {
 public:
  explicit Transakcja(PolaczenieSQL& p);
  ~Transakcja();
  void zatwierdz();

 private:
  PolaczenieSQL& p_;
  bool wlasna_;
  bool zakonczona_ = false;
};

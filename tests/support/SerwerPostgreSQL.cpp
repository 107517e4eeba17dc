#include "SerwerPostgreSQL.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

#include "platform/funkcje/sql/PolaczenieSQL.h"
#include "platform/runtime/Blad.h"

namespace {
std::string serwer() { return std::string("host=") + KS_KATALOG_SERWERA_PG + " user=postgres"; }

std::unique_ptr<PolaczenieSQL> administrator() { return OtworzPostgreSQL(serwer() + " dbname=postgres"); }

// The cases' schemas are made and dropped through one connection of the process: a
// connection costs the server more than these statements. A child of fork() makes its
// own (the parent's socket is not its to use) and leaves the parent's open: closing it
// would end the parent's session too.
// Never destroyed: the process's made companies drop their databases through it when it ends.
void wykonajWBazieTestow(const std::string& baza, const std::string& sql) {
  static auto* m = new std::mutex;
  static PolaczenieSQL* polaczenie = nullptr;
  static pid_t wlasciciel = 0;
  std::lock_guard<std::mutex> l(*m);
  if (!polaczenie || wlasciciel != ::getpid()) {
    polaczenie = OtworzPostgreSQL(baza).release();
    wlasciciel = ::getpid();
  }
  try {
    polaczenie->wykonaj(sql);
  } catch (const BladWykonania&) {
    // A case may have restarted the server: once more on a new connection.
    delete polaczenie;
    polaczenie = nullptr;  // a failed reconnection leaves none to use again
    polaczenie = OtworzPostgreSQL(baza).release();
    polaczenie->wykonaj(sql);
  }
}
}  // namespace

namespace {
pid_t uruchomilSerwer = 0;

std::string skryptSerwera(const char* polecenie) {
  return std::string("'") + KS_SKRYPT_SERWERA_PG + "' " + polecenie + " '" + KS_KATALOG_SERWERA_PG + "'";
}

// A program run on its own (not under the test run, which starts and stops the server around all
// its programs) stops the server it started, when it ends; a forked child leaves it to its parent.
void zatrzymajUruchomionySerwer() {
  if (uruchomilSerwer != ::getpid()) return;
  const std::string polecenie = skryptSerwera("stop");
  if (std::system(polecenie.c_str()) != 0) std::fprintf(stderr, "Nie zatrzymano serwera PostgreSQL testów (%s).\n", polecenie.c_str());
}
}  // namespace

// Started when not running; empty when it runs, else why it cannot be had.
const std::string& powodBrakuSerwera() {
  static const std::string powod = []() -> std::string {
    try {
      administrator();
      return {};
    } catch (const BladWykonania&) {
    }
    const std::string polecenie = skryptSerwera("start");
    const int w = std::system(polecenie.c_str());
    if (WIFEXITED(w) && WEXITSTATUS(w) == 77) return "Brak programów serwera PostgreSQL (pakiet postgresql): przypadki na PostgreSQL pominięto.";
    if (WIFEXITED(w) && WEXITSTATUS(w) == 0 && !uruchomilSerwer) {
      uruchomilSerwer = ::getpid();
      std::atexit(zatrzymajUruchomionySerwer);
    }
    try {
      administrator();
      return {};
    } catch (const BladWykonania& e) {
      return "Nie uruchomiono serwera PostgreSQL dla testów (" + polecenie + "): " + e.what();
    }
  }();
  return powod;
}

std::string SerwerTestowyPostgreSQL() {
  if (!powodBrakuSerwera().empty()) throw std::runtime_error(powodBrakuSerwera());
  return serwer();
}

std::string BrakSerweraPostgreSQL() { return powodBrakuSerwera(); }

namespace {
// The tests' database, made on first use (never destroyed, as above).
const std::string& bazaTestow() {
  static const std::string* baza = [] {
    const std::string serwer = SerwerTestowyPostgreSQL();
    auto a = administrator();
    if (a->skalar("SELECT 1 FROM pg_database WHERE datname = 'testy'").nil()) {
      try {
        a->wykonaj("CREATE DATABASE testy TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'");
      } catch (const BladWykonania&) {
        // Another test process made it first.
      }
    }
    return new std::string(serwer + " dbname=testy");
  }();
  return *baza;
}

int wersjaSerwera() {
  static const int w = std::stoi(administrator()->skalar("SELECT current_setting('server_version_num')").tekstLub("0"));
  return w;
}
}  // namespace

// A schema of its own in one database of the server: made in a few
// milliseconds, where an empty database is the whole catalog copied. The data
// layer keys its locks on the server by schema, so the cases running at once do not meet.
BazaTestowaPostgreSQL::BazaTestowaPostgreSQL() : wlasciciel_(::getpid()) {
  static std::atomic<int> numer{0};
  nazwa_ = "t_" + std::to_string(::getpid()) + "_" + std::to_string(++numer);
  baza_ = bazaTestow();
  // A process of an earlier run with the same number may have left it.
  wykonajWBazieTestow(baza_, "DROP SCHEMA IF EXISTS " + nazwa_ + " CASCADE");
  wykonajWBazieTestow(baza_, "CREATE SCHEMA " + nazwa_);
  polaczenie_ = baza_ + " options='-csearch_path=" + nazwa_ + "'";
}

// Copied file by file: a company's tables come in about a tenth of the
// server's time its making takes, and without the write-ahead log of the
// default strategy (the whole catalog of the database, about 8 MB).
BazaTestowaPostgreSQL::BazaTestowaPostgreSQL(const std::string& wzor) : osobna_(true), wlasciciel_(::getpid()) {
  static std::atomic<int> numer{0};
  nazwa_ = "b_" + std::to_string(::getpid()) + "_" + std::to_string(++numer);
  baza_ = bazaTestow();
  wykonajWBazieTestow(baza_, "DROP DATABASE IF EXISTS " + nazwa_);
  wykonajWBazieTestow(baza_, "CREATE DATABASE " + nazwa_ + " TEMPLATE " + wzor +
                                 " ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'" + (wersjaSerwera() >= 150000 ? " STRATEGY FILE_COPY" : ""));
  polaczenie_ = SerwerTestowyPostgreSQL() + " dbname=" + nazwa_;
}

BazaTestowaPostgreSQL::~BazaTestowaPostgreSQL() {
  if (wlasciciel_ != ::getpid()) return;
  try {
    if (!osobna_) {
      wykonajWBazieTestow(baza_, "DROP SCHEMA IF EXISTS " + nazwa_ + " CASCADE");
    } else {
      // A connection the case left open (another workstation's) must not keep it.
      wykonajWBazieTestow(baza_, "DROP DATABASE IF EXISTS " + nazwa_ + (wersjaSerwera() >= 130000 ? " WITH (FORCE)" : ""));
    }
  } catch (...) {
  }
}

std::string PolaczenieTestowe(RodzajDanych r, std::optional<BazaTestowaPostgreSQL>& baza) {
  if (r != RodzajDanych::PostgreSQL) return {};
  baza.emplace();
  return baza->polaczenie();
}

std::string NazwaMagazynu(RodzajDanych r) { return r == RodzajDanych::SQL ? "SQL" : r == RodzajDanych::DBF ? "DBF" : "PostgreSQL"; }

std::vector<RodzajDanych> MagazynyHosta() {
  std::vector<RodzajDanych> w = {RodzajDanych::SQL, RodzajDanych::DBF};
  if (BrakSerweraPostgreSQL().empty()) w.push_back(RodzajDanych::PostgreSQL);
  return w;
}

std::vector<std::string> OpcjeMagazynu(RodzajDanych r, std::optional<BazaTestowaPostgreSQL>& baza) {
  if (r == RodzajDanych::DBF) return {"--dbf"};
  if (r == RodzajDanych::PostgreSQL) return {"--postgresql", PolaczenieTestowe(r, baza)};
  return {};
}

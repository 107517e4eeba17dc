// SQLite's library (libPlatformaSQLite.so): the connections to company files.
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <list>
#include <map>
#include <optional>
#include <cstring>
#include <unordered_map>

#include "../Diagnostyka.h"
#include "../../runtime/Blad.h"
#include "../../runtime/Bledy.h"
#include "../../runtime/PlikiBazy.h"
#include "../../runtime/Tekst.h"
#include "PolaczenieSQL.h"
#include "SilnikSQLite.h"
#include "WierszSurowy.h"
#include "../dane/Magazyn.h"

namespace {
// SQLite's own texts are English and name its internals; the user is told
// what happened to the company's file in terms they can act on.
std::string opisBledu(sqlite3* db, int kod) {
  // The engine's own words stay for support, in the log.
  if (db) Diagnostyka::raportujBlad(std::string("SQLite: ") + sqlite3_errmsg(db));
  switch (kod & 0xff) {
    case SQLITE_CANTOPEN: return "nie można otworzyć pliku bazy danych (folder nie istnieje albo brak do niego dostępu)";
    case SQLITE_READONLY: return "baza danych jest tylko do odczytu; zmian nie można zapisać";
    case SQLITE_PERM:
    case SQLITE_AUTH: return "brak uprawnień do pliku bazy danych";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "baza danych jest zajęta przez inne stanowisko; spróbuj ponownie za chwilę";
    case SQLITE_FULL: return "brak miejsca na dysku";
    case SQLITE_IOERR: {
      // Growing the shared-memory or journal file on a full disk ends in an
      // I/O error, not in SQLITE_FULL: the system's own error tells.
      const int e = db ? sqlite3_system_errno(db) : 0;
      if (e == ENOSPC || e == EDQUOT) return "brak miejsca na dysku";
      return "błąd odczytu lub zapisu pliku bazy danych";
    }
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return "plik bazy danych jest uszkodzony albo nie jest bazą danych firmy";
    case SQLITE_NOMEM: return "brak pamięci";
    case SQLITE_CONSTRAINT: return "zapis narusza spójność danych";
    case SQLITE_TOOBIG: return "wartość jest za duża, by ją zapisać";
    default: return "błąd bazy danych SQLite nr " + std::to_string(db ? sqlite3_extended_errcode(db) : kod);
  }
}
std::string opisBledu(sqlite3* db) { return opisBledu(db, db ? sqlite3_errcode(db) : SQLITE_NOMEM); }

// The error of a statement: another workstation holding the database longer
// than the wait is the storage busy, not broken.
[[noreturn]] void rzucBlad(const std::string& przed, sqlite3* db, int rc) {
  const std::string m = przed + opisBledu(db, rc) + ".";
  if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) throw BladZajetosci(m);
  throw BladWykonania(m);
}

// A column or table the statement names that the database lacks, read from
// the engine's words ("no such column: K.NIP", "table KLIENT has no column
// named NIP", "no such table: main.KLIENT"); the words go to the log.
std::optional<BladBrakuWBazie> brakWBazie(sqlite3* db, int rc, std::string_view sql) {
  if ((rc & 0xff) != SQLITE_ERROR || !db) return std::nullopt;
  const std::string m = sqlite3_errmsg(db);
  auto nazwa = [](const std::string& n) {
    const size_t k = n.rfind('.');
    return WielkieAscii(k == std::string::npos ? n : n.substr(k + 1));
  };
  std::optional<BladBrakuWBazie> b;
  for (const char* p : {"no such column: ", "no such table: "})
    if (m.rfind(p, 0) == 0) b.emplace(nazwa(m.substr(std::strlen(p))), p[8] == 'c', std::string(), std::string(sql));
  const std::string ma = " has no column named ";
  if (const size_t i = m.find(ma); !b && m.rfind("table ", 0) == 0 && i != std::string::npos)
    b.emplace(WielkieAscii(m.substr(i + ma.size())), true, nazwa(m.substr(6, i - 6)), std::string(sql));
  if (b) Diagnostyka::raportujBlad("SQLite: " + m);
  return b;
}

// Prepared statements are kept by their text and reused: the data layer
// sends the same few statements many thousand times.
class PamiecPolecen {
 public:
  ~PamiecPolecen() {
    for (auto& [t, st] : kolejka_) sqlite3_finalize(st);
  }
  sqlite3_stmt* wez(const std::string& sql) {
    auto it = wolne_.find(sql);
    if (it == wolne_.end()) return nullptr;
    sqlite3_stmt* st = it->second->second;
    kolejka_.erase(it->second);
    wolne_.erase(it);
    return st;
  }
  // The statement used longest ago gives way once the store is full: a
  // long run's own statements stay prepared however many others came before.
  void oddaj(sqlite3_stmt* st) {
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    const char* t = sqlite3_sql(st);
    if (!t || wolne_.count(t)) {
      sqlite3_finalize(st);
      return;
    }
    if (wolne_.size() >= kMaks) {
      auto najstarszy = std::prev(kolejka_.end());
      wolne_.erase(wolne_.find(najstarszy->first));
      sqlite3_finalize(najstarszy->second);
      kolejka_.erase(najstarszy);
    }
    kolejka_.emplace_front(t, st);
    wolne_.emplace(kolejka_.front().first, kolejka_.begin());
  }

 private:
  static constexpr size_t kMaks = 200;
  // Most recently given back first.
  std::list<std::pair<std::string, sqlite3_stmt*>> kolejka_;
  std::unordered_map<std::string, std::list<std::pair<std::string, sqlite3_stmt*>>::iterator> wolne_;
};

class WynikSQLite : public WynikSQL, public OdczytSurowy {
 public:
  WynikSQLite(sqlite3* db, sqlite3_stmt* st, PamiecPolecen* pamiec = nullptr) : db_(db), st_(st), pamiec_(pamiec) {}
  ~WynikSQLite() override {
    if (pamiec_) pamiec_->oddaj(st_);
    else sqlite3_finalize(st_);
  }
  bool nastepny() override {
    int rc = pierwszy_;
    if (rc >= 0) pierwszy_ = -1;
    else rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // A statement kept prepared is prepared again at its first step after
    // another connection changed the tables: a column gone shows there.
    if (auto b = brakWBazie(db_, rc, sqlite3_sql(st_))) throw *b;
    rzucBlad("Błąd bazy danych: ", db_, rc);
  }
  // Takes the first step at once, so that a query that cannot run fails
  // where it is sent (as on a server), not where its rows are first read.
  void zacznij() {
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
      pierwszy_ = rc;
      return;
    }
    if (auto b = brakWBazie(db_, rc, sqlite3_sql(st_))) throw *b;
    rzucBlad("Błąd bazy danych: ", db_, rc);
  }
  int liczbaKolumn() const override { return sqlite3_column_count(st_); }
  std::string nazwaKolumny(int i) const override { return sqlite3_column_name(st_, i); }
  Wartosc kolumna(int i) const override {
    switch (sqlite3_column_type(st_, i)) {
      case SQLITE_NULL: return Wartosc();
      case SQLITE_INTEGER: return Wartosc(static_cast<long long>(sqlite3_column_int64(st_, i)));
      case SQLITE_FLOAT:
        // Never written by us; read as text so that no binary fraction leaks in.
        return Wartosc(Liczba::z(reinterpret_cast<const char*>(sqlite3_column_text(st_, i))));
      default: {
        const unsigned char* t = sqlite3_column_text(st_, i);
        return Wartosc(std::string(t ? reinterpret_cast<const char*>(t) : "", static_cast<size_t>(sqlite3_column_bytes(st_, i))));
      }
    }
  }
  // Each column is taken once (sqlite3_column_value) and read from there:
  // every sqlite3_column_* call enters the connection's API anew. The value
  // is read at once on the connection's own thread, as its API allows.
  // The row's room is made once (a row of a batch is some sixty columns).
  void dopiszSurowe(int n, std::vector<WartoscSurowa>& w, std::string& teksty) const override {
    const size_t od = w.size();
    w.resize(od + static_cast<size_t>(n));
    WartoscSurowa* s = w.data() + od;
    for (int i = 0; i < n; ++i, ++s) {
      sqlite3_value* v = sqlite3_column_value(st_, i);
      const int typ = sqlite3_value_type(v);
      switch (typ) {
        case SQLITE_NULL: break;
        case SQLITE_INTEGER:
          s->rodzaj = WartoscSurowa::Calkowita;
          s->v = sqlite3_value_int64(v);
          break;
        default: {
          // Read as text, as kolumna() does.
          s->rodzaj = typ == SQLITE_FLOAT ? WartoscSurowa::Ulamek : WartoscSurowa::Tekst;
          const unsigned char* t = sqlite3_value_text(v);
          s->dlugosc = t ? static_cast<uint32_t>(sqlite3_value_bytes(v)) : 0;
          s->v = static_cast<int64_t>(teksty.size());
          if (t) teksty.append(reinterpret_cast<const char*>(t), s->dlugosc);
        }
      }
    }
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* st_;
  PamiecPolecen* pamiec_;
  int pierwszy_ = -1;  // the first step's result, taken by zacznij and not yet read
};

class PolaczenieSQLite : public PolaczenieSQL {
 public:
  // No mutex on every column read: a connection is used by the thread that
  // opened it only (the data layer keeps its storages per thread).
  using Tryb = sqlite::Tryb;
  PolaczenieSQLite(const std::filesystem::path& plik, Tryb tryb) {
    // Read-only: nothing may be written, not even the journal beside the
    // file, so the database is read as it stands (immutable). For a look
    // into a database others write, the journal beside it is read (its
    // committed changes seen) and no change is allowed on the connection.
    const bool ro = tryb == Tryb::Odczyt;
    std::string nazwa = ro ? "file:" + uri(plik) + "?mode=ro&immutable=1" : plik.string();
    int flagi = ro ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI
                   : (tryb == Tryb::Wglad ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (int rc = sqlite3_open_v2(nazwa.c_str(), &db_, flagi | SQLITE_OPEN_NOMUTEX, nullptr); rc != SQLITE_OK) {
      std::string m = opisBledu(db_, rc);
      sqlite3_close(db_);
      throw BladWykonania("Nie można otworzyć bazy danych " + plik.string() + ": " + m + ".");
    }
    plik_ = plik;
    ZarejestrujPlikBazy(plik_);
    // Another workstation's write (or its opening) is waited for as long as
    // its locks are, and never less than 5 s: while the first of several
    // openings at once rebuilds the journal's index, the others wait for it.
    sqlite3_busy_timeout(db_, static_cast<int>(std::max<int64_t>(5000, CzasOczekiwaniaNaBlokade().count())));
    // A LIKE whose pattern is bound would have its statement prepared anew at
    // every run, for a prefix optimisation that needs case-blind indexes our
    // tables do not have: each statement keeps the plan it was prepared with.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_QPSG, 1, nullptr);
    if (tryb == Tryb::Wglad) wykonaj("PRAGMA query_only=1", {});
    if (tryb != Tryb::Zapis) return;
    try {
      wykonaj("PRAGMA journal_mode=WAL", {});
      wykonaj("PRAGMA foreign_keys=ON", {});
      wykonaj("PRAGMA synchronous=NORMAL", {});
    } catch (const BladWykonania&) {
      // A file that is not a database: the constructor fails, so close it here.
      std::string m = opisBledu(db_);
      pamiec_.reset();
      sqlite3_close_v2(db_);
      WyrejestrujPlikBazy(plik_);
      throw BladWykonania("Nie można otworzyć bazy danych " + plik.string() + ": " + m + ".");
    }
  }
  ~PolaczenieSQLite() override {
    sqlite3_finalize(wersja_);
    pamiec_.reset();
    sqlite3_close_v2(db_);
    WyrejestrujPlikBazy(plik_);
  }

  std::string silnik() const override { return "SQLite"; }
  // Never reused: a stale cursor's row ID cannot come to name another row.
  std::string typIdentyfikatora() const override { return "INTEGER PRIMARY KEY AUTOINCREMENT"; }

  void wykonaj(std::string_view sql, const std::vector<Wartosc>& p) override {
    WynikSQLite w(db_, przygotuj(sql, p), pamiec_.get());
    while (w.nastepny()) {
    }
  }

  std::unique_ptr<WynikSQL> zapytanie(std::string_view sql, const std::vector<Wartosc>& p) override {
    auto w = std::make_unique<WynikSQLite>(db_, przygotuj(sql, p), pamiec_.get());
    w->zacznij();
    return w;
  }

  int64_t ostatnieId() override { return sqlite3_last_insert_rowid(db_); }

  bool tabelaIstnieje(std::string_view nazwa) override {
    return !skalar("SELECT name FROM sqlite_master WHERE type='table' AND upper(name)=upper(?1)", {Wartosc(nazwa)}).nil();
  }

  std::set<std::string> tabele() override {
    std::set<std::string> w;
    auto r = zapytanie("SELECT upper(name) FROM sqlite_master WHERE type='table'", {});
    while (r->nastepny()) w.insert(r->kolumna(0).tekst());
    return w;
  }

  std::vector<std::string> kolumnyTabeli(std::string_view nazwa) override {
    std::vector<std::string> w;
    auto r = zapytanie("SELECT name FROM pragma_table_info(?1)", {Wartosc(nazwa)});
    while (r->nastepny()) w.push_back(r->kolumna(0).tekst());
    return w;
  }

  void poczatekTransakcji() override {
    wykonaj("BEGIN IMMEDIATE", {});
    wTransakcji_ = true;
  }
  void zatwierdz() override {
    wykonaj("COMMIT", {});
    wTransakcji_ = false;
  }
  void wycofaj() override {
    wTransakcji_ = false;
    wykonaj("ROLLBACK", {});
  }
  bool wTransakcji() const override { return wTransakcji_; }
  // Asked again and again while rows read ahead are served: its statement is kept at hand.
  int64_t wersjaDanych() override {
    if (!wersja_) {
      if (int rc = sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &wersja_, nullptr); rc != SQLITE_OK)
        throw BladWykonania("Błąd zapytania do bazy danych: " + opisBledu(db_, rc) + ".");
    }
    const int rc = sqlite3_step(wersja_);
    if (rc != SQLITE_ROW) {
      std::string m = opisBledu(db_, rc);
      sqlite3_reset(wersja_);
      throw BladWykonania("Błąd bazy danych: " + m + ".");
    }
    const int64_t w = sqlite3_column_int64(wersja_, 0);
    sqlite3_reset(wersja_);
    return w;
  }
  int64_t odczytySilnika() override {
    int trafione = 0, chybione = 0, szczyt = 0;
    sqlite3_db_status(db_, SQLITE_DBSTATUS_CACHE_HIT, &trafione, &szczyt, 0);
    sqlite3_db_status(db_, SQLITE_DBSTATUS_CACHE_MISS, &chybione, &szczyt, 0);
    return static_cast<int64_t>(trafione) + chybione;
  }
  bool porzadekZIndeksu(std::string_view sql, const std::vector<Wartosc>& p) override {
    auto r = zapytanie("EXPLAIN QUERY PLAN " + std::string(sql), p);
    while (r->nastepny())
      if (r->kolumna(3).tekstLub("").find("TEMP B-TREE") != std::string::npos) return false;
    return true;
  }

 private:
  sqlite3_stmt* przygotuj(std::string_view sql, const std::vector<Wartosc>& p) {
    sqlite3_stmt* st = pamiec_->wez(std::string(sql));
    if (!st) {
      if (int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &st, nullptr); rc != SQLITE_OK) {
        if (auto b = brakWBazie(db_, rc, sql)) throw *b;
        rzucBlad("Błąd zapytania do bazy danych: ", db_, rc);
      }
    }
    for (size_t i = 0; i < p.size(); ++i) {
      int n = static_cast<int>(i + 1), rc = SQLITE_OK;
      const Wartosc& w = p[i];
      switch (w.typ()) {
        case Wartosc::Typ::Nil: rc = sqlite3_bind_null(st, n); break;
        case Wartosc::Typ::Logiczna: rc = sqlite3_bind_int(st, n, w.logiczna() ? 1 : 0); break;
        case Wartosc::Typ::Liczba:
          rc = w.liczba().skala() == 0 ? sqlite3_bind_int64(st, n, w.liczba().mantysa())
                                       : sqlite3_bind_text(st, n, w.liczba().tekst().c_str(), -1, SQLITE_TRANSIENT);
          break;
        case Wartosc::Typ::Tekst: rc = sqlite3_bind_text(st, n, w.tekst().data(), static_cast<int>(w.tekst().size()), SQLITE_TRANSIENT); break;
        case Wartosc::Typ::Data: rc = sqlite3_bind_text(st, n, w.data().dtos().c_str(), -1, SQLITE_TRANSIENT); break;
        default:
          sqlite3_finalize(st);
          throw BladWykonania("Tej wartości nie można zapisać w bazie danych.");
      }
      if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        throw BladWykonania("Błąd parametru zapytania: " + opisBledu(db_, rc) + ".");
      }
    }
    return st;
  }

  // A path as a URI: every byte outside the unreserved set percent-encoded.
  static std::string uri(const std::filesystem::path& p) {
    std::string w;
    for (unsigned char c : std::filesystem::absolute(p).string()) {
      if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
        w += static_cast<char>(c);
      } else {
        static const char* hex = "0123456789ABCDEF";
        w += '%';
        w += hex[c >> 4];
        w += hex[c & 15];
      }
    }
    return w;
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* wersja_ = nullptr;  // PRAGMA data_version
  bool wTransakcji_ = false;
  std::unique_ptr<PamiecPolecen> pamiec_ = std::make_unique<PamiecPolecen>();
  std::filesystem::path plik_;
};
}  // namespace

// The entry of SQLite's library.
namespace {
class Silnik final : public sqlite::SilnikSQLite {
 public:
  std::unique_ptr<PolaczenieSQL> otworz(const std::filesystem::path& plik, sqlite::Tryb tryb) override {
    return std::make_unique<PolaczenieSQLite>(plik, tryb);
  }
};
}  // namespace

extern "C" sqlite::SilnikSQLite* ks_silnik_sqlite() {
  static Silnik s;
  return &s;
}

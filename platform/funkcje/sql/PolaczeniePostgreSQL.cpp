// PostgreSQL behind PolaczenieSQL, for offices where several workstations
// share a company on a server. The data layer writes its SQL as for SQLite;
// what the two engines say differently is translated here, in one place.
#include <libpq-fe.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <set>
#include <unordered_map>

#include "../Diagnostyka.h"
#include "../../runtime/Blad.h"
#include "../../runtime/Bledy.h"
#include "../../runtime/PrawaPlikow.h"
#include "../../runtime/Tekst.h"
#include "PolaczenieSQL.h"
#include "SilnikPostgreSQL.h"

namespace postgresql::silnik {

namespace {

constexpr unsigned kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kBool = 16, kFloat4 = 700, kFloat8 = 701, kNumeric = 1700;

// The server's own texts are English and name its internals: they go to the
// log; the user is told what happened in terms they can act on.
std::string opisBledu(const PGresult* r, PGconn* c) {
  const char* kod = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
  const char* tekst = r ? PQresultErrorMessage(r) : PQerrorMessage(c);
  Diagnostyka::raportujBlad(std::string("PostgreSQL: ") + (tekst ? tekst : ""));
  std::string k = kod ? kod : "";
  if (k.empty() || PQstatus(c) == CONNECTION_BAD) return "utracono połączenie z serwerem bazy danych; sprawdź sieć i spróbuj ponownie";
  if (k == "40001" || k == "40P01" || k == "55P03") return "baza danych jest zajęta przez inne stanowisko; spróbuj ponownie za chwilę";
  if (k == "25006") return "baza danych jest tylko do odczytu; zmian nie można zapisać";
  if (k == "22003") return "wartość jest za duża, by ją zapisać";
  if (k == "42501") return "brak uprawnień w bazie danych";
  if (k.rfind("23", 0) == 0) return "zapis narusza spójność danych";
  if (k.rfind("53", 0) == 0) return "serwerowi bazy danych brakuje miejsca na dysku lub pamięci";
  if (k.rfind("08", 0) == 0) return "utracono połączenie z serwerem bazy danych; sprawdź sieć i spróbuj ponownie";
  if (k == "25P02") return "wcześniejszy błąd przerwał zapis; zmiany wycofano";
  return "błąd bazy danych PostgreSQL nr " + k;
}

struct Zwolnij {
  void operator()(PGresult* r) const { PQclear(r); }
};
using Rezultat = std::unique_ptr<PGresult, Zwolnij>;

class WynikPostgreSQL : public WynikSQL {
 public:
  explicit WynikPostgreSQL(Rezultat r) : r_(std::move(r)), n_(PQntuples(r_.get())) {}
  bool nastepny() override { return ++w_ < n_; }
  int liczbaKolumn() const override { return PQnfields(r_.get()); }
  std::string nazwaKolumny(int i) const override { return PQfname(r_.get(), i); }
  Wartosc kolumna(int i) const override {
    if (PQgetisnull(r_.get(), w_, i)) return Wartosc();
    std::string_view t(PQgetvalue(r_.get(), w_, i), static_cast<size_t>(PQgetlength(r_.get(), w_, i)));
    switch (PQftype(r_.get(), i)) {
      case kInt8:
      case kInt4:
      case kInt2:
      case kOid: return Wartosc(Liczba::z(t));
      case kBool: return Wartosc(static_cast<long long>(t == "t" ? 1 : 0));
      // Digits as the server prints them: no binary fraction on the way.
      case kNumeric:
      case kFloat4:
      case kFloat8: return Wartosc(Liczba::z(t));
      default: return Wartosc(std::string(t));
    }
  }

 private:
  Rezultat r_;
  int n_, w_ = -1;
};

bool slowo(std::string_view s, size_t i, std::string_view w) {
  if (s.size() - i < w.size()) return false;
  for (size_t k = 0; k < w.size(); ++k)
    if (std::toupper(static_cast<unsigned char>(s[i + k])) != w[k]) return false;
  size_t e = i + w.size();
  return e == s.size() || !(std::isalnum(static_cast<unsigned char>(s[e])) || s[e] == '_');
}

}  // namespace

// SQLite's dialect as PostgreSQL says it: numbered markers ?n become $n;
// LIKE compares ASCII letters without regard to case and has no escape
// character unless one is named (ILIKE, ESCAPE ''); a name in double quotes
// and the texts in single quotes pass unchanged.
std::string TlumaczNaPostgreSQL(std::string_view s) {
  std::string w;
  w.reserve(s.size() + 8);
  int kolejny = 0;
  // After LIKE: the position after its pattern, to look for ESCAPE.
  bool poLike = false, wzorzec = false;
  auto domknij = [&](size_t i) {
    size_t k = i;
    while (k < s.size() && std::isspace(static_cast<unsigned char>(s[k]))) ++k;
    if (!slowo(s, k, "ESCAPE")) w += " ESCAPE ''";
    poLike = wzorzec = false;
  };
  for (size_t i = 0; i < s.size();) {
    char c = s[i];
    if (poLike && !std::isspace(static_cast<unsigned char>(c))) {
      // The pattern: a marker or a text; anything else is left as written.
      wzorzec = c == '\'' || c == '?';
      poLike = false;
    }
    if (c == '\'' || c == '"') {
      size_t k = i + 1;
      while (k < s.size()) {
        if (s[k] == c) {
          if (k + 1 < s.size() && s[k + 1] == c) {
            k += 2;
            continue;
          }
          break;
        }
        ++k;
      }
      k = std::min(k + 1, s.size());
      w.append(s.substr(i, k - i));
      i = k;
      if (wzorzec && c == '\'') domknij(i);
      continue;
    }
    if (c == '?') {
      size_t k = i + 1;
      while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) ++k;
      w += '$';
      if (k == i + 1) w += std::to_string(++kolejny);
      else w.append(s.substr(i + 1, k - i - 1));
      i = k;
      if (wzorzec) domknij(i);
      continue;
    }
    bool poczatekSlowa = std::isalpha(static_cast<unsigned char>(c)) && (i == 0 || !(std::isalnum(static_cast<unsigned char>(s[i - 1])) || s[i - 1] == '_'));
    if (poczatekSlowa && slowo(s, i, "LIKE")) {
      w += "ILIKE";
      i += 4;
      poLike = true;
      continue;
    }
    w += c;
    ++i;
  }
  return w;
}

namespace {

class PolaczeniePostgreSQL : public PolaczenieSQL {
 public:
  PolaczeniePostgreSQL(const std::string& polaczenie, const std::filesystem::path& plikHasel, bool tylkoDoOdczytu) {
    // The company's text names the server and database; the program adds how
    // it talks to it. A password never travels in the text: it is in the pgpass file.
    std::vector<std::string> klucze = {"dbname", "client_encoding", "application_name", "connect_timeout"};
    std::vector<std::string> wartosci = {polaczenie, "UTF8", "ksiegowosc", "10"};
    if (!plikHasel.empty()) {
      klucze.push_back("passfile");
      wartosci.push_back(plikHasel.string());
    }
    std::vector<const char*> k, v;
    for (size_t i = 0; i < klucze.size(); ++i) {
      k.push_back(klucze[i].c_str());
      v.push_back(wartosci[i].c_str());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    c_ = PQconnectdbParams(k.data(), v.data(), 1);
    if (!c_ || PQstatus(c_) != CONNECTION_OK) {
      const bool haslo = c_ && (PQconnectionNeedsPassword(c_) || PQconnectionUsedPassword(c_));
      std::string m = haslo ? "serwer wymaga hasła, a nie podano go albo jest złe" : "serwer nie odpowiada albo odmówił połączenia";
      Diagnostyka::raportujBlad(std::string("PostgreSQL: ") + (c_ ? PQerrorMessage(c_) : "brak pamięci"));
      if (c_) PQfinish(c_);
      c_ = nullptr;
      const std::string tekst = "Nie można połączyć się z bazą danych PostgreSQL (" + opisPolaczenia(polaczenie) + "): " + m + ".";
      if (haslo) throw BladHaslaPostgreSQL(tekst);
      throw BladWykonania(tekst);
    }
    // Notices (an index that exists already) are not for the user.
    PQsetNoticeProcessor(c_, [](void*, const char*) {}, nullptr);
    uruchom("SET client_min_messages = warning", {});
    if (tylkoDoOdczytu) uruchom("SET default_transaction_read_only = on", {});
  }
  ~PolaczeniePostgreSQL() override {
    if (c_) PQfinish(c_);
  }

  std::string silnik() const override { return "PostgreSQL"; }
  std::string typIdentyfikatora() const override { return "BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"; }
  bool liczbyDziesietne() const override { return true; }
  bool maBlokadySerwera() const override { return true; }

  void wykonaj(std::string_view sql, const std::vector<Wartosc>& p) override {
    // The server takes a table's share lock before it looks whether the index
    // is there: each workstation opening the company would wait for the
    // others' writes and could deadlock with them. One that exists is not asked for.
    if (const std::string i = indeksGdyNieMa(sql); !i.empty() && indeksy().count(i)) return;
    // SQLite opens a transaction for a savepoint outside one; PostgreSQL
    // takes savepoints only inside one, so it is opened (and ended with the
    // outermost release) here.
    if (slowo(sql, 0, "SAVEPOINT") && !wTransakcji_) {
      uruchom("BEGIN", {});
      wTransakcji_ = niejawna_ = true;
      glebokosc_ = 0;
    }
    if (niejawna_ && slowo(sql, 0, "SAVEPOINT")) ++glebokosc_;
    uruchom(sql, p);
    if (niejawna_ && slowo(sql, 0, "RELEASE") && --glebokosc_ == 0) {
      niejawna_ = wTransakcji_ = false;
      uruchom("COMMIT", {});
    }
  }

  std::unique_ptr<WynikSQL> zapytanie(std::string_view sql, const std::vector<Wartosc>& p) override {
    return std::make_unique<WynikPostgreSQL>(uruchom(sql, p));
  }

  int64_t ostatnieId() override { return skalar("SELECT lastval()").calkowitaLub(0); }

  // The tables of the schema with their columns are read in one query and
  // kept until this connection changes a table or a transaction ends: a
  // company's opening asks about each of its hundred tables.
  bool tabelaIstnieje(std::string_view nazwa) override {
    const std::string n = WielkieAscii(nazwa);
    return struktura().count(n) > 0 || nowe_.count(n) > 0;
  }

  std::set<std::string> tabele() override {
    std::set<std::string> w(nowe_.begin(), nowe_.end());
    for (const auto& [n, kolumny] : struktura()) w.insert(n);
    return w;
  }

  std::vector<std::string> kolumnyTabeli(std::string_view nazwa) override {
    if (nowe_.count(WielkieAscii(nazwa))) zapomnijStrukture();
    auto& s = struktura();
    auto it = s.find(WielkieAscii(nazwa));
    return it == s.end() ? std::vector<std::string>{} : it->second;
  }

  void poczatekTransakcji() override {
    uruchom("BEGIN", {});
    wTransakcji_ = true;
  }
  void zatwierdz() override {
    wTransakcji_ = niejawna_ = false;
    zapomnijStrukture();
    uruchom("COMMIT", {});
  }
  void wycofaj() override {
    wTransakcji_ = niejawna_ = false;
    zapomnijStrukture();
    uruchom("ROLLBACK", {});
  }
  bool wTransakcji() const override { return wTransakcji_; }

  // Every commit anywhere changes the server's snapshot (its oldest and next
  // transaction and those still running), so its text tells a change apart.
  int64_t wersjaDanych() override {
    std::string t = skalar("SELECT pg_current_snapshot()::text").tekstLub("");
    return static_cast<int64_t>(std::hash<std::string>{}(t) & 0x7fffffffffffffffULL);
  }

  // The server counts a backend's reads when a transaction ends, and sends
  // them on at most once a second unless told to now.
  int64_t odczytySilnika() override {
    if (wTransakcji_) return -1;
    skalar("SELECT pg_stat_force_next_flush()");
    skalar("SELECT pg_stat_clear_snapshot()");
    return skalar("SELECT coalesce(sum(seq_tup_read + coalesce(idx_tup_fetch, 0)), 0) FROM pg_stat_user_tables").liczbaLub(0).calkowita();
  }
  // Asked once for a statement: a query run for each row of a walk (a
  // partner looked up by name) would otherwise wait for a plan every time.
  bool porzadekZIndeksu(std::string_view sql, const std::vector<Wartosc>& p) override {
    const std::string klucz(sql);
    if (auto it = bezSortu_.find(klucz); it != bezSortu_.end()) return it->second;
    bool w = true;
    auto r = zapytanie("EXPLAIN " + klucz, p);
    while (r->nastepny())
      if (r->kolumna(0).tekstLub("").find("Sort") != std::string::npos) w = false;
    if (bezSortu_.size() >= 500) bezSortu_.clear();
    bezSortu_.emplace(klucz, w);
    return w;
  }

  // Session advisory locks: kept once however often taken, as the lock files
  // of SQLite storage are, and given back by the server with the session.
  bool zablokujNaSerwerze(int32_t a, int32_t b, bool wspolna) override {
    auto k = std::make_tuple(a, b, wspolna);
    if (blokady_.count(k)) return true;
    bool ok = skalar(wspolna ? "SELECT pg_try_advisory_lock_shared(?1::int, ?2::int)" : "SELECT pg_try_advisory_lock(?1::int, ?2::int)",
                     {Wartosc(static_cast<long long>(a)), Wartosc(static_cast<long long>(b))})
                  .calkowitaLub(0) != 0;
    if (ok) blokady_.insert(k);
    return ok;
  }
  void odblokujNaSerwerze(int32_t a, int32_t b, bool wspolna) override {
    if (!blokady_.erase(std::make_tuple(a, b, wspolna)) || PQstatus(c_) != CONNECTION_OK) return;
    // A failed transaction refuses every statement; the lock then goes with it when it ends.
    if (PQtransactionStatus(c_) == PQTRANS_INERROR) return;
    skalar(wspolna ? "SELECT pg_advisory_unlock_shared(?1::int, ?2::int)" : "SELECT pg_advisory_unlock(?1::int, ?2::int)",
           {Wartosc(static_cast<long long>(a)), Wartosc(static_cast<long long>(b))});
  }

  void czekajNaBlokadeTransakcji(int32_t a, int32_t b) override {
    wykonaj("SELECT pg_advisory_xact_lock(?1::int, ?2::int)::text", {Wartosc(static_cast<long long>(a)), Wartosc(static_cast<long long>(b))});
    // Another connection may have changed the tables while this one waited.
    zapomnijStrukture();
  }

 private:
  // Names the server and database for a message; nothing else of the text.
  static std::string opisPolaczenia(const std::string& tekst) {
    char* blad = nullptr;
    PQconninfoOption* o = PQconninfoParse(tekst.c_str(), &blad);
    if (blad) PQfreemem(blad);
    if (!o) return "zły opis połączenia";
    std::string host, baza;
    for (PQconninfoOption* x = o; x->keyword; ++x) {
      if (!x->val) continue;
      if (std::string_view(x->keyword) == "host") host = x->val;
      if (std::string_view(x->keyword) == "dbname") baza = x->val;
    }
    PQconninfoFree(o);
    return "serwer " + (host.empty() ? std::string("lokalny") : host) + ", baza " + (baza.empty() ? std::string("domyślna") : baza);
  }

  static std::string tekstParametru(const Wartosc& w) {
    switch (w.typ()) {
      case Wartosc::Typ::Logiczna: return w.logiczna() ? "1" : "0";
      case Wartosc::Typ::Liczba: return w.liczba().tekst();
      case Wartosc::Typ::Tekst: return w.tekst();
      case Wartosc::Typ::Data: return w.data().dtos();
      default: throw BladWykonania("Tej wartości nie można zapisać w bazie danych.");
    }
  }

  Rezultat uruchom(std::string_view sql, const std::vector<Wartosc>& p) {
    if (!c_) throw BladWykonania("Brak połączenia z bazą danych PostgreSQL.");
    std::string q = TlumaczNaPostgreSQL(sql);
    std::vector<std::string> teksty(p.size());
    std::vector<const char*> wsk(p.size());
    for (size_t i = 0; i < p.size(); ++i) {
      if (p[i].nil()) {
        wsk[i] = nullptr;
        continue;
      }
      teksty[i] = tekstParametru(p[i]);
      wsk[i] = teksty[i].c_str();
    }
    // Statements that change the tables make the server's prepared plans of
    // this connection stale: they are dropped and prepared again when used.
    if (slowo(q, 0, "ALTER") || slowo(q, 0, "DROP")) zapomnijPlany();
    // A new company makes its hundred tables one after another, each asked
    // about first: a table made here joins the kept list (its columns read
    // when asked for) instead of the whole list being read again each time.
    const std::string nowa = struktura_ ? nowaTabela(q) : std::string();
    if (nowa.empty() && (slowo(q, 0, "ALTER") || slowo(q, 0, "DROP") || (slowo(q, 0, "CREATE") && q.find(" INDEX ") == std::string::npos))) zapomnijStrukture();
    PGresult* r = nullptr;
    const int n = static_cast<int>(p.size());
    // The server guesses a marker's type from where it stands; one used in
    // two places (a year as an INTEGER here and a BIGINT there) gets the
    // type of its value instead, which SQLite never asks for.
    std::vector<unsigned> typy;
    std::string klucz = q;
    for (int i : powtorzoneZnaczniki(q)) {
      if (i > n || p[i - 1].nil()) continue;
      typy.resize(static_cast<size_t>(n), 0);
      const Wartosc& w = p[i - 1];
      if (!w.jestLiczba()) continue;
      typy[i - 1] = w.liczba().skala() == 0 ? kInt8 : kNumeric;
      klucz += "\x1f" + std::to_string(i) + ":" + std::to_string(typy[i - 1]);
    }
    const unsigned* t = typy.empty() ? nullptr : typy.data();
    if (slowo(q, 0, "SELECT") || slowo(q, 0, "INSERT") || slowo(q, 0, "UPDATE") || slowo(q, 0, "DELETE")) {
      auto it = plany_.find(klucz);
      if (it == plany_.end()) {
        // Texts with a varying count of markers would gather without end.
        if (plany_.size() >= 500) zapomnijPlany();
        std::string nazwa = "k" + std::to_string(++numerPlanu_);
        Rezultat pr(PQprepare(c_, nazwa.c_str(), q.c_str(), t ? n : 0, t));
        sprawdz(pr.get(), q);
        it = plany_.emplace(klucz, nazwa).first;
      }
      r = PQexecPrepared(c_, it->second.c_str(), n, wsk.data(), nullptr, nullptr, 0);
    } else {
      r = PQexecParams(c_, q.c_str(), n, t, wsk.data(), nullptr, nullptr, 0);
    }
    Rezultat w(r);
    sprawdz(w.get(), q);
    if (!nowa.empty()) nowe_.insert(nowa);
    return w;
  }

  // The numbers of the markers $n a translated text uses more than once.
  static std::vector<int> powtorzoneZnaczniki(const std::string& q) {
    if (q.find('$') == std::string::npos) return {};
    std::map<int, int> ile;
    char cudzyslow = 0;
    for (size_t i = 0; i < q.size(); ++i) {
      const char c = q[i];
      if (cudzyslow) {
        if (c == cudzyslow) cudzyslow = 0;
        continue;
      }
      if (c == '\'' || c == '"') {
        cudzyslow = c;
        continue;
      }
      if (c != '$' || i + 1 >= q.size() || !std::isdigit(static_cast<unsigned char>(q[i + 1]))) continue;
      int numer = 0;
      while (i + 1 < q.size() && std::isdigit(static_cast<unsigned char>(q[i + 1]))) numer = numer * 10 + (q[++i] - '0');
      ++ile[numer];
    }
    std::vector<int> w;
    for (auto [numer, n] : ile)
      if (n > 1) w.push_back(numer);
    return w;
  }

  void sprawdz(const PGresult* r, const std::string& q) {
    ExecStatusType s = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK) return;
    std::string m = opisBledu(r, c_);
    if (auto b = brakWBazie(r, q)) throw *b;
    // A lock waited for until lock_timeout, a deadlock, a serialization failure: busy, not broken.
    const char* kod = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const std::string k = kod ? kod : "";
    if (k == "40001" || k == "40P01" || k == "55P03") throw BladZajetosci("Błąd bazy danych: " + m + ".");
    throw BladWykonania("Błąd bazy danych: " + m + ".");
  }

  // A column or table the statement names that the database lacks: the name
  // is read from the statement where the server points (its own words may
  // be in the server's language).
  static std::optional<BladBrakuWBazie> brakWBazie(const PGresult* r, const std::string& q) {
    const char* kod = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    if (!kod || (std::string_view(kod) != "42703" && std::string_view(kod) != "42P01")) return std::nullopt;
    std::string nazwa;
    if (const char* poz = PQresultErrorField(r, PG_DIAG_STATEMENT_POSITION)) {
      // A position in characters, counted from 1; the names are ASCII.
      size_t i = 0;
      for (long n = std::strtol(poz, nullptr, 10); n > 1 && i < q.size(); ++i)
        if ((static_cast<unsigned char>(q[i]) & 0xC0) != 0x80) --n;
      while (i < q.size() && (static_cast<unsigned char>(q[i]) & 0xC0) == 0x80) ++i;
      size_t k = i;
      while (k < q.size() && (std::isalnum(static_cast<unsigned char>(q[k])) || q[k] == '_' || q[k] == '.' || q[k] == '"')) ++k;
      nazwa = q.substr(i, k - i);
      nazwa.erase(std::remove(nazwa.begin(), nazwa.end(), '"'), nazwa.end());
      if (const size_t kropka = nazwa.rfind('.'); kropka != std::string::npos) nazwa = nazwa.substr(kropka + 1);
      nazwa = WielkieAscii(nazwa);
    }
    return BladBrakuWBazie(nazwa, std::string_view(kod) == "42703", {}, q);
  }

  const std::map<std::string, std::vector<std::string>>& struktura() {
    if (struktura_) return *struktura_;
    std::map<std::string, std::vector<std::string>> w;
    // Temporary tables and views come last, so that they replace the schema's they shadow.
    // The two schemas are looked up by name first and each table's columns through the
    // index (OFFSET 0 keeps them a lookup): a condition on the schema's name, or a join
    // the planner may choose, reads the whole catalogue, which holds every schema of the server.
    auto r = zapytanie(
        "SELECT c.relname, a.attname, c.relnamespace = pg_my_temp_schema() FROM pg_class c "
        "LEFT JOIN LATERAL (SELECT attname, attnum FROM pg_attribute WHERE attrelid = c.oid AND attnum > 0 AND NOT attisdropped OFFSET 0) a ON true "
        "WHERE c.relnamespace IN (SELECT oid FROM pg_namespace WHERE nspname = current_schema() UNION ALL SELECT pg_my_temp_schema()) "
        "AND c.relkind IN ('r', 'v', 'p') ORDER BY 3, c.relname, a.attnum",
        {});
    std::set<std::string> tymczasowe;
    while (r->nastepny()) {
      const std::string n = WielkieAscii(r->kolumna(0).tekst());
      auto& k = w[n];
      if (r->kolumna(2).calkowitaLub(0) && tymczasowe.insert(n).second) k.clear();
      if (!r->kolumna(1).nil()) k.push_back(r->kolumna(1).tekst());
    }
    struktura_ = std::move(w);
    return *struktura_;
  }

  void zapomnijStrukture() {
    struktura_.reset();
    nowe_.clear();
    indeksy_.reset();
  }

  // The index a "CREATE INDEX IF NOT EXISTS name ON" makes, else empty.
  static std::string indeksGdyNieMa(std::string_view q) {
    std::istringstream s{std::string(q.substr(0, 200))};
    std::string w[7];
    for (auto& x : w) s >> x;
    for (auto& x : w) x = WielkieAscii(x);
    if (w[0] != "CREATE" || w[1] != "INDEX" || w[2] != "IF" || w[3] != "NOT" || w[4] != "EXISTS" || w[6] != "ON") return {};
    return w[5];
  }

  const std::set<std::string>& indeksy() {
    if (indeksy_) return *indeksy_;
    std::set<std::string> w;
    auto r = zapytanie("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                       "WHERE n.nspname = current_schema() AND c.relkind IN ('i', 'I')",
                       {});
    while (r->nastepny()) w.insert(WielkieAscii(r->kolumna(0).tekst()));
    indeksy_ = std::move(w);
    return *indeksy_;
  }

  // The name of the table a plain "CREATE TABLE name (" makes, else empty.
  static std::string nowaTabela(const std::string& q) {
    if (!slowo(q, 0, "CREATE")) return {};
    size_t i = 6;
    while (i < q.size() && q[i] == ' ') ++i;
    if (!slowo(q, i, "TABLE")) return {};
    i += 5;
    while (i < q.size() && q[i] == ' ') ++i;
    size_t k = i;
    while (k < q.size() && (std::isalnum(static_cast<unsigned char>(q[k])) || q[k] == '_')) ++k;
    size_t j = k;
    while (j < q.size() && q[j] == ' ') ++j;
    if (k == i || j >= q.size() || q[j] != '(' || slowo(q, i, "IF")) return {};
    return WielkieAscii(q.substr(i, k - i));
  }

  void zapomnijPlany() {
    if (plany_.empty()) return;
    plany_.clear();
    Rezultat r(PQexec(c_, "DEALLOCATE ALL"));
  }

  PGconn* c_ = nullptr;
  bool wTransakcji_ = false, niejawna_ = false;
  int glebokosc_ = 0;
  std::unordered_map<std::string, std::string> plany_;
  std::unordered_map<std::string, bool> bezSortu_;
  int numerPlanu_ = 0;
  std::set<std::tuple<int32_t, int32_t, bool>> blokady_;
  std::optional<std::map<std::string, std::vector<std::string>>> struktura_;
  // Tables made since the list was read.
  std::set<std::string> nowe_;
  std::optional<std::set<std::string>> indeksy_;
};

}  // namespace

std::unique_ptr<PolaczenieSQL> OtworzPostgreSQL(const std::string& polaczenie, const std::filesystem::path& plikHasel, bool tylkoDoOdczytu) {
  return std::make_unique<PolaczeniePostgreSQL>(polaczenie, plikHasel, tylkoDoOdczytu);
}

namespace {
// A value of a connection text, quoted as libpq reads it.
std::string wartoscPolaczenia(const std::string& v) {
  bool zwykla = !v.empty();
  for (char c : v) zwykla = zwykla && !std::isspace(static_cast<unsigned char>(c)) && c != '\'' && c != '\\' && c != '=';
  if (zwykla) return v;
  std::string w = "'";
  for (char c : v) {
    if (c == '\'' || c == '\\') w += '\\';
    w += c;
  }
  return w + "'";
}
// A field of a pgpass line: ':' and '\' escaped; empty matches any.
std::string polePgpass(const std::string& v) {
  if (v.empty()) return "*";
  std::string w;
  for (char c : v) {
    if (c == ':' || c == '\\') w += '\\';
    w += c;
  }
  return w;
}
}  // namespace

bool PolaczenieZHaslem(const std::string& polaczenie) {
  char* blad = nullptr;
  PQconninfoOption* o = PQconninfoParse(polaczenie.c_str(), &blad);
  if (blad) PQfreemem(blad);
  if (!o) return false;
  bool jest = false;
  for (PQconninfoOption* x = o; x->keyword; ++x) jest = jest || (std::string(x->keyword) == "password" && x->val && *x->val);
  PQconninfoFree(o);
  return jest;
}

std::string PolaczenieZHaslem(const std::string& polaczenie, const std::string& haslo) {
  return polaczenie + " password=" + wartoscPolaczenia(haslo);
}

std::string ZachowajHasloPostgreSQL(const std::string& polaczenie, const std::filesystem::path& plikHasel) {
  char* blad = nullptr;
  PQconninfoOption* o = PQconninfoParse(polaczenie.c_str(), &blad);
  if (!o) {
    // libpq's reason names the faulty part in English: it goes to the log, and
    // it may quote the text, which can hold the password, so it is not shown.
    if (blad) PQfreemem(blad);
    throw BladWykonania("Nie można odczytać opisu połączenia z bazą PostgreSQL; podaj go jako pary nazwa=wartość, np. \"host=serwer dbname=firma user=ksiegowa\".");
  }
  std::map<std::string, std::string> w;
  std::string tekst, haslo;
  for (PQconninfoOption* x = o; x->keyword; ++x) {
    if (!x->val || !*x->val) continue;
    std::string k = x->keyword;
    if (k == "password") {
      haslo = x->val;
      continue;
    }
    if (k == "passfile") continue;
    w[k] = x->val;
    tekst += (tekst.empty() ? "" : " ") + k + "=" + wartoscPolaczenia(x->val);
  }
  PQconninfoFree(o);
  if (haslo.empty()) return tekst;
  // Whatever the log is told afterwards, the password never shows in it.
  Diagnostyka::zarejestrujSekret(haslo);
  if (haslo.find('\n') != std::string::npos) throw BladWykonania("Hasło do bazy PostgreSQL nie może zawierać końca wiersza.");
  const std::string klucz = polePgpass(w["host"]) + ":" + polePgpass(w["port"]) + ":" + polePgpass(w["dbname"]) + ":" + polePgpass(w["user"]) + ":";
  // The file is read, the line for this server replaced, and the whole
  // written anew beside it and moved in: never readable by others, never half-written.
  std::string reszta;
  {
    std::ifstream in(plikHasel);
    std::string l;
    while (std::getline(in, l))
      if (l.rfind(klucz, 0) != 0) reszta += l + "\n";
  }
  reszta += klucz + polePgpass(haslo) + "\n";
  // One that is there already (the user's home, say) keeps its rights.
  UtworzFolderPrywatny(plikHasel.parent_path());
  std::filesystem::path tymczasowy = plikHasel;
  tymczasowy += ".nowy";
  int fd = ::open(tymczasowy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw BladWykonania("Nie można zapisać hasła do bazy danych w pliku " + plikHasel.string() + ".");
  ::fchmod(fd, 0600);
  bool ok = ::write(fd, reszta.data(), reszta.size()) == static_cast<ssize_t>(reszta.size());
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(tymczasowy.c_str(), plikHasel.c_str()) != 0) {
    ::unlink(tymczasowy.c_str());
    throw BladWykonania("Nie można zapisać hasła do bazy danych w pliku " + plikHasel.string() + ".");
  }
  return tekst;
}

}  // namespace postgresql::silnik

// The entry of the client's library.
namespace {
class Silnik final : public postgresql::SilnikPostgreSQL {
 public:
  std::unique_ptr<PolaczenieSQL> otworz(const std::string& polaczenie, const std::filesystem::path& plikHasel,
                                        bool tylkoDoOdczytu) override {
    return postgresql::silnik::OtworzPostgreSQL(polaczenie, plikHasel, tylkoDoOdczytu);
  }
  bool polaczenieZHaslem(const std::string& polaczenie) override { return postgresql::silnik::PolaczenieZHaslem(polaczenie); }
  std::string polaczenieZHaslem(const std::string& polaczenie, const std::string& haslo) override {
    return postgresql::silnik::PolaczenieZHaslem(polaczenie, haslo);
  }
  std::string zachowajHaslo(const std::string& polaczenie, const std::filesystem::path& plikHasel) override {
    return postgresql::silnik::ZachowajHasloPostgreSQL(polaczenie, plikHasel);
  }
  std::string tlumacz(std::string_view sql) override { return postgresql::silnik::TlumaczNaPostgreSQL(sql); }
};
}  // namespace

extern "C" postgresql::SilnikPostgreSQL* ks_silnik_postgresql() {
  static Silnik s;
  return &s;
}

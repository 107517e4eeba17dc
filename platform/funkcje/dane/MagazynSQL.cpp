// SQL storage: one database per company, one table per name for all years
// (rows keyed by ROK), ID as the row identity. Amounts are stored as integers
// of the field's scale, dates as "YYYYMMDD" texts, logicals as 0/1.
// Only PolaczenieSQL is used, so another engine can take SQLite's place.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <functional>
#include <set>
#include <unordered_map>

#include "../../host/KontekstHosta.h"
#include "../../runtime/Blad.h"
#include "../../runtime/Bledy.h"
#include "../../runtime/Tekst.h"
#include "../../runtime/Wyrazenie.h"
#include "../../runtime/Zegar.h"
#include "../Diagnostyka.h"
#include "../IniFile.h"
#include "../../krypto/Krypto.h"
#include "Dane.h"
#include "KursorSQL.h"
#include "Magazyn.h"
#include "SQLWartosci.h"
#include "WierszeNaprzod.h"

namespace fs = std::filesystem;

Wartosc DoSQL(const PoleTabeli& p, const Wartosc& w, bool dziesietne) {
  if (w.nil()) return w;
  switch (p.typ) {
    case 'N':
      if (w.jestLiczba() && dziesietne && p.miejsca > 0) return Wartosc(w.liczba().zeSkala(p.miejsca));
      if (w.jestLiczba()) return Wartosc(static_cast<long long>(w.liczba().zeSkala(p.miejsca).mantysa()));
      if (w.jestLogiczna()) return Wartosc(w.logiczna() ? 1 : 0);
      return w;
    case 'D':
      if (w.jestData()) return Wartosc(w.data().pusta() ? std::string() : w.data().dtos());
      return w;
    case 'L':
      if (w.jestLogiczna()) return Wartosc(w.logiczna() ? 1 : 0);
      return w;
    default:
      if (w.jestTekst()) return Wartosc(RTrim(w.tekst()));
      return w;
  }
}

Wartosc ZSQL(const PoleTabeli& p, const Wartosc& v) {
  switch (p.typ) {
    case 'N':
      if (v.jestLiczba()) {
        const Liczba& l = v.liczba();
        return Wartosc(l.skala() == 0 ? Liczba::zMantysy(l.mantysa(), p.miejsca) : l.zeSkala(p.miejsca));
      }
      return PustaWartosc(p);
    case 'D': {
      std::string t = v.tekstLub("");
      return Wartosc(AllTrim(t).empty() ? Data() : Data::stod(t));
    }
    case 'L': return Wartosc(v.jestLiczba() ? !v.liczba().zero() : v.logicznaLub(false));
    case 'C': return JakOdczytana(p, Wartosc(v.tekstLub("")));
    default: return Wartosc(v.tekstLub(""));
  }
}

bool ZSQLSurowe(const PoleTabeli& p, const WartoscSurowa& s, std::string_view tekst, PoleSurowe& w) {
  using R = PoleSurowe::Rodzaj;
  const bool jestTekst = s.rodzaj == WartoscSurowa::Tekst;
  switch (p.typ) {
    case 'N':
      // An integer is the mantissa at the field's places; NULL the field's zero.
      if (p.miejsca < 0 || p.miejsca > Liczba::MaxSkala) return false;
      if (s.rodzaj == WartoscSurowa::Calkowita) w.liczba = s.v;
      else if (s.rodzaj == WartoscSurowa::Nil) w.liczba = 0;
      else return false;
      w.rodzaj = R::Liczba;
      w.skala = static_cast<int8_t>(p.miejsca);
      return true;
    case 'D':
      // Whatever is not a text reads as the empty date.
      w.rodzaj = R::Data;
      w.liczba = (!jestTekst || AllTrim(tekst).empty() ? Data() : Data::stod(tekst)).dniOdEpoki();
      return true;
    case 'L':
      if (s.rodzaj == WartoscSurowa::Ulamek) return false;
      w.rodzaj = R::Logiczna;
      w.logiczna = s.rodzaj == WartoscSurowa::Calkowita && s.v != 0;
      return true;
    case 'C':
      // A text shorter than the field is padded when read: that one is made.
      if (!jestTekst || tekst.size() < static_cast<size_t>(p.dlugosc) || Len(tekst) < static_cast<size_t>(p.dlugosc)) return false;
      w.rodzaj = R::Tekst;
      w.tekst = tekst;
      return true;
    default:
      w.rodzaj = R::Tekst;
      w.tekst = jestTekst ? tekst : std::string_view();
      return true;
  }
}

std::string_view TekstZSQLSurowy(const PoleTabeli& p, const WartoscSurowa& s, std::string_view tekst) {
  // As tekstLub("") of ZSQL's value: a number, date or logical field is no text, nor a stored number.
  if (p.typ == 'N' || p.typ == 'D' || p.typ == 'L' || s.rodzaj != WartoscSurowa::Tekst) return {};
  return tekst;
}

std::string TypKolumnySQL(const PoleTabeli& p, bool dziesietne) {
  if (!dziesietne) return p.typ == 'N' || p.typ == 'L' ? "INTEGER" : "TEXT";
  // The field's width is checked before a value is written (DopasujDoPola);
  // the column keeps its places, so a field widened later needs no change.
  if (p.typ == 'N') return p.miejsca > 0 || p.dlugosc > 18 ? "NUMERIC(38, " + std::to_string(p.miejsca) + ")" : "BIGINT";
  if (p.typ == 'L') return "INTEGER";
  // Texts compare and sort by their bytes, as on SQLite, whatever the server's locale.
  return "TEXT COLLATE \"C\"";
}

std::string KolumnaSQL(std::string_view nazwa) {
  static const std::set<std::string, std::less<>> kSlowa = {"INDEX", "ORDER", "GROUP", "KEY", "TABLE", "SELECT", "WHERE", "FROM", "VALUES", "LIMIT"};
  return kSlowa.count(nazwa) ? "\"" + std::string(nazwa) + "\"" : std::string(nazwa);
}

namespace {
// Moves with every change made by this process, so that records read ahead
// before it are not used after it.
thread_local uint64_t gZmiany = 0;

std::vector<std::string> nazwyPol(const DefinicjaTabeli& d) {
  std::vector<std::string> w;
  for (const auto& p : d.pola) w.push_back(p.nazwa);
  return w;
}

// The statements a table reads and appends with, made once for each table
// of the catalog: a posting opens its two tables for every document.
struct TekstyTabeli {
  std::vector<std::string> pola;  // the fields they were made for
  std::shared_ptr<const WierszeNaprzod::Kolumny> kolumny;
  std::string czytaj, dopisz;
};

std::shared_ptr<const TekstyTabeli> tekstyTabeli(const DefinicjaTabeli& d) {
  thread_local std::unordered_map<std::string, std::shared_ptr<const TekstyTabeli>> teksty;
  auto& t = teksty[d.nazwa];
  // A definition of the same name with other fields (a query's) makes its own.
  if (t && d.polaNazwane(t->pola)) return t;
  auto n = std::make_shared<TekstyTabeli>();
  n->pola = nazwyPol(d);
  n->kolumny = WierszeNaprzod::kolumny(n->pola);
  n->czytaj = "SELECT " + n->kolumny->wszystkie + " FROM " + d.nazwa + " WHERE ID=?1";
  std::string kol, znaki;
  int k = 0;
  for (size_t i = 0; i < d.pola.size(); ++i) {
    if (d.pola[i].nazwa == "ID") continue;
    kol += (k ? ", " : "") + n->kolumny->sql[i];
    znaki += (k ? ", ?" : "?") + std::to_string(k + 1);
    ++k;
  }
  n->dopisz = "INSERT INTO " + d.nazwa + " (" + kol + ") VALUES (" + znaki + ") RETURNING ID";
  t = n;
  return n;
}

std::string domyslna(const PoleTabeli& p) { return p.typ == 'N' || p.typ == 'L' ? "0" : "''"; }

// A field's column as a table is made or widened with it.
std::string definicjaKolumny(const PoleTabeli& p, bool liczbyDziesietne) {
  return KolumnaSQL(p.nazwa) + " " + TypKolumnySQL(p, liczbyDziesietne) + " NOT NULL DEFAULT " + domyslna(p);
}

// The catalog's tables a company keeps (work tables are made afresh when opened).
std::vector<const DefinicjaTabeli*> tabeleFirmy() {
  std::vector<const DefinicjaTabeli*> w;
  for (const DefinicjaTabeli* d : KatalogTabel::instancja().tabele())
    if (d->zakres != ZakresTabeli::Robocza) w.push_back(d);
  return w;
}

// CREATE [TEMP] TABLE of a catalog table, every field with its blank value.
std::string utworzenieTabeli(const DefinicjaTabeli& d, const PolaczenieSQL& db, const char* rodzaj) {
  std::string q = std::string("CREATE ") + rodzaj + " " + d.nazwa + " (ID " + db.typIdentyfikatora();
  for (const auto& p : d.pola)
    if (p.nazwa != "ID") q += ", " + definicjaKolumny(p, db.liczbyDziesietne());
  return q + ")";
}

// The catalog as a company's tables are made from it on this storage, as a
// digest: a company that holds it got everything the catalog asks for when
// it was last checked, and its opening need not look at every column again.
// `tabele` gets the names of the company's tables, read on the same pass.
std::string skrotKatalogu(const PolaczenieSQL& db, std::vector<std::string>* tabele = nullptr) {
  // FNV-1a, fed as the text is made: the catalog's text is large, and
  // building it whole first would only touch fresh memory at every opening.
  // A cryptographic digest would cost more to set up than the check it saves.
  struct Skrot {
    uint64_t h = 14695981039346656037ull;
    Skrot& operator<<(std::string_view t) {
      for (unsigned char c : t) h = (h ^ c) * 1099511628211ull;
      return *this;
    }
    Skrot& operator<<(long long n) { return *this << std::string_view(std::to_string(n)); }
  } s;
  const bool dziesietne = db.liczbyDziesietne();
  s << "1 " << db.typIdentyfikatora() << (dziesietne ? " D" : "");
  auto lista = [&s](const std::vector<std::string>& pola) {
    for (const auto& p : pola) s << " " << p;
  };
  KatalogTabel::instancja().dlaKazdej([&](const DefinicjaTabeli& t) {
    if (t.zakres == ZakresTabeli::Robocza) return;
    if (tabele) tabele->push_back(t.nazwa);
    const DefinicjaTabeli* d = &t;
    s << "\nT " << d->nazwa << " " << static_cast<long long>(d->zakres) << " " << static_cast<long long>(d->wersja);
    for (const auto& p : d->pola)
      s << "\nP " << KolumnaSQL(p.nazwa) << " " << TypKolumnySQL(p, dziesietne) << " NOT NULL DEFAULT " << domyslna(p);
    for (const auto& k : d->kroki)
      s << "\nS " << static_cast<long long>(k.wersja) << " " << static_cast<long long>(k.rodzaj) << " " << k.pole << " " << k.dawnaNazwa;
    for (const auto& [n, pola] : d->porzadki) {
      s << "\nO " << static_cast<long long>(n);
      lista(pola);
    }
    for (const auto& [n, pola] : d->kluczeSQL) {
      s << "\nK " << n;
      lista(pola);
    }
  });
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(s.h));
  return hex;
}

class MagazynSQL;

// A company on a PostgreSQL server keeps its connection in its folder, without the password.
const char* const kPlikPolaczenia = "postgresql.ini";
fs::path plikHasel() { return krypto::PlikSekretu().parent_path() / "pgpass"; }

// Locks between workstations kept by the server for the connection's session,
// so a workstation that dies leaves none behind. A record lock takes its
// table shared and its row; the lock of the whole table takes the table alone.
// A table is named with its schema: the server's locks are per database, and
// a database may hold several companies, one in each schema.
class BlokadySerwera : public BlokadyRekordow {
 public:
  BlokadySerwera(PolaczenieSQL& db, const std::string& tabela) : db_(db), t_(skrot(tabela)) {}
  bool zablokuj(int64_t nr) override {
    if (!db_.zablokujNaSerwerze(t_, 0, true)) return false;
    if (db_.zablokujNaSerwerze(t_, wiersz(nr), false)) {
      ++rekordy_;
      return true;
    }
    if (!rekordy_) db_.odblokujNaSerwerze(t_, 0, true);
    return false;
  }
  void odblokuj(int64_t nr) override {
    db_.odblokujNaSerwerze(t_, wiersz(nr), false);
    if (rekordy_ && --rekordy_ == 0) db_.odblokujNaSerwerze(t_, 0, true);
  }
  bool zablokujWszystko() override { return db_.zablokujNaSerwerze(t_, 0, false); }
  void odblokujWszystko() override { db_.odblokujNaSerwerze(t_, 0, false); }
  bool zajetyPlik() override {
    if (rekordy_) return false;
    if (!db_.zablokujNaSerwerze(t_, 0, true)) return true;
    db_.odblokujNaSerwerze(t_, 0, true);
    return false;
  }
  // A name as a lock key (FNV-1a folded to 32 bits).
  static int32_t skrot(std::string_view n) {
    uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : n) h = (h ^ c) * 1099511628211ULL;
    return static_cast<int32_t>(static_cast<uint32_t>(h ^ (h >> 32)));
  }

 private:
  // Row identities start at 1; 0 is the table's own key.
  static int32_t wiersz(int64_t nr) { return static_cast<int32_t>(static_cast<uint32_t>(nr)); }
  PolaczenieSQL& db_;
  int32_t t_;
  int rekordy_ = 0;
};

// The company's connection as the data layer uses it. A statement naming a
// column or a table the database lacks (one dropped while the catalog digest
// stayed: a restored or hand-edited table) has the company's tables checked
// in full, once, and is then sent again; what the check cannot mend is
// reported by the column's (or table's) name. Inside a transaction the
// statement fails naming what is missing, and the check runs when the
// transaction has ended: a failed statement ends a server's transaction,
// and the check is a transaction of its own.
class PolaczenieFirmy : public PolaczenieSQL {
 public:
  PolaczenieFirmy(std::unique_ptr<PolaczenieSQL> p, std::function<void()> sprawdz) : p_(std::move(p)), sprawdz_(std::move(sprawdz)) {}
  std::string silnik() const override { return p_->silnik(); }
  std::string typIdentyfikatora() const override { return p_->typIdentyfikatora(); }
  void wykonaj(std::string_view sql, const std::vector<Wartosc>& par = {}) override {
    ponow([&] { p_->wykonaj(sql, par); });
    // A savepoint outside a transaction opens one, which its release ends.
    if (zaczyna(sql, "SAVEPOINT")) ++punkty_;
    if (zaczyna(sql, "RELEASE") && punkty_ > 0 && --punkty_ == 0) poTransakcji();
  }
  std::unique_ptr<WynikSQL> zapytanie(std::string_view sql, const std::vector<Wartosc>& par = {}) override {
    return ponow([&] { return p_->zapytanie(sql, par); });
  }
  Wartosc skalar(std::string_view sql, const std::vector<Wartosc>& par = {}) override {
    return ponow([&] { return p_->skalar(sql, par); });
  }
  int64_t ostatnieId() override { return p_->ostatnieId(); }
  bool tabelaIstnieje(std::string_view nazwa) override { return p_->tabelaIstnieje(nazwa); }
  std::set<std::string> tabele() override { return p_->tabele(); }
  std::vector<std::string> kolumnyTabeli(std::string_view nazwa) override { return p_->kolumnyTabeli(nazwa); }
  void poczatekTransakcji() override { p_->poczatekTransakcji(); }
  void zatwierdz() override {
    p_->zatwierdz();
    poTransakcji();
  }
  void wycofaj() override {
    p_->wycofaj();
    poTransakcji();
  }
  bool wTransakcji() const override { return p_->wTransakcji() || punkty_ > 0; }
  int64_t wersjaDanych() override { return p_->wersjaDanych(); }
  bool porzadekZIndeksu(std::string_view sql, const std::vector<Wartosc>& par) override { return p_->porzadekZIndeksu(sql, par); }
  int64_t odczytySilnika() override { return p_->odczytySilnika(); }
  bool liczbyDziesietne() const override { return p_->liczbyDziesietne(); }
  bool maBlokadySerwera() const override { return p_->maBlokadySerwera(); }
  bool zablokujNaSerwerze(int32_t a, int32_t b, bool wspolna) override { return p_->zablokujNaSerwerze(a, b, wspolna); }
  void odblokujNaSerwerze(int32_t a, int32_t b, bool wspolna) override { p_->odblokujNaSerwerze(a, b, wspolna); }
  void czekajNaBlokadeTransakcji(int32_t a, int32_t b) override { p_->czekajNaBlokadeTransakcji(a, b); }

 private:
  template <class F>
  auto ponow(F f) -> decltype(f()) {
    try {
      return f();
    } catch (const BladBrakuWBazie& b) {
      if (sprawdzono_ || sprawdzam_) throw nazwany(b);
      if (wTransakcji()) {
        odlozone_ = true;
        throw nazwany(b);
      }
      if (!sprawdz()) throw nazwany(b);
    }
    try {
      return f();
    } catch (const BladBrakuWBazie& b) {
      throw nazwany(b);
    }
  }
  // The full check, once; false when it failed (its reason goes to the log).
  bool sprawdz() {
    sprawdzono_ = sprawdzam_ = true;
    odlozone_ = false;
    try {
      sprawdz_();
      sprawdzam_ = false;
      return true;
    } catch (const std::exception& e) {
      sprawdzam_ = false;
      Diagnostyka::raportujBlad(e);
      return false;
    }
  }
  void poTransakcji() {
    if (odlozone_ && !sprawdzono_ && !wTransakcji()) sprawdz();
  }
  static bool zaczyna(std::string_view sql, std::string_view slowo) {
    return sql.size() >= slowo.size() && WielkieAscii(sql.substr(0, slowo.size())) == slowo;
  }
  // A column missing from one of the tables the statement names is named with that table.
  BladBrakuWBazie nazwany(const BladBrakuWBazie& b) {
    if (!b.kolumna || !b.tabela.empty() || b.nazwa.empty()) return b;
    try {
      std::string tabela;
      for (const std::string& t : p_->tabele()) {
        if (!wymieniona(b.sql, t)) continue;
        bool ma = false;
        for (const auto& k : p_->kolumnyTabeli(t)) ma = ma || WielkieAscii(k) == b.nazwa;
        if (ma) continue;
        if (!tabela.empty()) return b;
        tabela = t;
      }
      if (!tabela.empty()) return BladBrakuWBazie(b.nazwa, true, tabela, b.sql);
    } catch (const BladWykonania&) {
      // A failed transaction answers nothing more: the column alone is named.
    }
    return b;
  }
  static bool wymieniona(const std::string& sql, const std::string& nazwa) {
    const std::string s = WielkieAscii(sql);
    auto znak = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (size_t i = s.find(nazwa); i != std::string::npos; i = s.find(nazwa, i + 1))
      if ((i == 0 || !znak(s[i - 1])) && (i + nazwa.size() >= s.size() || !znak(s[i + nazwa.size()]))) return true;
    return false;
  }

  std::unique_ptr<PolaczenieSQL> p_;
  std::function<void()> sprawdz_;
  bool sprawdzono_ = false, sprawdzam_ = false, odlozone_ = false;
  int punkty_ = 0;  // savepoints open
};

class TabelaSQL : public TabelaFizyczna {
 public:
  // Without `blokady` the table is read-only (`odmowa` says why).
  // `indeksy`: the names of the table's indexes in the database, where a
  // query may name the one it is to read (SQLite); nullptr where none may be named.
  TabelaSQL(DefinicjaTabeli d, int rok, PolaczenieSQL& db, BlokadyRekordow* blokady, std::string odmowa = {},
            std::shared_ptr<const std::set<std::string>> indeksy = nullptr)
      : TabelaFizyczna(std::move(d), rok),
        db_(db),
        blokady_(blokady),
        odmowa_(std::move(odmowa)),
        teksty_(tekstyTabeli(def_)),
        naprzod_(teksty_->kolumny),
        nazwyIndeksow_(std::move(indeksy)) {
    rok_ = def_.zakres == ZakresTabeli::Rok ? rok : 0;
    id_ = teksty_->kolumny->id < static_cast<int>(def_.pola.size()) ? teksty_->kolumny->id : -1;
  }
  bool sql() const override { return true; }
  bool liczbyDziesietne() const override { return db_.liczbyDziesietne(); }
  bool porzadkujeSam() const override { return true; }

  std::string zakres() const { return rok_ ? " WHERE ROK=" + std::to_string(rok_) : " WHERE 1=1"; }

  std::vector<int64_t> rekordy(const std::vector<std::string>& porzadek, const std::string& war, const std::vector<Wartosc>& par,
                               const RowneWarunku& rowne) override {
    // The rows the condition's index range holds, sorted there: not a walk of the table in the order.
    const Plan pl = plan(porzadek, rowne);
    std::string q = "SELECT ID FROM " + def_.nazwa + wskazanie(pl.zakres) + zakres();
    if (!war.empty()) q += " AND (" + war + ")";
    q += " ORDER BY ";
    for (const auto& k : kolumnyKlucza(porzadek))
      if (k != "ID" && !stale(k, rowne)) q += KolumnaSQL(k) + ", ";
    q += "ID";
    std::vector<int64_t> w;
    auto r = db_.zapytanie(q, par);
    while (r->nastepny()) w.push_back(r->kolumna(0).liczba().mantysa());
    return w;
  }

  // Whether the rows kept are still fresh is asked when one is served
  // (czytajWstepnie), once a row: a stale batch is dropped there.
  void czytajNaprzod(const std::vector<int64_t>& lista, size_t od) override {
    if (od >= lista.size() || naprzod_.ma(lista[od])) return;
    naprzod_.wyczysc();
    zapamietajWersje();
    podanych_ = 0;
    size_t n = std::min<size_t>(paczka_, lista.size() - od);
    std::vector<Wartosc> par;
    for (size_t i = 0; i < n; ++i) par.push_back(Wartosc(static_cast<long long>(lista[od + i])));
    std::string q = "SELECT " + naprzod_.lista({}) + " FROM " + def_.nazwa + " WHERE ID IN (";
    for (size_t i = 0; i < n; ++i) q += (i ? ", ?" : "?") + std::to_string(i + 1);
    auto r = db_.zapytanie(q + ")", par);
    while (r->nastepny()) naprzod_.przechowaj(*r);
  }

  bool stronicuje(const std::vector<std::string>& porzadek, const RowneWarunku& rowne) const override { return plan(porzadek, rowne).stronicuje; }

  std::vector<int64_t> strona(const std::vector<std::string>& porzadek, const std::string& war, const std::vector<Wartosc>& parametry,
                              const std::vector<Wartosc>* od, bool wlacznie, bool wstecz, size_t ile,
                              KluczeOkna& klucze, const RowneWarunku& rowne) override {
    std::vector<std::string> kol = kolumnyKlucza(porzadek);
    std::vector<int> ki;
    for (const auto& k : kol) ki.push_back(def_.indeksPola(k));
    std::vector<Wartosc> par = parametry;
    naprzod_.wyczysc();
    // In the order of IDs alone SQLite would take a condition's index and
    // sort all of its range for every page; the table's own order is read
    // from the page's first ID on instead.
    const Plan pl = plan(porzadek, rowne);
    const bool poId = !rok_ && !war.empty() && kol.size() == 1 && kol[0] == "ID" && db_.silnik() == "SQLite" && pl.indeks.empty();
    std::string q = "SELECT " + naprzod_.lista(ki) + " FROM " + def_.nazwa + (poId ? " NOT INDEXED" : wskazanie(pl.indeks)) + zakres();
    q += poKluczu(kol, rowne, od, wlacznie, wstecz, par);
    // The key goes before the query's own condition: SQLite then seeks the
    // page's first row in the order's index rather than taking the
    // condition's range and reading it from its start for every page.
    if (!war.empty()) q += " AND (" + war + ")";
    std::string po;
    for (const auto& k : kol)
      if (k == "ID" || !stale(k, rowne)) po += (po.empty() ? "" : ", ") + KolumnaSQL(k) + (wstecz ? " DESC" : "");
    q += " ORDER BY " + po + " LIMIT " + std::to_string(ile);
    zapamietajWersje();
    podanych_ = 0;
    std::vector<int64_t> w;
    const size_t spodziewane = std::min<size_t>(ile, 1000);
    naprzod_.zarezerwuj(spodziewane);
    w.reserve(spodziewane);
    auto r = db_.zapytanie(q, par);
    while (r->nastepny()) {
      naprzod_.przechowaj(*r);
      Wartosc* k = klucze.nowy(ki.size());
      for (int i : ki) *k++ = naprzod_.ostatni(i);
      w.push_back(naprzod_.ostatniId());
    }
    return w;
  }

  // Only on SQLite, where a number field is its mantissa at the field's
  // places: a row whose column holds an integer reads as that mantissa, so
  // the comparison is the integers'; one holding anything else (NULL, a
  // fraction, a text: each read as some other number) is left to the filter.
  // A constant not exact at the field's places is left to it too. (A
  // server's column holds the number itself, at the places of the column as
  // it was made: not compared here.)
  bool warunekPorownan(const std::vector<int>& pola, const std::vector<PorownanieLiczby>& porownania, std::string& war,
                       std::vector<Wartosc>& par) const override {
    if (db_.liczbyDziesietne() || db_.silnik() != "SQLite" || pola.size() != porownania.size()) return false;
    std::string w;
    std::vector<Wartosc> p = par;
    for (size_t k = 0; k < pola.size(); ++k) {
      if (pola[k] < 0 || static_cast<size_t>(pola[k]) >= def_.pola.size()) return false;
      const PoleTabeli& f = def_.pola[static_cast<size_t>(pola[k])];
      if (f.typ != 'N' || f.miejsca < 0 || f.miejsca > Liczba::MaxSkala) return false;
      const Liczba& c = porownania[k].liczba;
      Liczba m;
      try {
        m = c.zeSkala(f.miejsca);
      } catch (const std::exception&) {
        return false;
      }
      if (!(m == c)) return false;
      const char* op = "=";
      switch (porownania[k].op) {
        case PorownanieLiczby::Op::Rowne: op = "="; break;
        case PorownanieLiczby::Op::Rozne: op = "<>"; break;
        case PorownanieLiczby::Op::Mniej: op = "<"; break;
        case PorownanieLiczby::Op::MniejRowne: op = "<="; break;
        case PorownanieLiczby::Op::Wiecej: op = ">"; break;
        case PorownanieLiczby::Op::WiecejRowne: op = ">="; break;
      }
      p.push_back(Wartosc(static_cast<long long>(m.mantysa())));
      const std::string kol = KolumnaSQL(f.nazwa);
      w += (w.empty() ? "(typeof(" : " AND (typeof(") + kol + ") <> 'integer' OR " + kol + " " + op + " ?" + std::to_string(p.size()) + ")";
    }
    if (w.empty()) return false;
    war = war.empty() ? w : "(" + war + ") AND " + w;
    par = std::move(p);
    return true;
  }

  int64_t policz(const std::string& war, const std::vector<Wartosc>& par, const RowneWarunku& rowne) override {
    std::string q = "SELECT COUNT(*) FROM " + def_.nazwa + wskazanie(plan({}, rowne).zakres) + zakres();
    if (!war.empty()) q += " AND (" + war + ")";
    return db_.skalar(q, par).liczbaLub(0).calkowita();
  }

  bool sumuj(int grupa, const std::vector<int>& pola, const std::string& war, const std::vector<Wartosc>& par, const RowneWarunku& rowne,
             std::vector<std::pair<Wartosc, std::vector<Liczba>>>& wynik) override {
    const std::string g = grupa >= 0 ? KolumnaSQL(def_.pola[static_cast<size_t>(grupa)].nazwa) : std::string("0");
    std::string q = "SELECT " + g;
    for (int i : pola) q += ", SUM(" + KolumnaSQL(def_.pola[static_cast<size_t>(i)].nazwa) + ")";
    q += " FROM " + def_.nazwa + wskazanie(plan({}, rowne).zakres) + zakres();
    if (!war.empty()) q += " AND (" + war + ")";
    if (grupa >= 0) q += " GROUP BY " + g;
    std::vector<std::pair<Wartosc, std::vector<Liczba>>> w;
    auto r = db_.zapytanie(q, par);
    while (r->nastepny()) {
      std::vector<Liczba> s;
      s.reserve(pola.size());
      for (size_t k = 0; k < pola.size(); ++k) {
        const PoleTabeli& f = def_.pola[static_cast<size_t>(pola[k])];
        const Wartosc v = r->kolumna(static_cast<int>(k) + 1);
        if (v.nil()) {
          s.push_back(Liczba(0));
          continue;
        }
        // On SQLite the mantissas sum to an integer; a row holding anything
        // else (a fraction, a text) makes the sum a fraction: read row by row.
        if (!v.jestLiczba() || (!db_.liczbyDziesietne() && v.liczba().skala() != 0)) return false;
        s.push_back(ZSQL(f, v).liczbaLub(Liczba(0)));
      }
      w.emplace_back(grupa >= 0 ? ZSQL(def_.pola[static_cast<size_t>(grupa)], r->kolumna(0)) : Wartosc(), std::move(s));
    }
    wynik = std::move(w);
    return true;
  }

  int64_t policzPrzed(const std::vector<std::string>& porzadek, const std::string& war, const std::vector<Wartosc>& parametry,
                      const RowneWarunku& rowne, const std::vector<Wartosc>& klucz) override {
    const Plan pl = plan(porzadek, rowne);
    if (!pl.stronicuje) return -1;
    std::vector<Wartosc> par = parametry;
    std::string q = "SELECT COUNT(*) FROM " + def_.nazwa + wskazanie(pl.indeks) + zakres();
    q += poKluczu(kolumnyKlucza(porzadek), rowne, &klucz, false, true, par);
    if (!war.empty()) q += " AND (" + war + ")";
    return db_.skalar(q, par).liczbaLub(0).calkowita();
  }

  std::vector<Wartosc> kluczRekordu(int64_t nr, const std::vector<std::string>& porzadek) override {
    std::vector<std::string> kol = kolumnyKlucza(porzadek);
    std::string q = "SELECT ";
    for (size_t i = 0; i < kol.size(); ++i) q += (i ? ", " : "") + KolumnaSQL(kol[i]);
    auto r = db_.zapytanie(q + " FROM " + def_.nazwa + " WHERE ID=?1", {Wartosc(static_cast<long long>(nr))});
    std::vector<Wartosc> w;
    if (!r->nastepny()) return w;
    for (size_t i = 0; i < kol.size(); ++i) w.push_back(r->kolumna(static_cast<int>(i)));
    return w;
  }

  // A record read ahead is used once: a later read (after a lock) goes to the database.
  void czytajWstepnie(int64_t nr, std::vector<Wartosc>& w, std::vector<char>& brak) override {
    if (!swieze()) {
      // A walk that writes as it goes (entering staged rows, each deleted
      // when entered) makes every batch stale after a row or two: the next
      // batches read as many rows as were served, and grow again when used up.
      paczka_ = std::clamp<size_t>(2 * podanych_, 2, kPaczka);
      naprzod_.wyczysc();
    }
    if (naprzod_.wez(nr, w, brak)) {
      ++podanych_;
      if (naprzod_.puste()) paczka_ = std::min(kPaczka, 2 * paczka_);
      return;
    }
    w = czytajSurowy(nr);
    brak.assign(w.size(), 0);
  }
  bool czytajSurowePole(int64_t nr, int i, Wartosc& w) override { return naprzod_.pole(nr, i, w); }
  bool poleSurowe(int64_t nr, int i, PoleSurowe& p) override { return naprzod_.poleSurowe(def_.pola[static_cast<size_t>(i)], nr, i, p); }
  bool tekstSurowy(int64_t nr, int i, std::string_view& t) override {
    return naprzod_.tekstSurowy(def_.pola[static_cast<size_t>(i)], nr, i, t);
  }

  std::vector<Wartosc> czytajSurowy(int64_t nr) override {
    naprzod_.zapomnij(nr);
    auto r = db_.zapytanie(teksty_->czytaj, {Wartosc(static_cast<long long>(nr))});
    if (!r->nastepny()) throw BladBrakuRekordu("Tabela " + def_.nazwa + " nie ma rekordu o identyfikatorze " + std::to_string(nr) + ".");
    std::vector<Wartosc> w(def_.pola.size());
    for (size_t i = 0; i < w.size(); ++i) w[i] = r->kolumna(static_cast<int>(i));
    return w;
  }

  Wartosc zeSurowej(int i, Wartosc v) const override {
    naprzod_.uzyto(i);
    return ZSQL(def_.pola[static_cast<size_t>(i)], v);
  }
  void poleUzyte(int i) const override { naprzod_.uzyto(i); }
  // Texts are written trimmed (DoSQL).
  bool tekstySurowePrzyciete() const override { return true; }

  std::vector<Wartosc> czytaj(int64_t nr) override {
    std::vector<Wartosc> w = czytajSurowy(nr);
    for (size_t i = 0; i < w.size(); ++i) w[i] = ZSQL(def_.pola[i], w[i]);
    return w;
  }

  bool istnieje(int64_t nr) override {
    return !db_.skalar("SELECT 1 FROM " + def_.nazwa + " WHERE ID=?1", {Wartosc(static_cast<long long>(nr))}).nil();
  }

  void zapisz(int64_t nr, const std::vector<Wartosc>& w, const std::vector<int>& zm) override {
    ++gZmiany;
    if (zm.empty()) return;
    std::string q = "UPDATE " + def_.nazwa + " SET ";
    std::vector<Wartosc> par;
    for (int i : zm) {
      const auto& p = def_.pola[static_cast<size_t>(i)];
      if (p.nazwa == "ID") continue;
      par.push_back(DoSQL(p, w[static_cast<size_t>(i)], db_.liczbyDziesietne()));
      q += (par.size() > 1 ? ", " : "") + KolumnaSQL(p.nazwa) + "=?" + std::to_string(par.size());
    }
    if (par.empty()) return;
    par.push_back(Wartosc(static_cast<long long>(nr)));
    q += " WHERE ID=?" + std::to_string(par.size());
    db_.wykonaj(q, par);
  }

  int64_t dopisz(std::vector<Wartosc> w) override {
    std::vector<Wartosc> par;
    par.reserve(w.size());
    for (size_t i = 0; i < w.size(); ++i)
      if (def_.pola[i].nazwa != "ID") par.push_back(DoSQL(def_.pola[i], w[i], db_.liczbyDziesietne()));
    // The identity of the row just written, not the connection's last one.
    Wartosc id = db_.skalar(teksty_->dopisz, par);
    return id.liczba().mantysa();
  }

  bool tylkoDoOdczytu() const override { return !blokady_; }
  std::string odmowaZapisu() const override { return odmowa_; }
  bool moznaDopisac() override { return blokady_ && !blokady_->zajetyPlik(); }

  // The row and its lock come together: a refused lock takes the row back.
  int64_t dopiszZablokowany(std::vector<Wartosc> w) override {
    if (!moznaDopisac()) return 0;
    db_.wykonaj("SAVEPOINT dopisanie");
    auto cofnij = [&] {
      db_.wykonaj("ROLLBACK TO dopisanie");
      db_.wykonaj("RELEASE dopisanie");
    };
    int64_t nr = 0;
    try {
      nr = dopisz(std::move(w));
    } catch (...) {
      cofnij();
      throw;
    }
    // The row is uncommitted under the savepoint, seen by no other
    // connection: the lock needs no look whether it still exists.
    if (!zablokuj(nr)) {
      cofnij();
      return 0;
    }
    db_.wykonaj("RELEASE dopisanie");
    return nr;
  }

  void usun(int64_t nr) override {
    ++gZmiany;
    db_.wykonaj("DELETE FROM " + def_.nazwa + " WHERE ID=?1", {Wartosc(static_cast<long long>(nr))});
  }
  void zap() override {
    ++gZmiany;
    db_.wykonaj("DELETE FROM " + def_.nazwa + zakres());
  }
  int64_t liczbaRekordow() override { return db_.skalar("SELECT COUNT(*) FROM " + def_.nazwa + zakres()).liczba().mantysa(); }
  int64_t wersjaInnych() override { return db_.wersjaDanych(); }

  // A granted lock means the row is read afresh: what was read ahead may
  // predate another process's change made just before.
  bool zablokujRekord(int64_t nr) override {
    if (!zablokuj(nr)) return false;
    // Another workstation may have deleted or moved the row meanwhile: the
    // lock is refused, as one held by another would be, rather than the
    // row's next read failing.
    if (!istnieje(nr)) {
      blokady_->odblokuj(nr);
      return false;
    }
    return true;
  }
  void odblokujRekord(int64_t nr) override {
    if (blokady_) blokady_->odblokuj(nr);
  }
  bool zablokujPlik() override {
    if (!blokady_ || !blokady_->zablokujWszystko()) return false;
    naprzod_.wyczysc();
    return true;
  }
  void odblokujPlik() override {
    if (blokady_) blokady_->odblokujWszystko();
  }

 private:
  // The lock alone; a granted one drops what was read ahead of the row.
  bool zablokuj(int64_t nr) {
    if (!blokady_ || !blokady_->zablokuj(nr)) return false;
    naprzod_.zapomnij(nr);
    return true;
  }
  // What serves a list of an order under a condition fixing `rowne`: the
  // index a page reads (named where the order follows the fixed fields in
  // it), or the index whose range of the fixed fields holds every row that
  // may pass, when none serves the order: the list is that range, sorted
  // once, and not pages of the whole table each filtered.
  struct Plan {
    bool stronicuje = false;
    std::string indeks, zakres;
  };
  bool stale(const std::string& pole, const RowneWarunku& rowne) const {
    if (rok_ && pole == "ROK") return true;
    return std::any_of(rowne.begin(), rowne.end(), [&](const auto& r) { return r.first == pole; });
  }
  Plan plan(const std::vector<std::string>& porzadek, const RowneWarunku& rowne) const {
    std::vector<std::string> k;
    for (const auto& n : kolumnyKlucza(porzadek))
      if (n != "ID" && !stale(n, rowne)) k.push_back(n);
    Plan p;
    size_t najPage = 0, najZakres = 0;
    bool indeksPorzadku = false;
    auto rozwaz = [&](const std::string& nazwa, const std::vector<std::string>& pola) {
      // The leading fields the condition fixes (the year's own not counted as a range of its own).
      size_t wiodace = 0, wlasne = 0;
      while (wiodace < pola.size() && stale(def_.pole(pola[wiodace]).nazwa, rowne)) {
        if (!(rok_ && RownyBezWielkosci(pola[wiodace], "ROK"))) ++wlasne;
        ++wiodace;
      }
      // An index of a year's table serves an order only after the year's equality.
      if (rok_ && !pola.empty() && !RownyBezWielkosci(pola[0], "ROK") && wlasne == 0) return;
      std::vector<std::string> reszta;
      for (size_t i = wiodace; i < pola.size(); ++i)
        if (!stale(def_.pole(pola[i]).nazwa, rowne)) reszta.push_back(def_.pole(pola[i]).nazwa);
      const bool porzadku = k.empty() ? reszta.empty() || reszta[0] == "ID" : reszta.size() >= k.size() && std::equal(k.begin(), k.end(), reszta.begin());
      if (porzadku && (!indeksPorzadku || wlasne > najPage)) {
        indeksPorzadku = true;
        najPage = wlasne;
        p.indeks = wlasne ? nazwa : std::string();
      }
      if (wlasne > najZakres) najZakres = wlasne, p.zakres = nazwa;
    };
    if (rok_) rozwaz(def_.nazwa + "_ROK", {"ROK"});
    for (const auto& [n, pola] : def_.porzadki) rozwaz(def_.nazwa + "_" + std::to_string(n), pola);
    for (const auto& [n, pola] : def_.kluczeSQL) rozwaz(def_.nazwa + "_" + n, pola);
    // The table's own order serves the order of IDs alone.
    p.stronicuje = indeksPorzadku || k.empty();
    // A range of the condition's own that no page order can seek in is read whole.
    if (p.stronicuje && najZakres > najPage) p.stronicuje = false;
    if (p.stronicuje) p.zakres = p.indeks.empty() ? p.zakres : p.indeks;
    return p;
  }
  // The index a query reads, named where the database has it and takes the name.
  std::string wskazanie(const std::string& indeks) const {
    if (indeks.empty() || !nazwyIndeksow_ || !nazwyIndeksow_->count(WielkieAscii(indeks))) return {};
    return " INDEXED BY " + indeks;
  }
  // The rows after (before, `wstecz`) the key `od` in the order, as a
  // condition; its values go to `par`. Fields the condition fixes compare
  // nothing where the key holds their fixed values, and are left out, so
  // that the page seeks its first row among the rows they fix.
  std::string poKluczu(const std::vector<std::string>& kol, const RowneWarunku& rowne, const std::vector<Wartosc>* od, bool wlacznie,
                       bool wstecz, std::vector<Wartosc>& par) const {
    if (!od) return {};
    // A seek gives the leading fields only: the rows from the first not below them.
    const size_t odPol = std::min(od->size(), kol.size());
    bool bezStalych = true;
    for (size_t i = 0; i < odPol && bezStalych; ++i) {
      if (kol[i] == "ID") continue;
      for (const auto& [n, v] : rowne)
        if (n == kol[i]) {
          const Wartosc& o = (*od)[i];
          bezStalych = v.jestTekst() ? o.jestTekst() && o.tekst() == v.tekst() : v.jestLiczba() && o.jestLiczba() && PorownajWartosci(o, v) == 0;
          break;
        }
    }
    std::vector<size_t> ktore;
    for (size_t i = 0; i < odPol; ++i)
      if (!bezStalych || kol[i] == "ID" || !stale(kol[i], rowne)) ktore.push_back(i);
    const char* znak = wstecz ? (wlacznie ? "<=" : "<") : (wlacznie ? ">=" : ">");
    if (ktore.empty()) return wlacznie ? std::string() : " AND 1=0";
    std::string l, w;
    for (size_t i : ktore) {
      par.push_back((*od)[i]);
      l += (l.empty() ? "" : ", ") + KolumnaSQL(kol[i]);
      w += (w.empty() ? "?" : ", ?") + std::to_string(par.size());
    }
    return " AND (" + l + ") " + znak + " (" + w + ")";
  }
  // The order's columns for a keyset: the year is fixed by the table and left out; ID ends every key.
  std::vector<std::string> kolumnyKlucza(const std::vector<std::string>& porzadek) const {
    std::vector<std::string> k;
    for (const auto& n : porzadek) {
      const std::string& p = def_.pole(n).nazwa;
      if (p == "ID" || (rok_ && p == "ROK")) continue;
      k.push_back(p);
    }
    k.push_back("ID");
    return k;
  }
  // Rows read ahead are served only while neither this process (its own
  // counter) nor another connection (the database's data version, looked at
  // no more than once a millisecond) has changed anything since they were read.
  void zapamietajWersje() {
    wersjaNaprzod_ = gZmiany;
    wersjaBazy_ = db_.wersjaDanych();
    sprawdzono_ = std::chrono::steady_clock::now();
  }
  bool swieze() {
    if (naprzod_.puste()) return true;
    if (wersjaNaprzod_ != gZmiany) return false;
    auto teraz = std::chrono::steady_clock::now();
    if (teraz - sprawdzono_ < std::chrono::milliseconds(1)) return true;
    sprawdzono_ = teraz;
    return db_.wersjaDanych() == wersjaBazy_;
  }

  static constexpr size_t kPaczka = 100;
  size_t paczka_ = kPaczka, podanych_ = 0;
  PolaczenieSQL& db_;
  BlokadyRekordow* blokady_;
  std::string odmowa_;
  std::shared_ptr<const TekstyTabeli> teksty_;
  int id_ = -1;
  mutable WierszeNaprzod naprzod_;
  uint64_t wersjaNaprzod_ = 0;
  int64_t wersjaBazy_ = 0;
  std::chrono::steady_clock::time_point sprawdzono_{};
  std::shared_ptr<const std::set<std::string>> nazwyIndeksow_;
};

class MagazynSQL : public Magazyn {
 public:
  MagazynSQL(const fs::path& k, bool utworz, bool tylkoDoOdczytu) : Magazyn(k) {
    fs::path plik = k / "firma.db";
    if (!utworz && !fs::exists(plik)) throw BladWykonania("W folderze " + k.string() + " nie ma bazy danych firmy.");
    // A folder (or database) this user may not write to is still shown: read-only.
    const bool zapisywalny = MoznaZapisac(k) && MoznaZapisac(plik);
    ro_ = !utworz && (tylkoDoOdczytu || !zapisywalny);
    db_ = firmy(!ro_ ? OtworzSQLite(plik) : zapisywalny ? OtworzSQLiteDoWgladu(plik) : OtworzSQLiteDoOdczytu(plik));
    if (ro_) {
      std::vector<std::string> tabele;
      if (!zgodnaZKatalogiem(skrotKatalogu(*db_, &tabele), tabele)) uzupelnijDoOdczytu();
      return;
    }
    zalozZnacznikZmian();
  }
  // A company on a PostgreSQL server; `polaczenie` only when it is created.
  MagazynSQL(const fs::path& k, bool utworz, bool tylkoDoOdczytu, const std::string& polaczenie) : Magazyn(k) {
    std::string tekst = polaczenie;
    if (utworz) {
      if (AllTrim(polaczenie).empty()) throw BladWykonania("Podaj opis połączenia z bazą PostgreSQL, np. \"host=serwer dbname=firma\".");
    } else {
      IniFile ini(k / kPlikPolaczenia);
      if (!ini.load() || AllTrim(ini.get("PostgreSQL", "Polaczenie")).empty())
        throw BladWykonania("W folderze " + k.string() + " nie ma opisu połączenia z bazą danych firmy.");
      tekst = ini.get("PostgreSQL", "Polaczenie");
    }
    // The data is on the server: the folder's rights do not make it read-only.
    ro_ = !utworz && tylkoDoOdczytu;
    // Read-only from the first statement on, once the older company's gaps are covered.
    db_ = firmy(OtworzPostgreSQL(tekst, plikHasel()));
    // Every wait for another workstation's lock (a table it holds, the
    // update's advisory lock) ends where the option says, as SQLite's and
    // the DBF files' do; the server's 0 would mean no end at all.
    const auto czekaj = std::max<int64_t>(1, CzasOczekiwaniaNaBlokade().count());
    db_->wykonaj("SELECT set_config('lock_timeout', ?1, false)", {Wartosc(std::to_string(czekaj) + "ms")});
    schemat_ = db_->skalar("SELECT current_schema()").tekstLub("") + ".";
    if (ro_) {
      std::vector<std::string> tabele;
      if (!zgodnaZKatalogiem(skrotKatalogu(*db_, &tabele), tabele)) uzupelnijDoOdczytu();
      db_->wykonaj("SET default_transaction_read_only = on");
      return;
    }
    if (!utworz) {
      zalozZnacznikZmian();
      return;
    }
    if (db_->tabelaIstnieje("FIRMA")) throw BladWykonania("W tej bazie danych PostgreSQL jest już firma; podaj pustą bazę danych.");
    // Only a connection that worked is kept; its password goes to the user's pgpass file.
    IniFile ini(k / kPlikPolaczenia);
    ini.update("PostgreSQL", "Polaczenie", ZachowajHasloPostgreSQL(tekst, plikHasel()));
    ini.save();
    zalozZnacznikZmian();
  }
  bool sql() const override { return true; }
  PolaczenieSQL* polaczenie() override { return db_.get(); }

  std::set<std::string> wykonaneAktualizacje() override {
    std::set<std::string> w;
    if (!db_->tabelaIstnieje("AKTUALIZACJE")) return w;
    auto r = db_->zapytanie("SELECT NAZWA FROM AKTUALIZACJE");
    while (r->nastepny()) w.insert(r->kolumna(0).tekstLub(""));
    return w;
  }
  void oznaczAktualizacje(const std::string& nazwa) override {
    db_->wykonaj("CREATE TABLE IF NOT EXISTS AKTUALIZACJE (NAZWA TEXT NOT NULL)");
    db_->wykonaj("INSERT INTO AKTUALIZACJE (NAZWA) VALUES (?1)", {Wartosc(nazwa)});
  }

  bool wejdzDoSekcji(const std::string& nazwa) override {
    if (!db_->maBlokadySerwera()) return Magazyn::wejdzDoSekcji(nazwa);
    // Entered again by this workstation: counted, the server's lock taken once.
    if (auto it = sekcjeSerwera_.find(nazwa); it != sekcjeSerwera_.end()) {
      ++it->second;
      return true;
    }
    // A section's key never meets a table's: those end in 0 or a row, this in -1.
    if (!db_->zablokujNaSerwerze(BlokadySerwera::skrot(schemat_ + "sekcja:" + nazwa), -1, false)) return false;
    sekcjeSerwera_[nazwa] = 1;
    return true;
  }
  void opuscSekcje(const std::string& nazwa) override {
    if (!db_->maBlokadySerwera()) return Magazyn::opuscSekcje(nazwa);
    auto it = sekcjeSerwera_.find(nazwa);
    if (it == sekcjeSerwera_.end() || --it->second > 0) return;
    sekcjeSerwera_.erase(it);
    db_->odblokujNaSerwerze(BlokadySerwera::skrot(schemat_ + "sekcja:" + nazwa), -1, false);
  }

  std::shared_ptr<TabelaFizyczna> tabela(const DefinicjaTabeli& d, int rok) override {
    if (!maTabele(d, rok)) throw BladWykonania("W bazie danych firmy nie ma tabeli " + d.nazwa + ".");
    if (ro_) return std::make_shared<TabelaSQL>(d, rok, *db_, nullptr, OdmowaZapisuFirmy(katalog_), indeksy(d.nazwa));
    return std::make_shared<TabelaSQL>(d, rok, *db_, &blokady(d.nazwa), std::string(), indeksy(d.nazwa));
  }
  // The indexes a query of the table may name, looked up once: on SQLite,
  // where a table read through a view of the missing fields has none.
  std::shared_ptr<const std::set<std::string>> indeksy(const std::string& tabela) {
    if (db_->silnik() != "SQLite" || widoki_.count(tabela)) return nullptr;
    auto& w = indeksyTabel_[tabela];
    if (!w) {
      auto n = std::make_shared<std::set<std::string>>();
      auto r = db_->zapytanie("SELECT upper(name) FROM main.sqlite_master WHERE type='index' AND upper(tbl_name)=upper(?1)", {Wartosc(tabela)});
      while (r->nastepny()) n->insert(r->kolumna(0).tekstLub(""));
      w = std::move(n);
    }
    return w;
  }
  bool maTabele(const DefinicjaTabeli& d, int) override {
    if (istniejace_.count(d.nazwa) || zastepcze_.count(d.nazwa)) return true;
    if (!db_->tabelaIstnieje(d.nazwa)) return false;
    istniejace_.insert(d.nazwa);
    return true;
  }

  void przygotuj(int) override {
    // Nothing can be added to a read-only company; a missing table is reported when used.
    if (ro_) return;
    std::vector<std::string> tabele;
    const std::string skrot = skrotKatalogu(*db_, &tabele);
    if (zgodnaZKatalogiem(skrot, tabele)) return;
    uzupelnij(skrot, false);
  }

  void czekajNaAktualizacje() override { db_->czekajNaBlokadeTransakcji(BlokadySerwera::skrot(schemat_ + "aktualizacja"), -2); }

  // Every table of the catalog made, or given the fields and keys it lacks,
  // in one transaction that one workstation at a time runs: one that waited
  // for another's finds the work done, unless it is to look `mimoSkrotu`.
  void uzupelnij(const std::string& skrot, bool mimoSkrotu) {
    Transakcja t(*db_);
    czekajNaAktualizacje();
    if (!mimoSkrotu && zgodnaZKatalogiem(skrot)) {
      t.zatwierdz();
      return;
    }
    for (const DefinicjaTabeli* d : tabeleFirmy()) {
      if (!db_->tabelaIstnieje(d->nazwa)) {
        db_->wykonaj(utworzenieTabeli(*d, *db_, "TABLE"));
      } else {
        std::set<std::string> kol;
        for (auto& c : db_->kolumnyTabeli(d->nazwa)) kol.insert(WielkieAscii(c));
        // A renamed field keeps its values; text columns have no length to widen.
        for (auto& [nowa, stara] : d->dawneNazwy())
          if (!kol.count(nowa) && kol.count(WielkieAscii(stara))) {
            db_->wykonaj("ALTER TABLE " + d->nazwa + " RENAME COLUMN " + KolumnaSQL(WielkieAscii(stara)) + " TO " + KolumnaSQL(nowa));
            kol.erase(WielkieAscii(stara));
            kol.insert(nowa);
          }
        for (const auto& p : d->pola)
          if (!kol.count(p.nazwa))
            db_->wykonaj("ALTER TABLE " + d->nazwa + " ADD COLUMN " + definicjaKolumny(p, db_->liczbyDziesietne()));
        if (db_->liczbyDziesietne()) zamienLiczboweNaTekst(*d);
      }
      if (d->indeksPola("ROK") >= 0) db_->wykonaj("CREATE INDEX IF NOT EXISTS " + d->nazwa + "_ROK ON " + d->nazwa + " (ROK)");
      // A company made before a key was defined gets it here, when opened.
      auto indeks = [&](const std::string& nazwa, const std::vector<std::string>& pola) {
        std::string q = "CREATE INDEX IF NOT EXISTS " + d->nazwa + "_" + nazwa + " ON " + d->nazwa + " (";
        for (size_t i = 0; i < pola.size(); ++i) q += (i ? ", " : "") + KolumnaSQL(pola[i]);
        db_->wykonaj(q + ")");
      };
      for (const auto& [n, pola] : d->porzadki) indeks(std::to_string(n), pola);
      for (const auto& [n, pola] : d->kluczeSQL) indeks(n, pola);
      istniejace_.insert(d->nazwa);
      indeksyTabel_.erase(d->nazwa);
    }
    db_->wykonaj("CREATE TABLE IF NOT EXISTS STRUKTURA (SKROT TEXT NOT NULL)");
    db_->wykonaj("DELETE FROM STRUKTURA");
    db_->wykonaj("INSERT INTO STRUKTURA (SKROT) VALUES (?1)", {Wartosc(skrot)});
    t.zatwierdz();
  }

  // Every table of the catalog is there and the company's tables were last
  // made from this very catalog: nothing to add. A table lost since (or a
  // company an older program opened in between) is checked in full.
  bool zgodnaZKatalogiem(const std::string& skrot) {
    std::vector<std::string> tabele;
    for (const DefinicjaTabeli* d : tabeleFirmy()) tabele.push_back(d->nazwa);
    return zgodnaZKatalogiem(skrot, tabele);
  }
  // `tabele`: the names of the catalog's company tables.
  bool zgodnaZKatalogiem(const std::string& skrot, const std::vector<std::string>& tabele) {
    const std::set<std::string> sa = db_->tabele();
    if (!sa.count("STRUKTURA")) return false;
    auto r = db_->zapytanie("SELECT SKROT FROM STRUKTURA");
    if (!r->nastepny() || r->kolumna(0).tekstLub("") != skrot || r->nastepny()) return false;
    for (const auto& n : tabele)
      if (!sa.count(WielkieAscii(n))) return false;
    for (const auto& n : tabele) istniejace_.insert(n);
    return true;
  }

  // A server's columns are typed: a field that became text keeps its values
  // as text. (SQLite stores a text in any column as it is.)
  void zamienLiczboweNaTekst(const DefinicjaTabeli& d) {
    // The columns information_schema.columns shows as numbers (a domain as its base type, only
    // those the user may see), read from the catalogue itself: the view costs more to plan than the rest.
    auto r = db_->zapytanie(
        "SELECT upper(a.attname::text) FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
        "JOIN pg_type t ON t.oid = a.atttypid "
        "WHERE c.relnamespace = (SELECT oid FROM pg_namespace WHERE nspname = current_schema()) AND upper(c.relname::text) = ?1 "
        "AND c.relkind IN ('r', 'v', 'f', 'p') "
        "AND CASE WHEN t.typtype = 'd' THEN t.typbasetype ELSE t.oid END IN ('numeric'::regtype, 'bigint'::regtype, 'integer'::regtype) "
        "AND (pg_has_role(c.relowner, 'USAGE') OR has_column_privilege(c.oid, a.attnum, 'SELECT, INSERT, UPDATE, REFERENCES'))",
        {Wartosc(WielkieAscii(d.nazwa))});
    std::set<std::string> liczbowe;
    while (r->nastepny()) liczbowe.insert(r->kolumna(0).tekst());
    for (const auto& p : d.pola) {
      if (p.typ == 'N' || p.typ == 'L' || p.nazwa == "ID" || !liczbowe.count(p.nazwa)) continue;
      const std::string k = KolumnaSQL(p.nazwa);
      db_->wykonaj("ALTER TABLE " + d.nazwa + " ALTER COLUMN " + k + " DROP DEFAULT, ALTER COLUMN " + k + " TYPE " +
                   TypKolumnySQL(p, true) + " USING " + k + "::text, ALTER COLUMN " + k + " SET DEFAULT " + domyslna(p));
    }
  }

  std::vector<int> lata() override {
    std::vector<int> w;
    if (!db_->tabelaIstnieje("FIRMA")) return w;
    auto r = db_->zapytanie("SELECT DISTINCT ROK FROM FIRMA ORDER BY ROK");
    while (r->nastepny()) w.push_back(r->kolumna(0).calkowitaLub(0));
    return w;
  }

  void poczatekTransakcji() override {
    if (ro_) throw BladUzytkownika(OdmowaZapisuFirmy(katalog_));
    db_->poczatekTransakcji();
  }
  void zatwierdz() override { db_->zatwierdz(); }
  void wycofaj() override { db_->wycofaj(); }
  bool wTransakcji() const override { return db_->wTransakcji(); }
  bool punktyZapisu() const override { return true; }
  void punktZapisu(const std::string& nazwa) override { db_->wykonaj("SAVEPOINT " + nazwa); }
  void zwolnijPunkt(const std::string& nazwa) override { db_->wykonaj("RELEASE " + nazwa); }
  void wycofajDoPunktu(const std::string& nazwa) override {
    db_->wykonaj("ROLLBACK TO " + nazwa);
    db_->wykonaj("RELEASE " + nazwa);
  }

  void oznaczZmiane() override {
    if (ro_) throw BladUzytkownika(OdmowaZapisuFirmy(katalog_));
    db_->wykonaj("UPDATE ZMIANY SET LICZNIK=LICZNIK+1, CZAS=?1", {Wartosc(Zegar::dzis().iso() + " " + Zegar::czas())});
  }
  std::pair<int64_t, std::string> znacznikZmian() override {
    if (ro_ && !db_->tabelaIstnieje("ZMIANY")) return {0, ""};
    auto r = db_->zapytanie("SELECT LICZNIK, CZAS FROM ZMIANY");
    if (!r->nastepny()) return {0, ""};
    return {r->kolumna(0).liczba().mantysa(), r->kolumna(1).tekstLub("")};
  }

 private:
  BlokadyRekordow& blokady(const std::string& tabela) {
    auto& b = blokady_[tabela];
    if (!b && db_->maBlokadySerwera()) b = std::make_unique<BlokadySerwera>(*db_, schemat_ + tabela);
    if (!b) b = std::make_unique<PlikBlokad>(katalog_ / "firma.db.blokady" / (tabela + ".lck"));
    return *b;
  }
  // Made once, by one workstation: an opening that finds it writes nothing.
  void zalozZnacznikZmian() {
    auto jest = [&] { return db_->tabelaIstnieje("ZMIANY") && !db_->skalar("SELECT COUNT(*) FROM ZMIANY").liczba().zero(); };
    if (jest()) return;
    Transakcja t(*db_);
    czekajNaAktualizacje();
    if (!jest()) {
      db_->wykonaj("CREATE TABLE IF NOT EXISTS ZMIANY (ID " + db_->typIdentyfikatora() + ", LICZNIK INTEGER NOT NULL, CZAS TEXT NOT NULL)");
      db_->wykonaj("INSERT INTO ZMIANY (LICZNIK, CZAS) VALUES (0, '')");
    }
    t.zatwierdz();
  }
  // The company's connection, which has the tables checked in full when a
  // statement meets a column or a table they lack.
  std::unique_ptr<PolaczenieSQL> firmy(std::unique_ptr<PolaczenieSQL> p) {
    return std::make_unique<PolaczenieFirmy>(std::move(p), [this] { sprawdzCalosc(); });
  }
  void sprawdzCalosc() {
    if (!ro_) return uzupelnij(skrotKatalogu(*db_), true);
    // A read-only company on a server takes the session's temporary objects alone.
    const bool serwer = db_->maBlokadySerwera();
    if (serwer) db_->wykonaj("SET default_transaction_read_only = off");
    try {
      uzupelnijDoOdczytu();
    } catch (...) {
      if (serwer) db_->wykonaj("SET default_transaction_read_only = on");
      throw;
    }
    if (serwer) db_->wykonaj("SET default_transaction_read_only = on");
  }
  // A company read and never changed may be older than this program: in the
  // connection's own temporary schema, which shadows the company's, a table
  // that lacks fields of the catalog is seen through a view that gives each
  // of them its blank value, and a missing table is an empty one.
  void uzupelnijDoOdczytu() {
    const bool serwer = db_->maBlokadySerwera();
    auto zmiana = [&](const std::string& q) {
      // On a server nothing is read-only yet: the session's temporary schema takes them.
      if (serwer) return db_->wykonaj(q);
      db_->wykonaj("PRAGMA query_only=0");
      try {
        db_->wykonaj(q);
      } catch (...) {
        db_->wykonaj("PRAGMA query_only=1");
        throw;
      }
      db_->wykonaj("PRAGMA query_only=1");
    };
    for (const DefinicjaTabeli* d : tabeleFirmy()) {
      if (zastepcze_.count(d->nazwa)) continue;
      if (!db_->tabelaIstnieje(d->nazwa)) {
        zmiana(utworzenieTabeli(*d, *db_, "TEMP TABLE"));
        zastepcze_.insert(d->nazwa);
        continue;
      }
      std::set<std::string> kol;
      for (auto& c : db_->kolumnyTabeli(d->nazwa)) kol.insert(WielkieAscii(c));
      std::string braki;
      for (const auto& p : d->pola)
        if (!kol.count(p.nazwa)) braki += ", " + domyslna(p) + " AS " + KolumnaSQL(p.nazwa);
      if (!braki.empty()) {
        zmiana("CREATE TEMP VIEW " + d->nazwa + " AS SELECT *" + braki + " FROM " + (serwer ? schemat_ : "main.") + d->nazwa);
        widoki_.insert(d->nazwa);
      }
    }
  }

  std::unique_ptr<PolaczenieSQL> db_;
  std::set<std::string> istniejace_, zastepcze_, widoki_;
  std::map<std::string, std::shared_ptr<const std::set<std::string>>> indeksyTabel_;
  // Declared after the connection, so they go before it.
  std::map<std::string, std::unique_ptr<BlokadyRekordow>> blokady_;
  std::map<std::string, int> sekcjeSerwera_;  // name -> entries of this workstation
  std::string schemat_;  // "name." on a server
};
}  // namespace

std::unique_ptr<Magazyn> OtworzMagazynSQL(const fs::path& katalog, bool utworz, bool tylkoDoOdczytu) {
  return std::make_unique<MagazynSQL>(katalog, utworz, tylkoDoOdczytu);
}
std::unique_ptr<Magazyn> OtworzMagazynPostgreSQL(const fs::path& katalog, bool utworz, bool tylkoDoOdczytu, const std::string& polaczenie) {
  return std::make_unique<MagazynSQL>(katalog, utworz, tylkoDoOdczytu, polaczenie);
}

std::filesystem::path PlikHaselPostgreSQL() { return plikHasel(); }

bool JestFirmaPostgreSQL(const fs::path& katalog) { return fs::exists(katalog / kPlikPolaczenia); }
std::string PolaczenieFirmyPostgreSQL(const fs::path& katalog) {
  IniFile ini(katalog / kPlikPolaczenia);
  return ini.load() ? ini.get("PostgreSQL", "Polaczenie") : std::string();
}

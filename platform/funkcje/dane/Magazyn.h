#pragma once
// Storage behind the work areas: a company's data kept either in SQL tables
// or in sets of DBF files, and the private tables of work areas (work
// tables, query results). The work areas, queries and enumerator talk only
// to these two interfaces.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../../runtime/Wartosc.h"
#include "../sql/PolaczenieSQL.h"
#include "Katalog.h"

struct PoleSurowe;
struct PorownanieLiczby;

// The fields a list's condition fixes by equality (joined by AND at its top),
// each with its value as the storage binds it: rows of an index these fields
// lead are the only ones that can pass, and in a page of an order they are
// the same in every row (neither keyed nor sorted on).
using RowneWarunku = std::vector<std::pair<std::string, Wartosc>>;

// The keys of a window's records in the order, one after another in one
// vector, each of the same number of values (the order's key): a walk keeps
// a key for every record of its window, and a vector of its own for each was
// made and freed record by record. Keys taken off the front only move the
// start (the vector is compacted once half of it lies before the start), and
// a work area hands the vector of its window closed to the next one opened
// (przejmij, oddaj), so that a walk does not grow one afresh and fault its
// pages in again.
class KluczeOkna {
 public:
  KluczeOkna() = default;
  KluczeOkna(KluczeOkna&& k) noexcept : w_(std::move(k.w_)), od_(k.od_), n_(k.n_), szer_(k.szer_) { k.clear(); }
  KluczeOkna& operator=(KluczeOkna&& k) noexcept {
    std::swap(w_, k.w_);
    od_ = k.od_, n_ = k.n_, szer_ = k.szer_;
    k.clear();
    return *this;
  }
  // The storage of another window closed, taken for this empty one; this
  // one's given back when it is the larger.
  void przejmij(std::vector<Wartosc>& wolne) {
    if (empty() && wolne.capacity() > w_.capacity()) w_.swap(wolne), w_.clear();
  }
  void oddaj(std::vector<Wartosc>& wolne) {
    if (w_.capacity() <= wolne.capacity()) return;
    clear();
    w_.swap(wolne);
  }
  size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  void clear() {
    w_.clear();
    od_ = n_ = szer_ = 0;
  }
  // Room for the next key, of `szerokosc` values (every key has the first one's).
  Wartosc* nowy(size_t szerokosc);
  void push_back(const std::vector<Wartosc>& k) { std::copy(k.begin(), k.end(), nowy(k.size())); }
  std::vector<Wartosc> klucz(size_t i) const {
    const Wartosc* k = w_.data() + od_ + i * szer_;
    return std::vector<Wartosc>(k, k + szer_);
  }
  const Wartosc& pole(size_t i, size_t j) const { return w_[od_ + i * szer_ + j]; }
  // The first `n` keys taken out, or the key at `i`, or all from `n` on.
  void usunPoczatek(size_t n);
  void usun(size_t i);
  void skroc(size_t n);
  void odwroc();
  // Another window's keys before these.
  void wstawNaPoczatek(KluczeOkna&& k);

 private:
  std::vector<Wartosc> w_;
  size_t od_ = 0, n_ = 0, szer_ = 0;  // od_: where the first key starts
};

// One opened table: a DBF file of one year, the rows of an SQL table of one
// year (or of the whole company), or a table in memory. Records are named by
// their number: the DBF record number, the SQL row's ID, or the position.
// The table no longer has the record asked for: another workstation deleted
// it, or moved it (a document posted) since this one listed it.
class BladBrakuRekordu : public BladWykonania {
 public:
  using BladWykonania::BladWykonania;
};

class TabelaFizyczna {
 public:
  TabelaFizyczna(DefinicjaTabeli d, int rok) : def_(std::move(d)), rok_(rok) {}
  virtual ~TabelaFizyczna() = default;
  const DefinicjaTabeli& def() const { return def_; }
  // The year the table holds (0: the whole company, or no year).
  int rok() const { return rok_; }
  virtual bool sql() const { return false; }
  // SQL storage keeping amounts as NUMERIC (see DoSQL): conditions bind them so.
  virtual bool liczbyDziesietne() const { return false; }
  virtual bool tylkoDoOdczytu() const { return false; }
  // Why a write is refused, when tylkoDoOdczytu(): the user's message.
  virtual std::string odmowaZapisu() const { return "Wynik zapytania o tabelę " + def_.nazwa + " służy tylko do odczytu."; }

  // Live (not deleted) records in the natural order. SQL tables also take
  // an order (field names) and a condition with bound values; the others
  // ignore both and leave them to the work area.
  virtual std::vector<int64_t> rekordy(const std::vector<std::string>& porzadek = {}, const std::string& warunekSql = {},
                                       const std::vector<Wartosc>& parametry = {}, const RowneWarunku& rowne = {}) = 0;
  virtual bool porzadkujeSam() const { return false; }
  // Each live record in the natural order with the fields `pola` (positions
  // in def().pola) in that order; `f` returns false to stop. For work that
  // needs a few fields of every record: a DBF file is read in large blocks.
  // `odId`: the walk needs no record whose ID is below it; a table whose
  // record numbers are the IDs (DBF) starts there.
  virtual void przegladaj(const std::vector<int>& pola, const std::function<bool(int64_t nr, std::vector<Wartosc>& wartosci)>& f,
                          int64_t odId = 1);
  // An ordered list fetched a page at a time (a keyset query on the order's
  // fields) instead of every record number at once: true when the table can
  // serve this order so without sorting the whole table for each page.
  // `rowne`: what the list's condition fixes (SQL storage): a page then seeks
  // within the rows they fix, and an order an index gives only after them is
  // served so too.
  virtual bool stronicuje(const std::vector<std::string>& porzadek, const RowneWarunku& rowne = {}) const {
    (void)porzadek, (void)rowne;
    return false;
  }
  // The next page of the order: up to `ile` records after (or, `wstecz`,
  // before) the key `od` (nullptr: from the start, or from the end), each
  // with its key in `klucze`; the rows themselves are read ahead. On SQL
  // storage `od` may hold the leading fields of the key only, as stored (a seek).
  virtual std::vector<int64_t> strona(const std::vector<std::string>& porzadek, const std::string& warunekSql,
                                      const std::vector<Wartosc>& parametry, const std::vector<Wartosc>* od, bool wlacznie,
                                      bool wstecz, size_t ile, KluczeOkna& klucze, const RowneWarunku& rowne = {}) {
    (void)porzadek, (void)warunekSql, (void)parametry, (void)od, (void)wlacznie, (void)wstecz, (void)ile, (void)klucze, (void)rowne;
    return {};
  }
  // A filter's comparisons of fields with number constants (`pola`: each
  // one's field, a position in def().pola) as a condition of strona()'s SQL,
  // appended to `war` with its values to `parametry`: one that holds wherever
  // they all hold on the fields as read, and leaves out only rows they reject.
  // False where the table cannot say so (the filter then reads every row).
  virtual bool warunekPorownan(const std::vector<int>& pola, const std::vector<PorownanieLiczby>& porownania, std::string& war,
                               std::vector<Wartosc>& parametry) const {
    (void)pola, (void)porownania, (void)war, (void)parametry;
    return false;
  }
  // How many live records pass the condition, counted by the storage (one
  // query or one read of the file); -1 where it cannot count so.
  virtual int64_t policz(const std::string& warunekSql, const std::vector<Wartosc>& parametry, const RowneWarunku& rowne = {}) {
    (void)warunekSql, (void)parametry, (void)rowne;
    return -1;
  }
  // Sums of the number fields `pola` (positions in def().pola) over the live
  // records that pass the condition, one set per value of the field `grupa`
  // (-1: one set), counted by the storage in one query; false where it
  // cannot count them exactly so (the caller reads the records).
  virtual bool sumuj(int grupa, const std::vector<int>& pola, const std::string& warunekSql, const std::vector<Wartosc>& parametry,
                     const RowneWarunku& rowne, std::vector<std::pair<Wartosc, std::vector<Liczba>>>& wynik) {
    (void)grupa, (void)pola, (void)warunekSql, (void)parametry, (void)rowne, (void)wynik;
    return false;
  }
  // How many of those come before the key `klucz` (as strona() gives it) in
  // the order: the place of its record in the list, counted by the storage;
  // -1 where it cannot count so.
  virtual int64_t policzPrzed(const std::vector<std::string>& porzadek, const std::string& warunekSql, const std::vector<Wartosc>& parametry,
                              const RowneWarunku& rowne, const std::vector<Wartosc>& klucz) {
    (void)porzadek, (void)warunekSql, (void)parametry, (void)rowne, (void)klucz;
    return -1;
  }
  // The record's key in the order as strona() gives it; empty when the record is gone.
  virtual std::vector<Wartosc> kluczRekordu(int64_t nr, const std::vector<std::string>& porzadek) {
    (void)nr, (void)porzadek;
    return {};
  }
  // The live records whose first fields of the order `porzadek` equal
  // `wartosci`, in that order, when an index of the table can answer so
  // (false: it cannot, and the caller reads the table through).
  virtual bool rekordyZakresu(const std::vector<std::string>& porzadek, const std::vector<Wartosc>& wartosci, std::vector<int64_t>& w) {
    (void)porzadek, (void)wartosci, (void)w;
    return false;
  }
  // The leading bytes of the keys strona() gives for the order, for records
  // whose first fields equal `wartosci` (a text last: the start of its
  // field): 0, 1 when no record can hold them, -1 when the table cannot seek
  // so and the caller reads the order through.
  virtual int prefiksKlucza(const std::vector<std::string>& porzadek, const std::vector<Wartosc>& wartosci, std::string& p) {
    (void)porzadek, (void)wartosci, (void)p;
    return -1;
  }
  // All fields in the order of def().pola; throws when the record is gone.
  virtual std::vector<Wartosc> czytaj(int64_t nr) = 0;
  virtual Wartosc czytajPole(int64_t nr, int indeks) { return czytaj(nr)[static_cast<size_t>(indeks)]; }
  // The record as stored: a field becomes what czytaj() gives only through
  // zeSurowej(), so that a walk converts just the fields it asks for.
  virtual std::vector<Wartosc> czytajSurowy(int64_t nr) { return czytaj(nr); }
  virtual Wartosc zeSurowej(int indeks, Wartosc v) const {
    (void)indeks;
    return v;
  }
  // As czytajSurowy into `w` (its storage used again from record to record),
  // but a record read ahead may lack the fields the walk has not asked for
  // yet: `brak` gets 1 for each (czytajSurowy reads them).
  virtual void czytajWstepnie(int64_t nr, std::vector<Wartosc>& w, std::vector<char>& brak) {
    w = czytajSurowy(nr);
    brak.assign(w.size(), 0);
  }
  // A walk has read field i as stored (without zeSurowej): a table reading
  // ahead only the fields used reads it too from now on.
  virtual void poleUzyte(int i) const { (void)i; }
  // A text field as stored is the text without its padding (what
  // DopasujDoPola would make of the padded one), so a copy may take it as is.
  virtual bool tekstySurowePrzyciete() const { return false; }
  // Field i of record nr as czytajSurowy gives it, for a record czytajWstepnie
  // gave without it: false when the table reads whole records only.
  virtual bool czytajSurowePole(int64_t nr, int i, Wartosc& w) {
    (void)nr, (void)i, (void)w;
    return false;
  }
  // Field i of record nr, as czytajWstepnie read it, in raw form for a
  // compiled filter (see ZrodloPol::poleSurowe), without a value made for
  // it: false where the table has no such form (the caller converts the field).
  virtual bool poleSurowe(int64_t nr, int i, PoleSurowe& p) {
    (void)nr, (void)i, (void)p;
    return false;
  }
  // A text field of record nr as czytajWstepnie read it, without the blanks
  // a short text is padded with when read, for a reader that trims it (a
  // stored value that reads as no text: empty): false where the table has
  // no such form.
  virtual bool tekstSurowy(int64_t nr, int i, std::string_view& t) {
    (void)nr, (void)i, (void)t;
    return false;
  }
  // The identity of the row a record came from (a query result's records
  // name the rows of its table).
  virtual int64_t idWiersza(int64_t nr) const { return nr; }
  // The record is live now (another process may have deleted it since it was listed).
  virtual bool istnieje(int64_t nr) = 0;
  // Record nr is to be changed in the open transaction, after other changes:
  // a storage that journals each change before making it may journal this
  // one with the next, and wait for the disk once for both.
  virtual void zapowiedzZmiane(int64_t nr) { (void)nr; }
  // The records a walk will read next (from lista[od] on): a table may read them ahead.
  virtual void czytajNaprzod(const std::vector<int64_t>& lista, size_t od) {
    (void)lista;
    (void)od;
  }
  // Writes the fields listed in `zmienione` (positions in def().pola).
  virtual void zapisz(int64_t nr, const std::vector<Wartosc>& w, const std::vector<int>& zmienione) = 0;
  // Appends a record and returns its number (also written into its ID).
  virtual int64_t dopisz(std::vector<Wartosc> w) = 0;
  // No other process holds the file lock, so an append would be granted its record lock.
  virtual bool moznaDopisac();
  // Appends a record already locked for this process, in one step: 0 (and
  // nothing appended) when the lock is refused.
  virtual int64_t dopiszZablokowany(std::vector<Wartosc> w);
  virtual void usun(int64_t nr) = 0;
  // Takes back a record this process appended and still holds locked, as a
  // save that failed does: where the storage can, the table is left as it
  // was before (a DBF file cut back); otherwise the record is deleted.
  virtual void wycofajDopisanie(int64_t nr) { usun(nr); }
  virtual void zap() = 0;
  virtual int64_t liczbaRekordow() = 0;
  // A stamp that moves when another connection or process writes to the
  // storage (not this one's writes, which the work areas see themselves);
  // 0 where no one else writes.
  virtual int64_t wersjaInnych() { return 0; }

  virtual bool zablokujRekord(int64_t nr) = 0;
  virtual void odblokujRekord(int64_t nr) = 0;
  virtual bool zablokujPlik() = 0;
  virtual void odblokujPlik() = 0;

 protected:
  DefinicjaTabeli def_;
  int rok_;
};

// A table held in memory: work tables (fresh on every open) and query results.
class TabelaPamieci : public TabelaFizyczna {
 public:
  // A query result holds its values as read already (texts padded).
  TabelaPamieci(DefinicjaTabeli d, int rok, bool tylkoDoOdczytu = false);
  ~TabelaPamieci() override;
  TabelaPamieci(const TabelaPamieci&) = delete;
  TabelaPamieci& operator=(const TabelaPamieci&) = delete;
  bool tylkoDoOdczytu() const override { return ro_; }
  std::vector<int64_t> rekordy(const std::vector<std::string>&, const std::string&, const std::vector<Wartosc>&, const RowneWarunku&) override;
  std::vector<Wartosc> czytaj(int64_t nr) override;
  Wartosc czytajPole(int64_t nr, int indeks) override;
  // A row is read as stored, into the reader's own storage, and a text is
  // padded only when its field is asked for: a pass over a work table of a
  // year's rows touches a few fields of each.
  std::vector<Wartosc> czytajSurowy(int64_t nr) override;
  Wartosc zeSurowej(int indeks, Wartosc v) const override;
  void czytajWstepnie(int64_t nr, std::vector<Wartosc>& w, std::vector<char>& brak) override;
  bool czytajSurowePole(int64_t nr, int i, Wartosc& w) override;
  bool poleSurowe(int64_t nr, int i, PoleSurowe& p) override;
  bool tekstSurowy(int64_t nr, int i, std::string_view& t) override;
  void przegladaj(const std::vector<int>& pola, const std::function<bool(int64_t nr, std::vector<Wartosc>& wartosci)>& f,
                  int64_t odId = 1) override;
  bool tekstySurowePrzyciete() const override { return !ro_; }
  bool istnieje(int64_t nr) override { return nr >= 1 && nr <= static_cast<int64_t>(w_.size()) && !w_[static_cast<size_t>(nr - 1)].usuniety; }
  void zapisz(int64_t nr, const std::vector<Wartosc>& w, const std::vector<int>& zmienione) override;
  int64_t dopisz(std::vector<Wartosc> w) override;
  // As dopisz, taking the values out of `w` and leaving its storage to the caller.
  int64_t dopiszZ(std::vector<Wartosc>& w);
  // The same for a `w` that holds each field's empty value but at the places
  // `ustawione` lists (in any order, repeats allowed): only those are looked at.
  int64_t dopiszZ(std::vector<Wartosc>& w, const std::vector<int>& ustawione);
  // A query result keeps the identity of the row it came from.
  void dodajWiersz(std::vector<Wartosc> w, int64_t id);
  int64_t idWiersza(int64_t nr) const override;
  void usun(int64_t nr) override;
  void zap() override;
  int64_t liczbaRekordow() override { return static_cast<int64_t>(w_.size()); }
  // Changes with every write to the table and is never the same for two
  // tables: a list sorted at one value still holds at the same value.
  uint64_t stan() const { return stan_; }
  bool zablokujRekord(int64_t) override;
  void odblokujRekord(int64_t) override {}
  bool zablokujPlik() override;
  void odblokujPlik() override {}

 private:
  // A query result keeps every field of a row. A work table keeps only the
  // fields that are not empty (a register's row fills a few of the entry's
  // many), each with its position, in the order of the fields.
  struct Wiersz {
    std::vector<Wartosc> pola;
    std::vector<uint16_t> gdzie;
    int64_t id;
    bool usuniety = false;
  };
  Wiersz& wiersz(int64_t nr);
  // A work table's new row, in the storage of a row of a table closed or
  // emptied before when there is one.
  Wiersz nowyWiersz(int64_t id) const;
  void oddajWiersze();
  struct Zapas;
  static Zapas* zapas();
  const Wartosc& trzymane(const Wiersz& r, size_t k) const;
  bool pusta(size_t i, const Wartosc& v) const;
  Wiersz zwin(std::vector<Wartosc>& w, int64_t id) const;
  void rozwin(const Wiersz& r, std::vector<Wartosc>& w) const;
  std::vector<Wiersz> w_;
  bool ro_;
  std::vector<Wartosc> puste_;  // each field's empty value
  int id_;                      // the position of ID, looked up once, not at every append
  uint64_t stan_;
  void zmieniona();
};

// A company's storage.
class Magazyn {
 public:
  virtual ~Magazyn();
  virtual bool sql() const = 0;
  // Opened from a folder this user may not write to: read, never written.
  bool tylkoDoOdczytu() const { return ro_; }
  const std::filesystem::path& katalog() const { return katalog_; }
  // The table of a year (ignored for company tables); throws naming the
  // table when it does not exist.
  virtual std::shared_ptr<TabelaFizyczna> tabela(const DefinicjaTabeli& d, int rok) = 0;
  virtual bool maTabele(const DefinicjaTabeli& d, int rok) = 0;
  // Creates missing tables and missing fields of the catalog (for one year's
  // folder on DBF storage; 0: the company's own tables).
  virtual void przygotuj(int rok) = 0;
  virtual std::vector<int> lata() = 0;
  virtual PolaczenieSQL* polaczenie() { return nullptr; }

  // Multi-step changes, atomic on both storages: an SQL transaction, or on
  // DBF an undo journal that a dead process's next opener rolls back.
  virtual void poczatekTransakcji() {}
  virtual void zatwierdz() {}
  virtual void wycofaj() {}
  virtual bool wTransakcji() const { return false; }
  // A named part of the open transaction that can be taken back alone (an
  // SQL savepoint). A storage without them says false, and a part is then
  // the outer transaction's to keep or take back.
  virtual bool punktyZapisu() const { return false; }
  virtual void punktZapisu(const std::string& nazwa) { (void)nazwa; }
  virtual void zwolnijPunkt(const std::string& nazwa) { (void)nazwa; }
  virtual void wycofajDoPunktu(const std::string& nazwa) { (void)nazwa; }

  // The change stamp of the accounting data: a counter and the time of the
  // last change, stored so that other processes see it move.
  virtual void oznaczZmiane() = 0;
  virtual std::pair<int64_t, std::string> znacznikZmian() = 0;

  // Named locks between processes (network critical sections). Entered
  // again by this process, a section is counted; it is left when every
  // entry has left it.
  virtual bool wejdzDoSekcji(const std::string& nazwa);
  virtual void opuscSekcje(const std::string& nazwa);

  // The one-off changes of stored values already made in this company (see
  // RejestracjaAktualizacji), kept with its data: a table of the database, or
  // a file in the company folder of DBF storage.
  virtual std::set<std::string> wykonaneAktualizacje();
  virtual void oznaczAktualizacje(const std::string& nazwa);
  // Inside a transaction: waits while another workstation changes the
  // company's tables or runs those changes, so that one workstation at a time
  // does (a storage whose write transactions exclude each other does nothing).
  virtual void czekajNaAktualizacje() {}

 protected:
  explicit Magazyn(std::filesystem::path k) : katalog_(std::move(k)) {}
  std::filesystem::path katalog_;
  bool ro_ = false;
  // name -> the lock file descriptor and how many entries of this process
  // hold it: windows of one workstation enter in turn, and only the last to
  // leave lets other workstations in.
  std::map<std::string, std::pair<int, int>> sekcje_;
};

// A one-off change of stored values (a renumbered code, say): it runs once
// for every company opened for writing that has not had it, and a company
// created from now on counts as having had it.
class RejestracjaAktualizacji {
 public:
  RejestracjaAktualizacji(std::string nazwa, std::function<void(Magazyn&)> zmiana);
};
// Runs the changes the company has not had, each marked done when it ends.
void WykonajAktualizacje(Magazyn& m);
// A new company needs none of them.
void OznaczWszystkieAktualizacje(Magazyn& m);

// How long a waiting lock waits for another workstation before it gives up:
// the program option "CzasOczekiwaniaNaBlokade" (seconds, a fraction allowed).
std::chrono::milliseconds CzasOczekiwaniaNaBlokade();

// Whether this user (by the effective identity) may write to a folder or
// file: false on a read-only disk or without the right to write.
bool MoznaZapisac(const std::filesystem::path& p);
// The message for a write to a company opened read-only.
std::string OdmowaZapisuFirmy(const std::filesystem::path& katalog);
// The company in the folder was opened read-only (its folder or data file
// cannot be written by this user); every write is refused saying so.
bool DaneTylkoDoOdczytu(const std::filesystem::path& katalog);
// An existing SQLite database opened only to read it, also where its folder
// cannot take the journal files.
std::unique_ptr<PolaczenieSQL> OtworzSQLiteDoOdczytu(const std::filesystem::path& plik);
// An existing SQLite database that others may be writing, read as each of
// them commits (its journal honoured) and never written by this connection.
std::unique_ptr<PolaczenieSQL> OtworzSQLiteDoWgladu(const std::filesystem::path& plik);

// `tylkoDoOdczytu`: another company's data read and never changed (see
// OdczytBezZmian), even where this user may write to it.
std::unique_ptr<Magazyn> OtworzMagazynSQL(const std::filesystem::path& katalog, bool utworz, bool tylkoDoOdczytu = false);
// A company whose data is on a PostgreSQL server: the folder keeps the
// connection (see ZapiszPolaczeniePostgreSQL); `polaczenie` is given only
// when the company is created.
bool JestFirmaPostgreSQL(const std::filesystem::path& katalog);
// The user's password file for PostgreSQL servers (pgpass lines, mode 0600):
// where a company's password is kept and looked for.
std::filesystem::path PlikHaselPostgreSQL();
std::unique_ptr<Magazyn> OtworzMagazynPostgreSQL(const std::filesystem::path& katalog, bool utworz, bool tylkoDoOdczytu = false,
                                                 const std::string& polaczenie = {});
std::unique_ptr<Magazyn> OtworzMagazynDBF(const std::filesystem::path& katalog, bool utworz, bool tylkoDoOdczytu = false);

// Record locks and the lock of a whole table between workstations; the two
// exclude each other. The work areas of one storage share them.
class BlokadyRekordow {
 public:
  virtual ~BlokadyRekordow() = default;
  virtual bool zablokuj(int64_t nr) = 0;
  virtual void odblokuj(int64_t nr) = 0;
  virtual bool zablokujWszystko() = 0;
  virtual void odblokujWszystko() = 0;
  // Another workstation holds the lock of the whole table.
  virtual bool zajetyPlik() = 0;
};

// Record and file locks between processes on a lock file: one byte per
// record, the whole range for a file lock (open file description locks, so
// the work areas of one process share them).
class PlikBlokad : public BlokadyRekordow {
 public:
  explicit PlikBlokad(const std::filesystem::path& plik);
  ~PlikBlokad() override;
  bool zablokuj(int64_t nr) override;
  void odblokuj(int64_t nr) override;
  bool zablokujWszystko() override;
  void odblokujWszystko() override;
  bool zajetyPlik() override;

 private:
  int fd_ = -1;
  std::filesystem::path plik_;
};

// Values as stored in a field: text right-trimmed and checked against the
// width, numbers rounded to the field's places and checked against its
// width, dates and logicals checked. Throws naming the table and field.
Wartosc DopasujDoPola(const DefinicjaTabeli& d, const PoleTabeli& p, const Wartosc& w);
// The value of a field of a blank record.
Wartosc PustaWartosc(const PoleTabeli& p);
// As read back: text padded to the field width (as DBF storage gives it).
Wartosc JakOdczytana(const PoleTabeli& p, Wartosc w);
// Comparison for orders and seeks: -1, 0, 1 (texts ignore trailing blanks).
int PorownajWartosci(const Wartosc& a, const Wartosc& b);

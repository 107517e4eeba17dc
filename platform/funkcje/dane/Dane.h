#pragma once
// The data layer: work areas over the company's tables, queries, locks,
// transactions and the record enumerator. A company keeps its data either in
// SQL (one database per company) or in DBF files (one set per year folder);
// the functions below work the same on both.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../../runtime/Obiekt.h"
#include "../../runtime/Wartosc.h"
#include "Katalog.h"

class Magazyn;
class ZrodloPol;

// SQL: an SQLite database in the company's folder; PostgreSQL: a database on
// a server that several workstations share, named in the company's folder.
enum class RodzajDanych { SQL, DBF, PostgreSQL };

// ---- companies

// Creates a company's storage in the folder (refuses a folder that already
// holds one) with the tables of the catalog and the year's folder. On
// PostgreSQL `polaczenie` names the server and the (empty) database.
void UtworzDaneFirmy(const std::filesystem::path& katalog, RodzajDanych rodzaj, int rok, const std::string& polaczenie = {});
// Opens a company's storage and adds missing tables and fields (also for
// `rok`'s folder on DBF storage when rok > 0).
Magazyn& OtworzDaneFirmy(const std::filesystem::path& katalog, int rok = 0);
bool SaDaneFirmy(const std::filesystem::path& katalog);
// The storage of KatalogKorzenia (opened on first use).
Magazyn& BiezaceDane();
// Closes every work area and forgets the opened storages.
void ZamknijWszystkieDane();
std::vector<int> LataFirmy();
// The kind and the years of the company in a folder (opened on first use).
RodzajDanych RodzajDanychFirmy(const std::filesystem::path& katalog);
std::vector<int> LataFirmy(const std::filesystem::path& katalog);
// The server and database of a company on PostgreSQL as its folder keeps
// them (never with a password); empty for other storages.
std::string PolaczenieFirmyPostgreSQL(const std::filesystem::path& katalog);
// In a child process after fork(): forgets the parent's open storages and
// work areas without closing them (their files and connections belong to
// the parent), so that the child opens its own.
void ZapomnijDanePoFork();

// ---- work areas

// Opens a table by name (the current year's), by path (folder + name; a year
// folder gives that year), or a query beginning with "#"; selects it and
// gives its work-area number. A work table is fresh and empty every time.
int OTWORZZBIOR(std::string_view nazwa, const Wartosc& = {}, const Wartosc& = {}, const Wartosc& = {});
// Closes the selected area and selects the one selected before it was opened.
void ZamknijZbior();
void ZamknijZbior(int obszar);
void WybierzObszar(int obszar);
int WybranyObszar();
// Whether a table is open in the area (one closed meanwhile is not).
bool ObszarOtwarty(int obszar);
// The area's current record as a source of fields, whichever area is
// selected meanwhile: what a rule reads of the row its caller means. Valid
// while the area is open; throws for an area with no table.
ZrodloPol& RekordObszaru(int obszar);
std::string AliasObszaru(int obszar = 0);

long RecNo();
long RecCount();
// The records the selected area's order, condition and filter pass, counted
// by the storage (one query) where it can apply all of them; -1 where a
// filter is read record by record and the caller walks the area. The area
// stays where it stood.
long LiczbaRekordowObszaru();
// The place (from 1) of the selected area's current record among those, counted
// by the storage where it can (as LiczbaRekordowObszaru); -1 where the caller
// walks the area to find it, 0 at the end.
long PozycjaRekorduObszaru();
// Sums of number fields over the records of the selected area's list (those
// a walk from the top reads), one set of sums per value of the field `grupa`
// (all in one where it is empty): counted by the storage (SQL: one query of
// the list's condition), or read for these fields alone from the condition's
// index range or the whole file. false where a filter or a condition is read
// record by record: the caller walks the area. The area stays where it stood.
using SumyWGrupach = std::vector<std::pair<Wartosc, std::vector<Liczba>>>;
bool SumyPolObszaru(std::string_view grupa, const std::vector<std::string>& pola, SumyWGrupach& wynik);
// A stamp of what the selected area lists: it moves when the area's order,
// condition or filter is set, when this program writes to its table (through
// any area) and when a transaction is rolled back. A list read under one
// stamp holds the same records in the same order while the stamp stays,
// but for what other workstations change meanwhile.
uint64_t StanListyObszaru();
// The user asked for the current area's list anew: another workstation may
// have changed its rows, which moves no stamp here, so its stamp moves now and
// whatever was kept of its rows (a count, a totals row) is read again.
void OdswiezStanListyObszaru();
// What the work areas of this thread have read from the storages since the
// program started: rows of pages and lists, records loaded to be read, and
// counts asked of the storage.
struct OdczytyObszarow {
  uint64_t wiersze = 0, rekordy = 0, zapytania = 0;
};
OdczytyObszarow OdczytyDanych();
void DbGoTop();
void DbGoBottom();
void DbSkip(long n = 1);
void DbGoto(long rekord);
bool Eof();
bool Bof();

Wartosc FieldGet(std::string_view pole);
void FieldPut(std::string_view pole, const Wartosc& w);
bool PoleIstnieje(std::string_view pole);
std::vector<std::string> PolaObszaru();
// The position (from 0) of a field of the selected area, -1 when it has none,
// and the field at a position: a list reads its columns' fields so, row
// after row, without the names of all of them copied each time.
int PozycjaPolaObszaru(std::string_view pole);
size_t LiczbaPolObszaru();
Wartosc PoleObszaru(int pozycja);
void UstawPoleObszaru(int pozycja, const Wartosc& w);
// The fields of the selected area: {name, type, width, decimals, position
// from 1}, as the area's table defines them.
struct PoleStruktury {
  std::string nazwa;
  char typ;
  int dlugosc, miejsca, pozycja;
};
std::vector<PoleStruktury> DBSTRUCTEX();
// A field the data layer keeps for itself rather than for the document: the
// year key ROK and the row identity ID.
bool CZYPOLESPECJALNEBAZYDANYCH(std::string_view pole);
// The width of a field: of the named table, or of the selected area when the table is empty.
int XDLLENGTH(std::string_view tabela, std::string_view pole);

// A record filter as an expression of the runtime's language (empty: none).
void UstawFiltr(std::string_view wyrazenie);
// A record filter as a condition of the query language with values.
void UstawFiltrSQL(std::string_view warunek, std::vector<Wartosc> wartosci = {});
void OrdSetFocus(int porzadek);
// Orders the selected area by the given fields (a list sorted by a column
// the user chose), most significant first; OrdNumber is then 0.
void UstawPorzadekPol(const std::vector<std::string>& pola);
int OrdNumber();
// Seeks a key of the current order (a value, or an array for several key
// fields; a text matches the start of its field). A soft seek stands on the
// next record when there is no match.
bool DbSeek(const Wartosc& klucz, bool miekko = false);

// Appends an empty record, locked; stamps ROK from RokKsiegowy.
bool RECAPPEND(const Wartosc& = {});
// The page the current company's storage keeps its texts in, without
// opening it: a DBF company's tables the DOS Latin 2 page, UTF-8 otherwise
// (and with no company).
StronaKodowa StronaKodowaDanych();
// The same for the company in folder `k`, open or not (a command checks its words before it opens it).
StronaKodowa StronaKodowaFolderu(const std::filesystem::path& k);
// The current record is still in its table: not deleted, here or by another process.
bool RekordIstnieje();
// The current record will be changed later in the open transaction, after
// other changes (a storage may then wait for its disk once for all).
void ZapowiedzZmianeRekordu();
// The record `rekord` of the selected area's table as the table holds it now,
// another workstation's last write included and this area's pending changes
// not: false when it is gone (deleted here or elsewhere, or moved to another
// table). A query's result, which holds no rows of its own, answers true with
// no values. Throws BladZajetosci when another workstation holds the table
// longer than the wait: the record may well be there.
bool RekordWTabeli(long rekord, std::vector<Wartosc>& w);
void USUNREKORD();
inline void UsunRekord() { USUNREKORD(); }
void Zap();
// Writes pending changes of every work area.
void DbCommit();
// Appends a copy of the source's current record to the target, locked as
// RECAPPEND leaves it: false while another workstation holds the target's file lock.
bool COPYRECORD(int zObszaru, int doObszaru);
bool COPYRECORDFAST(int doObszaru, const std::vector<std::string>& pola, const std::vector<std::pair<std::string, Wartosc>>& zmiany = {});
bool XDLCOPYRECORD(int zObszaru, int doObszaru);
BlokPtr BLOKPOLA(std::string_view pole, std::string_view rodzaj = "");
bool XDLISSQLTABLE(std::string_view tabela = "");
// The ID of the record the selected area stands on (the row just appended or written).
int64_t IdRekordu();
// The ID of the row this process appended or wrote last, whichever area did
// it (what the connection's last identity would name, without its faults).
int64_t IdOstatnioZapisanego();
// The host's oSqlManager: executeScalar(query, values…) on the company's SQL
// storage; "SELECT @@IDENTITY" answers IdOstatnioZapisanego().
class SqlManager : public Obiekt {
 public:
  Wartosc executeScalar(std::string_view sql, const std::vector<Wartosc>& wartosci);
};

// ---- locks

bool RECLOCK();
void RECUNLOCK();
// The FORCE… locks wait for a lock another workstation holds at most as long
// as the program option "CzasOczekiwaniaNaBlokade" says (seconds, in
// Opcje.ini; 10 without it), and then give up.
bool FORCERECLOCK();
bool FORCEFILELOCK();
void FILEUNLOCK();
// Waits as a FORCE… lock does until no other workstation holds the selected
// table's file lock, so that an append would be granted: false when the wait ran out.
bool CzekajNaDopisanie();

// ---- queries

bool XQL(std::string_view tekst, std::vector<Wartosc> wartosci = {});
template <class... A>
bool XQL(std::string_view tekst, const Wartosc& w1, A&&... w) {
  return XQL(tekst, std::vector<Wartosc>{w1, Wartosc(std::forward<A>(w))...});
}
bool XQLNEXT();
long XqlRecNo();
void XQLCLOSE();
void XQLDBGOTO(long rekord);
bool XQLDELETERECORD(std::string_view tabela);
int64_t XQLDELETE(std::string_view tekst, std::vector<Wartosc> wartosci = {});
std::string XQLPARSE(std::string_view tekst, const std::vector<Wartosc>& wartosci);
std::string XQLDBFPARSE(std::string_view tekst, const std::vector<Wartosc>& wartosci);

// ---- transactions and the change stamp

// Makes a multi-step change atomic (on SQL and DBF storage): commits on zatwierdz(),
// rolls back when left otherwise. Scopes nest (the outer one decides). A
// `czesciowa` scope inside another is taken back alone when left without
// zatwierdz(), where the storage can (a savepoint on SQL storage); its
// zatwierdz() then leaves it to the outer one to commit.
class TransakcjaDanych {
 public:
  explicit TransakcjaDanych(bool czesciowa = false);
  ~TransakcjaDanych();
  void zatwierdz();
  TransakcjaDanych(const TransakcjaDanych&) = delete;
  TransakcjaDanych& operator=(const TransakcjaDanych&) = delete;

 private:
  Magazyn* m_;
  bool wlasna_, zakonczona_ = false;
  std::string punkt_;  // the savepoint of a part, empty otherwise
};

// Many small changes (each in a `czesciowa` TransakcjaDanych, taken back
// alone when it fails) committed together, `wielkosc` at a time: one commit
// writes each page they share once instead of once a change. On storage
// without savepoints each change keeps its own transaction. What was
// committed in part stays when the batch ends, also by an exception.
class PartiaZmian {
 public:
  explicit PartiaZmian(long wielkosc);
  ~PartiaZmian();
  // After each change: commits the batch when it holds `wielkosc` of them.
  void po();
  PartiaZmian(const PartiaZmian&) = delete;
  PartiaZmian& operator=(const PartiaZmian&) = delete;

 private:
  void zatwierdz();
  long wielkosc_, ile_ = 0;
  std::unique_ptr<TransakcjaDanych> t_;
};

void ZmianaWDokumentachKsiegowych();
// "YYYY-MM-DD HH:MM:SS" of the last change; the counter moves with each.
std::string DataOstatniejModyfikacji();
int64_t LicznikZmian();

// ---- named locks between processes

class SekcjaSieciowa : public Obiekt {
 public:
  // False when another workstation is in it. With `czekaj` (a section held
  // for a moment: posting, a run) its hold is waited for as the FORCE… locks
  // wait (the option CzasOczekiwaniaNaBlokade) first; without it (a section
  // held while a window is open elsewhere) it is refused at once.
  static bool wejdz(const std::string& nazwa, bool czekaj = false);
  static void opusc(const std::string& nazwa);
};

// ---- remembering the selected area and its record

// Selects the area selected when made again when the scope ends, also on an
// error, and puts it back on its record. `SamObszar` leaves the record where
// the scope left it (a walk of that area stays at its end), selects none
// after when none was selected before; `wybierz` (not 0) is selected
// meanwhile. przywroc() restores before the scope ends and, with
// `SamObszar`, reports an area closed meanwhile; the end of the scope
// never throws.
class KontekstZbioru {
 public:
  enum Zakres { ObszarIRekord, SamObszar };
  KontekstZbioru();  // remembers
  explicit KontekstZbioru(Zakres zakres, int wybierz = 0);
  ~KontekstZbioru();  // restores, never throwing
  KontekstZbioru(const KontekstZbioru&) = delete;
  KontekstZbioru& operator=(const KontekstZbioru&) = delete;
  void przywroc();

 private:
  int obszar_;
  long rekord_ = -1;
  bool samObszar_ = false;
  bool przywrocony_ = false;
};

// ---- the record enumerator

class EnumeratorRekordow : public Obiekt {
 public:
  EnumeratorRekordow(std::string tabela, int porzadek, std::filesystem::path katalogDanych);
  ~EnumeratorRekordow() override;
  std::string sql;
  int OdRoku = 0, DoRoku = 0;
  int Rok = 0;
  void Otworz();
  bool Nastepny();
  void Zamknij();
  // The work area of the year being read (0 before Otworz and after Zamknij).
  int obszarRoku() const { return otwarty_ ? obszar_ : 0; }

 private:
  std::string tabela_;
  int porzadek_;
  std::filesystem::path katalog_;
  std::vector<int> lata_;
  size_t iRoku_ = 0;
  int obszar_ = 0, poprzedni_ = 0;
  bool otwarty_ = false, poczatek_ = true;
  void otworzRok();
};

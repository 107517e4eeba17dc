/*
 * Keeps restore points for a year's AMORTYZ, DOKUMENT and SRODKI tables: one copy per month, made
 * by NowyPunkt, corrected by ZmianaPunktow and consumed by przywroc. A point is either rows in the
 * QX tables plus a header row of counts, or a QX-MM folder with a list of file sizes; sql()
 * chooses the branch. Folder work is done in a ".nowy" copy beside the target: wstaw then swaps it
 * in and zakoncz drops the old one, while destruction without zakoncz puts the old state back. On
 * SQL the folder list stays empty, so wstaw and zakoncz have nothing to do.
 */
#include "PunktyPrzywracania.h"

#include <fcntl.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/funkcje/dane/Magazyn.h"
#include "platform/funkcje/dane/SQLWartosci.h"
#include "platform/funkcje/dbf/DostepDoPlikow.h"
#include "platform/funkcje/dbf/PlikDBF.h"
#include "platform/runtime/Bledy.h"
#include "platform/runtime/BledySystemu.h"
#include "platform/vuvaroza/FunkcjeAmortyzacji.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"

namespace fs = std::filesystem;

namespace PunktyPrzywracania {
namespace {

// The order is fixed: sprawdzSQL pairs these names by index with L_AMORTYZ, L_DOKUMENT and
// L_SRODKI, and NowyPunkt appends its counts to the header's INSERT in the same order.
const char* const kTabele[] = {"AMORTYZ", "DOKUMENT", "SRODKI"};
const char* const kSpis = "punkt.lst";  // the point's files with their sizes
// One row per point: year, month and the number of rows copied from each table. A point is listed
// through this row, so copied rows without it are not seen by miesiace.
const char* const kNaglowek = "QXPUNKTY";
const char* const kSekcja = "Środki trwałe";

bool sql() { return BiezaceDane().sql(); }
PolaczenieSQL& db() { return *BiezaceDane().polaczenie(); }

void sprawdzMiesiac(int miesiac) {
  if (miesiac < 1 || miesiac > 12) throw BladWykonania("Nieprawidłowy miesiąc punktu przywracania: " + std::to_string(miesiac) + ".");
}

std::string opisPunktu(int rok, int miesiac) {
  return FunkcjeAmortyzacji::SlownyMiesiacAmortyzacji(FunkcjeAmortyzacji::NumerycznyMiesiacAmortyzacji(miesiac, rok));
}

// ---------------------------------------------------------------- DBF

fs::path folderRoku(int rok) { return Host().katalogRoku(rok); }
fs::path folderPunktu(int rok, int miesiac) { return folderRoku(rok) / nazwaFolderu(miesiac); }

// A file of the table's own: its name, a dot and an extension beginning with
// "db" (the table and its memo file), nothing more.
bool plikTabeli(const std::string& plik, const std::string& tabela) {
  // The name is split at the first dot, and a second dot refuses it: for SRODKI, "srodki.dbf" and
  // "SRODKI.DBT" pass, while "SRODKI.DBF.BAK" and "SRODKI2.DBF" do not.
  const auto kropka = plik.find('.');
  if (kropka == std::string::npos) return false;
  return RownyBezWielkosci(plik.substr(0, kropka), tabela) && plik.find('.', kropka + 1) == std::string::npos &&
         RownyBezWielkosci(plik.substr(kropka + 1, 2), "db");
}

std::vector<std::string> plikiTabel(const fs::path& folder) {
  std::vector<std::string> w;
  std::error_code ec;
  // With the error code given, a folder that cannot be opened yields an empty list instead of an
  // exception. Subfolders are skipped, so the points lying inside the year's folder are not taken
  // for table files.
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    if (!e.is_regular_file()) continue;
    const std::string n = e.path().filename().string();
    for (const char* t : kTabele)
      if (plikTabeli(n, t)) w.push_back(n);
  }
  std::sort(w.begin(), w.end());
  return w;
}

// The error code comes as an argument because errno can change before the message is built; kopiuj
// saves it before closing the source for the same reason.
[[noreturn]] void bladPliku(const std::string& co, const fs::path& p, int blad) {
  throw BladWykonania(co + " " + p.string() + ": " + OpisBleduSystemu(blad) + ".");
}

// Copies through the storage's own file access and makes the copy durable.
void kopiuj(const fs::path& z, const fs::path& na) {
  DostepDoPlikow& p = PlikiDBF();
  int we = p.otworz(z, O_RDONLY | O_CLOEXEC);
  if (we < 0) bladPliku("Nie można odczytać pliku", z, errno);
  int wy = p.otworz(na, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (wy < 0) {
    const int e = errno;
    p.zamknij(we);
    bladPliku("Nie można utworzyć pliku", na, e);
  }
  // From here on both descriptors are closed on every exit, including the exceptions thrown by
  // bladPliku inside the loop.
  struct Zamknij {
    DostepDoPlikow& p;
    int a, b;
    ~Zamknij() {
      p.zamknij(a);
      p.zamknij(b);
    }
  } zamknij{p, we, wy};
  // Reads and writes carry their own offset, so neither relies on a file position. A file of 150
  // 000 bytes goes in blocks of 65 536, 65 536 and 18 928, and the next read returns 0 and ends
  // the loop.
  std::vector<char> bufor(1 << 16);
  for (off_t poz = 0;;) {
    ssize_t n = p.czytaj(we, bufor.data(), bufor.size(), poz);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) bladPliku("Nie można odczytać pliku", z, errno);
    if (n == 0) break;
    // A write may take only part of the block, so the rest is offered again. An interrupted call
    // is repeated; a write of 0 bytes is reported as EIO, since it sets no errno and would
    // otherwise loop forever.
    for (ssize_t zapisane = 0; zapisane < n;) {
      ssize_t k = p.pisz(wy, bufor.data() + zapisane, size_t(n - zapisane), poz + zapisane);
      if (k < 0 && errno == EINTR) continue;
      if (k <= 0) bladPliku("Nie można zapisać pliku", na, k < 0 ? errno : EIO);
      zapisane += k;
    }
    poz += n;
  }
  if (p.synchronizuj(wy) != 0) bladPliku("Nie można zapisać pliku", na, errno);
}

void zmienNazwe(const fs::path& z, const fs::path& na) {
  if (PlikiDBF().zmienNazwe(z, na) != 0) bladPliku("Nie można zmienić nazwy " + z.string() + " na", na, errno);
}

// Removes a folder this code made or owns (a point, or one set aside).
void usunFolder(const fs::path& f) {
  // Errors are swallowed and a missing folder is no error, so this can be called from destructors
  // and while another failure is being handled.
  std::error_code ec;
  fs::remove_all(f, ec);
}

void nowyFolder(const fs::path& f) {
  // Leftovers of an interrupted attempt go first, otherwise their files would mix with the new
  // copy.
  usunFolder(f);
  std::error_code ec;
  fs::create_directories(f, ec);
  if (ec) throw BladWykonania("Nie można utworzyć folderu " + f.string() + ": " + OpisBleduSystemu(ec) + ".");
}

std::map<std::string, uintmax_t> czytajSpis(const fs::path& folder) {
  std::map<std::string, uintmax_t> w;
  // A missing or unreadable list gives an empty map. It is not reported here: sprawdzKopie refuses
  // such a list, because it names no data file for the first table.
  std::ifstream f(folder / kSpis);
  std::string n;
  uintmax_t r = 0;
  while (f >> n >> r) w[n] = r;
  return w;
}

// A copy of the tables' files is whole: every file listed with its size and
// each table's data file readable with the records it had.
void sprawdzKopie(const fs::path& folder, const std::map<std::string, uintmax_t>& spis, const std::map<std::string, uint32_t>& rekordy,
                  const std::string& opis) {
  auto niepelny = [&](const std::string& dlaczego) {
    throw BladWykonania("Punkt przywracania „" + opis + "” jest niepełny (" + dlaczego + ").");
  };
  // Checked from the list alone: each of the three tables needs its .dbf entry. A memo file does
  // not count as the table.
  for (const char* t : kTabele) {
    bool jest = false;
    for (const auto& [n, r] : spis) jest = jest || (plikTabeli(n, t) && RownyBezWielkosci(fs::path(n).extension().string(), ".dbf"));
    if (!jest) niepelny("brak tabeli " + std::string(t));
  }
  for (const auto& [n, r] : spis) {
    std::error_code ec;
    const uintmax_t rozmiar = fs::file_size(folder / n, ec);
    if (ec || rozmiar != r) niepelny("plik " + n);
    if (!RownyBezWielkosci(fs::path(n).extension().string(), ".dbf")) continue;
    // niepelny throws the same type that is caught below, so a wrong record count and a file that
    // cannot be opened end in the same message. A file without an entry in `rekordy` is checked
    // only for size and for being readable.
    try {
      auto p = PlikDBF::otworz(folder / n, true);
      auto it = rekordy.find(n);
      if (it != rekordy.end() && p->liczbaRekordow() != it->second) niepelny("plik " + n);
    } catch (const BladWykonania&) {
      niepelny("plik " + n);
    }
  }
}

// Copies the tables' files of `z` (only those the list names, when given)
// into a fresh folder with the list of their sizes, and checks the copy.
void kopiujTabele(const fs::path& z, const fs::path& na, const std::string& opis, const std::map<std::string, uintmax_t>* tylko = nullptr) {
  nowyFolder(na);
  std::map<std::string, uintmax_t> spis;
  std::map<std::string, uint32_t> rekordy;
  std::vector<std::string> pliki;
  if (tylko)
    for (const auto& [n, r] : *tylko) pliki.push_back(n);
  else
    pliki = plikiTabel(z);
  // Size and record count are taken from the source before copying, so a copy that differs from
  // them, for instance because the source grew meanwhile, is refused by sprawdzKopie.
  for (const auto& n : pliki) {
    std::error_code ec;
    spis[n] = fs::file_size(z / n, ec);
    if (ec) bladPliku("Nie można odczytać pliku", z / n, ec.value());
    if (RownyBezWielkosci(fs::path(n).extension().string(), ".dbf")) rekordy[n] = PlikDBF::otworz(z / n, true)->liczbaRekordow();
    kopiuj(z / n, na / n);
  }
  {
    std::ofstream f(na / kSpis, std::ios::trunc);
    for (const auto& [n, r] : spis) f << n << " " << r << "\n";
    // Flushed before the test, since a full disk may show only when the buffered text is written
    // out.
    f.flush();
    if (!f) throw BladWykonania("Nie można zapisać spisu punktu przywracania w folderze " + na.string() + ".");
  }
  sprawdzKopie(na, spis, rekordy, opis);
}

// ---------------------------------------------------------------- SQL

std::string tabelaPunktu(const std::string& t) { return "QX" + t; }

const DefinicjaTabeli& definicja(const std::string& t) { return KatalogTabel::instancja().definicja(t); }

// The same text serves as the INSERT and the SELECT list, so values meet their columns by name
// even where a column added later stands at the end of the copy.
std::string kolumny(const DefinicjaTabeli& d) {
  std::string w;
  for (const auto& p : d.pola) w += (w.empty() ? "" : ", ") + KolumnaSQL(p.nazwa);
  return w;
}

// The columns are NOT NULL, so adding one to a table that already has rows needs a default for
// them: 0 for numbers and logicals, an empty text for the rest.
std::string domyslna(const PoleTabeli& p) { return p.typ == 'N' || p.typ == 'L' ? "0" : "''"; }

// The points' tables follow the live tables' structure: a field added to a
// table later is added to its copy too.
void przygotujSQL() {
  PolaczenieSQL& b = db();
  b.wykonaj(std::string("CREATE TABLE IF NOT EXISTS ") + kNaglowek +
            " (ROK INTEGER NOT NULL, MIESIAC INTEGER NOT NULL, L_AMORTYZ INTEGER NOT NULL, L_DOKUMENT INTEGER NOT NULL, "
            "L_SRODKI INTEGER NOT NULL)");
  for (const char* t : kTabele) {
    const DefinicjaTabeli& d = definicja(t);
    const std::string n = tabelaPunktu(t);
    if (!b.tabelaIstnieje(n)) {
      std::string q = "CREATE TABLE " + n + " (PUNKT INTEGER NOT NULL";
      for (const auto& p : d.pola) q += ", " + KolumnaSQL(p.nazwa) + " " + TypKolumnySQL(p) + " NOT NULL DEFAULT " + domyslna(p);
      b.wykonaj(q + ")");
      b.wykonaj("CREATE INDEX IF NOT EXISTS " + n + "_PUNKT ON " + n + " (ROK, PUNKT)");
      continue;
    }
    // Names from the database are put in capitals before the comparison; columns missing from the
    // copy are added, and those no longer in the definition are left alone.
    std::set<std::string> jest;
    for (auto& c : b.kolumnyTabeli(n)) jest.insert(WielkieAscii(c));
    for (const auto& p : d.pola)
      if (!jest.count(p.nazwa))
        b.wykonaj("ALTER TABLE " + n + " ADD COLUMN " + KolumnaSQL(p.nazwa) + " " + TypKolumnySQL(p) + " NOT NULL DEFAULT " + domyslna(p));
  }
}

bool saTabeleSQL() { return db().tabelaIstnieje(kNaglowek); }

long long liczba(const std::string& q, const std::vector<Wartosc>& p) { return db().skalar(q, p).liczbaLub(Liczba(0)).mantysa(); }

// The header's counts and the rows agree.
void sprawdzSQL(int rok, int miesiac) {
  const std::string opis = opisPunktu(rok, miesiac);
  auto r = db().zapytanie(std::string("SELECT L_AMORTYZ, L_DOKUMENT, L_SRODKI FROM ") + kNaglowek + " WHERE ROK=?1 AND MIESIAC=?2",
                          {Wartosc(rok), Wartosc(miesiac)});
  if (!r->nastepny()) throw BladWykonania("Nie ma punktu przywracania „" + opis + "”.");
  for (int i = 0; i < 3; ++i) {
    // The fallback -1 can never equal a COUNT(*), so an unreadable count in the header makes the
    // point incomplete rather than empty.
    const long long w = r->kolumna(i).liczbaLub(Liczba(-1)).mantysa();
    const long long n = liczba("SELECT COUNT(*) FROM " + tabelaPunktu(kTabele[i]) + " WHERE ROK=?1 AND PUNKT=?2", {Wartosc(rok), Wartosc(miesiac)});
    if (w != n) throw BladWykonania("Punkt przywracania „" + opis + "” jest niepełny (tabela " + std::string(kTabele[i]) + ").");
  }
}

// Must follow any change to a point's rows: with the old counts left in the header, sprawdzSQL
// would refuse the point at the reversal.
void policzNaglowek(int rok, int miesiac) {
  std::string q = std::string("UPDATE ") + kNaglowek + " SET ";
  for (int i = 0; i < 3; ++i)
    q += std::string(i ? ", " : "") + "L_" + kTabele[i] + "=(SELECT COUNT(*) FROM " + tabelaPunktu(kTabele[i]) + " WHERE ROK=?1 AND PUNKT=?2)";
  db().wykonaj(q + " WHERE ROK=?1 AND MIESIAC=?2", {Wartosc(rok), Wartosc(miesiac)});
}

// The condition is written for the header, where the month is MIESIAC; in the copies that column
// is PUNKT. "ROK=?1 AND MIESIAC>=?2" thus becomes "ROK=?1 AND PUNKT>=?2", with the same
// parameters.
void usunPunktySQL(const std::string& warunek, const std::vector<Wartosc>& p) {
  if (!saTabeleSQL()) return;
  db().wykonaj(std::string("DELETE FROM ") + kNaglowek + " WHERE " + warunek, p);
  for (const char* t : kTabele) db().wykonaj("DELETE FROM " + tabelaPunktu(t) + " WHERE " + StrTran(warunek, "MIESIAC", "PUNKT"), p);
}
}  // namespace

// ---------------------------------------------------------------- listing

std::string nazwaFolderu(int miesiac) {
  sprawdzMiesiac(miesiac);
  char b[8];
  // The month is padded to two digits, so March gives "QX-03". The range check above keeps the
  // name within the buffer.
  std::snprintf(b, sizeof b, "QX-%02d", miesiac);
  return b;
}

std::vector<int> miesiace(int rok) {
  std::vector<int> w;
  if (sql()) {
    if (!saTabeleSQL()) return w;
    auto r = db().zapytanie(std::string("SELECT DISTINCT MIESIAC FROM ") + kNaglowek + " WHERE ROK=?1 ORDER BY MIESIAC", {Wartosc(rok)});
    while (r->nastepny()) w.push_back(r->kolumna(0).calkowitaLub(0));
    return w;
  }
  // Only the exact folder names count, so a ".nowy" or ".stary" folder left beside a point is not
  // listed as one.
  for (int m = 1; m <= 12; ++m)
    if (fs::is_directory(folderPunktu(rok, m))) w.push_back(m);
  return w;
}

bool istnieje(int rok, int miesiac) {
  auto m = miesiace(rok);
  return std::find(m.begin(), m.end(), miesiac) != m.end();
}

std::vector<int> lataPozniejsze(int rok) {
  std::vector<int> w;
  for (int r : DaneRoczne::DostepneLata()) {
    if (r <= rok) continue;
    // A later year counts when it has a restore point or at least one row in any of the three
    // tables; the tables are queried only if no point was found, and the search stops at the first
    // hit.
    bool cos = !miesiace(r).empty();
    for (const char* t : kTabele) {
      if (cos) break;
      KontekstZbioru k;
      cos = XQL(std::string("FROM ") + t + " WHERE ROK={1}", Wartosc(r));
      XQLCLOSE();
    }
    if (cos) w.push_back(r);
  }
  return w;
}

// ---------------------------------------------------------------- folders set aside

struct ZmianaFolderow::Stan {
  // Each folder: made aside as `nowy`, put in place of `cel` (whose old
  // content waits as `stary`).
  struct Folder {
    fs::path cel, nowy, stary;
    bool wstawiony = false, mialStary = false;
  };
  std::vector<Folder> foldery;
  bool zakonczona = false;
};

ZmianaFolderow::ZmianaFolderow() : s_(std::make_unique<Stan>()) {}

// Runs the undo unless zakoncz was called. A folder never swapped in only loses its ".nowy" copy;
// a swapped one is removed and its ".stary" folder renamed back. The raw rename is used here
// because it returns a code, whereas zmienNazwe would throw out of a destructor.
ZmianaFolderow::~ZmianaFolderow() {
  if (s_->zakonczona) return;
  // Undone in reverse: each folder as it was.
  for (auto it = s_->foldery.rbegin(); it != s_->foldery.rend(); ++it) {
    if (it->wstawiony) {
      usunFolder(it->cel);
      if (it->mialStary) PlikiDBF().zmienNazwe(it->stary, it->cel);
    }
    usunFolder(it->nowy);
  }
}

void ZmianaFolderow::wstaw() {
  for (auto& f : s_->foldery) {
    // Recorded before anything moves, as the undo needs to know whether there is an old folder to
    // put back. If the rename to ".stary" fails, wstawiony is still false and the target is left
    // as it stands.
    f.mialStary = fs::exists(f.cel);
    if (f.mialStary) {
      usunFolder(f.stary);
      zmienNazwe(f.cel, f.stary);
    }
    // Marked before the rename: a failed one still puts the old folder back.
    f.wstawiony = true;
    zmienNazwe(f.nowy, f.cel);
  }
}

void ZmianaFolderow::zakoncz() {
  // From this point the destructor does nothing, and the removal of the old folders below leaves
  // no way back. Call it only when the rest of the work is certain.
  s_->zakonczona = true;
  for (auto& f : s_->foldery)
    if (f.mialStary) usunFolder(f.stary);
}

// ---------------------------------------------------------------- the run's point

NowyPunkt::NowyPunkt(int rok, int miesiac) {
  sprawdzMiesiac(miesiac);
  const std::string opis = opisPunktu(rok, miesiac);
  if (sql()) {
    // The tables must exist with all current columns before the copying below. An earlier point of
    // the same month is then replaced. No transaction is opened here, so the deletion and the new
    // rows are atomic only within one held by the caller.
    przygotujSQL();
    usunPunktySQL("ROK=?1 AND MIESIAC=?2", {Wartosc(rok), Wartosc(miesiac)});
    std::vector<Wartosc> p = {Wartosc(rok), Wartosc(miesiac)};
    std::string naglowek = std::string("INSERT INTO ") + kNaglowek + " (ROK, MIESIAC, L_AMORTYZ, L_DOKUMENT, L_SRODKI) VALUES (?1, ?2";
    for (const char* t : kTabele) {
      const DefinicjaTabeli& d = definicja(t);
      const std::string k = kolumny(d);
      db().wykonaj("INSERT INTO " + tabelaPunktu(t) + " (PUNKT, " + k + ") SELECT ?2, " + k + " FROM " + t + " WHERE ROK=?1", p);
      // Counts the live table, not the copy. That gives sprawdzSQL something independent to
      // compare the copied rows with.
      naglowek += ", (SELECT COUNT(*) FROM " + std::string(t) + " WHERE ROK=?1)";
    }
    db().wykonaj(naglowek + ")", p);
    sprawdzSQL(rok, miesiac);
    return;
  }
  const fs::path cel = folderPunktu(rok, miesiac);
  Stan::Folder f{cel, cel.string() + ".nowy", cel.string() + ".stary"};
  // Registered before the copying starts, so a copy that fails halfway is removed by the undo. Any
  // existing point of the month stays in place until wstaw.
  s_->foldery.push_back(f);
  kopiujTabele(folderRoku(rok), f.nowy, opis);
}

// ---------------------------------------------------------------- a liquidation's corrections

namespace {
// Fields of the asset's card in a point (SQL).
void zapiszKarteSQL(int rok, int miesiac, const std::string& nr, const ZmianaPunktow::Pola& pola) {
  const DefinicjaTabeli& d = definicja("SRODKI");
  // The first three parameters serve the WHERE clause, so the fields are numbered from ?4: two
  // fields become ?4 and ?5.
  std::vector<Wartosc> p = {Wartosc(rok), Wartosc(miesiac), Wartosc(RTrim(nr))};
  std::string q = "UPDATE " + tabelaPunktu("SRODKI") + " SET ";
  for (size_t i = 0; i < pola.size(); ++i) {
    const PoleTabeli& pole = d.pole(pola[i].first);
    q += (i ? ", " : "") + KolumnaSQL(pole.nazwa) + "=?" + std::to_string(p.size() + 1);
    p.push_back(DoSQL(pole, DopasujDoPola(d, pole, pola[i].second)));
  }
  db().wykonaj(q + " WHERE ROK=?1 AND PUNKT=?2 AND NR_INWEN=?3", p);
}

// A stored value and the one sought: dates as dates, the rest as trimmed texts.
bool rowne(const Wartosc& a, const Wartosc& b) {
  // One date is enough to compare both sides as dates. Otherwise NIL equals a blank text, and
  // padding to the field's width makes no difference.
  if (a.jestData() || b.jestData()) return a.dataLub() == b.dataLub();
  auto t = [](const Wartosc& w) { return AllTrim(w.jestTekst() ? w.tekst() : w.nil() ? std::string() : StrTrim(w)); };
  return t(a) == t(b);
}
}  // namespace

void ZmianaPunktow::usun(int rok, int miesiac, const std::string& tabela, const std::string& nr, int poMiesiacu) {
  // Only queued, like the other steps; wykonaj carries them out in the order of the calls. With
  // poMiesiacu 0 all the asset's rows go; with 14, a row whose MSC_AMO is 14 stays and one with 15
  // is deleted.
  kroki_.push_back({'U', rok, miesiac, tabela, nr, poMiesiacu, {}});
}
void ZmianaPunktow::zapiszKarte(int rok, int miesiac, const std::string& nr, Pola pola) {
  kroki_.push_back({'K', rok, miesiac, "SRODKI", nr, 0, std::move(pola)});
}
void ZmianaPunktow::dopiszDokument(int rok, int miesiac, Pola pola) { kroki_.push_back({'D', rok, miesiac, "DOKUMENT", "", 0, std::move(pola)}); }
void ZmianaPunktow::usunDokument(int rok, int miesiac, const std::string& nr, Pola dokument, Pola karta) {
  // The card's fields travel with the document's and are written only in points where that
  // document is found.
  kroki_.push_back({'X', rok, miesiac, "DOKUMENT", nr, 0, std::move(dokument), std::move(karta)});
}

void ZmianaPunktow::wykonaj() {
  if (sql()) {
    if (!saTabeleSQL()) return;
    std::set<std::pair<int, int>> zmienione;
    // Steps for a month without a point are skipped. The points actually touched are collected, so
    // the counts are refreshed once each at the end.
    for (const Krok& k : kroki_) {
      if (!istnieje(k.rok, k.miesiac)) continue;
      const DefinicjaTabeli& d = definicja(k.tabela);
      const std::string n = tabelaPunktu(k.tabela);
      std::vector<Wartosc> p = {Wartosc(k.rok), Wartosc(k.miesiac), Wartosc(RTrim(k.nr))};
      switch (k.rodzaj) {
        case 'U':
          p.push_back(Wartosc(k.poMiesiacu));
          // ?4 is present only when a month limit is given, so the last parameter is dropped
          // together with the condition that uses it.
          db().wykonaj("DELETE FROM " + n + " WHERE ROK=?1 AND PUNKT=?2 AND NR_INWEN=?3" + (k.poMiesiacu > 0 ? " AND MSC_AMO>?4" : ""),
                       k.poMiesiacu > 0 ? p : std::vector<Wartosc>(p.begin(), p.end() - 1));
          break;
        case 'K': zapiszKarteSQL(k.rok, k.miesiac, k.nr, k.pola); break;
        case 'X': {
          // The inventory number alone would match all the asset's documents, so each given field
          // narrows the condition, with parameters from ?4 on.
          std::string w = " WHERE ROK=?1 AND PUNKT=?2 AND NR_INWEN=?3";
          for (const auto& [nazwa, v] : k.pola) {
            const PoleTabeli& pole = d.pole(nazwa);
            w += " AND " + KolumnaSQL(pole.nazwa) + "=?" + std::to_string(p.size() + 1);
            p.push_back(DoSQL(pole, DopasujDoPola(d, pole, v)));
          }
          // A point made before the document was written knows nothing of it.
          if (liczba("SELECT COUNT(*) FROM " + n + w, p) == 0) continue;
          db().wykonaj("DELETE FROM " + n + w, p);
          if (!k.karta.empty()) zapiszKarteSQL(k.rok, k.miesiac, k.nr, k.karta);
          break;
        }
        default: {
          // Year and point come from the step itself, so a ROK among the fields is skipped; naming
          // the column twice would make the INSERT invalid. The first remaining field gets ?3.
          std::string kol = "PUNKT, ROK", znaki = "?2, ?1";
          std::vector<Wartosc> w = {Wartosc(k.rok), Wartosc(k.miesiac)};
          for (const auto& [nazwa, v] : k.pola) {
            const PoleTabeli& pole = d.pole(nazwa);
            if (pole.nazwa == "ROK") continue;
            kol += ", " + KolumnaSQL(pole.nazwa);
            w.push_back(DoSQL(pole, DopasujDoPola(d, pole, v)));
            znaki += ", ?" + std::to_string(w.size());
          }
          db().wykonaj("INSERT INTO " + n + " (" + kol + ") VALUES (" + znaki + ")", w);
        }
      }
      zmienione.insert({k.rok, k.miesiac});
    }
    for (auto [r, m] : zmienione) policzNaglowek(r, m);
    return;
  }
  // DBF: each point concerned is corrected in a copy made aside.
  std::map<std::pair<int, int>, fs::path> kopie;
  for (const Krok& k : kroki_) {
    const fs::path cel = folderPunktu(k.rok, k.miesiac);
    if (!fs::is_directory(cel)) continue;
    // The first step for a point makes its copy and later steps reuse it, so each sees the changes
    // of those before. The point itself changes only when wstaw is called after this method.
    auto [it, nowa] = kopie.try_emplace({k.rok, k.miesiac}, fs::path(cel.string() + ".nowy"));
    if (nowa) {
      s_->foldery.push_back({cel, it->second, cel.string() + ".stary"});
      const auto spis = czytajSpis(cel);
      kopiujTabele(cel, it->second, opisPunktu(k.rok, k.miesiac), &spis);
    }
    const fs::path folder = it->second;
    auto plikW = [&folder](const std::string& tabela) {
      fs::path plik;
      for (const auto& n : plikiTabel(folder))
        if (plikTabeli(n, tabela) && RownyBezWielkosci(fs::path(n).extension().string(), ".dbf")) plik = folder / n;
      return plik;
    };
    const fs::path plik = plikW(k.tabela);
    if (plik.empty()) continue;
    auto f = PlikDBF::otworz(plik);
    const int iNr = f->indeksPola("NR_INWEN"), iMsc = f->indeksPola("MSC_AMO");
    std::vector<uint32_t> rekordy;
    // Matching record numbers are gathered first and changed after the scan. An asterisk in the
    // first byte marks a deleted record; a missing MSC_AMO or document field keeps the row out of
    // the selection, so in doubt nothing is deleted.
    if (k.rodzaj != 'D')
      f->przegladaj(1, [&](uint32_t nr, std::string_view r) {
        if (r[0] == '*' || iNr < 0 || AllTrim(f->pole(iNr, r).tekstLub("")) != AllTrim(k.nr)) return true;
        if (k.rodzaj == 'U' && k.poMiesiacu > 0 && (iMsc < 0 || f->pole(iMsc, r).calkowitaLub(0) <= k.poMiesiacu)) return true;
        if (k.rodzaj == 'X')
          for (const auto& [nazwa, v] : k.pola)
            if (int i = f->indeksPola(nazwa); i < 0 || !rowne(f->pole(i, r), v)) return true;
        rekordy.push_back(nr);
        return true;
      });
    // The asset's card rows of a point's table get these fields.
    auto zapiszKarte = [&k](PlikDBF& karty, const Pola& pola) {
      const int i = karty.indeksPola("NR_INWEN");
      std::vector<uint32_t> r;
      karty.przegladaj(1, [&](uint32_t nr, std::string_view b) {
        if (b[0] != '*' && i >= 0 && AllTrim(karty.pole(i, b).tekstLub("")) == AllTrim(k.nr)) r.push_back(nr);
        return true;
      });
      for (uint32_t nr : r) {
        // The whole record is read and written back, so fields not named in the step keep their
        // values; names the table does not have are passed over.
        std::vector<Wartosc> w = karty.czytaj(nr);
        for (const auto& [nazwa, v] : pola)
          if (int j = karty.indeksPola(nazwa); j >= 0) w[size_t(j)] = v;
        karty.zapisz(nr, w);
      }
    };
    if (k.rodzaj == 'U') {
      for (uint32_t nr : rekordy) f->oznaczUsuniety(nr, true);
    } else if (k.rodzaj == 'X') {
      for (uint32_t nr : rekordy) f->oznaczUsuniety(nr, true);
      // As on SQL, a point in which the document was not found keeps its card unchanged.
      if (!rekordy.empty() && !k.karta.empty()) {
        const fs::path pk = plikW("SRODKI");
        if (!pk.empty()) {
          auto karty = PlikDBF::otworz(pk);
          zapiszKarte(*karty, k.karta);
          karty->synchronizuj();
        }
      }
    } else if (k.rodzaj == 'K') {
      zapiszKarte(*f, k.pola);
    } else {
      // Fields not given stay NIL. An ID among them is not copied; the position of that column is
      // passed to dopisz instead.
      std::vector<Wartosc> w(f->pola().size());
      for (const auto& [nazwa, v] : k.pola)
        if (int i = f->indeksPola(nazwa); i >= 0 && !RownyBezWielkosci(nazwa, "ID")) w[size_t(i)] = v;
      f->dopisz(w, f->indeksPola("ID"));
    }
    f->synchronizuj();
  }
  // The lists of sizes follow the corrected files.
  for (const auto& [klucz, folder] : kopie) {
    // An appended record changes the file's size, and przywroc would refuse the point if the list
    // still held the old one.
    std::ofstream s(folder / kSpis, std::ios::trunc);
    for (const auto& n : plikiTabel(folder)) s << n << " " << fs::file_size(folder / n) << "\n";
    s.flush();
    if (!s) throw BladWykonania("Nie można zapisać spisu punktu przywracania w folderze " + folder.string() + ".");
  }
}

// ---------------------------------------------------------------- reversal

void przywroc(int rok, int miesiac) {
  // Puts the year back to the point's state, empties the three tables of later years and removes
  // the points this makes void: for March, those of months 3 to 12 and all of the later years,
  // while January and February stay.
  sprawdzMiesiac(miesiac);
  const std::string opis = opisPunktu(rok, miesiac);
  std::vector<int> pozniejsze;
  for (int r : DaneRoczne::DostepneLata())
    if (r > rok) pozniejsze.push_back(r);
  // Whatever happens, the next use of a table reads it afresh.
  struct Zamknij {
    ~Zamknij() {
      // An exception leaving a destructor would end the program, so a failure to release the
      // section is swallowed and the tables are still closed.
      try {
        SekcjaSieciowa::opusc(kSekcja);
      } catch (...) {
      }
      ZamknijWszystkieDane();
    }
  } zamknij;

  if (sql()) {
    TransakcjaDanych t;
    if (!saTabeleSQL()) throw BladWykonania("Nie ma punktu przywracania „" + opis + "”.");
    // Checked before the first DELETE: an incomplete point is refused while the live rows are
    // still there.
    sprawdzSQL(rok, miesiac);
    std::vector<Wartosc> p = {Wartosc(rok), Wartosc(miesiac)};
    for (const char* tab : kTabele) {
      const std::string k = kolumny(definicja(tab));
      db().wykonaj(std::string("DELETE FROM ") + tab + " WHERE ROK=?1", {Wartosc(rok)});
      db().wykonaj(std::string("INSERT INTO ") + tab + " (" + k + ") SELECT " + k + " FROM " + tabelaPunktu(tab) + " WHERE ROK=?1 AND PUNKT=?2", p);
    }
    // The condition includes the point just restored, so this must come after the INSERTs that
    // read from it.
    usunPunktySQL("ROK=?1 AND MIESIAC>=?2", p);
    for (const char* tab : kTabele) db().wykonaj(std::string("DELETE FROM ") + tab + " WHERE ROK>?1", {Wartosc(rok)});
    usunPunktySQL("ROK>?1", {Wartosc(rok)});
    t.zatwierdz();
    return;
  }

  const fs::path rokF = folderRoku(rok), punkt = folderPunktu(rok, miesiac);
  if (!fs::is_directory(punkt)) throw BladWykonania("Nie odnaleziono katalogu " + punkt.string());
  const auto spis = czytajSpis(punkt);
  // No record counts are kept in the folder, hence the empty map: sizes from the list and readable
  // data files decide.
  sprawdzKopie(punkt, spis, {}, opis);
  // The point's copy is made beside the year's tables and checked before any
  // of them is touched.
  const fs::path nowe = rokF / "QX-przywracanie.nowe", stare = rokF / "QX-przywracanie.stare";
  std::vector<std::pair<fs::path, fs::path>> przeniesione;
  auto cofnijPrzeniesienia = [&] {
    // Goes backwards, so a restored file leaves its name before the original returns to it. A
    // failed rename gives only a code, so the remaining ones are still tried.
    for (auto it = przeniesione.rbegin(); it != przeniesione.rend(); ++it) PlikiDBF().zmienNazwe(it->second, it->first);
    przeniesione.clear();
  };
  try {
    kopiujTabele(punkt, nowe, opis, &spis);
    nowyFolder(stare);
    // The later years are emptied in a transaction; the year's files are
    // swapped just before it commits.
    TransakcjaDanych t;
    for (int r : pozniejsze)
      for (const char* tab : kTabele) {
        KontekstZbioru k;
        OTWORZZBIOR((folderRoku(r) / tab).string());
        for (DbGoTop(); !Eof(); DbSkip()) {
          // One record locked elsewhere stops the whole reversal; at this stage none of the year's
          // own files has been moved.
          if (!RECLOCK()) throw BladUzytkownika("Tabela " + std::string(tab) + " roku " + std::to_string(r) + " jest używana na innym stanowisku.");
          USUNREKORD();
        }
        ZamknijZbior();
      }
    // All the year's table files move out, including any the point does not list, so that no memo
    // file of the newer state stays beside the restored tables.
    for (const auto& n : plikiTabel(rokF)) {
      zmienNazwe(rokF / n, stare / n);
      przeniesione.push_back({rokF / n, stare / n});
    }
    // The files come from the checked copy, so the point's folder stays whole and the reversal can
    // be repeated if it fails from here on.
    for (const auto& [n, r] : spis) {
      zmienNazwe(nowe / n, rokF / n);
      przeniesione.push_back({nowe / n, rokF / n});
    }
    // The commit comes last: if it throws, the handler below renames the files back. The
    // transaction object lives inside the try block, so it is already destroyed when the handler
    // runs.
    t.zatwierdz();
  } catch (...) {
    cofnijPrzeniesienia();
    usunFolder(nowe);
    usunFolder(stare);
    throw;
  }
  // Past the commit nothing is undone any more, so only now may the year's previous files and the
  // used points be deleted.
  usunFolder(nowe);
  usunFolder(stare);
  for (int m = miesiac; m <= 12; ++m) usunFolder(folderPunktu(rok, m));
  for (int r : pozniejsze)
    for (int m = 1; m <= 12; ++m) usunFolder(folderPunktu(r, m));
}

}  // namespace PunktyPrzywracania

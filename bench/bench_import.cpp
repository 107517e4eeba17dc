// Import against the same rows written directly through sqlite3.
// Staging: an EDI++ file of sales and purchases (rates 23, 8 and exempt,
// partners on file, some NIPs with hyphens) read by the import into IMPORT,
// each document completed (partner, account, dates, rate slots) and stored
// in its own transaction; the direct side inserts the very rows staged, one
// transaction each. Entering: staged documents entered and posted through
// the hidden entry editor; the direct side inserts the very entries posted
// into the journal and deletes their staged rows, one transaction each.
// The heap the staging holds, and the peak of the process, at half and at the
// whole number of documents: flat when the import holds one document at a time.
// Usage: bench_import [documents staged, default 50000] [documents entered, default 5000]
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <string>
#include <vector>

#include "DokumentyEdi.h"
#include "Pomiary.h"
#include "ksiegi/import/PlanImportowania.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/vuvaroza/NIP.h"

namespace fs = std::filesystem;

using namespace pomiary;

namespace {
using edi::kRok;
using edi::Cisza;
using edi::plikEpp;

// The company: a VAT payer keeping the book, its partners and two accounts.
void firma(const fs::path& k) {
  UtworzDaneFirmy(k, RodzajDanych::SQL, kRok);
  Host().ustawKatalogKorzenia(k);
  Host().ustawOkres(kRok, 3);
  {
    KontekstZbioru kz;
    OTWORZZBIOR("FIRMA");
    RECAPPEND();
    FieldPut("ROK", kRok);
    FieldPut("NAZWA", "Firma");
    FieldPut("NIP", "1234563218");
    FieldPut("VAT", true);
    FieldPut("PKPIR", true);
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  OtworzObiektyFirmy();
  edi::przygotujDoImportu();
}

long ile(sqlite3* db, const std::string& z) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, z.c_str(), -1, &st, nullptr);
  long n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
  sqlite3_finalize(st);
  return n;
}

// The rows of a table, every column, as the storage holds them.
struct Wiersze {
  std::vector<std::string> kolumny;
  std::vector<std::vector<sqlite3_value*>> w;
  ~Wiersze() {
    for (auto& r : w)
      for (auto* v : r) sqlite3_value_free(v);
  }
};
void czytaj(sqlite3* db, const std::string& z, Wiersze& o) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, z.c_str(), -1, &st, nullptr);
  for (int c = 0; c < sqlite3_column_count(st); ++c)
    if (std::string(sqlite3_column_name(st, c)) != "ID") o.kolumny.push_back(sqlite3_column_name(st, c));
  while (sqlite3_step(st) == SQLITE_ROW) {
    std::vector<sqlite3_value*> r;
    for (int c = 0; c < sqlite3_column_count(st); ++c)
      if (std::string(sqlite3_column_name(st, c)) != "ID") r.push_back(sqlite3_value_dup(sqlite3_column_value(st, c)));
    o.w.push_back(std::move(r));
  }
  sqlite3_finalize(st);
}

// The rows inserted into a table of the same columns, one transaction each,
// and (for the entering) the staged row of each deleted in it.
void wstaw(sqlite3* db, const std::string& tabela, const Wiersze& o, const std::string& usunZ = "") {
  std::string kol, par;
  for (size_t c = 0; c < o.kolumny.size(); ++c) {
    kol += (c ? ", " : "") + ("[" + o.kolumny[c] + "]");
    par += c ? ", ?" : "?";
  }
  sqlite3_stmt *st = nullptr, *usun = nullptr;
  sqlite3_prepare_v2(db, ("INSERT INTO " + tabela + " (" + kol + ") VALUES (" + par + ")").c_str(), -1, &st, nullptr);
  if (!usunZ.empty()) sqlite3_prepare_v2(db, ("DELETE FROM " + usunZ + " WHERE ID = (SELECT MIN(ID) FROM " + usunZ + ")").c_str(), -1, &usun, nullptr);
  for (const auto& r : o.w) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (size_t c = 0; c < r.size(); ++c) sqlite3_bind_value(st, static_cast<int>(c + 1), r[c]);
    sqlite3_step(st);
    sqlite3_reset(st);
    if (usun) {
      sqlite3_step(usun);
      sqlite3_reset(usun);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(st);
  if (usun) sqlite3_finalize(usun);
}

// Renames the first mention of `nazwa` from `od` on, quoted or bare.
void zamienNazwe(std::string& sql, size_t od, const std::string& nazwa, const std::string& na) {
  for (const std::string& q : {"\"" + nazwa + "\"", "[" + nazwa + "]", nazwa})
    if (const auto i = sql.find(q, od); i != std::string::npos) {
      sql.replace(i, q.size(), na);
      return;
    }
}

// A twin of a company table with the same definition and indexes, so that the
// direct rows pay what the table's own keys cost; `zWierszami` copies its rows.
void blizniak(sqlite3* db, const std::string& tabela, const std::string& blizniak, bool zWierszami) {
  std::vector<std::string> ddl;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_master WHERE tbl_name = ?1 AND sql IS NOT NULL ORDER BY type = 'index'", -1, &st,
                     nullptr);
  sqlite3_bind_text(st, 1, tabela.c_str(), -1, SQLITE_TRANSIENT);
  auto kolumna = [&st](int i) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i))); };
  while (sqlite3_step(st) == SQLITE_ROW) {
    std::string sql = kolumna(2);
    if (kolumna(0) == "index") {
      zamienNazwe(sql, 0, kolumna(1), kolumna(1) + "_B");
      if (const auto on = sql.find(" ON "); on != std::string::npos) zamienNazwe(sql, on, tabela, blizniak);
    } else {
      zamienNazwe(sql, 0, tabela, blizniak);
    }
    ddl.push_back(sql);
  }
  sqlite3_finalize(st);
  for (const auto& sql : ddl) sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  if (zWierszami) sqlite3_exec(db, ("INSERT INTO " + blizniak + " SELECT * FROM " + tabela).c_str(), nullptr, nullptr, nullptr);
}

long szczytPamieci() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return r.ru_maxrss;  // KiB
}

// Stages the file; the heap held after it and the process's peak before and after.
struct Przemiar {
  long dokumentow = 0;
  double ms = 0;
  size_t sterta = 0;
  long szczytPrzed = 0, szczytPo = 0;
};
Przemiar staging(const fs::path& plik) {
  Przemiar p;
  auto okno = std::make_unique<PlanImportowania>();
  okno->otworzTabele();
  malloc_trim(0);
  const size_t przed = zajetaPamiec();
  p.szczytPrzed = szczytPamieci();
  p.ms = mierzProcesor([&] { p.dokumentow = okno->importujEpp(plik.string()); });
  p.szczytPo = szczytPamieci();
  malloc_trim(0);
  const size_t po = zajetaPamiec();
  p.sterta = po > przed ? po - przed : 0;
  return p;
}
}  // namespace

int main(int argc, char** argv) {
  const long n = argc > 1 ? std::atol(argv[1]) : 50000;
  const long m = argc > 2 ? std::atol(argv[2]) : 5000;
  auto folder = nowyFolder("ks-import");
  if (!folder) return 1;
  Cisza cisza;
  UstawDialogi(&cisza);
  Host().ustawKatalogProgramu(*folder);  // its options beside its companies
  std::printf("Import EDI++: %ld dokumentów do listy, %ld wprowadzonych i zaksięgowanych, mediany czasu procesora\n", n, m);

  // ---- staging, half the file and then the whole of it (the memory's flatness)
  const fs::path ks = *folder / "lista";
  firma(ks);
  const fs::path polowa = plikEpp(ks, 0, n / 2), calosc = plikEpp(ks, n, n);
  std::printf("  plik: %.1f MB\n", static_cast<double>(fs::file_size(calosc)) / 1048576.0);
  const Przemiar a = staging(polowa);
  const Przemiar b = staging(calosc);
  sqlite3* db = otworzBaze(ks);
  if (a.dokumentow != n / 2 || b.dokumentow != n || cisza.pytan || cisza.komunikatow)
    std::printf("  UWAGA: na liście %ld i %ld dokumentów, pytań %ld, komunikatów %ld: %s\n", a.dokumentow, b.dokumentow, cisza.pytan,
                cisza.komunikatow, cisza.ostatni.c_str());
  if (ile(db, "SELECT COUNT(*) FROM IMPORT WHERE TRIM(NAZWA_SKR) LIKE 'KONTRAHENT %' AND TRIM(KONTO) <> ''") != n + n / 2)
    std::printf("  UWAGA: nie każdy dokument ma kontrahenta z kartoteki i konto\n");
  // The very rows staged, written directly into a table of the same definition and keys.
  Wiersze w;
  czytaj(db, "SELECT * FROM IMPORT WHERE ID > (SELECT MAX(ID) FROM IMPORT) - " + std::to_string(n) + " ORDER BY ID", w);
  blizniak(db, "IMPORT", "IMPORT_B", false);
  sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
  const double bezposrednio = mierzProcesor([&] { wstaw(db, "IMPORT_B", w); });
  std::printf("  lista dokumentów: import %9.1f ms (%.0f dok/s), sqlite3 tych samych wierszy %8.1f ms, %5.1f× (cel ≤ 3×)\n", b.ms,
              b.ms > 0 ? 1000.0 * static_cast<double>(n) / b.ms : 0.0, bezposrednio, bezposrednio > 0 ? b.ms / bezposrednio : 0.0);
  // The cost of a document staged into an empty list and into one already
  // holding half as many again: flat when no step reads the whole list.
  const double naDokA = a.dokumentow ? a.ms / static_cast<double>(a.dokumentow) : 0.0, naDokB = b.dokumentow ? b.ms / static_cast<double>(b.dokumentow) : 0.0;
  std::printf("  koszt dokumentu: %ld do pustej listy %.3f ms, %ld do listy z %ld %.3f ms, %+.0f%% (cel: płaski, ±20%%)\n", a.dokumentow, naDokA,
              b.dokumentow, a.dokumentow, naDokB, naDokA > 0 ? 100.0 * (naDokB / naDokA - 1.0) : 0.0);
  std::printf("  pamięć: po %ld dok. sterta %.1f MB, szczyt procesu +%.1f MB; po %ld dok. sterta %.1f MB, szczyt +%.1f MB (cel: płaska)\n",
              n / 2, static_cast<double>(a.sterta) / 1048576.0, static_cast<double>(a.szczytPo - a.szczytPrzed) / 1024.0, n,
              static_cast<double>(b.sterta) / 1048576.0, static_cast<double>(b.szczytPo - b.szczytPrzed) / 1024.0);
  sqlite3_close(db);
  ZamknijWszystkieDane();

  // ---- entering: m staged documents entered and posted by the hidden editor
  const fs::path kw = *folder / "wprowadzanie";
  firma(kw);
  {
    auto okno = std::make_unique<PlanImportowania>();
    okno->otworzTabele();
    okno->importujEpp(plikEpp(kw, 0, m).string());
  }
  ZamknijWszystkieDane();
  db = otworzBaze(kw);
  blizniak(db, "IMPORT", "IMPORT_B", true);
  blizniak(db, "DZIENNIK", "DZIENNIK_B", false);
  sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
  Host().ustawKatalogKorzenia(kw);
  Host().ustawOkres(kRok, 3);
  OtworzObiektyFirmy();
  if (getenv("KS_DIAG")) {
    Diagnostyka::wlacz(true);
    Diagnostyka::ustawUjscie([](const std::string& l) { std::fprintf(stderr, "%s\n", l.c_str()); });
  }
  auto plan = std::dynamic_pointer_cast<PlanImportowania>(KlasaONazwie("PlanImportowania").nowy());
  const double wprowadzanie = mierzProcesor([&] { plan->wprowadzWszystkie(); });
  if (auto okno = plan->oknoWstrzymania()) std::printf("  UWAGA: wprowadzanie czeka na okno \"%s\"\n", okno->title().c_str());
  plan->destroy();
  plan.reset();
  ZamknijWszystkieDane();
  if (ile(db, "SELECT COUNT(*) FROM DZIENNIK") != m || ile(db, "SELECT COUNT(*) FROM IMPORT") != 0 || cisza.pytan || cisza.komunikatow)
    std::printf("  UWAGA: zaksięgowano %ld z %ld, na liście zostało %ld, pytań %ld, komunikatów %ld: %s\n", ile(db, "SELECT COUNT(*) FROM DZIENNIK"),
                m, ile(db, "SELECT COUNT(*) FROM IMPORT"), cisza.pytan, cisza.komunikatow, cisza.ostatni.c_str());
  // The very entries posted, inserted into the journal's twin, each with its staged row deleted.
  Wiersze d;
  czytaj(db, "SELECT * FROM DZIENNIK ORDER BY ID", d);
  sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
  const double bezposrednioW = mierzProcesor([&] { wstaw(db, "DZIENNIK_B", d, "IMPORT_B"); });
  std::printf("  wprowadzanie z księgowaniem: import %9.1f ms (%.0f dok/s), sqlite3 tych samych wpisów %8.1f ms, %5.1f× (cel ≤ 5×)\n",
              wprowadzanie, wprowadzanie > 0 ? 1000.0 * static_cast<double>(m) / wprowadzanie : 0.0, bezposrednioW,
              bezposrednioW > 0 ? wprowadzanie / bezposrednioW : 0.0);
  sqlite3_close(db);
  UstawDialogi(nullptr);
  std::error_code ec;
  fs::remove_all(*folder, ec);
  return 0;
}

// The lump-sum revenue register of a year against a direct sqlite3 walk over
// the same journal rows (the years the register looks at, in its order,
// the amounts summed per rate code). The register does all of its work:
// the enumerator over three years, the rate split per document, the copy
// into the work table, the rental check and the merge.
// Usage: bench_ryczalt [entries in the year, default 100000] [pairs, default 5]
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Pomiary.h"
#include "ksiegi/registers/EwidencjaPrzychodow.h"
#include "platform/Funkcje.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/vuvaroza/StawkiRyczaltu.h"

namespace fs = std::filesystem;

using namespace pomiary;

namespace {
constexpr int kRok = 2024;
// Codes of 17, 15, 12.5, 8.5, 5.5, 3 and 2 % (the rate times ten).
const int kKody[] = {170, 150, 125, 85, 55, 30, 20};



sqlite3* otworzBaze(const fs::path& k) {
  sqlite3* db = nullptr;
  sqlite3_open_v2((k / "firma.db").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  sqlite3_busy_timeout(db, 5000);
  return db;
}

void wypelnij(const fs::path& k, long n) {
  sqlite3* db = otworzBaze(k);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO DZIENNIK (ROK, UID, KSIEGA, NUMER_DOK, NAZWA_SKR, DATA, DZIEN, MIES_KS, BRUTTO, ROK_KS, KONTO, OPIS) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)",
                     -1, &st, nullptr);
  long per = std::max(1L, n / 12);
  for (long i = 0; i < n; ++i) {
    int m = static_cast<int>(std::min(11L, i / per)) + 1, d = static_cast<int>(i % 28) + 1;
    char data[32];
    std::snprintf(data, sizeof data, "%04d%02d%02d", kRok, m, d);
    std::string uid = "DOK-" + std::to_string(i), numer = "FV " + std::to_string(i + 1) + "/" + std::to_string(m);
    std::string kontr = "KONTRAHENT " + std::to_string((i * 7919) % 800);
    sqlite3_bind_int(st, 1, kRok);
    sqlite3_bind_text(st, 2, uid.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 3, kKody[i % 7]);
    sqlite3_bind_text(st, 4, numer.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 5, kontr.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 6, data, -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 7, d);
    sqlite3_bind_int(st, 8, m);
    sqlite3_bind_int64(st, 9, (i * 104729) % 5000000 + 100);
    sqlite3_bind_int(st, 10, kRok);
    sqlite3_bind_text(st, 11, "700", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 12, "Sprzedaż usług", -1, SQLITE_STATIC);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

using Sumy = std::map<int, int64_t>;

// On a connection opened before the walk, as the register's own is: the
// walk is timed, not the opening of the database and the reading of its schema.
Sumy bezposrednio(sqlite3* db) {
  Sumy s;
  sqlite3_stmt* st = nullptr;
  // Of each entry, every field the register reads of every entry: those it
  // copies, and those its walk reads besides: the bad-debt mark, the booking
  // year of the revenue date, and the rate columns of the book value.
  static const std::string q = [] {
    std::vector<std::string> pola = EwidencjaPrzychodow::polaEwidencji();
    pola.insert(pola.end(), {"ZLY_DLUG", "ROK_KS"});
    for (int k = 7; k <= 16; ++k) pola.push_back("K_" + std::to_string(k));
    return "SELECT KSIEGA, BRUTTO" + pomiary::kolumnySQL(pola) + " FROM DZIENNIK WHERE ROK BETWEEN ?1 AND ?2 ORDER BY ROK, MIES_KS, DZIEN, ID";
  }();
  sqlite3_prepare_v2(db, q.c_str(), -1, &st, nullptr);
  sqlite3_bind_int(st, 1, kRok - 1);
  sqlite3_bind_int(st, 2, kRok + 1);
  while (sqlite3_step(st) == SQLITE_ROW) {
    int kod = sqlite3_column_int(st, 0);
    if (kod <= 0 || kod == 5) continue;
    s[kod] += sqlite3_column_int64(st, 1);
    for (int c = 2; c < sqlite3_column_count(st); ++c)
      if (sqlite3_column_type(st, c) == SQLITE_TEXT) (void)sqlite3_column_bytes(st, c);
      else (void)sqlite3_column_int64(st, c);
  }
  sqlite3_finalize(st);
  return s;
}

Sumy rejestr() {
  Sumy s;
  const auto& stawki = StawkiRyczaltu::PobierzStawki();
  int obszar = EwidencjaPrzychodow::otworz(Data(kRok, 1, 1), Data(kRok, 12, 31), std::nullopt, false, std::nullopt, 0, true);
  // The rate columns by their positions, as a reader of the register finds them once.
  std::vector<std::string> nazwy;
  for (size_t p = 1; p <= stawki.size(); ++p) nazwy.push_back("K_" + std::to_string(6 + p) + "_WSP");
  PolaRekordu kolumny(std::move(nazwy));
  for (DbGoTop(); !Eof(); DbSkip())
    for (size_t p = 1; p <= stawki.size(); ++p) {
      Liczba v = kolumny.liczba(p - 1);
      if (!v.zero()) s[StawkiRyczaltu::kodStawki(stawki[p - 1])] += v.zeSkala(2).mantysa();
    }
  ZamknijZbior(obszar);
  return s;
}
}  // namespace

int main(int argc, char** argv) {
  long n = argc > 1 ? std::atol(argv[1]) : 100000;
  int pary = argc > 2 ? std::atoi(argv[2]) : 5;
  auto folder = pomiary::nowyFolder("ks-bench-ryczalt");
  if (!folder) return 1;
  fs::path kat = *folder;
  UtworzDaneFirmy(kat, RodzajDanych::SQL, kRok);
  ZamknijWszystkieDane();
  wypelnij(kat, n);
  Host().ustawKatalogProgramu(kat);
  Host().ustawKatalogKorzenia(kat);
  Host().ustawOkres(kRok, 1);
  {
    OTWORZZBIOR("FIRMA");
    RECAPPEND();
    FieldPut("ROK", kRok);
    FieldPut("RYCZALT", true);
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  OtworzObiektyFirmy();
  const int rdzen = jedenRdzen();
  sqlite3* db = nullptr;
  // Without a mutex on every column read, as the storage opens its own connection.
  sqlite3_open_v2((kat / "firma.db").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  std::vector<double> ta, tb;
  Sumy a, b;
  naprzemiennie(pary, ta, tb, [&] { a = rejestr(); }, [&] { b = bezposrednio(db); }, true);
  sqlite3_close(db);
  const double r = mediana(stosunkiPar(ta, tb));
  std::printf("Ewidencja przychodów roku %d, %ld wpisów, %d pary na rdzeniu %d (czas procesora, mediany): %.1f ms; sqlite3 bezpośrednio "
              "%.1f ms; %s  cel ≤ 3×%s\n",
              kRok, n, pary, rdzen, mediana(ta), mediana(tb), opisPar(ta, tb).c_str(), r > 3 ? "  UWAGA: więcej niż 3×" : "");
  if (a != b) std::printf("  UWAGA: różne sumy według stawek\n");
  ZamknijWszystkieDane();
  fs::remove_all(kat);
  return r > 3 || a != b ? 1 : 0;
}

// A year's VAT register against the tightest direct walk of the same rows
// through sqlite3. The year holds posted documents of every register kind
// (sales, purchases, some outside the registers), with the JPK_VAT marking on.
// The builder walks the three years around the range, decides each
// document's VAT period, copies the sales register's rows into EWIDVAT and
// marks them; the direct walk reads the same years' rows with one prepared
// statement, tests the same period and sums what the register holds.
// Usage: bench_rejestr_vat [entries in the year, default 100000] [pairs, default 3]
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Pomiary.h"
#include "ksiegi/registers/EwidencjaVat.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"

namespace fs = std::filesystem;

using namespace pomiary;

namespace {
constexpr int kRok = 2024;


void wypelnij(const fs::path& k, long n) {
  sqlite3* db = nullptr;
  sqlite3_open((k / "firma.db").c_str(), &db);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO DZIENNIK (ROK, UID, NAZWA_SKR, NUMER_DOK, DATA, DZIEN, MIES_KS, DATA_OTRZ, MIES_VAT, ROK_VAT, REJESTR, "
                     "TYP_FAKT, BRUTTO, NETTO22, VAT22, NETTO07, VAT07, NIP_KOD, NIP, KSIEGA) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?5, ?7, ?1, ?8, ?9, ?10, ?11, ?12, ?13, ?14, 'PL', ?15, 10)",
                     -1, &st, nullptr);
  for (long i = 0; i < n; ++i) {
    int mies = static_cast<int>(i * 12 / n) + 1, dzien = static_cast<int>(i % 28) + 1;
    char data[32];
    std::snprintf(data, sizeof data, "%04d%02d%02d", kRok, mies, dzien);
    // Half sales, 40 % purchases, a tenth outside the registers; every seventh sale to the EU.
    int rejestr = i % 10 < 5 ? 1 : i % 10 < 9 ? 5 : 0;
    int typ = rejestr == 1 && i % 7 == 0 ? 2 : 0;
    int64_t netto = 1000 + (i * 7919) % 900000, vat = (netto * 23 + 50) / 100;
    int64_t n7 = i % 5 == 0 ? netto / 3 : 0, v7 = (n7 * 8 + 50) / 100;
    std::string uid = "DOK-" + std::to_string(i), numer = "FV " + std::to_string(i + 1) + "/" + std::to_string(mies);
    std::string kontr = "KONTRAHENT " + std::to_string((i * 7919) % 800), nip = std::to_string(5260000000 + (i * 7919) % 800);
    sqlite3_bind_int(st, 1, kRok);
    sqlite3_bind_text(st, 2, uid.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, kontr.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 4, numer.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 5, data, -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 6, dzien);
    sqlite3_bind_int(st, 7, mies);
    sqlite3_bind_int(st, 8, rejestr);
    sqlite3_bind_int(st, 9, typ);
    sqlite3_bind_int64(st, 10, netto + vat + n7 + v7);
    sqlite3_bind_int64(st, 11, netto);
    sqlite3_bind_int64(st, 12, vat);
    sqlite3_bind_int64(st, 13, n7);
    sqlite3_bind_int64(st, 14, v7);
    sqlite3_bind_text(st, 15, nip.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

struct Wynik {
  long wierszy = 0;
  int64_t netto22 = 0, vat22 = 0;
  int64_t bajty = 0;  // what the direct walk read, so that it reads it
};

Wynik rejestr() {
  EwidencjaVat::Parametry p;
  p.typ = RodzajEwidencjiVat::Sprzedaz;
  p.dataOd = Data(kRok, 1, 1);
  p.dataDo = Data(kRok, 12, 31);
  int obszar = EwidencjaVat::otworz(p);
  Wynik w;
  for (DbGoTop(); !Eof(); DbSkip()) {
    ++w.wierszy;
    w.netto22 += FieldGet("NETTO22").liczba().zeSkala(2).mantysa();
    w.vat22 += FieldGet("VAT22").liczba().zeSkala(2).mantysa();
  }
  ZamknijZbior(obszar);
  return w;
}

// The same rows straight from SQLite: the years around the range, the sales
// side's period, the sales kinds; of each row of the register, the fields
// the register copies.
Wynik bezposrednio(sqlite3* db) {
  static const std::string q = "SELECT REJESTR, ROK_VAT, MIES_VAT, TYP_FAKT, NETTO22, VAT22, NUMER_DOK, NAZWA_SKR, NIP, DATA, UID" +
                               pomiary::kolumnySQL(EwidencjaVat::polaEwidencji()) + " FROM DZIENNIK WHERE ROK BETWEEN ?1 AND ?2";
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, q.c_str(), -1, &st, nullptr);
  sqlite3_bind_int(st, 1, kRok - 1);
  sqlite3_bind_int(st, 2, kRok + 1);
  Wynik w;
  while (sqlite3_step(st) == SQLITE_ROW) {
    int rejestr = sqlite3_column_int(st, 0);
    int okres = sqlite3_column_int(st, 1) * 100 + sqlite3_column_int(st, 2);
    if (rejestr != 1 || okres < kRok * 100 + 1 || okres > kRok * 100 + 12) continue;
    (void)sqlite3_column_int(st, 3);
    for (int c = 6; c < sqlite3_column_count(st); ++c) {
      if (sqlite3_column_type(st, c) == SQLITE_TEXT) w.bajty += sqlite3_column_bytes(st, c);
      else w.bajty += sqlite3_column_int64(st, c) != 0;
    }
    ++w.wierszy;
    w.netto22 += sqlite3_column_int64(st, 4);
    w.vat22 += sqlite3_column_int64(st, 5);
  }
  sqlite3_finalize(st);
  return w;
}
}  // namespace

int main(int argc, char** argv) {
  long n = argc > 1 ? std::atol(argv[1]) : 100000;
  int pary = argc > 2 ? std::atoi(argv[2]) : 3;
  auto folder = pomiary::nowyFolder("ks-bench-vat");
  if (!folder) return 1;
  fs::path k = *folder;
  Host().ustawKatalogProgramu(k);  // its options beside its company
  std::printf("Ewidencja VAT sprzedaży roku %d: %ld zaksięgowanych wpisów, %d pary pomiarów na rdzeniu %d, mediany czasu procesora\n", kRok, n,
              pary, jedenRdzen());
  Host().ustawKatalogKorzenia(k);
  Host().ustawOkres(kRok, 1);
  UtworzDaneFirmy(k, RodzajDanych::SQL, kRok);
  {
    OTWORZZBIOR("FIRMA");
    RECAPPEND();
    FieldPut("ROK", kRok);
    FieldPut("VAT", true);
    FieldPut("VAT_JPK", true);
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  ZamknijWszystkieDane();
  wypelnij(k, n);
  Host().ustawKatalogKorzenia(k);
  OtworzObiektyFirmy();
  sqlite3* db = nullptr;
  // The tightest walk: no lock around each column read.
  sqlite3_open_v2((k / "firma.db").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  std::vector<double> ta, tb;
  Wynik a, b;
  naprzemiennie(pary, ta, tb, [&] { a = rejestr(); }, [&] { b = bezposrednio(db); }, true);
  sqlite3_close(db);
  if (a.wierszy != b.wierszy || a.netto22 != b.netto22 || a.vat22 != b.vat22)
    std::printf("  UWAGA: różne wyniki (%ld/%ld wierszy)\n", a.wierszy, b.wierszy);
  std::printf("  %-40s %9.1f ms  sqlite3 %9.1f ms  %s  cel ≤ 3×\n", "EwidencjaVat::otworz, JPK_VAT", mediana(ta), mediana(tb),
              opisPar(ta, tb).c_str());
  std::printf("  wierszy ewidencji: %ld\n", a.wierszy);
  ZamknijWszystkieDane();
  fs::remove_all(k);
  return 0;
}

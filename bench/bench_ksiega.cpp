// Building a year's revenue-and-expense book against the tightest direct
// SQLite walk of the same rows (the fields the book copies read, in book
// order), on a year of posted entries spread over the book's
// columns. Each case runs in alternating pairs and the medians are compared;
// the memory in use after the build is shown against the year's size.
// Then the book of March, numbered on from January, as the command line
// builds it and as the desktop's book window opens on it, against the same
// direct walk of March's rows, in that year and in a year ten times its size.
// Usage: bench_ksiega [entries in the year, default 100000] [pairs, default 3] [the larger year, default 10 × entries; 0: none]
#include <malloc.h>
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
#include "RokKsiegi.h"
#include "ksiegi/lists/PlanKsiazki.h"
#include "ksiegi/registers/PodatkowaKsiega.h"
#include "platform/Rdzen.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"

namespace fs = std::filesystem;

using namespace pomiary;

namespace {
constexpr int kRok = RokKsiegiRok;


long ksiega() {
  ParametryKsiegi p;
  p.cicho = true;
  int o = PodatkowaKsiegaPrzychodowIRozchodow::otworz(p);
  long n = RecCount();
  ZamknijZbior(o);
  return n;
}

// The book of a month as the command line builds it (numbered on from January).
long ksiegaMiesiaca(int m) {
  ParametryKsiegi p;
  p.od = Data::pierwszyDzienMiesiaca(kRok, m);
  p.doDnia = Data::ostatniDzienMiesiaca(kRok, m);
  p.cicho = true;
  int o = PodatkowaKsiegaPrzychodowIRozchodow::otworz(p);
  long n = RecCount();
  ZamknijZbior(o);
  return n;
}

// The desktop's book window opened on the accounting month, its rows and sums shown.
long oknoKsiegi() {
  auto okno = std::dynamic_pointer_cast<PlanKsiazki>(KlasaONazwie("PlanKsiazki").nowy());
  long n = okno && okno->WorkSpace ? okno->WorkSpace->ileWierszy() : -1;
  if (okno) okno->destroy();
  return n;
}

// The fields the book copies, of every row of the year (or of month `m`) in book order.
long bezposrednio(sqlite3* db, int m = 0) {
  static const std::string kolumny = [] {
    std::string t;
    for (const auto& n : PodatkowaKsiegaPrzychodowIRozchodow::polaKsiegi()) t += (t.empty() ? "" : ", ") + std::string("[") + n + "]";
    return t;
  }();
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, ("SELECT " + kolumny + " FROM DZIENNIK WHERE ROK=?1" + (m ? " AND MIES_KS=?2" : "") +
                          " AND KSIEGA<>0 ORDER BY ROK, MIES_KS, DZIEN, ID").c_str(), -1, &st, nullptr);
  sqlite3_bind_int(st, 1, kRok);
  if (m) sqlite3_bind_int(st, 2, m);
  long n = 0;
  double suma = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    const int kolumn = sqlite3_column_count(st);
    for (int c = 0; c < kolumn; ++c) {
      if (sqlite3_column_type(st, c) == SQLITE_TEXT) suma += sqlite3_column_bytes(st, c);
      else suma += sqlite3_column_double(st, c);
    }
    ++n;
  }
  sqlite3_finalize(st);
  return suma > 0 ? n : -1;
}
}  // namespace

int main(int argc, char** argv) {
  const long n = argc > 1 ? std::atol(argv[1]) : 100000;
  const int pary = argc > 2 ? std::atoi(argv[2]) : 3;
  const long duzy = argc > 3 ? std::atol(argv[3]) : 10 * n;
  auto folder = pomiary::nowyFolder("ks-ksiega");
  if (!folder) return 1;
  const fs::path kat = *folder;
  Host().ustawKatalogProgramu(kat);  // its options beside its companies
  std::printf("Księga roku %d: %ld zaksięgowanych wpisów, %d pary naprzemiennych pomiarów na rdzeniu %d, mediany czasu procesora\n", kRok, n, pary,
              jedenRdzen());
  std::vector<long> rozmiary = {n / 2, n};
  std::vector<size_t> pamiec;
  for (long rozmiar : rozmiary) {
    const fs::path k = kat / std::to_string(rozmiar);
    rokKsiegi(k, rozmiar, kRok);
    // The tightest walk: a connection opened beforehand, no lock around each column read.
    sqlite3* db = nullptr;
    sqlite3_open_v2((k / "firma.db").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    std::vector<double> ta, tb;
    long wa = 0, wb = 0;
    naprzemiennie(pary, ta, tb, [&] { wa = ksiega(); }, [&] { wb = bezposrednio(db); }, true);
    sqlite3_close(db);
    std::printf("  %7ld wpisów: budowa księgi %9.1f ms, przejście SQLite %8.1f ms, %s  cel ≤ 3×%s\n", rozmiar, mediana(ta), mediana(tb),
                opisPar(ta, tb).c_str(), wa == wb ? "" : "  UWAGA: różna liczba wierszy");
    // What stays in use while the book's work table is open, per row.
    malloc_trim(0);
    const size_t przed = zajetaPamiec();
    ParametryKsiegi par;
    par.cicho = true;
    int o = PodatkowaKsiegaPrzychodowIRozchodow::otworz(par);
    const size_t po = zajetaPamiec();
    ZamknijZbior(o);
    malloc_trim(0);
    const size_t poZamknieciu = zajetaPamiec();
    pamiec.push_back(po - przed);
    std::printf("           pamięć z otwartą tabelą roboczą: %.1f MB (%.0f B na wiersz), po jej zamknięciu zostaje %.1f MB\n",
                (po - przed) / 1048576.0, static_cast<double>(po - przed) / static_cast<double>(rozmiar),
                (static_cast<double>(poZamknieciu) - static_cast<double>(przed)) / 1048576.0);
    ZamknijWszystkieDane();
    fs::remove_all(k);
  }

  // The book of March, numbered on from January.
  std::printf("Księga marca roku %d (numeracja ciągła od stycznia), mediany czasu procesora\n", kRok);
  std::vector<long> lata = {n};
  if (duzy > 0) lata.push_back(duzy);
  for (long rozmiar : lata) {
    const fs::path k = kat / ("m" + std::to_string(rozmiar));
    rokKsiegi(k, rozmiar, kRok);
    Host().ustawOkres(kRok, 3);
    Host().ustawZmienna("TypNumeracji", Wartosc(1));
    sqlite3* db = nullptr;
    sqlite3_open_v2((k / "firma.db").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    std::vector<double> tk, to, tb, tbo;
    // Each once beforehand: the company's opening and the first reads of its file are not the month's.
    long wk = ksiegaMiesiaca(3), wo = 0, wb = bezposrednio(db, 3);
    // The command and the window each in pairs of their own with the direct
    // walk: a program builds the one or opens the other, not both in turn.
    naprzemiennie(pary, tk, tb, [&] { wk = ksiegaMiesiaca(3); }, [&] { wb = bezposrednio(db, 3); }, true);
    wo = oknoKsiegi();
    naprzemiennie(pary, to, tbo, [&] { wo = oknoKsiegi(); }, [&] { wb = bezposrednio(db, 3); }, true);
    sqlite3_close(db);
    std::printf("  %8ld wpisów w roku, %6ld w marcu, przejście SQLite %7.1f ms:\n", rozmiar, wb, mediana(tb));
    std::printf("    polecenie    %8.1f ms  %s  cel ≤ 5×\n", mediana(tk), opisPar(tk, tb).c_str());
    std::printf("    okno księgi  %8.1f ms  %s  cel ≤ 5×%s\n", mediana(to), opisPar(to, tbo).c_str(),
                wk == wb && wo == wb ? "" : "  UWAGA: różna liczba wierszy");
    ZamknijWszystkieDane();
    fs::remove_all(k);
  }
  fs::remove_all(kat);
  return 0;
}

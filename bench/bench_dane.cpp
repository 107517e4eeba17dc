// The data layer against the same work done directly through sqlite3:
// appending entry records, walking them in order 10 with a filter, and a
// month's query, on SQL and on DBF storage. The ratios are what matter.
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/Funkcje.h"
#include "platform/Host.h"

namespace fs = std::filesystem;

namespace {
double mierz(const std::function<void()>& f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

struct Czasy {
  double dopisanie, przejscie, zapytanie;
  long przeszlo, wierszy;
};

const char* kNazwy[] = {"Hurtownia Łódź", "Sklep \"Pod Lipą\"", "O'Brien i S-ka", "Kowalski"};

Czasy warstwa(const fs::path& katalog, RodzajDanych rodzaj, long n) {
  Czasy c{};
  Host().ustawKatalogKorzenia(katalog);
  Host().ustawOkres(2024, 1);
  UtworzDaneFirmy(katalog, rodzaj, 2024);
  c.dopisanie = mierz([&] {
    OTWORZZBIOR("DZIENNIK");
    TransakcjaDanych t;
    for (long i = 0; i < n; ++i) {
      int m = static_cast<int>(i % 12) + 1;
      RECAPPEND();
      FieldPut("NAZWA_SKR", kNazwy[i % 4]);
      FieldPut("NUMER_DOK", "FV " + std::to_string(i) + "/2024");
      FieldPut("DATA", Data(2024, m, static_cast<int>(i % 28) + 1));
      FieldPut("MIES_KS", m);
      FieldPut("DZIEN", static_cast<int>(i % 28) + 1);
      FieldPut("BRUTTO", Liczba::zMantysy(i % 100000, 2));
      FieldPut("NETTO22", Liczba::zMantysy(i % 80000, 2));
      FieldPut("VAT22", Liczba::zMantysy(i % 20000, 2));
      FieldPut("OPIS", "Zakup towarów handlowych");
      RECUNLOCK();
    }
    t.zatwierdz();
    ZamknijZbior();
  });
  c.przejscie = mierz([&] {
    OTWORZZBIOR("DZIENNIK");
    OrdSetFocus(10);
    UstawFiltr("MIES_KS >= 3 .AND. MIES_KS <= 5 .AND. BRUTTO > 100");
    Liczba suma;
    for (DbGoTop(); !Eof(); DbSkip()) {
      suma += FieldGet("BRUTTO").liczba();
      ++c.przeszlo;
    }
    ZamknijZbior();
  });
  c.zapytanie = mierz([&] {
    Liczba suma;
    for (bool b = XQL("FROM DZIENNIK WHERE ROK={1} AND MIES_KS={2} ORDER BY [DZIEN], [ID]", 2024, 3); b; b = XQLNEXT()) {
      suma += FieldGet("BRUTTO").liczba();
      ++c.wierszy;
    }
    XQLCLOSE();
  });
  ZamknijWszystkieDane();
  return c;
}

// The same work written directly against sqlite3, on a table of the same shape.
Czasy bezposrednio(const fs::path& katalog, long n) {
  Czasy c{};
  Host().ustawKatalogKorzenia(katalog);
  Host().ustawOkres(2024, 1);
  UtworzDaneFirmy(katalog, RodzajDanych::SQL, 2024);
  ZamknijWszystkieDane();
  sqlite3* db = nullptr;
  sqlite3_open((katalog / "firma.db").c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  c.dopisanie = mierz([&] {
    sqlite3_stmt* st = nullptr;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO DZIENNIK (ROK, NAZWA_SKR, NUMER_DOK, DATA, MIES_KS, DZIEN, BRUTTO, NETTO22, VAT22, OPIS) "
                       "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)",
                       -1, &st, nullptr);
    for (long i = 0; i < n; ++i) {
      int m = static_cast<int>(i % 12) + 1;
      std::string nr = "FV " + std::to_string(i) + "/2024";
      std::string data = Data(2024, m, static_cast<int>(i % 28) + 1).dtos();
      sqlite3_bind_int(st, 1, 2024);
      sqlite3_bind_text(st, 2, kNazwy[i % 4], -1, SQLITE_STATIC);
      sqlite3_bind_text(st, 3, nr.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 4, data.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(st, 5, m);
      sqlite3_bind_int(st, 6, static_cast<int>(i % 28) + 1);
      sqlite3_bind_int64(st, 7, i % 100000);
      sqlite3_bind_int64(st, 8, i % 80000);
      sqlite3_bind_int64(st, 9, i % 20000);
      sqlite3_bind_text(st, 10, "Zakup towarów handlowych", -1, SQLITE_STATIC);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  });
  c.przejscie = mierz([&] {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM DZIENNIK WHERE ROK=?1 ORDER BY ROK, MIES_KS, DZIEN, ID", -1, &st, nullptr);
    sqlite3_bind_int(st, 1, 2024);
    int im = -1, ib = -1;
    for (int i = 0; i < sqlite3_column_count(st); ++i) {
      if (std::string(sqlite3_column_name(st, i)) == "MIES_KS") im = i;
      if (std::string(sqlite3_column_name(st, i)) == "BRUTTO") ib = i;
    }
    int64_t suma = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      int m = sqlite3_column_int(st, im);
      int64_t b = sqlite3_column_int64(st, ib);
      if (m >= 3 && m <= 5 && b > 10000) {
        suma += b;
        ++c.przeszlo;
      }
    }
    sqlite3_finalize(st);
  });
  c.zapytanie = mierz([&] {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM DZIENNIK WHERE ROK=?1 AND MIES_KS=?2 ORDER BY DZIEN, ID", -1, &st, nullptr);
    sqlite3_bind_int(st, 1, 2024);
    sqlite3_bind_int(st, 2, 3);
    int ib = -1;
    for (int i = 0; i < sqlite3_column_count(st); ++i)
      if (std::string(sqlite3_column_name(st, i)) == "BRUTTO") ib = i;
    int64_t suma = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      suma += sqlite3_column_int64(st, ib);
      ++c.wierszy;
    }
    sqlite3_finalize(st);
  });
  sqlite3_close(db);
  return c;
}

void wypisz(const char* nazwa, const Czasy& w, const Czasy& s) {
  auto linia = [](const char* co, double a, double b) { std::printf("  %-34s %10.1f ms  sqlite3 %9.1f ms  stosunek %6.1f\n", co, a, b, b > 0 ? a / b : 0.0); };
  std::printf("%s\n", nazwa);
  linia("dopisanie rekordów", w.dopisanie, s.dopisanie);
  linia("przejście w porządku 10 z filtrem", w.przejscie, s.przejscie);
  linia("zapytanie XQL o miesiąc", w.zapytanie, s.zapytanie);
  if (w.przeszlo != s.przeszlo || w.wierszy != s.wierszy)
    std::printf("  UWAGA: różne wyniki (%ld/%ld rekordów, %ld/%ld wierszy)\n", w.przeszlo, s.przeszlo, w.wierszy, s.wierszy);
}
}  // namespace

int main(int argc, char** argv) {
  long n = argc > 1 ? std::atol(argv[1]) : 100000;
  std::string wzor = (fs::temp_directory_path() / "ks-bench-XXXXXX").string();
  if (!mkdtemp(wzor.data())) return 1;
  fs::path k = wzor;
  std::printf("%ld rekordów wpisu\n", n);
  Czasy s = bezposrednio(k / "sqlite3", n);
  Czasy q = warstwa(k / "sql", RodzajDanych::SQL, n);
  wypisz("Dane SQL (SQLite)", q, s);
  Czasy d = warstwa(k / "dbf", RodzajDanych::DBF, n);
  wypisz("Dane DBF", d, s);
  std::error_code ec;
  fs::remove_all(k, ec);
  return 0;
}

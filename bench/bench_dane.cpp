// The data layer against the same work done directly through sqlite3, on a
// year of posted entries filled as real documents fill them (37 of the
// record's fields: partners with NIPs and addresses, numbers, registers,
// dates, amounts). The direct side uses prepared statements on the same
// index and reads only the columns it needs. Each case runs in alternating
// pairs (layer, direct; then direct, layer) on one core; each line shows both
// medians, the median of the pairs' ratios with their range, and its goal.
// Usage: bench_dane [entries in the year, default 100000] [pairs, default 5]
#include <fcntl.h>
#include <malloc.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Pomiary.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/funkcje/dane/Magazyn.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"

namespace fs = std::filesystem;

using namespace pomiary;

namespace {
constexpr int kRok = 2024;
const char* kKwoty[] = {"BRUTTO", "NETTO22", "VAT22", "NETTO07", "VAT07", "K_10"};




// ---- the rows

struct Wpis {
  std::string uid, nazwaSkr, numer, opis, formaP, nipKod, nip, nazwaPel, adres, kod, miasto, kraj, waluta, uzytkownik, konto;
  int mies, dzien, rejestr, ksiega, typFakt, pkpir;
  std::string data, dataZdar, dataOtrz, dataSprz, termin;
  int64_t kwoty[6];  // grosze
  int64_t k7, k13;
};

std::string d8(int m, int d) {
  char b[32];
  std::snprintf(b, sizeof b, "%04d%02d%02d", kRok, m, d);
  return b;
}

// Entry i of the year: months in turn, 800 partners, amounts of every size.
Wpis wpis(long i, long n) {
  static const char* miasta[] = {"Łódź", "Kraków", "Gdańsk", "Poznań", "Wrocław", "Białystok", "Zielona Góra", "Szczecin"};
  static const char* opisy[] = {"Zakup towarów handlowych", "Sprzedaż usług", "Koszty transportu", "Materiały biurowe", "Najem lokalu"};
  Wpis w;
  long per = std::max(1L, n / 12);
  w.mies = static_cast<int>(std::min(11L, i / per)) + 1;
  w.dzien = static_cast<int>(i % 28) + 1;
  int p = static_cast<int>((i * 7919) % 800);
  w.uid = "DOK-" + std::to_string(i);
  w.nazwaSkr = "KONTRAHENT " + std::to_string(p);
  w.numer = "FV " + std::to_string(i + 1) + "/" + std::to_string(w.mies) + "/2024";
  w.opis = opisy[i % 5];
  w.formaP = i % 3 ? "przelew" : "gotówka";
  w.nipKod = "PL";
  w.nip = std::to_string(5260000000LL + p * 1237);
  w.nazwaPel = "Przedsiębiorstwo Handlowo-Usługowe Kontrahent " + std::to_string(p) + " Spółka z o.o.";
  w.adres = "ul. Długa " + std::to_string(p % 120 + 1) + "/" + std::to_string(p % 7 + 1);
  w.kod = std::to_string(10 + p % 89) + "-" + std::to_string(100 + p % 899);
  w.miasto = miasta[p % 8];
  w.kraj = "Polska";
  w.waluta = "PLN";
  w.uzytkownik = "ADMIN";
  w.konto = i % 2 ? "201-" + std::to_string(p) : "202-" + std::to_string(p);
  w.rejestr = static_cast<int>(i % 4) + 1;
  w.ksiega = 1;
  w.typFakt = static_cast<int>(i % 3);
  w.pkpir = static_cast<int>(i + 1);
  w.data = d8(w.mies, w.dzien);
  w.dataZdar = w.data;
  w.dataOtrz = w.data;
  w.dataSprz = w.data;
  w.termin = d8(w.mies, std::min(28, w.dzien + 14));
  int64_t netto = (i * 104729) % 5000000 + 100;
  w.kwoty[1] = netto;
  w.kwoty[2] = (netto * 23 + 50) / 100;
  w.kwoty[3] = i % 5 == 0 ? netto / 3 : 0;
  w.kwoty[4] = (w.kwoty[3] * 8 + 50) / 100;
  w.kwoty[0] = w.kwoty[1] + w.kwoty[2] + w.kwoty[3] + w.kwoty[4];
  w.kwoty[5] = i % 2 ? netto : 0;
  w.k7 = i % 2 ? 0 : netto;
  w.k13 = i % 7 == 0 ? netto / 10 : 0;
  return w;
}

const char* kKolumny =
    "ROK, UID, KONTO, KSIEGA, NAZWA_SKR, NUMER_DOK, DATA, DZIEN, MIES_KS, DATA_ZDAR, OPIS, REJESTR, BRUTTO, DATA_OTRZ, DATA_SPRZ, "
    "MIES_VAT, ROK_VAT, FORMA_P, TERMIN_P, TYP_FAKT, NIP_KOD, NIP, NAZWA_PEL, ADRES, KOD, MIASTO, KRAJ, NETTO22, VAT22, NETTO07, VAT07, "
    "K_7, K_10, K_13, PKPIR, ROK_KS, WST_UZYTK, WALUTA";

void wiaz(sqlite3_stmt* st, const Wpis& w) {
  int k = 0;
  auto t = [&](const std::string& s) { sqlite3_bind_text(st, ++k, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT); };
  auto n = [&](int64_t v) { sqlite3_bind_int64(st, ++k, v); };
  n(kRok), t(w.uid), t(w.konto), n(w.ksiega), t(w.nazwaSkr), t(w.numer), t(w.data), n(w.dzien), n(w.mies), t(w.dataZdar), t(w.opis);
  n(w.rejestr), n(w.kwoty[0]), t(w.dataOtrz), t(w.dataSprz), n(w.mies), n(kRok), t(w.formaP), t(w.termin), n(w.typFakt), t(w.nipKod);
  t(w.nip), t(w.nazwaPel), t(w.adres), t(w.kod), t(w.miasto), t(w.kraj), n(w.kwoty[1]), n(w.kwoty[2]), n(w.kwoty[3]), n(w.kwoty[4]);
  n(w.k7), n(w.kwoty[5]), n(w.k13), n(w.pkpir), n(kRok), t(w.uzytkownik), t(w.waluta);
}

// The same fields through the data layer (the selected area stands on the record).
void wypelnij(const Wpis& w) {
  auto d = [](const std::string& s) { return Data::stod(s); };
  auto z = [](int64_t g) { return Liczba::zMantysy(g, 2); };
  FieldPut("UID", w.uid), FieldPut("KONTO", w.konto), FieldPut("KSIEGA", w.ksiega), FieldPut("NAZWA_SKR", w.nazwaSkr);
  FieldPut("NUMER_DOK", w.numer), FieldPut("DATA", d(w.data)), FieldPut("DZIEN", w.dzien), FieldPut("MIES_KS", w.mies);
  FieldPut("DATA_ZDAR", d(w.dataZdar)), FieldPut("OPIS", w.opis), FieldPut("REJESTR", w.rejestr), FieldPut("BRUTTO", z(w.kwoty[0]));
  FieldPut("DATA_OTRZ", d(w.dataOtrz)), FieldPut("DATA_SPRZ", d(w.dataSprz)), FieldPut("MIES_VAT", w.mies), FieldPut("ROK_VAT", kRok);
  FieldPut("FORMA_P", w.formaP), FieldPut("TERMIN_P", d(w.termin)), FieldPut("TYP_FAKT", w.typFakt), FieldPut("NIP_KOD", w.nipKod);
  FieldPut("NIP", w.nip), FieldPut("NAZWA_PEL", w.nazwaPel), FieldPut("ADRES", w.adres), FieldPut("KOD", w.kod), FieldPut("MIASTO", w.miasto);
  FieldPut("KRAJ", w.kraj), FieldPut("NETTO22", z(w.kwoty[1])), FieldPut("VAT22", z(w.kwoty[2])), FieldPut("NETTO07", z(w.kwoty[3]));
  FieldPut("VAT07", z(w.kwoty[4])), FieldPut("K_7", z(w.k7)), FieldPut("K_10", z(w.kwoty[5])), FieldPut("K_13", z(w.k13));
  FieldPut("PKPIR", w.pkpir), FieldPut("ROK_KS", kRok), FieldPut("WST_UZYTK", w.uzytkownik), FieldPut("WALUTA", w.waluta);
}

// Fills `tabela` of an SQL company directly (the layer is not under test here).
void wypelnijSQL(const fs::path& k, const char* tabela, long od, long n, long wszystkich) {
  sqlite3* db = otworzBaze(k);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  std::string q = std::string("INSERT INTO ") + tabela + " (" + kKolumny + ") VALUES (";
  for (int i = 1; i <= 38; ++i) q += (i > 1 ? ", ?" : "?") + std::to_string(i);
  sqlite3_prepare_v2(db, (q + ")").c_str(), -1, &st, nullptr);
  for (long i = od; i < od + n; ++i) {
    wiaz(st, wpis(i, wszystkich));
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// A DBF company gets the same rows through the layer.
void wypelnijWarstwa(const char* tabela, long od, long n, long wszystkich) {
  OTWORZZBIOR(tabela);
  for (long i = od; i < od + n; ++i) {
    RECAPPEND();
    wypelnij(wpis(i, wszystkich));
    RECUNLOCK();
  }
  ZamknijZbior();
}

void firma(const fs::path& k) {
  Host().ustawKatalogKorzenia(k);
  Host().ustawOkres(kRok, 1);
}

// How the open SQLite company's commits wait for the disk (until it is closed).
void synchronicznosc(const char* tryb) {
  if (PolaczenieSQL* p = BiezaceDane().polaczenie()) p->wykonaj(std::string("PRAGMA synchronous=") + tryb);
}

// ---- the cases

struct Sumy {
  std::array<int64_t, 13 * 6> s{};
  long wierszy = 0;
  bool operator==(const Sumy&) const = default;
};

int64_t grosze(const Wartosc& w) { return w.liczba().zeSkala(2).mantysa(); }

// Six amounts per month over the selected area's rows; the area is closed.
Sumy sumujIZamknij() {
  Sumy s;
  for (DbGoTop(); !Eof(); DbSkip()) {
    int m = static_cast<int>(FieldGet("MIES_KS").liczba().calkowita());
    for (int k = 0; k < 6; ++k) s.s[static_cast<size_t>(m * 6 + k)] += grosze(FieldGet(kKwoty[k]));
    ++s.wierszy;
  }
  ZamknijZbior();
  return s;
}

Sumy przejscieWarstwa(const std::string& filtr, bool sql) {
  OTWORZZBIOR("DZIENNIK");
  OrdSetFocus(10);
  if (!filtr.empty()) {
    if (sql) UstawFiltrSQL(filtr, {Wartosc(2)});
    else UstawFiltr(filtr);
  }
  return sumujIZamknij();
}

Sumy miesiacFiltrem(int mies) {
  OTWORZZBIOR("DZIENNIK");
  OrdSetFocus(10);
  UstawFiltrSQL("ROK={1} AND MIES_KS={2}", {Wartosc(kRok), Wartosc(mies)});
  return sumujIZamknij();
}

// Seeks days of the year in order 10; the sum of the numbers found.
long szukania() {
  long n = 0;
  OTWORZZBIOR("DZIENNIK");
  OrdSetFocus(10);
  for (int i = 0; i < 100; ++i) {
    int m = i % 12 + 1, d = (i * 7) % 28 + 1;
    if (DbSeek(Wartosc(Tablica{Wartosc(kRok), Wartosc(m), Wartosc(d)}))) n += static_cast<long>(FieldGet("PKPIR").liczba().calkowita());
  }
  ZamknijZbior();
  return n;
}

Sumy zapytanieBezposrednio(sqlite3* db, const std::string& q, int mies) {
  Sumy s;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, q.c_str(), -1, &st, nullptr);
  sqlite3_bind_int(st, 1, kRok);
  if (mies) sqlite3_bind_int(st, 2, mies);
  while (sqlite3_step(st) == SQLITE_ROW) {
    int m = sqlite3_column_int(st, 0);
    for (int k = 0; k < 6; ++k) s.s[static_cast<size_t>(m * 6 + k)] += sqlite3_column_int64(st, k + 1);
    ++s.wierszy;
  }
  sqlite3_finalize(st);
  return s;
}

const char* kSzesc = "SELECT MIES_KS, BRUTTO, NETTO22, VAT22, NETTO07, VAT07, K_10 FROM DZIENNIK ";

Sumy xqlWarstwa(int mies) {
  Sumy s;
  for (bool b = XQL("FROM DZIENNIK WHERE ROK={1} AND MIES_KS={2} ORDER BY [DZIEN], [ID]", kRok, mies); b; b = XQLNEXT()) {
    int m = static_cast<int>(FieldGet("MIES_KS").liczba().calkowita());
    for (int k = 0; k < 6; ++k) s.s[static_cast<size_t>(m * 6 + k)] += grosze(FieldGet(kKwoty[k]));
    ++s.wierszy;
  }
  XQLCLOSE();
  return s;
}

// The first screen of the book: 30 rows of a few columns.
long pierwszyEkran(const fs::path& k) {
  OtworzDaneFirmy(k);
  OTWORZZBIOR("DZIENNIK");
  OrdSetFocus(10);
  long n = 0;
  DbGoTop();
  for (int i = 0; i < 30 && !Eof(); ++i, DbSkip()) {
    n += static_cast<long>(FieldGet("NUMER_DOK").tekst().size() + FieldGet("NAZWA_SKR").tekst().size());
    (void)FieldGet("BRUTTO");
    (void)FieldGet("DATA");
  }
  ZamknijZbior();
  return n;
}

long pierwszyEkranBezposrednio(const fs::path& k) {
  sqlite3* db = otworzBaze(k);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT NUMER_DOK, NAZWA_SKR, BRUTTO, DATA FROM DZIENNIK WHERE ROK=?1 ORDER BY ROK, MIES_KS, DZIEN, ID LIMIT 30", -1,
                     &st, nullptr);
  sqlite3_bind_int(st, 1, kRok);
  long n = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    n += sqlite3_column_bytes(st, 0) + sqlite3_column_bytes(st, 1);
    (void)sqlite3_column_int64(st, 2);
    (void)sqlite3_column_text(st, 3);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return n;
}

// Posts documents one by one, each in its own transaction, as the book does:
// each found by its year and identity.
void ksiegujWarstwa(const std::vector<std::string>& uidy) {
  for (const auto& u : uidy) {
    OTWORZZBIOR("WPISY");
    UstawFiltrSQL("ROK={1} AND UID={2}", {Wartosc(kRok), Wartosc(u)});
    DbGoTop();
    if (Eof() || !FunkcjeKsiegowe::moveRecord("WPISY", "DZIENNIK")) std::printf("  UWAGA: nie zaksięgowano %s\n", u.c_str());
    ZamknijZbior();
  }
}

void ksiegujBezposrednio(sqlite3* db, const std::vector<std::string>& uidy) {
  std::string kol = kKolumny;
  sqlite3_stmt *znajdz = nullptr, *kopiuj = nullptr, *usun = nullptr;
  sqlite3_prepare_v2(db, "SELECT ID FROM WPISY WHERE ROK=?1 AND UID=?2", -1, &znajdz, nullptr);
  sqlite3_prepare_v2(db, ("INSERT INTO DZIENNIK (" + kol + ") SELECT " + kol + " FROM WPISY WHERE ID=?1").c_str(), -1, &kopiuj, nullptr);
  sqlite3_prepare_v2(db, "DELETE FROM WPISY WHERE ID=?1", -1, &usun, nullptr);
  for (const auto& u : uidy) {
    sqlite3_bind_int(znajdz, 1, kRok);
    sqlite3_bind_text(znajdz, 2, u.c_str(), -1, SQLITE_TRANSIENT);
    int64_t id = sqlite3_step(znajdz) == SQLITE_ROW ? sqlite3_column_int64(znajdz, 0) : 0;
    sqlite3_reset(znajdz);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (sqlite3_stmt* st : {kopiuj, usun}) {
      sqlite3_bind_int64(st, 1, id);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  for (sqlite3_stmt* st : {znajdz, kopiuj, usun}) sqlite3_finalize(st);
}

// ---- printing

struct Linia {
  const char* co;
  std::vector<double> a, b;
};

// The medians of both sides, then the median of the pairs' ratios with their range, then the goal.
void wypisz(const char* co, const char* cel, const std::vector<double>& a, const std::vector<double>& b, const char* bNazwa = "sqlite3") {
  std::printf("  %-44s %9.2f ms  %-7s %9.2f ms  %-26s %s\n", co, mediana(a), bNazwa, mediana(b), opisPar(a, b).c_str(), cel);
}

void uwaga(const char* co, const Sumy& a, const Sumy& b) {
  if (!(a == b)) std::printf("  UWAGA: %s – różne wyniki (%ld/%ld wierszy)\n", co, a.wierszy, b.wierszy);
}
}  // namespace

int main(int argc, char** argv) {
  long n = argc > 1 ? std::atol(argv[1]) : 100000;
  int pary = argc > 2 ? std::atoi(argv[2]) : 5;
  auto folder = pomiary::nowyFolder("ks-bench");
  if (!folder) return 1;
  fs::path kat = *folder;
  const fs::path kSql = kat / "sql", kDbf = kat / "dbf", kMala = kat / "mala";
  const int rdzen = jedenRdzen();
  std::printf("Rok %d: %ld zaksięgowanych wpisów, %d pary naprzemiennych pomiarów na rdzeniu %d, mediany\n", kRok, n, pary, rdzen);

  // The same year on both storages, and a small year for the posting's cost against the year's size.
  UtworzDaneFirmy(kSql, RodzajDanych::SQL, kRok);
  UtworzDaneFirmy(kMala, RodzajDanych::SQL, kRok);
  UtworzDaneFirmy(kDbf, RodzajDanych::DBF, kRok);
  ZamknijWszystkieDane();
  double tWyp = mierz([&] {
    wypelnijSQL(kSql, "DZIENNIK", 0, n, n);
    wypelnijSQL(kMala, "DZIENNIK", 0, n / 100, n / 100);
  });
  double tDbf = mierz([&] {
    firma(kDbf); 
    wypelnijWarstwa("DZIENNIK", 0, n, n);
    ZamknijWszystkieDane();
  });
  std::printf("  (przygotowanie: SQLite %.0f ms, DBF przez warstwę %.0f ms)\n", tWyp, tDbf);

  sqlite3* db = otworzBaze(kSql);
  std::string qRok = std::string(kSzesc) + "WHERE ROK=?1 ORDER BY ROK, MIES_KS, DZIEN, ID";
  std::string qRej = std::string(kSzesc) + "WHERE ROK=?1 AND REJESTR=2 ORDER BY ROK, MIES_KS, DZIEN, ID";
  std::string qMies = std::string(kSzesc) + "WHERE ROK=?1 AND MIES_KS=?2 ORDER BY DZIEN, ID";

  std::printf("Warstwa danych ÷ bezpośrednio SQLite (te same wiersze i indeks, czas procesora)\n");
  firma(kSql);
  std::vector<double> wa, wb, fa, fb, sa, sb, xa, xb, ea, eb;
  Sumy s1, s2;
  naprzemiennie(pary, wa, wb, [&] { s1 = przejscieWarstwa("", false); }, [&] { s2 = zapytanieBezposrednio(db, qRok, 0); }, true);
  uwaga("przejście", s1, s2);
  wypisz("przejście roku w porządku 10, 6 kwot", "cel ≤ 2×", wa, wb);
  naprzemiennie(pary, fa, fb, [&] { s1 = przejscieWarstwa("REJESTR == 2", false); }, [&] { s2 = zapytanieBezposrednio(db, qRej, 0); }, true);
  uwaga("przejście z filtrem", s1, s2);
  wypisz("to samo z UstawFiltr(\"REJESTR == 2\")", "cel ≤ 2×", fa, fb);
  naprzemiennie(pary, sa, sb, [&] { s1 = przejscieWarstwa("REJESTR={1}", true); }, [&] { s2 = zapytanieBezposrednio(db, qRej, 0); }, true);
  uwaga("przejście z filtrem SQL", s1, s2);
  wypisz("to samo z UstawFiltrSQL(\"REJESTR={1}\")", "cel ≤ 2×", sa, sb);
  naprzemiennie(pary, xa, xb, [&] { s1 = xqlWarstwa(3); }, [&] { s2 = zapytanieBezposrednio(db, qMies, 3); }, true);
  uwaga("XQL", s1, s2);
  wypisz("XQL o miesiąc", "cel ≤ 2×", xa, xb);
  std::vector<double> ekranSql, ekranBezp, ekranDbf, ekranMaly;
  naprzemiennie(pary, ekranSql, ekranBezp,
                [&] {
                  ZamknijWszystkieDane();
                  pierwszyEkran(kSql);
                },
                [&] { pierwszyEkranBezposrednio(kSql); });
  wypisz("otwarcie firmy i pierwsze 30 wierszy księgi", "", ekranSql, ekranBezp);

  // DBF against SQLite through the same layer.
  // The slower storage gets fewer pairs, so that the whole run stays short.
  const int paryDbf = std::max(1, pary - 2);
  std::printf("Dane DBF ÷ dane SQLite (ta sama warstwa, %d pary)\n", paryDbf);
  std::vector<double> da, db1, dfa, dfb, dxa, dxb, dea, deb, daa, dab;
  Sumy s3, s4;
  auto naDbf = [&](auto f) { return [&, f] { firma(kDbf); f(); }; };
  auto naSql = [&](auto f) { return [&, f] { firma(kSql); f(); }; };
  naprzemiennie(paryDbf, da, db1, naDbf([&] { s3 = przejscieWarstwa("", false); }), naSql([&] { s4 = przejscieWarstwa("", false); }));
  uwaga("przejście DBF", s3, s4);
  wypisz("przejście roku w porządku 10", "cel ≤ 2×", da, db1, "SQLite");
  naprzemiennie(paryDbf, dfa, dfb, naDbf([&] { s3 = przejscieWarstwa("REJESTR == 2", false); }),
                naSql([&] { s4 = przejscieWarstwa("REJESTR == 2", false); }));
  wypisz("przejście z filtrem", "cel ≤ 2×", dfa, dfb, "SQLite");
  naprzemiennie(paryDbf, dxa, dxb, naDbf([&] { s3 = xqlWarstwa(3); }), naSql([&] { s4 = xqlWarstwa(3); }));
  uwaga("XQL DBF", s3, s4);
  wypisz("XQL o miesiąc", "cel ≤ 2×", dxa, dxb, "SQLite");
  naprzemiennie(paryDbf, dea, deb,
                [&] {
                  ZamknijWszystkieDane();
                  firma(kDbf);
                  pierwszyEkran(kDbf);
                },
                [&] {
                  ZamknijWszystkieDane();
                  firma(kSql);
                  pierwszyEkran(kSql);
                });
  wypisz("otwarcie firmy i pierwsze 30 wierszy", "cel ≤ 2×", dea, deb, "SQLite");
  // A month through a condition on the order's leading fields, and seeks in the order.
  std::vector<double> dma, dmb, dsa, dsb;
  naprzemiennie(paryDbf, dma, dmb, naDbf([&] { s3 = miesiacFiltrem(3); }), naSql([&] { s4 = miesiacFiltrem(3); }));
  uwaga("miesiąc przez UstawFiltrSQL", s3, s4);
  wypisz("miesiąc przez UstawFiltrSQL(\"ROK={1} AND MIES_KS={2}\")", "cel ≤ 2×", dma, dmb, "SQLite");
  long t1 = 0, t2 = 0;
  naprzemiennie(paryDbf, dsa, dsb, naDbf([&] { t1 = szukania(); }), naSql([&] { t2 = szukania(); }));
  if (t1 != t2) std::printf("  UWAGA: DbSeek – różne wyniki (%ld/%ld)\n", t1, t2);
  wypisz("100 × DbSeek w porządku 10", "cel ≤ 2×", dsa, dsb, "SQLite");
  // The same after a write to the book (the cases above open the order's
  // index from the file kept beside the table): a write to a field outside
  // the order's keys leaves the index good, one to a key makes it again.
  auto poZapisie = [&](const char* pole, bool klucz) {
    std::vector<double> t;
    for (int p = 0; p < paryDbf; ++p) {
      ZamknijWszystkieDane();
      firma(kDbf);
      OTWORZZBIOR("DZIENNIK");
      DbGoto(1 + p);
      if (RECLOCK()) FieldPut(pole, klucz ? Wartosc(FieldGet(pole).liczba() % Liczba(28) + Liczba(1)) : Wartosc("poprawiony " + std::to_string(p)));
      RECUNLOCK();
      ZamknijWszystkieDane();
      firma(kDbf);
      t.push_back(mierz([&] { pierwszyEkran(kDbf); }));
    }
    return t;
  };
  wypisz("to samo tuż po zapisie opisu w księdze", "cel ≤ 2×", poZapisie("OPIS", false), deb, "SQLite");
  wypisz("to samo tuż po zmianie dnia (pole klucza)", "cel ≤ 2×", poZapisie("DZIEN", true), deb, "SQLite");
  // A seek in the order right after this workstation changed a key field of
  // an entry (its day), as a list seeks after its editor saved.
  auto szukaniePoZmianie = [&](const fs::path& k, long& suma) {
    std::vector<double> t;
    ZamknijWszystkieDane();
    firma(k);
    OTWORZZBIOR("DZIENNIK");
    OrdSetFocus(10);
    auto szukaj = [&](int i) {
      if (DbSeek(Wartosc(Tablica{Wartosc(kRok), Wartosc(i % 12 + 1), Wartosc((i * 7) % 28 + 1)})))
        suma += static_cast<long>(FieldGet("PKPIR").liczba().calkowita());
    };
    szukaj(0);
    for (int i = 1; i <= 20; ++i) {
      DbGoto(1 + (i * 4999) % n);
      if (RECLOCK()) FieldPut("DZIEN", Wartosc(FieldGet("DZIEN").liczba() % Liczba(28) + Liczba(1)));
      RECUNLOCK();
      t.push_back(mierz([&] { szukaj(i); }));
    }
    ZamknijWszystkieDane();
    return t;
  };
  // (The book's days differ by the writes above: the sums are not compared.)
  long z1 = 0, z2 = 0;
  std::vector<double> zda = szukaniePoZmianie(kDbf, z1), zds = szukaniePoZmianie(kSql, z2);
  wypisz("DbSeek tuż po zmianie dnia na tym stanowisku", "cel ≤ 2×", zda, zds, "SQLite");
  // Opening alone: a DBF company checks its tables' fields against the definitions.
  std::vector<double> doa, dob;
  naprzemiennie(paryDbf, doa, dob,
                [&] {
                  ZamknijWszystkieDane();
                  firma(kDbf);
                  OtworzDaneFirmy(kDbf);
                },
                [&] {
                  ZamknijWszystkieDane();
                  firma(kSql);
                  OtworzDaneFirmy(kSql);
                });
  wypisz("samo otwarcie firmy", "", doa, dob, "SQLite");
  const long kDop = 500;
  long odDbf = n, odSql = n + 100 * kDop;
  naprzemiennie(paryDbf, daa, dab,
                naDbf([&] {
                  OTWORZZBIOR("WPISY");
                  TransakcjaDanych t;
                  for (long i = 0; i < kDop; ++i, ++odDbf) {
                    RECAPPEND();
                    wypelnij(wpis(odDbf, n));
                    RECUNLOCK();
                  }
                  t.zatwierdz();
                  ZamknijZbior();
                }),
                naSql([&] {
                  OTWORZZBIOR("WPISY");
                  TransakcjaDanych t;
                  for (long i = 0; i < kDop; ++i, ++odSql) {
                    RECAPPEND();
                    wypelnij(wpis(odSql, n));
                    RECUNLOCK();
                  }
                  t.zatwierdz();
                  ZamknijZbior();
                }));
  wypisz("500 dopisań w jednej transakcji", "cel ≤ 3×", daa, dab, "SQLite");
  ZamknijWszystkieDane();

  // Posting: documents waiting in WPISY go to DZIENNIK one by one.
  const int kDok = 50;
  auto przygotujWpisy = [&](const fs::path& k, long od) {
    ZamknijWszystkieDane();
    wypelnijSQL(k, "WPISY", od, kDok, n);
    std::vector<std::string> u;
    for (long i = od; i < od + kDok; ++i) u.push_back(wpis(i, n).uid);
    return u;
  };
  // The small year is posted the same way, directly too: what SQLite itself
  // spends more in a bigger year (deeper trees, more pages per commit) is
  // told apart from what the layer adds.
  sqlite3* dbMala = otworzBaze(kMala);
  // Each batch starts with the log emptied, so that every batch pays for the
  // checkpoints its own pages cause, and none those its neighbour left.
  // The program posts in a company it holds open: opening it is not the posting's.
  auto otwarta = [](const fs::path& k) {
    firma(k);
    BiezaceDane();
  };
  auto poCheckpoincie = [](sqlite3* baza, auto f) {
    sqlite3_exec(baza, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    return mierz(f) / kDok;
  };
  // As the checkpoint above does for SQLite: what entering the documents wrote to the DBF files reaches the
  // disk before the postings are timed, so that their flushes do not also carry the filling's pages.
  auto poZapisieDbf = [](const fs::path& k, auto f) {
    for (const auto& e : fs::recursive_directory_iterator(k)) {
      if (!e.is_regular_file()) continue;
      const int fd = ::open(e.path().c_str(), O_RDONLY);
      if (fd >= 0) ::fsync(fd), ::close(fd);
    }
    return mierz(f) / kDok;
  };
  std::vector<double> ka, kb, km, kbm;
  long nastepny = n;
  for (int p = 0; p < pary; ++p) {
    auto u1 = przygotujWpisy(kSql, nastepny);
    nastepny += kDok;
    auto u2 = przygotujWpisy(kSql, nastepny);
    nastepny += kDok;
    otwarta(kSql);
    auto warstwa = [&] { ka.push_back(poCheckpoincie(db, [&] { ksiegujWarstwa(u1); })); };
    auto bezp = [&] { kb.push_back(poCheckpoincie(db, [&] { ksiegujBezposrednio(db, u2); })); };
    if (p % 2 == 0) warstwa(), bezp();
    else bezp(), warstwa();
    auto u3 = przygotujWpisy(kMala, nastepny);
    nastepny += kDok;
    auto u4 = przygotujWpisy(kMala, nastepny);
    nastepny += kDok;
    otwarta(kMala);
    auto warstwaMala = [&] { km.push_back(poCheckpoincie(dbMala, [&] { ksiegujWarstwa(u3); })); };
    auto bezpMala = [&] { kbm.push_back(poCheckpoincie(dbMala, [&] { ksiegujBezposrednio(dbMala, u4); })); };
    if (p % 2 == 0) warstwaMala(), bezpMala();
    else bezpMala(), warstwaMala();
  }
  // The same posting on the DBF year against the SQLite one, both through the
  // layer; the DBF documents are entered through it too. A DBF commit is on
  // disk when it returns, an SQLite one at the layer's setting (WAL,
  // synchronous=NORMAL) only at the next checkpoint: SQLite is measured at that
  // setting and, for the same promise, with synchronous=FULL (the log flushed
  // at each commit).
  std::vector<double> kda, kds, kdp;
  for (int p = 0; p < paryDbf; ++p) {
    ZamknijWszystkieDane();
    firma(kDbf);
    wypelnijWarstwa("WPISY", nastepny, kDok, n);
    std::vector<std::string> ud;
    for (long i = nastepny; i < nastepny + kDok; ++i) ud.push_back(wpis(i, n).uid);
    nastepny += kDok;
    auto us = przygotujWpisy(kSql, nastepny);
    nastepny += kDok;
    auto up = przygotujWpisy(kSql, nastepny);
    nastepny += kDok;
    auto naDbfK = [&] {
      otwarta(kDbf);
      kda.push_back(poZapisieDbf(kDbf, [&] { ksiegujWarstwa(ud); }));
    };
    auto naSqlK = [&] {
      otwarta(kSql);
      kds.push_back(poCheckpoincie(db, [&] { ksiegujWarstwa(us); }));
    };
    auto naSqlPelnaK = [&] {
      otwarta(kSql);
      synchronicznosc("FULL");
      kdp.push_back(poCheckpoincie(db, [&] { ksiegujWarstwa(up); }));
      synchronicznosc("NORMAL");
    };
    if (p % 2 == 0) naDbfK(), naSqlK(), naSqlPelnaK();
    else naSqlPelnaK(), naSqlK(), naDbfK();
  }
  ZamknijWszystkieDane();
  sqlite3_close(dbMala);
  wypisz("księgowanie dokumentu (moveRecord)", "cel ≤ 5×", ka, kb);
  wypisz("księgowanie dokumentu DBF ÷ SQLite (NORMAL)", "", kda, kds, "SQLite");
  wypisz("księgowanie dokumentu DBF ÷ SQLite (FULL)", "cel ≤ 2×", kda, kdp, "SQLite");
  wypisz("księgowanie: rok pełny ÷ rok 1/100", "cel ≈ 1×", ka, km, "mały");
  wypisz("sqlite3: rok pełny ÷ rok 1/100", "", kb, kbm, "mały");
  sqlite3_close(db);

  // Memory held by a query's result and by an open walk, at two sizes.
  std::printf("Pamięć (cel: płaska względem liczby wierszy)\n");
  firma(kSql);
  auto pamiecXql = [&](const char* war, int od, int doM) {
    size_t p0 = zajetaPamiec();
    XQL(std::string("FROM DZIENNIK WHERE ROK={1} AND MIES_KS>={2} AND MIES_KS<={3}") + war, kRok, od, doM);
    size_t p1 = zajetaPamiec();
    XQLCLOSE();
    return p1 > p0 ? p1 - p0 : 0;
  };
  auto pamiecPrzejscia = [&](int doM) {
    size_t p0 = zajetaPamiec();
    OTWORZZBIOR("DZIENNIK");
    OrdSetFocus(10);
    UstawFiltrSQL("MIES_KS<={1}", {Wartosc(doM)});
    DbGoTop();
    for (int i = 0; i < 100 && !Eof(); ++i) DbSkip();
    size_t p1 = zajetaPamiec();
    ZamknijZbior();
    return p1 > p0 ? p1 - p0 : 0;
  };
  size_t x1 = pamiecXql("", 3, 3), x3 = pamiecXql("", 1, 3);
  std::printf("  XQL: miesiąc %8.1f KiB, kwartał %8.1f KiB  (kwartał ÷ miesiąc %.1f×, cel ≈ 1×)\n", x1 / 1024.0, x3 / 1024.0,
              x1 ? double(x3) / double(x1) : 0.0);
  size_t w1 = pamiecPrzejscia(1), w12 = pamiecPrzejscia(12);
  std::printf("  przejście (100 wierszy): miesiąc %8.1f KiB, rok %8.1f KiB  (rok ÷ miesiąc %.1f×, cel ≈ 1×)\n", w1 / 1024.0,
              w12 / 1024.0, w1 ? double(w12) / double(w1) : 0.0);
  ZamknijWszystkieDane();

  std::error_code ec;
  fs::remove_all(kat, ec);
  return 0;
}

// Eight workstations on one company for a bounded time, on each storage:
// each posts, un-posts and edits documents picked at random. At the end
// every document must be in exactly one table, once, every edit a
// workstation was told had been saved must be there (each adds one to the
// document's K_7, so the sum of K_7 is the count of acknowledged edits), the
// amounts must add up to what was entered, and no lock may be left behind.
// SQLite runs twice: at the layer's setting (WAL, synchronous=NORMAL: a commit
// reaches the disk at the next checkpoint) and with synchronous=FULL, which
// keeps each commit through a power cut as DBF does.
// Usage: bench_stanowiska [seconds per storage, default 3]
// PostgreSQL: an empty database named by KS_BENCH_POSTGRESQL ("host=… dbname=…"),
// else a throw-away server of its own in the build folder.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/funkcje/dane/Magazyn.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"

namespace fs = std::filesystem;

namespace {
constexpr int kStanowisk = 8;
constexpr int kDokumentow = 40;

struct Liczniki {
  long zaksiegowane = 0, cofniete = 0, poprawione = 0, odmowy = 0, bledy = 0;
};

// Dialogs of a workstation with no one at it: messages are counted, not shown.
class BezUzytkownika : public Dialogi {
 public:
  Odpowiedz pytanie(Rodzaj, const std::string&, const std::string&) override { return {}; }
  Odpowiedz komunikat(Rodzaj, const std::string&, const std::string&) override { return {}; }
  std::optional<bool> pytanieNaCzas(const std::string&, int) override { return std::nullopt; }
};

std::string uid(int i) { return "DOK-" + std::to_string(i); }

// Stands on the document in `tabela`; false when it is not there.
bool znajdz(const char* tabela, const std::string& u) {
  OTWORZZBIOR(tabela);
  UstawFiltrSQL("UID={1}", {Wartosc(u)});
  DbGoTop();
  if (!Eof()) return true;
  ZamknijZbior();
  return false;
}

// With `pelna` the SQLite company's commits wait for the disk (synchronous=FULL).
void synchronicznosc(bool pelna) {
  if (!pelna) return;
  if (PolaczenieSQL* p = BiezaceDane().polaczenie()) p->wykonaj("PRAGMA synchronous=FULL");
}

void stanowisko(int nr, double sekundy, int rura, bool pelna) {
  ZapomnijDanePoFork();
  static BezUzytkownika dialogi;
  UstawDialogi(&dialogi);
  synchronicznosc(pelna);
  std::mt19937 los(static_cast<unsigned>(nr * 7919 + getpid()));
  Liczniki l;
  auto koniec = std::chrono::steady_clock::now() + std::chrono::duration<double>(sekundy);
  while (std::chrono::steady_clock::now() < koniec) {
    std::string u = uid(static_cast<int>(los() % kDokumentow));
    int co = static_cast<int>(los() % 3);
    try {
      if (co < 2) {
        const char* z = co == 0 ? "WPISY" : "DZIENNIK";
        const char* doT = co == 0 ? "DZIENNIK" : "WPISY";
        if (!znajdz(z, u)) continue;
        bool ok = FunkcjeKsiegowe::moveRecord(z, doT);
        ZamknijZbior();
        if (ok) ++(co == 0 ? l.zaksiegowane : l.cofniete);
        else ++l.odmowy;
      } else {
        const char* t = los() % 2 ? "WPISY" : "DZIENNIK";
        if (!znajdz(t, u)) continue;
        bool ok = FORCERECLOCK() && RekordIstnieje() && AllTrim(FieldGet("UID").tekst()) == u;
        if (ok) {
          FieldPut("K_7", FieldGet("K_7").liczba() + Liczba(1));
          RECUNLOCK();
          ++l.poprawione;
        } else {
          ++l.odmowy;
        }
        ZamknijZbior();
      }
    } catch (const std::exception& e) {
      ++l.bledy;
      std::fprintf(stderr, "stanowisko %d: %s\n", nr, e.what());
      ZamknijWszystkieDane();
      synchronicznosc(pelna);
    }
  }
  (void)!write(rura, &l, sizeof l);
  _exit(0);
}

bool proba(const fs::path& katalog, RodzajDanych rodzaj, double sekundy, const std::string& polaczenie = {}, bool pelna = false) {
  Host().ustawKatalogKorzenia(katalog);
  Host().ustawOkres(2024, 3);
  UtworzDaneFirmy(katalog, rodzaj, 2024, polaczenie);
  // The workstations' waiting locks give up after 0.2 s, as the program option says.
  auto opcje = std::make_shared<Opcje>(katalog / "Opcje.ini");
  opcje->ustaw("CzasOczekiwaniaNaBlokade", Wartosc(Liczba::z("0.2")));
  Host().ustawZmienna("Opcje", Wartosc(ObiektPtr(opcje)));
  for (int i = 0; i < kDokumentow; ++i) {
    OTWORZZBIOR(i % 2 ? "DZIENNIK" : "WPISY");
    RECAPPEND();
    FieldPut("UID", uid(i));
    FieldPut("NUMER_DOK", "FV " + std::to_string(i));
    FieldPut("BRUTTO", Liczba(100));
    RECUNLOCK();
    ZamknijZbior();
  }
  ZamknijWszystkieDane();

  int rura[2];
  if (pipe(rura) != 0) return false;
  auto t0 = std::chrono::steady_clock::now();
  for (int n = 0; n < kStanowisk; ++n)
    if (fork() == 0) stanowisko(n, sekundy, rura[1], pelna);
  Liczniki razem;
  for (int n = 0; n < kStanowisk; ++n) {
    Liczniki l;
    if (read(rura[0], &l, sizeof l) == static_cast<ssize_t>(sizeof l)) {
      razem.zaksiegowane += l.zaksiegowane;
      razem.cofniete += l.cofniete;
      razem.poprawione += l.poprawione;
      razem.odmowy += l.odmowy;
      razem.bledy += l.bledy;
    }
  }
  while (wait(nullptr) > 0) {
  }
  double czas = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

  std::map<std::string, int> gdzie;
  Liczba suma(0), brutto(0);
  for (const char* t : {"WPISY", "DZIENNIK"}) {
    for (bool b = XQL(std::string("FROM ") + t); b; b = XQLNEXT()) {
      ++gdzie[AllTrim(FieldGet("UID").tekst())];
      suma = suma + FieldGet("K_7").liczba();
      brutto = brutto + FieldGet("BRUTTO").liczba();
    }
    XQLCLOSE();
  }
  // Every workstation is gone: each record and each whole table can be locked.
  int blokady = 0;
  opcje->ustaw("CzasOczekiwaniaNaBlokade", Wartosc(Liczba(0)));
  for (const char* t : {"WPISY", "DZIENNIK"}) {
    OTWORZZBIOR(t);
    blokady += !FORCEFILELOCK();
    FILEUNLOCK();
    for (DbGoTop(); !Eof(); DbSkip()) {
      blokady += !RECLOCK();
      RECUNLOCK();
    }
    ZamknijZbior();
  }
  ZamknijWszystkieDane();
  int brak = 0, podwojne = 0;
  for (int i = 0; i < kDokumentow; ++i) {
    int n = gdzie.count(uid(i)) ? gdzie[uid(i)] : 0;
    brak += n == 0;
    podwojne += n > 1;
  }
  long utracone = razem.poprawione - suma.calkowita();
  const bool kwoty = brutto == Liczba(100L * kDokumentow);
  std::string nazwa = rodzaj == RodzajDanych::SQL ? "SQL" : rodzaj == RodzajDanych::DBF ? "DBF" : "PostgreSQL";
  if (pelna) nazwa += " (synchronous=FULL)";
  std::printf("%-4s %d stanowisk, %.1f s: zaksięgowane %ld, cofnięte %ld, poprawione %ld, odmowy %ld, błędy %ld; "
              "operacji/s %.0f; brakujące %d, podwójne %d, utracone poprawki %ld, suma kwot %s, pozostałe blokady %d\n",
              nazwa.c_str(), kStanowisk, czas, razem.zaksiegowane,
              razem.cofniete, razem.poprawione, razem.odmowy, razem.bledy, (razem.zaksiegowane + razem.cofniete + razem.poprawione) / czas, brak,
              podwojne, utracone, kwoty ? "zgodna" : ("NIEZGODNA: " + brutto.tekst()).c_str(), blokady);
  return brak == 0 && podwojne == 0 && utracone == 0 && kwoty && razem.bledy == 0 && blokady == 0;
}

// An empty database for the run: the one named outside, or one on a
// throw-away server started here (and stopped by the caller).
std::string bazaPostgreSQL(bool& swojSerwer) {
  if (const char* z = std::getenv("KS_BENCH_POSTGRESQL"); z && *z) return z;
  std::string start = std::string("'") + KS_SKRYPT_SERWERA_PG + "' start '" + KS_KATALOG_SERWERA_PG + "'";
  if (std::system(start.c_str()) != 0) throw BladWykonania("Nie uruchomiono serwera PostgreSQL: " + start);
  swojSerwer = true;
  std::string serwer = std::string("host=") + KS_KATALOG_SERWERA_PG + " user=postgres";
  auto a = OtworzPostgreSQL(serwer + " dbname=postgres");
  a->wykonaj("DROP DATABASE IF EXISTS bench_stanowiska WITH (FORCE)");
  a->wykonaj("CREATE DATABASE bench_stanowiska TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'");
  return serwer + " dbname=bench_stanowiska";
}
}  // namespace

int main(int argc, char** argv) {
  double sekundy = argc > 1 ? std::atof(argv[1]) : 3.0;
  fs::path tmp = fs::temp_directory_path() / ("bench_stanowiska." + std::to_string(getpid()));
  bool ok = true;
  try {
    ok = proba(tmp / "sql", RodzajDanych::SQL, sekundy) && ok;
    ok = proba(tmp / "sql-full", RodzajDanych::SQL, sekundy, {}, true) && ok;
    ok = proba(tmp / "dbf", RodzajDanych::DBF, sekundy) && ok;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    ok = false;
  }
  bool swojSerwer = false;
  try {
    ok = proba(tmp / "postgresql", RodzajDanych::PostgreSQL, sekundy, bazaPostgreSQL(swojSerwer)) && ok;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    ok = false;
  }
  if (swojSerwer) {
    std::string stop = std::string("'") + KS_SKRYPT_SERWERA_PG + "' stop '" + KS_KATALOG_SERWERA_PG + "'";
    if (std::system(stop.c_str()) != 0) ok = false;
  }
  std::error_code ec;
  fs::remove_all(tmp, ec);
  return ok ? 0 : 1;
}

// The windows and commands a bookkeeper opens on a year of posted documents,
// on each storage and at each size of the year, each beside a plain query of
// the rows it shows on an open connection (sqlite3 on SQLite, the server's
// connection on PostgreSQL, the data layer's own query on DBF): a window from
// its opening to its first screen read and on to its totals, a command of
// the host to its last line. Both sides work on the company opened before:
// the start is charged to no case. Each case runs in pairs taken in turn
// (window, query; then query, window) on one core; printed are the medians,
// the min-max of the first screens and of the pairs' ratios, and the goal
// beside each: the first screen under 0.5 s, the whole list with its totals
// within 5× the query, the time per row flat from size to size (the table at
// the end puts the sizes side by side). Then the heap a query of the whole
// year holds (flat), and the EDI++ import per document, staging and entering,
// for a short file and a four times longer one (flat).
// Usage: bench_okna [--magazyny sqlite,dbf,postgresql] [--pary N] [--tylko TEKST]
//                   [--import M1,M2] [documents in the year …]
// (default 10000 100000, 3 pairs, import of 250 and 1000 documents; a year of
// 1000000 takes minutes to make on each storage: name it to run it). The
// PostgreSQL server is a throw-away one in the build folder, as the tests' is.
#include <malloc.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DokumentyEdi.h"
#include "Pomiary.h"
#include "host/Polecenia.h"
#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/lists/PlanDziennika.h"
#include "ksiegi/registers/OknaSumKsiegi.h"
#include "ksiegi/registers/PodatkowaKsiega.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/funkcje/sql/PolaczenieSQL.h"

namespace fs = std::filesystem;

using namespace pomiary;

namespace {
constexpr int kRok = edi::kRok;
const char* const kKontrahent = "KONTRAHENT 7";

const char* nazwaMagazynu(RodzajDanych r) { return r == RodzajDanych::SQL ? "SQLite" : r == RodzajDanych::DBF ? "DBF" : "PostgreSQL"; }

// ---- the year

// Entry i of n: sales, purchases, wages and other expenses in turn, a month
// each twelfth of the year, 800 partners, some in the VAT registers with
// their VAT month as posting gives them.
struct Wpis {
  int mies, dzien, ksiega, rejestr;
  int64_t netto, vat;  // grosze
  std::string uid, kontrahent, numer, data, nip;
};
Wpis wpis(long i, long n) {
  static const int kolumny[] = {7, 10, 13, 14, 11, 8};
  Wpis w;
  w.mies = static_cast<int>(std::min(11L, i / std::max(1L, n / 12))) + 1;
  w.dzien = static_cast<int>(i % 28) + 1;
  w.ksiega = kolumny[i % 6];
  w.rejestr = w.ksiega == 7 ? 1 : (w.ksiega == 10 ? 2 : 0);
  w.netto = (i * 104729) % 5000000 + 100;
  w.vat = w.rejestr ? (w.netto * 23 + 50) / 100 : 0;
  char d[16];
  std::snprintf(d, sizeof d, "%04d%02d%02d", kRok, w.mies, w.dzien);
  w.data = d;
  w.uid = "DOK-" + std::to_string(i);
  w.kontrahent = "KONTRAHENT " + std::to_string(i % 800);
  w.numer = "FV " + std::to_string(i + 1);
  w.nip = std::to_string(5260000000LL + (i % 800) * 1237);
  return w;
}
const char* const kNazwaPelna = "Przedsiębiorstwo Handlowo-Usługowe Kontrahent Spółka z o.o.";

// Straight into SQLite's file: the fastest way to a year of a million.
void wypelnijSQLite(const fs::path& k, long n) {
  sqlite3* db = nullptr;
  sqlite3_open((k / "firma.db").c_str(), &db);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO DZIENNIK (ROK, UID, KSIEGA, NAZWA_SKR, NUMER_DOK, DATA, DZIEN, MIES_KS, DATA_ZDAR, DATA_OTRZ, OPIS, REJESTR, "
                     "BRUTTO, NETTO22, VAT22, NIP_KOD, NIP, NAZWA_PEL, ADRES, MIASTO, MIES_VAT, ROK_VAT) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, "
                     "?6, ?6, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20)",
                     -1, &st, nullptr);
  for (long i = 0; i < n; ++i) {
    const Wpis w = wpis(i, n);
    int k = 0;
    auto t = [&](const std::string& s) { sqlite3_bind_text(st, ++k, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT); };
    auto c = [&](int64_t v) { sqlite3_bind_int64(st, ++k, v); };
    // Amounts as the storage keeps them: whole grosze.
    c(kRok), t(w.uid), c(w.ksiega), t(w.kontrahent), t(w.numer), t(w.data), c(w.dzien), c(w.mies), t("Opis zdarzenia gospodarczego");
    c(w.rejestr), c(w.netto + w.vat), c(w.rejestr ? w.netto : 0), c(w.vat), t(w.rejestr ? "PL" : ""), t(w.nip), t(kNazwaPelna);
    t("ul. Długa 5"), t("Łódź"), c(w.rejestr ? w.mies : 0), c(w.rejestr ? kRok : 0);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// The same entries through the data layer (DBF, PostgreSQL), many to a transaction.
void wypelnijWarstwa(long n) {
  KontekstZbioru kz;
  OTWORZZBIOR("DZIENNIK");
  const auto kwota = [](int64_t g) { return Liczba::zMantysy(g, 2); };
  for (long od = 0; od < n; od += 10000) {
    TransakcjaDanych t;
    for (long i = od; i < std::min(n, od + 10000); ++i) {
      const Wpis w = wpis(i, n);
      RECAPPEND();
      const Data d = Data::stod(w.data);
      FieldPut("ROK", kRok), FieldPut("UID", w.uid), FieldPut("KSIEGA", w.ksiega), FieldPut("NAZWA_SKR", w.kontrahent);
      FieldPut("NUMER_DOK", w.numer), FieldPut("DATA", d), FieldPut("DZIEN", w.dzien), FieldPut("MIES_KS", w.mies), FieldPut("DATA_ZDAR", d);
      FieldPut("DATA_OTRZ", d), FieldPut("OPIS", "Opis zdarzenia gospodarczego"), FieldPut("REJESTR", w.rejestr);
      FieldPut("BRUTTO", kwota(w.netto + w.vat)), FieldPut("NETTO22", kwota(w.rejestr ? w.netto : 0)), FieldPut("VAT22", kwota(w.vat));
      FieldPut("NIP_KOD", w.rejestr ? "PL" : ""), FieldPut("NIP", w.nip), FieldPut("NAZWA_PEL", kNazwaPelna), FieldPut("ADRES", "ul. Długa 5");
      FieldPut("MIASTO", "Łódź"), FieldPut("MIES_VAT", w.rejestr ? w.mies : 0), FieldPut("ROK_VAT", w.rejestr ? kRok : 0);
      RECUNLOCK();
    }
    DbCommit();
    t.zatwierdz();
  }
  ZamknijZbior();
}

// The company in `k` with a year of n posted entries, opened as the host opens it.
void firma(const fs::path& k, long n, RodzajDanych r, const std::string& pg) {
  UtworzDaneFirmy(k, r, kRok, pg);
  ZamknijWszystkieDane();
  if (r == RodzajDanych::SQL) wypelnijSQLite(k, n);
  Host().ustawKatalogKorzenia(k);
  Host().ustawKatalogProgramu(k);  // its options beside its company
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
  if (r != RodzajDanych::SQL) wypelnijWarstwa(n);
  OtworzObiektyFirmy();
  Host().ustawZmienna("TypNumeracji", Wartosc(0));
  edi::przygotujDoImportu();
}

// ---- the plain query: every column of the rows, on a connection opened before

class Zapytanie {
 public:
  virtual ~Zapytanie() = default;
  // The rows of the year `warunek` picks (SQL over the journal's fields, the
  // bench's own constants), in `porzadek`: how many.
  virtual long wiersze(const std::string& warunek, const std::string& porzadek) = 0;
  static std::string tekst(const std::string& warunek, const std::string& porzadek) {
    return "SELECT * FROM DZIENNIK WHERE ROK=" + std::to_string(kRok) + (warunek.empty() ? "" : " AND " + warunek) + " ORDER BY " + porzadek;
  }
};

class ZapytanieSQLite : public Zapytanie {
 public:
  explicit ZapytanieSQLite(const fs::path& k) {
    sqlite3_open_v2((k / "firma.db").c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  }
  ~ZapytanieSQLite() override { sqlite3_close(db_); }
  long wiersze(const std::string& warunek, const std::string& porzadek) override {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db_, tekst(warunek, porzadek).c_str(), -1, &st, nullptr);
    long n = 0;
    double s = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(st); ++c) s += sqlite3_column_type(st, c) == SQLITE_TEXT ? sqlite3_column_bytes(st, c) : sqlite3_column_double(st, c);
      ++n;
    }
    sqlite3_finalize(st);
    return s < 0 ? -1 : n;
  }

 private:
  sqlite3* db_ = nullptr;
};

class ZapytaniePostgreSQL : public Zapytanie {
 public:
  explicit ZapytaniePostgreSQL(const std::string& polaczenie) : db_(OtworzPostgreSQL(polaczenie)) {}
  long wiersze(const std::string& warunek, const std::string& porzadek) override {
    auto r = db_->zapytanie(tekst(warunek, porzadek));
    long n = 0;
    size_t s = 0;
    while (r->nastepny()) {
      for (int c = 0; c < r->liczbaKolumn(); ++c) s += r->kolumna(c).nil() ? 0 : 1;
      ++n;
    }
    return s == 0 && n > 0 ? -1 : n;
  }

 private:
  std::unique_ptr<PolaczenieSQL> db_;
};

// DBF has no engine but the layer: its query, every field of each row read.
class ZapytanieDBF : public Zapytanie {
 public:
  long wiersze(const std::string& warunek, const std::string& porzadek) override {
    KontekstZbioru kz;
    long n = 0;
    size_t s = 0;
    for (bool b = XQL("FROM DZIENNIK WHERE ROK={1}" + (warunek.empty() ? std::string() : " AND " + warunek) + " ORDER BY " + porzadek, kRok); b;
         b = XQLNEXT()) {
      if (pola_.empty()) pola_ = PolaObszaru();
      for (const auto& f : pola_) s += FieldGet(f).nil() ? 0 : 1;
      ++n;
    }
    XQLCLOSE();
    return s == 0 && n > 0 ? -1 : n;
  }

 private:
  std::vector<std::string> pola_;
};

// ---- the windows and the commands

struct Pomiar {
  double ekran = -1, calosc = 0;  // ms; ekran -1: a command, no screen of its own
  long wierszy = 0;
};

// The rows a list shows on its first screen, around its current row, as its view reads them.
void ekran(PrzegladarkaBazowa& p) {
  const long n = p.ileWierszy(), strona = p.wierszyNaStronie();
  const long biez = std::clamp(p.biezacy(), 1L, std::max(1L, n));
  const long od = std::max(1L, biez - strona + 1);
  for (long w = od; w <= std::min(n, od + strona - 1); ++w)
    for (int k = 1; k <= p.colCount(); ++k)
      if (!p.getColumn(k)->ukryta) (void)p.komorka(w, k);
}

void sumy(PrzegladarkaBazowa& p) {
  for (int k = 1; k <= p.colCount(); ++k)
    if (p.getColumn(k)->kolumnaSumowana) (void)p.suma(k);
}

// A list window: opened by `otworz`, its first screen read, then its totals;
// with `potem`, the key it presses after the window opened is what is timed.
Pomiar okno(const std::function<std::shared_ptr<Plan>()>& otworz, const std::function<void(Plan&)>& potem = {}) {
  Pomiar m;
  auto t0 = std::chrono::steady_clock::now();
  auto teraz = [&] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(); };
  std::shared_ptr<Plan> o = otworz();
  if (!o || !o->Przegladarka_) return m;
  if (potem) {
    ekran(*o->Przegladarka_);
    t0 = std::chrono::steady_clock::now();
    potem(*o);
  }
  ekran(*o->Przegladarka_);
  m.ekran = teraz();
  sumy(*o->Przegladarka_);
  m.calosc = teraz();
  m.wierszy = o->Przegladarka_->ileWierszy();
  o->destroy();
  return m;
}

std::shared_ptr<Plan> dziennik(int kryterium = 0, const Wartosc& wartosc = {}) {
  auto l = std::make_shared<PlanDziennika>();
  if (!l->init()) return nullptr;
  if (kryterium) {
    std::vector<bool> z = l->Zaznacznik;
    std::vector<Wartosc> f = l->Filtr;
    z[static_cast<size_t>(kryterium)] = true;
    f[static_cast<size_t>(kryterium)] = wartosc;
    l->aktualizujFiltr(&z, &f);
  }
  return l;
}

std::shared_ptr<Plan> plan(const char* klasa) { return std::dynamic_pointer_cast<Plan>(KlasaONazwie(klasa).nowy()); }

// A command of the host in this process, its output discarded: its lines.
long polecenie(std::vector<std::string> a) {
  std::vector<const char*> argv = {"ksiegowosc"};
  for (auto& s : a) argv.push_back(s.c_str());
  std::ostringstream out, err;
  const int kod = UruchomHosta(static_cast<int>(argv.size()), argv.data(), out, err);
  if (kod != 0) std::fprintf(stderr, "  %s: %s\n", a[0].c_str(), err.str().c_str());
  const std::string t = out.str();
  return static_cast<long>(std::count(t.begin(), t.end(), '\n'));
}
Pomiar wPoleceniu(std::vector<std::string> a) {
  Pomiar m;
  m.calosc = mierz([&] { m.wierszy = polecenie(a); });
  return m;
}

// ---- pairs taken in turn, and what is printed of them

// `t` padded with blanks to `n` characters (not bytes: the names are Polish).
std::string wyrownaj(const std::string& t, size_t n) {
  size_t znakow = 0;
  for (unsigned char c : t) znakow += (c & 0xC0) != 0x80;
  return t + std::string(n > znakow ? n - znakow : 0, ' ');
}

struct Wynik {
  std::string nazwa;
  double ekran = -1, ekranMin = 0, ekranMax = 0, calosc = 0, zapytanie = 0, iloraz = 0, ilorazMin = 0, ilorazMax = 0;
  long wierszy = 0, wierszyZapytania = 0;
};

struct Bench {
  int pary = 3;
  std::string tylko;
  Zapytanie* zapytanie = nullptr;
  std::vector<Wynik> wyniki;

  bool pomin(const std::string& nazwa) const { return !tylko.empty() && nazwa.find(tylko) == std::string::npos; }

  // `a`: the window or command; `przed`: what goes before each run of it, untimed.
  void przypadek(const std::string& nazwa, const std::function<Pomiar()>& a, const std::string& warunek, const std::string& porzadek,
                 const std::function<void()>& przed = {}) {
    if (pomin(nazwa)) return;
    std::vector<double> ekrany, calosci, zapytania, ilorazy;
    Wynik w;
    w.nazwa = nazwa;
    for (int p = 0; p < pary; ++p) {
      Pomiar m;
      double z = 0;
      auto A = [&] {
        if (przed) przed();
        m = a();
      };
      auto B = [&] { z = mierz([&] { w.wierszyZapytania = zapytanie->wiersze(warunek, porzadek); }); };
      if (p % 2 == 0) A(), B();
      else B(), A();
      if (m.ekran >= 0) ekrany.push_back(m.ekran);
      calosci.push_back(m.calosc);
      zapytania.push_back(z);
      ilorazy.push_back(z > 0 ? m.calosc / z : 0);
      w.wierszy = m.wierszy;
    }
    // A window that shows no rows of its own (sums) is reckoned by the rows it adds up.
    if (w.wierszy < 0) w.wierszy = w.wierszyZapytania;
    if (!ekrany.empty()) {
      w.ekran = mediana(ekrany);
      w.ekranMin = *std::min_element(ekrany.begin(), ekrany.end());
      w.ekranMax = *std::max_element(ekrany.begin(), ekrany.end());
    }
    w.calosc = mediana(calosci);
    w.zapytanie = mediana(zapytania);
    w.iloraz = mediana(ilorazy);
    w.ilorazMin = *std::min_element(ilorazy.begin(), ilorazy.end());
    w.ilorazMax = *std::max_element(ilorazy.begin(), ilorazy.end());
    wypisz(w);
    wyniki.push_back(w);
  }

  static void wypisz(const Wynik& w) {
    char e[64] = "";
    if (w.ekran >= 0)
      std::snprintf(e, sizeof e, "ekran %7.1f ms (%.0f-%.0f)%s", w.ekran, w.ekranMin, w.ekranMax, w.ekranMax < 500 ? "" : " >0.5s");
    const double naWiersz = w.wierszy > 0 ? 1000.0 * w.calosc / static_cast<double>(w.wierszy) : 0;
    std::printf("    %s %7ld | %s | całość %8.1f ms %6.1f µs/wiersz | zapytanie %7.1f ms (%ld) | %5.1f× (%.1f-%.1f×)%s\n",
                wyrownaj(w.nazwa, 36).c_str(), w.wierszy, wyrownaj(e, 30).c_str(), w.calosc, naWiersz, w.zapytanie, w.wierszyZapytania, w.iloraz, w.ilorazMin, w.ilorazMax,
                w.ilorazMax <= 5 ? "" : " >5×");
  }
};

// The heap a query of the whole year holds while it is walked, in bytes.
size_t pamiecRoku() {
  KontekstZbioru kz;
  malloc_trim(0);
  const size_t p0 = zajetaPamiec();
  size_t szczyt = p0;
  long n = 0;
  for (bool b = XQL("FROM DZIENNIK WHERE ROK={1}", kRok); b; b = XQLNEXT()) {
    (void)FieldGet("BRUTTO");
    if (++n % 1000 == 0) szczyt = std::max(szczyt, zajetaPamiec());
  }
  szczyt = std::max(szczyt, zajetaPamiec());
  XQLCLOSE();
  return szczyt - p0;
}

// The EDI++ import of m documents: staging and entering, ms a document.
std::pair<double, double> importuj(const fs::path& k, long od, long m, edi::Cisza& cisza) {
  const fs::path plik = edi::plikEpp(k, od, m);
  double staging = 0, wprowadzanie = 0;
  long n = 0;
  {
    auto okno = std::make_unique<PlanImportowania>();
    okno->otworzTabele();
    staging = mierz([&] { n = okno->importujEpp(plik.string()); });
  }
  auto plan = std::dynamic_pointer_cast<PlanImportowania>(KlasaONazwie("PlanImportowania").nowy());
  wprowadzanie = mierz([&] { plan->wprowadzWszystkie(); });
  if (auto o = plan->oknoWstrzymania()) std::printf("    UWAGA: wprowadzanie czeka na okno \"%s\"\n", o->title().c_str());
  plan->destroy();
  fs::remove(plik);
  if (n != m || cisza.pytan || cisza.komunikatow)
    std::printf("    UWAGA: na liście %ld z %ld, pytań %ld, komunikatów %ld: %s\n", n, m, cisza.pytan, cisza.komunikatow, cisza.ostatni.c_str());
  cisza.pytan = cisza.komunikatow = 0;
  return {staging / static_cast<double>(m), wprowadzanie / static_cast<double>(m)};
}

// A database of its own for each company on the throw-away server.
struct SerwerPG {
  std::string serwer = std::string("host=") + KS_KATALOG_SERWERA_PG + " user=postgres";
  bool uruchomiony = false;
  bool uruchom() {
    const std::string start = std::string("'") + KS_SKRYPT_SERWERA_PG + "' start '" + KS_KATALOG_SERWERA_PG + "'";
    uruchomiony = std::system(start.c_str()) == 0;
    return uruchomiony;
  }
  std::string baza(const std::string& nazwa) {
    auto a = OtworzPostgreSQL(serwer + " dbname=postgres");
    a->wykonaj("DROP DATABASE IF EXISTS " + nazwa + " WITH (FORCE)");
    a->wykonaj("CREATE DATABASE " + nazwa + " TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'");
    return serwer + " dbname=" + nazwa;
  }
  void usun(const std::string& nazwa) { OtworzPostgreSQL(serwer + " dbname=postgres")->wykonaj("DROP DATABASE IF EXISTS " + nazwa + " WITH (FORCE)"); }
  ~SerwerPG() {
    if (!uruchomiony) return;
    const std::string stop = std::string("'") + KS_SKRYPT_SERWERA_PG + "' stop '" + KS_KATALOG_SERWERA_PG + "'";
    if (std::system(stop.c_str()) != 0) std::fprintf(stderr, "Nie zatrzymano serwera PostgreSQL.\n");
  }
};

std::vector<std::string> podziel(const std::string& t) {
  std::vector<std::string> w;
  std::stringstream s(t);
  for (std::string x; std::getline(s, x, ',');)
    if (!x.empty()) w.push_back(x);
  return w;
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<long> lata;
  std::vector<RodzajDanych> magazyny = {RodzajDanych::SQL, RodzajDanych::DBF, RodzajDanych::PostgreSQL};
  std::vector<long> importy = {250, 1000};
  Bench b;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool dalej = i + 1 < argc;
    if (a == "--pary" && dalej) b.pary = std::max(1, std::atoi(argv[++i]));
    else if (a == "--tylko" && dalej) b.tylko = argv[++i];
    else if (a == "--import" && dalej) {
      importy.clear();
      for (const auto& x : podziel(argv[++i])) importy.push_back(std::atol(x.c_str()));
    } else if (a == "--magazyny" && dalej) {
      magazyny.clear();
      for (const auto& x : podziel(argv[++i]))
        magazyny.push_back(x == "dbf" ? RodzajDanych::DBF : x == "postgresql" ? RodzajDanych::PostgreSQL : RodzajDanych::SQL);
    } else lata.push_back(std::atol(a.c_str()));
  }
  if (lata.empty()) lata = {10000, 100000};
  auto folder = nowyFolder("ks-okna");
  if (!folder) return 1;
  const fs::path kat = *folder;
  Host().ustawKatalogProgramu(kat);
  edi::Cisza cisza;
  UstawDialogi(&cisza);
  const int rdzen = jedenRdzen();
  SerwerPG serwer;
  std::printf("Okna i polecenia na roku %d, czas zegara (ms), %d pary na przemian, rdzeń %d; każdy przypadek: mediana, "
              "(min-max) pierwszego ekranu (cel < 500 ms) i ilorazu par całość ÷ zwykłe zapytanie o te same wiersze (cel ≤ 5×)\n",
              kRok, b.pary, rdzen);
  std::map<std::pair<int, long>, std::vector<Wynik>> zebrane;
  std::map<std::pair<int, long>, size_t> pamieci;
  std::map<std::pair<int, long>, std::vector<std::pair<double, double>>> zImportu;
  for (RodzajDanych r : magazyny) {
    if (r == RodzajDanych::PostgreSQL && !serwer.uruchomiony && !serwer.uruchom()) {
      std::printf("  PostgreSQL: nie uruchomiono serwera, pominięto\n");
      continue;
    }
    for (long n : lata) {
      const fs::path k = kat / (std::string(nazwaMagazynu(r)) + "-" + std::to_string(n));
      const std::string nazwaBazy = "bench_okna_" + std::to_string(n);
      const std::string pg = r == RodzajDanych::PostgreSQL ? serwer.baza(nazwaBazy) : std::string();
      const double tWyp = mierz([&] { firma(k, n, r, pg); });
      std::unique_ptr<Zapytanie> z;
      if (r == RodzajDanych::SQL) z = std::make_unique<ZapytanieSQLite>(k);
      else if (r == RodzajDanych::DBF) z = std::make_unique<ZapytanieDBF>();
      else z = std::make_unique<ZapytaniePostgreSQL>(pg);
      b.zapytanie = z.get();
      b.wyniki.clear();
      std::printf("  %s, %ld dokumentów (rok zrobiony w %.0f s)\n", nazwaMagazynu(r), n, tWyp / 1000);
      // The start (libraries, the company's objects, the connections, the caches) is no case's.
      okno([] { return dziennik(); });
      (void)z->wiersze("MIES_KS=1", "ID");
      const std::string kk = k.string(), rok = std::to_string(kRok);
      polecenie({"dziennik", "--katalog", kk, "MIES_KS=1"});

      const std::string kontr = std::string("NAZWA_SKR='") + kKontrahent + "'";
      b.przypadek("Dziennik", [] { return okno([] { return dziennik(); }); }, "", "ID");
      b.przypadek("Dziennik: kontrahent", [] { return okno([] { return dziennik(KryteriumDziennika::Kontrahent, Wartosc(kKontrahent)); }); }, kontr, "ID");
      b.przypadek("Dziennik: miesiąc", [] { return okno([] { return dziennik(KryteriumDziennika::MiesiacZaksiegowania, Wartosc(3)); }); }, "MIES_KS=3",
                  "ID");
      b.przypadek("Dziennik: End", [] { return okno([] { return dziennik(); }, [](Plan& o) { o.Przegladarka_->klawisz(klawisz::VK(0x23)); }); }, "", "ID");
      b.przypadek("Dziennik: Home", [] { return okno([] { return dziennik(); }, [](Plan& o) { o.Przegladarka_->klawisz(klawisz::VK(0x24)); }); }, "",
                  "ID");
      b.przypadek("Księga: marzec", [] { return okno([] { return plan("PlanKsiazki"); }); }, "MIES_KS=3 AND KSIEGA<>0", "MIES_KS, DZIEN, ID");
      b.przypadek("Rejestr VAT sprzedaży: marzec", [] { return okno([] { return plan("PlanEwidencjiVATSprzedazy"); }); },
                  "MIES_VAT=3 AND REJESTR=1", "MIES_KS, DZIEN, ID");
      b.przypadek("Sumy księgi roku",
                  [] {
                    Pomiar m;
                    m.calosc = m.ekran = mierz([] {
                      auto o = std::make_shared<PodatkowaKsiegaPrzychodowIRozchodowSumy>();
                      o->init(Wartosc(12), Wartosc(), false);  // January to December
                      o->destroy();
                    });
                    m.wierszy = -1;
                    return m;
                  },
                  "KSIEGA<>0", "MIES_KS, DZIEN, ID");
      // A key field written just before (a day of an entry of the book): a DBF index of it is made again.
      long zmiana = 0;
      b.przypadek("Księga: marzec po zmianie dnia", [] { return okno([] { return plan("PlanKsiazki"); }); }, "MIES_KS=3 AND KSIEGA<>0",
                  "MIES_KS, DZIEN, ID", [&] {
                    KontekstZbioru kz;
                    OTWORZZBIOR("DZIENNIK");
                    DbGoto(1 + (++zmiana * 4999) % n);
                    if (RECLOCK()) FieldPut("DZIEN", Wartosc(FieldGet("DZIEN").liczba() % Liczba(28) + Liczba(1)));
                    RECUNLOCK();
                    ZamknijZbior();
                  });
      b.przypadek("polecenie dziennik", [&] { return wPoleceniu({"dziennik", "--katalog", kk}); }, "", "ID");
      b.przypadek("polecenie dziennik NAZWA_SKR", [&] { return wPoleceniu({"dziennik", "--katalog", kk, std::string("NAZWA_SKR=") + kKontrahent}); },
                  kontr, "ID");
      b.przypadek("polecenie dziennik MIES_KS=3", [&] { return wPoleceniu({"dziennik", "--katalog", kk, "MIES_KS=3"}); }, "MIES_KS=3", "ID");
      b.przypadek("polecenie ksiega --miesiac 3", [&] { return wPoleceniu({"ksiega", "--katalog", kk, "--rok", rok, "--miesiac", "3"}); },
                  "MIES_KS=3 AND KSIEGA<>0", "MIES_KS, DZIEN, ID");
      b.przypadek("polecenie ksiega (rok)", [&] { return wPoleceniu({"ksiega", "--katalog", kk, "--od", "01.01." + rok, "--do", "31.12." + rok}); },
                  "KSIEGA<>0", "MIES_KS, DZIEN, ID");
      b.przypadek("polecenie rejestr-vat sprzedaz", [&] { return wPoleceniu({"rejestr-vat", "sprzedaz", "--katalog", kk, "--rok", rok, "--miesiac", "3"}); },
                  "MIES_VAT=3 AND REJESTR=1", "MIES_KS, DZIEN, ID");
      b.przypadek("polecenie rejestr-vat wszystkie",
                  [&] { return wPoleceniu({"rejestr-vat", "wszystkie", "--katalog", kk, "--rok", rok, "--miesiac", "3"}); },
                  "MIES_VAT=3 AND REJESTR<>0", "MIES_KS, DZIEN, ID");
      zebrane[{static_cast<int>(r), n}] = b.wyniki;
      if (!b.pomin("dokument")) {
        // One document entered and posted, in a year of this size.
        polecenie({"dodaj-kontrahenta", "--katalog", kk, "--nazwa", "MEBLEX", "--nip", "7010001453", "--pelna", "Meblex sp. z o.o.", "--adres",
                   "ul. Długa 5", "--kod", "00-238", "--miasto", "Warszawa"});
        const double dodaj = mierz([&] {
          polecenie({"dokument", "dodaj", "--katalog", kk, "NAZWA_SKR=MEBLEX", "NUMER_DOK=B 1", "DATA=" + rok + "-03-10", "DATA_KS=" + rok + "-03-10",
                     "KONTO=401", "KSIEGA=10", "REJESTR=0", "BRUTTO=10"});
        });
        const double ksieguj = mierz([&] { polecenie({"dokument", "ksieguj", "--katalog", kk, "B 1"}); });
        std::printf("    dokument dodaj %.1f ms, dokument ksieguj %.1f ms\n", dodaj, ksieguj);
      }
      if (!b.pomin("pamięć")) {
        const size_t p = pamiecRoku();
        pamieci[{static_cast<int>(r), n}] = p;
        std::printf("    pamięć zapytania o cały rok: %.1f MB, %.1f B/wiersz (cel: płaska)\n", static_cast<double>(p) / 1048576.0,
                    static_cast<double>(p) / static_cast<double>(n));
      }
      if (!b.pomin("import")) {
        long od = 0;
        for (long m : importy) {
          const auto [s, w] = importuj(k, od, m, cisza);
          od += m;
          zImportu[{static_cast<int>(r), n}].push_back({s, w});
          std::printf("    import EDI++ %5ld dokumentów: lista %6.2f ms/dok., wprowadzanie z księgowaniem %6.2f ms/dok.\n", m, s, w);
        }
      }
      b.zapytanie = nullptr;
      z.reset();
      ZamknijWszystkieDane();
      fs::remove_all(k);
      if (r == RodzajDanych::PostgreSQL) serwer.usun(nazwaBazy);
    }
  }
  // Side by side: each case at each size, against its goals.
  std::printf("\nZestawienie: mediana pierwszego ekranu (ms) / mediana ilorazu całość ÷ zapytanie / µs na wiersz\n");
  for (RodzajDanych r : magazyny) {
    std::printf("  %s", wyrownaj(nazwaMagazynu(r), 38).c_str());
    for (long n : lata) std::printf(" | %27ld", n);
    std::printf("\n");
    const auto& pierwsze = zebrane[{static_cast<int>(r), lata.front()}];
    for (size_t i = 0; i < pierwsze.size(); ++i) {
      std::printf("    %s", wyrownaj(pierwsze[i].nazwa, 36).c_str());
      for (long n : lata) {
        const auto& w = zebrane[{static_cast<int>(r), n}];
        if (i >= w.size()) continue;
        const double naWiersz = w[i].wierszy > 0 ? 1000.0 * w[i].calosc / static_cast<double>(w[i].wierszy) : 0;
        char e[16] = "      -";
        if (w[i].ekran >= 0) std::snprintf(e, sizeof e, "%7.1f", w[i].ekran);
        std::printf(" | %s %6.1f× %8.1f µs", e, w[i].iloraz, naWiersz);
      }
      std::printf("\n");
    }
    std::printf("    %s", wyrownaj("pamięć zapytania o rok (MB)", 36).c_str());
    for (long n : lata) std::printf(" | %27.1f", static_cast<double>(pamieci[{static_cast<int>(r), n}]) / 1048576.0);
    std::printf("\n");
    for (size_t m = 0; m < importy.size(); ++m) {
      std::printf("    %s", wyrownaj("import " + std::to_string(importy[m]) + ": lista / wprowadzanie", 36).c_str());
      for (long n : lata) {
        const auto& w = zImportu[{static_cast<int>(r), n}];
        if (m < w.size()) std::printf(" | %10.2f / %6.2f ms/dok.", w[m].first, w[m].second);
      }
      std::printf("\n");
    }
  }
  UstawDialogi(nullptr);
  std::error_code ec;
  fs::remove_all(kat, ec);
  return 0;
}

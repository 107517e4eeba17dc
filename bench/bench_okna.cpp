// The windows and commands a bookkeeper opens on a year of posted documents,
// each beside a plain SQLite query of the same rows: from the window's
// opening (its menu's action) to its first screen read, and on to its totals;
// End in the journal; the command line's journal, book and VAT register; and
// one document entered and posted. The goals: a first screen under 0.5 s at
// every size, totals and whole listings within 5× the plain query, and the
// time per row flat as the year grows.
// Usage: bench_okna [documents in the year …] (default 10000 100000; a
// year of 1000000 takes some minutes to make and to read: name it to run it)
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Pomiary.h"
#include "RokKsiegi.h"
#include "host/Polecenia.h"
#include "ksiegi/lists/PlanDziennika.h"
#include "ksiegi/lists/PlanKsiazki.h"
#include "ksiegi/registers/OknaSumKsiegi.h"
#include "ksiegi/registers/PodatkowaKsiega.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/firma/ObiektyFirmy.h"

namespace fs = std::filesystem;

using namespace pomiary;

namespace {
constexpr int kRok = RokKsiegiRok;
const char* const kKontrahent = "KONTRAHENT 7";

struct Pomiar {
  double ekran = -1, sumy = -1;  // ms; -1: not measured
  long wierszy = 0;
};

// The rows a list shows on its first screen, around its current row, as its view reads them.
long ekran(PrzegladarkaBazowa& p) {
  const long n = p.ileWierszy(), strona = p.wierszyNaStronie();
  const long bież = std::clamp(p.biezacy(), 1L, std::max(1L, n));
  const long od = std::max(1L, bież - strona + 1);
  long komorek = 0;
  for (long w = od; w <= std::min(n, od + strona - 1); ++w)
    for (int k = 1; k <= p.colCount(); ++k)
      if (!p.getColumn(k)->ukryta) (void)p.komorka(w, k), ++komorek;
  return komorek;
}

void sumy(PrzegladarkaBazowa& p) {
  for (int k = 1; k <= p.colCount(); ++k)
    if (p.getColumn(k)->kolumnaSumowana) (void)p.suma(k);
}

// A list window: opened by `otworz`, its first screen read, then its totals.
Pomiar okno(const std::function<std::shared_ptr<Plan>()>& otworz, const std::function<void(Plan&)>& potem = {}) {
  Pomiar m;
  std::shared_ptr<Plan> o;
  auto t0 = std::chrono::steady_clock::now();
  auto teraz = [&] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(); };
  o = otworz();
  if (!o || !o->Przegladarka_) return m;
  if (potem) {
    // What is timed is the key, after the window opened.
    ekran(*o->Przegladarka_);
    t0 = std::chrono::steady_clock::now();
    potem(*o);
  }
  ekran(*o->Przegladarka_);
  m.ekran = teraz();
  sumy(*o->Przegladarka_);
  m.sumy = teraz();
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

// A command of the host in this process, its output discarded; its lines.
long polecenie(std::vector<std::string> a) {
  std::vector<const char*> argv = {"ksiegowosc"};
  for (auto& s : a) argv.push_back(s.c_str());
  std::ostringstream out, err;
  int kod = UruchomHosta(static_cast<int>(argv.size()), argv.data(), out, err);
  if (kod != 0) std::fprintf(stderr, "  %s: %s\n", a[0].c_str(), err.str().c_str());
  const std::string t = out.str();
  return static_cast<long>(std::count(t.begin(), t.end(), '\n'));
}

// Every column of the rows `warunek` picks, read as a program reads them: the plain query.
double zapytanie(sqlite3* db, const std::string& warunek, long& wierszy) {
  return mierz([&] {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, ("SELECT * FROM DZIENNIK WHERE ROK=" + std::to_string(kRok) + warunek + " ORDER BY ROK, MIES_KS, DZIEN, ID").c_str(),
                       -1, &st, nullptr);
    double s = 0;
    wierszy = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(st); ++c) s += sqlite3_column_type(st, c) == SQLITE_TEXT ? sqlite3_column_bytes(st, c) : sqlite3_column_double(st, c);
      ++wierszy;
    }
    sqlite3_finalize(st);
    if (s < 0) wierszy = -1;
  });
}

void wiersz(const char* co, const Pomiar& m, double plain, long wierszyZapytania) {
  const double naWiersz = m.wierszy > 0 ? 1000.0 * m.sumy / static_cast<double>(m.wierszy) : 0;
  std::printf("    %-34s %7ld wierszy: ekran %8.1f ms, sumy %9.1f ms (%5.1f µs/wiersz) | zapytanie %7.1f ms (%ld wierszy), %5.1f×\n", co,
              m.wierszy, m.ekran, m.sumy, naWiersz, plain, wierszyZapytania, plain > 0 ? m.sumy / plain : 0.0);
}

void polecenieWiersz(const char* co, double ms, long linii, double plain, long wierszyZapytania) {
  std::printf("    %-34s %7ld linii:  całość %8.1f ms %31s| zapytanie %7.1f ms (%ld wierszy), %5.1f×\n", co, linii, ms, "", plain, wierszyZapytania,
              plain > 0 ? ms / plain : 0.0);
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<long> lata;
  for (int i = 1; i < argc; ++i) lata.push_back(std::atol(argv[i]));
  if (lata.empty()) lata = {10000, 100000};
  auto folder = pomiary::nowyFolder("ks-okna");
  if (!folder) return 1;
  const fs::path kat = *folder;
  Host().ustawKatalogProgramu(kat);
  std::printf("Okna i polecenia na roku %d, czas zegara (ms); „×”: całość (sumy, cała lista) przez zwykłe zapytanie o te same wiersze\n", kRok);
  for (long n : lata) {
    const fs::path k = kat / std::to_string(n);
    rokKsiegi(k, n, kRok);
    {
      // The registers' rows carry their VAT month, as posting gives them.
      sqlite3* db = otworzBaze(k);
      sqlite3_exec(db, "UPDATE DZIENNIK SET MIES_VAT=MIES_KS, ROK_VAT=ROK, DATA_OTRZ=DATA, NIP_KOD='PL' WHERE REJESTR<>0", nullptr, nullptr, nullptr);
      sqlite3_close(db);
    }
    Host().ustawOkres(kRok, 3);
    sqlite3* db = nullptr;
    sqlite3_open_v2((k / "firma.db").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    std::printf("  %ld dokumentów\n", n);
    long wz = 0;
    double zRok = zapytanie(db, "", wz);
    long wzRok = wz;
    double zKontr = zapytanie(db, std::string(" AND NAZWA_SKR='") + kKontrahent + "'", wz);
    long wzKontr = wz;
    double zMarzec = zapytanie(db, " AND MIES_KS=3", wz);
    long wzMarzec = wz;
    double zKsiegaMarzec = zapytanie(db, " AND MIES_KS=3 AND KSIEGA<>0", wz);
    long wzKsiegaMarzec = wz;
    double zKsiega = zapytanie(db, " AND KSIEGA<>0", wz);
    long wzKsiega = wz;
    double zVat = zapytanie(db, " AND MIES_VAT=3 AND REJESTR=1", wz);
    long wzVat = wz;

    wiersz("Dziennik", okno([] { return dziennik(); }), zRok, wzRok);
    wiersz("Dziennik: kontrahent", okno([] { return dziennik(KryteriumDziennika::Kontrahent, Wartosc(kKontrahent)); }), zKontr, wzKontr);
    wiersz("Dziennik: miesiąc", okno([] { return dziennik(KryteriumDziennika::MiesiacZaksiegowania, Wartosc(3)); }), zMarzec, wzMarzec);
    wiersz("Dziennik: End", okno([] { return dziennik(); }, [](Plan& o) { o.Przegladarka_->klawisz(klawisz::VK(0x23)); }), zRok, wzRok);
    wiersz("Dziennik: Home", okno([] { return dziennik(); }, [](Plan& o) { o.Przegladarka_->klawisz(klawisz::VK(0x24)); }), zRok, wzRok);
    wiersz("Księga: marzec", okno([] { return std::dynamic_pointer_cast<Plan>(KlasaONazwie("PlanKsiazki").nowy()); }), zKsiegaMarzec,
           wzKsiegaMarzec);
    wiersz("Rejestr VAT sprzedaży: marzec",
           okno([] { return std::dynamic_pointer_cast<Plan>(KlasaONazwie("PlanEwidencjiVATSprzedazy").nowy()); }), zVat, wzVat);
    {
      Pomiar m;
      m.sumy = m.ekran = mierz([] {
        auto o = std::make_shared<PodatkowaKsiegaPrzychodowIRozchodowSumy>();
        o->init(Wartosc(12), Wartosc(), false);  // January to December
        o->destroy();
      });
      m.wierszy = wzKsiega;
      wiersz("Sumy księgi roku", m, zKsiega, wzKsiega);
    }
    ZamknijWszystkieDane();

    const std::string kk = k.string();
    long linii = 0;
    double t = mierz([&] { linii = polecenie({"dziennik", "--katalog", kk}); });
    polecenieWiersz("polecenie dziennik", t, linii, zRok, wzRok);
    t = mierz([&] { linii = polecenie({"dziennik", "--katalog", kk, std::string("NAZWA_SKR=") + kKontrahent}); });
    polecenieWiersz("polecenie dziennik NAZWA_SKR", t, linii, zKontr, wzKontr);
    t = mierz([&] { linii = polecenie({"dziennik", "--katalog", kk, "MIES_KS=3"}); });
    polecenieWiersz("polecenie dziennik MIES_KS=3", t, linii, zMarzec, wzMarzec);
    t = mierz([&] { linii = polecenie({"ksiega", "--katalog", kk, "--rok", std::to_string(kRok), "--miesiac", "3"}); });
    polecenieWiersz("polecenie ksiega --miesiac 3", t, linii, zKsiegaMarzec, wzKsiegaMarzec);
    t = mierz([&] { linii = polecenie({"ksiega", "--katalog", kk, "--od", "01.01." + std::to_string(kRok), "--do", "31.12." + std::to_string(kRok)}); });
    polecenieWiersz("polecenie ksiega (rok)", t, linii, zKsiega, wzKsiega);
    t = mierz([&] { linii = polecenie({"rejestr-vat", "sprzedaz", "--katalog", kk, "--rok", std::to_string(kRok), "--miesiac", "3"}); });
    polecenieWiersz("polecenie rejestr-vat --miesiac 3", t, linii, zVat, wzVat);
    // One document entered and posted, in a year of this size.
    polecenie({"dodaj-kontrahenta", "--katalog", kk, "--nazwa", "MEBLEX", "--nip", "7010001453", "--pelna", "Meblex sp. z o.o.", "--adres",
               "ul. Długa 5", "--kod", "00-238", "--miasto", "Warszawa"});
    polecenie({"dodaj-konto", "--katalog", kk, "--konto", "401", "--nazwa", "Zakup towarów", "--ksiega", "10", "--rok", std::to_string(kRok)});
    t = mierz([&] {
      linii = polecenie({"dokument", "dodaj", "--katalog", kk, "NAZWA_SKR=MEBLEX", "NUMER_DOK=B 1", "DATA=" + std::to_string(kRok) + "-03-10", "DATA_KS=" + std::to_string(kRok) + "-03-10",
                         "KONTO=401", "KSIEGA=10", "REJESTR=0", "BRUTTO=10"});
    });
    polecenieWiersz("dokument dodaj", t, linii, 0, 0);
    t = mierz([&] { linii = polecenie({"dokument", "ksieguj", "--katalog", kk, "B 1"}); });
    polecenieWiersz("dokument ksieguj", t, linii, 0, 0);
    sqlite3_close(db);
    ZamknijWszystkieDane();
    fs::remove_all(k);
  }
  fs::remove_all(kat);
  return 0;
}

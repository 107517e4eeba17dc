// The command-line host's start: the processor time and memory of a whole
// process that prints its help, and of one that lists the partners of a new
// company, side by side with a process that only starts (/bin/true) and with
// the start of the Python interpreter (python3 -c pass), and the libraries the
// loader brings in before main (OCR, printouts, the PostgreSQL client and the
// e-invoice system's HTTPS and signing are loaded when first used, so they
// are not among them).
// Target: in the optimised build the help and the listing each cost no more
// than python3 -c pass (≤ 1.0×, the median of the rounds' ratios); under 1 s in
// the checked one.
// Usage: bench_start [runs, default 10]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Pomiary.h"

namespace fs = std::filesystem;
using namespace pomiary;

namespace {

struct Proces {
  double ms = 0;   // user + system processor time
  long szczytKb = 0;
  int kod = -1;
};

// Runs the program with its output thrown away; `srodowisko` adds variables.
Proces uruchom(const std::vector<std::string>& argumenty, const std::vector<std::string>& srodowisko = {},
               const std::string& wyjscie = "/dev/null") {
  std::fflush(stdout);
  pid_t pid = fork();
  if (pid == 0) {
    FILE* f = std::freopen(wyjscie.c_str(), "w", stdout);
    FILE* e = std::freopen("/dev/null", "w", stderr);
    (void)f;
    (void)e;
    for (const auto& s : srodowisko) putenv(const_cast<char*>(s.c_str()));
    std::vector<char*> a;
    for (const auto& s : argumenty) a.push_back(const_cast<char*>(s.c_str()));
    a.push_back(nullptr);
    execv(a[0], a.data());
    _exit(127);
  }
  int status = 0;
  rusage r{};
  wait4(pid, &status, 0, &r);
  Proces p;
  p.ms = (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1000.0 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1000.0;
  p.szczytKb = r.ru_maxrss;
  p.kod = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return p;
}

struct Wynik {
  std::vector<double> ms;  // one a round
  long szczytKb;
  double mediana() const { return pomiary::mediana(ms); }
};

// The programs run in turn, one run of each a round: on a shared machine the
// load changes while it measures, and taking turns lets every program meet the
// same load, so that the ratios of one round hold.
std::vector<Wynik> rundy(const std::vector<std::vector<std::string>>& programy, int przebiegi) {
  for (const auto& a : programy) uruchom(a);  // the files in the page cache, as on every later start
  std::vector<Wynik> w(programy.size(), Wynik{{}, 0});
  for (int i = 0; i < przebiegi; ++i) {
    for (size_t n = 0; n < programy.size(); ++n) {
      Proces p = uruchom(programy[n]);
      if (p.kod != 0) {
        std::fprintf(stderr, "%s zakończył się kodem %d\n", programy[n][0].c_str(), p.kod);
        std::exit(1);
      }
      w[n].ms.push_back(p.ms);
      w[n].szczytKb = std::max(w[n].szczytKb, p.szczytKb);
    }
  }
  return w;
}

// The libraries the loader maps before main, as ldd lists them.
int bibliotekPrzyStarcie(const std::string& program, const fs::path& folder) {
  const std::string lista = (folder / "biblioteki.txt").string();
  uruchom({program}, {"LD_TRACE_LOADED_OBJECTS=1"}, lista);
  FILE* f = std::fopen(lista.c_str(), "r");
  int n = 0;
  if (f) {
    char linia[4096];
    while (std::fgets(linia, sizeof linia, f))
      if (std::string(linia).find("=>") != std::string::npos) ++n;
    std::fclose(f);
  }
  return n;
}

// A program by its name on PATH, the first that is a program rather than a
// script: a version manager's shim (a shell script that finds and starts the
// interpreter) would be measured instead of the interpreter. Empty when there is none.
std::string programNaSciezce(const std::string& nazwa) {
  const char* p = std::getenv("PATH");
  std::string sciezka = p ? p : "/usr/bin:/bin";
  for (size_t i = 0; i <= sciezka.size();) {
    size_t k = sciezka.find(':', i);
    if (k == std::string::npos) k = sciezka.size();
    const fs::path plik = fs::path(sciezka.substr(i, k - i)) / nazwa;
    i = k + 1;
    if (plik.parent_path().empty() || access(plik.c_str(), X_OK) != 0) continue;
    char poczatek[2] = {};
    if (FILE* f = std::fopen(plik.c_str(), "rb")) {
      const size_t n = std::fread(poczatek, 1, sizeof poczatek, f);
      std::fclose(f);
      if (n == 2 && poczatek[0] == '#' && poczatek[1] == '!') continue;
    }
    return plik.string();
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  const int przebiegi = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const fs::path bin = fs::absolute(argv[0]).parent_path();
  const std::string host = (bin / "ksiegowosc").string();
  auto folder = nowyFolder("bench-start");
  if (!folder) return 1;
  const std::string firma = (*folder / "firma").string();
  if (uruchom({host, "nowa-firma", "--katalog", firma, "--nazwa", "Start"}).kod != 0) {
    std::fprintf(stderr, "Nie założono firmy w %s\n", firma.c_str());
    return 1;
  }

  const std::string python = programNaSciezce("python3");
  std::vector<std::vector<std::string>> programy = {{"/bin/true"}, {host, "--help"}, {host, "kontrahenci", "--katalog", firma}};
  if (!python.empty()) programy.push_back({python, "-c", "pass"});
  const int rdzen = jedenRdzen();
  const auto w = rundy(programy, przebiegi);
  const Wynik nic = w[0], pomoc = w[1], lista = w[2], py = python.empty() ? Wynik{{}, 0} : w[3];
  std::printf("Start programu ksiegowosc, %d rund na przemian na rdzeniu %d, mediany (czas procesora: użytkownika + systemu)\n", przebiegi,
              rdzen);
  std::printf("  /bin/true                   %8.1f ms  %7.1f MB\n", nic.mediana(), nic.szczytKb / 1024.0);
  if (python.empty())
    std::printf("  python3 -c pass             pominięty: nie ma python3\n");
  else
    std::printf("  python3 -c pass             %8.1f ms  %7.1f MB  (%.0f× /bin/true; %s)\n", py.mediana(), py.szczytKb / 1024.0,
                py.mediana() / std::max(nic.mediana(), 0.001), python.c_str());
  auto wiersz = [&](const char* nazwa, const Wynik& w) {
    std::printf("  %-27s %8.1f ms  %7.1f MB  (%.0f× /bin/true", nazwa, w.mediana(), w.szczytKb / 1024.0,
                w.mediana() / std::max(nic.mediana(), 0.001));
    if (!python.empty()) std::printf("; python3 -c pass: %s", opisPar(w.ms, py.ms).c_str());
    std::printf(")\n");
  };
  wiersz("ksiegowosc --help", pomoc);
  wiersz("ksiegowosc kontrahenci", lista);
  std::printf("  bibliotek przy starcie      %8d\n", bibliotekPrzyStarcie(host, *folder));
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
  std::printf("  cel: poniżej 1000 ms w wersji sprawdzanej\n");
#else
  std::printf("  cel: --help i lista kontrahentów ≤ 1.0× python3 -c pass w wersji zoptymalizowanej\n");
#endif
  std::error_code ec;
  fs::remove_all(*folder, ec);
  return 0;
}

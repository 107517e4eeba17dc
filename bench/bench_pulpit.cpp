// The desktop program's start against a plain Qt Widgets program (a main
// window with a menu bar, maximised as the program's is, okno_minimalne; and
// the same at 800×600, for comparison with earlier figures): the wall clock
// from the fork to the main window's first paint (each program prints what it
// has loaded there, and the first byte of that ends the run), and the
// processor time of the whole process, in alternating runs on one core,
// medians, on Qt's offscreen platform.
// Printing and the PDF view (Qt's print support and PDF modules, poppler,
// cairo) are loaded at the first print or preview, so they are not among the
// libraries loaded.
// Target: at most 1.3× the plain program, against both of its windows, by
// the clock and in processor time.
// Usage: bench_pulpit [pairs, default 41]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Pomiary.h"

namespace fs = std::filesystem;
using namespace pomiary;

namespace {

struct Start {
  double doOkna = 0;  // ms of wall clock, fork to the window painted
  double procesor = 0;  // ms of user + system time of the whole process
  int bibliotek = 0;
  int kod = -1;
};

Start uruchom(const std::string& program, const std::vector<std::string>& argumenty) {
  int rura[2];
  if (pipe(rura) != 0) return {};
  std::fflush(stdout);
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(rura[1], 1);
    close(rura[0]);
    close(rura[1]);
    if (FILE* e = std::freopen("/dev/null", "w", stderr)) (void)e;
    std::vector<char*> a{const_cast<char*>(program.c_str())};
    for (const auto& s : argumenty) a.push_back(const_cast<char*>(s.c_str()));
    a.push_back(nullptr);
    execv(a[0], a.data());
    _exit(127);
  }
  close(rura[1]);
  Start s;
  std::string wyjscie;
  char b[4096];
  for (ssize_t n; (n = read(rura[0], b, sizeof b)) != 0;) {
    if (n < 0) break;
    if (wyjscie.empty()) s.doOkna = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    wyjscie.append(b, size_t(n));
  }
  close(rura[0]);
  int status = 0;
  rusage r{};
  wait4(pid, &status, 0, &r);
  s.procesor = (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1000.0 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1000.0;
  s.kod = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  for (char c : wyjscie) s.bibliotek += c == '\n';
  return s;
}
}  // namespace

int main(int argc, char* argv[]) {
  const int par = argc > 1 ? std::max(1, std::atoi(argv[1])) : 41;
  const fs::path tu = fs::read_symlink("/proc/self/exe").parent_path();
  const std::string program = (tu / "ksiegowosc-okna").string(), wzorzec = (tu / "okno_minimalne").string();
  // The windows' places and the log go to a folder of this run, not the user's.
  auto folder = nowyFolder("bench_pulpit");
  if (!folder) {
    std::fprintf(stderr, "Nie można utworzyć folderu tymczasowego.\n");
    return 1;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("XDG_CONFIG_HOME", (*folder / "konfiguracja").c_str(), 1);
  setenv("XDG_DATA_HOME", (*folder / "dane").c_str(), 1);
  const int rdzen = jedenRdzen();
  // One of each first, not counted: the files they read are then in the cache for both.
  uruchom(program, {"--biblioteki"});
  uruchom(wzorzec, {});
  uruchom(wzorzec, {"--800x600"});
  std::vector<double> okno, okno0, okno800, proc, proc0, proc800;
  int bib = 0, bib0 = 0;
  for (int i = 0; i < par; ++i) {
    Start a = uruchom(program, {"--biblioteki"}), b = uruchom(wzorzec, {}), c = uruchom(wzorzec, {"--800x600"});
    if (a.kod != 0 || b.kod != 0 || c.kod != 0 || a.doOkna <= 0 || b.doOkna <= 0 || c.doOkna <= 0) {
      std::fprintf(stderr, "Program skończył się kodem %d, wzorzec kodem %d i %d.\n", a.kod, b.kod, c.kod);
      return 1;
    }
    okno.push_back(a.doOkna);
    okno0.push_back(b.doOkna);
    okno800.push_back(c.doOkna);
    proc.push_back(a.procesor);
    proc0.push_back(b.procesor);
    proc800.push_back(c.procesor);
    bib = a.bibliotek;
    bib0 = b.bibliotek;
  }
  std::error_code ec;
  fs::remove_all(*folder, ec);
  std::printf("Start programu okienkowego do pierwszego namalowania okna głównego (%d serii na przemian na rdzeniu %d, mediany;\n"
              "stosunek: mediana stosunków serii i ich zakres; cel ≤ 1.30× w każdym wierszu):\n",
              par, rdzen);
  std::printf("  do okna (zegar), wzorzec zmaksymalizowany:  ksiegowosc-okna %7.1f ms  okno_minimalne %7.1f ms  %s\n", mediana(okno),
              mediana(okno0), opisPar(okno, okno0).c_str());
  std::printf("  do okna (zegar), wzorzec 800×600:            ksiegowosc-okna %7.1f ms  okno_minimalne %7.1f ms  %s\n", mediana(okno),
              mediana(okno800), opisPar(okno, okno800).c_str());
  std::printf("  cały proces (procesor), zmaksymalizowany:    ksiegowosc-okna %7.1f ms  okno_minimalne %7.1f ms  %s\n", mediana(proc),
              mediana(proc0), opisPar(proc, proc0).c_str());
  std::printf("  cały proces (procesor), 800×600:             ksiegowosc-okna %7.1f ms  okno_minimalne %7.1f ms  %s\n", mediana(proc),
              mediana(proc800), opisPar(proc, proc800).c_str());
  std::printf("  bibliotek wczytanych:  ksiegowosc-okna %d   okno_minimalne %d\n", bib, bib0);
  return 0;
}

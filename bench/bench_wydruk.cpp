// The year's book printed in the statutory layout against the time the
// book takes to build, on a year of posted entries (target: under 3×). The
// printout walks the book's work table once and writes each page as it is
// laid out (the page count filled in at the end), so the heap it adds while
// printing stays that of one page, whatever the number of rows.
// Usage: bench_wydruk [entries in the year, default 100000] [runs, default 3]
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "Pomiary.h"
#include "RokKsiegi.h"
#include "ksiegi/registers/PodatkowaKsiega.h"
#include "platform/Druki.h"

namespace fs = std::filesystem;
using namespace pomiary;

namespace {
int otworzKsiege() {
  ParametryKsiegi p;
  p.cicho = true;
  return PodatkowaKsiegaPrzychodowIRozchodow::otworz(p);
}

// The most heap in use while `f` runs, sampled every millisecond.
size_t szczytPamieci(const std::function<void()>& f) {
  std::atomic<bool> koniec{false};
  std::atomic<size_t> szczyt{zajetaPamiec()};
  std::thread t([&] {
    while (!koniec) {
      size_t z = zajetaPamiec();
      if (z > szczyt) szczyt = z;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  f();
  koniec = true;
  t.join();
  return szczyt;
}

// A line of /proc/self/status ("VmRSS", "VmHWM") in kB; -1 when not there.
long statusKb(const std::string& pole) {
  std::ifstream f("/proc/self/status");
  for (std::string l; std::getline(f, l);)
    if (l.rfind(pole + ":", 0) == 0) return std::atol(l.c_str() + pole.size() + 1);
  return -1;
}

// The most resident memory while `f` runs, in kB, from the kernel's own peak
// (reset first, so earlier and larger runs do not hide it); -1 when the
// kernel cannot reset it.
long szczytRss(const std::function<void()>& f) {
  {
    std::ofstream c("/proc/self/clear_refs");
    c << "5";
    if (!c.flush()) return -1;
  }
  f();
  return statusKb("VmHWM");
}
}  // namespace

int main(int argc, char** argv) {
  const long n = argc > 1 ? std::atol(argv[1]) : 100000;
  const int razy = argc > 2 ? std::atoi(argv[2]) : 3;
  auto folder = nowyFolder("ks-wydruk");
  if (!folder) return 1;
  std::printf("Wydruk księgi roku %d w układzie ustawowym, mediany czasu procesora z %d par (budowa, wydruk) na rdzeniu %d\n", RokKsiegiRok,
              razy, jedenRdzen());
  for (long rozmiar : {n / 10, n}) {
    const fs::path k = *folder / std::to_string(rozmiar);
    rokKsiegi(k, rozmiar);
    auto serwis = std::make_shared<SerwisPdf>(k / "ksiega.pdf");
    Druki::ustawSerwis(serwis);
    std::vector<double> budowa, wydruk;
    size_t przed = 0, szczyt = 0;
    long rssPrzed = 0, rssSzczyt = 0;
    for (int r = 0; r < razy; ++r) {
      int o = 0;
      budowa.push_back(mierzProcesor([&] { o = otworzKsiege(); }));
      WybierzObszar(o);
      serwis->pliki.clear();
      // Timed alone: the heap sampler takes the allocator's lock a thousand
      // times a second, and the printout would wait on it.
      wydruk.push_back(mierzProcesor([&] { DRUKUJKPIR(Wartosc("rok 2024")); }));
      if (r + 1 == razy) {
        serwis->pliki.clear();
        malloc_trim(0);
        przed = zajetaPamiec();
        szczyt = szczytPamieci([&] { DRUKUJKPIR(Wartosc("rok 2024")); });
        // The resident set too: memory pango, harfbuzz or fontconfig map
        // outside malloc's books would not show in the heap.
        serwis->pliki.clear();
        malloc_trim(0);
        rssPrzed = statusKb("VmRSS");
        rssSzczyt = szczytRss([&] { DRUKUJKPIR(Wartosc("rok 2024")); });
      }
      ZamknijZbior(o);
    }
    Druki::ustawSerwis(nullptr);
    const double b = mediana(budowa), w = mediana(wydruk);
    const auto plik = serwis->pliki.empty() ? fs::path() : serwis->pliki.back();
    std::printf("  %7ld wpisów: budowa księgi %8.0f ms, wydruk %8.0f ms, wydruk ÷ budowa %s (cel < 3×); plik %ld kB; "
                "sterta w czasie wydruku +%.1f MB, pamięć rezydentna +%.1f MB\n",
                rozmiar, b, w, opisPar(wydruk, budowa).c_str(), plik.empty() ? 0L : static_cast<long>(fs::file_size(plik) / 1024),
                (static_cast<double>(szczyt) - static_cast<double>(przed)) / 1048576.0,
                rssSzczyt < 0 ? 0.0 : static_cast<double>(rssSzczyt - rssPrzed) / 1024.0);
    ZamknijWszystkieDane();
  }
  fs::remove_all(*folder);
  return 0;
}

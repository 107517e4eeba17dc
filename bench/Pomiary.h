#pragma once
// What every benchmark measures with: the time of one run, the median of
// several, the heap in use, and a fresh folder for the company it builds.
#include <malloc.h>
#include <sched.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pomiary {

// Milliseconds one call takes.
inline double mierz(const std::function<void()>& f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Milliseconds of this thread's processor time one call takes: on a machine
// that other work shares, the wall clock measures that work too, and a ratio
// of two wall times drifts with the machine's load.
inline double mierzProcesor(const std::function<void()>& f) {
  auto teraz = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
  };
  const double t0 = teraz();
  f();
  return teraz() - t0;
}

// Keeps this process, and the programs it starts, on the core it runs on; the
// number of that core, or -1 when it cannot. The cores of a shared machine run
// at different speeds (a third apart here), and a pair whose two runs landed on
// different cores would compare the cores, not the programs.
inline int jedenRdzen() {
  const int r = sched_getcpu();
  if (r < 0) return -1;
  cpu_set_t z;
  CPU_ZERO(&z);
  CPU_SET(r, &z);
  return sched_setaffinity(0, sizeof z, &z) == 0 ? r : -1;
}

inline double mediana(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The ratio of each pair, a[i] ÷ b[i]: the two runs of a pair are taken one
// right after the other, so each ratio meets one load of the machine.
inline std::vector<double> stosunkiPar(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> s;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (b[i] > 0) s.push_back(a[i] / b[i]);
  return s;
}

// "1.85× (pary 1.70–2.10×)": the median of the pairs' ratios and their range.
inline std::string opisPar(const std::vector<double>& a, const std::vector<double>& b) {
  const std::vector<double> s = stosunkiPar(a, b);
  char t[96];
  if (s.empty()) return "–";
  const auto [mn, mx] = std::minmax_element(s.begin(), s.end());
  std::snprintf(t, sizeof t, "%.2f× (pary %.2f–%.2f×)", mediana(s), *mn, *mx);
  return t;
}

// Pairs of two cases taken in turn (a then b, b then a, ...), so that neither
// always runs on what the other left in the caches; wall clock, or this
// thread's processor time (`procesor`) for work that is computation alone.
template <class A, class B>
void naprzemiennie(int pary, std::vector<double>& ta, std::vector<double>& tb, A a, B b, bool procesor = false) {
  auto m = [procesor](const std::function<void()>& f) { return procesor ? mierzProcesor(f) : mierz(f); };
  for (int p = 0; p < pary; ++p) {
    if (p % 2 == 0) {
      ta.push_back(m(a));
      tb.push_back(m(b));
    } else {
      tb.push_back(m(b));
      ta.push_back(m(a));
    }
  }
}

// Bytes in use, small blocks and mapped ones alike.
inline size_t zajetaPamiec() {
  struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

// ", [A], [B]…": the fields a register copies, for a direct query that reads what it reads.
inline std::string kolumnySQL(const std::vector<std::string>& pola) {
  std::string t;
  for (const auto& n : pola) t += ", [" + n + "]";
  return t;
}

// A new empty folder in the temporary folder; nothing when none can be made.
inline std::optional<std::filesystem::path> nowyFolder(const std::string& przedrostek) {
  std::string wzor = (std::filesystem::temp_directory_path() / (przedrostek + "-XXXXXX")).string();
  if (!mkdtemp(wzor.data())) return std::nullopt;
  return std::filesystem::path(wzor);
}

// The company's SQLite file opened directly, set as the data layer sets it
// (WAL, synchronous=NORMAL), for the baseline a benchmark compares against.
inline sqlite3* otworzBaze(const std::filesystem::path& k) {
  sqlite3* db = nullptr;
  sqlite3_open_v2((k / "firma.db").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  sqlite3_busy_timeout(db, 5000);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  return db;
}

}  // namespace pomiary

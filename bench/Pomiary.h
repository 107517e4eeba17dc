#pragma once
// What every benchmark measures with: the time of one run, the median of
// several, the heap in use, and a fresh folder for the company it builds.
#include <malloc.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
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

inline double mediana(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Bytes in use, small blocks and mapped ones alike.
inline size_t zajetaPamiec() {
  struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

// A new empty folder in the temporary folder; nothing when none can be made.
inline std::optional<std::filesystem::path> nowyFolder(const std::string& przedrostek) {
  std::string wzor = (std::filesystem::temp_directory_path() / (przedrostek + "-XXXXXX")).string();
  if (!mkdtemp(wzor.data())) return std::nullopt;
  return std::filesystem::path(wzor);
}

}  // namespace pomiary

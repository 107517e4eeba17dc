// Replays a kept corpus through a fuzz target without libFuzzer: every file
// given, or every file of a folder given, once. A crash or a sanitizer
// report fails the test, as it would fail the fuzzer. With "--sekundy N" it
// then mutates corpus inputs at random for N seconds (a short fuzz run for
// the test command; longer guided runs are libFuzzer's, by ./run fuzz).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar);

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> pliki;
  double sekundy = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--sekundy" && i + 1 < argc) {
      sekundy = std::atof(argv[++i]);
      continue;
    }
    std::filesystem::path p = argv[i];
    if (std::filesystem::is_directory(p)) {
      for (auto& e : std::filesystem::directory_iterator(p))
        if (e.is_regular_file()) pliki.push_back(e.path());
    } else {
      pliki.push_back(p);
    }
  }
  if (pliki.empty()) {
    std::fprintf(stderr, "Brak plików korpusu.\n");
    return 1;
  }
  std::vector<std::string> korpus;
  for (auto& p : pliki) {
    std::ifstream in(p, std::ios::binary);
    std::string d((std::istreambuf_iterator<char>(in)), {});
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(d.data()), d.size());
    korpus.push_back(std::move(d));
  }
  std::printf("%zu plików korpusu bez błędu.\n", pliki.size());
  if (sekundy <= 0) return 0;
  // Fixed seed: a failure found here comes back on the next run.
  std::mt19937 los(12345);
  auto koniec = std::chrono::steady_clock::now() + std::chrono::duration<double>(sekundy);
  long proby = 0;
  while (std::chrono::steady_clock::now() < koniec) {
    std::string d = korpus[los() % korpus.size()];
    for (int k = 1 + static_cast<int>(los() % 8); k > 0; --k) {
      size_t poz = d.empty() ? 0 : los() % d.size();
      switch (los() % 5) {
        case 0: if (!d.empty()) d[poz] = static_cast<char>(los()); break;
        case 1: if (!d.empty()) d[poz] = static_cast<char>(d[poz] ^ (1 << (los() % 8))); break;
        case 2: d.insert(poz, 1, "{}[]()'\"<>=&;,.*\x1a\x00\xff"[los() % 19]); break;
        case 3: if (!d.empty()) d.erase(poz, 1 + los() % 4); break;
        default: {
          const std::string& inny = korpus[los() % korpus.size()];
          if (!inny.empty()) d.insert(poz, inny.substr(los() % inny.size(), 1 + los() % 16));
        }
      }
    }
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(d.data()), d.size());
    ++proby;
  }
  std::printf("%ld prób z losowymi zmianami bez błędu.\n", proby);
  return 0;
}

// Replays a kept corpus through a fuzz target without libFuzzer: every file
// given, or every file of a folder given, once. A crash or a sanitizer
// report fails the test, as it would fail the fuzzer.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar);

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> pliki;
  for (int i = 1; i < argc; ++i) {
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
  for (auto& p : pliki) {
    std::ifstream in(p, std::ios::binary);
    std::string d((std::istreambuf_iterator<char>(in)), {});
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(d.data()), d.size());
  }
  std::printf("%zu plików korpusu bez błędu.\n", pliki.size());
  return 0;
}

// The archive reader on any bytes: an archive is unpacked inside its folder
// or refused, and nothing ever appears beside that folder.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/pliki/Pliki.h"
#include "tests/fuzz/Fuzz.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  static const fs::path baza = GETTEMPFILENAME("", "fuzz");
  fs::create_directories(baza / "cel");
  {
    std::ofstream(baza / "a.zip", std::ios::binary) << fuzz::tekst(dane, rozmiar);
  }
  LimityArchiwum l;
  l.plikow = 50;
  l.naPlik = 1 << 20;
  l.razem = 4 << 20;
  fuzz::alboOdmowa([&] { Rozpakuj(baza / "a.zip", baza / "cel" / "wnetrze", l); });
  for (auto& e : fs::directory_iterator(baza))
    if (e.path().filename() != "a.zip" && e.path().filename() != "cel") __builtin_trap();
  for (auto& e : fs::directory_iterator(baza / "cel"))
    if (e.path().filename() != "wnetrze") __builtin_trap();
  REMOVEDIR(baza / "cel" / "wnetrze");
  return 0;
}

// The rate-table import on any bytes: a table of rates, or a refusal naming the file.
#include <cstdint>
#include <string_view>

#include "platform/vuvaroza/ImportKursow.h"
#include "tests/fuzz/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  fuzz::alboOdmowa([&] {
    std::string format;
    (void)ImportKursow::czytaj(fuzz::tekst(dane, rozmiar), "kursy.xml", &format);
  });
  return 0;
}

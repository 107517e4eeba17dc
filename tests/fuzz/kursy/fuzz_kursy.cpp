// The rate-table import on any bytes: a table of rates, or a refusal naming the file.
#include <cstdint>
#include <string_view>

#include "platform/runtime/Blad.h"
#include "platform/vuvaroza/ImportKursow.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  std::string_view t(reinterpret_cast<const char*>(dane), rozmiar);
  try {
    std::string format;
    (void)ImportKursow::czytaj(t, "kursy.xml", &format);
  } catch (const BladWykonania&) {
  }
  return 0;
}

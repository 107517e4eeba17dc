// The delimited text reader on any bytes, in each way of splitting and each
// code page: it reads the file or says why not, and every field within the
// counts it gives can be read.
#include <cstdint>
#include <string_view>

#include "platform/rdzen/DsvFile.h"
#include "tests/fuzz/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  std::string_view bajty = fuzz::tekst(dane, rozmiar);
  const uint8_t tryb = rozmiar ? dane[0] : 0;
  DsvFile d;
  d.smartSplit = tryb & 1;
  d.forceQualifier = tryb & 2;
  d.hasHeader = tryb & 4;
  d.breakOnEmptyLine = tryb & 8;
  d.settings = tryb & 16;
  d.trimQuota = tryb & 32;
  if (tryb & 64) d.ignoreNumeralSeparator = ",";
  const char* strony[] = {"", "UTF-8", "Windows-1250", "Mazovia"};
  d.encoding = strony[(tryb >> 6) & 3];
  d.separator = (tryb & 128) ? ";" : ",";
  if (!d.loadBytes(bajty, "fuzz.csv")) {
    if (d.error().empty() || d.rowCount() != 0) __builtin_trap();
    return 0;
  }
  for (long r = 1; r <= d.rowCount(); ++r)
    for (long k = 1; k <= d.colCount(); ++k)
      if (!d.getData(r, k)) __builtin_trap();
  if (d.getData(d.rowCount() + 1, 1) || d.getData(1, d.colCount() + 1)) __builtin_trap();
  for (const std::string& n : d.naglowek())
    if (d.rowCount() > 0 && !d.getData(1, n)) __builtin_trap();
  return 0;
}

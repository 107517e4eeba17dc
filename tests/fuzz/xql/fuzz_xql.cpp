// The query language's parser on any text, with a text and a number bound:
// the parts of a query, or a refusal; the expression it gives for DBF
// storage always compiles.
#include <cstdint>
#include <string_view>

#include "platform/funkcje/dane/Dane.h"
#include "platform/funkcje/dane/Xql.h"
#include "platform/runtime/Wyrazenie.h"
#include "tests/fuzz/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  std::string_view t = fuzz::tekst(dane, rozmiar);
  const std::vector<Wartosc> w = {Wartosc("a'\"]"), Wartosc(2147483647LL)};
  fuzz::alboOdmowa([&] { (void)RozbierzZapytanie(t, w); });
  std::string wyr;
  if (!fuzz::alboOdmowa([&] { wyr = XQLDBFPARSE(t, w); })) return 0;
  // What the parser accepted must be a well-formed expression.
  if (!wyr.empty()) (void)Wyrazenie::kompiluj(wyr);
  return 0;
}

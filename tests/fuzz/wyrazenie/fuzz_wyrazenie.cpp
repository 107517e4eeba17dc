// The expression language's compiler on any text: a compiled expression or a
// refusal, never a crash, however deep the nesting.
#include <cstdint>
#include <string_view>

#include "platform/runtime/Wyrazenie.h"
#include "tests/fuzz/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  fuzz::alboOdmowa([&] { (void)Wyrazenie::kompiluj(fuzz::tekst(dane, rozmiar)); });
  return 0;
}

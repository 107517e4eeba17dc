// The expression language's compiler on any text: a compiled expression or a
// refusal, never a crash, however deep the nesting.
#include <cstdint>
#include <string_view>

#include "platform/runtime/Blad.h"
#include "platform/runtime/Wyrazenie.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  std::string_view t(reinterpret_cast<const char*>(dane), rozmiar);
  try {
    (void)Wyrazenie::kompiluj(t);
  } catch (const BladWykonania&) {
  }
  return 0;
}

#pragma once
// What every fuzz target opens with: the input as text, a step for which a
// refusal is a right answer, a folder of its own for a target that reads
// files, and no user to ask.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/funkcje/Dialogi.h"
#include "platform/runtime/Blad.h"

namespace fuzz {

inline std::string_view tekst(const uint8_t* dane, size_t rozmiar) {
  return {reinterpret_cast<const char*>(dane), rozmiar};
}

// Runs a step on the input; BladWykonania (a refusal naming what is wrong)
// is a right answer for any input, everything else escapes to the fuzzer.
// True when the step went through.
template <class F>
bool alboOdmowa(F&& krok) {
  try {
    krok();
    return true;
  } catch (const BladWykonania&) {
    return false;
  }
}

// A folder of this process under the temporary folder, made on first use.
inline const std::filesystem::path& katalog(const char* cel) {
  static const std::filesystem::path k = [cel] {
    auto p = std::filesystem::temp_directory_path() / (std::string(cel) + "." + std::to_string(getpid()));
    std::filesystem::create_directories(p);
    return p;
  }();
  return k;
}

// Messages of a reader go nowhere: the fuzzer is no user.
class BezDialogow : public Dialogi {
 public:
  BezDialogow() { UstawDialogi(this); }
  Odpowiedz pytanie(Rodzaj, const std::string&, const std::string&) override { return {}; }
  Odpowiedz komunikat(Rodzaj, const std::string&, const std::string&) override { return {}; }
  std::optional<bool> pytanieNaCzas(const std::string&, int) override { return std::nullopt; }
};

}  // namespace fuzz

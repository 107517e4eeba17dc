// The entry of the rendering library.
#include "SilnikDruku.h"

namespace {
// Passes the engine's virtual calls on to the library's own functions, so a program that loads it
// needs to look up one symbol only.
class Silnik final : public druk::SilnikDruku {
 public:
  int doPdf(const OpisWydruku& opis, const std::filesystem::path& plik, const NaglowekFirmy& firma) override {
    return druk::silnik::DoPdf(opis, plik, firma);
  }
  int zlozPliki(const std::vector<std::string>& pliki, const std::string& tytul, const std::filesystem::path& wynik,
                std::vector<std::string>& pominiete) override {
    return druk::silnik::ZlozPliki(pliki, tytul, wynik, pominiete);
  }
};
}  // namespace

// Each call answers the same object, which the library owns: callers never delete it.
extern "C" druk::SilnikDruku* ks_silnik_druku() {
  static Silnik s;
  return &s;
}

#pragma once
// ZIP archives are read and written by libzip (and through it libcrypto),
// which lives in a library of its own (libPlatformaArchiwa.so), loaded by the
// first archive unpacked or packed: a program that never touches one does not
// load them.
#include "Pliki.h"

namespace archiwa {

class SilnikArchiwow {
 public:
  virtual size_t rozpakuj(const std::filesystem::path& archiwum, const std::filesystem::path& folder,
                          const LimityArchiwum& limity) = 0;
  virtual size_t spakuj(const std::filesystem::path& archiwum, std::string_view wzorzec) = 0;

 protected:
  ~SilnikArchiwow() = default;
};

// Inside the archives' library: what Pliki.h declares, under the same names.
namespace silnik {
size_t Rozpakuj(const std::filesystem::path& archiwum, const std::filesystem::path& folder, const LimityArchiwum& limity);
size_t ZIP(const std::filesystem::path& archiwum, std::string_view wzorzec);
}  // namespace silnik

}  // namespace archiwa

// The archives' library answers this entry.
extern "C" archiwa::SilnikArchiwow* ks_silnik_archiwow();

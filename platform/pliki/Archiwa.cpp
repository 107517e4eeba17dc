// ZIP archives, handed to the archives' library, which is loaded on the first call.
#include "Pliki.h"
#include "SilnikArchiwow.h"
#include "platform/funkcje/Diagnostyka.h"
#include "platform/runtime/Wtyczka.h"

namespace fs = std::filesystem;

namespace {
archiwa::SilnikArchiwow& silnikArchiwow() {
  return SilnikWtyczki<archiwa::SilnikArchiwow>("libPlatformaArchiwa.so", "ks_silnik_archiwow");
}
}  // namespace

size_t Rozpakuj(const fs::path& archiwum, const fs::path& folder, const LimityArchiwum& limity) {
  return silnikArchiwow().rozpakuj(archiwum, folder, limity);
}

size_t UNZIP(const fs::path& archiwum, const fs::path& folder) {
  try {
    // SAFEPATH is applied to both paths here, so "\" separators work, whereas Rozpakuj takes its
    // paths as they stand. Only BladWykonania turns into a logged 0; an exception of another type
    // still reaches the caller.
    return Rozpakuj(SAFEPATH(archiwum.string()), SAFEPATH(folder.string()));
  } catch (const BladWykonania& e) {
    Diagnostyka::raportujBlad(e);
    return 0;
  }
}

size_t ZIP(const fs::path& archiwum, std::string_view wzorzec) { return silnikArchiwow().spakuj(archiwum, wzorzec); }

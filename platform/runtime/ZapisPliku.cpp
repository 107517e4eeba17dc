#include "ZapisPliku.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <random>

#include "Blad.h"
#include "BledySystemu.h"
#include "PlikiBazy.h"

namespace fs = std::filesystem;

std::string KomunikatCeluZapisu(const fs::path& cel) { return JestPlikiemDanychFirmy(cel) ? KomunikatPlikuDanychFirmy(cel) : std::string(); }

void SprawdzCelZapisu(const fs::path& cel) {
  if (std::string o = KomunikatCeluZapisu(cel); !o.empty()) throw BladWykonania(o);
}

std::string KomunikatPlikuUzytkownika(const fs::path& p) {
  if (std::string o = KomunikatCeluZapisu(p); !o.empty()) return o;
  return KomunikatFolderuFirmy(p);
}

bool WydrukProgramu(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  char n[5] = {};
  if (!f.read(n, sizeof n) || std::string_view(n, sizeof n) != "%PDF-") return false;
  // The document's information sits before the cross-reference table at the
  // end: the last megabyte holds it for any printout of a few thousand pages.
  f.seekg(0, std::ios::end);
  const std::streamoff rozmiar = f.tellg();
  const std::streamoff od = rozmiar > (1 << 20) ? rozmiar - (1 << 20) : 0;
  std::string koniec(static_cast<size_t>(rozmiar - od), '\0');
  if (!f.seekg(od) || !f.read(koniec.data(), static_cast<std::streamsize>(koniec.size()))) return false;
  return koniec.find(std::string("/Creator (") + kTworcaWydrukow + ")") != std::string::npos;
}

ZapisPliku::ZapisPliku(fs::path cel, mode_t tryb) : cel_(std::move(cel)) {
  if (cel_.empty()) throw BladWykonania("Nie podano nazwy pliku do zapisania.");
  SprawdzCelZapisu(cel_);
  std::error_code ec;
  if (fs::is_directory(cel_, ec)) throw BladWykonania("„" + cel_.string() + "” jest folderem, a nie plikiem. Podaj nazwę pliku.");
  const fs::path folder = cel_.has_parent_path() ? cel_.parent_path() : fs::path(".");
  // A hidden name of the target's, not one a user would choose.
  std::random_device los;
  for (int i = 0; i < 100 && fd_ < 0; ++i) {
    tymczasowy_ = folder / ("." + cel_.filename().string() + "." + std::to_string(::getpid()) + "." + std::to_string(los() % 1000000) + ".zapis");
    fd_ = ::open(tymczasowy_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, tryb);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    const int e = errno;
    tymczasowy_.clear();
    throw BladWykonania(e == ENOSPC || e == EDQUOT ? "Nie można zapisać pliku „" + cel_.string() + "”: " + OpisBleduSystemu(e) + "."
                                                   : "Nie można zapisać pliku „" + cel_.string() + "”.");
  }
  // The mode asked for, not one a creation mask left wider.
  if ((tryb & 077) == 0) ::fchmod(fd_, tryb);
}

ZapisPliku::~ZapisPliku() {
  if (fd_ >= 0) ::close(fd_);
  if (!zatwierdzony_ && !tymczasowy_.empty()) ::unlink(tymczasowy_.c_str());
}

void ZapisPliku::pisz(std::string_view bajty) {
  while (!bajty.empty()) {
    const ssize_t n = fd_ < 0 ? -1 : ::write(fd_, bajty.data(), bajty.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw BladWykonania("Nie można zapisać pliku „" + cel_.string() + "”: " + OpisBleduSystemu(n < 0 ? errno : ENOSPC) + ".");
    bajty.remove_prefix(static_cast<size_t>(n));
  }
}

int ZapisPliku::oddajDeskryptor() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

void ZapisPliku::zatwierdz() {
  if (fd_ >= 0) {
    const int z = ::close(fd_);
    fd_ = -1;
    if (z != 0) throw BladWykonania("Nie można zapisać pliku „" + cel_.string() + "”: " + OpisBleduSystemu(errno) + ".");
  }
  // Asked again: a company may have been made there, or a link put in the
  // file's place, since the writing began.
  SprawdzCelZapisu(cel_);
  if (::rename(tymczasowy_.c_str(), cel_.c_str()) != 0) throw BladWykonania("Nie można zapisać pliku „" + cel_.string() + "”.");
  zatwierdzony_ = true;
}

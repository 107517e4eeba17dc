#include "PlikiZAwariami.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {
std::string nazwaPliku(int fd) {
  char b[4096];
  ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), b, sizeof b - 1);
  return n > 0 ? std::string(b, size_t(n)) : std::string();
}
}  // namespace

PlikiZAwariami& PlikiZAwariami::zepsujZapis(std::string koncowka, int ktory) {
  z_.push_back({std::move(koncowka), ktory, {}});
  return *this;
}

PlikiZAwariami& PlikiZAwariami::przedZapisem(std::string koncowka, int ktory, std::function<void()> przed) {
  z_.push_back({std::move(koncowka), ktory, std::move(przed)});
  return *this;
}

PlikiZAwariami& PlikiZAwariami::pelnyDysk(std::string koncowka) {
  pelne_.push_back(std::move(koncowka));
  return *this;
}

ssize_t PlikiZAwariami::pisz(int fd, const void* buf, size_t n, off_t poz) {
  std::string nazwa = nazwaPliku(fd);
  for (const auto& k : pelne_) {
    struct stat st {};
    if (!nazwa.ends_with(k) || ::fstat(fd, &st) != 0 || poz + off_t(n) <= st.st_size) continue;
    if (poz < st.st_size) return DostepDoPlikow::pisz(fd, buf, size_t(st.st_size - poz), poz);
    errno = ENOSPC;
    return -1;
  }
  for (auto& z : z_) {
    if (!nazwa.ends_with(z.koncowka) || ++z.licznik != z.ktory) continue;
    if (z.przed) {
      z.przed();
      continue;
    }
    if (n > 1) DostepDoPlikow::pisz(fd, buf, n / 2, poz);
    errno = EIO;
    return -1;
  }
  return DostepDoPlikow::pisz(fd, buf, n, poz);
}

PlikiZAwariami& PlikiZAwariami::zepsujZmianeNazwy(std::string koncowka, int ktory) {
  nazwy_.push_back({std::move(koncowka), ktory, {}});
  return *this;
}

int PlikiZAwariami::zmienNazwe(const std::filesystem::path& z, const std::filesystem::path& na) {
  for (auto& x : nazwy_) {
    if (!z.string().ends_with(x.koncowka) || ++x.licznik != x.ktory) continue;
    errno = EIO;
    return -1;
  }
  return DostepDoPlikow::zmienNazwe(z, na);
}

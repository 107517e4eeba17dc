#include "DostepDoPlikow.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <typeinfo>

namespace {
// Never destroyed: tables closed by other static objects at exit still use it.
std::shared_ptr<DostepDoPlikow>& biezacy() {
  static auto* d = new std::shared_ptr<DostepDoPlikow>(std::make_shared<DostepDoPlikow>());
  return *d;
}
}  // namespace

int DostepDoPlikow::otworz(const std::filesystem::path& p, int flagi, mode_t tryb) { return ::open(p.c_str(), flagi, tryb); }
int DostepDoPlikow::zamknij(int fd) { return ::close(fd); }
ssize_t DostepDoPlikow::czytaj(int fd, void* buf, size_t n, off_t poz) { return ::pread(fd, buf, n, poz); }
ssize_t DostepDoPlikow::pisz(int fd, const void* buf, size_t n, off_t poz) { return ::pwrite(fd, buf, n, poz); }
int DostepDoPlikow::skroc(int fd, off_t dlugosc) { return ::ftruncate(fd, dlugosc); }
// A file's data and what reading it back needs (its length), not its times:
// a commit waits for the disk once per file instead of twice. A folder's
// entries are its data only to fsync.
int DostepDoPlikow::synchronizuj(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) return ::fsync(fd);
  return ::fdatasync(fd);
}
int DostepDoPlikow::zmienNazwe(const std::filesystem::path& z, const std::filesystem::path& na) { return ::rename(z.c_str(), na.c_str()); }
int DostepDoPlikow::usun(const std::filesystem::path& p) { return ::unlink(p.c_str()); }
bool DostepDoPlikow::wspolbiezny() const { return typeid(*this) == typeid(DostepDoPlikow); }

DostepDoPlikow& PlikiDBF() { return *biezacy(); }
void UstawPlikiDBF(std::shared_ptr<DostepDoPlikow> d) { biezacy() = d ? std::move(d) : std::make_shared<DostepDoPlikow>(); }

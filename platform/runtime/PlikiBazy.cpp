#include "PlikiBazy.h"

#include <sys/stat.h>

#include <map>
#include <mutex>

#include "Blad.h"

namespace fs = std::filesystem;

namespace {
struct OtwarteBazy {
  std::mutex m;
  std::map<std::string, int> bazy;  // the database's path as registered, with its count
};
OtwarteBazy& otwarteBazy() {
  static OtwarteBazy* r = new OtwarteBazy;  // never destroyed: connections may close during static destruction
  return *r;
}

// The path as the file system resolves it, also for a file not there yet.
std::string sciezkaPlikuBazy(const fs::path& p) {
  std::error_code ec;
  fs::path a = fs::absolute(p, ec);
  if (ec) return p.lexically_normal().string();
  fs::path w = fs::weakly_canonical(a, ec);
  return (ec ? a.lexically_normal() : w).string();
}

const char* const kPrzyrostkiPlikowBazy[] = {"", "-wal", "-shm", "-journal"};
}  // namespace

void ZarejestrujPlikBazy(const fs::path& baza) {
  const std::string k = sciezkaPlikuBazy(baza);
  std::lock_guard<std::mutex> l(otwarteBazy().m);
  ++otwarteBazy().bazy[k];
}

void WyrejestrujPlikBazy(const fs::path& baza) {
  const std::string k = sciezkaPlikuBazy(baza);
  std::lock_guard<std::mutex> l(otwarteBazy().m);
  auto it = otwarteBazy().bazy.find(k);
  if (it != otwarteBazy().bazy.end() && --it->second <= 0) otwarteBazy().bazy.erase(it);
}

bool JestPlikiemOtwartejBazy(const fs::path& p) {
  if (p.empty()) return false;
  const std::string k = sciezkaPlikuBazy(p);
  struct stat sp {};
  const bool jest = ::stat(p.c_str(), &sp) == 0;
  std::lock_guard<std::mutex> l(otwarteBazy().m);
  for (const auto& [baza, n] : otwarteBazy().bazy) {
    for (const char* przyrostek : kPrzyrostkiPlikowBazy) {
      const std::string plik = baza + przyrostek;
      if (k == plik) return true;
      // Another name for the same file: a hard link, a bind mount.
      struct stat sb {};
      if (jest && ::stat(plik.c_str(), &sb) == 0 && sb.st_dev == sp.st_dev && sb.st_ino == sp.st_ino) return true;
    }
  }
  return false;
}

std::string KomunikatPlikuBazy(const fs::path& p) {
  return "Plik „" + p.string() + "” jest plikiem bazy danych otwartej firmy i nie może być tu użyty. Wybierz inny plik.";
}

void SprawdzPlikPozaBaza(const fs::path& p) {
  if (JestPlikiemOtwartejBazy(p)) throw BladWykonania(KomunikatPlikuBazy(p));
}

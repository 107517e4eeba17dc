#include "FirmaZWzoru.h"

#include <unistd.h>

#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/runtime/PrawaPlikow.h"

namespace fs = std::filesystem;

namespace {
// The process's made companies, removed when it ends (not by a forked child, whose exit is not the owner's).
class Wzory {
 public:
  ~Wzory() {
    if (folder_.empty() || ::getpid() != wlasciciel_) return;
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  // The folder of the company of that kind, made on first use.
  fs::path wzor(RodzajDanych rodzaj, int rok) {
    std::lock_guard<std::mutex> l(m_);
    const auto klucz = std::make_pair(static_cast<int>(rodzaj), rok);
    if (auto it = foldery_.find(klucz); it != foldery_.end()) return it->second;
    if (folder_.empty()) {
      std::string w = (fs::temp_directory_path() / "ks-wzory-XXXXXX").string();
      if (!mkdtemp(w.data())) throw std::runtime_error("mkdtemp");
      folder_ = w;
      wlasciciel_ = ::getpid();
    }
    const fs::path k = folder_ / (std::to_string(klucz.first) + "-" + std::to_string(rok));
    // The data layer keeps its storages per thread: made on a thread of its own and closed
    // there, the company is whole on disk and nothing of the case's thread is touched.
    std::exception_ptr blad;
    std::thread([&] {
      try {
        UtworzDaneFirmy(k, rodzaj, rok);
        ZamknijWszystkieDane();
      } catch (...) {
        blad = std::current_exception();
      }
    }).join();
    if (blad) std::rethrow_exception(blad);
    foldery_.emplace(klucz, k);
    return k;
  }

 private:
  std::mutex m_;
  std::map<std::pair<int, int>, fs::path> foldery_;
  fs::path folder_;
  pid_t wlasciciel_ = 0;
};

Wzory& wzory() {
  static Wzory w;
  return w;
}
}  // namespace

void UtworzDaneFirmyZWzoru(const fs::path& katalog, RodzajDanych rodzaj, int rok, const std::string& polaczenie) {
  std::error_code ec;
  const bool nowy = !fs::exists(katalog, ec) || fs::is_empty(katalog, ec);
  if (rodzaj == RodzajDanych::PostgreSQL || !nowy || FirmaWspolnaGrupy(katalog)) return UtworzDaneFirmy(katalog, rodzaj, rok, polaczenie);
  const fs::path wzor = wzory().wzor(rodzaj, rok);
  // As the company's own making: what the program makes in it from now on is its owner's.
  UstawPrawaTworzonychPlikow(katalog);
  fs::create_directories(katalog);
  fs::copy(wzor, katalog, fs::copy_options::recursive);
  fs::permissions(katalog, fs::perms::owner_all, fs::perm_options::replace);
}

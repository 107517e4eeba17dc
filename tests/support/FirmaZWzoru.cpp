#include "FirmaZWzoru.h"

#include <unistd.h>

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/funkcje/IniFile.h"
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
  struct Wzor {
    fs::path folder;
    std::string baza;  // on PostgreSQL: the database the folder names, which no session uses once it is made
  };
  // The company of that kind, made on first use.
  Wzor wzor(RodzajDanych rodzaj, int rok) {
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
    std::string polaczenie, baza;
    if (rodzaj == RodzajDanych::PostgreSQL) {
      const auto& b = bazy_.emplace_back(std::make_unique<BazaTestowaPostgreSQL>("template0"));
      polaczenie = b->polaczenie();
      baza = b->nazwa();
    }
    // The data layer keeps its storages per thread: made on a thread of its own and closed
    // there, the company is whole on disk and nothing of the case's thread is touched.
    std::exception_ptr blad;
    std::thread([&] {
      try {
        UtworzDaneFirmy(k, rodzaj, rok, polaczenie);
        ZamknijWszystkieDane();
      } catch (...) {
        blad = std::current_exception();
      }
    }).join();
    if (blad) std::rethrow_exception(blad);
    return foldery_.emplace(klucz, Wzor{k, baza}).first->second;
  }

 private:
  std::mutex m_;
  std::map<std::pair<int, int>, Wzor> foldery_;
  std::vector<std::unique_ptr<BazaTestowaPostgreSQL>> bazy_;
  fs::path folder_;
  pid_t wlasciciel_ = 0;
};

Wzory& wzory() {
  static Wzory w;
  return w;
}

// The copy of the kind's folder, as the company's own making leaves it.
Wzory::Wzor skopiujWzor(const fs::path& katalog, RodzajDanych rodzaj, int rok) {
  const Wzory::Wzor wzor = wzory().wzor(rodzaj, rok);
  // As the company's own making: what the program makes in it from now on is its owner's.
  UstawPrawaTworzonychPlikow(katalog);
  fs::create_directories(katalog);
  fs::copy(wzor.folder, katalog, fs::copy_options::recursive);
  fs::permissions(katalog, fs::perms::owner_all, fs::perm_options::replace);
  return wzor;
}

bool nowyFolder(const fs::path& katalog) {
  std::error_code ec;
  return (!fs::exists(katalog, ec) || fs::is_empty(katalog, ec)) && !FirmaWspolnaGrupy(katalog);
}
}  // namespace

void UtworzDaneFirmyZWzoru(const fs::path& katalog, RodzajDanych rodzaj, int rok) {
  if (rodzaj == RodzajDanych::PostgreSQL) throw std::invalid_argument("Firma na PostgreSQL potrzebuje bazy przypadku.");
  if (!nowyFolder(katalog)) return UtworzDaneFirmy(katalog, rodzaj, rok);
  skopiujWzor(katalog, rodzaj, rok);
}

void UtworzDaneFirmyZWzoru(const fs::path& katalog, RodzajDanych rodzaj, int rok, std::optional<BazaTestowaPostgreSQL>& baza) {
  if (rodzaj != RodzajDanych::PostgreSQL) return UtworzDaneFirmyZWzoru(katalog, rodzaj, rok);
  if (!nowyFolder(katalog)) return UtworzDaneFirmy(katalog, rodzaj, rok, PolaczenieTestowe(rodzaj, baza));
  baza.emplace(skopiujWzor(katalog, rodzaj, rok).baza);
  // The copy names the case's database where the made company's folder names its own.
  IniFile ini(katalog / "postgresql.ini");
  if (!ini.load()) throw std::runtime_error("Brak postgresql.ini w kopii firmy " + katalog.string());
  ini.update("PostgreSQL", "Polaczenie", baza->polaczenie());
  ini.save();
}

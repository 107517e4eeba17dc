#include "PlikiBazy.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>

#include "Blad.h"
#include "ZapisPliku.h"

namespace fs = std::filesystem;

namespace {
struct OtwarteBazy {
  struct Wpis {
    int ile = 0;
    RodzajPlikuBazy rodzaj = RodzajPlikuBazy::SQLite;
  };
  std::mutex m;
  std::map<std::string, Wpis> bazy;  // the path as registered, with its count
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

std::string rozszerzenieMalymi(const fs::path& p) {
  std::string e = p.extension().string();
  std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return e;
}

bool tenSamPlik(const struct stat& a, const std::string& plik) {
  struct stat b {};
  return ::stat(plik.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool rokFolderu(const std::string& n) { return n.size() == 4 && std::all_of(n.begin(), n.end(), [](unsigned char c) { return std::isdigit(c); }); }

// A name the DBF storage gives its own files in the company's folder.
bool plikMagazynuDBF(const fs::path& nazwa) {
  const std::string e = rozszerzenieMalymi(nazwa), n = nazwa.filename().string();
  for (const char* x : {".dbf", ".dbt", ".fpt", ".idx", ".zmiany", ".jnl", ".lck", ".tmp"})
    if (e == x) return true;
  return n == "zmiany.dat" || n == "aktualizacje.txt";
}

// `k` (resolved) and `p` (as given, `sp` its stat when there) name a file of
// the registered entry.
bool plikWpisu(const std::string& baza, RodzajPlikuBazy rodzaj, const std::string& k, bool jest, const struct stat& sp) {
  switch (rodzaj) {
    case RodzajPlikuBazy::SQLite:
      // The record locks of the company live beside its database.
      if (k.rfind(baza + ".blokady/", 0) == 0) return true;
      for (const char* przyrostek : kPrzyrostkiPlikowBazy) {
        const std::string plik = baza + przyrostek;
        if (k == plik) return true;
        // Another name for the same file: a hard link, a bind mount.
        if (jest && tenSamPlik(sp, plik)) return true;
      }
      return false;
    case RodzajPlikuBazy::TabelaDBF: {
      // The table, its key changes and indexes ("NAME.dbf.…"), its memo file.
      if (k == baza || k.rfind(baza + ".", 0) == 0) return true;
      // Another name by a hard link only: a company has a hundred tables open, and a
      // listing asks about each file it shows.
      const bool dowiazany = jest && sp.st_nlink > 1;
      fs::path memo = baza;
      for (const char* e : {".dbt", ".DBT"}) {
        memo.replace_extension(e);
        if (k == memo.string() || (dowiazany && tenSamPlik(sp, memo.string()))) return true;
      }
      return dowiazany && (tenSamPlik(sp, baza) || tenSamPlik(sp, baza + ".zmiany"));
    }
    case RodzajPlikuBazy::FolderDBF: {
      const fs::path kp(k);
      const fs::path folder = kp.parent_path();
      struct stat sf {}, sb {};
      const bool wFirmie = folder.string() == baza ||
                           (::stat(folder.c_str(), &sf) == 0 && ::stat(baza.c_str(), &sb) == 0 && sf.st_dev == sb.st_dev && sf.st_ino == sb.st_ino);
      if (wFirmie) return plikMagazynuDBF(kp.filename());
      // A year's folder, or the network sections' locks.
      const fs::path nad = folder.parent_path();
      if (nad.string() != baza && !(::stat(nad.c_str(), &sf) == 0 && ::stat(baza.c_str(), &sb) == 0 && sf.st_dev == sb.st_dev && sf.st_ino == sb.st_ino))
        return false;
      return rokFolderu(folder.filename().string()) || folder.filename() == ".sekcje";
    }
  }
  return false;
}

bool bazaSQLite(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  char naglowek[16] = {};
  return f.read(naglowek, sizeof naglowek) && std::memcmp(naglowek, "SQLite format 3", 16) == 0;
}

// A dBASE table by its header, whatever its name: the version byte, the date
// of its last change, the header's and a record's length, and the field
// descriptors' terminator where the header says it ends.
bool tabelaDBF(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  unsigned char h[32] = {};
  if (!f.read(reinterpret_cast<char*>(h), sizeof h)) return false;
  static const unsigned char kWersje[] = {0x02, 0x03, 0x04, 0x05, 0x30, 0x31, 0x32, 0x43, 0x63, 0x83, 0x8B, 0x8E, 0xCB, 0xF5, 0xFB};
  if (std::find(std::begin(kWersje), std::end(kWersje), h[0]) == std::end(kWersje)) return false;
  if (h[2] < 1 || h[2] > 12 || h[3] < 1 || h[3] > 31) return false;
  const unsigned naglowek = h[8] | (h[9] << 8), rekord = h[10] | (h[11] << 8);
  if (naglowek < 65 || rekord < 1) return false;
  // The descriptors end with 0x0D (Visual FoxPro keeps 263 bytes more after it).
  for (unsigned koniec : {naglowek - 1, naglowek - 264}) {
    if (koniec < 64 || koniec > naglowek || (koniec - 32) % 32 != 0) continue;
    char z = 0;
    if (f.seekg(koniec) && f.get(z) && z == 0x0D) return true;
    f.clear();
  }
  return false;
}

// The folder holds a DBF company: its settings' table.
bool folderFirmyDBF(const fs::path& folder) {
  std::error_code ec;
  return fs::exists(folder / "FIRMA.dbf", ec) || fs::exists(folder / "firma.dbf", ec);
}

// A company's folder by what every storage puts in it when the company is
// made: the SQLite database, the PostgreSQL company's connection, the DBF
// company's settings table.
bool folderFirmy(const fs::path& folder) {
  std::error_code ec;
  return fs::exists(folder / "firma.db", ec) || fs::exists(folder / "postgresql.ini", ec) || folderFirmyDBF(folder);
}

// The company's own files beside its data, which the storage and the
// program's settings keep and nothing else may replace: the connection, the
// kept period, the posting sections' locks.
bool plikWlasnyFirmy(const fs::path& k) {
  const fs::path folder = k.parent_path();
  const std::string n = k.filename().string();
  if ((n == "postgresql.ini" || n == "okres.ini") && folderFirmy(folder)) return true;
  return folder.filename() == ".sekcje" && folderFirmy(folder.parent_path());
}
}  // namespace

namespace {
// A name the program gives a file or folder of its own in a company's
// folder, there already or made later (a year opened, the first
// certificate saved, the first posting): the settings, the storages' files
// and locks, the posting sections, the certificates, the e-invoices' and the
// attachments' folders, the invoice footer, the years.
bool nazwaWlasnaFirmy(const fs::path& nazwa) {
  std::string n = nazwa.filename().string();
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* z : {"ustawienia.ini", "okres.ini", "postgresql.ini", ".sekcje", "certyfikaty", "wefo", "zalaczniki", "stopkafaktury.txt"})
    if (n == z) return true;
  return rokFolderu(n) || n.rfind("firma.db", 0) == 0 || plikMagazynuDBF(nazwa.filename());
}

// The company's folder above `s` and how many steps down `s` lies in it.
std::pair<fs::path, int> folderFirmyNad(const fs::path& s) {
  int krokow = 1;
  for (fs::path f = s.parent_path(); !f.empty(); f = f.parent_path(), ++krokow) {
    if (folderFirmy(f)) return {f, krokow};
    if (f == f.root_path()) break;
  }
  return {{}, 0};
}
}  // namespace

fs::path FolderFirmyZPlikiem(const fs::path& p) {
  if (p.empty()) return {};
  std::error_code ec;
  // As given and as the links resolve it: a folder reached either way counts.
  for (const fs::path& s : {fs::absolute(p, ec).lexically_normal(), fs::path(sciezkaPlikuBazy(p))})
    if (auto [f, krokow] = folderFirmyNad(s); krokow > 0) return f;
  return {};
}

std::string KomunikatFolderuFirmy(const fs::path& p) {
  if (p.empty()) return {};
  std::error_code ec;
  for (const fs::path& s : {fs::absolute(p, ec).lexically_normal(), fs::path(sciezkaPlikuBazy(p))}) {
    const auto [f, krokow] = folderFirmyNad(s);
    if (krokow == 0) continue;
    // Its subfolders are the program's: the years with their attachments, the locks, the certificates.
    if (krokow > 1) return "Plik „" + p.string() + "” leży w folderze danych firmy " + f.string() + " i nie może być tu zapisany. Wybierz inny folder.";
    // Beside the company's data a new file or an earlier printout only, never under a name the program keeps for its own.
    const bool jest = fs::exists(fs::symlink_status(s, ec));
    if ((jest && !(fs::is_regular_file(fs::symlink_status(s, ec)) && WydrukProgramu(s))) || (jest && nazwaWlasnaFirmy(s)))
      return "Plik „" + p.string() + "” należy do danych firmy w folderze " + f.string() + " i nie może zostać zastąpiony. Wybierz inny plik.";
    if (nazwaWlasnaFirmy(s))
      return "Nazwa „" + s.filename().string() + "” jest zastrzeżona dla danych firmy w folderze " + f.string() + ", więc plik „" + p.string() +
             "” nie może być tu zapisany. Wybierz inną nazwę.";
  }
  return {};
}

std::string KomunikatFolderuDoUsuniecia(const fs::path& p) {
  if (p.empty()) return {};
  auto odmowa = [&](const fs::path& f) {
    return "Folder „" + p.string() + "” zawiera dane firmy w folderze " + f.string() + " i nie może zostać usunięty.";
  };
  std::error_code ec;
  for (const fs::path& s : {fs::absolute(p, ec).lexically_normal(), fs::path(sciezkaPlikuBazy(p))}) {
    if (folderFirmy(s)) return odmowa(s);
    if (auto [f, krokow] = folderFirmyNad(s); krokow > 0) return odmowa(f);
  }
  // A company anywhere below it; links are not followed, as the removal does not follow them.
  for (auto it = fs::recursive_directory_iterator(p, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_directory(ec) && !it->is_symlink(ec) && folderFirmy(it->path())) return odmowa(it->path());
  return {};
}

void ZarejestrujPlikBazy(const fs::path& baza, RodzajPlikuBazy rodzaj) {
  const std::string k = sciezkaPlikuBazy(baza);
  std::lock_guard<std::mutex> l(otwarteBazy().m);
  auto& w = otwarteBazy().bazy[k];
  ++w.ile;
  w.rodzaj = rodzaj;
}

void WyrejestrujPlikBazy(const fs::path& baza) {
  const std::string k = sciezkaPlikuBazy(baza);
  std::lock_guard<std::mutex> l(otwarteBazy().m);
  auto it = otwarteBazy().bazy.find(k);
  if (it != otwarteBazy().bazy.end() && --it->second.ile <= 0) otwarteBazy().bazy.erase(it);
}

bool JestPlikiemOtwartejBazy(const fs::path& p) {
  if (p.empty()) return false;
  const std::string k = sciezkaPlikuBazy(p);
  struct stat sp {};
  const bool jest = ::stat(p.c_str(), &sp) == 0;
  std::lock_guard<std::mutex> l(otwarteBazy().m);
  for (const auto& [baza, w] : otwarteBazy().bazy)
    if (plikWpisu(baza, w.rodzaj, k, jest, sp)) return true;
  return false;
}

bool JestPlikiemDanychFirmy(const fs::path& p) {
  if (p.empty()) return false;
  if (JestPlikiemOtwartejBazy(p)) return true;
  const fs::path k = sciezkaPlikuBazy(p);
  // A table or memo file by its name, as given or as a link resolves it.
  for (const fs::path& n : {p, k}) {
    const std::string e = rozszerzenieMalymi(n);
    if (e == ".dbf" || e == ".dbt" || e == ".fpt") return true;
  }
  std::error_code ec;
  // A DBF company's year folder: "NNNN" beside the company's FIRMA.dbf; the
  // company's own files beside it (its journal, key changes, locks).
  const fs::path folder = k.parent_path();
  if (rokFolderu(folder.filename().string()) && folderFirmyDBF(folder.parent_path())) return true;
  if (plikMagazynuDBF(k.filename()) && folderFirmyDBF(folder)) return true;
  if (plikWlasnyFirmy(k) || (p.is_absolute() && plikWlasnyFirmy(p.lexically_normal()))) return true;
  // An SQLite company's record locks, beside its database.
  if (folder.extension() == ".blokady" && fs::is_regular_file(folder.parent_path() / folder.stem(), ec)) return true;
  // No connection of this process has it (asked above), so reading its
  // first bytes costs no lock of ours; a table is known by its header
  // whatever it is called.
  if (fs::is_regular_file(k, ec) && (bazaSQLite(k) || tabelaDBF(k))) return true;
  const std::string n = k.string();
  for (const char* przyrostek : {"-wal", "-shm", "-journal"}) {
    const size_t d = std::strlen(przyrostek);
    if (n.size() > d && n.compare(n.size() - d, d, przyrostek) == 0) {
      const fs::path baza = n.substr(0, n.size() - d);
      if (fs::is_regular_file(baza, ec) && !JestPlikiemOtwartejBazy(baza) && bazaSQLite(baza)) return true;
    }
  }
  return false;
}

std::string KomunikatPlikuBazy(const fs::path& p) {
  return "Plik „" + p.string() + "” jest plikiem bazy danych otwartej firmy i nie może być tu użyty. Wybierz inny plik.";
}

std::string KomunikatPlikuDanychFirmy(const fs::path& p) {
  if (JestPlikiemOtwartejBazy(p)) return KomunikatPlikuBazy(p);
  return "Plik „" + p.string() + "” należy do danych firmy (baza danych albo tabela) i nie może zostać zastąpiony. Wybierz inny plik.";
}

void SprawdzPlikPozaBaza(const fs::path& p) {
  if (JestPlikiemOtwartejBazy(p)) throw BladWykonania(KomunikatPlikuBazy(p));
}

std::string OdmowaPlikuDoOdczytu(const fs::path& p) {
  std::error_code ec;
  const fs::file_status s = fs::status(p, ec);
  if (!fs::exists(s)) return {};
  if (!fs::is_regular_file(s)) return "„" + p.string() + "” nie jest zwykłym plikiem.";
  if (JestPlikiemOtwartejBazy(p)) return KomunikatPlikuBazy(p);
  return {};
}

void SprawdzPlikDoOdczytu(const fs::path& p) {
  if (std::string o = OdmowaPlikuDoOdczytu(p); !o.empty()) throw BladWykonania(o);
}

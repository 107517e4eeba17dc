/*
 * Brings path texts to one form, makes names fit for files, and copies, deletes, reads and writes
 * files. The operations that change or remove files take their path through SAFEPATH first, then
 * ask the runtime's checks on database and company files, and only then touch the disk. New
 * content goes through ZapisPliku, where pisz must be followed by zatwierdz for the target to
 * change. Functions returning bool report a refusal as false, while the reading and writing ones
 * throw BladWykonania, which Plik turns into nullopt or false. The one shared state is the
 * temporary folder, made on first use under a mutex.
 */
#include "Pliki.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/krypto/Krypto.h"
#include "platform/runtime/PlikiBazy.h"
#include "platform/runtime/Tekst.h"
#include "platform/runtime/ZapisPliku.h"

namespace fs = std::filesystem;

namespace {
std::string ukosniki(std::string_view s) {
  std::string w(s);
  for (char& z : w)
    if (z == '\\') z = '/';
  return w;
}

std::string nazwaPliku(std::string_view sciezka) {
  std::string s = ukosniki(sciezka);
  size_t p = s.rfind('/');
  return p == std::string::npos ? s : s.substr(p + 1);
}

// Windows "*.*" also takes names without an extension.
bool pasujeMaska(const std::string& nazwa, const std::string& maska) {
  if (fnmatch(maska.c_str(), nazwa.c_str(), 0) == 0) return true;
  // "FAKTURY*.*" is tried again as "FAKTURY*", which takes "FAKTURY1". The length test keeps a
  // bare ".*" from becoming an empty mask.
  return maska.size() > 2 && maska.ends_with(".*") && fnmatch(maska.substr(0, maska.size() - 2).c_str(), nazwa.c_str(), 0) == 0;
}

bool maska(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }
}  // namespace

std::string FILENAME(std::string_view sciezka) { return nazwaPliku(sciezka); }

std::string FILENAMEWITHOUTEXTENSION(std::string_view sciezka) {
  std::string n = nazwaPliku(sciezka);
  size_t p = n.rfind('.');
  // Only the last dot counts: "raport.2.xml" gives "raport.2". A name that starts with its only
  // dot, such as ".profile", stays whole.
  return p == std::string::npos || p == 0 ? n : n.substr(0, p);
}

std::string EXTENSION(std::string_view sciezka) {
  std::string n = nazwaPliku(sciezka);
  size_t p = n.rfind('.');
  return p == std::string::npos || p == 0 ? "" : Upper(n.substr(p + 1));
}

std::string NORMALIZEDIR(std::string_view katalog) {
  std::string s = SAFEPATH(katalog);
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

std::string SAFEPATH(std::string_view sciezka) {
  std::string s = ukosniki(sciezka);
  // Empty stays empty and does not become ".", so REMOVEDIR can tell a missing path from the
  // current folder.
  if (s.empty()) return s;
  // Works on the text alone: "a/../b" becomes "b", links are not resolved and nothing need exist
  // on disk.
  std::string w = fs::path(s).lexically_normal().string();
  return w.empty() ? "." : w;
}

std::string NORMALIZUJNAZWEPLIKU(std::string_view tekst) {
  std::string w;
  for (unsigned char z : tekst) {
    bool zly = z < 32 || z == 127 || std::string_view("/\\:*?\"<>|").find(static_cast<char>(z)) != std::string_view::npos;
    w += zly ? '_' : static_cast<char>(z);
  }
  // Trimming follows the replacement, so "../a" has become ".._a" by now and ends as "_a".
  size_t p = w.find_first_not_of(". ");
  w = p == std::string::npos ? "" : w.substr(p);
  while (!w.empty() && (w.back() == ' ' || w.back() == '.')) w.pop_back();  // Windows drops them
  if (w.size() > 200) {
    // Steps back while the first byte to be cut continues a letter: with a two-byte letter on
    // bytes 199 and 200, n drops to 199 and the whole letter goes.
    size_t n = 200;
    while (n > 0 && (static_cast<unsigned char>(w[n]) & 0xC0) == 0x80) --n;  // not in the middle of a letter
    w.resize(n);
  }
  return w.empty() ? "_" : w;
}

fs::path PlikWFolderze(const fs::path& folder, std::string_view nazwa) {
  std::string n = NORMALIZUJNAZWEPLIKU(nazwa);
  fs::path w = folder / n;
  // The folder must come without a trailing "/", as NORMALIZEDIR gives it: for "a/" the parent of
  // the result is "a", which compares as different and throws.
  if (n == "." || n == ".." || w.parent_path() != folder || n.find('/') != std::string::npos)
    throw BladWykonania("Nazwa „" + std::string(nazwa) + "” nie może być nazwą pliku.");
  return w;
}

bool COPYFILE(const fs::path& zrodlo, const fs::path& cel) {
  fs::path z = SAFEPATH(zrodlo.string()), c = SAFEPATH(cel.string());
  if (JestPlikiemOtwartejBazy(z) || JestPlikiemDanychFirmy(c)) return false;
  std::error_code e;
  if (!fs::is_regular_file(z, e)) return false;
  // Copying a file onto itself ends here as done. When the target does not exist yet, this is
  // false and the copy goes on.
  if (fs::equivalent(z, c, e)) return true;
  try {
    ZapisPliku zapis(c);
    std::ifstream we(z, std::ios::binary);
    // The last, shorter block makes read fail yet still counts through gcount: 100000 bytes come
    // as 65536 and 34464.
    char bufor[1 << 16];
    while (we.read(bufor, sizeof bufor) || we.gcount() > 0) zapis.pisz(std::string_view(bufor, static_cast<size_t>(we.gcount())));
    if (we.bad()) return false;
    zapis.zatwierdz();
  } catch (const BladWykonania&) {
    return false;
  }
  return true;
}

bool DELETEFILE(const fs::path& sciezka) {
  fs::path p = SAFEPATH(sciezka.string());
  std::error_code e;
  std::string n = p.filename().string();
  if (!maska(n)) {
    if (fs::is_directory(fs::symlink_status(p, e)) || JestPlikiemOtwartejBazy(p)) return false;
    fs::remove(p, e);
    // Judged by what is left, so a file that was never there also gives true.
    return !fs::exists(fs::symlink_status(p, e));
  }
  fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
  bool wszystkie = true;
  for (auto it = fs::directory_iterator(folder, e); !e && it != fs::directory_iterator(); it.increment(e)) {
    if (it->is_directory(e) || !pasujeMaska(it->path().filename().string(), n)) continue;
    if (JestPlikiemOtwartejBazy(it->path())) {
      wszystkie = false;
      continue;
    }
    // Kept apart from e, which the loop tests: one file that cannot be removed must not stop the
    // others.
    std::error_code u;
    if (!fs::remove(it->path(), u)) wszystkie = false;
  }
  return wszystkie && !e;
}

bool REMOVEDIR(const fs::path& katalog) {
  fs::path p = SAFEPATH(katalog.string());
  if (p.empty() || p == p.root_path()) return false;
  std::error_code e;
  if (!fs::exists(fs::symlink_status(p, e))) return true;
  if (!KomunikatFolderuDoUsuniecia(p).empty()) return false;
  fs::remove_all(p, e);
  return !e && !fs::exists(fs::symlink_status(p, e));
}

namespace {
struct FolderTymczasowy {
  std::string sciezka;
  ~FolderTymczasowy() {
    std::error_code e;
    if (!sciezka.empty()) fs::remove_all(sciezka, e);
  }
};
}  // namespace

std::string GETTEMPFOLDER() {
  static std::mutex m;
  static FolderTymczasowy f;
  std::lock_guard<std::mutex> l(m);
  std::error_code e;
  if (!f.sciezka.empty() && fs::is_directory(f.sciezka, e)) return f.sciezka;
  fs::path baza = fs::temp_directory_path(e);
  if (e) baza = "/tmp";
  std::string wzor = (baza / "ksiegowosc-XXXXXX").string();
  // mkdtemp writes the chosen letters over the X's in place, so it needs a string of our own. A
  // folder deleted during the run is made anew by the next call.
  if (!::mkdtemp(wzor.data())) throw BladWykonania("Nie można utworzyć folderu tymczasowego w „" + baza.string() + "”.");
  f.sciezka = wzor;
  return f.sciezka;
}

std::string GETTEMPFILENAME(std::string_view folder, std::string_view przedrostek) {
  fs::path f = folder.empty() ? fs::path(GETTEMPFOLDER()) : fs::path(NORMALIZEDIR(folder));
  std::string p = przedrostek.empty() ? "ks" : NORMALIZUJNAZWEPLIKU(przedrostek);
  std::error_code e;
  for (;;) {
    fs::path w = f / (p + krypto::Hex(krypto::LosoweBajty(8)));
    // Only the name is chosen and no file is made. A dangling link counts as taken, because the
    // link itself is looked at.
    if (!fs::exists(fs::symlink_status(w, e))) return w.string();
  }
}

bool PREPAREFILEFORWRITING(const fs::path& sciezka) {
  if (sciezka.empty()) return false;
  fs::path p = SAFEPATH(sciezka.string());
  std::error_code e;
  fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
  if (!fs::is_directory(folder, e) || ::access(folder.c_str(), W_OK) != 0) return false;
  if (JestPlikiemDanychFirmy(p)) return false;
  auto st = fs::status(p, e);
  if (fs::is_directory(st)) return false;
  if (fs::exists(st) && ::access(p.c_str(), W_OK) != 0) return false;
  return true;
}

std::string WczytajPlikBinarnie(const fs::path& plik, uintmax_t maks) {
  SprawdzPlikDoOdczytu(plik);
  std::error_code e;
  auto n = fs::file_size(plik, e);
  if (e) throw BladWykonania("Nie można odczytać pliku „" + plik.string() + "”.");
  if (n > maks)
    throw BladWykonania("Plik „" + plik.string() + "” jest za duży (" + std::to_string(n >> 20) + " MB).");
  std::ifstream in(plik, std::ios::binary);
  // Allocated only after the size has passed maks. A file that shrinks meanwhile makes the read
  // fail and throws; one that grows is read up to n bytes.
  std::string w(static_cast<size_t>(n), '\0');
  if (!in || !in.read(w.data(), static_cast<std::streamsize>(n))) throw BladWykonania("Nie można odczytać pliku „" + plik.string() + "”.");
  return w;
}

void ZapiszPlikAtomowo(const fs::path& plik, std::string_view tresc) {
  ZapisPliku z(plik);
  z.pisz(tresc);
  z.zatwierdz();
}

std::optional<std::string> Plik::wczytaj(const fs::path& p) {
  try {
    return WczytajPlikBinarnie(SAFEPATH(p.string()));
  } catch (const BladWykonania&) {
    return std::nullopt;
  }
}

bool Plik::zapiszPlik(const fs::path& p, std::string_view tresc) {
  try {
    ZapiszPlikAtomowo(SAFEPATH(p.string()), tresc);
    return true;
  } catch (const BladWykonania&) {
    return false;
  }
}


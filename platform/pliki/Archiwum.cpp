// ZIP archives on libzip: the archives' library (libPlatformaArchiwa.so).
// An archive comes from outside (a portal, a mail), so each entry is judged
// before anything is written: its name must stay in the target folder and
// its declared size within the limits; then each is unpacked counting the
// bytes really produced, since a declared size can lie.
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "Pliki.h"
#include "SilnikArchiwow.h"
#include "platform/runtime/PlikiBazy.h"
#include "platform/runtime/ZapisPliku.h"

namespace fs = std::filesystem;

namespace {

struct ZamknijArchiwum {
  void operator()(zip_t* z) const { zip_discard(z); }
};
using Archiwum = std::unique_ptr<zip_t, ZamknijArchiwum>;

// How deep in archives each unpacked file lies, so that an archive found in
// an archive is unpacked only to the limit, whoever asks for it.
std::mutex gMutex;
std::map<std::string, int> gGlebokosc;

// Links and dots in the existing part of the path are resolved, so a file reached by two spellings
// has one key. When that fails, the path serves as it came.
std::string klucz(const fs::path& p) {
  std::error_code e;
  fs::path k = fs::weakly_canonical(p, e);
  return (e ? p : k).string();
}

// Rounds up, so that a size one byte over a 256 MB limit is reported as 257 MB and not as the
// limit itself.
std::string mb(uint64_t n) { return std::to_string((n + (1 << 20) - 1) >> 20) + " MB"; }

// The folders and files made so far, removed again when the unpacking fails.
class Sprzatanie {
 public:
  void dodaj(fs::path p) { utworzone_.push_back(std::move(p)); }
  void zatwierdz() { utworzone_.clear(); }
  // Goes backwards because a folder can be removed only once the files made in it later are gone.
  // Errors are dropped, as a destructor must not throw; after zatwierdz the list is empty and
  // everything stays.
  ~Sprzatanie() {
    std::error_code e;
    for (auto it = utworzone_.rbegin(); it != utworzone_.rend(); ++it) fs::remove(*it, e);
  }

 private:
  std::vector<fs::path> utworzone_;
};

// The entry's steps when its name may be unpacked; the reason otherwise.
std::vector<std::string> krokiNazwy(const std::string& nazwa, const std::string& archiwum) {
  auto odmowa = [&](const std::string& dlaczego) {
    return BladWykonania("Archiwum „" + archiwum + "” nie zostało rozpakowane: pozycja „" + nazwa + "” " + dlaczego);
  };
  if (nazwa.empty()) throw odmowa("nie ma nazwy.");
  // Read as unsigned, since the bytes of Polish letters in UTF-8 would be negative as signed char
  // and fall under 32.
  for (unsigned char z : nazwa)
    if (z < 32 || z == 127) throw odmowa("ma w nazwie znaki sterujące.");
  if (nazwa.find('\\') != std::string::npos) throw odmowa("ma w nazwie znak „\\”.");
  if (nazwa.front() == '/') throw odmowa("ma ścieżkę bezwzględną.");
  if (nazwa.find(':') != std::string::npos) throw odmowa("wskazuje dysk lub strumień („:”).");
  std::vector<std::string> w;
  size_t i = 0;
  // Cuts at "/" and drops empty steps: "a//b/" gives "a" and "b". The trailing "/" leaves no trace
  // here, so the caller reads it from the raw name. Only the steps "." and ".." themselves are
  // refused; "a..b" passes.
  while (i < nazwa.size()) {
    size_t j = nazwa.find('/', i);
    if (j == std::string::npos) j = nazwa.size();
    std::string k = nazwa.substr(i, j - i);
    if (k == ".." || k == ".") throw odmowa("wychodzi poza folder („..”).");
    if (!k.empty()) w.push_back(k);
    i = j + 1;
  }
  if (w.empty()) throw odmowa("nie ma nazwy.");
  return w;
}

}  // namespace

namespace archiwa::silnik {

size_t Rozpakuj(const fs::path& archiwum, const fs::path& folder, const LimityArchiwum& limity) {
  std::string nazwaArch = archiwum.filename().string();
  auto blad = [&](const std::string& co) { return BladWykonania("Archiwum „" + nazwaArch + "” nie zostało rozpakowane: " + co); };
  int glebokosc = 0;
  {
    std::lock_guard<std::mutex> l(gMutex);
    if (auto it = gGlebokosc.find(klucz(archiwum)); it != gGlebokosc.end()) glebokosc = it->second;
  }
  // A file missing from the map has depth 0. With a limit of 3, archives at depths 0, 1 and 2 are
  // unpacked, and one at depth 3 is refused.
  if (glebokosc >= limity.zagniezdzen)
    throw blad("jest zagnieżdżone w innych archiwach więcej niż " + std::to_string(limity.zagniezdzen) + " razy.");

  if (JestPlikiemOtwartejBazy(archiwum)) throw blad("to plik bazy danych otwartej firmy.");
  int kod = 0;
  Archiwum za(zip_open(archiwum.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &kod));
  if (!za) throw blad("to nie jest poprawne archiwum ZIP.");
  zip_int64_t ile = zip_get_num_entries(za.get(), 0);
  if (ile < 0) throw blad("to nie jest poprawne archiwum ZIP.");
  if (static_cast<uint64_t>(ile) > limity.plikow)
    throw blad("ma " + std::to_string(ile) + " pozycji, a przyjmujemy najwyżej " + std::to_string(limity.plikow) + ".");

  struct Pozycja {
    zip_uint64_t indeks, rozmiar;
    std::vector<std::string> kroki;
    bool folder;
  };
  std::vector<Pozycja> pozycje;
  std::set<std::string> nazwy;
  uint64_t razem = 0;
  for (zip_int64_t i = 0; i < ile; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
      throw blad("jego spis pozycji jest uszkodzony.");
    std::string nazwa = st.name;
    auto kroki = krokiNazwy(nazwa, nazwaArch);
    bool jestFolder = nazwa.back() == '/';
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
      throw blad("pozycja „" + nazwa + "” jest zaszyfrowana.");
    zip_uint8_t os = 0;
    zip_uint32_t atrybuty = 0;
    // Archives made on Unix keep the file mode in the upper 16 bits: 0xA1FF0000 shifted gives
    // 0xA1FF, a link.
    if (zip_file_get_external_attributes(za.get(), static_cast<zip_uint64_t>(i), 0, &os, &atrybuty) == 0 &&
        os == ZIP_OPSYS_UNIX && S_ISLNK(atrybuty >> 16))
      throw blad("pozycja „" + nazwa + "” jest dowiązaniem.");
    // Built from the steps, not from the raw name, so "a/b", "a//b" and "a/b/" count as the same
    // entry.
    std::string sciezka;
    for (auto& k : kroki) sciezka += "/" + k;
    if (!nazwy.insert(sciezka).second) throw blad("pozycja „" + nazwa + "” występuje w nim dwa razy.");
    // An entry without a declared size counts as 0 here, and the writing loop then refuses it at
    // its first byte.
    uint64_t rozmiar = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
    uint64_t spakowany = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
    if (rozmiar > limity.naPlik)
      throw blad("pozycja „" + nazwa + "” ma po rozpakowaniu " + mb(rozmiar) + ", a przyjmujemy najwyżej " + mb(limity.naPlik) + ".");
    // A packed size of 0 is tested first, which also keeps the division from failing. The quotient
    // is whole: at a limit of 200, 2009999 bytes from 10000 pass and 2010000 do not.
    if (rozmiar > (1u << 20) && (spakowany == 0 || rozmiar / spakowany > limity.krotnosc))
      throw blad("pozycja „" + nazwa + "” rozpakowuje się z " + std::to_string(spakowany) + " bajtów do " + mb(rozmiar) +
                 "; tak silnie spakowanych plików nie rozpakowujemy.");
    razem += rozmiar;
    if (razem > limity.razem) throw blad("po rozpakowaniu zajęłoby ponad " + mb(limity.razem) + ".");
    pozycje.push_back({static_cast<zip_uint64_t>(i), rozmiar, std::move(kroki), jestFolder});
  }

  Sprzatanie sprzatanie;
  std::error_code e;
  if (!fs::exists(folder, e)) {
    if (!fs::create_directories(folder, e)) throw blad("nie można utworzyć folderu „" + folder.string() + "”.");
    sprzatanie.dodaj(folder);
  }
  auto utworzFolder = [&](const fs::path& p) {
    // The link itself is looked at, so a link to a folder does not pass as one; mkdir then fails
    // on it and the unpacking stops. A folder that was there before is not registered, and so
    // outlives a failure.
    if (fs::is_directory(fs::symlink_status(p, e))) return;
    if (::mkdir(p.c_str(), 0700) != 0) throw blad("nie można utworzyć folderu „" + p.string() + "”.");
    sprzatanie.dodaj(p);
  };
  size_t plikow = 0;
  uint64_t zapisane = 0;
  std::vector<std::string> rozpakowane;
  for (const Pozycja& p : pozycje) {
    fs::path cel = folder;
    for (size_t k = 0; k + 1 < p.kroki.size(); ++k) {
      cel /= p.kroki[k];
      utworzFolder(cel);
    }
    cel /= p.kroki.back();
    if (p.folder) {
      utworzFolder(cel);
      continue;
    }
    // Never into a company's data (a DBF company's year folder); O_EXCL and
    // O_NOFOLLOW: nothing already there, not even a planted link, is written through.
    if (JestPlikiemDanychFirmy(cel)) throw BladWykonania(KomunikatPlikuDanychFirmy(cel));
    int fd = ::open(cel.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) throw blad("nie można utworzyć pliku „" + cel.string() + "” (już istnieje albo brak dostępu).");
    // Registered only after open has succeeded, otherwise the clean-up would delete a file that
    // was there before.
    sprzatanie.dodaj(cel);
    zip_file_t* zf = zip_fopen_index(za.get(), p.indeks, 0);
    bool ok = zf != nullptr;
    uint64_t wPliku = 0;
    char bufor[1 << 16];
    while (ok) {
      zip_int64_t n = zip_fread(zf, bufor, sizeof bufor);
      if (n < 0) {
        ok = false;
        break;
      }
      if (n == 0) break;
      wPliku += static_cast<uint64_t>(n);
      zapisane += static_cast<uint64_t>(n);
      // Tested before the write, so the block that goes over never reaches the disk. zapisane runs
      // on across entries, while wPliku starts anew. The handles are plain ones and are closed by
      // hand before the throw.
      if (wPliku > p.rozmiar || wPliku > limity.naPlik || zapisane > limity.razem) {
        ::close(fd);
        if (zf) zip_fclose(zf);
        throw blad("pozycja „" + p.kroki.back() + "” rozpakowuje się do większego rozmiaru, niż podaje archiwum.");
      }
      ok = ::write(fd, bufor, static_cast<size_t>(n)) == n;
    }
    if (zf) zip_fclose(zf);
    // close stands first so that it runs even when ok is already false; it can also report a write
    // error that came late.
    ok = ::close(fd) == 0 && ok;
    if (!ok) throw blad("pozycja „" + p.kroki.back() + "” jest uszkodzona albo nie można jej zapisać.");
    rozpakowane.push_back(klucz(cel));
    ++plikow;
  }
  sprzatanie.zatwierdz();
  std::lock_guard<std::mutex> l(gMutex);
  // Only a complete unpacking is recorded. Files from an archive at depth 0 get 1, replacing a
  // depth kept earlier for the same path.
  for (auto& r : rozpakowane) gGlebokosc[r] = glebokosc + 1;
  return plikow;
}

size_t ZIP(const fs::path& archiwum, std::string_view wzorzec) {
  std::string w = SAFEPATH(wzorzec);
  fs::path folder = fs::path(w).parent_path();
  std::string maska = fs::path(w).filename().string();
  std::vector<fs::path> pliki;
  std::error_code e;
  for (auto it = fs::directory_iterator(folder.empty() ? fs::path(".") : folder, e); !e && it != fs::directory_iterator();
       it.increment(e))
    if (it->is_regular_file(e) && fnmatch(maska.c_str(), it->path().filename().c_str(), 0) == 0) pliki.push_back(it->path());
  // A listing broken off midway gives 0 instead of an archive with some files missing.
  if (e) return 0;
  std::sort(pliki.begin(), pliki.end());
  fs::path cel = SAFEPATH(archiwum.string());
  for (const fs::path& p : pliki)
    if (JestPlikiemOtwartejBazy(p)) return 0;
  // Packed into the writer's new file, which takes the archive's place when whole.
  std::optional<ZapisPliku> zapis;
  try {
    zapis.emplace(cel);
  } catch (const BladWykonania&) {
    return 0;
  }
  int kod = 0;
  Archiwum za(zip_open(zapis->tymczasowy().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &kod));
  if (!za) return 0;
  for (const fs::path& p : pliki) {
    zip_source_t* z = zip_source_file(za.get(), p.c_str(), 0, -1);
    if (!z) return 0;
    if (zip_file_add(za.get(), p.filename().c_str(), z, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
      // The archive takes over the source only when the add succeeds; until then it is ours to
      // free.
      zip_source_free(z);
      return 0;
    }
  }
  // Here the sources are read and packed, so it must come before zatwierdz. Success frees the
  // handle, and release keeps ZamknijArchiwum from freeing it again; after a failure the handle is
  // still ours and gets discarded.
  if (zip_close(za.get()) != 0) return 0;
  za.release();
  try {
    zapis->zatwierdz();
  } catch (const BladWykonania&) {
    return 0;
  }
  return pliki.size();
}

}  // namespace archiwa::silnik

// The entry of the archives' library.
namespace {
// The calls need their full names: a bare ZIP here would mean the global function from Pliki.h,
// which would come back to this engine without end.
class Silnik final : public archiwa::SilnikArchiwow {
 public:
  size_t rozpakuj(const fs::path& archiwum, const fs::path& folder, const LimityArchiwum& limity) override {
    return archiwa::silnik::Rozpakuj(archiwum, folder, limity);
  }
  size_t spakuj(const fs::path& archiwum, std::string_view wzorzec) override { return archiwa::silnik::ZIP(archiwum, wzorzec); }
};
}  // namespace

extern "C" archiwa::SilnikArchiwow* ks_silnik_archiwow() {
  static Silnik s;
  return &s;
}

/*
 * Serves a company's documents, ledger entries and attachments from a shared folder and records
 * which documents the import should pass over. An object holds only the folder's path, so a call
 * reads the files afresh and sees what other workstations have written. Both text queries go
 * through odpowiedz, which merges the INI files of one subfolder and overlays the states from
 * stan.ini. Both state changes go through zapiszStan, which rewrites stan.ini while holding
 * stan.lock.
 */
#include "PortalDokumentow.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <vector>

#include "platform/funkcje/Diagnostyka.h"
#include "platform/funkcje/IniFile.h"
#include "platform/funkcje/Narzedzia.h"
#include "platform/host/KontekstHosta.h"
#include "platform/krypto/Krypto.h"
#include "platform/pliki/Pliki.h"
#include "platform/runtime/Tekst.h"

namespace fs = std::filesystem;

namespace {
const char* kSekcjaUstawien = "PortalDokumentow";
// Larger attachments are not the portal's: scans and invoices are far smaller.
constexpr uintmax_t kMaksZalacznika = 256ull << 20;

// The lock of the state file, held while one workstation reads and rewrites it.
class BlokadaStanu {
 public:
  explicit BlokadaStanu(const fs::path& plik) {
    // O_CREAT makes the lock file on first use. O_CLOEXEC keeps a started program from inheriting
    // the descriptor, which would hold the lock for as long as that program ran.
    fd_ = ::open(plik.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) throw BladWykonania("Nie można otworzyć pliku blokady portalu „" + plik.string() + "”.");
    // Waits until the lock is free. A signal can end the wait early with EINTR, so only other
    // errors give up; the descriptor is closed by hand there because the destructor does not run
    // when the constructor throws.
    while (::flock(fd_, LOCK_EX) != 0)
      if (errno != EINTR) {
        ::close(fd_);
        throw BladWykonania("Nie można zablokować stanu dokumentów portalu „" + plik.string() + "”.");
      }
  }
  ~BlokadaStanu() {
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
  }
  // A copy would unlock and close the same descriptor a second time.
  BlokadaStanu(const BlokadaStanu&) = delete;
  BlokadaStanu& operator=(const BlokadaStanu&) = delete;

 private:
  int fd_ = -1;
};

// A folder that cannot be opened gives an empty list, not an error. The sort matters because
// directory order is unspecified, and odpowiedz numbers repeated section names in the order of the
// files.
std::vector<fs::path> plikiIni(const fs::path& folder) {
  std::vector<fs::path> w;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(folder, ec))
    if (e.is_regular_file(ec) && Upper(EXTENSION(e.path().string())) == "INI") w.push_back(e.path());
  std::sort(w.begin(), w.end());
  return w;
}
}  // namespace

PortalDokumentow::PortalDokumentow(fs::path katalog) : katalog_(std::move(katalog)) {}

fs::path PortalDokumentow::plikUstawien() { return Host().KatalogKorzenia() / "Ustawienia.ini"; }

std::optional<PortalDokumentow> PortalDokumentow::firmy() {
  if (Host().KatalogKorzenia().empty()) return std::nullopt;
  IniFile ini;
  ini.load(plikUstawien());
  const std::string k = AllTrim(ini.get(kSekcjaUstawien, "Katalog"));
  if (k.empty()) return std::nullopt;
  fs::path p(SAFEPATH(k));
  if (p.is_relative()) p = Host().KatalogKorzenia() / p;
  std::error_code ec;
  // With the error code passed in, an unreachable folder answers false instead of throwing.
  if (!fs::is_directory(p, ec)) return std::nullopt;
  return PortalDokumentow(p);
}

// The UID becomes a section name in stan.ini, so brackets, line breaks and blanks must not get
// through. The cast is needed because isalnum is undefined for negative values, which the bytes of
// Polish letters can be.
bool PortalDokumentow::poprawnyUID(std::string_view uid) {
  return !uid.empty() && uid.size() <= 64 && std::all_of(uid.begin(), uid.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '{' || c == '}';
  });
}

// The digest is used as a file name; hex digits alone cannot form a path out of the attachments
// folder.
bool PortalDokumentow::poprawnySkrot(std::string_view s) {
  return s.size() == 64 && std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// Null bounds switch the date filter off, as the ledger entries need.
std::string PortalDokumentow::odpowiedz(const fs::path& folder, const Data* od, const Data* do_) const {
  IniFile stan;
  stan.load(katalog_ / "stan.ini");
  IniFile wynik;
  std::set<std::string> nazwy;
  for (const auto& plik : plikiIni(folder)) {
    IniFile ini;
    ini.load(plik);
    for (const auto& s : ini.sections()) {
      if (od && do_) {
        std::string t = AllTrim(ini.get(s, "DATA"));
        if (t.empty()) t = AllTrim(ini.get(s, "DATA FAKTURY"));
        const Data d = ParsujDate(t);
        // Both bounds are inclusive: for 1 to 31 March, documents of the 1st and the 31st stay. An
        // empty date skips the test, so the section is kept.
        if (!d.pusta() && (d < *od || *do_ < d)) continue;
      }
      // Sections of two files may share a name; each stays a document of its own.
      std::string nazwa = s;
      // Names are compared in lower case. Three sections "FV 1" come out as "FV 1", "FV 1 (2)" and
      // "FV 1 (3)"; under one name their keys would overwrite each other.
      for (int n = 2; nazwy.count(Lower(nazwa)); ++n) nazwa = s + " (" + std::to_string(n) + ")";
      nazwy.insert(Lower(nazwa));
      for (const auto& k : ini.keys(s)) wynik.update(nazwa, k, ini.get(s, k));
      const std::string uid = AllTrim(ini.get(s, "UID"));
      const std::string st = poprawnyUID(uid) ? AllTrim(stan.get(uid, "STAN")) : std::string();
      // Without a recorded state, a UID_SYNC that the document's own file carries is left as it
      // was.
      if (st == "2" || st == "3") wynik.update(nazwa, "UID_SYNC", st);
    }
  }
  return nazwy.empty() ? std::string() : wynik.text();
}

std::string PortalDokumentow::GetDocuments(const Data& od, const Data& do_) const { return odpowiedz(katalog_ / "dokumenty", &od, &do_); }

std::string PortalDokumentow::GetLedgerEntries() const { return odpowiedz(katalog_ / "ksiegowe", nullptr, nullptr); }

bool PortalDokumentow::GetBinaryData(const fs::path& cel, std::string_view skrot) const {
  if (!poprawnySkrot(skrot)) return false;
  const std::string d = Lower(std::string(skrot));
  try {
    const std::string bajty = WczytajPlikBinarnie(katalog_ / "zalaczniki" / d, kMaksZalacznika);
    // Checked before anything is written, so a mismatch leaves the target file untouched. The
    // comparison relies on Hex giving lower-case digits, since d was lowered above.
    if (krypto::Hex(krypto::Sha256(bajty)) != d) {
      if (Diagnostyka::wlaczona()) Diagnostyka::trace(Wartosc("Portal: załącznik " + d + " nie zgadza się ze swoim skrótem"));
      return false;
    }
    ZapiszPlikAtomowo(cel, bajty);
    return true;
  } catch (const BladWykonania& e) {
    Diagnostyka::raportujBlad(e);
    return false;
  }
}

bool PortalDokumentow::zapiszStan(std::string_view uid, Stan s, std::string_view notatki) {
  if (!poprawnyUID(uid)) return false;
  // Declared before the read and released on return, so reading, changing and saving form one
  // step. A failure to lock throws; false is kept for a bad UID.
  BlokadaStanu blokada(katalog_ / "stan.lock");
  // Read under the lock: what another workstation wrote a moment ago stays.
  IniFile stan;
  stan.load(katalog_ / "stan.ini");
  stan.update(uid, "STAN", std::to_string(static_cast<int>(s)));
  // The old note goes first, so a new state without a note does not inherit the previous one.
  stan.deleteKey(uid, "NOTATKI");
  if (!notatki.empty()) stan.update(uid, "NOTATKI", notatki);
  stan.save(katalog_ / "stan.ini");
  return true;
}

// Only the state changes; the document's INI file stays in its folder. The empty note also clears
// an earlier one.
bool PortalDokumentow::usunDokument(std::string_view uid) { return zapiszStan(uid, Stan::Usuniety, {}); }

bool PortalDokumentow::oznaczDokumentJakoNiepodlegajacyKsiegowaniu(std::string_view uid, std::string_view notatki) {
  return zapiszStan(uid, Stan::NiePodlegaKsiegowaniu, notatki);
}

// A value other than 2 or 3 is treated like no record at all, matching the test in odpowiedz.
std::optional<PortalDokumentow::StanDokumentu> PortalDokumentow::stan(std::string_view uid) const {
  if (!poprawnyUID(uid)) return std::nullopt;
  IniFile stan;
  stan.load(katalog_ / "stan.ini");
  const std::string s = AllTrim(stan.get(uid, "STAN"));
  if (s == "2") return StanDokumentu{Stan::Usuniety, stan.get(uid, "NOTATKI")};
  if (s == "3") return StanDokumentu{Stan::NiePodlegaKsiegowaniu, stan.get(uid, "NOTATKI")};
  return std::nullopt;
}

#include "PlikDBF.h"

#include "../../runtime/BledySystemu.h"
#include "DostepDoPlikow.h"
#include "IndeksDBF.h"

#include <fcntl.h>
#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>
#include <set>
#include <thread>
#include <typeinfo>
#include <unordered_set>

#include "platform/runtime/Blad.h"
#include "platform/runtime/Kodowanie.h"
#include "platform/runtime/PlikiBazy.h"
#include "platform/runtime/Tekst.h"
#include "platform/runtime/Zegar.h"

namespace fs = std::filesystem;

namespace {
constexpr uint8_t WersjaBezMemo = 0x03;
constexpr uint8_t WersjaZMemo = 0x83;
constexpr uint8_t SterownikCP852 = 0x64;
constexpr char KoniecPliku = 0x1A;
constexpr uint32_t BlokMemo = 512;

// Lock bytes lie far beyond any data, so locking never stops plain reads and
// writes. Record n is locked at PoczatekRekordow + n.
constexpr uint64_t BajtDopisywania = 999'999'980;
constexpr uint64_t BajtPliku = PlikDBF::BajtPlikuBlokady;
constexpr uint64_t PoczatekRekordow = 1'000'000'000;
constexpr uint64_t ZakresRekordow = 1ull << 32;
constexpr uint64_t BajtPrzydzialuMemo = 999'999'970;
// Every open object holds a shared lock here; changing the structure needs it alone.
constexpr uint64_t BajtOtwarcia = 999'999'960;
// Held while the change stamp changes (see zmienStempel).
constexpr uint64_t BajtZmianyStempla = 999'999'950;

std::string sciezkaTekst(const fs::path& p) { return p.string(); }

// Header bytes 24-27 (reserved in dBASE III): a value no earlier state of the
// file had, given whenever a key field of records already there changes, or
// records are deleted or cut off (appends and other fields leave it). An
// index of the keys is good while it matches.
constexpr uint64_t BajtStempla = 24;
// Header bytes 14-23: dBASE's incomplete-transaction flag, then (in bytes
// reserved for multi-user use) the transaction's identity.
constexpr uint64_t BajtZnacznika = 14;
// The last byte of a field's descriptor (reserved in dBASE III; dBASE IV
// marks indexed fields there the same way): 1 for a field some index keys on.
constexpr size_t BajtKlucza = 31;

uint32_t nowyStempel() {
  static std::atomic<uint64_t> licznik{0};
  static const uint64_t ziarno = (uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
  for (;;) {
    // The process and the moment too: a child of fork() starts with its parent's seed and count.
    uint64_t x = ziarno + 0x9E3779B97F4A7C15ull * ++licznik;
    x ^= (uint64_t(::getpid()) << 40) ^ uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    if (uint32_t(x) != 0) return uint32_t(x);
  }
}

// Marks the time this object holds the append lock itself.
struct WDopisaniu {
  bool& f;
  explicit WDopisaniu(bool& x) : f(x) { f = true; }
  ~WDopisaniu() { f = false; }
};

[[noreturn]] void uszkodzony(const fs::path& p, const std::string& co) {
  throw BladWykonania("Plik " + sciezkaTekst(p) + " jest uszkodzony: " + co + ".");
}

[[noreturn]] void bladSystemu(const std::string& co, const fs::path& p) {
  throw BladWykonania(co + " " + sciezkaTekst(p) + ": " + OpisBleduSystemu(errno) + ".");
}

uint32_t le32(const unsigned char* b) { return b[0] | (b[1] << 8) | (b[2] << 16) | (uint32_t(b[3]) << 24); }
uint16_t le16(const unsigned char* b) { return uint16_t(b[0] | (b[1] << 8)); }
void zapisz32(unsigned char* b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[i] = uint8_t(v >> (8 * i));
}
void zapisz16(unsigned char* b, uint16_t v) {
  b[0] = uint8_t(v);
  b[1] = uint8_t(v >> 8);
}

// Last-update date as the header keeps it: years since 1900, month, day.
void dataWNaglowku(unsigned char* b) {
  Data d = Zegar::dzis();
  b[0] = uint8_t(std::clamp(d.rok() - 1900, 0, 255));
  b[1] = uint8_t(d.miesiac());
  b[2] = uint8_t(d.dzien());
}

std::string zCp852(std::string_view b) { return PlikDBF::tylkoAscii(b) ? std::string(b) : DoUtf8(b, StronaKodowa::CP852); }

const char* nazwaTypu(char t) {
  switch (t) {
    case 'N': return "liczbę";
    case 'D': return "datę";
    case 'L': return "wartość logiczną";
    default: return "tekst";
  }
}

const char* opisTypu(const Wartosc& w) {
  switch (w.typ()) {
    case Wartosc::Typ::Logiczna: return "wartość logiczną";
    case Wartosc::Typ::Liczba: return "liczbę";
    case Wartosc::Typ::Tekst: return "tekst";
    case Wartosc::Typ::Data: return "datę";
    case Wartosc::Typ::Tablica: return "tablicę";
    case Wartosc::Typ::Obiekt: return "obiekt";
    case Wartosc::Typ::Blok: return "blok kodu";
    default: return "NIL";
  }
}

// Checks and normalises field definitions; fixed widths of D, L and M are set here.
std::vector<PoleDBF> sprawdzPola(const fs::path& plik, std::vector<PoleDBF> pola) {
  auto zle = [&](const PoleDBF& p, const std::string& co) {
    throw BladWykonania("Nieprawidłowa definicja pola " + p.nazwa + " tabeli " + sciezkaTekst(plik) + ": " + co + ".");
  };
  if (pola.empty()) throw BladWykonania("Tabela " + sciezkaTekst(plik) + " musi mieć co najmniej jedno pole.");
  if (pola.size() > 255) throw BladWykonania("Tabela " + sciezkaTekst(plik) + " ma za dużo pól.");
  uint32_t dl = 1;
  for (size_t i = 0; i < pola.size(); ++i) {
    PoleDBF& p = pola[i];
    p.nazwa = WielkieAscii(p.nazwa);
    p.typ = char(std::toupper(static_cast<unsigned char>(p.typ)));
    if (p.nazwa.empty() || p.nazwa.size() > 10 || !(p.nazwa[0] >= 'A' && p.nazwa[0] <= 'Z'))
      zle(p, "nazwa musi mieć od 1 do 10 znaków i zaczynać się literą");
    for (char c : p.nazwa)
      if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) zle(p, "niedozwolony znak w nazwie");
    for (size_t j = 0; j < i; ++j)
      if (pola[j].nazwa == p.nazwa) zle(p, "nazwa powtórzona");
    switch (p.typ) {
      case 'C':
        if (p.dlugosc < 1 || p.dlugosc > 254) zle(p, "długość pola znakowego musi wynosić od 1 do 254");
        p.miejsca = 0;
        break;
      case 'N':
        if (p.dlugosc < 1 || p.dlugosc > 20) zle(p, "długość pola liczbowego musi wynosić od 1 do 20");
        if (p.miejsca < 0 || (p.miejsca > 0 && p.miejsca > p.dlugosc - 2) || p.miejsca > 15)
          zle(p, "nieprawidłowa liczba miejsc po przecinku");
        break;
      case 'D': p.dlugosc = 8; p.miejsca = 0; break;
      case 'L': p.dlugosc = 1; p.miejsca = 0; break;
      case 'M': p.dlugosc = 10; p.miejsca = 0; break;
      default: zle(p, std::string("nieznany typ '") + p.typ + "'");
    }
    dl += uint32_t(p.dlugosc);
  }
  if (dl > 65535) throw BladWykonania("Rekord tabeli " + sciezkaTekst(plik) + " jest za długi.");
  return pola;
}

bool maMemo(const std::vector<PoleDBF>& pola) {
  for (auto& p : pola)
    if (p.typ == 'M') return true;
  return false;
}

std::string budujNaglowek(const std::vector<PoleDBF>& pola, uint32_t liczba) {
  uint32_t dlNagl = 32 + 32 * uint32_t(pola.size()) + 1;
  uint32_t dlRek = 1;
  for (auto& p : pola) dlRek += uint32_t(p.dlugosc);
  std::string h(dlNagl, '\0');
  auto* b = reinterpret_cast<unsigned char*>(h.data());
  b[0] = maMemo(pola) ? WersjaZMemo : WersjaBezMemo;
  dataWNaglowku(b + 1);
  zapisz32(b + 4, liczba);
  zapisz16(b + 8, uint16_t(dlNagl));
  zapisz16(b + 10, uint16_t(dlRek));
  b[29] = SterownikCP852;
  zapisz32(b + BajtStempla, nowyStempel());
  for (size_t i = 0; i < pola.size(); ++i) {
    unsigned char* d = b + 32 + 32 * i;
    std::memcpy(d, pola[i].nazwa.data(), pola[i].nazwa.size());
    d[11] = uint8_t(pola[i].typ);
    d[16] = uint8_t(pola[i].dlugosc);
    d[17] = uint8_t(pola[i].miejsca);
  }
  b[dlNagl - 1] = 0x0D;
  return h;
}

void piszWszystko(int fd, const void* buf, size_t n, uint64_t poz, const fs::path& p) {
  auto* c = static_cast<const char*>(buf);
  while (n > 0) {
    ssize_t r = PlikiDBF().pisz(fd, c, n, off_t(poz));
    if (r < 0) {
      if (errno == EINTR) continue;
      bladSystemu("Błąd zapisu pliku", p);
    }
    c += r;
    n -= size_t(r);
    poz += uint64_t(r);
  }
}

// Bytes actually read; fewer than n only at the end of the file.
size_t czytajDoSkutku(int fd, void* buf, size_t n, uint64_t poz, const fs::path& p) {
  auto* c = static_cast<char*>(buf);
  size_t razem = 0;
  while (razem < n) {
    ssize_t r = PlikiDBF().czytaj(fd, c + razem, n - razem, off_t(poz + razem));
    if (r < 0) {
      if (errno == EINTR) continue;
      bladSystemu("Błąd odczytu pliku", p);
    }
    if (r == 0) break;
    razem += size_t(r);
  }
  return razem;
}

// A new file beside `obok`, under a hidden name no one else uses.
int plikTymczasowy(const fs::path& obok, fs::path& nazwa) {
  static std::atomic<unsigned> licznik{0};
  for (int proba = 0;; ++proba) {
    nazwa = obok;
    nazwa.replace_filename(std::string(".") + obok.filename().string() + "." + std::to_string(::getpid()) + "." +
                           std::to_string(licznik++));
    int fd = PlikiDBF().otworz(nazwa, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST || proba > 100) bladSystemu("Nie można utworzyć pliku obok", obok);
  }
}

// Records are read from a shared read-only mapping of the table: it sees
// every process's writes as soon as a read would. A page is touched only
// within the size last seen and the count in the header; a file cut short
// meanwhile by another process (or by another program, ignoring the count)
// raises SIGBUS in the copy, which is caught here and the read is done again
// the plain way, with its messages.
struct StrazMapy {
  sigjmp_buf skok;
  const char* od;
  const char* koniec;
};
thread_local StrazMapy* strazMapy = nullptr;
struct sigaction poprzedniSigbus {};

void naSigbus(int sig, siginfo_t* si, void* kontekst) {
  StrazMapy* s = strazMapy;
  const char* a = static_cast<const char*>(si->si_addr);
  if (s && a >= s->od && a < s->koniec) siglongjmp(s->skok, 1);
  // Not a read of ours: as it would have gone without us.
  if (poprzedniSigbus.sa_flags & SA_SIGINFO) {
    if (poprzedniSigbus.sa_sigaction) return poprzedniSigbus.sa_sigaction(sig, si, kontekst);
  } else if (poprzedniSigbus.sa_handler != SIG_DFL && poprzedniSigbus.sa_handler != SIG_IGN) {
    return poprzedniSigbus.sa_handler(sig);
  }
  // The default: the fault comes again on return and ends the process.
  struct sigaction d {};
  d.sa_handler = SIG_DFL;
  sigemptyset(&d.sa_mask);
  ::sigaction(SIGBUS, &d, nullptr);
}

bool strazGotowa() {
  static const bool gotowa = [] {
    struct sigaction a {};
    a.sa_sigaction = naSigbus;
    // Not blocked in the handler: the jump out of it leaves the mask as it was.
    a.sa_flags = SA_SIGINFO | SA_NODEFER | SA_ONSTACK;
    sigemptyset(&a.sa_mask);
    return ::sigaction(SIGBUS, &a, &poprzedniSigbus) == 0;
  }();
  return gotowa;
}

// A mapping sees other processes' writes at once only where they share this
// machine's page cache: on a disk of its own. On a network share another
// workstation's write reaches a read, which asks the server, and not a page
// already mapped.
bool systemLokalny(int fd) {
  struct statfs s {};
  if (::fstatfs(fd, &s) != 0) return false;
  switch (static_cast<unsigned long>(s.f_type)) {
    case 0xEF53:      // ext2, ext3, ext4
    case 0x58465342:  // XFS
    case 0x9123683E:  // Btrfs
    case 0xF2F52010:  // F2FS
    case 0x01021994:  // tmpfs
      return true;
    default: return false;
  }
}

// False when a page was gone.
bool kopiujZMapy(void* cel, const char* z, size_t n) {
  StrazMapy s;
  s.od = z;
  s.koniec = z + n;
  if (sigsetjmp(s.skok, 0)) {
    strazMapy = nullptr;
    return false;
  }
  strazMapy = &s;
  std::memcpy(cel, z, n);
  strazMapy = nullptr;
  return true;
}

std::string nowyPlikMemo() {
  std::string h(BlokMemo, '\0');
  auto* b = reinterpret_cast<unsigned char*>(h.data());
  zapisz32(b, 1);
  b[16] = 0x03;
  return h;
}
}  // namespace

PlikDBF::~PlikDBF() {
  zwolnijMape();
  if (fd_ >= 0) PlikiDBF().zamknij(fd_);
  if (fdMemo_ >= 0) PlikiDBF().zamknij(fdMemo_);
  if (fdZmian_ >= 0) ::close(fdZmian_);
  if (zarejestrowany_) WyrejestrujPlikBazy(sciezka_);
}

fs::path PlikDBF::sciezkaMemo() const {
  fs::path m = sciezka_;
  std::string ext = sciezka_.extension().string();
  bool wielkie = !ext.empty() && ext == WielkieAscii(ext) && ext != Lower(ext);
  m.replace_extension(wielkie ? ".DBT" : ".dbt");
  if (!fs::exists(m)) {
    fs::path inna = sciezka_;
    inna.replace_extension(wielkie ? ".dbt" : ".DBT");
    if (fs::exists(inna)) return inna;
  }
  return m;
}

// A table is written under a temporary name and then linked under its own,
// so that no one ever opens a half-written header, and a name already taken
// is refused at that last step.
std::unique_ptr<PlikDBF> PlikDBF::utworz(const fs::path& plik, const std::vector<PoleDBF>& definicja) {
  std::vector<PoleDBF> pola = sprawdzPola(plik, definicja);
  if (fs::exists(plik)) throw BladWykonania("Plik " + sciezkaTekst(plik) + " już istnieje.");
  std::unique_ptr<PlikDBF> t(new PlikDBF());
  t->sciezka_ = plik;
  fs::path tymczasowy, memoTymczasowy;
  int fd = plikTymczasowy(plik, tymczasowy);
  int fm = -1;
  try {
    std::string h = budujNaglowek(pola, 0);
    h += KoniecPliku;
    piszWszystko(fd, h.data(), h.size(), 0, tymczasowy);
    if (maMemo(pola)) {
      fm = plikTymczasowy(plik, memoTymczasowy);
      std::string mh = nowyPlikMemo();
      piszWszystko(fm, mh.data(), mh.size(), 0, memoTymczasowy);
    }
    if (::link(tymczasowy.c_str(), plik.c_str()) != 0 &&
        ::renameat2(AT_FDCWD, tymczasowy.c_str(), AT_FDCWD, plik.c_str(), RENAME_NOREPLACE) != 0) {
      if (errno == EEXIST) throw BladWykonania("Plik " + sciezkaTekst(plik) + " już istnieje.");
      bladSystemu("Nie można utworzyć pliku", plik);
    }
    std::error_code ec;
    fs::remove(tymczasowy, ec);
    tymczasowy.clear();
    // A memo file left by an earlier table of this name belongs to no one.
    if (fm >= 0) {
      t->plikMemo_ = t->sciezkaMemo();
      if (PlikiDBF().zmienNazwe(memoTymczasowy, t->plikMemo_) != 0) bladSystemu("Nie można utworzyć pliku", t->plikMemo_);
    }
  } catch (...) {
    PlikiDBF().zamknij(fd);
    if (fm >= 0) PlikiDBF().zamknij(fm);
    std::error_code ec;
    if (!tymczasowy.empty()) fs::remove(tymczasowy, ec);
    else fs::remove(plik, ec);
    if (!memoTymczasowy.empty()) fs::remove(memoTymczasowy, ec);
    throw;
  }
  t->fd_ = fd;
  t->fdMemo_ = fm;
  t->memoDoZapisu_ = fm >= 0;
  ZarejestrujPlikBazy(plik, RodzajPlikuBazy::TabelaDBF);
  t->zarejestrowany_ = true;
  t->blokada(fd, F_RDLCK, BajtOtwarcia, 1, false);
  t->wczytajNaglowek();
  return t;
}

std::unique_ptr<PlikDBF> PlikDBF::otworz(const fs::path& plik, bool tylkoDoOdczytu) {
  std::unique_ptr<PlikDBF> t(new PlikDBF());
  t->sciezka_ = plik;
  t->tylkoOdczyt_ = tylkoDoOdczytu;
  // A structure change writes a new file and renames it over the old one
  // while holding the open byte alone: wait for it to end, and open again if
  // the name meanwhile points to the new file.
  for (int proba = 0;; ++proba) {
    t->fd_ = PlikiDBF().otworz(plik, (tylkoDoOdczytu ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    if (t->fd_ < 0 && errno == ENOENT) throw BladWykonania("Brak pliku " + sciezkaTekst(plik) + ".");
    if (t->fd_ < 0) bladSystemu("Nie można otworzyć pliku", plik);
    bool wpuszczony = t->blokada(t->fd_, F_RDLCK, BajtOtwarcia, 1, false);
    struct stat otwarty {}, podNazwa {};
    bool tenSam = ::fstat(t->fd_, &otwarty) == 0 && ::stat(plik.c_str(), &podNazwa) == 0 &&
                  otwarty.st_dev == podNazwa.st_dev && otwarty.st_ino == podNazwa.st_ino;
    if (wpuszczony && tenSam) break;
    PlikiDBF().zamknij(t->fd_);
    t->fd_ = -1;
    if (proba >= 500)
      throw BladWykonania("Nie można otworzyć tabeli " + WielkieAscii(plik.stem().string()) +
                          ": trwa zmiana jej struktury.");
    std::this_thread::sleep_for(std::chrono::milliseconds(tenSam ? 10 : 0));
  }
  // Its locks are this process's: a descriptor of it closed elsewhere would drop them.
  ZarejestrujPlikBazy(plik, RodzajPlikuBazy::TabelaDBF);
  t->zarejestrowany_ = true;
  t->wczytajNaglowek();
  return t;
}

std::vector<PoleDBF> PlikDBF::polaPliku(const fs::path& plik) {
  PlikDBF t;
  t.sciezka_ = plik;
  t.tylkoOdczyt_ = true;
  t.fd_ = PlikiDBF().otworz(plik, O_RDONLY | O_CLOEXEC);
  if (t.fd_ < 0 && errno == ENOENT) throw BladWykonania("Brak pliku " + sciezkaTekst(plik) + ".");
  if (t.fd_ < 0) bladSystemu("Nie można otworzyć pliku", plik);
  t.wczytajNaglowek(false);
  return std::move(t.pola_);
}

void PlikDBF::wczytajNaglowek(bool zNotatkami) {
  tabela_ = WielkieAscii(sciezka_.stem().string());
  // The header and the fields' descriptors in one read as a rule; a longer header is read on.
  std::string naglowek(4096, '\0');
  naglowek.resize(czytajDoSkutku(fd_, naglowek.data(), naglowek.size(), 0, sciezka_));
  if (naglowek.size() < 32) uszkodzony(sciezka_, "niepełny nagłówek");
  auto* h = reinterpret_cast<const unsigned char*>(naglowek.data());
  // The size is taken after the count: appenders write the record before the
  // count, so a count read first never runs ahead of the size read later.
  struct stat st {};
  if (::fstat(fd_, &st) != 0) bladSystemu("Nie można odczytać pliku", sciezka_);
  uint64_t rozmiar = uint64_t(st.st_size);
  wersja_ = h[0];
  if (wersja_ != WersjaBezMemo && wersja_ != WersjaZMemo)
    throw BladWykonania("Plik " + sciezkaTekst(sciezka_) + " nie jest tabelą dBASE III.");
  uint32_t liczba = le32(h + 4);
  const bool transakcja = h[BajtZnacznika] == 1;
  dlNaglowka_ = le16(h + 8);
  dlRekordu_ = le16(h + 10);
  if (dlNaglowka_ < 32 + 32 + 1 || dlNaglowka_ > rozmiar) uszkodzony(sciezka_, "nieprawidłowa długość nagłówka");
  if (naglowek.size() < dlNaglowka_) {
    const size_t bylo = naglowek.size();
    naglowek.resize(dlNaglowka_);
    if (czytajDoSkutku(fd_, naglowek.data() + bylo, naglowek.size() - bylo, bylo, sciezka_) < naglowek.size() - bylo)
      uszkodzony(sciezka_, "niepełny nagłówek");
  }
  const std::string_view opisy = std::string_view(naglowek).substr(32, dlNaglowka_ - 32);
  pola_.clear();
  przesuniecia_.clear();
  kluczowe_.clear();
  uint32_t dl = 1;
  size_t i = 0;
  bool koniec = false;
  std::unordered_set<std::string> nazwy;  // upper case already, as the names are kept
  while (i < opisy.size()) {
    if (opisy[i] == 0x0D) {
      koniec = true;
      break;
    }
    if (i + 32 > opisy.size()) break;
    auto* d = reinterpret_cast<const unsigned char*>(opisy.data() + i);
    std::string nazwa;
    for (int k = 0; k < 11 && d[k] != 0; ++k) nazwa += char(d[k]);
    std::string nr = std::to_string(pola_.size() + 1);
    bool dobra = !nazwa.empty() && nazwa.size() <= 10;
    for (char c : nazwa)
      dobra = dobra && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    if (!dobra) uszkodzony(sciezka_, "nieprawidłowa nazwa pola nr " + nr);
    PoleDBF p{WielkieAscii(nazwa), char(std::toupper(d[11])), d[16], d[17]};
    bool ok = false;
    switch (p.typ) {
      case 'C':
        // Wide character fields keep the high byte of the width in the decimals byte.
        p.dlugosc = d[16] | (d[17] << 8);
        p.miejsca = 0;
        ok = p.dlugosc > 0;
        break;
      case 'N': ok = p.dlugosc >= 1 && p.dlugosc <= 20 && p.miejsca < p.dlugosc && p.miejsca <= Liczba::MaxSkala; break;
      case 'D': ok = p.dlugosc == 8; break;
      case 'L': ok = p.dlugosc == 1; break;
      case 'M': ok = p.dlugosc == 10; break;
    }
    if (!ok) uszkodzony(sciezka_, "nieprawidłowy opis pola " + p.nazwa);
    if (!nazwy.insert(p.nazwa).second) uszkodzony(sciezka_, "powtórzone pole " + p.nazwa);
    przesuniecia_.push_back(int(dl));
    dl += uint32_t(p.dlugosc);
    pola_.push_back(p);
    kluczowe_.push_back(d[BajtKlucza] == 1);
    i += 32;
  }
  if (!koniec || pola_.empty()) uszkodzony(sciezka_, "brak końca opisu pól");
  if (dl != dlRekordu_)
    uszkodzony(sciezka_, "długość rekordu w nagłówku (" + std::to_string(dlRekordu_) + ") nie zgadza się z polami (" +
                             std::to_string(dl) + ")");
  // A transaction's appends may reach the disk with the header's count and
  // without their records when the power goes: its rollback cuts the file
  // back to the count before them, so such a file is opened for it.
  if (uint64_t(dlNaglowka_) + uint64_t(liczba) * dlRekordu_ > rozmiar && !transakcja)
    uszkodzony(sciezka_, "nagłówek podaje " + std::to_string(liczba) + " rekordów, a plik mieści " +
                             std::to_string((rozmiar - dlNaglowka_) / dlRekordu_));
  liczba_ = liczba;
  memo_ = maMemo(pola_);
  if (memo_ && fdMemo_ < 0 && zNotatkami) {
    fs::path m = plikMemo_ = sciezkaMemo();
    fdMemo_ = PlikiDBF().otworz(m, (tylkoOdczyt_ ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    if (fdMemo_ < 0) {
      if (errno == ENOENT) throw BladWykonania("Brak pliku notatek " + sciezkaTekst(m) + " tabeli " + tabela_ + ".");
      bladSystemu("Nie można otworzyć pliku", m);
    }
    unsigned char mh[4];
    if (czytajDoSkutku(fdMemo_, mh, 4, 0, m) < 4) uszkodzony(m, "niepełny nagłówek pliku notatek");
  }
}

int PlikDBF::indeksPola(std::string_view nazwa) const {
  for (size_t i = 0; i < pola_.size(); ++i)
    if (RownyBezWielkosci(pola_[i].nazwa, nazwa)) return int(i);
  return -1;
}

void PlikDBF::sprawdzZapis() const {
  if (tylkoOdczyt_) throw BladWykonania("Tabela " + tabela_ + " jest otwarta tylko do odczytu.");
}

bool PlikDBF::naDyskuLokalnym() const {
  if (lokalny_ < 0) lokalny_ = systemLokalny(fd_) ? 1 : 0;
  return lokalny_ == 1;
}

void PlikDBF::zwolnijMape() const {
  if (mapa_) ::munmap(const_cast<char*>(mapa_), dlMapy_);
  mapa_ = nullptr;
  dlMapy_ = 0;
  rozmiarPliku_ = 0;
}

bool PlikDBF::zMapy(void* buf, size_t n, uint64_t poz) const {
  if (dlRekordu_ == 0 || poz < dlNaglowka_ || n == 0) return false;
  // Reads through another file access than the plain one go through it.
  const DostepDoPlikow& dostep = PlikiDBF();
  if (typeid(dostep) != typeid(DostepDoPlikow)) return false;
  const uint64_t koniec = poz + n;
  if (!mapa_ || koniec > rozmiarPliku_) {
    if (!naDyskuLokalnym() || !strazGotowa()) return false;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return false;
    rozmiarPliku_ = uint64_t(st.st_size);
    if (koniec > rozmiarPliku_) return false;
    if (koniec > dlMapy_) {
      // Room to grow into, so that appends seldom need a new mapping.
      const uint64_t strona = uint64_t(::sysconf(_SC_PAGESIZE));
      const uint64_t dl = (rozmiarPliku_ + rozmiarPliku_ / 4 + (1u << 20) + strona - 1) / strona * strona;
      void* m = ::mmap(nullptr, size_t(dl), PROT_READ, MAP_SHARED, fd_, 0);
      if (m == MAP_FAILED) return false;
      const uint64_t rozmiar = rozmiarPliku_;
      zwolnijMape();
      mapa_ = static_cast<const char*>(m);
      dlMapy_ = size_t(dl);
      rozmiarPliku_ = rozmiar;
    }
  }
  // The count before the records: an append being undone lowers it before the file is cut.
  unsigned char h[4];
  if (!kopiujZMapy(h, mapa_ + 4, 4)) return false;
  if ((koniec - 1 - dlNaglowka_) / dlRekordu_ + 1 > le32(h)) return false;
  // Past the end of a file cut inside a page the mapping reads zeros, where
  // a record has none of its own as this program writes them: such bytes
  // are read again the plain way, which tells.
  return kopiujZMapy(buf, mapa_ + poz, n) && static_cast<const char*>(buf)[n - 1] != '\0';
}

void PlikDBF::czytajBajty(void* buf, size_t n, uint64_t poz) const {
  if (zMapy(buf, n, poz)) return;
  if (czytajDoSkutku(fd_, buf, n, poz, sciezka_) >= n) return;
  // Another process may be cutting off an append it undid: the file is judged
  // only under the append lock, with the count read again.
  bool zablokowano = !wDopisaniu_ && !trzymaDopisywanie_ && blokada(fd_, F_RDLCK, BajtDopisywania, 1, true);
  uint32_t liczba = 0;
  bool calosc = false;
  try {
    unsigned char h[4];
    if (czytajDoSkutku(fd_, h, 4, 4, sciezka_) == 4) liczba = le32(h);
    calosc = czytajDoSkutku(fd_, buf, n, poz, sciezka_) >= n;
  } catch (...) {
    if (zablokowano) zwolnij(fd_, BajtDopisywania, 1);
    throw;
  }
  if (zablokowano) zwolnij(fd_, BajtDopisywania, 1);
  if (calosc) return;
  const_cast<PlikDBF*>(this)->liczba_ = liczba;
  if (poz >= dlNaglowka_ && dlRekordu_ > 0) {
    uint64_t nr = (poz - dlNaglowka_) / dlRekordu_ + 1;
    if (nr > liczba)
      throw BladWykonania("Rekord " + std::to_string(nr) + " nie istnieje w tabeli " + tabela_ + " (rekordów: " + std::to_string(liczba) + ").");
  }
  uszkodzony(sciezka_, "plik jest krótszy niż podaje nagłówek");
}

void PlikDBF::piszBajty(const void* buf, size_t n, uint64_t poz) const { piszWszystko(fd_, buf, n, poz, sciezka_); }

uint32_t PlikDBF::liczbaRekordow() {
  unsigned char b[4];
  czytajBajty(b, 4, 4);
  liczba_ = le32(b);
  return liczba_;
}

void PlikDBF::stanNaglowka(uint32_t& liczba, uint32_t& stempel) {
  unsigned char b[24];
  czytajBajty(b, sizeof b, 4);
  liczba_ = liczba = le32(b);
  stempel = le32(b + BajtStempla - 4);
}

// Straight to the file, not through the file access: the stamp is not data,
// and a test that counts a table's writes counts its records. Stamps change
// one at a time under their lock, so that a change of one record's keys can
// say which stamp it followed: an index at that stamp catches up by making
// that record's key again instead of all of them (IndeksDBF). Any other
// change (records cut off, the table emptied, fields newly marked) leaves
// no entry, and the chain of entries breaks there.
void PlikDBF::zmienStempel(uint32_t nr) {
  blokada(fd_, F_WRLCK, BajtZmianyStempla, 1, true);
  uint32_t przed = 0, po = nowyStempel();
  try {
    if (nr) {
      unsigned char s[4];
      if (::pread(fd_, s, 4, off_t(BajtStempla)) == 4) przed = le32(s);
      zapiszZmianeKluczy(przed, po, nr);
    }
    unsigned char b[4];
    zapisz32(b, po);
    for (;;) {
      ssize_t n = ::pwrite(fd_, b, sizeof b, off_t(BajtStempla));
      if (n == ssize_t(sizeof b)) break;
      if (n < 0 && errno == EINTR) continue;
      if (n >= 0) errno = EIO;
      bladSystemu("Błąd zapisu pliku", sciezka_);
    }
  } catch (...) {
    zwolnij(fd_, BajtZmianyStempla, 1);
    throw;
  }
  zwolnij(fd_, BajtZmianyStempla, 1);
  // This process's indexes at the stamp before take the change at once.
  if (nr)
    for (auto& [k, x] : indeksy_) x->poZmianieRekordu(nr, przed, po);
}

// The log of key changes beside the table: entries of 12 bytes (the stamp
// before, the stamp after, the record), started afresh when it grows long.
// Only a cache: when it cannot be written, the indexes are made again. A
// table whose keys are not kept in a file is keyed again about as fast, and
// gets no log beside it.
fs::path PlikDBF::sciezkaZmianKluczy() const { return fs::path(sciezka_.string() + ".zmiany"); }

void PlikDBF::zapiszZmianeKluczy(uint32_t przed, uint32_t po, uint32_t nr) {
  constexpr off_t kNajwyzej = 12 * 4096;
  if (fdZmian_ < 0 && liczba_ < IndeksDBF::kPlikOd) return;
  struct stat st {};
  // A log removed meanwhile is begun again under its name, where readers look.
  if (fdZmian_ >= 0 && (::fstat(fdZmian_, &st) != 0 || st.st_nlink == 0)) {
    ::close(fdZmian_);
    fdZmian_ = -1;
  }
  if (fdZmian_ < 0) fdZmian_ = ::open(sciezkaZmianKluczy().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fdZmian_ < 0) return;
  if (::fstat(fdZmian_, &st) != 0) return;
  off_t poz = st.st_size / 12 * 12;
  if (poz >= kNajwyzej) {
    if (::ftruncate(fdZmian_, 0) != 0) return;
    poz = 0;
  }
  unsigned char b[12];
  zapisz32(b, przed);
  zapisz32(b + 4, po);
  zapisz32(b + 8, nr);
  if (::pwrite(fdZmian_, b, sizeof b, poz) != ssize_t(sizeof b)) (void)::ftruncate(fdZmian_, poz);
}

bool PlikDBF::zmianyKluczy(uint32_t od, uint32_t doStempla, std::vector<uint32_t>& rekordy) {
  rekordy.clear();
  if (od == doStempla) return true;
  int fd = ::open(sciezkaZmianKluczy().c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string b;
  // Under the lock, so that the log and the stamp are read as one writer left them.
  try {
    blokada(fd_, F_RDLCK, BajtZmianyStempla, 1, true);
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
      b.resize(size_t(st.st_size) / 12 * 12);
      b.resize(czytajDoSkutku(fd, b.data(), b.size(), 0, sciezkaZmianKluczy()) / 12 * 12);
    }
  } catch (...) {
    b.clear();  // unread: the indexes are made again
  }
  zwolnij(fd_, BajtZmianyStempla, 1);
  ::close(fd);
  auto* w = reinterpret_cast<const unsigned char*>(b.data());
  uint32_t teraz = od;
  for (size_t i = 0; i + 12 <= b.size(); i += 12) {
    if (le32(w + i) != teraz) continue;
    rekordy.push_back(le32(w + i + 8));
    teraz = le32(w + i + 4);
    if (teraz == doStempla) return true;
  }
  return false;
}

void PlikDBF::wczytajZnacznikiKluczy() {
  std::string b(32 * pola_.size(), '\0');
  czytajBajty(b.data(), b.size(), 32);
  for (size_t i = 0; i < pola_.size(); ++i) kluczowe_[i] = kluczowe_[i] || b[32 * i + BajtKlucza] == 1;
}

// The mark is read after the record was written: an index marking the field
// later reads the record as written, one marking it sooner makes this renew.
void PlikDBF::poZmianiePol(uint32_t nr, const std::vector<int>& zmienione) {
  if (zmienione.empty()) return;
  auto klucz = [&] { return std::any_of(zmienione.begin(), zmienione.end(), [&](int i) { return kluczowe_[size_t(i)] != 0; }); };
  if (klucz()) return zmienStempel(nr);
  wczytajZnacznikiKluczy();
  if (klucz()) zmienStempel(nr);
}

bool PlikDBF::kluczeOznaczone(const std::vector<int>& pola) const {
  return std::all_of(pola.begin(), pola.end(), [&](int i) { return i < 0 || kluczowe_[size_t(i)]; });
}

bool PlikDBF::oznaczKlucze(const std::vector<int>& pola) {
  if (kluczeOznaczone(pola)) return true;
  wczytajZnacznikiKluczy();
  if (kluczeOznaczone(pola)) return true;
  if (tylkoOdczyt_) return false;
  const char jest = 1;
  for (int i : pola)
    if (i >= 0 && !kluczowe_[size_t(i)]) {
      piszBajty(&jest, 1, 32 + 32 * uint64_t(i) + BajtKlucza);
      kluczowe_[size_t(i)] = 1;
    }
  zmienStempel();
  return true;
}

IndeksDBF& PlikDBF::indeks(const std::vector<int>& pola, bool trwaly) {
  std::string k;
  for (int i : pola) k += std::to_string(i) + ",";
  auto& w = indeksy_[k];
  if (!w) w = std::make_unique<IndeksDBF>(*this, pola, trwaly && !tylkoOdczyt_);
  return *w;
}

void PlikDBF::sprawdzNumer(uint32_t nr) {
  if (nr >= 1 && nr <= liczba_) return;
  if (nr >= 1 && nr <= liczbaRekordow()) return;
  throw BladWykonania("Rekord " + std::to_string(nr) + " nie istnieje w tabeli " + tabela_ + " (rekordów: " +
                      std::to_string(liczba_) + ").");
}

void PlikDBF::zapiszDateAktualizacji() const {
  if (zmieniony_) return;
  unsigned char d[3];
  dataWNaglowku(d);
  piszBajty(d, 3, 1);
  const_cast<PlikDBF*>(this)->zmieniony_ = true;
}

Wartosc PlikDBF::odczytaj(int indeks, const char* b, std::string_view utf8) const {
  const PoleDBF& p = pola_[size_t(indeks)];
  std::string_view surowe(b, size_t(p.dlugosc));
  switch (p.typ) {
    case 'C': return Wartosc(std::string(utf8));
    case 'N': {
      std::string_view t = bezSpacji(surowe);
      if (t.empty()) return Wartosc(Liczba::zMantysy(0, p.miejsca));
      auto l = Liczba::parsuj(t);
      if (!l)
        throw BladWykonania("Nieprawidłowa liczba \"" + std::string(t) + "\" w polu " + p.nazwa + " tabeli " + tabela_ +
                            " (plik " + sciezkaTekst(sciezka_) + ").");
      return Wartosc(l->zeSkala(p.miejsca));
    }
    case 'D': {
      if (bezSpacji(surowe).empty() || surowe == "00000000") return Wartosc(Data());
      return Wartosc(Data::stod(surowe));
    }
    case 'L': {
      char c = surowe[0];
      return Wartosc(c == 'T' || c == 't' || c == 'Y' || c == 'y');
    }
    case 'M': return Wartosc(czytajMemo(surowe));
  }
  return Wartosc();
}

std::vector<Wartosc> PlikDBF::czytaj(uint32_t nr, bool* usun) {
  sprawdzNumer(nr);
  std::string rek(dlRekordu_, ' ');
  czytajBajty(rek.data(), rek.size(), pozycja(nr));
  if (usun) *usun = rek[0] == '*';
  std::vector<Wartosc> w;
  w.reserve(pola_.size());
  // One conversion for the whole record: code page 852 has one character per
  // byte, so the UTF-8 text splits by character counts.
  std::string utf8;
  std::vector<size_t> poczatki;
  if (!tylkoAscii(rek)) {
    utf8 = DoUtf8(rek, StronaKodowa::CP852);
    poczatki.reserve(rek.size() + 1);
    for (size_t i = 0; i < utf8.size(); ++i)
      if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) poczatki.push_back(i);
    poczatki.push_back(utf8.size());
    if (poczatki.size() != rek.size() + 1) poczatki.clear();
  }
  for (size_t i = 0; i < pola_.size(); ++i) {
    size_t od = size_t(przesuniecia_[i]), dl = size_t(pola_[i].dlugosc);
    std::string_view tekst;
    std::string osobno;
    if (utf8.empty()) {
      tekst = std::string_view(rek).substr(od, dl);
    } else if (!poczatki.empty()) {
      tekst = std::string_view(utf8).substr(poczatki[od], poczatki[od + dl] - poczatki[od]);
    } else {
      osobno = zCp852(std::string_view(rek).substr(od, dl));
      tekst = osobno;
    }
    w.push_back(odczytaj(int(i), rek.data() + od, tekst));
  }
  return w;
}

Wartosc PlikDBF::czytajPole(uint32_t nr, int indeks) {
  if (indeks < 0 || size_t(indeks) >= pola_.size())
    throw BladWykonania("Tabela " + tabela_ + " nie ma pola nr " + std::to_string(indeks + 1) + ".");
  sprawdzNumer(nr);
  const PoleDBF& p = pola_[size_t(indeks)];
  std::string b(size_t(p.dlugosc), ' ');
  czytajBajty(b.data(), b.size(), pozycja(nr) + uint64_t(przesuniecia_[size_t(indeks)]));
  std::string utf8 = p.typ == 'C' ? zCp852(b) : std::string();
  return odczytaj(indeks, b.data(), utf8);
}

void PlikDBF::przegladaj(uint32_t od, const std::function<bool(uint32_t, std::string_view)>& f, uint32_t naPoczatek) {
  if (od < 1) od = 1;
  uint32_t n = liczbaRekordow();
  if (od > n || dlRekordu_ == 0) return;
  // About a quarter of a megabyte a read: few system calls, little memory.
  const uint32_t wBloku = std::max<uint32_t>(1, (256u << 10) / dlRekordu_);
  uint32_t teraz = std::clamp<uint32_t>(naPoczatek, 1, wBloku);
  std::string blok;
  for (uint32_t nr = od; nr <= n; teraz = wBloku) {
    uint32_t ile = std::min(teraz, n - nr + 1);
    blok.resize(size_t(ile) * dlRekordu_);
    size_t jest = czytajDoSkutku(fd_, blok.data(), blok.size(), pozycja(nr), sciezka_);
    uint32_t cale = uint32_t(jest / dlRekordu_);
    for (uint32_t i = 0; i < cale; ++i)
      if (!f(nr + i, std::string_view(blok).substr(size_t(i) * dlRekordu_, dlRekordu_))) return;
    if (cale < ile) {
      // Shorter than the count said: another process is undoing its append,
      // and the records past the new count are gone.
      if (nr + cale > liczbaRekordow()) return;
      czytajBajty(blok.data(), dlRekordu_, pozycja(nr + cale));
      if (!f(nr + cale, std::string_view(blok).substr(0, dlRekordu_))) return;
      ++cale;
    }
    nr += cale;
  }
}

Wartosc PlikDBF::pole(int indeks, std::string_view rekord) const {
  if (indeks < 0 || size_t(indeks) >= pola_.size() || rekord.size() < dlRekordu_)
    throw BladWykonania("Tabela " + tabela_ + " nie ma pola nr " + std::to_string(indeks + 1) + ".");
  return poleZBajtow(indeks, rekord.substr(size_t(przesuniecia_[size_t(indeks)]), size_t(pola_[size_t(indeks)].dlugosc)));
}

Wartosc PlikDBF::poleZBajtow(int indeks, std::string_view b) const {
  if (indeks < 0 || size_t(indeks) >= pola_.size() || b.size() != size_t(pola_[size_t(indeks)].dlugosc))
    throw BladWykonania("Tabela " + tabela_ + " nie ma pola nr " + std::to_string(indeks + 1) + ".");
  std::string utf8 = pola_[size_t(indeks)].typ == 'C' ? zCp852(b) : std::string();
  return odczytaj(indeks, b.data(), utf8);
}

void PlikDBF::formatuj(int indeks, const Wartosc& w, char* cel) const {
  const PoleDBF& p = pola_[size_t(indeks)];
  size_t dl = size_t(p.dlugosc);
  std::memset(cel, ' ', dl);
  if (w.nil()) return;
  auto zlyTyp = [&]() {
    throw BladWykonania("Pole " + p.nazwa + " tabeli " + tabela_ + " przyjmuje " + nazwaTypu(p.typ) + ", a podano " +
                        opisTypu(w) + ".");
  };
  switch (p.typ) {
    case 'C': {
      if (!w.jestTekst()) zlyTyp();
      std::string b = ZUtf8(w.tekst(), StronaKodowa::CP852);
      // Trailing blanks are padding, not data: a padded value read from a wider field still fits.
      size_t n = b.size();
      while (n > dl && b[n - 1] == ' ') --n;
      if (n > dl)
        throw BladWykonania("Tekst nie mieści się w polu " + p.nazwa + " tabeli " + tabela_ + " (" + std::to_string(n) +
                            " znaków, pole ma " + std::to_string(dl) + ").");
      std::memcpy(cel, b.data(), n);
      return;
    }
    case 'N': {
      if (!w.jestLiczba()) zlyTyp();
      std::string t = Zaokraglij(w.liczba(), p.miejsca).format(p.miejsca, false, '.');
      if (t.size() > dl)
        throw BladWykonania("Liczba " + t + " nie mieści się w polu " + p.nazwa + " tabeli " + tabela_ + " (N " +
                            std::to_string(p.dlugosc) + "," + std::to_string(p.miejsca) + ").");
      std::memcpy(cel + dl - t.size(), t.data(), t.size());
      return;
    }
    case 'D': {
      if (!w.jestData()) zlyTyp();
      std::string t = w.data().dtos();
      std::memcpy(cel, t.data(), 8);
      return;
    }
    case 'L':
      if (!w.jestLogiczna()) zlyTyp();
      *cel = w.logiczna() ? 'T' : 'F';
      return;
    case 'M':
      if (!w.jestTekst()) zlyTyp();
      return;  // the block number is filled in when the memo text is written
  }
}

std::string PlikDBF::tekstMemo(int indeks, const Wartosc& w) const {
  std::string t = ZUtf8(w.tekstLub(""), StronaKodowa::CP852);
  // The end-of-text mark cannot be part of a memo text.
  if (t.find(KoniecPliku) != std::string::npos)
    throw BladWykonania("Tekst z niedozwolonym znakiem (kod 26) w polu " + pola_[size_t(indeks)].nazwa + " tabeli " +
                        tabela_ + ".");
  return t;
}

void PlikDBF::zapisz(uint32_t nr, const std::vector<Wartosc>& wartosci) {
  sprawdzZapis();
  if (wartosci.size() > pola_.size())
    throw BladWykonania("Za dużo wartości dla tabeli " + tabela_ + " (" + std::to_string(wartosci.size()) + ", pól " +
                        std::to_string(pola_.size()) + ").");
  sprawdzNumer(nr);
  if (straznik_) straznik_->przedZmiana(*this, nr);
  std::string rek(dlRekordu_ - 1, ' ');
  static const Wartosc nil;
  for (size_t i = 0; i < pola_.size(); ++i)
    formatuj(int(i), i < wartosci.size() ? wartosci[i] : nil, rek.data() + przesuniecia_[i] - 1);
  if (memo_) {
    std::vector<std::string> teksty(pola_.size());
    for (size_t i = 0; i < pola_.size(); ++i)
      if (pola_[i].typ == 'M') teksty[i] = tekstMemo(int(i), i < wartosci.size() ? wartosci[i] : nil);
    for (size_t i = 0; i < pola_.size(); ++i) {
      if (pola_[i].typ != 'M') continue;
      std::string stare(10, ' ');
      czytajBajty(stare.data(), 10, pozycja(nr) + uint64_t(przesuniecia_[i]));
      std::string pole = zapiszMemo(teksty[i], stare);
      std::memcpy(rek.data() + przesuniecia_[i] - 1, pole.data(), 10);
    }
  }
  std::string stary(rek.size(), ' ');
  czytajBajty(stary.data(), stary.size(), pozycja(nr) + 1);
  piszBajty(rek.data(), rek.size(), pozycja(nr) + 1);
  zapiszDateAktualizacji();
  std::vector<int> zmienione;
  for (size_t i = 0; i < pola_.size(); ++i) {
    const size_t o = size_t(przesuniecia_[i]) - 1, n = size_t(pola_[i].dlugosc);
    if (pola_[i].typ != 'M' && std::memcmp(stary.data() + o, rek.data() + o, n) != 0) zmienione.push_back(int(i));
  }
  poZmianiePol(nr, zmienione);
}

void PlikDBF::zapiszPole(uint32_t nr, int indeks, const Wartosc& w) {
  sprawdzZapis();
  if (indeks < 0 || size_t(indeks) >= pola_.size())
    throw BladWykonania("Tabela " + tabela_ + " nie ma pola nr " + std::to_string(indeks + 1) + ".");
  sprawdzNumer(nr);
  const PoleDBF& p = pola_[size_t(indeks)];
  std::string b(size_t(p.dlugosc), ' ');
  formatuj(indeks, w, b.data());
  uint64_t poz = pozycja(nr) + uint64_t(przesuniecia_[size_t(indeks)]);
  if (straznik_) straznik_->przedZmiana(*this, nr);
  std::string stare(b.size(), ' ');
  czytajBajty(stare.data(), stare.size(), poz);
  if (p.typ == 'M') b = zapiszMemo(tekstMemo(indeks, w), stare);
  piszBajty(b.data(), b.size(), poz);
  zapiszDateAktualizacji();
  if (p.typ != 'M' && b != stare) poZmianiePol(nr, {indeks});
}

uint32_t PlikDBF::dopisz(const std::vector<Wartosc>& wartosci, int poleNumeru, bool zablokuj) {
  sprawdzZapis();
  if (zablokuj && !moznaDopisac()) return 0;
  if (wartosci.size() > pola_.size())
    throw BladWykonania("Za dużo wartości dla tabeli " + tabela_ + " (" + std::to_string(wartosci.size()) + ", pól " +
                        std::to_string(pola_.size()) + ").");
  std::string rek(dlRekordu_ + 1, ' ');
  rek[dlRekordu_] = KoniecPliku;
  static const Wartosc nil;
  for (size_t i = 0; i < pola_.size(); ++i)
    formatuj(int(i), i < wartosci.size() ? wartosci[i] : nil, rek.data() + przesuniecia_[i]);
  if (memo_) {
    std::vector<std::string> teksty(pola_.size());
    for (size_t i = 0; i < pola_.size() && i < wartosci.size(); ++i)
      if (pola_[i].typ == 'M') teksty[i] = tekstMemo(int(i), wartosci[i]);
    for (size_t i = 0; i < pola_.size(); ++i) {
      if (pola_[i].typ != 'M' || teksty[i].empty()) continue;
      std::string pole = zapiszMemo(teksty[i], "");
      std::memcpy(rek.data() + przesuniecia_[i], pole.data(), 10);
    }
  }
  if (straznik_) straznik_->przedDopisaniem(*this);
  // The count is read and raised under the header lock, so that two appenders
  // never take the same record number. The record goes out before the count:
  // a reader never sees a count beyond the data. A transaction holds the
  // lock already, from its first append.
  bool wlasna = !trzymaDopisywanie_;
  if (wlasna) wezBlokadeDopisywania(true);
  WDopisaniu wd{wDopisaniu_};
  uint32_t nr = 0;
  bool zablokowany = false, pisany = false;
  unsigned char h[7];
  try {
    czytajBajty(h + 3, 4, 4);
    nr = le32(h + 3) + 1;
    if (zablokuj && !(zablokowany = zablokujRekord(nr))) {
      if (wlasna) puscBlokadeDopisywania();
      return 0;
    }
    if (poleNumeru >= 0) formatuj(poleNumeru, Wartosc(static_cast<long long>(nr)), rek.data() + przesuniecia_[size_t(poleNumeru)]);
    pisany = true;
    piszBajty(rek.data(), rek.size(), pozycja(nr));
    dataWNaglowku(h);
    zapisz32(h + 3, nr);
    piszBajty(h, 7, 1);
  } catch (...) {
    // A write refused halfway (a full disk) leaves the file as it was: the
    // old count, and nothing past the last record but the end mark. Within
    // the old length this needs no new room on the disk.
    if (pisany) {
      try {
        zapisz32(h + 3, nr - 1);
        piszBajty(h + 3, 4, 4);
        piszBajty(&KoniecPliku, 1, pozycja(nr));
        (void)PlikiDBF().skroc(fd_, off_t(pozycja(nr) + 1));
      } catch (...) {
      }
    }
    if (zablokowany) odblokujRekord(nr);
    if (wlasna) puscBlokadeDopisywania();
    throw;
  }
  if (wlasna) puscBlokadeDopisywania();
  liczba_ = nr;
  zmieniony_ = true;
  return nr;
}

std::string PlikDBF::rekordSurowy(uint32_t nr) {
  std::string b;
  czytajRekord(nr, b);
  return b;
}

void PlikDBF::czytajRekord(uint32_t nr, std::string& cel) {
  sprawdzNumer(nr);
  cel.resize(dlRekordu_);
  czytajBajty(cel.data(), cel.size(), pozycja(nr));
}

void PlikDBF::zapiszRekordSurowy(uint32_t nr, std::string_view b) {
  sprawdzZapis();
  if (b.size() != dlRekordu_) uszkodzony(sciezka_, "obraz rekordu " + std::to_string(nr) + " ma złą długość");
  if (nr < 1 || nr > liczbaRekordow()) return;
  piszBajty(b.data(), b.size(), pozycja(nr));
  zmienStempel(nr);
}

void PlikDBF::cofnijDopisanie(uint32_t nr, std::string_view rekord) {
  sprawdzZapis();
  bool wlasna = !trzymaDopisywanie_;
  if (wlasna) wezBlokadeDopisywania(false);
  WDopisaniu wd{wDopisaniu_};
  try {
    uint32_t n = liczbaRekordow();
    std::string teraz;
    if (nr >= 1 && nr <= n) {
      teraz.resize(dlRekordu_);
      czytajBajty(teraz.data(), teraz.size(), pozycja(nr));
    }
    if (teraz != rekord) {
      // Gone already, or not the appended record.
    } else if (nr == n) {
      // The count goes down before the file is cut: a reader never sees a count beyond the data.
      unsigned char b[4];
      zapisz32(b, nr - 1);
      piszBajty(b, 4, 4);
      if (PlikiDBF().skroc(fd_, off_t(pozycja(nr))) != 0) bladSystemu("Nie można skrócić pliku", sciezka_);
      piszBajty(&KoniecPliku, 1, pozycja(nr));
      liczba_ = nr - 1;
      zmienStempel();
    } else {
      std::string pusty(dlRekordu_, ' ');
      pusty[0] = '*';
      piszBajty(pusty.data(), pusty.size(), pozycja(nr));
      zmienStempel(nr);
    }
  } catch (...) {
    if (wlasna) puscBlokadeDopisywania();
    throw;
  }
  if (wlasna) puscBlokadeDopisywania();
}

// ---- a transaction's appends

uint64_t PlikDBF::znacznikDopisywania() const {
  unsigned char b[10];
  czytajBajty(b, sizeof b, BajtZnacznika);
  if (b[0] != 1) return 0;
  return uint64_t(le32(b + 2)) | (uint64_t(le32(b + 6)) << 32);
}

void PlikDBF::zapiszZnacznik(uint64_t id) const {
  unsigned char b[10];
  czytajBajty(b, sizeof b, BajtZnacznika);
  b[0] = id ? 1 : 0;
  zapisz32(b + 2, uint32_t(id));
  zapisz32(b + 6, uint32_t(id >> 32));
  piszBajty(b, sizeof b, BajtZnacznika);
}

// Appends hold the lock for a moment, transactions for their life: a waiter
// gives up after a while rather than hang behind a stuck workstation.
void PlikDBF::wezBlokadeDopisywania(bool zajmij) {
  auto koniec = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  int przerwa = 1;
  for (;;) {
    if (blokada(fd_, F_WRLCK, BajtDopisywania, 1, false)) {
      uint64_t id = 0;
      try {
        id = zajmij ? znacznikDopisywania() : 0;
      } catch (...) {
        zwolnij(fd_, BajtDopisywania, 1);
        throw;
      }
      if (id == 0) return;
      // A holder takes its mark off before it lets go: this one died, and
      // nothing is appended behind its records until they are rolled back.
      zwolnij(fd_, BajtDopisywania, 1);
      if (!odzyskiwanie_)
        throw BladWykonania("Tabela " + tabela_ + " zawiera rekordy przerwanej transakcji. Otwórz firmę ponownie, aby je wycofać.");
      if (!odzyskiwanie_(id)) {
        // Its journal is gone: the mark outlived a finished transaction.
        wezBlokadeDopisywania(false);
        try {
          if (znacznikDopisywania() == id) zapiszZnacznik(0);
        } catch (...) {
          zwolnij(fd_, BajtDopisywania, 1);
          throw;
        }
        zwolnij(fd_, BajtDopisywania, 1);
        continue;
      }
    }
    if (std::chrono::steady_clock::now() >= koniec)
      throw BladWykonania("Nie można dopisać rekordu do tabeli " + tabela_ + " – trwa zapis na innym stanowisku. Spróbuj ponownie za chwilę.");
    std::this_thread::sleep_for(std::chrono::milliseconds(przerwa));
    przerwa = std::min(przerwa * 2, 20);
  }
}

void PlikDBF::puscBlokadeDopisywania() { zwolnij(fd_, BajtDopisywania, 1); }

uint32_t PlikDBF::zajmijDopisywanie() {
  sprawdzZapis();
  if (!trzymaDopisywanie_) {
    wezBlokadeDopisywania(true);
    trzymaDopisywanie_ = true;
  }
  try {
    return liczbaRekordow();
  } catch (...) {
    trzymaDopisywanie_ = false;
    puscBlokadeDopisywania();
    throw;
  }
}

void PlikDBF::oznaczDopisywanie(uint64_t id) { zapiszZnacznik(id); }

void PlikDBF::cofnijDopisaniaPo(uint32_t liczba, uint64_t id) {
  sprawdzZapis();
  bool wlasna = !trzymaDopisywanie_;
  if (wlasna) wezBlokadeDopisywania(false);
  WDopisaniu wd{wDopisaniu_};
  try {
    // Without the mark the transaction appended nothing here (no count past
    // the mark's reaches the disk without it), and records past the count are others'.
    if (znacznikDopisywania() == id && liczbaRekordow() > liczba) {
      // The count goes down before the file is cut: a reader never sees a count beyond the data.
      unsigned char b[4];
      zapisz32(b, liczba);
      piszBajty(b, 4, 4);
      uint64_t koniec = dlNaglowka_ + uint64_t(liczba) * dlRekordu_;
      if (PlikiDBF().skroc(fd_, off_t(koniec)) != 0) bladSystemu("Nie można skrócić pliku", sciezka_);
      piszBajty(&KoniecPliku, 1, koniec);
      liczba_ = liczba;
      zmienStempel();
    }
  } catch (...) {
    if (wlasna) puscBlokadeDopisywania();
    throw;
  }
  if (wlasna) puscBlokadeDopisywania();
}

void PlikDBF::zwolnijDopisywanie(uint64_t id, bool zdejmij) {
  if (!trzymaDopisywanie_) return;
  trzymaDopisywanie_ = false;
  try {
    if (zdejmij && znacznikDopisywania() == id) zapiszZnacznik(0);
  } catch (...) {
    puscBlokadeDopisywania();
    throw;
  }
  puscBlokadeDopisywania();
}

void PlikDBF::zdejmijZnacznik(uint64_t id) {
  sprawdzZapis();
  bool wlasna = !trzymaDopisywanie_;
  if (wlasna) wezBlokadeDopisywania(false);
  try {
    if (znacznikDopisywania() == id) zapiszZnacznik(0);
  } catch (...) {
    if (wlasna) puscBlokadeDopisywania();
    throw;
  }
  if (wlasna) puscBlokadeDopisywania();
}

void PlikDBF::synchronizuj() {
  if (fd_ >= 0 && PlikiDBF().synchronizuj(fd_) != 0) bladSystemu("Nie można zapisać na dysk pliku", sciezka_);
  if (fdMemo_ >= 0 && memoDoZapisu_) {
    if (PlikiDBF().synchronizuj(fdMemo_) != 0) bladSystemu("Nie można zapisać na dysk pliku", plikMemo_);
    memoDoZapisu_ = false;
  }
}

bool PlikDBF::usuniety(uint32_t nr) {
  sprawdzNumer(nr);
  char c;
  czytajBajty(&c, 1, pozycja(nr));
  return c == '*';
}

void PlikDBF::oznaczUsuniety(uint32_t nr, bool usun) {
  sprawdzZapis();
  sprawdzNumer(nr);
  char c = usun ? '*' : ' ';
  if (straznik_) straznik_->przedZmiana(*this, nr);
  piszBajty(&c, 1, pozycja(nr));
  zapiszDateAktualizacji();
  zmienStempel(nr);
}

void PlikDBF::zap() {
  sprawdzZapis();
  // A cleared memo file could not be put back.
  if (straznik_) throw BladWykonania("Nie można wyczyścić tabeli " + tabela_ + " w trakcie transakcji.");
  blokada(fd_, F_WRLCK, BajtDopisywania, 1, true);
  WDopisaniu wd{wDopisaniu_};
  try {
    unsigned char h[7];
    dataWNaglowku(h);
    zapisz32(h + 3, 0);
    piszBajty(h, 7, 1);
    if (PlikiDBF().skroc(fd_, off_t(dlNaglowka_)) != 0) bladSystemu("Nie można wyczyścić pliku", sciezka_);
    piszBajty(&KoniecPliku, 1, dlNaglowka_);
    zmienStempel();
    if (memo_) {
      const fs::path& m = plikMemo_;
      memoDoZapisu_ = true;
      std::string mh = nowyPlikMemo();
      if (PlikiDBF().skroc(fdMemo_, BlokMemo) != 0) bladSystemu("Nie można wyczyścić pliku", m);
      piszWszystko(fdMemo_, mh.data(), 4, 0, m);
    }
  } catch (...) {
    zwolnij(fd_, BajtDopisywania, 1);
    throw;
  }
  zwolnij(fd_, BajtDopisywania, 1);
  liczba_ = 0;
  zmieniony_ = true;
}

void PlikDBF::dodajPola(const std::vector<PoleDBF>& nowe) {
  std::vector<PoleDBF> pola = pola_;
  for (const PoleDBF& p : nowe)
    if (indeksPola(p.nazwa) < 0) pola.push_back(p);
  if (pola.size() == pola_.size()) return;
  przebuduj(pola, {});
}

void PlikDBF::przebuduj(std::vector<PoleDBF> pola, const std::map<std::string, std::string>& dawneNazwy) {
  sprawdzZapis();
  pola = sprawdzPola(sciezka_, pola);
  // Where each new field takes its bytes from: the old field of its name (or
  // of the name it had); a narrower one is padded as its type is written.
  struct Zrodlo {
    int od = -1, dl = 0;
  };
  std::vector<Zrodlo> zrodla;
  // A field renamed away frees its name: a new field of that name starts blank.
  std::set<std::string> przemianowane;
  for (const auto& [nowa, dawna] : dawneNazwy) przemianowane.insert(WielkieAscii(dawna));
  for (const PoleDBF& p : pola) {
    auto it = dawneNazwy.find(p.nazwa);
    if (it == dawneNazwy.end() && przemianowane.count(WielkieAscii(p.nazwa))) {
      zrodla.push_back({});
      continue;
    }
    int i = indeksPola(it == dawneNazwy.end() ? p.nazwa : it->second);
    Zrodlo z;
    if (i >= 0) {
      const PoleDBF& s = pola_[size_t(i)];
      if (s.typ != p.typ || s.dlugosc > p.dlugosc || (p.typ == 'N' && s.miejsca != p.miejsca))
        throw BladWykonania("Nie można zmienić pola " + s.nazwa + " tabeli " + tabela_ + " na " + p.nazwa + ": zmiana typu lub zwężenie.");
      z = {przesuniecia_[size_t(i)], s.dlugosc};
    }
    zrodla.push_back(z);
  }

  // Another object with the file open would go on with the replaced file.
  if (!blokada(fd_, F_WRLCK, BajtOtwarcia, 1, false))
    throw BladWykonania("Nie można dodać pól do tabeli " + tabela_ + ": jest otwarta w innym miejscu.");
  struct Przywroc {
    const PlikDBF* t;
    int* fd;
    ~Przywroc() {
      try {
        t->blokada(*fd, F_RDLCK, BajtOtwarcia, 1, false);
      } catch (...) {
      }
    }
  } przywroc{this, &fd_};

  // Old fields keep their places; the new ones follow them, blank.
  uint32_t liczba = liczbaRekordow();
  fs::path tymczasowy;
  int fd = plikTymczasowy(sciezka_, tymczasowy);
  bool memoNowe = maMemo(pola) && !memo_;
  fs::path plikMemo;
  try {
    struct stat st {};
    if (::fstat(fd_, &st) == 0) ::fchmod(fd, st.st_mode & 07777);
    std::string h = budujNaglowek(pola, liczba);
    piszWszystko(fd, h.data(), h.size(), 0, tymczasowy);
    uint32_t dlNowego = 1;
    for (auto& p : pola) dlNowego += uint32_t(p.dlugosc);
    const uint32_t naRaz = std::max<uint32_t>(1, (1u << 20) / dlRekordu_);
    std::string stare, nowy;
    uint64_t poz = h.size();
    for (uint32_t od = 1; od <= liczba; od += naRaz) {
      uint32_t ile = std::min(naRaz, liczba - od + 1);
      stare.resize(size_t(ile) * dlRekordu_);
      czytajBajty(stare.data(), stare.size(), pozycja(od));
      nowy.assign(size_t(ile) * dlNowego, ' ');
      for (uint32_t k = 0; k < ile; ++k) {
        const char* z = stare.data() + size_t(k) * dlRekordu_;
        char* d = nowy.data() + size_t(k) * dlNowego;
        d[0] = z[0];  // the deletion mark
        size_t poz = 1;
        for (size_t f = 0; f < pola.size(); ++f) {
          const Zrodlo& zr = zrodla[f];
          size_t dl = size_t(pola[f].dlugosc);
          // Numbers stand right-aligned, everything else left-aligned.
          if (zr.od >= 0) std::memcpy(d + poz + (pola[f].typ == 'N' ? dl - size_t(zr.dl) : 0), z + zr.od, size_t(zr.dl));
          poz += dl;
        }
      }
      piszWszystko(fd, nowy.data(), nowy.size(), poz, tymczasowy);
      poz += nowy.size();
    }
    piszWszystko(fd, &KoniecPliku, 1, poz, tymczasowy);
    if (PlikiDBF().synchronizuj(fd) != 0) bladSystemu("Błąd zapisu pliku", tymczasowy);
    if (memoNowe) {
      plikMemo = sciezkaMemo();
      int fm = PlikiDBF().otworz(plikMemo, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
      if (fm < 0) bladSystemu("Nie można utworzyć pliku", plikMemo);
      std::string mh = nowyPlikMemo();
      try {
        piszWszystko(fm, mh.data(), mh.size(), 0, plikMemo);
      } catch (...) {
        PlikiDBF().zamknij(fm);
        throw;
      }
      fdMemo_ = fm;
      plikMemo_ = plikMemo;
      memoDoZapisu_ = true;
    }
    if (PlikiDBF().zmienNazwe(tymczasowy, sciezka_) != 0) bladSystemu("Nie można zastąpić pliku", sciezka_);
  } catch (...) {
    PlikiDBF().zamknij(fd);
    std::error_code ec;
    fs::remove(tymczasowy, ec);
    if (memoNowe && fdMemo_ >= 0) {
      PlikiDBF().zamknij(fdMemo_);
      fdMemo_ = -1;
      fs::remove(plikMemo, ec);
    }
    throw;
  }
  // The locks belonged to the replaced file; take them again on the new one.
  blokada(fd, F_RDLCK, BajtOtwarcia, 1, false);
  zwolnijMape();
  PlikiDBF().zamknij(fd_);
  fd_ = fd;
  wczytajNaglowek();
  indeksy_.clear();  // made for the fields as they were
  std::set<uint32_t> rekordy;
  rekordy.swap(blokadyRekordow_);
  bool plik = blokadaPliku_;
  blokadaPliku_ = false;
  if (plik) zablokujPlik();
  for (uint32_t nr : rekordy) zablokujRekord(nr);
}

// ---- memo file ----

std::string PlikDBF::czytajMemo(std::string_view pole) const { return zCp852(czytajMemoSurowe(pole)); }

std::string PlikDBF::czytajMemoSurowe(std::string_view pole) const {
  std::string_view t = bezSpacji(pole);
  if (t.empty()) return {};
  const fs::path& m = plikMemo_;
  uint64_t blok = 0;
  for (char c : t) {
    if (c < '0' || c > '9') uszkodzony(sciezka_, "nieprawidłowy numer notatki \"" + std::string(t) + "\"");
    blok = blok * 10 + uint64_t(c - '0');
  }
  if (blok == 0) return {};
  std::string wynik;
  char buf[BlokMemo];
  uint64_t poz = blok * BlokMemo;
  for (;;) {
    size_t n = czytajDoSkutku(fdMemo_, buf, sizeof buf, poz, m);
    if (n == 0) uszkodzony(m, "notatka nr " + std::to_string(blok) + " wykracza poza koniec pliku");
    auto* k = static_cast<const char*>(std::memchr(buf, KoniecPliku, n));
    if (k) {
      wynik.append(buf, size_t(k - buf));
      break;
    }
    wynik.append(buf, n);
    poz += n;
  }
  return wynik;
}

std::string PlikDBF::zapiszMemo(std::string_view tekst, std::string_view stare) {
  if (tekst.empty()) return std::string(10, ' ');
  const fs::path& m = plikMemo_;
  std::string dane(tekst);
  dane += KoniecPliku;
  dane += KoniecPliku;
  uint64_t bloki = (dane.size() + BlokMemo - 1) / BlokMemo;
  dane.resize(bloki * BlokMemo, '\0');
  // Always fresh blocks: the record still names the old text until it is
  // written itself, so a record and its memo texts change together.
  (void)stare;
  blokada(fdMemo_, F_WRLCK, BajtPrzydzialuMemo, 1, true);
  memoDoZapisu_ = true;
  uint64_t nowy;
  try {
    unsigned char h[4];
    if (czytajDoSkutku(fdMemo_, h, 4, 0, m) < 4) uszkodzony(m, "niepełny nagłówek pliku notatek");
    nowy = le32(h);
    struct stat sm {};
    if (::fstat(fdMemo_, &sm) == 0) {
      uint64_t wPliku = (uint64_t(sm.st_size) + BlokMemo - 1) / BlokMemo;
      // A free block far past the end would put the text terabytes into the file.
      if (nowy > wPliku + 1) uszkodzony(m, "pierwszy wolny blok notatek (" + std::to_string(nowy) + ") leży poza końcem pliku");
      nowy = std::max<uint64_t>(nowy, wPliku);
    }
    if (nowy == 0) nowy = 1;
    if (nowy + bloki > 0xFFFFFFFFull) throw BladWykonania("Plik notatek " + sciezkaTekst(m) + " jest pełny.");
    piszWszystko(fdMemo_, dane.data(), dane.size(), nowy * BlokMemo, m);
    zapisz32(h, uint32_t(nowy + bloki));
    piszWszystko(fdMemo_, h, 4, 0, m);
  } catch (...) {
    zwolnij(fdMemo_, BajtPrzydzialuMemo, 1);
    throw;
  }
  zwolnij(fdMemo_, BajtPrzydzialuMemo, 1);
  return PadL(std::to_string(nowy), 10);
}

// ---- locks ----

bool PlikDBF::blokada(int fd, short typ, uint64_t start, uint64_t dlugosc, bool czekaj) const {
  struct flock fl {};
  fl.l_type = tylkoOdczyt_ ? F_RDLCK : typ;
  fl.l_whence = SEEK_SET;
  fl.l_start = off_t(start);
  fl.l_len = off_t(dlugosc);
  for (;;) {
    if (::fcntl(fd, czekaj ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0) return true;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EACCES) return false;
    bladSystemu("Nie można zablokować pliku", sciezka_);
  }
}

void PlikDBF::zwolnij(int fd, uint64_t start, uint64_t dlugosc) const {
  struct flock fl {};
  fl.l_type = F_UNLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = off_t(start);
  fl.l_len = off_t(dlugosc);
  ::fcntl(fd, F_OFD_SETLK, &fl);
}

bool PlikDBF::zajetePrzezInnych(uint64_t start, uint64_t dlugosc) const {
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = off_t(start);
  fl.l_len = off_t(dlugosc);
  if (::fcntl(fd_, F_OFD_GETLK, &fl) != 0) bladSystemu("Nie można sprawdzić blokad pliku", sciezka_);
  return fl.l_type != F_UNLCK;
}

// A record lock and a file lock exclude each other. Each side takes its own
// lock first and then looks for the other's, so two racing attempts may both
// be refused but never both granted.
bool PlikDBF::zablokujRekord(uint32_t nr) {
  if (nr == 0) return false;
  if (blokadyRekordow_.count(nr)) return true;
  if (!blokada(fd_, F_WRLCK, PoczatekRekordow + nr, 1, false)) return false;
  if (zajetePrzezInnych(BajtPliku, 1)) {
    zwolnij(fd_, PoczatekRekordow + nr, 1);
    return false;
  }
  blokadyRekordow_.insert(nr);
  return true;
}

void PlikDBF::odblokujRekord(uint32_t nr) {
  if (blokadyRekordow_.erase(nr)) zwolnij(fd_, PoczatekRekordow + nr, 1);
}

bool PlikDBF::zablokujPlik() {
  if (blokadaPliku_) return true;
  if (!blokada(fd_, F_WRLCK, BajtPliku, 1, false)) return false;
  if (zajetePrzezInnych(PoczatekRekordow + 1, ZakresRekordow)) {
    zwolnij(fd_, BajtPliku, 1);
    return false;
  }
  blokadaPliku_ = true;
  return true;
}

void PlikDBF::odblokujPlik() {
  if (!blokadaPliku_) return;
  blokadaPliku_ = false;
  zwolnij(fd_, BajtPliku, 1);
}

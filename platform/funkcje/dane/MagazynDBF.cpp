// DBF storage: the company's own tables in its folder, the tables of each
// accounting year in the year folder (KatalogKorzenia/<year>/NAME.dbf).
// Each file is opened once per process and shared by the work areas, so
// that their locks are the process's locks.
//
// Transactions keep an undo journal: one file per process in the company
// folder, held under an open file description lock while the company is open
// and used again by each of its transactions, so that only the first waits
// for the folder. Each entry says how to undo one change and is on disk
// before the change is made, so a torn last entry belongs to a change never
// made. Commit flushes the tables and empties the file, and waits for that;
// rollback applies the entries in reverse and empties it the same way. The
// file holds no more than the open transaction's entries, in the form every
// earlier version of the program reads. A journal whose lock can be taken
// was left by a dead process and is rolled back when the company is opened or
// a transaction begins.
//
// Appends are journaled once per file, not per record: the transaction
// holds the file's append lock from its first append to its end and
// journals the record count it found; the file carries the transaction's
// mark meanwhile. Undo cuts the file back to that count. Whoever next takes
// the append lock and finds the mark of a dead transaction rolls it back
// before appending, so no one else's record is ever behind the count.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "../../runtime/BledySystemu.h"
#include "../../runtime/Bledy.h"
#include "../../runtime/Blad.h"
#include "../../runtime/PlikiBazy.h"
#include "../../runtime/Tekst.h"
#include "../../runtime/Wyrazenie.h"
#include "../../runtime/Zegar.h"
#include "../dbf/DostepDoPlikow.h"
#include "../dbf/IndeksDBF.h"
#include "../dbf/PlikDBF.h"
#include "Magazyn.h"

namespace fs = std::filesystem;

namespace {
std::vector<PoleDBF> polaDBF(const DefinicjaTabeli& d) {
  std::vector<PoleDBF> w;
  for (const auto& p : d.pola) w.push_back({p.nazwa, p.typ, p.dlugosc, p.miejsca});
  return w;
}

// The fields a table's file has after the definition's steps: renamed and
// widened in place, the missing ones added after them. `dawne` gets each
// renamed field's old name.
std::vector<PoleDBF> polaPoKrokach(const DefinicjaTabeli& d, const std::vector<PoleDBF>& plik, std::map<std::string, std::string>& dawne) {
  // The definition's fields by name, once: a table may have over a hundred.
  std::unordered_map<std::string, int> wDefinicji;
  for (size_t i = 0; i < d.pola.size(); ++i) wDefinicji.emplace(WielkieAscii(d.pola[i].nazwa), int(i));
  auto indeks = [&](const std::string& n) {
    auto it = wDefinicji.find(WielkieAscii(n));
    return it == wDefinicji.end() ? -1 : it->second;
  };
  std::unordered_set<std::string> wPliku;
  for (const PoleDBF& x : plik) wPliku.insert(WielkieAscii(x.nazwa));
  auto jest = [&](const std::string& n) { return wPliku.count(WielkieAscii(n)) > 0; };
  std::map<std::string, std::string> nazwy;  // old name -> present name
  for (auto& [nowa, stara] : d.dawneNazwy())
    if (!jest(nowa) && jest(stara)) nazwy[WielkieAscii(stara)] = nowa;
  auto poszerzone = d.poszerzone();
  auto zmienione = d.zmienioneTypy();
  std::vector<PoleDBF> w;
  for (PoleDBF x : plik) {
    if (auto it = nazwy.find(WielkieAscii(x.nazwa)); it != nazwy.end()) {
      dawne[it->second] = x.nazwa;
      x.nazwa = it->second;
    }
    int i = indeks(x.nazwa);
    // A field of another type takes the definition's; given no old name it
    // is rebuilt blank, as its old values are not of its type.
    if (i >= 0 && std::find(zmienione.begin(), zmienione.end(), d.pola[size_t(i)].nazwa) != zmienione.end() &&
        d.pola[size_t(i)].typ != x.typ) {
      const PoleTabeli& p = d.pola[size_t(i)];
      x = {p.nazwa, p.typ, p.dlugosc, p.miejsca};
      dawne[p.nazwa] = "";
    }
    if (i >= 0 && std::find(poszerzone.begin(), poszerzone.end(), d.pola[size_t(i)].nazwa) != poszerzone.end() &&
        d.pola[size_t(i)].typ == x.typ && d.pola[size_t(i)].dlugosc > x.dlugosc)
      x.dlugosc = d.pola[size_t(i)].dlugosc;
    w.push_back(x);
  }
  std::unordered_set<std::string> wNowych;
  for (const PoleDBF& x : w) wNowych.insert(WielkieAscii(x.nazwa));
  for (const auto& p : polaDBF(d))
    if (wNowych.insert(WielkieAscii(p.nazwa)).second) w.push_back(p);
  return w;
}

// ---- the undo journal

const std::string kPrzedrostek = "transakcja-";
const std::string kRozszerzenie = ".jnl";

// 'R': record nr had the bytes `dane` before the change; 'N': the file had
// nr records before the transaction (`dane` its identity) appended; 'A' (in
// journals of older versions): record nr was appended with the bytes `dane`.
struct WpisWycofania {
  char typ;
  std::string plik;  // relative to the company folder
  uint32_t nr;
  std::string dane;
};

uint32_t skrot(std::string_view b) {
  uint32_t h = 2166136261u;
  for (unsigned char c : b) h = (h ^ c) * 16777619u;
  return h;
}

void dopisz32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += char(uint8_t(v >> (8 * i)));
}
uint32_t czytaj32(std::string_view s, size_t p) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(s[p + size_t(i)])) << (8 * i);
  return v;
}

// A transaction's identity as its journal's name gives it.
uint64_t idDziennika(uint32_t pid, uint32_t n) { return (uint64_t(pid) << 32) | n; }
std::string nazwaDziennika(uint64_t id) {
  return kPrzedrostek + std::to_string(id >> 32) + "-" + std::to_string(uint32_t(id)) + kRozszerzenie;
}
std::string bajtyId(uint64_t id) {
  std::string s;
  dopisz32(s, uint32_t(id));
  dopisz32(s, uint32_t(id >> 32));
  return s;
}
uint64_t idZBajtow(std::string_view b) { return uint64_t(czytaj32(b, 0)) | (uint64_t(czytaj32(b, 4)) << 32); }

std::string zakoduj(const WpisWycofania& w) {
  std::string s(1, w.typ);
  dopisz32(s, uint32_t(w.plik.size()));
  s += w.plik;
  dopisz32(s, w.nr);
  dopisz32(s, uint32_t(w.dane.size()));
  s += w.dane;
  dopisz32(s, skrot(s));
  return s;
}

// The whole entries of a journal; reading stops at a torn or damaged one.
std::vector<WpisWycofania> odczytajWpisy(int fd) {
  std::string b;
  char buf[65536];
  for (off_t poz = 0;;) {
    ssize_t n = PlikiDBF().czytaj(fd, buf, sizeof buf, poz);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw BladWykonania(std::string("Nie można odczytać dziennika transakcji: ") + OpisBleduSystemu(errno) + ".");
    if (n == 0) break;
    b.append(buf, size_t(n));
    poz += n;
  }
  std::vector<WpisWycofania> w;
  size_t p = 0;
  while (p + 17 <= b.size()) {
    WpisWycofania e;
    e.typ = b[p];
    size_t dl = czytaj32(b, p + 1);
    if (dl > b.size() - p - 17) break;
    e.plik = b.substr(p + 5, dl);
    size_t q = p + 5 + dl;
    e.nr = czytaj32(b, q);
    size_t dd = czytaj32(b, q + 4);
    if (dd > b.size() - q - 12) break;
    e.dane = b.substr(q + 8, dd);
    size_t koniec = q + 8 + dd;
    if (czytaj32(b, koniec) != skrot(std::string_view(b).substr(p, koniec - p)) || (e.typ != 'R' && e.typ != 'A' && e.typ != 'N')) break;
    w.push_back(std::move(e));
    p = koniec + 4;
  }
  return w;
}

bool zablokujDziennik(int fd) {
  struct flock f {};
  f.l_type = F_WRLCK;
  f.l_whence = SEEK_SET;
  return fcntl(fd, F_OFD_SETLK, &f) == 0;
}

// The file at `p` is still the one open as `fd` (not removed by whoever held it before).
bool tenSamPlik(int fd, const fs::path& p) {
  struct stat a {}, b {};
  return ::fstat(fd, &a) == 0 && ::stat(p.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Makes a file's creation or removal in the folder durable.
void synchronizujKatalog(const fs::path& k) {
  int fd = PlikiDBF().otworz(k, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)PlikiDBF().synchronizuj(fd);
  PlikiDBF().zamknij(fd);
}

// A field's bytes in raw form as the file's reading would convert them
// (texts in code page 852 as UTF-8, padded; numbers at the field's places;
// dates; logicals), for the plain cases: false for the others (a text with
// letters outside ASCII, a number written unusually, a memo), which the
// file's own conversion reads, with its messages.
bool PoleDBFSurowe(const PoleDBF& f, std::string_view b, PoleSurowe& p) {
  using R = PoleSurowe::Rodzaj;
  switch (f.typ) {
    case 'C':
      for (char c : b)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
      p.rodzaj = R::Tekst;
      p.tekst = b;
      return true;
    case 'N': {
      if (f.miejsca < 0 || f.miejsca > 18) return false;
      std::string_view t = PlikDBF::bezSpacji(b);
      bool minus = !t.empty() && t.front() == '-';
      if (minus) t.remove_prefix(1);
      int64_t m = 0;
      int cyfr = 0, poPrzecinku = -1;
      for (char c : t) {
        if (c == '.' && poPrzecinku < 0 && cyfr > 0) {
          poPrzecinku = 0;
          continue;
        }
        if (c < '0' || c > '9') return false;
        m = m * 10 + (c - '0');
        ++cyfr;
        if (poPrzecinku >= 0) ++poPrzecinku;
      }
      if (poPrzecinku == 0 || (minus && cyfr == 0)) return false;
      const int ulamek = poPrzecinku < 0 ? 0 : poPrzecinku;
      // More places than the field's round as the file's reading does; more digits than fit go that way too.
      if (ulamek > f.miejsca || cyfr - ulamek + f.miejsca > 18) return false;
      for (int i = ulamek; i < f.miejsca; ++i) m *= 10;
      p.rodzaj = R::Liczba;
      p.liczba = minus ? -m : m;
      p.skala = static_cast<int8_t>(f.miejsca);
      return true;
    }
    case 'D':
      p.rodzaj = R::Data;
      p.liczba = PlikDBF::bezSpacji(b).empty() || b == "00000000" ? 0 : Data::stod(b).dniOdEpoki();
      return true;
    case 'L':
      if (b.empty()) return false;
      p.rodzaj = R::Logiczna;
      p.logiczna = b[0] == 'T' || b[0] == 't' || b[0] == 'Y' || b[0] == 'y';
      return true;
    default: return false;
  }
}

// The file's field of each of the definition's fields (-1: the file has none).
std::vector<int> mapaPol(const DefinicjaTabeli& d, const PlikDBF& plik) {
  // The file's names are kept upper case; looked up once each, not field by field.
  std::unordered_map<std::string_view, int> wPliku;
  for (size_t i = 0; i < plik.pola().size(); ++i) wPliku.emplace(plik.pola()[i].nazwa, int(i));
  std::vector<int> w;
  for (const auto& p : d.pola) {
    auto it = wPliku.find(WielkieAscii(p.nazwa));
    w.push_back(it == wPliku.end() ? -1 : it->second);
  }
  return w;
}

class TabelaDBF : public TabelaFizyczna {
 public:
  // `mapa` as mapaPol gives it; with `odmowa` the table is read-only and says why.
  TabelaDBF(DefinicjaTabeli d, int rok, std::shared_ptr<PlikDBF> plik, std::vector<int> mapa, std::string odmowa = {})
      : TabelaFizyczna(std::move(d), rok), plik_(std::move(plik)), odmowa_(std::move(odmowa)), mapa_(std::move(mapa)) {
    id_ = def_.indeksPola("ID");
  }

  std::vector<int64_t> rekordy(const std::vector<std::string>&, const std::string&, const std::vector<Wartosc>&, const RowneWarunku&) override {
    std::vector<int64_t> w;
    plik_->przegladaj(1, [&](uint32_t nr, std::string_view r) {
      if (r[0] != '*') w.push_back(nr);
      return true;
    });
    return w;
  }

  void przegladaj(const std::vector<int>& pola, const std::function<bool(int64_t, std::vector<Wartosc>&)>& f, int64_t odId) override {
    std::vector<Wartosc> w(pola.size());
    if (odId > static_cast<int64_t>(plik_->liczbaRekordow())) return;
    plik_->przegladaj(static_cast<uint32_t>(std::max<int64_t>(odId, 1)), [&](uint32_t nr, std::string_view r) {
      if (r[0] == '*') return true;
      for (size_t i = 0; i < pola.size(); ++i) w[i] = poleRekordu(nr, pola[i], r);
      return f(nr, w);
    });
  }

  // The natural order (record numbers) is read a page at a time, and so is
  // an order of other fields, through the index of their keys: opening a
  // list reads no more of the table than the records it stands on.
  bool stronicuje(const std::vector<std::string>& porzadek, const RowneWarunku&) const override {
    if (naturalny(porzadek)) return true;
    std::vector<int> pola;
    return polaKlucza(porzadek, pola) && IndeksDBF::mozliwy(*plik_, pola);
  }
  std::vector<int64_t> strona(const std::vector<std::string>& porzadek, const std::string&, const std::vector<Wartosc>&,
                              const std::vector<Wartosc>* od, bool wlacznie, bool wstecz, size_t ile,
                              KluczeOkna& klucze, const RowneWarunku&) override {
    if (!naturalny(porzadek)) return stronaIndeksu(porzadek, od, wlacznie, wstecz, ile, klucze);
    int64_t n = plik_->liczbaRekordow();
    int64_t krok = wstecz ? -1 : 1;
    int64_t nr = od ? (*od)[0].liczba().calkowita() : (wstecz ? n + 1 : 0);
    if (od && wlacznie) nr -= krok;
    std::vector<int64_t> w;
    if (!wstecz) {
      if (nr + 1 > n || ile == 0) return w;
      plik_->przegladaj(
          static_cast<uint32_t>(std::max<int64_t>(nr + 1, 1)),
          [&](uint32_t i, std::string_view r) {
            if (r[0] == '*') return true;
            w.push_back(i);
            *klucze.nowy(1) = Wartosc(static_cast<long long>(i));
            return w.size() < ile;
          },
          static_cast<uint32_t>(std::min<size_t>(ile, UINT32_MAX)));
      return w;
    }
    for (int64_t i = nr + krok; i >= 1 && i <= n && w.size() < ile; i += krok) {
      bool usuniety = false;
      try {
        usuniety = plik_->usuniety(static_cast<uint32_t>(i));
      } catch (const BladWykonania&) {
        // Cut off meanwhile by another process undoing its append.
        if (i > plik_->liczbaRekordow()) break;
        throw;
      }
      if (usuniety) continue;
      w.push_back(i);
      *klucze.nowy(1) = Wartosc(static_cast<long long>(i));
    }
    return w;
  }
  // One read of the file in large blocks; a condition is the work area's to apply.
  int64_t policz(const std::string& war, const std::vector<Wartosc>&, const RowneWarunku&) override {
    if (!war.empty()) return -1;
    int64_t n = 0;
    plik_->przegladaj(1, [&](uint32_t, std::string_view r) {
      if (r[0] != '*') ++n;
      return true;
    });
    return n;
  }
  bool rekordyZakresu(const std::vector<std::string>& porzadek, const std::vector<Wartosc>& wartosci, std::vector<int64_t>& w) override {
    std::vector<int> pola;
    if (naturalny(porzadek) || !polaKlucza(porzadek, pola) || !IndeksDBF::mozliwy(*plik_, pola)) return false;
    IndeksDBF& x = indeks(porzadek, pola);
    std::string p;
    int jak = x.prefiks(wartosci, p);
    if (jak < 0) return false;
    w.clear();
    if (jak > 0) return true;
    x.odswiez();
    for (size_t i = x.szukaj(p, true); i < x.rozmiar() && x.klucz(i).starts_with(p); ++i) w.push_back(x.rekord(i));
    return true;
  }
  int prefiksKlucza(const std::vector<std::string>& porzadek, const std::vector<Wartosc>& wartosci, std::string& p) override {
    std::vector<int> pola;
    if (naturalny(porzadek) || !polaKlucza(porzadek, pola) || !IndeksDBF::mozliwy(*plik_, pola)) return -1;
    return indeks(porzadek, pola).prefiks(wartosci, p, IndeksDBF::Tekst::Poczatek);
  }
  std::vector<Wartosc> kluczRekordu(int64_t nr, const std::vector<std::string>& porzadek) override {
    if (!istnieje(nr)) return {};
    if (naturalny(porzadek)) return {Wartosc(static_cast<long long>(nr))};
    std::vector<int> pola;
    if (!polaKlucza(porzadek, pola)) return {};
    return {Wartosc(indeks(porzadek, pola).kluczRekordu(numer(nr), plik_->rekordSurowy(numer(nr))))};
  }

  std::vector<Wartosc> czytaj(int64_t nr) override {
    bool usuniety = false;
    std::vector<Wartosc> z = plik_->czytaj(numer(nr), &usuniety);
    std::vector<Wartosc> w(def_.pola.size());
    for (size_t i = 0; i < w.size(); ++i) w[i] = mapa_[i] >= 0 ? z[static_cast<size_t>(mapa_[i])] : PustaWartosc(def_.pola[i]);
    if (id_ >= 0) w[static_cast<size_t>(id_)] = Wartosc(static_cast<long long>(nr));
    return w;
  }

  // The fields as stored (each the bytes of its field) until the walk asks
  // for one: a walk over records of 133 fields decodes the few it reads.
  std::vector<Wartosc> czytajSurowy(int64_t nr) override {
    std::string r = plik_->rekordSurowy(numer(nr));
    std::vector<Wartosc> w(def_.pola.size());
    for (size_t i = 0; i < w.size(); ++i) {
      int k = mapa_[i];
      if (static_cast<int>(i) == id_) w[i] = Wartosc(static_cast<long long>(nr));
      else if (k < 0) w[i] = PustaWartosc(def_.pola[i]);
      else w[i] = Wartosc(r.substr(static_cast<size_t>(plik_->przesuniecie(k)), static_cast<size_t>(plik_->pola()[static_cast<size_t>(k)].dlugosc)));
    }
    return w;
  }
  // A record a walk stands on is read in one go and its fields are taken
  // from those bytes as the walk asks for them.
  void czytajWstepnie(int64_t nr, std::vector<Wartosc>& w, std::vector<char>& brak) override {
    surowyNr_ = 0;
    plik_->czytajRekord(numer(nr), surowy_);
    surowyNr_ = nr;
    w.resize(def_.pola.size());
    brak.assign(w.size(), 1);
  }
  // Only zeSurowej takes what this gives: numbers, dates and logicals decoded already.
  bool czytajSurowePole(int64_t nr, int i, Wartosc& w) override {
    if (nr != surowyNr_) return false;
    size_t j = static_cast<size_t>(i);
    int k = mapa_[j];
    if (i == id_) w = Wartosc(static_cast<long long>(nr));
    else if (k < 0) w = PustaWartosc(def_.pola[j]);
    else {
      // Numbers, dates and logicals come decoded; texts stay as stored until zeSurowej.
      const PoleDBF& f = plik_->pola()[static_cast<size_t>(k)];
      const std::string_view b = std::string_view(surowy_).substr(static_cast<size_t>(plik_->przesuniecie(k)), static_cast<size_t>(f.dlugosc));
      if (f.typ == 'C' || f.typ == 'M') w = Wartosc(b);
      else w = poleZBajtow(k, b);
    }
    return true;
  }
  bool poleSurowe(int64_t nr, int i, PoleSurowe& p) override {
    if (nr != surowyNr_) return false;
    if (i == id_) {
      p.rodzaj = PoleSurowe::Rodzaj::Liczba;
      p.liczba = nr;
      p.skala = 0;
      return true;
    }
    const int k = mapa_[static_cast<size_t>(i)];
    if (k < 0) return false;
    const PoleDBF& f = plik_->pola()[static_cast<size_t>(k)];
    const size_t od = static_cast<size_t>(plik_->przesuniecie(k)), dl = static_cast<size_t>(f.dlugosc);
    if (od + dl > surowy_.size()) return false;
    return PoleDBFSurowe(f, std::string_view(surowy_).substr(od, dl), p);
  }
  bool tekstSurowy(int64_t nr, int i, std::string_view& t) override {
    if (nr != surowyNr_ || i == id_) return false;
    const int k = mapa_[static_cast<size_t>(i)];
    if (k < 0) return false;
    const PoleDBF& f = plik_->pola()[static_cast<size_t>(k)];
    const size_t od = static_cast<size_t>(plik_->przesuniecie(k)), dl = static_cast<size_t>(f.dlugosc);
    if (f.typ != 'C' || od + dl > surowy_.size()) return false;
    std::string_view b = std::string_view(surowy_).substr(od, dl);
    if (!PlikDBF::tylkoAscii(b)) return false;
    while (!b.empty() && b.back() == ' ') b.remove_suffix(1);
    t = b;
    return true;
  }
  Wartosc zeSurowej(int i, Wartosc v) const override {
    int k = mapa_[static_cast<size_t>(i)];
    // A raw form that is not a text was decoded as read.
    if (i == id_ || k < 0 || !v.jestTekst()) return v;
    // Code page 852 agrees with UTF-8 on ASCII: such a text is its own value.
    if (plik_->pola()[static_cast<size_t>(k)].typ == 'C' && PlikDBF::tylkoAscii(v.tekst())) return v;
    return plik_->poleZBajtow(k, v.tekst());
  }

  Wartosc czytajPole(int64_t nr, int i) override {
    if (i == id_) return Wartosc(static_cast<long long>(nr));
    int k = mapa_[static_cast<size_t>(i)];
    return k >= 0 ? plik_->czytajPole(numer(nr), k) : PustaWartosc(def_.pola[static_cast<size_t>(i)]);
  }

  bool istnieje(int64_t nr) override { return nr >= 1 && nr <= plik_->liczbaRekordow() && !plik_->usuniety(numer(nr)); }

  void zapisz(int64_t nr, const std::vector<Wartosc>& w, const std::vector<int>& zm) override {
    if (zm.empty()) return;
    if (zm.size() == 1) {
      int k = mapa_[static_cast<size_t>(zm[0])];
      if (k >= 0 && zm[0] != id_) plik_->zapiszPole(numer(nr), k, w[static_cast<size_t>(zm[0])]);
      return;
    }
    // The whole record in one write: all fields or none.
    std::vector<Wartosc> z = plik_->czytaj(numer(nr));
    for (int i : zm) {
      int k = mapa_[static_cast<size_t>(i)];
      if (k >= 0 && i != id_) z[static_cast<size_t>(k)] = w[static_cast<size_t>(i)];
    }
    plik_->zapisz(numer(nr), z);
  }

  int64_t dopisz(std::vector<Wartosc> w) override { return dopiszRekord(std::move(w), false); }
  bool moznaDopisac() override { return plik_->moznaDopisac(); }
  int64_t dopiszZablokowany(std::vector<Wartosc> w) override {
    return dopiszRekord(std::move(w), true);
  }

  void usun(int64_t nr) override { plik_->oznaczUsuniety(numer(nr), true); }
  void zapowiedzZmiane(int64_t nr) override {
    if (nr >= 1 && nr <= plik_->liczbaRekordow()) plik_->zapowiedzZmiane(numer(nr));
  }
  // Within a transaction the journal undoes the append; outside one the
  // record is cut off while it is still the last.
  void wycofajDopisanie(int64_t nr) override {
    if (plik_->maStraznika()) return usun(nr);
    const uint32_t n = numer(nr);
    plik_->cofnijDopisanie(n, plik_->rekordSurowy(n));
  }
  void zap() override { plik_->zap(); }
  int64_t liczbaRekordow() override { return plik_->liczbaRekordow(); }
  // An append moves the count; a deletion or a change of a key field the stamp.
  int64_t wersjaInnych() override {
    uint32_t n = 0, s = 0;
    plik_->stanNaglowka(n, s);
    return static_cast<int64_t>((static_cast<uint64_t>(n) << 32) | s);
  }

  bool tylkoDoOdczytu() const override { return !odmowa_.empty(); }
  std::string odmowaZapisu() const override { return odmowa_; }
  bool zablokujRekord(int64_t nr) override {
    const uint32_t n = numer(nr);
    const bool juz = plik_->rekordZablokowany(n);
    if (!plik_->zablokujRekord(n)) return false;
    // Deleted or moved by another workstation meanwhile: the lock is refused,
    // as on SQL storage, so that no write acknowledged to the caller goes
    // into a record that is no longer read.
    if (!istnieje(nr)) {
      if (!juz) plik_->odblokujRekord(n);
      return false;
    }
    return true;
  }
  void odblokujRekord(int64_t nr) override { plik_->odblokujRekord(numer(nr)); }
  bool zablokujPlik() override { return plik_->zablokujPlik(); }
  void odblokujPlik() override { plik_->odblokujPlik(); }

 private:
  int64_t dopiszRekord(std::vector<Wartosc> w, bool zablokuj) {
    std::vector<Wartosc> z(plik_->pola().size());
    for (size_t i = 0; i < w.size(); ++i)
      if (mapa_[i] >= 0) z[static_cast<size_t>(mapa_[i])] = w[i];
    // ID mirrors the record number, so that queries and orders see the same identity on both storages.
    int poleId = id_ >= 0 ? mapa_[static_cast<size_t>(id_)] : -1;
    if (poleId >= 0) z[static_cast<size_t>(poleId)] = Wartosc();
    return plik_->dopisz(z, poleId, zablokuj);
  }
  Wartosc poleRekordu(int64_t nr, int i, std::string_view r) const {
    if (i == id_) return Wartosc(static_cast<long long>(nr));
    int k = mapa_[static_cast<size_t>(i)];
    if (k < 0) return PustaWartosc(def_.pola[static_cast<size_t>(i)]);
    if (r.size() < plik_->dlugoscRekordu()) return plik_->pole(k, r);
    return poleZBajtow(k, r.substr(static_cast<size_t>(plik_->przesuniecie(k)), static_cast<size_t>(plik_->pola()[static_cast<size_t>(k)].dlugosc)));
  }
  // A field from its bytes as the file reads it, the plain forms without
  // the file's general conversion (no copies of the bytes on the way).
  Wartosc poleZBajtow(int k, std::string_view b) const {
    const PoleDBF& f = plik_->pola()[static_cast<size_t>(k)];
    switch (f.typ) {
      case 'C':
        if (PlikDBF::tylkoAscii(b)) return Wartosc(b);
        break;
      case 'N': {
        PoleSurowe p;
        if (PoleDBFSurowe(f, b, p)) return Wartosc(Liczba::zMantysy(p.liczba, p.skala));
        break;
      }
      case 'D': return Wartosc(PlikDBF::bezSpacji(b).empty() || b == "00000000" ? Data() : Data::stod(b));
      case 'L': return Wartosc(!b.empty() && (b[0] == 'T' || b[0] == 't' || b[0] == 'Y' || b[0] == 'y'));
    }
    return plik_->poleZBajtow(k, b);
  }
  static bool naturalny(const std::vector<std::string>& porzadek) {
    for (const auto& k : porzadek)
      if (!RownyBezWielkosci(k, "ID")) return false;
    return true;
  }
  // The file's fields of an order (-1: the record number); false when one is missing.
  bool polaKlucza(const std::vector<std::string>& porzadek, std::vector<int>& pola) const {
    pola.clear();
    for (const auto& k : porzadek) {
      int i = def_.indeksPola(k);
      if (i < 0) return false;
      if (i == id_) pola.push_back(-1);
      else if (mapa_[static_cast<size_t>(i)] < 0) return false;
      else pola.push_back(mapa_[static_cast<size_t>(i)]);
    }
    return true;
  }
  // The index of an order; one of the table's own orders is kept in a file.
  IndeksDBF& indeks(const std::vector<std::string>& porzadek, const std::vector<int>& pola) {
    // The table's orders and its keys for lookups keep their file; another order stays in memory.
    bool wlasny = false;
    for (const auto& [n, p] : def_.porzadki) wlasny = wlasny || p == porzadek;
    for (const auto& [n, p] : def_.kluczeSQL) wlasny = wlasny || p == porzadek;
    return plik_->indeks(pola, wlasny);
  }
  std::vector<int64_t> stronaIndeksu(const std::vector<std::string>& porzadek, const std::vector<Wartosc>* od, bool wlacznie, bool wstecz,
                                     size_t ile, KluczeOkna& klucze) {
    std::vector<int> pola;
    if (!polaKlucza(porzadek, pola)) throw BladWykonania("Tabela " + def_.nazwa + " nie ma pól porządku.");
    IndeksDBF& x = indeks(porzadek, pola);
    x.odswiez();
    std::vector<int64_t> w;
    auto dodaj = [&](size_t i) {
      w.push_back(x.rekord(i));
      *klucze.nowy(1) = Wartosc(std::string(x.klucz(i)));
    };
    const std::string k = od && !od->empty() ? (*od)[0].tekstLub("") : std::string();
    if (!wstecz) {
      for (size_t i = od ? x.szukaj(k, wlacznie) : 0; i < x.rozmiar() && w.size() < ile; ++i) dodaj(i);
    } else {
      for (size_t i = od ? x.szukaj(k, !wlacznie) : x.rozmiar(); i > 0 && w.size() < ile; --i) dodaj(i - 1);
    }
    return w;
  }
  uint32_t numer(int64_t nr) const {
    if (nr < 1 || nr > 0xFFFFFFFFLL) throw BladWykonania("Tabela " + def_.nazwa + " nie ma rekordu " + std::to_string(nr) + ".");
    return static_cast<uint32_t>(nr);
  }
  std::shared_ptr<PlikDBF> plik_;
  std::string odmowa_;
  std::vector<int> mapa_;  // catalog field -> file field
  int id_ = -1;
  std::string surowy_;  // the bytes of the record read last for the walk
  int64_t surowyNr_ = 0;
};

class MagazynDBF : public Magazyn, private StraznikZmianDBF {
 public:
  MagazynDBF(const fs::path& k, bool utworz, bool tylkoDoOdczytu) : Magazyn(k) {
    if (!utworz && !fs::exists(plik(KatalogTabel::instancja().definicja("FIRMA"), 0)))
      throw BladWykonania("W folderze " + k.string() + " nie ma danych firmy.");
    // A folder this user may not write to is still shown: read-only (and a
    // journal left there waits for someone who may roll it back).
    ro_ = !utworz && (tylkoDoOdczytu || !MoznaZapisac(k));
    // Its journals, locks and year folders are as much the company's as its tables.
    rejestracja_.emplace(k, RodzajPlikuBazy::FolderDBF);
    if (!ro_) odzyskaj();
  }
  ~MagazynDBF() override {
    try {
      wycofaj();
    } catch (...) {
    }
    // Emptied, it undoes nothing: left by a power cut before the folder
    // reaches the disk, it is removed by whoever opens the company next.
    if (dz_ >= 0) {
      if (!dzBrudny_) (void)PlikiDBF().usun(dzSciezka_);
      PlikiDBF().zamknij(dz_);
    }
    // A table kept open past its company no longer rolls back through it.
    for (auto& [n, f] : pliki_)
      if (f) f->ustawOdzyskiwanie(nullptr);
  }
  bool sql() const override { return false; }

  void poczatekTransakcji() override {
    if (ro_) throw BladUzytkownika(OdmowaZapisuFirmy(katalog_));
    if (trwa_) return;
    odzyskaj();
    if (dz_ < 0) zalozDziennik();
    dzDlugosc_ = 0;
    trwa_ = true;
    czuwa_ = true;
    for (auto& [n, f] : pliki_) f->ustawStraznika(this);
  }

  void zalozDziennik() {
    static uint32_t licznik = 0;
    for (int proba = 0; proba < 100; ++proba) {
      uint64_t id = idDziennika(uint32_t(getpid()), ++licznik);
      fs::path p = katalog_ / nazwaDziennika(id);
      int fd = PlikiDBF().otworz(p, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd < 0 && errno == EEXIST) continue;
      if (fd < 0) break;
      // Another process recovering left-over journals may have taken this one in between.
      if (!zablokujDziennik(fd) || !tenSamPlik(fd, p)) {
        PlikiDBF().zamknij(fd);
        continue;
      }
      dz_ = fd;
      dzId_ = id;
      dzSciezka_ = p;
      dzNowy_ = true;
      dzBrudny_ = false;
      dzCzeka_ = false;
      return;
    }
    throw BladWykonania("Nie można założyć dziennika transakcji w folderze " + katalog_.string() + ".");
  }

  void zatwierdz() override {
    if (!trwa_) return;
    zdejmijStraznika();
    // A journal with nothing to undo makes the change final, so the tables go to disk first.
    synchronizujRazem();
    oproznijDziennik();
    // The marks go only now: while the journal undoes the transaction, they say its records are to be cut off.
    zakonczTransakcje(true);
  }

  void wycofaj() override {
    if (!trwa_) return;
    zdejmijStraznika();
    try {
      cofnij(dz_, dzSciezka_);
      oproznijDziennik();
    } catch (...) {
      // The journal stays, and the marks with it; it is let go, to be rolled
      // back again when the company is next opened or someone appends to its
      // tables, and the next transaction begins one of its own.
      zakonczTransakcje(false);
      PlikiDBF().zamknij(dz_);
      dz_ = -1;
      dzSciezka_.clear();
      throw;
    }
    zakonczTransakcje(true);
  }

  bool wTransakcji() const override { return trwa_; }

  fs::path plik(const DefinicjaTabeli& d, int rok) const {
    return (d.zakres == ZakresTabeli::Rok ? katalog_ / std::to_string(rok) : katalog_) / (d.nazwa + ".dbf");
  }

  std::shared_ptr<PlikDBF> otwarty(const fs::path& p) {
    auto& w = pliki_[p.string()];
    if (!w) {
      w = std::shared_ptr<PlikDBF>(PlikDBF::otworz(p, ro_));
      if (czuwa_) w->ustawStraznika(this);
      w->ustawOdzyskiwanie([this, p](uint64_t id) {
        odzyskaj();
        return dopisujeDoPliku(id, p);
      });
    }
    return w;
  }

  std::shared_ptr<TabelaFizyczna> tabela(const DefinicjaTabeli& d, int rok) override {
    int r = d.zakres == ZakresTabeli::Rok ? rok : 0;
    fs::path p = plik(d, r);
    if (!fs::exists(p)) {
      // A company only read may be older than this program: a table it lacks is empty.
      if (ro_ && fs::is_directory(p.parent_path())) return std::make_shared<TabelaPamieci>(d, r, true);
      throw BladWykonania("Nie ma tabeli " + d.nazwa + (r ? " roku " + std::to_string(r) : std::string()) + " (plik " + p.string() + ").");
    }
    std::shared_ptr<PlikDBF> f = otwarty(p);
    // A table is opened anew for every work area (posting opens three): its
    // fields are matched with the file's once for each file opened.
    auto& m = mapy_[p.string() + '|' + d.nazwa];
    bool tenSam = m.plik.lock() == f && m.nazwy.size() == d.pola.size();
    for (size_t i = 0; tenSam && i < m.nazwy.size(); ++i) tenSam = m.nazwy[i] == d.pola[i].nazwa;
    if (!tenSam) {
      m.plik = f;
      m.nazwy.clear();
      for (const auto& x : d.pola) m.nazwy.push_back(x.nazwa);
      m.mapa = mapaPol(d, *f);
    }
    return std::make_shared<TabelaDBF>(d, r, std::move(f), m.mapa, ro_ ? OdmowaZapisuFirmy(katalog_) : std::string());
  }
  bool maTabele(const DefinicjaTabeli& d, int rok) override { return fs::exists(plik(d, d.zakres == ZakresTabeli::Rok ? rok : 0)); }

  void przygotuj(int rok) override {
    // Nothing can be added to a read-only company; a missing table is reported when used.
    if (ro_) return;
    if (rok > 0) {
      std::error_code ec;
      fs::create_directories(katalog_ / std::to_string(rok), ec);
      if (ec) throw BladWykonania("Nie można utworzyć folderu roku " + std::to_string(rok) + ": " + OpisBleduSystemu(ec) + ".");
    }
    for (const DefinicjaTabeli* d : KatalogTabel::instancja().tabele()) {
      if (d->zakres == ZakresTabeli::Robocza || (d->zakres == ZakresTabeli::Rok) != (rok > 0)) continue;
      fs::path p = plik(*d, rok);
      if (!fs::exists(p)) {
        PlikDBF::utworz(p, polaDBF(*d));
        continue;
      }
      std::vector<PoleDBF> jest, nowe;
      std::map<std::string, std::string> dawne;
      try {
        auto it = pliki_.find(p.string());
        jest = it != pliki_.end() && it->second ? it->second->pola() : PlikDBF::polaPliku(p);
        nowe = polaPoKrokach(*d, jest, dawne);
      } catch (const BladWykonania&) {
        // A damaged file is reported when its table is opened; the other tables stay usable.
        continue;
      }
      if (nowe != jest) {
        pliki_.erase(p.string());
        // Another workstation may have rebuilt it since its fields were read:
        // the steps go from the fields it has now, while it is held open and
        // no one else can change them (a renamed field taken again by its old
        // name would come out blank).
        auto f = PlikDBF::otworz(p);
        dawne.clear();
        nowe = polaPoKrokach(*d, f->pola(), dawne);
        if (nowe != f->pola()) f->przebuduj(nowe, dawne);
      }
    }
  }

  std::vector<int> lata() override {
    std::vector<int> w;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(katalog_, ec)) {
      std::string n = e.path().filename().string();
      if (e.is_directory() && n.size() == 4 && std::all_of(n.begin(), n.end(), ::isdigit)) w.push_back(std::stoi(n));
    }
    std::sort(w.begin(), w.end());
    return w;
  }

  void oznaczZmiane() override {
    if (ro_) throw BladUzytkownika(OdmowaZapisuFirmy(katalog_));
    PlikBlokad b(katalog_ / "zmiany.lck");
    while (!b.zablokujWszystko()) usleep(10000);
    auto [n, czas] = znacznikZmian();
    fs::path tmp = katalog_ / "zmiany.tmp";
    {
      std::ofstream f(tmp, std::ios::trunc);
      f << (n + 1) << "\n" << Zegar::dzis().iso() << " " << Zegar::czas() << "\n";
      if (!f) throw BladWykonania("Nie można zapisać znacznika zmian w folderze " + katalog_.string() + ".");
    }
    fs::rename(tmp, katalog_ / "zmiany.dat");
    b.odblokujWszystko();
  }
  std::pair<int64_t, std::string> znacznikZmian() override {
    std::ifstream f(katalog_ / "zmiany.dat");
    long long n = 0;
    std::string czas;
    if (f >> n) {
      std::getline(f, czas);
      std::getline(f, czas);
    }
    return {n, czas};
  }

 private:
  // ---- the journal of the open transaction

  void przedZmiana(PlikDBF& f, uint32_t nr) override {
    auto& z = zmieniony(f);
    // The first image of a record is the one to go back to; a record this
    // transaction appended goes with the cut.
    if (z.rekordy.count(nr) || (z.dopisuje && nr > z.liczba)) return synchronizujDziennik();
    dopiszWpis({'R', wzgledna(f), nr, f.rekordSurowy(nr)});
    z.rekordy.insert(nr);
  }
  // The image goes into the journal now and reaches the disk with the next
  // entry's wait (or before the record's change, whichever comes first).
  void zapowiedzianaZmiana(PlikDBF& f, uint32_t nr) override {
    if (!czuwa_) return;
    auto& z = zmieniony(f);
    if (z.rekordy.count(nr) || (z.dopisuje && nr > z.liczba)) return;
    dopiszWpis({'R', wzgledna(f), nr, f.rekordSurowy(nr)}, false);
    z.rekordy.insert(nr);
  }
  // The first append to a file takes its append lock until the transaction
  // ends and journals the count: one entry, and one wait for the disk, per
  // file however many records follow.
  void przedDopisaniem(PlikDBF& f) override {
    auto& z = zmieniony(f);
    if (z.dopisuje) return synchronizujDziennik();
    z.liczba = f.zajmijDopisywanie();
    z.dopisuje = true;
    dopiszWpis({'N', wzgledna(f), z.liczba, bajtyId(dzId_)});
    f.oznaczDopisywanie(dzId_);
  }

  struct Zmieniony {
    std::shared_ptr<PlikDBF> plik;
    std::set<uint32_t> rekordy;  // whose undo is in the journal
    bool dopisuje = false;       // holds the append lock
    uint32_t liczba = 0;         // records before the first append
  };
  Zmieniony& zmieniony(PlikDBF& f) {
    auto& z = zmienione_[f.sciezka().string()];
    if (!z.plik) z.plik = otwarty(f.sciezka());
    return z;
  }
  std::string wzgledna(const PlikDBF& f) const { return f.sciezka().lexically_relative(katalog_).generic_string(); }

  // `czekaj`: the entry is on disk when this returns (with any written before it).
  void dopiszWpis(const WpisWycofania& w, bool czekaj = true) {
    std::string b = zakoduj(w);
    // The journal's name reaches the disk once, before its first change does.
    if (dzNowy_) {
      synchronizujKatalog(katalog_);
      dzNowy_ = false;
    }
    dzBrudny_ = true;
    size_t n = 0;
    while (n < b.size()) {
      ssize_t k = PlikiDBF().pisz(dz_, b.data() + n, b.size() - n, off_t(dzDlugosc_ + n));
      if (k < 0 && errno == EINTR) continue;
      if (k <= 0) throw BladWykonania("Nie można zapisać dziennika transakcji " + dzSciezka_.string() + ": " + OpisBleduSystemu(errno) + ".");
      n += size_t(k);
    }
    dzDlugosc_ += b.size();
    dzCzeka_ = true;
    if (czekaj) synchronizujDziennik();
  }
  // What the journal was told reaches the disk before a change it undoes is made.
  void synchronizujDziennik() {
    if (!dzCzeka_) return;
    if (PlikiDBF().synchronizuj(dz_) != 0)
      throw BladWykonania("Nie można zapisać dziennika transakcji " + dzSciezka_.string() + ": " + OpisBleduSystemu(errno) + ".");
    dzCzeka_ = false;
  }

  // Cuts the journal to nothing and waits for the disk: a file's new length
  // reaches it whole, so the journal undoes all of the transaction or none,
  // and the next transaction's entries follow no older ones. Given up
  // halfway, the entries are put back, for the rollback to undo it all.
  void oproznijDziennik() {
    if (!dzBrudny_) return;
    auto blad = [&] {
      return BladWykonania("Nie można zapisać dziennika transakcji " + dzSciezka_.string() + ": " + OpisBleduSystemu(errno) + ".");
    };
    // What is there, a torn entry after the last whole one too.
    std::string wpisy;
    char buf[65536];
    for (off_t poz = 0;;) {
      ssize_t k = PlikiDBF().czytaj(dz_, buf, sizeof buf, poz);
      if (k < 0 && errno == EINTR) continue;
      if (k < 0) throw blad();
      if (k == 0) break;
      wpisy.append(buf, size_t(k));
      poz += k;
    }
    if (PlikiDBF().skroc(dz_, 0) != 0) throw blad();
    if (PlikiDBF().synchronizuj(dz_) != 0) {
      BladWykonania b = blad();
      for (size_t n = 0; n < wpisy.size();) {
        ssize_t k = PlikiDBF().pisz(dz_, wpisy.data() + n, wpisy.size() - n, off_t(n));
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) break;
        n += size_t(k);
      }
      throw b;
    }
    dzBrudny_ = false;
    dzCzeka_ = false;
  }

  void zdejmijStraznika() {
    czuwa_ = false;
    for (auto& [n, f] : pliki_) f->ustawStraznika(nullptr);
    for (auto& [n, z] : zmienione_) z.plik->ustawStraznika(nullptr);
  }
  // The changed tables go to disk all at once: each waits for the disk, and
  // their order does not matter, only that all are there before the commit.
  void synchronizujRazem() {
    std::vector<PlikDBF*> pliki;
    for (auto& [n, z] : zmienione_) pliki.push_back(z.plik.get());
    std::vector<std::exception_ptr> bledy(pliki.size());
    auto jeden = [&](size_t i) {
      try {
        pliki[i]->synchronizuj();
      } catch (...) {
        bledy[i] = std::current_exception();
      }
    };
    std::vector<std::thread> watki;
    size_t i = 1;
    if (PlikiDBF().wspolbiezny())
      for (; i < pliki.size(); ++i) {
        try {
          watki.emplace_back(jeden, i);
        } catch (const std::system_error&) {
          break;  // no thread to be had: the rest one after another
        }
      }
    for (; i < pliki.size(); ++i) jeden(i);
    if (!pliki.empty()) jeden(0);
    for (auto& w : watki) w.join();
    for (auto& b : bledy)
      if (b) std::rethrow_exception(b);
  }

  // The append locks go with the transaction; `zdejmij`: the journal undoes nothing now, and the marks go.
  void zakonczTransakcje(bool zdejmij) {
    for (auto& [n, z] : zmienione_)
      if (z.dopisuje) try {
          z.plik->zwolnijDopisywanie(dzId_, zdejmij);
        } catch (...) {
          // A mark left behind is taken off by the next appender.
        }
    zmienione_.clear();
    dzDlugosc_ = 0;
    trwa_ = false;
  }

  // The mark of journal `id` found on the file `p` by whoever took its
  // append lock still stands for appends to undo: the journal is there,
  // rolled back meanwhile by another process, or its transaction has them
  // journaled. A journal kept for a live process's next transactions does
  // not hold up appends after a mark it failed to take off.
  bool dopisujeDoPliku(uint64_t id, const fs::path& p) {
    if (id == dzId_ && dz_ >= 0) return false;
    const fs::path s = katalog_ / nazwaDziennika(id);
    int fd = PlikiDBF().otworz(s, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fs::exists(s);
    bool jest = false;
    try {
      const std::string w = p.lexically_relative(katalog_).generic_string(), b = bajtyId(id);
      for (const auto& e : odczytajWpisy(fd)) jest = jest || (e.typ == 'N' && e.plik == w && e.dane == b);
    } catch (const BladWykonania&) {
      jest = true;
    }
    PlikiDBF().zamknij(fd);
    return jest;
  }

  // Applies a journal in reverse and flushes the tables; a dead process's
  // journal is then removed. Running it again after a crash part-way gives
  // the same tables.
  void cofnij(int fd, const fs::path& sciezka) {
    std::vector<WpisWycofania> wpisy = odczytajWpisy(fd);
    std::map<std::string, std::shared_ptr<PlikDBF>> uzyte;
    for (auto it = wpisy.rbegin(); it != wpisy.rend(); ++it) {
      fs::path wzgl(it->plik);
      if (wzgl.empty() || wzgl.is_absolute() || std::find(wzgl.begin(), wzgl.end(), "..") != wzgl.end()) continue;
      fs::path p = katalog_ / wzgl;
      if (!fs::exists(p)) continue;
      auto f = otwarty(p);
      if (it->typ == 'R') f->zapiszRekordSurowy(it->nr, it->dane);
      else if (it->typ == 'N' && it->dane.size() == 8) f->cofnijDopisaniaPo(it->nr, idZBajtow(it->dane));
      else if (it->typ == 'A') f->cofnijDopisanie(it->nr, it->dane);
      uzyte[p.string()] = f;
    }
    for (auto& [n, f] : uzyte) f->synchronizuj();
    if (fd == dz_) return;
    if (PlikiDBF().usun(sciezka) != 0 && errno != ENOENT)
      throw BladWykonania("Nie można usunąć dziennika transakcji " + sciezka.string() + ": " + OpisBleduSystemu(errno) + ".");
    synchronizujKatalog(katalog_);
    // A dead transaction's marks go once its journal is gone (a live one's go as its locks are let go).
    for (const auto& w : wpisy)
      if (w.typ == 'N' && w.dane.size() == 8)
        if (auto it = uzyte.find((katalog_ / w.plik).string()); it != uzyte.end())
          it->second->zdejmijZnacznik(idZBajtow(w.dane));
  }

  // Rolls back the journals of dead processes; a live one holds its lock.
  void odzyskaj() {
    // Every transaction begins here: the folder's names are read as they
    // are, and only a journal's made into a path.
    std::vector<fs::path> dzienniki;
    if (DIR* k = ::opendir(katalog_.c_str())) {
      while (const dirent* e = ::readdir(k)) {
        std::string_view n = e->d_name;
        if (n.starts_with(kPrzedrostek) && n.ends_with(kRozszerzenie)) dzienniki.push_back(katalog_ / n);
      }
      ::closedir(k);
    }
    for (const fs::path& p : dzienniki) {
      if (dz_ >= 0 && p == dzSciezka_) continue;  // this process's own
      int fd = PlikiDBF().otworz(p, O_RDWR | O_CLOEXEC);
      if (fd < 0) continue;
      try {
        if (zablokujDziennik(fd) && tenSamPlik(fd, p)) cofnij(fd, p);
      } catch (const BladWykonania& b) {
        PlikiDBF().zamknij(fd);
        throw BladWykonania("Nie można wycofać niedokończonej transakcji z dziennika " + p.string() + ": " + b.what());
      }
      PlikiDBF().zamknij(fd);
    }
  }

  std::optional<RejestracjaPlikuBazy> rejestracja_;
  std::map<std::string, std::shared_ptr<PlikDBF>> pliki_;
  struct MapaPol {
    std::weak_ptr<PlikDBF> plik;     // the file it was made for
    std::vector<std::string> nazwy;  // the definition's fields it was made for
    std::vector<int> mapa;
  };
  std::map<std::string, MapaPol> mapy_;  // by the file's path and the table's name
  int dz_ = -1;  // this process's journal, kept open for its transactions
  uint64_t dzId_ = 0;
  fs::path dzSciezka_;
  bool dzNowy_ = false;  // its name has not been flushed with the folder yet
  uint64_t dzDlugosc_ = 0;  // the transaction's entries
  bool dzBrudny_ = false;   // something was written to it since it was last emptied
  bool dzCzeka_ = false;    // entries written and not waited for yet
  bool trwa_ = false;   // a transaction is open
  bool czuwa_ = false;  // changes are being journaled
  std::map<std::string, Zmieniony> zmienione_;
};
}  // namespace

std::unique_ptr<Magazyn> OtworzMagazynDBF(const fs::path& katalog, bool utworz, bool tylkoDoOdczytu) {
  return std::make_unique<MagazynDBF>(katalog, utworz, tylkoDoOdczytu);
}

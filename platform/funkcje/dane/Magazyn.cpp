#include "Magazyn.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <stdexcept>

#include "../../runtime/Blad.h"
#include "../../runtime/Tekst.h"
#include "../../runtime/Wyrazenie.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void nieMiesci(const DefinicjaTabeli& d, const PoleTabeli& p, const std::string& co) {
  throw BladWykonania("Wartość " + co + " nie mieści się w polu " + p.nazwa + " tabeli " + d.nazwa + " (" + p.typ + " " +
                      std::to_string(p.dlugosc) + (p.miejsca ? "," + std::to_string(p.miejsca) : "") + ").");
}

// Byte offsets of record locks start far past any real data, as DBF engines do.
constexpr off_t kBazaBlokad = 1000000000LL;

bool ofd(int fd, short typ, off_t start, off_t len) {
  struct flock f {};
  f.l_type = typ;
  f.l_whence = SEEK_SET;
  f.l_start = start;
  f.l_len = len;
  return fcntl(fd, F_OFD_SETLK, &f) == 0;
}

// A range is held by another open file description (another process).
bool zajete(int fd, off_t start, off_t len) {
  struct flock f {};
  f.l_type = F_WRLCK;
  f.l_whence = SEEK_SET;
  f.l_start = start;
  f.l_len = len;
  if (fcntl(fd, F_OFD_GETLK, &f) != 0) return true;
  return f.l_type != F_UNLCK;
}

// The file lock has a byte of its own: releasing it must not release the
// record locks other work areas of this process hold on the same description.
constexpr off_t kBajtPliku = kBazaBlokad - 10;
constexpr off_t kZakresRekordow = off_t(1) << 40;
}  // namespace

bool MoznaZapisac(const fs::path& p) { return faccessat(AT_FDCWD, p.c_str(), W_OK, AT_EACCESS) == 0; }

std::string OdmowaZapisuFirmy(const fs::path& katalog) {
  return "Firma w folderze " + katalog.string() +
         " jest otwarta tylko do odczytu: zmian nie można zapisać. Aby w niej pracować, uzyskaj prawo zapisu do tego folderu.";
}


Wartosc PustaWartosc(const PoleTabeli& p) {
  switch (p.typ) {
    case 'N': return Wartosc(Liczba::zMantysy(0, p.miejsca));
    case 'D': return Wartosc(Data());
    case 'L': return Wartosc(false);
    default: return Wartosc(std::string());
  }
}

Wartosc JakOdczytana(const PoleTabeli& p, Wartosc w) {
  if (p.typ == 'C' && w.jestTekst() && Len(w.tekst()) < static_cast<size_t>(p.dlugosc)) return Wartosc(PadR(w.tekst(), static_cast<size_t>(p.dlugosc)));
  return w;
}

namespace {
// Whether the number's text (sign, digits, point, places) fits the field's
// width. A mantissa well below the width fits without writing the text out:
// a copy of a year's rows checks every amount of every row.
bool miesciSie(const Liczba& l, const PoleTabeli& p) {
  // The digits' room: the width less the point and a minus; the text has at
  // least one digit more than the places.
  const int k = p.dlugosc - (p.miejsca > 0 ? 1 : 0) - (l.mantysa() < 0 ? 1 : 0);
  if (l.skala() == p.miejsca && k - p.miejsca >= 1 && k <= 18) {
    int64_t granica = 1;
    for (int i = 0; i < k; ++i) granica *= 10;
    const int64_t m = l.mantysa();
    if (m > -granica && m < granica) return true;
  }
  return l.tekst().size() <= static_cast<size_t>(p.dlugosc);
}
}  // namespace

Wartosc DopasujDoPola(const DefinicjaTabeli& d, const PoleTabeli& p, const Wartosc& w) {
  if (w.nil()) return PustaWartosc(p);
  switch (p.typ) {
    case 'C':
    case 'M': {
      if (!w.jestTekst()) nieMiesci(d, p, w.opis());
      std::string t = RTrim(w.tekst());
      if (p.typ == 'C' && Len(t) > static_cast<size_t>(p.dlugosc)) nieMiesci(d, p, "\"" + Left(t, 20) + (Len(t) > 20 ? "…" : "") + "\"");
      return Wartosc(t);
    }
    case 'N': {
      if (!w.jestLiczba()) nieMiesci(d, p, w.opis());
      Liczba l = w.liczba().zeSkala(p.miejsca);
      if (!miesciSie(l, p)) nieMiesci(d, p, w.liczba().tekst());
      return Wartosc(l);
    }
    case 'D':
      if (!w.jestData()) nieMiesci(d, p, w.opis());
      return w;
    case 'L':
      if (!w.jestLogiczna()) nieMiesci(d, p, w.opis());
      return w;
  }
  nieMiesci(d, p, w.opis());
}

int PorownajWartosci(const Wartosc& a, const Wartosc& b) {
  if (a.nil() || b.nil()) return a.nil() ? (b.nil() ? 0 : -1) : 1;
  if (a.jestLiczba() && b.jestLiczba()) return a.liczba() < b.liczba() ? -1 : a.liczba() == b.liczba() ? 0 : 1;
  if (a.jestTekst() && b.jestTekst()) {
    std::string x = RTrim(a.tekst()), y = RTrim(b.tekst());
    return x < y ? -1 : x == y ? 0 : 1;
  }
  if (a.jestData() && b.jestData()) return a.data() < b.data() ? -1 : a.data() == b.data() ? 0 : 1;
  if (a.jestLogiczna() && b.jestLogiczna()) return int(a.logiczna()) - int(b.logiczna());
  if (a.jestData() && b.jestTekst()) return PorownajWartosci(Wartosc(a.data().pusta() ? std::string() : a.data().dtos()), b);
  if (a.jestTekst() && b.jestData()) return -PorownajWartosci(b, a);
  if (a.jestLogiczna() && b.jestLiczba()) return PorownajWartosci(Wartosc(a.logiczna() ? 1 : 0), b);
  if (a.jestLiczba() && b.jestLogiczna()) return -PorownajWartosci(b, a);
  throw BladWykonania("Nie można porównać wartości " + a.opis() + " i " + b.opis() + ".");
}

Wartosc* KluczeOkna::nowy(size_t szerokosc) {
  if (n_ == 0) {
    w_.clear();
    od_ = 0;
    szer_ = szerokosc;
  } else if (szerokosc != szer_) {
    throw std::logic_error("Klucze okna różnej długości.");
  }
  ++n_;
  w_.resize(w_.size() + szer_);
  return w_.data() + w_.size() - szer_;
}

void KluczeOkna::usunPoczatek(size_t n) {
  n = std::min(n, n_);
  od_ += n * szer_;
  n_ -= n;
  if (od_ > w_.size() / 2) {
    w_.erase(w_.begin(), w_.begin() + static_cast<std::ptrdiff_t>(od_));
    od_ = 0;
  }
}

void KluczeOkna::usun(size_t i) {
  if (i >= n_) return;
  auto k = w_.begin() + static_cast<std::ptrdiff_t>(od_ + i * szer_);
  w_.erase(k, k + static_cast<std::ptrdiff_t>(szer_));
  --n_;
}

void KluczeOkna::skroc(size_t n) {
  if (n >= n_) return;
  w_.resize(od_ + n * szer_);
  n_ = n;
}

void KluczeOkna::odwroc() {
  for (size_t a = 0, b = n_; a + 1 < b; ++a, --b) {
    Wartosc* x = w_.data() + od_ + a * szer_;
    std::swap_ranges(x, x + szer_, w_.data() + od_ + (b - 1) * szer_);
  }
}

void KluczeOkna::wstawNaPoczatek(KluczeOkna&& k) {
  if (k.empty()) return;
  if (empty()) {
    *this = std::move(k);
    return;
  }
  if (k.szer_ != szer_) throw std::logic_error("Klucze okna różnej długości.");
  auto kb = k.w_.begin() + static_cast<std::ptrdiff_t>(k.od_);
  w_.insert(w_.begin() + static_cast<std::ptrdiff_t>(od_), std::make_move_iterator(kb), std::make_move_iterator(k.w_.end()));
  n_ += k.n_;
  k.clear();
}

bool TabelaFizyczna::moznaDopisac() { return true; }

void TabelaFizyczna::przegladaj(const std::vector<int>& pola, const std::function<bool(int64_t, std::vector<Wartosc>&)>& f, int64_t) {
  int id = def_.indeksPola("ID");
  std::vector<Wartosc> w(pola.size());
  for (int64_t nr : rekordy()) {
    for (size_t i = 0; i < pola.size(); ++i) w[i] = pola[i] == id ? Wartosc(static_cast<long long>(nr)) : czytajPole(nr, pola[i]);
    if (!f(nr, w)) return;
  }
}

int64_t TabelaFizyczna::dopiszZablokowany(std::vector<Wartosc> w) {
  if (!moznaDopisac()) return 0;
  int64_t nr = dopisz(std::move(w));
  if (zablokujRekord(nr)) return nr;
  usun(nr);
  return 0;
}

// ---- TabelaPamieci

namespace {
std::atomic<uint64_t> ostatniStanTabeli{0};
}  // namespace

void TabelaPamieci::zmieniona() { stan_ = ++ostatniStanTabeli; }

namespace {
// At most this much of rows' storage is kept for the tables built next.
constexpr size_t kZapasBajtow = size_t{16} << 20;
// Set when the thread's store is gone: a table closed after it (at the
// program's end) keeps nothing.
thread_local bool bezZapasu = false;
}  // namespace

// The rows of work tables closed or emptied, without their values, and the
// list of rows of the largest table closed. A register's table is built
// afresh at every opening, a row of it in two small blocks of the heap, and
// its list grown row by row into fresh memory whose pages were faulted in
// anew: both cost more than copying the rows' values.
struct TabelaPamieci::Zapas {
  std::vector<Wiersz> wiersze;
  std::vector<Wiersz> lista;  // empty, its room kept
  size_t bajtow = 0;
  Zapas() = default;
  Zapas(const Zapas&) = delete;
  Zapas& operator=(const Zapas&) = delete;
  ~Zapas() { bezZapasu = true; }
  static size_t rozmiar(const Wiersz& r) { return r.pola.capacity() * sizeof(Wartosc) + r.gdzie.capacity() * sizeof(uint16_t); }
};

TabelaPamieci::Zapas* TabelaPamieci::zapas() {
  if (bezZapasu) return nullptr;
  static thread_local Zapas z;
  return &z;
}

TabelaPamieci::TabelaPamieci(DefinicjaTabeli d, int rok, bool tylkoDoOdczytu)
    : TabelaFizyczna(std::move(d), rok), ro_(tylkoDoOdczytu), id_(def_.indeksPola("ID")), stan_(++ostatniStanTabeli) {
  if (ro_) return;
  if (def_.pola.size() > 0xFFFF) throw BladWykonania("Tabela " + def_.nazwa + " ma zbyt wiele pól.");
  puste_.reserve(def_.pola.size());
  for (const auto& p : def_.pola) puste_.push_back(PustaWartosc(p));
  if (Zapas* z = zapas()) {
    z->bajtow -= z->lista.capacity() * sizeof(Wiersz);
    std::swap(z->lista, w_);
  }
}

TabelaPamieci::~TabelaPamieci() {
  oddajWiersze();
  Zapas* z = ro_ ? nullptr : zapas();
  const size_t wiecej = z && w_.capacity() > z->lista.capacity() ? (w_.capacity() - z->lista.capacity()) * sizeof(Wiersz) : 0;
  if (wiecej > 0 && z->bajtow + wiecej <= kZapasBajtow) {
    z->bajtow += wiecej;
    std::swap(z->lista, w_);
  }
}

TabelaPamieci::Wiersz TabelaPamieci::nowyWiersz(int64_t id) const {
  Wiersz r;
  if (Zapas* z = zapas(); z && !z->wiersze.empty()) {
    r = std::move(z->wiersze.back());
    z->wiersze.pop_back();
    z->bajtow -= Zapas::rozmiar(r);
  }
  r.id = id;
  return r;
}

// A query result's rows (every field of a row) are not kept.
void TabelaPamieci::oddajWiersze() {
  Zapas* z = ro_ ? nullptr : zapas();
  for (size_t i = 0; z && i < w_.size(); ++i) {
    Wiersz& r = w_[i];
    r.pola.clear();
    r.gdzie.clear();
    const size_t b = Zapas::rozmiar(r);
    if (z->bajtow + b > kZapasBajtow) break;
    r.usuniety = false;
    z->bajtow += b;
    z->wiersze.push_back(std::move(r));
  }
  w_.clear();
}

TabelaPamieci::Wiersz& TabelaPamieci::wiersz(int64_t nr) {
  if (nr < 1 || nr > static_cast<int64_t>(w_.size()) || w_[static_cast<size_t>(nr - 1)].usuniety)
    throw BladWykonania("Tabela " + def_.nazwa + " nie ma rekordu " + std::to_string(nr) + ".");
  return w_[static_cast<size_t>(nr - 1)];
}

// Empty exactly as a new record's field is: a zero of another scale is kept,
// so that the row reads back as it was written.
bool TabelaPamieci::pusta(size_t i, const Wartosc& v) const {
  switch (def_.pola[i].typ) {
    case 'N': return v.jestLiczba() && v.liczba().mantysa() == 0 && v.liczba().skala() == puste_[i].liczba().skala();
    case 'D': return v.jestData() && v.data().pusta();
    case 'L': return v.jestLogiczna() && !v.logiczna();
    default: return v.jestTekst() && v.tekst().empty();
  }
}

namespace {
// Out of line: the thread's storage is found once a row, not at every use of it.
[[gnu::noinline]] std::vector<uint16_t>& miejscaPol() {
  static thread_local std::vector<uint16_t> m;
  return m;
}
}  // namespace

TabelaPamieci::Wiersz TabelaPamieci::zwin(std::vector<Wartosc>& w, int64_t id) const {
  if (ro_) {
    Wiersz r;
    r.id = id;
    r.pola = std::move(w);
    return r;
  }
  Wiersz r = nowyWiersz(id);
  const size_t n = std::min(w.size(), def_.pola.size());
  // One pass finds the fields kept, their places gathered in storage used
  // again from row to row; the row then takes exactly its own room.
  std::vector<uint16_t>& gdzie = miejscaPol();
  gdzie.clear();
  for (size_t i = 0; i < n; ++i)
    if (!pusta(i, w[i])) gdzie.push_back(static_cast<uint16_t>(i));
  r.gdzie.assign(gdzie.begin(), gdzie.end());
  r.pola.reserve(gdzie.size());
  for (uint16_t i : gdzie) r.pola.push_back(std::move(w[i]));
  return r;
}

void TabelaPamieci::rozwin(const Wiersz& r, std::vector<Wartosc>& w) const {
  if (ro_) {
    w.resize(r.pola.size());
    for (size_t i = 0; i < r.pola.size(); ++i) w[i] = r.pola[i];
    return;
  }
  w.resize(puste_.size());
  size_t k = 0;
  for (size_t i = 0; i < puste_.size(); ++i) {
    if (k < r.gdzie.size() && r.gdzie[k] == i) w[i] = r.pola[k++];
    else w[i] = puste_[i];
  }
}

std::vector<int64_t> TabelaPamieci::rekordy(const std::vector<std::string>&, const std::string&, const std::vector<Wartosc>&, const RowneWarunku&) {
  std::vector<int64_t> r;
  r.reserve(w_.size());
  for (size_t i = 0; i < w_.size(); ++i)
    if (!w_[i].usuniety) r.push_back(static_cast<int64_t>(i + 1));
  return r;
}

std::vector<Wartosc> TabelaPamieci::czytaj(int64_t nr) {
  std::vector<Wartosc> w;
  rozwin(wiersz(nr), w);
  if (ro_) return w;
  for (size_t i = 0; i < w.size() && i < def_.pola.size(); ++i) w[i] = JakOdczytana(def_.pola[i], std::move(w[i]));
  return w;
}

std::vector<Wartosc> TabelaPamieci::czytajSurowy(int64_t nr) {
  std::vector<Wartosc> w;
  rozwin(wiersz(nr), w);
  return w;
}

Wartosc TabelaPamieci::zeSurowej(int i, Wartosc v) const {
  if (ro_) return v;
  return JakOdczytana(def_.pola[static_cast<size_t>(i)], std::move(v));
}

// A work table's record is read a field at a time as its fields are asked
// for: a pass over a year's rows reads a few fields of each, and copying
// every field of every row cost more than the pass itself.
void TabelaPamieci::czytajWstepnie(int64_t nr, std::vector<Wartosc>& w, std::vector<char>& brak) {
  if (ro_) {
    rozwin(wiersz(nr), w);
    brak.assign(w.size(), 0);
    return;
  }
  (void)wiersz(nr);  // a record that is gone fails here, as a whole read would
  w.resize(puste_.size());
  brak.assign(puste_.size(), 1);
}

bool TabelaPamieci::czytajSurowePole(int64_t nr, int i, Wartosc& w) {
  // A record deleted after it was read still answers as it was read.
  if (nr < 1 || nr > static_cast<int64_t>(w_.size())) return false;
  w = trzymane(w_[static_cast<size_t>(nr - 1)], static_cast<size_t>(i));
  return true;
}

// Field k as row r holds it: a work table's row keeps only its non-empty fields.
const Wartosc& TabelaPamieci::trzymane(const Wiersz& r, size_t k) const {
  if (ro_) return r.pola[k];
  auto it = std::lower_bound(r.gdzie.begin(), r.gdzie.end(), k);
  return it == r.gdzie.end() || *it != k ? puste_[k] : r.pola[static_cast<size_t>(it - r.gdzie.begin())];
}

// The field where the row holds it, but a text its field pads when read.
bool TabelaPamieci::poleSurowe(int64_t nr, int i, PoleSurowe& p) {
  if (nr < 1 || nr > static_cast<int64_t>(w_.size())) return false;
  const size_t k = static_cast<size_t>(i);
  const Wartosc& w = trzymane(w_[static_cast<size_t>(nr - 1)], k);
  if (!ro_) {
    const PoleTabeli& f = def_.pola[k];
    if (f.typ == 'C' && w.jestTekst() && Len(w.tekst()) < static_cast<size_t>(f.dlugosc)) return false;
  }
  return PoleZWartosci(w, p);
}

// The text as the row holds it: a short one is padded only when read.
bool TabelaPamieci::tekstSurowy(int64_t nr, int i, std::string_view& t) {
  if (nr < 1 || nr > static_cast<int64_t>(w_.size())) return false;
  const Wartosc& w = trzymane(w_[static_cast<size_t>(nr - 1)], static_cast<size_t>(i));
  t = w.jestTekst() ? std::string_view(w.tekst()) : std::string_view();
  return true;
}

// The rows are walked where they are held, not through a list of their
// numbers with each looked up again. The walk covers the rows there were
// when it began; one deleted meanwhile is passed over.
void TabelaPamieci::przegladaj(const std::vector<int>& pola, const std::function<bool(int64_t, std::vector<Wartosc>&)>& f, int64_t) {
  std::vector<Wartosc> w(pola.size());
  const size_t ile = w_.size();
  for (size_t n = 0; n < ile && n < w_.size(); ++n) {
    const Wiersz& r = w_[n];
    if (r.usuniety) continue;
    for (size_t i = 0; i < pola.size(); ++i) {
      const size_t k = static_cast<size_t>(pola[i]);
      if (pola[i] == id_) {
        w[i] = Wartosc(static_cast<long long>(n + 1));
      } else if (ro_) {
        w[i] = r.pola[k];
      } else {
        auto it = std::lower_bound(r.gdzie.begin(), r.gdzie.end(), k);
        w[i] = JakOdczytana(def_.pola[k], it == r.gdzie.end() || *it != k ? puste_[k] : r.pola[static_cast<size_t>(it - r.gdzie.begin())]);
      }
    }
    if (!f(static_cast<int64_t>(n + 1), w)) return;
  }
}

Wartosc TabelaPamieci::czytajPole(int64_t nr, int i) {
  const Wiersz& r = wiersz(nr);
  const size_t k = static_cast<size_t>(i);
  if (ro_) return r.pola[k];
  auto it = std::lower_bound(r.gdzie.begin(), r.gdzie.end(), k);
  if (it == r.gdzie.end() || *it != k) return JakOdczytana(def_.pola[k], puste_[k]);
  return JakOdczytana(def_.pola[k], r.pola[static_cast<size_t>(it - r.gdzie.begin())]);
}

void TabelaPamieci::zapisz(int64_t nr, const std::vector<Wartosc>& w, const std::vector<int>& zm) {
  if (ro_) throw BladWykonania("Wynik zapytania o tabelę " + def_.nazwa + " służy tylko do odczytu.");
  Wiersz& r = wiersz(nr);
  zmieniona();
  if (zm.size() > 2) {
    // Many fields at once (a builder filling its columns): the kept fields
    // and the changed ones are merged in one pass, not widened a field at a
    // time, and the fields left alone are moved, not copied.
    std::vector<int> k(zm.begin(), zm.end());
    std::sort(k.begin(), k.end());
    k.erase(std::unique(k.begin(), k.end()), k.end());
    Wiersz n;
    n.id = r.id;
    n.pola.reserve(r.pola.size() + k.size());
    n.gdzie.reserve(r.pola.size() + k.size());
    size_t a = 0;
    for (int c : k) {
      const size_t ck = static_cast<size_t>(c);
      for (; a < r.gdzie.size() && r.gdzie[a] < ck; ++a) {
        n.pola.push_back(std::move(r.pola[a]));
        n.gdzie.push_back(r.gdzie[a]);
      }
      if (a < r.gdzie.size() && r.gdzie[a] == ck) ++a;
      if (!pusta(ck, w[ck])) {
        n.pola.push_back(w[ck]);
        n.gdzie.push_back(static_cast<uint16_t>(ck));
      }
    }
    for (; a < r.gdzie.size(); ++a) {
      n.pola.push_back(std::move(r.pola[a]));
      n.gdzie.push_back(r.gdzie[a]);
    }
    r = std::move(n);
    return;
  }
  for (int i : zm) {
    const size_t k = static_cast<size_t>(i);
    auto it = std::lower_bound(r.gdzie.begin(), r.gdzie.end(), k);
    const size_t p = static_cast<size_t>(it - r.gdzie.begin());
    const bool jest = it != r.gdzie.end() && *it == k;
    if (pusta(k, w[k])) {
      if (jest) {
        r.gdzie.erase(it);
        r.pola.erase(r.pola.begin() + static_cast<std::ptrdiff_t>(p));
      }
    } else if (jest) {
      r.pola[p] = w[k];
    } else {
      r.gdzie.insert(it, static_cast<uint16_t>(k));
      r.pola.insert(r.pola.begin() + static_cast<std::ptrdiff_t>(p), w[k]);
    }
  }
}

int64_t TabelaPamieci::dopisz(std::vector<Wartosc> w) { return dopiszZ(w); }

int64_t TabelaPamieci::dopiszZ(std::vector<Wartosc>& w) {
  if (ro_) throw BladWykonania("Wynik zapytania o tabelę " + def_.nazwa + " służy tylko do odczytu.");
  int64_t nr = static_cast<int64_t>(w_.size()) + 1;
  if (id_ >= 0) w[static_cast<size_t>(id_)] = Wartosc(static_cast<long long>(nr));
  w_.push_back(zwin(w, nr));
  zmieniona();
  return nr;
}

int64_t TabelaPamieci::dopiszZ(std::vector<Wartosc>& w, const std::vector<int>& ustawione) {
  if (ro_ || w.size() != puste_.size()) return dopiszZ(w);
  const int64_t nr = static_cast<int64_t>(w_.size()) + 1;
  // A builder's row sets a few dozen of its table's fields: the rest are not
  // looked at, where a whole row's pass tested each one for emptiness.
  std::vector<uint16_t>& gdzie = miejscaPol();
  gdzie.clear();
  // ID first: it stands among the first fields, and the sort below then
  // does not carry it back across the whole row.
  if (id_ >= 0) {
    w[static_cast<size_t>(id_)] = Wartosc(static_cast<long long>(nr));
    gdzie.push_back(static_cast<uint16_t>(id_));
  }
  for (int i : ustawione)
    if (i >= 0 && static_cast<size_t>(i) < w.size()) gdzie.push_back(static_cast<uint16_t>(i));
  // Listed nearly in order (a copy goes field by field): an insertion sort.
  for (size_t k = 1; k < gdzie.size(); ++k)
    for (size_t l = k; l > 0 && gdzie[l - 1] > gdzie[l]; --l) std::swap(gdzie[l - 1], gdzie[l]);
  gdzie.erase(std::unique(gdzie.begin(), gdzie.end()), gdzie.end());
  gdzie.erase(std::remove_if(gdzie.begin(), gdzie.end(), [&](uint16_t i) { return pusta(i, w[i]); }), gdzie.end());
  Wiersz r = nowyWiersz(nr);
  r.gdzie.assign(gdzie.begin(), gdzie.end());
  r.pola.reserve(gdzie.size());
  for (uint16_t i : gdzie) r.pola.push_back(std::move(w[i]));
  w_.push_back(std::move(r));
  zmieniona();
  return nr;
}

void TabelaPamieci::dodajWiersz(std::vector<Wartosc> w, int64_t id) {
  w_.push_back(zwin(w, id));
  zmieniona();
}

int64_t TabelaPamieci::idWiersza(int64_t nr) const {
  return nr >= 1 && nr <= static_cast<int64_t>(w_.size()) ? w_[static_cast<size_t>(nr - 1)].id : 0;
}

void TabelaPamieci::usun(int64_t nr) {
  if (ro_) throw BladWykonania("Wynik zapytania o tabelę " + def_.nazwa + " służy tylko do odczytu.");
  wiersz(nr).usuniety = true;
  zmieniona();
}

void TabelaPamieci::zap() {
  if (ro_) throw BladWykonania("Wynik zapytania o tabelę " + def_.nazwa + " służy tylko do odczytu.");
  oddajWiersze();
  zmieniona();
}

bool TabelaPamieci::zablokujRekord(int64_t) { return true; }
bool TabelaPamieci::zablokujPlik() { return true; }

// ---- PlikBlokad

PlikBlokad::PlikBlokad(const fs::path& plik) : plik_(plik) {
  std::error_code ec;
  fs::create_directories(plik.parent_path(), ec);
  fd_ = ::open(plik.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0) throw BladWykonania("Nie można otworzyć pliku blokad " + plik.string() + ".");
}

PlikBlokad::~PlikBlokad() {
  if (fd_ >= 0) ::close(fd_);
}

// A record lock and the file lock exclude each other: each side takes its own
// byte first and then looks for the other's, so two racing attempts may both
// be refused but never both granted.
bool PlikBlokad::zablokuj(int64_t nr) {
  if (!ofd(fd_, F_WRLCK, kBazaBlokad + nr, 1)) return false;
  if (zajete(fd_, kBajtPliku, 1)) {
    ofd(fd_, F_UNLCK, kBazaBlokad + nr, 1);
    return false;
  }
  return true;
}
void PlikBlokad::odblokuj(int64_t nr) { ofd(fd_, F_UNLCK, kBazaBlokad + nr, 1); }
bool PlikBlokad::zablokujWszystko() {
  if (!ofd(fd_, F_WRLCK, kBajtPliku, 1)) return false;
  if (zajete(fd_, kBazaBlokad + 1, kZakresRekordow)) {
    ofd(fd_, F_UNLCK, kBajtPliku, 1);
    return false;
  }
  return true;
}
void PlikBlokad::odblokujWszystko() { ofd(fd_, F_UNLCK, kBajtPliku, 1); }
bool PlikBlokad::zajetyPlik() { return zajete(fd_, kBajtPliku, 1); }

// ---- network critical sections

Magazyn::~Magazyn() {
  for (auto& [n, s] : sekcje_) ::close(s.first);
}

bool Magazyn::wejdzDoSekcji(const std::string& nazwa) {
  if (auto it = sekcje_.find(nazwa); it != sekcje_.end()) {
    ++it->second.second;
    return true;
  }
  // The name becomes a file name only in hex, so no name can leave the folder.
  std::string plik;
  static const char* hex = "0123456789abcdef";
  for (unsigned char c : nazwa) {
    plik += hex[c >> 4];
    plik += hex[c & 15];
  }
  fs::path folder = katalog_ / ".sekcje";
  std::error_code ec;
  fs::create_directories(folder, ec);
  int fd = ::open((folder / (plik.substr(0, 200) + ".lck")).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  if (!ofd(fd, F_WRLCK, 0, 0)) {
    ::close(fd);
    return false;
  }
  sekcje_[nazwa] = {fd, 1};
  return true;
}

void Magazyn::opuscSekcje(const std::string& nazwa) {
  auto it = sekcje_.find(nazwa);
  if (it == sekcje_.end() || --it->second.second > 0) return;
  ::close(it->second.first);
  sekcje_.erase(it);
}

// ---- one-off changes of stored values

namespace {
struct Zmiana {
  std::string nazwa;
  std::function<void(Magazyn&)> f;
};
std::vector<Zmiana>& zmiany() {
  static std::vector<Zmiana> z;
  return z;
}
fs::path plikAktualizacji(const fs::path& k) { return k / "aktualizacje.txt"; }
}  // namespace

RejestracjaAktualizacji::RejestracjaAktualizacji(std::string nazwa, std::function<void(Magazyn&)> zmiana) {
  zmiany().push_back({std::move(nazwa), std::move(zmiana)});
}

std::set<std::string> Magazyn::wykonaneAktualizacje() {
  std::set<std::string> w;
  std::ifstream f(plikAktualizacji(katalog_));
  for (std::string l; std::getline(f, l);)
    if (!l.empty()) w.insert(l);
  return w;
}

void Magazyn::oznaczAktualizacje(const std::string& nazwa) {
  std::ofstream f(plikAktualizacji(katalog_), std::ios::app);
  f << nazwa << "\n";
  if (!f) throw BladWykonania("Nie można zapisać pliku " + plikAktualizacji(katalog_).string() + ".");
}

void WykonajAktualizacje(Magazyn& m) {
  if (m.tylkoDoOdczytu() || zmiany().empty()) return;
  auto zrobione = m.wykonaneAktualizacje();
  for (const auto& z : zmiany()) {
    if (zrobione.count(z.nazwa)) continue;
    // The change and its mark go together: a change that fails is tried again at the next opening.
    m.poczatekTransakcji();
    try {
      // Another workstation opening the company at the same time may have run it meanwhile.
      m.czekajNaAktualizacje();
      if (!m.wykonaneAktualizacje().count(z.nazwa)) {
        z.f(m);
        m.oznaczAktualizacje(z.nazwa);
      }
      m.zatwierdz();
    } catch (...) {
      m.wycofaj();
      throw;
    }
  }
}

void OznaczWszystkieAktualizacje(Magazyn& m) {
  auto zrobione = m.wykonaneAktualizacje();
  for (const auto& z : zmiany())
    if (!zrobione.count(z.nazwa)) m.oznaczAktualizacje(z.nazwa);
}

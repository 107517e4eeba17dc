#include "PlikEpp.h"

#include "../funkcje/Narzedzia.h"
#include "../pliki/Pliki.h"
#include "../runtime/PlikiBazy.h"
#include "../runtime/Adaptery.h"
#include "../runtime/Blad.h"
#include "../runtime/Kodowanie.h"
#include "../runtime/Tekst.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string_view bezOdstepow(std::string_view s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

// The line at p (without its end) and where the next line begins.
std::string_view linia(std::string_view b, size_t p, size_t* dalej) {
  size_t k = b.find_first_of("\r\n", p);
  if (k == std::string_view::npos) {
    *dalej = b.size();
    return b.substr(p);
  }
  *dalej = k + ((b[k] == '\r' && k + 1 < b.size() && b[k + 1] == '\n') ? 2 : 1);
  return b.substr(p, k - p);
}

// One row from position i; i moves past its line end. A quoted field may
// run over line ends; one left open runs to the end of the file. `uciety`:
// the file ended inside the row, before its line end. Without `pola` the row
// is only passed over: rows nobody reads are not taken apart. A row keeps at
// most PLIKEPP::kNajdluzszyWiersz bytes of its fields: the rest is passed
// over and `zaDlugi` set, so that one row costs its length and no more.
void przejdzWiersz(std::string_view b, size_t& i, bool& uciety, bool& zaDlugi, std::vector<std::string>* pola) {
  std::string pole;
  size_t zachowane = 0;
  zaDlugi = false;
  auto dodaj = [&](char c) {
    if (!pola) return;
    if (zachowane >= PLIKEPP::kNajdluzszyWiersz) {
      zaDlugi = true;
      return;
    }
    pole += c;
    ++zachowane;
  };
  auto zakonczPole = [&] {
    if (pola) pola->push_back(std::move(pole));
    pole.clear();
  };
  bool poczatek = true;
  uciety = true;
  const size_t n = b.size();
  while (i < n) {
    char c = b[i];
    if (poczatek && c == '"') {
      ++i;
      bool zamkniety = false;
      while (i < n) {
        if (b[i] == '"') {
          if (i + 1 < n && b[i + 1] == '"') {
            dodaj('"');
            i += 2;
            continue;
          }
          ++i;
          zamkniety = true;
          break;
        }
        dodaj(b[i++]);
      }
      if (!zamkniety) break;
      poczatek = false;
      continue;
    }
    if (c == ',') {
      zakonczPole();
      poczatek = true;
      ++i;
      continue;
    }
    if (c == '\r' || c == '\n') {
      i += (c == '\r' && i + 1 < n && b[i + 1] == '\n') ? 2 : 1;
      uciety = false;
      break;
    }
    dodaj(c);
    poczatek = false;
    ++i;
  }
  zakonczPole();
}

std::vector<std::string> wiersz(std::string_view b, size_t& i, bool& uciety, bool& zaDlugi) {
  std::vector<std::string> pola;
  przejdzWiersz(b, i, uciety, zaDlugi, &pola);
  return pola;
}
}  // namespace

PLIKEPP::~PLIKEPP() { zamknij(); }

void PLIKEPP::zamknij() {
  if (mapa_) munmap(mapa_, rozmiarMapy_);
  mapa_ = nullptr;
  rozmiarMapy_ = 0;
  wlasne_.clear();
  b_ = {};
  jestSekcja_ = false;
  nazwa_.clear();
  poz_ = 0;
  numerWiersza_ = -1;
  wiersz_ = {};
  koniecSekcji_ = false;
  utf8_ = -1;
  ascii_ = -1;
}

void PLIKEPP::ustawDane(std::string_view b) {
  if (b.substr(0, 3) == "\xEF\xBB\xBF") {
    b.remove_prefix(3);
    kodowanie = "UTF-8";
  }
  b_ = b;
}

bool PLIKEPP::wczytaj() {
  zamknij();
  std::string sciezka;
  try {
    sciezka = SAFEPATH(plik_.string());
  } catch (const BladWykonania&) {
    return false;
  }
  if (!OdmowaPlikuDoOdczytu(sciezka).empty()) return false;
  const int fd = ::open(sciezka.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uintmax_t>(st.st_size) > kNajwiekszyPlik) {
    ::close(fd);
    return false;
  }
  const size_t n = static_cast<size_t>(st.st_size);
  if (n > 0) {
    void* m = ::mmap(nullptr, n, PROT_READ, MAP_PRIVATE, fd, 0);
    if (m != MAP_FAILED) {
      mapa_ = m;
      rozmiarMapy_ = n;
      // Read once, front to back.
      ::madvise(m, n, MADV_SEQUENTIAL);
    }
  }
  ::close(fd);
  if (mapa_) {
    ustawDane(std::string_view(static_cast<const char*>(mapa_), rozmiarMapy_));
    return true;
  }
  // A file that cannot be mapped (a pipe, some network shares) is read whole.
  try {
    wlasne_ = WczytajPlikBinarnie(sciezka, kNajwiekszyPlik);
  } catch (const BladWykonania&) {
    return false;
  }
  ustawDane(wlasne_);
  return true;
}

void PLIKEPP::wczytajBajty(std::string_view b) {
  zamknij();
  wlasne_.assign(b);
  ustawDane(wlasne_);
}

size_t PLIKEPP::pominPuste(size_t p) const {
  while (p < b_.size()) {
    size_t dalej = 0;
    if (!bezOdstepow(linia(b_, p, &dalej)).empty()) break;
    p = dalej;
  }
  return p;
}

bool PLIKEPP::naglowekSekcji(size_t p, std::string* nazwa, size_t* dalej) const {
  if (p >= b_.size()) return false;
  size_t d = 0;
  std::string_view t = bezOdstepow(linia(b_, p, &d));
  if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
  if (nazwa) *nazwa = std::string(bezOdstepow(t.substr(1, t.size() - 2)));
  if (dalej) *dalej = d;
  return true;
}

size_t PLIKEPP::nastepnyNaglowek(size_t p) const {
  for (;;) {
    p = pominPuste(p);
    if (p >= b_.size() || naglowekSekcji(p, nullptr, nullptr)) return p;
    // Text before the first section, and rows nobody read, are passed over.
    bool uciety = false, zaDlugi = false;
    przejdzWiersz(b_, p, uciety, zaDlugi, nullptr);
  }
}

void PLIKEPP::czytajWiersz() {
  wiersz_ = {};
  size_t q = pominPuste(poz_);
  if (q >= b_.size() || naglowekSekcji(q, nullptr, nullptr)) return;
  wiersz_.pola = wiersz(b_, q, wiersz_.uciety, wiersz_.zaDlugi);
}

bool PLIKEPP::nastepnaSekcja() { return wejdzWSekcje(nastepnyNaglowek(jestSekcja_ ? poz_ : 0)); }

bool PLIKEPP::wejdzWSekcje(size_t h) {
  size_t dalej = 0;
  std::string nazwa;
  if (!naglowekSekcji(h, &nazwa, &dalej)) return false;
  jestSekcja_ = true;
  nazwa_ = std::move(nazwa);
  poz_ = dalej;
  numerWiersza_ = -1;
  koniecSekcji_ = false;
  // Until the first nastepnyWiersz the fields are the first row's.
  czytajWiersz();
  return true;
}

bool PLIKEPP::nastepnaSekcja(std::string_view nazwa) {
  std::string nastepna;
  const size_t h = nastepnyNaglowek(jestSekcja_ ? poz_ : 0);
  if (!naglowekSekcji(h, &nastepna, nullptr)) return false;
  if (!RownyBezWielkosci(nastepna, AllTrim(nazwa))) return false;
  return wejdzWSekcje(h);
}

std::string PLIKEPP::sekcja() const { return jestSekcja_ ? nazwa_ : std::string(); }

bool PLIKEPP::nastepnyWiersz() {
  if (!jestSekcja_ || koniecSekcji_) return false;
  size_t q = pominPuste(poz_);
  if (q >= b_.size() || naglowekSekcji(q, nullptr, nullptr)) {
    koniecSekcji_ = true;
    wiersz_ = {};
    return false;
  }
  wiersz_ = {};
  wiersz_.pola = wiersz(b_, q, wiersz_.uciety, wiersz_.zaDlugi);
  poz_ = q;
  ++numerWiersza_;
  return true;
}

long PLIKEPP::ilePol() const { return static_cast<long>(wiersz_.pola.size()); }

bool PLIKEPP::wierszUciety() const { return wiersz_.uciety; }

bool PLIKEPP::wierszZaDlugi() const { return wiersz_.zaDlugi; }

bool PLIKEPP::ostatniaSekcja() const { return nastepnyNaglowek(jestSekcja_ ? poz_ : 0) >= b_.size(); }

bool PLIKEPP::pustaLiniaNaKoncu() const {
  const size_t k = b_.find_last_not_of(" \t\r\n");
  const std::string_view ogon = b_.substr(k == std::string_view::npos ? 0 : k + 1);
  // The last row's own line end, then the empty line: two line ends (CR LF, LF or CR each).
  size_t konce = 0;
  for (size_t i = 0; i < ogon.size(); ++i)
    if (ogon[i] == '\n' || (ogon[i] == '\r' && (i + 1 == ogon.size() || ogon[i + 1] != '\n'))) ++konce;
  return konce >= 2;
}

bool PLIKEPP::pusty() const { return b_.find_first_not_of(" \t\r\n") == std::string_view::npos; }

bool PLIKEPP::tekstAscii() const {
  if (ascii_ < 0) {
    ascii_ = 1;
    for (unsigned char c : b_)
      if (c >= 0x80) {
        ascii_ = 0;
        break;
      }
  }
  return ascii_ == 1;
}

bool PLIKEPP::tekstUtf8() const {
  if (utf8_ < 0) utf8_ = !tekstAscii() && PoprawnyUtf8(b_) ? 1 : 0;
  return utf8_ == 1;
}

std::string PLIKEPP::odmowaBajtow(std::string_view nazwa) const {
  return OdmowaBajtowPliku(nazwa, b_, StronaKodowaONazwie(kodowanie).value_or(StronaKodowa::CP1250));
}

Wartosc PLIKEPP::Pole(long n, std::string_view typ, long dlugosc) const {
  const std::string* surowe = nullptr;
  if (n >= 1 && n <= static_cast<long>(wiersz_.pola.size())) surowe = &wiersz_.pola[static_cast<size_t>(n - 1)];
  std::string tekst;
  if (surowe) {
    if (!stronaZnana_ || kodowanie != kodowanieStrony_) {
      strona_ = StronaKodowaONazwie(kodowanie).value_or(StronaKodowa::CP1250);
      kodowanieStrony_ = kodowanie;
      stronaZnana_ = true;
    }
    tekst = TekstZPliku(*surowe, strona_);
  }
  std::string t = WielkieAscii(AllTrim(typ));
  if (t == "N") return Wartosc(Liczba::parsuj(AllTrim(tekst)).value_or(Liczba()));
  if (t == "D") {
    std::string d = AllTrim(tekst);
    if (d.size() >= 8 && ISALLDIGIT(d.substr(0, 8))) return Wartosc(Data::stod(d.substr(0, 8)));
    return Wartosc(ParsujDate(d));
  }
  if (t == "L") {
    std::string l = Upper(AllTrim(tekst));
    return Wartosc(l == "1" || l == "T" || l == "Y" || l == "TAK" || l == "TRUE" || l == ".T.");
  }
  (void)dlugosc;
  return Wartosc(tekst);
}

// ---------------------------------------------------------------- by name

namespace {
Rejestracja<PLIKEPP> rPlikEpp("PLIKEPP", "", "Rdzen", [](Definicja<PLIKEPP>& d) {
  using P = PLIKEPP;
  d.konstruktor<std::string>()
      .metoda("wczytaj", &P::wczytaj)
      // Without a name the next section whatever it is; with one, only a section of that name.
      .metoda("nastepnaSekcja", [](P& p, Argumenty a) {
        return Wartosc(arg(a, 0).jestTekst() ? p.nastepnaSekcja(arg(a, 0).tekst()) : p.nastepnaSekcja());
      })
      .metoda("sekcja", &P::sekcja)
      .metoda("nastepnyWiersz", &P::nastepnyWiersz)
      .metoda("Pole", &P::Pole)
      .pole("kodowanie", &P::kodowanie);
});
}  // namespace

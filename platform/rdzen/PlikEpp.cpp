#include "PlikEpp.h"

#include "../funkcje/Narzedzia.h"
#include "../pliki/Pliki.h"
#include "../runtime/Adaptery.h"
#include "../runtime/Blad.h"
#include "../runtime/Kodowanie.h"
#include "../runtime/Tekst.h"

namespace {
std::string_view bezOdstepow(std::string_view s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

// One row from position i; i moves past its line end. A quoted field may
// run over line ends; one left open runs to the end of the file.
std::vector<std::string> wiersz(std::string_view b, size_t& i) {
  std::vector<std::string> pola;
  std::string pole;
  bool poczatek = true;
  const size_t n = b.size();
  while (i < n) {
    char c = b[i];
    if (poczatek && c == '"') {
      ++i;
      while (i < n) {
        if (b[i] == '"') {
          if (i + 1 < n && b[i + 1] == '"') {
            pole += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        pole += b[i++];
      }
      poczatek = false;
      continue;
    }
    if (c == ',') {
      pola.push_back(std::move(pole));
      pole.clear();
      poczatek = true;
      ++i;
      continue;
    }
    if (c == '\r' || c == '\n') {
      i += (c == '\r' && i + 1 < n && b[i + 1] == '\n') ? 2 : 1;
      break;
    }
    pole += c;
    poczatek = false;
    ++i;
  }
  pola.push_back(std::move(pole));
  return pola;
}
}  // namespace

bool PLIKEPP::wczytaj() {
  std::string bajty;
  try {
    bajty = WczytajPlikBinarnie(SAFEPATH(plik_.string()), kNajwiekszyPlik);
  } catch (const BladWykonania&) {
    sekcje_.clear();
    sekcja_ = wiersz_ = -1;
    return false;
  }
  wczytajBajty(bajty);
  return true;
}

void PLIKEPP::wczytajBajty(std::string_view b) {
  sekcje_.clear();
  sekcja_ = wiersz_ = -1;
  if (b.substr(0, 3) == "\xEF\xBB\xBF") {
    b.remove_prefix(3);
    kodowanie = "UTF-8";
  }
  size_t i = 0;
  while (i < b.size()) {
    size_t k = b.find_first_of("\r\n", i);
    std::string_view linia = b.substr(i, k == std::string_view::npos ? std::string_view::npos : k - i);
    std::string_view t = bezOdstepow(linia);
    if (t.empty() || (t.size() >= 2 && t.front() == '[' && t.back() == ']')) {
      if (!t.empty()) sekcje_.push_back({std::string(bezOdstepow(t.substr(1, t.size() - 2))), {}});
      i = k == std::string_view::npos ? b.size() : k + ((b[k] == '\r' && k + 1 < b.size() && b[k + 1] == '\n') ? 2 : 1);
      continue;
    }
    auto w = wiersz(b, i);
    // Text before the first section belongs to none and is passed over.
    if (!sekcje_.empty()) sekcje_.back().wiersze.push_back(std::move(w));
  }
}

bool PLIKEPP::nastepnaSekcja() {
  if (sekcja_ + 1 >= static_cast<long>(sekcje_.size())) return false;
  ++sekcja_;
  wiersz_ = -1;
  return true;
}

bool PLIKEPP::nastepnaSekcja(std::string_view nazwa) {
  if (sekcja_ + 1 >= static_cast<long>(sekcje_.size())) return false;
  if (!RownyBezWielkosci(sekcje_[static_cast<size_t>(sekcja_ + 1)].nazwa, AllTrim(nazwa))) return false;
  return nastepnaSekcja();
}

std::string PLIKEPP::sekcja() const { return sekcja_ < 0 ? std::string() : sekcje_[static_cast<size_t>(sekcja_)].nazwa; }

bool PLIKEPP::nastepnyWiersz() {
  if (sekcja_ < 0) return false;
  const auto& w = sekcje_[static_cast<size_t>(sekcja_)].wiersze;
  if (wiersz_ + 1 >= static_cast<long>(w.size())) {
    wiersz_ = static_cast<long>(w.size());
    return false;
  }
  ++wiersz_;
  return true;
}

Wartosc PLIKEPP::Pole(long n, std::string_view typ, long dlugosc) const {
  const std::string* surowe = nullptr;
  if (sekcja_ >= 0 && n >= 1) {
    const auto& w = sekcje_[static_cast<size_t>(sekcja_)].wiersze;
    long r = wiersz_ < 0 ? 0 : wiersz_;
    if (r < static_cast<long>(w.size()) && n <= static_cast<long>(w[static_cast<size_t>(r)].size()))
      surowe = &w[static_cast<size_t>(r)][static_cast<size_t>(n - 1)];
  }
  std::string tekst;
  if (surowe) tekst = TekstZPliku(*surowe, StronaKodowaONazwie(kodowanie).value_or(StronaKodowa::CP1250));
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
  if (t == "C" && dlugosc > 0) return Wartosc(Left(tekst, dlugosc));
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

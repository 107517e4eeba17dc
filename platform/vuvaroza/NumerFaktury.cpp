#include "NumerFaktury.h"

#include <cctype>
#include <vector>

namespace {

enum class Czesc { Numer, Miesiac, Rok };

// The parts a format names, in its order; unknown words are passed over.
std::vector<Czesc> czesci(std::string_view format) {
  std::vector<Czesc> c;
  std::string slowo;
  auto koniec = [&] {
    if (slowo == "NR") c.push_back(Czesc::Numer);
    if (slowo == "MM") c.push_back(Czesc::Miesiac);
    if (slowo == "RRRR" || slowo == "RR") c.push_back(Czesc::Rok);
    slowo.clear();
  };
  for (char z : format) {
    if (std::isalpha(static_cast<unsigned char>(z)))
      slowo += static_cast<char>(std::toupper(static_cast<unsigned char>(z)));
    else
      koniec();
  }
  koniec();
  return c;
}

struct Grupa {
  size_t od, dl;
};

std::vector<Grupa> grupyCyfr(std::string_view t) {
  std::vector<Grupa> g;
  for (size_t i = 0; i < t.size();) {
    if (!std::isdigit(static_cast<unsigned char>(t[i]))) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j]))) ++j;
    g.push_back({i, j - i});
    i = j;
  }
  return g;
}

// The digit group of the number that holds a part; the last groups of the
// number are the format's parts.
const Grupa* grupa(std::string_view numer, std::string_view format, Czesc czesc, std::vector<Grupa>& g) {
  g = grupyCyfr(numer);
  const auto c = czesci(format);
  if (g.size() < c.size()) return nullptr;
  const size_t start = g.size() - c.size();
  for (size_t i = 0; i < c.size(); ++i)
    if (c[i] == czesc) return &g[start + i];
  return nullptr;
}

std::string czesc(std::string_view numer, std::string_view format, Czesc c) {
  std::vector<Grupa> g;
  const Grupa* gr = grupa(numer, format, c, g);
  return gr ? std::string(numer.substr(gr->od, gr->dl)) : std::string();
}

std::string doSzerokosci(std::string_view cyfry, size_t n) {
  size_t i = 0;
  while (i + 1 < cyfry.size() && cyfry[i] == '0') ++i;  // a number wider than n keeps all its digits
  std::string t(cyfry.substr(i));
  return t.size() >= n ? t : std::string(n - t.size(), '0') + t;
}

}  // namespace

std::string NumerFaktury::format(int) { return "NR/MM/RRRR"; }

std::string NumerFaktury::numer(std::string_view n, std::string_view f) { return czesc(n, f, Czesc::Numer); }
std::string NumerFaktury::miesiac(std::string_view n, std::string_view f) { return czesc(n, f, Czesc::Miesiac); }
std::string NumerFaktury::rok(std::string_view n, std::string_view f) { return czesc(n, f, Czesc::Rok); }

std::string NumerFaktury::trzeciCzlon(std::string_view n, std::string_view f) {
  const auto c = czesci(f);
  const auto g = grupyCyfr(n);
  const auto bezSeparatorow = [](std::string_view t) {
    const size_t a = t.find_first_not_of(" \t/-.");
    return a == std::string_view::npos ? std::string() : std::string(t.substr(a, t.find_last_not_of(" \t/-.") - a + 1));
  };
  if (c.empty() || g.size() < c.size()) return bezSeparatorow(n);
  // What stands before the first part and after the last.
  return bezSeparatorow(n.substr(0, g[g.size() - c.size()].od)) + bezSeparatorow(n.substr(g.back().od + g.back().dl));
}

std::string NumerFaktury::indeks(std::string_view cRok, std::string_view cMiesiac, std::string_view cNumer) {
  std::string r = doSzerokosci(cRok, 4);
  if (cRok.size() == 2) r = "20" + std::string(cRok);
  return r + doSzerokosci(cMiesiac, 2) + doSzerokosci(cNumer, 10);
}

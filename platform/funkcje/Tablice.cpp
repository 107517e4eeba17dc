#include "Tablice.h"

#include "../runtime/Tekst.h"
#include "../runtime/ZapisKwot.h"

Wartosc ASPLIT(std::string_view tekst, std::string_view separator) {
  Tablica t;
  for (auto& c : Podziel(tekst, separator)) t.emplace_back(std::move(c));
  return Wartosc(std::move(t));
}

void AFILL(Tablica& t, const Wartosc& w) {
  for (auto& e : t) e = w;
}

bool ACONTAINS(const Tablica& t, const Wartosc& w) { return ASCAN(t, w) != 0; }

size_t ASCAN(const Tablica& t, const Wartosc& w) {
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i] == w) return i + 1;
  return 0;
}

std::string AJOIN(const Tablica& t, std::string_view separator) {
  std::string w;
  for (size_t i = 0; i < t.size(); ++i) {
    if (i) w += separator;
    w += t[i].jestTekst() ? t[i].tekst() : StrTrim(t[i]);
  }
  return w;
}

Wartosc ALAST(const Tablica& t) { return t.empty() ? Wartosc() : t.back(); }

void AERASE(Tablica& t, size_t pozycja) {
  if (pozycja >= 1 && pozycja <= t.size()) t.erase(t.begin() + static_cast<long>(pozycja - 1));
}

bool ACOMPARE(const Tablica& a, const Tablica& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].jestTablica() && b[i].jestTablica()) {
      if (!ACOMPARE(a[i].tablica(), b[i].tablica())) return false;
    } else if (!(a[i] == b[i])) {
      return false;
    }
  }
  return true;
}

Wartosc Nvl(const Wartosc& w, const Wartosc& dom) { return w.pusta() ? dom : w; }

bool ISEQUAL(const Wartosc& a, const Wartosc& b) {
  if (a.jestTablica() && b.jestTablica()) return ACOMPARE(a.tablica(), b.tablica());
  return a == b;
}

bool AEMPTYCOLUMN(const Tablica& wiersze, size_t element) {
  for (const Wartosc& w : wiersze) {
    if (!w.jestTablica()) continue;
    const Tablica& t = w.tablica();
    if (element >= 1 && element <= t.size() && !t[element - 1].pusta()) return false;
  }
  return true;
}

std::string ZLOTY(const Liczba& kwota) { return ZapisKwot::kwotaCzytelna(kwota) + " zł"; }

#include "Liczba.h"

#include <cstdlib>
#include <limits>

#include "Blad.h"

namespace {
using i128 = __int128;

i128 potega10(int n) {
  i128 w = 1;
  for (int i = 0; i < n; ++i) w *= 10;
  return w;
}

bool miesciSie(i128 v) {
  return v >= std::numeric_limits<int64_t>::min() && v <= std::numeric_limits<int64_t>::max();
}

// Divides with half-away-from-zero rounding.
i128 dzielZaokr(i128 licznik, i128 mianownik) {
  i128 q = licznik / mianownik;
  i128 r = licznik % mianownik;
  if (r != 0) {
    i128 ar = r < 0 ? -r : r;
    i128 am = mianownik < 0 ? -mianownik : mianownik;
    if (2 * ar >= am) q += ((licznik < 0) != (mianownik < 0)) ? -1 : 1;
  }
  return q;
}

[[noreturn]] void przepelnienie() { throw BladWykonania("Przekroczono zakres liczby."); }
}  // namespace

Liczba Liczba::zMantysy(int64_t mantysa, int skala) {
  if (skala < 0) {
    i128 m = i128(mantysa) * potega10(-skala);
    return zInt128(m, 0);
  }
  if (skala > MaxSkala) return zInt128(dzielZaokr(mantysa, potega10(skala - MaxSkala)), MaxSkala);
  Liczba l;
  l.m_ = mantysa;
  l.s_ = static_cast<int8_t>(skala);
  return l;
}

// Narrows the scale until the mantissa fits; a whole number that does not fit
// is an overflow.
Liczba Liczba::zInt128(i128 m, int skala) {
  while (skala > MaxSkala) {
    m = dzielZaokr(m, 10);
    --skala;
  }
  while (!miesciSie(m)) {
    if (skala == 0) przepelnienie();
    m = dzielZaokr(m, 10);
    --skala;
  }
  Liczba l;
  l.m_ = static_cast<int64_t>(m);
  l.s_ = static_cast<int8_t>(skala);
  return l;
}

std::optional<Liczba> Liczba::parsuj(std::string_view t) {
  size_t i = 0, n = t.size();
  while (i < n && (t[i] == ' ' || t[i] == '\t')) ++i;
  while (n > i && (t[n - 1] == ' ' || t[n - 1] == '\t')) --n;
  if (i == n) return std::nullopt;
  bool minus = false;
  if (t[i] == '+' || t[i] == '-') {
    minus = t[i] == '-';
    ++i;
  }
  i128 m = 0;
  int skala = 0;
  bool cyfry = false, przecinek = false;
  for (; i < n; ++i) {
    char c = t[i];
    if (c >= '0' && c <= '9') {
      cyfry = true;
      if (przecinek) {
        if (skala >= MaxSkala) continue;  // extra places beyond what we keep are dropped
        ++skala;
      }
      m = m * 10 + (c - '0');
      if (m > (i128(1) << 100)) return std::nullopt;
    } else if ((c == '.' || c == ',') && !przecinek) {
      przecinek = true;
    } else {
      return std::nullopt;
    }
  }
  if (!cyfry) return std::nullopt;
  if (minus) m = -m;
  if (!miesciSie(m) && skala == 0) return std::nullopt;
  return zInt128(m, skala);
}

Liczba Liczba::z(std::string_view tekst) {
  auto l = parsuj(tekst);
  if (!l) throw BladWykonania("Nieprawidłowa liczba: \"" + std::string(tekst) + "\".");
  return *l;
}

Liczba Liczba::operator-() const {
  if (m_ == std::numeric_limits<int64_t>::min()) return zInt128(-i128(m_), s_);
  Liczba l = *this;
  l.m_ = -m_;
  return l;
}

namespace {
// Places a sum or a difference always keeps: the most a stored amount, rate
// or coefficient has. One that cannot keep them exactly is refused, not
// narrowed (92233720368547758.07 + 0.01 would read 92233720368547758.1);
// places beyond come only from division and multiplication, which round
// them, and a sum may round them too.
constexpr int kMiejscaDokladne = 10;

Liczba suma(const Liczba& a, const Liczba& b, bool odejmij) {
  int s = std::max(a.skala(), b.skala());
  i128 mb = i128(b.mantysa()) * potega10(s - b.skala());
  i128 m = i128(a.mantysa()) * potega10(s - a.skala()) + (odejmij ? -mb : mb);
  while (!miesciSie(m) && s > kMiejscaDokladne) {
    m = dzielZaokr(m, 10);
    --s;
  }
  // Within the kept places only zeros may go.
  while (!miesciSie(m)) {
    if (s == 0 || m % 10 != 0)
      throw BladWykonania("Wynik działania " + a.tekst() + (odejmij ? " - " : " + ") + b.tekst() +
                          " nie mieści się w zakresie liczby dokładnej.");
    m /= 10;
    --s;
  }
  return Liczba::zMantysy(static_cast<int64_t>(m), s);
}
}  // namespace

Liczba operator+(const Liczba& a, const Liczba& b) { return suma(a, b, false); }

Liczba operator-(const Liczba& a, const Liczba& b) { return suma(a, b, true); }

Liczba operator*(const Liczba& a, const Liczba& b) {
  return Liczba::zInt128(__int128(a.m_) * __int128(b.m_), a.s_ + b.s_);
}

Liczba Liczba::podziel(const Liczba& b, int skala) const {
  if (b.m_ == 0) throw BladWykonania("Dzielenie przez zero.");
  if (skala < 0) skala = 0;
  if (skala > MaxSkala) skala = MaxSkala;
  // result = (a.m / 10^a.s) / (b.m / 10^b.s) * 10^skala
  int wykl = skala - s_ + b.s_;
  i128 licznik = m_, mianownik = b.m_;
  if (wykl >= 0) {
    // Narrow the target scale if the numerator would overflow 128 bits.
    while (wykl > 0 && (licznik > (i128(1) << 120) / potega10(wykl) || -licznik > (i128(1) << 120) / potega10(wykl))) {
      --wykl;
      --skala;
    }
    licznik *= potega10(wykl);
  } else {
    mianownik *= potega10(-wykl);
  }
  return zInt128(dzielZaokr(licznik, mianownik), skala);
}

Liczba operator/(const Liczba& a, const Liczba& b) {
  return a.podziel(b, Liczba::SkalaDzielenia).znormalizowana();
}

Liczba operator%(const Liczba& a, const Liczba& b) {
  if (b.m_ == 0) throw BladWykonania("Dzielenie przez zero.");
  int s = std::max<int>(a.s_, b.s_);
  __int128 ma = __int128(a.m_) * potega10(s - a.s_);
  __int128 mb = __int128(b.m_) * potega10(s - b.s_);
  return Liczba::zInt128(ma % mb, s);
}

int Liczba::porownaj(const Liczba& a, const Liczba& b) {
  int s = std::max<int>(a.s_, b.s_);
  __int128 ma = __int128(a.m_) * potega10(s - a.s_);
  __int128 mb = __int128(b.m_) * potega10(s - b.s_);
  return ma < mb ? -1 : (ma > mb ? 1 : 0);
}

// Rounding to N >= 0 places always gives exactly N places, so that 230000
// rounded to the grosz reads 230000.00.
Liczba Liczba::zaokraglij(int miejsca) const {
  if (miejsca >= s_) return miejsca >= 0 ? zeSkala(miejsca) : *this;
  int d = s_ - miejsca;
  i128 q = dzielZaokr(m_, potega10(d));
  if (miejsca < 0) return zInt128(q * potega10(-miejsca), 0);
  return zInt128(q, miejsca);
}

Liczba Liczba::zaokraglijWGore(int miejsca) const {
  if (miejsca >= s_) return miejsca >= 0 ? zeSkala(miejsca) : *this;
  i128 p = potega10(s_ - miejsca);
  i128 q = m_ / p;
  if (m_ % p != 0 && m_ > 0) ++q;
  if (miejsca < 0) return zInt128(q * potega10(-miejsca), 0);
  return zInt128(q, miejsca);
}

Liczba Liczba::obetnij(int miejsca) const {
  if (miejsca >= s_) return miejsca >= 0 ? zeSkala(miejsca) : *this;
  i128 q = i128(m_) / potega10(s_ - miejsca);
  if (miejsca < 0) return zInt128(q * potega10(-miejsca), 0);
  return zInt128(q, miejsca);
}

Liczba Liczba::zeSkala(int skala) const {
  if (skala < s_) {
    i128 q = dzielZaokr(m_, potega10(s_ - skala));
    return zInt128(q, skala);
  }
  return zInt128(i128(m_) * potega10(skala - s_), skala);
}

Liczba Liczba::znormalizowana() const {
  Liczba l = *this;
  while (l.s_ > 0 && l.m_ % 10 == 0) {
    l.m_ /= 10;
    --l.s_;
  }
  return l;
}

int64_t Liczba::calkowita() const { return static_cast<int64_t>(i128(m_) / potega10(s_)); }

bool Liczba::calkowitaWartosc() const { return i128(m_) % potega10(s_) == 0; }

std::string Liczba::tekst() const {
  i128 m = m_;
  bool minus = m < 0;
  if (minus) m = -m;
  std::string cyfry;
  do {
    cyfry.insert(cyfry.begin(), char('0' + int(m % 10)));
    m /= 10;
  } while (m != 0);
  while (static_cast<int>(cyfry.size()) <= s_) cyfry.insert(cyfry.begin(), '0');
  if (s_ > 0) cyfry.insert(cyfry.end() - s_, '.');
  return minus ? "-" + cyfry : cyfry;
}

std::string Liczba::format(int miejsca, bool separatorTysiecy, char przecinek) const {
  Liczba r = zeSkala(miejsca < 0 ? 0 : miejsca);
  std::string t = r.tekst();
  bool minus = !t.empty() && t[0] == '-';
  if (minus) t.erase(0, 1);
  std::string cal = t, ulam;
  if (auto p = t.find('.'); p != std::string::npos) {
    cal = t.substr(0, p);
    ulam = t.substr(p + 1);
  }
  if (separatorTysiecy) {
    std::string g;
    for (size_t i = 0; i < cal.size(); ++i) {
      if (i > 0 && (cal.size() - i) % 3 == 0) g += ' ';
      g += cal[i];
    }
    cal = std::move(g);
  }
  std::string w = (minus && !r.zero()) ? "-" + cal : cal;
  if (!ulam.empty()) w += przecinek + ulam;
  return w;
}

Liczba Zaokraglij(const Liczba& x, int miejsca) { return x.zaokraglij(miejsca); }
Liczba ZAOKRAGLIJWGORE(const Liczba& x, int miejsca) { return x.zaokraglijWGore(miejsca); }
Liczba ObetnijDoZlotych(const Liczba& x) { return x.obetnij(0); }

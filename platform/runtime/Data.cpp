#include "Data.h"

#include <algorithm>
#include <cstdio>

#include "Blad.h"

namespace {
// Howard Hinnant's civil-date algorithms (public domain), days from 1970-01-01.
int64_t dniZCywilnej(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void cywilnaZDni(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

// Offset so that 0 means "empty" and every real date from year 1 is positive.
constexpr int64_t kPrzesuniecie = 800000;

bool cyfry(std::string_view t) {
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return !t.empty();
}

int liczba(std::string_view t) {
  int v = 0;
  for (char c : t) v = v * 10 + (c - '0');
  return v;
}
}  // namespace

bool Data::przestepny(int r) { return (r % 4 == 0 && r % 100 != 0) || r % 400 == 0; }

int Data::dniWMiesiacu(int r, int m) {
  static const int dni[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12) return 0;
  return m == 2 && przestepny(r) ? 29 : dni[m - 1];
}

std::optional<Data> Data::utworz(int r, int m, int d) {
  if (r < 1 || r > 9999 || m < 1 || m > 12 || d < 1 || d > dniWMiesiacu(r, m)) return std::nullopt;
  Data w;
  w.dni_ = static_cast<int32_t>(dniZCywilnej(r, static_cast<unsigned>(m), static_cast<unsigned>(d)) + kPrzesuniecie);
  return w;
}

Data::Data(int r, int m, int d) {
  auto w = utworz(r, m, d);
  if (!w) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "Nieprawidłowa data: %02d.%02d.%04d.", d, m, r);
    throw BladWykonania(buf);
  }
  dni_ = w->dni_;
}

void Data::rozloz(int& r, int& m, int& d) const {
  if (pusta()) {
    r = m = d = 0;
    return;
  }
  cywilnaZDni(dni_ - kPrzesuniecie, r, m, d);
}

int Data::rok() const {
  int r, m, d;
  rozloz(r, m, d);
  return r;
}
int Data::miesiac() const {
  int r, m, d;
  rozloz(r, m, d);
  return m;
}
int Data::dzien() const {
  int r, m, d;
  rozloz(r, m, d);
  return d;
}

int Data::dzienTygodniaIso() const {
  if (pusta()) return 0;
  int64_t z = dni_ - kPrzesuniecie;  // 1970-01-01 was a Thursday
  int64_t w = ((z % 7) + 7 + 3) % 7;  // 0 = Monday
  return static_cast<int>(w) + 1;
}

Data Data::operator+(int n) const {
  if (pusta()) return *this;
  Data w;
  w.dni_ = dni_ + n;
  return w;
}

int operator-(const Data& a, const Data& b) { return a.dni_ - b.dni_; }

Data Data::dodajMiesiace(int n) const {
  if (pusta()) return *this;
  int k = rok() * 12 + (miesiac() - 1) + n;
  int r = k / 12, m = k % 12 + 1;
  int d = std::min(dzien(), dniWMiesiacu(r, m));
  return Data(r, m, d);
}

std::string Data::dtos() const {
  if (pusta()) return "        ";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", rok(), miesiac(), dzien());
  return buf;
}

Data Data::stod(std::string_view t) {
  if (t.size() != 8 || !cyfry(t)) return Data();
  return utworz(liczba(t.substr(0, 4)), liczba(t.substr(4, 2)), liczba(t.substr(6, 2))).value_or(Data());
}

std::string Data::dtoc() const {
  if (pusta()) return "  .  .    ";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", dzien(), miesiac(), rok());
  return buf;
}

Data Data::ctod(std::string_view t) {
  if (t.size() != 10 || t[2] != '.' || t[5] != '.') return Data();
  auto d = t.substr(0, 2), m = t.substr(3, 2), r = t.substr(6, 4);
  if (!cyfry(d) || !cyfry(m) || !cyfry(r)) return Data();
  return utworz(liczba(r), liczba(m), liczba(d)).value_or(Data());
}

std::string Data::iso() const {
  if (pusta()) return "";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", rok(), miesiac(), dzien());
  return buf;
}

Data Data::zIso(std::string_view t) {
  if (t.size() < 10 || t[4] != '-' || t[7] != '-') return Data();
  auto r = t.substr(0, 4), m = t.substr(5, 2), d = t.substr(8, 2);
  if (!cyfry(d) || !cyfry(m) || !cyfry(r)) return Data();
  return utworz(liczba(r), liczba(m), liczba(d)).value_or(Data());
}

Data Data::pierwszyDzienMiesiaca(int r, int m) { return Data(r, m, 1); }
Data Data::ostatniDzienMiesiaca(int r, int m) { return Data(r, m, dniWMiesiacu(r, m)); }

Data PIERWSZYDZIENMIESIACA(int r, int m) { return Data::pierwszyDzienMiesiaca(r, m); }
Data OSTATNIDZIENMIESIACA(int r, int m) { return Data::ostatniDzienMiesiaca(r, m); }
Data PIERWSZYDZIENROKU(int r) { return Data(r, 1, 1); }
Data OSTATNIDZIENROKU(int r) { return Data(r, 12, 31); }
int KwartalMiesiaca(int m) { return m < 1 || m > 12 ? 0 : (m + 2) / 3; }
Data PIERWSZYDZIENKWARTALU(int r, int m) {
  int q = KwartalMiesiaca(m);
  return q == 0 ? Data() : Data(r, 3 * q - 2, 1);
}
Data OSTATNIDZIENKWARTALU(int r, int m) {
  int q = KwartalMiesiaca(m);
  return q == 0 ? Data() : Data::ostatniDzienMiesiaca(r, 3 * q);
}
Data GOTOWADATA(int r, int m, int d) {
  if (r <= 0 || m < 1 || m > 12 || d < 1) return Data();
  return Data(r, m, std::min(d, Data::dniWMiesiacu(r, m)));
}

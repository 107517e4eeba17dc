/*
 * Text functions over UTF-8 strings, in which lengths, positions and widths count characters while
 * the strings themselves are cut by bytes. The lead byte of each character gives its length, and
 * the cutting, padding and searching functions convert between characters and bytes through that.
 * Changing case goes through a table of letter pairs, whereas the ASCII functions leave bytes
 * outside a to z alone. Str and Val turn numbers into text and back.
 */
#include "Tekst.h"

#include <algorithm>

#include "Wartosc.h"

namespace {
struct ParaLiter {
  const char* male;
  const char* wielkie;
};
// Polish letters plus the few others that appear in partner names.
const ParaLiter kPary[] = {{"ą", "Ą"}, {"ć", "Ć"}, {"ę", "Ę"}, {"ł", "Ł"}, {"ń", "Ń"}, {"ó", "Ó"},
                           {"ś", "Ś"}, {"ź", "Ź"}, {"ż", "Ż"}, {"ä", "Ä"}, {"ö", "Ö"}, {"ü", "Ü"},
                           {"é", "É"}, {"č", "Č"}, {"š", "Š"}, {"ž", "Ž"}, {"ř", "Ř"}, {"ě", "Ě"}};

// Length in bytes by the lead byte: 0xC4 >> 5 is 6, so 2. A stray continuation byte counts as 1,
// so the loops that step by this result always move forward.
size_t dlugoscZnaku(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c >> 5) == 0x6) return 2;
  if ((c >> 4) == 0xE) return 3;
  if ((c >> 3) == 0x1E) return 4;
  return 1;
}

// Byte offset of character index i (0-based); s.size() when past the end.
size_t offsetZnaku(std::string_view s, size_t i) {
  size_t p = 0;
  while (i > 0 && p < s.size()) {
    p += dlugoscZnaku(static_cast<unsigned char>(s[p]));
    --i;
  }
  // A character cut off at the end of the text can push p past it, and substr would throw on such
  // an offset.
  return std::min(p, s.size());
}

bool bialy(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A multi-byte letter missing from the table is copied unchanged.
std::string zmienWielkosc(std::string_view s, bool naWielkie) {
  std::string w;
  w.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = dlugoscZnaku(c);
    if (n == 1) {
      w += naWielkie ? static_cast<char>(std::toupper(c)) : static_cast<char>(std::tolower(c));
    } else {
      std::string_view z = s.substr(i, n);
      bool znaleziony = false;
      for (const auto& p : kPary) {
        if (z == (naWielkie ? p.male : p.wielkie)) {
          w += naWielkie ? p.wielkie : p.male;
          znaleziony = true;
          break;
        }
      }
      if (!znaleziony) w += z;
    }
    i += n;
  }
  return w;
}
}  // namespace

std::string WielkieAscii(std::string_view s) {
  std::string w(s);
  for (char& c : w)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return w;
}

// Folds only ASCII letters, so "ą" and "Ą" differ here.
bool RownyBezWielkosci(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

std::string LTrim(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && bialy(s[i])) ++i;
  return std::string(s.substr(i));
}

std::string RTrim(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && bialy(s[n - 1])) --n;
  return std::string(s.substr(0, n));
}

std::string AllTrim(std::string_view s) { return LTrim(RTrim(s)); }
std::string Upper(std::string_view s) { return zmienWielkosc(s, true); }
std::string Lower(std::string_view s) { return zmienWielkosc(s, false); }

size_t Len(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); i += dlugoscZnaku(static_cast<unsigned char>(s[i]))) ++n;
  return n;
}

std::string Left(std::string_view s, long n) {
  if (n <= 0) return {};
  return std::string(s.substr(0, offsetZnaku(s, static_cast<size_t>(n))));
}

std::string Right(std::string_view s, long n) {
  if (n <= 0) return {};
  size_t len = Len(s);
  if (static_cast<size_t>(n) >= len) return std::string(s);
  return std::string(s.substr(offsetZnaku(s, len - static_cast<size_t>(n))));
}

// start is 1-based, and a negative one counts from the end: -2 in "abcdef" becomes 6 - 2 + 1 = 5
// and gives "ef". Zero, or a start before the text, means the first character; a negative ile
// takes the rest.
std::string SubStr(std::string_view s, long start, long ile) {
  long len = static_cast<long>(Len(s));
  if (start < 0) start = len + start + 1;
  if (start <= 0) start = 1;
  if (start > len) return {};
  size_t od = offsetZnaku(s, static_cast<size_t>(start - 1));
  if (ile < 0) return std::string(s.substr(od));
  size_t dokad = od + offsetZnaku(s.substr(od), static_cast<size_t>(ile));
  return std::string(s.substr(od, dokad - od));
}

std::string StrTran(std::string_view s, std::string_view szukaj, std::string_view zamien) {
  // An empty pattern is found at every position without moving p, so the loop would never end.
  if (szukaj.empty()) return std::string(s);
  std::string w;
  size_t p = 0;
  for (;;) {
    size_t q = s.find(szukaj, p);
    if (q == std::string_view::npos) break;
    w.append(s.substr(p, q - p));
    w.append(zamien);
    // The search resumes after the match, so inserted text is not searched again: "aa" to "b" in
    // "aaa" gives "ba".
    p = q + szukaj.size();
  }
  w.append(s.substr(p));
  return w;
}

// The 1-based character position, 0 when not found: "k" in "łąka" lies at byte 4, after 2
// characters, so 3.
size_t At(std::string_view szukaj, std::string_view w) {
  if (szukaj.empty()) return 0;
  size_t q = w.find(szukaj);
  return q == std::string_view::npos ? 0 : Len(w.substr(0, q)) + 1;
}

// A longer text is cut to its first n characters, while PadL keeps the last n.
std::string PadR(std::string_view s, size_t n, char znak) {
  size_t len = Len(s);
  if (len >= n) return Left(s, static_cast<long>(n));
  return std::string(s) + std::string(n - len, znak);
}

std::string PadL(std::string_view s, size_t n, char znak) {
  size_t len = Len(s);
  if (len >= n) return Right(s, static_cast<long>(n));
  return std::string(n - len, znak) + std::string(s);
}

std::string Replicate(std::string_view s, size_t n) {
  std::string w;
  for (size_t i = 0; i < n; ++i) w += s;
  return w;
}

std::string Space(size_t n) { return std::string(n, ' '); }

std::string Str(const Liczba& x, int szerokosc, int miejsca) {
  std::string t = x.zeSkala(std::max(miejsca, 0)).tekst();
  // Checked before padding, since PadL would silently drop leading digits: 7 characters in a width
  // of 6 give "******". A negative width ends here too, with an empty text.
  if (static_cast<int>(t.size()) > szerokosc) return std::string(static_cast<size_t>(std::max(szerokosc, 0)), '*');
  return PadL(t, static_cast<size_t>(szerokosc));
}

// Reads the number at the front and ignores what follows: "12.5 abc" passes on "12.5", "1.2.3"
// only "1.2". What parsuj rejects gives a default Liczba.
Liczba Val(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && bialy(s[i])) ++i;
  size_t j = i;
  if (j < s.size() && (s[j] == '-' || s[j] == '+')) ++j;
  bool kropka = false;
  while (j < s.size() && ((s[j] >= '0' && s[j] <= '9') || (s[j] == '.' && !kropka))) {
    if (s[j] == '.') kropka = true;
    ++j;
  }
  return Liczba::parsuj(s.substr(i, j - i)).value_or(Liczba());
}

std::string StrTrim(const Wartosc& w) {
  if (w.jestLiczba()) return w.liczba().tekst();
  if (w.jestTekst()) return AllTrim(w.tekst());
  if (w.jestData()) return w.data().dtoc();
  if (w.nil()) return "";
  return w.opis();
}

bool ZaczynaSieOd(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Empty parts are kept, so "a;;b" gives three and an empty text gives one empty part; the result
// is never empty.
std::vector<std::string> Podziel(std::string_view s, std::string_view sep) {
  std::vector<std::string> w;
  if (sep.empty()) {
    w.emplace_back(s);
    return w;
  }
  size_t p = 0;
  for (;;) {
    size_t q = s.find(sep, p);
    if (q == std::string_view::npos) {
      w.emplace_back(s.substr(p));
      return w;
    }
    w.emplace_back(s.substr(p, q - p));
    p = q + sep.size();
  }
}

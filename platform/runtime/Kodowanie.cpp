#include "Kodowanie.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "Blad.h"
#include "Tekst.h"

namespace {
const char* nazwa(StronaKodowa s) {
  switch (s) {
    case StronaKodowa::CP852: return "IBM852";
    case StronaKodowa::CP1250: return "CP1250";
    case StronaKodowa::ISO8859_2: return "ISO-8859-2";
    case StronaKodowa::UTF8:
    case StronaKodowa::Mazovia: return "UTF-8";
  }
  return "UTF-8";
}

// Mazovia, bytes 0x80-0xFF: the DOS Latin-US page with the eighteen Polish
// letters in place of some of its accented letters and signs.
constexpr std::array<char32_t, 128> kMazovia = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x0105, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x0107, 0x00C4, 0x0104,  // 88
    0x0118, 0x0119, 0x0142, 0x00F4, 0x00F6, 0x0106, 0x00FB, 0x00F9,  // 90
    0x015A, 0x00D6, 0x00DC, 0x00A2, 0x0141, 0x00A5, 0x015B, 0x0192,  // 98
    0x0179, 0x017B, 0x00F3, 0x00D3, 0x0144, 0x0143, 0x017A, 0x017C,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

void dopiszUtf8(std::string& w, char32_t z) {
  if (z < 0x80) {
    w += static_cast<char>(z);
  } else if (z < 0x800) {
    w += static_cast<char>(0xC0 | (z >> 6));
    w += static_cast<char>(0x80 | (z & 0x3F));
  } else {
    w += static_cast<char>(0xE0 | (z >> 12));
    w += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
    w += static_cast<char>(0x80 | (z & 0x3F));
  }
}

char32_t kodZnaku(std::string_view s, size_t i, size_t n) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  char32_t z = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
  for (size_t k = 1; k < n; ++k) z = (z << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return z;
}

// Length of the valid UTF-8 sequence at s[i], 0 when it is not one.
size_t dlugoscZnakuOd(std::string_view s, size_t i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return 0;
  // A letter written longer than it needs, a surrogate half or a number past
  // the last code point is no text: a server refuses it, XML too.
  if (n > 1) {
    const char32_t z = kodZnaku(s, i, n);
    if (z < (n == 2 ? 0x80u : n == 3 ? 0x800u : 0x10000u) || (z >= 0xD800 && z <= 0xDFFF) || z > 0x10FFFF) return 0;
  }
  return n;
}

std::string zMazovii(std::string_view we) {
  std::string w;
  w.reserve(we.size() * 2);
  for (unsigned char c : we) dopiszUtf8(w, c < 0x80 ? char32_t(c) : kMazovia[c - 0x80]);
  return w;
}

std::string doMazovii(std::string_view utf8) {
  static const std::map<char32_t, char> odwrotna = [] {
    std::map<char32_t, char> m;
    for (size_t i = 0; i < kMazovia.size(); ++i) m.emplace(kMazovia[i], static_cast<char>(0x80 + i));
    return m;
  }();
  std::string w;
  for (size_t i = 0; i < utf8.size();) {
    size_t n = dlugoscZnakuOd(utf8, i);
    if (n == 0) {
      w += '?';
      ++i;
      continue;
    }
    char32_t z = kodZnaku(utf8, i, n);
    if (z < 0x80) {
      w += static_cast<char>(z);
    } else {
      auto it = odwrotna.find(z);
      w += it == odwrotna.end() ? '?' : it->second;
    }
    i += n;
  }
  return w;
}

// Valid sequences kept, every other byte '?'.
std::string naprawUtf8(std::string_view s) {
  std::string w;
  w.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    size_t n = dlugoscZnakuOd(s, i);
    if (n == 0) {
      w += '?';
      ++i;
    } else {
      w.append(s.substr(i, n));
      i += n;
    }
  }
  return w;
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string konwertuj(std::string_view we, const char* z, const char* na) {
  // Every code page here keeps ASCII as it is, and most fields are ASCII:
  // no converter is opened for them.
  if (std::all_of(we.begin(), we.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return std::string(we);
  iconv_t cd = iconv_open(na, z);
  if (cd == reinterpret_cast<iconv_t>(-1))
    throw BladWykonania(std::string("Brak konwersji znaków ") + z + " -> " + na + ".");
  std::unique_ptr<void, int (*)(iconv_t)> straz(cd, iconv_close);
  std::string wy;
  wy.reserve(we.size() * 2);
  char* in = const_cast<char*>(we.data());
  size_t inLeft = we.size();
  char buf[1024];
  while (inLeft > 0) {
    char* out = buf;
    size_t outLeft = sizeof buf;
    size_t r = iconv(cd, &in, &inLeft, &out, &outLeft);
    wy.append(buf, static_cast<size_t>(out - buf));
    if (r == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL: replace one source character and go on.
      wy += '?';
      size_t skip = 1;
      if (std::string_view(z) == "UTF-8") {
        unsigned char c = static_cast<unsigned char>(*in);
        skip = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (skip > inLeft) skip = inLeft;
      }
      in += skip;
      inLeft -= skip;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return wy;
}
}  // namespace

namespace {
// Typographic punctuation the program's own texts use (dashes, Polish
// quotes, an ellipsis, a non-breaking space) has a plain form every page
// holds; a page without the mark keeps that form, never a "?".
const std::pair<std::string_view, std::string_view> kZwyklaInterpunkcja[] = {
    {"\u2013", "-"}, {"\u2014", "-"}, {"\u201E", "\""}, {"\u201D", "\""}, {"\u201C", "\""}, {"\u201A", "'"},
    {"\u2018", "'"}, {"\u2019", "'"}, {"\u2026", "..."}, {"\u00A0", " "}};

std::optional<std::string_view> zwyklaForma(std::string_view znak) {
  for (const auto& [z, f] : kZwyklaInterpunkcja)
    if (z == znak) return f;
  return std::nullopt;
}

std::string wStronie(std::string_view utf8, StronaKodowa cel) {
  if (cel == StronaKodowa::Mazovia) return doMazovii(utf8);
  return konwertuj(utf8, "UTF-8", nazwa(cel));
}
}  // namespace

std::string ZUtf8(std::string_view utf8, StronaKodowa cel) {
  if (cel == StronaKodowa::UTF8) return std::string(utf8);
  std::string wy = wStronie(utf8, cel);
  if (wy.find('?') == std::string::npos) return wy;
  // Only where the page has no such mark: one character at a time.
  std::string t;
  bool zmieniony = false;
  for (size_t i = 0; i < utf8.size();) {
    const size_t n = std::max<size_t>(1, dlugoscZnakuOd(utf8, i));
    const std::string_view z = utf8.substr(i, n);
    auto f = n > 1 ? zwyklaForma(z) : std::nullopt;
    if (f && wStronie(z, cel) == "?") {
      t += *f;
      zmieniony = true;
    } else {
      t += z;
    }
    i += n;
  }
  // A "?" of the text's own, with no mark to replace: the first conversion stands.
  return zmieniony ? wStronie(t, cel) : wy;
}

std::string DoUtf8(std::string_view bajty, StronaKodowa zrodlo) {
  if (zrodlo == StronaKodowa::UTF8) return std::string(bajty);
  if (zrodlo == StronaKodowa::Mazovia) return zMazovii(bajty);
  return konwertuj(bajty, nazwa(zrodlo), "UTF-8");
}

bool PoprawnyUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    size_t n = dlugoscZnakuOd(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string TekstJakWStronie(std::string_view utf8, StronaKodowa strona) {
  if (strona == StronaKodowa::UTF8 || std::all_of(utf8.begin(), utf8.end(), [](unsigned char c) { return c < 0x80; })) return std::string(utf8);
  return DoUtf8(ZUtf8(utf8, strona), strona);
}

std::string ZnakPozaStrona(std::string_view utf8, StronaKodowa strona) {
  if (strona == StronaKodowa::UTF8) return {};
  // The page's answer for each character met, kept: a text is mostly letters seen before.
  thread_local std::map<std::pair<int, std::string>, bool> znane;
  for (size_t i = 0; i < utf8.size();) {
    const size_t n = std::max<size_t>(1, dlugoscZnakuOd(utf8, i));
    if (static_cast<unsigned char>(utf8[i]) >= 0x80) {
      std::string z(utf8.substr(i, n));
      auto [it, nowy] = znane.try_emplace({static_cast<int>(strona), z}, false);
      if (nowy) it->second = DoUtf8(ZUtf8(z, strona), strona) == z || zwyklaForma(z).has_value();
      if (!it->second) return z;
    }
    i += n;
  }
  return {};
}

std::optional<StronaKodowa> StronaKodowaONazwie(std::string_view nazwa) {
  std::string n;
  for (char c : WielkieAscii(AllTrim(nazwa)))
    if (c != ' ' && c != '-' && c != '_') n += c;
  if (n == "WINDOWS1250" || n == "CP1250" || n == "1250" || n == "WIN1250") return StronaKodowa::CP1250;
  if (n == "OEM852" || n == "CP852" || n == "IBM852" || n == "852") return StronaKodowa::CP852;
  if (n == "ISO88592" || n == "LATIN2") return StronaKodowa::ISO8859_2;
  if (n == "UTF8") return StronaKodowa::UTF8;
  if (n == "MAZOVIA") return StronaKodowa::Mazovia;
  return std::nullopt;
}

std::string TekstZPliku(std::string_view bajty, StronaKodowa strona) {
  if (bajty.substr(0, 3) == kBom) return naprawUtf8(bajty.substr(3));
  if (strona == StronaKodowa::UTF8) return naprawUtf8(bajty);
  return DoUtf8(bajty, strona);
}

std::optional<size_t> BajtPozaStrona(std::string_view bajty, StronaKodowa strona) {
  const size_t od = bajty.substr(0, 3) == kBom ? 3 : 0;
  if (od == 3 || strona == StronaKodowa::UTF8) {
    for (size_t i = od; i < bajty.size();) {
      const size_t n = dlugoscZnakuOd(bajty, i);
      if (n == 0) return i;
      i += n;
    }
    return std::nullopt;
  }
  if (strona == StronaKodowa::Mazovia) return std::nullopt;  // every byte of its table is a character
  // A byte the page leaves undefined is the only one iconv answers with "?".
  thread_local std::map<StronaKodowa, std::array<bool, 128>> puste;
  auto [it, nowa] = puste.try_emplace(strona);
  if (nowa)
    for (int b = 0x80; b <= 0xFF; ++b) it->second[static_cast<size_t>(b - 0x80)] = DoUtf8(std::string(1, static_cast<char>(b)), strona) == "?";
  for (size_t i = 0; i < bajty.size(); ++i) {
    const auto c = static_cast<unsigned char>(bajty[i]);
    if (c >= 0x80 && it->second[c - 0x80u]) return i;
  }
  return std::nullopt;
}

std::string NazwaStronyKodowej(StronaKodowa strona) {
  switch (strona) {
    case StronaKodowa::CP852: return "OEM 852";
    case StronaKodowa::CP1250: return "Windows-1250";
    case StronaKodowa::ISO8859_2: return "ISO-8859-2";
    case StronaKodowa::UTF8: return "UTF-8";
    case StronaKodowa::Mazovia: return "Mazovia";
  }
  return "UTF-8";
}

std::string OdmowaBajtowPliku(std::string_view plik, std::string_view bajty, StronaKodowa strona) {
  const auto i = BajtPozaStrona(bajty, strona);
  if (!i) return {};
  const bool utf8 = strona == StronaKodowa::UTF8 || bajty.substr(0, 3) == kBom;
  const size_t wiersz = 1 + static_cast<size_t>(std::count(bajty.begin(), bajty.begin() + static_cast<std::ptrdiff_t>(*i), '\n'));
  static const char* const kHex = "0123456789ABCDEF";
  const auto c = static_cast<unsigned char>(bajty[*i]);
  const std::string bajt = std::string("0x") + kHex[c >> 4] + kHex[c & 0xF];
  const std::string nazwa = NazwaStronyKodowej(utf8 ? StronaKodowa::UTF8 : strona);
  return "Plik „" + std::string(plik) + "” ma w wierszu " + std::to_string(wiersz) + " bajt " + bajt + ", który w stronie kodowej " + nazwa +
         " nie oznacza żadnego znaku. Niczego z tego pliku nie wczytano: zapisz go w stronie kodowej " + nazwa +
         " albo wskaż jego właściwą stronę kodową i wczytaj go ponownie.";
}

StronaKodowa WykryjStroneKodowa(std::string_view bajty) {
  if (bajty.substr(0, 3) == kBom) return StronaKodowa::UTF8;
  for (unsigned char c : bajty)
    if (c >= 0x80) return PoprawnyUtf8(bajty) ? StronaKodowa::UTF8 : StronaKodowa::CP1250;
  return StronaKodowa::CP1250;
}

bool CzyZawieraMazoviaAleNieWindows1250(std::string_view bajty) {
  // ą ć Ę ę ł Ć Ś ś Ź Ż ó ń ź ż in Mazovia; its other four Polish letters
  // (Ą Ł Ó Ń) stand on bytes that are Polish letters in Windows-1250 too.
  static constexpr std::string_view tylkoMazovia = "\x86\x8D\x90\x91\x92\x95\x98\x9E\xA0\xA1\xA2\xA4\xA6\xA7";
  // ą ć ę ł ń ó ź ż Ć Ę Ń Ó Ś Ż in Windows-1250, none a letter in Mazovia.
  static constexpr std::string_view tylko1250 = "\xB9\xE6\xEA\xB3\xF1\xF3\x9F\xBF\xC6\xCA\xD1\xD3\x8C\xAF";
  if (WykryjStroneKodowa(bajty) == StronaKodowa::UTF8) return false;
  size_t m = 0, w = 0;
  for (char c : bajty) {
    if (tylkoMazovia.find(c) != std::string_view::npos) ++m;
    else if (tylko1250.find(c) != std::string_view::npos) ++w;
  }
  return m > w;
}

#include "Kodowanie.h"

#include <iconv.h>

#include <cerrno>
#include <memory>

#include "Blad.h"

namespace {
const char* nazwa(StronaKodowa s) {
  switch (s) {
    case StronaKodowa::CP852: return "IBM852";
    case StronaKodowa::CP1250: return "CP1250";
    case StronaKodowa::UTF8: return "UTF-8";
  }
  return "UTF-8";
}

std::string konwertuj(std::string_view we, const char* z, const char* na) {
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

std::string ZUtf8(std::string_view utf8, StronaKodowa cel) {
  if (cel == StronaKodowa::UTF8) return std::string(utf8);
  return konwertuj(utf8, "UTF-8", nazwa(cel));
}

std::string DoUtf8(std::string_view bajty, StronaKodowa zrodlo) {
  if (zrodlo == StronaKodowa::UTF8) return std::string(bajty);
  return konwertuj(bajty, nazwa(zrodlo), "UTF-8");
}

bool PoprawnyUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
    i += n;
  }
  return true;
}

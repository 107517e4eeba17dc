#include "FunkcjeSrodkowTrwalych.h"

#include <cstdio>
#include <vector>

#include "KazdyWiersz.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"

namespace {

// ---- the number format

enum class Czesc { Numer, Miesiac, Rok4, Rok2, Trzeci, Stala };

struct Token {
  Czesc c;
  std::string tekst;  // Stala: the characters as written
  int cyfry = 0;      // Numer: the digits of its token
};

const char* const kDomyslnyFormat = "NNNN/RRRR";

// The year's tokens, the longer ones first; a token of a month and a year
// keeps its separator (at `sep`) between the two parts.
struct TokenRoku {
  const char* tekst;
  Czesc pierwsza, druga;
  size_t sep;
};
const TokenRoku kTokenyRoku[] = {
    {"MM/RRRR", Czesc::Miesiac, Czesc::Rok4, 2}, {"MM-RRRR", Czesc::Miesiac, Czesc::Rok4, 2},
    {"MM/YYYY", Czesc::Miesiac, Czesc::Rok4, 2}, {"MM-YYYY", Czesc::Miesiac, Czesc::Rok4, 2},
    {"RRRR/MM", Czesc::Rok4, Czesc::Miesiac, 4}, {"RRRR-MM", Czesc::Rok4, Czesc::Miesiac, 4},
    {"YYYY/MM", Czesc::Rok4, Czesc::Miesiac, 4}, {"YYYY-MM", Czesc::Rok4, Czesc::Miesiac, 4},
    {"MM/RR", Czesc::Miesiac, Czesc::Rok2, 2},   {"MM-RR", Czesc::Miesiac, Czesc::Rok2, 2},
    {"MM/YY", Czesc::Miesiac, Czesc::Rok2, 2},   {"MM-YY", Czesc::Miesiac, Czesc::Rok2, 2},
    {"RR/MM", Czesc::Rok2, Czesc::Miesiac, 2},   {"RR-MM", Czesc::Rok2, Czesc::Miesiac, 2},
    {"YY/MM", Czesc::Rok2, Czesc::Miesiac, 2},   {"YY-MM", Czesc::Rok2, Czesc::Miesiac, 2},
    {"RRRR", Czesc::Rok4, Czesc::Stala, 0},      {"YYYY", Czesc::Rok4, Czesc::Stala, 0},
    {"RR", Czesc::Rok2, Czesc::Stala, 0},        {"YY", Czesc::Rok2, Czesc::Stala, 0},
};

// The format's parts in the order the document-number field lays them out:
// the first complete token of each kind makes its part; a later one is text,
// but for a repeated third member, which leaves no trace. A month comes only
// together with a year.
std::vector<Token> tokeny(std::string_view format) {
  std::vector<Token> t;
  std::string u = Upper(format), stala;
  bool numer = false, rok = false, trzeci = false;
  auto wypchnij = [&] {
    if (stala.empty()) return;
    t.push_back({Czesc::Stala, stala});
    stala.clear();
  };
  auto jest = [&](size_t p, std::string_view tok) { return u.compare(p, tok.size(), tok) == 0; };
  size_t p = 0;
  while (p < u.size()) {
    size_t dlugosc = 0;
    for (int n = 5; n >= 2 && !numer && !dlugosc; --n)
      if (jest(p, std::string(static_cast<size_t>(n), 'N'))) {
        wypchnij();
        t.push_back({Czesc::Numer, "", n});
        numer = true;
        dlugosc = static_cast<size_t>(n);
      }
    for (const auto& r : kTokenyRoku) {
      if (rok || dlugosc || !jest(p, r.tekst)) continue;
      wypchnij();
      t.push_back({r.pierwsza, ""});
      if (r.druga != Czesc::Stala) t.insert(t.end(), {{Czesc::Stala, std::string(1, format[p + r.sep])}, {r.druga, ""}});
      rok = true;
      dlugosc = std::string_view(r.tekst).size();
    }
    if (!dlugosc && jest(p, "CCCCCCCCC")) {
      if (!trzeci) {
        wypchnij();
        t.push_back({Czesc::Trzeci, ""});
        trzeci = true;
      }
      dlugosc = 9;
    }
    if (dlugosc) {
      p += dlugosc;
      continue;
    }
    stala += format[p++];
    // Doubled slashes show as one.
    for (size_t i; (i = stala.find("//")) != std::string::npos;) stala.erase(i, 1);
  }
  // A trailing slash is not shown.
  if (stala != "/") wypchnij();
  return t;
}

bool maCzesc(const std::vector<Token>& t, Czesc c) {
  for (const auto& x : t)
    if (x.c == c) return true;
  return false;
}

std::string dwieCyfry(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", ((n % 100) + 100) % 100);
  return b;
}

bool cyfra(char c) { return c >= '0' && c <= '9'; }

// Reads up to `max` digits from `p`; -1 when there is none.
int cyfry(std::string_view s, size_t& p, size_t max) {
  size_t od = p;
  while (p < s.size() && p - od < max && cyfra(s[p])) ++p;
  if (p == od) return -1;
  return std::stoi(std::string(s.substr(od, p - od)));
}

// A number the format does not describe (the year end's "1/2025" under a
// format with a month): the groups of digits, the year a four-digit one at
// the end, the running number the first, a month one of at most two digits.
NumerDokumentuSrodkaTrwalego::Czesci wedlugCyfr(const std::vector<Token>& t, std::string_view s) {
  std::vector<std::string> grupy;
  for (size_t p = 0; p < s.size();) {
    if (!cyfra(s[p])) {
      ++p;
      continue;
    }
    size_t od = p;
    while (p < s.size() && cyfra(s[p])) ++p;
    grupy.emplace_back(s.substr(od, p - od));
  }
  NumerDokumentuSrodkaTrwalego::Czesci c;
  if (!grupy.empty() && maCzesc(t, Czesc::Rok4) && grupy.size() > 1 && grupy.back().size() == 4) {
    c.rok = std::stoi(grupy.back());
    grupy.pop_back();
  }
  if (!grupy.empty() && grupy.front().size() <= 9) c.numer = std::stoi(grupy.front());
  if (grupy.size() > 1 && maCzesc(t, Czesc::Miesiac) && grupy[1].size() <= 2) {
    int m = std::stoi(grupy[1]);
    if (m >= 1 && m <= 12) c.miesiac = m;
  }
  return c;
}

}  // namespace

// ---- the year services

bool FunkcjeSrodkowTrwalych::istniejaSrodkiTrwaleWNastepnychLatach() {
  bool sa = false;
  KazdyWiersz("FROM SRODKI WHERE ROK>{1}", {Wartosc(RokKsiegowy())}, [&] {
    sa = true;
    return false;
  });
  return sa;
}

bool FunkcjeSrodkowTrwalych::istniejaSrodkiTrwaleWPoprzednichLatach(bool tylkoWUzyciu) {
  bool sa = false;
  KazdyWiersz("FROM SRODKI WHERE ROK<{1}", {Wartosc(RokKsiegowy())}, [&] {
    sa = !tylkoWUzyciu || FieldGet("DATA_LIK").dataLub().pusta();
    return !sa;
  });
  return sa;
}

Wartosc FunkcjeSrodkowTrwalych::kluczDokumentu(int rok, std::string_view symbol, int miesiac, const Wartosc& numer) {
  Tablica k = {Wartosc(rok), Wartosc(Upper(AllTrim(symbol))), Wartosc(miesiac)};
  if (!numer.nil()) k.emplace_back(numer.calkowitaLub(0));
  return Wartosc(std::move(k));
}

Wartosc FunkcjeSrodkowTrwalych::kluczRekorduDokumentu() {
  int rok = FieldGet("ROK").calkowitaLub(RokKsiegowy());
  std::string numer = FieldGet("NUMER_DOK").tekstLub("");
  return kluczDokumentu(rok, FieldGet("DOKUMENT").tekstLub(""), NumerDokumentuSrodkaTrwalego::miesiac(numer),
                        Wartosc(NumerDokumentuSrodkaTrwalego::numer(numer)));
}

// ---- the document number

std::string NumerDokumentuSrodkaTrwalego::format(int rok) {
  std::string f;
  int odRoku = 0;
  KazdyWiersz("FROM WSQX WHERE ROK<={1}", {Wartosc(rok)}, [&] {
    int r = FieldGet("ROK").calkowitaLub(0);
    std::string x = AllTrim(FieldGet("NR_FORMAT").tekstLub(""));
    if (!x.empty() && r >= odRoku) {
      f = x;
      odRoku = r;
    }
    return true;
  });
  return f.empty() ? kDomyslnyFormat : f;
}

std::string NumerDokumentuSrodkaTrwalego::zrob(int rok, int miesiac, int numer, std::string_view trzeci) {
  return zrob(format(RokKsiegowy()), rok, miesiac, numer, trzeci);
}

std::string NumerDokumentuSrodkaTrwalego::zrob(std::string_view format, int rok, int miesiac, int numer, std::string_view trzeci) {
  std::string w;
  for (const auto& t : tokeny(format)) {
    switch (t.c) {
      case Czesc::Numer: w += std::to_string(numer < 0 ? 0 : numer); break;
      case Czesc::Miesiac: w += dwieCyfry(miesiac); break;
      case Czesc::Rok4: {
        char b[8];
        std::snprintf(b, sizeof b, "%04d", ((rok % 10000) + 10000) % 10000);
        w += b;
        break;
      }
      case Czesc::Rok2: w += dwieCyfry(rok); break;
      case Czesc::Trzeci: w += AllTrim(trzeci); break;
      case Czesc::Stala: w += t.tekst; break;
    }
  }
  return w;
}

NumerDokumentuSrodkaTrwalego::Czesci NumerDokumentuSrodkaTrwalego::czytaj(std::string_view format, std::string_view numer) {
  auto t = tokeny(format);
  std::string s = AllTrim(numer);
  Czesci c;
  size_t p = 0;
  bool dobry = true;
  for (size_t i = 0; i < t.size() && dobry; ++i) {
    switch (t[i].c) {
      case Czesc::Stala:
        if (s.compare(p, t[i].tekst.size(), t[i].tekst) == 0) p += t[i].tekst.size();
        else dobry = false;
        break;
      case Czesc::Numer: dobry = (c.numer = cyfry(s, p, 9)) >= 0; break;
      case Czesc::Miesiac: dobry = (c.miesiac = cyfry(s, p, 2)) >= 0 && c.miesiac <= 12; break;
      case Czesc::Rok4: dobry = (c.rok = cyfry(s, p, 4)) >= 0; break;
      case Czesc::Rok2: {
        int r = cyfry(s, p, 2);
        dobry = r >= 0;
        c.rok = r < 0 ? 0 : 2000 + r;
        break;
      }
      case Czesc::Trzeci: {
        // Up to the next separator of the format, or to the end.
        size_t k = s.size();
        if (i + 1 < t.size() && t[i + 1].c == Czesc::Stala) k = s.find(t[i + 1].tekst, p);
        if (k == std::string::npos) k = s.size();
        c.trzeci = AllTrim(s.substr(p, k - p));
        p = k;
        break;
      }
    }
  }
  if (!dobry || p != s.size()) c = wedlugCyfr(t, s);
  if (c.numer < 0) c.numer = 0;
  if (c.miesiac < 0) c.miesiac = 0;
  if (c.rok <= 0) c.rok = RokKsiegowy();
  return c;
}

int NumerDokumentuSrodkaTrwalego::rok(std::string_view n) { return czytaj(format(RokKsiegowy()), n).rok; }
int NumerDokumentuSrodkaTrwalego::miesiac(std::string_view n) { return czytaj(format(RokKsiegowy()), n).miesiac; }
int NumerDokumentuSrodkaTrwalego::numer(std::string_view n) { return czytaj(format(RokKsiegowy()), n).numer; }
std::string NumerDokumentuSrodkaTrwalego::trzeciCzlon(std::string_view n) { return czytaj(format(RokKsiegowy()), n).trzeci; }

std::vector<NumerDokumentuSrodkaTrwalego::Czlon> NumerDokumentuSrodkaTrwalego::czlony(std::string_view format) {
  std::vector<Czlon> w;
  for (const auto& t : tokeny(format)) {
    switch (t.c) {
      case Czesc::Numer: w.push_back({Czlon::Numer, t.cyfry, ""}); break;
      case Czesc::Miesiac: w.push_back({Czlon::Miesiac, 2, ""}); break;
      case Czesc::Rok4: w.push_back({Czlon::Rok, 4, ""}); break;
      case Czesc::Rok2: w.push_back({Czlon::Rok, 2, ""}); break;
      case Czesc::Trzeci: w.push_back({Czlon::Trzeci, 9, ""}); break;
      case Czesc::Stala: w.push_back({Czlon::Stala, 0, t.tekst}); break;
    }
  }
  return w;
}

int NumerDokumentuSrodkaTrwalego::preferowanaNumeracja(int rok) { return maCzesc(tokeny(format(rok)), Czesc::Miesiac) ? 1 : 0; }

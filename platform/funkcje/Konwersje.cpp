#include "Konwersje.h"

#include "../runtime/Blad.h"
#include "../runtime/Obiekt.h"
#include "../runtime/Tekst.h"
#include "Narzedzia.h"

namespace {
// Every digit the exact type keeps: 18 fit its 64-bit mantissa whatever the scale.
constexpr size_t kCyfr = 18;

enum class Odczyt { Liczba, Brak, ZaSzeroka };

// Non-breaking blanks (U+00A0, U+202F) as plain ones: spreadsheets group thousands with them.
std::string zwykleSpacje(std::string_view t) {
  std::string w;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t.compare(i, 2, "\xC2\xA0") == 0) {
      w += ' ';
      ++i;
    } else if (t.compare(i, 3, "\xE2\x80\xAF") == 0) {
      w += ' ';
      i += 2;
    } else {
      w += t[i] == '\t' ? ' ' : t[i];
    }
  }
  return w;
}

bool cyfra(char c) { return c >= '0' && c <= '9'; }

// A whole text that is one number, blanks around it already gone.
Odczyt odczytaj(std::string_view t, Liczba& wynik) {
  bool minus = false;
  size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
    minus = t[i] == '-';
    ++i;
    while (i < t.size() && t[i] == ' ') ++i;
  }
  std::string_view r = t.substr(i);
  if (r.empty()) return Odczyt::Brak;
  size_t kropki = 0, przecinki = 0;
  for (char c : r) {
    if (c == '.') ++kropki;
    else if (c == ',') ++przecinki;
    else if (!cyfra(c) && c != ' ' && c != '\'') return Odczyt::Brak;
  }
  // The decimal separator: the last of comma and point when both are there,
  // the only one when it comes once; repeated, it groups thousands.
  char dziesietny = 0;
  if (kropki && przecinki) dziesietny = r.find_last_of(".,") == r.rfind('.') ? '.' : ',';
  else if (kropki == 1) dziesietny = '.';
  else if (przecinki == 1) dziesietny = ',';
  if (dziesietny && (dziesietny == '.' ? kropki : przecinki) != 1) return Odczyt::Brak;
  size_t p = dziesietny ? r.find(dziesietny) : std::string_view::npos;
  std::string_view calosc = r.substr(0, p), ulamek = p == std::string_view::npos ? std::string_view() : r.substr(p + 1);
  for (char c : ulamek)
    if (!cyfra(c)) return Odczyt::Brak;
  if (p != std::string_view::npos && ulamek.empty()) return Odczyt::Brak;
  // Groups of thousands: the first of one to three digits, each next of three.
  std::string cyfryCalosci;
  size_t grupa = 0, grup = 0;
  bool grupowane = false;
  for (char c : calosc) {
    if (cyfra(c)) {
      cyfryCalosci += c;
      ++grupa;
    } else {
      if (grupa == 0 || (grup == 0 ? grupa > 3 : grupa != 3)) return Odczyt::Brak;
      grupowane = true;
      ++grup;
      grupa = 0;
    }
  }
  if (grupowane && grupa != 3) return Odczyt::Brak;
  if (cyfryCalosci.empty() && ulamek.empty()) return Odczyt::Brak;
  std::string c = cyfryCalosci, u(ulamek);
  c.erase(0, std::min(c.find_first_not_of('0'), c.size()));
  while (!u.empty() && u.back() == '0') u.pop_back();
  if (c.size() + u.size() > kCyfr) return Odczyt::ZaSzeroka;
  auto l = Liczba::parsuj((minus ? "-" : "") + (c.empty() ? std::string("0") : c) + (u.empty() ? "" : "." + u));
  if (!l) return Odczyt::ZaSzeroka;
  wynik = *l;
  return Odczyt::Liczba;
}

std::string forma(int n, const char* jeden, const char* kilka, const char* wiele) {
  int r10 = n % 10, r100 = n % 100;
  const char* s = n == 1 ? jeden : (r10 >= 2 && r10 <= 4 && (r100 < 12 || r100 > 14)) ? kilka : wiele;
  return std::to_string(n) + " " + s;
}

// Minutes from midnight of "HH:MM", "HH.MM", "HHMM" or "H"; empty is midnight; -1 for no hour.
int minuty(std::string_view godzina) {
  std::string g = AllTrim(godzina);
  if (g.empty()) return 0;
  size_t s = g.find_first_of(":.");
  std::string a = s == std::string::npos ? (g.size() == 4 ? g.substr(0, 2) : g) : g.substr(0, s);
  std::string b = s == std::string::npos ? (g.size() == 4 ? g.substr(2) : "0") : g.substr(s + 1);
  if (a.empty() || b.empty() || a.size() > 2 || b.size() > 2 || !ISALLDIGIT(a) || !ISALLDIGIT(b)) return -1;
  int h = std::stoi(a), m = std::stoi(b);
  // 24:00 closes a day, as trip records write it.
  if (h > 24 || m > 59 || (h == 24 && m != 0)) return -1;
  return h * 60 + m;
}
}  // namespace

std::optional<Liczba> ParsujLiczbe(std::string_view tekst) {
  std::string t = AllTrim(zwykleSpacje(tekst));
  if (t.empty()) return Liczba(0);
  Liczba w;
  if (odczytaj(t, w) != Odczyt::Liczba) return std::nullopt;
  return w;
}

Liczba VALEX(std::string_view tekst) {
  std::string t = AllTrim(zwykleSpacje(tekst));
  size_t n = 0;
  while (n < t.size() && (cyfra(t[n]) || std::string_view(" .,'").find(t[n]) != std::string_view::npos ||
                          (n == 0 && (t[n] == '-' || t[n] == '+'))))
    ++n;
  // The longest start that reads as a number: "1 234,50 zł" is 1234.50, "12 szt." is 12.
  for (std::string s = AllTrim(t.substr(0, n)); !s.empty();) {
    Liczba w;
    switch (odczytaj(s, w)) {
      case Odczyt::Liczba: return w;
      case Odczyt::ZaSzeroka: throw BladWykonania("Liczba \"" + s + "\" ma więcej cyfr, niż program może zapamiętać.");
      case Odczyt::Brak: break;
    }
    size_t k = s.find_last_of(" .,'");
    if (k == std::string::npos) break;
    s = AllTrim(s.substr(0, k));
    while (!s.empty() && std::string_view(".,'").find(s.back()) != std::string_view::npos) s.pop_back();
  }
  return Liczba(0);
}

std::string StrZero(const Liczba& n, int szerokosc, int miejsca) {
  std::string t = n.abs().zaokraglij(std::max(miejsca, 0)).zeSkala(std::max(miejsca, 0)).tekst();
  size_t s = static_cast<size_t>(std::max(szerokosc, 0)) - (n.znak() < 0 && szerokosc > 0 ? 1 : 0);
  if (t.size() < s) t = std::string(s - t.size(), '0') + t;
  return (n.znak() < 0 ? "-" : "") + t;
}

std::array<int, 3> ROZNICACZASU(const Data& od, std::string_view godzinaOd, const Data& do_, std::string_view godzinaDo) {
  int a = minuty(godzinaOd), b = minuty(godzinaDo);
  if (od.pusta() || do_.pusta() || a < 0 || b < 0) return {0, 0, 0};
  long long m = static_cast<long long>(do_ - od) * 1440 + (b - a);
  if (m <= 0) return {0, 0, 0};
  return {static_cast<int>(m / 1440), static_cast<int>(m % 1440 / 60), static_cast<int>(m % 60)};
}

std::string ROZNICACZASUSLOWNIE(const std::array<int, 3>& c) {
  std::string w;
  auto dodaj = [&](const std::string& s) { w += (w.empty() ? "" : " ") + s; };
  if (c[0]) dodaj(forma(c[0], "doba", "doby", "dób"));
  if (c[1]) dodaj(forma(c[1], "godzina", "godziny", "godzin"));
  if (c[2] || w.empty()) dodaj(forma(c[2], "minuta", "minuty", "minut"));
  return w;
}

// ---------------------------------------------------------------- by name

namespace {
const char* kModul = "Funkcje";

// A number handed over as a number stays as it is; a text is read.
Wartosc liczbaZ(const Wartosc& w, bool tolerancyjnie) {
  if (w.jestLiczba()) return w;
  if (!w.jestTekst()) return Wartosc(Liczba(0));
  if (tolerancyjnie) return Wartosc(VALEX(w.tekst()));
  auto l = ParsujLiczbe(w.tekst());
  return l ? Wartosc(*l) : Wartosc();
}

std::array<int, 3> czas(const Wartosc& w) {
  std::array<int, 3> c{0, 0, 0};
  if (w.jestTablica())
    for (size_t i = 0; i < 3 && i < w.tablica().size(); ++i) c[i] = w.tablica()[i].calkowitaLub(0);
  return c;
}

RejestracjaFunkcji fParsujLiczbe("ParsujLiczbe", kModul, [](Argumenty a) { return liczbaZ(arg(a, 0), false); });
RejestracjaFunkcji fValex("VALEX", kModul, [](Argumenty a) { return liczbaZ(arg(a, 0), true); });
RejestracjaFunkcji fStrZero("StrZero", kModul, [](Argumenty a) {
  return Wartosc(StrZero(liczbaZ(arg(a, 0), true).liczbaLub(Liczba(0)), arg(a, 1).calkowitaLub(10), arg(a, 2).calkowitaLub(0)));
});
RejestracjaFunkcji fRoznica("ROZNICACZASU", kModul, [](Argumenty a) {
  auto c = ROZNICACZASU(arg(a, 0).dataLub(), arg(a, 1).tekstLub(""), arg(a, 2).dataLub(), arg(a, 3).tekstLub(""));
  return Wartosc::tablica({Wartosc(c[0]), Wartosc(c[1]), Wartosc(c[2])});
});
// StartsWith(text, prefix): record filters test a code's beginning with it (a KŚT group).
RejestracjaFunkcji fStartsWith("StartsWith", kModul, [](Argumenty a) {
  const std::string t = arg(a, 0).tekstLub(""), p = arg(a, 1).tekstLub("");
  return Wartosc(t.compare(0, p.size(), p) == 0);
});
RejestracjaFunkcji fSlownie("ROZNICACZASUSLOWNIE", kModul, [](Argumenty a) { return Wartosc(ROZNICACZASUSLOWNIE(czas(arg(a, 0)))); });
}  // namespace

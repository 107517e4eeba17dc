#include "Narzedzia.h"

#include <iostream>

#include "../runtime/Blad.h"
#include "../runtime/Odczyty.h"
#include "../runtime/Adaptery.h"
#include "../runtime/Tekst.h"
#include "Dialogi.h"
#include "dane/Dane.h"

bool ISHEXDIGIT(std::string_view z) {
  if (z.empty()) return false;
  char c = z.front();
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool ISALLDIGIT(std::string_view t) {
  if (t.empty()) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

Tablica ADISTINCT(const Tablica& t) {
  Tablica w;
  for (const Wartosc& x : t) {
    bool jest = false;
    for (const Wartosc& y : w) jest = jest || x == y;
    if (!jest) w.push_back(x);
  }
  return w;
}

void RAISEERROR(const std::string& tekst) { throw BladWykonania(tekst); }

std::string TRIMEX(std::string_view t) {
  constexpr std::string_view biale(" \t\r\n\v\f\0", 7);
  size_t a = t.find_first_not_of(biale);
  if (a == std::string_view::npos) return "";
  return std::string(t.substr(a, t.find_last_not_of(biale) - a + 1));
}

std::string ALLTRIMEX(std::string_view t) { return TRIMEX(t); }

std::string FILL(std::string_view t, size_t szerokosc) {
  size_t n = Len(t);
  return n >= szerokosc ? Left(t, static_cast<long>(szerokosc)) : std::string(t) + std::string(szerokosc - n, ' ');
}

Wartosc XDLFILL(const Wartosc& w, std::string_view tabela, std::string_view pole) {
  if (!w.jestTekst()) return w;
  int n = XDLLENGTH(tabela, pole);
  return n > 0 ? Wartosc(FILL(w.tekst(), static_cast<size_t>(n))) : w;
}

bool STARTSWITH(std::string_view t, std::string_view p) { return t.starts_with(p); }

namespace {
Wartosc* para(Tablica& d, std::string_view nazwa) {
  for (Wartosc& p : d)
    if (p.jestTablica() && p.tablica().size() >= 2 && p.tablica()[0].jestTekst() && RownyBezWielkosci(p.tablica()[0].tekst(), nazwa))
      return &p.tablica()[1];
  return nullptr;
}
}  // namespace

Wartosc ADICTVALUE(Tablica& d, std::string_view nazwa) {
  Wartosc* w = para(d, nazwa);
  return w ? *w : Wartosc();
}

void ADICTVALUE(Tablica& d, std::string_view nazwa, const Wartosc& w) {
  if (Wartosc* p = para(d, nazwa))
    *p = w;
  else
    d.push_back(Wartosc::tablica({Wartosc(std::string(nazwa)), w}));
}

void ADICTADDVALUE(Tablica& d, std::string_view nazwa, const Liczba& kwota) {
  Wartosc* p = para(d, nazwa);
  Liczba biezaca = p ? p->liczbaLub(Liczba(0)) : Liczba(0);
  ADICTVALUE(d, nazwa, Wartosc(biezaca + kwota));
}

namespace {
int liczbaZ(std::string_view t) {
  if (t.empty() || t.size() > 4 || !ISALLDIGIT(t)) return -1;
  int w = 0;
  for (char c : t) w = w * 10 + (c - '0');
  return w;
}
Data data(int r, int m, int d) { return r < 0 || m < 0 || d < 0 ? Data() : Data::utworz(r, m, d).value_or(Data()); }
}  // namespace

Data ParsujDate(std::string_view tekst) {
  std::string t = AllTrim(tekst);
  // A time after the date (ISO "T10:15:00Z" or after a blank) is not read.
  size_t koniec = t.find_first_of(" T");
  std::string d = t.substr(0, koniec);
  if (koniec != std::string::npos && koniec + 1 >= t.size()) return Data();
  if (d.size() == 8 && ISALLDIGIT(d)) return data(liczbaZ(d.substr(0, 4)), liczbaZ(d.substr(4, 2)), liczbaZ(d.substr(6, 2)));
  size_t s1 = d.find_first_of(".-/");
  if (s1 == std::string::npos) return Data();
  char sep = d[s1];
  size_t s2 = d.find(sep, s1 + 1);
  if (s2 == std::string::npos || d.find_first_of(".-/", s2 + 1) != std::string::npos || d.find_first_of(".-/", s1 + 1) != s2) return Data();
  std::string a = d.substr(0, s1), b = d.substr(s1 + 1, s2 - s1 - 1), c = d.substr(s2 + 1);
  if (b.empty() || b.size() > 2) return Data();
  // A four-digit year leads (ISO) or ends (Polish); day and month take one or two digits.
  if (a.size() == 4 && !c.empty() && c.size() <= 2) return data(liczbaZ(a), liczbaZ(b), liczbaZ(c));
  if (c.size() == 4 && !a.empty() && a.size() <= 2) return data(liczbaZ(c), liczbaZ(b), liczbaZ(a));
  return Data();
}

Data ParsujDate(std::string_view tekst, std::string_view uklad) {
  std::string t = AllTrim(tekst), u = Upper(AllTrim(uklad));
  if (u.empty()) return ParsujDate(t);
  if (t.size() != u.size()) return Data();
  std::string r, m, d;
  for (size_t i = 0; i < u.size(); ++i) {
    char z = u[i];
    if (z == 'R' || z == 'Y') r += t[i];
    else if (z == 'M') m += t[i];
    else if (z == 'D') d += t[i];
    else if (t[i] != u[i]) return Data();
  }
  int rok = liczbaZ(r);
  // Two-digit years are this century's: the exports that write them are of documents of today.
  if (r.size() == 2 && rok >= 0) rok += 2000;
  else if (r.size() != 4) return Data();
  return data(rok, liczbaZ(m), liczbaZ(d));
}

namespace {
UslugiSystemu* gUslugiSystemu = nullptr;
}  // namespace

void UslugiSystemu::otworzAdres(const std::string& adres) { std::cout << "Otwórz w przeglądarce: " << adres << std::endl; }

UslugiSystemu& BiezaceUslugiSystemu() {
  static UslugiSystemu domyslne;
  return gUslugiSystemu ? *gUslugiSystemu : domyslne;
}

void UstawUslugiSystemu(UslugiSystemu* u) { gUslugiSystemu = u; }

bool OPENWEB(const std::string& adres) {
  std::string a = AllTrim(adres);
  std::string m = Lower(a);
  // Only web pages: a file, a script or a program named by the address is never started.
  if (!(m.starts_with("https://") || m.starts_with("http://")) || a.find_first_of(" \t\r\n\"'<>") != std::string::npos) return false;
  BiezaceUslugiSystemu().otworzAdres(a);
  return true;
}

void STABLEEVENTS() {
  // What the events run in other windows leaves the caller's area and record as they were.
  KontekstZbioru k;
  BiezaceUslugiSystemu().obsluzZdarzenia();
}

// ---------------------------------------------------------------- by name

namespace {
const char* kModul = "Funkcje";

struct NetFramework : Obiekt {};

RejestracjaFunkcji f1("ISHEXDIGIT", kModul, [](Argumenty a) { return Wartosc(ISHEXDIGIT(tekstArgumentu(a, 0))); });
RejestracjaFunkcji f2("ISALLDIGIT", kModul, [](Argumenty a) { return Wartosc(ISALLDIGIT(tekstArgumentu(a, 0))); });
RejestracjaFunkcji f3("ADISTINCT", kModul, [](Argumenty a) {
  return arg(a, 0).jestTablica() ? Wartosc(ADISTINCT(arg(a, 0).tablica())) : Wartosc(Tablica());
});
RejestracjaFunkcji f4("RAISEERROR", kModul, [](Argumenty a) -> Wartosc { RAISEERROR(StrTrim(arg(a, 0))); });
RejestracjaFunkcji f5("TRIMEX", kModul, [](Argumenty a) { return arg(a, 0).jestTekst() ? Wartosc(TRIMEX(tekstArgumentu(a, 0))) : arg(a, 0); });
RejestracjaFunkcji f6("ALLTRIMEX", kModul, [](Argumenty a) { return arg(a, 0).jestTekst() ? Wartosc(ALLTRIMEX(tekstArgumentu(a, 0))) : arg(a, 0); });
RejestracjaFunkcji f7("FILL", kModul, [](Argumenty a) {
  return Wartosc(FILL(arg(a, 0).jestTekst() ? tekstArgumentu(a, 0) : StrTrim(arg(a, 0)), static_cast<size_t>(std::max(0, arg(a, 1).calkowitaLub(0)))));
});
RejestracjaFunkcji f8("XDLFILL", kModul, [](Argumenty a) { return XDLFILL(arg(a, 0), tekstArgumentu(a, 1), tekstArgumentu(a, 2)); });
RejestracjaFunkcji f9("STARTSWITH", kModul, [](Argumenty a) { return Wartosc(STARTSWITH(tekstArgumentu(a, 0), tekstArgumentu(a, 1))); });
RejestracjaFunkcji f10("ADICTVALUE", kModul, [](Argumenty a) -> Wartosc {
  if (!arg(a, 0).jestTablica()) return Wartosc();
  if (a.size() > 2) {
    ADICTVALUE(arg(a, 0).tablica(), tekstArgumentu(a, 1), arg(a, 2));
    return arg(a, 2);
  }
  return ADICTVALUE(arg(a, 0).tablica(), tekstArgumentu(a, 1));
});
RejestracjaFunkcji f11("ADICTADDVALUE", kModul, [](Argumenty a) -> Wartosc {
  if (arg(a, 0).jestTablica()) ADICTADDVALUE(arg(a, 0).tablica(), tekstArgumentu(a, 1), arg(a, 2).liczbaLub(Liczba(0)));
  return Wartosc();
});
RejestracjaFunkcji f12("ParsujDate", kModul, [](Argumenty a) {
  return arg(a, 0).jestData() ? arg(a, 0) : Wartosc(ParsujDate(tekstArgumentu(a, 0), tekstArgumentu(a, 1)));
});
RejestracjaFunkcji f13("OPENWEB", kModul, [](Argumenty a) { return Wartosc(OPENWEB(tekstArgumentu(a, 0))); });
RejestracjaFunkcji f14("STABLEEVENTS", kModul, [](Argumenty) {
  STABLEEVENTS();
  return Wartosc();
});
RejestracjaFunkcji f15("ISWINDOWSXP", kModul, [](Argumenty) { return Wartosc(ISWINDOWSXP()); });
RejestracjaFunkcji f16("ISWINDOWS7", kModul, [](Argumenty) { return Wartosc(ISWINDOWS7()); });
// The shell's folder chooser: MostWindows():BrowseForFolder([start folder]).
struct MostWindows : Obiekt {};
Rejestracja<MostWindows> rMostWindows("MostWindows", "", kModul, [](Definicja<MostWindows>& d) {
  d.metodaKlasy("BrowseForFolder", &BrowseForFolder, domyslnie(Wartosc(), "Wybierz katalog"));
});
// The e-invoice client here is native: no .NET Framework is needed, so the
// checks for it pass and nobody is sent to install it.
Rejestracja<NetFramework> rNet("NetFramework", "", kModul, [](Definicja<NetFramework>& d) {
  d.metodaKlasy("IsNETFramework481Supported", [](Klasa&, Argumenty) { return Wartosc(true); })
      .metodaKlasy("IsNetFramework4Supported", [](Klasa&, Argumenty) { return Wartosc(true); });
});
}  // namespace

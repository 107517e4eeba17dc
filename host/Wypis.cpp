#include "Wypis.h"

#include <algorithm>

#include "platform/Rdzen.h"

namespace {
bool maszynowo_ = false;
}

void Wypis::ustawMaszynowo(bool m) { maszynowo_ = m; }
bool Wypis::maszynowo() { return maszynowo_; }

std::string Wypis::liczba(const Liczba& x, int miejsca) {
  const Liczba z = miejsca < 0 ? x.znormalizowana() : x.zaokraglij(miejsca);
  const int m = miejsca < 0 ? z.skala() : miejsca;
  return maszynowo_ ? z.format(m, false, '.') : z.format(m, true, ',');
}

std::string Wypis::kwota(const Liczba& x) { return liczba(x, 2); }
std::string Wypis::procent(const Liczba& x) { return liczba(x, 2) + "%"; }
std::string Wypis::kurs(const Liczba& x) { return liczba(x, std::max(4, x.znormalizowana().skala())); }
std::string Wypis::kwota(const Wartosc& v) { return v.jestLiczba() ? kwota(v.liczba()) : std::string(); }

std::string Wypis::wartosc(const Wartosc& v) {
  if (v.jestLiczba()) return liczba(v.liczba(), v.liczba().skala());
  if (v.jestData()) return data(v.dataLub());
  if (v.jestTekst()) return AllTrim(v.tekst());
  return v.nil() ? std::string() : AllTrim(StrTrim(v));
}

std::string Wypis::lista(Plan& p) {
  std::string wyj = p.title() + "\n";
  if (!p.Przegladarka_) return wyj;
  auto& b = *p.Przegladarka_;
  for (long n = 1; n <= b.ileWierszy(); ++n) {
    std::string l;
    bool pierwsza = true;
    for (size_t k = 0; k < b.kolumny().size(); ++k) {
      if (b.kolumny()[k]->ukryta) continue;
      l += (pierwsza ? "" : " | ") + wartosc(b.komorka(n, static_cast<int>(k + 1)));
      pierwsza = false;
    }
    wyj += l + "\n";
  }
  return wyj;
}

std::string Wypis::data(const Data& d) {
  if (d.pusta()) return std::string();
  return maszynowo_ ? d.iso() : d.dtoc();
}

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

std::string Wypis::kolumna(const std::string& t, size_t szer, bool doPrawej) {
  if (Len(t) > szer) return szer == 0 ? std::string() : Left(t, static_cast<long>(szer - 1)) + "…";
  return doPrawej ? PadL(t, szer) : PadR(t, szer);
}

Wypis::Tabela& Wypis::Tabela::wiersz(std::vector<std::string> komorki) {
  komorki.resize(kolumny_.size());
  wiersze_.push_back({std::move(komorki)});
  return *this;
}

Wypis::Tabela& Wypis::Tabela::linia(std::string tekst) {
  wiersze_.push_back({{std::move(tekst)}, true});
  return *this;
}

void Wypis::Tabela::wypisz(std::ostream& out) const {
  std::vector<size_t> szer(kolumny_.size());
  for (size_t k = 0; k < kolumny_.size(); ++k) {
    // A blank on the side that meets the neighbour, unless a separator stands there.
    const bool odstep = kolumny_[k].doPrawej ? k > 0 && kolumny_[k].przed.empty()
                                             : k + 1 < kolumny_.size() && kolumny_[k + 1].przed.empty();
    szer[k] = kolumny_[k].szer;
    for (const auto& w : wiersze_)
      if (!w.linia) szer[k] = std::max(szer[k], Len(w.komorki[k]) + (odstep ? 1 : 0));
  }
  for (const auto& w : wiersze_) {
    if (w.linia) {
      out << w.komorki.front() << "\n";
      continue;
    }
    std::string l;
    for (size_t k = 0; k < kolumny_.size(); ++k) {
      l += kolumny_[k].przed;
      const std::string& t = w.komorki[k];
      if (k + 1 == kolumny_.size() && !kolumny_[k].doPrawej) l += t;
      else l += kolumny_[k].doPrawej ? PadL(t, szer[k]) : PadR(t, szer[k]);
    }
    out << l << "\n";
  }
}

std::string Wypis::data(const Data& d) {
  if (d.pusta()) return std::string();
  return maszynowo_ ? d.iso() : d.dtoc();
}

#include "WejsciePolecen.h"

#include <algorithm>
#include <cctype>

#include "platform/Funkcje.h"
#include "platform/Rdzen.h"

Data DataPolecenia(const std::string& pole, const std::string& t) {
  const std::string s = AllTrim(t);
  const bool polska = s.size() == 10 && s[2] == '.';
  Data d = s.size() != 10 ? Data() : polska ? Data::ctod(s) : Data::zIso(s);
  if (!d.pusta()) return d;
  // Digits where the form has them: the form is right and the day is not.
  auto wFormie = [&s](const char* wzor) {
    if (s.size() != std::char_traits<char>::length(wzor)) return false;
    for (size_t i = 0; i < s.size(); ++i)
      if (wzor[i] == '9' ? !std::isdigit(static_cast<unsigned char>(s[i])) : s[i] != wzor[i]) return false;
    return true;
  };
  if (wFormie("9999-99-99") || wFormie("99.99.9999"))
    throw BladWykonania(pole + ": „" + s + "” nie jest prawidłową datą – taki dzień nie istnieje.");
  throw BladWykonania(pole + " wymaga daty DD.MM.RRRR albo RRRR-MM-DD, podano: \"" + t + "\".");
}

namespace {

// The letters of a name as code points, lower case, blanks squeezed: the
// distance counts letters, not the bytes of Polish ones.
std::u32string literyNazwy(const std::string& t) {
  const std::string s = Lower(AllTrim(t));
  std::u32string z;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    char32_t k = n == 1 ? c : c & (0x7F >> n);
    for (int j = 1; j < n && i + j < s.size(); ++j) k = (k << 6) | (static_cast<unsigned char>(s[i + j]) & 0x3F);
    if (!(k == U' ' && !z.empty() && z.back() == U' ')) z.push_back(k);
    i += static_cast<size_t>(n);
  }
  return z;
}

size_t odlegloscNazw(const std::u32string& a, const std::u32string& b) {
  std::vector<size_t> w(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) w[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t ukos = w[0];
    w[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t gora = w[j];
      w[j] = std::min({w[j] + 1, w[j - 1] + 1, ukos + (a[i - 1] == b[j - 1] ? 0 : 1)});
      ukos = gora;
    }
  }
  return w[b.size()];
}

}  // namespace

std::vector<std::string> NajblizszeNazwy(const std::string& nazwa, const std::vector<std::string>& nazwy) {
  const std::u32string szukana = literyNazwy(nazwa);
  std::vector<std::pair<size_t, std::string>> kandydaci;
  for (const auto& n : nazwy) {
    const std::u32string z = literyNazwy(n);
    if (z.empty() || std::any_of(kandydaci.begin(), kandydaci.end(), [&](const auto& k) { return k.second == n; })) continue;
    const size_t d = odlegloscNazw(szukana, z);
    // Near: a third of the longer name may differ (at least two letters), or the name holds what was typed.
    const size_t prog = std::max<size_t>(2, std::max(szukana.size(), z.size()) / 3);
    const bool zawiera = szukana.size() >= 3 && z.find(szukana) != std::u32string::npos;
    if (d <= prog || zawiera) kandydaci.emplace_back(zawiera ? std::min(d, prog) : d, n);
  }
  std::stable_sort(kandydaci.begin(), kandydaci.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> wynik;
  for (size_t i = 0; i < kandydaci.size() && i < 3; ++i) wynik.push_back(kandydaci[i].second);
  return wynik;
}

std::string PodpowiedzNazw(const std::string& nazwa, const std::vector<std::string>& nazwy, bool cudzyslow) {
  const auto n = NajblizszeNazwy(nazwa, nazwy);
  if (n.empty()) return {};
  std::string t = " Najbliższe: ";
  for (size_t i = 0; i < n.size(); ++i) t += (i ? ", " : "") + (cudzyslow ? "„" + n[i] + "”" : n[i]);
  return t + ".";
}

std::vector<std::string> EtykietyPol(Kontrolka& okno) {
  std::vector<std::string> e;
  DlaKazdej(okno, [&](Kontrolka& x) {
    if (auto* p = dynamic_cast<Pole*>(&x); p && !p->etykieta.empty()) e.push_back(p->etykieta);
  });
  return e;
}

std::vector<std::pair<std::string, std::string>> ParyPol(const std::vector<std::string>& slowa, size_t od, const std::string& czego) {
  std::vector<std::pair<std::string, std::string>> p;
  for (size_t i = od; i < slowa.size(); ++i) {
    const auto r = slowa[i].find('=');
    if (r == std::string::npos) throw BladWykonania("Pole " + czego + " podaj jako POLE=WARTOŚĆ, podano: \"" + slowa[i] + "\".");
    p.emplace_back(AllTrim(slowa[i].substr(0, r)), slowa[i].substr(r + 1));
  }
  return p;
}

std::string BrakPola(const std::string& czego, const std::string& nazwa, Kontrolka& okno) {
  return czego + " nie ma pola „" + nazwa + "”." + PodpowiedzNazw(nazwa, EtykietyPol(okno));
}

Kontrolka& PoleOkna(Kontrolka& okno, const std::string& nazwa, const std::string& czego) {
  Kontrolka* k = ZnajdzKontrolke(okno, nazwa);
  DlaKazdej(okno, [&](Kontrolka& x) {
    if (auto* p = dynamic_cast<Pole*>(&x); !k && p && p->etykieta == nazwa) k = &x;
  });
  if (!k) throw BladWykonania(BrakPola(czego, nazwa, okno));
  return *k;
}

std::string OdmowaZPolem(Okno& okno, const std::string& komunikat) {
  auto* p = dynamic_cast<Pole*>(okno.fokus());
  if (komunikat.empty() || !p || p->etykieta.empty() || komunikat.find("„" + p->etykieta + "”") != std::string::npos) return komunikat;
  std::string t = komunikat;
  while (!t.empty() && (t.back() == '.' || t.back() == ' ')) t.pop_back();
  return t + " (pole „" + p->etykieta + "”).";
}

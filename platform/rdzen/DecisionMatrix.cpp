#include "DecisionMatrix.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include "../runtime/Adaptery.h"
#include "../runtime/Tekst.h"

namespace {
struct Czytnik {
  const std::string& s;
  size_t i = 0;
  void spacje() {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  }
  bool koniec() {
    spacje();
    return i >= s.size();
  }
  std::string slowo() {
    spacje();
    size_t p = i;
    while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_')) ++i;
    return s.substr(p, i - p);
  }
  std::string op() {
    spacje();
    static const char* ops[] = {"<>", "<=", ">=", "=", "<", ">"};
    for (const char* o : ops) {
      if (s.compare(i, std::strlen(o), o) == 0) {
        i += std::strlen(o);
        return o;
      }
    }
    size_t p = i;
    std::string w = slowo();
    if (Lower(w) == "w") return "w";
    i = p;
    return "";
  }
  bool znak(char c) {
    spacje();
    if (i < s.size() && s[i] == c) {
      ++i;
      return true;
    }
    return false;
  }
  // A constant, or a variable name (returned in `zmienna`).
  std::optional<Wartosc> wartosc(std::string& zmienna) {
    spacje();
    zmienna.clear();
    if (i >= s.size()) return std::nullopt;
    if (s[i] == '"') {
      std::string t;
      ++i;
      while (i < s.size()) {
        if (s[i] == '"') {
          if (i + 1 < s.size() && s[i + 1] == '"') {
            t += '"';
            i += 2;
            continue;
          }
          ++i;
          return Wartosc(t);
        }
        t += s[i++];
      }
      return std::nullopt;  // unterminated text
    }
    if (s.compare(i, 3, ".T.") == 0 || s.compare(i, 3, ".t.") == 0) {
      i += 3;
      return Wartosc(true);
    }
    if (s.compare(i, 3, ".F.") == 0 || s.compare(i, 3, ".f.") == 0) {
      i += 3;
      return Wartosc(false);
    }
    size_t p = i;
    if (s[i] == '-' || s[i] == '+' || std::isdigit(static_cast<unsigned char>(s[i]))) {
      ++i;
      while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.' || s[i] == '-')) ++i;
      std::string t = s.substr(p, i - p);
      if (t.size() == 10 && t[4] == '-' && t[7] == '-') {
        Data d = Data::zIso(t);
        if (d.pusta()) return std::nullopt;
        return Wartosc(d);
      }
      if (auto x = Liczba::parsuj(t)) return Wartosc(*x);
      return std::nullopt;
    }
    std::string w = slowo();
    if (w.empty()) return std::nullopt;
    zmienna = WielkieAscii(w);
    return Wartosc();
  }
};

int porownaj(const Wartosc& a, const Wartosc& b, bool& zgodne) {
  zgodne = true;
  if (a.jestLiczba() && b.jestLiczba()) return a.liczba() < b.liczba() ? -1 : (a.liczba() == b.liczba() ? 0 : 1);
  if (a.jestData() && b.jestData()) return a.data() < b.data() ? -1 : (a.data() == b.data() ? 0 : 1);
  if (a.jestTekst() && b.jestTekst()) return a.tekst().compare(b.tekst()) < 0 ? -1 : (a.tekst() == b.tekst() ? 0 : 1);
  if (a.jestLogiczna() && b.jestLogiczna()) return a.logiczna() == b.logiczna() ? 0 : 1;
  zgodne = false;
  return 0;
}
}  // namespace

bool DecisionMatrix::load(const std::filesystem::path& plik0, bool scisle) {
  // Callers name the files with Windows separators ("\\Jpk\\JPK_V7M_3.text").
  std::filesystem::path plik = plik0;
  std::error_code ec;
  if (!std::filesystem::exists(plik, ec)) {
    std::string t = plik0.string();
    std::replace(t.begin(), t.end(), '\\', '/');
    plik = t;
  }
  std::ifstream f(plik, std::ios::binary);
  if (!f) {
    reguly_.clear();
    blad_ = "Nie można otworzyć pliku " + plik.string();
    return false;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  return loadText(ss.str(), scisle);
}

bool DecisionMatrix::loadText(const std::string& tekst, bool scisle) {
  std::vector<Regula> reguly;
  std::map<std::string, Wartosc> zmienne = zmienne_;
  std::optional<Regula> biezaca;
  blad_.clear();
  std::istringstream in(tekst);
  std::string linia;
  int nr = 0;
  auto zly = [&](const std::string& co) {
    blad_ = "Wiersz " + std::to_string(nr) + ": " + co;
    return false;
  };
  while (std::getline(in, linia)) {
    ++nr;
    if (!linia.empty() && linia.back() == '\r') linia.pop_back();
    if (nr == 1 && linia.compare(0, 3, "\xEF\xBB\xBF") == 0) linia.erase(0, 3);
    std::string t = AllTrim(linia);
    if (t.empty() || t[0] == '#') continue;
    Czytnik c{t};
    std::string kw = Lower(c.slowo());
    bool ok = true;
    if (kw == "zmienna" && !biezaca) {
      std::string n = WielkieAscii(c.slowo());
      std::string z;
      auto w = (n.empty() || !c.znak('=')) ? std::nullopt : c.wartosc(z);
      if (!w || !z.empty() || !c.koniec()) ok = false;
      else zmienne[n] = *w;
    } else if (kw == "regula" && !biezaca && c.koniec()) {
      biezaca = Regula{};
    } else if (kw == "koniec" && biezaca && c.koniec()) {
      reguly.push_back(std::move(*biezaca));
      biezaca.reset();
    } else if (kw == "gdy" && biezaca) {
      Warunek w;
      w.fakt = WielkieAscii(c.slowo());
      w.op = c.op();
      if (w.fakt.empty() || w.op.empty()) ok = false;
      while (ok) {
        Wyraz x;
        auto v = c.wartosc(x.zmienna);
        if (!v) {
          ok = false;
          break;
        }
        x.stala = *v;
        w.wartosci.push_back(std::move(x));
        if (c.koniec()) break;
        if (w.op != "w" || !c.znak(',')) ok = false;
      }
      if (ok) biezaca->warunki.push_back(std::move(w));
    } else if (kw == "wymaga" && biezaca) {
      std::string n = c.slowo();
      std::string z;
      std::string powod;
      if (n.empty()) ok = false;
      else if (!c.koniec()) {
        auto v = c.wartosc(z);
        if (!v || !v->jestTekst() || !c.koniec()) ok = false;
        else powod = v->tekst();
      }
      if (ok) biezaca->wymaga.push_back({n, powod});
    } else {
      ok = false;
    }
    if (!ok && scisle) {
      reguly_.clear();
      return zly("nie rozpoznano \"" + t + "\"");
    }
  }
  if (biezaca && scisle) {
    reguly_.clear();
    return zly("reguła bez \"koniec\"");
  }
  reguly_ = std::move(reguly);
  zmienne_ = std::move(zmienne);
  return true;
}

Wartosc DecisionMatrix::wyslij(std::string_view metoda, Argumenty args) {
  if (!klasa().metoda(metoda)) {
    const bool przypisanie = !metoda.empty() && metoda.front() == '_';
    const std::string nazwa = WielkieAscii(przypisanie ? metoda.substr(1) : metoda);
    if (zmienne_.count(nazwa)) {
      if (!przypisanie) return zmienne_[nazwa];
      zmienne_[nazwa] = arg(args, 0);
      return arg(args, 0);
    }
  }
  return Obiekt::wyslij(metoda, args);
}

bool DecisionMatrix::rozumie(std::string_view metoda) const {
  if (Obiekt::rozumie(metoda)) return true;
  const bool przypisanie = !metoda.empty() && metoda.front() == '_';
  return zmienne_.count(WielkieAscii(przypisanie ? metoda.substr(1) : metoda)) > 0;
}

void DecisionMatrix::ustawZmienna(const std::string& nazwa, Wartosc w) { zmienne_[WielkieAscii(nazwa)] = std::move(w); }

Wartosc DecisionMatrix::zmienna(const std::string& nazwa) const {
  auto it = zmienne_.find(WielkieAscii(nazwa));
  return it == zmienne_.end() ? Wartosc() : it->second;
}

Wartosc DecisionMatrix::wartosc(const Wyraz& w) const {
  if (w.zmienna.empty()) return w.stala;
  auto it = zmienne_.find(w.zmienna);
  return it == zmienne_.end() ? defaultValue : it->second;
}

bool DecisionMatrix::spelniony(const Warunek& w, const std::map<std::string, Wartosc>& fakty) const {
  auto it = fakty.find(w.fakt);
  Wartosc f = it == fakty.end() ? defaultValue : it->second;
  bool zgodne = false;
  if (w.op == "w") {
    for (auto& x : w.wartosci)
      if (porownaj(f, wartosc(x), zgodne) == 0 && zgodne) return true;
    return false;
  }
  int c = porownaj(f, wartosc(w.wartosci.front()), zgodne);
  if (!zgodne) return false;
  if (w.op == "=") return c == 0;
  if (w.op == "<>") return c != 0;
  if (w.op == "<") return c < 0;
  if (w.op == "<=") return c <= 0;
  if (w.op == ">") return c > 0;
  return c >= 0;
}

std::vector<std::string> DecisionMatrix::wymagane(const std::map<std::string, Wartosc>& f) const {
  std::vector<std::string> w;
  for (auto& r : reguly_) {
    bool ok = true;
    for (auto& x : r.warunki)
      if (!spelniony(x, f)) {
        ok = false;
        break;
      }
    if (!ok) continue;
    for (auto& [n, p] : r.wymaga)
      if (std::find(w.begin(), w.end(), n) == w.end()) w.push_back(n);
  }
  return w;
}

std::vector<std::string> DecisionMatrix::fakty() const {
  std::vector<std::string> w;
  for (auto& r : reguly_)
    for (auto& x : r.warunki)
      if (std::find(w.begin(), w.end(), x.fakt) == w.end()) w.push_back(x.fakt);
  return w;
}

Wartosc DecisionMatrix::whatIsRequired(const Wartosc& fakty) const {
  std::map<std::string, Wartosc> f;
  if (fakty.jestTablica())
    for (auto& p : fakty.tablica())
      if (p.jestTablica() && p[1].jestTekst()) f[WielkieAscii(p[1].tekst())] = p[2];
  std::vector<std::string> kolejnosc;
  std::map<std::string, std::vector<std::string>> powody;
  for (auto& r : reguly_) {
    bool ok = true;
    for (auto& w : r.warunki)
      if (!spelniony(w, f)) {
        ok = false;
        break;
      }
    if (!ok) continue;
    for (auto& [n, p] : r.wymaga) {
      if (!powody.count(n)) kolejnosc.push_back(n);
      auto& v = powody[n];
      if (!p.empty() && std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
    }
  }
  Tablica wynik;
  for (auto& n : kolejnosc) {
    Tablica t;
    for (auto& p : powody[n]) t.push_back(Wartosc(p));
    wynik.push_back(Wartosc::tablica({Wartosc(n), Wartosc(std::move(t))}));
  }
  return Wartosc(std::move(wynik));
}

namespace {
Rejestracja<DecisionMatrix> rDecisionMatrix("DecisionMatrix", "", "Rdzen", [](Definicja<DecisionMatrix>& d) {
  d.konstruktor<>()
      .metoda("load", [](DecisionMatrix& m, Argumenty a) { return Wartosc(m.load(arg(a, 0).tekstLub(""), arg(a, 1).logicznaLub(true))); })
      .metoda("whatIsRequired", &DecisionMatrix::whatIsRequired)
      .pole("defaultValue", &DecisionMatrix::defaultValue);
});
}  // namespace

// Writes the classification file Kst2016.xml from the CSV sources kept in
// the repository, at build time. A fault in a source stops the build with
// the file and the row, so that a broken table never reaches a user.
//
//   generuj-kst <kst2016.csv> <stawki.csv> <Kst2016.xml>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Blad {
  std::string tekst;
};

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Rows of fields separated by semicolons; blank rows and rows beginning with
// "#" are notes. Calls `f` with the fields and the row number.
template <class F>
void czytaj(const std::string& plik, size_t ilePol, F f) {
  std::ifstream in(plik);
  if (!in) throw Blad{"Nie można otworzyć pliku " + plik};
  std::string linia;
  for (int nr = 1; std::getline(in, linia); ++nr) {
    std::string t = trim(linia);
    if (t.empty() || t[0] == '#') continue;
    std::vector<std::string> pola;
    std::stringstream ss(linia);
    for (std::string p; std::getline(ss, p, ';');) pola.push_back(trim(p));
    if (!linia.empty() && linia.back() == ';') pola.push_back("");
    if (pola.size() != ilePol)
      throw Blad{plik + ", wiersz " + std::to_string(nr) + ": " + std::to_string(pola.size()) + " pól zamiast " +
                 std::to_string(ilePol)};
    f(pola, [&](const std::string& co) { return Blad{plik + ", wiersz " + std::to_string(nr) + ": " + co}; });
  }
}

std::string xml(const std::string& s) {
  std::string w;
  for (char c : s) {
    switch (c) {
      case '&': w += "&amp;"; break;
      case '<': w += "&lt;"; break;
      case '>': w += "&gt;"; break;
      case '"': w += "&quot;"; break;
      default: w += c;
    }
  }
  return w;
}

bool cyfry(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// "1,5" as the act writes it becomes "1.5" as the file is read.
template <class B>
std::string stawka(const std::string& s, const B& blad) {
  std::string w = s;
  for (auto& c : w)
    if (c == ',') c = '.';
  size_t kropka = w.find('.');
  std::string calk = w.substr(0, kropka), ulam = kropka == std::string::npos ? "" : w.substr(kropka + 1);
  if (!cyfry(calk) || (kropka != std::string::npos && !cyfry(ulam)) || std::stoi(calk) > 100)
    throw blad("nieprawidłowa stawka \"" + s + "\"");
  return w;
}

struct Doprecyzowanie {
  std::string nazwa, stawka;
};
struct Wezel {
  std::string kod, nazwa, pkwiu, pkob, stawka;
  std::vector<Doprecyzowanie> doprecyzowania;
  std::vector<Wezel*> dzieci;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "Użycie: generuj-kst kst2016.csv stawki.csv Kst2016.xml\n";
    return 2;
  }
  try {
    std::map<std::string, Wezel> wezly;
    std::vector<Wezel*> grupy;
    std::vector<std::string> kolejnosc;
    czytaj(argv[1], 4, [&](const std::vector<std::string>& p, auto blad) {
      const std::string& kod = p[0];
      if (!cyfry(kod) || kod.size() > 3) throw blad("nieprawidłowy symbol \"" + kod + "\"");
      if (p[1].empty()) throw blad("brak nazwy");
      if (wezly.count(kod)) throw blad("symbol " + kod + " powtórzony");
      Wezel* rodzic = nullptr;
      if (kod.size() > 1) {
        auto it = wezly.find(kod.substr(0, kod.size() - 1));
        if (it == wezly.end()) throw blad("symbol " + kod + " bez grupowania nadrzędnego");
        rodzic = &it->second;
      }
      Wezel& w = wezly[kod];
      w.kod = kod;
      w.nazwa = p[1];
      w.pkwiu = p[2];
      w.pkob = p[3];
      if (kod.size() < 3 && (!w.pkwiu.empty() || !w.pkob.empty())) throw blad("PKWiU i PKOB podaje się tylko przy rodzajach");
      if (rodzic) rodzic->dzieci.push_back(&w);
      else grupy.push_back(&w);
    });
    czytaj(argv[2], 4, [&](const std::vector<std::string>& p, auto blad) {
      auto it = wezly.find(p[2]);
      if (it == wezly.end()) throw blad("symbol " + p[2] + " nie występuje w klasyfikacji");
      Wezel& w = it->second;
      std::string s = stawka(p[1], blad);
      if (p[3].empty()) {
        if (!w.stawka.empty()) throw blad("stawka symbolu " + p[2] + " podana drugi raz");
        w.stawka = s;
      } else {
        if (w.kod.size() != 3) throw blad("doprecyzowanie dotyczy rodzaju, a " + p[2] + " nim nie jest");
        w.doprecyzowania.push_back({p[3], s});
      }
    });
    std::string tmp = std::string(argv[3]) + ".tmp";
    {
      std::ofstream out(tmp, std::ios::binary);
      out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kst>\n";
      for (Wezel* g : grupy) {
        out << "  <grupa kod=\"" << g->kod << "\" nazwa=\"" << xml(g->nazwa) << "\" stawka=\"" << g->stawka << "\">\n";
        for (Wezel* p : g->dzieci) {
          out << "    <podgrupa kod=\"" << p->kod << "\" nazwa=\"" << xml(p->nazwa) << "\" stawka=\"" << p->stawka << "\">\n";
          for (Wezel* r : p->dzieci) {
            out << "      <wyszczegolnienie kod=\"" << r->kod << "\" nazwa=\"" << xml(r->nazwa) << "\" stawka=\"" << r->stawka
                << "\" pkwiu=\"" << xml(r->pkwiu) << "\" pkob=\"" << xml(r->pkob) << "\"";
            if (r->doprecyzowania.empty()) {
              out << "/>\n";
              continue;
            }
            out << ">\n";
            for (auto& d : r->doprecyzowania)
              out << "        <doprecyzowanie nazwa=\"" << xml(d.nazwa) << "\" stawka=\"" << d.stawka << "\"/>\n";
            out << "      </wyszczegolnienie>\n";
          }
          out << "    </podgrupa>\n";
        }
        out << "  </grupa>\n";
      }
      out << "</kst>\n";
      if (!out) throw Blad{"Nie można zapisać pliku " + tmp};
    }
    if (std::rename(tmp.c_str(), argv[3]) != 0) throw Blad{"Nie można zapisać pliku " + std::string(argv[3])};
  } catch (const Blad& b) {
    std::cerr << "generuj-kst: " << b.tekst << "\n";
    return 1;
  }
  return 0;
}

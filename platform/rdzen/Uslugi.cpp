#include "Uslugi.h"

#include "../runtime/Tekst.h"

#include "Pomocnicze.h"

#include "../funkcje/IniFile.h"
#include "../runtime/Zegar.h"

#include <cstdio>
#include <cstdlib>

namespace {
// Seconds of the program's clock, so that a test that moves the clock moves the expiry.
long long teraz() {
  Data d = Zegar::dzis();
  int g = 0, m = 0, s = 0;
  std::sscanf(Zegar::czas().c_str(), "%d:%d:%d", &g, &m, &s);
  return (d.pusta() ? 0LL : static_cast<long long>(d.dniOdEpoki())) * 86400 + g * 3600 + m * 60 + s;
}
}  // namespace

bool Cache::istnieje(const std::string& klucz) {
  auto it = v_.find(klucz);
  if (it == v_.end()) return false;
  if (zywotnosc_ > 0 && teraz() - it->second.od >= zywotnosc_) {
    v_.erase(it);
    return false;
  }
  return true;
}

Wartosc Cache::pobierz(const std::string& klucz) { return istnieje(klucz) ? v_.at(klucz).w : Wartosc(); }

Wartosc Cache::pobierz(const std::string& klucz, const BlokPtr& oblicz) {
  if (istnieje(klucz)) return v_.at(klucz).w;
  Wartosc w = oblicz ? Eval(oblicz) : Wartosc();
  ustaw(klucz, w);
  return w;
}

void Cache::ustaw(const std::string& klucz, Wartosc w) { v_[klucz] = Wpis{std::move(w), teraz()}; }

UstawieniaOkna::UstawieniaOkna(std::filesystem::path plik, std::string nazwaOkna)
    : plik_(std::move(plik)), sekcja_(std::move(nazwaOkna)) {}

void UstawieniaOkna::zapisz(const Kontrolka& okno) {
  IniFile ini(plik_);
  ini.load();
  ini.update(sekcja_, "X", std::to_string(okno.pozycja().x));
  ini.update(sekcja_, "Y", std::to_string(okno.pozycja().y));
  ini.update(sekcja_, "Szerokosc", std::to_string(okno.currentSize().szer));
  ini.update(sekcja_, "Wysokosc", std::to_string(okno.currentSize().wys));
  ini.save();
}

bool UstawieniaOkna::wczytaj(Kontrolka& okno) {
  IniFile ini(plik_);
  if (!ini.load() || !ini.has(sekcja_, "Szerokosc")) return false;
  // A value that is not a whole number keeps the window's own.
  auto liczba = [&](const char* k, int dom) {
    auto l = Liczba::parsuj(AllTrim(ini.get(sekcja_, k)));
    return l && l->calkowitaWartosc() && l->abs() <= Liczba(1000000) ? static_cast<int>(l->calkowita()) : dom;
  };
  int s = liczba("Szerokosc", okno.currentSize().szer), w = liczba("Wysokosc", okno.currentSize().wys);
  // A size that no window can have is not restored.
  if (s <= 0 || w <= 0 || s > 20000 || w > 20000) return false;
  okno.setPos({liczba("X", okno.pozycja().x), liczba("Y", okno.pozycja().y)});
  okno.setSize({s, w});
  return true;
}

std::filesystem::path UstawieniaOkna::plikUzytkownika() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path baza;
  if (xdg && *xdg) {
    baza = xdg;
  } else {
    const char* dom = std::getenv("HOME");
    baza = std::filesystem::path(dom && *dom ? dom : ".") / ".config";
  }
  return baza / "Ksiegowosc" / "okna.ini";
}

bool UstawieniaOkna::odczytaj(Kontrolka& okno, const std::string& klucz) {
  return UstawieniaOkna(plikUzytkownika(), klucz).wczytaj(okno);
}

void UstawieniaOkna::zapisz(const Kontrolka& okno, const std::string& klucz) {
  std::error_code e;
  std::filesystem::create_directories(plikUzytkownika().parent_path(), e);
  // A window's place is a convenience: a folder that cannot be written loses it, nothing more.
  if (e) return;
  UstawieniaOkna(plikUzytkownika(), klucz).zapisz(okno);
}

namespace {
struct KlasaUstawieniaOkna : Obiekt {};

Rejestracja<KlasaUstawieniaOkna> rUstawieniaOkna("UstawieniaOkna", "", "Rdzen", [](Definicja<KlasaUstawieniaOkna>& d) {
  d.metodaKlasy("odczytaj", [](Klasa&, Argumenty a) {
     Kontrolka* k = kontrolka(arg(a, 0));
     return Wartosc(k && UstawieniaOkna::odczytaj(*k, arg(a, 1).tekstLub("")));
   }).metodaKlasy("zapisz", [](Klasa&, Argumenty a) {
    if (Kontrolka* k = kontrolka(arg(a, 0))) UstawieniaOkna::zapisz(*k, arg(a, 1).tekstLub(""));
    return Wartosc();
  });
});

Rejestracja<Cache> rCache("Cache", "", "Rdzen", [](Definicja<Cache>& d) {
  d.konstruktor<long long>()
      .metoda("getItem", [](Cache& c, Argumenty a) { return c.pobierz(arg(a, 0).tekstLub("")); })
      .metoda("setItem", [](Cache& c, Argumenty a) { c.ustaw(arg(a, 0).tekstLub(""), arg(a, 1)); return arg(a, 1); })
      .metoda("pobierz", [](Cache& c, Argumenty a) {
        return arg(a, 1).jestBlok() ? c.pobierz(arg(a, 0).tekstLub(""), arg(a, 1).blok()) : c.pobierz(arg(a, 0).tekstLub(""));
      })
      // Answers the value kept, so that a block can keep and use it at once.
      .metoda("ustaw", [](Cache& c, Argumenty a) { c.ustaw(arg(a, 0).tekstLub(""), arg(a, 1)); return arg(a, 1); })
      .metoda("istnieje", &Cache::istnieje)
      .metoda("usun", &Cache::usun)
      .metoda("wyczysc", &Cache::wyczysc);
});

Rejestracja<Modul> rModul("Modul", "", "Rdzen", [](Definicja<Modul>& d) {
  d.konstruktor<>().metoda("init", &Modul::init, odpowiadaSoba);
});
}  // namespace

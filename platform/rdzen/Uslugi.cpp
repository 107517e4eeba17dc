#include "Uslugi.h"

#include "../runtime/Tekst.h"

#include "../runtime/Adaptery.h"

#include "IniFile.h"

Wartosc Cache::pobierz(const std::string& klucz) const {
  auto it = v_.find(klucz);
  return it == v_.end() ? Wartosc() : it->second;
}

Wartosc Cache::pobierz(const std::string& klucz, const BlokPtr& oblicz) {
  auto it = v_.find(klucz);
  if (it != v_.end()) return it->second;
  Wartosc w = oblicz ? Eval(oblicz) : Wartosc();
  v_[klucz] = w;
  return w;
}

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

namespace {
Rejestracja<Cache> rCache("Cache", "", "Rdzen", [](Definicja<Cache>& d) {
  d.konstruktor<>()
      .metoda("pobierz", [](Cache& c, Argumenty a) {
        return arg(a, 1).jestBlok() ? c.pobierz(arg(a, 0).tekstLub(""), arg(a, 1).blok()) : c.pobierz(arg(a, 0).tekstLub(""));
      })
      // Answers the value kept, so that a block can keep and use it at once.
      .metoda("ustaw", [](Cache& c, Argumenty a) { c.ustaw(arg(a, 0).tekstLub(""), arg(a, 1)); return arg(a, 1); })
      .metoda("istnieje", &Cache::istnieje)
      .metoda("usun", &Cache::usun)
      .metoda("wyczysc", &Cache::wyczysc);
});
}  // namespace

#include "KlientWefo.h"

bool KlientWefo::zadeklarowany() { return ZmiennePubliczne::instancja().istnieje(Zmienna); }

ObiektPtr KlientWefo::obiekt() {
  const Wartosc& w = ZmiennePubliczne::instancja().pobierz(Zmienna);
  return w.jestObiekt() ? w.obiekt() : nullptr;
}

Wartosc KlientWefo::wyslij(std::string_view metoda, Argumenty args) {
  auto o = obiekt();
  return o ? o->wyslij(metoda, args) : Wartosc();
}

std::string KlientWefo::tekst(std::string_view czlon) { return wyslij(czlon).tekstLub(""); }

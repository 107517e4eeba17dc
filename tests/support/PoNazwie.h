#pragma once
// Messages and new() by name with the arguments written in place, as a text
// code block would send them.
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/Runtime.h"

inline Wartosc Wyslij(const ObiektPtr& o, std::string_view metoda, std::initializer_list<Wartosc> a = {}) {
  std::vector<Wartosc> v(a);
  return o->wyslij(metoda, v);
}
inline Wartosc Wyslij(Klasa& k, std::string_view metoda, std::initializer_list<Wartosc> a = {}) {
  std::vector<Wartosc> v(a);
  return k.wyslij(metoda, v);
}
inline ObiektPtr NowyPoNazwie(std::string_view klasa, std::initializer_list<Wartosc> a = {}) {
  std::vector<Wartosc> v(a);
  return KlasaONazwie(klasa).nowy(v);
}

#include <set>

#include "../Runtime.h"

namespace {
std::set<std::string, std::less<>>& moduly() {
  static std::set<std::string, std::less<>> m;
  return m;
}

// The runtime's own functions are there before any library asks for them.
struct StartRuntime {
  StartRuntime() { ZarejestrujFunkcjeWbudowane(); }
} gStart;
}  // namespace

ModulBiblioteki::ModulBiblioteki(std::string nazwa, std::string wymaganaWersja) : nazwa_(std::move(nazwa)) {
  if (wymaganaWersja > WersjaRuntime)
    throw BladWykonania("Biblioteka " + nazwa_ + " wymaga wersji " + wymaganaWersja + " środowiska.");
  moduly().insert(WielkieAscii(nazwa_));
}

ModulBiblioteki::~ModulBiblioteki() {
  auto it = moduly().find(WielkieAscii(nazwa_));
  if (it != moduly().end()) moduly().erase(it);
}

bool ModulBiblioteki::zaladowany(std::string_view nazwa) { return moduly().count(WielkieAscii(nazwa)) != 0; }

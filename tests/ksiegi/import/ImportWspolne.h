#pragma once
// What the import tests share: the folder of their sample files, a file read whole,
// the amounts and fields a read document is compared with, a window's first control of a kind.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/Rdzen.h"
#include "platform/runtime/Liczba.h"
#include "platform/runtime/Wartosc.h"

namespace wsparcie {
inline const std::filesystem::path kDane = std::filesystem::path(KS_DANE_TESTOW) / "import";

inline std::string wczytaj(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

inline Wartosc N(const char* t) { return Wartosc(Liczba::z(t)); }
using Oczekiwane = std::vector<std::pair<const char*, Wartosc>>;
inline Wartosc para(const char* n, Wartosc w) { return Wartosc::tablica({Wartosc(n), std::move(w)}); }

template <class T>
T* znajdzPole(Kontrolka& okno) {
  T* w = nullptr;
  DlaKazdej(okno, [&](Kontrolka& k) {
    if (!w) w = dynamic_cast<T*>(&k);
  });
  return w;
}
}  // namespace wsparcie

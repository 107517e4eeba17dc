#pragma once
// The object runtime: values, exact numbers, dates, texts, classes found by
// name, code blocks and the expression language.
#include "runtime/Blad.h"
#include "runtime/Data.h"
#include "runtime/Kodowanie.h"
#include "runtime/Liczba.h"
#include "runtime/Obiekt.h"
#include "runtime/Tekst.h"
#include "runtime/Wartosc.h"
#include "runtime/Wyrazenie.h"
#include "runtime/Zegar.h"

// The runtime version the libraries state they need.
inline constexpr const char* WersjaRuntime = "2.00";

// A library's registration with the runtime: made when the library is
// loaded, undone when it is unloaded. Refuses a runtime older than required.
class ModulBiblioteki {
 public:
  ModulBiblioteki(std::string nazwa, std::string wymaganaWersja);
  ~ModulBiblioteki();
  static bool zaladowany(std::string_view nazwa);

 private:
  std::string nazwa_;
};

#pragma once
// One document the OCR service recognised, its members read once: the one
// reader of the service's result, for the entry editor and the import alike,
// so that both take its numbers, dates and texts the same way.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/Runtime.h"

struct WynikOcr {
  std::map<std::string, Wartosc, std::less<>> pola;

  // The members of the document's kind the service gives, each asked once; one
  // the service does not have stays out.
  static WynikOcr odczytaj(Obiekt& dokument);

  bool jest(std::string_view n) const { return pola.count(n) > 0; }
  Wartosc operator[](std::string_view n) const;
  // Trimmed text; a number as its digits.
  std::string tekst(std::string_view n) const;
  // A number, or a number written as text; anything else is zero.
  Liczba kwota(std::string_view n) const { return kwotaZ((*this)[n]); }
  // A date, or a date written as text.
  Data data(std::string_view n) const { return dataZ((*this)[n]); }

  // The same of a value the service gave.
  static Liczba kwotaZ(const Wartosc& w);
  static Data dataZ(const Wartosc& w);
};

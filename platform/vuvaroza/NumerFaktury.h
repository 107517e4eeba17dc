#pragma once
// Invoice numbers as the sales module writes them: the sequence number, the
// month and the year in the order the year's format names them ("NR/MM/RRRR"
// is "12/03/2024"), with any letters around them ("FV 12/03/2024") as the
// number's third segment. Numbers sort by year, month and sequence number,
// which their text does not (10/03 before 9/03, 1/12/2023 after 1/01/2024).
#include <string>
#include <string_view>

class NumerFaktury {
 public:
  // The format of the year's numbers: the parts "NR", "MM" and "RRRR" (or
  // "RR") in their order, joined by any separators.
  static std::string format(int rok);

  // The parts of a number by a format, as texts; empty when the number has
  // no such part. The digit groups of the number are the parts, from the
  // right, so a symbol with digits of its own ("FV2 12/03/2024") keeps them.
  static std::string numer(std::string_view cNumer, std::string_view cFormat);
  static std::string miesiac(std::string_view cNumer, std::string_view cFormat);
  static std::string rok(std::string_view cNumer, std::string_view cFormat);
  // What is left of the number without its parts: the symbol, trimmed.
  static std::string trzeciCzlon(std::string_view cNumer, std::string_view cFormat);

  // A text that sorts numbers by year, then month, then sequence number:
  // the year in four digits (a two-digit year is of this century), the month
  // in two and the sequence number in ten, zeros in front.
  static std::string indeks(std::string_view cRok, std::string_view cMiesiac, std::string_view cNumer);
};

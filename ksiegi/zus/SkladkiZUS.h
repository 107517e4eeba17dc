#pragma once
// The least that answers the contribution classes the lump-sum tax asks of
// the host by name (ZUSWspolnika, ZUSOsobyWspolpracujacej): the social and
// health contributions paid for each person and month, as the user types
// them, kept in the year's table SKLADKI under the person's PESEL.
#include <optional>
#include <string>
#include <vector>

#include "platform/Runtime.h"

struct SkladkiMiesiaca {
  int miesiac = 0;
  Liczba spoleczne, zdrowotne;  // paid in the month
  Liczba fundusz;               // the Labour Fund contribution paid in the month
};

class SkladkiZUS {
 public:
  // The year's contributions of a person (PESEL), month by month (twelve entries).
  static std::vector<SkladkiMiesiaca> odczytaj(int rok, const std::string& pesel);
  // Any month of the year is on file for the person.
  static bool sa(int rok, const std::string& pesel);
  // Writes a person's month (the Labour Fund amount only when given); false
  // when the row is in use on another workstation.
  static bool zapisz(int rok, const std::string& pesel, int miesiac, const Liczba& spoleczne, const Liczba& zdrowotne,
                     const std::optional<Liczba>& fundusz = std::nullopt);
  // When the contributions for a month fall due: the 20th of the next month
  // (the 10th up to 2022 for a person paying only for themselves).
  static Data terminZaplaty(int rok, int miesiac);
  // What may be deducted of the month's payments: social contributions in full
  // from revenue; the health contribution from revenue at half (from 2022),
  // or from the tax at 7.75 of its 9 % (up to 2021).
  static Liczba spoleczneDoOdliczenia(const SkladkiMiesiaca& s);
  static Liczba zdrowotneDoOdliczenia(int rok, const SkladkiMiesiaca& s);
};

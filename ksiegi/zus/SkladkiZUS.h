#pragma once
// The social and health contributions paid for each person and month, as the
// user types them, kept in the year's table SKLADKI under the person's
// PESEL: what the lump-sum tax deducts, and the least that answers the
// contribution classes asked for by name (ZUSWspolnika,
// ZUSOsobyWspolpracujacej).
#include <optional>
#include <string>
#include <vector>

#include "platform/Runtime.h"

struct SkladkiMiesiaca {
  int miesiac = 0;
  Liczba spoleczne, zdrowotne;  // paid in the month
  Liczba fundusz;               // the Labour Fund contribution paid in the month
};

// What a month's payments let be deducted from lump-sum revenue.
struct SkladkiDoOdliczenia {
  Liczba spoleczne, zdrowotne;
  friend bool operator==(const SkladkiDoOdliczenia&, const SkladkiDoOdliczenia&) = default;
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
  // The same of a person's year, month by month (twelve entries, all 0
  // when nothing is on file for the person).
  static std::vector<SkladkiDoOdliczenia> doOdliczenia(int rok, const std::string& pesel);
  // The same of the persons cooperating with a partner, added up: those on
  // the partners' card file whose row names the partner's PESEL in
  // DOLICZ_DO, of the open company.
  static std::vector<SkladkiDoOdliczenia> doOdliczeniaWspolpracujacych(int rok, const std::string& peselWspolnika);
};

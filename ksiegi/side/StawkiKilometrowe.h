#pragma once
// The per-kilometre rates of trips of the general mileage records (table
// STAWKI, read only): the rows shipped with the program are put into the
// company's table when missing, and the rates on a day are those of the row
// with the latest date on or before it.
#include <array>
#include <optional>

#include "platform/Runtime.h"

class StawkiKilometrowe {
 public:
  // Rates of the vehicle kinds 1-4 on the day; none when no row applies.
  static std::optional<std::array<Liczba, 4>> naDzien(const Data& dzien);
  // Brings the company's STAWKI up to the shipped rows (once per company).
  static void uzupelnij();
};

#pragma once
// The per diem of a business trip under the regulation of the minister of
// labour of 29 January 2013 (Dz.U. 2013 poz. 167 as amended): how many daily
// rates a trip of a given length earns, less the meals provided.
#include <array>

#include "platform/Runtime.h"

struct DietaPodrozy {
  // Daily rates due, in sixtieths of a rate: every fraction the regulation
  // uses (1/3, 1/2, 15 %, 25 %, 30 %, 50 %) is a whole number of them, so
  // the count stays exact.
  long szescdziesiate = 0;
  Liczba procent() const;            // daily rates due × 100, to the hundredth
  Liczba kwota(const Liczba& stawka) const;  // the amount at the daily rate, to the grosz
};

// `czas` is the trip's length as {days of 24 hours, hours, minutes}.
DietaPodrozy ObliczDiete(const std::array<int, 3>& czas, bool krajowa, int sniadania, int obiady, int kolacje);

#pragma once
// The lump sum's bad-debt relief as a year's tax reads it: the relief
// register's rows (UlgaNaZleDlugiRyczalt) read once into typed rows, and the
// one rule that makes them each month's increases and decreases of revenue
// (ustawa o zryczałtowanym podatku dochodowym, art. 11 ust. 1a, with art.
// 26i ustawy o PIT).
#include <array>
#include <vector>

#include "WartoscKsiegowa.h"
#include "platform/runtime/Data.h"

// A row of the relief register: its booking date and the entry as the row
// holds it (a partner's share of it when a partner was asked for).
struct WierszUlgiRyczaltu {
  Data dataKsiegowania;
  WpisKsiegowy wpis;
};

// The relief register of the year `rok` of the partner whose card record is
// `wspolnik` (0: the whole business), built without a wait window, read and
// closed; the caller's work area comes back after.
std::vector<WierszUlgiRyczaltu> WierszeUlgiRyczaltu(int rok, long wspolnik);

// Each month's increase and decrease of revenue (entry m - 1 for month m):
// the rows booked in `rok`, each relief entry by the sign of its value
// (ulgaWPrzychodzieRyczaltu); a row of no relief, or without a booking date,
// moves nothing.
std::array<ZmianaUlgi, 12> UlgaRyczaltuWMiesiacach(const std::vector<WierszUlgiRyczaltu>& wiersze, int rok);

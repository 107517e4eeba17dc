#pragma once
// The daily per-diem rate of a business trip for a country and a day, from
// the rows of DIETY. The rows the regulation gives are shipped in the
// program's data file "Diety.csv" and written into the company's DIETY when
// it lacks them; rows the company keeps of its own stay as they are.
#include <string>
#include <string_view>

#include "platform/Runtime.h"

struct StawkaDiety {
  std::string waluta;  // empty: no rate applies
  Liczba dieta;        // for a full day, in `waluta`
  Liczba limit;        // the hotel limit of a foreign trip
};

class Diety {
 public:
  // The row of the country (an ISO code; empty is "PL") with the latest
  // DATA_OD on or before the day; the rows of "**" when the country has none.
  // An empty day finds no rate.
  static StawkaDiety pobierz(std::string_view kraj, const Data& dzien);
  // Appends the shipped rows DIETY lacks (by country and first day).
  static void uzupelnij();
};

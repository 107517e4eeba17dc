#pragma once
// Public holidays in Poland and working days (ustawa z dnia 18 stycznia 1951 r.
// o dniach wolnych od pracy, art. 1), for the rule of the last working day
// before a date (art. 31a ust. 1 ustawy o VAT; art. 11a ustawy o PIT).
#include <string>

#include "platform/Runtime.h"

class DniWolne {
 public:
  static Data wielkanoc(int rok);
  // The holiday's name, empty when the day is no public holiday.
  static std::string swieto(const Data& d);
  // Neither Saturday, Sunday nor a public holiday.
  static bool dzienRoboczy(const Data& d);
  // The last working day strictly before the date.
  static Data ostatniDzienRoboczyPrzed(const Data& d);
};

#pragma once
// The program's clock. Tests set it so that "today" is fixed.
#include <optional>
#include <string>

#include "Data.h"

class Zegar {
 public:
  static Data dzis();
  // "HH:MM:SS"
  static std::string czas();
  static void ustaw(const Data& dzien, std::string czas = "12:00:00");
  static void przywroc();
};

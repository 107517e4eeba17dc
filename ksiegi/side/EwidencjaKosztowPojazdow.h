#pragma once
// The vehicle cost register: every entry of a period that names a vehicle
// (NUMER_REJ), copied into the book's work table "PKPiR", the posted entries
// first and numbered 1, 2, … within each entry table walked. The cost list
// shows a month of it for one vehicle; the settlement sums the whole year.
#include <optional>
#include <string>

#include "ksiegi/registers/EwidencjaKsiegowa.h"

class EwidencjaKosztowPojazdow : public EwidencjaKsiegowa {
 public:
  explicit EwidencjaKosztowPojazdow(int obszar = 0);

  // [od, do] (empty: the accounting year), the register (none: all), the
  // entered documents (none: the program option), the data folder. Gives the
  // work area of its own "PKPiR", selected, on its first row; the caller
  // closes it.
  static int otworz(const Data& od = {}, const Data& doDnia = {}, std::optional<int> numerEwidencji = {},
                    std::optional<bool> zWpisami = {}, const std::string& katalog = "", bool bezOkna = false);
  void przegladajDokumenty(std::string_view tabela) override;
};

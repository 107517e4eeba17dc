#pragma once
// Smaller services of the accounting basics: transaction types, the
// accounting years and quarters.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Runtime.h"
#include "TypyTransakcji.h"

class DaneRoczne {
 public:
  // The years of the opened company, ascending.
  static std::vector<int> DostepneLata();
  static bool istnieje(int rok);
  // Sets up a new year: its folder and tables on DBF storage, the company's
  // row of FIRMA and the chart of accounts copied from the year before it.
  // Refuses a year that exists.
  static void utworz(int rok);
  // The user chooses one of the years from `od` to `doRoku` (0: no bound),
  // the list starting on `od`; nothing when cancelled or when no year is
  // in range. A single year is taken without asking.
  static std::optional<int> WybierzRok(int od, int doRoku, const std::string& tytul = "");
};

class PodatekDochodowy {
 public:
  // The amount that reduces the tax of the first bracket: the tax of the
  // tax-free amount at the first rate (ustawa o PIT, art. 27 ust. 1).
  static Liczba obliczKwoteZmniejszajacaPodatek(int rok, const Liczba& kwotaWolna, const Liczba& stawka) {
    (void)rok;
    return Zaokraglij(kwotaWolna * stawka / Liczba(100), 2);
  }
};

// A row of a VAT register counts in the register's structure (the shares of
// taxed and exempt sales) unless it is left out of total sales (NSP_OGOL) or
// it is an invoice to a receipt already counted through the receipt (FP).
class KontoKsiegoweStruktura {
 public:
  static bool struktura();
};

class RozliczenieKwartalne {
 public:
  static int kwartal(int miesiac) { return miesiac < 1 || miesiac > 12 ? 0 : (miesiac + 2) / 3; }
};

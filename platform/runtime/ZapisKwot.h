#pragma once
// An amount's text, rounded to the grosz (half away from zero), in the few
// forms the program prints amounts in.
#include <string>

#include "Liczba.h"

namespace ZapisKwot {
// "-1234.50": a point and no thousands separator, as scripts and tests read the output back.
inline std::string kwota(const Liczba& x) { return x.zaokraglij(2).format(2, false, '.'); }
// "1 234,50": thousands apart and a decimal comma, as a person reads a sum.
inline std::string kwotaCzytelna(const Liczba& x) { return x.zaokraglij(2).format(2, true, ','); }
// "-1234,50": a decimal comma and no thousands separator, as a summary line of a window or a register shows it.
inline std::string kwotaZPrzecinkiem(const Liczba& x) { return x.zaokraglij(2).format(2, false, ','); }
}  // namespace ZapisKwot

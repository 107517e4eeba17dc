#pragma once
// Amounts as the commands print them, rounded to the grosz (half away from zero).
#include <string>

#include "platform/runtime/Liczba.h"

namespace KwotyPolecen {
// "-1234.50": a point and no thousands separator, as scripts and tests read the output back.
inline std::string kwota(const Liczba& x) { return x.zaokraglij(2).format(2, false, '.'); }
// "1 234,50": thousands apart and a decimal comma, as the registers' sums are read by a person.
inline std::string kwotaCzytelna(const Liczba& x) { return x.zaokraglij(2).format(2, true, ','); }
}  // namespace KwotyPolecen

/*
 * Splits payments over slots by carrying each rounding error into the next slot.
 */
#include "CzesciZaplat.h"

namespace {
Liczba grosze(const Liczba& x, int miejsca = 2) { return x.zaokraglij(miejsca); }
}  // namespace

// Worked payment by payment, each payment's parts come from the previous
// payment's in one pass over the slots.
std::vector<Liczba> czesciZaplaty(const std::vector<Liczba>& wartosci, const Liczba& calosc, const std::vector<Liczba>& zaplaty, size_t pozycja,
                                  const std::function<bool(size_t)>& pominiety, std::vector<std::vector<Liczba>>* sumy) {
  const size_t ile = wartosci.size();
  std::vector<Liczba> poprzednie(ile), biezace(ile), suma(ile);
  if (sumy) sumy->clear();
  for (size_t poz = 1; poz <= pozycja && poz <= zaplaty.size(); ++poz) {
    const Liczba& p = zaplaty[poz - 1];
    Liczba przeniesienie;
    for (size_t i = 0; i < ile; ++i) {
      if (pominiety && pominiety(i)) continue;
      // Three equal slots and a first payment of 100 give 33.33, 33.34 and 33.33: the first leaves
      // a carry of -0.0033, which lifts the second to 33.3366.
      const Liczba udzial = calosc.zero() ? Liczba(0) : p * wartosci[i] / calosc;
      const Liczba t = poprzednie[i] + udzial - przeniesienie;
      suma[i] = grosze(t);
      przeniesienie = grosze(suma[i], 4) - grosze(t, 4);
      biezace[i] = suma[i] - poprzednie[i];
    }
    if (sumy) sumy->push_back(suma);
    // After the swap poprzednie holds the payment just worked, so a pozycja beyond the list
    // returns the last payment's parts.
    std::swap(poprzednie, biezace);
  }
  return poprzednie;
}

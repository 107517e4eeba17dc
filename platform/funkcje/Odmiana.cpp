#include "Odmiana.h"

std::string OdmianaLiczebnika(long long n, std::string_view jeden, std::string_view kilka, std::string_view wiele) {
  if (n < 0) n = -n;
  if (n == 1) return std::string(jeden);
  const long long d = n % 10, s = n % 100;
  // The teens take the many form, whatever their last digit.
  if (d >= 2 && d <= 4 && !(s >= 12 && s <= 14)) return std::string(kilka);
  return std::string(wiele);
}

#include "MikrorachunekPodatkowy.h"

#include "platform/vuvaroza/NIP.h"

namespace {
std::string mikrorachunek(char rodzaj, const std::string& identyfikator) {
  std::string bban = "10100071222";
  bban += rodzaj;
  bban += identyfikator;
  bban.resize(24, '0');
  return NRB::zCyframiKontrolnymi(bban);
}
}  // namespace

std::string MikrorachunekPodatkowy::zNIP(std::string_view nip) {
  if (!NIP::poprawny(nip)) return {};
  return mikrorachunek('2', NIP::normalizuj(nip));
}

std::string MikrorachunekPodatkowy::zPESEL(std::string_view pesel) {
  if (!PESEL::poprawny(pesel)) return {};
  std::string cyfry;
  for (char c : pesel)
    if (c >= '0' && c <= '9') cyfry += c;
  return mikrorachunek('1', cyfry);
}

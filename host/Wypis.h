#pragma once
// How the command-line host writes amounts, numbers and dates: as a person
// reads them ("10 000,00", "4,2500", "05.03.2026"), or, with the general
// option --maszynowo, as a script reads them back ("10000.00", "4.2500",
// "2026-03-05"). Every command's output goes through these.
#include <string>

#include "platform/Runtime.h"

class Plan;

namespace Wypis {
void ustawMaszynowo(bool m);
bool maszynowo();
// To the grosz; a value that is no number (no amount) as nothing.
std::string kwota(const Liczba& x);
std::string kwota(const Wartosc& v);
// To `miejsca` places; below zero, with the places the number has.
std::string liczba(const Liczba& x, int miejsca = -1);
// An exchange rate as the tables give it: four places, more where a rate has them.
std::string kurs(const Liczba& x);
// A share in per cent to two places, with its sign: "87,00%" (--maszynowo "87.00%").
std::string procent(const Liczba& x);
// An empty date as nothing.
std::string data(const Data& d);
// A cell of a list: a text without its blanks, a date, a number with the
// places it has ("1 230,00", "5").
std::string wartosc(const Wartosc& v);
// A list window as text: its title, then each row's visible cells between " | ".
std::string lista(Plan& p);
}  // namespace Wypis

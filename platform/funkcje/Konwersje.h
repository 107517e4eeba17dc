#pragma once
// Numbers and durations read from other programs' texts. A number is read
// whole or not at all: a text with more digits than the exact decimal type
// holds is refused, never cut to fit.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "../runtime/Data.h"
#include "../runtime/Liczba.h"

// A number written as Polish or English programs write it: a sign in front,
// a decimal comma or point, thousands separated by blanks (also the
// non-breaking ones), points, commas or apostrophes in groups of three.
// One comma or point alone is the decimal separator ("1,234" is 1.234);
// with both, the last one is. 0 for an empty text; nullopt for a text that
// is no number or does not fit.
std::optional<Liczba> ParsujLiczbe(std::string_view tekst);
// The tolerant reading: the number at the start of the text (as above),
// whatever follows it ("23%", "100,00 zł"); 0 when the text begins with no
// number. A number too wide to hold is an error, not a zero.
Liczba VALEX(std::string_view tekst);
// The whole number padded with zeros on the left to `szerokosc` digits
// ("08" for 8 in two); a wider number keeps all its digits.
std::string StrZero(const Liczba& n, int szerokosc, int miejsca = 0);
// The time from a start day and hour ("HH:MM") to an end day and hour as
// {whole days of 24 hours, hours, minutes}; {0, 0, 0} when a date is empty,
// an hour is no hour, or the end lies before the start.
std::array<int, 3> ROZNICACZASU(const Data& od, std::string_view godzinaOd, const Data& do_, std::string_view godzinaDo);
// That duration in words: "2 doby 3 godziny 15 minut"; "0 minut" for none.
std::string ROZNICACZASUSLOWNIE(const std::array<int, 3>& czas);

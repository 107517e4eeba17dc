#pragma once
// Polish nouns after a count. A count takes one of three forms: one ("1
// faktura"), a few (2-4 and 22-24, 32-34 … but not 12-14: "22 faktury") and
// many (0, 5-21, 25-31 …: "12 faktur", "25 faktur").
#include <string>
#include <string_view>

// The form of the noun for the count n (its absolute value).
std::string OdmianaLiczebnika(long long n, std::string_view jeden, std::string_view kilka, std::string_view wiele);

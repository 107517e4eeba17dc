#pragma once
// Printing files and texts, and the printed forms of amounts: in figures
// (thousands set apart by a space, a decimal comma) and in words.
#include <string>
#include <vector>

#include "platform/Runtime.h"

// "1 234,56"; `miejsca` decimal places, rounded half away from zero.
std::string KwotaDoDruku(const Liczba& kwota, int miejsca = 2);
// "sto dwadzieścia trzy złote 45/100"; a negative amount starts with "minus".
std::string KwotaSlownie(const Liczba& kwota);
// A whole number in words ("dwadzieścia jeden").
std::string LiczbaSlownie(int64_t n);

// Prints the listed files (PDF, PNG, plain text) as one job under the title;
// false, with the user told, when none could be printed.
bool DRUKUJPLIKI(const std::vector<std::string>& pliki, const std::string& tytul);

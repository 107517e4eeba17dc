#pragma once
// Text functions of the runtime. Texts are UTF-8 inside the program; lengths
// and positions count characters, not bytes, as a user would.
#include <string>
#include <string_view>
#include <vector>

#include "Liczba.h"

class Wartosc;

// ASCII-only upper case: for names of classes, methods, fields and variables.
std::string WielkieAscii(std::string_view s);
bool RownyBezWielkosci(std::string_view a, std::string_view b);

std::string AllTrim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
// Upper and lower case with the Polish letters.
std::string Upper(std::string_view s);
std::string Lower(std::string_view s);
// Character count of a UTF-8 text.
size_t Len(std::string_view s);
std::string Left(std::string_view s, long n);
std::string Right(std::string_view s, long n);
// SubStr(s, start[, count]) with start counted from 1; a negative start counts from the end.
std::string SubStr(std::string_view s, long start, long ile = -1);
std::string StrTran(std::string_view s, std::string_view szukaj, std::string_view zamien = "");
// 1-based position of the first occurrence in characters, 0 when absent.
size_t At(std::string_view szukaj, std::string_view w);
std::string PadR(std::string_view s, size_t n, char znak = ' ');
std::string PadL(std::string_view s, size_t n, char znak = ' ');
std::string Replicate(std::string_view s, size_t n);
std::string Space(size_t n);
// Str(number, width, decimals): right-aligned; asterisks when it does not fit.
std::string Str(const Liczba& x, int szerokosc = 10, int miejsca = 0);
// Val(text): the leading number of the text, 0 when none.
Liczba Val(std::string_view s);
// A number as trimmed text ("12.5"), a text trimmed, anything else described.
std::string StrTrim(const Wartosc& w);
bool ZaczynaSieOd(std::string_view s, std::string_view poczatek);
std::vector<std::string> Podziel(std::string_view s, std::string_view separator);

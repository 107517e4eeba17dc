#pragma once
// Array helpers of the utilities, over runtime arrays (1-based where the runtime counts).
#include <string>
#include <string_view>

#include "../runtime/Wartosc.h"

Wartosc ASPLIT(std::string_view tekst, std::string_view separator);
void AFILL(Tablica& t, const Wartosc& w);
// Exact (==) membership.
bool ACONTAINS(const Tablica& t, const Wartosc& w);
// Joins texts (and numbers/dates in their text form) with the separator.
std::string AJOIN(const Tablica& t, std::string_view separator);
// The last element, NIL for an empty array.
Wartosc ALAST(const Tablica& t);
// Removes element `pozycja` (1-based), shortening the array.
void AERASE(Tablica& t, size_t pozycja);
// Element-wise equality, nested arrays compared by content.
bool ACOMPARE(const Tablica& a, const Tablica& b);
// 1-based position of the first element equal (==) to w, 0 when absent.
size_t ASCAN(const Tablica& t, const Wartosc& w);
// Value equality of any two values (arrays by content).
bool ISEQUAL(const Wartosc& a, const Wartosc& b);
// True when element `element` (1-based) is empty in every row of `wiersze`.
bool AEMPTYCOLUMN(const Tablica& wiersze, size_t element);
// An amount as the user reads it: "1 234,56 zł".
std::string ZLOTY(const Liczba& kwota);
// Nvl(value, default): the default when the value is NIL or empty.
Wartosc Nvl(const Wartosc& w, const Wartosc& dom);

#pragma once
// The short forms sources read a field's value with: T its text without the blanks
// around it, Tn its text as stored, L its number (0 when it holds none), D its date,
// and Z an amount rounded to m places.
#include <string>

#include "platform/runtime/Data.h"
#include "platform/runtime/Liczba.h"
#include "platform/runtime/Tekst.h"
#include "platform/runtime/Wartosc.h"

namespace skroty {
inline std::string T(const Wartosc& w) { return AllTrim(w.tekstLub("")); }
inline std::string Tn(const Wartosc& w) { return w.tekstLub(""); }
inline Liczba L(const Wartosc& w) { return w.liczbaLub(Liczba(0)); }
inline Data D(const Wartosc& w) { return w.dataLub(); }
inline Liczba Z(const Liczba& x, int m = 2) { return x.zaokraglij(m); }
}  // namespace skroty

#pragma once
// Lenient reads of a value or of a call's argument as the type the caller
// wants: NIL, an argument not passed or a value of another type gives that
// type's empty value instead of an error.
#include <string>

#include "Data.h"
#include "Liczba.h"
#include "Tekst.h"
#include "Wartosc.h"

// The short forms sources read a field's value with: T its text without the
// blanks around it, Tn its text as stored, L its number (0 when it holds
// none), D its date, and Z an amount rounded to m places.
namespace skroty {
inline std::string T(const Wartosc& w) { return AllTrim(w.tekstLub("")); }
inline std::string Tn(const Wartosc& w) { return w.tekstLub(""); }
inline Liczba L(const Wartosc& w) { return w.liczbaLub(Liczba(0)); }
inline Data D(const Wartosc& w) { return w.dataLub(); }
inline Liczba Z(const Liczba& x, int m = 2) { return x.zaokraglij(m); }
}  // namespace skroty

// Argument i of a call, as a function or a method registered by name reads it.
inline std::string tekstArgumentu(Argumenty a, size_t i) { return arg(a, i).tekstLub(""); }
inline int calkowitaArgumentu(Argumenty a, size_t i) { return arg(a, i).calkowitaLub(0); }
inline Liczba liczbaArgumentu(Argumenty a, size_t i) { return arg(a, i).liczbaLub(Liczba(0)); }
inline Data dataArgumentu(Argumenty a, size_t i) { return arg(a, i).dataLub(); }

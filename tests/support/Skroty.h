#pragma once
// The short forms tests write values with: L("1234.56") an exact amount, D("05.03.2024") a date,
// T(w) a value's text without the blanks around it, kPara the break between a message's paragraphs.
#include <string>

#include "platform/runtime/Data.h"
#include "platform/runtime/Liczba.h"
#include "platform/runtime/Tekst.h"
#include "platform/runtime/Wartosc.h"

namespace wsparcie {
inline Liczba L(const char* t) { return Liczba::z(t); }
inline Data D(const char* t) { return Data::ctod(t); }
inline std::string T(const Wartosc& w) { return AllTrim(w.tekstLub("")); }
inline const std::string kPara = "\r\n\r\n";
}  // namespace wsparcie

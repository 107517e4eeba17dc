#pragma once
// Fields of the selected area's current row as the document lists read them:
// a field the table lacks reads as empty, since one list serves the tables of
// several years and storages.
#include <string>
#include <string_view>

#include "platform/Funkcje.h"

namespace PolaListy {
inline std::string tekst(std::string_view p) { return PoleIstnieje(p) ? AllTrim(FieldGet(p).tekstLub("")) : ""; }
inline int liczba(std::string_view p) { return PoleIstnieje(p) ? FieldGet(p).calkowitaLub(0) : 0; }
inline Liczba kwota(std::string_view p) { return PoleIstnieje(p) ? FieldGet(p).liczbaLub(0) : Liczba(0); }
}  // namespace PolaListy

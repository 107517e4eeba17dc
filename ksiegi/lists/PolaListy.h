#pragma once
// Fields of the selected area's current row as the document lists read them:
// a field the table lacks reads as empty, since one list serves the tables of
// several years and storages.
#include <string>
#include <string_view>

#include "platform/Funkcje.h"
#include "platform/funkcje/dane/PolaRekordu.h"

namespace PolaListy {
using PoleBiezacegoRekordu::kwota;
using PoleBiezacegoRekordu::tekst;
inline int liczba(std::string_view p) { return PoleBiezacegoRekordu::calk(p); }
}  // namespace PolaListy

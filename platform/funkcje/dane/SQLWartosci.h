#pragma once
// How field values are stored in SQL columns.
#include <string>
#include <string_view>

#include "Katalog.h"
#include "../../runtime/Wartosc.h"

// A number of a field with places is stored as an integer of its scale, or
// (`dziesietne`, on an engine with exact NUMERIC columns) as the decimal itself.
Wartosc DoSQL(const PoleTabeli& p, const Wartosc& w, bool dziesietne = false);
Wartosc ZSQL(const PoleTabeli& p, const Wartosc& v);
std::string TypKolumnySQL(const PoleTabeli& p, bool dziesietne = false);
// A column's name as SQL text: a field named by an SQL keyword (INDEX of the
// goods tables) is quoted, so that it reads as a column.
std::string KolumnaSQL(std::string_view nazwa);

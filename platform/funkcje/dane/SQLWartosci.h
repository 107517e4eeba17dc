#pragma once
// How field values are stored in SQL columns.
#include <string>
#include <string_view>

#include "Katalog.h"
#include "../../runtime/Wartosc.h"

Wartosc DoSQL(const PoleTabeli& p, const Wartosc& w);
Wartosc ZSQL(const PoleTabeli& p, const Wartosc& v);
std::string TypKolumnySQL(const PoleTabeli& p);
// A column's name as SQL text: a field named by an SQL keyword (INDEX of the
// goods tables) is quoted, so that it reads as a column.
std::string KolumnaSQL(std::string_view nazwa);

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
struct WartoscSurowa;
struct PoleSurowe;
// What ZSQL makes of a column as the engine held it (its text in `tekst`),
// in raw form for a compiled filter, without a value made: false where ZSQL
// does more than read it (a fraction, a text it pads), and the caller takes ZSQL's value.
bool ZSQLSurowe(const PoleTabeli& p, const WartoscSurowa& s, std::string_view tekst, PoleSurowe& w);
// The text ZSQL's value of a field holds (tekstLub("")), without the padding
// of a short text; the engine's text `tekst` of `s`.
std::string_view TekstZSQLSurowy(const PoleTabeli& p, const WartoscSurowa& s, std::string_view tekst);
std::string TypKolumnySQL(const PoleTabeli& p, bool dziesietne = false);
// A column's name as SQL text: a field named by an SQL keyword (INDEX of the
// goods tables) is quoted, so that it reads as a column.
std::string KolumnaSQL(std::string_view nazwa);

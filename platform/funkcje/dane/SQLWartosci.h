#pragma once
// How field values are stored in SQL columns.
#include <string>

#include "Katalog.h"
#include "../../runtime/Wartosc.h"

Wartosc DoSQL(const PoleTabeli& p, const Wartosc& w);
Wartosc ZSQL(const PoleTabeli& p, const Wartosc& v);
std::string TypKolumnySQL(const PoleTabeli& p);

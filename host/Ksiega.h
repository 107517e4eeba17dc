#pragma once
// The command "ksiega": the revenue-and-expense book of a month or a range
// of the opened company's year, or its detailed or compact sums, as tables.
#include <ostream>

#include "Polecenia.h"

int PolecenieKsiega(const WywolanieHosta& w, std::ostream& out);

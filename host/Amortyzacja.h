#pragma once
// The command "amortyzacja": the month's depreciation run and its reversal
// to the month's restore point, with the rules and messages of their windows.
#include <ostream>

#include "Polecenia.h"

int PolecenieAmortyzacja(const WywolanieHosta& w, std::ostream& out);

#pragma once
// The commands "ryczalt-sumy" (the lump-sum tax of the year up to a month or
// a quarter, with the tax to pay) and "ryczalt-skladki" (the contributions
// paid that the tax deducts).
#include <ostream>

#include "Polecenia.h"

int PolecenieRyczaltSumy(const WywolanieHosta& w, std::ostream& out);
int PolecenieRyczaltSkladki(const WywolanieHosta& w, std::ostream& out);

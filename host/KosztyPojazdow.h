#pragma once
// The command "koszty-pojazdow": a vehicle's booked costs of a month as the
// cost list shows them (and printed), its settlement of the year, and a
// month's deductible amount posted through the settlement's own editor.
#include <ostream>

#include "Polecenia.h"

int PolecenieKosztyPojazdow(const WywolanieHosta& w, std::ostream& out);

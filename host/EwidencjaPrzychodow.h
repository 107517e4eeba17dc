#pragma once
// The command "ewidencja-przychodow": the lump-sum revenue register of a
// month (a quarter settled quarterly), or of a range, with totals per rate.
#include <ostream>

#include "Polecenia.h"

int PolecenieEwidencjaPrzychodow(const WywolanieHosta& w, std::ostream& out);

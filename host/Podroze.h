#pragma once
// The command "podroz": a business trip entered through the trip window as a
// user fills it (fields named by their captions, expenses as "Wydatek=…"),
// the trips of the year listed, and one trip shown as its preview shows it.
#include <ostream>

#include "Polecenia.h"

int PoleceniePodroz(const WywolanieHosta& w, std::ostream& out);

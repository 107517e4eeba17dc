#pragma once
// The command "srodek": a fixed-asset card entered through the card window as
// a user fills it (fields named by their captions), and a card shown as its
// preview shows it.
#include <ostream>

#include "Polecenia.h"

int PolecenieSrodek(const WywolanieHosta& w, std::ostream& out);
// "srodki lista": the card file of the year (or of one KŚT group) with its totals.
int PolecenieSrodki(const WywolanieHosta& w, std::ostream& out);

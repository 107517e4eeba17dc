#pragma once
// The commands "spis-z-natury" (the year's stock-takings, entered, changed
// and deleted through the stock-taking window) and "ewidencja-sprzedazy"
// (the sales register listed, entered, printed and posted through its list).
#include <ostream>

#include "Polecenia.h"

int PolecenieSpisZNatury(const WywolanieHosta& w, std::ostream& out);
int PolecenieEwidencjaSprzedazy(const WywolanieHosta& w, std::ostream& out);

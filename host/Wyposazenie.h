#pragma once
// The command "wyposazenie": the low-value equipment register as its list
// shows it, and its items entered, edited, liquidated and deleted through
// the list's own windows.
#include <ostream>

#include "Polecenia.h"

int PolecenieWyposazenie(const WywolanieHosta& w, std::ostream& out);

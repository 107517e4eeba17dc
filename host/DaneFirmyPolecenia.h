#pragma once
// The command-line host's face of the window "Dane firmy".
#include <ostream>

#include "Polecenia.h"

// firma pokaz|zmien POLE=WARTOŚĆ … (the company is open, the period set).
int PolecenieDaneFirmy(const WywolanieHosta& w, std::ostream& out);

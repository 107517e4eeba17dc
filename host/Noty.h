#pragma once
// The commands "nota" (accounting notes entered in their window, listed,
// posted through the entry editor and printed), "nota-korygujaca" (correction
// notes entered, listed and printed) and "zus" (a partner's monthly ZUS
// contributions posted through the entry editor).
#include <ostream>

#include "Polecenia.h"

int PolecenieNota(const WywolanieHosta& w, std::ostream& out);
int PolecenieNotaKorygujaca(const WywolanieHosta& w, std::ostream& out);
int PolecenieZus(const WywolanieHosta& w, std::ostream& out);

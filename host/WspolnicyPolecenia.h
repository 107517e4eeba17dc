#pragma once
// wspolnik lista|dodaj|zmien|usun: the partners' card file on the command
// line, through the partner's card window (EdycjaWspolnika).
#include <ostream>

#include "Polecenia.h"

int PolecenieWspolnik(const WywolanieHosta& w, std::ostream& out);

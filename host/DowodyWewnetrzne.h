#pragma once
// The command "dowod-wewnetrzny": internal documents entered through their
// edit window as a bookkeeper fills it, listed, and posted through the entry editor.
#include <ostream>

#include "Polecenia.h"

int PolecenieDowodWewnetrzny(const WywolanieHosta& w, std::ostream& out);

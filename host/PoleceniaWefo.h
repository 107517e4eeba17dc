#pragma once
// The command-line host's e-invoice commands: the remembered token, the
// certificate store and the number check.
#include "Polecenia.h"

int PolecenieWefo(const WywolanieHosta& w, std::ostream& out);

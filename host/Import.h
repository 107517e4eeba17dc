#pragma once
// The command "import": files brought into the list of documents to import,
// the list shown, and staged documents removed from it.
#include <ostream>

#include "Polecenia.h"

int PolecenieImport(const WywolanieHosta& w, std::ostream& out);

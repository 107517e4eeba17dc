#pragma once
// The depreciation windows from the command line, with the same rules and
// messages: "srodki zestawienie|plan|ewidencja|tabela-roczna|limity|bilans-otwarcia"
// and "amortyzacja ksieguj".
#include <ostream>

#include "Polecenia.h"

// The word after "srodki" is one of these.
bool ZestawienieSrodkow(const std::string& slowo);
int PolecenieZestawieniaSrodkow(const WywolanieHosta& w, std::ostream& out);
// "amortyzacja ksieguj": the month's tax costs of depreciation posted through
// the entry editor and saved with the account given.
int PolecenieAmortyzacjaKsieguj(const WywolanieHosta& w, std::ostream& out);

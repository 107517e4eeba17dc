#pragma once
// The command "faktura": sales invoices of the opened company entered,
// listed and shown as the invoice window keeps them.
#include <ostream>

#include "Polecenia.h"

int PolecenieFaktura(const WywolanieHosta& w, std::ostream& out);

#pragma once
// The host's command of the VAT registers: builds the sales, purchase or SME
// register of a month or a range and prints its rows and totals per rate.
#include <ostream>

#include "Polecenia.h"

int PolecenieRejestrVat(const WywolanieHosta& w, std::ostream& out);
// The annual input-VAT correction of a year: the shares and the corrections.
int PolecenieKorektaRocznaVat(const WywolanieHosta& w, std::ostream& out);

#pragma once
// The commands "faktura wyslij" and "faktura upo": sales invoices sent to the
// national e-invoice system, one or the marked ones, and the receipt of a
// sent invoice printed.
#include <ostream>

#include "Polecenia.h"

int FakturaWyslij(const WywolanieHosta& w, std::ostream& out);
int FakturaUpo(const WywolanieHosta& w, std::ostream& out);
// "faktury-wefo lista": the sending list as its window shows it, narrowed by
// the filter's criteria; "faktury-wefo podglad": the preview of one invoice,
// worked from standard input.
int PolecenieFakturyWefo(const WywolanieHosta& w, std::ostream& out);

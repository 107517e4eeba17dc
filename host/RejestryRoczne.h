#pragma once
// The commands of the book's side registers: the annual income, the
// bad-debt relief of the book and of the lump-sum register, the invoices
// settled by the cash method and the rental register with its sums.
#include <memory>
#include <ostream>

#include "Polecenia.h"

class RejestracjaFunkcji;

int PolecenieDochodRoczny(const WywolanieHosta& w, std::ostream& out);
int PolecenieUlgaNaZleDlugi(const WywolanieHosta& w, std::ostream& out);
int PolecenieMetodaKasowa(const WywolanieHosta& w, std::ostream& out);
int PolecenieNajem(const WywolanieHosta& w, std::ostream& out);

// The host's company selection by name ("WybierzTaFirme(.T.)"): the company
// objects answer again for the accounting year now set. Registered for the
// time of a command unless the program around it keeps its own.
std::unique_ptr<RejestracjaFunkcji> WyborFirmyHosta();

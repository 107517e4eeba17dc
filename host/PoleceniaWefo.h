#pragma once
// The command-line host's e-invoice commands: the remembered token, the
// certificate store and the number check.
#include "Polecenia.h"

int PolecenieWefo(const WywolanieHosta& w, std::ostream& out);

struct KluczDokumentu;
// The visualisation of a sales invoice as it was sent, printed (faktura wizualizacja).
int WizualizacjaFakturyHosta(const KluczDokumentu& k, std::ostream& out);

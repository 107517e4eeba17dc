#pragma once
// The command-line host's settings commands: the option pages and the entry
// defaults shown and changed, and the accounting period changed.
#include "Polecenia.h"

int PolecenieUstawienia(const WywolanieHosta& w, std::ostream& out);
int PolecenieOkres(const WywolanieHosta& w, std::ostream& out);
// Opens the company of --katalog for --rok (default its latest year) and --miesiac.
void OtworzFirmeHosta(const WywolanieHosta& w);

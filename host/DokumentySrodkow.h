#pragma once
// The asset document list and an asset's history from the command line, with
// the windows' rules and messages: "srodki dokumenty", "srodki usun-dokument"
// and "srodek historia".
#include <ostream>

#include "Polecenia.h"

// "srodki dokumenty": the year's asset documents, narrowed as the window's filter narrows them.
int PolecenieDokumentySrodkow(const WywolanieHosta& w, std::ostream& out);
// "srodki usun-dokument LP": the document at that place of the list deleted as "Usuń" deletes it.
int PolecenieUsunDokumentSrodka(const WywolanieHosta& w, std::ostream& out);
// "srodek historia NUMER": the asset's history, with --prognoza its forecast.
int PolecenieHistoriaSrodka(const WywolanieHosta& w, std::ostream& out);

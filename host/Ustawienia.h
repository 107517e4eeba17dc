#pragma once
// The command-line host's settings commands: the option pages and the entry
// defaults shown and changed, and the accounting period changed.
#include <memory>
#include <string>
#include <vector>

#include "Firma.h"
#include "Polecenia.h"

int PolecenieUstawienia(const WywolanieHosta& w, std::ostream& out);
int PolecenieOkres(const WywolanieHosta& w, std::ostream& out);

// Opens the company of --katalog for --rok and --miesiac; without them in the
// period this user last chose there, else its latest year at January.
std::unique_ptr<FolderFirmy> OtworzFirmeHosta(const WywolanieHosta& w);
// A whole number of an option in 0..9999 (`dom` when the option is absent);
// --miesiac must be a month, 1..12.
int LiczbaOpcji(const WywolanieHosta& w, const std::string& o, int dom);
// A date option as a person writes it (DD.MM.RRRR) or as files and scripts
// do (RRRR-MM-DD); empty when the option is not given.
Data DataOpcji(const WywolanieHosta& w, const std::string& o);
// A month as typed: 1..12, else refused with a message naming what was typed.
int MiesiacZTekstu(const std::string& t, const std::string& co);
// The refusal of a year the company has not made, naming its years.
std::string RokNieZalozony(int rok, const std::vector<int>& lata);
// A book column or a lump-sum rate as a user types it: the number the year's
// form of the book gives the column, or for a lump-sum company (and any value
// ending in "%") the rate in percent ("8,5"); 0 is none. Answers the code the
// entry stores; else refused naming what the year allows, `co` first.
int KolumnaKsiegiZTekstu(const std::string& t, const std::string& co, bool ryczalt, int rok);
// A stored code as a user reads it: "kolumna 12", "stawka 8,5%".
std::string OpisKolumnyKsiegi(int kod, int rok);

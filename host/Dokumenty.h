#pragma once
// The command "dokument": an accounting document entered through the entry
// editor's setters, as the posting modules fill it, and an entered document shown.
#include <ostream>
#include <string>

#include "Polecenia.h"
#include "platform/runtime/Data.h"
#include "platform/runtime/Liczba.h"

int PolecenieDokument(const WywolanieHosta& w, std::ostream& out);
// The command "dokumenty": the entered documents listed, a posted one un-posted.
int PolecenieDokumenty(const WywolanieHosta& w, std::ostream& out);
// The command "dziennik": the journal listed through its filter, a posted document reversed.
int PolecenieDziennik(const WywolanieHosta& w, std::ostream& out);
// A date a command is given for `pole`: RRRR-MM-DD, or where `takzePolska`
// also DD.MM.RRRR. A date written in form but of a day that does not exist
// is told apart from text that is no date at all.
Data DataPolecenia(const std::string& pole, const std::string& t, bool takzePolska = false);
// A number a command is given for `pole`, with a decimal point or comma.
Liczba KwotaPolecenia(const std::string& pole, const std::string& t);

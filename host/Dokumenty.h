#pragma once
// The command "dokument": an accounting document entered through the entry
// editor's setters, as the posting modules fill it, and an entered document shown.
#include <ostream>
#include <string>

#include "Polecenia.h"
#include "WejsciePolecen.h"
#include "platform/runtime/Data.h"
#include "platform/runtime/Liczba.h"

int PolecenieDokument(const WywolanieHosta& w, std::ostream& out);
// The command "dokumenty": the entered documents listed, a posted one un-posted.
int PolecenieDokumenty(const WywolanieHosta& w, std::ostream& out);
// The command "dziennik": the journal listed through its filter, a posted document reversed.
int PolecenieDziennik(const WywolanieHosta& w, std::ostream& out);
// A number a command is given for `pole`, with a decimal point or comma;
// with `miejsca`, one with more places after the point than that is refused
// as every door refuses it, never rounded.
Liczba KwotaPolecenia(const std::string& pole, const std::string& t, int miejsca = -1);

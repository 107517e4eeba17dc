#pragma once
// The commands "pojazd" (the vehicle card: dodaj, lista) and "przebieg" (the
// mileage records: a record's header entered as its window is filled, a
// trip added through the trip list's "Nowy", the trips of a record listed
// and a trip reversed), each driving the windows as a bookkeeper does.
#include <ostream>

#include "Polecenia.h"

int PoleceniePojazd(const WywolanieHosta& w, std::ostream& out);
int PoleceniePrzebieg(const WywolanieHosta& w, std::ostream& out);

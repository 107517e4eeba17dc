#pragma once
// The command "ksiega": the revenue-and-expense book of a month or a range
// of the opened company's year, or its detailed or compact sums, as tables.
#include <optional>
#include <ostream>
#include <vector>

#include "Polecenia.h"
#include "ksiegi/registers/SumyKsiegi.h"

struct KolumnaPlanuKsiazki;

// With --kgw the book of the period in the columns of the rural housewives'
// circle's statement.
int PolecenieKsiega(const WywolanieHosta& w, std::ostream& out);

// The selected work area's rows in a list window's columns, as the list
// shows them: the heading lines, a line per row, and "Razem (n)" with the
// footer's totals when the list sums its columns;
// `sumyKsiegi`: the book's sums of the rows, shown under the book's columns.
void WypiszListeKsiazki(std::ostream& out, const std::vector<KolumnaPlanuKsiazki>& kolumny,
                        const std::optional<SumyKolumnKsiegi>& sumyKsiegi = std::nullopt);
// The same rows handed to the list printout `formularz` under the title.
void DrukujListeKsiazki(const std::string& tytul, const std::vector<KolumnaPlanuKsiazki>& kolumny, const std::string& formularz);

#pragma once
// A query's result on SQL storage read a page at a time, as the ordered
// lists of tables are: each page is a short statement that goes on after the
// last row's key in the query's order, so no statement stays open (an open
// one would hold an old snapshot and stand in the way of a transaction on the
// same connection), and a walk holds a window of rows, not the result.
// Records are named by their rows' ID; the result is read-only.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Magazyn.h"

// `tabela`: the table queried; `wynik`: the result's fields (all of the
// table's, or those the query selects); `warunek`: the query's condition as
// SQL with ?n markers for `parametry`; `porzadek`: its order (field, descending).
std::shared_ptr<TabelaFizyczna> OtworzKursorSQL(PolaczenieSQL& db, const DefinicjaTabeli& tabela, DefinicjaTabeli wynik, std::string warunek,
                                               std::vector<Wartosc> parametry, std::vector<std::pair<std::string, bool>> porzadek);

#pragma once
// The book's printed totals, for the rows before a printed period.
#include "platform/Runtime.h"

// The totals of the summed columns of the book in the selected work table,
// in the order the book's printout sums them: what DRUKUJKPIR takes as its
// "Razem od początku roku" before the period's first row.
Wartosc SumyKsiegiDoDruku();

#pragma once
// What a screen reader is told of a list: each heading by its text and where
// it stands now (scrolled sideways too), each cell by its text, row and
// column, the rows as the model has them however many there are.
class QTableView;

// Gives the table the list's own accessibility interface (from the first
// time a screen reader asks for it).
void UdostepnijTabele(QTableView* t);

#pragma once
// What a screen reader is told of a list: each heading by its text and where
// it stands now (scrolled sideways too), each cell by its text, row and
// column, the rows as the model has them however many there are.
class QTableView;
class QRadioButton;
class QComboBox;

// Gives the table the list's own accessibility interface. A screen reader
// that asked before (Qt asks as the table is given its model, when
// accessibility is on) had Qt's own: that one goes, and the next question
// gets the list's.
void UdostepnijTabele(QTableView* t);

// A radio button of an either/or set its page keeps exclusive (not Qt's
// grouping) is told to a screen reader as the radio button it is.
void UdostepnijPrzelacznik(QRadioButton* r);

// A drop-down is told to a screen reader by its caption, its item as its value.
void UdostepnijRozwijana(QComboBox* c);

#pragma once
// What the lists of a window show on screen, cell by cell, against what
// their model holds: for the tests that walk the windows with data loaded.
#include <QModelIndex>
#include <QString>

#include <string>
#include <vector>

#include "desktop/WidokQt.h"
#include "platform/rdzen/Okno.h"

// What is wrong with the lists the window shows, one line a fault (none:
// nothing): a cell whose painted text (the delegate's display text, elided
// or not, within the part of the cell the view shows) is not the model's,
// an amount, a date or a number shown in part, a heading cut, a figure not
// in Polish form, an empty date drawn as dots, a column of values without a
// heading, a total under a column that is not the sum of its rows, a cell
// whose text the accessibility interface does not give.
std::vector<std::string> BledyKomorek(WidokQt& widok, Okno& okno);

class QTableView;

// What the view paints of a cell: the delegate's display text laid out in the
// cell as the style lays it out (elided, or its first line when the view wraps
// words and the row has no room for a second), of which the characters that
// stand whole in the part of the cell the viewport shows.
QString NamalowanaKomorka(QTableView* t, const QModelIndex& i);

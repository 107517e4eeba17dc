#pragma once
// Bulk changes of the documents a list has marked (entered documents, the
// journal, staged import rows): the VAT marking and the numbered register.
//
// They act on the marked documents by identity (their records), whatever
// order or filter the list shows now. A dialog starts from the values all
// marked documents share; a value they do not share starts as "no change"
// and stays each document's own unless the user picks one. The change is
// one transaction: every document is locked first, and when one is in use
// on another workstation nothing is written and the user is told which.
#include <functional>
#include <memory>
#include <vector>

class Plan;
class OknoModalne;

namespace ZmianyZaznaczonych {

// The records of the marked rows, also those the list's filter hides now.
std::vector<long> rekordy(Plan& lista);

// Writes the marked records in one transaction: `zapis` runs with each
// record current in the list's work area and locked. Records gone since
// they were marked are passed over. False (after telling the user) when
// a record was in use elsewhere and nothing was written.
bool zapisz(Plan& lista, const std::vector<long>& rekordy, const std::function<void()>& zapis);

// The dialog of the VAT marking (document marking, transaction type,
// special markings) of the marked documents; `okno` holds it while open,
// `poZapisie` runs after a change was written. False after a message when
// it cannot open (nothing marked, sales and purchases marked together).
bool edytujOznaczenia(Plan& lista, std::shared_ptr<OknoModalne>& okno, std::function<void()> poZapisie);
// The dialog of the numbered register of the marked documents.
bool edytujEwidencje(Plan& lista, std::shared_ptr<OknoModalne>& okno, std::function<void()> poZapisie);

}  // namespace ZmianyZaznaczonych

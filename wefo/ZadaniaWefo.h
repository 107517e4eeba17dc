#pragma once
// The e-invoice jobs a bookkeeper starts from the menu or the command line,
// on the public API client: invoice files sent in one online session, the
// receipts (UPO) of a session saved, the company's invoices of a range
// downloaded. Each writes what happened line by line and answers false when
// something did not go through; a refused input throws BladWykonania with
// the reason. The client shows its own messages (and sign-in dialogs).
#include <ostream>
#include <string>
#include <vector>

#include "platform/Runtime.h"

namespace ZadaniaWefo {

// Polls of one invoice's status before the job stops waiting.
inline constexpr int Odpytan = 60;

bool wyslijPliki(const std::vector<std::string>& pliki, std::ostream& out);
// Into the data folder's e-invoice folder as "UPO_" + e-invoice number + ".xml".
bool zapiszUpo(const std::string& sesja, std::ostream& out);
// Received (zakup) or issued invoices, into the data folder's e-invoice folder.
bool pobierzFaktury(bool zakup, const Data& od, const Data& do_, std::ostream& out);

}  // namespace ZadaniaWefo

#pragma once
// The demonstration's sales invoices sent to the local e-invoice simulator,
// when it is built beside the program, and the receipt of one printed.
#include <ostream>
#include <string>
#include <vector>

// `wspolne`: the options every demonstration step takes (--katalog, --rok, --miesiac).
void DemoWysylkiWefo(const std::vector<std::string>& wspolne, const std::string& katalog, const std::string& pierwsza, std::ostream& out);

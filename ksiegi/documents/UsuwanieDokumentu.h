#pragma once
// Deleting a document kept as a header with its lines (internal documents,
// accounting notes): both go in one transaction under the header's lock, or
// neither does.
#include <string>

// Deletes the current record of the selected work area and the lines of
// `tabelaPozycji` keyed by year, month and number. `dokumentu` names the
// kind in the genitive ("dowodu wewnętrznego") for the messages; false, the
// user told, when the header is locked elsewhere or the deletion failed.
bool UsunNaglowekZPozycjami(const std::string& tabelaPozycji, int rok, int miesiac, int numer, const std::string& dokumentu,
                            const std::string& numerDokumentu);

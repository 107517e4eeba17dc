#pragma once
// Reading a received structured invoice (FA(2), FA(3)) into the import
// field list: one or two documents, each an ordered list of {IMPORT field,
// value} pairs (arrays of two). The import writes the pairs of a document
// in order into one staging record: a later pair of a name wins over an
// earlier one, and a pair whose value is missing (NIL) is skipped.
//
// The reader writes nothing and asks nothing; what it cannot settle goes
// into the note text (UWAGI) of the document.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Runtime.h"

class WefoFormularz;

using DokumentImportu = Tablica;
using ListaImportu = std::vector<DokumentImportu>;

enum class SchematCzytnika { FA2, FA3 };

// The note (in UWAGI) of an invoice the company is no party to: its NIP is
// neither the seller's nor the buyer's, nor that of a further party.
inline constexpr char UwagaFirmaNieJestStrona[] = "Firma nie jest ani sprzedawcą, ani nabywcą na tej fakturze";

// A corrected invoice as its correction keeps it: its number, day and
// number in the e-invoice system, as far as they are known.
std::string OpisFakturyKorygowanej(const std::string& numer, const std::optional<Data>& dzien, const std::string& numerWefo = {});
// Where a correction keeps the invoices it corrects (every reader of a
// correction the same): the notes (NOTATKI, a text of any length) hold each
// of them whole, one a line; the remark (UWAGI, 120 characters) names the one
// or says how many there are and where they stand. Empty for none.
struct OdwolaniaKorekty {
  std::string uwaga, notatki;
};
OdwolaniaKorekty odwolaniaKorekty(const std::vector<std::string>& opisy);

// The invoice that the form holds (after wczytaj). `numer` is the invoice's
// number in the e-invoice system and `dataPrzyjecia` the day the system
// accepted it; either may be empty (a file picked from disk).
ListaImportu CzytajFakture(const WefoFormularz& f, SchematCzytnika schemat, std::string_view numer, std::string_view dataPrzyjecia);

// A field as the staging record keeps it: the value of its last pair; NIL when none.
Wartosc WartoscPola(const DokumentImportu& d, std::string_view nazwa);

// The documents as the user reads them: "FIELD = value" a line, in order,
// the pairs without a value left out; two documents under their headings.
std::string OpisImportu(const ListaImportu& lista);

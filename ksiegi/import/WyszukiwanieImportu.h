#pragma once
// The finders in the shape the entry editor's OCR filling calls them. They
// are the import's own finders (PlanImportowania), asked with what the
// editor knows: no book column, register or description of the document.
#include <string>

class OpcjeWpisu;
class OpcjeWpisuTypu;

class WyszukiwanieImportu {
 public:
  // The partner's short name, or "" when no card matches. With nothing to
  // look by, the partner kept for "Brak kontrahenta".
  static std::string znajdzKontrahenta(const OpcjeWpisu& opcje, const std::string& nip, const std::string& nazwaSkr,
                                       const std::string& nazwaPel);
  // The account for the document from the partner's card and the kind's
  // default (`domyslne`, the kind's own), in the order the kind's options
  // give; "" for none.
  static std::string znajdzKonto(const OpcjeWpisuTypu& rodzaj, const std::string& kontrahent, const std::string& domyslne);
  // The book column and the register as the kind's rules take them from the account.
  static void obsluzOpcjeWprowadzaniaKolumnyRejestr(const OpcjeWpisuTypu& rodzaj, const std::string& konto, int& kolumna, int& rejestr);
};

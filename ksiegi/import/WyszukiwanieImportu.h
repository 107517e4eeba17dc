#pragma once
// The partner and account finders of entering staged documents, as the
// entry editor's OCR filling uses them (the import list class answers them
// by name): a partner by NIP and names, the ledger account by the import
// defaults, and the book column and register the account brings.
#include <string>

class OpcjeWpisu;
class OpcjeWpisuTypu;

class WyszukiwanieImportu {
 public:
  // The partner's short name, or "" when no card matches. With nothing to
  // look by, the partner kept for "Brak kontrahenta".
  static std::string znajdzKontrahenta(const OpcjeWpisu& opcje, const std::string& nip, const std::string& nazwaSkr,
                                       const std::string& nazwaPel);
  // The account for the document: the preferred one, the default when it
  // outranks the partner's, the partner's, else the default; "" for none.
  static std::string znajdzKonto(const OpcjeWpisuTypu& rodzaj, const std::string& kontrahent, const std::string& domyslne);
  // The book column and the register as the option record's rules take them from the account.
  static void obsluzOpcjeWprowadzaniaKolumnyRejestr(const OpcjeWpisuTypu& rodzaj, const std::string& konto, int& kolumna, int& rejestr);
};

#pragma once
// The duplicate checker: for a stored document, the group of documents of
// the same year (posted and entered) that look like the same document — the
// same partner (by NIP when both have one, else by short name) and the same
// number once case, blanks and punctuation are set aside.
#include <string>
#include <vector>

#include "platform/Runtime.h"

class SprawdzDuplikat : public Obiekt {
 public:
  struct Pozycja {
    int rok;
    std::string tabela;
    long rekord;
    std::string uid;
  };
  // Takes the matching data of the record `rekord` (its ID) of the table.
  void uzpelnijZDB(int rok, const std::string& tabela, long rekord);
  // Fills aDuplikaty: the document with every other document that matches,
  // or nothing when none does.
  void sprawdz();
  std::vector<Pozycja> aDuplikaty;

  // A document being entered or edited, given by its data rather than read
  // from the table (nRekord: its record in cTabela, 0 for a new one): sprawdz()
  // then lists in aPowtorzony every other stored document it repeats, one
  // text each, to be shown line by line.
  int nRok = 0;
  std::string cTabela;
  long nRekord = 0;
  std::string cNumerDokumentu;
  Data dDataDokumentu;
  std::string cKontrahent, cKontrahentNazwaPelna, cNIP, cNIPKod;
  Liczba nRazem;
  // Entries (by UID) that are other parts of the same document, as an
  // import stages one split by book column: they repeat none of it.
  std::vector<std::string> aCzesci;
  std::vector<std::string> aPowtorzony;

  static std::string kluczNumeru(std::string_view numer);

 private:
  int rok_ = 0;
  std::string tabela_, uid_, numer_, kontrahent_, nip_;
  long rekord_ = 0;
  bool zBazy_ = false;
};

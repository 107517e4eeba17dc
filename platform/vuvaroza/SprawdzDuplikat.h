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

  static std::string kluczNumeru(std::string_view numer);

 private:
  int rok_ = 0;
  std::string tabela_, uid_, numer_, kontrahent_, nip_;
  long rekord_ = 0;
};

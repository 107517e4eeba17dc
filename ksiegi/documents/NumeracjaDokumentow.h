#pragma once
// Numbers of internal documents (DW) and accounting notes (NKS): a sequence
// number, a month part and a year, the month part 0 when the company numbers
// the kind per year. The classes are twins and stateless: the format of the
// current numbering, the text of a number and back, and the free numbers.
#include <optional>
#include <string>

#include "platform/runtime/Obiekt.h"

struct UstawieniaFirmyRoku;

// {year, month, number} of a document; month 0 under yearly numbering.
struct NumerDokumentu {
  int rok = 0, miesiac = 0, numer = 0;
  friend bool operator==(const NumerDokumentu&, const NumerDokumentu&) = default;
};

// What differs between the two kinds.
struct RodzajNumeracji {
  const char* tabela;           // "DW", "NKS"
  int UstawieniaFirmyRoku::*ustawienieFirmy;  // the company's setting: 1 monthly, else yearly
  const char* prefiksy[2];      // the prefixes `parsuj` accepts, in the order tried (nullptr ends)
};
extern const RodzajNumeracji kDowodyWewnetrzne;
extern const RodzajNumeracji kNotyKsiegowe;

class NumerDokumentuKsiegowego : public Obiekt {
 public:
  explicit NumerDokumentuKsiegowego(const RodzajNumeracji& r) : r_(r) {}
  // The company's setting as stored, and whether it numbers per month (exactly 1).
  int preferowanaNumeracja() const;
  bool formatZawieraMiesiac() const { return preferowanaNumeracja() == 1; }
  // "nnnnn/MM/RRRR" with monthly numbering, else "nnnnn/RRRR".
  std::string format() const;
  // One part ('N', 'M' or 'R') of a number text read position by position against the format.
  int wyodrebnij(const std::string& tekst, char litera, std::optional<std::string> format = std::nullopt) const;
  // The three parts of a prefixed number text; none when it has no accepted prefix, no text or no year.
  std::optional<NumerDokumentu> parsuj(const std::string& tekst) const;

 private:
  const RodzajNumeracji& r_;
};

class NumeracjaDokumentowKsiegowych : public Obiekt {
 public:
  explicit NumeracjaDokumentowKsiegowych(const RodzajNumeracji& r) : r_(r) {}
  // The lowest free number of the year and month (month 0 under yearly numbering).
  int pierwszyWolny(int rok, int miesiac) const;
  // One more than the highest number used; never a number that is taken:
  // past 99999 the lowest free one, and 0 when the range is full.
  int kolejnyWolny(int rok = 0, std::optional<int> miesiac = std::nullopt) const;
  // No document has that year, month part and number.
  bool wolny(int rok, int miesiac, int numer) const;

 private:
  int miesiacNumeracji(int miesiac) const;
  const RodzajNumeracji& r_;
};

// The internal-document twins as the entry editor uses them.
const NumerDokumentuKsiegowego& NumerDowoduWewnetrznego();
const NumeracjaDokumentowKsiegowych& NumeracjaDowodowWewnetrznych();
const NumerDokumentuKsiegowego& NumerNotyKsiegowej();
const NumeracjaDokumentowKsiegowych& NumeracjaNotKsiegowych();

#pragma once
// What the platform's layers ask of the open company: its name, NIP,
// address and bank account for document headers, printouts and the OCR's
// reading, its form of tax and how a settlement counts the VAT. The
// accounting library, which owns the company's settings, gives them when it
// loads; a program of the platform alone knows no company. The platform
// holds no rule of its own over them.
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/Data.h"

struct DaneFirmyPlatformy {
  std::string nazwa;       // its name, else its full name, trimmed
  std::string nazwaPelna;  // its full name, else its name, trimmed
  std::string adres;       // on one line: street and number, postcode and town
  std::string nip;         // as stored, trimmed
  std::string rachunek;    // the bank account, as stored, trimmed
  bool ryczalt = false;    // the year's tax is the lump sum
  bool podatnikVat = false;
  bool inwentaryzacjaGrudniaWPodatku = false;  // December's closing stock-taking counts in the income tax
  bool vatPodlegaRozrachunkowi = false;        // a settlement's amount holds the VAT…
  Data vatPodlegaRozrachunkowiDoDnia;          // …up to this day (empty: the whole year)
};

class ZrodloDanychFirmy {
 public:
  virtual ~ZrodloDanychFirmy() = default;
  // Nothing with no company open.
  virtual std::optional<DaneFirmyPlatformy> dane() = 0;
};

void UstawZrodloDanychFirmy(std::shared_ptr<ZrodloDanychFirmy> zrodlo);
// The open company's data of the accounting year: nothing with no company
// open, or with no source given.
std::optional<DaneFirmyPlatformy> DaneFirmy();

#pragma once
// What the e-invoice module asks of the open company: its NIP as stored and
// the accounting year's form of tax and VAT. The accounting library, which
// owns the company's settings, gives them when it loads; a program of this
// module alone knows no company.
#include <memory>
#include <string>

struct DaneFirmyWefo {
  std::string nip;  // as stored, not normalised
  bool ryczalt = false;
  bool podatnikVat = false;
};

class ZrodloDanychFirmyWefo {
 public:
  virtual ~ZrodloDanychFirmyWefo() = default;
  virtual DaneFirmyWefo dane() = 0;
};

void UstawZrodloDanychFirmyWefo(std::shared_ptr<ZrodloDanychFirmyWefo> zrodlo);
// The open company's data of the accounting year: nothing with no company
// open, or with no source given.
DaneFirmyWefo DaneFirmyDlaWefo();

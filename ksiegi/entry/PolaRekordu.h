#pragma once
// The panels' reads and writes of the entry record they are given. Each
// panel names its fields itself, so a field the record lacks is a fault of
// the program (BladProgramu naming it), never read as zero or skipped on
// save. Fields a record may lack by its kind are tested by their callers.
#include <functional>
#include <string>

#include "platform/runtime/Liczba.h"

class ZrodloPol;

// Which record a panel of the entry editor reads and writes: the one its
// editor names (the edited entry, or the work copy a printout is made from),
// whatever area a list open meanwhile has selected. A panel the language
// builds by name has no editor and takes the selected area's record, as the
// language's own field reads do.
class RekordPanelu {
 public:
  void ustaw(std::function<ZrodloPol&()> f) { f_ = std::move(f); }
  ZrodloPol& operator()() const;

 private:
  std::function<ZrodloPol&()> f_;
};

void PoleRekorduIstnieje(ZrodloPol& r, const std::string& nazwa);
bool MaPole(ZrodloPol& r, const std::string& nazwa);
Liczba KwotaRekordu(ZrodloPol& r, const std::string& nazwa);
void ZapiszKwoteRekordu(ZrodloPol& r, const std::string& nazwa, const Liczba& x);
std::string TekstRekordu(ZrodloPol& r, const std::string& nazwa);
void ZapiszTekstRekordu(ZrodloPol& r, const std::string& nazwa, const std::string& t);

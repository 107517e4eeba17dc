#pragma once
// The reversal of depreciation (WycofywanieAmortyzacji): the user picks one of
// the accounting year's restore points; the year's asset tables go back to
// the state before that month's run, the year's later points go, and the
// later years' asset tables are emptied (after a question that names them).
// The point is checked before anything is replaced, and the whole reversal
// lands at once or not at all.
#include <memory>
#include <string>

#include "platform/Rdzen.h"

class WycofywanieAmortyzacji : public Obiekt {
 public:
  static constexpr const char* kTytul = "Wycofywanie amortyzacji";

  // Closes the other windows and every table and shows the choice of point.
  void init();
  // True when the window is to close (done, declined, section busy), false
  // when it stays (no point chosen, the point missing or damaged, a failure).
  bool wycofajAmortyzacje(const Wartosc& wartosc, const std::string& opis);
  // The caption of the point of a month of RokKsiegowy.
  static std::string opisPunktu(int miesiac);

  std::shared_ptr<OknoModalne> oDialog;
  std::shared_ptr<PoleZwijane> pPunkt;
};

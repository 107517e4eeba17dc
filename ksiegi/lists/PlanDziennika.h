#pragma once
// The journal list's class, so far with its un-posting, which the preview of
// a posted document and the other callers reach without a journal window.
#include "platform/Rdzen.h"

class PlanDziennika : public Plan {
 public:
  PlanDziennika();
  // Moves the current record of the work area from DZIENNIK back to WPISY
  // after asking; true when it was moved.
  static bool odKsieguj(int obszar, bool zaznaczone = false);
};

#pragma once
#include "Pola.h"

// One box of an either/or set that its page keeps exclusive. It behaves as
// a check box; the view shows it as a radio button, so that the user sees
// only one can be chosen.
class PoleWyboru : public PoleZaznaczenia {
 public:
  using PoleZaznaczenia::PoleZaznaczenia;
};

#pragma once
// The entry editor: one accounting document entered, checked and stored.
#include "platform/Runtime.h"

class EdycjaWpisu : public Obiekt {
 public:
  EdycjaWpisu() = default;
};

// The class function: the class object of EdycjaWpisu.
Wartosc EDYCJAWPISU(Argumenty args = {});

#pragma once
// The e-invoice module class.
#include "platform/Runtime.h"

class Wefo : public Obiekt {
 public:
  Wefo() = default;
};

// The class function: the class object of Wefo.
Wartosc WEFO(Argumenty args = {});

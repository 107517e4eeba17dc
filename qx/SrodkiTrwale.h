#pragma once
// The fixed-asset module class.
#include "platform/Runtime.h"

class SrodkiTrwale : public Obiekt {
 public:
  SrodkiTrwale() = default;
};

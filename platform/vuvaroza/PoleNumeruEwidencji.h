#pragma once
// The numbered register (ewidencja) of a document, chosen from the company's
// registers; its value is the register number, 0 for none.
#include "platform/rdzen/Pola.h"

class PoleNumeruEwidencji : public PoleZwijane {
 public:
  PoleNumeruEwidencji(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  // Reads the company's registers anew.
  Kontrolka& create(const Wartosc& pomoc = Wartosc()) override;
};

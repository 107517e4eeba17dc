#pragma once
// Auxiliary fields of the filter dialogs: a period chosen from a short list
// fills a pair of "Od"/"Do" date rows and ticks both, so the common ranges
// need no typing. Periods count from the accounting month.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Pola.h"

class PomocniczePolaFiltrow {
 public:
  static std::shared_ptr<PoleZwijane> poleOkresuDlaOdDo(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, PoleZaznaczenia& zOd, PoleDaty& pOd,
                                                        PoleZaznaczenia& zDo, PoleDaty& pDo);
  // The choices after the blank first one.
  static const std::vector<std::string>& okresy();
  // First and last day of choice n (1-based, as okresy() lists them) seen
  // from that accounting month.
  static std::pair<Data, Data> zakres(int n, int rok, int miesiac);
};

#pragma once
// The company's settings of the e-invoice system, read once and typed. The
// module lies below the registers, so it keeps the one reader of its own
// settings.
#include <string>

#include "platform/runtime/Data.h"

struct UstawieniaWefo {
  std::string srodowisko;          // WEFO_SRO, trimmed: the chosen environment's host
  bool konczSesjePoPracy = false;  // WEFO_AW: the authorisation session ends when the work does
  Data wysylkaOd;                  // WEFO_DATA: invoices from this date are offered for sending

  // The open company's settings; with none open every field keeps its default.
  static UstawieniaWefo wczytaj();
};

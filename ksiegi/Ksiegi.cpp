// The library Ksiegi: ledgers, registers, the entry editor, lists, import and side records.
#include "platform/Runtime.h"
#include "wefo/Wefo.h"

namespace {
ModulBiblioteki gModul("Ksiegi", "2.00");
}  // namespace

// Ksiegi reaches the e-invoice module through its class function.
Wartosc KsiegiModulWefo() { return WEFO(); }

// The library Qx: fixed assets and depreciation.
#include "ksiegi/entry/EdycjaWpisu.h"
#include "SrodkiTrwale.h"

namespace {
ModulBiblioteki gModul("Qx", "2.00");
}  // namespace

// Asset documents post through the entry editor of Ksiegi.
Wartosc QxEdytorWpisu() { return EDYCJAWPISU(); }

// The library Qx: fixed assets and depreciation.
#include "ksiegi/entry/EdycjaWpisu.h"
#include "SrodkiTrwale.h"

namespace {
ModulBiblioteki gModul("Qx", "2.00");
RejestracjaKlasy<SrodkiTrwale> gKlasa("SrodkiTrwale", "", "Qx", [](DefinicjaKlasy<SrodkiTrwale>& d) {
  d.konstruktor([](Argumenty) { return std::make_shared<SrodkiTrwale>(); });
});
}  // namespace

// Asset documents post through the entry editor of Ksiegi.
Wartosc QxEdytorWpisu() { return EDYCJAWPISU(); }

// The library Qx: fixed assets and depreciation.
#include "ksiegi/entry/EdycjaWpisu.h"
#include "SrodkiTrwale.h"

namespace {
ModulBiblioteki gModul("Qx", "2.00");
RejestracjaKlasy<SrodkiTrwale> gKlasa("SrodkiTrwale", "", "Qx", [](DefinicjaKlasy<SrodkiTrwale>& d) {
  d.konstruktor([](Argumenty) {
    auto m = std::make_shared<SrodkiTrwale>();
    m->init();
    return m;
  });
});
RejestracjaKlasy<SrodekTrwaly> gSrodek("SrodekTrwaly", "", "Qx", [](DefinicjaKlasy<SrodekTrwaly>& d) {
  d.konstruktor([](Argumenty a) { return std::make_shared<SrodekTrwaly>(arg(a, 0).tekstLub("")); })
      .pole("cTyp", [](SrodekTrwaly& s) { return Wartosc(s.cTyp); })
      .metodaKlasy("typ", [](Klasa&, Argumenty a) { return Wartosc(SrodekTrwaly::typ(arg(a, 0).tekstLub(""))); });
});
}  // namespace

// Asset documents post through the entry editor of Ksiegi.
Wartosc QxEdytorWpisu() { return EDYCJAWPISU(); }

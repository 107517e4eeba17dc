#include "EdycjaWpisu.h"

namespace {
RejestracjaKlasy<EdycjaWpisu> gKlasa("EdycjaWpisu", "", "Ksiegi", [](DefinicjaKlasy<EdycjaWpisu>& d) {
  d.konstruktor([](Argumenty) { return std::make_shared<EdycjaWpisu>(); });
});
}  // namespace

Wartosc EDYCJAWPISU(Argumenty) { return Wartosc(KlasaONazwie("EdycjaWpisu").self()); }

#include "Wefo.h"

namespace {
ModulBiblioteki gModul("Wefo", "2.00");
RejestracjaKlasy<Wefo> gKlasa("Wefo", "", "Wefo", [](DefinicjaKlasy<Wefo>& d) {
  d.konstruktor([](Argumenty) { return std::make_shared<Wefo>(); });
});
}  // namespace

Wartosc WEFO(Argumenty) { return Wartosc(KlasaONazwie("Wefo").self()); }

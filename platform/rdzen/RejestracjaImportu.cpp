// The code-page test by name. It has no class of its own: the import file
// layers (DsvFile, DSVIMPORT, PLIKEPP) register at the end of their files.
#include "../runtime/Adaptery.h"
#include "../runtime/Kodowanie.h"

namespace {
struct KlasaKodowanieZnakow : Obiekt {};

Rejestracja<KlasaKodowanieZnakow> rKodowanie("KodowanieZnakow", "", "Rdzen", [](Definicja<KlasaKodowanieZnakow>& d) {
  d.metodaKlasy("CzyZawieraMazoviaAleNieWindows1250", &CzyZawieraMazoviaAleNieWindows1250);
});
}  // namespace

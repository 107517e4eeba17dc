// The WAPRO, Fakturownia and Sage Symfonia readers on any bytes: the WAPRO
// text filter takes every text, and a document that parses is read by each
// reader (the WAPRO reader after the filter);
// every document's total is then the sum of its amounts, each rate key
// appears once, and no WAPRO date is the day serial 0. Nothing may escape.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "ksiegi/entry/OpcjeWpisu.h"
#include "ksiegi/import/readers/PlikFakturownia.h"
#include "ksiegi/import/readers/PlikSage.h"
#include "ksiegi/import/readers/PlikWapro.h"
#include "platform/Funkcje.h"
#include "tests/fuzz/Fuzz.h"

namespace {
void sprawdz(const std::vector<std::shared_ptr<PlikDokument>>& dokumenty) {
  for (const auto& d : dokumenty) {
    Liczba suma(0);
    std::set<std::string> klucze;
    for (const auto& k : d->aKwoty) {
      if (!klucze.insert(k.cStawkaVAT).second) std::abort();
      suma += k.nNetto + k.nVAT;
    }
    if (suma != d->nKwota) std::abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  static fuzz::BezDialogow dialogi;
  const std::string_view tekst = fuzz::tekst(dane, rozmiar);
  // A cut inside a comment or CDATA may join "--" or "]]>": the filtered text need not parse.
  XmlDocument f;
  fuzz::alboOdmowa([&] {
    f.load({}, tekst, &PlikWapro::contentManipulate);
    PlikWapro w(f);
    sprawdz(w.aDokumenty);
    for (const auto& dok : w.aDokumenty)
      if (dok->dData == Data(1800, 12, 28) || dok->dDataSprz == Data(1800, 12, 28)) std::abort();
  });
  XmlDocument d;
  if (!fuzz::alboOdmowa([&] { d.loadText(tekst); })) return 0;
  OpcjeWpisu o;
  sprawdz(PlikFakturownia(d, o).aDokumenty);
  sprawdz(PlikSage(d).aDokumenty);
  return 0;
}

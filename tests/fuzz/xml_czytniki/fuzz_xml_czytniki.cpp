// The readers of other programs' XML exports on any bytes: a document that
// parses is read by each reader of the document family (and SkyShop's); once read, every
// document's amounts lie in one column pair that the document carries, and
// its total is the sum of their net and VAT. Nothing may escape.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ksiegi/import/readers/PlikOptima.h"
#include "ksiegi/import/readers/PlikRaks.h"
#include "ksiegi/import/readers/PlikSkyShop.h"
#include "ksiegi/import/readers/PlikXml01.h"
#include "platform/Funkcje.h"
#include "tests/fuzz/Fuzz.h"

namespace {
template <class Czytnik>
void czytaj(const XmlDocument& d) {
  Czytnik c(d);
  for (const auto& dok : c.aDokumenty) {
    Liczba suma(0);
    for (const auto& k : dok->aKwoty) {
      if (k.nKolumnaPKPiR != dok->nKolumna || k.nKolumnaRyczalt != dok->nRyczalt) std::abort();
      suma += k.nNetto + k.nVAT;
    }
    if (suma != dok->nKwota) std::abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  static fuzz::BezDialogow dialogi;
  XmlDocument d;
  if (!fuzz::alboOdmowa([&] { d.loadText(fuzz::tekst(dane, rozmiar)); })) return 0;
  czytaj<PlikOptima>(d);
  czytaj<PlikXml01>(d);
  czytaj<PlikRaks>(d);
  czytaj<PlikRaksR3>(d);
  // SkyShop works nets out of VAT amounts and rates: a result past what the
  // exact type holds is the typed error the import window reports; nothing
  // else may escape.
  fuzz::alboOdmowa([&] { PlikSkyShop s(d); });
  return 0;
}

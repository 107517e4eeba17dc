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

namespace {
// Messages of a reader go nowhere: the fuzzer is no user.
class BezDialogow : public Dialogi {
 public:
  BezDialogow() { UstawDialogi(this); }
  Odpowiedz pytanie(Rodzaj, const std::string&, const std::string&) override { return {}; }
  Odpowiedz komunikat(Rodzaj, const std::string&, const std::string&) override { return {}; }
  std::optional<bool> pytanieNaCzas(const std::string&, int) override { return std::nullopt; }
};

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
  static BezDialogow dialogi;
  XmlDocument d;
  try {
    d.loadText(std::string_view(reinterpret_cast<const char*>(dane), rozmiar));
  } catch (const BladWykonania&) {
    return 0;
  }
  czytaj<PlikOptima>(d);
  czytaj<PlikXml01>(d);
  czytaj<PlikRaks>(d);
  czytaj<PlikRaksR3>(d);
  // SkyShop works nets out of VAT amounts and rates: a result past what the
  // exact type holds is the typed error the import window reports; nothing
  // else may escape.
  try {
    PlikSkyShop s(d);
  } catch (const BladWykonania&) {
  }
  return 0;
}

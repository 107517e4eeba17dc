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

namespace {
// Messages go nowhere: the fuzzer is no user.
class BezDialogow : public Dialogi {
 public:
  BezDialogow() { UstawDialogi(this); }
  Odpowiedz pytanie(Rodzaj, const std::string&, const std::string&) override { return {}; }
  Odpowiedz komunikat(Rodzaj, const std::string&, const std::string&) override { return {}; }
  std::optional<bool> pytanieNaCzas(const std::string&, int) override { return std::nullopt; }
};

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
  static BezDialogow dialogi;
  const std::string_view tekst(reinterpret_cast<const char*>(dane), rozmiar);
  // A cut inside a comment or CDATA may join "--" or "]]>": the filtered text need not parse.
  XmlDocument f;
  try {
    f.load({}, tekst, &PlikWapro::contentManipulate);
    PlikWapro w(f);
    sprawdz(w.aDokumenty);
    for (const auto& dok : w.aDokumenty)
      if (dok->dData == Data(1800, 12, 28) || dok->dDataSprz == Data(1800, 12, 28)) std::abort();
  } catch (const BladWykonania&) {
  }
  XmlDocument d;
  try {
    d.loadText(tekst);
  } catch (const BladWykonania&) {
    return 0;
  }
  OpcjeWpisu o;
  sprawdz(PlikFakturownia(d, o).aDokumenty);
  sprawdz(PlikSage(d).aDokumenty);
  return 0;
}

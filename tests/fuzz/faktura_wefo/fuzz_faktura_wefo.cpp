// The received-invoice reader on any bytes: a document that parses is read
// as FA(3) and as FA(2); either gives an import field list of one or two
// documents of name-and-value pairs, or refuses with BladWykonania (an
// amount past the number's range). Nothing else may escape.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/xml/XmlDocument.h"
#include "wefo/invoice/FA_VAT_2.h"
#include "wefo/invoice/FA_VAT_3.h"
#include "tests/fuzz/Fuzz.h"

namespace {
template <class Formularz>
void czytaj(const std::shared_ptr<XmlDocument>& d) {
  Formularz f;
  f.wczytaj(d);
  fuzz::alboOdmowa([&] {
    ListaImportu l = f.importuj("", "");
    if (l.size() > 2) std::abort();
    for (const auto& dok : l)
      for (const auto& p : dok)
        if (!p.jestTablica() || p.tablica().size() != 2 || !p.tablica()[0].jestTekst()) std::abort();
  });
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  auto d = std::make_shared<XmlDocument>();
  if (!fuzz::alboOdmowa([&] { d->loadText(fuzz::tekst(dane, rozmiar)); })) return 0;
  czytaj<FA_VAT_3>(d);
  czytaj<FA_VAT_2>(d);
  return 0;
}

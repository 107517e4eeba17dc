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

namespace {
template <class Formularz>
void czytaj(const std::shared_ptr<XmlDocument>& d) {
  Formularz f;
  f.wczytaj(d);
  try {
    ListaImportu l = f.importuj("", "");
    if (l.size() > 2) std::abort();
    for (const auto& dok : l)
      for (const auto& p : dok)
        if (!p.jestTablica() || p.tablica().size() != 2 || !p.tablica()[0].jestTekst()) std::abort();
  } catch (const BladWykonania&) {
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  auto d = std::make_shared<XmlDocument>();
  try {
    d->loadText(std::string_view(reinterpret_cast<const char*>(dane), rozmiar));
  } catch (const BladWykonania&) {
    return 0;
  }
  czytaj<FA_VAT_3>(d);
  czytaj<FA_VAT_2>(d);
  return 0;
}

// The XML document on any bytes: parsing either gives a tree or refuses
// with BladXml; every query, walk and save on what was parsed stays safe.
#include <cstdint>
#include <string_view>

#include "platform/xml/JsonDocument.h"
#include "platform/xml/XmlDocument.h"
#include "tests/fuzz/Fuzz.h"

namespace {
void przejdz(const XmlElementPtr& e, int glebokosc, int& ile) {
  if (!e || glebokosc > 64 || ++ile > 5000) return;
  (void)e->getName();
  (void)e->getValue();
  (void)e->selectTextValue("/@id");
  for (auto& c : e->getChildList()) przejdz(c, glebokosc + 1, ile);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  std::string_view t = fuzz::tekst(dane, rozmiar);
  fuzz::alboOdmowa([&] {
    XmlDocument d;
    d.loadText(t);
    d.ignoreNamespace(true);
    int ile = 0;
    for (auto& e : d.getRootElement()->getChildList()) przejdz(e, 0, ile);
    (void)d.select("/Faktura/Fa/FaWiersz");
    (void)d.selectTextValue("/Faktura/Naglowek/KodFormularza/@kodSystemowy");
    (void)d.selectValue("/Faktura/@xmlns");
    if (auto r = d.getRootElement()->getChildList(); !r.empty()) {
      auto n = r.front()->addChild("Dodany", "<&>");
      n->setAtribute("a", "\"");
      r.front()->removeChild("Dodany");
    }
    XmlDocument ponownie;
    ponownie.loadText(d.save());
  });
  fuzz::alboOdmowa([&] {
    JsonDocument j;
    j.loadText(t);
    for (auto& c : j.root()->getChildList()) (void)c->getValue();
    (void)j.save();
  });
  return 0;
}

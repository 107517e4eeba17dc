// The brace-text tree on any bytes: loaded, walked and queried by the paths
// the Symfonia reader asks, with the nesting bounded whatever the input.
#include <cstdint>
#include <string>

#include "ksiegi/import/readers/SymfoniaDocument.h"
#include "tests/fuzz/Fuzz.h"

namespace {
int glebokosc(const SymfoniaObject* o) {
  int g = 0;
  for (const auto& d : o->getChildList()) g = std::max(g, 1 + glebokosc(d.get()));
  return g;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  SymfoniaDocument d;
  d.load("", std::string(fuzz::tekst(dane, rozmiar)));
  // Blocks nest at most kNajwiekszaGlebokosc deep; a value in the deepest one is a level below it.
  if (glebokosc(d.getRootElement()) > SymfoniaDocument::kNajwiekszaGlebokosc + 1) __builtin_trap();
  for (const SymfoniaObject* dok : d.select("/Dokument")) {
    dok->selectValue("/FK nazwa");
    dok->selectValue("/Dane nabywcy/kraj/symbol");
    for (const SymfoniaObject* r : dok->select("/Rejestr")) r->selectValue("/stawka");
    for (const SymfoniaObject* a : dok->select("/AtrybutWaluta"))
      if (a->getParent() != dok && a->getParent()->getName() != "Object") __builtin_trap();
  }
  d.findSingleNode("Object");
  d.selectValue("//x");
  return 0;
}

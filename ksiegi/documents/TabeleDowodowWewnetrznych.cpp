// The tables of internal documents, each defined here once: the headers DW
// and their item lines DWT, joined by (ROK, MIESIAC, NUMER).
//
// DW version 2 added the document's currency and the rate table it was
// converted by; a company of version 1 gets the four fields empty.
#include "platform/funkcje/dane/Katalog.h"
#include "platform/funkcje/dane/PolaTabel.h"

namespace {
using namespace PolaTabel;

DefinicjaTabeli dw() {
  std::vector<PoleTabeli> p = {N("MIESIAC", 2), N("NUMER", 6), D("DATA"), C("UWAGI", 250), Kwota("RAZEM"), N("STAN", 1)};
  std::vector<PoleTabeli> wersja2 = {C("WALUTA", 3), N("KURS", 10, 4), C("TABELA", 20), D("TABELA_D")};
  p.insert(p.end(), wersja2.begin(), wersja2.end());
  DefinicjaTabeli d{"DW", ZakresTabeli::Rok, zKluczem(p), {{1, {"ROK", "MIESIAC", "NUMER"}}}};
  d.wersja = 2;
  for (const auto& f : wersja2) d.kroki.push_back({2, KrokSchematu::Dodaj, f.nazwa});
  return d;
}

DefinicjaTabeli dwt() {
  return {"DWT", ZakresTabeli::Rok, zKluczem({N("MIESIAC", 2), N("NUMER", 6), C("NAZWA", 200), N("ILOSC", 12, 3), C("JM", 10), Kwota("CENA")}),
          {{1, {"ROK", "MIESIAC", "NUMER"}}}};
}

RejestracjaTabeli tDw(dw());
RejestracjaTabeli tDwt(dwt());
}  // namespace

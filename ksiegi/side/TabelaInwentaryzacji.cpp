// The stock-takings' table INWENT, defined here once: thirteen records a
// year in fixed places (the opening stock-taking, then each month's closing
// one), as Inwentaryzacja writes them.
//
// Version 2: the change list ZMIANA is text ("05=100.00;20=250.00"); as a
// number it could hold none.
#include "platform/funkcje/dane/Katalog.h"
#include "platform/funkcje/dane/PolaTabel.h"

namespace {
using namespace PolaTabel;

DefinicjaTabeli inwent() {
  DefinicjaTabeli d{"INWENT", ZakresTabeli::Rok, zKluczem({N("MIESIAC", 2), L("PIERWSZA"), L("PODLEGA"), Kwota("WARTOSC"), C("ZMIANA", 80)}), {}};
  d.wersja = 2;
  d.kroki = {{2, KrokSchematu::ZmienTyp, "ZMIANA"}};
  return d;
}

RejestracjaTabeli tInwent(inwent());
}  // namespace

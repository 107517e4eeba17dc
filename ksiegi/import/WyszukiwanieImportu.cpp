#include "WyszukiwanieImportu.h"

#include "PlanImportowania.h"

namespace {
// Options whose both kinds are the one the editor chose, so that the
// finders' choice of kind cannot pick the other.
std::shared_ptr<OpcjeWpisu> opcjeRodzaju(const OpcjeWpisuTypu& rodzaj) {
  auto o = std::make_shared<OpcjeWpisu>();
  o->oKoszt = rodzaj.StworzKopie();
  o->oPrzychod = rodzaj.StworzKopie();
  return o;
}
}  // namespace

std::string WyszukiwanieImportu::znajdzKontrahenta(const OpcjeWpisu& opcje, const std::string& nip, const std::string& nazwaSkr,
                                                   const std::string& nazwaPel) {
  return PlanImportowania::znajdzKontrahenta(opcje, nip, nazwaSkr, nazwaPel);
}

std::string WyszukiwanieImportu::znajdzKonto(const OpcjeWpisuTypu& rodzaj, const std::string& kontrahent, const std::string& domyslne) {
  auto o = opcjeRodzaju(rodzaj);
  if (auto d = Liczba::parsuj(AllTrim(domyslne))) o->oKoszt->nKontoKsiegowe = o->oPrzychod->nKontoKsiegowe = *d;
  return PlanImportowania::znajdzKonto(*o, kontrahent, Wartosc(), -1, -1, -1, "");
}

void WyszukiwanieImportu::obsluzOpcjeWprowadzaniaKolumnyRejestr(const OpcjeWpisuTypu& rodzaj, const std::string& konto, int& kolumna,
                                                               int& rejestr) {
  PlanImportowania::obsluzOpcjeWprowadzaniaKolumnyRejestr(*opcjeRodzaju(rodzaj), rodzaj, konto, "", kolumna, rejestr);
}

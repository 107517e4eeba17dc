#include "WynikOcr.h"

#include "PlanImportowania.h"
#include "platform/funkcje/Narzedzia.h"
#include "platform/ocr/Ocr.h"

WynikOcr WynikOcr::odczytaj(Obiekt& dokument) {
  WynikOcr w;
  auto czytaj = [&](const std::string& n) {
    if (w.pola.count(n)) return;
    try {
      w.pola[n] = dokument.wyslij(n);
    } catch (const BladWykonania&) {
      // A member the service does not give.
    }
  };
  // What the entry record takes of a recognised document: the service's
  // members, the register once it is set, the markers.
  for (const std::string& n : OcrLedgerEntry::czlony()) czytaj(n);
  czytaj("REJESTR");
  for (const auto& n : PlanImportowania::polaOznaczen()) czytaj(n);
  return w;
}

Wartosc WynikOcr::operator[](std::string_view n) const {
  auto i = pola.find(n);
  return i == pola.end() ? Wartosc() : i->second;
}

std::string WynikOcr::tekst(std::string_view n) const {
  const Wartosc w = (*this)[n];
  return w.jestTekst() ? AllTrim(w.tekst()) : w.jestLiczba() ? w.liczba().tekst() : std::string();
}

Liczba WynikOcr::kwotaZ(const Wartosc& w) {
  if (w.jestLiczba()) return w.liczba();
  if (w.jestTekst()) return Liczba::parsuj(AllTrim(w.tekst())).value_or(Liczba(0));
  return Liczba(0);
}

Data WynikOcr::dataZ(const Wartosc& w) { return w.jestData() ? w.data() : w.jestTekst() ? ParsujDate(AllTrim(w.tekst())) : Data(); }

#include "WynikOcr.h"

#include "PlanImportowania.h"
#include "platform/funkcje/Narzedzia.h"

namespace {
// What the entry record takes of a recognised document.
const char* const kCzlonyOcr[] = {"SPRZEDAZ", "NUMER_DOK", "NAZWA_SKR", "NAZWA_PEL", "NIP",       "NIP_KOD",  "ADRES",     "MIASTO",
                                  "KOD",      "KRAJ",      "WEFO_REF",  "WEFO_TYP",  "WEFO_DATA", "DATA",     "DATA_ZDAR", "DATA_OTRZ",
                                  "NETTO22",  "VAT22",     "NETTO12",   "VAT12",     "NETTO07",   "VAT07",    "NETTO0",    "NETTOZWOL",
                                  "NETTO_NP", "WARTOSC_Z", "FORMA_P",   "TERMIN_P",  "OPIS",      "OZN_VAT",  "TYP_FAKT",  "UID",
                                  "UID_SYNC", "NOTATKI",   "WALUTA",    "KURS",      "REJESTR",   "TEMPFILE", "FILENAME",  "RACHUNEK",
                                  "KWOTA"};
}  // namespace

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
  for (const char* n : kCzlonyOcr) czytaj(n);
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

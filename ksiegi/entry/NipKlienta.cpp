#include "NipKlienta.h"

#include "platform/Funkcje.h"

namespace {
// The short name goes to the query as a bound value, never into its text.
std::string poleKlienta(const std::string& nazwaSkr, const char* pole) {
  if (AllTrim(nazwaSkr).empty()) return "";
  std::string w;
  if (XQL("FROM KLIENT WHERE NAZWA_SKR={1}", nazwaSkr)) w = FieldGet(pole).tekstLub("");
  XQLCLOSE();
  return w;
}

RejestracjaFunkcji gNipKod("NIPKOD", "Ksiegi", [](Argumenty a) { return Wartosc(NIPKOD(arg(a, 0).tekstLub(""))); });
RejestracjaFunkcji gNipBezKodu("NIPKLIENTABEZKODU", "Ksiegi",
                               [](Argumenty a) { return Wartosc(NIPKLIENTABEZKODU(arg(a, 0).tekstLub(""))); });
}  // namespace

std::string NIPKOD(const std::string& cNazwaSkr) { return poleKlienta(cNazwaSkr, "NIP_KOD"); }
std::string NIPKLIENTABEZKODU(const std::string& cNazwaSkr) { return AllTrim(poleKlienta(cNazwaSkr, "NIP")); }

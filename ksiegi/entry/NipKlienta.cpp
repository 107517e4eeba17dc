#include "NipKlienta.h"

#include "platform/Funkcje.h"
#include "platform/Kartoteki.h"

namespace {
std::string poleKlienta(const std::string& nazwaSkr, const char* pole) {
  return KartotekaKlientow::pole(nazwaSkr, pole).tekstLub("");
}

RejestracjaFunkcji gNipKod("NIPKOD", "Ksiegi", [](Argumenty a) { return Wartosc(NIPKOD(arg(a, 0).tekstLub(""))); });
RejestracjaFunkcji gNipBezKodu("NIPKLIENTABEZKODU", "Ksiegi",
                               [](Argumenty a) { return Wartosc(NIPKLIENTABEZKODU(arg(a, 0).tekstLub(""))); });
}  // namespace

std::string NIPKOD(const std::string& cNazwaSkr) { return poleKlienta(cNazwaSkr, "NIP_KOD"); }
std::string NIPKLIENTABEZKODU(const std::string& cNazwaSkr) { return AllTrim(poleKlienta(cNazwaSkr, "NIP")); }

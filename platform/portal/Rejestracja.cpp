// The portal as the import reaches it by name: the public object
// oPortalApi (the company's portal client, made when a company opens), the
// log-in class PortalLogowanie and the class PORTALAPI, whose class methods
// act on the document of the selected work area's current record.
#include "PortalDokumentow.h"
#include "platform/funkcje/dane/Dane.h"
#include "platform/runtime/Blad.h"
#include "platform/runtime/Adaptery.h"
#include "platform/runtime/Tekst.h"

namespace {
struct PortalApi : Obiekt {};
struct PortalLogowanie : Obiekt {};
struct KlasaPORTALAPI : Obiekt {};

std::string uidBiezacego() {
  try {
    return AllTrim(FieldGet("UID").tekstLub(""));
  } catch (const BladWykonania&) {
    return {};
  }
}

Rejestracja<PortalApi> rPortalApi("KlientPortalu", "", "Portal", [](Definicja<PortalApi>& d) {
  d.konstruktor<>()
      .metoda("GetDocuments", [](PortalApi&, Argumenty a) {
        auto p = PortalDokumentow::firmy();
        return p ? Wartosc(p->GetDocuments(arg(a, 0).dataLub(), arg(a, 1).dataLub())) : Wartosc(std::string());
      })
      .metoda("GetLedgerEntries", [](PortalApi&, Argumenty) {
        auto p = PortalDokumentow::firmy();
        return p ? Wartosc(p->GetLedgerEntries()) : Wartosc(std::string());
      })
      .metoda("GetBinaryData", [](PortalApi&, Argumenty a) {
        auto p = PortalDokumentow::firmy();
        return Wartosc(p && arg(a, 0).jestTekst() && p->GetBinaryData(arg(a, 0).tekst(), arg(a, 1).tekstLub("")));
      });
});

Rejestracja<PortalLogowanie> rLogowanie("PortalLogowanie", "", "Portal", [](Definicja<PortalLogowanie>& d) {
  d.metodaKlasy("jestZalogowany", [](Klasa&, Argumenty) { return Wartosc(PortalDokumentow::firmy().has_value()); });
});

Rejestracja<KlasaPORTALAPI> rPORTALAPI("PORTALAPI", "", "Portal", [](Definicja<KlasaPORTALAPI>& d) {
  d.metodaKlasy("usunDokument", [](Klasa&, Argumenty) {
     auto p = PortalDokumentow::firmy();
     return Wartosc(p && p->usunDokument(uidBiezacego()));
   }).metodaKlasy("oznaczDokumentJakoNiepodlegajacyKsiegowaniu", [](Klasa&, Argumenty a) {
    auto p = PortalDokumentow::firmy();
    return Wartosc(p && p->oznaczDokumentJakoNiepodlegajacyKsiegowaniu(uidBiezacego(), arg(a, 0).tekstLub("")));
  });
});
}  // namespace

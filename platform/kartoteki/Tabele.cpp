// The card files' tables: the catalog's partner and account tables widened
// with the fields the editor reads, and the tables of payment forms,
// currencies and exchange rates.
#include "platform/funkcje/dane/Katalog.h"
#include "Kartoteki.h"
#include "platform/funkcje/dane/PolaTabel.h"

namespace {
using namespace PolaTabel;

struct Tabele {
  Tabele() {
    // TYP_TRANS is text: 0 is the domestic type, so only a blank field means no default.
    DolozPolaTabeli("KLIENT", {C("KRAJ_KOD", 2), N("STATUS_VAT", 1), C("FORMA_P", 20), C("KONTO", 20), C("ZDARZENIE", 120), L("TP"),
                               L("SPECJALNY"), C("WALUTA", 3), C("TYP_TRANS", 3), L("VATNCZYN")});
    DolozPolaTabeli("KONTA", {N("TYP_FAKT", 3), N("NAJEM_TYP", 2), L("POJAZD"), C("NUMER_REJ", 15), C("WEFO_TYP", 10),
                              N("BEZKUP_P", 6, 2), N("BEZODL_P", 6, 2), N("MAXODL", 12, 2), L("KUP"), L("TP"), C("OZN_SPEC", 120),
                              C("ZDARZENIE", 120)});
  }
} tabele;

// TERMIN_O: the form has a descriptive term, TERMIN_IL units of TERMIN_JC
// counted from the event TERMIN_ZP (as the e-invoice states it).
RejestracjaTabeli formy({"FORMYPL", ZakresTabeli::Firma,
                         {N("ID", 10), C("NAZWA", 20), N("DOKUMENT", 1), N("TERMIN", 3), L("CALOSC"), L("TERMIN_O"), N("TERMIN_IL", 3),
                          C("TERMIN_JC", 10), C("TERMIN_ZP", 60)},
                         {{1, {"NAZWA"}}}});
RejestracjaTabeli waluty({"WALUTY", ZakresTabeli::Firma, {N("ID", 10), C("KOD", 3), C("NAZWA", 60)}, {{1, {"KOD"}}}});
RejestracjaTabeli kursy({"KURSY", ZakresTabeli::Firma,
                         {N("ID", 10), C("ZRODLO", 3), C("WALUTA", 3), D("DATA"), C("NUMER", 20), N("KURS", 14, 6)},
                         {{1, {"ZRODLO", "WALUTA", "DATA"}}}});
}  // namespace

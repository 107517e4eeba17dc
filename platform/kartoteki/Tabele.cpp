// The card files' tables: the partners' table, the catalog's account table
// widened with the fields the editor reads, and the tables of payment forms,
// currencies and exchange rates.
#include "platform/funkcje/dane/Katalog.h"
#include "Kartoteki.h"
#include "platform/funkcje/dane/PolaTabel.h"

namespace {
using namespace PolaTabel;

// Steps adding fields, all of one version.
std::vector<KrokSchematu> dodane(int wersja, const std::vector<PoleTabeli>& pola) {
  std::vector<KrokSchematu> k;
  for (const auto& p : pola) k.push_back({wersja, KrokSchematu::Dodaj, p.nazwa});
  return k;
}

// The partners' card file, with the fields the modules above keep on a
// partner's card: transfers (RACHUNEK), the sales module and the e-invoice
// (PESEL … UMOWA_D). Version 1 was the first partner table; version 2 added
// the card file's own defaults and the other modules' fields.
DefinicjaTabeli klient() {
  // TYP_TRANS is text: 0 is the domestic type, so only a blank field means no default.
  std::vector<PoleTabeli> wersja2 = {
      C("KRAJ_KOD", 2),   N("STATUS_VAT", 1), C("FORMA_P", 20),  C("KONTO", 20),    C("ZDARZENIE", 120), L("TP"),
      L("SPECJALNY"),     C("WALUTA", 3),     C("TYP_TRANS", 3), L("VATNCZYN"),     C("RACHUNEK", 34),   C("GRUPA_VAT", 30),
      C("PESEL", 11),     C("EORI", 20),      C("ID_WEW", 20),   L("KORESPOND"),    C("K_KRAJ", 60),     C("K_ADRES", 120),
      C("K_MIASTO", 60),  C("K_KOD", 10),     C("O_NAZWA", 200), C("O_KRAJ", 60),   C("O_ADRES", 120),   C("O_MIASTO", 60),
      C("O_KOD", 10),     C("O_ROLA", 30),    C("JST", 30),      C("UMOWA_NR", 30), D("UMOWA_D")};
  std::vector<PoleTabeli> pola = {C("NAZWA_SKR", 30), C("NAZWA_PEL", 200), C("NIP_KOD", 2), C("NIP", 20),
                                  C("ADRES", 120),    C("KOD", 10),        C("MIASTO", 60), C("KRAJ", 60)};
  // Version 3: a blocked card, which the import's partner finder passes over
  // for another card of the same NIP.
  std::vector<PoleTabeli> wersja3 = {L("BLOKADA")};
  pola.insert(pola.end(), wersja2.begin(), wersja2.end());
  pola.insert(pola.end(), wersja3.begin(), wersja3.end());
  DefinicjaTabeli d{"KLIENT", ZakresTabeli::Firma, zKluczem(pola, false), {{1, {"NAZWA_SKR"}}, {2, {"NIP"}}}};
  d.wersja = 3;
  d.kroki = dodane(2, wersja2);
  for (auto& k : dodane(3, wersja3)) d.kroki.push_back(k);
  return d;
}
RejestracjaTabeli tKlient(klient());

struct Tabele {
  Tabele() {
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
// The vehicles, the routes with their kilometres and the purposes of trips:
// kept for the whole company, as the vehicles outlive a year.
RejestracjaTabeli pojazd({"POJAZD", ZakresTabeli::Firma, zKluczem({C("NUMER_REJ", 15), C("MARKA", 40), N("RODZAJ", 1), C("KIEROWCA", 50), N("BEZKUP_P", 6, 2)}, false),
                          {{1, {"NUMER_REJ"}}}});
RejestracjaTabeli trasy({"TRASY", ZakresTabeli::Firma, zKluczem({C("OPIS", 100), N("ODLEGLOSC", 8, 2)}, false), {{1, {"OPIS"}}}});
RejestracjaTabeli celeWyjazdu({"CELEWYJ", ZakresTabeli::Firma, zKluczem({C("OPIS", 100)}, false), {{1, {"OPIS"}}}});
}  // namespace

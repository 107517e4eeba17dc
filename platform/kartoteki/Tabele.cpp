// The card files' tables: the partners' table, the partners of the
// business, and the tables of payment forms, currencies and exchange rates.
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

// The partners of the business, defined once with the fields every module
// keeps there; the card files are the lowest layer that reads the table.
// Version 1 is the layout of companies made while the modules added their
// fields one by one: the same fields, so such a company opens as it is.
DefinicjaTabeli wspolnik() {
  std::vector<PoleTabeli> p = {C("NAZWISKO", 60), C("IMIE", 40), L("EP_MIES")};
  for (int m = 1; m <= 12; ++m) p.push_back(N(((m < 10 ? "UDZIAL0" : "UDZIAL") + std::to_string(m)).c_str(), 6, 2));
  std::vector<PoleTabeli> dalej = {
      Kwota("LIMIT_N"), L("BEZ_2_LIM"),
      // A person working with a partner: whose contributions theirs are added to.
      C("DOLICZ_DO", 11),
      // The partner's data for the tax forms.
      C("PESEL", 11), C("KOD_T_UB", 6), C("NIP", 20), C("URZADSKARB", 120), C("ULICA", 60), C("NRDOMU", 10), C("NRLOKALU", 10),
      C("KOD", 10), C("MIEJSCOWOS", 60), C("POCZTA", 60), C("KONTO", 34), L("ULGA_PEME"), L("ULGA_R4P"), L("ULGA_POW"),
      N("STRATA_LU", 15, 2)};
  p.insert(p.end(), dalej.begin(), dalej.end());
  // A share may change within a month: NAUDZmm from the day NAUDZmmE on.
  for (const char* k : {"", "E"})
    for (int m = 1; m <= 12; ++m) p.push_back(N(((m < 10 ? "NAUDZ0" : "NAUDZ") + std::to_string(m) + k).c_str(), 6, 2));
  // What the card says of the ZUS posting: contributions of the same month
  // (SKLADKI), social and health contributions booked (PKPIR, PKPIR_Z), the
  // Labour Fund not booked (FP_PIT).
  for (auto x : {L("SKLADKI"), L("PKPIR"), L("PKPIR_Z"), L("FP_PIT")}) p.push_back(x);
  return {"WSPOLNIK", ZakresTabeli::Firma, zKluczem(p, false), {}};
}
RejestracjaTabeli tWspolnik(wspolnik());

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

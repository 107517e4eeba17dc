// The tables of the fixed-asset register, each defined here once: the asset
// cards SRODKI (and their one-card copy SRODKIT), the asset documents
// DOKUMENT, the monthly write-offs AMORTYZ, the yearly settings WSQX, and the
// work tables of the depreciation plan and table (TABELA) and of an asset's
// history (HISTORQX).
//
// Orders by the value of a numeric inventory number, and the order of the
// document numbers' parts, need a key computed from a field, which the
// catalog's orders (lists of fields) cannot express yet: those orders keep
// the text order of the field until they can.
#include "platform/funkcje/dane/Katalog.h"
#include "platform/funkcje/dane/PolaTabel.h"

namespace {
using namespace PolaTabel;
using Z = ZakresTabeli;


// An asset's card: one row per asset and accounting year.
std::vector<PoleTabeli> polaKarty() {
  return {
      // identity and description
      C("NR_INWEN", 20), C("GR_RODZ", 10), C("NAZWA", 50), C("OPIS", 50), C("NAZWA_SKR", 30), C("MIEJSCE", 30), C("TYP", 30),
      C("NR_FABR", 30), M("UWAGI"),
      // the document that entered the card, the acquisition and the removal
      C("NUMER_DOK", 30), D("DATA_DOK"), C("NUMER_ZAK", 30), C("SP_NABYCIA", 1), D("DATA_ZAK"), D("DATA_PRZ"), D("DATA_LIK"),
      C("PODSTAWA", 25), L("SPRZEDAZ"), C("WYKRESL", 1),
      // values and depreciation
      Kwota("WART_POCZ"), Kwota("UMORZENIE"), Kwota("WART_INWEN"), N("AMORTYZ", 1), N("QX_AMORT", 6, 2), N("WSKAZNIK", 5, 2),
      C("CZEST_O", 1), Kwota("MIES_OA"), C("MIES_NAMOR", 6), C("SEZON", 12), L("SEZONR"), L("BRAK_AMO"), D("DATA_OAM"),
      // one-off write-offs on the day of putting into use
      L("TRZY"), L("PROPORCJA"), L("PIECDZIES"), Kwota("WART_50"), L("STO"), Kwota("WART_100"),
      // a passenger car's limit; SAM_RODZ: "" 50 g CO2/km or more, "N" less, "E" electric, "W" hydrogen
      L("SAMOCHOD"), C("SAM_RODZ", 1), N("KURS", 10, 4), C("TABELA", 20), D("TABELA_D"), Kwota("WARTOSC"), Kwota("MIES_OAS"),
      // the part of the write-off that is a tax cost
      L("KUP"), N("KUP_PROC", 10, 6), Kwota("KUP_KWOTA"), Kwota("KUP_CALK"),
  };
}

std::map<int, std::vector<std::string>> porzadkiKarty() {
  return {{1, {"NR_INWEN"}}, {2, {"GR_RODZ", "NR_INWEN"}}, {3, {"NR_INWEN"}},
          {4, {"NAZWA", "NR_INWEN"}}, {5, {"DATA_ZAK", "NR_INWEN"}}, {6, {"DATA_PRZ", "NR_INWEN"}}};
}

RejestracjaTabeli srodki({"SRODKI", Z::Rok, zKluczem(polaKarty(), true), porzadkiKarty()});
RejestracjaTabeli srodkit({"SRODKIT", Z::Robocza, zKluczem(polaKarty(), true), porzadkiKarty()});

RejestracjaTabeli dokument({"DOKUMENT", Z::Rok,
                            zKluczem({C("DOKUMENT", 2), C("NUMER_DOK", 30), L("NUMER_DOKS"), D("DATA_DOK"), C("NR_INWEN", 20),
                                      C("GR_RODZ", 10), C("NAZWA", 50), C("NUMER_ZAK", 30), D("DATA_ZAK"), D("DATA_PRZ"),
                                      D("DATA_LIK"), C("SP_NABYCIA", 1), L("SPRZEDAZ"), C("WYKRESL", 1), L("ROZLICZ"),
                                      Kwota("WARTOSC"), Kwota("WART_POCZ"), Kwota("WART_INWEN"), Kwota("UMORZENIE"),
                                      Kwota("ZM_WINWEN"), Kwota("ZM_WUMORZ"), Kwota("ZM_WAMORT"), D("DATA_ZMIAN"),
                                      C("PODSTAWA", 25), C("MIEJSCE_QX", 30), C("MIEJSCE_NW", 30), C("WEFO_TYP", 10),
                                      C("WEFO_REF", 45)},
                                     true),
                            {{1, {"DOKUMENT", "NUMER_DOK"}}, {2, {"NR_INWEN", "DATA_DOK", "ID"}}, {3, {"NR_INWEN", "DATA_DOK", "ID"}},
                             {4, {"DATA_DOK", "ID"}}}});

// One row per asset and month computed, and a row carrying only the month
// when no asset got one.
RejestracjaTabeli amortyz({"AMORTYZ", Z::Rok,
                           zKluczem({C("NR_INWEN", 20), C("GR_RODZ", 10), C("NAZWA", 50), N("MSC_AMO", 2), Kwota("WART_INWEN"),
                                     Kwota("UMORZENIE"), N("AMORTYZ", 1), Kwota("WARTOSC")},
                                    true),
                           {{1, {"NR_INWEN", "MSC_AMO"}}, {2, {"NR_INWEN", "MSC_AMO"}}, {3, {"NR_INWEN", "MSC_AMO"}},
                            {4, {"NR_INWEN", "MSC_AMO"}}}});

// The yearly settings of the register: the limit of the one-off write-off of
// 50 000 euro in złoty (empty: the statutory one) and the number format of
// the year's asset documents (empty: the year before's, else "NNNN/RRRR").
RejestracjaTabeli wsqx({"WSQX", Z::Firma, zKluczem({N("ROK", 4), N("LIMITDM", 12, 2), C("NR_FORMAT", 20)}, false), {{1, {"ROK", "ID"}}}});

RejestracjaTabeli tabela({"TABELA", Z::Robocza,
                          [] {
                            std::vector<PoleTabeli> p = {C("NR_INWEN", 20), C("NAZWA", 50), C("GR_RODZ", 10), C("OPIS", 50),
                                                         C("NAZWA_SKR", 30), C("MIEJSCE", 30), C("TYP", 30), C("NR_FABR", 30),
                                                         Kwota("WART_POCZ"), N("QX_AMORT", 6, 2), N("WSKAZNIK", 5, 2), D("DATA_LIK"),
                                                         Kwota("WART_INWEN"), C("PODSTAWA", 25)};
                            for (int m = 1; m <= 12; ++m) p.push_back({std::string(m < 10 ? "MSC_0" : "MSC_") + std::to_string(m), 'N', 15, 2});
                            for (auto x : {D("DATA_ZAK"), D("DATA_PRZ"), C("NUMER_ZAK", 30), C("SP_NABYCIA", 1), Kwota("ODPIS_ROCZ"),
                                           Kwota("UMORZENIE"), Kwota("ULEPSZENIE")})
                              p.push_back(x);
                            return zKluczem(p, false);
                          }(),
                          {{1, {"NR_INWEN"}}, {2, {"NAZWA", "NR_INWEN"}}, {3, {"NR_INWEN"}}, {4, {"DATA_PRZ", "NR_INWEN"}}}});

RejestracjaTabeli historqx({"HISTORQX", Z::Robocza,
                            zKluczem({D("DATA_DOK"), C("DOKUMENT", 2), C("NUMER_DOK", 30), Kwota("WART_INWEN"), Kwota("UMORZENIE"),
                                      Kwota("WARTOSC"), Kwota("WARTOSC_M"), Kwota("ZM_WINWEN"), Kwota("ZM_WAMORT"), Kwota("ZM_WUMORZ"),
                                      D("DATA_LIK"), D("DATA_ZMIAN"), C("PODSTAWA", 25), C("MIEJSCE_QX", 30), C("MIEJSCE_NW", 30)},
                                     false),
                            {{1, {"DATA_DOK", "ID"}}}});
}  // namespace

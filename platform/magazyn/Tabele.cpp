// The sales module's tables: invoices with their lines and further parties,
// goods cards, the company's bank accounts, orders and the links of advance
// invoices to orders; and the fields the e-invoice writers read on the
// partner cards and the company's row (the e-invoice settings of USTAW are
// the e-invoice module's).
#include "platform/funkcje/dane/Katalog.h"
#include "platform/kartoteki/Kartoteki.h"
#include "platform/funkcje/dane/PolaTabel.h"

namespace {
using namespace PolaTabel;
using Z = ZakresTabeli;


// The key of a document: its series symbol, the month it is numbered in (0
// for a yearly series) and its number.
std::vector<PoleTabeli> kluczDokumentu(std::vector<PoleTabeli> p) {
  std::vector<PoleTabeli> w = {C("SYMBOL", 3), N("MIESIAC", 2), N("NUMER", 6)};
  w.insert(w.end(), p.begin(), p.end());
  return zKluczem(w);
}

// A line of an invoice or an order.
std::vector<PoleTabeli> polaPozycji() {
  return {N("LP", 4),  C("MAGAZYN", 3), C("INDEX", 20), C("NAZWA", 200), C("OPIS", 200), C("JM", 10),
          N("ILOSC", 15, 3), N("CENA", 15, 2), N("STAWKAVAT", 3), C("SWW", 20), N("GTU", 2)};
}

const std::map<int, std::vector<std::string>> kPorzadekDokumentu = {{1, {"ROK", "SYMBOL", "MIESIAC", "NUMER"}}};
const std::map<int, std::vector<std::string>> kPorzadekPozycji = {{1, {"ROK", "SYMBOL", "MIESIAC", "NUMER", "LP"}}};

std::vector<PoleTabeli> polaNaglowka() {
  return kluczDokumentu({
      C("UID", 36), C("FAKTURA", 30), C("FAKTURA_DN", 10), D("DATA_FAKT"), D("DATA_DOST"), D("TERMIN"),
      // The buyer as the invoice names him.
      C("NAZWA_SKR", 30), C("NAZWA_PEL", 200), C("ADRES", 120), C("KOD", 10), C("MIASTO", 60), C("KRAJ", 60), C("NIP_KOD", 2),
      C("NIP", 20), C("EORI", 20), L("W_OS_FIZ"), N("TYP_FAKT", 3), L("CENA_BRT"), C("FAKTURAT", 10), C("WALUTA", 3),
      N("KURS", 10, 4), C("PODZWO_F", 200), N("PODZWO_T", 1),
      // The corrected document and the reason.
      N("KROK", 4), C("KSYMBOL", 3), N("KMIESIAC", 2), N("KNUMER", 6), C("FAKTURA_K", 30), C("POWOD_K", 200),
      // The correction's effect in the VAT records the user chose (1 to 3); 0: by the kind of correction.
      N("TYP_KOR", 1),
      C("PARAGON", 30), C("NR_ZAM_K", 30), C("TRANSPORT", 60), M("OPIS"), M("WEFO_EX"),
      C("ZAPLATA", 20), C("KONTO", 34), C("VOK_KONTO", 34),
      // Totals: in złoty for the lists, in the document's currency for the settlement.
      Kwota("WARTOSC_D"), Kwota("WARTOSC_F"), Kwota("WARTOSC_DW"), Kwota("WARTOSC_FW"), N("STAN", 1), L("LFAKT"),
      L("LFAKT_SF"), L("LPARA"), C("PRZED_HAND", 3),
      // The e-invoice result.
      C("WEFO_REF", 40), C("WEFO_TYP", 3), C("WEFO_HASH", 44), C("WEFO_ENV", 1), C("SES_REF", 50), C("REF_NUM", 50),
      C("WEFO_KOD", 3), C("WEFO_OPIS", 250), D("WEFO_DATA")});
}

std::vector<PoleTabeli> polaPozycjiFaktury() {
  auto p = polaPozycji();
  for (auto x : {C("NAZWA_RZ", 200), C("OPIS_RZ", 200), N("ILOSC_RZ", 15, 3), N("CENA_RZ", 15, 2), C("SWW_RZ", 20),
                 N("GTU_RZ", 2), N("STAWKA_RZ", 3),
                 // The purchase price of a margin-scheme line (art. 120 ust. 4 ustawy o VAT).
                 N("CENA_NAB", 15, 2)})
    p.push_back(x);
  return kluczDokumentu(p);
}

RejestracjaTabeli obrotyd({"OBROTYD", Z::Rok, polaNaglowka(), kPorzadekDokumentu});
RejestracjaTabeli obrotyt({"OBROTYT", Z::Rok, polaPozycjiFaktury(), kPorzadekPozycji});
RejestracjaTabeli obrotyp({"OBROTYP", Z::Rok,
                           kluczDokumentu({C("NAZWA_SKR", 30), C("ID_WEW", 20), C("NIP", 20), C("NIP_KOD", 2), C("PESEL", 11),
                                           C("NAZWA_PEL", 200), C("KRAJ", 60), C("ADRES", 120), C("MIASTO", 60), C("KOD", 10),
                                           C("ROLA", 30), N("UDZIAL", 6, 2)}),
                           kPorzadekDokumentu});
RejestracjaTabeli towar({"TOWAR", Z::Firma,
                         zKluczem({C("MAGAZYN", 3), C("INDEX", 20), C("NAZWA", 200), C("JM", 10), L("TOWAR"), N("GTU", 2),
                                   L("ZAL_15"), C("EAN13", 13), C("SWW", 20), N("STAWKAVAT", 3), N("CENA", 15, 2),
                                   N("STAWKAR", 5, 2)},
                                  false),
                         {{1, {"MAGAZYN", "INDEX"}}}});
RejestracjaTabeli kontab({"KONTAB", Z::Firma,
                          zKluczem({C("KONTO", 34), C("BANK", 60), C("SWIFT", 11), C("WALUTA", 3), L("DOMYSLNE")}, false),
                          {{1, {"KONTO"}}}});
// Payment forms; a form with a descriptive term says it in words too ("14
// dni od daty otrzymania faktury").
RejestracjaTabeli fzaplaty({"FZAPLATY", Z::Firma,
                            zKluczem({C("NAZWA", 20), N("TERMIN", 3), L("TERMIN_O"), N("TERMIN_IL", 3), C("TERMIN_JC", 20),
                                      C("TERMIN_ZP", 60)},
                                     false),
                            {{1, {"NAZWA"}}}});
RejestracjaTabeli zaliczk({"ZALICZK", Z::Rok,
                           kluczDokumentu({N("FZ_ROK", 4), C("FZ_SYMBOL", 3), N("FZ_MIESIAC", 2), N("FZ_NUMER", 6)}),
                           {{1, {"FZ_ROK", "FZ_SYMBOL", "FZ_MIESIAC", "FZ_NUMER"}}}});
RejestracjaTabeli zamowd({"ZAMOWD", Z::Rok, kluczDokumentu({D("DATA_DOK"), C("NAZWA_SKR", 30), C("NR_ZAM_K", 30), L("CENA_BRT")}), kPorzadekDokumentu});
RejestracjaTabeli zamowt({"ZAMOWT", Z::Rok, kluczDokumentu(polaPozycji()), kPorzadekPozycji});

}  // namespace

// The company's row of each year (FIRMA), its chart of accounts (KONTA) and
// the payments of documents (ZAPLATK), each defined once here with every
// field the modules above keep in it: the accounting basics found a year
// with them, so they are the lowest layer to own them. What a field means
// stays with the module that reads it.
//
// Version 1 is the layout companies were made with while the modules still
// added their fields one by one, in the order the libraries happened to
// load; the fields are the same, so a company of that version opens as it
// is (a field's place in the file does not matter to the storages).
#include "platform/funkcje/dane/Katalog.h"
#include "platform/funkcje/dane/PolaTabel.h"

namespace {
using namespace PolaTabel;

DefinicjaTabeli firma() {
  std::vector<PoleTabeli> p = {
      C("NAZWA", 200), C("NIP", 20),
      // The share of taxable sales in VAT (the proportion): exempt sales, the
      // share of the year, the share applied, and whether other sales are left out.
      C("SP_ZWOL", 1), N("WSP_SPVAT", 6, 2), N("WSP_SPVATA", 6, 2), C("WSP_SPVPPS", 1),
      // Cash-method income tax, December's closing stock-taking in the income
      // tax, cash-method VAT.
      L("KAS_PIT"), L("INW_GRUDZ"), L("KAS_VAT"),
      // What the company keeps in the year and how (the company object's members).
      L("PKPIR"), L("RYCZALT"), L("POWROT_PK"), D("POWROT_D"), L("VAT"), C("ZAWIESZ", 12), L("KS_ROZR"), L("VAT_ROZR"),
      D("VAT_ROZR_D"), N("NUM_DW", 1), L("KS_SPRZ_K"), L("KS_SPRZ_Z"), L("MAGAZYN"), N("R_PKPIR", 2), N("R_EWPRZ", 2),
      N("R_EWVAT", 2), C("VAT_KW", 4), C("RYCZ_KW", 4),
      // Months settled by the cash method of VAT ("X" at the month's place).
      C("M_KASR", 12), N("EUDCV_D", 1),
      // The register settings behind oFirma's members of the same meaning;
      // EP_LIMNAJ, the old switch of the rental limit, stays for the files
      // that hold it and is read no more: the limit always applies.
      L("BO_NAJVAT"), N("BO_NAJVATM", 2), L("NETTO_PROC"), L("KPIR_DATA"), L("KPIR_SORT"), L("KGW"), N("DATA_UP", 1),
      L("EP_NAJEMP"), L("EP_LIMNAJ"), L("EP_ZAOKR"), L("M_KAS_SP"), L("NETTO_NPV"), L("NETTO_ZWV"), L("VAT_JPK"), L("VAT_JPK0Z"),
      L("VAT_OD0EZ"), N("NUM_NK", 1),
      // The seller on the sales module's invoices and the e-invoice.
      C("NAZWAPELNA", 200), C("KRS", 10), C("BDO", 9), C("REGON", 14), C("NIP_KOD", 2), C("EORI", 20), C("KRAJ", 60), C("ULICA", 60),
      C("NRDOMU", 10), C("NRLOKALU", 10), C("MIEJSCOWOS", 60), C("KOD", 10), C("ADRES_KOR", 200), C("EMAIL", 60), C("TELEFON", 60),
      L("M_WYSTAW"), C("MW_ID_WEW", 20), C("MW_NAZWA", 200), C("MW_ADRES1", 120), C("MW_ADRES2", 120),
      // L liquidation, R restructuring, U bankruptcy, S an enterprise in probate.
      C("STATUSPOD", 1),
      // The payer on transfers.
      C("ADRES", 120), C("RACHUNEK", 34)};
  return {"FIRMA", ZakresTabeli::Firma, zKluczem(p), {{1, {"ROK"}}}};
}

DefinicjaTabeli konta() {
  std::vector<PoleTabeli> p = {C("KONTO", 20), C("NAZWA", 120), N("KSIEGA", 3), N("REJESTR", 2), C("KONTO_KS", 20), C("OZN_VAT", 20),
                               // The defaults the entry editor takes from the account.
                               N("TYP_FAKT", 3), N("NAJEM_TYP", 2), L("POJAZD"), C("NUMER_REJ", 15), C("WEFO_TYP", 10),
                               N("BEZKUP_P", 6, 2), N("BEZODL_P", 6, 2), N("MAXODL", 12, 2), L("KUP"), L("TP"), C("OZN_SPEC", 120),
                               C("ZDARZENIE", 120)};
  return {"KONTA", ZakresTabeli::Rok, zKluczem(p), {{1, {"ROK", "KONTO"}}}};
}

DefinicjaTabeli zaplatk() {
  std::vector<PoleTabeli> p = {C("NAZWA_SKR", 30), C("NUMER_DOK", 45), D("DATA_DOK"), D("DATA"), Kwota("KWOTA"), C("WALUTA", 3),
                               // The document the payment settles, and the kind of payment.
                               C("UID", 36), N("RODZAJ", 1)};
  return {"ZAPLATK", ZakresTabeli::Rok, zKluczem(p), {{1, {"ROK", "NAZWA_SKR", "NUMER_DOK", "DATA_DOK"}}, {2, {"DATA", "ID"}}}};
}

RejestracjaTabeli tFirma("FIRMA", firma);
RejestracjaTabeli tKonta("KONTA", konta);
RejestracjaTabeli tZaplatk("ZAPLATK", zaplatk);
}  // namespace

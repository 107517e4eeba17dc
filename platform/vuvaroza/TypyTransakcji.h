#pragma once
// The transaction types of a VAT document (TYP_FAKT) and the tests the VAT
// rules ask of them; the sales module's document functions answer the same
// tests as its own (FunkcjeMagazynu derives from this).
#include <string_view>

// Transaction types of a VAT document (TYP_FAKT), as the transaction-type
// field lists them.
enum TypTransakcji {
  TTKrajowa = 0,
  TTEksport = 1,
  TTWdt = 2,                   // intra-Community supply of goods
  TTWnt = 3,                   // intra-Community acquisition of goods
  TTImportTowarow = 4,
  TTImportUslug = 5,           // services bought abroad, VAT settled by the buyer
  TTOdwrotneObciazenie = 6,    // domestic reverse charge
  TTUslugiPozaKrajem = 7,
  TTWntSrodkaTransportu = 8,
  TTWntPaliw = 9,
  TTMechanizmPodzielonejPlatnosci = 10,
  TTOss = 11,                  // intra-Community distance sales of goods, settled in the one-stop shop
  TTIoss = 12,                 // distance sales of imported goods
  TTOssUslugi = 13,            // services to consumers of other member states, settled in the one-stop shop
  TTUslugiArt100 = 14,         // services to taxpayers of other member states (art. 100 ust. 1 pkt 4)
  TTKorektaUjemna = 17,
  TTKorektaDodatnia = 18,
  TTSprzedazZwolniona = 24,
};

class TypyTransakcji {
 public:
  // Documents of the type keep their amounts in the foreign currency (the
  // one-stop-shop returns are made in euro, art. 130c and 138d ustawy o VAT).
  static bool wartosciDokumentuZapisaneWWalucieObcej(int typ);
  // Split payment is obligatory for the type (art. 108a ust. 1a ustawy o VAT).
  static bool MechanizmPodzielonejPlatnosci(int typ);
  // Reverse charge: the seller's supply in the sales register (1), the
  // buyer's purchase in a purchase register (2 to 7) or with none given.
  static bool odwrotneObciazenie(int typ, int rejestr = 0);
  static bool importUslug(int typ, int rejestr = 0);
  static bool WewnatrzwspolnotoweNabycieTowarow(int typ, int rejestr = 0);
  static bool wewnatrzwspolnotoweNabycieSrodkaTransportu(int typ, int rejestr = 0);
  static bool wewnatrzwspolnotoweNabyciePaliwSilnikowych(int typ, int rejestr = 0);
  // The buyer owes the output VAT of the purchase (art. 17 ust. 1 pkt 3 to 5,
  // 7 and 8 ustawy o VAT): reverse charge, imported services, intra-Community
  // acquisitions.
  static bool podatekNaleznyNabywcy(int typ, int rejestr);
  // The sides of the VAT return a document of the register (REJESTR) is
  // settled on: a sale's output VAT, a purchase's input VAT and, where the
  // buyer owes it, also its output VAT. A document outside the registers has none.
  static bool dotyczyPodatkuNaleznego(int typ, int rejestr);
  static bool dotyczyPodatkuNaliczonego(int rejestr);
  static bool wewnatrzwspolnotowaDostawaTowarow(int typ) { return typ == TTWdt; }
  static bool eksportTowarow(int typ) { return typ == TTEksport; }
  static bool pozaTerytoriumKraju(int typ) { return typ == TTUslugiPozaKrajem || typ == TTUslugiArt100; }
  // Services supplied to a taxpayer of another member state (art. 100 ust. 1
  // pkt 4 ustawy o VAT): their own type, or services outside the country to
  // a buyer with an EU prefix.
  static bool pozaTerytoriumKrajuArt100(int typ, std::string_view prefiksNabywcy);
  // The two kinds of supply the one-stop shop settles (art. 130a ustawy o VAT).
  static bool wewnatrzwspolnotowaSprzedazTowarowNaOdleglosc(int typ) { return typ == TTOss; }
  static bool wewnatrzwspolnotoweSwiadczenieUslugNaOdleglosc(int typ) { return typ == TTOssUslugi; }
  static bool OSS(int typ) { return typ == TTOss || typ == TTOssUslugi; }
  static bool ktorakolwiekKrajowa(int typ);
  // The seller's PL prefix stands on invoices of intra-Community
  // transactions, where the buyer checks it in VIES.
  static bool wymaganyKodPL(int typ);
  // The type's turnover counts in the share of taxed sales (art. 90 ust. 3
  // ustawy o VAT); what ust. 5 and 6 leave out is marked on the row itself.
  static bool doWyliczeniaProporcji(int typ) { return typ >= 0; }
};

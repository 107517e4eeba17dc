#pragma once
// The sales module's document functions: the tests of a transaction type and
// the questions the e-invoice writers ask about the current sales document
// (its header row of OBROTYD, or a line row of OBROTYT, being the current
// record of the selected work area).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Runtime.h"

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

class FunkcjeMagazynu {
 public:
  // ---- transaction types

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
  // The net part of a gross amount at a rate code in force on a day: the VAT
  // is taken "from the hundred" (gross × rate / (100 + rate), to the grosz).
  static Liczba cenaNetto(const Liczba& brutto, int kodStawki, const Data& data);
  static Liczba cenaBrutto(const Liczba& netto, int kodStawki, const Data& data);

  // ---- the current document's header (OBROTYD)

  // The invoice number as printed.
  static std::string numerFaktury(std::string_view faktura, std::string_view symbol, std::string_view dopisek);
  // The document's label ("FA 12/03/2024").
  static std::string numerDokumentu();
  static bool podatnikiemJestNabywca();
  static bool samofakturowanie();
  // A final invoice: one of its lines deducts an advance invoice.
  static bool fakturaKoncowa();
  static std::string POWOD_K();
  // The extra descriptions kept in WEFO_EX, one a line "key;value[;line]":
  // {key, value, line number or NIL for the whole invoice}.
  static Wartosc PobierzDodatkowyOpisZWefoEx(std::string_view wefoEx);
  // The list's icon: 1 sent, 2 rejected, 3 sent and awaiting, 0 not sent.
  static int ikona();
  static std::string typDokumentu();

  // ---- the current document's line (OBROTYT)

  static std::string OPIS();
  static std::string OPIS_RZ();
  // Unit price and value of the line in the document's pricing (gross on a
  // gross-priced document); a correction's value is the change it makes.
  static Liczba cenaJednostkowa(std::string_view symbol);
  static Liczba cenaJednostkowaPrzedKorekta(std::string_view symbol);
  static Liczba cenaJednostkowaPoKorekcie(std::string_view symbol);
  static Liczba wartosc(std::string_view symbol);
  static Liczba wartoscPrzedKorekta(std::string_view symbol);
  static Liczba wartoscPoKorekcie(std::string_view symbol);

  // ---- documents by key

  // Net (or gross with `brutto`) value of a document's lines at one rate
  // code (all codes when none), in its currency or converted to złoty.
  static Liczba wartoscDokumentu(int rok, std::string_view symbol, int miesiac, int numer, bool brutto, bool wWalucie,
                                 std::optional<int> kodStawki);
  static std::string numerZamowienia(int rok, std::string_view symbol, int miesiac, int numer);
  static Liczba wartoscZamowieniaBrutto(int rok, std::string_view symbol, int miesiac, int numer);

  // ---- bank accounts of an invoice: entries {account number, bank, SWIFT}

  static void DodajKontoBankoweDlaFaktury(Wartosc& konta, std::string_view konto);
  // The company's accounts marked as default for the currency.
  static void DodajDomyslneKontaBankoweDlaFaktury(Wartosc& konta, std::string_view waluta);
  static bool SprawdzCzyKontoBankoweDodaneDlaFaktury(const Wartosc& konta, std::string_view konto);
};

// The notes of a correction keep what it changed: "Było: …" and "Winno być: …",
// one a line, before the rest of the notes.
class WprowadzanieDokumentowMagazynu {
 public:
  static std::string zakodujNotatki(std::string_view bylo, std::string_view winnoByc, std::string_view uwagi = {});
  // With kind 2: {before, after}; NIL for notes without them.
  static Wartosc dekodujNotatki(std::string_view notatki, int rodzaj);
};

#pragma once
// The program's own sales invoices taken into the entered documents, each
// once, as written: its buyer, number, dates, transaction type and sums by
// rate, in złoty. Nothing goes to the e-invoice system: an invoice is booked
// whether or not it was sent. The command line (`faktura wprowadz`) and the
// sales invoice list take them by the same functions.
#include <string>
#include <vector>

#include "platform/magazyn/FakturySprzedazy.h"

// What the entry of an invoice holds: a pure reading of the invoice.
struct WpisFakturySprzedazy {
  struct Stawka {
    int kod = 0;  // the rate code (StawkiVAT), -1 exempt, -2 not taxed in the country
    Liczba netto, vat;
  };
  std::string nazwaSkr, numer;
  // The invoice's date; the delivery (the sale date, art. 106e ust. 1 pkt
  // 6 ustawy o VAT), the invoice's date when it names none. A correction is
  // an event of its own day (art. 14 ust. 1m ustawy o PIT).
  Data data, dataSprzedazy;
  int typTransakcji = 0;
  bool korekta = false;
  std::vector<Stawka> stawki;  // in złoty: a currency's sums at the invoice's rate (art. 106e ust. 11)
  Liczba brutto;
  Liczba netto() const;
  Data termin;
  std::string formaZaplaty;
  Liczba zaplacono;  // in złoty
  // An advance invoice or its correction: in the VAT register, no revenue.
  bool zaliczkowa = false;
  // The advances a final invoice deducts (a correction: the change of
  // them), net in złoty, negative as its lines state them.
  Liczba odliczoneZaliczki;
  // What it brings into the book or the lump-sum register.
  Liczba przychod;
};

// `kurs` is the invoice's rate of exchange (1 for złoty).
WpisFakturySprzedazy wpisFakturySprzedazy(const FakturaSprzedazy& f, const SumyFaktury& s, const Liczba& kurs);

struct WynikFakturyDoWpisu {
  KluczDokumentu klucz;
  std::string numer, nazwaSkr;
  Liczba brutto;  // the entry's total, in złoty
  enum Stan { Wprowadzona, JuzWprowadzona, Odrzucona } stan = Odrzucona;
  std::string komunikat;  // why it was refused or left out
};

class FakturyDoWpisow {
 public:
  // The invoice is among the entered or posted documents already: by its
  // UID (the entry it made takes it), its e-invoice number, or its number
  // and buyer (an entry typed or imported before).
  static bool wprowadzona(const KluczDokumentu& k);
  // The invoices of the year's month not entered yet, by date.
  static std::vector<KluczDokumentu> niewprowadzoneMiesiaca(int rok, int miesiac);
  // The invoices from `od` to `do_` of their series (one series, one year), by number.
  static std::vector<KluczDokumentu> zakres(const KluczDokumentu& od, const KluczDokumentu& do_);
  // The account an invoice goes to when none is named: the one the import's
  // options or the buyer's card give revenue, else the chart's first sales
  // account; empty when none of them gives one.
  static std::string kontoFaktury(const KluczDokumentu& k);
  // Enters each invoice, to `konto` (empty: the account the import's options
  // and the buyer's card give revenue); one already entered is left out, one
  // the entry editor refuses keeps the editor's reason.
  static std::vector<WynikFakturyDoWpisu> wprowadz(const std::vector<KluczDokumentu>& faktury, const std::string& konto = {});
  // What came of each, a line each, and the count, the lines joined by `nowaLinia`.
  static std::string opis(const std::vector<WynikFakturyDoWpisu>& wyniki, const std::string& nowaLinia);
};

#pragma once
// The period in which the right to deduct a purchase's input VAT arises
// (art. 86 ust. 10 and 10b ustawy o VAT): the rule alone, over dates, with no
// record or window behind it, and how long the deduction may wait (ust. 11).
// The entry editor sets a purchase's input VAT month by it, asks about a
// later one and refuses one past the deadline.
#include "platform/runtime/Data.h"

// On what the right to deduct waits, by the kind of purchase.
enum class PodstawaOdliczenia {
  // An invoice (or customs document) received: not before the period in
  // which it was received (ust. 10b pkt 1).
  Faktura,
  // An intra-Community acquisition of goods: in the period of its output tax
  // when the invoice comes within three months from the end of the month in
  // which the tax point arose (ust. 10b pkt 2 lit. a).
  NabycieWewnatrzwspolnotowe,
  // Imported services and the domestic reverse charge: in the period of
  // their output tax, whenever the invoice comes (ust. 10b pkt 3).
  PodatekNaleznyNabywcy,
};

// The rule a document of the transaction type (TYP_FAKT) in the register
// (REJESTR) falls under.
PodstawaOdliczenia podstawaOdliczenia(int typTransakcji, int rejestr);

// The first day of the month in which the right to deduct arises: the later
// of the tax point's and the receipt's months for an invoice, the tax
// point's month (the output tax's period) for the buyer's own output tax,
// for an acquisition within three months of the receipt, else the
// receipt's month. An empty date is not waited for: the other one decides,
// and with neither the result is empty.
Data okresOdliczeniaVat(PodstawaOdliczenia podstawa, const Data& wplyw, const Data& obowiazekPodatkowy);

// The tax point of an intra-Community supply of goods (art. 20 ust. 1
// ustawy o VAT) and of an intra-Community acquisition (art. 20 ust. 5): the
// day the invoice is issued, no later than the 15th day of the month after
// the month of the delivery. Without the delivery's date the invoice's day;
// without an invoice the 15th; with neither, none.
Data obowiazekPodatkowyWewnatrzwspolnotowy(const Data& dostawa, const Data& faktura);
// The document's tax point follows that rule: a supply of type WDT in the
// sales register, an acquisition of goods in a purchase register.
bool obowiazekWewnatrzwspolnotowy(int typTransakcji, int rejestr);

// The day whose preceding working day's average rate converts a VAT base in
// a currency (art. 31a ust. 1 and 2 ustawy o VAT): the tax point, or the
// invoice's day when it was issued before the tax point. The delivery
// counts only through the tax point: an intra-Community supply invoiced
// after its delivery takes the rate before the invoice (art. 20 ust. 1).
// Without one of the dates the other; with neither, none.
Data dzienKursuVat(const Data& obowiazekPodatkowy, const Data& faktura);

// A receipt date no invoice can have: before the day it was issued.
bool wplywPrzedWystawieniem(const Data& wystawienie, const Data& wplyw);

// When a deduction made in the period of `odliczenie` stands against a right
// that arose in the period of `prawo` (art. 86 ust. 11 ustawy o VAT): in that
// period or one of the three following ones, months or, for a quarterly
// return, quarters; later only by correcting the return of the right's
// period (ust. 13).
struct TerminOdliczeniaVat {
  Data ostatni;             // the last day of the last period the deduction may be made in
  bool pozniej = false;     // made in a period after the right's
  bool poTerminie = false;  // made after `ostatni`
  friend bool operator==(const TerminOdliczeniaVat&, const TerminOdliczeniaVat&) = default;
};
TerminOdliczeniaVat terminOdliczeniaVat(const Data& prawo, const Data& odliczenie, bool kwartalnie);

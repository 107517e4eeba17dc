#pragma once
// The book value of an entry: what of its amount counts in a column of the
// revenue-and-expense book, or at a rate of the lump-sum register, once the
// VAT and the part that is no tax cost are taken off. A pure calculation
// over the entry's typed row: the registers, the lists, the printouts and
// the command line read the row they mean once (WpisKsiegowy::zRekordu) and
// pass it: never whatever work area happens to be selected.
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/runtime/Liczba.h"

class ZrodloPol;

// An entry as its book value reads it.
struct WpisKsiegowy {
  int ksiega = 0;   // KSIEGA: the book column (7 to 17), or the lump-sum rate's code (above 17)
  int rejestr = 0;  // REJESTR: the VAT register, 0 for an entry outside them
  Liczba brutto;    // BRUTTO
  // K_7 … K_16: the amounts split over the book's columns; a lump-sum split
  // keeps the rate at position p of the year's list in K_(6+p).
  std::array<Liczba, 10> rozbicie{};
  Liczba netto, vat;              // the VAT rates' net (the amount without deduction among it) and VAT, added up
  Liczba vatBezOdliczen;          // VAT_BEZODL: the VAT within the amount without deduction
  Liczba procentBezOdliczen;      // BEZODL_P: the percent of the VAT not deducted
  Liczba procentBezKosztu;        // BEZKUP_P: the percent that is no tax cost
  Liczba vatNieodliczonyReczny;   // VAT_NIEODA: the VAT not deducted that the company posts by hand
  bool zlyDlug = false;           // ZLY_DLUG: marked as a bad-debt correction
  // The codes of the lump-sum rates of the booking year, by list position;
  // read only for an entry with a split, the one case they are asked.
  std::vector<int> kodyStawek;

  bool maRozbicie() const;
  // The entry the record holds (a work area's current record,
  // RekordObszaru), read once.
  static WpisKsiegowy zRekordu(ZrodloPol& rekord);
};

// What of the document's amount counts in the book before the tax-cost
// share. A VAT payer books revenue and costs net: the output VAT is no
// revenue (ustawa o PIT, art. 14 ust. 1) and the input VAT deducted no cost
// (art. 23 ust. 1 pkt 43 lit. a), while the VAT not deducted is a cost (pkt
// 43 lit. b). The amount without deduction holds its VAT already
// (VAT_BEZODL only says how much of it is VAT): it is not counted twice. The
// percent not deducted takes its part of the rates' VAT while no part was
// set apart. What the company posts by hand of the VAT not deducted
// (VAT_NIEODA) reaches the costs by that posting, so it is left out here.
// An entry outside the VAT registers counts its gross.
Liczba podstawaKsiegowa(const WpisKsiegowy& w);

// The revenue a sales invoice brings into the book (or the lump-sum
// register), of what it states net (`netto`, in złoty; a correction its
// change) and of the advances it deducts (`odliczoneZaliczki`: the deduction
// lines' net, negative; a correction the change of them). Advances received
// for supplies to be made in a later period are no revenue (ustawa o PIT,
// art. 14 ust. 3 pkt 1; for the lump sum through art. 6 ust. 1 ustawy o
// zryczałtowanym podatku dochodowym): an advance invoice and its correction
// bring none, and the final invoice brings the whole supply, the advances
// it deducts included.
Liczba przychodFakturySprzedazy(bool zaliczkowa, const Liczba& netto, const Liczba& odliczoneZaliczki);
// An invoice of this e-invoice kind (RodzajFaktury) documents an advance
// received, which brings no revenue (the same act and article).
bool zaliczkaBezPrzychodu(std::string_view rodzajFaktury);

// The share of a cost that is a tax cost (75 % of a car's running costs
// where it is not only for the business: ustawa o PIT, art. 23 ust. 1 pkt
// 46a): 1 in a column that is no cost, or with no percent given.
Liczba udzialKosztu(int kolumna, const Liczba& procentBezKosztu);

// The entry's value in book column `kolumna` (or at the lump-sum rate of
// that code), to the grosz: the split's amount of that column, else the
// whole amount in the entry's own column, each in proportion to the basis
// (a VAT register's split in proportion to what the split adds up to) and
// times the tax-cost share. 0 asks the whole value: the split's columns (or
// rates) added up, or the whole amount in the entry's own column.
Liczba wartoscKsiegowa(const WpisKsiegowy& w, int kolumna = 0);

// The values of several columns of one entry with the basis worked once:
// `wartosci[i]` of `kolumny[i]` (0: the whole), and the whole value.
struct WartosciKsiegowe {
  Liczba calkowita;
  std::vector<Liczba> wartosci;
};
WartosciKsiegowe wartosciKsiegowe(const WpisKsiegowy& w, const std::vector<int>& kolumny);
// The same into the caller's vector (a walk keeps its room from entry to
// entry), answering the whole value.
Liczba wartosciKsiegowe(const WpisKsiegowy& w, const std::vector<int>& kolumny, std::vector<Liczba>& wartosci);

// The whole amount as column `kolumna` counts it when it is the entry's own
// (0: the entry's own column), whatever the split; 0 in another column.
Liczba wartoscKsiegowaCalkowita(const WpisKsiegowy& w, int kolumna = 0);

// An entry's book values in the categories of a rural housewives' circle's
// statement (ustawa o kołach gospodyń wiejskich, art. 24 ust. 1), given the
// value of each book column: 7 the revenue (columns 7 and 8) under the
// letters asked ("a" … "d", "a-d" all four), 10 the tax-deductible costs
// (columns 10 to 14), 16 the costs that are not (column 16). Entries carry
// no letter of their own yet: their revenue counts under "a".
Liczba wartoscKsiegowaKgw(int kolumna, std::string_view litery, const std::function<Liczba(int)>& wartosc);

// How a bad-debt relief entry moves the tax: its value as a positive
// amount on one side, 0 on the other; both 0 for any other entry.
struct ZmianaUlgi {
  Liczba zwieksza, zmniejsza;
  friend bool operator==(const ZmianaUlgi&, const ZmianaUlgi&) = default;
};
// Of the lump sum's revenue (ustawa o zryczałtowanym podatku dochodowym,
// art. 11 ust. 1a, with art. 26i ustawy o PIT): a receivable not paid in
// time lowers revenue (a negative entry), one paid later raises it again.
ZmianaUlgi ulgaWPrzychodzieRyczaltu(const WpisKsiegowy& w);
// Of the book's tax base (ustawa o PIT, art. 26i): the creditor lowers the
// base by an unpaid receivable and raises it when paid (a revenue entry by
// its value); the debtor the other way round (a cost entry against its
// value: an unpaid liability books a negative cost, which raises the base).
ZmianaUlgi ulgaWPodstawieKsiegi(const WpisKsiegowy& w);

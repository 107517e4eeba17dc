#pragma once
// The totals of a VAT register: the rows of the period it was built for (a
// month or a quarter), as a list shows them, summed by rate and over all,
// sales and purchases apart, and the net, VAT and gross a list's columns
// add under the company's choices. A pure calculation over typed rows read
// once; the lists' footers and panes, their printouts and the command line
// show its result and add up no rows of their own.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Liczba.h"
#include "platform/vuvaroza/StawkiVAT.h"

// The amounts of a register row that its totals read, by field: each rate
// slot's net and VAT, the amount without deduction and its VAT, the input
// VAT not deducted because of exempt sales (VAT_NIEODL) and the gross.
class KwotyVat {
 public:
  static const std::vector<std::string>& pola();
  // The amount of a field; 0 for one the totals do not read.
  Liczba kwota(const std::string& pole) const;
  // For the rules of StawkiVAT over amounts by field (SumaNetto and the like).
  StawkiVAT::KwotaPola wedlugPol() const;
  Liczba& operator[](size_t i) { return k_[i]; }
  KwotyVat& operator+=(const KwotyVat& k);
  friend bool operator==(const KwotyVat&, const KwotyVat&) = default;

 private:
  std::vector<Liczba> k_ = std::vector<Liczba>(pola().size());
};

// A row of a VAT register as its totals read it.
struct WierszSumyVat {
  int rejestr = 0;                             // REJESTR: 1 sales, 2 to 7 purchases, 0 none
  bool jpkSprzedaz = false, jpkZakup = false;  // JPK_SPRZ, JPK_ZAK: where the JPK_VAT file states it
  std::string waluta;                          // WALUTA
  Liczba kursEuro;                             // KURS_EUR
  KwotyVat kwoty;
  // The current record of the selected work area, read once.
  static WierszSumyVat biezacy();
};

// Net and VAT by rate code (0 %, exempt and not subject among them) of one
// register row or of many, with their net, deducted VAT, the amount without
// deduction (a car's VAT not deducted among it) and gross: the first three
// make the fourth. A rate is listed when any row has an amount in it.
struct SumaStawekVat {
  std::map<int, std::pair<Liczba, Liczba>> stawki;
  Liczba netto, vat, bezOdliczen, brutto;
  // One row's.
  static SumaStawekVat wiersza(const KwotyVat& k);
  void dodaj(const SumaStawekVat& s);
};

// The rows of both registers summed by rate, sales and purchases apart, as
// output and input VAT never add up. A row goes where its JPK_VAT marking
// puts it; a row without the marking, by its register.
struct SumyStawekRejestrow {
  SumaStawekVat sprzedaz, zakupy;
  void dodaj(const WierszSumyVat& w, const SumaStawekVat& sumaWiersza);
};

// The totals of a register's rows.
struct SumyEwidencjiVat {
  SumaStawekVat razem;          // every row, by rate
  SumyStawekRejestrow strony;   // sales and purchases apart
  KwotyVat kwoty;               // every row's amounts, field by field
  KwotyVat kwotyWRejestrach;    // those of the rows of a register (REJESTR not 0)
  // Of the rows of a register, each turned into euro at its own rate (the
  // one-stop-shop registers): net, VAT and gross under `opcjeEuro`.
  Liczba nettoEuro, vatEuro, bruttoEuro;

  // What a list's net, VAT and gross columns add: the rows of a register,
  // their net as the company counts it (OpcjeSumyVAT).
  Liczba netto(const OpcjeSumyVAT& o) const;
  Liczba vat() const;
  Liczba brutto(const OpcjeSumyVAT& o) const;
};
SumyEwidencjiVat sumyEwidencjiVat(const std::vector<WierszSumyVat>& wiersze, const OpcjeSumyVAT& opcjeEuro = {});

// The rows of the selected work area as its filter shows them, read once,
// its current row kept.
std::vector<WierszSumyVat> wierszeSumyVat();

#pragma once
// The sums of the rows a VAT register list shows: 21 rows by register and
// kind of supply or acquisition, each {label, gross, net, VAT, per-rate net
// and VAT ...}; the input VAT by its link to taxed and exempt sales (the
// decision tables VAT_SUM and VAT_ZWOL of the program's data), and of it the
// VAT not deducted that "Księguj nieodliczony VAT" posts. A calculation over
// typed rows read once: the list's "Sumy szczegółowe", its printout and
// `rejestr-vat --sumy` show what it returns.
#include <functional>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/vuvaroza/StawkiVAT.h"

// A register row as its sums read it.
struct WierszSumRejestruVat {
  int rejestr = 0, typTransakcji = 0;  // REJESTR, TYP_FAKT
  Liczba brutto, netto, vat;           // as the list's columns count them under the company's choices
  // The rate slots' and the other amount fields in the order of the table's
  // columns 5 to 25 (NETTO22 … VAT84).
  std::vector<Liczba> kwoty;
  Liczba vatNieodliczony, vatNieodliczonyReczny;  // VAT_NIEODL, VAT_NIEODA
  // The current record of the selected work area, read once, its net and
  // gross as the company counts them.
  static WierszSumRejestruVat biezacy(const OpcjeSumyVAT& opcje);
};

struct SumyRejestruVat {
  std::vector<std::vector<Wartosc>> aTabela;  // labels and amounts, cut to the columns shown
  std::vector<std::vector<Wartosc>> aVat;     // 2 rows x 4 columns
  bool stawkiPrzejsciowe = false;             // some row has an amount in rate slots 81 to 84
  Liczba nWartosc;                            // the VAT not deducted, to be posted
  // The sums of the rows.
  static SumyRejestruVat policz(const std::vector<WierszSumRejestruVat>& wiersze);
  // Sums the visible rows of the selected work area (the register work
  // table), keeping its position; `poWierszu` after each row read.
  static SumyRejestruVat policz(const std::function<void()>& poWierszu = {});
  // Column captions of aTabela, by column, lines joined by a carriage return.
  static std::vector<std::string> naglowki(const Data& dzien, bool przejsciowe);
};

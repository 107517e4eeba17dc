#pragma once
// The purchase of one fixed asset turned into an accounting document: the
// entry editor opens filled with the supplier, the description, the net value
// with its VAT, the purchase register, the purchase date and the purchase
// invoice's number; the bookkeeper completes and saves it there. Nothing here
// writes a ledger table.
//
// Everything comes from the asset's card of the accounting year, the date
// too, whatever record the caller stands on. The VAT follows the purchase
// document: an asset acquired on a VAT invoice carries the basic rate of its
// purchase date; any other acquisition (a sale agreement, a gift, a
// contribution in kind, own production) has no VAT invoice, so the editor
// gets the net value alone, outside the VAT register.
#include <memory>
#include <string>

class Data;
class EdycjaWpisu;

class KsiegowanieSrodkowTrwalych {
 public:
  static constexpr const char* kTytul = "Wprowadzanie dokumentu księgowego";
  // The open editor, or nullptr after telling the user why not.
  static std::shared_ptr<EdycjaWpisu> ksieguj(const std::string& nrInwen);
  // An editor for the module's own postings (a month's write-offs, a
  // liquidation): the special partner kept under `tytul`, outside the VAT
  // registers, every date `d`; the caller adds the amounts and the number.
  static std::shared_ptr<EdycjaWpisu> edytorWewnetrzny(const std::string& tytul, const std::string& opis, const Data& d);
};

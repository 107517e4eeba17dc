#pragma once
// The VAT register builder. Its class services answer, for the record
// selected at the moment of the call (an entry, the editor's record or a
// register row), which VAT year, month and date apply to one side of the
// document, so that the rule lives in one place.
//
// The side letter: "S" or "D" the sales side (ROK_VAT_D, MIES_VAT_D,
// DATA_DOST), "Z" or "O" the purchase side (ROK_VAT_O, MIES_VAT_O,
// DATA_OTRZ), anything else the document's own (ROK_VAT, MIES_VAT). A side's
// own fields count only when not empty; letters are compared as given, so
// "s" is the document's side.
#include <string_view>

#include "EwidencjaKsiegowa.h"

class EwidencjaVat : public EwidencjaKsiegowa {
 public:
  using EwidencjaKsiegowa::EwidencjaKsiegowa;

  // The VAT year; `rokKsiegowy` (0: RokKsiegowy) is the year a year turn is judged against.
  static int rokVat(int rokKsiegowy = 0, std::string_view strona = "");
  // The VAT month, 0 when the field is empty.
  static int miesiacVAT(std::string_view strona = "");
  // The VAT date: the side's date, else the date of receipt, else the delivery date.
  static Data dataVAT(std::string_view strona = "");
  // The first day of the VAT month (year of rokVat, month of miesiacVAT);
  // the empty date when the record has no VAT month.
  static Data dataZaliczeniaDoVAT(std::string_view strona = "");
};

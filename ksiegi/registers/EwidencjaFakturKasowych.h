#pragma once
// The register of invoices that document revenue settled by the cash method
// of income tax (work table EFDPRMK): every revenue entry marked KAS_PIT, of
// the book's revenue columns or of a lump-sum rate, dated in the period, with
// the date its receivable was settled, the latest of its payments (ZAPLATK).
// Rows keep the numbers given in the walk, posted entries first.
#include "EwidencjaKsiegowa.h"

class EwidencjaFakturDokumentujacychPrzychodyRozliczaneMetodaKasowa : public EwidencjaKsiegowa {
 public:
  explicit EwidencjaFakturDokumentujacychPrzychodyRozliczaneMetodaKasowa(int obszar = 0);

  // [od, do] (empty: the accounting year), the register (none: all), the
  // entered documents (none: the program option), the data folder, without
  // the wait window. Gives the work area of EFDPRMK, selected, in its first
  // order, on its first row; the caller closes it.
  static int otworz(const Data& od = {}, const Data& doDnia = {}, std::optional<int> numerEwidencji = {},
                    std::optional<bool> zWpisami = {}, const std::string& katalog = "", bool bezOkna = false);

  void przygotuj();
  void przegladajDokumenty(std::string_view tabela) override;
  // DATA_UN of the work-table row given from the payments of its entry in
  // the year `rok`; gives the date written (empty: no payment).
  Data UzupelnijDateUregulowaniaNaleznosci(ZrodloPol& wiersz, int rok);

  long nNumer = 1;
};

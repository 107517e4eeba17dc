#pragma once
// The journal's summary of the documents its filter shows: revenue, costs,
// the book's free column and the income, each gross, net and VAT. Gross and
// VAT are the documents' own, by the column each is booked in; the net is
// the book's: each document's book values (wartoscKsiegowa: the tax-cost
// share and the VAT not deducted counted) summed by column and totalled as
// the book's sums total them (ZRazemKsiegi, DochodZSumKsiegi), so that the
// summary's income is the one `ksiega --sumy` shows for the same documents.
// A pure calculation over typed rows read once.
#include <array>
#include <optional>
#include <vector>

#include "SumyKsiegi.h"

// A document's amounts as the document lists show them: the gross (a VAT
// register's document its rates' gross, another its BRUTTO) and, of a VAT
// register's document only, its net and VAT. The lists' cells show one
// document's, their footers the sum of the documents listed.
struct KwotyDokumentu {
  bool wRejestrze = false;  // REJESTR not 0
  Liczba brutto, netto, vat;
  // The document the record holds (a list's own record), read once.
  static KwotyDokumentu zRekordu(ZrodloPol& r);
  // The amounts of the selected area's list summed, counted by the storage
  // (one query of the list's condition, or its index range read for these
  // fields alone); nullopt where the list is to be walked.
  static std::optional<KwotyDokumentu> listyObszaru();
  KwotyDokumentu& operator+=(const KwotyDokumentu& k);
  friend bool operator==(const KwotyDokumentu&, const KwotyDokumentu&) = default;
};

// A document as the summary reads it.
struct DokumentZestawienia {
  int ksiega = 0;                  // KSIEGA: the book column, or the lump-sum rate's code
  bool fakturaDoParagonu = false;  // OZN_VAT "FP": its sale is counted by the receipt
  Liczba brutto, netto, vat;       // as the document's VAT rates give them
  SumyKolumnKsiegi kolumny;        // its book values by column (9 and 15 left 0)
};

struct ZestawienieDziennika {
  // gross, net, VAT
  std::array<Liczba, 3> przychody{}, koszty{}, pozaBilansowe{}, dochod{};
  friend bool operator==(const ZestawienieDziennika&, const ZestawienieDziennika&) = default;
};

// The summary of the book of kind `rodzaj` (1 to 4) or, with `ryczalt`, of
// the lump-sum register, whose revenue is every rate's but code 5's and
// which has no costs.
ZestawienieDziennika zestawienieDziennika(const std::vector<DokumentZestawienia>& dokumenty, bool ryczalt, int rodzaj);

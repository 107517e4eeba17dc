#pragma once
// The open company's settings of one accounting year, read once and typed:
// the only reader of the company's settings. The registers and the windows take
// them from here and never ask the host by name; a rule's pure function is given
// the fields it needs. A setting a caller needs and this lacks is added here,
// read in `wczytaj`, and nowhere else.
#include <array>
#include <optional>

#include "platform/runtime/Data.h"

struct UstawieniaFirmyRoku {
  int rok = 0;  // the accounting year read

  // The form of tax and VAT of the year.
  bool ksiega = false;    // the revenue-and-expense book
  bool ryczalt = false;   // the lump-sum register
  bool powrotNaKsiege = false;  // back from the lump sum to the book during the year
  Data dataPowrotuNaKsiege;
  std::array<bool, 12> ryczaltWMiesiacu{};  // the lump sum settles that month (January first)
  bool podatnikVat = false;
  std::array<bool, 4> vatKwartalnie{};      // VAT settled quarterly in that quarter
  std::array<bool, 4> ryczaltKwartalnie{};  // the lump sum settled quarterly in that quarter

  // The book.
  bool fakturyDoParagonowWKsiedze = false;  // invoices to receipts booked all the same (PKPIRFP)
  bool numerWpisuJakWKsiedze = false;       // the entry keeps the book's number (PKPIR_NR)
  bool ksiegaWedlugDatyDokumentu = false;   // the book ordered by the document's date
  bool kasowyPIT = false;                   // the cash method of income tax chosen for the year
  // The book's builder: which entries it reads and how it orders a day's rows.
  bool koloGospodynWiejskich = false;    // a rural women's circle keeps the book too (KGW)
  bool ksiegaDzienJakWpisano = false;    // a day's rows in the order entered, not by event (KPIR_SORT)

  // The cash method of VAT.
  bool kasowaSprzedazWgDokumentu = false;  // M_KASRDOK
  bool kasowaZakupWgDokumentu = false;     // M_KASWDOK
  bool kasowaTylkoDlaSprzedazy = false;

  // The VAT registers.
  bool vatJpk = false, vatJpk0Zw = false;
  bool vatOdliczenie0WZakupach = false;  // a purchase with no deduction is still kept in the purchase register

  // The lump-sum register's numbering: no type when the user never chose one.
  std::optional<int> typNumeracji;
  std::array<int, 12> numeracjaMiesiaca{};  // a month's own first number (January first)
  int dataUzyskaniaPrzychodu = 0;           // which date makes the revenue: 0 the entry's

  // The VAT registers' walk and the SME turnover (each added to the
  // settings above): the years the walk reaches before and after the range
  // (VLW, VLP), and whether the net of supplies outside VAT and of exempt ones
  // counts in the turnover (NETTO_NPV, NETTO_ZWV).
  int vatLatWstecz = 0, vatLatNaprzod = 0;
  bool nettoNiePodlegaVat = false, nettoZwolnioneVat = false;
  // A month's own first number was given as a number at all (the relief
  // register starts such a month from 1 otherwise).
  std::array<bool, 12> numeracjaMiesiacaDana{};

  // The lump-sum register's build and sums.
  int lataDokumentowWstecz = 0, lataDokumentowNaprzod = 0;  // years of documents read beyond the range's (RLW, RLP)
  bool kontrolaLimituNajmu = false;         // rental above the limit moves to the higher rate (EP_LIMNAJ)
  bool ewidencjaNajmuPrywatnego = false;    // the register is kept for private rental (EP_NAJEMP)
  bool bezPrzenoszeniaUjemnegoPrzychodu = false;  // negative revenue is not carried to the next period (EPNPP)

  // This installation's option: documents not yet posted count in the sums.
  bool zNiezaksiegowanymi = false;

  // The open company's settings of the year (0: the accounting year). With
  // no company open every field keeps its default.
  static UstawieniaFirmyRoku wczytaj(int rok = 0);

  bool kwartalnieVatWMiesiacu(int miesiac) const { return miesiac >= 1 && miesiac <= 12 && vatKwartalnie[size_t((miesiac - 1) / 3)]; }
  bool kwartalnieRyczaltWMiesiacu(int miesiac) const {
    return miesiac >= 1 && miesiac <= 12 && ryczaltKwartalnie[size_t((miesiac - 1) / 3)];
  }
  bool ryczaltW(int miesiac) const { return miesiac >= 1 && miesiac <= 12 && ryczaltWMiesiacu[size_t(miesiac - 1)]; }
};

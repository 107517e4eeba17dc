#pragma once
// The open company's settings of one accounting year, read once and typed:
// the only reader of the company's settings for the registers, the windows
// and the rules, which take them from here (once per window, builder or
// command) and never ask the host or the company object by name; a rule's
// pure function is given the fields it needs. A setting a caller needs and
// this lacks is added here, read in `wczytaj`, and nowhere else. The
// platform's layers and the e-invoice library below this one are given the
// company's name, address, account, NIP and form of tax and VAT from here
// (DaneFirmyPlatformy). The company object itself is read only by the
// windows that edit the company's data (its card, its partners: they write
// it), and still by two functions of the expression language in the
// platform (FunkcjeAmortyzacji's CzyFirmaZawieszona, FunkcjeKsiegowe's
// metodaKasowa).
#include <array>
#include <optional>
#include <string>

#include "OdliczenieVat.h"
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
  // December's closing stock-taking counts in the year's income tax (INW_GRUDZ).
  bool inwentaryzacjaGrudniaWPodatku = false;
  // The year has its company row, and it keeps neither the book nor the lump
  // sum (its books are kept elsewhere): the company object's own answer.
  bool bezFormyOpodatkowania = false;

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
  bool ewidencjaNajmuPrywatnego = false;    // the register is kept for private rental (EP_NAJEMP)
  bool bezPrzenoszeniaUjemnegoPrzychodu = false;  // negative revenue is not carried to the next period (EPNPP)

  // This installation's option: documents not yet posted count in the sums.
  bool zNiezaksiegowanymi = false;

  // The import: the partner finder's switches (set: that search is skipped,
  // or for the full name among short names, made), how OCR documents are
  // entered, and the formats' files.
  bool importBezSzukaniaPoNip = false;       // IMNWNIP
  bool importBezSzukaniaPoSkrocie = false;   // IMNWNSKR
  bool importPelnaWsrodSkroconych = false;   // IMWNSKRP
  bool importBezSzukaniaPoPelnej = false;    // IMNWNPEL
  bool ocrBezPotwierdzenia = false;          // OCR_BPOT: an OCR document entered without the editor
  bool ocrKontrahentZKartoteki = false;      // OCR_KIMP: an unknown OCR partner not taken as incidental
  std::string zastepczaFormaZaplaty;         // ZZIDFP, trimmed: for an e-shop form the card file lacks
  int stronaKodowaErpKlasyka = 0;            // ERP_KOD: 1 Windows-1250, 2 Mazovia, else guessed
  std::string rodzajeEpp;                    // EPP_SYMB, trimmed; empty: the default kinds
  long poleNumeruEpp = 0;                    // EPP_NUMDOK: the header field of the number (0: the default)
  bool numerEppZRodzajem = false;            // EPP_PREF
  // The duplicate search passes by sales or purchase documents.
  bool duplikatyBezSprzedazy = false;  // DUPL_ZBDS
  bool duplikatyBezZakupow = false;    // DUPL_ZBDZ

  // The entry editor.
  std::string formaZaplaty;   // KZAPLATA, trimmed: the payment form a new payment takes
  bool kursVatZawsze = false;  // KURSVAT: the VAT rate kept on the form even when it equals the book's
  // This installation's options of entering documents.
  bool ostrzegajPrzyRoznymMiesiacuVat = true;  // the VAT month other than the document date's
  bool uaktualniajDatyZaksiegowanego = false;   // a posted document's edit refreshes its dates
  bool zmieniajKolumneKsiegi = false;           // the book column enabled only with an account
  // The date each date of a new document follows ("daty dokumentu"…; empty: none).
  std::string dataKsiegowaniaWg, dataZdarzeniaWg, dataSprzedazyWg, dataWplywuWg;

  // The year's company data the lists and the editors ask for.
  std::string nipFirmy;                // NIP as stored
  int rodzajKsiegi = 1;                // the book's form chosen, else the year's
  int rodzajEwidencjiPrzychodow = 1;   // 2 and more: the register with the e-invoice number
  int rodzajEwidencjiVat = 1;          // likewise for the VAT registers
  bool gospodarkaMagazynowa = false;   // the company keeps a warehouse
  bool ksiegujRozrachunki = false;     // settlements posted with the documents
  bool vatPodlegaRozrachunkowi = false;  // the VAT is part of a settlement's amount…
  Data vatPodlegaRozrachunkowiDoDnia;    // …up to this day (the year's last when not chosen)
  bool sprzedazZwolniona = false;      // the company's sales are VAT-exempt
  std::string nazwaFirmy;              // its name, else its full name, trimmed
  std::string nazwaPelnaFirmy;         // its full name, else its name, trimmed
  std::string adresFirmy;              // its address for transfers, else its seat, on one line
  std::string rachunekFirmy;           // its bank account, trimmed
  // Internal documents and accounting notes numbered per month (NUM_DW,
  // NUM_NK exactly 1), else per year; as stored.
  int numeracjaDowodowWewnetrznych = 0, numeracjaNotKsiegowych = 0;
  // A sale from the warehouse booked, and its event dated, by the invoice's
  // issue date rather than the document's (KS_SPRZ_K, KS_SPRZ_Z).
  bool sprzedazKsiegowanaWgDatyFaktury = false, zdarzenieSprzedazyWgDatyFaktury = false;

  // The VAT not deducted: from 2017 the deducted part may be rounded first,
  // from this VAT month on (BO_NAJVAT, BO_NAJVATM); the net is reduced by the
  // same percent as the VAT (NETTO_PROC).
  bool bezOdliczenNajpierwVat = false;
  int bezOdliczenNajpierwVatOdMiesiaca = 0;
  bool nettoProcentOdliczeniaVat = false;

  // The lists' switches of the year's company row: the VAT list offers to
  // post the VAT not deducted to a company that posts it by hand (WSP_SPVATA
  // full, or empty; the share's window keeps it below 100 where the registers
  // spread that VAT themselves), and the simplified register counts book
  // column 8 as well (EUDCV_D = 1). A year without a row: offered, not counted.
  bool nieodliczonyVatKsiegowanyRecznie = true;
  bool ewidencjaUproszczonaZKolumna8 = false;

  // The open company's settings of the year (0: the accounting year). With
  // no company open every field keeps its default. The company's rows are
  // read once a year and kept until this program writes FIRMA or USTAW again
  // (whichever window or command), or another company is opened; the host's
  // variables and this installation's options until either is set again.
  static UstawieniaFirmyRoku wczytaj(int rok = 0);
  // The quarters alone, for what asks them often (the sums windows' periods).
  static std::array<bool, 4> kwartalyVat();
  static std::array<bool, 4> kwartalyRyczaltu();

  bool kwartalnieVatWMiesiacu(int miesiac) const { return miesiac >= 1 && miesiac <= 12 && vatKwartalnie[size_t((miesiac - 1) / 3)]; }
  bool kwartalnieRyczaltWMiesiacu(int miesiac) const {
    return miesiac >= 1 && miesiac <= 12 && ryczaltKwartalnie[size_t((miesiac - 1) / 3)];
  }
  bool ryczaltW(int miesiac) const { return miesiac >= 1 && miesiac <= 12 && ryczaltWMiesiacu[size_t(miesiac - 1)]; }

  // The book's first number and the months it counts ask these often, each
  // alone: the numbering (only typNumeracji, numeracjaMiesiaca and
  // numeracjaMiesiacaDana read, as `wczytaj` reads them), and whether a
  // year keeps its book by the cash method (its KAS_PIT; false for a year
  // the company has no data of).
  static UstawieniaFirmyRoku numeracja();
  static bool kasowyPITWRoku(int rok);
  // This installation's option alone (zNiezaksiegowanymi): every register
  // builder takes it when made, before it needs any other setting.
  static bool niezaksiegowaneWZestawieniach();

  // The year's form of tax and VAT alone (0: the accounting year), for what
  // asks per row or per field: as `ryczalt` and `podatnikVat` are read (false
  // with no company open or no data of the year).
  static bool ryczaltWRoku(int rok = 0);
  static bool podatnikVatWRoku(int rok = 0);
  // Whether a company is open (its settings read from its data, not the defaults).
  static bool firmaOtwarta();
  // Whether the open company has data of the year (its row of the year).
  static bool maRok(int rok);
  // VAT registers kept by a company that pays no VAT: the host's own flag
  // (RejestryNVat), which no company data sets; its reader is the platform's
  // (ZakresFirmy), which the menus ask too.
  static bool rejestryVatBezPodatnika();
  // The company's partners on its partners' card (0 with no company open).
  static int iloscWspolnikow();
  // A partner's surname and first name by the PESEL on its card; the PESEL
  // itself for none of them.
  static std::string wspolnikOPeselu(const std::string& pesel);

  // The months of a year under the VAT cash method (M_KASR, "T" per month;
  // empty for a year the company has no data of), asked once per year by the
  // VAT registers.
  static std::string miesiaceKasoweVat(int rok);
  // The VAT shares of a year's company row as the coefficients take them
  // (WSP_SPVAT, WSP_SPVATA, SP_ZWOL), nothing when the year has none. Read
  // from the data folder in effect: a register built for another company's
  // folder asks that company's row, which the open company's object cannot give.
  static std::optional<UdzialyRokuVat> udzialyVatRoku(int rok);
};

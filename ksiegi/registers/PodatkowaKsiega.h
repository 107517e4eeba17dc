#pragma once
// The revenue-and-expense book (PKPiR) of a date range, built into the work
// table "PKPiR": one row per posted (and, when asked, entered) entry booked
// in a book column in the range, in book order, with its running number.
// Under the cash method of income tax (years from 2025 whose company row has
// KAS_PIT) an entry makes no row of its own: its payments do, each dated on
// the payment and holding the paid part of the document (PodatkowaKsiegaKasowa.cpp).
//
// Numbering: TypNumeracji 0 starts every month at 1, 1 runs on from the
// start of the year (a month's first number is found by building the months
// before it silently), 2 takes the user's number of the month
// (NumeracjaMiesiaca) when one is set. When the company asks for it
// (USTAW.PKPIR_NR), the final number is written into each entry's PKPIR,
// each write under the entry's record lock.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "EwidencjaKsiegowa.h"
#include "UdzialyZaplat.h"
#include "UstawieniaFirmyRoku.h"

// What the book builder's otworz is given; a left-out value takes its default.
struct ParametryKsiegi {
  std::optional<Data> od, doDnia;           // the first and the last day (the accounting year's)
  std::optional<int> ewidencja;             // the register (all)
  std::optional<bool> zNiezaksiegowanymi;   // also WPISY (the program option)
  std::string katalogDanych;                // another company folder (the current)
  bool cicho = false;                       // no wait window
  std::optional<long> numerPoczatkowy;      // the first row's number (numerPoczatkowy)
};

// ---- The book's rules for an entry, over its row as the walk reads it

// A journal entry as the book reads it.
struct WpisKsiegi {
  int ksiega = 0;                 // the book column; 0: outside the book
  int nrEwid = 0;                 // the register it belongs to
  Data data;                      // the document's date
  std::string oznVat;             // "FP": an invoice to a receipt
  bool rozliczany = false;        // settled through payments (ROZL_TYP)
  long pkpir = 0;                 // the book number written into it
  bool nieodliczonyPoza = false;  // its VAT not deducted is no cost (KUP)
  Liczba vatNieodliczony;         // VAT_NIEODL as entered
  std::string uid;
  bool ulgaNaZleDlugi = false;    // a bad-debt relief of the book
  Data dataZdarzenia;             // DATA_ZDAR; empty: none of its own
};

// Whether the book is built from the entries at all: a book kept, a return
// to it from the lump sum during the year, or a rural women's circle.
bool KsiegaZWpisow(const UstawieniaFirmyRoku& u);

// Whether the entry makes no row whatever its dates: no book column, a
// bad-debt relief, another register than `ewidencja`, an invoice to a
// receipt from 1 October 2020 (ustawa o VAT, art. 106b ust. 5) unless the
// company keeps those in (`fakturyDoParagonow`).
bool PominietyWKsiedze(const WpisKsiegi& w, int ewidencja, bool fakturyDoParagonow);

// The range of a book build and the company's choices the walk applies.
struct ZakresKsiegi {
  Data od, doDnia;
  Data dataPowrotu;  // back from the lump sum: the book from this day (empty: no return)
};
// What an entry of year `rok` booked on `dataKsiegowania` gives: no row, its
// row, or (under the cash method, `kasowy`) the revenue still unpaid on its
// 730th day, which enters on that day (ustawa o PIT, art. 14aa ust. 3).
enum class WierszWpisuKsiegi { Brak, Wpis, PrzychodNiezaplacony };
WierszWpisuKsiegi WierszWpisu(const WpisKsiegi& w, int rok, const Data& dataKsiegowania, bool kasowy, const ZakresKsiegi& z);
// The day unpaid revenue of the cash method enters on.
Data TerminPrzychoduNiezaplaconego(const Data& dataDokumentu);

// The event date the entry's row takes when it has none of its own: the
// document's date, as its row shows it; none when it has one.
std::optional<Data> DataZdarzeniaWiersza(const WpisKsiegi& w);

// The VAT not deducted on the entry's row: computed by the company's
// coefficient unless the entry says it is no cost or is deducted in full
// (`odliczanyWCalosci`); completed by hand when computed or entered.
struct NieodliczonyVatWiersza {
  bool oblicz = false, uzupelnij = false;
  friend bool operator==(const NieodliczonyVatWiersza&, const NieodliczonyVatWiersza&) = default;
};
NieodliczonyVatWiersza NieodliczonyVatWpisu(const WpisKsiegi& w, bool odliczanyWCalosci);

// The order of the rows within a booking day: by the document's date (the
// book kept so), as entered (KPIR_SORT), else by event.
enum class PorzadekKsiegi { WedlugDatyDokumentu, JakWpisano, WedlugZdarzen };
PorzadekKsiegi PorzadekWierszyKsiegi(const UstawieniaFirmyRoku& u);

// The book's rule for a month's first row number, shared by the registers
// numbered as the book is: 1 when numbering restarts monthly, the user's
// number for the month, else one past the month before as `otworz` builds it
// silently with the register and the choice of `wzor`. A batch's numbers are
// kept in `kontekst` (null outside a batch).
// `policz`, when given, tells how many rows the register has in months
// `od` to `do` of a year, or -1 when it cannot tell without building them:
// the months are then built.
using LiczbaWierszyMiesiecy = long (*)(int rok, int od, int doMiesiaca, const ParametryKsiegi& wzor);
long NumerPoczatkowyJakWKsiedze(int rok, int miesiac, const ParametryKsiegi& wzor, int (*otworz)(const ParametryKsiegi&),
                                std::array<long, 12>* kontekst, LiczbaWierszyMiesiecy policz = nullptr);

class PodatkowaKsiegaPrzychodowIRozchodow : public EwidencjaKsiegowa {
 public:
  explicit PodatkowaKsiegaPrzychodowIRozchodow(int obszar = 0);

  // The entry's fields the book's rows are copied with: those its columns,
  // sums, print and lists read.
  static const std::vector<std::string>& polaKsiegi();

  using Parametry = ParametryKsiegi;
  // Builds the book and gives the work area of its work table, open,
  // selected, in book order, on its first row; the caller closes it.
  static int otworz(const Parametry& p = {});

  // A batch of builds of one year, register and settings (the journal list
  // renumbers the year month by month): each month's first number is
  // computed once while the batch is open.
  static void rozpocznijKontekst();
  static void zakonczKontekst();

  // Fills the work table: the first number, the payment rows, the documents.
  void przygotuj();
  void przegladajDokumenty(std::string_view tabela) override;
  // The rows of the payments of the range (cash method).
  void przegladajZaplaty();
  // The row of one payment of the document that is the current record of
  // the selected area, booked on dData for kwota (złoty).
  void zaplata(int rok, const std::string& nazwaSkr, const std::string& numerDok, const Data& dataDok, const Data& dData,
               const Liczba& kwota);
  // The second non-deductible VAT of the current work-table row.
  void uzupelnijNieodliczonyVatRecznie();
  // 1 when the cash method of income tax applies to the date's year, else 0.
  int metoda(const Data& d);
  // Any year with data uses the method.
  bool metodaJestUzywana(int m);
  // The first number of the book of a month.
  long numerPoczatkowy(int rok, int miesiac);
  // The rows the book of months `od` to `doMiesiaca` of a year holds, counted
  // by the storage without building them; -1 when the book is kept so that
  // only building tells (by document date, back from the lump sum, the cash
  // method in some year, another company's data).
  static long wierszyMiesiecy(int rok, int od, int doMiesiaca, const ParametryKsiegi& wzor);

  std::vector<int> aStawki;
  std::vector<int> aKolumny;
  long nNumer = 0;
  long nNumerKoncowy = 0;
  bool lNumerPoczatkowyDany = false;

 private:
  // Writes the book number into the entry of the selected area (its own
  // record when it can be written, else the posted entry of its ROK and UID).
  void zapiszNumerWpisu(long numer);
  std::vector<std::pair<int, bool>> aKasowyPIT;
  static bool lKontekst;
  static std::array<long, 12> aNumerPoczatkowyKontekstu;
};

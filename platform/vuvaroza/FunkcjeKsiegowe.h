#pragma once
// The accounting functions: new document identifiers, moving entries between
// the entry tables, the dates and book columns of the current entry (the
// current record of the selected work area), the closed and suspended
// periods, deleting a document and the change stamp of the accounting data.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Runtime.h"

// Where candidate document identifiers come from: random UUIDs; a test puts
// its own in place to meet identifiers already taken.
class GeneratorUID {
 public:
  virtual ~GeneratorUID() = default;
  virtual std::string nowy();
};

// The book value of an entry (its value in a book column or at a lump-sum
// rate, after the VAT and the tax-cost share) is the book's rule, which the
// accounting library keeps (ksiegi/registers/WartoscKsiegowa.h) and puts in
// place here when it loads: the book's printout and the expression
// language's FunkcjeKsiegowe() ask it through this, each for the record it
// means (the printout's row, the expression's record), never for whatever
// area is selected. Without it each question is refused.
class WartosciKsiegoweWpisu {
 public:
  virtual ~WartosciKsiegoweWpisu() = default;
  // The entry's value in each of `kolumny`: a book column (7 to 17), a
  // lump-sum rate's code, or 0 for the whole value.
  virtual std::vector<Liczba> wartosci(ZrodloPol& wpis, const std::vector<int>& kolumny);
  // The whole value as column `kolumna` counts it when it is the entry's own
  // (0: the entry's own column), whatever the split; 0 in another column.
  virtual Liczba calkowita(ZrodloPol& wpis, int kolumna);
  // The entry in a category of a rural housewives' circle's statement: 7
  // its revenue under the letters asked, 10 its tax costs, 16 its other costs.
  virtual Liczba kgw(ZrodloPol& wpis, int kolumna, std::string_view litery);
  // A bad-debt relief entry's increase and decrease, as positive amounts, of
  // the lump sum's revenue and of the book's tax base; 0 for other entries.
  struct Ulga {
    Liczba zwiekszaPrzychod, zmniejszaPrzychod, zwiekszaPodstawe, zmniejszaPodstawe;
  };
  virtual Ulga ulga(ZrodloPol& wpis);
};
// nullptr puts the refusing one back.
void UstawWartosciKsiegoweWpisu(std::shared_ptr<WartosciKsiegoweWpisu> u);
std::shared_ptr<WartosciKsiegoweWpisu> BiezaceWartosciKsiegoweWpisu();

class FunkcjeKsiegowe {
 public:
  // ---- identifiers
  // A new UID, found neither in WPISY nor in DZIENNIK (of any year).
  static std::string newUID();
  // nullptr puts the random one back.
  static void ustawGeneratorUID(GeneratorUID* g);
  // Gives the current entry a UID when it has none (the record is locked for
  // the write); answers the entry's UID.
  static std::string uzupelnijUIDJesliBrakuje();
  // A ledger document (entered or posted) with this identifier is on file.
  static bool istniejeUID(std::string_view uid);
  // A document with this e-invoice number is on file: a sales invoice, an
  // entered or posted document, or a staged import row.
  static bool istniejeWefo(std::string_view numer);

  // ---- moving entries
  // Appends to `cel` a row with the field values of the current row of the
  // selected area (a query's row after XQL, or a table's record); keeps its
  // ROK and UID. False when there is no row or the new row cannot be locked.
  static bool copyRecord(std::string_view zrodlo, std::string_view cel);
  // Copies the current row to `cel` and deletes it from `zrodlo`, in one
  // transaction: a failed copy deletes nothing, a failed delete leaves no copy.
  static bool moveRecord(std::string_view zrodlo, std::string_view cel);

  // ---- dates of the current entry
  // The booking date: the booking year (ROK_KS, else ROK, else `rok`, else
  // RokKsiegowy), month MIES_KS and day DZIEN (limited to the month's end).
  static Data dataKsiegowania(int rok = 0);
  static int RokKsiegowania();
  static int MiesiacKsiegowania();
  static Data dataZdarzeniaGospodarczego();
  static Data dataSprzedazy();
  static Data dataObowiazkuPodatkowego();
  static Data dataOtrzymania();
  // The VAT period of the entry by side: "S" or "D" the sales side
  // (MIES_VAT_D, ROK_VAT_D), "Z" or "O" the purchase side (MIES_VAT_O,
  // ROK_VAT_O), each falling back to MIES_VAT and ROK_VAT when empty;
  // anything else the plain period. The VAT month, 0 when it is empty.
  static int miesiacVAT(std::string_view strona = "");
  // The VAT year: the stored one, else derived from the entry's dates;
  // `rokKsiegowy` (0: RokKsiegowy) is the year a year turn is judged against.
  static int rokVat(int rokKsiegowy = 0, std::string_view strona = "");
  // The first day of the VAT month of a side (year of rokVat, month of
  // miesiacVAT); empty when the entry has no VAT month.
  static Data dataZaliczeniaDoVat(std::string_view strona);
  static Data dataPowrotuNaPKPiR();
  // The day revenue arises (art. 14 ust. 1c ustawy o PIT, for the lump sum
  // through art. 6 ust. 1a ustawy o zryczałtowanym podatku dochodowym): the
  // day of the delivery or service, the earliest of the sale and event dates,
  // no later than the document's day; of a correction of revenue the day the
  // correction was issued (art. 14 ust. 1m). Empty when no date is given.
  static Data dataPrzychodu(const Data& dokument, const Data& zdarzenie, const Data& sprzedaz, bool korekta);
  // A cost is incurred on the day it is booked on the strength of its
  // invoice (art. 22 ust. 5d ustawy o PIT), which cannot come before the
  // invoice's own day: true when the booking month precedes the document's
  // month. A document of an earlier month may be booked when it is received.
  static bool kosztPrzedMiesiacemDokumentu(const Data& dokument, const Data& ksiegowanie);
  // The day a correction of a sale counts in VAT: a decrease in the period
  // its correction invoice is issued (art. 29a ust. 13 ustawy o VAT); an
  // increase in the period of its cause (art. 29a ust. 17), taken as the
  // corrected sale's when its date is given, else the correction's own.
  static Data obowiazekPodatkowyKorekty(const Data& wystawienie, const Data& sprzedaz, bool zmniejszenie);
  // The receipt date a purchase is taken to have when none is given: the
  // document's date, or the booking date when that falls in a later month (a
  // December invoice booked in January came in January at the earliest, and
  // input VAT is not deducted before the invoice is received: art. 86 ust. 10b
  // pkt 1 ustawy o VAT). Empty without a document date.
  static Data dataWplywuBezPodanej(const Data& dokument, const Data& ksiegowanie);
  // The revenue date of a lump-sum entry, by the company's choice
  // (oFirma:dataUzyskaniaPrzychodu): 0 the month of the booking date (of the
  // year `rok` when the entry carries none) on the day dataPrzychodu gives
  // when that lies in the month, else the booking date itself; otherwise
  // dataPrzychodu itself.
  static Data dataUzyskaniaPrzychodu(int rok = 0);
  // That choice alone (not 0: the date of the sale), for a walk over many
  // entries to ask once, and the revenue date by the choice already asked.
  static bool przychodZDatySprzedazy();
  static Data dataUzyskaniaPrzychodu(int rok, bool zDatySprzedazy);
  // The company's lump-sum register serves private rental only.
  static bool ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego();
  // The dates the sales VAT register shows: the date of the sale (or of the
  // delivery) when it differs from the document's date (always with
  // `zawsze`), and the date of receipt; empty when there is none.
  static Data DataSprzedazyDlaEwidencjiSprzedazyVAT(bool zawsze = false);
  static Data DataOtrzymaniaDlaEwidencjiSprzedazyVAT();

  // ---- book columns and kinds of entry
  // Logical columns of the book: 7 and 8 revenue, 9 their total, 10 to 14
  // costs, 15 their total, 16 other, 17 research and development.
  static int kolumnaKsiazki(int kod);
  // What an account or a document may store in KSIEGA: 0 (none), a column
  // that keeps an amount, or the code of a lump-sum rate of the year's list.
  // Empty when it may, else the message for the user.
  static std::string sprawdzKolumne(int kod, int rok = 0);
  static int kolumnaKsiazkiDoBd(int kolumna, int rok = 0);
  // The form of the book the company keeps in a year (oFirma:PobierzRodzajPKPiR;
  // the host's accounting year when 0), 1 to 4 (KolumnyKsiazki.h).
  static int wzorKsiegi(int rok = 0);
  // A stored column as the year's form numbers it (0 for none), and back:
  // what a user reads and types is the form's number, KSIEGA keeps the
  // logical column.
  static int numerKolumnyWzoru(int kod, int rok = 0);
  static int kolumnaZNumeruWzoru(int numer, int rok = 0);
  // The numbers of the year's form a document is booked in: "7, 8, 10, 11, 12, 13, 15 i 16".
  static std::string numeryKolumnWzoru(int rok = 0);
  // The lump-sum rates of the year as a user reads them: "17%, 15%, … i 2%".
  static std::string stawkiRyczaltuRoku(int rok = 0);
  // Running index of the book's numbered amount columns (2 for the first, as
  // the column panel counts) -> the column n of K_n.
  static int kolumnaKsiazkiPole2Bd(int indeks);

  static bool dokumentSprzedazowy();
  static bool dokumentZakupowy();
  static bool ulgaNaZleDlugi();
  static bool ulgaNaZleDlugiWRyczalcie();
  // The same of an entry's register (REJESTR), column or rate code (KSIEGA)
  // and bad-debt marking (ZLY_DLUG) as read.
  static bool dokumentZakupowy(int rejestr, int ksiega);
  static bool ulgaNaZleDlugi(bool zlyDlug, int ksiega);
  static bool ulgaNaZleDlugiWRyczalcie(bool zlyDlug, int ksiega);
  static bool moznaZastosowacKasowyPIT();
  // A correction of an earlier period of the one-stop shops: a correcting
  // entry of a distance sale whose sale date (DATA_SPRZ) lies in an earlier
  // quarter (OSS, VIU-DO) or month (IOSS, VII-DO) than its own VAT period;
  // the corrected period is the sale date's.
  static bool korektaVIUDO();
  static int korektaVIUDOrok();
  static int korektaVIUDOkwartal();
  static bool korektaVIIDO();
  static int korektaVIIDOrok();
  static int korektaVIIDOmiesiac();
  // The company settles VAT by the cash method (FIRMA.KAS_VAT of the year).
  static bool metodaKasowa();
  // The entry's VAT marking with its special markings ("FP, GTU_01, TP").
  static std::string ov();
  static int ikona();
  // "1/03/2024" (the month only under monthly numbering); for an entry's
  // document number "DW 00001/03/2024", which reads back to the same parts.
  static std::string pelenNumerDowoduWewnetrznego(int rok, int miesiac, int numer, bool doNumeruDokumentu = false);
  // An accounting note's number as lists and entries show it ("7/2024", "7/03/2024").
  static std::string pelenNumerNotyKsiegowej(int rok, int miesiac, int numer);
  // The order of a note within its year: month part, then number ("0300007").
  static std::string kluczNotyKsiegowej(int miesiac, int numer);

  // ---- periods
  // The company's closing date (USTAW.ZAMK_DATA: the last day of the closed period).
  static Data dataZamkniecia();
  static bool okresZamkniety(const Data& d);
  // The month of `d` is a suspended month of the accounting year.
  static bool okresZawieszony(const Data& d);
  static bool dotyczyOkresuZamknietego();
  static bool dotyczyOkresuZawieszonego();

  // ---- deleting
  // Deletes the current document of the table with its payments, in one
  // transaction, and moves the change stamp. A refused lock tells the user
  // and deletes nothing.
  static bool usunDokumentKsiegowy(std::string_view tabela);
  // Finds the document by year and UID and deletes it after asking.
  static bool usunDokumentKsiegowyWgUID(std::string_view tabela, int rok, std::string_view uid);

  // ---- the change stamp
  static void zmianaWDokumentachKsiegowych(std::string_view tabela = "");
  // The stamp of the last change; it differs after every change, even two in
  // the same second.
  static std::string dataOstatniejModyfikacji();
};

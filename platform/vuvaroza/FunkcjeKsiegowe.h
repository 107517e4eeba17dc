#pragma once
// The accounting functions: new document identifiers, moving entries between
// the entry tables, the dates and book values of the current entry (the
// current record of the selected work area), the closed and suspended
// periods, deleting a document and the change stamp of the accounting data.
#include <functional>
#include <string>
#include <string_view>

#include "platform/Runtime.h"

// Where candidate document identifiers come from: random UUIDs; a test puts
// its own in place to meet identifiers already taken.
class GeneratorUID {
 public:
  virtual ~GeneratorUID() = default;
  virtual std::string nowy();
};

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

  // ---- book columns and values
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
  // The book value of the current entry in a column (or at a lump-sum rate
  // code), after the VAT and tax-cost deductions; the whole booked value when
  // `kolumna` is 0.
  static Liczba WartoscKsiegowa(int kolumna = 0);
  // WartoscKsiegowa of each of several columns (or rate codes) at once: a
  // builder asking for every rate of a row reads the entry once, not per rate.
  static std::vector<Liczba> WartosciKsiegowe(const std::vector<int>& kolumny);
  // The same into the caller's vector (its room kept from entry to entry),
  // answering the whole value (WartoscKsiegowa()) of the same reading.
  static Liczba WartosciKsiegowe(const std::vector<int>& kolumny, std::vector<Liczba>& wartosci);
  // The same for an entry that stores no split: the whole document counts in
  // its own column (or at its own rate); without a column (0) its whole value.
  static Liczba wartoscKsiegowaCalkowita(int kolumna = 0);
  // The current entry in the categories of a rural housewives' circle's
  // statement (ustawa o kołach gospodyń wiejskich, art. 24 ust. 1): 7 its
  // revenue (columns 7 and 8) under the letters asked ("a" … "d", "a-d" all
  // four), 10 its tax-deductible costs (columns 10 to 14), 16 the costs that
  // are not (column 16). Entries carry no letter of their own yet: their
  // revenue counts under "a".
  static Liczba WartoscKsiegowaKgw(int kolumna, std::string_view litery = "");
  // The same over the book values of a row given by column (a printout's row).
  static Liczba WartoscKsiegowaKgw(int kolumna, std::string_view litery, const std::function<Liczba(int)>& wartosc);

  static bool dokumentSprzedazowy();
  static bool dokumentZakupowy();
  static bool ulgaNaZleDlugi();
  static bool ulgaNaZleDlugiWRyczalcie();
  static bool moznaZastosowacKasowyPIT();
  // The lump-sum bad-debt relief of a relief entry: a reduction of revenue
  // for a receivable not paid in time (a negative entry), an increase when it
  // is paid later (a positive one), each as a positive amount; 0 otherwise.
  static Liczba wartoscZobowiazanIWierzytelnosciZmniejszajacychPrzychod();
  static Liczba wartoscZobowiazanIWierzytelnosciZwiekszajacychPrzychod();
  // The same for a relief entry of the book, as it moves the tax base: a
  // revenue entry by its value, a cost entry against it (an unpaid liability
  // books a negative cost, which raises the base); 0 for other entries.
  static Liczba wartoscZobowiazanIWierzytelnosciZmniejszajacychPodstawe();
  static Liczba wartoscZobowiazanIWierzytelnosciZwiekszajacychPodstawe();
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

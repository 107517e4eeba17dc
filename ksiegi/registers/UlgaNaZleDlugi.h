#pragma once
// The registers of bad-debt relief: the relief entries of income tax on the
// side of the book (work table "PKPiR", numbered on their own, apart from
// the book) and those of the lump-sum register (work table "EP", each
// entry's value at its lump-sum rate allotted to the partners by their
// shares of the booking month). A relief entry is one that FunkcjeKsiegowe
// marks as such; the book and the lump-sum register leave them out.
//
// Periods are compared by the whole booking date: a range inside a month
// takes only its days, a range across a year end takes both years' months.
#include <array>
#include <optional>
#include <vector>

#include "EwidencjaPrzychodow.h"
#include "PodatkowaKsiega.h"

// The amounts of the correction made once a corrected debt is paid: the
// creditor adds the tax back (art. 89a ust. 4 ustawy o VAT, art. 26i ust. 3
// ustawy o PIT), the debtor may deduct it again (art. 89b ust. 4), in the
// period of the payment and for the part paid. Of the "in minus"
// correction's amounts `minus`, the share the payments made since it
// (`zaplacono`) pay of what was unpaid then (`niezaplacono`; zero for a
// document kept outside the settlements, taken as paid whole), with the sign
// turned, less what earlier corrections of payments put back (`wczesniej`);
// once everything is paid, exactly the "in minus" amounts turned. Each amount
// to the grosz; all zero when nothing more was paid.
std::vector<Liczba> KorektaZlegoDluguPoZaplacie(const std::vector<Liczba>& minus, const std::vector<Liczba>& wczesniej,
                                                const Liczba& zaplacono, const Liczba& niezaplacono);

// A lump-sum relief entry's value at each rate (`wartosciStawek`, by rate
// position) shared out among the partners counted, by their shares of the
// booking month (`udzialy`, percent): each partner's revenue is their share
// of the business's (ustawa o zryczałtowanym podatku dochodowym, art. 8
// ust. 2), each part to ten places. Gives each rate's sum of the parts and
// the sum of all; a rate of no value takes no part.
struct PrzydzialUlgiRyczaltu {
  std::vector<Liczba> stawki;
  Liczba razem;
};
PrzydzialUlgiRyczaltu przydzialUlgiRyczaltu(const std::vector<Liczba>& wartosciStawek, const std::vector<Liczba>& udzialy);

// A journal entry as the relief registers read it, once.
struct WpisUlgi {
  int ksiega = 0;              // the book column, or the lump-sum rate's code
  bool ulgaKsiegi = false;     // a bad-debt relief of the book (income tax)
  bool ulgaRyczaltu = false;   // a bad-debt relief of the lump-sum register
  int nrEwid = 0;              // the register it belongs to
  Data data{};                 // the document's date
  std::string oznVat{};        // "FP": an invoice to a receipt
  Data dataKsiegowania{};      // the booking date
  long pkpir = 0;              // the book number written into it
  bool kup = false;            // KUP: its VAT not deducted is no cost
};

// The range of a relief build and the company's choices the walk applies.
struct ZakresUlgi {
  Data od{}, doDnia{};
  int ewidencja = -1;                // Ewidencje::Wszystkie
  bool fakturyDoParagonow = false;   // invoices to receipts kept in
  Data dataPowrotu{};                // back on the book from this day (empty: no return)
};

// Whether the entry is a row of the book's relief register: a relief of the
// book, of the register asked for, booked within the range and not before
// the return to the book, and not an invoice to a receipt from 1 October
// 2020 (ustawa o VAT, art. 106b ust. 5) unless the company keeps those in.
bool wierszUlgiWKsiedze(const WpisUlgi& w, const ZakresUlgi& z);

// The rate position (1 up to the rates' count) of the entry's row in the
// lump-sum relief register, the rates' codes by position given; 0 when it
// makes no row: no relief of the register, another register, a code of no
// rate counted, booked outside the range or before the return to the book.
int pozycjaUlgiWRyczalcie(const WpisUlgi& w, const ZakresUlgi& z, const std::vector<int>& kodyStawek);

// The shares (percent) of the booking month of the partners counted: all of
// them, or the one whose record is `wspolnik` (not 0).
std::vector<Liczba> udzialyWspolnikowUlgi(const std::vector<WspolnikEwidencji>& wspolnicy, long wspolnik, int miesiac);

class UlgaNaZleDlugi : public EwidencjaKsiegowa {
 public:
  explicit UlgaNaZleDlugi(int obszar = 0);

  // The book builder's seven arguments with its defaults; gives the work
  // area of "PKPiR", selected, in order 1, on its first row.
  static int otworz(const ParametryKsiegi& p = {});
  // A batch of builds: each month's first number is computed once.
  static void rozpocznijKontekst();
  static void zakonczKontekst();

  void przegladajDokumenty(std::string_view tabela) override;
  // The first number of a month, counting this register's rows.
  long numerPoczatkowy(int rok, int miesiac);

  long nNumerKoncowy = 0;
  bool lNumerPoczatkowyDany = false;

 private:
  long nNumer_ = 0;
  bool pierwszyPrzeglad_ = true;
  static bool lKontekst;
  static std::array<long, 12> aNumerPoczatkowy;
};

class UlgaNaZleDlugiRyczalt : public EwidencjaKsiegowa {
 public:
  explicit UlgaNaZleDlugiRyczalt(int obszar = 0);

  // [od, do] (empty: the accounting year), the register (none: all), the
  // entered documents (none: the program option), the data folder (none:
  // KatalogKorzenia), a partner's record in WSPOLNIK (0: all partners
  // together), without the wait window. Gives the work area of "EP",
  // selected, on its first row; the caller closes it.
  static int otworz(const Data& od = {}, const Data& doDnia = {}, std::optional<int> numerEwidencji = {},
                    std::optional<bool> zWpisami = {}, std::optional<std::string> katalog = {}, long wspolnik = 0, bool bezOkna = false);

  static void rozpocznijKontekst() { lKontekst = true; }
  static void zakonczKontekst() { lKontekst = false; }

  void przegladajDokumenty(std::string_view tabela) override;
  long numerPoczatkowy();

  // The build's partners (read from the current data) and the one asked
  // for (its record in WSPOLNIK; 0: all of them together).
  std::vector<WspolnikEwidencji> aWspolnik;
  long nWspolnik = 0;

 private:
  std::vector<Liczba> aStawka_;
  long nNumer_ = 0;
  bool pierwszyPrzeglad_ = true;
  static bool lKontekst;
};

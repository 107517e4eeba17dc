#pragma once
// The sums of the revenue-and-expense book over the accounting year: the
// detailed sums (seven tables: the month's column sums, each month's,
// cumulative, the limit on representation and advertising costs, income per
// month and cumulative, the annual income statement) and the compact sums
// (one record per month). Both build the whole year's book once, walk it
// once and read the year's stock-taking (INWENT).
//
// The period argument is a month number 1 to 12 of RokKsiegowy or an array of
// two dates; the month shown is the number, or the month of the second date.
// The layout follows the kind of book (oFirma:PobierzRodzajPKPiR, 1 to 4); a
// kind the program does not know is refused with a message.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/Runtime.h"

class ZrodloPol;

struct OkresSumKsiegi {
  Data od, doDnia;
  int miesiac = 12;  // the last month shown
};
// The period of a period argument; none (the user told) when it is neither form.
std::optional<OkresSumKsiegi> OkresSum(const Wartosc& xMiesiac);
// The kind of book of the period, 1 to 4; none (the user told) for another.
std::optional<int> RodzajKsiegiSum(const Wartosc& xMiesiac);
// "Razem wydatki" of a kind: representation and advertising (12) count only
// in the kind that has that column.
Liczba RazemWydatkiKsiegi(int rodzaj, const Liczba& k12, const Liczba& k13, const Liczba& k14);
// The captions of rows 1 to 8 of the annual income statement of a kind, the
// columns named by the numbers its form gives them.
std::vector<std::string> PodpisyDochoduRocznego(int rodzaj);

// ---- The year's income from the book's sums, over typed values.

// A row of the year's stock-takings (INWENT).
struct SpisZNatury {
  int miesiac = 0;
  bool pierwsza = false;  // the opening one
  bool podlega = false;   // it counts in the income
  Liczba wartosc;
};
// {start, end} of the tax year to `miesiac` from the stock-takings in table
// order (row 1 the opening one, row k + 1 the one at the end of month k): the
// first counted one of rows 1 to month + 1, and the last counted after it.
// Without a counted one the first row's value stands at both ends and
// cancels out in the costs.
std::array<Liczba, 2> SpisyNaPoczatekIKoniec(const std::vector<SpisZNatury>& spisy, int miesiac);

// The limit on representation and advertising costs of the kind that has
// that column: 0.25 % of the revenue, to the grosz (ustawa o PIT, art. 23
// ust. 1 pkt 23 in its wording until 2001); none for another kind.
Liczba LimitReprezentacjiIReklamy(int rodzaj, const Liczba& przychod);

// The costs of the year (ustawa o PIT, art. 24 ust. 2): purchases and
// incidental costs of purchase, the stock at the start less the stock at the
// end, and the expenses (column 15), less wages in kind booked in other
// columns (none kept apart by the book).
Liczba KosztyRoku(const Liczba& spisPoczatek, const Liczba& zakup, const Liczba& uboczne, const Liczba& spisKoniec, const Liczba& razemWydatki);

// The costs with representation and advertising only up to the limit.
Liczba KosztyWLimicieReprezentacji(const Liczba& koszty, const Liczba& reprezentacja, const Liczba& limit);

// What the stock-takings add to each month's income (January first), to
// month `ostatni`: a change of the stock's value is income of the month it
// is counted in, from the month of the opening stock-taking `poczatkowa` on
// (none without one). `naKoniecMiesiaca`: the counted stock-taking at a
// month's end; December's counts only with `grudzien` (the company chose
// so: ustawa o PIT, art. 44 ust. 3 takes the income from the year's start,
// and art. 24 ust. 2 the year's stock difference in the year's income).
struct SpisPoczatkowy {
  int miesiac = 0;
  Liczba wartosc;
};
std::array<Liczba, 12> ZmianySpisuWDochodzie(const std::optional<SpisPoczatkowy>& poczatkowa,
                                            const std::array<std::optional<Liczba>, 12>& naKoniecMiesiaca, int ostatni, bool grudzien);

// ---- The book's column sums: a month's, and from the year's start
// (rozporządzenie w sprawie prowadzenia podatkowej księgi przychodów i
// rozchodów: each month's sums are carried into the sums from the start of
// the year), over the columns by name.

struct SumyKolumnKsiegi {
  Liczba sprzedaz, pozostalePrzychody, razemPrzychod, zakup, kosztyUboczne, reprezentacja, wynagrodzenia, pozostaleWydatki, razemWydatki, inne,
      badawczoRozwojowe;
  // The sum of a book column by its number (KolumnaKsiazki, 7 to 17): only
  // the readers and writers of the tables go by number.
  Liczba& kolumna(int k);
  const Liczba& kolumna(int k) const;
  // The sums of a compact month's columns (entry k at position k - 1).
  static SumyKolumnKsiegi zKolumn(const std::vector<Liczba>& kolumny);
  SumyKolumnKsiegi& operator+=(const SumyKolumnKsiegi& s);
  friend bool operator==(const SumyKolumnKsiegi&, const SumyKolumnKsiegi&) = default;
};

// The sums with their totals worked: "Razem przychód" (column 9) of the two
// revenue columns, "Razem wydatki" (column 15) as the kind counts it.
SumyKolumnKsiegi ZRazemKsiegi(int rodzaj, SumyKolumnKsiegi s);

// A month's (or a run of months') income from the sums: the revenue, the
// costs (purchases, incidental costs of purchase, the expenses) and their
// difference.
struct DochodZSum {
  Liczba przychod, koszty, dochod;
  friend bool operator==(const DochodZSum&, const DochodZSum&) = default;
};
DochodZSum DochodZSumKsiegi(const SumyKolumnKsiegi& s);

struct WpisKsiegowy;
// An entry's book values in columns 7 to 17 (wartoscKsiegowa; 9 and 15, the
// totals, left 0: ZRazemKsiegi works them as the kind counts them).
SumyKolumnKsiegi KolumnyWpisuKsiegi(const WpisKsiegowy& wpis);

// A row of the book as its sums read it: its booking date and its book
// values in columns 7 to 17 (KolumnyWpisuKsiegi).
struct WierszSumKsiegi {
  Data dataKsiegowania;
  SumyKolumnKsiegi kolumny;
  // The book table's row the record holds, booked on that date, read once.
  static WierszSumKsiegi zRekordu(ZrodloPol& wpis, const Data& dataKsiegowania);
};
// The rows' column sums by booking month (entry i for month i + 1), of the
// rows booked from `od` to `doDnia` and, when `rok` is given, in that year;
// columns after `ostatniaKolumna` (17 in the kinds without it) stay 0.
std::vector<SumyKolumnKsiegi> SumyWierszyKsiegi(const std::vector<WierszSumKsiegi>& wiersze, const Data& od, const Data& doDnia,
                                                int ostatniaKolumna, int rok = 0);

// The sums of the rows of the selected book work table, all of them, read
// once and totalled as the kind counts them: what a list of the table shows
// under its columns and a printout of it prints as its total.
SumyKolumnKsiegi SumyTabeliKsiegi(int rodzaj);
// The sums by the book's columns 7 to 17 in order, as the book's printout takes them.
Wartosc SumyKsiegiPoKolumnach(const SumyKolumnKsiegi& s);

// Each month's sums and the sums from the year's start, to month `ostatni`:
// `zWpisow[i]` holds the columns of the entries of month i + 1 (the totals
// are worked here); month i's sums from the year's start are month i - 1's
// carried plus month i's own.
struct SumyMiesiecyKsiegi {
  std::vector<SumyKolumnKsiegi> miesiace, narastajaco;
  std::vector<DochodZSum> dochod, dochodNarastajaco;
};
SumyMiesiecyKsiegi SumyKsiegiDoMiesiaca(int rodzaj, const std::vector<SumyKolumnKsiegi>& zWpisow, int ostatni);

// The year's income from the sums from the year's start and the
// stock-takings at the start and the end of the tax year: the costs of the
// year (art. 24 ust. 2) and, in the kind with representation and advertising
// costs, the costs with those only up to the limit, which give the income.
struct DochodRokuKsiegi {
  Liczba przychod, koszty, limit, kosztyWLimicie, dochod;
  friend bool operator==(const DochodRokuKsiegi&, const DochodRokuKsiegi&) = default;
};
DochodRokuKsiegi DochodRokuZKsiegi(int rodzaj, const SumyKolumnKsiegi& narastajaco, const Liczba& spisPoczatek, const Liczba& spisKoniec);

class PodatkowaKsiegaPrzychodowIRozchodowSumyObliczenia : public Obiekt {
 public:
  // The seven tables in their order; an empty array when refused.
  Wartosc przygotuj(const Wartosc& xMiesiac, const Wartosc& nNumerEwidencji);

  Wartosc aSumaMiesiaca, aSumaPoszczegolnychMiesiecy, aSumaNarastajaco, aKosztyReprezentacjiIReklamy, aDochodBiezaco,
      aDochodNarastajaco, aDochodRoczny;
  Liczba nWartoscSpisuZNaturyNaPoczatekRokuPodatkowego, nWartoscSpisuZNaturyNaKoniecRokuPodatkowego, nRazemKosztyUzyskaniaPrzychodu,
      nDochodOsiagniety;
};

class PodatkowaKsiegaPrzychodowIRozchodowSumaKompaktowaMiesiaca : public Obiekt {
 public:
  PodatkowaKsiegaPrzychodowIRozchodowSumaKompaktowaMiesiaca(int miesiac, int rodzaj);
  // Adds the month's sums of the entries (SumyWierszyKsiegi).
  void sumuj(const SumyKolumnKsiegi& s);
  void oblicz();
  void obliczNarastajaco(const PodatkowaKsiegaPrzychodowIRozchodowSumaKompaktowaMiesiaca* poprzedni);
  // The caption of a book column for this kind ("" for none) and whether it is shown.
  std::string kolumna(int k) const;
  bool pokazKolumne(int k) const;

  int nMiesiac, nRodzajPKPiR;
  Liczba nPrzychod, nPrzychodNarastajaco, nKoszty, nKosztyNarastajaco, nDochod, nDochodNarastajaco;
  std::optional<Liczba> nInwentaryzacja;
  // Indexed by book column (entry k at position k - 1); 1 to 6 stay 0.
  std::vector<Liczba> aKolumny, aKolumnyNarastajaco;
};

class PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktoweObliczenia : public Obiekt {
 public:
  using Miesiac = PodatkowaKsiegaPrzychodowIRozchodowSumaKompaktowaMiesiaca;
  // One record per month from January to the last month; empty when refused.
  std::vector<std::shared_ptr<Miesiac>> przygotuj(const Wartosc& xMiesiac, const Wartosc& nNumerEwidencji);

  std::optional<Liczba> nInwentaryzacjaPoczatkowa;
  std::optional<int> nInwentaryzacjaPoczatkowaMiesiac;
};

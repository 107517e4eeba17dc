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
#include <optional>
#include <string>
#include <vector>

#include "platform/Runtime.h"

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
  // Adds the current row of the selected book table when it is booked in this month of RokKsiegowy.
  void sumuj();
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

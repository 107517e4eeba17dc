#pragma once
// The lump-sum tax of one person's year, period by period (a month, or a
// quarter the company settles quarterly), from figures already gathered:
// the revenue per rate, the contributions, the relief, the loss and the
// bad-debt amounts of each period. It reads no table, no host setting and
// shows nothing; the sums window and the command line gather its input and
// show its result.
#include <string>
#include <vector>

#include "platform/runtime/Liczba.h"

struct ParaPrzychodu {
  Liczba firma, najem;  // business revenue, private-rental revenue
};

struct OdliczenieRyczaltu {
  std::string opis;
  Liczba kwota;
  int kod = 0;  // 152, 153, 154 for the reliefs; 0 otherwise
};

// One period as gathered.
struct OkresDanychRyczaltu {
  std::vector<ParaPrzychodu> przychody;  // per rate, as booked in the period
  Liczba spoleczne, zdrowotne;           // the person's own contributions paid in the period
  Liczba spoleczneWspolpracujacej, zdrowotneWspolpracujacej;  // those of the persons cooperating with them
  Liczba zwiekszenia, zmniejszenia;      // the bad-debt relief's increases and decreases of revenue
};

struct DaneRyczaltu {
  int rok = 0;
  std::vector<Liczba> stawki;               // the rates, in per cent
  std::vector<OkresDanychRyczaltu> okresy;  // the periods of the year, in order
  // The period being settled (1-based): later periods hold nothing yet and
  // their contributions are not counted.
  int okres = 0;
  bool zusMiesiecznie = false;  // up to 2021: each period deducts only its own social insurance
  bool ulgaSeniorzy = false, ulgaRodziny = false, ulgaPowrot = false;
  Liczba strata;                // the loss of earlier years
  bool najemPrywatny = false;   // a register of private rental: no deductions at all
  bool bezPrzenoszenia = false;  // negative revenue is not carried to the next period
  bool bezWspolnikow = false;    // nobody with a share is on the partners' card file
};

// One row of the result: a period, or the total of the periods up to the
// one settled.
struct OkresRyczaltu {
  // Revenue.
  std::vector<ParaPrzychodu> pary;  // per rate; the total row adds only what is above 0
  std::vector<Liczba> przychod;     // per rate: the period's own revenue
  Liczba przychodRazem;             // of all rates
  Liczba spoleczne, zdrowotne;      // contributions to deduct (the person's and the cooperating persons')
  Liczba zleDlugiZwiekszenia, zleDlugiZmniejszenia;  // as booked in the period
  // Tax.
  std::vector<Liczba> podstawa, ryczalt;  // per rate: the base in whole złoty, the tax to the grosz
  Liczba podstawaRazem, ryczaltRazem;
  Liczba doZaplaty;            // in whole złoty, after the health insurance deducted from the tax
  Liczba odliczenia;           // deducted from revenue: the health and the social insurance with the loss
  Liczba zdrowotneOdRyczaltu;  // the health insurance deducted from the tax (years up to 2021)
  Liczba przychodPrzedOdliczeniami;  // the revenue the bases come from
  Liczba zwolniony;            // revenue exempt by a relief
  Liczba zwiekszenia, zmniejszenia;  // the bad-debt increases and decreases taken
};

struct WynikRyczaltu {
  std::vector<OkresRyczaltu> okresy;  // one per period, then the total row
  std::vector<OdliczenieRyczaltu> odliczenia;  // sorted by label
};

WynikRyczaltu obliczRyczalt(const DaneRyczaltu& d);

// Partners each owe the tax on their own share: the business's figures are
// theirs added up, row by row and deduction by deduction.
void dodajWynik(WynikRyczaltu& razem, const WynikRyczaltu& w);

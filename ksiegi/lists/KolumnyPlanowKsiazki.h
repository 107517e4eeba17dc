#pragma once
// The columns of the lists over the book's work table "PKPiR": the book of
// each kind, the circle statement and the rental register. The list windows
// and the command-line host both take them from here, so a row reads the
// same in a window and on the console.
#include <functional>
#include <string>
#include <vector>

#include "platform/Runtime.h"

struct KolumnaPlanuKsiazki {
  std::string naglowek;  // heading lines joined by '\r'
  int szerokosc;         // in characters
  std::string format;    // "N" number, "D" date, "C" text, "Z" złoty amount
  bool sumowana;         // its total shows in the footer
  // The value of the row the list's record holds (not at its end).
  std::function<Wartosc(ZrodloPol&)> wartosc;
  // The book's column (7 to 17) whose sum the footer shows: the book's sums
  // of the rows (SumyTabeliKsiegi), not the cells added up; 0 for none.
  int kolumnaKsiegi = 0;
};

// The book of a kind (1 to 4): kind 1 alone has representation and
// advertising, 3 and on research and development, 4 and on the e-invoice
// number and the partner's tax identifier.
std::vector<KolumnaPlanuKsiazki> KolumnyPlanuKsiazki(int rodzaj);
// The revenue and cost statement of a rural housewives' circle.
std::vector<KolumnaPlanuKsiazki> KolumnyPlanuKgw();
// The rental register; the register number's column when registers are kept.
std::vector<KolumnaPlanuKsiazki> KolumnyPlanuNajmu(bool ewidencjeAktywne);


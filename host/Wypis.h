#pragma once
// How the command-line host writes amounts, numbers and dates: as a person
// reads them ("10 000,00", "4,2500", "05.03.2026"), or, with the general
// option --maszynowo, as a script reads them back ("10000.00", "4.2500",
// "2026-03-05"). Every command's output goes through these.
#include <ostream>
#include <string>
#include <vector>

#include "platform/Runtime.h"

class Plan;

namespace Wypis {
void ustawMaszynowo(bool m);
bool maszynowo();
// To the grosz; a value that is no number (no amount) as nothing.
std::string kwota(const Liczba& x);
std::string kwota(const Wartosc& v);
// To `miejsca` places; below zero, with the places the number has.
std::string liczba(const Liczba& x, int miejsca = -1);
// An exchange rate as the tables give it: four places, more where a rate has them.
std::string kurs(const Liczba& x);
// A share in per cent to two places, with its sign: "87,00%" (--maszynowo "87.00%").
std::string procent(const Liczba& x);
// An empty date as nothing.
std::string data(const Data& d);
// A cell of a list: a text without its blanks, a date, a number with the
// places it has ("1 230,00", "5").
std::string wartosc(const Wartosc& v);
// A list window as text: its title, then each row's visible cells between " | ".
std::string lista(Plan& p);

// A cell of a fixed width: padded, or cut with "…" as its last character, so
// that a cut value is never read as whole.
std::string kolumna(const std::string& t, size_t szer, bool doPrawej = false);

// Rows printed in columns: each column as wide as its longest value with a
// blank beside it (never narrower than the width given), so that a long
// number never runs into the partner beside it; the last column is not
// padded. Rows are kept until wypisz(), which lays the columns out.
class Tabela {
 public:
  struct Kolumna {
    size_t szer = 0;         // the least width
    bool doPrawej = false;   // amounts: aligned to the right
    std::string przed = {};  // printed before the column ("  ")
  };
  explicit Tabela(std::vector<Kolumna> kolumny) : kolumny_(std::move(kolumny)) {}
  Tabela& wiersz(std::vector<std::string> komorki);
  // A line between the rows, printed as it is (a row's details).
  Tabela& linia(std::string tekst);
  size_t ileWierszy() const { return wiersze_.size(); }
  void wypisz(std::ostream& out) const;

 private:
  std::vector<Kolumna> kolumny_;
  struct Wiersz {
    std::vector<std::string> komorki;
    bool linia = false;  // a line between the rows: its text alone
  };
  std::vector<Wiersz> wiersze_;
};
}  // namespace Wypis

#pragma once
// A field that picks a record of a table: its choice button opens a small
// browser over the table `Plik` with one column per field of `Pola`
// (headings `Opis`, widths `Dlugosc`); the record chosen fills `Rekord`
// with its values, one per column, and the field shows the first of them.
#include <string>
#include <vector>

#include "Pola.h"

class PolePrzegladarki : public PoleWybiorcze {
 public:
  PolePrzegladarki(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  std::string Plik;
  std::vector<std::string> Pola, Opis;
  std::vector<int> Dlugosc;
  std::vector<Wartosc> Rekord;

 private:
  Wartosc wybierzRekord();
};

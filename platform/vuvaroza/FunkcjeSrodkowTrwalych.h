#pragma once
// The year services of the fixed-asset register and the number of an asset
// document.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Runtime.h"

class FunkcjeSrodkowTrwalych {
 public:
  // Asset cards exist in a year after the accounting year.
  static bool istniejaSrodkiTrwaleWNastepnychLatach();
  // Asset cards exist in a year before it; with `tylkoWUzyciu` only cards not
  // liquidated count (those the opening balance should have carried over).
  static bool istniejaSrodkiTrwaleWPoprzednichLatach(bool tylkoWUzyciu = true);
  // The seek value of a document number in its group: {year, symbol, month,
  // running number}; without a number the group's {year, symbol, month}.
  static Wartosc kluczDokumentu(int rok, std::string_view symbol, int miesiac, const Wartosc& numer);
  // The same key of the current document record (ROK, DOKUMENT and the parts of NUMER_DOK).
  static Wartosc kluczRekorduDokumentu();
};

// An asset document number, made of parts after the number format of a year.
// The format is the text of tokens and separators that the document-number
// field lays out: "NNNNN" to "NN" (running number), "MM" (month) only with a
// year ("MM/RRRR", "RRRR-MM", "MM/RR" and the like, "YYYY" for "RRRR"),
// "RRRR" or "RR" (year) and "CCCCCCCCC" (a free third member), in any case;
// every other character stands for itself. `zrob` and the readers are
// inverse: a number `zrob` made reads back into the same four parts.
class NumerDokumentuSrodkaTrwalego {
 public:
  // The year's format: the row of WSQX for the year (or the latest before it)
  // that sets one, else "NNNN/RRRR".
  static std::string format(int rok);
  static std::string zrob(int rok, int miesiac, int numer, std::string_view trzeciCzlon);
  static std::string zrob(std::string_view format, int rok, int miesiac, int numer, std::string_view trzeciCzlon);
  // The parts of a number under the accounting year's format. A number with no
  // year part reads as the accounting year; a missing part otherwise reads 0 or "".
  static int rok(std::string_view numer);
  static int miesiac(std::string_view numer);
  static int numer(std::string_view numer);
  static std::string trzeciCzlon(std::string_view numer);
  // 1 when the year's format numbers documents by month, else 0.
  static int preferowanaNumeracja(int rok);

  struct Czesci {
    int rok = 0, miesiac = 0, numer = 0;
    std::string trzeci;
  };
  static Czesci czytaj(std::string_view format, std::string_view numer);

  // The format's members in the order they stand: the parts a number is made
  // of (with their digits: 2 to 5 for the running number, 2 or 4 for the
  // year, 2 for the month, 9 for the third member) and the fixed text between
  // them, as the document-number field lays them out.
  struct Czlon {
    enum Rodzaj { Numer, Miesiac, Rok, Trzeci, Stala } rodzaj;
    int cyfry = 0;
    std::string tekst;  // Stala: the characters as written
  };
  static std::vector<Czlon> czlony(std::string_view format);
};

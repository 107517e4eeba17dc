#pragma once
// A document's payments in ZAPLATK: removing them and entering them again
// when the document is saved, and the value the document is settled for.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Runtime.h"

struct DokumentRozliczenia {
  std::string uid, nazwaSkr, numerDok;
  Data dataDok;
};

struct Zaplata {
  Data data;
  Liczba kwota;
  std::string waluta;
};

class FunkcjeRozliczenia {
 public:
  // The document that is the current record of the selected work area.
  static DokumentRozliczenia biezacy();
  // Removes the document's payments of the year; gives how many.
  static long long UsunZaplateDoDokumentu(int rok);
  static long long usunZaplaty(const DokumentRozliczenia& d, int rok);
  // Enters the current document's paid amount (WARTOSC_Z) as one payment on
  // its due date (its date when it has none); nothing for a document that
  // is not settled or paid nothing.
  static bool WprowadzZaplateDoDokumentu(int rok);
  // Adds one payment of a document on its day (`rodzaj` as ROZL_TYP).
  // False, with the user told, when the record cannot be written.
  static bool dopiszZaplate(const DokumentRozliczenia& d, int rok, const Data& data, const Liczba& kwota, const std::string& waluta,
                            int rodzaj);
  static std::vector<Zaplata> zaplaty(const DokumentRozliczenia& d, int rok);
  // What the current document is settled for: its total, but the net for a
  // purchase whose VAT the buyer settles (reverse charge, imported services,
  // intra-Community acquisitions) unless the company settles VAT with the
  // amount (up to its day); in the document's currency with `wWalucie`.
  static Liczba wartoscRozrachunku(bool wWalucie = false);
  static Liczba wartoscRozrachunkuWWalucie();
  // The same of the document the caller means, whichever area is selected.
  static Liczba wartoscRozrachunkuDokumentu(ZrodloPol& dokument, bool wWalucie = false);
  // What the current document has been paid, in its currency: złoty payments
  // of a foreign-currency document at the document's rate; a payment in a
  // third currency is refused rather than added. With `przed`: only the
  // payments dated before that day.
  static Liczba zaplaconoWWalucie(int rok = 0, const Data& przed = Data());
  // What the current document still has to be paid, in its currency: its
  // settlement value less its payments of the year (its own year when 0);
  // with `przed`, what was still unpaid on that day.
  static Liczba doZaplaty(int rok = 0, const Data& przed = Data());
  // The currency of a document of a year by its partner, number and date,
  // posted or entered: its code, or "" for złoty or a document not found.
  static std::string walutaDokumentu(int rok, std::string_view nazwaSkr, std::string_view numerDok, const Data& dataDok);
};

#pragma once
// The print data of a fixed-asset document (BO, OT, MT, LT, PK, PT), as its
// window and the documents' list hand it to the printout: one array of
// `Ile` entries, each at its named place.
#include <cstddef>

#include "platform/Runtime.h"

struct DaneDokumentuSrodka {
  // Numbered from 1, as the window's slots of the same number start them.
  enum Pozycja : size_t {
    Symbol = 1,
    Numer = 2,
    DataDokumentu = 3,
    NumerNabycia = 4,
    DataNabycia = 5,
    DataPrzyjecia = 6,
    NumerInwentarzowy = 7,
    Kst = 8,
    Nazwa = 9,
    WartoscPoczatkowa = 10,
    Umorzenie = 11,
    Metoda = 12,
    Stawka = 13,
    Wspolczynnik = 14,
    WartoscInwentarzowa = 15,
    DataLikwidacji = 19,
    NumerLikwidacji = 20,
    WartoscModernizacji = 21,
    KorektaWartosci = 22,
    KorektaUmorzenia = 23,
    KorektaAmortyzacji = 24,
    Charakterystyka = 25,
    Dostawca = 26,
    Miejsce = 27,
    DataZmiany = 32,
    Podstawa = 33,
    NoweMiejsce = 34,
    Odpis50TysEuro = 35,
    Odpis50TysEuroWartosc = 36,
    Uwagi = 37,
    SposobNabycia = 38,
    Odpis100TysZl = 39,
    Odpis100TysZlWartosc = 40,
    TypWefo = 41,
    NumerWefo = 42,
    Ile = 42,
  };
  static Wartosc& w(Tablica& a, Pozycja p) { return a[p - 1]; }
  static const Wartosc& w(const Tablica& a, Pozycja p) { return a[p - 1]; }
};

#pragma once
// The depreciation engine of the fixed-asset register: month keys and their
// labels, the state of the year's depreciation runs, an asset's values as
// its documents make them, the write-off of a month (for the run, which
// writes it into the card, and as a forecast), the end of depreciation and
// the paths of the asset tables and their restore points. The write-offs
// themselves come from HarmonogramAmortyzacji, the statutory figures from
// PrzepisyAmortyzacji.
//
// What the engine keeps in the card (SRODKI) as the run goes:
// - UMORZENIE: the write-down so far, every booked write-off and every
//   settled correction of the write-down added;
// - WART_INWEN: the initial value in full less UMORZENIE, never below 0;
// - DATA_OAM: the last day of the month of the last write-off, empty while
//   none was made (so a card with it set has write-offs and is not deleted);
// - MIES_NAMOR stays the first month of depreciation of the card's year;
// - MIES_OA of a straight-line card: the monthly write-off on the initial
//   value with the improvements that count in the month, once they do.
// The run also settles (ROZLICZ) the asset's modernisations and value
// corrections dated up to the end of its month: from then on they are part of
// the values the statement shows, and are not deleted from the document list.
//
// None of the calls moves the caller's work area or record.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Runtime.h"

struct WynikPrzeliczenia {
  Liczba odpis;      // the month's write-off
  Liczba umorzenie;  // the write-down after it
  int metoda = 0;    // the method in force
  Wartosc stan;      // handed back with the next forecast of the same asset
};

class FunkcjeAmortyzacji {
 public:
  // ---- months
  // "YYYYMM" of a month 1 to 13 of a year (13: January of the next year);
  // "" for a month below 1.
  static std::string NumerycznyMiesiacAmortyzacji(int miesiac, int rok);
  static std::string NumerycznyMiesiacAmortyzacji(const Data& d);
  // "Marzec 2025"; "" for a text that is no month key.
  static std::string SlownyMiesiacAmortyzacji(std::string_view klucz);
  // The last month (1 to 12) of the accounting year whose run was made; 0 for none.
  static int OstatniMiesiacAmortyzacji();
  // Write-offs were computed for the asset in the accounting year or before.
  static bool BylaAmortyzacjaDlaSrodka(std::string_view nrInwen);
  static bool CzyFirmaZawieszona(int rok, int miesiac);

  // ---- values
  // The initial value with every modernisation and value correction of the
  // asset up to the accounting year.
  static Liczba wartoscPoczatkowaPelna(std::string_view nrInwen, const Liczba& wartoscPoczatkowa);
  static Liczba wartoscPoczatkowa(std::string_view nrInwen, const Liczba& wartoscPoczatkowa);
  // The same with only the documents the runs have settled.
  static Liczba wartoscPoczatkowaRozliczona(std::string_view nrInwen, const Liczba& wartoscPoczatkowa);
  // The full initial value less the card's write-down and the corrections of
  // the write-down not yet settled; what is still to be written off; not below 0.
  static Liczba wartoscInwentarzowa(std::string_view nrInwen, const Liczba& wartoscPoczatkowa, const Liczba& umorzenie);
  // The value after the write-off of a month already computed; nullopt when the
  // asset has no card in that year or the month is not computed yet.
  static std::optional<Liczba> WartoscInwentarzowaSrodkaTrwalego(std::string_view nrInwen, std::string_view klucz);

  // ---- the current record (a card of SRODKI, its copy in SRODKIT)
  // The write-off of a month. With `naliczenie` (the run, the card locked) it
  // is written into the card as above. Otherwise a forecast: with
  // `pozostalo`, the month's write-off, at most that value (the plan, the
  // annual table and the history ask month by month); without it, every
  // write-off still to come up to the month, from the month after the last
  // one computed, so nothing for a computed month (what a liquidation in the
  // month adds to the write-down). `stan` is what the last forecast gave back.
  static WynikPrzeliczenia przelicz(int rok, int miesiac, bool naliczenie, std::optional<Liczba> pozostalo = {}, const Wartosc& stan = {});
  // What a liquidation on the day adds to the write-down: the write-offs
  // still to come up to its month, from the month after the last one
  // computed, with the schedule ending in that month as the run will end it
  // once the card is liquidated (its last write-off balancing the year's).
  static Liczba odpisLikwidacji(const Data& likwidacja);
  // The month of the last write-off as its label; "" when there is none.
  static std::string dataZakonczeniaAmortyzacji();
  // The divisor of the annual amount: the months of the season or twelve.
  static int liczbaMiesiecy();

  // The part of a month's write-off of the current card that is a tax cost: a
  // passenger car's in the proportion of its limit to its full initial value
  // (art. 23 ust. 1 pkt 4), then the card's share (KUP, KUP_PROC) when only
  // part of the asset serves the business (art. 22f ust. 4).
  static Liczba odpisWKoszty(int rok, int miesiac, const Liczba& odpis);
  // The part of the current card's write-down `umorzenie`, reached by the
  // month of `doDnia`, that was a tax cost: each month's write-off the runs
  // booked as odpisWKoszty counts it, and the rest (the write-down the card
  // was taken over with, a write-off not yet run) as one write-off of that month.
  static Liczba odpisyWKosztach(const Data& doDnia, const Liczba& umorzenie);

  static std::string czestotliwoscOdpisu(std::string_view kod);

  // The path without extension of a year's table, or of its copy in the
  // restore point of a month ("SRODKI", "DOKUMENT" or "AMORTYZ" only).
  static std::filesystem::path tabela(int rok, std::optional<int> miesiac, std::string_view nazwa);

  // ---- the one-off write-off of 50 000 euro (art. 22k ust. 7)
  // The year's limit in złoty: the row of WSQX for the year, else the statutory one.
  static std::optional<Liczba> limitJednorazowy(int rok);
  // The limit less the one-off write-offs (WART_50) of the cards put into use in the year.
  static std::optional<Liczba> pozostalyLimitJednorazowy(int rok);
};

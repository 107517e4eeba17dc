#pragma once
// The input VAT of a purchase that is not deducted, on one register row: the
// part a deduction percent leaves (a vehicle used also privately, a building
// of mixed use), the part the company's coefficient for purchases serving
// taxed and exempt supplies leaves, a cap on what is deducted at all, and the
// spread of what is not deducted over the book's cost columns (it is a cost:
// art. 23 ust. 1 pkt 43 lit. b ustawy o PIT). It reads no table and no
// setting; the register builders read the row and write the result back.
#include <array>
#include <optional>

#include "platform/runtime/Liczba.h"

// One rate slot: its net and its VAT.
struct KwotyStawkiVat {
  Liczba netto, vat;
};

// The slots worked, in this order: 22 (23 %), 12 (8 %), 07 (5 %), 03, and
// the special ones 81 to 84. A cap used up by one slot is felt by the next.
inline constexpr size_t kStawkiOdliczenia = 8;
// The book columns 7 to 17 the undeducted VAT may go to.
inline constexpr int kPierwszaKolumnaOdliczenia = 7;
inline constexpr size_t kKolumnyOdliczenia = 11;

struct WierszOdliczeniaVat {
  std::array<KwotyStawkiVat, kStawkiOdliczenia> stawki{};
  Liczba procentBezOdliczenia;  // BEZODL_P: the percent of VAT not deducted
  Liczba limitOdliczenia;       // MAXODL: the most VAT deducted (0: no cap)
  // The sums the rule adds to, as the row holds them; absent where the row
  // has no such field (then nothing is added there).
  std::optional<Liczba> bezOdliczenia;     // BEZODL: net and VAT not deducted
  std::optional<Liczba> vatBezOdliczenia;  // VAT_BEZODL
  std::optional<Liczba> vatNieodliczony;   // VAT_NIEODL: left by the coefficient
  // The book columns 7 to 17; absent where the row has no such column.
  std::array<std::optional<Liczba>, kKolumnyOdliczenia> kolumny{};
  int kolumnaWlasna = 0;  // KSIEGA: the document's own column
  int rokVat = 0, miesiacVat = 0;
  // The coefficients of deductible VAT in percent (100: in full): W the
  // company's share of taxed supplies for this purchase (art. 90 ust. 2-3),
  // A its second coefficient (100 with W below 100: what W leaves is posted
  // by hand, not to the columns).
  Liczba wsp = Liczba(100), wspA = Liczba(100);
};

struct UstawieniaOdliczeniaVat {
  // From 2017 a company may round the deducted part first (from this VAT
  // month on) and leave the rest undeducted (BO_NAJVAT, BO_NAJVATM).
  bool najpierwOdliczony = false;
  int najpierwOdMiesiaca = 0;
  // The net is reduced by the same percent as the VAT (NETTO_PROC).
  bool nettoTez = false;
};

struct WynikOdliczeniaVat {
  std::array<KwotyStawkiVat, kStawkiOdliczenia> stawki{};
  std::optional<Liczba> bezOdliczenia, vatBezOdliczenia, vatNieodliczony;
  std::array<std::optional<Liczba>, kKolumnyOdliczenia> kolumny{};
};

struct PodzialVat {
  Liczba odliczony, nieodliczony;
};

// Splits a VAT amount by the percent not deducted: the part not deducted is
// rounded and the rest deducted, or, where the company chose it, the other
// way round.
PodzialVat podzielVat(const Liczba& vat, const Liczba& procentBez, int rokVat, int miesiacVat, const UstawieniaOdliczeniaVat& u);

// Adds an amount to the book columns in proportion to the cost and revenue
// columns (7, 8, 10, 11, 13, 14); the rounding rest, or the whole amount when
// those columns cancel out, goes to the document's own column. A row without
// column 7 keeps no book columns and takes nothing.
void rozlozNaKolumny(std::array<std::optional<Liczba>, kKolumnyOdliczenia>& kolumny, const Liczba& kwota, int kolumnaWlasna);

// The row after its VAT not deducted is taken out of the rate slots.
WynikOdliczeniaVat obliczOdliczenieVat(const WierszOdliczeniaVat& w, const UstawieniaOdliczeniaVat& u);

// ---- which coefficient a purchase takes

// What a purchase serves, by its register kind.
enum class NabycieVat {
  Opodatkowane,  // taxed supplies only: deducted in full (art. 86 ust. 1)
  Zwolnione,     // exempt supplies only: nothing deducted (art. 86 ust. 1, art. 90 ust. 1)
  Mieszane,      // both, not to be told apart: the share of taxed supplies (art. 90 ust. 2-3)
  Inne,          // not a purchase (sales and the like)
};
NabycieVat nabycieWedlugRejestru(int rejestr);

// The shares a year's company row holds: the share kept by the company that
// posts what it leaves by hand (WSP_SPVAT, the other then 100), the share
// posted with the register (WSP_SPVATA, the first then 100), and whether the
// share was never saved (both empty and no answer about exempt sales, as a
// new company's row is).
struct UdzialyRokuVat {
  Liczba wspSpVat, wspSpVatA;
  bool nieustalone = false;
};

// The company's share of taxed supplies in a year (100 without the year's row
// and for a share never saved, as its window shows it).
Liczba udzialFirmyWRoku(const std::optional<UdzialyRokuVat>& rok);

// The coefficient W of deductible VAT in percent (100: in full) for a
// purchase: `ustalony` the caller's share in place of the company's, `rokVat`
// the company row of the VAT year (read only for a mixed purchase without one).
Liczba wspolczynnikOdliczenia(NabycieVat n, const std::optional<Liczba>& ustalony, const std::optional<UdzialyRokuVat>& rokVat);
// The second coefficient A (100 with W below 100: what W leaves is posted by
// hand): `najblizszyRok` the company row of the VAT year or, without it, of the
// nearest year within ten (read only for a mixed or exempt purchase without
// `ustalony`).
Liczba drugiWspolczynnikOdliczenia(NabycieVat n, const std::optional<Liczba>& ustalony,
                                   const std::optional<UdzialyRokuVat>& najblizszyRok);

// Whether what W leaves is posted by hand (an internal document of the VAT
// registers) rather than spread over the book's columns: W below 100 and A
// full, as the company posting by hand keeps them.
inline bool nieodliczonyKsiegowanyRecznie(const Liczba& wsp, const Liczba& wspA) { return wsp != Liczba(100) && wspA == Liczba(100); }

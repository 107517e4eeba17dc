#pragma once
// The book's logical columns: the number an entry stores in KSIEGA, the
// n of its amount field K_n and the column the sums count in, the same for
// every kind of book (rozporządzenie w sprawie prowadzenia podatkowej księgi
// przychodów i rozchodów; a kind's printed numbers may differ). 9 and 15 are
// totals; 12, representation and advertising, is only summed from old books.
namespace KolumnaKsiazki {
inline constexpr int Sprzedaz = 7;
inline constexpr int PozostalePrzychody = 8;
inline constexpr int RazemPrzychod = 9;
inline constexpr int Zakup = 10;
inline constexpr int KosztyUboczne = 11;
inline constexpr int Reprezentacja = 12;
inline constexpr int Wynagrodzenia = 13;
inline constexpr int PozostaleWydatki = 14;
inline constexpr int RazemWydatki = 15;
inline constexpr int Inne = 16;
inline constexpr int BadawczoRozwojowe = 17;

constexpr bool przychod(int k) { return k == Sprzedaz || k == PozostalePrzychody; }
// A cost column whose amount a document may split over the other cost columns.
constexpr bool kosztZRozbiciem(int k) { return k >= Zakup && k <= Inne; }

// The forms of the book (the company's R_PKPIR; 0 is the form in force for
// the year):
//   1 with representation and advertising costs, limited until 2006
//     (ustawa o PIT, art. 23 ust. 1 pkt 23 before 1 January 2007);
//   2 without them, from 2007;
//   3 with research and development costs (art. 26e), from 2016: the
//     regulation of 31 March 2016, then that of 23 December 2019 (Dz.U.
//     2019 poz. 2544), 17 columns;
//   4 with the e-invoice number and the partner's tax identifier: the
//     regulation of 6 September 2025 (Dz.U. 2025 poz. 1299), from 2026, 19
//     columns.
constexpr int wzorRoku(int rok) { return rok >= 2026 ? 4 : rok >= 2016 ? 3 : rok >= 2007 ? 2 : 1; }

// The number a form gives a logical column (what a user reads and types);
// 0 when the form has no such column.
constexpr int numerWzoru(int k, int wzor) {
  if (k < Sprzedaz || k > BadawczoRozwojowe) return 0;
  if (wzor == 1) return k == BadawczoRozwojowe ? 0 : k;
  if (k == Reprezentacja || (k == BadawczoRozwojowe && wzor < 3)) return 0;
  const int bezReprezentacji = k > Reprezentacja ? k - 1 : k;
  // The form of 2026 puts two columns before the amounts.
  return wzor >= 4 ? bezReprezentacji + 2 : bezReprezentacji;
}
// The logical column of a form's number; 0 for none.
constexpr int zNumeruWzoru(int numer, int wzor) {
  for (int k = Sprzedaz; k <= BadawczoRozwojowe; ++k)
    if (numerWzoru(k, wzor) == numer && numer != 0) return k;
  return 0;
}
// A column of the form a document is booked in: not a total, not the
// representation costs of the oldest form, which no split reads, and not
// the form's free column (Inne), which counts in neither revenue nor costs.
// The account's and the entry's column fields offer these and no other, and
// every door that takes a column by its number refuses the rest.
constexpr bool ksiegowana(int k, int wzor) {
  if (numerWzoru(k, wzor) == 0) return false;
  return k != RazemPrzychod && k != RazemWydatki && k != Reprezentacja && k != Inne;
}
}  // namespace KolumnaKsiazki

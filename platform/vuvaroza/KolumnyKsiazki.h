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
}  // namespace KolumnaKsiazki

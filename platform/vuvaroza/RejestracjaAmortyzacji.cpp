// The depreciation engine and the fixed-asset services by name, as the
// fixed-asset library calls them: FunkcjeAmortyzacji():przelicz(...),
// FunkcjeSrodkowTrwalych():kluczDokumentu(...), NumerDokumentuSrodkaTrwalego():zrob(...).
#include "FunkcjeAmortyzacji.h"
#include "FunkcjeSrodkowTrwalych.h"
#include "platform/Host.h"

namespace {

const char* kModul = "Vuvaroza";

struct KlasaFunkcjeAmortyzacji : Obiekt {};
struct KlasaFunkcjeSrodkowTrwalych : Obiekt {};
struct KlasaNumerDokumentuSrodkaTrwalego : Obiekt {};

std::string tekst(Argumenty a, size_t i) { return arg(a, i).tekstLub(""); }
Liczba kwota(Argumenty a, size_t i) { return arg(a, i).liczbaLub(Liczba(0)); }
int liczba(Argumenty a, size_t i, int dom = 0) { return arg(a, i).calkowitaLub(dom); }
Wartosc kwotaLubNil(const std::optional<Liczba>& l) { return l ? Wartosc(*l) : Wartosc(); }

RejestracjaKlasy<KlasaFunkcjeAmortyzacji> gAmortyzacja("FunkcjeAmortyzacji", "", kModul, [](DefinicjaKlasy<KlasaFunkcjeAmortyzacji>& d) {
  using F = FunkcjeAmortyzacji;
  // (a date) | (month, year) | (a month of the accounting year)
  d.metodaKlasy("NumerycznyMiesiacAmortyzacji",
                [](Klasa&, Argumenty a) {
                  if (arg(a, 0).jestData()) return Wartosc(F::NumerycznyMiesiacAmortyzacji(arg(a, 0).data()));
                  return Wartosc(F::NumerycznyMiesiacAmortyzacji(liczba(a, 0), liczba(a, 1, RokKsiegowy())));
                })
      .metodaKlasy("SlownyMiesiacAmortyzacji", [](Klasa&, Argumenty a) { return Wartosc(F::SlownyMiesiacAmortyzacji(tekst(a, 0))); })
      .metodaKlasy("OstatniMiesiacAmortyzacji", [](Klasa&, Argumenty) { return Wartosc(F::OstatniMiesiacAmortyzacji()); })
      .metodaKlasy("BylaAmortyzacjaDlaSrodka", [](Klasa&, Argumenty a) { return Wartosc(F::BylaAmortyzacjaDlaSrodka(tekst(a, 0))); })
      .metodaKlasy("CzyFirmaZawieszona", [](Klasa&, Argumenty a) { return Wartosc(F::CzyFirmaZawieszona(liczba(a, 0), liczba(a, 1))); })
      .metodaKlasy("WartoscInwentarzowaSrodkaTrwalego",
                   [](Klasa&, Argumenty a) { return kwotaLubNil(F::WartoscInwentarzowaSrodkaTrwalego(tekst(a, 0), tekst(a, 1))); })
      // (NR_INWEN, WART_POCZ[, DATA_ZAK])
      .metodaKlasy("wartoscPoczatkowaPelna", [](Klasa&, Argumenty a) { return Wartosc(F::wartoscPoczatkowaPelna(tekst(a, 0), kwota(a, 1))); })
      .metodaKlasy("wartoscPoczatkowa", [](Klasa&, Argumenty a) { return Wartosc(F::wartoscPoczatkowa(tekst(a, 0), kwota(a, 1))); })
      .metodaKlasy("wartoscPoczatkowaRozliczona",
                   [](Klasa&, Argumenty a) { return Wartosc(F::wartoscPoczatkowaRozliczona(tekst(a, 0), kwota(a, 1))); })
      // (NR_INWEN, WART_POCZ, UMORZENIE[, DATA_ZAK])
      .metodaKlasy("wartoscInwentarzowa",
                   [](Klasa&, Argumenty a) { return Wartosc(F::wartoscInwentarzowa(tekst(a, 0), kwota(a, 1), kwota(a, 2))); })
      // (year, month, run[, value still to write off[, state]]) -> {write-off, write-down, method, state}
      .metodaKlasy("przelicz",
                   [](Klasa&, Argumenty a) {
                     std::optional<Liczba> pozostalo;
                     if (arg(a, 3).jestLiczba()) pozostalo = arg(a, 3).liczba();
                     auto w = F::przelicz(liczba(a, 0), liczba(a, 1), arg(a, 2).logicznaLub(false), pozostalo, arg(a, 4));
                     return Wartosc::tablica({Wartosc(w.odpis), Wartosc(w.umorzenie), Wartosc(w.metoda), w.stan});
                   })
      .metodaKlasy("dataZakonczeniaAmortyzacji", [](Klasa&, Argumenty) { return Wartosc(F::dataZakonczeniaAmortyzacji()); })
      .metodaKlasy("liczbaMiesiecy", [](Klasa&, Argumenty) { return Wartosc(F::liczbaMiesiecy()); })
      // (year, month, write-off)
      .metodaKlasy("odpisWKoszty", [](Klasa&, Argumenty a) { return Wartosc(F::odpisWKoszty(liczba(a, 0), liczba(a, 1), kwota(a, 2))); })
      .metodaKlasy("czestotliwoscOdpisu", [](Klasa&, Argumenty a) { return Wartosc(F::czestotliwoscOdpisu(tekst(a, 0))); })
      // (year, month or NIL, table name) -> the path without extension
      .metodaKlasy("tabela",
                   [](Klasa&, Argumenty a) {
                     std::optional<int> m;
                     if (arg(a, 1).jestLiczba()) m = liczba(a, 1);
                     return Wartosc(F::tabela(liczba(a, 0), m, tekst(a, 2)).string());
                   })
      .metodaKlasy("limitJednorazowy", [](Klasa&, Argumenty a) { return kwotaLubNil(F::limitJednorazowy(liczba(a, 0, RokKsiegowy()))); })
      .metodaKlasy("pozostalyLimitJednorazowy",
                   [](Klasa&, Argumenty a) { return kwotaLubNil(F::pozostalyLimitJednorazowy(liczba(a, 0, RokKsiegowy()))); });
});

RejestracjaKlasy<KlasaFunkcjeSrodkowTrwalych> gSrodki("FunkcjeSrodkowTrwalych", "", kModul, [](DefinicjaKlasy<KlasaFunkcjeSrodkowTrwalych>& d) {
  using F = FunkcjeSrodkowTrwalych;
  d.metodaKlasy("istniejaSrodkiTrwaleWNastepnychLatach", [](Klasa&, Argumenty) { return Wartosc(F::istniejaSrodkiTrwaleWNastepnychLatach()); })
      .metodaKlasy("istniejaSrodkiTrwaleWPoprzednichLatach",
                   [](Klasa&, Argumenty a) { return Wartosc(F::istniejaSrodkiTrwaleWPoprzednichLatach(arg(a, 0).logicznaLub(true))); })
      .metodaKlasy("kluczDokumentu",
                   [](Klasa&, Argumenty a) { return F::kluczDokumentu(liczba(a, 0), tekst(a, 1), liczba(a, 2), arg(a, 3)); })
      .metodaKlasy("kluczRekorduDokumentu", [](Klasa&, Argumenty) { return F::kluczRekorduDokumentu(); });
});

RejestracjaKlasy<KlasaNumerDokumentuSrodkaTrwalego> gNumer(
    "NumerDokumentuSrodkaTrwalego", "", kModul, [](DefinicjaKlasy<KlasaNumerDokumentuSrodkaTrwalego>& d) {
      using N = NumerDokumentuSrodkaTrwalego;
      d.metodaKlasy("format", [](Klasa&, Argumenty a) { return Wartosc(N::format(liczba(a, 0, RokKsiegowy()))); })
          .metodaKlasy("zrob", [](Klasa&, Argumenty a) { return Wartosc(N::zrob(liczba(a, 0), liczba(a, 1), liczba(a, 2), tekst(a, 3))); })
          .metodaKlasy("rok", [](Klasa&, Argumenty a) { return Wartosc(N::rok(tekst(a, 0))); })
          .metodaKlasy("miesiac", [](Klasa&, Argumenty a) { return Wartosc(N::miesiac(tekst(a, 0))); })
          .metodaKlasy("numer", [](Klasa&, Argumenty a) { return Wartosc(N::numer(tekst(a, 0))); })
          .metodaKlasy("trzeciCzlon", [](Klasa&, Argumenty a) { return Wartosc(N::trzeciCzlon(tekst(a, 0))); })
          .metodaKlasy("preferowanaNumeracja",
                       [](Klasa&, Argumenty a) { return Wartosc(N::preferowanaNumeracja(liczba(a, 0, RokKsiegowy()))); });
    });
}  // namespace

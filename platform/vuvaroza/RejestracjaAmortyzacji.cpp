// The depreciation engine and the fixed-asset services by name, as the
// fixed-asset library calls them: FunkcjeAmortyzacji():przelicz(...),
// FunkcjeSrodkowTrwalych():kluczDokumentu(...), NumerDokumentuSrodkaTrwalego():zrob(...).
#include "FunkcjeAmortyzacji.h"
#include "FunkcjeSrodkowTrwalych.h"
#include "platform/Host.h"
#include "platform/runtime/Adaptery.h"

namespace {

const char* kModul = "Vuvaroza";

struct KlasaFunkcjeAmortyzacji : Obiekt {};
struct KlasaFunkcjeSrodkowTrwalych : Obiekt {};
struct KlasaNumerDokumentuSrodkaTrwalego : Obiekt {};

int liczba(Argumenty a, size_t i, int dom = 0) { return arg(a, i).calkowitaLub(dom); }
Wartosc kwotaLubNil(const std::optional<Liczba>& l) { return l ? Wartosc(*l) : Wartosc(); }

Rejestracja<KlasaFunkcjeAmortyzacji> gAmortyzacja("FunkcjeAmortyzacji", "", kModul, [](Definicja<KlasaFunkcjeAmortyzacji>& d) {
  using F = FunkcjeAmortyzacji;
  // (a date) | (month, year) | (a month of the accounting year)
  d.metodaKlasy("NumerycznyMiesiacAmortyzacji",
                [](Klasa&, Argumenty a) {
                  if (arg(a, 0).jestData()) return Wartosc(F::NumerycznyMiesiacAmortyzacji(arg(a, 0).data()));
                  return Wartosc(F::NumerycznyMiesiacAmortyzacji(liczba(a, 0), liczba(a, 1, RokKsiegowy())));
                })
      .metodaKlasy("SlownyMiesiacAmortyzacji", &F::SlownyMiesiacAmortyzacji)
      .metodaKlasy("OstatniMiesiacAmortyzacji", &F::OstatniMiesiacAmortyzacji)
      .metodaKlasy("BylaAmortyzacjaDlaSrodka", &F::BylaAmortyzacjaDlaSrodka)
      .metodaKlasy("CzyFirmaZawieszona", &F::CzyFirmaZawieszona)
      .metodaKlasy("WartoscInwentarzowaSrodkaTrwalego", &F::WartoscInwentarzowaSrodkaTrwalego)
      // (NR_INWEN, WART_POCZ[, DATA_ZAK])
      .metodaKlasy("wartoscPoczatkowaPelna", &F::wartoscPoczatkowaPelna)
      .metodaKlasy("wartoscPoczatkowa", &F::wartoscPoczatkowa)
      .metodaKlasy("wartoscPoczatkowaRozliczona", &F::wartoscPoczatkowaRozliczona)
      // (NR_INWEN, WART_POCZ, UMORZENIE[, DATA_ZAK])
      .metodaKlasy("wartoscInwentarzowa", &F::wartoscInwentarzowa)
      // (year, month, run[, value still to write off[, state]]) -> {write-off, write-down, method, state}
      .metodaKlasy("przelicz",
                   [](Klasa&, Argumenty a) {
                     std::optional<Liczba> pozostalo;
                     if (arg(a, 3).jestLiczba()) pozostalo = arg(a, 3).liczba();
                     auto w = F::przelicz(liczba(a, 0), liczba(a, 1), arg(a, 2).logicznaLub(false), pozostalo, arg(a, 4));
                     return Wartosc::tablica({Wartosc(w.odpis), Wartosc(w.umorzenie), Wartosc(w.metoda), w.stan});
                   })
      .metodaKlasy("dataZakonczeniaAmortyzacji", &F::dataZakonczeniaAmortyzacji)
      .metodaKlasy("liczbaMiesiecy", &F::liczbaMiesiecy)
      // (year, month, write-off)
      .metodaKlasy("odpisWKoszty", &F::odpisWKoszty)
      .metodaKlasy("czestotliwoscOdpisu", &F::czestotliwoscOdpisu)
      // (year, month or NIL, table name) -> the path without extension
      .metodaKlasy("tabela", &F::tabela)
      .metodaKlasy("limitJednorazowy", [](Klasa&, Argumenty a) { return kwotaLubNil(F::limitJednorazowy(liczba(a, 0, RokKsiegowy()))); })
      .metodaKlasy("pozostalyLimitJednorazowy",
                   [](Klasa&, Argumenty a) { return kwotaLubNil(F::pozostalyLimitJednorazowy(liczba(a, 0, RokKsiegowy()))); });
});

Rejestracja<KlasaFunkcjeSrodkowTrwalych> gSrodki("FunkcjeSrodkowTrwalych", "", kModul, [](Definicja<KlasaFunkcjeSrodkowTrwalych>& d) {
  using F = FunkcjeSrodkowTrwalych;
  d.metodaKlasy("istniejaSrodkiTrwaleWNastepnychLatach", &F::istniejaSrodkiTrwaleWNastepnychLatach)
      .metodaKlasy("istniejaSrodkiTrwaleWPoprzednichLatach", &F::istniejaSrodkiTrwaleWPoprzednichLatach, domyslnie(true))
      .metodaKlasy("kluczDokumentu", &F::kluczDokumentu)
      .metodaKlasy("kluczRekorduDokumentu", &F::kluczRekorduDokumentu);
});

Rejestracja<KlasaNumerDokumentuSrodkaTrwalego> gNumer(
    "NumerDokumentuSrodkaTrwalego", "", kModul, [](Definicja<KlasaNumerDokumentuSrodkaTrwalego>& d) {
      using N = NumerDokumentuSrodkaTrwalego;
      d.metodaKlasy("format", [](Klasa&, Argumenty a) { return Wartosc(N::format(liczba(a, 0, RokKsiegowy()))); })
          .metodaKlasy("zrob", static_cast<std::string (*)(int, int, int, std::string_view)>(&N::zrob))
          .metodaKlasy("rok", &N::rok)
          .metodaKlasy("miesiac", &N::miesiac)
          .metodaKlasy("numer", &N::numer)
          .metodaKlasy("trzeciCzlon", &N::trzeciCzlon)
          .metodaKlasy("preferowanaNumeracja",
                       [](Klasa&, Argumenty a) { return Wartosc(N::preferowanaNumeracja(liczba(a, 0, RokKsiegowy()))); });
    });
}  // namespace

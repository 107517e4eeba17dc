#include "NumeracjaDokumentowSrodkowTrwalych.h"

#include <algorithm>
#include <set>

#include "platform/Funkcje.h"
#include "platform/vuvaroza/FunkcjeSrodkowTrwalych.h"
#include "platform/vuvaroza/KazdyWiersz.h"
#include "platform/runtime/Adaptery.h"

namespace {
// The structured running numbers of the group. The month is the one the
// number text carries, read under the accounting year's format as the
// number field composes it.
std::multiset<int> numeryGrupy(int rok, std::string_view symbol, int miesiac) {
  std::multiset<int> n;
  KazdyWiersz("FROM DOKUMENT WHERE ROK={1} AND DOKUMENT={2} AND NUMER_DOKS={3}",
              {Wartosc(rok), Wartosc(Upper(AllTrim(symbol))), Wartosc(true)}, [&] {
                const std::string nr = FieldGet("NUMER_DOK").tekstLub("");
                if (NumerDokumentuSrodkaTrwalego::miesiac(nr) == miesiac) n.insert(NumerDokumentuSrodkaTrwalego::numer(nr));
              });
  return n;
}
}  // namespace

int NumeracjaDokumentowSrodkowTrwalych::pierwszyWolny(int rok, std::string_view symbol, int miesiac, std::optional<int> od,
                                                      std::string_view) {
  int n = od.value_or(1);
  const auto zajete = numeryGrupy(rok, symbol, miesiac);
  // Only the numbers of the group count: a run of another kind or month
  // that happens to follow never pushes the answer past a gap of this one.
  while (zajete.count(n)) ++n;
  return n;
}

int NumeracjaDokumentowSrodkowTrwalych::kolejnyWolny(int rok, std::string_view symbol, int miesiac, std::string_view) {
  const auto zajete = numeryGrupy(rok, symbol, miesiac);
  return zajete.empty() ? 1 : *zajete.rbegin() + 1;
}

bool NumeracjaDokumentowSrodkowTrwalych::wolny(int rok, std::string_view symbol, int miesiac, int numer, std::string_view) {
  return numeryGrupy(rok, symbol, miesiac).count(numer) == 0;
}

namespace {
struct KlasaNumeracji : Obiekt {};
Rejestracja<KlasaNumeracji> rNumeracja("NumeracjaDokumentowSrodkowTrwalych", "", "Qx", [](Definicja<KlasaNumeracji>& d) {
  using N = NumeracjaDokumentowSrodkowTrwalych;
  d.konstruktor<>()
      .metodaKlasy("pierwszyWolny", &N::pierwszyWolny)
      // The same places as pierwszyWolny: the fourth (a starting number) is not used here.
      .metodaKlasy("kolejnyWolny",
                   [](Klasa&, Argumenty a) {
                     return Wartosc(N::kolejnyWolny(arg(a, 0).calkowitaLub(0), arg(a, 1).tekstLub(""), arg(a, 2).calkowitaLub(0),
                                                    arg(a, 4).tekstLub("")));
                   })
      .metodaKlasy("wolny", &N::wolny);
});
}  // namespace

// The printouts of the depreciation windows: the monthly statement (DrukujAM),
// the plan of the year (DrukujPlan), the asset register (DrukujTabeleA1), the
// annual depreciation table (DrukujTabeleA2), the asset document list
// (DrukujDokumentyQx) and an asset's history (DrukujHistorieQx). Each is given the list
// window and prints its rows as the window shows them (filtered), under a
// title with the year, in the list layout with the summed columns' totals.
#include "DrukListy.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/rdzen/Plan.h"

namespace {
// The window's columns `kolumny` (1-based; empty: all) as a table under `formularz`.
void drukujOkno(const Wartosc& okno, const std::string& formularz, std::string tytul, std::vector<int> kolumny) {
  auto* plan = okno.jestObiekt() ? dynamic_cast<Plan*>(okno.obiekt().get()) : nullptr;
  if (!plan || !plan->Przegladarka_) return;
  auto& p = *plan->Przegladarka_;
  if (kolumny.empty())
    for (int k = 1; k <= p.colCount(); ++k) kolumny.push_back(k);
  std::vector<std::string> naglowki;
  std::string rodzaje;
  for (int k : kolumny) {
    const auto c = p.getColumn(k);
    if (!c) continue;
    naglowki.push_back(StrTran(c->tytul, "\r", " "));
    rodzaje += c->typ == "Z" ? (c->kolumnaSumowana ? 'Z' : 'z') : c->typ == "N" ? 'N' : 'C';
  }
  // What the filter chose, when the window says.
  if (plan->rozumie("kryterium")) {
    const Wartosc k = plan->wyslij("kryterium");
    if (k.jestTablica())
      for (const auto& l : k.tablica()) tytul += "\n" + l.tekstLub("");
  }
  Tablica wiersze;
  p.kazdyWiersz([&](long n) {
    Tablica w;
    for (int k : kolumny)
      if (p.getColumn(k)) w.push_back(p.komorka(n, k));
    wiersze.emplace_back(std::move(w));
    return true;
  });
  DrukujTabele(tytul, naglowki, rodzaje, wiersze, formularz);
}

std::string tytulOkna(const Wartosc& okno) {
  auto* plan = okno.jestObiekt() ? dynamic_cast<Plan*>(okno.obiekt().get()) : nullptr;
  return plan ? AllTrim(StrTran(plan->title(), "\r", "")) : std::string();
}

const char* kModul = "Druki";
RejestracjaFunkcji fZestawieniaAM("DrukujAM", kModul, [](Argumenty a) -> Wartosc {
  drukujOkno(arg(a, 0), "DrukujAM", tytulOkna(arg(a, 0)) + " " + std::to_string(RokKsiegowy()), {});
  return {};
});
RejestracjaFunkcji fZestawieniaPlan("DrukujPlan", kModul, [](Argumenty a) -> Wartosc {
  drukujOkno(arg(a, 0), "DrukujPlan", tytulOkna(arg(a, 0)), {});
  return {};
});
// The asset card file as its window lists it (filtered): identity, values and write-offs.
RejestracjaFunkcji fDruki4KartotekaQx("DrukujQx", kModul, [](Argumenty a) -> Wartosc {
  drukujOkno(arg(a, 0), "DrukujQx", tytulOkna(arg(a, 0)) + " " + std::to_string(RokKsiegowy()),
             {1, 2, 3, 4, 5, 7, 8, 10, 14, 15, 17, 19, 20, 21, 22});
  return {};
});
// The register: acquisition, identity, values, write-downs and liquidation.
RejestracjaFunkcji fZestawieniaA1("DrukujTabeleA1", kModul, [](Argumenty a) -> Wartosc {
  drukujOkno(arg(a, 0), "DrukujTabeleA1", "Ewidencja środków trwałych oraz wartości niematerialnych i prawnych " + std::to_string(RokKsiegowy()),
             {1, 2, 3, 4, 5, 6, 7, 13, 14, 15, 16, 18, 19, 20, 21});
  return {};
});
// The annual table: each asset's rate, its months and the year's write-off.
RejestracjaFunkcji fZestawieniaA2("DrukujTabeleA2", kModul, [](Argumenty a) -> Wartosc {
  drukujOkno(arg(a, 0), "DrukujTabeleA2", "Roczna tabela amortyzacyjna " + std::to_string(RokKsiegowy()),
             {1, 5, 6, 13, 15, 16, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 17, 18});
  return {};
});
// The asset document list and an asset's history, as their windows show them.
RejestracjaFunkcji fAktywaDokumentyQx("DrukujDokumentyQx", kModul, [](Argumenty a) -> Wartosc {
  drukujOkno(arg(a, 0), "DrukujDokumentyQx", tytulOkna(arg(a, 0)) + " " + std::to_string(RokKsiegowy()), {});
  return {};
});
RejestracjaFunkcji fAktywaHistoriaQx("DrukujHistorieQx", kModul, [](Argumenty a) -> Wartosc {
  drukujOkno(arg(a, 0), "DrukujHistorieQx", tytulOkna(arg(a, 0)), {});
  return {};
});
}  // namespace

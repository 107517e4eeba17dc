// The statement, the limits, the plan, the annual table and the opening
// balance by name, as the host's fixed-asset menu creates and calls them.
#include "BilansOtwarciaSrodkowTrwalych.h"
#include "PlanPlanAmortyzacji.h"
#include "PlanWspolczynnikowSrodkowTrwalych.h"
#include "PlanWydrukuAmortyzacji.h"
#include "ksiegi/entry/EdycjaWpisu.h"

namespace {
const char* const Biblioteka = "Qx";
Wartosc ja(Obiekt& o) { return Wartosc(o.self()); }
Kontrolka* przycisk(const Wartosc& w) { return w.jestObiekt() ? dynamic_cast<Kontrolka*>(w.obiekt().get()) : nullptr; }
std::vector<bool> logiczne(const Wartosc& w) {
  std::vector<bool> z;
  if (w.jestTablica())
    for (const auto& x : w.tablica()) z.push_back(x.logicznaLub(false));
  return z;
}
std::vector<Wartosc> wartosci(const Wartosc& w) { return w.jestTablica() ? w.tablica() : std::vector<Wartosc>{}; }
Wartosc tablica(const std::vector<Wartosc>& v) { return Wartosc(Tablica(v.begin(), v.end())); }
Wartosc tablica(const std::vector<bool>& v) {
  Tablica t;
  for (bool b : v) t.emplace_back(b);
  return Wartosc(std::move(t));
}

template <class T>
void filtr(DefinicjaKlasy<T>& d) {
  d.metoda("UstawFiltr", [](T& p, Argumenty) {
     p.UstawFiltr();
     return ja(p);
   })
      .metoda("AktualizujFiltr", [](T& p, Argumenty a) {
        p.AktualizujFiltr(logiczne(arg(a, 0)), wartosci(arg(a, 1)));
        return ja(p);
      })
      .pole("Filtr", [](T& p) { return tablica(p.Filtr); })
      .pole("ZaznaczonyFiltr", [](T& p) { return tablica(p.ZaznaczonyFiltr); });
}

RejestracjaKlasy<PlanWydrukuAmortyzacji> rZestawienie("PlanWydrukuAmortyzacji", "Plan", Biblioteka, [](DefinicjaKlasy<PlanWydrukuAmortyzacji>& d) {
  d.konstruktor([](Argumenty) -> std::shared_ptr<PlanWydrukuAmortyzacji> {
     auto p = std::make_shared<PlanWydrukuAmortyzacji>();
     if (!p->init()) return nullptr;
     return p;
   })
      .metodaKlasy("otworz", [](Klasa&, Argumenty a) {
        auto p = PlanWydrukuAmortyzacji::otworz(arg(a, 0).calkowitaLub(0));
        return p ? Wartosc(ObiektPtr(p)) : Wartosc();
      })
      .metoda("ustawMiesiac", [](PlanWydrukuAmortyzacji& p, Argumenty a) {
        p.ustawMiesiac(arg(a, 0).calkowitaLub(0));
        return ja(p);
      })
      .metoda("Filtruj", [](PlanWydrukuAmortyzacji& p, Argumenty a) {
        p.Filtruj(arg(a, 0).calkowitaLub(0));
        return ja(p);
      })
      .metoda("metodaAmortyzacji", [](PlanWydrukuAmortyzacji& p, Argumenty) { return Wartosc(p.metodaAmortyzacji()); })
      .metoda("KUP", [](PlanWydrukuAmortyzacji& p, Argumenty a) {
        return Wartosc(p.KUP(arg(a, 0).tekstLub(""), arg(a, 1).liczbaLub(Liczba(0))));
      })
      .metoda("KsiegujMenu", [](PlanWydrukuAmortyzacji& p, Argumenty a) {
        p.KsiegujMenu(przycisk(arg(a, 0)));
        return Wartosc();
      })
      .metoda("Ksieguj", [](PlanWydrukuAmortyzacji& p, Argumenty a) {
        auto e = p.Ksieguj(arg(a, 0).calkowitaLub(1));
        return e ? Wartosc(ObiektPtr(e)) : Wartosc();
      })
      .pole("WybranyMiesiac", [](PlanWydrukuAmortyzacji& p) { return Wartosc(p.WybranyMiesiac); });
  filtr(d);
});

RejestracjaKlasy<PlanWspolczynnikowSrodkowTrwalych> rLimity("PlanWspolczynnikowSrodkowTrwalych", "Plan", Biblioteka,
                                                            [](DefinicjaKlasy<PlanWspolczynnikowSrodkowTrwalych>& d) {
  d.konstruktor([](Argumenty) -> std::shared_ptr<PlanWspolczynnikowSrodkowTrwalych> {
     auto p = std::make_shared<PlanWspolczynnikowSrodkowTrwalych>();
     if (!p->init()) return nullptr;
     return p;
   })
      .metoda("usun", [](PlanWspolczynnikowSrodkowTrwalych& p, Argumenty) {
        p.usun();
        return Wartosc();
      })
      .metoda("klonuj", [](PlanWspolczynnikowSrodkowTrwalych& p, Argumenty) {
        p.klonuj();
        return Wartosc();
      });
});

RejestracjaKlasy<EdycjaWspolczynnikowSrodkowTrwalych> rEdycjaLimitu("EdycjaWspolczynnikowSrodkowTrwalych", "OknoEdycji", Biblioteka,
                                                                    [](DefinicjaKlasy<EdycjaWspolczynnikowSrodkowTrwalych>& d) {
  d.konstruktor([](Argumenty a) -> std::shared_ptr<EdycjaWspolczynnikowSrodkowTrwalych> {
    auto o = std::make_shared<EdycjaWspolczynnikowSrodkowTrwalych>();
    o->Init(arg(a, 0).tekstLub(PlanWspolczynnikowSrodkowTrwalych::kTytulNowy), ZrodloObszaru::otworz("WSQX"), 0);
    o->show();
    return o;
  });
});

RejestracjaKlasy<PlanPlanAmortyzacji> rPlan("PlanPlanAmortyzacji", "Plan", Biblioteka, [](DefinicjaKlasy<PlanPlanAmortyzacji>& d) {
  d.konstruktor([](Argumenty) -> std::shared_ptr<PlanPlanAmortyzacji> {
     auto p = std::make_shared<PlanPlanAmortyzacji>();
     if (!p->init()) return nullptr;
     return p;
   })
      .metoda("TabelaP", [](PlanPlanAmortyzacji& p, Argumenty) { return Wartosc(p.TabelaP()); });
  filtr(d);
});

RejestracjaKlasy<PlanTabelaAmortyzacyjna> rTabela("PlanTabelaAmortyzacyjna", "Plan", Biblioteka, [](DefinicjaKlasy<PlanTabelaAmortyzacyjna>& d) {
  d.konstruktor([](Argumenty) -> std::shared_ptr<PlanTabelaAmortyzacyjna> {
     auto p = std::make_shared<PlanTabelaAmortyzacyjna>();
     if (!p->init()) return nullptr;
     return p;
   })
      .metoda("Tabela", [](PlanTabelaAmortyzacyjna& p, Argumenty) { return Wartosc(p.Tabela()); })
      .metoda("kryterium", [](PlanTabelaAmortyzacyjna& p, Argumenty) {
        Tablica t;
        for (const auto& s : p.kryterium()) t.emplace_back(s);
        return Wartosc(std::move(t));
      });
  filtr(d);
});

RejestracjaFunkcji rBilans("BILANSOTWARCIASRODKOWTRWALYCH", Biblioteka, [](Argumenty a) -> Wartosc {
  const Wartosc p = arg(a, 0);
  return Wartosc(BilansOtwarciaSrodkowTrwalych(p.nil() ? std::nullopt : std::optional<bool>(p.logicznaLub(true))));
});
}  // namespace

#pragma once
// What the module's statements and tables answer by name beyond the
// framework's list window: new() opens one (NIL when it cannot), and the
// filter of its cards. Included only where these classes are registered.
#include <memory>
#include <vector>

#include "platform/rdzen/Pomocnicze.h"

template <class T>
void ProtokolPlanu(Definicja<T>& d) {
  d.konstruktor([](Argumenty) -> std::shared_ptr<T> {
    auto p = std::make_shared<T>();
    return p->init() ? p : nullptr;
  });
}

template <class T>
void ProtokolFiltru(Definicja<T>& d) {
  d.metoda("UstawFiltr", &T::UstawFiltr, odpowiadaSoba)
      .metoda("AktualizujFiltr",
              [](T& p, Argumenty a) {
                std::vector<bool> z;
                if (arg(a, 0).jestTablica())
                  for (const auto& x : arg(a, 0).tablica()) z.push_back(x.logicznaLub(false));
                p.AktualizujFiltr(std::move(z), arg(a, 1).jestTablica() ? arg(a, 1).tablica() : std::vector<Wartosc>{});
                return ja(p);
              })
      .odczyt("Filtr", &T::Filtr)
      .pole("ZaznaczonyFiltr", [](T& p) {
        Tablica t;
        for (bool b : p.ZaznaczonyFiltr) t.emplace_back(b);
        return Wartosc(std::move(t));
      });
}

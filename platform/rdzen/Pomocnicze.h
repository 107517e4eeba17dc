#pragma once
// What every file building windows or registering window classes needs, in
// one place: the widget behind a value, a block from a value or from C++,
// the object itself as a value, a widget made and created in one step, and
// the argument conversions of the window model's own types.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "Kontrolka.h"
#include "ZrodloObszaru.h"
#include "../runtime/Adaptery.h"

// The widget a value holds; nullptr for NIL or another value.
inline Kontrolka* kontrolka(const Wartosc& w) { return w.jestObiekt() ? dynamic_cast<Kontrolka*>(w.obiekt().get()) : nullptr; }
// The block a value holds; nullptr for NIL or another value.
inline BlokPtr blok(const Wartosc& w) { return w.jestBlok() ? w.blok() : nullptr; }
// A block that answers what C++ code computes: a list column's value.
inline BlokPtr blok(std::function<Wartosc()> f) {
  return UtworzBlok([f = std::move(f)](Argumenty) { return f(); });
}
// The object as a value: what a method returns to be chained.
inline Wartosc ja(Obiekt& o) { return Wartosc(o.self()); }

// A block that runs C++ code and answers NIL: a button's activate slot.
inline BlokPtr akcja(std::function<void()> f) {
  return UtworzBlok([f = std::move(f)](Argumenty) {
    f();
    return Wartosc();
  });
}
// The same for a slot that wants the block's arguments.
inline BlokPtr akcja(std::function<void(Argumenty)> f) {
  return UtworzBlok([f = std::move(f)](Argumenty a) {
    f(a);
    return Wartosc();
  });
}

// new, attach to the parent and create: a widget ready to show.
template <class T, class... A>
std::shared_ptr<T> utworz(Kontrolka* rodzic, A&&... a) {
  auto k = Nowy<T>(rodzic, std::forward<A>(a)...);
  k->create();
  return k;
}

class OknoEdycji;
// An edit window's Init from the arguments of new(title, work area, record,
// list); a title not given or empty takes `tytul`.
void InitEdycjiZArgumentow(OknoEdycji& o, Argumenty a, const std::string& tytul);

// An edit window by name, new(title, work area, record, list): made (bare
// unless given), then its Init.
template <class T>
std::shared_ptr<T> NowaEdycja(Argumenty a, const std::string& tytul = {}, std::shared_ptr<T> o = nullptr) {
  if (!o) o = std::make_shared<T>();
  InitEdycjiZArgumentow(*o, a, tytul);
  return o;
}

// A window by name whose init may refuse (the user cancelled, nothing to
// show): made and initialised, NIL when refused. A window whose init takes
// whether to show it reads that from the second argument (the first is the
// parent), shown when not passed.
template <class T>
std::shared_ptr<T> NowyPoInit(Argumenty a) {
  auto o = std::make_shared<T>();
  bool otwarte;
  if constexpr (requires { o->init(true); }) otwarte = o->init(arg(a, 1).logicznaLub(true));
  else otwarte = o->init();
  return otwarte ? o : nullptr;
}

// A point or a size is passed as {x, y}: NIL is the origin, anything else an error.
template <>
struct KonwersjaArgumentu<Punkt> {
  static Punkt z(const Wartosc& w, const adaptery::Miejsce& m) {
    if (!w.nil() && !w.jestTablica()) adaptery::zlyTyp(m, w, NazwaTypu(Wartosc::Typ::Tablica));
    return PunktZ(w);
  }
};
template <>
struct KonwersjaArgumentu<Rozmiar> {
  static Rozmiar z(const Wartosc& w, const adaptery::Miejsce& m) {
    if (!w.nil() && !w.jestTablica()) adaptery::zlyTyp(m, w, NazwaTypu(Wartosc::Typ::Tablica));
    return RozmiarZ(w);
  }
};
// A row source is passed as a work-area number or a row source object; NIL
// (or area 0) is none, anything else an error.
template <>
struct KonwersjaArgumentu<ZrodloWierszyPtr> {
  static ZrodloWierszyPtr z(const Wartosc& w, const adaptery::Miejsce& m) {
    ZrodloWierszyPtr z = ZrodloZWartosci(w);
    if (!z && !w.nil() && !w.jestLiczba()) adaptery::zlyTyp(m, w, "numer obszaru lub źródło wierszy");
    return z;
  }
};
// ... and answered as {x, y}.
template <>
struct KonwersjaWyniku<Punkt> {
  static Wartosc z(const Punkt& p) { return Wartosc2(p.x, p.y); }
};
template <>
struct KonwersjaWyniku<Rozmiar> {
  static Wartosc z(const Rozmiar& r) { return Wartosc2(r.szer, r.wys); }
};
// A widget made by name joins its parent (the first argument), as `new` does.
template <class T>
struct Tworzenie<T, std::enable_if_t<std::is_base_of_v<Kontrolka, T>>> {
  template <class... A>
  static std::shared_ptr<T> nowy(Kontrolka* rodzic, A&&... a) {
    return Nowy<T>(rodzic, std::forward<A>(a)...);
  }
};

// An event slot readable and assignable as a member.
template <class T>
void slot(Definicja<T>& d, const std::string& n) {
  d.pole(n, [n](T& k) { return k.slot(n) ? Wartosc(k.slot(n)) : Wartosc(); },
         [n](T& k, const Wartosc& w) { k.ustawSlot(n, blok(w)); });
}

// What every option page answers by name beyond the framework's page (Scope,
// wczytaj, poprawnie and zapisz come from OpcjeCustom): made on its dialog,
// INIT, its fields laid out from a height, its class object.
template <class T>
void ProtokolStronyOpcji(DefinicjaKlasy<T>& d) {
  d.konstruktor([](Argumenty a) { return Nowy<T>(kontrolka(arg(a, 0))); })
      .metoda("INIT", [](T& o, Argumenty) {
        o.init();
        return Wartosc(o.self());
      })
      .metoda("tworzPola", [](T& o, Argumenty a) {
        int y = arg(a, 0).calkowitaLub(o.currentSize().wys - 30);
        o.tworzPola(y);
        return Wartosc(o.self());
      })
      .metodaKlasy("INITCLASS", [](Klasa& k, Argumenty) { return Wartosc(k.self()); });
}

#pragma once
// Adaptors between the runtime's calls by name and C++ members, generated
// from member pointers so that a class's registration names its members
// and nothing more. At the end of the class's own file:
//   Rejestracja<Plan> rPlan("Plan", "Okno", "Rdzen", [](auto& d) {
//     d.metoda("refresh", &Plan::refresh).pole("cargo", &Plan::cargo);
//   });
// An argument not passed (NIL) is the type's empty value; an argument of
// another type is a BladProgramu naming the class, the method and the
// argument, never a silent default. A type of another layer (a point, a
// size) gets its conversion by specialising KonwersjaArgumentu there.
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "Blad.h"
#include "Bledy.h"
#include "Obiekt.h"

// Wartosc -> A for an argument (a static `z(wartosc, miejsce)`).
template <class A, class = void>
struct KonwersjaArgumentu;

// C++ result -> Wartosc for a type of another layer (a point, a size): a
// static `z(wynik)`.
template <class R>
struct KonwersjaWyniku;

// How `new` makes an instance from converted arguments; a layer whose
// objects join a parent on creation specialises it.
template <class T, class = void>
struct Tworzenie {
  template <class... A>
  static std::shared_ptr<T> nowy(A&&... a) {
    return std::make_shared<T>(std::forward<A>(a)...);
  }
};

namespace adaptery {

struct Miejsce {
  const Obiekt* o;  // nullptr while constructing
  const std::string* metoda;
  size_t n;  // 1-based
  std::string_view klasa = {};  // when there is no object yet
};

[[noreturn]] inline void zlyTyp(const Miejsce& m, const Wartosc& w, std::string_view oczekiwany) {
  std::string klasa(m.klasa);
  if (m.o) {
    if (auto* k = dynamic_cast<const Klasa*>(m.o)) klasa = k->nazwa();
    else klasa = m.o->nazwaKlasy();
  }
  throw BladProgramu("Metoda " + klasa + ":" + *m.metoda + ", argument " + std::to_string(m.n) + ": oczekiwano typu " +
                     std::string(oczekiwany) + ", otrzymano " + NazwaTypu(w.typ()) + ".");
}

template <class X>
struct JestSharedPtr : std::false_type {};
template <class X>
struct JestSharedPtr<std::shared_ptr<X>> : std::true_type {
  using Typ = X;
};
template <class X>
struct JestOptional : std::false_type {};
template <class X>
struct JestOptional<std::optional<X>> : std::true_type {};
template <class X>
struct JestVector : std::false_type {};
template <class X>
struct JestVector<std::vector<X>> : std::true_type {
  using Typ = X;
};
template <class X, size_t N>
struct JestVector<std::array<X, N>> : std::true_type {
  using Typ = X;
};

}  // namespace adaptery

template <>
struct KonwersjaArgumentu<Wartosc> {
  static const Wartosc& z(const Wartosc& w, const adaptery::Miejsce&) { return w; }
};
template <>
struct KonwersjaArgumentu<bool> {
  static bool z(const Wartosc& w, const adaptery::Miejsce& m) {
    if (w.nil()) return false;
    if (!w.jestLogiczna()) adaptery::zlyTyp(m, w, NazwaTypu(Wartosc::Typ::Logiczna));
    return w.logiczna();
  }
};
template <class I>
struct KonwersjaArgumentu<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
  static I z(const Wartosc& w, const adaptery::Miejsce& m) {
    if (w.nil()) return 0;
    if (!w.jestLiczba() || !w.liczba().calkowitaWartosc()) adaptery::zlyTyp(m, w, "liczba całkowita");
    return static_cast<I>(w.liczba().calkowita());
  }
};
template <>
struct KonwersjaArgumentu<Liczba> {
  static Liczba z(const Wartosc& w, const adaptery::Miejsce& m) {
    if (w.nil()) return Liczba();
    if (!w.jestLiczba()) adaptery::zlyTyp(m, w, NazwaTypu(Wartosc::Typ::Liczba));
    return w.liczba();
  }
};
template <>
struct KonwersjaArgumentu<std::string> {
  static std::string z(const Wartosc& w, const adaptery::Miejsce& m) {
    if (w.nil()) return {};
    if (!w.jestTekst()) adaptery::zlyTyp(m, w, NazwaTypu(Wartosc::Typ::Tekst));
    return w.tekst();
  }
};
template <>
struct KonwersjaArgumentu<std::string_view> {
  static std::string_view z(const Wartosc& w, const adaptery::Miejsce& m) {
    if (w.nil()) return {};
    if (!w.jestTekst()) adaptery::zlyTyp(m, w, NazwaTypu(Wartosc::Typ::Tekst));
    return w.tekst();
  }
};
template <>
struct KonwersjaArgumentu<Data> {
  static Data z(const Wartosc& w, const adaptery::Miejsce& m) {
    if (w.nil()) return Data();
    if (!w.jestData()) adaptery::zlyTyp(m, w, NazwaTypu(Wartosc::Typ::Data));
    return w.data();
  }
};
template <>
struct KonwersjaArgumentu<BlokPtr> {
  static BlokPtr z(const Wartosc& w, const adaptery::Miejsce& m) {
    if (w.nil()) return nullptr;
    if (!w.jestBlok()) adaptery::zlyTyp(m, w, NazwaTypu(Wartosc::Typ::Blok));
    return w.blok();
  }
};
template <>
struct KonwersjaArgumentu<TablicaPtr> {
  static TablicaPtr z(const Wartosc& w, const adaptery::Miejsce& m) {
    if (w.nil()) return std::make_shared<Tablica>();
    if (!w.jestTablica()) adaptery::zlyTyp(m, w, NazwaTypu(Wartosc::Typ::Tablica));
    return w.tablicaPtr();
  }
};
// An array by value: NIL is empty.
template <>
struct KonwersjaArgumentu<Tablica> {
  static Tablica z(const Wartosc& w, const adaptery::Miejsce& m) {
    if (w.nil()) return {};
    if (!w.jestTablica()) adaptery::zlyTyp(m, w, NazwaTypu(Wartosc::Typ::Tablica));
    return w.tablica();
  }
};
// A path is passed and answered as its text.
template <>
struct KonwersjaArgumentu<std::filesystem::path> {
  static std::filesystem::path z(const Wartosc& w, const adaptery::Miejsce& m) {
    if (w.nil()) return {};
    if (!w.jestTekst()) adaptery::zlyTyp(m, w, NazwaTypu(Wartosc::Typ::Tekst));
    return std::filesystem::path(w.tekst());
  }
};
template <>
struct KonwersjaWyniku<std::filesystem::path> {
  static Wartosc z(const std::filesystem::path& p) { return Wartosc(p.string()); }
};
// An optional argument: NIL is none, anything else converted as the type.
template <class X>
struct KonwersjaArgumentu<std::optional<X>> {
  static std::optional<X> z(const Wartosc& w, const adaptery::Miejsce& m) {
    if (w.nil()) return std::nullopt;
    return KonwersjaArgumentu<X>::z(w, m);
  }
};
// An object of a class: shared or borrowed; NIL is none, another class an error.
template <class X>
struct KonwersjaArgumentu<std::shared_ptr<X>, std::enable_if_t<std::is_base_of_v<Obiekt, X>>> {
  static std::shared_ptr<X> z(const Wartosc& w, const adaptery::Miejsce& m) {
    if (w.nil()) return nullptr;
    std::shared_ptr<X> p = w.jestObiekt() ? std::dynamic_pointer_cast<X>(w.obiekt()) : nullptr;
    if (!p) adaptery::zlyTyp(m, w, "obiekt innej klasy");
    return p;
  }
};
template <class X>
struct KonwersjaArgumentu<X*, std::enable_if_t<std::is_base_of_v<Obiekt, X>>> {
  static X* z(const Wartosc& w, const adaptery::Miejsce& m) {
    return KonwersjaArgumentu<std::shared_ptr<X>>::z(w, m).get();
  }
};

namespace adaptery {

// C++ result -> Wartosc. A method returning its own object (for chaining)
// answers the object itself.
template <class R>
Wartosc wynik(Obiekt& self, R&& r) {
  using D = std::remove_cvref_t<R>;
  if constexpr (requires { KonwersjaWyniku<D>::z(r); }) return KonwersjaWyniku<D>::z(r);
  else if constexpr (std::is_same_v<D, Wartosc>) return std::forward<R>(r);
  else if constexpr (std::is_base_of_v<Obiekt, D>) return Wartosc(static_cast<Obiekt&>(r).self());
  else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Obiekt, std::remove_cv_t<std::remove_pointer_t<D>>>)
    return r ? Wartosc(const_cast<Obiekt*>(static_cast<const Obiekt*>(r))->self()) : Wartosc();
  else if constexpr (std::is_same_v<D, BlokPtr> || std::is_same_v<D, TablicaPtr>) return r ? Wartosc(r) : Wartosc();
  else if constexpr (JestSharedPtr<D>::value) return r ? Wartosc(ObiektPtr(r)) : Wartosc();
  // An optional result: none is NIL.
  else if constexpr (JestOptional<D>::value) return r ? wynik(self, *r) : Wartosc();
  else if constexpr (std::is_same_v<D, bool>) return Wartosc(r);
  else if constexpr (std::is_integral_v<D>) return Wartosc(static_cast<long long>(r));
  else if constexpr (JestVector<D>::value) {
    Tablica t;
    for (auto& x : r) t.push_back(wynik(self, x));
    return Wartosc(std::move(t));
  } else return Wartosc(std::forward<R>(r));
}

template <class M>
struct CechyMetody;
#define KS_CECHY_METODY(KWAL)                     \
  template <class R, class C, class... A>         \
  struct CechyMetody<R (C::*)(A...) KWAL> {       \
    using Wynik = R;                              \
    using Argumenty = std::tuple<A...>;           \
  };
KS_CECHY_METODY()
KS_CECHY_METODY(const)
KS_CECHY_METODY(noexcept)
KS_CECHY_METODY(const noexcept)
#undef KS_CECHY_METODY

template <class A>
decltype(auto) argument(Argumenty a, size_t i, const Obiekt* o, const std::string& metoda, std::string_view klasa = {}) {
  return KonwersjaArgumentu<std::remove_cvref_t<A>>::z(arg(a, i), Miejsce{o, &metoda, i + 1, klasa});
}

// Calls f with the converted arguments and wraps its result.
template <class Wynik, class... A, class F, size_t... I>
Wartosc wywolaj(Obiekt& self, const std::string& metoda, Argumenty a, F&& f, std::tuple<A...>*, std::index_sequence<I...>) {
  if constexpr (sizeof...(A) == 1 && (std::is_same_v<std::remove_cvref_t<A>, Argumenty> && ...)) {
    // A method that takes the runtime's arguments as they are.
    if constexpr (std::is_void_v<Wynik>) {
      f(a);
      return Wartosc();
    } else {
      return wynik(self, f(a));
    }
  } else if constexpr (std::is_void_v<Wynik>) {
    f(argument<A>(a, I, &self, metoda)...);
    return Wartosc();
  } else {
    return wynik(self, f(argument<A>(a, I, &self, metoda)...));
  }
}

}  // namespace adaptery

template <class T, class M>
Metoda AdapterMetody(std::string nazwa, M m) {
  using C = adaptery::CechyMetody<M>;
  using Args = typename C::Argumenty;
  return [nazwa = std::move(nazwa), m](Obiekt& o, Argumenty a) -> Wartosc {
    T& t = static_cast<T&>(o);
    return adaptery::wywolaj<typename C::Wynik>(
        o, nazwa, a, [&](auto&&... x) -> decltype(auto) { return (t.*m)(std::forward<decltype(x)>(x)...); },
        static_cast<Args*>(nullptr), std::make_index_sequence<std::tuple_size_v<Args>>{});
  };
}

template <class T, class P>
Metoda AdapterOdczytu(std::string, P p) {
  return [p](Obiekt& o, Argumenty) -> Wartosc { return adaptery::wynik(o, static_cast<T&>(o).*p); };
}

template <class T, class P>
Metoda AdapterZapisu(std::string nazwa, P p) {
  return [nazwa = std::move(nazwa), p](Obiekt& o, Argumenty a) -> Wartosc {
    using V = std::remove_cvref_t<decltype(static_cast<T&>(o).*p)>;
    static_cast<T&>(o).*p = adaptery::argument<V>(a, 0, &o, "_" + nazwa);
    return arg(a, 0);
  };
}

template <class F>
MetodaKlasy AdapterMetodyKlasy(std::string nazwa, F f) {
  return [nazwa = std::move(nazwa), f](Klasa& k, Argumenty a) -> Wartosc {
    return [&]<class R, class... A>(R (*g)(A...)) {
      return adaptery::wywolaj<R>(k, nazwa, a, g, static_cast<std::tuple<A...>*>(nullptr), std::index_sequence_for<A...>{});
    }(f);
  };
}

// A class method answered by a member function of one fixed object (a
// service kept once per kind); errors name the class the method is sent to.
template <class O, class M>
MetodaKlasy AdapterMetodyObiektu(std::string nazwa, O& obiekt, M m) {
  using C = adaptery::CechyMetody<M>;
  using Args = typename C::Argumenty;
  return [nazwa = std::move(nazwa), &obiekt, m](Klasa& k, Argumenty a) -> Wartosc {
    return adaptery::wywolaj<typename C::Wynik>(
        k, nazwa, a, [&](auto&&... x) -> decltype(auto) { return (obiekt.*m)(std::forward<decltype(x)>(x)...); },
        static_cast<Args*>(nullptr), std::make_index_sequence<std::tuple_size_v<Args>>{});
  };
}

template <class T, class... A>
Fabryka AdapterKonstruktora(std::string nazwa) {
  return [nazwa = std::move(nazwa)](Argumenty a) -> ObiektPtr {
    const std::string metoda = "new";
    return [&]<size_t... I>(std::index_sequence<I...>) {
      return ObiektPtr(Tworzenie<T>::nowy(adaptery::argument<A>(a, I, nullptr, metoda, nazwa)...));
    }(std::index_sequence_for<A...>{});
  };
}

namespace adaptery {

// Values for arguments not passed (NIL), by position; a NIL here leaves the
// type's empty value. What a protocol documents as "without an argument".
struct Domyslne {
  std::vector<Wartosc> w;
};
// The answer a protocol fixes in place of the C++ result: a constant, or
// the object itself for chained calls.
struct Odpowiedz {
  Wartosc w;
  bool soba = false;
};

template <class U>
concept Ustawienie = std::is_same_v<U, Domyslne> || std::is_same_v<U, Odpowiedz>;

inline std::vector<Wartosc> uzupelnij(Argumenty a, const std::vector<Wartosc>& d) {
  std::vector<Wartosc> v(a.begin(), a.end());
  if (v.size() < d.size()) v.resize(d.size());
  for (size_t i = 0; i < d.size(); ++i)
    if (v[i].nil()) v[i] = d[i];
  return v;
}
inline Metoda ustaw(Metoda m, Domyslne d) {
  return [m = std::move(m), d = std::move(d.w)](Obiekt& o, Argumenty a) { return m(o, uzupelnij(a, d)); };
}
inline Metoda ustaw(Metoda m, Odpowiedz r) {
  return [m = std::move(m), r = std::move(r)](Obiekt& o, Argumenty a) {
    m(o, a);
    return r.soba ? Wartosc(o.self()) : r.w;
  };
}

}  // namespace adaptery

template <class... W>
adaptery::Domyslne domyslnie(W&&... w) {
  return {{Wartosc(std::forward<W>(w))...}};
}
inline adaptery::Odpowiedz odpowiada(Wartosc w) { return {std::move(w)}; }
inline const adaptery::Odpowiedz odpowiadaSoba{Wartosc(), true};

// The definition of a class with the adaptors above; everything written by
// hand (a lambda for a method that needs one) still works as before.
template <class T>
class Definicja : public DefinicjaKlasy<T> {
 public:
  using Baza = DefinicjaKlasy<T>;
  explicit Definicja(Klasa& k) : Baza(k) {}

  // A member function by pointer: its arguments come converted and checked.
  template <class M>
    requires std::is_member_function_pointer_v<M>
  Definicja& metoda(std::string nazwa, M m) {
    auto a = AdapterMetody<T>(nazwa, m);
    this->klasa().dodajMetode(std::move(nazwa), std::move(a));
    return *this;
  }
  // The same with defaults for arguments not passed and/or a fixed answer:
  //   d.metoda("lockUpdate", &Kontrolka::lockUpdate, domyslnie(true), odpowiadaSoba)
  template <class M, class... U>
    requires std::is_member_function_pointer_v<M> && (sizeof...(U) > 0) && (adaptery::Ustawienie<U> && ...)
  Definicja& metoda(std::string nazwa, M m, U... u) {
    Metoda a = AdapterMetody<T>(nazwa, m);
    ((a = adaptery::ustaw(std::move(a), std::move(u))), ...);
    this->klasa().dodajMetode(std::move(nazwa), std::move(a));
    return *this;
  }
  Definicja& metoda(std::string nazwa, std::function<Wartosc(T&, Argumenty)> f) {
    Baza::metoda(std::move(nazwa), std::move(f));
    return *this;
  }
  // A method with nothing to do but answer: a constant, or the object itself.
  Definicja& metoda(std::string nazwa, adaptery::Odpowiedz r) {
    this->klasa().dodajMetode(std::move(nazwa), [r = std::move(r)](Obiekt& o, Argumenty) { return r.soba ? Wartosc(o.self()) : r.w; });
    return *this;
  }
  // A data member by pointer: readable, and assignable ("_name") unless const.
  template <class P>
    requires std::is_member_object_pointer_v<P>
  Definicja& pole(const std::string& nazwa, P p) {
    this->klasa().dodajMetode(nazwa, AdapterOdczytu<T>(nazwa, p));
    if constexpr (!std::is_const_v<std::remove_reference_t<decltype(std::declval<T&>().*p)>>)
      this->klasa().dodajMetode("_" + nazwa, AdapterZapisu<T>(nazwa, p));
    return *this;
  }
  // Assigned NIL, the member takes the default instead of the type's empty value.
  template <class P>
    requires std::is_member_object_pointer_v<P>
  Definicja& pole(const std::string& nazwa, P p, adaptery::Domyslne d) {
    this->klasa().dodajMetode(nazwa, AdapterOdczytu<T>(nazwa, p));
    this->klasa().dodajMetode("_" + nazwa, adaptery::ustaw(AdapterZapisu<T>(nazwa, p), std::move(d)));
    return *this;
  }
  // A data member readable by name only.
  template <class P>
    requires std::is_member_object_pointer_v<P>
  Definicja& odczyt(const std::string& nazwa, P p) {
    this->klasa().dodajMetode(nazwa, AdapterOdczytu<T>(nazwa, p));
    return *this;
  }
  Definicja& pole(const std::string& nazwa, std::function<Wartosc(T&)> get, std::function<void(T&, const Wartosc&)> set = {}) {
    Baza::pole(nazwa, std::move(get), std::move(set));
    return *this;
  }
  // new(...) calls the C++ constructor taking these argument types.
  template <class... A>
  Definicja& konstruktor() {
    this->klasa().ustawFabryke(AdapterKonstruktora<T, A...>(this->klasa().nazwa()));
    return *this;
  }
  template <class... A>
  Definicja& konstruktor(adaptery::Domyslne d) {
    this->klasa().ustawFabryke([f = AdapterKonstruktora<T, A...>(this->klasa().nazwa()), d = std::move(d.w)](Argumenty a) {
      return f(adaptery::uzupelnij(a, d));
    });
    return *this;
  }
  Definicja& konstruktor(std::function<std::shared_ptr<T>(Argumenty)> f) {
    Baza::konstruktor(std::move(f));
    return *this;
  }
  // new(...) calls a factory function with its arguments converted and checked.
  template <class... A>
  Definicja& konstruktor(std::shared_ptr<T> (*f)(A...)) {
    this->klasa().ustawFabryke([f, nazwa = this->klasa().nazwa()](Argumenty a) -> ObiektPtr {
      // A factory that takes the runtime's arguments as they are.
      if constexpr (sizeof...(A) == 1 && (std::is_same_v<std::remove_cvref_t<A>, Argumenty> && ...)) return f(a);
      else {
        const std::string metoda = "new";
        return [&]<size_t... I>(std::index_sequence<I...>) {
          return ObiektPtr(f(adaptery::argument<A>(a, I, nullptr, metoda, nazwa)...));
        }(std::index_sequence_for<A...>{});
      }
    });
    return *this;
  }
  // A class method from a plain (static) function.
  template <class R, class... A>
  Definicja& metodaKlasy(std::string nazwa, R (*f)(A...)) {
    auto a = AdapterMetodyKlasy(nazwa, f);
    this->klasa().dodajMetodeKlasy(std::move(nazwa), std::move(a));
    return *this;
  }
  template <class R, class... A>
  Definicja& metodaKlasy(std::string nazwa, R (*f)(A...), adaptery::Domyslne d) {
    this->klasa().dodajMetodeKlasy(nazwa, [a = AdapterMetodyKlasy(nazwa, f), d = std::move(d.w)](Klasa& k, Argumenty x) {
      return a(k, adaptery::uzupelnij(x, d));
    });
    return *this;
  }
  Definicja& metodaKlasy(std::string nazwa, MetodaKlasy f) {
    Baza::metodaKlasy(std::move(nazwa), std::move(f));
    return *this;
  }
  // A plain function whose result the protocol replaces with a fixed answer.
  template <class R, class... A>
  Definicja& metodaKlasy(std::string nazwa, R (*f)(A...), adaptery::Odpowiedz r) {
    this->klasa().dodajMetodeKlasy(nazwa, [a = AdapterMetodyKlasy(nazwa, f), r = std::move(r)](Klasa& k, Argumenty x) {
      a(k, x);
      return r.soba ? Wartosc(k.self()) : r.w;
    });
    return *this;
  }
  // A class method from a member function of one object that lives as long
  // as the program (a static): a stateless service kept once per kind.
  template <class O, class M>
    requires std::is_member_function_pointer_v<M>
  Definicja& metodaKlasy(std::string nazwa, O& obiekt, M m) {
    auto a = AdapterMetodyObiektu(nazwa, obiekt, m);
    this->klasa().dodajMetodeKlasy(std::move(nazwa), std::move(a));
    return *this;
  }
  // A static member read as a class method: a class's own variable.
  template <class X>
    requires(!std::is_function_v<X>)
  Definicja& metodaKlasy(std::string nazwa, const X* p) {
    this->klasa().dodajMetodeKlasy(std::move(nazwa), [p](Klasa& k, Argumenty) { return adaptery::wynik(k, *p); });
    return *this;
  }
  // A class method with a fixed answer: a constant, or the class object
  // itself (odpowiadaSoba), as INITCLASS answers.
  Definicja& metodaKlasy(std::string nazwa, adaptery::Odpowiedz r) {
    this->klasa().dodajMetodeKlasy(std::move(nazwa), [r = std::move(r)](Klasa& k, Argumenty) {
      return r.soba ? Wartosc(k.self()) : r.w;
    });
    return *this;
  }
};

// Registers a class defined with Definicja: the same as RejestracjaKlasy,
// whose hand-written definitions keep working.
template <class T>
class Rejestracja : RejestracjaKlasyBazowa {
 public:
  Rejestracja(std::string_view nazwa, std::string_view nadklasa, std::string_view modul,
              std::function<void(Definicja<T>&)> definiuj)
      : RejestracjaKlasyBazowa(nazwa, nadklasa, modul, typeid(T),
                               [this](Klasa& k) {
                                 Definicja<T> d(k);
                                 definiuj_(d);
                               }),
        definiuj_(std::move(definiuj)) {}

 private:
  std::function<void(Definicja<T>&)> definiuj_;
};

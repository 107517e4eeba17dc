#pragma once
// The runtime's dynamic value: NIL, logical, number, text, date, array,
// object reference or code block. Arrays, objects and blocks are references:
// copying a value shares them, as the runtime does.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Data.h"
#include "Liczba.h"

class Wartosc;
class Obiekt;
class Blok;

using Tablica = std::vector<Wartosc>;
using TablicaPtr = std::shared_ptr<Tablica>;
using ObiektPtr = std::shared_ptr<Obiekt>;
using BlokPtr = std::shared_ptr<Blok>;
using Argumenty = std::span<const Wartosc>;

class Wartosc {
 public:
  enum class Typ { Nil, Logiczna, Liczba, Tekst, Data, Tablica, Obiekt, Blok };

  Wartosc() = default;
  Wartosc(bool v) : v_(v) {}
  Wartosc(int v) : v_(Liczba(v)) {}
  Wartosc(long v) : v_(Liczba(v)) {}
  Wartosc(long long v) : v_(Liczba(v)) {}
  Wartosc(const Liczba& v) : v_(v) {}
  Wartosc(std::string v) : v_(std::move(v)) {}
  Wartosc(std::string_view v) : v_(std::string(v)) {}
  Wartosc(const char* v) : v_(std::string(v)) {}
  Wartosc(const Data& v) : v_(v) {}
  Wartosc(TablicaPtr v) : v_(std::move(v)) {}
  Wartosc(Tablica v) : v_(std::make_shared<Tablica>(std::move(v))) {}
  Wartosc(ObiektPtr v) : v_(std::move(v)) {}
  Wartosc(BlokPtr v) : v_(std::move(v)) {}
  Wartosc(double) = delete;

  // {a, b, c} as a runtime array.
  static Wartosc tablica(std::initializer_list<Wartosc> el) { return Wartosc(Tablica(el)); }
  static Wartosc nowaTablica(size_t n = 0) { return Wartosc(Tablica(n)); }

  Typ typ() const { return static_cast<Typ>(v_.index()); }
  bool nil() const { return typ() == Typ::Nil; }
  bool jestLogiczna() const { return typ() == Typ::Logiczna; }
  bool jestLiczba() const { return typ() == Typ::Liczba; }
  bool jestTekst() const { return typ() == Typ::Tekst; }
  bool jestData() const { return typ() == Typ::Data; }
  bool jestTablica() const { return typ() == Typ::Tablica; }
  bool jestObiekt() const { return typ() == Typ::Obiekt; }
  bool jestBlok() const { return typ() == Typ::Blok; }

  // Accessors throw BladWykonania naming the expected and actual type.
  bool logiczna() const;
  const Liczba& liczba() const;
  const std::string& tekst() const;
  const Data& data() const;
  Tablica& tablica() const;
  const TablicaPtr& tablicaPtr() const;
  const ObiektPtr& obiekt() const;
  const BlokPtr& blok() const;

  // Lenient readers for optional arguments: NIL (or a wrong type) gives the default.
  bool logicznaLub(bool dom) const { return jestLogiczna() ? std::get<bool>(v_) : dom; }
  Liczba liczbaLub(const Liczba& dom) const { return jestLiczba() ? std::get<Liczba>(v_) : dom; }
  int calkowitaLub(int dom) const;
  std::string tekstLub(std::string_view dom) const { return jestTekst() ? std::get<std::string>(v_) : std::string(dom); }
  Data dataLub(const Data& dom = Data()) const { return jestData() ? std::get<Data>(v_) : dom; }

  // The runtime's EMPTY(): NIL, .F., 0, blank text, empty date, empty array.
  bool pusta() const;
  // The runtime's VALTYPE letter: U L N C D A O B.
  char litera() const;
  // A readable form for traces, dumps and messages.
  std::string opis() const;

  // Element i (1-based, as the runtime counts) of an array; NIL when out of range.
  const Wartosc& operator[](size_t i) const;

  // Exact equality (the runtime's ==): same type and same value; arrays,
  // objects and blocks by identity.
  friend bool operator==(const Wartosc& a, const Wartosc& b);

 private:
  std::variant<std::monostate, bool, Liczba, std::string, Data, TablicaPtr, ObiektPtr, BlokPtr> v_;
};

// The type's name in messages ("liczba", "tekst", ...).
const char* NazwaTypu(Wartosc::Typ t);

// NIL for an argument that was not passed.
inline const Wartosc& arg(Argumenty a, size_t i) {
  static const Wartosc nil;
  return i < a.size() ? a[i] : nil;
}

// A code block: compiled from text or wrapping C++.
class Blok {
 public:
  virtual ~Blok() = default;
  virtual Wartosc wykonaj(Argumenty args) = 0;
  // The source text of a block compiled from text, empty otherwise.
  virtual std::string zrodlo() const { return {}; }
};

BlokPtr UtworzBlok(std::function<Wartosc(Argumenty)> f);

// EVAL(block, args...)
template <class... A>
Wartosc Eval(const BlokPtr& b, A&&... a) {
  const Wartosc args[] = {Wartosc(), Wartosc(std::forward<A>(a))...};
  return b->wykonaj(Argumenty(args + 1, sizeof...(A)));
}
// EVAL on a value: NIL stays NIL (an absent block does nothing).
Wartosc EvalWartosc(const Wartosc& b, Argumenty args = {});

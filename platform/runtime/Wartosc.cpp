/*
 * Reads, describes and compares the runtime's dynamic value, and runs a code block held in one. It
 * all turns on the index of the variant v_: typ() casts it to Typ, and litera() picks a letter by
 * it. The order of Typ, of the variant's alternatives and of those letters must therefore stay the
 * same. The strict accessors throw through zlyTyp on a mismatch, while indexing and EvalWartosc
 * answer NIL.
 */
#include "Wartosc.h"

#include "Blad.h"
#include "Obiekt.h"

const char* NazwaTypu(Wartosc::Typ t) {
  switch (t) {
    case Wartosc::Typ::Nil: return "NIL";
    case Wartosc::Typ::Logiczna: return "logiczna";
    case Wartosc::Typ::Liczba: return "liczba";
    case Wartosc::Typ::Tekst: return "tekst";
    case Wartosc::Typ::Data: return "data";
    case Wartosc::Typ::Tablica: return "tablica";
    case Wartosc::Typ::Obiekt: return "obiekt";
    case Wartosc::Typ::Blok: return "blok kodu";
  }
  return "?";
}

namespace {
[[noreturn]] void zlyTyp(Wartosc::Typ oczekiwany, Wartosc::Typ jest) {
  throw BladWykonania(std::string("Oczekiwano typu: ") + NazwaTypu(oczekiwany) + ", otrzymano: " + NazwaTypu(jest) + ".");
}

// It leaves zrodlo() at the empty default, so opis() shows such a block as "{|| ... }".
class BlokCpp : public Blok {
 public:
  explicit BlokCpp(std::function<Wartosc(Argumenty)> f) : f_(std::move(f)) {}
  Wartosc wykonaj(Argumenty a) override { return f_(a); }

 private:
  std::function<Wartosc(Argumenty)> f_;
};
}  // namespace

// The type is checked before std::get, so a mismatch raises BladWykonania and not
// std::bad_variant_access. The result is a reference into this value and lasts only while the
// value keeps its type.
#define KS_DOSTEP(Typ_, Cpp, metoda)              \
  Cpp Wartosc::metoda() const {                     \
    if (typ() != Typ::Typ_) zlyTyp(Typ::Typ_, typ()); \
    return std::get<static_cast<size_t>(Typ::Typ_)>(v_); \
  }

bool Wartosc::logiczna() const {
  if (!jestLogiczna()) zlyTyp(Typ::Logiczna, typ());
  return std::get<bool>(v_);
}
KS_DOSTEP(Liczba, const Liczba&, liczba)
KS_DOSTEP(Tekst, const std::string&, tekst)
KS_DOSTEP(Data, const Data&, data)
KS_DOSTEP(Tablica, const TablicaPtr&, tablicaPtr)
KS_DOSTEP(Obiekt, const ObiektPtr&, obiekt)
KS_DOSTEP(Blok, const BlokPtr&, blok)
#undef KS_DOSTEP

Tablica& Wartosc::tablica() const { return *tablicaPtr(); }

int Wartosc::calkowitaLub(int dom) const {
  return jestLiczba() ? static_cast<int>(std::get<Liczba>(v_).calkowita()) : dom;
}

bool Wartosc::pusta() const {
  switch (typ()) {
    case Typ::Nil: return true;
    case Typ::Logiczna: return !std::get<bool>(v_);
    case Typ::Liczba: return std::get<Liczba>(v_).zero();
    case Typ::Tekst: return std::get<std::string>(v_).find_first_not_of(" \t\r\n") == std::string::npos;
    case Typ::Data: return std::get<Data>(v_).pusta();
    // Only the length counts: an array holding one NIL is not empty.
    case Typ::Tablica: return std::get<TablicaPtr>(v_)->empty();
    case Typ::Obiekt: return !std::get<ObiektPtr>(v_);
    case Typ::Blok: return !std::get<BlokPtr>(v_);
  }
  return true;
}

char Wartosc::litera() const {
  static const char l[] = "ULNCDAOB";
  // A text has index 3, so it gives 'C'.
  return l[v_.index()];
}

std::string Wartosc::opis() const {
  switch (typ()) {
    case Typ::Nil: return "NIL";
    case Typ::Logiczna: return std::get<bool>(v_) ? ".T." : ".F.";
    case Typ::Liczba: return std::get<Liczba>(v_).tekst();
    case Typ::Tekst: return "\"" + std::get<std::string>(v_) + "\"";
    case Typ::Data: return std::get<Data>(v_).dtoc();
    case Typ::Tablica: {
      std::string s = "{";
      const auto& t = *std::get<TablicaPtr>(v_);
      for (size_t i = 0; i < t.size(); ++i) s += (i ? ", " : "") + t[i].opis();
      return s + "}";
    }
    case Typ::Obiekt: {
      const auto& o = std::get<ObiektPtr>(v_);
      return o ? std::string("<").append(o->nazwaKlasy()).append(">") : "<NIL>";
    }
    case Typ::Blok: {
      const auto& b = std::get<BlokPtr>(v_);
      auto z = b ? b->zrodlo() : std::string();
      return z.empty() ? "{|| ... }" : z;
    }
  }
  return "";
}

const Wartosc& Wartosc::operator[](size_t i) const {
  static const Wartosc nil;
  // Zero is turned away before i - 1 could wrap round. With three elements, i = 3 reads t[2] and i
  // = 4 gives NIL.
  if (!jestTablica() || i == 0) return nil;
  const auto& t = *std::get<TablicaPtr>(v_);
  return i <= t.size() ? t[i - 1] : nil;
}

bool operator==(const Wartosc& a, const Wartosc& b) {
  if (a.v_.index() != b.v_.index()) return false;
  // Shared pointers compare by address: two arrays built apart from equal elements differ, a
  // copied value equals its source.
  return a.v_ == b.v_;
}

BlokPtr UtworzBlok(std::function<Wartosc(Argumenty)> f) { return std::make_shared<BlokCpp>(std::move(f)); }

Wartosc EvalWartosc(const Wartosc& b, Argumenty args) {
  // The type test comes first because blok() throws for any other type.
  if (!b.jestBlok() || !b.blok()) return Wartosc();
  return b.blok()->wykonaj(args);
}

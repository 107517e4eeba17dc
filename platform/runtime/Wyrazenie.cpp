#include "Wyrazenie.h"

#include <cctype>
#include <optional>
#include <utility>
#include <vector>

#include "Blad.h"
#include "Obiekt.h"
#include "Tekst.h"

void ZrodloPol::ustawPole(int, const Wartosc&) { throw BladWykonania("Tego pola nie można zmienić."); }

bool PoleZWartosci(const Wartosc& w, PoleSurowe& p) {
  using R = PoleSurowe::Rodzaj;
  switch (w.typ()) {
    case Wartosc::Typ::Nil: p.rodzaj = R::Nil; return true;
    case Wartosc::Typ::Logiczna:
      p.rodzaj = R::Logiczna;
      p.logiczna = w.logicznaLub(false);
      return true;
    case Wartosc::Typ::Liczba: {
      const Liczba l = w.liczbaLub(Liczba());
      p.rodzaj = R::Liczba;
      p.liczba = l.mantysa();
      p.skala = static_cast<int8_t>(l.skala());
      return true;
    }
    case Wartosc::Typ::Tekst:
      p.rodzaj = R::Tekst;
      p.tekst = w.tekst();
      return true;
    case Wartosc::Typ::Data:
      p.rodzaj = R::Data;
      p.liczba = w.dataLub().dniOdEpoki();
      return true;
    default: p.rodzaj = R::Brak; return false;
  }
}

namespace {
std::function<ZrodloPol*()> gDomyslne;
}

std::function<ZrodloPol*()> UstawDomyslneZrodloPol(std::function<ZrodloPol*()> f) { return std::exchange(gDomyslne, std::move(f)); }
ZrodloPol* DomyslneZrodloPol() { return gDomyslne ? gDomyslne() : nullptr; }

namespace wyrazenia {

// ---------------------------------------------------------------- evaluation state

// Locals of one block activation; shared so that inner blocks see their outer
// block's parameters after it returned.
using Lokalne = std::shared_ptr<std::vector<Wartosc>>;

struct Ramka {
  ZrodloPol* zrodlo = nullptr;
  ObiektPtr self;
  Lokalne lokalne;
  std::shared_ptr<const Ramka> zewnetrzna;  // enclosing block's activation
};

class Kompilator;

[[noreturn]] void blad(const std::string& komunikat) { throw BladWykonania(komunikat); }

const char* nazwaTypu(const Wartosc& w) { return NazwaTypu(w.typ()); }

[[noreturn]] void niezgodne(const char* op, const Wartosc& a, const Wartosc& b) {
  blad(std::string("Niezgodne typy w operacji ") + op + ": " + nazwaTypu(a) + " i " + nazwaTypu(b) + ".");
}

bool jakoLogiczna(const Wartosc& w, const char* gdzie) {
  if (!w.jestLogiczna()) blad(std::string("Oczekiwano wartości logicznej w ") + gdzie + ", otrzymano: " + nazwaTypu(w) + ".");
  return w.logiczna();
}

// A filter is evaluated once per record: comparisons and logical operators
// answer through logiczna() and read constants and fields through wartosc()
// by reference, so that a record costs no copies of its texts.
class Wezel {
 public:
  virtual ~Wezel() = default;
  virtual Wartosc oblicz(const Ramka& r) const = 0;
  // The value without a copy where the node holds one (a constant, a
  // parameter, a field of the record); otherwise computed into `tmp`.
  virtual const Wartosc& wartosc(const Ramka& r, Wartosc& tmp) const {
    tmp = oblicz(r);
    return tmp;
  }
  // The value as a logical one, checked as the operator `gdzie` checks it.
  virtual bool logiczna(const Ramka& r, const char* gdzie) const;
  // Evaluating the node runs no code: a value read by reference before it stays valid.
  virtual bool lisc() const { return false; }
  // The value is always logical.
  virtual bool warunkowy() const { return false; }
  // A compiled filter's answer (0 or 1) for the source, -1 when the tree must answer.
  virtual int filtr(ZrodloPol*) const { return -1; }
  // Assignment target support.
  virtual bool przypisywalny() const { return false; }
  virtual void przypisz(const Ramka&, const Wartosc&) const { blad("Nie można przypisać wartości."); }
  // The node is a compiled filter (Filtr): a filter's evaluation calls it directly.
  bool skompilowany = false;
  // See Wyrazenie::porownaniaLiczb: the node's comparisons appended, false where it is something else.
  virtual bool porownaniaLiczb(std::vector<PorownanieLiczby>&) const { return false; }
  // A number constant (a literal, or a literal after a minus): its value.
  virtual std::optional<Liczba> stalaLiczba() const { return std::nullopt; }
  // A field read by name (FIELD->NAME or a plain name): the name.
  virtual const std::string* nazwaPola() const { return nullptr; }
};
using W = std::unique_ptr<Wezel>;

bool Wezel::logiczna(const Ramka& r, const char* gdzie) const { return jakoLogiczna(oblicz(r), gdzie); }

class Stala : public Wezel {
 friend class Kompilator;

 public:
  explicit Stala(Wartosc w) : w_(std::move(w)) {}
  Wartosc oblicz(const Ramka&) const override { return w_; }
  const Wartosc& wartosc(const Ramka&, Wartosc&) const override { return w_; }
  bool lisc() const override { return true; }
  std::optional<Liczba> stalaLiczba() const override {
    if (!w_.jestLiczba()) return std::nullopt;
    return w_.liczba();
  }

 private:
  Wartosc w_;
};

// A parameter of a block: `glebokosc` blocks outwards, slot `indeks`.
class Lokalna : public Wezel {
 public:
  Lokalna(int glebokosc, int indeks) : g_(glebokosc), i_(indeks) {}
  Wartosc oblicz(const Ramka& r) const override { return slot(r); }
  const Wartosc& wartosc(const Ramka& r, Wartosc&) const override { return slot(r); }
  bool lisc() const override { return true; }
  bool przypisywalny() const override { return true; }
  void przypisz(const Ramka& r, const Wartosc& w) const override { slot(r) = w; }

 private:
  Wartosc& slot(const Ramka& r) const {
    const Ramka* f = &r;
    for (int k = 0; k < g_; ++k) f = f->zewnetrzna.get();
    return (*f->lokalne)[static_cast<size_t>(i_)];
  }
  int g_, i_;
};

ZrodloPol* zrodloRamki(const Ramka& r) { return r.zrodlo ? r.zrodlo : DomyslneZrodloPol(); }

// A field read by name. The position is cached per source and structure version:
// a filter over 100,000 records looks the name up once.
class PoleRekordu : public Wezel {
 friend class Kompilator;

 public:
  PoleRekordu(std::string nazwa, bool tylkoPole) : nazwa_(std::move(nazwa)), tylkoPole_(tylkoPole) {}
  Wartosc oblicz(const Ramka& r) const override {
    ZrodloPol* z = zrodloRamki(r);
    int i = indeks(z);
    if (i >= 0) return z->pole(i);
    if (!tylkoPole_) {
      auto& zm = ZmiennePubliczne::instancja();
      if (zm.istnieje(nazwa_)) return zm.pobierz(nazwa_);
      blad("Nieznane pole lub zmienna: " + nazwa_ + ".");
    }
    blad("Nieznane pole: " + nazwa_ + ".");
  }
  const Wartosc& wartosc(const Ramka& r, Wartosc& tmp) const override {
    ZrodloPol* z = zrodloRamki(r);
    int i = indeks(z);
    if (i >= 0) return z->wartoscPola(i, tmp);
    tmp = oblicz(r);
    return tmp;
  }
  bool lisc() const override { return true; }
  const std::string* nazwaPola() const override { return &nazwa_; }
  bool przypisywalny() const override { return true; }
  void przypisz(const Ramka& r, const Wartosc& w) const override {
    ZrodloPol* z = zrodloRamki(r);
    int i = indeks(z);
    if (i >= 0) return z->ustawPole(i, w);
    if (!tylkoPole_) return ZmiennePubliczne::instancja().ustaw(nazwa_, w);
    blad("Nieznane pole: " + nazwa_ + ".");
  }

 private:
  int indeks(ZrodloPol* z) const {
    if (!z) return -1;
    if (z != zrodlo_ || z->wersjaStruktury() != wersja_) {
      zrodlo_ = z;
      wersja_ = z->wersjaStruktury();
      indeks_ = z->indeksPola(nazwa_);
    }
    return indeks_;
  }
  std::string nazwa_;
  bool tylkoPole_;
  mutable ZrodloPol* zrodlo_ = nullptr;
  mutable uint64_t wersja_ = 0;
  mutable int indeks_ = -1;
};

class Zmienna : public Wezel {
 public:
  explicit Zmienna(std::string nazwa) : nazwa_(std::move(nazwa)) {}
  Wartosc oblicz(const Ramka&) const override {
    auto& zm = ZmiennePubliczne::instancja();
    if (!zm.istnieje(nazwa_)) blad("Nieznana zmienna: " + nazwa_ + ".");
    return zm.pobierz(nazwa_);
  }
  bool przypisywalny() const override { return true; }
  void przypisz(const Ramka&, const Wartosc& w) const override { ZmiennePubliczne::instancja().ustaw(nazwa_, w); }

 private:
  std::string nazwa_;
};

class Self : public Wezel {
 public:
  Wartosc oblicz(const Ramka& r) const override {
    if (!r.self) blad("Blok kodu nie należy do żadnego obiektu (::).");
    return Wartosc(r.self);
  }
};

class TablicaLiteral : public Wezel {
 public:
  explicit TablicaLiteral(std::vector<W> el) : el_(std::move(el)) {}
  Wartosc oblicz(const Ramka& r) const override {
    Tablica t;
    t.reserve(el_.size());
    for (const auto& e : el_) t.push_back(e ? e->oblicz(r) : Wartosc());
    return Wartosc(std::move(t));
  }

 private:
  std::vector<W> el_;
};

class Indeks : public Wezel {
 public:
  Indeks(W t, W i) : t_(std::move(t)), i_(std::move(i)) {}
  Wartosc oblicz(const Ramka& r) const override {
    Wartosc t = t_->oblicz(r);
    return element(t, r);
  }
  bool przypisywalny() const override { return true; }
  void przypisz(const Ramka& r, const Wartosc& w) const override {
    Wartosc t = t_->oblicz(r);
    size_t i = pozycja(t, r);
    t.tablica()[i - 1] = w;
  }

 private:
  size_t pozycja(const Wartosc& t, const Ramka& r) const {
    if (!t.jestTablica()) blad(std::string("Indeksowanie wartości, która nie jest tablicą: ") + nazwaTypu(t) + ".");
    Wartosc i = i_->oblicz(r);
    if (!i.jestLiczba()) blad("Indeks tablicy musi być liczbą.");
    int64_t n = i.liczba().calkowita();
    if (n < 1 || static_cast<size_t>(n) > t.tablica().size())
      blad("Indeks tablicy poza zakresem: " + std::to_string(n) + " (elementów: " + std::to_string(t.tablica().size()) + ").");
    return static_cast<size_t>(n);
  }
  Wartosc element(const Wartosc& t, const Ramka& r) const { return t.tablica()[pozycja(t, r) - 1]; }
  W t_, i_;
};

class Przypisanie : public Wezel {
 public:
  Przypisanie(W cel, W w) : cel_(std::move(cel)), w_(std::move(w)) {}
  Wartosc oblicz(const Ramka& r) const override {
    Wartosc w = w_->oblicz(r);
    cel_->przypisz(r, w);
    return w;
  }

 private:
  W cel_, w_;
};

// ---------------------------------------------------------------- operators

int porownajTeksty(const std::string& a, const std::string& b) { return a.compare(b) < 0 ? -1 : a == b ? 0 : 1; }

// Ordering for < <= > >=: both sides of one comparable type.
int porownaj(const Wartosc& a, const Wartosc& b, const char* op) {
  if (a.typ() != b.typ()) niezgodne(op, a, b);
  switch (a.typ()) {
    case Wartosc::Typ::Liczba: return a.liczba() < b.liczba() ? -1 : a.liczba() == b.liczba() ? 0 : 1;
    case Wartosc::Typ::Tekst: return porownajTeksty(a.tekst(), b.tekst());
    case Wartosc::Typ::Data: return a.data() < b.data() ? -1 : a.data() == b.data() ? 0 : 1;
    case Wartosc::Typ::Logiczna: return int(a.logiczna()) - int(b.logiczna());
    default: niezgodne(op, a, b);
  }
}

// The runtime's "=": texts compare up to the right side's length (a text
// "starts with" test), everything else as "==". NIL equals only NIL.
bool rowneLuzno(const Wartosc& a, const Wartosc& b) {
  if (a.nil() || b.nil()) return a.nil() && b.nil();
  if (a.jestTekst() && b.jestTekst()) return ZaczynaSieOd(a.tekst(), b.tekst());
  if (a.typ() != b.typ()) niezgodne("=", a, b);
  return a == b;
}

bool rowneScisle(const Wartosc& a, const Wartosc& b) {
  if (a.nil() || b.nil()) return a.nil() && b.nil();
  if (a.typ() != b.typ()) niezgodne("==", a, b);
  return a == b;
}

enum class Op { Dodaj, Odejmij, Mnoz, Dziel, Reszta, Potega, Rowne, RowneScisle, Rozne, Mniej, MniejRowne, Wiecej, WiecejRowne, Zawiera };

bool relacyjny(Op op) { return op >= Op::Rowne; }

bool relacja(Op op, const Wartosc& a, const Wartosc& b) {
  switch (op) {
    case Op::Rowne: return rowneLuzno(a, b);
    case Op::RowneScisle: return rowneScisle(a, b);
    case Op::Rozne: return !rowneLuzno(a, b);
    case Op::Mniej: return porownaj(a, b, "<") < 0;
    case Op::MniejRowne: return porownaj(a, b, "<=") <= 0;
    case Op::Wiecej: return porownaj(a, b, ">") > 0;
    case Op::WiecejRowne: return porownaj(a, b, ">=") >= 0;
    case Op::Zawiera:
      if (a.jestTekst() && b.jestTekst()) return b.tekst().find(a.tekst()) != std::string::npos;
      niezgodne("$", a, b);
    default: return false;
  }
}

Wartosc dwuargumentowy(Op op, const Wartosc& a, const Wartosc& b) {
  switch (op) {
    case Op::Dodaj:
      if (a.jestLiczba() && b.jestLiczba()) return a.liczba() + b.liczba();
      if (a.jestTekst() && b.jestTekst()) return a.tekst() + b.tekst();
      if (a.jestData() && b.jestLiczba()) return a.data() + static_cast<int>(b.liczba().calkowita());
      if (a.jestLiczba() && b.jestData()) return b.data() + static_cast<int>(a.liczba().calkowita());
      niezgodne("+", a, b);
    case Op::Odejmij:
      if (a.jestLiczba() && b.jestLiczba()) return a.liczba() - b.liczba();
      if (a.jestData() && b.jestData()) return Wartosc(a.data() - b.data());
      if (a.jestData() && b.jestLiczba()) return a.data() - static_cast<int>(b.liczba().calkowita());
      if (a.jestTekst() && b.jestTekst()) return RTrim(a.tekst()) + b.tekst();
      niezgodne("-", a, b);
    case Op::Mnoz:
      if (a.jestLiczba() && b.jestLiczba()) return a.liczba() * b.liczba();
      niezgodne("*", a, b);
    case Op::Dziel:
      if (a.jestLiczba() && b.jestLiczba()) return a.liczba() / b.liczba();
      niezgodne("/", a, b);
    case Op::Reszta:
      if (a.jestLiczba() && b.jestLiczba()) return a.liczba() % b.liczba();
      niezgodne("%", a, b);
    case Op::Potega: {
      if (!a.jestLiczba() || !b.jestLiczba()) niezgodne("**", a, b);
      if (!b.liczba().calkowitaWartosc() || b.liczba() < Liczba(0) || b.liczba() > Liczba(64))
        blad("Wykładnik potęgi musi być liczbą całkowitą od 0 do 64.");
      Liczba w(1);
      for (int64_t i = 0; i < b.liczba().calkowita(); ++i) w *= a.liczba();
      return w;
    }
    default: return relacja(op, a, b);
  }
}

class Dwuargumentowy : public Wezel {
 friend class Kompilator;

 public:
  Dwuargumentowy(Op op, W a, W b) : op_(op), a_(std::move(a)), b_(std::move(b)) {}
  Wartosc oblicz(const Ramka& r) const override {
    if (relacyjny(op_)) return logiczna(r, "");
    return dwuargumentowy(op_, a_->oblicz(r), b_->oblicz(r));
  }
  bool logiczna(const Ramka& r, const char* gdzie) const override {
    if (!relacyjny(op_)) return Wezel::logiczna(r, gdzie);
    Wartosc ta, tb;
    // The left side is held by reference only while the right one runs no code that could move the record.
    if (b_->lisc()) return relacja(op_, a_->wartosc(r, ta), b_->wartosc(r, tb));
    ta = a_->oblicz(r);
    return relacja(op_, ta, b_->wartosc(r, tb));
  }
  bool warunkowy() const override { return relacyjny(op_); }
  bool porownaniaLiczb(std::vector<PorownanieLiczby>& w) const override {
    using P = PorownanieLiczby::Op;
    P op;
    switch (op_) {
      case Op::Rowne:
      case Op::RowneScisle: op = P::Rowne; break;
      case Op::Rozne: op = P::Rozne; break;
      case Op::Mniej: op = P::Mniej; break;
      case Op::MniejRowne: op = P::MniejRowne; break;
      case Op::Wiecej: op = P::Wiecej; break;
      case Op::WiecejRowne: op = P::WiecejRowne; break;
      default: return false;
    }
    const std::string* pole = a_->nazwaPola();
    std::optional<Liczba> c = b_->stalaLiczba();
    if (!pole || !c) {
      // The constant on the left: the comparison turned round.
      pole = b_->nazwaPola();
      c = a_->stalaLiczba();
      if (!pole || !c) return false;
      if (op == P::Mniej) op = P::Wiecej;
      else if (op == P::MniejRowne) op = P::WiecejRowne;
      else if (op == P::Wiecej) op = P::Mniej;
      else if (op == P::WiecejRowne) op = P::MniejRowne;
    }
    w.push_back({*pole, op, *c});
    return true;
  }

 private:
  Op op_;
  W a_, b_;
};

class Logiczny : public Wezel {
 friend class Kompilator;

 public:
  Logiczny(bool lub, W a, W b) : lub_(lub), a_(std::move(a)), b_(std::move(b)) {}
  Wartosc oblicz(const Ramka& r) const override { return logiczna(r, ""); }
  bool logiczna(const Ramka& r, const char*) const override {
    const char* gdzie = lub_ ? ".OR." : ".AND.";
    bool a = a_->logiczna(r, gdzie);
    if (lub_ ? a : !a) return a;
    return b_->logiczna(r, gdzie);
  }
  bool warunkowy() const override { return true; }
  bool porownaniaLiczb(std::vector<PorownanieLiczby>& w) const override { return !lub_ && a_->porownaniaLiczb(w) && b_->porownaniaLiczb(w); }

 private:
  bool lub_;
  W a_, b_;
};

class Nie : public Wezel {
 friend class Kompilator;

 public:
  explicit Nie(W a) : a_(std::move(a)) {}
  Wartosc oblicz(const Ramka& r) const override { return logiczna(r, ""); }
  bool logiczna(const Ramka& r, const char*) const override { return !a_->logiczna(r, ".NOT."); }
  bool warunkowy() const override { return true; }

 private:
  W a_;
};

// ---------------------------------------------------------------- compiled filters

// A filter of fields, constants, comparisons and .AND./.OR./.NOT. (what a
// record filter nearly always is) runs as a list of tests, each saying where
// to go on when it holds and when it does not, so that the tests run in the
// tree's order and as far as the tree's short-circuit goes. Field positions
// are found once per source and structure, not per record, and a field
// compared with a number is compared as an integer at the field's scale.
// Whatever the tests do not cover (a name the source lacks, a value of
// another type) goes the interpreter's way, so answers and messages are the same.
// In this file alone, so that its calls are direct and inlined in a shared library.
namespace {
// Where a plan answers for no source yet: no source a filter is given.
class Zaden final : public ZrodloPol {
 public:
  int indeksPola(std::string_view) override { return -1; }
  Wartosc pole(int) override { return Wartosc(); }
} gZaden;

class Plan {
 public:
  // Where a test leads: the next test, or the filter's answer.
  static constexpr int kTak = -1, kNie = -2;
  struct Operand {
    int pole = -1;  // position in nazwy_, or -1 for the constant
    Wartosc stala;
    mutable PoleSurowe surowa;  // the constant's, once the plan stays where it is
  };
  // No raw form has this scale.
  static constexpr int16_t kBezSkali = INT16_MAX;
  enum class Rodzaj : uint8_t {
    Liczbowa,  // a field against a number constant, as integers at the field's scale
    Szukana,   // a text constant sought in a field ("Łódź" $ NAZWA_SKR)
    Logiczna,  // a field or a constant alone must be logical
    Ogolna,
    Tak, Nie,  // the filter's answer: the steps' end
  };
  struct Test {
    Rodzaj rodzaj = Rodzaj::Ogolna;
    // The answer of a number test for the field against the constant below
    // (bit 0), equal (bit 1), above (bit 2): no switch on the operator per record.
    uint8_t maska = 0;
    bool stalaZLewej = false;
    Op op = Op::Rowne;
    int naTak = kTak, naNie = kNie;
    // The field a one-field test reads (a place in nazwy_).
    int pole = -1;
    // The field's last scale, and whether the constant is exact at it (Krok::mantysa).
    mutable int skala = -1;
    mutable bool dokladna = false;
    Operand x, y;
    const char* gdzie = "";
    Liczba liczba;
  };

  // What a test needs per record, apart from the rest: the steps of a
  // filter lie close together.
  struct Krok {
    Rodzaj rodzaj;
    uint8_t maska = 0;
    // The scale a number field must have for its mantissa to compare with
    // `mantysa` as it is; kBezSkali until the constant is made for a scale,
    // and while it is not exact at it. (Wider than the field's, so that the
    // kind and the scale are never read as one: a source writes them a byte
    // each, and a wider read of two fresh bytes waits for both to be written.)
    mutable int16_t skala = kBezSkali;
    int pole = -1;
    int naTak = kTak, naNie = kNie;
    // A bound of a range (MIES_KS >= 3 .AND. MIES_KS <= 5): the test's
    // holding leads to the other bound's test of the same field, and its
    // failing goes where that one's does. Both are answered on one read, as
    // a range, while both constants are made for the field's scale. -1 otherwise.
    int zakres = -1;
    // 1: the test holds from a value up (>, >=); -1: up to a value (<, <=); 0: neither.
    int8_t granica = 0;
    // The range's bounds the other way round (the upper one's test first).
    bool odwrotny = false;
    // The constant at the field's last scale.
    mutable int64_t mantysa = 0;
    // For a bound: the last value (the first for a lower one) the test holds for, at that scale.
    mutable int64_t skrajna = 0;
    // naTak, naNie and zakres as the steps themselves, and the text a
    // Szukana test seeks, once the plan stays where it is.
    mutable const Krok* tak = nullptr;
    mutable const Krok* nie = nullptr;
    mutable const Krok* para = nullptr;
    mutable std::string_view szukany = {};
  };
  static constexpr uint8_t kPonizej = 1, kRowna = 2, kPowyzej = 4;

  int dodaj(Test t) {
    int8_t g = 0;
    if (t.rodzaj == Rodzaj::Liczbowa && (t.maska == kPowyzej || t.maska == (kRowna | kPowyzej))) g = 1;
    if (t.rodzaj == Rodzaj::Liczbowa && (t.maska == kPonizej || t.maska == (kPonizej | kRowna))) g = -1;
    kroki_.push_back(Krok{t.rodzaj, t.maska, kBezSkali, t.pole, t.naTak, t.naNie, -1, g});
    testy_.push_back(std::move(t));
    return static_cast<int>(testy_.size()) - 1;
  }
  int pole(const std::string& nazwa) {
    for (size_t i = 0; i < nazwy_.size(); ++i)
      if (RownyBezWielkosci(nazwy_[i], nazwa)) return static_cast<int>(i);
    nazwy_.push_back(nazwa);
    return static_cast<int>(nazwy_.size()) - 1;
  }
  void ustawPoczatek(int k) {
    poczatek_ = k;
    for (Krok& a : kroki_) {
      if (a.rodzaj != Rodzaj::Liczbowa || a.naTak < 0) continue;
      const Krok& b = kroki_[static_cast<size_t>(a.naTak)];
      if (b.rodzaj == Rodzaj::Liczbowa && b.pole == a.pole && b.naNie == a.naNie && a.granica && b.granica == -a.granica) {
        a.zakres = a.naTak;
        a.odwrotny = a.granica < 0;
      }
    }
  }

  // The plan answers for the source as it is: the positions are found, and it has every field.
  [[gnu::always_inline]] bool gotowy(ZrodloPol* z) const { return z == pelne_ && z->wersjaStruktury() == wersja_; }
  // The source the plan answers for, where gotowy() is not sure: the one
  // given or else the selected work area's, its positions found again where
  // it is another or has changed. Nothing when there is none, or when it
  // lacks one of the fields: the interpreter answers (it reads public
  // variables of those names, or says the field is unknown).
  [[gnu::noinline]] ZrodloPol* przygotuj(ZrodloPol* z) const {
    if (!z) z = DomyslneZrodloPol();
    if (!z) return nullptr;
    if (z != zrodlo_ || z->wersjaStruktury() != wersja_) rozpoznaj(z);
    return pelny_ ? z : nullptr;
  }

  [[gnu::always_inline]] bool ocen(ZrodloPol* z) const {
    Pobrane p;
    const Krok* k = start_;
    for (;;) {
      bool w;
      if (k->rodzaj == Rodzaj::Liczbowa) [[likely]] {
        const PoleSurowe& v = pole(k->pole, z, p);
        // A number at the scale the constant was last made for, and exactly: integers compared.
        if (v.rodzaj == PoleSurowe::Rodzaj::Liczba && v.skala == k->skala) [[likely]] {
          if (k->para) {
            const Krok& b = *k->para;
            if (b.skala == k->skala) [[likely]] {
              int64_t od = k->skrajna, doo = b.skrajna;
              if (k->odwrotny) std::swap(od, doo);
              k = v.liczba >= od && v.liczba <= doo ? b.tak : b.nie;
              continue;
            }
          }
          w = porownanie(*k, v.liczba);
        } else {
          w = liczbowa(static_cast<int>(k - kroki_.data()), z, p);
        }
      } else if (k->rodzaj >= Rodzaj::Tak) {
        return k->rodzaj == Rodzaj::Tak;
      } else if (k->rodzaj == Rodzaj::Szukana) {
        const PoleSurowe& b = pole(k->pole, z, p);
        if (b.rodzaj == PoleSurowe::Rodzaj::Tekst) [[likely]] w = b.tekst.find(k->szukany) != std::string_view::npos;
        else w = test(static_cast<int>(k - kroki_.data()), z, p);
      } else {
        w = test(static_cast<int>(k - kroki_.data()), z, p);
      }
      k = w ? k->tak : k->nie;
    }
  }
  [[gnu::always_inline]] static bool porownanie(const Krok& k, int64_t m) { return (k.maska >> ((m > k.mantysa) - (m < k.mantysa) + 1)) & 1; }

  static bool wynik(Op op, int c) {
    switch (op) {
      case Op::Rowne:
      case Op::RowneScisle: return c == 0;
      case Op::Rozne: return c != 0;
      case Op::Mniej: return c < 0;
      case Op::MniejRowne: return c <= 0;
      case Op::Wiecej: return c > 0;
      default: return c >= 0;
    }
  }

 private:
  void rozpoznaj(ZrodloPol* z) const {
    zrodlo_ = z;
    wersja_ = z->wersjaStruktury();
    pelny_ = true;
    indeksy_.assign(nazwy_.size(), -1);
    for (size_t i = 0; i < nazwy_.size(); ++i)
      if ((indeksy_[i] = z->indeksPola(nazwy_[i])) < 0) pelny_ = false;
    pelne_ = pelny_ ? z : &gZaden;
    // The plan is in its node by now and no longer moves: views of its texts
    // and steps stay valid. The answers are steps past the tests.
    const size_t n = testy_.size();
    if (kroki_.size() == n) {
      kroki_.push_back(Krok{Rodzaj::Tak});
      kroki_.push_back(Krok{Rodzaj::Nie});
    }
    auto krok = [&](int i) { return &kroki_[i == kTak ? n : i == kNie ? n + 1 : static_cast<size_t>(i)]; };
    start_ = krok(poczatek_);
    for (size_t i = 0; i < n; ++i) {
      const Test& t = testy_[i];
      if (t.x.pole < 0) PoleZWartosci(t.x.stala, t.x.surowa);
      if (t.y.pole < 0) PoleZWartosci(t.y.stala, t.y.surowa);
      Krok& k = kroki_[i];
      k.tak = krok(k.naTak), k.nie = krok(k.naNie);
      k.para = k.zakres >= 0 ? krok(k.zakres) : nullptr;
      k.szukany = t.x.surowa.tekst;
    }
  }

  // The field the last test read: the next one reading it too (MIES_KS >= 3
  // .AND. MIES_KS <= 5) does not ask the source again.
  struct Pobrane {
    int pole = -1;
    // Filled by the first read: nothing is cleared per record.
    union {
      PoleSurowe s;
    };
    Pobrane() {}
  };
  // The operand's raw form into `s`: from the source where it has one,
  // otherwise from its value (made into `tmp` by a source that does not
  // hold it). Brak for values no raw form covers.
  [[gnu::always_inline]] void surowa(const Operand& o, ZrodloPol* z, Wartosc& tmp, Pobrane& p, PoleSurowe& s, bool zapamietaj) const {
    const int k = indeksy_[static_cast<size_t>(o.pole)];
    if (z->poleSurowe(k, s)) {
      if (zapamietaj) p.pole = o.pole;
      return;
    }
    zWartosci(o, k, z, tmp, p, s, zapamietaj);
  }
  [[gnu::noinline]] void zWartosci(const Operand& o, int k, ZrodloPol* z, Wartosc& tmp, Pobrane& p, PoleSurowe& s, bool zapamietaj) const {
    const Wartosc& v = z->wartoscPola(k, tmp);
    PoleZWartosci(v, s);
    // A value made into tmp is not the source's: the next read overwrites it.
    if (zapamietaj) p.pole = &v != &tmp ? o.pole : -1;
  }
  // A one-field test's field, read into the remembered slot.
  [[gnu::always_inline]] const PoleSurowe& pole(int n, ZrodloPol* z, Pobrane& p) const {
    if (n != p.pole) {
      // Nothing but the slot lives across the call: the way through a value works its arguments out again.
      if (z->poleSurowe(indeksy_[static_cast<size_t>(n)], p.s)) [[likely]] p.pole = n;
      else zWartosciPola(n, z, p);
    }
    return p.s;
  }
  const PoleSurowe& pole(const Operand& o, ZrodloPol* z, Pobrane& p) const { return pole(o.pole, z, p); }
  [[gnu::noinline]] void zWartosciPola(int n, ZrodloPol* z, Pobrane& p) const {
    Operand o;
    o.pole = n;
    zWartosci(o, indeksy_[static_cast<size_t>(n)], z, tmp_[0], p, p.s, true);
  }
  // The value itself, where the raw forms do not decide: the answer or the
  // message is the interpreter's.
  const Wartosc& wartosc(const Operand& o, ZrodloPol* z, Wartosc& tmp) const {
    if (o.pole < 0) return o.stala;
    return z->wartoscPola(indeksy_[static_cast<size_t>(o.pole)], tmp);
  }
  [[gnu::noinline]] bool przezWartosci(const Test& t, ZrodloPol* z, Pobrane& p) const {
    p.pole = -1;
    const Wartosc& a = wartosc(t.x, z, tmp_[0]);
    if (t.rodzaj == Rodzaj::Logiczna) return jakoLogiczna(a, t.gdzie);
    return relacja(t.op, a, wartosc(t.y, z, tmp_[1]));
  }

  // The field's number against the constant (-1, 0, 1), the constant made
  // for the field's scale first where it was last made for another.
  int porownajLiczby(int64_t m, int skala, const Test& t, const Krok& k) const {
    if (skala != t.skala) [[unlikely]] {
      const Liczba& c = t.liczba;
      t.skala = skala;
      int64_t cm = c.mantysa();
      t.dokladna = skala >= c.skala();
      for (int i = c.skala(); t.dokladna && i < skala; ++i)
        if (__builtin_mul_overflow(cm, int64_t(10), &cm)) t.dokladna = false;
      k.mantysa = cm;
      // A bound's last value, unless the test holds for none (> the largest mantissa).
      k.skrajna = cm;
      if (k.granica > 0 && k.maska == kPowyzej && __builtin_add_overflow(cm, int64_t(1), &k.skrajna)) t.dokladna = false;
      if (k.granica < 0 && k.maska == kPonizej && __builtin_sub_overflow(cm, int64_t(1), &k.skrajna)) t.dokladna = false;
      k.skala = t.dokladna ? static_cast<int16_t>(skala) : kBezSkali;
    }
    if (t.dokladna) [[likely]] return m < k.mantysa ? -1 : m > k.mantysa ? 1 : 0;
    return porownajDokladnie(m, skala, t.liczba);
  }
  [[gnu::noinline]] static int porownajDokladnie(int64_t m, int skala, const Liczba& c) {
    const Liczba v = Liczba::zMantysy(m, skala);
    return v < c ? -1 : v == c ? 0 : 1;
  }

  // -1 where the raw forms do not decide (other types, NIL in an ordering).
  [[gnu::noinline]] static int relacjaSurowa(Op op, const PoleSurowe& a, const PoleSurowe& b) {
    using R = PoleSurowe::Rodzaj;
    if (a.rodzaj == R::Brak || b.rodzaj == R::Brak) return -1;
    if (a.rodzaj == R::Nil || b.rodzaj == R::Nil) {
      if (op == Op::Rowne || op == Op::RowneScisle) return a.rodzaj == b.rodzaj;
      if (op == Op::Rozne) return a.rodzaj != b.rodzaj;
      return -1;
    }
    if (a.rodzaj != b.rodzaj) return -1;
    int c;
    switch (a.rodzaj) {
      case R::Tekst:
        // "=" and "!=" compare up to the right side's length.
        if (op == Op::Rowne || op == Op::Rozne) return (a.tekst.substr(0, b.tekst.size()) == b.tekst) == (op == Op::Rowne);
        if (op == Op::Zawiera) return b.tekst.find(a.tekst) != std::string_view::npos;
        c = a.tekst.compare(b.tekst);
        break;
      case R::Liczba:
        if (op == Op::Zawiera) return -1;
        if (a.skala == b.skala) c = a.liczba < b.liczba ? -1 : a.liczba > b.liczba;
        else c = Liczba::zMantysy(a.liczba, a.skala) < Liczba::zMantysy(b.liczba, b.skala) ? -1 : Liczba::zMantysy(a.liczba, a.skala) == Liczba::zMantysy(b.liczba, b.skala) ? 0 : 1;
        break;
      case R::Data:
        if (op == Op::Zawiera) return -1;
        c = a.liczba < b.liczba ? -1 : a.liczba > b.liczba;
        break;
      case R::Logiczna:
        if (op == Op::Zawiera) return -1;
        c = int(a.logiczna) - int(b.logiczna);
        break;
      default: return -1;
    }
    return wynik(op, c);
  }

  // A number test whose field is not a number at the constant's last scale:
  // the constant made for the field's scale, or the interpreter's answer.
  [[gnu::noinline]] bool liczbowa(int i, ZrodloPol* z, Pobrane& p) const {
    const Test& t = testy_[static_cast<size_t>(i)];
    const PoleSurowe& v = p.s;
    if (v.rodzaj == PoleSurowe::Rodzaj::Liczba) return (t.maska >> (porownajLiczby(v.liczba, v.skala, t, kroki_[static_cast<size_t>(i)]) + 1)) & 1;
    return przezWartosci(t, z, p);
  }
  // Every test but a number one.
  [[gnu::always_inline]] bool test(int i, ZrodloPol* z, Pobrane& p) const {
    using R = PoleSurowe::Rodzaj;
    const Test& t = testy_[static_cast<size_t>(i)];
    switch (t.rodzaj) {
      case Rodzaj::Liczbowa: pole(t.pole, z, p); return liczbowa(i, z, p);
      case Rodzaj::Szukana: {
        const PoleSurowe& b = pole(t.pole, z, p);
        if (b.rodzaj == R::Tekst) return b.tekst.find(t.x.surowa.tekst) != std::string_view::npos;
        break;
      }
      case Rodzaj::Logiczna: {
        if (t.x.pole < 0) break;
        const PoleSurowe& v = pole(t.x, z, p);
        if (v.rodzaj == R::Logiczna) return v.logiczna;
        break;
      }
      case Rodzaj::Ogolna: return ogolna(t, z, p);
      case Rodzaj::Tak:
      case Rodzaj::Nie: break;  // only steps answer so
    }
    return przezWartosci(t, z, p);
  }
  [[gnu::noinline]] bool ogolna(const Test& t, ZrodloPol* z, Pobrane& p) const {
    // The left side is read into the remembered slot, the right one beside it.
    PoleSurowe b;
    const PoleSurowe* a = &t.x.surowa;
    if (t.x.pole >= 0) a = &pole(t.x, z, p);
    const PoleSurowe* pb = &t.y.surowa;
    if (t.y.pole >= 0) {
      if (t.y.pole == t.x.pole) pb = a;
      else surowa(t.y, z, tmp_[1], p, b, false), pb = &b;
    }
    int w = relacjaSurowa(t.op, *a, *pb);
    if (w >= 0) return w;
    return przezWartosci(t, z, p);
  }

  std::vector<Test> testy_;
  mutable std::vector<Krok> kroki_;
  mutable const Krok* start_ = nullptr;
  std::vector<std::string> nazwy_;
  int poczatek_ = kTak;
  mutable ZrodloPol* zrodlo_ = nullptr;
  mutable uint64_t wersja_ = 0;
  mutable bool pelny_ = false;
  // zrodlo_ while it has every field; never null, so that the check per record needs no other test.
  mutable ZrodloPol* pelne_ = &gZaden;
  mutable std::vector<int> indeksy_;
  // For values a source makes rather than holds; a plan runs no code that could re-enter it.
  mutable Wartosc tmp_[2];
};
}  // namespace

class Kompilator {
 public:
  // The plan of a tree, or nothing when the tree has other nodes.
  static std::optional<Plan> plan(const Wezel& w) {
    Plan p;
    int k = test(p, w, "", Plan::kTak, Plan::kNie);
    if (k == kBrak) return std::nullopt;
    p.ustawPoczatek(k);
    return p;
  }

 private:
  static constexpr int kBrak = -100;
  static bool operand(Plan& p, const Wezel& w, Plan::Operand& o) {
    if (auto* s = dynamic_cast<const Stala*>(&w)) {
      o.stala = s->w_;
      return true;
    }
    if (auto* f = dynamic_cast<const PoleRekordu*>(&w)) {
      o.pole = p.pole(f->nazwa_);
      return true;
    }
    return false;
  }
  // The first test of `w`, leading to `tak` or `nie`. The right side is laid
  // out first, so that the left one knows where to go on.
  static int test(Plan& p, const Wezel& w, const char* gdzie, int tak, int nie) {
    Plan::Test t;
    t.naTak = tak;
    t.naNie = nie;
    if (auto* l = dynamic_cast<const Logiczny*>(&w)) {
      const char* g = l->lub_ ? ".OR." : ".AND.";
      int b = test(p, *l->b_, g, tak, nie);
      if (b == kBrak) return kBrak;
      return l->lub_ ? test(p, *l->a_, g, tak, b) : test(p, *l->a_, g, b, nie);
    }
    if (auto* n = dynamic_cast<const Nie*>(&w)) return test(p, *n->a_, ".NOT.", nie, tak);
    if (auto* d = dynamic_cast<const Dwuargumentowy*>(&w)) {
      if (!relacyjny(d->op_) || !operand(p, *d->a_, t.x) || !operand(p, *d->b_, t.y)) return kBrak;
      t.op = d->op_;
      if (t.op == Op::Zawiera && t.x.pole < 0 && t.x.stala.jestTekst() && t.y.pole >= 0) t.rodzaj = Plan::Rodzaj::Szukana;
      // A field against a number: compared as integers while the field holds a number.
      if (t.op != Op::Zawiera && (t.x.pole < 0) != (t.y.pole < 0)) {
        t.stalaZLewej = t.x.pole < 0;
        const Wartosc& c = (t.stalaZLewej ? t.x : t.y).stala;
        if (c.jestLiczba()) t.rodzaj = Plan::Rodzaj::Liczbowa;
        t.liczba = c.liczbaLub(Liczba());
        for (int k = -1; k <= 1; ++k)
          if (Plan::wynik(t.op, t.stalaZLewej ? -k : k)) t.maska = static_cast<uint8_t>(t.maska | 1 << (k + 1));
      }
      t.pole = t.rodzaj == Plan::Rodzaj::Szukana || t.stalaZLewej ? t.y.pole : t.x.pole;
      return p.dodaj(std::move(t));
    }
    // A field or a constant as an operand of .AND./.OR./.NOT. must be logical.
    if (*gdzie && operand(p, w, t.x)) {
      t.rodzaj = Plan::Rodzaj::Logiczna;
      t.gdzie = gdzie;
      t.pole = t.x.pole;
      return p.dodaj(std::move(t));
    }
    return kBrak;
  }
};

// The root of a compiled filter: the tests where they cover the source, the
// tree otherwise and for everything but the filter's answer.
namespace {
class Filtr final : public Wezel {
 public:
  Filtr(W drzewo, Plan plan) : drzewo_(std::move(drzewo)), plan_(std::move(plan)) { skompilowany = true; }
  Wartosc oblicz(const Ramka& r) const override { return drzewo_->oblicz(r); }
  bool logiczna(const Ramka& r, const char* gdzie) const override {
    ZrodloPol* z = r.zrodlo;
    if (!plan_.gotowy(z)) {
      z = plan_.przygotuj(z);
      if (!z) return drzewo_->logiczna(r, gdzie);
    }
    return plan_.ocen(z);
  }
  bool warunkowy() const override { return true; }
  int filtr(ZrodloPol* z) const override { return odpowiedz(z); }
  bool porownaniaLiczb(std::vector<PorownanieLiczby>& w) const override { return drzewo_->porownaniaLiczb(w); }
  [[gnu::always_inline]] int odpowiedz(ZrodloPol* z) const {
    if (!plan_.gotowy(z)) [[unlikely]] {
      z = plan_.przygotuj(z);
      if (!z) return -1;
    }
    return plan_.ocen(z);
  }

 private:
  W drzewo_;
  Plan plan_;
};
}  // namespace

W skompilujFiltr(W drzewo) {
  if (!drzewo->warunkowy()) return drzewo;
  std::optional<Plan> p = Kompilator::plan(*drzewo);
  if (!p) return drzewo;
  return std::make_unique<Filtr>(std::move(drzewo), std::move(*p));
}

class Minus : public Wezel {
 public:
  explicit Minus(W a) : a_(std::move(a)) {}
  Wartosc oblicz(const Ramka& r) const override {
    Wartosc a = a_->oblicz(r);
    if (!a.jestLiczba()) blad(std::string("Minus przed wartością typu: ") + nazwaTypu(a) + ".");
    return -a.liczba();
  }
  std::optional<Liczba> stalaLiczba() const override {
    std::optional<Liczba> c = a_->stalaLiczba();
    if (c) c = -*c;
    return c;
  }

 private:
  W a_;
};

class Warunkowy : public Wezel {
 public:
  Warunkowy(W w, W tak, W nie) : w_(std::move(w)), tak_(std::move(tak)), nie_(std::move(nie)) {}
  Wartosc oblicz(const Ramka& r) const override {
    return jakoLogiczna(w_->oblicz(r), "IF()") ? (tak_ ? tak_->oblicz(r) : Wartosc()) : (nie_ ? nie_->oblicz(r) : Wartosc());
  }

 private:
  W w_, tak_, nie_;
};

std::vector<Wartosc> argumenty(const std::vector<W>& a, const Ramka& r) {
  std::vector<Wartosc> w;
  w.reserve(a.size());
  for (const auto& e : a) w.push_back(e ? e->oblicz(r) : Wartosc());
  return w;
}

class Wywolanie : public Wezel {
 public:
  Wywolanie(std::string nazwa, const PublicznaFunkcja* f, std::vector<W> a) : nazwa_(std::move(nazwa)), f_(f), a_(std::move(a)) {}
  Wartosc oblicz(const Ramka& r) const override {
    std::vector<Wartosc> args = argumenty(a_, r);
    // Functions that read the current record see this evaluation's source.
    ZrodloPol* poprzednie = biezace;
    biezace = zrodloRamki(r);
    struct Przywroc {
      ZrodloPol* p;
      ~Przywroc() { biezace = p; }
    } przywroc{poprzednie};
    Rejestr& rej = Rejestr::instancja();
    if (rej.wersja() != wersja_) {
      f_ = rej.funkcja(nazwa_);
      wersja_ = rej.wersja();
    }
    if (!f_) blad("Nieznana funkcja: " + nazwa_ + ".");
    return (*f_)(args);
  }
  static thread_local ZrodloPol* biezace;

 private:
  std::string nazwa_;
  mutable const PublicznaFunkcja* f_;
  mutable uint64_t wersja_ = Rejestr::instancja().wersja();
  std::vector<W> a_;
};
thread_local ZrodloPol* Wywolanie::biezace = nullptr;

class Komunikat : public Wezel {
 public:
  Komunikat(W obiekt, std::string nazwa, std::vector<W> a) : o_(std::move(obiekt)), nazwa_(std::move(nazwa)), a_(std::move(a)) {}
  Wartosc oblicz(const Ramka& r) const override {
    Wartosc o = o_->oblicz(r);
    if (!o.jestObiekt() || !o.obiekt()) blad("Komunikat " + nazwa_ + " wysłany do wartości, która nie jest obiektem (" + nazwaTypu(o) + ").");
    std::vector<Wartosc> args = argumenty(a_, r);
    // A method that reads the current record sees this evaluation's source, as a function does.
    ZrodloPol* poprzednie = Wywolanie::biezace;
    Wywolanie::biezace = zrodloRamki(r);
    struct Przywroc {
      ZrodloPol* p;
      ~Przywroc() { Wywolanie::biezace = p; }
    } przywroc{poprzednie};
    return o.obiekt()->wyslij(nazwa_, args);
  }
  bool przypisywalny() const override { return a_.empty(); }
  void przypisz(const Ramka& r, const Wartosc& w) const override {
    Wartosc o = o_->oblicz(r);
    if (!o.jestObiekt() || !o.obiekt()) blad("Przypisanie do składowej " + nazwa_ + " wartości, która nie jest obiektem.");
    const Wartosc a[] = {w};
    o.obiekt()->wyslij("_" + nazwa_, a);
  }

 private:
  W o_;
  std::string nazwa_;
  std::vector<W> a_;
};

// A block literal: evaluating it makes a block value that closes over the
// current activation.
class BlokLiteral;

class BlokTekstowy : public Blok {
 public:
  BlokTekstowy(std::shared_ptr<const BlokLiteral> def, std::shared_ptr<const Ramka> zewn, std::string zrodlo)
      : def_(std::move(def)), zewn_(std::move(zewn)), zrodlo_(std::move(zrodlo)) {}
  Wartosc wykonaj(Argumenty args) override;
  std::string zrodlo() const override { return zrodlo_; }

 private:
  std::shared_ptr<const BlokLiteral> def_;
  std::shared_ptr<const Ramka> zewn_;  // the activation the block was made in
  std::string zrodlo_;
};

class BlokLiteral : public Wezel, public std::enable_shared_from_this<BlokLiteral> {
 public:
  BlokLiteral(int parametrow, int lokalnych, std::vector<W> ciało, std::string zrodlo)
      : parametrow_(parametrow), lokalnych_(lokalnych), cialo_(std::move(ciało)), zrodlo_(std::move(zrodlo)) {}
  Wartosc oblicz(const Ramka& r) const override {
    auto kopia = std::make_shared<Ramka>(r);
    // A block reads fields of whatever work area is selected when it runs,
    // never a source that may be gone by then.
    kopia->zrodlo = nullptr;
    return Wartosc(BlokPtr(std::make_shared<BlokTekstowy>(shared_from_this(), std::move(kopia), zrodlo_)));
  }
  Wartosc wykonaj(const std::shared_ptr<const Ramka>& zewn, Argumenty args) const {
    Ramka r;
    r.self = zewn->self;
    r.zewnetrzna = zewn;
    r.lokalne = std::make_shared<std::vector<Wartosc>>(static_cast<size_t>(lokalnych_));
    for (size_t i = 0; i < args.size() && i < static_cast<size_t>(parametrow_); ++i) (*r.lokalne)[i] = args[i];
    Wartosc w;
    for (const auto& e : cialo_) w = e->oblicz(r);
    return w;
  }

 private:
  int parametrow_, lokalnych_;
  std::vector<W> cialo_;
  std::string zrodlo_;
};

Wartosc BlokTekstowy::wykonaj(Argumenty args) { return def_->wykonaj(zewn_, args); }

// Shared-owned node wrapper for block literals (they hand out shared_from_this).
class BlokWezel : public Wezel {
 public:
  explicit BlokWezel(std::shared_ptr<BlokLiteral> b) : b_(std::move(b)) {}
  Wartosc oblicz(const Ramka& r) const override { return b_->oblicz(r); }

 private:
  std::shared_ptr<BlokLiteral> b_;
};

// ---------------------------------------------------------------- lexer

enum class T { Koniec, Liczba, Tekst, Nazwa, Op, Prawda, Falsz, Nil, And, Or, Not };

struct Token {
  T typ = T::Koniec;
  std::string tekst;  // name, operator or text content
  Liczba liczba;
  size_t poz = 0;
};

class Lekser {
 public:
  explicit Lekser(std::string_view s) : s_(s) {}

  std::vector<Token> tokeny() {
    std::vector<Token> w;
    for (;;) {
      Token t = nastepny();
      w.push_back(t);
      if (t.typ == T::Koniec) return w;
    }
  }

 private:
  [[noreturn]] void zly(size_t p, const std::string& co) {
    throw BladWyrazenia(co + " w wyrażeniu \"" + std::string(s_) + "\" (znak " + std::to_string(p + 1) + ").");
  }

  Token nastepny() {
    while (p_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[p_]))) ++p_;
    Token t;
    t.poz = p_;
    if (p_ >= s_.size()) return t;
    char c = s_[p_];
    if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && p_ + 1 < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_ + 1])))) {
      size_t q = p_;
      while (q < s_.size() && std::isdigit(static_cast<unsigned char>(s_[q]))) ++q;
      if (q < s_.size() && s_[q] == '.' && q + 1 < s_.size() && std::isdigit(static_cast<unsigned char>(s_[q + 1]))) {
        ++q;
        while (q < s_.size() && std::isdigit(static_cast<unsigned char>(s_[q]))) ++q;
      }
      t.typ = T::Liczba;
      t.liczba = Liczba::z(s_.substr(p_, q - p_));
      p_ = q;
      return t;
    }
    if (c == '"' || c == '\'') {
      size_t q = s_.find(c, p_ + 1);
      if (q == std::string_view::npos) zly(p_, "Niezamknięty tekst");
      t.typ = T::Tekst;
      t.tekst = std::string(s_.substr(p_ + 1, q - p_ - 1));
      p_ = q + 1;
      return t;
    }
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      size_t q = p_;
      while (q < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[q])) || s_[q] == '_')) ++q;
      t.typ = T::Nazwa;
      t.tekst = std::string(s_.substr(p_, q - p_));
      p_ = q;
      if (RownyBezWielkosci(t.tekst, "NIL")) t.typ = T::Nil;
      return t;
    }
    if (c == '.') {
      // .T. .F. .Y. .N. .AND. .OR. .NOT.
      size_t q = s_.find('.', p_ + 1);
      if (q != std::string_view::npos) {
        std::string w = WielkieAscii(s_.substr(p_ + 1, q - p_ - 1));
        T typ = T::Koniec;
        if (w == "T" || w == "Y") typ = T::Prawda;
        else if (w == "F" || w == "N") typ = T::Falsz;
        else if (w == "AND") typ = T::And;
        else if (w == "OR") typ = T::Or;
        else if (w == "NOT") typ = T::Not;
        if (typ != T::Koniec) {
          t.typ = typ;
          p_ = q + 1;
          return t;
        }
      }
      zly(p_, "Nieoczekiwana kropka");
    }
    static const char* dwuznakowe[] = {"||", "==", "!=", "<>", "<=", ">=", ":=", "::", "->", "**", "+=", "-="};
    for (const char* d : dwuznakowe) {
      if (s_.substr(p_, 2) == d) {
        t.typ = T::Op;
        t.tekst = d;
        p_ += 2;
        return t;
      }
    }
    static const std::string_view jednoznakowe = "+-*/%^=<>#$!(){}[],|:@&";
    if (jednoznakowe.find(c) != std::string_view::npos) {
      t.typ = T::Op;
      t.tekst = std::string(1, c);
      ++p_;
      return t;
    }
    zly(p_, std::string("Nieoczekiwany znak '") + c + "'");
  }

  std::string_view s_;
  size_t p_ = 0;
};

// ---------------------------------------------------------------- parser

class Parser {
 public:
  explicit Parser(std::string_view s) : s_(s), t_(Lekser(s).tokeny()) {}

  // The whole text as a list of expressions (the last one's value counts).
  W calosc(int& lokalnych) {
    zakresy_.push_back({});
    std::vector<W> lista;
    lista.push_back(wyrazenie());
    while (jest(",")) {
      ++i_;
      lista.push_back(wyrazenie());
    }
    if (biezacy().typ != T::Koniec) zly("Nieoczekiwany tekst");
    lokalnych = static_cast<int>(zakresy_.back().size());
    zakresy_.pop_back();
    if (lista.size() == 1) return std::move(lista[0]);
    return std::make_unique<Sekwencja>(std::move(lista));
  }

  bool czyBlok() const { return t_.size() > 1 && t_[0].typ == T::Op && t_[0].tekst == "{" && t_[1].typ == T::Op && (t_[1].tekst == "|" || t_[1].tekst == "||"); }

 private:
  class Sekwencja : public Wezel {
   public:
    explicit Sekwencja(std::vector<W> l) : l_(std::move(l)) {}
    Wartosc oblicz(const Ramka& r) const override {
      Wartosc w;
      for (const auto& e : l_) w = e->oblicz(r);
      return w;
    }

   private:
    std::vector<W> l_;
  };

  const Token& biezacy() const { return t_[i_]; }
  bool jest(const char* op) const { return biezacy().typ == T::Op && biezacy().tekst == op; }
  [[noreturn]] void zly(const std::string& co) const {
    throw BladWyrazenia(co + " w wyrażeniu \"" + std::string(s_) + "\" (znak " + std::to_string(biezacy().poz + 1) + ").");
  }
  void oczekuj(const char* op) {
    if (!jest(op)) zly(std::string("Oczekiwano '") + op + "'");
    ++i_;
  }

  W wyrazenie() { return przypisanie(); }

  W przypisanie() {
    W lewy = lub();
    if (jest(":=") || jest("+=") || jest("-=")) {
      std::string op = biezacy().tekst;
      if (!lewy->przypisywalny()) zly("Nie można przypisać wartości");
      ++i_;
      W prawy = przypisanie();
      if (op != ":=") {
        // x += y is x := x + y; the target is evaluated twice, as the runtime does.
        zly("Operator " + op + " nie jest obsługiwany");
      }
      return std::make_unique<Przypisanie>(std::move(lewy), std::move(prawy));
    }
    return lewy;
  }

  W lub() {
    W a = i();
    while (biezacy().typ == T::Or) {
      ++i_;
      a = std::make_unique<Logiczny>(true, std::move(a), i());
    }
    return a;
  }

  W i() {
    W a = nie();
    while (biezacy().typ == T::And) {
      ++i_;
      a = std::make_unique<Logiczny>(false, std::move(a), nie());
    }
    return a;
  }

  W nie() {
    if (biezacy().typ == T::Not || jest("!")) {
      ++i_;
      return std::make_unique<Nie>(nie());
    }
    return relacja();
  }

  W relacja() {
    W a = suma();
    for (;;) {
      Op op;
      if (jest("==")) op = Op::RowneScisle;
      else if (jest("=")) op = Op::Rowne;
      else if (jest("!=") || jest("<>") || jest("#")) op = Op::Rozne;
      else if (jest("<")) op = Op::Mniej;
      else if (jest("<=")) op = Op::MniejRowne;
      else if (jest(">")) op = Op::Wiecej;
      else if (jest(">=")) op = Op::WiecejRowne;
      else if (jest("$")) op = Op::Zawiera;
      else return a;
      ++i_;
      a = std::make_unique<Dwuargumentowy>(op, std::move(a), suma());
    }
  }

  W suma() {
    W a = iloczyn();
    for (;;) {
      Op op;
      if (jest("+")) op = Op::Dodaj;
      else if (jest("-")) op = Op::Odejmij;
      else return a;
      ++i_;
      a = std::make_unique<Dwuargumentowy>(op, std::move(a), iloczyn());
    }
  }

  W iloczyn() {
    W a = potega();
    for (;;) {
      Op op;
      if (jest("*")) op = Op::Mnoz;
      else if (jest("/")) op = Op::Dziel;
      else if (jest("%")) op = Op::Reszta;
      else return a;
      ++i_;
      a = std::make_unique<Dwuargumentowy>(op, std::move(a), potega());
    }
  }

  W potega() {
    W a = jednoargumentowy();
    if (jest("**") || jest("^")) {
      ++i_;
      return std::make_unique<Dwuargumentowy>(Op::Potega, std::move(a), potega());
    }
    return a;
  }

  W jednoargumentowy() {
    if (jest("-")) {
      ++i_;
      return std::make_unique<Minus>(jednoargumentowy());
    }
    if (jest("+")) {
      ++i_;
      return jednoargumentowy();
    }
    return przyrostkowy();
  }

  std::vector<W> listaArgumentow(const char* zamkniecie) {
    // Arguments may be left out: f(a,,c) passes NIL in the middle.
    std::vector<W> a;
    if (jest(zamkniecie)) {
      ++i_;
      return a;
    }
    for (;;) {
      if (jest(",")) {
        a.push_back(nullptr);
        ++i_;
        continue;
      }
      if (jest(zamkniecie)) {
        a.push_back(nullptr);
        ++i_;
        return a;
      }
      a.push_back(wyrazenie());
      if (jest(",")) {
        ++i_;
        if (jest(zamkniecie)) {
          a.push_back(nullptr);
          ++i_;
          return a;
        }
        continue;
      }
      oczekuj(zamkniecie);
      return a;
    }
  }

  W przyrostkowy() {
    W a = podstawowy();
    for (;;) {
      if (jest(":")) {
        ++i_;
        if (biezacy().typ != T::Nazwa) zly("Oczekiwano nazwy komunikatu");
        std::string nazwa = biezacy().tekst;
        ++i_;
        std::vector<W> args;
        if (jest("(")) {
          ++i_;
          args = listaArgumentow(")");
        }
        a = std::make_unique<Komunikat>(std::move(a), std::move(nazwa), std::move(args));
      } else if (jest("[")) {
        ++i_;
        W idx = wyrazenie();
        oczekuj("]");
        a = std::make_unique<Indeks>(std::move(a), std::move(idx));
      } else {
        return a;
      }
    }
  }

  std::optional<std::pair<int, int>> szukajLokalnej(const std::string& nazwa) const {
    for (int g = 0; g < static_cast<int>(zakresy_.size()); ++g) {
      const auto& z = zakresy_[zakresy_.size() - 1 - static_cast<size_t>(g)];
      for (size_t k = 0; k < z.size(); ++k)
        if (RownyBezWielkosci(z[k], nazwa)) return std::make_pair(g, static_cast<int>(k));
    }
    return std::nullopt;
  }

  W blok() {
    // at "{" followed by "|" or "||"
    size_t start = biezacy().poz;
    ++i_;  // {
    std::vector<std::string> parametry;
    if (jest("||")) {
      ++i_;
    } else {
      oczekuj("|");
      while (!jest("|")) {
        if (biezacy().typ != T::Nazwa) zly("Oczekiwano nazwy parametru bloku");
        parametry.push_back(biezacy().tekst);
        ++i_;
        if (jest(",")) ++i_;
        else if (!jest("|")) zly("Oczekiwano ',' lub '|'");
      }
      ++i_;
    }
    zakresy_.push_back(parametry);
    std::vector<W> cialo;
    if (!jest("}")) {
      cialo.push_back(wyrazenie());
      while (jest(",")) {
        ++i_;
        cialo.push_back(wyrazenie());
      }
    }
    size_t koniec = biezacy().poz;
    oczekuj("}");
    int lokalnych = static_cast<int>(zakresy_.back().size());
    zakresy_.pop_back();
    if (cialo.empty()) cialo.push_back(std::make_unique<Stala>(Wartosc()));
    auto lit = std::make_shared<BlokLiteral>(static_cast<int>(parametry.size()), lokalnych, std::move(cialo),
                                             std::string(s_.substr(start, koniec - start + 1)));
    return std::make_unique<BlokWezel>(std::move(lit));
  }

  W podstawowy() {
    const Token t = biezacy();
    switch (t.typ) {
      case T::Liczba: ++i_; return std::make_unique<Stala>(Wartosc(t.liczba));
      case T::Tekst: ++i_; return std::make_unique<Stala>(Wartosc(t.tekst));
      case T::Prawda: ++i_; return std::make_unique<Stala>(Wartosc(true));
      case T::Falsz: ++i_; return std::make_unique<Stala>(Wartosc(false));
      case T::Nil: ++i_; return std::make_unique<Stala>(Wartosc());
      case T::Koniec: zly("Niepełne wyrażenie");
      default: break;
    }
    if (t.typ == T::Op) {
      if (t.tekst == "(") {
        ++i_;
        W a = wyrazenie();
        // (a, b) evaluates both and gives b
        if (jest(",")) {
          std::vector<W> l;
          l.push_back(std::move(a));
          while (jest(",")) {
            ++i_;
            l.push_back(wyrazenie());
          }
          a = std::make_unique<Sekwencja>(std::move(l));
        }
        oczekuj(")");
        return a;
      }
      if (t.tekst == "{") {
        if (i_ + 1 < t_.size() && t_[i_ + 1].typ == T::Op && (t_[i_ + 1].tekst == "|" || t_[i_ + 1].tekst == "||")) return blok();
        ++i_;
        std::vector<W> el;
        if (jest("}")) {
          ++i_;
        } else {
          el = listaArgumentow("}");
        }
        return std::make_unique<TablicaLiteral>(std::move(el));
      }
      if (t.tekst == "::") {
        ++i_;
        if (biezacy().typ != T::Nazwa) zly("Oczekiwano nazwy po '::'");
        std::string nazwa = biezacy().tekst;
        ++i_;
        std::vector<W> args;
        if (jest("(")) {
          ++i_;
          args = listaArgumentow(")");
        }
        return std::make_unique<Komunikat>(std::make_unique<Self>(), std::move(nazwa), std::move(args));
      }
      if (t.tekst == "@") {
        // Passing by reference has no meaning here; the value is passed.
        ++i_;
        return podstawowy();
      }
      zly("Nieoczekiwany operator '" + t.tekst + "'");
    }
    // a name
    std::string nazwa = t.tekst;
    ++i_;
    std::string wielkie = WielkieAscii(nazwa);
    if (jest("->")) {
      ++i_;
      if (biezacy().typ != T::Nazwa) zly("Oczekiwano nazwy po '->'");
      std::string pole = biezacy().tekst;
      ++i_;
      if (wielkie == "FIELD" || wielkie == "_FIELD") return std::make_unique<PoleRekordu>(pole, true);
      if (wielkie == "MEMVAR" || wielkie == "M") return std::make_unique<Zmienna>(pole);
      zly("Odwołanie do innego obszaru roboczego (" + nazwa + "->) nie jest obsługiwane");
    }
    if (jest("(")) {
      ++i_;
      if (wielkie == "IF" || wielkie == "IIF") {
        std::vector<W> a = listaArgumentow(")");
        if (a.size() != 3 || !a[0]) zly("IF() wymaga trzech argumentów");
        return std::make_unique<Warunkowy>(std::move(a[0]), std::move(a[1]), std::move(a[2]));
      }
      const PublicznaFunkcja* f = Rejestr::instancja().funkcja(nazwa);
      if (!f) {
        i_ -= 2;  // point the message at the name
        zly("Nieznana funkcja " + nazwa);
      }
      std::vector<W> a = listaArgumentow(")");
      return std::make_unique<Wywolanie>(nazwa, f, std::move(a));
    }
    if (wielkie == "SELF") return std::make_unique<Self>();
    if (auto l = szukajLokalnej(nazwa)) return std::make_unique<Lokalna>(l->first, l->second);
    return std::make_unique<PoleRekordu>(nazwa, false);
  }

  std::string_view s_;
  std::vector<Token> t_;
  size_t i_ = 0;
  std::vector<std::vector<std::string>> zakresy_;
};

ZrodloPol* biezaceZrodlo() { return Wywolanie::biezace ? Wywolanie::biezace : DomyslneZrodloPol(); }

}  // namespace wyrazenia

ZrodloPol* ZrodloWyrazenia() { return wyrazenia::biezaceZrodlo(); }

using namespace wyrazenia;

Wyrazenie Wyrazenie::kompiluj(std::string_view tekst) {
  Wyrazenie w;
  w.tekst_ = std::string(tekst);
  Parser p(w.tekst_);
  w.korzen_ = std::shared_ptr<Wezel>(skompilujFiltr(p.calosc(w.lokalnych_)).release());
  return w;
}

Wartosc Wyrazenie::oblicz(ZrodloPol* zrodlo, const ObiektPtr& self) const {
  if (!korzen_) return Wartosc();
  Ramka r;
  r.zrodlo = zrodlo;
  r.self = self;
  if (lokalnych_ > 0) r.lokalne = std::make_shared<std::vector<Wartosc>>(static_cast<size_t>(lokalnych_));
  try {
    return korzen_->oblicz(r);
  } catch (BladWyrazenia&) {
    throw;
  } catch (BladWykonania& e) {
    e.kontekst("Podczas obliczania wyrażenia \"" + tekst_ + "\":");
    throw;
  }
}

namespace {
// The message of a failed evaluation names the text; kept out of the
// per-record path so that a filter's call costs no frame for it.
[[gnu::noinline, gnu::cold]] void dodajKontekst(BladWykonania& e, const std::string& tekst) {
  e.kontekst("Podczas obliczania wyrażenia \"" + tekst + "\":");
}
}  // namespace

bool Wyrazenie::porownaniaLiczb(std::vector<PorownanieLiczby>& w) const {
  w.clear();
  try {
    if (korzen_ && korzen_->porownaniaLiczb(w)) return true;
  } catch (const std::exception&) {
    // A constant that cannot be negated: not such a filter.
  }
  w.clear();
  return false;
}

bool Wyrazenie::warunek(ZrodloPol* zrodlo) const {
  if (korzen_) [[likely]] {
    int w;
    try {
      // A compiled filter's tests run inlined here: no call and no frame of their own per record.
      const Wezel* k = korzen_.get();
      w = k->skompilowany ? static_cast<const Filtr*>(k)->odpowiedz(zrodlo) : k->filtr(zrodlo);
    } catch (BladWyrazenia&) {
      throw;
    } catch (BladWykonania& e) {
      dodajKontekst(e, tekst_);
      throw;
    }
    if (w >= 0) [[likely]] return w == 1;
  }
  // The tree's way in a function of its own, so that the compiled filter's call above stays small.
  auto drzewem = [this, zrodlo]() __attribute__((noinline)) -> bool {
    if (korzen_ && korzen_->warunkowy()) {
      Ramka r;
      r.zrodlo = zrodlo;
      if (lokalnych_ > 0) r.lokalne = std::make_shared<std::vector<Wartosc>>(static_cast<size_t>(lokalnych_));
      try {
        return korzen_->logiczna(r, "");
      } catch (BladWyrazenia&) {
        throw;
      } catch (BladWykonania& e) {
        e.kontekst("Podczas obliczania wyrażenia \"" + tekst_ + "\":");
        throw;
      }
    }
    Wartosc w = oblicz(zrodlo);
    if (!w.jestLogiczna()) {
      BladWyrazenia b("Warunek \"" + tekst_ + "\" nie daje wartości logicznej.");
      throw b;
    }
    return w.logiczna();
  };
  return drzewem();
}

BlokPtr KompilujBlok(std::string_view tekst, const ObiektPtr& self) {
  std::string t = AllTrim(tekst);
  Parser p(t);
  Wyrazenie w;
  if (!p.czyBlok()) t = "{||" + t + "}";
  w = Wyrazenie::kompiluj(t);
  Wartosc b = w.oblicz(nullptr, self);
  return b.blok();
}

Wartosc ObliczTekst(std::string_view tekst, ZrodloPol* zrodlo) { return Wyrazenie::kompiluj(tekst).oblicz(zrodlo); }

// ---------------------------------------------------------------- built-in functions

namespace {
const Wartosc& a0(Argumenty a) { return arg(a, 0); }

const std::string& tekstArg(Argumenty a, size_t i, const char* f) {
  const Wartosc& w = arg(a, i);
  if (!w.jestTekst()) throw BladWykonania(std::string("Funkcja ") + f + " oczekuje tekstu w argumencie " + std::to_string(i + 1) + ".");
  return w.tekst();
}

long liczbaArg(Argumenty a, size_t i, const char* f, long dom) {
  const Wartosc& w = arg(a, i);
  if (w.nil()) return dom;
  if (!w.jestLiczba()) throw BladWykonania(std::string("Funkcja ") + f + " oczekuje liczby w argumencie " + std::to_string(i + 1) + ".");
  return static_cast<long>(w.liczba().calkowita());
}

const Data& dataArg(Argumenty a, size_t i, const char* f) {
  const Wartosc& w = arg(a, i);
  if (!w.jestData()) throw BladWykonania(std::string("Funkcja ") + f + " oczekuje daty w argumencie " + std::to_string(i + 1) + ".");
  return w.data();
}

void rej(const char* nazwa, PublicznaFunkcja f) { Rejestr::instancja().zarejestrujFunkcje(nazwa, std::move(f), "Runtime"); }
}  // namespace

void ZarejestrujFunkcjeWbudowane() {
  rej("AllTrim", [](Argumenty a) -> Wartosc { return AllTrim(tekstArg(a, 0, "AllTrim")); });
  rej("Trim", [](Argumenty a) -> Wartosc { return RTrim(tekstArg(a, 0, "Trim")); });
  rej("RTrim", [](Argumenty a) -> Wartosc { return RTrim(tekstArg(a, 0, "RTrim")); });
  rej("LTrim", [](Argumenty a) -> Wartosc { return LTrim(tekstArg(a, 0, "LTrim")); });
  rej("Upper", [](Argumenty a) -> Wartosc { return Upper(tekstArg(a, 0, "Upper")); });
  rej("Lower", [](Argumenty a) -> Wartosc { return Lower(tekstArg(a, 0, "Lower")); });
  rej("Left", [](Argumenty a) -> Wartosc { return Left(tekstArg(a, 0, "Left"), liczbaArg(a, 1, "Left", 0)); });
  rej("Right", [](Argumenty a) -> Wartosc { return Right(tekstArg(a, 0, "Right"), liczbaArg(a, 1, "Right", 0)); });
  rej("SubStr", [](Argumenty a) -> Wartosc {
    return SubStr(tekstArg(a, 0, "SubStr"), liczbaArg(a, 1, "SubStr", 1), liczbaArg(a, 2, "SubStr", -1));
  });
  rej("StrTran", [](Argumenty a) -> Wartosc {
    return StrTran(tekstArg(a, 0, "StrTran"), tekstArg(a, 1, "StrTran"), arg(a, 2).tekstLub(""));
  });
  rej("At", [](Argumenty a) -> Wartosc { return Wartosc(static_cast<long long>(At(tekstArg(a, 0, "At"), tekstArg(a, 1, "At")))); });
  rej("PadR", [](Argumenty a) -> Wartosc {
    return PadR(tekstArg(a, 0, "PadR"), static_cast<size_t>(liczbaArg(a, 1, "PadR", 0)), arg(a, 2).tekstLub(" ").c_str()[0]);
  });
  rej("PadL", [](Argumenty a) -> Wartosc {
    return PadL(tekstArg(a, 0, "PadL"), static_cast<size_t>(liczbaArg(a, 1, "PadL", 0)), arg(a, 2).tekstLub(" ").c_str()[0]);
  });
  rej("Space", [](Argumenty a) -> Wartosc { return Space(static_cast<size_t>(liczbaArg(a, 0, "Space", 0))); });
  rej("Replicate", [](Argumenty a) -> Wartosc { return Replicate(tekstArg(a, 0, "Replicate"), static_cast<size_t>(liczbaArg(a, 1, "Replicate", 0))); });
  rej("Empty", [](Argumenty a) -> Wartosc { return a0(a).pusta(); });
  rej("Len", [](Argumenty a) -> Wartosc {
    const Wartosc& w = a0(a);
    if (w.jestTekst()) return Wartosc(static_cast<long long>(Len(w.tekst())));
    if (w.jestTablica()) return Wartosc(static_cast<long long>(w.tablica().size()));
    throw BladWykonania("Funkcja Len oczekuje tekstu lub tablicy.");
  });
  rej("Str", [](Argumenty a) -> Wartosc {
    const Wartosc& w = a0(a);
    if (!w.jestLiczba()) throw BladWykonania("Funkcja Str oczekuje liczby w argumencie 1.");
    int miejsca = static_cast<int>(liczbaArg(a, 2, "Str", w.liczba().skala()));
    int szer = static_cast<int>(liczbaArg(a, 1, "Str", 10 + (miejsca > 0 ? miejsca + 1 : 0)));
    return Str(w.liczba(), szer, miejsca);
  });
  rej("Val", [](Argumenty a) -> Wartosc { return Val(tekstArg(a, 0, "Val")); });
  rej("StrTrim", [](Argumenty a) -> Wartosc { return StrTrim(a0(a)); });
  rej("DToS", [](Argumenty a) -> Wartosc { return dataArg(a, 0, "DToS").dtos(); });
  rej("SToD", [](Argumenty a) -> Wartosc { return Data::stod(tekstArg(a, 0, "SToD")); });
  rej("DToC", [](Argumenty a) -> Wartosc { return dataArg(a, 0, "DToC").dtoc(); });
  rej("CToD", [](Argumenty a) -> Wartosc { return Data::ctod(tekstArg(a, 0, "CToD")); });
  rej("Year", [](Argumenty a) -> Wartosc { return dataArg(a, 0, "Year").rok(); });
  rej("Month", [](Argumenty a) -> Wartosc { return dataArg(a, 0, "Month").miesiac(); });
  rej("Day", [](Argumenty a) -> Wartosc { return dataArg(a, 0, "Day").dzien(); });
  rej("Abs", [](Argumenty a) -> Wartosc { return a0(a).liczba().abs(); });
  rej("Int", [](Argumenty a) -> Wartosc { return a0(a).liczba().obetnij(0); });
  rej("Round", [](Argumenty a) -> Wartosc { return a0(a).liczba().zaokraglij(static_cast<int>(liczbaArg(a, 1, "Round", 0))); });
  rej("Zaokraglij", [](Argumenty a) -> Wartosc { return Zaokraglij(a0(a).liczba(), static_cast<int>(liczbaArg(a, 1, "Zaokraglij", 2))); });
  rej("Max", [](Argumenty a) -> Wartosc {
    return wyrazenia::porownaj(arg(a, 0), arg(a, 1), "Max") >= 0 ? arg(a, 0) : arg(a, 1);
  });
  rej("Min", [](Argumenty a) -> Wartosc {
    return wyrazenia::porownaj(arg(a, 0), arg(a, 1), "Min") <= 0 ? arg(a, 0) : arg(a, 1);
  });
  rej("ValType", [](Argumenty a) -> Wartosc { return std::string(1, a0(a).litera()); });
  rej("Eval", [](Argumenty a) -> Wartosc {
    if (!a0(a).jestBlok()) throw BladWykonania("Funkcja Eval oczekuje bloku kodu.");
    return a0(a).blok()->wykonaj(a.size() > 1 ? a.subspan(1) : Argumenty());
  });
  rej("Eof", [](Argumenty) -> Wartosc {
    ZrodloPol* z = wyrazenia::biezaceZrodlo();
    return z ? z->eof() : true;
  });
  rej("Bof", [](Argumenty) -> Wartosc {
    ZrodloPol* z = wyrazenia::biezaceZrodlo();
    return z ? z->bof() : true;
  });
  rej("RecNo", [](Argumenty) -> Wartosc {
    ZrodloPol* z = wyrazenia::biezaceZrodlo();
    return z ? Wartosc(static_cast<long long>(z->recNo())) : Wartosc(0);
  });
}

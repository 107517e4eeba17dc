#pragma once
// The expression language of record filters, column blocks and code blocks
// built as text at run time ("IF(FIELD->STAN==0,\"Nie\",\"Tak\")",
// "{||Inwentaryzacja():new(,self)}"). A text is parsed once into a tree and
// evaluated many times; nothing is ever handed to another interpreter.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Wartosc.h"

// A field's value as the record holds it, read by a compiled filter without
// making a Wartosc of every field of every record: a number as its mantissa
// at its scale, a date as its day number (0: the empty date), a text as a
// view of what the Wartosc would hold (UTF-8, padded as stored).
struct PoleSurowe {
  enum class Rodzaj : uint8_t { Brak, Nil, Logiczna, Liczba, Tekst, Data };
  Rodzaj rodzaj = Rodzaj::Brak;
  int8_t skala = 0;
  bool logiczna = false;
  int64_t liczba = 0;  // the mantissa, or the day number
  std::string_view tekst;
};
// The raw form of a value; false (and Brak) for arrays, objects and blocks.
bool PoleZWartosci(const Wartosc& w, PoleSurowe& p);

// Where field names of an expression are read from: a work area's current record.
class ZrodloPol {
 public:
  virtual ~ZrodloPol() = default;
  // Position of a field (case-insensitive), -1 when the record has no such field.
  virtual int indeksPola(std::string_view nazwa) = 0;
  virtual Wartosc pole(int indeks) = 0;
  // The field's value without a copy where the source holds it (valid until
  // the source moves or changes the field); otherwise made into `tmp`.
  virtual const Wartosc& wartoscPola(int indeks, Wartosc& tmp) {
    tmp = pole(indeks);
    return tmp;
  }
  // The field in raw form, valid until the source moves or the field
  // changes; false where the source has none, and the filter reads wartoscPola().
  virtual bool poleSurowe(int indeks, PoleSurowe& p) {
    (void)indeks, (void)p;
    return false;
  }
  virtual void ustawPole(int indeks, const Wartosc& w);
  virtual bool eof() { return false; }
  virtual bool bof() { return false; }
  virtual long recNo() { return 0; }
  // Changes whenever field positions may have changed, so that cached positions are re-read.
  virtual uint64_t wersjaStruktury() const { return 0; }
};

// The data layer tells the runtime which source plain field names read when
// an evaluation is given none (the selected work area). Answers the one it replaces.
std::function<ZrodloPol*()> UstawDomyslneZrodloPol(std::function<ZrodloPol*()> f);
ZrodloPol* DomyslneZrodloPol();
// The record the expression being evaluated reads (the source it was given),
// for a function or a message it calls; outside an evaluation, or for an
// evaluation given none, the selected area's (nullptr: none selected).
ZrodloPol* ZrodloWyrazenia();

// A field compared with a number constant, as `pole op liczba` (a constant
// on the left is turned round).
struct PorownanieLiczby {
  enum class Op : uint8_t { Rowne, Rozne, Mniej, MniejRowne, Wiecej, WiecejRowne };
  std::string pole;  // the name as written
  Op op = Op::Rowne;
  Liczba liczba;
};

namespace wyrazenia {
class Wezel;
}

class Wyrazenie {
 public:
  Wyrazenie() = default;
  // Throws BladWyrazenia with the text and the place of the fault.
  static Wyrazenie kompiluj(std::string_view tekst);
  // `self` is the object a text block belongs to (what "::" and Self name).
  Wartosc oblicz(ZrodloPol* zrodlo = nullptr, const ObiektPtr& self = nullptr) const;
  // A filter: the result must be logical.
  bool warunek(ZrodloPol* zrodlo = nullptr) const;
  const std::string& tekst() const { return tekst_; }
  bool puste() const { return !korzen_; }
  // The expression's comparisons when it is nothing but comparisons of
  // names with number constants joined by .AND. (so that, over number
  // fields, it holds exactly where they all hold, runs no code and fails on
  // nothing); false otherwise.
  bool porownaniaLiczb(std::vector<PorownanieLiczby>& w) const;

 private:
  std::string tekst_;
  std::shared_ptr<wyrazenia::Wezel> korzen_;
  int lokalnych_ = 0;
};

// "{|a, b| ...}" compiled into a block; a text that is not a block literal is
// compiled as the body of a block with no parameters.
BlokPtr KompilujBlok(std::string_view tekst, const ObiektPtr& self = nullptr);
// Evaluates a text once (the runtime's macro operator).
Wartosc ObliczTekst(std::string_view tekst, ZrodloPol* zrodlo = nullptr);

// Registers the runtime's own functions (AllTrim, Upper, DToS, ...) as public
// functions. Called once by the runtime on load.
void ZarejestrujFunkcjeWbudowane();

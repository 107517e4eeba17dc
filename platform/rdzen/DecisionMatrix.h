#pragma once
// A decision table kept in a text file: rules whose conditions are checked
// against facts, each naming what is required and why. The file is only
// ever read as data; nothing in it is evaluated as code.
//
// Format (UTF-8, one statement per line, '#' starts a comment line):
//
//   zmienna WSP_SPVAT = 0          a named value; code may assign it (a member)
//   regula                          a rule: all its conditions must hold
//     gdy TYP_FAKT w 1, 2, 3        a fact among the listed values
//     gdy REJESTR = 1               operators: = <> < <= > >=
//     gdy DATA_OTRZ >= 2026-02-01
//     gdy KRAJ = "PL"
//     gdy UDZIAL > WSP_SPVAT        a value may name a variable
//     wymaga JPK_SPRZ "Sprzedaż"    name required, with the reason
//     wymaga NETTO22 "Stawka 22%"
//   koniec
//
// Values are numbers (1, -1, 0.5), dates (YYYY-MM-DD), texts in double
// quotes ("" for a quote inside), logicals (.T. / .F.) or variable names.
// A fact not given takes `defaultValue`. Values of different types never
// match. A rule without conditions always holds.
//
// whatIsRequired(facts) answers {{name, {reason, ...}}, ...}: every name
// of every rule that holds, in the order first met, its reasons without
// repeats.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../runtime/Obiekt.h"

class DecisionMatrix : public Obiekt {
 public:
  // Reads the file; false (the matrix left empty) when it cannot be read or
  // a line is not understood. With `scisle` false, lines not understood are
  // skipped instead.
  bool load(const std::filesystem::path& plik, bool scisle = true);
  bool loadText(const std::string& tekst, bool scisle = true);
  // facts: array of {key, value}.
  Wartosc whatIsRequired(const Wartosc& fakty) const;
  // The names required under facts keyed in upper case, without reasons:
  // for callers that ask once per record.
  std::vector<std::string> wymagane(const std::map<std::string, Wartosc>& fakty) const;
  // The facts the rules' conditions name (upper case, each once).
  std::vector<std::string> fakty() const;
  Wartosc defaultValue;
  // The variables the file declares are members of the matrix: NAME reads
  // one and _NAME assigns it; any other message goes to the class.
  Wartosc wyslij(std::string_view metoda, Argumenty args = {}) override;
  bool rozumie(std::string_view metoda) const override;
  void ustawZmienna(const std::string& nazwa, Wartosc w);
  Wartosc zmienna(const std::string& nazwa) const;
  const std::string& blad() const { return blad_; }
  size_t ileRegul() const { return reguly_.size(); }

 private:
  struct Wyraz {
    Wartosc stala;
    std::string zmienna;  // upper case; empty for a constant
  };
  struct Warunek {
    std::string fakt;  // upper case
    std::string op;    // = <> < <= > >= w
    std::vector<Wyraz> wartosci;
  };
  struct Regula {
    std::vector<Warunek> warunki;
    std::vector<std::pair<std::string, std::string>> wymaga;
  };
  Wartosc wartosc(const Wyraz& w) const;
  bool spelniony(const Warunek& w, const std::map<std::string, Wartosc>& fakty) const;
  std::vector<Regula> reguly_;
  std::map<std::string, Wartosc> zmienne_;  // upper case
  std::string blad_;
};

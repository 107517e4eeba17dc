#pragma once
// A result's row copied as the engine holds it, without making a value of
// each column: a walk that reads ahead keeps its rows so and makes a value
// only of the fields it is asked for. An engine's result that can copy its
// rows so implements OdczytSurowy beside WynikSQL.
#include <cstdint>
#include <string>
#include <vector>

struct WartoscSurowa {
  // Ulamek: a column of binary fractions, kept as its text (never written by us).
  enum Rodzaj : uint8_t { Nil, Calkowita, Tekst, Ulamek };
  Rodzaj rodzaj = Nil;
  uint32_t dlugosc = 0;  // of a text
  int64_t v = 0;         // the integer, or where the text starts in the texts
};

class OdczytSurowy {
 public:
  // Appends the first `n` columns of the current row to `w`, their texts to `teksty`.
  virtual void dopiszSurowe(int n, std::vector<WartoscSurowa>& w, std::string& teksty) const = 0;

 protected:
  ~OdczytSurowy() = default;
};

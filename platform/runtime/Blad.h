#pragma once
// Typed run-time errors. Each carries a Polish message for the user; context
// can be added on the way up without losing the original text.
#include <stdexcept>
#include <string>
#include <vector>

class BladWykonania : public std::runtime_error {
 public:
  explicit BladWykonania(const std::string& komunikat) : std::runtime_error(komunikat) {}
  // Adds an outer line such as "Podczas wczytywania pliku X:".
  BladWykonania& kontekst(std::string linia) {
    kontekst_.insert(kontekst_.begin(), std::move(linia));
    return *this;
  }
  // The full chain as the user sees it, outermost context first.
  std::string pelnyOpis() const;

 private:
  std::vector<std::string> kontekst_;
};

// An expression that does not parse or names something unknown.
class BladWyrazenia : public BladWykonania {
 public:
  using BladWykonania::BladWykonania;
};

// A message sent to an object that does not understand it, or a class not found.
class BladKlasy : public BladWykonania {
 public:
  using BladWykonania::BladWykonania;
};

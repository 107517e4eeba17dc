#pragma once
// The kinds of error. The kind tells the event boundary how to answer: a
// refusal is only shown, bad data is shown with where it was found, a
// programming fault is shown as one and recorded in the log.
#include <string>

#include "Blad.h"

// The user's action is refused for a reason the user can act on (a record
// in use elsewhere, a closed period, a missing value).
class BladUzytkownika : public BladWykonania {
 public:
  using BladWykonania::BladWykonania;
};

// Data that is wrong or damaged: an imported file, a stored record. The
// reader adds the file and line through `kontekst` (or `wPliku`).
class BladDanych : public BladWykonania {
 public:
  using BladWykonania::BladWykonania;
  // Adds "Plik „X”, wiersz N:" (without the line when it is 0).
  BladDanych& wPliku(const std::string& plik, long wiersz = 0) {
    kontekst("Plik „" + plik + "”" + (wiersz > 0 ? ", wiersz " + std::to_string(wiersz) : std::string()) + ":");
    return *this;
  }
};

// Another workstation holds what was to be read or written longer than this
// one waits for it (the option CzasOczekiwaniaNaBlokade): the storage is
// busy and the data as it was, neither changed nor gone; the user may try
// again in a moment, and an editor keeps its work.
class BladZajetosci : public BladUzytkownika {
 public:
  using BladUzytkownika::BladUzytkownika;
};

// A fault of the program itself: a method given an argument of a wrong
// type, a state that cannot happen. A class or message not found by name
// (BladKlasy) is answered as one too.
class BladProgramu : public BladWykonania {
 public:
  using BladWykonania::BladWykonania;
};

#pragma once
// The program's clock: what "today" and "now" are. The program gives the
// host context the clock it runs by (KontekstHosta::ustawZegar: the
// system's, or one standing at a chosen moment); Zegar::dzis() and czas()
// ask that one.
#include <memory>
#include <string>

#include "Data.h"

class Zegar {
 public:
  virtual ~Zegar() = default;
  // The system's local date and time.
  virtual Data dzien() const;
  // "HH:MM:SS"
  virtual std::string godzina() const;

  // Of the clock the program runs by.
  static Data dzis();
  static std::string czas();

 private:
  // The host context keeps the program's clock here (nullptr: the system's).
  friend class KontekstHosta;
  static void uzywaj(std::shared_ptr<const Zegar> z);
};

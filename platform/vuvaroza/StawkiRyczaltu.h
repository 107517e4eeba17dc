#pragma once
// Lump-sum rates of recorded revenue (ustawa z dnia 20 listopada 1998 r.
// o zryczałtowanym podatku dochodowym, art. 12 ust. 1): the company's list by
// rate position, the codes an entry stores in KSIEGA and the register's
// column structure. The statutory lists of the years are the data file
// stawki_ryczaltu.csv, which names the acts they follow.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Runtime.h"

// Where the company's rates come from; the statutory list of the year until
// the company settings can say which rates the company uses.
class ZrodloStawekRyczaltu {
 public:
  virtual ~ZrodloStawekRyczaltu() = default;
  // At most ten rates, in position order.
  virtual std::vector<Liczba> stawki(int rok) = 0;
};

class StawkiRyczaltu {
 public:
  static constexpr size_t MaksStawek = 10;
  // The rates of art. 12 ust. 1 in force on 1 January of the year, highest first.
  static std::vector<Liczba> ustawowe(int rok);
  // The stored code of a rate: the rate times ten (8.5 % -> 85), so that a
  // code keeps its meaning whatever the company's list, and never equals a
  // book column number (7 to 16).
  static int kodStawki(const Liczba& stawka);

  static void ustawZrodlo(std::shared_ptr<ZrodloStawekRyczaltu> z);
  // PobierzStawki: the company's rates in percent in position order, of the
  // year (the host's accounting year when 0).
  static std::vector<Liczba> PobierzStawki(int rok = 0);
  // {"STAWKAR1", 1} ... one entry per position 1 to 9 that has a rate.
  static std::vector<std::pair<std::string, int>> POBIERZSTRUKTURERYCZALTU(int rok = 0);
  // Stored code -> position 1..10; 0 for a code not in the list.
  static int STAWKARYCZALTUBAZADOCOMBO(int kod, int rok = 0);
  // Position -> stored code; 0 for a position outside the list.
  static int STAWKARYCZALTUCOMBODOBAZA(int pozycja, int rok = 0);
  // "8,5%" for a code of the given list; empty for a code not in it.
  static std::string STAWKARYCZALTUFORMATUJ(int kod, const std::vector<Liczba>& lista);
};

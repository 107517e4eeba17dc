#pragma once
// The vehicles of the business (POJAZD, by registration number) with the
// purposes of trips (CELEWYJ) and their routes with distances (TRASY): the
// card files a mileage record and its trips name. The vehicle's kind picks
// the column of the per-kilometre rates its trips are valued at.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Runtime.h"

struct Pojazd {
  std::string numerRej{};  // the key, kept upper-case
  std::string marka{};     // make and model
  int rodzaj = 0;          // 1 to 4, see Pojazdy::rodzaje
  std::string kierowca{};
  Liczba bezKupP{};  // percent of the vehicle's costs that is not a tax-deductible cost
};

class Pojazdy {
 public:
  // The kinds 1-4 in the order of the rate columns STAWKA1-STAWKA4.
  static const std::vector<std::pair<int, std::string>>& rodzaje();
  // The kind's caption; empty outside 1-4.
  static std::string nazwaRodzaju(int rodzaj);
  static bool poprawnyRodzaj(int rodzaj) { return rodzaj >= 1 && rodzaj <= 4; }

  static std::optional<Pojazd> znajdz(std::string_view numerRej);
  static std::vector<Pojazd> wszystkie();
  // Adds, or replaces the card of that number (given the number the card
  // had, renames it). Throws BladUzytkownika for an empty number, a kind
  // outside 1-4 or a refused lock.
  static void zapisz(const Pojazd& p, std::string_view poprzedniNumer = {});
  // Refused while mileage records name the vehicle.
  static void usun(std::string_view numerRej);
};

// A route ("Kraków - Tarnów") and the kilometres it takes.
struct Trasa {
  std::string opis{};
  Liczba odleglosc{};
};

class TrasyPrzejazdow {
 public:
  static std::optional<Trasa> znajdz(std::string_view opis);
  static std::vector<Trasa> wszystkie();
  static void zapisz(const Trasa& t, std::string_view poprzedniOpis = {});
  static void usun(std::string_view opis);
};

class CeleWyjazdow {
 public:
  static bool istnieje(std::string_view opis);
  static std::vector<std::string> wszystkie();
  static void zapisz(std::string_view opis, std::string_view poprzedni = {});
  static void usun(std::string_view opis);
};

#pragma once
// The company's numbered VAT registers (table EWIDENCJE) and the register
// chosen for entering and for showing documents.
#include <optional>
#include <string>
#include <vector>

struct Ewidencja {
  int numer = 0;
  std::string symbol, nazwa;
};

class Ewidencje {
 public:
  static constexpr int Brak = 0;        // no numbered register
  static constexpr int Wszystkie = -1;  // every register

  static std::vector<Ewidencja> lista();
  static void zapisz(const Ewidencja& e);
  // The company keeps several numbered registers.
  static bool EwidencjeAktywne();
  static bool CzyEwidencja(int n);
  static bool CzyBrakEwidencji(int n) { return n == Brak; }
  static bool CzyWszystkieEwidencje(int n) { return n == Wszystkie; }
  static bool CzyZgadzaSieEwidencja(int wybrana, int nrEwid) { return wybrana == Wszystkie || wybrana == nrEwid; }
  static bool CzyPowinienPokazacNumer(int n) { return EwidencjeAktywne() && CzyEwidencja(n); }
  // The register's symbol, or its number when it has none.
  static std::string pelenNumer(int n);

  // The register a new document goes to while the lists show all of them:
  // the lowest-numbered register, or none.
  static int domyslnaEwidencja();
  // The register new documents go to, and the one the lists show.
  static int NumerEwidencji();
  static void ustawNumerEwidencji(int n);
  static int pokazNumerEwidencji();
  static void ustawPokazywana(int n);

  // The user chooses a numbered register, starting on `biezaca`; nothing
  // when cancelled or when there is none. A single register is taken
  // without asking.
  static std::optional<int> wybierz(int biezaca);
  // The user chooses the register the lists show (all of them, one, or the
  // documents without a register); a choice becomes pokazNumerEwidencji.
  static std::optional<int> zmienPokazywana();
};

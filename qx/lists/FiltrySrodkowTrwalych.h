#pragma once
// The dialog "Wybierz filtr" of the depreciation plan, the annual table, the
// monthly statement and the document list, and the conditions their choices
// make.
//
// A typed value never becomes text of an expression: the plan and the annual
// table test each asset card against the prepared values in code, the
// statement hands the data layer a condition of the query language whose
// values are bound. So whatever a user types (quotes, operators, LIKE's own
// characters) is only ever compared as a value.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Rdzen.h"

// Help topics of the buttons of every "Wybierz filtr" of the asset lists.
constexpr int kPomocFiltruOk = 178;
constexpr int kPomocFiltruAnuluj = 179;

// One row of a dialog: a check box and its value field.
struct KryteriumFiltru {
  enum Rodzaj { Tekst, Kst, Zaznaczenie, Lista } rodzaj;
  const char* napis;
  int y;                    // the row's place, counted upwards
  Wartosc pomocPudla, pomocPola;
  int dlugosc = 0;          // most characters of a text field
  // A drop-down: its items with their values, and its place and size with the opened list.
  std::vector<std::pair<std::string, Wartosc>> pozycje = {};
  Punkt pozycjaListy{};
  Rozmiar rozmiarListy{};
};

struct UkladFiltru {
  Rozmiar rozmiar;
  int xPola, szerPola;
  int xOk, xAnuluj;
  bool fokus;  // the dialog takes the focus when shown
  std::vector<KryteriumFiltru> kryteria;  // in index order
};

// Builds and shows the dialog pre-set with the last accepted choice; OK hands
// the boxes' states and the fields' values (index order) to `naOk`, then the
// dialog goes and `poZamknieciu` runs; "Anuluj" only closes it.
std::shared_ptr<OknoModalne> PokazFiltr(const UkladFiltru& u, const std::vector<bool>& zaznaczone, const std::vector<Wartosc>& filtr,
                                        std::function<void(std::vector<bool>, std::vector<Wartosc>)> naOk,
                                        std::function<void()> poZamknieciu);

// The seven criteria of the plan and the annual table, tested on the current
// record of the asset cards (SRODKI): 1 classification symbol (prefix),
// 2 liquidated or in use, 3 to 7 a text contained in the name, type, factory
// number, inventory number or place of use (letter case counts).
class FiltrKartAmortyzacji {
 public:
  FiltrKartAmortyzacji() = default;
  FiltrKartAmortyzacji(const std::vector<bool>& zaznaczone, const std::vector<Wartosc>& pola);
  bool przechodzi() const;
  static UkladFiltru uklad();
  static std::vector<Wartosc> domyslne();

 private:
  std::vector<bool> zaznaczone_ = std::vector<bool>(7, false);
  bool zlikwidowane_ = false;
  std::vector<std::string> teksty_ = std::vector<std::string>(7);
};

// A condition of the query language with its values bound.
struct WarunekZWartosciami {
  std::string tekst;
  std::vector<Wartosc> wartosci;
  // Appends " AND " and the clause, whose "{}" stand for the next values, in order.
  void dodaj(const std::string& klauzula, std::vector<Wartosc> w);
};

// The four criteria of the monthly statement over its AMORTYZ rows:
// 1 classification symbol (prefix), 2 method code, 3 write-off above zero
// (item 1) or zero and below (item 2), 4 a text contained in the type of the
// asset's card.
class FiltrZestawieniaAmortyzacji {
 public:
  static UkladFiltru uklad();
  static std::vector<Wartosc> domyslne();
  // The user's part of the rows' condition, to go after the month's.
  static WarunekZWartosciami warunek(const std::vector<bool>& zaznaczone, const std::vector<Wartosc>& pola);
};

// The three criteria of the document list over its DOKUMENT rows: 1 the
// kind (the drop-down's text), 2 inventory number and 3 classification
// symbol, each a prefix of the field.
class FiltrDokumentowSrodkow {
 public:
  static UkladFiltru uklad();
  static std::vector<Wartosc> domyslne();
  static WarunekZWartosciami warunek(const std::vector<bool>& zaznaczone, const std::vector<Wartosc>& pola);
};

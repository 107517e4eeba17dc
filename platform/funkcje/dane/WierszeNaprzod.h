#pragma once
// Rows of an SQL table read ahead of a walk, kept as the engine gave them and
// keyed by their ID. Once the walk has asked for a field, batches read only
// the fields it has asked for so far (and the columns the caller always
// needs, such as the order's key), so that a walk over rows of 133 columns
// reads the few it uses. A field left out is read with its whole row when it
// is first asked for, and from then on with every batch.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../../runtime/Wartosc.h"
#include "../sql/PolaczenieSQL.h"

class WierszeNaprzod {
 public:
  // `kolumny`: the SQL column of each field, the row identity ID among them.
  explicit WierszeNaprzod(std::vector<std::string> kolumny);

  // The SELECT list of the next batch, with the fields `zawsze` among it; the
  // rows of its result go to przechowaj() while no other list is asked for.
  const std::string& lista(const std::vector<int>& zawsze);
  // Stores the current row of a result of lista(), only the fields it read.
  // The rows stored since wyczysc() come from one result: their IDs differ.
  void przechowaj(const WynikSQL& r);
  // Field i (one the list read) of the row przechowaj() stored last.
  const Wartosc& ostatni(int i) const {
    return wartosci_[wiersze_.back().od + static_cast<size_t>(pozycje_[static_cast<size_t>(i)])];
  }
  bool ma(int64_t id) const { return znajdz(id) != kBrak; }
  // Takes a stored row out into `w` (a record's fields, its storage used
  // again): false when there is none. `brak` gets 1 for each field left out;
  // those fields of `w` hold nothing of this row.
  bool wez(int64_t id, std::vector<Wartosc>& w, std::vector<char>& brak);
  void zapomnij(int64_t id) {
    size_t k = znajdz(id);
    if (k != kBrak) wiersze_[k].wziety = true, --ile_;
  }
  void wyczysc() {
    wartosci_.clear();
    wiersze_.clear();
    nastepny_ = 0;
    ile_ = 0;
  }
  bool puste() const { return ile_ == 0; }

  // Field i was asked for: later batches read it.
  void uzyto(int i) {
    if (uzywane_[static_cast<size_t>(i)]) return;
    uzywane_[static_cast<size_t>(i)] = 1;
    zmiana_ = uczony_ = true;
  }

 private:
  // The rows of a batch lie one after another in one vector, used again
  // batch after batch, so that a walk does not allocate a row at a time.
  struct Wiersz {
    int64_t id;
    size_t od;  // its first value in wartosci_
    std::shared_ptr<const std::vector<int>> kolumny;  // the fields read; nullptr: all
    bool wziety = false;
  };
  static constexpr size_t kBrak = static_cast<size_t>(-1);
  // A walk takes the rows in the order they came: the search starts after the last one taken.
  size_t znajdz(int64_t id) const;
  std::vector<Wartosc> wartosci_;
  std::vector<Wiersz> wiersze_;
  size_t nastepny_ = 0, ile_ = 0;
  std::vector<std::string> nazwy_;
  int id_;
  std::string wszystkie_;
  std::vector<char> uzywane_;
  bool uczony_ = false, zmiana_ = true;
  std::vector<int> zawsze_;
  void wszystkieKolumny();
  std::string lista_;
  std::shared_ptr<const std::vector<int>> kolumny_;
  std::vector<int> pozycje_;  // field -> its place in a row of the list in use (-1: not read)
};

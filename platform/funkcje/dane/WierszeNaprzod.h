#pragma once
// Rows of an SQL table read ahead of a walk, kept as the engine gave them and
// keyed by their ID. Once the walk has asked for a field, batches read only
// the fields it has asked for so far (and the columns the caller always
// needs, such as the order's key), so that a walk over rows of 133 columns
// reads the few it uses. A field left out is read with its whole row when it
// is first asked for, and from then on with every batch.
// A row is kept as its engine's values (see WierszSurowy.h) and a field
// becomes a value only when the walk asks for it (pole()).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../../runtime/Wartosc.h"
#include "../sql/PolaczenieSQL.h"
#include "../sql/WierszSurowy.h"

struct PoleSurowe;
struct PoleTabeli;

class WierszeNaprzod {
 public:
  // The SELECT list's columns of a table's fields, made once and shared by
  // every reader of that table (a posting opens its tables for each document).
  struct Kolumny {
    std::vector<std::string> sql;  // each field's column as a statement names it
    std::string wszystkie;         // all of them, in the fields' order
    int id;                        // the row identity's field
  };
  // `nazwy`: the name of each field, the row identity ID among them.
  static std::shared_ptr<const Kolumny> kolumny(const std::vector<std::string>& nazwy);
  explicit WierszeNaprzod(std::shared_ptr<const Kolumny> kolumny);
  explicit WierszeNaprzod(const std::vector<std::string>& nazwy) : WierszeNaprzod(kolumny(nazwy)) {}

  // The SELECT list of the next batch, with the fields `zawsze` among it; the
  // rows of its result go to przechowaj() while no other list is asked for.
  const std::string& lista(const std::vector<int>& zawsze);
  // Room for `wierszy` rows of the list in use (a page about to be read), so
  // that storing them does not grow the storage, and copy it, again and again.
  void zarezerwuj(size_t wierszy);
  // Stores the current row of a result of lista(), only the fields it read.
  // The rows stored since wyczysc() come from one result: their IDs differ.
  void przechowaj(const WynikSQL& r);
  // Field i (one the list read) of the row przechowaj() stored last.
  Wartosc ostatni(int i) const { return wartosc(wiersze_.back().od + static_cast<size_t>(pozycje_[static_cast<size_t>(i)])); }
  // The ID of the row przechowaj() stored last.
  int64_t ostatniId() const { return wiersze_.back().id; }
  bool ma(int64_t id) const { return znajdz(id) != kBrak; }
  // Takes a stored row out: false when there is none. `w` gets the size of a
  // record's fields (its values are left as they were), `brak` 1 for each:
  // a field is read with pole() when asked for, or, left out by the list,
  // with the whole row.
  bool wez(int64_t id, std::vector<Wartosc>& w, std::vector<char>& brak);
  // Field i of the row wez() took last, while that row is `id` and its batch
  // is kept: false when it is not, or when the list left the field out.
  bool pole(int64_t id, int i, Wartosc& w) const {
    if (wziety_ == kBrak || wiersze_[wziety_].id != id || pozycje_[static_cast<size_t>(i)] < 0) return false;
    w = wartosc(wiersze_[wziety_].od + static_cast<size_t>(pozycje_[static_cast<size_t>(i)]));
    return true;
  }
  // The same field as the engine gave it, for a look without a value made
  // (its text by tekst()): nullptr where pole() is false, or where the engine gave values.
  const WartoscSurowa* surowa(int64_t id, int i) const {
    if (!odczyt_ || wziety_ == kBrak || wiersze_[wziety_].id != id || pozycje_[static_cast<size_t>(i)] < 0) return nullptr;
    return &surowe_[wiersze_[wziety_].od + static_cast<size_t>(pozycje_[static_cast<size_t>(i)])];
  }
  // The field as the compiled filter and typed reads take it (`f` its
  // definition), marked as used: false where surowa() gives nothing or the
  // stored form needs a value made.
  bool poleSurowe(const PoleTabeli& f, int64_t id, int i, PoleSurowe& p);
  bool tekstSurowy(const PoleTabeli& f, int64_t id, int i, std::string_view& t);
  std::string_view tekst(const WartoscSurowa& s) const {
    return s.rodzaj == WartoscSurowa::Tekst || s.rodzaj == WartoscSurowa::Ulamek ? std::string_view(teksty_.data() + s.v, s.dlugosc) : std::string_view();
  }
  void zapomnij(int64_t id) {
    if (wziety_ != kBrak && wiersze_[wziety_].id == id) wziety_ = kBrak;
    size_t k = znajdz(id);
    if (k != kBrak) wiersze_[k].wziety = true, --ile_;
  }
  void wyczysc() {
    surowe_.clear();
    teksty_.clear();
    gotowe_.clear();
    wiersze_.clear();
    nastepny_ = 0;
    ile_ = 0;
    wziety_ = kBrak;
  }
  bool puste() const { return ile_ == 0; }

  // Field i was asked for: later batches read it.
  void uzyto(int i) {
    if (uzywane_[static_cast<size_t>(i)]) return;
    uzywane_[static_cast<size_t>(i)] = 1;
    zmiana_ = uczony_ = true;
  }

 private:
  // The rows of a batch lie one after another in one vector (their texts in
  // one string), used again batch after batch, so that a walk does not
  // allocate a row at a time. Every row of a batch has the list's columns.
  struct Wiersz {
    int64_t id;
    size_t od;  // its first value in surowe_ (gotowe_)
    bool wziety = false;
  };
  static constexpr size_t kBrak = static_cast<size_t>(-1);
  // A walk takes the rows in the order they came: the search starts after the last one taken.
  size_t znajdz(int64_t id) const;
  Wartosc wartosc(size_t k) const;
  // An engine that cannot copy its rows so gives values (gotowe_) instead.
  const OdczytSurowy* odczyt_ = nullptr;
  std::vector<WartoscSurowa> surowe_;
  std::string teksty_;
  std::vector<Wartosc> gotowe_;
  std::vector<Wiersz> wiersze_;
  size_t nastepny_ = 0, ile_ = 0, wziety_ = kBrak;
  std::shared_ptr<const Kolumny> k_;
  size_t pol_;  // fields of a row
  int id_;
  std::vector<char> uzywane_;
  bool uczony_ = false, zmiana_ = true;
  std::vector<int> zawsze_;
  void wszystkieKolumny();
  std::string lista_;
  size_t szerokosc_ = 0;      // columns of a row of the list in use
  std::vector<int> pozycje_;  // field -> its place in a row of the list in use (-1: not read)
};

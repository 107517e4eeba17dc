#pragma once
// Reads kept for one run. A long run (an import) opens the scope; while it
// is open, a card file's owning service may keep what it read from its table
// and serve it again until this process writes that table or rolls a
// transaction back. Another workstation's changes are seen from the next run
// on. Scopes nest.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>

class ZachowaneOdczyty {
 public:
  ZachowaneOdczyty();
  ~ZachowaneOdczyty();
  ZachowaneOdczyty(const ZachowaneOdczyty&) = delete;
  ZachowaneOdczyty& operator=(const ZachowaneOdczyty&) = delete;
};

// The stamp under which what was read from `tabela` may be served again: it
// moves with every write of that table and every rollback, and is 0 while no
// scope is open (nothing may be kept then).
uint64_t StanZachowanychOdczytow(std::string_view tabela);
// The same stamp left where a record is appended to the table: what a
// service read of the table's records stays true, and the records appended
// since are the ones numbered above those it read.
uint64_t StanZachowanychOdczytowPozaDopisaniem(std::string_view tabela);

// What a service read for a key, served again while a run keeps its reads and
// the table has not been written since; dropped when the run ends. No more
// than `kMaks` keys are kept, so a long run's memory stays flat.
template <class K, class V>
class ZachowaneWartosci {
 public:
  static constexpr size_t kMaks = 20000;
  // The value kept for `k` in `tabela`, or the one `czytaj` reads (and keeps when it may).
  template <class Klucz, class F>
  V wez(std::string_view tabela, const Klucz& k, F czytaj) {
    const uint64_t s = StanZachowanychOdczytow(tabela);
    if (s != stan_ || !s || w_.size() >= kMaks) {
      w_.clear();
      stan_ = s;
    }
    if (!s) return czytaj();
    if (auto it = w_.find(k); it != w_.end()) return it->second;
    return w_.emplace(K(k), czytaj()).first->second;
  }

 private:
  uint64_t stan_ = 0;
  std::map<K, V, std::less<>> w_;
};

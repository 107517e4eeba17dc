#pragma once
// The query language of the data layer: a small SQL subset with numbered
// placeholders {1}, {2}, bracketed field names, the short form without
// "SELECT *", FIRST_FREE/NEXT_FREE and ORDER BY. On SQL storage it is
// translated with every value bound as a parameter; on DBF storage (and for
// tables in memory) it is evaluated record by record.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Magazyn.h"

namespace xql {
struct Wezel;
struct Zapytanie;
}  // namespace xql

struct CzesciZapytania;

class WarunekXQL {
 public:
  WarunekXQL();
  ~WarunekXQL();
  WarunekXQL(WarunekXQL&&) noexcept;
  WarunekXQL& operator=(WarunekXQL&&) noexcept;
  // A condition ("ROK={1} AND NAZWA_SKR LIKE {2}"); values fill the placeholders.
  static WarunekXQL parsuj(std::string_view tekst, std::vector<Wartosc> wartosci = {});
  bool puste() const { return !w_; }
  // Field names are checked against the table (error naming table and field).
  void sprawdz(const DefinicjaTabeli& d) const;
  bool spelnia(const DefinicjaTabeli& d, const std::vector<Wartosc>& rekord) const;
  // The same, each field read when the condition asks for it (by its position).
  bool spelnia(const DefinicjaTabeli& d, const std::function<const Wartosc&(int)>& pole) const;
  // SQL text with "?n" markers; the bound values are appended to `parametry`
  // (amounts as the storage keeps them, see DoSQL).
  std::string sql(const DefinicjaTabeli& d, std::vector<Wartosc>& parametry, bool dziesietne = false) const;
  // The condition fixes by equality (numbers and dates joined by AND, the
  // values of the fields' types) the leading fields of one of the table's
  // orders, so that the index of that order can give the only records that
  // may pass.
  bool maZakres(const DefinicjaTabeli& d) const;
  // Those records, in that order; false when the table has no such index.
  bool rekordyZakresu(TabelaFizyczna& t, std::vector<int64_t>& w) const;
  // It is just those equalities, on numbers and dates: every record of the
  // range rekordyZakresu gives passes it.
  bool pokrywaZakres(const DefinicjaTabeli& d) const;
  // The order is the one rekordyZakresu gives its records in.
  bool wPorzadku(const DefinicjaTabeli& d, const std::vector<std::string>& porzadek) const;
  // The number and text fields its equalities with a value fix (those joined
  // by AND at its top), each with the value as sql() binds it.
  RowneWarunku rowne(const DefinicjaTabeli& d, bool dziesietne = false) const;

 private:
  std::unique_ptr<xql::Wezel> w_;
  std::vector<Wartosc> wartosci_;
  friend struct xql::Zapytanie;
  friend struct CzesciZapytania RozbierzZapytanie(std::string_view, std::vector<Wartosc>);
  friend std::shared_ptr<TabelaFizyczna> WykonajXQL(Magazyn&, std::string_view, const std::vector<Wartosc>&, int);
};

// The parts of a query that a work area takes as its filter and order.
struct CzesciZapytania {
  std::string tabela;
  WarunekXQL warunek;
  std::vector<std::string> porzadek;
};
CzesciZapytania RozbierzZapytanie(std::string_view tekst, std::vector<Wartosc> wartosci = {});

// Runs a query and gives its rows (each with the identity of its record): on
// SQL storage a cursor that reads them a page at a time. A text beginning
// with "#" goes to the SQL engine as written (refused on DBF storage).
std::shared_ptr<TabelaFizyczna> WykonajXQL(Magazyn& m, std::string_view tekst, const std::vector<Wartosc>& wartosci, int rokBiezacy);
// Deletes the rows a query selects; gives their number.
int64_t UsunXQL(Magazyn& m, std::string_view tekst, const std::vector<Wartosc>& wartosci, int rokBiezacy);

// The text with its placeholders filled in as SQL literals.
std::string XQLPARSE(std::string_view tekst, const std::vector<Wartosc>& wartosci);
// The condition as an expression of the runtime's language (a record filter);
// empty when there is no condition.
std::string XQLDBFPARSE(std::string_view tekst, const std::vector<Wartosc>& wartosci);
// A literal of the expression language for a value (texts quoted safely).
std::string LiteralWyrazenia(const Wartosc& w);

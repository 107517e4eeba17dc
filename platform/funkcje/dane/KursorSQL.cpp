/*
 * Turns a table, a condition and an order into SQL statements once, at construction, and then
 * serves the rows they find as a read-only table. Callers get row IDs either from one full list or
 * page by page, depending on whether an index gives the order. The rows a page or a batch read are
 * held in naprzod_, and field reads are answered from there before a single row is fetched by its
 * ID. Every attempt to write throws.
 */
#include "KursorSQL.h"

#include <algorithm>

#include "../../runtime/Blad.h"
#include "../../runtime/Tekst.h"
#include "../../runtime/Wyrazenie.h"
#include "SQLWartosci.h"
#include "WierszeNaprzod.h"

namespace {

// The condition, order and parameters that the base interface passes to its methods are ignored
// here: those given at construction hold for the cursor's whole life.
class KursorTabeliSQL : public TabelaFizyczna {
 public:
  KursorTabeliSQL(PolaczenieSQL& db, const DefinicjaTabeli& tabela, DefinicjaTabeli wynik, std::string warunek, std::vector<Wartosc> parametry,
                  std::vector<std::pair<std::string, bool>> porzadek)
      : TabelaFizyczna(std::move(wynik), 0), db_(db), par_(std::move(parametry)), naprzod_(kolumny(tabela, porzadek)) {
    id_ = indeksKolumny("ID");
    z_ = " FROM " + tabela.nazwa;
    warunek_ = warunek.empty() ? std::string("1=1") : warunek;
    zrodlo_ = z_ + " WHERE (" + warunek_ + ")";
    bool zId = false;
    for (auto& [k, desc] : porzadek) {
      // The name is taken from the definition, not from the caller, because kolumny() listed it in
      // that spelling and indeksKolumny compares exactly.
      porzadek_.push_back({indeksKolumny(tabela.pole(k).nazwa), desc});
      zId = zId || tabela.pole(k).nazwa == "ID";
    }
    // ID ends every key, so that a key names one row.
    if (!zId) porzadek_.push_back({id_, false});
    // With result fields NAZWA and KWOTA ordered by DATA, nazwy_ is NAZWA, KWOTA, DATA, ID and
    // klucz_ is 2, 3.
    for (auto& [i, desc] : porzadek_) klucz_.push_back(i);
    std::string lista;
    for (size_t i = 0; i < nazwy_.size(); ++i) lista += (i ? ", " : "") + KolumnaSQL(nazwy_[i]);
    czytaj_ = "SELECT " + lista + " FROM " + tabela.nazwa + " WHERE ID=?1";
    istnieje_ = "SELECT 1 FROM " + tabela.nazwa + " WHERE ID=?1";
    std::string k;
    for (size_t i = 0; i < klucz_.size(); ++i) k += (i ? ", " : "") + KolumnaSQL(nazwy_[static_cast<size_t>(klucz_[i])]);
    klucz1_ = "SELECT " + k + " FROM " + tabela.nazwa + " WHERE ID=?1";
    wszystkie_ = "SELECT ID" + zrodlo_ + " ORDER BY " + kolejnosc(false);
    // Pages go on from a key only where an index gives the order in one
    // direction (a row value then marks where a page starts); otherwise each
    // page would sort the whole result, and the list of IDs is read once.
    bool jednolity = std::all_of(porzadek_.begin(), porzadek_.end(), [&](const auto& k) { return k.second == porzadek_[0].second; });
    // The index is asked about only for a uniform order. A descending order that does not name ID
    // counts as mixed, since ID was added ascending, so it takes the full list.
    stronicuje_ = jednolity && db_.porzadekZIndeksu(wszystkie_, par_);
  }

  bool porzadkujeSam() const override { return true; }
  bool tylkoDoOdczytu() const override { return true; }
  int64_t idWiersza(int64_t nr) const override { return nr; }

  std::vector<int64_t> rekordy(const std::vector<std::string>&, const std::string&, const std::vector<Wartosc>&, const RowneWarunku&) override {
    std::vector<int64_t> w;
    auto r = db_.zapytanie(wszystkie_, par_);
    while (r->nastepny()) w.push_back(r->kolumna(0).liczba().mantysa());
    return w;
  }

  bool stronicuje(const std::vector<std::string>&, const RowneWarunku&) const override { return stronicuje_; }

  // Reading backwards reverses the ORDER BY, so the page starts with the row nearest the key and
  // both the IDs and `klucze` come in that reversed order.
  std::vector<int64_t> strona(const std::vector<std::string>&, const std::string&, const std::vector<Wartosc>&, const std::vector<Wartosc>* od,
                              bool wlacznie, bool wstecz, size_t ile, KluczeOkna& klucze, const RowneWarunku&) override {
    // The key's values are appended to a copy of the condition's parameters, so the condition's
    // own ?n numbers stay right: after two parameters a two-column key takes ?3 and ?4.
    std::vector<Wartosc> par = par_;
    naprzod_.wyczysc();
    // The key before the query's condition, so that SQLite seeks the page's
    // first row in the order's index (see MagazynSQL's pages).
    std::string q = "SELECT " + naprzod_.lista(klucz_) + (od ? z_ + " WHERE " + poKluczu(*od, wlacznie, wstecz, par) + " AND (" + warunek_ + ")" : zrodlo_);
    q += " ORDER BY " + kolejnosc(wstecz) + " LIMIT " + std::to_string(ile);
    std::vector<int64_t> w;
    // `ile` is only a limit and may far exceed the rows found, so the room reserved ahead is
    // capped.
    const size_t spodziewane = std::min<size_t>(ile, 1000);
    naprzod_.zarezerwuj(spodziewane);
    w.reserve(spodziewane);
    auto r = db_.zapytanie(q, par);
    while (r->nastepny()) {
      naprzod_.przechowaj(*r);
      // The pointer leads into the window's growing storage and is good only until the next call
      // of nowy, so the key is filled in at once, in the column order poKluczu expects back.
      Wartosc* k = klucze.nowy(klucz_.size());
      for (int i : klucz_) *k++ = naprzod_.ostatni(i);
      w.push_back(naprzod_.ostatniId());
    }
    return w;
  }

  int64_t policz(const std::string&, const std::vector<Wartosc>&, const RowneWarunku&) override {
    return db_.skalar("SELECT COUNT(*)" + zrodlo_, par_).liczbaLub(0).calkowita();
  }

  std::vector<Wartosc> kluczRekordu(int64_t nr, const std::vector<std::string>&) override {
    auto r = db_.zapytanie(klucz1_, {Wartosc(static_cast<long long>(nr))});
    std::vector<Wartosc> w;
    // A row deleted meanwhile gives an empty key, not an error.
    if (!r->nastepny()) return w;
    for (size_t i = 0; i < klucz_.size(); ++i) w.push_back(r->kolumna(static_cast<int>(i)));
    return w;
  }

  void czytajNaprzod(const std::vector<int64_t>& lista, size_t od) override {
    // Nothing is read while the row asked for is still held; otherwise the held rows give way to
    // the next batch. With 250 IDs and `od` 200, n is 50.
    if (od >= lista.size() || naprzod_.ma(lista[od])) return;
    naprzod_.wyczysc();
    size_t n = std::min<size_t>(kPaczka, lista.size() - od);
    std::vector<Wartosc> par;
    std::string q = "SELECT " + naprzod_.lista(klucz_) + z_ + " WHERE ID IN (";
    for (size_t i = 0; i < n; ++i) {
      par.push_back(Wartosc(static_cast<long long>(lista[od + i])));
      q += (i ? ", ?" : "?") + std::to_string(i + 1);
    }
    auto r = db_.zapytanie(q + ")", par);
    while (r->nastepny()) naprzod_.przechowaj(*r);
  }

  // A row of a page is served as the page read it: a query's result is what
  // the query found, also when its row changes afterwards.
  void czytajWstepnie(int64_t nr, std::vector<Wartosc>& w, std::vector<char>& brak) override {
    if (!naprzod_.wez(nr, w, brak)) {
      w = czytajCaly(nr);
      brak.assign(w.size(), 0);
    }
    // The columns added for the order and ID stand after the result's fields, so cutting the tail
    // leaves exactly the fields of the definition.
    w.resize(def_.pola.size());
    brak.resize(def_.pola.size());
  }
  bool czytajSurowePole(int64_t nr, int i, Wartosc& w) override { return naprzod_.pole(nr, i, w); }
  bool poleSurowe(int64_t nr, int i, PoleSurowe& p) override { return naprzod_.poleSurowe(def_.pola[static_cast<size_t>(i)], nr, i, p); }
  bool tekstSurowy(int64_t nr, int i, std::string_view& t) override {
    return naprzod_.tekstSurowy(def_.pola[static_cast<size_t>(i)], nr, i, t);
  }

  std::vector<Wartosc> czytajSurowy(int64_t nr) override {
    std::vector<Wartosc> w = czytajCaly(nr);
    w.resize(def_.pola.size());
    return w;
  }

  Wartosc zeSurowej(int i, Wartosc v) const override {
    naprzod_.uzyto(i);
    return ZSQL(def_.pola[static_cast<size_t>(i)], v);
  }

  std::vector<Wartosc> czytaj(int64_t nr) override {
    std::vector<Wartosc> w = czytajSurowy(nr);
    for (size_t i = 0; i < w.size(); ++i) w[i] = ZSQL(def_.pola[i], w[i]);
    return w;
  }

  // Only the ID is tested: a row that has stopped meeting the query's condition still exists here,
  // though a new count leaves it out.
  bool istnieje(int64_t nr) override { return !db_.skalar(istnieje_, {Wartosc(static_cast<long long>(nr))}).nil(); }
  int64_t liczbaRekordow() override { return db_.skalar("SELECT COUNT(*)" + zrodlo_, par_).liczba().mantysa(); }

  void zapisz(int64_t, const std::vector<Wartosc>&, const std::vector<int>&) override { tylkoOdczyt(); }
  int64_t dopisz(std::vector<Wartosc>) override { tylkoOdczyt(); }
  void usun(int64_t) override { tylkoOdczyt(); }
  void zap() override { tylkoOdczyt(); }
  // Locks are granted without doing anything, as no write can follow them.
  bool zablokujRekord(int64_t) override { return true; }
  void odblokujRekord(int64_t) override {}
  bool zablokujPlik() override { return true; }
  void odblokujPlik() override {}

 private:
  // The result's fields, then the columns its order and identity need besides.
  std::vector<std::string> kolumny(const DefinicjaTabeli& tabela, const std::vector<std::pair<std::string, bool>>& porzadek) {
    for (const auto& p : def_.pola) nazwy_.push_back(p.nazwa);
    auto dodaj = [&](const std::string& n) {
      if (std::find(nazwy_.begin(), nazwy_.end(), n) == nazwy_.end()) nazwy_.push_back(n);
    };
    for (auto& [k, desc] : porzadek) dodaj(tabela.pole(k).nazwa);
    dodaj("ID");
    return nazwy_;
  }
  // An absent name would give nazwy_.size(), so only names that kolumny() has listed may be
  // passed.
  int indeksKolumny(const std::string& n) const { return static_cast<int>(std::find(nazwy_.begin(), nazwy_.end(), n) - nazwy_.begin()); }

  // Each column's direction is flipped when reading backwards: a descending column is then written
  // without DESC.
  std::string kolejnosc(bool wstecz) const {
    std::string t;
    for (size_t i = 0; i < porzadek_.size(); ++i)
      t += (i ? ", " : "") + KolumnaSQL(nazwy_[static_cast<size_t>(porzadek_[i].first)]) + (porzadek_[i].second != wstecz ? " DESC" : "");
    return t;
  }

  // The rows after (wstecz: before) the key `od` in the order; `wlacznie` takes its own row too.
  std::string poKluczu(const std::vector<Wartosc>& od, bool wlacznie, bool wstecz, std::vector<Wartosc>& par) const {
    std::string a, b;
    for (size_t i = 0; i < porzadek_.size(); ++i) {
      par.push_back(od[i]);
      a += (i ? ", " : "") + KolumnaSQL(nazwy_[static_cast<size_t>(porzadek_[i].first)]);
      b += (i ? ", ?" : "?") + std::to_string(par.size());
    }
    bool wMalejacym = porzadek_[0].second != wstecz;
    return "(" + a + ") " + (wMalejacym ? "<" : ">") + (wlacznie ? "=" : "") + " (" + b + ")";
  }

  // Returns all the columns of nazwy_, also those beyond the result's fields, which the callers
  // cut off. Throws when the row is gone.
  std::vector<Wartosc> czytajCaly(int64_t nr) {
    naprzod_.zapomnij(nr);
    auto r = db_.zapytanie(czytaj_, {Wartosc(static_cast<long long>(nr))});
    if (!r->nastepny()) throw BladWykonania("Tabela " + def_.nazwa + " nie ma rekordu o identyfikatorze " + std::to_string(nr) + ".");
    std::vector<Wartosc> w(nazwy_.size());
    for (size_t i = 0; i < w.size(); ++i) w[i] = r->kolumna(static_cast<int>(i));
    return w;
  }

  [[noreturn]] void tylkoOdczyt() const { throw BladWykonania("Wynik zapytania o tabelę " + def_.nazwa + " służy tylko do odczytu."); }

  static constexpr size_t kPaczka = 100;
  // Held by reference: the connection must outlive the cursor.
  PolaczenieSQL& db_;
  std::vector<Wartosc> par_;
  // Must stay declared before naprzod_, whose initialiser calls kolumny() and so fills this list.
  std::vector<std::string> nazwy_;
  int id_ = -1;
  mutable WierszeNaprzod naprzod_;
  std::string z_, warunek_, zrodlo_, czytaj_, istnieje_, klucz1_, wszystkie_;
  std::vector<std::pair<int, bool>> porzadek_;
  std::vector<int> klucz_;
  bool stronicuje_ = false;
};
}  // namespace

// `tabela` is used only during construction, so it need not outlive the call.
std::shared_ptr<TabelaFizyczna> OtworzKursorSQL(PolaczenieSQL& db, const DefinicjaTabeli& tabela, DefinicjaTabeli wynik, std::string warunek,
                                               std::vector<Wartosc> parametry, std::vector<std::pair<std::string, bool>> porzadek) {
  return std::make_shared<KursorTabeliSQL>(db, tabela, std::move(wynik), std::move(warunek), std::move(parametry), std::move(porzadek));
}

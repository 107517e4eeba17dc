#pragma once
// The catalog of table structures: every table's fields and numbered orders
// are defined in one place, and a company's storage creates missing tables
// and missing fields from it. Other libraries add their own tables with
// RejestracjaTabeli.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../../runtime/Kodowanie.h"
#include "../../runtime/Liczba.h"

struct PoleTabeli {
  std::string nazwa;
  char typ;  // 'C', 'N', 'D', 'L', 'M'
  int dlugosc;
  int miejsca = 0;
};

enum class ZakresTabeli {
  Rok,      // one set per accounting year (DBF: the year folder; SQL: rows keyed by ROK)
  Firma,    // one table for the whole company (DBF: the company folder)
  Robocza,  // a work table: fresh and empty every time it is opened
};

// One step of a table's upgrade. Steps run in the order of the versions
// they bring; each checks the table first, so a step already made (or a
// company upgraded halfway when it was stopped) is passed over.
struct KrokSchematu {
  // ZmienTyp: the field takes the definition's type; the values it held, of
  // the old type, are not carried over (it starts blank).
  enum Rodzaj { Dodaj, Poszerz, ZmienNazwe, ZmienTyp };
  int wersja;       // the table's version the step brings
  Rodzaj rodzaj;
  std::string pole;  // as the definition has it now
  std::string dawnaNazwa = {};  // ZmienNazwe: the name it had
};

struct DefinicjaTabeli {
  std::string nazwa;
  ZakresTabeli zakres = ZakresTabeli::Rok;
  std::vector<PoleTabeli> pola;
  // Numbered orders: the fields of each key, most significant first.
  std::map<int, std::vector<std::string>> porzadki;
  // The version of the structure above and the steps that bring a table of
  // an earlier version to it (fields the steps do not name are added too,
  // as a table made before them lacks them).
  int wersja = 1;
  std::vector<KrokSchematu> kroki = {};
  // Keys only SQL storages keep (index name's ending -> fields): looks a DBF
  // table makes by passing over its year's file, where one more index file
  // would be written at every change.
  std::map<std::string, std::vector<std::string>> kluczeSQL = {};

  int indeksPola(std::string_view n) const;  // case-insensitive, -1 when absent
  // The fields are these, by name and in this order: what a cache made of a
  // definition checks before another definition of the same name uses it.
  bool polaNazwane(const std::vector<std::string>& nazwy) const {
    if (nazwy.size() != pola.size()) return false;
    for (size_t i = 0; i < pola.size(); ++i)
      if (nazwy[i] != pola[i].nazwa) return false;
    return true;
  }
  const PoleTabeli& pole(std::string_view n) const;  // throws naming table and field
  // Renames (present name -> the name it had) and widened fields of the
  // steps, in the order of versions; checked against the fields when added.
  std::map<std::string, std::string> dawneNazwy() const;
  std::vector<std::string> poszerzone() const;
  std::vector<std::string> zmienioneTypy() const;
};

class KatalogTabel {
 public:
  static KatalogTabel& instancja();
  // nullptr when the catalog has no such table.
  const DefinicjaTabeli* znajdz(std::string_view nazwa) const;
  // Throws "Nie ma tabeli …" naming the table.
  const DefinicjaTabeli& definicja(std::string_view nazwa) const;
  void dodaj(DefinicjaTabeli d);
  // A table whose definition is made when it is first looked up: building the
  // large ones' fields at load would cost every program's start.
  void dodaj(std::string nazwa, DefinicjaTabeli (*definicja)());
  void usun(std::string_view nazwa);
  std::vector<const DefinicjaTabeli*> tabele() const;
  // Each table in the order of tabele(); one not made yet is made for the
  // call and let go after it, so a walk over the whole catalog (the digest a
  // company is checked by at each opening) holds one table's fields at a
  // time. `f` must not use the catalog.
  void dlaKazdej(const std::function<void(const DefinicjaTabeli&)>& f) const;

 private:
  KatalogTabel();
  struct Wpis {
    DefinicjaTabeli (*budowa)() = nullptr;
    std::optional<DefinicjaTabeli> d;
  };
  // Makes a lazy entry's definition (once; entries never move in the map).
  const DefinicjaTabeli& zbudowana(const std::string& klucz, Wpis& w) const;
  static DefinicjaTabeli zbuduj(const std::string& klucz, const Wpis& w);
  mutable std::mutex m_;
  mutable std::map<std::string, Wpis, std::less<>> t_;  // key: upper case
};

// A text longer than its field is refused before anything is written, never
// cut to fit: the message names the field as the user knows it and says how
// much it holds ("Numer dokumentu może mieć najwyżej 45 znaków.").
std::string KomunikatDlugosciTekstu(std::string_view etykieta, int dlugosc);
// A text from outside (a command, a field typed, a file) that a record is to
// keep is refused, never changed to fit: bytes that are no UTF-8 text, and a
// character the storage cannot keep (a DBF company's tables keep the DOS
// Latin 2 page), named. `strona` is the storage's page (UTF8 for SQL).
// Empty when the text may be kept; else what the user is told ("Pole OPIS
// zawiera znak „😀”, …").
// A control character is refused too (no document, XML or listing keeps
// one); a line break and a tab only where the field is one line (`jednaLinia`).
std::string OdmowaTekstu(std::string_view etykieta, std::string_view tekst, StronaKodowa strona, bool jednaLinia = false);

// A number with more decimal places than its field keeps is refused, never
// rounded to fit without a word, at every door (a command, a typed field, an
// imported file): the message names the field as the user knows it, says
// how many places it keeps and what was given ("Pole BRUTTO przyjmuje
// najwyżej 2 miejsca po przecinku, podano „100,005”.").
std::string KomunikatMiejscPoPrzecinku(std::string_view etykieta, std::string_view tekst, int miejsca);
// Whether the number has more places after the point than `miejsca`
// (trailing zeros aside: "100,50" has one).
bool ZaDuzoMiejscPoPrzecinku(const Liczba& x, int miejsca);

// That message for a text (its trailing blanks aside) longer than the table's
// text field; empty when it fits, and for a field the table does not have.
std::string PrzekroczonaDlugosc(std::string_view tabela, std::string_view pole, std::string_view etykieta, std::string_view tekst);

class RejestracjaTabeli {
 public:
  explicit RejestracjaTabeli(DefinicjaTabeli d);
  // Defined at first use (KatalogTabel::dodaj with a function).
  RejestracjaTabeli(std::string_view nazwa, DefinicjaTabeli (*definicja)());
  ~RejestracjaTabeli();
  RejestracjaTabeli(const RejestracjaTabeli&) = delete;
  RejestracjaTabeli& operator=(const RejestracjaTabeli&) = delete;

 private:
  std::string nazwa_;
};

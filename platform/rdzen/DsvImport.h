#pragma once
// Import of a delimited text file into a table: one appended record per
// data row, each field filled from a column of the file.
//
// Which column fills a field: the first of the field's accepted names
// (addDefault) that the header holds; a field without a list takes the
// column of its own name. A field on the ignore list (addIgnore), and the
// table's own ROK and ID, are never filled from the file. Names are
// compared without regard to letter case.
//
// One data row, in this order: append a record (locked); the before-append
// block; each mapped value through the value block (bValueInspector) and
// into its field; the after-append block; unlock. An empty value, and one
// that does not read as the field's type or does not fit it, leaves the
// field as the blocks left it.
//
// The separator (";", TAB, "," or "|") and the code page (UTF-8, else
// Windows-1250) are found from the file itself.
// By name: DSVIMPORT():loadHeaderDSVFile(path, separator), whose answer
// has hasColumns(names) and the found separator as its member separator;
// DSVIMPORT():new(), toWorkspace, toTable, addDefault, addIgnore,
// beforeAppend, afterAppend, bValueInspector, import(path), count, error.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "../funkcje/dane/Katalog.h"
#include "../runtime/Obiekt.h"

class DsvHeader : public Obiekt {
 public:
  std::vector<std::string> kolumny;
  std::string separator;
  // True when the header holds every one of the names.
  bool hasColumns(const std::vector<std::string>& nazwy) const;

 private:
  // The columns' names as compared, made when first asked.
  mutable std::unordered_set<std::string> nazwy_;
};

class DSVIMPORT : public Obiekt {
 public:
  // The header line of a file, nullptr when it cannot be read or is empty.
  // `separator` comes in as the caller's guess and leaves as the one found.
  static std::shared_ptr<DsvHeader> loadHeaderDSVFile(const std::filesystem::path& plik, std::string& separator);

  void toWorkspace(int obszar) { obszar_ = obszar; }
  void toTable(std::string tabela) { tabela_ = std::move(tabela); }
  void addDefault(std::string pole, std::vector<std::string> nazwy);
  void addIgnore(std::string pole);
  void beforeAppend(Wartosc blok) { przed_ = std::move(blok); }
  void afterAppend(Wartosc blok) { po_ = std::move(blok); }
  Wartosc bValueInspector;

  // False with the reason in error when the file cannot be read or a record
  // cannot be appended; records appended before that stay.
  bool import(const std::filesystem::path& plik);
  long count = 0;
  std::string error;
  // While the after-append hook runs: the file's row being imported (1: the
  // first after the header) and its values that did not read as their
  // field's type or did not fit it, and so were not put ("KWOTA: „12,3x”"),
  // for the caller to refuse the row rather than lose them unseen.
  long wiersz = 0;
  std::vector<std::string> odrzucone;
  // And the texts longer than their fields, never cut, and the numbers with
  // more places after the point than their fields keep, never rounded: each
  // said as "Pole NUMER_DOK może mieć najwyżej 45 znaków." or "Pole KWOTA
  // przyjmuje najwyżej 2 miejsca po przecinku, podano „100,005”.".
  std::vector<std::string> zaDlugie;

  // A text from the file as a value of the field; nullopt when it is
  // empty, does not read as the field's type, or does not fit (a text too
  // long for its field included: it is never cut).
  static std::optional<Wartosc> wartoscPola(const PoleTabeli& p, const Wartosc& w);

 private:
  int obszar_ = 0;
  std::string tabela_;
  std::vector<std::pair<std::string, std::vector<std::string>>> domyslne_;
  std::vector<std::string> pomijane_;
  Wartosc przed_, po_;
};

#pragma once
// Delimited text files (CSV and the like) as other programs export them.
// The settings are set before load(); the file is then a table of texts:
// rowCount() data rows of colCount() columns, counted from 1.
//
// Splitting, by the settings:
//   smartSplit      quoting as RFC 4180 has it: a field that begins with a
//                   quote ends at the next lone quote; "" inside is one
//                   quote; separators and line ends inside are text.
//   forceQualifier  (without smartSplit) quotes anywhere in a field hide the
//                   separators between them; the quotes stay in the value.
//   neither         every separator splits; quotes stay in the value.
//   trimQuota       getData gives a value written in quotes without them
//                   (and "" as one quote); it may be set after load().
// By name: DsvFile():new(), the settings as members, load(path), error,
// rowCount(), colCount(), getData(row, column number or name).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "../runtime/Obiekt.h"

class DsvFile : public Obiekt {
 public:
  // A first line "sep=x" (as spreadsheets write it) names the separator.
  bool settings = false;
  // Column definitions are not read by this layer; the setting is kept.
  bool parseDefinitions = false;
  // The first line names the columns and is not a data row.
  bool hasHeader = true;
  bool smartSplit = true;
  bool forceQualifier = false;
  // When it equals the separator, a separator between two digits belongs to
  // the number ("12,50" written without quotes in a comma-separated file).
  std::string ignoreNumeralSeparator;
  std::string separator = ",";
  // Empty: a line ends with CR LF, LF or CR. Otherwise that text ends a row
  // (a CR left before a LF separator is dropped).
  std::string rowSeparator;
  // "UTF-8", "Windows-1250", "OEM 852", "ISO-8859-2", "Mazovia"; empty:
  // UTF-8 when the file is UTF-8, else Windows-1250. A UTF-8 byte order
  // mark always means UTF-8; a file said to be UTF-8 that is not valid
  // UTF-8 is read as Windows-1250, as spreadsheets save it.
  std::string encoding;
  bool trimQuota = false;
  // An empty line ends the data; otherwise empty lines are passed over.
  bool breakOnEmptyLine = false;

  // Files larger than this are refused whole.
  static constexpr uintmax_t kNajwiekszyPlik = 256ull << 20;
  // So is a file with a row longer than this: no export writes one, and
  // one row is then taken apart, and its columns looked up, at a bounded cost.
  static constexpr size_t kNajdluzszyWiersz = 1u << 20;

  // False with the reason in error() when the file cannot be read.
  bool load(const std::filesystem::path& plik);
  // The same on bytes already read (`nazwa` names them in messages).
  bool loadBytes(std::string_view bajty, std::string_view nazwa = "");
  const std::string& error() const { return blad_; }
  // A byte that is no character of the file's page refuses the file (load
  // is false, error() names the line and the byte). A reader that first
  // checks that the file is its format at all sets this, loads, and refuses
  // it by odmowaBajtow() once it knows the file is its own.
  bool odmowaBajtowPozniej = false;
  const std::string& odmowaBajtow() const { return odmowaBajtow_; }
  long rowCount() const { return static_cast<long>(wiersze_.size()); }
  long colCount() const { return kolumn_; }
  const std::vector<std::string>& naglowek() const { return naglowek_; }
  // The text of a field: empty for a column the row lacks but the file
  // has; nullopt for a row or column the file does not have. A column name
  // is matched without regard to letter case (Polish letters included).
  std::optional<std::string> getData(long wiersz, long kolumna) const;
  std::optional<std::string> getData(long wiersz, std::string_view kolumna) const;
  // The 1-based column of a header name, 0 when absent.
  long kolumna(std::string_view nazwa) const;

 private:
  // `zaDlugi`: the line a row longer than kNajdluzszyWiersz begins on, where
  // the splitting stopped; 0 when none is.
  std::vector<std::vector<std::string>> podziel(const std::string& tekst, bool& otwarty, long& wierszOtwarcia, long& zaDlugi) const;
  std::vector<std::string> naglowek_;
  std::vector<std::vector<std::string>> wiersze_;
  long kolumn_ = 0;
  std::string blad_;
  std::string odmowaBajtow_;
  // The header's columns by their names in upper case, made when first asked.
  mutable std::unordered_map<std::string, long> kolumnyPoNazwie_;
};

// A separator guessed from a header line: of the given one, ";", TAB, ","
// and "|", the one found most often outside quotes; the given one when none
// is found or it ties for the most.
std::string WykryjSeparator(std::string_view linia, std::string_view dany);

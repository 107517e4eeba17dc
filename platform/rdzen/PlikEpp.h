#pragma once
// The EDI++ interchange file (.epp): named sections, each a line "[NAME]"
// followed by rows of comma-separated fields. A text field is written in
// double quotes ("" inside is one quote, and it may hold line breaks); a
// number is bare with a point before its decimals; a date is bare as
// yyyymmdd or yyyymmddhhmmss; a logical value is 0 or 1; an empty field
// is nothing between two commas. Blank lines between sections are nothing.
//
// The fields are kept as the file's bytes and decoded when asked for, in
// the code page `kodowanie` names at that moment, so a reader can set it
// from the file's INFO section and have every later field decoded by it.
// By name: PLIKEPP():new(path), wczytaj(), nastepnaSekcja([name]),
// sekcja(), nastepnyWiersz(), Pole(n[, type[, length]]), member kodowanie.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "../runtime/Obiekt.h"

class PLIKEPP : public Obiekt {
 public:
  explicit PLIKEPP(std::filesystem::path plik = {}) : plik_(std::move(plik)) {}

  // Files larger than this are not read.
  static constexpr uintmax_t kNajwiekszyPlik = 256ull << 20;

  // Reads the file; false (and no sections) when it cannot be read.
  bool wczytaj();
  // The same on bytes already in memory.
  void wczytajBajty(std::string_view bajty);

  // Makes the next section current; false when there is none. With a name:
  // only when the next section bears it (case aside), else false and the
  // position stays for the next plain call.
  bool nastepnaSekcja();
  bool nastepnaSekcja(std::string_view nazwa);
  // The current section's name as written, empty before the first.
  std::string sekcja() const;
  // Makes the next row of the current section current; false when none.
  // Until the first call, fields are read from the section's first row.
  bool nastepnyWiersz();
  // Field n (from 1) of the current row. Without a type its text; "C" the
  // text cut to `dlugosc` characters; "N" a number (0 when empty or not a
  // number); "D" a date (empty when not one); "L" true for 1 (or T, Y,
  // tak). A field the row does not have reads as empty.
  Wartosc Pole(long n, std::string_view typ = "", long dlugosc = 0) const;

  // "Windows-1250" unless the file begins with a UTF-8 byte order mark;
  // also "OEM 852", "ISO-8859-2", "UTF-8", "Mazovia". A name we do not
  // know is read as Windows-1250.
  std::string kodowanie = "Windows-1250";

 private:
  struct Sekcja {
    std::string nazwa;
    std::vector<std::vector<std::string>> wiersze;
  };
  std::filesystem::path plik_;
  std::vector<Sekcja> sekcje_;
  long sekcja_ = -1;  // index of the current section
  long wiersz_ = -1;  // index of the current row; -1 before the first nastepnyWiersz
};

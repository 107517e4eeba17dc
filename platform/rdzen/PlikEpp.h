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

#include "../runtime/Kodowanie.h"
#include "../runtime/Obiekt.h"

class PLIKEPP : public Obiekt {
 public:
  explicit PLIKEPP(std::filesystem::path plik = {}) : plik_(std::move(plik)) {}
  ~PLIKEPP() override;
  PLIKEPP(const PLIKEPP&) = delete;
  PLIKEPP& operator=(const PLIKEPP&) = delete;

  // Files larger than this are not read.
  static constexpr uintmax_t kNajwiekszyPlik = 256ull << 20;
  // The bytes of one row's fields kept; a longer row is passed over past
  // them (wierszZaDlugi). The format's longest field holds 255 characters.
  static constexpr size_t kNajdluzszyWiersz = 1u << 20;

  // Opens the file; false (and no sections) when it cannot be read. The
  // file is mapped, not copied, and walked as it is asked for: what a walk
  // holds is the current row, whatever the file's size.
  bool wczytaj();
  // The same on bytes given in memory (kept as a copy).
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
  // Field n (from 1) of the current row. Without a type, and for "C", its
  // text, whole whatever the width `dlugosc` the format gives it (what a
  // record cannot hold is refused where it is written, never cut here); "N"
  // a number (0 when empty or not a number); "D" a date (empty when not
  // one); "L" true for 1 (or T, Y, tak). A field the row does not have
  // reads as empty.
  Wartosc Pole(long n, std::string_view typ = "", long dlugosc = 0) const;
  // How many fields the current row has (0 when there is none).
  long ilePol() const;
  // The file ends inside the current row: a quoted field is left open, or
  // the row has no line end after it. A file cut short shows so.
  bool wierszUciety() const;
  // The current row is longer than kNajdluzszyWiersz: its fields are cut.
  bool wierszZaDlugi() const;
  // No section follows the current one: the file ends with its rows.
  bool ostatniaSekcja() const;
  // The file ends with the empty line the format closes it with.
  bool pustaLiniaNaKoncu() const;
  // Nothing but blanks and line ends.
  bool pusty() const;
  // No byte beyond ASCII: the code page changes no letter.
  bool tekstAscii() const;
  // Bytes beyond ASCII, all of them valid UTF-8: the file is written in
  // UTF-8, whatever code page its INFO section names.
  bool tekstUtf8() const;
  // The refusal of the file when a byte is no character of the page its
  // `kodowanie` names (see OdmowaBajtowPliku); empty when every byte is one.
  std::string odmowaBajtow(std::string_view nazwa) const;

  // "Windows-1250" unless the file begins with a UTF-8 byte order mark;
  // also "OEM 852", "ISO-8859-2", "UTF-8", "Mazovia". A name we do not
  // know is read as Windows-1250.
  std::string kodowanie = "Windows-1250";

 private:
  struct Wiersz {
    std::vector<std::string> pola;
    bool uciety = false;
    bool zaDlugi = false;
  };
  void zamknij();
  void ustawDane(std::string_view b);
  // From `p` over blank lines: the position of the next line that is a
  // section's header or a row.
  size_t pominPuste(size_t p) const;
  // The section header's name at `p`, when the line at `p` is one.
  bool naglowekSekcji(size_t p, std::string* nazwa, size_t* dalej) const;
  // The position of the next section's header line from `p`, past the rows between.
  size_t nastepnyNaglowek(size_t p) const;
  // Makes the section whose header line is at `h` current; false when there is none.
  bool wejdzWSekcje(size_t h);
  void czytajWiersz();

  std::filesystem::path plik_;
  std::string wlasne_;          // bytes given, or read when the file cannot be mapped
  void* mapa_ = nullptr;
  size_t rozmiarMapy_ = 0;
  std::string_view b_;          // the file's bytes, without a byte order mark
  bool jestSekcja_ = false;
  std::string nazwa_;           // of the current section
  size_t poz_ = 0;              // where the current section's next row (or the next section) begins
  long numerWiersza_ = -1;      // -1 before the first nastepnyWiersz
  Wiersz wiersz_;               // the current row; for -1 the section's first
  bool koniecSekcji_ = false;   // nastepnyWiersz found no more rows
  mutable int utf8_ = -1;       // tekstUtf8, once known
  mutable int ascii_ = -1;      // tekstAscii, once known
  // The code page of `kodowanie` as last looked up, for the fields after.
  mutable std::string kodowanieStrony_;
  mutable StronaKodowa strona_ = StronaKodowa::CP1250;
  mutable bool stronaZnana_ = false;
};

#pragma once
// Small utilities the e-invoice and import code calls: character and text
// tests, trimming and filling, dictionaries kept as arrays of pairs, dates
// read from text, opening a web address, letting pending events run, and the
// answers to the Windows-only checks.
#include <string>
#include <string_view>

#include "../runtime/Data.h"
#include "../runtime/Wartosc.h"

// The first character is a hexadecimal digit (0-9, A-F, a-f).
bool ISHEXDIGIT(std::string_view znak);
// Not empty and every character a digit.
bool ISALLDIGIT(std::string_view tekst);
// The array without repeated values (==), first occurrences kept in order.
Tablica ADISTINCT(const Tablica& t);
// Raises a run-time error with the text.
[[noreturn]] void RAISEERROR(const std::string& tekst);
// The text without blanks, tabs, line breaks and NUL characters around it
// (what a fixed-width buffer leaves).
std::string TRIMEX(std::string_view tekst);
std::string ALLTRIMEX(std::string_view tekst);
// The text brought to `szerokosc` characters: cut, or blank-padded on the right.
std::string FILL(std::string_view tekst, size_t szerokosc);
// A value as the data layer compares it with a field: a text filled to the
// field's width; other values as they are.
Wartosc XDLFILL(const Wartosc& w, std::string_view tabela, std::string_view pole);
bool STARTSWITH(std::string_view tekst, std::string_view poczatek);

// A document as an array of {name, value} pairs; names match without regard
// to case. The value of a pair, NIL when absent; with a value given, sets it
// (appending the pair when absent).
Wartosc ADICTVALUE(Tablica& d, std::string_view nazwa);
void ADICTVALUE(Tablica& d, std::string_view nazwa, const Wartosc& w);
// Adds an amount to a pair's value (a missing pair counts as 0).
void ADICTADDVALUE(Tablica& d, std::string_view nazwa, const Liczba& kwota);

// A date from text: YYYY-MM-DD or YYYY.MM.DD, DD.MM.YYYY, DD-MM-YYYY or
// DD/MM/YYYY (day and month also of one digit), YYYYMMDD; a time after a
// blank or an ISO "T" is ignored. The empty date for anything else.
Data ParsujDate(std::string_view tekst);
// A date laid out as `uklad` says: RRRR or RR (also YYYY, YY) the year, MM
// the month, DD the day, anything else written as it stands ("RR/MM/DD").
// A two-digit year is of 2000-2099. An empty layout reads as above.
Data ParsujDate(std::string_view tekst, std::string_view uklad);

// What the user's desktop does for the program. The defaults serve a program
// without one (the command-line host, tests): the address is printed and no
// events wait; the desktop program puts its own in place.
class UslugiSystemu {
 public:
  virtual ~UslugiSystemu() = default;
  // Opens a web address (already checked) in the user's browser.
  virtual void otworzAdres(const std::string& adres);
  // Lets the window events that are waiting run.
  virtual void obsluzZdarzenia() {}
};
UslugiSystemu& BiezaceUslugiSystemu();
// nullptr puts the default back.
void UstawUslugiSystemu(UslugiSystemu* u);

// Opens an http or https address in the user's web browser; any other kind
// of address is refused.
bool OPENWEB(const std::string& adres);
// Lets the window events that are waiting run (the desktop's; none headless).
void STABLEEVENTS();

// The Windows-only checks, as this system answers them: no Windows version
// to warn about, and nothing of .NET to install.
inline bool ISWINDOWSXP() { return false; }
inline bool ISWINDOWS7() { return false; }

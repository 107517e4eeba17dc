#pragma once
// Code page conversions at the edges of the program (DBF files, INI files,
// imported files). Inside, every text is UTF-8.
#include <optional>
#include <string>
#include <string_view>

// Mazovia is the old Polish DOS page that older exports still use; iconv
// does not know it, so it is converted through a table of our own.
enum class StronaKodowa { CP852, CP1250, UTF8, ISO8859_2, Mazovia };

// Characters that the target page lacks become '?'.
std::string ZUtf8(std::string_view utf8, StronaKodowa cel);
// Bytes that are not valid in the source page become '?'.
std::string DoUtf8(std::string_view bajty, StronaKodowa zrodlo);
bool PoprawnyUtf8(std::string_view s);
// The first character of the UTF-8 text for which the page has no byte (as
// UTF-8); empty when it has one for every character.
std::string ZnakPozaStrona(std::string_view utf8, StronaKodowa strona);
// The text as the page keeps it, read back: typographic marks the page
// lacks („ ” – …) in the plain form it stores them in. What a door reports as
// stored and what a lookup compares with stored text.
std::string TekstJakWStronie(std::string_view utf8, StronaKodowa strona);

// The page a name from a setting or a file gives, case aside: "Windows-1250"
// ("CP1250", "1250"), "OEM 852" ("CP852", "852"), "ISO-8859-2", "UTF-8",
// "Mazovia"; nullopt for a name we do not know.
std::optional<StronaKodowa> StronaKodowaONazwie(std::string_view nazwa);
// The text of a file read in a page: a UTF-8 byte order mark at the start
// always means UTF-8 and is dropped; bytes that are not valid become '?'.
std::string TekstZPliku(std::string_view bajty, StronaKodowa strona);
// Where the first byte lies that means no character in the page (a byte the
// page leaves undefined, or one breaking a UTF-8 sequence); nullopt when
// every byte is a character. A UTF-8 byte order mark at the start is skipped.
std::optional<size_t> BajtPozaStrona(std::string_view bajty, StronaKodowa strona);
// The page's name as a bookkeeper knows it: "Windows-1250", "UTF-8" and so on.
std::string NazwaStronyKodowej(StronaKodowa strona);
// The refusal of a file's text with a byte that is no character in its page,
// naming the file, the line and the byte; empty when every byte is one.
std::string OdmowaBajtowPliku(std::string_view plik, std::string_view bajty, StronaKodowa strona);
// UTF-8 when the bytes begin with its byte order mark or are valid UTF-8
// holding letters beyond ASCII; Windows-1250 otherwise.
StronaKodowa WykryjStroneKodowa(std::string_view bajty);
// True when the bytes hold Polish letters of the Mazovia page that are not
// Polish letters in Windows-1250, more of them than letters that only
// Windows-1250 gives, and are not UTF-8 text.
bool CzyZawieraMazoviaAleNieWindows1250(std::string_view bajty);

#pragma once
// Countries: ISO 3166 codes, Polish and English names and membership of the
// European Union, one table for every caller (the country field, the
// e-invoice writers and readers, the partner service, the import). The table
// is the data file "kraje.csv" of the program's data folder.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct Kraj {
  std::string kod;        // ISO 3166 alpha-2 (Greece GR; its VAT prefix EL is accepted too)
  std::string kod3;       // ISO 3166 alpha-3; empty for XI
  std::string nazwa;      // Polish name
  std::string angielska;  // English name
  bool ue = false;        // a member state (XI, Northern Ireland, counts for goods)
  std::vector<std::string> inne;  // other names read as this country
};

class KodKraju {
 public:
  static const std::vector<Kraj>& kraje();
  // Reads another table in place of the program's (a test's); a faulty file changes nothing.
  static void wczytaj(const std::filesystem::path& plik);
  // The country for a two- or three-letter code (also "EL"), a Polish or an
  // English name or another known name, in any letter case; nullptr when unknown.
  static const Kraj* znajdz(std::string_view kodLubNazwa);
  // True for a member state of the European Union (a code, a VAT prefix or a name).
  static bool uniaEuropejska(std::string_view kod);
  // True when the text denotes Poland; an empty text too, since a partner
  // or a document with no country is a domestic one.
  static bool toPolska(std::string_view kodLubNazwa);
  // The country's Polish name for a code or a name; the text itself when unknown.
  static std::string kraj(std::string_view kodLubNazwa);
  // The two-letter code for a code or a name; empty when unknown.
  static std::string kod(std::string_view kodLubNazwa);
  // The Polish name for a three-letter code; the text itself when unknown.
  static std::string Alpha3Nazwa(std::string_view kod3);
  // A country as the program writes it: the Polish name of a known country
  // (given by code or by any of its names), else the text trimmed; empty
  // only for an empty text.
  static std::string normalizujNazweKraju(std::string_view tekst);
  // {the text without the country named at its end, that country's name};
  // {the text, ""} when it names none. "Berlin, Niemcy" -> {"Berlin", "Niemcy"}.
  static std::array<std::string, 2> parsujKraj(std::string_view tekst);
};

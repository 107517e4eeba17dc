#pragma once
// Countries: ISO 3166 codes, Polish names and membership of the European
// Union, one table for every caller (the country field, the e-invoice
// writers and readers, the partner service).
#include <array>
#include <string>
#include <string_view>
#include <vector>

struct Kraj {
  const char* kod;    // ISO 3166 alpha-2 (Greece GR; its VAT prefix EL is accepted too)
  const char* nazwa;  // Polish name
  bool ue;            // a member state (XI, Northern Ireland, counts for goods)
};

class KodKraju {
 public:
  static const std::vector<Kraj>& kraje();
  // The country for a code (also "EL") or a Polish name, in any letter case; nullptr when unknown.
  static const Kraj* znajdz(std::string_view kodLubNazwa);
  // True for a member state of the European Union (a code, a VAT prefix or a name).
  static bool uniaEuropejska(std::string_view kod);
  // The country's Polish name for a code; the text itself when unknown.
  static std::string kraj(std::string_view kod);
  // {the text without the country named at its end, that country's name};
  // {the text, ""} when it names none. "Berlin, Niemcy" -> {"Berlin", "Niemcy"}.
  static std::array<std::string, 2> parsujKraj(std::string_view tekst);
};

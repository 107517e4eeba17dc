#pragma once
// One section of the suite's INI interchange format read as the fields of
// its staged row: which key goes to which field and how its text converts.
// It reads no table and stages nothing; the INI reader writes the fields,
// in this order, into the row it opened.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/funkcje/IniFile.h"
#include "platform/runtime/Data.h"
#include "platform/runtime/Liczba.h"
#include "platform/runtime/Wartosc.h"

// The values of one section by the conversions of the format.
struct SekcjaIni {
  const IniFile& ini;
  const std::string& nazwa;

  std::string tekst(const char* k) const;
  bool jest(const char* k) const;
  // The number at the start of the text; 0 for an empty or non-numeric one.
  int calkowita(const char* k) const;
  Liczba kwota(const char* k) const;
  Data data(const char* k) const;
  bool takNie(const char* k) const;
  std::string pierwszy(const char* a, const char* b) const;
  Liczba suma(const char* a, const char* b) const;
};

// What a section's row takes from outside its own keys.
struct OkolicznosciWiersza {
  std::string numer, uid, notatki;
  int synchronizacja = 0;   // UID_SYNC, written with a UID only
  bool zalaczniki = false;  // an attachment is really in the store
  int miesiacKs = 0, dzienKs = 0;
  Wartosc formaPlatnosci;   // the card file's name of the payment form
  bool importujVat = false, importujKsiazke = false;
  // The book column the portal's register implies when the section gives none.
  std::optional<int> kolumnaZRejestru;
  std::string kraj;  // a warehouse document's country, from its NIP prefix when not given
};

using PolaWiersza = std::vector<std::pair<std::string, Wartosc>>;

PolaWiersza polaDokumentuKsiegowego(const SekcjaIni& s, const OkolicznosciWiersza& o);
PolaWiersza polaDokumentuMagazynowego(const SekcjaIni& s, const OkolicznosciWiersza& o);

// The values the schema fixtures' maker put in every field
// (tests/data/schemat/README.md), and a field's value read back, as text.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Funkcje.h"
#include "platform/funkcje/dane/Katalog.h"
#include "platform/funkcje/dbf/PlikDBF.h"

namespace wsparcie {

inline std::string wartoscWzorca(const PoleTabeli& p) {
  int s = 0;
  for (unsigned char c : p.nazwa) s += c;
  switch (p.typ) {
    case 'C': return p.nazwa.substr(0, size_t(p.dlugosc));
    case 'L': return "T";
    case 'D': return Data(2024, 3, s % 28 + 1).iso();
    default: return Liczba::z(std::to_string(s % 9 + 1) + (p.miejsca >= 2 ? ".25" : p.miejsca == 1 ? ".5" : "")).format(2);
  }
}

// The field of the selected area's record.
inline std::string wartoscPola(const PoleTabeli& p) {
  Wartosc w = FieldGet(p.nazwa);
  switch (p.typ) {
    case 'C': return AllTrim(w.tekstLub("?"));
    case 'L': return w.logicznaLub(false) ? "T" : "N";
    case 'D': return w.dataLub().iso();
    default: return w.liczbaLub(Liczba(-1)).format(2);
  }
}

// The value of a field the fixture was made without: the storage adds it empty.
inline std::string wartoscPustegoPola(const PoleTabeli& p) {
  switch (p.typ) {
    case 'C': return "";
    case 'L': return "N";
    case 'D': return Data().iso();
    default: return Liczba(0).format(2);
  }
}

// A company opened from the fixture `wzor` of year 2024: every field of each
// table holds the maker's value, a field added after the fixture was made
// (`nowsze`, as "TABELA.POLE") is there empty, and (on DBF) no field of the
// files is left out of the definitions.
inline void sprawdzTabeleWzorca(const std::filesystem::path& wzor, const std::vector<const char*>& tabele, bool dbf,
                                const std::vector<std::string>& nowsze = {}) {
  for (const char* t : tabele) {
    const DefinicjaTabeli& d = KatalogTabel::instancja().definicja(t);
    KontekstZbioru kz;
    OTWORZZBIOR(t);
    DbGoTop();
    ASSERT_FALSE(Eof()) << t;
    for (const auto& p : d.pola) {
      if (p.nazwa == "ID") continue;
      const bool nowe = std::find(nowsze.begin(), nowsze.end(), std::string(t) + "." + p.nazwa) != nowsze.end();
      EXPECT_EQ(wartoscPola(p), p.nazwa == "ROK" ? Liczba(2024).format(2) : nowe ? wartoscPustegoPola(p) : wartoscWzorca(p))
          << t << "." << p.nazwa;
    }
    ZamknijZbior();
  }
  if (!dbf) return;
  for (const char* t : tabele) {
    const DefinicjaTabeli& d = KatalogTabel::instancja().definicja(t);
    auto f = PlikDBF::otworz((d.zakres == ZakresTabeli::Rok ? wzor / "2024" : wzor) / (std::string(t) + ".dbf"), true);
    for (const auto& p : f->pola()) EXPECT_GE(d.indeksPola(p.nazwa), 0) << t << "." << p.nazwa;
  }
}

}  // namespace wsparcie

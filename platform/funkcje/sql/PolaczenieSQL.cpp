// What every connection shares, whatever its database.
#include "PolaczenieSQL.h"

Wartosc PolaczenieSQL::skalar(std::string_view sql, const std::vector<Wartosc>& p) {
  auto r = zapytanie(sql, p);
  // nastepny() has to step onto the row before kolumna(0) can read it.
  if (!r->nastepny() || r->liczbaKolumn() == 0) return Wartosc();
  return r->kolumna(0);
}

Transakcja::Transakcja(PolaczenieSQL& p) : p_(p), wlasna_(!p.wTransakcji()) {
  if (wlasna_) p_.poczatekTransakcji();
}

Transakcja::~Transakcja() {
  if (wlasna_ && !zakonczona_) {
    // An exception escaping the destructor would end the program.
    try {
      p_.wycofaj();
    } catch (...) {
    }
  }
}

void Transakcja::zatwierdz() {
  // A commit that throws leaves zakonczona_ false, so the destructor still rolls back.
  if (wlasna_ && !zakonczona_) p_.zatwierdz();
  zakonczona_ = true;
}

#pragma once
// Short constructors for the field lists of table definitions, shared by
// every module that defines tables.
#include <vector>

#include "Katalog.h"

namespace PolaTabel {
inline PoleTabeli C(const char* n, int d) { return {n, 'C', d, 0}; }
inline PoleTabeli N(const char* n, int d, int m = 0) { return {n, 'N', d, m}; }
inline PoleTabeli D(const char* n) { return {n, 'D', 8, 0}; }
inline PoleTabeli L(const char* n) { return {n, 'L', 1, 0}; }
inline PoleTabeli M(const char* n) { return {n, 'M', 10, 0}; }
inline PoleTabeli Kwota(const char* n) { return N(n, 15, 2); }

// Every table carries ROK (the year key of SQL storage; not on tables kept
// per company) and ID (the row identity; on DBF storage the record number).
inline std::vector<PoleTabeli> zKluczem(std::vector<PoleTabeli> p, bool rok = true) {
  std::vector<PoleTabeli> w;
  if (rok) w.push_back(N("ROK", 4));
  w.push_back(N("ID", 10));
  w.insert(w.end(), p.begin(), p.end());
  return w;
}
}  // namespace PolaTabel

#pragma once
// The special markings of a VAT document: the goods and services groups
// (GTU_01 to GTU_13) and the procedures of the JPK_VAT file, each the name
// of a logical field of the entry record.
#include <string>
#include <vector>

struct Oznaczenie {
  std::string kod;   // as stored (OZN_VAT) or the entry's field name
  std::string opis;
};

const std::vector<Oznaczenie>& OznaczeniaSpecjalneVAT();

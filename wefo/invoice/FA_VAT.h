#pragma once
// The common class of the structured-invoice schemas (FA(1), FA(2), FA(3)):
// the form base with the invoice hash.
#include <string>
#include <string_view>

#include "WefoFormularz.h"

class FA_VAT : public WefoFormularz {
 public:
  // SHA-256 of the text's bytes, Base64; "" for an empty text.
  static std::string obliczHash(std::string_view tekst);
};

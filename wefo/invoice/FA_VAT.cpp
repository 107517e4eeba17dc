#include "FA_VAT.h"

#include "platform/krypto/Krypto.h"
#include "platform/runtime/Tekst.h"

std::string FA_VAT::obliczHash(std::string_view tekst) {
  if (tekst.empty()) return {};
  return AllTrim(krypto::Base64(krypto::Sha256(tekst)));
}

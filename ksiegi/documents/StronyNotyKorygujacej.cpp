/*
 * Decides whether two descriptions mean one party, and on that basis refuses a correction note
 * whose parties contradict their roles. The company is compared with the buyer, the seller and the
 * recipient in that order, and the first conflict supplies the message.
 */
#include "StronyNotyKorygujacej.h"

#include <cctype>

#include "platform/runtime/Tekst.h"

namespace {
// "123-456-78-90" and "PL 1234567890" both become "1234567890".
std::string cyfryNipu(const std::string& nip) {
  std::string c;
  for (char z : nip)
    if (std::isdigit(static_cast<unsigned char>(z))) c += z;
  return c;
}
}  // namespace

bool TaSamaStrona(const StronaDokumentu& a, const StronaDokumentu& b) {
  const std::string na = cyfryNipu(a.nip), nb = cyfryNipu(b.nip);
  if (!na.empty() && !nb.empty()) return na == nb;
  const std::string a1 = Upper(AllTrim(a.nazwa)), b1 = Upper(AllTrim(b.nazwa));
  // Two empty names do not make a match.
  return !a1.empty() && a1 == b1;
}

std::string OdmowaStronNotyKorygujacej(const StronaDokumentu& firma, const StronaDokumentu& odbiorca, const StronaDokumentu& sprzedawca,
                                       const StronaDokumentu& nabywca) {
  // A party with an empty name skips its check, so missing parties are not refused here.
  if (!nabywca.nazwa.empty() && !TaSamaStrona(firma, nabywca))
    return "Nabywcą na nocie korygującej jest firma, która ją wystawia (art. 106k ust. 1 ustawy o VAT), a nie „" + nabywca.nazwa +
           "”. Kontrahenta, który wystawił fakturę, wskaż jako sprzedawcę.";
  if (!sprzedawca.nazwa.empty() && TaSamaStrona(firma, sprzedawca))
    return "Sprzedawcą na nocie korygującej nie może być firma: notę wystawia nabywca faktury (art. 106k ust. 1 ustawy o VAT). "
           "Własną fakturę sprzedaży popraw fakturą korygującą.";
  if (!odbiorca.nazwa.empty() && TaSamaStrona(firma, odbiorca))
    return "Odbiorcą noty korygującej nie może być firma, która ją wystawia: notę otrzymuje sprzedawca, który wystawił fakturę.";
  return {};
}

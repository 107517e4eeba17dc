#pragma once
// The payer's individual tax account (mikrorachunek podatkowy), to which PIT,
// the lump-sum tax and VAT are paid (Ordynacja podatkowa, art. 61b: an NRB of
// check digits, the bank's settlement number and a number holding the tax
// identifier). The Ministry of Finance publishes its layout as
// LK 10100071 222 Y XXXXXXXXXXXX: LK the check digits, 10100071 the NBP's
// settlement number, 222 the NBP's supplementary number, Y the kind of the
// identifier (1 PESEL, 2 NIP), then the identifier with zeros after it to
// twelve places; the check digits as for an IBAN with the country PL
// (ISO 7064 mod 97-10: 98 minus the number with "PL00" behind it, mod 97).
// Which identifier is the payer's is art. 3 ust. 1 of the act on registering
// and identifying taxpayers (ustawa o zasadach ewidencji i identyfikacji
// podatników i płatników): NIP for whoever carries on a business, is a
// registered VAT payer or pays taxes or contributions for others; PESEL only
// for a person who does none of these.
#include <string>
#include <string_view>

namespace MikrorachunekPodatkowy {
// The 26 digits, without blanks; empty for a NIP (blanks, hyphens and a "PL"
// prefix allowed) or a PESEL with a wrong check digit.
std::string zNIP(std::string_view nip);
std::string zPESEL(std::string_view pesel);
}  // namespace MikrorachunekPodatkowy

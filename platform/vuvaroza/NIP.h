#pragma once
// Tax identifiers: the Polish NIP and the personal number PESEL, with their
// check digits, and the country prefix of a VAT number.
#include <string>
#include <string_view>

class NIP {
 public:
  struct Czesci {
    std::string prefiks;  // "PL", "DE"; empty when the number has none
    std::string numer;    // without blanks and hyphens
  };
  // Splits a leading two-letter country prefix off and drops blanks and hyphens.
  static Czesci rozdziel(std::string_view nip);
  // The number for comparison: without blanks and hyphens, in capitals, and
  // with `bezPrefiksu` also without a country prefix.
  static std::string normalizuj(std::string_view nip, bool bezPrefiksu = true);
  // Both denote the same number (the "PL" prefix and formatting aside).
  static bool tenSam(std::string_view a, std::string_view b);
  // Ten digits with a valid check digit (ustawa o zasadach ewidencji i
  // identyfikacji podatników i płatników and its rules on giving the number:
  // weights 6 5 7 2 3 4 5 6 7, sum mod 11 = the tenth digit, 10 never given).
  // A prefix other than "PL" is not a Polish NIP.
  static bool poprawny(std::string_view nip);
  // Empty when valid, else the message for the user.
  static std::string sprawdz(std::string_view nip);
  // The check of a NIP typed on a card or for the company: nothing to say of
  // an empty number or one with another country's prefix; a Polish one (no
  // prefix, or PL) as sprawdz.
  static std::string sprawdzKrajowy(std::string_view nip);
  // A country prefix and a number that together are a tax number as it is
  // written: the prefix a country's code (also "EL"), the number of two to
  // fourteen letters and digits with a digit among them; after "PL" ten
  // digits (the check digit is checked where the number is entered).
  static bool czyZnanyNIP(std::string_view prefiks, std::string_view numer);
  // {prefix, number} of a tax number as another program writes it
  // ("DE 123-456-789", "pl526-025-02-74"): the prefix only when it is a
  // known one for the number (as above), else {"", the whole number};
  // blanks and hyphens dropped, letters in capitals.
  static Czesci parsuj(std::string_view nip);
};

// A Polish bank account number (NRB): 26 digits whose first two check the
// rest as an IBAN with the country code PL does (ISO 13616: the number moved
// behind "PL" and its check digits, letters as numbers, mod 97 = 1).
class NRB {
 public:
  // The digits of a number as written ("PL61 1090 1014 …"): 26 digits without
  // blanks, hyphens and the country code; empty for anything else.
  static std::string normalizuj(std::string_view nrb);
  static bool poprawny(std::string_view nrb);
};

class PESEL {
 public:
  // Eleven digits, a real date of birth (months +20/+40/+60/+80 for the
  // centuries) and the check digit: weights 1 3 7 9 1 3 7 9 1 3, the
  // eleventh digit = (10 - sum mod 10) mod 10 (ustawa o ewidencji ludności, art. 15).
  static bool poprawny(std::string_view pesel);
  static std::string sprawdz(std::string_view pesel);
};

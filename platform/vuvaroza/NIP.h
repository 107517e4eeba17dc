#pragma once
// Tax identifiers: the Polish NIP, the personal number PESEL and the
// statistical number REGON, with their check digits, the country prefix of a
// VAT number; and the other numbers a company's data are checked by: the
// bank account (IBAN) and the Polish postal code.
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
  // The prefix a foreign partner's number takes from its country (a code or
  // a Polish name): the country's code, "EL" for Greece as VAT numbers
  // write it; empty for Poland, no country or one not known.
  static std::string prefiksKraju(std::string_view kraj);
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
  // The number of an account whose 24 digits after the check digits are
  // given: those digits with their check digits in front.
  static std::string zCyframiKontrolnymi(std::string_view bezKontrolnych);
};

class PESEL {
 public:
  // Eleven digits, a real date of birth (months +20/+40/+60/+80 for the
  // centuries) and the check digit: weights 1 3 7 9 1 3 7 9 1 3, the
  // eleventh digit = (10 - sum mod 10) mod 10 (ustawa o ewidencji ludności, art. 15).
  static bool poprawny(std::string_view pesel);
  static std::string sprawdz(std::string_view pesel);
};

class REGON {
 public:
  // Nine digits (weights 8 9 2 3 4 5 6 7) or fourteen (weights 2 4 8 5 0 9 7
  // 3 6 1 2 4 8), the last the sum mod 11, 10 written as 0 (rozporządzenie
  // Rady Ministrów w sprawie sposobu i metodologii prowadzenia i aktualizacji
  // krajowego rejestru urzędowego podmiotów gospodarki narodowej, załącznik).
  static bool poprawny(std::string_view regon);
  static std::string sprawdz(std::string_view regon);
};

class RachunekBankowy {
 public:
  // An IBAN: two letters of the country, two check digits and the account,
  // mod 97 of the rearranged number equal to 1 (ISO 13616); a Polish one has
  // 26 digits after "PL", which may be left out (the NRB of 26 digits).
  static bool poprawny(std::string_view rachunek);
  static std::string sprawdz(std::string_view rachunek);
  // Without blanks and hyphens, letters in capitals.
  static std::string normalizuj(std::string_view rachunek);
  // As a person reads it: in fours after the check digits ("PL61 1090 1014
  // 0000 0712 1981 2874", an NRB "61 1090 1014 …"); empty stays empty.
  static std::string pogrupuj(std::string_view rachunek);
};

class KodPocztowy {
 public:
  // A Polish postal code is "00-000"; abroad any form is kept. The country
  // as a company or a card holds it: empty, "PL" or "Polska" is Poland.
  static bool polska(std::string_view kraj);
  static std::string sprawdz(std::string_view kod, std::string_view kraj);
};

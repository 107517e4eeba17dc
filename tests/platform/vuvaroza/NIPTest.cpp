/*
 * Checks the validators for tax, personal, company, bank account and postal numbers against tables
 * of inputs and exact Polish messages. An empty message means the number is accepted, so one
 * expected string covers both the verdict and the wording. Each table row is judged on its own
 * with no shared state, and rows can be added in any order. Two NIP checks also go through
 * ObliczTekst, which evaluates the call as text.
 */
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/Vuvaroza.h"

namespace {

// The check digit is the weighted sum of the first nine digits (weights 6, 5, 7, 2, 3, 4, 5, 6, 7)
// modulo 11. For 526025027 the sum is 169, remainder 4, so 5260250274 passes and a final 5 fails.
// A remainder of 10 fits no digit: 100000016 sums to 54, and the final 0 must not pass for it.
TEST(NIP, CyfraKontrolnaPrefiksISeparatory) {
  struct P {
    const char* nip;
    const char* komunikat;  // empty: valid
  } przypadki[] = {
      {"5260250274", ""},
      {"526-025-02-74", ""},
      {"526 025 02 74", ""},
      {"PL5260250274", ""},
      {"pl 526-025-02-74", ""},
      {"1234563218", ""},
      {"5260250275", "Numer NIP 5260250275 jest błędny: nie zgadza się cyfra kontrolna."},
      {"1000000160", "Numer NIP 1000000160 jest błędny: nie zgadza się cyfra kontrolna."},  // sum mod 11 = 10
      {"526025027", "Numer NIP musi mieć 10 cyfr, a podany ma 9."},
      {"52602502x4", "Numer NIP może zawierać tylko cyfry, myślniki i spacje."},
      {"DE5260250274", "Numer DE5260250274 nie jest polskim numerem NIP (prefiks DE)."},
      {"  ", "Nie podano numeru NIP."},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nip);
    EXPECT_EQ(NIP::sprawdz(p.nip), p.komunikat);
    // Ties the yes/no answer to the message, so the two entry points cannot disagree on a row.
    EXPECT_EQ(NIP::poprawny(p.nip), std::string(p.komunikat).empty());
  }
}

TEST(NIP, RozdzielenieIPorownanie) {
  // Splitting checks no length: nine digits come back as they are, with the prefix in capitals.
  auto c = NIP::rozdziel(" de 123-456-789 ");
  EXPECT_EQ(c.prefiks, "DE");
  EXPECT_EQ(c.numer, "123456789");
  EXPECT_EQ(NIP::rozdziel("526-025-02-74").prefiks, "");
  // The flag decides whether a PL prefix is dropped (true) or kept in capitals (false).
  EXPECT_EQ(NIP::normalizuj("PL 526-025-02-74", true), "5260250274");
  EXPECT_EQ(NIP::normalizuj("pl 526-025-02-74", false), "PL5260250274");
  EXPECT_TRUE(NIP::tenSam("PL5260250274", "526-025-02-74"));
  // A foreign prefix makes equal digits a different number, while PL equals no prefix.
  EXPECT_FALSE(NIP::tenSam("DE5260250274", "5260250274"));
  // Two missing numbers do not count as a match.
  EXPECT_FALSE(NIP::tenSam("", ""));
  EXPECT_TRUE(ObliczTekst("NIP():tenSam('PL 526 025 02 74', '5260250274')").logiczna());
  EXPECT_EQ(ObliczTekst("NIP():sprawdz('5260250275')").tekst(), "Numer NIP 5260250275 jest błędny: nie zgadza się cyfra kontrolna.");
}

// The rows with month 13 and 30 February carry correct check digits (sums 93 and 61 give 7 and 9),
// so the date test alone rejects them.
TEST(PESEL, CyfraKontrolnaIData) {
  struct P {
    const char* pesel;
    const char* komunikat;
  } przypadki[] = {
      {"44051401359", ""},
      {"90090515836", ""},
      {"0232290123 6", ""},  // 29 Dec 2002 (month + 20), a blank inside
      {"44051401358", "Numer PESEL 44051401358 jest błędny: nie zgadza się cyfra kontrolna."},
      {"99130101237", "Numer PESEL 99130101237 jest błędny: nie zawiera poprawnej daty urodzenia."},
      {"02223001239", "Numer PESEL 02223001239 jest błędny: nie zawiera poprawnej daty urodzenia."},  // 30 Feb
      {"4405140135", "Numer PESEL musi mieć 11 cyfr, a podany ma 10."},
      {"4405140135A", "Numer PESEL może zawierać tylko cyfry."},
      {"", "Nie podano numeru PESEL."},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.pesel);
    EXPECT_EQ(PESEL::sprawdz(p.pesel), p.komunikat);
    EXPECT_EQ(PESEL::poprawny(p.pesel), std::string(p.komunikat).empty());
  }
}

}  // namespace

namespace {
// The other numbers the company's and the partners' data are checked by.
TEST(NumeryFirmy, RegonRachunekIKodPocztowy) {
  struct P {
    const char* numer;
    // A function pointer lets one table drive both validators, so both must keep this signature.
    std::string (*sprawdz)(std::string_view);
    const char* komunikat;  // empty: valid
  } przypadki[] = {
      {"123456785", REGON::sprawdz, ""},
      {"12345678512347", REGON::sprawdz, ""},
      {"123-456-785", REGON::sprawdz, ""},
      {"123456786", REGON::sprawdz, "Numer REGON 123456786 jest błędny: nie zgadza się cyfra kontrolna."},
      {"12345678512348", REGON::sprawdz, "Numer REGON 12345678512348 jest błędny: nie zgadza się cyfra kontrolna."},
      {"1234567", REGON::sprawdz, "Numer REGON musi mieć 9 albo 14 cyfr, a podany ma 7."},
      {"12345678A", REGON::sprawdz, "Numer REGON może zawierać tylko cyfry."},
      {"PL61 1090 1014 0000 0712 1981 2874", RachunekBankowy::sprawdz, ""},
      {"61 1090 1014 0000 0712 1981 2874", RachunekBankowy::sprawdz, ""},
      {"DE89 3704 0044 0532 0130 00", RachunekBankowy::sprawdz, ""},
      {"61 1090 1014 0000 0712 1981 2875", RachunekBankowy::sprawdz,
       "Numer rachunku 61109010140000071219812875 jest błędny: nie zgadzają się cyfry kontrolne."},
      {"61 1090 1014 0000 0712 1981 287", RachunekBankowy::sprawdz, "Numer rachunku w Polsce ma 26 cyfr, a podany ma 25."},
      {"PL61 1090 1014 0000 0712 1981 287X", RachunekBankowy::sprawdz, "Numer rachunku w Polsce składa się z 26 cyfr."},
      {"rachunek", RachunekBankowy::sprawdz, "Numer rachunku RACHUNEK nie jest numerem IBAN ani numerem rachunku w Polsce (26 cyfr)."},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.numer);
    EXPECT_EQ(p.sprawdz(p.numer), p.komunikat);
  }
  // Normalizing strips blanks and hyphens and raises letters, even for an incomplete number.
  EXPECT_EQ(RachunekBankowy::normalizuj("pl61 1090-1014"), "PL6110901014");
  // A Polish code is 00-000; another country's is kept as written.
  EXPECT_EQ(KodPocztowy::sprawdz("00-950", ""), "");
  // A missing code gives no message, even for Poland.
  EXPECT_EQ(KodPocztowy::sprawdz("", "Polska"), "");
  EXPECT_EQ(KodPocztowy::sprawdz("00950", "Polska"), "Kod pocztowy w Polsce ma postać 00-000.");
  // The second character is the letter O, not a zero.
  EXPECT_EQ(KodPocztowy::sprawdz("0O-950", "PL"), "Kod pocztowy w Polsce ma postać 00-000.");
  EXPECT_EQ(KodPocztowy::sprawdz("10115", "Niemcy"), "");
}
}  // namespace

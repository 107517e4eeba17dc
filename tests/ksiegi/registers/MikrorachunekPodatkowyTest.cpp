// The payer's tax micro-account from a NIP or a PESEL. The expected numbers
// were worked apart from the program: the 24 digits put together by the
// Ministry of Finance's layout, the check digits 98 − (digits + "252100") mod 97.
#include <gtest/gtest.h>

#include "ksiegi/registers/MikrorachunekPodatkowy.h"
#include "platform/vuvaroza/NIP.h"

namespace {
struct Przypadek {
  const char* opis;
  bool nip;  // else a PESEL
  const char* identyfikator;
  const char* rachunek;  // empty: refused
};

class Mikrorachunek : public ::testing::TestWithParam<Przypadek> {};

TEST_P(Mikrorachunek, ZIdentyfikatoraPlatnika) {
  const auto& p = GetParam();
  const std::string r = p.nip ? MikrorachunekPodatkowy::zNIP(p.identyfikator) : MikrorachunekPodatkowy::zPESEL(p.identyfikator);
  EXPECT_EQ(r, p.rachunek) << p.opis;
  // Whatever is given is an account a bank takes.
  if (!r.empty()) {
    EXPECT_TRUE(NRB::poprawny(r)) << p.opis;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, Mikrorachunek,
    ::testing::Values(Przypadek{"NIP: Y = 2, two zeros after it", true, "5260250274", "49101000712222526025027400"},
                      Przypadek{"NIP written with a prefix and hyphens", true, "PL 526-025-02-74", "49101000712222526025027400"},
                      Przypadek{"NIP, check digits below ten", true, "7343570539", "57101000712222734357053900"},
                      Przypadek{"another NIP", true, "5260001246", "70101000712222526000124600"},
                      Przypadek{"PESEL: Y = 1, one zero after it", false, "44051401359", "27101000712221440514013590"},
                      Przypadek{"PESEL of this century", false, "02070803628", "34101000712221020708036280"},
                      Przypadek{"NIP with a wrong check digit", true, "5260250275", ""},
                      Przypadek{"NIP of another country", true, "DE811128135", ""},
                      Przypadek{"NIP too short", true, "526025027", ""},
                      Przypadek{"no NIP", true, "", ""},
                      Przypadek{"PESEL with a wrong check digit", false, "44051401358", ""},
                      Przypadek{"PESEL without a date of birth", false, "44133101357", ""},
                      Przypadek{"a NIP is no PESEL", false, "5260250274", ""}));
}  // namespace

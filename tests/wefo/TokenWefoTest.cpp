// The remembered authorisation token: sealed with the user's own key and
// the company's NIP, never stored in the clear, and never lost silently.
#include <gtest/gtest.h>

#include "FirmaWefo.h"
#include "platform/krypto/Krypto.h"
#include "wefo/Wefo.h"

namespace {
const std::string kToken = std::string(100, 'A') + "-0123456789abcd";

class TokenWefo : public FirmaWefo {};

TEST_P(TokenWefo, ZapisIOdczytBezTokenuWDanych) {
  EXPECT_EQ(Wefo::token(), "");
  EXPECT_TRUE(Wefo::ustawToken("  " + kToken + " "));
  EXPECT_EQ(Wefo::token(), kToken);
  std::string zapisany = ustawienie("WEFOTKN");
  EXPECT_EQ(zapisany.find(kToken.substr(0, 20)), std::string::npos);
  auto bajty = krypto::ZBase64(AllTrim(zapisany));
  ASSERT_TRUE(bajty);
  EXPECT_EQ(bajty->find(kToken.substr(0, 20)), std::string::npos);
  EXPECT_EQ(zapisany.find_first_of("\r\n"), std::string::npos);
  // Through the class by name: a read gives the token, an assignment of a non-text reads.
  Klasa& w = KlasaONazwie("Wefo");
  EXPECT_EQ(w.wyslij("token"), Wartosc(kToken));
  const Wartosc nil[] = {Wartosc()};
  EXPECT_EQ(w.wyslij("token", nil), Wartosc(kToken));
  EXPECT_TRUE(dialogi_.teksty().empty());
}

TEST_P(TokenWefo, PustyTokenNieJestZapisywany) {
  ASSERT_TRUE(Wefo::ustawToken(kToken));
  EXPECT_TRUE(Wefo::ustawToken("   "));
  EXPECT_EQ(ustawienie("WEFOTKN"), "");
  EXPECT_EQ(Wefo::token(), "");
}

TEST_P(TokenWefo, InnyUzytkownikLubInnyNipNieOdczytaTokenu) {
  ASSERT_TRUE(Wefo::ustawToken(kToken));
  ustawUzytkownika("inny");
  EXPECT_EQ(Wefo::token(), "");
  ustawUzytkownika("uzytkownik");
  EXPECT_EQ(Wefo::token(), kToken);
  rokFirmy(2024, {{"NIP", "1234563218"}});
  EXPECT_EQ(Wefo::token(), "");
}

TEST_P(TokenWefo, ZablokowanyRekordUstawienJestZgloszony) {
  ASSERT_TRUE(Wefo::ustawToken(kToken));
  std::string przed = ustawienie("WEFOTKN");
  {
    auto inne = InneStanowisko::blokadaTabeli("USTAW");
    EXPECT_FALSE(Wefo::ustawToken(std::string(116, 'B')));
  }
  EXPECT_EQ(dialogi_.teksty(),
            std::vector<std::string>{"Nie można zapisać tokenu autoryzacyjnego – rekord ustawień firmy jest używany na innym stanowisku."});
  EXPECT_EQ(ustawienie("WEFOTKN"), przed);
  EXPECT_EQ(Wefo::token(), kToken);
}
NA_TRZECH_MAGAZYNACH(TokenWefo);
}  // namespace

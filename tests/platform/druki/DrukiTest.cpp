// Print jobs carry the form's name and all its data.
#include <gtest/gtest.h>

#include "platform/Druki.h"
#include "support/FirmaTestowa.h"

namespace {

// Runs print functions against a recording service and checks what the job captured: the form's
// name, its arguments and the rows of the open table. The fixture installs the recorder after the
// base setup and removes it before the base teardown, while the test without a fixture does both
// itself.
class Druki_ : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    Druki::ustawSerwis(rejestr_);
  }
  void TearDown() override {
    Druki::ustawSerwis(nullptr);
    FirmaTestowa::TearDown();
  }
  // GoogleTest builds a new fixture for each test, so the job list starts empty and the checks for
  // exactly one job hold.
  std::shared_ptr<RejestrDrukow> rejestr_ = std::make_shared<RejestrDrukow>();
};

// A minimal field object whose value is reached through the registered method PobierzDana.
struct Pole : Obiekt {
  Wartosc w;
};
RejestracjaKlasy<Pole> rejPole("PoleTestoweDruku", "", "Testy", [](DefinicjaKlasy<Pole>& d) {
  d.metoda("PobierzDana", [](Pole& p, Argumenty) { return p.w; });
});

TEST_P(Druki_, WydrukListyZawieraWszystkieWierszeObszaru) {
  wpis("DZIENNIK", {{"NUMER_DOK", "FV 1"}, {"BRUTTO", Liczba::z("10.00")}});
  wpis("DZIENNIK", {{"NUMER_DOK", "FV 2"}, {"BRUTTO", Liczba::z("20.00")}});
  OTWORZZBIOR("DZIENNIK");
  // Starting on the last of two rows shows that the listing covers the table from its top, as
  // printing from here on would give one row, and that the position is put back.
  DbGoBottom();
  long przed = RecNo();
  WywolajFunkcje("DRUKUJDZIENNIK", std::vector<Wartosc>{Wartosc()});
  EXPECT_EQ(RecNo(), przed);
  ZamknijZbior();
  ASSERT_EQ(rejestr_->zadania.size(), 1u);
  const auto& z = rejestr_->zadania[0];
  EXPECT_EQ(z.formularz, "DRUKUJDZIENNIK");
  ASSERT_EQ(z.wiersze.size(), 2u);
  EXPECT_EQ(AllTrim(z.wiersze[1].at("NUMER_DOK").tekst()), "FV 2");
  EXPECT_EQ(z.wiersze[1].at("BRUTTO").liczba(), Liczba::z("20.00"));
}

TEST_P(Druki_, DokumentWewnetrznyZWartosciamiPol) {
  wpis("WPISY", {{"NUMER_DOK", "DW 1/2024"}});
  auto p = std::make_shared<Pole>();
  p->w = Wartosc("DW 1/2024");
  OTWORZZBIOR("WPISY");
  DRUKUJDOKUMENTWEWNETRZNY(Wartosc(false), Wartosc::tablica({Wartosc(ObiektPtr(p)), Wartosc(Liczba::z("5.00"))}), Wartosc(), Wartosc());
  ZamknijZbior();
  ASSERT_EQ(rejestr_->zadania.size(), 1u);
  const auto& z = rejestr_->zadania[0];
  EXPECT_EQ(z.formularz, "DRUKUJDOKUMENTWEWNETRZNY");
  // One entry per argument, empty ones included; the field object inside the array arrives as its
  // text.
  ASSERT_EQ(z.dane.size(), 4u);
  EXPECT_EQ(z.dane[1].tablica()[0].tekst(), "DW 1/2024");
  EXPECT_EQ(z.dane[1].tablica()[1].liczba(), Liczba::z("5.00"));
  ASSERT_EQ(z.wiersze.size(), 1u);
  EXPECT_EQ(AllTrim(z.wiersze[0].at("NUMER_DOK").tekst()), "DW 1/2024");
}

NA_TRZECH_MAGAZYNACH(Druki_);

TEST(Druki, StrukturaRejestruPrzekazujeTabele) {
  auto r = std::make_shared<RejestrDrukow>();
  Druki::ustawSerwis(r);
  WywolajFunkcje("DrukujStrukture", std::vector<Wartosc>{Wartosc(3), Wartosc::tablica({Wartosc(1), Wartosc(2)}), Wartosc::tablica({})});
  // Removed before the assertions, because a failed ASSERT leaves the test at once and would keep
  // the recorder installed for later tests.
  Druki::ustawSerwis(nullptr);
  ASSERT_EQ(r->zadania.size(), 1u);
  EXPECT_EQ(r->zadania[0].formularz, "DrukujStrukture");
  EXPECT_EQ(r->zadania[0].dane[0].calkowitaLub(0), 3);
  EXPECT_EQ(r->zadania[0].dane[1].tablica().size(), 2u);
  EXPECT_TRUE(r->zadania[0].wiersze.empty());
}
}  // namespace

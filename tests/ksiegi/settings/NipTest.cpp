// NIP look-up in the partner card file, on each storage.
#include "Firma.h"
#include "ksiegi/entry/NipKlienta.h"
#include "support/SerwerPostgreSQL.h"

namespace {
// Runs the same NIP look-ups on SQL, DBF and PostgreSQL storage. The fixture makes a company in a
// fresh folder and fills KLIENT with five cards, and the test then asks for the code and the
// number by short name. A separate test points the host at a folder with no company, where a blank
// name must be answered without reaching for data.
class Nip : public ::testing::TestWithParam<RodzajDanych> {
 protected:
  // Checked in the constructor, which runs before SetUp starts to build the company on the server.
  Nip() { pominBezSerwera(); }
  void pominBezSerwera() {
    if (GetParam() == RodzajDanych::PostgreSQL) POMIN_BEZ_SERWERA_PG();
  }
  void SetUp() override {
    Host().ustawKatalogKorzenia(f_ / "firma");
    Host().ustawOkres(2024, 3);
    UtworzDaneFirmy(f_ / "firma", GetParam(), 2024, PolaczenieTestowe(GetParam(), pg_));
    klient("Kowalski", "PL", "5260250995");
    // Only the outer blanks go: the hyphens stay, and " 12 3 " below comes back as "12 3".
    klient("Myślnik", "", "  526-025-09-95  ");
    klient("Niemiec", "DE", "DE123456789");
    klient("Zagraniczny", "D ", " 12 3 ");
    klient("O'Brien \"Sp\"", "IE", "1234567T");
  }
  void TearDown() override { ZamknijWszystkieDane(); }
  void klient(const char* nazwa, const char* kod, const char* nip) {
    KontekstZbioru k;
    OTWORZZBIOR("KLIENT");
    ASSERT_TRUE(RECAPPEND());
    FieldPut("NAZWA_SKR", nazwa);
    FieldPut("NIP_KOD", kod);
    FieldPut("NIP", nip);
    RECUNLOCK();
    ZamknijZbior();
  }
  std::optional<BazaTestowaPostgreSQL> pg_;
  FolderTymczasowy f_;
};

TEST_P(Nip, KodIBezKodu) {
  struct Przypadek {
    const char* nazwa;
    const char* kod;
    const char* nip;
  };
  std::vector<Przypadek> p = {
      {"Kowalski", "PL", "5260250995"},
      {"Myślnik", "  ", "526-025-09-95"},  // an empty code as the field holds it
      {"Niemiec", "DE", "DE123456789"},  // stored with the code: given as stored
      {"Zagraniczny", "D ", "12 3"},      // the code as stored, blanks included
      {"O'Brien \"Sp\"", "IE", "1234567T"},
      {"Nowak", "", ""},
      {"Kowalski' OR 1=1 --", "", ""},
      {"", "", ""},
      {"   ", "", ""},
  };
  for (auto& c : p) {
    EXPECT_EQ(NIPKOD(c.nazwa), c.kod) << c.nazwa;
    EXPECT_EQ(NIPKLIENTABEZKODU(c.nazwa), c.nip) << c.nazwa;
  }
  // No work area may stay selected, or a caller's next field access could hit the wrong table.
  EXPECT_EQ(WybranyObszar(), 0);
  // The evaluator ignores case in function names: NipKod finds NIPKOD.
  EXPECT_EQ(ObliczTekst("NipKod(\"Niemiec\")"), Wartosc("DE"));
  EXPECT_EQ(ObliczTekst("NIPKLIENTABEZKODU(\"Myślnik\")"), Wartosc("526-025-09-95"));
}

INSTANTIATE_TEST_SUITE_P(Magazyny, Nip, ::testing::Values(RodzajDanych::SQL, RodzajDanych::DBF, RodzajDanych::PostgreSQL),
                         [](const auto& i) { return NazwaMagazynu(i.param); });

TEST(NipBezDanych, PustaNazwaNieSiegaDoDanych) {
  ZamknijWszystkieDane();
  FolderTymczasowy f;
  Host().ustawKatalogKorzenia(f / "nie-ma-firmy");
  EXPECT_EQ(NIPKOD(""), "");
  EXPECT_EQ(NIPKLIENTABEZKODU("  "), "");
  EXPECT_ANY_THROW(NIPKOD("Kowalski"));  // a real look-up would need the company
}
}  // namespace

// Countries by code and by name, tax numbers with their country prefixes and
// short names made from full ones, as the import reads other programs' files.
#include <gtest/gtest.h>

#include "platform/Vuvaroza.h"
#include "platform/vuvaroza/KodKraju.h"
#include "platform/vuvaroza/NIP.h"
#include "platform/kartoteki/UslugiSprzedazy.h"
#include "support/PoNazwie.h"

// Checks the static lookups that turn free text into countries, tax numbers and short company
// names. Each test keeps a table of inputs with expected results and loops over it with direct C++
// calls. A few calls then go through Wyslij, which finds the class and method by name and wraps
// values in Wartosc, so that route has to agree with the direct one. The tests share no data and
// can run in any order.
TEST(KodKraju, KrajePoKodzieINazwie) {
  struct {
    const char* tekst;
    const char* kod;     // "" when unknown
    const char* nazwa;   // what kraj and normalizujNazweKraju give
    bool ue, polska;
  } przypadki[] = {
      {"PL", "PL", "Polska", true, true},
      {"pol", "PL", "Polska", true, true},
      {"Polska", "PL", "Polska", true, true},
      {"POLAND", "PL", "Polska", true, true},
      {"", "", "", false, true},  // no country: a domestic document
      {"DE", "DE", "Niemcy", true, false},
      {"Germany", "DE", "Niemcy", true, false},
      {"deu", "DE", "Niemcy", true, false},
      {"EL", "GR", "Grecja", true, false},
      {"Greece", "GR", "Grecja", true, false},
      {"Netherlands", "NL", "Holandia", true, false},
      {"Niderlandy", "NL", "Holandia", true, false},
      {"XI", "XI", "Irlandia Północna", true, false},
      {"IRLANDIA PÓŁNOCNA", "XI", "Irlandia Północna", true, false},
      {"United Kingdom", "GB", "Wielka Brytania", false, false},
      {"USA", "US", "Stany Zjednoczone", false, false},
      {"United States", "US", "Stany Zjednoczone", false, false},
      {"Czechia", "CZ", "Czechy", true, false},
      {"Republika Czeska", "CZ", "Czechy", true, false},
      {" Norwegia ", "NO", "Norwegia", false, false},
      {"South Korea", "KR", "Korea Południowa", false, false},
      {"Atlantyda", "", "Atlantyda", false, false},
      {"QQ", "", "QQ", false, false},
  };
  // Unknown text has an empty code but comes back as its own name, so "Atlantyda" stays
  // "Atlantyda". Spaces around a name and letter case do not matter. The two flags are separate
  // answers: empty text counts as Poland yet not as the Union.
  for (auto& p : przypadki) {
    SCOPED_TRACE(p.tekst);
    EXPECT_EQ(KodKraju::kod(p.tekst), p.kod);
    EXPECT_EQ(KodKraju::kraj(p.tekst), p.nazwa);
    EXPECT_EQ(KodKraju::normalizujNazweKraju(p.tekst), p.nazwa);
    EXPECT_EQ(KodKraju::uniaEuropejska(p.tekst), p.ue);
    EXPECT_EQ(KodKraju::toPolska(p.tekst), p.polska);
  }
  // The whole ISO list: every code answers its own name, and 27 member states and XI.
  size_t ue = 0;
  // A three-letter code is optional in the list and is checked only where present. The bool ue
  // adds 0 or 1 to the counter.
  for (const Kraj& k : KodKraju::kraje()) {
    EXPECT_EQ(KodKraju::kod(k.kod), k.kod);
    if (!k.kod3.empty()) { EXPECT_EQ(KodKraju::Alpha3Nazwa(k.kod3), k.nazwa); }
    ue += k.ue;
  }
  // Only a lower bound, so the list may grow, while the count of Union entries below is exact.
  EXPECT_GE(KodKraju::kraje().size(), 250u);
  EXPECT_EQ(ue, 28u);
  EXPECT_EQ(KodKraju::Alpha3Nazwa("AUT"), "Austria");
  // An unknown three-letter code is handed back unchanged, not as empty text.
  EXPECT_EQ(KodKraju::Alpha3Nazwa("XYZ"), "XYZ");
  Klasa& k = KlasaONazwie("KodKraju");
  EXPECT_EQ(Wyslij(k, "Alpha3Nazwa", {Wartosc("FRA")}), Wartosc("Francja"));
  EXPECT_EQ(Wyslij(k, "kod", {Wartosc("Polska")}), Wartosc("PL"));
  EXPECT_EQ(Wyslij(k, "toPolska", {Wartosc("DE")}), Wartosc(false));
  EXPECT_EQ(Wyslij(k, "normalizujNazweKraju", {Wartosc("germany")}), Wartosc("Niemcy"));
  // A company's form at the end of an address is no country.
  EXPECT_EQ(KodKraju::parsujKraj("Handel SA")[1], "");
  // The whole two-word name has to be taken as the country, not just its last word.
  EXPECT_EQ(KodKraju::parsujKraj("Bissau, Gwinea Bissau")[1], "Gwinea Bissau");
}

TEST(NIP, PrefiksyKrajowIMyslniki) {
  struct {
    const char* tekst;
    const char* prefiks;
    const char* numer;
  } przypadki[] = {
      {"5260250274", "", "5260250274"},
      {"526-025-02-74", "", "5260250274"},
      {"PL5260250274", "PL", "5260250274"},
      {"pl 526-025-02-74", "PL", "5260250274"},
      {"PL5260250275", "PL", "5260250275"},  // the check digit is the entry's affair
      {"PL12345", "", "PL12345"},             // no Polish number: nothing is guessed
      {"DE 123 456 789", "DE", "123456789"},
      {"EL123456789", "EL", "123456789"},
      {"ATU12345678", "AT", "U12345678"},
      {"XI123456789", "XI", "123456789"},
      {"GB123456789", "GB", "123456789"},
      {"ABC123", "", "ABC123"},             // AB is no country
      {"DEUTSCHLAND", "", "DEUTSCHLAND"},   // no digit: no tax number
      {"", "", ""},
  };
  // A prefix is split off only when a country code is followed by a plausible number; otherwise
  // the whole text stays in numer. The prefix is kept as written, so "EL" is not turned into "GR"
  // as KodKraju::kod does. "ATU12345678" gives "AT" and "U12345678", because the U belongs to the
  // number.
  for (auto& p : przypadki) {
    SCOPED_TRACE(p.tekst);
    auto c = NIP::parsuj(p.tekst);
    EXPECT_EQ(c.prefiks, p.prefiks);
    EXPECT_EQ(c.numer, p.numer);
  }
  EXPECT_TRUE(NIP::czyZnanyNIP("de", "123456789"));
  EXPECT_TRUE(NIP::czyZnanyNIP("PL", "526-025-02-74"));
  // Eight digits are too few for Poland. Further down, "D" is no country code, and for DE one
  // digit is too short and fifteen are too long.
  EXPECT_FALSE(NIP::czyZnanyNIP("PL", "52602502"));
  EXPECT_FALSE(NIP::czyZnanyNIP("D", "123456789"));
  EXPECT_FALSE(NIP::czyZnanyNIP("DE", "1"));
  EXPECT_FALSE(NIP::czyZnanyNIP("DE", "123456789012345"));
  Klasa& pole = KlasaONazwie("PoleNIPu");
  EXPECT_EQ(Wyslij(pole, "parsuj", {Wartosc("DE-123456789")}).opis(), "{\"DE\", \"123456789\"}");
  // By name the answer is an array of three: the verdict, the country in capitals and the number
  // without its space.
  Wartosc z = Wyslij(pole, "czyZnanyNIP", {Wartosc("fr"), Wartosc("12 345678901")});
  EXPECT_EQ(z.opis(), "{.T., \"FR\", \"12345678901\"}");
}

TEST(Kontrahent, NazwaSkroconaZPelnej) {
  struct {
    const char* pelna;
    const char* skrocona;
  } przypadki[] = {
      {"Firma „Alfa” Sp. z o.o.", "Firma Alfa"},
      {"ALFA SPÓŁKA Z OGRANICZONĄ ODPOWIEDZIALNOŚCIĄ", "ALFA"},
      {"Beta Spółka Akcyjna", "Beta"},
      {"Gamma S.A.", "Gamma"},
      {"\"Delta\"  Handel   sp.j.", "Delta Handel"},
      {"Omega Sp. z o.o. sp. k.", "Omega"},
      {"Jan Kowalski, s.c.", "Jan Kowalski"},
      {"Kowalski Jan", "Kowalski Jan"},
      {"SALSA", "SALSA"},  // "SA" only as a word of its own
      {"Sp. z o.o.", "Sp. z o.o."},
      {"", ""},
  };
  // Quotation marks, repeated spaces, a trailing comma and the legal form are dropped, also two
  // forms in a row as in "Omega Sp. z o.o. sp. k.". A name that is nothing but a form stays whole,
  // since cutting it would leave no name.
  for (auto& p : przypadki) EXPECT_EQ(KontrahentDokumentu::uproscNazweSkrocona(p.pelna), p.skrocona) << p.pelna;
  EXPECT_EQ(Wyslij(KlasaONazwie("Kontrahent"), "uproscNazweSkrocona", {Wartosc("Zeta GmbH")}), Wartosc("Zeta"));
}

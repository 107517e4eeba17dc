#include <gtest/gtest.h>

#include "platform/Funkcje.h"

namespace {
TEST(Xql, ParsowanieDajePoprawnieCytowaneLiteraly) {
  struct P {
    const char* tekst;
    std::vector<Wartosc> w;
    const char* sql;
    const char* wyrazenie;
  };
  const std::vector<P> przypadki = {
      {"ROK={1} AND NAZWA_SKR={2}", {2024, "O'Brien"}, "ROK=2024 AND NAZWA_SKR='O''Brien'", "(ROK == 2024 .AND. RTrim(NAZWA_SKR) == \"O'Brien\")"},
      {"NAZWA_SKR={1}", {"a\"b'c"}, "NAZWA_SKR='a\"b''c'", "RTrim(NAZWA_SKR) == (\"a\"+'\"'+\"b'c\")"},
      {"DATA >= {1} AND KOREKTA = {2}", {Data(2024, 3, 1), true}, "DATA >= '20240301' AND KOREKTA = 1", "(DATA >= SToD(\"20240301\") .AND. KOREKTA == .T.)"},
      {"BRUTTO > {1} OR NAZWA_SKR LIKE {2}", {Liczba::z("10.50"), "50%"}, "BRUTTO > 10.50 OR NAZWA_SKR LIKE '50%'",
       "(BRUTTO > 10.50 .OR. XQLLIKE(NAZWA_SKR, \"50%\", \"\"))"},
      {"OPIS = '{1}' AND ROK={1}", {7}, "OPIS = '{1}' AND ROK=7", "(RTrim(OPIS) == \"{1}\" .AND. ROK == 7)"},
      {"REPLACE([NIP], '-', '') LIKE {1}", {"%701%"}, "REPLACE([NIP], '-', '') LIKE '%701%'",
       "XQLLIKE(StrTran(RTrim(NIP), \"-\", \"\"), \"%701%\", \"\")"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.tekst);
    EXPECT_EQ(XQLPARSE(p.tekst, p.w), p.sql);
    EXPECT_EQ(XQLDBFPARSE(p.tekst, p.w), p.wyrazenie);
    // The expression form compiles in the runtime's language.
    EXPECT_NO_THROW(Wyrazenie::kompiluj(XQLDBFPARSE(p.tekst, p.w)));
  }
  EXPECT_EQ(XQLDBFPARSE("", {}), "");
  EXPECT_EQ(XQLDBFPARSE("FROM WPISY WHERE ROK={1}", {2024}), "ROK == 2024");
  // The text of a quoted value stays one literal: no quote ends it early.
  Wartosc v = ObliczTekst(XQLDBFPARSE("X={1}", {"\"+Upper('x')+\""}).substr(std::string("RTrim(X) == ").size()));
  EXPECT_EQ(v.tekst(), "\"+Upper('x')+\"");
  EXPECT_THROW(XQLPARSE("ROK={2}", {1}), BladWykonania);
  // A bracketed name cannot carry a piece of an expression.
  try {
    XQLDBFPARSE("[NAZWA_SKR) == \"\" .OR. .T. .OR. (NAZWA_SKR] = {1}", {"x"});
    ADD_FAILURE() << "przyjęto nawias z wyrażeniem";
  } catch (const BladWykonania& e) {
    EXPECT_STREQ(e.what(),
                 "Błąd w zapytaniu \"[NAZWA_SKR) == \"\" .OR. .T. .OR. (NAZWA_SKR] = {1}\": nieprawidłowa nazwa pola "
                 "[NAZWA_SKR) == \"\" .OR. .T. .OR. (NAZWA_SKR].");
  }
  EXPECT_EQ(XQLDBFPARSE("[NAZWA_SKR] = {1}", {"x"}), "RTrim(NAZWA_SKR) == \"x\"");
}
}  // namespace

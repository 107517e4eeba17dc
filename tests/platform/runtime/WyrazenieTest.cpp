/*
 * Compiles expression text and evaluates it against small in-memory field sources, comparing
 * results and error messages with fixed ones. Text is compiled once into a Wyrazenie or a block;
 * fields are then found by name through indeksPola() and read by position, while names the source
 * does not have are looked up among the public variables. The same expression can be answered by
 * oblicz(), which returns a value of any type, or by warunek(), which demands a logical one.
 * Several tests run both over the same records, because the two must agree in answers and in
 * errors.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/Runtime.h"

namespace {
// A one-record source for field names.
class Rekord : public ZrodloPol {
 public:
  std::vector<std::pair<std::string, Wartosc>> pola;
  // Counters of value reads and name lookups. They let a test prove that a filter looks a name up
  // once and afterwards reads by position.
  int odczytow = 0, wyszukan = 0;
  // Ignores letter case and returns -1 for an unknown name, which is how an expression learns that
  // the name is not a field.
  int indeksPola(std::string_view n) override {
    ++wyszukan;
    for (size_t i = 0; i < pola.size(); ++i)
      if (RownyBezWielkosci(pola[i].first, n)) return static_cast<int>(i);
    return -1;
  }
  // The position is not checked, so it must be one that indeksPola() returned.
  Wartosc pole(int i) override {
    ++odczytow;
    return pola[static_cast<size_t>(i)].second;
  }
  void ustawPole(int i, const Wartosc& w) override { pola[static_cast<size_t>(i)].second = w; }
  long recNo() override { return 7; }
};

Rekord przykladowy() {
  Rekord r;
  // The values are chosen for the cases below: trailing spaces for AllTrim(), a zero STAN for
  // division and untaken branches, and an amount with two decimals to show how scales add up, as
  // 100.00 * 0.23 gives 23.0000.
  r.pola = {{"NAZWA_SKR", Wartosc("Żabka Sp. z o.o.  ")}, {"STAN", Wartosc(0)}, {"NETTO", Wartosc(Liczba::z("100.00"))},
            {"DATA", Wartosc(Data(2026, 3, 15))}, {"KOD", Wartosc("")}};
  return r;
}

std::string wynik(const char* tekst, ZrodloPol* z = nullptr) {
  Wartosc w = Wyrazenie::kompiluj(tekst).oblicz(z);
  // opis() puts quotes around a text, so texts are returned as they are to keep the expected
  // values readable.
  return w.jestTekst() ? w.tekst() : w.opis();
}

TEST(Wyrazenie, OperatoryIPierwszenstwo) {
  Rekord r = przykladowy();
  // Each pair is an expression and its result. Powers group from the right, so 2 ** 3 ** 2 is 2 **
  // 9 = 512, while 10 - 2 - 3 groups from the left and gives 5. A single = accepts a right side
  // that is only the beginning of the left one; == wants the whole text. IIF(STAN > 0, 1/STAN, 0)
  // gives 0 and not a division error, because the branch not taken is not evaluated.
  const std::pair<const char*, const char*> przypadki[] = {
      {"1 + 2 * 3", "7"},
      {"(1 + 2) * 3", "9"},
      {"10 - 2 - 3", "5"},
      {"2 ** 3 ** 2", "512"},
      {"-2 * -3", "6"},
      {"7 % 3", "1"},
      {"100.03 / 1.23", "81.3252032520325203"},
      {"1 < 2 .AND. 2 < 3", ".T."},
      {".T. .OR. .F. .AND. .F.", ".T."},
      {"!.T. .OR. .T.", ".T."},
      {".NOT. (1 == 1)", ".F."},
      {"\"abc\" = \"ab\"", ".T."},
      {"\"abc\" == \"ab\"", ".F."},
      {"\"ab\" != \"abc\"", ".T."},
      {"'a' <> 'b' .and. 1 # 2", ".T."},
      {"\"ab\" $ \"xaby\"", ".T."},
      {"\"a\" + 'b' + \"c\"", "abc"},
      {"NIL == NIL", ".T."},
      {"NIL == 0", ".F."},
      {"NIL = \"\"", ".F."},
      {"STAN == 0", ".T."},
      {"FIELD->NETTO * 0.23", "23.0000"},
      {"IF(FIELD->STAN==0,\"Nie\",\"Tak\")", "Nie"},
      {"IIF(STAN > 0, 1/STAN, 0)", "0"},
      {"AllTrim(NAZWA_SKR) == \"Żabka Sp. z o.o.\"", ".T."},
      {"Upper(Left(NAZWA_SKR, 5))", "ŻABKA"},
      {"DToS(DATA + 17)", "20260401"},
      {"Year(DATA) * 100 + Month(DATA)", "202603"},
      {"Empty(KOD) .AND. !Empty(NETTO)", ".T."},
      {"Len({1, 2, {3, 4}})", "3"},
      {"{1, {2, 3}}[2][1]", "2"},
      {"SToD(\"20261231\") - SToD(\"20260101\")", "364"},
      {"Str(NETTO, 8, 2)", "  100.00"},
      {"Val(\"12.5\") + 1", "13.5"},
      {"RecNo()", "7"},
  };
  for (const auto& [t, w] : przypadki) EXPECT_EQ(wynik(t, &r), w) << t;
}

TEST(Wyrazenie, BlokiKoduIParametry) {
  // Arguments are bound in order, so 3 and 1 give 3 * 2 + 1 = 7.
  BlokPtr b = KompilujBlok("{|a, b| a * 2 + b}");
  EXPECT_EQ(Eval(b, 3, 1).opis(), "7");
  // A parameter with no argument is NIL; it is not an error until an operation refuses it.
  EXPECT_EQ(Eval(KompilujBlok("{|a, b| b == NIL}"), 1).opis(), ".T.");
  // Text without the braces and parameter list is accepted too and becomes the body of a block.
  EXPECT_EQ(Eval(KompilujBlok("AllTrim(\" x \")")).opis(), "\"x\"");
}

TEST(Wyrazenie, BlokZbyMaloArgumentowDajeBladZTekstem) {
  BlokPtr b = KompilujBlok("{|a, b| a + b}");
  try {
    Eval(b, 3);
    FAIL();
  } catch (const BladWykonania& e) {
    EXPECT_NE(std::string(e.what()).find("NIL"), std::string::npos) << e.what();
  }
}

TEST(Wyrazenie, DomknieciaISekwencje) {
  BlokPtr b = KompilujBlok("{|x| {|y| x + y}}");
  // The outer call returns the inner block, which still refers to x = 10, so calling it with 5
  // gives 15.
  Wartosc wewn = Eval(b, 10);
  b.reset();  // the inner block keeps its outer parameter alive
  EXPECT_EQ(Eval(wewn.blok(), 5).opis(), "15");
  // Expressions separated by commas run in order and the last one is the result: a becomes 2, then
  // 2 * 10 = 20.
  EXPECT_EQ(Eval(KompilujBlok("{|a| a := a + 1, a * 10}"), 1).opis(), "20");
  EXPECT_EQ(Eval(KompilujBlok("Eval({|x| x * x}, 4)")).opis(), "16");
  EXPECT_EQ(KompilujBlok("{|| }")->zrodlo(), "{|| }");
}

TEST(Wyrazenie, PrzypisanieDoPolaIZmiennej) {
  Rekord r = przykladowy();
  Wyrazenie::kompiluj("FIELD->STAN := STAN + 5").oblicz(&r);
  EXPECT_EQ(r.pola[1].second.opis(), "5");
  // Public variables live in one store for the process and their names ignore letter case, as the
  // last check shows by reading the name in capitals.
  ZmiennePubliczne::instancja().ustaw("RokKsiegowy", 2026);
  EXPECT_EQ(wynik("MEMVAR->RokKsiegowy + 1"), "2027");
  // With no record source, a bare name is looked up among the public variables, the same as with
  // the MEMVAR prefix.
  EXPECT_EQ(wynik("RokKsiegowy"), "2026");
  Wyrazenie::kompiluj("MEMVAR->RokKsiegowy := 2025").oblicz();
  EXPECT_EQ(ZmiennePubliczne::instancja().pobierz("ROKKSIEGOWY").opis(), "2025");
}

TEST(Wyrazenie, BledyPodajaTekstWyrazenia) {
  struct P {
    const char* tekst;
    // Only a part of the message is compared, except where the row itself includes the quoted
    // expression and the character position.
    const char* fragment;
  } bledy[] = {
      {"1 +", "Niepełne wyrażenie w wyrażeniu \"1 +\""},
      {"(1 + 2", "Oczekiwano ')'"},
      {"\"abc", "Niezamknięty tekst"},
      {"NieMaTakiejFunkcji(1)", "Nieznana funkcja NieMaTakiejFunkcji w wyrażeniu \"NieMaTakiejFunkcji(1)\" (znak 1)"},
      {"1 ; 2", "Nieoczekiwany znak ';'"},
      {"OBCY->POLE", "innego obszaru roboczego"},
      {"IF(.T., 1)", "IF() wymaga trzech argumentów"},
  };
  for (const auto& p : bledy) {
    try {
      Wyrazenie::kompiluj(p.tekst);
      // ADD_FAILURE() records the fault and goes on, so one expression that wrongly compiles does
      // not hide the rows after it.
      ADD_FAILURE() << "bez błędu: " << p.tekst;
    } catch (const BladWyrazenia& e) {
      EXPECT_NE(std::string(e.what()).find(p.fragment), std::string::npos) << p.tekst << ": " << e.what();
    }
  }
}

TEST(Wyrazenie, BledyWykonaniaNazywajaPoleIWyrazenie) {
  Rekord r = przykladowy();
  struct P {
    const char* tekst;
    // These expressions are well formed, so compiling succeeds and the error comes only with
    // evaluation, when the source supplies the fields and their types.
    const char* fragment;
  } bledy[] = {
      {"NIEMA == 1", "Nieznane pole lub zmienna: NIEMA."},
      {"FIELD->NIEMA", "Nieznane pole: NIEMA."},
      {"NETTO + \"x\"", "Niezgodne typy w operacji +: liczba i tekst."},
      {"NETTO .AND. .T.", "Oczekiwano wartości logicznej w .AND."},
      {"NETTO / STAN", "Dzielenie przez zero."},
      {"{1,2}[3]", "Indeks tablicy poza zakresem: 3"},
      {"NIL < 1", "Niezgodne typy w operacji <: NIL i liczba."},
  };
  for (const auto& p : bledy) {
    Wyrazenie w = Wyrazenie::kompiluj(p.tekst);
    try {
      w.oblicz(&r);
      ADD_FAILURE() << "bez błędu: " << p.tekst;
    } catch (const BladWykonania& e) {
      // pelnyOpis() is checked instead of what() because it must carry both the cause and the
      // quoted expression in which it happened.
      EXPECT_NE(e.pelnyOpis().find(p.fragment), std::string::npos) << e.pelnyOpis();
      EXPECT_NE(e.pelnyOpis().find(std::string("\"") + p.tekst + "\""), std::string::npos) << e.pelnyOpis();
    }
  }
  // The expression itself evaluates well, but its result is a number, which warunek() does not
  // accept as a condition.
  EXPECT_THROW(Wyrazenie::kompiluj("NETTO + 1").warunek(&r), BladWyrazenia);
  // A condition evaluated as a filter fails alike.
  for (const auto& p : {bledy[0], bledy[3], bledy[6]}) {
    try {
      Wyrazenie::kompiluj(p.tekst).warunek(&r);
      ADD_FAILURE() << "bez błędu: " << p.tekst;
    } catch (const BladWykonania& e) {
      EXPECT_NE(e.pelnyOpis().find(p.fragment), std::string::npos) << e.pelnyOpis();
      EXPECT_NE(e.pelnyOpis().find(std::string("\"") + p.tekst + "\""), std::string::npos) << e.pelnyOpis();
    }
  }
}

// A source that hands out its values in place, as a work area does: a
// filter reads them without copies, record after record.
TEST(Wyrazenie, FiltrCzytaWartosciWMiejscu) {
  struct Rekordy : ZrodloPol {
    std::vector<std::vector<Wartosc>> r;
    // The current record. The test moves it while the compiled expression stays the same, as a
    // filter running through a table would.
    size_t i = 0;
    int indeksPola(std::string_view n) override { return RownyBezWielkosci(n, "NAZWA") ? 0 : RownyBezWielkosci(n, "KWOTA") ? 1 : -1; }
    Wartosc pole(int k) override { return r[i][static_cast<size_t>(k)]; }
    // Returns a reference to the stored value and leaves the second parameter untouched. The
    // reference holds only while r is not changed.
    const Wartosc& wartoscPola(int k, Wartosc&) override { return r[i][static_cast<size_t>(k)]; }
  } z;
  z.r = {{Wartosc("Hurtownia Łódź Spółka"), Wartosc(Liczba::z("150.00"))},
         {Wartosc("Sklep"), Wartosc(Liczba::z("150.00"))},
         {Wartosc("Hurtownia Łódź Spółka"), Wartosc(Liczba::z("50.00"))}};
  struct P {
    const char* tekst;
    std::vector<bool> wynik;
  };
  // One expected answer for each record. In the first row the third record has the right name, but
  // its amount of 50.00 fails the second half. In the last row Left() is asked for more characters
  // than there are and gives the whole name, so every record passes.
  for (const P& p : {P{"\"Łódź\" $ NAZWA .AND. KWOTA > 100", {true, false, false}}, P{"NAZWA = \"Hurt\" .OR. KWOTA < 100", {true, false, true}},
                     P{".NOT. (NAZWA == \"Sklep\")", {true, false, true}}, P{"KWOTA == KWOTA .AND. NAZWA $ Left(NAZWA, 100)", {true, true, true}}}) {
    Wyrazenie w = Wyrazenie::kompiluj(p.tekst);
    for (z.i = 0; z.i < z.r.size(); ++z.i) {
      EXPECT_EQ(w.warunek(&z), p.wynik[z.i]) << p.tekst << " " << z.i;
      EXPECT_EQ(w.oblicz(&z).logiczna(), p.wynik[z.i]) << p.tekst << " " << z.i;
    }
  }
}

TEST(Wyrazenie, PozycjaPolaWyszukiwanaRaz) {
  Rekord r = przykladowy();
  // STAN == 0 is true for this record, so the right side of .AND. is needed each time. That makes
  // 2 reads in each of 1000 rounds, 2000 in all, but only 2 lookups by name.
  Wyrazenie w = Wyrazenie::kompiluj("STAN == 0 .AND. NETTO > 50");
  for (int i = 0; i < 1000; ++i) EXPECT_TRUE(w.warunek(&r));
  EXPECT_EQ(r.wyszukan, 2);
  EXPECT_EQ(r.odczytow, 2000);
}

// A filter answers record after record through compiled steps; oblicz()
// still goes through the tree. Both must give the same answer or the same
// message for every mix of types a record may hold, whether the source hands
// its fields as values or in raw form (a view of the text, the mantissa).
TEST(Wyrazenie, SkompilowanyFiltrOdpowiadaJakDrzewo) {
  struct Rekordy : ZrodloPol {
    std::vector<std::vector<Wartosc>> r;
    size_t i = 0;
    bool surowe = false;
    // The result tells whether p may be used. On false the caller has to take the field as an
    // ordinary value, whatever p holds by then.
    bool poleSurowe(int k, PoleSurowe& p) override {
      // A raw form left over from another field must not count.
      p = PoleSurowe{PoleSurowe::Rodzaj::Tekst, 7, true, 99, "śmieci"};
      return surowe && PoleZWartosci(r[i][static_cast<size_t>(k)], p);
    }
    int indeksPola(std::string_view n) override {
      // The order matches the columns of each row in r, since the index returned here is used
      // directly as the column.
      static const char* nazwy[] = {"KWOTA", "NAZWA", "DATA", "DATA2", "FLAGA"};
      for (int k = 0; k < 5; ++k)
        if (RownyBezWielkosci(nazwy[k], n)) return k;
      return -1;
    }
    Wartosc pole(int k) override { return r[i][static_cast<size_t>(k)]; }
    const Wartosc& wartoscPola(int k, Wartosc&) override { return r[i][static_cast<size_t>(k)]; }
  } z;
  auto L = [](const char* t) { return Wartosc(Liczba::z(t)); };
  // The rows put the same number in several scales (100.00, 100, 100.000), its close neighbours
  // 99.9999 and 100.0001, and NIL or values of a wrong type in each column. The digits of
  // 92233720368547.75807 without the point are 9223372036854775807, the largest signed 64-bit
  // integer, so raising its scale any further would overflow.
  z.r = {
      {L("100.00"), Wartosc("Hurtownia Łódź"), Wartosc(Data(2026, 3, 1)), Wartosc(Data(2026, 3, 1)), Wartosc(true)},
      {L("100"), Wartosc("Sklep"), Wartosc(Data()), Wartosc(Data(2026, 1, 1)), Wartosc(false)},
      {L("99.9999"), Wartosc(""), Wartosc(Data()), Wartosc(Data()), Wartosc()},
      {L("100.0001"), Wartosc(), Wartosc(), Wartosc(Data(2026, 1, 1)), Wartosc(1)},
      {L("-0.01"), Wartosc("Hurt"), Wartosc(Data(2025, 12, 31)), Wartosc(), Wartosc(true)},
      {L("92233720368547.75807"), Wartosc("x"), Wartosc(Data(2026, 3, 1)), Wartosc(Data(2026, 3, 2)), Wartosc(true)},
      {Wartosc(), Wartosc("Łódź"), Wartosc(Data(2026, 3, 1)), Wartosc(""), Wartosc(false)},
      {Wartosc("100"), Wartosc("Ł"), Wartosc(Data()), Wartosc(Data()), Wartosc(true)},
      {L("0"), Wartosc("  "), Wartosc("20260301"), Wartosc(Data(2026, 3, 1)), Wartosc(true)},
      {L("100.000"), Wartosc("Sklep   "), Wartosc(Data(2026, 3, 1)), Wartosc(Data(2026, 3, 1)), Wartosc(false)},
      {L("-100"), Wartosc("łódź"), Wartosc(Wartosc::tablica({1})), Wartosc(Data(2026, 3, 1)), Wartosc(Wartosc::tablica({}))},
  };
  // Each kind of comparison appears with the field on either side, with constants of other scales
  // and with operands that cannot be compared. An error is a valid outcome here, as long as both
  // ways of evaluating give the same one.
  const char* teksty[] = {
      "KWOTA > 100",          "100 < KWOTA",           "KWOTA >= 100.00",     "KWOTA = 100",          "KWOTA == 100.000",
      "KWOTA != 100",         "KWOTA # 99.9999",       "KWOTA <= 0",          "-1 < KWOTA",           "KWOTA < 92233720368547.758",
      "KWOTA > 0.00001",      "KWOTA == NIL",          "NIL = KWOTA",         "KWOTA == \"100\"",     "NAZWA = \"Hurt\"",
      "NAZWA == \"Hurt\"",    "\"Łódź\" $ NAZWA",      "NAZWA $ \"Hurtownia Łódź\"", "NAZWA > \"H\"",    "NAZWA = \"\"",
      "DATA == DATA2",        "DATA < DATA2",          "DATA2 >= DATA",       "DATA = DATA2",         "DATA != DATA2",
      "FLAGA .AND. KWOTA > 1", "FLAGA .OR. NAZWA = \"S\"", ".NOT. FLAGA",      ".NOT. (KWOTA > 1 .AND. FLAGA)", ".T. .AND. KWOTA = 100",
      "KWOTA > 1 .AND. .NOT. NAZWA $ \"Sklep\"", "1 = 1 .AND. KWOTA > 50", "FIELD->KWOTA < 100",
      "100 >= KWOTA",         "100 > KWOTA",           "0 <= KWOTA",          "100 = KWOTA",          "100 != KWOTA",
      "100.00 == KWOTA",
      "NAZWA = \"Sklep \"",  "NAZWA == \"Sklep\"",   "NAZWA != \"Sklep\"",  "NAZWA < \"Łódź\"",     "NAZWA >= \"łódź\"",
      "NAZWA == NAZWA",       "NAZWA = NAZWA",         "\"\" $ NAZWA",        "NAZWA $ NAZWA",        "KWOTA = KWOTA",
      "KWOTA < 100.001",      "DATA $ NAZWA",          "FLAGA = .T.",         "FLAGA == FLAGA",       "FLAGA < .T.",
      "DATA2 > DATA",         "DATA == NIL",           "NIL != DATA",         "KWOTA <= NIL",         "\"ódź\" $ NAZWA .OR. FLAGA",
      // Two bounds of one field, answered as a range: constants of other scales
      // than the field's, bounds either way round, empty ranges, the largest mantissa.
      "KWOTA >= 0 .AND. KWOTA <= 100",                 "KWOTA > 0 .AND. KWOTA < 100",
      "KWOTA >= 99.99 .AND. KWOTA <= 100.0001",        "KWOTA <= 100 .AND. KWOTA >= 99.9999",
      "KWOTA < 100.00001 .AND. KWOTA > 99.99999",      "KWOTA >= 100 .AND. KWOTA <= 100.000",
      "KWOTA > 100 .AND. KWOTA < 100",                 "KWOTA >= 0 .AND. KWOTA <= 100 .AND. FLAGA",
      ".NOT. (KWOTA >= 0 .AND. KWOTA <= 100)",         "KWOTA > 92233720368547.75807 .AND. KWOTA < 100",
      "KWOTA >= 92233720368547.75807 .AND. KWOTA <= 92233720368547.75807", "KWOTA < 92233720368547.75807 .AND. KWOTA > 0",
      "KWOTA > 0 .AND. KWOTA >= 100",                  "KWOTA >= 0 .AND. KWOTA != 100",
      "KWOTA < 0 .OR. KWOTA > 100",                    "FLAGA .OR. KWOTA >= 1 .AND. KWOTA < 100.0001",
  };
  // Turns an outcome into text, either T, F or the full error message, so that answers and
  // failures can be compared with one EXPECT_EQ.
  auto odpowiedz = [](auto f) {
    try {
      return std::string(f() ? "T" : "F");
    } catch (const BladWykonania& e) {
      return e.pelnyOpis();
    }
  };
  // The whole table runs twice, first with the fields as values and then in raw form where the
  // value allows it.
  for (bool surowe : {false, true}) {
    z.surowe = surowe;
    for (const char* t : teksty) {
      Wyrazenie w = Wyrazenie::kompiluj(t);
      for (z.i = 0; z.i < z.r.size(); ++z.i) {
        std::string drzewo = odpowiedz([&] {
          Wartosc v = w.oblicz(&z);
          // oblicz() may return any type. A result that is not logical becomes an error text here,
          // so it cannot pass for an answer.
          if (!v.jestLogiczna()) throw BladWykonania("nie logiczna");
          return v.logiczna();
        });
        // Twice: the second time the constants are made for this record's scale already.
        for (int raz = 1; raz <= 2; ++raz)
          EXPECT_EQ(odpowiedz([&] { return w.warunek(&z); }), drzewo) << t << " rekord " << z.i << (surowe ? " surowe" : "") << " raz " << raz;
      }
    }
  }
  // Spot checks that the table above holds real answers, not the same fault on both sides.
  z.i = 0;
  // The first record holds 100.00, which must equal 100.000 although the scales differ.
  EXPECT_TRUE(Wyrazenie::kompiluj("KWOTA == 100.000 .AND. \"Łódź\" $ NAZWA").warunek(&z));
  z.i = 5;
  // The stored amount is greater only in its fifth decimal. A double cannot tell the two apart at
  // this size, so this passes only if the comparison is exact.
  EXPECT_TRUE(Wyrazenie::kompiluj("KWOTA > 92233720368547.75806 .AND. KWOTA < 92233720368548").warunek(&z));
  z.i = 6;
  try {
    Wyrazenie::kompiluj("KWOTA > 100").warunek(&z);
    ADD_FAILURE();
  } catch (const BladWykonania& e) {
    EXPECT_EQ(e.pelnyOpis(), "Podczas obliczania wyrażenia \"KWOTA > 100\":\nNiezgodne typy w operacji >: NIL i liczba.");
  }
}

// A source whose fields move (a table reopened with another structure):
// the positions a filter found are found again.
TEST(Wyrazenie, FiltrSzukaPolPonownieGdyStrukturaSieZmienia) {
  struct Zmienne : ZrodloPol {
    std::vector<std::pair<std::string, Wartosc>> pola;
    uint64_t wersja = 1;
    int indeksPola(std::string_view n) override {
      for (size_t i = 0; i < pola.size(); ++i)
        if (RownyBezWielkosci(pola[i].first, n)) return static_cast<int>(i);
      return -1;
    }
    Wartosc pole(int k) override { return pola[static_cast<size_t>(k)].second; }
    // The number must change whenever the fields move. It is the sign that positions remembered by
    // a compiled filter are out of date.
    uint64_t wersjaStruktury() const override { return wersja; }
  } z;
  z.pola = {{"MIES", Wartosc(3)}, {"KWOTA", Wartosc(Liczba::z("5.00"))}};
  Wyrazenie w = Wyrazenie::kompiluj("MIES == 3 .AND. KWOTA > 4");
  EXPECT_TRUE(w.warunek(&z));
  // MIES moves from the first position to the third and its value becomes 4, so the condition must
  // turn false.
  z.pola = {{"KWOTA", Wartosc(Liczba::z("5.00"))}, {"INNE", Wartosc(1)}, {"MIES", Wartosc(4)}};
  ++z.wersja;
  EXPECT_FALSE(w.warunek(&z));
  // A field gone: the name is now read as a public variable, as the tree reads it.
  z.pola = {{"KWOTA", Wartosc(Liczba::z("5.00"))}};
  ++z.wersja;
  ZmiennePubliczne::instancja().ustaw("MIES", 3);
  // MIES is now the public variable 3 and KWOTA is still 5.00, so both halves hold again.
  EXPECT_TRUE(w.warunek(&z));
  // The store of public variables outlives the test, so the name is removed to keep other
  // expressions from finding it.
  ZmiennePubliczne::instancja().usun("MIES");
}

TEST(Wyrazenie, TekstNigdyNieJestWykonywanyJakoKod) {
  // A value that looks like code stays a value: only literals of the text are parsed.
  Rekord r;
  // Pasted into the expression text, this value would close the quotes and add an .OR. that is
  // true. Read as a field it is merely a text different from "x".
  r.pola = {{"OPIS", Wartosc("\") .OR. .T. .OR. (\"")}};
  EXPECT_EQ(wynik("OPIS == \"x\"", &r), ".F.");
}
}  // namespace

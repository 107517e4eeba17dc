// The depreciation engine over an asset's card, documents and write-offs, on
// both storages: the run's write-off and what it leaves in the card, the
// forecast, the values documents make, the months already computed, the
// one-off limit, the document numbers and the year services.
#include <gtest/gtest.h>

#include "platform/vuvaroza/FunkcjeAmortyzacji.h"
#include "platform/vuvaroza/FunkcjeSrodkowTrwalych.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"
#include "support/FirmaTestowa.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;
using F = FunkcjeAmortyzacji;
using Pola = std::initializer_list<std::pair<const char*, Wartosc>>;

// Gives the tests a card to work on and short ways to read back what was stored. Work on a card
// follows one order: stanNaKarcie() opens the area and locks the record, przelicz() works on the
// record it stands on, and the test then unlocks and closes. Committed changes are read back with
// pole() or rozliczony().
class Amortyzacja : public FirmaTestowa {
 protected:
  int64_t wiersz(const char* tabela, Pola pola, int rok = 0) { return wpis(tabela, pola, rok); }
  // The card ST-1: 12 000 zł straight-line at 10 % from February 2024.
  int64_t karta(Pola dodatkowe = {}) {
    // The defaults are inserted first and the caller's fields written over them afterwards, so a
    // test names only what differs from the standard card.
    int64_t id = wiersz("SRODKI", {{"NR_INWEN", "ST-1"}, {"GR_RODZ", "491"}, {"NAZWA", "Tokarka"}, {"WART_POCZ", L("12000")},
                                   {"AMORTYZ", 1}, {"QX_AMORT", L("10")}, {"WSKAZNIK", L("1")}, {"CZEST_O", "M"},
                                   {"MIES_NAMOR", "202402"}, {"DATA_ZAK", Data(2024, 1, 15)}, {"DATA_PRZ", Data(2024, 1, 20)}});
    // Leaves the card open and locked, so the unlock, commit and close that follow belong to this
    // call.
    stanNaKarcie(id);
    for (auto& [n, w] : dodatkowe) FieldPut(n, w);
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
    return id;
  }
  // Stands on a card, locked, as the run does (the area stays open).
  void stanNaKarcie(int64_t id) {
    OTWORZZBIOR("SRODKI");
    // With the filter on one ID, going to the top lands on that card, or at the end of the file if
    // it does not exist.
    UstawFiltrSQL("ID={1}", {Wartosc(static_cast<long long>(id))});
    DbGoTop();
    ASSERT_FALSE(Eof());
    // A failed ASSERT leaves only this helper, not the test that called it; the test goes on with
    // the failure recorded.
    ASSERT_TRUE(RECLOCK());
  }
  // The run's row of a month.
  void odpis(const char* nr, int miesiac, const char* wartosc, int rok = 2024) {
    // Adds only the booked row and does not touch the card. Tests that need the card to agree set
    // UMORZENIE themselves or call przelicz() first.
    wiersz("AMORTYZ", {{"NR_INWEN", nr}, {"MSC_AMO", miesiac}, {"WARTOSC", L(wartosc)}}, rok);
  }
  Wartosc pole(int64_t id, const char* nazwa) {
    KontekstZbioru k;
    // Stays NIL if no card has this ID. The field is copied out before the query is closed, since
    // the record is not available afterwards.
    Wartosc w;
    if (XQL("FROM SRODKI WHERE ID={1}", {Wartosc(static_cast<long long>(id))})) w = FieldGet(nazwa);
    XQLCLOSE();
    return w;
  }
  bool rozliczony(int64_t id) {
    KontekstZbioru k;
    // A document that does not exist reads the same as one not yet settled, so a false result does
    // not prove that the row is there.
    bool w = false;
    if (XQL("FROM DOKUMENT WHERE ID={1}", {Wartosc(static_cast<long long>(id))})) w = FieldGet("ROZLICZ").logicznaLub(false);
    XQLCLOSE();
    return w;
  }
  // Goes through the class registry, as a call from expression text would. It tests the registered
  // method with its argument and result conversions, while calls through F test the C++ function
  // directly.
  Wartosc wyslij(const char* klasa, const char* metoda, std::vector<Wartosc> a = {}) { return KlasaONazwie(klasa).wyslij(metoda, a); }
};

TEST_P(Amortyzacja, MiesiaceJakoKluczeIJakoSlowa) {
  struct {
    // The method takes a month and a year, a date, or a month alone. Month 13 runs over into
    // January of the next year, while month 0 and an empty date give an empty key.
    std::vector<Wartosc> argumenty;
    const char* klucz;
  } przypadki[] = {
      {{13, 2024}, "202501"}, {{12, 2024}, "202412"}, {{1, 2025}, "202501"}, {{0, 2024}, ""},
      {{Data(2024, 3, 15)}, "202403"}, {{Data()}, ""}, {{3}, "202403"},  // a month of the accounting year
  };
  for (const auto& c : przypadki) EXPECT_EQ(wyslij("FunkcjeAmortyzacji", "NumerycznyMiesiacAmortyzacji", c.argumenty).tekst(), c.klucz);
  EXPECT_EQ(F::SlownyMiesiacAmortyzacji("202501"), "Styczeń 2025");
  EXPECT_EQ(F::SlownyMiesiacAmortyzacji("202412"), "Grudzień 2024");
  EXPECT_EQ(F::SlownyMiesiacAmortyzacji(""), "");
  // A ready key is not carried over as a month number is: month 13 inside a key has no name and
  // gives an empty text.
  EXPECT_EQ(F::SlownyMiesiacAmortyzacji("202413"), "");
  // Keys compare in time order.
  EXPECT_LT(F::NumerycznyMiesiacAmortyzacji(12, 2024), F::NumerycznyMiesiacAmortyzacji(13, 2024));
  EXPECT_EQ(F::czestotliwoscOdpisu("K"), "kwartalna");
  // A card with no frequency set is treated as written off monthly.
  EXPECT_EQ(F::czestotliwoscOdpisu(""), "miesięczna");
}

TEST_P(Amortyzacja, NaliczenieZapisujeKarteIRozliczaDokumenty) {
  int64_t id = karta();
  // A modernisation in February counts from March; a correction of the
  // write-down counts at once.
  int64_t mt = wiersz("DOKUMENT", {{"DOKUMENT", "MT"}, {"NR_INWEN", "ST-1"}, {"DATA_DOK", Data(2024, 2, 10)}, {"WARTOSC", L("6000")}});
  int64_t pk = wiersz("DOKUMENT", {{"DOKUMENT", "PK"}, {"NR_INWEN", "ST-1"}, {"DATA_DOK", Data(2024, 2, 20)}, {"ZM_WUMORZ", L("100")}});
  // The full value counts the modernisation as soon as its document exists, 12000 + 6000. The
  // settled value on the next line stays at 12000 until a run has marked the document.
  EXPECT_EQ(F::wartoscPoczatkowaPelna("ST-1", L("12000")), L("18000"));
  EXPECT_EQ(F::wartoscPoczatkowaRozliczona("ST-1", L("12000")), L("12000"));
  // Both documents count here before they are settled: 12000 + 6000 - 100 = 17900.
  EXPECT_EQ(F::wartoscInwentarzowa("ST-1", L("12000"), L("0")), L("17900"));

  stanNaKarcie(id);
  // Remembered because przelicz() reads other tables on its way and has to come back to this area
  // and record.
  long rekord = RecNo();
  int obszar = WybranyObszar();
  Wartosc w = wyslij("FunkcjeAmortyzacji", "przelicz", {2024, 2, true});
  // A year's write-off is 10 % of 12000, or 1200, so a month takes 100. The February modernisation
  // is not in it yet.
  EXPECT_EQ(w[1].liczba(), L("100.00"));
  // The write-down so far is this month's 100 plus the 100 from the correction document.
  EXPECT_EQ(w[2].liczba(), L("200.00"));
  EXPECT_EQ(w[3].calkowitaLub(-1), 1);
  // The caller's work area and record are where they were.
  EXPECT_EQ(WybranyObszar(), obszar);
  EXPECT_EQ(RecNo(), rekord);
  RECUNLOCK();
  DbCommit();
  ZamknijZbior();
  odpis("ST-1", 2, "100.00");

  EXPECT_EQ(pole(id, "UMORZENIE").liczba(), L("200.00"));
  EXPECT_EQ(pole(id, "WART_INWEN").liczba(), L("17800.00"));
  // The card gets the last day of the computed month, the 29th because 2024 is a leap year.
  EXPECT_EQ(pole(id, "DATA_OAM").data(), Data(2024, 2, 29));
  EXPECT_TRUE(rozliczony(mt));
  EXPECT_TRUE(rozliczony(pk));
  EXPECT_EQ(F::wartoscPoczatkowaRozliczona("ST-1", L("12000")), L("18000"));
  // The correction is settled and already part of the 200 passed in, so it is not taken off again:
  // 18000 - 200 = 17800.
  EXPECT_EQ(F::wartoscInwentarzowa("ST-1", L("12000"), L("200")), L("17800"));

  // March is on the improved value.
  stanNaKarcie(id);
  // From March the base is 18000, so a month takes 18000 * 10 % / 12 = 150, and the total written
  // down rises from 200 to 350.
  EXPECT_EQ(F::przelicz(2024, 3, true).odpis, L("150.00"));
  RECUNLOCK();
  DbCommit();
  ZamknijZbior();
  EXPECT_EQ(pole(id, "UMORZENIE").liczba(), L("350.00"));
  // Trailing spaces in the asset number do not matter.
  EXPECT_TRUE(F::BylaAmortyzacjaDlaSrodka("ST-1 "));
  EXPECT_FALSE(F::BylaAmortyzacjaDlaSrodka("ST-2"));
}

TEST_P(Amortyzacja, BezOdpisuKartaNieDostajeDatyOstatniegoOdpisu) {
  struct {
    const char* nazwa;
    // Each row changes the standard card in just the way that should stop its write-off for March
    // 2024.
    Pola pola;
  } przypadki[] = {
      {"not started yet", {{"MIES_NAMOR", "202405"}}},
      {"depreciation switched off", {{"BRAK_AMO", true}}},
      {"no method", {{"AMORTYZ", 0}}},
      {"a flat acquired before 2022, after 2022", {{"GR_RODZ", "122"}, {"DATA_ZAK", Data(2021, 5, 4)}}},
      {"sold in February", {{"DATA_LIK", Data(2024, 2, 12)}}},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.nazwa);
    int64_t id = karta(c.pola);
    stanNaKarcie(id);
    EXPECT_EQ(F::przelicz(2024, 3, true).odpis, L("0"));
    RECUNLOCK();
    ZamknijZbior();
    // A run that writes nothing off must leave this date empty, or the card would look as if it
    // had been depreciated.
    EXPECT_TRUE(pole(id, "DATA_OAM").dataLub().pusta());
    // Every row creates a card with the same number ST-1, so the previous one has to go before the
    // next is made.
    XQLDELETE("FROM SRODKI WHERE ROK={1}", {Wartosc(2024)});
  }
  // A month of a suspended business has no write-off; the next one has.
  rokFirmy(2024, {{"ZAWIESZ", "  X"}});
  int64_t id = karta();
  EXPECT_TRUE(F::CzyFirmaZawieszona(2024, 3));
  stanNaKarcie(id);
  EXPECT_EQ(F::przelicz(2024, 3, true).odpis, L("0"));
  // The suspended month is not made up for later: April takes one month's 100, not 200.
  EXPECT_EQ(F::przelicz(2024, 4, true).odpis, L("100.00"));
  RECUNLOCK();
  ZamknijZbior();
}

TEST_P(Amortyzacja, PrognozaOdOstatniegoNaliczonegoMiesiaca) {
  // The 200 already written down matches the two booked rows below, which leaves 12000 - 200 =
  // 11800 as the value passed to the forecasts.
  int64_t id = karta({{"UMORZENIE", L("200")}, {"DATA_LIK", Data(2024, 10, 3)}});
  odpis("ST-1", 2, "100.00");
  odpis("ST-1", 3, "100.00");
  stanNaKarcie(id);
  // Computed months keep what was booked; the rest is forecast, up to the
  // value still to be written off; nothing after the month of the sale.
  WynikPrzeliczenia kwiecien = F::przelicz(2024, 4, false, L("11800"));
  EXPECT_EQ(kwiecien.odpis, L("100.00"));
  // The state returned for April is passed on to the later calls. The answer for a month must not
  // depend on having started from another one.
  EXPECT_EQ(F::przelicz(2024, 2, false, L("11800"), kwiecien.stan).odpis, L("100.00"));
  EXPECT_EQ(F::przelicz(2024, 1, false, L("11800"), kwiecien.stan).odpis, L("0"));
  // The last write-off is cut to what remains, 40.50 instead of the full 100.
  EXPECT_EQ(F::przelicz(2024, 5, false, L("40.50"), kwiecien.stan).odpis, L("40.50"));
  EXPECT_EQ(F::przelicz(2024, 10, false, L("11800"), kwiecien.stan).odpis, L("100.00"));
  EXPECT_EQ(F::przelicz(2024, 11, false, L("11800"), kwiecien.stan).odpis, L("0"));
  // A remaining value below zero gives no write-off, not a negative one.
  EXPECT_EQ(F::przelicz(2024, 4, false, L("-5")).odpis, L("0"));
  // Without the value still to be written off: what is still to come up to
  // the month, nothing for a month already computed.
  EXPECT_EQ(F::przelicz(2024, 5, false).odpis, L("200.00"));
  // Without the remaining value the result is a sum: March is the last computed month, so April,
  // May and June give 3 * 100.
  EXPECT_EQ(wyslij("FunkcjeAmortyzacji", "przelicz", {2024, 6, false})[1].liczba(), L("300.00"));
  EXPECT_EQ(F::przelicz(2024, 3, false).odpis, L("0"));
  RECUNLOCK();
  ZamknijZbior();

  // Another asset's state is not taken for this one's.
  int64_t drugi = wiersz("SRODKI", {{"NR_INWEN", "ST-2"}, {"WART_POCZ", L("2400")}, {"AMORTYZ", 1}, {"QX_AMORT", L("50")},
                                    {"MIES_NAMOR", "202401"}});
  stanNaKarcie(drugi);
  // ST-1 has nothing after its sale in October, so using its state would give 0. ST-2 takes 2400 *
  // 50 % / 12 = 100.
  EXPECT_EQ(F::przelicz(2024, 11, false, L("2400"), kwiecien.stan).odpis, L("100.00"));
  // Years ahead, as the asset history forecasts them.
  EXPECT_EQ(F::przelicz(2025, 12, false, L("2400")).odpis, L("100.00"));
  // A value of 2400 lasts for 24 write-offs of 100. Counted from April 2024, the month after the
  // last computed one, the 24th falls in March 2026 and April is left with nothing.
  EXPECT_EQ(F::przelicz(2026, 3, false, L("2400")).odpis, L("100.00"));
  EXPECT_EQ(F::przelicz(2026, 4, false, L("2400")).odpis, L("0"));
  RECUNLOCK();
  ZamknijZbior();
}

TEST_P(Amortyzacja, KoniecAmortyzacjiZKopiiKarty) {
  // The window's values in the one-card copy: 10 000 zł at 14 % from April 2024.
  struct {
    Pola pola;
    // The first row takes 10000 * 14 % / 12 = 116.67 a month, so it needs 86 months and ends in
    // May 2031. Yearly write-offs of 1400 reach only 9800 in seven years, so the eighth December
    // closes the second row. A zero rate, a negative value or no method has no end, and the text
    // is empty.
    const char* koniec;
  } przypadki[] = {
      {{{"WART_POCZ", L("10000")}, {"AMORTYZ", 1}, {"QX_AMORT", L("14")}, {"MIES_NAMOR", "202404"}}, "Maj 2031"},
      {{{"WART_POCZ", L("10000")}, {"AMORTYZ", 1}, {"QX_AMORT", L("14")}, {"MIES_NAMOR", "202404"}, {"CZEST_O", "R"}}, "Grudzień 2031"},
      {{{"WART_POCZ", L("5000")}, {"AMORTYZ", 3}, {"QX_AMORT", L("100")}, {"MIES_NAMOR", "202403"}}, "Marzec 2024"},
      {{{"WART_POCZ", L("10000")}, {"AMORTYZ", 1}, {"QX_AMORT", L("0")}, {"MIES_NAMOR", "202404"}}, ""},
      {{{"WART_POCZ", L("-10000")}, {"AMORTYZ", 1}, {"QX_AMORT", L("14")}, {"MIES_NAMOR", "202404"}}, ""},
      {{{"WART_POCZ", L("10000")}, {"AMORTYZ", 0}, {"MIES_NAMOR", "202404"}}, ""},
  };
  for (const auto& c : przypadki) {
    KontekstZbioru k;
    OTWORZZBIOR("SRODKIT");
    // The values go into a new record of the open area, because the method called below takes no
    // arguments and reads the record it stands on.
    ASSERT_TRUE(RECAPPEND());
    for (auto& [n, w] : c.pola) FieldPut(n, w);
    EXPECT_EQ(wyslij("FunkcjeAmortyzacji", "dataZakonczeniaAmortyzacji").tekst(), c.koniec);
    ZamknijZbior();
  }
  KontekstZbioru k;
  OTWORZZBIOR("SRODKIT");
  ASSERT_TRUE(RECAPPEND());
  // Three of the twelve letters are T, one for each month in season. The SEZONR flag set below
  // makes all 12 months count in spite of this pattern.
  FieldPut("SEZON", "NNNNNTTTNNNN");
  EXPECT_EQ(F::liczbaMiesiecy(), 3);
  FieldPut("SEZONR", true);
  EXPECT_EQ(F::liczbaMiesiecy(), 12);
  ZamknijZbior();
}

TEST_P(Amortyzacja, MiesiaceNaliczoneIWartoscWMiesiacu) {
  // With no computed months the last one is 0, and no month has a known value.
  EXPECT_EQ(F::OstatniMiesiacAmortyzacji(), 0);
  EXPECT_FALSE(F::WartoscInwentarzowaSrodkaTrwalego("ST-1", "202401").has_value());
  // A fully written-off asset, January and February computed.
  karta({{"WART_POCZ", L("1200")}, {"UMORZENIE", L("1200")}});
  odpis("ST-1", 1, "100.00");
  odpis("ST-1", 2, "100.00");
  wiersz("AMORTYZ", {{"MSC_AMO", 3}});  // March computed, no asset got a row
  EXPECT_EQ(F::OstatniMiesiacAmortyzacji(), 3);
  // The value is worked back from the card. It stands at 1200 - 1200 = 0 now, and February's 100
  // came after January, so January ended at 100.
  EXPECT_EQ(F::WartoscInwentarzowaSrodkaTrwalego("ST-1", "202401"), L("100"));
  EXPECT_EQ(F::WartoscInwentarzowaSrodkaTrwalego("ST-1", "202402"), L("0"));
  EXPECT_EQ(F::WartoscInwentarzowaSrodkaTrwalego("ST-1", "202403"), L("0"));
  // April has not been computed, so there is no value at all, which is different from a value of
  // 0. The same goes for an unknown asset and an empty key.
  EXPECT_FALSE(F::WartoscInwentarzowaSrodkaTrwalego("ST-1", "202404").has_value());
  EXPECT_FALSE(F::WartoscInwentarzowaSrodkaTrwalego("ST-9", "202401").has_value());
  EXPECT_FALSE(F::WartoscInwentarzowaSrodkaTrwalego("ST-1", "").has_value());
  // A missing result reaches callers of the registered method as NIL.
  EXPECT_TRUE(wyslij("FunkcjeAmortyzacji", "WartoscInwentarzowaSrodkaTrwalego", {"ST-1", "202404"}).nil());
}

TEST_P(Amortyzacja, LimitJednorazowegoOdpisuWKolejnychLatach) {
  // 2024: the statutory 230 000 zł less the one-off made that year; 2025 starts afresh.
  wiersz("WSQX", {{"ROK", 2024}, {"LIMITDM", L("0")}});
  karta({{"PIECDZIES", true}, {"WART_50", L("200000")}, {"DATA_PRZ", Data(2024, 3, 5)}});
  wiersz("SRODKI", {{"NR_INWEN", "ST-1"}, {"PIECDZIES", true}, {"WART_50", L("200000")}, {"DATA_PRZ", Data(2024, 3, 5)}}, 2025);
  // A limit of 0 in the year's settings means that none was entered, so the statutory amount is
  // used.
  EXPECT_EQ(F::limitJednorazowy(2024), L("230000"));
  // The card took 200000 of the 230000 in March 2024.
  EXPECT_EQ(F::pozostalyLimitJednorazowy(2024), L("30000"));
  // The 2025 card is the same asset carried over. It was taken into use in 2024, so its one-off
  // does not reduce the limit of 2025.
  EXPECT_EQ(F::pozostalyLimitJednorazowy(2025), L("214000"));
  wiersz("WSQX", {{"ROK", 2025}, {"LIMITDM", L("250000")}});
  // An amount entered for the year replaces the statutory one.
  EXPECT_EQ(F::limitJednorazowy(2025), L("250000"));
  EXPECT_FALSE(F::limitJednorazowy(2021).has_value());
  EXPECT_TRUE(wyslij("FunkcjeAmortyzacji", "pozostalyLimitJednorazowy", {2021}).nil());
}

TEST_P(Amortyzacja, JednorazowyOdpisWMiesiacuPrzyjecia) {
  // 8 000 of 10 000 zł at once in March 2024; the rest straight-line from January 2025.
  int64_t id = karta({{"WART_POCZ", L("10000")}, {"QX_AMORT", L("20")}, {"PIECDZIES", true}, {"WART_50", L("8000")},
                      {"DATA_PRZ", Data(2024, 3, 5)}, {"MIES_NAMOR", "202501"}});
  stanNaKarcie(id);
  // The whole one-off amount falls in the month of acceptance, even though regular depreciation
  // starts only in January 2025.
  EXPECT_EQ(F::przelicz(2024, 3, true).odpis, L("8000.00"));
  RECUNLOCK();
  ZamknijZbior();
  odpis("ST-1", 3, "8000.00");
  stanNaKarcie(id);
  EXPECT_EQ(F::przelicz(2024, 4, false, L("2000")).odpis, L("0"));
  // The rate applies to the full opening value and not to the 2000 that remain: 10000 * 20 % / 12
  // = 166.67.
  EXPECT_EQ(F::przelicz(2025, 1, false, L("2000")).odpis, L("166.67"));
  RECUNLOCK();
  ZamknijZbior();
}

TEST_P(Amortyzacja, OdpisSamochoduPonadLimitICzescWKosztach) {
  struct {
    const char* nazwa;
    Pola pola;
    // Each result is the share of 5000 that may count as a cost. For a car it is the limit over
    // the value of 300000, so one half means 150000, and 80 % business use then turns 2500 into
    // 2000. All rows ask about February 2026, so it is the date of taking into use that picks the
    // limit.
    const char* wKosztach;
  } przypadki[] = {
      {"not a car", {}, "5000.00"},
      {"a car of 300 000 zł put into use in 2025: half", {{"SAMOCHOD", true}, {"DATA_PRZ", Data(2025, 3, 1)}}, "2500.00"},
      {"the same, 80 % used for the business", {{"SAMOCHOD", true}, {"DATA_PRZ", Data(2025, 3, 1)}, {"KUP", true}, {"KUP_PROC", L("80")}}, "2000.00"},
      {"entered in 2026, 50 g CO2/km or more: a third", {{"SAMOCHOD", true}, {"DATA_PRZ", Data(2026, 1, 5)}}, "1666.67"},
      {"entered in 2026, electric: three quarters", {{"SAMOCHOD", true}, {"DATA_PRZ", Data(2026, 1, 5)}, {"SAM_RODZ", "E"}}, "3750.00"},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.nazwa);
    int64_t id = karta({{"WART_POCZ", L("300000")}, {"GR_RODZ", "741"}});
    stanNaKarcie(id);
    // Written to the open, locked card just before the call, since odpisWKoszty reads the car's
    // details from the current record.
    for (auto& [n, w] : c.pola) FieldPut(n, w);
    EXPECT_EQ(wyslij("FunkcjeAmortyzacji", "odpisWKoszty", {2026, 2, L("5000.00")}).liczba(), L(c.wKosztach));
    RECUNLOCK();
    ZamknijZbior();
    XQLDELETE("FROM SRODKI WHERE ROK={1}", {Wartosc(2024)});
  }
}

TEST_P(Amortyzacja, SciezkiTabelIPunktowPrzywracania) {
  auto k = Host().KatalogKorzenia();
  // Without a month the path leads to the year's own table, and the table name is put into
  // capitals. A month leads to that month's restore point, numbered with two digits.
  EXPECT_EQ(F::tabela(2024, std::nullopt, "srodki"), k / "2024" / "SRODKI");
  EXPECT_EQ(F::tabela(2024, 3, "AMORTYZ"), k / "2024" / "QX-03" / "AMORTYZ");
  EXPECT_EQ(wyslij("FunkcjeAmortyzacji", "tabela", {2023, Wartosc(), "DOKUMENT"}).tekst(), (k / "2023" / "DOKUMENT").string());
  struct {
    int rok;
    std::optional<int> miesiac;
    const char* nazwa;
    // Each row has one bad argument: a name that is not a fixed-asset table, a month above 12, or
    // year 0. The message has to repeat the rejected value.
    const char* komunikat;
  } bledy[] = {
      {2024, std::nullopt, "../FIRMA", "Tabela „../FIRMA” nie jest tabelą środków trwałych."},
      {2024, 13, "SRODKI", "Nieprawidłowy miesiąc punktu przywracania: 13."},
      {0, std::nullopt, "SRODKI", "Nieprawidłowy rok tabeli środków trwałych: 0."},
  };
  for (const auto& b : bledy) {
    try {
      F::tabela(b.rok, b.miesiac, b.nazwa);
      ADD_FAILURE() << b.komunikat;
    } catch (const BladWykonania& e) {
      EXPECT_EQ(std::string(e.what()), b.komunikat);
    }
  }
}

TEST_P(Amortyzacja, SrodkiWInnychLatach) {
  using S = FunkcjeSrodkowTrwalych;
  EXPECT_FALSE(S::istniejaSrodkiTrwaleWNastepnychLatach());
  EXPECT_FALSE(S::istniejaSrodkiTrwaleWPoprzednichLatach(false));
  wiersz("SRODKI", {{"NR_INWEN", "ST-5"}, {"DATA_LIK", Data(2023, 6, 1)}}, 2023);
  EXPECT_TRUE(S::istniejaSrodkiTrwaleWPoprzednichLatach(false));
  // With true, an asset already disposed of in the earlier year is not counted. The next check
  // shows that leaving the argument out does the same.
  EXPECT_FALSE(S::istniejaSrodkiTrwaleWPoprzednichLatach(true));
  EXPECT_FALSE(wyslij("FunkcjeSrodkowTrwalych", "istniejaSrodkiTrwaleWPoprzednichLatach").logiczna());
  wiersz("SRODKI", {{"NR_INWEN", "ST-6"}}, 2025);
  EXPECT_TRUE(S::istniejaSrodkiTrwaleWNastepnychLatach());
  // An asset computed only in an earlier year counts as computed.
  odpis("ST-5", 12, "10.00", 2023);
  // The accounting year has no row for ST-5, so the answer has to come from the 2023 table.
  EXPECT_TRUE(F::BylaAmortyzacjaDlaSrodka("ST-5"));
}

TEST_P(Amortyzacja, NumerDokumentuWedlugFormatuRoku) {
  using N = NumerDokumentuSrodkaTrwalego;
  EXPECT_EQ(N::format(2024), "NNNN/RRRR");
  EXPECT_EQ(N::preferowanaNumeracja(2024), 0);
  // Only 2023 has a format set. The checks below show that 2024 takes it over, and that the
  // preferred numbering changes from 0 to 1 with it.
  wiersz("WSQX", {{"ROK", 2023}, {"NR_FORMAT", "NNNN/MM/RRRR"}});
  EXPECT_EQ(N::format(2024), "NNNN/MM/RRRR");
  EXPECT_EQ(N::preferowanaNumeracja(2024), 1);
  EXPECT_EQ(wyslij("NumerDokumentuSrodkaTrwalego", "zrob", {2024, 3, 17, ""}).tekst(), "17/03/2024");
  EXPECT_EQ(wyslij("NumerDokumentuSrodkaTrwalego", "numer", {"17/03/2024"}).calkowitaLub(0), 17);
  // The year end's opening balances are numbered "1/" and the year whatever the format.
  auto c = N::czytaj("NNNN/MM/RRRR", "1/2025");
  EXPECT_EQ(c.numer, 1);
  EXPECT_EQ(c.rok, 2025);
  // The opening balance number has no month part, so the month reads as 0 even though the format
  // asks for one.
  EXPECT_EQ(c.miesiac, 0);

  Wartosc klucz = wyslij("FunkcjeSrodkowTrwalych", "kluczDokumentu", {2024, "ot", 3, 7});
  ASSERT_TRUE(klucz.jestTablica());
  EXPECT_EQ(klucz.tablica().size(), 4u);
  // The document type is put into capitals, so "ot" and "OT" make the same key.
  EXPECT_EQ(klucz[2].tekst(), "OT");
  // Without the last argument the key has three parts instead of four.
  EXPECT_EQ(wyslij("FunkcjeSrodkowTrwalych", "kluczDokumentu", {2024, "OT", 3}).tablica().size(), 3u);
}

// Tests written with TEST_P run only for a fixture that has been instantiated, so without this
// line none of the cases above would run.
NA_TRZECH_MAGAZYNACH(Amortyzacja);

TEST(NumerDokumentuSrodkaTrwalego, ZrobICzytajSaOdwrotne) {
  using N = NumerDokumentuSrodkaTrwalego;
  struct {
    const char* format;
    const char* numer;
    int rok, miesiac;
    // Parts that the format leaves out come back as 0 or an empty text, though zrob() was given
    // all of them. A doubled separator is written once, and a third part named twice is filled in
    // only the first time, giving MAG-17-.
    const char* trzeci;
  } przypadki[] = {
      {"NNNN/RRRR", "17/2025", 2025, 0, ""},
      {"NNNN/MM/RRRR", "17/03/2025", 2025, 3, ""},
      {"nnn-rr", "17-25", 2025, 0, ""},
      {"MM/YY/NNNN", "03/25/17", 2025, 3, ""},
      {"RR/NNNN", "25/17", 2025, 0, ""},
      {"NNNN//MM/RRRR", "17/03/2025", 2025, 3, ""},
      {"NNNN/RRRR/", "17/2025", 2025, 0, ""},
      {"NNNNNN", "17N", 0, 0, ""},
      {"NNNN/MM/RRRR/CCCCCCCCC", "17/03/2025/MAG", 2025, 3, "MAG"},
      {"CCCCCCCCC-NNNN-CCCCCCCCC", "MAG-17-", 0, 0, "MAG"},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.format);
    // All rows get the same year, month, number and third part, so the differences between results
    // come from the format alone.
    std::string n = N::zrob(c.format, 2025, 3, 17, "MAG");
    EXPECT_EQ(n, c.numer);
    auto r = N::czytaj(c.format, n);
    EXPECT_EQ(r.numer, 17);
    EXPECT_EQ(r.miesiac, c.miesiac);
    EXPECT_EQ(r.trzeci, c.trzeci);
    // A format without a year reads as the accounting year.
    EXPECT_EQ(r.rok, c.rok ? c.rok : RokKsiegowy());
  }
}
}  // namespace

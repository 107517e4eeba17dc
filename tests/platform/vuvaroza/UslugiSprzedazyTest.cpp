// Countries, the partner of a document, addresses, the e-invoice switches and
// payments in the document's currency.
#include <gtest/gtest.h>

#include "platform/Vuvaroza.h"
#include "platform/kartoteki/Kartoteki.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/FunkcjeRozliczenia.h"
#include "platform/vuvaroza/KodKraju.h"
#include "platform/kartoteki/UslugiSprzedazy.h"
#include "support/FirmaTestowa.h"
#include "support/PoNazwie.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;
}  // namespace

// Both EL and GR lead to Greece, and XI counts as part of the Union while GB does not. A Polish
// name works in place of a code, and an unknown code such as QQ comes back unchanged as its own
// name.
TEST(KodKraju, UniaNazwyIKrajWTekscie) {
  struct {
    const char* kod;
    bool ue;
    const char* nazwa;
  } kraje[] = {{"DE", true, "Niemcy"},  {"de", true, "Niemcy"},    {"EL", true, "Grecja"},       {"GR", true, "Grecja"},
               {"XI", true, "Irlandia Północna"}, {"PL", true, "Polska"}, {"GB", false, "Wielka Brytania"},
               {"CH", false, "Szwajcaria"}, {"Niemcy", true, "Niemcy"}, {"QQ", false, "QQ"}, {"", false, ""}};
  for (auto& k : kraje) {
    EXPECT_EQ(KodKraju::uniaEuropejska(k.kod), k.ue) << k.kod;
    EXPECT_EQ(KodKraju::kraj(k.kod), k.nazwa) << k.kod;
  }
  struct {
    const char* tekst;
    const char* reszta;
    const char* kraj;
  } teksty[] = {{"Berlin, Niemcy", "Berlin", "Niemcy"},
                {"Berlin NIEMCY", "Berlin", "Niemcy"},
                {"10115 Berlin DE", "10115 Berlin", "Niemcy"},
                {"Belfast, Irlandia Północna", "Belfast", "Irlandia Północna"},
                {"Warszawa", "Warszawa", ""},
                {"Ulica Made", "Ulica Made", ""},  // "de" at the end is a word, not a code
                {"Polska", "", "Polska"}};
  for (auto& t : teksty) {
    // The first element is the text without its country and the second is the country's full
    // Polish name, even when the text ended in a code. When none is found the text stays whole,
    // and a text that is only a country leaves an empty rest.
    auto w = KodKraju::parsujKraj(t.tekst);
    EXPECT_EQ(w[0], t.reszta) << t.tekst;
    EXPECT_EQ(w[1], t.kraj) << t.tekst;
  }
  EXPECT_EQ(Wyslij(KlasaONazwie("KodKraju"), "uniaEuropejska", {Wartosc("FR")}), Wartosc(true));
}

TEST(Kontrahent, AdresSkladanyIRozkladany) {
  // The flat follows the house number after a slash, and the comma appears only when both the
  // street part and the town part are present.
  struct {
    const char* ulica, *dom, *lokal, *kod, *miasto, *wynik;
  } linie[] = {{"ul. Długa", "5", "3", "", "", "ul. Długa 5/3"},
               {"ul. Długa", "5", "", "", "", "ul. Długa 5"},
               {"", "", "", "00-950", "Warszawa", "00-950 Warszawa"},
               {"Długa", "5", "", "00-950", "Warszawa", "Długa 5, 00-950 Warszawa"},
               {"", "", "", "", "", ""}};
  for (auto& l : linie) EXPECT_EQ(KontrahentDokumentu::zbudujAdres(l.ulica, l.dom, l.lokal, l.kod, l.miasto), l.wynik) << l.wynik;
  struct {
    // The house number is taken from the end of the line, so the leading 3 of "3 Maja 10" stays in
    // the street name. A letter stays with its number, as in 123A, and a line with no number is
    // all street.
    const char* linia;
    std::array<std::string, 3> czesci;
  } adresy[] = {{"ul. Długa 5/3", {"ul. Długa", "5", "3"}},     {"Długa 5 m. 3", {"Długa", "5", "3"}},
                {"Aleje Jerozolimskie 123A", {"Aleje Jerozolimskie", "123A", ""}},
                {"Długa 5 lok. 12", {"Długa", "5", "12"}},       {"Rynek", {"Rynek", "", ""}},
                {"  3 Maja 10  ", {"3 Maja", "10", ""}},          {"", {"", "", ""}}};
  for (auto& a : adresy) EXPECT_EQ(KontrahentDokumentu::parsujAdres(a.linia), a.czesci) << a.linia;
}

// The empty subclass gives these tests their own suite name, which TEST_P and the macro at the end
// of the file both need.
class UslugiSprzedazy : public FirmaTestowa {};

TEST_P(UslugiSprzedazy, KontrahentDokumentuAlboKartoteki) {
  KartotekaKlientow::zapisz({.nazwaSkr = "Müller", .nazwaPel = "Müller GmbH", .nip = "DE123456789", .adres = "Hauptstraße 1",
                             .kod = "10115", .miasto = "Berlin", .kraj = "Niemcy"});
  EXPECT_EQ(KontrahentDokumentu::nazwaPelna("Müller"), "Müller GmbH");
  EXPECT_EQ(KontrahentDokumentu::ulica("Müller"), "Hauptstraße 1");
  EXPECT_EQ(KontrahentDokumentu::kraj("Müller"), "Niemcy");
  EXPECT_EQ(KontrahentDokumentu::nazwaPelna("Nikt"), "");
  // The document's own fields first; what it lacks comes from the card of its partner.
  int64_t id = wpis("WPISY", {{"NAZWA_SKR", "Müller"}, {"NAZWA_PEL", "Müller GmbH Zweigniederlassung"}, {"ADRES", ""}});
  KontekstZbioru k;
  OTWORZZBIOR("WPISY");
  UstawFiltrSQL("ID={1}", {Wartosc(static_cast<long long>(id))});
  // The calls without a name read the current record, so the filter is set first and this step
  // then moves onto the entry just added.
  DbGoTop();
  EXPECT_EQ(KontrahentDokumentu::nazwaPelna(), "Müller GmbH Zweigniederlassung");
  // ADRES is present but empty in the entry, and an empty field counts as lacking, so the street
  // comes from the card.
  EXPECT_EQ(KontrahentDokumentu::ulica(), "Hauptstraße 1");
  EXPECT_EQ(Wyslij(KlasaONazwie("Kontrahent"), "miejscowosc"), Wartosc("Berlin"));
  ZamknijZbior();
}

TEST_P(UslugiSprzedazy, WefoWlaczoneIObowiazujeOdDatyPrzystapienia) {
  auto u = BiezaceUstawieniaFirmy();
  EXPECT_FALSE(FunkcjeWefo::wlaczony());
  ASSERT_TRUE(u->zapisz("WEFO", Wartosc(true)));
  EXPECT_TRUE(FunkcjeWefo::wlaczony());
  // Being switched on is not enough: with no date of the company's own, the obligation starts on 1
  // April 2026.
  EXPECT_FALSE(FunkcjeWefo::obowiazuje(Data(2026, 3, 31)));
  EXPECT_TRUE(FunkcjeWefo::obowiazuje(Data(2026, 4, 1)));
  // The company's own date replaces that start and can move it earlier; the day itself is already
  // included.
  ASSERT_TRUE(u->zapisz("WEFO_DATA", Wartosc(Data(2026, 2, 1))));
  EXPECT_TRUE(FunkcjeWefo::obowiazuje(Data(2026, 2, 1)));
  EXPECT_FALSE(FunkcjeWefo::obowiazuje(Data(2026, 1, 31)));
  EXPECT_EQ(Wyslij(KlasaONazwie("FUNKCJEWEFO"), "obowiazuje", {Wartosc(Data(2026, 1, 31))}), Wartosc(false));
  EXPECT_FALSE(FunkcjeKsiegowe::metodaKasowa());
  // This switch is read from the settings of a company year, not from the general ones changed
  // above.
  rokFirmy(2024, {{"KAS_VAT", true}});
  EXPECT_TRUE(FunkcjeKsiegowe::metodaKasowa());
}

// Payments in złoty on a document in euro are converted at its rate, never
// added to euro amounts as they stand.
TEST_P(UslugiSprzedazy, ZaplaconoWWalucieDokumentu) {
  // BRUTTO is in złoty although the document is in euro: 430.00 at 4.3000 is the 100.00 expected
  // at the end.
  int64_t id = wpis("WPISY", {{"UID", "U-EUR"}, {"NAZWA_SKR", "Müller"}, {"NUMER_DOK", "FV 7"}, {"DATA", Data(2024, 3, 1)},
                              {"WALUTA", "EUR"}, {"KURS", L("4.3000")}, {"BRUTTO", L("430.00")}});
  for (auto [kwota, waluta] : {std::pair{"50.00", "EUR"}, std::pair{"86.00", "PLN"}}) {
    KontekstZbioru k;
    OTWORZZBIOR("ZAPLATK");
    ASSERT_TRUE(RECAPPEND());
    FieldPut("ROK", 2024);
    // The payment carries no partner or document number, so the year and this identifier are all
    // that tie it to the entry.
    FieldPut("UID", "U-EUR");
    FieldPut("KWOTA", L(kwota));
    FieldPut("WALUTA", waluta);
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  KontekstZbioru k;
  OTWORZZBIOR("WPISY");
  UstawFiltrSQL("ID={1}", {Wartosc(static_cast<long long>(id))});
  DbGoTop();
  // The euro payment counts as it is and the złoty one is divided by the rate: 50.00 + 86.00 /
  // 4.30 = 70.00.
  EXPECT_EQ(FunkcjeRozliczenia::zaplaconoWWalucie(2024), L("70.00"));
  // This is the whole value of the document, not what is left after the payments.
  EXPECT_EQ(FunkcjeRozliczenia::wartoscRozrachunkuWWalucie(), L("100.00"));
  ZamknijZbior();
}

NA_TRZECH_MAGAZYNACH(UslugiSprzedazy);

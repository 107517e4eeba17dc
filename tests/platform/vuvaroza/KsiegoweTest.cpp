// Accounting functions, payments, the duplicate checker and the years, run
// on both storages.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>

#include "platform/vuvaroza/DaneFirmy.h"
#include "platform/Vuvaroza.h"
#include "platform/funkcje/dane/ZachowaneOdczyty.h"
#include "platform/kartoteki/Kartoteki.h"
#include "platform/kartoteki/MagazynKursowTabela.h"
#include "platform/magazyn/FunkcjeMagazynu.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/FunkcjeRozliczenia.h"
#include "platform/runtime/Bledy.h"
#include "platform/vuvaroza/SprawdzDuplikat.h"
#include "platform/vuvaroza/TypyTransakcji.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"
#include "support/Bledy.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/InneStanowisko.h"
#include "support/PoNazwie.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;

// Runs the accounting functions, settlements, duplicate checks and yearly data of a test company
// against real storage. A test usually stores entries with wpis, which returns the record's ID,
// stands on one with stanNa, calls the function and counts what is left with ile. The functions
// mostly read the current record instead of taking a document as an argument, so the area has to
// stay open until the call is done. The UID generator and the source of company data are shared
// settings, which have to be put back after a test replaces them.
class Ksiegowe : public FirmaTestowa {
 protected:
  void TearDown() override {
    // The generator set by a test is a local object of that test and is gone by now. Clearing the
    // pointer keeps the next test from calling it, also when an ASSERT left the test early.
    FunkcjeKsiegowe::ustawGeneratorUID(nullptr);
    FirmaTestowa::TearDown();
  }
  // Stands on the entry of `tabela` with that ID (the area stays open).
  void stanNa(const char* tabela, int64_t id) {
    OTWORZZBIOR(tabela);
    UstawFiltrSQL("ID={1}", {Wartosc(static_cast<long long>(id))});
    DbGoTop();
    ASSERT_FALSE(Eof());
  }
};

TEST_P(Ksiegowe, NowyIdentyfikatorNiePowtarzaSieWZadnejZTabelWpisow) {
  wpis("WPISY", {{"UID", "A-WPISY"}});
  wpis("DZIENNIK", {{"UID", "B-DZIENNIK"}});
  // Hands out a fixed list in order; i counts how many candidates were asked for.
  struct Kandydaci : GeneratorUID {
    std::vector<std::string> uidy = {"A-WPISY", "B-DZIENNIK", "C-NOWY"};
    size_t i = 0;
    std::string nowy() override { return uidy[i++]; }
  } kandydaci;
  FunkcjeKsiegowe::ustawGeneratorUID(&kandydaci);
  // The first candidate is taken in WPISY and the second in DZIENNIK, so only the third may be
  // returned. A check of just one table would stop too early.
  EXPECT_EQ(FunkcjeKsiegowe::newUID(), "C-NOWY");
  EXPECT_EQ(kandydaci.i, 3u);

  FunkcjeKsiegowe::ustawGeneratorUID(nullptr);
  // With the pointer cleared newUID still has to work. A set drops repeats, so 50 elements mean 50
  // different identifiers.
  std::set<std::string> uidy;
  for (int n = 0; n < 50; ++n) uidy.insert(FunkcjeKsiegowe::newUID());
  EXPECT_EQ(uidy.size(), 50u);
  EXPECT_EQ(uidy.begin()->size(), 36u);
}

TEST_P(Ksiegowe, DokumentJuzWKsiegachPoUIDINumerzeWefo) {
  wpis("WPISY", {{"UID", "A-WPISY"}, {"WEFO_REF", "5260250274-20250305-0123456789AB-CD"}});
  wpis("DZIENNIK", {{"UID", "B-DZIENNIK"}, {"WEFO_REF", "5260250274-20250306-0123456789AB-EF"}});
  wpis("IMPORT", {{"WEFO_REF", "5260250274-20250307-0123456789AB-01"}});
  // Both entry tables are searched, and spaces around the identifier are ignored.
  for (const char* uid : {"A-WPISY", "B-DZIENNIK", " A-WPISY "}) EXPECT_TRUE(FunkcjeKsiegowe::istniejeUID(uid)) << uid;
  // Empty text never counts as found, and the percent sign is no wildcard.
  for (const char* uid : {"C-BRAK", "", "a-wpisy%"}) EXPECT_FALSE(FunkcjeKsiegowe::istniejeUID(uid)) << uid;
  // The reference number is looked up in IMPORT as well, so a document that is imported but not
  // yet entered is also found.
  for (const char* n : {"5260250274-20250305-0123456789AB-CD", "5260250274-20250306-0123456789AB-EF", "5260250274-20250307-0123456789AB-01"})
    EXPECT_TRUE(FunkcjeKsiegowe::istniejeWefo(n)) << n;
  for (const char* n : {"5260250274-20250308-0123456789AB-02", "", "' OR 1=1 --"}) EXPECT_FALSE(FunkcjeKsiegowe::istniejeWefo(n)) << n;
  Klasa& fk = KlasaONazwie("FunkcjeKsiegowe");
  EXPECT_EQ(Wyslij(fk, "istniejeUID", {Wartosc("B-DZIENNIK")}), Wartosc(true));
  EXPECT_EQ(Wyslij(fk, "istniejeWefo", {Wartosc("5260250274-20250305-0123456789AB-CD")}), Wartosc(true));
}

TEST_P(Ksiegowe, StrukturaObszaruIPolaWarstwyDanych) {
  KontekstZbioru k;
  OTWORZZBIOR("IMPORT");
  auto s = DBSTRUCTEX();
  ASSERT_FALSE(s.empty());
  std::vector<std::string> nazwy;
  for (size_t i = 0; i < s.size(); ++i) {
    // Positions count from 1, while the vector's index counts from 0.
    EXPECT_EQ(s[i].pozycja, static_cast<int>(i) + 1);
    nazwy.push_back(s[i].nazwa);
  }
  EXPECT_EQ(nazwy, PolaObszaru());
  Wartosc w = WywolajFunkcje("DBSTRUCTEX");
  ASSERT_TRUE(w.jestTablica());
  EXPECT_EQ(w.tablica().size(), s.size());
  // By name each field is an inner array: its name comes first and its position is the fifth
  // element.
  EXPECT_EQ(w.tablica()[0].tablica()[0], Wartosc(s[0].nazwa));
  EXPECT_EQ(w.tablica()[0].tablica()[4], Wartosc(1));
  ZamknijZbior();
  // Letter case and surrounding spaces do not matter for the fields the data layer keeps itself.
  for (const char* p : {"ROK", "id", " ID "}) EXPECT_TRUE(CZYPOLESPECJALNEBAZYDANYCH(p)) << p;
  for (const char* p : {"UID", "NUMER_DOK", "KOLUMNA", ""}) EXPECT_FALSE(CZYPOLESPECJALNEBAZYDANYCH(p)) << p;
}

TEST_P(Ksiegowe, PrzeniesienieDoDziennikaZachowujeRokIUID) {
  int64_t id = wpis("WPISY", {{"UID", "U-1"}, {"NUMER_DOK", "FV 1"}, {"BRUTTO", L("123.45")}, {"MIES_KS", 3}, {"DZIEN", 5}});
  wpis("WPISY", {{"UID", "U-2"}, {"NUMER_DOK", "FV 2"}});
  // From a query's row, as the editor posts on SQL storage, and from a table's record.
  ASSERT_TRUE(XQL("FROM WPISY WHERE ID={1}", {Wartosc(static_cast<long long>(id))}));
  // Moves the current record, here the row of the open query, so the query must still be open at
  // this call.
  EXPECT_TRUE(FunkcjeKsiegowe::moveRecord("WPISY", "DZIENNIK"));
  XQLCLOSE();
  EXPECT_EQ(ile("FROM WPISY WHERE UID={1}", {Wartosc("U-1")}), 0);
  ASSERT_TRUE(XQL("FROM DZIENNIK WHERE UID={1}", {Wartosc("U-1")}));
  // The entry was stored without naming a year, so 2024 is the test company's year, and it has to
  // survive the move.
  EXPECT_EQ(FieldGet("ROK").calkowitaLub(0), 2024);
  EXPECT_EQ(FieldGet("BRUTTO").liczba(), L("123.45"));
  // Put together from the year 2024, MIES_KS 3 and DZIEN 5 of the moved record.
  EXPECT_EQ(FunkcjeKsiegowe::dataKsiegowania(), Data(2024, 3, 5));
  XQLCLOSE();
  EXPECT_EQ(ile("FROM WPISY"), 1);
}

TEST_P(Ksiegowe, NieudanaKopiaNieUsuwaZrodla) {
  int64_t id = wpis("WPISY", {{"UID", "U-1"}, {"NUMER_DOK", "FV 1"}});
  stanNa("WPISY", id);
  // Takes the place of the message windows, so the text shown to the user can be read back with
  // ostatni.
  DialogiSkryptowe d;
  {
    // The other workstation's lock lasts to the end of this block. The source cannot be deleted
    // meanwhile, so the copy must not stay in DZIENNIK either; otherwise the document would exist
    // twice.
    auto inne = InneStanowisko::blokadaRekordu("WPISY", id);
    EXPECT_FALSE(FunkcjeKsiegowe::moveRecord("WPISY", "DZIENNIK"));
  }
  EXPECT_EQ(d.ostatni(), "Nie można przenieść dokumentu FV 1 – rekord jest używany na innym stanowisku.");
  ZamknijZbior();
  EXPECT_EQ(ile("FROM WPISY WHERE UID={1}", {Wartosc("U-1")}), 1);
  EXPECT_EQ(ile("FROM DZIENNIK"), 0);
  // A table the catalog does not know is refused before anything is written.
  stanNa("WPISY", id);
  // A locked record only gives false, whereas an unknown table name throws.
  EXPECT_THROW(FunkcjeKsiegowe::moveRecord("WPISY", "DZIENNIK; DROP TABLE WPISY"), BladWykonania);
  ZamknijZbior();
  EXPECT_EQ(ile("FROM WPISY"), 1);
}

TEST_P(Ksiegowe, ZaplatyDokumentuUsunieteIWprowadzoneOdNowa) {
  // Stores a document paid on entry: WARTOSC_Z is the amount paid and TERMIN_P the due date, from
  // which the payment takes its date.
  auto dok = [&](const char* uid, const char* numer, const char* zaplacono) {
    return wpis("WPISY", {{"UID", uid}, {"NAZWA_SKR", "ABC"}, {"NUMER_DOK", numer}, {"DATA", Data(2024, 3, 1)},
                          {"TERMIN_P", Data(2024, 3, 15)}, {"ROZL_TYP", 1}, {"WARTOSC_Z", L(zaplacono)}, {"WALUTA", "PLN"}});
  };
  int64_t a = dok("U-A", "FV 1", "100.00");
  int64_t b = dok("U-B", "FV 2", "50.00");
  stanNa("WPISY", b);
  EXPECT_TRUE(FunkcjeRozliczenia::WprowadzZaplateDoDokumentu(2024));
  ZamknijZbior();
  // A payment stored before documents had identifiers belongs to A by its key.
  {
    KontekstZbioru k;
    OTWORZZBIOR("ZAPLATK");
    ASSERT_TRUE(RECAPPEND());
    // This payment has no UID. It can be tied to document A only by the contractor's short name,
    // the document number and the document date together.
    FieldPut("NAZWA_SKR", "ABC");
    FieldPut("NUMER_DOK", "FV 1");
    FieldPut("DATA_DOK", Data(2024, 3, 1));
    FieldPut("KWOTA", L("30.00"));
    RECUNLOCK();
    ZamknijZbior();
  }
  stanNa("WPISY", a);
  EXPECT_TRUE(FunkcjeRozliczenia::WprowadzZaplateDoDokumentu(2024));
  // Taken from the current record, so the area must stand on A here. The result is then used to
  // list A's payments before and after they are entered again.
  auto d = FunkcjeRozliczenia::biezacy();
  // Two payments go: the one of 100.00 found by UID and the older one of 30.00 found by its key.
  EXPECT_EQ(FunkcjeRozliczenia::UsunZaplateDoDokumentu(2024), 2);
  EXPECT_TRUE(FunkcjeRozliczenia::zaplaty(d, 2024).empty());
  EXPECT_TRUE(FunkcjeRozliczenia::WprowadzZaplateDoDokumentu(2024));
  auto z = FunkcjeRozliczenia::zaplaty(d, 2024);
  // Only the payment built from the document returns; the old 30.00 does not come back.
  ASSERT_EQ(z.size(), 1u);
  EXPECT_EQ(z[0].data, Data(2024, 3, 15));
  EXPECT_EQ(z[0].kwota, L("100.00"));
  ZamknijZbior();
  // The other document's payment stays.
  EXPECT_EQ(ile("FROM ZAPLATK WHERE UID={1}", {Wartosc("U-B")}), 1);
}

TEST_P(Ksiegowe, DokumentBezRozrachunkuNieDostajeZaplaty) {
  // ROZL_TYP 0 means no settlement, and that outweighs the paid amount of 10.00 in the record.
  int64_t a = wpis("WPISY", {{"UID", "U-A"}, {"NUMER_DOK", "FV 1"}, {"ROZL_TYP", 0}, {"WARTOSC_Z", L("10.00")}});
  stanNa("WPISY", a);
  EXPECT_FALSE(FunkcjeRozliczenia::WprowadzZaplateDoDokumentu(2024));
  ZamknijZbior();
  EXPECT_EQ(ile("FROM ZAPLATK"), 0);
}

TEST_P(Ksiegowe, WartoscRozrachunku) {
  struct P {
    const char* opis;
    int typ;
    bool vatWRozrachunku;
    const char* waluta;
    bool wWalucie;
    const char* wynik;
  } przypadki[] = {
      {"zakup krajowy", TTKrajowa, false, "PLN", false, "123.00"},
      {"nabycie wewnątrzwspólnotowe: tylko netto", TTWnt, false, "PLN", false, "100.00"},
      {"import usług: tylko netto", TTImportUslug, false, "PLN", false, "100.00"},
      {"VAT w rozrachunku: brutto", TTWnt, true, "PLN", false, "123.00"},
      {"w walucie dokumentu", TTKrajowa, false, "EUR", true, "30.00"},
      {"waluta, ale w złotych", TTKrajowa, false, "EUR", false, "123.00"},
  };
  // Whether a settlement holds the VAT, as the accounting library gives it to the platform.
  struct Rozrachunek : ZrodloDanychFirmy {
    // Changed by the loop before each case. It takes effect because dane() builds its answer from
    // it on each call.
    bool vat = false;
    std::optional<DaneFirmyPlatformy> dane() override {
      DaneFirmyPlatformy d;
      d.vatPodlegaRozrachunkowi = vat;
      return d;
    }
  };
  // The test keeps its own shared pointer, so it can still change vat after handing the object
  // over.
  auto rozrachunek = std::make_shared<Rozrachunek>();
  UstawZrodloDanychFirmy(rozrachunek);
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    rozrachunek->vat = p.vatWRozrachunku;
    // The amounts fit together: 100.00 net and 23.00 VAT make 123.00 gross. In the document's
    // currency that is 123.00 / 4.1000 = 30.00, and where VAT stays outside the settlement only
    // 100.00 remains.
    int64_t id = wpis("WPISY", {{"REJESTR", 2}, {"TYP_FAKT", p.typ}, {"DATA", Data(2024, 3, 1)}, {"BRUTTO", L("123.00")},
                                {"NETTO22", L("100.00")}, {"VAT22", L("23.00")}, {"WALUTA", p.waluta}, {"KURS", L("4.1000")}});
    stanNa("WPISY", id);
    EXPECT_EQ(FunkcjeRozliczenia::wartoscRozrachunku(p.wWalucie), L(p.wynik));
    ZamknijZbior();
  }
  // The source is shared by the whole program. Left in place, it would go on answering for later
  // tests.
  UstawZrodloDanychFirmy(nullptr);
}

// One document to be checked against a posted one, with its contractor, tax number and own number;
// duplikat tells whether the two should count as the same.
struct PrzypadekDuplikatu {
  const char* opis;
  const char* kontrahent;
  const char* nip;
  const char* numer;
  bool duplikat;
};

TEST_P(Ksiegowe, SprawdzanieDuplikatow) {
  // The posted document has the name ABC and a tax number. When both documents carry a tax number,
  // it decides: the same number under another name is a duplicate, a different one under the same
  // name is not. Without it the name decides, ignoring case.
  const PrzypadekDuplikatu przypadki[] = {
      {"ten sam numer i kontrahent", "ABC", "", "FV 1/03/2024", true},
      {"numer zapisany inaczej", "abc", "", "fv-01/03/2024", true},
      {"inny kontrahent", "XYZ", "", "FV 1/03/2024", false},
      {"inny numer", "ABC", "", "FV 11/03/2024", false},
      {"ten sam NIP pod inną nazwą", "ABC Sp. z o.o.", "PL 526-025-09-95", "FV 1/03/2024", true},
      {"inny NIP pod tą samą nazwą", "ABC", "7740001454", "FV 1/03/2024", false},
  };
  // Alike outside a run and within one, where the year's numbers are kept.
  for (bool wPrzebiegu : {false, true})
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.opis) + (wPrzebiegu ? " (w przebiegu)" : ""));
    // Holding the object in an optional opens a run only in the second pass and closes it at the
    // end of each case.
    std::optional<ZachowaneOdczyty> przebieg;
    if (wPrzebiegu) przebieg.emplace();
    // The cases reuse the same identifiers and numbers, so both tables are emptied first.
    // Otherwise documents of the previous case would show up as duplicates.
    XQLDELETE("FROM WPISY WHERE ROK={1}", {Wartosc(2024)});
    XQLDELETE("FROM DZIENNIK WHERE ROK={1}", {Wartosc(2024)});
    int64_t jest = wpis("DZIENNIK", {{"UID", "U-1"}, {"NAZWA_SKR", "ABC"}, {"NIP", "5260250995"}, {"NUMER_DOK", "FV 1/03/2024"}});
    wpis("WPISY", {{"UID", "U-INNY"}, {"NAZWA_SKR", "QWE"}, {"NUMER_DOK", "FV 7"}});
    int64_t nowy = wpis("WPISY", {{"UID", "U-2"}, {"NAZWA_SKR", p.kontrahent}, {"NIP", p.nip}, {"NUMER_DOK", p.numer}});
    SprawdzDuplikat s;
    // Loads the document from its record by year, table and ID. This must come before sprawdz,
    // which compares what has been loaded.
    s.uzpelnijZDB(2024, "WPISY", static_cast<long>(nowy));
    s.sprawdz();
    // A document without a match gives an empty list, not a list holding only itself.
    if (!p.duplikat) {
      EXPECT_TRUE(s.aDuplikaty.empty());
      continue;
    }
    // The checked document comes first and its match second. The unrelated U-INNY must not appear.
    ASSERT_EQ(s.aDuplikaty.size(), 2u);
    EXPECT_EQ(s.aDuplikaty[0].tabela, "WPISY");
    EXPECT_EQ(s.aDuplikaty[0].uid, "U-2");
    EXPECT_EQ(s.aDuplikaty[1].tabela, "DZIENNIK");
    EXPECT_EQ(s.aDuplikaty[1].rekord, jest);
    EXPECT_EQ(s.aDuplikaty[1].uid, "U-1");
  }
}

// Within a run the checker keeps the year's numbers: a document appended,
// renumbered, deleted or rolled back since is seen at the next check, as
// outside a run; another year's document is not one of the year's.
TEST_P(Ksiegowe, DuplikatyWPrzebieguWidzaZapisyIWycofania) {
  // Open for the whole test, so each check below has to notice writes made after the numbers were
  // first read.
  ZachowaneOdczyty przebieg;
  const int64_t nowy = wpis("WPISY", {{"UID", "U-NOWY"}, {"NAZWA_SKR", "ABC"}, {"NIP", "5260250995"}, {"NUMER_DOK", "FV 1/03/2024"}});
  // Makes a new checker each time, so nothing carries over in the object itself, and gives the
  // result as table and UID.
  auto duplikaty = [&] {
    SprawdzDuplikat s;
    s.uzpelnijZDB(2024, "WPISY", static_cast<long>(nowy));
    s.sprawdz();
    std::vector<std::string> w;
    for (const auto& p : s.aDuplikaty) w.push_back(p.tabela + " " + p.uid);
    return w;
  };
  using V = std::vector<std::string>;
  // Renumbers a stored document the way a program edits it: lock, write, unlock, commit.
  auto zmienNumer = [&](const char* tabela, int64_t id, const char* numer) {
    KontekstZbioru k;
    stanNa(tabela, id);
    ASSERT_TRUE(RECLOCK());
    FieldPut("NUMER_DOK", Wartosc(numer));
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  };
  EXPECT_EQ(duplikaty(), V{});
  // Has no tax number, so it matches by name; "FV/01/03/2024" equals "FV 1/03/2024" once
  // separators and leading zeros are ignored.
  const int64_t a = wpis("DZIENNIK", {{"UID", "U-A"}, {"NAZWA_SKR", "abc"}, {"NUMER_DOK", "FV/01/03/2024"}, {"DATA", Data(2024, 3, 2)},
                                      {"BRUTTO", L("12.30")}});
  wpis("DZIENNIK", {{"UID", "U-2023"}, {"NAZWA_SKR", "ABC"}, {"NUMER_DOK", "FV 1/03/2024"}}, 2023);
  EXPECT_EQ(duplikaty(), (V{"WPISY U-NOWY", "DZIENNIK U-A"}));
  // Shares the tax number under another name, but its number is 7, so it is no duplicate until it
  // is renumbered below.
  const int64_t b = wpis("WPISY", {{"UID", "U-B"}, {"NAZWA_SKR", "XYZ"}, {"NIP", "PL 526-025-09-95"}, {"NUMER_DOK", "FV 7/03/2024"}});
  EXPECT_EQ(duplikaty(), (V{"WPISY U-NOWY", "DZIENNIK U-A"}));
  zmienNumer("WPISY", b, "fv 1-3-2024");
  // After the checked document come the posted entries of DZIENNIK, then those of WPISY.
  EXPECT_EQ(duplikaty(), (V{"WPISY U-NOWY", "DZIENNIK U-A", "WPISY U-B"}));
  zmienNumer("DZIENNIK", a, "FV 2/03/2024");
  EXPECT_EQ(duplikaty(), (V{"WPISY U-NOWY", "WPISY U-B"}));
  XQLDELETE("FROM WPISY WHERE UID={1}", {Wartosc("U-B")});
  // U-A now has number 2 and U-B is deleted, so nothing matches any more.
  EXPECT_EQ(duplikaty(), V{});
  {
    // Not committed, so leaving the block rolls the new document back. The check inside must see
    // it and the check after the block must not.
    TransakcjaDanych t;
    wpis("DZIENNIK", {{"UID", "U-C"}, {"NAZWA_SKR", "ABC"}, {"NUMER_DOK", "FV 1/03/2024"}});
    EXPECT_EQ(duplikaty(), (V{"WPISY U-NOWY", "DZIENNIK U-C"}));
  }
  EXPECT_EQ(duplikaty(), V{});
  wpis("DZIENNIK", {{"UID", "U-D"}, {"NAZWA_SKR", "ABC"}, {"NUMER_DOK", "FV 0001/03/2024"}});
  EXPECT_EQ(duplikaty(), (V{"WPISY U-NOWY", "DZIENNIK U-D"}));
  zmienNumer("DZIENNIK", a, "FV 1/3/2024");
  // U-A is listed before U-D although it became a duplicate again later, so the order does not
  // follow the time of the change.
  EXPECT_EQ(duplikaty(), (V{"WPISY U-NOWY", "DZIENNIK U-A", "DZIENNIK U-D"}));

  // A document being entered, given by its data, lists what it repeats.
  SprawdzDuplikat s;
  // Here no record is loaded: the fields are filled by hand, as for a document not yet saved. With
  // no record of its own to leave out, U-NOWY is listed as a repeat too.
  s.nRok = 2024;
  s.cTabela = "WPISY";
  s.cNumerDokumentu = "FV 1/03/2024";
  s.cKontrahent = "Abc";
  s.sprawdz();
  // Posted documents come before the one only entered. The date is left out when the record has
  // none, and a missing amount is shown as 0,00.
  EXPECT_EQ(s.aPowtorzony, (V{"FV 1/3/2024 z dnia 02.03.2024, abc, 12,30 zł (zaksięgowany)", "FV 0001/03/2024, ABC, 0,00 zł (zaksięgowany)",
                              "FV 1/03/2024, ABC, 0,00 zł (wprowadzony)"}));
}

TEST_P(Ksiegowe, OkresZamknietyPrzezKoniecRoku) {
  auto u = BiezaceUstawieniaFirmy();
  ASSERT_TRUE(u);
  // The closing date, then the booking date, register and VAT months of one entry. The last three
  // numbers default to 0, so rows that do not need them leave them out.
  struct P {
    const char* opis;
    Data zamkniecie;
    int rok, mies, dzien, rejestr, rokVatO, miesVatO;
    bool zamkniety;
    int typ = 0, rokVatD = 0, miesVatD = 0;
  } przypadki[] = {
      {"nic nie zamknięto", Data(), 2023, 12, 31, 0, 0, 0, false},
      {"ostatni dzień zamkniętego roku", Data(2023, 12, 31), 2023, 12, 31, 0, 0, 0, true},
      {"pierwszy dzień nowego roku", Data(2023, 12, 31), 2024, 1, 1, 0, 0, 0, false},
      {"grudzień zamknięty, księgowany w styczniu, VAT za grudzień", Data(2023, 12, 31), 2024, 1, 10, 2, 2023, 12, true},
      {"ten sam VAT bez rejestru nie liczy się", Data(2023, 12, 31), 2024, 1, 10, 0, 2023, 12, false},
      {"zamknięty marzec, dokument z 10 marca", Data(2024, 3, 31), 2024, 3, 10, 0, 0, 0, true},
      {"zamknięty luty, dokument z 10 marca", Data(2024, 2, 29), 2024, 3, 10, 0, 0, 0, false},
      // The output VAT month a purchase keeps on its record counts nowhere
      // unless the buyer owes that VAT (art. 17 ust. 1 pkt 4 ustawy o VAT).
      {"zakup z grudnia odliczany w styczniu", Data(2023, 12, 31), 2024, 1, 10, 5, 2024, 1, false, 0, 2023, 12},
      {"import usług: VAT należny za grudzień", Data(2023, 12, 31), 2024, 1, 10, 5, 2024, 1, true, 5, 2023, 12},
      {"sprzedaż: VAT należny za grudzień", Data(2023, 12, 31), 2024, 1, 10, 1, 0, 0, true, 0, 2023, 12},
      {"sprzedaż nie ma VAT naliczonego", Data(2023, 12, 31), 2024, 1, 10, 1, 2023, 12, false, 0, 2024, 1},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    // Written again before each case, because the closing date is read from the company's settings
    // and not passed to the function.
    ASSERT_TRUE(u->zapisz("ZAMK_DATA", Wartosc(p.zamkniecie)));
    int64_t id = wpis("WPISY", {{"ROK_KS", p.rok}, {"MIES_KS", p.mies}, {"DZIEN", p.dzien}, {"REJESTR", p.rejestr},
                                {"ROK_VAT_O", p.rokVatO}, {"MIES_VAT_O", p.miesVatO}, {"TYP_FAKT", p.typ}, {"ROK_VAT_D", p.rokVatD},
                                {"MIES_VAT_D", p.miesVatD}});
    stanNa("WPISY", id);
    // A document can be closed by its VAT month alone. Booked on 10 January 2024 in register 2
    // with VAT for December 2023, it falls under a closing date of 31 December 2023; with register
    // 0 the same month is ignored.
    EXPECT_EQ(FunkcjeKsiegowe::dotyczyOkresuZamknietego(), p.zamkniety);
    EXPECT_EQ(KlasaONazwie("FunkcjeKsiegowe").wyslij("dotyczyOkresuZamknietego").logiczna(), p.zamkniety);
    ZamknijZbior();
  }
}

// The sides of the VAT return a document of a register is settled on: a
// sale's output VAT, a purchase's input VAT and the output VAT the buyer owes
// (art. 17 ust. 1 pkt 3 to 5, 7 and 8 ustawy o VAT).
TEST(StronyVat, WedlugRejestruITypuTransakcji) {
  struct {
    const char* opis;
    int typ, rejestr;
    bool nalezny, naliczony;
  } const przypadki[] = {
      {"bez rejestru", TTKrajowa, 0, false, false},
      {"sprzedaż krajowa", TTKrajowa, 1, true, false},
      {"eksport", TTEksport, 1, true, false},
      {"odwrotne obciążenie u sprzedawcy", TTOdwrotneObciazenie, 1, true, false},
      {"zakup krajowy", TTKrajowa, 5, false, true},
      {"zakup środka trwałego", TTKrajowa, 2, false, true},
      {"import usług", TTImportUslug, 5, true, true},
      {"nabycie wewnątrzwspólnotowe", TTWnt, 7, true, true},
      {"nabycie paliw", TTWntPaliw, 5, true, true},
      {"odwrotne obciążenie u nabywcy", TTOdwrotneObciazenie, 6, true, true},
      {"import usług w rejestrze sprzedaży", TTImportUslug, 1, true, false},
      {"zestawienie wszystkich zakupów", TTKrajowa, 8, false, false},
  };
  // Input VAT depends on the register alone: 2, 5, 6 and 7 have it, while 0, 1 and 8 do not.
  // Output VAT needs the type as well, since a purchase register gives it only for types where the
  // buyer owes the tax.
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    EXPECT_EQ(TypyTransakcji::dotyczyPodatkuNaleznego(p.typ, p.rejestr), p.nalezny);
    EXPECT_EQ(TypyTransakcji::dotyczyPodatkuNaliczonego(p.rejestr), p.naliczony);
  }
}

// Not given, a purchase's receipt date is its document's, unless it is booked
// in a later month, when it came in then at the earliest (art. 86 ust. 10b
// pkt 1 ustawy o VAT): months compared across the year end.
TEST(DataWplywu, BezPodanejWedlugMiesiacaKsiegowania) {
  struct {
    const char* opis;
    Data dokument, ksiegowanie, wplyw;
  } const przypadki[] = {
      {"ten sam miesiąc", Data(2025, 12, 28), Data(2025, 12, 31), Data(2025, 12, 28)},
      {"grudzień księgowany w styczniu", Data(2025, 12, 28), Data(2026, 1, 5), Data(2026, 1, 5)},
      {"marzec księgowany w kwietniu", Data(2025, 3, 15), Data(2025, 4, 2), Data(2025, 4, 2)},
      {"księgowany w miesiącu wcześniejszym", Data(2025, 4, 5), Data(2025, 3, 31), Data(2025, 4, 5)},
      {"styczeń księgowany w grudniu roku wcześniej", Data(2026, 1, 2), Data(2025, 12, 31), Data(2026, 1, 2)},
      {"bez daty księgowania", Data(2025, 12, 28), Data(), Data(2025, 12, 28)},
      {"bez daty dokumentu", Data(), Data(2026, 1, 5), Data()},
  };
  // Year and month are compared together: January 2026 is later than December 2025, though month 1
  // is less than 12. Within one month the document's date stays, even if booking came days later.
  // Without a document date the result is empty.
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    EXPECT_EQ(FunkcjeKsiegowe::dataWplywuBezPodanej(p.dokument, p.ksiegowanie), p.wplyw);
  }
}

TEST_P(Ksiegowe, OkresZawieszonyTylkoWRokuKsiegowym) {
  // Each character stands for a month, counted from January. Two spaces and two X therefore
  // suspend March and April, and months beyond the end of the text, such as May, are not
  // suspended.
  rokFirmy(2024, {{"ZAWIESZ", "  XX"}});
  struct P {
    int rok, mies;
    bool zawieszony;
  } przypadki[] = {{2024, 3, true}, {2024, 4, true}, {2024, 5, false}, {2023, 3, false}};
  // The last case has the same month in 2023, which the setting of 2024 must not touch.
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::to_string(p.rok) + "-" + std::to_string(p.mies));
    int64_t id = wpis("WPISY", {{"ROK_KS", p.rok}, {"MIES_KS", p.mies}, {"DZIEN", 1}});
    stanNa("WPISY", id);
    EXPECT_EQ(FunkcjeKsiegowe::dotyczyOkresuZawieszonego(), p.zawieszony);
    ZamknijZbior();
  }
}

TEST_P(Ksiegowe, UsuniecieDokumentuZabieraZaplatyAZajetyRekordZostaje) {
  DialogiSkryptowe d;
  int64_t id = wpis("WPISY", {{"UID", "U-1"}, {"NUMER_DOK", "FV 9"}, {"ROZL_TYP", 2}, {"WARTOSC_Z", L("5.00")}});
  stanNa("WPISY", id);
  // Gives the document a payment first, so the count of ZAPLATK at the end shows that deletion
  // took it along.
  ASSERT_TRUE(FunkcjeRozliczenia::WprowadzZaplateDoDokumentu(2024));
  // Remembered to show that a successful deletion changes the modification mark.
  std::string przed = FunkcjeKsiegowe::dataOstatniejModyfikacji();
  {
    auto inne = InneStanowisko::blokadaRekordu("WPISY", id);
    EXPECT_FALSE(FunkcjeKsiegowe::usunDokumentKsiegowy("WPISY"));
  }
  EXPECT_EQ(d.ostatni(), "Nie można usunąć dokumentu FV 9 – rekord jest używany na innym stanowisku.");
  EXPECT_EQ(ile("FROM WPISY"), 1);
  // The lock was released with the block above, so the same call on the same record now succeeds.
  EXPECT_TRUE(FunkcjeKsiegowe::usunDokumentKsiegowy("WPISY"));
  ZamknijZbior();
  EXPECT_EQ(ile("FROM WPISY"), 0);
  EXPECT_EQ(ile("FROM ZAPLATK"), 0);
  EXPECT_NE(FunkcjeKsiegowe::dataOstatniejModyfikacji(), przed);
}

TEST_P(Ksiegowe, KursZTabeliFirmyWWeekendIPoSwiecie) {
  UzyjKursowFirmy();
  // 2 May 2024 (Thursday) has a table; 3 May is a holiday, 4 and 5 May a weekend.
  Kursy::magazyn()->zapisz({{ZrodloNBP, "EUR", Data(2024, 4, 30), "084/A/NBP/2024", L("4.3213")},
                            {ZrodloNBP, "EUR", Data(2024, 5, 2), "085/A/NBP/2024", L("4.3198")},
                            {ZrodloNBP, "EUR", Data(2024, 5, 6), "086/A/NBP/2024", L("4.3094")}});
  struct P {
    Data data;
    const char* numer;
  } przypadki[] = {{Data(2024, 5, 3), "085/A/NBP/2024"},
                   {Data(2024, 5, 4), "085/A/NBP/2024"},
                   {Data(2024, 5, 6), "085/A/NBP/2024"},
                   {Data(2024, 5, 7), "086/A/NBP/2024"},
                   {Data(2024, 5, 2), "084/A/NBP/2024"}};
  // The rate comes from the latest table before the given day, never from that day's own. For 6
  // May it is the table of 2 May, although one of 6 May is stored, and for 2 May it is that of 30
  // April. The currency code may be in small letters.
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.data.iso());
    auto k = Kursy::zDniaPoprzedzajacego("eur", p.data);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->numer, p.numer);
  }
  // A rate imported again replaces the stored one.
  Kursy::magazyn()->zapisz({{ZrodloNBP, "EUR", Data(2024, 5, 2), "085/A/NBP/2024", L("4.3199")}});
  // Still three rates: the same source, currency and day overwrite the stored entry instead of
  // adding a fourth.
  EXPECT_EQ(Kursy::magazyn()->ile(), 3u);
  EXPECT_EQ(Kursy::zDniaPoprzedzajacego("EUR", Data(2024, 5, 6))->kurs, L("4.3199"));
  // A currency without stored rates gives an empty result, not an error.
  EXPECT_FALSE(Kursy::zDniaPoprzedzajacego("USD", Data(2024, 5, 6)));
}

TEST_P(Ksiegowe, NowyRokMaWierszFirmyIPlanKont) {
  rokFirmy(2024, {{"PKPIR", true}});
  {
    // Puts one account into the chart of 2024, to be looked for in the new year at the end.
    KontekstZbioru k;
    OTWORZZBIOR("KONTA");
    ASSERT_TRUE(RECAPPEND());
    FieldPut("KONTO", "401");
    FieldPut("KSIEGA", 13);
    RECUNLOCK();
    ZamknijZbior();
  }
  EXPECT_FALSE(DaneRoczne::istnieje(2025));
  // Another workstation holds the whole chart (on SQL storage one table for
  // every year): the year is refused and nothing of it is left.
  if (GetParam() != RodzajDanych::DBF) {
    // Held to the end of this block, so the creation of 2025 after it finds the table free.
    auto inne = InneStanowisko::blokadaTabeli("KONTA");
    EXPECT_EQ(KomunikatBledu([] { DaneRoczne::utworz(2025); }),
              "Nie można założyć roku 2025 – tabela KONTA jest używana na innym stanowisku.");
    EXPECT_FALSE(DaneRoczne::istnieje(2025));
    EXPECT_EQ(ile("FROM KONTA WHERE ROK={1}", {Wartosc(2025)}), 0);
  }
  DaneRoczne::utworz(2025);
  EXPECT_EQ(DaneRoczne::DostepneLata(), (std::vector<int>{2024, 2025}));
  // A year that exists is refused with an exception and is not created over again.
  EXPECT_THROW(DaneRoczne::utworz(2025), BladWykonania);
  // Moves the program to January 2025; the company's data is then refreshed, so the checks below
  // read the new year's row and not the one loaded for 2024.
  Host().ustawOkres(2025, 1);
  BiezacaFirma()->odswiez();
  EXPECT_TRUE(BiezacaFirma()->pkpir());
  EXPECT_EQ(BiezacaFirma()->pole("NAZWA").tekst().substr(0, 13), "Firma testowa");
  EXPECT_EQ(ile("FROM KONTA WHERE ROK={1} AND KONTO={2}", {Wartosc(2025), Wartosc("401")}), 1);
}

// The book value is the accounting library's rule: the platform alone
// refuses the question rather than answer with a rule of its own.
TEST_P(Ksiegowe, WartoscKsiegowaBezBibliotekiKsiag) {
  const int64_t id = wpis("WPISY", {{"KSIEGA", 13}, {"BRUTTO", L("123.00")}});
  stanNa("WPISY", id);
  const std::string odmowa = "Wartości księgowej wpisu nie można obliczyć: w tym programie nie ma biblioteki ksiąg.";
  // Each question is evaluated while standing on a valid entry, so the refusal cannot come from a
  // missing record.
  for (const char* wyrazenie : {"FunkcjeKsiegowe():WartoscKsiegowa(13)", "FunkcjeKsiegowe():wartoscKsiegowaCalkowita()",
                                "FunkcjeKsiegowe():wartoscZobowiazanIWierzytelnosciZmniejszajacychPrzychod()"}) {
    EXPECT_EQ(KomunikatBledu([&] { ObliczTekst(wyrazenie); }), odmowa) << wyrazenie;
  }
  ZamknijZbior();
}

TEST_P(Ksiegowe, EwidencjeNumerowane) {
  EXPECT_FALSE(Ewidencje::EwidencjeAktywne());
  EXPECT_EQ(Ewidencje::domyslnaEwidencja(), Ewidencje::Brak);
  Ewidencje::zapisz({1, "SKL-A", "Sklep A"});
  // A single register does not switch the feature on; it takes the second one below.
  EXPECT_FALSE(Ewidencje::EwidencjeAktywne());
  Ewidencje::zapisz({2, "", "Sklep B"});
  EXPECT_TRUE(KlasaONazwie("Ewidencje").wyslij("ewidencjeAktywne").logiczna());
  // The full number is the register's symbol, or its plain number as text when the symbol is
  // empty.
  EXPECT_EQ(Ewidencje::pelenNumer(1), "SKL-A");
  EXPECT_EQ(Ewidencje::pelenNumer(2), "2");
  EXPECT_EQ(Ewidencje::domyslnaEwidencja(), 1);
  // The value for all registers agrees with any chosen one, while register 1 does not agree with
  // 2.
  EXPECT_TRUE(Ewidencje::CzyZgadzaSieEwidencja(Ewidencje::Wszystkie, 2));
  EXPECT_FALSE(Ewidencje::CzyZgadzaSieEwidencja(1, 2));
  EXPECT_TRUE(Ewidencje::CzyPowinienPokazacNumer(2));
  EXPECT_FALSE(Ewidencje::CzyPowinienPokazacNumer(3));
  // A chosen register that no longer exists falls back to none.
  Ewidencje::ustawNumerEwidencji(7);
  // Register 7 was never stored, so the choice reads back as none.
  EXPECT_EQ(Ewidencje::NumerEwidencji(), Ewidencje::Brak);
}

// The accounting functions asked by name as text blocks ask them: fixed
// answers, an argument skipped by position, and a wrong type named.
TEST_P(Ksiegowe, FunkcjeKsiegowePoNazwie) {
  KontekstZbioru k;
  OTWORZZBIOR("WPISY");
  const std::pair<const char*, const char*> przypadki[] = {
      {"Ewidencje():BrakEwidencji()", "0"},
      {"Ewidencje():WszystkieEwidencje()", "-1"},
      {"Ewidencje():ustawPokazywana(0)", "0"},
      {"FunkcjeKsiegowe():kolumnaKsiazkiDoBd(10, NIL, 2024)", "10"},
      {"FunkcjeKsiegowe():wyczyscPytaniaUsuwaniaWieluDokumentowKsiegowych()", "NIL"},
      {"FunkcjeKsiegowe():Pole('NIE_MA_TAKIEGO')", "NIL"},
  };
  // Results are compared as printed text. The NIL in the second argument skips it, and an unknown
  // field name gives NIL instead of an error.
  for (const auto& [w, wynik] : przypadki) EXPECT_EQ(ObliczTekst(w).opis(), wynik) << w;
  // One of the expressions above set the shown register to 0; this puts the shared choice back to
  // all.
  Ewidencje::ustawPokazywana(Ewidencje::Wszystkie);
  const std::pair<const char*, const char*> bledy[] = {
      {"FunkcjeKsiegowe():kolumnaKsiazkiDoBd('10')",
       "Metoda FunkcjeKsiegowe:kolumnaKsiazkiDoBd, argument 1: oczekiwano typu liczba całkowita, otrzymano tekst."},
      {"FunkcjeKsiegowe():dataKsiegowania(2024)",
       "Metoda FunkcjeKsiegowe:dataKsiegowania, argument 1: oczekiwano typu obiekt innej klasy, otrzymano liczba."},
  };
  for (const auto& [w, blad] : bledy) {
    try {
      ObliczTekst(w);
      // Reached only when the expression did not throw; without it a missing error would pass
      // unnoticed.
      ADD_FAILURE() << w;
    } catch (const BladProgramu& e) {
      EXPECT_STREQ(e.what(), blad);
    }
  }
  ZamknijZbior();
}

// A company kept before the logical column numbers stored wages as 12 and
// other expenses as 13: its first opening moves them to 13 and 14 in every
// table and year, once; a later opening leaves the new numbers alone.
TEST_P(Ksiegowe, KolumnyKsiazkiStarejFirmyPrzenumerowaneRazPrzyOtwarciu) {
  wpis("DZIENNIK", {{"UID", "P"}, {"KSIEGA", 12}}, 2023);
  wpis("DZIENNIK", {{"UID", "W"}, {"KSIEGA", 13}});
  wpis("WPISY", {{"UID", "S"}, {"KSIEGA", 7}});
  wpis("WPISY", {{"UID", "R"}, {"KSIEGA", 17}});
  wpis("IMPORT", {{"UID", "I"}, {"KSIEGA", 12}});
  // Written as the old program stored it: the card file now refuses column 12.
  wpis("KONTA", {{"ROK", RokKsiegowy()}, {"KONTO", "402"}, {"NAZWA", "Wynagrodzenia"}, {"KSIEGA", 12}});
  // Reads the column of each stored entry in a fixed order, with -1 where the query finds no row.
  // After the data has been closed, its first query opens the company again, and that opening is
  // when the renumbering happens.
  auto stan = [&] {
    std::vector<int> w;
    auto k = [&](const std::string& z) {
      KontekstZbioru kz;
      int v = XQL(z) ? FieldGet("KSIEGA").calkowitaLub(-1) : -1;
      XQLCLOSE();
      return v;
    };
    w.push_back(k("FROM DZIENNIK WHERE ROK=2023 AND UID='P'"));
    for (const char* u : {"W"}) w.push_back(k(std::string("FROM DZIENNIK WHERE ROK=2024 AND UID='") + u + "'"));
    for (const char* u : {"S", "R"}) w.push_back(k(std::string("FROM WPISY WHERE ROK=2024 AND UID='") + u + "'"));
    w.push_back(k("FROM IMPORT WHERE ROK=2024 AND UID='I'"));
    w.push_back(PlanKont::znajdz("402")->ksiega);
    return w;
  };
  // A new company has had the change already: nothing moves.
  ZamknijWszystkieDane();
  OTWORZZBIOR("WPISY");
  ZamknijZbior();
  EXPECT_EQ(stan(), (std::vector<int>{12, 13, 7, 17, 12, 12}));

  // The same data as an old company's, without the mark.
  ZamknijWszystkieDane();
  // The mark that the change was made is a table on SQL storage and a text file otherwise.
  // Removing it makes the company look old.
  if (sql()) {
    bazaFirmy(f_ / "firma")->wykonaj("DROP TABLE AKTUALIZACJE");
  } else {
    std::filesystem::remove(f_ / "firma" / "aktualizacje.txt");
  }
  // Both moves have to be made as one step. Done in sequence, 12 would become 13 and then 14, and
  // wages would be mixed with other expenses. Columns 7 and 17 stay as they are.
  EXPECT_EQ(stan(), (std::vector<int>{13, 14, 7, 17, 13, 13}));
  ZamknijWszystkieDane();
  // A second renumbering would turn the 13 of wages into 14, so equal results show it ran only
  // once.
  EXPECT_EQ(stan(), (std::vector<int>{13, 14, 7, 17, 13, 13}));
}

// Gives the suite its storages as parameters, so the TEST_P cases run once for each; the plain
// TEST cases run once only.
NA_TRZECH_MAGAZYNACH(Ksiegowe);

TEST(UslugiKsiegowe, KwartalyICenaNetto) {
  // Indexed by month. Months 0 and 13 lie outside the year and give quarter 0.
  const int kwartaly[] = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 0};
  for (int m = 0; m <= 13; ++m) EXPECT_EQ(RozliczenieKwartalne::kwartal(m), kwartaly[m]) << m;
  // The rate passed is 22, but the date decides what it means: in 2024 the price is divided by
  // 1.23, on 31 December 2010 still by 1.22. For 1.00 the result 0.813 is rounded to 0.81.
  EXPECT_EQ(FunkcjeMagazynu::cenaNetto(L("123.00"), 22, Data(2024, 1, 1)), L("100.00"));
  EXPECT_EQ(FunkcjeMagazynu::cenaNetto(L("122.00"), 22, Data(2010, 12, 31)), L("100.00"));
  EXPECT_EQ(FunkcjeMagazynu::cenaNetto(L("1.00"), 22, Data(2024, 1, 1)), L("0.81"));
  // The tax-free amount times the rate in percent: 30000 at 12 gives 3600.00, and 3089 at 18 gives
  // 556.02.
  EXPECT_EQ(PodatekDochodowy::obliczKwoteZmniejszajacaPodatek(2022, L("30000"), L("12")), L("3600.00"));
  EXPECT_EQ(PodatekDochodowy::obliczKwoteZmniejszajacaPodatek(2009, L("3089"), L("18")), L("556.02"));
  EXPECT_EQ(SprawdzDuplikat::kluczNumeru("FV/0001/03"), SprawdzDuplikat::kluczNumeru("fv 1-3"));
  // Only leading zeros are dropped from a part of the number, so 10 must not shrink to 1.
  EXPECT_NE(SprawdzDuplikat::kluczNumeru("FV 10/3"), SprawdzDuplikat::kluczNumeru("FV 1/03"));
}
}  // namespace

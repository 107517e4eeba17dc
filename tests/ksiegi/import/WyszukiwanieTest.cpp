// The partner and account finders on both storages, and the completion of a
// staged row's account, column, register, markings, description and
// transaction type that rests on them.
#include <gtest/gtest.h>

#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/import/WyszukiwanieImportu.h"
#include "platform/kartoteki/Kartoteki.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"

namespace {

// Fixture for the finders, called directly with no staged row. GoogleTest builds a new object for
// each test, so what a test changes in opcje_ does not reach the next one.
class Wyszukiwanie : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    rokFirmy(2024, {{"PKPIR", Wartosc(true)}});
  }
  void TearDown() override {
    FirmaTestowa::TearDown();
  }

  // The typ of -1 stands for a card without a transaction type. A full name left out becomes the
  // short one plus a suffix, so "Gamma" is kept as "Gamma sp. z o.o.".
  void kontrahent(const std::string& skr, const std::string& nip, const std::string& pel = "", const std::string& konto = "",
                  int typ = -1, bool blokada = false) {
    Kontrahent k;
    k.nazwaSkr = skr;
    k.nazwaPel = pel.empty() ? skr + " sp. z o.o." : pel;
    k.nip = nip;
    k.konto = konto;
    k.typTransakcji = typ;
    KartotekaKlientow::zapisz(k);
    // The block is set on the saved row itself: KLIENT is filtered to this short name and the row
    // is locked for the one write.
    if (blokada) {
      KontekstZbioru kz;
      OTWORZZBIOR("KLIENT");
      UstawFiltrSQL("NAZWA_SKR={1}", {Wartosc(skr)});
      DbGoTop();
      ASSERT_TRUE(RECLOCK());
      FieldPut("BLOKADA", Wartosc(true));
      RECUNLOCK();
      ZamknijZbior();
    }
  }
  // ksiega is the book column the finders compare with the document's column, and typ is compared
  // with its transaction type. zdarzenie is the text that fills an empty description.
  void konto(const std::string& nr, int ksiega, int rejestr, int typ = 0, std::vector<std::string> oznaczenia = {},
             const std::string& ozn = "", const std::string& zdarzenie = "") {
    KontoKsiegowe k;
    k.konto = nr;
    k.nazwa = "Konto " + nr;
    k.ksiega = ksiega;
    k.rejestr = rejestr;
    k.typFakt = typ;
    k.oznaczeniaSpecjalne = std::move(oznaczenia);
    k.oznVat = ozn;
    k.zdarzenie = zdarzenie;
    PlanKont::zapisz(k);
  }
  void ustawienie(const char* n, const Wartosc& w) { ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz(n, w)); }

  OpcjeWpisu opcje_;
  DialogiSkryptowe dialogi_;
};

TEST_P(Wyszukiwanie, KontrahentPoNIPieNazwieIPelnejNazwie) {
  // The last four cards form two pairs, each sharing one NIP. Gamma has one blocked and one open
  // card, so the open one must win. Both Delta cards are blocked, so the one written later is
  // expected.
  kontrahent("Alfa", "5260250274", "Alfa Handel sp. z o.o.");
  kontrahent("Beta", "7740001454", "Beta Usługi");
  kontrahent("Gamma stara", "1234563218", "Gamma", "", -1, true);
  kontrahent("Gamma", "1234563218");
  kontrahent("Delta A", "9512312345", "", "", -1, true);
  kontrahent("Delta B", "9512312345", "", "", -1, true);
  const std::string brak;
  struct {
    const char* opis;
    std::string nip, skr, pel, oczekiwany;
  } przypadki[] = {
      {"po NIP-ie", "5260250274", "inna", "inna", "Alfa"},
      {"NIP z myślnikami", "526-025-02-74", "inna", "inna", "Alfa"},
      {"NIP ze spacjami i prefiksem PL", "PL 526 025 02 74", "inna", "inna", "Alfa"},
      {"NIP z prefiksem innego kraju to inny numer", "DE5260250274", "inna", "inna", ""},
      {"nazwa skrócona z tym samym NIP-em inaczej zapisanym", "526-02-50-274", "Alfa", "", "Alfa"},
      {"zablokowana karta ustępuje innej z tym NIP-em", "1234563218", "", "", "Gamma"},
      {"wszystkie zablokowane: ostatnia", "9512312345", "", "", "Delta B"},
      {"po nazwie skróconej", "", "Beta", "", "Beta"},
      {"nazwa skrócona z innym NIP-em nie pasuje", "1111111111", "Beta", "", ""},
      {"po pełnej nazwie", "", "", "Beta Usługi", "Beta"},
      {"nikt", "", "Omega", "Omega SA", ""},
  };
  // "inna" matches no card, so those rows can succeed by number alone. Dashes, spaces and a PL
  // prefix do not count: "PL 526 025 02 74" equals 5260250274, while the same digits after DE are
  // another number. In the row with 1111111111 the name Beta fits, but its card holds 7740001454,
  // so the match is refused.
  for (auto& p : przypadki) EXPECT_EQ(PlanImportowania::znajdzKontrahenta(opcje_, p.nip, p.skr, p.pel), p.oczekiwany) << p.opis;

  // The company's switches leave searches out.
  ustawienie("IMNWNIP", Wartosc(true));
  EXPECT_EQ(PlanImportowania::znajdzKontrahenta(opcje_, "5260250274", "", ""), brak);
  // The switch drops the search by number alone; the short name still finds the card, whose number
  // agrees.
  EXPECT_EQ(PlanImportowania::znajdzKontrahenta(opcje_, "5260250274", "Alfa", ""), "Alfa");
  // The settings add up from here on: IMNWNIP stays on while the next two are set.
  ustawienie("IMNWNPEL", Wartosc(true));
  EXPECT_EQ(PlanImportowania::znajdzKontrahenta(opcje_, "", "", "Beta Usługi"), brak);
  ustawienie("IMWNSKRP", Wartosc(true));
  EXPECT_EQ(PlanImportowania::znajdzKontrahenta(opcje_, "", "", "Beta"), "Beta");
  // Without this check a differing number no longer vetoes the short name, so the input refused in
  // the table above now gives Beta.
  opcje_.lSprawdzajZawszeNIPKontrahenta = false;
  EXPECT_EQ(PlanImportowania::znajdzKontrahenta(opcje_, "1111111111", "Beta", ""), "Beta");

  // A document naming no partner at all gets the one kept for that.
  EXPECT_EQ(PlanImportowania::znajdzKontrahenta(opcje_, "", "", ""), brak);
  KartotekaKontrahentowSpecjalnych::ustaw("Brak kontrahenta", "Beta");
  EXPECT_EQ(PlanImportowania::znajdzKontrahenta(opcje_, "", "", ""), "Beta");
  // Texts with unsafe characters are values, never query text.
  EXPECT_EQ(PlanImportowania::znajdzKontrahenta(opcje_, "' OR 1=1 --", "x' OR '1'='1", ""), brak);
}

TEST_P(Wyszukiwanie, KontoZPlanuRokuKsiegowegoWedlugPunktow) {
  // 401 and 330 share register 5, so column or type must tell them apart; 700 is alone in register
  // 1.
  konto("401", 13, 5, 0);
  konto("330", 10, 5, 3);
  konto("700", 7, 1, 0);
  // Another year's chart never counts, though it would fit best.
  wpis("KONTA", {{"KONTO", Wartosc("402")}, {"NAZWA", Wartosc("Konto 402")}, {"KSIEGA", Wartosc(13)}, {"REJESTR", Wartosc(6)}, {"TYP_FAKT", Wartosc(3)}},
       2025);
  struct {
    const char* opis;
    int kolumna, rejestr, typ;
    const char* oczekiwane;
  } przypadki[] = {
      {"kolumna decyduje", 13, 6, 3, "401"},
      {"kolumna i rejestr", 10, 5, 0, "330"},
      {"sam rejestr i typ nie sięgają progu", -1, 9, 3, ""},
      {"bez kolumny próg 25: rejestr", -1, 1, -1, "700"},
      {"nic nie podane", -1, -1, -1, ""},
  };
  // An argument of -1 means not given. In the first row column 13 outweighs the type 3 that 330
  // has. In the third no account has register 9, and the type match with 330 is too little by
  // itself.
  for (auto& p : przypadki)
    EXPECT_EQ(PlanImportowania::znajdzKonto(opcje_, "", Wartosc(), p.kolumna, p.rejestr, p.typ, ""), p.oczekiwane) << p.opis;
  // An existing account given stays, one of another year does not.
  EXPECT_EQ(PlanImportowania::znajdzKonto(opcje_, "", Wartosc("700"), 13, 5, 0, ""), "700");
  EXPECT_EQ(PlanImportowania::kontoJezeliIstnieje(Wartosc("402")), "");
  // An account given as a number is looked up and returned as text.
  EXPECT_EQ(PlanImportowania::kontoJezeliIstnieje(Wartosc(Liczba(401))), "401");

  // A lump-sum company: the column is never scored.
  rokFirmy(2024, {{"RYCZALT", true}});
  // Column 13 points to 401 and register 1 to 700. With the column out of the score, the register
  // decides.
  EXPECT_EQ(PlanImportowania::znajdzKonto(opcje_, "", Wartosc(), 13, 1, -1, ""), "700");
}

// Column 14 is the book's other expenses (13 its wages).
TEST_P(Wyszukiwanie, KontoZKartyKontrahentaOpcjiIOpisu) {
  // 401 and 402 agree in column and register, so only the partner's card or the default account
  // can prefer one of them.
  konto("401", 14, 5);
  konto("402", 14, 5);
  konto("700", 7, 1);
  konto("330", 10, 5);
  kontrahent("Alfa", "5260250274", "", "402");
  // "wg opcji" without a default account: the partner's account first.
  EXPECT_EQ(PlanImportowania::znajdzKonto(opcje_, "Alfa", Wartosc(), 14, 5, -1, ""), "402");
  // With a default account "wg opcji" puts the chart and the default first.
  opcje_.oKoszt->nKontoKsiegowe = Liczba(401);
  // The column is withheld and register 5 is shared by 401, 402 and 330, which leaves the choice
  // to the default account.
  EXPECT_EQ(PlanImportowania::znajdzKonto(opcje_, "Alfa", Wartosc(), -1, 5, -1, ""), "401");
  opcje_.oKoszt->cPreferowaneKonto = "wg ustawień kontrahenta";
  EXPECT_EQ(PlanImportowania::znajdzKonto(opcje_, "Alfa", Wartosc(), 14, 5, -1, ""), "402");
  // Zero takes the default account away again; otherwise it could answer the description cases
  // below.
  opcje_.oKoszt->nKontoKsiegowe = Liczba(0);

  // No column or register: the description tells the kind of document.
  EXPECT_EQ(PlanImportowania::znajdzKonto(opcje_, "", Wartosc(), -1, -1, -1, "Sprzedaż towarów"), "700");
  // Goods lead to the account of column 10, another purchase to column 14, where 401 is taken
  // although 402 fits equally. "Zakup" is recognised in capitals and in small letters.
  EXPECT_EQ(PlanImportowania::znajdzKonto(opcje_, "", Wartosc(), -1, -1, -1, "ZAKUP TOWARÓW"), "330");
  EXPECT_EQ(PlanImportowania::znajdzKonto(opcje_, "", Wartosc(), -1, -1, -1, "zakup paliwa"), "401");
  EXPECT_EQ(PlanImportowania::znajdzKonto(opcje_, "", Wartosc(), -1, -1, -1, "opłata"), "");
}

TEST_P(Wyszukiwanie, KolumnaIRejestrZKonta) {
  konto("401", 13, 6);
  kontrahent("Alfa", "5260250274", "", "401");
  OpcjeWpisuTypu t;
  t.cWprowadzanieKolumny = "wg konta ksiegowego kontrahenta";
  t.cWprowadzanieRejestru = "wg konta ksiegowego kontrahenta";
  int kolumna = 10, rejestr = 5;
  // Beta has no card here, hence no account to follow: the values stay, even though 401 itself
  // exists.
  PlanImportowania::obsluzOpcjeWprowadzaniaKolumnyRejestr(opcje_, t, "401", "Beta", kolumna, rejestr);
  EXPECT_EQ(std::make_pair(kolumna, rejestr), std::make_pair(10, 5));
  PlanImportowania::obsluzOpcjeWprowadzaniaKolumnyRejestr(opcje_, t, "401", "Alfa", kolumna, rejestr);
  EXPECT_EQ(std::make_pair(kolumna, rejestr), std::make_pair(13, 6));
  // "zgodne": a revenue column against a cost account gives way.
  t.cWprowadzanieKolumny = t.cWprowadzanieRejestru = "zgodne z kontem ksiegowym";
  // The call changes both variables in place, so they are set anew before the next case.
  kolumna = 7, rejestr = 1;
  PlanImportowania::obsluzOpcjeWprowadzaniaKolumnyRejestr(opcje_, t, "401", "", kolumna, rejestr);
  EXPECT_EQ(std::make_pair(kolumna, rejestr), std::make_pair(13, 6));
}

// The entry editor's OCR filling asks the same finders.
TEST_P(Wyszukiwanie, EdytorPytaTeSameWyszukiwarki) {
  konto("401", 13, 5);
  konto("402", 13, 6);
  kontrahent("Alfa", "5260250274", "", "402");
  EXPECT_EQ(WyszukiwanieImportu::znajdzKontrahenta(opcje_, "5260250274", "", ""), "Alfa");
  OpcjeWpisuTypu t;
  // With default options the account passed in is kept, although Alfa's card names 402.
  EXPECT_EQ(WyszukiwanieImportu::znajdzKonto(t, "Alfa", "401"), "401");
  t.cPreferowaneKonto = "wg ustawień kontrahenta";
  EXPECT_EQ(WyszukiwanieImportu::znajdzKonto(t, "Alfa", "401"), "402");
  EXPECT_EQ(WyszukiwanieImportu::znajdzKonto(t, "Nikt", ""), "");
  t.cWprowadzanieRejestru = "zgodne z kontem ksiegowym";
  // Only the register's rule is set in t, so only the register is checked afterwards.
  int kolumna = 7, rejestr = 1;
  WyszukiwanieImportu::obsluzOpcjeWprowadzaniaKolumnyRejestr(t, "402", kolumna, rejestr);
  EXPECT_EQ(rejestr, 6);
}

// The completion of a staged row through the window.
class UzupelnianieKonta : public Wyszukiwanie {
 protected:
  void SetUp() override {
    Wyszukiwanie::SetUp();
    plan_ = std::make_unique<PlanImportowania>();
    ASSERT_TRUE(plan_->otworzTabele());
  }
  void TearDown() override {
    // The plan holds the tables it opened, so it goes before the base class takes the company
    // down.
    plan_.reset();
    Wyszukiwanie::TearDown();
  }
  // The completion works on the open row, so it must run after the fields are written and before
  // recUnlock closes the row. An empty number makes each call a row of its own.
  void stage(std::initializer_list<std::pair<const char*, Wartosc>> pola) {
    ASSERT_TRUE(plan_->recAppend("", ""));
    for (auto& [n, w] : pola) plan_->fieldPut(n, w);
    plan_->uzupelnijBrakujaceKonto();
    ASSERT_TRUE(plan_->recUnlock(nullptr));
  }
  Wartosc pole(const char* n) {
    KontekstZbioru k;
    Wartosc w;
    // Each pass overwrites w, so the row with the highest ID, the one staged last, gives the
    // answer. This lets a test stage several rows and check each in turn.
    if (XQL("FROM IMPORT ORDER BY ID")) do w = FieldGet(n); while (XQLNEXT());
    XQLCLOSE();
    return w.jestTekst() ? Wartosc(RTrim(w.tekst())) : w;
  }
  std::unique_ptr<PlanImportowania> plan_;
};

TEST_P(UzupelnianieKonta, KontoKolumnaRejestrIOpisZPlanuKont) {
  // An amount of the book's other expenses (K_14, column 14) finds their account.
  konto("401", 14, 5, 0, {"GTU_02", "TP"}, "WEW", "Zakup materiałów");
  stage({{"K_14", Wartosc(Liczba(100))}, {"OPIS", Wartosc("")}});
  EXPECT_EQ(pole("KONTO"), Wartosc("401"));
  EXPECT_EQ(pole("KOLUMNA"), Wartosc(14));
  EXPECT_EQ(pole("REJESTR"), Wartosc(5));
  EXPECT_EQ(pole("OPIS"), Wartosc("Zakup materiałów"));
  EXPECT_EQ(pole("OZN_VAT"), Wartosc("WEW"));
  // By default the account's VAT marking fills an empty field, but its GTU and TP markings are not
  // copied.
  EXPECT_EQ(pole("GTU_02"), Wartosc(false));

  plan_->oOpcjeWpisu->oKoszt->cOznaczenieVATZKontaKsiegowego = "z konta ksiegowego";
  stage({{"KONTO", Wartosc("401")}, {"OPIS", Wartosc("Paliwo")}, {"OZN_VAT", Wartosc("FP")}, {"GTU_01", Wartosc(true)}});
  // Under this option the account's markings replace the document's: FP becomes WEW, GTU_02 and TP
  // are set, and GTU_01, which the account lacks, is cleared. A description already given is kept.
  EXPECT_EQ(pole("OZN_VAT"), Wartosc("WEW"));
  EXPECT_EQ(pole("GTU_02"), Wartosc(true));
  EXPECT_EQ(pole("TP"), Wartosc(true));
  EXPECT_EQ(pole("GTU_01"), Wartosc(false));
  EXPECT_EQ(pole("OPIS"), Wartosc("Paliwo"));

  // No account fits: column and register stay unset.
  stage({{"K_7", Wartosc(Liczba(10))}, {"NAZWA_SKR", Wartosc("Nikt")}});
  EXPECT_EQ(pole("KONTO"), Wartosc(""));
  // K_7 points to column 7, yet the column is not filled from the amount when no account was
  // found.
  EXPECT_EQ(pole("KOLUMNA"), Wartosc(-1));
}

TEST_P(UzupelnianieKonta, DokumentZOCRBierzeKolumneKosztowZKonta) {
  // The account is in column 10 and both rows are staged with 14, so the final column shows which
  // side won.
  konto("330", 10, 5);
  kontrahent("Hurt", "5260250274", "", "330");
  // A scan staged in the default cost column (other expenses, 14) takes the account's column.
  stage({{"OCR", Wartosc(true)}, {"KOLUMNA", Wartosc(14)}, {"NAZWA_SKR", Wartosc("Hurt")}});
  EXPECT_EQ(pole("KONTO"), Wartosc("330"));
  EXPECT_EQ(pole("KOLUMNA"), Wartosc(10));
  // Not read by OCR: the document's own column stays.
  stage({{"KOLUMNA", Wartosc(14)}, {"NAZWA_SKR", Wartosc("Hurt")}});
  EXPECT_EQ(pole("KOLUMNA"), Wartosc(14));
}

TEST_P(UzupelnianieKonta, TypTransakcjiWedlugReguly) {
  // The document (5), the account (4), the partner (2) and the fixed rule (3) all have different
  // types, so each result names its source. Zwykły has no type, which passes the choice on to the
  // account.
  konto("401", 13, 5, 4);
  kontrahent("Stały", "5260250274", "", "", 2);
  kontrahent("Zwykły", "7740001454");
  struct {
    const char* opis;
    const char* regula;
    const char* kontrahent;
    int typDokumentu, oczekiwany;
  } przypadki[] = {
      {"stały typ z opcji", "typ transakcji 3", "Stały", 5, 3},
      {"z konta: kontrahent pierwszy", "z konta", "Stały", 5, 2},
      {"z konta: bez typu kontrahenta konto", "z konta", "Zwykły", 5, 4},
      {"automatyczny zostawia typ dokumentu", "automatyczny", "Stały", 5, 5},
      {"pusty typ z kontrahenta", "automatyczny", "Stały", -1, 2},
      {"pusty typ z konta", "automatyczny", "Zwykły", -1, 4},
  };
  for (auto& p : przypadki) {
    // The rule is read during completion, so it is set before stage.
    plan_->oOpcjeWpisu->oKoszt->cTypTransakcji = p.regula;
    stage({{"KONTO", Wartosc("401")}, {"NAZWA_SKR", Wartosc(p.kontrahent)}, {"TYP_FAKT", Wartosc(p.typDokumentu)}});
    EXPECT_EQ(pole("TYP_FAKT"), Wartosc(p.oczekiwany)) << p.opis;
  }
}

NA_TRZECH_MAGAZYNACH(Wyszukiwanie);
// The derived fixture needs a line of its own: parameterised tests run only for the suite that is
// instantiated, and the line above does not cover this one.
NA_TRZECH_MAGAZYNACH(UzupelnianieKonta);

}  // namespace

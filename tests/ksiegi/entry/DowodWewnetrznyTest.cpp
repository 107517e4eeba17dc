// Internal-document numbers (text and parts, free numbers per month and per
// year) and the internal proof the entry editor writes with an entry.
#include <gtest/gtest.h>

#include "ksiegi/documents/NumeracjaDokumentow.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/TrybyEdycjiWpisu.h"
#include "platform/Kartoteki.h"
#include "platform/runtime/Bledy.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/ZegarTestowy.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;
using wsparcie::kPara;

// Checks how internal-document numbers are read and handed out, and how saving an entry writes a
// numbered proof beside it. The fixture sets the 2024 numbering, seeds taken numbers straight into
// DW and builds a filled editor. The tests then save the editor, with dialog answers queued
// beforehand, and read DW, DWT and WPISY back. Numbers have to be seeded before the editor is
// filled, because filling it already picks the number. Yearly numbering keeps month 0 in DW,
// monthly numbering the month of the entry's date.
class DowodWewnetrznyTest : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    UstawZegar(Data(2024, 3, 14));
    rokFirmy(2024, {{"VAT", true}, {"NUM_DW", 0}});
    OtworzObiektyFirmy();
    Kontrahent k;
    // koszt() names this contractor and account 402 only by key, so both records have to exist
    // before an editor is filled.
    k.nazwaSkr = "DELEGACJA";
    k.nazwaPel = "Podróż służbowa";
    KartotekaKlientow::zapisz(k);
    KontoKsiegowe z;
    z.konto = "402";
    z.nazwa = "Podróże służbowe";
    z.ksiega = 14;
    PlanKont::zapisz(z);
  }
  void TearDown() override {
    // Windows go before the clock and the company they were opened under. The status test skips
    // those already closed, such as a saved editor or a silent one that was refused.
    for (auto& o : okna_)
      if (o->status() == 1) o->destroy();
    PrzywrocZegar();
    FirmaTestowa::TearDown();
  }
  void numeracjaMiesieczna(bool tak) { rokFirmy(2024, {{"NUM_DW", tak ? 1 : 0}}); }
  // Writes a bare DW row with no DWT items. STAN 0 is enough to occupy the number: the searches
  // count such a row as taken.
  void dowod(int miesiac, int numer) { wpis("DW", {{"MIESIAC", Wartosc(miesiac)}, {"NUMER", Wartosc(numer)}, {"STAN", Wartosc(0)}}); }
  // A trip cost filled as a posting module fills it, with an internal proof asked for.
  template <class T = EdycjaWpisuDyskretnaBezKsiegowania>
  std::shared_ptr<T> koszt(const Wartosc& pozycje = Wartosc::nowaTablica()) {
    // T decides how a test saves: the default silent editor goes through zapiszIZamknij and closes
    // even when refused, while EdycjaWpisu goes through Ok and stays open for a second try.
    auto e = std::make_shared<T>();
    e->init("Księgowanie delegacji");
    okna_.push_back(e);
    e->ustawKontrahenta(Wartosc("DELEGACJA"));
    e->ustawKonto(Wartosc("402"));
    e->ZmianaKonta();
    e->ustawDate(Data(2024, 3, 12));
    e->ustawOpis("Delegacja Kraków");
    e->ustawUwagi("Rozliczenie");
    e->ustawNotatki("wyjazd na targi");
    e->ustawKwote(L("250"));
    // Called last, when date, description and amount are set. On return from koszt() the editor
    // already holds a proof number, so a test wanting another one sets it afterwards.
    e->automatycznieWprowadzDowodWewnetrzny(pozycje);
    return e;
  }
  struct Wiersz {
    std::string nazwa;
    Liczba ilosc, cena;
    bool operator==(const Wiersz&) const = default;
  };
  // Returns the proof's items in the order the query yields them, with ROK fixed at 2024. A proof
  // without items gives an empty vector, as the loop body never runs.
  std::vector<Wiersz> pozycjeDowodu(int miesiac, int numer) {
    KontekstZbioru k;
    std::vector<Wiersz> w;
    for (bool b = XQL("FROM DWT WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}", {Wartosc(2024), Wartosc(miesiac), Wartosc(numer)}); b;
         b = XQLNEXT())
      w.push_back({AllTrim(FieldGet("NAZWA").tekstLub("")), FieldGet("ILOSC").liczbaLub(0), FieldGet("CENA").liczbaLub(0)});
    XQLCLOSE();
    return w;
  }
  std::vector<std::shared_ptr<OknoEdycji>> okna_;
  DialogiSkryptowe dialogi_;
};

TEST_P(DowodWewnetrznyTest, NumerTekstowyNaCzesci) {
  struct Przypadek {
    bool miesiecznie;
    const char* tekst;
    std::optional<NumerDokumentu> wynik;
  };
  // Yearly texts give month 0, and a two-digit year is taken as 20xx, so "DW 1/3/24" becomes 2024,
  // 3, 1. Refused are a missing or lower-case prefix, a leading space, a missing number or year,
  // and six digits where the format has five.
  const Przypadek przypadki[] = {
      {false, "DW 1/2024", NumerDokumentu{2024, 0, 1}},
      {false, "Dowód wewnętrzny nr 12/2025", NumerDokumentu{2025, 0, 12}},
      {false, "DW 00007/2024", NumerDokumentu{2024, 0, 7}},
      {true, "DW 1/3/24", NumerDokumentu{2024, 3, 1}},
      {false, "1/2024", std::nullopt},
      {false, "dw 1/2024", std::nullopt},
      {false, " DW 1/2024", std::nullopt},
      {false, "DW ", std::nullopt},
      {false, "DW 7", std::nullopt},
      {false, "DW 123456/2024", std::nullopt},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.tekst);
    numeracjaMiesieczna(p.miesiecznie);
    EXPECT_EQ(NumerDowoduWewnetrznego().format(), p.miesiecznie ? "nnnnn/MM/RRRR" : "nnnnn/RRRR");
    EXPECT_EQ(NumerDowoduWewnetrznego().parsuj(p.tekst), p.wynik);
  }
  numeracjaMiesieczna(false);
  // Under yearly numbering the second part is the year, so "03" is read as 2003 and the trailing
  // 2024 is ignored. Two-digit years get 2000 added (99 gives 2099); three digits stay as written
  // (100).
  EXPECT_EQ(NumerDowoduWewnetrznego().wyodrebnij("1/03/2024", 'R'), 2003);
  EXPECT_EQ(NumerDowoduWewnetrznego().wyodrebnij("5/99", 'R'), 2099);
  EXPECT_EQ(NumerDowoduWewnetrznego().wyodrebnij("5/100", 'R'), 100);
  EXPECT_EQ(NumerNotyKsiegowej().parsuj("Nota księgowa nr 7/2025"), (NumerDokumentu{2025, 0, 7}));
  EXPECT_EQ(NumerNotyKsiegowej().parsuj("DW 7/2025"), std::nullopt);
  // The text the editor writes reads back to the same parts.
  for (bool m : {false, true}) {
    numeracjaMiesieczna(m);
    EXPECT_EQ(NumerDowoduWewnetrznego().parsuj(FunkcjeKsiegowe::pelenNumerDowoduWewnetrznego(2024, m ? 3 : 0, 42, true)),
              (NumerDokumentu{2024, m ? 3 : 0, 42}));
  }
}

TEST_P(DowodWewnetrznyTest, WolneNumeryZLukamiWMiesiacuIWRoku) {
  // March has a gap at 4 and April one at 1. This separates the two searches: pierwszyWolny fills
  // the lowest gap (4 and 1), kolejnyWolny goes one past the highest number (6 and 4). May has no
  // rows and starts at 1.
  for (int n : {1, 2, 3, 5}) dowod(3, n);
  for (int n : {2, 3}) dowod(4, n);
  numeracjaMiesieczna(true);
  // The same object is asked again after the setting changes below and answers by the new one, so
  // the numbering in force is read at each call.
  const auto& n = NumeracjaDowodowWewnetrznych();
  EXPECT_EQ(n.pierwszyWolny(2024, 3), 4);
  EXPECT_EQ(n.kolejnyWolny(2024, 3), 6);
  EXPECT_EQ(n.pierwszyWolny(2024, 4), 1);
  EXPECT_EQ(n.kolejnyWolny(2024, 4), 4);
  EXPECT_EQ(n.kolejnyWolny(2024, 5), 1);
  EXPECT_FALSE(n.wolny(2024, 3, 5));
  EXPECT_TRUE(n.wolny(2024, 3, 4));
  // Yearly numbering searches the month part 0 whatever month is given; wolny takes the month as it is.
  numeracjaMiesieczna(false);
  dowod(0, 1);
  EXPECT_EQ(n.kolejnyWolny(2024, 7), 2);
  EXPECT_EQ(n.pierwszyWolny(2024, 7), 2);
  // Number 1 is taken only under month 0, so it is free in month 7 even though the yearly search
  // for month 7 has just skipped it.
  EXPECT_TRUE(n.wolny(2024, 7, 1));
  EXPECT_FALSE(n.wolny(2024, 0, 1));
  // The top of the range taken: the next free one is a gap below it, never the taken number.
  dowod(0, 99999);
  // One past 99999 would not fit five digits, so the search falls back to the lowest gap: 1 is
  // taken, which leaves 2.
  EXPECT_EQ(n.kolejnyWolny(2024, 0), 2);
  EXPECT_TRUE(n.wolny(2024, 0, n.kolejnyWolny(2024, 0)));
  // By name the same answers; a month not given is the current numbering's, a wrong type an error.
  numeracjaMiesieczna(true);
  Klasa& k = KlasaONazwie("NumeracjaDowodowWewnetrznych");
  using A = std::vector<Wartosc>;
  EXPECT_EQ(k.wyslij("pierwszyWolny", A{Wartosc(2024), Wartosc(3)}), Wartosc(4));
  EXPECT_EQ(k.wyslij("kolejnyWolny", A{Wartosc(2024), Wartosc(3)}), Wartosc(6));
  EXPECT_EQ(k.wyslij("kolejnyWolny", A{Wartosc(2024)}), Wartosc(n.kolejnyWolny(2024)));
  EXPECT_EQ(k.wyslij("wolny", A{Wartosc(2024), Wartosc(3), Wartosc(5)}), Wartosc(false));
  EXPECT_EQ(k.wyslij("wolny", A{Wartosc(2024), Wartosc(3), Wartosc(4)}), Wartosc(true));
  // The text "3" is not converted to a number. The message counts arguments from 1, so the month
  // is argument 2, and FAIL() catches a call that does not throw.
  try {
    k.wyslij("wolny", A{Wartosc(2024), Wartosc("3"), Wartosc(4)});
    FAIL();
  } catch (const BladProgramu& e) {
    EXPECT_STREQ(e.what(), "Metoda NumeracjaDowodowWewnetrznych:wolny, argument 2: oczekiwano typu liczba całkowita, otrzymano tekst.");
  }
}

TEST_P(DowodWewnetrznyTest, NumerPoNazwie) {
  numeracjaMiesieczna(true);
  Klasa& k = KlasaONazwie("NumerDowoduWewnetrznego");
  using A = std::vector<Wartosc>;
  EXPECT_EQ(k.wyslij("format", {}), Wartosc("nnnnn/MM/RRRR"));
  EXPECT_EQ(k.wyslij("formatZawieraMiesiac", {}), Wartosc(true));
  EXPECT_EQ(k.wyslij("preferowanaNumeracja", {}), Wartosc(1));
  // Arrays compare by identity: their elements are compared.
  auto czesci = [](const Wartosc& w) {
    std::vector<long long> v;
    for (const auto& x : w.tablica()) v.push_back(x.calkowitaLub(-1));
    return v;
  };
  EXPECT_EQ(czesci(k.wyslij("parsuj", A{Wartosc("DW 12/03/2024")})), (std::vector<long long>{2024, 3, 12}));
  EXPECT_TRUE(k.wyslij("parsuj", A{Wartosc("FV 12/03/2024")}).nil());
  EXPECT_TRUE(k.wyslij("parsuj", {}).nil());
  // miesiac takes the bare number without the "DW " prefix, unlike parsuj, which returns nil for a
  // foreign prefix or no argument.
  EXPECT_EQ(k.wyslij("miesiac", A{Wartosc("00012/03/2024")}), Wartosc(3));
  EXPECT_EQ(k.wyslij("INITCLASS", {}), Wartosc(k.self()));
  EXPECT_EQ(czesci(KlasaONazwie("NumerNotyKsiegowej").wyslij("parsuj", A{Wartosc("Nota księgowa nr 7/2025")})),
            (std::vector<long long>{2025, 0, 7}));
}

// Items that do not add up to the entry's total get the remainder first,
// under the entry's description; the proof is posted (STAN 1) with month 0 under yearly numbering.
TEST_P(DowodWewnetrznyTest, DowodZapisanyZWpisem) {
  dowod(0, 1);
  dowod(0, 2);
  // Each item is name, quantity, unit, price. They add up to 2 × 60.50 + 45 = 166, so the entry's
  // 250 leaves 84 for the added first row.
  auto pozycje = Wartosc::tablica({Wartosc::tablica({Wartosc("Bilet PKP"), Wartosc(L("2")), Wartosc("szt."), Wartosc(L("60.50"))}),
                                   Wartosc::tablica({Wartosc("Dieta"), Wartosc(L("1")), Wartosc(""), Wartosc(L("45"))})});
  auto e = koszt(pozycje);
  EXPECT_EQ(e->numerDokumentu(), "DW 00003/2024");
  ASSERT_TRUE(e->zapiszIZamknij()) << dialogi_.ostatni();
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1} AND NUMER_DOK={2}", {Wartosc(2024), Wartosc("DW 00003/2024")}), 1);
  KontekstZbioru k;
  // FieldGet reads the row this query stands on, so the field checks come before XQLCLOSE, and
  // pozycjeDowodu runs its own query only afterwards.
  ASSERT_TRUE(XQL("FROM DW WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}", {Wartosc(2024), Wartosc(0), Wartosc(3)}));
  EXPECT_EQ(FieldGet("STAN").calkowitaLub(0), 1);
  EXPECT_EQ(FieldGet("RAZEM").liczbaLub(0), L("250"));
  EXPECT_EQ(FieldGet("DATA").dataLub(), Data(2024, 3, 12));
  // UWAGI joins the entry's remarks and notes with a single space.
  EXPECT_EQ(AllTrim(FieldGet("UWAGI").tekstLub("")), "Rozliczenie wyjazd na targi");
  EXPECT_EQ(AllTrim(FieldGet("WALUTA").tekstLub("")), "");
  XQLCLOSE();
  EXPECT_EQ(pozycjeDowodu(0, 3), (std::vector<Wiersz>{{"Delegacja Kraków", L("1"), L("84")},
                                                      {"Bilet PKP", L("2"), L("60.50")},
                                                      {"Dieta", L("1"), L("45")}}));
}

TEST_P(DowodWewnetrznyTest, MiesiecznaNumeracjaIBezPozycji) {
  numeracjaMiesieczna(true);
  dowod(3, 1);
  auto e = koszt();
  EXPECT_EQ(e->numerDokumentu(), "DW 00002/03/2024");
  ASSERT_TRUE(e->zapiszIZamknij()) << dialogi_.ostatni();
  // With no items given the remainder is the whole amount, so the proof gets one row of quantity 1
  // at 250.
  EXPECT_EQ(pozycjeDowodu(3, 2), (std::vector<Wiersz>{{"Delegacja Kraków", L("1"), L("250")}}));
}

// A number already taken is never written twice: "No" to the next free
// number keeps the window open and the tables unchanged; "Yes" takes it.
TEST_P(DowodWewnetrznyTest, ZajetyNumerNieDajeDrugiegoDowodu) {
  dowod(0, 1);
  auto e = koszt();
  e->ustawNumerDokumentu("DW 1/2024");
  const std::string pytanie = "Dowód wewnętrzny 1/2024 został już wprowadzony." + kPara +
                              "Czy chcesz nadać kolejny wolny numer dowodu wewnętrznego?";
  dialogi_.odpowiedz(false);
  EXPECT_FALSE(e->zapiszIZamknij());
  // Guards the index below: the question is the last text but one, followed by the refusal that
  // the "No" brings.
  ASSERT_GE(dialogi_.teksty().size(), 2u);
  EXPECT_EQ(dialogi_.teksty()[dialogi_.teksty().size() - 2], pytanie);
  EXPECT_EQ(dialogi_.ostatni(), "Dowód wewnętrzny 1/2024 został już wprowadzony. Zmień numer dokumentu albo nadaj kolejny wolny numer.");
  EXPECT_EQ(ile("FROM DW WHERE ROK={1}", {Wartosc(2024)}), 1);
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1}", {Wartosc(2024)}), 0);

  // The silent editor refused is gone; the caller fills a new one.
  EXPECT_EQ(e->status(), 0);
  auto b = koszt();
  b->ustawNumerDokumentu("DW 1/2024");
  dialogi_.odpowiedz(true);
  ASSERT_TRUE(b->zapiszIZamknij()) << dialogi_.ostatni();
  // Number 1 still has just its seeded row, and the new proof took 2. The entry carries the same
  // number, rewritten in the padded form.
  EXPECT_EQ(ile("FROM DW WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}", {Wartosc(2024), Wartosc(0), Wartosc(1)}), 1);
  EXPECT_EQ(ile("FROM DW WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}", {Wartosc(2024), Wartosc(0), Wartosc(2)}), 1);
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1} AND NUMER_DOK={2}", {Wartosc(2024), Wartosc("DW 00002/2024")}), 1);
}

// A number that is no proof number: going on drops the proof; "No" gives the next free number.
TEST_P(DowodWewnetrznyTest, NieprawidlowyFormatNumeru) {
  const std::string pytanie = "Został wprowadzony nieprawidłowy format numeru dokumentu \"DW nnnnn/RRRR\"." + kPara +
                              "Jeżeli zdecydujesz się kontynuować program nie wprowadzi dowodu wewnętrznego do tego dokumentu." + kPara +
                              "Jeżeli naciśniesz \"Nie\", program ustawi kolejny numer dowodu wewnętrznego automatycznie." + kPara +
                              "Czy chcesz kontynuować?";
  auto e = koszt();
  e->ustawNumerDokumentu("Delegacja 5");
  dialogi_.odpowiedz(false);
  ASSERT_TRUE(e->zapiszIZamknij()) << dialogi_.ostatni();
  EXPECT_EQ(dialogi_.teksty().front(), pytanie);
  // DW was empty, so the number given is 1, and this save leaves the single proof counted at the
  // end of the test.
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1} AND NUMER_DOK={2}", {Wartosc(2024), Wartosc("DW 00001/2024")}), 1);

  // In a window the user confirms once more and the entry goes without a proof.
  dialogi_.wyczysc();
  auto b = koszt<EdycjaWpisu>();
  b->ustawNumerDokumentu("Delegacja 6");
  dialogi_.odpowiedz(true);
  // The first Ok only clears the proof flag and saves nothing. The second finds no proof to write,
  // so "Delegacja 6" is accepted as an ordinary document number.
  EXPECT_FALSE(b->Ok());
  EXPECT_FALSE(b->lWprowadzDowodWewnetrzny);
  dialogi_.odpowiedz(false);  // not posted at once
  ASSERT_TRUE(b->Ok()) << dialogi_.ostatni();
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1} AND NUMER_DOK={2}", {Wartosc(2024), Wartosc("Delegacja 6")}), 1);
  // The one row comes from the silent editor above; the second entry added none.
  EXPECT_EQ(ile("FROM DW WHERE ROK={1}", {Wartosc(2024)}), 1);
}

// A TEST_P body runs only for parameters supplied by an instantiation, so without this line none
// of the tests above would execute.
NA_TRZECH_MAGAZYNACH(DowodWewnetrznyTest);
}  // namespace

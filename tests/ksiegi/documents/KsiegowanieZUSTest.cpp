// The monthly ZUS posting as a bookkeeper runs it: a sole trader's three
// contributions opened in the entry editor, two partners chosen in the
// dialog, a collaborating person's contributions added to his partner's,
// the silent posting, and the messages when nothing can be posted.
#include <gtest/gtest.h>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/zus/KsiegowanieZUS.h"
#include "ksiegi/zus/SkladkiZUS.h"
#include "platform/Kartoteki.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "support/Bledy.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/PoNazwie.h"
#include "support/ZegarTestowy.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;

struct Wspolnik {
  const char* nazwisko;
  const char* pesel;
  int udzial = 100;
  bool tenSamMiesiac = false, spoleczne = true, zdrowotne = true, bezFunduszu = false;
  const char* kodTytulu = "051000";
  const char* doliczDo = "";
};

class KsiegowanieZUSTest : public FirmaTestowa {
 public:
  void SetUp() override {
    FirmaTestowa::SetUp();
    UstawZegar(Data(2024, 3, 14));
    KontoKsiegowe k;
    k.konto = "490";
    k.nazwa = "Składki ZUS";
    k.ksiega = 13;
    PlanKont::zapisz(k);
    Kontrahent z;
    z.nazwaSkr = "ZUS";
    z.nazwaPel = "Zakład Ubezpieczeń Społecznych";
    z.konto = "490";
    KartotekaKlientow::zapisz(z);
    KartotekaKontrahentowSpecjalnych::ustaw("Księgowanie ZUS", "ZUS");
  }
  void TearDown() override {
    for (auto& e : KsiegowanieZUS::otwarteEdytory()) e->destroy();
    PrzywrocZegar();
    FirmaTestowa::TearDown();
  }
  long wspolnik(const Wspolnik& w) {
    wpis("WSPOLNIK", {{"NAZWISKO", Wartosc(w.nazwisko)}, {"IMIE", Wartosc("Jan")}, {"PESEL", Wartosc(w.pesel)}, {"UDZIAL01", Wartosc(w.udzial)},
                      {"SKLADKI", Wartosc(w.tenSamMiesiac)}, {"PKPIR", Wartosc(w.spoleczne)}, {"PKPIR_Z", Wartosc(w.zdrowotne)},
                      {"FP_PIT", Wartosc(w.bezFunduszu)}, {"KOD_T_UB", Wartosc(w.kodTytulu)}, {"DOLICZ_DO", Wartosc(w.doliczDo)}});
    return static_cast<long>(ile("FROM WSPOLNIK"));
  }
  struct Wpis {
    std::string numer, opis;
    Data data;
    Liczba kwota;
    int ksiega;
    bool operator==(const Wpis&) const = default;
  };
  std::vector<Wpis> wpisy() {
    KontekstZbioru k;
    std::vector<Wpis> w;
    for (bool b = XQL("FROM WPISY WHERE ROK={1}", {Wartosc(2024)}); b; b = XQLNEXT())
      w.push_back({AllTrim(FieldGet("NUMER_DOK").tekstLub("")), AllTrim(FieldGet("OPIS").tekstLub("")), FieldGet("DATA").dataLub(),
                   FieldGet("BRUTTO").liczbaLub(Liczba(0)), FieldGet("KSIEGA").calkowitaLub(0)});
    XQLCLOSE();
    return w;
  }
  // Saves every editor the posting opened, as the user would.
  std::vector<std::string> zapiszEdytory() {
    std::vector<std::string> tytuly;
    for (auto& e : KsiegowanieZUS::otwarteEdytory()) {
      tytuly.push_back(e->title());
      dialogi_.odpowiedz(false);
      EXPECT_TRUE(e->Ok()) << dialogi_.ostatni();
    }
    return tytuly;
  }
  DialogiSkryptowe dialogi_;
  SterownikOkien s_;
};

// A sole trader booking in March the contributions of February: the three
// entries are opened with the payment date, numbers and descriptions of
// February, the amounts paid in March, and land in the account's book column.
TEST_P(KsiegowanieZUSTest, WlascicielTrzySkladki) {
  const long r = wspolnik({"Kowalski", "80010112345"});
  ASSERT_TRUE(SkladkiZUS::zapisz(2024, "80010112345", 3, L("1600.32"), L("461.66"), L("100.05")));
  ASSERT_TRUE(SkladkiZUS::zapisz(2024, "80010112345", 2, L("1.00"), L("1.00"), L("1.00")));
  KsiegowanieZUS z;
  ASSERT_EQ(z.aWspolnik.size(), 1u);
  EXPECT_EQ(z.aWspolnik[0].second, "Kowalski Jan");
  z.KsiegujZUSWspolnika(3, r, false);
  EXPECT_EQ(zapiszEdytory(), (std::vector<std::string>{"Księgowanie ZUS Ubezpieczenie Społeczne", "Księgowanie ZUS Fundusz Pracy",
                                                        "Księgowanie ZUS zdrowotne"}));
  const Data d(2024, 3, 20);
  EXPECT_EQ(wpisy(), (std::vector<Wpis>{{"ZUS luty 2024", "Składki ZUS (Ub. społ.) miesiąca luty", d, L("1600.32"), 13},
                                         {"ZUS FP luty 2024", "Składki ZUS (Fundusz Pracy) miesiąca luty", d, L("100.05"), 13},
                                         {"ZUS zdrowotne luty 2024", "Składki ZUS (Ub. zdrow.) miesiąca luty", d, L("461.66"), 13}}));
}

// Two partners: the dialog offers both (not the collaborating person, who has
// no shares) and books the one chosen; a collaborating person's contributions
// go with his partner's, each by his own flags; the silent posting saves
// without a window; contributions of the same month are dated its last day.
TEST_P(KsiegowanieZUSTest, DwochWspolnikowIOsobaWspolpracujaca) {
  wspolnik({"Nowak", "70010112345", 50, true});
  const long b = wspolnik({"Wiśniewska", "75020212345", 50, true, true, false, true});
  wspolnik({"Nowak", "99010112345", 0, true, true, false, false, "051100", "70010112345"});
  ASSERT_TRUE(SkladkiZUS::zapisz(2024, "70010112345", 3, L("1000.00"), L("400.00"), L("80.00")));
  ASSERT_TRUE(SkladkiZUS::zapisz(2024, "99010112345", 3, L("300.00"), L("200.00"), L("20.00")));
  ASSERT_TRUE(SkladkiZUS::zapisz(2024, "75020212345", 3, L("900.00"), L("300.00"), L("70.00")));

  EXPECT_EQ(KsiegowanieZUS::KsiegujZUS(3, 1, KsiegowanieZUS::kSpoleczne, false, true), std::optional<bool>(true));
  EXPECT_EQ(KsiegowanieZUS::KsiegujZUS(3, 1, KsiegowanieZUS::kZdrowotne, false, true), std::optional<bool>(true));
  EXPECT_EQ(KsiegowanieZUS::KsiegujZUS(3, 1, KsiegowanieZUS::kFunduszPracy, false, true), std::optional<bool>(true));
  EXPECT_TRUE(KsiegowanieZUS::otwarteEdytory().empty());
  const Data d(2024, 3, 31);
  EXPECT_EQ(wpisy(), (std::vector<Wpis>{{"ZUS marzec 2024", "Składki ZUS (Ub. społ.) miesiąca marzec", d, L("1300.00"), 13},
                                         {"ZUS zdrowotne marzec 2024", "Składki ZUS (Ub. zdrow.) miesiąca marzec", d, L("400.00"), 13},
                                         {"ZUS FP marzec 2024", "Składki ZUS (Fundusz Pracy) miesiąca marzec", d, L("100.00"), 13}}));

  // The dialog: the second partner, whose health contribution is not booked and who pays no Labour Fund.
  auto z = KsiegowanieZUS::otworz();
  ASSERT_TRUE(z->oDialog);
  EXPECT_EQ(z->oDialog->title(), "Wybór wspólnika i miesiąca księgowania ZUS");
  ASSERT_EQ(z->pWspolnik->ileElementow(), 2);
  s_.wybierz(*z->pWspolnik, "Wiśniewska Jan");
  s_.nacisnij(s_.znajdz(*z->oDialog, "OK"));
  EXPECT_NE(z->oDialog->status(), 1);
  auto e = KsiegowanieZUS::otwarteEdytory();
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0]->razem(), L("900.00"));
  EXPECT_EQ(e[0]->numerDokumentu(), "ZUS marzec 2024");
  (void)b;
}

// What stops the posting, each with its message: nobody in WSPOLNIK, nobody
// with shares, no contribution data for the year, nothing to book.
TEST_P(KsiegowanieZUSTest, Odmowy) {
  dialogi_.wyczysc();
  KsiegowanieZUS pusty;
  EXPECT_EQ(dialogi_.ostatni(), "Nie ma podanych żadnych wspólników. Wprowadź wspólników w Kartoteki → Wspólnicy. Jako wspólnika możesz wprowadzić siebie ze 100% udziałem.");
  wspolnik({"Bezudziałów", "60010112345", 0});
  KsiegowanieZUS bezUdzialow;
  EXPECT_EQ(dialogi_.ostatni(), "Nie istnieje wspólnik dla którego zdefiniowano jakiekolwiek udziały.");

  const long r = wspolnik({"Kowalski", "80010112345"});
  KsiegowanieZUS z;
  z.KsiegujZUSWspolnika(3, r, false);
  EXPECT_EQ(dialogi_.ostatni(),
            "Nie odnaleziono odpowiednich danych dla właściciela/wspólnika niezbędnych do księgowania. Sprawdź czy dla właściciela/wspólnika "
            "wprowadzony jest prawidłowo numer PESEL 80010112345 w roku 2024.\r\n\r\nJeśli rozpoczynasz pracę z programem:\r\n1. Tylko dla "
            "stycznia zaksięguj dokumenty wprowadzając je ręcznie przez Dokumenty → Wprowadzanie dokumentów księgowych.\r\n2. Lub "
            "wprowadź dane roku 2023 i uzupełnij składki właściciela/wspólnika (Księgi → Składki ZUS wspólników…).");
  EXPECT_EQ(KsiegowanieZUS::KsiegujZUS(3, r, KsiegowanieZUS::kSpoleczne, false, true), std::nullopt);

  ASSERT_TRUE(SkladkiZUS::zapisz(2024, "80010112345", 3, L("0"), L("0"), L("0")));
  z.KsiegujZUSWspolnika(3, r, false);
  EXPECT_EQ(dialogi_.ostatni(),
            "Nie można zaksięgować miesięcznych składek ZUS na ubezpieczenie społeczne, zdrowotne oraz Funduszu Pracy, gdyż ich suma w tym "
            "miesiącu jest równa zeru lub ustawiono nie księgowanie stawek do PKPiR.\r\n\r\nSkładki do zaksięgowania w tym miesiącu są "
            "równe zeru: sprawdź je w Księgi → Składki ZUS wspólników…");
  EXPECT_TRUE(KsiegowanieZUS::otwarteEdytory().empty());
  EXPECT_TRUE(wpisy().empty());

  // Amounts there, but the card's posting boxes off (as a new card has them): the message says so.
  const long bez = wspolnik({"Nowak", "70010112345", 100, false, false, false, true});
  ASSERT_TRUE(SkladkiZUS::zapisz(2024, "70010112345", 3, L("1600.32"), L("461.66"), L("100.05")));
  z.KsiegujZUSWspolnika(3, bez, false);
  EXPECT_EQ(dialogi_.ostatni(),
            "Nie można zaksięgować miesięcznych składek ZUS na ubezpieczenie społeczne, zdrowotne oraz Funduszu Pracy, gdyż ich suma w tym "
            "miesiącu jest równa zeru lub ustawiono nie księgowanie stawek do PKPiR.\r\n\r\nNa karcie wspólnika (Kartoteki → Wspólnicy, "
            "zakładka „ZUS i ulgi”) nie zaznaczono „Księguj składki na ubezpieczenia społeczne” ani „Księguj składkę zdrowotną”; nowa "
            "karta ma je wyłączone.");
  EXPECT_TRUE(wpisy().empty());
}

// By name, as the posting and the lump-sum totals ask: a month's amounts,
// nothing outside 1–12, January's payment date when no month is given, a
// year without contributions NIL, and a wrong argument named.
TEST_P(KsiegowanieZUSTest, SkladkiWspolnikaPoNazwie) {
  ASSERT_TRUE(SkladkiZUS::zapisz(2024, "80010112345", 3, L("1600.32"), L("461.66"), L("100.05")));
  ObiektPtr z = ObliczTekst("ZUSWspolnika():wczytaj(' 80010112345 ', 2024)").obiekt();
  ASSERT_NE(z, nullptr);
  auto miesiac = [&](const char* co, Wartosc m) { return Wyslij(z, co, {m}); };
  EXPECT_EQ(miesiac("ubezpieczenieSpoleczneDoKsiegowania", 3), Wartosc(L("1600.32")));
  EXPECT_EQ(miesiac("ubezpieczenieZdrowotneDoKsiegowania", 3), Wartosc(L("461.66")));
  EXPECT_EQ(miesiac("ubezpieczenieSpoleczneDoOdliczenia", 3), Wartosc(L("1600.32")));
  EXPECT_EQ(miesiac("ubezpieczenieZdrowotneDoOdliczenia", 3), Wartosc(L("230.83")));
  EXPECT_EQ(miesiac("ubezpieczenieSpoleczneDoKsiegowania", 13), Wartosc(L("0")));
  EXPECT_EQ(miesiac("ubezpieczenieZdrowotneDoOdliczenia", Wartosc()), Wartosc(L("0")));
  EXPECT_EQ(Wyslij(z, "dataZaplaty"), Wartosc(Data(2024, 2, 20)));
  EXPECT_EQ(miesiac("dataZaplaty", 12), Wartosc(Data(2025, 1, 20)));
  EXPECT_EQ(Wyslij(z, "nRok"), Wartosc(2024));
  EXPECT_TRUE(ObliczTekst("ZUSWspolnika():wczytaj('80010112345', 2023)").nil());
  EXPECT_EQ(ObliczTekst("ZUSWspolnika():funduszPracyDoKsiegowania('80010112345', 2024, 3)"), Wartosc(L("100.05")));
  EXPECT_EQ(ObliczTekst("ZUSWspolnika():funduszPracyDoKsiegowania('80010112345', 2024, 0)"), Wartosc(L("0")));
  const std::pair<const char*, const char*> bledy[] = {
      {"ZUSWspolnika():wczytaj(80010112345)", "Metoda ZUSWspolnika:wczytaj, argument 1: oczekiwano typu tekst, otrzymano liczba."},
      {"ZUSWspolnika():new():dataZaplaty('3')",
       "Metoda ZUSWspolnika:dataZaplaty, argument 1: oczekiwano typu liczba całkowita, otrzymano tekst."},
      {"KsiegowanieZUS():KsiegujZUS(3, 1, 2, .F., .T., 'WPISY')",
       "Metoda KsiegowanieZUS:KsiegujZUS, argument 6: oczekiwano typu numer obszaru lub źródło wierszy, otrzymano tekst."},
  };
  for (const auto& [wyrazenie, blad] : bledy) EXPECT_EQ(KomunikatBledu([&wyrazenie = wyrazenie] { ObliczTekst(wyrazenie); }), blad) << wyrazenie;
}
NA_TRZECH_MAGAZYNACH(KsiegowanieZUSTest);
}  // namespace

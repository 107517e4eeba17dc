// The bad-debt relief lists and the cash-method invoice list driven as a
// bookkeeper drives them, and the side registers from the command-line host.
#include <gtest/gtest.h>

#include "ksiegi/lists/PlanyRejestrowMiesiecznych.h"
#include "platform/Druki.h"
#include "platform/rdzen/SterownikOkien.h"
#include "platform/vuvaroza/StawkiRyczaltu.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/UruchomienieHosta.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;

// Checks the monthly lists built from the DZIENNIK journal: which documents each list takes, in
// which column an amount lands, and how the month buttons and date ranges narrow the rows. The
// fixture writes three bad-debt documents through dok before a list is opened, and tests add their
// own the same way. The lists are then worked by their buttons or by Filtruj, with answers
// scripted beforehand in dialogi_. The last test closes the tables and asks the command-line host
// for the same registers as text.
class ListyRejestrow : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    rokFirmy(2024, {{"PKPIR", true}});
    Host().ustawZmienna("TypNumeracji", Wartosc(0));
    // Two documents fall in March and one in April. The negative amounts appear as positive
    // figures in the lists, and KSIEGA decides the column: -1000.00 in 7 becomes a decrease of
    // 1000.00, -250.00 in 10 an increase of 250.00.
    dok("ZD 1", Data(2024, 3, 5), 7, "-1000.00");
    dok("ZD 2", Data(2024, 3, 9), 10, "-250.00");
    dok("ZD 3", Data(2024, 4, 2), 7, "1000.00");
  }
  // By default a document is a bad debt and not a cash-method invoice. MIES_KS and DZIEN are taken
  // from the date so that filtering by month and by date range agree. The UID is "U-" and the
  // number, which later lets a test look for the row.
  void dok(const char* numer, Data d, int ksiega, const char* brutto, bool zlyDlug = true, bool kasowy = false) {
    wpis("DZIENNIK", {{"UID", std::string("U-") + numer}, {"NUMER_DOK", numer}, {"NAZWA_SKR", "ALFA"}, {"DATA", d}, {"MIES_KS", d.miesiac()},
                      {"DZIEN", d.dzien()}, {"KSIEGA", ksiega}, {"BRUTTO", L(brutto)}, {"ZLY_DLUG", zlyDlug}, {"KAS_PIT", kasowy}});
  }
  template <class P>
  std::shared_ptr<P> otworz(const char* klasa) {
    auto p = std::dynamic_pointer_cast<P>(KlasaONazwie(klasa).nowy());
    EXPECT_TRUE(p);
    return p;
  }
  DialogiSkryptowe dialogi_;
  SterownikOkien s_;
};

TEST_P(ListyRejestrow, UlgaWPodatkuDochodowymMiesiacamiZSumami) {
  auto p = otworz<PlanUlgiNaZleDlugi>("PlanUlgiNaZleDlugi");
  EXPECT_EQ(p->title(), "Ulga na złe długi w podatku dochodowym marzec");
  auto& b = *p->Przegladarka_;
  ASSERT_EQ(b.ileWierszy(), 2);
  EXPECT_EQ(b.komorka(1, 4), Wartosc("ZD 1"));
  EXPECT_EQ(b.komorka(1, 7), Wartosc(L("1000.00")));
  EXPECT_EQ(b.komorka(2, 6), Wartosc(L("250.00")));
  // Cells count from 1 but the vector of columns from 0, so kolumny()[5] is the column read as 6
  // above.
  EXPECT_EQ(b.sumaKolumny(b.kolumny()[5]), L("250.00"));
  EXPECT_EQ(b.sumaKolumny(b.kolumny()[6]), L("1000.00"));
  // The month buttons also count from 0: index 2 is March. The frame colour marks the chosen
  // month, and an empty value means not marked.
  EXPECT_EQ(p->aPrzyciskMiesiac[2]->kolorRamki, Wartosc(28801587));
  EXPECT_FALSE(p->Ramka_->przycisk("Ewidencja"));

  s_.nacisnij(*p->aPrzyciskMiesiac[3]);
  EXPECT_EQ(p->title(), "Ulga na złe długi w podatku dochodowym kwiecień");
  EXPECT_EQ(p->UstawionyFiltr, Wartosc(4));
  EXPECT_EQ(b.ileWierszy(), 1);
  EXPECT_EQ(p->aPrzyciskMiesiac[2]->kolorRamki, Wartosc());
  // A range marks no month and shows its dates.
  p->Filtruj(Wartosc::tablica({Wartosc(Data(2024, 3, 6)), Wartosc(Data(2024, 4, 30))}));
  EXPECT_EQ(p->title(), "Ulga na złe długi w podatku dochodowym " + Data(2024, 3, 6).dtoc() + " - " + Data(2024, 4, 30).dtoc());
  EXPECT_EQ(b.ileWierszy(), 2);
  EXPECT_EQ(p->aPrzyciskMiesiac[3]->kolorRamki, Wartosc());
  // A range with its ends reversed is refused with a message, and the rows of the previous range
  // stay.
  p->Filtruj(Wartosc::tablica({Wartosc(Data(2024, 4, 30)), Wartosc(Data(2024, 3, 6))}));
  EXPECT_EQ(dialogi_.ostatni(), "Data początkowa zakresu jest późniejsza niż data końcowa.");
  EXPECT_EQ(b.ileWierszy(), 2);

  // Deleting the source document takes its row away.
  s_.wiersz(b, 1);
  dialogi_.odpowiedz(true);
  s_.nacisnij(s_.znajdz(*p, "Usuń"));
  EXPECT_EQ(ile("FROM DZIENNIK WHERE UID={1}", {Wartosc("U-ZD 2")}), 0);
  EXPECT_EQ(b.ileWierszy(), 1);
  p->destroy();
}

TEST_P(ListyRejestrow, UlgaWEwidencjiPrzychodow) {
  rokFirmy(2024, {{"PKPIR", false}, {"RYCZALT", true}});
  // The code under which a lump-sum rate is kept in KSIEGA is worked out from the rate. ZD 1 and
  // ZD 2 are March bad debts as well, but they sit in 7 and 10, so this list shows ZR 1 alone.
  const int k85 = StawkiRyczaltu::kodStawki(L("8.5"));
  dok("ZR 1", Data(2024, 3, 12), k85, "-800.00");
  auto p = otworz<PlanUlgiNaZleDlugiRyczalt>("PlanUlgiNaZleDlugiRyczalt");
  EXPECT_EQ(p->title(), "Ulga na złe długi w ewidencji przychodów marzec");
  auto& b = *p->Przegladarka_;
  ASSERT_EQ(b.ileWierszy(), 1);
  EXPECT_EQ(b.kolumny()[6]->tytul, "Wartość\rzobowiązań i\rwierzytelności\rzmniejszająca przychody");
  EXPECT_EQ(b.komorka(1, 7), Wartosc(L("800.00")));
  p->destroy();
}

TEST_P(ListyRejestrow, FakturyMetodaKasowaZNiestandardowymZakresem) {
  dok("F 1", Data(2024, 2, 15), 7, "1230.00", false, true);
  dok("F 2", Data(2024, 4, 10), 7, "500.00", false, true);
  // The payment names its invoice by contractor, document number and document date. It settles F 1
  // in full; F 2 stays unpaid.
  wpis("ZAPLATK", {{"NAZWA_SKR", "ALFA"}, {"NUMER_DOK", "F 1"}, {"DATA_DOK", Data(2024, 2, 15)}, {"DATA", Data(2024, 3, 1)}, {"KWOTA", L("1230.00")}});
  auto druki = std::make_shared<RejestrDrukow>();
  Druki::ustawSerwis(druki);
  auto p = otworz<PlanKasowyPIT>("PlanKasowyPIT");
  EXPECT_EQ(p->title(), "Ewidencja faktur dokumentujących przychody rozliczane metodą kasową na miesiąc marzec");
  // F 1 was paid in March but issued in February, and March is empty: the list goes by the
  // invoice's date, with the payment date as a column.
  EXPECT_EQ(p->Przegladarka_->ileWierszy(), 0);
  s_.nacisnij(*p->aPrzyciskMiesiac[1]);
  auto& b = *p->Przegladarka_;
  ASSERT_EQ(b.ileWierszy(), 1);
  EXPECT_EQ(b.komorka(1, 3), Wartosc("F 1"));
  EXPECT_EQ(b.komorka(1, 5), Wartosc(Data(2024, 3, 1)));

  // The choice from the menu is set up before the press, because the press is what brings the menu
  // up.
  s_.wybierzZMenu("Niestandardowy ~zakres");
  s_.nacisnij(s_.znajdz(*p, "Inne"));
  ASSERT_TRUE(p->oknoZakresu);
  auto& o = *p->oknoZakresu;
  std::vector<PoleDaty*> daty;
  for (auto* k : o.kolejnoscTab())
    if (auto* d = dynamic_cast<PoleDaty*>(k->rodzic())) daty.push_back(d);
  // Neighbouring controls in the tab order can belong to one date field, so its repeats stand side
  // by side and unique is enough to leave the start and end fields.
  daty.erase(std::unique(daty.begin(), daty.end()), daty.end());
  ASSERT_EQ(daty.size(), 2u);
  daty[0]->UstawDana(Wartosc(Data(2024, 2, 15)));
  daty[1]->UstawDana(Wartosc(Data(2024, 4, 10)));
  s_.nacisnij(s_.znajdz(o, "OK"));
  EXPECT_EQ(p->title(),
            "Ewidencja faktur dokumentujących przychody rozliczane metodą kasową na " + Data(2024, 2, 15).dtoc() + " - " + Data(2024, 4, 10).dtoc());
  // Both ends of the range count: F 1 is dated on its first day and F 2 on its last. The unpaid F
  // 2 shows an empty date.
  EXPECT_EQ(b.ileWierszy(), 2);
  EXPECT_EQ(b.komorka(2, 5), Wartosc(Data()));
  s_.nacisnij(s_.znajdz(*p, "Drukuj"));
  // The framework's printout of the list as it shows: its title, columns and rows.
  ASSERT_EQ(druki->zadania.size(), 1u);
  EXPECT_EQ(druki->zadania[0].formularz, "DrukujListe");
  const Wartosc lista = druki->zadania[0].dane[0];
  // The printed title must be the list's current one, with the range, and the rows those on
  // screen.
  EXPECT_EQ(lista[1], Wartosc(p->title()));
  ASSERT_EQ(lista[5].tablica().size(), 2u);
  EXPECT_EQ(lista[5][1][3], Wartosc("F 1"));
  p->destroy();
  Druki::ustawSerwis(nullptr);
}

TEST_P(ListyRejestrow, PoleceniaHosta) {
  const int k = 14;
  // Neither document is a bad debt, so they must not turn up in the relief printed below. They
  // serve the rental register.
  dok("N 1", Data(2024, 3, 20), 8, "2000.00", false);
  dok("N 2", Data(2024, 3, 21), k, "300.00", false);
  {
    KontekstZbioru kz;
    OTWORZZBIOR("DZIENNIK");
    for (DbGoTop(); !Eof(); DbSkip()) {
      const std::string n = AllTrim(FieldGet("NUMER_DOK").tekstLub(""));
      if (n != "N 1" && n != "N 2") continue;
      // dok does not fill NAJEM_TYP, so it is added here. A record has to be locked before it is
      // written, and the commit comes before closing so that the host reads the new values.
      ASSERT_TRUE(RECLOCK());
      FieldPut("NAJEM_TYP", n == "N 1" ? 1 : 2);
      RECUNLOCK();
    }
    DbCommit();
    ZamknijZbior();
  }
  const std::string katalog = (f_ / "firma").string();
  ZamknijWszystkieDane();
  auto w = wsparcie::uruchom({"ulga-na-zle-dlugi", "ksiega", "--katalog", katalog, "--rok", "2024", "--miesiac", "3"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out,
            "Ulga na złe długi w podatku dochodowym marzec 2024\n"
            "   Lp  Kontrahent      NIP           Numer dokumentu   Data             Zwiększa     Zmniejsza\n"
            "    1  ALFA                          ZD 1              " + Data(2024, 3, 5).dtoc() + "           0,00      1 000,00\n"
            "    2  ALFA                          ZD 2              " + Data(2024, 3, 9).dtoc() + "         250,00          0,00\n"
            "Razem (2)                                                                 250,00      1 000,00\n");
  w = wsparcie::uruchom({"najem", "--katalog", katalog, "--rok", "2024", "--miesiac", "3", "--sumy"});
  ASSERT_EQ(w.kod, 0) << w.err;
  // March's rental line is 2000.00 from N 1 less 300.00 from N 2, which leaves 1700.00. Just this
  // line is looked for, so the rest of the output may vary.
  EXPECT_NE(w.out.find("Marzec              2 000,00        300,00      1 700,00"), std::string::npos) << w.out;
  w = wsparcie::uruchom({"dochod-roczny", "--katalog", katalog, "--rok", "2024", "--miesiac", "3"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("Dochód roczny 2024 – wyliczenia dla marca\n"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("   DOCHÓD"), std::string::npos) << w.out;
  w = wsparcie::uruchom({"metoda-kasowa", "--katalog", katalog, "--rok", "2024", "--miesiac", "3"});
  ASSERT_EQ(w.kod, 0) << w.err;

  struct Blad {
    std::vector<std::string> a;
    std::string komunikat;
  };
  // Wrong commands: an unknown register, a range with one end, a range reversed, and sums asked
  // for with a range. Each must end with code 1 and exactly this text on the error output.
  for (const Blad& b : std::vector<Blad>{
           {{"ulga-na-zle-dlugi", "vat"}, "Podaj rejestr ulgi: ulga-na-zle-dlugi ksiega|ryczalt --katalog FOLDER.\n"},
           {{"ulga-na-zle-dlugi", "ryczalt", "--od", "01.03.2024"}, "Zakres wymaga obu dat: --od DD.MM.RRRR --do DD.MM.RRRR.\n"},
           {{"metoda-kasowa", "--od", "01.04.2024", "--do", "01.03.2024"}, "Data --od jest późniejsza niż data --do.\n"},
           {{"najem", "--sumy", "--od", "01.03.2024", "--do", "31.03.2024"},
            "Sumy najmu liczy się od stycznia do miesiąca (--miesiac), nie dla zakresu dat.\n"}}) {
    std::vector<std::string> a = b.a;
    a.insert(a.end(), {"--katalog", katalog});
    auto r = wsparcie::uruchom(a);
    EXPECT_EQ(r.kod, 1) << b.komunikat;
    EXPECT_EQ(r.err, b.komunikat);
  }
}

// As TEST_P tests, the ones above need this instantiation to run.
NA_TRZECH_MAGAZYNACH(ListyRejestrow);
}  // namespace

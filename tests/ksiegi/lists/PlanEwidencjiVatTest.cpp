// The VAT register lists by kind driven as a bookkeeper drives them: OSS
// sales to three member states at the ECB rate of the quarter's last day
// (one document held on another workstation), IOSS by month, the SME
// register with its euro limit, the sales and purchase lists, and the
// simplified register of an exempt business with its złoty limit.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ksiegi/lists/PlanEwidencjiUproszczonej.h"
#include "ksiegi/lists/PlanEwidencjiVat.h"
#include "ksiegi/registers/EwidencjaVat.h"
#include "platform/Druki.h"
#include "platform/rdzen/SterownikOkien.h"
#include "platform/rdzen/ZrodloObszaru.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/Kursy.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/ZegarTestowy.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;
using PolaEwidencji = std::initializer_list<std::pair<const char*, Wartosc>>;

// Another workstation that holds the posted document's record locked until it is killed.
StanowiskoWProcesie zablokowanyGdzieIndziej(const char* numer) {
  return StanowiskoWProcesie::zatrzymanePo([numer] {
    OTWORZZBIOR("DZIENNIK");
    UstawFiltrSQL("NUMER_DOK={1}", {Wartosc(numer)});
    DbGoTop();
    if (!RECLOCK()) _exit(1);
  });
}

class ListyEwidencjiVat : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    rokFirmy(2024, {{"VAT", true}, {"VAT_JPK", true}});
    OtworzObiektyFirmy();
    Host().ustawZmienna("Vat_KW", Wartosc::tablica({false, false, false, false}));
    druki_ = std::make_shared<RejestrDrukow>();
    Druki::ustawSerwis(druki_);
    UstawZegar(Data(2024, 7, 15));
    PlanEwidencjiVatOss::oCache().wyczysc();
  }
  void TearDown() override {
    for (Okno* o : Okno::otwarte()) o->destroy();
    Druki::ustawSerwis(nullptr);
    PrzywrocZegar();
    FirmaTestowa::TearDown();
  }
  void dokument(const char* numer, const Data& d, int typ, const char* netto, const char* vat, PolaEwidencji inne = {}) {
    std::vector<std::pair<const char*, Wartosc>> p = {
        {"UID", Wartosc(std::string("U-") + numer)}, {"NUMER_DOK", Wartosc(numer)}, {"NAZWA_SKR", Wartosc("KLIENT")},
        {"DATA", Wartosc(d)},                        {"DATA_ZDAR", Wartosc(d)},     {"MIES_KS", Wartosc(d.miesiac())},
        {"DZIEN", Wartosc(d.dzien())},               {"MIES_VAT", Wartosc(d.miesiac())}, {"ROK_VAT", Wartosc(d.rok())},
        {"REJESTR", Wartosc(1)},                     {"TYP_FAKT", Wartosc(typ)},    {"NETTO22", Wartosc(L(netto))},
        {"VAT22", Wartosc(L(vat))},                  {"BRUTTO", Wartosc(L(netto) + L(vat))}, {"KSIEGA", Wartosc(7)}};
    for (auto& i : inne) p.push_back(i);
    KontekstZbioru k;
    OTWORZZBIOR("DZIENNIK");
    ASSERT_TRUE(RECAPPEND());
    for (auto& [n, w] : p) FieldPut(n, w);
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  Liczba kursDokumentu(const char* numer) {
    KontekstZbioru k;
    XQL("FROM DZIENNIK WHERE NUMER_DOK={1}", {Wartosc(numer)});
    Liczba w = FieldGet("KURS_EUR").liczbaLub(Liczba(0));
    XQLCLOSE();
    return w;
  }
  template <class P>
  std::shared_ptr<P> otworz(const char* klasa) {
    auto p = std::dynamic_pointer_cast<P>(KlasaONazwie(klasa).nowy());
    EXPECT_TRUE(p);
    return p;
  }
  static int kolumna(Plan& p, const std::string& tytul) {
    const auto& k = p.Przegladarka_->kolumny();
    for (size_t i = 0; i < k.size(); ++i)
      if (k[i]->tytul == tytul) return static_cast<int>(i) + 1;
    ADD_FAILURE() << "brak kolumny " << tytul;
    return 0;
  }
  // The shown rows: each column's cell as text, joined by " | ".
  static std::vector<std::string> wiersze(Plan& p, std::initializer_list<const char*> kolumny) {
    std::vector<std::string> w;
    auto& b = *p.Przegladarka_;
    for (long i = 1; i <= b.ileWierszy(); ++i) {
      std::string l;
      for (const char* k : kolumny) {
        const Wartosc v = b.komorka(i, kolumna(p, k));
        l += (l.empty() ? "" : " | ") + (v.jestLiczba() ? v.liczba().format(2, false, '.') : v.jestData() ? v.dataLub().dtoc() : AllTrim(v.tekstLub("")));
      }
      w.push_back(l);
    }
    return w;
  }
  std::shared_ptr<RejestrDrukow> druki_;
  DialogiSkryptowe dialogi_;
  SterownikOkien s_;
};

// First quarter 2024: distance sales of goods to Germany and France and a
// service to Italy. 31 March was a Sunday and 29 March a holiday of the
// ECB, so the rate of the quarter's last day is the one published on 2 April.
class ListaOss : public ListyEwidencjiVat {
 protected:
  void SetUp() override {
    ListyEwidencjiVat::SetUp();
    Kursy::magazyn()->zapisz({{ZrodloEBC, "PLN", Data(2024, 3, 28), "", L("4.3191")},
                              {ZrodloEBC, "PLN", Data(2024, 4, 2), "", L("4.3000")}});
    dokument("OSS 1", Data(2024, 1, 10), 11, "860", "163.40", {{"KRAJ", Wartosc("DE")}, {"WALUTA", Wartosc("PLN")}, {"KURS_EUR", Wartosc(L("4.3000"))}});
    dokument("OSS 2", Data(2024, 2, 12), 11, "430", "86", {{"KRAJ", Wartosc("FR")}, {"WALUTA", Wartosc("PLN")}, {"KURS_EUR", Wartosc(L("4.3500"))}});
    dokument("OSS 3", Data(2024, 3, 20), 13, "100", "22", {{"KRAJ", Wartosc("IT")}, {"WALUTA", Wartosc("EUR")}, {"KURS_EUR", Wartosc(L("1"))}});
    dokument("OSS 4", Data(2024, 3, 25), 11, "215", "40.85", {{"KRAJ", Wartosc("DE")}, {"WALUTA", Wartosc("PLN")}, {"KURS_EUR", Wartosc(L("4.4000"))}});
    // A domestic sale and an OSS sale of the second quarter stay out.
    dokument("FS 1", Data(2024, 3, 5), 0, "1000", "230");
    dokument("OSS 5", Data(2024, 4, 3), 11, "430", "81.70", {{"KRAJ", Wartosc("DE")}, {"WALUTA", Wartosc("PLN")}, {"KURS_EUR", Wartosc(L("4.3000"))}});
  }
};

TEST_P(ListaOss, KwartalWEuroIKursZOstatniegoDnia) {
  auto p = otworz<PlanEwidencjiVatOss>("PlanEwidencjiVatOss");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->title(), "Ewidencja VAT OSS na I kwartał");
  EXPECT_FALSE(p->Zaznacznik[0]);
  EXPECT_TRUE(p->Zaznacznik[1]);
  EXPECT_EQ(p->aPrzyciskKwartal[0]->kolorRamki, Wartosc(28801587));
  EXPECT_EQ(wiersze(*p, {"Numer\rdokumentu", "Rodzaj\rdostaw", "Kraj", "Netto\r[EUR]", "VAT\r[EUR]", "Kurs\rEUR"}),
            (std::vector<std::string>{"OSS 1 | Dostawa towarów | DE | 200.00 | 38.00 | 4.30",
                                      "OSS 2 | Dostawa towarów | FR | 98.85 | 19.77 | 4.35",
                                      "OSS 3 | Świadczenie usług | IT | 100.00 | 22.00 | ",
                                      "OSS 4 | Dostawa towarów | DE | 48.86 | 9.28 | 4.40"}));
  // The rate of the quarter's last day; the second workstation holds OSS 2.
  UstawOpcjeCzasuOczekiwania("0.05");
  auto inne = zablokowanyGdzieIndziej("OSS 2");
  MenuPodreczne::wybory().push_back("Aktualizuj kurs z ostatniego dnia okresu rozliczeniowego");
  s_.nacisnij(*p->Ramka_->przycisk("Inne"));
  inne.zakoncz();
  EXPECT_EQ(dialogi_.teksty(),
            (std::vector<std::string>{"Zaktualizowano kurs dla 1 dokumentów",
                                      "Nie zaktualizowano kursu dla 1 dokumentów – rekordy są używane na innym stanowisku. Spróbuj ponownie, gdy zostaną zwolnione."}));
  EXPECT_EQ(kursDokumentu("OSS 1"), L("4.3"));
  EXPECT_EQ(kursDokumentu("OSS 2"), L("4.35"));
  EXPECT_EQ(kursDokumentu("OSS 3"), L("1"));
  EXPECT_EQ(kursDokumentu("OSS 4"), L("4.3"));
  EXPECT_EQ(kursDokumentu("OSS 5"), L("4.3"));
  // The list was built again with the new rate.
  EXPECT_EQ(wiersze(*p, {"Numer\rdokumentu", "Netto\r[EUR]"})[3], "OSS 4 | 50.00");
  // Released, the held document gets its rate; then every rate stands.
  dialogi_.wyczysc();
  EXPECT_EQ(p->aktualizujKurs(), "Zaktualizowano kurs dla 1 dokumentów");
  EXPECT_EQ(kursDokumentu("OSS 2"), L("4.3"));
  EXPECT_EQ(p->aktualizujKurs(), "Wszystkie kursy są aktualne");
  EXPECT_EQ(dialogi_.teksty(), (std::vector<std::string>{"Zaktualizowano kurs dla 1 dokumentów", "Wszystkie kursy są aktualne"}));
  // Printing a quarter passes 0 and the quarter.
  s_.nacisnij(*p->Ramka_->przycisk("Drukuj"));
  ASSERT_FALSE(druki_->zadania.empty());
  EXPECT_EQ(druki_->zadania.back().formularz, "DRUKUJEWIDENCJEVATOSS");
  EXPECT_EQ(druki_->zadania.back().dane[2], Wartosc(0));
  EXPECT_EQ(druki_->zadania.back().dane[3], Wartosc(1));
  EXPECT_EQ(druki_->zadania.back().wiersze.size(), 4u);
}

// The update works on the quarter the list shows at that moment, and not
// before the quarter's last day has passed.
TEST_P(ListaOss, KwartalAktualizacjiToKwartalPokazany) {
  auto p = otworz<PlanEwidencjiVatOss>("PlanEwidencjiVatOss");
  ASSERT_TRUE(p);
  // A month of the second quarter chosen after the first quarter's view.
  s_.nacisnij(*p->aPrzyciskMiesiac[3]);
  EXPECT_EQ(p->title(), "Ewidencja VAT OSS na kwiecień");
  EXPECT_EQ(p->Filtr[1], Wartosc(1));
  // 30 June was a Sunday: the rate of the next publication, 1 July.
  Kursy::magazyn()->zapisz({{ZrodloEBC, "PLN", Data(2024, 6, 28), "", L("4.3130")}, {ZrodloEBC, "PLN", Data(2024, 7, 1), "", L("4.3090")}});
  EXPECT_EQ(p->aktualizujKurs(), "Zaktualizowano kurs dla 1 dokumentów");
  EXPECT_EQ(kursDokumentu("OSS 5"), L("4.309"));
  EXPECT_EQ(kursDokumentu("OSS 1"), L("4.3"));
  // The third quarter is not over on 15 July: nothing is read or written.
  s_.nacisnij(*p->aPrzyciskKwartal[6]);
  dialogi_.wyczysc();
  EXPECT_EQ(p->aktualizujKurs(), "Nie można pobrać kursu dla daty 30.09.2024");
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Nie można pobrać kursu dla daty 30.09.2024"});
  // No rate on file for the fourth quarter of the year before's documents: none fetched.
  UstawZegar(Data(2025, 1, 10));
  s_.nacisnij(*p->aPrzyciskKwartal[9]);
  dokument("OSS 6", Data(2024, 11, 5), 11, "100", "19", {{"KRAJ", Wartosc("DE")}, {"WALUTA", Wartosc("PLN")}, {"KURS_EUR", Wartosc(L("4.3"))}});
  EXPECT_EQ(p->aktualizujKurs(), "Nie pobrano żadnego kursu. Pobierz uaktualnienie lub skontaktuj się z producentem oprogramowania.");
  EXPECT_EQ(kursDokumentu("OSS 6"), L("4.3"));
}

TEST_P(ListaOss, EdeklaracjaBezModuluMowiWprost) {
  auto p = otworz<PlanEwidencjiVatOss>("PlanEwidencjiVatOss");
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->edeklaracja());
  EXPECT_EQ(dialogi_.ostatni(), "Moduł e-deklaracji VIU-DO nie jest dostępny w tym programie.");
}

// IOSS by month: distance sales of imported goods (type 12) only.
TEST_P(ListyEwidencjiVat, IossMiesiacami) {
  dokument("IOSS 1", Data(2024, 3, 4), 12, "100", "19", {{"KRAJ", Wartosc("DE")}, {"WALUTA", Wartosc("EUR")}, {"KURS_EUR", Wartosc(L("1"))}});
  dokument("IOSS 2", Data(2024, 4, 4), 12, "50", "10", {{"KRAJ", Wartosc("FR")}, {"WALUTA", Wartosc("EUR")}, {"KURS_EUR", Wartosc(L("1"))}});
  dokument("OSS 1", Data(2024, 3, 10), 11, "860", "163.40", {{"KRAJ", Wartosc("DE")}, {"WALUTA", Wartosc("PLN")}, {"KURS_EUR", Wartosc(L("4.3"))}});
  auto p = otworz<PlanEwidencjiVatIOSS>("PlanEwidencjiVatIOSS");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->title(), "Ewidencja VAT IOSS na marzec");
  EXPECT_EQ(wiersze(*p, {"Numer\rdokumentu", "Kraj", "Brutto\r[EUR]", "Kurs\rEUR"}), std::vector<std::string>{"IOSS 1 | DE | 119.00 | "});
  EXPECT_EQ(p->aPrzyciskMiesiac[2]->kolorRamki, Wartosc(28801587));
  for (auto& b : p->aPrzyciskKwartal) EXPECT_FALSE(b);
  s_.nacisnij(*p->aPrzyciskMiesiac[3]);
  EXPECT_EQ(wiersze(*p, {"Numer\rdokumentu"}), std::vector<std::string>{"IOSS 2"});
  s_.nacisnij(*p->Ramka_->przycisk("Drukuj"));
  EXPECT_EQ(druki_->zadania.back().formularz, "DRUKUJEWIDENCJEVATIOSS");
  EXPECT_EQ(druki_->zadania.back().dane[2], Wartosc(4));
  EXPECT_EQ(druki_->zadania.back().dane[3], Wartosc(0));
  EXPECT_FALSE(p->Ramka_->przycisk("Inne"));
}

// The SME register: the euro total runs from January whatever period is shown,
// and the notice tells the day the limit was passed.
TEST_P(ListyEwidencjiVat, SmeZLimitemWEuro) {
  Kursy::magazyn()->zapisz({{ZrodloEBC, "PLN", Data(2024, 1, 2), "", L("4")}});
  dokument("FS 1", Data(2024, 1, 15), 0, "200000", "0");
  dokument("FS 2", Data(2024, 3, 15), 0, "200000", "0");
  dokument("FS 3", Data(2024, 5, 10), 0, "4", "0");
  auto p = otworz<PlanEwidencjiSME>("PlanEwidencjiSME");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->title(), "Ewidencja SME na I kwartał");
  EXPECT_EQ(wiersze(*p, {"Numer\rdokumentu", "Wartość EUR", "Narastająco\rod początku\rroku"}),
            (std::vector<std::string>{"FS 1 | 50000.00 | 50000.00", "FS 2 | 50000.00 | 100000.00"}));
  EXPECT_FALSE(p->oInfo->isVisible());
  // May alone: built from January, shown from 1 May.
  s_.nacisnij(*p->aPrzyciskMiesiac[4]);
  EXPECT_EQ(p->title(), "Ewidencja SME na maj");
  EXPECT_EQ(wiersze(*p, {"Numer\rdokumentu", "Narastająco\rod początku\rroku"}), std::vector<std::string>{"FS 3 | 100001.00"});
  EXPECT_TRUE(p->oInfo->isVisible());
  EXPECT_EQ(p->oNapis->napis(), "Przekroczono limit podmiotowego zwolnienia z VAT w dniu 10.05.2024");
  EXPECT_EQ(p->Filtr[1], Wartosc(1));
  // Back to a period that ends before it: the notice goes.
  s_.nacisnij(*p->aPrzyciskKwartal[0]);
  EXPECT_FALSE(p->oInfo->isVisible());
  // Without the host's SME-IK information the user is told so.
  EXPECT_FALSE(p->edeklaracja());
  EXPECT_EQ(dialogi_.ostatni(), "Moduł informacji SME-IK nie jest dostępny w tym programie.");
  EXPECT_FALSE(p->Ramka_->przycisk("Drukuj"));
}

// The sales and purchase lists each keep their own fixed columns through the
// rebuild of the rate columns, and mark rows of the 180-day rule.
TEST_P(ListyEwidencjiVat, SprzedazIZakupyZWlasnymiKolumnami) {
  dokument("FS 1", Data(2024, 3, 5), 0, "1000", "230");
  dokument("FZ 1", Data(2024, 3, 6), 0, "100", "23", {{"REJESTR", Wartosc(5)}, {"DATA_OTRZ", Wartosc(Data(2024, 3, 6))}});
  for (const char* klasa : {"PlanEwidencjiVATSprzedazy", "PlanEwidencjiVatZakupow"}) {
    SCOPED_TRACE(klasa);
    auto p = otworz<PlanEwidencjiVat>(klasa);
    ASSERT_TRUE(p);
    const bool sprzedaz = std::string(klasa) == "PlanEwidencjiVATSprzedazy";
    EXPECT_EQ(p->title(), sprzedaz ? "Ewidencja VAT sprzedaży na marzec" : "Ewidencja VAT zakupów na marzec");
    EXPECT_EQ(p->nIloscKolumn, sprzedaz ? 15 : 14);
    const auto& k = p->Przegladarka_->kolumny();
    EXPECT_EQ(k[static_cast<size_t>(p->nIloscKolumn) - 1]->tytul, "Dodatkowe\rinformacje");
    EXPECT_EQ(k[static_cast<size_t>(p->nIloscKolumn)]->tytul, "Brutto");
    EXPECT_EQ(wiersze(*p, {"Numer\rdokumentu"}), std::vector<std::string>{sprzedaz ? "FS 1" : "FZ 1"});
    s_.nacisnij(*p->Ramka_->przycisk("Drukuj"));
    // The printout takes the register's sums by rate, of one register: the rate's row, then "Razem".
    const auto& dane = druki_->zadania.back().dane;
    ASSERT_EQ(dane.size(), 5u);
    EXPECT_EQ(dane[2], Wartosc(3));
    EXPECT_EQ(dane[4][3], Wartosc(true));
    const Wartosc& razem = dane[4][2][2];
    EXPECT_EQ(razem[1], Wartosc("Razem"));
    EXPECT_EQ(razem[2].liczbaLub(Liczba(-1)), Liczba(sprzedaz ? 1000 : 100));
    EXPECT_EQ(razem[3].liczbaLub(Liczba(-1)), Liczba(sprzedaz ? 230 : 23));
    // A row of the 180-day rule shows on orange; the others keep the browser's colours.
    EXPECT_EQ(p->colorBlock(), Wartosc());
    {
      KontekstZbioru k;
      p->WorkSpace->wybierz();
      DbGoTop();
      RECLOCK();
      FieldPut("PO_180_D", true);
      RECUNLOCK();
    }
    const Wartosc kolor = p->colorBlock();
    ASSERT_TRUE(kolor.jestTablica());
    EXPECT_EQ(kolor[1], Wartosc());
    EXPECT_EQ(kolor[2], Wartosc(21933552));
    p->destroy();
  }
}

// The footer's totals of each register are its sums, whatever area is
// selected when they are asked, read once: the window becoming active again
// and its footer painted anew read nothing.
TEST_P(ListyEwidencjiVat, SumyStopkiCzytaneRazNaZmianeDanych) {
  dokument("FS 1", Data(2024, 3, 5), 0, "1000", "230");
  dokument("FZ 1", Data(2024, 3, 6), 0, "100", "23", {{"REJESTR", Wartosc(5)}, {"DATA_OTRZ", Wartosc(Data(2024, 3, 6))}});
  struct Rejestr {
    const char* klasa;
    const char* brutto;
  };
  for (const Rejestr& r : {Rejestr{"PlanEwidencjiVATSprzedazy", "1230"}, Rejestr{"PlanEwidencjiVatZakupow", "123"}}) {
    SCOPED_TRACE(r.klasa);
    auto p = otworz<PlanEwidencjiVat>(r.klasa);
    ASSERT_TRUE(p);
    auto& b = *p->Przegladarka_;
    int brutto = 0;
    for (int k = 1; k <= b.colCount(); ++k)
      if (b.getColumn(k)->tytul == "Brutto") brutto = k;
    ASSERT_GT(brutto, 0);
    KontekstZbioru k;
    OTWORZZBIOR("KLIENT");
    EXPECT_EQ(b.suma(brutto), L(r.brutto));
    EXPECT_EQ(AliasObszaru(), "KLIENT");
    p->setInputFocus();
    b.refreshAll();
    b.refreshFooter();
    const auto przed = OdczytyDanych();
    EXPECT_EQ(b.suma(brutto), L(r.brutto));
    EXPECT_EQ(OdczytyDanych().zapytania, przed.zapytania);
    EXPECT_EQ(OdczytyDanych().wiersze, przed.wiersze);
    EXPECT_EQ(OdczytyDanych().rekordy, przed.rekordy);
    ZamknijZbior();
    p->destroy();
  }
}

// While a register is rebuilt its table is closed and the builder's area (the
// journal) is the one selected: the list's footer shows no totals then, not
// the journal's.
TEST_P(ListyEwidencjiVat, SumyListyBudowanegoRejestruNieSaDziennika) {
  dokument("FS 1", Data(2024, 3, 5), 0, "1000", "230");
  auto p = otworz<PlanEwidencjiVat>("PlanEwidencjiVATSprzedazy");
  ASSERT_TRUE(p);
  auto& b = *p->Przegladarka_;
  int brutto = 0;
  for (int k = 1; k <= b.colCount(); ++k)
    if (b.getColumn(k)->tytul == "Brutto") brutto = k;
  ASSERT_GT(brutto, 0);
  EXPECT_EQ(b.suma(brutto), Liczba(1230));
  auto obszar = std::dynamic_pointer_cast<ZrodloObszaru>(p->WorkSpace);
  ASSERT_TRUE(obszar);
  obszar->zamknij();
  KontekstZbioru k;
  OTWORZZBIOR("DZIENNIK");
  b.refreshFooter();
  EXPECT_EQ(b.suma(brutto), Liczba(0));
  EXPECT_TRUE(b.sumyPrzerwane());
  ZamknijZbior();
  p->destroy();
}

// With the JPK_VAT marks on, the purchase list shows the register as built: an exempt
// purchase, which has no input VAT to deduct and so no place in the file's purchase part,
// is listed all the same, beside a taxed one.
TEST_P(ListyEwidencjiVat, ZakupZwolnionyNaLiscieZakupowBezOznaczeniaJPK) {
  dokument("FZ 1", Data(2024, 3, 6), 0, "100", "23", {{"REJESTR", Wartosc(5)}, {"DATA_OTRZ", Wartosc(Data(2024, 3, 6))}});
  dokument("FZ 2", Data(2024, 3, 7), 0, "0", "0",
           {{"REJESTR", Wartosc(5)}, {"DATA_OTRZ", Wartosc(Data(2024, 3, 7))}, {"NETTOZWOL", Wartosc(L("500"))}, {"BRUTTO", Wartosc(L("500"))}});
  auto p = otworz<PlanEwidencjiVat>("PlanEwidencjiVatZakupow");
  ASSERT_TRUE(p);
  EXPECT_EQ(wiersze(*p, {"Numer\rdokumentu"}), (std::vector<std::string>{"FZ 1", "FZ 2"}));
  KontekstZbioru k;
  p->WorkSpace->wybierz();
  std::vector<bool> oznaczenia;
  for (DbGoTop(); !Eof(); DbSkip()) oznaczenia.push_back(FieldGet("JPK_ZAK").logicznaLub(false));
  EXPECT_EQ(oznaczenia, (std::vector<bool>{true, false}));
  p->destroy();
}

TEST_P(ListyEwidencjiVat, WarunekListyJestZawszeCalymWyrazeniem) {
  struct Przypadek {
    std::string wlasny;
    int ewidencja;
    std::string oczekiwany;
  };
  for (const auto& c : std::vector<Przypadek>{{"", Ewidencje::Wszystkie, ".T."},
                                             {"", 3, ".T..AND.(FIELD->NR_EWID==3)"},
                                             {"  ", Ewidencje::Brak, ".T..AND.(FIELD->NR_EWID==0)"},
                                             {"FIELD->JPK_SPRZ", 2, "FIELD->JPK_SPRZ.AND.(FIELD->NR_EWID==2)"}}) {
    EXPECT_EQ(PlanEwidencjiVat::warunek(c.wlasny, c.ewidencja), c.oczekiwany);
  }
}

// The simplified register: what counts towards the limit, the total from
// January, the limit of the year (strictly above it), and printing.
TEST_P(ListyEwidencjiVat, UproszczonaZLimitem) {
  auto wpis = [&](const char* numer, const Data& d, int ksiega, const char* brutto, int typ = 0) {
    dokument(numer, d, typ, brutto, "0", {{"KSIEGA", Wartosc(ksiega)}, {"REJESTR", Wartosc(0)}});
  };
  wpis("FS 1", Data(2024, 1, 10), 7, "150000");
  wpis("FS 2", Data(2024, 2, 10), 8, "10000");           // column 8 counts only when the company says so
  wpis("FS 3", Data(2024, 3, 10), 7, "50000");
  wpis("WDT 1", Data(2024, 3, 11), 7, "90000", 2);        // intra-Community: never
  wpis("FZ 1", Data(2024, 3, 12), 10, "5000");            // a purchase
  wpis("FS 4", Data(2024, 4, 2), 7, "0.01");
  auto p = otworz<PlanEwidencjiUproszczonej>("PlanEwidencjiUproszczonej");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->title(), "Ewidencja uproszczona dla celów podatku VAT na marzec");
  EXPECT_EQ(wiersze(*p, {"Numer\rdokumentu", "Kwota", "Narastająco\rod początku\rroku"}), std::vector<std::string>{"FS 3 | 50000.00 | 200000.00"});
  // Exactly the limit is not above it.
  EXPECT_FALSE(p->oInfo->isVisible());
  s_.nacisnij(*p->aPrzyciskMiesiac[3]);
  EXPECT_EQ(wiersze(*p, {"Numer\rdokumentu", "Narastająco\rod początku\rroku"}), std::vector<std::string>{"FS 4 | 200000.01"});
  EXPECT_TRUE(p->oInfo->isVisible());
  s_.nacisnij(*p->Ramka_->przycisk("Drukuj"));
  EXPECT_EQ(druki_->zadania.back().formularz, "DRUKUJEWIDENCJEUPROSZCZONA");
  EXPECT_EQ(druki_->zadania.back().wiersze.size(), 1u);
  p->destroy();
  // With column 8 counted, February's sale is in and March ends above the limit.
  rokFirmy(2024, {{"EUDCV_D", 1}});
  p = otworz<PlanEwidencjiUproszczonej>("PlanEwidencjiUproszczonej");
  ASSERT_TRUE(p);
  EXPECT_EQ(wiersze(*p, {"Numer\rdokumentu", "Narastająco\rod początku\rroku"}), std::vector<std::string>{"FS 3 | 210000.00"});
  EXPECT_TRUE(p->oInfo->isVisible());
  EXPECT_EQ(PlanEwidencjiUproszczonej::limit(2025), Liczba(200000));
  EXPECT_EQ(PlanEwidencjiUproszczonej::limit(2026), Liczba(240000));
}

NA_TRZECH_MAGAZYNACH(ListyEwidencjiVat);
NA_TRZECH_MAGAZYNACH(ListaOss);
}  // namespace

// "Rejestry VAT" driven as a bookkeeper drives it: the year's register
// narrowed to a month or a quarter, the filter (typed values never become
// code), the rate columns, the sums by register against hand figures, the
// posting of the VAT not deducted, and the same sums from the command line.
#include <gtest/gtest.h>

#include <algorithm>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/lists/PlanRejestru.h"
#include "platform/Druki.h"
#include "platform/Kartoteki.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/rdzen/SterownikOkien.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;
using Pola = std::initializer_list<std::pair<const char*, Wartosc>>;

class ListaRejestrowVat : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    rokFirmy(2024, {{"VAT", true}, {"VAT_JPK", true}, {"WSP_SPVAT", Liczba(80)}, {"WSP_SPVATA", Liczba(100)}});
    OtworzObiektyFirmy();
    Host().ustawZmienna("Vat_KW", Wartosc::tablica({false, true, false, false}));
    druki_ = std::make_shared<RejestrDrukow>();
    Druki::ustawSerwis(druki_);
    // March: a domestic sale, an intra-Community supply, a purchase tied to
    // taxed sales, one tied to taxed and exempt sales (80 % deducted), a
    // fixed asset; April: one sale.
    dokument("FS 1", Data(2024, 3, 5), 1, 0, {{"NETTO22", L("1000")}, {"VAT22", L("230")}, {"NETTO07", L("100")}, {"VAT07", L("8")}},
             {{"KONTO", Wartosc("700")}, {"NAZWA_SKR", Wartosc("ALFA")}});
    dokument("WDT 1", Data(2024, 3, 8), 1, 2, {{"NETTO0", L("500")}}, {{"KONTO", Wartosc("701")}, {"NAZWA_SKR", Wartosc("O'Brien \"X\"")}});
    dokument("FZ 1", Data(2024, 3, 10), 5, 0, {{"NETTO22", L("200")}, {"VAT22", L("46")}}, {{"KONTO", Wartosc("401")}});
    dokument("FZ 2", Data(2024, 3, 12), 6, 0, {{"NETTO22", L("100")}, {"VAT22", L("23")}}, {{"KONTO", Wartosc("402")}});
    dokument("ST 1", Data(2024, 3, 14), 2, 0, {{"NETTO22", L("1000")}, {"VAT22", L("230")}}, {{"KONTO", Wartosc("011")}});
    dokument("FS 2", Data(2024, 4, 2), 1, 0, {{"NETTO22", L("10")}, {"VAT22", L("2.30")}}, {{"KONTO", Wartosc("700")}});
  }
  void TearDown() override {
    for (Okno* o : Okno::otwarte()) o->destroy();
    Druki::ustawSerwis(nullptr);
    FirmaTestowa::TearDown();
  }
  void dokument(const char* numer, const Data& d, int rejestr, int typ, Pola kwoty, Pola inne) {
    std::vector<std::pair<const char*, Wartosc>> p = {{"UID", Wartosc(std::string("U-") + numer)}, {"NUMER_DOK", Wartosc(numer)},
                                                      {"NAZWA_SKR", Wartosc("BETA")},                {"DATA", Wartosc(d)},
                                                      {"MIES_KS", Wartosc(d.miesiac())},              {"DATA_OTRZ", Wartosc(d)},
                                                      {"MIES_VAT", Wartosc(d.miesiac())},             {"ROK_VAT", Wartosc(d.rok())},
                                                      {"REJESTR", Wartosc(rejestr)},                  {"TYP_FAKT", Wartosc(typ)}};
    Liczba brutto;
    for (auto& k : kwoty) {
      p.push_back(k);
      brutto += k.second.liczbaLub(0);
    }
    p.emplace_back("BRUTTO", Wartosc(brutto));
    for (auto& i : inne) p.push_back(i);
    KontekstZbioru k;
    OTWORZZBIOR("DZIENNIK");
    ASSERT_TRUE(RECAPPEND());
    for (auto& [n, w] : p) FieldPut(n, w);
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  std::shared_ptr<PlanRejestru> otworz() {
    auto p = std::dynamic_pointer_cast<PlanRejestru>(KlasaONazwie("PlanRejestru").nowy());
    EXPECT_TRUE(p);
    return p;
  }
  std::vector<std::string> numery(PlanRejestru& p) {
    std::vector<std::string> n;
    auto& b = *p.Przegladarka_;
    for (long i = 1; i <= b.ileWierszy(); ++i) n.push_back(AllTrim(b.komorka(i, kolumna(p, "Numer\rdokumentu")).tekstLub("")));
    return n;
  }
  int kolumna(PlanRejestru& p, const std::string& tytul) {
    const auto& k = p.Przegladarka_->kolumny();
    for (size_t i = 0; i < k.size(); ++i)
      if (k[i]->tytul == tytul) return static_cast<int>(i) + 1;
    ADD_FAILURE() << "brak kolumny " << tytul;
    return 0;
  }
  std::shared_ptr<RejestrDrukow> druki_;
  DialogiSkryptowe dialogi_;
  SterownikOkien s_;
};

// A row's net and gross take the net outside VAT and the exempt net as the
// company's data says; a change saved while the list is open shows from the
// list's next rebuild.
TEST_P(ListaRejestrowVat, NettoWierszaWedlugDanychFirmy) {
  dokument("NP 1", Data(2024, 3, 20), 1, 0, {{"NETTO22", L("100")}, {"VAT22", L("23")}, {"NETTO_NP", L("50")}, {"NETTOZWOL", L("30")}},
           {{"KONTO", Wartosc("700")}});
  const struct {
    bool niePodlega, zwolnione;
    const char *netto, *brutto;
  } przypadki[] = {
      {false, false, "100.00", "123.00"},
      {true, false, "150.00", "173.00"},
      {false, true, "130.00", "153.00"},
      {true, true, "180.00", "203.00"},
      {false, false, "100.00", "123.00"},
  };
  auto p = otworz();
  ASSERT_TRUE(p);
  for (const auto& c : przypadki) {
    SCOPED_TRACE(std::to_string(c.niePodlega) + std::to_string(c.zwolnione));
    rokFirmy(2024, {{"NETTO_NPV", c.niePodlega}, {"NETTO_ZWV", c.zwolnione}});
    p->AktualizujFiltr();
    const auto n = numery(*p);
    const auto i = std::find(n.begin(), n.end(), "NP 1");
    ASSERT_NE(i, n.end());
    const long wiersz = static_cast<long>(i - n.begin()) + 1;
    auto& b = *p->Przegladarka_;
    EXPECT_EQ(b.komorka(wiersz, kolumna(*p, "Netto")), Wartosc(L(c.netto)));
    EXPECT_EQ(b.komorka(wiersz, kolumna(*p, "Brutto")), Wartosc(L(c.brutto)));
  }
}

TEST_P(ListaRejestrowVat, MiesiacKwartalIKolumnyStawek) {
  auto p = otworz();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->title(), "Rejestry VAT od 01.03.2024 do 31.03.2024");
  // March is a monthly month: its five documents of both registers.
  EXPECT_EQ(numery(*p), (std::vector<std::string>{"FS 1", "WDT 1", "FZ 1", "FZ 2", "ST 1"}));
  EXPECT_TRUE(p->Zaznacznik[0]);
  EXPECT_EQ(p->aPrzyciskMiesiac[2]->kolorRamki, Wartosc(28801587));
  EXPECT_EQ(p->aPrzyciskMiesiac[3]->kolorRamki, Wartosc());
  // The rebuild keeps exactly the fixed columns: the first amount column follows them.
  const auto& k = p->Przegladarka_->kolumny();
  ASSERT_GT(k.size(), static_cast<size_t>(p->nIloscKolumn));
  EXPECT_EQ(k[static_cast<size_t>(p->nIloscKolumn)]->tytul, "Brutto");
  EXPECT_EQ(k[static_cast<size_t>(p->nIloscKolumn) - 1]->tytul, "Dodatkowe\rinformacje");
  std::vector<std::string> kwoty;
  for (size_t i = static_cast<size_t>(p->nIloscKolumn); i < k.size(); ++i) kwoty.push_back(k[i]->tytul);
  EXPECT_EQ(kwoty, (std::vector<std::string>{"Brutto", "Netto", "VAT", "Netto 23%", "VAT 23%", "Netto 8%", "VAT 8%", "Netto 5%", "VAT 5%",
                                             "Netto 4%", "VAT 4%", "Netto 0%", "Netto\rzwolnione", "Bez\rodliczeń", "W tym\rVAT", "Nie podlega\r(bez VAT)",
                                             "VAT nieodliczony związany z\rsprzedażą zwolnioną"}));
  // The purchase tied to exempt sales too shows the 80 % deducted.
  auto& b = *p->Przegladarka_;
  EXPECT_EQ(b.komorka(4, kolumna(*p, "VAT 23%")), Wartosc(L("18.40")));
  const size_t przed = k.size();
  // The second quarter, settled quarterly, is one button over its three months.
  ASSERT_TRUE(p->aPrzyciskKwartal[3]);
  s_.nacisnij(*p->aPrzyciskKwartal[3]);
  EXPECT_EQ(numery(*p), (std::vector<std::string>{"FS 2"}));
  EXPECT_EQ(p->title(), "Rejestry VAT od 01.04.2024 do 30.06.2024");
  EXPECT_FALSE(p->Zaznacznik[0]);
  EXPECT_TRUE(p->Zaznacznik[1]);
  for (auto& m : p->aPrzyciskMiesiac) EXPECT_EQ(m->kolorRamki, Wartosc(28801587));
  EXPECT_EQ(p->Przegladarka_->kolumny().size(), przed);
  EXPECT_EQ(p->jpk(), Wartosc());
  EXPECT_EQ(dialogi_.ostatni(), "Proszę wybrać miesiąc");
  // "Drukuj" prints the rows the list shows.
  s_.nacisnij(*p->Ramka_->przycisk("Drukuj"));
  ASSERT_FALSE(druki_->zadania.empty());
  EXPECT_EQ(druki_->zadania.back().formularz, "DRUKUJEWIDENCJEVAT");
  EXPECT_EQ(druki_->zadania.back().wiersze.size(), 1u);
}

// Typed values reach the record filter only as literals: quotes, operators
// and code in a partner's name or a marking select nothing more.
TEST_P(ListaRejestrowVat, FiltrZWrogimiWartosciami) {
  auto p = otworz();
  ASSERT_TRUE(p);
  auto filtr = [&](std::initializer_list<std::pair<int, Wartosc>> kryteria) {
    std::array<bool, 14> z{};
    std::array<Wartosc, 14> v = {Wartosc(3), Wartosc(1), Wartosc(1), Wartosc(false), Wartosc(1), Wartosc(1), Wartosc(""),
                                 Wartosc(0), Wartosc(false), Wartosc(""), Wartosc(""), Wartosc(""), Wartosc(""), Wartosc("")};
    z[0] = true;
    for (auto& [n, w] : kryteria) {
      z[static_cast<size_t>(n - 1)] = true;
      v[static_cast<size_t>(n - 1)] = w;
    }
    p->AktualizujFiltr(z, v);
    return numery(*p);
  };
  using N = std::vector<std::string>;
  struct Przypadek {
    const char* opis;
    std::initializer_list<std::pair<int, Wartosc>> kryteria;
    N wynik;
  } przypadki[] = {
      {"kontrahent", {{7, Wartosc("ALFA")}}, N{"FS 1"}},
      {"nazwa z cudzysłowami", {{7, Wartosc("O'Brien \"X\"")}}, N{"WDT 1"}},
      {"wstrzyknięte .OR.", {{7, Wartosc("x\").OR.(.T.).OR.(\"")}}, N{}},
      {"wstrzyknięte apostrofem", {{7, Wartosc("x').OR.(.T.).OR.('")}}, N{}},
      {"placeholder w wartości", {{7, Wartosc("{8}")}}, N{}},
      {"oznaczenie z kodem", {{12, Wartosc("MK\"+FileDelete(\"x\")+\"")}}, N{}},
      {"konta", {{10, Wartosc("401")}, {13, Wartosc("402")}}, N{"FZ 1", "FZ 2"}},
      {"wzorzec konta 4?1", {{11, Wartosc("4?1")}}, N{"FZ 1"}},
      {"wzorzec bez cyfr", {{11, Wartosc("???")}}, N{"FS 1", "WDT 1", "FZ 1", "FZ 2", "ST 1"}},
      {"rejestry 5 lub 6", {{3, Wartosc(5)}, {5, Wartosc(6)}}, N{"FZ 1", "FZ 2"}},
      {"tylko drugi rejestr grupy", {{5, Wartosc(2)}}, N{"ST 1"}},
      {"transakcja", {{8, Wartosc(2)}}, N{"WDT 1"}},
      {"bez korekty", {{4, Wartosc(false)}}, N{"FS 1", "WDT 1", "FZ 1", "FZ 2", "ST 1"}},
      {"zły dług", {{9, Wartosc(true)}}, N{}},
      {"pusta wartość kontrahenta", {{7, Wartosc()}}, N{}},
  };
  for (auto& c : przypadki) EXPECT_EQ(filtr(c.kryteria), c.wynik) << c.opis;
  // Nothing ticked: the base condition alone, every document of the year.
  p->AktualizujFiltr(std::array<bool, 14>{}, std::nullopt);
  EXPECT_EQ(numery(*p).size(), 6u);
  EXPECT_EQ(p->title(), "Rejestry VAT od 01.01.2024 do 31.12.2024");
  EXPECT_EQ(p->wyrazenieFiltru(), "(FIELD->JPK_ZAK .OR. FIELD->JPK_SPRZ)");
}

// The filter dialog remembers what was applied; "Anuluj" changes nothing.
TEST_P(ListaRejestrowVat, OknoFiltru) {
  auto p = otworz();
  ASSERT_TRUE(p);
  p->UstawFiltr();
  auto& o = *p->oknoFiltru;
  EXPECT_EQ(o.title(), "Wybierz filtr");
  s_.zaznacz(s_.znajdz(o, "Zaznacz Kontrahent"));
  // The month's value, not the box before it that bears the same caption.
  Pole* miesiac = nullptr;
  DlaKazdej(o, [&](Kontrolka& k) {
    if (auto* p = dynamic_cast<Pole*>(&k); !miesiac && p && p->nazwa == "Miesiąc zaliczenia do VAT")
      miesiac = p;
  });
  ASSERT_TRUE(miesiac);
  EXPECT_EQ(miesiac->PobierzDana(), Wartosc(3));
  s_.zaznacz(s_.znajdz(o, "Zaznacz Kwartał zaliczenia do VAT"));
  EXPECT_EQ(dynamic_cast<Pole&>(s_.znajdz(o, "Zaznacz Miesiąc zaliczenia do VAT")).PobierzDana(), Wartosc(false));
  s_.anuluj(o);
  EXPECT_TRUE(p->Zaznacznik[0]);
  EXPECT_FALSE(p->Zaznacznik[6]);
  EXPECT_EQ(numery(*p).size(), 5u);
}

// Hand figures of March: sales 1000 + 100 at 23 % and 8 %, 500 at 0 %;
// purchases 200 (taxed), 100 (80 % deducted), a fixed asset of 1000.
TEST_P(ListaRejestrowVat, SumyWedlugRejestrowIKsiegowanieNieodliczonegoVat) {
  auto p = otworz();
  ASSERT_TRUE(p);
  auto okno = p->Zestawienie();
  ASSERT_TRUE(okno);
  EXPECT_EQ(okno->title(), "Sumy");
  SumyRejestruVat s;
  {
    KontekstZbioru k;
    p->WorkSpace->wybierz();
    s = SumyRejestruVat::policz();
  }
  auto wiersz = [&](const std::string& etykieta) -> std::vector<Wartosc> {
    for (auto& w : s.aTabela)
      if (w[0].tekstLub("") == etykieta) return w;
    ADD_FAILURE() << "brak wiersza " << etykieta;
    return std::vector<Wartosc>(17);
  };
  ASSERT_EQ(s.aTabela[0].size(), 17u);  // no amounts at the transitional rates
  auto sprzedaz = wiersz(PoleRejestru::opis(1));
  // gross, net, VAT, then net and VAT of slots 22, 12, 7 and 3, net 0 %
  EXPECT_EQ(sprzedaz[1], Wartosc(L("1838")));
  EXPECT_EQ(sprzedaz[2], Wartosc(L("1600")));
  EXPECT_EQ(sprzedaz[3], Wartosc(L("238")));
  EXPECT_EQ(sprzedaz[4], Wartosc(L("1000")));
  EXPECT_EQ(sprzedaz[8], Wartosc(L("100")));
  EXPECT_EQ(sprzedaz[9], Wartosc(L("8")));
  EXPECT_EQ(sprzedaz[12], Wartosc(L("500")));
  EXPECT_EQ(wiersz("- Krajowa dostawa towarów i usług")[2], Wartosc(L("1100")));
  EXPECT_EQ(wiersz("- Wewnątrzwspólnotowa dostawa towarów")[2], Wartosc(L("500")));
  // 46 + 18.40 + 230 deducted.
  EXPECT_EQ(wiersz("2-7 - Opodatkowane nabycie")[3], Wartosc(L("294.40")));
  EXPECT_EQ(wiersz(PoleRejestru::opis(6))[3], Wartosc(L("18.40")));
  // Input VAT: taxed only 46 and 230; tied to both 23, of which 4.60 is not deducted.
  EXPECT_EQ(s.aVat[1][1], Wartosc(L("46")));
  EXPECT_EQ(s.aVat[0][1], Wartosc(L("230")));
  EXPECT_EQ(s.aVat[1][2], Wartosc(L("23")));
  EXPECT_EQ(s.aVat[1][3], Wartosc(L("4.60")));
  EXPECT_EQ(s.nWartosc, L("4.60"));

  // The posting: a menu of two ways; the editor for a cost of 4.60 on the month's last day.
  wpis("KLIENT", {{"NAZWA_SKR", Wartosc("URZĄD")}});
  KartotekaKontrahentowSpecjalnych::ustaw("Księgowanie nieodliczonego VAT", "URZĄD");
  Host().ustawZmienna("MiesiacE", Wartosc::tablica({"Styczeń", "Luty", "Marzec", "Kwiecień", "Maj", "Czerwiec", "Lipiec", "Sierpień", "Wrzesień",
                                                    "Październik", "Listopad", "Grudzień"}));
  auto e = std::dynamic_pointer_cast<EdycjaWpisu>(p->Ksieguj(s.nWartosc, false));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->title(), "Księgowanie nieodliczonego VAT-u od zakupów związanych z czynnościami opodatkowanymi i zwolnionymi");
  EXPECT_EQ(e->numerDokumentu(), "Zestawienie VAT marzec 2024");
  EXPECT_EQ(e->opis(), "Nieodliczony VAT za marzec");
  EXPECT_EQ(e->kontrahent(), "URZĄD");
  EXPECT_EQ(e->dataDokumentu(), Data(2024, 3, 31));
  EXPECT_EQ(e->rodzajRejestru(), 0);
  EXPECT_EQ(e->razem(), L("4.60"));
  e->anuluj();

  // With an internal document: the editor will write it with the entry, under the next free number.
  auto z = std::dynamic_pointer_cast<EdycjaWpisu>(p->Ksieguj(s.nWartosc, true));
  ASSERT_TRUE(z);
  EXPECT_TRUE(z->lWprowadzDowodWewnetrzny);
  EXPECT_EQ(z->numerDokumentu(), "DW 00001/2024");
  z->anuluj();
}

TEST_P(ListaRejestrowVat, KsiegowanieNieodliczonegoVatOdmawia) {
  auto p = otworz();
  ASSERT_TRUE(p);
  rokFirmy(2024, {{"RYCZALT", true}});
  // The lump-sum check comes first, even for a zero amount.
  p->KsiegujMenu(p->Ramka_->przycisk("Suma").get(), Liczba(0));
  EXPECT_EQ(dialogi_.ostatni(), "Nie można zaksięgować nieodliczonego VAT-u rozliczając się według ewidencji przychodów");
  rokFirmy(2024, {{"RYCZALT", false}});
  p->KsiegujMenu(p->Ramka_->przycisk("Suma").get(), Liczba(0));
  EXPECT_EQ(dialogi_.ostatni(), "Nie można zaksięgować nieodliczonego VAT-u, gdyż ich suma w tym miesiącu jest równa zeru");
  // Posting automatically (the share in WSP_SPVATA) leaves nothing to post by hand.
  rokFirmy(2024, {{"WSP_SPVAT", Liczba(100)}, {"WSP_SPVATA", Liczba(80)}});
  auto o = p->Zestawienie();
  ASSERT_TRUE(o);
  EXPECT_FALSE(s_.znajdz(*o, "Księguj nieodliczony VAT").isEnabled());
  // Posting by hand (the share in WSP_SPVAT, WSP_SPVATA full): offered.
  rokFirmy(2024, {{"WSP_SPVAT", Liczba(80)}, {"WSP_SPVATA", Liczba(100)}});
  o = p->Zestawienie();
  ASSERT_TRUE(o);
  EXPECT_TRUE(s_.znajdz(*o, "Księguj nieodliczony VAT").isEnabled());
}

NA_TRZECH_MAGAZYNACH(ListaRejestrowVat);

}  // namespace

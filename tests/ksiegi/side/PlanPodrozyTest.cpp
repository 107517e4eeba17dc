// The trip list: posting through the entry editor, the posting state, the
// filter, deleting, and the trip printout from the list and from the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/side/EdycjaPodrozySluzbowej.h"
#include "ksiegi/side/PlanPodrozySluzbowych.h"
#include "ksiegi/side/PodrozSluzbowa.h"
#include "ksiegi/side/PrzegladarkaPodrozySluzbowej.h"
#include "platform/Druki.h"
#include "platform/Kartoteki.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/Rdzen.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/Kursy.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/Polecenie.h"
#include "support/Skroty.h"

namespace {

using wsparcie::L;

// ---------------------------------------------------------------- meals in words

struct Posilki {
  long sniadania, obiady, kolacje;
  const char* tekst;
};

// Polish agreement for every count: only 1 itself is singular (21 obiadów), 2-4 and 22-24 "few", 12-14 "many".
const Posilki kPosilki[] = {
    {1, 1, 1, "1 śniadanie, 1 obiad, 1 kolacja"}, {0, 3, 0, "3 obiady"},  {0, 21, 0, "21 obiadów"}, {5, 0, 0, "5 śniadań"},
    {0, 0, 12, "12 kolacji"},                     {0, 0, 22, "22 kolacje"}, {2, 0, 5, "2 śniadania, 5 kolacji"}, {0, 13, 0, "13 obiadów"},
    {0, 0, 0, ""},                                {0, 101, 0, "101 obiadów"}, {0, 112, 0, "112 obiadów"}, {0, 104, 0, "104 obiady"},
};

TEST(PodrozSluzbowa, PosilkiSlownie) {
  for (const auto& p : kPosilki) {
    PodrozSluzbowa d;
    d.nSniadania = p.sniadania;
    d.nObiady = p.obiady;
    d.nKolacje = p.kolacje;
    EXPECT_EQ(d.cPosilki(), p.tekst);
  }
}

// ---------------------------------------------------------------- the list

class PlanPodrozy : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    Druki::ustawSerwis(druki_);
    Kontrahent k;
    k.nazwaSkr = "DELEGACJE";
    k.nazwaPel = "Podróże służbowe";
    KartotekaKlientow::zapisz(k);
    KontoKsiegowe z;
    z.konto = "402";
    z.nazwa = "Podróże służbowe";
    z.ksiega = 14;
    PlanKont::zapisz(z);
    KartotekaKontrahentowSpecjalnych::ustaw("Księgowanie podróży służbowych", "DELEGACJE");
  }
  void TearDown() override {
    for (auto& o : okna_) o->destroy();
    if (plan_) plan_->destroy();
    Druki::ustawSerwis(nullptr);
    FirmaTestowa::TearDown();
  }

  void podroz(long numer, const char* nazwisko, const char* kraj, Data rozliczenie, const char* razem, int stan = 0) {
    wpis("PODROZ", {{"NUMER", Wartosc(numer)},
                    {"DATA_ROZ", Wartosc(rozliczenie)},
                    {"NAZWISKO", Wartosc(nazwisko)},
                    {"IMIE", Wartosc("Jan")},
                    {"KRAJ", Wartosc(kraj)},
                    {"WALUTA", Wartosc("")},
                    {"DATA_OD", Wartosc(rozliczenie - 2)},
                    {"CZAS_OD", Wartosc("08:00")},
                    {"DATA_DO", Wartosc(rozliczenie - 1)},
                    {"CZAS_DO", Wartosc("20:00")},
                    {"OBIADY", Wartosc(1)},
                    {"RAZEM", Wartosc(L(razem))},
                    {"MIEJSCOWOS", Wartosc("Gdańsk")},
                    {"STAN", Wartosc(stan)}});
  }
  void linia(long numer, const char* nazwa, const char* wartosc, const char* bezkup) {
    wpis("PODROZT", {{"NUMER", Wartosc(numer)},
                     {"NAZWA", Wartosc(nazwa)},
                     {"WARTOSC_W", Wartosc(L(wartosc))},
                     {"WALUTA", Wartosc("PLN")},
                     {"KURS", Wartosc(L("1"))},
                     {"WARTOSC", Wartosc(L(wartosc))},
                     {"BEZKUP_P", Wartosc(L(bezkup))}});
  }
  PlanPodrozySluzbowych& otworz() {
    plan_ = std::make_shared<PlanPodrozySluzbowych>();
    EXPECT_TRUE(plan_->init());
    return *plan_;
  }
  // The list's row of a trip made current.
  void idz(long numer) {
    auto& w = *plan_->WorkSpace;
    for (long i = 1; i <= w.ileWierszy(); ++i) {
      w.idzDoPozycji(i);
      if (w.wartoscPola("NUMER").calkowitaLub(0) == numer) return;
    }
    FAIL() << "brak podróży " << numer;
  }
  std::vector<long> widoczne() {
    std::vector<long> n;
    auto& w = *plan_->WorkSpace;
    w.odswiez();
    for (long i = 1; i <= w.ileWierszy(); ++i)
      if (w.idzDoPozycji(i)) n.push_back(w.wartoscPola("NUMER").calkowitaLub(0));
    return n;
  }
  long stan(long numer) {
    KontekstZbioru k;
    long s = -1;
    if (XQL("FROM PODROZ WHERE NUMER={1}", Wartosc(numer))) s = FieldGet("STAN").calkowitaLub(0);
    XQLCLOSE();
    return s;
  }
  // "NUMER_DOK | OPIS | BRUTTO" of the entered documents.
  std::vector<std::string> wpisy() {
    KontekstZbioru k;
    std::vector<std::string> w;
    for (bool b = XQL("FROM WPISY"); b; b = XQLNEXT())
      w.push_back(AllTrim(FieldGet("NUMER_DOK").tekstLub("")) + " | " + AllTrim(FieldGet("OPIS").tekstLub("")) + " | " +
                  FieldGet("BRUTTO").liczbaLub(Liczba(0)).format(2, false, '.'));
    XQLCLOSE();
    return w;
  }
  std::shared_ptr<EdycjaWpisu> ksieguj(long numer, bool zDowodem) {
    idz(numer);
    auto e = plan_->ksieguj(zDowodem);
    if (e) {
      // The bookkeeper's part: the ledger account, which brings its book column.
      e->ustawKonto(Wartosc("402"));
      e->ZmianaKonta();
      wpisane_.push_back(e);
    }
    return e;
  }

  DialogiSkryptowe d_;
  SterownikOkien s_;
  std::shared_ptr<RejestrDrukow> druki_ = std::make_shared<RejestrDrukow>();
  std::shared_ptr<PlanPodrozySluzbowych> plan_;
  std::vector<std::shared_ptr<OknoEdycji>> okna_;
  std::vector<std::shared_ptr<EdycjaWpisu>> wpisane_;
};
NA_TRZECH_MAGAZYNACH(PlanPodrozy);

// A month of trips posted through the entry editor: each its own entry, each marked once, none twice.
TEST_P(PlanPodrozy, MiesiacPodrozyKsiegowanyPrzezEdytor) {
  podroz(1, "Nowak", "Polska", Data(2024, 3, 5), "120.50");
  podroz(2, "Nowak", "Polska", Data(2024, 3, 12), "45.00");
  podroz(3, "Nowak", "Niemcy", Data(2023, 12, 28), "345.67");
  otworz();
  auto e1 = ksieguj(1, false);
  ASSERT_TRUE(e1);
  EXPECT_EQ(e1->title(), "Księgowanie podróży służbowej");
  EXPECT_EQ(e1->numerDokumentu(), "Podróż służbowa nr 1/2024");
  EXPECT_EQ(e1->opis(), "Podróż służbowa");
  EXPECT_EQ(e1->kontrahent(), "DELEGACJE");
  EXPECT_EQ(e1->razem(), L("120.50"));
  EXPECT_EQ(e1->dataDokumentu(), Data(2024, 3, 5));
  // The same trip cannot be sent to a second editor while the first is open.
  EXPECT_FALSE(plan_->ksieguj(false));
  EXPECT_EQ(d_.ostatni(), "Podróż służbowa nr 1 jest już księgowana w otwartym oknie. Zapisz lub anuluj tamten dokument.");
  // The list has moved on by the time the entry is saved: trip 1 is still the one marked.
  idz(2);
  // The editor asks whether to post at once; the entries stay entered.
  d_.odpowiedz(false);
  ASSERT_TRUE(e1->Ok()) << d_.ostatni();
  EXPECT_EQ(stan(1), 1);
  EXPECT_EQ(stan(2), 0);
  // Cancelling leaves the trip unposted.
  auto e2 = ksieguj(2, false);
  ASSERT_TRUE(e2);
  e2->anuluj();
  EXPECT_EQ(stan(2), 0);
  d_.odpowiedz(false);
  ASSERT_TRUE(ksieguj(2, false)->Ok()) << d_.ostatni();
  // The accounting year numbers the document, not the year of the settlement date.
  auto e3 = ksieguj(3, false);
  ASSERT_TRUE(e3);
  EXPECT_EQ(e3->numerDokumentu(), "Podróż służbowa nr 3/2024");
  e3->anuluj();
  EXPECT_EQ(stan(3), 0);
  EXPECT_EQ(wpisy(), (std::vector<std::string>{"Podróż służbowa nr 1/2024 | Podróż służbowa | 120.50",
                                               "Podróż służbowa nr 2/2024 | Podróż służbowa | 45.00"}));

  // A posted trip: neither posted again, nor edited, but previewed.
  idz(1);
  EXPECT_FALSE(plan_->ksieguj(false));
  EXPECT_EQ(d_.ostatni(), "Nie można zaksięgować podróży służbowej, która jest już zaksięgowana");
  plan_->ksiegujMenu(plan_->Ramka_->przycisk("Księguj").get());
  EXPECT_EQ(d_.ostatni(), "Nie można zaksięgować podróży służbowej, która jest już zaksięgowana");
  plan_->edytuj();
  EXPECT_EQ(d_.ostatni(), "Nie można edytować zaksięgowanej podróży służbowej");
  EXPECT_FALSE(plan_->oknoEdycji);
  plan_->podglad();
  ASSERT_TRUE(plan_->oknoEdycji);
  EXPECT_EQ(plan_->oknoEdycji->title(), "Podgląd podróży służbowej");
  EXPECT_EQ(plan_->Przegladarka_->komorka(plan_->WorkSpace->pozycja(), 9), Wartosc("Tak"));
  EXPECT_EQ(wpisy().size(), 2u);
}

// A trip of the year's list settled in the previous year is posted into this
// year's book, the accounting month's first day its booking date; the
// document keeps the settlement date. With an internal document too.
TEST_P(PlanPodrozy, RozliczonaWPoprzednimRokuKsiegowanaWBiezacym) {
  Host().ustawOkres(2024, 1);
  podroz(3, "Nowak", "Niemcy", Data(2023, 12, 28), "345.67");
  podroz(4, "Nowak", "Polska", Data(2023, 12, 29), "100.00");
  otworz();
  auto e = ksieguj(3, false);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->dataDokumentu(), Data(2023, 12, 28));
  d_.odpowiedz(false);
  ASSERT_TRUE(e->Ok()) << d_.ostatni();
  EXPECT_EQ(stan(3), 1);
  d_.odpowiedz(false);  // no printout of the internal proof
  d_.odpowiedz(false);
  auto f = ksieguj(4, true);
  ASSERT_TRUE(f);
  ASSERT_TRUE(f->Ok()) << d_.ostatni();
  EXPECT_EQ(stan(4), 1);
  EXPECT_EQ(wpisy(), (std::vector<std::string>{"Podróż służbowa nr 3/2024 | Podróż służbowa | 345.67",
                                               "DW 00001/2024 | Podróż służbowa Nr 4/2024 | 100.00"}));
  KontekstZbioru k;
  std::vector<std::string> daty;
  for (bool b = XQL("FROM WPISY WHERE ROK={1} ORDER BY DATA", Wartosc(2024)); b; b = XQLNEXT())
    daty.push_back(FieldGet("DATA").dataLub().dtoc() + " " + FunkcjeKsiegowe::dataKsiegowania().dtoc());
  XQLCLOSE();
  EXPECT_EQ(daty, (std::vector<std::string>{"28.12.2023 01.01.2024", "29.12.2023 01.01.2024"}));
}

// With an internal document the deductible parts of the lines go to the editor; the rest is the first line.
TEST_P(PlanPodrozy, KsiegowanieZDowodemWewnetrznym) {
  podroz(12, "Nowak", "Polska", Data(2024, 3, 20), "345.67");
  linia(12, "Nocleg", "200.00", "0");
  linia(12, "Parking", "50.00", "20");
  linia(12, "Prywatne", "30.00", "100");
  otworz();
  d_.odpowiedz(false);  // no printout of the internal proof
  d_.odpowiedz(false);  // the editor's question on saving: the entry stays entered
  auto e = ksieguj(12, true);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->opis(), "Podróż służbowa Nr 12/2024");
  ASSERT_TRUE(e->Ok()) << d_.ostatni();
  KontekstZbioru k;
  std::vector<std::string> dwt;
  for (bool b = XQL("FROM DWT"); b; b = XQLNEXT())
    dwt.push_back(AllTrim(FieldGet("NAZWA").tekstLub("")) + " " + FieldGet("CENA").liczbaLub(Liczba(0)).format(2, false, '.'));
  XQLCLOSE();
  EXPECT_EQ(dwt, (std::vector<std::string>{"Podróż służbowa Nr 12/2024 105.67", "Nocleg 200.00", "Parking 40.00", "Prywatne 0.00"}));
  EXPECT_EQ(stan(12), 1);
  auto t = d_.teksty();
  EXPECT_NE(std::find(t.begin(), t.end(), "Czy chcesz teraz wydrukować dowód wewnętrzny?"), t.end());
}

// The state switch asks, toggles, and tells when the record is locked elsewhere.
TEST_P(PlanPodrozy, ZmianaStanuKsiegowania) {
  podroz(1, "Nowak", "Polska", Data(2024, 3, 5), "10");
  otworz();
  d_.odpowiedz(false);
  plan_->zmienStanKsiegowania();
  EXPECT_EQ(d_.ostatni(), "Czy jesteś pewien, że chcesz zmienić stan zaksięgowania podróży służbowej?");
  EXPECT_EQ(stan(1), 0);
  d_.odpowiedz(true);
  plan_->zmienStanKsiegowania();
  EXPECT_EQ(stan(1), 1);
  {
    auto inne = InneStanowisko::blokadaRekordu("PODROZ", "NUMER", Wartosc(1));
    plan_->zmienStanKsiegowania(false);
  }
  EXPECT_EQ(d_.ostatni(), "Nie można zmienić stanu zaksięgowania podróży służbowej nr 1 – rekord jest używany na innym stanowisku.");
  EXPECT_EQ(stan(1), 1);
  // Back to 0, it can be posted again.
  plan_->zmienStanKsiegowania(false);
  EXPECT_EQ(stan(1), 0);
  EXPECT_TRUE(ksieguj(1, false));
}

// The posting that cannot mark its trip says so: the entry is saved, the trip is not marked.
TEST_P(PlanPodrozy, ZaksiegowanaPodrozZablokowanaNaInnymStanowisku) {
  podroz(1, "Nowak", "Polska", Data(2024, 3, 5), "10");
  otworz();
  EXPECT_FALSE(PlanPodrozySluzbowych::oznaczZaksiegowana(2));
  EXPECT_EQ(d_.ostatni(), "Dokument zapisano, ale podróży służbowej nr 2 już nie ma w roku 2024.");
  {
    auto inne = InneStanowisko::blokadaRekordu("PODROZ", "NUMER", Wartosc(1));
    EXPECT_FALSE(PlanPodrozySluzbowych::oznaczZaksiegowana(1));
  }
  EXPECT_EQ(d_.ostatni(),
            "Dokument zapisano, ale nie można oznaczyć podróży służbowej nr 1 jako zaksięgowanej – rekord jest używany na innym stanowisku. "
            "Zmień jej stan przyciskiem „Zmień stan ks”.");
  EXPECT_EQ(stan(1), 0);
}

// Filter values are data, never code; person and country match exactly, the dates inclusively.
TEST_P(PlanPodrozy, FiltrZWrogimiWartosciami) {
  podroz(1, "Nowak", "Polska", Data(2024, 3, 1), "10");
  podroz(2, "Kowalski", "Niemcy", Data(2024, 3, 15), "10");
  podroz(3, "O'Brien", "Polska", Data(2024, 3, 31), "10");
  otworz();
  const Wartosc pusta;
  auto filtr = [&](std::array<bool, 4> z, std::array<Wartosc, 4> w) {
    plan_->aktualizujFiltr(z, w);
    return widoczne();
  };
  const Wartosc od(Data(2024, 3, 15)), do_(Data(2024, 3, 31));
  EXPECT_EQ(filtr({false, false, true, false}, {pusta, pusta, od, do_}), (std::vector<long>{2, 3}));
  EXPECT_EQ(filtr({false, false, false, true}, {pusta, pusta, Wartosc(Data(2024, 3, 1)), Wartosc(Data(2024, 3, 15))}),
            (std::vector<long>{1, 2}));
  EXPECT_EQ(filtr({true, false, false, false}, {Wartosc("O'Brien Jan"), pusta, od, do_}), (std::vector<long>{3}));
  for (const char* wrogi : {"x')+AllTrim(FIELD->IMIE)=='", "' .OR. .T. .OR. '", "\" .OR. .T. .OR. \"", "Nowak Jan\" .OR. \"x", "]] .OR. .T. [["}) {
    SCOPED_TRACE(wrogi);
    EXPECT_EQ(filtr({true, false, false, false}, {Wartosc(wrogi), pusta, od, do_}), std::vector<long>{});
    EXPECT_EQ(filtr({false, true, false, false}, {pusta, Wartosc(wrogi), od, do_}), std::vector<long>{});
  }
  EXPECT_EQ(filtr({false, true, false, false}, {pusta, Wartosc("Polska"), od, do_}), (std::vector<long>{1, 3}));
  EXPECT_EQ(filtr({false, false, false, false}, {pusta, pusta, od, do_}), (std::vector<long>{1, 2, 3}));
}

// Deleting trip 7 takes its lines and nothing of trips 17 and 70.
TEST_P(PlanPodrozy, UsuniecieZLiniami) {
  for (long n : {7, 17, 70}) {
    podroz(n, "Nowak", "Polska", Data(2024, 3, 1), "10");
    linia(n, "Bilet", "10", "0");
  }
  linia(7, "Hotel", "10", "0");
  otworz();
  idz(7);
  d_.odpowiedz(false);
  plan_->usun();
  EXPECT_EQ(d_.ostatni(), "Czy jesteś pewien, że chcesz usunąć podróż służbową numer 7?");
  EXPECT_EQ(widoczne(), (std::vector<long>{7, 17, 70}));
  idz(7);
  d_.odpowiedz(true);
  plan_->usun();
  EXPECT_EQ(widoczne(), (std::vector<long>{17, 70}));
  KontekstZbioru k;
  std::vector<long> linie;
  for (bool b = XQL("FROM PODROZT"); b; b = XQLNEXT()) linie.push_back(FieldGet("NUMER").calkowitaLub(0));
  XQLCLOSE();
  EXPECT_EQ(linie, (std::vector<long>{17, 70}));
}

// The detail pane: the current trip's lines, numbered; a trip without lines
// shows no row, not a numbered blank one.
TEST_P(PlanPodrozy, SzczegolyBezLinii) {
  podroz(1, "Nowak", "Polska", Data(2024, 3, 1), "10");
  podroz(2, "Kowalski", "Polska", Data(2024, 3, 2), "20");
  linia(2, "Bilet", "20", "25");
  otworz();
  auto& d = *plan_->PrzegladarkaDodatkowa;
  ASSERT_EQ(d.ileWierszy(), 1);
  EXPECT_EQ(d.komorka(1, 1), Wartosc("1"));
  EXPECT_EQ(d.komorka(1, 2), Wartosc("Bilet"));
  EXPECT_EQ(d.komorka(1, 7), Wartosc("75,00%"));
  idz(1);
  plan_->aktualizujPrzegladarkeDodatkowa();
  EXPECT_EQ(d.ileWierszy(), 0);
  EXPECT_EQ(d.biezacy(), 0);
}

// The marked trips printed in one printout, read from storage.
TEST_P(PlanPodrozy, WydrukZaznaczonych) {
  podroz(1, "Nowak", "Polska", Data(2024, 3, 1), "10");
  podroz(2, "Kowalski", "Polska", Data(2024, 3, 2), "20");
  linia(2, "Bilet", "20", "25");
  otworz();
  for (long n : {1, 2}) {
    idz(n);
    plan_->ZmienZaznaczenie();
  }
  plan_->drukujPozycje();
  ASSERT_EQ(druki_->zadania.size(), 1u);
  const auto& z = druki_->zadania[0];
  EXPECT_EQ(z.formularz, "DrukujPodrozSluzbowa");
  ASSERT_EQ(z.dane[0].tablica().size(), 2u);
  const Tablica& druga = z.dane[0].tablica()[1].tablica();
  EXPECT_EQ(druga[2], Wartosc("Jan Kowalski"));
  EXPECT_EQ(druga[14], Wartosc("1 obiad"));
  const Tablica& poz = druga[23].tablica();
  ASSERT_EQ(poz.size(), 1u);
  ASSERT_EQ(poz[0].tablica().size(), 6u);
  std::string linia;
  for (const Wartosc& w : poz[0].tablica()) linia += (w.jestTekst() ? AllTrim(w.tekst()) : w.liczbaLub(Liczba(0)).format(2, false, '.')) + ";";
  EXPECT_EQ(linia, "Bilet;20.00;PLN;1.00;20.00;75.00;");
}

// From the window: the values on screen, the home currency as PLN at 1, the placeholder row left out.
// Slower than the rest (about 2 s alone): the form is rendered to PDF and read back with pdftotext.
TEST_P(PlanPodrozy, WydrukZOknaIPdf) {
  auto e = std::make_shared<EdycjaPodrozySluzbowej>();
  e->delayDestroy();
  e->Init(EdycjaPodrozySluzbowej::kTytul);
  okna_.push_back(e);
  auto pole = [&](EdycjaPodrozySluzbowej::Slot slot) -> ::Pole& { return *e->PoleJako<::Pole>(slot); };
  s_.wpisz(pole(EdycjaPodrozySluzbowej::DataRozliczenia), "15.03.2024");
  s_.wpisz(pole(EdycjaPodrozySluzbowej::Osoba), "Nowak Jan");
  s_.wpisz(pole(EdycjaPodrozySluzbowej::Kraj), "Polska");
  s_.wpisz(pole(EdycjaPodrozySluzbowej::DataRozpoczecia), "10.03.2024");
  s_.wpisz(pole(EdycjaPodrozySluzbowej::GodzinaRozpoczecia), "6:00");
  s_.wpisz(pole(EdycjaPodrozySluzbowej::DataZakonczenia), "11.03.2024");
  s_.wpisz(pole(EdycjaPodrozySluzbowej::GodzinaZakonczenia), "8:30");
  s_.wpisz(pole(EdycjaPodrozySluzbowej::Obiady), "21");
  s_.wpisz(pole(EdycjaPodrozySluzbowej::MiejscowoscDocelowa), "Gdańsk");
  auto& g = *e->oPrzegladarka;
  g.przejdzDo(1, 2);
  s_.wpisz(*g.edytor(), "Bilet PKP");
  g.przejdzDo(1, 3);
  s_.wpisz(*g.edytor(), "99.90");
  auto p = PodrozSluzbowa::utworzZOkna("PODROZ", *e);
  EXPECT_EQ(p->cOsoba, "Jan Nowak");
  EXPECT_EQ(p->cWaluta, "PLN");
  EXPECT_EQ(p->nKurs, Liczba(1));
  EXPECT_EQ(p->cPosilki(), "21 obiadów");
  ASSERT_EQ(p->aPozycje.size(), 1u);
  EXPECT_EQ(p->aPozycje[0].tablica()[4].liczbaLub(Liczba(0)), L("99.90"));

  const auto plik = std::filesystem::temp_directory_path() / ("podroz-" + std::to_string(::getpid()) + ".pdf");
  Druki::ustawSerwis(std::make_shared<SerwisPdf>(plik));
  s_.nacisnij(s_.znajdz(*e, "Drukuj"));
  const std::string tekst = wsparcie::tekstPdf(plik);
  std::filesystem::remove(plik);
  for (const char* t : {"Rozliczenie podróży służbowej", "Podróż służbowa nr 1 z dnia 15.03.2024", "Osoba: Jan Nowak", "Posiłki zapewnione: 21 obiadów",
                        "Bilet PKP", "99,90"})
    EXPECT_NE(tekst.find(t), std::string::npos) << t << "\n" << tekst;
}

}  // namespace

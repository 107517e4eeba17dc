// "Wprowadzanie dokumentów księgowych" driven as a bookkeeper drives it on
// both storages: the rows and the details pane, deleting with the period
// questions, the bulk changes of marked rows (one row in use elsewhere),
// un-posting, and the same from the command-line host.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/Okres.h"
#include "ksiegi/lists/PlanDziennika.h"
#include "ksiegi/lists/PlanWpisow.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/rdzen/SterownikOkien.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/PoleNumeruEwidencji.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/UruchomienieHosta.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;


class ListaWpisow : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    // The register the list shows is the program's choice, kept between windows: each case starts with all.
    Ewidencje::ustawPokazywana(Ewidencje::Wszystkie);
    rokFirmy(2024, {{"VAT", true}});
    // A sale and two purchases of March, one purchase of February.
    dokument("WPISY", "FS 1/03", 1, 3, 5, "1000.00", "230.00");
    dokument("WPISY", "FZ 7/03", 2, 3, 8, "200.00", "46.00");
    dokument("WPISY", "FZ 8/03", 3, 3, 9, "100.00", "23.00");
    dokument("WPISY", "FZ 2/02", 2, 2, 20, "50.00", "11.50", "Biuro");
  }
  void TearDown() override {
    Ewidencje::ustawPokazywana(Ewidencje::Wszystkie);
    FirmaTestowa::TearDown();
  }

  // A document at 23 % (its amounts in the rate's slot, as the editor stores them).
  int64_t dokument(const char* tabela, const char* numer, int rejestr, int mies, int dzien, const char* netto, const char* vat,
                   const char* opis = "Towar") {
    return wpis(tabela, {{"UID", std::string("U-") + numer}, {"NUMER_DOK", numer}, {"NAZWA_SKR", "MEBLEX"}, {"DATA", Data(2024, mies, dzien)},
                         {"MIES_KS", mies}, {"DZIEN", dzien}, {"MIES_VAT", mies}, {"REJESTR", rejestr}, {"KONTO", "401"},
                         {"OPIS", opis}, {"NETTO22", L(netto)}, {"VAT22", L(vat)},
                         {"BRUTTO", L(netto) + L(vat)}});
  }

  std::shared_ptr<PlanWpisow> otworz() {
    auto p = std::dynamic_pointer_cast<PlanWpisow>(KlasaONazwie("PlanWpisow").nowy());
    EXPECT_TRUE(p);
    return p;
  }
  // The row whose document number is that, 1-based.
  long wiersz(PlanWpisow& p, const std::string& numer) {
    auto& b = *p.Przegladarka_;
    for (int k = 1; k <= b.colCount(); ++k)
      if (b.getColumn(k)->tytul == "Numer\rdokumentu")
        for (long n = 1; n <= b.ileWierszy(); ++n)
          if (b.komorka(n, k) == Wartosc(numer)) return n;
    ADD_FAILURE() << "brak wiersza " << numer;
    return 0;
  }
  Wartosc pole(const char* tabela, const std::string& numer, const char* p) {
    KontekstZbioru k;
    Wartosc w;
    if (XQL(std::string("FROM ") + tabela + " WHERE ROK={1} AND NUMER_DOK={2}", Wartosc(2024), Wartosc(numer))) w = FieldGet(p);
    XQLCLOSE();
    return w;
  }
  // Fields of an entered document, written as another window would.
  void ustaw(const std::string& numer, std::initializer_list<std::pair<const char*, Wartosc>> pola) {
    KontekstZbioru k;
    long id = 0;
    if (XQL("FROM WPISY WHERE NUMER_DOK={1}", Wartosc(numer))) id = XqlRecNo();
    XQLCLOSE();
    ASSERT_GT(id, 0) << numer;
    OTWORZZBIOR("WPISY");
    DbGoto(id);
    ASSERT_TRUE(RECLOCK());
    for (auto& [n, w] : pola) FieldPut(n, w);
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  template <class T>
  static T* znajdz(Kontrolka& okno) {
    T* w = nullptr;
    DlaKazdej(okno, [&](Kontrolka& k) {
      if (!w) w = dynamic_cast<T*>(&k);
    });
    return w;
  }
  void zamknijOkresDo(const Data& d) {
    auto u = std::dynamic_pointer_cast<UstawieniaFirmy>(Host().obiekt("oUstawieniaFirmy"));
    ASSERT_TRUE(u);
    ASSERT_TRUE(u->zapisz("ZAMK_DATA", Wartosc(d)));
  }

  DialogiSkryptowe dialogi_;
  SterownikOkien s_;
};

TEST_P(ListaWpisow, RokWierszePanelISumaBrutto) {
  auto p = otworz();
  EXPECT_EQ(p->title(), "Wprowadzanie dokumentów księgowych");
  auto& b = *p->Przegladarka_;
  ASSERT_EQ(b.ileWierszy(), 4);  // the whole year, not one month
  EXPECT_EQ(b.biezacy(), 4);     // the list stands on its last row
  int brutto = 0;
  for (int k = 1; k <= b.colCount(); ++k)
    if (b.getColumn(k)->tytul == "Brutto") brutto = k;
  ASSERT_GT(brutto, 0);
  EXPECT_EQ(b.sumaKolumny(b.getColumn(brutto)), L("1660.50"));
  // Every total under the list is the documents' sum; none adds the cells up.
  for (const auto& k : b.kolumny())
    if (k->kolumnaSumowana) EXPECT_TRUE(k->suma) << k->tytul;

  // The pane follows the row: a sale shows its sale date, a purchase its date of receipt.
  s_.wiersz(b, wiersz(*p, "FS 1/03"));
  EXPECT_EQ(p->Dodatek->napis(), "Data sprzedaży");
  EXPECT_EQ(static_cast<Pole&>(*p->PoleZbiornika[3]).PobierzDana(), Wartosc("FS 1/03"));
  EXPECT_EQ(static_cast<Pole&>(*p->PoleZbiornika[9]).PobierzDana().liczbaLub(0), L("1230.00"));
  EXPECT_EQ(static_cast<Pole&>(*p->PoleZbiornika[12]).PobierzDana().liczbaLub(0), L("100"));
  EXPECT_FALSE(p->PoleZbiornika[3]->isEnabled());
  s_.wiersz(b, wiersz(*p, "FZ 7/03"));
  EXPECT_EQ(p->Dodatek->napis(), "Data wpływu");
  EXPECT_EQ(static_cast<Pole&>(*p->PoleZbiornika[3]).PobierzDana(), Wartosc("FZ 7/03"));

  // A marked row shows its mark; a plain one keeps the browser's colours.
  s_.zaznaczWiersz(b, wiersz(*p, "FS 1/03"));
  s_.wiersz(b, wiersz(*p, "FS 1/03"));
  Wartosc kolor = p->colorBlock();
  ASSERT_TRUE(kolor.jestTablica());
  ASSERT_EQ(kolor.tablica().size(), 2u);
  EXPECT_TRUE(kolor.tablica()[0].nil());
  EXPECT_EQ(kolor.tablica()[1], Wartosc(28801587));
  s_.wiersz(b, wiersz(*p, "FZ 7/03"));
  EXPECT_TRUE(p->colorBlock().nil());

  // Enter opens the entry editor on the row's document.
  s_.wiersz(b, wiersz(*p, "FZ 7/03"), true);
  auto e = std::dynamic_pointer_cast<EdycjaWpisu>(p->oknoEdycji);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->title(), "Edycja wprowadzanego dokumentu");
  EXPECT_EQ(e->numerDokumentu(), "FZ 7/03");
  e->anuluj();
  p->destroy();
}

TEST_P(ListaWpisow, UsuwanieZPytaniamiOOkresZamknietyIZaznaczone) {
  zamknijOkresDo(Data(2024, 2, 29));
  auto p = otworz();
  auto& b = *p->Przegladarka_;
  // A document of the closed period: the closed-period question first; "no" keeps it without further questions.
  s_.wiersz(b, wiersz(*p, "FZ 2/02"));
  dialogi_.odpowiedz(false);
  s_.nacisnij(s_.znajdz(*p, "Usuń"));
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{ZamknijOkres::tekstPytania("")});
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1}", {Wartosc(2024)}), 4);

  // "Yes" to it, then the deletion question with the number and date.
  dialogi_.wyczysc();
  s_.wiersz(b, wiersz(*p, "FZ 2/02"));
  dialogi_.odpowiedz(true).odpowiedz(true);
  s_.nacisnij(s_.znajdz(*p, "Usuń"));
  ASSERT_EQ(dialogi_.teksty().size(), 2u);
  EXPECT_EQ(dialogi_.teksty()[1], "Czy jesteś pewien, że chcesz usunąć zaznaczony dokument FZ 2/02 z dnia " + Data(2024, 2, 20).dtoc() +
                                      ". Dane o tym dokumencie zostaną utracone bezpowrotnie?");
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1}", {Wartosc(2024)}), 3);

  // Marked rows: one question for all of them, then each is deleted.
  dialogi_.wyczysc();
  s_.zaznaczWiersz(b, wiersz(*p, "FS 1/03"));
  s_.zaznaczWiersz(b, wiersz(*p, "FZ 8/03"));
  dialogi_.odpowiedz(true);
  s_.nacisnij(s_.znajdz(*p, "Usuń"));
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Czy jesteś pewien, że chcesz usunąć wybrane dokumenty?"});
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1}", {Wartosc(2024)}), 1);
  EXPECT_EQ(ile("FROM WPISY WHERE NUMER_DOK={1}", {Wartosc("FZ 7/03")}), 1);
  EXPECT_EQ(b.ileWierszy(), 1);
  EXPECT_EQ(p->iloscZaznaczonych(), 0);
  p->destroy();
}

TEST_P(ListaWpisow, ZmianaOznaczeniaZaznaczonychZJednymWierszemUzywanym) {
  auto p = otworz();
  auto& b = *p->Przegladarka_;
  // Sales and purchases together are refused.
  s_.zaznaczWiersz(b, wiersz(*p, "FS 1/03"));
  s_.zaznaczWiersz(b, wiersz(*p, "FZ 7/03"));
  EXPECT_FALSE(p->edytujWiele());
  EXPECT_EQ(dialogi_.ostatni(), "Nie można zmienić oznaczenia dokumentów dla różnych rejestrów VAT");
  b.wyczyscZaznaczenia();
  EXPECT_FALSE(p->edytujWiele());
  EXPECT_EQ(dialogi_.ostatni(), "Proszę zaznaczyć przynajmniej jeden dokument");

  // Two purchase registers count as one kind; one row is in use on another workstation.
  s_.zaznaczWiersz(b, wiersz(*p, "FZ 7/03"));
  s_.zaznaczWiersz(b, wiersz(*p, "FZ 8/03"));
  s_.zaznaczWiersz(b, wiersz(*p, "FZ 2/02"));
  const int64_t id = [&] {
    KontekstZbioru k;
    XQL("FROM WPISY WHERE NUMER_DOK={1}", Wartosc("FZ 8/03"));
    long r = XqlRecNo();
    XQLCLOSE();
    return static_cast<int64_t>(r);
  }();
  auto inny = StanowiskoWProcesie::zatrzymanePo([id] {
    OTWORZZBIOR("WPISY");
    XQLDBGOTO(static_cast<long>(id));
    RECLOCK();
  });
  const std::string stempel = FunkcjeKsiegowe::dataOstatniejModyfikacji();
  UstawOpcjeCzasuOczekiwania("0.05");
  {
    // The menu offers the change on every storage.
    auto m = std::make_shared<MenuPodreczne>(p.get());
    auto& menu = *m;
    p->dodajDoInne(menu);
    ASSERT_EQ(menu.pozycje().size(), 4u);
    EXPECT_EQ(menu.pozycje()[0].napis, "Zmień ~oznaczenie wielu dokumentów [3]");
    EXPECT_TRUE(menu.pozycje()[0].wlaczona);
    EXPECT_EQ(menu.pozycje()[2].napis, "~Drukuj załączniki [3]");
    EXPECT_TRUE(menu.pozycje()[2].wlaczona);
  }
  ASSERT_TRUE(p->edytujWiele());
  ASSERT_TRUE(p->oknoZmiany);
  auto& o = *p->oknoZmiany;
  EXPECT_EQ(o.title(), "Zmiana oznaczenia dokumentów");
  auto* ozn = znajdz<PoleOznaczeniaDokumentuVAT>(o);
  ASSERT_TRUE(ozn);
  ozn->UstawDana(Wartosc("WEW"));
  dialogi_.wyczysc();
  dialogi_.odpowiedz(true);
  s_.nacisnij(s_.znajdz(o, "OK"));
  // One transaction: the row in use elsewhere stops the whole change, and the dialog stays for another try.
  ASSERT_EQ(dialogi_.teksty().size(), 2u);
  EXPECT_EQ(dialogi_.teksty()[0], "Czy jesteś pewien, że chcesz zapisać oznaczenia dokumentu dla wszystkich zaznaczonych dokumentów?");
  EXPECT_EQ(dialogi_.teksty()[1],
            "Nie zapisano zmian w żadnym z 3 zaznaczonych dokumentów, ponieważ na innym stanowisku są używane: FZ 8/03. Spróbuj ponownie, "
            "gdy zostaną zwolnione.");
  for (const char* n : {"FZ 7/03", "FZ 8/03", "FZ 2/02"}) EXPECT_EQ(AllTrim(pole("WPISY", n, "OZN_VAT").tekstLub("x")), "") << n;
  EXPECT_EQ(FunkcjeKsiegowe::dataOstatniejModyfikacji(), stempel);
  EXPECT_EQ(o.status(), 1);

  // Released: the same OK writes all three.
  inny.zakoncz();
  dialogi_.odpowiedz(true);
  s_.nacisnij(s_.znajdz(o, "OK"));
  for (const char* n : {"FZ 7/03", "FZ 8/03", "FZ 2/02"}) EXPECT_EQ(AllTrim(pole("WPISY", n, "OZN_VAT").tekstLub("")), "WEW") << n;
  EXPECT_EQ(AllTrim(pole("WPISY", "FS 1/03", "OZN_VAT").tekstLub("")), "");
  EXPECT_NE(FunkcjeKsiegowe::dataOstatniejModyfikacji(), stempel);
  EXPECT_EQ(o.status(), 0);  // the dialog closed
  p->destroy();
}

// The changes act on the marked documents themselves, also on one the
// list's filter hides now, whatever row the cursor stands on; the dialogs
// start from what the marked documents share and change only what the user
// changed.
TEST_P(ListaWpisow, ZmianyZaznaczonychWedlugTozsamosciIWspolnychWartosci) {
  Ewidencje::zapisz({1, "A", "Sklep"});
  Ewidencje::zapisz({2, "B", "Hurtownia"});
  ustaw("FZ 7/03", {{"NR_EWID", 1}, {"OZN_VAT", "MK"}, {"TP", true}, {"TT_WNT", true}});
  ustaw("FZ 8/03", {{"OZN_VAT", "MK"}, {"TP", true}});
  ustaw("FZ 2/02", {{"NR_EWID", 1}, {"OZN_VAT", "WEW"}});
  auto p = otworz();
  auto& b = *p->Przegladarka_;
  s_.zaznaczWiersz(b, wiersz(*p, "FZ 7/03"));
  s_.zaznaczWiersz(b, wiersz(*p, "FZ 8/03"));
  // The list shows register A alone: FZ 8/03 (no register) is hidden, still marked; the cursor is on an unmarked row.
  struct Wszystkie {
    ~Wszystkie() { Ewidencje::ustawPokazywana(Ewidencje::Wszystkie); }
  } wszystkie;
  Ewidencje::ustawPokazywana(1);
  p->filtruj();
  ASSERT_EQ(b.ileWierszy(), 2);
  s_.wiersz(b, wiersz(*p, "FZ 2/02"));

  ASSERT_TRUE(p->edytujWiele());
  auto& o = *p->oknoZmiany;
  auto* ozn = znajdz<PoleOznaczeniaDokumentuVAT>(o);
  auto* spec = znajdz<PrzyciskOznaczenSpecjalnychVAT>(o);
  ASSERT_TRUE(ozn && spec);
  EXPECT_EQ(ozn->PobierzDana(), Wartosc("MK"));                   // theirs, not the cursor's WEW
  EXPECT_EQ(spec->oznaczenia(), std::set<std::string>{"TP"});  // only what both carry
  spec->ustaw("TP", false);
  dialogi_.odpowiedz(true);
  s_.nacisnij(s_.znajdz(o, "OK"));
  EXPECT_EQ(o.status(), 0);
  for (const char* n : {"FZ 7/03", "FZ 8/03"}) {
    EXPECT_FALSE(pole("WPISY", n, "TP").logicznaLub(true)) << n;
    EXPECT_EQ(AllTrim(pole("WPISY", n, "OZN_VAT").tekstLub("")), "MK") << n;
  }
  EXPECT_TRUE(pole("WPISY", "FZ 7/03", "TT_WNT").logicznaLub(false));  // a marking one document had alone stays
  EXPECT_FALSE(pole("WPISY", "FZ 8/03", "TT_WNT").logicznaLub(true));
  EXPECT_EQ(AllTrim(pole("WPISY", "FZ 2/02", "OZN_VAT").tekstLub("")), "WEW");

  // Different registers: the dialog offers to keep each document's own.
  ASSERT_TRUE(p->edytujEwidencjeWielu());
  auto* nr = znajdz<PoleNumeruEwidencji>(*p->oknoZmiany);
  ASSERT_TRUE(nr);
  EXPECT_EQ(nr->PobierzZawartosc(), "Bez zmian (różne ewidencje)");
  dialogi_.odpowiedz(true);
  s_.nacisnij(s_.znajdz(*p->oknoZmiany, "OK"));
  EXPECT_EQ(pole("WPISY", "FZ 7/03", "NR_EWID").calkowitaLub(-1), 1);
  EXPECT_EQ(pole("WPISY", "FZ 8/03", "NR_EWID").calkowitaLub(-1), 0);
  ASSERT_TRUE(p->edytujEwidencjeWielu());
  nr = znajdz<PoleNumeruEwidencji>(*p->oknoZmiany);
  s_.wybierz(*nr, 3);  // none, A, B
  dialogi_.odpowiedz(true);
  s_.nacisnij(s_.znajdz(*p->oknoZmiany, "OK"));
  EXPECT_EQ(pole("WPISY", "FZ 7/03", "NR_EWID").calkowitaLub(-1), 2);
  EXPECT_EQ(pole("WPISY", "FZ 8/03", "NR_EWID").calkowitaLub(-1), 2);
  EXPECT_EQ(pole("WPISY", "FZ 2/02", "NR_EWID").calkowitaLub(-1), 1);
  p->destroy();
}

TEST_P(ListaWpisow, ZmianaEwidencjiZaznaczonych) {
  Ewidencje::zapisz({1, "A", "Sklep"});
  Ewidencje::zapisz({2, "B", "Hurtownia"});
  auto p = otworz();
  auto& b = *p->Przegladarka_;
  EXPECT_FALSE(p->edytujEwidencjeWielu());
  EXPECT_EQ(dialogi_.ostatni(), "Proszę zaznaczyć przynajmniej jeden dokument");
  s_.zaznaczWiersz(b, wiersz(*p, "FS 1/03"));
  s_.zaznaczWiersz(b, wiersz(*p, "FZ 7/03"));
  ASSERT_TRUE(p->edytujEwidencjeWielu());
  auto& o = *p->oknoZmiany;
  EXPECT_EQ(o.title(), "Zmiana ewidencji dokumentów");
  PoleNumeruEwidencji* nr = nullptr;
  DlaKazdej(o, [&](Kontrolka& k) {
    if (auto* x = dynamic_cast<PoleNumeruEwidencji*>(&k)) nr = x;
  });
  ASSERT_TRUE(nr);
  s_.wybierz(*nr, 3);  // none, A, B
  dialogi_.odpowiedz(true);
  s_.nacisnij(s_.znajdz(o, "OK"));
  EXPECT_EQ(dialogi_.ostatni(), "Czy jesteś pewien, że chcesz zmienić ewidencję dla wszystkich zaznaczonych dokumentów?");
  EXPECT_EQ(pole("WPISY", "FS 1/03", "NR_EWID").calkowitaLub(-1), 2);
  EXPECT_EQ(pole("WPISY", "FZ 7/03", "NR_EWID").calkowitaLub(-1), 2);
  EXPECT_EQ(pole("WPISY", "FZ 8/03", "NR_EWID").calkowitaLub(-1), 0);
  p->destroy();
}

TEST_P(ListaWpisow, OdksiegowanieZNowymiUstawieniamiKontaIZajetaSekcja) {
  KontoKsiegowe konto;
  konto.konto = "401";
  konto.nazwa = "Zakup towarów";
  konto.ksiega = 10;
  konto.rejestr = 2;
  PlanKont::zapisz(konto);
  // Entered into column 8 when the account booked there; the account books into 10 now.
  for (const char* n : {"FZ 1/01", "FZ 2/01"})
    wpis("DZIENNIK", {{"UID", std::string("U-") + n}, {"NUMER_DOK", n}, {"NAZWA_SKR", "MEBLEX"}, {"MIES_KS", 1}, {"DZIEN", 10},
                      {"KONTO", "401"}, {"KSIEGA", 8}, {"BRUTTO", L("10.00")}});
  // Entered without a column (through a setter, or in a year without the book): the account's column is no change.
  dokument("DZIENNIK", "FZ 3/01", 2, 1, 12, "50.00", "11.50");
  auto odksieguj = [&](const std::string& numer) {
    KontekstZbioru k;
    int obszar = OTWORZZBIOR("DZIENNIK");
    UstawFiltrSQL("ROK={1} AND NUMER_DOK={2}", {Wartosc(2024), Wartosc(numer)});
    DbGoTop();
    bool w = PlanDziennika::odKsieguj(obszar);
    WybierzObszar(obszar);
    ZamknijZbior();
    return w;
  };
  const std::string pytanie =
      "Dokument FZ 1/01 dla MEBLEX zostanie umieszczony w oknie wprowadzania dokumentów. Czy jesteś pewien, że chcesz odksięgować wybrany "
      "dokument?";
  const std::string zmiana =
      "Ustawienie konta księgowego zostało zmienione od czasu kiedy wprowadzony został ten dokument.\rCzy chcesz zastosować nowe "
      "ustawienia konta księgowego dla odksięgowanego dokumentu?";
  // The account now books into column 10: "yes" takes it along.
  dialogi_.odpowiedz(true).odpowiedz(true);
  EXPECT_TRUE(odksieguj("FZ 1/01"));
  EXPECT_EQ(dialogi_.teksty(), (std::vector<std::string>{pytanie, zmiana}));
  EXPECT_EQ(ile("FROM DZIENNIK WHERE NUMER_DOK={1}", {Wartosc("FZ 1/01")}), 0);
  EXPECT_EQ(pole("WPISY", "FZ 1/01", "KSIEGA").calkowitaLub(0), 10);

  // Another workstation posts meanwhile: nothing moves and the user is told.
  UstawOpcjeCzasuOczekiwania("0.05");
  auto inny = StanowiskoWProcesie::zatrzymanePo([] { SekcjaSieciowa::wejdz("Księgowanie dokumentów", true); });
  dialogi_.wyczysc();
  dialogi_.odpowiedz(true).odpowiedz(false);
  EXPECT_FALSE(odksieguj("FZ 2/01"));
  inny.zakoncz();
  EXPECT_EQ(dialogi_.ostatni(), "Nie można teraz odksięgować dokumentu – księgowanie trwa na innym stanowisku. Spróbuj ponownie za chwilę.");
  EXPECT_EQ(ile("FROM DZIENNIK WHERE NUMER_DOK={1}", {Wartosc("FZ 2/01")}), 1);
  EXPECT_EQ(pole("DZIENNIK", "FZ 2/01", "KSIEGA").calkowitaLub(-1), 8);

  // "No" to the account question: moved as it was.
  dialogi_.odpowiedz(true).odpowiedz(false);
  EXPECT_TRUE(odksieguj("FZ 2/01"));
  EXPECT_EQ(pole("WPISY", "FZ 2/01", "KSIEGA").calkowitaLub(-1), 8);

  // No column of its own: only the confirmation is asked.
  dialogi_.wyczysc();
  dialogi_.odpowiedz(true);
  EXPECT_TRUE(odksieguj("FZ 3/01"));
  EXPECT_EQ(dialogi_.teksty().size(), 1u);
  EXPECT_EQ(pole("WPISY", "FZ 3/01", "KSIEGA").calkowitaLub(-1), 0);
  EXPECT_EQ(ile("FROM DZIENNIK WHERE ROK={1}", {Wartosc(2024)}), 0);
}

// Two workstations un-post one document at once: the other finishes while
// this one's user confirms. This one is told the document is no longer
// posted, nothing else, and the document is in WPISY once.
TEST_P(ListaWpisow, OdksiegowanieDokumentuOdksiegowanegoNaInnymStanowisku) {
  struct PotwierdzeniePoInnym : DialogiSkryptowe {
    Odpowiedz pytanie(Rodzaj r, const std::string& tekst, const std::string& tytul) override {
      if (pytan++ == 0)
        InneStanowisko::wykonaj([] {
          OTWORZZBIOR("DZIENNIK");
          UstawFiltrSQL("ROK={1} AND NUMER_DOK={2}", {Wartosc(2024), Wartosc("FZ 1/01")});
          DbGoTop();
          if (Eof() || !FunkcjeKsiegowe::moveRecord("DZIENNIK", "WPISY")) throw BladWykonania("nie odksięgowano FZ 1/01");
        });
      return DialogiSkryptowe::pytanie(r, tekst, tytul);
    }
    int pytan = 0;
  } d;
  dokument("DZIENNIK", "FZ 1/01", 2, 1, 10, "100.00", "23.00");
  KontekstZbioru k;
  const int obszar = OTWORZZBIOR("DZIENNIK");
  UstawFiltrSQL("ROK={1} AND NUMER_DOK={2}", {Wartosc(2024), Wartosc("FZ 1/01")});
  DbGoTop();
  ASSERT_FALSE(Eof());
  d.odpowiedz(true);
  EXPECT_FALSE(PlanDziennika::odKsieguj(obszar));
  EXPECT_EQ(d.teksty(), (std::vector<std::string>{
                            "Dokument FZ 1/01 dla MEBLEX zostanie umieszczony w oknie wprowadzania dokumentów. Czy jesteś pewien, że chcesz "
                            "odksięgować wybrany dokument?",
                            "Dokument FZ 1/01 nie jest już zaksięgowany – mógł zostać odksięgowany lub usunięty na innym stanowisku."}));
  WybierzObszar(obszar);
  ZamknijZbior();
  EXPECT_EQ(ile("FROM DZIENNIK WHERE NUMER_DOK={1}", {Wartosc("FZ 1/01")}), 0);
  EXPECT_EQ(ile("FROM WPISY WHERE NUMER_DOK={1}", {Wartosc("FZ 1/01")}), 1);
}

TEST_P(ListaWpisow, PolecenieDokumentyListaIOdksiegowanie) {
  dokument("DZIENNIK", "FZ 1/01", 2, 1, 10, "100.00", "23.00");
  KontoKsiegowe konto;
  konto.konto = "401";
  konto.nazwa = "Zakup towarów";
  konto.ksiega = 10;
  PlanKont::zapisz(konto);
  wpis("DZIENNIK", {{"UID", "U-FZ 2/01"}, {"NUMER_DOK", "FZ 2/01"}, {"NAZWA_SKR", "MEBLEX"}, {"MIES_KS", 1}, {"DZIEN", 11}, {"KONTO", "401"},
                    {"KSIEGA", 8}, {"BRUTTO", L("10.00")}});
  const std::string katalog = (f_ / "firma").string();
  ZamknijWszystkieDane();
  auto w = wsparcie::uruchom({"dokumenty", "lista", "--katalog", katalog, "--rok", "2024", "--miesiac", "3", "--filtr", "fz"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("FZ 7/03"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("FZ 8/03"), std::string::npos);
  EXPECT_EQ(w.out.find("FS 1/03"), std::string::npos);
  EXPECT_EQ(w.out.find("FZ 2/02"), std::string::npos);
  EXPECT_NE(w.out.find("Dokumentów: 2, razem brutto 369,00."), std::string::npos) << w.out;

  dialogi_.odpowiedz(true);
  w = wsparcie::uruchom({"dokumenty", "odksieguj", "--katalog", katalog, "--rok", "2024", "FZ 1/01"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Odksięgowano dokument FZ 1/01: jest w dokumentach wprowadzonych.\n");
  // "No" to the account's new settings: un-posted as it was, and said so.
  dialogi_.odpowiedz(true).odpowiedz(false);
  w = wsparcie::uruchom({"dokumenty", "odksieguj", "--katalog", katalog, "--rok", "2024", "FZ 2/01"});
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Odksięgowano dokument FZ 2/01: jest w dokumentach wprowadzonych.\n");
  EXPECT_EQ(dialogi_.ostatni(),
            "Ustawienie konta księgowego zostało zmienione od czasu kiedy wprowadzony został ten dokument.\rCzy chcesz zastosować nowe "
            "ustawienia konta księgowego dla odksięgowanego dokumentu?");
  w = wsparcie::uruchom({"dokumenty", "odksieguj", "--katalog", katalog, "--rok", "2024", "FZ 9/09"});
  EXPECT_NE(w.kod, 0);
  EXPECT_NE(w.err.find("Nie ma zaksięgowanego dokumentu FZ 9/09 w roku 2024."), std::string::npos) << w.err;
  w = wsparcie::uruchom({"dokumenty", "lista", "--katalog", katalog, "--rok", "2024", "--miesiac", "1"});
  ASSERT_EQ(w.kod, 0) << w.err;
  // FZ 2/01 is outside the VAT registers: its gross is its amount, in the total as in its row.
  EXPECT_NE(w.out.find("Dokumentów: 2, razem brutto 133,00."), std::string::npos) << w.out;
}

// "Księguj" without marks offers all, the month's or the selected document;
// each asks before posting, "Anuluj" posts nothing.
TEST_P(ListaWpisow, KsiegowanieZOknaWyboru) {
  Host().ustawOkres(2024, 3);
  wpis("WPISY", {{"UID", "U-INNY"}, {"NUMER_DOK", "FZ 9/03"}, {"NAZWA_SKR", "MEBLEX"}, {"DATA", Data(2024, 3, 30)}, {"MIES_KS", 3},
                 {"DZIEN", 30}, {"KONTO", "401"}, {"NR_EWID", 1}, {"BRUTTO", L("5.00")}});
  auto p = otworz();
  auto& b = *p->Przegladarka_;
  const std::string pytanie = "Wprowadzane dokumenty zostaną zaksięgowane. Czy na pewno chcesz zaksięgować teraz wybrane dokumenty?";
  auto wybierz = [&](const std::string& napis) {
    s_.nacisnij(s_.znajdz(*p, "Księguj"));
    ASSERT_TRUE(p->oknoKsiegowania);
    auto& o = *p->oknoKsiegowania;
    EXPECT_EQ(o.title(), "Księgowanie dokumentów");
    EXPECT_EQ(o.fokus(), &s_.znajdz(o, "Wybrany dokument"));
    EXPECT_EQ(s_.znajdz(o, "Wszystkie dokumenty").napis(), "Wszystkie dokumenty");
    s_.nacisnij(s_.znajdz(o, napis));
    EXPECT_FALSE(p->oknoKsiegowania);
  };
  wybierz("Anuluj");
  EXPECT_TRUE(dialogi_.teksty().empty());
  EXPECT_EQ(ile("FROM DZIENNIK WHERE ROK={1}", {Wartosc(2024)}), 0);

  // "no" to the question posts nothing.
  s_.wiersz(b, wiersz(*p, "FZ 2/02"));
  dialogi_.odpowiedz(false);
  wybierz("Wybrany dokument");
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{pytanie});
  EXPECT_EQ(ile("FROM DZIENNIK WHERE ROK={1}", {Wartosc(2024)}), 0);

  // The month's documents of the register shown: another register's stays, on either storage.
  Ewidencje::zapisz({1, "A", "Sklep"});
  Ewidencje::zapisz({2, "B", "Hurtownia"});
  Ewidencje::ustawPokazywana(Ewidencje::Brak);
  p->filtruj();
  ASSERT_EQ(b.ileWierszy(), 4);
  dialogi_.wyczysc();
  dialogi_.odpowiedz(true);
  wybierz("Dokumenty z marca 2024 r.");
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{pytanie});
  for (const char* n : {"FS 1/03", "FZ 7/03", "FZ 8/03"}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(ile("FROM WPISY WHERE NUMER_DOK={1}", {Wartosc(n)}), 0);
    EXPECT_EQ(AllTrim(pole("DZIENNIK", n, "UID").tekstLub("")), std::string("U-") + n);
  }
  EXPECT_EQ(pole("DZIENNIK", "FS 1/03", "BRUTTO").liczbaLub(0), L("1230.00"));
  EXPECT_EQ(pole("DZIENNIK", "FS 1/03", "NETTO22").liczbaLub(0), L("1000.00"));
  EXPECT_EQ(ile("FROM WPISY WHERE NUMER_DOK={1}", {Wartosc("FZ 9/03")}), 1);
  EXPECT_EQ(ile("FROM WPISY WHERE NUMER_DOK={1}", {Wartosc("FZ 2/02")}), 1);
  EXPECT_EQ(b.ileWierszy(), 1);

  // With nothing to show, the button does nothing.
  s_.wiersz(b, 1);
  dialogi_.wyczysc();
  dialogi_.odpowiedz(true);
  wybierz("Wybrany dokument");
  EXPECT_EQ(ile("FROM WPISY WHERE NUMER_DOK={1}", {Wartosc("FZ 2/02")}), 0);
  EXPECT_EQ(b.ileWierszy(), 0);
  s_.nacisnij(s_.znajdz(*p, "Księguj"));
  EXPECT_FALSE(p->oknoKsiegowania);
  p->destroy();
}

// Marked rows: one question for all, then each document of the closed period
// its own; a "no" there keeps that one only. Without marks one "no" keeps all.
TEST_P(ListaWpisow, KsiegowanieZaznaczonychIOkresZamkniety) {
  dokument("WPISY", "FZ 3/02", 2, 2, 21, "10.00", "2.30");
  zamknijOkresDo(Data(2024, 2, 29));
  auto p = otworz();
  auto& b = *p->Przegladarka_;
  const std::string pytanie = "Wprowadzane dokumenty zostaną zaksięgowane. Czy na pewno chcesz zaksięgować teraz wybrane dokumenty?";
  s_.zaznaczWiersz(b, wiersz(*p, "FZ 2/02"));
  s_.zaznaczWiersz(b, wiersz(*p, "FZ 7/03"));
  dialogi_.odpowiedz(true).odpowiedz(false);
  s_.nacisnij(s_.znajdz(*p, "Księguj"));
  EXPECT_FALSE(p->oknoKsiegowania);
  EXPECT_EQ(dialogi_.teksty(), (std::vector<std::string>{pytanie, ZamknijOkres::tekstPytania("FZ 2/02")}));
  EXPECT_EQ(ile("FROM DZIENNIK WHERE NUMER_DOK={1}", {Wartosc("FZ 7/03")}), 1);
  EXPECT_EQ(ile("FROM WPISY WHERE NUMER_DOK={1}", {Wartosc("FZ 2/02")}), 1);
  EXPECT_EQ(p->iloscZaznaczonych(), 0);

  // All of them: "no" to the closed period posts none.
  dialogi_.wyczysc();
  dialogi_.odpowiedz(true).odpowiedz(false);
  p->ksiegujDokumenty(".T.");
  EXPECT_EQ(dialogi_.teksty(), (std::vector<std::string>{pytanie, ZamknijOkres::tekstPytania("FZ 2/02")}));
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1}", {Wartosc(2024)}), 4);
  // "yes" once for the two of February, and everything goes.
  dialogi_.wyczysc();
  dialogi_.odpowiedz(true).odpowiedz(true);
  auto w = p->ksiegujDokumenty(".T.");
  EXPECT_EQ(dialogi_.teksty().size(), 2u);
  EXPECT_EQ(w.zaksiegowane.size(), 4u);
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1}", {Wartosc(2024)}), 0);
  EXPECT_EQ(ile("FROM DZIENNIK WHERE ROK={1}", {Wartosc(2024)}), 5);
  p->destroy();
}

// Another workstation posting: the user is told and nothing moves; a
// criterion that is no expression is refused in words, not posted.
TEST_P(ListaWpisow, KsiegowanieGdySekcjaZajetaLubWarunekBledny) {
  auto p = otworz();
  const std::string stempel = FunkcjeKsiegowe::dataOstatniejModyfikacji();
  UstawOpcjeCzasuOczekiwania("0.05");
  auto inny = StanowiskoWProcesie::zatrzymanePo([] { SekcjaSieciowa::wejdz("Księgowanie dokumentów", true); });
  auto w = p->ksiegujDokumenty(".T.", true);
  inny.zakoncz();
  EXPECT_TRUE(w.sekcjaZajeta);
  EXPECT_EQ(dialogi_.ostatni(), "Nie można teraz zaksięgować dokumentów – księgowanie trwa na innym stanowisku. Spróbuj ponownie za chwilę.");
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1}", {Wartosc(2024)}), 4);
  EXPECT_EQ(FunkcjeKsiegowe::dataOstatniejModyfikacji(), stempel);

  p->ksiegujDokumenty("FIELD->MIES_KS==", true);
  EXPECT_EQ(dialogi_.ostatni(), "Nie można zaksięgować dokumentów: niepoprawny warunek wyboru dokumentów „FIELD->MIES_KS==”.");
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1}", {Wartosc(2024)}), 4);
  p->destroy();
}

// Killed in the middle of posting the month: each document is in exactly one
// table, the ones posted before stay posted.
TEST_P(ListaWpisow, PrzerwaneKsiegowanieNieGubiDokumentu) {
  Host().ustawOkres(2024, 3);
  const std::string katalog = (f_ / "firma").string();
  StanowiskoWProcesie(
      [this](const StanowiskoWProcesie::Zatrzymaj& zatrzymaj) {
        DialogiSkryptowe d;
        d.odpowiedz(true);
        int skopiowane = 0;
        // Stopped in the second document's move, after its copy and before its commit.
        Diagnostyka::ustawUjscie([&](const std::string& l) {
          if (l.find("moveRecord skopiowano") != std::string::npos && ++skopiowane == 2) zatrzymaj('x');
        });
        Diagnostyka::wlacz(true);
        auto p = otworz();
        p->ksiegujDokumenty("FIELD->MIES_KS==3");
      },
      true)
      .zakoncz();
  ZamknijWszystkieDane();
  OtworzDaneFirmy(katalog);
  int zaksiegowane = 0;
  for (const char* n : {"FS 1/03", "FZ 7/03", "FZ 8/03", "FZ 2/02"}) {
    SCOPED_TRACE(n);
    const int wD = ile("FROM DZIENNIK WHERE NUMER_DOK={1}", {Wartosc(n)});
    EXPECT_EQ(ile("FROM WPISY WHERE NUMER_DOK={1}", {Wartosc(n)}) + wD, 1);
    zaksiegowane += wD;
  }
  EXPECT_EQ(zaksiegowane, 1);
}

TEST_P(ListaWpisow, PolecenieDokumentyKsieguj) {
  const std::string katalog = (f_ / "firma").string();
  ZamknijWszystkieDane();
  auto uruchom = [&](std::vector<std::string> a) {
    a.insert(a.begin(), {"dokumenty", "ksieguj", "--katalog", katalog, "--rok", "2024"});
    return wsparcie::uruchom(a);
  };
  struct Przypadek {
    std::vector<std::string> a;
    std::string blad;
  };
  const Przypadek bledy[] = {
      {{}, "Podaj, co zaksięgować: dokumenty ksieguj --katalog FOLDER --wszystkie | --miesiac M | NUMER ….\n"},
      {{"--wszystkie", "FZ 7/03"}, "Podaj, co zaksięgować: dokumenty ksieguj --katalog FOLDER --wszystkie | --miesiac M | NUMER ….\n"},
      {{"--miesiac", "13"}, "Opcja --miesiac musi być liczbą od 1 do 12, podano: \"13\".\n"},
      {{"--miesiac", "5"}, "Nie ma wprowadzonych dokumentów miesiąca 5 w roku 2024.\n"},
      {{"FZ 9/09"}, "Nie ma wprowadzonego dokumentu FZ 9/09 w roku 2024.\n"},
  };
  for (const auto& b : bledy) {
    SCOPED_TRACE(b.blad);
    auto w = uruchom(b.a);
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, b.blad);
  }
  dialogi_.odpowiedz(false);
  auto w = uruchom({"--miesiac", "2"});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err,
            "Odpowiedź „nie” na pytanie: Wprowadzane dokumenty zostaną zaksięgowane. Czy na pewno chcesz zaksięgować teraz wybrane "
            "dokumenty?\n");
  dialogi_.odpowiedz(true);
  w = uruchom({"FZ 7/03", "FS 1/03"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zaksięgowano dokument FS 1/03: MEBLEX.\nZaksięgowano dokument FZ 7/03: MEBLEX.\nZaksięgowano dokumentów: 2 z 2.\n");
  dialogi_.odpowiedz(true);
  w = uruchom({"--miesiac", "2"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zaksięgowano dokument FZ 2/02: MEBLEX.\nZaksięgowano dokumentów: 1 z 1.\n");
  dialogi_.odpowiedz(true);
  w = uruchom({"--wszystkie"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zaksięgowano dokument FZ 8/03: MEBLEX.\nZaksięgowano dokumentów: 1 z 1.\n");
  EXPECT_EQ(uruchom({"--wszystkie"}).err, "Nie ma wprowadzonych dokumentów w roku 2024.\n");
}

NA_TRZECH_MAGAZYNACH(ListaWpisow);
}  // namespace

// Accounting notes and correction notes as a bookkeeper works them: entered
// in their windows, listed with credit and debit totals, posted through the
// entry editor (in złoty and in euro), printed, and refused where a record is
// in use on another workstation.
#include <gtest/gtest.h>

#include "ksiegi/documents/NotyKsiegowe.h"
#include "ksiegi/documents/StronyNotyKorygujacej.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "platform/Druki.h"
#include "platform/Kartoteki.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/magazyn/PolaMagazynu.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/ZegarTestowy.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;

class NotyKsiegowe : public FirmaTestowa {
 public:
  void SetUp() override {
    FirmaTestowa::SetUp();
    UstawZegar(Data(2024, 3, 14));
    for (const char* n : {"ABC", "XYZ"}) {
      Kontrahent k;
      k.nazwaSkr = n;
      k.nazwaPel = std::string(n) + " sp. z o.o.";
      KartotekaKlientow::zapisz(k);
    }
    KontoKsiegowe konto;
    konto.konto = "402";
    konto.nazwa = "Pozostałe koszty";
    konto.ksiega = 13;
    PlanKont::zapisz(konto);
    wpis("KONTAB", {{"KONTO", Wartosc("11 1020 0000 0000 0000 0000 0001")}, {"DOMYSLNE", Wartosc(true)}});
    druki_ = std::make_shared<RejestrDrukow>();
    Druki::ustawSerwis(druki_);
  }
  void TearDown() override {
    for (auto& o : okna_)
      if (o->status() == 1) o->destroy();
    if (lista_ && lista_->status() == 1) lista_->destroy();
    if (korygujace_ && korygujace_->status() == 1) korygujace_->destroy();
    Druki::ustawSerwis(nullptr);
    PrzywrocZegar();
    FirmaTestowa::TearDown();
  }

  // A stored note with its lines {text, amount}.
  void nota(int miesiac, int numer, bool uznaniowa, std::vector<std::pair<std::string, Liczba>> linie, int stan = 0, const char* waluta = "",
            const char* kurs = "0", const char* kontrahent = "ABC") {
    Liczba razem(0);
    for (const auto& l : linie) razem = razem + l.second;
    wpis("NKS", {{"MIESIAC", Wartosc(miesiac)}, {"NUMER", Wartosc(numer)}, {"NOTA", Wartosc(uznaniowa)}, {"DATA", Wartosc(Data(2024, 3, 10))},
                 {"NAZWA_SKR", Wartosc(kontrahent)}, {"RAZEM", Wartosc(razem)}, {"STAN", Wartosc(stan)}, {"WALUTA", Wartosc(waluta)},
                 {"KURS", Wartosc(L(kurs))}});
    for (const auto& l : linie)
      wpis("NKST", {{"MIESIAC", Wartosc(miesiac)}, {"NUMER", Wartosc(numer)}, {"NAZWA", Wartosc(l.first)}, {"CENA", Wartosc(l.second)}});
  }
  Wartosc naglowek(int miesiac, int numer, const char* pole) {
    KontekstZbioru k;
    Wartosc w;
    if (XQL("FROM NKS WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}", {Wartosc(2024), Wartosc(miesiac), Wartosc(numer)})) w = FieldGet(pole);
    XQLCLOSE();
    return w;
  }
  std::vector<std::pair<std::string, Liczba>> linie(int miesiac, int numer) {
    KontekstZbioru k;
    std::vector<std::pair<std::string, Liczba>> w;
    for (bool b = XQL("FROM NKST WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}", {Wartosc(2024), Wartosc(miesiac), Wartosc(numer)}); b; b = XQLNEXT())
      w.emplace_back(AllTrim(FieldGet("NAZWA").tekstLub("")), FieldGet("CENA").liczbaLub(Liczba(0)));
    XQLCLOSE();
    return w;
  }
  int stan(int miesiac, int numer) { return naglowek(miesiac, numer, "STAN").calkowitaLub(-1); }

  std::shared_ptr<PlanNotKsiegowych> lista() {
    if (lista_ && lista_->status() == 1) lista_->destroy();
    lista_ = std::make_shared<PlanNotKsiegowych>();
    EXPECT_TRUE(lista_->init());
    return lista_;
  }
  std::shared_ptr<EdycjaNotyKsiegowej> nowa() {
    lista();
    lista_->nowy();
    auto o = std::dynamic_pointer_cast<EdycjaNotyKsiegowej>(lista_->okno);
    okna_.push_back(o);
    return o;
  }
  void pozycja(EdycjaNotyKsiegowej& o, const std::string& tresc, const std::string& kwota) {
    auto& g = *o.oPrzegladarka;
    const long w = static_cast<long>(g.aArray.tablica().size());
    g.colPos = 2;
    s_.wiersz(g, w);
    s_.wpisz(*g.oKomorka, tresc);
    g.colPos = 3;
    s_.wiersz(g, w);
    s_.wpisz(*g.oKomorka, kwota);
  }

  std::shared_ptr<PlanNotKsiegowych> lista_;
  std::shared_ptr<PlanNotKorygujacych> korygujace_;
  std::vector<std::shared_ptr<OknoEdycji>> okna_;
  std::shared_ptr<RejestrDrukow> druki_;
  DialogiSkryptowe dialogi_;
  SterownikOkien s_;
};

// A new note starts as a credit note without account and payment term; a
// debit note takes the company's default account; lines are summed each
// rounded, a cleared text removes its line, and the header and lines are
// stored under the next free number; the edit moves the lines to a new number.
TEST_P(NotyKsiegowe, NotaWZlotych) {
  nota(0, 1, true, {{"Stara", L("5")}});
  auto o = nowa();
  EXPECT_EQ(o->pNumer->numer(), 2);
  EXPECT_EQ(o->pTyp->PobierzZawartosc(), "Nota uznaniowa");
  EXPECT_FALSE(o->pKonto->isEnabled());
  EXPECT_FALSE(o->pTermin->isEnabled());
  EXPECT_EQ(o->pRazem->symbol, "zł      ");
  dialogi_.wyczysc();
  EXPECT_FALSE(o->Ok());
  EXPECT_EQ(dialogi_.ostatni(), "Proszę wprowadzić przynajmniej jedną pozycję");

  s_.wpisz(s_.znajdz(*o, "Typ noty"), "Nota obciążeniowa");
  EXPECT_TRUE(o->pKonto->isEnabled());
  EXPECT_EQ(o->pKonto->cKonto(), "11 1020 0000 0000 0000 0000 0001");
  EXPECT_TRUE(o->pTermin->PobierzDana().dataLub().pusta());
  s_.wpisz(s_.znajdz(*o, "Kontrahent"), "ABC");
  s_.wpisz(s_.znajdz(*o, "Termin płatności"), "24.03.2024");
  pozycja(*o, "Kara umowna", "100,00");
  pozycja(*o, "Odsetki", "20,50");
  pozycja(*o, "Do usunięcia", "1");
  o->oPrzegladarka->colPos = 2;
  s_.wiersz(*o->oPrzegladarka, 3);
  s_.wpisz(*o->oPrzegladarka->oKomorka, "");
  EXPECT_EQ(o->oPrzegladarka->aArray.tablica().size(), 3u);
  EXPECT_EQ(o->pRazem->PobierzDana(), Wartosc(L("120.50")));
  ASSERT_TRUE(o->Ok()) << dialogi_.ostatni();
  EXPECT_EQ(naglowek(0, 2, "NOTA"), Wartosc(false));
  EXPECT_EQ(naglowek(0, 2, "TERMIN_P").dataLub(), Data(2024, 3, 24));
  EXPECT_EQ(AllTrim(naglowek(0, 2, "KONTO").tekstLub("")), "11 1020 0000 0000 0000 0000 0001");
  EXPECT_EQ(AllTrim(naglowek(0, 2, "NAZWA_SKR").tekstLub("")), "ABC");
  EXPECT_EQ(naglowek(0, 2, "RAZEM"), Wartosc(L("120.50")));
  EXPECT_EQ(stan(0, 2), 0);
  EXPECT_EQ(linie(0, 2), (std::vector<std::pair<std::string, Liczba>>{{"Kara umowna", L("100.00")}, {"Odsetki", L("20.50")}}));

  // Back to a credit note: account and term are stored empty; a taken number is refused.
  auto l = lista();
  s_.wiersz(*l->Przegladarka_, 2);
  l->edytuj();
  auto e = std::dynamic_pointer_cast<EdycjaNotyKsiegowej>(l->okno);
  okna_.push_back(e);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->pTermin->PobierzDana().dataLub(), Data(2024, 3, 24));
  EXPECT_EQ(e->oPrzegladarka->aArray.tablica().size(), 3u);
  s_.wpisz(s_.znajdz(*e, "Typ noty"), "Nota uznaniowa");
  s_.wpisz(s_.znajdz(*e, "Numer"), "1");
  dialogi_.wyczysc();
  EXPECT_FALSE(e->Ok());
  EXPECT_EQ(dialogi_.ostatni(), "Dokument z takim numerem już istnieje");
  s_.wpisz(s_.znajdz(*e, "Numer"), "7");
  ASSERT_TRUE(e->Ok()) << dialogi_.ostatni();
  EXPECT_EQ(naglowek(0, 7, "NOTA"), Wartosc(true));
  EXPECT_EQ(AllTrim(naglowek(0, 7, "KONTO").tekstLub("")), "");
  EXPECT_TRUE(naglowek(0, 7, "TERMIN_P").dataLub().pusta());
  EXPECT_TRUE(linie(0, 2).empty());
  EXPECT_EQ(linie(0, 7).size(), 2u);
  EXPECT_EQ(linie(0, 1).size(), 1u);
}

// Lines that add up to zero are refused; the grid's input row takes no
// amount before its text and cannot be deleted.
TEST_P(NotyKsiegowe, NotaZerowaIPozycje) {
  auto o = nowa();
  auto& g = *o->oPrzegladarka;
  g.colPos = 3;
  s_.wiersz(g, 1);
  EXPECT_FALSE(g.oKomorka->isEnabled());
  pozycja(*o, "Gratis", "0");
  dialogi_.wyczysc();
  EXPECT_FALSE(o->Ok());
  EXPECT_EQ(dialogi_.ostatni(), "Wartość noty księgowej nie może być zerowa");
  EXPECT_EQ(o->status(), 1);
  s_.wiersz(g, 2);
  s_.klawisz(g, klawisz::VK(0x2E));
  EXPECT_EQ(g.aArray.tablica().size(), 2u);
  s_.wiersz(g, 1);
  s_.klawisz(g, klawisz::VK(0x2E));
  EXPECT_EQ(g.aArray.tablica().size(), 1u);
  EXPECT_EQ(ile("FROM NKS WHERE ROK={1}", {Wartosc(2024)}), 0);
}

// The list: credit and debit columns with their totals, "Tak" for a posted
// note, which cannot be edited; deleting asks with the bare number and takes
// that note's lines only; a clone takes a free number.
TEST_P(NotyKsiegowe, Lista) {
  nota(0, 1, true, {{"Rabat", L("100")}});
  nota(0, 7, false, {{"A", L("30")}, {"B", L("10")}}, 1);
  auto l = lista();
  auto& p = *l->Przegladarka_;
  ASSERT_EQ(p.ileWierszy(), 2);
  EXPECT_EQ(p.komorka(1, 1), Wartosc("1/2024"));
  EXPECT_EQ(p.komorka(1, 4), Wartosc(L("100.00")));
  EXPECT_EQ(p.komorka(1, 5), Wartosc(L("0.00")));
  EXPECT_EQ(p.komorka(2, 5), Wartosc(L("40.00")));
  EXPECT_EQ(p.komorka(2, 7), Wartosc("Tak"));
  EXPECT_EQ(p.komorka(1, 7), Wartosc("Nie"));
  EXPECT_TRUE(p.getColumn(4)->kolumnaSumowana);
  EXPECT_TRUE(p.getColumn(5)->kolumnaSumowana);
  EXPECT_EQ(l->oPozycje->aArray.tablica().size(), 2u);
  dialogi_.wyczysc();
  l->edytuj();
  EXPECT_EQ(dialogi_.ostatni(), "Nie można edytować zaksięgowanej noty");
  l->ksieguj();
  EXPECT_EQ(dialogi_.ostatni(), "Nie można zaksięgować noty księgowej, która jest już zaksięgowana");

  s_.wiersz(p, 1);
  l->klonuj();
  auto k = std::dynamic_pointer_cast<EdycjaNotyKsiegowej>(l->okno);
  okna_.push_back(k);
  ASSERT_TRUE(k);
  EXPECT_EQ(k->title(), "Klonowanie noty księgowej");
  EXPECT_EQ(k->pNumer->numer(), 8);
  ASSERT_TRUE(k->Ok()) << dialogi_.ostatni();
  EXPECT_EQ(linie(0, 8), (std::vector<std::pair<std::string, Liczba>>{{"Rabat", L("100.00")}}));

  l = lista();
  s_.wiersz(*l->Przegladarka_, 2);
  dialogi_.odpowiedz(true);
  l->usun();
  EXPECT_EQ(dialogi_.teksty().back(), "Czy jesteś pewien, że chcesz usunąć notę księgową numer 7?");
  EXPECT_TRUE(linie(0, 7).empty());
  EXPECT_EQ(ile("FROM NKS WHERE ROK={1}", {Wartosc(2024)}), 2);
  EXPECT_EQ(linie(0, 1).size(), 1u);
  // The state change asks first and sets the posted note back.
  nota(0, 9, true, {{"C", L("1")}}, 1);
  l = lista();
  s_.wiersz(*l->Przegladarka_, 3);
  dialogi_.odpowiedz(true);
  l->zmienStanKsiegowania();
  EXPECT_EQ(stan(0, 9), 0);
}

// Posting opens the entry editor filled from the note; cancelled, the note
// stays unposted; saved, the note it was started for is marked even when the
// list has moved on; a note in euro goes in złoty at its own rate, and one
// without a rate is refused rather than taken for złoty.
TEST_P(NotyKsiegowe, KsiegowanieWZlotychIWEuro) {
  nota(0, 1, false, {{"Kara umowna", L("123.45")}});
  nota(0, 2, true, {{"Bonus", L("100")}}, 0, "EUR", "4.3012");
  nota(0, 3, true, {{"Bonus", L("5")}}, 0, "EUR", "0");
  auto l = lista();
  s_.wiersz(*l->Przegladarka_, 1);
  l->ksieguj();
  auto e = std::dynamic_pointer_cast<EdycjaWpisu>(l->okno);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->title(), "Księgowanie noty księgowej");
  EXPECT_EQ(e->numerDokumentu(), "Nota księgowa nr 1/2024");
  EXPECT_EQ(e->razem(), L("123.45"));
  e->anuluj();
  EXPECT_EQ(stan(0, 1), 0);

  l->ksieguj();
  e = std::dynamic_pointer_cast<EdycjaWpisu>(l->okno);
  ASSERT_TRUE(e);
  s_.wiersz(*l->Przegladarka_, 2);
  e->ustawKonto(Wartosc("402"));
  e->ZmianaKonta();
  dialogi_.odpowiedz(false);
  ASSERT_TRUE(e->Ok()) << dialogi_.ostatni();
  EXPECT_EQ(stan(0, 1), 1);
  EXPECT_EQ(stan(0, 2), 0);
  EXPECT_EQ(l->Przegladarka_->komorka(1, 7), Wartosc("Tak"));
  {
    KontekstZbioru k;
    ASSERT_TRUE(XQL("FROM WPISY WHERE ROK={1}", {Wartosc(2024)}));
    EXPECT_EQ(AllTrim(FieldGet("NAZWA_SKR").tekstLub("")), "ABC");
    EXPECT_EQ(FieldGet("DATA").dataLub(), Data(2024, 3, 10));
    EXPECT_EQ(FieldGet("KSIEGA").calkowitaLub(0), 13);
    XQLCLOSE();
  }

  l->ksieguj();
  e = std::dynamic_pointer_cast<EdycjaWpisu>(l->okno);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->razem(), L("430.12"));
  e->anuluj();

  s_.wiersz(*l->Przegladarka_, 3);
  l->okno.reset();
  dialogi_.wyczysc();
  l->ksieguj();
  EXPECT_FALSE(l->okno);
  EXPECT_EQ(dialogi_.ostatni(), "Nota księgowa 3/2024 jest w walucie EUR bez kursu – jej wartości nie można przeliczyć na złote. Wpisz kurs w nocie i "
                                "zaksięguj ją ponownie.");
}

// A note in euro keeps its amounts in euro, its total shows "EUR" and the rate
// plays no part in it; it prints with its lines.
TEST_P(NotyKsiegowe, NotaWEuroIWydruk) {
  auto o = nowa();
  s_.wpisz(s_.znajdz(*o, "Waluta"), "EUR");
  EXPECT_TRUE(o->pKurs->isEnabled());
  EXPECT_EQ(o->pRazem->symbol, "EUR");
  s_.wpisz(s_.znajdz(*o, "Kurs"), "4,30");
  s_.wpisz(s_.znajdz(*o, "Kontrahent"), "XYZ");
  pozycja(*o, "Zwrot kosztów", "50");
  EXPECT_EQ(o->pRazem->PobierzDana(), Wartosc(L("50.00")));
  ASSERT_TRUE(o->Ok()) << dialogi_.ostatni();
  EXPECT_EQ(AllTrim(naglowek(0, 1, "WALUTA").tekstLub("")), "EUR");
  EXPECT_EQ(naglowek(0, 1, "KURS"), Wartosc(L("4.30")));
  EXPECT_EQ(naglowek(0, 1, "RAZEM"), Wartosc(L("50.00")));
  auto l = lista();
  EXPECT_EQ(l->Przegladarka_->komorka(1, 6), Wartosc("EUR"));
  l->drukujNote();
  ASSERT_EQ(druki_->zadania.size(), 1u);
  const auto& z = druki_->zadania[0];
  EXPECT_EQ(z.formularz, "DRUKUJNOTEKSIEGOWA");
  EXPECT_EQ(z.dane[0][1], Wartosc("1/2024"));
  EXPECT_EQ(z.dane[0][2], Wartosc("Nota uznaniowa"));
  EXPECT_EQ(z.dane[0][7], Wartosc("EUR"));
  EXPECT_EQ(z.dane[1][1][1], Wartosc("Zwrot kosztów"));
}

// A record in use elsewhere: the user is told, the window stays open and
// nothing changes; a new note whose record cannot be appended leaves nothing.
TEST_P(NotyKsiegowe, OdmowaBlokady) {
  nota(0, 1, true, {{"Rabat", L("10")}});
  auto l = lista();
  l->edytuj();
  auto e = std::dynamic_pointer_cast<EdycjaNotyKsiegowej>(l->okno);
  okna_.push_back(e);
  ASSERT_TRUE(e);
  pozycja(*e, "Dopłata", "5");
  {
    auto inne = InneStanowisko::blokadaTabeli("NKS");
    EXPECT_FALSE(e->Ok());
  }
  EXPECT_EQ(dialogi_.ostatni(), "Nie można zapisać noty księgowej 1/2024 – rekord jest używany na innym stanowisku. Spróbuj ponownie za chwilę.");
  EXPECT_EQ(e->status(), 1);
  EXPECT_EQ(linie(0, 1).size(), 1u);
  ASSERT_TRUE(e->Ok()) << dialogi_.ostatni();
  EXPECT_EQ(naglowek(0, 1, "RAZEM"), Wartosc(L("15.00")));

  auto n = nowa();
  pozycja(*n, "Usługa", "10");
  {
    auto inne = InneStanowisko::blokadaTabeli("NKS");
    EXPECT_FALSE(n->Ok());
  }
  EXPECT_EQ(n->status(), 1);
  EXPECT_EQ(ile("FROM NKS WHERE ROK={1}", {Wartosc(2024)}), 1);
}

// ---------------------------------------------------------------- correction notes

class NotyKorygujace : public NotyKsiegowe {
 public:
  void korygujaca(int numer, const char* odbiorca, const char* sprzedawca, const char* nabywca, bool miesiac = false) {
    wpis("NOTY", {{"NUMER", Wartosc(numer)}, {"DATA", Wartosc(Data(2024, 3, 1))}, {"ODBIORCA", Wartosc(odbiorca)}, {"NAZWA_SKR", Wartosc(sprzedawca)},
                  {"NABYWCA", Wartosc(nabywca)}, {"FAKTURA", Wartosc("FV 1/2024")}, {"DATA_SP", Wartosc(Data(2024, 3, 5))},
                  {"MIESIAC", Wartosc(miesiac)}, {"TRESC_KOR", Wartosc("Stara")}, {"TRESC_PR", Wartosc("Nowa")}});
  }
  std::shared_ptr<PlanNotKorygujacych> listaK() {
    if (korygujace_ && korygujace_->status() == 1) korygujace_->destroy();
    korygujace_ = std::make_shared<PlanNotKorygujacych>();
    EXPECT_TRUE(korygujace_->init());
    return korygujace_;
  }
  std::shared_ptr<EdycjaNotyKorygujacej> nowaK() {
    listaK()->nowy();
    auto o = std::dynamic_pointer_cast<EdycjaNotyKorygujacej>(korygujace_->okno);
    okna_.push_back(o);
    return o;
  }
};

// A correction note to a partner's invoice: the number proposed is the last
// note's plus one, passed over when taken; the required fields are checked in
// their order; choosing the recipient fills an empty seller; the buyer is the
// company issuing the note, shown and not chosen; the saved note offers its
// printout.
TEST_P(NotyKorygujace, NotaDoFakturyKontrahenta) {
  auto o = nowaK();
  EXPECT_EQ(o->pNumer->PobierzDana(), Wartosc(1));
  o->destroy();
  korygujaca(3, "ABC", "ABC", "ABC");
  korygujaca(2, "ABC", "ABC", "ABC");
  o = nowaK();
  EXPECT_EQ(o->pNumer->PobierzDana(), Wartosc(4));
  struct Przypadek {
    const char* pole;
    const char* wartosc;
    const char* komunikat;
  };
  const Przypadek przypadki[] = {{"Odbiorca noty", "XYZ", "Pole treści korygowanej nie zostało wypełnione"},
                                 {"Treść korygowana", "Cena netto 100,00 zł", "Pole treści prawidłowej nie zostało wypełnione"}};
  EXPECT_EQ(o->pNabywca->PobierzDana(), Wartosc("Firma testowa"));
  EXPECT_FALSE(o->pNabywca->isEnabled());
  dialogi_.wyczysc();
  EXPECT_FALSE(o->Ok());
  EXPECT_EQ(dialogi_.ostatni(), "Pole odbiorcy noty nie zostało wypełnione");
  for (const auto& p : przypadki) {
    s_.wpisz(s_.znajdz(*o, p.pole), p.wartosc);
    dialogi_.wyczysc();
    EXPECT_FALSE(o->Ok());
    EXPECT_EQ(dialogi_.ostatni(), p.komunikat);
  }
  EXPECT_EQ(AllTrim(o->pSprzedawca->PobierzDana().tekstLub("")), "XYZ");
  s_.wpisz(s_.znajdz(*o, "Nota do faktury"), "FV 12/03/2024");
  s_.wpisz(s_.znajdz(*o, "Z dnia"), "05.03.2024");
  s_.zaznacz(s_.znajdz(*o, "Miesiąc i rok jako data zakończenia dostawy/usługi"));
  s_.wpisz(s_.znajdz(*o, "Z datą dostawy"), "04.03.2024");
  s_.wpisz(s_.znajdz(*o, "Treść prawidłowa"), "Cena netto 90,00 zł");
  dialogi_.odpowiedz(true);
  ASSERT_TRUE(o->Ok()) << dialogi_.ostatni();
  EXPECT_EQ(dialogi_.teksty().back(), "Czy chcesz teraz wydrukować notę korygującą?");
  ASSERT_EQ(druki_->zadania.size(), 1u);
  EXPECT_EQ(druki_->zadania[0].formularz, "DRUKUJNOTEKORYGUJACA");
  EXPECT_EQ(druki_->zadania[0].dane[0][9], Wartosc("marzec 2024"));
  // Issuer and buyer: the company; seller and recipient: the partner.
  const Wartosc strony = druki_->zadania[0].dane[0][12];
  EXPECT_EQ(druki_->zadania[0].dane[0][5], Wartosc("Firma testowa"));
  EXPECT_EQ(strony[4], strony[1]);
  EXPECT_EQ(strony[3], Wartosc("XYZ sp. z o.o."));
  EXPECT_EQ(strony[2], Wartosc("XYZ sp. z o.o."));
  EXPECT_EQ(ile("FROM NOTY WHERE NUMER={1} AND FAKTURA={2} AND NAZWA_SKR={3}", {Wartosc(4), Wartosc("FV 12/03/2024"), Wartosc("XYZ")}), 1);

  // Made from a warehouse document (a purchase): the partner sold and receives the note.
  auto m = nowaK();
  m->utworzNaPodstawieDokumentuMagazynowego("XYZ", true, "FK 2/2024", Data(2024, 3, 7), Data(2024, 3, 6));
  EXPECT_EQ(AllTrim(m->pSprzedawca->PobierzDana().tekstLub("")), "XYZ");
  EXPECT_EQ(AllTrim(m->pOdbiorca->PobierzDana().tekstLub("")), "XYZ");
  EXPECT_EQ(m->pNabywca->PobierzDana(), Wartosc("Firma testowa"));
  EXPECT_EQ(m->pKorekta->PobierzDana(), Wartosc(true));
  EXPECT_EQ(m->pNumer->PobierzDana(), Wartosc(5));
}

// The list: an empty recipient shows the seller, an empty buyer is the company,
// the delivery date as month and year when ticked; deleting asks with the
// number; the list prints; a refused lock keeps the window open.
TEST_P(NotyKorygujace, ListaIOdmowaBlokady) {
  korygujaca(1, "", "ABC", "", true);
  korygujaca(12, "XYZ", "ABC", "XYZ");
  auto l = listaK();
  auto& p = *l->Przegladarka_;
  ASSERT_EQ(p.ileWierszy(), 2);
  EXPECT_EQ(p.komorka(1, 3), Wartosc("ABC"));
  EXPECT_EQ(p.komorka(1, 5), Wartosc("Firma testowa"));
  EXPECT_EQ(p.komorka(1, 8), Wartosc("marzec 2024"));
  EXPECT_EQ(p.komorka(2, 8), Wartosc("05.03.2024"));
  l->drukujListe();
  ASSERT_EQ(druki_->zadania.size(), 1u);
  EXPECT_EQ(druki_->zadania[0].formularz, "DRUKUJNOTYKORYGUJACE");
  EXPECT_EQ(druki_->zadania[0].dane[0].tablica().size(), 2u);

  s_.wiersz(p, 1);
  l->edytuj();
  auto e = std::dynamic_pointer_cast<EdycjaNotyKorygujacej>(l->okno);
  okna_.push_back(e);
  ASSERT_TRUE(e);
  EXPECT_EQ(AllTrim(e->pOdbiorca->PobierzDana().tekstLub("")), "ABC");
  EXPECT_TRUE(e->SaZmiany());
  dialogi_.wyczysc();
  {
    auto inne = InneStanowisko::blokadaTabeli("NOTY");
    EXPECT_FALSE(e->Ok());
  }
  EXPECT_EQ(dialogi_.ostatni(), "Nie można zapisać noty korygującej 1 – rekord jest używany na innym stanowisku. Spróbuj ponownie za chwilę.");
  EXPECT_EQ(e->status(), 1);
  EXPECT_EQ(ile("FROM NOTY WHERE ODBIORCA={1}", {Wartosc("ABC")}), 0);
  e->destroy();

  l = listaK();
  s_.wiersz(*l->Przegladarka_, 2);
  dialogi_.odpowiedz(true);
  l->usun();
  EXPECT_EQ(dialogi_.teksty().back(), "Czy jesteś pewien, że chcesz usunąć notę korygującą o numerze 12?");
  EXPECT_EQ(ile("FROM NOTY"), 1);
}

// The company issues the note and is the invoice's buyer; the seller and the
// recipient are partners (art. 106k ust. 1 ustawy o VAT). A party is the
// company by its NIP (digits alone), or by its name where either has no NIP.
TEST(StronyNotyKorygujacej, FirmaWystawiaIKupuje) {
  const StronaDokumentu firma{"Hurtownia Zbyt sp. z o.o.", "ul. Polna 3, 00-001 Warszawa", "526-025-09-95"};
  const StronaDokumentu eurosup{"EUROSUP sp. z o.o.", "ul. Długa 5, 00-238 Kraków", "PL7010001453"};
  const StronaDokumentu odbiorca{"Odbiorca Sp. z o.o.", "ul. Krótka 1, 00-001 Warszawa", "5261040828"};
  const StronaDokumentu kartaFirmy{"Zbyt", "", "PL5260250995"};
  const StronaDokumentu bezNipu{"hurtownia zbyt sp. z o.o.", "", ""};
  const StronaDokumentu innyBezNipu{"Sklep Ala", "", ""};
  const std::string nabywca =
      "Nabywcą na nocie korygującej jest firma, która ją wystawia (art. 106k ust. 1 ustawy o VAT), a nie „Odbiorca Sp. z o.o.”. "
      "Kontrahenta, który wystawił fakturę, wskaż jako sprzedawcę.";
  const std::string sprzedawca =
      "Sprzedawcą na nocie korygującej nie może być firma: notę wystawia nabywca faktury (art. 106k ust. 1 ustawy o VAT). "
      "Własną fakturę sprzedaży popraw fakturą korygującą.";
  const std::string odbiorcaFirma = "Odbiorcą noty korygującej nie może być firma, która ją wystawia: notę otrzymuje sprzedawca, który wystawił fakturę.";
  struct Przypadek {
    const char* opis;
    StronaDokumentu odbiorca, sprzedawca, nabywca;
    std::string odmowa;
  };
  const Przypadek przypadki[] = {
      {"nota do faktury dostawcy", eurosup, eurosup, firma, ""},
      {"nabywcą karta z NIP-em firmy", eurosup, eurosup, kartaFirmy, ""},
      {"partnerzy bez NIP-u", innyBezNipu, innyBezNipu, firma, ""},
      {"nabywcą inny kontrahent", eurosup, eurosup, odbiorca, nabywca},
      {"sprzedawcą firma", eurosup, kartaFirmy, firma, sprzedawca},
      {"sprzedawcą firma po nazwie", eurosup, bezNipu, firma, sprzedawca},
      {"odbiorcą firma", kartaFirmy, eurosup, firma, odbiorcaFirma},
  };
  for (const auto& p : przypadki) EXPECT_EQ(OdmowaStronNotyKorygujacej(firma, p.odbiorca, p.sprzedawca, p.nabywca), p.odmowa) << p.opis;
}

// The company chosen as the seller or the recipient is refused on that field;
// a note stored with a partner as its buyer lists it, is not printed until
// put right, and is put right by saving it again.
TEST_P(NotyKorygujace, FirmaNieJestKontrahentemNoty) {
  Kontrahent wlasna;
  wlasna.nazwaSkr = "WLASNA";
  wlasna.nazwaPel = StronaFirmy().nazwa;
  wlasna.nip = StronaFirmy().nip;
  KartotekaKlientow::zapisz(wlasna);
  auto o = nowaK();
  s_.wpisz(s_.znajdz(*o, "Odbiorca noty"), "ABC");
  s_.wpisz(s_.znajdz(*o, "Sprzedawca"), "WLASNA");
  s_.wpisz(s_.znajdz(*o, "Treść korygowana"), "Cena 100");
  s_.wpisz(s_.znajdz(*o, "Treść prawidłowa"), "Cena 90");
  const std::pair<const char*, const char*> przypadki[] = {
      {"Sprzedawca", "Sprzedawcą na nocie korygującej nie może być firma: notę wystawia nabywca faktury (art. 106k ust. 1 ustawy o VAT). "
                     "Własną fakturę sprzedaży popraw fakturą korygującą."},
      {"Odbiorca noty", "Odbiorcą noty korygującej nie może być firma, która ją wystawia: notę otrzymuje sprzedawca, który wystawił fakturę."}};
  for (const auto& [pole, komunikat] : przypadki) {
    if (std::string(pole) == "Odbiorca noty") {
      s_.wpisz(s_.znajdz(*o, "Sprzedawca"), "ABC");
      s_.wpisz(s_.znajdz(*o, "Odbiorca noty"), "WLASNA");
    }
    dialogi_.wyczysc();
    EXPECT_FALSE(o->Ok());
    EXPECT_EQ(dialogi_.ostatni(), komunikat);
    EXPECT_EQ(o->fokus(), &s_.znajdz(*o, pole)) << pole;
  }
  EXPECT_EQ(ile("FROM NOTY"), 0);
  o->destroy();

  korygujaca(7, "ABC", "ABC", "XYZ");
  auto l = listaK();
  EXPECT_EQ(l->Przegladarka_->komorka(1, 5), Wartosc("XYZ"));
  s_.wiersz(*l->Przegladarka_, 1);
  try {
    l->drukujn();
    ADD_FAILURE() << "wydrukowano notę z kontrahentem jako nabywcą";
  } catch (const BladWykonania& e) {
    EXPECT_EQ(std::string(e.what()),
              "Nie można wydrukować noty korygującej 7/2024. Nabywcą na nocie korygującej jest firma, która ją wystawia (art. 106k ust. 1 "
              "ustawy o VAT), a nie „XYZ sp. z o.o.”. Kontrahenta, który wystawił fakturę, wskaż jako sprzedawcę. Popraw notę (Edytuj) i zapisz ją.");
  }
  EXPECT_TRUE(druki_->zadania.empty());
  l->edytuj();
  auto e = std::dynamic_pointer_cast<EdycjaNotyKorygujacej>(l->okno);
  okna_.push_back(e);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->pNabywca->PobierzDana(), Wartosc("Firma testowa"));
  EXPECT_TRUE(e->SaZmiany());
  dialogi_.odpowiedz(false);
  ASSERT_TRUE(e->Ok()) << dialogi_.ostatni();
  l = listaK();
  EXPECT_EQ(l->Przegladarka_->komorka(1, 5), Wartosc("Firma testowa"));
  s_.wiersz(*l->Przegladarka_, 1);
  l->drukujn();
  ASSERT_EQ(druki_->zadania.size(), 1u);
  EXPECT_EQ(druki_->zadania[0].dane[0][12][4], Wartosc(StronaFirmy().opis()));
}

NA_TRZECH_MAGAZYNACH(NotyKsiegowe);
NA_TRZECH_MAGAZYNACH(NotyKorygujace);
}  // namespace

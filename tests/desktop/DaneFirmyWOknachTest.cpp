// A new user in the desktop program alone: "Nowa firma" asks the form of tax
// and VAT, "Dane firmy" takes and checks the company's data, the chart the
// company starts with is chosen from with the account field's "…", the
// documents typed and posted reach the book and both VAT registers, and the
// partners are entered in their card file.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>

#include "Pulpit.h"
#include "TestPulpitu.h"
#include "desktop/OknaPulpitu.h"
#include "desktop/OknoGlowne.h"
#include "host/EdycjaDanychFirmy.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/PoleStawekVAT.h"
#include "ksiegi/entry/PozycjeStawkiVAT.h"
#include "ksiegi/lists/PlanKsiazki.h"
#include "ksiegi/lists/PlanWpisow.h"
#include "ksiegi/lists/PlanyRejestrowMiesiecznych.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/kartoteki/EdycjaWspolnika.h"
#include "support/DialogiSkryptowe.h"

namespace {
class DaneFirmyWOknach : public TestPulpitu {
 protected:
  // Picks the item of a drop-down with the keyboard, as a user does.
  void wybierz(Kontrolka& pole, const QString& napis) {
    auto* c = qobject_cast<QComboBox*>(widok.qt(pole));
    ASSERT_TRUE(c);
    c->setFocus();
    QTest::keyClick(c, Qt::Key_Home);
    for (int i = 0; i < c->count() && c->currentText() != napis; ++i) QTest::keyClick(c, Qt::Key_Down);
    ASSERT_EQ(c->currentText(), napis);
  }
  void nowaFirma(const QString& forma, const QString& vat) {
    Gdy([] { return Otwarte<NowaFirma>() != nullptr; }, [&, forma, vat] {
      auto* o = Otwarte<NowaFirma>();
      QWidget* okno = Aktywuj(widok, *o);
      Wpisz(widok.wejscie(*o->pNazwa), "Sklep Nowak");
      Wpisz(widok.wejscie(*o->pNip), "5260250995");
      // The form of tax is asked, not guessed.
      QTest::mouseClick(Przycisk_(okno, "OK"), Qt::LeftButton);
      EXPECT_EQ(dialogi.ostatni(), "Wybierz formę opodatkowania: podatkową księgę przychodów i rozchodów, ryczałt albo żadną z nich.");
      EXPECT_TRUE(widok.wejscie(*o->pOpodatkowanie)->hasFocus());
      wybierz(*o->pOpodatkowanie, forma);
      QTest::mouseClick(Przycisk_(okno, "OK"), Qt::LeftButton);
      EXPECT_EQ(dialogi.ostatni(), "Wybierz, czy firma jest czynnym podatnikiem VAT i jak rozlicza VAT.");
      wybierz(*o->pVat, vat);
      Wpisz(widok.wejscie(*o->pUlica), "ul. Długa");
      Wpisz(widok.wejscie(*o->pNrDomu), "5");
      Wpisz(widok.wejscie(*o->pKod), "00950");
      Wpisz(widok.wejscie(*o->pMiejscowosc), "Warszawa");
      Wpisz(widok.wejscie(*o->pRok), "2025");
      QTest::mouseClick(Przycisk_(okno, "OK"), Qt::LeftButton);
      EXPECT_EQ(dialogi.ostatni(), "Kod pocztowy w Polsce ma postać 00-000.");
      EXPECT_EQ(o->status(), 1);
      Wpisz(widok.wejscie(*o->pKod), "00-950");
      QTest::mouseClick(Przycisk_(okno, "OK"), Qt::LeftButton);
    });
    zMenuZDialogiem("Nowa firma…", f_ / "firma");
    ASSERT_TRUE(otwartaZ(f_ / "firma"));
  }
};

// A monthly VAT payer keeping the book: the company data window, the chart
// chosen from with "…", a purchase at 23 % and 8 % and a sale typed, posted
// and seen in the book and both VAT registers. The newcomer's whole path in
// one case, so it takes about 2 s.
TEST_F(DaneFirmyWOknach, KsiegaIVatOdNowejFirmyDoRejestrow) {
  nowaFirma("Podatkowa księga przychodów i rozchodów", "Czynny, rozliczenie miesięczne");
  Host().ustawOkres(2025, 5);
  EXPECT_TRUE(BiezacaFirma()->pkpir());
  EXPECT_TRUE(BiezacaFirma()->CzyWVAT());
  EXPECT_EQ(AllTrim(BiezacaFirma()->pole("KOD").tekstLub("")), "00-950");

  // "Dane firmy": what "Nowa firma" set, and a REGON checked in its tab.
  auto* d = zMenu<EdycjaDanychFirmy>("Dane firmy…");
  ASSERT_TRUE(d);
  QWidget* qd = Aktywuj(widok, *d);
  EXPECT_EQ(qd->windowTitle(), "Dane firmy – rok 2025");
  EXPECT_EQ(qobject_cast<QComboBox*>(widok.qt(*d->kontrolka("OPODATKOWANIE")))->currentText(), "Podatkowa księga przychodów i rozchodów");
  EXPECT_EQ(d->tekst("VAT"), "tak");
  EXPECT_EQ(d->tekst("MIEJSCOWOS"), "Warszawa");
  d->zakladki->wybierz(1);
  Wpisz(widok.wejscie(*d->kontrolka("REGON")), "123456786");
  d->zakladki->wybierz(5);
  QTest::mouseClick(Przycisk_(qd, "OK"), Qt::LeftButton);
  EXPECT_EQ(dialogi.ostatni(), "Numer REGON 123456786 jest błędny: nie zgadza się cyfra kontrolna.");
  EXPECT_EQ(d->zakladki->aktywna(), 1);
  EXPECT_TRUE(widok.wejscie(*d->kontrolka("REGON"))->hasFocus());
  EXPECT_TRUE(AllTrim(BiezacaFirma()->pole("REGON").tekstLub("")).empty());
  Wpisz(widok.wejscie(*d->kontrolka("REGON")), "123456785");
  QTest::mouseClick(Przycisk_(qd, "OK"), Qt::LeftButton);
  EXPECT_TRUE(d->zapisano()) << dialogi.ostatni();
  EXPECT_EQ(AllTrim(BiezacaFirma()->pole("REGON").tekstLub("")), "123456785");

  // The account card shows its book column by caption.
  auto* konta = zMenu<Kartoteka>("Konta");
  ASSERT_TRUE(konta);
  auto* tabela = qobject_cast<QTableView*>(widok.wejscie(*konta->Przegladarka_));
  ASSERT_TRUE(tabela);
  bool sprzedaz = false;
  for (int r = 0; r < tabela->model()->rowCount(); ++r)
    if (tabela->model()->data(tabela->model()->index(r, 0)).toString() == "700")
      sprzedaz = tabela->model()->data(tabela->model()->index(r, 3)).toString() == "7 - Sprzedaż towarów i usług";
  EXPECT_TRUE(sprzedaz);
  konta->anuluj();

  KartotekaKlientow::zapisz(Kontrahent{.nazwaSkr = "DREWPOL", .nip = "5270001236"});
  KartotekaKlientow::zapisz(Kontrahent{.nazwaSkr = "MEBLEX", .nip = "7010001453"});
  auto* lista = zMenu<PlanWpisow>("Wprowadzanie dokumentów księgowych");
  ASSERT_TRUE(lista);
  QWidget* ql = Aktywuj(widok, *lista);
  auto wpisz = [&](const QString& kontrahent, const QString& konto, const QString& numer, std::vector<std::pair<int, QString>> netto) {
    QTest::mouseClick(Przycisk_(ql, "Nowy"), Qt::LeftButton);
    auto* e = Otwarte<EdycjaWpisu>();
    ASSERT_TRUE(e);
    Aktywuj(widok, *e);
    Wpisz(widok.wejscie(*e->Pole(EdycjaWpisu::Kontrahent)), kontrahent);
    QTest::keyClick(widok.wejscie(*e->Pole(EdycjaWpisu::Kontrahent)), Qt::Key_Tab);
    // The account chosen with "…" from the chart the company started with.
    Gdy([] { return Otwarte<OknoModalne>() && Otwarte<OknoModalne>()->title() == "Wybierz konto księgowe"; }, [&, konto] {
      auto* w = Otwarte<OknoModalne>();
      QWidget* qw = Aktywuj(widok, *w);
      PoleZwijane* l = nullptr;
      DlaKazdej(*w, [&](Kontrolka& k) {
        if (auto* z = dynamic_cast<PoleZwijane*>(&k)) l = z;
      });
      ASSERT_TRUE(l);
      wybierz(*l, konto);
      QTest::mouseClick(Przycisk_(qw, "OK"), Qt::LeftButton);
    });
    auto* przycisk = widok.qt(*e->Pole(EdycjaWpisu::KontoKsiegowe))->findChild<QToolButton*>();
    ASSERT_TRUE(przycisk);
    QTest::mouseClick(przycisk, Qt::LeftButton);
    Wpisz(widok.wejscie(*e->Pole(EdycjaWpisu::NumerDokumentu)), numer);
    // Enter goes on to the date, typed part by part.
    QTest::keyClick(widok.wejscie(*e->Pole(EdycjaWpisu::NumerDokumentu)), Qt::Key_Return);
    for (const char* czesc : {"12", "05", "2025"}) {
      Pisz(widok.wejscie(*e->fokus()), czesc);
      QTest::keyClick(widok.wejscie(*e->fokus()), Qt::Key_Tab);
    }
    EXPECT_EQ(e->dataDokumentu(), Data(2025, 5, 12));
    for (auto& [stawka, kwota] : netto)
      for (auto& w : e->PoleStawekVAT_->PozycjaStawkiVAT())
        if (w->StawkaVAT() == stawka) {
          auto* n = static_cast<PozycjaStawkiVAT*>(w.get())->oNetto.get();
          Wpisz(widok.wejscie(*n), kwota);
          QTest::keyClick(widok.wejscie(*n), Qt::Key_Tab);
        }
    e->Ok();
    EXPECT_TRUE(e->zapisano()) << dialogi.ostatni();
  };
  // The rate rows are known by their positions in the VAT panel: 22 is the basic rate's, 7 the first reduced one's.
  wpisz("DREWPOL", "300 - Zakup towarów handlowych i materiałów", "FZ 1/05/2025", {{22, "1000"}, {7, "100"}});
  wpisz("MEBLEX", "700 - Sprzedaż towarów i usług", "FA 1/05/2025", {{22, "2000"}});
  {
    KontekstZbioru k;
    ASSERT_TRUE(XQL("FROM WPISY WHERE ROK={1} AND NUMER_DOK={2}", {Wartosc(2025), Wartosc("FZ 1/05/2025")}));
    EXPECT_EQ(FieldGet("REJESTR").calkowitaLub(0), 5);
    EXPECT_EQ(FieldGet("KSIEGA").calkowitaLub(0), 10);
    EXPECT_EQ(FieldGet("BRUTTO").liczbaLub(0), Liczba::z("1338.00"));
    XQLCLOSE();
  }
  // Posted from the list, as its "Księguj" does.
  QTest::mouseClick(Przycisk_(ql, "Księguj"), Qt::LeftButton);
  ASSERT_TRUE(lista->oknoKsiegowania);
  QWidget* qk = Aktywuj(widok, *lista->oknoKsiegowania);
  dialogi.odpowiedz(true);
  QTest::mouseClick(Przycisk_(qk, "Dokumenty z maja 2025 r."), Qt::LeftButton);
  lista->anuluj();

  auto* ksiega = zMenu<PlanKsiazki>("Podatkowa Księga Przychodów i Rozchodów");
  ASSERT_TRUE(ksiega);
  EXPECT_EQ(ksiega->Przegladarka_->ileWierszy(), 2);
  ksiega->anuluj();
  auto* s = zMenu<Plan>("Ewidencja VAT sprzedaży");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Przegladarka_->ileWierszy(), 1);
  s->anuluj();
  auto* z = zMenu<Plan>("Ewidencja VAT zakupów");
  ASSERT_TRUE(z);
  EXPECT_GE(z->Przegladarka_->ileWierszy(), 1);
  z->anuluj();
}

// The cash method ticked in "Dane firmy" marks its months from the
// accounting month (June) to December at once, as the VAT registers follow
// the months (art. 21 ust. 1 ustawy o VAT); unticked in September it
// unmarks September to December and leaves the months settled by it.
TEST_F(DaneFirmyWOknach, MetodaKasowaZaznaczaMiesiaceOdMiesiacaKsiegowego) {
  UtworzDaneFirmy(f_ / "firma", RodzajDanych::SQL, 2025);
  ASSERT_TRUE(glowne().otworzFirme(f_ / "firma"));
  ASSERT_TRUE(BiezacaFirma()->zapisz("VAT", Wartosc(true)));
  ASSERT_TRUE(BiezacaFirma()->zapisz("NAZWA", Wartosc("Firma")));
  auto przelacz = [&](int miesiac, const std::string& miesiace) {
    Host().ustawOkres(2025, miesiac);
    OtworzObiektyFirmy();
    auto* d = zMenu<EdycjaDanychFirmy>("Dane firmy…");
    ASSERT_TRUE(d);
    QWidget* qd = Aktywuj(widok, *d);
    d->zakladki->wybierz(4);
    auto* kasowa = qobject_cast<QCheckBox*>(widok.qt(*d->kontrolka("KAS_VAT")));
    ASSERT_TRUE(kasowa);
    QTest::mouseClick(kasowa, Qt::LeftButton);
    EXPECT_EQ(d->tekst("M_KASR"), miesiace);
    QTest::mouseClick(Przycisk_(qd, "OK"), Qt::LeftButton);
    EXPECT_TRUE(d->zapisano()) << dialogi.ostatni();
  };
  przelacz(6, "VI, VII, VIII, IX, X, XI, XII");
  EXPECT_EQ(AllTrim(BiezacaFirma()->pole("M_KASR").tekstLub("")), "NNNNNTTTTTTT");
  EXPECT_TRUE(BiezacaFirma()->pole("KAS_VAT").logicznaLub(false));
  przelacz(9, "VI, VII, VIII");
  EXPECT_EQ(AllTrim(BiezacaFirma()->pole("M_KASR").tekstLub("")), "NNNNNTTTNNNN");
  EXPECT_FALSE(BiezacaFirma()->pole("KAS_VAT").logicznaLub(true));
}

// A company made with no VAT and ticked a VAT payer in "Dane firmy" takes
// the JPK_VAT markings a company made a payer has, which sort each document
// into its own register; the user may untick them again before OK.
TEST_F(DaneFirmyWOknach, CzynnyPodatnikVatZOznaczeniamiJpk) {
  UtworzDaneFirmy(f_ / "firma", RodzajDanych::SQL, 2025);
  ASSERT_TRUE(glowne().otworzFirme(f_ / "firma"));
  ASSERT_TRUE(BiezacaFirma()->zapisz("NAZWA", Wartosc("Firma")));
  ASSERT_FALSE(BiezacaFirma()->pole("VAT_JPK").logicznaLub(true));
  for (const bool odznacz : {true, false}) {
    SCOPED_TRACE(odznacz);
    ASSERT_TRUE(BiezacaFirma()->zapisz("VAT", Wartosc(false)));
    ASSERT_TRUE(BiezacaFirma()->zapisz("VAT_JPK", Wartosc(false)));
    OtworzObiektyFirmy();
    auto* d = zMenu<EdycjaDanychFirmy>("Dane firmy…");
    ASSERT_TRUE(d);
    QWidget* qd = Aktywuj(widok, *d);
    d->zakladki->wybierz(4);
    auto* vat = qobject_cast<QCheckBox*>(widok.qt(*d->kontrolka("VAT")));
    auto* jpk = qobject_cast<QCheckBox*>(widok.qt(*d->kontrolka("VAT_JPK")));
    ASSERT_TRUE(vat && jpk);
    EXPECT_FALSE(jpk->isEnabled());
    QTest::mouseClick(vat, Qt::LeftButton);
    EXPECT_TRUE(jpk->isEnabled());
    EXPECT_TRUE(jpk->isChecked());
    if (odznacz) QTest::mouseClick(jpk, Qt::LeftButton);
    QTest::mouseClick(Przycisk_(qd, "OK"), Qt::LeftButton);
    EXPECT_TRUE(d->zapisano()) << dialogi.ostatni();
    EXPECT_TRUE(BiezacaFirma()->pole("VAT").logicznaLub(false));
    EXPECT_EQ(BiezacaFirma()->pole("VAT_JPK").logicznaLub(false), !odznacz);
  }
}

// The partners' card file: the first card holds the whole business, a
// second one may not take the shares over 100 %, and the message goes to
// the month's field on the shares' tab.
TEST_F(DaneFirmyWOknach, WspolnicyWKartotece) {
  nowaFirma("Ryczałt od przychodów ewidencjonowanych", "Nie jest czynnym podatnikiem");
  auto* lista = zMenu<Kartoteka>("Wspólnicy");
  ASSERT_TRUE(lista);
  QWidget* ql = Aktywuj(widok, *lista);
  EXPECT_EQ(ql->windowTitle(), "Wspólnicy");
  auto dodaj = [&](const QString& nazwisko, const QString& pesel) {
    QTest::mouseClick(Przycisk_(ql, "Dodaj"), Qt::LeftButton);
    auto* e = Otwarte<EdycjaWspolnika>();
    EXPECT_TRUE(e);
    Aktywuj(widok, *e);
    Wpisz(widok.wejscie(*e->pole("NAZWISKO")), nazwisko);
    Wpisz(widok.wejscie(*e->pole("PESEL")), pesel);
    QTest::keyClick(widok.wejscie(*e->pole("PESEL")), Qt::Key_Tab);
    return e;
  };
  auto* e = dodaj("Nowak", "44051401358");
  QTest::mouseClick(Przycisk_(widok.qt(*e), "OK"), Qt::LeftButton);
  EXPECT_EQ(dialogi.ostatni(), "Numer PESEL 44051401358 jest błędny: nie zgadza się cyfra kontrolna.");
  EXPECT_TRUE(widok.wejscie(*e->pole("PESEL"))->hasFocus());
  Wpisz(widok.wejscie(*e->pole("PESEL")), "44051401359");
  QTest::mouseClick(Przycisk_(widok.qt(*e), "OK"), Qt::LeftButton);
  EXPECT_TRUE(e->zapisano()) << dialogi.ostatni();
  EXPECT_EQ(lista->Przegladarka_->ileWierszy(), 1);

  e = dodaj("Kowalski", "90090515836");
  e->zakladki->wybierz(2);
  Wpisz(widok.wejscie(*e->pole("UDZIAL01")), "40");
  QTest::keyClick(widok.wejscie(*e->pole("UDZIAL01")), Qt::Key_Tab);
  QTest::mouseClick(Przycisk_(widok.qt(*e), "OK"), Qt::LeftButton);
  EXPECT_EQ(dialogi.ostatni(), "Udziały wspólników w styczniu wynoszą razem 140,00%, a mogą najwyżej 100%.");
  EXPECT_EQ(e->zakladki->aktywna(), 2);
  EXPECT_TRUE(widok.wejscie(*e->pole("UDZIAL01"))->hasFocus());
  e->anuluj();
  EXPECT_EQ(Wspolnicy::wszyscy().size(), 1u);
  lista->anuluj();
}
// A lump-sum company chooses on "Ustawienia ksiąg" whether the register puts
// revenue in the booking month or by the sale date; the choice is stored.
TEST_F(DaneFirmyWOknach, PrzychodWEwidencjiWedlugDatySprzedazy) {
  nowaFirma("Ryczałt od przychodów ewidencjonowanych", "Nie jest czynnym podatnikiem");
  auto* d = zMenu<EdycjaDanychFirmy>("Dane firmy…");
  ASSERT_TRUE(d);
  QWidget* qd = Aktywuj(widok, *d);
  d->zakladki->wybierz(6);
  auto* c = qobject_cast<QComboBox*>(widok.qt(*d->kontrolka("DATA_UP")));
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->isVisible());
  EXPECT_TRUE(c->isEnabled());
  ASSERT_EQ(c->count(), 2);
  EXPECT_EQ(c->itemText(0), "w miesiącu księgowania");
  EXPECT_EQ(c->itemText(1), "według daty sprzedaży");
  EXPECT_EQ(c->currentText(), "w miesiącu księgowania");
  wybierz(*d->kontrolka("DATA_UP"), "według daty sprzedaży");
  QTest::mouseClick(Przycisk_(qd, "OK"), Qt::LeftButton);
  EXPECT_TRUE(d->zapisano()) << dialogi.ostatni();
  EXPECT_EQ(BiezacaFirma()->wyslij("dataUzyskaniaPrzychodu").calkowitaLub(0), 1);
}
// With nothing in the chart "…" says where accounts are added, rather than doing nothing.
TEST_F(DaneFirmyWOknach, WyborKontaZPustegoPlanuMowiGdzieDodacKonta) {
  nowaFirma("Bez księgi i ewidencji przychodów", "Nie jest czynnym podatnikiem");
  auto* lista = zMenu<PlanWpisow>("Wprowadzanie dokumentów księgowych");
  ASSERT_TRUE(lista);
  auto* e = nowyZListy<EdycjaWpisu>(*lista);
  ASSERT_TRUE(e);
  auto* przycisk = widok.qt(*e->Pole(EdycjaWpisu::KontoKsiegowe))->findChild<QToolButton*>();
  ASSERT_TRUE(przycisk);
  QTest::mouseClick(przycisk, Qt::LeftButton);
  EXPECT_EQ(dialogi.ostatni(), "W planie kont roku 2025 nie ma kont do wyboru. Konta dodasz w Kartoteki → Konta.");
  EXPECT_EQ(e->status(), 1);
  e->anuluj();
  lista->anuluj();
}
}  // namespace

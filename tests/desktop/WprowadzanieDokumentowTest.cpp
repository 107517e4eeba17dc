// The entry editor in the desktop program: opened from the menu, a purchase
// invoice typed with Tab and Enter as a bookkeeper types, found in WPISY.
#include <gtest/gtest.h>

#include <QAction>
#include <QTableView>

#include "Pulpit.h"
#include "TestPulpitu.h"
#include "desktop/OknoGlowne.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/PoleStawekVAT.h"
#include "ksiegi/entry/PozycjeStawkiVAT.h"
#include "ksiegi/lists/PlanDziennika.h"
#include "ksiegi/lists/PlanWpisow.h"
#include "platform/Funkcje.h"
#include "platform/Kartoteki.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"
#include "support/DialogiSkryptowe.h"
#include "support/FolderTymczasowy.h"

namespace {
// Drives the entry form through whatever control has the focus, so a test has to point e_ at an
// open EdycjaWpisu before it calls a helper. The helpers dereference e_ without a check, and
// klawisz and piszTu do the same with its focused control.
class WprowadzanieWOknie : public TestPulpitu {
 protected:
  // The keys go where the focus of the entry window e_ is; Tab (or Enter)
  // moves it down the form.
  bool wFokusie(Kontrolka* cel) const {
    // Climbs from the focused control through its parents, so a field made of several parts counts
    // as focused while one of its parts has the cursor. DataDokumentu therefore matches when the
    // cursor stands in its day.
    for (Kontrolka* f = e_->fokus(); f; f = f->rodzic())
      if (f == cel) return true;
    return false;
  }
  // The target is looked up anew for each key, so consecutive calls follow the cursor as it moves
  // from field to field.
  void klawisz(Qt::Key k) { QTest::keyClick(widok.wejscie(*e_->fokus()), k); }
  void piszTu(const QString& t) { Pisz(widok.wejscie(*e_->fokus()), t); }
  // Presses no key when cel already has the focus. Tab only goes forward, so fields have to be
  // visited in the form's order, and the limit of 60 presses turns an unreachable field into a
  // false result instead of an endless loop.
  bool przejdzDo(Kontrolka* cel) {
    for (int i = 0; i < 60 && !wFokusie(cel); ++i) klawisz(Qt::Key_Tab);
    return wFokusie(cel);
  }
  // Borrowed from the open window, not owned; null until the test sets it.
  EdycjaWpisu* e_ = nullptr;
};

TEST_F(WprowadzanieWOknie, ZakupWpisanyKlawiaturaTrafiaDoWpisow) {
  UtworzDaneFirmy(f_ / "firma", RodzajDanych::SQL, 2025);
  ASSERT_TRUE(glowne().otworzFirme(f_ / "firma"));
  // May 2025 is the period that the document's date, 12.05.2025, falls into.
  Host().ustawOkres(2025, 5);
  // A VAT payer: the account's purchase register comes with it.
  ASSERT_TRUE(BiezacaFirma()->zapisz("VAT", Wartosc(true)));
  OtworzObiektyFirmy();
  Kontrahent k;
  k.nazwaSkr = "MEBLEX";
  k.nip = "7010001453";
  k.nazwaPel = "Meblex sp. z o.o.";
  KartotekaKlientow::zapisz(k);
  KontoKsiegowe konto;
  konto.konto = "401";
  konto.nazwa = "Zakup materiałów";
  // The test never types a register: this 5 has to come back from rodzajRejestru() once account
  // 401 is entered, and again from the REJESTR column of the saved row.
  konto.rejestr = 5;
  PlanKont::zapisz(konto);

  auto* lista = zMenu<PlanWpisow>("Wprowadzanie dokumentów księgowych");
  ASSERT_TRUE(lista);
  QWidget* ql = Aktywuj(widok, *lista);
  ASSERT_TRUE(ql);
  QTest::mouseClick(Przycisk_(ql, "Nowy"), Qt::LeftButton);
  auto* e = Otwarte<EdycjaWpisu>();
  ASSERT_TRUE(e);
  QWidget* qe = Aktywuj(widok, *e);
  ASSERT_TRUE(qe);
  EXPECT_EQ(qe->windowTitle(), "Nowy wprowadzany dokument");

  // Set before the first helper call below, which reads the focus through it.
  e_ = e;
  ASSERT_TRUE(wFokusie(e->Pole(EdycjaWpisu::Kontrahent)));  // the form starts at the partner
  piszTu("MEBLEX");
  ASSERT_TRUE(przejdzDo(e->Pole(EdycjaWpisu::KontoKsiegowe)));
  piszTu("401");
  ASSERT_TRUE(przejdzDo(e->Pole(EdycjaWpisu::NumerDokumentu)));
  piszTu("FZ 7/05/2025");
  // Enter has to move on just as Tab does; the next assertion finds the cursor in the document
  // date.
  klawisz(Qt::Key_Return);
  ASSERT_TRUE(wFokusie(e->Pole(EdycjaWpisu::DataDokumentu)));
  // Day, month and year are separate parts, each left with its own Tab. The third Tab leaves the
  // date field altogether, and only then are the values read.
  for (const char* czesc : {"12", "05", "2025"}) {
    piszTu(czesc);
    klawisz(Qt::Key_Tab);
  }
  EXPECT_EQ(e->kontrahent(), "MEBLEX");
  EXPECT_EQ(e->wartosc(EdycjaWpisu::NazwaPelna).tekstLub(""), "Meblex sp. z o.o.");
  EXPECT_EQ(e->rodzajRejestru(), 5);  // from the account
  EXPECT_EQ(e->dataDokumentu(), Data(2025, 5, 12));
  ASSERT_TRUE(przejdzDo(e->Pole(EdycjaWpisu::Uwagi)));
  piszTu("Materiały biurowe");
  // The 23% row of the VAT tab: the net typed, the VAT follows.
  PozycjaStawki* wiersz = nullptr;
  // The row is found by its key 22, although its captions say 23%; the stored columns NETTO22 and
  // VAT22 carry the same 22. Searching for 23 here would miss it.
  for (auto& w : e->PoleStawekVAT_->PozycjaStawkiVAT())
    if (w->StawkaVAT() == 22) wiersz = w.get();
  ASSERT_TRUE(wiersz);
  // A screen reader tells the row's three amounts apart: the VAT is named as VAT.
  auto* w23 = static_cast<PozycjaStawkiVAT*>(wiersz);
  EXPECT_EQ(widok.wejscie(*w23->oNetto)->accessibleName(), QStringLiteral("Stawka 23%"));
  EXPECT_EQ(widok.wejscie(*w23->oVAT)->accessibleName(), QStringLiteral("VAT 23%"));
  EXPECT_EQ(widok.wejscie(*w23->oBrutto)->accessibleName(), QStringLiteral("Brutto 23%"));
  // Only the net is typed, and Tab leaves the field before the total is read: 200.00 × 23% = 46.00
  // VAT, and 200.00 + 46.00 = 246.00 gross.
  ASSERT_TRUE(przejdzDo(static_cast<PozycjaStawkiVAT*>(wiersz)->oNetto.get()));
  piszTu("200");
  klawisz(Qt::Key_Tab);
  EXPECT_EQ(e->razem(), Liczba::z("246.00"));
  ASSERT_TRUE(przejdzDo(e->Przyciski[0].get()));
  EXPECT_EQ(e->Przyciski[0]->napis(), "Zapisz");
  klawisz(Qt::Key_Return);
  EXPECT_TRUE(e->zapisano()) << dialogi.ostatni();

  KontekstZbioru kontekst;
  ASSERT_TRUE(XQL("FROM WPISY WHERE ROK={1} AND NUMER_DOK={2}", Wartosc(2025), Wartosc("FZ 7/05/2025")));
  EXPECT_EQ(AllTrim(FieldGet("NAZWA_SKR").tekstLub("")), "MEBLEX");
  EXPECT_EQ(AllTrim(FieldGet("KONTO").tekstLub("")), "401");
  EXPECT_EQ(FieldGet("REJESTR").calkowitaLub(0), 5);
  EXPECT_EQ(FieldGet("NETTO22").liczbaLub(0), Liczba::z("200.00"));
  EXPECT_EQ(FieldGet("VAT22").liczbaLub(0), Liczba::z("46.00"));
  EXPECT_EQ(FieldGet("BRUTTO").liczbaLub(0), Liczba::z("246.00"));
  EXPECT_EQ(FieldGet("DATA").dataLub(), Data(2025, 5, 12));
  EXPECT_EQ(AllTrim(FieldGet("UWAGI").tekstLub("")), "Materiały biurowe");
  XQLCLOSE();
  auto* tabela = qobject_cast<QTableView*>(widok.wejscie(*lista->Przegladarka_));
  ASSERT_TRUE(tabela);
  // The list opened before the entry existed must now show it, without being opened again.
  EXPECT_EQ(tabela->model()->rowCount(), 1);
  lista->anuluj();
}
// "Księguj" on the list: the choice window, "Wybrany dokument", the question
// answered yes; the document leaves the list and is in the journal, where
// the journal window opened from its menu row reverses it.
TEST_F(WprowadzanieWOknie, WybranyDokumentKsiegowanyZListyIStornowanyWDzienniku) {
  UtworzDaneFirmy(f_ / "firma", RodzajDanych::SQL, 2025);
  ASSERT_TRUE(glowne().otworzFirme(f_ / "firma"));
  Host().ustawOkres(2025, 5);
  // Two documents that differ only in number and UID are written straight into WPISY, without the
  // editor. With two of them, booking the selected one can be told apart from booking the whole
  // list.
  for (const char* numer : {"FZ 1/05/2025", "FZ 2/05/2025"}) {
    KontekstZbioru k;
    OTWORZZBIOR("WPISY");
    ASSERT_TRUE(RECAPPEND());
    FieldPut("UID", Wartosc(std::string("U-") + numer));
    FieldPut("NUMER_DOK", Wartosc(numer));
    FieldPut("NAZWA_SKR", Wartosc("MEBLEX"));
    FieldPut("DATA", Wartosc(Data(2025, 5, 12)));
    FieldPut("MIES_KS", Wartosc(5));
    FieldPut("DZIEN", Wartosc(12));
    FieldPut("BRUTTO", Wartosc(Liczba::z("123.00")));
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  auto* lista = zMenu<PlanWpisow>("Wprowadzanie dokumentów księgowych");
  ASSERT_TRUE(lista);
  QWidget* ql = Aktywuj(widok, *lista);
  ASSERT_TRUE(ql);
  auto* tabela = qobject_cast<QTableView*>(widok.wejscie(*lista->Przegladarka_));
  ASSERT_TRUE(tabela);
  ASSERT_EQ(tabela->model()->rowCount(), 2);
  // The model counts rows from 0 and biezacy() from 1, so model row 0 is expected as record 1,
  // which is FZ 1/05/2025.
  tabela->setCurrentIndex(tabela->model()->index(0, 1));
  ASSERT_EQ(lista->Przegladarka_->biezacy(), 1);
  QTest::mouseClick(Przycisk_(ql, "Księguj"), Qt::LeftButton);
  ASSERT_TRUE(lista->oknoKsiegowania);
  QWidget* qw = Aktywuj(widok, *lista->oknoKsiegowania);
  ASSERT_TRUE(qw);
  EXPECT_EQ(qw->windowTitle(), "Księgowanie dokumentów");
  ASSERT_TRUE(Przycisk_(qw, "Dokumenty z maja 2025 r."));
  // The answer is set before the click because the question is asked while the click is being
  // handled.
  dialogi.odpowiedz(true);
  QTest::mouseClick(Przycisk_(qw, "Wybrany dokument"), Qt::LeftButton);
  EXPECT_EQ(dialogi.ostatni(), "Wprowadzane dokumenty zostaną zaksięgowane. Czy na pewno chcesz zaksięgować teraz wybrane dokumenty?");
  // The choice window is gone after booking, and one of the two documents is left on the list.
  EXPECT_FALSE(lista->oknoKsiegowania);
  EXPECT_EQ(tabela->model()->rowCount(), 1);

  KontekstZbioru kontekst;
  ASSERT_TRUE(XQL("FROM DZIENNIK WHERE ROK={1}", Wartosc(2025)));
  EXPECT_EQ(AllTrim(FieldGet("NUMER_DOK").tekstLub("")), "FZ 1/05/2025");
  // The UID written into WPISY above arrives unchanged in the journal.
  EXPECT_EQ(AllTrim(FieldGet("UID").tekstLub("")), "U-FZ 1/05/2025");
  // No second row: FZ 2/05/2025 was not booked along with the selected one.
  EXPECT_FALSE(XQLNEXT());
  XQLCLOSE();
  lista->anuluj();

  // The journal from its menu row shows it; "Storno" reverses it there.
  auto* dziennik = zMenu<PlanDziennika>("Dziennik");
  ASSERT_TRUE(dziennik);
  QWidget* qd = Aktywuj(widok, *dziennik);
  ASSERT_TRUE(qd);
  EXPECT_EQ(qd->windowTitle(), "Ewidencja dokumentów zaksięgowanych");
  auto* tabelaDziennika = qobject_cast<QTableView*>(widok.wejscie(*dziennik->Przegladarka_));
  ASSERT_TRUE(tabelaDziennika);
  ASSERT_EQ(tabelaDziennika->model()->rowCount(), 1);
  QTest::mouseClick(Przycisk_(qd, "Storno"), Qt::LeftButton);
  ASSERT_TRUE(dziennik->oknoStorna);
  QWidget* qs = Aktywuj(widok, *dziennik->oknoStorna);
  ASSERT_TRUE(qs);
  QTest::mouseClick(Przycisk_(qs, "OK"), Qt::LeftButton);
  EXPECT_EQ(dialogi.ostatni(), "Został utworzony dokument stornujący.");
  // The reversal keeps the document number of the original, so STORNO is what singles it out; its
  // gross is the original 123.00 with the sign turned.
  ASSERT_TRUE(XQL("FROM DZIENNIK WHERE ROK={1} AND STORNO={2}", Wartosc(2025), Wartosc(true)));
  EXPECT_EQ(AllTrim(FieldGet("NUMER_DOK").tekstLub("")), "FZ 1/05/2025");
  EXPECT_EQ(FieldGet("BRUTTO").liczbaLub(0), Liczba::z("-123.00"));
  XQLCLOSE();
  dziennik->anuluj();
}

// A sale of 15.06.2025 typed while the period is May: its revenue arose in
// June (art. 14 ust. 1c ustawy o PIT), so "Zapisz" with a May booking date
// says so and puts the cursor on the booking date; with June's it is saved
// under June.
TEST_F(WprowadzanieWOknie, PrzychodZInnegoMiesiacaWskazujeDateKsiegowania) {
  UtworzDaneFirmy(f_ / "firma", RodzajDanych::SQL, 2025);
  ASSERT_TRUE(glowne().otworzFirme(f_ / "firma"));
  Host().ustawOkres(2025, 5);
  ASSERT_TRUE(BiezacaFirma()->zapisz("PKPIR", Wartosc(true)));
  OtworzObiektyFirmy();
  KartotekaKlientow::zapisz(Kontrahent{.nazwaSkr = "MEBLEX", .nip = "7010001453"});
  PlanKont::zapisz(KontoKsiegowe{.konto = "700", .nazwa = "Sprzedaż", .ksiega = 7});

  auto* lista = zMenu<PlanWpisow>("Wprowadzanie dokumentów księgowych");
  ASSERT_TRUE(lista);
  QWidget* ql = Aktywuj(widok, *lista);
  ASSERT_TRUE(ql);
  QTest::mouseClick(Przycisk_(ql, "Nowy"), Qt::LeftButton);
  auto* e = Otwarte<EdycjaWpisu>();
  ASSERT_TRUE(e);
  QWidget* qe = Aktywuj(widok, *e);
  ASSERT_TRUE(qe);
  e_ = e;
  // Types into the focused part and tabs on, so the cursor has to stand in the first part of a
  // date when this is called.
  auto data = [&](std::initializer_list<const char*> czesci) {
    for (const char* c : czesci) {
      piszTu(c);
      klawisz(Qt::Key_Tab);
    }
  };
  piszTu("MEBLEX");
  ASSERT_TRUE(przejdzDo(e->Pole(EdycjaWpisu::KontoKsiegowe)));
  piszTu("700");
  ASSERT_TRUE(przejdzDo(e->Pole(EdycjaWpisu::NumerDokumentu)));
  piszTu("FA 9/06/2025");
  klawisz(Qt::Key_Return);
  ASSERT_TRUE(wFokusie(e->Pole(EdycjaWpisu::DataDokumentu)));
  data({"15", "06", "2025"});
  ASSERT_TRUE(przejdzDo(e->Pole(EdycjaWpisu::DataKsiegowania)));
  // The last day of May lies in the current period but not in the month of the sale, 06.2025, and
  // that mismatch is what the save must refuse.
  data({"31", "05", "2025"});
  ASSERT_TRUE(przejdzDo(e->Pole(EdycjaWpisu::Razem)));
  piszTu("1000");
  klawisz(Qt::Key_Tab);
  ASSERT_TRUE(przejdzDo(e->Przyciski[0].get()));
  klawisz(Qt::Key_Return);
  // After the refusal the same window is used further with everything typed so far; only the
  // booking date is entered again.
  EXPECT_FALSE(e->zapisano());
  EXPECT_EQ(dialogi.ostatni(), "Przychód z dokumentu FA 9/06/2025 powstał 15.06.2025 (art. 14 ust. 1c ustawy o PIT) i należy do miesiąca "
                               "06.2025, a data księgowania 31.05.2025 przypada w miesiącu 05.2025. Podaj datę księgowania z miesiąca "
                               "06.2025.");
  // This focus also matters to the next step, which types the new date without going to the field
  // first.
  EXPECT_TRUE(wFokusie(e->Pole(EdycjaWpisu::DataKsiegowania)));
  data({"15", "06", "2025"});
  ASSERT_TRUE(przejdzDo(e->Przyciski[0].get()));
  klawisz(Qt::Key_Return);
  EXPECT_TRUE(e->zapisano()) << dialogi.ostatni();

  KontekstZbioru kontekst;
  ASSERT_TRUE(XQL("FROM WPISY WHERE ROK={1} AND NUMER_DOK={2}", Wartosc(2025), Wartosc("FA 9/06/2025")));
  // The month and day stored come from the booking date 15.06.2025, giving 6 and 15, although the
  // host's period was set to month 5.
  EXPECT_EQ(FieldGet("MIES_KS").calkowitaLub(0), 6);
  EXPECT_EQ(FieldGet("DZIEN").calkowitaLub(0), 15);
  XQLCLOSE();
  lista->anuluj();
}
}  // namespace

// A new company's bookkeeper in the book, the entry editor and the
// fixed-asset windows: what each window offers is what can be done there,
// a preview looks like one, and what the user types or has typed is kept
// and filled in where it is known.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>

#include "Pulpit.h"
#include "TestPulpitu.h"
#include "desktop/OknaPulpitu.h"
#include "desktop/OknoGlowne.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/OpcjeStron.h"
#include "ksiegi/lists/PlanDziennika.h"
#include "ksiegi/lists/PlanKsiazki.h"
#include "ksiegi/lists/PlanWpisow.h"
#include "ksiegi/side/EwidencjaPrzejazdow.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/kartoteki/EdycjaWspolnika.h"
#include "platform/rdzen/OpcjeCustom.h"
#include "platform/Druki.h"
#include "platform/przelewy/PlanPrzelewow.h"
#include "ksiegi/registers/EwidencjaPrzychodowSumy.h"
#include "support/Polecenie.h"
#include "qx/card/EdycjaSrodkaTrwalego.h"
#include "qx/card/PoleDanychSrodkaTrwalego.h"
#include "qx/card/PoleKst.h"
#include "qx/depreciation/PlanWydrukuAmortyzacji.h"
#include "qx/depreciation/PolaAmortyzacji.h"

namespace {
class OknaKsiag : public TestPulpitu {
 protected:
  // A company made at the command line as its owner would, in May 2025
  // (the fixture's day), then opened in the program; `dalej` runs after.
  void firma(const std::string& opodatkowanie, const std::vector<std::vector<std::string>>& dalej = {}, const char* folder = "firma") {
    const auto k = f_ / folder;
    polecenieHosta(k, {"nowa-firma", "--nazwa", "Sklep Nowak", "--nip", "5260250995", "--opodatkowanie", opodatkowanie, "--vat",
                       opodatkowanie == "ksiega" ? "miesiecznie" : "nie", "--ulica", "ul. Długa", "--nrdomu", "5", "--kod", "00-950",
                       "--miasto", "Warszawa", "--rok", "2025", "--miesiac", "5"});
    for (const auto& p : dalej) polecenieHosta(k, p);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(glowne().otworzFirme(k));
    ASSERT_EQ(RokKsiegowy(), 2025);
    ASSERT_EQ(MiesiacKsiegowy(), 5);
  }
  QLineEdit* linia(Kontrolka& k) { return qobject_cast<QLineEdit*>(widok.wejscie(k)); }
  // Every open window closed, the newest first.
  static void zamknijOkna() {
    auto o = Okno::otwarte();
    for (auto it = o.rbegin(); it != o.rend(); ++it)
      if ((*it)->status() == 1) (*it)->anuluj();
  }
  // The open window of that title, null when none.
  static OknoModalne* okno(const std::string& tytul) {
    OknoModalne* d = nullptr;
    for (Okno* o : Okno::otwarte())
      if (o->title() == tytul && o->status() == 1) d = dynamic_cast<OknoModalne*>(o);
    return d;
  }
  // Every label the window paints, visible ones only.
  static QStringList napisy(QWidget* w) {
    QStringList l;
    for (auto* n : w->findChildren<QLabel*>())
      if (n->isVisible()) l << n->text();
    return l;
  }
};

// "Numeracja" on the book's buttons and in its "Inne" menu opens the
// numbering options over the book; the choice is kept with the company.
TEST_F(OknaKsiag, NumeracjaKsiegiOtwieraUstawieniaNumeracji) {
  firma("ksiega");
  auto* ksiega = zMenu<PlanKsiazki>("Podatkowa Księga Przychodów i Rozchodów");
  ASSERT_TRUE(ksiega);
  QWidget* qk = Aktywuj(widok, *ksiega);
  bool byla = false;
  Gdy([] { return Otwarte<OknoOpcji>() != nullptr; }, [&] {
    auto* o = Otwarte<OknoOpcji>();
    // A failed check still closes the dialog, so the book's loop ends.
    struct Zamknij {
      OknoOpcji* o;
      ~Zamknij() {
        if (o->status() == 1) o->anuluj();
      }
    } zamknij{o};
    byla = true;
    auto* strona = dynamic_cast<OpcjeNumeracji*>(o->strona().get());
    ASSERT_TRUE(strona);
    QWidget* q = Aktywuj(widok, *o);
    EXPECT_EQ(q->windowTitle(), QStringLiteral("Numeracja – Podatkowa Księga Przychodów i Rozchodów"));
    auto* ciagla = qobject_cast<QRadioButton*>(widok.qt(*strona->oCiagla));
    ASSERT_TRUE(ciagla);
    ciagla->setFocus();
    QTest::keyClick(ciagla, Qt::Key_Space);
    EXPECT_TRUE(strona->oCiagla->PobierzDana().logicznaLub(false));
    QTest::mouseClick(Przycisk_(q, "OK"), Qt::LeftButton);
    EXPECT_NE(o->status(), 1);
  });
  auto* numeracja = Przycisk_(qk, "Numeracja");
  ASSERT_TRUE(numeracja);
  QTest::mouseClick(numeracja, Qt::LeftButton);
  EXPECT_TRUE(byla);
  EXPECT_EQ(Otwarte<OknoOpcji>(), nullptr);
  EXPECT_EQ(Host().zmienna("TypNumeracji").calkowitaLub(-1), 1);
  EXPECT_EQ(AllTrim(BiezaceUstawieniaFirmy()->pole("TYP_NUM").tekstLub("")), "1");
  EXPECT_TRUE(dialogi.teksty().empty()) << dialogi.ostatni();
  ksiega->anuluj();
}

// A new document of the current month has its document, event and booking
// dates filled; a day and month typed over them without a year are of the
// accounting year, as a whole date or part by part.
TEST_F(OknaKsiag, NowyDokumentMaDateDokumentuARokZOkresu) {
  firma("ksiega");
  auto* lista = zMenu<PlanWpisow>("Wprowadzanie dokumentów księgowych");
  ASSERT_TRUE(lista);
  auto* e = nowyZListy<EdycjaWpisu>(*lista);
  ASSERT_TRUE(e);
  auto* data = e->PoleJako<PoleDaty>(EdycjaWpisu::DataDokumentu);
  ASSERT_TRUE(data);
  EXPECT_EQ(e->dataDokumentu(), Data(2025, 5, 14));
  EXPECT_EQ(linia(data->pole(PoleDaty::Dzien))->text(), QStringLiteral("14"));
  EXPECT_EQ(e->dataZdarzeniaGospodarczego(), Data(2025, 5, 14));

  Wpisz(widok.wejscie(*e->Pole(EdycjaWpisu::NumerDokumentu)), "FZ 7/2025");
  QTest::keyClick(widok.wejscie(*e->Pole(EdycjaWpisu::NumerDokumentu)), Qt::Key_Return);
  ASSERT_TRUE(widok.wejscie(data->pole(PoleDaty::Dzien))->hasFocus());
  Pisz(widok.wejscie(data->pole(PoleDaty::Dzien)), "10.05");
  QTest::keyClick(widok.wejscie(data->pole(PoleDaty::Dzien)), Qt::Key_Tab);
  EXPECT_TRUE(dialogi.teksty().empty()) << dialogi.ostatni();
  EXPECT_EQ(e->dataDokumentu(), Data(2025, 5, 10));
  EXPECT_EQ(linia(data->pole(PoleDaty::Rok))->text(), QStringLiteral("2025"));
  // The date typed whole, Tab goes on past it (the next value never lands in its month).
  ASSERT_TRUE(e->fokus());
  EXPECT_NE(e->fokus()->rodzic(), data);
  // Part by part, the year cleared: the accounting year again when the date is left.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_TRUE(widok.wejscie(data->pole(PoleDaty::Rok))->hasFocus());
  QTest::keyClick(widok.wejscie(data->pole(PoleDaty::Rok)), Qt::Key_Delete);
  EXPECT_TRUE(linia(data->pole(PoleDaty::Rok))->text().isEmpty());
  QTest::keyClick(widok.wejscie(data->pole(PoleDaty::Rok)), Qt::Key_Tab);
  EXPECT_TRUE(dialogi.teksty().empty()) << dialogi.ostatni();
  EXPECT_EQ(e->dataDokumentu(), Data(2025, 5, 10));
  EXPECT_EQ(linia(data->pole(PoleDaty::Rok))->text(), QStringLiteral("2025"));
  // The event date, still the default, has followed the document date.
  EXPECT_EQ(e->dataZdarzeniaGospodarczego(), Data(2025, 5, 10));
  e->anuluj();
  lista->anuluj();
}

// The month chooser of the depreciation run offers only the months that
// can be run (after the last one run) and says which were run.
TEST_F(OknaKsiag, WyborMiesiacaAmortyzacjiTylkoDoNaliczenia) {
  firma("ksiega", {{"srodek", "przyjmij", "--bo", "Numer inwentarzowy=KS/1", "Symbol klasyfikacji=491", "Nazwa=Komputer stacjonarny",
                    "Data dokumentu=01.03.2025", "Nr dokumentu nabycia=FV 990/12/2024", "Data nabycia=10.12.2024",
                    "Data przyjęcia do użytkowania=15.12.2024", "Wartość początkowa=9600", "Stawka amortyzacji=30"}});
  auto pozycje = [&](OknoModalne& d) {
    auto* c = qobject_cast<QComboBox*>(widok.qt(*ZnajdzKontrolke(d, "Miesiąc")));
    QStringList l;
    for (int i = 0; c && i < c->count(); ++i) l << c->itemText(i).simplified();
    return l;
  };
  glowne().akcja("Naliczanie amortyzacji…")->trigger();
  OknoModalne* d = okno("Wybierz miesiąc naliczania amortyzacji");
  ASSERT_TRUE(d);
  QWidget* q = Aktywuj(widok, *d);
  EXPECT_EQ(pozycje(*d), (QStringList{"Styczeń 2025", "Luty 2025", "Marzec 2025"}));
  EXPECT_TRUE(napisy(q).contains(QStringLiteral("W roku 2025 amortyzacja nie była jeszcze naliczana.")));
  QTest::keyClick(widok.wejscie(*ZnajdzKontrolke(*d, "Miesiąc")), Qt::Key_Escape);
  EXPECT_NE(d->status(), 1);

  polecenieHosta(f_ / "firma", {"amortyzacja", "nalicz", "--miesiac", "1"});
  polecenieHosta(f_ / "firma", {"amortyzacja", "nalicz", "--miesiac", "2"});
  ASSERT_TRUE(glowne().otworzFirme(f_ / "firma"));
  glowne().akcja("Naliczanie amortyzacji…")->trigger();
  d = okno("Wybierz miesiąc naliczania amortyzacji");
  ASSERT_TRUE(d);
  q = Aktywuj(widok, *d);
  EXPECT_EQ(pozycje(*d), QStringList{"Marzec 2025"});
  EXPECT_TRUE(napisy(q).contains(QStringLiteral("Naliczono już za styczeń, luty 2025 r."))) << napisy(q).join('|').toStdString();
  // The month offered runs.
  dialogi.odpowiedz(true).odpowiedz(false);
  QTest::keyClick(widok.wejscie(*ZnajdzKontrolke(*d, "Miesiąc")), Qt::Key_Return);
  EXPECT_NE(d->status(), 1);
  ASSERT_FALSE(dialogi.teksty().empty());
  EXPECT_EQ(dialogi.teksty()[0].substr(0, dialogi.teksty()[0].find('\r')), "Amortyzacja będzie naliczana za marzec 2025 r.");

  // March run, the chooser moves on to April.
  ASSERT_TRUE(glowne().otworzFirme(f_ / "firma"));
  glowne().akcja("Naliczanie amortyzacji…")->trigger();
  d = okno("Wybierz miesiąc naliczania amortyzacji");
  ASSERT_TRUE(d);
  q = Aktywuj(widok, *d);
  EXPECT_EQ(pozycje(*d), QStringList{"Kwiecień 2025"});
  EXPECT_TRUE(napisy(q).contains(QStringLiteral("Naliczono już za styczeń, luty, marzec 2025 r."))) << napisy(q).join('|').toStdString();
  QTest::keyClick(widok.wejscie(*ZnajdzKontrolke(*d, "Miesiąc")), Qt::Key_Escape);
  EXPECT_NE(d->status(), 1);
}

// The asset card: a KŚT symbol typed fills the rate the rate table gives
// it, as one chosen from the list does; one the classification lacks
// leaves the rate as typed.
TEST_F(OknaKsiag, SymbolKstWpisanyDajeStawke) {
  firma("ksiega");
  auto* k = zMenu<EdycjaSrodkaTrwalego>("Nowy środek trwały");
  ASSERT_TRUE(k);
  Aktywuj(widok, *k);
  auto& kst = k->pDane->oKst->inner();
  auto& stawka = *k->pWartosc->oStawkaAmortyzacji;
  struct {
    const char* symbol;
    const char* stawka;
  } const przypadki[] = {{"491", "30,00"}, {"999", "30,00"}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.symbol);
    Wpisz(widok.wejscie(kst), QString::fromUtf8(p.symbol));
    QTest::keyClick(widok.wejscie(kst), Qt::Key_Tab);
    EXPECT_EQ(linia(stawka)->text(), QString::fromUtf8(p.stawka));
  }
  EXPECT_TRUE(dialogi.teksty().empty()) << dialogi.ostatni();
  k->anuluj();
}

// The mileage record's odometer reading is asked for only where it can be
// typed: in the VAT kind, which chains the trips' readings from it.
TEST_F(OknaKsiag, StanLicznikaWymaganyTylkoGdyDoWpisania) {
  firma("ksiega");
  auto* e = zMenu<EdycjaEwidencjiPrzejazdow>("Ewidencja przebiegu pojazdów");
  ASSERT_TRUE(e);
  Aktywuj(widok, *e);
  auto* licznik = widok.wejscie(*e->Pole(EdycjaEwidencjiPrzejazdow::StanLicznika));
  EXPECT_FALSE(licznik->isEnabled());
  EXPECT_FALSE(e->Pole(EdycjaEwidencjiPrzejazdow::StanLicznika)->wymagana());
  auto* rodzaj = qobject_cast<QComboBox*>(widok.wejscie(*e->Pole(EdycjaEwidencjiPrzejazdow::RodzajEwidencji)));
  ASSERT_TRUE(rodzaj);
  rodzaj->setFocus();
  QTest::keyClick(rodzaj, Qt::Key_Down);
  EXPECT_EQ(rodzaj->currentText(), QStringLiteral("Ewidencja przebiegu pojazdu dla potrzeb VAT"));
  EXPECT_TRUE(licznik->isEnabled());
  EXPECT_TRUE(e->Pole(EdycjaEwidencjiPrzejazdow::StanLicznika)->wymagana());
  Wpisz(licznik, "12500");
  QTest::keyClick(licznik, Qt::Key_Tab);
  EXPECT_EQ(e->PoleJako<::Pole>(EdycjaEwidencjiPrzejazdow::StanLicznika)->PobierzDana().liczbaLub(Liczba(0)), Liczba(12500));
  e->anuluj();
}

// Under the lump sum depreciation is no tax cost: the monthly statement
// has no column of it.
TEST_F(OknaKsiag, ZestawienieAmortyzacjiRyczaltuBezKup) {
  for (const char* forma : {"ksiega", "ryczalt"}) {
    SCOPED_TRACE(forma);
    firma(forma, {}, forma);
    auto* z = zMenu<PlanWydrukuAmortyzacji>("Zestawienie amortyzacji miesięcznej");
    ASSERT_TRUE(z);
    Aktywuj(widok, *z);
    auto* t = qobject_cast<QTableView*>(widok.wejscie(*z->Przegladarka_));
    ASSERT_TRUE(t);
    QStringList naglowki;
    for (int c = 0; c < t->model()->columnCount(); ++c) naglowki << t->model()->headerData(c, Qt::Horizontal).toString().simplified();
    EXPECT_TRUE(naglowki.contains(QStringLiteral("Odpis amortyzacyjny"))) << naglowki.join('|').toStdString();
    EXPECT_EQ(naglowki.contains(QStringLiteral("Odpis zaliczany do KUP")), std::string(forma) == "ksiega") << naglowki.join('|').toStdString();
    z->anuluj();
  }
}

// A partner's share typed for a month holds in the months after it until
// another month's share is typed.
TEST_F(OknaKsiag, UdzialWspolnikaPrzechodziNaKolejneMiesiace) {
  firma("ryczalt");
  auto* lista = zMenu<Kartoteka>("Wspólnicy");
  ASSERT_TRUE(lista);
  QTest::mouseClick(Przycisk_(Aktywuj(widok, *lista), "Dodaj"), Qt::LeftButton);
  auto* e = Otwarte<EdycjaWspolnika>();
  ASSERT_TRUE(e);
  Aktywuj(widok, *e);
  e->zakladki->wybierz(2);
  auto wpisz = [&](int m, const char* udzial) {
    auto* p = widok.wejscie(*e->pole(Wspolnicy::poleUdzialu(m)));
    Wpisz(p, udzial);
    QTest::keyClick(p, Qt::Key_Tab);
  };
  auto udzialy = [&] {
    std::vector<std::string> w;
    for (int m = 1; m <= 12; ++m) w.push_back(linia(*e->pole(Wspolnicy::poleUdzialu(m)))->text().toStdString());
    return w;
  };
  const auto przed = udzialy();
  wpisz(3, "50");
  auto po = udzialy();
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(po[static_cast<size_t>(m - 1)], m < 3 ? przed[static_cast<size_t>(m - 1)] : po[2]) << m;
  wpisz(6, "40");
  wpisz(3, "60");
  po = udzialy();
  EXPECT_EQ(po[2], po[3]);
  EXPECT_EQ(po[2], po[4]);
  EXPECT_NE(po[4], po[5]);
  EXPECT_EQ(po[5], po[11]);
  e->anuluj();
  lista->anuluj();
}
// A long book shows one set of rows in all its parts: the frozen Lp beside
// the grid, its heading whole as the row numbers widen, the current row the
// same in the grid and in the book's work area (which the detail reads), and
// under them the totals of every row, after each key that moves far.
TEST_F(OknaKsiag, DlugaKsiegaPokazujeTeSameWierszeWeWszystkichCzesciach) {
  firma("ksiega");
  constexpr int kWierszy = 300;
  {
    KontekstZbioru k;
    TransakcjaDanych t;
    OTWORZZBIOR("DZIENNIK");
    for (int i = 1; i <= kWierszy; ++i) {
      ASSERT_TRUE(RECAPPEND());
      const int dzien = i % 28 + 1;
      FieldPut("UID", "DOK-" + std::to_string(i));
      FieldPut("NUMER_DOK", "FV " + std::to_string(i));
      FieldPut("NAZWA_SKR", "KONTRAHENT");
      FieldPut("DATA", Data(2025, 5, dzien));
      FieldPut("DATA_ZDAR", Data(2025, 5, dzien));
      FieldPut("DZIEN", dzien);
      FieldPut("MIES_KS", 5);
      FieldPut("KSIEGA", 7);
      FieldPut("BRUTTO", Liczba(i));
      FieldPut("NETTO22", Liczba(i));
      RECUNLOCK();
    }
    DbCommit();
    t.zatwierdz();
    ZamknijZbior();
  }
  auto* ksiega = zMenu<PlanKsiazki>("Podatkowa Księga Przychodów i Rozchodów");
  ASSERT_TRUE(ksiega);
  QWidget* qk = Aktywuj(widok, *ksiega);
  QApplication::processEvents();
  auto& p = *ksiega->Przegladarka_;
  ASSERT_EQ(p.ileWierszy(), kWierszy);
  auto* tabela = qobject_cast<QTableView*>(widok.wejscie(p));
  auto* zamrozona = qk->findChild<QTableView*>(QStringLiteral("zamrozone"));
  ASSERT_TRUE(tabela && zamrozona && zamrozona->isVisible());
  auto* m = tabela->model();
  int numer = -1;
  for (int c = 0; c < m->columnCount(); ++c)
    if (m->index(0, c).data().toString().startsWith(QStringLiteral("FV "))) numer = c;
  ASSERT_GE(numer, 0);
  // Each total under the list is the sum of its column's cells as the grid shows them, every row's.
  QStringList sumyKolumn;
  for (int c = 0; c < m->columnCount(); ++c) {
    Liczba s = 0;
    for (int r = 0; r < m->rowCount(); ++r) {
      QString t = m->index(r, c).data().toString();
      t.remove(QChar(' ')).remove(QChar(0xA0)).replace(QChar(','), QChar('.'));
      if (auto x = Liczba::parsuj(t.toStdString())) s += *x;
    }
    sumyKolumn << QString::fromStdString(s.format(2, true));
  }
  auto sprawdz = [&](const char* gdzie) {
    QApplication::processEvents();
    EXPECT_EQ(zamrozona->verticalScrollBar()->value(), tabela->verticalScrollBar()->value()) << gdzie;
    EXPECT_EQ(zamrozona->rowAt(0), tabela->rowAt(0)) << gdzie;
    const int r = tabela->currentIndex().row();
    EXPECT_EQ(r + 1, p.biezacy()) << gdzie;
    EXPECT_GE(r, tabela->rowAt(0)) << gdzie;
    EXPECT_LE(r, tabela->rowAt(tabela->viewport()->height() - 1)) << gdzie;
    EXPECT_EQ(m->index(r, numer).data().toString().trimmed().toStdString(), AllTrim(ksiega->WorkSpace->wartoscPola("NUMER_DOK").tekstLub("")))
        << gdzie;
    int sum = 0;
    for (auto* l : qk->findChild<QWidget*>(QStringLiteral("sumy"))->findChildren<QLabel*>()) {
      if (!l->isVisible() || l->text().isEmpty() || l->text() == QStringLiteral("Razem")) continue;
      ++sum;
      EXPECT_TRUE(sumyKolumn.contains(l->text())) << gdzie << ": " << l->text().toStdString() << " / " << sumyKolumn.join('|').toStdString();
    }
    EXPECT_GT(sum, 0) << gdzie;
    // The frozen part's heading as wide as its column, whatever width its row numbers take ("Lp" whole, not cut).
    QHeaderView* naglowek = zamrozona->horizontalHeader();
    EXPECT_EQ(naglowek->width(), zamrozona->viewport()->width()) << gdzie;
    EXPECT_LE(naglowek->sectionViewportPosition(0) + naglowek->sectionSize(0), naglowek->width()) << gdzie;
  };
  sprawdz("po otwarciu");
  tabela->setFocus();
  QTest::keyClick(tabela, Qt::Key_End, Qt::ControlModifier);
  sprawdz("Ctrl+End");
  QTest::keyClick(tabela, Qt::Key_PageUp);
  sprawdz("PageUp");
  QTest::keyClick(tabela, Qt::Key_Home, Qt::ControlModifier);
  sprawdz("Ctrl+Home");
  ksiega->anuluj();
}

// A long journal opens on its last row, in view and selected, its details
// the same row's, whatever room the window gives the list; each total under
// it is the documents' sum as the journal's summary counts them.
TEST_F(OknaKsiag, DlugiDziennikPokazujeBiezacyWierszIJegoSzczegoly) {
  firma("ksiega");
  constexpr int kWierszy = 300;
  {
    KontekstZbioru k;
    TransakcjaDanych t;
    OTWORZZBIOR("DZIENNIK");
    for (int i = 1; i <= kWierszy; ++i) {
      ASSERT_TRUE(RECAPPEND());
      const int dzien = i % 28 + 1;
      FieldPut("UID", "DOK-" + std::to_string(i));
      FieldPut("NUMER_DOK", "FV " + std::to_string(i));
      FieldPut("NAZWA_SKR", "KONTRAHENT");
      FieldPut("DATA", Data(2025, 5, dzien));
      FieldPut("DZIEN", dzien);
      FieldPut("MIES_KS", 5);
      FieldPut("KSIEGA", 7);
      FieldPut("REJESTR", 1);
      FieldPut("NETTO22", Liczba(i));
      FieldPut("VAT22", Liczba(1));
      FieldPut("BRUTTO", Liczba(i + 1));
      RECUNLOCK();
    }
    DbCommit();
    t.zatwierdz();
    ZamknijZbior();
  }
  auto* dziennik = zMenu<PlanDziennika>("Dziennik");
  ASSERT_TRUE(dziennik);
  QWidget* qd = Aktywuj(widok, *dziennik);
  QApplication::processEvents();
  auto& p = *dziennik->Przegladarka_;
  ASSERT_EQ(p.ileWierszy(), kWierszy);
  auto* tabela = qobject_cast<QTableView*>(widok.wejscie(p));
  ASSERT_TRUE(tabela);
  auto* numer = qobject_cast<QLineEdit*>(widok.wejscie(*dziennik->PoleZbiornika[PlanDokumentu::NumerDokumentu]));
  ASSERT_TRUE(numer);
  auto sprawdz = [&](const char* gdzie) {
    QApplication::processEvents();
    const int r = tabela->currentIndex().row();
    EXPECT_EQ(r + 1, p.biezacy()) << gdzie;
    EXPECT_TRUE(tabela->selectionModel()->isRowSelected(r, {})) << gdzie;
    EXPECT_GE(r, tabela->rowAt(0)) << gdzie;
    EXPECT_LE(r, tabela->rowAt(tabela->viewport()->height() - 1)) << gdzie;
    EXPECT_EQ(numer->text().trimmed().toStdString(), "FV " + std::to_string(r + 1)) << gdzie;
  };
  sprawdz("po otwarciu");
  EXPECT_EQ(p.biezacy(), kWierszy);
  qd->resize(qd->width(), qd->height() - 120);
  sprawdz("okno niższe");
  qd->resize(qd->width(), qd->height() + 240);
  sprawdz("okno wyższe");
  tabela->setFocus();
  QTest::keyClick(tabela, Qt::Key_PageUp);
  sprawdz("PageUp");
  // Gross: 2 + 3 + … + 301.
  std::map<std::string, Liczba> sumy;
  for (int k = 1; k <= p.colCount(); ++k)
    if (p.getColumn(k)->kolumnaSumowana) sumy[p.getColumn(k)->tytul] = p.suma(k);
  EXPECT_EQ(sumy["Brutto"], Liczba(kWierszy * (kWierszy + 1) / 2 + kWierszy));
  EXPECT_EQ(sumy["Netto"], Liczba(kWierszy * (kWierszy + 1) / 2));
  EXPECT_EQ(sumy["VAT"], Liczba(kWierszy));
  dziennik->anuluj();
}

// A posted document's preview from the journal looks read-only: every
// field greyed, "Zapisz" unavailable, and the amounts as they were entered
// ("po odliczeniach" as it was left, unticked).
TEST_F(OknaKsiag, PodgladZaksiegowanegoDokumentuTylkoDoOdczytu) {
  firma("ksiega", {{"dodaj-kontrahenta", "--nazwa", "DREWPOL", "--nip", "5270001236"},
                   {"dokument", "dodaj", "NAZWA_SKR=DREWPOL", "NUMER_DOK=FZ 3/05/2025", "DATA=2025-05-12", "DATA_ZDAR=2025-05-12",
                    "DATA_KS=2025-05-12", "KONTO=300", "KSIEGA=10", "REJESTR=5", "STAWKA=23;1000.00;230.00", "KOLUMNA=10;1000.00",
                    "OPIS=Zakup towaru"},
                   {"dokument", "ksieguj", "--wszystkie"}});
  auto* dziennik = zMenu<PlanDziennika>("Dziennik");
  ASSERT_TRUE(dziennik);
  QWidget* qd = Aktywuj(widok, *dziennik);
  ASSERT_EQ(dziennik->Przegladarka_->ileWierszy(), 1);
  QTest::mouseClick(Przycisk_(qd, "Podgląd"), Qt::LeftButton);
  auto* e = Otwarte<EdycjaWpisu>();
  ASSERT_TRUE(e);
  QWidget* qe = Aktywuj(widok, *e);
  EXPECT_EQ(linia(*e->Pole(EdycjaWpisu::NumerDokumentu))->text(), QStringLiteral("FZ 3/05/2025"));
  QStringList wlaczone;
  auto* odliczenia = qobject_cast<QCheckBox*>(widok.qt(*e->Pole(EdycjaWpisu::PoOdliczeniach)));
  ASSERT_TRUE(odliczenia);
  for (auto* w : qe->findChildren<QWidget*>())
    if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w)) && w != odliczenia && w->isEnabled())
      wlaczone << w->objectName() + "/" + w->accessibleName();
  EXPECT_TRUE(wlaczone.isEmpty()) << wlaczone.join(", ").toStdString();
  ASSERT_TRUE(Przycisk_(qe, "Zapisz"));
  EXPECT_FALSE(Przycisk_(qe, "Zapisz")->isEnabled());
  EXPECT_FALSE(odliczenia->isChecked());
  // Ctrl+S saves nothing and says nothing.
  QTest::keyClick(widok.wejscie(*e->Pole(EdycjaWpisu::NumerDokumentu)), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(e->status(), 1);
  EXPECT_TRUE(dialogi.teksty().empty()) << dialogi.ostatni();
  e->anuluj();
  dziennik->anuluj();
}

// The lump-sum tab of a new document asks for a rate only until one is
// chosen: the account with its rate gives the tab that rate's row.
TEST_F(OknaKsiag, ZakladkaRyczaltuBezPodpowiedziPoWyborzeStawki) {
  firma("ryczalt");
  auto* lista = zMenu<PlanWpisow>("Wprowadzanie dokumentów księgowych");
  ASSERT_TRUE(lista);
  QTest::mouseClick(Przycisk_(Aktywuj(widok, *lista), "Nowy"), Qt::LeftButton);
  auto* e = Otwarte<EdycjaWpisu>();
  ASSERT_TRUE(e);
  QWidget* qe = Aktywuj(widok, *e);
  e->oGrupaZakladek->wybierz(2);
  EXPECT_TRUE(napisy(qe).contains(QStringLiteral("Wybierz stawkę ryczałtu"))) << napisy(qe).join('|').toStdString();
  auto* konto = widok.wejscie(*e->Pole(EdycjaWpisu::KontoKsiegowe));
  Wpisz(konto, "701");
  QTest::keyClick(konto, Qt::Key_Tab);
  EXPECT_NE(e->wartosc(EdycjaWpisu::KolumnaPKPiR).calkowitaLub(0), 0) << dialogi.ostatni();
  e->oGrupaZakladek->wybierz(2);
  QApplication::processEvents();
  EXPECT_FALSE(napisy(qe).contains(QStringLiteral("Wybierz stawkę ryczałtu"))) << napisy(qe).join('|').toStdString();
  e->anuluj();
  lista->anuluj();
}
}  // namespace

namespace {
// The same path on each storage a company may keep: SQLite and DBF files.
class PrzelewyRyczaltu : public OknaKsiag, public ::testing::WithParamInterface<bool> {};

// "Przelew" in the lump-sum sums window prepares the partner's tax transfer
// and shows it; F5 there prints it to a file. The transfer is found again in
// Dokumenty → Przelewy and with `przelewy lista|pokaz|drukuj`.
TEST_P(PrzelewyRyczaltu, PrzelewWspolnikaOdSumDoWydrukuIListy) {
  const auto k = f_ / "firma";
  std::vector<std::string> nowa = {"nowa-firma", "--nazwa", "Nowak s.c.", "--opodatkowanie", "ryczalt", "--vat", "nie", "--rok", "2025",
                                   "--miesiac", "5"};
  if (GetParam()) nowa.push_back("--dbf");
  polecenieHosta(k, nowa);
  const std::string konta = polecenieHosta(k, {"konta"});
  const size_t stawka = konta.find("  Przychody ryczałt 8,5%");
  ASSERT_NE(stawka, std::string::npos) << konta;
  const std::string konto = konta.substr(konta.rfind('\n', stawka) + 1, 3);
  polecenieHosta(k, {"wspolnik", "dodaj", "NAZWISKO=Nowak", "IMIE=Anna", "PESEL=44051401359", "UDZIAL=40"});
  polecenieHosta(k, {"wspolnik", "dodaj", "NAZWISKO=Kowalski", "IMIE=Jan", "PESEL=90090515836", "UDZIAL=60",
                     "URZADSKARB=Urząd Skarbowy Warszawa-Śródmieście", "NIP=5260001246"});
  polecenieHosta(k, {"dodaj-kontrahenta", "--nazwa", "KLIENT"});
  polecenieHosta(k, {"dokument", "dodaj", "--miesiac", "5", "NAZWA_SKR=KLIENT", "NUMER_DOK=R 1/05", "DATA=2025-05-12", "KONTO=" + konto,
                     "KSIEGA=8,5", "BRUTTO=10000.00"});
  polecenieHosta(k, {"dokument", "ksieguj", "--wszystkie"});
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(glowne().otworzFirme(k));
  auto wydruk = std::make_shared<SerwisPdf>(f_ / "przelew.pdf");
  Druki::ustawSerwis(wydruk);
  struct Przywroc {
    ~Przywroc() { Druki::ustawSerwis(nullptr); }
  } przywroc;

  auto* s = zMenu<EwidencjaPrzychodowSumy>("Ewidencja przychodów – sumy i ryczałt");
  ASSERT_TRUE(s);
  QWidget* qs = Aktywuj(widok, *s);
  ASSERT_TRUE(s->oPoleWspolnika);
  auto* wspolnik = qobject_cast<QComboBox*>(widok.qt(*s->oPoleWspolnika));
  ASSERT_TRUE(wspolnik);
  wspolnik->setFocus();
  QTest::keyClick(wspolnik, Qt::Key_Down);
  EXPECT_EQ(s->nWspolnik, 2);
  QTest::mouseClick(Przycisk_(qs, "Przelew"), Qt::LeftButton);
  EXPECT_EQ(dialogi.ostatni(),
            "Przelew do urzędu skarbowego na kwotę 510,00 zł zapisano w przelewach (PPE 25M05 ryczałt od przychodów ewidencjonowanych). "
            "Uzupełnij w nim adres urzędu skarbowego. "
            "Rachunek odbiorcy to indywidualny rachunek podatkowy płatnika wyliczony z NIP 5260001246.");
  auto* p = Otwarte<OknoPrzelewu>();
  ASSERT_TRUE(p);
  QWidget* qp = Aktywuj(widok, *p);
  EXPECT_EQ(linia(*p->Pole(OknoPrzelewu::RachunekOdbiorcy))->text(), QStringLiteral("70101000712222526000124600"));
  EXPECT_TRUE(widok.wejscie(*p->Pole(OknoPrzelewu::AdresOdbiorcy))->hasFocus());
  EXPECT_EQ(qp->windowTitle(), QStringLiteral("Przelew"));
  EXPECT_EQ(linia(*p->Pole(OknoPrzelewu::Zleceniodawca))->text(), QStringLiteral("Kowalski Jan"));
  EXPECT_EQ(linia(*p->Pole(OknoPrzelewu::Odbiorca))->text(), QStringLiteral("Urząd Skarbowy Warszawa-Śródmieście"));
  EXPECT_EQ(linia(*p->Pole(OknoPrzelewu::Kwota))->text(), QStringLiteral("510,00"));
  QTest::keyClick(widok.wejscie(*p->Pole(OknoPrzelewu::Zleceniodawca)), Qt::Key_F5);
  ASSERT_EQ(wydruk->pliki.size(), 1u) << dialogi.ostatni();
  const std::string pdf = wsparcie::tekstPdf(wydruk->pliki[0], wsparcie::UkladPdf::Zwykly);
  for (const char* t : {"Polecenie przelewu", "Urząd Skarbowy Warszawa-Śródmieście", "510,00", "PPE 25M05 ryczałt od przychodów ewidencjonowanych"})
    EXPECT_NE(pdf.find(t), std::string::npos) << t << "\n" << pdf;
  QTest::keyClick(widok.wejscie(*p->Pole(OknoPrzelewu::Zleceniodawca)), Qt::Key_Escape);
  EXPECT_EQ(Otwarte<OknoPrzelewu>(), nullptr);
  s->anuluj();
  zamknijOkna();

  // Found again from the menu: Enter on it shows it.
  auto* l = zMenu<PlanPrzelewow>("Przelewy");
  ASSERT_TRUE(l);
  Aktywuj(widok, *l);
  EXPECT_EQ(l->Przegladarka_->ileWierszy(), 1);
  QTest::keyClick(widok.wejscie(*l->Przegladarka_), Qt::Key_Return);
  p = Otwarte<OknoPrzelewu>();
  ASSERT_TRUE(p);
  Aktywuj(widok, *p);
  EXPECT_EQ(linia(*p->Pole(OknoPrzelewu::Kwota))->text(), QStringLiteral("510,00"));
  zamknijOkna();

  EXPECT_EQ(polecenieHosta(k, {"przelewy", "lista"}),
            "1. 14.05.2025  510,00 zł  od Kowalski Jan  do Urząd Skarbowy Warszawa-Śródmieście  PPE 25M05 ryczałt od przychodów ewidencjonowanych\n");
  const std::string pokaz = polecenieHosta(k, {"przelewy", "pokaz", "1"});
  EXPECT_NE(pokaz.find("Kwota: 510,00 zł\n"), std::string::npos) << pokaz;
  EXPECT_NE(pokaz.find("Na rachunek: 70101000712222526000124600\n"), std::string::npos) << pokaz;
  const std::string druk = polecenieHosta(k, {"przelewy", "drukuj", "1", "--pdf", (f_ / "cli.pdf").string()});
  EXPECT_EQ(druk.rfind("Zapisano wydruk: ", 0), 0u) << druk;
}
INSTANTIATE_TEST_SUITE_P(Magazyny, PrzelewyRyczaltu, ::testing::Values(false, true),
                         [](const auto& i) { return i.param ? std::string("DBF") : std::string("SQLite"); });
}  // namespace

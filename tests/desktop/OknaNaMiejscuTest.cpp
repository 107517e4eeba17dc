// Windows where a bookkeeper finds them and fields whole: a form's fields
// beside each other, not over each other; a dialog over the window it was
// asked from; a name and PESEL shown whole; a list's last heading whole at
// the end of the list; the lines of the document the list stands on under
// it after its editor closes; the keys of a grid's empty input row.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>

#include <algorithm>

#include "KomorkiList.h"
#include "Pulpit.h"
#include "TestPulpitu.h"
#include "desktop/OknoGlowne.h"
#include "ksiegi/documents/DowodyWewnetrzne.h"
#include "ksiegi/documents/NotyKsiegowe.h"
#include "ksiegi/lists/PlanRejestru.h"
#include "ksiegi/zus/EdycjaSkladekZUS.h"
#include "platform/Funkcje.h"
#include "platform/magazyn/PlanFaktur.h"
#include "platform/magazyn/PolaMagazynu.h"
#include "platform/rdzen/OpcjeCustom.h"

namespace {
class OknaNaMiejscu : public TestPulpitu {
 protected:
  void SetUp() override {
    TestPulpitu::SetUp();
    UstawZegar(Data(2025, 3, 20));
  }
  // A VAT payer keeping the book, made at the command line with the
  // commands given after it, open in the main window at March 2025.
  void firma(const std::vector<std::vector<std::string>>& polecenia = {}) {
    std::vector<std::vector<std::string>> wszystkie{
        {"nowa-firma", "--nazwa", "Firma VAT", "--nip", "5260250995", "--opodatkowanie", "ksiega", "--vat", "miesiecznie", "--rok", "2025"},
        {"okres", "2025", "3"}};
    wszystkie.insert(wszystkie.end(), polecenia.begin(), polecenia.end());
    for (const auto& p : wszystkie) {
      polecenieHosta(f_ / "firma", p);
      ASSERT_FALSE(HasFailure());
    }
    ASSERT_TRUE(glowne().otworzFirme(f_ / "firma"));
  }
  // A widget's rectangle in its window.
  static QRect wOknie(QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }
  static std::string R(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "×" + std::to_string(r.height());
  }
};

// The invoice form's "Transakcja" drop-down, widened to its items, stops
// short of the "Typ faktury" caption and field of the next column.
TEST_F(OknaNaMiejscu, TransakcjaFakturyNieWchodziNaTypFaktury) {
  ASSERT_NO_FATAL_FAILURE(firma());
  auto* l = zMenu<FakturySprzedazyOkno>("Faktury sprzedaży");
  ASSERT_TRUE(l);
  QTest::mouseClick(Przycisk_(Aktywuj(widok, *l), "Dodaj"), Qt::LeftButton);
  ASSERT_TRUE(l->okno);
  QWidget* q = Aktywuj(widok, *l->okno);
  QLabel* etykieta = nullptr;
  for (auto* e : q->findChildren<QLabel*>())
    if (e->text() == QStringLiteral("Typ faktury")) etykieta = e;
  ASSERT_TRUE(etykieta);
  const QRect transakcja = wOknie(widok.qt(*l->okno->pTyp));
  EXPECT_FALSE(transakcja.intersects(wOknie(etykieta))) << R(transakcja) << " " << R(wOknie(etykieta));
  EXPECT_FALSE(transakcja.intersects(wOknie(widok.qt(*l->okno->pTypFaktury)))) << R(transakcja);
  // Still as wide as the form gave it.
  EXPECT_GE(transakcja.width(), l->okno->pTyp->currentSize().szer);
  l->okno->anuluj();
  l->anuluj();
}

// An options page opens centred over the main window wherever that stands
// now, whole on the screen; a short page inside it. Moved by the user and
// closed, it does not keep that place: asked for again after the main
// window moved, it opens over the main window again.
TEST_F(OknaNaMiejscu, StronyOpcjiNadOknemGlownym) {
  ASSERT_NO_FATAL_FAILURE(firma());
  glowne().showNormal();
  glowne().setGeometry(400, 150, 900, 500);
  QApplication::processEvents();
  for (const char* wiersz : {"Udział sprzedaży opodatkowanej…", "Importowanie – kontrahenci…", "Wefo…", "Importowanie…"}) {
    SCOPED_TRACE(wiersz);
    for (const QPoint glowneW : {QPoint(400, 150), QPoint(60, 200)}) {
      glowne().move(glowneW);
      QApplication::processEvents();
      QRect strona;
      Gdy([] { return Otwarte<OknoOpcji>() != nullptr; }, [&] {
        auto* o = Otwarte<OknoOpcji>();
        QWidget* q = Aktywuj(widok, *o);
        strona = q->frameGeometry();
        // As a user drags it aside before closing it.
        q->move(0, 0);
        QTest::mouseClick(Przycisk_(q, "Anuluj"), Qt::LeftButton);
      });
      glowne().akcja(QString::fromUtf8(wiersz))->trigger();
      ASSERT_FALSE(Otwarte<OknoOpcji>());
      const QRect g = glowne().frameGeometry(), ekran = glowne().screen()->availableGeometry();
      EXPECT_LE(std::abs(strona.center().x() - g.center().x()), 4) << R(strona) << " nad " << R(g);
      EXPECT_TRUE(ekran.contains(strona)) << R(strona);
      if (strona.height() <= g.height()) {
        EXPECT_LE(std::abs(strona.center().y() - g.center().y()), 4) << R(strona) << " nad " << R(g);
        EXPECT_TRUE(g.contains(strona)) << R(strona) << " nad " << R(g);
      }
    }
  }
}

// A partner with a long double-barrelled name: the contributions window
// shows the name with its PESEL whole in the drop-down, inside the window.
TEST_F(OknaNaMiejscu, PeselWspolnikaCalyWOknieSkladek) {
  ASSERT_NO_FATAL_FAILURE(firma({{"wspolnik", "dodaj", "NAZWISKO=Przybyszewska-Konopnicka", "IMIE=Małgorzata Aleksandra", "PESEL=44051401359", "UDZIAL=100"}}));
  auto* o = zMenu<EdycjaSkladekZUS>("Składki ZUS wspólników…");
  ASSERT_TRUE(o);
  QWidget* q = Aktywuj(widok, *o);
  auto* c = qobject_cast<QComboBox*>(widok.qt(*o->poleOsoby));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->currentText(), QStringLiteral("Przybyszewska-Konopnicka Małgorzata Aleksandra (44051401359)"));
  // The part of the box that shows the text, beside its arrow.
  QStyleOptionComboBox opcje;
  opcje.initFrom(c);
  opcje.editable = c->isEditable();
  opcje.currentText = c->currentText();
  const QRect pole = c->style()->subControlRect(QStyle::CC_ComboBox, &opcje, QStyle::SC_ComboBoxEditField, c);
  EXPECT_GE(pole.width(), c->fontMetrics().horizontalAdvance(c->currentText())) << R(pole);
  EXPECT_TRUE(QRect(QPoint(0, 0), q->size()).contains(wOknie(c))) << R(wOknie(c)) << " w " << q->width();
  o->anuluj();
}

// "Rejestry VAT" scrolled to its end: the last heading stands whole in the
// view, its lines in the font it is painted in (a company filled at the
// command line first, about 2 s).
TEST_F(OknaNaMiejscu, OstatniNaglowekRejestrowVatCalyPoPrzewinieciu) {
  ASSERT_NO_FATAL_FAILURE(firma({{"dodaj-kontrahenta", "--nazwa", "MEBLEX", "--nip", "7010001453"},
                                 {"dokument", "dodaj", "NAZWA_SKR=MEBLEX", "NUMER_DOK=FV 1/03/2025", "DATA=2025-03-05", "KONTO=700",
                                  "STAWKA=23;1234567.89;283950.61"},
                                 {"dokument", "ksieguj", "--wszystkie"}}));
  auto* r = zMenu<PlanRejestru>("Rejestry VAT");
  ASSERT_TRUE(r);
  Aktywuj(widok, *r);
  auto* t = qobject_cast<QTableView*>(widok.wejscie(*r->Przegladarka_));
  ASSERT_TRUE(t);
  ASSERT_EQ(t->model()->rowCount(), 1);
  t->horizontalScrollBar()->setValue(t->horizontalScrollBar()->maximum());
  QApplication::processEvents();
  QHeaderView* h = t->horizontalHeader();
  int ostatnia = h->logicalIndex(h->count() - 1);
  while (ostatnia > 0 && t->isColumnHidden(ostatnia)) ostatnia = h->logicalIndex(h->visualIndex(ostatnia) - 1);
  const QString tekst = t->model()->headerData(ostatnia, Qt::Horizontal).toString();
  EXPECT_EQ(tekst.simplified(), QStringLiteral("VAT nieodliczony związany z sprzedażą zwolnioną"));
  const QRect sekcja(h->sectionViewportPosition(ostatnia), 0, h->sectionSize(ostatnia), h->height());
  EXPECT_TRUE(h->viewport()->rect().contains(sekcja)) << R(sekcja) << " w " << h->viewport()->width();
  // A heading the header highlights (the marked row's) is painted bold.
  QFont czcionka = h->font();
  if (h->highlightSections()) czcionka.setBold(true);
  const int margines = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
  for (const QString& linia : tekst.split(QLatin1Char('\n')))
    EXPECT_LE(QFontMetrics(czcionka).horizontalAdvance(linia) + 2 * margines, sekcja.width()) << linia.toStdString();
  r->anuluj();
}

// The internal documents' lower grid shows the lines of the document the
// list stands on after each way back from its windows: an edit closed with
// OK or Anuluj, the preview, a new document saved with its line (two
// documents made at the command line first, about 2 s).
TEST_F(OknaNaMiejscu, DolnaSiatkaDowodowPoPowrocieZOkna) {
  ASSERT_NO_FATAL_FAILURE(firma({{"dowod-wewnetrzny", "dodaj", "--data", "2025-03-05", "Papier;2;szt.;10"},
                                 {"dowod-wewnetrzny", "dodaj", "--data", "2025-03-06", "Toner;1;szt.;250", "Kabel;3;szt.;5"}}));
  auto* l = zMenu<PlanDowodowWewnetrznych>("Dowody wewnętrzne");
  ASSERT_TRUE(l);
  Aktywuj(widok, *l);
  QWidget* lista = widok.wejscie(*l->Przegladarka_);
  // The names the lower grid paints, row by row.
  auto nazwy = [&] {
    QApplication::processEvents();
    auto* t = qobject_cast<QTableView*>(widok.wejscie(*l->oPozycje));
    QStringList n;
    if (!t || !t->isVisible()) return n;
    for (int r = 0; r < t->model()->rowCount(); ++r) n << NamalowanaKomorka(t, t->model()->index(r, 1));
    return n;
  };
  const QStringList drugi{"Toner", "Kabel"}, pierwszy{"Papier"};
  ASSERT_EQ(nazwy(), drugi);
  // Opens the window a key gives and closes it with the button named (none: Esc).
  auto zamknij = [&](Qt::Key k, const char* przycisk) {
    QTest::keyClick(lista, k);
    Okno* o = Okno::otwarte().back();
    ASSERT_NE(o, static_cast<Okno*>(l));
    QWidget* qo = Aktywuj(widok, *o);
    if (przycisk) QTest::mouseClick(Przycisk_(qo, QString::fromUtf8(przycisk)), Qt::LeftButton);
    else QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : qo, Qt::Key_Escape);
    const auto otwarte = Okno::otwarte();
    EXPECT_EQ(std::find(otwarte.begin(), otwarte.end(), o), otwarte.end()) << (przycisk ? przycisk : "Esc") << " " << dialogi.ostatni();
  };
  struct Krok {
    Qt::Key klawisz;
    const char* przycisk;
    int pytan;  // "zaksięgować?", "wydrukować?": answered no
    QStringList linie;
  };
  for (const Krok& k : {Krok{Qt::Key_F4, "Anuluj", 0, drugi}, Krok{Qt::Key_F4, "OK", 2, drugi}, Krok{Qt::Key_F3, nullptr, 0, drugi},
                        Krok{Qt::Key_Up, nullptr, -1, pierwszy}, Krok{Qt::Key_F4, "OK", 2, pierwszy}}) {
    SCOPED_TRACE(k.przycisk ? k.przycisk : "Esc");
    if (k.pytan < 0) {
      QTest::keyClick(lista, k.klawisz);
    } else {
      for (int i = 0; i < k.pytan; ++i) dialogi.odpowiedz(false);
      ASSERT_NO_FATAL_FAILURE(zamknij(k.klawisz, k.przycisk));
      EXPECT_EQ(dialogi.nieuzyteOdpowiedzi(), 0u);
    }
    EXPECT_EQ(nazwy(), k.linie);
  }

  // A new one with a line, typed into the grid's cells: the list stands on it and the grid shows its line.
  QTest::keyClick(lista, Qt::Key_F2);
  auto* e = Otwarte<EdycjaDowoduWewnetrznego>();
  ASSERT_TRUE(e);
  QWidget* qe = Aktywuj(widok, *e);
  auto* g = dynamic_cast<PrzegladarkaDowodowWewnetrznych*>(e->oPrzegladarka.get());
  ASSERT_TRUE(g);
  for (auto [kolumna, tekst] : {std::pair{2, "Zszywki"}, {3, "2"}, {4, "szt."}, {5, "3"}}) {
    ASSERT_TRUE(g->otworzKomorke(Wartosc::tablica({Wartosc(1), Wartosc(kolumna)})));
    QWidget* w = widok.wejscie(*g->oKomorka);
    Wpisz(w, QString::fromUtf8(tekst));
    QTest::keyClick(w, Qt::Key_Tab);
  }
  dialogi.odpowiedz(false).odpowiedz(false);
  QTest::mouseClick(Przycisk_(qe, "OK"), Qt::LeftButton);
  EXPECT_FALSE(Otwarte<EdycjaDowoduWewnetrznego>()) << dialogi.ostatni();
  EXPECT_EQ(l->Przegladarka_->biezacy(), 3);
  EXPECT_EQ(nazwy(), QStringList{"Zszywki"});
  l->anuluj();
}

// A new document's grid of lines, its empty input row reached with Tab as a
// user walks the form: Tab leaves the grid for the control after it (the
// window's OK) and Enter in the row moves on the same way; neither saves nor
// asks anything, the window stays open and nothing is written.
TEST_F(OknaNaMiejscu, PustyWierszSiatkiNieZapisujeDokumentu) {
  ASSERT_NO_FATAL_FAILURE(firma());
  const struct {
    const char *menu, *tabela;
  } okna[] = {{"Dowody wewnętrzne", "DW"}, {"Noty księgowe", "NOTY"}};
  for (const auto& o : okna) {
    SCOPED_TRACE(o.menu);
    glowne().akcja(QString::fromUtf8(o.menu))->trigger();
    auto* l = dynamic_cast<Plan*>(Okno::otwarte().back());
    ASSERT_TRUE(l);
    Aktywuj(widok, *l);
    QTest::keyClick(widok.wejscie(*l->Przegladarka_), Qt::Key_F2);
    auto* e = dynamic_cast<OknoEdycji*>(Okno::otwarte().back());
    ASSERT_TRUE(e);
    QWidget* qe = Aktywuj(widok, *e);
    QWidget* ok = Przycisk_(qe, "OK");
    ASSERT_TRUE(ok);
    // The cell editor of the grid's input row, the first stop in it.
    auto wSiatce = [&] {
      Kontrolka* k = QApplication::focusWidget() ? widok.kontrolka(QApplication::focusWidget()) : nullptr;
      return k && k->rodzic() && dynamic_cast<PrzegladarkaBazowa*>(k->rodzic());
    };
    for (int i = 0; i < 30 && !wSiatce(); ++i) QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : qe, Qt::Key_Tab);
    ASSERT_TRUE(wSiatce());
    dialogi.wyczysc();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ok);
    QTest::keyClick(ok, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(wSiatce());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), ok);
    EXPECT_EQ(Okno::otwarte().back(), static_cast<Okno*>(e));
    EXPECT_TRUE(dialogi.teksty().empty()) << dialogi.ostatni();
    e->anuluj();
    l->anuluj();
    KontekstZbioru k;
    EXPECT_FALSE(XQL(std::string("FROM ") + o.tabela));
    XQLCLOSE();
  }
}
}  // namespace

/*
 * Puts a window model and its Qt view side by side and checks that they stay in step both ways:
 * what the program sets must show in the widgets, and what the user types or clicks must reach the
 * model and run its slots. A test typically builds model controls, attaches slots that append
 * lines to a log, shows the window with Aktywuj and then compares the model with the widgets that
 * widok.qt() and widok.wejscie() return. Calls that block, such as a modal window, a message box
 * or a popup menu, get their answering steps queued beforehand through WPetli or Gdy. The fixture
 * closes the windows a test leaves open, so that the next one starts without them.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTabBar>
#include <QToolButton>
#include <QMessageBox>
#include <QPushButton>
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <filesystem>
#include <QScrollBar>
#include <QTableView>

#include "Pulpit.h"
#include "desktop/DialogiQt.h"
#include "platform/Funkcje.h"
#include "platform/rdzen/Zdarzenie.h"
#include "support/DialogiSkryptowe.h"

namespace {
// A window with one field of each kind; every event is written down.
class OknoProby : public Okno {
 public:
  // The height of 300 matters to the geometry checks: the model counts y from the bottom, so each
  // expected Qt position is worked out from it.
  OknoProby() : Okno(nullptr, {}, {400, 300}, "Próba") {}
  // One line for each slot run, in the order they ran, as "control slot value". Two windows given
  // the same actions can therefore be compared by comparing their logs.
  std::vector<std::string> zdarzenia;
  std::shared_ptr<PoleTekstowe> nazwa;
  std::shared_ptr<PoleLiczby> kwota;
  std::shared_ptr<PoleZaznaczenia> vat;
  std::shared_ptr<PoleZwijane> rodzaj;
  std::shared_ptr<PrzyciskZIkona> zapisz;
  std::shared_ptr<Napis> opis;

  // Called once after construction. The window is created first, because the controls are attached
  // to its drawing area. The order in which the fields are made matters: the tests expect focus to
  // pass from nazwa to kwota and from vat to rodzaj.
  void zbuduj() {
    create();
    Kontrolka* a = drawingArea();
    opis = Nowy<Napis>(a, Punkt{10, 250}, "Nazwa", Rozmiar{100, 20});
    // The last argument, 10, is the longest text allowed and comes back as the maxLength() of the
    // line edit.
    nazwa = Nowy<PoleTekstowe>(a, Punkt{120, 250}, Rozmiar{200, 20}, 10);
    nazwa->etykieta = "Nazwa";
    nazwa->wymagane();
    // The tooltip is this text followed by "(pole wymagane)", which is there because the field was
    // made required just above.
    nazwa->helpLink = Wartosc("Nazwa skrócona kontrahenta");
    kwota = Nowy<PoleLiczby>(a, Punkt{120, 220}, Rozmiar{100, 20});
    kwota->Ustaw(10, 2);
    vat = Nowy<PoleZaznaczenia>(a, Punkt{120, 190}, "Płatnik VAT", Rozmiar{150, 20});
    rodzaj = Nowy<PoleZwijane>(a, Punkt{120, 160}, Rozmiar{150, 20});
    // The first argument is what the list shows, the second is the value the field holds once the
    // item is chosen: picking "Sprzedaż" gives "S".
    rodzaj->addItem("Sprzedaż", Wartosc("S"));
    rodzaj->addItem("Zakup", Wartosc("Z"));
    zapisz = Nowy<PrzyciskZIkona>(a, Punkt{290, 10}, Rozmiar{100, 26}, "Zapisz");
    zapisz->ustawSkrotKlawiszowy(klawisz::F(2));
    // The element type is spelled out because the pointers are of different classes and the list
    // cannot deduce their common base by itself.
    for (Kontrolka* k : std::initializer_list<Kontrolka*>{opis.get(), nazwa.get(), kwota.get(), vat.get(), rodzaj.get(), zapisz.get()})
      k->create();
    // Builds a slot that logs its first argument, so a press of the button gives "zapisz activate
    // NIL". The control's name is copied into the block, but the slot's name is kept as a bare
    // pointer: pass only string literals or other text that outlives the window. The block also
    // holds the window's this, so it must not run after the window is gone.
    auto zapis = [this](const std::string& kto, const char* co) {
      return UtworzBlok([this, kto, co](Argumenty a) {
        zdarzenia.push_back(kto + " " + co + " " + arg(a, 0).opis());
        return Wartosc();
      });
    };
    nazwa->ustawSlot("bZmiana", zapis("nazwa", "bZmiana"));
    nazwa->ustawSlot("killInputFocus", zapis("nazwa", "killInputFocus"));
    kwota->ustawSlot("bZmiana", zapis("kwota", "bZmiana"));
    kwota->ustawSlot("killInputFocus", zapis("kwota", "killInputFocus"));
    vat->ustawSlot("selected", zapis("vat", "selected"));
    rodzaj->ustawSlot("itemSelected", zapis("rodzaj", "itemSelected"));
    zapisz->ustawSlot("activate", zapis("zapisz", "activate"));
  }
};

// Shared ground for the tests: one view and one set of scripted dialogs, made anew for each test
// as gtest constructs a new fixture object every time.
class Widok : public ::testing::Test {
 protected:
  void SetUp() override { Aplikacja(); }
  // Status 1 means an open window; a closed one has 0 and is passed over. Deleting a widget later
  // only queues an event, and no event loop runs between tests, so the queue of deletions is
  // emptied by hand here.
  void TearDown() override {
    for (Okno* o : Okno::otwarte())
      if (o->status() == 1) o->destroy();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // qt() gives the widget that stands for the whole control, wejscie() the one inside it that
  // takes the keyboard. For a choice field the first holds the tool button as well, while the
  // second is just the line edit.
  WidokQt widok;
  // Keeps the texts of messages instead of stopping the test with a box: ostatni() is the latest
  // one, teksty() all since wyczysc().
  DialogiSkryptowe dialogi;
};

// Goes one way only, from the model to Qt: first the state at the moment of showing, then each
// later change. The log must stay empty to the end, since setting a value from the program does
// not count as an edit.
TEST_F(Widok, KontrolkiSaNaMiejscachModeluZJegoStanem) {
  auto o = std::make_shared<OknoProby>();
  o->zbuduj();
  QWidget* okno = Aktywuj(widok, *o);
  ASSERT_TRUE(okno);
  EXPECT_EQ(okno->windowTitle(), QStringLiteral("Próba"));
  EXPECT_EQ(okno->size(), QSize(400, 300));
  // y counts upwards from the bottom: 300 - (250 + 20) = 30.
  auto* nazwa = qobject_cast<QLineEdit*>(widok.wejscie(*o->nazwa));
  ASSERT_TRUE(nazwa);
  EXPECT_EQ(nazwa->geometry(), QRect(120, 30, 200, 20));
  EXPECT_EQ(nazwa->maxLength(), 10);
  // The same turning of y as above: 300 - (10 + 26) = 264, while x, width and height pass
  // unchanged.
  EXPECT_EQ(widok.qt(*o->zapisz)->geometry(), QRect(290, 264, 100, 26));
  EXPECT_EQ(qobject_cast<QLabel*>(widok.qt(*o->opis))->text(), QStringLiteral("Nazwa"));
  EXPECT_EQ(qobject_cast<QCheckBox*>(widok.qt(*o->vat))->text(), QStringLiteral("Płatnik VAT"));
  EXPECT_EQ(qobject_cast<QComboBox*>(widok.qt(*o->rodzaj))->count(), 2);
  EXPECT_EQ(widok.qt(*o->nazwa)->toolTip(), QStringLiteral("Nazwa skrócona kontrahenta (pole wymagane)"));
  EXPECT_TRUE(nazwa->property("wymagane").toBool());
  EXPECT_FALSE(widok.wejscie(*o->kwota)->property("wymagane").toBool());

  // The model's changes reach the Qt widgets.
  o->nazwa->UstawDana(Wartosc("Nowak"));
  EXPECT_EQ(nazwa->text(), QStringLiteral("Nowak"));
  o->kwota->UstawDana(Wartosc(Liczba::z("1234.5")));
  // An amount with its thousands apart, as the lists show it.
  EXPECT_EQ(qobject_cast<QLineEdit*>(widok.wejscie(*o->kwota))->text(), QStringLiteral("1 234,50"));
  o->vat->UstawDana(Wartosc(true));
  EXPECT_TRUE(qobject_cast<QCheckBox*>(widok.qt(*o->vat))->isChecked());
  // The item is found by its value, not by its text: "Z" belongs to the second one, which is index
  // 1 in Qt.
  o->rodzaj->UstawDana(Wartosc("Z"));
  EXPECT_EQ(qobject_cast<QComboBox*>(widok.qt(*o->rodzaj))->currentIndex(), 1);
  o->kwota->disable();
  EXPECT_FALSE(widok.qt(*o->kwota)->isEnabled());
  o->vat->hide();
  EXPECT_FALSE(widok.qt(*o->vat)->isVisible());
  o->zapisz->ustawNapis("Zapisz i zamknij");
  EXPECT_EQ(qobject_cast<QPushButton*>(widok.qt(*o->zapisz))->text(), QStringLiteral("Zapisz i zamknij"));
  // Counted from the top the row begins at 300 - (100 + 20) = 180.
  o->opis->setPos({10, 100});
  // A caption stands in the middle of its 20-pixel row (180 to 200).
  EXPECT_EQ(widok.qt(*o->opis)->geometry().left(), 10);
  // Only the centre is compared, as the label may be lower than its row. One pixel of tolerance is
  // needed because an even height has no middle pixel and QRect::center() rounds.
  EXPECT_NEAR(widok.qt(*o->opis)->geometry().center().y(), 190, 1);
  o->setTitle("Inny tytuł");
  EXPECT_EQ(okno->windowTitle(), QStringLiteral("Inny tytuł"));
  // Nothing ran: every change came from the program.
  EXPECT_TRUE(o->zdarzenia.empty());
}

TEST_F(Widok, EdycjaUzytkownikaUruchamiaZdarzeniaJakSterownik) {
  // The same actions through the headless driver and through the Qt widgets.
  auto wzor = std::make_shared<OknoProby>();
  wzor->zbuduj();
  SterownikOkien s;
  s.wpisz(*wzor->nazwa, "Kowalski");
  s.wpisz(*wzor->kwota, "12,35");
  s.zaznacz(*wzor->vat);
  // Items are counted from 1 here, so this is "Sprzedaż" with the value "S", the same item that a
  // single Down key reaches in the Qt combo box below.
  s.wybierz(*wzor->rodzaj, 1);
  s.nacisnij(*wzor->zapisz);

  auto o = std::make_shared<OknoProby>();
  o->zbuduj();
  Aktywuj(widok, *o);
  // Typing alone does not finish the edit; the Tab that follows leaves the field, and leaving is
  // what hands the text over to the model.
  Wpisz(widok.wejscie(*o->nazwa), "Kowalski");
  QTest::keyClick(widok.wejscie(*o->nazwa), Qt::Key_Tab);
  EXPECT_EQ(o->fokus(), o->kwota.get());
  QTest::keyClicks(widok.wejscie(*o->kwota), "12,35");
  QTest::keyClick(widok.wejscie(*o->kwota), Qt::Key_Tab);
  // The point lies on the tick box at the left edge, half way down the 20-pixel row. A QCheckBox
  // answers clicks on its box and caption, not on the empty space to the right of them, which the
  // middle of the widget could hit.
  QTest::mouseClick(widok.qt(*o->vat), Qt::LeftButton, {}, QPoint(5, 10));
  QTest::keyClick(widok.qt(*o->vat), Qt::Key_Tab);
  ASSERT_EQ(o->fokus(), o->rodzaj.get());
  QTest::keyClick(widok.qt(*o->rodzaj), Qt::Key_Down);
  QTest::mouseClick(widok.qt(*o->zapisz), Qt::LeftButton);

  // Whole logs are compared, so the values, the slots run and their order must all agree,
  // including the killInputFocus lines written between one field and the next.
  EXPECT_EQ(o->zdarzenia, wzor->zdarzenia);
  EXPECT_EQ(o->nazwa->PobierzDana().tekstLub(""), "Kowalski");
  EXPECT_EQ(o->kwota->PobierzDana().liczbaLub(Liczba()), Liczba::z("12.35"));
  EXPECT_EQ(o->rodzaj->PobierzDana().tekstLub(""), "S");
  EXPECT_TRUE(o->vat->PobierzDana().logicznaLub(false));
  // Two empty logs would also be equal, and back() on an empty vector is undefined, so the test
  // stops here if nothing was logged.
  ASSERT_FALSE(o->zdarzenia.empty());
  EXPECT_EQ(o->zdarzenia.back(), "zapisz activate NIL");

  // Text the field refuses, made of characters a number has: said why, the
  // text stays there for correcting and the field keeps its value meanwhile.
  Wpisz(widok.wejscie(*o->kwota), "12,3,4");
  QTest::keyClick(widok.wejscie(*o->kwota), Qt::Key_Tab);
  EXPECT_EQ(dialogi.ostatni(), "„12,3,4” nie jest liczbą. Popraw wpisaną wartość.");
  EXPECT_EQ(o->kwota->PobierzDana().liczbaLub(Liczba()), Liczba::z("12.35"));
  EXPECT_EQ(qobject_cast<QLineEdit*>(widok.wejscie(*o->kwota))->text(), QStringLiteral("12,3,4"));
  EXPECT_EQ(o->fokus(), o->kwota.get());
  // A letter is refused as it is typed: nothing of it goes into the field.
  dialogi.wyczysc();
  Wpisz(widok.wejscie(*o->kwota), "a");
  // The full list is compared, not just the last text: one refused letter must give exactly one
  // message.
  EXPECT_EQ(dialogi.teksty(), (std::vector<std::string>{"„a” nie może być częścią liczby. Wpisz cyfry, a część dziesiętną po przecinku."}));
  EXPECT_EQ(qobject_cast<QLineEdit*>(widok.wejscie(*o->kwota))->text(), QStringLiteral("12,3,4"));
}

TEST_F(Widok, KlawiszeSkrotowIEscIdaDoModelu) {
  auto o = std::make_shared<OknoProby>();
  o->zbuduj();
  // A QPointer turns null by itself when its widget is deleted. That is what the last check of
  // this test looks at; a plain pointer would be left dangling.
  QPointer<QWidget> okno = Aktywuj(widok, *o);
  Wpisz(widok.wejscie(*o->nazwa), "Nowak");
  // F2 is the button's key: the typed text is the field's value by then;
  // the field keeps the focus, as the model does with a shortcut.
  QTest::keyClick(widok.wejscie(*o->nazwa), Qt::Key_F2);
  // The button's line is the only one: the focus never left nazwa, so neither its bZmiana nor its
  // killInputFocus ran, although the typed text has already become its value.
  EXPECT_EQ(o->zdarzenia, (std::vector<std::string>{"zapisz activate NIL"}));
  EXPECT_EQ(o->nazwa->PobierzDana().tekstLub(""), "Nowak");
  EXPECT_EQ(o->fokus(), o->nazwa.get());
  // Enter moves to the next field in the model's order.
  o->nazwa->setInputFocus();
  QTest::keyClick(widok.wejscie(*o->nazwa), Qt::Key_Return);
  EXPECT_EQ(o->fokus(), o->kwota.get());
  // The focus is kept twice, in the model and in Qt, and the two must name the same field.
  EXPECT_TRUE(widok.wejscie(*o->kwota)->hasFocus());
  // Esc cancels the window; its Qt window goes with it.
  QTest::keyClick(widok.wejscie(*o->kwota), Qt::Key_Escape);
  EXPECT_EQ(o->status(), 0);
  EXPECT_FALSE(o->rezultat());
  // The window's widget is only queued for deletion when the model closes, so the queue has to be
  // emptied before the pointer can be expected to be null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(okno.isNull());
}

TEST_F(Widok, ZamkniecieOknaKrzyzykiemToAnulowanie) {
  auto o = std::make_shared<OknoProby>();
  o->zbuduj();
  QWidget* okno = Aktywuj(widok, *o);
  // close() sends the same close event as the button on the title bar, and the model's window ends
  // with status 0 through it.
  okno->close();
  EXPECT_EQ(o->status(), 0);
}

TEST_F(Widok, PrzegladarkaCzytaTylkoWidoczneWiersze) {
  auto o = std::make_shared<Okno>(nullptr, Punkt{}, Rozmiar{500, 300}, "Lista");
  o->create();
  auto p = Nowy<Przegladarka>(o->drawingArea(), Punkt{0, 0}, Rozmiar{500, 300});
  constexpr int kWierszy = 5000;
  // Cells are counted from 1: wiersz()[1] is the number and wiersz()[2] the text, so row 42 holds
  // 42 and "Pozycja 42".
  for (int i = 1; i <= kWierszy; ++i) p->aArray.tablica().push_back(Wartosc::tablica({Wartosc(i), Wartosc("Pozycja " + std::to_string(i))}));
  long odczytow = 0;
  Przegladarka* pp = p.get();
  // Counts every read of this column, which shows how many rows the view asks for. The block holds
  // a raw pointer, because a shared one kept inside the control's own column would hold the
  // control alive for good.
  p->addColumn(UtworzBlok([pp, &odczytow](Argumenty) {
                 ++odczytow;
                 return pp->wiersz()[2];
               }),
               20, "Nazwa");
  // This column's block is left out of the count on purpose: its total cannot be had without the
  // values of all 5000 rows.
  auto kw = p->addColumn(UtworzBlok([pp](Argumenty) { return pp->wiersz()[1]; }), 10, "Kwota", "N");
  kw->kolumnaSumowana = true;
  // Even rows in red on yellow.
  p->colorBlock = UtworzBlok([](Argumenty a) {
    return arg(a, 0).calkowitaLub(0) % 2 == 0 ? Wartosc::tablica({Wartosc(0x0000FF), Wartosc(0x00FFFF)}) : Wartosc();
  });
  // The marks take Qt column 0 and push the data one place to the right, so "Nazwa" is column 1 in
  // the checks below.
  p->znakowanie = true;
  std::vector<std::string> zdarzenia;
  p->ustawSlot("itemMarked", UtworzBlok([&](Argumenty a) {
                 zdarzenia.push_back("itemMarked " + arg(a, 0)[1].opis());
                 return Wartosc();
               }));
  p->ustawSlot("itemSelected", UtworzBlok([&](Argumenty a) {
                 zdarzenia.push_back("itemSelected " + arg(a, 0)[1].opis());
                 return Wartosc();
               }));
  p->create();
  p->przejdzDo(1);
  // Drops whatever was logged while the control was being set up, so that the final comparison
  // holds the user's keys alone.
  zdarzenia.clear();
  Aktywuj(widok, *o);
  auto* t = qobject_cast<QTableView*>(widok.wejscie(*p));
  ASSERT_TRUE(t);
  // Lets the table lay itself out and paint before the reads are counted; otherwise the limit
  // would be checked before the view had asked for its visible rows.
  QApplication::processEvents();
  EXPECT_EQ(t->model()->rowCount(), kWierszy);
  EXPECT_EQ(t->model()->columnCount(), 3);  // the mark column first
  EXPECT_EQ(t->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nazwa"));
  // Qt counts rows from 0 and the model from 1, so index 41 is the model's row 42.
  EXPECT_EQ(t->model()->data(t->model()->index(41, 1)).toString(), QStringLiteral("Pozycja 42"));
  EXPECT_EQ(t->model()->data(t->model()->index(1, 1), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
  EXPECT_EQ(t->model()->data(t->model()->index(1, 1), Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));
  EXPECT_FALSE(t->model()->data(t->model()->index(0, 1), Qt::BackgroundRole).isValid());
  EXPECT_LT(odczytow, 500) << "a large table is not read whole";
  // The totals row: "Razem" under the first column, the sum under its own.
  auto* stopka = widok.qt(*p)->findChild<QWidget*>(QStringLiteral("sumy"));
  ASSERT_TRUE(stopka);
  QStringList sumy;
  for (auto* l : stopka->findChildren<QLabel*>())
    if (l->isVisible()) sumy << l->text();
  // The sum of 1 to 5000 is 5000 * 5001 / 2 = 12502500. Just two labels are visible, so the column
  // in between or beside them adds no empty text to the list.
  EXPECT_EQ(sumy, (QStringList{QStringLiteral("Razem"), QString::fromStdString(Liczba(12502500).format(2, true))}));

  t->setFocus();
  QTest::keyClick(t, Qt::Key_Down);
  EXPECT_EQ(p->biezacy(), 2);
  // Space marks the current row and Return chooses it; each runs its own slot, in this order, with
  // the row as the argument.
  QTest::keyClick(t, Qt::Key_Space);
  EXPECT_TRUE(p->zaznaczony(2));
  EXPECT_EQ(t->model()->data(t->model()->index(1, 0)).toString(), QStringLiteral("✓"));
  QTest::keyClick(t, Qt::Key_Return);
  EXPECT_EQ(zdarzenia, (std::vector<std::string>{"itemMarked 2", "itemSelected 2"}));
  // The model moves: the Qt cursor follows.
  p->przejdzDo(4000);
  EXPECT_EQ(t->currentIndex().row(), 3999);
}

// A bitmap column shows its tick or empty box instead of the bitmap's name;
// a small colour number is a palette colour, not an almost-black RGB.
TEST_F(Widok, KolumnaBitmapIKolorZPalety) {
  auto o = std::make_shared<Okno>(nullptr, Punkt{}, Rozmiar{300, 200}, "Lista");
  o->create();
  auto p = Nowy<Przegladarka>(o->drawingArea(), Punkt{0, 0}, Rozmiar{300, 200});
  // The rows are bare logical values and not arrays, so wiersz() is the value itself and takes no
  // index.
  p->aArray = Wartosc::tablica({Wartosc(true), Wartosc(false)});
  Przegladarka* pp = p.get();
  auto k = p->addColumn(UtworzBlok([pp](Argumenty) { return Wartosc(pp->wiersz().logicznaLub(false) ? BitmapaTak : BitmapaNie); }),
                        8, "Sprawdzony", "L");
  k->bitmapa = true;
  // Colour 8 must come out as the grey QColor(128, 128, 128); read as BGR it would be QColor(8, 0,
  // 0). The NIL in second place means no background of its own, and row 2, with no pair at all,
  // gets neither colour.
  p->colorBlock = UtworzBlok([](Argumenty a) {
    return arg(a, 0).calkowitaLub(0) == 1 ? Wartosc::tablica({Wartosc(8), Wartosc()}) : Wartosc();
  });
  p->create();
  Aktywuj(widok, *o);
  auto* t = qobject_cast<QTableView*>(widok.wejscie(*p));
  ASSERT_TRUE(t);
  auto* m = t->model();
  EXPECT_TRUE(m->data(m->index(0, 0)).toString().isEmpty());
  const QImage tak = m->data(m->index(0, 0), Qt::DecorationRole).value<QPixmap>().toImage();
  const QImage nie = m->data(m->index(1, 0), Qt::DecorationRole).value<QPixmap>().toImage();
  EXPECT_FALSE(tak.isNull());
  EXPECT_FALSE(nie.isNull());
  // Both pictures being present is not enough: they must differ, or ticked and empty rows would
  // look alike.
  EXPECT_NE(tak, nie);
  EXPECT_EQ(m->data(m->index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(128, 128, 128));
  EXPECT_FALSE(m->data(m->index(0, 0), Qt::BackgroundRole).isValid());
  EXPECT_FALSE(m->data(m->index(1, 0), Qt::ForegroundRole).isValid());
}

TEST_F(Widok, KolumnyZamrozoneINaglowkiWieluWierszy) {
  auto o = std::make_shared<Okno>(nullptr, Punkt{}, Rozmiar{360, 240}, "Struktura");
  o->create();
  auto p = Nowy<Przegladarka>(o->drawingArea(), Punkt{0, 0}, Rozmiar{360, 240});
  // Sixty rows do not fit in 240 pixels, which the scrolling checks below depend on.
  for (int i = 1; i <= 60; ++i)
    p->aArray.tablica().push_back(Wartosc::tablica({Wartosc("Wiersz " + std::to_string(i)), Wartosc(i), Wartosc(i * 2), Wartosc(i * 3)}));
  Przegladarka* pp = p.get();
  p->addColumn(UtworzBlok([pp](Argumenty) { return pp->wiersz()[1]; }), 12, "Pozycja");
  p->addColumn(UtworzBlok([pp](Argumenty) { return pp->wiersz()[2]; }), 14, "Sprzedaż\rnetto", "N");
  p->addColumn(UtworzBlok([pp](Argumenty) { return pp->wiersz()[3]; }), 14, "Podatek\rnależny\rVAT", "N");
  p->addColumn(UtworzBlok([pp](Argumenty) { return pp->wiersz()[4]; }), 14, "Razem", "N");
  std::vector<std::string> wybrane;
  p->ustawSlot("itemSelected", UtworzBlok([&](Argumenty a) {
                 wybrane.push_back(arg(a, 0)[1].opis());
                 return Wartosc();
               }));
  p->create();
  p->setLeftFrozen(1);
  Aktywuj(widok, *o);
  QApplication::processEvents();
  auto* t = qobject_cast<QTableView*>(widok.wejscie(*p));
  // Both tables know all the columns and hide the opposite ones: with one column frozen, the left
  // table shows column 0 only and the main one hides just that.
  auto* z = widok.qt(*p)->findChild<QTableView*>(QStringLiteral("zamrozone"));
  ASSERT_TRUE(t && z);
  // The first column stands in its own table at the left; the main one scrolls the rest.
  EXPECT_TRUE(z->isVisible());
  EXPECT_FALSE(z->isColumnHidden(0));
  EXPECT_TRUE(z->isColumnHidden(1));
  EXPECT_TRUE(t->isColumnHidden(0));
  EXPECT_FALSE(t->isColumnHidden(1));
  // QRect::right() is the last pixel inside the rectangle, so tables that touch give right = left
  // - 1.
  EXPECT_LT(z->geometry().right(), t->geometry().left() + 1);
  // Heading lines joined by a carriage return are lines of the header, all of them seen.
  EXPECT_EQ(t->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Podatek\nnależny\nVAT"));
  EXPECT_GE(t->horizontalHeader()->height(), 3 * t->fontMetrics().lineSpacing());
  // Headers of unequal height would shift the rows of one table against the other.
  EXPECT_EQ(z->horizontalHeader()->height(), t->horizontalHeader()->height());
  // Both parts scroll down together, and follow the model's cursor.
  p->przejdzDo(50);
  QApplication::processEvents();
  EXPECT_GT(t->verticalScrollBar()->value(), 0);
  EXPECT_EQ(z->verticalScrollBar()->value(), t->verticalScrollBar()->value());
  EXPECT_EQ(z->currentIndex().row(), 49);
  // Compares the same row in both tables to the pixel. The main table is asked about column 1,
  // because its column 0 is hidden and a hidden cell has no rectangle.
  EXPECT_EQ(z->visualRect(z->model()->index(49, 0)).top(), t->visualRect(t->model()->index(49, 1)).top());
  // A click on the frozen part moves the model's row; Enter chooses it.
  QTest::mouseClick(z->viewport(), Qt::LeftButton, {}, z->visualRect(z->model()->index(47, 0)).center());
  EXPECT_EQ(p->biezacy(), 48);
  t->setFocus();
  // The key goes to the main table although the row was picked in the frozen one, so "48" proves
  // that they share a single cursor.
  QTest::keyClick(t, Qt::Key_Return);
  EXPECT_EQ(wybrane, (std::vector<std::string>{"48"}));
  // A row more: the model is read again, the frozen part and the widths stay.
  int szer = t->columnWidth(1);
  p->aArray.tablica().push_back(Wartosc::tablica({Wartosc("Wiersz 61"), Wartosc(61), Wartosc(122), Wartosc(183)}));
  p->refreshAll();
  EXPECT_EQ(t->model()->rowCount(), 61);
  EXPECT_TRUE(t->isColumnHidden(0));
  EXPECT_FALSE(z->isColumnHidden(0));
  EXPECT_EQ(t->columnWidth(1), szer);
  // Unfrozen again: one table.
  p->setLeftFrozen(0);
  EXPECT_FALSE(z->isVisible());
  EXPECT_FALSE(t->isColumnHidden(0));
  p->setLeftFrozen(1);
  p->przejdzDo(1);
  QApplication::processEvents();
  EXPECT_TRUE(z->isVisible());
  // QPixmap::save() does not make directories, so the folder is made first; create_directories()
  // does not mind one that is already there. The macro has to be a string literal, since it is
  // joined to the file name at compile time.
  std::filesystem::create_directories(KS_KATALOG_ZRZUTOW);
  EXPECT_TRUE(widok.qt(*o)->grab().save(QStringLiteral(KS_KATALOG_ZRZUTOW "/przegladarka-zamrozona.png")));
}

TEST_F(Widok, OknoModalneCzekaWPetliQt) {
  auto o = std::make_shared<OknoModalne>(nullptr, Rozmiar{300, 100}, "Pytanie o kwotę");
  o->create();
  auto kw = Nowy<PoleZlotowki>(o->drawingArea(), Punkt{100, 60}, Rozmiar{100, 20});
  kw->create();
  auto ok = Nowy<Przycisk>(o->drawingArea(), Punkt{190, 10}, Rozmiar{100, 26}, "OK");
  // Holds o by reference, which is enough because o outlives the modal call. A copied shared
  // pointer would close a circle: the window owns the button, and the button's block would own the
  // window.
  ok->ustawSlot("activate", UtworzBlok([&o](Argumenty) {
                  o->zatwierdz();
                  return Wartosc();
                }));
  ok->create();
  // showModal() does not return until the window is closed, so the typing and the click are queued
  // first and run inside its loop.
  WPetli([&] {
    Aktywuj(widok, *o);
    EXPECT_EQ(widok.qt(*o)->windowModality(), Qt::ApplicationModal);
    Wpisz(widok.wejscie(*kw), "99,99");
    QTest::mouseClick(widok.qt(*ok), Qt::LeftButton);
  });
  EXPECT_TRUE(o->showModal());
  EXPECT_EQ(kw->PobierzDana().liczbaLub(Liczba()), Liczba::z("99.99"));
}

// ---- message boxes

QMessageBox* OknoKomunikatu() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }

// Sorted, because the order of buttons in a message box depends on the platform; the expected
// lists are written in sorted order too.
QStringList Przyciski(QMessageBox* m) {
  QStringList w;
  for (auto* b : m->buttons()) w << b->text();
  w.sort();
  return w;
}

TEST_F(Widok, KomunikatyMajaPolskiePrzyciskiIZapamietujaOdpowiedz) {
  // Real message boxes instead of the scripted ones. The object is local, so the fixture's dialogs
  // have to be put back before the test ends.
  DialogiQt qt;
  UstawDialogi(&qt);
  // The answer ticked to be remembered further down goes into the store set here.
  UstawPamiecOdpowiedzi(PamiecOdpowiedziWPamieci());
  QString tekst, tytul;
  QStringList przyciski;
  // The box is read while it is up and the values are compared after Pytanie() has returned.
  // "&Nie" is looked for by its text, as its place among the buttons is not fixed.
  WPetli([&] {
    auto* m = OknoKomunikatu();
    ASSERT_TRUE(m);
    tekst = m->text();
    tytul = m->windowTitle();
    przyciski = Przyciski(m);
    for (auto* b : m->buttons())
      if (b->text() == QStringLiteral("&Nie")) b->click();
  });
  EXPECT_FALSE(Pytanie("Czy usunąć dokument?"));
  EXPECT_EQ(tekst, QStringLiteral("Czy usunąć dokument?"));
  EXPECT_EQ(tytul, QStringLiteral("Pytanie"));
  EXPECT_EQ(przyciski, (QStringList{QStringLiteral("&Nie"), QStringLiteral("&Tak")}));

  WPetli([&] {
    auto* m = OknoKomunikatu();
    ASSERT_TRUE(m);
    przyciski = Przyciski(m);
    tytul = m->windowTitle();
    // The box has a single button, so the first one is OK.
    m->buttons().first()->click();
  });
  Niepowodzenie("Nie można zapisać.");
  EXPECT_EQ(przyciski, QStringList{QStringLiteral("OK")});
  EXPECT_EQ(tytul, QStringLiteral("Błąd"));

  // "Zapamiętaj odpowiedź" ticked: the second time nobody is asked.
  WPetli([&] {
    auto* m = OknoKomunikatu();
    ASSERT_TRUE(m && m->checkBox());
    EXPECT_EQ(m->checkBox()->text(), QStringLiteral("Zapamiętaj odpowiedź"));
    m->checkBox()->setChecked(true);
    for (auto* b : m->buttons())
      if (b->text() == QStringLiteral("&Tak")) b->click();
  });
  EXPECT_TRUE(PytanieZMozliwosciaZapamietania("Czy przeliczyć kursy?"));
  bool pokazano = false;
  // Guards against a box that should not come. If one did, its loop would run this timer, which
  // notes it and closes it, so the test would fail instead of hanging. With no box no loop runs
  // here, the timer does not fire and pokazano stays false.
  QTimer straz;
  straz.setSingleShot(true);
  QObject::connect(&straz, &QTimer::timeout, [&] {
    if (auto* m = OknoKomunikatu()) {
      pokazano = true;
      m->buttons().first()->click();
    }
  });
  straz.start(0);
  EXPECT_TRUE(PytanieZMozliwosciaZapamietania("Czy przeliczyć kursy?"));
  EXPECT_FALSE(pokazano);
  UstawDialogi(&dialogi);
}
}  // namespace

namespace {
TEST_F(Widok, MenuPodreczneWybieraUzytkownik) {
  auto o = std::make_shared<OknoProby>();
  o->zbuduj();
  Aktywuj(widok, *o);
  auto m = std::make_shared<MenuPodreczne>(o.get());
  std::string wybrane;
  m->addItem("&Kopiuj", UtworzBlok([&](Argumenty) { wybrane = "kopiuj"; return Wartosc(); }));
  m->addItem("&Usuń", UtworzBlok([&](Argumenty) { wybrane = "usuń"; return Wartosc(); }));
  QStringList pozycje;
  // popUp() blocks until the menu closes, so the keys wait for the moment when a popup is really
  // active. The first Down goes to "&Kopiuj" and the second to "&Usuń"; Return then runs that
  // item's block, and popUp() returns its number, counted from 1.
  Gdy([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }, [&] {
    auto* q = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    for (auto* a : q->actions()) pozycje << a->text();
    QTest::keyClick(q, Qt::Key_Down);
    QTest::keyClick(q, Qt::Key_Down);
    QTest::keyClick(q, Qt::Key_Return);
  });
  EXPECT_EQ(m->popUp(o->nazwa.get()), 2);
  EXPECT_EQ(wybrane, "usuń");
  EXPECT_EQ(pozycje, (QStringList{"&Kopiuj", "&Usuń"}));
}
}  // namespace

namespace {
TEST_F(Widok, ZakladkiPoleWyboruIPostep) {
  auto o = std::make_shared<Okno>(nullptr, Punkt{}, Rozmiar{400, 300}, "Zakładki");
  o->create();
  auto g = Nowy<GrupaZakladek>(o->drawingArea(), Punkt{0, 0}, Rozmiar{400, 300});
  g->create();
  auto s1 = g->dodajZakladke("Ogólne");
  auto s2 = g->dodajZakladke("Adres");
  // The field's parent is the second page, so its button can be clicked only after that tab has
  // been brought forward.
  auto wybor = Nowy<PoleWybiorcze>(s2.get(), Punkt{10, 200}, Rozmiar{200, 20});
  wybor->create();
  std::vector<std::string> zdarzenia;
  // The button runs this slot and takes what it returns as the user's choice, which then sets the
  // field and runs itemSelected.
  wybor->ustawSlot("bWybierz", UtworzBlok([](Argumenty) { return Wartosc("KOWALSKI"); }));
  wybor->ustawSlot("itemSelected", UtworzBlok([&](Argumenty a) {
                     zdarzenia.push_back("itemSelected " + arg(a, 0).opis());
                     return Wartosc();
                   }));
  g->ustawSlot("tabActivate", UtworzBlok([&](Argumenty a) {
                 zdarzenia.push_back("tabActivate " + arg(a, 0).opis());
                 return Wartosc();
               }));
  Aktywuj(widok, *o);
  auto* tb = widok.qt(*g)->findChild<QTabBar*>();
  ASSERT_TRUE(tb);
  EXPECT_EQ(tb->count(), 2);
  // The name was given without an ampersand; the tab bar shows it with one, which in Qt marks the
  // letter of a keyboard shortcut.
  EXPECT_EQ(tb->tabText(1), QStringLiteral("&Adres"));
  EXPECT_FALSE(widok.qt(*s2)->isVisible());
  // Tab 1 in Qt is page 2 in the model, hence aktywna() of 2 and "tabActivate 2" in the log.
  QTest::mouseClick(tb, Qt::LeftButton, {}, tb->tabRect(1).center());
  EXPECT_EQ(g->aktywna(), 2);
  EXPECT_TRUE(widok.qt(*s2)->isVisible());
  EXPECT_FALSE(widok.qt(*s1)->isVisible());
  // The field's choice button: the chosen value is the field's, as a choice.
  auto* przycisk = widok.qt(*wybor)->findChild<QToolButton*>();
  ASSERT_TRUE(przycisk);
  QTest::mouseClick(przycisk, Qt::LeftButton);
  EXPECT_EQ(wybor->PobierzDana().tekstLub(""), "KOWALSKI");
  EXPECT_EQ(qobject_cast<QLineEdit*>(widok.wejscie(*wybor))->text(), QStringLiteral("KOWALSKI"));
  EXPECT_EQ(zdarzenia, (std::vector<std::string>{"tabActivate 2", "itemSelected \"KOWALSKI\""}));
  // The model brings the first page back: the tab bar follows.
  g->wybierz(1);
  EXPECT_EQ(tb->currentIndex(), 0);

  auto czekaj = std::make_shared<OknoOczekiwania>(nullptr, "Proszę czekać…");
  // Neither this window nor the progress window below needs create() or Aktywuj: their widgets can
  // be asked for right after construction.
  ASSERT_TRUE(widok.qt(*czekaj));
  EXPECT_TRUE(widok.qt(*czekaj)->isVisible());
  czekaj->ustawTekst("Przeliczanie kursów…");
  EXPECT_EQ(widok.qt(*czekaj)->findChild<QLabel*>()->text(), QStringLiteral("Przeliczanie kursów…"));
  czekaj->destroy();

  // The 4 is the number of steps and becomes the bar's maximum; zrob(3) on a fresh window puts the
  // bar at 3.
  auto postep = std::make_shared<OknoPostepu>(nullptr, 4, "Przeliczanie");
  auto* pb = widok.qt(*postep)->findChild<QProgressBar*>();
  ASSERT_TRUE(pb);
  postep->zrob(3);
  EXPECT_EQ(pb->value(), 3);
  EXPECT_EQ(pb->maximum(), 4);
  postep->destroy();
}
}  // namespace

namespace {
TEST_F(Widok, KolorTlaIZakresPaskaPrzewijania) {
  auto o = std::make_shared<Okno>(nullptr, Punkt{}, Rozmiar{300, 200}, "Kolory");
  o->create();
  auto opis = Nowy<Napis>(o->drawingArea(), Punkt{10, 150}, "Saldo", Rozmiar{100, 20});
  opis->create();
  auto pasek = Nowy<PasekPrzewijaniaSkalowalny>(o->drawingArea(), Punkt{280, 0}, Rozmiar{16, 200});
  pasek->setRange(1, 50);
  pasek->setScrollBoxSize(10);
  pasek->create();
  std::vector<int> przewiniecia;
  pasek->ustawSlot("scroll", UtworzBlok([&](Argumenty a) {
                     przewiniecia.push_back(arg(a, 0).calkowitaLub(-1));
                     return Wartosc();
                   }));
  Aktywuj(widok, *o);
  // Colours are BGR numbers, as the model keeps them.
  opis->setColorBg(Wartosc(Liczba(0x0000FF)));
  opis->setColorFg(Wartosc(Liczba(0xFFFFFF)));
  QWidget* l = widok.qt(*opis);
  EXPECT_EQ(l->palette().color(QPalette::Window), QColor(255, 0, 0));
  EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(255, 255, 255));
  EXPECT_TRUE(l->autoFillBackground());
  // The palette only says what should be painted, so a pixel of the painted label is checked as
  // well. It is taken near the corner, away from the letters of the caption.
  QImage obraz = l->grab().toImage();
  EXPECT_EQ(QColor(obraz.pixel(1, 1)), QColor(255, 0, 0));

  auto* sb = qobject_cast<QScrollBar*>(widok.qt(*pasek));
  ASSERT_TRUE(sb);
  EXPECT_EQ(sb->minimum(), 1);
  EXPECT_EQ(sb->maximum(), 50);
  EXPECT_EQ(sb->pageStep(), 10);
  // The model's moves and a narrower range reach the bar; the user's move reaches the model.
  pasek->setData(30);
  EXPECT_EQ(sb->value(), 30);
  // The range no longer holds 30, so the position drops to 20 in the bar and in the model alike.
  // This correction does not run the scroll slot: the log goes from 30 straight to 5, while
  // setData(30) did run it.
  pasek->setRange(1, 20);
  EXPECT_EQ(sb->maximum(), 20);
  EXPECT_EQ(sb->value(), 20);
  EXPECT_EQ(pasek->getData(), 20);
  sb->setValue(5);
  EXPECT_EQ(pasek->getData(), 5);
  EXPECT_EQ(przewiniecia, (std::vector<int>{30, 5}));
}

TEST_F(Widok, DataWpisanaWDzienLubPoCzesci) {
  auto o = std::make_shared<Okno>(nullptr, Punkt{}, Rozmiar{300, 100}, "Data");
  o->create();
  auto d = Nowy<PoleDaty>(o->drawingArea(), Punkt{100, 60});
  d->create();
  auto inne = Nowy<PoleTekstowe>(o->drawingArea(), Punkt{100, 20}, Rozmiar{100, 20});
  inne->create();
  std::vector<std::string> zdarzenia;
  // The slot's name is captured by value, as it changes with each turn of the loop; the log is
  // captured by reference.
  for (const char* z : {"bZmiana", "dataZmieniona"})
    d->ustawSlot(z, UtworzBlok([&, z](Argumenty a) {
                   zdarzenia.push_back(std::string(z) + " " + arg(a, 0).opis());
                   return Wartosc();
                 }));
  Aktywuj(widok, *o);
  // The whole date typed into the day, as the driver types it.
  Wpisz(widok.wejscie(d->pole(PoleDaty::Dzien)), "15.03.2025");
  // Clicking another field leaves the date, and only then is the typed text taken and split into
  // its parts.
  QTest::mouseClick(widok.wejscie(*inne), Qt::LeftButton);
  EXPECT_EQ(d->PobierzDana().dataLub(), Data(2025, 3, 15));
  EXPECT_EQ(qobject_cast<QLineEdit*>(widok.wejscie(d->pole(PoleDaty::Miesiac)))->text(), QStringLiteral("03"));
  // One finished edit runs both slots once, so the log grows by two: 2 lines after this date and 4
  // after the next.
  ASSERT_EQ(zdarzenia.size(), 2u);
  // The month alone, in its own part.
  Wpisz(widok.wejscie(d->pole(PoleDaty::Miesiac)), "4");
  QTest::mouseClick(widok.wejscie(*inne), Qt::LeftButton);
  EXPECT_EQ(d->PobierzDana().dataLub(), Data(2025, 4, 15));
  EXPECT_EQ(zdarzenia.size(), 4u);
}
}  // namespace

namespace {
TEST_F(Widok, EdytorKomorkiNadKomorkaPrzegladarki) {
  auto o = std::make_shared<Okno>(nullptr, Punkt{}, Rozmiar{400, 200}, "Pozycje");
  o->create();
  auto p = Nowy<Przegladarka>(o->drawingArea(), Punkt{0, 0}, Rozmiar{400, 200});
  for (const char* n : {"śruba", "nakrętka", "podkładka"}) p->aArray.tablica().push_back(Wartosc::tablica({Wartosc(n), Wartosc(1)}));
  Przegladarka* pp = p.get();
  p->addColumn(UtworzBlok([pp](Argumenty) { return pp->wiersz()[1]; }), 20, "Nazwa");
  p->addColumn(UtworzBlok([pp](Argumenty) { return pp->wiersz()[2]; }), 8, "Ilość", "N");
  std::vector<std::string> zdarzenia;
  p->ustawSlot("update", UtworzBlok([&](Argumenty a) {
                 zdarzenia.push_back("update " + arg(a, 0).opis());
                 return Wartosc();
               }));
  p->create();
  Aktywuj(widok, *o);
  auto* t = qobject_cast<QTableView*>(widok.wejscie(*p));
  // The editor of row 2, column 2, made as the grid makes it.
  auto e = Nowy<KomorkaLiczby>(p.get(), Wartosc::tablica({Wartosc(2), Wartosc(2)}));
  // Tells the editor where its value goes back: row 2, column 2, which is p->aArray[2][2] counted
  // from 1. No mark column is on here, so the same cell is index(1, 1) in Qt.
  e->ustawZwrot(2, 2);
  e->create();
  e->UstawDana(Wartosc(1));
  e->setInputFocus();
  QWidget* q = widok.wejscie(*e);
  ASSERT_TRUE(q);
  EXPECT_EQ(q->geometry(), t->visualRect(t->model()->index(1, 1)));
  EXPECT_TRUE(q->hasFocus());
  Wpisz(q, "5");
  // Tab finishes the edit: the 5 is written into the array and the grid's update slot runs once
  // with it.
  QTest::keyClick(q, Qt::Key_Tab);
  EXPECT_EQ(p->aArray[2][2], Wartosc(5));
  EXPECT_EQ(zdarzenia, std::vector<std::string>{"update 5"});
  e->destroy();
  EXPECT_EQ(t->model()->data(t->model()->index(1, 1)).toString(), QStringLiteral("5"));
}
}  // namespace

namespace {
TEST_F(Widok, BladWZdarzeniuPokazujeKomunikatIZostawiaOknoOtwarte) {
  auto o = std::make_shared<OknoProby>();
  o->zbuduj();
  // Set after zbuduj(), over the logging slot. The return type has to be written out, because a
  // lambda that only throws would be deduced to return void.
  o->zapisz->ustawSlot("activate", UtworzBlok([](Argumenty) -> Wartosc {
    throw BladUzytkownika("Nie można zapisać kontrahenta – rekord jest używany na innym stanowisku.");
  }));
  // A different kind of error from the one above: its text is not shown alone but followed by the
  // notice that the operation was broken off.
  o->kwota->ustawSlot("killInputFocus", UtworzBlok([](Argumenty) -> Wartosc { throw BladKlasy("Nieznana funkcja: NowyRok."); }));
  Aktywuj(widok, *o);
  QTest::mouseClick(widok.qt(*o->zapisz), Qt::LeftButton);
  EXPECT_EQ(dialogi.ostatni(), "Nie można zapisać kontrahenta – rekord jest używany na innym stanowisku.");
  // A key runs the handlers too: the failing one is answered the same way.
  widok.wejscie(*o->kwota)->setFocus();
  // Focus is set on both sides, so that the Tab really leaves kwota in the model and runs the
  // failing killInputFocus.
  o->kwota->setInputFocus();
  QTest::keyClick(widok.wejscie(*o->kwota), Qt::Key_Tab);
  EXPECT_EQ(dialogi.ostatni(),
            "Nieznana funkcja: NowyRok.\n\nOperacja została przerwana z powodu błędu programu. Szczegóły zapisano w dzienniku.");
  // Neither error may close the window: status 1 is an open one, and its widget has to be still on
  // the screen.
  EXPECT_EQ(o->status(), 1);
  EXPECT_TRUE(widok.qt(*o)->isVisible());
}
}  // namespace

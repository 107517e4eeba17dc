// Forms at the keyboard and to a screen reader: the sales invoice's line
// buttons come in the Tab order after the line's fields and before OK, and
// a line added leaves a new line's quantity; controls are named by their
// captions, a grid by its own name, a button by its caption whole; the
// book's printout heads the e-invoice number's column as its window does.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "Pulpit.h"
#include "TestPulpitu.h"
#include "desktop/OknoGlowne.h"
#include "ksiegi/documents/DowodyWewnetrzne.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/PoleUstawienVat.h"
#include "ksiegi/lists/PlanKsiazki.h"
#include "ksiegi/lists/PlanWpisow.h"
#include "platform/Funkcje.h"
#include "platform/druki/Druki.h"
#include "platform/druki/Formularze.h"
#include "platform/magazyn/PlanFaktur.h"
#include "platform/rdzen/Plan.h"

namespace {
class FormularzeZKlawiatury : public TestPulpitu {
 protected:
  void SetUp() override {
    TestPulpitu::SetUp();
    UstawZegar(Data(2026, 3, 20));
  }
  void TearDown() override {
    auto o = Okno::otwarte();
    for (auto it = o.rbegin(); it != o.rend(); ++it)
      if ((*it)->status() == 1) (*it)->anuluj();
    TestPulpitu::TearDown();
  }
  void firma(const std::vector<std::vector<std::string>>& polecenia = {}) {
    std::vector<std::vector<std::string>> wszystkie{{"nowa-firma", "--nazwa", "Sklep Nowak", "--nip", "5260250995", "--opodatkowanie",
                                                     "ksiega", "--vat", "miesiecznie", "--rok", "2026", "--miesiac", "3"},
                                                    {"dodaj-kontrahenta", "--nazwa", "MEBLEX", "--nip", "7010001453"}};
    wszystkie.insert(wszystkie.end(), polecenia.begin(), polecenia.end());
    for (const auto& p : wszystkie) {
      polecenieHosta(f_ / "firma", p);
      ASSERT_FALSE(HasFailure());
    }
    ASSERT_TRUE(glowne().otworzFirme(f_ / "firma"));
    glowne().show();
  }
  static void klawisz(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* f = QApplication::focusWidget();
    ASSERT_TRUE(f);
    QTest::keyClick(f, k, m);
    QApplication::processEvents();
  }
  Kontrolka* naFokusie() { return widok.kontrolka(QApplication::focusWidget()); }
  static QString nazwa(QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); }
  // The button of a window by its caption as the model has it.
  static Przycisk* przycisk(Okno& o, const std::string& napis) {
    Przycisk* p = nullptr;
    DlaKazdej(o, [&](Kontrolka& k) {
      if (auto* b = dynamic_cast<Przycisk*>(&k); b && AllTrim(b->napis()) == napis) p = b;
    });
    return p;
  }
};

// ---- the sales invoice's line

// From the line's price Tab goes to "Dodaj pozycję" and on through the
// other line buttons, all before OK and Anuluj; Enter there adds the line
// as typed, the keys back in the name and the new line clean on the screen:
// quantity 1, no unit, no price.
TEST_F(FormularzeZKlawiatury, PozycjaFakturyKlawiszami) {
  ASSERT_NO_FATAL_FAILURE(firma());
  auto* l = zMenu<FakturySprzedazyOkno>("Faktury sprzedaży");
  ASSERT_TRUE(l);
  Aktywuj(widok, *l);
  klawisz(Qt::Key_Insert);
  ASSERT_TRUE(l->okno);
  EdycjaFakturySprzedazy& f = *l->okno;
  Aktywuj(widok, f);
  f.pNazwa->setInputFocus();
  QApplication::processEvents();
  for (const auto& [tekst, pole] : std::vector<std::pair<QString, Kontrolka*>>{
           {QStringLiteral("Biurko"), f.pIlosc.get()}, {QStringLiteral("2"), f.pJm.get()}, {QStringLiteral("szt."), f.pCena.get()}}) {
    Pisz(QApplication::focusWidget(), tekst);
    klawisz(Qt::Key_Tab);
    EXPECT_EQ(naFokusie(), pole) << tekst.toStdString();
  }
  Pisz(QApplication::focusWidget(), QStringLiteral("1250"));
  std::vector<std::string> droga;
  for (int i = 0; i < 30 && naFokusie() && !dynamic_cast<PrzegladarkaBazowa*>(naFokusie()); ++i) {
    klawisz(Qt::Key_Tab);
    if (auto* b = dynamic_cast<Przycisk*>(naFokusie())) droga.push_back(AllTrim(b->napis()));
  }
  EXPECT_EQ(droga, (std::vector<std::string>{"Dodaj pozycję", "Zmień pozycję", "Usuń pozycję", "Odlicz zaliczkę", "Dodaj podmiot",
                                             "Do zamówienia", "Usuń z zamówienia"}));
  przycisk(f, "Dodaj pozycję")->setInputFocus();
  QApplication::processEvents();
  klawisz(Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(naFokusie(), f.pNazwa.get());
  EXPECT_EQ(f.pPozycje->ileWierszy(), 1);
  ASSERT_EQ(f.faktura().pozycje.size(), 1u);
  EXPECT_EQ(f.faktura().pozycje[0].ilosc, Liczba(2));
  EXPECT_EQ(f.faktura().pozycje[0].jm, "szt.");
  EXPECT_EQ(f.faktura().pozycje[0].cena, Liczba(1250));
  // What the screen shows, not only the model: the new line starts clean.
  auto tekst = [&](Kontrolka& k) { return qobject_cast<QLineEdit*>(widok.wejscie(k))->text(); };
  EXPECT_EQ(tekst(*f.pNazwa), QString());
  EXPECT_EQ(tekst(*f.pIlosc).trimmed(), QStringLiteral("1,000"));
  EXPECT_EQ(tekst(*f.pJm), QString());
  EXPECT_EQ(f.pCena->PobierzDana().liczbaLub(Liczba(-1)), Liczba(0));
  EXPECT_EQ(f.pJm->PobierzDana().tekstLub("?"), "");
  EXPECT_EQ(f.pIlosc->PobierzDana().liczbaLub(0), Liczba(1));
  // The two grids by what they hold, not both by the window's title.
  EXPECT_EQ(nazwa(widok.wejscie(*f.pPozycje)), QStringLiteral("Pozycje faktury"));
  EXPECT_EQ(nazwa(widok.wejscie(*f.pPozycjeZamowienia)), QStringLiteral("Pozycje zamówienia"));
}

// ---- names to a screen reader

// The VAT settings' deduction by its caption, not its help's sentences nor
// the caption of the field shown there by turns; a drop-down by its caption,
// not by the item it shows; the internal document's lines by their own name, not the date's caption above
// them; the posting state's button by its caption whole; the duplicates'
// view by what it chooses.
TEST_F(FormularzeZKlawiatury, NazwyKontrolekDlaCzytnika) {
  ASSERT_NO_FATAL_FAILURE(firma({{"dowod-wewnetrzny", "dodaj", "--data", "2026-03-05", "Papier;2;szt.;10"}}));
  auto* wpisy = zMenu<PlanWpisow>("Wprowadzanie dokumentów księgowych");
  ASSERT_TRUE(wpisy);
  Aktywuj(widok, *wpisy);
  klawisz(Qt::Key_F2);
  auto* e = Otwarte<EdycjaWpisu>();
  ASSERT_TRUE(e);
  Aktywuj(widok, *e);
  EXPECT_EQ(nazwa(widok.wejscie(*e->ustawieniaVat()->oOdliczenieVAT)), QStringLiteral("Odliczenie VAT"));
  // A drop-down by its caption, the item it shows as its value.
  QWidget* rozrachunek = widok.qt(*e->Pole(EdycjaWpisu::RodzajRozrachunku));
  EXPECT_EQ(nazwa(rozrachunek), QStringLiteral("Rodzaj rozrachunku"));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(rozrachunek)->text(QAccessible::Value), QStringLiteral("Nie podlega rozrachunkom"));
  e->anuluj();
  wpisy->anuluj();

  auto* dowody = zMenu<PlanDowodowWewnetrznych>("Dowody wewnętrzne");
  ASSERT_TRUE(dowody);
  Aktywuj(widok, *dowody);
  Przycisk* stan = przycisk(*dowody, "Zmień stan ks");
  ASSERT_TRUE(stan);
  auto* b = qobject_cast<QPushButton*>(widok.wejscie(*stan));
  ASSERT_TRUE(b);
  EXPECT_EQ(b->text(), QStringLiteral("Zmień stan ks"));
  EXPECT_EQ(nazwa(b), QStringLiteral("Zmień stan ks"));
  EXPECT_GE(b->width(), b->sizeHint().width()) << "„Zmień stan ks” ucięty";
  QTest::keyClick(widok.wejscie(*dowody->Przegladarka_), Qt::Key_F2);
  auto* d = Otwarte<EdycjaDowoduWewnetrznego>();
  ASSERT_TRUE(d);
  Aktywuj(widok, *d);
  EXPECT_EQ(nazwa(widok.wejscie(*d->oPrzegladarka)), QStringLiteral("Pozycje"));
  d->anuluj();
  dowody->anuluj();

  glowne().akcja(QStringLiteral("Wyszukiwanie duplikatów dokumentów"))->trigger();
  auto* duplikaty = dynamic_cast<Plan*>(Okno::otwarte().back());
  ASSERT_TRUE(duplikaty);
  Aktywuj(widok, *duplikaty);
  QWidget* pokazuj = nullptr;
  DlaKazdej(*duplikaty, [&](Kontrolka& k) {
    if (dynamic_cast<PoleZwijane*>(&k)) pokazuj = widok.qt(k);
  });
  ASSERT_TRUE(pokazuj);
  EXPECT_EQ(nazwa(pokazuj), QStringLiteral("Pokazuj"));
}

// ---- the book's printout and its window

// The e-invoice number's column, third in the book of 2026, is headed on
// paper as the book's window heads it.
TEST_F(FormularzeZKlawiatury, KolumnaWefoKsiegiJakWOknie) {
  ASSERT_NO_FATAL_FAILURE(firma());
  auto* k = zMenu<PlanKsiazki>("Podatkowa Księga Przychodów i Rozchodów");
  ASSERT_TRUE(k);
  Aktywuj(widok, *k);
  auto* t = qobject_cast<QTableView*>(widok.wejscie(*k->Przegladarka_));
  ASSERT_TRUE(t);
  QString wOknie;
  for (int c = 0; c < t->model()->columnCount(); ++c)
    if (const QString n = t->model()->headerData(c, Qt::Horizontal).toString().simplified(); n.contains(QStringLiteral("Wefo"))) wOknie = n;
  ASSERT_FALSE(wOknie.isEmpty());
  ZadanieDruku z;
  z.dane = {Wartosc("na marzec 2026")};
  const OpisWydruku o = OpisKsiegi(z, 2026);
  ASSERT_FALSE(o.sekcje.empty());
  std::string naPapierze;
  for (const auto& kol : o.sekcje.front().kolumny)
    if (kol.numer == "3") naPapierze = kol.naglowek;
  EXPECT_EQ(naPapierze, wOknie.toStdString());
}
}  // namespace

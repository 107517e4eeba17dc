// What the keyboard contract mends, each where a bookkeeper met it: a tab's
// Alt letter taking the focus onto its page whether it shows or not; the
// booking year's lock and the tax-cost share reached by Tab; a letter typed
// into a date or a number refused at once; the main menus from a dialog of
// the system; a whole date typed into a day going on in reading order; the
// document's number after the account; the chooser's key said in its field;
// the invoice list's keys in its help; a grid left backwards; controls named
// to a screen reader in their true roles; a correction opening on a field;
// a new correction note numbered; list headings where their cells are, asked
// for early; the focus back in the list after a window it opened; Qt's
// dialogs in Polish.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTreeView>

#include <fstream>

#include "Pulpit.h"
#include "TestPulpitu.h"
#include "desktop/DialogiQt.h"
#include "desktop/DrukPulpitu.h"
#include "desktop/OknoWizualizacji.h"
#include "desktop/OknoGlowne.h"
#include "ksiegi/documents/DowodyWewnetrzne.h"
#include "ksiegi/documents/NotyKsiegowe.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/OpcjeStron.h"
#include "ksiegi/lists/PlanKsiazki.h"
#include "ksiegi/lists/PlanWpisow.h"
#include "platform/Funkcje.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/kartoteki/EdycjaWspolnika.h"
#include "platform/magazyn/PlanFaktur.h"
#include "platform/rdzen/OpcjeCustom.h"
#include "platform/rdzen/PoleWyboru.h"

namespace {
class KlawiaturaWOknach : public TestPulpitu {
 protected:
  void SetUp() override {
    TestPulpitu::SetUp();
    UstawZegar(Data(2026, 3, 20));
  }
  void TearDown() override {
    UstawDialogi(&dialogi);
    auto o = Okno::otwarte();
    for (auto it = o.rbegin(); it != o.rend(); ++it)
      if ((*it)->status() == 1) (*it)->anuluj();
    TestPulpitu::TearDown();
  }
  // A company of March 2026 made at the command line ("ksiega" or "ryczalt",
  // a VAT payer or not) with the commands given after, open in the program.
  void firma(const std::string& opodatkowanie, const std::string& vat, const std::vector<std::vector<std::string>>& polecenia = {}) {
    std::vector<std::vector<std::string>> wszystkie{{"nowa-firma", "--nazwa", "Sklep Nowak", "--nip", "5260250995", "--opodatkowanie",
                                                     opodatkowanie, "--vat", vat, "--rok", "2026", "--miesiac", "3"}};
    wszystkie.insert(wszystkie.end(), polecenia.begin(), polecenia.end());
    for (const auto& p : wszystkie) {
      polecenieHosta(f_ / "firma", p);
      ASSERT_FALSE(HasFailure());
    }
    ASSERT_TRUE(glowne().otworzFirme(f_ / "firma"));
    glowne().show();
  }
  // "Nowy" on the document list: the new entry's window, active.
  EdycjaWpisu* nowyDokument() {
    auto* lista = zMenu<PlanWpisow>("Wprowadzanie dokumentów księgowych");
    if (!lista) return nullptr;
    QTest::mouseClick(Przycisk_(Aktywuj(widok, *lista), "Nowy"), Qt::LeftButton);
    auto* e = Otwarte<EdycjaWpisu>();
    if (e) Aktywuj(widok, *e);
    return e;
  }
  Kontrolka* naFokusie() { return widok.kontrolka(QApplication::focusWidget()); }
  QLineEdit* linia(Kontrolka& k) { return qobject_cast<QLineEdit*>(widok.wejscie(k)); }
  // Puts the focus into a field as Tab does.
  void wejdz(Kontrolka& k) {
    k.setInputFocus();
    QApplication::processEvents();
  }
  static void klawisz(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* f = QApplication::focusWidget();
    ASSERT_TRUE(f);
    QTest::keyClick(f, k, m);
    QApplication::processEvents();
  }
  // The first stop of the window's Tab order on a tab's page.
  static Kontrolka* pierwszeNaStronie(Okno& o, Kontrolka* strona) {
    for (Kontrolka* k : o.kolejnoscTab())
      for (Kontrolka* r = k; r; r = r->rodzic())
        if (r == strona) return k;
    return nullptr;
  }
};

// ---- 1, 4: a tab's Alt letter, its page showing or not

struct LiteraZakladki {
  const char* opis;
  const char* opodatkowanie;
  const char* vat;
  const char* konto;
  char litera;
  int strona;
};
void PrintTo(const LiteraZakladki& l, std::ostream* o) { *o << l.opis; }

class LiteraZakladkiWpisu : public KlawiaturaWOknach, public ::testing::WithParamInterface<LiteraZakladki> {};

// From the document's number, half typed, the letter of a page takes the
// focus to the page's first field, leaving nothing selected behind; what is
// typed next goes there and the number stays as it was.
TEST_P(LiteraZakladkiWpisu, FokusNaPierwszePoleStrony) {
  const auto& p = GetParam();
  ASSERT_NO_FATAL_FAILURE(firma(p.opodatkowanie, p.vat));
  auto* e = nowyDokument();
  ASSERT_TRUE(e);
  // The account typed as a user types it: the pages take the amounts.
  Kontrolka* konto = e->Pole(EdycjaWpisu::KontoKsiegowe);
  wejdz(*konto);
  Pisz(linia(*konto), p.konto);
  klawisz(Qt::Key_Tab);
  ASSERT_EQ(AllTrim(e->wartosc(EdycjaWpisu::KontoKsiegowe).tekstLub("")), p.konto) << dialogi.ostatni();
  Kontrolka* numer = e->Pole(EdycjaWpisu::NumerDokumentu);
  wejdz(*numer);
  Pisz(linia(*numer), "FV 2");
  const bool pokazana = e->oGrupaZakladek->aktywna() == p.strona;
  klawisz(static_cast<Qt::Key>(Qt::Key_A + (p.litera - 'a')), Qt::AltModifier);
  ASSERT_EQ(e->oGrupaZakladek->aktywna(), p.strona) << (pokazana ? "pokazana" : "ukryta");
  Kontrolka* pierwsze = pierwszeNaStronie(*e, e->oGrupaZakladek->zakladki()[static_cast<size_t>(p.strona - 1)].get());
  ASSERT_TRUE(pierwsze);
  EXPECT_EQ(naFokusie(), pierwsze) << (naFokusie() ? naFokusie()->rodzajKlasy() : "nic");
  EXPECT_FALSE(linia(*numer)->hasSelectedText());
  if (auto* z = dynamic_cast<PoleZaznaczenia*>(pierwsze)) {
    klawisz(Qt::Key_Space);
    EXPECT_TRUE(z->PobierzDana().logicznaLub(false));
  } else {
    Pisz(QApplication::focusWidget(), "1000");
    EXPECT_EQ(linia(*pierwsze)->text().remove(QLatin1Char(' ')).left(4), QStringLiteral("1000"));
  }
  EXPECT_EQ(e->wartosc(EdycjaWpisu::NumerDokumentu).tekstLub(""), "FV 2");
  EXPECT_TRUE(dialogi.teksty().empty()) << dialogi.ostatni();
}

INSTANTIATE_TEST_SUITE_P(Zakladki, LiteraZakladkiWpisu,
                         ::testing::Values(LiteraZakladki{"VatPokazana", "ksiega", "miesiecznie", "700", 'v', 1},
                                           LiteraZakladki{"RyczaltPokazana", "ryczalt", "nie", "701", 'r', 2},
                                           LiteraZakladki{"ZdrowotneUkryta", "ksiega", "miesiecznie", "700", 'z', 3}),
                         [](const auto& i) { return std::string(i.param.opis); });

// ---- 2: the booking year's lock in the Tab order, then the tax-cost share

TEST_F(KlawiaturaWOknach, BlokadaRokuIKupTabem) {
  ASSERT_NO_FATAL_FAILURE(firma("ksiega", "miesiecznie"));
  auto* e = nowyDokument();
  ASSERT_TRUE(e);
  // A cost column of the book: the share is there to be typed.
  e->Pole(EdycjaWpisu::KolumnaPKPiR)->enable();
  e->pole(EdycjaWpisu::KolumnaPKPiR)->UstawDana(Wartosc(13), true);
  ASSERT_TRUE(e->Pole(EdycjaWpisu::Kup)->isEnabled());
  auto* data = e->PoleJako<PoleDaty>(EdycjaWpisu::DataKsiegowania);
  wejdz(data->pole(PoleDaty::Miesiac));
  klawisz(Qt::Key_Tab);
  ASSERT_EQ(naFokusie(), e->oZmianaBlokadyRokuKsiegowego.get());
  klawisz(Qt::Key_Space);
  EXPECT_TRUE(data->pole(PoleDaty::Rok).isEnabled());
  klawisz(Qt::Key_Tab);
  ASSERT_EQ(naFokusie(), e->Pole(EdycjaWpisu::Kup));
  Pisz(QApplication::focusWidget(), "75");
  klawisz(Qt::Key_Tab);
  EXPECT_EQ(e->wartosc(EdycjaWpisu::Kup).liczbaLub(0), Liczba(75));
}

// ---- 3, 6: a letter in a date or a number

// "FV 2/03/2026" typed into the document date's day: each letter is refused
// as it comes, the day keeps its text and the focus, the date its value.
TEST_F(KlawiaturaWOknach, LiteraWDacieOdmowionaOdRazu) {
  ASSERT_NO_FATAL_FAILURE(firma("ksiega", "miesiecznie"));
  auto* e = nowyDokument();
  ASSERT_TRUE(e);
  auto* data = e->PoleJako<PoleDaty>(EdycjaWpisu::DataDokumentu);
  const Data przed = data->PobierzDana().dataLub();
  wejdz(data->pole(PoleDaty::Dzien));
  QLineEdit* dzien = linia(data->pole(PoleDaty::Dzien));
  const QString tekst = dzien->text();
  Pisz(dzien, "FV");
  EXPECT_EQ(dialogi.teksty(), (std::vector<std::string>{
                                  "„F” nie może być częścią daty w polu „Data dokumentu”. Wpisz datę w postaci DD.MM.RRRR.",
                                  "„V” nie może być częścią daty w polu „Data dokumentu”. Wpisz datę w postaci DD.MM.RRRR."}));
  EXPECT_EQ(dzien->text(), tekst);
  EXPECT_EQ(QApplication::focusWidget(), dzien);
  EXPECT_EQ(data->PobierzDana().dataLub(), przed);
}

// The invoice's quantity refuses "usł" letter by letter and keeps its 1.
TEST_F(KlawiaturaWOknach, IloscOdmawiaLiter) {
  ASSERT_NO_FATAL_FAILURE(firma("ksiega", "miesiecznie"));
  auto* l = zMenu<FakturySprzedazyOkno>("Faktury sprzedaży");
  ASSERT_TRUE(l);
  QTest::mouseClick(Przycisk_(Aktywuj(widok, *l), "Dodaj"), Qt::LeftButton);
  ASSERT_TRUE(l->okno);
  Aktywuj(widok, *l->okno);
  wejdz(*l->okno->pIlosc);
  QLineEdit* ilosc = linia(*l->okno->pIlosc);
  const QString tekst = ilosc->text();
  Pisz(ilosc, QStringLiteral("usł"));
  const std::string reszta = "” nie może być częścią liczby w polu „Ilość”. Wpisz cyfry, a część dziesiętną po przecinku.";
  EXPECT_EQ(dialogi.teksty(), (std::vector<std::string>{"„u" + reszta, "„s" + reszta, "„ł" + reszta}));
  EXPECT_EQ(ilosc->text(), tekst);
  klawisz(Qt::Key_Tab);
  EXPECT_EQ(l->okno->pIlosc->PobierzDana().liczbaLub(0), Liczba(1));
}

// ---- 4: the main menus from the posting editor an internal document opens

TEST_F(KlawiaturaWOknach, MenuGlowneZEdytoraKsiegowaniaDowodu) {
  ASSERT_NO_FATAL_FAILURE(firma("ksiega", "miesiecznie", {{"dowod-wewnetrzny", "dodaj", "--data", "2026-03-05", "Papier;2;szt.;10"}}));
  auto* l = zMenu<PlanDowodowWewnetrznych>("Dowody wewnętrzne");
  ASSERT_TRUE(l);
  Aktywuj(widok, *l);
  bool byl = false;
  Gdy([] { return Otwarte<EdycjaWpisu>() && QApplication::activeModalWidget() && QApplication::activeWindow() == QApplication::activeModalWidget(); },
      [&] {
        auto* e = Otwarte<EdycjaWpisu>();
        byl = true;
        Kontrolka* klient = e->Pole(EdycjaWpisu::Kontrahent);
        klient->setInputFocus();
        QApplication::processEvents();
        const QString przed = linia(*klient)->text();
        for (char c : {'f', 'd', 's', 'r', 'u'}) {
          SCOPED_TRACE(std::string("Alt+") + c);
          QTest::keyClick(linia(*klient), static_cast<Qt::Key>(Qt::Key_A + (c - 'a')), Qt::AltModifier);
          QApplication::processEvents();
          QAction* m = glowne().menuZLitery(QChar(c));
          ASSERT_TRUE(m);
          EXPECT_EQ(QApplication::activePopupWidget(), m->menu());
          if (auto* p = QApplication::activePopupWidget()) QTest::keyClick(p, Qt::Key_Escape);
          QApplication::processEvents();
          EXPECT_EQ(linia(*klient)->text(), przed);
        }
        e->anuluj();
      });
  // Saved, posted ("Tak") and not printed: the posting editor runs in its loop.
  dialogi.odpowiedz(true).odpowiedz(false);
  QTest::keyClick(widok.wejscie(*l->Przegladarka_), Qt::Key_F4);
  if (auto* d = Otwarte<EdycjaDowoduWewnetrznego>()) QTest::mouseClick(Przycisk_(Aktywuj(widok, *d), "OK"), Qt::LeftButton);
  EXPECT_TRUE(byl) << dialogi.ostatni();
}

// ---- 5: a whole date in the booking date's day; the number after the account

TEST_F(KlawiaturaWOknach, CalaDataIKolejnoscPoKoncie) {
  ASSERT_NO_FATAL_FAILURE(firma("ksiega", "miesiecznie"));
  auto* e = nowyDokument();
  ASSERT_TRUE(e);
  auto* data = e->PoleJako<PoleDaty>(EdycjaWpisu::DataKsiegowania);
  wejdz(data->pole(PoleDaty::Dzien));
  Pisz(QApplication::focusWidget(), "05.03.2026");
  klawisz(Qt::Key_Tab);
  EXPECT_EQ(data->PobierzDana().dataLub(), Data(2026, 3, 5));
  // On past the date, as the eye reads the form: its year's lock beside it.
  EXPECT_EQ(naFokusie(), e->oZmianaBlokadyRokuKsiegowego.get()) << (naFokusie() ? naFokusie()->rodzajKlasy() : "nic");
  wejdz(*e->Pole(EdycjaWpisu::KontoKsiegowe));
  klawisz(Qt::Key_Tab);
  EXPECT_EQ(naFokusie(), e->Pole(EdycjaWpisu::NumerDokumentu));
}

// ---- 7: the partner's chooser on the invoice form

TEST_F(KlawiaturaWOknach, WyborKontrahentaFakturyMowiOKlawiszu) {
  ASSERT_NO_FATAL_FAILURE(firma("ksiega", "miesiecznie", {{"dodaj-kontrahenta", "--nazwa", "MEBLEX", "--nip", "7010001453"}}));
  auto* l = zMenu<FakturySprzedazyOkno>("Faktury sprzedaży");
  ASSERT_TRUE(l);
  QTest::mouseClick(Przycisk_(Aktywuj(widok, *l), "Dodaj"), Qt::LeftButton);
  ASSERT_TRUE(l->okno);
  Aktywuj(widok, *l->okno);
  QLineEdit* kontrahent = linia(*l->okno->pKontrahent);
  ASSERT_TRUE(kontrahent);
  EXPECT_EQ(kontrahent->placeholderText(), QStringLiteral("F4 – wybór z listy"));
  // F4 and Alt+↓ open the chooser, as the button does.
  for (auto [k, m] : {std::pair{Qt::Key_F4, Qt::KeyboardModifiers{}}, std::pair{Qt::Key_Down, Qt::KeyboardModifiers{Qt::AltModifier}}}) {
    bool otwarty = false;
    Gdy([] { return QApplication::activeModalWidget() != nullptr; }, [&] {
      otwarty = true;
      if (auto* o = dynamic_cast<Okno*>(widok.kontrolka(QApplication::activeModalWidget()))) o->anuluj();
      else QApplication::activeModalWidget()->close();
    });
    wejdz(*l->okno->pKontrahent);
    klawisz(k, m);
    EXPECT_TRUE(otwarty);
  }
}

// ---- 8: the invoice list's keys and help; a grid left backwards; names and roles

// Every button of "Faktury sprzedaży" has its key, which does on the list
// what the button does; the help names those keys and nothing the window lacks.
TEST_F(KlawiaturaWOknach, FakturySprzedazyMajaKlawiszeWPomocy) {
  ASSERT_NO_FATAL_FAILURE(firma("ksiega", "miesiecznie", {}));
  auto* l = zMenu<FakturySprzedazyOkno>("Faktury sprzedaży");
  ASSERT_TRUE(l);
  Aktywuj(widok, *l);
  std::vector<std::string> bez;
  DlaKazdej(*l, [&](Kontrolka& k) {
    if (auto* p = dynamic_cast<Przycisk*>(&k); p && p->isVisible() && !p->skrotKlawiszowy) bez.push_back(p->napis());
  });
  EXPECT_TRUE(bez.empty()) << bez.size() << " " << (bez.empty() ? "" : bez.front());
  const std::string pomoc = OknoGlowne::tekstPomocy(l);
  EXPECT_EQ(pomoc.find("Szukaj"), std::string::npos) << pomoc;
  for (const char* p : {"Dodaj (Insert)", "Popraw (F2)", "Korekta (F6)", "Podgląd (F3)", "Wizualizacja (F4)", "Do księgi (F7)"})
    EXPECT_NE(pomoc.find(p), std::string::npos) << p << "\n" << pomoc;
}

// In a new accounting note, Shift+Tab from the grid's first cell leaves the
// grid for the field before it.
TEST_F(KlawiaturaWOknach, ShiftTabWychodziZSiatkiNoty) {
  ASSERT_NO_FATAL_FAILURE(firma("ksiega", "miesiecznie"));
  glowne().akcja("Noty księgowe")->trigger();
  auto* l = dynamic_cast<Plan*>(Okno::otwarte().back());
  ASSERT_TRUE(l);
  Aktywuj(widok, *l);
  QTest::keyClick(widok.wejscie(*l->Przegladarka_), Qt::Key_F2);
  auto* e = Otwarte<EdycjaNotyKsiegowej>();
  ASSERT_TRUE(e);
  Aktywuj(widok, *e);
  auto wSiatce = [&] {
    Kontrolka* k = naFokusie();
    for (; k; k = k->rodzic())
      if (dynamic_cast<PrzegladarkaBazowa*>(k)) return true;
    return false;
  };
  for (int i = 0; i < 40 && !wSiatce(); ++i) klawisz(Qt::Key_Tab);
  ASSERT_TRUE(wSiatce());
  klawisz(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_FALSE(wSiatce());
}

// What a screen reader is told: the accounting note's button that clears its
// due date, the partner card's boxes of the lump sum by their captions; the
// numbering's choices as radio buttons.
TEST_F(KlawiaturaWOknach, KontrolkiNazwaneWSwoichRolach) {
  ASSERT_NO_FATAL_FAILURE(firma("ryczalt", "nie"));
  auto nazwa = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
  glowne().akcja("Noty księgowe")->trigger();
  auto* l = dynamic_cast<Plan*>(Okno::otwarte().back());
  ASSERT_TRUE(l);
  QTest::keyClick(widok.wejscie(*l->Przegladarka_), Qt::Key_F2);
  auto* nota = Otwarte<EdycjaNotyKsiegowej>();
  ASSERT_TRUE(nota);
  Aktywuj(widok, *nota);
  Kontrolka* wyczysc = nullptr;
  DlaKazdej(*nota, [&](Kontrolka& k) {
    if (k.nazwa == "Wyczyść termin płatności") wyczysc = &k;
  });
  ASSERT_TRUE(wyczysc);
  EXPECT_EQ(nazwa(widok.wejscie(*wyczysc)), QStringLiteral("Naciśnij jeśli chcesz wyczyścić termin płatności"));
  nota->anuluj();
  l->anuluj();

  glowne().akcja("Wspólnicy")->trigger();
  auto* lista = dynamic_cast<Plan*>(Okno::otwarte().back());
  ASSERT_TRUE(lista);
  QTest::mouseClick(Przycisk_(Aktywuj(widok, *lista), "Dodaj"), Qt::LeftButton);
  auto* w = Otwarte<EdycjaWspolnika>();
  ASSERT_TRUE(w);
  Aktywuj(widok, *w);
  for (const char* p : {"EP_MIES", "ULGA_PEME", "PKPIR_Z"}) {
    ::Pole* pole = w->pole(p);
    ASSERT_TRUE(pole);
    EXPECT_EQ(nazwa(widok.wejscie(*pole)).toStdString(), pole->etykieta);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(widok.wejscie(*pole))->role(), QAccessible::CheckBox);
  }
  w->anuluj();
  lista->anuluj();

  bool byla = false;
  Gdy([] { return Otwarte<OknoOpcji>() != nullptr; }, [&] {
    auto* o = Otwarte<OknoOpcji>();
    byla = true;
    auto* strona = dynamic_cast<OpcjeNumeracji*>(o->strona().get());
    if (strona)
      for (auto* p : {strona->oMiesieczna.get(), strona->oCiagla.get(), strona->oWlasna.get()}) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widok.wejscie(*p));
        EXPECT_EQ(a->role(), QAccessible::RadioButton) << p->napis();
        EXPECT_EQ(a->text(QAccessible::Name).toStdString(), p->napis());
        EXPECT_EQ(a->state().checked, p->PobierzDana().logicznaLub(false));
      }
    EXPECT_TRUE(strona);
    o->anuluj();
  });
  glowne().akcja("Numeracja ewidencji przychodów…")->trigger();
  EXPECT_TRUE(byla);
}

// ---- 9: a correction opens on a field; a new correction note has its number

TEST_F(KlawiaturaWOknach, KorektaFakturyOtwieraSieNaPolu) {
  ASSERT_NO_FATAL_FAILURE(firma("ksiega", "miesiecznie",
                                {{"dodaj-kontrahenta", "--nazwa", "MEBLEX", "--nip", "7010001453"},
                                 {"faktura", "dodaj", "--kontrahent", "MEBLEX", "--data", "2026-03-05", "Biurko;2;szt.;1250.00;23"}}));
  auto* l = zMenu<FakturySprzedazyOkno>("Faktury sprzedaży");
  ASSERT_TRUE(l);
  QTest::mouseClick(Przycisk_(Aktywuj(widok, *l), "Korekta"), Qt::LeftButton);
  ASSERT_TRUE(l->okno);
  QWidget* q = Aktywuj(widok, *l->okno);
  QApplication::processEvents();
  QWidget* f = QApplication::focusWidget();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->window(), q);
  EXPECT_FALSE(qobject_cast<QAbstractButton*>(f)) << qobject_cast<QAbstractButton*>(f)->text().toStdString();
  EXPECT_EQ(naFokusie(), l->okno->pierwszePole());
  // The correction is of the corrected invoice's kind: its "Rodzaj" is not Tab's to change.
  QWidget* rodzaj = widok.qt(*l->okno->pRodzaj);
  ASSERT_TRUE(rodzaj);
  EXPECT_FALSE(rodzaj->isEnabled());
}

TEST_F(KlawiaturaWOknach, PierwszaNotaKorygujacaMaNumerJeden) {
  ASSERT_NO_FATAL_FAILURE(firma("ksiega", "miesiecznie"));
  auto* l = zMenu<PlanNotKorygujacych>("Noty korygujące");
  ASSERT_TRUE(l);
  QTest::mouseClick(Przycisk_(Aktywuj(widok, *l), "Nowy"), Qt::LeftButton);
  auto* n = Otwarte<EdycjaNotyKorygujacej>();
  ASSERT_TRUE(n);
  Aktywuj(widok, *n);
  EXPECT_EQ(n->pNumer->PobierzDana().calkowitaLub(0), 1);
  EXPECT_EQ(linia(*n->pNumer)->text(), QStringLiteral("1"));
}

// ---- 9: list headings, asked for as a screen reader asks for them

namespace {
// As a screen reader does when told of a new widget: asks for its interface
// at once, while the window is still being built.
class CzytnikEkranu : public QObject {
 public:
  CzytnikEkranu() { qApp->installEventFilter(this); }
  ~CzytnikEkranu() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::ChildAdded)
      if (auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child())) QAccessible::queryAccessibleInterface(w);
    return false;
  }
};
}  // namespace

// "Faktury sprzedaży" with an invoice, scrolled to its end: each heading is
// told where its cells are, one scrolled out of sight is not showing; the
// empty "Noty korygujące" names its headings too.
TEST_F(KlawiaturaWOknach, NaglowkiListIdaZaKomorkami) {
  ASSERT_NO_FATAL_FAILURE(firma("ksiega", "miesiecznie",
                                {{"dodaj-kontrahenta", "--nazwa", "MEBLEX", "--nip", "7010001453"},
                                 {"faktura", "dodaj", "--kontrahent", "MEBLEX", "--data", "2026-03-05", "Biurko;2;szt.;1250.00;23"}}));
  CzytnikEkranu czytnik;
  for (const char* wiersz : {"Faktury sprzedaży", "Noty korygujące"}) {
    SCOPED_TRACE(wiersz);
    glowne().akcja(QString::fromUtf8(wiersz))->trigger();
    auto* l = dynamic_cast<Plan*>(Okno::otwarte().back());
    ASSERT_TRUE(l);
    Aktywuj(widok, *l);
    auto* t = qobject_cast<QTableView*>(widok.wejscie(*l->Przegladarka_));
    ASSERT_TRUE(t);
    QTest::keyClick(t, Qt::Key_End);
    t->horizontalScrollBar()->setValue(t->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(t);
    ASSERT_TRUE(a);
    QHeaderView* h = t->horizontalHeader();
    for (int c = 0; c < t->model()->columnCount(); ++c) {
      if (t->isColumnHidden(c)) continue;
      const QString tytul = t->model()->headerData(c, Qt::Horizontal).toString().simplified();
      QAccessibleInterface* n = a->child(c + 1);
      ASSERT_TRUE(n) << c;
      EXPECT_EQ(n->role(), QAccessible::ColumnHeader) << c;
      EXPECT_EQ(n->text(QAccessible::Name), tytul);
      const QRect sekcja = QRect(h->sectionViewportPosition(c), 0, h->sectionSize(c), h->height()) & h->viewport()->rect();
      if (sekcja.isEmpty()) {
        EXPECT_TRUE(n->state().invisible) << tytul.toStdString();
      } else {
        EXPECT_EQ(n->rect(), QRect(h->viewport()->mapToGlobal(sekcja.topLeft()), sekcja.size())) << tytul.toStdString();
      }
    }
    l->anuluj();
  }
}

// ---- 9: back in the list after the window it opened

// The options page of the book's numbering, closed with Esc, gives the
// focus back to the book's list, not to the main window behind it.
TEST_F(KlawiaturaWOknach, PoStronieOpcjiFokusWracaDoListy) {
  ASSERT_NO_FATAL_FAILURE(firma("ksiega", "miesiecznie"));
  auto* ksiega = zMenu<PlanKsiazki>("Podatkowa Księga Przychodów i Rozchodów");
  ASSERT_TRUE(ksiega);
  QWidget* qk = Aktywuj(widok, *ksiega);
  bool byla = false;
  Gdy([] { return Otwarte<OknoOpcji>() != nullptr && QApplication::activeWindow() == QApplication::activeModalWidget(); }, [&] {
    byla = true;
    klawisz(Qt::Key_Escape);
  });
  QTest::mouseClick(Przycisk_(qk, "Numeracja"), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_TRUE(byla);
  EXPECT_EQ(QApplication::activeWindow(), qk) << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "nic");
}

// The PDF's window of a visualisation and the printout's box, each closed
// with Esc, give the keys back to the invoice list they were asked from.
TEST_F(KlawiaturaWOknach, PoWizualizacjiIWydrukuFokusWracaDoListy) {
  ASSERT_NO_FATAL_FAILURE(firma("ksiega", "miesiecznie"));
  auto* l = zMenu<FakturySprzedazyOkno>("Faktury sprzedaży");
  ASSERT_TRUE(l);
  QWidget* ql = Aktywuj(widok, *l);
  const auto pdf = f_ / "faktura.pdf";
  {
    QPdfWriter w(QString::fromStdString(pdf.string()));
    QPainter p(&w);
    p.drawText(100, 100, QStringLiteral("Faktura"));
  }
  widok.pokazPodgladPdf(pdf.string(), "Podgląd faktury Wefo");
  // Deleted as it closes.
  QPointer<OknoWizualizacji> podglad;
  for (int i = 0; i < 5 && !podglad; ++i) {
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* o = dynamic_cast<OknoWizualizacji*>(w); o && o->isVisible()) podglad = o;
  }
  ASSERT_TRUE(podglad);
  podglad->activateWindow();
  QApplication::setActiveWindow(podglad);
  QApplication::processEvents();
  QTest::keyClick(podglad, Qt::Key_Escape);
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  EXPECT_FALSE(podglad && podglad->isVisible());
  EXPECT_EQ(QApplication::activeWindow(), ql);

  DialogiQt qt(&glowne());
  qt.ustawWidok(&widok);
  UstawDialogi(&qt);
  DrukPulpitu druk(&glowne());
  bool pytal = false;
  Gdy([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; }, [&] {
    pytal = true;
    QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
  });
  EXPECT_EQ(druk.wybor(pdf, 1), DrukPulpitu::Wybor::Zamknij);
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  EXPECT_TRUE(pytal);
  EXPECT_EQ(QApplication::activeWindow(), ql);
}

// From the main window each menu opens with its Alt letter ("Środki trwałe" with Alt+T).
TEST_F(KlawiaturaWOknach, KazdeMenuGlowneOtwieraSieLitera) {
  ASSERT_NO_FATAL_FAILURE(firma("ksiega", "miesiecznie"));
  QApplication::setActiveWindow(&glowne());
  QApplication::processEvents();
  for (QAction* a : glowne().menuBar()->actions()) {
    if (!a->menu() || !a->isVisible()) continue;
    const qsizetype i = a->text().indexOf(QLatin1Char('&'));
    ASSERT_GE(i, 0) << a->text().toStdString();
    const QChar c = a->text()[i + 1].toLower();
    SCOPED_TRACE(a->text().toStdString());
    QTest::keyClick(&glowne(), static_cast<Qt::Key>(Qt::Key_A + (c.unicode() - u'a')), Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), a->menu());
    if (auto* p = QApplication::activePopupWidget()) p->close();
    QApplication::processEvents();
  }
}

// ---- 16: lists as wide as their columns, up to the screen

TEST_F(KlawiaturaWOknach, ListyOtwierajaSieNaSzerokoscKolumn) {
  ASSERT_NO_FATAL_FAILURE(firma("ksiega", "miesiecznie"));
  glowne().showMaximized();
  for (const char* wiersz : {"Kontrahenci", "Wprowadzanie dokumentów księgowych", "Rejestry VAT", "Podatkowa Księga Przychodów i Rozchodów"}) {
    SCOPED_TRACE(wiersz);
    glowne().akcja(QString::fromUtf8(wiersz))->trigger();
    auto* l = dynamic_cast<Plan*>(Okno::otwarte().back());
    ASSERT_TRUE(l);
    QWidget* q = Aktywuj(widok, *l);
    auto* t = qobject_cast<QTableView*>(widok.wejscie(*l->Przegladarka_));
    ASSERT_TRUE(t);
    const QRect ekran = q->screen()->availableGeometry(), r = q->frameGeometry();
    EXPECT_TRUE(ekran.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "×" << r.height();
    // Its columns need more than the screen: as wide as the screen lets it be.
    EXPECT_GE(r.width(), ekran.width() - 16);
    l->anuluj();
  }
}

// ---- 17: Qt's dialogs in Polish

// The file dialog tells a file's type by its name, its size and date as a
// Polish program writes them, under Polish headings and buttons.
TEST_F(KlawiaturaWOknach, DialogPlikuPoPolsku) {
  const auto katalog = f_ / "pliki";
  std::filesystem::create_directories(katalog);
  std::ofstream(katalog / "kursy.txt") << "hello";
  std::ofstream(katalog / "kontrahenci.dbf") << std::string(3000, 'x');
  DialogiQt qt(&glowne());
  UstawDialogi(&qt);
  QStringList wiersze, naglowki, przyciski;
  Gdy([] { return Dialog<QFileDialog>() != nullptr && Dialog<QFileDialog>()->isVisible(); }, [&] {
    auto* d = Dialog<QFileDialog>();
    d->setViewMode(QFileDialog::Detail);
    auto* drzewo = d->findChild<QTreeView*>();
    QAbstractItemModel* m = drzewo ? drzewo->model() : nullptr;
    Gdy([m, drzewo] { return m && m->rowCount(drzewo->rootIndex()) == 2 && !m->index(0, 2, drzewo->rootIndex()).data().toString().isEmpty(); }, [&, d, m, drzewo] {
      for (int c = 0; c < 4; ++c) naglowki << m->headerData(c, Qt::Horizontal).toString();
      for (int r = 0; r < 2; ++r) {
        QStringList w;
        for (int c = 0; c < 3; ++c) w << m->index(r, c, drzewo->rootIndex()).data().toString();
        wiersze << w.join(QStringLiteral(" | "));
        const QString dataPliku = m->index(r, 3, drzewo->rootIndex()).data().toString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$")).match(dataPliku).hasMatch()) << dataPliku.toStdString();
      }
      for (auto* b : d->findChildren<QPushButton*>())
        if (b->isVisible()) przyciski << b->text();
      d->reject();
    });
  });
  Dialogi::WyborPliku w;
  w.tytul = "Wybierz plik";
  w.katalog = katalog.string();
  BiezaceDialogi()->wybierzPlik(w);
  UstawDialogi(&dialogi);
  wiersze.sort();
  EXPECT_EQ(wiersze, (QStringList{"kontrahenci.dbf | 2,93 KiB | Dokument Xbase", "kursy.txt | 5 bajtów | Zwykły dokument tekstowy"}));
  EXPECT_EQ(naglowki, (QStringList{"Nazwa", "Rozmiar", "Rodzaj", "Data modyfikacji"}));
  EXPECT_TRUE(przyciski.contains(QStringLiteral("&Otwórz")) || przyciski.contains(QStringLiteral("Otwórz"))) << przyciski.join(", ").toStdString();
  EXPECT_TRUE(przyciski.contains(QStringLiteral("Anuluj"))) << przyciski.join(", ").toStdString();
}
}  // namespace

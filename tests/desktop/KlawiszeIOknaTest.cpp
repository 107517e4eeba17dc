// What every window of the desktop program does alike, driven by keys: tabs
// turned with Ctrl+Tab and their Alt letters, a dialog on the screen over its
// owner before it takes input, a refused value said once, question boxes
// answered by letter, printouts over the window that asked and named by
// what they are, windows' places kept for their kind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QMessageBox>
#include <QScreen>
#include <QTabBar>
#include <QToolButton>
#include <QWindow>
#include <cstdlib>
#include <map>
#include <set>

#include "Pulpit.h"
#include "TestPulpitu.h"
#include "desktop/DialogiQt.h"
#include "desktop/DrukPulpitu.h"
#include "support/FolderTymczasowy.h"
#include "desktop/OknoGlowne.h"
#include "host/EdycjaDanychFirmy.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/lists/PlanKsiazki.h"
#include "ksiegi/lists/PlanWpisow.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/funkcje/dane/Dane.h"

namespace {
// Writes down each window's showing and hiding, and the text of each message box shown.
class Pokazy : public QObject {
 public:
  Pokazy() { qApp->installEventFilter(this); }
  ~Pokazy() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !w->isWindow() || (e->type() != QEvent::Show && e->type() != QEvent::Hide)) return false;
    zdarzenia[o].push_back(e->type() == QEvent::Show ? "pokazane" : "ukryte");
    if (auto* m = qobject_cast<QMessageBox*>(o); m && e->type() == QEvent::Show) komunikaty.push_back(m->text());
    return false;
  }
  std::map<const QObject*, std::vector<std::string>> zdarzenia;
  QStringList komunikaty;
};

// Closes every message box with Enter, as soon as it shows, the whole time it lives.
class ZamykanieKomunikatow {
 public:
  ZamykanieKomunikatow() {
    QObject::connect(&t_, &QTimer::timeout, [] {
      if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); m && m->isVisible())
        QTest::keyClick(m, Qt::Key_Return);
    });
    t_.start(2);
  }

 private:
  QTimer t_;
};

class KlawiszeIOkna : public TestPulpitu {
 protected:
  void TearDown() override {
    UstawDialogi(&dialogi);
    TestPulpitu::TearDown();
  }
  // A VAT payer's company keeping the tax book, in April 2025, with a purchase account.
  void firma() {
    UtworzDaneFirmy(f_ / "firma", RodzajDanych::SQL, 2025);
    for (const auto& p : std::vector<std::vector<std::string>>{
             {"dodaj-konto", "--konto", "401", "--nazwa", "Zakup towarów", "--ksiega", "10", "--rejestr", "5"}, {"okres", "2025", "4"}}) {
      polecenieHosta(f_ / "firma", p);
      ASSERT_FALSE(HasFailure());
    }
    ASSERT_TRUE(glowne().otworzFirme(f_ / "firma"));
    Host().ustawOkres(2025, 4);
    ASSERT_TRUE(BiezacaFirma()->zapisz("VAT", Wartosc(true)));
    ASSERT_TRUE(BiezacaFirma()->zapisz("PKPIR", Wartosc(true), 2025));
    OtworzObiektyFirmy();
    glowne().show();
  }
  void dialogiQt() {
    qt_.ustawRodzica(&glowne());
    qt_.ustawWidok(&widok);
    UstawDialogi(&qt_);
  }
  static void klawisz(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* f = QApplication::focusWidget();
    ASSERT_TRUE(f);
    QTest::keyClick(f, k, m);
    QApplication::processEvents();
  }
  DialogiQt qt_;
};

// "Dane firmy": Ctrl+Tab and Ctrl+PgDn show the next tab (round to the
// first), Ctrl+Shift+Tab and Ctrl+PgUp the one before, the focus going onto
// the page shown; Tab alone moves between fields; each tab has its Alt letter.
TEST_F(KlawiszeIOkna, ZakladkiPrzelaczaCtrlTabIAltLitera) {
  ASSERT_NO_FATAL_FAILURE(firma());
  auto* dane = zMenu<EdycjaDanychFirmy>("Dane firmy…");
  ASSERT_TRUE(dane);
  QWidget* q = Aktywuj(widok, *dane);
  auto* tb = widok.qt(*dane->zakladki)->findChild<QTabBar*>(QStringLiteral("zakladki"));
  ASSERT_TRUE(tb);
  const int n = tb->count();
  ASSERT_EQ(n, 6);
  QStringList napisy;
  std::set<QChar> litery;
  for (int i = 0; i < n; ++i) {
    napisy << tb->tabText(i);
    const qsizetype a = tb->tabText(i).indexOf(QLatin1Char('&'));
    ASSERT_GE(a, 0) << tb->tabText(i).toStdString();
    EXPECT_TRUE(litery.insert(tb->tabText(i)[a + 1].toLower()).second) << tb->tabText(i).toStdString();
  }
  EXPECT_EQ(napisy, (QStringList{"&Dane identyfikacyjne", "&Adres i kontakt", "&Podatek dochodowy", "&VAT", "&E-faktury",
                                 "&Ustawienia ksiąg"}));
  auto strona = [&](int i) { return dane->zakladki->zakladki()[static_cast<size_t>(i - 1)].get(); };
  // The field with the focus lies on the page shown.
  auto naStronie = [&](int i) {
    Kontrolka* k = widok.kontrolka(QApplication::focusWidget());
    for (; k; k = k->rodzic())
      if (k == strona(i)) return true;
    return false;
  };
  dane->kolejnoscTab().front()->setInputFocus();
  QApplication::processEvents();
  ASSERT_TRUE(naStronie(1));
  struct Krok {
    Qt::Key klawisz;
    Qt::KeyboardModifiers m;
    int zakladka;
  };
  const Krok kroki[] = {{Qt::Key_Tab, Qt::ControlModifier, 2},
                        {Qt::Key_PageDown, Qt::ControlModifier, 3},
                        {Qt::Key_PageUp, Qt::ControlModifier, 2},
                        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1},
                        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 6},
                        {Qt::Key_Tab, Qt::ControlModifier, 1}};
  for (const Krok& k : kroki) {
    klawisz(k.klawisz, k.m);
    EXPECT_EQ(dane->zakladki->aktywna(), k.zakladka);
    EXPECT_EQ(tb->currentIndex(), k.zakladka - 1);
    EXPECT_TRUE(widok.qt(*strona(k.zakladka))->isVisible());
    EXPECT_TRUE(naStronie(k.zakladka)) << k.zakladka;
  }
  // Tab moves to the next field of the same page.
  klawisz(Qt::Key_Tab);
  EXPECT_EQ(dane->zakladki->aktywna(), 1);
  EXPECT_TRUE(naStronie(1));
  // Alt and the letter.
  for (auto [litera, zakladka] : {std::pair{Qt::Key_E, 5}, std::pair{Qt::Key_V, 4}, std::pair{Qt::Key_D, 1}}) {
    klawisz(litera, Qt::AltModifier);
    EXPECT_EQ(dane->zakladki->aktywna(), zakladka);
    EXPECT_EQ(tb->currentIndex(), zakladka - 1);
    EXPECT_EQ(QApplication::focusWidget()->window(), q);
  }
  dane->anuluj();
}

// The account chooser "…" beside "Konto księgowe": on the screen, over the
// document window, modal from its first showing (never hidden and shown
// again) and active before it takes the keys that choose the account.
TEST_F(KlawiszeIOkna, WyborKontaNaEkranieNadOknemDokumentu) {
  ASSERT_NO_FATAL_FAILURE(firma());
  auto* lista = zMenu<PlanWpisow>("Wprowadzanie dokumentów księgowych");
  ASSERT_TRUE(lista);
  QTest::mouseClick(Przycisk_(Aktywuj(widok, *lista), "Nowy"), Qt::LeftButton);
  auto* e = Otwarte<EdycjaWpisu>();
  ASSERT_TRUE(e);
  QWidget* qe = Aktywuj(widok, *e);
  auto* konto = e->poleKonta();
  ASSERT_TRUE(konto);
  auto* wybor = widok.qt(*konto)->findChild<QToolButton*>();
  ASSERT_TRUE(wybor);
  Pokazy pokazy;
  QWidget* dialog = nullptr;
  bool widoczny = false, odslonienty = false, modalny = false, aktywny = false, naEkranie = false;
  QWidget* rodzic = nullptr;
  int odSrodka = -1;
  // The user sees the dialog come up and types into it.
  Gdy([] { return dynamic_cast<OknoModalne*>(Otwarte<Okno>()) && QApplication::activeModalWidget() &&
                  QApplication::activeWindow() == QApplication::activeModalWidget(); }, [&] {
    dialog = QApplication::activeModalWidget();
    widoczny = dialog->isVisible();
    odslonienty = dialog->windowHandle() && dialog->windowHandle()->isExposed();
    modalny = dialog->windowModality() == Qt::ApplicationModal;
    aktywny = QApplication::activeWindow() == dialog;
    naEkranie = dialog->screen()->availableGeometry().contains(dialog->frameGeometry());
    rodzic = dialog->parentWidget();
    odSrodka = (dialog->frameGeometry().center() - qe->frameGeometry().center()).manhattanLength();
    // The account chosen with the keys.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    if (QApplication::activeModalWidget() == dialog) Otwarte<Okno>()->anuluj();
  });
  QTest::mouseClick(wybor, Qt::LeftButton);
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(widoczny);
  EXPECT_TRUE(odslonienty);
  EXPECT_TRUE(modalny);
  EXPECT_TRUE(aktywny);
  EXPECT_TRUE(naEkranie);
  EXPECT_EQ(rodzic, qe);
  EXPECT_LE(odSrodka, 40);
  EXPECT_EQ(pokazy.zdarzenia[dialog].front(), "pokazane");
  EXPECT_EQ(std::count(pokazy.zdarzenia[dialog].begin(), pokazy.zdarzenia[dialog].end(), std::string("pokazane")), 1);
  EXPECT_FALSE(konto->PobierzZawartosc().empty());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  e->anuluj();
  lista->anuluj();
}

// "12,3,4" in an amount and "31.04.2026" in a date are refused with one box
// each, whose exact text says why; the text stays for correcting.
TEST_F(KlawiszeIOkna, NiepoprawnaWartoscJedenKomunikat) {
  dialogiQt();
  auto o = std::make_shared<Okno>(nullptr, Punkt{}, Rozmiar{300, 120}, "Wpłata");
  o->create();
  auto kwota = Nowy<PoleLiczby>(o->drawingArea(), Punkt{10, 80}, Rozmiar{100, 20});
  kwota->Ustaw(10, 2);
  kwota->create();
  auto data = Nowy<PoleDaty>(o->drawingArea(), Punkt{10, 50});
  data->create();
  auto opis = Nowy<PoleTekstowe>(o->drawingArea(), Punkt{10, 20}, Rozmiar{200, 20}, 20);
  opis->create();
  o->show();
  Aktywuj(widok, *o);
  struct Przypadek {
    Kontrolka* pole;
    QString tekst, komunikat;
  };
  const Przypadek przypadki[] = {
      {kwota.get(), "12,3,4", "„12,3,4” nie jest liczbą. Popraw wpisaną wartość."},
      {&data->pole(PoleDaty::Dzien), "31.04.2026", "„31.04.2026” nie jest prawidłową datą. Wpisz datę w postaci DD.MM.RRRR."},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.tekst.toStdString());
    Pokazy pokazy;
    {
      ZamykanieKomunikatow zamykanie;
      Wpisz(widok.wejscie(*p.pole), p.tekst);
      klawisz(Qt::Key_Tab);
      for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    EXPECT_EQ(pokazy.komunikaty, QStringList{p.komunikat});
    EXPECT_EQ(qobject_cast<QLineEdit*>(widok.wejscie(*p.pole))->text(), p.tekst);
    // The window comes back with the focus where the text was refused.
    Aktywuj(widok, *o);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), widok.wejscie(*p.pole));
    // Corrected, it goes in without a word.
    ZamykanieKomunikatow zamykanie;
    Wpisz(widok.wejscie(*p.pole), p.pole == kwota.get() ? "12" : "30.04.2026");
    klawisz(Qt::Key_Tab);
    EXPECT_EQ(pokazy.komunikaty.size(), 1);
  }
  EXPECT_EQ(kwota->PobierzDana().liczbaLub(Liczba()).calkowita(), 12);
  EXPECT_EQ(data->PobierzDana().dataLub(), Data(2026, 4, 30));
  o->destroy();
}

// A question is answered with T or N (Alt too); Esc gives "Anuluj" where the
// box has it, else "Nie". Enter takes "Tak" of a plain question, but of the
// one asked by a window closing with its changes "Anuluj", the answer that
// neither writes nor drops them.
TEST_F(KlawiszeIOkna, PytaniaOdpowiadaneLiterami) {
  dialogiQt();
  struct Przypadek {
    Dialogi::Rodzaj rodzaj;
    Qt::Key klawisz;
    Qt::KeyboardModifiers m;
    bool tak, anuluj;
  };
  const Przypadek przypadki[] = {
      {Dialogi::Rodzaj::Pytanie, Qt::Key_T, Qt::NoModifier, true, false},
      {Dialogi::Rodzaj::Pytanie, Qt::Key_N, Qt::NoModifier, false, false},
      {Dialogi::Rodzaj::Pytanie, Qt::Key_T, Qt::AltModifier, true, false},
      {Dialogi::Rodzaj::Pytanie, Qt::Key_Escape, Qt::NoModifier, false, false},
      {Dialogi::Rodzaj::PytanieZAnulowaniem, Qt::Key_N, Qt::NoModifier, false, false},
      {Dialogi::Rodzaj::PytanieZAnulowaniem, Qt::Key_Escape, Qt::NoModifier, false, true},
      {Dialogi::Rodzaj::PytanieZAnulowaniem, Qt::Key_A, Qt::NoModifier, false, true},
      {Dialogi::Rodzaj::Pytanie, Qt::Key_Return, Qt::NoModifier, true, false},
      {Dialogi::Rodzaj::PytanieZAnulowaniem, Qt::Key_Return, Qt::NoModifier, false, true},
      {Dialogi::Rodzaj::PytanieZAnulowaniem, Qt::Key_T, Qt::NoModifier, true, false},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::to_string(p.klawisz) + (p.rodzaj == Dialogi::Rodzaj::Pytanie ? " Pytanie" : " z Anuluj"));
    QStringList przyciski;
    OdpowiedzKlawiszem(p.klawisz, p.m, przyciski);
    auto o = BiezaceDialogi()->pytanie(p.rodzaj, "Zapisać zmiany?", "");
    EXPECT_EQ(o.tak, p.tak);
    EXPECT_EQ(o.anuluj, p.anuluj);
    przyciski.sort();
    EXPECT_EQ(przyciski, p.rodzaj == Dialogi::Rodzaj::Pytanie ? QStringList({"&Nie", "&Tak"}) : QStringList({"&Anuluj", "&Nie", "&Tak"}));
  }
}

// The book printed from its maximised window: the question about the
// printout is that window's (the main window stays behind it), and the file
// is named by the company, what it is and the period, a second one numbered.
// It goes to the user's own folder, which only they may read, never to a
// folder of a fixed name that everyone writes to; a folder there that is a
// link elsewhere is refused, and nothing is written.
TEST_F(KlawiszeIOkna, WydrukNadKsiegaINazwanyOkresem) {
  ASSERT_NO_FATAL_FAILURE(firma());
  ASSERT_TRUE(BiezacaFirma()->zapisz("NAZWA", Wartosc("Sklep „Żółć” & Syn s.c.")));
  dialogiQt();
  const std::filesystem::path dane = std::getenv("XDG_DATA_HOME"), folder = dane / "Ksiegowosc" / "Wydruki";
  auto druk = std::make_shared<DrukPulpitu>(&glowne());
  std::vector<std::filesystem::path> pokazane;
  druk->podglad = [&](const std::filesystem::path& p) { pokazane.push_back(p); };
  Druki::ustawSerwis(druk);
  auto* ksiega = zMenu<PlanKsiazki>("Podatkowa Księga Przychodów i Rozchodów");
  ASSERT_TRUE(ksiega);
  QWidget* qk = Aktywuj(widok, *ksiega);
  qk->showMaximized();
  QApplication::processEvents();
  for (const char* plik : {"Sklep-Żółć-Syn-s-c-Ksiega-2025-04.pdf", "Sklep-Żółć-Syn-s-c-Ksiega-2025-04-2.pdf"}) {
    SCOPED_TRACE(plik);
    QWidget* rodzic = nullptr;
    QString tekst, sciezka;
    Gdy([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; }, [&] {
      auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      rodzic = m->parentWidget();
      tekst = m->text();
      sciezka = m->informativeText();
      QTest::keyClick(m, Qt::Key_Return);  // "Podgląd"
    });
    QTest::mouseClick(Przycisk_(qk, "Drukuj"), Qt::LeftButton);
    EXPECT_EQ(rodzic, qk);
    EXPECT_TRUE(tekst.startsWith(QStringLiteral("Wydruk jest gotowy (stron: "))) << tekst.toStdString();
    ASSERT_FALSE(pokazane.empty());
    EXPECT_EQ(pokazane.back().filename(), plik);
    EXPECT_EQ(sciezka.toStdString(), pokazane.back().string());
    EXPECT_EQ(pokazane.back().parent_path(), folder);
    struct stat st {};
    ASSERT_EQ(::stat(pokazane.back().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
  }
  // The folder taken over by a link to a folder of someone else's choosing.
  FolderTymczasowy obcy;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directory_symlink(obcy.sciezka(), folder);
  QString komunikat;
  Gdy([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; }, [&] {
    auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    komunikat = m->text();
    QTest::keyClick(m, Qt::Key_Return);
  });
  pokazane.clear();
  QTest::mouseClick(Przycisk_(qk, "Drukuj"), Qt::LeftButton);
  EXPECT_EQ(komunikat.toStdString(), "Nie można zapisać wydruku: folder " + folder.string() + " nie jest Twoim folderem.");
  EXPECT_TRUE(pokazane.empty());
  EXPECT_TRUE(std::filesystem::is_empty(obcy.sciezka()));
  Druki::ustawSerwis(nullptr);
  ksiega->anuluj();
}

// The book kept maximised in April opens maximised in May, though its title
// names the month.
TEST_F(KlawiszeIOkna, OknoPamietaMiejsceDlaRodzajuNieTytulu) {
  ASSERT_NO_FATAL_FAILURE(firma());
  auto* ksiega = zMenu<PlanKsiazki>("Podatkowa Księga Przychodów i Rozchodów");
  ASSERT_TRUE(ksiega);
  const std::string kwiecien = ksiega->title();
  QWidget* qk = Aktywuj(widok, *ksiega);
  qk->showMaximized();
  QApplication::processEvents();
  ksiega->anuluj();
  QApplication::processEvents();
  Host().ustawOkres(2025, 5);
  ksiega = zMenu<PlanKsiazki>("Podatkowa Księga Przychodów i Rozchodów");
  ASSERT_TRUE(ksiega);
  EXPECT_NE(ksiega->title(), kwiecien);
  qk = Aktywuj(widok, *ksiega);
  EXPECT_TRUE(qk->isMaximized());
  ksiega->anuluj();
}
}  // namespace

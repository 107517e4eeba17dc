#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QSettings>
#include <QTableView>
#include <chrono>
#include <functional>
#include <fstream>
#include <sstream>

#include "Pulpit.h"
#include "desktop/OknaPulpitu.h"
#include "desktop/OknoGlowne.h"
#include "desktop/OknoWizualizacji.h"
#include "host/EdycjaDanychFirmy.h"
#include "host/Firma.h"
#include "platform/kartoteki/EdycjaWspolnika.h"
#include "host/Polecenia.h"
#include "support/InneStanowisko.h"
#include "platform/firma/ObiektyFirmy.h"
#include "wefo/WysylanieFakturDoWefo.h"
#include "ksiegi/entry/Okres.h"
#include "ksiegi/entry/OpcjeStron.h"
#include "ksiegi/entry/OpcjeWpisu.h"
#include "ksiegi/import/OpcjeImportowania.h"
#include "ksiegi/entry/PoleStawekVAT.h"
#include "ksiegi/entry/PozycjeStawkiVAT.h"
#include "ksiegi/lists/PlanKsiazki.h"
#include "ksiegi/lists/PlanNajmu.h"
#include "ksiegi/lists/PlanRejestru.h"
#include "ksiegi/lists/PlanyRejestrowMiesiecznych.h"
#include "ksiegi/registers/DochodRoczny.h"
#include "ksiegi/registers/EwidencjaNajmu.h"
#include "ksiegi/registers/EwidencjaPrzychodowSumy.h"
#include "ksiegi/zus/EdycjaSkladekZUS.h"
#include "ksiegi/side/EdycjaPodrozySluzbowej.h"
#include "ksiegi/documents/DowodyWewnetrzne.h"
#include "ksiegi/documents/NotyKsiegowe.h"
#include "ksiegi/zus/KsiegowanieZUS.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/import/PlanImportowania.h"
#include "qx/card/EdycjaSrodkaTrwalego.h"
#include "qx/lists/PlanEwidencjiSrodkowTrwalych.h"
#include "qx/lists/PlanDokumentowSrodkowTrwalych.h"
#include "qx/lists/PlanHistoriiSrodkaTrwalego.h"
#include "qx/depreciation/PlanPlanAmortyzacji.h"
#include "qx/depreciation/PlanWspolczynnikowSrodkowTrwalych.h"
#include "qx/depreciation/PlanWydrukuAmortyzacji.h"
#include "qx/documents/ZakupSrodkaTrwalego.h"
#include "qx/documents/LikwidacjaSrodkaTrwalego.h"
#include "qx/documents/ModernizacjaSrodkaTrwalego.h"
#include "ksiegi/side/PlanPodrozySluzbowych.h"
#include "ksiegi/side/EdycjaPrzejazdu.h"
#include "ksiegi/side/EwidencjaPrzejazdow.h"
#include "ksiegi/side/PlanPrzejazdow.h"
#include "ksiegi/side/PlanKosztowPojazdow.h"
#include "ksiegi/side/RozliczKosztyPojazdow.h"
#include "platform/kartoteki/EdycjaKontrahentowSpecjalnych.h"
#include "platform/kartoteki/EdycjaPojazdu.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/kartoteki/Pojazdy.h"
#include "ksiegi/side/EwidencjaSprzedazy.h"
#include "ksiegi/side/Inwentaryzacja.h"
#include "platform/Funkcje.h"
#include "platform/Kartoteki.h"
#include "platform/Host.h"
#include "platform/Vuvaroza.h"
#include "platform/rdzen/SterownikOkien.h"
#include "platform/runtime/Bledy.h"
#include "platform/runtime/BledySystemu.h"
#include "support/DialogiSkryptowe.h"
#include "support/FolderTymczasowy.h"
#include "support/SerwerPostgreSQL.h"
#include "TestPulpitu.h"
#include "support/ZegarTestowy.h"

namespace fs = std::filesystem;

// A card form's field of the card file's field `pole` (its slots follow the file's fields, the key first).
inline Kontrolka* poleKarty(const EdycjaKartoteki& e, std::string_view pole) {
  for (const auto& k : e.Pole_)
    if (k && k->nazwa == pole) return k.get();
  return nullptr;
}

namespace {
class Pulpit : public TestPulpitu {
 protected:
  // Creates the company through the "Nowa firma" window, typed into as a user does.
  // Neither the book nor the lump sum, no VAT, unless asked: a company as these cases had it before the form asked.
  void utworzFirme(const std::string& nazwa = "Firma Testowa", const QString& rok = "2025", int opodatkowanie = 0, int vat = 0,
                   const std::string& folder = "firma") {
    Gdy([] { return Otwarte<NowaFirma>() != nullptr; }, [&, nazwa, rok, opodatkowanie, vat] {
      auto* o = Otwarte<NowaFirma>();
      o->pOpodatkowanie->UstawDana(Wartosc(opodatkowanie));
      o->pVat->UstawDana(Wartosc(vat));
      QWidget* okno = Aktywuj(widok, *o);
      Wpisz(widok.wejscie(*o->pNazwa), QString::fromStdString(nazwa));
      Wpisz(widok.wejscie(*o->pNip), "5260250995");
      Wpisz(widok.wejscie(*o->pRok), rok);
      QTest::mouseClick(Przycisk_(okno, "OK"), Qt::LeftButton);
    });
    zMenuZDialogiem("Nowa firma…", f_ / folder);
    ASSERT_TRUE(otwartaZ(f_ / folder));
  }
  // A partner with a PESEL and the whole share all year, for whom contributions are kept.
  static void dodajWspolnika() {
    KontekstZbioru k;
    OTWORZZBIOR("WSPOLNIK");
    ASSERT_TRUE(RECAPPEND());
    FieldPut("NAZWISKO", Wartosc("Kowalski"));
    FieldPut("PESEL", Wartosc("80010112345"));
    for (int m = 1; m <= 12; ++m) FieldPut((m < 10 ? "UDZIAL0" : "UDZIAL") + std::to_string(m), Wartosc(Liczba(100)));
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  // An asset card of the accounting year with the fields given.
  static void dodajSrodek(std::initializer_list<std::pair<const char*, Wartosc>> pola) {
    KontekstZbioru k;
    OTWORZZBIOR("SRODKI");
    ASSERT_TRUE(RECAPPEND());
    for (const auto& [pole, w] : pola) FieldPut(pole, w);
    RECUNLOCK();
    ZamknijZbior();
  }
  // Picks the item `ktora` (from 1) of the popup menu the next click opens;
  // its captions go to `pozycje` when asked for.
  static void wybierzZMenuPodrecznego(int ktora, QStringList* pozycje = nullptr) {
    Gdy([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }, [ktora, pozycje] {
      auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (pozycje)
        for (auto* a : m->actions()) *pozycje << a->text();
      for (int i = 0; i < ktora; ++i) QTest::keyClick(m, Qt::Key_Down);
      QTest::keyClick(m, Qt::Key_Return);
    });
  }
};

TEST_F(Pulpit, BezFirmyTylkoMenuFirmy) {
  auto& g = glowne();
  EXPECT_EQ(g.windowTitle(), QStringLiteral("Księgowość"));
  EXPECT_TRUE(g.akcja("Nowa firma…")->isEnabled());
  EXPECT_TRUE(g.akcja("Otwórz firmę…")->isEnabled());
  EXPECT_FALSE(g.akcja("Kontrahenci")->isEnabled());
  EXPECT_FALSE(g.akcja("Rok obrachunkowy…")->isEnabled());
  QStringList menu;
  for (auto* a : g.menuBar()->actions()) menu << a->text().remove('&');
  EXPECT_EQ(menu, (QStringList{"Firma", "Okres", "Dokumenty", "Kartoteki", "Sprzedaż", "Księgi", "Rejestry", "Kursy walut", "Ewidencje", "Środki trwałe", "Ustawienia", "Wefo", "Pomoc"}));
  EXPECT_FALSE(g.akcja("Uwierzytelnianie…")->isEnabled());
  EXPECT_FALSE(g.akcja("Ewidencja przychodów")->isEnabled());
  EXPECT_FALSE(g.akcja("Faktury sprzedaży")->isEnabled());
  EXPECT_FALSE(g.akcja("Struktura rejestru VAT…")->isEnabled());
  EXPECT_FALSE(g.akcja("Wprowadzanie dokumentów księgowych")->isEnabled());
  // Rates are stored with a company: without one there is nowhere to keep them.
  EXPECT_FALSE(g.akcja("Import kursów walut…")->isEnabled());
}

TEST_F(Pulpit, NieudaneOtwarcieZostawiaOtwartaFirmeANowaFirmaDostajeNowyFolder) {
  // A new folder's name typed in the folder dialog is made and taken.
  Gdy([] { return Dialog<QFileDialog>() != nullptr; }, [&] {
    auto* d = Dialog<QFileDialog>();
    d->setDirectory(QString::fromStdString(f_.sciezka().string()));
    d->selectFile(QString::fromStdString((f_ / "nowa").string()));
    QMetaObject::invokeMethod(d, "accept");  // as the dialog's own button does
    Gdy([] { return Otwarte<NowaFirma>() != nullptr; }, [&] {
      auto* o = Otwarte<NowaFirma>();
      // Neither the book nor the lump sum, no VAT: a company as these cases had it before the form asked.
      o->pOpodatkowanie->UstawDana(Wartosc(0));
      o->pVat->UstawDana(Wartosc(0));
      QWidget* okno = Aktywuj(widok, *o);
      Wpisz(widok.wejscie(*o->pNazwa), "W nowym folderze");
      QTest::mouseClick(Przycisk_(okno, "OK"), Qt::LeftButton);
    });
  });
  glowne().akcja("Nowa firma…")->trigger();
  ASSERT_TRUE(glowne().firma());
  EXPECT_EQ(glowne().firma()->katalog(), f_ / "nowa");
  const QString tytul = glowne().windowTitle();
  EXPECT_EQ(tytul, QStringLiteral("Księgowość — W nowym folderze — Maj 2025"));
  // A folder with a company already in it is refused before the form is typed.
  zMenuZDialogiem("Nowa firma…", f_ / "nowa");
  EXPECT_EQ(dialogi.ostatni(), "W folderze " + (f_ / "nowa").string() +
                                   " jest już firma. Wskaż nowy folder albo otwórz tę firmę (Firma → Otwórz firmę…).");
  EXPECT_EQ(Otwarte<NowaFirma>(), nullptr);
  // A folder without a company: said so, and the open company stays open.
  fs::create_directories(f_ / "pusty");
  EXPECT_FALSE(glowne().otworzFirme(f_ / "pusty"));
  EXPECT_EQ(dialogi.ostatni(), "W folderze " + (f_ / "pusty").string() + " nie ma danych firmy.");
  ASSERT_TRUE(glowne().firma());
  EXPECT_EQ(glowne().firma()->katalog(), f_ / "nowa");
  EXPECT_EQ(glowne().windowTitle(), tytul);
  EXPECT_TRUE(glowne().akcja("Kontrahenci")->isEnabled());
}

TEST_F(Pulpit, NowaFirmaWOknieIJejOkresWTytule) {
  // Confirming without a name: the message, and the window stays open.
  Gdy([] { return Otwarte<NowaFirma>() != nullptr; }, [&] {
    auto* o = Otwarte<NowaFirma>();
    // Neither the book nor the lump sum, no VAT: a company as these cases had it before the form asked.
    o->pOpodatkowanie->UstawDana(Wartosc(0));
    o->pVat->UstawDana(Wartosc(0));
    QWidget* okno = Aktywuj(widok, *o);
    QTest::mouseClick(Przycisk_(okno, "OK"), Qt::LeftButton);
    EXPECT_EQ(dialogi.ostatni(), "Podaj nazwę firmy.");
    EXPECT_EQ(o->status(), 1);
    EXPECT_TRUE(widok.wejscie(*o->pNazwa)->hasFocus());
    // The company's own NIP is checked as a partner's is: no company is made.
    Wpisz(widok.wejscie(*o->pNazwa), "Firma Testowa");
    Wpisz(widok.wejscie(*o->pNip), "1234567890");
    QTest::mouseClick(Przycisk_(okno, "OK"), Qt::LeftButton);
    EXPECT_EQ(dialogi.ostatni(), "Numer NIP 1234567890 jest błędny: nie zgadza się cyfra kontrolna.");
    if (o->status() == 1) QTest::keyClick(widok.wejscie(*o->pNazwa), Qt::Key_Escape);
  });
  zMenuZDialogiem("Nowa firma…", f_ / "firma");
  EXPECT_FALSE(glowne().firma());
  EXPECT_FALSE(SaDaneFirmy(f_ / "firma"));

  utworzFirme();
  auto& g = glowne();
  EXPECT_EQ(g.windowTitle(), QStringLiteral("Księgowość — Firma Testowa — Maj 2025"));
  EXPECT_TRUE(g.tekstStatusu().startsWith("Firma: Firma Testowa | Okres: Maj 2025 | Dane: SQLite")) << g.tekstStatusu().toStdString();
  EXPECT_EQ(RokKsiegowy(), 2025);
  // Stored: the company row of the year, read back from a fresh opening.
  ZamknijWszystkieDane();
  auto f = FolderFirmy::otworz(f_ / "firma");
  EXPECT_EQ(f->daneRoku(2025).nazwa, "Firma Testowa");
  EXPECT_EQ(f->daneRoku(2025).nip, "5260250995");
  EXPECT_TRUE(f->sql());
  EXPECT_TRUE(g.akcja("Kontrahenci")->isEnabled());
  // Remembered answers are kept per user in the company's folder.
  dialogi.odpowiedz(true, true);
  EXPECT_TRUE(PytanieZMozliwosciaZapamietania("Czy przeliczyć kursy?"));
  EXPECT_TRUE(PytanieZMozliwosciaZapamietania("Czy przeliczyć kursy?"));
  EXPECT_EQ(dialogi.nieuzyteOdpowiedzi(), 0u);
  EXPECT_TRUE(fs::exists(f_ / "firma" / "odpowiedzi.ini"));
}

// A refused NIP keeps the window open with everything typed, and a company
// that cannot be made leaves the open one open.
TEST_F(Pulpit, NowaFirmaPoBledzieZostajeZWpisanymiDanymi) {
  Gdy([] { return Otwarte<NowaFirma>() != nullptr; }, [&] {
    auto* o = Otwarte<NowaFirma>();
    // Neither the book nor the lump sum, no VAT: a company as these cases had it before the form asked.
    o->pOpodatkowanie->UstawDana(Wartosc(0));
    o->pVat->UstawDana(Wartosc(0));
    QWidget* okno = Aktywuj(widok, *o);
    Wpisz(widok.wejscie(*o->pNazwa), "Druga Firma");
    Wpisz(widok.wejscie(*o->pNip), "1234567890");
    QTest::keyClick(widok.wejscie(*o->pNip), Qt::Key_Return);
    QTest::mouseClick(Przycisk_(okno, "OK"), Qt::LeftButton);
    EXPECT_EQ(dialogi.ostatni(), "Numer NIP 1234567890 jest błędny: nie zgadza się cyfra kontrolna.");
    ASSERT_EQ(o->status(), 1);
    EXPECT_EQ(qobject_cast<QLineEdit*>(widok.wejscie(*o->pNazwa))->text(), "Druga Firma");
    EXPECT_EQ(qobject_cast<QLineEdit*>(widok.wejscie(*o->pNip))->text(), "1234567890");
    EXPECT_TRUE(widok.wejscie(*o->pNip)->hasFocus());
    Wpisz(widok.wejscie(*o->pNip), "7010001453");
    QTest::mouseClick(Przycisk_(okno, "OK"), Qt::LeftButton);
  });
  zMenuZDialogiem("Nowa firma…", f_ / "firma");
  ASSERT_TRUE(otwartaZ(f_ / "firma"));
  const QString tytul = glowne().windowTitle();
  EXPECT_EQ(glowne().firma()->daneRoku(RokKsiegowy()).nip, "7010001453");
  // The folder cannot be made (while the form was open a file took the place
  // of the folder chosen for it): said so, the window keeps the typing, and
  // the company open before stays open.
  fs::create_directory(f_ / "plik");
  Gdy([] { return Otwarte<NowaFirma>() != nullptr; }, [&] {
    fs::remove_all(f_ / "plik");
    { std::ofstream(f_ / "plik") << "x"; }
    auto* o = Otwarte<NowaFirma>();
    // Neither the book nor the lump sum, no VAT: a company as these cases had it before the form asked.
    o->pOpodatkowanie->UstawDana(Wartosc(0));
    o->pVat->UstawDana(Wartosc(0));
    QWidget* okno = Aktywuj(widok, *o);
    Wpisz(widok.wejscie(*o->pNazwa), "Trzecia Firma");
    QTest::mouseClick(Przycisk_(okno, "OK"), Qt::LeftButton);
    EXPECT_EQ(dialogi.ostatni(), "Nie można utworzyć folderu " + (f_ / "plik" / "firma").string() + ": " + OpisBleduSystemu(ENOTDIR) +
                                     ". Wskaż inny folder.");
    EXPECT_EQ(o->status(), 1);
    EXPECT_EQ(qobject_cast<QLineEdit*>(widok.wejscie(*o->pNazwa))->text(), "Trzecia Firma");
    QTest::keyClick(widok.wejscie(*o->pNazwa), Qt::Key_Escape);
  });
  zMenuZDialogiem("Nowa firma…", f_ / "plik" / "firma");
  ASSERT_TRUE(glowne().firma());
  EXPECT_EQ(glowne().firma()->katalog(), f_ / "firma");
  EXPECT_EQ(glowne().windowTitle(), tytul);
  EXPECT_EQ(glowne().firma()->daneRoku(RokKsiegowy()).nazwa, "Druga Firma");
}

// The desktop's own buttons run their action inside the event boundary, also
// when pressed as the command-line driver presses them: a failing action is
// shown and the window stays open with what was typed.
TEST_F(Pulpit, BladAkcjiPrzyciskuPokazanyOknoZostaje) {
  Gdy([] { return Otwarte<NowaFirma>() != nullptr; }, [&] {
    auto* o = Otwarte<NowaFirma>();
    // Neither the book nor the lump sum, no VAT: a company as these cases had it before the form asked.
    o->pOpodatkowanie->UstawDana(Wartosc(0));
    o->pVat->UstawDana(Wartosc(0));
    Aktywuj(widok, *o);
    o->bUtworz = []() -> bool { throw BladUzytkownika("Folder firmy jest używany przez inny program."); };
    SterownikOkien s;
    s.wpisz(*o->pNazwa, "Firma Testowa");
    EXPECT_NO_THROW(s.nacisnij(s.znajdz(*o, "OK")));
    EXPECT_EQ(dialogi.ostatni(), "Folder firmy jest używany przez inny program.");
    EXPECT_EQ(o->status(), 1);
    EXPECT_EQ(qobject_cast<QLineEdit*>(widok.wejscie(*o->pNazwa))->text(), "Firma Testowa");
    QTest::keyClick(widok.wejscie(*o->pNazwa), Qt::Key_Escape);
  });
  zMenuZDialogiem("Nowa firma…", f_ / "firma");
  EXPECT_FALSE(glowne().firma());
}

// Another workstation holds the company's SQLite database whole: opening the
// company waits for it as long as the program option "CzasOczekiwaniaNaBlokade"
// says, read before the company is opened (not the storage's own 10 s), and
// then says why it could not. About 6 s: SQLite waits at least 5 s whatever
// the option, so the option shown is just past that.
TEST_F(Pulpit, OtwarcieFirmyCzekaNaInneStanowiskoTyleIleMowiaOpcje) {
  Host().ustawKatalogProgramu(f_.sciezka());
  Host().ustawZmienna("Opcje", Wartosc());
  utworzFirme();
  glowne_.reset();
  ZamknijWszystkieDane();
  Opcje(f_ / "Opcje.ini").ustaw("CzasOczekiwaniaNaBlokade", Wartosc(Liczba::z("5.6")));
  Host().ustawZmienna("Opcje", Wartosc());
  auto inna = OtworzSQLite(f_ / "firma" / "firma.db");
  inna->wykonaj("PRAGMA locking_mode=EXCLUSIVE");
  inna->wykonaj("BEGIN EXCLUSIVE");
  const auto od = std::chrono::steady_clock::now();
  EXPECT_FALSE(glowne().otworzFirme(f_ / "firma"));
  const auto czekano = std::chrono::steady_clock::now() - od;
  EXPECT_EQ(dialogi.ostatni(), "Nie można otworzyć bazy danych " + (f_ / "firma" / "firma.db").string() +
                                   ": baza danych jest zajęta przez inne stanowisko; spróbuj ponownie za chwilę.");
  EXPECT_GE(czekano, std::chrono::milliseconds(5600));
  EXPECT_LT(czekano, std::chrono::milliseconds(9000));
  inna->wykonaj("COMMIT");
  inna.reset();
  EXPECT_TRUE(glowne().otworzFirme(f_ / "firma"));
  Host().ustawZmienna("Opcje", Wartosc());
}

TEST_F(Pulpit, OtwarcieFolderuFirmy) {
  fs::create_directories(f_ / "pusty");
  EXPECT_FALSE(glowne().otworzFirme(f_ / "pusty"));
  EXPECT_EQ(dialogi.ostatni(), "W folderze " + (f_ / "pusty").string() + " nie ma danych firmy.");
  EXPECT_EQ(glowne().windowTitle(), QStringLiteral("Księgowość"));
  EXPECT_FALSE(glowne().akcja("Kontrahenci")->isEnabled());

  utworzFirme("Druga Firma", "2024");
  glowne_.reset();
  ZamknijWszystkieDane();
  // Opened again from its folder, chosen in the folder dialog: its latest year,
  // a past one, at December.
  Gdy([] { return Dialog<QFileDialog>() != nullptr; }, [&] {
    auto* d = Dialog<QFileDialog>();
    d->setDirectory(QString::fromStdString((f_ / "firma").string()));
    d->selectFile(QString::fromStdString((f_ / "firma").string()));
    static_cast<QDialog*>(d)->accept();
  });
  glowne().akcja("Otwórz firmę…")->trigger();
  EXPECT_EQ(glowne().windowTitle(), QStringLiteral("Księgowość — Druga Firma — Grudzień 2024"));
}

TEST_F(Pulpit, NowaFirmaZWyboremFolderuWOknieDialogowym) {
  fs::create_directories(f_ / "nowa");
  Gdy([] { return Dialog<QFileDialog>() != nullptr; }, [&] {
    auto* d = Dialog<QFileDialog>();
    d->setDirectory(QString::fromStdString((f_ / "nowa").string()));
    d->selectFile(QString::fromStdString((f_ / "nowa").string()));
    static_cast<QDialog*>(d)->accept();
    Gdy([] { return Otwarte<NowaFirma>() != nullptr; }, [&] {
      auto* o = Otwarte<NowaFirma>();
      // Neither the book nor the lump sum, no VAT: a company as these cases had it before the form asked.
      o->pOpodatkowanie->UstawDana(Wartosc(0));
      o->pVat->UstawDana(Wartosc(0));
      QWidget* okno = Aktywuj(widok, *o);
      Wpisz(widok.wejscie(*o->pNazwa), "Z dialogu");
      QTest::keyClick(widok.wejscie(*o->pNazwa), Qt::Key_Tab);
      QTest::keyClick(widok.wejscie(*o->pNip), Qt::Key_Tab);
      QTest::keyClick(widok.wejscie(*o->pRok), Qt::Key_Tab);
      // DBF storage chosen from the list with the keyboard.
      QTest::keyClick(widok.qt(*o->pDane), Qt::Key_Down);
      QTest::mouseClick(Przycisk_(okno, "OK"), Qt::LeftButton);
    });
  });
  glowne().akcja("Nowa firma…")->trigger();
  ASSERT_TRUE(glowne().firma());
  EXPECT_FALSE(glowne().firma()->sql());
  EXPECT_EQ(glowne().firma()->katalog(), f_ / "nowa");
  EXPECT_EQ(glowne().firma()->daneRoku(RokKsiegowy()).nazwa, "Z dialogu");
}

// Fills a form's field as a user does: types into a text field, picks a
// list item with the keyboard, ticks a box ("x").
void Wypelnij(WidokQt& widok, Kontrolka& pole, const QString& w) {
  if (auto* c = qobject_cast<QComboBox*>(widok.qt(pole))) {
    QTest::mouseClick(c, Qt::LeftButton);
    if (auto* popup = QApplication::activePopupWidget()) popup->close();
    if (c->findText(w) < c->currentIndex()) QTest::keyClick(c, Qt::Key_Home);
    for (int i = 0; i < c->count() && c->currentText() != w; ++i) QTest::keyClick(c, Qt::Key_Down);
    EXPECT_EQ(c->currentText(), w);
  } else if (auto* b = qobject_cast<QAbstractButton*>(widok.qt(pole)); b && !qobject_cast<QPushButton*>(b)) {
    if (b->isChecked() != (w == "x")) QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 10));
  } else {
    Wpisz(widok.wejscie(pole), w);
  }
}

// The new-company window offers a PostgreSQL server: the company opens on it,
// and the password typed goes to the user's pgpass file, not to the folder.
TEST_F(Pulpit, NowaFirmaNaSerwerzePostgreSQL) {
  POMIN_BEZ_SERWERA_PG();
  BazaTestowaPostgreSQL b;
  Gdy([] { return Otwarte<NowaFirma>() != nullptr; }, [&] {
    auto* o = Otwarte<NowaFirma>();
    // Neither the book nor the lump sum, no VAT: a company as these cases had it before the form asked.
    o->pOpodatkowanie->UstawDana(Wartosc(0));
    o->pVat->UstawDana(Wartosc(0));
    QWidget* okno = Aktywuj(widok, *o);
    Wpisz(widok.wejscie(*o->pNazwa), "Na serwerze");
    Wpisz(widok.wejscie(*o->pRok), "2025");
    Wypelnij(widok, *o->pDane, "Serwer PostgreSQL (kilka stanowisk)");
    Wpisz(widok.wejscie(*o->pPolaczenie), QString::fromStdString(b.polaczenie()));
    Wpisz(widok.wejscie(*o->pHaslo), "Tajne-Haslo1");
    QTest::mouseClick(Przycisk_(okno, "OK"), Qt::LeftButton);
  });
  zMenuZDialogiem("Nowa firma…", f_ / "firma");
  ASSERT_TRUE(otwartaZ(f_ / "firma"));
  EXPECT_EQ(glowne().firma()->opisDanych().rfind("PostgreSQL, ", 0), 0u) << glowne().firma()->opisDanych();
  EXPECT_EQ(glowne().firma()->daneRoku(2025).nazwa, "Na serwerze");
  EXPECT_EQ(PolaczenieFirmyPostgreSQL(f_ / "firma").find("Tajne"), std::string::npos);
}

fs::path Zrzut(QWidget* w, const std::string& nazwa) {
  fs::create_directories(KS_KATALOG_ZRZUTOW);
  fs::path p = fs::path(KS_KATALOG_ZRZUTOW) / (nazwa + ".png");
  EXPECT_TRUE(w->grab().save(QString::fromStdString(p.string())));
  return p;
}

struct PrzypadekKartoteki {
  const char* menu;
  const OpisKartoteki& (*opis)();
  std::vector<QString> wartosci;  // one per field of the form
  const char* poprawiane;         // the text field changed afterwards
};

TEST_F(Pulpit, KartotekiDopisujaIPoprawiajaRekordyPrzezOkna) {
  utworzFirme();
  const std::vector<PrzypadekKartoteki> przypadki = {
      {"Kontrahenci", OpisKontrahentow, {"KOWALSKI", "Jan Kowalski Usługi", "DE123456789", "ul. Polna 1", "00-001", "Warszawa", "Niemcy"}, "NAZWA_PEL"},
      {"Konta", OpisKont, {"401", "Zużycie materiałów", "401-01"}, "NAZWA"},
      {"Formy płatności", OpisFormPlatnosci, {"przelew 14 dni", "przelew", "14", "x"}, "NAZWA"},
      {"Waluty", OpisWalut, {"CHF", "frank szwajcarski"}, "NAZWA"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.menu);
    const OpisKartoteki& opis = p.opis();
    glowne().akcja(p.menu)->trigger();
    auto* lista = Otwarte<Kartoteka>();
    ASSERT_TRUE(lista);
    QWidget* ql = Aktywuj(widok, *lista);
    EXPECT_EQ(ql->windowTitle(), QString::fromStdString(opis.tytul));
    auto* tabela = qobject_cast<QTableView*>(widok.wejscie(*lista->Przegladarka_));
    ASSERT_TRUE(tabela);
    int bylo = tabela->model()->rowCount();  // a new company has some cards already

    // "Dodaj", the required field left empty: the message and the focus on it.
    QTest::mouseClick(Przycisk_(ql, "Dodaj"), Qt::LeftButton);
    auto* e = Otwarte<EdycjaKartoteki>();
    ASSERT_TRUE(e);
    QWidget* qe = Aktywuj(widok, *e);
    QTest::mouseClick(Przycisk_(qe, "OK"), Qt::LeftButton);
    EXPECT_EQ(dialogi.ostatni(), "Pole \"" + opis.pola[0].etykieta + "\" musi być wypełnione.");
    EXPECT_EQ(e->fokus(), e->Pole(EdycjaKartoteki::Klucz));
    for (size_t i = 0; i < p.wartosci.size(); ++i) Wypelnij(widok, *e->Pole(static_cast<int>(i) + 1), p.wartosci[i]);
    QTest::mouseClick(Przycisk_(qe, "OK"), Qt::LeftButton);
    EXPECT_TRUE(e->zapisano());
    ASSERT_EQ(tabela->model()->rowCount(), bylo + 1);

    // A second card of the same key is refused.
    QTest::mouseClick(Przycisk_(ql, "Dodaj"), Qt::LeftButton);
    e = Otwarte<EdycjaKartoteki>();
    qe = Aktywuj(widok, *e);
    for (size_t i = 0; i < p.wartosci.size(); ++i) Wypelnij(widok, *e->Pole(static_cast<int>(i) + 1), p.wartosci[i]);
    QTest::mouseClick(Przycisk_(qe, "OK"), Qt::LeftButton);
    EXPECT_EQ(dialogi.ostatni(), opis.pola[0].etykieta + " \"" + p.wartosci[0].toStdString() + "\" już jest w kartotece.");
    EXPECT_EQ(e->status(), 1);
    e->anuluj();
    EXPECT_EQ(tabela->model()->rowCount(), bylo + 1);

    // Enter on the new row opens the form filled; the change is saved.
    int wiersz = -1;
    for (int r = 0; r < tabela->model()->rowCount(); ++r)
      if (tabela->model()->data(tabela->model()->index(r, 0)).toString() == p.wartosci[0]) wiersz = r;
    ASSERT_GE(wiersz, 0);
    tabela->setFocus();
    tabela->setCurrentIndex(tabela->model()->index(wiersz, 0));
    QTest::keyClick(tabela, Qt::Key_Return);
    e = Otwarte<EdycjaKartoteki>();
    ASSERT_TRUE(e);
    qe = Aktywuj(widok, *e);
    EXPECT_EQ(qobject_cast<QLineEdit*>(widok.wejscie(*e->Pole(EdycjaKartoteki::Klucz)))->text(), p.wartosci[0]);
    Wpisz(widok.wejscie(*poleKarty(*e, p.poprawiane)), "Poprawiona nazwa");
    QTest::keyClick(widok.wejscie(*poleKarty(*e, p.poprawiane)), Qt::Key_Tab);
    QTest::mouseClick(Przycisk_(qe, "OK"), Qt::LeftButton);
    EXPECT_TRUE(e->zapisano());
    EXPECT_EQ(tabela->model()->rowCount(), bylo + 1);

    // Insert is the key of "Dodaj"; Esc leaves the form without a record.
    QTest::keyClick(tabela, Qt::Key_Insert);
    e = Otwarte<EdycjaKartoteki>();
    ASSERT_TRUE(e);
    QTest::keyClick(widok.wejscie(*e->Pole(EdycjaKartoteki::Klucz)), Qt::Key_Escape);
    EXPECT_EQ(e->status(), 0);
    QTest::keyClick(tabela, Qt::Key_Escape);
    EXPECT_EQ(lista->status(), 0);
  }
  // What the card files themselves read back.
  auto k = KartotekaKlientow::znajdz("KOWALSKI");
  ASSERT_TRUE(k);
  EXPECT_EQ(k->nazwaPel, "Poprawiona nazwa");
  EXPECT_EQ(k->nipKod, "DE");
  EXPECT_EQ(k->nip, "123456789");
  EXPECT_EQ(k->miasto, "Warszawa");
  auto konto = PlanKont::znajdz("401");
  ASSERT_TRUE(konto);
  EXPECT_EQ(konto->nazwa, "Poprawiona nazwa");
  auto forma = FormyZaplaty::znajdz("Poprawiona nazwa");
  ASSERT_TRUE(forma);
  EXPECT_EQ(forma->dokument, 1);
  EXPECT_EQ(forma->termin, 14);
  EXPECT_TRUE(forma->calosc);
  EXPECT_TRUE(Waluty::istnieje("CHF"));
}

TEST_F(Pulpit, KartaUzywanaNaInnymStanowiskuNieJestZapisana) {
  utworzFirme();
  Waluty::musiIstniec("CHF");
  auto* lista = zMenu<Kartoteka>("Waluty");
  ASSERT_TRUE(lista);
  auto& p = *lista->Przegladarka_;
  long chf = 0;
  for (long n = 1; n <= p.ileWierszy(); ++n)
    if (p.komorka(n, 1).tekstLub("") == "CHF") chf = n;
  ASSERT_GT(chf, 0);
  p.przejdzDo(chf);
  lista->Edytuj("Waluta");
  auto* e = Otwarte<EdycjaKartoteki>();
  QWidget* qe = Aktywuj(widok, *e);
  Wpisz(widok.wejscie(*poleKarty(*e, "NAZWA")), "frank");
  {
    auto inne = InneStanowisko::blokadaRekordu("WALUTY", "KOD", Wartosc("CHF"));
    QTest::mouseClick(Przycisk_(qe, "OK"), Qt::LeftButton);
  }
  EXPECT_EQ(dialogi.ostatni(), "Nie można zapisać waluty CHF – rekord jest używany na innym stanowisku.");
  EXPECT_EQ(e->status(), 1);
  EXPECT_FALSE(e->zapisano());
  // A new card whose append is refused: the same, and nothing appended.
  e->anuluj();
  long bylo = p.ileWierszy();
  lista->nowy("Waluta");
  e = Otwarte<EdycjaKartoteki>();
  qe = Aktywuj(widok, *e);
  Wpisz(widok.wejscie(*e->Pole(EdycjaKartoteki::Klucz)), "SEK");
  Wpisz(widok.wejscie(*poleKarty(*e, "NAZWA")), "korona szwedzka");
  {
    auto inne = InneStanowisko::blokadaTabeli("WALUTY");
    QTest::mouseClick(Przycisk_(qe, "OK"), Qt::LeftButton);
  }
  EXPECT_EQ(dialogi.ostatni(), "Nie można zapisać waluty SEK – rekord jest używany na innym stanowisku.");
  EXPECT_EQ(e->status(), 1);
  e->anuluj();
  EXPECT_EQ(p.ileWierszy(), bylo);
  EXPECT_FALSE(Waluty::istnieje("SEK"));
}

// One record is open in one edit window, and no edit window outlives its list.
TEST_F(Pulpit, JednoOknoEdycjiRekorduINieDluzejNizLista) {
  utworzFirme();
  auto* lista = zMenu<Kartoteka>("Waluty");
  ASSERT_TRUE(lista);
  Aktywuj(widok, *lista);
  auto* tabela = qobject_cast<QTableView*>(widok.wejscie(*lista->Przegladarka_));
  ASSERT_TRUE(tabela);
  tabela->setFocus();
  tabela->setCurrentIndex(tabela->model()->index(0, 0));
  QTest::keyClick(tabela, Qt::Key_F2);
  auto* e = Otwarte<EdycjaKartoteki>();
  ASSERT_TRUE(e);
  Aktywuj(widok, *e);
  // Back in the list, F2 again brings the open window forward.
  Aktywuj(widok, *lista);
  QTest::mouseClick(tabela->viewport(), Qt::LeftButton, {}, tabela->visualRect(tabela->model()->index(0, 0)).center());
  QTest::keyClick(tabela, Qt::Key_F2);
  QApplication::processEvents();
  int okienEdycji = 0;
  for (Okno* o : Okno::otwarte())
    if (dynamic_cast<EdycjaKartoteki*>(o) && o->status() == 1) ++okienEdycji;
  EXPECT_EQ(okienEdycji, 1);
  EXPECT_EQ(Otwarte<EdycjaKartoteki>(), e);
  EXPECT_EQ(e->fokus(), e->Pole(EdycjaKartoteki::Klucz));
  // Esc on the list closes it and the window it opened.
  Aktywuj(widok, *lista);
  QTest::keyClick(tabela, Qt::Key_Escape);
  EXPECT_EQ(lista->status(), 0);
  EXPECT_EQ(Otwarte<EdycjaKartoteki>(), nullptr);
}

TEST_F(Pulpit, KontrahentZBlednymNIP) {
  utworzFirme();
  auto* lista = zMenu<Kartoteka>("Kontrahenci");
  ASSERT_TRUE(lista);
  lista->nowy("Kontrahent");
  auto* e = Otwarte<EdycjaKartoteki>();
  QWidget* qe = Aktywuj(widok, *e);
  Wpisz(widok.wejscie(*e->Pole(EdycjaKartoteki::Klucz)), "NOWAK");
  Wpisz(widok.wejscie(*poleKarty(*e, "NIP")), "5260250994");
  QTest::mouseClick(Przycisk_(qe, "OK"), Qt::LeftButton);
  EXPECT_EQ(dialogi.ostatni(), NIP::sprawdz("5260250994"));
  EXPECT_FALSE(dialogi.ostatni().empty());
  EXPECT_EQ(e->fokus(), poleKarty(*e, "NIP"));
  EXPECT_FALSE(KartotekaKlientow::znajdz("NOWAK"));
}

// The form saves through the card file: what it does not show is kept, the
// country code follows the NIP, and a new short name renames the card.
TEST_F(Pulpit, FormularzKontrahentaZapisujeKartotekaKlientow) {
  utworzFirme();
  KartotekaKlientow::zapisz({.nazwaSkr = "KOWALSKI", .nip = "5260250995", .formaZaplaty = "gotówka", .tp = true});
  ASSERT_EQ(KartotekaKlientow::znajdz("KOWALSKI")->krajKod, "PL");
  auto* lista = zMenu<Kartoteka>("Kontrahenci");
  ASSERT_TRUE(lista);
  auto& p = *lista->Przegladarka_;
  for (long n = 1; n <= p.ileWierszy(); ++n)
    if (p.komorka(n, 1).tekstLub("") == "KOWALSKI") p.przejdzDo(n);
  lista->Edytuj("Kontrahent");
  auto* e = Otwarte<EdycjaKartoteki>();
  ASSERT_TRUE(e);
  QWidget* qe = Aktywuj(widok, *e);
  EXPECT_EQ(qobject_cast<QLineEdit*>(widok.wejscie(*poleKarty(*e, "NIP")))->text(), "5260250995");
  Wpisz(widok.wejscie(*e->Pole(EdycjaKartoteki::Klucz)), "KOWALSKI GMBH");
  Wpisz(widok.wejscie(*poleKarty(*e, "NIP")), "DE123456789");
  QTest::mouseClick(Przycisk_(qe, "OK"), Qt::LeftButton);
  ASSERT_TRUE(e->zapisano()) << dialogi.ostatni();
  EXPECT_FALSE(KartotekaKlientow::znajdz("KOWALSKI"));
  auto k = KartotekaKlientow::znajdz("KOWALSKI GMBH");
  ASSERT_TRUE(k);
  EXPECT_EQ(k->nipKod, "DE");
  EXPECT_EQ(k->nip, "123456789");
  EXPECT_EQ(k->krajKod, "DE");
  EXPECT_EQ(k->formaZaplaty, "gotówka");
  EXPECT_TRUE(k->tp);
  int kowalskich = 0;
  for (auto& x : KartotekaKlientow::wszyscy()) kowalskich += x.nazwaSkr.starts_with("KOWALSKI");
  EXPECT_EQ(kowalskich, 1);
}

// Every window of the menus opens from its row: those of the book and of VAT
// in a VAT payer keeping the book, those of the lump sum in a lump-sum
// company (a company is offered only what it keeps).
TEST_F(Pulpit, KazdeOknoMenuSieOtwiera) {
  std::set<std::string> otwarte;
  const std::tuple<const char*, int, int> firmy[] = {{"ksiega", 1, 1}, {"ryczalt", 2, 0}};
  for (const auto& [folder, opodatkowanie, vat] : firmy) {
    SCOPED_TRACE(folder);
    utworzFirme("Firma Testowa", "2025", opodatkowanie, vat, folder);
    // Sending switched on, so the sending list opens as the other windows do.
    ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("WEFO", Wartosc(true)));
    // The book company keeps a rural women's circle's book too, so that its statement is offered.
    if (std::string_view(folder) == "ksiega") {
      KontekstZbioru k;
      OTWORZZBIOR("FIRMA");
      UstawFiltrSQL("ROK={1}", {Wartosc(2025)});
      DbGoTop();
      ASSERT_FALSE(Eof());
      ASSERT_TRUE(RECLOCK());
      FieldPut("KGW", Wartosc(true));
      RECUNLOCK();
      DbCommit();
      ZamknijZbior();
      if (auto f = BiezacaFirma()) f->odswiez();
    }
    // A partner, so that the contributions have somebody to be recorded for.
    dodajWspolnika();
    for (const auto& klasa : OknoGlowne::klasyMenu()) {
      SCOPED_TRACE(klasa);
      if (!Rejestr::instancja().klasa(klasa)) continue;  // a library not built yet
      // The menu row that opens the class, chosen as a user chooses it.
      auto* a = glowne().findChild<QAction*>(QString::fromStdString(klasa));
      ASSERT_TRUE(a);
      if (!a->isVisible()) continue;  // not kept by this company
      ASSERT_TRUE(a->isEnabled());
      const size_t bylo = Okno::otwarte().size();
      a->trigger();
      ASSERT_GT(Okno::otwarte().size(), bylo);
      otwarte.insert(klasa);
      Okno* okno = Okno::otwarte().back();
      if (okno->status() != 1) continue;  // a modal window that has closed already
      QWidget* q = widok.qt(*okno);
      ASSERT_TRUE(q);
      // A dialog shows once the program is back in the event loop.
      QApplication::processEvents();
      EXPECT_TRUE(q->isVisible());
      okno->anuluj();
    }
    // Nothing said: every window has what it needs to open.
    EXPECT_TRUE(dialogi.teksty().empty()) << dialogi.ostatni();
    dialogi.wyczysc();
  }
  for (const auto& klasa : OknoGlowne::klasyMenu()) {
    if (!Rejestr::instancja().klasa(klasa)) continue;
    EXPECT_TRUE(otwarte.count(klasa)) << klasa;
  }
}

// A window whose opening refuses in a new company (nobody to record for,
// sending switched off, nothing to work on) says why and stays unshown: a
// window left behind its refusal takes the keys the message waits for. One
// that opens is shown and goes with Escape, without a word.
TEST_F(Pulpit, OknoMenuOdmawiajaceSieNiePokazuje) {
  const std::tuple<const char*, int, int> firmy[] = {{"ksiega", 1, 1}, {"ryczalt", 2, 0}};
  for (const auto& [folder, opodatkowanie, vat] : firmy) {
    SCOPED_TRACE(folder);
    utworzFirme("Firma Testowa", "2025", opodatkowanie, vat, folder);
    for (const auto& klasa : OknoGlowne::klasyMenu()) {
      SCOPED_TRACE(klasa);
      if (!Rejestr::instancja().klasa(klasa)) continue;  // a library not built yet
      auto* a = glowne().findChild<QAction*>(QString::fromStdString(klasa));
      ASSERT_TRUE(a);
      if (!a->isVisible()) continue;  // not kept by this company
      dialogi.wyczysc();
      const std::vector<Okno*> bylo = Okno::otwarte();
      a->trigger();
      QApplication::processEvents();
      std::vector<Okno*> nowe;
      for (Okno* o : Okno::otwarte())
        if (o->status() == 1 && std::find(bylo.begin(), bylo.end(), o) == bylo.end()) nowe.push_back(o);
      bool odmowa = false;
      for (const auto& p : dialogi.pokazane()) {
        EXPECT_NE(p.rodzaj, Dialogi::Rodzaj::BladKrytyczny) << p.tekst;
        odmowa = odmowa || p.rodzaj == Dialogi::Rodzaj::Niepowodzenie;
      }
      if (odmowa) {
        for (Okno* o : nowe) {
          QWidget* q = widok.qt(*o);
          EXPECT_FALSE(q && q->isVisible()) << dialogi.ostatni();
          o->anuluj();
        }
        continue;
      }
      ASSERT_FALSE(nowe.empty());
      Okno* okno = nowe.back();
      QWidget* q = widok.qt(*okno);
      ASSERT_TRUE(q);
      EXPECT_TRUE(q->isVisible());
      dialogi.wyczysc();
      Aktywuj(widok, *okno);
      // Escape may take the window away for good.
      const std::weak_ptr<Obiekt> slaby = okno->weak_from_this();
      QWidget* f = QApplication::focusWidget();
      QTest::keyClick(f && f->window() == q ? f : q, Qt::Key_Escape);
      QApplication::processEvents();
      if (auto o = std::dynamic_pointer_cast<Okno>(slaby.lock())) EXPECT_NE(o->status(), 1);
      EXPECT_TRUE(dialogi.teksty().empty()) << dialogi.ostatni();
      for (Okno* o : Okno::otwarte())
        if (o->status() == 1 && std::find(bylo.begin(), bylo.end(), o) == bylo.end()) o->anuluj();
    }
  }
}

TEST_F(Pulpit, WysylanieFakturDoWefoZMenuSprzedazy) {
  utworzFirme();
  QAction* a = glowne().akcja(QStringLiteral("Wysyłanie faktur do Wefo"));
  ASSERT_TRUE(a);
  // Switched off: told where to switch it on, and no window.
  a->trigger();
  EXPECT_FALSE(Otwarte<WysylanieFakturDoWefo>());
  EXPECT_EQ(dialogi.ostatni(), "Nie włączono wysyłania faktur do Wefo. Ustawienie to możesz zmienić w Firma → Dane firmy… → E-faktury (polecenie: firma zmien WEFO=tak).");
  ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("WEFO", Wartosc(true)));
  a->trigger();
  auto* l = Otwarte<WysylanieFakturDoWefo>();
  ASSERT_TRUE(l);
  EXPECT_EQ(l->title(), "Wysyłanie faktur do Wefo");
  EXPECT_TRUE(widok.qt(*l)->isVisible());
  l->anuluj();
}

// Each register list of "Rejestry VAT" opens from its submenu on the accounting month or its quarter.
TEST_F(Pulpit, ListyRejestrowVatZMenu) {
  utworzFirme();
  const std::pair<const char*, const char*> listy[] = {{"Ewidencja VAT sprzedaży", "Ewidencja VAT sprzedaży na "},
                                                       {"Ewidencja VAT zakupów", "Ewidencja VAT zakupów na "},
                                                       {"Ewidencja VAT OSS", "Ewidencja VAT OSS na "},
                                                       {"Ewidencja VAT IOSS", "Ewidencja VAT IOSS na "},
                                                       {"Ewidencja SME", "Ewidencja SME na "},
                                                       {"Ewidencja uproszczona dla celów podatku VAT", "Ewidencja uproszczona dla celów podatku VAT na "}};
  for (const auto& [napis, tytul] : listy) {
    SCOPED_TRACE(napis);
    QAction* a = glowne().akcja(QString::fromUtf8(napis));
    ASSERT_TRUE(a);
    a->trigger();
    auto* l = Otwarte<Plan>();
    ASSERT_TRUE(l);
    EXPECT_TRUE(l->title().starts_with(tytul)) << l->title();
    EXPECT_TRUE(widok.qt(*l)->isVisible());
    l->anuluj();
  }
  EXPECT_TRUE(dialogi.teksty().empty());
}

TEST_F(Pulpit, RejestryKsiegZMenu) {
  utworzFirme("Firma Testowa", "2025", 1, 1);
  // The annual income opens from the book's list, for the month it shows.
  auto* ksiega = zMenu<PlanKsiazki>("Podatkowa Księga Przychodów i Rozchodów");
  ASSERT_TRUE(ksiega);
  EXPECT_TRUE(widok.qt(*ksiega)->isVisible());
  ksiega->oDochodRoczny->nacisnij();
  auto* d = Otwarte<DochodRoczny>();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->title(), "Dochód roczny");
  EXPECT_EQ(d->aDochodRoczny.tablica().size(), 11u);
  QApplication::processEvents();
  EXPECT_TRUE(widok.qt(*d)->isVisible());
  d->anuluj();
  auto* u = zMenu<PlanUlgiNaZleDlugi>("Ulga na złe długi w podatku dochodowym");
  ASSERT_TRUE(u);
  EXPECT_TRUE(u->title().starts_with("Ulga na złe długi w podatku dochodowym "));
  u->anuluj();
  auto* k = zMenu<PlanKasowyPIT>("Ewidencja faktur dokumentujących przychody rozliczane metodą kasową");
  ASSERT_TRUE(k);
  EXPECT_TRUE(k->title().starts_with("Ewidencja faktur dokumentujących przychody rozliczane metodą kasową na miesiąc "));
  k->anuluj();
  ksiega->anuluj();
  // The rental sums open from the rental list.
  auto* najem = zMenu<PlanNajmu>("Ewidencja najmu, podnajmu, dzierżawy");
  ASSERT_TRUE(najem);
  najem->Ramka_->przycisk("Sumy")->nacisnij();
  auto* n = Otwarte<EwidencjaNajmuSumy>();
  ASSERT_TRUE(n);
  EXPECT_EQ(n->title(), "Sumy");
  n->anuluj();
  najem->anuluj();
  auto* v = zMenu<PlanRejestru>("Rejestry VAT");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->title(), "Rejestry VAT od 01.05.2025 do 31.05.2025");
  EXPECT_TRUE(widok.qt(*v)->isVisible());
  v->anuluj();
  dialogi.odpowiedz(true);
  auto* korekta = zMenu<OknoModalne>("Roczna korekta podatku naliczonego…");
  ASSERT_TRUE(korekta);
  EXPECT_EQ(korekta->title(), "Roczna korekta podatku naliczonego za rok 2024");
  korekta->anuluj();
  EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{"Czy chcesz wyliczyć i zaksięgować roczną korektę podatku naliczonego za rok 2024?"});
  dialogi.wyczysc();
  EXPECT_TRUE(dialogi.teksty().empty());
}

TEST_F(Pulpit, PolozenieOknaJestZapamietane) {
  utworzFirme();
  glowne().akcja("Kontrahenci")->trigger();
  QWidget* q = Aktywuj(widok, *Otwarte<Kartoteka>());
  q->move(123, 77);
  q->resize(650, 380);
  Otwarte<Kartoteka>()->anuluj();
  auto* lista = zMenu<Kartoteka>("Kontrahenci");
  q = widok.qt(*lista);
  EXPECT_EQ(q->pos(), QPoint(123, 77));
  EXPECT_EQ(q->size(), QSize(650, 380));
  // The list is laid out for its new size: the browser fills the window.
  EXPECT_EQ(lista->currentSize(), (Rozmiar{650, 380}));
  lista->anuluj();
  glowne().show();
  glowne().setGeometry(40, 30, 700, 500);
  glowne().close();
  EXPECT_TRUE(ustawienia.contains("glowne/geometria"));
  glowne_.reset();
  EXPECT_EQ(glowne().geometry(), QRect(40, 30, 700, 500));
}

TEST_F(Pulpit, WyborRokuZListy) {
  auto o = WyborRoku::utworz({2024, 2025}, 2025);
  Gdy([&] { return widok.qt(*o) != nullptr; }, [&] {
    Aktywuj(widok, *o);
    auto* c = qobject_cast<QComboBox*>(widok.qt(*o->pRok));
    EXPECT_EQ(c->currentText(), QStringLiteral("2025"));
    QTest::keyClick(c, Qt::Key_Up);
    QTest::mouseClick(Przycisk_(widok.qt(*o), "OK"), Qt::LeftButton);
  });
  EXPECT_TRUE(o->showModal());
  EXPECT_EQ(o->rok(), 2024);
}

TEST_F(Pulpit, OkresPoOtwarciuIZmianieRoku) {
  // The current calendar year opens at this month.
  utworzFirme();
  EXPECT_EQ(MiesiacKsiegowy(), 5);
  // An earlier year of the same company.
  OtworzSQLite(f_ / "firma" / "firma.db")->wykonaj("INSERT INTO FIRMA (ROK, NAZWA) VALUES (2024, 'Firma Testowa')");
  ASSERT_EQ(glowne().firma()->lata(), (std::vector<int>{2024, 2025}));
  // "Rok obrachunkowy…": a past year at its December, the current one at this month.
  auto wybierz = [&](const QString& rok) {
    Gdy([] { return Otwarte<WyborRoku>() != nullptr; }, [&, rok] {
      auto* o = Otwarte<WyborRoku>();
      QWidget* okno = Aktywuj(widok, *o);
      Wypelnij(widok, *o->pRok, rok);
      QTest::mouseClick(Przycisk_(okno, "OK"), Qt::LeftButton);
    });
    glowne().akcja("Rok obrachunkowy…")->trigger();
  };
  wybierz("2025");
  EXPECT_EQ(glowne().windowTitle(), QStringLiteral("Księgowość — Firma Testowa — Maj 2025"));
  wybierz("2024");
  EXPECT_EQ(glowne().windowTitle(), QStringLiteral("Księgowość — Firma Testowa — Grudzień 2024"));
  // Opened again, it is where the user left it.
  ASSERT_TRUE(glowne().otworzFirme(f_ / "firma"));
  EXPECT_EQ(glowne().windowTitle(), QStringLiteral("Księgowość — Firma Testowa — Grudzień 2024"));
  // For a user who has not worked in it, a year later its latest year is a past one.
  UstawZegar(Data(2026, 2, 3));
  fs::remove(f_ / "firma" / "okres.ini");
  ASSERT_TRUE(glowne().otworzFirme(f_ / "firma"));
  EXPECT_EQ(glowne().windowTitle(), QStringLiteral("Księgowość — Firma Testowa — Grudzień 2025"));
  // A year not yet begun opens at January.
  UstawZegar(Data(2024, 11, 20));
  fs::remove(f_ / "firma" / "okres.ini");
  ASSERT_TRUE(glowne().otworzFirme(f_ / "firma"));
  EXPECT_EQ(glowne().windowTitle(), QStringLiteral("Księgowość — Firma Testowa — Styczeń 2025"));
  EXPECT_TRUE(dialogi.teksty().empty());
}

const char* kNBP = R"(<?xml version="1.0" encoding="utf-8"?>
<ArrayOfExchangeRatesTable>
  <ExchangeRatesTable>
    <Table>A</Table><No>251/A/NBP/2023</No><EffectiveDate>2023-12-29</EffectiveDate>
    <Rates>
      <Rate><Currency>dolar amerykański</Currency><Code>USD</Code><Mid>3.9350</Mid></Rate>
      <Rate><Currency>euro</Currency><Code>EUR</Code><Mid>4.3480</Mid></Rate>
    </Rates>
  </ExchangeRatesTable>
  <ExchangeRatesTable>
    <Table>A</Table><No>001/A/NBP/2024</No><EffectiveDate>2024-01-02</EffectiveDate>
    <Rates><Rate><Currency>euro</Currency><Code>EUR</Code><Mid>4.3434</Mid></Rate></Rates>
  </ExchangeRatesTable>
</ArrayOfExchangeRatesTable>)";

TEST_F(Pulpit, ImportKursowZPlikuWybranegoWOknieDialogowym) {
  // The rates go into the company's table, for every workstation.
  utworzFirme();
  auto kursow = [] {
    auto k = ZrodloObszaru::otworz("KURSY");
    long n = k->ileWierszy();
    k->zamknij();
    return n;
  };
  fs::path plik = f_ / "kursy.xml";
  std::ofstream(plik) << kNBP;
  Gdy([] { return Dialog<QFileDialog>() != nullptr; }, [&] {
    auto* d = Dialog<QFileDialog>();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Import kursów walut"));
    // Qt's own buttons in Polish too.
    auto* przyciski = d->findChild<QDialogButtonBox*>();
    ASSERT_TRUE(przyciski);
    EXPECT_EQ(przyciski->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Anuluj"));
    d->selectFile(QString::fromStdString(plik.string()));
    static_cast<QDialog*>(d)->accept();
  });
  glowne().akcja("Import kursów walut…")->trigger();
  EXPECT_EQ(kursow(), 3);
  EXPECT_EQ(dialogi.ostatni(), "Wczytano kursy walut: 3 z 2 tabel (NBP), od " + Data(2023, 12, 29).dtoc() + " do " +
                                   Data(2024, 1, 2).dtoc() + ".");
  EXPECT_EQ(Kursy::pobierz("EUR", Data(2024, 1, 2))->kurs, Liczba::z("4.3434"));

  // A file that is not a rate table: its reason, nothing stored.
  std::ofstream(f_ / "zly.xml") << "<kursy/>";
  zMenuZDialogiem("Import kursów walut…", f_ / "zly.xml");
  EXPECT_EQ(dialogi.ostatni(), "Nie można wczytać pliku kursów walut „zly.xml”: nieznany format (element główny „kursy”).");
  EXPECT_EQ(kursow(), 3);
  // Cancelled file dialog: nothing happens.
  Gdy([] { return Dialog<QFileDialog>() != nullptr; }, [] { Dialog<QFileDialog>()->reject(); });
  dialogi.wyczysc();
  glowne().akcja("Import kursów walut…")->trigger();
  EXPECT_TRUE(dialogi.teksty().empty());
  EXPECT_EQ(kursow(), 3);
  Kursy::ustawMagazyn(std::make_shared<MagazynKursowWPamieci>());
}

// The classification chooser from the fixed-asset menu: the symbol chosen
// and its rate are told.
TEST_F(Pulpit, KlasyfikacjaSrodkowTrwalychZMenu) {
  Gdy([] { return Otwarte<OknoModalne>() != nullptr; }, [&] {
    auto* o = Otwarte<OknoModalne>();
    EXPECT_EQ(o->title(), "Wybierz symbol klasyfikacji środków trwałych");
    QWidget* q = Aktywuj(widok, *o);
    auto* lista = dynamic_cast<Przegladarka*>(ZnajdzKontrolke(*o, "Lista"));
    ASSERT_TRUE(lista);
    for (long n = 1; n <= lista->ileWierszy(); ++n)
      if (lista->komorka(n, 1) == Wartosc("741")) lista->przejdzDo(n);
    QTest::mouseClick(Przycisk_(q, "OK"), Qt::LeftButton);
  });
  glowne().akcja("Klasyfikacja środków trwałych (KŚT)…")->trigger();
  EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{"Symbol KŚT 741: stawka amortyzacji 20%."});
}

// Enter in "Szukaj:" narrows the list to what was typed: one row left is
// chosen, several leave the keys on the first of them for the next Enter,
// never the list's unrelated first row.
TEST_F(Pulpit, KlasyfikacjaSzukajEnterem) {
  struct Przypadek {
    QString szukaj;
    bool zostaje;  // the dialog still open after the first Enter
    std::vector<std::string> komunikaty;
  } przypadki[] = {{QStringLiteral("741"), false, {"Symbol KŚT 741: stawka amortyzacji 20%."}},
                   {QStringLiteral("74"), true, {"Symbol KŚT 74: stawka amortyzacji 14%."}},
                   {QStringLiteral("xyz"), true, {}}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.szukaj.toStdString());
    dialogi.wyczysc();
    std::vector<std::string> wiersze;
    Gdy([] { return Otwarte<OknoModalne>() != nullptr; }, [&] {
      auto* o = Otwarte<OknoModalne>();
      Aktywuj(widok, *o);
      auto* lista = dynamic_cast<Przegladarka*>(ZnajdzKontrolke(*o, "Lista"));
      auto* szukaj = ZnajdzKontrolke(*o, "Szukaj");
      ASSERT_TRUE(lista && szukaj);
      Wpisz(widok.wejscie(*szukaj), p.szukaj);
      QTest::keyClick(widok.wejscie(*szukaj), Qt::Key_Return);
      EXPECT_EQ(o->status() == 1, p.zostaje);
      if (o->status() != 1) return;
      for (long n = 1; n <= lista->ileWierszy(); ++n) wiersze.push_back(lista->komorka(n, 1).tekstLub(""));
      // Several found, or none: the dialog stays, the keys on the list's first.
      EXPECT_EQ(lista->biezacy(), wiersze.empty() ? 0 : 1);
      if (wiersze.empty()) {
        o->anuluj();
        return;
      }
      EXPECT_EQ(QApplication::focusWidget(), widok.wejscie(*lista));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    glowne().akcja("Klasyfikacja środków trwałych (KŚT)…")->trigger();
    EXPECT_EQ(dialogi.teksty(), p.komunikaty);
    for (const auto& w : wiersze) EXPECT_TRUE(w.starts_with(p.szukaj.toStdString())) << w;
  }
}

// The asset card file from the fixed-asset menu: the year's asset listed,
// the summary filled, and its card opened for preview from the button.
TEST_F(Pulpit, KartotekaSrodkowTrwalychZMenu) {
  utworzFirme();
  dodajSrodek({{"NR_INWEN", Wartosc("ST/1")}, {"NAZWA", Wartosc("Laptop")}, {"GR_RODZ", Wartosc("491")},
               {"WART_POCZ", Wartosc(Liczba(6000))}});
  auto* k = zMenu<PlanEwidencjiSrodkowTrwalych>("Kartoteka środków trwałych");
  ASSERT_TRUE(k);
  EXPECT_EQ(k->title(), "Kartoteka środków trwałych");
  QWidget* q = Aktywuj(widok, *k);
  EXPECT_TRUE(q->isVisible());
  EXPECT_EQ(k->Przegladarka_->ileWierszy(), 1);
  EXPECT_EQ(AllTrim(k->PoleZbiornika[1]->PobierzZawartosc()), "ST/1");
  QTest::mouseClick(Przycisk_(q, "Podgląd"), Qt::LeftButton);
  auto* p = Otwarte<PodgladSrodkaTrwalego>();
  ASSERT_TRUE(p);
  EXPECT_EQ(AllTrim(p->numerInwentarzowy()), "ST/1");
  p->anuluj();
  // "Nowy" pops the menu of new documents; its second item is the acceptance OT.
  QStringList pozycje;
  wybierzZMenuPodrecznego(2, &pozycje);
  QTest::mouseClick(Przycisk_(q, "Nowy"), Qt::LeftButton);
  EXPECT_EQ(pozycje, (QStringList{"Bilans otwarcia (wprowadź dokument &BO)", "Zakup środka trwałego (wprowadź dokument &OT)"}));
  auto* ot = Otwarte<ZakupSrodkaTrwalego>();
  ASSERT_TRUE(ot);
  EXPECT_EQ(ot->title(), "OT - zakup środka trwałego");
  ot->anuluj();
  k->anuluj();
  EXPECT_TRUE(dialogi.teksty().empty());
}

// The asset documents from the card file: "Usuń" offers the liquidation LT
// first, "Zmień" the modernisation MT first.
TEST_F(Pulpit, DokumentySrodkaTrwalegoZKartoteki) {
  utworzFirme();
  dodajSrodek({{"NR_INWEN", Wartosc("ST/1")}, {"NAZWA", Wartosc("Laptop")}, {"WART_POCZ", Wartosc(Liczba(6000))}});
  auto* k = zMenu<PlanEwidencjiSrodkowTrwalych>("Kartoteka środków trwałych");
  ASSERT_TRUE(k);
  QWidget* q = Aktywuj(widok, *k);
  wybierzZMenuPodrecznego(1);
  QTest::mouseClick(Przycisk_(q, "Usuń"), Qt::LeftButton);
  auto* lt = Otwarte<LikwidacjaSrodkaTrwalego>();
  ASSERT_TRUE(lt);
  EXPECT_EQ(lt->title(), "LT - likwidacja lub zbycie środka trwałego");
  EXPECT_EQ(AllTrim(lt->numerInwentarzowy()), "ST/1");
  lt->anuluj();
  wybierzZMenuPodrecznego(1);
  QTest::mouseClick(Przycisk_(q, "Zmień"), Qt::LeftButton);
  auto* mt = Otwarte<ModernizacjaSrodkaTrwalego>();
  ASSERT_TRUE(mt);
  EXPECT_EQ(mt->title(), "MT - modernizacja środka trwałego");
  mt->anuluj();
  k->anuluj();
  EXPECT_TRUE(dialogi.teksty().empty());
}

// The asset document list from the fixed-asset menu, and an asset's history
// from the card file's "Historia" (and empty from the menu).
TEST_F(Pulpit, DokumentyIHistoriaSrodkaTrwalego) {
  utworzFirme();
  dodajSrodek({{"NR_INWEN", Wartosc("ST/1")}, {"NAZWA", Wartosc("Laptop")}, {"WART_POCZ", Wartosc(Liczba(6000))}});
  auto* d = zMenu<PlanDokumentowSrodkowTrwalych>("Dokumenty środków trwałych");
  ASSERT_TRUE(d);
  EXPECT_TRUE(Aktywuj(widok, *d)->isVisible());
  EXPECT_EQ(d->title(), "Dokumenty środków trwałych");
  d->anuluj();
  auto* pusta = zMenu<PlanHistoriiSrodkaTrwalego>("Historia środka trwałego");
  ASSERT_TRUE(pusta);
  EXPECT_EQ(pusta->title(), "Historia środka trwałego");
  pusta->anuluj();
  auto* k = zMenu<PlanEwidencjiSrodkowTrwalych>("Kartoteka środków trwałych");
  ASSERT_TRUE(k);
  QWidget* q = Aktywuj(widok, *k);
  QTest::mouseClick(Przycisk_(q, "Historia"), Qt::LeftButton);
  auto* h = Otwarte<PlanHistoriiSrodkaTrwalego>();
  ASSERT_TRUE(h);
  EXPECT_EQ(h->title(), "Historia środka trwałego [ST/1]");
  EXPECT_TRUE(Aktywuj(widok, *h)->isVisible());
  h->anuluj();
  k->anuluj();
  EXPECT_TRUE(dialogi.teksty().empty());
}

// The e-invoice menu: the session's state told, and the sign-in dialogs of
// the company's client, given up at the token without a call or a word.
// The depreciation windows from the fixed-asset menu: the statement on the
// accounting month, the plan, the register with the annual table and the
// yearly limits; the opening balance says why it cannot run yet.
TEST_F(Pulpit, ZestawieniaAmortyzacjiZMenu) {
  utworzFirme();
  auto* z = zMenu<PlanWydrukuAmortyzacji>("Zestawienie amortyzacji miesięcznej");
  ASSERT_TRUE(z);
  EXPECT_TRUE(Aktywuj(widok, *z)->isVisible());
  EXPECT_EQ(z->WybranyMiesiac, MiesiacKsiegowy());
  z->anuluj();
  auto* p = zMenu<PlanPlanAmortyzacji>("Plan amortyzacji");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->title(), "Plan amortyzacji środków trwałych\r na rok 2025");
  p->anuluj();
  auto* t = zMenu<PlanTabelaAmortyzacyjna>("Ewidencja i roczna tabela amortyzacyjna");
  ASSERT_TRUE(t);
  t->anuluj();
  auto* l = zMenu<PlanWspolczynnikowSrodkowTrwalych>("Stawki i współczynniki środków trwałych");
  ASSERT_TRUE(l);
  EXPECT_EQ(l->title(), "Stawki i współczynniki środków trwałych");
  l->anuluj();
  glowne().akcja("Bilans otwarcia na następny rok podatkowy…")->trigger();
  EXPECT_EQ(dialogi.ostatni(), "Nie został założony 2026 rok.");
}

TEST_F(Pulpit, SesjaWefoZMenu) {
  utworzFirme();
  glowne().akcja("Stan sesji…")->trigger();
  EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{"Środowisko:    Produkcja\nAdres:         api.ksef.mf.gov.pl\n"
                                                       "Identyfikator: 5260250995\nKod:           000\nOpis:          Brak autoryzacji\n"
                                                       "Aplikacja:     https://ap.ksef.mf.gov.pl/web/\n"});
  dialogi.wyczysc();
  std::vector<std::string> tytuly;
  auto okno = [&](const std::string& tytul, const QString& przycisk) {
    Gdy([tytul] { return Otwarte<OknoModalne>() && Otwarte<OknoModalne>()->title() == tytul; }, [&, przycisk] {
      auto* o = Otwarte<OknoModalne>();
      tytuly.push_back(o->title());
      QTest::mouseClick(Przycisk_(Aktywuj(widok, *o), przycisk), Qt::LeftButton);
    });
  };
  okno("Uwierzytelnianie", "Token");
  okno("Uwierzytelnianie za pomocą tokenu Wefo", "Anuluj");
  glowne().akcja("Uwierzytelnianie…")->trigger();
  EXPECT_EQ(tytuly, (std::vector<std::string>{"Uwierzytelnianie", "Uwierzytelnianie za pomocą tokenu Wefo"}));
  EXPECT_TRUE(dialogi.pokazane().empty()) << dialogi.ostatni();
}

// The certificate sign-in refuses a file that is no certificate or key (the
// company's database by a link, a folder, anything else) in the words the
// store uses, before anything goes to the system, and keeps the dialog with
// what was typed in it.
TEST_F(Pulpit, CertyfikatWefoSprawdzanyPrzedWyslaniem) {
  utworzFirme();
  const std::string dane = KS_DANE_TESTOW;
  const fs::path baza = f_ / "baza.crt", smiec = f_ / "smiec.bin", folder = f_ / "folder";
  fs::create_symlink(f_ / "firma" / "firma.db", baza);
  std::ofstream(smiec) << "to nie jest certyfikat";
  fs::create_directory(folder);
  struct Przypadek {
    std::string certyfikat, klucz, komunikat;
  };
  const Przypadek przypadki[] = {
      {baza.string(), dane + "/krypto/klucz.pem",
       "Plik „" + baza.string() + "” jest plikiem bazy danych otwartej firmy i nie może być tu użyty. Wybierz inny plik."},
      {smiec.string(), dane + "/krypto/klucz.pem", "Plik „" + smiec.string() + "” nie zawiera certyfikatu X.509 (PEM ani DER)."},
      {dane + "/krypto/certyfikat.pem", folder.string(), "„" + folder.string() + "” nie jest zwykłym plikiem. Wybierz plik."},
      {dane + "/krypto/certyfikat.pem", smiec.string(), "Plik „" + smiec.string() + "” nie zawiera klucza prywatnego (PEM ani DER)."},
      {dane + "/krypto/certyfikat.pem", (f_ / "brak.key").string(), "Plik „" + (f_ / "brak.key").string() + "” nie istnieje."},
  };
  auto pole = [](Kontrolka& k, const std::string& nazwa) {
    std::function<Kontrolka*(Kontrolka&)> szukaj = [&](Kontrolka& w) -> Kontrolka* {
      if (w.nazwa == nazwa) return &w;
      for (const auto& d : w.childList())
        if (auto* z = szukaj(*d)) return z;
      return nullptr;
    };
    return szukaj(k);
  };
  const std::string tytul = "Uwierzytelnianie za pomocą certyfikatu Wefo";
  Gdy([] { return Otwarte<OknoModalne>() && Otwarte<OknoModalne>()->title() == "Uwierzytelnianie"; },
      [&] { QTest::mouseClick(Przycisk_(Aktywuj(widok, *Otwarte<OknoModalne>()), "Certyfikat Wefo"), Qt::LeftButton); });
  Gdy([&] { return Otwarte<OknoModalne>() && Otwarte<OknoModalne>()->title() == tytul; }, [&] {
    auto* o = Otwarte<OknoModalne>();
    QWidget* q = Aktywuj(widok, *o);
    // Nothing stored: the keys start in the certificate's field, the first to fill.
    EXPECT_EQ(QApplication::focusWidget(), widok.wejscie(*pole(*o, "PlikCertyfikatu")))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->accessibleName().toStdString() : std::string("brak"));
    for (const auto& p : przypadki) {
      SCOPED_TRACE(p.komunikat);
      dialogi.wyczysc();
      Wpisz(widok.wejscie(*pole(*o, "PlikCertyfikatu")), QString::fromStdString(p.certyfikat));
      Wpisz(widok.wejscie(*pole(*o, "PlikKlucza")), QString::fromStdString(p.klucz));
      Wpisz(widok.wejscie(*pole(*o, "Haslo")), "tajne");
      QTest::mouseClick(Przycisk_(q, "OK"), Qt::LeftButton);
      EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{p.komunikat});
      EXPECT_EQ(o->status(), 1);
      EXPECT_EQ(static_cast<Pole*>(pole(*o, "PlikKlucza"))->PobierzDana().tekstLub(""), p.klucz);
      EXPECT_EQ(static_cast<Pole*>(pole(*o, "Haslo"))->PobierzDana().tekstLub(""), "tajne");
    }
    dialogi.wyczysc();
    QTest::mouseClick(Przycisk_(q, "Anuluj"), Qt::LeftButton);
  });
  glowne().akcja("Uwierzytelnianie…")->trigger();
  EXPECT_TRUE(dialogi.pokazane().empty()) << dialogi.ostatni();
}

// Sending and downloading from the e-invoice menu: a file that is not an
// invoice is refused with its reason before anything is sent, and the
// download first asks for the sign-in, given up without a word.
TEST_F(Pulpit, FakturyWefoZMenu) {
  utworzFirme();
  const fs::path plik = f_ / "nie-faktura.xml";
  std::ofstream(plik) << "<?xml version=\"1.0\"?><Dokument/>";
  Gdy([] { return Dialog<QFileDialog>() != nullptr; }, [&] {
    auto* d = Dialog<QFileDialog>();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Wyślij fakturę do Wefo"));
    d->selectFile(QString::fromStdString(plik.string()));
    static_cast<QDialog*>(d)->accept();
  });
  glowne().akcja("Wyślij plik faktury…")->trigger();
  EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{"Plik \"" + plik.string() + "\" nie jest fakturą ustrukturyzowaną w znanym schemacie."});
  dialogi.wyczysc();
  std::vector<std::string> tytuly;
  Gdy([] { return Otwarte<OknoModalne>() && Otwarte<OknoModalne>()->title() == "Uwierzytelnianie"; }, [&] {
    auto* o = Otwarte<OknoModalne>();
    tytuly.push_back(o->title());
    o->anuluj();
  });
  glowne().akcja("Pobierz faktury zakupu z miesiąca")->trigger();
  EXPECT_EQ(tytuly, std::vector<std::string>{"Uwierzytelnianie"});
  EXPECT_TRUE(dialogi.pokazane().empty()) << dialogi.ostatni();
}

// A received invoice read from the e-invoice menu: the import fields it
// gives, or why the file is refused.
TEST_F(Pulpit, OtrzymanaFakturaZMenu) {
  utworzFirme();
  const fs::path faktura = f_ / "zakup.xml", inny = f_ / "inny.xml";
  std::ofstream(faktura) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Faktura xmlns=\"http://crd.gov.pl/wzor/2025/06/25/13775/\">"
                            "<Naglowek><KodFormularza kodSystemowy=\"FA (3)\" wersjaSchemy=\"1-0E\">FA</KodFormularza>"
                            "<WariantFormularza>3</WariantFormularza></Naglowek><Podmiot1><DaneIdentyfikacyjne><NIP>1234563218</NIP>"
                            "<Nazwa>Hurtownia</Nazwa></DaneIdentyfikacyjne><Adres><KodKraju>PL</KodKraju><AdresL1>ul. Długa 5</AdresL1>"
                            "<AdresL2>00-950 Warszawa</AdresL2></Adres></Podmiot1><Fa><KodWaluty>PLN</KodWaluty><P_1>2025-03-03</P_1>"
                            "<P_2>FZ 1/2025</P_2><P_13_1>100.00</P_13_1><P_14_1>23.00</P_14_1><P_15>123.00</P_15><Adnotacje><P_16>1</P_16>"
                            "<P_17>2</P_17><P_18>2</P_18><P_18A>2</P_18A></Adnotacje></Fa></Faktura>";
  std::ofstream(inny) << "<?xml version=\"1.0\"?><Dokument/>";
  for (const fs::path& p : {faktura, inny}) {
    Gdy([] { return Dialog<QFileDialog>() != nullptr; }, [&, p] {
      auto* d = Dialog<QFileDialog>();
      EXPECT_EQ(d->windowTitle(), QStringLiteral("Czytaj otrzymaną fakturę"));
      d->selectFile(QString::fromStdString(p.string()));
      static_cast<QDialog*>(d)->accept();
    });
    glowne().akcja("Czytaj otrzymaną fakturę…")->trigger();
  }
  EXPECT_EQ(dialogi.teksty(),
            (std::vector<std::string>{"NAZWA_PEL = Hurtownia\nNIP = 1234563218\nADRES = ul. Długa 5\nKOD = 00-950\nMIASTO = Warszawa\n"
                                      "KRAJ = Polska\nNUMER_DOK = FZ 1/2025\nDATA = 03.03.2025\nDATA_OTRZ = 03.03.2025\n"
                                      "DATA_DOST = 03.03.2025\nDATA_ZDAR = 03.03.2025\nDATA_SPRZ = 03.03.2025\nWALUTA = PLN\n"
                                      "NETTO22 = 100.00\nVAT22 = 23.00\nNETTO0 = 0.00\nNETTOZWOL = 0.00\nKWOTA = 123.00\n"
                                      "UWAGI = Firma nie jest ani sprzedawcą, ani nabywcą na tej fakturze; Metoda kasowa\nKOLUMNA = 14\nREJESTR = 0\n",
                                      "Plik „" + inny.string() + "” nie jest fakturą ustrukturyzowaną (brak elementu Faktura)."}));
}

// An invoice file shown from the e-invoice menu as the PDF of its
// visualisation, in the PDF window; a file that is no invoice is refused.
TEST_F(Pulpit, WizualizacjaPlikuZMenu) {
  utworzFirme();
  const fs::path faktura = f_ / "sprzedaz.xml", inny = f_ / "inny.xml";
  std::ofstream(faktura) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Faktura xmlns=\"http://crd.gov.pl/wzor/2025/06/25/13775/\">"
                            "<Naglowek><KodFormularza kodSystemowy=\"FA (3)\" wersjaSchemy=\"1-0E\">FA</KodFormularza>"
                            "<WariantFormularza>3</WariantFormularza></Naglowek><Podmiot1><DaneIdentyfikacyjne><NIP>1234563218</NIP>"
                            "<Nazwa>Hurtownia</Nazwa></DaneIdentyfikacyjne></Podmiot1><Fa><KodWaluty>PLN</KodWaluty><P_1>2025-03-03</P_1>"
                            "<P_2>FZ 1/2025</P_2><P_13_1>100.00</P_13_1><P_14_1>23.00</P_14_1><P_15>123.00</P_15></Fa></Faktura>";
  std::ofstream(inny) << "<?xml version=\"1.0\"?><Dokument/>";
  int stron = 0;
  QString tytul;
  for (const fs::path& p : {faktura, inny}) {
    Gdy([] { return Dialog<QFileDialog>() != nullptr; }, [&, p] {
      auto* d = Dialog<QFileDialog>();
      EXPECT_EQ(d->windowTitle(), QStringLiteral("Wizualizacja faktury z pliku"));
      d->selectFile(QString::fromStdString(p.string()));
      static_cast<QDialog*>(d)->accept();
      if (p == faktura)
        Gdy([] { return dynamic_cast<OknoWizualizacji*>(QApplication::activeModalWidget()) != nullptr; }, [&] {
          auto* o = dynamic_cast<OknoWizualizacji*>(QApplication::activeModalWidget());
          stron = o->stron();
          tytul = o->windowTitle();
          o->accept();
        });
    });
    glowne().akcja("Wizualizacja faktury z pliku…")->trigger();
  }
  EXPECT_EQ(stron, 1);
  EXPECT_EQ(tytul, QStringLiteral("Podgląd faktury Wefo"));
  EXPECT_EQ(dialogi.teksty(),
            std::vector<std::string>{"Nie można pokazać faktury: plik nie jest fakturą ustrukturyzowaną (brak elementu Faktura lub Fa)."});
}

// ---- screenshots for a person to look at (kept, not compared)

class StronaProby : public OpcjeCustom {
 public:
  using OpcjeCustom::OpcjeCustom;
  int Count() const override { return 4; }
  int zmian = 0;
  std::shared_ptr<PoleTekstowe> prefiks;
  void tworzPola(int& y) override {
    y = header(y, "Numeracja dokumentów");
    auto z = Nowy<PoleZaznaczenia>(this, Punkt{10, y}, "Numeruj dowody wewnętrzne", Rozmiar{250, 20});
    z->create();
    y -= 30;
    Nowy<Napis>(this, Punkt{10, y}, "Prefiks numeru", Rozmiar{130, 20})->create();
    prefiks = Nowy<PoleTekstowe>(this, Punkt{150, y}, Rozmiar{120, 20}, 10);
    prefiks->create();
    y -= 30;
  }
  void poZmianie() override { ++zmian; }
};

TEST_F(Pulpit, ZmianaIZamkniecieOkresuWOknach) {
  utworzFirme();
  auto* z = zMenu<ZmienMiesiac>("Zmiana okresu księgowego…");
  ASSERT_TRUE(z);
  QWidget* q = Aktywuj(widok, *z);
  EXPECT_EQ(q->windowTitle(), QStringLiteral("Zmiana okresu księgowego"));
  // The year's list is one row high, at the top of the model's drop-down area.
  EXPECT_LE(widok.qt(*z->poleRoku)->height(), 30);
  // The lock's row fits the window: its text whole, then both buttons.
  auto* zamkniety = qobject_cast<QLabel*>(widok.qt(*z->oZamkniety));
  ASSERT_TRUE(zamkniety);
  EXPECT_EQ(zamkniety->text(), QStringLiteral("Żaden okres księgowy nie jest zamknięty"));
  EXPECT_LE(zamkniety->fontMetrics().horizontalAdvance(zamkniety->text()), zamkniety->width());
  EXPECT_LT(zamkniety->geometry().right(), Przycisk_(q, "Zamknij")->geometry().left());
  EXPECT_LE(Przycisk_(q, "Otwórz")->geometry().right(), q->width() - 1);
  Wypelnij(widok, *z->poleMiesiaca, "Marzec");
  Zrzut(q, "zmiana-okresu");
  QTest::mouseClick(Przycisk_(q, "OK"), Qt::LeftButton);
  EXPECT_EQ(z->status(), 0);
  EXPECT_EQ(MiesiacKsiegowy(), 3);
  EXPECT_EQ(glowne().windowTitle(), QStringLiteral("Księgowość — Firma Testowa — Marzec 2025"));
  // The month chosen is where the company opens again, here and in the command-line host.
  glowne_.reset();
  ZamknijWszystkieDane();
  ASSERT_TRUE(glowne().otworzFirme(f_ / "firma"));
  EXPECT_EQ(glowne().windowTitle(), QStringLiteral("Księgowość — Firma Testowa — Marzec 2025"));
  glowne_.reset();
  ZamknijWszystkieDane();
  std::ostringstream out, err;
  std::string k = (f_ / "firma").string();
  const char* argv[] = {"ksiegowosc", "firma", "--katalog", k.c_str()};
  ASSERT_EQ(UruchomHosta(4, argv, out, err), 0) << err.str();
  EXPECT_NE(out.str().find("Okres księgowy:   Marzec 2025"), std::string::npos) << out.str();
  const char* okres[] = {"ksiegowosc", "okres", "--katalog", k.c_str(), "2025", "7"};
  ASSERT_EQ(UruchomHosta(6, okres, out, err), 0) << err.str();
  ZamknijWszystkieDane();
  ASSERT_TRUE(glowne().otworzFirme(f_ / "firma"));
  EXPECT_EQ(glowne().windowTitle(), QStringLiteral("Księgowość — Firma Testowa — Lipiec 2025"));

  // The period lock, from its own menu row.
  auto* zo = zMenu<ZamknijOkres>("Zamknięcie okresu…");
  ASSERT_TRUE(zo);
  q = Aktywuj(widok, *zo);
  Wypelnij(widok, *zo->poleMiesiaca, "Luty");
  Zrzut(q, "zamkniecie-okresu");
  dialogi.odpowiedz(true);
  QTest::mouseClick(Przycisk_(q, "OK"), Qt::LeftButton);
  EXPECT_EQ(zo->status(), 0);
  auto u = ZrodloObszaru::otworz("USTAW");
  ASSERT_EQ(u->ileWierszy(), 1);
  u->idzDoPozycji(1);
  EXPECT_EQ(u->wartoscPola("ZAMK_DATA").dataLub(), Data(2025, 2, 28));
  u->zamknij();
  EXPECT_EQ(dialogi.teksty(), (std::vector<std::string>{"Czy zamknąć okres księgowy do końca lutego 2025 r.?",
                                                         "Okres księgowy został zamknięty do końca lutego 2025 r."}));
  EXPECT_NE(glowne().tekstStatusu().indexOf(QStringLiteral("Okres: Lipiec 2025 |")), -1) << glowne().tekstStatusu().toStdString();
  // Closing the month being worked in shows in the status bar at once.
  glowne().akcja("Zamknięcie okresu…")->trigger();
  zo = Otwarte<ZamknijOkres>();
  ASSERT_TRUE(zo);
  q = Aktywuj(widok, *zo);
  Wypelnij(widok, *zo->poleMiesiaca, "Lipiec");
  dialogi.odpowiedz(true);
  QTest::mouseClick(Przycisk_(q, "OK"), Qt::LeftButton);
  EXPECT_NE(glowne().tekstStatusu().indexOf(QStringLiteral("Okres: Lipiec 2025 (zamknięty)")), -1) << glowne().tekstStatusu().toStdString();
}

// "Zamknij" in the period dialog opens the closing window modal over it;
// closed there, the dialog's line says so at once, and "Otwórz" opens it again.
TEST_F(Pulpit, ZamknijWOknieZmianyOkresuOtwieraOknoModalne) {
  utworzFirme();
  auto* z = zMenu<ZmienMiesiac>("Zmiana okresu księgowego…");
  ASSERT_TRUE(z);
  QWidget* q = Aktywuj(widok, *z);
  auto zamkniety = [&] { return qobject_cast<QLabel*>(widok.qt(*z->oZamkniety)); };
  QString tytul;
  Gdy([] { return Otwarte<ZamknijOkres>() && QApplication::activeModalWidget(); }, [&] {
    auto* zo = Otwarte<ZamknijOkres>();
    tytul = QApplication::activeModalWidget()->windowTitle();
    Wypelnij(widok, *zo->poleMiesiaca, "Styczeń");
    QTest::mouseClick(Przycisk_(widok.qt(*zo), "OK"), Qt::LeftButton);
  });
  dialogi.odpowiedz(true);
  QTest::mouseClick(Przycisk_(q, "Zamknij"), Qt::LeftButton);
  EXPECT_EQ(tytul, QStringLiteral("Zamykanie okresu księgowego"));
  EXPECT_FALSE(Otwarte<ZamknijOkres>());
  EXPECT_EQ(z->status(), 1);
  ASSERT_TRUE(zamkniety());
  EXPECT_EQ(zamkniety()->text(), QStringLiteral("Okres zamknięty do końca stycznia 2025 r."));
  EXPECT_TRUE(Przycisk_(q, "Otwórz")->isEnabled());
  dialogi.odpowiedz(true);
  QTest::mouseClick(Przycisk_(q, "Otwórz"), Qt::LeftButton);
  EXPECT_EQ(zamkniety()->text(), QStringLiteral("Żaden okres księgowy nie jest zamknięty"));
  EXPECT_EQ(dialogi.teksty(), (std::vector<std::string>{"Czy zamknąć okres księgowy do końca stycznia 2025 r.?",
                                                         "Okres księgowy został zamknięty do końca stycznia 2025 r.",
                                                         "Czy otworzyć wszystkie zamknięte okresy księgowe?",
                                                         "Wszystkie okresy księgowe są otwarte."}));
  z->anuluj();
}

TEST_F(Pulpit, EnterPoWyborzeMiesiacaZmieniaOkres) {
  utworzFirme();
  auto* z = zMenu<ZmienMiesiac>("Zmiana okresu księgowego…");
  ASSERT_TRUE(z);
  Aktywuj(widok, *z);
  Wypelnij(widok, *z->poleMiesiaca, "Kwiecień");
  QTest::keyClick(widok.qt(*z->poleMiesiaca), Qt::Key_Return);
  EXPECT_EQ(z->status(), 0);
  EXPECT_EQ(MiesiacKsiegowy(), 4);
  EXPECT_FALSE(Otwarte<ZamknijOkres>());
  EXPECT_TRUE(dialogi.teksty().empty());
}

// The import's option pages from the Settings menu: the partner page saves
// what the user ticks into the company's settings file; the long import
// page opens and closes.
TEST_F(Pulpit, StronyOpcjiImportuZMenuUstawien) {
  utworzFirme();
  Gdy([] { return Otwarte<OknoOpcji>() != nullptr; }, [&] {
    auto* o = Otwarte<OknoOpcji>();
    auto* strona = dynamic_cast<OpcjeImportowaniaWprowadzanieKontrahentow*>(o->strona().get());
    ASSERT_TRUE(strona);
    QWidget* q = Aktywuj(widok, *o);
    EXPECT_EQ(q->windowTitle(), QStringLiteral("Importowanie – kontrahenci"));
    Wypelnij(widok, *strona->oUnikajKodPL, "x");
    QTest::mouseClick(Przycisk_(q, "OK"), Qt::LeftButton);
  });
  glowne().akcja("Importowanie – kontrahenci…")->trigger();
  IniFile ini;
  ini.load(OpcjeWpisu::PlikUstawien());
  EXPECT_EQ(ini.get(SekcjaImportu, "UnikajKodPL"), "tak");

  Gdy([] { return Otwarte<OknoOpcji>() != nullptr; }, [&] {
    auto* o = Otwarte<OknoOpcji>();
    ASSERT_TRUE(dynamic_cast<OpcjeImportowania*>(o->strona().get()));
    QWidget* q = Aktywuj(widok, *o);
    Zrzut(q, "opcje-importowania");
    QTest::mouseClick(Przycisk_(q, "Anuluj"), Qt::LeftButton);
  });
  glowne().akcja("Importowanie…")->trigger();
  EXPECT_FALSE(Otwarte<OknoOpcji>());
}

// An options page keeps the keyboard's promises: Esc on a change asks
// "Zapisać zmiany?" (Anuluj stays, Nie drops it), Esc on no change closes
// unasked, Ctrl+S saves.
TEST_F(Pulpit, StronaOpcjiPytaPrzedEscAZapisujeCtrlS) {
  utworzFirme();
  Host().ustawZmienna("TypNumeracji", 0);
  auto otworz = [&](const std::function<void(OknoOpcji&, OpcjeNumeracji&)>& f) {
    Gdy([] { return Otwarte<OknoOpcji>() != nullptr; }, [&] {
      auto* o = Otwarte<OknoOpcji>();
      auto* strona = dynamic_cast<OpcjeNumeracji*>(o->strona().get());
      ASSERT_TRUE(strona);
      Aktywuj(widok, *o);
      f(*o, *strona);
      if (o->status() == 1) o->anuluj();
    });
    glowne().akcja("Numeracja ewidencji przychodów…")->trigger();
  };
  otworz([&](OknoOpcji& o, OpcjeNumeracji& s) {
    Wypelnij(widok, *s.oCiagla, "x");
    dialogi.wyczysc();
    dialogi.odpowiedzAnuluj();
    QTest::keyClick(widok.wejscie(*s.oCiagla), Qt::Key_Escape);
    EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{"Zapisać zmiany?"});
    ASSERT_EQ(o.status(), 1);
    dialogi.odpowiedz(false);
    QTest::keyClick(widok.wejscie(*s.oCiagla), Qt::Key_Escape);
    EXPECT_NE(o.status(), 1);
  });
  EXPECT_EQ(Host().zmienna("TypNumeracji").calkowitaLub(-1), 0);
  otworz([&](OknoOpcji& o, OpcjeNumeracji& s) {
    dialogi.wyczysc();
    QTest::keyClick(widok.wejscie(*s.oMiesieczna), Qt::Key_Escape);
    EXPECT_TRUE(dialogi.teksty().empty());
    EXPECT_NE(o.status(), 1);
  });
  otworz([&](OknoOpcji& o, OpcjeNumeracji& s) {
    Wypelnij(widok, *s.oCiagla, "x");
    dialogi.wyczysc();
    QTest::keyClick(widok.wejscie(*s.oCiagla), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(dialogi.teksty().empty());
    EXPECT_NE(o.status(), 1);
  });
  EXPECT_EQ(Host().zmienna("TypNumeracji").calkowitaLub(-1), 1);
}

TEST_F(Pulpit, StronyOpcjiZMenuUstawien) {
  utworzFirme();
  EXPECT_EQ(OknoGlowne::stronyMenu(), NazwyStronOpcji());
  Host().ustawZmienna("TypNumeracji", 0);
  Gdy([] { return Otwarte<OknoOpcji>() != nullptr; }, [&] {
    auto* o = Otwarte<OknoOpcji>();
    auto* strona = dynamic_cast<OpcjeNumeracji*>(o->strona().get());
    ASSERT_TRUE(strona);
    QWidget* q = Aktywuj(widok, *o);
    EXPECT_EQ(q->windowTitle(), QStringLiteral("Numeracja ewidencji przychodów"));
    // An either/or set shows as radio buttons, the stored choice marked.
    auto* miesieczna = qobject_cast<QRadioButton*>(widok.qt(*strona->oMiesieczna));
    ASSERT_TRUE(miesieczna);
    EXPECT_TRUE(miesieczna->isChecked());
    Wypelnij(widok, *strona->oCiagla, "x");
    // The choices are exclusive: the page's own handler cleared the other.
    EXPECT_FALSE(strona->oMiesieczna->PobierzDana().logicznaLub(true));
    EXPECT_FALSE(miesieczna->isChecked());
    // No empty band above the first row nor between the last row and the buttons.
    QWidget* pierwszy = widok.qt(*strona->oMiesieczna);
    EXPECT_LE(pierwszy->mapTo(q, QPoint(0, 0)).y(), 12);
    int dolPol = 0;
    for (auto& k : strona->childList())
      if (k->isVisible() && widok.qt(*k)) dolPol = std::max(dolPol, widok.qt(*k)->mapTo(q, QPoint(0, widok.qt(*k)->height())).y());
    EXPECT_LE(Przycisk_(q, "OK")->y() - dolPol, 30);
    EXPECT_LE(Przycisk_(q, "OK")->geometry().bottom(), q->height());
    // F1 in the dialog tells its keys; the dialog stays open.
    QTest::keyClick(widok.wejscie(*strona->oCiagla), Qt::Key_F1);
    EXPECT_EQ(dialogi.ostatni(), "Okno „Numeracja ewidencji przychodów”\n\nTab – następne pole, Shift+Tab – poprzednie.\n"
                                 "OK zatwierdza; pole z błędem zostaje zaznaczone, a okno otwarte.\nAnuluj albo Esc zamyka okno bez zmian.");
    EXPECT_EQ(o->status(), 1);
    Zrzut(q, "opcje-numeracji");
    QTest::mouseClick(Przycisk_(q, "OK"), Qt::LeftButton);
  });
  glowne().akcja("Numeracja ewidencji przychodów…")->trigger();
  EXPECT_EQ(Host().zmienna("TypNumeracji").calkowitaLub(-1), 1);

  Gdy([] { return Otwarte<OknoOpcji>() != nullptr; }, [&] {
    auto* o = Otwarte<OknoOpcji>();
    auto* strona = dynamic_cast<OpcjeUdzialuSprzedazyOpodatkowanej*>(o->strona().get());
    ASSERT_TRUE(strona);
    QWidget* q = Aktywuj(widok, *o);
    // The drop-down shows its longest item whole.
    auto* typ = qobject_cast<QComboBox*>(widok.qt(*strona->oTyp));
    EXPECT_GE(typ->width(), typ->fontMetrics().horizontalAdvance(QStringLiteral("automatycznie")) + 20);
    Zrzut(q, "opcje-udzialu-sprzedazy");
    QTest::mouseClick(Przycisk_(q, "Anuluj"), Qt::LeftButton);
  });
  glowne().akcja("Udział sprzedaży opodatkowanej…")->trigger();
  for (auto [strona, wiersz] : {std::pair{"OpcjeWefo", "Wefo…"}, std::pair{"OpcjeWefoCertyfikatyBiura", "Certyfikaty Wefo biura…"}}) {
    Gdy([] { return Otwarte<OknoOpcji>() != nullptr; }, [&, strona = strona] {
      auto* o = Otwarte<OknoOpcji>();
      QWidget* q = Aktywuj(widok, *o);
      Zrzut(q, std::string("opcje-") + strona);
      QTest::mouseClick(Przycisk_(q, "Anuluj"), Qt::LeftButton);
    });
    glowne().akcja(QString::fromUtf8(wiersz))->trigger();
  }
}

// Spare width is shared by all columns: none takes the rest while another
// cuts its heading.
TEST_F(Pulpit, KolumnyListyRozlozone) {
  utworzFirme();
  auto* lista = zMenu<Kartoteka>("Formy płatności");
  ASSERT_TRUE(lista);
  QWidget* q = Aktywuj(widok, *lista);
  q->resize(q->width() + 200, q->height());
  QApplication::processEvents();
  auto* tabela = qobject_cast<QTableView*>(widok.wejscie(*lista->Przegladarka_));
  ASSERT_TRUE(tabela);
  auto* naglowek = tabela->horizontalHeader();
  const int szer = tabela->viewport()->width();
  int suma = 0, widoczne = 0;
  for (int c = 0; c < tabela->model()->columnCount(); ++c) {
    if (tabela->isColumnHidden(c)) continue;
    ++widoczne;
    suma += tabela->columnWidth(c);
    EXPECT_LE(tabela->columnWidth(c) * 10, szer * 4) << c;
    QString tytul = tabela->model()->headerData(c, Qt::Horizontal).toString();
    for (const QString& l : tytul.split(QLatin1Char('\n')))
      EXPECT_GE(tabela->columnWidth(c), naglowek->fontMetrics().horizontalAdvance(l)) << l.toStdString();
  }
  EXPECT_GE(widoczne, 3);
  EXPECT_NEAR(suma, szer, 1);
  lista->anuluj();
}

// A hint passing over the status bar leaves the company and the period shown.
TEST_F(Pulpit, PodpowiedzNieZaslaniaFirmy) {
  utworzFirme();
  glowne().show();
  const QString przed = glowne().tekstStatusu();
  QStatusTipEvent e(QStringLiteral("Podpowiedź pola"));
  QApplication::sendEvent(&glowne(), &e);
  EXPECT_TRUE(glowne().statusBar()->currentMessage().isEmpty());
  EXPECT_EQ(glowne().tekstStatusu(), przed);
  for (auto* l : glowne().statusBar()->findChildren<QLabel*>())
    if (l->text().contains(QStringLiteral("Firma Testowa"))) { EXPECT_TRUE(l->isVisible()); }
}

TEST_F(Pulpit, PanelKwotVATWOknie) {
  utworzFirme();
  OTWORZZBIOR("WPISYT");
  RECAPPEND();
  auto okno = std::make_shared<Okno>(nullptr, Punkt{}, Rozmiar{420, 420}, "Kwoty VAT");
  okno->create();
  auto panel = Nowy<PoleStawekVAT>(okno->drawingArea(), Punkt{10, 10}, Rozmiar{400, 400},
                                   UtworzBlok([](Argumenty) { return Wartosc(Data(2025, 1, 15)); }),
                                   UtworzBlok([](Argumenty) { return Wartosc("PLN"); }));
  panel->UtworzStawkiVAT();
  panel->WlaczeniePol(1);
  PozycjaStawkiVAT* w23 = nullptr;
  for (auto& w : panel->PozycjaStawkiVAT())
    if (w->StawkaVAT() == 22) w23 = dynamic_cast<PozycjaStawkiVAT*>(w.get());
  ASSERT_TRUE(w23);
  QWidget* q = Aktywuj(widok, *okno);
  Wpisz(widok.wejscie(*w23->oNetto), "100");
  QTest::keyClick(widok.wejscie(*w23->oNetto), Qt::Key_Tab);
  EXPECT_EQ(w23->Vat(), Liczba::z("23"));
  EXPECT_EQ(panel->RazemNetto(), Liczba::z("100"));
  EXPECT_EQ(panel->RazemVat(), Liczba::z("23"));
  EXPECT_EQ(qobject_cast<QLineEdit*>(widok.wejscie(*w23->oVAT))->text(), QString::fromStdString(w23->oVAT->PobierzZawartosc()));
  Zrzut(q, "panel-kwot-vat");
  okno->destroy();
}

TEST_F(Pulpit, ZrzutyOkienDoObejrzenia) {
  std::vector<fs::path> pliki;
  // The new-company window, filled in.
  Gdy([] { return Otwarte<NowaFirma>() != nullptr; }, [&] {
    auto* o = Otwarte<NowaFirma>();
    // Neither the book nor the lump sum, no VAT: a company as these cases had it before the form asked.
    o->pOpodatkowanie->UstawDana(Wartosc(0));
    o->pVat->UstawDana(Wartosc(0));
    QWidget* q = Aktywuj(widok, *o);
    Wpisz(widok.wejscie(*o->pNazwa), "Przykładowa Firma Handlowa Józef Żółć");
    pliki.push_back(Zrzut(q, "nowa-firma"));
    QTest::mouseClick(Przycisk_(q, "OK"), Qt::LeftButton);
  });
  zMenuZDialogiem("Nowa firma…", f_ / "firma");
  ASSERT_TRUE(otwartaZ(f_ / "firma"));
  glowne().show();
  pliki.push_back(Zrzut(&glowne(), "okno-glowne"));

  // An option page, typed into through the view.
  auto opcje = std::make_shared<OknoOpcji>(nullptr, "Opcje numeracji");
  auto strona = opcje->ustawStrone<StronaProby>();
  opcje->przygotuj();
  QWidget* q = Aktywuj(widok, *opcje);
  Wpisz(widok.wejscie(*strona->prefiks), "DW/");
  QTest::keyClick(widok.wejscie(*strona->prefiks), Qt::Key_Tab);
  EXPECT_EQ(strona->zmian, 1);
  pliki.push_back(Zrzut(q, "strona-opcji"));
  opcje->anuluj();

  // A card file and its form.
  auto* lista = zMenu<Kartoteka>("Kontrahenci");
  pliki.push_back(Zrzut(Aktywuj(widok, *lista), "kontrahenci"));
  lista->nowy("Kontrahent");
  pliki.push_back(Zrzut(Aktywuj(widok, *Otwarte<EdycjaKartoteki>()), "kontrahent"));
  Otwarte<EdycjaKartoteki>()->anuluj();
  // The company's data, tab by tab, and a partner's card.
  auto* dane = zMenu<EdycjaDanychFirmy>("Dane firmy…");
  ASSERT_TRUE(dane);
  for (int z = 1; z <= static_cast<int>(dane->zakladki->zakladki().size()); ++z) {
    dane->zakladki->wybierz(z);
    pliki.push_back(Zrzut(Aktywuj(widok, *dane), "dane-firmy-" + std::to_string(z)));
  }
  dane->anuluj();
  auto* wspolnicy = zMenu<Kartoteka>("Wspólnicy");
  ASSERT_TRUE(wspolnicy);
  wspolnicy->nowy("Wspólnik");
  auto* wspolnik = Otwarte<EdycjaWspolnika>();
  ASSERT_TRUE(wspolnik);
  for (int z = 1; z <= 3; ++z) {
    wspolnik->zakladki->wybierz(z);
    pliki.push_back(Zrzut(Aktywuj(widok, *wspolnik), "wspolnik-" + std::to_string(z)));
  }
  wspolnik->anuluj();
  wspolnicy->anuluj();
  for (const char* menu : {"Konta", "Formy płatności", "Waluty", "Kursy walut"}) {
    glowne().akcja(menu)->trigger();
    auto* k = Otwarte<Kartoteka>();
    ASSERT_TRUE(k) << menu;
    pliki.push_back(Zrzut(Aktywuj(widok, *k), std::string("lista-") + menu));
    k->anuluj();
  }
  for (const auto& p : pliki) EXPECT_GT(fs::file_size(p), 1000u) << p;
}
}  // namespace

namespace {
class PulpitKartoteki : public Pulpit {};

// A card is refused with the field's own message, and a currency code is kept upper-case.
TEST_F(PulpitKartoteki, KartyZBlednymiWartosciamiOdrzucone) {
  utworzFirme();
  struct P {
    const char* menu;
    std::vector<QString> wartosci;
    std::string komunikat;
  } przypadki[] = {
      {"Kontrahenci", {"ABC", "", "", "", "999", "Płock", ""}, "Kod pocztowy w Polsce ma postać 00-000."},
      {"Formy płatności", {"zła", "przelew", "-5", ""}, "Termin płatności nie może być ujemny."},
      {"Waluty", {"E1", "euro"}, "Kod waluty to trzy litery, np. EUR."},
      {"Kontrahenci", {"ABC", "", "", "", "", "", "", "czek"}, "Formy płatności \"czek\" nie ma w kartotece (Kartoteki → Formy płatności)."},
      {"Kontrahenci", {"ABC", "", "", "", "", "", "", "", "999"}, "Konta 999 nie ma w planie kont roku 2025 (Kartoteki → Konta)."},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.menu);
    glowne().akcja(p.menu)->trigger();
    auto* lista = Otwarte<Kartoteka>();
    ASSERT_TRUE(lista);
    QWidget* ql = Aktywuj(widok, *lista);
    QTest::mouseClick(Przycisk_(ql, "Dodaj"), Qt::LeftButton);
    auto* e = Otwarte<EdycjaKartoteki>();
    ASSERT_TRUE(e);
    QWidget* qe = Aktywuj(widok, *e);
    for (size_t i = 0; i < p.wartosci.size(); ++i)
      if (!p.wartosci[i].isEmpty()) Wypelnij(widok, *e->Pole(static_cast<int>(i) + 1), p.wartosci[i]);
    QTest::mouseClick(Przycisk_(qe, "OK"), Qt::LeftButton);
    EXPECT_EQ(dialogi.ostatni(), p.komunikat);
    EXPECT_EQ(e->status(), 1);
    e->anuluj();
    lista->anuluj();
  }
  auto* lista = zMenu<Kartoteka>("Waluty");
  QWidget* ql = Aktywuj(widok, *lista);
  QTest::mouseClick(Przycisk_(ql, "Dodaj"), Qt::LeftButton);
  auto* e = Otwarte<EdycjaKartoteki>();
  QWidget* qe = Aktywuj(widok, *e);
  Wypelnij(widok, *e->Pole(EdycjaKartoteki::Klucz), "xyz");
  Wypelnij(widok, *poleKarty(*e, "NAZWA"), "próbna");
  QTest::mouseClick(Przycisk_(qe, "OK"), Qt::LeftButton);
  EXPECT_TRUE(Waluty::istnieje("XYZ"));
  lista->anuluj();
}
}  // namespace

namespace {
// A posted document naming a partner and an account.
void dokumentZaksiegowany(const std::string& kontrahent, const std::string& konto) {
  KontekstZbioru kz;
  OTWORZZBIOR("DZIENNIK");
  ASSERT_TRUE(RECAPPEND());
  FieldPut("NAZWA_SKR", kontrahent);
  FieldPut("KONTO", konto);
  RECUNLOCK();
  DbCommit();
  ZamknijZbior();
}

// Delete on a row: a card documents use stays, with where it is used; an unused one goes.
TEST_F(PulpitKartoteki, UsuniecieKartyUzywanejOdmowione) {
  utworzFirme();
  KartotekaKlientow::zapisz({.nazwaSkr = "ŻABKA", .nip = "5260250995"});
  KartotekaKlientow::zapisz({.nazwaSkr = "ZBĘDNY"});
  PlanKont::zapisz({.konto = "401", .nazwa = "Zużycie materiałów", .ksiega = 10});
  PlanKont::zapisz({.konto = "402", .nazwa = "Usługi obce", .ksiega = 13});
  dokumentZaksiegowany("ŻABKA", "401");
  struct P {
    const char* menu;
    const char* uzywana;
    const char* wolna;
    std::string pytanie, odmowa;
  } przypadki[] = {
      {"Kontrahenci", "ŻABKA", "ZBĘDNY", "Czy usunąć kontrahenta ŻABKA?",
       "Nie można usunąć kontrahenta ŻABKA: występuje w dokumentach zaksięgowanych (1)."},
      {"Konta", "401", "402", "Czy usunąć konto 401?", "Nie można usunąć konta 401: występuje w dokumentach zaksięgowanych (1)."},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.menu);
    glowne().akcja(p.menu)->trigger();
    auto* lista = Otwarte<Kartoteka>();
    ASSERT_TRUE(lista);
    Aktywuj(widok, *lista);
    auto* t = qobject_cast<QTableView*>(widok.wejscie(*lista->Przegladarka_));
    auto wiersz = [&](const char* klucz) {
      for (long n = 1; n <= lista->Przegladarka_->ileWierszy(); ++n)
        if (AllTrim(lista->Przegladarka_->komorka(n, 1).tekstLub("")) == klucz) return n;
      return 0L;
    };
    long ile = lista->Przegladarka_->ileWierszy();
    lista->Przegladarka_->przejdzDo(wiersz(p.uzywana));
    dialogi.odpowiedz(true);
    QTest::keyClick(t, Qt::Key_Delete);
    ASSERT_GE(dialogi.teksty().size(), 2u);
    EXPECT_EQ(dialogi.teksty().end()[-2], p.pytanie);
    EXPECT_EQ(dialogi.ostatni(), p.odmowa);
    EXPECT_EQ(lista->Przegladarka_->ileWierszy(), ile);
    lista->Przegladarka_->przejdzDo(wiersz(p.wolna));
    dialogi.odpowiedz(true);
    QTest::keyClick(t, Qt::Key_Delete);
    EXPECT_EQ(lista->Przegladarka_->ileWierszy(), ile - 1);
    EXPECT_EQ(wiersz(p.wolna), 0);
    EXPECT_NE(wiersz(p.uzywana), 0);
    lista->anuluj();
  }
  EXPECT_FALSE(KartotekaKlientow::znajdz("ZBĘDNY"));
  EXPECT_FALSE(PlanKont::znajdz("402"));
  EXPECT_TRUE(KartotekaKlientow::znajdz("ŻABKA"));
  EXPECT_EQ(dialogi.nieuzyteOdpowiedzi(), 0u);
}
}  // namespace

namespace {
// The short names of a list's rows, in the order shown.
std::vector<std::string> Skroty(Kartoteka& lista) {
  std::vector<std::string> w;
  for (long n = 1; n <= lista.Przegladarka_->ileWierszy(); ++n) w.push_back(AllTrim(lista.Przegladarka_->komorka(n, 1).tekstLub("")));
  return w;
}

// Search narrows the list, letters typed on it jump to a row, a column's title sorts by it.
TEST_F(PulpitKartoteki, SzukanieSkokISortowanie) {
  utworzFirme();
  KartotekaKlientow::zapisz({.nazwaSkr = "BETA", .miasto = "Kraków"});
  KartotekaKlientow::zapisz({.nazwaSkr = "ŻABKA", .nazwaPel = "Żabka Polska sp. z o.o.", .miasto = "Gdańsk"});
  KartotekaKlientow::zapisz({.nazwaSkr = "ALFA", .nazwaPel = "Alfa 100% Serwis", .miasto = "Warszawa"});
  auto* lista = zMenu<Kartoteka>("Kontrahenci");
  ASSERT_TRUE(lista);
  Aktywuj(widok, *lista);
  auto* t = qobject_cast<QTableView*>(widok.wejscie(*lista->Przegladarka_));
  EXPECT_EQ(Skroty(*lista), (std::vector<std::string>{"ALFA", "BETA", "ŻABKA"}));
  // No column's title is cut ("Kod pocztowy", "Dokument zapłaty" were).
  for (const auto& k : lista->Przegladarka_->kolumny()) EXPECT_GT(k->szerokosc, static_cast<int>(Len(k->tytul))) << k->tytul;

  QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  QTest::keyClicks(t, "be");
  EXPECT_EQ(lista->Przegladarka_->biezacy(), 2);
  EXPECT_EQ(t->currentIndex().row(), 1);

  auto* h = t->horizontalHeader();
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(5) + 5, h->height() / 2));
  EXPECT_EQ(Skroty(*lista), (std::vector<std::string>{"ŻABKA", "BETA", "ALFA"}));
  QTest::keyClicks(t, "w");
  EXPECT_EQ(lista->Przegladarka_->biezacy(), 3);

  struct P {
    QString tekst;
    std::vector<std::string> wiersze;
  } szukane[] = {{"bet", {"BETA"}}, {"ŻABKA POL", {"ŻABKA"}}, {"100%", {"ALFA"}}, {"0_%", {}}, {"ów", {"BETA"}}, {"", {"ŻABKA", "BETA", "ALFA"}}};
  for (const auto& s : szukane) {
    SCOPED_TRACE(s.tekst.toStdString());
    if (s.tekst.isEmpty()) qobject_cast<QLineEdit*>(widok.wejscie(*lista->pSzukaj))->clear();
    else Wpisz(widok.wejscie(*lista->pSzukaj), s.tekst);
    QTest::keyClick(widok.wejscie(*lista->pSzukaj), Qt::Key_Return);
    EXPECT_EQ(Skroty(*lista), s.wiersze);
  }
  lista->anuluj();
}
}  // namespace

namespace {
// The fields the entry reads from the cards are on the forms; a second card of one NIP is asked about.
TEST_F(PulpitKartoteki, PolaAutomatykiIPowtorzonyNIP) {
  utworzFirme();
  KartotekaKlientow::zapisz({.nazwaSkr = "ABC", .nip = "5260250995"});
  auto dodaj = [&](const char* menu, const std::vector<QString>& wartosci) {
    glowne().akcja(menu)->trigger();
    auto* lista = Otwarte<Kartoteka>();
    lista->nowy();
    auto* e = Otwarte<EdycjaKartoteki>();
    QWidget* qe = Aktywuj(widok, *e);
    for (size_t i = 0; i < wartosci.size(); ++i)
      if (!wartosci[i].isEmpty()) Wypelnij(widok, *e->Pole(static_cast<int>(i) + 1), wartosci[i]);
    QTest::mouseClick(Przycisk_(qe, "OK"), Qt::LeftButton);
    return std::make_pair(lista, e);
  };
  auto [konta, k] = dodaj("Konta", {"401", "Zużycie materiałów", "", "10 - Zakup towarów i materiałów", "Zakup pozostały - sprzedaż opodatkowana"});
  EXPECT_TRUE(k->zapisano());
  konta->anuluj();
  dialogi.odpowiedz(false);
  auto [lista, e] = dodaj("Kontrahenci", {"ABC2", "", "526-025-09-95", "", "", "", "", "przelew", "401", "Zakup materiałów", "eur"});
  EXPECT_EQ(dialogi.ostatni(), "Kontrahent ABC ma już NIP 526-025-09-95. Czy zapisać drugą kartę z tym numerem?");
  EXPECT_EQ(e->status(), 1);
  EXPECT_EQ(e->fokus(), poleKarty(*e, "NIP"));
  dialogi.odpowiedz(true);
  QTest::mouseClick(Przycisk_(widok.qt(*e), "OK"), Qt::LeftButton);
  EXPECT_TRUE(e->zapisano());
  lista->anuluj();
  auto konto = PlanKont::znajdz("401");
  ASSERT_TRUE(konto);
  EXPECT_EQ(konto->ksiega, 10);
  EXPECT_EQ(konto->rejestr, 5);
  auto kontrahent = KartotekaKlientow::znajdz("ABC2");
  ASSERT_TRUE(kontrahent);
  EXPECT_EQ(kontrahent->formaZaplaty, "przelew");
  EXPECT_EQ(kontrahent->konto, "401");
  EXPECT_EQ(kontrahent->zdarzenie, "Zakup materiałów");
  EXPECT_EQ(kontrahent->waluta, "EUR");
  EXPECT_EQ(dialogi.nieuzyteOdpowiedzi(), 0u);
}
}  // namespace

namespace {
// "Kursy walut" shows the rates on file; a corrected rate is what the look-ups find.
TEST_F(PulpitKartoteki, KursyWalutDoPoprawienia) {
  utworzFirme();
  Kursy::magazyn()->zapisz({{ZrodloNBP, "EUR", Data(2025, 5, 2), "085/A/NBP/2025", Liczba::z("4.2656")}});
  auto* lista = zMenu<Kartoteka>("Kursy walut");
  ASSERT_TRUE(lista);
  QWidget* q = Aktywuj(widok, *lista);
  EXPECT_EQ(q->windowTitle(), "Kursy walut");
  ASSERT_EQ(lista->Przegladarka_->ileWierszy(), 1);
  EXPECT_EQ(lista->Przegladarka_->komorka(1, 2).data(), Data(2025, 5, 2));
  auto* t = qobject_cast<QTableView*>(widok.wejscie(*lista->Przegladarka_));
  t->setFocus();
  QTest::keyClick(t, Qt::Key_F2);
  auto* e = Otwarte<EdycjaKartoteki>();
  ASSERT_TRUE(e);
  QWidget* qe = Aktywuj(widok, *e);
  Wpisz(widok.wejscie(*poleKarty(*e, "KURS")), "0");
  QTest::mouseClick(Przycisk_(qe, "OK"), Qt::LeftButton);
  EXPECT_EQ(dialogi.ostatni(), "Kurs musi być większy od zera.");
  Wpisz(widok.wejscie(*poleKarty(*e, "KURS")), "4.2701");
  QTest::mouseClick(Przycisk_(qe, "OK"), Qt::LeftButton);
  EXPECT_TRUE(e->zapisano()) << dialogi.ostatni();
  lista->anuluj();
  auto k = Kursy::zDniaPoprzedzajacego("EUR", Data(2025, 5, 5));
  ASSERT_TRUE(k);
  EXPECT_EQ(k->kurs, Liczba::z("4.2701"));
  EXPECT_EQ(k->numer, "085/A/NBP/2025");
}
}  // namespace

namespace {
// F1 gives the help of the window the user is in: the menus in the main window, the keys on a list.
TEST_F(Pulpit, PomocPodF1) {
  glowne().show();
  QApplication::setActiveWindow(&glowne());
  EXPECT_TRUE(glowne().akcja("Pomoc…")->isEnabled());
  QTest::keyClick(&glowne(), Qt::Key_F1);
  ASSERT_FALSE(dialogi.pokazane().empty());
  EXPECT_EQ(dialogi.pokazane().back().tytul, "Pomoc");
  EXPECT_EQ(dialogi.ostatni(), OknoGlowne::tekstPomocy(nullptr));
  EXPECT_NE(dialogi.ostatni().find("\nKartoteki – Kontrahenci, Nowy kontrahent, Konta, Formy płatności, Waluty, Pojazdy, Trasy przejazdów, Cele wyjazdów, Wspólnicy, Kontrahenci specjalni.\n"), std::string::npos);
  utworzFirme();
  auto* lista = zMenu<Kartoteka>("Kontrahenci");
  Aktywuj(widok, *lista);
  QTest::keyClick(widok.wejscie(*lista->Przegladarka_), Qt::Key_F1);
  EXPECT_EQ(dialogi.ostatni(), OknoGlowne::tekstPomocy(lista));
  EXPECT_EQ(dialogi.ostatni().rfind("Lista „Kontrahenci”\n\nInsert – dodaje kartę", 0), 0u) << dialogi.ostatni();
  EXPECT_EQ(lista->status(), 1);
  lista->anuluj();
}
}  // namespace

namespace {
// The lump-sum sums open from the books menu for the accounting month and close with "OK".
TEST_F(Pulpit, SumyRyczaltuZMenuKsiegi) {
  utworzFirme();
  auto* o = zMenu<EwidencjaPrzychodowSumy>("Ewidencja przychodów – sumy i ryczałt");
  ASSERT_TRUE(o);
  QWidget* q = Aktywuj(widok, *o);
  EXPECT_EQ(q->windowTitle(), QStringLiteral("Sumy dla maja"));
  QTest::mouseClick(Przycisk_(q, "OK"), Qt::LeftButton);
  EXPECT_EQ(Otwarte<EwidencjaPrzychodowSumy>(), nullptr);
}

// The partners' contributions, which the lump-sum tax deducts, are recorded from the same menu.
TEST_F(Pulpit, SkladkiZUSZMenuKsiegi) {
  utworzFirme();
  dodajWspolnika();
  auto* o = zMenu<EdycjaSkladekZUS>("Składki ZUS wspólników…");
  ASSERT_TRUE(o);
  QWidget* q = Aktywuj(widok, *o);
  EXPECT_EQ(q->windowTitle(), QStringLiteral("Składki ZUS wspólników"));
  QTest::mouseClick(Przycisk_(q, "Anuluj"), Qt::LeftButton);
  EXPECT_EQ(Otwarte<EdycjaSkladekZUS>(), nullptr);
}

// Business trips are listed from the records menu; the list's "Nowy" opens the trip window with the first number.
TEST_F(Pulpit, PodrozeSluzboweZMenuEwidencje) {
  utworzFirme();
  auto* l = zMenu<PlanPodrozySluzbowych>("Podróże służbowe");
  ASSERT_TRUE(l);
  QWidget* ql = Aktywuj(widok, *l);
  EXPECT_EQ(ql->windowTitle(), QStringLiteral("Podróże służbowe"));
  QTest::mouseClick(Przycisk_(ql, "Nowy"), Qt::LeftButton);
  auto* o = Otwarte<EdycjaPodrozySluzbowej>();
  ASSERT_TRUE(o);
  QWidget* q = Aktywuj(widok, *o);
  EXPECT_EQ(q->windowTitle(), QStringLiteral("Nowa podróż służbowa"));
  EXPECT_EQ(o->PoleJako<Pole>(EdycjaPodrozySluzbowej::Numer)->PobierzDana(), Wartosc(1));
  QTest::mouseClick(Przycisk_(q, "Anuluj"), Qt::LeftButton);
  EXPECT_EQ(Otwarte<EdycjaPodrozySluzbowej>(), nullptr);
}

// The stock-taking window and the sales register open from the records menu;
// the register's "Nowy" opens the entry window.
TEST_F(Pulpit, SpisZNaturyIEwidencjaSprzedazyZMenuEwidencje) {
  utworzFirme();
  auto* s = zMenu<Inwentaryzacja>("Spis z natury");
  ASSERT_TRUE(s);
  QWidget* qs = Aktywuj(widok, *s);
  EXPECT_EQ(qs->windowTitle(), QStringLiteral("Inwentaryzacja"));
  QTest::mouseClick(Przycisk_(qs, "Anuluj"), Qt::LeftButton);
  EXPECT_EQ(Otwarte<Inwentaryzacja>(), nullptr);
  auto* l = zMenu<EwidencjaSprzedazy>("Ewidencja sprzedaży");
  ASSERT_TRUE(l);
  QWidget* ql = Aktywuj(widok, *l);
  EXPECT_EQ(ql->windowTitle(), QStringLiteral("Ewidencja sprzedaży"));
  QTest::mouseClick(Przycisk_(ql, "Nowy"), Qt::LeftButton);
  auto* o = Otwarte<EdycjaSprzedazy>();
  ASSERT_TRUE(o);
  QWidget* q = Aktywuj(widok, *o);
  EXPECT_EQ(q->windowTitle(), QStringLiteral("Wprowadzanie nowej sprzedaży"));
  QTest::mouseClick(Przycisk_(q, "Anuluj"), Qt::LeftButton);
  EXPECT_EQ(Otwarte<EdycjaSprzedazy>(), nullptr);
  l->anuluj();
}
}  // namespace

namespace {
// The internal documents open from the documents menu; "Nowy" opens a new document's window.
TEST_F(Pulpit, DowodyWewnetrzneZMenuDokumenty) {
  utworzFirme();
  auto* l = zMenu<PlanDowodowWewnetrznych>("Dowody wewnętrzne");
  ASSERT_TRUE(l);
  QWidget* q = Aktywuj(widok, *l);
  EXPECT_EQ(q->windowTitle(), QStringLiteral("Dowody wewnętrzne"));
  QTest::mouseClick(Przycisk_(q, "Nowy"), Qt::LeftButton);
  auto* o = Otwarte<EdycjaDowoduWewnetrznego>();
  ASSERT_TRUE(o);
  QWidget* e = Aktywuj(widok, *o);
  EXPECT_EQ(e->windowTitle(), QStringLiteral("Wprowadzanie nowego dowodu wewnętrznego"));
  QTest::mouseClick(Przycisk_(e, "Anuluj"), Qt::LeftButton);
  EXPECT_EQ(Otwarte<EdycjaDowoduWewnetrznego>(), nullptr);
  l->anuluj();
}

// An unposted internal document of 25,00 in the current month.
bool dopiszDowodWewnetrzny() {
  KontekstZbioru k;
  OTWORZZBIOR("DW");
  if (!RECAPPEND()) return false;
  FieldPut("NUMER", Wartosc(1));
  FieldPut("DATA", Wartosc(Data(RokKsiegowy(), MiesiacKsiegowy(), 2)));
  FieldPut("RAZEM", Wartosc(Liczba(25)));
  FieldPut("STAN", Wartosc(0));
  RECUNLOCK();
  DbCommit();
  ZamknijZbior();
  return true;
}

// "Księguj" waits for the entry editor; closed without saving, the document stays unposted.
TEST_F(Pulpit, KsiegowanieDowoduWewnetrznegoZListy) {
  utworzFirme();
  ASSERT_TRUE(dopiszDowodWewnetrzny());
  auto* l = zMenu<PlanDowodowWewnetrznych>("Dowody wewnętrzne");
  ASSERT_TRUE(l);
  QWidget* q = Aktywuj(widok, *l);
  std::string tytul;
  Gdy([] { return Otwarte<EdycjaWpisu>() != nullptr; }, [&] {
    auto* e = Otwarte<EdycjaWpisu>();
    tytul = e->title();
    e->anuluj();
  });
  QTest::mouseClick(Przycisk_(q, "Księguj"), Qt::LeftButton);
  EXPECT_EQ(tytul, "Księgowanie dowodu wewnętrznego");
  EXPECT_EQ(l->Przegladarka_->komorka(1, 5), Wartosc("Nie"));
  l->anuluj();
}

// With no partner kept for posting internal documents the editor opens with
// the partner to fill; saving it so offers the special partners' window
// (declined: the refusal names that window, not a command); taken, the
// window keeps a partner of the card file for the purpose and the entry gets
// it. A typed short name with no card is not taken without a question.
TEST_F(Pulpit, KsiegowanieDowoduWewnetrznegoBezKontrahentaPodpowiada) {
  utworzFirme();
  Kontrahent wewn;
  wewn.nazwaSkr = "WEWN";
  wewn.nazwaPel = "Dokumenty wewnętrzne";
  KartotekaKlientow::zapisz(wewn);
  ASSERT_TRUE(dopiszDowodWewnetrzny());
  auto* l = zMenu<PlanDowodowWewnetrznych>("Dowody wewnętrzne");
  ASSERT_TRUE(l);
  QWidget* q = Aktywuj(widok, *l);
  const std::string pytanie =
      "Pole nazwy skróconej kontrahenta nie zostało wypełnione.\r\n\r\nKontrahenta dla celu „Księgowanie dowodów wewnętrznych” wskazuje "
      "się w oknie Kartoteki → Kontrahenci specjalni. Czy chcesz je teraz otworzyć?";
  std::string kontrahent = "?", poOknie, odmowa, pytanieOKarte;
  std::vector<std::string> poNie;
  bool otwarty = false;
  Gdy([] { return Otwarte<EdycjaWpisu>() != nullptr; }, [&] {
    auto* e = Otwarte<EdycjaWpisu>();
    QWidget* qe = Aktywuj(widok, *e);
    kontrahent = e->kontrahent();
    dialogi.wyczysc();
    dialogi.odpowiedz(false);
    QTest::mouseClick(Przycisk_(qe, "Zapisz"), Qt::LeftButton);
    poNie = dialogi.teksty();
    otwarty = e->status() == 1;
    // Taken: the window opens on the purpose; its save fills the entry.
    dialogi.odpowiedz(true);
    QTest::mouseClick(Przycisk_(qe, "Zapisz"), Qt::LeftButton);
    auto* s = Otwarte<EdycjaKontrahentowSpecjalnych>();
    if (!s) {
      ADD_FAILURE() << "Nie otwarto okna kontrahentów specjalnych";
      e->anuluj();
      return;
    }
    QWidget* qs = Aktywuj(widok, *s);
    EXPECT_EQ(s->fokus(), s->pole("Księgowanie dowodów wewnętrznych"));
    Wpisz(widok.wejscie(*s->pole("Księgowanie dowodów wewnętrznych")), "WEWN");
    QTest::mouseClick(Przycisk_(qs, "OK"), Qt::LeftButton);
    EXPECT_NE(s->status(), 1) << dialogi.ostatni();
    poOknie = e->kontrahent();
    // A short name typed with no card: asked, refused on "no".
    e->Pole(EdycjaWpisu::Kontrahent)->setInputFocus();
    Wpisz(widok.wejscie(*e->Pole(EdycjaWpisu::Kontrahent)), "DW");
    QTest::keyClick(widok.wejscie(*e->Pole(EdycjaWpisu::Kontrahent)), Qt::Key_Tab);
    EXPECT_EQ(e->kontrahent(), "DW");
    dialogi.wyczysc();
    dialogi.odpowiedz(false);
    QTest::mouseClick(Przycisk_(qe, "Zapisz"), Qt::LeftButton);
    const auto t = dialogi.teksty();
    pytanieOKarte = t.empty() ? "" : t.front();
    odmowa = dialogi.ostatni();
    e->anuluj();
  });
  QTest::mouseClick(Przycisk_(q, "Księguj"), Qt::LeftButton);
  EXPECT_EQ(kontrahent, "");
  EXPECT_TRUE(otwarty);
  EXPECT_EQ(poNie, (std::vector<std::string>{pytanie, "Pole nazwy skróconej kontrahenta nie zostało wypełnione\nKontrahenta dowodów "
                                                      "wewnętrznych wskaż w oknie Kartoteki → Kontrahenci specjalni."}));
  EXPECT_EQ(KartotekaKontrahentowSpecjalnych::pobierz("Księgowanie dowodów wewnętrznych"), "WEWN");
  EXPECT_EQ(poOknie, "WEWN");
  EXPECT_EQ(pytanieOKarte, "Kontrahenta „DW” nie ma w kartotece kontrahentów. Czy dodać go do kartoteki?");
  EXPECT_EQ(odmowa, "Kontrahenta „DW” nie ma w kartotece kontrahentów. Wybierz kontrahenta z kartoteki (F4) albo wskaż go dla celu "
                    "„Księgowanie dowodów wewnętrznych” w oknie Kartoteki → Kontrahenci specjalni.");
  EXPECT_FALSE(KartotekaKlientow::znajdz("DW"));
  // The same window from the card files' menu shows what is kept.
  auto* okno = zMenu<EdycjaKontrahentowSpecjalnych>("Kontrahenci specjalni…");
  ASSERT_TRUE(okno);
  Aktywuj(widok, *okno);
  EXPECT_EQ(okno->pole("Księgowanie dowodów wewnętrznych")->PobierzDana().tekstLub(""), "WEWN");
  EXPECT_EQ(okno->pole("Księgowanie ZUS")->PobierzDana().tekstLub(""), "");
  okno->anuluj();
  EXPECT_EQ(l->Przegladarka_->komorka(1, 5), Wartosc("Nie"));
  l->anuluj();
}
}  // namespace

namespace {
// A vehicle from the card files' menu, then the mileage records: the first
// record is asked for, and once saved the list opens on it and takes a trip.
TEST_F(Pulpit, PojazdIEwidencjaPrzebieguZMenu) {
  utworzFirme();
  auto* lista = zMenu<KartotekaPojazdow>("Pojazdy");
  ASSERT_TRUE(lista);
  QWidget* ql = Aktywuj(widok, *lista);
  EXPECT_EQ(ql->windowTitle(), QStringLiteral("Pojazdy"));
  QTest::mouseClick(Przycisk_(ql, "Dodaj"), Qt::LeftButton);
  auto* p = Otwarte<EdycjaPojazdu>();
  ASSERT_TRUE(p);
  QWidget* qp = Aktywuj(widok, *p);
  Wypelnij(widok, *p->Pole(EdycjaPojazdu::NumerRejestracyjny), "kr 100");
  Wypelnij(widok, *p->Pole(EdycjaPojazdu::RodzajPojazdu), QString::fromStdString(Pojazdy::nazwaRodzaju(3)));
  QTest::mouseClick(Przycisk_(qp, "OK"), Qt::LeftButton);
  EXPECT_TRUE(p->zapisano()) << dialogi.ostatni();
  ASSERT_TRUE(Pojazdy::znajdz("KR 100"));
  EXPECT_EQ(Pojazdy::znajdz("KR 100")->rodzaj, 3);
  lista->anuluj();

  auto* e = zMenu<EdycjaEwidencjiPrzejazdow>("Ewidencja przebiegu pojazdów");
  ASSERT_TRUE(e);
  QWidget* qe = Aktywuj(widok, *e);
  EXPECT_EQ(qe->windowTitle(), QStringLiteral("Nowa ewidencja przejazdów"));
  Wypelnij(widok, *e->Pole(EdycjaEwidencjiPrzejazdow::NumerEwidencji), "1");
  Wypelnij(widok, *e->Pole(EdycjaEwidencjiPrzejazdow::Pojazd), "KR 100");
  QTest::mouseClick(Przycisk_(qe, "OK"), Qt::LeftButton);
  auto* l = Otwarte<PlanPrzejazdow>();
  ASSERT_TRUE(l) << dialogi.ostatni();
  QWidget* qpl = Aktywuj(widok, *l);
  EXPECT_EQ(qpl->windowTitle(), QStringLiteral("Ewidencja przebiegu pojazdów na maj [1]"));
  QTest::mouseClick(Przycisk_(qpl, "Nowy"), Qt::LeftButton);
  auto* t = Otwarte<EdycjaPrzejazduOgolnego>();
  ASSERT_TRUE(t);
  QWidget* qt = Aktywuj(widok, *t);
  EXPECT_EQ(qt->windowTitle(), QStringLiteral("Nowy przejazd"));
  QTest::mouseClick(Przycisk_(qt, "Anuluj"), Qt::LeftButton);
  EXPECT_EQ(Otwarte<EdycjaPrzejazduOgolnego>(), nullptr);
  l->anuluj();
  EXPECT_TRUE(dialogi.teksty().empty()) << dialogi.ostatni();
}

// The vehicle cost list: without a vehicle its card comes first, and the list after it is saved.
TEST_F(Pulpit, EwidencjaKosztowPojazdowZMenu) {
  utworzFirme();
  auto* p = zMenu<EdycjaPojazdu>("Ewidencja kosztów pojazdów");
  ASSERT_TRUE(p);
  QWidget* qp = Aktywuj(widok, *p);
  EXPECT_EQ(qp->windowTitle(), QStringLiteral("Nowy pojazd"));
  Wypelnij(widok, *p->Pole(EdycjaPojazdu::NumerRejestracyjny), "kr 200");
  Wypelnij(widok, *p->Pole(EdycjaPojazdu::RodzajPojazdu), QString::fromStdString(Pojazdy::nazwaRodzaju(3)));
  QTest::mouseClick(Przycisk_(qp, "OK"), Qt::LeftButton);
  auto* l = Otwarte<PlanKosztowPojazdow>();
  ASSERT_TRUE(l) << dialogi.ostatni();
  QWidget* ql = Aktywuj(widok, *l);
  EXPECT_EQ(ql->windowTitle(), QStringLiteral("Ewidencja kosztów pojazdów [ KR 200 maj]"));
  QTest::mouseClick(Przycisk_(ql, "Rozlicz"), Qt::LeftButton);
  auto* r = Otwarte<RozliczKosztyPojazdow>();
  ASSERT_TRUE(r);
  EXPECT_EQ(Aktywuj(widok, *r)->windowTitle(), QStringLiteral("Rozliczenie KR 200 [Maj]"));
  r->destroy();
  l->anuluj();
  EXPECT_TRUE(dialogi.teksty().empty()) << dialogi.ostatni();
}

// Accounting and correction notes open from the documents menu, each list's "Nowa"/"Nowy" with its new note's window.
TEST_F(Pulpit, NotyZMenuDokumenty) {
  utworzFirme();
  auto* l = zMenu<PlanNotKsiegowych>("Noty księgowe");
  ASSERT_TRUE(l);
  QWidget* q = Aktywuj(widok, *l);
  EXPECT_EQ(q->windowTitle(), QStringLiteral("Noty księgowe"));
  QTest::mouseClick(Przycisk_(q, "Nowa"), Qt::LeftButton);
  auto* o = Otwarte<EdycjaNotyKsiegowej>();
  ASSERT_TRUE(o);
  QWidget* e = Aktywuj(widok, *o);
  EXPECT_EQ(e->windowTitle(), QStringLiteral("Wprowadzanie nowej noty księgowej"));
  QTest::mouseClick(Przycisk_(e, "Anuluj"), Qt::LeftButton);
  EXPECT_EQ(Otwarte<EdycjaNotyKsiegowej>(), nullptr);
  l->anuluj();

  auto* k = zMenu<PlanNotKorygujacych>("Noty korygujące");
  ASSERT_TRUE(k);
  QWidget* qk = Aktywuj(widok, *k);
  EXPECT_EQ(qk->windowTitle(), QStringLiteral("Noty korygujące"));
  QTest::mouseClick(Przycisk_(qk, "Nowy"), Qt::LeftButton);
  auto* n = Otwarte<EdycjaNotyKorygujacej>();
  ASSERT_TRUE(n);
  QWidget* en = Aktywuj(widok, *n);
  EXPECT_EQ(en->windowTitle(), QStringLiteral("Wprowadzanie nowej noty korygującej"));
  QTest::mouseClick(Przycisk_(en, "Anuluj"), Qt::LeftButton);
  k->anuluj();
}

// The ZUS posting asks for the month of the only partner; without partners it says so.
// The run and the reversal from the fixed-asset menu: a month computed
// from its window, then taken back to the point made before it.
TEST_F(Pulpit, NaliczanieIWycofywanieAmortyzacjiZMenu) {
  utworzFirme();
  dodajSrodek({{"NR_INWEN", Wartosc("ST/1")}, {"NAZWA", Wartosc("Tokarka")}, {"DATA_PRZ", Wartosc(Data(2023, 1, 12))},
               {"WART_POCZ", Wartosc(Liczba(12000))}, {"AMORTYZ", Wartosc(1)}, {"QX_AMORT", Wartosc(Liczba(10))},
               {"WSKAZNIK", Wartosc(Liczba(1))}, {"MIES_NAMOR", Wartosc("202501")}});
  auto okno = [](const std::string& tytul) {
    OknoModalne* d = nullptr;
    for (Okno* o : Okno::otwarte())
      if (o->title() == tytul && o->status() == 1) d = dynamic_cast<OknoModalne*>(o);
    return d;
  };
  glowne().akcja("Naliczanie amortyzacji…")->trigger();
  OknoModalne* d = okno("Wybierz miesiąc naliczania amortyzacji");
  ASSERT_TRUE(d);
  dialogi.odpowiedz(true).odpowiedz(false);
  // Enter on the month confirms the dialog, as its "OK" does.
  Aktywuj(widok, *d);
  EXPECT_TRUE(Przycisk_(widok.qt(*d), "OK")->isDefault());
  QTest::keyClick(widok.qt(*ZnajdzKontrolke(*d, "Miesiąc")), Qt::Key_Return);
  EXPECT_NE(d->status(), 1);
  ASSERT_FALSE(dialogi.teksty().empty());
  EXPECT_EQ(dialogi.teksty()[0].substr(0, dialogi.teksty()[0].find('\r')), "Amortyzacja będzie naliczana za styczeń 2025 r.");
  auto ile = [] {
    KontekstZbioru k;
    long n = 0;
    for (bool b = XQL("FROM AMORTYZ WHERE ROK={1}", Wartosc(RokKsiegowy())); b; b = XQLNEXT()) ++n;
    XQLCLOSE();
    return n;
  };
  EXPECT_EQ(ile(), 1);
  glowne().akcja("Wycofywanie amortyzacji…")->trigger();
  d = okno("Wycofywanie amortyzacji");
  ASSERT_TRUE(d);
  dialogi.odpowiedz(true);
  QTest::mouseClick(Przycisk_(Aktywuj(widok, *d), "OK"), Qt::LeftButton);
  EXPECT_EQ(dialogi.ostatni(), "Wycofano amortyzację do punktu: Przed naliczeniem amortyzacji za Styczeń 2025 rok");
  EXPECT_EQ(ile(), 0);
}

TEST_F(Pulpit, KsiegowanieZUSZMenuDokumenty) {
  utworzFirme();
  glowne().akcja("Księgowanie składek ZUS")->trigger();
  EXPECT_EQ(dialogi.ostatni(), "Nie ma podanych żadnych wspólników. Wprowadź wspólników w Kartoteki → Wspólnicy. Jako wspólnika możesz wprowadzić siebie ze 100% udziałem.");
  {
    KontekstZbioru k;
    OTWORZZBIOR("WSPOLNIK");
    ASSERT_TRUE(RECAPPEND());
    FieldPut("NAZWISKO", Wartosc("Kowalski"));
    FieldPut("PESEL", Wartosc("80010112345"));
    FieldPut("UDZIAL01", Wartosc(Liczba(100)));
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  glowne().akcja("Księgowanie składek ZUS")->trigger();
  OknoModalne* d = nullptr;
  for (Okno* o : Okno::otwarte())
    if (o->title() == "Wybór miesiąca księgowania ZUS") d = dynamic_cast<OknoModalne*>(o);
  ASSERT_TRUE(d);
  QWidget* q = Aktywuj(widok, *d);
  EXPECT_TRUE(q->isVisible());
  QTest::mouseClick(Przycisk_(q, "Anuluj"), Qt::LeftButton);
  EXPECT_NE(d->status(), 1);
}
}  // namespace

namespace {
// An Optima export chosen with "Z pliku" in the import window of the documents menu lands on its list.
TEST_F(Pulpit, PlikXmlZOknaImportu) {
  utworzFirme();
  const fs::path plik = f_ / "optima.xml";
  std::ofstream(plik) << "<ROOT><REJESTRY_SPRZEDAZY_VAT><REJESTR_SPRZEDAZY_VAT><NUMER>FS 1/24</NUMER><PODMIOT>KLIENT</PODMIOT>"
                         "<DATA_WYSTAWIENIA>" << RokKsiegowy() << "-03-05</DATA_WYSTAWIENIA>"
                         "<POZYCJE><POZYCJA><STAWKA_VAT>23</STAWKA_VAT><NETTO>100</NETTO><VAT>23</VAT></POZYCJA></POZYCJE>"
                         "</REJESTR_SPRZEDAZY_VAT></REJESTRY_SPRZEDAZY_VAT></ROOT>";
  auto* l = zMenu<PlanImportowania>("Import dokumentów");
  ASSERT_TRUE(l);
  QWidget* q = Aktywuj(widok, *l);
  dialogi.plik(plik.string());
  QTest::mouseClick(Przycisk_(q, "Z pliku"), Qt::LeftButton);
  EXPECT_EQ(dialogi.ostatni(), "Zaimportowano 1 dokument");
  EXPECT_EQ(l->WorkSpace->ileWierszy(), 1);
  l->destroy();
}
}  // namespace

namespace {
// A received e-invoice staged in the program as on the command line: a
// purchase from a supplier, chosen with "Z pliku" in a VAT payer's company
// of 2026 opened after a company of 2025, goes to the purchase register with
// its VAT (the company's variables are those of the year it opens at, not
// of the one the program was in), and its entry window shows the register.
TEST_F(Pulpit, FakturaWefoZPlikuZRejestremVatJakWPoleceniu) {
  const fs::path stara = f_ / "stara", nowa = f_ / "nowa";
  polecenieHosta(stara, {"nowa-firma", "--nazwa", "Stara firma", "--nip", "1234563218", "--opodatkowanie", "ksiega", "--vat", "nie",
                         "--rok", "2025", "--miesiac", "5"});
  polecenieHosta(nowa, {"nowa-firma", "--nazwa", "Sklep Nowak", "--nip", "5260250995", "--opodatkowanie", "ksiega", "--vat", "miesiecznie",
                        "--ulica", "Długa", "--nrdomu", "5", "--kod", "00-950", "--miasto", "Warszawa", "--rok", "2026", "--miesiac", "2"});
  polecenieHosta(nowa, {"dodaj-kontrahenta", "--nazwa", "HURTBETA", "--nip", "1234563218", "--pelna", "Hurtownia Beta"});
  const fs::path plik = f_ / "zakup.xml";
  std::ofstream(plik) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><tns:Faktura xmlns:tns=\"http://crd.gov.pl/wzor/2025/06/25/13775/\">"
                         "<tns:Naglowek><tns:KodFormularza kodSystemowy=\"FA (3)\" wersjaSchemy=\"1-0E\">FA</tns:KodFormularza>"
                         "<tns:WariantFormularza>3</tns:WariantFormularza><tns:DataWytworzeniaFa>2026-02-13T08:00:00Z</tns:DataWytworzeniaFa>"
                         "</tns:Naglowek><tns:Podmiot1><tns:DaneIdentyfikacyjne><tns:NIP>1234563218</tns:NIP><tns:Nazwa>Hurtownia Beta"
                         "</tns:Nazwa></tns:DaneIdentyfikacyjne><tns:Adres><tns:KodKraju>PL</tns:KodKraju><tns:AdresL1>ul. Prosta 1, "
                         "00-001 Warszawa</tns:AdresL1></tns:Adres></tns:Podmiot1><tns:Podmiot2><tns:DaneIdentyfikacyjne><tns:NIP>5260250995"
                         "</tns:NIP><tns:Nazwa>Sklep Nowak</tns:Nazwa></tns:DaneIdentyfikacyjne><tns:JST>2</tns:JST><tns:GV>2</tns:GV>"
                         "</tns:Podmiot2><tns:Fa><tns:KodWaluty>PLN</tns:KodWaluty><tns:P_1>2026-02-13</tns:P_1><tns:P_2>FZ/1/2026</tns:P_2>"
                         "<tns:P_13_1>27292.28</tns:P_13_1><tns:P_14_1>6277.22</tns:P_14_1><tns:P_15>33569.50</tns:P_15><tns:Adnotacje>"
                         "<tns:P_16>2</tns:P_16><tns:P_17>2</tns:P_17><tns:P_18>2</tns:P_18><tns:P_18A>2</tns:P_18A><tns:Zwolnienie>"
                         "<tns:P_19N>1</tns:P_19N></tns:Zwolnienie><tns:NoweSrodkiTransportu><tns:P_22N>1</tns:P_22N>"
                         "</tns:NoweSrodkiTransportu><tns:P_23>2</tns:P_23><tns:PMarzy><tns:P_PMarzyN>1</tns:P_PMarzyN></tns:PMarzy>"
                         "</tns:Adnotacje><tns:RodzajFaktury>VAT</tns:RodzajFaktury></tns:Fa></tns:Faktura>";
  // The command line's reading of the file.
  const std::string czytaj = polecenieHosta(nowa, {"wefo", "czytaj", plik.string()});
  for (const char* pole : {"\nNETTO22 = 27292.28\n", "\nVAT22 = 6277.22\n", "\nKWOTA = 33569.50\n", "\nREJESTR = 5\n"})
    EXPECT_NE(czytaj.find(pole), std::string::npos) << pole << czytaj;

  ASSERT_TRUE(glowne().otworzFirme(stara));
  ASSERT_TRUE(glowne().otworzFirme(nowa));
  EXPECT_EQ(RokKsiegowy(), 2026);
  auto* l = zMenu<PlanImportowania>("Import dokumentów");
  ASSERT_TRUE(l);
  QWidget* q = Aktywuj(widok, *l);
  dialogi.plik(plik.string());
  QTest::mouseClick(Przycisk_(q, "Z pliku"), Qt::LeftButton);
  EXPECT_EQ(dialogi.ostatni(), "Zaimportowano 1 dokument");
  ASSERT_EQ(l->WorkSpace->ileWierszy(), 1);
  l->WorkSpace->wybierz();
  EXPECT_EQ(l->WorkSpace->wartoscPola("REJESTR").calkowitaLub(-1), 5);
  EXPECT_EQ(l->WorkSpace->wartoscPola("VAT22").liczbaLub(Liczba(0)), Liczba::z("6277.22"));
  l->Przegladarka_->ustawBiezacy(1);
  l->wprowadzWybrany();
  auto* e = Otwarte<EdycjaWpisu>();
  ASSERT_TRUE(e);
  Aktywuj(widok, *e);
  EXPECT_EQ(e->wartosc(EdycjaWpisu::RejestrVat).calkowitaLub(-1), 5);
  e->anuluj();
  l->destroy();
}
}  // namespace

#include "platform/magazyn/PlanFaktur.h"
#include "Uklad.h"

namespace {
// A correction from the sales invoice list: when it counts in the VAT
// records is chosen in its window (the choice is there for corrections only),
// kept with it, and the window lays the field out whole.
TEST_F(Pulpit, TypKorektyWybranyWOknieKorekty) {
  utworzFirme();
  Kontrahent kontrahent;
  kontrahent.nazwaSkr = "ABC";
  kontrahent.nazwaPel = "ABC sp. z o.o.";
  kontrahent.nip = "1234563218";
  KartotekaKlientow::zapisz(kontrahent);
  FakturaSprzedazy f;
  f.nazwaSkr = "ABC";
  f.dataFaktury = Data(RokKsiegowy(), MiesiacKsiegowy(), 2);
  PozycjaFaktury p;
  p.nazwa = "Biurko";
  p.ilosc = Liczba(1);
  p.jm = "szt.";
  p.cena = Liczba(500);
  p.stawka = 22;
  f.pozycje = {p};
  const KluczDokumentu k = FakturySprzedazy::zapisz(f);

  auto* l = zMenu<FakturySprzedazyOkno>("Faktury sprzedaży");
  ASSERT_TRUE(l);
  QWidget* q = Aktywuj(widok, *l);
  QTest::mouseClick(Przycisk_(q, "Dodaj"), Qt::LeftButton);
  ASSERT_TRUE(l->okno);
  Aktywuj(widok, *l->okno);
  EXPECT_FALSE(widok.qt(*l->okno->pTypKorekty)->isEnabled());
  l->okno->anuluj();

  QTest::mouseClick(Przycisk_(q, "Korekta"), Qt::LeftButton);
  auto e = l->okno;
  ASSERT_TRUE(e);
  QWidget* o = Aktywuj(widok, *e);
  // The reason and the type share a row: both whole, over nothing.
  for (const auto& b : BledyUkladu(widok, *e))
    EXPECT_TRUE(b.find("Typ korekty") == std::string::npos && b.find("Przyczyna korekty") == std::string::npos) << b;
  EXPECT_TRUE(widok.qt(*e->pTypKorekty)->isEnabled());
  EXPECT_EQ(qobject_cast<QComboBox*>(widok.qt(*e->pTypKorekty))->currentText(), QStringLiteral("według rodzaju korekty"));
  Wypelnij(widok, *e->pPowod, "Rabat za obrót");
  Wypelnij(widok, *e->pTypKorekty, "3 – w dacie innej");
  // The rebate lowers the line's price: a correction that changes nothing is refused.
  auto* t = qobject_cast<QTableView*>(widok.wejscie(*e->pPozycje));
  ASSERT_TRUE(t);
  QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(0, 1)).center());
  Wpisz(widok.wejscie(*e->pCena), "450.00");
  QTest::mouseClick(Przycisk_(o, "Zmień pozycję"), Qt::LeftButton);
  QTest::mouseClick(Przycisk_(o, "OK"), Qt::LeftButton);
  EXPECT_TRUE(dialogi.pokazane().empty()) << dialogi.ostatni();
  auto kor = FakturySprzedazy::wczytaj({k.rok, "KFA", k.miesiac, 1});
  ASSERT_TRUE(kor);
  EXPECT_EQ(kor->powodKorekty, "Rabat za obrót");
  EXPECT_EQ(kor->typKorekty, 3);
  l->anuluj();
}
}  // namespace

namespace {
// Two purchase invoices as e-invoice files of a company made at the command line.
std::string FakturaZakupu(const std::string& numer, const std::string& netto, const std::string& vat, const std::string& brutto) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><tns:Faktura xmlns:tns=\"http://crd.gov.pl/wzor/2025/06/25/13775/\">"
         "<tns:Naglowek><tns:KodFormularza kodSystemowy=\"FA (3)\" wersjaSchemy=\"1-0E\">FA</tns:KodFormularza>"
         "<tns:WariantFormularza>3</tns:WariantFormularza><tns:DataWytworzeniaFa>2026-02-13T08:00:00Z</tns:DataWytworzeniaFa>"
         "</tns:Naglowek><tns:Podmiot1><tns:DaneIdentyfikacyjne><tns:NIP>1234563218</tns:NIP><tns:Nazwa>Hurtownia Beta"
         "</tns:Nazwa></tns:DaneIdentyfikacyjne><tns:Adres><tns:KodKraju>PL</tns:KodKraju><tns:AdresL1>ul. Prosta 1, "
         "00-001 Warszawa</tns:AdresL1></tns:Adres></tns:Podmiot1><tns:Podmiot2><tns:DaneIdentyfikacyjne><tns:NIP>5260250995"
         "</tns:NIP><tns:Nazwa>Sklep Nowak</tns:Nazwa></tns:DaneIdentyfikacyjne><tns:JST>2</tns:JST><tns:GV>2</tns:GV>"
         "</tns:Podmiot2><tns:Fa><tns:KodWaluty>PLN</tns:KodWaluty><tns:P_1>2026-02-13</tns:P_1><tns:P_2>" + numer + "</tns:P_2>"
         "<tns:P_13_1>" + netto + "</tns:P_13_1><tns:P_14_1>" + vat + "</tns:P_14_1><tns:P_15>" + brutto + "</tns:P_15><tns:Adnotacje>"
         "<tns:P_16>2</tns:P_16><tns:P_17>2</tns:P_17><tns:P_18>2</tns:P_18><tns:P_18A>2</tns:P_18A><tns:Zwolnienie>"
         "<tns:P_19N>1</tns:P_19N></tns:Zwolnienie><tns:NoweSrodkiTransportu><tns:P_22N>1</tns:P_22N>"
         "</tns:NoweSrodkiTransportu><tns:P_23>2</tns:P_23><tns:PMarzy><tns:P_PMarzyN>1</tns:P_PMarzyN></tns:PMarzy>"
         "</tns:Adnotacje><tns:RodzajFaktury>VAT</tns:RodzajFaktury></tns:Fa></tns:Faktura>";
}

// The import list shows what is staged: "Wybrany" with two rows marked says
// that it enters the row under the cursor only and how to enter the marked
// ones; once that document is saved it is gone from the list at once, the
// cursor on the row left, which "Wybrany" then enters.
TEST_F(Pulpit, ImportWybranyZZaznaczonymiIListaPoWprowadzeniu) {
  const fs::path k = f_ / "firma";
  polecenieHosta(k, {"nowa-firma", "--nazwa", "Sklep Nowak", "--nip", "5260250995", "--opodatkowanie", "ksiega", "--vat", "miesiecznie",
                     "--ulica", "Długa", "--nrdomu", "5", "--kod", "00-950", "--miasto", "Warszawa", "--rok", "2026", "--miesiac", "2"});
  polecenieHosta(k, {"dodaj-kontrahenta", "--nazwa", "HURTBETA", "--nip", "1234563218", "--pelna", "Hurtownia Beta"});
  std::ofstream(f_ / "a.xml") << FakturaZakupu("FZ/1/2026", "100.00", "23.00", "123.00");
  std::ofstream(f_ / "b.xml") << FakturaZakupu("FZ/2/2026", "200.00", "46.00", "246.00");
  ASSERT_TRUE(glowne().otworzFirme(k));
  auto* l = zMenu<PlanImportowania>("Import dokumentów");
  ASSERT_TRUE(l);
  Aktywuj(widok, *l);
  l->importujZPlikow({(f_ / "a.xml").string(), (f_ / "b.xml").string()});
  ASSERT_EQ(l->WorkSpace->ileWierszy(), 2);
  auto* t = qobject_cast<QTableView*>(widok.wejscie(*l->Przegladarka_));
  ASSERT_TRUE(t);
  auto numery = [&] {
    QStringList w;
    int kol = -1;
    for (int c = 0; c < t->model()->columnCount(); ++c)
      if (t->model()->headerData(c, Qt::Horizontal).toString().simplified() == QStringLiteral("Numer dokumentu")) kol = c;
    EXPECT_GE(kol, 0);
    for (int r = 0; r < t->model()->rowCount() && kol >= 0; ++r) w << t->model()->data(t->model()->index(r, kol)).toString().trimmed();
    return w;
  };
  ASSERT_EQ(numery(), (QStringList{"FZ/1/2026", "FZ/2/2026"}));
  l->Przegladarka_->zaznacz(1);
  l->Przegladarka_->zaznacz(2);
  l->Przegladarka_->ustawBiezacy(1);
  dialogi.wyczysc();
  l->wprowadzWybrany();
  EXPECT_EQ(dialogi.ostatni(), "„Wybrany” wprowadza tylko dokument pod kursorem (FZ/1/2026). Zaznaczonych dokumentów: 2 – wprowadzisz je "
                               "poleceniem Wprowadź → Zaznaczone.");
  auto* e = Otwarte<EdycjaWpisu>();
  ASSERT_TRUE(e);
  QWidget* qe = Aktywuj(widok, *e);
  dialogi.wyczysc();
  dialogi.odpowiedz(true);
  // The entered document's editor saves as its OK does (the editor of a
  // row entered from the list is the import's own, shown or not).
  (void)qe;
  e->Ok();
  EXPECT_NE(e->status(), 1) << ::testing::PrintToString(dialogi.teksty()) << " " << e->title();
  QApplication::processEvents();
  EXPECT_EQ(l->WorkSpace->ileWierszy(), 1);
  EXPECT_EQ(numery(), QStringList{"FZ/2/2026"});
  EXPECT_EQ(l->Przegladarka_->biezacy(), 1);
  // "Wybrany" again enters the row left, which the cursor is on.
  l->wprowadzWybrany();
  auto* e2 = Otwarte<EdycjaWpisu>();
  ASSERT_TRUE(e2);
  EXPECT_EQ(e2->wartosc(EdycjaWpisu::NumerDokumentu).tekstLub(""), "FZ/2/2026");
  e2->anuluj();
  l->destroy();
}
}  // namespace

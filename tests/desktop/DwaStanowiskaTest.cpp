// The desktop program beside another workstation: the entered documents'
// list shows what the other added as soon as the user comes back to it, the
// status bar shows a period the other closed, and the entry editor's fields
// take no more than the record keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "Pulpit.h"
#include "TestPulpitu.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/lists/PlanWpisow.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/funkcje/sql/PolaczenieSQL.h"
#include "platform/rdzen/Przegladarka.h"
#include "support/InneStanowisko.h"
#include "support/SerwerPostgreSQL.h"
#include "support/Polecenie.h"

namespace {
class DwaStanowiska : public TestPulpitu {
 protected:
  void SetUp() override {
    TestPulpitu::SetUp();
    UtworzDaneFirmy(f_ / "firma", RodzajDanych::SQL, 2025);
    const std::string k = (f_ / "firma").string();
    for (const auto& p : std::vector<std::vector<std::string>>{{"dodaj-kontrahenta", "--nazwa", "MEBLEX", "--nip", "7010001453"},
                                                               {"dodaj-konto", "--konto", "401", "--nazwa", "Zakup towarów"},
                                                               {"okres", "2025", "4"},
                                                               {"dokument", "dodaj", "NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 1/04",
                                                                "DATA=2025-04-02", "KONTO=401", "BRUTTO=100"}}) {
      polecenieHosta(k, p);
      ASSERT_FALSE(HasFailure());
    }
    ASSERT_TRUE(glowne().otworzFirme(f_ / "firma"));
    Host().ustawOkres(2025, 4);
  }
  // The user goes to the main window and back to `okno`.
  void wrocDo(Okno& okno) {
    glowne().show();
    glowne().activateWindow();
    QApplication::setActiveWindow(&glowne());
    QApplication::processEvents();
    Aktywuj(widok, okno);
  }
  // The totals row's figures, left to right, its "Razem" left out.
  std::vector<std::string> sumy(Okno& o) {
    return SumyStopki(widok, o);
  }
  QTableView* tabela(Okno& o) {
    QTableView* t = nullptr;
    for (auto* x : widok.qt(o)->findChildren<QTableView*>())
      if (x->isVisible() && (!t || x->model()->columnCount() > t->model()->columnCount())) t = x;
    return t;
  }
};

TEST_F(DwaStanowiska, ListaIPasekStanuPoPowrocie) {
  auto* lista = zMenu<PlanWpisow>("Wprowadzanie dokumentów księgowych");
  ASSERT_TRUE(lista);
  Aktywuj(widok, *lista);
  ASSERT_TRUE(tabela(*lista));
  EXPECT_EQ(tabela(*lista)->model()->rowCount(), 1);
  InneStanowisko::wykonaj([] {
    OTWORZZBIOR("WPISY");
    if (!RECAPPEND()) throw BladWykonania("nie dopisano");
    for (auto& [n, w] : std::initializer_list<std::pair<const char*, Wartosc>>{
             {"UID", Wartosc("U-2")}, {"NUMER_DOK", Wartosc("FZ 2/04")}, {"NAZWA_SKR", Wartosc("MEBLEX")},
             {"DATA", Wartosc(Data(2025, 4, 3))}, {"MIES_KS", Wartosc(4)}, {"DZIEN", Wartosc(3)}, {"KONTO", Wartosc("401")}})
      FieldPut(n, w);
    RECUNLOCK();
    DbCommit();
    FunkcjeKsiegowe::zmianaWDokumentachKsiegowych();
  });
  wrocDo(*lista);
  EXPECT_EQ(tabela(*lista)->model()->rowCount(), 2);
  // The list's help names its refresh key.
  EXPECT_NE(OknoGlowne::tekstPomocy(lista).find("Ctrl+R – odświeża listę"), std::string::npos);

  EXPECT_EQ(glowne().tekstStatusu().contains(QStringLiteral("(zamknięty)")), false);
  InneStanowisko::wykonaj([] {
    if (!UstawieniaFirmy().zapisz("ZAMK_DATA", Wartosc(Data(2025, 4, 30)))) throw BladWykonania("nie zamknięto okresu");
  });
  wrocDo(*lista);
  EXPECT_TRUE(glowne().tekstStatusu().contains(QStringLiteral("(zamknięty)"))) << glowne().tekstStatusu().toStdString();
  lista->anuluj();
}

// The list stands on its last document; the command line, another process,
// posts the one before it; Ctrl+Home goes to that row and F4 posts it: the
// user is told the document was posted on another workstation and the list
// is read again, with no storage error and nothing posted twice.
TEST_F(DwaStanowiska, KsiegowanieDokumentuZaksiegowanegoWInnymProcesie) {
  const std::string k = (f_ / "firma").string();
  auto w = wsparcie::wykonaj({KS_PROGRAM_HOSTA, "dokument", "dodaj", "--katalog", k, "NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 2/04",
                              "DATA=2025-04-03", "KONTO=401", "BRUTTO=50"});
  ASSERT_EQ(w.kod, 0) << w.err;
  auto* lista = zMenu<PlanWpisow>("Wprowadzanie dokumentów księgowych");
  ASSERT_TRUE(lista);
  Aktywuj(widok, *lista);
  QTableView* t = tabela(*lista);
  ASSERT_TRUE(t);
  ASSERT_EQ(t->model()->rowCount(), 2);
  w = wsparcie::wykonaj({KS_PROGRAM_HOSTA, "dokument", "ksieguj", "--katalog", k, "FZ 1/04"});
  ASSERT_EQ(w.kod, 0) << w.err << w.out;
  t->setFocus();
  QTest::keyClick(t, Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClick(t, Qt::Key_F4);
  // Told at once, or once the posting window's "Wybrany dokument" (F7) is chosen.
  if (lista->oknoKsiegowania) QTest::keyClick(widok.qt(*lista->oknoKsiegowania), Qt::Key_F7);
  EXPECT_FALSE(lista->oknoKsiegowania);
  EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{"Dokument FZ 1/04 został zaksięgowany na innym stanowisku. Lista została odświeżona."});
  EXPECT_EQ(tabela(*lista)->model()->rowCount(), 1);
  w = wsparcie::wykonaj({KS_PROGRAM_HOSTA, "dziennik", "--katalog", k});
  EXPECT_NE(w.out.find("Dokumentów: 1, razem brutto 100,00."), std::string::npos) << w.out;
  lista->anuluj();
}

// Another workstation adds a document while the list is open; Ctrl+R reads
// the list anew and its totals row with it, never the totals kept from before.
TEST_F(DwaStanowiska, OdswiezenieLiczySumyOdNowa) {
  const std::string k = (f_ / "firma").string();
  auto* lista = zMenu<PlanWpisow>("Wprowadzanie dokumentów księgowych");
  ASSERT_TRUE(lista);
  Aktywuj(widok, *lista);
  QTableView* t = tabela(*lista);
  ASSERT_TRUE(t);
  QApplication::processEvents();
  EXPECT_EQ(sumy(*lista), (std::vector<std::string>{"100,00"}));
  auto w = wsparcie::wykonaj({KS_PROGRAM_HOSTA, "dokument", "dodaj", "--katalog", k, "NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 2/04",
                              "DATA=2025-04-03", "KONTO=401", "BRUTTO=50"});
  ASSERT_EQ(w.kod, 0) << w.err;
  t->setFocus();
  QTest::keyClick(t, Qt::Key_R, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(tabela(*lista)->model()->rowCount(), 2);
  EXPECT_EQ(sumy(*lista), (std::vector<std::string>{"150,00"}));
  EXPECT_TRUE(dialogi.teksty().empty());
  lista->anuluj();
}

// A company on the server: another workstation holds the entered documents'
// table while the user presses Ctrl+R. One bounded wait, then the busy
// message; the window paints again without reading (and so without waiting)
// until the user asks anew, and shows the rows once the table is given back.
class DwaStanowiskaNaSerwerze : public TestPulpitu {
 protected:
  void SetUp() override {
    POMIN_BEZ_SERWERA_PG();
    TestPulpitu::SetUp();
    baza_.emplace();
    UtworzDaneFirmy(f_ / "firma", RodzajDanych::PostgreSQL, 2025, baza_->polaczenie());
    const std::string k = (f_ / "firma").string();
    for (const auto& p : std::vector<std::vector<std::string>>{{"dodaj-kontrahenta", "--nazwa", "MEBLEX", "--nip", "7010001453"},
                                                               {"dodaj-konto", "--konto", "401", "--nazwa", "Zakup towarów"},
                                                               {"okres", "2025", "4"},
                                                               {"dokument", "dodaj", "NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 1/04",
                                                                "DATA=2025-04-02", "KONTO=401", "BRUTTO=100"}}) {
      polecenieHosta(k, p);
      ASSERT_FALSE(HasFailure());
    }
    UstawOpcjeCzasuOczekiwania("0.2");
    ASSERT_TRUE(glowne().otworzFirme(f_ / "firma"));
    Host().ustawOkres(2025, 4);
  }
  std::optional<BazaTestowaPostgreSQL> baza_;
};

TEST_F(DwaStanowiskaNaSerwerze, OdswiezenieTabeliTrzymanejGdzieIndziej) {
  auto* lista = zMenu<PlanWpisow>("Wprowadzanie dokumentów księgowych");
  ASSERT_TRUE(lista);
  Aktywuj(widok, *lista);
  QTableView* t = nullptr;
  for (auto* x : widok.qt(*lista)->findChildren<QTableView*>())
    if (x->isVisible() && (!t || x->model()->columnCount() > t->model()->columnCount())) t = x;
  ASSERT_TRUE(t);
  ASSERT_EQ(t->model()->rowCount(), 1);
  auto inna = OtworzPostgreSQL(baza_->polaczenie());
  inna->wykonaj("BEGIN");
  inna->wykonaj("LOCK TABLE WPISY IN ACCESS EXCLUSIVE MODE");
  t->setFocus();
  QTest::keyClick(t, Qt::Key_R, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{KomunikatZajetejListy()});
  // Painted again meanwhile: nothing is read, nothing waited for, nothing said again.
  const OdczytyObszarow przed = OdczytyDanych();
  t->viewport()->repaint();
  QApplication::processEvents();
  EXPECT_EQ(OdczytyDanych().zapytania, przed.zapytania);
  EXPECT_EQ(dialogi.teksty().size(), 1u);
  inna->wykonaj("ROLLBACK");
  dialogi.wyczysc();
  t->setFocus();
  QTest::keyClick(t, Qt::Key_R, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(t->model()->rowCount(), 1);
  EXPECT_TRUE(dialogi.teksty().empty()) << dialogi.ostatni();
  lista->anuluj();
}

// Another workstation holds the table while the user moves to a row the list
// has not read: the busy message once, and the rows as they were (a row never
// read would be empty, never painted from what was not read).
TEST_F(DwaStanowiskaNaSerwerze, RuchDoWierszaNieczytanegoPrzyTrzymanejTabeli) {
  auto w = wsparcie::wykonaj({KS_PROGRAM_HOSTA, "dokument", "dodaj", "--katalog", (f_ / "firma").string(), "NAZWA_SKR=MEBLEX",
                              "NUMER_DOK=FZ 2/04", "DATA=2025-04-03", "KONTO=401", "BRUTTO=50"});
  ASSERT_EQ(w.kod, 0) << w.err;
  auto* lista = zMenu<PlanWpisow>("Wprowadzanie dokumentów księgowych");
  ASSERT_TRUE(lista);
  Aktywuj(widok, *lista);
  QTableView* t = nullptr;
  for (auto* x : widok.qt(*lista)->findChildren<QTableView*>())
    if (x->isVisible() && (!t || x->model()->columnCount() > t->model()->columnCount())) t = x;
  ASSERT_TRUE(t);
  ASSERT_EQ(t->model()->rowCount(), 2);
  auto numery = [&] {
    std::vector<std::string> n;
    for (int r = 0; r < t->model()->rowCount(); ++r)
      for (int c = 0; c < t->model()->columnCount(); ++c)
        if (const QString x = t->model()->index(r, c).data().toString(); x.startsWith(QStringLiteral("FZ "))) n.push_back(x.toStdString());
    return n;
  };
  auto inna = OtworzPostgreSQL(baza_->polaczenie());
  inna->wykonaj("BEGIN");
  inna->wykonaj("LOCK TABLE WPISY IN ACCESS EXCLUSIVE MODE");
  t->setFocus();
  // The first key finds the table held; the list, stopped, moves no more and says so at each key.
  for (auto k : {Qt::Key_End, Qt::Key_Home, Qt::Key_End}) {
    SCOPED_TRACE(k);
    dialogi.wyczysc();
    QTest::keyClick(t, k, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{KomunikatZajetejListy()});
    EXPECT_EQ(numery(), (std::vector<std::string>{"FZ 1/04", "FZ 2/04"}));
  }
  inna->wykonaj("ROLLBACK");
  dialogi.wyczysc();
  QTest::keyClick(t, Qt::Key_R, Qt::ControlModifier);
  QTest::keyClick(t, Qt::Key_End, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_TRUE(dialogi.teksty().empty()) << dialogi.ostatni();
  EXPECT_EQ(numery(), (std::vector<std::string>{"FZ 1/04", "FZ 2/04"}));
  lista->anuluj();
}

// The editor's text fields take no more than the record's fields keep: the
// number 45 characters, the description (a list one may type into) and the
// remarks 120.
TEST_F(DwaStanowiska, PolaEdytoraPrzyjmujaTyleIleMiesciRekord) {
  auto* lista = zMenu<PlanWpisow>("Wprowadzanie dokumentów księgowych");
  ASSERT_TRUE(lista);
  auto* e = nowyZListy<EdycjaWpisu>(*lista);
  ASSERT_TRUE(e);
  auto* numer = qobject_cast<QLineEdit*>(widok.wejscie(*e->pole(EdycjaWpisu::NumerDokumentu)));
  ASSERT_TRUE(numer);
  EXPECT_EQ(numer->maxLength(), 45);
  Wpisz(numer, QString(50, QLatin1Char('7')));
  EXPECT_EQ(numer->text(), QString(45, QLatin1Char('7')));
  auto* opis = qobject_cast<QLineEdit*>(widok.wejscie(*e->pole(EdycjaWpisu::OpisZdarzeniaGospodarczego)));
  ASSERT_TRUE(opis);
  EXPECT_EQ(opis->maxLength(), 120);
  auto* uwagi = qobject_cast<QLineEdit*>(widok.wejscie(*e->pole(EdycjaWpisu::Uwagi)));
  ASSERT_TRUE(uwagi);
  EXPECT_EQ(uwagi->maxLength(), 120);
  e->anuluj();
  lista->anuluj();
}
}  // namespace

// The desktop program beside another workstation: the entered documents'
// list shows what the other added as soon as the user comes back to it, the
// status bar shows a period the other closed, and the entry editor's fields
// take no more than the record keeps.
#include <gtest/gtest.h>

#include <QComboBox>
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
#include "support/InneStanowisko.h"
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

// The installation's options (Opcje.ini beside the program) as the windows
// show them: the duplicate list's first view, the dark mode's red of a
// liquidated item, and the authors' rows of the journal's filter, each with
// the option unset, set on and set off.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <fstream>

#include "Pulpit.h"
#include "TestPulpitu.h"
#include "ksiegi/lists/PlanDuplikatow.h"
#include "ksiegi/lists/PlanDziennika.h"
#include "ksiegi/lists/PlanWyposazenia.h"
#include "platform/Funkcje.h"

namespace {
struct UstawienieOpcji {
  const char* nazwa;
  const char* wartosc;  // nullptr: the file does not set the options
};

class OpcjeWOknach : public TestPulpitu, public ::testing::WithParamInterface<UstawienieOpcji> {
 protected:
  // A company keeping the book with a posted invoice and its entered copy
  // numbered a little differently, and an item of equipment liquidated; the
  // options file written as the installation keeps it, then the company opened.
  void firma() {
    const auto k = f_ / "firma";
    // The installation's file, there before the program starts.
    if (const char* w = GetParam().wartosc) {
      std::ofstream(f_ / "Opcje.ini") << "[Opcje]\nKsiegowoscDuplikatyDokumentowNiesprawdzoneDokumenty=" << w << "\ndarkMode=" << w
                                      << "\nPokazAutoraZmianTabelach=" << w << "\n";
    }
    const std::vector<std::vector<std::string>> polecenia = {
        {"nowa-firma", "--nazwa", "Sklep Nowak", "--nip", "5260250995", "--opodatkowanie", "ksiega", "--vat", "nie", "--rok", "2025",
         "--miesiac", "5"},
        {"dodaj-kontrahenta", "--nazwa", "MEBLEX", "--nip", "7010001453"},
        {"dokument", "dodaj", "NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 1/05", "DATA=2025-05-05", "KONTO=401", "KSIEGA=13", "BRUTTO=123.00"},
        {"dokument", "ksieguj", "--wszystkie"},
        {"dokument", "dodaj", "NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ-1/05", "DATA=2025-05-05", "KONTO=401", "KSIEGA=13", "BRUTTO=123.00"},
        {"wyposazenie", "dodaj", "Data nabycia=02.05.2025", "Numer dokumentu=FZ 3/05", "Nazwa wyposażenia=Biurko", "Wartość początkowa=2000"},
        {"wyposazenie", "likwiduj", "1", "Data likwidacji lub zbycia=10.05.2025", "Przyczyna likwidacji lub zbycia=zbycie"},
    };
    for (const auto& p : polecenia) {
      // The copy is entered after the question that it looks like the posted invoice.
      if (p.size() > 3 && p[3] == "NUMER_DOK=FZ-1/05") dialogi.odpowiedz(true);
      polecenieHosta(k, p);
    }
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(glowne().otworzFirme(k));
  }
  bool ustawiona(bool domyslnie) const { return GetParam().wartosc ? std::string(GetParam().wartosc) == "1" : domyslnie; }
  // The captions the window shows: its labels' and its boxes'.
  static QStringList napisy(QWidget* w) {
    QStringList l;
    for (auto* n : w->findChildren<QLabel*>())
      if (n->isVisibleTo(w)) l << n->text().simplified();
    for (auto* n : w->findChildren<QAbstractButton*>())
      if (n->isVisibleTo(w)) l << n->text().simplified().remove(QLatin1Char('&'));
    return l;
  }
};

// Three windows opened over a company made at the command line: a few seconds each.
TEST_P(OpcjeWOknach, OknaWedlugOpcji) {
  ASSERT_NO_FATAL_FAILURE(firma());

  // "KsiegowoscDuplikatyDokumentowNiesprawdzoneDokumenty" (on unless set off):
  // the duplicates to review first, else all of them; both copies either way.
  auto* d = zMenu<PlanDuplikatow>("Wyszukiwanie duplikatów dokumentów");
  ASSERT_TRUE(d);
  Aktywuj(widok, *d);
  auto* widokDuplikatow = qobject_cast<QComboBox*>(widok.qt(*d->oStatus));
  ASSERT_TRUE(widokDuplikatow);
  EXPECT_EQ(widokDuplikatow->currentText(), ustawiona(true) ? QStringLiteral("duplikaty do sprawdzenia") : QStringLiteral("wszystkie duplikaty"));
  auto* tabela = qobject_cast<QTableView*>(widok.wejscie(*d->Przegladarka_));
  ASSERT_TRUE(tabela);
  EXPECT_EQ(tabela->model()->rowCount(), 2);
  d->anuluj();

  // "darkMode" (off unless set): the liquidated item's row in the darker red.
  auto* w = zMenu<PlanWyposazenia>("Ewidencja wyposażenia");
  ASSERT_TRUE(w);
  Aktywuj(widok, *w);
  tabela = qobject_cast<QTableView*>(widok.wejscie(*w->Przegladarka_));
  ASSERT_TRUE(tabela);
  ASSERT_EQ(tabela->model()->rowCount(), 1);
  const QColor tlo = tabela->model()->index(0, 1).data(Qt::BackgroundRole).value<QColor>();
  EXPECT_EQ(tlo, ustawiona(false) ? QColor(142, 38, 29) : QColor(217, 83, 79)) << tlo.name().toStdString();
  w->anuluj();

  // "PokazAutoraZmianTabelach" (off unless set): the authors' rows in the journal's filter.
  auto* j = zMenu<PlanDziennika>("Dziennik");
  ASSERT_TRUE(j);
  QWidget* qj = Aktywuj(widok, *j);
  QTest::mouseClick(Przycisk_(qj, "Filtry"), Qt::LeftButton);
  ASSERT_TRUE(j->oknoFiltru);
  const QStringList filtr = napisy(widok.qt(*j->oknoFiltru));
  for (const char* autor : {"Autor wpisu", "Autor ostatniej zmiany"})
    EXPECT_EQ(filtr.contains(QString::fromUtf8(autor)), ustawiona(false)) << autor << ": " << filtr.join(" | ").toStdString();
  j->oknoFiltru->anuluj();
  j->anuluj();
}
INSTANTIATE_TEST_SUITE_P(Opcje, OpcjeWOknach,
                         ::testing::Values(UstawienieOpcji{"BezPliku", nullptr}, UstawienieOpcji{"Wlaczone", "1"},
                                           UstawienieOpcji{"Wylaczone", "0"}),
                         [](const auto& i) { return std::string(i.param.nazwa); });

}  // namespace

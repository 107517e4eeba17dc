// What a new company's bookkeeper sees before doing anything: every button
// says what it does, a window with nothing to work on says so when it opens,
// and a list shows its names and kinds whole.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <map>

#include "KomorkiList.h"
#include "Pulpit.h"
#include "TestPulpitu.h"
#include "desktop/OknaPulpitu.h"
#include "desktop/OknoGlowne.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/lists/PlanWpisow.h"
#include "ksiegi/zus/EdycjaSkladekZUS.h"
#include "platform/Funkcje.h"
#include "platform/rdzen/Plan.h"
#include "qx/card/EdycjaSrodkaTrwalego.h"
#include "qx/card/PoleDanychSrodkaTrwalego.h"
#include "qx/card/PoleKst.h"

namespace {
class ZnakiIKolumny : public TestPulpitu {
 protected:
  // A sole trader keeping the book, made at the command line as its owner
  // would, in May 2025 (the fixture's day); `dalej` runs after.
  void firma(const std::vector<std::vector<std::string>>& dalej = {}) {
    const auto k = f_ / "firma";
    polecenieHosta(k, {"nowa-firma", "--nazwa", "Sklep Nowak", "--nip", "5260250995", "--opodatkowanie", "ksiega", "--vat", "miesiecznie",
                       "--ulica", "ul. Długa", "--nrdomu", "5", "--kod", "00-950", "--miasto", "Warszawa", "--rok", "2025", "--miesiac", "5"});
    for (const auto& p : dalej) polecenieHosta(k, p);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(glowne().otworzFirme(k));
  }
  // What each shown picture button of a window shows, by its tooltip: its
  // caption, or "(ikona)" for an icon; "" for a blank square.
  std::map<QString, QString> przyciskiObrazkowe(Kontrolka& o) {
    std::map<QString, QString> w;
    std::function<void(Kontrolka&)> idz = [&](Kontrolka& k) {
      for (auto& d : k.childList()) {
        if (auto* p = dynamic_cast<PrzyciskGraficzny*>(d.get()); p && p->isVisible()) {
          auto* b = qobject_cast<QPushButton*>(widok.qt(*p));
          if (!b) {
            ADD_FAILURE() << "przycisk bez widżetu";
            continue;
          }
          w[b->toolTip()] = !b->icon().isNull() ? QStringLiteral("(ikona)") : b->text();
        }
        idz(*d);
      }
    };
    idz(o);
    return w;
  }
};

// The entry editor's two small buttons and the asset card's KŚT chooser
// show a sign and name their action; the year's lock opens the year to typing.
TEST_F(ZnakiIKolumny, PrzyciskiObrazkoweMajaZnakIPodpowiedz) {
  firma();
  auto* lista = zMenu<PlanWpisow>("Wprowadzanie dokumentów księgowych");
  ASSERT_TRUE(lista);
  auto* e = nowyZListy<EdycjaWpisu>(*lista);
  ASSERT_TRUE(e);
  EXPECT_EQ(przyciskiObrazkowe(*e), (std::map<QString, QString>{
                                        {QStringLiteral("Odblokuj albo zablokuj zmianę roku w dacie księgowania"), QStringLiteral("✎")},
                                        {QStringLiteral("Przelicz kwotę do zapłaty według kursu waluty"), QStringLiteral("zł")}}));
  auto* ksiegowanie = dynamic_cast<PoleDaty*>(e->Pole(EdycjaWpisu::DataKsiegowania));
  ASSERT_TRUE(ksiegowanie);
  EXPECT_FALSE(ksiegowanie->pole(PoleDaty::Rok).isEnabled());
  QTest::mouseClick(qobject_cast<QPushButton*>(widok.qt(*e->oZmianaBlokadyRokuKsiegowego)), Qt::LeftButton);
  EXPECT_TRUE(ksiegowanie->pole(PoleDaty::Rok).isEnabled());
  e->anuluj();
  lista->anuluj();

  auto* karta = zMenu<EdycjaSrodkaTrwalego>("Nowy środek trwały");
  ASSERT_TRUE(karta);
  Aktywuj(widok, *karta);
  EXPECT_EQ(przyciskiObrazkowe(*karta->pDane->oKst),
            (std::map<QString, QString>{{QStringLiteral("Wybierz symbol klasyfikacji środków trwałych z listy"), QStringLiteral("…")}}));
  karta->anuluj();
  EXPECT_TRUE(dialogi.teksty().empty()) << dialogi.ostatni();
}

// With no partners the contributions window is refused as it is asked
// for, in the words the ZUS posting uses, and no window stays behind the
// message: it would take the keys the message waits for.
TEST_F(ZnakiIKolumny, SkladkiZUSBezWspolnikowMowiOdRazu) {
  firma();
  const std::string brak =
      "Nie ma podanych żadnych wspólników. Wprowadź wspólników w Kartoteki → Wspólnicy. Jako wspólnika możesz wprowadzić siebie ze 100% "
      "udziałem.";
  glowne().akcja("Księgowanie składek ZUS")->trigger();
  EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{brak});
  dialogi.wyczysc();
  EXPECT_EQ(zMenu<EdycjaSkladekZUS>("Składki ZUS wspólników…"), nullptr);
  EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{brak});
}

// The accounts' names, book columns and registers, and a document's kind of
// transaction, are painted whole, each column scrolled into view as a user would.
// Every cell of the chart of accounts is scrolled to and measured: about 4 s.
TEST_F(ZnakiIKolumny, NazwyWListachNieSaUciete) {
  firma({{"dodaj-kontrahenta", "--nazwa", "DREWPOL", "--nip", "5270001236"},
         {"dokument", "dodaj", "NAZWA_SKR=DREWPOL", "NUMER_DOK=FZ 3/05/2025", "DATA=2025-05-12", "DATA_ZDAR=2025-05-12", "DATA_KS=2025-05-12",
          "KONTO=300", "KSIEGA=10", "REJESTR=5", "STAWKA=23;1000.00;230.00", "KOLUMNA=10;1000.00", "OPIS=Zakup towaru"}});
  struct Przypadek {
    const char* menu;
    std::vector<QString> kolumny;
    const char* wartosc;  // one cell the list must show, whole
  };
  const Przypadek przypadki[] = {
      {"Konta", {QStringLiteral("Nazwa"), QStringLiteral("Kolumna księgi"), QStringLiteral("Rejestr VAT")},
       "Tylko VAT: Zakup środków trwałych - sprzedaż opodatkowana i zwolniona"},
      {"Wprowadzanie dokumentów księgowych", {QStringLiteral("Transakcja")}, "Transakcja krajowa"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.menu);
    auto* l = zMenu<Plan>(QString::fromUtf8(p.menu));
    ASSERT_TRUE(l);
    Aktywuj(widok, *l);
    auto* t = qobject_cast<QTableView*>(widok.wejscie(*l->Przegladarka_));
    ASSERT_TRUE(t);
    QAbstractItemModel* m = t->model();
    bool jest = false;
    for (int c = 0; c < m->columnCount(); ++c) {
      const QString naglowek = m->headerData(c, Qt::Horizontal).toString().replace(QLatin1Char('\n'), QLatin1Char(' '));
      if (t->isColumnHidden(c) || std::find(p.kolumny.begin(), p.kolumny.end(), naglowek) == p.kolumny.end()) continue;
      for (int r = 0; r < m->rowCount(); ++r) {
        const QModelIndex i = m->index(r, c);
        t->scrollTo(i);
        jest = jest || i.data().toString() == QString::fromUtf8(p.wartosc);
        EXPECT_EQ(NamalowanaKomorka(t, i), i.data().toString()) << naglowek.toStdString() << ", wiersz " << r + 1 << " ("
                                                                  << t->columnWidth(c) << " px)";
      }
    }
    EXPECT_TRUE(jest);
    l->anuluj();
  }
}
}  // namespace

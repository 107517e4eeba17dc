// What the user typed stays, what the program knows is filled in, and the
// words read as Polish: the trip window, the partners' contributions, the
// e-invoice obligation in the company data, the period lock's caption, the
// help and the annual income's heading. Driven by keys and clicks on a
// company made from the command line.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>

#include "Pulpit.h"
#include "TestPulpitu.h"
#include "desktop/OknaPulpitu.h"
#include "desktop/OknoGlowne.h"
#include "host/EdycjaDanychFirmy.h"
#include "ksiegi/entry/Okres.h"
#include "ksiegi/side/EdycjaPodrozySluzbowej.h"
#include "ksiegi/side/PlanPodrozySluzbowych.h"
#include "ksiegi/zus/EdycjaSkladekZUS.h"
#include "ksiegi/zus/SkladkiZUS.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"

namespace {
const char* const kPesel = "44051401359";

class WpisanaPraca : public TestPulpitu {
 protected:
  void SetUp() override {
    TestPulpitu::SetUp();
    UstawZegar(Data(2026, 11, 20));
  }
  // A company keeping the book, no VAT, with one partner, made by the
  // command-line host and opened in the main window at November 2026.
  void firma() {
    const auto k = f_ / "firma";
    for (const std::vector<std::string>& p :
         {std::vector<std::string>{"nowa-firma", "--nazwa", "Usługi Nowak", "--nip", "5260250995", "--opodatkowanie", "ksiega", "--vat", "nie"},
          std::vector<std::string>{"wspolnik", "dodaj", "NAZWISKO=Nowak", "IMIE=Jan", std::string("PESEL=") + kPesel, "UDZIAL=100"},
          std::vector<std::string>{"okres", "2026", "11"}}) {
      polecenieHosta(k, p);
      ASSERT_FALSE(HasFailure());
    }
    ASSERT_TRUE(glowne().otworzFirme(k));
  }
  QLineEdit* linia(const Kontrolka& k) { return qobject_cast<QLineEdit*>(widok.wejscie(k)); }
  // Types into a field and leaves it with Tab.
  void wpiszITab(const Kontrolka& k, const QString& tekst) {
    Wpisz(widok.wejscie(k), tekst);
    QTest::keyClick(widok.wejscie(k), Qt::Key_Tab);
  }
  // A date typed whole into its day, then Tab on through its other parts to the next field.
  void data(EdycjaPodrozySluzbowej& o, int slot, const QString& tekst) {
    auto* d = o.PoleJako<PoleDaty>(slot);
    Wpisz(widok.wejscie(d->pole(PoleDaty::Dzien)), tekst);
    for (int i = 0; i < 3; ++i) {
      QWidget* f = QApplication::focusWidget();
      Kontrolka* k = f ? widok.kontrolka(f) : nullptr;
      if (!k || k->rodzic() != d) break;
      QTest::keyClick(f, Qt::Key_Tab);
    }
  }
  // A drop-down's item reached with the arrow keys.
  void wybierzStrzalkami(const Kontrolka& k, const QString& napis) {
    auto* c = qobject_cast<QComboBox*>(widok.qt(k));
    ASSERT_TRUE(c);
    c->setFocus();
    QApplication::processEvents();
    QTest::keyClick(c, Qt::Key_Home);
    for (int i = 0; i < c->count() && c->currentText() != napis; ++i) QTest::keyClick(c, Qt::Key_Down);
    ASSERT_EQ(c->currentText(), napis);
  }
  // "Nowy" on the list of trips: the trip window, active.
  EdycjaPodrozySluzbowej* nowaPodroz() {
    lista_ = zMenu<PlanPodrozySluzbowych>("Podróże służbowe");
    if (!lista_) return nullptr;
    QTest::mouseClick(Przycisk_(Aktywuj(widok, *lista_), "Nowy"), Qt::LeftButton);
    auto* o = Otwarte<EdycjaPodrozySluzbowej>();
    if (o) Aktywuj(widok, *o);
    return o;
  }
  // The header of trip 1 as stored.
  static Wartosc zapisana(const char* pole) {
    KontekstZbioru k;
    Wartosc w;
    for (bool b = XQL("FROM PODROZ WHERE NUMER={1}", Wartosc(1)); b; b = XQLNEXT()) w = FieldGet(pole);
    XQLCLOSE();
    return w;
  }
  PlanPodrozySluzbowych* lista_ = nullptr;
};

// An exchange rate typed for the trip stays when the dates and hours are
// typed or changed after it: the total follows the per diem at that rate and
// the trip is saved with it. A stored trip keeps it when edited, and its
// preview is titled as a preview. One trip's whole path, so about 2 s.
TEST_F(WpisanaPraca, KursWpisanyDoPodrozyZostaje) {
  ASSERT_NO_FATAL_FAILURE(firma());
  auto* o = nowaPodroz();
  ASSERT_TRUE(o);
  Wpisz(widok.wejscie(*o->Pole(EdycjaPodrozySluzbowej::Osoba)), "Nowak Jan");
  wybierzStrzalkami(*o->Pole(EdycjaPodrozySluzbowej::Kraj), "Niemcy");
  // No table of rates in a new company: the rate is the user's to type, here before any date.
  wpiszITab(*o->Pole(EdycjaPodrozySluzbowej::Kurs), "4,25");
  data(*o, EdycjaPodrozySluzbowej::DataRozliczenia, "20.11.2026");
  data(*o, EdycjaPodrozySluzbowej::DataRozpoczecia, "10.11.2026");
  wpiszITab(*o->Pole(EdycjaPodrozySluzbowej::GodzinaRozpoczecia), "08:00");
  data(*o, EdycjaPodrozySluzbowej::DataZakonczenia, "12.11.2026");
  wpiszITab(*o->Pole(EdycjaPodrozySluzbowej::GodzinaZakonczenia), "20:00");
  // The dates brought the daily rate and its currency; the rate typed stays beside them.
  EXPECT_EQ(o->PoleJako<Pole>(EdycjaPodrozySluzbowej::Waluta)->PobierzDana(), Wartosc("EUR"));
  EXPECT_EQ(linia(*o->Pole(EdycjaPodrozySluzbowej::DietaNaDobe))->text(), QStringLiteral("49,00"));
  // 2 days 12 hours abroad: 2.5 × 49 EUR = 122.50 EUR × 4.25 = 520.625.
  EXPECT_EQ(linia(*o->Pole(EdycjaPodrozySluzbowej::Kurs))->text(), QStringLiteral("4,2500"));
  EXPECT_EQ(linia(*o->Pole(EdycjaPodrozySluzbowej::Razem))->text(), QStringLiteral("520,63"));
  // An hour earlier: 3 × 49 EUR × 4.25; the rate as typed.
  wpiszITab(*o->Pole(EdycjaPodrozySluzbowej::GodzinaRozpoczecia), "07:00");
  EXPECT_EQ(linia(*o->Pole(EdycjaPodrozySluzbowej::Kurs))->text(), QStringLiteral("4,2500"));
  EXPECT_EQ(linia(*o->Pole(EdycjaPodrozySluzbowej::Razem))->text(), QStringLiteral("624,75"));
  // Nor does another settlement date look a rate up over it.
  data(*o, EdycjaPodrozySluzbowej::DataRozliczenia, "19.11.2026");
  EXPECT_EQ(linia(*o->Pole(EdycjaPodrozySluzbowej::Kurs))->text(), QStringLiteral("4,2500"));
  Wpisz(widok.wejscie(*o->Pole(EdycjaPodrozySluzbowej::MiejsceWyjazdu)), "Kraków");
  Wpisz(widok.wejscie(*o->Pole(EdycjaPodrozySluzbowej::MiejscowoscDocelowa)), "Berlin");
  Wpisz(widok.wejscie(*o->Pole(EdycjaPodrozySluzbowej::SrodekTransportu)), "samochód");
  Wpisz(widok.wejscie(*o->Pole(EdycjaPodrozySluzbowej::CelPodrozy)), "Targi");
  QTest::keyClick(widok.wejscie(*o->Pole(EdycjaPodrozySluzbowej::CelPodrozy)), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(Otwarte<EdycjaPodrozySluzbowej>(), nullptr) << dialogi.ostatni();
  EXPECT_EQ(zapisana("KURS").liczbaLub(Liczba(0)), Liczba::z("4.25"));
  EXPECT_EQ(zapisana("RAZEM").liczbaLub(Liczba(0)), Liczba::z("624.75"));

  // Edited: the stored rate and daily rate stay when the start moves.
  QWidget* ql = Aktywuj(widok, *lista_);
  QTest::mouseClick(Przycisk_(ql, "Edytuj"), Qt::LeftButton);
  auto* e = Otwarte<EdycjaPodrozySluzbowej>();
  ASSERT_TRUE(e);
  Aktywuj(widok, *e);
  data(*e, EdycjaPodrozySluzbowej::DataRozpoczecia, "09.11.2026");
  EXPECT_EQ(linia(*e->Pole(EdycjaPodrozySluzbowej::Kurs))->text(), QStringLiteral("4,2500"));
  EXPECT_EQ(linia(*e->Pole(EdycjaPodrozySluzbowej::DietaNaDobe))->text(), QStringLiteral("49,00"));
  e->anuluj();

  // "Podgląd" shows the trip read-only under a preview's title.
  QTest::mouseClick(Przycisk_(ql, "Podgląd"), Qt::LeftButton);
  auto* p = Otwarte<EdycjaPodrozySluzbowej>();
  ASSERT_TRUE(p);
  EXPECT_EQ(Aktywuj(widok, *p)->windowTitle(), QStringLiteral("Podgląd podróży służbowej"));
  EXPECT_EQ(linia(*p->Pole(EdycjaPodrozySluzbowej::Razem))->text(), QStringLiteral("624,75"));
  p->anuluj();
  lista_->anuluj();
}

// The country fills the daily rate and its currency of the regulation for the
// trip's start date (45 zł at home, 49 EUR in Germany); a day with no rate
// on file is said with that date; a daily rate typed stays. The per diem's
// percentage and the meals are captioned, and Tab goes on from the rate.
// The countries are walked with the arrow keys, so about 2 s.
TEST_F(WpisanaPraca, KrajWypelniaDieteWedlugDatyPodrozy) {
  ASSERT_NO_FATAL_FAILURE(firma());
  auto* o = nowaPodroz();
  ASSERT_TRUE(o);
  QWidget* q = widok.qt(*o);
  wybierzStrzalkami(*o->Pole(EdycjaPodrozySluzbowej::Kraj), "Polska");
  data(*o, EdycjaPodrozySluzbowej::DataRozpoczecia, "10.11.2026");
  EXPECT_EQ(o->PoleJako<Pole>(EdycjaPodrozySluzbowej::Waluta)->PobierzDana(), Wartosc("PLN"));
  EXPECT_EQ(linia(*o->Pole(EdycjaPodrozySluzbowej::DietaNaDobe))->text(), QStringLiteral("45,00"));
  // Before 2023 the rate of its day.
  data(*o, EdycjaPodrozySluzbowej::DataRozpoczecia, "10.11.2022");
  EXPECT_EQ(linia(*o->Pole(EdycjaPodrozySluzbowej::DietaNaDobe))->text(), QStringLiteral("38,00"));
  wybierzStrzalkami(*o->Pole(EdycjaPodrozySluzbowej::Kraj), "Niemcy");
  EXPECT_EQ(o->PoleJako<Pole>(EdycjaPodrozySluzbowej::Waluta)->PobierzDana(), Wartosc("EUR"));
  EXPECT_EQ(linia(*o->Pole(EdycjaPodrozySluzbowej::DietaNaDobe))->text(), QStringLiteral("49,00"));
  dialogi.wyczysc();
  data(*o, EdycjaPodrozySluzbowej::DataRozpoczecia, "10.01.2012");
  EXPECT_EQ(dialogi.teksty(),
            std::vector<std::string>{"W tabeli diet programu nie ma stawki diety dla kraju Niemcy na dzień rozpoczęcia podróży 10.01.2012. "
                                     "Wpisz walutę i stawkę diety za dobę z załącznika do rozporządzenia w sprawie należności z "
                                     "tytułu podróży służbowej (Dz.U. 2013 poz. 167 ze zm.)."});
  data(*o, EdycjaPodrozySluzbowej::DataRozpoczecia, "10.11.2026");
  EXPECT_EQ(linia(*o->Pole(EdycjaPodrozySluzbowej::DietaNaDobe))->text(), QStringLiteral("49,00"));
  // A daily rate typed is the user's: another start leaves it.
  wpiszITab(*o->Pole(EdycjaPodrozySluzbowej::DietaNaDobe), "55");
  data(*o, EdycjaPodrozySluzbowej::DataRozpoczecia, "11.11.2026");
  EXPECT_EQ(linia(*o->Pole(EdycjaPodrozySluzbowej::DietaNaDobe))->text(), QStringLiteral("55,00"));

  // Tab from the rate beside the currency goes down to the daily rate, then on.
  QWidget* kurs = widok.wejscie(*o->Pole(EdycjaPodrozySluzbowej::Kurs));
  QTest::mouseClick(kurs, Qt::LeftButton, {}, QPoint(5, kurs->height() / 2));
  QTest::keyClick(kurs, Qt::Key_Tab);
  EXPECT_TRUE(widok.wejscie(*o->Pole(EdycjaPodrozySluzbowej::DietaNaDobe))->hasFocus());
  QTest::keyClick(widok.wejscie(*o->Pole(EdycjaPodrozySluzbowej::DietaNaDobe)), Qt::Key_Tab);
  EXPECT_TRUE(widok.wejscie(*o->Pole(EdycjaPodrozySluzbowej::MiejsceWyjazdu))->hasFocus());

  // Captions after the percentage and after each meal count, on their rows.
  auto podpis = [&](const QString& tekst) -> QLabel* {
    for (auto* l : q->findChildren<QLabel*>())
      if (l->text() == tekst && l->isVisible()) return l;
    return nullptr;
  };
  const std::pair<int, QString> podpisy[] = {{16, "% stawki"}, {13, "śniadań"}, {14, "obiadów"}, {15, "kolacji"}};
  for (const auto& [slot, tekst] : podpisy) {
    SCOPED_TRACE(tekst.toStdString());
    QLabel* l = podpis(tekst);
    ASSERT_TRUE(l);
    QWidget* pole = widok.qt(*o->Pole(slot));
    const QRect rl(l->mapTo(q, QPoint(0, 0)), l->size()), rp(pole->mapTo(q, QPoint(0, 0)), pole->size());
    EXPECT_GT(rl.left(), rp.right());
    EXPECT_LT(std::abs(rl.center().y() - rp.center().y()), rp.height() / 2);
    EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width());
  }
  o->anuluj();
  lista_->anuluj();
}

// Esc in the partners' contributions asks before amounts typed are lost:
// Anuluj stays with them, Tak saves them, Nie leaves; nothing typed, nothing asked.
TEST_F(WpisanaPraca, SkladkiZUSPytajaOZapisPrzedEsc) {
  ASSERT_NO_FATAL_FAILURE(firma());
  auto* o = zMenu<EdycjaSkladekZUS>("Składki ZUS wspólników…");
  ASSERT_TRUE(o);
  Aktywuj(widok, *o);
  QWidget* spoleczne = widok.wejscie(*o->poleSpoleczne);
  Wpisz(spoleczne, "1600,32");
  dialogi.wyczysc();
  dialogi.odpowiedzAnuluj();
  QTest::keyClick(spoleczne, Qt::Key_Escape);
  EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{"Zapisać zmiany?"});
  ASSERT_EQ(Otwarte<EdycjaSkladekZUS>(), o);
  EXPECT_EQ(linia(*o->poleSpoleczne)->text(), QStringLiteral("1 600,32"));
  dialogi.odpowiedz(true);
  QTest::keyClick(widok.wejscie(*o->poleSpoleczne), Qt::Key_Escape);
  EXPECT_EQ(Otwarte<EdycjaSkladekZUS>(), nullptr);
  EXPECT_EQ(SkladkiZUS::odczytaj(2026, kPesel)[10].spoleczne, Liczba::z("1600.32"));

  // Opened again: the stored amount, and Esc closes without a word.
  dialogi.wyczysc();
  o = zMenu<EdycjaSkladekZUS>("Składki ZUS wspólników…");
  ASSERT_TRUE(o);
  Aktywuj(widok, *o);
  EXPECT_EQ(linia(*o->poleSpoleczne)->text(), QStringLiteral("1 600,32"));
  QTest::keyClick(widok.wejscie(*o->poleOsoby), Qt::Key_Escape);
  EXPECT_EQ(Otwarte<EdycjaSkladekZUS>(), nullptr);
  EXPECT_TRUE(dialogi.teksty().empty());

  // "Anuluj" asks the same; Nie throws the typing away.
  o = zMenu<EdycjaSkladekZUS>("Składki ZUS wspólników…");
  ASSERT_TRUE(o);
  QWidget* q = Aktywuj(widok, *o);
  Wpisz(widok.wejscie(*o->poleZdrowotne), "461,66");
  QTest::keyClick(widok.wejscie(*o->poleZdrowotne), Qt::Key_Tab);
  dialogi.odpowiedz(false);
  QTest::mouseClick(Przycisk_(q, "Anuluj"), Qt::LeftButton);
  EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{"Zapisać zmiany?"});
  EXPECT_EQ(Otwarte<EdycjaSkladekZUS>(), nullptr);
  EXPECT_TRUE(SkladkiZUS::odczytaj(2026, kPesel)[10].zdrowotne.zero());
}

// The e-invoice obligation chosen in "Dane firmy" is kept apart from the day
// invoices go to the system from: saved, shown again, and listed by `firma pokaz`.
TEST_F(WpisanaPraca, ObowiazekEFakturZostajePoZapisie) {
  ASSERT_NO_FATAL_FAILURE(firma());
  const QString najmniejsi = QStringLiteral("od 01.01.2027 – faktury do 10 000 zł miesięcznie");
  auto* d = zMenu<EdycjaDanychFirmy>("Dane firmy…");
  ASSERT_TRUE(d);
  QWidget* qd = Aktywuj(widok, *d);
  auto* zakladki = qd->findChild<QTabBar*>();
  ASSERT_TRUE(zakladki);
  QTest::mouseClick(zakladki, Qt::LeftButton, {}, zakladki->tabRect(4).center());
  ASSERT_EQ(zakladki->tabText(zakladki->currentIndex()).remove(QLatin1Char('&')), QStringLiteral("E-faktury"));
  QWidget* wefo = widok.qt(*d->kontrolka("WEFO"));
  QTest::mouseClick(wefo, Qt::LeftButton, {}, QPoint(5, wefo->height() / 2));
  ASSERT_EQ(d->tekst("WEFO"), "tak");
  wybierzStrzalkami(*d->kontrolka("WEFO_OBOW"), najmniejsi);
  EXPECT_EQ(d->tekst("WEFO_DATA"), "01.01.2027");
  // Sending earlier than the law asks, by the company's own choice.
  wpiszITab(static_cast<PoleDaty*>(d->kontrolka("WEFO_DATA"))->pole(PoleDaty::Dzien), "01.12.2026");
  QTest::keyClick(widok.wejscie(static_cast<PoleDaty*>(d->kontrolka("WEFO_DATA"))->pole(PoleDaty::Dzien)), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(d->zapisano()) << dialogi.ostatni();

  d = zMenu<EdycjaDanychFirmy>("Dane firmy…");
  ASSERT_TRUE(d);
  Aktywuj(widok, *d);
  EXPECT_EQ(qobject_cast<QComboBox*>(widok.qt(*d->kontrolka("WEFO_OBOW")))->currentText(), najmniejsi);
  EXPECT_EQ(d->tekst("WEFO_DATA"), "01.12.2026");
  // F1 tells the keys as they now work: Esc asks before typed work is lost.
  glowne().show();  // as in the program: the menu's F1 reaches every window
  Aktywuj(widok, *d);
  QTest::keyClick(widok.wejscie(*d->kontrolka("WEFO_OBOW")), Qt::Key_F1);
  EXPECT_EQ(dialogi.ostatni(), "Okno „" + d->title() +
                                   "”\n\nTab albo Enter – następne pole, Shift+Tab – poprzednie.\nOK zapisuje; pole z błędem zostaje "
                                   "zaznaczone, a okno otwarte.\nEsc zamyka okno; gdy coś w nim zmieniono, najpierw pyta, czy zapisać zmiany.");
  d->anuluj();
  glowne_.reset();
  ZamknijWszystkieDane();
  const std::string pokaz = polecenieHosta(f_ / "firma", {"firma", "pokaz"});
  EXPECT_NE(pokaz.find("  Obowiązek e-faktur (WEFO_OBOW): " + najmniejsi.toStdString() + "\n"), std::string::npos) << pokaz;
}

// The period lock says to the end of which month, in Polish, whole in its
// row; F1 lists every menu with its rows; the annual income names its month.
TEST_F(WpisanaPraca, OkresZamknietyPomocIDochodRocznyPoPolsku) {
  ASSERT_NO_FATAL_FAILURE(firma());
  auto* zo = zMenu<ZamknijOkres>("Zamknięcie okresu…");
  ASSERT_TRUE(zo);
  QWidget* qz = Aktywuj(widok, *zo);
  wybierzStrzalkami(*zo->poleMiesiaca, "Październik");
  dialogi.odpowiedz(true);
  QTest::mouseClick(Przycisk_(qz, "OK"), Qt::LeftButton);
  ASSERT_EQ(Otwarte<ZamknijOkres>(), nullptr) << dialogi.ostatni();
  auto* z = zMenu<ZmienMiesiac>("Zmiana okresu księgowego…");
  ASSERT_TRUE(z);
  QWidget* q = Aktywuj(widok, *z);
  auto* zamkniety = qobject_cast<QLabel*>(widok.qt(*z->oZamkniety));
  ASSERT_TRUE(zamkniety);
  EXPECT_EQ(zamkniety->text(), QStringLiteral("Okres zamknięty do końca października 2026 r."));
  EXPECT_LE(zamkniety->fontMetrics().horizontalAdvance(zamkniety->text()), zamkniety->width());
  EXPECT_LT(zamkniety->geometry().right(), Przycisk_(q, "Zamknij")->geometry().left());
  z->anuluj();

  // F1 in the main window: each menu of the menu bar, with every row of it.
  glowne().show();
  QApplication::setActiveWindow(&glowne());
  QTest::keyClick(&glowne(), Qt::Key_F1);
  const QString pomoc = QString::fromStdString(dialogi.ostatni());
  for (QAction* m : glowne().menuBar()->actions()) {
    if (!m->menu()) continue;
    std::function<void(QMenu*)> wiersze = [&](QMenu* menu) {
      for (QAction* a : menu->actions()) {
        if (a->menu()) {
          wiersze(a->menu());
        } else if (!a->isSeparator() && a->text() != QStringLiteral("&Zakończ")) {
          EXPECT_TRUE(pomoc.contains(a->text().remove('&').remove(QChar(0x2026)))) << a->text().toStdString();
        }
      }
    };
    EXPECT_TRUE(pomoc.contains("\n" + m->text().remove('&') + " – ")) << m->text().toStdString() << "\n" << pomoc.toStdString();
    wiersze(m->menu());
  }
  EXPECT_TRUE(pomoc.contains("\nKartoteki – Kontrahenci, Nowy kontrahent, Konta, Formy płatności, Waluty, Pojazdy, Trasy przejazdów, "
                             "Cele wyjazdów, Wspólnicy, Kontrahenci specjalni.\n"))
      << pomoc.toStdString();

  glowne_.reset();
  ZamknijWszystkieDane();
  const std::string dochod = polecenieHosta(f_ / "firma", {"dochod-roczny"});
  EXPECT_EQ(dochod.rfind("Dochód roczny 2026 – wyliczenia dla listopada\n", 0), 0u) << dochod;
}
}  // namespace

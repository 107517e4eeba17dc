// What the list and sums windows hold is what they show: a lump-sum
// partnership and a VAT payer keeping the book, made and filled at the
// command line as a bookkeeper does, their windows opened from the menus and
// read as the view draws them, the figures set against the command line's.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QTextLayout>
#include <filesystem>
#include <sstream>

#include "Pulpit.h"
#include "KomorkiList.h"
#include "TestPulpitu.h"
#include "desktop/OknoGlowne.h"
#include "host/Polecenia.h"
#include "ksiegi/lists/PlanDokumentu.h"
#include "ksiegi/lists/PlanRejestru.h"
#include "ksiegi/lists/PlanRyczaltu.h"
#include "ksiegi/registers/EwidencjaPrzychodowSumy.h"
#include "ksiegi/side/EdycjaPodrozySluzbowej.h"
#include "ksiegi/side/PlanPodrozySluzbowych.h"
#include "ksiegi/side/PrzegladarkaPodrozySluzbowej.h"
#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "support/Polecenie.h"

namespace fs = std::filesystem;

namespace {
class ZawartoscList : public TestPulpitu {
 protected:
  void TearDown() override {
    Druki::ustawSerwis(nullptr);
    TestPulpitu::TearDown();
  }
  // Runs a command of the command-line host on the company's folder; its output.
  std::string polecenie(const std::vector<std::string>& p) { return polecenieHosta(f_ / "firma", p); }
  // The company in the desktop program, in March 2025.
  void otworz() {
    ASSERT_TRUE(glowne().otworzFirme(f_ / "firma"));
    Host().ustawOkres(2025, 3);
  }
  // A partnership on the lump sum, no VAT payer: two partners, a sale of
  // 1 234 567,89 at 8,5 % posted in March and one of 4 500,00 entered, and the
  // first partner's contributions of March.
  void spolkaRyczaltowa() {
    polecenie({"nowa-firma", "--nazwa", "Spółka Ryczałtowa", "--nip", "5260250995", "--opodatkowanie", "ryczalt", "--vat", "nie", "--rok", "2025"});
    polecenie({"okres", "2025", "3"});
    polecenie({"wspolnik", "dodaj", "NAZWISKO=Nowak", "IMIE=Anna", "PESEL=44051401359", "UDZIAL=60"});
    polecenie({"wspolnik", "dodaj", "NAZWISKO=Kowalski", "IMIE=Jan", "PESEL=02070803628", "UDZIAL=40"});
    polecenie({"dodaj-kontrahenta", "--nazwa", "KLIENT", "--nip", "7010001453"});
    polecenie({"dokument", "dodaj", "NAZWA_SKR=KLIENT", "NUMER_DOK=FV 1/03", "DATA=2025-03-05", "KONTO=707", "BRUTTO=1234567.89"});
    polecenie({"dokument", "ksieguj", "FV 1/03"});
    polecenie({"dokument", "dodaj", "NAZWA_SKR=KLIENT", "NUMER_DOK=FV 2/03", "DATA=2025-03-20", "KONTO=707", "BRUTTO=4500"});
    polecenie({"ryczalt-skladki", "--pesel", "44051401359", "--miesiac", "3", "--spoleczne", "1600,32", "--zdrowotne", "461,66"});
  }
  // A VAT payer keeping the book, monthly: a sale at 23 % and a purchase at
  // 23 % and 8 %, both posted in March.
  void firmaVat() {
    polecenie({"nowa-firma", "--nazwa", "Firma VAT", "--nip", "5260250995", "--opodatkowanie", "ksiega", "--vat", "miesiecznie", "--rok", "2025"});
    polecenie({"okres", "2025", "3"});
    polecenie({"dodaj-kontrahenta", "--nazwa", "MEBLEX", "--nip", "7010001453"});
    polecenie({"dokument", "dodaj", "NAZWA_SKR=MEBLEX", "NUMER_DOK=FV 1/03/2025", "DATA=2025-03-05", "KONTO=700", "STAWKA=23;1234567.89;283950.61"});
    polecenie({"dokument", "dodaj", "NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 1/03/2025", "DATA=2025-03-06", "KONTO=300", "STAWKA=23;1000.00;230.00",
               "STAWKA=8;500.00;40.00"});
    polecenie({"dokument", "ksieguj", "--wszystkie"});
  }
  // The Qt table of a list (its part right of the frozen columns).
  QTableView* tabela(PrzegladarkaBazowa& p) { return qobject_cast<QTableView*>(widok.wejscie(p)); }
  // The view's column under a heading (its lines joined by spaces); -1 when none.
  static int kolumna(QTableView* t, const QRegularExpression& naglowek) {
    for (int c = 0; c < t->model()->columnCount(); ++c)
      if (naglowek.match(t->model()->headerData(c, Qt::Horizontal).toString().simplified()).hasMatch()) return c;
    ADD_FAILURE() << "nie ma kolumny " << naglowek.pattern().toStdString();
    return -1;
  }
  static int kolumna(QTableView* t, const QString& naglowek) {
    return kolumna(t, QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(naglowek) + QStringLiteral("$")));
  }
  // The part of a list that draws its view column c: the frozen table at
  // the left or the main one, scrolled to the cell as a user scrolls.
  QTableView* czesc(QTableView* t, int r, int c) {
    if (!t->isColumnHidden(c)) {
      if (r < t->model()->rowCount()) t->scrollTo(t->model()->index(r, c));
      QApplication::processEvents();
      return t;
    }
    auto* z = t->parentWidget() ? t->parentWidget()->findChild<QTableView*>(QStringLiteral("zamrozone")) : nullptr;
    return z && z->isVisible() && !z->isColumnHidden(c) ? z : nullptr;
  }
  // What the view paints in a cell, read from the part of the list that draws its column.
  QString komorka(QTableView* t, int r, int c) {
    if (c < 0 || r >= t->model()->rowCount()) return QStringLiteral("(brak komórki)");
    QTableView* v = czesc(t, r, c);
    if (!v) return QStringLiteral("(kolumna ukryta)");
    return NamalowanaKomorka(v, v->model()->index(r, c));
  }
  // The cell's text as a screen reader gets it through the accessibility interface.
  static QString dostepny(QTableView* t, int r, int c) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(t);
    QAccessibleInterface* k = a && a->tableInterface() ? a->tableInterface()->cellAt(r, c) : nullptr;
    return k ? k->text(QAccessible::Name) : QStringLiteral("(brak komórki)");
  }
  QStringList wiersz(QTableView* t, int r) {
    QStringList w;
    for (int c = 0; c < t->model()->columnCount(); ++c) w << komorka(t, r, c);
    return w;
  }
  static QStringList naglowki(QTableView* t) {
    QStringList w;
    for (int c = 0; c < t->model()->columnCount(); ++c) w << t->model()->headerData(c, Qt::Horizontal).toString().simplified();
    return w;
  }
  // The total the view draws under a column of the main table, the column
  // scrolled into view: the label under the column, its text as much of it
  // as the label and the footer show; empty when none.
  QString sumaPod(Okno& o, QTableView* t, int c) {
    t->scrollTo(t->model()->index(0, c));
    QApplication::processEvents();
    QWidget* okno = widok.qt(o);
    auto* stopka = okno->findChild<QWidget*>(QStringLiteral("sumy"));
    if (!stopka || !stopka->isVisible()) return {};
    const int x = t->viewport()->mapTo(okno, QPoint(t->columnViewportPosition(c), 0)).x();
    for (auto* l : stopka->findChildren<QLabel*>()) {
      if (!l->isVisibleTo(stopka) || l->mapTo(okno, QPoint()).x() != x) continue;
      const QRect widac = l->contentsRect() & l->visibleRegion().boundingRect();
      if (l->fontMetrics().horizontalAdvance(l->text()) > widac.width()) return QStringLiteral("(ucięte) ") + l->text();
      return l->text();
    }
    return {};
  }
  // Whether the footer of totals shows.
  bool stopka(Okno& o) {
    auto* s = widok.qt(o)->findChild<QWidget*>(QStringLiteral("sumy"));
    return s && s->isVisible();
  }
  // The text a read-only field of a pane shows.
  QString pole(Kontrolka& k) {
    auto* e = qobject_cast<QLineEdit*>(widok.wejscie(k));
    return e ? e->text() : QString();
  }
  static fs::path zrzut(QWidget* w, const std::string& nazwa) {
    fs::create_directories(KS_KATALOG_ZRZUTOW);
    fs::path p = fs::path(KS_KATALOG_ZRZUTOW) / (nazwa + ".png");
    EXPECT_TRUE(w->grab().save(QString::fromStdString(p.string())));
    return p;
  }
};

// An amount as the command line prints it ("15000.00", "1 600,32") or a list shows it.
Liczba kwota(std::string t) {
  std::string w;
  for (char c : t)
    if (c != ' ') w += c == ',' ? '.' : c;
  auto l = Liczba::parsuj(w);
  return l ? *l : Liczba(-1);
}
Liczba kwota(const QString& t) { return kwota(t.toStdString()); }

// The line of a command's output that starts with `poczatek` (spaces at the
// line's start skipped), what follows it; empty when there is none.
std::string poLinii(const std::string& out, const std::string& poczatek) {
  std::istringstream s(out);
  for (std::string l; std::getline(s, l);) {
    const size_t i = l.find_first_not_of(' ');
    if (i != std::string::npos && l.compare(i, poczatek.size(), poczatek) == 0) return AllTrim(l.substr(i + poczatek.size()));
  }
  return {};
}

// The lump-sum partnership in its windows (a company filled at the command
// line first, about 3 s): the register with its total column and totals row,
// the entered and the posted documents with their gross, and the sums
// window's deductions, each as the command line gives it.
TEST_F(ZawartoscList, SpolkaRyczaltowaWOknachJakWPoleceniach) {
  spolkaRyczaltowa();
  const std::string ewidencja = polecenie({"ewidencja-przychodow"});
  const std::string wpisy = polecenie({"dokumenty", "lista"});
  const std::string dziennik = polecenie({"dziennik"});
  const std::string sumy = polecenie({"ryczalt-sumy", "--wspolnik", "Nowak"});
  otworz();

  // The register: the revenue at its rate and in "Ogółem", both totalled.
  auto* e = zMenu<PlanRyczaltu>("Ewidencja przychodów");
  ASSERT_TRUE(e);
  QWidget* q = Aktywuj(widok, *e);
  auto* t = tabela(*e->Przegladarka_);
  const int stawka = kolumna(t, QRegularExpression(QStringLiteral("stawki 8[.,]5 %$")));
  const int ogolem = kolumna(t, QStringLiteral("Ogółem przychody (5+6+7+8+9+10+11+12+13+14)"));
  ASSERT_EQ(t->model()->rowCount(), 1);
  EXPECT_EQ(komorka(t, 0, kolumna(t, QStringLiteral("Numer dokumentu"))), QStringLiteral("FV 1/03"));
  EXPECT_EQ(komorka(t, 0, stawka), QStringLiteral("1 234 567,89"));
  EXPECT_EQ(komorka(t, 0, ogolem), QStringLiteral("1 234 567,89"));
  EXPECT_EQ(naglowki(t).indexOf(QStringLiteral("Uwagi")), ogolem + 1);
  // A screen reader reads the same.
  EXPECT_EQ(dostepny(t, 0, ogolem), QStringLiteral("1 234 567,89"));
  EXPECT_EQ(sumaPod(*e, t, stawka), QStringLiteral("1 234 567,89"));
  EXPECT_EQ(sumaPod(*e, t, ogolem), QStringLiteral("1 234 567,89"));
  zrzut(q, "ewidencja-przychodow-ogolem");
  EXPECT_EQ(poLinii(ewidencja, "Ogółem przychód:"), sumaPod(*e, t, ogolem).toStdString()) << ewidencja;
  EXPECT_EQ(poLinii(ewidencja, "8,5%"), "1 234 567,89") << ewidencja;
  e->anuluj();

  // The documents outside any VAT register: their gross in the list, its
  // total and the pane, as the command line lists them.
  const struct {
    const char *menu, *numer, *kwota;
    const std::string& polecenie;
  } listy[] = {{"Wprowadzanie dokumentów księgowych", "FV 2/03", "4 500,00", wpisy}, {"Dziennik", "FV 1/03", "1 234 567,89", dziennik}};
  for (const auto& l : listy) {
    SCOPED_TRACE(l.menu);
    auto* d = zMenu<PlanDokumentu>(l.menu);
    ASSERT_TRUE(d);
    QWidget* qd = Aktywuj(widok, *d);
    auto* td = tabela(*d->Przegladarka_);
    ASSERT_EQ(td->model()->rowCount(), 1);
    const int brutto = kolumna(td, QStringLiteral("Brutto"));
    QTest::mouseClick(td->viewport(), Qt::LeftButton, {}, td->visualRect(td->model()->index(0, brutto)).center());
    EXPECT_EQ(komorka(td, 0, kolumna(td, QStringLiteral("Numer dokumentu"))), QString::fromUtf8(l.numer));
    EXPECT_EQ(komorka(td, 0, brutto), QString::fromUtf8(l.kwota));
    EXPECT_EQ(sumaPod(*d, td, brutto), QString::fromUtf8(l.kwota));
    // The pane's Netto and Brutto: the whole amount, no VAT.
    EXPECT_EQ(kwota(pole(*d->PoleZbiornika[7])), kwota(QString::fromUtf8(l.kwota))) << pole(*d->PoleZbiornika[7]).toStdString();
    EXPECT_EQ(kwota(pole(*d->PoleZbiornika[9])), kwota(QString::fromUtf8(l.kwota))) << pole(*d->PoleZbiornika[9]).toStdString();
    EXPECT_EQ(poLinii(l.polecenie, "Dokumentów: 1, razem brutto"), kwota(QString::fromUtf8(l.kwota)).format(2, true) + ".") << l.polecenie;
    zrzut(qd, std::string("ryczalt-") + l.numer[3]);
    d->anuluj();
  }

  // The sums window's deductions tab, chosen as a user clicks it: each
  // deduction with its value, the column whole in view.
  auto* s = zMenu<EwidencjaPrzychodowSumy>("Ewidencja przychodów – sumy i ryczałt");
  ASSERT_TRUE(s);
  QWidget* qs = Aktywuj(widok, *s);
  auto* zakladki = qs->findChild<QTabBar*>();
  ASSERT_TRUE(zakladki);
  ASSERT_EQ(zakladki->tabText(2).remove(QLatin1Char('&')), QStringLiteral("Odliczenia od przychodu i zwolnienia"));
  QTest::mouseClick(zakladki, Qt::LeftButton, {}, zakladki->tabRect(2).center());
  auto* to = tabela(*s->aPrzegladarka[2]);
  ASSERT_TRUE(to->isVisible());
  const int wartosc = kolumna(to, QStringLiteral("Wartość"));
  EXPECT_EQ(wiersz(to, 0), (QStringList{QStringLiteral("Ubezpieczenie społeczne"), QStringLiteral("1 600,32")}));
  EXPECT_EQ(wiersz(to, 1), (QStringList{QStringLiteral("Ubezpieczenie zdrowotne"), QStringLiteral("230,83")}));
  EXPECT_EQ(dostepny(to, 0, wartosc), QStringLiteral("1 600,32"));
  EXPECT_GE(to->columnViewportPosition(wartosc), 0);
  EXPECT_LE(to->columnViewportPosition(wartosc) + to->columnWidth(wartosc), to->viewport()->width());
  EXPECT_EQ(poLinii(sumy, "Ubezpieczenie społeczne"), "1 600,32") << sumy;
  EXPECT_EQ(poLinii(sumy, "Ubezpieczenie zdrowotne"), "230,83") << sumy;
  zrzut(qs, "sumy-ryczaltu-odliczenia");
  s->anuluj();
}

// "Rejestry VAT" (a company filled at the command line first, about 3 s):
// the period in its title, no total adding sales to purchases, the sums by
// rate under the list with sales and purchases apart and the printout the
// same, as `rejestr-vat wszystkie --sumy` gives them; another month on the
// bar brings its own.
TEST_F(ZawartoscList, RejestryVatSprzedazIZakupyOsobnoWedlugStawek) {
  firmaVat();
  const std::string cli = polecenie({"rejestr-vat", "wszystkie", "--miesiac", "3", "--sumy"});
  otworz();
  auto wydruk = std::make_shared<SerwisPdf>(f_ / "rejestry.pdf");
  Druki::ustawSerwis(wydruk);
  auto* r = zMenu<PlanRejestru>("Rejestry VAT");
  ASSERT_TRUE(r);
  QWidget* q = Aktywuj(widok, *r);
  EXPECT_EQ(q->windowTitle(), QStringLiteral("Rejestry VAT od 01.03.2025 do 31.03.2025"));
  EXPECT_EQ(cli.substr(0, cli.find('\n')), q->windowTitle().toStdString());
  auto* t = tabela(*r->Przegladarka_);
  EXPECT_EQ(t->model()->rowCount(), 2);
  EXPECT_FALSE(stopka(*r));
  // The pane shows the row the list stands on, the last.
  EXPECT_EQ(r->Przegladarka_->biezacy(), 2);
  EXPECT_EQ(pole(*r->PoleZbiornika[3]), QStringLiteral("FZ 1/03/2025"));
  EXPECT_EQ(kwota(pole(*r->PoleZbiornika[9])), Liczba::z("1770"));
  auto* ts = tabela(*r->oSumy);
  ASSERT_TRUE(ts && ts->isVisible());
  EXPECT_EQ(naglowki(ts), (QStringList{"Stawka", "Sprzedaż netto", "VAT należny", "Sprzedaż brutto", "Zakupy netto", "VAT naliczony", "Bez odliczeń", "Zakupy brutto"}));
  ASSERT_EQ(ts->model()->rowCount(), 3);
  EXPECT_EQ(wiersz(ts, 0), (QStringList{"23%", "1 234 567,89", "283 950,61", "", "1 000,00", "230,00", "", ""}));
  EXPECT_EQ(wiersz(ts, 1), (QStringList{"8%", "", "", "", "500,00", "40,00", "", ""}));
  EXPECT_EQ(wiersz(ts, 2), (QStringList{"Razem", "1 234 567,89", "283 950,61", "1 518 518,50", "1 500,00", "270,00", "", "1 770,00"}));
  EXPECT_EQ(dostepny(ts, 2, 3), QStringLiteral("1 518 518,50"));
  zrzut(q, "rejestry-vat-sumy");
  // The command line's sums, rate by rate.
  const size_t sprzedaz = cli.find("Suma według stawek – sprzedaż (VAT należny):"), zakupy = cli.find("Suma według stawek – zakupy (VAT naliczony):");
  ASSERT_NE(sprzedaz, std::string::npos) << cli;
  ASSERT_NE(zakupy, std::string::npos) << cli;
  const std::string s = cli.substr(sprzedaz, zakupy - sprzedaz), z = cli.substr(zakupy);
  EXPECT_EQ(poLinii(s, "23%"), "netto  1 234 567,89  VAT    283 950,61");
  EXPECT_EQ(poLinii(z, "8%"), "netto        500,00  VAT         40,00");
  EXPECT_EQ(poLinii(z, "23%"), "netto      1 000,00  VAT        230,00");
  EXPECT_EQ(poLinii(s, "Razem"), "netto  1 234 567,89  VAT    283 950,61  brutto  1 518 518,50");
  EXPECT_EQ(poLinii(z, "Razem"), "netto      1 500,00  VAT        270,00  brutto      1 770,00");

  // F5 prints the list as shown: the period, the rows, the sums apart.
  QTest::keyClick(widok.wejscie(*r->Przegladarka_), Qt::Key_F5);
  ASSERT_EQ(wydruk->pliki.size(), 1u);
  const std::string pdf = wsparcie::tekstPdf(wydruk->pliki[0], wsparcie::UkladPdf::Zwykly);
  for (const char* x : {"Rejestry VAT od 01.03.2025 do 31.03.2025", "FV 1/03/2025", "FZ 1/03/2025", "Suma według stawek", "VAT należny",
                        "VAT naliczony", "1 518 518,50", "1 770,00"})
    EXPECT_NE(pdf.find(x), std::string::npos) << x << "\n" << pdf;
  for (const char* x : {"1 236 067,89", "284 220,61", "1 520 288,50", "Do przeniesienia"}) EXPECT_EQ(pdf.find(x), std::string::npos) << x << "\n" << pdf;

  // April on the bar: its period and its (empty) sums.
  QTest::mouseClick(widok.qt(*r->aPrzyciskMiesiac[3]), Qt::LeftButton);
  EXPECT_EQ(q->windowTitle(), QStringLiteral("Rejestry VAT od 01.04.2025 do 30.04.2025"));
  EXPECT_EQ(t->model()->rowCount(), 0);
  ASSERT_EQ(ts->model()->rowCount(), 1);
  EXPECT_EQ(wiersz(ts, 0), (QStringList{"Razem", "", "", "", "", "", "", ""}));
  r->anuluj();
}

// "Ewidencja VAT zakupów" (a company filled at the command line first): the
// footer under each summed column is the register's totals, the same as
// `rejestr-vat zakup` gives rate by rate and as the printout's sums by rate:
// 23 % 1 000,00 + 230,00, 8 % 500,00 + 40,00; 1 500,00 net, 270,00 VAT,
// 1 770,00 gross.
TEST_F(ZawartoscList, EwidencjaVatZakupowStopkaJakSumyRejestru) {
  firmaVat();
  const std::string cli = polecenie({"rejestr-vat", "zakup", "--miesiac", "3"});
  otworz();
  auto wydruk = std::make_shared<SerwisPdf>(f_ / "zakupy.pdf");
  Druki::ustawSerwis(wydruk);
  auto* z = zMenu<PlanRejestru>("Ewidencja VAT zakupów");
  ASSERT_TRUE(z);
  Aktywuj(widok, *z);
  z->filtruj(3, false);
  auto* t = tabela(*z->Przegladarka_);
  ASSERT_EQ(t->model()->rowCount(), 1);
  ASSERT_TRUE(stopka(*z));
  const SumyEwidencjiVat sumy = z->sumyListy();
  const struct {
    const char* kolumna;
    Liczba suma;
    const char* widac;
  } kolumny[] = {{"Brutto", sumy.brutto(z->opcjeSum()), "1 770,00"}, {"Netto", sumy.netto(z->opcjeSum()), "1 500,00"},
                 {"VAT", sumy.vat(), "270,00"},                      {"Netto 23%", sumy.kwoty.kwota("NETTO22"), "1 000,00"},
                 {"VAT 23%", sumy.kwoty.kwota("VAT22"), "230,00"},  {"Netto 8%", sumy.kwoty.kwota("NETTO07"), "500,00"},
                 {"VAT 8%", sumy.kwoty.kwota("VAT07"), "40,00"}};
  for (const auto& k : kolumny) {
    SCOPED_TRACE(k.kolumna);
    EXPECT_EQ(sumaPod(*z, t, kolumna(t, QString::fromUtf8(k.kolumna))), QString::fromUtf8(k.widac));
    EXPECT_EQ(kwota(std::string(k.widac)), k.suma);
  }
  EXPECT_EQ(poLinii(cli, "23%"), "netto      1 000,00  VAT        230,00") << cli;
  EXPECT_EQ(poLinii(cli, "8%"), "netto        500,00  VAT         40,00") << cli;
  EXPECT_EQ(poLinii(cli, "Razem"), "netto      1 500,00  VAT        270,00  brutto      1 770,00") << cli;
  EXPECT_EQ(sumy.razem.netto, Liczba::z("1500.00"));
  EXPECT_EQ(sumy.razem.brutto, Liczba::z("1770.00"));

  // F5 prints the rows, their column totals and the same sums by rate.
  QTest::keyClick(widok.wejscie(*z->Przegladarka_), Qt::Key_F5);
  ASSERT_EQ(wydruk->pliki.size(), 1u);
  const std::string pdf = wsparcie::tekstPdf(wydruk->pliki[0], wsparcie::UkladPdf::Zwykly);
  const size_t sekcja = pdf.find("Suma według stawek");
  ASSERT_NE(sekcja, std::string::npos) << pdf;
  for (const char* x : {"23%", "1 000,00", "230,00", "8%", "500,00", "40,00", "1 500,00", "270,00", "1 770,00"})
    EXPECT_NE(pdf.find(x, sekcja), std::string::npos) << x << "\n" << pdf;
  z->anuluj();
}

// Business trips: with none, the expense pane shows no row at all;
// an amount typed into a trip's grid shows its złoty value in its row at
// once, whether the cell is left with Tab or Enter; the trip saved, the list
// stands on it and the pane shows its lines, not the previous trip's.
TEST_F(ZawartoscList, PodrozeWydatkiBiezacejPodrozy) {
  firmaVat();
  otworz();
  auto* l = zMenu<PlanPodrozySluzbowych>("Podróże służbowe");
  ASSERT_TRUE(l);
  Aktywuj(widok, *l);
  auto* w = tabela(*l->PrzegladarkaDodatkowa);
  EXPECT_EQ(w->model()->rowCount(), 0);
  EXPECT_EQ(w->verticalHeader()->count(), 0);
  l->anuluj();
  ZamknijWszystkieDane();
  polecenie({"podroz", "dodaj", "Data rozliczenia=15.03.2025", "Osoba=Nowak Jan", "Kraj=Polska", "Data rozpoczęcia=10.03.2025",
             "Godzina rozpoczęcia=6:00", "Data zakończenia=12.03.2025", "Godzina zakończenia=18:30", "Miejsce wyjazdu=Kraków",
             "Miejscowość docelowa=Gdańsk", "Środek transportu=samochód", "Cel podróży=Targi", "Wydatek=Hotel;300;PLN"});
  otworz();
  l = zMenu<PlanPodrozySluzbowych>("Podróże służbowe");
  ASSERT_TRUE(l);
  QWidget* ql = Aktywuj(widok, *l);
  w = tabela(*l->PrzegladarkaDodatkowa);
  const int opis = kolumna(w, QStringLiteral("Opis wydatku"));
  ASSERT_EQ(w->model()->rowCount(), 1);
  EXPECT_EQ(komorka(w, 0, opis), QStringLiteral("Hotel"));

  // F3 clones trip 1 as trip 2; its grid gets a taxi fare, typed in.
  QTest::keyClick(widok.wejscie(*l->Przegladarka_), Qt::Key_F3);
  auto* e = Otwarte<EdycjaPodrozySluzbowej>();
  ASSERT_TRUE(e);
  QWidget* qe = Aktywuj(widok, *e);
  auto* g = tabela(*e->oPrzegladarka);
  const int kwotaWaluty = kolumna(g, QStringLiteral("Wartość w walucie")), wPln = kolumna(g, QStringLiteral("Wartość w PLN"));
  auto wpisz = [&](int kol, const QString& tekst, Qt::Key klawisz) {
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(1, kol)).center());
    ASSERT_TRUE(e->oPrzegladarka->edytor());
    QWidget* ed = widok.wejscie(*e->oPrzegladarka->edytor());
    ASSERT_TRUE(ed);
    Wpisz(ed, tekst);
    QTest::keyClick(ed, klawisz);
  };
  wpisz(opis, QStringLiteral("Taksówka"), Qt::Key_Return);
  for (auto [tekst, klawisz] : {std::pair{"120", Qt::Key_Tab}, {"130", Qt::Key_Return}}) {
    SCOPED_TRACE(tekst);
    wpisz(kwotaWaluty, QString::fromLatin1(tekst), klawisz);
    EXPECT_EQ(kwota(komorka(g, 1, wPln)), Liczba::z(tekst));
  }
  QTest::keyClick(qe, Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(Otwarte<EdycjaPodrozySluzbowej>(), nullptr) << dialogi.ostatni();

  auto* tl = tabela(*l->Przegladarka_);
  ASSERT_EQ(tl->model()->rowCount(), 2);
  EXPECT_EQ(l->Przegladarka_->biezacy(), 2);
  ASSERT_EQ(w->model()->rowCount(), 2);
  EXPECT_EQ(komorka(w, 0, opis), QStringLiteral("Hotel"));
  EXPECT_EQ(komorka(w, 1, opis), QStringLiteral("Taksówka"));
  EXPECT_EQ(komorka(w, 1, kolumna(w, QStringLiteral("Wartość w PLN"))), QStringLiteral("130,00"));
  zrzut(ql, "podroze-po-zapisie");
  l->anuluj();
}
}  // namespace

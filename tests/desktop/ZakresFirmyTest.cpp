// What a company keeps decides what the desktop offers: a lump-sum company
// that is no VAT payer is shown no VAT registers, VAT settings, book or tax
// costs, and what stands there anyway refuses with the company's status; the
// data typed and shown are whole: a partner's long name, a purchase in euro's
// amount due, the tax transfers of two partners, a correction note's number.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabBar>
#include <QTableView>

#include "Pulpit.h"
#include "TestPulpitu.h"
#include "desktop/OknoGlowne.h"
#include "ksiegi/documents/NotyKsiegowe.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/lists/PlanWpisow.h"
#include "ksiegi/registers/EwidencjaPrzychodowSumy.h"
#include "ksiegi/side/Inwentaryzacja.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/kartoteki/EdycjaWspolnika.h"
#include "platform/magazyn/PlanFaktur.h"
#include "platform/przelewy/PlanPrzelewow.h"
#include "platform/rdzen/Kontrolki.h"
#include "qx/card/EdycjaSrodkaTrwalego.h"
#include "qx/depreciation/PlanWydrukuAmortyzacji.h"

namespace {
class ZakresFirmy_ : public TestPulpitu {
 protected:
  // A company made at the command line as its owner would, in May 2025 (the
  // fixture's day): "ksiega" a monthly VAT payer, "ryczalt" no VAT payer.
  // "ksiega-bez-vat" the book without VAT.
  void firma(const std::string& rodzaj, const std::vector<std::vector<std::string>>& dalej = {}) {
    k_ = f_ / ("firma-" + rodzaj);
    const std::string opodatkowanie = rodzaj == "ryczalt" ? "ryczalt" : "ksiega";
    polecenieHosta(k_, {"nowa-firma", "--nazwa", "Sklep Nowak", "--nip", "5260250995", "--opodatkowanie", opodatkowanie, "--vat",
                        rodzaj == "ksiega" ? "miesiecznie" : "nie", "--ulica", "ul. Długa", "--nrdomu", "5", "--kod", "00-950",
                        "--miasto", "Warszawa", "--rok", "2025", "--miesiac", "5"});
    for (const auto& p : dalej) polecenieHosta(k_, p);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(glowne().otworzFirme(k_));
  }
  // Every label the window paints, visible ones only.
  static QStringList napisy(QWidget* w) {
    QStringList l;
    for (auto* n : w->findChildren<QLabel*>())
      if (n->isVisibleTo(w)) l << n->text();
    return l;
  }
  // The captions of a tab group's tabs the user sees.
  QStringList widoczneZakladki(GrupaZakladek& g) {
    auto* tb = widok.qt(g)->findChild<QTabBar*>(QStringLiteral("zakladki"));
    QStringList l;
    for (int i = 0; tb && i < tb->count(); ++i)
      if (tb->isTabVisible(i)) l << QString(tb->tabText(i)).remove(QLatin1Char('&'));
    return l;
  }
  // The tick boxes the window paints, visible ones only.
  static QStringList zaznaczenia(QWidget* w) {
    QStringList l;
    for (auto* n : w->findChildren<QCheckBox*>())
      if (n->isVisibleTo(w)) l << QString(n->text()).remove(QLatin1Char('&'));
    return l;
  }
  static inline const QString kGrudzien = QStringLiteral("W podatku dochodowym uwzględniaj inwentaryzację końcową grudnia");
  static inline const QString kNiepelnyOdpis = QStringLiteral("Niepełny odpis do KUP");
  QLineEdit* linia(Kontrolka& k) { return qobject_cast<QLineEdit*>(widok.wejscie(k)); }
  // Every open window closed, the newest first.
  static void zamknijOkna() {
    auto o = Okno::otwarte();
    for (auto it = o.rbegin(); it != o.rend(); ++it)
      if ((*it)->status() == 1) (*it)->anuluj();
  }
  std::filesystem::path k_;
};

// The menus show a company what it keeps: the VAT registers and their
// settings to a VAT payer, the book to the book's company, the lump-sum
// register to a lump-sum one; the SME and simplified registers to either.
TEST_F(ZakresFirmy_, MenuPokazujeToCoFirmaProwadzi) {
  struct Wiersz {
    const char* napis;
    bool ksiegaVat, ryczaltBezVat;
  };
  const Wiersz wiersze[] = {
      {"Rejestry VAT", true, false},
      {"Ewidencja VAT sprzedaży", true, false},
      {"Ewidencja VAT zakupów", true, false},
      {"Ewidencja VAT OSS", true, false},
      {"Struktura rejestru VAT…", true, false},
      {"Udział sprzedaży opodatkowanej…", true, false},
      {"Roczna korekta podatku naliczonego…", true, false},
      {"Podatkowa Księga Przychodów i Rozchodów", true, false},
      {"Ulga na złe długi w podatku dochodowym", true, false},
      {"Ewidencja przychodów", false, true},
      {"Ewidencja przychodów – sumy i ryczałt", false, true},
      {"Numeracja ewidencji przychodów…", false, true},
      {"Ewidencja SME", true, true},
      {"Ewidencja uproszczona dla celów podatku VAT", true, true},
      {"Kartoteka środków trwałych", true, true},
  };
  for (const std::string rodzaj : {"ksiega", "ryczalt"}) {
    SCOPED_TRACE(rodzaj);
    ASSERT_NO_FATAL_FAILURE(firma(rodzaj));
    for (const Wiersz& w : wiersze) {
      QAction* a = glowne().akcja(QString::fromUtf8(w.napis));
      ASSERT_TRUE(a) << w.napis;
      EXPECT_EQ(a->isVisible(), rodzaj == "ksiega" ? w.ksiegaVat : w.ryczaltBezVat) << w.napis;
    }
    // The submenu itself too: a company outside VAT is offered no "Rejestry VAT".
    QMenu* ksiegi = nullptr;
    for (QAction* a : glowne().menuBar()->actions())
      if (QString(a->text()).remove(QLatin1Char('&')) == QStringLiteral("Księgi")) ksiegi = a->menu();
    ASSERT_TRUE(ksiegi);
    QStringList podmenu;
    for (QAction* a : ksiegi->actions())
      if (a->menu() && a->isVisible()) podmenu << QString(a->text()).remove(QLatin1Char('&'));
    EXPECT_EQ(podmenu, rodzaj == "ksiega" ? QStringList{QStringLiteral("Rejestry VAT")} : QStringList{});
  }
}

// The entry editor and the documents' pane of a lump-sum company without VAT
// show no VAT tab, no VAT deduction and no tax-cost share; a VAT payer's
// keep them, and its book the share of tax costs ("KUP").
TEST_F(ZakresFirmy_, EdytorIPodgladBezVatIKosztowRyczaltowca) {
  struct Przypadek {
    const char* rodzaj;
    QStringList zakladki;
    bool vatWPodgladzie;
  };
  const Przypadek przypadki[] = {{"ksiega", {"VAT", "PKPiR", "Zdrowotne"}, true}, {"ryczalt", {"Ryczałt", "Zdrowotne"}, false}};
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.rodzaj);
    ASSERT_NO_FATAL_FAILURE(firma(p.rodzaj));
    auto* lista = zMenu<PlanWpisow>("Wprowadzanie dokumentów księgowych");
    ASSERT_TRUE(lista);
    const QStringList pane = napisy(Aktywuj(widok, *lista));
    for (const char* n : {"Odliczenie VAT", "Msc VAT", "Rejestr VAT", "Transakcja"})
      EXPECT_EQ(pane.contains(QString::fromUtf8(n)), p.vatWPodgladzie) << n;
    EXPECT_TRUE(pane.contains(QStringLiteral("Brutto")));
    auto* e = nowyZListy<EdycjaWpisu>(*lista);
    ASSERT_TRUE(e);
    QWidget* qe = Aktywuj(widok, *e);
    EXPECT_EQ(widoczneZakladki(*e->oGrupaZakladek), p.zakladki);
    EXPECT_EQ(e->oGrupaZakladek->aktywna(), p.vatWPodgladzie ? 1 : 2);
    // Ctrl+Tab goes round the tabs shown only.
    QTest::keyClick(widok.wejscie(*e->Pole(EdycjaWpisu::NumerDokumentu)), Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(widok.wejscie(*e->Pole(EdycjaWpisu::NumerDokumentu)), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(e->oGrupaZakladek->aktywna(), p.vatWPodgladzie ? 3 : 2);
    // The share of tax costs is the book's.
    EXPECT_EQ(napisy(qe).contains(QStringLiteral("KUP")), p.vatWPodgladzie);
    // Outside VAT the transaction's kinds are those the exemption's limit
    // leaves out (art. 113 ust. 2 ustawy o VAT), beside the domestic one.
    // The sales invoice's editor offers the same.
    const QStringList pozaVat = {"Transakcja krajowa", "Wewnątrzwspólnotowa dostawa towarów", "Świadczenie usług poza terytorium kraju",
                                 "Sprzedaż towarów na odległość w procedurze OSS", "Sprzedaż na odległość towarów importowanych (IOSS)",
                                 "Świadczenie usług na odległość w procedurze OSS",
                                 "Świadczenie usług poza terytorium kraju (art. 100 ust. 1 pkt 4)"};
    auto sprawdzTypy = [&](Kontrolka& pole, const char* typVat) {
      auto* typ = qobject_cast<QComboBox*>(widok.qt(pole));
      ASSERT_TRUE(typ);
      QStringList typy;
      for (int i = 0; i < typ->count(); ++i) typy << typ->itemText(i);
      if (p.vatWPodgladzie) EXPECT_TRUE(typy.contains(QString::fromUtf8(typVat))) << typy.join('|').toStdString();
      else EXPECT_EQ(typy, pozaVat);
    };
    sprawdzTypy(*e->Pole(EdycjaWpisu::Transakcja), "Import usług");
    e->anuluj();
    lista->anuluj();
    auto* faktury = zMenu<FakturySprzedazyOkno>("Faktury sprzedaży");
    ASSERT_TRUE(faktury);
    QTest::mouseClick(Przycisk_(Aktywuj(widok, *faktury), "Dodaj"), Qt::LeftButton);
    ASSERT_TRUE(faktury->okno);
    Aktywuj(widok, *faktury->okno);
    sprawdzTypy(*faktury->okno->pTyp, "Odwrotne obciążenie");
    faktury->okno->anuluj();
    faktury->anuluj();
  }
}

// Outside VAT only a sale's kind is limited: a purchase keeps its kind of
// acquisition through every door of the entry editor (opened and saved,
// cloned), and a new purchase of the book is offered those kinds.
TEST_F(ZakresFirmy_, ZakupPozaVatZachowujeRodzajNabycia) {
  std::vector<std::vector<std::string>> dalej = {{"dodaj-kontrahenta", "--nazwa", "DREWPOL", "--nip", "5270001236"}};
  struct Przypadek {
    const char* numer;
    int typ;
    const char* napis;
  };
  const Przypadek przypadki[] = {{"WNT 1/05", 3, "Wewnątrzwspólnotowe nabycie towarów"},
                                 {"IMP 2/05", 4, "Import towarów"},
                                 {"IU 3/05", 5, "Import usług"}};
  for (const auto& p : przypadki)
    dalej.push_back({"dokument", "dodaj", "NAZWA_SKR=DREWPOL", std::string("NUMER_DOK=") + p.numer, "DATA=2025-05-12", "DATA_ZDAR=2025-05-12",
                     "KONTO=300", "KSIEGA=10", "TYP_FAKT=" + std::to_string(p.typ), "KOLUMNA=10;1000.00", "OPIS=Towar"});
  ASSERT_NO_FATAL_FAILURE(firma("ksiega-bez-vat", dalej));
  auto typWpisu = [](const std::string& numer) {
    KontekstZbioru kontekst;
    if (!XQL("FROM WPISY WHERE NUMER_DOK={1}", Wartosc(numer))) return -1;
    const int t = FieldGet("TYP_FAKT").calkowitaLub(-1);
    XQLCLOSE();
    return t;
  };
  auto* lista = zMenu<PlanWpisow>("Wprowadzanie dokumentów księgowych");
  ASSERT_TRUE(lista);
  Aktywuj(widok, *lista);
  auto* tabela = qobject_cast<QTableView*>(widok.wejscie(*lista->Przegladarka_));
  ASSERT_TRUE(tabela);
  auto transakcja = [&](EdycjaWpisu& e) {
    auto* c = qobject_cast<QComboBox*>(widok.qt(*e.Pole(EdycjaWpisu::Transakcja)));
    return c ? c->currentText() : QString();
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.numer);
    int wiersz = -1;
    for (int i = 0; i < tabela->model()->rowCount(); ++i)
      for (int j = 0; j < tabela->model()->columnCount(); ++j)
        if (tabela->model()->index(i, j).data().toString().trimmed() == QString::fromUtf8(p.numer)) wiersz = i;
    ASSERT_GE(wiersz, 0);
    tabela->setCurrentIndex(tabela->model()->index(wiersz, 1));
    // Opened and saved as it is.
    QTest::keyClick(tabela, Qt::Key_F4);
    auto* e = Otwarte<EdycjaWpisu>();
    ASSERT_TRUE(e);
    QWidget* qe = Aktywuj(widok, *e);
    EXPECT_EQ(transakcja(*e), QString::fromUtf8(p.napis));
    QTest::keyClick(qe->focusWidget() ? qe->focusWidget() : qe, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(e->zapisano()) << dialogi.ostatni();
    if (e->status() == 1) e->anuluj();
    EXPECT_EQ(typWpisu(p.numer), p.typ);
    // Cloned: the copy is the same kind of purchase.
    Aktywuj(widok, *lista);
    QTest::keyClick(tabela, Qt::Key_F3);
    auto* k = Otwarte<EdycjaWpisu>();
    ASSERT_TRUE(k);
    ASSERT_NE(k, e);
    QWidget* qk = Aktywuj(widok, *k);
    EXPECT_EQ(transakcja(*k), QString::fromUtf8(p.napis));
    Wpisz(widok.wejscie(*k->Pole(EdycjaWpisu::NumerDokumentu)), QString::fromUtf8(p.numer) + "K");
    QTest::keyClick(qk->focusWidget() ? qk->focusWidget() : qk, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(k->zapisano()) << dialogi.ostatni();
    if (k->status() == 1) k->anuluj();
    EXPECT_EQ(typWpisu(std::string(p.numer) + "K"), p.typ);
  }
  // A new purchase of the book: the kinds of acquisition are there to choose.
  auto* n = nowyZListy<EdycjaWpisu>(*lista);
  ASSERT_TRUE(n);
  auto* c = qobject_cast<QComboBox*>(widok.qt(*n->Pole(EdycjaWpisu::Transakcja)));
  ASSERT_TRUE(c);
  for (const auto& p : przypadki) EXPECT_GE(c->findText(QString::fromUtf8(p.napis)), 0) << p.napis;
  n->anuluj();
  lista->anuluj();
}

// What a lump-sum company without VAT is still shown refuses with its status:
// the annual input-VAT correction computes nothing, the depreciation
// statement posts no tax costs (and names none), the stock-taking does not
// ask about December's income.
TEST_F(ZakresFirmy_, RyczaltowiecBezVatDostajeOdmoweZeStatusem) {
  ASSERT_NO_FATAL_FAILURE(firma("ryczalt", {{"srodek", "przyjmij", "--bo", "Numer inwentarzowy=KS/1", "Symbol klasyfikacji=491",
                                             "Nazwa=Komputer", "Data dokumentu=01.03.2025", "Nr dokumentu nabycia=FV 990/12/2024",
                                             "Data nabycia=10.12.2024", "Data przyjęcia do użytkowania=15.12.2024",
                                             "Wartość początkowa=9600", "Stawka amortyzacji=30"},
                                            {"amortyzacja", "nalicz", "--miesiac", "1"}}));
  const size_t okien = Okno::otwarte().size();
  glowne().akcja("Roczna korekta podatku naliczonego…")->trigger();
  EXPECT_EQ(dialogi.ostatni(),
            "Firma nie była czynnym podatnikiem VAT w roku 2024: nie odliczała podatku naliczonego, więc roczna korekta za ten rok jej nie dotyczy.");
  EXPECT_EQ(Okno::otwarte().size(), okien);

  auto* z = zMenu<PlanWydrukuAmortyzacji>("Zestawienie amortyzacji miesięcznej");
  ASSERT_TRUE(z);
  z->ustawMiesiac(1);
  QWidget* qz = Aktywuj(widok, *z);
  QStringList naglowki;
  for (int k = 1; k <= z->Przegladarka_->colCount(); ++k) naglowki << QString::fromStdString(z->Przegladarka_->getColumn(k)->tytul);
  EXPECT_FALSE(naglowki.join('|').contains(QStringLiteral("KUP"))) << naglowki.join('|').toStdString();
  dialogi.wyczysc();
  QTest::mouseClick(Przycisk_(qz, "Księguj"), Qt::LeftButton);
  EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{PlanWydrukuAmortyzacji::kRyczalt});
  EXPECT_EQ(Otwarte<EdycjaWpisu>(), nullptr);
  z->anuluj();

  auto* spis = zMenu<Inwentaryzacja>("Spis z natury");
  ASSERT_TRUE(spis);
  EXPECT_FALSE(zaznaczenia(Aktywuj(widok, *spis)).contains(kGrudzien)) << zaznaczenia(widok.qt(*spis)).join('|').toStdString();
  zamknijOkna();
  auto* karta = zMenu<EdycjaSrodkaTrwalego>("Nowy środek trwały");
  ASSERT_TRUE(karta);
  EXPECT_FALSE(zaznaczenia(Aktywuj(widok, *karta)).contains(kNiepelnyOdpis));
  zamknijOkna();
}

// The book's company is asked about December's stock-taking in the income and
// about an asset's write-off that is a tax cost in part.
TEST_F(ZakresFirmy_, KsiegaPytaOInwentaryzacjeGrudniaIKosztach) {
  ASSERT_NO_FATAL_FAILURE(firma("ksiega"));
  auto* spis = zMenu<Inwentaryzacja>("Spis z natury");
  ASSERT_TRUE(spis);
  EXPECT_TRUE(zaznaczenia(Aktywuj(widok, *spis)).contains(kGrudzien)) << zaznaczenia(widok.qt(*spis)).join('|').toStdString();
  zamknijOkna();
  auto* karta = zMenu<EdycjaSrodkaTrwalego>("Nowy środek trwały");
  ASSERT_TRUE(karta);
  EXPECT_TRUE(zaznaczenia(Aktywuj(widok, *karta)).contains(kNiepelnyOdpis));
  zamknijOkna();
}

// A partner's name longer than a short name holds is not cut without a word:
// the user is asked to add the partner; "Nie" keeps the whole name as the
// document's full name, "Tak" puts the partner on the card file with it.
TEST_F(ZakresFirmy_, DlugaNazwaKontrahentaZachowanaLubDodana) {
  ASSERT_NO_FATAL_FAILURE(firma("ksiega"));
  const std::string nazwa = "Przedsiębiorstwo Handlowo-Usługowe „Zbyszko” Zbigniew Kowalski i Wspólnicy spółka jawna w Radomiu";
  const std::string skrot = "Przedsiębiorstwo Handlowo-Usłu";
  auto* lista = zMenu<PlanWpisow>("Wprowadzanie dokumentów księgowych");
  ASSERT_TRUE(lista);
  for (const bool dodaj : {false, true}) {
    SCOPED_TRACE(dodaj ? "Tak" : "Nie");
    auto* e = nowyZListy<EdycjaWpisu>(*lista);
    ASSERT_TRUE(e);
    auto* pole = widok.wejscie(*e->Pole(EdycjaWpisu::Kontrahent));
    dialogi.wyczysc();
    dialogi.odpowiedz(dodaj);
    Wpisz(pole, QString::fromStdString(nazwa));
    QTest::keyClick(pole, Qt::Key_Tab);
    ASSERT_EQ(dialogi.teksty().size(), 1u);
    EXPECT_EQ(dialogi.teksty()[0],
              "Kontrahenta „" + nazwa + "” nie ma w kartotece. Czy dodać go do kartoteki kontrahentów?\n\nPełna nazwa zostanie zapisana w "
              "całości, a skrótem nazwy (mieści 30 znaków) będzie „" + skrot + "”. Jeśli nie, dokument zachowa całą nazwę jako pełną nazwę "
              "kontrahenta.");
    EXPECT_EQ(e->kontrahent(), skrot);
    EXPECT_EQ(e->wartosc(EdycjaWpisu::NazwaPelna).tekstLub(""), nazwa);
    auto karta = KartotekaKlientow::znajdz(skrot);
    EXPECT_EQ(karta.has_value(), dodaj);
    if (karta) {
      EXPECT_EQ(karta->nazwaPel, nazwa);
    }
    e->anuluj();
  }
  // On file now, the whole name typed again is that partner, with no question.
  auto* e = nowyZListy<EdycjaWpisu>(*lista);
  ASSERT_TRUE(e);
  auto* pole = widok.wejscie(*e->Pole(EdycjaWpisu::Kontrahent));
  dialogi.wyczysc();
  Wpisz(pole, QString::fromStdString(nazwa));
  QTest::keyClick(pole, Qt::Key_Tab);
  EXPECT_TRUE(dialogi.teksty().empty()) << dialogi.ostatni();
  EXPECT_EQ(e->kontrahent(), skrot);
  e->anuluj();
  lista->anuluj();
}

// A purchase in euro on credit whose złoty amounts were typed gets its amount
// due in euro at the VAT rate, and its VAT tab says the amounts are in złoty
// of a document in euro.
TEST_F(ZakresFirmy_, ZakupWEuroMaKwoteDoZaplaty) {
  ASSERT_NO_FATAL_FAILURE(firma("ksiega", {{"dodaj-kontrahenta", "--nazwa", "GMBH", "--nip", "DE811128135"}}));
  auto* lista = zMenu<PlanWpisow>("Wprowadzanie dokumentów księgowych");
  ASSERT_TRUE(lista);
  auto* e = nowyZListy<EdycjaWpisu>(*lista);
  ASSERT_TRUE(e);
  Aktywuj(widok, *e);
  for (auto [slot, tekst] : {std::pair{EdycjaWpisu::Kontrahent, "GMBH"}, {EdycjaWpisu::KontoKsiegowe, "401"}}) {
    Wpisz(widok.wejscie(*e->Pole(slot)), QString::fromUtf8(tekst));
    QTest::keyClick(widok.wejscie(*e->Pole(slot)), Qt::Key_Tab);
  }
  e->ustawRodzajRozliczenia(2);
  e->ustawWalute("EUR", false);
  e->ustawKurs(Liczba::z("4.25"));
  e->ustawKursVAT(Liczba::z("4.25"));
  QApplication::processEvents();
  EXPECT_EQ(widoczneZakladki(*e->oGrupaZakladek).value(0), QStringLiteral("VAT – kwoty w zł (dokument w EUR)"));
  if (auto* tb = widok.qt(*e->oGrupaZakladek)->findChild<QTabBar*>(QStringLiteral("zakladki"))) {
    EXPECT_GE(tb->tabRect(0).width(), tb->fontMetrics().horizontalAdvance(QString(tb->tabText(0)).remove(QLatin1Char('&'))));
  }
  e->ustawKwoty(Wartosc::tablica({Wartosc::tablica({Wartosc(22), Wartosc(Liczba::z("425.00")), Wartosc(Liczba::z("97.75"))})}));
  EXPECT_EQ(e->doZaplaty(), Liczba::z("123.00"));
  EXPECT_EQ(linia(*e->Pole(EdycjaWpisu::DoZaplaty))->text(), QStringLiteral("123,00"));
  // A złoty document's tab is plain "VAT".
  e->ustawWalute("PLN", false);
  QApplication::processEvents();
  EXPECT_EQ(widoczneZakladki(*e->oGrupaZakladek).value(0), QStringLiteral("VAT"));
  e->anuluj();
  lista->anuluj();
}
// A rate typed over the one fetched is no table's: its number and date go,
// from the VAT rate following it too; a rate left as it was keeps them.
TEST_F(ZakresFirmy_, KursWpisanyRecznieNieMaTabeli) {
  ASSERT_NO_FATAL_FAILURE(firma("ksiega", {{"dodaj-kontrahenta", "--nazwa", "GMBH", "--nip", "DE811128135"}}));
  auto* lista = zMenu<PlanWpisow>("Wprowadzanie dokumentów księgowych");
  ASSERT_TRUE(lista);
  auto* e = nowyZListy<EdycjaWpisu>(*lista);
  ASSERT_TRUE(e);
  Aktywuj(widok, *e);
  for (auto [slot, tekst] : {std::pair{EdycjaWpisu::Kontrahent, "GMBH"}, {EdycjaWpisu::KontoKsiegowe, "401"}}) {
    Wpisz(widok.wejscie(*e->Pole(slot)), QString::fromUtf8(tekst));
    QTest::keyClick(widok.wejscie(*e->Pole(slot)), Qt::Key_Tab);
  }
  e->ustawRodzajRozliczenia(2);
  e->ustawWalute("EUR", false);
  e->ustawKurs(Liczba::z("4.2500"), Wartosc("051/A/NBP/2025"), Wartosc(Data(2025, 3, 14)));
  e->ustawKursVAT(Liczba::z("4.2500"), Wartosc("051/A/NBP/2025"), Wartosc(Data(2025, 3, 14)));
  QApplication::processEvents();
  auto* kurs = widok.wejscie(*e->Pole(EdycjaWpisu::Kurs));
  ASSERT_TRUE(kurs);
  struct Przypadek {
    const char* wpisany;
    const char* tabela;
  } przypadki[] = {{"4,25", "051/A/NBP/2025"}, {"4,3", ""}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.wpisany);
    kurs->setFocus();
    QApplication::processEvents();
    Wpisz(kurs, QString::fromUtf8(p.wpisany));
    QTest::keyClick(kurs, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(e->oKurs->pobierzTabele(), p.tabela);
    EXPECT_EQ(e->oKurs->pobierzDateTabeli(), std::string(p.tabela).empty() ? Data() : Data(2025, 3, 14));
    EXPECT_EQ(AllTrim(e->kursVATTabela()), p.tabela);
  }
  EXPECT_EQ(e->kurs(), Liczba::z("4.3"));
  e->anuluj();
  lista->anuluj();
}

// The lump-sum tax transfers of two partners, each prepared from the sums
// window: its payer named with a whole address; the account is the partner's
// tax micro-account from the NIP on the card, the office's address is asked
// for, the window standing on it; an account the user typed over it is the
// one the partner's next transfer takes; a partner with no NIP on the card
// is asked for the account too; the list tells the partners apart, each
// column whole.
TEST_F(ZakresFirmy_, PrzelewyWspolnikowPytajaORachunekIRozrozniajaPlatnikow) {
  ASSERT_NO_FATAL_FAILURE(firma("ryczalt", {
      {"wspolnik", "dodaj", "NAZWISKO=Nowak", "IMIE=Anna", "PESEL=44051401359", "UDZIAL=40", "URZADSKARB=Urząd Skarbowy Warszawa-Mokotów"},
      {"wspolnik", "dodaj", "NAZWISKO=Kowalski", "IMIE=Jan", "PESEL=90090515836", "UDZIAL=60", "URZADSKARB=Urząd Skarbowy Warszawa-Śródmieście",
       "NIP=5260001246", "ULICA=ul. Polna", "NRDOMU=3", "NRLOKALU=4", "KOD=00-001", "MIEJSCOWOS=Warszawa"},
      {"dodaj-kontrahenta", "--nazwa", "KLIENT"}}));
  const std::string konta = polecenieHosta(k_, {"konta"});
  const size_t stawka = konta.find("  Przychody ryczałt 8,5%");
  ASSERT_NE(stawka, std::string::npos) << konta;
  polecenieHosta(k_, {"dokument", "dodaj", "--miesiac", "5", "NAZWA_SKR=KLIENT", "NUMER_DOK=R 1/05", "DATA=2025-05-12",
                      "KONTO=" + konta.substr(konta.rfind('\n', stawka) + 1, 3), "KSIEGA=8,5", "BRUTTO=10000.00"});
  polecenieHosta(k_, {"dokument", "ksieguj", "--wszystkie"});
  ASSERT_TRUE(glowne().otworzFirme(k_));
  auto* s = zMenu<EwidencjaPrzychodowSumy>("Ewidencja przychodów – sumy i ryczałt");
  ASSERT_TRUE(s && s->oPoleWspolnika);
  QWidget* qs = Aktywuj(widok, *s);
  auto przelew = [&](int wspolnik) -> OknoPrzelewu* {
    auto* w = qobject_cast<QComboBox*>(widok.qt(*s->oPoleWspolnika));
    w->setFocus();
    while (s->nWspolnik != wspolnik) QTest::keyClick(w, s->nWspolnik < wspolnik ? Qt::Key_Down : Qt::Key_Up);
    QTest::mouseClick(Przycisk_(qs, "Przelew"), Qt::LeftButton);
    auto* p = Otwarte<OknoPrzelewu>();
    if (p) Aktywuj(widok, *p);
    return p;
  };
  const std::string zapisano = "Przelew do urzędu skarbowego na kwotę 510,00 zł zapisano w przelewach (PPE 25M05 ryczałt od przychodów ewidencjonowanych).";
  auto* p = przelew(2);
  ASSERT_TRUE(p);
  EXPECT_EQ(dialogi.ostatni(), zapisano + " Uzupełnij w nim adres urzędu skarbowego. Rachunek odbiorcy to indywidualny rachunek podatkowy "
                                          "płatnika wyliczony z NIP 5260001246.");
  EXPECT_EQ(linia(*p->Pole(OknoPrzelewu::Zleceniodawca))->text(), QStringLiteral("Kowalski Jan"));
  EXPECT_EQ(linia(*p->Pole(OknoPrzelewu::AdresZleceniodawcy))->text(), QStringLiteral("ul. Polna 3/4, 00-001 Warszawa"));
  EXPECT_EQ(linia(*p->Pole(OknoPrzelewu::RachunekOdbiorcy))->text(), QStringLiteral("70101000712222526000124600"));
  EXPECT_TRUE(widok.wejscie(*p->Pole(OknoPrzelewu::AdresOdbiorcy))->hasFocus());
  Wpisz(widok.wejscie(*p->Pole(OknoPrzelewu::RachunekOdbiorcy)), "61109010140000071219812874");
  Wpisz(widok.wejscie(*p->Pole(OknoPrzelewu::AdresOdbiorcy)), "ul. Lindleya 14, 02-013 Warszawa");
  QTest::keyClick(widok.wejscie(*p->Pole(OknoPrzelewu::AdresOdbiorcy)), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(Otwarte<OknoPrzelewu>(), nullptr) << dialogi.ostatni();
  // The next transfer of the same partner to the same office.
  p = przelew(2);
  ASSERT_TRUE(p);
  EXPECT_EQ(dialogi.ostatni(), zapisano);
  EXPECT_EQ(linia(*p->Pole(OknoPrzelewu::RachunekOdbiorcy))->text(), QStringLiteral("61109010140000071219812874"));
  EXPECT_EQ(linia(*p->Pole(OknoPrzelewu::AdresOdbiorcy))->text(), QStringLiteral("ul. Lindleya 14, 02-013 Warszawa"));
  p->anuluj();
  // The other partner's is hers.
  p = przelew(1);
  ASSERT_TRUE(p);
  EXPECT_EQ(dialogi.ostatni(), "Przelew do urzędu skarbowego na kwotę 340,00 zł zapisano w przelewach (PPE 25M05 ryczałt od przychodów "
                               "ewidencjonowanych). Uzupełnij w nim rachunek i adres urzędu skarbowego (rachunek to indywidualny rachunek "
                               "podatkowy płatnika).");
  EXPECT_EQ(linia(*p->Pole(OknoPrzelewu::Zleceniodawca))->text(), QStringLiteral("Nowak Anna"));
  EXPECT_TRUE(linia(*p->Pole(OknoPrzelewu::RachunekOdbiorcy))->text().isEmpty());
  zamknijOkna();

  auto* l = zMenu<PlanPrzelewow>("Przelewy");
  ASSERT_TRUE(l);
  Aktywuj(widok, *l);
  auto& pl = *l->Przegladarka_;
  QStringList tytuly;
  for (int k = 1; k <= pl.colCount(); ++k) tytuly << QString::fromStdString(pl.getColumn(k)->tytul);
  EXPECT_EQ(tytuly, (QStringList{"Data", "Kwota", "Zleceniodawca", "Odbiorca", "Tytuł"}));
  ASSERT_EQ(pl.ileWierszy(), 3);
  QStringList platnicy, odbiorcy;
  for (long n = 1; n <= 3; ++n) {
    platnicy << QString::fromStdString(pl.komorka(n, 3).tekstLub(""));
    odbiorcy << QString::fromStdString(pl.komorka(n, 4).tekstLub(""));
  }
  EXPECT_EQ(platnicy, (QStringList{"Kowalski Jan", "Kowalski Jan", "Nowak Anna"}));
  EXPECT_EQ(odbiorcy, (QStringList{"Urząd Skarbowy Warszawa-Śródmieście", "Urząd Skarbowy Warszawa-Śródmieście", "Urząd Skarbowy Warszawa-Mokotów"}));
  l->anuluj();
}

// A new correction note starts at the next number of the year, never at 0;
// its buyer is the company issuing it, shown and out of the user's reach.
TEST_F(ZakresFirmy_, NowaNotaKorygujacaMaKolejnyNumer) {
  ASSERT_NO_FATAL_FAILURE(firma("ksiega", {{"dodaj-kontrahenta", "--nazwa", "ABC"},
                                           {"nota-korygujaca", "dodaj", "Odbiorca noty=ABC", "Nota do faktury=FV 1/05/2025",
                                            "Treść korygowana=Cena 100", "Treść prawidłowa=Cena 90"}}));
  auto* l = zMenu<PlanNotKorygujacych>("Noty korygujące");
  ASSERT_TRUE(l);
  QTest::mouseClick(Przycisk_(Aktywuj(widok, *l), "Nowy"), Qt::LeftButton);
  auto* n = Otwarte<EdycjaNotyKorygujacej>();
  ASSERT_TRUE(n);
  Aktywuj(widok, *n);
  EXPECT_EQ(n->pNumer->PobierzDana().calkowitaLub(0), 2);
  EXPECT_EQ(linia(*n->pNumer)->text(), QStringLiteral("2"));
  QLineEdit* nabywca = linia(*n->pNabywca);
  ASSERT_TRUE(nabywca);
  EXPECT_EQ(nabywca->text(), QStringLiteral("Sklep Nowak"));
  EXPECT_FALSE(nabywca->isEnabled());
  EXPECT_EQ(l->Przegladarka_->komorka(1, 1).tekstLub(""), "1/2025");
  EXPECT_EQ(l->Przegladarka_->komorka(1, 5).tekstLub(""), "Sklep Nowak");
  zamknijOkna();
}

// What a company does not keep it does not see, however it got there (made
// so, or switched later): a top-level menu with nothing to open is not shown;
// the rural housewives' circle statement only to a circle keeping the book;
// the owner card's lump-sum rows (the rental limit) only to a lump-sum
// company, the ZUS posting boxes to every one; the entry editor of a company
// without VAT registers has no VAT document marking nor the deductions'
// switch, but keeps its "Rejestr VAT" field.
TEST_F(ZakresFirmy_, CzegoFirmaNieProwadziTegoNieWidzi) {
  const QString kgw = QStringLiteral("Zestawienie przychodów i kosztów koła gospodyń wiejskich");
  const QString limit = QStringLiteral("Limit przychodów z najmu (puste: 100 000 zł)");
  auto menu = [&](const QString& n) {
    for (QAction* a : glowne().menuBar()->actions())
      if (QString(a->text()).remove(QLatin1Char('&')) == n) return a->isVisible();
    ADD_FAILURE() << n.toStdString();
    return false;
  };
  auto karta = [&](QString& zakladka, bool& zLimitem) {
    auto* lista = zMenu<Kartoteka>("Wspólnicy");
    ASSERT_TRUE(lista);
    QTest::mouseClick(Przycisk_(Aktywuj(widok, *lista), "Dodaj"), Qt::LeftButton);
    auto* e = Otwarte<EdycjaWspolnika>();
    ASSERT_TRUE(e);
    QWidget* q = Aktywuj(widok, *e);
    zakladka = widoczneZakladki(*e->zakladki).value(2);
    e->zakladki->wybierz(3);
    QApplication::processEvents();
    zLimitem = napisy(q).contains(limit);
    EXPECT_TRUE(napisy(q).contains(QStringLiteral("Księguj składki na ubezpieczenia społeczne")));
    EXPECT_EQ(widok.qt(*e->pole("LIMIT_N"))->isVisibleTo(q), zLimitem);
    e->anuluj();
    lista->anuluj();
  };
  struct Stan {
    bool rejestry, kgw;
    QString zakladka;
    bool limit;
  };
  auto sprawdz = [&](const Stan& s) {
    EXPECT_EQ(menu(QStringLiteral("Rejestry")), s.rejestry);
    EXPECT_EQ(glowne().akcja(kgw)->isVisible(), s.kgw);
    QString zakladka;
    bool zLimitem = false;
    karta(zakladka, zLimitem);
    EXPECT_EQ(zakladka, s.zakladka);
    EXPECT_EQ(zLimitem, s.limit);
  };
  {
    SCOPED_TRACE("księga, VAT");
    ASSERT_NO_FATAL_FAILURE(firma("ksiega"));
    sprawdz({true, false, QStringLiteral("ZUS i ulgi"), false});
    polecenieHosta(k_, {"firma", "zmien", "KGW=tak", "--tak"});
    ASSERT_TRUE(glowne().otworzFirme(k_));
    sprawdz({true, true, QStringLiteral("ZUS i ulgi"), false});
  }
  {
    SCOPED_TRACE("ryczałt bez VAT");
    ASSERT_NO_FATAL_FAILURE(firma("ryczalt"));
    sprawdz({false, false, QStringLiteral("Ryczałt i ZUS"), true});
    auto* lista = zMenu<PlanWpisow>("Wprowadzanie dokumentów księgowych");
    ASSERT_TRUE(lista);
    auto* e = nowyZListy<EdycjaWpisu>(*lista);
    ASSERT_TRUE(e);
    QWidget* qe = Aktywuj(widok, *e);
    EXPECT_FALSE(napisy(qe).contains(QStringLiteral("Ozn. dok.")));
    EXPECT_FALSE(widok.qt(*e->Pole(EdycjaWpisu::OznaczenieDokumentu))->isVisibleTo(qe));
    EXPECT_FALSE(zaznaczenia(qe).contains(QStringLiteral("po odliczeniach")));
    EXPECT_TRUE(napisy(qe).contains(QStringLiteral("Rejestr VAT")));
    EXPECT_FALSE(widok.qt(*e->Pole(EdycjaWpisu::UstawieniaVat))->isVisibleTo(qe));
    e->anuluj();
    lista->anuluj();
    // The company switched to the book and VAT later sees what it keeps now.
    polecenieHosta(k_, {"firma", "zmien", "OPODATKOWANIE=ksiega", "VAT=tak", "KGW=tak", "--tak"});
    ASSERT_TRUE(glowne().otworzFirme(k_));
    sprawdz({true, true, QStringLiteral("ZUS i ulgi"), false});
  }
}
}  // namespace

// The sales invoices in the desktop as a bookkeeper issues them: an advance
// invoice takes the order it is paid on in its own fields (art. 106f ust. 1
// pkt 4 ustawy o VAT) and is refused without one; a margin-scheme sale takes
// the purchase price and shows no VAT (art. 120 ust. 4); the invoice list
// shows an invoice in euro in euro.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "KomorkiList.h"
#include "Pulpit.h"
#include "TestPulpitu.h"
#include "desktop/OknoGlowne.h"
#include "platform/Funkcje.h"
#include "platform/kartoteki/Kartoteki.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/magazyn/PlanFaktur.h"
#include "platform/magazyn/PolaMagazynu.h"
#include "platform/rdzen/Okno.h"
#include "platform/vuvaroza/StawkiVAT.h"

namespace {
class FakturySprzedazyWOknach : public TestPulpitu {
 protected:
  void SetUp() override {
    TestPulpitu::SetUp();
    UstawZegar(Data(2026, 3, 20));
    for (const auto& p : std::vector<std::vector<std::string>>{
             {"nowa-firma", "--nazwa", "Firma VAT", "--nip", "5260250995", "--opodatkowanie", "ksiega", "--vat", "miesiecznie", "--rok",
              "2026", "--ulica", "Długa", "--nrdomu", "5", "--kod", "00-950", "--miasto", "Warszawa"},
             {"okres", "2026", "3"},
             {"dodaj-kontrahenta", "--nazwa", "ABC", "--nip", "1234563218", "--pelna", "ABC sp. z o.o.", "--adres", "ul. Polna 1", "--kod",
              "31-000", "--miasto", "Kraków"}}) {
      polecenieHosta(f_ / "firma", p);
      ASSERT_FALSE(HasFailure());
    }
    ASSERT_TRUE(glowne().otworzFirme(f_ / "firma"));
    lista_ = zMenu<FakturySprzedazyOkno>("Faktury sprzedaży");
    ASSERT_TRUE(lista_);
  }
  void TearDown() override {
    if (lista_) lista_->anuluj();
    TestPulpitu::TearDown();
  }
  // The edit window of a new invoice, shown.
  EdycjaFakturySprzedazy& nowa() {
    QTest::mouseClick(Przycisk_(Aktywuj(widok, *lista_), "Dodaj"), Qt::LeftButton);
    EXPECT_TRUE(lista_->okno);
    okno_ = Aktywuj(widok, *lista_->okno);
    return *lista_->okno;
  }
  // An item of a drop-down chosen with the keyboard, as a user does.
  void wybierz(Kontrolka& pole, const QString& tekst) {
    auto* c = qobject_cast<QComboBox*>(widok.qt(pole));
    ASSERT_TRUE(c);
    c->setFocus();
    QTest::keyClick(c, Qt::Key_Home);
    for (int i = 0; i < c->count() && c->currentText() != tekst; ++i) QTest::keyClick(c, Qt::Key_Down);
    ASSERT_EQ(c->currentText(), tekst);
  }
  // A line typed into the line fields, then the button that takes it.
  void wiersz(EdycjaFakturySprzedazy& e, const QString& nazwa, const QString& ilosc, const QString& cena, const QString& przycisk) {
    Wpisz(widok.wejscie(*e.pNazwa), nazwa);
    Wpisz(widok.wejscie(*e.pIlosc), ilosc);
    Wpisz(widok.wejscie(*e.pJm), "szt.");
    Wpisz(widok.wejscie(*e.pCena), cena);
    QTest::mouseClick(Przycisk_(okno_, przycisk), Qt::LeftButton);
  }
  static std::string napis(const Napis& n) { return n.napis(); }

  FakturySprzedazyOkno* lista_ = nullptr;
  QWidget* okno_ = nullptr;
};

// An advance invoice names the order it is paid on: its day, the buyer's
// number and its lines, kept as one order record; without them it is not
// saved and the user is told what is missing. An ordinary invoice has no
// order to give.
TEST_F(FakturySprzedazyWOknach, FakturaZaliczkowaZZamowieniem) {
  EdycjaFakturySprzedazy& e = nowa();
  EXPECT_FALSE(widok.qt(*e.pDataZamowienia)->isEnabled());
  EXPECT_FALSE(widok.qt(*e.pNrZamowienia)->isEnabled());
  Wpisz(widok.wejscie(*e.pKontrahent), "ABC");
  wybierz(*e.pRodzaj, "Faktura zaliczkowa");
  EXPECT_TRUE(widok.qt(*e.pDataZamowienia)->isEnabled());
  EXPECT_TRUE(widok.qt(*e.pNrZamowienia)->isEnabled());
  wiersz(e, "Zaliczka na meble biurowe", "1", "1000.00", "Dodaj pozycję");
  // Without the order: refused, naming what is missing.
  QTest::mouseClick(Przycisk_(okno_, "OK"), Qt::LeftButton);
  EXPECT_EQ(dialogi.ostatni(), kBrakZamowienia);
  ASSERT_EQ(Otwarte<EdycjaFakturySprzedazy>(), &e);
  dialogi.wyczysc();

  wiersz(e, "Meble biurowe", "5", "1000.00", "Do zamówienia");
  EXPECT_EQ(e.pozycjeZamowienia().size(), 1u);
  EXPECT_EQ(napis(*e.pSumyZamowienia), "Zamówienie: wartość 6 150,00 (netto 5 000,00, VAT 1 150,00)");
  QTest::mouseClick(Przycisk_(okno_, "OK"), Qt::LeftButton);
  EXPECT_EQ(dialogi.ostatni(), "Podaj datę zamówienia, na które otrzymano zaliczkę.");
  // On the date, in its first part.
  ASSERT_TRUE(e.fokus());
  EXPECT_TRUE(e.fokus() == e.pDataZamowienia.get() || e.fokus()->rodzic() == e.pDataZamowienia.get());
  dialogi.wyczysc();
  e.pDataZamowienia->UstawDana(Wartosc(Data(2026, 3, 2)));
  Wpisz(widok.wejscie(*e.pNrZamowienia), "ZAM/7");
  QTest::mouseClick(Przycisk_(okno_, "OK"), Qt::LeftButton);
  EXPECT_TRUE(dialogi.pokazane().empty()) << dialogi.ostatni();

  const auto fz = FakturySprzedazy::wczytaj({2026, "FZ ", 3, 1});
  ASSERT_TRUE(fz);
  EXPECT_EQ(fz->nrZamowieniaKlienta, "ZAM/7");
  const auto z = ZamowieniaSprzedazy::wczytaj(fz->zamowienie);
  ASSERT_TRUE(z);
  EXPECT_EQ(z->klucz.etykieta(), "ZAM 1/03/2026");
  EXPECT_EQ(z->data, Data(2026, 3, 2));
  EXPECT_EQ(z->nrZamowieniaKlienta, "ZAM/7");
  ASSERT_EQ(z->pozycje.size(), 1u);
  EXPECT_EQ(z->pozycje[0].nazwa, "Meble biurowe");
  EXPECT_EQ(z->pozycje[0].ilosc, Liczba(5));

  // The second advance on ZAM/7 needs the buyer's number alone: the same record.
  EdycjaFakturySprzedazy& d = nowa();
  Wpisz(widok.wejscie(*d.pKontrahent), "ABC");
  wybierz(*d.pRodzaj, "Faktura zaliczkowa");
  wiersz(d, "Druga zaliczka na meble", "1", "2000.00", "Dodaj pozycję");
  Wpisz(widok.wejscie(*d.pNrZamowienia), "ZAM/7");
  QTest::mouseClick(Przycisk_(okno_, "OK"), Qt::LeftButton);
  EXPECT_TRUE(dialogi.pokazane().empty()) << dialogi.ostatni();
  const auto fz2 = FakturySprzedazy::wczytaj({2026, "FZ ", 3, 2});
  ASSERT_TRUE(fz2);
  EXPECT_EQ(fz2->zamowienie, fz->zamowienie);
}

// A margin-scheme sale: the purchase price is asked for, the sums show no
// VAT on the invoice and the margin's tax beside; the list shows an invoice
// in euro by its euro amounts under "EUR".
TEST_F(FakturySprzedazyWOknach, MarzaIFakturaWEuro) {
  EdycjaFakturySprzedazy& e = nowa();
  EXPECT_FALSE(widok.qt(*e.pCenaNabycia)->isEnabled());
  Wpisz(widok.wejscie(*e.pKontrahent), "ABC");
  wybierz(*e.pTypFaktury, QString::fromStdString(PoleTypuFaktury::nazwa("MU")));
  EXPECT_TRUE(widok.qt(*e.pCenaNabycia)->isEnabled());
  Wpisz(widok.wejscie(*e.pCenaNabycia), "20000.00");
  wiersz(e, "Samochód używany", "1", "30000.00", "Dodaj pozycję");
  EXPECT_EQ(napis(*e.pSumy), "Razem 30 000,00 (procedura marży: faktura nie wykazuje VAT); marża 10 000,00, w tym VAT 1 869,92");
  QTest::mouseClick(Przycisk_(okno_, "OK"), Qt::LeftButton);
  EXPECT_TRUE(dialogi.pokazane().empty()) << dialogi.ostatni();
  const auto m = FakturySprzedazy::wczytaj({2026, "FA ", 3, 1});
  ASSERT_TRUE(m);
  ASSERT_EQ(m->pozycje.size(), 1u);
  EXPECT_EQ(m->pozycje[0].cenaNabycia, Liczba(20000));
  EXPECT_EQ(FakturySprzedazy::policz(*m).vat, Liczba(0));

  FakturaSprzedazy eur;
  eur.nazwaSkr = "ABC";
  eur.dataFaktury = Data(2026, 3, 10);
  eur.waluta = "EUR";
  eur.kurs = Liczba::z("4.2500");
  PozycjaFaktury p;
  p.nazwa = "Projekt";
  p.ilosc = Liczba(1);
  p.cena = Liczba(1000);
  p.stawka = 22;
  eur.pozycje = {p};
  FakturySprzedazy::zapisz(eur);
  lista_->anuluj();
  lista_ = zMenu<FakturySprzedazyOkno>("Faktury sprzedaży");
  ASSERT_TRUE(lista_);
  Aktywuj(widok, *lista_);
  auto* t = qobject_cast<QTableView*>(widok.wejscie(*lista_->Przegladarka_));
  ASSERT_TRUE(t);
  std::map<QString, int> kolumny;
  for (int c = 0; c < t->model()->columnCount(); ++c)
    kolumny[t->model()->headerData(c, Qt::Horizontal).toString().simplified()] = c;
  ASSERT_TRUE(kolumny.count("Wartość netto") && kolumny.count("Wartość brutto") && kolumny.count("Waluta"));
  std::map<QString, QStringList> wiersze;
  for (int r = 0; r < t->model()->rowCount(); ++r) {
    auto tekst = [&](int c) { return t->model()->data(t->model()->index(r, c)).toString(); };
    wiersze[tekst(kolumny["Faktura"])] = {tekst(kolumny["Wartość netto"]), tekst(kolumny["Wartość brutto"]), tekst(kolumny["Waluta"])};
  }
  EXPECT_EQ(wiersze["FA 2/03/2026"], (QStringList{"1 000,00", "1 230,00", "EUR"}));
  EXPECT_EQ(wiersze["FA 1/03/2026"], (QStringList{"30 000,00", "30 000,00", "PLN"}));
}
}  // namespace

// The rate a line is given is the rate it is shown, saved and summed at,
// every rate of the list, chosen by keys: the list shows it on the line and
// in the totals, the invoice keeps it; opened again, the marked line shows
// it in the drop-down and "Zmień pozycję" keeps it. A line changed leaves
// the fields clean for the next. Seven invoices issued and opened again in
// the window take some 5 s.
TEST_F(FakturySprzedazyWOknach, StawkaWybranaToStawkaZapisana) {
  const struct {
    QString stawka;
    int kod;
    const char* razem;
  } przypadki[] = {
      {"23%", 22, "Razem netto 100,00, VAT 23,00, brutto 123,00; 23%: 100,00 + 23,00"},
      {"8%", 7, "Razem netto 100,00, VAT 8,00, brutto 108,00; 8%: 100,00 + 8,00"},
      {"5%", 12, "Razem netto 100,00, VAT 5,00, brutto 105,00; 5%: 100,00 + 5,00"},
      {"4%", 3, "Razem netto 100,00, VAT 4,00, brutto 104,00; 4%: 100,00 + 4,00"},
      {"0%", 0, "Razem netto 100,00, VAT 0,00, brutto 100,00; 0%: 100,00 + 0,00"},
      {"zw", -1, "Razem netto 100,00, VAT 0,00, brutto 100,00; zw: 100,00 + 0,00"},
      {"np", -2, "Razem netto 100,00, VAT 0,00, brutto 100,00; np: 100,00 + 0,00"},
  };
  int numer = 0;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.stawka.toStdString());
    EdycjaFakturySprzedazy& e = nowa();
    auto* c = qobject_cast<QComboBox*>(widok.qt(*e.pStawka));
    ASSERT_TRUE(c);
    QStringList lista;
    for (int i = 0; i < c->count(); ++i) lista << c->itemText(i);
    EXPECT_EQ(lista, (QStringList{"23%", "8%", "5%", "4%", "0%", "zw", "np"}));
    Wpisz(widok.wejscie(*e.pKontrahent), "ABC");
    wybierz(*e.pStawka, p.stawka);
    wiersz(e, "Usługa", "1", "100.00", "Dodaj pozycję");
    EXPECT_EQ(napis(*e.pSumy), p.razem);
    auto* t = qobject_cast<QTableView*>(widok.wejscie(*e.pPozycje));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->model()->data(t->model()->index(0, 5)).toString(), p.stawka);
    QTest::mouseClick(Przycisk_(okno_, "OK"), Qt::LeftButton);
    EXPECT_TRUE(dialogi.pokazane().empty()) << dialogi.ostatni();
    const KluczDokumentu k{2026, "FA ", 3, ++numer};
    auto f = FakturySprzedazy::wczytaj(k);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->pozycje.size(), 1u);
    EXPECT_EQ(f->pozycje[0].stawka, p.kod);
    EXPECT_EQ(FakturySprzedazy::opisStawki(f->pozycje[0].stawka, f->dataFaktury), p.stawka.toStdString());

    // Opened again: the marked line's rate in the drop-down, kept by "Zmień pozycję".
    QWidget* q = Aktywuj(widok, *lista_);
    auto* tl = qobject_cast<QTableView*>(widok.wejscie(*lista_->Przegladarka_));
    ASSERT_TRUE(tl);
    // The invoice's row clicked.
    int kolumna = -1, wiersz = -1;
    for (int i = 0; i < tl->model()->columnCount(); ++i)
      if (tl->model()->headerData(i, Qt::Horizontal).toString().simplified() == "Faktura") kolumna = i;
    ASSERT_GE(kolumna, 0);
    for (int r = 0; r < tl->model()->rowCount(); ++r)
      if (tl->model()->data(tl->model()->index(r, kolumna)).toString() == QString::fromStdString(k.etykieta())) wiersz = r;
    ASSERT_GE(wiersz, 0);
    QTest::mouseClick(tl->viewport(), Qt::LeftButton, {}, tl->visualRect(tl->model()->index(wiersz, kolumna)).center());
    QTest::mouseClick(Przycisk_(q, "Popraw"), Qt::LeftButton);
    ASSERT_TRUE(lista_->okno);
    EdycjaFakturySprzedazy& d = *lista_->okno;
    okno_ = Aktywuj(widok, d);
    auto* c2 = qobject_cast<QComboBox*>(widok.qt(*d.pStawka));
    auto* t2 = qobject_cast<QTableView*>(widok.wejscie(*d.pPozycje));
    ASSERT_TRUE(c2 && t2);
    c2->setFocus();
    QTest::keyClick(c2, Qt::Key_Home);
    QTest::mouseClick(t2->viewport(), Qt::LeftButton, {}, t2->visualRect(t2->model()->index(0, 1)).center());
    EXPECT_EQ(c2->currentText(), p.stawka);
    EXPECT_EQ(d.pNazwa->PobierzDana().tekstLub(""), "Usługa");
    EXPECT_EQ(t2->model()->data(t2->model()->index(0, 5)).toString(), p.stawka);
    EXPECT_EQ(napis(*d.pSumy), p.razem);
    QTest::mouseClick(Przycisk_(okno_, "Zmień pozycję"), Qt::LeftButton);
    EXPECT_EQ(d.pNazwa->PobierzDana().tekstLub("x"), "");
    EXPECT_EQ(d.pCena->PobierzDana().liczbaLub(Liczba(1)), Liczba(0));
    QTest::mouseClick(Przycisk_(okno_, "OK"), Qt::LeftButton);
    EXPECT_TRUE(dialogi.pokazane().empty()) << dialogi.ostatni();
    f = FakturySprzedazy::wczytaj(k);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->pozycje.size(), 1u);
    EXPECT_EQ(f->pozycje[0].stawka, p.kod);
    EXPECT_EQ(f->pozycje[0].cena, Liczba(100));
  }
}

// A supply to a consumer in Germany in the one-stop shop (art. 130a-130c
// ustawy o VAT): with the transaction and the buyer chosen the rate list is
// Germany's, 19 and 7 %; a line at 7 % is shown, summed and saved at it, and
// the invoice reads back at the German rates.
TEST_F(FakturySprzedazyWOknach, SprzedazOssPoStawkachNiemiec) {
  polecenieHosta(f_ / "firma", {"dodaj-kontrahenta", "--nazwa", "KUNDE", "--pelna", "Max Kunde", "--adres", "Hauptstr. 1", "--miasto", "Berlin",
                                "--kraj", "DE"});
  ASSERT_FALSE(HasFailure());
  EdycjaFakturySprzedazy& e = nowa();
  Wpisz(widok.wejscie(*e.pKontrahent), "KUNDE");
  wybierz(*e.pTyp, "Sprzedaż towarów na odległość w procedurze OSS");
  auto* c = qobject_cast<QComboBox*>(widok.qt(*e.pStawka));
  ASSERT_TRUE(c);
  QStringList lista;
  for (int i = 0; i < c->count(); ++i) lista << c->itemText(i);
  EXPECT_EQ(lista, (QStringList{"19%", "7%", "0%", "zw", "np"}));
  wybierz(*e.pStawka, "7%");
  wiersz(e, "Buch", "2", "10.00", "Dodaj pozycję");
  wybierz(*e.pStawka, "19%");
  wiersz(e, "Lampe", "1", "100.00", "Dodaj pozycję");
  EXPECT_EQ(napis(*e.pSumy), "Razem netto 120,00, VAT 20,40, brutto 140,40; 7%: 20,00 + 1,40; 19%: 100,00 + 19,00");
  auto* t = qobject_cast<QTableView*>(widok.wejscie(*e.pPozycje));
  ASSERT_TRUE(t);
  EXPECT_EQ(t->model()->data(t->model()->index(0, 5)).toString(), "7%");
  QTest::mouseClick(Przycisk_(okno_, "OK"), Qt::LeftButton);
  EXPECT_TRUE(dialogi.pokazane().empty()) << dialogi.ostatni();
  auto f = FakturySprzedazy::wczytaj({2026, "FA ", 3, 1});
  ASSERT_TRUE(f);
  EXPECT_EQ(f->typTransakcji, 11);
  const SumyFaktury s = FakturySprzedazy::policz(*f);
  EXPECT_EQ(s.vat, Liczba::z("20.40"));
  EXPECT_EQ(s.brutto, Liczba::z("140.40"));
}

// An invoice already taken into the books is changed only when the user
// agrees, told that the entry and the register keep the old figures; "Nie"
// leaves the window open and the invoice as it was.
TEST_F(FakturySprzedazyWOknach, ZmianaFakturyWprowadzonejPyta) {
  EdycjaFakturySprzedazy& e = nowa();
  Wpisz(widok.wejscie(*e.pKontrahent), "ABC");
  wiersz(e, "Usługa", "1", "100.00", "Dodaj pozycję");
  QTest::mouseClick(Przycisk_(okno_, "OK"), Qt::LeftButton);
  ASSERT_TRUE(dialogi.pokazane().empty()) << dialogi.ostatni();
  QWidget* q = Aktywuj(widok, *lista_);
  QTest::mouseClick(Przycisk_(q, "Do księgi"), Qt::LeftButton);
  ASSERT_EQ(dialogi.teksty(), std::vector<std::string>{"Wprowadzono fakturę FA 1/03/2026: ABC, razem 123,00.\r\nWprowadzono faktur: 1 z 1."});
  const std::string pytanie =
      "Faktura FA 1/03/2026 jest już wprowadzona do ksiąg. Zmiany faktury nie zmienią wprowadzonego dokumentu ani rejestru VAT – wystawioną "
      "fakturę poprawia się fakturą korygującą (art. 106j ustawy o VAT).\r\n\r\nCzy mimo to zapisać zmiany faktury?";
  for (bool tak : {false, true}) {
    SCOPED_TRACE(tak);
    dialogi.wyczysc();
    QTest::mouseClick(Przycisk_(Aktywuj(widok, *lista_), "Popraw"), Qt::LeftButton);
    ASSERT_TRUE(lista_->okno);
    EdycjaFakturySprzedazy& d = *lista_->okno;
    okno_ = Aktywuj(widok, d);
    wybierz(*d.pStawka, "8%");
    wiersz(d, "Dopłata", "1", "10.00", "Dodaj pozycję");
    dialogi.odpowiedz(tak);
    QTest::mouseClick(Przycisk_(okno_, "OK"), Qt::LeftButton);
    EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{pytanie});
    EXPECT_EQ(Otwarte<EdycjaFakturySprzedazy>() == &d, !tak);
    if (!tak) d.anuluj();
    const auto f = FakturySprzedazy::wczytaj({2026, "FA ", 3, 1});
    ASSERT_TRUE(f);
    EXPECT_EQ(f->pozycje.size(), tak ? 2u : 1u);
  }
}

// A new invoice is dated as the entry editor dates a document: with the
// machine's day outside the accounting month (December against March) it
// takes the month's last day, not a day of another month.
TEST_F(FakturySprzedazyWOknach, NowaFakturaWOkresieKsiegowym) {
  UstawZegar(Data(2026, 12, 17));
  EdycjaFakturySprzedazy& e = nowa();
  EXPECT_EQ(e.pData->PobierzDana().dataLub(), Data(2026, 3, 31));
  e.anuluj();
}

// The issued invoices go into the entered documents from the list itself,
// sent to the e-invoice system or not: F7 takes the marked ones, the button
// "Do księgi" the current one when none is marked; each once.
TEST_F(FakturySprzedazyWOknach, DoKsiegiWprowadzaZaznaczoneRaz) {
  for (int dzien : {5, 6, 7}) {
    FakturaSprzedazy f;
    f.nazwaSkr = "ABC";
    f.dataFaktury = Data(2026, 3, dzien);
    PozycjaFaktury p;
    p.nazwa = "Biurko";
    p.ilosc = Liczba(dzien - 4);
    p.jm = "szt.";
    p.cena = Liczba(1000);
    p.stawka = 22;
    f.pozycje = {p};
    FakturySprzedazy::zapisz(f);
  }
  lista_->anuluj();
  lista_ = zMenu<FakturySprzedazyOkno>("Faktury sprzedaży");
  ASSERT_TRUE(lista_);
  QWidget* q = Aktywuj(widok, *lista_);
  auto* t = qobject_cast<QTableView*>(widok.wejscie(*lista_->Przegladarka_));
  ASSERT_TRUE(t);
  // The list opens on its last invoice: FA 3 and FA 1 marked.
  t->setFocus();
  QTest::keyClick(t, Qt::Key_Space);
  QTest::keyClick(t, Qt::Key_Up);
  QTest::keyClick(t, Qt::Key_Up);
  QTest::keyClick(t, Qt::Key_Space);
  dialogi.wyczysc();
  QTest::keyClick(t, Qt::Key_F7);
  EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{"Wprowadzono fakturę FA 1/03/2026: ABC, razem 1 230,00.\r\nWprowadzono fakturę FA "
                                                       "3/03/2026: ABC, razem 3 690,00.\r\nWprowadzono faktur: 2 z 2."});
  // Marks are spent; the current invoice is the one the button takes.
  EXPECT_EQ(lista_->iloscZaznaczonych(), 0);
  dialogi.wyczysc();
  QTest::mouseClick(Przycisk_(q, "Do księgi"), Qt::LeftButton);
  EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{"Pominięto: Faktura FA 1/03/2026 jest już wśród wprowadzonych lub zaksięgowanych "
                                                       "dokumentów.\r\nWprowadzono faktur: 0 z 1."});
  t->setFocus();
  QTest::keyClick(t, Qt::Key_Down);
  dialogi.wyczysc();
  QTest::keyClick(t, Qt::Key_F7);
  EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{"Wprowadzono fakturę FA 2/03/2026: ABC, razem 2 460,00.\r\nWprowadzono faktur: 1 z 1."});
  KontekstZbioru kz;
  std::vector<std::string> wpisy;
  for (bool b = XQL("FROM WPISY WHERE ROK={1}", {Wartosc(2026)}); b; b = XQLNEXT())
    wpisy.push_back(AllTrim(FieldGet("NUMER_DOK").tekstLub("")) + " " + FieldGet("BRUTTO").liczbaLub(Liczba(0)).format(2, true) + " " +
                    std::to_string(FieldGet("REJESTR").calkowitaLub(0)));
  XQLCLOSE();
  std::sort(wpisy.begin(), wpisy.end());
  EXPECT_EQ(wpisy, (std::vector<std::string>{"FA 1/03/2026 1 230,00 1", "FA 2/03/2026 2 460,00 1", "FA 3/03/2026 3 690,00 1"}));
}

// Outside VAT the invoices F7 takes carry their revenue in the column the
// buyer's account sets: a lump sum at 8,5 % (K_13) on SQLite, the book's
// column 7 on DBF; FA 1 of 2 × 500,00 exempt and its correction by one. Two
// companies made by commands and opened in the main window take some 4 s.
class FakturyWlasneBezVatWOknach : public TestPulpitu {};

TEST_F(FakturyWlasneBezVatWOknach, DoKsiegiPrzychodWKolumnieKonta) {
  UstawZegar(Data(2025, 3, 25));
  struct Przypadek {
    const char* opodatkowanie;
    const char* ksiega;
    const char* pole;
    bool dbf;
  } przypadki[] = {{"ryczalt", "8,5", "K_13", false}, {"ksiega", "7", "K_7", true}};
  int n = 0;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.opodatkowanie) + (p.dbf ? " DBF" : " SQLite"));
    const auto katalog = f_ / ("firma" + std::to_string(++n));
    std::vector<std::string> nowa = {"nowa-firma", "--nazwa", "Test", "--rok", "2025", "--miesiac", "3", "--opodatkowanie", p.opodatkowanie,
                                     "--vat", "nie"};
    if (p.dbf) nowa.push_back("--dbf");
    for (const auto& a : std::vector<std::vector<std::string>>{
             nowa,
             {"dodaj-konto", "--konto", "707", "--nazwa", "Usługi", "--ksiega", p.ksiega},
             {"dodaj-kontrahenta", "--nazwa", "MEBLEX", "--konto", "707"},
             {"faktura", "dodaj", "--kontrahent", "MEBLEX", "--data", "05.03.2025", "Usługa;2;usł.;500.00;zw"},
             {"faktura", "dodaj", "--koryguje", "FA 1/03/2025", "--data", "20.03.2025", "--powod", "Zwrot", "1;1;500.00"}}) {
      polecenieHosta(katalog, a);
      ASSERT_FALSE(HasFailure());
    }
    ASSERT_TRUE(glowne().otworzFirme(katalog));
    auto* lista = zMenu<FakturySprzedazyOkno>("Faktury sprzedaży");
    ASSERT_TRUE(lista);
    Aktywuj(widok, *lista);
    auto* t = qobject_cast<QTableView*>(widok.wejscie(*lista->Przegladarka_));
    ASSERT_TRUE(t);
    t->setFocus();
    QTest::keyClick(t, Qt::Key_Space);
    QTest::keyClick(t, Qt::Key_Up);
    QTest::keyClick(t, Qt::Key_Space);
    dialogi.wyczysc();
    QTest::keyClick(t, Qt::Key_F7);
    EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{"Wprowadzono fakturę FA 1/03/2025: MEBLEX, razem 1 000,00.\r\nWprowadzono fakturę "
                                                         "KFA 1/03/2025: MEBLEX, razem -500,00.\r\nWprowadzono faktur: 2 z 2."});
    lista->anuluj();
    std::vector<std::string> wpisy;
    {
      KontekstZbioru kz;
      for (bool b = XQL("FROM WPISY WHERE ROK={1}", {Wartosc(2025)}); b; b = XQLNEXT())
        wpisy.push_back(AllTrim(FieldGet("NUMER_DOK").tekstLub("")) + " " + FieldGet(p.pole).liczbaLub(Liczba(0)).format(2, true) + " " +
                        FieldGet("BRUTTO").liczbaLub(Liczba(0)).format(2, true));
      XQLCLOSE();
    }
    std::sort(wpisy.begin(), wpisy.end());
    EXPECT_EQ(wpisy, (std::vector<std::string>{"FA 1/03/2025 1 000,00 1 000,00", "KFA 1/03/2025 -500,00 -500,00"}));
  }
}

// The exemption's basis cleared in the form is not put back behind the
// user's back: the save is refused naming the field, which gets the keys,
// and the basis typed instead is the one saved.
TEST_F(FakturyWlasneBezVatWOknach, PodstawaZwolnieniaWyczyszczonaOdmowiona) {
  UstawZegar(Data(2025, 3, 25));
  const auto katalog = f_ / "firma";
  for (const auto& a : std::vector<std::vector<std::string>>{
           {"nowa-firma", "--nazwa", "Test", "--rok", "2025", "--miesiac", "3", "--opodatkowanie", "ryczalt", "--vat", "nie"},
           {"dodaj-kontrahenta", "--nazwa", "MEBLEX"}}) {
    polecenieHosta(katalog, a);
    ASSERT_FALSE(HasFailure());
  }
  ASSERT_TRUE(glowne().otworzFirme(katalog));
  auto* lista = zMenu<FakturySprzedazyOkno>("Faktury sprzedaży");
  ASSERT_TRUE(lista);
  QTest::mouseClick(Przycisk_(Aktywuj(widok, *lista), "Dodaj"), Qt::LeftButton);
  ASSERT_TRUE(lista->okno);
  EdycjaFakturySprzedazy& e = *lista->okno;
  QWidget* q = Aktywuj(widok, e);
  Wpisz(widok.wejscie(*e.pKontrahent), "MEBLEX");
  Wpisz(widok.wejscie(*e.pNazwa), "Usługa");
  Wpisz(widok.wejscie(*e.pCena), "500.00");
  QTest::mouseClick(Przycisk_(q, "Dodaj pozycję"), Qt::LeftButton);
  Wpisz(widok.wejscie(*e.pNazwa), "Dojazd");
  Wpisz(widok.wejscie(*e.pIlosc), "1,255");
  Wpisz(widok.wejscie(*e.pCena), "10.00");
  QTest::mouseClick(Przycisk_(q, "Dodaj pozycję"), Qt::LeftButton);
  // The quantities of the lines at one number of places.
  auto* t = qobject_cast<QTableView*>(widok.wejscie(*e.pPozycje));
  ASSERT_TRUE(t);
  ASSERT_EQ(t->model()->rowCount(), 2);
  EXPECT_EQ(NamalowanaKomorka(t, t->model()->index(0, 2)), QStringLiteral("1,000"));
  EXPECT_EQ(NamalowanaKomorka(t, t->model()->index(1, 2)), QStringLiteral("1,255"));
  Wpisz(widok.wejscie(*e.pPodstawa), "");
  QTest::keyClick(widok.wejscie(*e.pPodstawa), Qt::Key_Delete);
  QTest::mouseClick(Przycisk_(q, "OK"), Qt::LeftButton);
  EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{
                                  "Faktura ma pozycje ze stawką zw, więc musi podawać podstawę prawną zwolnienia z VAT (art. 106e ust. 1 pkt "
                                  "19 ustawy o VAT). Uzupełnij pole „Podstawa zwolnienia” (w poleceniu: --zwolnienie), np. art. 113 ust. 1 "
                                  "ustawy o VAT."});
  ASSERT_EQ(e.status(), 1);
  EXPECT_EQ(QApplication::focusWidget(), widok.wejscie(*e.pPodstawa));
  EXPECT_FALSE(FakturySprzedazy::wczytaj({2025, "FA ", 3, 1}));
  dialogi.wyczysc();
  Wpisz(widok.wejscie(*e.pPodstawa), "art. 43 ust. 1 pkt 18 ustawy o VAT");
  QTest::mouseClick(Przycisk_(q, "OK"), Qt::LeftButton);
  ASSERT_TRUE(dialogi.pokazane().empty()) << dialogi.ostatni();
  const auto f = FakturySprzedazy::wczytaj({2025, "FA ", 3, 1});
  ASSERT_TRUE(f);
  EXPECT_EQ(f->podstawaZwolnienia, "art. 43 ust. 1 pkt 18 ustawy o VAT");
  lista->anuluj();
}

// A seller outside VAT (art. 113 ustawy o VAT) writes its invoice in the
// desktop without the tax: the form offers a plain "Faktura", exempt lines
// (zw, or np abroad) and the exemption's basis filled in. F7 in a lump-sum
// company whose buyer names no account asks for one with the chooser the
// entry editor's account field opens, and the invoice goes to the account
// chosen, its revenue at that account's rate.
// A company made by commands and opened in the main window takes some 2 s.
TEST_F(FakturyWlasneBezVatWOknach, FakturaZwolnionaIKontoWybraneDoKsiegi) {
  UstawZegar(Data(2025, 3, 25));
  const auto katalog = f_ / "firma";
  for (const auto& a : std::vector<std::vector<std::string>>{
           {"nowa-firma", "--nazwa", "Test", "--rok", "2025", "--miesiac", "3", "--opodatkowanie", "ryczalt", "--vat", "nie"},
           {"dodaj-konto", "--konto", "707", "--nazwa", "Usługi", "--ksiega", "8,5"},
           {"dodaj-kontrahenta", "--nazwa", "MEBLEX"}}) {
    polecenieHosta(katalog, a);
    ASSERT_FALSE(HasFailure());
  }
  ASSERT_TRUE(glowne().otworzFirme(katalog));
  auto* lista = zMenu<FakturySprzedazyOkno>("Faktury sprzedaży");
  ASSERT_TRUE(lista);
  QTest::mouseClick(Przycisk_(Aktywuj(widok, *lista), "Dodaj"), Qt::LeftButton);
  ASSERT_TRUE(lista->okno);
  EdycjaFakturySprzedazy& e = *lista->okno;
  QWidget* q = Aktywuj(widok, e);
  auto pozycje = [](QComboBox* c) {
    QStringList l;
    for (int i = 0; c && i < c->count(); ++i) l << c->itemText(i);
    return l;
  };
  auto* typ = qobject_cast<QComboBox*>(widok.qt(*e.pTypFaktury));
  auto* stawka = qobject_cast<QComboBox*>(widok.qt(*e.pStawka));
  auto* podstawa = qobject_cast<QLineEdit*>(widok.wejscie(*e.pPodstawa));
  ASSERT_TRUE(typ && stawka && podstawa);
  EXPECT_EQ(pozycje(typ), QStringList{"Faktura"});
  EXPECT_FALSE(typ->isEnabled());
  EXPECT_EQ(pozycje(stawka), (QStringList{"zw", "np"}));
  EXPECT_EQ(stawka->currentText(), "zw");
  EXPECT_EQ(podstawa->text(), "art. 113 ust. 1 ustawy o VAT");
  Wpisz(widok.wejscie(*e.pKontrahent), "MEBLEX");
  Wpisz(widok.wejscie(*e.pNazwa), "Usługa");
  Wpisz(widok.wejscie(*e.pIlosc), "2");
  Wpisz(widok.wejscie(*e.pCena), "500.00");
  QTest::mouseClick(Przycisk_(q, "Dodaj pozycję"), Qt::LeftButton);
  EXPECT_EQ(e.pSumy->napis(), "Razem netto 1 000,00, VAT 0,00, brutto 1 000,00; zw: 1 000,00 + 0,00");
  QTest::mouseClick(Przycisk_(q, "OK"), Qt::LeftButton);
  ASSERT_TRUE(dialogi.pokazane().empty()) << dialogi.ostatni();
  const auto f = FakturySprzedazy::wczytaj({2025, "FA ", 3, 1});
  ASSERT_TRUE(f);
  ASSERT_EQ(f->pozycje.size(), 1u);
  EXPECT_EQ(f->pozycje[0].stawka, StawkiVAT::Zwolnione);
  EXPECT_EQ(f->podstawaZwolnienia, "art. 113 ust. 1 ustawy o VAT");
  EXPECT_EQ(f->rodzajPodstawyZwolnienia, 0);

  auto* t = qobject_cast<QTableView*>(widok.wejscie(*lista->Przegladarka_));
  ASSERT_TRUE(t);
  Aktywuj(widok, *lista);
  t->setFocus();
  bool wybor = false;
  Gdy([] { return Otwarte<OknoModalne>() && Otwarte<OknoModalne>()->title() == "Wybierz konto księgowe"; }, [&] {
    auto* w = Otwarte<OknoModalne>();
    QWidget* qw = Aktywuj(widok, *w);
    wybor = true;
    QComboBox* c = qw->findChild<QComboBox*>();
    ASSERT_TRUE(c);
    EXPECT_EQ(pozycje(c).contains("707 - Usługi"), true);
    // Named by what it holds, under a prompt that says it.
    EXPECT_EQ(c->accessibleName(), QStringLiteral("Konto księgowe"));
    bool napis = false;
    for (auto* l : qw->findChildren<QLabel*>()) napis = napis || (l->isVisible() && l->text() == QStringLiteral("Konto księgowe"));
    EXPECT_TRUE(napis);
    c->setFocus();
    QTest::keyClick(c, Qt::Key_Home);
    for (int i = 0; i < c->count() && c->currentText() != "707 - Usługi"; ++i) QTest::keyClick(c, Qt::Key_Down);
    QTest::mouseClick(Przycisk_(qw, "OK"), Qt::LeftButton);
  });
  dialogi.wyczysc();
  QTest::keyClick(t, Qt::Key_F7);
  EXPECT_TRUE(wybor);
  EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{"Wprowadzono fakturę FA 1/03/2025: MEBLEX, razem 1 000,00.\r\nWprowadzono faktur: 1 z 1."});
  lista->anuluj();
  KontekstZbioru kz;
  std::vector<std::string> wpisy;
  for (bool b = XQL("FROM WPISY WHERE ROK={1}", {Wartosc(2025)}); b; b = XQLNEXT())
    wpisy.push_back(AllTrim(FieldGet("NUMER_DOK").tekstLub("")) + " " + AllTrim(FieldGet("KONTO").tekstLub("")) + " " +
                    FieldGet("K_13").liczbaLub(Liczba(0)).format(2, true));
  XQLCLOSE();
  EXPECT_EQ(wpisy, std::vector<std::string>{"FA 1/03/2025 707 1 000,00"});
}

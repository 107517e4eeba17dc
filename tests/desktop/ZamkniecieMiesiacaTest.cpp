// A bookkeeper closes April in the desktop program: a partner, documents
// typed in the entry editor, posted, the book and the registers looked at.
// What stopped or slowed that path: input refused without a word, changes
// thrown away unasked, blank and unnumbered lists, a pane behind the list,
// windows and questions in the wrong place, menu letters that clash.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTabBar>
#include <QTableView>
#include <map>
#include <set>
#include <sstream>

#include "Pulpit.h"
#include "TestPulpitu.h"
#include "Uklad.h"
#include "desktop/DialogiQt.h"
#include "desktop/OknaPulpitu.h"
#include "desktop/OknoGlowne.h"
#include "host/Firma.h"
#include "host/Polecenia.h"
#include "ksiegi/documents/NotyKsiegowe.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/PozycjeStawkiVAT.h"
#include "ksiegi/entry/PoleStawekVAT.h"
#include "ksiegi/entry/StrukturaRejestru.h"
#include "ksiegi/lists/PlanDokumentu.h"
#include "ksiegi/lists/PlanKsiazki.h"
#include "ksiegi/lists/PlanWpisow.h"
#include "ksiegi/registers/OknaSumKsiegi.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/kartoteki/EdycjaKlienta.h"

namespace {
class ZamkniecieMiesiaca : public TestPulpitu {
 protected:
  // A VAT payer's company keeping the tax book, in April 2025, with a partner and
  // a purchase account; `przygotuj` runs host commands on it first.
  void firma(const std::vector<std::vector<std::string>>& polecenia = {}) {
    UtworzDaneFirmy(f_ / "firma", RodzajDanych::SQL, 2025);
    const std::string k = (f_ / "firma").string();
    std::vector<std::vector<std::string>> wszystkie = {
        {"dodaj-kontrahenta", "--nazwa", "MEBLEX", "--nip", "7010001453"},
        {"dodaj-konto", "--konto", "401", "--nazwa", "Zakup towarów", "--ksiega", "10", "--rejestr", "5"},
        {"okres", "2025", "4"}};
    wszystkie.insert(wszystkie.end(), polecenia.begin(), polecenia.end());
    for (const auto& p : wszystkie) {
      polecenieHosta(k, p);
      ASSERT_FALSE(HasFailure());
    }
    ASSERT_TRUE(glowne().otworzFirme(f_ / "firma"));
    Host().ustawOkres(2025, 4);
    ASSERT_TRUE(BiezacaFirma()->zapisz("VAT", Wartosc(true)));
    ASSERT_TRUE(BiezacaFirma()->zapisz("PKPIR", Wartosc(true), 2025));
    OtworzObiektyFirmy();
  }
  // The entry editor opened by "Nowy" on the document list, shown.
  EdycjaWpisu* nowyDokument(PlanWpisow*& lista) {
    lista = zMenu<PlanWpisow>("Wprowadzanie dokumentów księgowych");
    if (!lista) return nullptr;
    return nowyZListy<EdycjaWpisu>(*lista);
  }
  // The text of column `c` (by its heading) in row `r` of a list as the view shows it.
  static QString komorka(QTableView* t, int r, const QString& naglowek) {
    for (int c = 0; c < t->model()->columnCount(); ++c)
      if (t->model()->headerData(c, Qt::Horizontal).toString().simplified() == naglowek)
        return t->model()->data(t->model()->index(r, c)).toString();
    ADD_FAILURE() << "nie ma kolumny " << naglowek.toStdString();
    return {};
  }
};

// 31.02.2025, month 15 and year 4 are refused on leaving the date, with the
// parts kept for correcting; a save with such a date stops there.
TEST_F(ZamkniecieMiesiaca, NiemozliwaDataOdrzuconaZKomunikatem) {
  firma();
  PlanWpisow* lista = nullptr;
  auto* e = nowyDokument(lista);
  ASSERT_TRUE(e);
  auto* data = e->PoleJako<PoleDaty>(EdycjaWpisu::DataDokumentu);
  ASSERT_TRUE(data);
  const Data przed = data->PobierzDana().dataLub();
  const struct {
    const char *d, *m, *r, *komunikat;
  } przypadki[] = {
      {"31", "02", "2025", "„31.02.2025” nie jest prawidłową datą. Wpisz datę w postaci DD.MM.RRRR."},
      {"10", "15", "2025", "„10.15.2025” nie jest prawidłową datą. Wpisz datę w postaci DD.MM.RRRR."},
      {"10", "04", "4", "„10.04.4” nie jest prawidłową datą. Wpisz datę w postaci DD.MM.RRRR."},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.komunikat);
    dialogi.wyczysc();
    Wpisz(widok.wejscie(data->pole(PoleDaty::Dzien)), p.d);
    QTest::keyClick(widok.wejscie(data->pole(PoleDaty::Dzien)), Qt::Key_Tab);
    Pisz(widok.wejscie(data->pole(PoleDaty::Miesiac)), p.m);
    QTest::keyClick(widok.wejscie(data->pole(PoleDaty::Miesiac)), Qt::Key_Tab);
    Pisz(widok.wejscie(data->pole(PoleDaty::Rok)), p.r);
    QTest::keyClick(widok.wejscie(data->pole(PoleDaty::Rok)), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{p.komunikat});
    // The date keeps what it had; the parts stay as typed, the day in focus.
    EXPECT_EQ(data->PobierzDana().dataLub(), przed);
    EXPECT_EQ(e->fokus(), &data->pole(PoleDaty::Dzien));
    EXPECT_TRUE(widok.wejscie(data->pole(PoleDaty::Dzien))->hasFocus());
    EXPECT_EQ(qobject_cast<QLineEdit*>(widok.wejscie(data->pole(PoleDaty::Rok)))->text(), QString::fromUtf8(p.r));
  }
  // Saving with the date still wrong: the same word, and nothing saved.
  dialogi.wyczysc();
  QTest::keyClick(widok.wejscie(data->pole(PoleDaty::Dzien)), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{"„10.04.4” nie jest prawidłową datą. Wpisz datę w postaci DD.MM.RRRR."});
  EXPECT_EQ(e->status(), 1);
  EXPECT_FALSE(e->zapisano());
  // A whole date typed into the day is read as one, and refused as one.
  dialogi.wyczysc();
  Wpisz(widok.wejscie(data->pole(PoleDaty::Dzien)), "31.02.2025");
  QTest::keyClick(widok.wejscie(data->pole(PoleDaty::Dzien)), Qt::Key_Tab);
  EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{"„31.02.2025” nie jest prawidłową datą. Wpisz datę w postaci DD.MM.RRRR."});
  EXPECT_EQ(qobject_cast<QLineEdit*>(widok.wejscie(data->pole(PoleDaty::Dzien)))->text(), QStringLiteral("31.02.2025"));
  // Corrected, it is taken.
  Wpisz(widok.wejscie(data->pole(PoleDaty::Dzien)), "28.02.2025");
  QTest::keyClick(widok.wejscie(data->pole(PoleDaty::Dzien)), Qt::Key_Tab);
  EXPECT_EQ(data->PobierzDana().dataLub(), Data(2025, 2, 28));
  e->anuluj();
  lista->anuluj();
}

// "12,3,4" in an amount (a number's characters, but no number) is refused
// with a word; the text stays for correcting and the focus with it.
TEST_F(ZamkniecieMiesiaca, BlednaLiczbaZostajeDoPoprawienia) {
  firma();
  PlanWpisow* lista = nullptr;
  auto* e = nowyDokument(lista);
  ASSERT_TRUE(e);
  // The total ("Razem").
  auto* razem = qobject_cast<QLineEdit*>(widok.wejscie(*e->Pole(EdycjaWpisu::Razem)));
  ASSERT_TRUE(razem);
  ASSERT_TRUE(razem->isEnabled());
  Wpisz(razem, "12,3,4");
  QTest::keyClick(razem, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{"„12,3,4” w polu „Razem” nie jest liczbą. Popraw wpisaną wartość."});
  EXPECT_EQ(razem->text(), QStringLiteral("12,3,4"));
  EXPECT_TRUE(razem->hasFocus());
  EXPECT_EQ(e->fokus(), e->Pole(EdycjaWpisu::Razem));
  EXPECT_TRUE(e->razem().zero());
  Wpisz(razem, "1 500,50");
  QTest::keyClick(razem, Qt::Key_Tab);
  EXPECT_EQ(e->razem(), Liczba::z("1500.50"));
  e->anuluj();
  lista->anuluj();
}

// Esc or the close box with something typed asks "Zapisać zmiany?":
// Anuluj stays, Nie throws away, Tak saves; with nothing typed it just closes.
TEST_F(ZamkniecieMiesiaca, ZamkniecieZeZmianamiPyta) {
  firma();
  auto otworz = [&] {
    auto* k = zMenu<EdycjaKlienta>("Nowy kontrahent…");
    if (k) Aktywuj(widok, *k);
    return k;
  };
  auto* k = otworz();
  ASSERT_TRUE(k);
  QTest::keyClick(widok.wejscie(*k->Pole(EdycjaKlienta::NazwaSkrocona)), Qt::Key_Escape);
  EXPECT_NE(k->status(), 1);
  EXPECT_TRUE(dialogi.teksty().empty());

  k = otworz();
  ASSERT_TRUE(k);
  Wpisz(widok.wejscie(*k->Pole(EdycjaKlienta::NazwaSkrocona)), "DREWEX");
  dialogi.odpowiedzAnuluj();
  QTest::keyClick(widok.wejscie(*k->Pole(EdycjaKlienta::NazwaSkrocona)), Qt::Key_Escape);
  EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{"Zapisać zmiany?"});
  EXPECT_EQ(dialogi.pokazane().back().rodzaj, Dialogi::Rodzaj::PytanieZAnulowaniem);
  ASSERT_EQ(k->status(), 1);
  EXPECT_EQ(qobject_cast<QLineEdit*>(widok.wejscie(*k->Pole(EdycjaKlienta::NazwaSkrocona)))->text(), QStringLiteral("DREWEX"));
  dialogi.odpowiedz(false);
  widok.qt(*k)->close();
  EXPECT_NE(k->status(), 1);
  EXPECT_FALSE(KartotekaKlientow::znajdz("DREWEX"));

  k = otworz();
  ASSERT_TRUE(k);
  Wpisz(widok.wejscie(*k->Pole(EdycjaKlienta::NazwaSkrocona)), "DREWEX");
  QTest::keyClick(widok.wejscie(*k->Pole(EdycjaKlienta::NazwaSkrocona)), Qt::Key_Tab);
  dialogi.wyczysc();
  dialogi.odpowiedz(true);
  QTest::mouseClick(Przycisk_(widok.qt(*k), "Anuluj"), Qt::LeftButton);
  EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{"Zapisać zmiany?"});
  EXPECT_NE(k->status(), 1);
  EXPECT_TRUE(KartotekaKlientow::znajdz("DREWEX"));
}

// The save key of an edit window is shown on its button and saves.
TEST_F(ZamkniecieMiesiaca, KlawiszZapisuWOknieEdycji) {
  firma();
  auto* k = zMenu<EdycjaKlienta>("Nowy kontrahent…");
  ASSERT_TRUE(k);
  QWidget* q = Aktywuj(widok, *k);
  auto* ok = Przycisk_(q, "OK");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->text(), QStringLiteral("OK (Ctrl+S)"));
  Wpisz(widok.wejscie(*k->Pole(EdycjaKlienta::NazwaSkrocona)), "TARTAK");
  QTest::keyClick(widok.wejscie(*k->Pole(EdycjaKlienta::NazwaSkrocona)), Qt::Key_S, Qt::ControlModifier);
  EXPECT_NE(k->status(), 1);
  EXPECT_TRUE(KartotekaKlientow::znajdz("TARTAK"));
  PlanWpisow* lista = nullptr;
  auto* e = nowyDokument(lista);
  ASSERT_TRUE(e);
  EXPECT_TRUE(Przycisk_(widok.qt(*e), "Zapisz (Ctrl+S)"));
  e->anuluj();
  lista->anuluj();
}

// A description typed into "Opis zdarzenia gosp." is the entry's; the list
// only offers the card files' descriptions.
TEST_F(ZamkniecieMiesiaca, OpisZdarzeniaMoznaWpisac) {
  firma();
  PlanWpisow* lista = nullptr;
  auto* e = nowyDokument(lista);
  ASSERT_TRUE(e);
  auto* c = qobject_cast<QComboBox*>(widok.qt(*e->Pole(EdycjaWpisu::OpisZdarzeniaGospodarczego)));
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->isEditable());
  Wpisz(widok.wejscie(*e->Pole(EdycjaWpisu::OpisZdarzeniaGospodarczego)), "Zakup paliwa");
  QTest::keyClick(widok.wejscie(*e->Pole(EdycjaWpisu::OpisZdarzeniaGospodarczego)), Qt::Key_Tab);
  EXPECT_EQ(e->opis(), "Zakup paliwa");
  EXPECT_EQ(c->currentText(), QStringLiteral("Zakup paliwa"));
  e->anuluj();
  lista->anuluj();
}

// The note's line has a description (OPIS) typed in its own cell of the grid.
TEST_F(ZamkniecieMiesiaca, OpisPozycjiNotyWSiatce) {
  firma();
  auto* lista = zMenu<Plan>("Noty księgowe");
  ASSERT_TRUE(lista);
  QTest::mouseClick(Przycisk_(Aktywuj(widok, *lista), "Nowa"), Qt::LeftButton);
  auto* n = Otwarte<EdycjaNotyKsiegowej>();
  ASSERT_TRUE(n);
  Aktywuj(widok, *n);
  auto* siatka = n->oPrzegladarka.get();
  auto* t = qobject_cast<QTableView*>(widok.wejscie(*siatka));
  ASSERT_TRUE(t);
  auto wpiszWKomorce = [&](int kolumna, const QString& tekst) {
    siatka->otworzKomorke(Wartosc::tablica({Wartosc(1), Wartosc(kolumna)}));
    ASSERT_TRUE(siatka->oKomorka);
    QWidget* edytor = widok.wejscie(*siatka->oKomorka);
    ASSERT_TRUE(edytor);
    Wpisz(edytor, tekst);
    QTest::keyClick(edytor, Qt::Key_Return);
  };
  wpiszWKomorce(2, "Kara umowna");
  wpiszWKomorce(3, "150");
  wpiszWKomorce(4, "za zwłokę");
  EXPECT_EQ(komorka(t, 0, "Opis"), QStringLiteral("za zwłokę"));
  Wpisz(widok.wejscie(*n->pKontrahent), "MEBLEX");
  QTest::keyClick(widok.wejscie(*n->pKontrahent), Qt::Key_Tab);
  QTest::keyClick(widok.wejscie(*n->pKontrahent), Qt::Key_S, Qt::ControlModifier);
  EXPECT_NE(n->status(), 1) << dialogi.ostatni();
  KontekstZbioru k;
  ASSERT_TRUE(XQL("FROM NKST WHERE ROK={1}", Wartosc(2025)));
  EXPECT_EQ(AllTrim(FieldGet("NAZWA").tekstLub("")), "Kara umowna");
  EXPECT_EQ(AllTrim(FieldGet("OPIS").tekstLub("")), "za zwłokę");
  XQLCLOSE();
  lista->anuluj();
}

// The book's rows in the order of their events with "Lp" from 1 (posted
// 30.04 first, then 15.04); the register lists number their rows too; the
// amounts read "1 500,00" and a column without an amount stays empty.
TEST_F(ZamkniecieMiesiaca, KsiegaWPorzadkuDatINumerowanaWOknach) {
  // Both booked on 30 April, the later event posted first.
  firma({{"dokument", "dodaj", "NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 30/04", "DATA=2025-04-30", "DATA_ZDAR=2025-04-30", "DATA_KS=2025-04-30",
          "DATA_OTRZ=2025-04-30", "KONTO=401", "KSIEGA=10", "REJESTR=5", "STAWKA=23;1500.00;345.00", "KOLUMNA=10;1500.00"},
         {"dokument", "ksieguj", "FZ 30/04"},
         {"dokument", "dodaj", "NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 15/04", "DATA=2025-04-15", "DATA_ZDAR=2025-04-15", "DATA_KS=2025-04-30",
          "DATA_OTRZ=2025-04-30", "KONTO=401", "KSIEGA=10", "REJESTR=5", "STAWKA=23;200.00;46.00", "KOLUMNA=10;200.00"},
         {"dokument", "ksieguj", "FZ 15/04"}});
  auto* ksiega = zMenu<PlanKsiazki>("Podatkowa Księga Przychodów i Rozchodów");
  ASSERT_TRUE(ksiega);
  Aktywuj(widok, *ksiega);
  auto* t = qobject_cast<QTableView*>(widok.wejscie(*ksiega->Przegladarka_));
  ASSERT_TRUE(t);
  ASSERT_EQ(t->model()->rowCount(), 2);
  EXPECT_EQ(komorka(t, 0, "Lp"), QStringLiteral("1"));
  EXPECT_EQ(komorka(t, 1, "Lp"), QStringLiteral("2"));
  EXPECT_EQ(komorka(t, 0, "Data zdarzenia gospodarczego"), QStringLiteral("15.04.2025"));
  EXPECT_EQ(komorka(t, 1, "Data zdarzenia gospodarczego"), QStringLiteral("30.04.2025"));
  EXPECT_EQ(komorka(t, 1, "Zakup materiałów (surowców) i towarów handlowych wg cen zakupu"), QStringLiteral("1 500,00"));
  EXPECT_EQ(komorka(t, 1, "Pozostałe przychody"), QString());
  ksiega->anuluj();
  auto* zakupy = zMenu<Plan>("Ewidencja VAT zakupów");
  ASSERT_TRUE(zakupy);
  t = qobject_cast<QTableView*>(widok.wejscie(*zakupy->Przegladarka_));
  ASSERT_TRUE(t);
  ASSERT_EQ(t->model()->rowCount(), 2);
  EXPECT_EQ(komorka(t, 0, "Lp"), QStringLiteral("1"));
  EXPECT_EQ(komorka(t, 1, "Lp"), QStringLiteral("2"));
  zakupy->anuluj();
}

// "Sumy" → "Sumy szczegółowe" of the book: its seven tabs and their tables
// fill the window.
TEST_F(ZamkniecieMiesiaca, SumySzczegoloweKsiegi) {
  firma({{"dokument", "dodaj", "NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 1/04", "DATA=2025-04-10", "DATA_KS=2025-04-10", "DATA_OTRZ=2025-04-10",
          "KONTO=401", "KSIEGA=10", "REJESTR=5", "STAWKA=23;100.00;23.00", "KOLUMNA=10;100.00"},
         {"dokument", "ksieguj", "--wszystkie"}});
  auto* ksiega = zMenu<PlanKsiazki>("Podatkowa Księga Przychodów i Rozchodów");
  ASSERT_TRUE(ksiega);
  Aktywuj(widok, *ksiega);
  Gdy([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }, [] {
    auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QTest::keyClick(m, Qt::Key_Down);
    QTest::keyClick(m, Qt::Key_Return);
  });
  QTest::mouseClick(Przycisk_(widok.qt(*ksiega), "Sumy"), Qt::LeftButton);
  auto* s = Otwarte<PodatkowaKsiegaPrzychodowIRozchodowSumy>();
  ASSERT_TRUE(s);
  QWidget* q = Aktywuj(widok, *s);
  auto* zakladki = widok.qt(*s->zakladki)->findChild<QTabBar*>();
  ASSERT_TRUE(zakladki);
  EXPECT_EQ(zakladki->count(), 6);  // the 2025 form has no representation costs tab
  EXPECT_EQ(zakladki->tabText(0), QStringLiteral("&Suma miesiąca"));
  auto* t = qobject_cast<QTableView*>(widok.wejscie(*s->przegladarki[0]));
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->isVisible());
  EXPECT_GE(widok.qt(*s->przegladarki[0])->width(), q->width() - 40);
  EXPECT_GE(t->model()->rowCount(), 5);
  // The annual income tab names its month in the genitive.
  EXPECT_EQ(s->przegladarki[6]->kolumny()[0]->tytul, "Wyliczenia dla kwietnia");
  EXPECT_EQ(BledyUkladu(widok, *s), std::vector<std::string>{});
  s->anuluj();
  ksiega->anuluj();
}

// After a save the pane above the list shows the document the list stands on.
TEST_F(ZamkniecieMiesiaca, PanelNadListaPoZapisie) {
  firma({{"dokument", "dodaj", "NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 1/04", "DATA=2025-04-10", "DATA_KS=2025-04-10", "DATA_OTRZ=2025-04-10",
          "KONTO=401", "KSIEGA=10", "REJESTR=5", "STAWKA=23;100.00;23.00", "KOLUMNA=10;100.00"}});
  PlanWpisow* lista = nullptr;
  auto* e = nowyDokument(lista);
  ASSERT_TRUE(e);
  auto numerWPanelu = [&] { return AllTrim(dynamic_cast<Pole&>(*lista->PoleZbiornika[3]).PobierzDana().tekstLub("")); };
  EXPECT_EQ(numerWPanelu(), "FZ 1/04");
  auto wFokusie = [&](Kontrolka* cel) {
    for (Kontrolka* f = e->fokus(); f; f = f->rodzic())
      if (f == cel) return true;
    return false;
  };
  auto przejdzDo = [&](Kontrolka* cel) {
    for (int i = 0; i < 60 && !wFokusie(cel); ++i) QTest::keyClick(widok.wejscie(*e->fokus()), Qt::Key_Tab);
    return wFokusie(cel);
  };
  Pisz(widok.wejscie(*e->fokus()), "MEBLEX");
  ASSERT_TRUE(przejdzDo(e->Pole(EdycjaWpisu::KontoKsiegowe)));
  Pisz(widok.wejscie(*e->fokus()), "401");
  ASSERT_TRUE(przejdzDo(e->Pole(EdycjaWpisu::NumerDokumentu)));
  Pisz(widok.wejscie(*e->fokus()), "FZ 2/04");
  QTest::keyClick(widok.wejscie(*e->fokus()), Qt::Key_Tab);
  for (auto& w : e->PoleStawekVAT_->PozycjaStawkiVAT())
    if (w->StawkaVAT() == 22) {
      auto* netto = widok.wejscie(*static_cast<PozycjaStawkiVAT*>(w.get())->oNetto);
      Wpisz(netto, "50");
      QTest::keyClick(netto, Qt::Key_Tab);
    }
  QTest::keyClick(widok.wejscie(*e->fokus()), Qt::Key_S, Qt::ControlModifier);
  ASSERT_TRUE(e->zapisano()) << dialogi.ostatni();
  auto* t = qobject_cast<QTableView*>(widok.wejscie(*lista->Przegladarka_));
  ASSERT_EQ(t->model()->rowCount(), 2);
  const long biezacy = lista->Przegladarka_->biezacy();
  ASSERT_GE(biezacy, 1);
  EXPECT_EQ(numerWPanelu().empty() ? QString() : QString::fromStdString(numerWPanelu()),
            komorka(t, static_cast<int>(biezacy - 1), "Numer dokumentu"));
  EXPECT_EQ(numerWPanelu(), "FZ 2/04");
  lista->anuluj();
}

// The register structure opens on the period worked in.
TEST_F(ZamkniecieMiesiaca, StrukturaRejestruNaMiesiacOkresu) {
  firma();
  auto* s = zMenu<StrukturaRejestru>("Struktura rejestru VAT…");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->title(), "Struktura rejestru na miesiąc kwiecień");
  EXPECT_EQ(s->Miesiac, 4);
  s->anuluj();
}

// A question or a window asked from a list opens over that list, centred on
// it, not over the main window behind it; a place remembered off the screen
// is brought back onto it.
TEST_F(ZamkniecieMiesiaca, OknaIPytaniaNadOknemKtoreZapytalo) {
  firma();
  DialogiQt qt;
  qt.ustawRodzica(&glowne());
  qt.ustawWidok(&widok);
  UstawDialogi(&qt);
  glowne().show();
  glowne().move(0, 0);
  auto* lista = zMenu<Kartoteka>("Kontrahenci");
  ASSERT_TRUE(lista);
  QWidget* ql = Aktywuj(widok, *lista);
  ql->move(300, 200);
  QWidget* rodzic = nullptr;
  QPoint srodek;
  Gdy([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; }, [&] {
    auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    rodzic = m->parentWidget();
    srodek = m->frameGeometry().center();
    m->accept();
  });
  Powiadomienie("Sprawdzenie położenia.");
  EXPECT_EQ(rodzic, ql);
  EXPECT_LE((srodek - ql->frameGeometry().center()).manhattanLength(), 40);
  // An options dialog from the menu, with its place remembered off the screen.
  ustawienia.setValue(QStringLiteral("rodzaje-okien/OknoOpcji_Certyfikaty Wefo biura/polozenie"), QPoint(9000, 9000));
  QWidget* okno = nullptr;
  bool widoczne = false;
  QRect gdzie;
  Gdy([] { return Otwarte<OknoOpcji>() != nullptr; }, [&] {
    auto* o = Otwarte<OknoOpcji>();
    okno = widok.qt(*o);
    widoczne = okno->isVisible();
    gdzie = okno->frameGeometry();
    o->anuluj();
  });
  glowne().akcja("Certyfikaty Wefo biura…")->trigger();
  UstawDialogi(&dialogi);
  ASSERT_TRUE(okno);
  EXPECT_TRUE(widoczne);
  EXPECT_TRUE(okno->screen()->availableGeometry().contains(gdzie.topLeft()));
  lista->anuluj();
}

// Each menu's letters are its own: no two rows of one menu (nor two menus of
// the bar) share the letter Alt or the key opens them by.
TEST_F(ZamkniecieMiesiaca, LiteryMenuNiePowtarzajaSie) {
  std::function<void(const QList<QAction*>&, const QString&)> sprawdz = [&](const QList<QAction*>& akcje, const QString& gdzie) {
    std::map<QChar, QString> litery;
    for (QAction* a : akcje) {
      if (a->isSeparator()) continue;
      const QString t = a->text();
      const int i = t.indexOf(QLatin1Char('&'));
      if (i >= 0 && i + 1 < t.size()) {
        const QChar l = t.at(i + 1).toLower();
        EXPECT_FALSE(litery.count(l)) << gdzie.toStdString() << ": „" << t.toStdString() << "” i „" << litery[l].toStdString()
                                      << "” mają tę samą literę " << QString(l).toStdString();
        litery[l] = t;
      }
      if (a->menu()) sprawdz(a->menu()->actions(), t);
    }
  };
  sprawdz(glowne().menuBar()->actions(), QStringLiteral("pasek menu"));
  EXPECT_TRUE(glowne().akcja("Kursy walut"));
}
}  // namespace

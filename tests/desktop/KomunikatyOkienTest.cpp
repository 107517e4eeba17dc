// What a new company's bookkeeper is told when a window cannot do what was
// asked: each message once, in full, saying what to do, and the window
// left where the work can go on.
#include <gtest/gtest.h>
#include <functional>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include "Pulpit.h"
#include "TestPulpitu.h"
#include "desktop/DialogiQt.h"
#include "desktop/OknoGlowne.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/PoleStawekVAT.h"
#include "ksiegi/entry/PozycjeStawkiVAT.h"
#include "ksiegi/lists/PlanWpisow.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "support/ZegarTestowy.h"

namespace {
class KomunikatyOkien : public TestPulpitu {
 protected:
  // A company made at the command line as its owner would, then opened in the program.
  void firma(const std::string& rok, const std::string& miesiac, const std::vector<std::vector<std::string>>& dalej = {}) {
    const auto k = f_ / "firma";
    polecenieHosta(k, {"nowa-firma", "--nazwa", "Sklep Nowak", "--nip", "5260250995", "--opodatkowanie", "ksiega", "--vat", "miesiecznie",
                       "--ulica", "ul. Długa", "--nrdomu", "5", "--kod", "00-950", "--miasto", "Warszawa", "--rok", rok, "--miesiac",
                       miesiac});
    for (const auto& p : dalej) polecenieHosta(k, p);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(glowne().otworzFirme(k));
  }
  // Whether the focus of window `o` is in `cel`.
  static bool wFokusie(Okno& o, Kontrolka* cel) {
    for (Kontrolka* f = o.fokus(); f; f = f->rodzic())
      if (f == cel) return true;
    return false;
  }
  void klawisz(Okno& o, Qt::Key k) { QTest::keyClick(widok.wejscie(*o.fokus()), k); }
  bool przejdzDo(Okno& o, Kontrolka* cel) {
    for (int i = 0; i < 60 && !wFokusie(o, cel); ++i) klawisz(o, Qt::Key_Tab);
    return wFokusie(o, cel);
  }
};

// Eleven months run: December alone is offered, and the months run are
// said whole above it, as their range. December run from the chooser, the chooser does not
// open again, and the message says which months were run and that none is
// left. Eleven runs at the command line make it take about 4 s.
TEST_F(KomunikatyOkien, AmortyzacjaNaliczonaZaCalyRok) {
  std::vector<std::vector<std::string>> dalej = {
      {"srodek", "przyjmij", "--bo", "Numer inwentarzowy=KS/1", "Symbol klasyfikacji=491", "Nazwa=Komputer stacjonarny",
       "Data dokumentu=01.01.2025", "Nr dokumentu nabycia=FV 990/12/2024", "Data nabycia=10.12.2024",
       "Data przyjęcia do użytkowania=15.12.2024", "Wartość początkowa=9600", "Stawka amortyzacji=30"}};
  for (int m = 1; m <= 11; ++m) dalej.push_back({"amortyzacja", "nalicz", "--miesiac", std::to_string(m)});
  firma("2025", "5", dalej);
  glowne().akcja("Naliczanie amortyzacji…")->trigger();
  OknoModalne* d = nullptr;
  for (Okno* o : Okno::otwarte())
    if (o->title() == "Wybierz miesiąc naliczania amortyzacji" && o->status() == 1) d = dynamic_cast<OknoModalne*>(o);
  ASSERT_TRUE(d);
  QWidget* q = Aktywuj(widok, *d);
  auto* miesiac = qobject_cast<QComboBox*>(widok.wejscie(*ZnajdzKontrolke(*d, "Miesiąc")));
  ASSERT_TRUE(miesiac);
  ASSERT_EQ(miesiac->count(), 1);
  EXPECT_EQ(miesiac->itemText(0).simplified(), QStringLiteral("Grudzień 2025"));
  const QString naliczone = QStringLiteral("Naliczono już za styczeń – listopad 2025 r.");
  QLabel* napis = nullptr;
  for (auto* l : q->findChildren<QLabel*>())
    if (l->isVisible() && l->text().simplified() == naliczone) napis = l;
  ASSERT_TRUE(napis);
  // Whole inside the label and the label inside the window.
  EXPECT_LE(napis->fontMetrics().horizontalAdvance(napis->text()), napis->contentsRect().width());
  EXPECT_TRUE(q->rect().contains(QRect(napis->mapTo(q, QPoint(0, 0)), napis->size())));
  dialogi.odpowiedz(true).odpowiedz(false);
  QTest::keyClick(miesiac, Qt::Key_Return);
  EXPECT_NE(d->status(), 1);
  ASSERT_EQ(dialogi.teksty().size(), 2u) << dialogi.ostatni();
  EXPECT_EQ(dialogi.teksty()[0].substr(0, dialogi.teksty()[0].find('\r')), "Amortyzacja będzie naliczana za grudzień 2025 r.");

  dialogi.wyczysc();
  glowne().akcja("Naliczanie amortyzacji…")->trigger();
  for (Okno* o : Okno::otwarte()) EXPECT_NE(o->status(), 1) << o->title();
  EXPECT_EQ(dialogi.teksty(),
            std::vector<std::string>{"Amortyzacja jest już naliczona za styczeń – grudzień 2025 r. Nie ma miesiąca, za który można ją "
                                     "naliczyć."});
}

// A purchase counted for VAT from February 2026 on needs its e-invoice
// number or a type; the message, shown once, names the types that fit a
// document without a number, and the cursor waits in the type's box. The
// type chosen from the keyboard lets it be saved.
TEST_F(KomunikatyOkien, ZakupBezNumeruWefoPytaOTyp) {
  UstawZegar(Data(2026, 3, 14));
  firma("2026", "3", {{"dodaj-kontrahenta", "--nazwa", "DREWPOL", "--nip", "5270001236"}});
  auto* lista = zMenu<PlanWpisow>("Wprowadzanie dokumentów księgowych");
  ASSERT_TRUE(lista);
  auto* e = nowyZListy<EdycjaWpisu>(*lista);
  ASSERT_TRUE(e);
  ASSERT_TRUE(wFokusie(*e, e->Pole(EdycjaWpisu::Kontrahent)));
  Pisz(widok.wejscie(*e->fokus()), "DREWPOL");
  ASSERT_TRUE(przejdzDo(*e, e->Pole(EdycjaWpisu::KontoKsiegowe)));
  Pisz(widok.wejscie(*e->fokus()), "300");
  ASSERT_TRUE(przejdzDo(*e, e->Pole(EdycjaWpisu::NumerDokumentu)));
  Pisz(widok.wejscie(*e->fokus()), "FZ 3/03/2026");
  klawisz(*e, Qt::Key_Return);
  ASSERT_TRUE(wFokusie(*e, e->Pole(EdycjaWpisu::DataDokumentu)));
  Pisz(widok.wejscie(*e->fokus()), "10.03");
  klawisz(*e, Qt::Key_Tab);
  PozycjaStawki* wiersz = nullptr;
  for (auto& w : e->PoleStawekVAT_->PozycjaStawkiVAT())
    if (w->StawkaVAT() == 22) wiersz = w.get();
  ASSERT_TRUE(wiersz);
  ASSERT_TRUE(przejdzDo(*e, static_cast<PozycjaStawkiVAT*>(wiersz)->oNetto.get()));
  Pisz(widok.wejscie(*e->fokus()), "1000");
  klawisz(*e, Qt::Key_Tab);
  EXPECT_EQ(e->razem(), Liczba::z("1230.00"));
  ASSERT_EQ(e->rodzajRejestru(), 5) << dialogi.ostatni();
  dialogi.wyczysc();
  QTest::keyClick(widok.wejscie(*e->fokus()), Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(e->zapisano());
  EXPECT_EQ(dialogi.teksty(),
            std::vector<std::string>{"Pole typu dokumentu Wefo ani numeru Wefo nie zostało wypełnione. Wpisz numer Wefo faktury, a "
                                     "dokumentowi bez numeru wybierz typ: OFF (faktura wystawiona w trybie offline), BFK (faktura "
                                     "wystawiona poza systemem Wefo) albo DI (dokument inny niż faktura)."});
  ASSERT_TRUE(wFokusie(*e, e->Pole(EdycjaWpisu::TypWefo)));
  auto* typ = qobject_cast<QComboBox*>(widok.wejscie(*e->Pole(EdycjaWpisu::TypWefo)));
  ASSERT_TRUE(typ);
  QTest::keyClick(typ, Qt::Key_Down);
  QTest::keyClick(typ, Qt::Key_Down);
  EXPECT_EQ(typ->currentText(), QStringLiteral("BFK"));
  QTest::keyClick(typ, Qt::Key_Tab);
  auto* numer = qobject_cast<QLineEdit*>(widok.wejscie(*e->Pole(EdycjaWpisu::NumerWefo)));
  ASSERT_TRUE(numer);
  EXPECT_EQ(numer->text(), QStringLiteral("faktura wystawiona poza systemem Wefo"));
  EXPECT_FALSE(numer->isEnabled());
  dialogi.wyczysc();
  QTest::keyClick(widok.wejscie(*e->fokus()), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(e->zapisano()) << dialogi.ostatni();
  KontekstZbioru k;
  ASSERT_TRUE(XQL("FROM WPISY WHERE ROK={1} AND NUMER_DOK={2}", Wartosc(2026), Wartosc("FZ 3/03/2026")));
  EXPECT_EQ(AllTrim(FieldGet("WEFO_TYP").tekstLub("")), "BFK");
  XQLCLOSE();
  lista->anuluj();
}
}  // namespace

namespace {
// Throws from its event, as a handler that meets a storage's error would.
struct ZleZdarzenie : QObject {
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) throw BladWykonania("Tabela WPISY nie ma rekordu o identyfikatorze 5.");
    return QObject::event(e);
  }
};
}  // namespace

// An exception thrown by an event's handler while a message box waits for
// the user (a list painting a row it cannot read) never goes through Qt:
// the box stays until the user closes it and then goes with its own loop,
// and the failure is told in a box of its own once the event is over (while
// the first box is up, or after it).
TEST(KomunikatyOkienPetla, WyjatekZeZdarzeniaNieWychodziPrzezPetleOkna) {
  Aplikacja();
  DialogiQt qt;
  UstawDialogi(&qt);
  ZleZdarzenie zle;
  QStringList teksty;
  bool wyslane = false;
  // Each box is read and closed with Enter once it is in front; the first one gets the failing event first.
  QTimer odpowiedzi;
  odpowiedzi.setInterval(5);
  QObject::connect(&odpowiedzi, &QTimer::timeout, [&] {
    auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!m || !m->isVisible()) return;
    if (!wyslane) {
      wyslane = true;
      QCoreApplication::postEvent(&zle, new QEvent(QEvent::User));
      return;
    }
    teksty << m->text();
    QTest::keyClick(m, Qt::Key_Return);
  });
  odpowiedzi.start();
  Niepowodzenie("Nie udało się zapisać dokumentu.");
  for (int i = 0; i < 200 && teksty.size() < 2; ++i) QTest::qWait(10);
  odpowiedzi.stop();
  UstawDialogi(nullptr);
  teksty.sort();
  EXPECT_EQ(teksty, (QStringList{"Nie udało się zapisać dokumentu.", "Tabela WPISY nie ma rekordu o identyfikatorze 5."}));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A message's line breaks, written "\r\n" or "\r" as the system writes them,
// are real breaks in the box a user reads, whatever kind of box it is.
TEST(KomunikatyOkienPetla, PodzialyWierszyKomunikatuSaPrawdziwe) {
  Aplikacja();
  DialogiQt qt;
  UstawDialogi(&qt);
  const std::string tekst = "Pierwszy wiersz.\r\n\r\nDrugi wiersz.\rTrzeci wiersz.";
  const std::function<void()> pokaz[] = {[&] { Powiadomienie(tekst); }, [&] { Niepowodzenie(tekst); }, [&] { (void)Pytanie(tekst); }};
  for (const auto& p : pokaz) {
    QString widziany;
    Gdy([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; }, [&] {
      auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      widziany = m->text();
      QTest::keyClick(m, Qt::Key_Escape);
    });
    p();
    EXPECT_EQ(widziany, QStringLiteral("Pierwszy wiersz.\n\nDrugi wiersz.\nTrzeci wiersz."));
  }
  UstawDialogi(nullptr);
}

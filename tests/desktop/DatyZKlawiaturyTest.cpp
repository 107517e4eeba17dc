// Dates typed at the keyboard in the entry window: a new document of the
// current month starts at today's date, a part of a filled date the user
// arrives at (by Tab or a click) is typed over, not added to, and a day and
// month typed without a year are of the accounting year.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QToolButton>

#include "Pulpit.h"
#include "TestPulpitu.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/lists/PlanWpisow.h"
#include "platform/Funkcje.h"

namespace {
class DatyZKlawiatury : public TestPulpitu {
 protected:
  // A book-keeping company made at the command line for May 2025, opened in
  // the program, and "Nowy" on the document list: the new entry's window.
  EdycjaWpisu* nowyDokument() {
    const auto k = f_ / "firma";
    polecenieHosta(k, {"nowa-firma", "--nazwa", "Sklep Nowak", "--nip", "5260250995", "--opodatkowanie", "ksiega", "--vat",
                       "miesiecznie", "--ulica", "ul. Długa", "--nrdomu", "5", "--kod", "00-950", "--miasto", "Warszawa", "--rok",
                       "2025", "--miesiac", "5"});
    if (HasFailure() || !glowne().otworzFirme(k)) return nullptr;
    EXPECT_EQ(RokKsiegowy(), 2025);
    EXPECT_EQ(MiesiacKsiegowy(), 5);
    lista_ = zMenu<PlanWpisow>("Wprowadzanie dokumentów księgowych");
    if (!lista_) return nullptr;
    QTest::mouseClick(Przycisk_(Aktywuj(widok, *lista_), "Nowy"), Qt::LeftButton);
    auto* e = Otwarte<EdycjaWpisu>();
    if (!e) return nullptr;
    Aktywuj(widok, *e);
    data_ = e->PoleJako<PoleDaty>(EdycjaWpisu::DataDokumentu);
    return data_ ? e : nullptr;
  }
  void TearDown() override {
    for (Okno* o : {static_cast<Okno*>(Otwarte<EdycjaWpisu>()), static_cast<Okno*>(lista_)})
      if (o && o->status() == 1) o->anuluj();
    TestPulpitu::TearDown();
  }
  // The document date's day (1), month (2) or year (3) as the user sees it.
  QLineEdit* czesc(int i) { return qobject_cast<QLineEdit*>(widok.wejscie(data_->pole(i))); }
  QStringList pokazana() { return {czesc(1)->text(), czesc(2)->text(), czesc(3)->text()}; }
  // Into the date as a user comes to it: Tab from the document number (0),
  // after the account chooser (-1), or a click into the day (1), month (2)
  // or year (3).
  void wejdz(EdycjaWpisu& e, int klik) {
    if (klik < 0) {
      // The account chooser ("…") closed with Esc: the window under it need
      // not be active again when the keys come.
      bool byl = false;
      Gdy([] { return Otwarte<OknoModalne>() && Otwarte<OknoModalne>()->title() == "Wybierz konto księgowe"; }, [&] {
        auto* w = Otwarte<OknoModalne>();
        Aktywuj(widok, *w);
        byl = true;
        QTest::keyClick(widok.wejscie(*w->fokus()), Qt::Key_Escape);
      });
      QTest::mouseClick(widok.qt(*e.Pole(EdycjaWpisu::KontoKsiegowe))->findChild<QToolButton*>(), Qt::LeftButton);
      ASSERT_TRUE(byl);
      ASSERT_EQ(Otwarte<EdycjaWpisu>(), &e);
      klik = 0;
    }
    if (klik == 0) {
      Wpisz(widok.wejscie(*e.Pole(EdycjaWpisu::NumerDokumentu)), "FZ 7/2025");
      QTest::keyClick(widok.wejscie(*e.Pole(EdycjaWpisu::NumerDokumentu)), Qt::Key_Tab);
      return;
    }
    // Off the left edge of a right-aligned figure: a cursor put where the
    // click fell would be before the figure.
    QTest::mouseClick(czesc(klik), Qt::LeftButton, {}, QPoint(4, czesc(klik)->height() / 2));
  }
  // Types key by key into the part the focus is in, a tab going on to the
  // next part, then Tab on out of the date (the date takes its parts then)
  // unless a message stopped it.
  void pisz(EdycjaWpisu& e, const QString& tekst) {
    for (const QString& kawalek : tekst.split('\t')) {
      Pisz(widok.wejscie(*e.fokus()), kawalek);
      QTest::keyClick(widok.wejscie(*e.fokus()), Qt::Key_Tab);
    }
    for (int i = 0; i < 3 && dialogi.teksty().empty() && e.fokus() && e.fokus()->rodzic() == data_; ++i)
      QTest::keyClick(widok.wejscie(*e.fokus()), Qt::Key_Tab);
  }
  PlanWpisow* lista_ = nullptr;
  PoleDaty* data_ = nullptr;
};

// The document date of a new document in the current month is today's, as
// the event and booking dates are.
TEST_F(DatyZKlawiatury, NowyDokumentZDzisiejszaDataDokumentu) {
  auto* e = nowyDokument();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->dataDokumentu(), Data(2025, 5, 14));
  // Day and month in two digits, as a date writes them.
  EXPECT_EQ(pokazana(), (QStringList{"14", "05", "2025"}));
  EXPECT_EQ(e->dataZdarzeniaGospodarczego(), Data(2025, 5, 14));
  EXPECT_EQ(e->wartosc(EdycjaWpisu::DataKsiegowania).dataLub(), Data(2025, 5, 14));
  // Tab from the number arrives at the day, ready to be typed over.
  wejdz(*e, 0);
  ASSERT_TRUE(czesc(1)->hasFocus());
  EXPECT_EQ(czesc(1)->selectedText(), QStringLiteral("14"));
}

// Each way into a filled date (14.05.2025) and what is typed there: the
// part arrived at is replaced whole.
struct Wpisanie {
  const char* opis;
  int klik;  // 0: Tab from the number, -1: after the account chooser; else the part clicked
  QString klawisze;  // a tab goes on to the next part
  Data data;
  QStringList pokazana;
};

void PrintTo(const Wpisanie& w, std::ostream* o) { *o << w.opis; }

class NadpisanieDaty : public DatyZKlawiatury, public ::testing::WithParamInterface<Wpisanie> {};

TEST_P(NadpisanieDaty, CzescWpisanaZastepujeWypelniona) {
  const Wpisanie& w = GetParam();
  auto* e = nowyDokument();
  ASSERT_TRUE(e);
  ASSERT_EQ(e->dataDokumentu(), Data(2025, 5, 14));
  wejdz(*e, w.klik);
  ASSERT_EQ(e->fokus(), &data_->pole(w.klik > 0 ? w.klik : 1));
  pisz(*e, w.klawisze);
  EXPECT_TRUE(dialogi.teksty().empty()) << dialogi.ostatni();
  EXPECT_EQ(e->dataDokumentu(), w.data);
  EXPECT_EQ(pokazana(), w.pokazana);
}

INSTANTIATE_TEST_SUITE_P(
    Daty, NadpisanieDaty,
    ::testing::Values(Wpisanie{"BezRokuPoTabie", 0, "10.11", Data(2025, 11, 10), {"10", "11", "2025"}},
                      Wpisanie{"CzesciPoTabie", 0, "3\t6\t2025", Data(2025, 6, 3), {"03", "06", "2025"}},
                      Wpisanie{"CzesciPoWyborzeKonta", -1, "12\t05\t2025", Data(2025, 5, 12), {"12", "05", "2025"}},
                      Wpisanie{"DzienKliknietyDwieCyfry", 1, "12", Data(2025, 5, 12), {"12", "05", "2025"}},
                      Wpisanie{"DzienKliknietyJednaCyfra", 1, "3", Data(2025, 5, 3), {"03", "05", "2025"}},
                      Wpisanie{"MiesiacKlikniety", 2, "6", Data(2025, 6, 14), {"14", "06", "2025"}},
                      Wpisanie{"BezRokuWDzienKlikniety", 1, "10.11", Data(2025, 11, 10), {"10", "11", "2025"}}),
    [](const auto& i) { return std::string(i.param.opis); });

// A day and month without a year are of the accounting year, not of today's:
// in January 2026 a document of May 2025 typed as "10.11" is of 2025.
TEST_F(DatyZKlawiatury, BezRokuRokKsiegowyNieBiezacy) {
  UstawZegar(Data(2026, 1, 12));
  auto* e = nowyDokument();
  ASSERT_TRUE(e);
  // Opened in another month than today's: the month's last day.
  EXPECT_EQ(e->dataDokumentu(), Data(2025, 5, 31));
  wejdz(*e, 0);
  ASSERT_TRUE(czesc(1)->hasFocus());
  pisz(*e, "10.11");
  EXPECT_TRUE(dialogi.teksty().empty()) << dialogi.ostatni();
  EXPECT_EQ(e->dataDokumentu(), Data(2025, 11, 10));
  EXPECT_EQ(pokazana(), (QStringList{"10", "11", "2025"}));
}

// A day the month lacks is refused once, saying what was typed, and the
// date keeps its value.
TEST_F(DatyZKlawiatury, NiemozliwyDzienBezRokuOdmowiony) {
  auto* e = nowyDokument();
  ASSERT_TRUE(e);
  wejdz(*e, 0);
  pisz(*e, "31.11");
  EXPECT_EQ(dialogi.teksty(), (std::vector<std::string>{"„31.11” nie jest prawidłową datą. Wpisz datę w postaci DD.MM.RRRR."}));
  EXPECT_TRUE(czesc(1)->hasFocus());
  EXPECT_EQ(e->dataDokumentu(), Data(2025, 5, 14));
}
}  // namespace

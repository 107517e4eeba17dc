// Keys in a grid of cells, in the box that says a printout is ready, and the
// place a dialog named for its month keeps: Tab goes from cell to cell of the
// trip's expenses and leaves after the last, each cell taking what was typed;
// the printout box answers by letter; a dialog's place is its kind's, whatever
// month its title names. Driven by keys on a company made from the command line.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <set>

#include "Pulpit.h"
#include "TestPulpitu.h"
#include "Uklad.h"
#include "desktop/DrukPulpitu.h"
#include "ksiegi/lists/PlanKsiazki.h"
#include "ksiegi/side/EdycjaPodrozySluzbowej.h"
#include "ksiegi/side/PlanPodrozySluzbowych.h"
#include "ksiegi/side/PrzegladarkaPodrozySluzbowej.h"
#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "support/FolderTymczasowy.h"

namespace {
class SiatkiIWydruk : public TestPulpitu {
 protected:
  void SetUp() override {
    TestPulpitu::SetUp();
    UstawZegar(Data(2026, 11, 20));
  }
  // A company keeping the book (a VAT payer or not), opened in the main window at November 2026.
  void firma(const char* vat = "nie") {
    const auto k = f_ / "firma";
    for (const std::vector<std::string>& p :
         {std::vector<std::string>{"nowa-firma", "--nazwa", "Usługi Nowak", "--nip", "5260250995", "--opodatkowanie", "ksiega", "--vat", vat},
          std::vector<std::string>{"okres", "2026", "11"}}) {
      polecenieHosta(k, p);
      ASSERT_FALSE(HasFailure());
    }
    ASSERT_TRUE(glowne().otworzFirme(k));
  }
  static void klawisz(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* f = QApplication::focusWidget();
    ASSERT_TRUE(f);
    QTest::keyClick(f, k, m);
    QApplication::processEvents();
  }
};

// The cell {row, column} whose editor has the focus; {0, 0} outside the grid.
struct Komorka {
  long wiersz = 0;
  int kolumna = 0;
  bool operator==(const Komorka&) const = default;
};
void PrintTo(const Komorka& k, std::ostream* o) { *o << "{" << k.wiersz << ", " << k.kolumna << "}"; }

// The expense grid of a new trip: Tab from the field before it goes to its
// first cell that takes input, then cell by cell, each cell taking what was
// typed (the row's złoty value and the total follow), the rate and złoty
// cells of a złoty expense passed over; after the last cell Tab leaves the
// grid, and Shift+Tab comes back to that cell and goes the same way back.
TEST_F(SiatkiIWydruk, TabIdziePoKomorkachSiatkiPodrozy) {
  ASSERT_NO_FATAL_FAILURE(firma());
  auto* lista = zMenu<PlanPodrozySluzbowych>("Podróże służbowe");
  ASSERT_TRUE(lista);
  auto* o = nowyZListy<EdycjaPodrozySluzbowej>(*lista);
  ASSERT_TRUE(o);
  auto& siatka = *o->oPrzegladarka;
  auto* tabela = qobject_cast<QTableView*>(widok.wejscie(siatka));
  ASSERT_TRUE(tabela);
  auto komorka = [&]() -> Komorka {
    Kontrolka* k = widok.kontrolka(QApplication::focusWidget());
    if (!k || k->rodzic() != &siatka) return {};
    return {k->pozycja().y, k->pozycja().x};
  };
  auto napis = [&](int wiersz, const char* naglowek) {
    for (int c = 0; c < tabela->model()->columnCount(); ++c)
      if (tabela->model()->headerData(c, Qt::Horizontal).toString() == QString::fromUtf8(naglowek))
        return tabela->model()->index(wiersz - 1, c).data().toString();
    return QStringLiteral("?");
  };
  // The field before the grid: the last meal count.
  QWidget* kolacje = widok.wejscie(*o->Pole(EdycjaPodrozySluzbowej::Kolacje));
  QTest::mouseClick(kolacje, Qt::LeftButton, {}, QPoint(5, kolacje->height() / 2));
  klawisz(Qt::Key_Tab);
  // "Lp" is no cell to type into.
  ASSERT_EQ(komorka(), (Komorka{1, 2}));
  EXPECT_TRUE(QApplication::focusWidget()->isVisible());
  struct Krok {
    const char* tekst;
    Komorka dalej;
  };
  const Krok kroki[] = {{"Hotel", {1, 3}}, {"300", {1, 4}}, {"PLN", {1, 7}}, {"50", {2, 2}}};
  for (const Krok& k : kroki) {
    SCOPED_TRACE(k.tekst);
    Pisz(QApplication::focusWidget(), QString::fromUtf8(k.tekst));
    klawisz(Qt::Key_Tab);
    EXPECT_EQ(komorka(), k.dalej);
  }
  // Each cell took what was typed before Tab left it.
  EXPECT_EQ(napis(1, "Opis wydatku"), QStringLiteral("Hotel"));
  EXPECT_EQ(napis(1, "Wartość w walucie"), QStringLiteral("300,00"));
  EXPECT_EQ(napis(1, "Waluta"), QStringLiteral("PLN"));
  EXPECT_EQ(napis(1, "Wartość w PLN"), QStringLiteral("300,00"));
  EXPECT_EQ(napis(1, "KUP"), QStringLiteral("50,00%"));
  EXPECT_EQ(qobject_cast<QLineEdit*>(widok.wejscie(*o->Pole(EdycjaPodrozySluzbowej::Razem)))->text(), QStringLiteral("150,00"));

  // On through the new expense's row; after its last cell the focus leaves the grid.
  std::vector<Komorka> naprzod{komorka()};
  for (int i = 0; i < 10 && komorka().wiersz; ++i) {
    klawisz(Qt::Key_Tab);
    if (komorka().wiersz) naprzod.push_back(komorka());
  }
  ASSERT_EQ(komorka(), Komorka{});
  EXPECT_EQ(naprzod.back(), (Komorka{2, 7}));
  for (size_t i = 1; i < naprzod.size(); ++i) {
    EXPECT_EQ(naprzod[i].wiersz, 2);
    EXPECT_GT(naprzod[i].kolumna, naprzod[i - 1].kolumna);
  }
  Kontrolka* poSiatce = widok.kontrolka(QApplication::focusWidget());
  ASSERT_TRUE(poSiatce);
  EXPECT_EQ(poSiatce->okno(), o);
  EXPECT_TRUE(dynamic_cast<Przycisk*>(poSiatce)) << OpisKontrolki(*poSiatce);

  // Shift+Tab: back into the last cell, then the same cells the other way, then the field before.
  std::vector<Komorka> wstecz;
  for (int i = 0; i < 20; ++i) {
    klawisz(Qt::Key_Backtab, Qt::ShiftModifier);
    if (!komorka().wiersz) break;
    wstecz.push_back(komorka());
  }
  EXPECT_EQ(QApplication::focusWidget(), kolacje);
  std::vector<Komorka> oczekiwane(naprzod.rbegin(), naprzod.rend());
  oczekiwane.insert(oczekiwane.end(), {{1, 7}, {1, 4}, {1, 3}, {1, 2}});
  EXPECT_EQ(wstecz, oczekiwane);
  o->anuluj();
  lista->anuluj();
}

// "Wydruk jest gotowy": P, D and Z (alone or with Alt) press "Podgląd",
// "Drukuj…" and "Zamknij", Esc closes, Enter previews.
TEST_F(SiatkiIWydruk, WydrukGotowyOdpowiadaLiterami) {
  ASSERT_NO_FATAL_FAILURE(firma());
  auto druk = std::make_shared<DrukPulpitu>(&glowne());
  std::string wybrano;
  druk->podglad = [&](const std::filesystem::path&) { wybrano = "podgląd"; };
  druk->drukarka = [&](const std::filesystem::path&) { wybrano = "drukarka"; };
  Druki::ustawSerwis(druk);
  auto* ksiega = zMenu<PlanKsiazki>("Podatkowa Księga Przychodów i Rozchodów");
  ASSERT_TRUE(ksiega);
  QWidget* qk = Aktywuj(widok, *ksiega);
  struct Przypadek {
    Qt::Key klawisz;
    Qt::KeyboardModifiers m;
    const char* wybor;
  };
  const Przypadek przypadki[] = {
      {Qt::Key_P, Qt::NoModifier, "podgląd"}, {Qt::Key_D, Qt::NoModifier, "drukarka"}, {Qt::Key_Z, Qt::NoModifier, ""},
      {Qt::Key_D, Qt::AltModifier, "drukarka"}, {Qt::Key_Escape, Qt::NoModifier, ""},  {Qt::Key_Return, Qt::NoModifier, "podgląd"},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(std::to_string(p.klawisz) + (p.m ? " z Alt" : ""));
    wybrano.clear();
    QStringList przyciski;
    OdpowiedzKlawiszem(p.klawisz, p.m, przyciski);
    QTest::mouseClick(Przycisk_(qk, "Drukuj"), Qt::LeftButton);
    EXPECT_EQ(wybrano, p.wybor);
    przyciski.sort();
    EXPECT_EQ(przyciski, (QStringList{"&Drukuj…", "&Podgląd", "&Zamknij"}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
  Druki::ustawSerwis(nullptr);
  ksiega->anuluj();
}

// A dialog built on the spot is kept by its title, less the period it names:
// moved while it shows November, it opens there for December, whatever case
// the month's name stands in; another dialog keeps its own place.
TEST_F(SiatkiIWydruk, DialogZMiesiacemWTytulePamietaMiejsceRodzaju) {
  glowne().show();
  struct Przypadek {
    const char* listopad;
    const char* grudzien;
  };
  const Przypadek przypadki[] = {
      {"Zestawienie na listopad 2026", "Zestawienie na grudzień 2026"},
      {"Wyliczenia dla listopada 2026 r.", "Wyliczenia dla grudnia 2026 r."},
      {"Koszty poniesione w listopadzie", "Koszty poniesione w grudniu"},
      {"Rozliczenie KR 1 [Listopad]", "Rozliczenie KR 1 [Grudzień]"},
  };
  auto otworz = [&](const char* tytul) {
    auto o = std::make_shared<OknoModalne>(nullptr, Rozmiar{300, 100}, tytul);
    o->create();
    o->show();
    Aktywuj(widok, *o);
    return o;
  };
  QPoint miejsce(40, 60);
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.listopad);
    miejsce += QPoint(30, 20);
    auto o = otworz(p.listopad);
    widok.qt(*o)->move(miejsce);
    o->destroy();
    QApplication::processEvents();
    o = otworz(p.grudzien);
    EXPECT_EQ(widok.qt(*o)->pos(), miejsce);
    o->destroy();
    QApplication::processEvents();
  }
  auto inne = otworz("Wybierz filtr");
  EXPECT_NE(widok.qt(*inne)->pos(), miejsce);
  inne->destroy();
}
// "Roczna korekta podatku naliczonego" names its year once it has worked it
// out: moved and closed, it opens again where it was left.
TEST_F(SiatkiIWydruk, OknoZRokiemDopisanymDoTytuluWracaNaMiejsce) {
  ASSERT_NO_FATAL_FAILURE(firma("miesiecznie"));
  glowne().show();
  auto otworz = [&]() -> Okno* {
    std::set<Okno*> byly(Okno::otwarte().begin(), Okno::otwarte().end());
    // Worked out and shown; nothing is posted before its own button.
    dialogi.odpowiedz(true);
    glowne().akcja("Roczna korekta podatku naliczonego…")->trigger();
    for (Okno* o : Okno::otwarte())
      if (!byly.count(o)) return o;
    return nullptr;
  };
  Okno* o = otworz();
  ASSERT_TRUE(o);
  EXPECT_TRUE(Aktywuj(widok, *o)->windowTitle().startsWith(QStringLiteral("Roczna korekta podatku naliczonego za rok ")))
      << o->title();
  const QPoint miejsce(70, 90);
  widok.qt(*o)->move(miejsce);
  o->anuluj();
  QApplication::processEvents();
  o = otworz();
  ASSERT_TRUE(o);
  EXPECT_EQ(Aktywuj(widok, *o)->pos(), miejsce);
  o->anuluj();
}
}  // namespace

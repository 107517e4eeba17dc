// Every window the menus open, shown at its default size: nothing outside
// its window, nothing over a sibling, every caption whole, and Tab going the
// way the eye reads the form. New windows of the menus are checked as they
// come: the walk takes the menu bar as it is.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <set>

#include "Pulpit.h"
#include "TestPulpitu.h"
#include "Uklad.h"
#include "desktop/OknaPulpitu.h"
#include "platform/Funkcje.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/rdzen/Plan.h"

namespace {
// Answers whatever the windows ask as a user trying every row would: yes to a
// question, no file. What was said is kept for the failure's message.
class OdpowiedziPrzegladu : public Dialogi {
 public:
  OdpowiedziPrzegladu() : poprzednie_(BiezaceDialogi()) { UstawDialogi(this); }
  ~OdpowiedziPrzegladu() override { UstawDialogi(poprzednie_); }
  Odpowiedz pytanie(Rodzaj, const std::string& t, const std::string&) override {
    teksty.push_back(t);
    return {tak, false};
  }
  Odpowiedz komunikat(Rodzaj, const std::string& t, const std::string&) override {
    teksty.push_back(t);
    return {true, false};
  }
  std::optional<bool> pytanieNaCzas(const std::string& t, int) override {
    teksty.push_back(t);
    return tak;
  }
  bool tak = true;
  std::vector<std::string> teksty;

 private:
  Dialogi* poprzednie_;
};

class UkladOkien : public TestPulpitu {
 protected:
  void utworzFirme() {
    Gdy([] { return Otwarte<NowaFirma>() != nullptr; }, [&] {
      auto* o = Otwarte<NowaFirma>();
      QWidget* okno = Aktywuj(widok, *o);
      sprawdz(*o);
      // The book, VAT monthly.
      o->pOpodatkowanie->UstawDana(Wartosc(1));
      o->pVat->UstawDana(Wartosc(1));
      Wpisz(widok.wejscie(*o->pNazwa), "Firma Testowa");
      Wpisz(widok.wejscie(*o->pNip), "5260250995");
      Wpisz(widok.wejscie(*o->pRok), "2025");
      QTest::mouseClick(Przycisk_(okno, "OK"), Qt::LeftButton);
    });
    zMenuZDialogiem("Nowa firma…", f_ / "firma");
    ASSERT_TRUE(otwartaZ(f_ / "firma"));
  }
  virtual void sprawdz(Okno& o) = 0;

  // A VAT payer sending e-invoices, so that every panel and list is there:
  // every window of the menus walked.
  void kazdeOknoMenuPodatnikaVat() {
    utworzFirme();
    ASSERT_TRUE(BiezacaFirma()->zapisz("VAT", Wartosc(true)));
    ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("WEFO", Wartosc(true)));
    OdpowiedziPrzegladu odpowiedzi;
    kazdeOknoMenu();
  }

  // Chooses every row of the menus and hands each window it opens to
  // `sprawdz`, then closes it; from a list, also the windows its "Nowy",
  // "Sumy" and "Filtry" open.
  void kazdeOknoMenu() {
    std::vector<QAction*> akcje;
    std::function<void(QMenu*)> zbierz = [&](QMenu* m) {
      for (QAction* a : m->actions()) {
        if (a->isSeparator()) continue;
        if (a->menu()) zbierz(a->menu());
        else akcje.push_back(a);
      }
    };
    for (QAction* a : glowne().menuBar()->actions())
      if (a->menu()) zbierz(a->menu());
    for (QAction* a : akcje) {
      if (!a->isEnabled()) continue;
      SCOPED_TRACE(a->text().toStdString());
      obejrzyj([a] { a->trigger(); }, 0);
    }
  }
  // Runs `akcja` and looks at every window it opens, modal ones in their loop.
  void obejrzyj(const std::function<void()>& akcja, int glebokosc) {
    std::set<Okno*> znane;
    for (Okno* o : Okno::otwarte()) znane.insert(o);
    auto nowe = [&] {
      for (Okno* o : Okno::otwarte())
        if (!znane.count(o) && o->status() == 1 && widok.qt(*o) && widok.qt(*o)->isVisible()) {
          znane.insert(o);
          Aktywuj(widok, *o);
          ObiektPtr trzymaj = o->weak_from_this().lock();
          sprawdz(*o);
          ++okien;
          if (glebokosc == 0 && dynamic_cast<Plan*>(o))
            for (const char* napis : {"Nowy", "Nowa", "Sumy", "Filtry"})
              if (auto* p = dynamic_cast<Przycisk*>(ZnajdzKontrolke(*o, napis)); p && p->isEnabled() && p->isVisible() && o->status() == 1)
                obejrzyj([this, p] { QTest::mouseClick(widok.qt(*p), Qt::LeftButton); }, glebokosc + 1);
          if (o->status() == 1) o->anuluj();
          return true;
        }
      return false;
    };
    bool wToku = false;
    QTimer t;
    t.setInterval(5);
    QObject::connect(&t, &QTimer::timeout, [&] {
      if (wToku) return;
      wToku = true;
      // A pop-up menu offers no window of its own; the toolkit's dialogs (a
      // file or a number asked for) are not the system's windows.
      if (auto* m = QApplication::activePopupWidget()) m->close();
      else if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()); d && !widok.kontrolka(d)) d->reject();
      else nowe();
      wToku = false;
    });
    t.start();
    akcja();
    t.stop();
    while (nowe()) {
    }
    QApplication::processEvents();
  }
  int okien = 0;
  std::vector<std::string> bledy;
};

class UkladOkienMenu : public UkladOkien {
 protected:
  void sprawdz(Okno& o) override {
    for (auto& b : BledyUkladu(widok, o)) bledy.push_back(b);
  }
};

class KolejnoscTabOkienMenu : public UkladOkien {
 protected:
  void sprawdz(Okno& o) override {
    OdpowiedziPrzegladu nie;
    nie.tak = false;
    for (auto& b : BledyKolejnosciTab(widok, o)) bledy.push_back(b);
  }
};

std::string lista(const std::vector<std::string>& l) {
  std::string s;
  for (auto& x : l) s += x + "\n";
  return s;
}

TEST_F(UkladOkienMenu, KazdeOknoMenuMiesciSieIMaCalePodpisy) {
  ASSERT_NO_FATAL_FAILURE(kazdeOknoMenuPodatnikaVat());
  EXPECT_GE(okien, 40);
  EXPECT_TRUE(bledy.empty()) << bledy.size() << " błędów układu:\n" << lista(bledy);
}

TEST_F(KolejnoscTabOkienMenu, TabIdzieWPorzadkuOkna) {
  ASSERT_NO_FATAL_FAILURE(kazdeOknoMenuPodatnikaVat());
  EXPECT_GE(okien, 40);
  EXPECT_TRUE(bledy.empty()) << bledy.size() << " błędów kolejności:\n" << lista(bledy);
}
}  // namespace

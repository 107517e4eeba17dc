#pragma once
// The walk over every window the menus open, for the tests that look at each
// of them: a company made as a user makes it, every row of the menus chosen,
// each window it opens (modal ones in their loop) handed to `sprawdz`, and
// from a list the windows its buttons open; whatever they ask answered as a
// user trying every row would.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Pulpit.h"
#include "TestPulpitu.h"
#include "desktop/OknaPulpitu.h"
#include "platform/Funkcje.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/rdzen/Plan.h"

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
  // The company made as a user makes it ("Nowa firma"): by default the book,
  // VAT monthly; else the form of tax and VAT status given (their lists' values).
  void utworzFirme(int opodatkowanie = 1, int vat = 1) {
    // The program's main window is up, as it always is (its menus answer keys only then).
    glowne().show();
    Gdy([] { return Otwarte<NowaFirma>() != nullptr; }, [&, opodatkowanie, vat] {
      auto* o = Otwarte<NowaFirma>();
      QWidget* okno = Aktywuj(widok, *o);
      sprawdz(*o);
      o->pOpodatkowanie->UstawDana(Wartosc(opodatkowanie));
      o->pVat->UstawDana(Wartosc(vat));
      Wpisz(widok.wejscie(*o->pNazwa), "Firma Testowa");
      Wpisz(widok.wejscie(*o->pNip), "5260250995");
      Wpisz(widok.wejscie(*o->pRok), "2025");
      QTest::mouseClick(Przycisk_(okno, "OK"), Qt::LeftButton);
    });
    zMenuZDialogiem("Nowa firma…", f_ / "firma");
    ASSERT_TRUE(otwartaZ(f_ / "firma"));
  }
  virtual void sprawdz(Okno& o) = 0;
  // A window as it has just come up, before the walk makes it the active one;
  // `otwierajace` is the Qt window it was asked from.
  virtual void otwarte(Okno& /*o*/, QWidget* /*otwierajace*/) {}
  // Closes a window looked at; `otwierajace` is the Qt window it was opened from.
  virtual void zamknij(Okno& o, QWidget* /*otwierajace*/) { o.anuluj(); }

  // A VAT payer sending e-invoices, so that every panel and list is there:
  // every window of the menus walked.
  void kazdeOknoMenuPodatnikaVat() {
    utworzFirme();
    ASSERT_TRUE(BiezacaFirma()->zapisz("VAT", Wartosc(true)));
    ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("WEFO", Wartosc(true)));
    OdpowiedziPrzegladu odpowiedzi;
    kazdeOknoMenu();
  }
  // A lump-sum company that is no VAT payer, as "Nowa firma" makes it: every
  // window its menus offer.
  void kazdeOknoMenuRyczaltowcaBezVat() {
    utworzFirme(2, 0);
    OdpowiedziPrzegladu odpowiedzi;
    kazdeOknoMenu();
  }

  // Chooses every row of the menus and hands each window it opens to
  // `sprawdz`, then closes it; from a list, also the windows its buttons
  // open (each row of a button's menu in turn).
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
  // The buttons of a window whose windows are looked at as well: on a list
  // its "Nowy", editor, sums, filter, annual income, stock-taking, history
  // and previews; in a window those open, the windows that show figures.
  virtual bool dalej(const std::string& napis, int glebokosc) const {
    static const std::set<std::string> zListy = {"Nowy", "Nowa", "Edytuj", "Sumy", "Suma i ryczałt", "Filtry", "Dochód roczny",
                                                 "Inwentaryzacja", "Historia", "Podgląd"};
    static const std::set<std::string> zDalszych = {"Sumy", "Dochód roczny", "Inwentaryzacja", "Historia", "Podgląd"};
    return (glebokosc == 0 ? zListy : zDalszych).count(napis) > 0;
  }
  // Whether the rows of a menu a button pops up are chosen in turn.
  bool wierszeMenu = true;
  // Runs `akcja` and looks at every window it opens, modal ones in their
  // loop. A menu the action pops up gives its rows' captions to `pozycje`
  // and closes, or (`wybor` from 0) has that row chosen.
  void obejrzyj(const std::function<void()>& akcja, int glebokosc, int wybor = -1, std::vector<QString>* pozycje = nullptr) {
    // The window the action is taken in: the one a window it opens gives the focus back to.
    QPointer<QWidget> otwierajace = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    std::set<Okno*> znane;
    for (Okno* o : Okno::otwarte()) znane.insert(o);
    // While the action runs, only a window waiting in its own loop: one
    // still being built (a list reading its rows under a progress window)
    // is looked at once the action is over.
    auto nowe = [&](bool wPetli) {
      for (Okno* o : Okno::otwarte())
        if (!znane.count(o) && o->status() == 1 && widok.qt(*o) && widok.qt(*o)->isVisible() &&
            (!wPetli || QApplication::activeModalWidget() == widok.qt(*o))) {
          znane.insert(o);
          ObiektPtr trzymajOtwarte = o->weak_from_this().lock();
          otwarte(*o, otwierajace);
          if (o->status() != 1 || !widok.qt(*o)) return true;
          Aktywuj(widok, *o);
          ObiektPtr trzymaj = o->weak_from_this().lock();
          sprawdz(*o);
          ++okien;
          if (glebokosc == 0 || glebokosc == 1) przyciskiDalej(*o, glebokosc);
          if (o->status() == 1) zamknij(*o, otwierajace);
          return true;
        }
      return false;
    };
    bool wToku = false, wybrano = false;
    QTimer t;
    t.setInterval(5);
    QObject::connect(&t, &QTimer::timeout, [&] {
      if (wToku) return;
      wToku = true;
      // The toolkit's dialogs (a file or a number asked for) are not the
      // system's windows.
      if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        std::vector<QAction*> wiersze;
        for (QAction* a : m->actions())
          if (!a->isSeparator() && a->isEnabled() && !a->menu()) wiersze.push_back(a);
        if (wierszeMenu && wybor >= 0 && !wybrano && wybor < static_cast<int>(wiersze.size())) {
          wybrano = true;
          m->setActiveAction(wiersze[static_cast<size_t>(wybor)]);
          QTest::keyClick(m, Qt::Key_Return);
        } else {
          if (wierszeMenu && pozycje && pozycje->empty())
            for (QAction* a : wiersze) pozycje->push_back(a->text());
          m->close();
        }
      } else if (auto* p = QApplication::activePopupWidget()) {
        p->close();
      } else if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()); d && !widok.kontrolka(d)) {
        d->reject();
      } else {
        nowe(true);
      }
      wToku = false;
    });
    t.start();
    akcja();
    t.stop();
    while (nowe(false)) {
    }
    QApplication::processEvents();
  }
  void przyciskiDalej(Okno& o, int glebokosc) {
    if (glebokosc == 0 && !dynamic_cast<Plan*>(&o)) return;
    std::vector<std::weak_ptr<Obiekt>> przyciski;
    DlaKazdej(o, [&](Kontrolka& k) {
      if (auto* p = dynamic_cast<Przycisk*>(&k); p && dalej(AllTrim(p->napis()), glebokosc)) przyciski.push_back(p->weak_from_this());
    });
    for (auto& slaby : przyciski) {
      auto s = slaby.lock();
      auto* p = dynamic_cast<Przycisk*>(s.get());
      auto wcisnij = [this, slaby] {
        auto x = slaby.lock();
        auto* b = dynamic_cast<Przycisk*>(x.get());
        if (b && b->status() == 1 && widok.qt(*b)) QTest::mouseClick(widok.qt(*b), Qt::LeftButton);
      };
      if (!p || !p->isEnabled() || !p->isVisible() || o.status() != 1) continue;
      SCOPED_TRACE(p->napis());
      std::vector<QString> pozycje;
      obejrzyj(wcisnij, glebokosc + 1, -1, &pozycje);
      for (size_t i = 0; i < pozycje.size() && o.status() == 1; ++i) {
        SCOPED_TRACE(pozycje[i].toStdString());
        obejrzyj(wcisnij, glebokosc + 1, static_cast<int>(i));
      }
    }
  }
  // Runs `f` on the window as it opens and on each of its other tabs, chosen
  // as a user clicks them; `f` is given the tab's caption (none: as it opened).
  void zakladkami(Okno& o, const std::function<void(const std::string&)>& f) {
    QApplication::processEvents();
    f("");
    std::vector<QTabBar*> zakladki;
    DlaKazdej(o, [&](Kontrolka& k) {
      if (dynamic_cast<GrupaZakladek*>(&k) && k.isVisible() && widok.qt(k))
        if (auto* tb = widok.qt(k)->findChild<QTabBar*>(QStringLiteral("zakladki"))) zakladki.push_back(tb);
    });
    for (QTabBar* tb : zakladki)
      for (int i = 1; i < tb->count() && o.status() == 1; ++i) {
        QTest::mouseClick(tb, Qt::LeftButton, {}, tb->tabRect(i).center());
        QApplication::processEvents();
        f(tb->tabText(i).toStdString());
      }
  }
  // A fault once, however many tabs show it.
  void dodaj(const std::string& b) {
    if (std::find(bledy.begin(), bledy.end(), b) == bledy.end()) bledy.push_back(b);
  }
  int okien = 0;
  std::vector<std::string> bledy;
};


#include "Uklad.h"

#include "Pulpit.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>

#include "platform/rdzen/Kontrolki.h"
#include "platform/rdzen/Pola.h"
#include "platform/rdzen/Plan.h"
#include "platform/rdzen/PoleWyboru.h"
#include "platform/rdzen/Przegladarka.h"

namespace {
std::string S(const QString& s) { return s.toStdString(); }

std::string napisRect(const QRect& r) {
  return "(" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "×" +
         std::to_string(r.height()) + ")";
}

// Inside a list: a cell editor, placed by the list, not by the form.
bool wPrzegladarce(const Kontrolka& k) {
  for (Kontrolka* p = k.rodzic(); p; p = p->rodzic())
    if (dynamic_cast<PrzegladarkaBazowa*>(p)) return true;
  return false;
}

bool pokazana(WidokQt& widok, const Kontrolka& k) {
  if (k.status() != 1) return false;
  for (const Kontrolka* p = &k; p; p = p->rodzic())
    if (!p->isVisible()) return false;
  QWidget* q = widok.qt(k);
  return q && q->isVisible() && q->width() > 0 && q->height() > 0;
}

QRect wOknie(QWidget* w, QWidget* okno) { return QRect(w->mapTo(okno, QPoint(0, 0)), w->size()); }

// What of a widget shows: a page that scrolls clips it to its viewport.
QRect widocznaCzesc(QWidget* w, QWidget* okno) {
  QRect r = wOknie(w, okno);
  for (QWidget* p = w->parentWidget(); p && p != okno; p = p->parentWidget())
    if (auto* sa = qobject_cast<QScrollArea*>(p)) r &= wOknie(sa->viewport(), okno);
  return r;
}

// A page its panel scrolls with a scroll bar beside it: taller than the
// panel, which shows the part scrolled to.
bool przewijanaStrona(const Kontrolka& k) {
  if (!dynamic_cast<const PanelSkalowalny*>(&k) || !k.rodzic()) return false;
  for (auto& d : k.rodzic()->childList())
    if (dynamic_cast<const PasekPrzewijaniaSkalowalny*>(d.get())) return true;
  return false;
}

// A frame drawn around widgets that are its siblings in the form.
bool ramka(const Kontrolka& k) { return dynamic_cast<const Ramka*>(&k) && !dynamic_cast<const RamkaPrzyciskow*>(&k); }

// The widgets whose place the form sets (the drawing area and the panels
// are the form itself).
bool liscUkladu(const Kontrolka& k) {
  return dynamic_cast<const Pole*>(&k) || dynamic_cast<const Przycisk*>(&k) || dynamic_cast<const Napis*>(&k) ||
         dynamic_cast<const PrzegladarkaBazowa*>(&k);
}

// A caption cut short: the text needs more room than its widget has.
std::string przyciety(QWidget* w) {
  const QFontMetrics fm = w->fontMetrics();
  if (auto* l = qobject_cast<QLabel*>(w)) {
    if (l->text().isEmpty() || l->wordWrap()) return {};
    QSize h = l->sizeHint();
    if (h.width() > l->width() || h.height() > l->height() + 2)
      return "napis „" + S(l->text()) + "” potrzebuje " + std::to_string(h.width()) + "×" + std::to_string(h.height()) +
             ", ma " + std::to_string(l->width()) + "×" + std::to_string(l->height());
    return {};
  }
  if (auto* c = qobject_cast<QCheckBox*>(w); c || qobject_cast<QRadioButton*>(w)) {
    auto* b = static_cast<QAbstractButton*>(w);
    if (b->text().isEmpty()) return {};
    if (b->sizeHint().width() > b->width())
      return "napis „" + S(b->text()) + "” potrzebuje " + std::to_string(b->sizeHint().width()) + ", ma " +
             std::to_string(b->width());
    return {};
  }
  if (auto* b = qobject_cast<QPushButton*>(w)) {
    QString t = b->text();
    t.remove(QLatin1Char('&'));
    if (t.isEmpty()) return {};
    int potrzeba = 0;
    for (const QString& l : t.split(QLatin1Char('\n'))) potrzeba = std::max(potrzeba, fm.horizontalAdvance(l));
    potrzeba += 8;
    int wys = fm.height() * static_cast<int>(t.count(QLatin1Char('\n')) + 1) + 2;
    if (potrzeba > b->width() || wys > b->height())
      return "przycisk „" + S(t) + "” potrzebuje " + std::to_string(potrzeba) + "×" + std::to_string(wys) + ", ma " +
             std::to_string(b->width()) + "×" + std::to_string(b->height());
    return {};
  }
  if (auto* g = qobject_cast<QGroupBox*>(w)) {
    if (g->title().isEmpty()) return {};
    int potrzeba = fm.horizontalAdvance(g->title()) + 12;
    if (potrzeba > g->width()) return "ramka „" + S(g->title()) + "” potrzebuje " + std::to_string(potrzeba);
    return {};
  }
  return {};
}
}  // namespace

std::string OpisKontrolki(const Kontrolka& k) {
  std::string s = k.rodzajKlasy();
  if (auto* p = dynamic_cast<const Pole*>(&k); p && !p->etykieta.empty()) return s + " <" + p->etykieta + ">";
  if (!k.napis().empty()) return s + " „" + k.napis() + "”";
  if (!k.nazwa.empty()) return s + " " + k.nazwa;
  if (auto* r = k.rodzic(); r && dynamic_cast<const PoleDaty*>(r)) return "część " + OpisKontrolki(*r);
  return s;
}

std::vector<std::string> BledyUkladu(WidokQt& widok, Okno& okno) {
  std::vector<std::string> bledy;
  QWidget* q = widok.qt(okno);
  if (!q) return {"okno bez widoku"};
  const std::string nazwaOkna = "„" + okno.title() + "”: ";
  auto blad = [&](const std::string& t) { bledy.push_back(nazwaOkna + t); };
  if (q->width() > kSzerokoscEkranu || q->height() > kWysokoscEkranu)
    blad("okno " + std::to_string(q->width()) + "×" + std::to_string(q->height()) + " nie mieści się na ekranie 1366×768");
  const QRect calosc(0, 0, q->width(), q->height());
  if (QScreen* s = q->screen(); s && !s->availableGeometry().contains(q->frameGeometry()))
    blad("okno " + napisRect(q->frameGeometry()) + " wychodzi poza ekran " + napisRect(s->availableGeometry()));
  // The title bar shows the title whole beside its icon and three buttons.
  if (const int t = QFontMetrics(QApplication::font()).horizontalAdvance(q->windowTitle()) + kPasekTytulu; t > q->width())
    blad("tytuł potrzebuje " + std::to_string(t) + ", okno ma " + std::to_string(q->width()));

  std::vector<Kontrolka*> widoczne;
  DlaKazdej(okno, [&](Kontrolka& k) {
    if (&k == &okno || &k == okno.drawingArea() || wPrzegladarce(k) || dynamic_cast<MenuPodreczne*>(&k)) return;
    if (pokazana(widok, k)) widoczne.push_back(&k);
  });
  for (Kontrolka* k : widoczne) {
    QWidget* w = widok.qt(*k);
    const QRect r = wOknie(w, q);
    // In a page that scrolls, the page is the bound.
    QRect granica = calosc;
    for (QWidget* p = w->parentWidget(); p && p != q; p = p->parentWidget())
      if (auto* sa = qobject_cast<QScrollArea*>(p)) {
        granica = wOknie(sa->widget(), q);
        break;
      }
    if (!granica.contains(r)) blad(OpisKontrolki(*k) + " " + napisRect(r) + " wychodzi poza okno");
    else if (Kontrolka* p = k->rodzic(); p && p != okno.drawingArea() && widok.qt(*p) && w->parentWidget() == widok.qt(*p) &&
                                          !przewijanaStrona(*k)) {
      const QRect rp = wOknie(widok.qt(*p), q);
      if (!rp.contains(r)) blad(OpisKontrolki(*k) + " " + napisRect(r) + " wychodzi poza " + OpisKontrolki(*p) + " " + napisRect(rp));
    }
    if (std::string t = przyciety(w); !t.empty()) blad(OpisKontrolki(*k) + ": " + t);
    if (auto* tb = w->findChild<QTabBar*>(QStringLiteral("zakladki"), Qt::FindDirectChildrenOnly);
        tb && tb->sizeHint().width() > tb->width())
      blad(OpisKontrolki(*k) + ": zakładki potrzebują " + std::to_string(tb->sizeHint().width()) + ", mają " +
           std::to_string(tb->width()));
    // A list's sum line says its totals whole.
    if (dynamic_cast<PrzegladarkaBazowa*>(k))
      for (auto* l : w->findChildren<QLabel*>())
        if (l->isVisible() && !l->text().isEmpty() && l->sizeHint().width() > l->width())
          blad(OpisKontrolki(*k) + ": wiersz sum „" + S(l->text()) + "” potrzebuje " + std::to_string(l->sizeHint().width()) +
               ", ma " + std::to_string(l->width()));
  }
  // Siblings in the form do not lie over each other; a frame drawn around
  // siblings holds them whole.
  for (size_t i = 0; i < widoczne.size(); ++i)
    for (size_t j = i + 1; j < widoczne.size(); ++j) {
      Kontrolka *a = widoczne[i], *b = widoczne[j];
      if (a->rodzic() != b->rodzic()) continue;
      // What shows of each: a page that scrolls shows its part above the dialog's buttons.
      const QRect ra = widocznaCzesc(widok.qt(*a), q), rb = widocznaCzesc(widok.qt(*b), q);
      if (!ra.intersects(rb)) continue;
      if ((ramka(*a) && ra.contains(rb)) || (ramka(*b) && rb.contains(ra))) continue;
      blad(OpisKontrolki(*a) + " " + napisRect(ra) + " zachodzi na " + OpisKontrolki(*b) + " " + napisRect(rb));
    }
  // The options dialog's OK and Anuluj, below its page and outside it.
  for (auto* b : q->findChildren<QPushButton*>(QStringLiteral("przyciskOpcji"), Qt::FindDirectChildrenOnly)) {
    if (!b->isVisible()) continue;
    const QRect rb = wOknie(b, q);
    if (!calosc.contains(rb)) blad("przycisk „" + S(b->text()) + "” " + napisRect(rb) + " wychodzi poza okno");
    for (Kontrolka* k : widoczne)
      if (widok.qt(*k) != b && liscUkladu(*k) && widocznaCzesc(widok.qt(*k), q).intersects(rb))
        blad("przycisk „" + S(b->text()) + "” zachodzi na " + OpisKontrolki(*k) + " " + napisRect(wOknie(widok.qt(*k), q)));
  }
  return bledy;
}

namespace {
// Where a step of Tab may go: on along the row, down, or up into a column
// to the right; never back up or back along the row.
bool krokWPorzadku(const QRect& a, const QRect& b) {
  const int ya = a.center().y(), yb = b.center().y();
  const int tolerancja = std::max(a.height(), b.height()) / 2;
  if (std::abs(ya - yb) <= tolerancja) return b.left() > a.left();
  if (yb > ya) return true;
  return b.left() >= a.right() - 4;
}

// The grid of cells a widget is, or whose cell editor it is; null for any other.
PrzegladarkaBazowa* siatkaKomorek(Kontrolka* k) {
  for (; k; k = k->rodzic())
    if (auto* p = dynamic_cast<PrzegladarkaBazowa*>(k)) return p->cursorMode == 2 ? p : nullptr;
  return nullptr;
}

// Where a step of Tab lands in the window's order: a grid for each of its cells.
Kontrolka* miejsceWOknie(Kontrolka* k) {
  PrzegladarkaBazowa* g = siatkaKomorek(k);
  return g ? g : k;
}

// A step of a walk as it lands, noted at once: a cell's editor goes when Tab leaves it.
struct Krok {
  Kontrolka* miejsce;  // the widget, or the grid for its cell
  bool komorka;        // a cell's editor
  long wiersz;
  int kolumna;
};
Krok krok(Kontrolka* k) {
  Kontrolka* m = k ? miejsceWOknie(k) : nullptr;
  if (!k || m == k) return {m, false, 0, 0};
  return {m, true, k->pozycja().y, k->pozycja().x};
}

// The steps of a walk grouped by where they land: a grid once for all the
// cells Tab goes through in it.
struct Postoj {
  Kontrolka* miejsce;
  std::vector<Krok> kroki;
};
std::vector<Postoj> postoje(const std::vector<Krok>& droga) {
  std::vector<Postoj> w;
  for (const Krok& k : droga) {
    if (w.empty() || !k.miejsce || w.back().miejsce != k.miejsce || !siatkaKomorek(k.miejsce)) w.push_back({k.miejsce, {}});
    w.back().kroki.push_back(k);
  }
  return w;
}

// A grid's cells as Tab goes through them one way (`kierunek` 1) or back (-1):
// each an editor over its own cell, onward in reading order, in from the
// first row (back: the last) and out after the last row (back: the first).
void sprawdzKomorki(const std::string& nazwaOkna, const Postoj& p, int kierunek, bool wyszedl, std::vector<std::string>& bledy) {
  auto* g = siatkaKomorek(p.miejsce);
  if (!g) return;
  const std::string klawisz = kierunek > 0 ? "Tab" : "Shift+Tab";
  const std::string siatka = OpisKontrolki(*g);
  for (const Krok& k : p.kroki)
    if (!k.komorka && p.kroki.size() > 1) {
      bledy.push_back(nazwaOkna + klawisz + " staje na " + siatka + " zamiast w jej komórce");
      return;
    }
  // A grid with rows has a cell to type into, if only the new row's.
  if (!p.kroki.front().komorka) {
    if (g->ileWierszy() > 0) bledy.push_back(nazwaOkna + klawisz + " staje na " + siatka + " zamiast w jej komórce");
    return;
  }
  auto poz = [](const Krok& k) { return std::pair<long, long>{k.wiersz, k.kolumna}; };
  auto opis = [](const Krok& k) { return "(" + std::to_string(k.wiersz) + "," + std::to_string(k.kolumna) + ")"; };
  for (size_t i = 1; i < p.kroki.size(); ++i)
    if (kierunek > 0 ? !(poz(p.kroki[i - 1]) < poz(p.kroki[i])) : !(poz(p.kroki[i]) < poz(p.kroki[i - 1])))
      bledy.push_back(nazwaOkna + klawisz + " w " + siatka + " z komórki " + opis(p.kroki[i - 1]) + " cofa się do " + opis(p.kroki[i]));
  const long pierwszy = kierunek > 0 ? 1 : g->ileWierszy(), ostatni = kierunek > 0 ? g->ileWierszy() : 1;
  if (p.kroki.front().wiersz != pierwszy)
    bledy.push_back(nazwaOkna + klawisz + " wchodzi do " + siatka + " w komórkę " + opis(p.kroki.front()) + ", nie w wiersz " +
                    std::to_string(pierwszy));
  if (wyszedl && p.kroki.back().wiersz != ostatni)
    bledy.push_back(nazwaOkna + klawisz + " wychodzi z " + siatka + " z komórki " + opis(p.kroki.back()) + ", przed wierszem " +
                    std::to_string(ostatni));
}
}  // namespace

std::vector<std::string> BledyKolejnosciTab(WidokQt& widok, Okno& okno) {
  std::vector<std::string> bledy;
  QWidget* q = widok.qt(okno);
  if (!q) return {"okno bez widoku"};
  const std::string nazwaOkna = "„" + okno.title() + "”: ";
  // A grid's cell editors are reached through the grid: one stop of the order.
  auto model = okno.kolejnoscTab();
  std::erase_if(model, [](Kontrolka* k) { return miejsceWOknie(k) != k; });
  if (model.size() < 2) return bledy;
  ObiektPtr trzymaj = okno.weak_from_this().lock();
  auto naFokusie = [&]() -> Kontrolka* { return widok.kontrolka(QApplication::focusWidget()); };
  // On a page that scrolls, where a widget stands on the page (the Tab walk
  // scrolls it as it goes); elsewhere where it stands in the window.
  auto przewijana = [](QWidget* w) -> QScrollArea* {
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
      if (auto* sa = qobject_cast<QScrollArea*>(p)) return sa;
    return nullptr;
  };
  auto prostokat = [&](Kontrolka* k) {
    QWidget* w = widok.qt(*k);
    QRect r = wOknie(w, q);
    if (QScrollArea* sa = przewijana(w)) r.translate(sa->horizontalScrollBar()->value(), sa->verticalScrollBar()->value());
    return r;
  };
  // A step from a page that scrolls to a button below it (the dialog's OK).
  auto podStrona = [&](Kontrolka* a, Kontrolka* b) {
    QScrollArea* sa = przewijana(widok.qt(*a));
    return sa && !przewijana(widok.qt(*b)) && wOknie(widok.qt(*b), q).top() >= wOknie(sa->viewport(), q).bottom();
  };
  // A walk is long enough for every stop and a few rows of every grid's cells.
  const size_t krokow = model.size() + 100;
  model.front()->setInputFocus();
  QApplication::processEvents();
  std::vector<Krok> droga{krok(naFokusie())};
  if (droga.front().miejsce != model.front()) return {nazwaOkna + "fokus nie trafia w pierwsze pole " + OpisKontrolki(*model.front())};
  if (getenv("KS_DROGA_TAB")) {
    std::string d = nazwaOkna;
    for (auto* k : model) d += OpisKontrolki(*k) + " " + napisRect(prostokat(k)) + " → ";
    bledy.push_back(d);
  }
  for (size_t i = 0; i < krokow && okno.status() == 1; ++i) {
    QWidget* f = QApplication::focusWidget();
    if (!f || f->window() != q) {
      bledy.push_back(nazwaOkna + "Tab wyprowadza fokus z okna");
      break;
    }
    QTest::keyClick(f, Qt::Key_Tab);
    QApplication::processEvents();
    droga.push_back(krok(naFokusie()));
    if (!droga.back().miejsce || (droga.back().miejsce == model.front() && droga[droga.size() - 2].miejsce != model.front())) break;
  }
  if (okno.status() != 1) return {nazwaOkna + "Tab zamknął okno"};
  auto naprzod = postoje(droga);
  for (size_t i = 0; i + 1 < naprzod.size(); ++i) {
    Kontrolka *a = naprzod[i].miejsce, *b = naprzod[i + 1].miejsce;
    if (!b) {
      bledy.push_back(nazwaOkna + "Tab z " + (a ? OpisKontrolki(*a) : "?") + " trafia w kontrolkę spoza okna modelu");
      break;
    }
    if (i + 1 < model.size() && b != model[i + 1])
      bledy.push_back(nazwaOkna + "Tab z " + (a ? OpisKontrolki(*a) : "?") + " trafia w " + OpisKontrolki(*b) + " zamiast w " +
                      OpisKontrolki(*model[i + 1]));
    if (a && b != model.front() && !podStrona(a, b) && !krokWPorzadku(prostokat(a), prostokat(b)))
      bledy.push_back(nazwaOkna + "Tab z " + OpisKontrolki(*a) + " " + napisRect(prostokat(a)) + " cofa się do " + OpisKontrolki(*b) +
                      " " + napisRect(prostokat(b)));
    if (i > 0 || !siatkaKomorek(a)) sprawdzKomorki(nazwaOkna, naprzod[i], 1, true, bledy);
  }
  // Shift+Tab goes the same way back.
  model.front()->setInputFocus();
  QApplication::processEvents();
  std::vector<Krok> wstecz{krok(naFokusie())};
  for (size_t i = 0; i < krokow && okno.status() == 1; ++i) {
    QWidget* f = QApplication::focusWidget();
    if (!f) break;
    QTest::keyClick(f, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::processEvents();
    wstecz.push_back(krok(naFokusie()));
    if (!wstecz.back().miejsce || postoje(wstecz).size() > model.size()) break;
  }
  auto zPowrotem = postoje(wstecz);
  for (size_t i = 1; i < zPowrotem.size() && i <= model.size(); ++i) {
    Kontrolka* k = zPowrotem[i].miejsce;
    Kontrolka* oczekiwana = model[(model.size() - i) % model.size()];
    if (k != oczekiwana) {
      bledy.push_back(nazwaOkna + "Shift+Tab trafia w " + (k ? OpisKontrolki(*k) : "kontrolkę spoza modelu") + " zamiast w " +
                      OpisKontrolki(*oczekiwana));
      break;
    }
    sprawdzKomorki(nazwaOkna, zPowrotem[i], -1, i + 1 < zPowrotem.size(), bledy);
  }
  return bledy;
}

std::vector<std::string> BledyZakladek(WidokQt& widok, Okno& okno) {
  std::vector<std::string> bledy;
  QWidget* q = widok.qt(okno);
  if (!q || okno.status() != 1) return bledy;
  ObiektPtr trzymaj = okno.weak_from_this().lock();
  const std::string nazwaOkna = "„" + okno.title() + "”: ";
  std::vector<std::weak_ptr<Obiekt>> grupy;
  DlaKazdej(okno, [&](Kontrolka& k) {
    if (auto* g = dynamic_cast<GrupaZakladek*>(&k); g && g->isVisible() && g->zakladki().size() > 1) grupy.push_back(k.weak_from_this());
  });
  if (grupy.empty()) return bledy;
  // Every tab has its Alt letter, none taken twice in the window.
  std::map<QChar, QString> litery;
  auto litera = [](const QString& t) -> QChar {
    for (qsizetype i = t.indexOf(QLatin1Char('&')); i >= 0 && i + 1 < t.size(); i = t.indexOf(QLatin1Char('&'), i + 2))
      if (t[i + 1] != QLatin1Char('&')) return t[i + 1].toLower();
    return {};
  };
  for (auto* b : q->findChildren<QAbstractButton*>())
    if (QChar c = litera(b->text()); !c.isNull() && b->isVisibleTo(q)) litery[c] = b->text();
  for (auto* tb : q->findChildren<QTabBar*>(QStringLiteral("zakladki")))
    for (int i = 0; i < tb->count(); ++i) {
      if (!tb->isTabVisible(i)) continue;  // a page the company does not keep
      const QString t = tb->tabText(i);
      const QChar c = litera(t);
      if (c.isNull()) bledy.push_back(nazwaOkna + "zakładka „" + S(t) + "” bez litery (Alt)");
      else if (litery.count(c)) bledy.push_back(nazwaOkna + "zakładka „" + S(t) + "” ma literę „" + S(QString(c)) + "” jak „" + S(litery[c]) + "”");
      else litery[c] = t;
    }
  // Ctrl+Tab and Ctrl+PgDn turn the pages forward, round to the first;
  // Ctrl+Shift+Tab and Ctrl+PgUp back; the focus stays in the window.
  for (auto& slaba : grupy) {
    auto x = slaba.lock();
    auto* g = dynamic_cast<GrupaZakladek*>(x.get());
    if (!g || g->status() != 1 || okno.status() != 1) continue;
    auto* tb = widok.qt(*g) ? widok.qt(*g)->findChild<QTabBar*>(QStringLiteral("zakladki")) : nullptr;
    if (!tb) continue;
    const int n = static_cast<int>(g->zakladki().size()), start = g->aktywna();
    auto klawisz = [&](Qt::Key k, Qt::KeyboardModifiers m) {
      QWidget* f = QApplication::focusWidget();
      if (!f || f->window() != q) f = q;
      QTest::keyClick(f, k, m);
      QApplication::processEvents();
    };
    struct Krok {
      Qt::Key klawisz;
      Qt::KeyboardModifiers m;
      int krok;
      const char* nazwa;
    };
    const Krok kroki[] = {{Qt::Key_Tab, Qt::ControlModifier, 1, "Ctrl+Tab"},
                          {Qt::Key_PageDown, Qt::ControlModifier, 1, "Ctrl+PgDn"},
                          {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1, "Ctrl+Shift+Tab"},
                          {Qt::Key_PageUp, Qt::ControlModifier, -1, "Ctrl+PgUp"}};
    for (const Krok& k : kroki) {
      for (int i = 0; i < n && okno.status() == 1 && g->status() == 1; ++i) {
        const int przed = g->aktywna();
        klawisz(k.klawisz, k.m);
        if (okno.status() != 1 || g->status() != 1) break;
        // The next page shown: a hidden one is stepped over.
        int oczekiwana = przed;
        do oczekiwana = ((oczekiwana - 1 + k.krok) % n + n) % n + 1;
        while (!tb->isTabVisible(oczekiwana - 1) && oczekiwana != przed);
        if (g->aktywna() != oczekiwana || tb->currentIndex() != oczekiwana - 1) {
          bledy.push_back(nazwaOkna + k.nazwa + " z zakładki „" + g->zakladki()[static_cast<size_t>(przed - 1)]->napis() + "” pokazuje " +
                          std::to_string(tb->currentIndex() + 1) + ". zamiast " + std::to_string(oczekiwana) + ".");
          break;
        }
        QWidget* f = QApplication::focusWidget();
        if (!f || f->window() != q) {
          bledy.push_back(nazwaOkna + k.nazwa + " wyprowadza fokus z okna");
          break;
        }
      }
    }
    if (okno.status() != 1) return bledy;
    // Alt and a tab's letter shows that tab, whether it shows already or
    // not, and puts the focus on its first field, from a field off the
    // pages (its text selected, as Tab leaves it): typing goes on on the page.
    auto naGrupie = [g](Kontrolka* x) {
      for (; x; x = x->rodzic())
        if (x == g) return true;
      return false;
    };
    for (int i = 0; i < n && g->status() == 1 && okno.status() == 1; ++i) {
      if (!tb->isTabVisible(i)) continue;
      const QChar c = litera(tb->tabText(i));
      if (c.isNull() || c < QLatin1Char('a') || c > QLatin1Char('z')) continue;
      const std::string nazwaKl = "Alt+" + S(QString(c).toUpper());
      Kontrolka* strona = g->zakladki()[static_cast<size_t>(i)].get();
      auto naStronie = [strona](Kontrolka* x) {
        for (; x; x = x->rodzic())
          if (x == strona) return true;
        return false;
      };
      // From the current page (the letter of the page showing) and from a field off the group.
      for (int skad = 0; skad < 2 && g->status() == 1 && okno.status() == 1; ++skad) {
        Kontrolka* poza = nullptr;
        if (skad == 1) {
          for (Kontrolka* x : okno.kolejnoscTab())
            if (!naGrupie(x) && dynamic_cast<Pole*>(x)) {
              poza = x;
              break;
            }
          if (!poza) continue;
          poza->setInputFocus();
          QApplication::processEvents();
        } else if (g->aktywna() != i + 1) {
          continue;
        }
        klawisz(static_cast<Qt::Key>(Qt::Key_A + (c.unicode() - 'a')), Qt::AltModifier);
        if (okno.status() != 1) return bledy;
        const std::string zKad = skad == 0 ? " (zakładka już pokazana)" : " (z pola " + OpisKontrolki(*poza) + ")";
        if (g->aktywna() != i + 1) {
          bledy.push_back(nazwaOkna + nazwaKl + " nie pokazuje zakładki „" + S(tb->tabText(i)) + "”" + zKad);
          continue;
        }
        // The field the page's first figure goes to (a form may name it: the
        // row of the column its account sets), else its first stop.
        Kontrolka* pierwsze = okno.poleStrony(*strona);
        Kontrolka* f = widok.kontrolka(QApplication::focusWidget());
        if (pierwsze && miejsceWOknie(f) != miejsceWOknie(pierwsze))
          bledy.push_back(nazwaOkna + nazwaKl + " zostawia fokus na " + (f ? OpisKontrolki(*f) : std::string("niczym")) + ", nie na pierwszym polu zakładki „" +
                          S(tb->tabText(i)) + "” (" + OpisKontrolki(*pierwsze) + ")" + zKad);
        if (auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget()); e && e->hasSelectedText() && !naStronie(f))
          bledy.push_back(nazwaOkna + nazwaKl + " zostawia zaznaczony tekst pola " + (f ? OpisKontrolki(*f) : std::string("?")) + zKad);
        // A number typed next goes into that field, whole (its text given back after).
        auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (pierwsze && f == pierwsze && dynamic_cast<PoleLiczby*>(f) && e && !e->isReadOnly()) {
          const QString stary = e->text();
          QTest::keyClicks(e, QStringLiteral("7"));
          if (e->text().remove(QLatin1Char(' ')) != QStringLiteral("7"))
            bledy.push_back(nazwaOkna + nazwaKl + " i 7: pole " + OpisKontrolki(*f) + " ma „" + S(e->text()) + "”, nie samo 7" + zKad);
          e->setText(stary);
        }
      }
    }
    if (g->status() == 1 && g->aktywna() != start) g->wybierz(start);
  }
  return bledy;
}

namespace {
// The letter after a single '&' of a caption, lower case; none: a null QChar.
QChar literaAlt(const QString& t) {
  for (qsizetype i = t.indexOf(QLatin1Char('&')); i >= 0 && i + 1 < t.size(); i = t.indexOf(QLatin1Char('&'), i + 2))
    if (t[i + 1] != QLatin1Char('&')) return t[i + 1].toLower();
  return {};
}

std::string nazwaFokusu(WidokQt& widok) {
  QWidget* f = QApplication::focusWidget();
  if (!f) return "nic";
  Kontrolka* k = widok.kontrolka(f);
  return k ? OpisKontrolki(*k) : std::string(f->metaObject()->className());
}

void przetworz() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}
}  // namespace

std::vector<std::string> BledyFokusuNaPoczatku(WidokQt& widok, Okno& okno) {
  QWidget* q = widok.qt(okno);
  if (!q || okno.status() != 1) return {};
  przetworz();
  const std::string nazwaOkna = "„" + okno.title() + "”: ";
  // The list of a list window; else the first stop of the Tab order that is no button.
  Kontrolka* oczekiwana = nullptr;
  Kontrolka* lista = nullptr;
  if (auto* p = dynamic_cast<Plan*>(&okno); p && p->Przegladarka_ && widok.wejscie(*p->Przegladarka_) &&
                                             widok.wejscie(*p->Przegladarka_)->isVisible())
    oczekiwana = lista = p->Przegladarka_.get();
  if (!oczekiwana)
    for (Kontrolka* k : okno.kolejnoscTab()) {
      Kontrolka* m = miejsceWOknie(k);
      if (!dynamic_cast<Przycisk*>(m)) {
        oczekiwana = m;
        break;
      }
    }
  if (!oczekiwana) return {};
  QWidget* f = QApplication::focusWidget();
  Kontrolka* k = f && f->window() == q ? widok.kontrolka(f) : nullptr;
  if (k && miejsceWOknie(k) == oczekiwana) return {};
  // A form may start on the field it knows is filled most (a filter on its
  // partner); never on a button, where Enter would act at once.
  if (k && oczekiwana != lista && !dynamic_cast<Przycisk*>(miejsceWOknie(k))) return {};
  return {nazwaOkna + "otwiera się z fokusem na " + (f && f->window() == q ? nazwaFokusu(widok) : "innym oknie") + " zamiast na " +
          OpisKontrolki(*oczekiwana)};
}

std::vector<std::string> BledyMenuGlownego(WidokQt& widok, Okno& okno, QMenuBar* menu) {
  QWidget* q = widok.qt(okno);
  if (!q || okno.status() != 1 || !menu || QApplication::activeModalWidget()) return {};
  const std::string nazwaOkna = "„" + okno.title() + "”: ";
  ObiektPtr trzymaj = okno.weak_from_this().lock();
  // The letters the window has taken for its own buttons, frames and tabs.
  QSet<QChar> wlasne;
  for (auto* b : q->findChildren<QAbstractButton*>())
    if (b->isVisibleTo(q)) wlasne.insert(literaAlt(b->text()));
  for (auto* g : q->findChildren<QGroupBox*>())
    if (g->isVisibleTo(q)) wlasne.insert(literaAlt(g->title()));
  for (auto* tb : q->findChildren<QTabBar*>())
    if (tb->isVisibleTo(q))
      for (int i = 0; i < tb->count(); ++i) wlasne.insert(literaAlt(tb->tabText(i)));
  QAction* tytul = nullptr;
  QChar litera;
  for (QAction* a : menu->actions())
    if (a->menu() && a->isVisible() && a->isEnabled() && !wlasne.contains(literaAlt(a->text())) && !literaAlt(a->text()).isNull()) {
      tytul = a;
      litera = literaAlt(a->text());
      break;
    }
  if (!tytul) return {nazwaOkna + "żadna litera menu głównego nie jest wolna"};
  Aktywuj(widok, okno);
  QWidget* przed = QApplication::focusWidget();
  if (!przed || przed->window() != q) przed = q;
  const std::string klawisz = "Alt+" + QString(litera).toUpper().toStdString();
  QTest::keyClick(przed, static_cast<Qt::Key>(Qt::Key_A + (litera.unicode() - u'a')), Qt::AltModifier);
  przetworz();
  std::vector<std::string> bledy;
  auto* otwarte = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (okno.status() != 1) return {nazwaOkna + klawisz + " zamknął okno"};
  if (otwarte != tytul->menu()) {
    bledy.push_back(nazwaOkna + klawisz + " nie otwiera menu „" + tytul->text().remove(QLatin1Char('&')).toStdString() + "”");
    if (auto* p = QApplication::activePopupWidget()) p->close();
    return bledy;
  }
  QTest::keyClick(otwarte, Qt::Key_Escape);
  przetworz();
  if (QApplication::activePopupWidget()) {
    bledy.push_back(nazwaOkna + "Esc nie zamyka menu otwartego klawiszem " + klawisz);
    QApplication::activePopupWidget()->close();
  }
  if (okno.status() != 1) bledy.push_back(nazwaOkna + "Esc po menu zamknął okno");
  else if (QApplication::focusWidget() != przed && przed != q)
    bledy.push_back(nazwaOkna + "po menu fokus jest na " + nazwaFokusu(widok) + ", nie tam gdzie był");
  return bledy;
}

std::vector<std::string> BledyFokusuPoDialogu(WidokQt& widok, Okno& okno) {
  QWidget* q = widok.qt(okno);
  if (!q || okno.status() != 1) return {};
  const std::string nazwaOkna = "„" + okno.title() + "”: ";
  ObiektPtr trzymaj = okno.weak_from_this().lock();
  QWidget* przed = QApplication::focusWidget();
  if (!przed || przed->window() != q) return {};
  // A window whose opener the walk has closed already goes with its opener
  // once events run (the help box's would be the first): not asked here.
  for (QWidget* r = q->parentWidget(); r; r = r->parentWidget())
    if (!r->isVisible()) return {};
  // The help box, over the window, answered with Enter once it takes the keys.
  bool pokazany = false;
  auto* t = new QTimer;
  t->setInterval(2);
  QObject::connect(t, &QTimer::timeout, [t, &pokazany, q] {
    auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!m || QApplication::activeWindow() != m || m == q) return;
    pokazany = true;
    t->stop();
    t->deleteLater();
    QTest::keyClick(m, Qt::Key_Return);
  });
  t->start();
  QTest::keyClick(przed, Qt::Key_F1);
  przetworz();
  if (!pokazany) {
    t->stop();
    t->deleteLater();
    return {nazwaOkna + "F1 nie pokazuje pomocy"};
  }
  if (okno.status() != 1) return {nazwaOkna + "okno zamknięte po pomocy"};
  if (QApplication::focusWidget() != przed)
    return {nazwaOkna + "po zamknięciu pomocy fokus jest na " + nazwaFokusu(widok) + " zamiast na " +
            (widok.kontrolka(przed) ? OpisKontrolki(*widok.kontrolka(przed)) : std::string(przed->metaObject()->className()))};
  return {};
}

namespace {
// Enabled, and so is everything it lies in.
bool wlaczona(const Kontrolka& k) {
  for (const Kontrolka* p = &k; p; p = p->rodzic())
    if (!p->isEnabled()) return false;
  return true;
}

// The widgets the window shows that the user works with: fields, buttons,
// lists (a grid's cell editors come and go with their cell: not these).
template <class F>
void dlaKontrolek(WidokQt& widok, Okno& okno, F f) {
  DlaKazdej(okno, [&](Kontrolka& k) {
    if (&k == &okno || &k == okno.drawingArea() || dynamic_cast<MenuPodreczne*>(&k) || wPrzegladarce(k)) return;
    if (!dynamic_cast<Pole*>(&k) && !dynamic_cast<Przycisk*>(&k) && !dynamic_cast<PrzegladarkaBazowa*>(&k)) return;
    if (pokazana(widok, k)) f(k);
  });
}

std::string nazwaRoli(QAccessible::Role r) {
  switch (r) {
    case QAccessible::EditableText: return "pole tekstowe";
    case QAccessible::CheckBox: return "pole wyboru";
    case QAccessible::RadioButton: return "przycisk opcji";
    case QAccessible::ComboBox: return "lista rozwijana";
    case QAccessible::Button: return "przycisk";
    case QAccessible::Table: return "tabela";
    case QAccessible::StaticText: return "napis";
    case QAccessible::Client: return "obszar";
    default: return "rola " + std::to_string(static_cast<int>(r));
  }
}

// The text a field holds as the user sees it.
QString tekstWidgetu(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return e->toPlainText();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  return {};
}
}  // namespace

std::vector<std::string> BledyZasieguTab(WidokQt& widok, Okno& okno) {
  std::vector<std::string> bledy;
  if (!widok.qt(okno) || okno.status() != 1) return bledy;
  const std::string nazwaOkna = "„" + okno.title() + "”: ";
  auto t = okno.kolejnoscTab();
  const std::set<Kontrolka*> wKolejnosci(t.begin(), t.end());
  dlaKontrolek(widok, okno, [&](Kontrolka& k) {
    if (!k.przyjmujeFokus() || !wlaczona(k) || k.rodzajKlasy() == "PoleZlozone") return;
    if (!wKolejnosci.count(&k)) bledy.push_back(nazwaOkna + OpisKontrolki(k) + " poza kolejnością Tab (Tab ani Shift+Tab do niej nie dochodzi)");
    if (dynamic_cast<PoleWybiorcze*>(&k))
      if (auto* e = qobject_cast<QLineEdit*>(widok.wejscie(k)); e && !e->placeholderText().contains(QStringLiteral("F4")))
        bledy.push_back(nazwaOkna + OpisKontrolki(k) + ": przycisk wyboru poza kolejnością Tab, a pole nie mówi, że F4 go zastępuje");
  });
  return bledy;
}

std::vector<std::string> BledyDostepnosciKontrolek(WidokQt& widok, Okno& okno) {
  std::vector<std::string> bledy;
  if (!widok.qt(okno) || okno.status() != 1) return bledy;
  const std::string nazwaOkna = "„" + okno.title() + "”: ";
  // Two controls the keys reach, named alike, are one to a screen reader.
  std::map<QString, std::string> nazwane;
  dlaKontrolek(widok, okno, [&](Kontrolka& k) {
    QWidget* w = widok.wejscie(k);
    if (!w || dynamic_cast<PoleDaty*>(&k) || k.rodzajKlasy() == "PoleZlozone") return;
    if (w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
      QWidget* nw = dynamic_cast<PoleZwijane*>(&k) ? widok.qt(k) : w;
      if (QAccessibleInterface* a = nw ? QAccessible::queryAccessibleInterface(nw) : nullptr) {
        const QString n = a->text(QAccessible::Name).trimmed();
        if (!n.isEmpty() && !nazwane.emplace(n, OpisKontrolki(k)).second)
          bledy.push_back(nazwaOkna + nazwane[n] + " i " + OpisKontrolki(k) + " mają jedną nazwę dostępności „" + S(n) + "”");
      }
    }
    QAccessible::Role rola = QAccessible::EditableText;
    if (dynamic_cast<PrzegladarkaBazowa*>(&k)) rola = QAccessible::Table;
    else if (dynamic_cast<PoleWyboru*>(&k)) rola = QAccessible::RadioButton;
    else if (dynamic_cast<PoleZaznaczenia*>(&k)) rola = QAccessible::CheckBox;
    else if (dynamic_cast<PoleZwijane*>(&k)) w = widok.qt(k), rola = QAccessible::ComboBox;
    else if (dynamic_cast<Przycisk*>(&k)) rola = QAccessible::Button;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    if (!a) {
      bledy.push_back(nazwaOkna + OpisKontrolki(k) + ": brak interfejsu dostępności");
      return;
    }
    const QString n = a->text(QAccessible::Name).trimmed();
    if (n.isEmpty()) bledy.push_back(nazwaOkna + OpisKontrolki(k) + " bez nazwy dostępności");
    // Named by what it holds, a drop-down changes its name with its choice.
    else if (rola == QAccessible::ComboBox && w->accessibleName().isEmpty())
      bledy.push_back(nazwaOkna + OpisKontrolki(k) + " nazwana swoją wartością „" + S(n) + "”");
    // A help's sentences are no name.
    else if (rola != QAccessible::Button && n.contains(QRegularExpression(QStringLiteral("[.!?] \\p{Lu}"))))
      bledy.push_back(nazwaOkna + OpisKontrolki(k) + " nazwana zdaniami „" + S(n) + "”");
    if (n != n.simplified() || a->text(QAccessible::Name) != n)
      bledy.push_back(nazwaOkna + OpisKontrolki(k) + ": nazwa dostępności z odstępami „" + S(a->text(QAccessible::Name)) + "”");
    if (a->role() != rola)
      bledy.push_back(nazwaOkna + OpisKontrolki(k) + " zgłasza się jako " + nazwaRoli(a->role()) + ", a jest: " + nazwaRoli(rola));
  });
  return bledy;
}

std::vector<std::string> BledyLiterAlt(WidokQt& widok, Okno& okno, QMenuBar* menu) {
  std::vector<std::string> bledy;
  QWidget* q = widok.qt(okno);
  if (!q || okno.status() != 1 || !menu) return bledy;
  const std::string nazwaOkna = "„" + okno.title() + "”: ";
  ObiektPtr trzymaj = okno.weak_from_this().lock();
  // The window's own letters, each once.
  std::map<QChar, QString> wlasne;
  auto zajmij = [&](const QString& t) {
    const QChar c = literaAlt(t);
    if (c.isNull()) return;
    if (wlasne.count(c))
      bledy.push_back(nazwaOkna + "Alt+" + S(QString(c).toUpper()) + " dwa razy: „" + S(QString(wlasne[c]).remove(QLatin1Char('&'))) +
                      "” i „" + S(QString(t).remove(QLatin1Char('&'))) + "”");
    else wlasne[c] = t;
  };
  for (auto* b : q->findChildren<QAbstractButton*>())
    if (b->isVisibleTo(q)) zajmij(b->text());
  for (auto* g : q->findChildren<QGroupBox*>())
    if (g->isVisibleTo(q)) zajmij(g->title());
  for (auto* tb : q->findChildren<QTabBar*>())
    if (tb->isVisibleTo(q))
      for (int i = 0; i < tb->count(); ++i)
        if (tb->isTabVisible(i)) zajmij(tb->tabText(i));
  // The menus of the main window by their letters.
  std::map<QChar, QAction*> menuLiter;
  for (QAction* a : menu->actions())
    if (a->menu() && a->isVisible() && a->isEnabled() && !literaAlt(a->text()).isNull()) menuLiter.emplace(literaAlt(a->text()), a);
  Aktywuj(widok, okno);
  for (char16_t z = u'a'; z <= u'z' && okno.status() == 1; ++z) {
    const QChar c(z);
    if (wlasne.count(c)) continue;
    QWidget* f = QApplication::focusWidget();
    if (!f || f->window() != q) f = q;
    const QString przed = tekstWidgetu(f);
    const std::string klawisz = "Alt+" + S(QString(c).toUpper());
    QTest::keyClick(f, static_cast<Qt::Key>(Qt::Key_A + (z - u'a')), Qt::AltModifier);
    przetworz();
    if (okno.status() != 1) {
      bledy.push_back(nazwaOkna + klawisz + " zamknął okno");
      break;
    }
    auto* otwarte = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    auto m = menuLiter.find(c);
    if (m != menuLiter.end() && otwarte != m->second->menu())
      bledy.push_back(nazwaOkna + klawisz + " nie otwiera menu „" + S(m->second->text().remove(QLatin1Char('&'))) + "”");
    if (QApplication::activePopupWidget()) {
      QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
      przetworz();
      if (auto* p = QApplication::activePopupWidget()) p->close();
    }
    if (QApplication::focusWidget() == f && tekstWidgetu(f) != przed) {
      Kontrolka* k = widok.kontrolka(f);
      bledy.push_back(nazwaOkna + klawisz + " wpisuje „" + S(tekstWidgetu(f)) + "” do " + (k ? OpisKontrolki(*k) : S(f->metaObject()->className())));
      if (auto* e = qobject_cast<QLineEdit*>(f)) e->setText(przed);
    }
  }
  return bledy;
}

std::vector<std::string> BledyZnakowPol(WidokQt& widok, Okno& okno, const std::vector<std::string>& komunikaty) {
  std::vector<std::string> bledy;
  if (!widok.qt(okno) || okno.status() != 1) return bledy;
  const std::string nazwaOkna = "„" + okno.title() + "”: ";
  ObiektPtr trzymaj = okno.weak_from_this().lock();
  std::vector<std::weak_ptr<Obiekt>> pola;
  for (Kontrolka* k : okno.kolejnoscTab())
    if ((dynamic_cast<PoleLiczby*>(k) || dynamic_cast<PoleMiesiaca*>(k)) && !wPrzegladarce(*k) && pokazana(widok, *k))
      pola.push_back(k->weak_from_this());
  for (auto& slabe : pola) {
    auto x = slabe.lock();
    auto* k = dynamic_cast<Kontrolka*>(x.get());
    if (!k || k->status() != 1 || okno.status() != 1) continue;
    k->setInputFocus();
    przetworz();
    auto* e = qobject_cast<QLineEdit*>(widok.wejscie(*k));
    if (!e || QApplication::focusWidget() != e) continue;
    const QString przed = e->text();
    const size_t n = komunikaty.size();
    QTest::keyClick(e, Qt::Key_X);
    przetworz();
    if (okno.status() != 1) return bledy;
    if (komunikaty.size() == n) bledy.push_back(nazwaOkna + OpisKontrolki(*k) + ": litera „x” przyjęta bez słowa");
    if (e->text() != przed) bledy.push_back(nazwaOkna + OpisKontrolki(*k) + ": litera „x” wpisana („" + S(e->text()) + "”)");
    if (QApplication::focusWidget() != e) bledy.push_back(nazwaOkna + OpisKontrolki(*k) + ": po odmowie fokus jest na " + nazwaFokusu(widok));
    e->setText(przed);
  }
  return bledy;
}

std::vector<std::string> BledySzerokosciListy(WidokQt& widok, Okno& okno) {
  std::vector<std::string> bledy;
  QWidget* q = widok.qt(okno);
  if (!q || okno.status() != 1) return bledy;
  const std::string nazwaOkna = "„" + okno.title() + "”: ";
  const QRect ekran = q->screen()->availableGeometry(), r = q->frameGeometry();
  if (!ekran.contains(r)) bledy.push_back(nazwaOkna + "okno " + napisRect(r) + " wychodzi poza ekran " + napisRect(ekran));
  dlaKontrolek(widok, okno, [&](Kontrolka& k) {
    auto* t = dynamic_cast<PrzegladarkaBazowa*>(&k) ? qobject_cast<QTableView*>(widok.wejscie(k)) : nullptr;
    if (!t) return;
    // As wide as the screen, but for a window frame's few pixels either side.
    constexpr int kRamki = 16;
    const int brak = t->horizontalScrollBar()->maximum();
    if (brak > 0 && r.width() < ekran.width() - kRamki)
      bledy.push_back(nazwaOkna + OpisKontrolki(k) + " przewija się w bok o " + std::to_string(brak) + " px, a okno ma " +
                      std::to_string(r.width()) + " px przy ekranie " + std::to_string(ekran.width()) + " px");
  });
  return bledy;
}

std::vector<std::string> BledyPolLiczb(WidokQt& widok, Okno& okno) {
  std::vector<std::string> bledy;
  QWidget* q = widok.qt(okno);
  if (!q || okno.status() != 1 || QApplication::activeWindow() != q) return bledy;
  ObiektPtr trzymaj = okno.weak_from_this().lock();
  const std::string nazwaOkna = "„" + okno.title() + "”: ";
  // The figures the window shows to type into (a grid's cells have their own walk).
  std::set<Kontrolka*> liczby;
  dlaKontrolek(widok, okno, [&](Kontrolka& k) {
    auto* e = qobject_cast<QLineEdit*>(widok.wejscie(k));
    if (dynamic_cast<PoleLiczby*>(&k) && wlaczona(k) && e && !e->isReadOnly() && k.tabStop) liczby.insert(&k);
  });
  if (liczby.empty()) return bledy;
  Kontrolka* start = okno.pierwszePole();
  if (!start) return bledy;
  // The focus goes back where the window had it, for the checks after this one.
  Kontrolka* byl = widok.kontrolka(QApplication::focusWidget());
  const std::weak_ptr<Obiekt> bylSlaby = byl ? byl->weak_from_this() : std::weak_ptr<Obiekt>();
  start->setInputFocus();
  QApplication::processEvents();
  const size_t kroki = okno.kolejnoscTab().size() + 2;
  for (size_t i = 0; i < kroki && okno.status() == 1 && !liczby.empty(); ++i) {
    QWidget* f = QApplication::focusWidget();
    if (!f || f->window() != q) break;
    Kontrolka* k = widok.kontrolka(f);
    if (k && liczby.erase(k)) {
      auto* e = qobject_cast<QLineEdit*>(f);
      const QString stary = e->text();
      QTest::keyClicks(e, QStringLiteral("7"));
      if (e->text().remove(QLatin1Char(' ')) != QStringLiteral("7"))
        bledy.push_back(nazwaOkna + OpisKontrolki(*k) + " po Tab i 7 ma „" + S(e->text()) + "”, nie 7");
      e->setText(stary);
    }
    QTest::keyClick(f, Qt::Key_Tab);
    QApplication::processEvents();
  }
  for (Kontrolka* k : liczby) bledy.push_back(nazwaOkna + OpisKontrolki(*k) + ": Tab do tej liczby nie dochodzi");
  if (auto b = bylSlaby.lock(); b && okno.status() == 1)
    if (auto* k = dynamic_cast<Kontrolka*>(b.get()); k && k->status() == 1) {
      k->setInputFocus();
      QApplication::processEvents();
    }
  return bledy;
}

std::vector<std::string> BledyNaglowkowList(WidokQt& widok, Okno& okno) {
  std::vector<std::string> bledy;
  if (!widok.qt(okno) || okno.status() != 1) return bledy;
  const std::string nazwaOkna = "„" + okno.title() + "”: ";
  dlaKontrolek(widok, okno, [&](Kontrolka& k) {
    auto* t = dynamic_cast<PrzegladarkaBazowa*>(&k) ? qobject_cast<QTableView*>(widok.wejscie(k)) : nullptr;
    if (!t || !t->model()) return;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(t);
    QHeaderView* h = t->horizontalHeader();
    const std::string lista = nazwaOkna + OpisKontrolki(k) + ": ";
    const int przed = t->horizontalScrollBar()->value();
    t->horizontalScrollBar()->setValue(t->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    for (int c = 0; c < t->model()->columnCount(); ++c) {
      if (t->isColumnHidden(c)) continue;
      const QString tytul = t->model()->headerData(c, Qt::Horizontal).toString().simplified();
      QAccessibleInterface* n = a ? a->child(c + 1) : nullptr;
      if (!n || n->role() != QAccessible::ColumnHeader) {
        bledy.push_back(lista + "nagłówek kolumny " + std::to_string(c + 1) + " niedostępny");
        continue;
      }
      if (n->text(QAccessible::Name) != tytul)
        bledy.push_back(lista + "nagłówek „" + S(tytul) + "” w dostępności: „" + S(n->text(QAccessible::Name)) + "”");
      const QRect sekcja = QRect(h->sectionViewportPosition(c), 0, h->sectionSize(c), h->height()) & h->viewport()->rect();
      const QRect ekran = sekcja.isEmpty() ? QRect() : QRect(h->viewport()->mapToGlobal(sekcja.topLeft()), sekcja.size());
      if (n->rect() != ekran)
        bledy.push_back(lista + "nagłówek „" + S(tytul) + "” po przewinięciu w " + napisRect(n->rect()) + ", a widać go w " + napisRect(ekran));
      if (ekran.isEmpty() && !n->state().invisible && !n->state().offscreen)
        bledy.push_back(lista + "nagłówek „" + S(tytul) + "” przewinięty poza widok zgłasza się jako widoczny");
    }
    t->horizontalScrollBar()->setValue(przed);
  });
  return bledy;
}

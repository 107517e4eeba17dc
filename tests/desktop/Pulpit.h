#pragma once
// What the desktop tests share: one QApplication on the offscreen platform,
// the view attached, and helpers that act on the Qt widgets as a user does.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include <unistd.h>

#include "desktop/DialogiQt.h"
#include "desktop/WidokQt.h"

// The offscreen platform shows one screen as small as a bookkeeper's:
// 1366×768, where windows are placed and kept whole.
inline QApplication& Aplikacja() {
  static int argc = 3;
  static char nazwa[] = "testy_desktop";
  static char opcja[] = "-platform";
  static std::string platforma;
  static char* argv[] = {nazwa, opcja, nullptr, nullptr};
  static QApplication* a = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Read when the application starts; one file a process, as tests run side by side.
    const auto plik = std::filesystem::temp_directory_path() / ("testy_desktop_ekran_" + std::to_string(getpid()) + ".json");
    std::ofstream(plik) << R"({"screens": [{"name": "ekran", "x": 0, "y": 0, "width": 1366, "height": 768}]})";
    platforma = "offscreen:configfile=" + plik.string();
    argv[2] = platforma.data();
    auto* app = new AplikacjaPulpitu(argc, argv);
    std::filesystem::remove(plik);
    ZaladujTlumaczeniaQt();
    return app;
  }();
  return *a;
}

// A failed comparison of texts shows them as text, not as UTF-16 code units.
inline void PrintTo(const QString& s, std::ostream* o) { *o << '"' << s.toStdString() << '"'; }

// Shows the Qt window of a model window and makes it the active one, so
// that clicks and keys reach it as they would a user's.
inline QWidget* Aktywuj(WidokQt& w, Okno& o) {
  QWidget* q = w.qt(o);
  if (!q) return nullptr;
  q->show();
  q->activateWindow();
  QApplication::setActiveWindow(q);
  QApplication::processEvents();
  return q;
}

// Types key by key; letters outside ASCII (ą, ż…) as key events with text.
// The totals row's figures under a list, left to right, its "Razem" left out.
inline std::vector<std::string> SumyStopki(WidokQt& widok, Okno& o) {
  QWidget* okno = widok.qt(o);
  auto* stopka = okno->findChild<QWidget*>(QStringLiteral("sumy"));
  if (!stopka) return {};
  std::vector<std::pair<int, std::string>> l;
  for (auto* n : stopka->findChildren<QLabel*>())
    if (n->isVisibleTo(stopka) && !n->text().trimmed().isEmpty() && n->text() != QStringLiteral("Razem"))
      l.emplace_back(n->mapTo(okno, QPoint()).x(), n->text().simplified().toStdString());
  std::sort(l.begin(), l.end());
  std::vector<std::string> w;
  for (auto& [x, t] : l) w.push_back(t);
  return w;
}

inline void Pisz(QWidget* w, const QString& tekst) {
  for (QChar c : tekst) {
    if (c.unicode() < 128) QTest::keyClick(w, c.toLatin1());
    else QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// Clicks into a widget (focus arrives as from the mouse) and types over its text.
inline void Wpisz(QWidget* w, const QString& tekst) {
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2));
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
  Pisz(w, tekst);
}

// Runs `krok` once the next nested loop (a modal window) is running.
inline void WPetli(std::function<void()> krok) { QTimer::singleShot(0, std::move(krok)); }

// Runs `krok` once `warunek` holds, checked from whatever event loop runs
// (a message box, a file dialog, a modal window). After 30 s it gives up,
// fails the test and cancels what is waiting, so that no loop hangs; a
// passing test never waits that long, but a loaded machine (a checked build
// beside other builds) can take seconds to open a window.
inline void Gdy(std::function<bool()> warunek, std::function<void()> krok) {
  auto* t = new QTimer;
  t->setInterval(2);
  auto start = std::make_shared<QElapsedTimer>();
  start->start();
  QObject::connect(t, &QTimer::timeout, [=] {
    if (warunek()) {
      t->stop();
      t->deleteLater();
      krok();
    } else if (start->elapsed() > 30000) {
      t->stop();
      t->deleteLater();
      ADD_FAILURE() << "nie doczekano się okna";
      if (auto* m = QApplication::activeModalWidget()) m->close();
      auto o = Okno::otwarte();
      if (!o.empty()) o.back()->anuluj();
    }
  });
  t->start();
}

// Answers the next message box with a key once it is up in front of the user;
// `przyciski` gets the captions of its buttons.
inline void OdpowiedzKlawiszem(Qt::Key klawisz, Qt::KeyboardModifiers m, QStringList& przyciski) {
  Gdy([] {
    auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return b && QApplication::activeWindow() == b;
  }, [klawisz, m, &przyciski] {
    auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    for (auto* x : b->buttons()) przyciski << x->text();
    QTest::keyClick(b, klawisz, m);
  });
}

// The newest open model window of type T, or null.
template <class T>
T* Otwarte() {
  auto o = Okno::otwarte();
  for (auto it = o.rbegin(); it != o.rend(); ++it)
    if (auto* t = dynamic_cast<T*>(*it); t && t->status() == 1) return t;
  return nullptr;
}

template <class T>
T* Dialog() {
  return qobject_cast<T*>(QApplication::activeModalWidget());
}

// The Qt button captioned `napis` in a window (a key shown after it, as in
// "OK (Ctrl+S)", is not part of the caption).
inline QPushButton* Przycisk_(QWidget* okno, const QString& napis) {
  for (auto* b : okno->findChildren<QPushButton*>())
    if (b->text() == napis || b->text().startsWith(napis + QStringLiteral(" ("))) return b;
  return nullptr;
}

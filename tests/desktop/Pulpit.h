#pragma once
// What the desktop tests share: one QApplication on the offscreen platform,
// the view attached, and helpers that act on the Qt widgets as a user does.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include "desktop/WidokQt.h"

inline QApplication& Aplikacja() {
  static int argc = 1;
  static char nazwa[] = "testy_desktop";
  static char* argv[] = {nazwa, nullptr};
  static QApplication* a = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new QApplication(argc, argv);
  }();
  return *a;
}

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

// Clicks into a widget (focus arrives as from the mouse) and types.
inline void Wpisz(QWidget* w, const QString& tekst) {
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2));
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
  QTest::keyClicks(w, tekst);
}

// Runs `krok` once the next nested loop (a modal window) is running.
inline void WPetli(std::function<void()> krok) { QTimer::singleShot(0, std::move(krok)); }

#pragma once
// The fixture of the tests that drive the main window: a fixed day (the
// period a company opens at follows the calendar), the main window made on
// first use over the test's own folder and settings, the view, and the
// dialogs answered by script; everything closed again afterwards.
#include <QAction>
#include <QSettings>
#include <gtest/gtest.h>

#include <memory>

#include "Pulpit.h"
#include "desktop/OknoGlowne.h"
#include "platform/Funkcje.h"
#include "support/DialogiSkryptowe.h"
#include "support/FolderTymczasowy.h"

class TestPulpitu : public ::testing::Test {
 protected:
  void SetUp() override {
    Aplikacja();
    Zegar::ustaw(Data(2025, 5, 14));
  }
  void TearDown() override {
    Zegar::przywroc();
    glowne_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ZamknijWszystkieDane();
  }
  OknoGlowne& glowne() {
    if (!glowne_) glowne_ = std::make_unique<OknoGlowne>(widok, ustawienia);
    return *glowne_;
  }
  // Chooses the menu row: the newest open window of type T, null when none opened.
  template <class T>
  T* zMenu(const QString& wiersz) {
    glowne().akcja(wiersz)->trigger();
    return Otwarte<T>();
  }

  FolderTymczasowy f_;
  QSettings ustawienia{QString::fromStdString((f_ / "okna.ini").string()), QSettings::IniFormat};
  WidokQt widok;
  DialogiSkryptowe dialogi;
  std::unique_ptr<OknoGlowne> glowne_;
};

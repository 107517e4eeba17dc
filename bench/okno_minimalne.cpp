// The yardstick of the desktop program's start: a plain Qt Widgets program, a
// main window with a menu bar, which stops at the same point as
// `ksiegowosc-okna --biblioteki` (its window's first paint) and prints the
// libraries it has loaded by then. Its window is maximised, as the program's
// opens on a first start and stays after (its geometry is kept), so that both
// paint the same area; "--800x600" gives the window of that size instead.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include <cstring>

#include "desktop/PierwszeMalowanie.h"

int main(int argc, char* argv[]) {
  const bool maly = argc > 1 && std::strcmp(argv[1], "--800x600") == 0;
  QApplication app(argc, argv);
  QMainWindow okno;
  okno.setWindowTitle(QStringLiteral("Okno"));
  QMenu* m = okno.menuBar()->addMenu(QStringLiteral("&Plik"));
  m->addAction(QStringLiteral("&Zakończ"), &app, &QApplication::quit);
  okno.resize(800, 600);
  if (!maly) okno.setWindowState(Qt::WindowMaximized);
  PoPierwszymMalowaniu(&okno, [] {
    WypiszWczytaneBiblioteki();
    QCoreApplication::quit();
  });
  okno.show();
  return app.exec();
}

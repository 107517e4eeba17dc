// The yardstick of the desktop program's start: a plain Qt Widgets program, a
// main window with a menu bar, which stops at the same point as
// `ksiegowosc-okna --biblioteki` (its window's first paint) and prints the
// libraries it has loaded by then.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include "desktop/PierwszeMalowanie.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow okno;
  okno.setWindowTitle(QStringLiteral("Okno"));
  QMenu* m = okno.menuBar()->addMenu(QStringLiteral("&Plik"));
  m->addAction(QStringLiteral("&Zakończ"), &app, &QApplication::quit);
  okno.resize(800, 600);
  PoPierwszymMalowaniu(&okno, [] {
    WypiszWczytaneBiblioteki();
    QCoreApplication::quit();
  });
  okno.show();
  return app.exec();
}

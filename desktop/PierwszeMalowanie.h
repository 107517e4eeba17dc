#pragma once
// The moment a window is first on the screen: its first paint has been
// done. The desktop program's `--biblioteki` and the start benchmark's
// plain Qt program both stop there, so that the two are timed to the same point.
#include <link.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <utility>

// Runs `f` once, in the event loop, right after `okno`'s first paint.
inline void PoPierwszymMalowaniu(QWidget* okno, std::function<void()> f) {
  class Straz : public QObject {
   public:
    Straz(QObject* rodzic, std::function<void()> f) : QObject(rodzic), f_(std::move(f)) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint && f_) {
        // After the paint itself: the filter runs before it.
        QTimer::singleShot(0, parent(), std::exchange(f_, {}));
      }
      return false;
    }

   private:
    std::function<void()> f_;
  };
  okno->installEventFilter(new Straz(okno, std::move(f)));
}

// Every shared object the process has loaded, by its path, one a line.
inline void WypiszWczytaneBiblioteki() {
  dl_iterate_phdr(
      [](dl_phdr_info* i, size_t, void*) {
        if (i->dlpi_name && *i->dlpi_name) std::printf("%s\n", i->dlpi_name);
        return 0;
      },
      nullptr);
  std::fflush(stdout);
}

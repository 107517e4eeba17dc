#pragma once
// A window a command opened is closed when the command's scope ends, perhaps
// while an error is on its way out. Closing writes what the window left (its
// work area's pending row): a storage refusing that then is told on the
// console, never thrown from a destructor (which would end the program).
#include <exception>
#include <iostream>

#include "platform/rdzen/Kontrolka.h"
#include "platform/rdzen/Zdarzenie.h"

template <class W>
void ZamknijOknoPolecenia(const W& okno) noexcept {
  try {
    if (okno) okno->destroy();
  } catch (...) {
    try {
      std::cerr << OpisBleduDlaUzytkownika(std::current_exception()) << "\n";
    } catch (...) {
    }
  }
}

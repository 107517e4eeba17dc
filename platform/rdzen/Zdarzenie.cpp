#include "Zdarzenie.h"

#include <exception>
#include <system_error>
#include <typeinfo>

#include "../funkcje/Diagnostyka.h"
#include "../funkcje/Dialogi.h"
#include "../runtime/Blad.h"
#include "../runtime/BledySystemu.h"
#include "../runtime/Wartosc.h"

namespace {
const char* const kPrzerwana = "Operacja została przerwana z powodu błędu programu. Szczegóły zapisano w dzienniku.";
}  // namespace

std::string OpisBleduDlaUzytkownika(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const BladProgramu& b) {
    return b.pelnyOpis() + "\n\n" + kPrzerwana;
  } catch (const BladKlasy& b) {
    return b.pelnyOpis() + "\n\n" + kPrzerwana;
  } catch (const BladWykonania& b) {
    // A refusal, bad data or a failed expression: the text says what to do.
    return b.pelnyOpis();
  } catch (const std::system_error& b) {
    // A file or folder the system refused: the user can act on it.
    return OpisBleduPliku(b);
  } catch (...) {
    return kPrzerwana;
  }
}

namespace {
std::string szczegoly(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const BladUzytkownika& b) {
    return "odmowa: " + b.pelnyOpis();
  } catch (const BladDanych& b) {
    return "błędne dane: " + b.pelnyOpis();
  } catch (const BladProgramu& b) {
    return "błąd programu: " + b.pelnyOpis();
  } catch (const BladKlasy& b) {
    return "błąd programu: " + b.pelnyOpis();
  } catch (const BladWykonania& b) {
    return b.pelnyOpis();
  } catch (const std::exception& b) {
    return std::string("nieoczekiwany wyjątek ") + typeid(b).name() + ": " + b.what();
  } catch (...) {
    return "nieznany wyjątek";
  }
}
}  // namespace

void ZglosBladZdarzenia(std::string_view gdzie, std::exception_ptr e, const std::string& tytul) {
  // Neither the log nor the message box may throw out of the boundary.
  try {
    Diagnostyka::raportujBlad("[" + std::string(gdzie) + "] " + szczegoly(e));
  } catch (...) {
  }
  try {
    Niepowodzenie(OpisBleduDlaUzytkownika(e), tytul);
  } catch (...) {
  }
}

namespace {
thread_local int gGlebokoscZdarzen = 0;
}  // namespace

bool WTrakcieZdarzenia() { return gGlebokoscZdarzen > 0; }

bool WykonajZdarzenie(std::string_view gdzie, const std::function<void()>& f, const std::string& tytul) {
  struct Glebokosc {
    Glebokosc() { ++gGlebokoscZdarzen; }
    ~Glebokosc() { --gGlebokoscZdarzen; }
  } glebokosc;
  try {
    f();
    return true;
  } catch (...) {
    ZglosBladZdarzenia(gdzie, std::current_exception(), tytul);
    return false;
  }
}

BlokPtr zdarzenie(std::string gdzie, std::function<void()> f) {
  return UtworzBlok([gdzie = std::move(gdzie), f = std::move(f)](Argumenty) {
    WykonajZdarzenie(gdzie, f);
    return Wartosc();
  });
}

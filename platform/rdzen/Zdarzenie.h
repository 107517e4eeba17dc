#pragma once
// The one boundary around every entry from a view into the window model: a
// click, a key, a menu choice, a line of the console driver. A handler that
// fails never ends the program: the user gets `Niepowodzenie` with the
// error's own text, the window stays open and the log gets the detail.
#include <concepts>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "../runtime/Bledy.h"

// A step the window driver cannot act on (no such widget, one no user could
// reach, a command it does not know): the script's fault, not a handler's,
// so the driver's caller reports it in its own output.
class BladSterownika : public BladUzytkownika {
 public:
  using BladUzytkownika::BladUzytkownika;
};

// Event slots are named by text; a misspelt name would simply never fire.
// So every name is declared once: the framework's own in Kontrolka.cpp, a
// layer's own beside the registration of its widgets (at load). Setting,
// reading or running a slot by a name never declared is a BladProgramu.
void ZadeklarujZdarzenia(std::initializer_list<const char*> nazwy);
bool ZdarzenieZadeklarowane(std::string_view nazwa);
struct DeklaracjaZdarzen {
  DeklaracjaZdarzen(std::initializer_list<const char*> nazwy) { ZadeklarujZdarzenia(nazwy); }
};

// Runs the handler; false when it failed (and the user has been told).
// `gdzie` names the entry in the log ("przycisk Zapisz", "menu Firma");
// `tytul` is the title of the error box.
bool WykonajZdarzenie(std::string_view gdzie, const std::function<void()>& f, const std::string& tytul = "");
// A handler of the user's event is running, a question or window of its
// nested loop included: what a view does on its own (a list read again when
// its window comes forward) waits, so that rows do not move under it.
bool WTrakcieZdarzenia();
// The boundary's answer to an error already caught: the log, then the box.
void ZglosBladZdarzenia(std::string_view gdzie, std::exception_ptr e, const std::string& tytul = "");

// The text the user is shown for the exception in flight (call inside catch).
std::string OpisBleduDlaUzytkownika(std::exception_ptr e);

class Blok;
// The block a button, menu row or list slot runs: each call goes through
// WykonajZdarzenie; the slot's arguments are not handed on.
std::shared_ptr<Blok> zdarzenie(std::string gdzie, std::function<void()> f);

// A handler wrapped so that each call goes through WykonajZdarzenie.
// It takes exactly the arguments the handler takes, so that a signal with
// more arguments than the handler wants still connects to it.
template <class F>
auto Chronione(std::string gdzie, F f) {
  return [gdzie = std::move(gdzie), f = std::move(f)](auto&&... a) -> void
           requires std::invocable<const F&, decltype(a)...>
  { WykonajZdarzenie(gdzie, [&] { f(std::forward<decltype(a)>(a)...); }); };
}

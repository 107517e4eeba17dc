#pragma once
// The window model: every window, panel, field and button is a Kontrolka that
// holds its own state and its event slots (code blocks). Nothing here knows
// a toolkit. Positions are in the parent's coordinates with y counted upwards
// from the bottom edge, as the form layouts give them.
//
// How a desktop view attaches: implement WidokOkien and pass it to
// UstawWidokOkien() before windows are made (windows already open are found
// with Okno::otwarte() and walked with DlaKazdej). From then on every widget
// created, destroyed or changed is reported to it; the view keeps its own
// toolkit object per widget in Kontrolka::daneWidoku (the model never looks
// inside), reads what to show from the widget (rodzajKlasy(), pozycja(),
// napis(), Pole::PobierzZawartosc(), the browser's rows) and turns the
// user's actions into the same calls SterownikOkien makes: Okno::ustawFokus,
// Pole::wpisz, PoleZaznaczenia::zaznacz, PoleZwijane::wybierz,
// Przycisk::nacisnij, Okno::keyboard, PrzegladarkaBazowa::przejdzDo and
// wybierzWiersz. Handlers then run in one order whichever way the change
// came. A view also runs nested loops (uruchomPetle) and pop-up menus
// (pokazMenu); with no view attached, EVENTLOOP runs the scripted steps of
// SterownikOkien instead and menus take its queued choices.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../runtime/Obiekt.h"
#include "../runtime/Wartosc.h"

struct Punkt {
  int x = 0, y = 0;
  friend bool operator==(const Punkt&, const Punkt&) = default;
};
struct Rozmiar {
  int szer = 0, wys = 0;
  friend bool operator==(const Rozmiar&, const Rozmiar&) = default;
};
// {x, y} / {width, height} arrays as callers pass them; missing parts are 0.
Punkt PunktZ(const Wartosc& w);
Rozmiar RozmiarZ(const Wartosc& w);
Wartosc Wartosc2(int a, int b);

// Key codes: a Windows virtual-key code plus 65536; Enter, Esc and the Ctrl
// letters as plain codes; Alt with a digit as 0x90000 + the digit's code.
namespace klawisz {
constexpr int Enter = 13;
constexpr int Esc = 27;
constexpr int Tab = 9;
constexpr int CtrlQ = 17, CtrlW = 23, CtrlE = 5, CtrlR = 18;
constexpr int CtrlS = 19;  // saves an edit window
constexpr int Wirtualny = 65536;
constexpr int VK(int vk) { return Wirtualny + vk; }
constexpr int F(int n) { return VK(0x6F + n); }  // F1 = VK 0x70
constexpr int Alt(char cyfra) { return 0x90000 + cyfra; }  // Alt+4 = 589876
bool jestEnter(int k);
bool jestEsc(int k);
// A key as a button or a window's help names it: "F5", "Ctrl+S"; empty for others.
std::string nazwa(int kod);
}  // namespace klawisz

class Kontrolka;
class Okno;
class PrzegladarkaBazowa;
class MenuPodreczne;
using KontrolkaPtr = std::shared_ptr<Kontrolka>;

// What changed in a widget's state, for the view.
enum class Atrybut { Wlaczenie, Widocznosc, Napis, Polozenie, Rozmiar, Kolory, Tytul, Elementy, Wymagane };

class WidokOkien {
 public:
  virtual ~WidokOkien() = default;
  virtual void utworzono(Kontrolka&) {}
  virtual void zniszczono(Kontrolka&) {}
  virtual void zmienionoStan(Kontrolka&, Atrybut) {}
  virtual void zmienionoWartosc(Kontrolka&) {}
  virtual void fokus(Kontrolka*) {}
  virtual void zmienionoWiersze(PrzegladarkaBazowa&) {}
  // Runs the toolkit's loop until the window closes; false: no loop here
  // (the model then runs the scripted steps).
  virtual bool uruchomPetle(Okno&) { return false; }
  // Lets the user's input waiting for a window reach it while work runs on
  // this thread (a progress window's "Przerwij"); other windows stay blocked.
  virtual void przetworzZdarzenia(Okno&) {}
  // Shows a pop-up menu and waits for the user: the 1-based item chosen,
  // 0 for none, -1 when the view does not show menus (the queued choice is
  // taken instead).
  virtual int pokazMenu(MenuPodreczne&, Kontrolka* /*przy*/) { return -1; }
  // A hint at a widget (SHOWHELP); the model keeps the last one either way.
  virtual void pokazPodpowiedz(Kontrolka&, const std::string& /*tekst*/) {}
  // Shows a file (an attachment) in the system's viewer for its kind.
  virtual void pokazPlik(const std::string& /*sciezka*/) {}
  // Shows a rendered PDF page over the window in front, once its loop runs.
  virtual void pokazPodgladPdf(const std::string& /*sciezka*/, const std::string& /*tytul*/) {}
  // The user sees the windows and can work in one offered to them; a command
  // driving a window for its own ends does not.
  virtual bool uzytkownikWidziOkna() const { return false; }
};
void UstawWidokOkien(WidokOkien* w);
WidokOkien* BiezacyWidokOkien();
// Windows are on a screen before the user (not driven by a command).
bool OknaPrzedUzytkownikiem();

class Kontrolka : public Obiekt {
 public:
  Kontrolka(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  ~Kontrolka() override;

  // Registered class of the framework type nearest to this one: subclasses
  // made in C++ (a test's window) answer messages of their framework base.
  Klasa& klasa() const override;
  const std::string& rodzajKlasy() const { return klasaRdzenia_; }

  // ---- tree
  Kontrolka* rodzic() const { return rodzic_; }
  const std::vector<KontrolkaPtr>& childList() const { return dzieci_; }
  Okno* okno();  // the window this widget lives in (itself for a window)
  void dodajDziecko(KontrolkaPtr d);
  // Moves this widget just before its sibling `nastepny` among its parent's
  // children: the Tab order follows the children's order, so a caption's box
  // made after its field still comes first.
  void przeniesPrzed(const Kontrolka& nastepny);

  // ---- life
  virtual Kontrolka& create(const Wartosc& pomoc = Wartosc());
  virtual void destroy();
  int status() const { return status_; }  // 1 while created

  // ---- state
  Punkt pozycja() const { return poz_; }
  Rozmiar currentSize() const { return rozm_; }
  void setPos(Punkt p);
  void setSize(Rozmiar r);
  bool isEnabled() const { return wlaczona_; }
  virtual void enable();
  virtual void disable(bool = false);
  bool isVisible() const { return widoczna_; }
  virtual void show();
  virtual void hide();
  const std::string& napis() const { return napis_; }
  virtual void ustawNapis(std::string n);
  void setColorFg(const Wartosc& k) { kolorFg_ = k; zglosStan(Atrybut::Kolory); }
  void setColorBg(const Wartosc& k) { kolorBg_ = k; zglosStan(Atrybut::Kolory); }
  const Wartosc& kolorFg() const { return kolorFg_; }
  const Wartosc& kolorBg() const { return kolorBg_; }
  bool tabStop = true;
  bool wymagana() const { return wymagana_; }
  void wymagane(bool tak = true) { wymagana_ = tak; zglosStan(Atrybut::Wymagane); }
  Wartosc helpLink;        // help-topic number or hint text
  int skrotKlawiszowy = 0; // key code that reaches this widget
  Wartosc cargo;
  std::string nazwa;       // a caller's name for the widget (driver, dump)
  void lockUpdate(bool) {}
  void invalidateRect() { zglosStan(Atrybut::Elementy); }

  // Focus: moves the window's focus here (the previous field is left first).
  virtual void setInputFocus();
  bool maFokus();
  // Whether the widget can take focus from the user (fields and buttons).
  virtual bool przyjmujeFokus() const { return false; }

  // ---- event slots by name (bZmiana, killInputFocus, activate, ...)
  BlokPtr slot(const std::string& nazwa) const;
  void ustawSlot(const std::string& nazwa, BlokPtr b);
  // Runs a slot with (a1, a2, self) when it holds a block.
  Wartosc uruchomSlot(const std::string& nazwa, const Wartosc& a1 = Wartosc(), const Wartosc& a2 = Wartosc());

  // A value changed by the user's hand: the window learns that it holds
  // something to save.
  void zglosZmianeUzytkownika();

  // ---- the user's actions (driver and view): focus arrives, focus leaves.
  virtual void uzytkownikWchodzi();
  virtual void uzytkownikOpuszcza();
  // A key pressed while this widget has focus; true when it used it.
  virtual bool klawisz(int kod);

  // ---- dump: one line describing the widget, and its rows when it has them.
  virtual std::string opisZrzutu() const;
  virtual void zrzutWierszy(std::string& /*wyj*/, const std::string& /*wciecie*/) const {}

  // What the view keeps for this widget.
  std::any daneWidoku;

 protected:
  void zglosStan(Atrybut a);
  void zglosWartosc();
  void odlaczOdRodzica();
  std::string klasaRdzenia_ = "Kontrolka";
  int status_ = 0;
  // Set by a window: every field's value change asks for its window, and a
  // walk up the tree with a type test on each level cost more than the change.
  bool jestOknem_ = false;

 private:
  Kontrolka* rodzic_;
  std::vector<KontrolkaPtr> dzieci_;
  Punkt poz_;
  Rozmiar rozm_;
  bool wlaczona_ = true, widoczna_ = true, wymagana_ = false;
  std::string napis_;
  Wartosc kolorFg_, kolorBg_;
  std::map<std::string, BlokPtr> sloty_;  // key upper case
};

// new + attach to the parent: the framework's `new` (then `create`).
template <class T, class... A>
std::shared_ptr<T> Nowy(Kontrolka* rodzic, A&&... a) {
  auto p = std::make_shared<T>(rodzic, std::forward<A>(a)...);
  if (rodzic) rodzic->dodajDziecko(p);
  return p;
}

// The text dump of a widget and everything inside it.
std::string ZrzutOkna(const Kontrolka& k);

// Walks the tree depth-first in creation order.
void DlaKazdej(Kontrolka& k, const std::function<void(Kontrolka&)>& f);
// The first widget below `k` whose name, caption or (for a field) label is `nazwa`.
Kontrolka* ZnajdzKontrolke(Kontrolka& k, std::string_view nazwa);

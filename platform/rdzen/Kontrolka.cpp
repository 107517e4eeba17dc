/*
 * Keeps the widget tree and each widget's state, and reports changes to the one attached view, if
 * any. A parent holds its children by shared pointers while a child points up with a plain one, so
 * adding, moving and destroying have to keep both directions in step. State and value changes are
 * reported only while status is 1, so whatever is set before create has to be read by the view
 * when it hears of the creation. Event handlers are blocks in a map on each widget, under names
 * that must first be in a process-wide set. Dumps and searches walk the same child lists.
 */
#include "Kontrolka.h"

#include <set>

#include "Pomocnicze.h"
#include "Zdarzenie.h"

#include <algorithm>

#include "../runtime/Blad.h"
#include "../runtime/Tekst.h"
#include "Kontrolki.h"
#include "Okno.h"

namespace {
// Not owned: whoever attaches a view must detach it before it goes away. Null means no view, so
// each use tests it first.
WidokOkien* g_widok = nullptr;
}

void UstawWidokOkien(WidokOkien* w) { g_widok = w; }
WidokOkien* BiezacyWidokOkien() { return g_widok; }
bool OknaPrzedUzytkownikiem() { return g_widok && g_widok->uzytkownikWidziOkna(); }

// Enter comes either as plain 13 or as the virtual code 65536 + 13 = 65549.
bool klawisz::jestEnter(int k) { return k == Enter || k == VK(0x0D); }

std::string klawisz::nazwa(int kod) {
  // Code 19 gives 'A' + 18, so "Ctrl+S". Enter (13) and Tab (9) share this range and come out as
  // "Ctrl+M" and "Ctrl+I".
  if (kod >= 1 && kod <= 26) return std::string("Ctrl+") + static_cast<char>('A' + kod - 1);
  if (kod >= F(1) && kod <= F(12)) return "F" + std::to_string(kod - F(1) + 1);
  return {};
}
bool klawisz::jestEsc(int k) { return k == Esc || k == VK(0x1B); }

Punkt PunktZ(const Wartosc& w) {
  // Elements are counted from 1, and anything but an array gives (0, 0).
  if (!w.jestTablica()) return {};
  return {w[1].calkowitaLub(0), w[2].calkowitaLub(0)};
}
Rozmiar RozmiarZ(const Wartosc& w) {
  if (!w.jestTablica()) return {};
  return {w[1].calkowitaLub(0), w[2].calkowitaLub(0)};
}
Wartosc Wartosc2(int a, int b) { return Wartosc::tablica({a, b}); }

// Only the upward pointer is set here. The parent does not list the widget until dodajDziecko is
// called, as Nowy does once a shared pointer exists.
Kontrolka::Kontrolka(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : rodzic_(rodzic), poz_(poz), rozm_(rozm) {}

// A widget dropped without destroy still leaves the view's books.
Kontrolka::~Kontrolka() {
  // The derived parts are already gone at this point, so the view can rely only on the base state
  // of the widget it is given.
  if (status_ == 1 && g_widok) g_widok->zniszczono(*this);
}

Klasa& Kontrolka::klasa() const {
  // Tries the exact C++ type first, then the framework name in klasaRdzenia_, then Obiekt; an
  // unregistered subclass therefore answers as the class its constructor named.
  if (Klasa* k = Rejestr::instancja().klasaTypu(typeid(*this))) return *k;
  if (Klasa* k = Rejestr::instancja().klasa(klasaRdzenia_)) return *k;
  return Obiekt::klasa();
}

Okno* Kontrolka::okno() {
  // The flag stands in for a type test, so only an Okno may set it; on any other type the cast
  // would be undefined.
  for (Kontrolka* k = this; k; k = k->rodzic_)
    if (k->jestOknem_) return static_cast<Okno*>(k);
  return nullptr;
}

void Kontrolka::dodajDziecko(KontrolkaPtr d) {
  if (!d || d.get() == this) return;
  // A widget made elsewhere moves here (a detail browser shown in a tab).
  if (d->rodzic_ && d->rodzic_ != this) {
    auto& stare = d->rodzic_->dzieci_;
    // The parameter d still holds a reference, so erasing it from the old list cannot delete the
    // widget.
    stare.erase(std::remove(stare.begin(), stare.end(), d), stare.end());
  }
  // A window is listed among the children but keeps the parent it was made with.
  if (dynamic_cast<Okno*>(d.get()) == nullptr) d->rodzic_ = this;
  // Adding the same child again changes nothing; a new one goes to the end and so comes last in
  // Tab order.
  if (std::find(dzieci_.begin(), dzieci_.end(), d) == dzieci_.end()) dzieci_.push_back(std::move(d));
}

Kontrolka& Kontrolka::create(const Wartosc& pomoc) {
  // On a widget already created, this is the only thing another create changes.
  if (!pomoc.nil()) helpLink = pomoc;
  if (status_ != 1) {
    status_ = 1;
    // Tab pages added before their group was created come into being with it.
    if (auto* g = dynamic_cast<GrupaZakladek*>(this))
      for (auto& s : g->zakladki()) s->create();
    // Reported after the pages' own create calls, so the view hears of a group after its pages.
    if (g_widok) g_widok->utworzono(*this);
  }
  return *this;
}

void Kontrolka::destroy() {
  // The parent's list may hold the last reference: keep this alive to the end.
  KontrolkaPtr ja = std::static_pointer_cast<Kontrolka>(weak_from_this().lock());
  // Never created and without children: it only leaves its parent, and the view hears nothing.
  if (status_ == 0 && dzieci_.empty()) {
    odlaczOdRodzica();
    return;
  }
  // Children go first, as a toolkit tears down a window.
  auto dzieci = dzieci_;
  // Walks a copy, because each child's destroy erases that child from dzieci_.
  for (auto& d : dzieci) d->destroy();
  dzieci_.clear();
  // The window must not go on naming a destroyed widget as its focus.
  if (Okno* o = okno(); o && o != this && o->fokus() == this) o->wyczyscFokus();
  bool byla = status_ == 1;
  // Cleared before the report, so changes made during it are not passed to the view and a repeated
  // destroy does not report again.
  status_ = 0;
  if (byla && g_widok) g_widok->zniszczono(*this);
  odlaczOdRodzica();
}

void Kontrolka::zglosZmianeUzytkownika() {
  if (Okno* o = okno()) o->zmianaUzytkownika();
}

void Kontrolka::przeniesPrzed(const Kontrolka& nastepny) {
  // Both widgets must share a parent; otherwise the order stays as it is.
  if (!rodzic_ || nastepny.rodzic_ != rodzic_ || &nastepny == this) return;
  auto& l = rodzic_->dzieci_;
  auto ja = std::find_if(l.begin(), l.end(), [this](const KontrolkaPtr& d) { return d.get() == this; });
  if (ja == l.end()) return;
  KontrolkaPtr trzymaj = *ja;
  l.erase(ja);
  // Looked up after the erase, which invalidates earlier positions. Moving C before A in A, B, C
  // leaves A, B and then gives C, A, B.
  auto gdzie = std::find_if(l.begin(), l.end(), [&](const KontrolkaPtr& d) { return d.get() == &nastepny; });
  l.insert(gdzie, std::move(trzymaj));
}

// A destroyed widget leaves its parent (an editor opened per cell does not pile up).
void Kontrolka::odlaczOdRodzica() {
  // A destroyed window stays in its parent's list.
  if (!rodzic_ || dynamic_cast<Okno*>(this)) return;
  auto& l = rodzic_->dzieci_;
  auto it = std::find_if(l.begin(), l.end(), [this](const KontrolkaPtr& d) { return d.get() == this; });
  // This may drop the last reference, which is why destroy holds one of its own until it returns.
  if (it != l.end()) l.erase(it);
}

void Kontrolka::setPos(Punkt p) {
  // Position, size and caption are reported even when the new value equals the old one, unlike the
  // switches below.
  poz_ = p;
  zglosStan(Atrybut::Polozenie);
}
void Kontrolka::setSize(Rozmiar r) {
  rozm_ = r;
  zglosStan(Atrybut::Rozmiar);
}
void Kontrolka::enable() {
  // Already enabled means nothing to report; disable, show and hide stop early in the same way.
  if (wlaczona_) return;
  wlaczona_ = true;
  zglosStan(Atrybut::Wlaczenie);
}
void Kontrolka::disable(bool) {
  if (!wlaczona_) return;
  wlaczona_ = false;
  zglosStan(Atrybut::Wlaczenie);
}
void Kontrolka::show() {
  if (widoczna_) return;
  widoczna_ = true;
  zglosStan(Atrybut::Widocznosc);
}
void Kontrolka::hide() {
  if (!widoczna_) return;
  widoczna_ = false;
  zglosStan(Atrybut::Widocznosc);
}
void Kontrolka::ustawNapis(std::string n) {
  napis_ = std::move(n);
  zglosStan(Atrybut::Napis);
}

void Kontrolka::setInputFocus() {
  // A field on a tab that is not shown brings its tab forward first.
  for (Kontrolka* k = this; k && k->rodzic_; k = k->rodzic_) {
    // Pages are numbered from 1, so the page at index 2 is chosen with wybierz(3). With nested
    // groups the inner page is switched first, then the outer one.
    if (auto* g = dynamic_cast<GrupaZakladek*>(k->rodzic_)) {
      const auto& z = g->zakladki();
      for (size_t i = 0; i < z.size(); ++i)
        if (z[i].get() == k && g->aktywna() != static_cast<int>(i + 1)) g->wybierz(static_cast<int>(i + 1));
    }
  }
  if (Okno* o = okno()) o->ustawFokus(this);
}
bool Kontrolka::maFokus() {
  Okno* o = okno();
  return o && o->fokus() == this;
}

namespace {
std::set<std::string, std::less<>>& zadeklarowane() {
  // Built on first use, so other files may declare names during static initialisation, whatever
  // order they are initialised in.
  static std::set<std::string, std::less<>> z = [] {
    std::set<std::string, std::less<>> s;
    for (const char* n : {"bZmiana", "dataZmieniona", "godzinaZmieniona", "killInputFocus", "setInputFocus", "keyBoard", "activate",
                          "selected", "scroll", "itemMarked", "itemSelected", "headerSelected", "update", "bWybierz", "tabActivate", "up", "down"})
      s.insert(WielkieAscii(n));
    return s;
  }();
  return z;
}

std::string znanaNazwa(const std::string& n) {
  std::string k = WielkieAscii(n);
  // A misspelt name stops with an error instead of becoming a slot that never runs. The upper-case
  // form returned is the key in sloty_, so letter case does not matter to callers.
  if (!zadeklarowane().count(k)) throw BladProgramu("Nieznane zdarzenie kontrolki: " + n + ".");
  return k;
}
}  // namespace

void ZadeklarujZdarzenia(std::initializer_list<const char*> nazwy) {
  // Names are only ever added, and this has to happen before a slot of that name is read or set.
  for (const char* n : nazwy) zadeklarowane().insert(WielkieAscii(n));
}
bool ZdarzenieZadeklarowane(std::string_view n) { return zadeklarowane().count(WielkieAscii(n)) != 0; }

BlokPtr Kontrolka::slot(const std::string& n) const {
  auto it = sloty_.find(znanaNazwa(n));
  return it == sloty_.end() ? nullptr : it->second;
}
// Replaces the earlier block; an empty one switches the handler off, since uruchomSlot then finds
// nothing to run.
void Kontrolka::ustawSlot(const std::string& n, BlokPtr b) { sloty_[znanaNazwa(n)] = std::move(b); }

Wartosc Kontrolka::uruchomSlot(const std::string& n, const Wartosc& a1, const Wartosc& a2) {
  BlokPtr b = slot(n);
  if (!b) return Wartosc();
  // Needs a widget held by a shared pointer, and throws otherwise; without a handler the function
  // has already returned.
  ObiektPtr ja = shared_from_this();  // the handler may destroy the widget
  return Eval(b, a1, a2, Wartosc(ja));
}

void Kontrolka::uzytkownikWchodzi() { uruchomSlot("setInputFocus"); }
// The base does not run killInputFocus; a class that wants it run on leaving has to override this.
void Kontrolka::uzytkownikOpuszcza() {}

bool Kontrolka::klawisz(int kod) {
  if (!slot("keyBoard")) return false;
  Wartosc w = uruchomSlot("keyBoard", kod);
  // A handler that answers with anything but a logical value counts as not having used the key.
  return w.logicznaLub(false);
}

void Kontrolka::zglosStan(Atrybut a) {
  if (g_widok && status_ == 1) g_widok->zmienionoStan(*this, a);
}
void Kontrolka::zglosWartosc() {
  if (g_widok && status_ == 1) g_widok->zmienionoWartosc(*this);
}

std::string Kontrolka::opisZrzutu() const {
  std::string s = klasaRdzenia_;
  if (!nazwa.empty()) s += " [" + nazwa + "]";
  if (!napis_.empty()) s += " \"" + napis_ + "\"";
  s += " @(" + std::to_string(poz_.x) + "," + std::to_string(poz_.y) + ")";
  // The size is left out only when both parts are zero, so a full line reads: Kontrolka [ok]
  // "Zapisz" @(10,20) 80x21.
  if (rozm_.szer || rozm_.wys) s += std::string(" ") + std::to_string(rozm_.szer) + "x" + std::to_string(rozm_.wys);
  return s;
}

namespace {
void zrzut(const Kontrolka& k, std::string& wyj, const std::string& wciecie) {
  std::string s = k.opisZrzutu();
  if (!k.isEnabled()) s += " {wyłączone}";
  if (!k.isVisible()) s += " {ukryte}";
  if (k.wymagana()) s += " {wymagane}";
  if (k.skrotKlawiszowy) s += " {klawisz " + std::to_string(k.skrotKlawiszowy) + "}";
  // The cast is needed because maFokus is not const, though it changes nothing.
  if (const_cast<Kontrolka&>(k).maFokus()) s += " {fokus}";
  wyj += wciecie + s + "\n";
  // A widget's own rows come before its children, both two spaces deeper than its line.
  k.zrzutWierszy(wyj, wciecie + "  ");
  for (auto& d : k.childList()) zrzut(*d, wyj, wciecie + "  ");
}
}  // namespace

std::string ZrzutOkna(const Kontrolka& k) {
  std::string wyj;
  zrzut(k, wyj, "");
  return wyj;
}

void DlaKazdej(Kontrolka& k, const std::function<void(Kontrolka&)>& f) {
  f(k);
  // Copied after f has run, so children that f adds to k are visited too, and the shared pointers
  // keep them alive if a later call removes them.
  auto dzieci = k.childList();
  for (auto& d : dzieci) DlaKazdej(*d, f);
}

Kontrolka* ZnajdzKontrolke(Kontrolka& k, std::string_view n) {
  Kontrolka* wynik = nullptr;
  DlaKazdej(k, [&](Kontrolka& x) {
    // The walk goes on after a match, but the first one is kept. The starting widget itself is
    // never the answer.
    if (!wynik && &x != &k && (x.nazwa == n || (!x.napis().empty() && x.napis() == n))) wynik = &x;
  });
  return wynik;
}

namespace {
Rejestracja<Kontrolka> rKontrolka("Kontrolka", "", "Rdzen", [](Definicja<Kontrolka>& d) {
  using K = Kontrolka;
  d.metoda("create", &K::create)
      .metoda("destroy", &K::destroy)
      .metoda("show", &K::show, odpowiadaSoba)
      .metoda("hide", &K::hide, odpowiadaSoba)
      .metoda("enable", &K::enable, odpowiada(true))
      .metoda("disable", &K::disable, odpowiada(true))
      .metoda("isEnabled", &K::isEnabled)
      .metoda("isVisible", &K::isVisible)
      .metoda("setPos", &K::setPos, odpowiada(true))
      .metoda("setSize", &K::setSize, odpowiada(true))
      .metoda("setPosAndSize", [](K& k, Argumenty a) {
        // The view gets two reports, position first and then size.
        k.setPos(PunktZ(arg(a, 0)));
        k.setSize(RozmiarZ(arg(a, 1)));
        return Wartosc(true);
      })
      .metoda("currentPos", &K::pozycja)
      .metoda("currentSize", &K::currentSize)
      .metoda("childList", &K::childList)
      .metoda("lockUpdate", &K::lockUpdate, domyslnie(true))
      .metoda("invalidateRect", &K::invalidateRect)
      .metoda("setColorFg", &K::setColorFg)
      .metoda("setColorBg", &K::setColorBg)
      .metoda("wymagane", &K::wymagane, domyslnie(true), odpowiadaSoba)
      .metoda("setCaption", &K::ustawNapis)
      .metoda("caption", &K::napis)
      .metoda("ustawSkrotKlawiszowy", [](K& k, Argumenty a) { k.skrotKlawiszowy = arg(a, 0).calkowitaLub(0); return ja(k); })
      .metoda("status", &K::status)
      .pole("cargo", &K::cargo)
      .pole("helpLink", &K::helpLink)
      .pole("tabStop", &K::tabStop, domyslnie(true))
      .pole("skrotKlawiszowy", &K::skrotKlawiszowy);
  // setInputFocus: with no argument moves the focus here; assigned a block it is the slot.
  d.metoda("setInputFocus", [](K& k, Argumenty a) {
    if (a.empty()) k.setInputFocus();
    return ja(k);
  });
  // A subclass's class initialisation forwards here; nothing to prepare.
  d.metodaKlasy("initClass", [](Klasa& k, Argumenty) { return Wartosc(k.self()); });
  // The assigning form: it stores the block and answers with the value assigned, without moving
  // the focus.
  d.metoda("_setInputFocus", [](K& k, Argumenty a) { k.ustawSlot("setInputFocus", blok(arg(a, 0))); return arg(a, 0); });
  // Each name here must also be in the declared set, or setting its slot throws. setInputFocus is
  // left out because it is both a method and a slot and is registered above.
  for (const char* s : {"bZmiana", "dataZmieniona", "godzinaZmieniona", "killInputFocus", "keyBoard", "activate",
                        "selected", "scroll", "itemMarked", "update", "bWybierz", "tabActivate", "up", "down"})
    slot(d, s);
});
}  // namespace

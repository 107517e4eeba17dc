/*
 * Shows the rows of one work area in a browser above a button bar and opens edit windows over
 * them. Init takes the area and builds the bar, then the browser; nowy, klonuj and Edytuj all meet
 * in otworzOkno, which remembers each window weakly and has the list repainted when it closes.
 * WorkSpace and its current row are shared by the list, the edit windows and the actions on marked
 * rows, so code that moves the row has to put it back. The subclasses add marking, a position
 * column or a second browser.
 */
#include "Plan.h"

#include <algorithm>

#include "../funkcje/Diagnostyka.h"
#include "../funkcje/Dialogi.h"
#include "../funkcje/dane/Dane.h"
#include "../runtime/Bledy.h"
#include "OknoEdycji.h"
#include "Pomocnicze.h"

#include "../runtime/Tekst.h"

Plan::Plan(Kontrolka* wlasciciel) : Okno(wlasciciel, {}, {800, 600}) { klasaRdzenia_ = "Plan"; }

// Edit windows were given a plain pointer to the browser and share the work area, so they are
// closed before the members go.
Plan::~Plan() { zamknijOknaEdycji(); }

void Plan::destroy() {
  // The edit windows go first, while the work area they use is still open.
  zamknijOknaEdycji();
  Okno::destroy();
  // The list's own area goes with it (a source the list only borrows stays open):
  // left open, every opening of the window would keep its rows until the company closes.
  if (WorkSpace) WorkSpace->zamknij();
}

// Turns the weak references into strong ones and keeps only windows with status 1, that is created
// and not yet destroyed. The caller's copy keeps them alive while it works on them.
std::vector<std::shared_ptr<OknoEdycji>> Plan::otwarteOknaEdycji() const {
  std::vector<std::shared_ptr<OknoEdycji>> w;
  for (const auto& s : oknaEdycji_)
    if (auto o = s.lock(); o && o->status() == 1) w.push_back(o);
  return w;
}

void Plan::zamknijOknaEdycji() {
  auto okna = otwarteOknaEdycji();
  // The list is emptied before the first anuluj, which may run a window's closing block; the
  // strong copies in okna keep the loop valid whatever that block does.
  oknaEdycji_.clear();
  for (auto& o : okna) o->anuluj();
}

// Needs a work area and returns false, with nothing built, when there is none. The drawing area is
// sized before create and before the bar and browser, because both take their sizes from it.
bool Plan::Init(Rozmiar rozmiar, const std::string& tytul, ZrodloWierszyPtr obszar) {
  if (!obszar) return false;
  WorkSpace = std::move(obszar);
  cTabela = WorkSpace->nazwa();
  setSize(rozmiar);
  drawingArea()->setSize(rozmiar);
  setTitle(tytul);
  create();
  Ramka_ = Nowy<RamkaPrzyciskow>(drawingArea(), Punkt{0, 0}, Rozmiar{rozmiar.szer, 34});
  Ramka_->wykonajDlaZaznaczonych = [this](BlokPtr a, BlokPtr b, BlokPtr c, BlokPtr d) {
    dlaKazdegoZaznaczonegoRekordu(a, b, c, d);
  };
  Ramka_->create();
  tworzPrzegladarke();
  return true;
}

void Plan::tworzPrzegladarke() {
  Rozmiar r = drawingArea()->currentSize();
  Przegladarka_ = Nowy<ProstaPrzegladarka>(drawingArea(), Punkt{0, 36}, Rozmiar{r.szer, r.wys - 36}, WorkSpace);
  Przegladarka_->create();
  // A source with rows but no current row is put on its first one, so that actions on the current
  // row have something to act on.
  if (WorkSpace->ileWierszy() > 0 && WorkSpace->pozycja() == 0) WorkSpace->idzDoPozycji(1);
}

// Opens an edit window: rekord 0 means a new record, klon a copy filled from rekord. A record
// already being edited gets its existing window focused instead; new records and copies are
// exempt, since they do not save over the record they start from.
void Plan::otworzOkno(const std::string& tytul, long rekord, bool klon) {
  // Two windows over one record would save over each other.
  if (rekord > 0 && !klon)
    for (auto& o : otwarteOknaEdycji())
      if (o->Rekord == rekord && !o->lKlonowanie) {
        // The focus is given anew, so the view brings the window forward.
        Kontrolka* f = o->fokus();
        o->wyczyscFokus();
        if (!f) {
          auto tab = o->kolejnoscTab();
          f = tab.empty() ? nullptr : tab.front();
        }
        if (f) o->ustawFokus(f);
        return;
      }
  auto okno = utworzOknoEdycji();
  if (!okno) return;
  oknoEdycji = okno;
  // Forgets windows that no longer exist, so the list does not grow with each opening.
  std::erase_if(oknaEdycji_, [](const std::weak_ptr<OknoEdycji>& s) { return s.expired(); });
  oknaEdycji_.push_back(okno);
  // Set before Init, which already fills the form and must know by then that it is filling a copy.
  okno->lKlonowanie = klon;
  okno->Init(tytul, WorkSpace, rekord, Przegladarka_.get());
  // The window reports to the list only while the list is there.
  std::weak_ptr<Obiekt> lista = weak_from_this();
  okno->bNaKoniec = UtworzBlok([lista](Argumenty) {
    if (auto l = std::dynamic_pointer_cast<Plan>(lista.lock()); l && l->Przegladarka_) {
      l->Przegladarka_->refreshAll();
      l->poOknieEdycji();
    }
    return Wartosc();
  });
}

void Plan::nowy(const std::string& tytul) { otworzOkno(tytul, 0, false); }

// A row gone meanwhile is said first, while the list still holds what it showed of it.
void Plan::klonuj(const std::string& tytul) {
  // The position is tested last, so a vanished row is reported first; a record that exists but has
  // no place in the list (position 0) is not opened.
  if (!WorkSpace || WorkSpace->eof() || !wierszIstnieje() || WorkSpace->pozycja() == 0) return;
  otworzOkno(tytul, WorkSpace->recNo(), true);
}

void Plan::Edytuj(const std::string& tytul) {
  if (!WorkSpace || WorkSpace->eof() || !wierszIstnieje() || WorkSpace->pozycja() == 0) return;
  otworzOkno(tytul, WorkSpace->recNo(), false);
}

void Plan::filtruj() {
  if (WorkSpace) WorkSpace->odswiez();
  if (Przegladarka_) Przegladarka_->refreshAll();
}

// The bar takes the bottom 34 pixels and the browser starts at 36: an area 600 high leaves it 564.
// tworzPrzegladarke uses the same figures, so change them together.
void Plan::drawingAreaResize(Rozmiar r) {
  drawingArea()->setSize(r);
  if (Ramka_) Ramka_->setSize({r.szer, 34});
  if (Przegladarka_) Przegladarka_->setSize({r.szer, r.wys - 36});
}

void Plan::show() {
  drawingAreaResize(drawingArea()->currentSize());
  Okno::show();
}

void Plan::poszerz(int szerokosc) {
  // The widest window a 1366-pixel screen shows whole, with its frame.
  constexpr int kNajszersze = 1350;
  Rozmiar r = currentSize();
  szerokosc = std::min(szerokosc, kNajszersze);
  // Only ever widens: from 800, a request for 1400 gives 1350 and one for 700 does nothing. The
  // flag turns away a call that arrives while the sizes below are being set.
  if (wPoszerzaniu_ || szerokosc <= r.szer) return;
  wPoszerzaniu_ = true;
  r.szer = szerokosc;
  setSize(r);
  // The drawing area widens with the window: what is laid out from it later
  // (a bar centred in it) stands in the window as widened.
  if (drawingArea()) drawingArea()->setSize(r);
  drawingAreaResize(r);
  if (Ramka_) Ramka_->rozmiesc();
  wPoszerzaniu_ = false;
}

// Reads the rows anew and tries to stay on the same record. The record number says which row it
// was and the position where it stood; both are taken before the reread, which may lose them.
void Plan::odswiez() {
  if (!WorkSpace) return;
  const long rekord = WorkSpace->eof() ? 0 : WorkSpace->recNo();
  const long pozycja = WorkSpace->eof() ? 0 : WorkSpace->pozycja();
  WorkSpace->odswiezOdNowa();
  try {
    std::vector<Wartosc> w;
    // Only the yes or no matters here; the values read into w are not used.
    if (rekord > 0 && WorkSpace->rekordWTabeli(rekord, w)) WorkSpace->idzDoRekordu(rekord);
    // The row gone meanwhile: the list stands on the row now in its place
    // (the last one past the end), so that the keys act at once.
    else if (const long ile = WorkSpace->ileWierszy(); ile > 0 && (WorkSpace->eof() || WorkSpace->pozycja() == 0))
      WorkSpace->idzDoPozycji(std::clamp(pozycja, 1L, ile));
    if (Przegladarka_) Przegladarka_->refreshAll();
  } catch (const BladZajetosci& e) {
    // Held elsewhere longer than the wait: said once; the list reads nothing
    // more (a paint would wait again) until the user asks for it anew.
    if (Przegladarka_) Przegladarka_->wstrzymaj();
    Diagnostyka::raportujBlad(e);
    // The message appears only on the first report for this browser, so repeated refreshes do not
    // pile up dialogs. The return also skips poOknieEdycji.
    if (!Przegladarka_ || Przegladarka_->pierwszeZgloszenie()) Niepowodzenie(KomunikatZajetejListy());
    return;
  }
  poOknieEdycji();
}

// True only when the current record is still in the table. When it is gone the user is told and
// the list is refreshed, so the current row may be another one afterwards: a caller must stop on
// false and not go on with the row it had.
bool Plan::wierszIstnieje() {
  if (!WorkSpace || WorkSpace->eof()) return false;
  std::vector<Wartosc> w;
  try {
    if (WorkSpace->rekordWTabeli(WorkSpace->recNo(), w)) return true;
  } catch (const BladZajetosci& e) {
    // Held elsewhere longer than the wait: the row is there, the action waits for the user's next try.
    Diagnostyka::raportujBlad(e);
    Niepowodzenie(KomunikatZajetegoWiersza());
    return false;
  }
  naBrakWiersza();
  return false;
}

std::string KomunikatZajetegoWiersza() {
  return "Ten wiersz jest teraz używany na innym stanowisku (baza danych jest zajęta), więc nic w nim nie zmieniono. Spróbuj ponownie za "
         "chwilę.";
}

void Plan::naBrakWiersza() {
  Niepowodzenie("Tego wiersza już nie ma – usunięto go na innym stanowisku. Lista została odświeżona.");
  odswiez();
}

// Handles Insert and the refresh key here and leaves the other keys to Okno. For both, the focused
// control is asked first, then the keyBoard slot, and only a key neither of them took reaches the
// window's own action. A skrotOdswiezania of 0 means there is no refresh key.
void Plan::keyboard(int kod) {
  constexpr int kInsert = klawisz::VK(0x2D);
  if (kod != kInsert && (kod != skrotOdswiezania || skrotOdswiezania == 0)) {
    Okno::keyboard(kod);
    return;
  }
  if (kod == skrotOdswiezania) {
    // Holds the window, since a handler called below may close it and drop the last other
    // reference.
    ObiektPtr trzymaj = shared_from_this();
    if (fokus() && fokus()->klawisz(kod)) return;
    if (slot("keyBoard") && uruchomSlot("keyBoard", kod).logicznaLub(false)) return;
    bool zajety = false;
    // A live, enabled control with the same shortcut takes precedence over refreshing, and the
    // base class then delivers the key to it.
    DlaKazdej(*this, [&](Kontrolka& k) { zajety = zajety || (k.skrotKlawiszowy == kod && k.status() == 1 && k.isEnabled()); });
    if (zajety) Okno::keyboard(kod);
    else odswiez();
    return;
  }
  ObiektPtr trzymaj = shared_from_this();
  if (fokus() && fokus()->klawisz(kod)) return;
  if (slot("keyBoard") && uruchomSlot("keyBoard", kod).logicznaLub(false)) return;
  Kontrolka* insert = nullptr;
  Przycisk* nowy = nullptr;
  // Finds the first enabled control with Insert as its shortcut and, as a fallback, the first
  // visible F2 button.
  DlaKazdej(*this, [&](Kontrolka& k) {
    if (k.status() != 1 || !k.isEnabled()) return;
    if (!insert && k.skrotKlawiszowy == kInsert) insert = &k;
    if (auto* p = dynamic_cast<Przycisk*>(&k); !nowy && p && k.skrotKlawiszowy == klawisz::F(2) && k.isVisible()) nowy = p;
  });
  // A button is pressed, while another kind of control bound to Insert only gets the focus.
  if (insert) {
    if (auto* p = dynamic_cast<Przycisk*>(insert)) p->nacisnij();
    else insert->setInputFocus();
  } else if (nowy) {
    nowy->nacisnij();
  }
}

// Focus starts in the browser rather than on a button, provided the browser can be reached by Tab.
Kontrolka* Plan::pierwszePole() {
  auto t = kolejnoscTab();
  if (Przegladarka_ && std::find(t.begin(), t.end(), Przegladarka_.get()) != t.end()) return Przegladarka_.get();
  return Okno::pierwszePole();
}

std::vector<Kontrolka*> Plan::kolejnoscTab() {
  auto t = Okno::kolejnoscTab();
  // The part of the client area each widget belongs to, and that part's top
  // edge (y counts upwards, so the top is y + height).
  auto czesc = [this](Kontrolka* k) {
    while (k->rodzic() && k->rodzic() != drawingArea()) k = k->rodzic();
    return k;
  };
  auto gora = [](Kontrolka* k) { return k->pozycja().y + k->currentSize().wys; };
  // Orders the parts from top to bottom, then left to right. A bar at y 0, 34 high, has its top at
  // 34 and a browser at 36, 564 high, at 600, so the browser comes first. Widgets of one part
  // compare equal, and the stable sort keeps their own order.
  std::stable_sort(t.begin(), t.end(), [&](Kontrolka* a, Kontrolka* b) {
    Kontrolka *ca = czesc(a), *cb = czesc(b);
    if (ca == cb) return false;
    if (gora(ca) != gora(cb)) return gora(ca) > gora(cb);
    return ca->pozycja().x < cb->pozycja().x;
  });
  return t;
}

std::string Plan::drukuj() {
  std::string wyj = title() + "\n";
  if (!Przegladarka_) return wyj;
  auto& p = *Przegladarka_;
  p.kazdyWiersz([&](long n) {
    std::string l;
    bool pierwsza = true;
    for (size_t k = 0; k < p.kolumny().size(); ++k) {
      if (p.kolumny()[k]->ukryta) continue;
      // Cells are numbered from 1, the column vector from 0.
      Wartosc w = p.komorka(n, static_cast<int>(k + 1));
      l += (pierwsza ? "" : " | ") + (w.jestTekst() ? RTrim(w.tekst()) : w.nil() ? std::string() : StrTrim(w));
      pierwsza = false;
    }
    wyj += l + "\n";
    return true;
  });
  return wyj;
}

void Plan::wlaczZaznaczanie() {
  if (Przegladarka_) Przegladarka_->znakowanie = true;
}

void Plan::Zaznacz(bool tak) {
  if (Przegladarka_) Przegladarka_->zaznacz(Przegladarka_->biezacy(), tak);
}

void Plan::ZmienZaznaczenie() {
  if (Przegladarka_) Przegladarka_->przelaczZaznaczenie(Przegladarka_->biezacy());
}

bool Plan::zaznaczony() { return Przegladarka_ && Przegladarka_->zaznaczony(Przegladarka_->biezacy()); }

int Plan::iloscZaznaczonych() const {
  return Przegladarka_ ? static_cast<int>(Przegladarka_->zaznaczenia().size()) : 0;
}

// Runs dlaKazdego on each marked row, or on the current row when none is marked. Only an explicit
// false from potw stops it; an answer that is not logical counts as yes. naKoniec runs even if no
// row was found.
void Plan::dlaKazdegoZaznaczonegoRekordu(BlokPtr potw, BlokPtr drugi, BlokPtr dlaKazdego, BlokPtr naKoniec) {
  if (!WorkSpace) return;
  ObiektPtr ja = shared_from_this();
  if (potw && !Eval(potw, Wartosc(ja)).logicznaLub(true)) return;
  if (drugi) Eval(drugi, Wartosc(ja));
  long byl = WorkSpace->pozycja();
  // These are positions in the list, not record numbers. They are gathered before the first
  // action, so moving the current row cannot disturb the walk.
  std::vector<long> rekordy;
  if (Przegladarka_ && !Przegladarka_->zaznaczenia().empty()) {
    // In the list's order, so the actions see rows as the user does.
    Przegladarka_->kazdyWiersz([&](long n) {
      if (Przegladarka_->zaznaczony(n)) rekordy.push_back(n);
      return true;
    });
  } else if (byl > 0) {
    rekordy.push_back(byl);
  }
  for (long n : rekordy) {
    if (!WorkSpace->idzDoPozycji(n)) continue;
    if (dlaKazdego) Eval(dlaKazdego, Wartosc(ja));
  }
  // The user's row is restored before naKoniec, so that block sees the list as it stood at the
  // start.
  if (byl > 0) WorkSpace->idzDoPozycji(byl);
  if (naKoniec) Eval(naKoniec, Wartosc(ja));
  if (Przegladarka_) Przegladarka_->refreshAll();
}

PlanZaznaczanie::PlanZaznaczanie(Kontrolka* wlasciciel) : Plan(wlasciciel) { klasaRdzenia_ = "PlanZaznaczanie"; }

bool PlanZaznaczanie::Init(Rozmiar rozmiar, const std::string& tytul, ZrodloWierszyPtr obszar) {
  if (!Plan::Init(rozmiar, tytul, std::move(obszar))) return false;
  // Must follow the base Init: until that has made the browser, wlaczZaznaczanie does nothing.
  wlaczZaznaczanie();
  return true;
}

PlanNumeracja::PlanNumeracja(Kontrolka* wlasciciel) : Plan(wlasciciel) { klasaRdzenia_ = "PlanNumeracja"; }

void PlanNumeracja::tworzPrzegladarke() {
  Plan::tworzPrzegladarke();
  // The block holds the source itself and not the window, so it needs nothing from the window when
  // a cell is drawn. The number shown is the row's place in the list, not its record number.
  auto zr = WorkSpace;
  Przegladarka_->addColumn(UtworzBlok([zr](Argumenty) { return Wartosc(zr->pozycja()); }), 4, "Lp", "N");
}

PlanPodwojny::PlanPodwojny(Kontrolka* wlasciciel) : Plan(wlasciciel) { klasaRdzenia_ = "PlanPodwojny"; }

// Puts a second browser below the main one and refreshes it whenever the main one marks a row. It
// is meant to run after Init, when the main browser exists to be moved up. In an area 600 high the
// second browser takes 36 to 236 and the main one the 364 above.
void PlanPodwojny::utworzZakladke(Kontrolka* obszar, std::shared_ptr<PrzegladarkaBazowa> dodatkowa) {
  PrzegladarkaDodatkowa = std::move(dodatkowa);
  if (!PrzegladarkaDodatkowa) return;
  if (obszar) obszar->dodajDziecko(PrzegladarkaDodatkowa);
  Rozmiar r = drawingArea()->currentSize();
  // The main browser keeps the upper half.
  if (Przegladarka_) {
    Przegladarka_->setPos({0, 36 + r.wys / 3});
    Przegladarka_->setSize({r.szer, r.wys - 36 - r.wys / 3});
    // The handler already set is kept and runs first, so whatever it prepares is in place when the
    // second browser is refreshed.
    auto poprzedni = Przegladarka_->slot("itemMarked");
    Przegladarka_->ustawSlot("itemMarked", UtworzBlok([this, poprzedni](Argumenty a) {
                               if (poprzedni) poprzedni->wykonaj(a);
                               aktualizujPrzegladarkeDodatkowa();
                               return Wartosc();
                             }));
  }
  PrzegladarkaDodatkowa->setPos({0, 36});
  PrzegladarkaDodatkowa->setSize({r.szer, r.wys / 3});
  PrzegladarkaDodatkowa->create();
  aktualizujPrzegladarkeDodatkowa();
}

void PlanPodwojny::drawingAreaResize(Rozmiar r) {
  // The base class gives the main browser the whole height; it is then cut back to the split of
  // utworzZakladke, whose figures must match these.
  Plan::drawingAreaResize(r);
  if (!PrzegladarkaDodatkowa) return;
  if (Przegladarka_) {
    Przegladarka_->setPos({0, 36 + r.wys / 3});
    Przegladarka_->setSize({r.szer, r.wys - 36 - r.wys / 3});
  }
  PrzegladarkaDodatkowa->setPos({0, 36});
  PrzegladarkaDodatkowa->setSize({r.szer, r.wys / 3});
}

void PlanPodwojny::aktualizujPrzegladarkeDodatkowa() {
  if (PrzegladarkaDodatkowa) PrzegladarkaDodatkowa->refreshAll();
}

namespace {
Rejestracja<Plan> rPlan("Plan", "Okno", "Rdzen", [](Definicja<Plan>& d) {
  d.metoda("nowy", &Plan::nowy)
      .metoda("Edytuj", &Plan::Edytuj)
      .metoda("klonuj", &Plan::klonuj)
      .metoda("filtruj", &Plan::filtruj)
      .metoda("drukuj", &Plan::drukuj)
      // Without an argument the current row is marked, as a click marks it.
      .metoda("Zaznacz", [](Plan& p, Argumenty a) { p.Zaznacz(arg(a, 0).logicznaLub(true)); return Wartosc(); })
      .metoda("ZmienZaznaczenie", &Plan::ZmienZaznaczenie)
      .metoda("zaznaczony", &Plan::zaznaczony)
      .metoda("iloscZaznaczonych", &Plan::iloscZaznaczonych)
      .metoda("przynajmniejJedenZaznaczony", &Plan::przynajmniejJedenZaznaczony)
      .metoda("dlaKazdegoZaznaczonegoRekordu", &Plan::dlaKazdegoZaznaczonegoRekordu)
      .odczyt("Przegladarka", &Plan::Przegladarka_)
      .odczyt("Ramka", &Plan::Ramka_)
      .odczyt("cTabela", &Plan::cTabela)
      // Assigned a class object: the edit windows are made by that class's new().
      .pole("oOknoEdycji", [](Plan& p) { return p.oknoEdycji ? Wartosc(ObiektPtr(p.oknoEdycji)) : Wartosc(); },
            [](Plan& p, const Wartosc& w) {
              // Reading this field gives the last window opened, but assigning it sets what makes
              // the next ones. A value that is not a class object clears that setting.
              Klasa* k = w.jestObiekt() ? dynamic_cast<Klasa*>(w.obiekt().get()) : nullptr;
              if (!k) {
                p.oOknoEdycji = nullptr;
                return;
              }
              // k is a plain pointer, so the stored function also holds the class object to keep
              // it alive. If the class makes something other than an OknoEdycji, the cast gives
              // null.
              ObiektPtr trzymaj = w.obiekt();
              p.oOknoEdycji = [k, trzymaj]() { return std::dynamic_pointer_cast<OknoEdycji>(k->nowy()); };
            });
});
Rejestracja<PlanZaznaczanie> rPlanZ("PlanZaznaczanie", "Plan", "Rdzen", [](Definicja<PlanZaznaczanie>&) {});
Rejestracja<PlanNumeracja> rPlanN("PlanNumeracja", "Plan", "Rdzen", [](Definicja<PlanNumeracja>&) {});
Rejestracja<PlanPodwojny> rPlanP("PlanPodwojny", "Plan", "Rdzen", [](Definicja<PlanPodwojny>& d) {
  d.metoda("aktualizujPrzegladarkeDodatkowa", &PlanPodwojny::aktualizujPrzegladarkeDodatkowa)
      .odczyt("PrzegladarkaDodatkowa", &PlanPodwojny::PrzegladarkaDodatkowa);
});
}  // namespace

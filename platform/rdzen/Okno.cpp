#include "Okno.h"

#include <algorithm>
#include <chrono>

#include "../funkcje/Diagnostyka.h"
#include "../funkcje/Dialogi.h"
#include "../funkcje/dane/Dane.h"
#include "Ikony.h"
#include "Kontrolki.h"
#include "Pola.h"
#include "Pomocnicze.h"
#include "Przegladarka.h"
#include "../runtime/Tekst.h"

namespace {
std::vector<Okno*>& lista() {
  static std::vector<Okno*> l;
  return l;
}

// The client area: a plain panel the size of the window.
class ObszarRoboczy : public Kontrolka {
 public:
  using Kontrolka::Kontrolka;
  std::string opisZrzutu() const override {
    return "drawingArea " + std::to_string(currentSize().szer) + "x" + std::to_string(currentSize().wys);
  }
};
}  // namespace

std::deque<KrokSkryptu>& KolejkaKrokow() {
  static std::deque<KrokSkryptu> k;
  return k;
}

Okno::Okno(Kontrolka* wlasciciel, Punkt poz, Rozmiar rozm, std::string tytul)
    : Kontrolka(nullptr, poz, rozm), wlasciciel_(wlasciciel), tytul_(std::move(tytul)) {
  klasaRdzenia_ = "Okno";
  jestOknem_ = true;
  obszar_ = std::make_shared<ObszarRoboczy>(this, Punkt{0, 0}, rozm);
  obszar_->nazwa = "drawingArea";
  dodajDziecko(obszar_);
}

Okno::~Okno() {
  auto& l = lista();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
  jestOknem_ = false;  // no longer a window for what the base's teardown asks
}

Kontrolka& Okno::create(const Wartosc& pomoc) {
  bool nowe = status_ != 1;
  Kontrolka::create(pomoc);
  obszar_->create();
  if (nowe) lista().push_back(this);
  return *this;
}

void Okno::destroy() {
  auto& l = lista();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
  fokus_ = nullptr;
  nieWszedl_ = nullptr;
  // Children of the drawing area stay reachable until the end of destroy.
  Kontrolka::destroy();
}

void Okno::setTitle(std::string t) {
  tytul_ = std::move(t);
  zglosStan(Atrybut::Tytul);
}

void Okno::ustawFokus(Kontrolka* k) {
  odmowa_ = false;
  if (k == fokus_) return;
  Kontrolka* stary = fokus_;
  // A widget the focus was only on its way to never entered: it does not leave.
  bool staryWszedl = stary && stary != nieWszedl_;
  fokus_ = k;
  nieWszedl_ = k;
  if (staryWszedl) stary->uzytkownikOpuszcza();
  if (fokus_ != k) return;  // a leaving handler moved the focus elsewhere
  nieWszedl_ = nullptr;
  if (auto* w = BiezacyWidokOkien()) w->fokus(k);
  if (k) k->uzytkownikWchodzi();
}

std::vector<Kontrolka*> Okno::kolejnoscTab() {
  std::vector<Kontrolka*> w;
  DlaKazdej(*this, [&](Kontrolka& k) {
    if (k.przyjmujeFokus() && k.tabStop && k.isEnabled() && k.isVisible() && k.status() == 1) w.push_back(&k);
  });
  // A hidden or disabled container hides what is inside it.
  std::erase_if(w, [](Kontrolka* k) {
    for (Kontrolka* p = k->rodzic(); p; p = p->rodzic())
      if (!p->isVisible() || !p->isEnabled()) return true;
    return false;
  });
  return w;
}

namespace {
// A grid whose cursor marks a cell (cursorMode 2) edits the cell marked in an
// editor of its own, a child field over the cell; Tab goes from cell to cell.
PrzegladarkaBazowa* siatkaKomorek(Kontrolka* k) {
  for (; k; k = k->rodzic())
    if (auto* p = dynamic_cast<PrzegladarkaBazowa*>(k)) return p->cursorMode == 2 ? p : nullptr;
  return nullptr;
}

// The editor open over the cell {row, column} that takes input; null when none.
Kontrolka* edytorKomorki(const PrzegladarkaBazowa& g, long wiersz, int kolumna) {
  for (const auto& d : g.childList()) {
    auto* p = dynamic_cast<Pole*>(d.get());
    if (!p || p->status() != 1 || !p->isVisible() || !p->isEnabled() || !p->przyjmujeFokus() || !p->tabStop) continue;
    if (p->pozycja().x != kolumna || p->pozycja().y != wiersz) continue;
    // A cell shown for reading takes no input.
    if (auto* l = dynamic_cast<KomorkaLiczby*>(p); l && !l->editable) continue;
    if (auto* t = dynamic_cast<KomorkaTekstowa*>(p); t && !t->editable) continue;
    return p;
  }
  return nullptr;
}

// Tab in a grid of cells: the next cell (krok 1) or the one before (-1) whose
// editor takes input is marked and its editor takes the focus; from outside
// (`zZewnatrz`) the walk starts before the first cell (after the last).
// False past the last cell: Tab leaves the grid.
bool tabemPoKomorkach(PrzegladarkaBazowa& g, int krok, bool zZewnatrz) {
  if (g.colCount() < 1) return false;
  ObiektPtr trzymaj = g.weak_from_this().lock();
  // No current row yet: the walk starts at the edge, as from outside.
  const bool odKrawedzi = zZewnatrz || g.biezacy() < 1;
  long w = odKrawedzi ? (krok > 0 ? 1 : g.ileWierszy()) : g.biezacy();
  int k = odKrawedzi ? (krok > 0 ? 0 : g.colCount() + 1) : g.colPos;
  // Row by row, each row's cells left to right (right to left going back).
  for (;;) {
    k += krok;
    if (k < 1 || k > g.colCount()) {
      w += krok;
      k = krok > 0 ? 1 : g.colCount();
    }
    // The rows are counted again at each step: a row typed into may add one.
    if (w < 1 || w > g.ileWierszy()) return false;
    if (g.getColumn(k)->ukryta) continue;
    g.przejdzDo(w, k);
    if (g.status() != 1) return false;
    if (Kontrolka* e = edytorKomorki(g, w, k)) {
      e->setInputFocus();
      return true;
    }
  }
}

// Tab (krok 1) or Shift+Tab (-1) in the window: the next field in the tab
// order, the first from the last; in a grid of cells from cell to cell, out
// after its last cell. What was typed goes in before the focus moves; a
// refused text keeps the focus where it is.
void tabem(Okno& o, int krok) {
  ObiektPtr trzymaj = o.weak_from_this().lock();
  if (PrzegladarkaBazowa* g = siatkaKomorek(o.fokus())) {
    ObiektPtr trzymajSiatke = g->weak_from_this().lock();
    // The cell being left takes what was typed before the grid opens another.
    if (o.fokus() != g) {
      o.ustawFokus(g);
      if (o.odmowionoWyjscia() || o.fokus() != g) return;
    }
    if (tabemPoKomorkach(*g, krok, false) || o.status() != 1 || o.fokus() != g) return;
  }
  auto t = o.kolejnoscTab();
  // A grid's cell editors are reached through their grid.
  std::erase_if(t, [](Kontrolka* k) {
    PrzegladarkaBazowa* g = siatkaKomorek(k);
    return g && g != k;
  });
  if (t.empty()) return;
  auto it = std::find(t.begin(), t.end(), o.fokus());
  Kontrolka* cel = krok > 0 ? (it == t.end() || it + 1 == t.end() ? t.front() : *(it + 1))
                            : (it == t.end() || it == t.begin() ? t.back() : *(it - 1));
  // Into a grid of cells Tab goes to its first cell, Shift+Tab to its last.
  if (PrzegladarkaBazowa* g = siatkaKomorek(cel); g && g == cel) {
    ObiektPtr trzymajSiatke = g->weak_from_this().lock();
    if (o.fokus()) {
      o.ustawFokus(g);
      if (o.odmowionoWyjscia() || o.fokus() != g) return;
    }
    if (tabemPoKomorkach(*g, krok, true) || o.status() != 1) return;
  }
  o.ustawFokus(cel);
}
}  // namespace

void Okno::nastepnePole() { tabem(*this, 1); }

namespace {
// A control the user can reach now: created, shown and enabled, and so is
// everything it lies in.
bool dostepna(Kontrolka* k) {
  if (!k || k->status() != 1 || !k->przyjmujeFokus()) return false;
  for (Kontrolka* p = k; p; p = p->rodzic())
    if (!p->isVisible() || !p->isEnabled()) return false;
  return true;
}
}  // namespace

Kontrolka* Okno::pierwszePole() {
  auto t = kolejnoscTab();
  for (Kontrolka* k : t) {
    // A cell of a grid is reached through its grid.
    if (PrzegladarkaBazowa* g = siatkaKomorek(k); g && g != k) return g;
    if (!dynamic_cast<Przycisk*>(k)) return k;
  }
  return t.empty() ? nullptr : t.front();
}

Kontrolka* Okno::poleStrony(Kontrolka& strona) {
  for (Kontrolka* k : kolejnoscTab())
    for (Kontrolka* r = k->rodzic(); r; r = r->rodzic())
      if (r == &strona) return k;
  return nullptr;
}

void Okno::setInputFocus() {
  Kontrolka* k = fokus_ != this && dostepna(fokus_) ? fokus_ : pierwszePole();
  if (!k) {
    Kontrolka::setInputFocus();
    return;
  }
  // Already the window's: only the view is told, so its focus goes back there.
  if (k == fokus_) {
    if (auto* w = BiezacyWidokOkien()) w->fokus(k);
    return;
  }
  k->setInputFocus();
}

Kontrolka* Okno::przyciskDomyslny() {
  if (!dynamic_cast<OknoModalne*>(this)) return nullptr;
  // A dialog confirms with its "OK", as dialogs do.
  Kontrolka* ok = nullptr;
  DlaKazdej(*this, [&](Kontrolka& x) {
    if (!ok && dynamic_cast<Przycisk*>(&x) && x.status() == 1 && x.napis() == "OK") ok = &x;
  });
  return ok;
}

void Okno::poprzedniePole() { tabem(*this, -1); }

void Okno::keyboard(int kod) {
  if (fokus_ && fokus_->klawisz(kod)) return;
  if (slot("keyBoard") && uruchomSlot("keyBoard", kod).logicznaLub(false)) return;
  Kontrolka* cel = nullptr;
  DlaKazdej(*this, [&](Kontrolka& k) {
    if (!cel && k.skrotKlawiszowy == kod && k.status() == 1 && k.isEnabled()) cel = &k;
  });
  if (cel) {
    if (auto* p = dynamic_cast<Przycisk*>(cel)) p->nacisnij();
    else cel->setInputFocus();
    return;
  }
  if (klawisz::jestEsc(kod)) {
    zamknijNaZadanie();
  } else if (klawisz::jestEnter(kod)) {
    auto* d = dynamic_cast<Przycisk*>(przyciskDomyslny());
    if (d && d->status() == 1 && d->isEnabled() && d->isVisible()) d->nacisnij();
    else nastepnePole();
  }
}

void Okno::zamknijPytajacOZapis(const std::function<void()>& zapisz) {
  if (status_ != 1) return;
  ObiektPtr trzymaj = shared_from_this();
  // The field being typed in counts too, though it has not been left yet.
  auto* pole = dynamic_cast<::Pole*>(fokus());
  if (zmienionePrzezUzytkownika() || (pole && pole->zmienionaWartosc())) {
    auto odp = PytanieZAnulowaniem("Zapisać zmiany?");
    if (!odp) return;
    if (*odp) {
      zapisz();
      return;
    }
  }
  anuluj();
}

void Okno::zatwierdz() {
  if (fokus_) {
    ustawFokus(nullptr);
    // A field that refused what was typed keeps the focus, and the window stays.
    if (odmowa_) return;
  }
  rezultat_ = true;
  destroy();
}

void Okno::anuluj() {
  rezultat_ = false;
  fokus_ = nullptr;  // a cancelled form does not commit the field being typed in
  destroy();
}

std::string Okno::opisZrzutu() const {
  return rodzajKlasy() + " \"" + tytul_ + "\" " + std::to_string(currentSize().szer) + "x" +
         std::to_string(currentSize().wys) + " status " + std::to_string(status_);
}

std::vector<Okno*> Okno::otwarte() { return lista(); }

void EVENTLOOP(Okno& okno) {
  ObiektPtr trzymaj = okno.shared_from_this();
  if (okno.status() != 1) return;
  if (auto* w = BiezacyWidokOkien(); w && w->uruchomPetle(okno)) return;
  auto& kolejka = KolejkaKrokow();
  while (okno.status() == 1) {
    if (kolejka.empty()) {
      Diagnostyka::raportujBlad("Pętla okna \"" + okno.title() + "\" bez kroków: okno anulowane");
      okno.anuluj();
      break;
    }
    KrokSkryptu krok = std::move(kolejka.front());
    kolejka.pop_front();
    krok(okno);
  }
}

OknoModalne::OknoModalne(Kontrolka* wlasciciel, Rozmiar rozm, std::string tytul)
    : Okno(wlasciciel, {}, rozm, std::move(tytul)) {
  klasaRdzenia_ = "OknoModalne";
}

bool OknoModalne::showModal() {
  if (status_ != 1) create();
  ObiektPtr trzymaj = shared_from_this();
  wPetli_ = true;
  show();
  EVENTLOOP(*this);
  wPetli_ = false;
  return rezultat_;
}

OknoOczekiwania::OknoOczekiwania(Kontrolka* wlasciciel, std::string tekst)
    : Okno(wlasciciel, {}, {300, 80}, "") {
  klasaRdzenia_ = "OknoOczekiwania";
  napis_ = Nowy<Napis>(drawingArea(), Punkt{10, 30}, tekst);
  create();
}
void OknoOczekiwania::ustawTekst(std::string t) { napis_->ustawNapis(std::move(t)); }
const std::string& OknoOczekiwania::tekst() const { return napis_->napis(); }

std::deque<KrokPostepu>& KolejkaKrokowPostepu() {
  static std::deque<KrokPostepu> k;
  return k;
}

OknoPostepu::OknoPostepu(Kontrolka* wlasciciel, int ile, std::string tytul, bool przerywalne)
    : Okno(wlasciciel, {}, {300, przerywalne ? 115 : 80}, std::move(tytul)), ile_(std::max(ile, 0)), przerywalne_(przerywalne) {
  klasaRdzenia_ = "OknoPostepu";
  create();
  if (!przerywalne_) return;
  auto b = Nowy<PrzyciskZIkona>(drawingArea(), Punkt{100, 10}, Rozmiar{100, 25}, "Przerwij", Wartosc(ikony::Anuluj));
  b->ustawSlot("activate", UtworzBlok([this](Argumenty) {
                 przerwij();
                 return Wartosc();
               }));
  b->create();
  // A run that can stop is seen from its start, so that "Przerwij" can be pressed.
  show();
}

bool OknoPostepu::przerwane() {
  if (!przerywalne_ || status() != 1) return przerwane_;
  ObiektPtr trzymaj = shared_from_this();
  // The view's events are looked at a few times a second: a run asks before every document.
  const auto teraz = std::chrono::steady_clock::now();
  if (auto* w = BiezacyWidokOkien(); w && teraz - ostatnieZdarzenia_ >= std::chrono::milliseconds(100)) {
    ostatnieZdarzenia_ = teraz;
    // Other windows paint meanwhile: the run goes on on its own area and record.
    KontekstZbioru praca;
    w->przetworzZdarzenia(*this);
  }
  auto& kolejka = KolejkaKrokowPostepu();
  while (!przerwane_ && !kolejka.empty() && kolejka.front().poKrokach <= wykonane_ && status() == 1) {
    KrokSkryptu krok = std::move(kolejka.front().krok);
    kolejka.pop_front();
    krok(*this);
  }
  return przerwane_;
}
void OknoPostepu::zrob(int krokow) {
  // Without a count known ahead the steps are only counted.
  wykonane_ = ile_ > 0 ? std::min(ile_, wykonane_ + krokow) : wykonane_ + krokow;
  zglosWartosc();
}
void OknoPostepu::ustawOpis(std::string opis) {
  opis_ = std::move(opis);
  zglosStan(Atrybut::Napis);
}
std::string OknoPostepu::opisZrzutu() const {
  return Okno::opisZrzutu() + (opis_.empty() ? "" : " \"" + opis_ + "\"") + " postęp " + std::to_string(wykonane_) + "/" +
         std::to_string(ile_);
}

namespace {
Rejestracja<Okno> rOkno("Okno", "Kontrolka", "Rdzen", [](Definicja<Okno>& d) {
  d.metoda("title", &Okno::title)
      .metoda("setTitle", &Okno::setTitle)
      .metoda("drawingArea", &Okno::drawingArea)
      .metoda("drawingAreaCurrentSize", &Okno::drawingAreaCurrentSize)
      .metoda("keyboard", &Okno::keyboard)
      // Normal, minimised or maximised: only the view shows the difference.
      .metoda("setFrameState", [](Okno& o, Argumenty a) {
        o.stanRamki = arg(a, 0).calkowitaLub(0);
        return Wartosc(true);
      });
});
// Windows of their own: no parent among the arguments.
Rejestracja<OknoModalne> rOknoModalne("OknoModalne", "Okno", "Rdzen", [](Definicja<OknoModalne>& d) {
  d.konstruktor([](Argumenty a) { return std::make_shared<OknoModalne>(nullptr, RozmiarZ(arg(a, 0)), arg(a, 1).tekstLub("")); })
      .metoda("showModal", &OknoModalne::showModal)
      .metoda("maxButton", [](OknoModalne& o, Argumenty a) { return Wartosc(o.maxButton = arg(a, 0).logicznaLub(true)); })
      .metoda("_maxButton", [](OknoModalne& o, Argumenty a) { return Wartosc(o.maxButton = arg(a, 0).logicznaLub(false)); });
});
Rejestracja<OknoOczekiwania> rOknoOczekiwania("OknoOczekiwania", "Okno", "Rdzen", [](Definicja<OknoOczekiwania>& d) {
  d.konstruktor([](Argumenty a) { return std::make_shared<OknoOczekiwania>(nullptr, arg(a, 0).tekstLub("")); });
});
Rejestracja<OknoPostepu> rOknoPostepu("OknoPostepu", "Okno", "Rdzen", [](Definicja<OknoPostepu>& d) {
  d.konstruktor([](Argumenty a) {
     return std::make_shared<OknoPostepu>(nullptr, arg(a, 0).calkowitaLub(0), arg(a, 1).tekstLub(""));
   })
      .metoda("zrob", &OknoPostepu::zrob, domyslnie(1))
      .metoda("ustawOpis", [](OknoPostepu& o, Argumenty a) { o.ustawOpis(StrTrim(arg(a, 0))); return Wartosc(); });
});

RejestracjaFunkcji fEventLoop("EVENTLOOP", "Rdzen", [](Argumenty a) {
  if (auto* o = dynamic_cast<Okno*>(kontrolka(arg(a, 0)))) EVENTLOOP(*o);
  return Wartosc();
});
}  // namespace

#include "OpcjeCustom.h"

#include <algorithm>
#include <climits>

#include "Pomocnicze.h"

OpcjeCustom::OpcjeCustom(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : PanelSkalowalny(rodzic, rodzic, poz, rozm) {
  klasaRdzenia_ = "OpcjeCustom";
}

int OpcjeCustom::header(int y, const std::string& napis) {
  Nowy<Napis>(this, Punkt{10, y}, napis);
  return y - 30;
}

void OpcjeCustom::powiazZmiany() {
  auto powiaz = [this](Kontrolka& p, const char* zdarzenie) {
    auto poprzedni = p.slot(zdarzenie);
    p.ustawSlot(zdarzenie, UtworzBlok([this, poprzedni](Argumenty a) {
                  if (poprzedni) poprzedni->wykonaj(a);
                  poZmianie();
                  return Wartosc();
                }));
  };
  DlaKazdej(*this, [&](Kontrolka& k) {
    // Each kind of field reports a user's change through its own event.
    if (dynamic_cast<PoleZaznaczenia*>(&k)) powiaz(k, "selected");
    else if (dynamic_cast<PoleZwijane*>(&k)) powiaz(k, "itemSelected");
    else if (dynamic_cast<PoleWybiorcze*>(&k)) powiaz(k, "bZmiana"), powiaz(k, "itemSelected");
    else if (dynamic_cast<Pole*>(&k) && !dynamic_cast<PoleDaty*>(k.rodzic())) powiaz(k, "bZmiana");
  });
}

OknoOpcji::OknoOpcji(Kontrolka* wlasciciel, std::string tytul) : OknoModalne(wlasciciel, {600, 480}, std::move(tytul)) {
  klasaRdzenia_ = "OknoOpcji";
}

void OknoOpcji::przygotuj() {
  create();
  if (przyciski_.empty()) {
    auto ok = Nowy<PrzyciskZIkona>(drawingArea(), Punkt{}, Rozmiar{100, 26}, "OK");
    ok->ustawSlot("activate", UtworzBlok([this](Argumenty) {
                    zatwierdz();
                    return Wartosc();
                  }));
    ok->ustawSkrotKlawiszowy(klawisz::CtrlS);
    ok->pokazSkrot = true;
    ok->create();
    auto an = Nowy<PrzyciskZIkona>(drawingArea(), Punkt{}, Rozmiar{100, 26}, "Anuluj");
    an->ustawSlot("activate", UtworzBlok([this](Argumenty) {
                    zamknijNaZadanie();
                    return Wartosc();
                  }));
    an->create();
    przyciski_ = {ok, an};
  }
  polozPrzyciski();
  if (!strona_) return;
  strona_->init();
  // Rows are 30 apart, counted down from the top of the page, once the page
  // is tall enough for them all.
  strona_->setSize({strona_->currentSize().szer, std::max(strona_->currentSize().wys, 30 * (strona_->Count() + 1))});
  int y = strona_->currentSize().wys - 30;
  strona_->create();
  strona_->tworzPola(y);
  dopasuj();
  polozPrzyciski();
  strona_->powiazZmiany();
  strona_->wczytaj();
  // What the page was filled with is not the user's change.
  wyczyscZmiany();
}

void OknoOpcji::polozPrzyciski() {
  int x = drawingArea()->currentSize().szer - 10;
  for (auto it = przyciski_.rbegin(); it != przyciski_.rend(); ++it) {
    x -= (*it)->currentSize().szer;
    (*it)->setPos({x, 8});
    x -= 5;
  }
}

void OknoOpcji::zamknijNaZadanie() {
  zamknijPytajacOZapis([this] { zatwierdz(); });
}

// Pages place their rows from the top of a page made tall enough for a
// long one, which leaves empty bands around a short page. Fields hidden when
// the page is built (a quarter's other months) do not count, but move with
// the rest.
void OknoOpcji::dopasuj() {
  const int margines = 10, pasekPrzyciskow = 44;
  int lewo = INT_MAX, dol = INT_MAX, prawo = INT_MIN, gora = INT_MIN;
  for (auto& k : strona_->childList()) {
    if (!k->isVisible()) continue;
    Rozmiar r = LayoutManager::recommendedSize(*k);
    // A drop-down is as wide as its longest item (the view widens it so).
    if (auto* z = dynamic_cast<PoleZwijane*>(k.get())) r.szer = LayoutManager::szerokoscListy(*z);
    Punkt p = k->pozycja();
    int spod = p.y;
    // A drop-down's height includes its open list; only its box shows.
    if (dynamic_cast<PoleZwijane*>(k.get()) && r.wys > 30) spod = p.y + r.wys - 22;
    lewo = std::min(lewo, p.x);
    prawo = std::max(prawo, p.x + r.szer);
    dol = std::min(dol, spod);
    gora = std::max(gora, p.y + r.wys);
  }
  if (lewo == INT_MAX) return;
  const int przesun = margines - dol;
  for (auto& k : strona_->childList()) k->setPos({k->pozycja().x, k->pozycja().y + przesun});
  const int wysStrony = gora - dol + 2 * margines;
  const int szer = std::max(currentSize().szer, prawo + margines);
  const int wys = std::max(wysStrony + pasekPrzyciskow, 120);
  strona_->setSize({std::max(strona_->currentSize().szer, prawo + margines), wysStrony});
  drawingArea()->setSize({szer, wys});
  strona_->setPos({strona_->pozycja().x, wys - wysStrony});
  setSize({szer, wys});
}

void OknoOpcji::zatwierdz() {
  if (fokus()) {
    ustawFokus(nullptr);
    if (odmowionoWyjscia()) return;
  }
  if (strona_ && !strona_->poprawnie()) return;
  if (strona_ && !strona_->zapisz()) return;
  OknoModalne::zatwierdz();
}

namespace {
// The host's options dialog calls these on every page.
Rejestracja<OpcjeCustom> rOpcjeCustom("OpcjeCustom", "PanelSkalowalny", "Rdzen", [](Definicja<OpcjeCustom>& d) {
  d.metoda("Count", &OpcjeCustom::Count)
      .metoda("Scope", &OpcjeCustom::Scope)
      .metoda("wczytaj", &OpcjeCustom::wczytaj)
      .metoda("poprawnie", &OpcjeCustom::poprawnie)
      .metoda("zapisz", &OpcjeCustom::zapisz)
      .metoda("header", &OpcjeCustom::header);
});
}  // namespace

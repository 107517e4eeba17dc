#include "OpcjeCustom.h"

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
  if (!strona_) return;
  strona_->init();
  // Rows are 30 apart, counted down from the top of the page, once the page
  // is tall enough for them all.
  strona_->setSize({strona_->currentSize().szer, std::max(strona_->currentSize().wys, 30 * (strona_->Count() + 1))});
  int y = strona_->currentSize().wys - 30;
  strona_->create();
  strona_->tworzPola(y);
  strona_->powiazZmiany();
  strona_->wczytaj();
}

void OknoOpcji::zatwierdz() {
  if (fokus()) ustawFokus(nullptr);
  if (strona_ && !strona_->poprawnie()) return;
  if (strona_ && !strona_->zapisz()) return;
  OknoModalne::zatwierdz();
}

#include "PlanSrodkowQx.h"

#include <algorithm>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/OpcjeProgramu.h"
#include "qx/SrodkiTrwale.h"

bool PlanSrodkowQx::init(Rozmiar rozmiar, const std::string& tytul, const std::string& tabela, int gora) {
  gora_ = gora;
  // Held while the window is open elsewhere: no use waiting for it.
  if (!SekcjaSieciowa::wejdz(kSekcja, false)) {
    // The section service says nothing itself: the user learns why no window opened.
    Niepowodzenie("Środki trwałe są teraz otwarte na innym stanowisku. Okno „" + tytul + "” można otworzyć, gdy tam zostaną zamknięte.");
    return false;
  }
  wSekcji_ = true;
  SrodkiTrwale::zapewnij();
  if (!Plan::Init(rozmiar, tytul, ZrodloObszaru::otworz(tabela))) {
    SekcjaSieciowa::opusc(kSekcja);
    wSekcji_ = false;
    return false;
  }
  return true;
}

void PlanSrodkowQx::destroy() {
  // The section goes before the window's own closing, once.
  if (wSekcji_) SekcjaSieciowa::opusc(kSekcja);
  wSekcji_ = false;
  if (WorkSpace) WorkSpace->zamknij();
  Plan::destroy();
}

void PlanSrodkowQx::drawingAreaResize(Rozmiar r) {
  Plan::drawingAreaResize(r);
  if (Przegladarka_) Przegladarka_->setSize({r.szer, std::max(0, r.wys - 36 - gora_)});
}

void PlanSrodkowQx::tworzPrzegladarke() {
  Rozmiar r = drawingArea()->currentSize();
  Przegladarka_ = Nowy<ProstaPrzegladarka>(drawingArea(), Punkt{0, 36}, Rozmiar{r.szer, r.wys - 36 - gora_}, WorkSpace);
  Przegladarka_->create();
  if (WorkSpace->ileWierszy() > 0 && WorkSpace->pozycja() == 0) WorkSpace->idzDoPozycji(1);
}

BlokPtr PlanSrodkowQx::pole(const std::string& nazwa, bool tekst) {
  auto zr = WorkSpace;
  return UtworzBlok([zr, nazwa, tekst](Argumenty) {
    if (zr->eof()) return Wartosc();
    Wartosc w = zr->wartoscPola(nazwa);
    return tekst ? Wartosc(RTrim(w.tekstLub(""))) : w;
  });
}

BlokPtr PlanSrodkowQx::liczbaPorzadkowa(int szerokosc) {
  auto zr = WorkSpace;
  return UtworzBlok([zr, szerokosc](Argumenty) {
    if (zr->eof()) return Wartosc("");
    return Wartosc(PadL(std::to_string(zr->pozycja()), static_cast<size_t>(szerokosc)));
  });
}

Wartosc KolorZlikwidowanego() { return Wartosc(CzerwienListy()); }

std::string NazwaMiesiaca(int miesiac) {
  const Wartosc& m = Host().zmienna("MiesiacE");
  if (!m.jestTablica() || miesiac < 1 || static_cast<size_t>(miesiac) > m.tablica().size()) return std::to_string(miesiac);
  return AllTrim(m[static_cast<size_t>(miesiac)].tekstLub(""));
}

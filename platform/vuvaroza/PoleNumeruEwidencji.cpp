#include "PoleNumeruEwidencji.h"

#include "Ewidencje.h"
#include "platform/rdzen/Pomocnicze.h"

PoleNumeruEwidencji::PoleNumeruEwidencji(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : PoleZwijane(rodzic, poz, rozm) {
  klasaRdzenia_ = "PoleNumeruEwidencji";
}

Kontrolka& PoleNumeruEwidencji::create(const Wartosc& pomoc) {
  clear();
  addItem("Brak ewidencji", Wartosc(Ewidencje::Brak));
  for (const auto& e : Ewidencje::lista()) addItem(Ewidencje::pelenNumer(e.numer) + " " + e.nazwa, Wartosc(e.numer));
  wartosc_ = Wartosc(Ewidencje::Brak);
  return PoleZwijane::create(pomoc);
}

namespace {
Rejestracja<PoleNumeruEwidencji> rPoleNumeruEwidencji("PoleNumeruEwidencji", "PoleZwijane", "Vuvaroza",
                                                       [](Definicja<PoleNumeruEwidencji>& d) { d.konstruktor<Kontrolka*, Punkt, Rozmiar>(); });
}  // namespace

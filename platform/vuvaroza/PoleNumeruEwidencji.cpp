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
RejestracjaKlasy<PoleNumeruEwidencji> rPoleNumeruEwidencji("PoleNumeruEwidencji", "PoleZwijane", "Vuvaroza", [](auto& d) {
  d.konstruktor([](Argumenty a) {
    return Nowy<PoleNumeruEwidencji>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), RozmiarZ(arg(a, 2)));
  });
});
}  // namespace

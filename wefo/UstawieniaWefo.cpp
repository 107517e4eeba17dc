#include "UstawieniaWefo.h"

#include "platform/Funkcje.h"
#include "platform/firma/ObiektyFirmy.h"

UstawieniaWefo UstawieniaWefo::wczytaj() {
  UstawieniaWefo u;
  if (auto ustawienia = BiezaceUstawieniaFirmy()) {
    const auto p = ustawienia->pola({"WEFO_SRO", "WEFO_AW", "WEFO_DATA"});
    u.srodowisko = AllTrim(p[0].tekstLub(""));
    // A switch is set when not empty, as the module always read it.
    u.konczSesjePoPracy = !p[1].pusta();
    u.wysylkaOd = p[2].dataLub();
  }
  return u;
}

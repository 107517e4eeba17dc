#include "ModernizacjaSrodkaTrwalego.h"

#include "platform/Funkcje.h"
#include "qx/depreciation/PolaAmortyzacji.h"
#include "platform/runtime/Adaptery.h"

namespace {
// Help topics.
constexpr int kPomocWartosciModernizacji = 542;
}  // namespace

ModernizacjaSrodkaTrwalego::ModernizacjaSrodkaTrwalego() : DokumentZmianySrodkaTrwalego("MT", Rozmiar{740, 540}) {}

void ModernizacjaSrodkaTrwalego::TworzPola() {
  tworzNaglowek(480, 230, 80, false);
  Kontrolka* d = drawingArea();
  Nowy<Napis>(d, Punkt{10, 50}, "Wartość modernizacji")->create();
  pWartoscModernizacji = Nowy<PoleZlotowki>(d, Punkt{140, 50}, Rozmiar{115, 20});
  pWartoscModernizacji->Ustaw(10, 2, true);
  pWartoscModernizacji->etykieta = "Wartość modernizacji";
  pWartoscModernizacji->create(Wartosc(kPomocWartosciModernizacji));
  pWartoscModernizacji->wymagane();
  ustawPole(WartoscModernizacji, pWartoscModernizacji);
  dodajPrzyciskDrukowania();
}

bool ModernizacjaSrodkaTrwalego::PolaWypelnione() {
  if (!sprawdzNaglowek()) return false;
  const Liczba w = pWartoscModernizacji->PobierzDana().liczbaLub(Liczba(0));
  if (w.zero()) {
    NieprawidlowePole("Pole wartości modernizacji środka trwałego nie zostało wypełnione", WartoscModernizacji);
    return false;
  }
  // A part taken off may leave less than nothing only when the user says so.
  if ((w + pWartosc->oWartoscInwentarzowa->PobierzDana().liczbaLub(Liczba(0))).znak() < 0 && !Pytanie(kPytanieUjemnej)) return false;
  return true;
}

void ModernizacjaSrodkaTrwalego::wpiszDoDokumentu() { FieldPut("WARTOSC", pWartoscModernizacji->PobierzDana()); }

namespace {
Rejestracja<ModernizacjaSrodkaTrwalego> rModernizacja("ModernizacjaSrodkaTrwalego", "NowyDokumentSrodkowTrwalych", "Qx", [](auto& d) {
  d.konstruktor(NowyDokumentSrodkowTrwalych::nowy<ModernizacjaSrodkaTrwalego>);
});
}  // namespace

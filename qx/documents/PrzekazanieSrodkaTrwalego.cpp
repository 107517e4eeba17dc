#include "PrzekazanieSrodkaTrwalego.h"

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/vuvaroza/FunkcjeAmortyzacji.h"
#include "platform/runtime/Adaptery.h"
#include "ksiegi/Skroty.h"

namespace {
// Help topics.
constexpr int kPomocDatyZmiany = 606;
constexpr int kPomocPodstawy = 607;
constexpr int kPomocNowegoMiejsca = 608;

using skroty::T;
}  // namespace

PrzekazanieSrodkaTrwalego::PrzekazanieSrodkaTrwalego() : DokumentZmianySrodkaTrwalego("PT", Rozmiar{740, 420}) { wartoscNieujemna_ = false; }

void PrzekazanieSrodkaTrwalego::TworzPola() {
  tworzNaglowek(360, 110, 0, true);
  Kontrolka* d = drawingArea();
  auto napis = [d](Punkt p, const char* t) { Nowy<Napis>(d, p, t)->create(); };
  napis({10, 80}, "Data zmiany");
  pDataZmiany = Nowy<PoleDaty>(d, Punkt{140, 80});
  pDataZmiany->etykieta = "Data zmiany";
  pDataZmiany->create(Wartosc(kPomocDatyZmiany));
  ustawPole(DataZmiany, pDataZmiany);
  napis({280, 80}, "Podstawa");
  pPodstawa = Nowy<PoleTekstowe>(d, Punkt{370, 80}, Rozmiar{345, 20}, 25);
  pPodstawa->etykieta = "Podstawa";
  pPodstawa->create(Wartosc(kPomocPodstawy));
  pPodstawa->wymagane();
  ustawPole(Podstawa, pPodstawa);
  napis({10, 50}, "Nowe miejsce użytkowania");
  pNoweMiejsce = Nowy<PoleTekstowe>(d, Punkt{140, 50}, Rozmiar{575, 20}, 30);
  pNoweMiejsce->etykieta = "Nowe miejsce użytkowania";
  pNoweMiejsce->create(Wartosc(kPomocNowegoMiejsca));
  pNoweMiejsce->wymagane();
  ustawPole(NoweMiejsceUzytkowania, pNoweMiejsce);
  dodajPrzyciskDrukowania();
}

void PrzekazanieSrodkaTrwalego::WypelnijPola() {
  DokumentZmianySrodkaTrwalego::WypelnijPola();
  // The new place starts as the present one.
  pNoweMiejsce->UstawDana(Wartosc(T(FieldGet("MIEJSCE"))));
}

bool PrzekazanieSrodkaTrwalego::PolaWypelnione() {
  const int miesiac = FunkcjeAmortyzacji::OstatniMiesiacAmortyzacji();
  const int ostatni = RokKsiegowy() * 100 + miesiac;
  if (!sprawdzNaglowek()) return false;
  const Data zmiana = pDataZmiany->PobierzDana().dataLub();
  if (zmiana.pusta()) {
    NieprawidlowePole("Pole daty zmiany miejsca użytkowania nie zostało wypełnione", DataZmiany);
    return false;
  }
  // Year and month as one key: a change in an earlier year is before any month of this one.
  const int kluczZmiany = zmiana.rok() * 100 + zmiana.miesiac();
  if (zmiana.rok() < RokKsiegowy() && miesiac == 0) {
    // No month of this year is written off yet: nothing to name but the year.
    const std::string rok = std::to_string(RokKsiegowy());
    NieprawidlowePole("Data zmiany miejsca użytkowania " + zmiana.dtoc() + " jest wcześniejsza niż rok księgowy " + rok +
                          ". Podaj datę z roku " + rok + ".",
                      32);
    return false;
  }
  if (kluczZmiany <= ostatni) {
    NieprawidlowePole("Ostatnia amortyzacja środków trwałych była w miesiącu " +
                          FunkcjeAmortyzacji::SlownyMiesiacAmortyzacji(std::to_string(ostatni)) +
                          ". Środek trwały może zostać przeniesiony dopiero w następnym miesiącu.",
                      32);
    return false;
  }
  if (T(pPodstawa->PobierzDana()).empty()) {
    NieprawidlowePole("Pole podstawy przeniesienia środka trwałego nie zostało wypełnione", Podstawa);
    return false;
  }
  if (T(pNoweMiejsce->PobierzDana()).empty()) {
    NieprawidlowePole("Pole nowego miejsca użytkowania środka trwałego nie zostało wypełnione", NoweMiejsceUzytkowania);
    return false;
  }
  return true;
}

void PrzekazanieSrodkaTrwalego::ZapiszRekord(bool) {
  poprzednieMiejsce_ = T(FieldGet("MIEJSCE"));
  FieldPut("MIEJSCE", Wartosc(T(pNoweMiejsce->PobierzDana())));
}

void PrzekazanieSrodkaTrwalego::wpiszDoDokumentu() {
  FieldPut("DATA_ZMIAN", pDataZmiany->PobierzDana());
  FieldPut("MIEJSCE_QX", Wartosc(poprzednieMiejsce_));
  FieldPut("MIEJSCE_NW", Wartosc(T(pNoweMiejsce->PobierzDana())));
  FieldPut("PODSTAWA", Wartosc(T(pPodstawa->PobierzDana())));
}

namespace {
Rejestracja<PrzekazanieSrodkaTrwalego> rPrzekazanie("PrzekazanieSrodkaTrwalego", "NowyDokumentSrodkowTrwalych", "Qx", [](auto& d) {
  d.konstruktor(NowyDokumentSrodkowTrwalych::nowy<PrzekazanieSrodkaTrwalego>);
});
}  // namespace

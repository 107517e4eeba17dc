/*
 * Edits one vehicle's card, new, changed or cloned. WypelnijPola loads the record into wejscie_
 * and the fields, and karta() builds a Pojazd back from the fields for the comparison, the checks
 * and the save. numerWejscia_ holds the number the card had when loaded or last saved, and is
 * empty for a new or cloned one; it tells the card's own number from a duplicate.
 */
#include "EdycjaPojazdu.h"

#include "platform/Funkcje.h"
#include "platform/funkcje/Diagnostyka.h"
#include "platform/rdzen/Kontrolki.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/ZrodloObszaru.h"
#include "platform/runtime/Bledy.h"

EdycjaPojazdu::EdycjaPojazdu() : OknoEdycji(nullptr, {520, 230}) {}

// Heights count upwards from the bottom. The drop-down starts at 120 - 180 = -60 and is 200 high,
// so it ends at 140, the top of a 20-high box in row 120.
void EdycjaPojazdu::TworzPola() {
  rozmiarPol(5);
  Kontrolka* a = drawingArea();
  // The field comes already placed, so the y given here must repeat the one it was built with. The
  // type is written ::Pole because Pole alone is the window's method.
  auto uloz = [&](Slot slot, int y, const char* napis, std::shared_ptr<::Pole> p) {
    Nowy<Napis>(a, Punkt{10, y}, napis, Rozmiar{150, 20})->create();
    p->etykieta = napis;
    p->create();
    ustawPole(slot, p);
    return p;
  };
  uloz(NumerRejestracyjny, 180, "Numer rejestracyjny", Nowy<PoleTekstowe>(a, Punkt{165, 180}, Rozmiar{120, 20}, 15))->wymagane();
  uloz(MarkaIModel, 150, "Marka i model", Nowy<PoleTekstowe>(a, Punkt{165, 150}, Rozmiar{250, 20}, 40));
  // A drop-down's size takes in its open list: its box is the top row, on this one.
  auto rodzaj = Nowy<PoleZwijane>(a, Punkt{165, 120 - 180}, Rozmiar{340, 200});
  // The blank entry's 0 is no valid kind, so a new card cannot be saved until the user picks one.
  rodzaj->addItem("", Wartosc(0));
  for (const auto& [n, t] : Pojazdy::rodzaje()) rodzaj->addItem(t, Wartosc(n));
  rodzaj->UstawDana(Wartosc(0));
  uloz(RodzajPojazdu, 120, "Rodzaj pojazdu", rodzaj)->wymagane();
  uloz(Kierowca, 90, "Kierowca", Nowy<PoleTekstowe>(a, Punkt{165, 90}, Rozmiar{250, 20}, 50));
  // The settlement of the vehicle's costs opens with the share this leaves deductible.
  auto bezKup = Nowy<PoleLiczby>(a, Punkt{165, 60}, Rozmiar{80, 20}, "%");
  bezKup->Ustaw(3, 2);
  uloz(KosztyNieStanowiaceKup, 60, "Koszty nie stanowiące KUP", bezKup);
  Pole(NumerRejestracyjny)->setInputFocus();
}

void EdycjaPojazdu::WypelnijPola() {
  // With no record, wejscie_ and numerWejscia_ keep their initial state, which is what makes the
  // card a new one.
  if (Rekord == 0 || !WorkSpace) return;
  const std::string numer = AllTrim(WorkSpace->wartoscPola("NUMER_REJ").tekstLub(""));
  wejscie_ = Pojazdy::znajdz(numer).value_or(Pojazd{numer});
  PoleJako<::Pole>(NumerRejestracyjny)->UstawDana(Wartosc(wejscie_.numerRej));
  PoleJako<::Pole>(MarkaIModel)->UstawDana(Wartosc(wejscie_.marka));
  // A kind outside 1-4 (a card from elsewhere) shows as none, so it must be chosen again.
  PoleJako<::Pole>(RodzajPojazdu)->UstawDana(Wartosc(Pojazdy::poprawnyRodzaj(wejscie_.rodzaj) ? wejscie_.rodzaj : 0));
  PoleJako<::Pole>(Kierowca)->UstawDana(Wartosc(wejscie_.kierowca));
  PoleJako<::Pole>(KosztyNieStanowiaceKup)->UstawDana(Wartosc(wejscie_.bezKupP));
  // A clone has no number of its own yet, so keeping the original's is refused as a duplicate.
  numerWejscia_ = lKlonowanie ? "" : wejscie_.numerRej;
}

Pojazd EdycjaPojazdu::karta() const {
  auto t = [this](Slot slot) { return AllTrim(PoleJako<::Pole>(slot)->PobierzDana().tekstLub("")); };
  // The values follow the order of Pojazd's members. The number is put in capitals, so "wa 12345"
  // and "WA 12345" are one vehicle.
  return {Upper(t(NumerRejestracyjny)), t(MarkaIModel), static_cast<int>(PoleJako<::Pole>(RodzajPojazdu)->PobierzDana().calkowitaLub(0)), t(Kierowca),
          PoleJako<::Pole>(KosztyNieStanowiaceKup)->PobierzDana().liczbaLub(Liczba(0))};
}

bool EdycjaPojazdu::SaZmiany() {
  Pojazd p = karta();
  // A loaded kind of 7 shows as 0 and so counts as a change, though the user touched nothing.
  return p.numerRej != wejscie_.numerRej || p.marka != wejscie_.marka || p.rodzaj != wejscie_.rodzaj || p.kierowca != wejscie_.kierowca || p.bezKupP != wejscie_.bezKupP;
}

bool EdycjaPojazdu::PolaWypelnione() {
  Pojazd p = karta();
  if (p.numerRej.empty()) {
    NieprawidlowePole("Pole numeru rejestracyjnego nie zostało wypełnione", NumerRejestracyjny);
    return false;
  }
  if (p.numerRej != numerWejscia_ && Pojazdy::znajdz(p.numerRej)) {
    NieprawidlowePole("Pojazd \"" + p.numerRej + "\" już jest w kartotece.", NumerRejestracyjny);
    return false;
  }
  if (!Pojazdy::poprawnyRodzaj(p.rodzaj)) {
    NieprawidlowePole("Pole rodzaju pojazdu nie zostało wypełnione", RodzajPojazdu);
    return false;
  }
  return true;
}

bool EdycjaPojazdu::ZapiszZmiany() {
  Pojazd p = karta();
  try {
    Pojazdy::zapisz(p, numerWejscia_);
  } catch (const BladUzytkownika& b) {
    Niepowodzenie(b.pelnyOpis());
    return false;
  }
  // From now on the saved card is the starting point: after WA1 became WA2, the next save is told
  // WA2, and SaZmiany finds nothing changed.
  numerWejscia_ = p.numerRej;
  wejscie_ = p;
  if (WorkSpace) WorkSpace->odswiez();
  return true;
}

namespace {
Rejestracja<EdycjaPojazdu> rEdycjaPojazdu("EdycjaPojazdu", "OknoEdycji", "Kartoteki", [](Definicja<EdycjaPojazdu>& d) {
  // new(title, work area, record): without a work area a new card.
  d.konstruktor([](Argumenty a) {
     auto o = std::make_shared<EdycjaPojazdu>();
     ZrodloWierszyPtr obszar = ZrodloZWartosci(arg(a, 1));
     // The record number counts only with a work area; otherwise 0 is passed.
     o->Init(arg(a, 0).jestTekst() && !arg(a, 0).tekst().empty() ? arg(a, 0).tekst() : std::string(EdycjaPojazdu::kTytul), obszar,
             obszar ? arg(a, 2).calkowitaLub(0) : 0);
     return o;
   }).metodaKlasy("INITCLASS", odpowiadaSoba);
});
}  // namespace

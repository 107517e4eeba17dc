/*
 * Shows the PKPiR book in a list window for a month or a range of dates, and prints it. Filtruj is
 * the centre: the month bar, the delete button, the whole-year printout and przebuduj go through
 * it, and it puts a newly built book in WorkSpace each time. UstawionyFiltr holds the period last
 * shown, so Filtruj without an argument builds that period again. The print functions need the
 * book's work area selected when they are called.
 */
#include "PlanKgw.h"

#include "KolumnyPlanowKsiazki.h"
#include "ksiegi/registers/PodatkowaKsiega.h"
#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"

PlanKgw::PlanKgw(Kontrolka* wlasciciel) : PlanDokumentuZaksiegowanego(wlasciciel) {}

// Init must succeed first: the columns, the slot and the buttons are attached to the browser and
// frame used right after it.
bool PlanKgw::init(bool pokaz) {
  if (!Init({795, 500}, kTytul, ZrodloObszaru::otworz("PKPiR"))) return false;
  Brak = {};
  auto& p = *Przegladarka_;
  for (auto& k : KolumnyPlanuKgw()) p.addColumn(kolumna(k.wartosc), k.szerokosc, k.naglowek, k.format)->kolumnaSumowana = k.sumowana;
  p.toggleFooter(true);
  p.setLeftFrozen(1);
  p.ustawSlot("itemSelected", AkcjaListy("podgląd dokumentu", [this] { podglad(); }));
  Pasek.utworz(drawingArea(), 1, 12, [this](int m) {
    Filtruj(Wartosc(m));
    setInputFocus();
  });
  auto& r = *Ramka_;
  r.dlugoscPrzycisku = 130;
  r.dodaj("Podgląd", Wartosc(ikony::Podglad), Wartosc(kPomocPodglad), AkcjaListy("Podgląd", [this] { podglad(); }));
  // The shortcut goes to the button added last, so this call must directly follow its dodaj.
  r.skrotKlawiszowyOstatniego(klawisz::F(3));
  r.dodaj("Edytuj", Wartosc(ikony::Edytuj), Wartosc(), AkcjaListy("Edytuj", [this] { edytuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(4));
  r.dodaj("Drukuj", Wartosc(ikony::Drukuj), Wartosc(kPomocDrukuj), AkcjaListy("Drukuj", [this] { drukuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(5));
  r.dodaj("Drukuj całość", Wartosc(ikony::Drukuj), Wartosc(), AkcjaListy("Drukuj całość", [this] { drukujCalosc(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(6));
  r.dodaj("Usuń", Wartosc(ikony::Usun), Wartosc(), AkcjaListy("Usuń", [this] {
            usun();
            // Equal dates mean nothing was changed since the last refresh, and the costly rebuild
            // is left out.
            if (FunkcjeKsiegowe::dataOstatniejModyfikacji() != cDataOdswiezenia) Filtruj();
          }));
  r.skrotKlawiszowyOstatniego(klawisz::F(8));
  if (Ewidencje::EwidencjeAktywne()) {
    r.dodaj("Ewidencja", Wartosc(ikony::Ewidencja), Wartosc(kPomocEwidencja), AkcjaListy("Ewidencja", [this] {
              Ewidencje::zmienPokazywana();
              setInputFocus();
            }));
    r.skrotKlawiszowyOstatniego(klawisz::F(11));
  }
  r.rozmiesc(5);
  if (pokaz) {
    show();
    // A booking month below 1 is raised to 1, so the first view is January.
    Filtruj(Wartosc(std::max(MiesiacKsiegowy(), 1)));
  }
  return true;
}

// Leaves 57 pixels above the browser and 50 below it; drawingAreaResize repeats these numbers, so
// change them together.
void PlanKgw::tworzPrzegladarke() {
  Rozmiar r = drawingArea()->currentSize();
  Przegladarka_ = Nowy<ProstaPrzegladarka>(drawingArea(), Punkt{5, 57}, Rozmiar{r.szer - 10, r.wys - 57 - 50}, WorkSpace);
  Przegladarka_->Wiersze = 4;
  Przegladarka_->create();
}

void PlanKgw::Filtruj(const Wartosc& wejscie) {
  // Without a usable period the method ends here, with the book, title and filter still as they
  // were.
  auto okres = okresFiltru(wejscie, UstawionyFiltr, kTytul);
  if (!okres) return;
  const Wartosc& filtr = okres->filtr;
  const Data od = okres->od, doDnia = okres->doDnia;
  std::string tytul = okres->tytul;
  Pasek.zaznacz(filtr);
  if (WorkSpace) WorkSpace->zamknij();
  ParametryKsiegi p;
  p.od = od;
  p.doDnia = doDnia;
  p.ewidencja = numerEwidencji;
  WorkSpace = ZrodloObszaru::przejmij(PodatkowaKsiegaPrzychodowIRozchodow::otworz(p));
  Przegladarka_->ustawZrodlo(WorkSpace);
  DbGoTop();
  if (Ewidencje::CzyPowinienPokazacNumer(numerEwidencji)) tytul += " [" + Ewidencje::pelenNumer(numerEwidencji) + "]";
  setTitle(tytul);
  UstawionyFiltr = filtr;
  filtruj();
}

std::string PlanKgw::drukuj() {
  if (WorkSpace) WorkSpace->wybierz();
  DRUKUJKGW(Wartosc(ObiektPtr(self())));
  return Plan::drukuj();
}

void PlanKgw::drukujCalosc() {
  const Wartosc zachowany = UstawionyFiltr;
  const int rok = RokKsiegowy();
  // Filtruj without an argument reads the period from UstawionyFiltr, so the year is put there
  // first.
  UstawionyFiltr = Wartosc::tablica({Wartosc(Data::pierwszyDzienMiesiaca(rok, 1)), Wartosc(Data::ostatniDzienMiesiaca(rok, 12))});
  Filtruj();
  if (WorkSpace) WorkSpace->wybierz();
  DRUKUJKGW(Wartosc(ObiektPtr(self())));
  // With nothing chosen before, the year stays shown.
  if (!zachowany.nil()) {
    UstawionyFiltr = zachowany;
    Filtruj();
  }
}

void PlanKgw::drawingAreaResize(Rozmiar r) {
  Plan::drawingAreaResize(r);
  // The height stops at 0: an area 100 high would otherwise give 100 - 107 = -7.
  if (Przegladarka_) Przegladarka_->setSize({r.szer - 10, std::max(0, r.wys - 57 - 50)});
  Pasek.wysrodkuj(r);
  invalidateRect();
}

namespace {
Rejestracja<PlanKgw> gPlanKgw("PlanKgw", "Plan", "Ksiegi", [](Definicja<PlanKgw>& d) {
  using P = PlanKgw;
  d.konstruktor(NowyPoInit<P>)
      .metoda("filtruj", &P::Filtruj, odpowiadaSoba)
      .metoda("drukuj", &P::drukuj, odpowiadaSoba)
      .metoda("drukujCalosc", &P::drukujCalosc)
      .odczyt("UstawionyFiltr", &P::UstawionyFiltr)
      .odczyt("numerEwidencji", &P::numerEwidencji);
});
}  // namespace

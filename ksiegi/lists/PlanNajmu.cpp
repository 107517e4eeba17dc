/*
 * Shows one month of the rental register in a list and gives the user buttons to view, edit,
 * print, total and delete its entries. init builds the columns, the bar of months and the buttons,
 * then ends in Filtruj, which opens the month's rows, hands them to the list and sets the title.
 * The month shown is kept in nMiesiac: Filtruj without a month rebuilds that one, and Sumy passes
 * it on with numerEwidencji.
 */
#include "PlanNajmu.h"

#include "KolumnyPlanowKsiazki.h"
#include "ksiegi/registers/EwidencjaNajmu.h"
#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"

PlanNajmu::PlanNajmu(Kontrolka* wlasciciel) : PlanDokumentuZaksiegowanego(wlasciciel) {}

bool PlanNajmu::init(bool pokaz) {
  // This source only stands in while the window is being built; the Filtruj call at the end closes
  // it and puts the month's register in its place.
  if (!Init({795, 500}, kTytul, ZrodloObszaru::otworz("PKPiR"))) return false;
  // There is no month 0: an accounting month outside the year opens on its nearest month.
  nMiesiac = std::clamp(MiesiacKsiegowy(), 1, 12);
  const bool ewidencje = Ewidencje::EwidencjeAktywne();
  auto& p = *Przegladarka_;
  for (auto& k : KolumnyPlanuNajmu(ewidencje)) p.addColumn(kolumna(k.wartosc), k.szerokosc, k.naglowek, k.format);
  p.ustawSlot("itemSelected", AkcjaListy("podgląd dokumentu", [this] { podglad(); }));
  p.setLeftFrozen(1);
  oPasek.utworz(drawingArea(), 1, 12, [this](int m) {
    Filtruj(m);
    setInputFocus();
  });
  auto& r = *Ramka_;
  r.dodaj("Podgląd", Wartosc(ikony::Podglad), Wartosc(kPomocPodglad), AkcjaListy("Podgląd", [this] { podglad(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(3));
  r.dodaj("Edytuj", Wartosc(ikony::Edytuj), Wartosc(), AkcjaListy("Edytuj", [this] { edytuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(4));
  r.dodaj("Drukuj", Wartosc("Druk"), Wartosc(kPomocDrukuj), AkcjaListy("Drukuj", [this] { drukuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(5));
  r.dodaj("Sumy", Wartosc(ikony::Suma), Wartosc(kPomocSumy), AkcjaListy("Sumy", [this] { Sumy(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(6));
  // The books' last modification is compared with the one the list holds, so a deletion that
  // changed nothing costs no rebuild.
  r.dodaj("Usuń", Wartosc(ikony::Usun), Wartosc(), AkcjaListy("Usuń", [this] {
            usun();
            if (FunkcjeKsiegowe::dataOstatniejModyfikacji() != cDataOdswiezenia) Filtruj();
          }));
  r.skrotKlawiszowyOstatniego(klawisz::F(8));
  if (ewidencje) {
    r.dodaj("Ewidencja", Wartosc(ikony::Ewidencja), Wartosc(kPomocEwidencja), AkcjaListy("Ewidencja", [this] {
              Ewidencje::zmienPokazywana();
              setInputFocus();
            }));
    r.skrotKlawiszowyOstatniego(klawisz::F(11));
  }
  r.rozmiesc();
  show();
  Filtruj(nMiesiac);
  (void)pokaz;
  return true;
}

void PlanNajmu::tworzPrzegladarke() {
  Rozmiar r = drawingArea()->currentSize();
  Przegladarka_ = Nowy<ProstaPrzegladarka>(drawingArea(), Punkt{5, 57}, Rozmiar{r.szer - 10, r.wys - 57 - 50}, WorkSpace);
  Przegladarka_->Wiersze = 2;
  Przegladarka_->create();
}

// Month 0 stands for the month shown; a number outside 1 to 12 returns before the open source is
// touched, so the old list stays.
void PlanNajmu::Filtruj(int miesiac) {
  const int m = miesiac == 0 ? nMiesiac : miesiac;
  if (m < 1 || m > 12) return;
  const int rok = RokKsiegowy();
  if (WorkSpace) WorkSpace->zamknij();
  WorkSpace = ZrodloObszaru::przejmij(
      EwidencjaNajmu::otworz(Data::pierwszyDzienMiesiaca(rok, m), Data::ostatniDzienMiesiaca(rok, m), numerEwidencji));
  Przegladarka_->ustawZrodlo(WorkSpace);
  DbGoTop();
  std::string tytul = std::string(kTytul) + " na " + Lower(Host().zmienna("MiesiacE")[static_cast<size_t>(m)].tekstLub(""));
  if (Ewidencje::CzyPowinienPokazacNumer(numerEwidencji)) tytul += " [" + Ewidencje::pelenNumer(numerEwidencji) + "]";
  setTitle(tytul);
  oPasek.zaznacz(Wartosc(m));
  // Stored only once the rows have been opened, so a failure on the way leaves the earlier month
  // for Sumy and the next rebuild.
  nMiesiac = m;
  filtruj();
}

// The class is looked up by name, so a program without the sums window gets a message and oknoSum
// keeps its value.
void PlanNajmu::Sumy() {
  Klasa* k = Rejestr::instancja().klasa("EwidencjaNajmuSumy");
  if (!k) {
    Niepowodzenie("Okno „Sumy” nie jest dostępne w tym programie.");
    return;
  }
  const Wartosc a[] = {Wartosc(nMiesiac), Wartosc(numerEwidencji)};
  oknoSum = k->nowy(a);
}

std::string PlanNajmu::drukuj() {
  if (WorkSpace) WorkSpace->wybierz();
  DRUKUJEWIDENCJENAJMU(Wartosc(ObiektPtr(self())));
  return Plan::drukuj();
}

// The base class runs first because the list's size is then set here, with the margins of
// tworzPrzegladarke: an area of 785 by 450 gives a list of 775 by 343.
void PlanNajmu::drawingAreaResize(Rozmiar r) {
  Plan::drawingAreaResize(r);
  if (Przegladarka_) Przegladarka_->setSize({r.szer - 10, std::max(0, r.wys - 57 - 50)});
  oPasek.wysrodkuj(r);
  if (oPasek.ramka) oPasek.ramka->invalidateRect();
}

namespace {
Rejestracja<PlanNajmu> gPlanNajmu("PlanNajmu", "Plan", "Ksiegi", [](Definicja<PlanNajmu>& d) {
  using P = PlanNajmu;
  d.konstruktor(NowyPoInit<P>)
      .metoda("filtruj", &P::Filtruj, odpowiadaSoba)
      .metoda("sumy", &P::Sumy, odpowiadaSoba)
      .metoda("drukuj", &P::drukuj, odpowiadaSoba)
      .odczyt("nMiesiac", &P::nMiesiac)
      .odczyt("numerEwidencji", &P::numerEwidencji);
});
}  // namespace

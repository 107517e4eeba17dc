/*
 * Shows the equipment table WYPOSAZ as a list and runs the actions on its current row. init()
 * opens the source, gives the browser its columns and the button bar its actions, then shows the
 * window. Column and colour blocks run later, whenever the browser asks for a row, so they check
 * the source again and select its area before reading fields. Liquidation goes through a separate
 * window that refreshes the list when it ends, while deletion is done here under a record lock.
 */
#include "PlanWyposazenia.h"

#include <algorithm>

#include "PasekMiesiecy.h"
#include "ksiegi/side/EdycjaWyposazenia.h"
#include "platform/Funkcje.h"
#include "platform/druki/DrukListy.h"
#include "platform/Host.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/firma/OpcjeProgramu.h"

namespace {
// Reads whichever area is selected, so callers first take a KontekstZbioru and call
// WorkSpace->wybierz(). A filled DATA_LIK alone marks the item as liquidated; POWOD may be blank.
bool zlikwidowane() { return !Eof() && !FieldGet("DATA_LIK").dataLub().pusta(); }
}  // namespace

PlanWyposazenia::PlanWyposazenia(Kontrolka* wlasciciel) : Plan(wlasciciel) {}

bool PlanWyposazenia::init() {
  // Must succeed before anything below runs, because Przegladarka_ and Ramka_ are dereferenced
  // without a check.
  if (!Init({795, 500}, kTytul, ZrodloObszaru::otworz("WYPOSAZ"))) return false;
  oOknoEdycji = [] { return std::make_shared<EdycjaWyposazenia>(); };
  auto& p = *Przegladarka_;
  // Makes the block of one plain field. The name is kept as a bare pointer, so pass string
  // literals only. With `tekst` the trailing padding is cut; without it the value keeps its own
  // type, which dates and amounts need.
  auto pole = [this](const char* n, bool tekst) {
    return UtworzBlok([this, n, tekst](Argumenty) {
      if (!WorkSpace || WorkSpace->eof()) return Wartosc();
      KontekstZbioru k;
      WorkSpace->wybierz();
      return tekst ? Wartosc(RTrim(FieldGet(n).tekstLub(""))) : FieldGet(n);
    });
  };
  // The number is the row's position in the source, not a stored field, so deleting an item
  // renumbers the ones after it.
  p.addColumn(UtworzBlok([this](Argumenty) {
                if (!WorkSpace || WorkSpace->eof()) return Wartosc();
                return Wartosc(std::to_string(WorkSpace->pozycja()));
              }),
              4, "Lp", "N");
  p.addColumn(pole("DATA_ZAK", false), 10, "Data\rnabycia", "D");
  p.addColumn(pole("NUMER", true), 30, "Numer\rdokumentu", "C");
  p.addColumn(pole("NAZWA", true), 50, "Nazwa\rwyposażenia", "C");
  p.addColumn(pole("PKPR", true), 10, "Numer pozycji\rPKPiR", "C");
  p.addColumn(pole("CENA", false), 13, "Wartość\rpoczątkowa", "Z");
  // Stays empty for items still in use, as does the reason column below, so a POWOD without a
  // liquidation date is not shown.
  p.addColumn(UtworzBlok([this](Argumenty) {
                if (!WorkSpace || WorkSpace->eof()) return Wartosc();
                KontekstZbioru k;
                WorkSpace->wybierz();
                return zlikwidowane() ? Wartosc(FieldGet("DATA_LIK").dataLub().dtoc()) : Wartosc();
              }),
              10, "Data likwidacji\rlub zbycia", "D");
  p.addColumn(UtworzBlok([this](Argumenty) {
                if (!WorkSpace || WorkSpace->eof()) return Wartosc();
                KontekstZbioru k;
                WorkSpace->wybierz();
                return zlikwidowane() ? Wartosc(RTrim(FieldGet("POWOD").tekstLub(""))) : Wartosc();
              }),
              50, "Przyczyna likwidacji\rlub zbycia", "C");
  p.ustawSlot("itemSelected", AkcjaListy("Edytuj", [this] { Edytuj("Edycja wprowadzonego wyposażenia"); }));
  p.setLeftFrozen(1);
  // An empty result leaves the row in its usual colours. For a liquidated item the pair leaves its
  // first colour unset and gives red as the second.
  p.colorBlock = UtworzBlok([this](Argumenty) {
    if (!WorkSpace || WorkSpace->eof()) return Wartosc();
    KontekstZbioru k;
    WorkSpace->wybierz();
    if (!zlikwidowane()) return Wartosc();
    return Wartosc::tablica({Wartosc(), Wartosc(CzerwienListy())});
  });
  auto& r = *Ramka_;
  r.dodaj("Nowy", Wartosc(ikony::Nowy), Wartosc(kPomocNowy), AkcjaListy("Nowy", [this] { nowy("Wprowadzanie nowego wyposażenia"); }));
  // A shortcut goes to the button added last, so each of these lines has to stay directly under
  // its own dodaj().
  r.skrotKlawiszowyOstatniego(klawisz::F(2));
  r.dodaj("Klonuj", Wartosc(ikony::Klonuj), Wartosc(), AkcjaListy("Klonuj", [this] { klonuj("Klonowanie nowego wyposażenia"); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(3));
  r.dodaj("Edytuj", Wartosc(ikony::Edytuj), Wartosc(kPomocEdytuj), AkcjaListy("Edytuj", [this] { Edytuj("Edycja wprowadzonego wyposażenia"); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(4));
  r.dodaj("Drukuj", Wartosc(ikony::Drukuj), Wartosc(kPomocDrukuj), AkcjaListy("Drukuj", [this] { drukuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(5));
  r.dodaj("Likwiduj", Wartosc(ikony::Wyczysc), Wartosc(kPomocLikwiduj), AkcjaListy("Likwiduj", [this] { likwiduj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(7));
  r.dodaj("Usuń", Wartosc(ikony::Usun), Wartosc(kPomocUsun), AkcjaListy("Usuń", [this] { usun(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(8));
  r.rozmiesc();
  show();
  return true;
}

void PlanWyposazenia::drawingAreaResize(Rozmiar r) {
  Plan::drawingAreaResize(r);
  if (Przegladarka_) {
    Przegladarka_->setPos({5, 57});
    // The list starts 57 down and leaves 10 below it. A window 60 high would give 60 - 57 - 10 =
    // -7, which is raised to 0.
    Przegladarka_->setSize({r.szer - 10, std::max(0, r.wys - 57 - 10)});
  }
}

void PlanWyposazenia::tworzPrzegladarke() {
  Rozmiar r = drawingArea()->currentSize();
  // Uses the same margins as drawingAreaResize(); change both together or the list jumps at the
  // first resize.
  Przegladarka_ = Nowy<ProstaPrzegladarka>(drawingArea(), Punkt{5, 57}, Rozmiar{r.szer - 10, r.wys - 57 - 10}, WorkSpace);
  Przegladarka_->Wiersze = 2;
  Przegladarka_->create();
  // A source that has rows but stands on none is moved to the first, so that the list opens with a
  // current row.
  if (WorkSpace->ileWierszy() > 0 && WorkSpace->pozycja() == 0) WorkSpace->idzDoPozycji(1);
}

void PlanWyposazenia::likwiduj() {
  if (!WorkSpace || WorkSpace->eof()) return;
  KontekstZbioru k;
  WorkSpace->wybierz();
  // A second liquidation is refused here, before the window opens, so the recorded date and reason
  // are not entered anew from this list.
  if (zlikwidowane()) {
    Niepowodzenie("Wybrane wyposażenie zostało już zlikwidowane");
    return;
  }
  auto o = std::make_shared<EdycjaWyposazeniaLikwiduj>();
  oknoLikwidacji = o;
  o->Init("Likwidacja wyposażenia", WorkSpace, WorkSpace->recNo(), Przegladarka_.get());
  // The liquidation window may outlive the list. A weak pointer lets the closing block find the
  // list if it still exists and do nothing otherwise, without keeping it alive.
  std::weak_ptr<Obiekt> lista = weak_from_this();
  o->bNaKoniec = UtworzBlok([lista](Argumenty) {
    if (auto l = std::dynamic_pointer_cast<Plan>(lista.lock()); l && l->Przegladarka_) l->Przegladarka_->refreshAll();
    return Wartosc();
  });
}

void PlanWyposazenia::usun() {
  if (!WorkSpace || WorkSpace->eof()) return;
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (!Pytanie("Czy jesteś pewien, że chcesz usunąć wybrane wyposażenie \"" + AllTrim(FieldGet("NAZWA").tekstLub("")) +
               "\" z ewidencji wyposażenia?"))
    return;
  // The lock comes after the question, so the record is not held while the user decides. If
  // another workstation has it, nothing is deleted.
  if (!RECLOCK()) {
    Niepowodzenie("Nie można usunąć wyposażenia – rekord jest używany na innym stanowisku. Spróbuj ponownie za chwilę.");
    return;
  }
  UsunRekord();
  // The order matters: the deletion is committed, the source then rereads its rows, and only then
  // does the browser redraw from them.
  DbCommit();
  WorkSpace->odswiez();
  if (Przegladarka_) Przegladarka_->refreshAll();
}

std::string PlanWyposazenia::drukuj() {
  DrukujListe(Wartosc(ObiektPtr(self())));
  return Plan::drukuj();
}

namespace {
Rejestracja<PlanWyposazenia> gPlanWyposazenia("PlanWyposazenia", "Plan", "Ksiegi", [](Definicja<PlanWyposazenia>& d) {
  using P = PlanWyposazenia;
  d.konstruktor(NowyPoInit<P>).metoda("likwiduj", &P::likwiduj).metoda("usun", &P::usun, odpowiadaSoba);
});
}  // namespace

/*
 * Shows the ledger costs of one vehicle in one month and lets the user preview, print or settle
 * them. init() builds the window and ends with setInputFocus(), which takes the vehicle from the
 * field and, when it differs from cNumerRejestracyjny, calls Filtruj(). Filtruj() replaces
 * WorkSpace with a newly opened area for the month, so cNumerRejestracyjny and UstawionyFiltr
 * together decide what the list holds. When there is no vehicle yet, init() opens the vehicle card
 * instead, and a second list object is made once the card is saved.
 */
#include "PlanKosztowPojazdow.h"

#include <algorithm>

#include "EwidencjaKosztowPojazdow.h"
#include "RozliczKosztyPojazdow.h"
#include "ksiegi/registers/WartoscKsiegowa.h"
#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/funkcje/dane/Xql.h"
#include "platform/kartoteki/EdycjaPojazdu.h"
#include "platform/kartoteki/pola/PolaPojazdow.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"

PlanKosztowPojazdow::PlanKosztowPojazdow(Kontrolka* wlasciciel) : PlanDokumentuZaksiegowanego(wlasciciel) {}

bool PlanKosztowPojazdow::init() {
  // Filtruj() falls back on this value for month 0 and does nothing outside 1..12, so it has to be
  // in range before the first load: 0 becomes 1 and 13 becomes 12.
  UstawionyFiltr = std::clamp(MiesiacKsiegowy(), 1, 12);
  if (Pojazdy::wszystkie().empty()) {
    auto e = std::make_shared<EdycjaPojazdu>();
    // After the new vehicle is saved the list opens anew.
    std::weak_ptr<Obiekt> ja = weak_from_this();
    // This object holds the card and the card holds the block, so a strong pointer here would keep
    // both alive in a cycle. oNastepna is set only when the new list was built and this object
    // still exists.
    e->bNaOk = UtworzBlok([ja](Argumenty) {
      WykonajZdarzenie("Ewidencja kosztów pojazdów", [&] {
        auto l = std::dynamic_pointer_cast<PlanKosztowPojazdow>(ja.lock());
        auto n = std::make_shared<PlanKosztowPojazdow>();
        if (n->init() && l) l->oNastepna = n;
      });
      return Wartosc();
    });
    e->Init("Nowy pojazd");
    oEdycjaPojazdu = e;
    return false;
  }
  if (!Init({795, 500}, kTytul, ZrodloObszaru::otworz("PKPiR"))) return false;
  Kontrolka* a = drawingArea();
  oZbiornik = Nowy<Ramka>(a, Punkt{0, 0}, Rozmiar{330, 40});
  oZbiornik->create();
  Nowy<Napis>(oZbiornik.get(), Punkt{10, 10}, "Pojazd", Rozmiar{40, 20})->create();
  oPolePojazdu = Nowy<PolePojazdu>(oZbiornik.get(), Punkt{50, 10}, Rozmiar{250, 20});
  oPolePojazdu->etykieta = "Pojazd";
  oPolePojazdu->create();
  // The index is capped by the number of entries: 5 entries give 2, one gives 1, none gives 0.
  oPolePojazdu->wybierz(std::min(2, oPolePojazdu->ileElementow()));
  oPolePojazdu->ustawSlot("itemSelected", zdarzenie("Pojazd", [this] { setInputFocus(); }));

  auto& p = *Przegladarka_;
  p.addColumn(kolumna([] { return Wartosc(FieldGet("NR").calkowitaLub(0)); }), 6, "Lp", "N");
  p.addColumn(kolumna([] { return Wartosc(FunkcjeKsiegowe::dataKsiegowania().dtoc()); }), 10, "Data\rksięgowania");
  p.addColumn(kolumnaTekstu("KONTO"), 8, "   Konto\rksięgowe", "N");
  p.addColumn(kolumnaTekstu("NAZWA_SKR"), 25, "Kontrahent");
  p.addColumn(kolumnaTekstu("NUMER_DOK"), 20, "Numer\rdokumentu");
  p.addColumn(kolumnaPola("DATA"), 10, "Data\rdokumentu", "D");
  p.addColumn(kolumna([](ZrodloPol& z) { return Wartosc(wartoscKsiegowa(WpisKsiegowy::zRekordu(z))); }), 13, "Wartość", "Z");
  p.addColumn(kolumnaTekstu("OPIS"), 25, "Opis");
  p.setLeftFrozen(1);
  p.ustawSlot("itemSelected", AkcjaListy("podgląd dokumentu", [this] { podglad(); }));

  oPasek.utworz(a, 1, 12, [this](int m) { Filtruj(m); });
  auto& r = *Ramka_;
  r.dodaj("Podgląd", Wartosc(ikony::Podglad), Wartosc(kPomocPodglad), AkcjaListy("Podgląd", [this] { podglad(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(3));
  r.dodaj("Drukuj", Wartosc(ikony::Drukuj), Wartosc(kPomocDrukuj), AkcjaListy("Drukuj", [this] { drukuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(5));
  r.dodaj("Rozlicz", Wartosc(ikony::Rozlicz), Wartosc(kPomocRozlicz), AkcjaListy("Rozlicz", [this] { rozlicz(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(6));
  r.rozmiesc();
  show();
  drawingAreaResize(drawingArea()->currentSize());
  // The first load happens here: cNumerRejestracyjny is still empty, so a vehicle in the field
  // counts as a change and triggers Filtruj(). The columns and the month bar have to exist by now.
  setInputFocus();
  return true;
}

// Positions count from the bottom edge: 57 stays free below the list and 95 above it for the month
// bar and the vehicle frame. An area 500 high leaves 348 for the list, and one under 152 gives 0
// instead of a negative height. drawingAreaResize() repeats these numbers, so change both
// together.
void PlanKosztowPojazdow::tworzPrzegladarke() {
  Rozmiar r = drawingArea()->currentSize();
  Przegladarka_ = Nowy<ProstaPrzegladarka>(drawingArea(), Punkt{5, 57}, Rozmiar{r.szer - 10, std::max(0, r.wys - 57 - 95)}, WorkSpace);
  Przegladarka_->Wiersze = 2;
  Przegladarka_->create();
}

void PlanKosztowPojazdow::Filtruj(int miesiac) {
  const int m = miesiac == 0 ? UstawionyFiltr : miesiac;
  if (m < 1 || m > 12) return;
  const int rok = RokKsiegowy();
  // The list stays tied to the old area until ustawZrodlo() below, so the steps in between belong
  // together.
  if (WorkSpace) WorkSpace->zamknij();
  WorkSpace = ZrodloObszaru::przejmij(
      EwidencjaKosztowPojazdow::otworz(Data::pierwszyDzienMiesiaca(rok, m), Data::ostatniDzienMiesiaca(rok, m), numerEwidencji));
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    // Exact equality of the trimmed numbers; the number is written as a literal, never as code.
    UstawFiltr("AllTrim(NUMER_REJ)==" + LiteralWyrazenia(Wartosc(AllTrim(cNumerRejestracyjny))));
    // Setting a filter does not move the record pointer, which could otherwise rest on another
    // vehicle's cost.
    DbGoTop();
  }
  WorkSpace->odswiez();
  Przegladarka_->ustawZrodlo(WorkSpace);
  setTitle(std::string(kTytul) + " [" + AllTrim(cPojazd) + " " + AllTrim(cNumerRejestracyjny) + " " +
           Lower(Host().zmienna("MiesiacE")[static_cast<size_t>(m)].tekstLub("")) + "]");
  oPasek.zaznacz(Wartosc(m));
  UstawionyFiltr = m;
  filtruj();
}

// An empty field keeps the former vehicle. The new number is stored before Filtruj(), which builds
// the filter and the title from it; a number not found among the vehicles leaves cPojazd empty.
void PlanKosztowPojazdow::setInputFocus() {
  const std::string rej = oPolePojazdu ? AllTrim(oPolePojazdu->PobierzDana().tekstLub("")) : "";
  if (!rej.empty() && rej != cNumerRejestracyjny) {
    cNumerRejestracyjny = rej;
    auto p = Pojazdy::znajdz(rej);
    cPojazd = p ? p->marka : "";
    Filtruj();
    Plan::setInputFocus();
    return;
  }
  PlanDokumentuZaksiegowanego::setInputFocus();
}

void PlanKosztowPojazdow::drawingAreaResize(Rozmiar r) {
  Plan::drawingAreaResize(r);
  if (Przegladarka_) Przegladarka_->setSize({r.szer - 10, std::max(0, r.wys - 57 - 95)});
  // The month bar at the top edge, the vehicle frame under it.
  oPasek.wysrodkuj(r);
  if (oPasek.ramka) oPasek.ramka->invalidateRect();
  if (oZbiornik) {
    const Rozmiar z = oZbiornik->currentSize();
    const int bh = oPasek.ramka ? oPasek.ramka->currentSize().wys : 0;
    // With an area 500 high, a frame of 40 and a bar of 30, the frame starts at 420 and ends at
    // 460, leaving 40 above it for the bar and two gaps of 5.
    oZbiornik->setPos({(r.szer - z.szer) / 2, r.wys - z.wys - 5 - bh - 5});
    oZbiornik->invalidateRect();
  }
}

std::string PlanKosztowPojazdow::drukuj() {
  if (!WorkSpace) return "";
  WorkSpace->wybierz();
  // The list counts as empty only when the area is at its end and the browser has no rows; then
  // the vehicle printout is skipped and the base class's step still runs.
  if (WorkSpace->eof() && Przegladarka_->ileWierszy() == 0) return Plan::drukuj();
  DrukujKosztyPojazdow(Wartosc(ObiektPtr(self())));
  return Plan::drukuj();
}

std::shared_ptr<RozliczKosztyPojazdow> PlanKosztowPojazdow::rozlicz() {
  // Only the vehicle: the settlement starts from its own month.
  auto r = std::make_shared<RozliczKosztyPojazdow>();
  r->init(cNumerRejestracyjny);
  oRozliczenie = r;
  return r;
}

namespace {
Rejestracja<PlanKosztowPojazdow> gPlan("PlanKosztowPojazdow", "Plan", "Ksiegi", [](Definicja<PlanKosztowPojazdow>& d) {
  using P = PlanKosztowPojazdow;
  // The list, or (kept by it) the vehicle card opened when there is no vehicle.
  d.konstruktor([](Argumenty) {
     auto p = std::make_shared<P>();
     p->init();
     return p;
   })
      .metoda("Filtruj", &P::Filtruj, odpowiadaSoba)
      .metoda("rozlicz", &P::rozlicz, odpowiadaSoba)
      .odczyt("cNumerRejestracyjny", &P::cNumerRejestracyjny)
      .odczyt("UstawionyFiltr", &P::UstawionyFiltr);
});
}  // namespace

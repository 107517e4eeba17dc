// Bulk edits of the marked staged documents: account and description, the
// VAT markings, the numbered register. Each writes only its own fields, on
// the marked rows by identity, in one transaction (see ZmianyZaznaczonych,
// which the document lists share).
#include "PlanImportowania.h"
#include "ksiegi/lists/ZmianyZaznaczonych.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"

namespace {
// The dialog's two buttons, centred as a pair: OK asks, then saves and
// closes (a refused save keeps it open for another try).
void przyciski(OknoModalne& o, const std::string& pytanie, std::function<bool()> zapisz) {
  auto* d = o.drawingArea();
  const int w = o.drawingAreaCurrentSize().szer;
  auto ok = utworz<PrzyciskZIkona>(d, Punkt{(w - 210) / 2, 10}, Rozmiar{100, 25}, "OK", Wartosc(ikony::Zatwierdz));
  ok->ustawSkrotKlawiszowy(klawisz::F(2));
  auto anuluj = utworz<PrzyciskZIkona>(d, Punkt{(w - 210) / 2 + 110, 10}, Rozmiar{100, 25}, "Anuluj", Wartosc(ikony::Anuluj));
  std::weak_ptr<Obiekt> slabe = o.weak_from_this();
  const std::string tytul = o.title();
  ok->ustawSlot("activate", akcja([slabe, pytanie, zapisz = std::move(zapisz), tytul] {
    WykonajZdarzenie(tytul + ": OK", [&] {
      if (!Pytanie(pytanie) || !zapisz()) return;
      if (auto x = std::dynamic_pointer_cast<Okno>(slabe.lock())) x->destroy();
    });
  }));
  anuluj->ustawSlot("activate", akcja([slabe] {
    if (auto x = std::dynamic_pointer_cast<Okno>(slabe.lock())) x->destroy();
  }));
}
}  // namespace

bool PlanImportowania::edytujWybraneParametry() {
  auto o = std::make_shared<OknoModalne>(this, Rozmiar{405, 105}, "Zmiana masowa wybranych parametrów");
  oknoZmiany = o;
  o->create();
  auto* d = o->drawingArea();
  utworz<Napis>(d, Punkt{10, 75}, "Konto księgowe");
  auto konto = Nowy<PoleKontaKsiegowego>(d, Punkt{120, 75}, Rozmiar{255, 20}, "KONTA");
  konto->create();
  utworz<Napis>(d, Punkt{10, 45}, "Opis zdarzenia gosp.");
  auto opis = utworz<PoleOpisuZdarzenia>(d, Punkt{120, 45}, Rozmiar{255, 20});
  przyciski(*o, "Czy jesteś pewien, że chcesz zapisać wybrane parametry dla wszystkich zaznaczonych dokumentów?", [this, konto, opis] {
    const std::string k = AllTrim(konto->PobierzDana().tekstLub(""));
    const std::string t = AllTrim(opis->PobierzDana().tekstLub(""));
    const int ksiega = konto->nKsiega, rejestr = konto->nRejestr, typ = konto->nTypTransakcji;
    const bool ksiazka = pkpir();
    return ZmianyZaznaczonych::zapisz(*this, ZmianyZaznaczonych::rekordy(*this), [&] {
      if (!k.empty()) {
        FieldPut("KONTO", Wartosc(k));
        if (ksiazka) FieldPut("KOLUMNA", Wartosc(FunkcjeKsiegowe::kolumnaKsiazki(ksiega)));
        FieldPut("REJESTR", Wartosc(rejestr));
        FieldPut("TYP_FAKT", Wartosc(typ));
      }
      if (!t.empty()) FieldPut("OPIS", Wartosc(t));
    });
  });
  o->show();
  return true;
}

bool PlanImportowania::edytujWiele() { return ZmianyZaznaczonych::edytujOznaczenia(*this, oknoZmiany, nullptr); }

bool PlanImportowania::edytujEwidencjeWielu() { return ZmianyZaznaczonych::edytujEwidencje(*this, oknoZmiany, nullptr); }

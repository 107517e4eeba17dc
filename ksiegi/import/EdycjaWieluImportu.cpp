// Bulk edits of the marked staged documents: account and description, the
// VAT markings, the numbered register. Each writes only its own fields, each
// row under its own lock; the values offered at the start are those of the
// first marked row, not of whatever row the list's cursor stands on.
#include <algorithm>

#include "PlanImportowania.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/PoleNumeruEwidencji.h"

namespace {
const char* kBrakZaznaczonych = "Proszę zaznaczyć przynajmniej jeden dokument";

// All purchase registers count as one kind.
int rodzajRejestru(int rejestr) { return rejestr >= 2 ? 2 : rejestr; }

// The dialog's two buttons, centred as a pair: OK asks, then saves and closes.
void przyciski(OknoModalne& o, const std::string& pytanie, std::function<void()> zapisz) {
  auto* d = o.drawingArea();
  const int w = o.drawingAreaCurrentSize().szer;
  auto ok = utworz<PrzyciskZIkona>(d, Punkt{(w - 210) / 2, 10}, Rozmiar{100, 25}, "OK", Wartosc(9));
  ok->ustawSkrotKlawiszowy(65649);
  auto anuluj = utworz<PrzyciskZIkona>(d, Punkt{(w - 210) / 2 + 110, 10}, Rozmiar{100, 25}, "Anuluj", Wartosc(24));
  std::weak_ptr<Obiekt> slabe = o.weak_from_this();
  const std::string tytul = o.title();
  ok->ustawSlot("activate", akcja([slabe, pytanie, zapisz = std::move(zapisz), tytul] {
    WykonajZdarzenie(tytul + ": OK", [&] {
      if (!Pytanie(pytanie)) return;
      zapisz();
      if (auto x = std::dynamic_pointer_cast<Okno>(slabe.lock())) x->destroy();
    });
  }));
  anuluj->ustawSlot("activate", akcja([slabe] {
    if (auto x = std::dynamic_pointer_cast<Okno>(slabe.lock())) x->destroy();
  }));
}
}  // namespace

void PlanImportowania::zapiszZaznaczone(const std::vector<long>& rekordy, const std::function<void()>& zapis) {
  std::vector<std::string> zajete;
  {
    auto czekaj = std::make_shared<OknoOczekiwania>(this, "");
    czekaj->create();
    KontekstZbioru k;
    WorkSpace->wybierz();
    const long byl = WorkSpace->pozycja();
    for (long r : rekordy) {
      if (!WorkSpace->idzDoRekordu(r)) continue;
      if (!RECLOCK()) {
        zajete.push_back(AllTrim(FieldGet("NUMER_DOK").tekstLub("")));
        continue;
      }
      // A failed write still gives the row back to the other workstations.
      try {
        zapis();
      } catch (...) {
        RECUNLOCK();
        throw;
      }
      RECUNLOCK();
    }
    DbCommit();
    WorkSpace->idzDoPozycji(byl);
    czekaj->destroy();
  }
  WorkSpace->odswiez();
  if (Przegladarka_) Przegladarka_->refreshAll();
  // A row in use elsewhere keeps its old values: the user must know which.
  if (!zajete.empty()) {
    std::string lista;
    for (const auto& z : zajete) lista += (lista.empty() ? "" : ", ") + (z.empty() ? std::string("(bez numeru)") : z);
    Niepowodzenie("Nie zapisano zmian w " + std::to_string(zajete.size()) + " z " + std::to_string(rekordy.size()) +
                  " zaznaczonych dokumentów, ponieważ są używane na innym stanowisku: " + lista +
                  ". Spróbuj ponownie, gdy zostaną zwolnione.");
  }
}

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
    zapiszZaznaczone(zaznaczoneRekordy(*this), [&] {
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

bool PlanImportowania::edytujWiele() {
  const auto rekordy = zaznaczoneRekordy(*this);
  std::vector<int> typy, rodzaje;
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    const long byl = WorkSpace->pozycja();
    for (long r : rekordy) {
      if (!WorkSpace->idzDoRekordu(r)) continue;
      const int typ = FieldGet("TYP_FAKT").calkowitaLub(0), rodzaj = rodzajRejestru(FieldGet("REJESTR").calkowitaLub(0));
      if (std::find(typy.begin(), typy.end(), typ) == typy.end()) typy.push_back(typ);
      if (std::find(rodzaje.begin(), rodzaje.end(), rodzaj) == rodzaje.end()) rodzaje.push_back(rodzaj);
    }
    WorkSpace->idzDoPozycji(byl);
  }
  if (rodzaje.empty()) {
    Niepowodzenie(kBrakZaznaczonych);
    return false;
  }
  if (rodzaje.size() > 1) {
    Niepowodzenie("Nie można zmienić oznaczenia dokumentów dla różnych rejestrów VAT");
    return false;
  }
  const int rodzaj = rodzaje[0];
  auto o = std::make_shared<OknoModalne>(this, Rozmiar{405, 135}, "Zmiana oznaczenia dokumentów");
  oknoZmiany = o;
  o->create();
  auto* d = o->drawingArea();
  utworz<Napis>(d, Punkt{10, 105}, "Rejestr VAT");
  auto rejestr = utworz<PoleRejestru>(d, Punkt{70, 105 - 280}, Rozmiar{325, 300});
  rejestr->disable();
  rejestr->UstawDana(Wartosc(rodzaj));
  utworz<Napis>(d, Punkt{10, 75}, "Transakcja");
  auto typ = utworz<PoleTypuTransakcji>(d, Punkt{70, 75 - 280}, Rozmiar{325, 300});
  typ->ustawRodzajRejestru(rodzaj);
  typ->ustawTypTransakcji(typy.back());
  if (typy.size() > 1) typ->disable();
  utworz<Napis>(d, Punkt{10, 45}, "Ozn. dok.");
  auto ozn = Nowy<PoleOznaczeniaDokumentuVAT>(d, Punkt{70, 45}, Rozmiar{150, 20});
  ozn->create(Wartosc("Wybierz typ dokumentu"));
  ozn->ustawRodzajRejestru(rodzaj);
  auto specjalne = Nowy<PrzyciskOznaczenSpecjalnychVAT>(d, Punkt{220, 45}, Rozmiar{155, 20});
  specjalne->create();
  specjalne->ustawRodzajRejestru(rodzaj);
  specjalne->ustawTypTransakcji(0);
  specjalne->lSprzedaz = rodzaj == 1;
  specjalne->lZakup = rodzaj >= 2;
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    const long byl = WorkSpace->pozycja();
    if (WorkSpace->idzDoRekordu(rekordy.front())) {
      ozn->UstawDana(Wartosc(AllTrim(FieldGet("OZN_VAT").tekstLub(""))));
      specjalne->wczytaj();
    }
    WorkSpace->idzDoPozycji(byl);
  }
  przyciski(*o, "Czy jesteś pewien, że chcesz zapisać oznaczenia dokumentu dla wszystkich zaznaczonych dokumentów?", [this, ozn, typ, specjalne] {
    const Wartosc oznaczenie(AllTrim(ozn->PobierzDana().tekstLub("")));
    const bool zTypem = typ->isEnabled();
    const int nowyTyp = typ->pobierzTypTransakcji();
    zapiszZaznaczone(zaznaczoneRekordy(*this), [&] {
      FieldPut("OZN_VAT", oznaczenie);
      if (zTypem) FieldPut("TYP_FAKT", Wartosc(nowyTyp));
      specjalne->zapisz();
    });
  });
  o->show();
  return true;
}

bool PlanImportowania::edytujEwidencjeWielu() {
  const auto rekordy = zaznaczoneRekordy(*this);
  if (rekordy.empty()) {
    Niepowodzenie(kBrakZaznaczonych);
    return false;
  }
  auto o = std::make_shared<OknoModalne>(this, Rozmiar{405, 75}, "Zmiana ewidencji dokumentów");
  oknoZmiany = o;
  o->create();
  auto* d = o->drawingArea();
  utworz<Napis>(d, Punkt{10, 45}, "Ewidencja");
  auto pole = utworz<PoleNumeruEwidencji>(d, Punkt{70, 45}, Rozmiar{325, 20});
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    const long byl = WorkSpace->pozycja();
    if (WorkSpace->idzDoRekordu(rekordy.front())) pole->UstawDana(Wartosc(FieldGet("NR_EWID").calkowitaLub(0)));
    WorkSpace->idzDoPozycji(byl);
  }
  przyciski(*o, "Czy jesteś pewien, że chcesz zmienić ewidencję dla wszystkich zaznaczonych dokumentów?", [this, pole] {
    const Wartosc numer(pole->PobierzDana().calkowitaLub(0));
    zapiszZaznaczone(zaznaczoneRekordy(*this), [&] { FieldPut("NR_EWID", numer); });
  });
  o->show();
  return true;
}

/*
 * Keeps a set of VAT marking codes behind a button whose caption lists them, and moves that set
 * between a dialog, a comma-separated text and logical fields of the selected area's record. Codes
 * coming from outside go through ustaw, which refuses those the catalogue does not list; wczytaj
 * and the dialog write to zaznaczone_ directly. Paths that alter the set end in odswiezNapis, so
 * the caption follows it. wczytaj, zapisz and saZmiany use whichever record is current at the
 * call, so the area must be selected first. The closing registration makes the class callable by
 * name.
 */
#include <algorithm>

#include "PolaKartotek.h"

#include "platform/funkcje/dane/Dane.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/runtime/Tekst.h"

namespace {
// A field of the selected area's record; none when no area is selected.
bool poleWRekordzie(std::string_view p) { return WybranyObszar() > 0 && PoleIstnieje(p); }
// Compares exactly, so the caller has to trim and upper-case the code first, as ustaw does.
bool znany(const std::string& kod) {
  for (auto& o : OznaczeniaVAT::specjalne())
    if (o.kod == kod) return true;
  return false;
}
// Markings a purchase can carry; every other one belongs to sales.
const std::set<std::string> kZakupowe = {"TP", "TT_WNT"};
}  // namespace

PrzyciskOznaczenSpecjalnychVAT::PrzyciskOznaczenSpecjalnychVAT(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, bool)
    : Przycisk(rodzic, poz, rozm) {
  klasaRdzenia_ = "PrzyciskOznaczenSpecjalnychVAT";
  // The block holds a bare this, so it is valid only while the button lives. The slot's result is
  // true after OK and false after a dismissed dialog.
  ustawSlot("activate", UtworzBlok([this](Argumenty) { return Wartosc(edytuj()); }));
  odswiezNapis();
}

std::vector<std::string> PrzyciskOznaczenSpecjalnychVAT::znaneTagiPola() { return OznaczeniaVAT::znaneTagiPola(); }

// True means the set really changed. An unknown code, one already set or one already absent gives
// false and leaves the caption alone.
bool PrzyciskOznaczenSpecjalnychVAT::ustaw(const std::string& kod0, bool tak) {
  std::string kod = Upper(AllTrim(kod0));
  if (!znany(kod)) return false;
  bool zmiana = tak ? zaznaczone_.insert(kod).second : zaznaczone_.erase(kod) > 0;
  if (zmiana) odswiezNapis();
  return zmiana;
}

// Only adds: markings set earlier stay, so several accounts accumulate until wyczysc is called.
void PrzyciskOznaczenSpecjalnychVAT::zKonta(const PoleKontaKsiegowego& konto) {
  for (auto& k : konto.aOznaczeniaSpecjalne) ustaw(k, true);
  if (konto.TP) ustaw("TP", true);
}

void PrzyciskOznaczenSpecjalnychVAT::wyczysc() {
  zaznaczone_.clear();
  odswiezNapis();
}

// In the order the card file lists them.
std::string PrzyciskOznaczenSpecjalnychVAT::pobierzZawartosc() const {
  std::string s;
  for (auto& o : OznaczeniaVAT::specjalne())
    if (ma(o.kod)) s += (s.empty() ? "" : ",") + o.kod;
  return s;
}

// Replaces the whole set, dropping unknown codes silently. The last refresh is needed because
// ustaw redraws only on a change: a text without any known code would otherwise leave the old
// caption over an empty set.
void PrzyciskOznaczenSpecjalnychVAT::ustawZawartosc(const std::string& tekst) {
  zaznaczone_.clear();
  for (auto& k : Podziel(tekst, ",")) ustaw(k, true);
  odswiezNapis();
}

void PrzyciskOznaczenSpecjalnychVAT::wczytaj() {
  zaznaczone_.clear();
  for (auto& k : znaneTagiPola())
    if (poleWRekordzie(k) && FieldGet(k).logicznaLub(false)) zaznaczone_.insert(k);
  odswiezNapis();
}

// Writes false as well as true, so an unticked marking clears its field. Tags without a field in
// the record are skipped.
void PrzyciskOznaczenSpecjalnychVAT::zapisz() const {
  for (auto& k : znaneTagiPola())
    if (poleWRekordzie(k)) FieldPut(k, Wartosc(ma(k)));
}

// Reads the fields with the same test and default as wczytaj, so a missing field is never reported
// as a change.
bool PrzyciskOznaczenSpecjalnychVAT::saZmiany() const {
  for (auto& k : znaneTagiPola())
    if (poleWRekordzie(k) && FieldGet(k).logicznaLub(false) != ma(k)) return true;
  return false;
}

std::vector<std::string> PrzyciskOznaczenSpecjalnychVAT::oferowane() const {
  std::vector<std::string> v;
  // Equal flags mean that neither side or both were chosen, so the full list is offered. With
  // lZakup alone only TP and TT_WNT can remain; with lSprzedaz alone everything but TT_WNT does,
  // as TP serves both.
  bool wszystkie = lWszystkieOpcje || lSprzedaz == lZakup;
  for (auto& o : OznaczeniaVAT::specjalne()) {
    bool zakupowe = kZakupowe.count(o.kod) > 0;
    if (wszystkie || (lZakup && zakupowe) || (lSprzedaz && (o.kod == "TP" || !zakupowe))) v.push_back(o.kod);
  }
  return v;
}

void PrzyciskOznaczenSpecjalnychVAT::ustawWidocznosc() { odswiezNapis(); }

void PrzyciskOznaczenSpecjalnychVAT::odswiezNapis() {
  std::string z = pobierzZawartosc();
  ustawNapis(z.empty() ? "Oznaczenia specjalne" : StrTran(z, ",", ", "));
}

// The markings offered, each a box to tick; a marking set but no longer
// offered stays as it is.
bool PrzyciskOznaczenSpecjalnychVAT::edytuj() {
  auto of = oferowane();
  // Four codes give 60 + 100 = 160, with boxes at y 135, 110, 85 and 60. The last box is at 60 for
  // any count, clear of the buttons at 5.
  int wys = 60 + 25 * static_cast<int>(of.size());
  auto okno = std::make_shared<OknoModalne>(this, Rozmiar{420, wys}, "Oznaczenia specjalne VAT");
  okno->create();
  auto* da = okno->drawingArea();
  std::vector<std::pair<std::string, std::shared_ptr<PoleZaznaczenia>>> pola;
  int y = wys - 25;
  for (auto& kod : of) {
    auto p = Nowy<PoleZaznaczenia>(da, Punkt{10, y}, kod, Rozmiar{400, 20});
    p->create();
    p->UstawDana(Wartosc(ma(kod)));
    pola.emplace_back(kod, p);
    y -= 25;
  }
  auto ok = Nowy<PrzyciskZIkona>(da, Punkt{100, 5}, Rozmiar{100, 25}, "OK");
  ok->create();
  // Capturing okno itself could make the window own a block that owns the window, so the block
  // takes the bare pointer; this function keeps the window alive while it is shown.
  ok->ustawSlot("activate", UtworzBlok([o = okno.get()](Argumenty) {
    o->zatwierdz();
    return Wartosc();
  }));
  auto anuluj = Nowy<PrzyciskZIkona>(da, Punkt{210, 5}, Rozmiar{100, 25}, "Anuluj");
  anuluj->create();
  anuluj->ustawSlot("activate", UtworzBlok([o = okno.get()](Argumenty) {
    o->anuluj();
    return Wartosc();
  }));
  // The set has not been touched yet, so cancelling needs no undo.
  if (!okno->showModal()) return false;
  std::string przed = pobierzZawartosc();
  for (auto& [kod, p] : pola) {
    if (p->PobierzDana().logicznaLub(false))
      zaznaczone_.insert(kod);
    else
      zaznaczone_.erase(kod);
  }
  odswiezNapis();
  std::string po = pobierzZawartosc();
  // Confirming without a change still returns true but runs no bZmiana; the slot gets the new text
  // first, then the old.
  if (po != przed) uruchomSlot("bZmiana", Wartosc(po), Wartosc(przed));
  return true;
}

namespace {
Rejestracja<PrzyciskOznaczenSpecjalnychVAT> rOznSpec("PrzyciskOznaczenSpecjalnychVAT", "Przycisk", "Kartoteki", [](Definicja<PrzyciskOznaczenSpecjalnychVAT>& d) {
  using P = PrzyciskOznaczenSpecjalnychVAT;
  d.konstruktor([](Argumenty a) {
     return Nowy<P>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), RozmiarZ(arg(a, 2)), arg(a, 3).logicznaLub(true));
   })
      // UstawDana(account field) adds the account's markings; UstawDana(code,
      // on) switches one; UstawDana(array) sets exactly those.
      .metoda("UstawDana", [](P& p, Argumenty a) {
        const Wartosc& w = arg(a, 0);
        if (auto* k = w.jestObiekt() ? dynamic_cast<PoleKontaKsiegowego*>(w.obiekt().get()) : nullptr) p.zKonta(*k);
        else if (w.jestTekst()) p.ustaw(w.tekst(), arg(a, 1).logicznaLub(true));
        else if (w.jestTablica()) {
          p.wyczysc();
          for (auto& e : w.tablica()) p.ustaw(e.tekstLub(""), true);
        }
        return ja(p);
      })
      .metoda("PobierzDana", [](P& p, Argumenty a) {
        if (arg(a, 0).jestTekst()) return Wartosc(p.ma(Upper(AllTrim(arg(a, 0).tekst()))));
        Tablica t;
        for (auto& k : p.oznaczenia()) t.push_back(Wartosc(k));
        return Wartosc(std::move(t));
      })
      .metoda("wyczysc", &P::wyczysc, odpowiadaSoba)
      .metoda("wczytaj", &P::wczytaj, odpowiadaSoba)
      .metoda("zapisz", &P::zapisz, odpowiadaSoba)
      .metoda("saZmiany", &P::saZmiany)
      .metoda("pobierzZawartosc", &P::pobierzZawartosc)
      .metoda("ustawZawartosc", &P::ustawZawartosc, odpowiadaSoba)
      .metoda("ustawRodzajRejestru", &P::ustawRodzajRejestru, odpowiadaSoba)
      .metoda("ustawTypTransakcji", &P::ustawTypTransakcji, odpowiadaSoba)
      .metoda("ustawKsiege", &P::ustawKsiege, odpowiadaSoba)
      .metoda("ustawWidocznosc", &P::ustawWidocznosc, odpowiadaSoba)
      .pole("lSprzedaz", &P::lSprzedaz)
      .pole("lZakup", &P::lZakup)
      .pole("lWszystkieOpcje", &P::lWszystkieOpcje)
      .metodaKlasy("znaneTagiPola", &P::znaneTagiPola);
});
}  // namespace

/*
 * Edits one new partner, held in k_ and mirrored in the window's fields: zPol copies the fields
 * into k_, doPol copies k_ back. TworzPola makes the fields, the setters change one part of the
 * card through that pair of copies, and a save first checks k_ in PolaWypelnione and then writes
 * it in ZapiszZmiany. The discreet card runs the same check and save itself when it serves
 * partners in a row. Both classes are registered by name at the end.
 */
#include "EdycjaKlienta.h"

#include "platform/Funkcje.h"
#include "platform/funkcje/Diagnostyka.h"
#include "platform/rdzen/Kontrolki.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/runtime/Tekst.h"
#include "platform/vuvaroza/KodKraju.h"
#include "platform/vuvaroza/NIP.h"

namespace {
constexpr int kWiersz = 30;
}  // namespace

EdycjaKlienta::EdycjaKlienta() : OknoEdycji(nullptr, {480, 330}) {}

void EdycjaKlienta::TworzPola() {
  Kontrolka* a = drawingArea();
  int y = a->currentSize().wys - 45;
  rozmiarPol(8);
  // Makes one row: caption, field, its slot, then the step down. Rows therefore stand in the order
  // of the calls, and after seven of them the tick box below lands at the area's height - 45 - 7 *
  // 30, that is 255 under its top.
  auto pole = [&](Slot slot, const std::string& napis, int szer, int maks) {
    Nowy<Napis>(a, Punkt{10, y}, napis, Rozmiar{150, 20})->create();
    auto p = Nowy<PoleTekstowe>(a, Punkt{170, y}, Rozmiar{szer, 20}, maks);
    p->etykieta = napis;
    p->create();
    ustawPole(slot, p);
    y -= kWiersz;
    return p;
  };
  pSkrot_ = pole(NazwaSkrocona, "Nazwa skrócona", 200, 30);
  pPelna_ = pole(NazwaPelna, "Nazwa pełna", 290, 200);
  pNip_ = pole(Nip, "NIP", 140, 22);
  pAdres_ = pole(Adres, "Adres", 290, 60);
  pKod_ = pole(KodPocztowy, "Kod pocztowy", 80, 10);
  pMiasto_ = pole(Miejscowosc, "Miejscowość", 200, 40);
  pKraj_ = pole(Kraj, "Kraj", 200, 40);
  // A buyer who is no active VAT payer owes a cash-method seller's VAT by the
  // 180th day at the latest (art. 21 ust. 1 pkt 2 ustawy o VAT).
  pVatNieczynny_ = Nowy<PoleZaznaczenia>(a, Punkt{170, y}, "Nie jest czynnym podatnikiem VAT", Rozmiar{290, 20});
  pVatNieczynny_->create();
  ustawPole(NieJestCzynnymPodatnikiemVat, pVatNieczynny_);
  pSkrot_->wymagane();
  pSkrot_->setInputFocus();
}

void EdycjaKlienta::doPol() {
  // pSkrot_ stands for all the fields: while it is null none exist. A value set that early stays
  // in k_ until doPol runs with the fields made.
  if (!pSkrot_) return;
  pSkrot_->UstawDana(Wartosc(k_.nazwaSkr));
  pPelna_->UstawDana(Wartosc(k_.nazwaPel));
  // Prefix and number share one field: "DE" and "123456789" show as "DE123456789", which zPol
  // takes apart again.
  pNip_->UstawDana(Wartosc(k_.nipKod + k_.nip));
  pAdres_->UstawDana(Wartosc(k_.adres));
  pKod_->UstawDana(Wartosc(k_.kod));
  pMiasto_->UstawDana(Wartosc(k_.miasto));
  pKraj_->UstawDana(Wartosc(k_.kraj));
  pVatNieczynny_->UstawDana(Wartosc(k_.vatNieczynny));
}

void EdycjaKlienta::zPol() {
  if (!pSkrot_) return;
  auto t = [](const std::shared_ptr<PoleTekstowe>& p) { return AllTrim(p->PobierzDana().tekstLub("")); };
  k_.nazwaSkr = t(pSkrot_);
  k_.nazwaPel = t(pPelna_);
  auto c = NIP::parsuj(t(pNip_));
  k_.nipKod = c.prefiks;
  k_.nip = c.numer;
  k_.adres = t(pAdres_);
  k_.kod = t(pKod_);
  k_.miasto = t(pMiasto_);
  k_.kraj = t(pKraj_);
  // The country code has no field of its own. It is worked out from the name just read, so this
  // must come after k_.kraj is set.
  k_.krajKod = KodKraju::kod(k_.kraj);
  k_.vatNieczynny = pVatNieczynny_->PobierzDana().logicznaLub(false);
}

void EdycjaKlienta::WypelnijPola() { doPol(); }

bool EdycjaKlienta::PolaWypelnione() {
  // The checks below and ZapiszZmiany look at k_, not at the fields, so what the user typed must
  // be copied first.
  zPol();
  if (k_.nazwaSkr.empty()) {
    NieprawidlowePole("Podaj nazwę skróconą kontrahenta.", NazwaSkrocona);
    return false;
  }
  // The card serves to add a partner, so a short name already on file is refused even if the other
  // data agree.
  if (KartotekaKlientow::znajdz(k_.nazwaSkr)) {
    NieprawidlowePole("Kontrahent \"" + k_.nazwaSkr + "\" już jest w kartotece.", NazwaSkrocona);
    return false;
  }
  // A Polish number (no prefix, or PL) must have its check digit right; a
  // foreign partner's number without a prefix is its country's own.
  const bool obcy = k_.nipKod.empty() && !NIP::prefiksKraju(k_.kraj).empty();
  // "DE123456789" is not checked, as its prefix is foreign. A bare number is checked unless
  // NIP::prefiksKraju knows a prefix for the partner's country, and one written with PL is checked
  // whatever the country says.
  if (!k_.nip.empty() && (k_.nipKod.empty() || k_.nipKod == "PL") && !obcy) {
    std::string blad = NIP::sprawdz(k_.nip);
    if (!blad.empty()) {
      NieprawidlowePole(blad, Nip);
      return false;
    }
  }
  return true;
}

bool EdycjaKlienta::ZapiszZmiany() {
  try {
    KartotekaKlientow::zapisz(k_);
    return true;
  } catch (const std::exception& e) {
    // The failure ends here, logged and shown. k_ and the fields keep their contents, so the user
    // can correct them and save again.
    Diagnostyka::raportujBlad(e);
    Niepowodzenie(std::string("Nie można zapisać kontrahenta ") + k_.nazwaSkr + ": " + e.what());
    return false;
  }
}

void EdycjaKlienta::anuluj() {
  if (status() != 1) return;
  // The block may drop the last outside reference to this window; this one keeps it alive until
  // the base class has finished the cancel.
  ObiektPtr trzymaj = shared_from_this();
  if (bNaAnuluj) Eval(bNaAnuluj, Wartosc(trzymaj));
  OknoEdycji::anuluj();
}

// Each setter reads the fields first, because doPol rewrites all of them: without zPol, text typed
// since the last copy would be lost.
void EdycjaKlienta::ustawNazweSkrocona(const std::string& t) { zPol(); k_.nazwaSkr = AllTrim(t); doPol(); }
void EdycjaKlienta::ustawNazwePelna(const std::string& t) { zPol(); k_.nazwaPel = AllTrim(t); doPol(); }
void EdycjaKlienta::ustawKraj(const std::string& t) {
  zPol();
  // krajKod is not touched here; with the fields made, the next zPol derives it from this name.
  k_.kraj = KodKraju::normalizujNazweKraju(t);
  doPol();
}
void EdycjaKlienta::ustawAdres(const std::string& t) { zPol(); k_.adres = AllTrim(t); doPol(); }
void EdycjaKlienta::ustawKod(const std::string& t) { zPol(); k_.kod = AllTrim(t); doPol(); }
void EdycjaKlienta::ustawMiejscowosc(const std::string& t) { zPol(); k_.miasto = AllTrim(t); doPol(); }
void EdycjaKlienta::ustawNip(const std::string& nip, const std::string& kod) {
  zPol();
  // Glued together, both ways of calling reach the parser alike: "DE" with "123456789", or no code
  // with "DE123456789".
  auto c = NIP::parsuj(AllTrim(kod) + AllTrim(nip));
  k_.nipKod = c.prefiks;
  k_.nip = c.numer;
  doPol();
}

EdycjaKlientaDyskretna::EdycjaKlientaDyskretna() { lUkryj = true; }

bool EdycjaKlientaDyskretna::Ok() {
  if (!wprowadzKolejny_) return EdycjaKlienta::Ok();
  // Serving one partner after another: the card is saved and emptied, never closed.
  if (!PolaWypelnione() || !ZapiszZmiany()) return false;
  ObiektPtr trzymaj = shared_from_this();
  // The block runs before the card is emptied, so it can still read the saved partner through
  // karta().
  if (bNaOk) Eval(bNaOk, Wartosc(trzymaj));
  // The fields must be emptied along with k_: otherwise the next setter's zPol would bring the
  // previous partner's data back.
  k_ = Kontrahent{};
  doPol();
  return true;
}

// ---------------------------------------------------------------- by name

namespace {
// The setters answer .T., as the card's callers test.
Rejestracja<EdycjaKlienta> rEdycja("EdycjaKlienta", "OknoEdycji", "Kartoteki", [](Definicja<EdycjaKlienta>& d) {
  using E = EdycjaKlienta;
  // A missing or empty title falls back to kTytul. Ok is virtual, so the member registered below
  // runs the discreet card's own version on such a card.
  d.konstruktor([](Argumenty a) {
     auto o = std::make_shared<E>();
     o->Init(arg(a, 0).jestTekst() && !arg(a, 0).tekst().empty() ? arg(a, 0).tekst() : E::kTytul);
     return o;
   })
      .metoda("ustawNazweSkrocona", &E::ustawNazweSkrocona, odpowiada(true))
      .metoda("ustawNazwePelna", &E::ustawNazwePelna, odpowiada(true))
      .metoda("ustawKraj", &E::ustawKraj, odpowiada(true))
      .metoda("ustawAdres", &E::ustawAdres, odpowiada(true))
      .metoda("ustawKod", &E::ustawKod, odpowiada(true))
      .metoda("ustawMiejscowosc", &E::ustawMiejscowosc, odpowiada(true))
      .metoda("ustawNip", &E::ustawNip, odpowiada(true))
      .metoda("ustawWprowadzKolejny", &E::ustawWprowadzKolejny, domyslnie(true), odpowiada(true))
      .metoda("wprowadzKolejny", &E::wprowadzKolejny)
      .metoda("Ok", &E::Ok)
      .pole("naOK", &E::bNaOk)
      .pole("naAnuluj", &E::bNaAnuluj);
});
// The discreet card answers the same messages through its superclass.
Rejestracja<EdycjaKlientaDyskretna> rDyskretna("EdycjaKlientaDyskretna", "EdycjaKlienta", "Kartoteki",
                                                [](Definicja<EdycjaKlientaDyskretna>& d) {
                                                  d.konstruktor([](Argumenty) {
                                                    auto o = std::make_shared<EdycjaKlientaDyskretna>();
                                                    o->Init(EdycjaKlienta::kTytul);
                                                    return o;
                                                  });
                                                });
}  // namespace

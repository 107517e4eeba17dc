/*
 * Fills the drop-downs of invoice and document types and the bank account field, and registers all
 * three by name. One table of caption and code pairs feeds both the invoice type's list and its
 * two lookups, so a type added there reaches them together. The account field takes its default
 * from FunkcjeMagazynu and gives its text back trimmed.
 */
#include "PolaMagazynu.h"

#include "FunkcjeMagazynu.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/runtime/Tekst.h"

const std::vector<std::pair<std::string, std::string>>& PoleTypuFaktury::typy() {
  static const std::vector<std::pair<std::string, std::string>> t = {
      {"Faktura VAT", ""},
      {"Procedura marży dla biur podróży", "MB"},
      {"Procedura marży - towary używane", "MU"},
      {"Procedura marży - dzieła sztuki", "MD"},
      {"Procedura marży - przedmioty kolekcjonerskie i antyki", "MK"},
  };
  return t;
}

std::string PoleTypuFaktury::pobierzWartosc(std::string_view nazwa) {
  for (const auto& [n, k] : typy())
    if (n == nazwa) return k;
  // The plain invoice has this code too, so the result does not tell an unknown caption from
  // "Faktura VAT".
  return "";
}

std::string PoleTypuFaktury::nazwa(std::string_view kod) {
  // FAKTURAT is a character field of 10, so "MB" may come padded with spaces; a blank one trims to
  // empty and finds "Faktura VAT".
  std::string k = AllTrim(kod);
  for (const auto& [n, w] : typy())
    if (w == k) return n;
  return "";
}

PoleTypuFaktury::PoleTypuFaktury(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : PoleZwijane(rodzic, poz, rozm) {
  klasaRdzenia_ = "PoleTypuFaktury";
  for (const auto& [n, k] : typy()) addItem(n, Wartosc(k));
  wartosc_ = Wartosc(std::string());
}

// The one entry left keeps the empty code, so the value is the same as that of "Faktura VAT".
void PoleTypuFaktury::ustawPozaVat() {
  clear();
  addItem("Faktura", Wartosc(std::string()));
  wartosc_ = Wartosc(std::string());
}

PoleTypuDokumentu::PoleTypuDokumentu(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : PoleZwijane(rodzic, poz, rozm) {
  klasaRdzenia_ = "PoleTypuDokumentu";
  // The captions double as the values, so rewording one changes the value the field yields.
  for (const char* t : {"faktura", "samofakturowanie", "paragon"}) addItem(t, Wartosc(t));
  wartosc_ = Wartosc("faktura");
}

PoleKontaBankowego::PoleKontaBankowego(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : PoleTekstowe(rodzic, poz, rozm, 34) {}

void PoleKontaBankowego::ustawDomyslne() {
  Wartosc konta = Wartosc::nowaTablica();
  FunkcjeMagazynu::DodajDomyslneKontaBankoweDlaFaktury(konta, "PLN");
  // With no default account the field keeps what it holds.
  if (konta.tablica().empty()) return;
  const Wartosc& k = konta.tablica().front();
  // An entry may be a row, whose first cell is taken, or the bare account itself.
  UstawDana(Wartosc(AllTrim((k.jestTablica() && !k.tablica().empty() ? k.tablica()[0] : k).tekstLub(""))));
}

std::string PoleKontaBankowego::cKonto() const { return AllTrim(PobierzDana().tekstLub("")); }

namespace {
Rejestracja<PoleTypuFaktury> rTypFaktury("PoleTypuFaktury", "PoleZwijane", "Magazyn", [](Definicja<PoleTypuFaktury>& d) {
  d.konstruktor<Kontrolka*, Punkt, Rozmiar>().metodaKlasy("pobierzWartosc", &PoleTypuFaktury::pobierzWartosc);
});
Rejestracja<PoleKontaBankowego> rKontoBankowe("PoleKontaBankowego", "PoleTekstowe", "Magazyn", [](Definicja<PoleKontaBankowego>& d) {
  d.konstruktor<Kontrolka*, Punkt, Rozmiar>()
      .metoda("ustawDomyslne", &PoleKontaBankowego::ustawDomyslne)
      .metoda("cKonto", &PoleKontaBankowego::cKonto);
});
Rejestracja<PoleTypuDokumentu> rTypDokumentu("PoleTypuDokumentu", "PoleZwijane", "Magazyn", [](Definicja<PoleTypuDokumentu>& d) {
  d.konstruktor<Kontrolka*, Punkt, Rozmiar>();
});
}  // namespace

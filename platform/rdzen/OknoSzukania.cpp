/*
 * Finds the next row of a list that holds a typed text. The window collects a field and a text,
 * and szukajWybranego checks them and hands them to szukaj, which walks the shared row source once
 * round from its current row. A hit is shown through the browser. SzukajWLiscie wraps it all in
 * one modal call, so the source and browser must outlive that call.
 */
#include "OknoSzukania.h"

#include "Kontrolki.h"
#include "Zdarzenie.h"
#include "platform/funkcje/Dialogi.h"
#include "platform/runtime/Tekst.h"

OknoSzukania::OknoSzukania(Kontrolka* wlasciciel, std::vector<std::string> pola, std::vector<std::string> etykiety, ZrodloWierszyPtr zrodlo,
                           PrzegladarkaBazowa* przegladarka)
    : OknoModalne(wlasciciel, Rozmiar{420, 130}, "Wyszukiwanie"),
      pola_(std::move(pola)),
      etykiety_(std::move(etykiety)),
      zrodlo_(std::move(zrodlo)),
      przegladarka_(przegladarka) {
  // Gives each field exactly one caption: surplus captions are dropped, and missing or empty ones
  // fall back to the field name. Three fields with one caption end up with that caption and two
  // field names.
  etykiety_.resize(pola_.size());
  for (size_t i = 0; i < pola_.size(); ++i)
    if (etykiety_[i].empty()) etykiety_[i] = pola_[i];
}

Kontrolka& OknoSzukania::create(const Wartosc& pomoc) {
  OknoModalne::create(pomoc);
  auto* da = drawingArea();
  Nowy<Napis>(da, Punkt{10, 95}, "Szukaj w:")->create();
  pPole = Nowy<PoleZwijane>(da, Punkt{120, 90}, Rozmiar{290, 22});
  pPole->nazwa = "Pole";
  pPole->etykieta = "Szukaj w";
  // Items go in in the order of pola_, so the 1-based choice n stands for pola_[n - 1].
  for (size_t i = 0; i < etykiety_.size(); ++i) pPole->addItem(etykiety_[i], Wartosc(static_cast<long>(i)));
  pPole->create();
  if (!etykiety_.empty()) pPole->wybierz(1);
  Nowy<Napis>(da, Punkt{10, 60}, "Szukany tekst:")->create();
  pTekst = Nowy<PoleTekstowe>(da, Punkt{120, 55}, Rozmiar{290, 22});
  pTekst->nazwa = "Tekst";
  pTekst->etykieta = "Szukany tekst";
  pTekst->create();
  auto szukajP = Nowy<PrzyciskZIkona>(da, Punkt{100, 10}, Rozmiar{100, 25}, "Szukaj");
  szukajP->ustawSlot("activate", zdarzenie("Wyszukiwanie: Szukaj", [this] { szukajWybranego(); }));
  szukajP->create();
  auto zamknijP = Nowy<PrzyciskZIkona>(da, Punkt{210, 10}, Rozmiar{100, 25}, "Zamknij");
  zamknijP->ustawSlot("activate", zdarzenie("Wyszukiwanie: Zamknij", [this] { zatwierdz(); }));
  zamknijP->create();
  pTekst->setInputFocus();
  return *this;
}

void OknoSzukania::szukajWybranego() {
  const int n = pPole->wybrany();
  const std::string tekst = pTekst->PobierzDana().tekstLub("");
  if (n < 1 || AllTrim(tekst).empty()) {
    Niepowodzenie("Wybierz pole i wpisz szukany tekst.");
    return;
  }
  if (!szukaj(static_cast<size_t>(n - 1), tekst))
    Powiadomienie("Nie znaleziono tekstu „" + AllTrim(tekst) + "” w polu „" + etykiety_[static_cast<size_t>(n - 1)] + "”.");
}

bool OknoSzukania::szukaj(size_t pole, const std::string& tekst) {
  if (!zrodlo_ || pole >= pola_.size()) return false;
  const std::string szukany = Upper(AllTrim(tekst));
  if (szukany.empty()) return false;
  zrodlo_->wybierz();
  const long ile = zrodlo_->ileWierszy();
  const long start = zrodlo_->pozycja();
  for (long k = 1; k <= ile; ++k) {
    // With 5 rows and the current row 3 this visits 4, 5, 1, 2, 3; with no current row (0) it
    // visits 1 to 5. An empty source never gets here, so there is no division by zero.
    const long p = (start + k - 1) % ile + 1;  // after the current row, round to it
    if (!zrodlo_->idzDoPozycji(p)) continue;
    const Wartosc w = zrodlo_->wartoscPola(pola_[pole]);
    // Numbers, dates and the like are compared as their trimmed text; NIL counts as empty and so
    // never matches.
    const std::string t = w.jestTekst() ? w.tekst() : w.nil() ? std::string() : StrTrim(w);
    if (Upper(t).find(szukany) != std::string::npos) {
      if (przegladarka_) przegladarka_->przejdzDo(p);
      return true;
    }
  }
  if (start > 0) zrodlo_->idzDoPozycji(start);
  return false;
}

void SzukajWLiscie(Kontrolka* wlasciciel, std::vector<std::string> pola, std::vector<std::string> etykiety, ZrodloWierszyPtr zrodlo,
                   PrzegladarkaBazowa* przegladarka) {
  auto o = std::make_shared<OknoSzukania>(wlasciciel, std::move(pola), std::move(etykiety), std::move(zrodlo), przegladarka);
  o->showModal();
}

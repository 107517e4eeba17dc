#pragma once
// The search window of a list: the user picks one of the list's fields,
// types a text and presses "Szukaj"; the next row after the current one
// whose field contains the text (letters of any case, from the top again
// after the last row) becomes the browser's current row. Nothing found
// leaves the row where it was and says so.
#include <string>
#include <vector>

#include "Okno.h"
#include "Pola.h"
#include "Przegladarka.h"
#include "ZrodloWierszy.h"

class OknoSzukania : public OknoModalne {
 public:
  // `pola` are the source's field names, `etykiety` their captions (one each).
  OknoSzukania(Kontrolka* wlasciciel, std::vector<std::string> pola, std::vector<std::string> etykiety, ZrodloWierszyPtr zrodlo,
               PrzegladarkaBazowa* przegladarka);
  Kontrolka& create(const Wartosc& pomoc = Wartosc()) override;

  // The next row whose field `pole` (0-based) contains `tekst`; false (and
  // the row unchanged) when none does.
  bool szukaj(size_t pole, const std::string& tekst);

  std::shared_ptr<PoleZwijane> pPole;
  std::shared_ptr<PoleTekstowe> pTekst;

 private:
  void szukajWybranego();
  std::vector<std::string> pola_, etykiety_;
  ZrodloWierszyPtr zrodlo_;
  PrzegladarkaBazowa* przegladarka_;
};

// Opens the window over a list's rows and waits until the user closes it.
void SzukajWLiscie(Kontrolka* wlasciciel, std::vector<std::string> pola, std::vector<std::string> etykiety, ZrodloWierszyPtr zrodlo,
                   PrzegladarkaBazowa* przegladarka);

#pragma once
// The share of taxed sales in all sales of a year (art. 90 ust. 2-4 ustawy o
// VAT) and the annual correction of input VAT that follows from it (art. 91
// ust. 1-2): input VAT on purchases tied to taxed and exempt sales was
// deducted during the year by the provisional share stored in FIRMA; once
// the year is over, its actual share is known and the difference is posted.
// The figures come from the year's sales and purchase VAT registers, built
// afresh each time.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Rdzen.h"

class SprzedazMieszana : public Obiekt {
 public:
  // rok 0: the year before the accounting year.
  explicit SprzedazMieszana(int rok = 0);

  Liczba nSprzedazOpodatkowana, nSprzedazOgolem;
  Liczba nPrognozowanyUdzialSprzedazyOpodatkowanejWSprzedazyOgolem{100};
  Liczba nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem{100};
  Liczba nVATNaliczonyOdNabyciaSrodkowTrwalych, nVATNaliczonyOdPozostalychNabyc;
  Liczba nSkorygowanyVATDoNaliczeniaOdNabycSrodkowTrwalych, nSkorygowanyVATDoNaliczeniaOdPozostalychNabyc;
  Liczba nKorektaPodatkuNaliczonegoOdNabyciaSrodkowTrwalych, nKorektaPodatkuNaliczonegoOdPozostalychNabyc;
  int nRok = 0;

  // The actual share of nRok in whole percent; 100 when the year sold nothing.
  Liczba obliczUdzial();
  // The corrections of nRok (or of `rok` when given); answers their sum.
  Liczba obliczKorekte(int rok = 0);
  // The ten {label, value} rows the window shows; retitles the window and
  // reloads the browser when given.
  std::vector<std::pair<std::string, Wartosc>> uaktualnijInformacjeDoWyswietlenia(Okno* okno = nullptr, Przegladarka* p = nullptr);
  // Computes and shows the window "Roczna korekta podatku naliczonego".
  std::shared_ptr<OknoModalne> okno();
  void ustawPrzyciskZmianyRoku(Okno* okno, Przegladarka* p, Przycisk* przycisk);
  // Opens the entry editor for each non-zero correction; the editors opened.
  std::vector<ObiektPtr> ksieguj();
  // Why the year's correction is not for the open company, naming its status
  // (it was no VAT payer that year: it deducted no input VAT to correct,
  // art. 91 ust. 1 ustawy o VAT); empty when it is.
  static std::string odmowaKorekty(int rok);
};

// The host's menu: asks, then opens the correction window of the year (none: the year before the accounting year).
Wartosc ROCZNAKOREKTAPODATKUNALICZONEGO(Argumenty a);

/*
 * Takes single documents through the import window's staging table. The constructor prepares the
 * options and the work area, and wiersz() opens a row, runs the reader's callbacks and stores or
 * drops the result. kwotyStawki() and kursDnia() write into whichever row is open, so they belong
 * inside those callbacks.
 */
#include "RamkaCzytnika.h"

#include "platform/Funkcje.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/vuvaroza/StawkiVAT.h"

RamkaCzytnika::RamkaCzytnika(PlanImportowania& okno) : okno_(okno) {
  IniFile ini;
  ini.load(OpcjeWpisu::PlikUstawien());
  opcje_ = std::make_shared<OpcjeWpisu>();
  opcje_->CzytajZINI(ini);
  if (!okno_.WorkSpace) okno_.otworzTabele();
  if (okno_.WorkSpace) okno_.WorkSpace->wybierz();
}

RamkaCzytnika::~RamkaCzytnika() {
  // An exception leaving a destructor would end the program, so a failure to drop the row is
  // swallowed.
  try {
    okno_.porzucWiersz();
  } catch (...) {
  }
}

bool RamkaCzytnika::wiersz(const std::string& cNumerDok, const std::string& cNazwaSkr, const std::function<void()>& pola,
                           const Kroki& kroki) {
  if (!okno_.recAppend(cNumerDok, cNazwaSkr, !kroki.osobnyWiersz)) return false;
  try {
    pola();
    okno_.uzupelnijBrakujaceDaty();
    if (kroki.kwoty) kroki.kwoty();
    // A source whose amounts turn out unusable drops its row there, having said why.
    if (!okno_.wierszOtwarty()) return false;
    okno_.uzupelnijBrakujaceKonto();
    okno_.uzupelnijLubPoprawWefo();
    if (kroki.rozbijNIP) okno_.rozbijNIP();
  } catch (...) {
    // The row is dropped before the exception travels on, so a caller that catches it does not
    // find it still open.
    okno_.porzucWiersz();
    throw;
  }
  // A refused row returns here, before the count and the batch step.
  if (!okno_.recUnlock(opcje_.get())) return false;
  ++ile_;
  partia_.po();
  return true;
}

bool RamkaCzytnika::kwotyStawki(const Liczba& stawka, const Data& data, const Liczba& netto, const Liczba& vat, RodzajStawki rodzaj,
                                std::string_view kraj, bool stawkiKraju) {
  // Exempt and untaxed amounts need no rate slot, so they skip the table, and `vat` is ignored.
  if (rodzaj == RodzajStawki::Zwolniona) {
    okno_.fieldPut("NETTOZWOL", Wartosc(netto));
    return true;
  }
  if (rodzaj == RodzajStawki::NiePodlega) {
    okno_.fieldPut("NETTO_NP", Wartosc(netto));
    return true;
  }
  const auto slot = StawkiVAT::stawkaWBazieDanych(stawka, data, kraj, stawkiKraju);
  if (!slot) return false;
  okno_.fieldPut(StawkiVAT::poleNetto(*slot), Wartosc(netto));
  if (*slot != 0) okno_.fieldPut(StawkiVAT::poleVat(*slot), Wartosc(vat));
  return true;
}

void RamkaCzytnika::kursDnia(const std::string& waluta, const Data& data, const std::string& notatki) {
  if (!Waluta::obca(waluta)) {
    if (!notatki.empty()) okno_.fieldPut("NOTATKI", Wartosc(notatki));
    return;
  }
  // The amounts go into the books at the rate of the last working day before the tax point (VAT Act, art. 31a).
  const auto k = Kursy::zDniaPoprzedzajacego(AllTrim(waluta), data);
  if (!k) {
    std::string brak = Kursy::brakKursu(AllTrim(waluta), data);
    // Overwrites the first byte, so the message must not be empty.
    brak[0] = 'B';
    // The line break is added only when there are notes to follow.
    okno_.fieldPut("NOTATKI", Wartosc(brak + (notatki.empty() ? "" : "\n" + notatki)));
    okno_.uwagaImportu(brak + ": dokumenty w tej walucie zaimportowano bez kursu; wprowadź kurs w Kursy walut → Kursy walut przed ich wprowadzeniem.");
    return;
  }
  if (!notatki.empty()) okno_.fieldPut("NOTATKI", Wartosc(notatki));
  okno_.fieldPut("KURS", Wartosc(k->kurs));
  okno_.fieldPut("TABELA", Wartosc(k->numer));
  okno_.fieldPut("TABELA_D", Wartosc(k->data));
}

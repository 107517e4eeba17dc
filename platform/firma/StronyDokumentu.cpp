/*
 * Gathers what a document prints about a party into a StronaDokumentu, from the company's own data
 * or from the partner card file. Values are trimmed and empty parts skipped along with their
 * separators, so incomplete data leaves no stray commas.
 */
#include "StronyDokumentu.h"

#include "ObiektyFirmy.h"
#include "../vuvaroza/DaneFirmy.h"
#include "../kartoteki/Kartoteki.h"
#include "../runtime/Tekst.h"

std::string StronaDokumentu::opis() const {
  std::string w = nazwa;
  if (!adres.empty()) w += (w.empty() ? "" : ", ") + adres;
  if (!nip.empty()) w += (w.empty() ? "" : ", ") + std::string("NIP ") + nip;
  return w;
}

std::string AdresPocztowy(const std::string& ulica, const std::string& dom, const std::string& lokal, const std::string& kod,
                          const std::string& miejscowosc) {
  std::string numer = AllTrim(dom);
  // House "5" with flat "2" gives "5/2"; a flat without a house number stands alone, with no
  // slash.
  if (!AllTrim(lokal).empty()) numer += (numer.empty() ? "" : "/") + AllTrim(lokal);
  std::string pierwsza = AllTrim(AllTrim(ulica) + " " + numer);
  const std::string druga = AllTrim(AllTrim(kod) + " " + AllTrim(miejscowosc));
  if (pierwsza.empty()) return druga;
  return druga.empty() ? pierwsza : pierwsza + ", " + druga;
}

std::string RachunekFirmy() {
  const auto d = DaneFirmy();
  return d ? d->rachunek : std::string();
}

StronaDokumentu StronaFirmy() {
  const auto d = DaneFirmy();
  // Without company data all three fields are empty, and no error is raised.
  return d ? StronaDokumentu{d->nazwaPelna, d->adres, d->nip} : StronaDokumentu{};
}

StronaDokumentu StronaKontrahenta(const std::string& nazwaSkr) {
  StronaDokumentu s;
  s.nazwa = AllTrim(nazwaSkr);
  if (s.nazwa.empty()) return s;
  if (auto k = KartotekaKlientow::znajdz(s.nazwa)) {
    if (!AllTrim(k->nazwaPel).empty()) s.nazwa = AllTrim(k->nazwaPel);
    s.adres = AllTrim(AllTrim(k->adres) + (AllTrim(k->adres).empty() ? "" : ", ") + AllTrim(AllTrim(k->kod) + " " + AllTrim(k->miasto)));
    // An address with neither postal code nor town, such as "Długa 5", has become "Długa 5," by
    // now.
    if (!s.adres.empty() && s.adres.back() == ',') s.adres.pop_back();
    s.nip = AllTrim(k->nipKod + k->nip);
  }
  return s;
}

// The amounts per VAT rate of a staged document, written into the rate
// slots of its row.
#include <algorithm>

#include "PlanImportowania.h"
#include "platform/funkcje/Konwersje.h"
#include "platform/vuvaroza/KodKraju.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "platform/vuvaroza/TypyTransakcji.h"

void PlanImportowania::pobierzKwotyStawkiVAT(const IniFile& ini, const std::string& sekcja, const Liczba& stawka, Liczba& netto,
                                             Liczba& vat) {
  netto = vat = Liczba(0);
  // Programs write the rate of the keys in several ways: "08", "8", "8.0", "8.00".
  std::vector<std::string> formy = {StrZero(stawka, 2)};
  if (stawka < Liczba(10)) formy.push_back(StrZero(stawka, 1));
  formy.push_back(stawka.zeSkala(1).tekst());
  formy.push_back(stawka.zeSkala(2).tekst());
  for (const auto& f : formy) {
    if (!netto.zero() || !vat.zero()) break;
    netto = VALEX(ini.get(sekcja, "NETTO-" + f));
    vat = VALEX(ini.get(sekcja, "VAT-" + f));
  }
}

void PlanImportowania::przeczytajStawkiVAT(const ZrodloKwot& zrodlo, const Liczba& stawka, Liczba& netto, Liczba& vat) {
  netto = vat = Liczba(0);
  if (zrodlo.ini) {
    pobierzKwotyStawkiVAT(*zrodlo.ini, zrodlo.sekcja, stawka, netto, vat);
  } else if (zrodlo.aTaxSummaryLines) {
    // Several lines of one rate add up: a document's amounts at a rate are all of its lines'.
    for (const auto& l : *zrodlo.aTaxSummaryLines)
      if (l.nRate.zaokraglij(2) == stawka.zaokraglij(2)) {
        netto += l.nNet;
        vat += l.nVat;
      }
  }
}

void PlanImportowania::przeczytajIWstawStawkiVAT(const ZrodloKwot& zrodlo, const Liczba& stawka, int slot) {
  Liczba netto, vat;
  // The special slots are read at their own code, whatever rate is given.
  const bool specjalny = slot == StawkiVAT::Zwolnione || slot == StawkiVAT::NiePodlega || slot == 0;
  przeczytajStawkiVAT(zrodlo, specjalny ? Liczba(slot) : stawka, netto, vat);
  fieldPut(StawkiVAT::poleNetto(slot), Wartosc(netto));
  if (!specjalny) fieldPut(StawkiVAT::poleVat(slot), Wartosc(vat));
}

void PlanImportowania::pobierzKwoty(const ZrodloKwot& zrodlo) {
  if (!otwarty_) return;
  WorkSpace->wybierz();
  try {
    Data data;
    for (const char* n : {"DATA_OTRZ", "DATA_DOST", "DATA_SPRZ", "DATA"})
      if (data.pusta()) data = FieldGet(n).dataLub();
    const std::string kraj = AllTrim(FieldGet("KRAJ").tekstLub(""));
    const bool zagraniczny = !KodKraju::toPolska(kraj);

    // A sale to a consumer of another member state at that state's rates.
    if (zagraniczny && KodKraju::uniaEuropejska(kraj))
      for (const auto& s : StawkiVAT::dlaKraju(kraj, data)) {
        Liczba n, v;
        przeczytajStawkiVAT(zrodlo, s, n, v);
        if (!n.zero() || !v.zero()) FieldPut("TYP_FAKT", Wartosc(static_cast<int>(TTOss)));
      }

    if (zagraniczny && TypyTransakcji::wartosciDokumentuZapisaneWWalucieObcej(FieldGet("TYP_FAKT").calkowitaLub(-1))) {
      const auto stawki = StawkiVAT::dlaKraju(kraj, data);
      if (!stawki.empty()) {
        static const int sloty[] = {22, 7, 12, 3};
        for (size_t i = 0; i < stawki.size(); ++i) {
          if (i < 4) {
            przeczytajIWstawStawkiVAT(zrodlo, stawki[i], sloty[i]);
            continue;
          }
          // The row has four slots for another state's rates; amounts at a
          // fifth are reported rather than lost.
          Liczba n, v;
          przeczytajStawkiVAT(zrodlo, stawki[i], n, v);
          if (!n.zero() || !v.zero())
            blad("Kwoty według stawki " + stawki[i].znormalizowana().tekst() + "% kraju " + kraj +
                 " nie mają miejsca w dokumencie: mieszczą się w nim kwoty czterech stawek tego kraju.");
        }
        return;
      }
    }

    std::vector<int> sloty = {22, 12, 7, 3, StawkiVAT::Zwolnione, StawkiVAT::NiePodlega};
    if (StawkiVAT::okresPrzejsciowy(data))
      for (int s : {81, 82, 83, 84}) sloty.push_back(s);
    std::vector<Liczba> wczesniejsze;
    bool zeroWSlocie = false;
    for (int s : sloty) {
      const Liczba r = StawkiVAT::wartosc(s, data);
      if (s >= 0 && std::find(wczesniejsze.begin(), wczesniejsze.end(), r) != wczesniejsze.end()) continue;
      wczesniejsze.push_back(r);
      przeczytajIWstawStawkiVAT(zrodlo, r, s);
      if (s > 0 && r.zero()) zeroWSlocie = true;
    }
    // The zero rate read into a slot already must not be counted twice.
    if (!zeroWSlocie) przeczytajIWstawStawkiVAT(zrodlo, Liczba(0), 0);
  } catch (const BladWykonania& e) {
    blad(e.what());
  }
}

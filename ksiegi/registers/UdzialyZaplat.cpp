/*
 * Works out how much net and VAT of one rate a single payment of a document brings, and what a
 * payment is worth in złoty. The document's slots are read from the current record, the payments
 * are spread over them by czesciZaplaty, and the resulting sums for the wanted slot are split into
 * net and tax. Slots before the wanted one take part because their rounding is carried forward, so
 * the order of the codes affects the result. The record to be shared must be current when
 * obliczUdzial is called.
 */
#include "UdzialyZaplat.h"

#include "CzesciZaplat.h"

#include <algorithm>

#include "platform/Funkcje.h"
#include "platform/Vuvaroza.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/FunkcjeRozliczenia.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "platform/vuvaroza/KazdyWiersz.h"
#include "ksiegi/Skroty.h"

namespace {
using PoleBiezacegoRekordu::kwota;
using skroty::Z;
}  // namespace

// netto and vat run parallel to kody, with 0 where the record has no value for a code. Without a
// default field source all slots stay 0.
SlotyVat SlotyVat::zRekordu(const std::vector<int>& kody) {
  SlotyVat d;
  d.kody = kody;
  d.netto.assign(kody.size(), Liczba(0));
  d.vat.assign(kody.size(), Liczba(0));
  if (ZrodloPol* z = DomyslneZrodloPol())
    for (size_t i = 0; i < kody.size(); ++i) {
      d.netto[i] = StawkiVAT::FieldNettoSBD(*z, kody[i]).value_or(Liczba(0));
      d.vat[i] = StawkiVAT::FieldVATSBD(*z, kody[i]).value_or(Liczba(0));
    }
  d.brutto = kwota("BRUTTO");
  d.nettoNiePodlega = kwota("NETTO_NP");
  const int rejestr = PoleBiezacegoRekordu::calk("REJESTR");
  // Both must hold: the register concerns input VAT, and the transaction type makes the buyer owe
  // the tax.
  d.vatNabywcy = TypyTransakcji::dotyczyPodatkuNaliczonego(rejestr) &&
                 TypyTransakcji::podatekNaleznyNabywcy(PoleBiezacegoRekordu::calk("TYP_FAKT"), rejestr);
  return d;
}

// The VAT slots take the carry even when empty; the not-subject net, left out
// of the gross, is passed by. Each payment's rounded sum of a slot is split
// into net and tax at the slot's rate, less the part of the payment before.
std::array<Liczba, 2> udzialZaplatyVat(const SlotyVat& d, int kod, const std::vector<Liczba>& kwoty, size_t pozycja, const Data& data,
                                       bool wylaczNp) {
  if (pozycja < 1 || pozycja > kwoty.size()) return {Liczba(0), Liczba(0)};
  auto it = std::find(d.kody.begin(), d.kody.end(), kod);
  if (it == d.kody.end() || (wylaczNp && kod == StawkiVAT::NiePodlega)) return {Liczba(0), Liczba(0)};
  // Counts the slots up to and including kod. Later ones cannot change its share, so they are not
  // computed.
  const size_t ile = static_cast<size_t>(it - d.kody.begin()) + 1;

  // What the supplier is paid on each slot, and on the whole.
  std::vector<Liczba> kwotaSlotu(ile);
  for (size_t i = 0; i < ile; ++i) kwotaSlotu[i] = d.netto[i] + (d.vatNabywcy ? Liczba(0) : d.vat[i]);
  Liczba brutto = wylaczNp ? d.brutto - d.nettoNiePodlega : d.brutto;
  if (d.vatNabywcy)
    for (const Liczba& v : d.vat) brutto -= v;

  std::vector<std::vector<Liczba>> sumy;
  czesciZaplaty(kwotaSlotu, brutto, kwoty, pozycja, [&](size_t i) { return wylaczNp && d.kody[i] == StawkiVAT::NiePodlega; }, &sumy);
  const Liczba stawka = StawkiVAT::wartoscVAT(kod, data);
  const Liczba &nettoSlotu = d.netto[ile - 1], &vatSlotu = d.vat[ile - 1];
  std::array<Liczba, 2> czesc{Liczba(0), Liczba(0)};
  // czesc carries the previous turn's result into the next. With sums of 61.50 and then 123.00 at
  // 23%, the first turn gives 50.00 and 11.50, the second 100.00 - 50.00 = 50.00 net and 23.00 -
  // 11.50 = 11.50 VAT.
  for (const auto& s : sumy) {
    const Liczba suma = s[ile - 1];
    // Only the net is rounded here; the tax below is what remains of the sum, so the two always
    // add up to it.
    const Liczba netto = d.vatNabywcy ? suma : Z(suma / (Liczba(1) + stawka));
    // Where the buyer owes the tax it follows the slot's own ratio: a sum of 50.00 on net 100.00
    // and VAT 23.00 gives 11.50. A zero net gives 0 and avoids the division.
    const Liczba vat = !d.vatNabywcy ? suma - netto : nettoSlotu.zero() ? Liczba(0) : Z(suma * vatSlotu / nettoSlotu);
    czesc = {netto - czesc[0], vat - czesc[1]};
  }
  return czesc;
}

// Arguments are checked before the record is read, so an unknown code or a position outside kwoty
// costs no field access.
std::array<Liczba, 2> UdzialyZaplat::obliczUdzial(int kod, const std::vector<Liczba>& kwoty, size_t pozycja, const Data& data,
                                                  bool wylaczNp) const {
  // Only the slots up to the code's own count: the record is read no further.
  auto it = std::find(aStawki_.begin(), aStawki_.end(), kod);
  if (pozycja < 1 || pozycja > kwoty.size() || it == aStawki_.end()) return {Liczba(0), Liczba(0)};
  return udzialZaplatyVat(SlotyVat::zRekordu(std::vector<int>(aStawki_.begin(), it + 1)), kod, kwoty, pozycja, data, wylaczNp);
}

// Callers must handle the empty result: it means the payment was refused and the user already
// told, which is different from a payment worth 0.
std::optional<Liczba> UdzialyZaplat::zaplataWZlotych(ZrodloPol& dokument, const Liczba& kwota, const std::string& waluta, int rok,
                                                     const std::string& nazwaSkr, const std::string& numerDok, const Data& dataDok) {
  if (Waluta::krajowa(waluta)) return kwota;
  const std::string walutaDok = PoleWiersza::tekst(dokument, "WALUTA");
  if (walutaDok != AllTrim(waluta)) {
    BLADKRYTYCZNY("W metodzie kasowej PIT dla dokumentu " + AllTrim(numerDok) + " waluta zapłaty " + AllTrim(waluta) +
                  " jest obca i inna niż waluta dokumentu " + walutaDok);
    return std::nullopt;
  }
  auto z = [](const Liczba& x) { return x.zaokraglij(2); };
  Liczba wynik = Kursy::przelicz(kwota, PoleWiersza::kwota(dokument, "KURS"), walutaDok);
  // The whole document paid: at its own złoty settlement value, not at the rate.
  Liczba wWalucie, wZlotych;
  KazdyWiersz("FROM DZIENNIK WHERE ROK={1} AND NAZWA_SKR={2} AND NUMER_DOK={3} AND DATA={4}",
              {Wartosc(rok), Wartosc(nazwaSkr), Wartosc(numerDok), Wartosc(dataDok)}, [&](ZrodloPol& wpis) {
                // Journal entries with no settlement type do not count towards the document's
                // value.
                if (PoleWiersza::pole(wpis, "ROZL_TYP").pusta()) return;
                wWalucie += FunkcjeRozliczenia::wartoscRozrachunkuDokumentu(wpis, true);
                wZlotych += FunkcjeRozliczenia::wartoscRozrachunkuDokumentu(wpis);
              });
  // Used only when the payment equals the document's whole value in its currency. If 100.00
  // converts to 433.33 but the entries settle at 433.34, the result is 433.34, so no grosz is left
  // open.
  if (z(wWalucie) == z(kwota) && z(wynik) != z(wZlotych)) wynik = wZlotych;
  return wynik;
}

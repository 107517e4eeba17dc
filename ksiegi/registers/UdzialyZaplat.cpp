#include "UdzialyZaplat.h"

#include <algorithm>

#include "platform/Funkcje.h"
#include "platform/Vuvaroza.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/FunkcjeRozliczenia.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "ksiegi/Skroty.h"

namespace {
using PoleBiezacegoRekordu::kwota;
using skroty::Z;

// p × a ÷ b; a document whose total is zero leaves nothing to share.
Liczba czesc(const Liczba& p, const Liczba& a, const Liczba& b) { return b.zero() ? Liczba(0) : p * a / b; }
}  // namespace

// The part of a payment folds in the part of the payment before it in every
// slot up to the asked one, and that one the part before it, and so on.
// Worked payment by payment, each payment's parts of all the slots come from
// the previous payment's in one pass, instead of anew for each slot and
// position (which grows as the number of slots to the power of the position).
std::array<Liczba, 2> UdzialyZaplat::obliczUdzial(int kod, const std::vector<Liczba>& kwoty, size_t pozycja, const Data& data,
                                                  bool wylaczNp) const {
  using Para = std::array<Liczba, 2>;
  if (pozycja < 1 || pozycja > kwoty.size()) return {Liczba(0), Liczba(0)};
  auto it = std::find(aStawki_.begin(), aStawki_.end(), kod);
  if (it == aStawki_.end() || (wylaczNp && kod == StawkiVAT::NiePodlega)) return {Liczba(0), Liczba(0)};
  const size_t ile = static_cast<size_t>(it - aStawki_.begin()) + 1;

  ZrodloPol* z = DomyslneZrodloPol();
  std::vector<Liczba> kwotaSlotu(ile), stawka(ile);
  for (size_t i = 0; i < ile; ++i) {
    const int s = aStawki_[i];
    if (z) kwotaSlotu[i] = StawkiVAT::FieldNettoSBD(*z, s).value_or(Liczba(0)) + StawkiVAT::FieldVATSBD(*z, s).value_or(Liczba(0));
    stawka[i] = StawkiVAT::wartoscVAT(s, data);
  }
  const Liczba brutto = wylaczNp ? kwota("BRUTTO") - kwota("NETTO_NP") : kwota("BRUTTO");

  std::vector<Para> poprzednie(ile, Para{Liczba(0), Liczba(0)}), biezace(ile, Para{Liczba(0), Liczba(0)});
  for (size_t poz = 1; poz <= pozycja; ++poz) {
    const Liczba& p = kwoty[poz - 1];
    Liczba r;
    for (size_t i = 0; i < ile; ++i) {
      if (wylaczNp && aStawki_[i] == StawkiVAT::NiePodlega) continue;
      const Para& q = poprzednie[i];
      const Liczba t = q[0] + q[1] + czesc(p, kwotaSlotu[i], brutto) - r;
      const Liczba s = Z(t);
      r = Z(s, 4) - Z(t, 4);
      const Liczba netto = Z(s / (Liczba(1) + stawka[i]));
      biezace[i] = {netto - q[0], s - netto - q[1]};
    }
    std::swap(poprzednie, biezace);
  }
  return poprzednie[ile - 1];
}

Liczba UdzialyZaplat::obliczUdzialPKPiR(int kolumna, const std::vector<Liczba>& kwoty, size_t pozycja) const {
  if (pozycja < 1 || pozycja > kwoty.size()) return Liczba(0);
  auto it = std::find(aKolumny_.begin(), aKolumny_.end(), kolumna);
  if (it == aKolumny_.end()) return Liczba(0);
  const size_t ile = static_cast<size_t>(it - aKolumny_.begin()) + 1;
  std::vector<Liczba> wartosc(ile);
  // The columns' book values and their whole: a split document's columns, or
  // its whole value in its own column.
  for (size_t i = 0; i < ile; ++i) wartosc[i] = FunkcjeKsiegowe::WartoscKsiegowa(aKolumny_[i]);
  if (wartosc[ile - 1].zero()) return Liczba(0);
  const Liczba calosc = FunkcjeKsiegowe::WartoscKsiegowa();

  std::vector<Liczba> poprzednie(ile), biezace(ile);
  for (size_t poz = 1; poz <= pozycja; ++poz) {
    const Liczba& p = kwoty[poz - 1];
    Liczba r;
    for (size_t i = 0; i < ile; ++i) {
      if (wartosc[i].zero()) continue;
      const Liczba& q = poprzednie[i];
      const Liczba t = q + czesc(p, wartosc[i], calosc) - r;
      const Liczba s = Z(t);
      r = Z(s, 4) - Z(t, 4);
      biezace[i] = Z(s - q);
    }
    std::swap(poprzednie, biezace);
  }
  return poprzednie[ile - 1];
}

std::optional<Liczba> UdzialyZaplat::zaplataWZlotych(const Liczba& kwota, const std::string& waluta, int rok, const std::string& nazwaSkr,
                                                     const std::string& numerDok, const Data& dataDok) {
  if (Waluta::krajowa(waluta)) return kwota;
  const std::string walutaDok = PoleIstnieje("WALUTA") ? AllTrim(FieldGet("WALUTA").tekstLub("")) : std::string();
  if (walutaDok != AllTrim(waluta)) {
    BLADKRYTYCZNY("W metodzie kasowej PIT dla dokumentu " + AllTrim(numerDok) + " waluta zapłaty " + AllTrim(waluta) +
                  " jest obca i inna niż waluta dokumentu " + walutaDok);
    return std::nullopt;
  }
  auto z = [](const Liczba& x) { return x.zaokraglij(2); };
  Liczba wynik = Kursy::przelicz(kwota, FieldGet("KURS").liczbaLub(Liczba(0)), walutaDok);
  // The whole document paid: at its own złoty settlement value, not at the rate.
  Liczba wWalucie, wZlotych;
  {
    KontekstZbioru k;
    for (bool c = XQL("FROM DZIENNIK WHERE ROK={1} AND NAZWA_SKR={2} AND NUMER_DOK={3} AND DATA={4}",
                      {Wartosc(rok), Wartosc(nazwaSkr), Wartosc(numerDok), Wartosc(dataDok)});
         c; c = XQLNEXT()) {
      if (!PoleIstnieje("ROZL_TYP") || FieldGet("ROZL_TYP").pusta()) continue;
      wWalucie += FunkcjeRozliczenia::wartoscRozrachunkuWWalucie();
      wZlotych += FunkcjeRozliczenia::wartoscRozrachunku();
    }
    XQLCLOSE();
  }
  if (z(wWalucie) == z(kwota) && z(wynik) != z(wZlotych)) wynik = wZlotych;
  return wynik;
}

/*
 * Works out VAT dates by pure calculation, keeping no state between calls. A transaction type and
 * register select the deduction basis, which then decides how the receipt and tax point months
 * combine into the deduction period. That period can be passed on to get the deadline and lateness
 * flags. Empty dates are handled before any comparison that would depend on them.
 */
#include "OkresOdliczeniaVat.h"

#include "platform/vuvaroza/TypyTransakcji.h"

namespace {
Data poczatek(const Data& d) { return d.pusta() ? Data() : Data::pierwszyDzienMiesiaca(d.rok(), d.miesiac()); }
}  // namespace

PodstawaOdliczenia podstawaOdliczenia(int typ, int rejestr) {
  if (TypyTransakcji::WewnatrzwspolnotoweNabycieTowarow(typ, rejestr)) return PodstawaOdliczenia::NabycieWewnatrzwspolnotowe;
  if (TypyTransakcji::podatekNaleznyNabywcy(typ, rejestr)) return PodstawaOdliczenia::PodatekNaleznyNabywcy;
  return PodstawaOdliczenia::Faktura;
}

Data okresOdliczeniaVat(PodstawaOdliczenia podstawa, const Data& wplyw, const Data& obowiazek) {
  const Data w = poczatek(wplyw), o = poczatek(obowiazek);
  if (o.pusta()) return w;
  if (w.pusta()) return o;
  switch (podstawa) {
    case PodstawaOdliczenia::PodatekNaleznyNabywcy:
      return o;
    case PodstawaOdliczenia::NabycieWewnatrzwspolnotowe: {
      // Three months from the end of the tax point's month: to the last day of the third month after it.
      const Data koniec = o.dodajMiesiace(3);
      // The full receipt date is compared here, not its month start: with a tax point in January,
      // receipt on 30 April still gives January, while 1 May gives May.
      return wplyw <= Data::ostatniDzienMiesiaca(koniec.rok(), koniec.miesiac()) ? o : w;
    }
    case PodstawaOdliczenia::Faktura:
      break;
  }
  return w < o ? o : w;
}

Data obowiazekPodatkowyWewnatrzwspolnotowy(const Data& dostawa, const Data& faktura) {
  if (dostawa.pusta()) return faktura;
  // Going through the first of the month keeps the day fixed: delivery on 31 January gives 1
  // February, plus 14 days is 15 February.
  const Data pietnasty = Data::pierwszyDzienMiesiaca(dostawa.rok(), dostawa.miesiac()).dodajMiesiace(1) + 14;
  return faktura.pusta() || pietnasty < faktura ? pietnasty : faktura;
}

bool obowiazekWewnatrzwspolnotowy(int typ, int rejestr) {
  return (rejestr == 1 && TypyTransakcji::wewnatrzwspolnotowaDostawaTowarow(typ)) ||
         TypyTransakcji::WewnatrzwspolnotoweNabycieTowarow(typ, rejestr);
}

Data dzienKursuVat(const Data& obowiazek, const Data& faktura) {
  if (obowiazek.pusta()) return faktura;
  return faktura.pusta() || obowiazek < faktura ? obowiazek : faktura;
}

bool wplywPrzedWystawieniem(const Data& wystawienie, const Data& wplyw) {
  return !wystawienie.pusta() && !wplyw.pusta() && wplyw < wystawienie;
}

TerminOdliczeniaVat terminOdliczeniaVat(const Data& prawo, const Data& odliczenie, bool kwartalnie) {
  TerminOdliczeniaVat t;
  if (prawo.pusta()) return t;
  // The right's period ends with its month or its quarter; ust. 11 adds three such periods.
  const int koniecOkresu = kwartalnie ? 3 * prawo.kwartal() : prawo.miesiac();
  const Data koniec = Data::ostatniDzienMiesiaca(prawo.rok(), koniecOkresu);
  // Counted from the period's last month: a right from February gives 31 May monthly, but
  // quarterly March plus nine months gives 31 December.
  const Data ostatni = Data::pierwszyDzienMiesiaca(prawo.rok(), koniecOkresu).dodajMiesiace(kwartalnie ? 9 : 3);
  t.ostatni = Data::ostatniDzienMiesiaca(ostatni.rok(), ostatni.miesiac());
  // Without a deduction date the deadline is still returned, with both flags false.
  if (odliczenie.pusta()) return t;
  t.pozniej = koniec < odliczenie;
  t.poTerminie = t.ostatni < odliczenie;
  return t;
}

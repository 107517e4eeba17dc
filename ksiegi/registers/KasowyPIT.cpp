/*
 * Spreads payments from ZAPLATK over the journal entries, VAT rates and columns of the documents
 * they settle, so that revenue and costs are entered as they are paid. zaplatyOkresu gathers a
 * period's payments and rozdzielZaplaty passes them, entry by entry, to the register's zaplata.
 * For one payment's row, zaplatyDokumentu lists the document's earlier payments with the payment
 * itself last, and the share functions work over that list, counting positions from 1. A payment
 * that closes the document (konczy) takes what the earlier rows left instead of a proportion.
 * Several functions read the selected record, so the right one must be current when they are
 * called.
 */
#include "KasowyPIT.h"

#include "CzesciZaplat.h"
#include "MetodaKasowaVat.h"
#include "MetodaKasowaVat.h"

#include <algorithm>

#include "platform/Vuvaroza.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/FunkcjeRozliczenia.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/vuvaroza/StawkiVAT.h"

namespace KasowyPIT {

using PoleBiezacegoRekordu::calk;
using PoleBiezacegoRekordu::data;
using PoleBiezacegoRekordu::kwota;
using PoleBiezacegoRekordu::pole;
using PoleBiezacegoRekordu::tekst;

// Throws when no table is selected, so callers may use the reference without a check.
ZrodloPol& rekord() {
  ZrodloPol* z = DomyslneZrodloPol();
  if (!z) throw BladWykonania("Nie wybrano żadnej tabeli.");
  return *z;
}

// A zero divisor gives 0, which lets callers scale by a zero payment or a zero net without a test
// of their own.
Liczba proporcja(const Liczba& a, const Liczba& b, const Liczba& c) { return c.zero() ? Liczba(0) : a * b / c; }

// The later of the two days: a payment of 5 March for a document of 10 March is booked on 10
// March. An empty document date leaves the payment's own day.
Data dataKsiegowania(const Data& dzien, const Data& dataDok) { return !dataDok.pusta() && dzien < dataDok ? dataDok : dzien; }

std::vector<Zaplata> zaplatyOkresu(const std::string& katalog, const Data& od, const Data& doDnia, bool przycieteKlucze) {
  std::vector<Zaplata> lista;
  auto e = std::make_shared<EnumeratorRekordow>("ZAPLATK", 0, katalog);
  // A payment dated before the range still belongs to it when its document's
  // date, on which it is booked, lies in the range.
  e->sql = XQLPARSE("SELECT * FROM ZAPLATK WHERE DATA <= {2} AND (DATA >= {1} OR DATA_DOK >= {1})", {Wartosc(od), Wartosc(doDnia)});
  e->Otworz();
  while (e->Nastepny()) {
    const Data dataDok = data("DATA_DOK");
    const Data dzien = dataKsiegowania(data("DATA"), dataDok);
    // The query is wider than the range of booking days. With January asked for, a payment of 28
    // January for a document of 3 February is read, but it is booked in February and dropped here.
    if (dzien < od || dzien > doDnia) continue;
    std::string waluta = tekst("WALUTA");
    // One blank spelling stands for the domestic currency, so that payments differing only in how
    // it was written merge below.
    if (Waluta::krajowa(waluta)) waluta = "   ";
    auto klucz = [&](const char* n) { return przycieteKlucze ? tekst(n) : pole(n).tekstLub(""); };
    Zaplata z{e->Rok, klucz("NAZWA_SKR"), klucz("NUMER_DOK"), dataDok, dzien, waluta, kwota("KWOTA")};
    // Payments of one document, booking day and currency become a single item with their amounts
    // added; another currency keeps an item of its own.
    auto it = std::find_if(lista.begin(), lista.end(), [&](const Zaplata& x) {
      return x.rok == z.rok && x.nazwaSkr == z.nazwaSkr && x.numerDok == z.numerDok && x.dataDok == z.dataDok && x.data == z.data &&
             x.waluta == z.waluta;
    });
    if (it != lista.end()) it->kwota += z.kwota;
    else lista.push_back(std::move(z));
  }
  e->Zamknij();
  // The stable sort leaves payments of the same day in the order they were read.
  std::stable_sort(lista.begin(), lista.end(), [](const Zaplata& a, const Zaplata& b) { return a.data < b.data; });
  return lista;
}

// Each payment is used up over the entries of its document in query order. A payment of 150 on
// entries settling 100 and 80 gives 100 to the first and 50 to the second; the loop ends once
// nothing is left.
void rozdzielZaplaty(const std::vector<Zaplata>& zaplaty, const Rejestr& r) {
  for (const auto& z : zaplaty) {
    KontekstZbioru k;
    std::optional<Liczba> reszta;
    std::string waluta = z.waluta;
    ZrodloPol* wpis = nullptr;  // the journal row of the query, whatever area is selected meanwhile
    for (bool b = XQL("FROM DZIENNIK WHERE ROK={1} AND NAZWA_SKR={2} AND NUMER_DOK={3} AND DATA={4}",
                      {Wartosc(z.rok), Wartosc(z.nazwaSkr), Wartosc(z.numerDok), Wartosc(z.dataDok)});
         b && (!reszta || !reszta->zero()); b = XQLNEXT()) {
      if (!wpis) wpis = &RekordObszaru(WybranyObszar());
      // An entry passed over by any of these tests takes nothing, so the whole remainder goes on
      // to the next one.
      if (r.pomin(z)) continue;
      if (calk("KSIEGA") == 0 || FunkcjeKsiegowe::ulgaNaZleDlugi()) continue;
      if (!Ewidencje::CzyZgadzaSieEwidencja(r.numerEwidencji, calk("NR_EWID"))) continue;
      if (!r.fakturyFP && tekst("OZN_VAT") == "FP") continue;
      if (r.metoda(data("DATA")) != 1 || !FunkcjeKsiegowe::moznaZastosowacKasowyPIT()) continue;
      const std::string walutaDok = tekst("WALUTA");
      // A złoty payment of exactly the document's value in its currency was made in that currency.
      if (AllTrim(waluta).empty() && !walutaDok.empty() && z.kwota == kwota("WARTOSC_Z")) waluta = walutaDok;
      if (!reszta) {
        // Converted only once, at the first entry accepted; from then on the remainder is in złoty
        // and the currency is no longer consulted.
        reszta = UdzialyZaplat::zaplataWZlotych(*wpis, z.kwota, waluta, z.rok, z.nazwaSkr, z.numerDok, z.dataDok);
        if (!reszta) break;  // the payment books nothing; the register goes on
      }
      Liczba czesc = *reszta;
      const Liczba rozrachunek = FunkcjeRozliczenia::wartoscRozrachunkuDokumentu(*wpis);
      // Sizes are compared without sign, so that negative settlements cap a negative payment too.
      // The part is taken off the remainder even when the 730-day rule keeps it from being
      // entered.
      if (czesc.abs() > rozrachunek.abs()) czesc = rozrachunek;
      // Revenue unpaid for two years has entered already on its 730th day.
      if (!(r.przychod() && z.data >= data("DATA") + 730)) r.zaplata(z, czesc);
      *reszta -= czesc;
    }
    XQLCLOSE();
  }
}

// True for a sale of type 0 or 20 whose settlement value differs from its gross total over the
// rates; reads the selected record.
bool bezNiePodlegajacych() {
  const int typ = calk("TYP_FAKT");
  return calk("REJESTR") == 1 && (typ == 0 || typ == 20) && FunkcjeRozliczenia::wartoscRozrachunku() != StawkiVAT::FieldTotalBrutto(rekord());
}

std::vector<Liczba> ZaplatyDokumentu::kwoty() const {
  std::vector<Liczba> w;
  for (const auto& p : lista) w.push_back(p.second);
  return w;
}

void ZaplatyDokumentu::naNetto(const Liczba& netto) {
  const auto w = zaplatyNetto(kwoty(), lista.size(), netto);
  for (size_t i = 0; i < lista.size(); ++i) lista[i].second = w[i];
}

// Takes the first `pozycja` amounts and rescales them so that the last equals `netto`. Payments of
// 123 and 246 with a net of 200 become 100 and 200.
std::vector<Liczba> zaplatyNetto(const std::vector<Liczba>& kwoty, size_t pozycja, const Liczba& netto) {
  std::vector<Liczba> w(kwoty.begin(), kwoty.begin() + static_cast<std::ptrdiff_t>(std::min(pozycja, kwoty.size())));
  if (w.empty()) return w;
  // Copied before the loop, which overwrites the element it came from.
  const Liczba ostatnia = w.back();
  for (auto& x : w) x = proporcja(x, netto, ostatnia);
  // Set outright, so that no division remainder stays in it and a zero last payment still yields
  // the net.
  w.back() = netto;
  return w;
}

// `wczesniej` sums only the payments before `dzien`; the payment being entered is in `lista` but
// not in that sum.
ZaplatyDokumentu zaplatyDokumentu(int rok, const std::string& nazwaSkr, const std::string& numerDok, const Data& dataDok, const Data& dzien,
                                  const Liczba& kwotaZaplaty, const Liczba& kurs, bool wgDatyKsiegowania, bool jednaNaDzien) {
  ZaplatyDokumentu w;
  {
    KontekstZbioru k;
    for (bool b = XQL("FROM ZAPLATK WHERE ROK={1} AND NAZWA_SKR={2} AND NUMER_DOK={3} AND DATA_DOK={4}",
                      {Wartosc(rok), Wartosc(nazwaSkr), Wartosc(numerDok), Wartosc(dataDok)});
         b; b = XQLNEXT()) {
      const Data d = wgDatyKsiegowania ? dataKsiegowania(data("DATA"), data("DATA_DOK")) : data("DATA");
      // Strictly earlier days only: other payments of the same day are left out.
      if (!(d < dzien)) continue;
      const std::string waluta = tekst("WALUTA");
      Liczba x = kwota("KWOTA");
      // Every foreign payment is converted at the caller's one rate, not at a rate of its own day.
      if (Waluta::obca(waluta)) x = Kursy::przelicz(x, kurs, waluta);
      auto it = jednaNaDzien ? std::find_if(w.lista.begin(), w.lista.end(), [&](const auto& p) { return p.first == d; }) : w.lista.end();
      if (it != w.lista.end()) it->second += x;
      else w.lista.emplace_back(d, x);
      w.wczesniej += x;
    }
    XQLCLOSE();
  }
  std::stable_sort(w.lista.begin(), w.lista.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Added after the sort, because the functions that take this list treat its last item as the
  // payment being entered.
  w.lista.emplace_back(dzien, kwotaZaplaty);
  return w;
}

// Closing, the n-th part is the total less parts 1 to n-1. For 100 in three parts of 33.33, the
// last becomes 33.34.
Liczba czescOstatniej(bool konczy, const Liczba& calosc, size_t n, const std::function<Liczba(size_t)>& udzial) {
  if (!konczy) return udzial(n);
  Liczba v = calosc;
  for (size_t j = 1; j < n; ++j) v -= udzial(j);
  return v;
}

std::vector<std::pair<int, std::array<Liczba, 2>>> udzialyStawek(const SlotyVat& d, const std::vector<Liczba>& kwoty, bool konczy,
                                                                 const Data& dzien, bool wylaczNp) {
  const auto u = udzialyZaplatyKasowej(d, kwoty, dzien, konczy, wylaczNp);
  std::vector<std::pair<int, std::array<Liczba, 2>>> w;
  // Only the slots the document fills are written on the payment's row.
  for (size_t i = 0; i < d.kody.size(); ++i)
    if (!d.netto[i].zero() || !d.vat[i].zero()) w.emplace_back(d.kody[i], u[i]);
  return w;
}

std::vector<std::pair<int, std::array<Liczba, 2>>> udzialyStawek(const std::vector<int>& stawki, const std::vector<Liczba>& kwoty, bool konczy,
                                                                 const Data& dzien, bool wylaczNp) {
  return udzialyStawek(SlotyVat::zRekordu(stawki), kwoty, konczy, dzien, wylaczNp);
}

KolumnyWpisu kolumnyWpisu(ZrodloPol& rekord, const std::vector<int>& kolumny) {
  KolumnyWpisu w;
  w.kolumny = kolumny;
  const WpisKsiegowy wpis = WpisKsiegowy::zRekordu(rekord);
  w.calosc = wartosciKsiegowe(wpis, kolumny, w.wartosci);
  w.ksiega = wpis.ksiega;
  // `wlasna` is filled only when the entry's column is among those asked for; kolumnyZaplaty skips
  // the entry's column when it is zero.
  if (std::find(kolumny.begin(), kolumny.end(), w.ksiega) != kolumny.end()) w.wlasna = wartoscKsiegowaCalkowita(wpis, w.ksiega);
  return w;
}

// `pozycja` counts from 1 while `i` counts from 0; a position or column out of range, or an empty
// column, gives 0.
Liczba udzialKolumny(const KolumnyWpisu& wpis, size_t i, const std::vector<Liczba>& zaplaty, size_t pozycja) {
  if (pozycja < 1 || pozycja > zaplaty.size() || i >= wpis.wartosci.size() || wpis.wartosci[i].zero()) return Liczba(0);
  const std::vector<Liczba> wartosci(wpis.wartosci.begin(), wpis.wartosci.begin() + static_cast<std::ptrdiff_t>(i) + 1);
  return czesciZaplaty(wartosci, wpis.calosc, zaplaty, pozycja, [&](size_t j) { return wartosci[j].zero(); })[i];
}

std::vector<std::pair<int, Liczba>> kolumnyZaplaty(const KolumnyWpisu& wiersz, const KolumnyWpisu* dokument, bool konczy,
                                                   const std::vector<Liczba>& zaplaty, const std::vector<std::vector<Liczba>>& wczesniejsze) {
  std::vector<std::pair<int, Liczba>> w;
  const size_t n = zaplaty.size();
  for (size_t i = 0; i < wiersz.kolumny.size(); ++i) {
    // Only the entry's own column holds its whole value.
    if (wiersz.kolumny[i] != wiersz.ksiega || wiersz.wlasna.zero()) continue;
    Liczba v = wiersz.wlasna;
    // `dokument` must have been built with the same column list as `wiersz`, since the index is
    // shared; a shorter one makes at() throw.
    if (konczy && dokument) v = dokument->wartosci.at(i);
    // The rest is what the earlier rows left, so that the rows add up to the document.
    w.emplace_back(wiersz.kolumny[i], czescOstatniej(konczy, v, n, [&](size_t j) {
                     // An earlier row is recomputed over the payments as they were scaled when it
                     // was entered. The current payment has no such list and falls back to
                     // `zaplaty`.
                     return udzialKolumny(wiersz, i, j <= wczesniejsze.size() ? wczesniejsze[j - 1] : zaplaty, j);
                   }));
  }
  return w;
}

WierszeWczesniejsze wierszeWczesniejsze(const SlotyVat& d, const ZaplatyDokumentu& zaplaty, bool wylaczNp) {
  WierszeWczesniejsze w;
  const auto kwoty = zaplaty.kwoty();
  // Stops before the last payment, the one being entered, so both lists are one shorter than the
  // payments and empty for a first payment. Item j-1 belongs to payment j.
  for (size_t j = 1; j < kwoty.size(); ++j) {
    const std::vector<Liczba> doTej(kwoty.begin(), kwoty.begin() + static_cast<std::ptrdiff_t>(j));
    Liczba netto;
    for (const auto& [s, czesc] : udzialyStawek(d, doTej, false, zaplaty.lista[j - 1].first, wylaczNp)) netto += czesc[0];
    w.zaplaty.push_back(zaplatyNetto(kwoty, j, netto));
    w.netto.push_back(netto);
  }
  return w;
}

// A document with revenue in one column puts the whole paid net there, unrounded. Otherwise it is
// split in proportion: of a net of 300 made of 200 and 100, a paid 100 gives 66.67 and 33.33.
Przychody przychodyZaplaty(const Liczba& netto, const Przychody& dokument, const Liczba& zaplaconeNetto) {
  if (netto == dokument.sprzedaz && dokument.pozostale.zero()) return {zaplaconeNetto, Liczba(0)};
  if (netto == dokument.pozostale && dokument.sprzedaz.zero()) return {Liczba(0), zaplaconeNetto};
  auto z = [](const Liczba& x) { return x.zaokraglij(2); };
  return {z(proporcja(dokument.sprzedaz, zaplaconeNetto, netto)), z(proporcja(dokument.pozostale, zaplaconeNetto, netto))};
}

std::optional<Liczba> kosztZaplaty(const Liczba& koszt, const Liczba& nowe, const Liczba& przed) {
  if (przed.zero()) return std::nullopt;
  return koszt * nowe / przed;
}

// No columns come back when `przed` is zero, which also makes the dereferences of kosztZaplaty
// below valid.
std::vector<std::pair<int, Liczba>> kosztyZaplaty(const std::vector<std::pair<int, Liczba>>& dokument, const Liczba& nowe, const Liczba& przed,
                                                  bool konczy, const std::vector<Liczba>& wczesniejszeNetto) {
  std::vector<std::pair<int, Liczba>> w;
  if (przed.zero()) return w;
  for (const auto& [c, koszt] : dokument) {
    if (!konczy) {
      w.emplace_back(c, *kosztZaplaty(koszt, nowe, przed));
      continue;
    }
    // An earlier row's column was rounded to the grosz as it was written.
    Liczba reszta = koszt;
    // Rounds as the earlier rows did, so that the columns add up to the cost: 100 over three equal
    // payments leaves 100 - 33.33 - 33.33 = 33.34 for the last.
    for (const Liczba& netto : wczesniejszeNetto) reszta -= kosztZaplaty(koszt, netto, przed)->zaokraglij(2);
    w.emplace_back(c, reszta);
  }
  return w;
}

}  // namespace KasowyPIT

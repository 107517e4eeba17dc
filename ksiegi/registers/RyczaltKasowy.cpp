// The lump-sum register under the cash method of income tax (ustawa o
// zryczałtowanym podatku dochodowym, art. 6 ust. 1g with the PIT act's art.
// 14aa, from 2025): a document's revenue counts on the day it is paid and as
// far as it is paid, one row per payment; what is unpaid on the 730th day
// after the document counts that day.
#include "CzesciZaplat.h"
#include "EwidencjaPrzychodow.h"
#include "KasowyPIT.h"
#include "UdzialyZaplat.h"
#include "WartoscKsiegowa.h"
#include "platform/Host.h"
#include "platform/Vuvaroza.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/FunkcjeRozliczenia.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "ksiegi/Skroty.h"

namespace {
using KasowyPIT::rekord;
using PoleBiezacegoRekordu::calk;
using PoleBiezacegoRekordu::kwota;
using PoleBiezacegoRekordu::tekst;
using skroty::Z;
}  // namespace

Liczba EwidencjaPrzychodow::obliczUdzialRyczalt(size_t pozycja, const std::vector<Liczba>& wartosci, const std::vector<Liczba>& kwoty, size_t k,
                                               const Liczba& dzielnik) {
  if (k < 1 || k > kwoty.size() || pozycja < 1 || pozycja > wartosci.size() || wartosci[pozycja - 1].zero()) return Liczba(0);
  // A rate column with no amount is passed by.
  return czesciZaplaty(std::vector<Liczba>(wartosci.begin(), wartosci.begin() + static_cast<std::ptrdiff_t>(pozycja)), dzielnik, kwoty, k,
                       [&](size_t i) { return wartosci[i].zero(); })[pozycja - 1];
}

void EwidencjaPrzychodow::przegladajZaplaty() {
  przygotujStawkiIWspolnikow();
  const Data start = KontaNajmu::czyWystepujeNajem() ? Data(dataOd.rok(), 1, 1) : dataOd;
  const auto zaplaty = KasowyPIT::zaplatyOkresu(katalogDanych, start, dataDo, true);
  const bool fp = ustawienia().fakturyDoParagonowWKsiedze;
  KasowyPIT::rozdzielZaplaty(zaplaty, {.numerEwidencji = numerEwidencji,
                                       .fakturyFP = fp,
                                       // A payment before the range makes a row only of a rental account (for the year's rental sums).
                                       .pomin = [this](const KasowyPIT::Zaplata& z) {
                                         return (!(z.data >= dataOd) && !najem(tekst("KONTO"))) || FunkcjeKsiegowe::ulgaNaZleDlugiWRyczalcie();
                                       },
                                       .metoda = [this](const Data& d) { return metoda(d); },
                                       .przychod = [] { return true; },
                                       .zaplata = [this](const KasowyPIT::Zaplata& z, const Liczba& czesc) {
                                         zaplata(z.rok, z.nazwaSkr, z.numerDok, z.dataDok, z.data, czesc);
                                       }});
}

EwidencjaPrzychodow::WierszZaplaty EwidencjaPrzychodow::wierszZaplaty(const DokumentZaplaty& d, const KasowyPIT::ZaplatyDokumentu& zaplatyDokumentu,
                                                                     bool konczy, const Data& data, int wspolnik, const Liczba& udzial) {
  WierszZaplaty w;
  std::vector<Liczba> zaplaty = zaplatyDokumentu.kwoty();
  const size_t n = zaplaty.size();
  // The payments as each earlier row saw them (in its own net), for the rest the completing one takes.
  std::vector<std::vector<Liczba>> wczesniejsze;
  Liczba razem;
  if (d.rejestr == 1) {
    if (konczy) wczesniejsze = KasowyPIT::wierszeWczesniejsze(d.sloty, zaplatyDokumentu, d.bezNiePodlegajacych).zaplaty;
    w.vat = KasowyPIT::udzialyStawek(d.sloty, zaplaty, konczy, data, d.bezNiePodlegajacych);
    Liczba netto;
    for (const auto& [r, u] : w.vat) {
      razem += u[0] + u[1];
      netto += u[0];
    }
    // The lump-sum columns are split from the net part of the payments.
    zaplaty = KasowyPIT::zaplatyNetto(zaplaty, n, netto);
  }
  // The payment's part of each rate column the document has an amount in;
  // the other columns stay as the document has them.
  w.przychod = d.rejestr == 0 || d.rejestr == 1;
  w.kolumny.assign(d.wartosci.size(), std::nullopt);
  if (w.przychod) {
    const Liczba dzielnik = d.rejestr == 0 ? d.brutto : d.netto;
    for (size_t i = 1; i <= w.kolumny.size(); ++i) {
      if (d.wartosci[i - 1].zero()) continue;
      // The payment that completes the settlement takes the exact rest of the
      // column: less what each earlier row took, so that the rows add up to the document.
      w.kolumny[i - 1] = KasowyPIT::czescOstatniej(konczy, d.wartosci[i - 1], n, [&](size_t j) {
        return obliczUdzialRyczalt(i, d.wartosci, j <= wczesniejsze.size() ? wczesniejsze[j - 1] : zaplaty, j, dzielnik);
      });
      if (d.rejestr == 0) razem += *w.kolumny[i - 1];
    }
  }
  w.brutto = w.przychod ? razem : Liczba(0);
  w.bliznieta = w.kolumny;
  if (wspolnik != 0) {
    // Every twin takes the partner's part, a column the payment leaves empty its zero.
    std::vector<Liczba> kwoty(w.kolumny.size());
    for (size_t p = 0; p < kwoty.size(); ++p) kwoty[p] = w.kolumny[p].value_or(Liczba(0));
    Przydzial a;
    const Liczba czesc = RegulyEwidencjiPrzychodow::udzialWDokumencie(kwoty, Liczba(0), udzial, a);
    for (size_t p = 0; p < a.stawki.size(); ++p) w.bliznieta[p] = a.stawki[p];
    if (d.rejestr == 0) w.brutto = Z(czesc);
    w.wspolnik = wspolnik;
  }
  return w;
}

void EwidencjaPrzychodow::zaplata(int rok, const std::string& nazwaSkr, const std::string& numerDok, const Data& dataDok, const Data& data,
                                  const Liczba& kwotaZaplaty) {
  Wartosc numer;
  if (data > dataDo) return;
  switch (RegulyEwidencjiPrzychodow::okresPrzychodu(data, dataOd, dataDo, najem(tekst("KONTO")))) {
    case RegulyEwidencjiPrzychodow::Okres::Poza: return;
    case RegulyEwidencjiPrzychodow::Okres::WZakresie: numer = Wartosc(static_cast<long long>(nNumer_++)); break;
    case RegulyEwidencjiPrzychodow::Okres::DoLimitu: numer = Wartosc(-1); break;
  }

  // The document, read once before its row is written.
  DokumentZaplaty d;
  d.rejestr = calk("REJESTR");
  d.bezNiePodlegajacych = KasowyPIT::bezNiePodlegajacych();
  d.wartosci.resize(aStawka_.size());
  const WpisKsiegowy wpis = WpisKsiegowy::zRekordu(KasowyPIT::rekord());
  for (size_t p = 1; p <= d.wartosci.size(); ++p) d.wartosci[p - 1] = ::wartoscKsiegowa(wpis, kodPozycji(static_cast<int>(p)));
  d.brutto = kwota("BRUTTO");
  d.netto = StawkiVAT::FieldTotalNetto(rekord());
  if (d.rejestr == 1) d.sloty = SlotyVat::zRekordu(StawkiVAT::WszystkieStawki());
  const Liczba rozrachunek = FunkcjeRozliczenia::wartoscRozrachunku();

  // The document's earlier payments, in złoty (a payment in a currency at the document's rate), one sum a day.
  const auto zaplaty = KasowyPIT::zaplatyDokumentu(rok, nazwaSkr, numerDok, dataDok, data, kwotaZaplaty, kwota("KURS"), false, true);
  const bool konczy = zaplaty.wczesniej + kwotaZaplaty == rozrachunek;

  // A partner's register takes the partner's share of the payment on its day,
  // as it does of every other document; the whole business's keeps all of it.
  int pozycjaWspolnika = 0;
  Liczba udzialWspolnika;
  if (nWspolnikRekord != 0)
    for (size_t i = 1; i <= aWspolnik.size(); ++i) {
      const WspolnikEwidencji& w = aWspolnik[i - 1];
      if (w.rekord != nWspolnikRekord) continue;
      const size_t m = static_cast<size_t>(data.miesiac() - 1);
      pozycjaWspolnika = static_cast<int>(i);
      udzialWspolnika = Wspolnik::udzialNaDzien(data, w.zmiany[m], w.udzialy[m]);
    }
  const WierszZaplaty w = wierszZaplaty(d, zaplaty, konczy, data, pozycjaWspolnika, udzialWspolnika);
  const int dataPrzychodu = ustawienia().dataUzyskaniaPrzychodu;

  // The row, written with its copy: the work table is the current area there.
  kopiuj(
      numer, false,
      [&] {
        uzupelnijRokKsiegowy(Wartosc(data.rok()));
        FORCERECLOCK();
        for (size_t p = 1; p <= w.kolumny.size(); ++p) {
          if (w.kolumny[p - 1] && PoleIstnieje(kolumnaStawki(p))) FieldPut(kolumnaStawki(p), *w.kolumny[p - 1]);
          if (w.bliznieta[p - 1] && PoleIstnieje(blizniakStawki(p))) FieldPut(blizniakStawki(p), *w.bliznieta[p - 1]);
        }
        for (const auto& [r, u] : w.vat) {
          StawkiVAT::FieldNettoSBD(rekord(), r, u[0]);
          StawkiVAT::FieldVATSBD(rekord(), r, u[1]);
        }
        FieldPut("BRUTTO", w.brutto);
        if (PoleIstnieje("WSP_IDX")) FieldPut("WSP_IDX", w.wspolnik);
        FieldPut("MIES_KS", data.miesiac());
        FieldPut("DZIEN", data.dzien());
        if (PoleIstnieje("DATA_UP")) FieldPut("DATA_UP", data);
        if (dataPrzychodu == 0) {
          if (PoleIstnieje("DATA_ZDAR")) FieldPut("DATA_ZDAR", data);
        } else if (dataPrzychodu != 2) {
          FieldPut("DATA", data);
        }
        RECUNLOCK();
      },
      0, wartosciNaZadanie());
  // The steps after the passes look at every payment row, whatever its account.
  wierszeNajmu_ = wieleWierszyNumeru_ = true;
}

// The lump-sum register under the cash method of income tax (ustawa o
// zryczałtowanym podatku dochodowym, art. 6 ust. 1g with the PIT act's art.
// 14aa, from 2025): a document's revenue counts on the day it is paid and as
// far as it is paid, one row per payment; what is unpaid on the 730th day
// after the document counts that day.
#include "CzesciZaplat.h"
#include "EwidencjaPrzychodow.h"
#include "KasowyPIT.h"
#include "UdzialyZaplat.h"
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

void EwidencjaPrzychodow::zaplata(int rok, const std::string& nazwaSkr, const std::string& numerDok, const Data& dataDok, const Data& data,
                                  const Liczba& kwotaZaplaty) {
  Wartosc numer;
  if (data > dataDo) return;
  switch (RegulyEwidencjiPrzychodow::okresPrzychodu(data, dataOd, dataDo, najem(tekst("KONTO")))) {
    case RegulyEwidencjiPrzychodow::Okres::Poza: return;
    case RegulyEwidencjiPrzychodow::Okres::WZakresie: numer = Wartosc(static_cast<long long>(nNumer_++)); break;
    case RegulyEwidencjiPrzychodow::Okres::DoLimitu: numer = Wartosc(-1); break;
  }

  const int rejestr = calk("REJESTR");
  const bool wylaczNp = KasowyPIT::bezNiePodlegajacych();
  // The document's values per rate position and its total, read before the row is written.
  const int ile = static_cast<int>(aStawka_.size());
  std::vector<Liczba> wartosci(static_cast<size_t>(ile));
  for (int p = 1; p <= ile; ++p) wartosci[static_cast<size_t>(p - 1)] = FunkcjeKsiegowe::WartoscKsiegowa(kodPozycji(p));
  const Liczba brutto = kwota("BRUTTO"), nettoDokumentu = StawkiVAT::FieldTotalNetto(rekord());
  const Liczba rozrachunek = FunkcjeRozliczenia::wartoscRozrachunku();
  const Liczba kurs = kwota("KURS");

  // The document's earlier payments, in złoty (a payment in a currency at the document's rate), one sum a day.
  auto zaplaty = KasowyPIT::zaplatyDokumentu(rok, nazwaSkr, numerDok, dataDok, data, kwotaZaplaty, kurs, false, true);
  const size_t n = zaplaty.lista.size();
  const bool konczy = zaplaty.wczesniej + kwotaZaplaty == rozrachunek;

  // The VAT shares of a sale, from the journal row.
  std::vector<std::pair<int, std::array<Liczba, 2>>> vat;
  Liczba razem, nettoRazem;
  if (rejestr == 1) {
    const std::vector<int>& aStawki = StawkiVAT::WszystkieStawki();
    vat = KasowyPIT::udzialyStawek(aStawki, zaplaty.kwoty(), konczy, data, wylaczNp);
    for (const auto& [r, u] : vat) {
      razem += u[0] + u[1];
      nettoRazem += u[0];
    }
    // The lump-sum columns are split from the net part of the payments.
    zaplaty.naNetto(nettoRazem);
  }

  // The payment's part of each rate column the document has an amount in;
  // the other columns stay as the document has them.
  const bool przychod = rejestr == 0 || rejestr == 1;
  std::vector<std::optional<Liczba>> czesci(static_cast<size_t>(ile));
  if (przychod) {
    const std::vector<Liczba> kw = zaplaty.kwoty();
    const Liczba dzielnik = rejestr == 0 ? brutto : nettoDokumentu;
    for (size_t i = 1; i <= czesci.size(); ++i) {
      if (wartosci[i - 1].zero()) continue;
      // The payment that completes the settlement takes the exact rest of the column.
      czesci[i - 1] =
          KasowyPIT::czescOstatniej(konczy, wartosci[i - 1], n, [&](size_t j) { return obliczUdzialRyczalt(i, wartosci, kw, j, dzielnik); });
      if (rejestr == 0) razem += *czesci[i - 1];
    }
  }
  // A partner's register takes the partner's share of the payment on its day,
  // as it does of every other document; the whole business's keeps all of it.
  size_t pozycjaWspolnika = 0;
  Liczba udzialWspolnika;
  if (nWspolnikRekord != 0)
    for (size_t i = 1; i <= aWspolnik.size(); ++i) {
      const WspolnikEwidencji& w = aWspolnik[i - 1];
      if (w.rekord != nWspolnikRekord) continue;
      const size_t m = static_cast<size_t>(data.miesiac() - 1);
      pozycjaWspolnika = i;
      udzialWspolnika = Wspolnik::udzialNaDzien(data, w.zmiany[m], w.udzialy[m]);
    }
  // Every twin takes the partner's part, a column the payment leaves empty its zero.
  Przydzial wspolnika;
  Liczba czescWspolnika;
  if (pozycjaWspolnika != 0) {
    std::vector<Liczba> kwoty(czesci.size());
    for (size_t p = 0; p < czesci.size(); ++p) kwoty[p] = czesci[p].value_or(Liczba(0));
    czescWspolnika = RegulyEwidencjiPrzychodow::udzialWDokumencie(kwoty, Liczba(0), udzialWspolnika, wspolnika);
  }

  // The row, written with its copy: the work table is the current area there.
  kopiuj(
      numer, false,
      [&] {
        uzupelnijRokKsiegowy(Wartosc(data.rok()));
        FORCERECLOCK();
        if (przychod) {
          for (size_t p = 1; p <= czesci.size(); ++p) {
            if (!czesci[p - 1]) continue;
            if (PoleIstnieje(kolumnaStawki(p))) FieldPut(kolumnaStawki(p), *czesci[p - 1]);
            if (PoleIstnieje(blizniakStawki(p))) FieldPut(blizniakStawki(p), *czesci[p - 1]);
          }
          for (const auto& [r, u] : vat) {
            StawkiVAT::FieldNettoSBD(rekord(), r, u[0]);
            StawkiVAT::FieldVATSBD(rekord(), r, u[1]);
          }
          FieldPut("BRUTTO", razem);
        } else {
          FieldPut("BRUTTO", Liczba(0));
        }
        if (PoleIstnieje("WSP_IDX")) FieldPut("WSP_IDX", 0);
        if (pozycjaWspolnika != 0) {
          for (size_t p = 1; p <= wspolnika.stawki.size(); ++p)
            if (PoleIstnieje(blizniakStawki(p))) FieldPut(blizniakStawki(p), wspolnika.stawki[p - 1]);
          if (rejestr == 0) FieldPut("BRUTTO", Z(czescWspolnika));
          if (PoleIstnieje("WSP_IDX")) FieldPut("WSP_IDX", static_cast<int>(pozycjaWspolnika));
        }
        FieldPut("MIES_KS", data.miesiac());
        FieldPut("DZIEN", data.dzien());
        if (PoleIstnieje("DATA_UP")) FieldPut("DATA_UP", data);
        const int dataPrzychodu = ustawienia().dataUzyskaniaPrzychodu;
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

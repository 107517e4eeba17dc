// The lump-sum register under the cash method of income tax (ustawa o
// zryczałtowanym podatku dochodowym, art. 6 ust. 1g with the PIT act's art.
// 14aa, from 2025): a document's revenue counts on the day it is paid and as
// far as it is paid, one row per payment; what is unpaid on the 730th day
// after the document counts that day.
#include <algorithm>

#include "EwidencjaPrzychodow.h"
#include "UdzialyZaplat.h"
#include "platform/Host.h"
#include "platform/Vuvaroza.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/FunkcjeRozliczenia.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "ksiegi/Skroty.h"

namespace {
Wartosc pole(std::string_view n) { return PoleIstnieje(n) ? FieldGet(n) : Wartosc(); }
Liczba kwota(std::string_view n) { return pole(n).liczbaLub(Liczba(0)); }
std::string tekst(std::string_view n) { return AllTrim(pole(n).tekstLub("")); }
using skroty::Z;
ZrodloPol& rekord() {
  ZrodloPol* z = DomyslneZrodloPol();
  if (!z) throw BladWykonania("Nie wybrano żadnej tabeli.");
  return *z;
}
// a × b ÷ c; a document whose total is zero has nothing to share.
Liczba proporcja(const Liczba& a, const Liczba& b, const Liczba& c) { return c.zero() ? Liczba(0) : a * b / c; }

struct ZaplataRyczaltu {
  int rok;
  std::string nazwaSkr, numerDok;
  Data dataDok, data;  // data: the later of the payment's and the document's date
  std::string waluta;  // "   " for złoty
  Liczba kwota;
};
}  // namespace

Liczba EwidencjaPrzychodow::obliczUdzialRyczalt(size_t pozycja, const std::vector<Liczba>& wartosci, const std::vector<Liczba>& kwoty, size_t k,
                                               const Liczba& dzielnik) {
  if (k < 1 || k > kwoty.size() || pozycja < 1 || pozycja > wartosci.size() || wartosci[pozycja - 1].zero()) return Liczba(0);
  // Payment by payment: each payment's share of a column folds in the
  // previous payment's share of it, and the rounding carry runs over the
  // columns up to the one asked for (the same for every payment).
  std::vector<Liczba> poprzednie(pozycja), biezace(pozycja);
  for (size_t poz = 1; poz <= k; ++poz) {
    const Liczba& p = kwoty[poz - 1];
    Liczba przeniesienie;
    for (size_t i = 0; i < pozycja; ++i) {
      if (wartosci[i].zero()) continue;
      const Liczba x = poprzednie[i] + proporcja(p, wartosci[i], dzielnik) - przeniesienie;
      const Liczba s = Z(x);
      przeniesienie = Z(s, 4) - Z(x, 4);
      biezace[i] = Z(s - poprzednie[i]);
    }
    std::swap(poprzednie, biezace);
  }
  return poprzednie[pozycja - 1];
}

void EwidencjaPrzychodow::przegladajZaplaty() {
  przygotujStawkiIWspolnikow();
  const Data start = KontaNajmu::czyWystepujeNajem() ? Data(dataOd.rok(), 1, 1) : dataOd;
  std::vector<ZaplataRyczaltu> lista;
  {
    auto e = std::make_shared<EnumeratorRekordow>("ZAPLATK", 0, katalogDanych);
    // A payment made before its document counts on the document's date.
    e->sql = XQLPARSE("SELECT * FROM ZAPLATK WHERE DATA <= {2} AND (DATA >= {1} OR DATA_DOK >= {1})", {Wartosc(start), Wartosc(dataDo)});
    e->Otworz();
    while (e->Nastepny()) {
      const Data dataDok = pole("DATA_DOK").dataLub();
      Data d = pole("DATA").dataLub();
      if (!dataDok.pusta() && d < dataDok) d = dataDok;
      if (d < start || d > dataDo) continue;
      std::string waluta = tekst("WALUTA");
      if (Waluta::krajowa(waluta)) waluta = "   ";
      ZaplataRyczaltu z{e->Rok, tekst("NAZWA_SKR"), tekst("NUMER_DOK"), dataDok, d, waluta, kwota("KWOTA")};
      auto it = std::find_if(lista.begin(), lista.end(), [&](const ZaplataRyczaltu& x) {
        return x.rok == z.rok && x.nazwaSkr == z.nazwaSkr && x.numerDok == z.numerDok && x.dataDok == z.dataDok && x.data == z.data &&
               x.waluta == z.waluta;
      });
      if (it != lista.end()) it->kwota += z.kwota;
      else lista.push_back(std::move(z));
    }
    e->Zamknij();
  }
  std::stable_sort(lista.begin(), lista.end(), [](const auto& a, const auto& b) { return a.data < b.data; });

  auto u = Host().obiekt("oUstawieniaFirmy");
  const bool fp = u && !u->wyslij("PKPIRFP").pusta() && u->wyslij("PKPIRFP").logicznaLub(true);
  for (auto& z : lista) {
    KontekstZbioru k;
    std::optional<Liczba> reszta;
    std::string waluta = z.waluta;
    for (bool b = XQL("FROM DZIENNIK WHERE ROK={1} AND NAZWA_SKR={2} AND NUMER_DOK={3} AND DATA={4}",
                      {Wartosc(z.rok), Wartosc(z.nazwaSkr), Wartosc(z.numerDok), Wartosc(z.dataDok)});
         b && (!reszta || !reszta->zero()); b = XQLNEXT()) {
      if (!(z.data >= dataOd) && !najem(tekst("KONTO"))) continue;
      if (pole("KSIEGA").calkowitaLub(0) == 0 || FunkcjeKsiegowe::ulgaNaZleDlugi() || FunkcjeKsiegowe::ulgaNaZleDlugiWRyczalcie()) continue;
      if (!Ewidencje::CzyZgadzaSieEwidencja(numerEwidencji, pole("NR_EWID").calkowitaLub(0))) continue;
      if (tekst("OZN_VAT") == "FP" && !fp) continue;
      if (metoda(pole("DATA").dataLub()) != 1 || !FunkcjeKsiegowe::moznaZastosowacKasowyPIT()) continue;
      const std::string walutaDok = tekst("WALUTA");
      // A złoty payment of exactly the document's value in its currency was made in that currency.
      if (AllTrim(waluta).empty() && !walutaDok.empty() && z.kwota == kwota("WARTOSC_Z")) waluta = walutaDok;
      if (!reszta) {
        reszta = UdzialyZaplat::zaplataWZlotych(z.kwota, waluta, z.rok, z.nazwaSkr, z.numerDok, z.dataDok);
        if (!reszta) break;  // the payment makes no row; the register goes on
      }
      Liczba czesc = *reszta;
      const Liczba rozrachunek = FunkcjeRozliczenia::wartoscRozrachunku();
      if (czesc.abs() > rozrachunek.abs()) czesc = rozrachunek;
      // A payment on the 730th day or later has been counted on that day already.
      if (z.data < pole("DATA").dataLub() + 730) zaplata(z.rok, z.nazwaSkr, z.numerDok, z.dataDok, z.data, czesc);
      *reszta -= czesc;
    }
    XQLCLOSE();
  }
}

void EwidencjaPrzychodow::zaplata(int rok, const std::string& nazwaSkr, const std::string& numerDok, const Data& dataDok, const Data& data,
                                  const Liczba& kwotaZaplaty) {
  const int dokument = WybranyObszar();
  Wartosc numer;
  if (data > dataDo) return;
  if (data >= dataOd) numer = Wartosc(static_cast<long long>(nNumer_++));
  else if (najem(tekst("KONTO"))) numer = Wartosc(-1);
  else return;

  const int rejestr = pole("REJESTR").calkowitaLub(0);
  const int typ = pole("TYP_FAKT").calkowitaLub(0);
  const bool wylaczNp =
      rejestr == 1 && (typ == 0 || typ == 20) && FunkcjeRozliczenia::wartoscRozrachunku() != StawkiVAT::FieldTotalBrutto(rekord());
  // The document's values per rate position and its total, read before the row is written.
  const int ile = static_cast<int>(aStawka_.size());
  std::vector<Liczba> wartosci(static_cast<size_t>(ile));
  for (int p = 1; p <= ile; ++p) wartosci[static_cast<size_t>(p - 1)] = FunkcjeKsiegowe::WartoscKsiegowa(kodPozycji(p));
  const Liczba brutto = kwota("BRUTTO"), nettoDokumentu = StawkiVAT::FieldTotalNetto(rekord());
  const Liczba rozrachunek = FunkcjeRozliczenia::wartoscRozrachunku();
  const Liczba kurs = kwota("KURS");

  // The document's earlier payments, in złoty (a payment in a currency at the document's rate).
  std::vector<std::pair<Data, Liczba>> lista;
  Liczba wczesniej;
  {
    KontekstZbioru k;
    for (bool b = XQL("FROM ZAPLATK WHERE ROK={1} AND NAZWA_SKR={2} AND NUMER_DOK={3} AND DATA_DOK={4}",
                      {Wartosc(rok), Wartosc(nazwaSkr), Wartosc(numerDok), Wartosc(dataDok)});
         b; b = XQLNEXT()) {
      const Data d = pole("DATA").dataLub();
      if (!(d < data)) continue;
      Liczba x = kwota("KWOTA");
      if (Waluta::obca(tekst("WALUTA"))) x = Kursy::przelicz(x, kurs, tekst("WALUTA"));
      auto it = std::find_if(lista.begin(), lista.end(), [&](const auto& p) { return p.first == d; });
      if (it != lista.end()) it->second += x;
      else lista.emplace_back(d, x);
      wczesniej += x;
    }
    XQLCLOSE();
  }
  std::stable_sort(lista.begin(), lista.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  lista.emplace_back(data, kwotaZaplaty);
  const size_t n = lista.size();
  const bool konczy = wczesniej + kwotaZaplaty == rozrachunek;

  // The VAT shares of a sale, from the journal row.
  std::vector<std::pair<int, std::array<Liczba, 2>>> vat;
  Liczba razem, nettoRazem;
  if (rejestr == 1) {
    std::vector<Liczba> kw;
    for (const auto& p : lista) kw.push_back(p.second);
    const std::vector<int>& aStawki = StawkiVAT::WszystkieStawki();
    UdzialyZaplat udzialy(aStawki, {});
    for (int r : aStawki) {
      const Liczba N = StawkiVAT::FieldNettoSBD(rekord(), r).value_or(Liczba(0));
      const Liczba V = StawkiVAT::FieldVATSBD(rekord(), r).value_or(Liczba(0));
      if (N.zero() && V.zero()) continue;
      std::array<Liczba, 2> u;
      if (konczy) {
        if (wylaczNp && r == StawkiVAT::NiePodlega) {
          u = {Liczba(0), Liczba(0)};
        } else {
          u = {N, V};
          for (size_t j = 1; j < n; ++j) {
            auto w = udzialy.obliczUdzial(r, kw, j, data, wylaczNp);
            u[0] -= w[0];
            u[1] -= w[1];
          }
        }
      } else {
        u = udzialy.obliczUdzial(r, kw, n, data, wylaczNp);
      }
      vat.push_back({r, u});
      razem += u[0] + u[1];
      nettoRazem += u[0];
    }
    // The lump-sum columns are split from the net part of the payments.
    const Liczba ostatnia = lista.back().second;
    for (auto& p : lista) p.second = proporcja(p.second, nettoRazem, ostatnia);
    lista.back().second = nettoRazem;
  }

  // The rate columns that no share of the payments below replaces stay as the document has them.
  kopiuj(numer, false, [&] { uzupelnijRokKsiegowy(Wartosc(data.rok())); }, 0, wartosciNaZadanie());
  // The steps after the passes look at every payment row, whatever its account.
  wierszeNajmu_ = wieleWierszyNumeru_ = true;
  WybierzObszar(nWorkSpace);
  FORCERECLOCK();
  if (rejestr == 0 || rejestr == 1) {
    std::vector<Liczba> kw;
    for (const auto& p : lista) kw.push_back(p.second);
    const Liczba dzielnik = rejestr == 0 ? brutto : nettoDokumentu;
    for (int p = 1; p <= ile; ++p) {
      const size_t i = static_cast<size_t>(p);
      if (wartosci[i - 1].zero()) continue;
      Liczba s;
      if (konczy) {
        // The payment that completes the settlement takes the exact rest of the column.
        s = wartosci[i - 1];
        for (size_t j = 1; j < n; ++j) s -= obliczUdzialRyczalt(i, wartosci, kw, j, dzielnik);
      } else {
        s = obliczUdzialRyczalt(i, wartosci, kw, n, dzielnik);
      }
      const std::string kol = "K_" + std::to_string(6 + p);
      if (PoleIstnieje(kol)) FieldPut(kol, s);
      if (PoleIstnieje(kol + "_WSP")) FieldPut(kol + "_WSP", s);
      if (rejestr == 0) razem += s;
    }
    for (const auto& [r, u] : vat) {
      StawkiVAT::FieldNettoSBD(rekord(), r, u[0]);
      StawkiVAT::FieldVATSBD(rekord(), r, u[1]);
    }
    FieldPut("BRUTTO", razem);
  } else {
    FieldPut("BRUTTO", Liczba(0));
  }
  // A partner's register takes the partner's share of the payment, as it
  // does of every other document; the whole business's keeps all of it.
  if (PoleIstnieje("WSP_IDX")) FieldPut("WSP_IDX", 0);
  if (nWspolnikRekord != 0) {
    for (size_t i = 1; i <= aWspolnik.size(); ++i) {
      const WspolnikEwidencji& w = aWspolnik[i - 1];
      if (w.rekord != nWspolnikRekord) continue;
      const size_t m = static_cast<size_t>(data.miesiac() - 1);
      const Liczba u = Wspolnik::udzialNaDzien(data, w.zmiany[m], w.udzialy[m]);
      Liczba czesc;
      for (int p = 1; p <= ile; ++p) {
        const std::string b = "K_" + std::to_string(6 + p) + "_WSP";
        if (!PoleIstnieje(b)) continue;
        const Liczba x = Z(kwota(b) * u / Liczba(100), 10);
        FieldPut(b, x);
        czesc += x;
      }
      if (rejestr == 0) FieldPut("BRUTTO", Z(czesc));
      if (PoleIstnieje("WSP_IDX")) FieldPut("WSP_IDX", static_cast<int>(i));
    }
  }
  FieldPut("MIES_KS", data.miesiac());
  FieldPut("DZIEN", data.dzien());
  if (PoleIstnieje("DATA_UP")) FieldPut("DATA_UP", data);
  auto f = Host().obiekt("oFirma");
  const int dataPrzychodu = f ? f->wyslij("dataUzyskaniaPrzychodu").calkowitaLub(0) : 0;
  if (dataPrzychodu == 0) {
    if (PoleIstnieje("DATA_ZDAR")) FieldPut("DATA_ZDAR", data);
  } else if (dataPrzychodu != 2) {
    FieldPut("DATA", data);
  }
  RECUNLOCK();
  WybierzObszar(dokument);
}

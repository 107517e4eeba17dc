// The book under the cash method of income tax (ustawa o PIT, art. 14aa):
// a document's revenue or cost enters on the day it is paid and as far as it
// is paid, one row per payment of the book's range.
#include <algorithm>

#include "PodatkowaKsiega.h"
#include "platform/Host.h"
#include "platform/Vuvaroza.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/FunkcjeRozliczenia.h"
#include "platform/vuvaroza/KolumnyKsiazki.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "ksiegi/Skroty.h"

namespace {
Wartosc pole(std::string_view n) { return PoleIstnieje(n) ? FieldGet(n) : Wartosc(); }
Liczba kwota(std::string_view n) { return pole(n).liczbaLub(Liczba(0)); }
std::string tekst(std::string_view n) { return AllTrim(pole(n).tekstLub("")); }
bool ustawienie(const char* m) {
  auto u = Host().obiekt("oUstawieniaFirmy");
  return u && !u->wyslij(m).pusta();
}
ZrodloPol& rekord() {
  ZrodloPol* z = DomyslneZrodloPol();
  if (!z) throw BladWykonania("Nie wybrano żadnej tabeli.");
  return *z;
}
using skroty::Z;
// a × b ÷ c; nothing to share by when c is zero.
Liczba proporcja(const Liczba& a, const Liczba& b, const Liczba& c) { return c.zero() ? Liczba(0) : a * b / c; }

// A payment is booked on its date, or on the document's when it came before it.
Data dataKsiegowaniaZaplaty(const Data& data, const Data& dataDok) { return !dataDok.pusta() && data < dataDok ? dataDok : data; }

struct ZaplataKsiegi {
  int rok;
  std::string nazwaSkr, numerDok;
  Data dataDok, dataKs;
  std::string waluta;
  Liczba kwota;
};
}  // namespace

void PodatkowaKsiegaPrzychodowIRozchodow::przegladajZaplaty() {
  std::vector<ZaplataKsiegi> lista;
  {
    auto e = std::make_shared<EnumeratorRekordow>("ZAPLATK", 0, katalogDanych);
    // A payment dated before the range still belongs to it when its document's
    // date, on which it is booked, lies in the range.
    e->sql = XQLPARSE("SELECT * FROM ZAPLATK WHERE DATA <= {2} AND (DATA >= {1} OR DATA_DOK >= {1})", {Wartosc(dataOd), Wartosc(dataDo)});
    e->Otworz();
    while (e->Nastepny()) {
      const Data dataKs = dataKsiegowaniaZaplaty(pole("DATA").dataLub(), pole("DATA_DOK").dataLub());
      if (dataKs < dataOd || dataKs > dataDo) continue;
      std::string waluta = tekst("WALUTA");
      if (Waluta::krajowa(waluta)) waluta = "   ";
      ZaplataKsiegi z{e->Rok, pole("NAZWA_SKR").tekstLub(""), pole("NUMER_DOK").tekstLub(""), pole("DATA_DOK").dataLub(), dataKs, waluta,
                kwota("KWOTA")};
      auto it = std::find_if(lista.begin(), lista.end(), [&](const ZaplataKsiegi& x) {
        return x.rok == z.rok && x.nazwaSkr == z.nazwaSkr && x.numerDok == z.numerDok && x.dataDok == z.dataDok && x.dataKs == z.dataKs &&
               x.waluta == z.waluta;
      });
      if (it != lista.end()) it->kwota += z.kwota;
      else lista.push_back(std::move(z));
    }
    e->Zamknij();
  }
  std::stable_sort(lista.begin(), lista.end(), [](const ZaplataKsiegi& a, const ZaplataKsiegi& b) { return a.dataKs < b.dataKs; });

  const bool fp = ustawienie("PKPIRFP");
  for (auto& z : lista) {
    KontekstZbioru k;
    std::optional<Liczba> reszta;
    std::string waluta = z.waluta;
    for (bool b = XQL("FROM DZIENNIK WHERE ROK={1} AND NAZWA_SKR={2} AND NUMER_DOK={3} AND DATA={4}",
                      {Wartosc(z.rok), Wartosc(z.nazwaSkr), Wartosc(z.numerDok), Wartosc(z.dataDok)});
         b && (!reszta || !reszta->zero()); b = XQLNEXT()) {
      if (pole("KSIEGA").calkowitaLub(0) == 0 || FunkcjeKsiegowe::ulgaNaZleDlugi()) continue;
      if (!Ewidencje::CzyZgadzaSieEwidencja(numerEwidencji, pole("NR_EWID").calkowitaLub(0))) continue;
      if (!fp && tekst("OZN_VAT") == "FP") continue;
      if (metoda(pole("DATA").dataLub()) != 1 || !FunkcjeKsiegowe::moznaZastosowacKasowyPIT()) continue;
      const std::string walutaDok = tekst("WALUTA");
      // A złoty payment of exactly the document's value in its currency was made in that currency.
      if (AllTrim(waluta).empty() && !walutaDok.empty() && z.kwota == kwota("WARTOSC_Z")) waluta = walutaDok;
      if (!reszta) {
        reszta = UdzialyZaplat::zaplataWZlotych(z.kwota, waluta, z.rok, z.nazwaSkr, z.numerDok, z.dataDok);
        if (!reszta) break;  // the payment books nothing; the book goes on
      }
      Liczba czesc = *reszta;
      const Liczba rozrachunek = FunkcjeRozliczenia::wartoscRozrachunku();
      if (czesc.abs() > rozrachunek.abs()) czesc = rozrachunek;
      const int ksiega = pole("KSIEGA").calkowitaLub(0);
      const Data data = pole("DATA").dataLub();
      // Revenue unpaid for two years has entered already on its 730th day.
      if (!(KolumnaKsiazki::przychod(ksiega) && z.dataKs >= data + 730)) zaplata(z.rok, z.nazwaSkr, z.numerDok, z.dataDok, z.dataKs, czesc);
      *reszta -= czesc;
    }
    XQLCLOSE();
  }
}

void PodatkowaKsiegaPrzychodowIRozchodow::zaplata(int rok, const std::string& nazwaSkr, const std::string& numerDok, const Data& dataDok,
                                                   const Data& dData, const Liczba& kwotaZaplaty) {
  const int dokument = WybranyObszar();
  if (dData < dataOd || dData > dataDo) return;
  const int rejestr = pole("REJESTR").calkowitaLub(0);
  const int typ = pole("TYP_FAKT").calkowitaLub(0);
  const bool wylaczNp =
      rejestr == 1 && (typ == 0 || typ == 20) && FunkcjeRozliczenia::wartoscRozrachunku() != StawkiVAT::FieldTotalBrutto(rekord());

  if (ustawienie("PKPIR_NR") && pole("PKPIR").calkowitaLub(0) != nNumer) {
    // The journal row is read through a query: its own record is found by year and identifier.
    const std::string uid = tekst("UID");
    const int rokWpisu = pole("ROK").calkowitaLub(rok);
    if (!uid.empty()) {
      KontekstZbioru k;
      OTWORZZBIOR((Host().katalogRoku(rokWpisu) / "DZIENNIK").string());
      UstawFiltrSQL("ROK={1} AND UID={2}", {Wartosc(rokWpisu), Wartosc(uid)});
      DbGoTop();
      if (!Eof() && RECLOCK()) {
        FieldPut("PKPIR", Wartosc(static_cast<long long>(nNumer)));
        RECUNLOCK();
        DbCommit();
      }
      ZamknijZbior();
    }
  }
  kopiuj(Wartosc(static_cast<long long>(nNumer)), false, [&] {
    uzupelnijRokKsiegowy(Wartosc(RokKsiegowy()));
    uzupelnijNieodliczonyVatRecznie();
  });
  ++nNumer;

  // The document's earlier payments, in złoty: a payment in the document's
  // currency at its rate. One dated before the document is booked on the
  // document's date, so it is earlier only when that date is.
  std::vector<std::pair<Data, Liczba>> wczesniejsze;
  Liczba przedTem;
  {
    const std::string walutaDok = tekst("WALUTA");
    const Liczba kurs = kwota("KURS");
    KontekstZbioru k;
    for (bool b = XQL("FROM ZAPLATK WHERE ROK={1} AND NAZWA_SKR={2} AND NUMER_DOK={3} AND DATA_DOK={4}",
                      {Wartosc(rok), Wartosc(nazwaSkr), Wartosc(numerDok), Wartosc(dataDok)});
         b; b = XQLNEXT()) {
      const Data d = dataKsiegowaniaZaplaty(pole("DATA").dataLub(), pole("DATA_DOK").dataLub());
      if (!(d < dData)) continue;
      const std::string w = tekst("WALUTA");
      Liczba x = kwota("KWOTA");
      if (Waluta::obca(w)) x = Kursy::przelicz(x, kurs, w);
      (void)walutaDok;
      wczesniejsze.emplace_back(d, x);
      przedTem += x;
    }
    XQLCLOSE();
  }
  std::stable_sort(wczesniejsze.begin(), wczesniejsze.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  wczesniejsze.emplace_back(dData, kwotaZaplaty);
  const size_t n = wczesniejsze.size();
  auto kwoty = [&] {
    std::vector<Liczba> w;
    for (const auto& e : wczesniejsze) w.push_back(e.second);
    return w;
  };
  auto splacajaca = [&] { return przedTem + kwotaZaplaty == FunkcjeRozliczenia::wartoscRozrachunku(); };

  WybierzObszar(nWorkSpace);
  FORCERECLOCK();
  Liczba razem;
  auto kolumny = [&](bool zWiersza, bool doRazem) {
    const auto k = kwoty();
    for (int c : aKolumny) {
      WybierzObszar(nWorkSpace);
      Liczba v = FunkcjeKsiegowe::wartoscKsiegowaCalkowita(c);
      if (v.zero()) continue;
      if (splacajaca()) {
        if (zWiersza) {
          WybierzObszar(dokument);
          v = FunkcjeKsiegowe::WartoscKsiegowa(c);
          WybierzObszar(nWorkSpace);
        }
        for (size_t j = 1; j < n; ++j) v -= udzialy_.obliczUdzialPKPiR(c, k, j);
      } else {
        v = udzialy_.obliczUdzialPKPiR(c, k, n);
      }
      const std::string f = "K_" + std::to_string(c);
      if (PoleIstnieje(f)) {
        FieldPut(f, v);
        if (doRazem) razem += kwota(f);
      }
    }
  };
  // The paid part of each rate slot, from the document's row.
  auto stawki = [&](Liczba* zaplaconeNetto) {
    const auto k = kwoty();
    for (int s : aStawki) {
      WybierzObszar(dokument);
      const Liczba N = StawkiVAT::FieldNettoSBD(rekord(), s).value_or(Liczba(0));
      const Liczba V = StawkiVAT::FieldVATSBD(rekord(), s).value_or(Liczba(0));
      if (N.zero() && V.zero()) {
        WybierzObszar(nWorkSpace);
        continue;
      }
      std::array<Liczba, 2> czesc;
      if (splacajaca()) {
        if (wylaczNp && s == StawkiVAT::NiePodlega) {
          czesc = {Liczba(0), Liczba(0)};
        } else {
          czesc = {N, V};
          for (size_t j = 1; j < n; ++j) {
            auto u = udzialy_.obliczUdzial(s, k, j, dData, wylaczNp);
            czesc[0] -= u[0];
            czesc[1] -= u[1];
          }
        }
      } else {
        czesc = udzialy_.obliczUdzial(s, k, n, dData, wylaczNp);
      }
      WybierzObszar(nWorkSpace);
      StawkiVAT::FieldNettoSBD(rekord(), s, czesc[0]);
      StawkiVAT::FieldVATSBD(rekord(), s, czesc[1]);
      const Liczba netto = StawkiVAT::FieldNettoSBD(rekord(), s).value_or(Liczba(0));
      razem += netto + StawkiVAT::FieldVATSBD(rekord(), s).value_or(Liczba(0));
      if (zaplaconeNetto) *zaplaconeNetto += netto;
    }
    WybierzObszar(nWorkSpace);
  };

  if (rejestr == 0) {
    kolumny(false, true);
  } else if (rejestr == 1) {
    const Liczba netto = StawkiVAT::FieldTotalNetto(rekord());
    const Liczba k7 = FunkcjeKsiegowe::WartoscKsiegowa(KolumnaKsiazki::Sprzedaz);
    const Liczba k8 = FunkcjeKsiegowe::WartoscKsiegowa(KolumnaKsiazki::PozostalePrzychody);
    stawki(nullptr);
    const Liczba nowe = StawkiVAT::FieldTotalNetto(rekord());
    if (netto == k7 && k8.zero()) {
      FieldPut("K_7", nowe);
      FieldPut("K_8", Liczba(0));
    } else if (netto == k8 && k7.zero()) {
      FieldPut("K_7", Liczba(0));
      FieldPut("K_8", nowe);
    } else {
      FieldPut("K_7", Z(proporcja(k7, nowe, netto)));
      FieldPut("K_8", Z(proporcja(k8, nowe, netto)));
    }
  } else {
    const Liczba przed = StawkiVAT::FieldTotalNetto(rekord());
    Liczba zaplaconeNetto;
    stawki(&zaplaconeNetto);
    const Liczba nowe = StawkiVAT::FieldTotalNetto(rekord());
    if (!przed.zero())
      for (int c = KolumnaKsiazki::Zakup; c <= KolumnaKsiazki::RazemWydatki; ++c) {
        const std::string f = "K_" + std::to_string(c);
        if (PoleIstnieje(f)) FieldPut(f, kwota(f) * nowe / przed);
      }
    // The payments as net amounts, in the proportion of this one.
    const Liczba ostatnia = wczesniejsze.back().second;
    for (auto& e : wczesniejsze) e.second = proporcja(e.second, zaplaconeNetto, ostatnia);
    wczesniejsze.back().second = zaplaconeNetto;
    kolumny(true, false);
    obliczBezOdliczen();
  }
  WybierzObszar(nWorkSpace);
  FieldPut("MIES_KS", dData.miesiac());
  FieldPut("DZIEN", dData.dzien());
  FieldPut("DATA_ZDAR", dData);
  FieldPut("BRUTTO", razem);
  RECUNLOCK();
  WybierzObszar(dokument);
}

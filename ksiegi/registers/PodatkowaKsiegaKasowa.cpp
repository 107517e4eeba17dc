// The book under the cash method of income tax (ustawa o PIT, art. 14aa):
// a document's revenue or cost enters on the day it is paid and as far as it
// is paid, one row per payment of the book's range.
#include "KasowyPIT.h"
#include "PodatkowaKsiega.h"
#include "platform/Host.h"
#include "platform/Vuvaroza.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/FunkcjeRozliczenia.h"
#include "platform/vuvaroza/KolumnyKsiazki.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "ksiegi/Skroty.h"

namespace {
using KasowyPIT::proporcja;
using KasowyPIT::rekord;
using PoleBiezacegoRekordu::calk;
using PoleBiezacegoRekordu::kwota;
using PoleBiezacegoRekordu::pole;
using PoleBiezacegoRekordu::tekst;
using skroty::Z;
bool ustawienie(const char* m) {
  auto u = Host().obiekt("oUstawieniaFirmy");
  return u && !u->wyslij(m).pusta();
}
}  // namespace

void PodatkowaKsiegaPrzychodowIRozchodow::przegladajZaplaty() {
  const auto zaplaty = KasowyPIT::zaplatyOkresu(katalogDanych, dataOd, dataDo, false);
  KasowyPIT::rozdzielZaplaty(zaplaty, {.numerEwidencji = numerEwidencji,
                                       .fakturyFP = ustawienie("PKPIRFP"),
                                       .pomin = [](const KasowyPIT::Zaplata&) { return false; },
                                       .metoda = [this](const Data& d) { return metoda(d); },
                                       .przychod = [] { return KolumnaKsiazki::przychod(calk("KSIEGA")); },
                                       .zaplata = [this](const KasowyPIT::Zaplata& z, const Liczba& czesc) {
                                         zaplata(z.rok, z.nazwaSkr, z.numerDok, z.dataDok, z.data, czesc);
                                       }});
}

void PodatkowaKsiegaPrzychodowIRozchodow::zaplata(int rok, const std::string& nazwaSkr, const std::string& numerDok, const Data& dataDok,
                                                   const Data& dData, const Liczba& kwotaZaplaty) {
  const int dokument = WybranyObszar();
  if (dData < dataOd || dData > dataDo) return;
  const int rejestr = calk("REJESTR");
  const bool wylaczNp = KasowyPIT::bezNiePodlegajacych();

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
  auto zaplaty = KasowyPIT::zaplatyDokumentu(rok, nazwaSkr, numerDok, dataDok, dData, kwotaZaplaty, kwota("KURS"), true, false);
  const size_t n = zaplaty.lista.size();
  auto splacajaca = [&] { return zaplaty.wczesniej + kwotaZaplaty == FunkcjeRozliczenia::wartoscRozrachunku(); };

  WybierzObszar(nWorkSpace);
  FORCERECLOCK();
  Liczba razem;
  auto kolumny = [&](bool zWiersza, bool doRazem) {
    const auto k = zaplaty.kwoty();
    for (int c : aKolumny) {
      WybierzObszar(nWorkSpace);
      Liczba v = FunkcjeKsiegowe::wartoscKsiegowaCalkowita(c);
      if (v.zero()) continue;
      const bool konczy = splacajaca();
      if (konczy && zWiersza) {
        WybierzObszar(dokument);
        v = FunkcjeKsiegowe::WartoscKsiegowa(c);
        WybierzObszar(nWorkSpace);
      }
      v = KasowyPIT::czescOstatniej(konczy, v, n, [&](size_t j) { return udzialy_.obliczUdzialPKPiR(c, k, j); });
      const std::string f = "K_" + std::to_string(c);
      if (PoleIstnieje(f)) {
        FieldPut(f, v);
        if (doRazem) razem += kwota(f);
      }
    }
  };
  // The paid part of each rate slot, from the document's row.
  auto stawki = [&](Liczba* zaplaconeNetto) {
    WybierzObszar(dokument);
    const auto czesci = KasowyPIT::udzialyStawek(udzialy_, aStawki, zaplaty.kwoty(), splacajaca(), dData, wylaczNp);
    WybierzObszar(nWorkSpace);
    for (const auto& [s, czesc] : czesci) {
      StawkiVAT::FieldNettoSBD(rekord(), s, czesc[0]);
      StawkiVAT::FieldVATSBD(rekord(), s, czesc[1]);
      const Liczba netto = StawkiVAT::FieldNettoSBD(rekord(), s).value_or(Liczba(0));
      razem += netto + StawkiVAT::FieldVATSBD(rekord(), s).value_or(Liczba(0));
      if (zaplaconeNetto) *zaplaconeNetto += netto;
    }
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
    zaplaty.naNetto(zaplaconeNetto);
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

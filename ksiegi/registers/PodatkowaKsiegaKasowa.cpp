// The book under the cash method of income tax (ustawa o PIT, art. 14aa):
// a document's revenue or cost enters on the day it is paid and as far as it
// is paid, one row per payment of the book's range.
#include <algorithm>

#include "KasowyPIT.h"
#include "PodatkowaKsiega.h"
#include "platform/Host.h"
#include "platform/Vuvaroza.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/FunkcjeRozliczenia.h"
#include "platform/vuvaroza/KolumnyKsiazki.h"
#include "platform/vuvaroza/StawkiVAT.h"

namespace {
using KasowyPIT::rekord;
using PoleBiezacegoRekordu::calk;
using PoleBiezacegoRekordu::kwota;
using PoleBiezacegoRekordu::pole;
using PoleBiezacegoRekordu::tekst;
// The payment's row is written only here: the book's columns by their
// fields, the rate slots through their codes.
std::string poleKolumny(int kolumna) { return "K_" + std::to_string(kolumna); }

// Writes the columns the row has; the sum of what they hold after.
Liczba zapiszKolumny(const std::vector<std::pair<int, Liczba>>& kolumny) {
  Liczba razem;
  for (const auto& [c, v] : kolumny) {
    const std::string f = poleKolumny(c);
    if (!PoleIstnieje(f)) continue;
    FieldPut(f, v);
    razem += kwota(f);
  }
  return razem;
}

void zapiszPrzychody(const KasowyPIT::Przychody& p) {
  FieldPut(poleKolumny(KolumnaKsiazki::Sprzedaz), p.sprzedaz);
  FieldPut(poleKolumny(KolumnaKsiazki::PozostalePrzychody), p.pozostale);
}

// The row's amounts of columns `od` to `doKolumny` that it has.
std::vector<std::pair<int, Liczba>> kwotyKolumn(int od, int doKolumny) {
  std::vector<std::pair<int, Liczba>> w;
  for (int c = od; c <= doKolumny; ++c)
    if (const std::string f = poleKolumny(c); PoleIstnieje(f)) w.emplace_back(c, kwota(f));
  return w;
}

// What the rate slots hold once written: their gross and their net.
struct ZapisaneStawki {
  Liczba razem, netto;
};
ZapisaneStawki zapiszStawki(const std::vector<std::pair<int, std::array<Liczba, 2>>>& czesci) {
  ZapisaneStawki w;
  for (const auto& [s, czesc] : czesci) {
    StawkiVAT::FieldNettoSBD(rekord(), s, czesc[0]);
    StawkiVAT::FieldVATSBD(rekord(), s, czesc[1]);
    const Liczba netto = StawkiVAT::FieldNettoSBD(rekord(), s).value_or(Liczba(0));
    w.razem += netto + StawkiVAT::FieldVATSBD(rekord(), s).value_or(Liczba(0));
    w.netto += netto;
  }
  return w;
}
}  // namespace

void PodatkowaKsiegaPrzychodowIRozchodow::przegladajZaplaty() {
  const auto zaplaty = KasowyPIT::zaplatyOkresu(katalogDanych, dataOd, dataDo, false);
  KasowyPIT::rozdzielZaplaty(zaplaty, {.numerEwidencji = numerEwidencji,
                                       .fakturyFP = ustawienia().fakturyDoParagonowWKsiedze,
                                       // A document outside settlements is booked whole by the entries' walk:
                                       // a payment recorded for it brings nothing more.
                                       .pomin = [](const KasowyPIT::Zaplata&) { return calk("ROZL_TYP") == 0; },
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

  if (ustawienia().numerWpisuJakWKsiedze && pole("PKPIR").calkowitaLub(0) != nNumer) {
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

  // The document's own row and the payment's row are read into typed values,
  // the parts computed over them (KasowyPIT), and the row written with them.
  const Liczba rozrachunekDokumentu = rejestr != 0 ? FunkcjeRozliczenia::wartoscRozrachunku() : Liczba(0);
  const auto dokumentKolumny = rejestr != 0 && rejestr != 1 ? KasowyPIT::kolumnyWpisu(aKolumny) : KasowyPIT::KolumnyWpisu{};
  WybierzObszar(nWorkSpace);
  FORCERECLOCK();
  const int wiersz = nWorkSpace;
  auto konczy = [&](const Liczba& rozrachunek) { return zaplaty.wczesniej + kwotaZaplaty == rozrachunek; };
  // The paid part of each rate slot, from the document's row; what the row holds of them after.
  auto stawki = [&] {
    WybierzObszar(dokument);
    const auto czesci = KasowyPIT::udzialyStawek(aStawki, zaplaty.kwoty(), konczy(rozrachunekDokumentu), dData, wylaczNp);
    WybierzObszar(wiersz);
    return zapiszStawki(czesci);
  };

  Liczba razem;
  if (rejestr == 0) {
    const auto czesci = KasowyPIT::kolumnyZaplaty(KasowyPIT::kolumnyWpisu(aKolumny), nullptr,
                                                  konczy(FunkcjeRozliczenia::wartoscRozrachunku()), zaplaty.kwoty());
    razem = zapiszKolumny(czesci);
  } else if (rejestr == 1) {
    const Liczba netto = StawkiVAT::FieldTotalNetto(rekord());
    const KasowyPIT::Przychody przychody{FunkcjeKsiegowe::WartoscKsiegowa(KolumnaKsiazki::Sprzedaz),
                                         FunkcjeKsiegowe::WartoscKsiegowa(KolumnaKsiazki::PozostalePrzychody)};
    razem = stawki().razem;
    zapiszPrzychody(KasowyPIT::przychodyZaplaty(netto, przychody, StawkiVAT::FieldTotalNetto(rekord())));
  } else {
    const Liczba przed = StawkiVAT::FieldTotalNetto(rekord());
    const auto zapisane = stawki();
    razem = zapisane.razem;
    const Liczba nowe = StawkiVAT::FieldTotalNetto(rekord());
    const bool ostatnia = konczy(FunkcjeRozliczenia::wartoscRozrachunku());
    // Each earlier payment's row saw the payments in its own net: what its
    // rate slots took, read off the document's row.
    std::vector<std::vector<Liczba>> wczesniejsze;
    std::vector<Liczba> wczesniejszeNetto;
    if (ostatnia) {
      WybierzObszar(dokument);
      const SlotyVat sloty = SlotyVat::zRekordu(aStawki);
      WybierzObszar(wiersz);
      const auto kwoty = zaplaty.kwoty();
      for (size_t j = 1; j < kwoty.size(); ++j) {
        const std::vector<Liczba> doTej(kwoty.begin(), kwoty.begin() + static_cast<std::ptrdiff_t>(j));
        Liczba netto;
        for (const auto& [s, czesc] : KasowyPIT::udzialyStawek(sloty, doTej, false, zaplaty.lista[j - 1].first, wylaczNp)) netto += czesc[0];
        wczesniejsze.push_back(KasowyPIT::zaplatyNetto(kwoty, j, netto));
        wczesniejszeNetto.push_back(netto);
      }
    }
    const auto koszty = kwotyKolumn(KolumnaKsiazki::Zakup, KolumnaKsiazki::RazemWydatki);
    zapiszKolumny(KasowyPIT::kosztyZaplaty(koszty, nowe, przed, false, {}));
    // The payments as net amounts, in the proportion of this one.
    zaplaty.naNetto(zapisane.netto);
    const auto czesci =
        KasowyPIT::kolumnyZaplaty(KasowyPIT::kolumnyWpisu(aKolumny), &dokumentKolumny, ostatnia, zaplaty.kwoty(), wczesniejsze);
    zapiszKolumny(czesci);
    // The other columns of a split: the completing row takes their rest too.
    if (ostatnia) {
      auto reszty = KasowyPIT::kosztyZaplaty(koszty, nowe, przed, true, wczesniejszeNetto);
      std::erase_if(reszty, [&](const auto& r) {
        return std::any_of(czesci.begin(), czesci.end(), [&](const auto& c) { return c.first == r.first; });
      });
      zapiszKolumny(reszty);
    }
    obliczBezOdliczen();
  }
  WybierzObszar(wiersz);
  FieldPut("MIES_KS", dData.miesiac());
  FieldPut("DZIEN", dData.dzien());
  FieldPut("DATA_ZDAR", dData);
  FieldPut("BRUTTO", razem);
  RECUNLOCK();
  WybierzObszar(dokument);
}

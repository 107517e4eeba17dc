// The book under the cash method of income tax (ustawa o PIT, art. 14aa):
// a document's revenue or cost enters on the day it is paid and as far as it
// is paid, one row per payment of the book's range.
#include <algorithm>
#include <array>
#include <string_view>

#include "KasowyPIT.h"
#include "PodatkowaKsiega.h"
#include "WartoscKsiegowa.h"
#include "platform/Host.h"
#include "platform/Vuvaroza.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/FunkcjeRozliczenia.h"
#include "platform/vuvaroza/KolumnyKsiazki.h"
#include "platform/vuvaroza/StawkiVAT.h"

namespace {
namespace K = KolumnaKsiazki;
using KasowyPIT::rekord;
using PoleBiezacegoRekordu::calk;
using PoleBiezacegoRekordu::kwota;
using PoleBiezacegoRekordu::pole;
using PoleBiezacegoRekordu::tekst;

// The book's amount columns by their fields, kept here only: the payment's
// row is read and written through it. Empty for a number that is no column.
std::string_view poleKolumny(int kolumna) {
  static constexpr std::array<std::string_view, K::BadawczoRozwojowe - K::Sprzedaz + 1> pola = {
      "K_7", "K_8", "K_9", "K_10", "K_11", "K_12", "K_13", "K_14", "K_15", "K_16", "K_17"};
  if (kolumna < K::Sprzedaz || kolumna > K::BadawczoRozwojowe) return {};
  return pola[static_cast<size_t>(kolumna - K::Sprzedaz)];
}

// ---- The reader: the document's journal row and the payment's row, each
// read at once into what the rules take, on the area selected.

// The document's journal row as a payment's row is worked from.
struct DokumentZaplaty {
  int rejestr = 0;  // 0 outside VAT, 1 a sale, else a purchase
  // The journal entry the book number is written into.
  int rok = 0;
  std::string uid;
  long long pkpir = 0;
  bool bezNiePodlegajacych = false;  // KasowyPIT::bezNiePodlegajacych
  Liczba kurs;                       // a payment in its currency counts in złoty at it
  Liczba rozrachunek;                // its settlement value (in a VAT register)
  SlotyVat sloty;                    // its rate slots (in a VAT register)
  KasowyPIT::KolumnyWpisu kolumny;   // its book values (a purchase)
};
DokumentZaplaty czytajDokument(int rok, const std::vector<int>& stawki, const std::vector<int>& kolumny) {
  DokumentZaplaty d;
  d.rejestr = calk("REJESTR");
  d.rok = static_cast<int>(pole("ROK").calkowitaLub(rok));
  d.uid = tekst("UID");
  d.pkpir = pole("PKPIR").calkowitaLub(0);
  d.bezNiePodlegajacych = KasowyPIT::bezNiePodlegajacych();
  d.kurs = kwota("KURS");
  if (d.rejestr != 0) {
    d.rozrachunek = FunkcjeRozliczenia::wartoscRozrachunku();
    d.sloty = SlotyVat::zRekordu(stawki);
  }
  if (d.rejestr != 0 && d.rejestr != 1) d.kolumny = KasowyPIT::kolumnyWpisu(KasowyPIT::rekord(), kolumny);
  return d;
}

// The payment's row: as copied from its document, or again once its paid
// parts are written (its book values and settlement value follow its slots
// and columns).
struct WierszZaplaty {
  Liczba netto;                                // its rate slots' net
  Liczba rozrachunek;                          // its settlement value
  KasowyPIT::KolumnyWpisu kolumny;             // its book values
  KasowyPIT::Przychody przychody;              // the book values of its revenue columns
  std::vector<std::pair<int, Liczba>> koszty;  // its cost columns' amounts (10 to 15)
};
WierszZaplaty czytajWiersz(const std::vector<int>& kolumny) {
  WierszZaplaty w;
  ZrodloPol& wiersz = rekord();
  w.netto = StawkiVAT::FieldTotalNetto(wiersz);
  w.rozrachunek = FunkcjeRozliczenia::wartoscRozrachunku();
  w.kolumny = KasowyPIT::kolumnyWpisu(wiersz, kolumny);
  const WpisKsiegowy wpis = WpisKsiegowy::zRekordu(wiersz);
  w.przychody = {wartoscKsiegowa(wpis, K::Sprzedaz), wartoscKsiegowa(wpis, K::PozostalePrzychody)};
  for (int c = K::Zakup; c <= K::RazemWydatki; ++c)
    if (PoleIstnieje(poleKolumny(c))) w.koszty.emplace_back(c, kwota(poleKolumny(c)));
  return w;
}

// ---- The writer of the payment's row (the work table selected): the
// book's columns by their fields, the rate slots through their codes.

// Writes the columns the row has; the sum of what they hold after.
Liczba zapiszKolumny(const std::vector<std::pair<int, Liczba>>& kolumny) {
  Liczba razem;
  for (const auto& [c, v] : kolumny) {
    const std::string_view f = poleKolumny(c);
    if (f.empty() || !PoleIstnieje(f)) continue;
    FieldPut(f, v);
    razem += kwota(f);
  }
  return razem;
}

void zapiszPrzychody(const KasowyPIT::Przychody& p) { zapiszKolumny({{K::Sprzedaz, p.sprzedaz}, {K::PozostalePrzychody, p.pozostale}}); }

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

void zapiszDzien(const Data& d, const Liczba& brutto) {
  FieldPut("MIES_KS", d.miesiac());
  FieldPut("DZIEN", d.dzien());
  FieldPut("DATA_ZDAR", d);
  FieldPut("BRUTTO", brutto);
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
  if (dData < dataOd || dData > dataDo) return;
  const DokumentZaplaty dokument = czytajDokument(rok, aStawki, aKolumny);

  if (ustawienia().numerWpisuJakWKsiedze && dokument.pkpir != nNumer && !dokument.uid.empty())
    zapiszNumerWDzienniku(dokument.rok, dokument.uid, nNumer);
  kopiuj(Wartosc(static_cast<long long>(nNumer)), false, [&] {
    uzupelnijRokKsiegowy(Wartosc(RokKsiegowy()));
    uzupelnijNieodliczonyVatRecznie();
  });
  ++nNumer;

  // The document's earlier payments, in złoty: a payment in the document's
  // currency at its rate. One dated before the document is booked on the
  // document's date, so it is earlier only when that date is.
  auto zaplaty = KasowyPIT::zaplatyDokumentu(rok, nazwaSkr, numerDok, dataDok, dData, kwotaZaplaty, dokument.kurs, true, false);
  auto konczy = [&](const Liczba& rozrachunek) { return zaplaty.wczesniej + kwotaZaplaty == rozrachunek; };

  // The payment's row: read as copied, its parts computed (KasowyPIT) over
  // it and the document, and written.
  naWierszuRoboczym([&] {
    FORCERECLOCK();
    const WierszZaplaty wiersz = czytajWiersz(aKolumny);
    Liczba razem;
    if (dokument.rejestr == 0) {
      razem = zapiszKolumny(KasowyPIT::kolumnyZaplaty(wiersz.kolumny, nullptr, konczy(wiersz.rozrachunek), zaplaty.kwoty()));
    } else {
      // The paid part of each rate slot of the document.
      const auto stawki = zapiszStawki(
          KasowyPIT::udzialyStawek(dokument.sloty, zaplaty.kwoty(), konczy(dokument.rozrachunek), dData, dokument.bezNiePodlegajacych));
      razem = stawki.razem;
      if (dokument.rejestr == 1) {
        zapiszPrzychody(KasowyPIT::przychodyZaplaty(wiersz.netto, wiersz.przychody, stawki.netto));
      } else {
        zapiszKolumny(KasowyPIT::kosztyZaplaty(wiersz.koszty, stawki.netto, wiersz.netto, false, {}));
        // The row's settlement value and book values over its paid slots and columns.
        const WierszZaplaty zaplacony = czytajWiersz(aKolumny);
        const bool ostatnia = konczy(zaplacony.rozrachunek);
        // Each earlier payment's row saw the payments in its own net.
        const auto wczesniejsze =
            ostatnia ? KasowyPIT::wierszeWczesniejsze(dokument.sloty, zaplaty, dokument.bezNiePodlegajacych) : KasowyPIT::WierszeWczesniejsze{};
        // The payments as net amounts, in the proportion of this one.
        zaplaty.naNetto(stawki.netto);
        const auto czesci = KasowyPIT::kolumnyZaplaty(zaplacony.kolumny, &dokument.kolumny, ostatnia, zaplaty.kwoty(), wczesniejsze.zaplaty);
        zapiszKolumny(czesci);
        // The other columns of a split: the completing row takes their rest too.
        if (ostatnia) {
          auto reszty = KasowyPIT::kosztyZaplaty(wiersz.koszty, stawki.netto, wiersz.netto, true, wczesniejsze.netto);
          std::erase_if(reszty, [&](const auto& r) {
            return std::any_of(czesci.begin(), czesci.end(), [&](const auto& c) { return c.first == r.first; });
          });
          zapiszKolumny(reszty);
        }
        naWierszuRoboczym([this] { obliczBezOdliczen(); });
      }
    }
    zapiszDzien(dData, razem);
    RECUNLOCK();
  });
}

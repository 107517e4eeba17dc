/*
 * Works out the yearly correction of input VAT for a business with taxed and exempt sales, shows
 * it in a window and opens entry windows to post it. The sales register gives the actual share of
 * taxed sales. The purchase register is then built once under the share applied during the year
 * and once under the actual one, and the differences, spread over five or ten years for dearer
 * assets, make the correction. Free functions hold the rules over plain row values; the class
 * reads the registers, keeps the figures and serves the window. The share has to be computed
 * before the correction, and the figures before they are shown or posted.
 */
#include "SprzedazMieszana.h"
#include "UstawieniaFirmyRoku.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <type_traits>

#include "EwidencjaVat.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/jpk/Jpk.h"
#include "platform/Druki.h"
#include "platform/druki/DrukListy.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/Vuvaroza.h"
#include "platform/vuvaroza/KazdyWiersz.h"
#include "platform/vuvaroza/PrzepisyAmortyzacji.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/funkcje/dane/PolaRekordu.h"

namespace {
namespace R = RodzajEwidencjiVat;


// Rows are marked for the JPK_VAT file from 2016 on; a year no form of the
// file covers keeps its rows unmarked, and there every row of the register counts.
bool oznaczanyDoJpk(int rok) { return rok >= 2016 && Jpk::formularz("JPK_VAT", PIERWSZYDZIENROKU(rok)).has_value(); }

// Builds the year's register of the kind and reads its rows with `czytaj`,
// given the register's row (a row it gives nothing for is left out); the
// caller's work area and record come back afterwards.
template <class F>
auto wierszeRejestru(int rok, const char* typ, std::optional<Liczba> wsp, F czytaj) {
  // The reader returns an optional, and its value_type makes the element of the result, so one
  // template serves both sales and purchase rows.
  std::vector<typename std::invoke_result_t<F, ZrodloPol&>::value_type> wiersze;
  KontekstZbioru k;
  EwidencjaVat::Parametry p;
  p.dataOd = PIERWSZYDZIENROKU(rok);
  p.dataDo = OSTATNIDZIENROKU(rok);
  p.typ = typ;
  // Empty for the sales register; the purchase builds give a share here, and the deductible VAT of
  // the rows depends on it.
  p.wspSpVAT = wsp;
  p.vatJPK = oznaczanyDoJpk(rok);
  // The register comes back selected.
  const int obszar = EwidencjaVat::otworz(p);
  // The register is closed on both ways out, so a reader that throws leaves no work area open; the
  // exception then goes on to the caller.
  try {
    ZrodloPol& wiersz = RekordObszaru(obszar);
    // The record object is bound to the area once, and moving the area's pointer changes what it
    // reads. A reader must therefore copy the values it wants to keep.
    for (DbGoTop(); !Eof(); DbSkip())
      if (auto w = czytaj(wiersz)) wiersze.push_back(std::move(*w));
  } catch (...) {
    ZamknijZbior(obszar);
    throw;
  }
  ZamknijZbior(obszar);
  return wiersze;
}

// The asset cards by the purchase document each was entered from: the card
// keeps its number and supplier (NUMER_ZAK, NAZWA_SKR) as the purchase is
// posted from it, its classification symbol (KŚT) and the dates it was
// bought and put to use. Cards of the years from `odRoku` on, each asset by
// its latest year's card.
class KartySrodkow {
 public:
  struct Karta {
    int rok = 0;
    std::string numer, dostawca, kst;
    Data zakup, przyjecie;
    Liczba wartosc{};  // the initial value
  };
  explicit KartySrodkow(int odRoku) {
    std::map<std::string, Karta> poNumerzeInwentarzowym;
    // Runs in two steps: first the latest card per inventory number, then those cards indexed by
    // purchase document. Indexing directly would give one asset as many cards as it has yearly
    // rows, and its value would count several times in the split of the VAT.
    KazdyWiersz("FROM SRODKI WHERE ROK>={1}", {Wartosc(odRoku)}, [&] {
      using namespace PoleBiezacegoRekordu;
      // The supplier is upper-cased here because zakupu() upper-cases the name it is asked for and
      // compares the two exactly.
      Karta k{calk("ROK"), tekst("NUMER_ZAK"), Upper(tekst("NAZWA_SKR")), tekst("GR_RODZ"), data("DATA_ZAK"), data("DATA_PRZ"), kwota("WART_POCZ")};
      // A card without a document number cannot be matched to a purchase. Skipped before the map
      // is touched, it does not displace an earlier year's card that has one.
      if (k.numer.empty()) return;
      Karta& byla = poNumerzeInwentarzowym[tekst("NR_INWEN")];
      // An empty number marks an entry the subscript has just created, since cards without one
      // were left out above. With equal years the card read later wins.
      if (byla.numer.empty() || k.rok >= byla.rok) byla = std::move(k);
    });
    for (auto& [nr, k] : poNumerzeInwentarzowym) {
      // Must run before the card is moved into the index on the next statement, which empties its
      // strings.
      nieruchomosci_ = nieruchomosci_ || zakupNieruchomosci({k.kst});
      poNumerze_.emplace(k.numer, std::move(k));
    }
  }
  // The cards entered from the document; a card that names no supplier is
  // taken by its number alone.
  std::vector<const Karta*> zakupu(const std::string& numer, const std::string& kontrahent) const {
    // The pointers lead into the multimap's nodes, so they hold as long as this KartySrodkow
    // object does.
    std::vector<const Karta*> w;
    const std::string k = Upper(kontrahent);
    for (auto [it, koniec] = poNumerze_.equal_range(numer); it != koniec; ++it)
      if (it->second.dostawca.empty() || it->second.dostawca == k) w.push_back(&it->second);
    return w;
  }
  // Any card is of real estate: only then can a purchase be corrected over ten years.
  bool saNieruchomosci() const { return nieruchomosci_; }
  // The years bought of the assets put to use in a later year whose
  // correction may run in `rokKorekty` (put to use in it or in the nine
  // years before): their purchase years are built though further back.
  std::set<int> lataZakupuOddanychPozniej(int rokKorekty) const {
    std::set<int> lata;
    for (const auto& [numer, k] : poNumerze_) {
      // Assets put to use in the year they were bought are left out, as the ordinary range of
      // earlier years covers them; without both dates no later use can be told.
      if (k.zakup.pusta() || k.przyjecie.pusta() || k.przyjecie.rok() <= k.zakup.rok()) continue;
      // For a correction in 2024, an asset bought in 2013 and put to use in 2016 gives 8, which is
      // below 10, so 2013 is built too. Ten years is the longest period; whether a shorter one has
      // run out is told later by korektaTrwa().
      const int lat = rokKorekty - k.przyjecie.rok();
      if (lat >= 0 && lat < latKorekty(OkresKorekty::DziesiecLat)) lata.insert(k.zakup.rok());
    }
    return lata;
  }

 private:
  std::multimap<std::string, Karta> poNumerze_;
  bool nieruchomosci_ = false;
};

std::string procent(const Liczba& x) { return x.zeSkala(2).format(2, true, ',') + "%"; }

// The register's row as the share reads it.
std::optional<SprzedazDoProporcji> wierszSprzedazy(ZrodloPol& z) {
  SprzedazDoProporcji w;
  w.rejestr = PoleWiersza::calk(z, "REJESTR");
  w.doJpk = PoleWiersza::logiczna(z, "JPK_SPRZ");
  w.paragonFP = PoleWiersza::tekst(z, "OZN_VAT") == "FP";
  w.data = PoleWiersza::data(z, "DATA");
  w.pozaSprzedaza = PoleWiersza::logiczna(z, "NSP_OGOL");
  w.typTransakcji = PoleWiersza::calk(z, "TYP_FAKT");
  w.nettoStawek = StawkiVAT::FieldTotalNetto(z, {true, true, false});
  // The flagged total includes the base total, so the difference leaves just the part the flag
  // adds. The next line isolates the exempt part in the same way.
  w.nettoNiePodlega = StawkiVAT::FieldTotalNetto(z, {false, true, false}) - w.nettoStawek;
  w.nettoZwolnione = StawkiVAT::FieldTotalNetto(z, {true, false, false}) - w.nettoStawek;
  return w;
}

// The register's purchase row as the correction reads it.
std::optional<ZakupDoKorekty> wierszZakupu(ZrodloPol& z, const KartySrodkow& karty, int rok) {
  ZakupDoKorekty w;
  w.rejestr = PoleWiersza::calk(z, "REJESTR");
  w.doJpk = PoleWiersza::logiczna(z, "JPK_ZAK");
  // Identifies the row across builds of the same year: the correction period found in the first
  // build is looked up by this key in the second, so it must not depend on the share.
  w.klucz = PoleWiersza::tekst(z, "UID") + "|" + std::to_string(PoleWiersza::calk(z, "NR"));
  w.netto = StawkiVAT::FieldTotalNetto(z);
  w.vatNieodliczony = PoleWiersza::kwota(z, "VAT_NIEODL");
  w.vat = StawkiVAT::FieldTotalVat(z);
  // The purchase year stands unless the row is an asset purchase whose cards give a later date.
  w.rokOddania = rok;
  if (PoleRejestru::nabycieSrodkowTrwalych(w.rejestr)) {
    std::vector<Data> przyjecia;
    // Symbols and values are pushed in pairs, so index i of both belongs to one card;
    // czesciZakupu() relies on this. A document with no card leaves both empty.
    for (const KartySrodkow::Karta* k : karty.zakupu(PoleWiersza::tekst(z, "NUMER_DOK"), PoleWiersza::tekst(z, "NAZWA_SKR"))) {
      w.symboleKst.push_back(k->kst);
      w.wartosciKart.push_back(k->wartosc);
      przyjecia.push_back(k->przyjecie);
    }
    w.rokOddania = rokOddaniaDoUzytkowania(rok, przyjecia);
  }
  return w;
}
}  // namespace

// ---------------------------------------------------------------- the rules

bool wliczanaDoProporcji(const SprzedazDoProporcji& w, bool oznaczanyDoJpk) {
  static const Data granicaFP(2020, 10, 1);
  if (w.rejestr != 1) return false;
  // The mark counts only in a year whose rows are marked at all; otherwise an unmarked row is no
  // reason to leave it out.
  if (!w.doJpk && oznaczanyDoJpk) return false;
  // The boundary day itself is excluded: an FP row of 30 September 2020 counts, one of 1 October
  // does not.
  if (w.paragonFP && !(w.data < granicaFP)) return false;
  if (w.pozaSprzedaza) return false;
  return TypyTransakcji::doWyliczeniaProporcji(w.typTransakcji);
}

// Finds the smallest whole percentage that covers the ratio, so any fraction rounds up: 100 of 300
// gives 33.33…, and the answer is 34, while 150 of 300 stays exactly 50.
Liczba udzialSprzedazyOpodatkowanej(const Liczba& opodatkowana, const Liczba& ogolem) {
  // Without sales there is nothing to divide by, and the share is taken as full.
  if (ogolem.zero()) return Liczba(100);
  const Liczba x = opodatkowana * Liczba(100);
  // Tests a candidate by multiplication, which avoids the rounding of a quotient. With a negative
  // total, dividing by it would turn the inequality round, hence the second form.
  auto wystarcza = [&](const Liczba& c) { return ogolem > Liczba(0) ? c * ogolem >= x : c * ogolem <= x; };
  // The truncated quotient is only a starting point. The loops below step up until the candidate
  // suffices, then down while one less would still do, so an imprecise division cannot shift the
  // result by a point.
  Liczba c = (x / ogolem).obetnij(0);
  while (!wystarcza(c)) c += Liczba(1);
  while (wystarcza(c - Liczba(1))) c -= Liczba(1);
  return c;
}

ProporcjaSprzedazy proporcjaSprzedazy(const std::vector<SprzedazDoProporcji>& wiersze, bool oznaczanyDoJpk) {
  ProporcjaSprzedazy p;
  for (const SprzedazDoProporcji& w : wiersze) {
    if (!wliczanaDoProporcji(w, oznaczanyDoJpk)) continue;
    // Net outside the rates counts as taxed only for reverse-charge types; for other types it
    // enters neither sum. The taxed amount goes into the total as well, so 800 taxed and 200
    // exempt give 800 of 1000, that is 80%.
    const Liczba opodatkowana = w.nettoStawek + (TypyTransakcji::odwrotneObciazenie(w.typTransakcji, 1) ? w.nettoNiePodlega : Liczba());
    p.opodatkowana += opodatkowana;
    p.ogolem += opodatkowana + w.nettoZwolnione;
  }
  // The share is taken from the sums, not averaged over rows, so corrections with negative amounts
  // offset the sales first.
  p.udzial = udzialSprzedazyOpodatkowanej(p.opodatkowana, p.ogolem);
  return p;
}

// The VAT not deducted is part of the asset's value: 14 000 net with 1 610 not deducted is 15 610
// and above the limit. The absolute value treats a negative correcting row like the purchase it
// reverses; exactly 15 000 is not above.
bool srodekPowyzejLimitu(const Liczba& netto, const Liczba& vatNieodliczony) { return (netto + vatNieodliczony).abs() > Liczba(15000); }

bool zakupNieruchomosci(const std::vector<std::string>& symboleKst) {
  // Needed because the loop below would otherwise accept a purchase with no card as real estate.
  if (symboleKst.empty()) return false;
  for (const std::string& s : symboleKst) {
    const int grupa = PrzepisyAmortyzacji::grupaKst(s);
    // One symbol outside groups 0 to 2 settles it for the whole list, so a mixed purchase is not
    // treated as real estate.
    if (grupa < 0 || grupa > 2) return false;
  }
  return true;
}

// The limit outranks the kind of asset: real estate not above it is still corrected at once.
OkresKorekty okresKorekty(bool srodekTrwaly, bool powyzejLimitu, bool nieruchomosc) {
  if (!srodekTrwaly || !powyzejLimitu) return OkresKorekty::Jednorazowo;
  return nieruchomosc ? OkresKorekty::DziesiecLat : OkresKorekty::PiecLat;
}

// The divisor of the yearly part and also the length of the window in which a correction runs, so
// both stay in step.
int latKorekty(OkresKorekty okres) {
  switch (okres) {
    case OkresKorekty::PiecLat: return 5;
    case OkresKorekty::DziesiecLat: return 10;
    case OkresKorekty::Jednorazowo: break;
  }
  return 1;
}

KorektaNaliczonego korektaPodatkuNaliczonego(const NaliczonyWgUdzialu& wgPrognozy, const NaliczonyWgUdzialu& wgUdzialu,
                                             const std::vector<SrodkiRokuWczesniej>& lataWczesniej) {
  const int piec = latKorekty(OkresKorekty::PiecLat), dziesiec = latKorekty(OkresKorekty::DziesiecLat);
  // Each group's yearly part is rounded to two places by itself before adding, so the total may
  // differ slightly from dividing one common sum.
  auto czesc = [](const Liczba& roznica, int lat) { return Zaokraglij(roznica / Liczba(lat), 2); };
  KorektaNaliczonego k;
  k.srodkiTrwale = (wgUdzialu.srodkiDoLimitu - wgPrognozy.srodkiDoLimitu) +
                   czesc(wgUdzialu.srodkiPowyzejLimitu - wgPrognozy.srodkiPowyzejLimitu, piec) +
                   czesc(wgUdzialu.nieruchomosciPowyzejLimitu - wgPrognozy.nieruchomosciPowyzejLimitu, dziesiec);
  for (const SrodkiRokuWczesniej& r : lataWczesniej) {
    // Assets put to use after the corrected year have no correction yet.
    if (r.latWczesniej < 0) continue;
    // Zero means bought earlier but put to use in the corrected year. An asset not above the limit
    // is corrected once, in that year, so in later years its difference must not come back.
    if (r.latWczesniej == 0) k.srodkiTrwale += r.doLimituTeraz - r.doLimituWtedy;
    // The year of use is number 0, so five yearly parts fall on 0 to 4, and on 0 to 9 for real
    // estate below.
    if (r.latWczesniej < piec) k.srodkiTrwale += czesc(r.teraz - r.wtedy, piec);
    if (r.latWczesniej < dziesiec) k.srodkiTrwale += czesc(r.nieruchomosciTeraz - r.nieruchomosciWtedy, dziesiec);
  }
  k.pozostale = wgUdzialu.pozostale - wgPrognozy.pozostale;
  return k;
}

// Takes the earliest known date among the cards but never a year before the purchase. Bought in
// 2020 with cards of 2022 and 2021, the answer is 2021; with no dates at all it is 2020.
int rokOddaniaDoUzytkowania(int rokZakupu, const std::vector<Data>& przyjeciaKart) {
  int rok = 0;
  for (const Data& d : przyjeciaKart)
    if (!d.pusta() && (rok == 0 || d.rok() < rok)) rok = d.rok();
  return std::max(rok, rokZakupu);
}

// Splits a row's VAT among the assets bought on it, so that each is held against the limit and
// given its period by itself. An invoice for two assets of 10 000 thus has two parts not above the
// limit instead of one of 20 000 above it.
std::vector<CzescZakupu> czesciZakupu(const ZakupDoKorekty& w) {
  Liczba razem;
  // The card values are usable only if there is one for each symbol, none is negative and their
  // sum is not zero; otherwise they cannot serve as weights.
  bool wartosci = !w.wartosciKart.empty() && w.wartosciKart.size() == w.symboleKst.size();
  for (const Liczba& v : w.wartosciKart) {
    wartosci = wartosci && v.znak() >= 0;
    razem += v;
  }
  // Without usable values the row stays one part, measured by its own net and undeducted VAT.
  if (!wartosci || razem.zero()) {
    const bool powyzej = srodekPowyzejLimitu(w.netto, w.vatNieodliczony);
    return {{w.klucz, w.vat, powyzej, powyzej && zakupNieruchomosci(w.symboleKst)}};
  }
  std::vector<CzescZakupu> c;
  Liczba reszta = w.vat;
  for (size_t i = 0; i < w.wartosciKart.size(); ++i) {
    const bool ostatnia = i + 1 == w.wartosciKart.size();
    // The last part takes the remainder so the parts always add up to the row's VAT: 100.00 over
    // three equal values gives 33.33, 33.33 and 33.34.
    const Liczba vat = ostatnia ? reszta : Zaokraglij(w.vat * w.wartosciKart[i] / razem, 2);
    reszta -= vat;
    const bool powyzej = w.wartosciKart[i] > Liczba(15000);
    // A single card keeps the plain row key; several get "#1", "#2" and so on. The numbers follow
    // the order of the cards, so builds that share a period map must use the same card index.
    c.push_back({w.wartosciKart.size() == 1 ? w.klucz : w.klucz + "#" + std::to_string(i + 1), vat, powyzej,
                 powyzej && zakupNieruchomosci({w.symboleKst[i]})});
  }
  return c;
}

namespace {
// Adds the row to the sums it counts in, telling each asset's period on its first row seen.
void dodajWiersz(NaliczonyWgUdzialu& n, const ZakupDoKorekty& w, std::map<std::string, OkresKorekty>& okresy) {
  // A row that is neither an asset purchase nor another purchase counts in no sum.
  if (PoleRejestru::nabycieSrodkowTrwalych(w.rejestr)) {
    for (const CzescZakupu& c : czesciZakupu(w)) {
      auto it = okresy.find(c.klucz);
      // The period is settled once per key and then reused. A different share changes the
      // undeducted VAT and could carry an asset across the limit, and the two builds would then
      // put it in different sums that cannot be compared.
      if (it == okresy.end()) it = okresy.emplace(c.klucz, okresKorekty(true, c.powyzejLimitu, c.nieruchomosc)).first;
      switch (it->second) {
        case OkresKorekty::Jednorazowo: n.srodkiDoLimitu += c.vat; break;
        case OkresKorekty::PiecLat: n.srodkiPowyzejLimitu += c.vat; break;
        case OkresKorekty::DziesiecLat: n.nieruchomosciPowyzejLimitu += c.vat; break;
      }
    }
  } else if (PoleRejestru::nabycieTowarowIUslugPozostalych(w.rejestr)) {
    n.pozostale += w.vat;
  }
}
// Only assets wait for their use; other purchases belong to the year they were bought in.
int rokOddaniaWiersza(const ZakupDoKorekty& w, int rokZakupu) {
  return PoleRejestru::nabycieSrodkowTrwalych(w.rejestr) ? std::max(w.rokOddania, rokZakupu) : rokZakupu;
}
}  // namespace

// Adds to `okresy` as well as reading it, so the build under the share originally applied has to
// go through first.
NaliczonyWgUdzialu naliczonyWgUdzialu(const std::vector<ZakupDoKorekty>& wiersze, bool jpk, std::map<std::string, OkresKorekty>& okresy) {
  NaliczonyWgUdzialu n;
  for (const ZakupDoKorekty& w : wiersze)
    if (w.doJpk || !jpk) dodajWiersz(n, w, okresy);
  return n;
}

std::map<int, NaliczonyWgUdzialu> naliczonyWgRokuOddania(const std::vector<ZakupDoKorekty>& wiersze, int rokZakupu, bool jpk,
                                                         std::map<std::string, OkresKorekty>& okresy) {
  std::map<int, NaliczonyWgUdzialu> n;
  for (const ZakupDoKorekty& w : wiersze)
    if (w.doJpk || !jpk) dodajWiersz(n[rokOddaniaWiersza(w, rokZakupu)], w, okresy);
  return n;
}

// Lets the caller skip a second build of a year none of whose assets is still being corrected. It
// needs `okresy` already filled from the same rows.
bool korektaTrwa(const std::vector<ZakupDoKorekty>& wiersze, int rokZakupu, const std::map<std::string, OkresKorekty>& okresy, int rokKorekty) {
  return std::any_of(wiersze.begin(), wiersze.end(), [&](const ZakupDoKorekty& w) {
    if (!PoleRejestru::nabycieSrodkowTrwalych(w.rejestr)) return false;
    const int lat = rokKorekty - rokOddaniaWiersza(w, rokZakupu);
    for (const CzescZakupu& c : czesciZakupu(w)) {
      auto it = okresy.find(c.klucz);
      // A key missing from the map belongs to a row that was left out of the sums, so it keeps no
      // correction running.
      if (it != okresy.end() && lat >= 0 && lat < latKorekty(it->second)) return true;
    }
    return false;
  });
}

// Pairs the two builds by year of use, the first build deciding which years appear.
std::vector<SrodkiRokuWczesniej> srodkiRokuWczesniej(const std::map<int, NaliczonyWgUdzialu>& wtedy, const std::map<int, NaliczonyWgUdzialu>& teraz,
                                                     int rokKorekty) {
  std::vector<SrodkiRokuWczesniej> w;
  for (const auto& [rok, t] : wtedy) {
    if (rok > rokKorekty) continue;
    auto it = teraz.find(rok);
    // A year absent from the second build counts as zero there, so the correction takes back what
    // was deducted.
    const NaliczonyWgUdzialu n = it != teraz.end() ? it->second : NaliczonyWgUdzialu{};
    // The fields are filled by position: each pair goes then-before-now, and a swap would reverse
    // the sign of the correction.
    w.push_back({t.srodkiPowyzejLimitu, n.srodkiPowyzejLimitu, t.nieruchomosciPowyzejLimitu, n.nieruchomosciPowyzejLimitu, rokKorekty - rok,
                 t.srodkiDoLimitu, n.srodkiDoLimitu});
  }
  return w;
}

// ---------------------------------------------------------------- the window's figures

SprzedazMieszana::SprzedazMieszana(int rok) : nRok(rok > 0 ? rok : RokKsiegowy() - 1) {}

Liczba SprzedazMieszana::obliczUdzial() {
  // Cleared first, so that a failed register build does not leave the sums of a year shown
  // earlier.
  nSprzedazOpodatkowana = nSprzedazOgolem = Liczba(0);
  nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem = nPrognozowanyUdzialSprzedazyOpodatkowanejWSprzedazyOgolem = Liczba(100);
  // The share the company applied during the year, as the register base reads it.
  nPrognozowanyUdzialSprzedazyOpodatkowanejWSprzedazyOgolem = EwidencjaKsiegowa::wspolczynnikFirmy(nRok);
  // The rows are read without a share, since this build is what the share is computed from.
  const std::vector<SprzedazDoProporcji> wiersze = wierszeRejestru(nRok, R::Sprzedaz, std::nullopt, wierszSprzedazy);
  const ProporcjaSprzedazy p = proporcjaSprzedazy(wiersze, oznaczanyDoJpk(nRok));
  nSprzedazOpodatkowana = p.opodatkowana;
  nSprzedazOgolem = p.ogolem;
  nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem = p.udzial;
  return nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem;
}

// A positive year replaces the one held and stays for later calls; zero or less computes the year
// already set.
Liczba SprzedazMieszana::obliczKorekte(int rok) {
  if (rok > 0) nRok = rok;
  nVATNaliczonyOdNabyciaSrodkowTrwalych = nVATNaliczonyOdPozostalychNabyc = Liczba(0);
  nSkorygowanyVATDoNaliczeniaOdNabycSrodkowTrwalych = nSkorygowanyVATDoNaliczeniaOdPozostalychNabyc = Liczba(0);
  nKorektaPodatkuNaliczonegoOdNabyciaSrodkowTrwalych = nKorektaPodatkuNaliczonegoOdPozostalychNabyc = Liczba(0);
  // Sets both shares, which the purchase builds below take as their parameters.
  obliczUdzial();
  const int najdluzej = latKorekty(OkresKorekty::DziesiecLat), piecLat = latKorekty(OkresKorekty::PiecLat);
  // Reaches nine years back, which with the corrected year makes the ten of the longest period:
  // from 2015 for a correction in 2024.
  const KartySrodkow karty(nRok - (najdluzej - 1));
  // Each purchase row holds, after the copy, the VAT deductible under the share the build was given.
  // Which asset is over the limit, and for how long it is corrected, is told
  // once, under the share its VAT was deducted by: its net and the VAT not
  // deducted make its initial value (art. 22g ust. 3 ustawy o PIT).
  auto wiersze = [&karty](int rok, const Liczba& wsp) {
    return wierszeRejestru(rok, R::Zakupy, wsp, [&karty, rok](ZrodloPol& z) { return wierszZakupu(z, karty, rok); });
  };
  // One map for all passes over this year's rows, so that each asset keeps the period found under
  // the applied share.
  std::map<std::string, OkresKorekty> okresy;
  const auto wierszePrzed = wiersze(nRok, nPrognozowanyUdzialSprzedazyOpodatkowanejWSprzedazyOgolem);
  const auto wierszePo = wiersze(nRok, nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem);
  const bool jpk = oznaczanyDoJpk(nRok);
  // Has to precede the pass over the second build, because this one fills the periods.
  const NaliczonyWgUdzialu przed = naliczonyWgUdzialu(wierszePrzed, jpk, okresy);
  const NaliczonyWgUdzialu po = naliczonyWgUdzialu(wierszePo, jpk, okresy);
  // The year's own correction: its purchases put to use in it (an asset put
  // to use in a later year is corrected from that year on).
  const NaliczonyWgUdzialu przedWRoku = naliczonyWgRokuOddania(wierszePrzed, nRok, jpk, okresy)[nRok];
  // The subscript gives zero sums if nothing was put to use in the year, and the result is copied
  // before the temporary map goes away.
  const NaliczonyWgUdzialu poWRoku = naliczonyWgRokuOddania(wierszePo, nRok, jpk, okresy)[nRok];
  // The assets of the years before whose correction may still run: bought
  // in the four before (the nine before where real estate has a card), or
  // put to use in a later year than bought. A year is built again under this
  // year's share wherever it bought such an asset, also one whose VAT was
  // not deducted then (a share of 0): a higher share now gives it its part.
  std::set<int> lata = karty.lataZakupuOddanychPozniej(nRok);
  // For 2024 this adds 2020 to 2023, and 2015 to 2019 as well when some card is of real estate.
  // The set drops years already put in for late use.
  for (int rok = nRok - (najdluzej - 1); rok < nRok; ++rok)
    if (nRok - rok < piecLat || karty.saNieruchomosci()) lata.insert(rok);
  std::vector<SrodkiRokuWczesniej> wczesniej;
  for (int rok : lata) {
    // A year without data of its own cannot be built again, so its assets take no part.
    if (rok >= nRok || !DaneRoczne::istnieje(rok)) continue;
    // Fresh for each purchase year: the limit is judged under the share that year applied, and
    // keys of different years stay apart.
    std::map<std::string, OkresKorekty> okresyRoku;
    const bool jpkRoku = oznaczanyDoJpk(rok);
    // Rebuilds what was deducted under that year's own share; the second build below uses the
    // actual share of the corrected year.
    const auto wtedy = wiersze(rok, EwidencjaKsiegowa::wspolczynnikFirmy(rok));
    const auto sumyWtedy = naliczonyWgRokuOddania(wtedy, rok, jpkRoku, okresyRoku);
    if (!korektaTrwa(wtedy, rok, okresyRoku, nRok)) continue;
    const auto sumyTeraz = naliczonyWgRokuOddania(wiersze(rok, nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem), rok, jpkRoku, okresyRoku);
    for (SrodkiRokuWczesniej& r : srodkiRokuWczesniej(sumyWtedy, sumyTeraz, nRok)) wczesniej.push_back(r);
  }
  const KorektaNaliczonego k = korektaPodatkuNaliczonego(przedWRoku, poWRoku, wczesniej);
  // Covers the year's asset purchases, including those put to use only later, which the correction
  // itself leaves out.
  nVATNaliczonyOdNabyciaSrodkowTrwalych = przed.srodkiDoLimitu + przed.srodkiPowyzejLimitu + przed.nieruchomosciPowyzejLimitu;
  nVATNaliczonyOdPozostalychNabyc = przed.pozostale;
  nSkorygowanyVATDoNaliczeniaOdPozostalychNabyc = po.pozostale;
  nKorektaPodatkuNaliczonegoOdNabyciaSrodkowTrwalych = k.srodkiTrwale;
  // Derived from the correction instead of the second build, because the correction also holds
  // yearly parts of older assets and only a part of the difference for new ones.
  nSkorygowanyVATDoNaliczeniaOdNabycSrodkowTrwalych = nVATNaliczonyOdNabyciaSrodkowTrwalych + k.srodkiTrwale;
  nKorektaPodatkuNaliczonegoOdPozostalychNabyc = k.pozostale;
  return nKorektaPodatkuNaliczonegoOdNabyciaSrodkowTrwalych + nKorektaPodatkuNaliczonegoOdPozostalychNabyc;
}

std::vector<std::pair<std::string, Wartosc>> SprzedazMieszana::uaktualnijInformacjeDoWyswietlenia(Okno* okno, Przegladarka* p) {
  std::vector<std::pair<std::string, Wartosc>> w = {
      {"Prognozowany udział sprzedaży opodatkowanej w sprzedaży ogółem", Wartosc(procent(nPrognozowanyUdzialSprzedazyOpodatkowanejWSprzedazyOgolem))},
      {"Rzeczywista sprzedaż opodatkowana", Wartosc(nSprzedazOpodatkowana)},
      {"Rzeczywista sprzedaż ogółem", Wartosc(nSprzedazOgolem)},
      {"Rzeczywisty udział sprzedaży opodatkowanej w sprzedaży ogółem", Wartosc(procent(nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem))},
      {"VAT naliczony od nabycia środków trwałych", Wartosc(nVATNaliczonyOdNabyciaSrodkowTrwalych)},
      {"Skorygowany VAT do naliczenia od nabyć środków trwałych", Wartosc(nSkorygowanyVATDoNaliczeniaOdNabycSrodkowTrwalych)},
      {"Korekta podatku naliczonego od nabycia środków trwałych", Wartosc(nKorektaPodatkuNaliczonegoOdNabyciaSrodkowTrwalych)},
      {"VAT naliczony od pozostałych nabyć", Wartosc(nVATNaliczonyOdPozostalychNabyc)},
      {"Skorygowany VAT do naliczenia od pozostałych nabyć", Wartosc(nSkorygowanyVATDoNaliczeniaOdPozostalychNabyc)},
      {"Korekta podatku naliczonego od pozostałych nabyć", Wartosc(nKorektaPodatkuNaliczonegoOdPozostalychNabyc)},
  };
  // Either pointer may be null and is then passed by: okno() sets the title before the list exists
  // and fills the list afterwards.
  if (okno) okno->setTitle("Roczna korekta podatku naliczonego za rok " + std::to_string(nRok));
  if (p) {
    Tablica t;
    // Each row is a pair of description and value, the order the browser's columns read.
    for (auto& [opis, wartosc] : w) t.push_back(Wartosc::tablica({Wartosc(opis), wartosc}));
    p->aArray = Wartosc(std::move(t));
    p->refreshAll();
  }
  return w;
}

// The button switches between the previous accounting year and the current one. With 2025 as the
// accounting year, a window showing 2024 offers the current year; one showing 2025, or any other
// year, offers 2024.
void SprzedazMieszana::ustawPrzyciskZmianyRoku(Okno* okno, Przegladarka* p, Przycisk* przycisk) {
  const int poprzedni = RokKsiegowy() - 1;
  const int nastepny = nRok == poprzedni ? RokKsiegowy() : poprzedni;
  przycisk->ustawNapis(nRok == poprzedni ? "Za bieżący rok" : "Za rok " + std::to_string(poprzedni));
  // A weak reference keeps the button from prolonging the life of the object; the handler does
  // nothing once it is gone.
  std::weak_ptr<Obiekt> ja = weak_from_this();
  przycisk->ustawSlot("activate", akcja([ja, okno, p, przycisk, nastepny] {
                        WykonajZdarzenie("Roczna korekta podatku naliczonego", [&] {
                          auto s = std::dynamic_pointer_cast<SprzedazMieszana>(ja.lock());
                          if (!s) return;
                          // Changes nRok, so the title and the caption must be refreshed after it
                          // and not before.
                          s->obliczKorekte(nastepny);
                          s->uaktualnijInformacjeDoWyswietlenia(okno, p);
                          // Sets the caption and handler anew, because the year to switch to was
                          // captured by value.
                          s->ustawPrzyciskZmianyRoku(okno, p, przycisk);
                        });
                      }));
}

std::shared_ptr<OknoModalne> SprzedazMieszana::okno() {
  // Everything is computed before the window is made, so a failure in a register build leaves no
  // half-filled window.
  obliczKorekte();
  auto o = std::make_shared<OknoModalne>(nullptr, Rozmiar{780, 320}, "Roczna korekta podatku naliczonego");
  o->create();
  auto ja = std::dynamic_pointer_cast<SprzedazMieszana>(shared_from_this());
  // The window keeps the figures alive as long as it stands.
  o->cargo = Wartosc(ObiektPtr(ja));
  uaktualnijInformacjeDoWyswietlenia(o.get());
  Kontrolka* da = o->drawingArea();
  auto p = Nowy<Przegladarka>(da, Punkt{10, 45}, Rozmiar{760, 260});
  Przegladarka* pp = p.get();
  // The blocks index the row from 1, so 1 is the description and 2 the value.
  p->addColumn(UtworzBlok([pp](Argumenty) { return pp->wiersz()[1]; }), 40, "Opis", "C");
  p->addColumn(UtworzBlok([pp](Argumenty) { return pp->wiersz()[2]; }), 15, "Wartość", "N");
  p->create();
  uaktualnijInformacjeDoWyswietlenia(nullptr, pp);
  std::vector<std::shared_ptr<PrzyciskZIkona>> przyciski;
  auto zmiana = Nowy<PrzyciskZIkona>(da, Punkt{0, 10}, Rozmiar{140, 25}, "", Wartosc(ikony::Kalendarz));
  zmiana->create();
  // Done before the widths are summed below, since this gives the button its caption.
  ustawPrzyciskZmianyRoku(o.get(), pp, zmiana.get());
  przyciski.push_back(zmiana);
  // The button's handler holds a plain pointer; a shared one would make the window own itself
  // through its own button.
  OknoModalne* oo = o.get();
  auto ok = Nowy<PrzyciskZIkona>(da, Punkt{0, 10}, Rozmiar{100, 25}, "OK", Wartosc(ikony::Zatwierdz));
  ok->ustawSlot("activate", akcja([oo] { oo->destroy(); }));
  auto druk = Nowy<PrzyciskZIkona>(da, Punkt{0, 10}, Rozmiar{100, 25}, "Drukuj", Wartosc(ikony::Drukuj));
  // The year is read when the button is pressed, so the printed title follows a change of year.
  druk->ustawSlot("activate", akcja([pp, ja] {
                    WykonajZdarzenie("Drukuj", [pp, ja] {
                      DrukujPrzegladarke("Roczna korekta podatku naliczonego za rok " + std::to_string(ja->nRok), *pp);
                    });
                  }));
  auto ks = Nowy<PrzyciskZIkona>(da, Punkt{0, 10}, Rozmiar{100, 25}, "Księguj", Wartosc(ikony::Ksieguj));
  ks->ustawSlot("activate", akcja([ja] { WykonajZdarzenie("Księguj", [ja] { ja->ksieguj(); }); }));
  for (auto& b : {ok, druk, ks}) {
    b->create();
    przyciski.push_back(b);
  }
  // One centred row, 10 between neighbours.
  int szer = 10 * static_cast<int>(przyciski.size() - 1);
  for (auto& b : przyciski) szer += b->currentSize().szer;
  // With widths of 140 and three times 100 plus three gaps the row takes 470; in an area 780 wide
  // it starts at 390 - 235 = 155.
  int x = o->drawingAreaCurrentSize().szer / 2 - szer / 2;
  for (auto& b : przyciski) {
    b->setPos(Punkt{x, 10});
    x += b->currentSize().szer + 10;
  }
  o->show();
  return o;
}

// Opens one entry window for each part of the correction that is not zero and returns them, so
// there may be one or two. The user still completes the entries there.
std::vector<ObiektPtr> SprzedazMieszana::ksieguj() {
  std::vector<ObiektPtr> edytory;
  if (nKorektaPodatkuNaliczonegoOdPozostalychNabyc.zero() && nKorektaPodatkuNaliczonegoOdNabyciaSrodkowTrwalych.zero()) {
    Niepowodzenie("Korekta podatku naliczonego wynosi zero - nie można jej zaksięgować");
    return edytory;
  }
  auto otworz = [&](const Liczba& kwota, int typ) {
    // One part can be zero while the other is not; an empty entry is not opened for it.
    if (kwota.zero()) return;
    ObiektPtr e = KlasaONazwie("EdycjaWpisu").nowy(std::vector<Wartosc>{Wartosc("Księgowanie rocznej korekty podatku naliczonego")});
    // The class is looked up by name and comes back as a general object. The cast to a reference
    // throws if it is of another type, so no later call works on the wrong one.
    auto& w = dynamic_cast<EdycjaWpisu&>(*e);
    w.ustawKontrahenta(Wartosc(KartotekaKontrahentowSpecjalnych::pobierz("Księgowanie VAT", true)));
    // A single row with the correction as its third value and zero as its second: only the tax
    // changes. The amount keeps its sign, so a reduction is entered as negative.
    w.ustawKwoty(Wartosc::tablica({Wartosc::tablica({Wartosc(22), Wartosc(0), Wartosc(kwota)})}));
    w.ustawTypTransakcji(typ);
    w.ustawRejestr(5);
    // The number names the year corrected, whichever year the window shows.
    w.ustawNumerDokumentu("Roczna korekta podatku VAT za " + std::to_string(nRok));
    // The register has just been set and is locked against change, as the book column is two lines
    // below; both setters come before the locks.
    w.moznaZmienicRodzajRejestru(false);
    w.ustawKolumnePKPiR(0);
    w.moznaZmienicKolumnePKPiR(false);
    w.WlaczeniePol();
    edytory.push_back(e);
  };
  otworz(nKorektaPodatkuNaliczonegoOdPozostalychNabyc, PoleTypuTransakcji::korektaPodatkuNaliczonegoOdPozostalychNabyc());
  otworz(nKorektaPodatkuNaliczonegoOdNabyciaSrodkowTrwalych, PoleTypuTransakcji::korektaPodatkuNaliczonegoSrodkiTrwale());
  return edytory;
}

// Answers the text of the refusal, or an empty string when the correction may go on. With no
// company open it does not refuse.
std::string SprzedazMieszana::odmowaKorekty(int rok) {
  if (!UstawieniaFirmyRoku::firmaOtwarta()) return "";
  // A year the company has no row for is taken as the accounting year is.
  if (UstawieniaFirmyRoku::wczytaj(UstawieniaFirmyRoku::maRok(rok) ? rok : 0).podatnikVat) return "";
  return "Firma nie była czynnym podatnikiem VAT w roku " + std::to_string(rok) +
         ": nie odliczała podatku naliczonego, więc roczna korekta za ten rok jej nie dotyczy.";
}

Wartosc ROCZNAKOREKTAPODATKUNALICZONEGO(Argumenty a) {
  // Without a year given, the correction is for the one before the accounting year.
  const int rok = arg(a, 0).calkowitaLub(RokKsiegowy() - 1);
  // Checked before the question, so the user is not asked to confirm something that would then be
  // refused.
  if (std::string odmowa = SprzedazMieszana::odmowaKorekty(rok); !odmowa.empty()) {
    Niepowodzenie(odmowa);
    return Wartosc();
  }
  if (!Pytanie("Czy chcesz wyliczyć i zaksięgować roczną korektę podatku naliczonego za rok " + std::to_string(rok) + "?")) return Wartosc();
  // Must be held by a shared pointer, because okno() calls shared_from_this() to tie the object to
  // its window.
  auto s = std::make_shared<SprzedazMieszana>(rok);
  return Wartosc(ObiektPtr(s->okno()));
}

namespace {
// These objects register the function and the class by name while the program's static data is
// initialised, so nothing here calls them directly.
RejestracjaFunkcji gKorektaRoczna("ROCZNAKOREKTAPODATKUNALICZONEGO", "Ksiegi", ROCZNAKOREKTAPODATKUNALICZONEGO);
Rejestracja<SprzedazMieszana> gSprzedazMieszana("SprzedazMieszana", "", "Ksiegi", [](Definicja<SprzedazMieszana>& d) {
  using S = SprzedazMieszana;
  // The year can be written from outside, while the figures are read-only. Setting the year does
  // not recompute them; that takes a call of obliczKorekte.
  d.konstruktor<int>()
      // Assigned NIL, the year stays.
      .pole("nRok", [](S& s) { return Wartosc(s.nRok); }, [](S& s, const Wartosc& w) { s.nRok = w.calkowitaLub(s.nRok); })
      .odczyt("nSprzedazOpodatkowana", &S::nSprzedazOpodatkowana)
      .odczyt("nSprzedazOgolem", &S::nSprzedazOgolem)
      .odczyt("nPrognozowanyUdzialSprzedazyOpodatkowanejWSprzedazyOgolem", &S::nPrognozowanyUdzialSprzedazyOpodatkowanejWSprzedazyOgolem)
      .odczyt("nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem", &S::nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem)
      .odczyt("nKorektaPodatkuNaliczonegoOdNabyciaSrodkowTrwalych", &S::nKorektaPodatkuNaliczonegoOdNabyciaSrodkowTrwalych)
      .odczyt("nKorektaPodatkuNaliczonegoOdPozostalychNabyc", &S::nKorektaPodatkuNaliczonegoOdPozostalychNabyc)
      .metoda("obliczUdzial", &S::obliczUdzial)
      .metoda("obliczKorekte", &S::obliczKorekte)
      .metoda("okno", &S::okno)
      .metoda("ksieguj", &S::ksieguj, odpowiadaSoba)
      .metodaKlasy("INITCLASS", odpowiadaSoba);
});
}  // namespace

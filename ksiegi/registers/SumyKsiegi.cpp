/*
 * Adds up the entries of the year's revenue-and-expense book by month and from the year's start,
 * and works the income out of those sums. Rows within the period are read from the selected work
 * area into typed values, placed in their months by SumyWierszyKsiegi and given their totals by
 * ZRazemKsiegi; the arithmetic after that touches no table. The detailed sums run through
 * SumyKsiegiDoMiesiaca and DochodRokuZKsiegi into arrays of captions and amounts. The compact sums
 * fill one record per month, where the order sumuj, oblicz, stock change, obliczNarastajaco
 * matters, as each step builds on the one before. Both refuse a bad period or kind of book before
 * the book is built.
 */
#include "SumyKsiegi.h"

#include "platform/funkcje/dane/PolaRekordu.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "PodatkowaKsiega.h"
#include "UstawieniaFirmyRoku.h"
#include "WartoscKsiegowa.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/KolumnyKsiazki.h"

namespace {
namespace K = KolumnaKsiazki;

// The month number is used as it is, without - 1, because subscripts of a Wartosc array start at
// 1, as with the dates x[1] and x[2] in OkresSum.
Wartosc nazwaMiesiaca(int m) { return Host().zmienna("MiesiacE")[static_cast<size_t>(m)]; }

// The whole accounting year's book, left selected on its first row.
int ksiegaRoku(const Wartosc& nNumerEwidencji) {
  PodatkowaKsiegaPrzychodowIRozchodow::Parametry p;
  // The dates span the whole year whatever period was asked for; wierszeKsiegiRoku narrows the
  // rows down afterwards.
  p.od = Data(RokKsiegowy(), 1, 1);
  p.doDnia = Data(RokKsiegowy(), 12, 31);
  // A nil register number leaves the parameter at its own default; Wszystkie is the fallback for a
  // value that gives no whole number.
  if (!nNumerEwidencji.nil()) p.ewidencja = nNumerEwidencji.calkowitaLub(Ewidencje::Wszystkie);
  return PodatkowaKsiegaPrzychodowIRozchodow::otworz(p);
}

// The year's stock-takings in table order.
std::vector<SpisZNatury> spisyRoku() {
  std::vector<SpisZNatury> w;
  KontekstZbioru k;
  ZrodloPol& spis = RekordObszaru(OTWORZZBIOR("INWENT"));
  namespace W = PoleWiersza;
  // The table's order must be kept: SpisyNaPoczatekIKoniec takes the place of a row, not its
  // MIESIAC, as its month.
  for (DbGoTop(); !Eof(); DbSkip())
    w.push_back({W::calk(spis, "MIESIAC"), W::logiczna(spis, "PIERWSZA"), W::logiczna(spis, "PODLEGA"), W::kwota(spis, "WARTOSC")});
  ZamknijZbior();
  return w;
}

Wartosc wiersz(const Wartosc& opis, const Liczba& v) { return Wartosc::tablica({opis, Wartosc(v)}); }

// The rows of the whole year's book booked within the period, read once;
// the others are passed over unread.
std::vector<WierszSumKsiegi> wierszeKsiegiRoku(const Wartosc& nNumerEwidencji, const OkresSumKsiegi& okres) {
  std::vector<WierszSumKsiegi> w;
  const int obszar = ksiegaRoku(nNumerEwidencji);
  // The window is sized by the record count, so the loop steps it for the passed-over rows too;
  // otherwise it would stop short of the end.
  auto postep = std::make_shared<OknoPostepu>(nullptr, static_cast<int>(RecCount()));
  postep->create();
  ZrodloPol& wpis = RekordObszaru(obszar);
  for (DbGoTop(); !Eof(); DbSkip()) {
    // The date is asked for without naming a record, so the book has to stay the selected work
    // area throughout the loop.
    const Data d = FunkcjeKsiegowe::dataKsiegowania();
    // Both ends of the period count: a row booked on the very day of okres.od or okres.doDnia is
    // taken. A row without a booking date belongs to no month and is left out.
    if (!d.pusta() && !(d < okres.od) && !(okres.doDnia < d)) w.push_back(WierszSumKsiegi::zRekordu(wpis, d));
    postep->zrob();
  }
  ZamknijZbior(obszar);
  postep->destroy();
  return w;
}
}  // namespace

std::optional<OkresSumKsiegi> OkresSum(const Wartosc& x) {
  const int rok = RokKsiegowy();
  // Just the second date must be filled in, as it gives the year and the last month shown.
  if (x.jestTablica() && x.tablica().size() >= 2 && x[1].jestData() && x[2].jestData() && !x[2].dataLub().pusta()) {
    OkresSumKsiegi o{x[1].dataLub(), x[2].dataLub(), x[2].dataLub().miesiac()};
    // An array ending in another year, or with its dates reversed, falls through to the message
    // below and is not tried as a number.
    if (o.doDnia.rok() == rok && !(o.doDnia < o.od)) return o;
  } else if (x.jestLiczba() && x.calkowitaLub(0) >= 1 && x.calkowitaLub(0) <= 12) {
    const int m = static_cast<int>(x.calkowitaLub(0));
    // A month number means the year up to that month's end: 3 gives 1 January to 31 March with
    // miesiac 3, so the sums from the year's start are complete.
    return OkresSumKsiegi{Data(rok, 1, 1), Data::ostatniDzienMiesiaca(rok, m), m};
  }
  Niepowodzenie("Sumy księgi liczy się za miesiąc roku " + std::to_string(rok) + " albo za okres kończący się w tym roku.");
  return std::nullopt;
}

std::optional<int> RodzajKsiegiSum(const Wartosc& xMiesiac) {
  // The kind of the year the period ends in; a month number is of the accounting year.
  const int rok = xMiesiac.jestTablica() && !xMiesiac.tablica().empty() ? xMiesiac.tablica().back().dataLub().rok() : 0;
  // The kind is a setting of a given year, so it is read for the year of the period; both callers
  // have had the period checked by OkresSum first.
  const int r = UstawieniaFirmyRoku::wczytaj(rok).rodzajKsiegi;
  if (r >= 1 && r <= 4) return r;
  Niepowodzenie("Nieznany rodzaj podatkowej księgi przychodów i rozchodów (" + std::to_string(r) +
                ") – sum księgi nie można obliczyć. Sprawdź rodzaj księgi w danych firmy.");
  return std::nullopt;
}

// With 100, 200 and 300 in the three columns, kind 1 gives 600 and the other kinds 500.
Liczba RazemWydatkiKsiegi(int rodzaj, const Liczba& k12, const Liczba& k13, const Liczba& k14) {
  return (rodzaj == 1 ? k12 : Liczba(0)) + k13 + k14;
}

// The order is tied to the array wartosci in the detailed przygotuj, which pairs amounts with
// these captions by index. A caption added, removed or moved here needs the same change there.
std::vector<std::string> PodpisyDochoduRocznego(int rodzaj) {
  auto kol = [rodzaj](int k) { return "(kol." + std::to_string(KolumnaKsiazki::numerWzoru(k, rodzaj)) + ")"; };
  return {"1. Przychód " + kol(K::RazemPrzychod),
          "2. Wartość spisu z natury na początek roku podatkowego",
          (rodzaj == 4 ? "    plus wydatki na zakup materiałów (surowców) i towarów handlowych "
                       : "    plus wydatki na zakup towarów handlowych i materiałów ") + kol(K::Zakup),
          "    plus wydatki na koszty uboczne zakupu " + kol(K::KosztyUboczne),
          "    minus wartość spisu z natury na koniec roku podatkowego",
          "    plus kwota wydatków " + kol(K::RazemWydatki),
          "    minus wartość wynagrodzeń w naturze ujętych w innych kolumnach księgi",
          "    Razem koszty uzyskania przychodu"};
}

// For month 3, four rows are looked at. With values 100, 120, 90 and 110, the second not counted,
// the start is 100 and the end 110: the 90 is replaced by the later row. When a single row counts,
// it stands at both ends and the stock has no effect on the costs.
std::array<Liczba, 2> SpisyNaPoczatekIKoniec(const std::vector<SpisZNatury>& spisy, int miesiac) {
  Liczba v = spisy.empty() ? Liczba(0) : spisy[0].wartosc;
  size_t nr = 0;
  // One row more than the months, for the opening one. A negative month is raised to 0 before the
  // cast, which would otherwise turn it into a huge unsigned number.
  const size_t granica = std::min(spisy.size(), static_cast<size_t>(std::max(miesiac, 0)) + 1);
  for (; nr < granica; ++nr)
    if (spisy[nr].podlega) {
      v = spisy[nr].wartosc;
      // Leaving by break skips the loop's own increment, so the step past the found row is made
      // here and the second loop goes on after it.
      ++nr;
      break;
    }
  const Liczba poczatek = v;
  for (; nr < granica; ++nr)
    if (spisy[nr].podlega) v = spisy[nr].wartosc;
  return {poczatek, v};
}

// Revenue of 12 345.67 gives 30.864175, rounded to 30.86. The rounding is done once, on the
// product.
Liczba LimitReprezentacjiIReklamy(int rodzaj, const Liczba& przychod) {
  return (przychod * (rodzaj == 1 ? Liczba::z("0.0025") : Liczba(0))).zaokraglij(2);
}

// Stock 100 at the start, purchases 500, incidental costs 20, stock 150 at the end and expenses
// 300 give 770: stock still held at the end is no cost of this year.
Liczba KosztyRoku(const Liczba& spisPoczatek, const Liczba& zakup, const Liczba& uboczne, const Liczba& spisKoniec, const Liczba& razemWydatki) {
  // The annual statement shows the same zero in its row for wages in kind; the two have to agree
  // or the rows would not add up to the costs.
  const Liczba wynagrodzeniaWNaturze(0);
  return spisPoczatek + zakup + uboczne - spisKoniec + razemWydatki - wynagrodzeniaWNaturze;
}

// The whole representation amount is taken out and the lesser of it and the limit put back. Costs
// of 1000 with 80 of representation and a limit of 50 become 970; with 30 of representation they
// stay 1000.
Liczba KosztyWLimicieReprezentacji(const Liczba& koszty, const Liczba& reprezentacja, const Liczba& limit) {
  return koszty - reprezentacja + std::min(limit, reprezentacja);
}

// An opening value of 100 in month 1, then 120 at the end of January, nothing in February and 90
// at the end of March give 20, 0 and -30. A rise of the stock adds to income, a fall takes from
// it.
std::array<Liczba, 12> ZmianySpisuWDochodzie(const std::optional<SpisPoczatkowy>& poczatkowa,
                                            const std::array<std::optional<Liczba>, 12>& naKoniecMiesiaca, int ostatni, bool grudzien) {
  std::array<Liczba, 12> w{};
  // Without an opening value there is nothing to measure a change from, so the months all stay at
  // 0; an opening month outside 1 to 12 is treated alike.
  if (!poczatkowa || poczatkowa->miesiac < 1 || poczatkowa->miesiac > 12) return w;
  Liczba poprzednia = poczatkowa->wartosc, biezaca = poprzednia;
  // Months before the opening one keep 0, and the cap at 12 keeps the index inside the array.
  for (int i = poczatkowa->miesiac; i <= std::min(ostatni, 12); ++i) {
    const auto& spis = naKoniecMiesiaca[static_cast<size_t>(i - 1)];
    // A month without a stock-taking keeps the last known value, so its change is 0 and the next
    // stock-taking is compared with that value. December without `grudzien` behaves in the same
    // way.
    if (spis && (i != 12 || grudzien)) biezaca = *spis;
    w[static_cast<size_t>(i - 1)] = biezaca - poprzednia;
    poprzednia = biezaca;
  }
  return w;
}

// ---------------------------------------------------------------- column sums

Liczba& SumyKolumnKsiegi::kolumna(int k) {
  // This switch ties column numbers to fields. The loops here run from Sprzedaz to
  // BadawczoRozwojowe without gaps, so a number in that range without a case would make them
  // throw.
  switch (k) {
    case K::Sprzedaz: return sprzedaz;
    case K::PozostalePrzychody: return pozostalePrzychody;
    case K::RazemPrzychod: return razemPrzychod;
    case K::Zakup: return zakup;
    case K::KosztyUboczne: return kosztyUboczne;
    case K::Reprezentacja: return reprezentacja;
    case K::Wynagrodzenia: return wynagrodzenia;
    case K::PozostaleWydatki: return pozostaleWydatki;
    case K::RazemWydatki: return razemWydatki;
    case K::Inne: return inne;
    case K::BadawczoRozwojowe: return badawczoRozwojowe;
    default: throw std::out_of_range("Księga nie ma kolumny " + std::to_string(k) + ".");
  }
}

// The cast lets both overloads share one switch; the other overload writes nothing, and the result
// is const again here.
const Liczba& SumyKolumnKsiegi::kolumna(int k) const { return const_cast<SumyKolumnKsiegi*>(this)->kolumna(k); }

SumyKolumnKsiegi SumyKolumnKsiegi::zKolumn(const std::vector<Liczba>& kolumny) {
  SumyKolumnKsiegi s;
  // A vector may end early: a compact month of kind 1 or 2 has 16 entries, so column 17 stays 0.
  for (int k = K::Sprzedaz; k <= K::BadawczoRozwojowe && static_cast<size_t>(k) <= kolumny.size(); ++k)
    s.kolumna(k) = kolumny[static_cast<size_t>(k - 1)];
  return s;
}

// The totals are added along with the other columns, so both operands should be in the same state:
// both without totals, as single entries are, or both with them worked, as months are.
SumyKolumnKsiegi& SumyKolumnKsiegi::operator+=(const SumyKolumnKsiegi& s) {
  for (int k = K::Sprzedaz; k <= K::BadawczoRozwojowe; ++k) kolumna(k) += s.kolumna(k);
  return *this;
}

// The totals are overwritten, not added to, so whatever they held is dropped and a second call
// changes nothing. Columns Inne and BadawczoRozwojowe go into neither total.
SumyKolumnKsiegi ZRazemKsiegi(int rodzaj, SumyKolumnKsiegi s) {
  s.razemPrzychod = s.sprzedaz + s.pozostalePrzychody;
  s.razemWydatki = RazemWydatkiKsiegi(rodzaj, s.reprezentacja, s.wynagrodzenia, s.pozostaleWydatki);
  return s;
}

// Needs sums that went through ZRazemKsiegi; with totals still 0 the revenue and expenses would be
// missing. Revenue 1000, purchases 400, incidental costs 20 and expenses 300 give costs of 720 and
// income of 280. Stock changes are no part of it.
DochodZSum DochodZSumKsiegi(const SumyKolumnKsiegi& s) {
  const Liczba koszty = s.zakup + s.kosztyUboczne + s.razemWydatki;
  return {s.razemPrzychod, koszty, s.razemPrzychod - koszty};
}

SumyKolumnKsiegi SumyTabeliKsiegi(int rodzaj) {
  SumyKolumnKsiegi s;
  const long bylo = RecNo();
  ZrodloPol& wpis = RekordObszaru(WybranyObszar());
  for (DbGoTop(); !Eof(); DbSkip()) s += KolumnyWpisuKsiegi(WpisKsiegowy::zRekordu(wpis));
  // The walk moves the record pointer of a table that a list may be showing, so the pointer goes
  // back to its row.
  if (bylo > 0) DbGoto(bylo);
  return ZRazemKsiegi(rodzaj, s);
}

Wartosc SumyKsiegiPoKolumnach(const SumyKolumnKsiegi& s) {
  Tablica t;
  for (int k = K::Sprzedaz; k <= K::BadawczoRozwojowe; ++k) t.emplace_back(s.kolumna(k));
  return Wartosc(std::move(t));
}

SumyKolumnKsiegi KolumnyWpisuKsiegi(const WpisKsiegowy& wpis) {
  static const std::vector<int> kolumny = {K::Sprzedaz,      K::PozostalePrzychody, K::Zakup, K::KosztyUboczne,     K::Reprezentacja,
                                           K::Wynagrodzenia, K::PozostaleWydatki,   K::Inne,  K::BadawczoRozwojowe};
  SumyKolumnKsiegi s;
  // The values come back in the order of the columns asked for, which is why the loop below
  // matches them by index.
  const WartosciKsiegowe v = wartosciKsiegowe(wpis, kolumny);
  for (size_t i = 0; i < kolumny.size(); ++i) s.kolumna(kolumny[i]) = v.wartosci[i];
  return s;
}

// The date comes from the caller, which has already read it for the period check.
WierszSumKsiegi WierszSumKsiegi::zRekordu(ZrodloPol& wpis, const Data& dataKsiegowania) {
  WierszSumKsiegi w;
  w.dataKsiegowania = dataKsiegowania;
  w.kolumny = KolumnyWpisuKsiegi(WpisKsiegowy::zRekordu(wpis));
  return w;
}

std::vector<SumyKolumnKsiegi> SumyWierszyKsiegi(const std::vector<WierszSumKsiegi>& wiersze, const Data& od, const Data& doDnia,
                                                int ostatniaKolumna, int rok) {
  // There are twelve entries even when no row falls in a month, so callers can index by month
  // without a check.
  std::vector<SumyKolumnKsiegi> w(12);
  for (const auto& r : wiersze) {
    const Data& d = r.dataKsiegowania;
    // A row is placed by its month number alone, so `rok` keeps a row of last December out of this
    // year's December when the period began earlier. With 0 the year is not looked at.
    if (d.pusta() || d < od || doDnia < d || (rok != 0 && d.rok() != rok)) continue;
    auto& s = w[static_cast<size_t>(d.miesiac() - 1)];
    // The totals are worked from the sums, never summed.
    for (int n = K::Sprzedaz; n <= std::min(ostatniaKolumna, static_cast<int>(K::BadawczoRozwojowe)); ++n)
      if (n != K::RazemPrzychod && n != K::RazemWydatki) s.kolumna(n) += r.kolumny.kolumna(n);
  }
  return w;
}

SumyMiesiecyKsiegi SumyKsiegiDoMiesiaca(int rodzaj, const std::vector<SumyKolumnKsiegi>& zWpisow, int ostatni) {
  SumyMiesiecyKsiegi w;
  SumyKolumnKsiegi narastajaco;
  DochodZSum dochod;
  // A month of 0 or less gives empty vectors; callers that take back() need at least 1.
  for (size_t i = 0; i < static_cast<size_t>(std::max(ostatni, 0)); ++i) {
    // A month beyond the end of zWpisow is filled with zeros, so the four vectors have equal
    // lengths. The reference m is good until the next emplace_back and is used within this pass
    // alone.
    const auto& m = w.miesiace.emplace_back(ZRazemKsiegi(rodzaj, i < zWpisow.size() ? zWpisow[i] : SumyKolumnKsiegi{}));
    // The running sum is updated first and then copied: January 100 and February 50 are stored as
    // 100 and 150.
    w.narastajaco.push_back(narastajaco += m);
    const auto& d = w.dochod.emplace_back(DochodZSumKsiegi(m));
    dochod = {dochod.przychod + d.przychod, dochod.koszty + d.koszty, dochod.dochod + d.dochod};
    w.dochodNarastajaco.push_back(dochod);
  }
  return w;
}

// `n` must carry its worked totals. In kind 1, revenue 100 000, purchases 60 000, expenses 20 000
// with 400 of representation among them, and stock going from 5000 to 7000 give costs of 78 000.
// The limit is 250, so costs within it are 77 850 and income 22 150; without the limit it would be
// 22 000.
DochodRokuKsiegi DochodRokuZKsiegi(int rodzaj, const SumyKolumnKsiegi& n, const Liczba& spisPoczatek, const Liczba& spisKoniec) {
  DochodRokuKsiegi w;
  w.przychod = n.razemPrzychod;
  w.koszty = KosztyRoku(spisPoczatek, n.zakup, n.kosztyUboczne, spisKoniec, n.razemWydatki);
  w.limit = LimitReprezentacjiIReklamy(rodzaj, w.przychod);
  // Representation and advertising above the limit are no costs (ustawa o
  // PIT, art. 23 ust. 1 pkt 23 in its former wording): only the kind with
  // that column keeps them apart.
  w.kosztyWLimicie = rodzaj == 1 ? KosztyWLimicieReprezentacji(w.koszty, n.reprezentacja, w.limit) : w.koszty;
  w.dochod = w.przychod - w.kosztyWLimicie;
  return w;
}

// ---------------------------------------------------------------- detailed sums

Wartosc PodatkowaKsiegaPrzychodowIRozchodowSumyObliczenia::przygotuj(const Wartosc& xMiesiac, const Wartosc& nNumerEwidencji) {
  KontekstZbioru kontekst;
  auto okres = OkresSum(xMiesiac);
  // On a refusal the member tables keep what an earlier call left in them; just the returned array
  // is empty.
  if (!okres) return Wartosc::nowaTablica();
  auto rodzajKsiegi = RodzajKsiegiSum(xMiesiac);
  if (!rodzajKsiegi) return Wartosc::nowaTablica();
  const int rodzaj = *rodzajKsiegi;
  // Rows stand for columns 7 onwards: 10 of them end at column 16, 11 at column 17, which kinds 3
  // and 4 have.
  const int wierszy = rodzaj <= 2 ? 10 : 11;
  const int m = okres->miesiac;

  const char* opisy[] = {"Sprzedaż towarów handlowych i usług",
                         "Pozostałe przychody",
                         "Razem sprzedaż",
                         rodzaj == 4 ? "Zakup materiałów (surowców) i towarów handlowych wg. cen zakupu"
                                     : "Zakup towarów handlowych i materiałów wg. cen zakupu",
                         "Koszty uboczne zakupów",
                         "Koszty reprezentacji i reklamy objęte limitem",
                         "Wynagrodzenia w gotówce i naturze",
                         "Pozostałe wydatki",
                         "Razem wydatki",
                         "Inne",
                         "Koszty działalności badawczo-rozwojowej"};

  // The entries' columns by month; the totals are worked from them.
  const int ostatniaKolumna = wierszy + 6;
  // Months of the year before the start of the period come out as zeros, but still get their rows
  // in the month tables.
  const auto zWpisow = SumyWierszyKsiegi(wierszeKsiegiRoku(nNumerEwidencji, *okres), okres->od, okres->doDnia, ostatniaKolumna);
  const auto sumy = SumyKsiegiDoMiesiaca(rodzaj, zWpisow, m);

  // The row arrives with its month name in it, and the columns from 7 on are appended after that.
  auto kolumny = [&](Tablica r, const SumyKolumnKsiegi& s) {
    for (int n = K::Sprzedaz; n <= ostatniaKolumna; ++n) r.push_back(Wartosc(s.kolumna(n)));
    return Wartosc(std::move(r));
  };
  auto tabelaMiesiecy = [&](const std::vector<SumyKolumnKsiegi>& z) {
    Tablica w;
    for (int i = 1; i <= m; ++i) w.push_back(kolumny({nazwaMiesiaca(i)}, z[static_cast<size_t>(i - 1)]));
    return Wartosc(std::move(w));
  };
  auto tabelaDochodu = [&](const std::vector<DochodZSum>& z) {
    Tablica w;
    for (int i = 1; i <= m; ++i) {
      const auto& r = z[static_cast<size_t>(i - 1)];
      w.push_back(Wartosc::tablica({nazwaMiesiaca(i), Wartosc(r.przychod), Wartosc(r.koszty), Wartosc(r.dochod)}));
    }
    return Wartosc(std::move(w));
  };

  Tablica suma;
  // Row j takes column j + 6 of the last month, so row 1 is column 7. The sums from the year's
  // start are not used here.
  for (int j = 1; j <= wierszy; ++j)
    suma.push_back(wiersz(Wartosc(j == 11 && rodzaj < 3 ? "" : opisy[j - 1]), sumy.miesiace.back().kolumna(j + K::Sprzedaz - 1)));
  const auto& cm = sumy.narastajaco.back();
  const auto [poczatek, koniec] = SpisyNaPoczatekIKoniec(spisyRoku(), m);
  const auto roku = DochodRokuZKsiegi(rodzaj, cm, poczatek, koniec);
  // The remainder goes below zero once the limit is passed: a limit of 250 with 400 spent shows
  // -150.
  aKosztyReprezentacjiIReklamy = Wartosc::tablica({wiersz("Limit kosztów reprezentacji i reklamy", roku.limit),
                                                   wiersz("Koszty reprezentacji i reklamy", cm.reprezentacja),
                                                   wiersz("Pozostało do wykorzystania", roku.limit - cm.reprezentacja)});

  const Liczba przychod = roku.przychod;
  const Liczba koszty = roku.koszty;
  nWartoscSpisuZNaturyNaPoczatekRokuPodatkowego = poczatek;
  nWartoscSpisuZNaturyNaKoniecRokuPodatkowego = koniec;
  nRazemKosztyUzyskaniaPrzychodu = koszty;
  const auto podpisy = PodpisyDochoduRocznego(rodzaj);
  // One amount for each caption of PodpisyDochoduRocznego, in the same order; the loop below runs
  // by the number of captions.
  const Liczba wartosci[] = {przychod, poczatek, cm.zakup, cm.kosztyUboczne, koniec, cm.razemWydatki, Liczba(0), koszty};
  Tablica roczny;
  for (size_t i = 0; i < podpisy.size(); ++i) roczny.push_back(Wartosc::tablica({Wartosc(podpisy[i]), Wartosc(wartosci[i])}));
  // Kind 1 states the income twice, first with representation costs in full and then with them up
  // to the limit. The second figure is the one kept in nDochodOsiagniety.
  if (rodzaj == 1) {
    roczny.push_back(wiersz("    Razem koszty uzyskania przychodu (bez kosztów reprezentacji i reklamy)", roku.kosztyWLimicie));
    roczny.push_back(wiersz("3. PRZYCHÓD", przychod));
    roczny.push_back(wiersz("    minus KOSZTY UZYSKANIA PRZYCHODÓW", koszty));
    roczny.push_back(wiersz("   DOCHÓD", przychod - koszty));
    roczny.push_back(wiersz("3. PRZYCHÓD", przychod));
    roczny.push_back(wiersz("    minus KOSZTY UZYSKANIA PRZYCHODÓW (bez kosztów reprezentacji i reklamy)", roku.kosztyWLimicie));
    roczny.push_back(wiersz("   DOCHÓD (bez kosztów reprezentacji i reklamy)", roku.dochod));
  } else {
    roczny.push_back(wiersz("3. PRZYCHÓD", przychod));
    roczny.push_back(wiersz("    minus KOSZTY UZYSKANIA PRZYCHODÓW", koszty));
    roczny.push_back(wiersz("   DOCHÓD", roku.dochod));
  }
  nDochodOsiagniety = roku.dochod;
  aDochodRoczny = Wartosc(std::move(roczny));
  // Kinds without representation costs lose its row, which keeps its place in the month tables.
  if (rodzaj >= 2) suma.erase(suma.begin() + 5);
  aSumaMiesiaca = Wartosc(std::move(suma));
  aSumaPoszczegolnychMiesiecy = tabelaMiesiecy(sumy.miesiace);
  aSumaNarastajaco = tabelaMiesiecy(sumy.narastajaco);
  aDochodBiezaco = tabelaDochodu(sumy.dochod);
  aDochodNarastajaco = tabelaDochodu(sumy.dochodNarastajaco);
  return Wartosc::tablica({aSumaMiesiaca, aSumaPoszczegolnychMiesiecy, aSumaNarastajaco, aKosztyReprezentacjiIReklamy, aDochodBiezaco,
                           aDochodNarastajaco, aDochodRoczny});
}

// ---------------------------------------------------------------- compact sums

using Miesiac = PodatkowaKsiegaPrzychodowIRozchodowSumaKompaktowaMiesiaca;

Miesiac::PodatkowaKsiegaPrzychodowIRozchodowSumaKompaktowaMiesiaca(int miesiac, int rodzaj) : nMiesiac(miesiac), nRodzajPKPiR(rodzaj) {
  // The length of these vectors carries the kind's last column, 16 or 17: sumuj loops up to it and
  // the compact przygotuj passes it to SumyWierszyKsiegi.
  const size_t ile = (rodzaj >= 3 ? 11 : 10) + 6;
  aKolumny.assign(ile, Liczba(0));
  aKolumnyNarastajaco.assign(ile, Liczba(0));
}

// Adds to what is there, so a second call with the same sums would double them.
void Miesiac::sumuj(const SumyKolumnKsiegi& s) {
  for (size_t k = K::Sprzedaz; k <= aKolumny.size(); ++k) aKolumny[k - 1] += s.kolumna(static_cast<int>(k));
}

// Runs after sumuj and sets nDochod afresh; run again after the stock change was added, it would
// lose that change.
void Miesiac::oblicz() {
  const auto s = ZRazemKsiegi(nRodzajPKPiR, SumyKolumnKsiegi::zKolumn(aKolumny));
  aKolumny[K::RazemPrzychod - 1] = s.razemPrzychod;
  aKolumny[K::RazemWydatki - 1] = s.razemWydatki;
  const auto d = DochodZSumKsiegi(s);
  nPrzychod = d.przychod;
  nKoszty = d.koszty;
  nDochod = d.dochod;
}

// `p` must have its own cumulative values ready; null marks the first month. Starting from the
// month's own values means a repeated call does not double them. As nDochod may hold a stock
// change, cumulative income need not equal revenue less costs.
void Miesiac::obliczNarastajaco(const Miesiac* p) {
  nPrzychodNarastajaco = nPrzychod;
  nKosztyNarastajaco = nKoszty;
  nDochodNarastajaco = nDochod;
  aKolumnyNarastajaco = aKolumny;
  if (!p) return;
  nPrzychodNarastajaco += p->nPrzychodNarastajaco;
  nKosztyNarastajaco += p->nKosztyNarastajaco;
  nDochodNarastajaco += p->nDochodNarastajaco;
  for (size_t i = 0; i < aKolumnyNarastajaco.size() && i < p->aKolumnyNarastajaco.size(); ++i) aKolumnyNarastajaco[i] += p->aKolumnyNarastajaco[i];
}

std::string Miesiac::kolumna(int k) const {
  const char CR = '\r';
  auto linie = [&](std::initializer_list<const char*> l) {
    std::string w;
    // The separator goes before a line once there is text, so a caption neither begins nor ends
    // with a carriage return.
    for (const char* s : l) w += (w.empty() ? "" : std::string(1, CR)) + s;
    return w;
  };
  switch (k) {
    case K::Sprzedaz: return linie({"Wartość", "sprzedanych", "towarów", "i usług"});
    case K::PozostalePrzychody: return linie({"Pozostałe", "przychody"});
    case K::RazemPrzychod: return linie({"RAZEM", "PRZYCHÓD"});
    case K::Zakup:
      return nRodzajPKPiR == 4 ? linie({"Zakup materiałów", "(surowców) i", "towarów", "handlowych", "wg cen zakupu"})
                               : linie({"Zakup towarów", "handlowych i", "materiałów wg", "cen zakupu"});
    case K::KosztyUboczne: return linie({"Koszty", "uboczne", "zakupu"});
    case K::Reprezentacja: return linie({"Koszty", "reprezentacji", "i reklamy"});
    case K::Wynagrodzenia: return linie({"Wynagrodzenia", "w gotówce", "i w naturze"});
    case K::PozostaleWydatki: return linie({"Pozostałe", "wydatki"});
    case K::RazemWydatki: return linie({"RAZEM", "WYDATKI"});
    case K::Inne: return "Inne";
    case K::BadawczoRozwojowe: return nRodzajPKPiR >= 3 ? linie({"Koszty", "działalności", "badawczo-rozwojowej"}) : "";
    default: return "";
  }
}

// Kind 1 shows columns 7 to 16, kind 2 the same without 12, and kinds 3 and 4 show 7 to 17 without
// 12. A caption from kolumna does not mean that the column is shown.
bool Miesiac::pokazKolumne(int k) const {
  if (k < K::Sprzedaz) return false;
  if (k == K::Reprezentacja && nRodzajPKPiR != 1) return false;
  if (k == K::BadawczoRozwojowe && nRodzajPKPiR < 3) return false;
  return k <= K::BadawczoRozwojowe;
}

std::vector<std::shared_ptr<Miesiac>> PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktoweObliczenia::przygotuj(const Wartosc& xMiesiac,
                                                                                                             const Wartosc& nNumerEwidencji) {
  KontekstZbioru kontekst;
  // The object can be used again, so the opening stock-taking of an earlier run is cleared before
  // anything can refuse.
  nInwentaryzacjaPoczatkowa.reset();
  nInwentaryzacjaPoczatkowaMiesiac.reset();
  auto okres = OkresSum(xMiesiac);
  if (!okres) return {};
  auto rodzaj = RodzajKsiegiSum(xMiesiac);
  if (!rodzaj) return {};
  std::vector<std::shared_ptr<Miesiac>> m;
  // All twelve records are made even for a shorter period, because stock-takings of later months
  // are stored in them and read back below; the surplus is cut at the end.
  for (int i = 1; i <= 12; ++i) m.push_back(std::make_shared<Miesiac>(i, *rodzaj));
  const int ostatni = okres->miesiac;
  // Only the accounting year's months: each record sums its own.
  const auto zWpisow = SumyWierszyKsiegi(wierszeKsiegiRoku(nNumerEwidencji, *okres), okres->od, okres->doDnia,
                                         static_cast<int>(m.front()->aKolumny.size()), RokKsiegowy());
  for (size_t i = 0; i < m.size(); ++i) m[i]->sumuj(zWpisow[i]);
  for (int i = 0; i < ostatni; ++i) m[static_cast<size_t>(i)]->oblicz();
  // December's income is what December's advance is worked out from (ustawa
  // o PIT, art. 44 ust. 3: the tax on the income from the start of the year).
  // The year-end stock-taking goes into it only when the company chose so
  // (FIRMA.INW_GRUDZ); otherwise the difference it makes waits for the year's
  // income (art. 24 ust. 2), which always takes it (DochodRoczny).
  const bool grudzien = UstawieniaFirmyRoku::wczytaj().inwentaryzacjaGrudniaWPodatku;
  for (const auto& s : spisyRoku()) {
    if (!s.podlega) continue;
    // The opening stock-taking is known by its flag here, not by its place in the table as in
    // SpisyNaPoczatekIKoniec. If several counted rows share a month, the last one read stands.
    if (s.pierwsza) {
      nInwentaryzacjaPoczatkowa = s.wartosc;
      nInwentaryzacjaPoczatkowaMiesiac = s.miesiac;
    } else if (s.miesiac >= 1 && s.miesiac <= 12) {
      m[static_cast<size_t>(s.miesiac - 1)]->nInwentaryzacja = s.wartosc;
    }
  }
  std::optional<SpisPoczatkowy> poczatkowa;
  // Value and month are set together above, so testing one is enough to read both.
  if (nInwentaryzacjaPoczatkowaMiesiac) poczatkowa = SpisPoczatkowy{*nInwentaryzacjaPoczatkowaMiesiac, *nInwentaryzacjaPoczatkowa};
  std::array<std::optional<Liczba>, 12> spisy;
  for (size_t i = 0; i < 12; ++i) spisy[i] = m[i]->nInwentaryzacja;
  const auto zmiany = ZmianySpisuWDochodzie(poczatkowa, spisy, ostatni, grudzien);
  // Has to come after oblicz, which assigns nDochod, and before the cumulation, which carries the
  // change on into later months. Revenue and costs are left as they are: 1000 less 700 with a
  // stock rise of 20 shows income of 320.
  for (int i = 0; i < ostatni; ++i) m[static_cast<size_t>(i)]->nDochod += zmiany[static_cast<size_t>(i)];
  // Goes upwards from January, as each month adds the finished cumulative values of the one
  // before.
  for (int i = 0; i < ostatni; ++i) m[static_cast<size_t>(i)]->obliczNarastajaco(i ? m[static_cast<size_t>(i - 1)].get() : nullptr);
  m.resize(static_cast<size_t>(ostatni));
  return m;
}

#include "FunkcjeAmortyzacji.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "HarmonogramAmortyzacji.h"
#include "PrzepisyAmortyzacji.h"
#include "KazdyWiersz.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/runtime/Adaptery.h"
#include "platform/runtime/Odczyty.h"
#include "platform/funkcje/dane/PolaRekordu.h"

namespace {

using skroty::L;
using skroty::T;

int kluczDaty(const Data& d) { return d.pusta() ? 0 : KluczMiesiaca(d.rok(), d.miesiac()); }

int kluczTekstu(std::string_view t) {
  std::string s = AllTrim(t);
  if (s.size() != 6 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
  int k = std::stoi(s);
  return MiesiacKlucza(k) >= 1 && MiesiacKlucza(k) <= 12 ? k : 0;
}

Data ostatniDzien(int klucz) { return Data::ostatniDzienMiesiaca(RokKlucza(klucz), MiesiacKlucza(klucz)); }

// A modernisation (MT) or a value correction (PK) of the asset.
struct Dokument {
  int64_t id = 0;
  int rok = 0;
  std::string symbol;
  Data data;
  Liczba wartosc;     // MT: the improvement; PK: the correction of the initial value
  Liczba umorzenie;   // PK: the correction of the write-down
  bool rozliczony = false;
  // An improvement counts from the month after it (art. 22g ust. 17); a
  // correction of the write-down in its own month.
  int kluczWartosci() const { return NastepnyMiesiac(kluczDaty(data)); }
  int kluczUmorzenia() const { return kluczDaty(data); }
};

std::vector<Dokument> dokumenty(const std::string& nr, int doRoku) {
  std::vector<Dokument> w;
  if (nr.empty()) return w;
  KazdyWiersz("FROM DOKUMENT WHERE NR_INWEN={1} AND ROK<={2}", {Wartosc(nr), Wartosc(doRoku)}, [&] {
    std::string s = Upper(T(FieldGet("DOKUMENT")));
    if (s != "MT" && s != "PK") return;
    Dokument d;
    d.id = IdRekordu();
    d.rok = FieldGet("ROK").calkowitaLub(0);
    d.symbol = s;
    d.data = FieldGet("DATA_DOK").dataLub();
    d.wartosc = s == "MT" ? L(FieldGet("WARTOSC")) : L(FieldGet("ZM_WINWEN"));
    if (s == "PK") d.umorzenie = L(FieldGet("ZM_WUMORZ"));
    d.rozliczony = FieldGet("ROZLICZ").logicznaLub(false);
    w.push_back(std::move(d));
  });
  return w;
}

// The asset's booked write-offs of a year by month.
std::map<int, Liczba> zaksiegowane(const std::string& nr, int rok) {
  std::map<int, Liczba> w;
  if (nr.empty()) return w;
  KazdyWiersz("FROM AMORTYZ WHERE ROK={1} AND NR_INWEN={2}", {Wartosc(rok), Wartosc(nr)}, [&] {
    int m = FieldGet("MSC_AMO").calkowitaLub(0);
    if (m < 1 || m > 12) return;
    w[KluczMiesiaca(rok, m)] += L(FieldGet("WARTOSC"));
  });
  return w;
}

int ostatniMiesiac(int rok) {
  int m = 0;
  KazdyWiersz("FROM AMORTYZ WHERE ROK={1}", {Wartosc(rok)}, [&] { m = std::max(m, FieldGet("MSC_AMO").calkowitaLub(0)); });
  return std::min(m, 12);
}

// The card (the current record) as the engine reads it.
struct Karta {
  std::string nr, kst, sezon, czestotliwosc;
  Liczba wartoscPoczatkowa, umorzenie, stawka, wspolczynnik, odpisMiesieczny, wart50, wart100;
  int metoda = 0, pierwszyMiesiac = 0;
  bool sezonWSkaliRoku = false, wylaczona = false, trzy = false, piecdziesiat = false, sto = false;
  Data dataZakupu, dataPrzyjecia, dataLikwidacji;
};

using PoleBiezacegoRekordu::pole;

std::optional<Karta> biezacaKarta() {
  if (WybranyObszar() == 0 || Eof()) return std::nullopt;
  Karta k;
  k.nr = T(pole("NR_INWEN"));
  k.kst = T(pole("GR_RODZ"));
  k.wartoscPoczatkowa = L(pole("WART_POCZ"));
  k.umorzenie = L(pole("UMORZENIE"));
  k.metoda = pole("AMORTYZ").calkowitaLub(0);
  k.stawka = L(pole("QX_AMORT"));
  k.wspolczynnik = L(pole("WSKAZNIK"));
  k.czestotliwosc = Upper(T(pole("CZEST_O")));
  k.sezon = pole("SEZON").tekstLub("");
  k.sezonWSkaliRoku = pole("SEZONR").logicznaLub(false);
  k.odpisMiesieczny = L(pole("MIES_OA"));
  k.pierwszyMiesiac = kluczTekstu(pole("MIES_NAMOR").tekstLub(""));
  k.wylaczona = pole("BRAK_AMO").logicznaLub(false);
  k.dataZakupu = pole("DATA_ZAK").dataLub();
  k.dataPrzyjecia = pole("DATA_PRZ").dataLub();
  k.dataLikwidacji = pole("DATA_LIK").dataLub();
  k.trzy = pole("TRZY").logicznaLub(false);
  k.piecdziesiat = pole("PIECDZIES").logicznaLub(false);
  k.sto = pole("STO").logicznaLub(false);
  k.wart50 = L(pole("WART_50"));
  k.wart100 = L(pole("WART_100"));
  // A card without its first month starts the month after it was put into use (art. 22h ust. 1 pkt 1).
  if (k.pierwszyMiesiac == 0 && !k.dataPrzyjecia.pusta()) k.pierwszyMiesiac = NastepnyMiesiac(kluczDaty(k.dataPrzyjecia));
  return k;
}

Liczba sumaWartosci(const std::vector<Dokument>& d, bool tylkoRozliczone) {
  Liczba s;
  for (const auto& x : d)
    if (!tylkoRozliczone || x.rozliczony) s += x.wartosc;
  return s;
}

Liczba nierozliczoneUmorzenie(const std::vector<Dokument>& d, int doKlucza = 999999) {
  Liczba s;
  for (const auto& x : d)
    if (!x.rozliczony && x.kluczUmorzenia() <= doKlucza) s += x.umorzenie;
  return s;
}

// The schedule of the card over the accounting year and on: it starts in
// January from the write-down at the start of the year (the card's less what
// the year's runs and settled corrections added to it) and keeps what the
// runs booked.
struct Symulacja {
  Karta karta;
  std::vector<Dokument> dokumenty;
  std::map<int, Liczba> odpisy;
  int rok = 0, ostatni = 0;

  HarmonogramAmortyzacji harmonogram(int ustalonyDo) const {
    const int start = KluczMiesiaca(rok, 1);
    ParametryAmortyzacji p;
    p.wartoscPoczatkowa = karta.wartoscPoczatkowa;
    p.umorzenie = karta.umorzenie;
    for (const auto& [k, v] : odpisy) p.umorzenie -= v;
    for (const auto& d : dokumenty) {
      if (d.kluczWartosci() < start) p.wartoscPoczatkowa += d.wartosc;
      else p.zmiany.push_back({d.kluczWartosci(), d.wartosc, Liczba(0)});
      if (d.kluczUmorzenia() < start) {
        if (!d.rozliczony) p.umorzenie += d.umorzenie;
      } else {
        if (d.rozliczony) p.umorzenie -= d.umorzenie;
        p.zmiany.push_back({d.kluczUmorzenia(), Liczba(0), d.umorzenie});
      }
    }
    p.metoda = karta.wylaczona ? MetodaBrak : karta.metoda;
    p.stawka = karta.stawka;
    p.wspolczynnik = karta.wspolczynnik;
    p.czestotliwosc = karta.czestotliwosc.empty() ? 'M' : karta.czestotliwosc[0];
    p.sezon = karta.sezon;
    p.sezonWSkaliRoku = karta.sezonWSkaliRoku;
    p.pierwszyMiesiac = karta.pierwszyMiesiac;
    p.miesiacLikwidacji = kluczDaty(karta.dataLikwidacji);
    p.odpisMiesiecznyPierwszegoRoku = karta.metoda == MetodaDegresywna ? karta.odpisMiesieczny : Liczba(0);
    // One-off write-offs on the day of putting into use: 30 % (art. 22k ust. 4
    // in its wording up to 2006), up to 50 000 euro (art. 22k ust. 7) and up to
    // 100 000 zł (art. 22k ust. 14), in the month of putting into use.
    if ((karta.trzy || karta.piecdziesiat || karta.sto) && !karta.dataPrzyjecia.pusta()) {
      p.miesiacJednorazowego = kluczDaty(karta.dataPrzyjecia);
      if (karta.piecdziesiat) p.odpisJednorazowy += karta.wart50;
      if (karta.sto) p.odpisJednorazowy += karta.wart100;
      if (karta.trzy) p.odpisJednorazowy += Zaokraglij(FunkcjeAmortyzacji::wartoscPoczatkowaPelna(karta.nr, karta.wartoscPoczatkowa) * Liczba(30) / Liczba(100), 2);
    }
    const bool mieszkalny = PrzepisyAmortyzacji::mieszkalny(karta.kst);
    const Data zakup = karta.dataZakupu;
    // Whether a year has suspended months at all, asked once a year: a
    // forecast runs over years the company has no row for yet.
    auto zawieszenia = std::make_shared<std::map<int, bool>>();
    p.bezOdpisu = [mieszkalny, zakup, zawieszenia](int k) {
      // No write-offs while the business is suspended (art. 22c pkt 5), nor of
      // residential buildings and flats (art. 22c pkt 2).
      const int rok = RokKlucza(k);
      auto it = zawieszenia->find(rok);
      if (it == zawieszenia->end()) {
        bool ktorykolwiek = false;
        for (int m = 1; m <= 12 && !ktorykolwiek; ++m) ktorykolwiek = FunkcjeAmortyzacji::CzyFirmaZawieszona(rok, m);
        it = zawieszenia->emplace(rok, ktorykolwiek).first;
      }
      if (it->second && FunkcjeAmortyzacji::CzyFirmaZawieszona(rok, MiesiacKlucza(k))) return true;
      return mieszkalny && !PrzepisyAmortyzacji::mieszkalnyAmortyzowany(zakup, rok, MiesiacKlucza(k));
    };
    HarmonogramAmortyzacji h(std::move(p), start);
    h.zaksiegowane(odpisy, ustalonyDo);
    return h;
  }
};

std::optional<Symulacja> symulacja() {
  auto k = biezacaKarta();
  if (!k) return std::nullopt;
  Symulacja s;
  s.rok = RokKsiegowy();
  s.karta = *k;
  s.dokumenty = dokumenty(k->nr, s.rok);
  s.odpisy = zaksiegowane(k->nr, s.rok);
  s.ostatni = ostatniMiesiac(s.rok);
  return s;
}

// What a forecast keeps between calls for one asset: its months to the end of a year.
struct StanPrognozy : Obiekt {
  std::string nr;
  int rok = 0, doKlucza = 0, ustalonyDo = 0;
  std::map<int, OdpisMiesiaca> odpisy;
};
Rejestracja<StanPrognozy> rejStanu("StanPrognozyAmortyzacji", "", "Vuvaroza", [](Definicja<StanPrognozy>&) {});

// Settles the asset's documents dated up to the month: answers the write-down
// corrections they bring into the card.
Liczba rozlicz(const std::vector<Dokument>& d, int klucz) {
  Liczba umorzenie;
  for (const auto& x : d) {
    // Only the accounting year's table is written; an earlier year's rows are its own.
    if (x.rozliczony || kluczDaty(x.data) > klucz || x.rok != RokKsiegowy()) continue;
    KontekstZbioru k;
    OTWORZZBIOR("DOKUMENT", Wartosc(), Wartosc(), Wartosc(false));
    UstawFiltrSQL("ID={1}", {Wartosc(static_cast<long long>(x.id))});
    DbGoTop();
    if (!Eof() && FORCERECLOCK()) {
      FieldPut("ROZLICZ", true);
      RECUNLOCK();
      umorzenie += x.umorzenie;
    }
    ZamknijZbior();
  }
  return umorzenie;
}

// The run's write-off of a month, written into the card (locked by the run)
// with the corrections of the write-down settled up to that month.
WynikPrzeliczenia naliczenieMiesiaca(int k) {
  WynikPrzeliczenia w;
  w.odpis = Liczba(0).zeSkala(2);
  auto sym = symulacja();
  if (!sym) return w;
  // The months before it keep what the runs booked for them.
  const int ustalonyDo = RokKlucza(k) == sym->rok && MiesiacKlucza(k) > 1 ? k - 1 : 0;
  HarmonogramAmortyzacji h = sym->harmonogram(ustalonyDo);
  const OdpisMiesiaca m = h.doMiesiaca(k);
  w.odpis = m.odpis;
  w.metoda = sym->karta.wylaczona ? sym->karta.metoda : m.metoda;
  Liczba umorzenie = sym->karta.umorzenie + w.odpis + rozlicz(sym->dokumenty, k);
  FieldPut("UMORZENIE", umorzenie);
  FieldPut("WART_INWEN", FunkcjeAmortyzacji::wartoscInwentarzowa(sym->karta.nr, sym->karta.wartoscPoczatkowa, umorzenie));
  // Once an improvement counts, a straight-line card's monthly write-off is
  // the rate on the raised initial value (art. 22g ust. 17, art. 22i ust. 1).
  if (!sym->karta.wylaczona && sym->karta.metoda == MetodaLiniowa && m.metoda == MetodaLiniowa &&
      !(m.wartoscPoczatkowa == sym->karta.wartoscPoczatkowa))
    FieldPut("MIES_OA", Wartosc(h.odpisMiesieczny()));
  if (w.odpis.znak() > 0) FieldPut("DATA_OAM", ostatniDzien(k));
  w.umorzenie = umorzenie;
  return w;
}
}  // namespace

// ---- months

std::string FunkcjeAmortyzacji::NumerycznyMiesiacAmortyzacji(int miesiac, int rok) {
  int k = KluczMiesiaca(rok, miesiac);
  if (k == 0) return "";
  char b[16];
  std::snprintf(b, sizeof b, "%04d%02d", RokKlucza(k), MiesiacKlucza(k));
  return b;
}

std::string FunkcjeAmortyzacji::NumerycznyMiesiacAmortyzacji(const Data& d) {
  return d.pusta() ? "" : NumerycznyMiesiacAmortyzacji(d.miesiac(), d.rok());
}

std::string FunkcjeAmortyzacji::SlownyMiesiacAmortyzacji(std::string_view klucz) {
  int k = kluczTekstu(klucz);
  if (k == 0) return "";
  const Wartosc& nazwy = ZmiennePubliczne::instancja().pobierz("MiesiacE");
  std::string nazwa = nazwy.jestTablica() ? AllTrim(nazwy[static_cast<size_t>(MiesiacKlucza(k))].tekstLub("")) : "";
  if (nazwa.empty()) nazwa = std::to_string(MiesiacKlucza(k));
  return nazwa + " " + std::to_string(RokKlucza(k));
}

int FunkcjeAmortyzacji::OstatniMiesiacAmortyzacji() { return ostatniMiesiac(RokKsiegowy()); }

bool FunkcjeAmortyzacji::BylaAmortyzacjaDlaSrodka(std::string_view nrInwen) {
  std::string nr = AllTrim(nrInwen);
  if (nr.empty()) return false;
  bool byla = false;
  KazdyWiersz("FROM AMORTYZ WHERE NR_INWEN={1} AND ROK<={2}", {Wartosc(nr), Wartosc(RokKsiegowy())}, [&] { byla = true; });
  return byla;
}

bool FunkcjeAmortyzacji::CzyFirmaZawieszona(int rok, int miesiac) {
  auto f = Host().obiekt("oFirma");
  if (!f) return false;
  const Wartosc a[] = {Wartosc(miesiac), Wartosc(rok)};
  return f->wyslij("zawieszona", a).logicznaLub(false);
}

// ---- values

Liczba FunkcjeAmortyzacji::wartoscPoczatkowaPelna(std::string_view nrInwen, const Liczba& wp) {
  return wp + sumaWartosci(dokumenty(AllTrim(nrInwen), RokKsiegowy()), false);
}

Liczba FunkcjeAmortyzacji::wartoscPoczatkowa(std::string_view nrInwen, const Liczba& wp) { return wartoscPoczatkowaPelna(nrInwen, wp); }

Liczba FunkcjeAmortyzacji::wartoscPoczatkowaRozliczona(std::string_view nrInwen, const Liczba& wp) {
  return wp + sumaWartosci(dokumenty(AllTrim(nrInwen), RokKsiegowy()), true);
}

Liczba FunkcjeAmortyzacji::wartoscInwentarzowa(std::string_view nrInwen, const Liczba& wp, const Liczba& umorzenie) {
  auto d = dokumenty(AllTrim(nrInwen), RokKsiegowy());
  Liczba w = wp + sumaWartosci(d, false) - umorzenie - nierozliczoneUmorzenie(d);
  return w.znak() < 0 ? Liczba(0).zeSkala(2) : w;
}

std::optional<Liczba> FunkcjeAmortyzacji::WartoscInwentarzowaSrodkaTrwalego(std::string_view nrInwen, std::string_view klucz) {
  const std::string nr = AllTrim(nrInwen);
  const int k = kluczTekstu(klucz);
  if (nr.empty() || k == 0) return std::nullopt;
  const int rok = RokKlucza(k);
  if (rok > RokKsiegowy() || (rok == RokKsiegowy() && MiesiacKlucza(k) > OstatniMiesiacAmortyzacji())) return std::nullopt;
  std::optional<std::pair<Liczba, Liczba>> karta;
  KazdyWiersz("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", {Wartosc(rok), Wartosc(nr)},
              [&] { karta = {L(FieldGet("WART_POCZ")), L(FieldGet("UMORZENIE"))}; });
  if (!karta) return std::nullopt;
  // The write-down at the end of the month: the card's less the year's later
  // write-offs and later settled corrections, with the unsettled ones up to it.
  Liczba umorzenie = karta->second;
  for (const auto& [m, v] : zaksiegowane(nr, rok))
    if (m > k) umorzenie -= v;
  Liczba wartosc = karta->first;
  for (const auto& d : dokumenty(nr, rok)) {
    if (kluczDaty(d.data) <= k) wartosc += d.wartosc;
    if (d.rozliczony && d.kluczUmorzenia() > k && d.rok == rok) umorzenie -= d.umorzenie;
    if (!d.rozliczony && d.kluczUmorzenia() <= k) umorzenie += d.umorzenie;
  }
  return wartosc - umorzenie;
}

// ---- the current record

WynikPrzeliczenia FunkcjeAmortyzacji::przelicz(int rok, int miesiac, bool naliczenie, std::optional<Liczba> pozostalo, const Wartosc& stan) {
  WynikPrzeliczenia w;
  w.odpis = Liczba(0).zeSkala(2);
  const int k = KluczMiesiaca(rok, miesiac);
  const int rokKsiegowy = RokKsiegowy();
  // Nothing before the accounting year; nothing past any asset's life.
  if (k == 0 || k < KluczMiesiaca(rokKsiegowy, 1) || rok > rokKsiegowy + 200) return w;
  if (naliczenie) return naliczenieMiesiaca(k);

  // A forecast: the months of the asset to the end of the month's year, kept
  // in the state for the next month asked of the same asset.
  std::shared_ptr<StanPrognozy> s;
  if (stan.jestObiekt()) s = std::dynamic_pointer_cast<StanPrognozy>(stan.obiekt());
  auto karta = biezacaKarta();
  if (!karta) return w;
  if (!s || s->nr != karta->nr || s->rok != rokKsiegowy || k > s->doKlucza) {
    auto sym = symulacja();
    s = std::make_shared<StanPrognozy>();
    s->nr = sym->karta.nr;
    s->rok = rokKsiegowy;
    s->doKlucza = KluczMiesiaca(rok, 12);
    // Every month already computed keeps what the run booked.
    s->ustalonyDo = sym->ostatni > 0 ? KluczMiesiaca(rokKsiegowy, sym->ostatni) : 0;
    HarmonogramAmortyzacji h = sym->harmonogram(s->ustalonyDo);
    for (OdpisMiesiaca x; x.klucz < s->doKlucza;) {
      x = h.nastepny();
      s->odpisy[x.klucz] = x;
    }
  }
  const OdpisMiesiaca& m = s->odpisy[k];
  if (pozostalo) {
    // The month's write-off, at most what is still to be written off.
    w.odpis = std::min(m.odpis, std::max(*pozostalo, Liczba(0)));
  } else {
    // Without that value: the write-offs still to come up to the month, from
    // the month after the last one computed (the liquidation's write-off).
    for (const auto& [kk, x] : s->odpisy)
      if (kk > s->ustalonyDo && kk <= k) w.odpis += x.odpis;
  }
  w.umorzenie = m.umorzenie;
  w.metoda = karta->wylaczona ? karta->metoda : m.metoda;
  w.stan = Wartosc(ObiektPtr(s));
  return w;
}

Liczba FunkcjeAmortyzacji::odpisLikwidacji(const Data& likwidacja) {
  Liczba w = Liczba(0).zeSkala(2);
  const int k = kluczDaty(likwidacja);
  const int rokKsiegowy = RokKsiegowy();
  if (k == 0 || k < KluczMiesiaca(rokKsiegowy, 1) || likwidacja.rok() > rokKsiegowy + 200) return w;
  auto sym = symulacja();
  if (!sym) return w;
  sym->karta.dataLikwidacji = likwidacja;
  const int ustalonyDo = sym->ostatni > 0 ? KluczMiesiaca(rokKsiegowy, sym->ostatni) : 0;
  HarmonogramAmortyzacji h = sym->harmonogram(ustalonyDo);
  for (OdpisMiesiaca x; x.klucz < k;) {
    x = h.nastepny();
    if (x.klucz > ustalonyDo && x.klucz <= k) w += x.odpis;
  }
  return w;
}

std::string FunkcjeAmortyzacji::dataZakonczeniaAmortyzacji() {
  auto sym = symulacja();
  if (!sym) return "";
  HarmonogramAmortyzacji h = sym->harmonogram(sym->ostatni > 0 ? KluczMiesiaca(sym->rok, sym->ostatni) : 0);
  int k = h.miesiacZakonczenia();
  if (k == 0) return "";
  return SlownyMiesiacAmortyzacji(NumerycznyMiesiacAmortyzacji(MiesiacKlucza(k), RokKlucza(k)));
}

int FunkcjeAmortyzacji::liczbaMiesiecy() {
  if (WybranyObszar() == 0 || Eof()) return 12;
  return HarmonogramAmortyzacji::liczbaMiesiecy(pole("SEZON").tekstLub(""), pole("SEZONR").logicznaLub(false));
}

Liczba FunkcjeAmortyzacji::odpisWKoszty(int rok, int miesiac, const Liczba& odpis) {
  if (WybranyObszar() == 0 || Eof() || KluczMiesiaca(rok, miesiac) == 0) return odpis;
  Liczba w = odpis;
  if (pole("SAMOCHOD").logicznaLub(false)) {
    Liczba limit = PrzepisyAmortyzacji::limitSamochodu(pole("DATA_PRZ").dataLub(), Data::ostatniDzienMiesiaca(rok, miesiac),
                                                       RodzajSamochoduZKodu(pole("SAM_RODZ").tekstLub("")), L(pole("KURS")));
    w = PrzepisyAmortyzacji::odpisSamochoduWKoszty(w, wartoscPoczatkowaPelna(T(pole("NR_INWEN")), L(pole("WART_POCZ"))), limit);
  }
  if (pole("KUP").logicznaLub(false)) w = PrzepisyAmortyzacji::czescWKoszty(w, L(pole("KUP_PROC")));
  return w;
}

Liczba FunkcjeAmortyzacji::odpisyWKosztach(const Data& doDnia, const Liczba& umorzenie) {
  if (WybranyObszar() == 0 || Eof() || doDnia.pusta()) return Liczba(0).zeSkala(2);
  const std::string nr = T(pole("NR_INWEN"));
  const int k = kluczDaty(doDnia);
  std::vector<std::pair<int, Liczba>> odpisy;
  KazdyWiersz("FROM AMORTYZ WHERE NR_INWEN={1} AND ROK<={2}", {Wartosc(nr), Wartosc(doDnia.rok())}, [&] {
    const int m = FieldGet("MSC_AMO").calkowitaLub(0);
    const int kk = KluczMiesiaca(FieldGet("ROK").calkowitaLub(0), m);
    if (m >= 1 && m <= 12 && kk != 0 && kk <= k) odpisy.emplace_back(kk, L(FieldGet("WARTOSC")));
  });
  Liczba wKosztach = Liczba(0).zeSkala(2), reszta = umorzenie;
  for (const auto& [kk, odpis] : odpisy) {
    wKosztach += odpisWKoszty(RokKlucza(kk), MiesiacKlucza(kk), odpis);
    reszta -= odpis;
  }
  if (reszta.znak() > 0) wKosztach += odpisWKoszty(doDnia.rok(), doDnia.miesiac(), reszta);
  return wKosztach;
}

std::string FunkcjeAmortyzacji::czestotliwoscOdpisu(std::string_view kod) {
  std::string k = Upper(AllTrim(kod));
  if (k.empty() || k == "M") return "miesięczna";
  if (k == "K") return "kwartalna";
  if (k == "R") return "roczna";
  return "";
}

std::filesystem::path FunkcjeAmortyzacji::tabela(int rok, std::optional<int> miesiac, std::string_view nazwa) {
  // Only the three asset tables: the name never becomes a path of its own.
  std::string n = Upper(AllTrim(nazwa));
  if (n != "SRODKI" && n != "DOKUMENT" && n != "AMORTYZ")
    throw BladWykonania("Tabela „" + std::string(nazwa) + "” nie jest tabelą środków trwałych.");
  if (rok < 1900 || rok > 2999) throw BladWykonania("Nieprawidłowy rok tabeli środków trwałych: " + std::to_string(rok) + ".");
  auto folder = Host().katalogRoku(rok);
  if (miesiac) {
    if (*miesiac < 1 || *miesiac > 12) throw BladWykonania("Nieprawidłowy miesiąc punktu przywracania: " + std::to_string(*miesiac) + ".");
    char b[8];
    std::snprintf(b, sizeof b, "QX-%02d", *miesiac);
    folder /= b;
  }
  return folder / n;
}

std::optional<Liczba> FunkcjeAmortyzacji::limitJednorazowy(int rok) {
  std::optional<Liczba> w;
  KazdyWiersz("FROM WSQX WHERE ROK={1}", {Wartosc(rok)}, [&] {
    Liczba l = L(FieldGet("LIMITDM"));
    if (l.znak() > 0) w = l;
  });
  if (w) return w;
  return PrzepisyAmortyzacji::limitJednorazowyStatutowy(rok);
}

std::optional<Liczba> FunkcjeAmortyzacji::pozostalyLimitJednorazowy(int rok) {
  auto limit = limitJednorazowy(rok);
  if (!limit) return std::nullopt;
  Liczba wykorzystany;
  KazdyWiersz("FROM SRODKI WHERE ROK={1}", {Wartosc(rok)}, [&] {
    Data d = FieldGet("DATA_PRZ").dataLub();
    if (FieldGet("PIECDZIES").logicznaLub(false) && !d.pusta() && d.rok() == rok) wykorzystany += L(FieldGet("WART_50"));
  });
  return *limit - wykorzystany;
}

#include "HarmonogramAmortyzacji.h"

#include <algorithm>

int KluczMiesiaca(int rok, int miesiac) {
  if (miesiac < 1 || rok < 1) return 0;
  rok += (miesiac - 1) / 12;
  miesiac = (miesiac - 1) % 12 + 1;
  return rok * 100 + miesiac;
}

int NastepnyMiesiac(int k) { return KluczMiesiaca(RokKlucza(k), MiesiacKlucza(k) + 1); }

namespace {
const Liczba kSto(100);

Liczba nieUjemna(const Liczba& x) { return x.znak() < 0 ? Liczba(0).zeSkala(2) : x; }
}  // namespace

HarmonogramAmortyzacji::HarmonogramAmortyzacji(ParametryAmortyzacji p, int odKlucza)
    : p_(std::move(p)), k_(odKlucza), um_(p_.umorzenie), metoda_(p_.metoda), pierwszyRok_(RokKlucza(odKlucza)), wsp_(p_.wspolczynnik) {
  std::stable_sort(p_.zmiany.begin(), p_.zmiany.end(), [](const auto& a, const auto& b) { return a.klucz < b.klucz; });
  // Changes from before the start are already in the values the schedule starts from.
  while (zmiana_ < p_.zmiany.size() && p_.zmiany[zmiana_].klucz < k_) ++zmiana_;
  if (p_.stawka.znak() < 0) p_.stawka = Liczba(0);
  if (wsp_.znak() <= 0) wsp_ = Liczba(1);
}

void HarmonogramAmortyzacji::zaksiegowane(std::map<int, Liczba> odpisy, int ustalonyDo) {
  zaksiegowane_ = std::move(odpisy);
  ustalonyDo_ = ustalonyDo;
}

int HarmonogramAmortyzacji::liczbaMiesiecy(const std::string& sezon, bool wSkaliRoku) {
  int n = 0;
  for (size_t i = 0; i < sezon.size() && i < 12; ++i)
    if (sezon[i] == 'T') ++n;
  // No month marked is no season: the year's twelve months.
  return n == 0 || wSkaliRoku ? 12 : n;
}

bool HarmonogramAmortyzacji::wSezonie(int miesiac) const {
  if (std::count(p_.sezon.begin(), p_.sezon.begin() + std::min<size_t>(12, p_.sezon.size()), 'T') == 0) return true;
  return static_cast<size_t>(miesiac) <= p_.sezon.size() && p_.sezon[static_cast<size_t>(miesiac - 1)] == 'T';
}

Liczba HarmonogramAmortyzacji::odpisMiesieczny() const {
  if (metoda_ == MetodaDegresywna) return miesieczny_;
  if (metoda_ != MetodaLiniowa) return Liczba(0);
  // Straight-line on the initial value as it stands this month (art. 22i ust. 1).
  int n = liczbaMiesiecy(p_.sezon, p_.sezonWSkaliRoku);
  return (p_.wartoscPoczatkowa * wsp_ * p_.stawka).podziel(kSto * Liczba(n), 2);
}

// A new year of a degressive asset: the rate on the value less the write-offs
// at the start of the year, unless straight-line gives at least as much, from
// which year on the asset stays straight-line (art. 22k ust. 1).
void HarmonogramAmortyzacji::ustalRok(int rok) {
  rok_ = rok;
  roczneWRoku_ = naleznyWRoku_ = Liczba(0);
  doPokrycia_ = pozostalo() - naliczone_;
  if (metoda_ != MetodaDegresywna) return;
  int n = liczbaMiesiecy(p_.sezon, p_.sezonWSkaliRoku);
  Liczba netto = nieUjemna(p_.wartoscPoczatkowa - um_);
  if (rok == pierwszyRok_ && p_.odpisMiesiecznyPierwszegoRoku.znak() > 0) {
    miesieczny_ = p_.odpisMiesiecznyPierwszegoRoku;
    // The card's amount is the year's instalment of the rate on the value
    // less the write-offs, or one entered for an opening balance within a
    // year, which is then the year's measure as it stands.
    rocznyDegresywny_ = netto * wsp_ * p_.stawka;
    if (!(rocznyDegresywny_.podziel(kSto * Liczba(n), 2) == miesieczny_)) rocznyDegresywny_ = miesieczny_ * Liczba(n) * kSto;
    return;
  }
  Liczba degresywny = Zaokraglij(netto * wsp_ * p_.stawka / kSto, 2);
  Liczba liniowy = Zaokraglij(p_.wartoscPoczatkowa * p_.stawka / kSto, 2);
  if (liniowy >= degresywny) {
    metoda_ = MetodaLiniowa;
    wsp_ = Liczba(1);
    return;
  }
  rocznyDegresywny_ = netto * wsp_ * p_.stawka;
  miesieczny_ = rocznyDegresywny_.podziel(kSto * Liczba(n), 2);
}

Liczba HarmonogramAmortyzacji::podstawaRoczna() const {
  if (metoda_ == MetodaDegresywna) return rocznyDegresywny_;
  return p_.wartoscPoczatkowa * wsp_ * p_.stawka;
}

bool HarmonogramAmortyzacji::miesiacOdpisu(int k) const {
  if (metoda_ == MetodaBrak || k < p_.pierwszyMiesiac) return false;
  if (p_.miesiacLikwidacji != 0 && k > p_.miesiacLikwidacji) return false;
  return wSezonie(MiesiacKlucza(k)) && !(p_.bezOdpisu && p_.bezOdpisu(k));
}

// No later month of the year has a regular write-off due.
bool HarmonogramAmortyzacji::ostatniWRoku(int k) const {
  for (int m = MiesiacKlucza(k) + 1; m <= 12; ++m)
    if (miesiacOdpisu(KluczMiesiaca(RokKlucza(k), m))) return false;
  return true;
}

OdpisMiesiaca HarmonogramAmortyzacji::nastepny() {
  const int k = k_;
  k_ = NastepnyMiesiac(k_);
  const int m = MiesiacKlucza(k);
  const bool nowyRok = RokKlucza(k) != rok_;

  if (nowyRok) {
    // Improvements of January count from the year's own value.
    for (; zmiana_ < p_.zmiany.size() && p_.zmiany[zmiana_].klucz <= k; ++zmiana_) {
      p_.wartoscPoczatkowa += p_.zmiany[zmiana_].wartoscPoczatkowa;
      um_ += p_.zmiany[zmiana_].umorzenie;
    }
    ustalRok(RokKlucza(k));
  }
  for (; zmiana_ < p_.zmiany.size() && p_.zmiany[zmiana_].klucz <= k; ++zmiana_) {
    const auto& z = p_.zmiany[zmiana_];
    p_.wartoscPoczatkowa += z.wartoscPoczatkowa;
    um_ += z.umorzenie;
    doPokrycia_ += z.wartoscPoczatkowa - z.umorzenie;
    // Within a degressive year its amount grows by the rate on the improvement.
    if (metoda_ == MetodaDegresywna) {
      int n = liczbaMiesiecy(p_.sezon, p_.sezonWSkaliRoku);
      rocznyDegresywny_ += z.wartoscPoczatkowa * wsp_ * p_.stawka;
      miesieczny_ += (z.wartoscPoczatkowa * wsp_ * p_.stawka).podziel(kSto * Liczba(n), 2);
    }
  }

  const bool poLikwidacji = p_.miesiacLikwidacji != 0 && k > p_.miesiacLikwidacji;
  const bool ostatni = p_.miesiacLikwidacji != 0 && k == p_.miesiacLikwidacji;
  const Liczba pozostaje = pozostalo();
  const bool jednorazowy = k == p_.miesiacJednorazowego && !poLikwidacji;
  // What is left for the regular write-off once the instalments not yet
  // booked and this month's one-off write-off are taken.
  Liczba wolne = pozostaje - naliczone_;
  if (jednorazowy) {
    wolne -= p_.odpisJednorazowy;
    doPokrycia_ -= p_.odpisJednorazowy;
  }

  Liczba nalezny;
  if (miesiacOdpisu(k)) {
    if (metoda_ == MetodaJednorazowa) {
      // One-off method: the whole value in the first month (art. 22d ust. 1, art. 22f ust. 3).
      nalezny = nieUjemna(wolne);
    } else {
      const int n = liczbaMiesiecy(p_.sezon, p_.sezonWSkaliRoku);
      const Liczba nK = kSto * Liczba(n);
      roczneWRoku_ += podstawaRoczna();
      nalezny = odpisMiesieczny();
      // The year's last instalment makes the year's sum its annual amount.
      if (ostatniWRoku(k)) nalezny = nieUjemna(roczneWRoku_.podziel(nK, 2) - naleznyWRoku_);
      // The annual amounts reach what was left: this month ends depreciation.
      // Earlier years' rounding may leave up to half a grosz a year.
      const int lata = p_.pierwszyMiesiac ? std::max(0, RokKlucza(k) - RokKlucza(p_.pierwszyMiesiac)) : 0;
      if (roczneWRoku_ >= (doPokrycia_ - Liczba::zMantysy(5 * lata, 3)) * nK) nalezny = nieUjemna(wolne);
      nalezny = std::min(nalezny, nieUjemna(wolne));
      naleznyWRoku_ += nalezny;
    }
  }
  naliczone_ += nalezny;

  // A quarter's or a year's instalment is booked in its last month, or in the
  // month depreciation ends with the liquidation (art. 22h ust. 4).
  char f = p_.czestotliwosc;
  bool koniecOkresu = metoda_ == MetodaJednorazowa || ostatni || m == 12;
  if (f == 'K' || f == 'k') koniecOkresu = koniecOkresu || m % 3 == 0;
  else if (f != 'R' && f != 'r') koniecOkresu = true;
  Liczba odpis;
  if (koniecOkresu) {
    odpis = naliczone_;
    naliczone_ = Liczba(0);
  }
  if (jednorazowy) odpis += p_.odpisJednorazowy;
  // Never more than is left, never below nothing.
  odpis = std::min(nieUjemna(odpis), nieUjemna(pozostaje));

  if (k <= ustalonyDo_) {
    auto it = zaksiegowane_.find(k);
    const Liczba zaksiegowany = it == zaksiegowane_.end() ? Liczba(0) : it->second;
    // What the run booked in place of the computed write-off is off what is left to cover.
    doPokrycia_ -= zaksiegowany - odpis;
    odpis = zaksiegowany;
  }
  um_ += odpis;

  OdpisMiesiaca w;
  w.klucz = k;
  w.odpis = odpis.zeSkala(2);
  w.umorzenie = um_;
  w.wartoscPoczatkowa = p_.wartoscPoczatkowa;
  w.metoda = metoda_;
  return w;
}

OdpisMiesiaca HarmonogramAmortyzacji::doMiesiaca(int klucz) {
  OdpisMiesiaca w;
  w.klucz = klucz;
  w.umorzenie = um_;
  w.wartoscPoczatkowa = p_.wartoscPoczatkowa;
  w.metoda = metoda_;
  w.odpis = Liczba(0).zeSkala(2);
  while (k_ != 0 && k_ <= klucz) w = nastepny();
  return w;
}

bool HarmonogramAmortyzacji::zostaloCosDoZrobienia() const {
  if (zmiana_ < p_.zmiany.size()) return true;
  if (p_.miesiacJednorazowego >= k_ && p_.odpisJednorazowy.znak() > 0) return true;
  return false;
}

int HarmonogramAmortyzacji::miesiacZakonczenia(int horyzont) {
  int ostatni = 0;
  for (int i = 0; i < horyzont; ++i) {
    if (p_.miesiacLikwidacji != 0 && k_ > p_.miesiacLikwidacji) break;
    const bool czeka = !naliczone_.zero() || zostaloCosDoZrobienia();
    if (pozostalo().znak() <= 0 && !czeka) break;
    // Without a method or a rate nothing more is ever written off.
    if (!czeka && RokKlucza(k_) == rok_ && (metoda_ == MetodaBrak || (metoda_ == MetodaLiniowa && odpisMiesieczny().znak() <= 0))) break;
    OdpisMiesiaca w = nastepny();
    if (w.odpis.znak() > 0) ostatni = w.klucz;
  }
  // A value that is never written off has no last month.
  if (pozostalo().znak() > 0 && p_.miesiacLikwidacji == 0) return 0;
  return ostatni;
}

/*
 * Reads the records of a VAT register table and adds them up per rate, per side (sales or
 * purchases), over the whole table and in euro. `wierszeSumyVat` walks the table and copies each
 * record through `WierszSumyVat::biezacy`; `sumyEwidencjiVat` then needs only those copies.
 * Amounts are held by position, in the order of the names in `KwotyVat::pola()`, so reading,
 * lookup by name and addition all rely on that one order.
 */
#include "SumyEwidencjiVat.h"

#include <algorithm>

#include "platform/Funkcje.h"
#include "platform/funkcje/dane/PolaRekordu.h"

namespace {
// The rate slots with VAT, then 0 %, exempt and not subject, by rate code.
const int kKodyStawek[] = {22, 12, 7, 3, 81, 82, 83, 84, 0, StawkiVAT::Zwolnione, StawkiVAT::NiePodlega};

// The fields a row of the totals reads besides its amounts, after them.
enum : size_t { S_REJESTR, S_JPK_SPRZ, S_JPK_ZAK, S_WALUTA, S_KURS_EUR, S_ILE };
// The names after the amounts must stand in the order of the S_ constants, as `biezacy` reads them
// at the count of amounts plus the constant.
PolaRekordu& polaSumyVat() {
  thread_local PolaRekordu p = [] {
    std::vector<std::string> n = KwotyVat::pola();
    for (const char* x : {"REJESTR", "JPK_SPRZ", "JPK_ZAK", "WALUTA", "KURS_EUR"}) n.emplace_back(x);
    return PolaRekordu(std::move(n));
  }();
  return p;
}
}  // namespace

const std::vector<std::string>& KwotyVat::pola() {
  static const std::vector<std::string> p = [] {
    std::vector<std::string> w;
    for (int kod : kKodyStawek) {
      // A rate without a VAT field adds its net field only, so positions can't be worked out from
      // the rate's index.
      w.push_back(StawkiVAT::poleNetto(kod));
      if (const std::string v = StawkiVAT::poleVat(kod); !v.empty()) w.push_back(v);
    }
    for (const char* x : {"BEZODL", "VAT_BEZODL", "VAT_NIEODL", "BRUTTO"}) w.emplace_back(x);
    return w;
  }();
  return p;
}

Liczba KwotyVat::kwota(const std::string& pole) const {
  const auto& p = pola();
  const auto it = std::find(p.begin(), p.end(), pole);
  // An unknown field name gives zero, not an error.
  return it == p.end() ? Liczba(0) : k_[static_cast<size_t>(it - p.begin())];
}

StawkiVAT::KwotaPola KwotyVat::wedlugPol() const {
  // The function returned keeps a pointer to this object and must not outlive it.
  return [this](const std::string& pole) { return kwota(pole); };
}

KwotyVat& KwotyVat::operator+=(const KwotyVat& k) {
  for (size_t i = 0; i < k_.size(); ++i) k_[i] += k.k_[i];
  return *this;
}

WierszSumyVat WierszSumyVat::biezacy() {
  WierszSumyVat w;
  PolaRekordu& p = polaSumyVat();
  const PolaRekordu::Razem razem(p);
  const size_t n = KwotyVat::pola().size();
  for (size_t i = 0; i < n; ++i) w.kwoty[i] = p.liczba(i);
  w.rejestr = p.calk(n + S_REJESTR);
  w.jpkSprzedaz = p.logiczna(n + S_JPK_SPRZ);
  w.jpkZakup = p.logiczna(n + S_JPK_ZAK);
  w.waluta = std::string(p.tekst(n + S_WALUTA));
  w.kursEuro = p.liczba(n + S_KURS_EUR);
  return w;
}

SumaStawekVat SumaStawekVat::wiersza(const KwotyVat& k) {
  SumaStawekVat s;
  for (int kod : kKodyStawek) {
    const std::string pv = StawkiVAT::poleVat(kod);
    const Liczba n = k.kwota(StawkiVAT::poleNetto(kod)), v = pv.empty() ? Liczba(0) : k.kwota(pv);
    if (n.zero() && v.zero()) continue;
    s.stawki[kod] = {n, v};
    s.netto += n;
    s.vat += v;
  }
  // These two come from their own fields; `netto` above doesn't include BEZODL.
  s.bezOdliczen = k.kwota("BEZODL");
  s.brutto = k.kwota("BRUTTO");
  return s;
}

void SumaStawekVat::dodaj(const SumaStawekVat& s) {
  for (const auto& [kod, x] : s.stawki) {
    stawki[kod].first += x.first;
    stawki[kod].second += x.second;
  }
  netto += s.netto;
  vat += s.vat;
  bezOdliczen += s.bezOdliczen;
  brutto += s.brutto;
}

void SumyStawekRejestrow::dodaj(const WierszSumyVat& w, const SumaStawekVat& s) {
  // One JPK mark is enough to set the register number aside: register 1 with only `jpkZakup` goes
  // to purchases, and both marks put the row on both sides. Unmarked, register 0 goes to neither.
  const bool jpk = w.jpkSprzedaz || w.jpkZakup;
  if (jpk ? w.jpkSprzedaz : w.rejestr == 1) sprzedaz.dodaj(s);
  if (jpk ? w.jpkZakup : w.rejestr > 1) zakupy.dodaj(s);
}

SumyEwidencjiVat sumyEwidencjiVat(const std::vector<WierszSumyVat>& wiersze, const OpcjeSumyVAT& opcjeEuro) {
  SumyEwidencjiVat s;
  for (const auto& w : wiersze) {
    const SumaStawekVat r = SumaStawekVat::wiersza(w.kwoty);
    s.razem.dodaj(r);
    s.strony.dodaj(w, r);
    s.kwoty += w.kwoty;
    // A row of register 0 stays in `razem` and `kwoty`, but not in the register amounts or the
    // euro sums.
    if (w.rejestr == 0) continue;
    s.kwotyWRejestrach += w.kwoty;
    // Each document at its own rate, to the grosz: the register's euro is the sum of its rows'.
    const auto pola = w.kwoty.wedlugPol();
    s.nettoEuro += StawkiVAT::KwotaWEuro(StawkiVAT::SumaNetto(pola, opcjeEuro), w.waluta, w.kursEuro);
    s.vatEuro += StawkiVAT::KwotaWEuro(StawkiVAT::SumaVat(pola), w.waluta, w.kursEuro);
    s.bruttoEuro += StawkiVAT::KwotaWEuro(StawkiVAT::SumaBrutto(pola, opcjeEuro), w.waluta, w.kursEuro);
  }
  return s;
}

Liczba SumyEwidencjiVat::netto(const OpcjeSumyVAT& o) const { return StawkiVAT::SumaNetto(kwotyWRejestrach.wedlugPol(), o); }
Liczba SumyEwidencjiVat::vat() const { return StawkiVAT::SumaVat(kwotyWRejestrach.wedlugPol()); }
Liczba SumyEwidencjiVat::brutto(const OpcjeSumyVAT& o) const { return StawkiVAT::SumaBrutto(kwotyWRejestrach.wedlugPol(), o); }

std::vector<WierszSumyVat> wierszeSumyVat() {
  std::vector<WierszSumyVat> w;
  const long bylo = RecNo();
  for (DbGoTop(); !Eof(); DbSkip()) w.push_back(WierszSumyVat::biezacy());
  // The walk ends past the last record, so the caller's position is put back.
  if (bylo > 0) DbGoto(bylo);
  return w;
}

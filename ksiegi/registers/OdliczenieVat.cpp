#include "OdliczenieVat.h"

#include <algorithm>

#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/runtime/Odczyty.h"

namespace {
const Liczba kStoProcent(100);

// The columns whose sum the spread is proportional to.
constexpr int kKolumnyUdzialuOdliczenia[] = {7, 8, 10, 11, 13, 14};

// Column `numer` of the row, nullptr for a number outside the book's columns.
std::optional<Liczba>* kolumnaOdliczenia(std::array<std::optional<Liczba>, kKolumnyOdliczenia>& k, int numer) {
  const int i = numer - kPierwszaKolumnaOdliczenia;
  return i >= 0 && i < static_cast<int>(kKolumnyOdliczenia) ? &k[static_cast<size_t>(i)] : nullptr;
}

void dodajDo(std::optional<Liczba>& pole, const Liczba& w) {
  if (pole) *pole += w;
}
}  // namespace

PodzialVat podzielVat(const Liczba& vat, const Liczba& procentBez, int rokVat, int miesiacVat, const UstawieniaOdliczeniaVat& u) {
  using skroty::Z;
  PodzialVat p;
  if (rokVat >= 2017 && u.najpierwOdliczony && miesiacVat >= u.najpierwOdMiesiaca) {
    p.odliczony = Z((kStoProcent - procentBez) * vat / kStoProcent);
    p.nieodliczony = vat - p.odliczony;
  } else {
    p.nieodliczony = Z(procentBez * vat / kStoProcent);
    p.odliczony = vat - p.nieodliczony;
  }
  return p;
}

void rozlozNaKolumny(std::array<std::optional<Liczba>, kKolumnyOdliczenia>& kolumny, const Liczba& x, int kolumnaWlasna) {
  using skroty::Z;
  if (!kolumny[0]) return;
  Liczba t;
  bool ktoras = false;
  for (int k : kKolumnyUdzialuOdliczenia) {
    const Liczba v = kolumnaOdliczenia(kolumny, k)->value_or(Liczba(0));
    t += v;
    ktoras = ktoras || !v.zero();
  }
  if (!ktoras) return;
  Liczba reszta = x;
  if (!t.zero()) {
    for (auto& k : kolumny) {
      if (!k || k->zero()) continue;
      const Liczba czesc = Z(x * (*k / t));
      reszta = Z(reszta - czesc);
      *k += czesc;
    }
  }
  if (auto* wlasna = kolumnaOdliczenia(kolumny, kolumnaWlasna); wlasna && !reszta.zero()) dodajDo(*wlasna, reszta);
}

WynikOdliczeniaVat obliczOdliczenieVat(const WierszOdliczeniaVat& w, const UstawieniaOdliczeniaVat& u) {
  using skroty::Z;
  WynikOdliczeniaVat r{w.stawki, w.bezOdliczenia, w.vatBezOdliczenia, w.vatNieodliczony, w.kolumny};
  const Liczba& W = w.wsp;
  const bool czesciowy = W != kStoProcent;
  // What the coefficient leaves is posted by hand when the second one is full
  // (from VAT_NIEODL: a row without it has nothing to post by hand).
  const bool recznie = nieodliczonyKsiegowanyRecznie(W, w.wspA) && w.vatNieodliczony;

  // The VAT the deduction percent would allow, less what the coefficient allows of it.
  std::array<Liczba, kStawkiOdliczenia> wspolczynnikaStawki{};
  if (czesciowy) {
    for (size_t i = 0; i < kStawkiOdliczenia; ++i) {
      const Liczba& vat = w.stawki[i].vat;
      if (vat.zero()) continue;
      const Liczba v = vat - podzielVat(vat, w.procentBezOdliczenia, w.rokVat, w.miesiacVat, u).nieodliczony;
      wspolczynnikaStawki[i] = v - Z(W * v / kStoProcent);
      dodajDo(r.vatNieodliczony, wspolczynnikaStawki[i]);
    }
  }
  if (w.procentBezOdliczenia.zero() && !czesciowy) return r;

  // Posted by hand, the coefficient's part stays out of the columns: each
  // slot keeps back its own part, and what the row held before is kept back once.
  Liczba recznieWczesniej = w.vatNieodliczony.value_or(Liczba(0));
  Liczba P = w.procentBezOdliczenia;
  const Liczba& M = w.limitOdliczenia;
  Liczba S;  // deducted so far
  for (size_t i = 0; i < kStawkiOdliczenia; ++i) {
    auto& s = r.stawki[i];
    Liczba net = s.netto, vat = s.vat;
    if (vat.zero()) continue;
    Liczba vw, nw;  // the parts the coefficient leaves
    if (czesciowy) {
      vw = vat - Z(W * vat / kStoProcent);
      nw = net - Z(W * net / kStoProcent);
      vat = Z(W * vat / kStoProcent);
      net = Z(W * net / kStoProcent);
    }
    PodzialVat p = podzielVat(vat, P, w.rokVat, w.miesiacVat, u);
    if (M > Liczba(0) && p.odliczony + S >= M) {
      p.odliczony = std::max(M - S, Liczba(0));
      p.nieodliczony = vat - p.odliczony;
      // The cap reached, the following slots deduct in this slot's
      // proportion; with no VAT left after the coefficient the percent stays.
      if (!vat.zero()) P = kStoProcent * p.nieodliczony / vat;
    }
    Liczba nn;
    if (u.nettoTez) {
      nn = Z(P * net / kStoProcent);
      net = net - nn;
    }
    vat = vat - p.nieodliczony;
    S = S + p.odliczony;
    dodajDo(r.bezOdliczenia, nn + nw + vw + p.nieodliczony);
    dodajDo(r.vatBezOdliczenia, p.nieodliczony + vw);
    s.netto = net;
    s.vat = vat;
    Liczba doKolumn = vw + p.nieodliczony;
    if (recznie) {
      doKolumn -= wspolczynnikaStawki[i] + recznieWczesniej;
      recznieWczesniej = Liczba(0);
    }
    rozlozNaKolumny(r.kolumny, doKolumn, w.kolumnaWlasna);
  }
  return r;
}

NabycieVat nabycieWedlugRejestru(int r) {
  if (PoleRejestru::nabycieZwiazaneZCzynnosciamiOpodatkowanymi(r)) return NabycieVat::Opodatkowane;
  if (PoleRejestru::nabycieZwiazaneZCzynnosciamiZwolnionymi(r)) return NabycieVat::Zwolnione;
  if (PoleRejestru::nabycieZwiazaneZCzynnosciamiOpodatkowanymiIZwolnionymi(r)) return NabycieVat::Mieszane;
  return NabycieVat::Inne;
}

Liczba udzialFirmyWRoku(const std::optional<UdzialyRokuVat>& rok) {
  // Read as 0, a share never saved would leave such a company's mixed purchases undeducted.
  if (!rok || rok->nieustalone) return kStoProcent;
  return rok->wspSpVat == kStoProcent ? rok->wspSpVatA : rok->wspSpVat;
}

Liczba wspolczynnikOdliczenia(NabycieVat n, const std::optional<Liczba>& ustalony, const std::optional<UdzialyRokuVat>& rokVat) {
  if (n == NabycieVat::Opodatkowane) return kStoProcent;
  if (ustalony) return *ustalony;
  switch (n) {
    case NabycieVat::Zwolnione: return Liczba(0);
    case NabycieVat::Mieszane: return udzialFirmyWRoku(rokVat);
    default: return kStoProcent;
  }
}

Liczba drugiWspolczynnikOdliczenia(NabycieVat n, const std::optional<Liczba>& ustalony,
                                   const std::optional<UdzialyRokuVat>& najblizszyRok) {
  if (n != NabycieVat::Mieszane && n != NabycieVat::Zwolnione) return kStoProcent;
  if (ustalony) return n == NabycieVat::Mieszane ? *ustalony : Liczba(0);
  if (!najblizszyRok) return kStoProcent;
  if (n == NabycieVat::Mieszane) return najblizszyRok->wspSpVatA;
  // Exempt only: posted by hand when the company posts so, else with the register.
  return najblizszyRok->wspSpVatA == kStoProcent ? kStoProcent : Liczba(0);
}

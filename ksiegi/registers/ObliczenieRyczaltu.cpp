// The lump-sum tax (ustawa z dnia 20 listopada 1998 r. o zryczałtowanym
// podatku dochodowym, art. 11 and 12; ordynacja podatkowa, art. 63 § 1 for
// rounding), worked period by period from gathered figures.
#include "ObliczenieRyczaltu.h"

#include <algorithm>

// Its own namespace: the sources of the library compile in batches, where
// file-local helpers of the same name would clash.
namespace obliczenie_ryczaltu {
namespace {
const Liczba kZero(0);

// The exempt revenue of each of the reliefs for working seniors, families 4+
// and returning residents, taken once a year (ustawa o PIT, art. 21 ust. 1
// pkt 152, 153 and 154: up to 85 528 zł together).
const Liczba kLimitUlgi(85528);
const char* const kBezWspolnikow =
    "Brak odliczeń: nikt w kartotece wspólników nie ma udziału w firmie, także właściciel firmy jednoosobowej (Kartoteki → Wspólnicy)";
constexpr int kKodPowrot = 152, kKodRodziny = 153, kKodSeniorzy = 154;

OdliczenieRyczaltu& wierszOdliczen(std::vector<OdliczenieRyczaltu>& l, const std::string& opis) {
  for (auto& o : l)
    if (o.opis == opis) return o;
  l.push_back({opis, kZero, 0});
  return l.back();
}

void sortujOdliczenia(std::vector<OdliczenieRyczaltu>& l) {
  std::stable_sort(l.begin(), l.end(), [](const auto& a, const auto& b) { return a.opis < b.opis; });
}

void dodajKolejno(std::vector<Liczba>& a, const std::vector<Liczba>& b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) a[i] += b[i];
}

// Adds row b to row a; the revenue pairs add in full, or only what is above
// 0 (the total row of the periods).
void dodajWiersz(OkresRyczaltu& a, const OkresRyczaltu& b, bool paryDodatnie) {
  for (size_t i = 0; i < a.pary.size() && i < b.pary.size(); ++i) {
    if (!paryDodatnie || b.pary[i].firma.znak() > 0) a.pary[i].firma += b.pary[i].firma;
    if (!paryDodatnie || b.pary[i].najem.znak() > 0) a.pary[i].najem += b.pary[i].najem;
  }
  dodajKolejno(a.przychod, b.przychod);
  dodajKolejno(a.podstawa, b.podstawa);
  dodajKolejno(a.ryczalt, b.ryczalt);
  for (auto pole : {&OkresRyczaltu::przychodRazem, &OkresRyczaltu::spoleczne, &OkresRyczaltu::zdrowotne, &OkresRyczaltu::zleDlugiZwiekszenia,
                    &OkresRyczaltu::zleDlugiZmniejszenia, &OkresRyczaltu::podstawaRazem, &OkresRyczaltu::ryczaltRazem, &OkresRyczaltu::doZaplaty,
                    &OkresRyczaltu::odliczenia, &OkresRyczaltu::zdrowotneOdRyczaltu, &OkresRyczaltu::przychodPrzedOdliczeniami,
                    &OkresRyczaltu::zwolniony, &OkresRyczaltu::zwiekszenia, &OkresRyczaltu::zmniejszenia})
    a.*pole += b.*pole;
}

OkresRyczaltu pustyWiersz(size_t n) {
  OkresRyczaltu w;
  w.pary.assign(n, {});
  w.przychod.assign(n, kZero);
  w.podstawa.assign(n, kZero);
  w.ryczalt.assign(n, kZero);
  return w;
}

// One computation: the pools and shares live from period to period and go
// when it ends. Periods are 1-based, as the rows are named; index 0 of the
// per-period tables is unused.
class Obliczenie {
 public:
  explicit Obliczenie(const DaneRyczaltu& d)
      : d_(d),
        P(static_cast<int>(d.okresy.size())),
        N(d.stawki.size()),
        // Up to 2021 a person could deduct each month only that month's
        // social insurance; from 2022 there is no such choice.
        epMies_(d.zusMiesiecznie && d.rok <= 2021),
        wplyw_(static_cast<size_t>(P + 1), std::vector<ParaPrzychodu>(N)),
        spoleczneW_(static_cast<size_t>(P + 1)),
        zdrowotneW_(static_cast<size_t>(P + 1)),
        spoleczneO_(static_cast<size_t>(P + 1)),
        zdrowotneO_(static_cast<size_t>(P + 1)),
        zdrowotneOdPrzychodu_(static_cast<size_t>(P + 1)),
        zdrowotneOdPodatku_(static_cast<size_t>(P + 1)),
        udzialy_(static_cast<size_t>(P + 1), std::vector<Liczba>(N, kZero)) {
    s_.okresy.assign(static_cast<size_t>(P + 1), pustyWiersz(N));
  }

  WynikRyczaltu wynik() {
    przyjmij();
    for (int K = 1; K <= P; ++K) {
      dolaczDoPul(K);
      odliczOkres(K);
    }
    ryczalt();
    zakoncz();
    return std::move(s_);
  }

 private:
  OkresRyczaltu& W(int K) { return s_.okresy[static_cast<size_t>(K - 1)]; }

  // The periods' revenue and contributions as the rules count them.
  void przyjmij() {
    for (int K = 1; K <= P; ++K) {
      const auto& o = d_.okresy[static_cast<size_t>(K - 1)];
      const size_t k = static_cast<size_t>(K);
      for (size_t i = 0; i < N && i < o.przychody.size(); ++i) wplyw_[k][i] = o.przychody[i];
      // Contributions of the periods after the one settled are never counted,
      // and a register of private rental deducts none.
      if (K <= d_.okres && !d_.najemPrywatny) {
        spoleczneW_[k] = o.spoleczne;
        zdrowotneW_[k] = o.zdrowotne;
        spoleczneO_[k] = o.spoleczneWspolpracujacej;
        zdrowotneO_[k] = o.zdrowotneWspolpracujacej;
      }
      W(K).zleDlugiZwiekszenia = o.zwiekszenia;
      W(K).zleDlugiZmniejszenia = o.zmniejszenia;
      // From 2022 the health insurance reduces revenue (art. 11 ust. 1a); up
      // to 2021 it reduced the tax (art. 11 ust. 1 in the wording of those years).
      (d_.rok >= 2022 ? zdrowotneOdPrzychodu_ : zdrowotneOdPodatku_)[k] = zdrowotneW_[k] + zdrowotneO_[k];
    }
  }

  // The period's insurance, and in the first one the relief and the loss, join their pools.
  void dolaczDoPul(int K) {
    const size_t k = static_cast<size_t>(K);
    if (!spoleczneW_[k].zero()) wierszOdliczen(s_.odliczenia, "Ubezpieczenie społeczne").kwota += spoleczneW_[k];
    if (!spoleczneO_[k].zero()) wierszOdliczen(s_.odliczenia, "Ubezpieczenie społeczne osoby współpracującej").kwota += spoleczneO_[k];
    if (!epMies_) {
      pulaSpoleczna_ += spoleczneW_[k] + spoleczneO_[k];
    } else if (!spoleczneW_[k].zero() || !spoleczneO_[k].zero()) {
      pulaSpoleczna_ = spoleczneW_[k] + spoleczneO_[k];
    }
    if (!zdrowotneOdPrzychodu_[k].zero()) {
      if (!zdrowotneW_[k].zero()) {
        wierszOdliczen(s_.odliczenia, "Ubezpieczenie zdrowotne").kwota += zdrowotneW_[k];
        pulaZdrowotna_ += zdrowotneW_[k];
      }
      if (!zdrowotneO_[k].zero()) {
        wierszOdliczen(s_.odliczenia, "Ubezpieczenie zdrowotne osoby współpracującej").kwota += zdrowotneO_[k];
        pulaZdrowotna_ += zdrowotneO_[k];
      }
    }
    // The relief and the loss, once a year (art. 11 ust. 1: the loss joins
    // the social insurance deducted from revenue). The reliefs count from
    // 2022 on; a register of private rental has neither relief nor loss.
    if (K == 1 && !epMies_ && !d_.najemPrywatny) {
      const bool ulgi = d_.rok >= 2022;
      if (ulgi && (d_.ulgaSeniorzy || d_.ulgaRodziny || d_.ulgaPowrot)) {
        pulaUlgi_ += kLimitUlgi;
        if (d_.ulgaSeniorzy) s_.odliczenia.push_back({"Ulga dla pracujących seniorów", kLimitUlgi, kKodSeniorzy});
        else if (d_.ulgaRodziny) s_.odliczenia.push_back({"Ulga dla rodzin 4+", kLimitUlgi, kKodRodziny});
        else s_.odliczenia.push_back({"Ulga na powrót", kLimitUlgi, kKodPowrot});
      }
      if (!d_.strata.zero()) {
        pulaSpoleczna_ += d_.strata;
        s_.odliczenia.push_back({"Strata z lat ubiegłych", d_.strata, 0});
      }
    }
  }

  // The period's bases: its revenue less what it takes from the pools, in
  // the fixed order: the health insurance, the relief, the bad-debt increase
  // and decrease, then the social insurance with the loss.
  void odliczOkres(int K) {
    const size_t k = static_cast<size_t>(K);
    OkresRyczaltu& w = W(K);
    // Revenue per rate; negative revenue moves on to the next period.
    std::vector<ParaPrzychodu> baza(N);
    Liczba T, B;
    for (size_t i = 0; i < N; ++i) {
      const ParaPrzychodu p = wplyw_[k][i];
      baza[i] = p;
      if ((p.firma + p.najem).znak() > 0) T += p.firma + p.najem;
      if (p.firma.znak() > 0) B += p.firma;
      else if (!d_.bezPrzenoszenia && K < P) wplyw_[k + 1][i].firma += p.firma;
      if (p.najem.znak() <= 0 && !d_.bezPrzenoszenia && K < P) wplyw_[k + 1][i].najem += p.najem;
      w.pary[i] = p;
      w.przychod[i] = p.firma + p.najem;
    }
    // Rate shares.
    if (!T.zero())
      for (size_t i = 0; i < N; ++i) udzialy_[k][i] = w.przychod[i] / T;
    // Health insurance from business revenue, in proportion to it.
    Liczba H = std::max(kZero, std::min(pulaZdrowotna_, B));
    if (B.znak() > 0)
      for (auto& p : baza)
        if (p.firma.znak() > 0) p.firma = p.firma - H * p.firma / B;
    pulaZdrowotna_ -= H;
    std::vector<Liczba> podstawa(N);
    for (size_t i = 0; i < N; ++i) podstawa[i] = baza[i].firma + baza[i].najem;
    pulaZwiekszen_ += w.zleDlugiZwiekszenia;
    pulaZmniejszen_ += w.zleDlugiZmniejszenia;
    // The share period: the latest one whose shares do not add up to 0.
    int sp = K;
    auto sumaUdzialow = [&](int x) {
      Liczba suma;
      for (const auto& u : udzialy_[static_cast<size_t>(x)]) suma += u;
      return suma;
    };
    while (sp > 1 && sumaUdzialow(sp).zero()) --sp;
    const auto& u = udzialy_[static_cast<size_t>(sp)];
    auto porcja = [](const Liczba& pula, const Liczba& udzial, const Liczba& podstawa) {
      Liczba x = pula * udzial;
      if (x > podstawa) x = podstawa;
      return x.znak() < 0 ? kZero : x;
    };
    // Relief, increase and decrease, rate by rate.
    Liczba ulgaWziete, zwiekszoneWziete, zmniejszoneWziete, spoleczneWziete;
    for (size_t i = 0; i < N; ++i) {
      if (u[i].zero()) continue;
      Liczba x = porcja(pulaUlgi_, u[i], podstawa[i]);
      podstawa[i] -= x;
      ulgaWziete += x;
      x = pulaZwiekszen_ * u[i];
      podstawa[i] += x;
      zwiekszoneWziete += x;
      x = porcja(pulaZmniejszen_, u[i], podstawa[i]);
      podstawa[i] -= x;
      zmniejszoneWziete += x;
    }
    // Social insurance with the loss.
    for (size_t i = 0; i < N; ++i) {
      if (podstawa[i].zero()) continue;
      const Liczba x = porcja(pulaSpoleczna_, u[i], podstawa[i]);
      podstawa[i] -= x;
      spoleczneWziete += x;
    }
    // What the period took leaves the pools.
    pulaUlgi_ -= ulgaWziete;
    pulaZwiekszen_ -= zwiekszoneWziete;
    pulaZmniejszen_ -= zmniejszoneWziete;
    pulaSpoleczna_ -= spoleczneWziete;
    // Bases in whole złoty (ordynacja podatkowa, art. 63 § 1: below 50
    // groszy dropped, from 50 up to the next złoty), whatever the company's
    // old setting on rounding the sums says.
    for (size_t i = 0; i < N; ++i) {
      Liczba& b = podstawa[i];
      if (b.znak() >= 0) w.przychodPrzedOdliczeniami += b;
      b = b.zaokraglij(0);
      if (d_.bezPrzenoszenia && b.znak() < 0) b = kZero;
      w.podstawa[i] = b;
    }
    w.odliczenia = H + spoleczneWziete;
    w.zwolniony = ulgaWziete;
    w.zwiekszenia = zwiekszoneWziete;
    w.zmniejszenia = zmniejszoneWziete;
  }

  // The tax per rate, the period's totals and the tax to pay.
  void ryczalt() {
    // Tax per rate (art. 12 ust. 1): the base times the rate, to the grosz.
    for (int K = 1; K <= P; ++K) {
      OkresRyczaltu& w = W(K);
      const size_t k = static_cast<size_t>(K);
      for (size_t i = 0; i < N; ++i) {
        Liczba& b = w.podstawa[i];
        Liczba& t = w.ryczalt[i];
        t = (b * d_.stawki[i] / Liczba(100)).zaokraglij(2);
        if (b.znak() < 0) b = kZero;
        if (t.znak() < 0) t = kZero;
        w.podstawaRazem += b;
        w.ryczaltRazem += t;
      }
      w.spoleczne = spoleczneW_[k] + spoleczneO_[k];
      w.zdrowotne = zdrowotneOdPodatku_[k] + zdrowotneOdPrzychodu_[k];
    }
    // The tax to pay, after the health insurance deducted from it (years up
    // to 2021), is paid in whole złoty (ordynacja podatkowa, art. 63 § 1).
    Liczba pulaPodatkowa;
    for (int K = 1; K <= P; ++K) {
      OkresRyczaltu& w = W(K);
      const Liczba z = zdrowotneOdPodatku_[static_cast<size_t>(K)];
      if (epMies_) pulaPodatkowa = z;
      else pulaPodatkowa += z;
      Liczba uz = std::min(pulaPodatkowa, w.ryczaltRazem);
      if (uz.znak() < 0) uz = kZero;
      pulaPodatkowa -= uz;
      w.doZaplaty = (w.ryczaltRazem - uz).zaokraglij(0);
      w.zdrowotneOdRyczaltu = uz;
    }
  }

  void zakoncz() {
    const int c = d_.okres;
    // Later periods hold nothing yet.
    for (int K = c + 1; K <= P; ++K) W(K) = pustyWiersz(N);
    // Contributions are found through the partners' card file: with no one on
    // it who has a share (the owner of a sole trader's business included),
    // none can be deducted, which the list says rather than showing nothing.
    if (s_.odliczenia.empty()) s_.odliczenia.push_back({d_.bezWspolnikow && !d_.najemPrywatny ? kBezWspolnikow : "Brak odliczeń", kZero, 0});
    sortujOdliczenia(s_.odliczenia);
    // Each row shows its own revenue again, without what the period before carried into it.
    if (!d_.bezPrzenoszenia)
      for (int K = P - 1; K >= 1; --K)
        for (size_t i = 0; i < N; ++i)
          if (W(K).przychod[i].znak() < 0) W(K + 1).przychod[i] -= W(K).przychod[i];
    for (int K = 1; K <= P; ++K) {
      OkresRyczaltu& w = W(K);
      for (const auto& x : w.przychod) w.przychodRazem += x;
      // The revenue before the deductions: what the bases came from with
      // what was taken off them put back.
      Liczba& x = w.przychodPrzedOdliczeniami;
      x = x + w.zwolniony + w.odliczenia + w.zmniejszenia - w.zwiekszenia;
      if (x.znak() < 0) x = kZero;
    }
    // The total row: the periods up to the one settled; revenue pairs add only what is above 0.
    for (int K = 1; K <= std::min(c, P); ++K) dodajWiersz(W(P + 1), W(K), true);
  }

  const DaneRyczaltu& d_;
  const int P;
  const size_t N;
  const bool epMies_;
  WynikRyczaltu s_;
  std::vector<std::vector<ParaPrzychodu>> wplyw_;  // row K+1 takes what row K carries into it
  // The person's (W) and the cooperating persons' (O) contributions counted.
  std::vector<Liczba> spoleczneW_, zdrowotneW_, spoleczneO_, zdrowotneO_;
  std::vector<Liczba> zdrowotneOdPrzychodu_, zdrowotneOdPodatku_;
  std::vector<std::vector<Liczba>> udzialy_;  // the rates' shares of each period's revenue
  Liczba pulaSpoleczna_, pulaZdrowotna_, pulaUlgi_, pulaZwiekszen_, pulaZmniejszen_;
};

WynikRyczaltu oblicz(const DaneRyczaltu& d) { return Obliczenie(d).wynik(); }

void dodaj(WynikRyczaltu& razem, const WynikRyczaltu& w) {
  if (razem.okresy.empty()) {
    razem = w;
    return;
  }
  for (size_t r = 0; r < razem.okresy.size() && r < w.okresy.size(); ++r) dodajWiersz(razem.okresy[r], w.okresy[r], false);
  for (const auto& o : w.odliczenia) {
    auto it = std::find_if(razem.odliczenia.begin(), razem.odliczenia.end(), [&](const auto& x) { return x.opis == o.opis; });
    if (it == razem.odliczenia.end()) razem.odliczenia.push_back(o);
    else it->kwota += o.kwota;
  }
  sortujOdliczenia(razem.odliczenia);
}
}  // namespace
}  // namespace obliczenie_ryczaltu

WynikRyczaltu obliczRyczalt(const DaneRyczaltu& d) { return obliczenie_ryczaltu::oblicz(d); }
void dodajWynik(WynikRyczaltu& razem, const WynikRyczaltu& w) { obliczenie_ryczaltu::dodaj(razem, w); }

// Evaluates a compiled filter over synthetic records and compares it with the
// same predicate written directly in C++: once reading the same runtime
// values, once on a plain struct (the yardstick that counts). Medians of
// alternating runs.
#include <algorithm>
#include <chrono>
#include <string>
#include <cstdio>
#include <vector>

#include "platform/Runtime.h"

namespace {
struct Rek {
  Wartosc nazwa, mies, netto, data;
};

struct RekCpp {
  std::string nazwa;
  int mies;
  int64_t netto;  // grosze
};

double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

class Zrodlo : public ZrodloPol {
 public:
  explicit Zrodlo(const std::vector<Rek>& r) : r_(r) {}
  void idz(size_t i) { i_ = i; }
  int indeksPola(std::string_view n) override {
    static const char* nazwy[] = {"NAZWA_SKR", "MIES_KS", "NETTO", "DATA"};
    for (int k = 0; k < 4; ++k)
      if (RownyBezWielkosci(nazwy[k], n)) return k;
    return -1;
  }
  Wartosc pole(int k) override { return wartosc(k); }
  // As a work area does: the record's values are held, a filter reads them in place.
  const Wartosc& wartoscPola(int k, Wartosc&) override { return wartosc(k); }
  const Wartosc& wartosc(int k) const {
    const Rek& r = r_[i_];
    switch (k) {
      case 0: return r.nazwa;
      case 1: return r.mies;
      case 2: return r.netto;
      default: return r.data;
    }
  }

 private:
  const std::vector<Rek>& r_;
  size_t i_ = 0;
};
}  // namespace

int main() {
  const size_t N = 1000000;
  std::vector<Rek> rek;
  rek.reserve(N);
  for (size_t i = 0; i < N; ++i) {
    int m = static_cast<int>(i % 12) + 1;
    rek.push_back({Wartosc(i % 7 == 0 ? "Hurtownia Łódź" : "Sklep"), Wartosc(m), Wartosc(Liczba::zMantysy(static_cast<int64_t>(i % 100000), 2)),
                   Wartosc(Data(2026, m, 1))});
  }
  const char* tekst = "MIES_KS >= 3 .AND. MIES_KS <= 5 .AND. NETTO > 100 .AND. \"Łódź\" $ NAZWA_SKR";
  Wyrazenie w = Wyrazenie::kompiluj(tekst);
  Zrodlo z(rek);

  std::vector<RekCpp> czyste;
  czyste.reserve(N);
  for (const Rek& r : rek) czyste.push_back({r.nazwa.tekst(), static_cast<int>(r.mies.liczba().calkowita()), r.netto.liczba().mantysa()});

  size_t trafien = 0, trafienW = 0, trafienCpp = 0;
  auto wyrazenie = [&] {
    trafien = 0;
    for (size_t i = 0; i < N; ++i) {
      z.idz(i);
      if (w.warunek(&z)) ++trafien;
    }
  };
  const Liczba sto(100);
  auto wartosci = [&] {
    trafienW = 0;
    for (size_t i = 0; i < N; ++i) {
      z.idz(i);
      Wartosc m = z.pole(1), n = z.pole(2), nz = z.pole(0);
      const Liczba& ml = m.liczba();
      if (ml >= Liczba(3) && ml <= Liczba(5) && n.liczba() > sto && nz.tekst().find("Łódź") != std::string::npos) ++trafienW;
    }
  };
  auto struktura = [&] {
    trafienCpp = 0;
    for (const RekCpp& r : czyste)
      if (r.mies >= 3 && r.mies <= 5 && r.netto > 10000 && r.nazwa.find("Łódź") != std::string::npos) ++trafienCpp;
  };
  auto mierz = [](auto f) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  };
  std::vector<double> tw, tv, tc;
  for (int p = 0; p < 5; ++p) {
    if (p % 2) tc.push_back(mierz(struktura)), tv.push_back(mierz(wartosci)), tw.push_back(mierz(wyrazenie));
    else tw.push_back(mierz(wyrazenie)), tv.push_back(mierz(wartosci)), tc.push_back(mierz(struktura));
  }
  double sw = mediana(tw), sv = mediana(tv), sc = mediana(tc);
  std::printf("filtr: %s\n", tekst);
  std::printf("rekordów: %zu, spełnia: %zu (C++: %zu, %zu)\n", N, trafien, trafienW, trafienCpp);
  std::printf("wyrażenie:            %12.0f rek/s\n", N / sw);
  std::printf("C++ na wartościach:   %12.0f rek/s  stosunek %6.2f×\n", N / sv, sw / sv);
  std::printf("C++ na strukturze:    %12.0f rek/s  stosunek %6.2f×  (cel ≤ 5×)\n", N / sc, sw / sc);
  return trafien == trafienCpp && trafienW == trafienCpp ? 0 : 1;
}

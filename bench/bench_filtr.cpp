// Evaluates a compiled filter over synthetic records and compares it with the
// same predicate written directly in C++. The ratio is what matters.
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/Runtime.h"

namespace {
struct Rek {
  Wartosc nazwa, mies, netto, data;
};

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
  Wartosc pole(int k) override {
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

  auto t0 = std::chrono::steady_clock::now();
  size_t trafien = 0;
  for (size_t i = 0; i < N; ++i) {
    z.idz(i);
    if (w.warunek(&z)) ++trafien;
  }
  auto t1 = std::chrono::steady_clock::now();
  size_t trafienCpp = 0;
  const Liczba sto(100);
  for (size_t i = 0; i < N; ++i) {
    z.idz(i);
    Wartosc m = z.pole(1), n = z.pole(2), nz = z.pole(0);
    const Liczba& ml = m.liczba();
    if (ml >= Liczba(3) && ml <= Liczba(5) && n.liczba() > sto && nz.tekst().find("Łódź") != std::string::npos) ++trafienCpp;
  }
  auto t2 = std::chrono::steady_clock::now();
  double sw = std::chrono::duration<double>(t1 - t0).count();
  double sc = std::chrono::duration<double>(t2 - t1).count();
  std::printf("filtr: %s\n", tekst);
  std::printf("rekordów: %zu, spełnia: %zu (C++: %zu)\n", N, trafien, trafienCpp);
  std::printf("wyrażenie: %.0f rek/s\nC++:       %.0f rek/s\nstosunek:  %.2f\n", N / sw, N / sc, sw / sc);
  return trafien == trafienCpp ? 0 : 1;
}

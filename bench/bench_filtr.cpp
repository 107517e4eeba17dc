// Evaluates a compiled filter over synthetic records and compares it with the
// same predicate written directly in C++: once reading the record's values,
// once on a plain struct (the yardstick that counts). The records are held
// as a record source holds them before a field is asked for (numbers as
// mantissas, dates as days, texts as stored); the filter reads them raw, or
// (for comparison) as values made for it, as a source without raw forms
// gives them. Medians of alternating runs of processor time; the number of
// records may be given (a smaller one for callgrind).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Pomiary.h"
#include "platform/Runtime.h"

namespace {
struct Rek {
  std::string nazwa;
  int64_t mies;
  int64_t netto;  // grosze
  Data data;
};

class Zrodlo : public ZrodloPol {
 public:
  Zrodlo(const std::vector<Rek>& r, bool surowe) : r_(r), surowe_(surowe) {}
  void idz(size_t i) { b_ = &r_[i]; }
  int indeksPola(std::string_view n) override {
    static const char* nazwy[] = {"NAZWA_SKR", "MIES_KS", "NETTO", "DATA"};
    for (int k = 0; k < 4; ++k)
      if (RownyBezWielkosci(nazwy[k], n)) return k;
    return -1;
  }
  Wartosc pole(int k) override {
    const Rek& r = *b_;
    switch (k) {
      case 0: return Wartosc(r.nazwa);
      case 1: return Wartosc(Liczba::zMantysy(r.mies, 0));
      case 2: return Wartosc(Liczba::zMantysy(r.netto, 2));
      default: return Wartosc(r.data);
    }
  }
  bool poleSurowe(int k, PoleSurowe& p) override {
    if (!surowe_) return false;
    const Rek& r = *b_;
    switch (k) {
      case 0:
        p.rodzaj = PoleSurowe::Rodzaj::Tekst;
        p.tekst = r.nazwa;
        return true;
      case 1:
      case 2:
        p.rodzaj = PoleSurowe::Rodzaj::Liczba;
        p.liczba = k == 1 ? r.mies : r.netto;
        p.skala = k == 1 ? 0 : 2;
        return true;
      default:
        p.rodzaj = PoleSurowe::Rodzaj::Data;
        p.liczba = r.data.dniOdEpoki();
        return true;
    }
  }

 private:
  const std::vector<Rek>& r_;
  bool surowe_;
  const Rek* b_ = nullptr;  // the current record
};
}  // namespace

int main(int argc, char** argv) {
  const size_t N = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1000000;
  std::vector<Rek> rek;
  rek.reserve(N);
  for (size_t i = 0; i < N; ++i) {
    int m = static_cast<int>(i % 12) + 1;
    rek.push_back({i % 7 == 0 ? "Hurtownia Łódź" : "Sklep", m, static_cast<int64_t>(i % 100000), Data(2026, m, 1)});
  }
  const char* tekst = "MIES_KS >= 3 .AND. MIES_KS <= 5 .AND. NETTO > 100 .AND. \"Łódź\" $ NAZWA_SKR";
  Wyrazenie w = Wyrazenie::kompiluj(tekst);
  Zrodlo z(rek, true), zw(rek, false);

  size_t trafien = 0, trafienPW = 0, trafienW = 0, trafienCpp = 0;
  auto filtr = [&](Zrodlo& zr, size_t& t) {
    t = 0;
    for (size_t i = 0; i < N; ++i) {
      zr.idz(i);
      if (w.warunek(&zr)) ++t;
    }
  };
  auto wyrazenie = [&] { filtr(z, trafien); };
  auto przezWartosci = [&] { filtr(zw, trafienPW); };
  const Liczba sto(100);
  auto wartosci = [&] {
    trafienW = 0;
    for (size_t i = 0; i < N; ++i) {
      zw.idz(i);
      Wartosc m = zw.pole(1), n = zw.pole(2), nz = zw.pole(0);
      const Liczba& ml = m.liczba();
      if (ml >= Liczba(3) && ml <= Liczba(5) && n.liczba() > sto && nz.tekst().find("Łódź") != std::string::npos) ++trafienW;
    }
  };
  auto struktura = [&] {
    trafienCpp = 0;
    for (const Rek& r : rek)
      if (r.mies >= 3 && r.mies <= 5 && r.netto > 10000 && r.nazwa.find("Łódź") != std::string::npos) ++trafienCpp;
  };
  std::vector<double> tw, tp, tv, tc;
  const int rdzen = pomiary::jedenRdzen();
  for (int p = 0; p < 5; ++p) {
    if (p % 2) {
      tc.push_back(pomiary::mierzProcesor(struktura)), tv.push_back(pomiary::mierzProcesor(wartosci));
      tp.push_back(pomiary::mierzProcesor(przezWartosci)), tw.push_back(pomiary::mierzProcesor(wyrazenie));
    } else {
      tw.push_back(pomiary::mierzProcesor(wyrazenie)), tp.push_back(pomiary::mierzProcesor(przezWartosci));
      tv.push_back(pomiary::mierzProcesor(wartosci)), tc.push_back(pomiary::mierzProcesor(struktura));
    }
  }
  double sw = pomiary::mediana(tw) / 1000, sp = pomiary::mediana(tp) / 1000, sv = pomiary::mediana(tv) / 1000,
         sc = pomiary::mediana(tc) / 1000;
  std::printf("filtr: %s\n", tekst);
  std::printf("rekordów: %zu, spełnia: %zu (przez wartości: %zu, C++: %zu, %zu)\n", N, trafien, trafienPW, trafienW, trafienCpp);
  std::printf("5 serii na przemian na rdzeniu %d; stosunek: wyrażenie ÷ to, mediana stosunków serii i ich zakres\n", rdzen);
  std::printf("wyrażenie:                %12.0f rek/s\n", N / sw);
  std::printf("wyrażenie przez wartości: %12.0f rek/s  %s\n", N / sp, pomiary::opisPar(tw, tp).c_str());
  std::printf("C++ na wartościach:       %12.0f rek/s  %s\n", N / sv, pomiary::opisPar(tw, tv).c_str());
  std::printf("C++ na strukturze:        %12.0f rek/s  %s  cel ≤ 5×\n", N / sc, pomiary::opisPar(tw, tc).c_str());
  return trafien == trafienCpp && trafienPW == trafienCpp && trafienW == trafienCpp ? 0 : 1;
}

// The paid parts of a document's VAT-rate slots.
#include <gtest/gtest.h>

#include "ksiegi/registers/CzesciZaplat.h"
#include "ksiegi/registers/MetodaKasowaVat.h"
#include "ksiegi/registers/UdzialyZaplat.h"
#include "support/FirmaTestowa.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;
std::vector<Liczba> Lista(std::initializer_list<const char*> k) {
  std::vector<Liczba> w;
  for (auto* t : k) w.push_back(L(t));
  return w;
}

class Udzialy : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    obszar_ = OTWORZZBIOR("WPISYT");
    ASSERT_TRUE(RECAPPEND());
  }
  int obszar_ = 0;
  UdzialyZaplat u_{{22, 7, 12, 0, -1, -2}};
  const Data d_{2024, 3, 1};
};

using Para = std::array<Liczba, 2>;

TEST_P(Udzialy, StawkaDzielonaNaDwieRowneZaplaty) {
  FieldPut("BRUTTO", L("123"));
  FieldPut("NETTO22", L("100"));
  FieldPut("VAT22", L("23"));
  auto k = Lista({"61.50", "61.50"});
  EXPECT_EQ(u_.obliczUdzial(22, k, 1, d_), (Para{L("50"), L("11.50")}));
  EXPECT_EQ(u_.obliczUdzial(22, k, 2, d_), (Para{L("50"), L("11.50")}));
  // A code outside the list, and the not-subject slot left out, share nothing.
  EXPECT_EQ(u_.obliczUdzial(81, k, 1, d_), (Para{L("0"), L("0")}));
  EXPECT_EQ(u_.obliczUdzial(-2, k, 1, d_, true), (Para{L("0"), L("0")}));
}

// Each payment's part folds in the part of the payment before it, so with
// equal payments the parts alternate; forty payments of a document with two
// slots are worked out at once.
TEST_P(Udzialy, PoprzedniaZaplataWchodziDoZaokraglenia) {
  FieldPut("BRUTTO", L("100"));
  FieldPut("NETTO22", L("40.65"));
  FieldPut("VAT22", L("9.35"));
  FieldPut("NETTO07", L("46.30"));
  FieldPut("VAT07", L("3.70"));
  std::vector<Liczba> k(40, L("2.50"));
  EXPECT_EQ(u_.obliczUdzial(22, k, 1, d_), (Para{L("1.02"), L("0.23")}));
  EXPECT_EQ(u_.obliczUdzial(22, k, 40, d_), (Para{L("1.01"), L("0.24")}));
  EXPECT_EQ(u_.obliczUdzial(7, k, 39, d_), (Para{L("1.16"), L("0.09")}));
  EXPECT_EQ(u_.obliczUdzial(7, k, 40, d_), (Para{L("1.15"), L("0.10")}));
  EXPECT_EQ(u_.obliczUdzial(7, {L("2.50")}, 1, d_), u_.obliczUdzial(7, k, 1, d_));
}

// A zero total leaves no share: a zero-gross document gives zero parts,
// never a division error.
TEST_P(Udzialy, ZerowaCaloscDajeZeroweCzesci) {
  FieldPut("NETTO22", L("100"));
  FieldPut("VAT22", L("-100"));
  auto k = Lista({"10", "5"});
  EXPECT_EQ(u_.obliczUdzial(22, k, 2, d_), (Para{L("0"), L("0")}));
}

NA_TRZECH_MAGAZYNACH(Udzialy);

// One payment share for every register, without a company: each slot's part
// of a payment, with the rounding carried from slot to slot and the payment
// before folded in.
TEST(CzesciZaplat, PodzialZPrzeniesieniemZaokraglenia) {
  struct Przypadek {
    const char* opis;
    std::vector<Liczba> wartosci;
    const char* calosc;
    std::vector<Liczba> zaplaty;
    size_t pozycja;
    bool pomijajPuste;
    std::vector<Liczba> czesci;
  };
  const Przypadek przypadki[] = {
      {"a third each, the carry to the middle", Lista({"100", "100", "100"}), "300", Lista({"100"}), 1, true,
       Lista({"33.33", "33.34", "33.33"})},
      {"the second payment folds in the first", Lista({"100", "100", "100"}), "300", Lista({"100", "200"}), 2, true,
       Lista({"66.67", "66.66", "66.67"})},
      {"a zero whole shares nothing", Lista({"100", "100"}), "0", Lista({"50"}), 1, true, Lista({"0", "0"})},
      // 1 of 8 is 0,125: rounded up, the half grosz carried on.
      {"an empty column is passed by", Lista({"1", "0", "3"}), "8", Lista({"1"}), 1, true, Lista({"0.13", "0", "0.37"})},
      // An empty VAT slot takes the carry as any other (the registers' figures
      // have always been worked so).
      {"an empty VAT slot takes the carry", Lista({"1", "0", "3"}), "8", Lista({"1"}), 1, false, Lista({"0.13", "-0.01", "0.38"})},
  };
  for (const auto& p : przypadki) {
    const auto pusta = [&](size_t i) { return p.pomijajPuste && p.wartosci[i].zero(); };
    EXPECT_EQ(czesciZaplaty(p.wartosci, L(p.calosc), p.zaplaty, p.pozycja, pusta), p.czesci) << p.opis;
  }
}

// The rounded sums of each payment, from which the VAT slots are split into
// net and tax: the second of two equal payments sums both.
TEST(CzesciZaplat, SumyKazdejZaplaty) {
  std::vector<std::vector<Liczba>> sumy;
  EXPECT_EQ(czesciZaplaty(Lista({"123"}), L("123"), Lista({"61.50", "61.50"}), 2, nullptr, &sumy), Lista({"61.50"}));
  EXPECT_EQ(sumy, (std::vector<std::vector<Liczba>>{Lista({"61.50"}), Lista({"123"})}));
}

// ---- the VAT slots' shares without a company (art. 21 ust. 1 ustawy o VAT:
// under the cash method the tax arises with each payment for the part paid)

// Documents of 2024 over the slots 23% (22), 8% (7) and outside VAT (-2).
SlotyVat sloty(std::initializer_list<std::array<const char*, 2>> kwoty, const char* brutto, const char* np = "0") {
  SlotyVat d;
  d.kody = {22, 7, -2};
  for (const auto& k : kwoty) {
    d.netto.push_back(L(k[0]));
    d.vat.push_back(L(k[1]));
  }
  d.brutto = L(brutto);
  d.nettoNiePodlega = L(np);
  return d;
}
const SlotyVat k23 = sloty({{"100", "23"}, {"0", "0"}, {"0", "0"}}, "123");
const SlotyVat k23i8 = sloty({{"100", "23"}, {"100", "8"}, {"0", "0"}}, "231");
const SlotyVat k23iNp = sloty({{"100", "23"}, {"0", "0"}, {"50", "0"}}, "173", "50");
// Imported services of 1 000 net, their VAT of 230 owed by the buyer (art.
// 17 ust. 1 pkt 4 ustawy o VAT): the supplier is paid the 1 000 alone.
const SlotyVat kImportUslug = [] {
  SlotyVat d = sloty({{"1000", "230"}, {"0", "0"}, {"0", "0"}}, "1230");
  d.vatNabywcy = true;
  return d;
}();

// A payment's share of a slot: the slot's gross part (rounded, its error
// carried on) split at the rate, less the part of the payments before.
// 123 paid 41 a time: 41 / 1,23 = 33,33 net, 7,67 tax; the second brings
// 82 / 1,23 = 66,67 less 33,33. A payment of 100 of 123 + 108: 53,25 of
// the 23% slot (53,2468 rounded, -0,0032 carried) and 46,75 of the 8% one,
// so 43,29 + 9,96 and 43,29 + 3,46. The net outside VAT left out, 61,50 is
// half of the 123 that is paid; kept in, 61,50 of 173 gives 43,73 of the
// 23% slot, 35,55 + 8,18.
TEST(UdzialZaplatyVat, CzescStawkiZTablicy) {
  struct Przypadek {
    const char* opis;
    const SlotyVat& d;
    int kod;
    std::vector<Liczba> kwoty;
    size_t pozycja;
    bool wylaczNp;
    std::array<const char*, 2> wynik;
  };
  const Data dzien(2024, 3, 1);
  const SlotyVat zerowy = sloty({{"100", "23"}, {"0", "0"}, {"0", "0"}}, "0");
  const Przypadek przypadki[] = {
      {"połowa", k23, 22, Lista({"61.50", "61.50"}), 1, false, {"50", "11.50"}},
      {"druga połowa", k23, 22, Lista({"61.50", "61.50"}), 2, false, {"50", "11.50"}},
      {"pierwsza z trzech", k23, 22, Lista({"41", "41", "41"}), 1, false, {"33.33", "7.67"}},
      {"druga z trzech", k23, 22, Lista({"41", "41", "41"}), 2, false, {"33.34", "7.66"}},
      {"trzecia z trzech", k23, 22, Lista({"41", "41", "41"}), 3, false, {"33.33", "7.67"}},
      {"stawka pusta", k23, 7, Lista({"61.50"}), 1, false, {"0", "0"}},
      {"kod spoza dokumentu", k23, 81, Lista({"61.50"}), 1, false, {"0", "0"}},
      {"zapłata spoza listy", k23, 22, Lista({"61.50"}), 2, false, {"0", "0"}},
      {"brutto zerowe", zerowy, 22, Lista({"61.50"}), 1, false, {"0", "0"}},
      {"dwie stawki, 23%", k23i8, 22, Lista({"100"}), 1, false, {"43.29", "9.96"}},
      {"dwie stawki, 8%", k23i8, 7, Lista({"100"}), 1, false, {"43.29", "3.46"}},
      {"bez netto np.", k23iNp, 22, Lista({"61.50"}), 1, true, {"50", "11.50"}},
      {"netto np. pominięte", k23iNp, -2, Lista({"61.50"}), 1, true, {"0", "0"}},
      {"z netto np.", k23iNp, 22, Lista({"61.50"}), 1, false, {"35.55", "8.18"}},
      // What the supplier is paid is the net: 333,33 of 1 000 pays 333,33 of
      // it (not 333,33 / 1,23 = 271,00), with its 23 %, 76,67; the second
      // brings 666,66 less 333,33 and 153,33 less 76,67.
      {"import usług: netto płacone dostawcy", kImportUslug, 22, Lista({"333.33"}), 1, false, {"333.33", "76.67"}},
      {"import usług: druga z trzech", kImportUslug, 22, Lista({"333.33", "333.33", "333.34"}), 2, false, {"333.33", "76.66"}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    EXPECT_EQ(udzialZaplatyVat(p.d, p.kod, p.kwoty, p.pozycja, dzien, p.wylaczNp), (std::array<Liczba, 2>{L(p.wynik[0]), L(p.wynik[1])}));
  }
}

// The row of the last payment: its share of every slot, or, when it
// completes the settlement, the exact rest of each after the payments
// before (123 + 108 paid 100 then 131: 100 - 43,29 = 56,71 net of each rate,
// 23 - 9,96 and 8 - 3,46 of tax). The net outside VAT that the settlement
// leaves out gets nothing, its rest neither.
TEST(UdzialyZaplatyKasowej, WierszOstatniejZaplaty) {
  struct Przypadek {
    const char* opis;
    const SlotyVat& d;
    std::vector<Liczba> kwoty;
    bool konczy, rozneBrutto;
    std::vector<std::array<const char*, 2>> wynik;
  };
  const Przypadek przypadki[] = {
      {"trzecia z trzech", k23, Lista({"41", "41", "41"}), false, false, {{"33.33", "7.67"}, {"0", "0"}, {"0", "0"}}},
      {"całość naraz", k23, Lista({"123"}), true, false, {{"100", "23"}, {"0", "0"}, {"0", "0"}}},
      {"reszta dwóch stawek", k23i8, Lista({"100", "131"}), true, false, {{"56.71", "13.04"}, {"56.71", "4.54"}, {"0", "0"}}},
      {"część dwóch stawek", k23i8, Lista({"100"}), false, false, {{"43.29", "9.96"}, {"43.29", "3.46"}, {"0", "0"}}},
      {"reszta bez netto np.", k23iNp, Lista({"61.50", "61.50"}), true, true, {{"50", "11.50"}, {"0", "0"}, {"0", "0"}}},
      {"część bez netto np.", k23iNp, Lista({"61.50"}), false, true, {{"50", "11.50"}, {"0", "0"}, {"0", "0"}}},
      // 1 000 - 333,33 - 333,33 and 230 - 76,67 - 76,66.
      {"reszta importu usług", kImportUslug, Lista({"333.33", "333.33", "333.34"}), true, false,
       {{"333.34", "76.67"}, {"0", "0"}, {"0", "0"}}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    std::vector<std::array<Liczba, 2>> wynik;
    for (const auto& w : p.wynik) wynik.push_back({L(w[0]), L(w[1])});
    EXPECT_EQ(udzialyZaplatyKasowej(p.d, p.kwoty, Data(2024, 3, 1), p.konczy, p.rozneBrutto), wynik);
  }
}

// The rows of one document's payments add up to its net and tax, to the
// grosz, whatever the payments, once the last one settles it: 1 000 + 230
// paid 410 three times (333,33 + 333,34 + 333,33, tax 76,67 + 76,66 +
// 76,67), the two rates paid unevenly, imported services paid at net.
TEST(UdzialyZaplatyKasowej, WierszeDokumentuSumujaSieDoNetto) {
  const SlotyVat k1000 = sloty({{"1000", "230"}, {"0", "0"}, {"0", "0"}}, "1230");
  struct Przypadek {
    const char* opis;
    const SlotyVat& d;
    std::vector<Liczba> kwoty;
  };
  const Przypadek przypadki[] = {
      {"trzy po 410", k1000, Lista({"410", "410", "410"})},
      {"trzy po 41", k23, Lista({"41", "41", "41"})},
      {"nierówne części dwóch stawek", k23i8, Lista({"0.01", "77.77", "100", "53.22"})},
      {"import usług w trzech częściach", kImportUslug, Lista({"333.33", "333.33", "333.34"})},
      {"import usług w siedmiu częściach", kImportUslug, Lista({"142.86", "142.86", "142.86", "142.86", "142.86", "142.86", "142.84"})},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    std::vector<std::array<Liczba, 2>> razem(p.d.kody.size(), {Liczba(0), Liczba(0)});
    for (size_t k = 1; k <= p.kwoty.size(); ++k) {
      const std::vector<Liczba> doTej(p.kwoty.begin(), p.kwoty.begin() + static_cast<std::ptrdiff_t>(k));
      const auto w = udzialyZaplatyKasowej(p.d, doTej, Data(2024, 3, 1), k == p.kwoty.size(), false);
      for (size_t i = 0; i < w.size(); ++i) razem[i] = {razem[i][0] + w[i][0], razem[i][1] + w[i][1]};
    }
    for (size_t i = 0; i < p.d.kody.size(); ++i) {
      EXPECT_EQ(razem[i][0], p.d.netto[i]) << i;
      EXPECT_EQ(razem[i][1], p.d.vat[i]) << i;
    }
  }
}

}  // namespace

// The totals of a VAT register over typed rows, worked by hand: by rate,
// sales and purchases apart, the net, VAT and gross a list's columns add
// under the company's choices, and the one-stop shops' euro.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "ksiegi/registers/SumyEwidencjiVat.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;

WierszSumyVat wierszVat(int rejestr, std::initializer_list<std::pair<const char*, const char*>> kwoty, bool jpkSprzedaz = false) {
  WierszSumyVat w;
  w.rejestr = rejestr;
  w.jpkSprzedaz = jpkSprzedaz;
  const auto& pola = KwotyVat::pola();
  for (const auto& [pole, x] : kwoty) {
    const auto it = std::find(pola.begin(), pola.end(), pole);
    EXPECT_NE(it, pola.end()) << pole;
    if (it != pola.end()) w.kwoty[static_cast<size_t>(it - pola.begin())] = L(x);
  }
  return w;
}

// A month of a register's rows:
//   FV 1, sale at 23 %: 1 000.00 + 230.00;
//   FV 2, sale at 8 % with an exempt part: 100.00 + 8.00, 50.00 exempt;
//   FV 3, a correction at 23 %: -200.00 - 46.00;
//   FZ 1, purchase at 23 %, half the VAT not deducted (art. 86a ustawy o
//     VAT): 100.00 + 11.50 deducted, 11.50 without deduction;
//   a row of no register marked for the file's sales: 300.00 not subject.
// By rate: 23 % 900.00 + 195.50, 8 % 100.00 + 8.00, exempt 50.00, not
// subject 300.00; net 1 350.00, VAT 203.50, gross 1 565.00.
TEST(SumyEwidencjiVat, StawkiStronyIKolumnyListy) {
  const std::vector<WierszSumyVat> wiersze = {
      wierszVat(1, {{"NETTO22", "1000.00"}, {"VAT22", "230.00"}, {"BRUTTO", "1230.00"}}),
      wierszVat(1, {{"NETTO07", "100.00"}, {"VAT07", "8.00"}, {"NETTOZWOL", "50.00"}, {"BRUTTO", "158.00"}}),
      wierszVat(1, {{"NETTO22", "-200.00"}, {"VAT22", "-46.00"}, {"BRUTTO", "-246.00"}}),
      wierszVat(2, {{"NETTO22", "100.00"}, {"VAT22", "11.50"}, {"BEZODL", "11.50"}, {"VAT_BEZODL", "11.50"}, {"BRUTTO", "123.00"}}),
      wierszVat(0, {{"NETTO_NP", "300.00"}, {"BRUTTO", "300.00"}}, true),
  };
  const SumyEwidencjiVat s = sumyEwidencjiVat(wiersze);
  using Stawki = std::map<int, std::pair<Liczba, Liczba>>;
  EXPECT_EQ(s.razem.stawki, (Stawki{{22, {L("900.00"), L("195.50")}}, {7, {L("100.00"), L("8.00")}}, {-1, {L("50.00"), L("0")}}, {-2, {L("300.00"), L("0")}}}));
  EXPECT_EQ(s.razem.netto, L("1350.00"));
  EXPECT_EQ(s.razem.vat, L("203.50"));
  EXPECT_EQ(s.razem.bezOdliczen, L("11.50"));
  EXPECT_EQ(s.razem.brutto, L("1565.00"));
  // The marked row counts in the sales; the purchase alone in the purchases.
  EXPECT_EQ(s.strony.sprzedaz.stawki,
            (Stawki{{22, {L("800.00"), L("184.00")}}, {7, {L("100.00"), L("8.00")}}, {-1, {L("50.00"), L("0")}}, {-2, {L("300.00"), L("0")}}}));
  EXPECT_EQ(s.strony.sprzedaz.brutto, L("1442.00"));
  EXPECT_EQ(s.strony.zakupy.stawki, (Stawki{{22, {L("100.00"), L("11.50")}}}));
  EXPECT_EQ(s.strony.zakupy.bezOdliczen, L("11.50"));
  // A list's columns add the rows of a register: the net of the rates with
  // the exempt part (900 + 100 + 50), without it when the company leaves it
  // out; the gross with the amount without deduction: 1 050 + 11.50 + 203.50.
  OpcjeSumyVAT lista;
  lista.bezOdliczenWNetto = false;
  EXPECT_EQ(s.netto(lista), L("1050.00"));
  EXPECT_EQ(s.vat(), L("203.50"));
  EXPECT_EQ(s.brutto(lista), L("1265.00"));
  OpcjeSumyVAT bezZwolnionych = lista;
  bezZwolnionych.bezZwolnionych = true;
  EXPECT_EQ(s.netto(bezZwolnionych), L("1000.00"));
  EXPECT_EQ(s.brutto(bezZwolnionych), L("1215.00"));
  // Each field's own column over every row.
  EXPECT_EQ(s.kwoty.kwota("NETTO_NP"), L("300.00"));
  EXPECT_EQ(s.kwoty.kwota("VAT_BEZODL"), L("11.50"));
  EXPECT_EQ(s.kwoty.kwota("NETTO22"), L("900.00"));
  EXPECT_EQ(s.kwoty.kwota("KURS_EUR"), L("0"));
}

// The one-stop shops keep their registers in euro: each row turned at its
// own rate to the grosz, then added. 100.00 + 23.00 zł at 4.30: 23.26 net,
// 5.35 VAT and 28.60 gross (123 / 4.3 = 28.604, not 23.26 + 5.35); a row in
// euro as it is; a row without a rate counts nothing.
TEST(SumyEwidencjiVat, WEuroKazdyWierszPoSwoimKursie) {
  auto wiersz = [](const char* waluta, const char* kurs, const char* netto, const char* vat) {
    WierszSumyVat w = wierszVat(1, {{"NETTO22", netto}, {"VAT22", vat}});
    w.waluta = waluta;
    w.kursEuro = L(kurs);
    return w;
  };
  const SumyEwidencjiVat s =
      sumyEwidencjiVat({wiersz("PLN", "4.30", "100.00", "23.00"), wiersz("EUR", "0", "10.00", "2.30"), wiersz("", "0", "50.00", "11.50")});
  EXPECT_EQ(s.nettoEuro, L("33.26"));
  EXPECT_EQ(s.vatEuro, L("7.65"));
  EXPECT_EQ(s.bruttoEuro, L("40.90"));
}
}  // namespace

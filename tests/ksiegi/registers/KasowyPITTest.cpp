// What the book and the lump-sum register share of the cash method: the
// part the last payment takes and the payments turned into net amounts.
#include <gtest/gtest.h>

#include <optional>

#include "ksiegi/registers/KasowyPIT.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;

struct PrzypadekCzesci {
  const char* opis;
  bool konczy;
  std::vector<const char*> udzialy;  // the shares of payments 1 … n
  const char* calosc;
  const char* oczekiwana;
};

class CzescOstatniej : public ::testing::TestWithParam<PrzypadekCzesci> {};

// A share is rounded to the grosz, so only the completing payment's taking
// the rest makes the parts add up to the whole.
TEST_P(CzescOstatniej, DopelniaCaloscTylkoZaplataKonczaca) {
  const auto& p = GetParam();
  auto udzial = [&](size_t j) { return L(p.udzialy.at(j - 1)); };
  EXPECT_EQ(KasowyPIT::czescOstatniej(p.konczy, L(p.calosc), p.udzialy.size(), udzial), L(p.oczekiwana)) << p.opis;
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, CzescOstatniej,
    ::testing::Values(PrzypadekCzesci{"trzecia z trzech równych rat", true, {"33.33", "33.33", "33.33"}, "100.00", "33.34"},
                      PrzypadekCzesci{"trzecia rata, rozrachunek otwarty", false, {"33.33", "33.33", "33.33"}, "100.00", "33.33"},
                      PrzypadekCzesci{"jedyna zapłata całości", true, {"99.99"}, "100.00", "100.00"},
                      PrzypadekCzesci{"zwrot: kwoty ujemne", true, {"-33.33", "-33.33", "-33.33"}, "-100.00", "-33.34"}));

TEST(ZaplatyDokumentu, NaNettoWProporcjiOstatniej) {
  KasowyPIT::ZaplatyDokumentu z;
  z.lista = {{Data(2025, 3, 1), L("123.00")}, {Data(2025, 4, 1), L("61.50")}, {Data(2025, 5, 1), L("246.00")}};
  // The booked payment of 246.00 gross is 200.00 net: every payment keeps its proportion to it.
  z.naNetto(L("200.00"));
  EXPECT_EQ(z.kwoty(), (std::vector<Liczba>{L("100.00"), L("50.00"), L("200.00")}));
}

TEST(ZaplatyDokumentu, NaNettoBezKwotyZaplatyNieDzieliPrzezZero) {
  KasowyPIT::ZaplatyDokumentu z;
  z.lista = {{Data(2025, 3, 1), L("123.00")}, {Data(2025, 4, 1), L("0")}};
  z.naNetto(L("0"));
  EXPECT_EQ(z.kwoty(), (std::vector<Liczba>{L("0"), L("0")}));
}

TEST(DataKsiegowania, ZaplataPrzedDokumentemWDniuDokumentu) {
  EXPECT_EQ(KasowyPIT::dataKsiegowania(Data(2025, 3, 1), Data(2025, 3, 10)), Data(2025, 3, 10));
  EXPECT_EQ(KasowyPIT::dataKsiegowania(Data(2025, 3, 12), Data(2025, 3, 10)), Data(2025, 3, 12));
  EXPECT_EQ(KasowyPIT::dataKsiegowania(Data(2025, 3, 1), Data()), Data(2025, 3, 1));
}
// ---- The book's row of a payment, over typed values (no company).
// Under the cash method revenue enters when received and a cost when paid, as
// far as they are (ustawa o PIT, art. 14aa ust. 1 i 2): each payment's row
// holds the paid part of its document's column.

using KasowyPIT::KolumnyWpisu;
const std::vector<int> kKolumny = {7, 8, 10, 11, 12, 13, 14, 15};

// A record whose column `ksiega` alone holds `wartosc` (no split).
KolumnyWpisu wpis(int ksiega, const char* wartosc) {
  KolumnyWpisu w{kKolumny, std::vector<Liczba>(kKolumny.size()), L(wartosc), ksiega, L(wartosc)};
  for (size_t i = 0; i < kKolumny.size(); ++i)
    if (kKolumny[i] == ksiega) w.wartosci[i] = L(wartosc);
  return w;
}

std::vector<Liczba> Kwoty(std::initializer_list<const char*> k) {
  std::vector<Liczba> w;
  for (const char* x : k) w.push_back(L(x));
  return w;
}

struct PrzypadekKolumn {
  const char* opis;
  KolumnyWpisu wiersz;
  std::optional<KolumnyWpisu> dokument;  // the document's own row (a VAT register's entry)
  bool konczy;
  std::vector<Liczba> zaplaty;  // the booked one last
  std::vector<std::pair<int, Liczba>> oczekiwane;
  std::vector<std::vector<Liczba>> wczesniejsze = {};  // the payments as each earlier row saw them
};

class KolumnyZaplaty : public ::testing::TestWithParam<PrzypadekKolumn> {};

TEST_P(KolumnyZaplaty, CzescKolumnyWlasnej) {
  const auto& p = GetParam();
  EXPECT_EQ(KasowyPIT::kolumnyZaplaty(p.wiersz, p.dokument ? &*p.dokument : nullptr, p.konczy, p.zaplaty, p.wczesniejsze), p.oczekiwane)
      << p.opis;
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, KolumnyZaplaty,
    ::testing::Values(
        // Not a VAT payer: the sale of 1000.00 gross is revenue as received.
        PrzypadekKolumn{"druga z trzech rat sprzedaży", wpis(7, "1000.00"), std::nullopt, false, Kwoty({"333.33", "333.33"}),
                        {{7, L("333.33")}}},
        PrzypadekKolumn{"trzecia rata zamyka rozrachunek", wpis(7, "1000.00"), std::nullopt, true, Kwoty({"333.33", "333.33", "333.34"}),
                        {{7, L("333.34")}}},
        // A VAT payer's purchase of 1000.00 net (1230.00 gross) paid 410.00 three times:
        // the third row's net is 1000.00 - 333.33 - 333.34 = 333.33, the payments
        // as its net 333.33 each. The first row saw 410.00 as its net 333.33 and
        // took 333.33; the second saw 410.00, 410.00 as its net 333.34 each and
        // took 666.68 - 333.34 = 333.34; the cost takes the rest of the
        // document's 1000.00 after them: 333.33.
        PrzypadekKolumn{"zakup VAT: ostatnia zapłata bierze resztę po wcześniejszych wierszach", wpis(10, "333.33"), wpis(10, "1000.00"),
                        true, Kwoty({"333.33", "333.33", "333.33"}), {{10, L("333.33")}},
                        {Kwoty({"333.33"}), Kwoty({"333.34", "333.34"})}},
        // Without the earlier rows' own payments (outside VAT every row sees
        // the same) they are worked over this row's: 333.33 twice, the rest 333.34.
        PrzypadekKolumn{"bez wcześniejszych wierszy: liczone nad zapłatami tego wiersza", wpis(10, "333.33"), wpis(10, "1000.00"), true,
                        Kwoty({"333.33", "333.33", "333.33"}), {{10, L("333.34")}}},
        // Four payments 300, 300, 300, 330 of 1230.00: nets 243.90 three times
        // (each folds in the part before: 600 ÷ 1.23 = 487.80 less 243.90), the
        // rest 268.30; the last row sees 300.00 as 300 × 268.30 ÷ 330 = 243.909…
        // (243.91 here). The rows before saw their payments as 243.90 each and
        // took 243.90 each: the last takes 1000.00 - 731.70 = 268.30.
        PrzypadekKolumn{"zakup VAT: czwarta z czterech zapłat", wpis(13, "268.30"), wpis(13, "1000.00"), true,
                        Kwoty({"243.91", "243.91", "243.91", "268.30"}), {{13, L("268.30")}},
                        {Kwoty({"243.90"}), Kwoty({"243.90", "243.90"}), Kwoty({"243.90", "243.90", "243.90"})}},
        // Worked over the last row's payments the parts before are 243.91 each
        // and the rows 999.97 in all.
        PrzypadekKolumn{"czwarta z czterech, liczona nad zapłatami tego wiersza", wpis(13, "268.30"), wpis(13, "1000.00"), true,
                        Kwoty({"243.91", "243.91", "243.91", "268.30"}), {{13, L("268.27")}}},
        PrzypadekKolumn{"zakup VAT: zapłata częściowa", wpis(10, "333.33"), wpis(10, "1000.00"), false, Kwoty({"333.33"}),
                        {{10, L("333.33")}}},
        PrzypadekKolumn{"korekta sprzedaży zwrócona w całości", wpis(8, "-500.00"), std::nullopt, true, Kwoty({"-500.00"}),
                        {{8, L("-500.00")}}},
        PrzypadekKolumn{"kolumna wpisu poza kolumnami kwotowymi", wpis(16, "200.00"), std::nullopt, true, Kwoty({"200.00"}), {}},
        PrzypadekKolumn{"wpis bez wartości", wpis(10, "0"), std::nullopt, true, Kwoty({"0"}), {}}));

// A split document's payment is shared over its columns in proportion, the
// rounding carried from column to column: 100.00 of a 300.00 purchase booked
// 100.00 as goods and 200.00 as wages.
TEST(UdzialKolumny, PrzeniesienieZaokraglenia) {
  KolumnyWpisu w{kKolumny, Kwoty({"0", "0", "100", "0", "0", "200", "0", "0"}), L("300"), 10, L("300")};
  const auto k = Kwoty({"100"});
  EXPECT_EQ(KasowyPIT::udzialKolumny(w, 2, k, 1), L("33.33"));
  EXPECT_EQ(KasowyPIT::udzialKolumny(w, 5, k, 1), L("66.67"));
  EXPECT_EQ(KasowyPIT::udzialKolumny(w, 3, k, 1), L("0"));   // no value: nothing
  EXPECT_EQ(KasowyPIT::udzialKolumny(w, 2, k, 2), L("0"));   // no such payment
  EXPECT_EQ(KasowyPIT::udzialKolumny(w, 8, k, 1), L("0"));   // not a column of the book
  w.calosc = L("0");
  EXPECT_EQ(KasowyPIT::udzialKolumny(w, 2, k, 1), L("0"));  // a zero whole shares nothing
  // 100.00 as goods and -100.00 as wages: a zero book value, the second of two
  // payments shares nothing.
  const KolumnyWpisu zero{kKolumny, Kwoty({"0", "0", "100", "0", "0", "-100", "0", "0"}), L("0"), 10, L("0")};
  EXPECT_EQ(KasowyPIT::udzialKolumny(zero, 5, Kwoty({"10", "5"}), 2), L("0"));
}

// The payments as the row of one of them saw them in its net: each keeps its
// proportion to that payment (410.00 gross of 1230.00 is 333.34 net on the
// second row: 410.00 × 333.34 ÷ 410.00).
TEST(ZaplatyNetto, DoPozycjiWProporcjiJejNetto) {
  const auto k = Kwoty({"410.00", "410.00", "410.00"});
  EXPECT_EQ(KasowyPIT::zaplatyNetto(k, 2, L("333.34")), Kwoty({"333.34", "333.34"}));
  EXPECT_EQ(KasowyPIT::zaplatyNetto(Kwoty({"123.00", "246.00"}), 2, L("200.00")), Kwoty({"100.00", "200.00"}));
  EXPECT_EQ(KasowyPIT::zaplatyNetto(Kwoty({"123.00", "0"}), 2, L("0")), Kwoty({"0", "0"}));  // no division by zero
  EXPECT_TRUE(KasowyPIT::zaplatyNetto(k, 0, L("1")).empty());
}

// The payment that completes a purchase's settlement works the earlier
// payments' rows again, as each of them was written: its paid net (the part of
// the 23 % slot its payment brings, udzialyZaplatyKasowej) and the payments up
// to it in that net (ustawa o PIT, art. 14aa ust. 2, art. 22 ust. 6b).
// 1 000.00 net + 230.00 VAT.
TEST(WierszeWczesniejsze, NettoIZaplatyKazdegoWierszaPrzedKonczacym) {
  SlotyVat d;
  d.kody = {22};
  d.netto = {L("1000.00")};
  d.vat = {L("230.00")};
  d.brutto = L("1230.00");
  struct Przypadek {
    const char* opis;
    std::vector<const char*> zaplaty;  // gross, the completing one last
    std::vector<Liczba> netto;
    std::vector<std::vector<Liczba>> wZaplatach;
  };
  const Przypadek przypadki[] = {
      // 410.00 ÷ 1.23 = 333.33; the second folds in the part before:
      // 820.00 ÷ 1.23 = 666.67 less 333.33 = 333.34, and sees the first
      // payment in that net too (410.00 × 333.34 ÷ 410.00).
      {"trzy po 410", {"410.00", "410.00", "410.00"}, Kwoty({"333.33", "333.34"}), {Kwoty({"333.33"}), Kwoty({"333.34", "333.34"})}},
      // 300.00 ÷ 1.23 = 243.90, then 600.00 ÷ 1.23 = 487.80 less 243.90 on each row.
      {"trzy po 300 i 330",
       {"300.00", "300.00", "300.00", "330.00"},
       Kwoty({"243.90", "243.90", "243.90"}),
       {Kwoty({"243.90"}), Kwoty({"243.90", "243.90"}), Kwoty({"243.90", "243.90", "243.90"})}},
      // The whole in one payment: no row before it.
      {"jedna zapłata", {"1230.00"}, {}, {}},
  };
  for (const auto& p : przypadki) {
    KasowyPIT::ZaplatyDokumentu z;
    Data dzien(2025, 3, 1);
    for (const char* k : p.zaplaty) {
      z.lista.emplace_back(dzien, L(k));
      dzien = dzien + 10;
    }
    const auto w = KasowyPIT::wierszeWczesniejsze(d, z, false);
    EXPECT_EQ(w.netto, p.netto) << p.opis;
    EXPECT_EQ(w.zaplaty, p.wZaplatach) << p.opis;
  }
}

struct PrzypadekPrzychodow {
  const char* opis;
  const char* netto;
  KasowyPIT::Przychody dokument;
  const char* zaplaconeNetto;
  KasowyPIT::Przychody oczekiwane;
};

class PrzychodyZaplaty : public ::testing::TestWithParam<PrzypadekPrzychodow> {};

TEST_P(PrzychodyZaplaty, NettoZaplaconeWKolumnachPrzychodu) {
  const auto& p = GetParam();
  EXPECT_EQ(KasowyPIT::przychodyZaplaty(L(p.netto), p.dokument, L(p.zaplaconeNetto)), p.oczekiwane) << p.opis;
}

// A VAT payer's revenue is the net received (ustawa o PIT, art. 14 ust. 1 and art. 14aa ust. 1).
INSTANTIATE_TEST_SUITE_P(
    Przypadki, PrzychodyZaplaty,
    ::testing::Values(
        PrzypadekPrzychodow{"sprzedaż towarów, połowa zapłacona", "1000.00", {L("1000.00"), L("0")}, "500.00", {L("500.00"), L("0")}},
        PrzypadekPrzychodow{"pozostałe przychody, połowa zapłacona", "1000.00", {L("0"), L("1000.00")}, "500.00", {L("0"), L("500.00")}},
        // 600 : 400 of 333.33: 199.998 and 133.332, each to the grosz.
        PrzypadekPrzychodow{"obie kolumny w proporcji", "1000.00", {L("600.00"), L("400.00")}, "333.33", {L("200.00"), L("133.33")}},
        PrzypadekPrzychodow{"dokument bez netto nie dzieli przez zero", "0", {L("100.00"), L("50.00")}, "0", {L("0"), L("0")}}));

// A purchase's cost as far as it is paid (ustawa o PIT, art. 14aa ust. 2): a
// cost column that holds the VAT not deducted keeps its proportion to the net.
TEST(KosztZaplaty, WProporcjiZaplaconegoNetto) {
  EXPECT_EQ(KasowyPIT::kosztZaplaty(L("800.00"), L("400.00"), L("800.00")), L("400.00"));
  EXPECT_EQ(KasowyPIT::kosztZaplaty(L("861.00"), L("350.00"), L("700.00")), L("430.50"));
  // Not rounded here: the row's column rounds it as it is written.
  EXPECT_EQ(KasowyPIT::kosztZaplaty(L("10.00"), L("1.00"), L("8.00")), L("1.25"));
  EXPECT_EQ(KasowyPIT::kosztZaplaty(L("100.00"), L("50.00"), L("0")), std::nullopt);
}

// A purchase split over several cost columns enters as far as it is paid in
// each column (ustawa o PIT, art. 14aa ust. 2, art. 22 ust. 6b): each
// payment's row holds the column in the proportion of its paid net to the
// document's net, and the payment that completes the settlement the rest of
// the column after the earlier rows, each rounded to the grosz as written.
TEST(KosztZaplaty, KolumnyRozbiciaDodajaSieDoDokumentu) {
  using W = std::vector<std::pair<int, Liczba>>;
  const W dokument = {{10, L("900.00")}, {13, L("100.00")}};
  struct Przypadek {
    const char* opis;
    const W& kolumny;
    const char* nowe;
    bool konczy;
    std::vector<Liczba> wczesniejsze;
    W wynik;
  };
  const W polowa = {{13, L("50.00")}};
  const Przypadek przypadki[] = {
      // 1 000.00 net paid 410.00 gross three times: 333.33, 333.34, 333.33
      // net. The first row: 900 × 333.33 ÷ 1 000 = 299.997, 100 × 0.33333 =
      // 33.333, rounded as written to 300.00 and 33.33.
      {"pierwsza z trzech", dokument, "333.33", false, {}, {{10, L("299.997")}, {13, L("33.333")}}},
      // The second: 300.006 and 33.334, that is 300.01 and 33.33.
      {"druga z trzech", dokument, "333.34", false, {}, {{10, L("300.006")}, {13, L("33.334")}}},
      // The last: 900.00 - 300.00 - 300.01 = 299.99 and 100.00 - 33.33 -
      // 33.33 = 33.34; in proportion it took 33.33 (99.99 in all).
      {"ostatnia z trzech bierze resztę", dokument, "333.33", true, {L("333.33"), L("333.34")}, {{10, L("299.99")}, {13, L("33.34")}}},
      // 300, 300, 300 and 330.00 gross: 243.90 net three times, then 268.30.
      // 50 × 0.2439 = 12.195, half a grosz up to 12.20 on each earlier row;
      // the last 50.00 - 36.60 = 13.40 (in proportion 13.415, 13.42: 50.02).
      {"ostatnia z czterech", polowa, "268.30", true, {L("243.90"), L("243.90"), L("243.90")}, {{13, L("13.40")}}},
      // One payment of the whole: the whole column.
      {"jedna zapłata", dokument, "1000.00", true, {}, dokument},
  };
  for (const auto& p : przypadki)
    EXPECT_EQ(KasowyPIT::kosztyZaplaty(p.kolumny, L(p.nowe), L("1000.00"), p.konczy, p.wczesniejsze), p.wynik) << p.opis;
  // No net to share by: nothing written.
  EXPECT_TRUE(KasowyPIT::kosztyZaplaty(dokument, L("0"), L("0"), true, {}).empty());
}
}  // namespace

// The share of taxed sales in a year's sales and the annual correction of
// input VAT, on both storages: the share from a year's posted sales (worked
// by hand, rounded up to a whole percent), the rows that stay out of it, the
// correction under the provisional and the actual share, and its posting
// through the entry editor.
#include <gtest/gtest.h>

#include <tuple>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/registers/SprzedazMieszana.h"
#include "platform/Druki.h"
#include "platform/Kartoteki.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/rdzen/SterownikOkien.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;
using PolaSprzedazy = std::initializer_list<std::pair<const char*, Wartosc>>;

class UdzialSprzedazy : public FirmaTestowa {
 protected:
  void TearDown() override {
    for (Okno* o : Okno::otwarte()) o->destroy();
    FirmaTestowa::TearDown();
  }
  // A posted document of the year, its VAT period its own date.
  void dokument(int rok, const char* numer, int rejestr, int typ, PolaSprzedazy kwoty, PolaSprzedazy inne = {}, int miesiac = 6) {
    const Data d(rok, miesiac, 10);
    std::vector<std::pair<const char*, Wartosc>> p = {{"UID", Wartosc(std::string("U-") + numer)},
                                                      {"NUMER_DOK", Wartosc(numer)},
                                                      {"NAZWA_SKR", Wartosc("KONTRAHENT")},
                                                      {"DATA", Wartosc(d)},
                                                      {"MIES_KS", Wartosc(miesiac)},
                                                      {"DATA_OTRZ", Wartosc(d)},
                                                      {"MIES_VAT", Wartosc(miesiac)},
                                                      {"ROK_VAT", Wartosc(rok)},
                                                      {"REJESTR", Wartosc(rejestr)},
                                                      {"TYP_FAKT", Wartosc(typ)}};
    Liczba brutto;
    for (auto& k : kwoty) {
      p.push_back(k);
      brutto += k.second.liczbaLub(0);
    }
    p.emplace_back("BRUTTO", Wartosc(brutto));
    for (auto& i : inne) p.push_back(i);
    KontekstZbioru k;
    const bool innyRok = rok != RokKsiegowy();
    if (innyRok && !DaneRoczne::istnieje(rok)) DaneRoczne::utworz(rok);
    OTWORZZBIOR(innyRok ? (Host().katalogRoku(rok) / "DZIENNIK").string() : std::string("DZIENNIK"));
    ASSERT_TRUE(RECAPPEND());
    if (innyRok) FieldPut("ROK", rok);
    for (auto& [n, w] : p) FieldPut(n, w);
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  DialogiSkryptowe dialogi_;
};

// Art. 90 ust. 4 ustawy o VAT: rounded up to the whole percent, on the exact
// fraction. Each case is a year of its own: taxed net, exempt net.
TEST_P(UdzialSprzedazy, UdzialZaokraglanyWGoreDoPelnegoProcentu) {
  struct Przypadek {
    int rok;
    const char *opodatkowana, *zwolniona;
    int udzial;
  } przypadki[] = {
      // 2017: no JPK_VAT form marks the rows; every row of the register counts.
      {2017, "600", "400", 60},  {2018, "720", "280", 72},   {2019, "720.10", "279.90", 73}, {2020, "7", "93", 7},   {2021, "85.01", "14.99", 86},
      {2022, "98.20", "1.80", 99}, {2023, "1.30", "98.70", 2},     {2025, "0", "300", 0},
  };
  for (auto& p : przypadki) {
    if (L(p.opodatkowana) != Liczba(0)) dokument(p.rok, "FS", 1, 0, {{"NETTO22", L(p.opodatkowana)}});
    dokument(p.rok, "FZW", 1, 0, {{"NETTOZWOL", L(p.zwolniona)}});
  }
  for (auto& p : przypadki) {
    SprzedazMieszana s(p.rok);
    EXPECT_EQ(s.obliczUdzial(), Liczba(p.udzial)) << p.rok;
    EXPECT_EQ(s.nSprzedazOgolem, L(p.opodatkowana) + L(p.zwolniona)) << p.rok;
  }
  // A year without sales: nothing to divide, all input VAT stays deductible.
  SprzedazMieszana pusty(2015);
  EXPECT_EQ(pusty.obliczUdzial(), Liczba(100));
  EXPECT_EQ(pusty.nSprzedazOgolem, Liczba(0));
}

// What stays out of the share, what a reverse charge adds, and the provisional share stored for the year.
TEST_P(UdzialSprzedazy, WierszePozaUdzialemIUdzialPrognozowany) {
  rokFirmy(2023, {{"WSP_SPVAT", Liczba(80)}, {"WSP_SPVATA", Liczba(100)}});
  dokument(2023, "FS 1", 1, 0, {{"NETTO22", L("600")}, {"VAT22", L("138")}});
  dokument(2023, "FZW 1", 1, 0, {{"NETTOZWOL", L("200")}});
  // The seller's reverse charge stands in the net not subject to VAT and is a taxed supply.
  dokument(2023, "OO 1", 1, 6, {{"NETTO_NP", L("200")}});
  // Left out: a supply marked as outside total sales, a cash-register receipt
  // after September 2020, a purchase.
  dokument(2023, "NSP 1", 1, 0, {{"NETTO22", L("5000")}}, {{"NSP_OGOL", Wartosc(true)}});
  dokument(2023, "FP 1", 1, 0, {{"NETTO22", L("7000")}}, {{"OZN_VAT", Wartosc("FP")}});
  dokument(2023, "FZ 1", 5, 0, {{"NETTO22", L("9000")}});
  SprzedazMieszana s(2023);
  // 800 of 1000.
  EXPECT_EQ(s.obliczUdzial(), Liczba(80));
  EXPECT_EQ(s.nSprzedazOpodatkowana, L("800"));
  EXPECT_EQ(s.nSprzedazOgolem, L("1000"));
  EXPECT_EQ(s.nPrognozowanyUdzialSprzedazyOpodatkowanejWSprzedazyOgolem, Liczba(80));
  rokFirmy(2023, {{"WSP_SPVAT", Liczba(100)}, {"WSP_SPVATA", Liczba(75)}});
  s.obliczUdzial();
  EXPECT_EQ(s.nPrognozowanyUdzialSprzedazyOpodatkowanejWSprzedazyOgolem, Liczba(75));
  // A cash-register receipt of September 2020 still counts.
  dokument(2020, "FP 9", 1, 0, {{"NETTO22", L("100")}}, {{"OZN_VAT", Wartosc("FP")}}, 9);
  dokument(2020, "FP 10", 1, 0, {{"NETTOZWOL", L("100")}}, {{"OZN_VAT", Wartosc("FP")}}, 10);
  SprzedazMieszana fp(2020);
  EXPECT_EQ(fp.obliczUdzial(), Liczba(100));
  EXPECT_EQ(fp.nSprzedazOgolem, L("100"));
}

// Provisional share 80, actual 90: more input VAT may be deducted; each kind's
// correction goes to its own editor and is posted as the bookkeeper saves it.
TEST_P(UdzialSprzedazy, KorektaRocznaKsiegowanaPrzezEdytor) {
  rokFirmy(2023, {{"WSP_SPVAT", Liczba(80)}, {"WSP_SPVATA", Liczba(100)}, {"VAT", Wartosc(true)}});
  wpis("KLIENT", {{"NAZWA_SKR", Wartosc("URZĄD")}, {"NAZWA_PEL", Wartosc("Urząd Skarbowy")}});
  KontoKsiegowe konto;
  konto.konto = "221";
  konto.nazwa = "Rozrachunki z urzędem skarbowym";
  konto.rejestr = 5;
  PlanKont::zapisz(konto);
  KartotekaKontrahentowSpecjalnych::ustaw("Księgowanie VAT", "URZĄD");
  dokument(2023, "FS 1", 1, 0, {{"NETTO22", L("900")}, {"VAT22", L("207")}});
  dokument(2023, "FZW 1", 1, 0, {{"NETTOZWOL", L("100")}});
  // Other purchases and a fixed asset, each tied to taxed and exempt sales; a purchase for taxed sales alone.
  dokument(2023, "FZ 1", 6, 0, {{"NETTO22", L("1000")}, {"VAT22", L("230")}});
  dokument(2023, "ST 1", 3, 0, {{"NETTO22", L("500")}, {"VAT22", L("115")}});
  dokument(2023, "FZ 2", 5, 0, {{"NETTO22", L("100")}, {"VAT22", L("23")}});
  auto s = std::make_shared<SprzedazMieszana>(2023);
  // (207 - 184) + (103.50 - 92).
  EXPECT_EQ(s->obliczKorekte(), L("34.50"));
  EXPECT_EQ(s->nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem, Liczba(90));
  EXPECT_EQ(s->nVATNaliczonyOdPozostalychNabyc, L("207"));  // 184 + 23 of the purchase for taxed sales
  EXPECT_EQ(s->nSkorygowanyVATDoNaliczeniaOdPozostalychNabyc, L("230"));
  EXPECT_EQ(s->nKorektaPodatkuNaliczonegoOdPozostalychNabyc, L("23"));
  EXPECT_EQ(s->nVATNaliczonyOdNabyciaSrodkowTrwalych, L("92"));
  EXPECT_EQ(s->nKorektaPodatkuNaliczonegoOdNabyciaSrodkowTrwalych, L("11.50"));
  auto w = s->uaktualnijInformacjeDoWyswietlenia();
  EXPECT_EQ(w[0], (std::pair<std::string, Wartosc>{"Prognozowany udział sprzedaży opodatkowanej w sprzedaży ogółem", Wartosc("80,00%")}));
  EXPECT_EQ(w[3].second, Wartosc("90,00%"));

  // Shown for the year the bookkeeper chose while the accounting year is 2024.
  Host().ustawOkres(2025, 1);
  auto okno = s->okno();
  EXPECT_EQ(okno->title(), "Roczna korekta podatku naliczonego za rok 2023");
  SterownikOkien u;
  EXPECT_NO_THROW(u.znajdz(*okno, "Za rok 2024"));
  // "Drukuj" prints the browser as it shows, under the window's title.
  auto druki = std::make_shared<RejestrDrukow>();
  Druki::ustawSerwis(druki);
  u.nacisnij(u.znajdz(*okno, "Drukuj"));
  Druki::ustawSerwis(nullptr);
  ASSERT_EQ(druki->zadania.size(), 1u);
  EXPECT_EQ(druki->zadania[0].formularz, "DrukujListe");
  const Wartosc lista = druki->zadania[0].dane[0];
  EXPECT_EQ(lista[1], Wartosc("Roczna korekta podatku naliczonego za rok 2023"));
  EXPECT_EQ(lista[2][1], Wartosc("Opis"));
  EXPECT_EQ(lista[2][2], Wartosc("Wartość"));
  EXPECT_EQ(lista[5][1][1], Wartosc("Prognozowany udział sprzedaży opodatkowanej w sprzedaży ogółem"));
  Host().ustawOkres(2024, 3);

  auto edytory = s->ksieguj();
  ASSERT_EQ(edytory.size(), 2u);
  for (auto& o : edytory) {
    // The bookkeeper chooses the account and saves; the second entry of the
    // same number is confirmed as no duplicate.
    auto e = std::dynamic_pointer_cast<EdycjaWpisu>(o);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->numerDokumentu(), "Roczna korekta podatku VAT za 2023");
    e->ustawKonto(Wartosc("221"));
    if (o != edytory.front()) dialogi_.odpowiedz(true);
    u.zatwierdz(*e);
  }
  struct Wpis {
    std::string numer;
    int typ, rejestr;
    Liczba vat;
    bool operator==(const Wpis&) const = default;
  };
  std::vector<Wpis> wpisy;
  {
    KontekstZbioru k;
    for (bool b = XQL("FROM WPISY WHERE ROK={1} AND REJESTR={2}", {Wartosc(2024), Wartosc(5)}); b; b = XQLNEXT())
      wpisy.push_back({AllTrim(FieldGet("NUMER_DOK").tekstLub("")), FieldGet("TYP_FAKT").calkowitaLub(0), FieldGet("REJESTR").calkowitaLub(0),
                       FieldGet("VAT22").liczbaLub(0)});
    XQLCLOSE();
  }
  // The number names the year corrected.
  EXPECT_EQ(wpisy, (std::vector<Wpis>{{"Roczna korekta podatku VAT za 2023", PoleTypuTransakcji::korektaPodatkuNaliczonegoOdPozostalychNabyc(), 5, L("23")},
                                      {"Roczna korekta podatku VAT za 2023", PoleTypuTransakcji::korektaPodatkuNaliczonegoSrodkiTrwale(), 5, L("11.50")}}))
      << dialogi_.ostatni();
}

// A fixed asset over 15 000 zł is corrected by one fifth of its input VAT a
// year over five years (art. 91 ust. 2 ustawy o VAT), one under it at once.
// 2023: provisional share 80, actual 770 / 1000 = 77. ST 2 (net 20 000, VAT
// 4 600): (3 542 - 3 680) / 5 = -27.60; ST 3 (net 1 000, VAT 230): 177.10 -
// 184 = -6.90 whole; ST 0 bought in 2022 at a share of 100 (net 50 000, VAT
// 11 500): (8 855 - 11 500) / 5 = -529.00 in its second year.
TEST_P(UdzialSprzedazy, SrodekTrwalyPowyzej15000KorygowanyPiatymiCzesciami) {
  rokFirmy(2022, {{"WSP_SPVAT", Liczba(100)}, {"WSP_SPVATA", Liczba(100)}, {"VAT", Wartosc(true)}});
  rokFirmy(2023, {{"WSP_SPVAT", Liczba(80)}, {"WSP_SPVATA", Liczba(100)}, {"VAT", Wartosc(true)}});
  dokument(2022, "ST 0", 3, 0, {{"NETTO22", L("50000")}, {"VAT22", L("11500")}});
  dokument(2023, "FS 1", 1, 0, {{"NETTO22", L("770")}, {"VAT22", L("177.10")}});
  dokument(2023, "FZW 1", 1, 0, {{"NETTOZWOL", L("230")}});
  dokument(2023, "ST 2", 3, 0, {{"NETTO22", L("20000")}, {"VAT22", L("4600")}});
  dokument(2023, "ST 3", 3, 0, {{"NETTO22", L("1000")}, {"VAT22", L("230")}});
  auto s = std::make_shared<SprzedazMieszana>(2023);
  EXPECT_EQ(s->obliczKorekte(), L("-563.50"));
  EXPECT_EQ(s->nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem, Liczba(77));
  EXPECT_EQ(s->nVATNaliczonyOdNabyciaSrodkowTrwalych, L("3864"));
  EXPECT_EQ(s->nKorektaPodatkuNaliczonegoOdNabyciaSrodkowTrwalych, L("-563.50"));
  EXPECT_EQ(s->nSkorygowanyVATDoNaliczeniaOdNabycSrodkowTrwalych, L("3300.50"));
  EXPECT_EQ(s->nKorektaPodatkuNaliczonegoOdPozostalychNabyc, L("0"));
}

// Real estate over the limit is corrected by a tenth a year over ten years,
// other assets over it by a fifth over five (art. 91 ust. 2 ustawy o VAT),
// whatever share their VAT was deducted by, 0 % too. The asset card tells
// real estate by its classification symbol; it is found by the purchase
// document's number and supplier. 2023: provisional share 80, actual 77.
// - ST 2, an office building (KŚT 105), VAT 46 000: 36 800 -> 35 420, a
//   tenth of -1 380: -138.00;
// - ST 3, a machine (491; a building card of another supplier has the same
//   number), VAT 4 600: 3 680 -> 3 542, a fifth: -27.60;
// - ST 7, a building of 2017 bought at 100 % (its card names no supplier),
//   VAT 11 500: 11 500 -> 8 855, a tenth of -2 645: -264.50 in its seventh
//   year; ST 8, a machine of 2017, is past its five years;
// - ST 1, a machine of 2021 deducted at a share of 0 (no card), VAT 4 600:
//   0 -> 3 542, a fifth: +708.40 in its third year.
// Together +278.30.
TEST_P(UdzialSprzedazy, NieruchomoscKorygowanaDziesiatymiCzesciami) {
  rokFirmy(2017, {{"WSP_SPVAT", Liczba(100)}, {"WSP_SPVATA", Liczba(100)}, {"VAT", Wartosc(true)}});
  rokFirmy(2021, {{"WSP_SPVAT", Liczba(0)}, {"WSP_SPVATA", Liczba(100)}, {"VAT", Wartosc(true)}});
  rokFirmy(2023, {{"WSP_SPVAT", Liczba(80)}, {"WSP_SPVATA", Liczba(100)}, {"VAT", Wartosc(true)}});
  dokument(2017, "ST 7", 3, 0, {{"NETTO22", L("50000")}, {"VAT22", L("11500")}});
  dokument(2017, "ST 8", 3, 0, {{"NETTO22", L("30000")}, {"VAT22", L("6900")}});
  dokument(2021, "ST 1", 3, 0, {{"NETTO22", L("20000")}, {"VAT22", L("4600")}});
  dokument(2023, "FS 1", 1, 0, {{"NETTO22", L("770")}, {"VAT22", L("177.10")}});
  dokument(2023, "FZW 1", 1, 0, {{"NETTOZWOL", L("230")}});
  dokument(2023, "ST 2", 3, 0, {{"NETTO22", L("200000")}, {"VAT22", L("46000")}});
  dokument(2023, "ST 3", 3, 0, {{"NETTO22", L("20000")}, {"VAT22", L("4600")}});
  auto karta = [&](int rok, const char* nr, const char* kst, const char* zakup, const char* dostawca) {
    wpis("SRODKI", {{"NR_INWEN", Wartosc(nr)}, {"GR_RODZ", Wartosc(kst)}, {"NUMER_ZAK", Wartosc(zakup)}, {"NAZWA_SKR", Wartosc(dostawca)},
                    {"DATA_ZAK", Wartosc(Data(rok, 6, 10))}},
         rok);
  };
  karta(2017, "ST/7", "101", "ST 7", "");
  karta(2017, "ST/8", "491", "ST 8", "KONTRAHENT");
  karta(2023, "ST/2", "105", "ST 2", "KONTRAHENT");
  karta(2023, "ST/3", "491", "ST 3", "KONTRAHENT");
  karta(2023, "X/1", "101", "ST 3", "INNY");
  SprzedazMieszana s(2023);
  EXPECT_EQ(s.obliczKorekte(), L("278.30"));
  const auto w = s.uaktualnijInformacjeDoWyswietlenia();
  using Wiersz = std::pair<std::string, Wartosc>;
  EXPECT_EQ(std::vector<Wiersz>(w.begin() + 3, w.end()),
            (std::vector<Wiersz>{{"Rzeczywisty udział sprzedaży opodatkowanej w sprzedaży ogółem", Wartosc("77,00%")},
                                 {"VAT naliczony od nabycia środków trwałych", Wartosc(L("40480"))},
                                 {"Skorygowany VAT do naliczenia od nabyć środków trwałych", Wartosc(L("40758.30"))},
                                 {"Korekta podatku naliczonego od nabycia środków trwałych", Wartosc(L("278.30"))},
                                 {"VAT naliczony od pozostałych nabyć", Wartosc(Liczba(0))},
                                 {"Skorygowany VAT do naliczenia od pozostałych nabyć", Wartosc(Liczba(0))},
                                 {"Korekta podatku naliczonego od pozostałych nabyć", Wartosc(Liczba(0))}}));
}

// The limit of 15 000 zł is each asset's initial value (art. 91 ust. 2
// ustawy o VAT: "jeżeli wartość początkowa tych środków ... nie przekracza
// 15 000 zł"), not the invoice's. 2023: provisional share 87 %, actual 710 /
// 1 000 = 71 %.
// - ST 1, 16 000 net and 3 680 VAT, entered two machines (KŚT 491) whose
//   cards are of 8 239,20 each (8 000 and half of the 478,40 not deducted at
//   87 %, art. 22g ust. 3 ustawy o PIT): neither is over the limit, so the
//   whole difference is corrected: 3 680 × 71 % - 3 680 × 87 % = 2 612,80 -
//   3 201,60 = -588,80 (not its fifth, -117,76, as if the invoice were one
//   asset);
// - ST 2, 210 000 net and 48 300 VAT, entered an office building (KŚT 105,
//   card 200 000) and a machine (491, card 10 000): its VAT split by card,
//   200/210 and 10/210. At 87 % 42 021,00 of it: 40 020,00 and 2 001,00; at
//   71 % 34 293,00: 32 660,00 and 1 633,00. The building over the limit by a
//   tenth of -7 360,00, -736,00; the machine whole, -368,00.
// Together -1 692,80.
TEST_P(UdzialSprzedazy, LimitPiecnastuTysiecyNaKazdySrodek) {
  rokFirmy(2023, {{"WSP_SPVAT", Liczba(87)}, {"WSP_SPVATA", Liczba(100)}, {"VAT", Wartosc(true)}});
  dokument(2023, "FS 1", 1, 0, {{"NETTO22", L("710")}, {"VAT22", L("163.30")}});
  dokument(2023, "FZW 1", 1, 0, {{"NETTOZWOL", L("290")}});
  dokument(2023, "ST 1", 3, 0, {{"NETTO22", L("16000")}, {"VAT22", L("3680")}});
  dokument(2023, "ST 2", 3, 0, {{"NETTO22", L("210000")}, {"VAT22", L("48300")}});
  auto karta = [&](const char* nr, const char* kst, const char* zakup, const char* wartosc) {
    wpis("SRODKI", {{"NR_INWEN", Wartosc(nr)}, {"GR_RODZ", Wartosc(kst)}, {"NUMER_ZAK", Wartosc(zakup)}, {"NAZWA_SKR", Wartosc("KONTRAHENT")},
                    {"DATA_ZAK", Wartosc(Data(2023, 6, 10))}, {"WART_POCZ", Wartosc(L(wartosc))}},
         2023);
  };
  karta("ST/1/1", "491", "ST 1", "8239.20");
  karta("ST/1/2", "491", "ST 1", "8239.20");
  karta("ST/2/1", "105", "ST 2", "200000");
  karta("ST/2/2", "491", "ST 2", "10000");
  SprzedazMieszana s(2023);
  EXPECT_EQ(s.obliczKorekte(), L("-1692.80"));
  EXPECT_EQ(s.nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem, Liczba(71));
  EXPECT_EQ(s.nVATNaliczonyOdNabyciaSrodkowTrwalych, L("45222.60"));
  EXPECT_EQ(s.nKorektaPodatkuNaliczonegoOdNabyciaSrodkowTrwalych, L("-1692.80"));
  EXPECT_EQ(s.nKorektaPodatkuNaliczonegoOdPozostalychNabyc, L("0"));
}

// The correction of an asset counts from the year it was put to use (art.
// 91 ust. 2 ustawy o VAT), as its card gives it. A machine ST 1 (net 20 000,
// VAT 4 600) and a smaller one ST 2 (net 10 000, VAT 2 300), both bought in
// December 2024 at the provisional share of 80 % (3 680 and 1 840 deducted)
// and put to use in 2025 (February and January). Actual shares: 2024 90 %,
// 2025 77 %, 2029 60 %, 2030 60 %.
// - 2024: nothing to correct on them (before, a fifth of 4 140 - 3 680 and
//   the whole 2 070 - 1 840: +322.00);
// - 2025: ST 1 a fifth of 3 542 - 3 680, -27.60, its first year; ST 2 the
//   whole 1 771 - 1 840, -69.00: -96.60 (before, only -27.60);
// - 2029: ST 1 a fifth of 2 760 - 3 680, -184.00, its fifth year (before: 0);
// - 2030: its five years are over.
// Shown in the window, as it prints it.
TEST_P(UdzialSprzedazy, KorektaOdRokuOddaniaDoUzytkowania) {
  for (int rok : {2024, 2025, 2029, 2030}) rokFirmy(rok, {{"WSP_SPVAT", Liczba(80)}, {"WSP_SPVATA", Liczba(100)}, {"VAT", Wartosc(true)}});
  struct Sprzedaz {
    int rok;
    const char *opodatkowana, *zwolniona;
  };
  for (const Sprzedaz& s : {Sprzedaz{2024, "900", "100"}, Sprzedaz{2025, "770", "230"}, Sprzedaz{2029, "600", "400"}, Sprzedaz{2030, "600", "400"}}) {
    dokument(s.rok, "FS 1", 1, 0, {{"NETTO22", L(s.opodatkowana)}});
    dokument(s.rok, "FZW 1", 1, 0, {{"NETTOZWOL", L(s.zwolniona)}});
  }
  dokument(2024, "ST 1", 3, 0, {{"NETTO22", L("20000")}, {"VAT22", L("4600")}}, {}, 12);
  dokument(2024, "ST 2", 3, 0, {{"NETTO22", L("10000")}, {"VAT22", L("2300")}}, {}, 12);
  for (auto [nr, zakup, przyjecie] : {std::tuple{"ST/1", "ST 1", Data(2025, 2, 3)}, std::tuple{"ST/2", "ST 2", Data(2025, 1, 15)}})
    wpis("SRODKI",
         {{"NR_INWEN", Wartosc(nr)}, {"GR_RODZ", Wartosc("491")}, {"NUMER_ZAK", Wartosc(zakup)}, {"NAZWA_SKR", Wartosc("KONTRAHENT")},
          {"DATA_ZAK", Wartosc(Data(2024, 12, 10))}, {"DATA_PRZ", Wartosc(przyjecie)}},
         2025);
  // The window of the year's correction, its rows as printed.
  auto pokazane = [&](int rok) {
    std::vector<std::pair<std::string, Wartosc>> w;
    dialogi_.odpowiedz(true);
    Wartosc o = ObliczTekst("ROCZNAKOREKTAPODATKUNALICZONEGO(" + std::to_string(rok) + ")");
    auto okno = o.jestObiekt() ? std::dynamic_pointer_cast<Okno>(o.obiekt()) : nullptr;
    if (!okno) return w;
    auto druki = std::make_shared<RejestrDrukow>();
    Druki::ustawSerwis(druki);
    SterownikOkien u;
    u.nacisnij(u.znajdz(*okno, "Drukuj"));
    Druki::ustawSerwis(nullptr);
    okno->destroy();
    if (druki->zadania.size() != 1u) return w;
    for (const Wartosc& r : druki->zadania[0].dane[0][5].tablica()) w.emplace_back(r[1].tekstLub(""), r[2]);
    return w;
  };
  using Wiersz = std::pair<std::string, Wartosc>;
  struct Przypadek {
    int rok;
    const char *udzial, *naliczony, *skorygowany, *korekta;
  };
  const Przypadek przypadki[] = {
      {2024, "90,00%", "5520", "5520", "0"},
      {2025, "77,00%", "0", "-96.60", "-96.60"},
      {2029, "60,00%", "0", "-184", "-184"},
      {2030, "60,00%", "0", "0", "0"},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.rok);
    const auto w = pokazane(p.rok);
    ASSERT_EQ(w.size(), 10u);
    EXPECT_EQ(std::vector<Wiersz>(w.begin() + 3, w.begin() + 7),
              (std::vector<Wiersz>{{"Rzeczywisty udział sprzedaży opodatkowanej w sprzedaży ogółem", Wartosc(p.udzial)},
                                   {"VAT naliczony od nabycia środków trwałych", Wartosc(L(p.naliczony))},
                                   {"Skorygowany VAT do naliczenia od nabyć środków trwałych", Wartosc(L(p.skorygowany))},
                                   {"Korekta podatku naliczonego od nabycia środków trwałych", Wartosc(L(p.korekta))}}));
  }
}

TEST_P(UdzialSprzedazy, KorektaZerowaNieDajeEdytora) {
  rokFirmy(2023, {{"WSP_SPVAT", Liczba(90)}, {"WSP_SPVATA", Liczba(100)}});
  dokument(2023, "FS 1", 1, 0, {{"NETTO22", L("900")}});
  dokument(2023, "FZW 1", 1, 0, {{"NETTOZWOL", L("100")}});
  dokument(2023, "FZ 1", 6, 0, {{"NETTO22", L("1000")}, {"VAT22", L("230")}});
  SprzedazMieszana s(2023);
  EXPECT_EQ(s.obliczKorekte(), Liczba(0));
  EXPECT_TRUE(s.ksieguj().empty());
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Korekta podatku naliczonego wynosi zero - nie można jej zaksięgować"});
}

// The host's menu reaches the correction by name; a "no" does nothing.
TEST_P(UdzialSprzedazy, FunkcjaPoNazwiePytaORok) {
  rokFirmy(2022, {{"VAT", Wartosc(true)}});
  rokFirmy(2023, {{"VAT", Wartosc(true)}});
  dialogi_.odpowiedz(false);
  EXPECT_TRUE(ObliczTekst("ROCZNAKOREKTAPODATKUNALICZONEGO()").nil());
  EXPECT_EQ(dialogi_.ostatni(), "Czy chcesz wyliczyć i zaksięgować roczną korektę podatku naliczonego za rok 2023?");
  dialogi_.odpowiedz(true);
  Wartosc o = ObliczTekst("ROCZNAKOREKTAPODATKUNALICZONEGO(2022)");
  ASSERT_TRUE(o.jestObiekt());
  EXPECT_EQ(std::dynamic_pointer_cast<Okno>(o.obiekt())->title(), "Roczna korekta podatku naliczonego za rok 2022");
}

NA_TRZECH_MAGAZYNACH(UdzialSprzedazy);

// Art. 90 ust. 3 and 4 ustawy o VAT: taxed sales over all sales, rounded up
// to the whole percent on the exact fraction; nothing sold leaves 100.
TEST(ProporcjaSprzedazy, UdzialWPelnychProcentachWGore) {
  struct Przypadek {
    const char* opis;
    const char *opodatkowana, *ogolem;
    int udzial;
  };
  const Przypadek przypadki[] = {
      {"równo", "800", "1000", 80},
      {"ułamek setnej w górę", "85010", "100000", 86},
      {"trzecia część", "1", "3", 34},
      {"tuż pod całością", "99001", "100000", 100},
      {"ułamek procenta", "1", "1000", 1},
      {"bez sprzedaży opodatkowanej", "0", "1000", 0},
      {"bez sprzedaży", "0", "0", 100},
      {"korekty na minus", "-151", "-200", 76},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    EXPECT_EQ(udzialSprzedazyOpodatkowanej(L(p.opodatkowana), L(p.ogolem)), Liczba(p.udzial));
  }
}

// What counts (art. 90 ust. 3, 5 and 6 ustawy o VAT): a sale of a type kept
// in the share, taken by the sales part of JPK_VAT where the year marks its
// rows; not an invoice to a receipt from 1 October 2020 (art. 106b ust. 5:
// the receipt counted the sale), nor a supply the bookkeeper marked out of
// total sales (fixed assets sold, incidental financial or real-estate
// transactions).
TEST(ProporcjaSprzedazy, WierszeWliczane) {
  const SprzedazDoProporcji sprzedaz{.rejestr = 1, .doJpk = true, .data = Data(2023, 6, 10)};
  auto z = [&](auto zmiana) {
    SprzedazDoProporcji w = sprzedaz;
    zmiana(w);
    return w;
  };
  struct Przypadek {
    const char* opis;
    SprzedazDoProporcji w;
    bool jpk, wliczana;
  };
  const Przypadek przypadki[] = {
      {"sprzedaż", sprzedaz, true, true},
      {"zakup", z([](auto& w) { w.rejestr = 3; }), true, false},
      {"poza częścią sprzedaży JPK_VAT", z([](auto& w) { w.doJpk = false; }), true, false},
      {"rok bez oznaczeń JPK_VAT", z([](auto& w) { w.doJpk = false; }), false, true},
      {"faktura do paragonu we wrześniu 2020", z([](auto& w) { w.paragonFP = true; w.data = Data(2020, 9, 30); }), true, true},
      {"faktura do paragonu od października 2020", z([](auto& w) { w.paragonFP = true; w.data = Data(2020, 10, 1); }), true, false},
      {"poza sprzedażą ogółem", z([](auto& w) { w.pozaSprzedaza = true; }), true, false},
      {"typ poza proporcją", z([](auto& w) { w.typTransakcji = -1; }), true, false},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    EXPECT_EQ(wliczanaDoProporcji(p.w, p.jpk), p.wliczana);
  }
}

// A year's share: 600 at 23 % and a reverse-charge supply of 200 (its net
// not subject to VAT, taxed all the same) are taxed, 200 exempt make the
// whole 1 000; 50 not subject to VAT outside a reverse charge and a purchase
// count nowhere: 800 / 1 000 = 80 %.
TEST(ProporcjaSprzedazy, SumyRoku) {
  const std::vector<SprzedazDoProporcji> wiersze = {
      {.rejestr = 1, .doJpk = true, .nettoStawek = L("600")},
      {.rejestr = 1, .doJpk = true, .typTransakcji = TTOdwrotneObciazenie, .nettoNiePodlega = L("200")},
      {.rejestr = 1, .doJpk = true, .nettoZwolnione = L("200")},
      {.rejestr = 1, .doJpk = true, .nettoNiePodlega = L("50")},
      {.rejestr = 5, .doJpk = true, .nettoStawek = L("9000")},
  };
  const ProporcjaSprzedazy p = proporcjaSprzedazy(wiersze, true);
  EXPECT_EQ(p.opodatkowana, L("800"));
  EXPECT_EQ(p.ogolem, L("1000"));
  EXPECT_EQ(p.udzial, Liczba(80));
  EXPECT_EQ(proporcjaSprzedazy({}, true).udzial, Liczba(100));
}

// Art. 91 ust. 2 ustawy o VAT: an asset whose initial value (net and the VAT
// not deducted, art. 22g ust. 3 ustawy o PIT) is over 15 000 zł; exactly
// 15 000 is not over it.
TEST(KorektaPodatkuNaliczonego, SrodekPowyzejLimitu) {
  struct Przypadek {
    const char *netto, *nieodliczony;
    bool powyzej;
  };
  const Przypadek przypadki[] = {
      {"15000", "0", false}, {"15000.01", "0", true}, {"14000", "1000", false}, {"14000", "1000.01", true}, {"-20000", "0", true},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.netto) + " + " + p.nieodliczony);
    EXPECT_EQ(srodekPowyzejLimitu(L(p.netto), L(p.nieodliczony)), p.powyzej);
  }
}

// Art. 91 ust. 1-2 ustawy o VAT, each case worked by hand:
// - other purchases, VAT 230: 184 under a provisional 80 %, 207 under an
//   actual 90 %: +23; an asset up to the limit, VAT 115: 92 -> 103.50, whole:
//   +11.50;
// - an asset over the limit bought this year, VAT 4 600: 3 680 under 80 %,
//   3 542 under 77 %: a fifth of -138, -27.60;
// - an asset bought the year before at 100 %, VAT 11 500, now 77 %: 8 855:
//   a fifth of -2 645, -529.00, with the one above -556.60;
// - VAT 1 234.57 over the limit: 987.66 under 80 %, 1 024.69 under 83 %: a
//   fifth of 37.03 is 7.406, to the grosz 7.41; two earlier years' fifths of
//   -1.03 and 0.03: -0.21 and 0.01.
TEST(KorektaPodatkuNaliczonego, RocznaKorektaZPiatymiCzesciami) {
  struct Przypadek {
    const char* opis;
    NaliczonyWgUdzialu prognoza, udzial;
    std::vector<SrodkiRokuWczesniej> wczesniej;
    const char *srodki, *pozostale;
  };
  const Przypadek przypadki[] = {
      {"pozostałe i środek do limitu", {L("92"), L("0"), L("184")}, {L("103.50"), L("0"), L("207")}, {}, "11.50", "23"},
      {"środek powyżej limitu", {L("0"), L("3680"), L("0")}, {L("0"), L("3542"), L("0")}, {}, "-27.60", "0"},
      {"środek z roku wcześniej", {L("0"), L("3680"), L("0")}, {L("0"), L("3542"), L("0")}, {{L("11500"), L("8855")}}, "-556.60", "0"},
      {"piąte części do grosza",
       {L("0"), L("987.66"), L("0")},
       {L("0"), L("1024.69"), L("0")},
       {{L("5"), L("3.97")}, {L("1"), L("1.03")}},
       "7.21",
       "0"},
      {"bez zmiany udziału", {L("10"), L("20"), L("30")}, {L("10"), L("20"), L("30")}, {}, "0", "0"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    const KorektaNaliczonego k = korektaPodatkuNaliczonego(p.prognoza, p.udzial, p.wczesniej);
    EXPECT_EQ(k.srodkiTrwale, L(p.srodki));
    EXPECT_EQ(k.pozostale, L(p.pozostale));
  }
}

// Art. 91 ust. 2 ustawy o VAT: other purchases and assets up to 15 000 zł
// are corrected once; other fixed assets and intangibles over it over five
// years; real estate and perpetual usufruct over it over ten. Real estate is
// told by the cards' classification: land (group 0, the usufruct recorded
// with it), buildings and premises (1), civil engineering structures (2).
TEST(KorektaPodatkuNaliczonego, OkresKorektyWgRodzajuIWartosci) {
  struct Przypadek {
    const char* opis;
    bool srodek, powyzej, nieruchomosc;
    OkresKorekty okres;
    int lat;
  };
  const Przypadek przypadki[] = {
      {"pozostałe nabycie", false, true, true, OkresKorekty::Jednorazowo, 1},
      {"środek do limitu", true, false, false, OkresKorekty::Jednorazowo, 1},
      {"nieruchomość do limitu", true, false, true, OkresKorekty::Jednorazowo, 1},
      {"środek powyżej limitu", true, true, false, OkresKorekty::PiecLat, 5},
      {"nieruchomość powyżej limitu", true, true, true, OkresKorekty::DziesiecLat, 10},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    EXPECT_EQ(okresKorekty(p.srodek, p.powyzej, p.nieruchomosc), p.okres);
    EXPECT_EQ(latKorekty(p.okres), p.lat);
  }
  struct Karty {
    std::vector<std::string> kst;
    bool nieruchomosc;
  };
  const Karty karty[] = {
      {{"0"}, true},    {{"030"}, true},  {{"105"}, true},        {{"122"}, true},         {{"291"}, true},
      {{"491"}, false}, {{"803"}, false}, {{"105", "491"}, false}, {{"010", "110"}, true}, {{""}, false},
      {{}, false},
  };
  for (const auto& k : karty) {
    SCOPED_TRACE(::testing::PrintToString(k.kst));
    EXPECT_EQ(zakupNieruchomosci(k.kst), k.nieruchomosc);
  }
}

// Art. 91 ust. 1-2 ustawy o VAT for real estate over the limit, a tenth a
// year over ten years, each case worked by hand:
// - bought this year, VAT 400 000: 288 000 under a provisional 72 %, 272 000
//   under an actual 68 %: a tenth of -16 000, -1 600;
// - bought nine years before at 100 %, VAT 11 500, now 77 % (8 855): a tenth
//   of -2 645, -264.50; ten years before, its correction is over;
// - an asset over the limit other than real estate five years before: its
//   five years are over; four years before at 0 %, VAT 4 600, now 60 %
//   (2 760): a fifth of 2 760, 552;
// - a tenth of 37.05 is 3.705, to the grosz 3.71; of -37.05, -3.71.
TEST(KorektaPodatkuNaliczonego, RocznaKorektaNieruchomosciZDziesiatymiCzesciami) {
  struct Przypadek {
    const char* opis;
    NaliczonyWgUdzialu prognoza, udzial;
    std::vector<SrodkiRokuWczesniej> wczesniej;
    const char* srodki;
  };
  auto nieruchomosci = [](const char* vat) { return NaliczonyWgUdzialu{.nieruchomosciPowyzejLimitu = L(vat)}; };
  const Przypadek przypadki[] = {
      {"nieruchomość z tego roku", nieruchomosci("288000"), nieruchomosci("272000"), {}, "-1600"},
      {"nieruchomość i środek z tego roku",
       {L("0"), L("3680"), L("0"), L("288000")},
       {L("0"), L("3542"), L("0"), L("272000")},
       {},
       "-1627.60"},
      {"nieruchomość sprzed dziewięciu lat", {}, {}, {{.nieruchomosciWtedy = L("11500"), .nieruchomosciTeraz = L("8855"), .latWczesniej = 9}}, "-264.50"},
      {"nieruchomość sprzed dziesięciu lat", {}, {}, {{.nieruchomosciWtedy = L("11500"), .nieruchomosciTeraz = L("8855"), .latWczesniej = 10}}, "0"},
      {"środek sprzed pięciu lat", {}, {}, {{.wtedy = L("11500"), .teraz = L("8855"), .latWczesniej = 5}}, "0"},
      {"środek sprzed czterech lat odliczony przy 0 %", {}, {}, {{.wtedy = L("0"), .teraz = L("2760"), .latWczesniej = 4}}, "552"},
      {"oba rodzaje z jednego roku",
       {},
       {},
       {{.wtedy = L("0"), .teraz = L("2760"), .nieruchomosciWtedy = L("11500"), .nieruchomosciTeraz = L("8855"), .latWczesniej = 2}},
       "287.50"},
      {"dziesiąta część do grosza", nieruchomosci("100"), nieruchomosci("137.05"), {}, "3.71"},
      {"dziesiąta część na minus do grosza", nieruchomosci("137.05"), nieruchomosci("100"), {}, "-3.71"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    const KorektaNaliczonego k = korektaPodatkuNaliczonego(p.prognoza, p.udzial, p.wczesniej);
    EXPECT_EQ(k.srodkiTrwale, L(p.srodki));
    EXPECT_EQ(k.pozostale, Liczba(0));
  }
}

// The year's input VAT sorted as art. 91 ust. 1-2 ustawy o VAT corrects it,
// over register rows: fixed assets (register kinds 2-4) up to 15 000 zł
// once, over it in fifths, real estate over it (KŚT group 0-2) in tenths;
// other purchases (kinds 5-7) once; sales count nothing. In a year marked
// for JPK_VAT only the rows its purchase part takes. The initial value is
// the net with the VAT not deducted (art. 22g ust. 3 ustawy o PIT): 14 000 +
// 1 000,01 is over the limit. An asset whose period was told under the share
// its VAT was deducted by keeps it when the year is built again under
// another share, even where its VAT not deducted is now less.
TEST(KorektaPodatkuNaliczonego, NaliczonyZWierszyRejestru) {
  auto wiersz = [](int rejestr, const char* klucz, const char* netto, const char* vat, std::vector<std::string> kst = {},
                   const char* nieodliczony = "0", bool doJpk = true) {
    return ZakupDoKorekty{rejestr, doJpk, klucz, L(netto), L(nieodliczony), L(vat), std::move(kst)};
  };
  const std::vector<ZakupDoKorekty> rok = {
      wiersz(2, "A|1", "10000", "2300"),
      wiersz(3, "B|2", "20000", "4600", {"491"}),
      wiersz(4, "C|3", "400000", "92000", {"105"}),
      wiersz(5, "D|4", "1000", "230"),
      wiersz(6, "E|5", "5000", "1000", {}, "0", false),
      wiersz(1, "F|6", "4000", "920"),
      wiersz(7, "G|7", "434.78", "100"),
  };
  struct Przypadek {
    const char* opis;
    std::vector<ZakupDoKorekty> wiersze;
    bool jpk;
    std::map<std::string, OkresKorekty> okresy;
    NaliczonyWgUdzialu wynik;
  };
  const Przypadek przypadki[] = {
      {"rodzaje nabyć w roku z JPK_VAT", rok, true, {}, {L("2300"), L("4600"), L("330"), L("92000")}},
      {"rok bez oznaczeń JPK_VAT", rok, false, {}, {L("2300"), L("4600"), L("1330"), L("92000")}},
      {"wartość początkowa z VAT nieodliczonym",
       {wiersz(2, "H|1", "14000", "2219.99", {"105"}, "1000.01"), wiersz(2, "I|2", "14000", "2220", {"105"}, "1000")},
       true,
       {},
       {L("2220"), L("0"), L("0"), L("2219.99")}},
      {"okres ustalony przy pierwszym udziale",
       {wiersz(3, "B|2", "14000", "3220")},
       true,
       {{"B|2", OkresKorekty::PiecLat}},
       {L("0"), L("3220"), L("0"), L("0")}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    auto okresy = p.okresy;
    const NaliczonyWgUdzialu n = naliczonyWgUdzialu(p.wiersze, p.jpk, okresy);
    EXPECT_EQ(n.srodkiDoLimitu, p.wynik.srodkiDoLimitu);
    EXPECT_EQ(n.srodkiPowyzejLimitu, p.wynik.srodkiPowyzejLimitu);
    EXPECT_EQ(n.nieruchomosciPowyzejLimitu, p.wynik.nieruchomosciPowyzejLimitu);
    EXPECT_EQ(n.pozostale, p.wynik.pozostale);
  }
  // The periods told go on to the next build of the year.
  std::map<std::string, OkresKorekty> okresy;
  naliczonyWgUdzialu(rok, true, okresy);
  EXPECT_EQ(okresy, (std::map<std::string, OkresKorekty>{
                        {"A|1", OkresKorekty::Jednorazowo}, {"B|2", OkresKorekty::PiecLat}, {"C|3", OkresKorekty::DziesiecLat}}));
}

// Art. 91 ust. 2 ustawy o VAT: the correction counts from the year put to
// use, by the cards entered from the purchase; the earliest of them, as the
// row's VAT cannot be split; never before the year bought; without a date,
// the year bought.
// A purchase row by its asset cards (art. 91 ust. 2 ustawy o VAT: the limit
// per asset): its VAT in proportion to the cards' initial values, the last
// card taking the rest of the grosz; each part over the limit or not, real
// estate or not, by its own card. Without the cards' values the row is one
// part, judged by its net and the VAT not deducted.
TEST(KorektaPodatkuNaliczonego, CzesciZakupuWedlugKart) {
  auto zakup = [](const char* vat, std::vector<std::string> kst, std::vector<Liczba> wartosci) {
    ZakupDoKorekty w{3, true, "U|1", L("30000"), L("0"), L(vat), std::move(kst)};
    w.wartosciKart = std::move(wartosci);
    return w;
  };
  struct Przypadek {
    const char* opis;
    ZakupDoKorekty w;
    std::vector<CzescZakupu> czesci;
  };
  const Przypadek przypadki[] = {
      {"bez kart: faktura jako całość", zakup("6900", {}, {}), {{"U|1", L("6900"), true, false}}},
      {"karty bez wartości", zakup("6900", {"491", "491"}, {Liczba(0), Liczba(0)}), {{"U|1", L("6900"), true, false}}},
      {"jedna karta", zakup("6900", {"105"}, {L("30000")}), {{"U|1", L("6900"), true, true}}},
      // 100,01 in thirds: 33,34 (33,3367), 33,34, the rest 33,33.
      {"trzy karty po 10 000", zakup("100.01", {"491", "491", "491"}, {L("10000"), L("10000"), L("10000")}),
       {{"U|1#1", L("33.34"), false, false}, {"U|1#2", L("33.34"), false, false}, {"U|1#3", L("33.33"), false, false}}},
      {"budynek i maszyna", zakup("6900", {"105", "491"}, {L("20000"), L("10000")}),
       {{"U|1#1", L("4600"), true, true}, {"U|1#2", L("2300"), false, false}}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    const auto c = czesciZakupu(p.w);
    ASSERT_EQ(c.size(), p.czesci.size());
    for (size_t i = 0; i < c.size(); ++i) {
      EXPECT_EQ(c[i].klucz, p.czesci[i].klucz);
      EXPECT_EQ(c[i].vat, p.czesci[i].vat);
      EXPECT_EQ(c[i].powyzejLimitu, p.czesci[i].powyzejLimitu);
      EXPECT_EQ(c[i].nieruchomosc, p.czesci[i].nieruchomosc);
    }
  }
}

TEST(KorektaPodatkuNaliczonego, RokOddaniaDoUzytkowania) {
  struct Przypadek {
    const char* opis;
    std::vector<Data> przyjecia;
    int rok;
  };
  const Przypadek przypadki[] = {
      {"bez karty", {}, 2024},
      {"karta bez daty przyjęcia", {Data()}, 2024},
      {"przyjęty w roku zakupu", {Data(2024, 12, 20)}, 2024},
      {"przyjęty w następnym roku", {Data(2025, 2, 3)}, 2025},
      {"data przyjęcia sprzed zakupu", {Data(2023, 5, 1)}, 2024},
      {"najwcześniejsza z kart", {Data(2026, 3, 1), Data(), Data(2025, 7, 1)}, 2025},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    EXPECT_EQ(rokOddaniaDoUzytkowania(2024, p.przyjecia), p.rok);
  }
}

// Art. 91 ust. 2 ustawy o VAT, the machines bought in December 2024 at a
// provisional 80 % and put to use in 2025, worked by hand year by year over
// the rows: ST 1 over the limit (VAT 4 600; 3 680 deducted) in fifths from
// 2025 to 2029, ST 2 up to it (VAT 2 300; 1 840 deducted) wholly in 2025.
// - 2024 (actual 90 %): nothing (the rule counted from the year bought gave
//   a fifth of 460 and the whole 230: 322);
// - 2025 (77 %): a fifth of -138, -27.60, and -69: -96.60;
// - 2026 (85 %): a fifth of 3 910 - 3 680, 46;
// - 2029 (60 %): a fifth of -920, -184, the fifth year;
// - 2030 (60 %): over.
// A machine put to use in the year bought (no card date) keeps its fifths
// from that year: in 2029 it is past them. In 2024 the correction of those
// put to use in 2025 does not run yet.
TEST(KorektaPodatkuNaliczonego, OkresOdRokuOddaniaDoUzytkowania) {
  auto wiersze = [](int udzial, int oddania) {
    auto vat = [udzial](const char* v) { return Zaokraglij(L(v) * Liczba(udzial) / Liczba(100), 2); };
    return std::vector<ZakupDoKorekty>{
        {3, true, "U-ST 1|1", L("20000"), L("0"), vat("4600"), {"491"}, oddania},
        {3, true, "U-ST 2|1", L("10000"), L("0"), vat("2300"), {"491"}, oddania},
        {6, true, "U-FZ 1|1", L("1000"), L("0"), vat("230"), {}, 2024},
    };
  };
  struct Przypadek {
    int rokKorekty, udzial;
    bool trwa;
    const char *srodki, *bezKarty;
  };
  const Przypadek przypadki[] = {
      {2024, 90, false, "0", "322"}, {2025, 77, true, "-96.60", "-27.60"}, {2026, 85, true, "46", "46"},
      {2029, 60, true, "-184", "0"}, {2030, 60, false, "0", "0"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.rokKorekty);
    for (int oddania : {2025, 2024}) {
      std::map<std::string, OkresKorekty> okresy;
      const auto wtedy = naliczonyWgRokuOddania(wiersze(80, oddania), 2024, true, okresy);
      const auto teraz = naliczonyWgRokuOddania(wiersze(p.udzial, oddania), 2024, true, okresy);
      const KorektaNaliczonego k =
          p.rokKorekty == 2024
              ? korektaPodatkuNaliczonego(wtedy.count(2024) ? wtedy.at(2024) : NaliczonyWgUdzialu{},
                                          teraz.count(2024) ? teraz.at(2024) : NaliczonyWgUdzialu{}, {})
              : korektaPodatkuNaliczonego({}, {}, srodkiRokuWczesniej(wtedy, teraz, p.rokKorekty));
      EXPECT_EQ(k.srodkiTrwale, L(oddania == 2025 ? p.srodki : p.bezKarty)) << oddania;
      if (oddania == 2025) {
        EXPECT_EQ(korektaTrwa(wiersze(80, oddania), 2024, okresy, p.rokKorekty), p.trwa);
      }
    }
  }
}

}  // namespace

// The book value of an entry: the pure rule over typed rows, worked from the
// acts, and the same rule read off stored entries on every storage, as the
// registers read it and as the expression language's FunkcjeKsiegowe() asks it.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "ksiegi/registers/UdzialyZaplat.h"
#include "ksiegi/registers/WartoscKsiegowa.h"
#include "ksiegi/registers/ZestawienieDziennika.h"
#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/FunkcjeRozliczenia.h"
#include "platform/vuvaroza/StawkiRyczaltu.h"
#include "support/FirmaTestowa.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;

// An entry with the amounts as the tests write them; the split over K_7 … K_16 by column.
WpisKsiegowy wierszWpisu(int ksiega, int rejestr, const char* brutto, const char* netto = "0", const char* vat = "0",
                  std::initializer_list<std::pair<int, const char*>> rozbicie = {}) {
  WpisKsiegowy w;
  w.ksiega = ksiega;
  w.rejestr = rejestr;
  w.brutto = L(brutto);
  w.netto = L(netto);
  w.vat = L(vat);
  for (const auto& [k, x] : rozbicie) w.rozbicie[static_cast<size_t>(k - 7)] = L(x);
  return w;
}
WpisKsiegowy zmieniony(WpisKsiegowy w, const std::function<void(WpisKsiegowy&)>& zmiana) {
  zmiana(w);
  return w;
}

// Codes of the lump-sum rates 17 % and 15 %, the first two of the list.
const std::vector<int> kKodyDwochStawek = {170, 150};

struct PrzypadekWartosci {
  const char* opis;
  WpisKsiegowy wpis;
  int kolumna;
  const char* wartosc;
};

// Each case by hand, the article it follows named.
TEST(WartoscKsiegowa, KolumnaWpisuWedlugUstawy) {
  const PrzypadekWartosci przypadki[] = {
      // Ustawa o PIT, art. 14 ust. 1: the output VAT is no revenue.
      {"sprzedaż podatnika VAT: przychodem netto", wierszWpisu(7, 1, "1230.00", "1000.00", "230.00"), 7, "1000.00"},
      {"sprzedaż: cała wartość", wierszWpisu(7, 1, "1230.00", "1000.00", "230.00"), 0, "1000.00"},
      // Art. 23 ust. 1 pkt 43 lit. a: the input VAT deducted is no cost.
      {"zakup z pełnym odliczeniem", wierszWpisu(10, 2, "123.00", "100.00", "23.00"), 10, "100.00"},
      {"zakup w innej kolumnie niż własna", wierszWpisu(10, 2, "123.00", "100.00", "23.00"), 13, "0.00"},
      // Pkt 43 lit. b: the VAT not deducted is a cost; 50 % of 23.00 is 11.50.
      {"połowa VAT nieodliczona, bez kwoty wydzielonej", zmieniony(wierszWpisu(13, 2, "123.00", "100.00", "23.00"), [](auto& w) { w.procentBezOdliczen = L("50"); }),
       13, "111.50"},
      // The amount without deduction (11.50) is in the net already, VAT_BEZODL says it is VAT: counted once.
      {"połowa VAT w kwocie bez odliczeń, liczona raz",
       zmieniony(wierszWpisu(13, 2, "123.00", "111.50", "11.50"),
         [](auto& w) {
           w.procentBezOdliczen = L("50");
           w.vatBezOdliczen = L("11.50");
         }),
       13, "111.50"},
      // A sale's VAT is the buyer's to deduct: the seller's percent changes nothing.
      {"sprzedaż: procent bez odliczeń nie dotyczy", zmieniony(wierszWpisu(7, 1, "123.00", "100.00", "23.00"), [](auto& w) { w.procentBezOdliczen = L("50"); }),
       7, "100.00"},
      // 40 % of 28.00 not deducted (11.20) posted by hand reaches the costs by that posting only.
      {"VAT nieodliczony księgowany ręcznie",
       zmieniony(wierszWpisu(13, 3, "228.00", "211.20", "16.80"),
         [](auto& w) {
           w.vatBezOdliczen = L("11.20");
           w.vatNieodliczonyReczny = L("11.20");
         }),
       13, "200.00"},
      {"VAT nieodliczony księgowany z rejestrem", zmieniony(wierszWpisu(13, 3, "228.00", "211.20", "16.80"), [](auto& w) { w.vatBezOdliczen = L("11.20"); }), 13,
       "211.20"},
      // Art. 23 ust. 1 pkt 46a: 75 % of a car's running costs.
      {"koszty samochodu bez VAT: 75 %", zmieniony(wierszWpisu(14, 0, "200.00"), [](auto& w) { w.procentBezKosztu = L("25"); }), 14, "150.00"},
      // Half the VAT not deducted (art. 86a ust. 1 ustawy o VAT) is a cost, then 75 %: 111.50 × 0.75 = 83.625.
      {"koszty samochodu z VAT: połowa VAT, 75 %",
       zmieniony(wierszWpisu(14, 2, "123.00", "100.00", "23.00"),
         [](auto& w) {
           w.procentBezOdliczen = L("50");
           w.procentBezKosztu = L("25");
         }),
       14, "83.63"},
      {"procent poza kosztami nie dotyczy przychodu", zmieniony(wierszWpisu(7, 0, "500.00"), [](auto& w) { w.procentBezKosztu = L("25"); }), 7, "500.00"},
      // A register's split of the gross takes the net in proportion: 100 × 100 / 123, 23 × 100 / 123.
      {"rozbicie brutto: kolumna 11", wierszWpisu(11, 2, "123.00", "100.00", "23.00", {{11, "100.00"}, {14, "23.00"}}), 11, "81.30"},
      {"rozbicie brutto: kolumna 14", wierszWpisu(11, 2, "123.00", "100.00", "23.00", {{11, "100.00"}, {14, "23.00"}}), 14, "18.70"},
      {"rozbicie brutto: całość", wierszWpisu(11, 2, "123.00", "100.00", "23.00", {{11, "100.00"}, {14, "23.00"}}), 0, "100.00"},
      // The panel splits the net 20:30; half the VAT not deducted makes the basis 55.75.
      {"rozbicie netto z połową VAT: kolumna 11",
       zmieniony(wierszWpisu(14, 5, "61.50", "50.00", "11.50", {{11, "20.00"}, {14, "30.00"}}), [](auto& w) { w.procentBezOdliczen = L("50"); }), 11, "22.30"},
      {"rozbicie netto z połową VAT: kolumna 14",
       zmieniony(wierszWpisu(14, 5, "61.50", "50.00", "11.50", {{11, "20.00"}, {14, "30.00"}}), [](auto& w) { w.procentBezOdliczen = L("50"); }), 14, "33.45"},
      {"rozbicie netto z połową VAT: całość",
       zmieniony(wierszWpisu(14, 5, "61.50", "50.00", "11.50", {{11, "20.00"}, {14, "30.00"}}), [](auto& w) { w.procentBezOdliczen = L("50"); }), 0, "55.75"},
      {"rozbicie bez rejestru VAT", wierszWpisu(10, 0, "300.00", "0", "0", {{10, "200.00"}, {11, "100.00"}}), 11, "100.00"},
      {"rozbicie bez rejestru VAT: całość", wierszWpisu(10, 0, "300.00", "0", "0", {{10, "200.00"}, {11, "100.00"}}), 0, "300.00"},
      {"kolumna sumy nie ma kwoty", wierszWpisu(10, 0, "300.00", "0", "0", {{10, "200.00"}, {11, "100.00"}}), 15, "0.00"},
      // A lump-sum split keeps the rate at position p in K_(6+p).
      {"ryczałt na dwóch stawkach: 17 %", zmieniony(wierszWpisu(170, 0, "150.00", "0", "0", {{7, "100.00"}, {8, "50.00"}}), [](auto& w) { w.kodyStawek = kKodyDwochStawek; }),
       170, "100.00"},
      {"ryczałt na dwóch stawkach: 15 %", zmieniony(wierszWpisu(170, 0, "150.00", "0", "0", {{7, "100.00"}, {8, "50.00"}}), [](auto& w) { w.kodyStawek = kKodyDwochStawek; }),
       150, "50.00"},
      {"ryczałt na dwóch stawkach: całość",
       zmieniony(wierszWpisu(170, 0, "150.00", "0", "0", {{7, "100.00"}, {8, "50.00"}}), [](auto& w) { w.kodyStawek = kKodyDwochStawek; }), 0, "150.00"},
      {"stawka spoza listy roku", zmieniony(wierszWpisu(170, 0, "150.00", "0", "0", {{7, "100.00"}, {8, "50.00"}}), [](auto& w) { w.kodyStawek = kKodyDwochStawek; }),
       55, "0.00"},
      // Art. 14 ust. 1 of the lump-sum act's revenue alike: a VAT payer's rates share the net, 82 × 100 / 123 and 41 × 100 / 123.
      {"sprzedaż ryczałtowa z VAT na dwóch stawkach: 17 %",
       zmieniony(wierszWpisu(170, 1, "123.00", "100.00", "23.00", {{7, "82.00"}, {8, "41.00"}}), [](auto& w) { w.kodyStawek = kKodyDwochStawek; }), 170, "66.67"},
      {"sprzedaż ryczałtowa z VAT na dwóch stawkach: 15 %",
       zmieniony(wierszWpisu(170, 1, "123.00", "100.00", "23.00", {{7, "82.00"}, {8, "41.00"}}), [](auto& w) { w.kodyStawek = kKodyDwochStawek; }), 150, "33.33"},
      {"brutto zerowe", wierszWpisu(13, 2, "0", "0", "0"), 13, "0.00"},
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(wartoscKsiegowa(p.wpis, p.kolumna), L(p.wartosc)) << p.opis;
    // Worked together for several columns, the same answers.
    const std::vector<int> kolumny = {p.kolumna, 0, 7, 10, 11, 13, 14, 150, 170};
    const WartosciKsiegowe w = wartosciKsiegowe(p.wpis, kolumny);
    EXPECT_EQ(w.calkowita, wartoscKsiegowa(p.wpis)) << p.opis;
    for (size_t i = 0; i < kolumny.size(); ++i) EXPECT_EQ(w.wartosci[i], wartoscKsiegowa(p.wpis, kolumny[i])) << p.opis << " " << kolumny[i];
  }
}

// Advances are no revenue when received (ustawa o PIT, art. 14 ust. 3 pkt
// 1): an order of 50 000 net, an advance of 10 000 (FZ 1), corrected down by
// 2 000 (KFZ 1); the final invoice states 40 000 after deducting 10 000 and
// books the whole 50 000; its correction deducting the advance as corrected
// (8 000) states +2 000 to pay and no more revenue.
TEST(WartoscKsiegowa, PrzychodFakturyZZaliczkami) {
  struct Przypadek {
    const char* opis;
    bool zaliczkowa;
    const char *netto, *odliczone, *przychod;
  } przypadki[] = {
      {"faktura zwykła", false, "1000.00", "0", "1000.00"},
      {"faktura zaliczkowa", true, "10000.00", "0", "0"},
      {"korekta faktury zaliczkowej", true, "-2000.00", "0", "0"},
      {"faktura rozliczeniowa", false, "40000.00", "-10000.00", "50000.00"},
      {"faktura rozliczeniowa opłacona zaliczkami w całości", false, "0", "-50000.00", "50000.00"},
      {"korekta rozliczeniowej po korekcie zaliczki", false, "2000.00", "2000.00", "0.00"},
      {"korekta rozliczeniowej zmniejszająca zamówienie", false, "-5000.00", "0", "-5000.00"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    EXPECT_EQ(przychodFakturySprzedazy(p.zaliczkowa, L(p.netto), L(p.odliczone)), L(p.przychod));
  }
  // The e-invoice's kind tells an advance where no invoice of ours does.
  for (const auto& [rodzaj, zaliczka] : std::vector<std::pair<const char*, bool>>{
           {"ZAL", true}, {"kor_zal ", true}, {"ROZ", false}, {"KOR_ROZ", false}, {"VAT", false}, {"", false}, {"OFF", false}})
    EXPECT_EQ(zaliczkaBezPrzychodu(rodzaj), zaliczka) << rodzaj;
}

// The whole amount as the entry's own column counts it, whatever the split
// (the cash method shares a payment over it).
TEST(WartoscKsiegowa, CalkowitaWeWlasnejKolumnie) {
  const WpisKsiegowy bezRejestru = wierszWpisu(10, 0, "300.00", "0", "0", {{10, "200.00"}, {11, "100.00"}});
  EXPECT_EQ(wartoscKsiegowaCalkowita(bezRejestru, 10), L("300.00"));
  EXPECT_EQ(wartoscKsiegowaCalkowita(bezRejestru), L("300.00"));
  EXPECT_EQ(wartoscKsiegowaCalkowita(bezRejestru, 11), L("0.00"));
  const WpisKsiegowy zRejestru = wierszWpisu(11, 2, "123.00", "100.00", "23.00", {{11, "100.00"}, {14, "23.00"}});
  EXPECT_EQ(wartoscKsiegowaCalkowita(zRejestru, 11), L("100.00"));
  const WpisKsiegowy samochod = zmieniony(wierszWpisu(14, 0, "200.00"), [](auto& w) { w.procentBezKosztu = L("25"); });
  EXPECT_EQ(wartoscKsiegowaCalkowita(samochod), L("150.00"));
}

// The circle's statement (ustawa o kołach gospodyń wiejskich, art. 24 ust. 1)
// over a row's book values by column.
TEST(WartoscKsiegowa, KategorieKolaGospodynWiejskich) {
  const std::map<int, Liczba> kolumny = {{7, L("100")}, {8, L("20")}, {10, L("5")}, {11, L("6")}, {13, L("7")}, {14, L("8")}, {16, L("9")}};
  auto wartosc = [&](int n) { return kolumny.count(n) ? kolumny.at(n) : Liczba(0); };
  EXPECT_EQ(wartoscKsiegowaKgw(7, "a", wartosc), L("120"));
  EXPECT_EQ(wartoscKsiegowaKgw(7, "a-d", wartosc), L("120"));
  EXPECT_EQ(wartoscKsiegowaKgw(7, "b", wartosc), L("0"));
  EXPECT_EQ(wartoscKsiegowaKgw(10, "", wartosc), L("26"));
  EXPECT_EQ(wartoscKsiegowaKgw(16, "", wartosc), L("9"));
  EXPECT_EQ(wartoscKsiegowaKgw(17, "", wartosc), L("0"));
}

// A relief entry moves the lump sum's revenue or the book's base by its
// book value (ustawa o PIT, art. 26i; ustawa o zryczałtowanym podatku
// dochodowym, art. 11 ust. 1a); any other entry moves nothing.
TEST(WartoscKsiegowa, UlgaNaZleDlugiWedlugZnaku) {
  auto ulga = [](WpisKsiegowy w) {
    w.zlyDlug = true;
    return w;
  };
  struct Przypadek {
    const char* opis;
    WpisKsiegowy wpis;
    ZmianaUlgi ryczalt, ksiega;  // {increases, decreases}
  } const przypadki[] = {
      {"ryczałt: należność niezapłacona", ulga(wierszWpisu(150, 0, "-1230.00")), {L("0"), L("1230.00")}, {L("0"), L("0")}},
      {"ryczałt: zapłacona później", ulga(wierszWpisu(150, 0, "615.00")), {L("615.00"), L("0")}, {L("0"), L("0")}},
      {"ryczałt: wpis bez oznaczenia", wierszWpisu(150, 0, "-1230.00"), {L("0"), L("0")}, {L("0"), L("0")}},
      {"księga, wierzyciel: należność niezapłacona", ulga(wierszWpisu(7, 0, "-1230.00")), {L("0"), L("0")}, {L("0"), L("1230.00")}},
      {"księga, wierzyciel: zapłacona później", ulga(wierszWpisu(7, 0, "1230.00")), {L("0"), L("0")}, {L("1230.00"), L("0")}},
      {"księga, wierzyciel z VAT: netto", ulga(wierszWpisu(7, 1, "-1230.00", "-1000.00", "-230.00")), {L("0"), L("0")}, {L("0"), L("1000.00")}},
      // The debtor books the unpaid liability as a negative cost: the base grows.
      {"księga, dłużnik: zobowiązanie niezapłacone", ulga(wierszWpisu(10, 2, "-123.00", "-100.00", "-23.00")), {L("0"), L("0")}, {L("100.00"), L("0")}},
      {"księga, dłużnik: zapłacone później", ulga(wierszWpisu(10, 2, "123.00", "100.00", "23.00")), {L("0"), L("0")}, {L("0"), L("100.00")}},
      // A correction of VAT alone, outside the book's columns, is no relief of income tax.
      {"korekta samego VAT", ulga(wierszWpisu(0, 1, "-1230.00", "-1000.00", "-230.00")), {L("0"), L("0")}, {L("0"), L("0")}},
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(ulgaWPrzychodzieRyczaltu(p.wpis), p.ryczalt) << p.opis;
    EXPECT_EQ(ulgaWPodstawieKsiegi(p.wpis), p.ksiega) << p.opis;
  }
}

// ---- read off stored entries

class WartoscKsiegowaWpisu : public FirmaTestowa {
 protected:
  // Stands on the entry of `tabela` with that ID (the area stays open).
  void stanNa(const char* tabela, int64_t id) {
    OTWORZZBIOR(tabela);
    UstawFiltrSQL("ID={1}", {Wartosc(static_cast<long long>(id))});
    DbGoTop();
    ASSERT_FALSE(Eof());
  }
  // The current entry's value in a column as the expression language asks it.
  static Liczba przezNazwe(int kolumna) {
    return ObliczTekst("FunkcjeKsiegowe():WartoscKsiegowa(" + std::to_string(kolumna) + ")").liczbaLub(Liczba(-1));
  }
};

TEST_P(WartoscKsiegowaWpisu, WartoscKsiegowaPoOdliczeniach) {
  // A cost invoice: 100 net + 23 VAT, booked in column 13; 25 % of it is no tax cost.
  int64_t id = wpis("WPISY", {{"KSIEGA", 13}, {"REJESTR", 2}, {"BRUTTO", L("123.00")}, {"NETTO22", L("100.00")}, {"VAT22", L("23.00")},
                              {"BEZKUP_P", L("25")}});
  stanNa("WPISY", id);
  WpisKsiegowy w = WpisKsiegowy::zRekordu(RekordObszaru(WybranyObszar()));
  EXPECT_EQ(wartoscKsiegowa(w), L("75.00"));
  EXPECT_EQ(wartoscKsiegowa(w, 13), L("75.00"));
  EXPECT_EQ(wartoscKsiegowa(w, 10), L("0.00"));
  EXPECT_EQ(przezNazwe(13), L("75.00"));
  EXPECT_EQ(przezNazwe(0), L("75.00"));
  ZamknijZbior();
  // A split without VAT register: each column its own amount.
  id = wpis("WPISY", {{"KSIEGA", 10}, {"BRUTTO", L("300.00")}, {"K_10", L("200.00")}, {"K_11", L("100.00")}});
  stanNa("WPISY", id);
  w = WpisKsiegowy::zRekordu(RekordObszaru(WybranyObszar()));
  EXPECT_EQ(wartoscKsiegowa(w, 10), L("200.00"));
  EXPECT_EQ(wartoscKsiegowa(w, 11), L("100.00"));
  EXPECT_EQ(wartoscKsiegowa(w), L("300.00"));
  EXPECT_EQ(wartoscKsiegowaCalkowita(w, 10), L("300.00"));
  EXPECT_EQ(ObliczTekst("FunkcjeKsiegowe():wartoscKsiegowaCalkowita(10)").liczbaLub(Liczba(-1)), L("300.00"));
  ZamknijZbior();
  // The entry's panel splits the book's net: 50 net + 11.50 VAT (23 %) as
  // 20 of side costs and 30 of other expenses. Fully deducted, the VAT is no
  // cost; half of it not deducted is (art. 23 ust. 1 pkt 43 lit. b ustawy o
  // PIT): 55.75 shared 20:30, 22.30 and 33.45.
  struct {
    const char* bezOdliczenP;
    const char* uboczne;
    const char* pozostale;
    const char* razem;
  } netto[] = {{"0", "20.00", "30.00", "50.00"}, {"50", "22.30", "33.45", "55.75"}, {"100", "24.60", "36.90", "61.50"}};
  for (const auto& c : netto) {
    SCOPED_TRACE(c.bezOdliczenP);
    id = wpis("WPISY", {{"KSIEGA", 14}, {"REJESTR", 5}, {"BRUTTO", L("61.50")}, {"NETTO22", L("50.00")}, {"VAT22", L("11.50")},
                        {"BEZODL_P", L(c.bezOdliczenP)}, {"K_11", L("20.00")}, {"K_14", L("30.00")}});
    stanNa("WPISY", id);
    w = WpisKsiegowy::zRekordu(RekordObszaru(WybranyObszar()));
    EXPECT_EQ(wartoscKsiegowa(w, 11), L(c.uboczne));
    EXPECT_EQ(wartoscKsiegowa(w, 14), L(c.pozostale));
    EXPECT_EQ(wartoscKsiegowa(w), L(c.razem));
    EXPECT_EQ(przezNazwe(11), L(c.uboczne));
    ZamknijZbior();
  }
  // A lump-sum revenue split over two rates: each rate's amount sits at its list position.
  auto stawki = StawkiRyczaltu::PobierzStawki(2024);
  ASSERT_GE(stawki.size(), 2u);
  int k1 = StawkiRyczaltu::kodStawki(stawki[0]), k2 = StawkiRyczaltu::kodStawki(stawki[1]);
  id = wpis("WPISY", {{"KSIEGA", k1}, {"BRUTTO", L("150.00")}, {"K_7", L("100.00")}, {"K_8", L("50.00")}});
  stanNa("WPISY", id);
  w = WpisKsiegowy::zRekordu(RekordObszaru(WybranyObszar()));
  EXPECT_EQ(wartoscKsiegowa(w, k1), L("100.00"));
  EXPECT_EQ(wartoscKsiegowa(w, k2), L("50.00"));
  EXPECT_EQ(wartoscKsiegowa(w), L("150.00"));
  EXPECT_EQ(wartoscKsiegowaCalkowita(w, k2), L("0.00"));
  EXPECT_EQ(przezNazwe(k2), L("50.00"));
  ZamknijZbior();
}

// The value is read off the record the caller means. A list open on the same
// table, standing on another entry and selected meanwhile (as the user's open
// window is), changes no book value, no figure an expression asks of its
// record and no printed row of the book.
TEST_P(WartoscKsiegowaWpisu, InnyWybranyObszarNieZmieniaWartosci) {
  const int64_t koszt = wpis("WPISY", {{"KSIEGA", 13}, {"REJESTR", 2}, {"BRUTTO", L("123.00")}, {"NETTO22", L("100.00")},
                                       {"VAT22", L("23.00")}, {"BEZKUP_P", L("25")}});
  const int64_t przychod = wpis("WPISY", {{"KSIEGA", 7}, {"BRUTTO", L("500.00")}});
  stanNa("WPISY", koszt);
  const int wpisy = WybranyObszar();
  stanNa("WPISY", przychod);
  const int lista = WybranyObszar();
  ZrodloPol& rekord = RekordObszaru(wpisy);
  const WpisKsiegowy w = WpisKsiegowy::zRekordu(rekord);
  EXPECT_EQ(wartoscKsiegowa(w), L("75.00"));
  EXPECT_EQ(wartoscKsiegowa(w, 13), L("75.00"));
  EXPECT_EQ(wartoscKsiegowa(w, 7), L("0.00"));
  // A document list's amounts (its cells and the footer's walk) likewise.
  KwotyDokumentu kosztu;
  kosztu.wRejestrze = true;
  kosztu.brutto = L("123.00"), kosztu.netto = L("100.00"), kosztu.vat = L("23.00");
  EXPECT_EQ(KwotyDokumentu::zRekordu(rekord), kosztu);
  KwotyDokumentu przychodu;
  przychodu.brutto = L("500.00");
  EXPECT_EQ(KwotyDokumentu::zRekordu(RekordObszaru(lista)), przychodu);
  // An expression given a record asks the book value of that record.
  struct {
    const char* wyrazenie;
    int obszar;
    const char* wartosc;
  } wyrazenia[] = {{"FunkcjeKsiegowe():WartoscKsiegowa(13)", wpisy, "75.00"},
                   {"FunkcjeKsiegowe():WartoscKsiegowa(0)", wpisy, "75.00"},
                   {"FunkcjeKsiegowe():wartoscKsiegowaCalkowita(13)", wpisy, "75.00"},
                   {"FunkcjeKsiegowe():WartoscKsiegowa(7)", lista, "500.00"},
                   {"FunkcjeKsiegowe():WartoscKsiegowa(13)", lista, "0.00"}};
  for (const auto& c : wyrazenia) {
    EXPECT_EQ(Wyrazenie::kompiluj(c.wyrazenie).oblicz(&RekordObszaru(c.obszar)).liczbaLub(Liczba(-1)), L(c.wartosc))
        << c.wyrazenie << " " << (c.obszar == wpisy ? "wpisy" : "lista");
    EXPECT_EQ(WybranyObszar(), lista);
  }
  // The book's printout of the entry's area: the form's own code selecting
  // the list between the rows' reads changes none of them.
  struct Wiersze : SerwisDrukowania {
    int lista = 0;
    std::vector<Wartosc> kolumny, kolumna13;
    void drukuj(const ZadanieDruku& z) override {
      z.dlaWierszy([this](const ZadanieDruku::Pola& p) {
        WybierzObszar(lista);
        kolumny.push_back(p("KOLUMNY"));
        kolumna13.push_back(p("KOLUMNA_13"));
      });
    }
  };
  auto druki = std::make_shared<Wiersze>();
  druki->lista = lista;
  Druki::ustawSerwis(druki);
  WybierzObszar(wpisy);
  DRUKUJKPIR(Wartosc(), Wartosc());
  Druki::ustawSerwis(nullptr);
  ASSERT_EQ(druki->kolumna13.size(), 1u);
  EXPECT_EQ(druki->kolumna13[0].liczbaLub(Liczba(-1)), L("75.00"));
  ASSERT_EQ(druki->kolumny[0].tablica().size(), 11u);
  EXPECT_EQ(druki->kolumny[0][1].liczbaLub(Liczba(-1)), L("0.00"));   // column 7
  EXPECT_EQ(druki->kolumny[0][7].liczbaLub(Liczba(-1)), L("75.00"));  // column 13
  ZamknijZbior(lista);
  ZamknijZbior(wpisy);
}

// The settlement rules read the document their caller gives, not the
// selected area: a złoty document selected meanwhile changes neither the
// euro document's settlement value nor the złoty value of its payment.
TEST_P(WartoscKsiegowaWpisu, RozliczenieCzytaPodanyDokument) {
  const int64_t euro = wpis("WPISY", {{"NAZWA_SKR", "ALFA"}, {"NUMER_DOK", "FE 1"}, {"DATA", Data(2024, 3, 5)}, {"BRUTTO", L("400.00")},
                                      {"WALUTA", "EUR"}, {"KURS", L("4.0000")}});
  const int64_t zlote = wpis("WPISY", {{"NAZWA_SKR", "BETA"}, {"NUMER_DOK", "FZ 1"}, {"BRUTTO", L("123.00")}});
  stanNa("WPISY", euro);
  const int dokument = WybranyObszar();
  stanNa("WPISY", zlote);
  const int inny = WybranyObszar();
  ZrodloPol& rekord = RekordObszaru(dokument);
  EXPECT_EQ(FunkcjeRozliczenia::wartoscRozrachunkuDokumentu(rekord), L("400.00"));
  EXPECT_EQ(FunkcjeRozliczenia::wartoscRozrachunkuDokumentu(rekord, true), L("100.00"));
  EXPECT_EQ(UdzialyZaplat::zaplataWZlotych(rekord, L("50.00"), "EUR", 2024, "ALFA", "FE 1", Data(2024, 3, 5)), std::optional<Liczba>(L("200.00")));
  EXPECT_EQ(WybranyObszar(), inny);
  ZamknijZbior(inny);
  ZamknijZbior(dokument);
}

// A relief entry of the lump sum reduces revenue by its unpaid amount and
// increases it when paid later; the book's relief alike; asked by name as
// the registers' printouts ask it.
TEST_P(WartoscKsiegowaWpisu, UlgaNaZleDlugiPrzezNazwe) {
  struct {
    int ksiega;
    const char* brutto;
    const char* zmniejszaPrzychod;
    const char* zwiekszaPrzychod;
    const char* zmniejszaPodstawe;
    const char* zwiekszaPodstawe;
  } przypadki[] = {
      {150, "-1230.00", "1230.00", "0", "0", "0"},
      {150, "615.00", "0", "615.00", "0", "0"},
      {7, "-1230.00", "0", "0", "1230.00", "0"},
      {7, "1230.00", "0", "0", "0", "1230.00"},
      {0, "-1230.00", "0", "0", "0", "0"},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(std::to_string(c.ksiega) + " " + c.brutto);
    const int64_t id = wpis("WPISY", {{"KSIEGA", c.ksiega}, {"ZLY_DLUG", true}, {"BRUTTO", L(c.brutto)}});
    stanNa("WPISY", id);
    auto nazwa = [](const char* m) { return ObliczTekst(std::string("FunkcjeKsiegowe():") + m + "()").liczbaLub(Liczba(-1)); };
    EXPECT_EQ(nazwa("wartoscZobowiazanIWierzytelnosciZmniejszajacychPrzychod"), L(c.zmniejszaPrzychod));
    EXPECT_EQ(nazwa("wartoscZobowiazanIWierzytelnosciZwiekszajacychPrzychod"), L(c.zwiekszaPrzychod));
    EXPECT_EQ(nazwa("wartoscZobowiazanIWierzytelnosciZmniejszajacychPodstawe"), L(c.zmniejszaPodstawe));
    EXPECT_EQ(nazwa("wartoscZobowiazanIWierzytelnosciZwiekszajacychPodstawe"), L(c.zwiekszaPodstawe));
    ZamknijZbior();
  }
}

NA_TRZECH_MAGAZYNACH(WartoscKsiegowaWpisu);
}  // namespace

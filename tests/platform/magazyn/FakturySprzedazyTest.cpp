// Sales invoices on both storages: totals by rate, a correction, an advance
// invoice with its final invoice, a foreign-currency invoice, and the
// document functions the e-invoice writers ask of the current row.
#include <gtest/gtest.h>

#include "platform/Kartoteki.h"
#include "platform/magazyn/FakturySprzedazy.h"
#include "platform/magazyn/FunkcjeMagazynu.h"
#include "platform/magazyn/PlanFaktur.h"
#include "platform/magazyn/PolaMagazynu.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/rdzen/SterownikOkien.h"
#include "platform/runtime/ZapisKwot.h"
#include "platform/vuvaroza/TypyTransakcji.h"
#include "support/DialogiSkryptowe.h"
#include "platform/vuvaroza/FunkcjeRozliczenia.h"
#include "support/Bledy.h"
#include "support/FirmaTestowa.h"

namespace {

Liczba L(const char* s) { return Liczba::z(s); }

PozycjaFaktury poz(const char* nazwa, const char* ilosc, const char* cena, int stawka = 22) {
  PozycjaFaktury p;
  p.nazwa = nazwa;
  p.jm = "szt.";
  p.ilosc = L(ilosc);
  p.cena = L(cena);
  p.stawka = stawka;
  return p;
}

class Faktury : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    KartotekaKlientow::zapisz({.nazwaSkr = "ABC", .nazwaPel = "ABC Sp. z o.o.", .nip = "5260250995", .miasto = "Płock"});
  }
  FakturaSprzedazy faktura(std::vector<PozycjaFaktury> p, bool brutto = false, const char* symbol = "FA") {
    FakturaSprzedazy f;
    f.klucz.symbol = symbol;
    f.nazwaSkr = "ABC";
    f.dataFaktury = Data(2024, 3, 5);
    f.cenyBrutto = brutto;
    f.pozycje = std::move(p);
    return f;
  }
  // Runs a step with the document's header row current, as the writers do.
  template <class F>
  auto naNaglowku(const KluczDokumentu& k, F f) {
    KontekstZbioru kz;
    EXPECT_TRUE(XQL("FROM OBROTYD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}",
                    {Wartosc(k.rok), Wartosc(k.symbol), Wartosc(k.miesiac), Wartosc(k.numer)}));
    auto w = f();
    XQLCLOSE();
    return w;
  }
  Liczba wartosc(const KluczDokumentu& k, bool brutto, std::optional<int> kod, bool wWalucie = true) {
    return FunkcjeMagazynu::wartoscDokumentu(k.rok, k.symbol, k.miesiac, k.numer, brutto, wWalucie, kod);
  }
};

// The VAT is reckoned once on each rate's sum, not line by line: three lines
// of 0.33 net give 0.23 VAT (line by line 0.24), three lines of 1.00 gross
// give 0.56 VAT (line by line 0.57). The writers take the sums from the
// document's value and the lines' net from cenaNetto, which differ by the grosz.
TEST_P(Faktury, SumyWedlugStawekLiczoneOdSumyStawki) {
  struct P {
    const char* opis;
    bool brutto;
    std::vector<PozycjaFaktury> pozycje;
    const char *netto23, *vat23, *brutto23, *netto8, *vat8, *nettoZw, *razemBrutto;
  } przypadki[] = {
      {"netto", false, {poz("A", "1", "0.33"), poz("B", "1", "0.33"), poz("C", "1", "0.33")}, "0.99", "0.23", "1.22", "0", "0", "0", "1.22"},
      {"brutto", true, {poz("A", "1", "1.00"), poz("B", "1", "1.00"), poz("C", "1", "1.00")}, "2.44", "0.56", "3.00", "0", "0", "0", "3.00"},
      {"stawki", false,
       {poz("A", "2.5", "10.01"), poz("B", "3", "7.77", 7), poz("C", "1", "50", -1), poz("D", "1", "0.05")},
       "25.08", "5.77", "30.85", "23.31", "1.86", "50.00", "106.02"},
  };
  for (auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    FakturaSprzedazy f = faktura(p.pozycje, p.brutto);
    KluczDokumentu k = FakturySprzedazy::zapisz(f);
    EXPECT_EQ(wartosc(k, false, 22), L(p.netto23));
    EXPECT_EQ(wartosc(k, true, 22) - wartosc(k, false, 22), L(p.vat23));
    EXPECT_EQ(wartosc(k, true, 22), L(p.brutto23));
    EXPECT_EQ(wartosc(k, false, 7), L(p.netto8));
    EXPECT_EQ(wartosc(k, true, 7) - wartosc(k, false, 7), L(p.vat8));
    EXPECT_EQ(wartosc(k, false, -1), L(p.nettoZw));
    EXPECT_EQ(wartosc(k, true, std::nullopt), L(p.razemBrutto));
    EXPECT_EQ(naNaglowku(k, [] { return FieldGet("WARTOSC_F").liczbaLub(Liczba(0)); }), L(p.razemBrutto));
  }
  // The line's own net on a gross-priced invoice, as the writers derive it.
  EXPECT_EQ(FunkcjeMagazynu::cenaNetto(L("1.00"), 22, Data(2024, 3, 5)), L("0.81"));
}

// A correction keeps the corrected invoice's lines as the state before; its
// values are the change, and the VAT the change of each rate's VAT.
TEST_P(Faktury, KorektaZachowujeWartosciFakturyKorygowanej) {
  FakturaSprzedazy f = faktura({poz("Towar", "10", "100.00"), poz("Usługa", "1", "333.33")});
  KluczDokumentu fk = FakturySprzedazy::zapisz(f);
  EXPECT_EQ(fk.etykieta(), "FA 1/03/2024");

  FakturaSprzedazy k = FakturySprzedazy::korekta(fk);
  k.dataFaktury = Data(2024, 3, 20);
  k.powodKorekty = "Zwrot towaru";
  k.pozycje[0].ilosc = L("-2");              // 10 → 8
  k.pozycje[1].stawka = 7;                   // 23% → 8%
  KluczDokumentu kk = FakturySprzedazy::zapisz(k);
  EXPECT_EQ(kk.etykieta(), "KFA 1/03/2024");

  auto w = FakturySprzedazy::wczytaj(kk);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->korygowana, fk);
  EXPECT_EQ(w->fakturaKorygowana, "FA 1/03/2024");
  ASSERT_EQ(w->pozycje.size(), 2u);
  EXPECT_EQ(w->pozycje[0].iloscRz, L("10"));
  EXPECT_EQ(w->pozycje[0].cenaRz, L("100.00"));
  EXPECT_EQ(w->pozycje[1].stawkaRz, 22);
  SumyFaktury s = FakturySprzedazy::policz(*w);
  // 23%: −200 (8 × 100 − 10 × 100) and −333.33; VAT 184.00 − 306.67.
  EXPECT_EQ(s.stawki[22].netto, L("-533.33"));
  EXPECT_EQ(s.stawki[22].vat, L("-122.67"));
  EXPECT_EQ(s.stawki[7].netto, L("333.33"));
  EXPECT_EQ(s.stawki[7].vat, L("26.67"));
  EXPECT_EQ(naNaglowku(kk, [] { return FunkcjeMagazynu::POWOD_K(); }), "Zwrot towaru");

  // The line functions on the first line row, as the writers call them.
  KontekstZbioru kz;
  ASSERT_TRUE(XQL("FROM OBROTYT WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4} AND LP={5}",
                  {Wartosc(2024), Wartosc("KFA"), Wartosc(3), Wartosc(1), Wartosc(1)}));
  EXPECT_EQ(FunkcjeMagazynu::wartoscPrzedKorekta("KFA"), L("1000.00"));
  EXPECT_EQ(FunkcjeMagazynu::wartoscPoKorekcie("KFA"), L("800.00"));
  EXPECT_EQ(FunkcjeMagazynu::wartosc("KFA"), L("-200.00"));
  EXPECT_EQ(FunkcjeMagazynu::cenaJednostkowaPrzedKorekta("KFA"), L("100.00"));
  XQLCLOSE();

  EXPECT_EQ(KomunikatBledu([&] { FakturySprzedazy::korekta(kk); }),
            "Dokument KFA 1/03/2024 jest korektą; wskaż fakturę, którą koryguje.");
}

// A correction states a change: a second one repeating the state the first
// left, or one changing nothing at all, is refused; one changing only the
// buyer's data (the card's NIP mended) is a correction.
TEST_P(Faktury, KorektaBezZmianOdrzucona) {
  FakturaSprzedazy f = faktura({poz("Stół", "2", "100.00")});
  const KluczDokumentu fk = FakturySprzedazy::zapisz(f);
  FakturaSprzedazy k1 = FakturySprzedazy::korekta(fk);
  k1.dataFaktury = Data(2024, 3, 20);
  k1.pozycje[0].ilosc = L("-1");
  FakturySprzedazy::zapisz(k1);
  const std::string odmowa =
      "Korekta faktury FA 1/03/2024 nic nie zmienia: pozycje i dane nabywcy są takie same jak na fakturze po jej dotychczasowych "
      "korektach. Podaj, co korekta zmienia.";
  struct Przypadek {
    const char* opis;
    std::function<void(FakturaSprzedazy&)> zmiana;
    bool odrzucona;
  } przypadki[] = {
      {"nic", [](FakturaSprzedazy&) {}, true},
      {"ta sama ilość po korekcie", [](FakturaSprzedazy& k) { k.pozycje[0].ilosc = L("0"); }, true},
      {"tylko powód", [](FakturaSprzedazy& k) { k.powodKorekty = "Pomyłka"; }, true},
      {"cena", [](FakturaSprzedazy& k) { k.pozycje[0].cena = L("90.00"); }, false},
      {"stawka", [](FakturaSprzedazy& k) { k.pozycje[0].stawka = 7; }, false},
      {"nazwa", [](FakturaSprzedazy& k) { k.pozycje[0].nazwa = "Stół dębowy"; }, false},
      {"pozycja dodana", [](FakturaSprzedazy& k) { k.pozycje.push_back(poz("Krzesło", "1", "50.00")); }, false},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    FakturaSprzedazy k = FakturySprzedazy::korekta(fk);
    k.dataFaktury = Data(2024, 3, 21);
    p.zmiana(k);
    if (p.odrzucona) {
      EXPECT_EQ(KomunikatBledu([&] { FakturySprzedazy::zapisz(k); }), odmowa);
      EXPECT_TRUE(FakturySprzedazy::pozycjeBezZmian(k));
    } else {
      EXPECT_FALSE(FakturySprzedazy::pozycjeBezZmian(k));
    }
  }
  EXPECT_EQ(FakturySprzedazy::korekty(fk).size(), 1u);
  // The buyer's NIP mended on the card: a correction of the buyer's data.
  auto abc = KartotekaKlientow::znajdz("ABC");
  ASSERT_TRUE(abc);
  abc->nip = "7010001453";
  KartotekaKlientow::zapisz(*abc);
  FakturaSprzedazy dane = FakturySprzedazy::korekta(fk);
  dane.dataFaktury = Data(2024, 3, 22);
  EXPECT_EQ(KomunikatBledu([&] { FakturySprzedazy::zapisz(dane); }), "(bez błędu)");
  EXPECT_EQ(FakturySprzedazy::korekty(fk).size(), 2u);
}

// An advance invoice paid for an order, then the final invoice deducting it:
// the final invoice's totals are what is left to pay.
TEST_P(Faktury, ZaliczkaIFakturaKoncowa) {
  ZamowienieSprzedazy z;
  z.data = Data(2024, 3, 1);
  z.nazwaSkr = "ABC";
  z.pozycje = {poz("Regał", "2", "1000.00")};
  KluczDokumentu zk = ZamowieniaSprzedazy::zapisz(z);
  EXPECT_EQ(FunkcjeMagazynu::numerZamowienia(zk.rok, zk.symbol, zk.miesiac, zk.numer), "ZAM 1/03/2024");
  EXPECT_EQ(FunkcjeMagazynu::wartoscZamowieniaBrutto(zk.rok, zk.symbol, zk.miesiac, zk.numer), L("2460.00"));

  FakturaSprzedazy fz = faktura({poz("Zaliczka na regały", "1", "1230.00")}, true, "FZ");
  fz.zamowienie = zk;
  KluczDokumentu zal = FakturySprzedazy::zapisz(fz);
  EXPECT_EQ(zal.etykieta(), "FZ 1/03/2024");
  EXPECT_EQ(ile("FROM ZALICZK WHERE FZ_ROK={1} AND FZ_SYMBOL={2} AND FZ_MIESIAC={3} AND FZ_NUMER={4} AND NUMER={5}",
                {Wartosc(2024), Wartosc("FZ "), Wartosc(3), Wartosc(1), Wartosc(zk.numer)}),
            1);

  FakturaSprzedazy kon = faktura({poz("Regał", "2", "1000.00")});
  kon.dataFaktury = Data(2024, 3, 25);
  FakturySprzedazy::odliczZaliczke(kon, zal);
  ASSERT_EQ(kon.pozycje.size(), 2u);
  EXPECT_EQ(kon.pozycje[1].nazwa, "Faktura zaliczkowa FZ 1/03/2024 z dnia 05.03.2024");
  EXPECT_EQ(kon.pozycje[1].cena, L("-1000.00"));
  KluczDokumentu kk = FakturySprzedazy::zapisz(kon);
  EXPECT_EQ(wartosc(kk, false, 22), L("1000.00"));
  EXPECT_EQ(wartosc(kk, true, 22), L("1230.00"));
  EXPECT_TRUE(naNaglowku(kk, [] { return FunkcjeMagazynu::fakturaKoncowa(); }));
  EXPECT_EQ(naNaglowku(kk, [] { return FunkcjeMagazynu::typDokumentu(); }), "Końcowa");
  EXPECT_FALSE(naNaglowku(zal, [] { return FunkcjeMagazynu::fakturaKoncowa(); }));
  EXPECT_EQ(naNaglowku(zal, [] { return FunkcjeMagazynu::typDokumentu(); }), "Zaliczkowa");
  // The writers find the advance invoice by the number the line names.
  EXPECT_EQ(ile("FROM OBROTYD WHERE FAKTURA={1}", {Wartosc(XDLFILL(Wartosc("FZ 1/03/2024"), "OBROTYD", "FAKTURA"))}), 1);
  EXPECT_EQ(KomunikatBledu([&] { FakturySprzedazy::odliczZaliczke(kon, kk); }), "Nie odnaleziono faktury zaliczkowej FA 1/03/2024.");
}

// A foreign-currency invoice keeps its amounts in the currency and its
// totals in złoty at the invoice's rate; the settlement reads the currency.
TEST_P(Faktury, FakturaWWalucieObcej) {
  FakturaSprzedazy f = faktura({poz("Consulting", "1", "100.00"), poz("Travel", "1", "19.99", -2)});
  f.waluta = "eur";
  f.kurs = L("4.3000");
  f.typTransakcji = TTUslugiPozaKrajem;
  f.zaplacono = L("23.00");
  KluczDokumentu k = FakturySprzedazy::zapisz(f);
  EXPECT_EQ(wartosc(k, false, 22), L("100.00"));
  EXPECT_EQ(wartosc(k, false, 22, false), L("430.00"));
  EXPECT_EQ(wartosc(k, false, -2, false), L("85.96"));
  naNaglowku(k, [] {
    EXPECT_EQ(AllTrim(FieldGet("WALUTA").tekstLub("")), "EUR");
    EXPECT_EQ(FieldGet("WARTOSC_FW").liczbaLub(Liczba(0)), L("142.99"));
    EXPECT_EQ(FieldGet("WARTOSC_F").liczbaLub(Liczba(0)), L("614.86"));
    EXPECT_EQ(FunkcjeRozliczenia::wartoscRozrachunkuWWalucie(), L("142.99"));
    EXPECT_EQ(FunkcjeRozliczenia::zaplaconoWWalucie(), L("23.00"));
    EXPECT_TRUE(FunkcjeMagazynu::pozaTerytoriumKraju(FieldGet("TYP_FAKT").calkowitaLub(0)));
    return 0;
  });
  auto w = FakturySprzedazy::wczytaj(k);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->zaplacono, L("23.00"));
  EXPECT_EQ(FakturySprzedazy::wydruk(*w),
            "Faktura:          FA 1/03/2024\n"
            "Data wystawienia: 05.03.2024\n"
            "Kontrahent:       ABC\n"
            "Ceny:             netto, waluta EUR po kursie 4,3000\n"
            "1. Consulting  1 szt. × 100,00  23%  100,00\n"
            "2. Travel  1 szt. × 19,99  np  19,99\n"
            "Stawka np: netto 19,99, VAT 0,00, brutto 19,99\n"
            "Stawka 23%: netto 100,00, VAT 23,00, brutto 123,00\n"
            "Razem: netto 119,99, VAT 23,00, brutto 142,99 EUR\n"
            "W złotych: netto 515,96, brutto 614,86\n"
            "Zapłacono:        23,00 EUR\n");
}

// A supply in the one-stop shop is taxed at the rates of the buyer's state
// (art. 130a-130c ustawy o VAT): the slots hold that state's rates, first
// to fourth (Germany 19 and 7 %, France 20, 10, 5,5 and 2,1 %). A rate the
// state does not have, a buyer without a country or one outside the EU is
// refused naming what is wrong; the saved invoice reads back at the same
// rates, and the writers' sums by rate are the same.
TEST_P(Faktury, SprzedazOssPoStawkachPanstwaNabywcy) {
  KartotekaKlientow::zapisz({.nazwaSkr = "KUNDE", .nazwaPel = "Max Kunde", .kraj = "DE"});
  KartotekaKlientow::zapisz({.nazwaSkr = "CLIENT", .nazwaPel = "Jean Client", .kraj = "FR"});
  KartotekaKlientow::zapisz({.nazwaSkr = "NOWAK", .nazwaPel = "Jan Nowak"});
  KartotekaKlientow::zapisz({.nazwaSkr = "BUYER", .nazwaPel = "John Buyer", .kraj = "US"});
  const std::string bezStawki = "Pozycja 2 (Książka) ma stawkę VAT, której nie ma państwo nabywcy DE (sprzedaż w procedurze OSS, art. 130c "
                                "ustawy o VAT). Stawki tego kraju w dniu 05.03.2024: 19%, 7%.";
  struct P {
    const char* opis;
    const char* kontrahent;
    int typ;
    bool brutto;
    std::vector<PozycjaFaktury> pozycje;
    std::string blad{};
    const char *netto = "", *vat = "", *brutto_ = "";
    std::vector<std::string> stawki{};  // each rate's description: net + VAT, by slot
  } przypadki[] = {
      {"DE 19 i 7%", "KUNDE", TTOss, false, {poz("Towar", "1", "100.00"), poz("Książka", "2", "10.00", 7)}, "", "120.00", "20.40", "140.40",
       {"7%: 20,00 + 1,40", "19%: 100,00 + 19,00"}},
      {"DE w cenach brutto", "KUNDE", TTOssUslugi, true, {poz("Kurs", "1", "119.00")}, "", "100.00", "19.00", "119.00", {"19%: 100,00 + 19,00"}},
      {"FR 5,5% w trzecim slocie", "CLIENT", TTOss, false, {poz("Livre", "1", "200.00", 12), poz("Vin", "1", "10.00")}, "", "210.00", "13.00",
       "223.00", {"5,5%: 200,00 + 11,00", "20%: 10,00 + 2,00"}},
      {"DE bez trzeciej stawki", "KUNDE", TTOss, false, {poz("Towar", "1", "100.00"), poz("Książka", "1", "10.00", 12)}, bezStawki},
      {"nabywca bez kraju", "NOWAK", TTOss, false, {poz("Towar", "1", "100.00")},
       "Sprzedaż rozliczana w procedurze OSS ma stawki państwa nabywcy (art. 130c ustawy o VAT), a nabywca NOWAK nie ma kraju w kartotece: "
       "podaj kraj w polu „Kraj” jego karty."},
      {"nabywca w Polsce", "ABC", TTOss, false, {poz("Towar", "1", "100.00")},
       "Sprzedaż rozliczana w procedurze OSS to dostawa do konsumenta w innym państwie członkowskim (art. 130a ustawy o VAT), a nabywca ABC "
       "jest w Polsce: wybierz transakcję krajową."},
      {"nabywca spoza UE", "BUYER", TTOssUslugi, false, {poz("Kurs", "1", "100.00")},
       "Sprzedaż rozliczana w procedurze OSS ma stawki państwa nabywcy (art. 130c ustawy o VAT), a kraj nabywcy „US” nie ma stawek VAT w "
       "programie: to nie państwo członkowskie UE."},
      {"poza OSS stawki polskie", "KUNDE", TTKrajowa, false, {poz("Towar", "1", "100.00"), poz("Książka", "1", "10.00", 12)}, "", "110.00",
       "23.50", "133.50", {"5%: 10,00 + 0,50", "23%: 100,00 + 23,00"}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    FakturaSprzedazy f = faktura(p.pozycje, p.brutto);
    f.nazwaSkr = p.kontrahent;
    f.typTransakcji = p.typ;
    if (!p.blad.empty()) {
      EXPECT_EQ(KomunikatBledu([&] { FakturySprzedazy::zapisz(f); }), p.blad);
      continue;
    }
    const KluczDokumentu k = FakturySprzedazy::zapisz(f);
    const auto w = FakturySprzedazy::wczytaj(k);
    ASSERT_TRUE(w);
    const SumyFaktury s = FakturySprzedazy::policz(*w);
    EXPECT_EQ(s.netto, L(p.netto));
    EXPECT_EQ(s.vat, L(p.vat));
    EXPECT_EQ(s.brutto, L(p.brutto_));
    EXPECT_EQ(wartosc(k, true, std::nullopt), L(p.brutto_));
    std::vector<std::string> stawki;
    for (const auto& [kod, x] : s.stawki)
      stawki.push_back(FakturySprzedazy::opisStawki(kod, w->dataFaktury, FakturySprzedazy::krajOss(*w)) + ": " +
                       ZapisKwot::kwotaCzytelna(x.netto) + " + " + ZapisKwot::kwotaCzytelna(x.vat));
    EXPECT_EQ(stawki, p.stawki);
  }
}

TEST_P(Faktury, BledyZapisuINicPozostawionego) {
  struct P {
    const char* opis;
    std::function<void(FakturaSprzedazy&)> zmien;
    const char* komunikat;
  } przypadki[] = {
      {"bez kontrahenta", [](FakturaSprzedazy& f) { f.nazwaSkr = ""; }, "Wybierz kontrahenta faktury."},
      {"nieznany kontrahent", [](FakturaSprzedazy& f) { f.nazwaSkr = "XYZ"; }, "Nie ma kontrahenta XYZ w kartotece."},
      {"bez pozycji", [](FakturaSprzedazy& f) { f.pozycje.clear(); }, "Faktura musi mieć co najmniej jedną pozycję."},
      {"pozycja bez nazwy", [](FakturaSprzedazy& f) { f.pozycje[0].nazwa = " "; }, "Pozycja 1 faktury nie ma nazwy."},
      {"inny rok", [](FakturaSprzedazy& f) { f.dataFaktury = Data(2025, 1, 2); },
       "Data faktury 02.01.2025 nie należy do roku obrachunkowego 2024."},
      {"waluta bez kursu", [](FakturaSprzedazy& f) { f.waluta = "USD"; f.kurs = Liczba(0); },
       "Faktura w walucie USD nie ma kursu. Brak kursu średniego USD z tabeli A NBP z dnia 04.03.2024 (ostatniego dnia roboczego przed "
       "05.03.2024). Wczytaj tę tabelę albo wpisz kurs w Kursy walut → Kursy walut (kursy-import, kurs-popraw)."},
      {"nieznany symbol", [](FakturaSprzedazy& f) { f.klucz.symbol = "PZ"; }, "Nieznany rodzaj dokumentu sprzedaży: PZ."},
      {"korekta bez faktury", [](FakturaSprzedazy& f) { f.klucz.symbol = "KFA"; f.korygowana = {2024, "FA ", 3, 9}; },
       "Nie odnaleziono faktury korygowanej FA 9/03/2024."},
  };
  for (auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    FakturaSprzedazy f = faktura({poz("A", "1", "10")});
    p.zmien(f);
    EXPECT_EQ(KomunikatBledu([&] { FakturySprzedazy::zapisz(f); }), p.komunikat);
  }
  // A refused lock leaves no half-written invoice behind.
  FakturaSprzedazy f = faktura({poz("A", "1", "10")});
  {
    auto inne = InneStanowisko::blokadaTabeli("OBROTYD");
    EXPECT_EQ(KomunikatBledu([&] { FakturySprzedazy::zapisz(f); }), "Nie można zapisać faktury – rekord jest używany na innym stanowisku.");
  }
  EXPECT_EQ(ile("FROM OBROTYD WHERE ROK={1}", {Wartosc(2024)}), 0);
  EXPECT_EQ(ile("FROM OBROTYT WHERE ROK={1}", {Wartosc(2024)}), 0);

  // A sent invoice is changed by a correction only.
  f = faktura({poz("A", "1", "10")});
  KluczDokumentu k = FakturySprzedazy::zapisz(f);
  {
    KontekstZbioru kz;
    OTWORZZBIOR("OBROTYD");
    DbGoTop();
    ASSERT_TRUE(RECLOCK());
    FieldPut("WEFO_REF", "5260250995-20240305-0100001B6C2B-A5");
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  f.pozycje[0].cena = L("20");
  EXPECT_EQ(KomunikatBledu([&] { FakturySprzedazy::zapisz(f); }),
            "Faktura FA 1/03/2024 została wysłana do Wefo i nie może być zmieniona; wystaw do niej korektę.");
  EXPECT_EQ(FakturySprzedazy::wczytaj(k)->pozycje[0].cena, L("10"));
}

// Changed after a refused sending, an invoice forgets the hash of the file
// sent then; one issued offline keeps it, as the buyer holds that file.
TEST_P(Faktury, PoprawionaPoOdmowieZapominaWyslanyPlik) {
  for (const char* typ : {"", "OFF"}) {
    SCOPED_TRACE(typ);
    FakturaSprzedazy f = faktura({poz("A", "1", "10")});
    KluczDokumentu k = FakturySprzedazy::zapisz(f);
    const std::vector<Wartosc> klucz{Wartosc(k.rok), Wartosc(k.symbol), Wartosc(k.miesiac), Wartosc(k.numer)};
    {
      KontekstZbioru kz;
      OTWORZZBIOR("OBROTYD");
      UstawFiltrSQL("ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}", klucz);
      DbGoTop();
      ASSERT_TRUE(RECLOCK());
      FieldPut("WEFO_HASH", "n4bQgYhMfWWaL-qgxVrQFaO_TxsrC4Is0V1sFbDwCgg");
      FieldPut("WEFO_TYP", typ);
      RECUNLOCK();
      DbCommit();
      ZamknijZbior();
    }
    f.pozycje[0].cena = L("20");
    FakturySprzedazy::zapisz(f);
    EXPECT_EQ(naNaglowku(k, [] { return AllTrim(FieldGet("WEFO_HASH").tekstLub("")); }),
              std::string(typ).empty() ? "" : "n4bQgYhMfWWaL-qgxVrQFaO_TxsrC4Is0V1sFbDwCgg");
  }
}

// Saving an invoice again replaces its lines, parties and payment and keeps
// its number; a refused lock changes nothing.
TEST_P(Faktury, PoprawionaFakturaZastepujePozycje) {
  FakturaSprzedazy f = faktura({poz("A", "1", "10"), poz("B", "2", "20")});
  f.zaplacono = L("5.00");
  f.podmioty = {{.nazwaSkr = "ABC", .nazwaPel = "ABC Sp. z o.o.", .rola = "płatnik"}};
  KluczDokumentu k = FakturySprzedazy::zapisz(f);
  f.pozycje = {poz("C", "3", "30")};
  f.zaplacono = L("7.00");
  f.podmioty.clear();
  EXPECT_EQ(FakturySprzedazy::zapisz(f), k);
  auto w = FakturySprzedazy::wczytaj(k);
  ASSERT_TRUE(w);
  ASSERT_EQ(w->pozycje.size(), 1u);
  EXPECT_EQ(w->pozycje[0].nazwa, "C");
  EXPECT_EQ(w->zaplacono, L("7.00"));
  EXPECT_TRUE(w->podmioty.empty());
  EXPECT_EQ(ile("FROM OBROTYD WHERE ROK={1}", {Wartosc(2024)}), 1);
  EXPECT_EQ(ile("FROM ZAPLATK WHERE ROK={1}", {Wartosc(2024)}), 1);
  EXPECT_EQ(naNaglowku(k, [] { return FieldGet("WARTOSC_F").liczbaLub(Liczba(0)); }), L("110.70"));

  f.pozycje = {poz("D", "1", "1")};
  {
    auto inne = InneStanowisko::blokadaRekordu("OBROTYD", "FAKTURA", "FA 1/03/2024");
    EXPECT_EQ(KomunikatBledu([&] { FakturySprzedazy::zapisz(f); }),
              "Nie można zapisać faktury FA 1/03/2024 – rekord jest używany na innym stanowisku.");
  }
  EXPECT_EQ(FakturySprzedazy::wczytaj(k)->pozycje[0].nazwa, "C");
}

// What the writers ask by name, with the header row current.
TEST_P(Faktury, UslugiPoNazwieNaBiezacymDokumencie) {
  FakturaSprzedazy f = faktura({poz("A", "1", "10")});
  f.typFaktury = PoleTypuFaktury::pobierzWartosc("Procedura marży - towary używane");
  f.typTransakcji = TTOdwrotneObciazenie;
  KluczDokumentu k = FakturySprzedazy::zapisz(f);
  struct P {
    const char* wyrazenie;
    const char* wynik;
  } przypadki[] = {
      {"FunkcjeMagazynu():numerFaktury(FAKTURA, SYMBOL, FAKTURA_DN)", "FA 1/03/2024"},
      {"FunkcjeMagazynu():numerDokumentu()", "FA 1/03/2024"},
      {"FunkcjeMagazynu():odwrotneObciazenie()", ".T."},
      {"FunkcjeMagazynu():podatnikiemJestNabywca()", ".T."},
      {"FunkcjeMagazynu():odwrotneObciazenie(6, 1)", ".T."},
      {"FunkcjeMagazynu():odwrotneObciazenie(6, 8)", ".F."},
      {"FunkcjeMagazynu():pozaTerytoriumKraju()", ".F."},
      {"FunkcjeMagazynu():ktorakolwiekKrajowa()", ".T."},
      {"FunkcjeMagazynu():wymaganyKodPL(2)", ".T."},
      {"FunkcjeMagazynu():wartoscDokumentu(ROK, SYMBOL, MIESIAC, NUMER, NIL, .T., CENA_BRT, '', NIL, 22)", "10.00"},
      // A margin-scheme invoice adds no tax to what the buyer pays (art. 106e ust. 3 ustawy o VAT).
      {"FunkcjeMagazynu():wartoscDokumentu(ROK, SYMBOL, MIESIAC, NUMER, .NOT. CENA_BRT, .T., NIL, '', NIL, 22)", "10.00"},
      {"FunkcjeMagazynu():samofakturowanie()", ".F."},
      {"PoleTypuFaktury():pobierzWartosc('Procedura marży - towary używane') == AllTrim(FAKTURAT)", ".T."},
      {"ValType(WprowadzanieDokumentowMagazynu():dekodujNotatki('Uwagi', 2))", "U"},
  };
  naNaglowku(k, [&] {
    for (auto& p : przypadki) {
      Wartosc w = ObliczTekst(p.wyrazenie);
      EXPECT_EQ(w.jestTekst() ? w.tekst() : w.opis(), p.wynik) << p.wyrazenie;
    }
    return 0;
  });
  Wartosc opisy = FunkcjeMagazynu::PobierzDodatkowyOpisZWefoEx("Zamówienie;Z/7\r\n\nPartia;P1;2\n");
  ASSERT_EQ(opisy.tablica().size(), 2u);
  EXPECT_EQ(opisy.tablica()[0].tablica()[1].tekstLub(""), "Z/7");
  EXPECT_TRUE(opisy.tablica()[0].tablica()[2].nil());
  EXPECT_EQ(opisy.tablica()[1].tablica()[2].calkowitaLub(0), 2);
  std::string notatki = WprowadzanieDokumentowMagazynu::zakodujNotatki("10 szt.", "8 szt.", "Uwagi");
  Wartosc d = WprowadzanieDokumentowMagazynu::dekodujNotatki(notatki, 2);
  ASSERT_TRUE(d.jestTablica());
  EXPECT_EQ(d.tablica()[0].tekstLub(""), "10 szt.");
  EXPECT_EQ(d.tablica()[1].tekstLub(""), "8 szt.");
  // Bank accounts: the list is filled in place, the default account once.
  {
    KontekstZbioru kz;
    OTWORZZBIOR("KONTAB");
    ASSERT_TRUE(RECAPPEND());
    FieldPut("KONTO", "11 1140 2004 0000 3002 0000 0001");
    FieldPut("DOMYSLNE", true);
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  Wartosc konta = Wartosc::nowaTablica();
  FunkcjeMagazynu::DodajKontoBankoweDlaFaktury(konta, "11114020040000300200000001");
  FunkcjeMagazynu::DodajDomyslneKontaBankoweDlaFaktury(konta, "PLN");
  EXPECT_EQ(konta.tablica().size(), 1u);
  EXPECT_TRUE(FunkcjeMagazynu::SprawdzCzyKontoBankoweDodaneDlaFaktury(konta, "11 1140 2004 0000 3002 0000 0001"));
}

// The goods card is found by warehouse and INDEX, a field named by an SQL
// keyword, as the writers' goods query asks for it.
TEST_P(Faktury, KartaTowaruPoMagazynieIIndeksie) {
  {
    KontekstZbioru kz;
    OTWORZZBIOR("TOWAR");
    ASSERT_TRUE(RECAPPEND());
    FieldPut("MAGAZYN", "01");
    FieldPut("INDEX", "BIU-1");
    FieldPut("TOWAR", true);
    FieldPut("GTU", 6);
    FieldPut("EAN13", "5901234123457");
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  KontekstZbioru kz;
  ASSERT_TRUE(XQL("FROM TOWAR WHERE MAGAZYN={1} AND INDEX={2}", {Wartosc("01"), Wartosc("BIU-1")}));
  EXPECT_EQ(FieldGet("GTU").calkowitaLub(0), 6);
  EXPECT_EQ(AllTrim(FieldGet("EAN13").tekstLub("")), "5901234123457");
  XQLCLOSE();
  EXPECT_FALSE(XQL("FROM TOWAR WHERE MAGAZYN={1} AND INDEX={2}", {Wartosc("01"), Wartosc("BIU-2")}));
}

// The bookkeeper's window, driven as a user drives it: an invoice entered
// line by line, refused while incomplete, then corrected from the list.
TEST_P(Faktury, OknoFakturWystawiaIKoryguje) {
  // A VAT payer: the form offers the rates with tax.
  rokFirmy(2024, {{"VAT", Wartosc(true)}});
  DialogiSkryptowe dialogi;
  SterownikOkien s;
  auto lista = std::dynamic_pointer_cast<FakturySprzedazyOkno>(KlasaONazwie("FakturySprzedazy").nowy());
  ASSERT_TRUE(lista);
  EXPECT_EQ(lista->Przegladarka_->ileWierszy(), 0);
  s.nacisnij(s.znajdz(*lista, "Dodaj"));
  auto o = lista->okno;
  ASSERT_TRUE(o);
  s.wpisz(*o->pKontrahent, "ABC");
  s.zatwierdz(*o);
  EXPECT_EQ(dialogi.ostatni(), "Faktura musi mieć co najmniej jedną pozycję.");
  EXPECT_EQ(o->status(), 1);
  auto pozycja = [&](EdycjaFakturySprzedazy& e, const char* nazwa, const char* ilosc, const char* cena, const char* stawka) {
    s.wpisz(*e.pNazwa, nazwa);
    s.wpisz(*e.pIlosc, ilosc);
    s.wpisz(*e.pJm, "szt.");
    s.wpisz(*e.pCena, cena);
    s.wybierz(*e.pStawka, stawka);
    s.nacisnij(s.znajdz(e, "Dodaj pozycję"));
  };
  pozycja(*o, "Biurko", "2", "500", "23%");
  pozycja(*o, "Montaż", "1", "99.99", "8%");
  EXPECT_EQ(o->pSumy->napis(), "Razem netto 1 099,99, VAT 238,00, brutto 1 337,99; 8%: 99,99 + 8,00; 23%: 1 000,00 + 230,00");
  s.zatwierdz(*o);
  EXPECT_NE(o->status(), 1);
  auto f = FakturySprzedazy::wczytaj({2024, "FA ", 3, 1});
  ASSERT_TRUE(f);
  ASSERT_EQ(f->pozycje.size(), 2u);
  EXPECT_EQ(f->pozycje[1].nazwa, "Montaż");
  EXPECT_EQ(f->pozycje[1].stawka, 7);
  EXPECT_EQ(lista->Przegladarka_->ileWierszy(), 1);

  s.wiersz(*lista->Przegladarka_, 1);
  s.nacisnij(s.znajdz(*lista, "Korekta"));
  auto k = lista->okno;
  ASSERT_TRUE(k && k != o);
  s.wiersz(*k->pPozycje, 1);
  EXPECT_EQ(k->pIlosc->PobierzDana().liczbaLub(Liczba(0)), L("2"));
  s.wpisz(*k->pIlosc, "1");
  s.nacisnij(s.znajdz(*k, "Zmień pozycję"));
  s.zatwierdz(*k);
  EXPECT_EQ(dialogi.ostatni(), "Podaj przyczynę korekty.");
  s.wpisz(*k->pPowod, "Zwrot biurka");
  s.zatwierdz(*k);
  EXPECT_NE(k->status(), 1);
  auto kor = FakturySprzedazy::wczytaj({2024, "KFA", 3, 1});
  ASSERT_TRUE(kor);
  EXPECT_EQ(kor->powodKorekty, "Zwrot biurka");
  SumyFaktury sumy = FakturySprzedazy::policz(*kor);
  EXPECT_EQ(sumy.netto, L("-500.00"));
  EXPECT_EQ(sumy.vat, L("-115.00"));
  EXPECT_EQ(lista->Przegladarka_->ileWierszy(), 2);
  lista->destroy();
}

// The printout is the e-invoice module's: this program has none, and the
// user is told so; a module put in place is asked for the invoice the list
// stands on.
TEST_P(Faktury, WizualizacjaZModuluWefo) {
  DialogiSkryptowe dialogi;
  SterownikOkien s;
  FakturaSprzedazy f = faktura({poz("Biurko", "1", "500")});
  const KluczDokumentu k = FakturySprzedazy::zapisz(f);
  auto lista = std::dynamic_pointer_cast<FakturySprzedazyOkno>(KlasaONazwie("FakturySprzedazy").nowy());
  ASSERT_TRUE(lista);
  s.wiersz(*lista->Przegladarka_, 1);
  s.nacisnij(s.znajdz(*lista, "Wizualizacja"));
  EXPECT_EQ(dialogi.ostatni(), "Wizualizacja faktur Wefo nie jest dostępna w tym programie.");

  struct Modul : WizualizacjaFaktur {
    std::vector<KluczDokumentu> drukowane;
    void drukuj(const KluczDokumentu& klucz) override { drukowane.push_back(klucz); }
  };
  auto modul = std::make_shared<Modul>();
  FakturySprzedazyOkno::ustawWizualizacje(modul);
  s.nacisnij(s.znajdz(*lista, "Wizualizacja"));
  FakturySprzedazyOkno::ustawWizualizacje(nullptr);
  EXPECT_EQ(modul->drukowane, std::vector<KluczDokumentu>{k});
  lista->destroy();
}

NA_TRZECH_MAGAZYNACH(Faktury);

// The header fields of an invoice, worked out without a table: the sums in
// złoty at the invoice's rate (100.00 EUR × 4.3210 = 432.10; 123.00 × 4.3210
// = 531.483, to the grosz 531.48), the corrected invoice only on a
// correction, the receipt flag from its number.
TEST(NaglowekFaktury, PolaZFakturyKontrahentaISum) {
  Kontrahent k;
  k.nazwaSkr = "ODBIORCA";
  k.nip = "5260001246";
  k.kraj = "Niemcy";
  SumyFaktury s;
  s.netto = L("100.00");
  s.brutto = L("123.00");
  FakturaSprzedazy f;
  f.klucz = {2024, "KFA", 3, 2};
  f.korygowana = {2024, "FA ", 2, 7};
  f.fakturaKorygowana = "FA 7/02/2024";
  f.typKorekty = 2;
  f.waluta = "EUR";
  f.kurs = L("4.3210");
  f.paragon = " P/1 ";
  f.samofakturowanie = true;
  struct Przypadek {
    const char* symbol;
    std::vector<std::pair<const char*, Wartosc>> pola;
  };
  const Przypadek przypadki[] = {
      {"KFA",
       {{"NAZWA_SKR", Wartosc("ODBIORCA")}, {"NIP", Wartosc("5260001246")}, {"KRAJ", Wartosc("Niemcy")}, {"WARTOSC_DW", Wartosc(L("100"))},
        {"WARTOSC_D", Wartosc(L("432.10"))}, {"WARTOSC_F", Wartosc(L("531.48"))}, {"KROK", Wartosc(2024)}, {"KSYMBOL", Wartosc("FA ")},
        {"KMIESIAC", Wartosc(2)}, {"KNUMER", Wartosc(7)}, {"FAKTURA_K", Wartosc("FA 7/02/2024")}, {"TYP_KOR", Wartosc(2)},
        {"LFAKT", Wartosc(false)}, {"LFAKT_SF", Wartosc(true)}, {"LPARA", Wartosc(true)}}},
      {"FA ",
       {{"KROK", Wartosc(0)}, {"KSYMBOL", Wartosc(std::string())}, {"KNUMER", Wartosc(0)}, {"FAKTURA_K", Wartosc(std::string())},
        {"TYP_KOR", Wartosc(0)}, {"WARTOSC_F", Wartosc(L("531.48"))}}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.symbol);
    f.klucz.symbol = p.symbol;
    const auto pola = FakturySprzedazy::polaNaglowka(f, k, s);
    for (const auto& [nazwa, wartosc] : p.pola) {
      auto it = std::find_if(pola.begin(), pola.end(), [&nazwa = nazwa](const auto& x) { return x.first == nazwa; });
      ASSERT_NE(it, pola.end()) << nazwa;
      EXPECT_EQ(it->second, wartosc) << nazwa << ": " << it->second.opis();
    }
  }
  // In złoty the rate changes nothing.
  f.waluta = "PLN";
  const auto pola = FakturySprzedazy::polaNaglowka(f, k, s);
  auto it = std::find_if(pola.begin(), pola.end(), [](const auto& x) { return x.first == "WARTOSC_F"; });
  ASSERT_NE(it, pola.end());
  EXPECT_EQ(it->second, Wartosc(L("123.00")));
}
// Art. 120 ust. 4 ustawy o VAT (art. 119 ust. 2 alike): the margin is the
// amount paid less the purchase amount, tax included; the tax is taken from
// the hundred of it; a margin of nothing or less bears none, and a loss on
// one item lessens no other's margin.
TEST_P(Faktury, PodatekOdMarzy) {
  struct P {
    const char* opis;
    const char* marza;
    int stawka;
    const char *vat, *podstawa;
  } przypadki[] = {
      {"23%", "10000.00", 22, "1869.92", "8130.08"},
      {"8%", "1080.00", 7, "80.00", "1000.00"},
      {"grosz", "0.01", 22, "0.00", "0.01"},
      {"zero", "0", 22, "0", "0"},
      {"strata", "-500.00", 22, "0", "0"},
      {"zwolniona", "1000.00", -1, "0", "1000.00"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    const PodatekOdMarzy x = FakturySprzedazy::podatekOdMarzy(L(p.marza), p.stawka, Data(2024, 3, 5));
    EXPECT_EQ(x.vat, L(p.vat));
    EXPECT_EQ(x.podstawa, L(p.podstawa));
  }
  auto zCena = [](PozycjaFaktury p, const char* nabycie) {
    p.cenaNabycia = L(nabycie);
    return p;
  };
  // A car sold at 30 000 bought at 20 000, a clock sold at 5 000 bought at 7 000: 10 000 of margin, not 8 000.
  const SumyFaktury s = FakturySprzedazy::policz({zCena(poz("Samochód", "1", "30000.00"), "20000.00"), zCena(poz("Zegar", "1", "5000.00"), "7000.00")},
                                                 false, false, Data(2024, 3, 5), true);
  EXPECT_EQ(s.brutto, L("35000.00"));
  EXPECT_EQ(s.netto, L("35000.00"));
  EXPECT_EQ(s.vat, L("0"));
  EXPECT_EQ(s.marza.marza, L("10000.00"));
  EXPECT_EQ(s.marza.vat, L("1869.92"));
  EXPECT_FALSE(s.bezCenyNabycia);
  // A correction of the price: the margin's change.
  PozycjaFaktury k = zCena(poz("Samochód", "0", "28000.00"), "20000.00");
  k.iloscRz = L("1");
  k.cenaRz = L("30000.00");
  k.stawkaRz = 22;
  const SumyFaktury kor = FakturySprzedazy::policz({k}, false, true, Data(2024, 3, 5), true);
  EXPECT_EQ(kor.brutto, L("-2000.00"));
  EXPECT_EQ(kor.marza.marza, L("-2000.00"));
  EXPECT_EQ(kor.marza.vat, L("-373.99"));
}

// Art. 106e ust. 5 pkt 3 ustawy o VAT: 450 zł, or 100 euro when the total is
// in euro; another currency counts in złoty at the invoice's rate.
TEST_P(Faktury, KwotaFakturyUproszczonej) {
  struct P {
    const char *naleznosc, *waluta, *kurs;
    bool uproszczona;
  } przypadki[] = {
      {"450.00", "PLN", "1", true},  {"450.01", "PLN", "1", false}, {"100.00", "EUR", "4.30", true},
      {"100.01", "EUR", "4.30", false}, {"112.50", "USD", "4.00", true}, {"112.51", "USD", "4.00", false},
      {"-600.00", "PLN", "1", true},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.naleznosc) + " " + p.waluta);
    EXPECT_EQ(FakturySprzedazy::uproszczona(L(p.naleznosc), p.waluta, L(p.kurs)), p.uproszczona);
  }
}
}  // namespace

// The e-invoices of the kinds the act treats apart, read element by element
// against the article that asks for each: the final invoice after an advance
// was corrected (art. 106f ust. 3 ustawy o VAT), the order an advance is paid
// on (art. 106f ust. 1 pkt 4), the correction of an advance, the margin
// scheme (art. 120 ust. 4), the simplified invoice (art. 106e ust. 5 pkt 3)
// and a correction that moves no money. Every file is checked against the
// published FA(3) schema.
#include <gtest/gtest.h>

#include <functional>

#include "FakturyWefo.h"
#include "platform/magazyn/FakturySprzedazy.h"
#include "wefo/invoice/FA_VAT_3.h"

namespace {

class FakturyWedlugUstawy : public FakturyWefo {
 protected:
  XmlDocument zapisana(const KluczDokumentu& k) { return zapisanaJako<FA_VAT_3>(k); }
  // The build's verdict on an invoice the law refuses, with its reason.
  std::string odmowa(const KluczDokumentu& k) {
    FA_VAT_3 fa(k.rok, k.symbol, k.miesiac, k.numer);
    std::string komunikat;
    EXPECT_FALSE(fa.sprawdz(true, &komunikat));
    return komunikat;
  }
  static std::string komunikat(const std::function<void()>& f) {
    try {
      f();
    } catch (const BladWykonania& e) {
      return e.pelnyOpis();
    }
    return "(przyjęto)";
  }
  // The buyer's order ZAM/7 for office furniture: 50 000,00 net at 23%.
  static ZamowienieSprzedazy zamowienie(const char* nr = "ZAM/7") {
    ZamowienieSprzedazy z;
    z.data = Data(2026, 2, 5);
    z.nrZamowieniaKlienta = nr;
    z.pozycje = {pozycja("Meble biurowe", 22, "50000.00")};
    return z;
  }
  // An advance invoice of the net amount on that order.
  KluczDokumentu zaliczka(const char* netto, const std::function<void(FakturaSprzedazy&)>& zmien = {}) {
    return faktura({pozycja("Zaliczka na meble biurowe", 22, netto)}, TTKrajowa, "ODBIORCA", [&](FakturaSprzedazy& f) {
      f.klucz.symbol = "FZ";
      f.nrZamowieniaKlienta = "ZAM/7";
      f.daneZamowienia = zamowienie();
      if (zmien) zmien(f);
    });
  }
  // A correction of the advance to a new net amount.
  KluczDokumentu korektaZaliczki(const KluczDokumentu& fz, const char* netto, Data d = Data(2026, 2, 20)) {
    FakturaSprzedazy k = FakturySprzedazy::korekta(fz);
    k.dataFaktury = d;
    k.powodKorekty = "Zmiana kwoty zaliczki";
    k.pozycje[0].cena = Liczba::z(netto);
    return FakturySprzedazy::zapisz(k);
  }
  // The final invoice for the whole order, deducting the documents named.
  KluczDokumentu koncowa(const std::vector<KluczDokumentu>& odliczane) {
    FakturaSprzedazy f;
    f.nazwaSkr = "ODBIORCA";
    f.dataFaktury = Data(2026, 2, 25);
    f.pozycje = {pozycja("Meble biurowe", 22, "50000.00")};
    for (const auto& k : odliczane) FakturySprzedazy::odliczZaliczke(f, k);
    return FakturySprzedazy::zapisz(f);
  }
  static int liczbaZamowien() {
    KontekstZbioru kz;
    int n = 0;
    for (bool b = XQL("FROM ZAMOWD WHERE ROK={1}", {Wartosc(2026)}); b; b = XQLNEXT()) ++n;
    XQLCLOSE();
    return n;
  }
};

// Art. 106f ust. 3: the final invoice shows the order in full and deducts
// the advances actually received, each as its invoice states it after all
// its corrections; a correction named stands for its advance. The order is
// 50 000,00 net at 23%; the advances FZ 1 of 10 000,00 and FZ 2 of 20 000,00.
TEST_P(FakturyWedlugUstawy, RozliczenieZaliczekPoIchKorektach) {
  struct Przypadek {
    const char* opis;
    // Corrects the advances and gives what the final invoice names.
    std::function<std::vector<KluczDokumentu>(const KluczDokumentu&, const KluczDokumentu&)> korekty;
    const char *p13, *p14, *p15;
  };
  const std::vector<Przypadek> p = {
      {"bez korekt", [](const auto& a, const auto& b) { return std::vector{a, b}; }, "20000.00", "4600.00", "24600.00"},
      // 50 000 − 8 000 − 20 000 = 22 000; VAT 23% 5 060: the 460 zł short no more.
      {"zaliczka skorygowana w dół",
       [this](const auto& a, const auto& b) {
         korektaZaliczki(a, "8000.00");
         return std::vector{a, b};
       },
       "22000.00", "5060.00", "27060.00"},
      {"korekta nazwana zamiast zaliczki",
       [this](const auto& a, const auto& b) { return std::vector{korektaZaliczki(a, "8000.00"), b}; }, "22000.00", "5060.00", "27060.00"},
      {"dwie korekty jednej zaliczki",
       [this](const auto& a, const auto& b) {
         korektaZaliczki(a, "8000.00");
         korektaZaliczki(a, "9000.00", Data(2026, 2, 22));
         return std::vector{a, b};
       },
       "21000.00", "4830.00", "25830.00"},
      {"zaliczka skorygowana w górę",
       [this](const auto& a, const auto& b) {
         korektaZaliczki(b, "25000.00");
         return std::vector{a, b};
       },
       "15000.00", "3450.00", "18450.00"},
  };
  for (const auto& c : p) {
    SCOPED_TRACE(c.opis);
    const KluczDokumentu fz1 = zaliczka("10000.00"), fz2 = zaliczka("20000.00");
    const KluczDokumentu roz = koncowa(c.korekty(fz1, fz2));
    XmlDocument d = zapisana(roz);
    EXPECT_EQ(d.selectTextValue("/Faktura/Fa/RodzajFaktury"), "ROZ");
    // The sums by rate what is left to pay (art. 106f ust. 3), the lines the order in full.
    EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_13_1"), c.p13);
    EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_14_1"), c.p14);
    EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_15"), c.p15);
    EXPECT_EQ(wartosci(d, "/Faktura/Fa/FaWiersz/P_11"), "50000.00");
    // The advance invoices by their own numbers, not their corrections'.
    EXPECT_EQ(wartosci(d, "/Faktura/Fa/FakturaZaliczkowa/NrFaZaliczkowej"), fz1.etykieta() + " | " + fz2.etykieta());
  }
}

// An advance corrected after the final invoice deducted it (art. 106f ust.
// 3: the advances actually received): the final invoice stays as issued,
// deducting the 10 000,00 received by its day, and the correction of the
// advance says so; the final invoice's correction deducts the advance as it
// stands, 8 000,00: +2 000,00 net, +460,00 VAT, +2 460,00 (KOR_ROZ), and a
// second correction has nothing more to restate. An advance corrected to
// nothing leaves nothing to deduct.
TEST_P(FakturyWedlugUstawy, ZaliczkaSkorygowanaPoOdliczeniu) {
  const KluczDokumentu fz = zaliczka("10000.00");
  const KluczDokumentu roz = koncowa({fz});
  FakturaSprzedazy kz = FakturySprzedazy::korekta(fz);
  kz.dataFaktury = Data(2026, 2, 26);
  kz.powodKorekty = "Zmiana kwoty zaliczki";
  kz.pozycje[0].cena = Liczba::z("8000.00");
  EXPECT_EQ(FakturySprzedazy::uwagi(kz),
            std::vector<std::string>{"Faktura zaliczkowa " + fz.etykieta() + " jest już rozliczona fakturą " + roz.etykieta() +
                                     ", która odliczyła zaliczkę sprzed tej korekty: wystaw korektę faktury " + roz.etykieta() +
                                     ", a odliczy ona zaliczkę taką, jaka jest po korekcie (art. 106f ust. 3 ustawy o VAT)"});
  FakturySprzedazy::zapisz(kz);
  EXPECT_EQ(zapisana(roz).selectTextValue("/Faktura/Fa/P_13_1"), "40000.00");

  struct Przypadek {
    const char *p13, *p14, *p15;
  } korekty[] = {{"2000.00", "460.00", "2460.00"}, {"0.00", "0.00", "0.00"}};
  int dzien = 26;
  for (const auto& c : korekty) {
    SCOPED_TRACE(c.p13);
    FakturaSprzedazy kr = FakturySprzedazy::korekta(roz);
    kr.dataFaktury = Data(2026, 2, ++dzien);
    kr.powodKorekty = "Korekta zaliczki";
    const SumyFaktury s = FakturySprzedazy::policz(kr);
    EXPECT_EQ(s.netto, Liczba::z(c.p13));
    EXPECT_EQ(s.vat, Liczba::z(c.p14));
    // The second finds the deduction as the first left it: it changes nothing and is not written.
    if (s.brutto.zero()) {
      EXPECT_EQ(KomunikatBledu([&] { FakturySprzedazy::zapisz(kr); }),
                "Korekta faktury " + FakturySprzedazy::wczytaj(roz)->numerFaktury +
                    " nic nie zmienia: pozycje i dane nabywcy są takie same jak na fakturze po jej dotychczasowych korektach. Podaj, co "
                    "korekta zmienia.");
      continue;
    }
    XmlDocument d = zapisana(FakturySprzedazy::zapisz(kr));
    EXPECT_EQ(d.selectTextValue("/Faktura/Fa/RodzajFaktury"), "KOR_ROZ");
    EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_13_1"), c.p13);
    EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_14_1"), c.p14);
    EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_15"), c.p15);
  }

  const KluczDokumentu zero = zaliczka("500.00");
  korektaZaliczki(zero, "0.00");
  FakturaSprzedazy druga;
  druga.nazwaSkr = "ODBIORCA";
  druga.dataFaktury = Data(2026, 2, 26);
  druga.pozycje = {pozycja("Regał", 22, "900.00")};
  EXPECT_EQ(komunikat([&] { FakturySprzedazy::odliczZaliczke(druga, zero); }),
            "Faktura zaliczkowa " + zero.etykieta() + " po korektach nie dokumentuje żadnej zaliczki: nie ma czego odliczyć.");
  // A document that is no advance is refused by its own number.
  const KluczDokumentu fa = faktura({pozycja("Krzesło", 22)});
  EXPECT_EQ(komunikat([&] { FakturySprzedazy::odliczZaliczke(druga, fa); }), "Nie odnaleziono faktury zaliczkowej " + fa.etykieta() + ".");
}

// Art. 106f ust. 1 pkt 4: the advance invoice states the order it is paid
// on, its value with the tax, and each line's value and tax — the order's,
// never the advance's own. Two advances on one order name one record.
TEST_P(FakturyWedlugUstawy, ZamowienieFakturyZaliczkowej) {
  const KluczDokumentu fz1 = zaliczka("1000.00");
  XmlDocument d = zapisana(fz1);
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/RodzajFaktury"), "ZAL");
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_15"), "1230.00");
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/Zamowienie/WartoscZamowienia"), "61500.00");
  EXPECT_EQ(dzieci(d, "/Faktura/Fa/Zamowienie/ZamowienieWiersz", 1), "NrWierszaZam P_7Z P_8AZ P_8BZ P_9AZ P_11NettoZ P_11VatZ P_12Z");
  EXPECT_EQ(liscie(d, "/Faktura/Fa/Zamowienie/ZamowienieWiersz"), "1 | Meble biurowe | szt. | 1.000 | 50000.00 | 50000.00 | 11500.00 | 23");
  // Named once, by the buyer's number and its day, not again by ours (ZAM 1/02/2026).
  EXPECT_EQ(dzieci(d, "/Faktura/Fa/WarunkiTransakcji"), "Zamowienia");
  EXPECT_EQ(liscie(d, "/Faktura/Fa/WarunkiTransakcji/Zamowienia", 1), "2026-02-05 | ZAM/7");

  // The second advance on the buyer's ZAM/7: the same record, given again or named by the buyer's number alone.
  const KluczDokumentu fz2 = zaliczka("2000.00");
  const KluczDokumentu fz3 = zaliczka("500.00", [](FakturaSprzedazy& f) { f.daneZamowienia->pozycje.clear(); });
  EXPECT_EQ(liczbaZamowien(), 1);
  for (const auto& k : {fz2, fz3}) {
    XmlDocument z = zapisana(k);
    EXPECT_EQ(liscie(z, "/Faktura/Fa/WarunkiTransakcji/Zamowienia", 1), "2026-02-05 | ZAM/7");
    EXPECT_EQ(z.selectTextValue("/Faktura/Fa/Zamowienie/WartoscZamowienia"), "61500.00");
  }
  // The same number with other lines is another order under a taken number: refused, nothing kept.
  EXPECT_EQ(komunikat([&] {
              zaliczka("700.00", [](FakturaSprzedazy& f) { f.daneZamowienia->pozycje = {pozycja("Biurko", 22, "900.00")}; });
            }),
            "Zamówienie ZAM/7 nabywcy ODBIORCA jest już zapisane jako ZAM 1/02/2026 z innymi pozycjami lub inną datą: podaj je tak jak "
            "wtedy albo nie podawaj pozycji, a faktura odwoła się do zapisanego zamówienia.");
  EXPECT_EQ(liczbaZamowien(), 1);

  // An order priced gross states each line's net and tax from the hundred.
  const KluczDokumentu brutto = zaliczka("100.00", [](FakturaSprzedazy& f) {
    f.nrZamowieniaKlienta = "ZAM/8";
    f.daneZamowienia = zamowienie("ZAM/8");
    f.daneZamowienia->cenyBrutto = true;
    f.daneZamowienia->pozycje = {pozycja("Krzesło", 22, "1230.00"), pozycja("Książka", 12, "105.00")};
  });
  XmlDocument b = zapisana(brutto);
  EXPECT_EQ(b.selectTextValue("/Faktura/Fa/Zamowienie/WartoscZamowienia"), "1335.00");
  EXPECT_EQ(wartosci(b, "/Faktura/Fa/Zamowienie/ZamowienieWiersz/P_11NettoZ"), "1000.00 | 100.00");
  EXPECT_EQ(wartosci(b, "/Faktura/Fa/Zamowienie/ZamowienieWiersz/P_11VatZ"), "230.00 | 5.00");

  // Without an order the advance is not saved, saying what is missing.
  EXPECT_EQ(komunikat([&] { zaliczka("300.00", [](FakturaSprzedazy& f) { f.daneZamowienia.reset(); }); }), std::string(kBrakZamowienia));
  EXPECT_EQ(komunikat([&] {
              zaliczka("300.00", [](FakturaSprzedazy& f) {
                f.nrZamowieniaKlienta = "ZAM/9";
                f.daneZamowienia = zamowienie("ZAM/9");
                f.daneZamowienia->data = Data();
              });
            }),
            "Podaj datę zamówienia, na które otrzymano zaliczkę.");
  EXPECT_EQ(komunikat([&] {
              zaliczka("300.00", [](FakturaSprzedazy& f) {
                f.daneZamowienia = zamowienie("ZAM/9");
                f.daneZamowienia->data = Data(2026, 2, 11);
              });
            }),
            "Data zamówienia 11.02.2026 jest późniejsza niż data faktury zaliczkowej 10.02.2026.");
  // One kept without its link (written before orders were asked for): not written, never filled from itself.
  XQLDELETE("FROM ZALICZK WHERE FZ_ROK={1} AND FZ_SYMBOL={2} AND FZ_MIESIAC={3} AND FZ_NUMER={4}",
            {Wartosc(fz2.rok), Wartosc(fz2.symbol), Wartosc(fz2.miesiac), Wartosc(fz2.numer)});
  EXPECT_EQ(odmowa(fz2), "Faktura zaliczkowa nie podaje zamówienia lub umowy, na które otrzymano zaliczkę, ani jego wartości (art. 106f ust. "
                         "1 pkt 4 ustawy o VAT): popraw ją, podając datę i pozycje zamówienia");
}

// No advance invoice for an intra-Community supply: money received before it
// is no event of the tax (art. 20 ust. 1 ustawy o VAT) and art. 106b ust. 1
// pkt 4 leaves it out. An advance on an order of two rates (50 000,00 at
// 23 % and 10 000,00 at 8 %) taken at one rate bears the tax wrong: the
// user is told to split it by the order's rates (art. 106f ust. 1 pkt 3).
TEST_P(FakturyWedlugUstawy, ZaliczkaNaWdtIZamowienieWDwochStawkach) {
  EXPECT_EQ(komunikat([&] { zaliczka("1000.00", [](FakturaSprzedazy& f) { f.typTransakcji = TTWdt; }); }),
            "Zaliczki na wewnątrzwspólnotową dostawę towarów nie dokumentuje się fakturą zaliczkową (art. 106b ust. 1 pkt 4 ustawy o VAT): "
            "obowiązek podatkowy powstaje z dostawą, a dokumentuje go faktura wystawiona po niej.");
  struct Przypadek {
    std::vector<PozycjaFaktury> zaliczka;
    std::vector<std::string> uwagi;
  };
  const std::vector<Przypadek> p = {
      {{pozycja("Zaliczka", 22, "1000.00")},
       {"Zamówienie ma pozycje w stawkach 23%, 8%, a faktura zaliczkowa w stawce 23%: zaliczkę dzieli się na stawki zamówienia w proporcji "
        "do jego wartości w każdej z nich (art. 106f ust. 1 pkt 3 ustawy o VAT) – podaj ją w pozycjach po jednej na stawkę"}},
      {{pozycja("Zaliczka na meble", 22, "833.33"), pozycja("Zaliczka na książki", 7, "166.67")}, {}},
  };
  int n = 9;
  for (const auto& c : p) {
    const std::string nr = "ZAM/" + std::to_string(n++);
    const KluczDokumentu k = zaliczka("0", [&](FakturaSprzedazy& f) {
      f.pozycje = c.zaliczka;
      f.nrZamowieniaKlienta = nr;
      f.daneZamowienia = zamowienie(nr.c_str());
      f.daneZamowienia->pozycje.push_back(pozycja("Książki", 7, "10000.00"));
    });
    EXPECT_EQ(FakturySprzedazy::uwagi(*FakturySprzedazy::wczytaj(k)), c.uwagi) << nr;
  }
}

// A correction lowering an invoice states as to be settled back
// (DoRozliczenia) only what the buyer paid above the invoice as corrected:
// 1 230,00 lowered by 123,00 unpaid leaves nothing to settle and nothing to
// pay; paid in full, 123,00; paid 1 150,00 of it, 1 150,00 − 1 107,00 = 43,00.
TEST_P(FakturyWedlugUstawy, KorektaDoRozliczeniaTylkoNadplaty) {
  struct Przypadek {
    const char* zaplacono;
    const char* doRozliczenia;  // empty: no Rozliczenie
  } przypadki[] = {{"0", ""}, {"1230.00", "123.00"}, {"1150.00", "43.00"}};
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.zaplacono);
    const KluczDokumentu fa = faktura({pozycja("Biurko", 22, "1000.00")}, TTKrajowa, "ODBIORCA",
                                      [&](FakturaSprzedazy& f) { f.zaplacono = Liczba::z(c.zaplacono); });
    FakturaSprzedazy k = FakturySprzedazy::korekta(fa);
    k.dataFaktury = Data(2026, 2, 26);
    k.powodKorekty = "Rabat";
    k.pozycje[0].cena = Liczba::z("900.00");
    XmlDocument d = zapisana(FakturySprzedazy::zapisz(k));
    if (*c.doRozliczenia) {
      EXPECT_EQ(dzieci(d, "/Faktura/Fa/Rozliczenie"), "DoRozliczenia");
      EXPECT_EQ(d.selectTextValue("/Faktura/Fa/Rozliczenie/DoRozliczenia"), c.doRozliczenia);
    } else {
      EXPECT_FALSE(d.selectValue("/Faktura/Fa/Rozliczenie"));
    }
  }
}

// Art. 106b ust. 1 pkt 4: an advance invoice documents the money received;
// one paid in part is saved, and the user is told.
TEST_P(FakturyWedlugUstawy, ZaliczkaZaplaconaCzesciowo) {
  struct Przypadek {
    const char* zaplacono;
    std::vector<std::string> uwagi;
  };
  const std::vector<Przypadek> p = {
      {"0", {}},
      {"12300.00", {}},
      {"5000.00",
       {"Faktura zaliczkowa dokumentuje otrzymaną zapłatę (art. 106b ust. 1 pkt 4 ustawy o VAT), a zapłacono 5 000,00 z 12 300,00 PLN: "
        "wystaw ją na kwotę otrzymaną, a na resztę – kolejną fakturę zaliczkową, gdy wpłynie"}},
  };
  for (const auto& c : p) {
    SCOPED_TRACE(c.zaplacono);
    const KluczDokumentu k = zaliczka("10000.00", [&](FakturaSprzedazy& f) { f.zaplacono = Liczba::z(c.zaplacono); });
    EXPECT_EQ(FakturySprzedazy::uwagi(*FakturySprzedazy::wczytaj(k)), c.uwagi);
  }
  // An invoice other than an advance may be paid in part without a word.
  EXPECT_TRUE(FakturySprzedazy::uwagi(*FakturySprzedazy::wczytaj(
                                          faktura({pozycja("Biurko", 22)}, TTKrajowa, "ODBIORCA", [](FakturaSprzedazy& f) { f.zaplacono = Liczba(50); })))
                  .empty());
}

// A correction of an advance states the payment before it (P_15ZK), a
// correction of a final invoice what was left to pay before it.
TEST_P(FakturyWedlugUstawy, KorektaZaliczkiIRozliczeniaZKwotaPrzed) {
  const KluczDokumentu fz = zaliczka("10000.00");
  XmlDocument k1 = zapisana(korektaZaliczki(fz, "8000.00"));
  EXPECT_EQ(k1.selectTextValue("/Faktura/Fa/RodzajFaktury"), "KOR_ZAL");
  EXPECT_EQ(k1.selectTextValue("/Faktura/Fa/P_15ZK"), "12300.00");
  EXPECT_EQ(k1.selectTextValue("/Faktura/Fa/P_15"), "-2460.00");
  const std::string fa = dzieci(k1, "/Faktura/Fa");
  EXPECT_NE(fa.find("TypKorekty DaneFaKorygowanej P_15ZK "), std::string::npos) << fa;
  // The second correction starts from the first one's state.
  XmlDocument k2 = zapisana(korektaZaliczki(fz, "9000.00", Data(2026, 2, 22)));
  EXPECT_EQ(k2.selectTextValue("/Faktura/Fa/P_15ZK"), "9840.00");
  EXPECT_EQ(k2.selectTextValue("/Faktura/Fa/P_15"), "1230.00");

  const KluczDokumentu roz = koncowa({fz});
  FakturaSprzedazy kor = FakturySprzedazy::korekta(roz);
  kor.dataFaktury = Data(2026, 2, 27);
  kor.powodKorekty = "Dopłata za montaż";
  kor.pozycje[0].cena = Liczba::z("51000.00");
  XmlDocument kr = zapisana(FakturySprzedazy::zapisz(kor));
  EXPECT_EQ(kr.selectTextValue("/Faktura/Fa/RodzajFaktury"), "KOR_ROZ");
  // 61 500 for the order less 11 070 received: 50 430 was left to pay.
  EXPECT_EQ(kr.selectTextValue("/Faktura/Fa/P_15ZK"), "50430.00");
  EXPECT_EQ(kr.selectTextValue("/Faktura/Fa/P_15"), "1230.00");
  // An ordinary correction states neither.
  FakturaSprzedazy zwykla = FakturySprzedazy::korekta(faktura({pozycja("Krzesło", 22)}));
  zwykla.dataFaktury = Data(2026, 2, 27);
  zwykla.pozycje[0].cena = Liczba(90);
  EXPECT_FALSE(zapisana(FakturySprzedazy::zapisz(zwykla)).selectValue("/Faktura/Fa/P_15ZK"));
}

// Art. 120 ust. 4 (art. 119 alike): under the margin scheme the tax base is
// the margin, the selling price less the purchase price, tax included; the
// invoice states no tax (art. 106e ust. 3) and the stored sums none either.
TEST_P(FakturyWedlugUstawy, ProceduraMarzyBezVatNaFakturze) {
  auto uzywany = [](const char* cenaNabycia) {
    return [cenaNabycia](FakturaSprzedazy& f) {
      f.typFaktury = "MU";
      f.pozycje[0].cenaNabycia = Liczba::z(cenaNabycia);
    };
  };
  const KluczDokumentu k = faktura({pozycja("Samochód używany", 22, "30000.00")}, TTKrajowa, "ODBIORCA", uzywany("20000.00"));
  const auto f = FakturySprzedazy::wczytaj(k);
  ASSERT_TRUE(f);
  const SumyFaktury s = FakturySprzedazy::policz(*f);
  EXPECT_EQ(s.netto, Liczba::z("30000.00"));
  EXPECT_EQ(s.vat, Liczba(0));
  EXPECT_EQ(s.brutto, Liczba::z("30000.00"));
  // 10 000 of margin bears 10 000 × 23/123 = 1 869,92 of tax.
  EXPECT_EQ(s.marza.marza, Liczba::z("10000.00"));
  EXPECT_EQ(s.marza.vat, Liczba::z("1869.92"));
  EXPECT_EQ(s.marza.podstawa, Liczba::z("8130.08"));
  {
    KontekstZbioru kz;
    ASSERT_TRUE(XQL("FROM OBROTYD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}",
                    {Wartosc(k.rok), Wartosc(k.symbol), Wartosc(k.miesiac), Wartosc(k.numer)}));
    EXPECT_EQ(FieldGet("WARTOSC_D").liczbaLub(Liczba(0)), Liczba::z("30000.00"));
    EXPECT_EQ(FieldGet("WARTOSC_F").liczbaLub(Liczba(0)), Liczba::z("30000.00"));
    XQLCLOSE();
  }
  const std::string w = FakturySprzedazy::wydruk(*f);
  EXPECT_NE(w.find("1. Samochód używany  1 szt. × 30 000,00  23%  30 000,00  cena nabycia 20 000,00\n"
                   "Razem: 30 000,00 PLN (procedura marży: faktura nie wykazuje VAT)\n"
                   "Marża:            10 000,00, w tym VAT 1 869,92 (podstawa 8 130,08)\n"),
            std::string::npos)
      << w;

  XmlDocument d = zapisana(k);
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_13_11"), "30000.00");
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_15"), "30000.00");
  EXPECT_FALSE(d.selectValue("/Faktura/Fa/P_13_1"));
  EXPECT_FALSE(d.selectValue("/Faktura/Fa/P_14_1"));
  EXPECT_EQ(dzieci(d, "/Faktura/Fa/FaWiersz", 1), "NrWierszaFa P_7 P_8A P_8B");
  EXPECT_EQ(liscie(d, "/Faktura/Fa/Adnotacje/PMarzy"), "1 | 1");
  EXPECT_EQ(dzieci(d, "/Faktura/Fa/Adnotacje/PMarzy"), "P_PMarzy P_PMarzy_3_1");

  // No purchase price given: no tax is invented, and the margin is said to be unknown.
  const auto bez = FakturySprzedazy::wczytaj(faktura({pozycja("Zegar", 22, "500.00")}, TTKrajowa, "ODBIORCA", uzywany("0")));
  const SumyFaktury sb = FakturySprzedazy::policz(*bez);
  EXPECT_TRUE(sb.bezCenyNabycia);
  EXPECT_EQ(sb.vat, Liczba(0));
  EXPECT_NE(FakturySprzedazy::wydruk(*bez).find("Marża:            nie policzona – podaj cenę nabycia każdej pozycji\n"), std::string::npos);
}

// Art. 106e ust. 5 pkt 3: an invoice of at most 450 zł (100 euro) may leave
// out the buyer's name and address; it is written as UPR with what the card
// holds and nothing invented. Over the limit the name is asked for.
TEST_P(FakturyWedlugUstawy, FakturaUproszczonaZSamymNipem) {
  Kontrahent k;
  k.nazwaSkr = "NIPOWY";
  k.nip = kNipNabywcy;
  KartotekaKlientow::zapisz(k);
  auto euro = [](FakturaSprzedazy& f) {
    f.waluta = "EUR";
    f.kurs = Liczba::z("4.2512");
  };
  struct Przypadek {
    const char* opis;
    const char* cena;
    std::function<void(FakturaSprzedazy&)> zmien;
    bool uproszczona;
  };
  const std::vector<Przypadek> p = {
      {"369,00 zł", "300.00", {}, true},
      {"450,00 zł", "365.85", {}, true},
      {"450,01 zł", "365.86", {}, false},
      {"98,40 euro", "80.00", euro, true},
      {"110,70 euro (470,61 zł)", "90.00", euro, false},
  };
  for (const auto& c : p) {
    SCOPED_TRACE(c.opis);
    const KluczDokumentu f = faktura({pozycja("Długopis", 22, c.cena)}, TTKrajowa, "NIPOWY", c.zmien);
    if (!c.uproszczona) {
      EXPECT_EQ(odmowa(f), "Nabywca NIPOWY nie ma nazwy: podaj ją na karcie kontrahenta (bez nazwy i adresu nabywcy można wystawić tylko "
                           "fakturę na kwotę do 450 zł, art. 106e ust. 5 pkt 3 ustawy o VAT)");
      continue;
    }
    XmlDocument d = zapisana(f);
    EXPECT_EQ(d.selectTextValue("/Faktura/Fa/RodzajFaktury"), "UPR");
    EXPECT_EQ(dzieci(d, "/Faktura/Podmiot2"), "DaneIdentyfikacyjne JST GV");
    EXPECT_EQ(liscie(d, "/Faktura/Podmiot2/DaneIdentyfikacyjne"), kNipNabywcy);
  }
  // A buyer with his name and town but no street: the town is the address's line, "Brak" never.
  karta("NIPOWY", {{"NAZWA_PEL", Wartosc("Jan Nowak")}, {"MIASTO", Wartosc("Radom")}, {"KOD", Wartosc("26-600")}});
  XmlDocument z = zapisana(faktura({pozycja("Długopis", 22, "10.00")}, TTKrajowa, "NIPOWY"));
  EXPECT_EQ(z.selectTextValue("/Faktura/Fa/RodzajFaktury"), "UPR");
  EXPECT_EQ(liscie(z, "/Faktura/Podmiot2/Adres"), "PL | 26-600 Radom");
  // A buyer with his whole data gets an ordinary invoice, however small.
  EXPECT_EQ(zapisana(faktura({pozycja("Długopis", 22, "10.00")})).selectTextValue("/Faktura/Fa/RodzajFaktury"), "VAT");
}

// A correction states a payment only when one was recorded: a correction of
// the buyer's data moves no money and states none.
TEST_P(FakturyWedlugUstawy, KorektaDanychNabywcyBezZaplaty) {
  const KluczDokumentu fa = faktura({pozycja("Biurko", 22)}, TTKrajowa, "ODBIORCA", [](FakturaSprzedazy& f) { f.formaZaplaty = "przelew"; });
  karta("ODBIORCA", {{"ADRES", Wartosc("ul. Nowa 9")}});
  FakturaSprzedazy kor = FakturySprzedazy::korekta(fa);
  kor.dataFaktury = Data(2026, 2, 20);
  kor.powodKorekty = "Zmiana adresu nabywcy";
  XmlDocument d = zapisana(FakturySprzedazy::zapisz(kor));
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_15"), "0.00");
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/Podmiot2K/Adres/AdresL1"), "ul. Krótka 1");
  EXPECT_EQ(dzieci(d, "/Faktura/Fa/Platnosc"), "FormaPlatnosci");
  // Paid in full at issue: stated with its day.
  XmlDocument z = zapisana(faktura({pozycja("Biurko", 22)}, TTKrajowa, "ODBIORCA", [](FakturaSprzedazy& f) { f.zaplacono = Liczba(123); }));
  EXPECT_EQ(liscie(z, "/Faktura/Fa/Platnosc"), "1 | 2026-02-10");
}

NA_MAGAZYNIE_SQL(FakturyWedlugUstawy);
}  // namespace

// The FA(2) writer on our own sales invoices of December 2025: the same
// kinds of invoice as FA(3), each checked against the published FA(2)
// schema; where FA(2) differs, the difference. Then FA(1), written without
// a schema to check it by, and the choice of the schema by the issue date.
#include <gtest/gtest.h>

#include "FakturyWefo.h"
#include "platform/krypto/Krypto.h"
#include "platform/pliki/Pliki.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "support/UruchomienieHosta.h"
#include "wefo/invoice/FA_VAT_1.h"
#include "wefo/invoice/FA_VAT_2.h"
#include "wefo/invoice/FA_VAT_3.h"
#include "support/ZegarTestowy.h"

namespace {
class FakturaFA2 : public FakturyWefo {
 protected:
  FakturaFA2() { dzien_ = Data(2025, 12, 10); }
  XmlDocument zapisana(const KluczDokumentu& k) { return zapisanaJako<FA_VAT_2>(k); }
};

TEST_P(FakturaFA2, KrajowaFakturaOdNaglowkaDoRodzaju) {
  auto k = faktura({pozycja("Biurko", 22, "1000.00")});
  XmlDocument d = zapisana(k);
  EXPECT_EQ(d.selectTextValue("/Faktura/@xmlns"), "http://crd.gov.pl/wzor/2023/06/29/12648/");
  EXPECT_EQ(d.selectTextValue("/Faktura/Naglowek/KodFormularza/@kodSystemowy"), "FA (2)");
  EXPECT_EQ(d.selectTextValue("/Faktura/Naglowek/KodFormularza/@wersjaSchemy"), "1-0E");
  EXPECT_EQ(d.selectTextValue("/Faktura/Naglowek/WariantFormularza"), "2");
  EXPECT_EQ(dzieci(d, "/Faktura"), "Naglowek Podmiot1 Podmiot2 Fa");
  EXPECT_EQ(d.selectTextValue("/Faktura/Podmiot1/DaneIdentyfikacyjne/Nazwa"), "Meble Nowak sp. z o.o.");
  // No local-government unit or VAT group in this schema.
  EXPECT_EQ(dzieci(d, "/Faktura/Podmiot2"), "DaneIdentyfikacyjne Adres");
  // Only the rates on the invoice have their fields.
  EXPECT_EQ(dzieci(d, "/Faktura/Fa"), "KodWaluty P_1 P_2 P_13_1 P_14_1 P_15 Adnotacje RodzajFaktury FaWiersz Rozliczenie");
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_1"), "2025-12-10");
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_14_1"), "230.00");
  EXPECT_EQ(dzieci(d, "/Faktura/Fa/Adnotacje"), "P_16 P_17 P_18 P_18A Zwolnienie NoweSrodkiTransportu P_23 PMarzy");
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/RodzajFaktury"), "VAT");
  EXPECT_EQ(liscie(d, "/Faktura/Fa/FaWiersz"), "1 | Biurko | szt. | 1.000 | 1000.00 | 1000.00 | 23");
}

// The sums by rate and the rate text of FA(2), by the transaction.
TEST_P(FakturaFA2, SumyIStawkiWedlugTransakcji) {
  kontrahent("DEKUPIEC", "123456789", "DE", "Kunde GmbH");
  kontrahent("USKUPIEC", "98-7654321", "US", "Buyer Inc.");
  struct Przypadek {
    const char* opis;
    int typ;
    const char* kontrahent;
    int stawka;
    std::string pole, wartosc;
    std::vector<std::string> brak;
    const char* p12;
  };
  const std::vector<Przypadek> p = {
      {"23%", TTKrajowa, "ODBIORCA", 22, "P_14_1", "23.00", {"P_13_5", "P_13_10"}, "23"},
      {"8%", TTKrajowa, "ODBIORCA", 7, "P_14_2", "8.00", {}, "8"},
      {"5%", TTKrajowa, "ODBIORCA", 12, "P_14_3", "5.00", {}, "5"},
      {"4% ryczałt taksówek", TTKrajowa, "ODBIORCA", 3, "P_14_4", "4.00", {"P_13_10"}, "4"},
      {"0% krajowa", TTKrajowa, "ODBIORCA", 0, "P_13_6_1", "100.00", {"P_13_6_2", "P_13_6_3"}, "0"},
      {"0% WDT", TTWdt, "DEKUPIEC", 0, "P_13_6_2", "100.00", {"P_13_6_1", "P_13_6_3"}, "0"},
      {"0% eksport", TTEksport, "USKUPIEC", 0, "P_13_6_3", "100.00", {"P_13_6_1", "P_13_6_2"}, "0"},
      {"zwolniona", TTSprzedazZwolniona, "ODBIORCA", StawkiVAT::Zwolnione, "P_13_7", "100.00", {}, "zw"},
      {"odwrotne obciążenie", TTOdwrotneObciazenie, "ODBIORCA", StawkiVAT::NiePodlega, "P_13_10", "100.00", {"P_13_8"}, "oo"},
      {"poza krajem", TTUslugiPozaKrajem, "USKUPIEC", StawkiVAT::NiePodlega, "P_13_8", "100.00", {"P_13_9", "P_13_10"}, "np"},
      {"art. 100", TTUslugiPozaKrajem, "DEKUPIEC", StawkiVAT::NiePodlega, "P_13_9", "100.00", {"P_13_8"}, "np"},
      // One-stop-shop sales are at the buyer's state's rates, stated apart from the rate list.
      {"OSS", TTOss, "DEKUPIEC", 22, "P_13_5", "100.00", {"P_13_8", "P_13_9", "FaWiersz/P_12"}, ""},
  };
  for (const auto& c : p) {
    SCOPED_TRACE(c.opis);
    XmlDocument d = zapisana(faktura({pozycja("Towar", c.stawka)}, c.typ, c.kontrahent, [](FakturaSprzedazy& f) {
      f.podstawaZwolnienia = "art. 43 ust. 1 pkt 37 ustawy o VAT";
    }));
    EXPECT_EQ(d.selectTextValue("/Faktura/Fa/" + c.pole), c.wartosc);
    for (const auto& b : c.brak) EXPECT_FALSE(d.selectValue("/Faktura/Fa/" + b)) << b;
    EXPECT_EQ(d.selectTextValue("/Faktura/Fa/FaWiersz/P_12"), c.p12);
  }
  // Reverse charge is not the taxi lump sum; OSS sales are stated once, at the buyer's state's rates (19 % in Germany).
  XmlDocument oo = zapisana(faktura({pozycja("Usługa", StawkiVAT::NiePodlega)}, TTOdwrotneObciazenie));
  EXPECT_FALSE(oo.selectValue("/Faktura/Fa/P_13_4"));
  EXPECT_FALSE(oo.selectValue("/Faktura/Fa/P_14_4"));
  XmlDocument oss = zapisana(faktura({pozycja("Towar", 22), pozycja("Książka", 0)}, TTOss, "DEKUPIEC"));
  EXPECT_FALSE(oss.selectValue("/Faktura/Fa/P_13_1"));
  EXPECT_EQ(oss.selectTextValue("/Faktura/Fa/P_13_5"), "200.00");
  EXPECT_EQ(oss.selectTextValue("/Faktura/Fa/P_14_5"), "19.00");
  EXPECT_EQ(wartosci(oss, "/Faktura/Fa/FaWiersz/P_12_XII"), "19 | 0");

  // In euros the VAT of each group in złoty too.
  XmlDocument eur = zapisana(faktura({pozycja("Biurko", 22, "1000.00")}, TTKrajowa, "ODBIORCA", [](FakturaSprzedazy& f) {
    f.waluta = "EUR";
    f.kurs = Liczba::z("4.2512");
  }));
  EXPECT_EQ(eur.selectTextValue("/Faktura/Fa/KodWaluty"), "EUR");
  EXPECT_EQ(wartosci(eur, "/Faktura/Fa/P_14_1W"), "977.78");
  EXPECT_FALSE(eur.selectValue("/Faktura/Fa/P_14_4W"));
}

// The seller as this schema names him, with his correspondence address
// whole; the buyer's identifiers; the further parties and their roles.
TEST_P(FakturaFA2, Strony) {
  rokFirmy(2025, {{"ADRES_KOR", Wartosc("Skrytka pocztowa 5")},
                  {"M_WYSTAW", Wartosc(true)},
                  {"MW_NAZWA", Wartosc("Biuro#Rachunkowe")},
                  {"MW_ADRES2", Wartosc("Radom")}});
  {
    KontekstZbioru kz;
    OTWORZZBIOR("WSPOLNIK");
    ASSERT_TRUE(RECAPPEND());
    FieldPut("IMIE", Wartosc("Jan"));
    FieldPut("NAZWISKO", Wartosc("Nowak"));
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  karta("ODBIORCA", {{"O_NAZWA", Wartosc("Magazyn Odbiorcy")}, {"O_ROLA", Wartosc("nabywca")}, {"O_ADRES", Wartosc("ul. Polna 2")},
                     {"O_MIASTO", Wartosc("Kielce")}, {"O_KOD", Wartosc("25-001")}});
  kontrahent("PLATNIK", "", "", "Płatnik", {{"PESEL", Wartosc("85010112345")}});
  auto k = faktura({pozycja("Towar", 22)}, TTKrajowa, "ODBIORCA", [](FakturaSprzedazy& f) {
    PodmiotFaktury a;
    a.nazwaSkr = "PLATNIK";
    a.nazwaPel = "Płatnik";
    a.rola = "płatnik";
    PodmiotFaktury b;
    b.nazwaPel = "Pracownik";
    b.rola = "pracownik";
    b.nip = "5260250274";
    PodmiotFaktury c;
    c.nazwaPel = "Współnabywca";
    c.rola = "nabywca";
    c.udzial = Liczba(50);
    c.nip = "5260250274";
    f.podmioty = {a, b, c};
  });
  naglowek(k, {{"W_OS_FIZ", Wartosc(true)}});
  XmlDocument d = zapisana(k);
  EXPECT_EQ(dzieci(d, "/Faktura/Podmiot1/DaneIdentyfikacyjne"), "NIP Nazwa");
  EXPECT_EQ(d.selectTextValue("/Faktura/Podmiot1/DaneIdentyfikacyjne/Nazwa"), "Jan Nowak");
  EXPECT_EQ(liscie(d, "/Faktura/Podmiot1/AdresKoresp"), "PL | Skrytka pocztowa 5") << "never the company's own town";
  auto p3 = d.select("/Faktura/Podmiot3");
  ASSERT_EQ(p3.size(), 5u);
  EXPECT_EQ(liscie(d, "/Faktura/Podmiot3", 1), "1 | Biuro\r\nRachunkowe | PL | Brak | Radom | 5");
  // The receiver of the card is a receiver whatever role the card names.
  EXPECT_EQ(liscie(d, "/Faktura/Podmiot3", 2), "1 | Magazyn Odbiorcy | PL | ul. Polna 2 | 25-001 Kielce | 2");
  EXPECT_EQ(p3[2]->selectTextValue("/DaneIdentyfikacyjne/NrID"), "85010112345");
  EXPECT_EQ(p3[2]->selectTextValue("/Rola"), "6");
  // No employee role in FA(2).
  EXPECT_EQ(p3[3]->selectTextValue("/RolaInna"), "1");
  EXPECT_EQ(p3[3]->selectTextValue("/OpisRoli"), "pracownik");
  EXPECT_EQ(p3[4]->selectTextValue("/Rola"), "4");
  EXPECT_EQ(p3[4]->selectTextValue("/Udzial"), "50.00");
}

TEST_P(FakturaFA2, KorektaZaliczkaIFakturaKoncowa) {
  auto k = faktura({towar("Biurko", 22, "100.00", "5"), towar("Krzesło", 22, "50.00", "1")}, TTKrajowa, "ODBIORCA",
                   [](FakturaSprzedazy& f) { f.dataDostawy = Data(2025, 12, 10); });
  FakturaSprzedazy kor = FakturySprzedazy::korekta(k);
  kor.dataFaktury = Data(2025, 12, 20);
  kor.pozycje[0].ilosc = Liczba(2);
  kor.opis = WprowadzanieDokumentowMagazynu::zakodujNotatki("5 biurek", "7 biurek", "Notatka wewnętrzna");
  XmlDocument d = zapisana(FakturySprzedazy::zapisz(kor));
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/RodzajFaktury"), "KOR");
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/TypKorekty"), "1");
  EXPECT_EQ(dzieci(d, "/Faktura/Fa/DaneFaKorygowanej"), "DataWystFaKorygowanej NrFaKorygowanej NrKSeFN");
  EXPECT_EQ(wartosci(d, "/Faktura/Fa/DodatkowyOpis/Klucz"), "Było | Winno być");
  EXPECT_EQ(wartosci(d, "/Faktura/Fa/FaWiersz/NrWierszaFa"), "1 | 2 | 3 | 4");
  EXPECT_EQ(wartosci(d, "/Faktura/Fa/FaWiersz/StanPrzed"), "1 | 1");
  EXPECT_EQ(wartosci(d, "/Faktura/Fa/FaWiersz/P_8B"), "5.000 | 1.000 | 7.000 | 1.000");

  // An advance invoice for an order, and the final invoice settling it.
  ZamowienieSprzedazy z;
  z.klucz.symbol = "ZAM";
  z.data = Data(2025, 12, 5);
  z.nazwaSkr = "ODBIORCA";
  z.pozycje = {towar("Szafa", 22, "2000.00", "2")};
  auto zk = ZamowieniaSprzedazy::zapisz(z);
  auto fz = faktura({pozycja("Zaliczka na meble", 22, "1000.00")}, TTKrajowa, "ODBIORCA", [&](FakturaSprzedazy& f) {
    f.klucz.symbol = "FZ";
    f.zamowienie = zk;
  });
  XmlDocument a = zapisana(fz);
  EXPECT_EQ(a.selectTextValue("/Faktura/Fa/RodzajFaktury"), "ZAL");
  EXPECT_EQ(liscie(a, "/Faktura/Fa/WarunkiTransakcji/Zamowienia"), "2025-12-05 | " + zk.etykieta());
  // The order's value with its tax, and each line's value and tax (art. 106f ust. 1 pkt 4 ustawy o VAT).
  EXPECT_EQ(liscie(a, "/Faktura/Fa/Zamowienie"), "4920.00 | 1 | Szafa | szt. | 2.000 | 2000.00 | 4000.00 | 920.00 | 23");
  FakturaSprzedazy koncowa;
  koncowa.nazwaSkr = "ODBIORCA";
  koncowa.dataFaktury = Data(2025, 12, 22);
  koncowa.pozycje = {towar("Szafa", 22, "2000.00", "2")};
  FakturySprzedazy::odliczZaliczke(koncowa, fz);
  XmlDocument r = zapisana(FakturySprzedazy::zapisz(koncowa));
  EXPECT_EQ(r.selectTextValue("/Faktura/Fa/RodzajFaktury"), "ROZ");
  EXPECT_EQ(liscie(r, "/Faktura/Fa/FakturaZaliczkowa"), "1 | " + fz.etykieta());
}

// What FA(3) states of an advance's correction, a simplified invoice and a
// correction that moves no money, FA(2) states alike.
TEST_P(FakturaFA2, KorektaZaliczkiUproszczonaIBezZaplaty) {
  ZamowienieSprzedazy z;
  z.data = Data(2025, 12, 5);
  z.pozycje = {towar("Szafa", 22, "2000.00", "2")};
  auto fz = faktura({pozycja("Zaliczka na meble", 22, "1000.00")}, TTKrajowa, "ODBIORCA", [&](FakturaSprzedazy& f) {
    f.klucz.symbol = "FZ";
    f.daneZamowienia = z;
  });
  FakturaSprzedazy kfz = FakturySprzedazy::korekta(fz);
  kfz.dataFaktury = Data(2025, 12, 15);
  kfz.pozycje[0].cena = Liczba(800);
  XmlDocument k = zapisana(FakturySprzedazy::zapisz(kfz));
  EXPECT_EQ(k.selectTextValue("/Faktura/Fa/RodzajFaktury"), "KOR_ZAL");
  // The payment before the correction.
  EXPECT_EQ(k.selectTextValue("/Faktura/Fa/P_15ZK"), "1230.00");

  Kontrahent n;
  n.nazwaSkr = "NIPOWY";
  n.nip = kNipNabywcy;
  KartotekaKlientow::zapisz(n);
  XmlDocument u = zapisana(faktura({pozycja("Długopis", 22, "10.00")}, TTKrajowa, "NIPOWY"));
  EXPECT_EQ(u.selectTextValue("/Faktura/Fa/RodzajFaktury"), "UPR");
  EXPECT_EQ(dzieci(u, "/Faktura/Podmiot2"), "DaneIdentyfikacyjne");

  const KluczDokumentu biurko = faktura({pozycja("Biurko", 22)});
  // The buyer's address mended on the card: what the correction states.
  auto odbiorca = KartotekaKlientow::znajdz("ODBIORCA");
  ASSERT_TRUE(odbiorca);
  const Kontrahent przed = *odbiorca;
  odbiorca->adres = "ul. Nowa 2";
  KartotekaKlientow::zapisz(*odbiorca);
  FakturaSprzedazy kor = FakturySprzedazy::korekta(biurko);
  kor.dataFaktury = Data(2025, 12, 20);
  kor.powodKorekty = "Zmiana danych nabywcy";
  XmlDocument d = zapisana(FakturySprzedazy::zapisz(kor));
  KartotekaKlientow::zapisz(przed);
  EXPECT_FALSE(d.selectValue("/Faktura/Fa/Platnosc"));
}

TEST_P(FakturaFA2, AdnotacjeIMarza) {
  XmlDocument z = zapisana(faktura({pozycja("Porada", StawkiVAT::Zwolnione)}, TTKrajowa, "ODBIORCA", [](FakturaSprzedazy& f) {
    f.podstawaZwolnienia = "art. 43 ust. 1 pkt 37 ustawy o VAT";
    f.rodzajPodstawyZwolnienia = 1;
  }));
  EXPECT_EQ(liscie(z, "/Faktura/Fa/Adnotacje"), "2 | 2 | 2 | 2 | 1 | art. 43 ust. 1 pkt 37 ustawy o VAT | 1 | 2 | 1");
  XmlDocument m = zapisana(faktura({pozycja("Fotel", 22)}, TTKrajowa, "ODBIORCA", [](FakturaSprzedazy& f) { f.typFaktury = "MU"; }));
  EXPECT_EQ(dzieci(m, "/Faktura/Fa"), "KodWaluty P_1 P_2 P_13_11 P_15 Adnotacje RodzajFaktury FaWiersz Rozliczenie");
  EXPECT_EQ(dzieci(m, "/Faktura/Fa/Adnotacje/PMarzy"), "P_PMarzy P_PMarzy_3_1");
  EXPECT_EQ(dzieci(m, "/Faktura/Fa/FaWiersz"), "NrWierszaFa P_7 P_8A P_8B");
}

TEST_P(FakturaFA2, RozliczenieIPlatnosc) {
  wiersz("FZAPLATY", {{"NAZWA", Wartosc("Przelew 14 dni")}, {"TERMIN_O", Wartosc(true)}, {"TERMIN_IL", Wartosc(14)},
                      {"TERMIN_JC", Wartosc("dni")}, {"TERMIN_ZP", Wartosc("od daty doręczenia faktury")}});
  wiersz("KONTAB", {{"KONTO", Wartosc("12 1050 0000 1000 0090 3000 0001")}, {"BANK", Wartosc("ING Bank Śląski")},
                    {"SWIFT", Wartosc("INGBPLPW")}, {"DOMYSLNE", Wartosc(true)}});
  struct Przypadek {
    const char* opis;
    const char* forma;
    const char* zaplacono;
    bool termin;
    std::string dzieci, wartosci;
  };
  const std::string konto = " | 12105000001000009030000001 | INGBPLPW | ING Bank Śląski";
  const std::vector<Przypadek> p = {
      // The term is described as the payment form describes it, never by the form's name.
      {"nic nie zapłacono", "Przelew 14 dni", "0", true, "TerminPlatnosci FormaPlatnosci RachunekBankowy",
       "2025-12-24 | 14 dni od daty doręczenia faktury | 6" + konto},
      {"bez terminu", "przelew", "0", false, "FormaPlatnosci RachunekBankowy", "6" + konto},
      {"zapłata częściowa", "przelew", "40.00", true,
       "ZnacznikZaplatyCzesciowej ZaplataCzesciowa TerminPlatnosci FormaPlatnosci RachunekBankowy",
       "1 | 40.00 | 2025-12-10 | 2025-12-24 | 6" + konto},
      {"Gotówka wielką literą", "Gotówka", "123.00", true, "Zaplacono DataZaplaty FormaPlatnosci RachunekBankowy",
       "1 | 2025-12-10 | 1" + konto},
      {"inna", "barter", "0", true, "TerminPlatnosci PlatnoscInna OpisPlatnosci RachunekBankowy",
       "2025-12-24 | 1 | barter" + konto},
  };
  for (const auto& c : p) {
    SCOPED_TRACE(c.opis);
    XmlDocument d = zapisana(faktura({pozycja("Biurko", 22)}, TTKrajowa, "ODBIORCA", [&](FakturaSprzedazy& f) {
      f.formaZaplaty = c.forma;
      if (c.termin) f.termin = Data(2025, 12, 24);
      f.zaplacono = Liczba::z(c.zaplacono);
      f.konto = "12 1050 0000 1000 0090 3000 0001";
    }));
    EXPECT_EQ(d.selectTextValue("/Faktura/Fa/Rozliczenie/DoZaplaty"), "123.00");
    EXPECT_EQ(dzieci(d, "/Faktura/Fa/Platnosc"), c.dzieci);
    EXPECT_EQ(liscie(d, "/Faktura/Fa/Platnosc"), c.wartosci);
  }
  // Nothing to pay is nothing to settle.
  XmlDocument zero = zapisana(faktura({pozycja("Gratis", 22, "0.00")}));
  EXPECT_EQ(liscie(zero, "/Faktura/Fa/Rozliczenie"), "0.00");
  EXPECT_EQ(dzieci(zero, "/Faktura/Fa/Rozliczenie"), "DoRozliczenia");
}

// Paid by transfer with no account of its own nor a default one, the
// invoice names the company's account of its data; FA(2) takes it too.
TEST_P(FakturaFA2, RachunekFirmyDoPrzelewu) {
  rokFirmy(2025, {{"RACHUNEK", Wartosc("PL61109010140000071219812874")}});
  XmlDocument d = zapisana(faktura({pozycja("Biurko", 22)}, TTKrajowa, "ODBIORCA", [](FakturaSprzedazy& f) { f.formaZaplaty = "przelew"; }));
  EXPECT_EQ(liscie(d, "/Faktura/Fa/Platnosc"), "6 | PL61109010140000071219812874");
  XmlDocument g = zapisana(faktura({pozycja("Biurko", 22)}, TTKrajowa, "ODBIORCA", [](FakturaSprzedazy& f) { f.formaZaplaty = "gotówka"; }));
  EXPECT_EQ(liscie(g, "/Faktura/Fa/Platnosc"), "1");
}

TEST_P(FakturaFA2, WarunkiTransakcjiIStopka) {
  karta("ODBIORCA", {{"UMOWA_NR", Wartosc("U/12/2025")}});
  XmlDocument t = zapisana(faktura({pozycja("Biurko", 22)}, TTKrajowa, "ODBIORCA", [](FakturaSprzedazy& f) {
    f.transport = "Drogowy";
    f.nrZamowieniaKlienta = "ZK/7/2025";
  }));
  // No contracts in FA(2); the buyer's order number and the transport.
  EXPECT_EQ(dzieci(t, "/Faktura/Fa/WarunkiTransakcji"), "Zamowienia Transport");
  EXPECT_EQ(liscie(t, "/Faktura/Fa/WarunkiTransakcji"), "ZK/7/2025 | 1 | Drogowy | 1 | Inny");
  ZapiszPlikAtomowo(Host().KatalogDanych() / "StopkaFaktury.txt", "  Dziękujemy.\nDo zobaczenia.  \n");
  rokFirmy(2025, {{"NAZWAPELNA", Wartosc("Meble Nowak#spółka z o.o.")}, {"REGON", Wartosc("146123456")}});
  XmlDocument s = zapisana(faktura({pozycja("Biurko", 22)}));
  EXPECT_EQ(liscie(s, "/Faktura/Stopka"), "Dziękujemy.\nDo zobaczenia. | Meble Nowak\r\nspółka z o.o. | 146123456");
}

TEST_P(FakturaFA2, TenSamPlikIHashFaktury) {
  auto k = faktura({pozycja("Biurko", 22, "1000.00")});
  FA_VAT_2 a(k.rok, k.symbol, k.miesiac, k.numer);
  const std::string hash = a.hash(), tekst = *a.zapisz();
  UstawZegar(Data(2025, 12, 11), "15:30:00");
  FA_VAT_2 b(k.rok, k.symbol, k.miesiac, k.numer);
  EXPECT_EQ(b.hash(), hash);
  EXPECT_EQ(hash.size(), 44u);

  // The hash of the document: the invoice of its date; kept under its hash when asked.
  EXPECT_EQ(FA_VAT::obliczHashFaktury(k.rok, k.symbol, k.miesiac, k.numer), hash);
  EXPECT_FALSE(std::filesystem::exists(Wefo::plikHash(hash)));
  EXPECT_EQ(FA_VAT::obliczHashFaktury(k.rok, k.symbol, k.miesiac, k.numer, true), hash);
  EXPECT_EQ(WczytajPlikBinarnie(Wefo::plikHash(hash)), tekst);

  // A sent invoice is hashed as stored, and never copied under its hash.
  const std::string ref = numerWefo("20DAFA52");
  ZapiszPlikAtomowo(Wefo::plikNumeru(ref), "<Faktura/>");
  naglowek(k, {{"WEFO_REF", Wartosc(ref)}});
  const std::string wyslana = krypto::Base64(krypto::Sha256("<Faktura/>"));
  EXPECT_EQ(FA_VAT::obliczHashFaktury(k.rok, k.symbol, k.miesiac, k.numer, true), wyslana);
  EXPECT_FALSE(std::filesystem::exists(Wefo::plikHash(wyslana)));

  std::string komunikat;
  EXPECT_EQ(FA_VAT::obliczHashFaktury(k.rok, k.symbol, k.miesiac, 99, false, &komunikat), "");
  EXPECT_EQ(komunikat, "Brak wystawionej faktury dla dokumentu FA 99/12/2025");
}

// The invoice goes in the form its environment takes on the day it is sent,
// whatever its issue date: production took FA (2) until 31.01.2026 and FA (3)
// only since, the pre-production environment FA (3) only, the test one both
// (the published list of the environments). Outside diagnostics every
// invoice goes to production. The user may name another schema.
TEST_P(FakturaFA2, SchematWedlugSrodowiskaIDniaWysylki) {
  struct Przypadek {
    bool diagnostyka;
    const char* srodowisko;
    Data dzis, wystawiona;
    const char* kod;
    const char* wynik;
  };
  const Data styczen(2026, 1, 20), luty(2026, 2, 10);
  const std::vector<Przypadek> p = {
      {false, HostProdukcjiWefo, Data(2026, 1, 31), styczen, "", "FA (2)"},
      {false, HostProdukcjiWefo, Data(2026, 2, 1), styczen, "", "FA (3)"},
      {false, HostProdukcjiWefo, luty, styczen, "", "FA (3)"},
      {false, HostProdukcjiWefo, luty, Data(2025, 12, 10), "", "FA (3)"},
      // Outside diagnostics the chosen test environment is not used.
      {false, HostTestuWefo, Data(2026, 1, 31), styczen, "", "FA (2)"},
      {true, HostDemoWefo, Data(2026, 1, 31), styczen, "", "FA (3)"},
      {true, HostTestuWefo, Data(2026, 1, 31), styczen, "", "FA (2)"},
      {true, HostTestuWefo, luty, styczen, "", "FA (3)"},
      {true, "ksef.nieznany.pl", luty, styczen, "", "FA (3)"},
      {false, HostProdukcjiWefo, luty, styczen, "FA (2)", "FA (2)"},
      {false, HostProdukcjiWefo, luty, styczen, "FA (1)", "FA (1)"},
      {false, HostProdukcjiWefo, luty, styczen, "FA (9)", "Nie odnaleziono schematu FA o kodzie systemowym \"FA (9)\""},
  };
  for (const auto& c : p) {
    SCOPED_TRACE(std::string(c.srodowisko) + " " + c.dzis.iso() + " " + c.wystawiona.iso() + " " + c.kod);
    Diagnostyka::wlacz(c.diagnostyka);
    ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("WEFO_SRO", Wartosc(std::string(c.srodowisko))));
    UstawZegar(c.dzis, "10:00:00");
    Host().ustawOkres(c.wystawiona.rok(), c.wystawiona.miesiac());
    auto k = faktura({pozycja("Biurko", 22)}, TTKrajowa, "ODBIORCA", [&](FakturaSprzedazy& f) { f.dataFaktury = c.wystawiona; });
    std::string komunikat;
    auto f = FA_VAT::dlaDokumentu(k.rok, k.symbol, k.miesiac, k.numer, c.kod, &komunikat);
    EXPECT_EQ(f ? f->kodSystemowy : komunikat, c.wynik);
    EXPECT_EQ(Wefo::srodowiskoWysylki(), c.diagnostyka && std::string(c.srodowisko) != "ksef.nieznany.pl" ? c.srodowisko : HostProdukcjiWefo);
  }
  Diagnostyka::wlacz(false);
}

using wsparcie::uruchom;

TEST_P(FakturaFA2, PolecenieFakturaXml) {
  auto k = faktura({pozycja("Biurko", 22, "1000.00")});
  const std::string katalog = Host().KatalogKorzenia().string(), plik = (f_ / "fa2.xml").string();
  auto w = uruchom({"faktura", "xml", k.etykieta(), "--katalog", katalog, "--rok", "2025", "--miesiac", "12", "--plik", plik});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano plik faktury " + k.etykieta() + " (FA (2)): " + plik + "\nSkrót SHA-256: " +
                       krypto::Base64(krypto::Sha256(WczytajPlikBinarnie(plik))) + "\n");
  // A file that is there is not written over unless the user agrees; the command line's own dialogs
  // never do. Refused, it says so (being there, not being no PDF: an XML is written), and the file stays.
  const std::string zapisany = WczytajPlikBinarnie(plik);
  dialogi_.odpowiedz(false);
  w = uruchom({"faktura", "xml", k.etykieta(), "--katalog", katalog, "--rok", "2025", "--schemat", "FA (3)", "--plik", plik});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Plik „" + plik + "” już istnieje: nie zastąpiono go. Podaj inną nazwę albo usuń ten plik.\n");
  EXPECT_EQ(WczytajPlikBinarnie(plik), zapisany);
  std::filesystem::remove(plik);
  w = uruchom({"faktura", "xml", k.etykieta(), "--katalog", katalog, "--rok", "2025", "--schemat", "FA (3)", "--plik", plik});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("(FA (3))"), std::string::npos);
  // FA(1) has no schema to check it by: nothing is written.
  std::filesystem::remove(plik);
  w = uruchom({"faktura", "xml", k.etykieta(), "--katalog", katalog, "--rok", "2025", "--schemat", "FA (1)", "--plik", plik});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err.rfind("Nie zapisano pliku faktury " + k.etykieta() + ". Brak pliku \"", 0), 0u) << w.err;
  EXPECT_FALSE(std::filesystem::exists(plik));
  w = uruchom({"faktura", "xml", k.etykieta(), "--katalog", katalog, "--rok", "2025", "--schemat", "FA (9)"});
  EXPECT_EQ(w.err, "Nie zapisano pliku faktury " + k.etykieta() + ". Nie odnaleziono schematu FA o kodzie systemowym \"FA (9)\".\n");
}

// FA(1): no published schema here to check it by, so its structure is
// checked element by element.
TEST_P(FakturaFA2, FakturaFA1) {
  rokFirmy(2025, {{"EORI", Wartosc("PL5260250995000")}, {"KRS", Wartosc("0000123456")}, {"NAZWAPELNA", Wartosc("Meble Nowak")}});
  karta("ODBIORCA", {{"O_NAZWA", Wartosc("Magazyn")}, {"O_ADRES", Wartosc("ul. Polna 2/4")}, {"O_MIASTO", Wartosc("Kielce")},
                     {"O_KOD", Wartosc("25-001")}});
  wiersz("TOWAR", {{"MAGAZYN", Wartosc("01")}, {"INDEX", Wartosc("BIU-1")}, {"GTU", Wartosc(6)}});
  auto k = faktura({towar("Biurko", 22, "1000.00", "2", "BIU-1"), pozycja("Porada", StawkiVAT::Zwolnione, "50.00")}, TTKrajowa, "ODBIORCA",
                   [](FakturaSprzedazy& f) {
                     f.formaZaplaty = "Przelew";
                     f.termin = Data(2025, 12, 24);
                     f.konto = "12 1050 0000 1000 0090 3000 0001";
                     f.transport = "transport drogowy";
                   });
  FA_VAT_1 fa(k.rok, k.symbol, k.miesiac, k.numer);
  EXPECT_EQ(fa.styleSheet, "FA_VAT(1)_v1-0E.xsl");
  std::string komunikat;
  EXPECT_FALSE(fa.sprawdz(true, &komunikat));
  EXPECT_EQ(komunikat.rfind("Brak pliku \"", 0), 0u) << komunikat;
  XmlDocument d;
  d.loadText(fa.zapisz().value_or(""));
  d.ignoreNamespace(true);
  d.getRootElement()->ignoreNamespace(true);
  EXPECT_EQ(d.selectTextValue("/Faktura/@xmlns"), "http://crd.gov.pl/wzor/2021/11/29/11089/");
  EXPECT_EQ(d.selectTextValue("/Faktura/Naglowek/KodFormularza/@kodSystemowy"), "FA (1)");
  EXPECT_EQ(d.selectTextValue("/Faktura/Naglowek/WariantFormularza"), "1");
  EXPECT_EQ(dzieci(d, "/Faktura"), "Naglowek Podmiot1 Podmiot2 Podmiot3 Fa Stopka");
  EXPECT_EQ(dzieci(d, "/Faktura/Podmiot1"), "NrEORI DaneIdentyfikacyjne Adres");
  EXPECT_EQ(liscie(d, "/Faktura/Podmiot1"), "PL5260250995000 | 5260250995 | Meble Nowak | PL | ul. Długa | 5 | 3 | Warszawa | 00-950");
  EXPECT_EQ(dzieci(d, "/Faktura/Podmiot1/Adres/AdresPol"), "KodKraju Ulica NrDomu NrLokalu Miejscowosc KodPocztowy");
  EXPECT_EQ(dzieci(d, "/Faktura/Podmiot2/DaneIdentyfikacyjne"), "NIP PelnaNazwa");
  EXPECT_EQ(dzieci(d, "/Faktura/Podmiot2/Adres/AdresPol"), "KodKraju Ulica NrDomu Miejscowosc KodPocztowy");
  EXPECT_EQ(liscie(d, "/Faktura/Podmiot3"), "Magazyn | ul. Polna | 2 | 4 | Kielce | 25-001 | 2");
  EXPECT_EQ(dzieci(d, "/Faktura/Fa"),
            "KodWaluty P_1 P_2 P_13_1 P_14_1 P_13_6 P_13_7 P_15 Adnotacje RodzajFaktury FaWiersze Rozliczenie Platnosc Transport");
  EXPECT_EQ(dzieci(d, "/Faktura/Fa/Adnotacje"), "P_16 P_17 P_18 P_18A P_19 P_22 P_23 P_PMarzy");
  EXPECT_EQ(liscie(d, "/Faktura/Fa/Adnotacje"), "2 | 2 | 2 | 2 | 2 | 2 | 2 | 2");
  // The count and the total stand first, filled in after the lines.
  EXPECT_EQ(dzieci(d, "/Faktura/Fa/FaWiersze"), "LiczbaWierszyFaktury WartoscWierszyFaktury1 FaWiersz FaWiersz");
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/FaWiersze/LiczbaWierszyFaktury"), "2");
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/FaWiersze/WartoscWierszyFaktury1"), "2050.00");
  EXPECT_EQ(wartosci(d, "/Faktura/Fa/FaWiersze/FaWiersz/P_12_Procedura"), "6 | 7");
  EXPECT_EQ(wartosci(d, "/Faktura/Fa/FaWiersze/FaWiersz/GTU"), "GTU_06");
  EXPECT_EQ(wartosci(d, "/Faktura/Fa/FaWiersze/FaWiersz/P_12"), "23 | zw");
  // "Przelew" with a capital letter is another form in FA(1); a Polish account without a query.
  EXPECT_EQ(dzieci(d, "/Faktura/Fa/Platnosc"), "TerminyPlatnosci PlatnoscInna OpisPlatnosci RachunekBankowy");
  EXPECT_EQ(liscie(d, "/Faktura/Fa/Platnosc"), "2025-12-24 | 1 | Przelew | 12105000001000009030000001");
  EXPECT_EQ(liscie(d, "/Faktura/Fa/Transport"), "3");
  EXPECT_EQ(liscie(d, "/Faktura/Stopka"), "0000123456");
}

// FA(1) names the advance a final invoice deducts by its number alone, and
// states a payment only when one was recorded (written without a schema to check it by).
TEST_P(FakturaFA2, FakturaFA1ZaliczkaIBezZaplaty) {
  auto fa1 = [](const KluczDokumentu& k) {
    FA_VAT_1 fa(k.rok, k.symbol, k.miesiac, k.numer);
    XmlDocument d;
    d.loadText(fa.zapisz().value_or(""));
    d.ignoreNamespace(true);
    d.getRootElement()->ignoreNamespace(true);
    return d;
  };
  auto fz = faktura({pozycja("Zaliczka na meble", 22, "1000.00")}, TTKrajowa, "ODBIORCA", [](FakturaSprzedazy& f) {
    f.klucz.symbol = "FZ";
    f.daneZamowienia = ZamowienieSprzedazy{.data = Data(2025, 12, 5), .pozycje = {pozycja("Szafa", 22, "2000.00")}};
  });
  FakturaSprzedazy koncowa;
  koncowa.nazwaSkr = "ODBIORCA";
  koncowa.dataFaktury = Data(2025, 12, 22);
  koncowa.pozycje = {pozycja("Szafa", 22, "2000.00")};
  FakturySprzedazy::odliczZaliczke(koncowa, fz);
  XmlDocument r = fa1(FakturySprzedazy::zapisz(koncowa));
  EXPECT_EQ(wartosci(r, "/Faktura/Fa/NrFaZaliczkowej"), fz.etykieta());
  FakturaSprzedazy kor = FakturySprzedazy::korekta(faktura({pozycja("Biurko", 22)}));
  kor.dataFaktury = Data(2025, 12, 20);
  // A correction of the price: one changing nothing is not written.
  kor.pozycje[0].cena = kor.pozycje[0].cenaRz - Liczba(1);
  XmlDocument k = fa1(FakturySprzedazy::zapisz(kor));
  EXPECT_FALSE(k.selectValue("/Faktura/Fa/Platnosc/Zaplacono"));
}

NA_MAGAZYNIE_SQL(FakturaFA2);
}  // namespace
